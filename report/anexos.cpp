/*
 * Lays out the optional printed parts: the annex with the explanation, the chart of other
 * retirement dates and the bases under the applied law. Each goes through Paginar, which runs one
 * layout function twice, first on a printer that only measures and then on the real one, so a
 * layout must produce the same result both times. Paragraphs, sections and tables share the
 * vertical position of a Hoja: they ask it for room, draw at y and move y down. PrepararAnexos
 * gathers the data beforehand, and the printing functions return the number of pages.
 */
#include "report/anexos.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/modalidades.h"
#include "report/informe.h"
#include "report/primitivas.h"
#include "startup/numeros.h"
#include "startup/texto.h"

namespace jub {
namespace {

// ---- The page: the report's heading, a body, a numbered foot ------------------

constexpr Single kXIzquierda = 10;
constexpr Single kXDerecha = 190;
constexpr Single kAncho = kXDerecha - kXIzquierda;
constexpr Single kYTitulo = 39;
// Top of the body and also the mark of an empty page: Reservar takes y equal to this value to mean
// that nothing has been placed yet.
constexpr Single kYCuerpo = 46;
// The body ends above the foot's rule.
constexpr Single kYLimite = 269;
// The foot's rule is drawn 2 mm higher, at 273, which leaves 4 mm between it and the body's limit
// of 269.
constexpr Single kYPie = 275;
constexpr int kPlumaMarco = 8;
constexpr int kPlumaCabecera = 5;
constexpr int kPlumaRegla = 3;

// A printer that measures as the real one and draws nothing: the first
// pass of a layout counts its pages.
class Medidor : public Impresora {
public:
    explicit Medidor(Impresora& real) : real_(real) {}
    // Font and bold reach the real printer because the widths it measures depend on them; this is
    // what makes both passes break lines at the same places. The counting pass therefore changes
    // the real printer's current font.
    void Fuente(std::string_view nombre, Single puntos) override { real_.Fuente(nombre, puntos); }
    void Negrita(bool activa) override { real_.Negrita(activa); }
    bool Negrita() const override { return real_.Negrita(); }
    void GrosorPluma(int) override {}
    Single AnchoTexto(std::string_view texto) override { return real_.AnchoTexto(texto); }
    void Texto(Single, Single, std::string_view) override {}
    void Linea(Single, Single, Single, Single) override {}
    void Polilinea(const std::vector<PuntoMm>&) override {}
    void Rayado(const std::vector<Single>&) override {}
    // Swallowed like the drawing, so that pages being counted do not end pages on the real
    // printer.
    void FinDocumento() override {}

private:
    // Not owned: the real printer must outlive the Medidor.
    Impresora& real_;
};

// The pages of one optional part: each one under the report's heading and
// the part's title, with a foot "Título · Página n de N" and the date.
class Hoja {
public:
    // A total of 0 means that the number of pages is not known yet, and the foot then leaves out "
    // de N". The case and the title are kept by reference and by view, so both must outlive the
    // Hoja.
    Hoja(Impresora& impresora, const clsSupuesto& supuesto, Fecha hoy, std::string_view titulo, int total)
        : imp(impresora), s_(supuesto), hoy_(hoy), titulo_(titulo), total_(total) {}

    // Must come before any drawing, since it prints the first heading and sets y; Terminar must
    // close the part, or its last page would have no foot and would not be ended.
    void Empezar() {
        pagina = 1;
        cabecera();
    }
    // A block that ends exactly on the limit still fits.
    bool Cabe(Single alto) const { return y + alto <= kYLimite; }
    void NuevaPagina() {
        // The foot belongs to the page being left, so it is printed before the page is ended and
        // before the number goes up. The heading comes after the increase because it adds
        // "(continuación)" from page 2 on.
        pie();
        imp.FinDocumento();
        ++pagina;
        cabecera();
    }
    // Room for `alto` millimetres from y, on a new page when this one has
    // not enough (a page that is still empty takes it as it comes).
    void Reservar(Single alto) {
        // An empty page offers 223 mm, from 46 to 269. A block taller than that fits nowhere, and
        // without the second condition it would turn an empty page for nothing.
        if (!Cabe(alto) && y > kYCuerpo) NuevaPagina();
    }
    void Terminar() {
        pie();
        imp.FinDocumento();
    }

    Impresora& imp;
    Single y = kYCuerpo;
    int pagina = 0;

private:
    void cabecera() {
        // The heading leaves Times 12 as the current font, so whatever draws after a possible page
        // turn has to set its own font again.
        ImprimirCabecera(imp, s_);
        imp.Fuente(kTimes, 12);
        ImprimirTexto(imp, 12, kYTitulo, std::string(titulo_) + (pagina > 1 ? " (continuación)" : ""), true);
        // The body restarts at a fixed height, whatever the heading above it took up.
        y = kYCuerpo;
    }
    void pie() {
        imp.GrosorPluma(kPlumaRegla);
        // The layout may have left a dash pattern set; clearing it keeps the foot's rule solid.
        imp.Rayado({});
        ImprimirLinea(imp, kXIzquierda, kYPie - 2, kXDerecha, kYPie - 2);
        imp.Fuente(kTimes, 10);
        std::string texto = std::string(titulo_) + " · Página " + std::to_string(pagina);
        if (total_ > 0) texto += " de " + std::to_string(total_);
        ImprimirTexto(imp, kXIzquierda, kYPie, texto, false);
        ImprimirDerecha(imp, kXDerecha, kYPie, "Impreso el día " + hoy_.texto(), false);
    }

    const clsSupuesto& s_;
    Fecha hoy_;
    std::string_view titulo_;
    int total_;
};

// A part laid out twice: once to count its pages, then on the printer with
// "Página n de N" at its feet.
template <class Maqueta>
int Paginar(Impresora& imp, const clsSupuesto& s, Fecha hoy, std::string_view titulo, Maqueta&& maqueta) {
    // The first pass gets total 0 and its final page number becomes the total of the second. The
    // foot does not move y, so the longer text "de N" cannot change where pages break. Since
    // maqueta is called twice, it must not consume or alter its data.
    Medidor medidor(imp);
    Hoja cuenta(medidor, s, hoy, titulo, 0);
    cuenta.Empezar();
    maqueta(cuenta);
    cuenta.Terminar();
    Hoja hoja(imp, s, hoy, titulo, cuenta.pagina);
    hoja.Empezar();
    maqueta(hoja);
    hoja.Terminar();
    return hoja.pagina;
}

// ---- Text and tables --------------------------------------------------------------

constexpr Single kPuntosTexto = 9;
constexpr Single kAltoLinea = 3.6f;

// A paragraph the width of the body, line by line: a page may end between
// two lines, never inside one.
void Parrafo(Hoja& h, std::string_view texto, bool negrita = false) {
    h.imp.Fuente(kArial, kPuntosTexto);
    // Bold is switched on before measuring because bold text has other widths; lines measured in
    // the normal weight could run past the margin. It is switched off again afterwards, as
    // ImprimirTexto is told the weight in its argument.
    h.imp.Negrita(negrita);
    const auto lineas = PartirEnLineas(h.imp, texto, kAncho);
    h.imp.Negrita(false);
    for (const auto& l : lineas) {
        h.Reservar(kAltoLinea);
        // Set again for each line, since Reservar may have turned the page and left the heading's
        // font.
        h.imp.Fuente(kArial, kPuntosTexto);
        ImprimirTexto(h.imp, kXIzquierda, h.y, l, negrita);
        h.y += kAltoLinea;
    }
    // Added without asking for room: if the gap carries y past the limit, the next Reservar turns
    // the page.
    h.y += 1.5f;
}

// A section's title, kept on the page of what follows it.
void Seccion(Hoja& h, std::string_view titulo, Single siguiente = 14) {
    h.y += 2;
    // Asks for the title's 7 mm and for `siguiente` at once, 21 mm by default. With y at 250 the
    // gap moves it to 252, and 252 + 21 = 273 passes 269, so the title goes to a new page together
    // with what follows.
    h.Reservar(7 + siguiente);
    h.imp.Fuente(kArial, 11);
    ImprimirTexto(h.imp, kXIzquierda, h.y, titulo, true);
    h.y += 7;
}

// The width includes the margins on both sides of the text. Nothing checks the sum of the widths:
// the tables here add up to 180 mm, the width of the body, and a new one should do the same to end
// level with the foot's rule.
struct Columna {
    std::string_view titulo;
    Single ancho;
    bool derecha = false;
};

// A table with a line of headings: each row as high as its tallest cell
// (cells wrap within their column), drawn whole; a row that does not fit
// goes to the next page under the headings again.
class Tabla {
public:
    Tabla(Hoja& h, std::vector<Columna> columnas) : h_(h), columnas_(std::move(columnas)) {}

    // The headings are split again for each row, because any row may be the one that opens the
    // table or carries it over to a new page.
    void Fila(const std::vector<std::string>& celdas, bool negrita = false) {
        const auto lineas = partir(celdas, negrita);
        const auto titulos = partir(cabeceras(), true);
        const Single alto = altura(lineas);
        if (!abierta_) {
            // Headings and first row ask for room together, so the headings are not left alone at
            // the bottom of a page.
            h_.Reservar(altura(titulos) + alto);
            empezar(titulos);
        } else if (!h_.Cabe(alto)) {
            // The frame is closed before the page turns: cerrar draws from arriba_ to the current
            // y, and both refer to the page being left.
            cerrar();
            h_.NuevaPagina();
            empezar(titulos);
        }
        dibujar(lineas, negrita, alto);
        h_.imp.GrosorPluma(kPlumaRegla);
        ImprimirLinea(h_.imp, kXIzquierda, h_.y, derecha(), h_.y);
    }
    void Terminar() {
        // A table that received no rows was never opened, so nothing is drawn and only the gap is
        // added.
        if (abierta_) cerrar();
        h_.y += 3;
    }

private:
    using Lineas = std::vector<std::vector<std::string>>;
    // Applied at each side: a column of 20 mm leaves 17.6 mm for its text.
    static constexpr Single kMargen = 1.2f;

    std::vector<std::string> cabeceras() const {
        std::vector<std::string> r;
        for (const auto& c : columnas_) r.emplace_back(c.titulo);
        return r;
    }
    Single derecha() const {
        Single x = kXIzquierda;
        for (const auto& c : columnas_) x += c.ancho;
        return x;
    }
    Lineas partir(const std::vector<std::string>& celdas, bool negrita) {
        Lineas r;
        h_.imp.Fuente(kArial, kPuntosTexto);
        h_.imp.Negrita(negrita);
        // Goes by the columns, not the cells: missing cells count as empty text and surplus ones
        // are ignored. dibujar relies on getting one entry per column.
        for (std::size_t i = 0; i < columnas_.size(); ++i)
            r.push_back(PartirEnLineas(h_.imp, i < celdas.size() ? celdas[i] : std::string(),
                                       columnas_[i].ancho - 2 * kMargen));
        h_.imp.Negrita(false);
        return r;
    }
    static Single altura(const Lineas& l) {
        // Starts at 1 so that a row of empty cells keeps the height of one line. One line gives
        // 1.2 + 3.6 = 4.8 mm, three give 12 mm.
        std::size_t n = 1;
        for (const auto& c : l) n = std::max(n, c.size());
        return 1.2f + kAltoLinea * static_cast<Single>(n);
    }
    void dibujar(const Lineas& lineas, bool negrita, Single alto) {
        h_.imp.Fuente(kArial, kPuntosTexto);
        Single x = kXIzquierda;
        for (std::size_t i = 0; i < columnas_.size(); ++i) {
            // Of the 1.2 mm that altura adds to the lines, 0.7 go above the text and the remaining
            // 0.5 stay below it.
            Single y = h_.y + 0.7f;
            for (const auto& l : lineas[i]) {
                if (columnas_[i].derecha)
                    ImprimirDerecha(h_.imp, x + columnas_[i].ancho - kMargen, y, l, negrita);
                else
                    ImprimirTexto(h_.imp, x + kMargen, y, l, negrita);
                y += kAltoLinea;
            }
            x += columnas_[i].ancho;
        }
        h_.y += alto;
    }
    void empezar(const Lineas& titulos) {
        abierta_ = true;
        // Remembered for cerrar, which draws the column rules and the frame from this height down.
        arriba_ = h_.y;
        h_.imp.Rayado({});
        h_.imp.GrosorPluma(kPlumaMarco);
        ImprimirLinea(h_.imp, kXIzquierda, h_.y, derecha(), h_.y);
        dibujar(titulos, true, altura(titulos));
        h_.imp.GrosorPluma(kPlumaCabecera);
        ImprimirLinea(h_.imp, kXIzquierda, h_.y, derecha(), h_.y);
    }
    void cerrar() {
        abierta_ = false;
        Single x = kXIzquierda;
        h_.imp.GrosorPluma(kPlumaRegla);
        // The column rules wait until the table closes because only then is its height on this
        // page known. The loop starts at the second column, as the outer edges come from the frame
        // drawn last, in the thicker pen.
        for (std::size_t i = 1; i < columnas_.size(); ++i) {
            x += columnas_[i - 1].ancho;
            ImprimirLinea(h_.imp, x, arriba_, x, h_.y);
        }
        h_.imp.GrosorPluma(kPlumaMarco);
        ImprimirRecuadro(h_.imp, kXIzquierda, arriba_, derecha(), h_.y);
    }

    Hoja& h_;
    std::vector<Columna> columnas_;
    bool abierta_ = false;
    Single arriba_ = 0;
};

// ---- Figures as the explanation says them ---------------------------------------

std::string euros(double v) { return Formato(v, "###,###,##0.00") + " €"; }
// Whole numbers are printed without decimals and the rest with two: 365 takes the first branch,
// 182.5 the second.
std::string dias(Single v) {
    return v == static_cast<Single>(static_cast<std::int64_t>(v)) ? TextoMiles(static_cast<std::int64_t>(v))
                                                                   : Formato(v, "###,##0.00");
}
std::string por(Single v) { return Formato(v, "##0.00") + " %"; }
std::string edad(int anos, int meses, int d) {
    return std::to_string(anos) + " años, " + std::to_string(meses) + " meses, " + std::to_string(d) + " días";
}

// ---- The annex ----------------------------------------------------------------------

void TablaPeriodos(Hoja& h, const std::vector<Explicacion::Periodo>& periodos) {
    // Said in words because a table without rows would print nothing, not even its headings.
    if (periodos.empty()) {
        Parrafo(h, "Ninguno.");
        return;
    }
    Tabla t(h, {{"Régimen", 28}, {"Empresa o situación", 70}, {"Desde", 21}, {"Hasta", 21},
                {"% jornada", 18, true}, {"Días", 22, true}});
    for (const auto& p : periodos)
        t.Fila({p.regimen, p.empresa, p.desde, p.hasta, Formato(p.parcial, "##0.00"), dias(p.dias)});
    t.Terminar();
}

// The window of bases month by month, the sums and the division.
void MaquetarBase(Hoja& h, const Explicacion::BaseReguladora& b) {
    // Changes only the wording of a label below; which months count has already been decided and
    // comes marked in each row as `descartado`.
    const bool porMejores = b.mejores > 0;
    // An empty description selects the text built here from the window's own figures, and further
    // down it also leaves out the two partial sums. A filled one takes the place of this text and
    // brings those sums in.
    if (b.descripcion.empty())
        Parrafo(h, "Ventana de bases: " + std::to_string(b.meses) + " meses, de " + b.desde + " a " + b.hasta +
                       "; divisor " + TextoPorDefecto(b.divisor) +
                       ". Las bases de los 24 meses anteriores al último entran por su valor; las anteriores se "
                       "actualizan con la evolución de los precios (índice de actualización).");
    else
        Parrafo(h, b.descripcion);
    {
        Tabla t(h, {{"Mes", 20}, {"Base", 30, true}, {"Origen", 74}, {"Índice", 26, true},
                    {"Base actualizada", 30, true}});
        // Emptiness is judged on the text fields, not on the amounts, so a month without a base
        // shows a dash while a base of zero written as text shows 0.00. The updated base is
        // already text and is printed as it comes.
        for (const auto& m : b.filas)
            t.Fila({m.mes + "/" + m.ano, m.base.empty() ? "—" : Formato(m.importeBase, "###,###,##0.00"),
                    m.origen + (m.descartado ? " (no cuenta: de las más bajas)" : ""),
                    m.porcen.empty() ? "—" : Formato(m.indice, "0.0000000"), m.total.empty() ? "—" : m.total});
        t.Terminar();
    }
    {
        // The sums and the division stay together on one page.
        h.Reservar(6 * (1.2f + kAltoLinea) + 3);
        // The room just reserved is for the fullest case: the headings and five rows, each one
        // line high, 6 × 4.8 mm, plus the closing gap of 3 mm, 31.8 mm in all.
        Tabla t(h, {{"Suma y división", 130}, {"Importe", 50, true}});
        if (!b.descripcion.empty()) {
            t.Fila({"Suma de los 24 meses por su valor", euros(b.sumaNominal)});
            t.Fila({std::string("Suma de los meses actualizados") + (porMejores ? " que cuentan" : "") +
                        ", redondeada una vez",
                    euros(b.sumaActualizada)});
        }
        t.Fila({"Suma de bases actualizadas", euros(b.suma)});
        // The divisor is read from the explanation, not worked out here; the formula in the label
        // gives 210 for 180 months.
        t.Fila({"Divisor (meses × 14 / 12)", TextoPorDefecto(b.divisor)});
        t.Fila({"Base reguladora: " + euros(b.suma) + " / " + TextoPorDefecto(b.divisor) + ", al céntimo",
                euros(b.valor)},
               true);
        t.Terminar();
    }
    if (!b.comparada.empty()) Parrafo(h, b.comparada);
}

void MaquetarExplicacion(Hoja& h, const Explicacion& e) {
    // 1. Days.
    Seccion(h, "1. Días cotizados");
    Parrafo(h, "Los periodos tal como se han introducido, con los días que cuenta cada uno (a tiempo parcial, en "
               "proporción a la jornada):");
    TablaPeriodos(h, e.dias.periodos);
    Parrafo(h, "Después de contar una sola vez los días en que dos periodos se superponen, de cortar en la fecha de "
               "jubilación y de dejar fuera las situaciones que no cotizan, cuentan estos tramos:");
    TablaPeriodos(h, e.dias.netos);
    {
        Tabla t(h, {{"Concepto", 140}, {"Días", 40, true}});
        t.Fila({"Días de los periodos", dias(e.dias.brutos)});
        t.Fila({"No contados (superposiciones y situaciones sin cotización)", dias(e.dias.superpuestos)});
        t.Fila({"Total de días cotizados", dias(e.dias.total)}, true);
        // This row and the next two appear only when they have days to show; the totals above are
        // printed even when they are zero.
        if (e.dias.cuotaGenerica > 0) t.Fila({"Días de cuota (pagas extraordinarias)", dias(e.dias.cuotaGenerica)});
        if (e.dias.penosidad > 0) t.Fila({"Días de bonificación por trabajos penosos", dias(e.dias.penosidad)});
        if (e.dias.servicioMilitar > 0) t.Fila({"Días de servicio militar", dias(e.dias.servicioMilitar)});
        t.Terminar();
    }
    Parrafo(h, "Requisitos de cotización:");
    {
        Tabla t(h, {{"Requisito", 100}, {"Necesarios", 28, true}, {"Acreditados", 28, true}, {"¿Cumple?", 24}});
        for (const auto& r : e.dias.requisitos)
            t.Fila({r.concepto, dias(r.necesarios), dias(r.acreditados), r.cumple ? "Sí" : "No"});
        t.Terminar();
    }

    // 2. Ages.
    Seccion(h, "2. Edades");
    {
        Tabla t(h, {{"Edad", 100}, {"Años, meses y días", 80}});
        t.Fila({"Edad real en la fecha de jubilación", edad(e.edades.anos, e.edades.meses, e.edades.dias)});
        t.Fila({"Edad bonificada", edad(e.edades.ficAnos, e.edades.ficMeses, e.edades.ficDias)});
        t.Terminar();
    }
    for (const auto& b : e.edades.bonificaciones) Parrafo(h, b);

    // 3. Eligibility and the seven modalities.
    Seccion(h, "3. Derecho y modalidades");
    Parrafo(h, e.derecho.tiene ? "Tiene derecho a pensión." : "No tiene derecho a pensión.", true);
    // A reason made up only of blanks counts as none and adds no empty paragraph.
    if (!Trim(e.derecho.motivo).empty()) Parrafo(h, e.derecho.motivo);
    {
        Tabla t(h, {{"Modalidad", 56}, {"Abierta", 16}, {"Por qué", 108}});
        for (const auto& m : e.modalidades)
            t.Fila({std::to_string(m.opcion) + ". " + m.titulo + (m.elegida ? " (elegida)" : ""),
                    m.abierta ? "Sí" : "No", m.motivo},
                   m.elegida);
        t.Terminar();
    }
    // Without a right to the pension the annex ends here: sections 4 to 7 are not printed, and the
    // reasons given in the table above are the last thing shown.
    if (!e.derecho.tiene) return;

    // 4. Regulatory base.
    const auto& b = e.baseReguladora;
    Seccion(h, "4. Base reguladora");
    MaquetarBase(h, b);

    // 5. Percentage.
    Seccion(h, "5. Porcentaje");
    {
        Tabla t(h, {{"Parte", 150}, {"Porcentaje", 30, true}});
        for (const auto& p : e.porcentaje.partes) t.Fila({p.concepto, por(p.valor)});
        t.Fila({"Porcentaje aplicable (por años × por edad / 100)", por(e.porcentaje.total)}, true);
        t.Terminar();
    }

    // 6. Amount.
    Seccion(h, "6. Importe");
    {
        Tabla t(h, {{"Paso", 140}, {"Importe", 40, true}});
        for (const auto& p : e.importe.pasos) t.Fila({p.concepto, euros(p.valor)});
        t.Fila({"Total mensual bruto", euros(e.importe.total)}, true);
        t.Terminar();
    }
    for (const auto& n : e.importe.notas) Parrafo(h, n);
    for (const auto& n : e.importe.estimaciones) Parrafo(h, n);

    // 7. The later law's figures, each with its provision.
    if (!e.reglas.empty()) {
        // The section, with the paragraphs of readings that close it, is printed only when the
        // explanation lists at least one rule.
        Seccion(h, "7. Cifras y normas de " + e.ley);
        Tabla t(h, {{"Cifra", 62}, {"Valor", 58}, {"Norma", 60}});
        for (const auto& r : e.reglas) t.Fila({r.figura, r.valor, r.norma});
        t.Terminar();
        for (const auto& l : e.lecturasInciertas) Parrafo(h, "Lectura no asentada de la ley: " + l + ".");
    }
}

// ---- The page "Otras fechas" --------------------------------------------------------

constexpr Single kGraficoIzquierda = 30;
// The chart is 156 mm wide; the 20 mm between the body's left edge and the chart hold the figures
// in euros.
constexpr Single kGraficoDerecha = 186;
constexpr Single kGraficoAlto = 92;
// Rows of milestone numbers above the chart, for dates too close together.
constexpr int kFilasMarcas = 3;
constexpr Single kAltoMarca = 3;

// Draws the chart from fixed heights worked out once, then returns to the flow of y for the legend
// and the list of milestones. It expects the points in date order, since the first and last give
// the range of the horizontal axis, and the milestones in date order too, since those of one date
// are grouped only when adjacent.
void MaquetarFechas(Hoja& h, const explorador::Exploracion& x, Fecha estimadoDesde) {
    Impresora& imp = h.imp;
    Parrafo(h, "Pensión total mensual en cada fin de mes en que podría jubilarse, una línea por modalidad: la que "
               "se calcula en cada fecha (la del supuesto cuando está abierta, si no la primera abierta) y la "
               "jubilación ordinaria en las fechas en que está abierta. Los números sobre el gráfico señalan los "
               "hitos de la lista.");
    Parrafo(h, "Supuesto: " + x.supuesto);

    const std::vector<explorador::Serie> series = explorador::SeriesPorModalidad(x.puntos);
    // Stays at 0 when no date gives a pension; the scale below still has to work in that case.
    double maximo = 0;
    for (const auto& s : series)
        for (const auto& [f, total] : s.totales) maximo = std::max(maximo, total);
    const Fecha primera = x.puntos.empty() ? Fecha() : x.puntos.front().fecha;
    const Fecha ultima = x.puntos.empty() ? Fecha() : x.puntos.back().fecha;

    // The chart, its scale, its legend: one block.
    const Single altoLeyenda = 5.f + 4.5f * static_cast<Single>(series.size());
    // No page may turn until the legend is finished, because everything up to there hangs from
    // arriba and abajo. With two series this asks for 9 + 2 + 92 + 10 + 14 = 127 mm.
    h.Reservar(kFilasMarcas * kAltoMarca + 2 + kGraficoAlto + 10 + altoLeyenda);
    const Single arriba = h.y + kFilasMarcas * kAltoMarca + 2;
    const Single abajo = arriba + kGraficoAlto;
    // The extra 5 % keeps the highest line off the top edge. A maximum of 1800 becomes 1890, the
    // step 500 and the top 4 × 500 = 2000. With no amounts the step is 100 and the lower bound of
    // one step makes the top 100, so yDe never divides by zero.
    const double paso = PasoEscala(maximo * 1.05);
    const double tope = std::max(1.0, std::ceil(maximo * 1.05 / paso)) * paso;
    const double diasTotales = std::max(1, ultima - primera);
    // Places a date in proportion to the days since the first one. With a single date, or none,
    // there is no span to divide and the result is the middle of the chart, 108 mm.
    auto xDe = [&](Fecha f) {
        if (ultima == primera) return (kGraficoIzquierda + kGraficoDerecha) / 2;
        return kGraficoIzquierda +
               static_cast<Single>((kGraficoDerecha - kGraficoIzquierda) * (f - primera) / diasTotales);
    };
    // Heights grow down the page, so an amount is taken away from the lower edge: 0 falls on abajo
    // and tope on arriba.
    auto yDe = [&](double v) { return abajo - static_cast<Single>(kGraficoAlto * v / tope); };

    // Scale of euros: dotted rules and their figures.
    imp.Fuente(kArial, 7);
    ImprimirTexto(imp, kXIzquierda, arriba - kAltoMarca - 0.5f, "€ al mes", false);
    // The half step added to the limit makes sure that the top figure is printed even if repeated
    // additions overshoot it slightly. With step 500 and top 2000 the figures are 0, 500, 1000,
    // 1500 and 2000.
    for (double v = 0; v <= tope + paso / 2; v += paso) {
        const Single y = yDe(v);
        ImprimirDerecha(imp, kGraficoIzquierda - 1.5f, y - 1.3f, Formato(v, "###,##0") + " €", false);
        // At zero there is no dotted rule, since the solid axis is drawn there.
        if (v > 0) {
            imp.GrosorPluma(1);
            imp.Rayado({0.2f, 1.4f});
            ImprimirLinea(imp, kGraficoIzquierda, y, kGraficoDerecha, y);
        }
    }
    imp.Rayado({});
    imp.GrosorPluma(4);
    ImprimirLinea(imp, kGraficoIzquierda, arriba, kGraficoIzquierda, abajo);
    ImprimirLinea(imp, kGraficoIzquierda, abajo, kGraficoDerecha, abajo);

    // Years along the bottom: every year, or every other one when they are many.
    if (!primera.vacia()) {
        const int anos = ultima.ano() - primera.ano() + 1;
        // Up to 16 calendar years all are labelled, from 17 to 32 every second one and beyond that
        // every fourth, to keep the labels from running together.
        const int cada = anos > 32 ? 4 : anos > 16 ? 2 : 1;
        for (int a = primera.ano(); a <= ultima.ano(); ++a) {
            const Fecha f = Fecha::desdeAMD(a, 1, 1);
            // The tick stands on 1 January; one before the first date would fall to the left of
            // the axis. A range that starts later in its first year therefore has no tick for that
            // year.
            if (f < primera) continue;
            const Single xa = xDe(f);
            imp.GrosorPluma(3);
            ImprimirLinea(imp, xa, abajo, xa, abajo + 1.2f);
            if ((a - primera.ano()) % cada == 0) ImprimirCentrado(imp, xa, abajo + 1.8f, std::to_string(a), false);
        }
    }
    ImprimirDerecha(imp, kGraficoDerecha, abajo + 5, "Fecha de jubilación (fin de mes)", false);

    if (series.empty()) {
        imp.Fuente(kArial, 10);
        ImprimirCentrado(imp, (kGraficoIzquierda + kGraficoDerecha) / 2, (arriba + abajo) / 2 - 2,
                         "Ninguna fecha da derecho a pensión.", false);
    }

    // Estimated amounts: from a dashed line on.
    if (!estimadoDesde.vacia() && !primera.vacia() && estimadoDesde <= ultima) {
        // A start earlier than the first date is moved to it, so that the line does not fall
        // outside the chart.
        const Single xe = std::max(kGraficoIzquierda, xDe(std::max(estimadoDesde, primera)));
        imp.GrosorPluma(2);
        ImprimirLinea(imp, xe, arriba, xe, abajo);
        imp.Rayado({});
        imp.Fuente(kArial, 7);
        const std::string rotulo = "importes estimados →";
        // The label goes to the right of the line when it fits there and otherwise to the left;
        // the width is measured in the small font set just above.
        if (xe + 1 + imp.AnchoTexto(rotulo) <= kGraficoDerecha)
            ImprimirTexto(imp, xe + 1, abajo - 3.5f, rotulo, false);
        else
            ImprimirDerecha(imp, xe - 1, abajo - 3.5f, "← importes estimados", false);
    }

    // Milestones: a dotted line at each date and its numbers above the chart.
    {
        imp.Fuente(kArial, 7);
        // Right end of the last text placed in each row; the initial value lies far to the left,
        // so the first text always finds row 0 free.
        std::vector<Single> finDeFila(kFilasMarcas, -1000);
        for (std::size_t i = 0; i < x.hitos.size();) {
            const Fecha f = x.hitos[i].fecha;
            std::string numeros;
            std::size_t j = i;
            // Milestones of one date share a mark: if the third and fourth coincide, the text is
            // "3,4". The numbers are positions in the whole list, the same that the table below
            // prints, so milestones outside the chart's range still use up theirs.
            for (; j < x.hitos.size() && x.hitos[j].fecha == f; ++j)
                numeros += (numeros.empty() ? "" : ",") + std::to_string(j + 1);
            i = j;
            if (primera.vacia() || f < primera || ultima < f) continue;
            const Single xh = xDe(f);
            imp.GrosorPluma(2);
            imp.Rayado({1.5f, 1.5f});
            ImprimirLinea(imp, xh, arriba, xh, abajo);
            imp.Rayado({});
            const Single ancho = imp.AnchoTexto(numeros);
            // Centred on its line, but held within the chart's left edge and 2 mm past its right
            // one.
            const Single x0 = std::clamp(xh - ancho / 2, kGraficoIzquierda + 0.3f, kGraficoDerecha + 2 - ancho);
            int fila = 0;
            while (fila < kFilasMarcas - 1 && x0 < finDeFila[static_cast<std::size_t>(fila)] + 0.6f) ++fila;
            // Row 0 is the nearest to the chart. A text climbs a row while it would start less
            // than 0.6 mm after the previous text there, and the last row takes whatever found no
            // place below.
            finDeFila[static_cast<std::size_t>(fila)] = x0 + ancho;
            ImprimirTexto(imp, x0, arriba - kAltoMarca * static_cast<Single>(fila + 1), numeros, true);
        }
    }

    // One line per modality: consecutive months of the same modality joined.
    imp.GrosorPluma(7);
    for (const auto& s : series) {
        for (const auto& [desde, hasta] : explorador::Tramos(s)) {
            // Set for each stretch, because an isolated month before it may have switched the
            // pattern to solid.
            imp.Rayado(RayadoModalidad(s.modalidad));
            // `hasta` is one past the last month of the stretch. A lone month has no second point
            // to join, so it is drawn as a cross 1.6 mm wide, in solid strokes that a dash pattern
            // cannot break up.
            if (hasta - desde >= 2) {
                std::vector<PuntoMm> puntos;
                for (std::size_t k = desde; k < hasta; ++k)
                    puntos.push_back({xDe(s.totales[k].first), yDe(s.totales[k].second)});
                ImprimirPolilinea(imp, puntos);
            } else {
                imp.Rayado({});
                const Single xp = xDe(s.totales[desde].first), yp = yDe(s.totales[desde].second);
                ImprimirLinea(imp, xp - 0.8f, yp - 0.8f, xp + 0.8f, yp + 0.8f);
                ImprimirLinea(imp, xp - 0.8f, yp + 0.8f, xp + 0.8f, yp - 0.8f);
            }
        }
    }
    imp.Rayado({});

    // The legend, under the chart.
    h.y = abajo + 10;
    imp.Fuente(kArial, 8);
    for (const auto& s : series) {
        imp.GrosorPluma(7);
        imp.Rayado(RayadoModalidad(s.modalidad));
        ImprimirLinea(imp, kGraficoIzquierda, h.y + 1.6f, kGraficoIzquierda + 14, h.y + 1.6f);
        imp.Rayado({});
        // An unknown modality gives null here, and the legend then shows its number alone.
        const Modalidad* m = ModalidadDe(s.modalidad);
        ImprimirTexto(imp, kGraficoIzquierda + 17, h.y,
                      std::to_string(s.modalidad) + ". " + std::string(m ? m->titulo : ""), false);
        h.y += 4.5f;
    }
    h.y += 3;

    // The milestones in words.
    Seccion(h, "Hitos");
    if (x.hitos.empty()) {
        Parrafo(h, "Ninguno en las fechas exploradas.");
    } else {
        Tabla t(h, {{"Nº", 10, true}, {"Fecha", 22}, {"Qué ocurre", 148}});
        for (std::size_t i = 0; i < x.hitos.size(); ++i)
            t.Fila({std::to_string(i + 1), x.hitos[i].fecha.texto(), x.hitos[i].texto});
        t.Terminar();
    }
    // The same condition as for the line in the chart, so the note and the line appear together or
    // not at all.
    if (!estimadoDesde.vacia() && !primera.vacia() && estimadoDesde <= ultima)
        Parrafo(h, "Los importes desde el " + estimadoDesde.texto() +
                       " son estimados: la pensión máxima y las mínimas solo se conocen publicadas hasta el " +
                       (estimadoDesde - 1).texto() + ".");
}

}  // namespace

// Step for an axis of about five divisions: a fifth of the maximum, raised to the next 1, 2, 2.5,
// 5 or 10 times a power of ten. For 1890 the fifth is 378 and the power 100; 250 is too small, so
// the step is 500.
double PasoEscala(double maximo) {
    // Written as a negation so that NaN is caught along with zero and negative values, for which
    // the logarithm would be of no use.
    if (!(maximo > 0)) return 100;
    const double bruto = maximo / 5;
    const double potencia = std::pow(10.0, std::floor(std::log10(bruto)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * potencia >= bruto) return m * potencia;
    // Reached only if rounding leaves ten times the power just under the fifth.
    return 10 * potencia;
}

// The reference stays valid because the patterns are static.
const std::vector<Single>& RayadoModalidad(int modalidad) {
    static const std::vector<Single> rayados[] = {
        {},                                  // 1: solid
        {3.0f, 1.2f},                        // 2: dashes
        {0.6f, 0.9f},                        // 3: dots
        {3.0f, 1.0f, 0.6f, 1.0f},            // 4: dash and dot
        {6.0f, 1.5f},                        // 5: long dashes
        {3.0f, 1.0f, 0.6f, 1.0f, 0.6f, 1.0f},  // 6: dash and two dots
        {1.5f, 1.5f},                        // 7: short dashes
    };
    // Brings any number into 0 to 6, negative ones included: 1 gives the first pattern, 8 the
    // first again and 0 the last.
    return rayados[static_cast<std::size_t>(((modalidad - 1) % 7 + 7) % 7)];
}

// `parametros` is a function so that the parameters are obtained only when the other dates are
// asked for; in that case it must not be empty. Otherwise fechas and estimadoDesde keep their
// initial values.
Anexos PrepararAnexos(const clsSupuesto& s, PartesInforme partes,
                      const std::function<calculo::Parametros()>& parametros) {
    Anexos a;
    a.explicacion = partes.explicacion;
    if (partes.otrasFechas) {
        const calculo::Parametros p = parametros();
        a.fechas = std::make_shared<const explorador::Exploracion>(
            explorador::Explorar(explorador::EntradaDe(s), p));
        // The day after the last real figures: if these reach 31 December, estimates start on 1
        // January. MaquetarFechas takes the day off again to name the last published date.
        a.estimadoDesde = p.fMaxMinReales + 1;
    }
    return a;
}

int ImprimirOtrasFechas(Impresora& imp, const clsSupuesto& s, const explorador::Exploracion& x,
                        Fecha estimadoDesde, Fecha hoy) {
    // The lambda may capture by reference because Paginar makes both of its calls before
    // returning.
    return Paginar(imp, s, hoy, kTituloOtrasFechas, [&](Hoja& h) { MaquetarFechas(h, x, estimadoDesde); });
}

int ImprimirBasesLeyAplicada(Impresora& imp, const clsSupuesto& s, const Explicacion& e, Fecha hoy) {
    // Uses the same layout of the bases as section 4 of the annex, so a change in MaquetarBase
    // shows in both parts.
    return Paginar(imp, s, hoy, kTituloBasesLey, [&](Hoja& h) {
        Parrafo(h, "Ley aplicada: " + e.ley + ".", true);
        MaquetarBase(h, e.baseReguladora);
    });
}

int ImprimirAnexoExplicacion(Impresora& imp, const clsSupuesto& s, const Explicacion& e, Fecha hoy) {
    return Paginar(imp, s, hoy, kTituloAnexo, [&](Hoja& h) { MaquetarExplicacion(h, e); });
}

}  // namespace jub
