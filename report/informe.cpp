/*
 * Prints the whole report on an Impresora, page by page, from a case already calculated. Imprimir
 * checks that there is something to print, gathers the bases that are not deleted into a Contexto,
 * and then runs the summary, the periods, the bases and the optional parts in that order. The
 * summary, the periods and the form of the 180 months are drawn in two layers: a Preim function
 * draws frames and captions, and its Imprimir partner fills in the data over them. Both layers use
 * fixed millimetre positions, so moving a frame means moving its data as well. The case is also
 * the scratch pad of the run: page numbers, the number of bases and the current height are written
 * into it. A page must be ended with FinDocumento before the next is drawn.
 */
#include "report/informe.h"

#include <exception>
#include <optional>
#include <vector>

#include "engine/cuantia2013.h"
#include "engine/modalidades.h"
#include "report/primitivas.h"
#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace {

// Declared ahead because the summary's form needs it for the heading of the final pension, and its
// body comes after the bases pages.
std::string TituloModalidad(const clsSupuesto& s);

// In dots of 1/600 inch: 8 dots are about 0.34 mm and 3 dots about 0.13 mm, so a frame stands out
// from the rules inside it.
constexpr int kPlumaMarco = 8;
constexpr int kPlumaRegla = 3;
constexpr std::string_view kTitulo = "Jubilómetro de la Pensión de Jubilación";
constexpr std::string_view kPatronImporte = "###,###,##0.00";
constexpr std::string_view kPatronBase = "#,##0.00";

// ---- Small drawing helpers ---------------------------------------------------

void marco(Impresora& imp, Single x1, Single y1, Single x2, Single y2) {
    // The pen width stays as it was last set, so each of these helpers sets its own before drawing
    // and none depends on what was drawn earlier.
    imp.GrosorPluma(kPlumaMarco);
    ImprimirRecuadro(imp, x1, y1, x2, y2);
}
void reglaH(Impresora& imp, Single x1, Single x2, Single y, int pluma = kPlumaRegla) {
    imp.GrosorPluma(pluma);
    ImprimirLinea(imp, x1, y, x2, y);
}
void reglaV(Impresora& imp, Single x, Single y1, Single y2, int pluma = kPlumaRegla) {
    imp.GrosorPluma(pluma);
    ImprimirLinea(imp, x, y1, x, y2);
}
void arial(Impresora& imp, Single puntos) { imp.Fuente(kArial, puntos); }
void times(Impresora& imp, Single puntos) { imp.Fuente(kTimes, puntos); }

std::string mesAno(int mes, int ano) { return strZero(mes, 2) + "/" + strZero(ano, 4); }
std::string anos(Integer edad) { return std::to_string(edad) + " años"; }

// ---- Print state of one run ---------------------------------------------------

struct Contexto {
    // Not const, because printing writes the page number, the number of bases and the current
    // heights into the case.
    clsSupuesto& s;
    Impresora& imp;
    Fecha hoy;
    // The bases as the bases window lists them, most recent month first.
    std::vector<const FilaBase*> bases;
};

// ---- Summary page ---------------------------------------------------------------

// Person box of the summary and periods pages: frame, rules and captions.
void cajaPersona(Impresora& imp, Single yArriba) {
    // The box is 15 mm high, and datosPersona writes the data 9 mm below its top: callers pass 20
    // here and 29 there, or 30 and 39. The two heights have to move together.
    marco(imp, 10, yArriba, 190, yArriba + 15);
    for (Single x : {110.f, 135.f, 160.f}) reglaV(imp, x, yArriba, yArriba + 15);
    times(imp, 10);
    ImprimirTexto(imp, 12, yArriba + 2, "Nombre", false);
    ImprimirTexto(imp, 112, yArriba + 2, "F. Nacimiento", false);
    ImprimirTexto(imp, 138, yArriba + 2, "F. Jubilación", false);
    ImprimirTexto(imp, 171, yArriba + 2, "Edad", false);
}

// A text (an employer, a name) cut, a whole character at a time, to what
// fits in `ancho` in the current font, with an ellipsis to show the cut.
std::string textoAjustado(Impresora& imp, std::string empresa, Single ancho) {
    if (imp.AnchoTexto(empresa) <= ancho) return empresa;
    // The width is measured with the ellipsis already added, so the result fits once it is put on.
    // If not even one character fits, the text runs out and only the ellipsis is returned.
    while (!empresa.empty() && imp.AnchoTexto(empresa + "…") > ancho) {
        while (!empresa.empty()) {
            const auto byte = static_cast<unsigned char>(empresa.back());
            empresa.pop_back();
            // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For "ñ"
            // (C3 B1), B1 is removed and the loop goes on, then C3 is removed and it stops;
            // stopping at B1 would leave half a character behind.
            if ((byte & 0xC0) != 0x80) break;  // lead byte or ASCII: character removed
        }
    }
    // A cut that falls just after a word would otherwise leave a space before the ellipsis.
    return RTrim(empresa) + "…";
}

// The person's data in the box. A name too long for its cell is printed
// smaller, down to 9 points (a little lower, to keep it on the line), and
// only then cut: it never runs over the dates.
void datosPersona(const clsSupuesto& s, Impresora& imp, Single xNombre, Single y) {
    const std::string nombre = Trim(s.Nombre);
    // The rule before the birth date is at 110 mm, and 1 mm is kept clear of it. A name that
    // starts at 12 has 97 mm, and one that starts at 16 has 93.
    const Single ancho = 110 - 1 - xNombre;
    Single puntos = 12;
    // Bold is switched on before measuring, since the name is printed in bold and its width
    // depends on it.
    imp.Negrita(true);
    // The font is set again after each step because AnchoTexto measures with the current one.
    // Sizes go 12, 11.5, 11 and so on to 9, and the loop leaves the chosen size active for the cut
    // and the printing below.
    for (arial(imp, puntos); puntos > 9 && imp.AnchoTexto(nombre) > ancho; arial(imp, puntos)) puntos -= 0.5f;
    // The shift is 0.2 mm for each point lost, so a name reduced to 9 points goes 0.6 mm lower.
    ImprimirTexto(imp, xNombre, y + (12 - puntos) * 0.2f, textoAjustado(imp, nombre, ancho), true);
    arial(imp, 12);
    ImprimirTexto(imp, 111, y, s.FNacimiento.texto(), true);
    ImprimirTexto(imp, 137, y, s.fJubilacion().texto(), true);
    ImprimirTexto(imp, 169, y, anos(s.EdadAnos), true);
}

// Both kinds of partial retirement give box B another meaning: a share of the working day in place
// of a percentage by age. The form and the data both ask here, so that they agree.
bool esParcial(const clsSupuesto& s) {
    return s.OpcionJubilacion == kJubParcial || s.OpcionJubilacion == kJubParcialLeyAnterior;
}

// Draws only what does not depend on the results, apart from a few captions that change with the
// modality, the hardship days, the total or the law. ImprimirResumen writes the values into these
// cells.
void PreimResumen(Contexto& c) {
    Impresora& imp = c.imp;
    const clsSupuesto& s = c.s;
    arial(imp, 14);
    ImprimirCentrado(imp, 98, 5, kTitulo, true);
    cajaPersona(imp, 20);

    // Requirements.
    times(imp, 12);
    ImprimirTexto(imp, 12, 45, "Periodos de cotización", false);
    marco(imp, 10, 50, 190, 80);
    for (Single y : {60.f, 70.f}) reglaH(imp, 10, 190, y);
    for (Single x : {75.f, 120.f, 165.f}) reglaV(imp, x, 50, 80);
    times(imp, 10);
    ImprimirTexto(imp, 90, 52, "Necesita", false);
    ImprimirTexto(imp, 136, 52, "Acredita", false);
    ImprimirTexto(imp, 125, 55, "(según datos aportados)", false);
    ImprimirTexto(imp, 170, 52, "¿Cumple", false);
    ImprimirTexto(imp, 170, 55, "requisito?", false);
    ImprimirTexto(imp, 12, 61, "Periodo de carencia genérica", false);
    ImprimirTexto(imp, 12, 65, "(durante toda la vida laboral)", false);
    ImprimirTexto(imp, 12, 71, "Periodo de carencia específica", false);
    ImprimirTexto(imp, 12, 75, "(en los últimos 15 años)", false);

    // Regulatory base.
    times(imp, 12);
    ImprimirTexto(imp, 12, 90, "Cálculo de la Base Reguladora", false);
    marco(imp, 10, 95, 190, 110);
    for (Single x : {95.f, 140.f}) reglaV(imp, x, 95, 110);
    times(imp, 10);
    ImprimirTexto(imp, 12, 97, "Periodo de bases de cotización", false);
    ImprimirTexto(imp, 99, 97, "¿Se integraron 'lagunas'?", false);
    ImprimirTexto(imp, 153, 97, "Base Reguladora", false);

    // Percentage: boxes A, B and C.
    const bool parcial = esParcial(s);
    times(imp, 12);
    ImprimirTexto(imp, 12, 116, "Cálculo del porcentaje.", false);
    times(imp, 10);
    ImprimirTexto(imp, 12, 120, "Por años cotizados", false);
    if (parcial)
        ImprimirTexto(imp, 113, 120, "Jubilación Parcial", false);
    else
        ImprimirTexto(imp, 120, 120, "Por edad", false);
    ImprimirTexto(imp, 165, 120, "% Total", false);
    marco(imp, 10, 125, 103, 157);
    marco(imp, 108, 125, 151, 157);
    marco(imp, 155, 125, 190, 157);

    for (Single y : {133.f, 142.f, 149.f}) reglaH(imp, 10, 80, y);
    for (Single x : {50.f, 80.f}) reglaV(imp, x, 125, 157);
    ImprimirTexto(imp, 12, 126, "Días cotizados ", false);
    ImprimirTexto(imp, 12, 129, "desde 1/1/1960", false);
    ImprimirTexto(imp, 12, 134, "Bonificación por cotiz. ", false);
    ImprimirTexto(imp, 12, 137, "anteriores a 1/1/1967", false);
    ImprimirTexto(imp, 12, 143, "Días por penosidad", false);
    ImprimirTexto(imp, 12, 151, "Total años cotizados", false);
    ImprimirTexto(imp, 81, 126, "Porc. aplicable", false);
    ImprimirTexto(imp, 81, 129, "por años cotiz.", false);
    marco(imp, 98, 150, 103, 155);
    ImprimirCentrado(imp, 100.5f, 150.6f, "A", false);

    ImprimirTexto(imp, 111, 126, "Edad al", false);
    ImprimirTexto(imp, 111, 129, "jubilarse", false);
    // Splits the age cell in two, for the real age above and the increased one below.
    // ImprimirResumen chooses where to write the ages with the exact opposite of this condition,
    // so a change to one needs the same change in the other.
    if (!parcial && s.DiasPenosidad() > 0) {
        reglaH(imp, 108, 127, 141);
        ImprimirTexto(imp, 109, 142, "Edad bonif.", false);
        ImprimirTexto(imp, 109, 145, "penosidad", false);
    }
    reglaV(imp, 127, 125, 157);
    if (parcial) {
        ImprimirTexto(imp, 128, 126, "Porc. reducción", false);
    } else {
        ImprimirTexto(imp, 129, 126, "Porc. aplicable", false);
        ImprimirTexto(imp, 133, 129, "por edad", false);
    }
    marco(imp, 146, 150, 151, 155);
    ImprimirCentrado(imp, 148.5f, 150.6f, "B", false);

    for (Single y : {133.f, 141.f}) reglaH(imp, 155, 190, y);
    ImprimirTexto(imp, 156, 126, "Por cotiz. [A]", false);
    ImprimirTexto(imp, 156, 134, parcial ? "Por jornada [B]" : "Por edad  [B]", false);
    ImprimirTexto(imp, 156, 142, "% Total ([A] x [B])", false);

    // Final pension.
    times(imp, 12);
    ImprimirTexto(imp, 12, 165,
                  std::string("Cálculo final de la Pensión de Jubilación ") + TituloModalidad(s),
                  false);
    marco(imp, 10, 170, 190, 190);
    for (Single x : {51.f, 76.f, 96.f, 121.f, 143.f, 167.f}) reglaV(imp, x, 170, 190);
    times(imp, 10);
    ImprimirTexto(imp, 24, 172, "Régimen", false);
    ImprimirTexto(imp, 59, 172, "Base", false);
    ImprimirTexto(imp, 56, 176, "reguladora", false);
    ImprimirTexto(imp, 79, 172, "Porcentaje ", false);
    ImprimirTexto(imp, 102, 172, "Pension", false);
    ImprimirTexto(imp, 122, 172, "Complemento", false);
    ImprimirTexto(imp, 122, 176, "hasta mínimo", false);
    ImprimirTexto(imp, 145, 172, "Complemento", false);
    ImprimirTexto(imp, 147, 176, "exceso PM", false);
    ImprimirTexto(imp, 172, 172, "Total", false);
    ImprimirTexto(imp, 171, 176, "pensión", false);
    // This mark refers to the note about several pensions that ImprimirResumen prints under the
    // table, on the same condition.
    if (s.TotalBruto > 0) ImprimirTexto(imp, 183, 176, "(*)", false);

    // Observations and the legal notice.
    times(imp, 12);
    ImprimirTexto(imp, 12, 198, "Observaciones", false);
    marco(imp, 10, 203, 190, 252);
    times(imp, 10);
    ImprimirTexto(imp, 10, 255,
                  "Los datos reflejados son meramente informativos y calculados de acuerdo a la información "
                  "introducida en el programa infor-",
                  false);
    ImprimirTexto(imp, 10, 258.5f,
                  "mático por el propio usuario, por lo que no pueden originar  derechos  ni  expectativas  de  "
                  "derechos  a  su  favor ni a favor de ",
                  false);
    ImprimirTexto(imp, 10, 262, "terceros.", false);
    // The notice must name the rules really used: the law of the retirement date when that law
    // worked out the amount, and otherwise the rules the program was closed with.
    if (c.s.LeyAplicada().CuantiaPorReglasDesde2013()) {
        // The amount was worked out by the law of the retirement date.
        ImprimirTexto(imp, 10, 267,
                      "Asimismo, se ha tenido en cuenta para el cálculo la legislación aplicable en la fecha de "
                      "jubilación:",
                      false);
        ImprimirTexto(imp, 10, 270.5f, std::string(c.s.LeyAplicada().Nombre()) + ".", false);
    } else {
        ImprimirTexto(imp, 10, 267,
                      std::string("Asimismo, se ha tenido en cuenta para el cálculo, la legislación aplicable a ") +
                          std::string(version::Normativa) + ", fecha de finalización de la apli-",
                      false);
        ImprimirTexto(imp, 10, 270.5f, "cación informática.", false);
    }
}

// Page that takes the observations that do not fit in the summary's box.
Single PreimContinuacionObservaciones(Contexto& c) {
    Impresora& imp = c.imp;
    // Ends the full page first; whatever is drawn from here on belongs to the next one.
    imp.FinDocumento();
    ImprimirCabecera(imp, c.s);
    times(imp, 12);
    ImprimirTexto(imp, 12, 45, "Observaciones (continuación)", false);
    marco(imp, 10, 50, 190, 272);
    // The paragraph being printed goes on in this font, so it must be the one
    // ImprimirObservaciones started with.
    arial(imp, 10);
    // The height where the text resumes, 3 mm inside the frame that starts at 50.
    return 53;
}

void ImprimirObservaciones(Contexto& c) {
    clsSupuesto& s = c.s;
    Impresora& imp = c.imp;
    std::string texto = RTrim(s.Observaciones);
    std::vector<std::string> piezas;
    // Cuts the text at each line break into trimmed pieces. The last piece is the one with no
    // break after it, and the loop must stop there, before a position that was not found is used
    // to erase. Two breaks in a row give an empty piece, and an empty text gives a single empty
    // piece.
    for (;;) {
        const auto salto = texto.find(kSaltoLinea);
        piezas.push_back(Trim(texto.substr(0, salto)));
        if (salto == std::string::npos) break;
        texto.erase(0, salto + kSaltoLinea.size());
    }
    Continuacion cont;
    // The bottom of the observations box on the summary. After a change of page the limit becomes
    // 270, because the frame of a continuation page reaches down to 272.
    cont.yLimite = 252;
    // Captures by reference, as it changes the limit of the same object that holds it. Both live
    // until the last paragraph is printed.
    cont.continuar = [&] {
        const Single y = PreimContinuacionObservaciones(c);
        cont.yLimite = 270;
        return y;
    };
    arial(imp, 10);
    s.PosicionObservaciones = 205;
    for (auto& pieza : piezas) ImprimirParrafo(imp, pieza, 4, 13, s.PosicionObservaciones, &cont);
}

void ImprimirResumen(Contexto& c) {
    const clsSupuesto& s = c.s;
    Impresora& imp = c.imp;
    const bool derecho = s.DerechoJubilacion;
    // Percentages and amounts are printed empty without a right.
    auto porcentaje = [&](Single v, std::string_view signo) {
        return derecho ? TextoPorDefecto(v) + std::string(signo) : std::string();
    };
    auto importe = [&](Money v) { return derecho ? Formato(v, kPatronImporte) : std::string(); };

    datosPersona(s, imp, 12, 29);

    // Requirements.
    auto requisito = [&](Integer necesita, Single dias, Single cuota, Single y) {
        // The days are rounded once, and that same number is printed and compared, so the page
        // cannot show enough days beside a "No". With 5474.6 days credited and 5475 needed, the
        // sum rounds to 5475 and the answer is "Sí".
        const long acredita = static_cast<long>(RedondearSng(dias + cuota, 0));
        ImprimirDerecha(imp, 105, y, Formato(static_cast<int>(necesita), "#,##0"), true);
        ImprimirDerecha(imp, 150, y, std::to_string(acredita), true);
        ImprimirTexto(imp, 175, y, acredita >= necesita ? "Sí" : "No", true);
        // Marks the rows where days from extra payments were added; the note under the box
        // explains the mark when either row has it.
        if (cuota > 0) ImprimirTexto(imp, 152, y - 1, "(*)", true);
    };
    arial(imp, 12);
    requisito(s.DiasGenericaNec, s.TotalDiasCot, s.DiasCuotaGenerica, 64);
    requisito(s.DiasEspecificaNec, s.TotalDiasEspecifica, s.DiasCuotaEspecifica, 74);
    if (s.DiasCuotaGenerica + s.DiasCuotaEspecifica > 0) {
        times(imp, 10);
        ImprimirTexto(imp, 10, 81, "(*) Se le han computado dias cuota a efectos de alcanzar la carencia necesaria", true);
    }

    // Regulatory base.
    arial(imp, 12);
    // The window of the law that worked out the amount.
    std::string ventana = "Desde   " + mesAno(s.BasesMesDesde, s.BasesAnoDesde) + "   hasta   " +
                          mesAno(s.BasesMesHasta, s.BasesAnoHasta);
    // When the later law worked out the amount, its own window replaces the one stored in the
    // case, so that the dates match the base printed beside them.
    if (s.Ley2013Aplicada) {
        const auto& v = s.Ley2013Aplicada->base.aplicada;
        ventana = "Desde   " + mesAno(v.primero.mes, v.primero.ano) + "   hasta   " + mesAno(v.ultimo.mes, v.ultimo.ano);
    }
    ImprimirTexto(imp, 12, 104, ventana, true);
    ImprimirTexto(imp, 112, 104, s.LagunasInsertadas ? "Sí" : "No", true);
    ImprimirDerecha(imp, 175, 104, importe(s.BaseReguladora), true);

    // Box A.
    ImprimirCentrado(imp, 65, 127, TextoPorDefecto(s.DiasCotizadosDesde60), true);
    const Single anosBonif = s.AnosBonifMutualista;
    const Single diasBonif = s.DiasBonifMutualista;
    // Only a value above 1 takes the plural. Years and days have a line each, and the "y" joins
    // them only when both are present.
    if (anosBonif != 0)
        ImprimirDerecha(imp, 73, 133, TextoPorDefecto(anosBonif) + (anosBonif > 1 ? " años" : " año"), true);
    if (anosBonif != 0 && diasBonif != 0) ImprimirTexto(imp, 52, 137, "y", true);
    if (diasBonif != 0) ImprimirDerecha(imp, 73, 137, TextoPorDefecto(diasBonif) + " días", true);
    if (s.DiasPenosidad() != 0) ImprimirCentrado(imp, 65, 143, std::to_string(s.DiasPenosidad()), true);
    ImprimirTexto(imp, 62, 151, TextoPorDefecto(s.TotalAnosCot), true);
    ImprimirDerecha(imp, 95, 151, porcentaje(s.PorcentajePorCotiz, "%"), true);

    // Box B.
    if (esParcial(s) || s.DiasPenosidad() <= 0) {
        ImprimirTexto(imp, 110, 151, anos(s.EdadAnos), true);
    } else {
        ImprimirTexto(imp, 110, 134, anos(s.EdadAnos), true);
        ImprimirTexto(imp, 110, 151, anos(s.EdadFicAnos), true);
    }
    ImprimirDerecha(imp, 144, 151, porcentaje(s.PorcentajePorEdad, " %"), true);

    // Box C.
    ImprimirDerecha(imp, 188, 128, porcentaje(s.PorcentajePorCotiz, "%"), true);
    ImprimirDerecha(imp, 188, 136, porcentaje(s.PorcentajePorEdad, "%"), true);
    ImprimirDerecha(imp, 180, 151, porcentaje(s.PorcentajeTotal, "%"), true);

    // Final pension.
    ImprimirCentrado(imp, 25, 184, s.RegimenTramitador, true);
    ImprimirDerecha(imp, 72, 184, importe(s.BaseReguladora), true);
    ImprimirDerecha(imp, 92, 184, porcentaje(s.PorcentajeTotal, "%"), true);
    ImprimirDerecha(imp, 118, 184, importe(s.ImportePension), true);
    ImprimirDerecha(imp, 138, 184, importe(s.ComplementoaMinimo), true);
    ImprimirDerecha(imp, 162, 184, importe(s.ComplementoExcesoPM), true);
    // The right is checked again for the currency sign: without it the amount would be empty but a
    // lone "€" would still be printed.
    ImprimirDerecha(imp, 188, 184, derecho ? importe(s.TotalBruto) + " €" : std::string(), true);
    // The pension figured above the maximum is paid at the maximum: said
    // under the amount, as the summary says it.
    if (derecho && s.ImporteTeorico > s.ImportePension) {
        times(imp, 8);
        ImprimirDerecha(imp, 118, 188, "limitada a la pensión máxima", false);
    }
    // The law the amount was worked out by, on the line of the observations.
    times(imp, 9);
    ImprimirDerecha(imp, 190, 198.5f, "Ley aplicada: " + std::string(s.LeyAplicada().Nombre()), false);
    if (s.TotalBruto > 0) {
        times(imp, 10);
        ImprimirTexto(imp, 10, 191,
                      "(*)   Si tuviera derecho a otras pensiones, la suma de todas ellas no puede superar el tope "
                      "legalmente establecido",
                      true);
    }

    times(imp, 10);
    // Written before the observations, which may end this page and would otherwise carry the date
    // onto a later one.
    ImprimirTexto(imp, 152, 275, "Impreso el día " + c.hoy.texto(), false);

    // Last, because a long text goes on to further pages.
    ImprimirObservaciones(c);
}

// ---- Periods pages --------------------------------------------------------------

void PreimPeriodos(Contexto& c) {
    Impresora& imp = c.imp;
    arial(imp, 14);
    ImprimirCentrado(imp, 98, 15, kTitulo, true);
    cajaPersona(imp, 30);
    times(imp, 12);
    ImprimirTexto(imp, 12, 55, "Periodos laborales (según datos introducidos)", false);
    marco(imp, 10, 60, 190, 270);
    for (Single x : {33.f, 110.f, 131.f, 152.f, 170.f}) reglaV(imp, x, 60, 270);
    // The box runs from 60 to 270: 10 mm of headings and 20 rows of 10 mm, the last of them closed
    // by the frame itself.
    for (int y = 70; y <= 260; y += 10) reglaH(imp, 10, 190, static_cast<Single>(y));
    times(imp, 10);
    ImprimirTexto(imp, 14, 64, "Régimen", false);
    ImprimirTexto(imp, 35, 64, "Empresa", false);
    ImprimirTexto(imp, 116, 64, "Desde", false);
    ImprimirTexto(imp, 138, 64, "Hasta", false);
    ImprimirTexto(imp, 154, 64, "% Jornada", false);
    ImprimirTexto(imp, 176, 64, "Días", false);
    if (c.s.PeriodosSuperpuestos) ImprimirTexto(imp, 184, 63, "(*)", true);
}

void ImprimirPeriodos(Contexto& c) {
    clsSupuesto& s = c.s;
    Impresora& imp = c.imp;
    datosPersona(s, imp, 16, 39);
    arial(imp, 10);
    // Pages count from 1, so page 1 starts at row 0 and page 3 after twice kFilasPorPagina rows.
    // Imprimir sets the page number before each call.
    const std::size_t primera = static_cast<std::size_t>(s.Pagina - 1) * kFilasPorPagina;
    int impresas = 0;
    for (std::size_t i = primera; i < s.Periodos.size() && impresas < kFilasPorPagina; ++i, ++impresas) {
        const FilaPeriodo& p = s.Periodos[i];
        // Steps by the same 10 mm as the rules of the form, 4 mm under each of them.
        const Single y = 74 + 10.f * static_cast<Single>(impresas);
        ImprimirTexto(imp, 11, y, RegimenAbreviado(p.Regimen), true);
        imp.Negrita(true);
        // The employer's column ends at the rule at 110, which leaves 74 mm from 35 with 1 mm to
        // spare. Bold is set just before, so that the width is measured as it will be printed.
        ImprimirTexto(imp, 35, y, textoAjustado(imp, Trim(p.Empresa), 110 - 1 - 35), true);
        ImprimirTexto(imp, 111, y, p.FAlta, true);
        ImprimirTexto(imp, 133, y, p.FBaja, true);
        ImprimirDerecha(imp, 166, y, p.TiempoParcial, true);
        ImprimirDerecha(imp, 188, y, p.Dias, true);
    }
    // The note needs a page with free rows. PaginasPeriodos provides one in every case, so the
    // note comes out once, on the last page.
    if (impresas < kFilasPorPagina && s.PeriodosSuperpuestos) {
        times(imp, 10);
        ImprimirTexto(imp, 11, 273,
                      "(*) Existen periodos superpuestos que no computan para el cálculo total de días cotizados", true);
    }
}

// ---- Bases pages -------------------------------------------------------------------

void cabeceraBases(Contexto& c, Single xNacimiento, Single xJubilacion) {
    // The captions of the two dates are placed by the caller, since they differ between the two
    // bases pages, while the dates themselves stay at fixed positions.
    Impresora& imp = c.imp;
    const clsSupuesto& s = c.s;
    arial(imp, 12);
    ImprimirTexto(imp, 50, 10, "BASE REGULADORA", false);
    ImprimirTexto(imp, 163, 10, "Jubilómetro", false);
    marco(imp, 10, 15, 192, 25);
    reglaH(imp, 10, 192, 20);
    imp.GrosorPluma(kPlumaRegla);
    ImprimirRecuadro(imp, 111, 15, 151, 25);
    arial(imp, 9);
    ImprimirTexto(imp, 11, 16, "Apellidos y nombre", false);
    ImprimirTexto(imp, xNacimiento, 16, "F.Nacimiento", false);
    ImprimirTexto(imp, xJubilacion, 16, "F.Jubilación", false);
    ImprimirTexto(imp, 11, 21, Trim(s.Nombre), false);
    ImprimirTexto(imp, 121, 21, s.FNacimiento.texto(), false);
    ImprimirTexto(imp, 161, 21, s.fJubilacion().texto(), false);
}

// Blank text stays blank, a number is written with the pattern, and text that cannot be read as a
// number is printed as it stands, so nothing that was entered is hidden.
std::string conPatron(std::string_view texto, std::string_view patron) {
    if (Trim(texto).empty()) return {};
    const auto valor = LeerNumero(texto);
    return valor ? Formato(*valor, patron) : std::string(texto);
}

// Frame of a table of bases with update index: box, halves, columns,
// headings, the 4.5 mm rules and the frames of its blocks.
void tablaActualizada(Impresora& imp, Single yArriba, Single yAbajo, Single yPrimeraRegla,
                      std::initializer_list<std::pair<Single, Single>> bloques, Single yRegla) {
    marco(imp, 10, yArriba, 192, yAbajo);
    // The thick rule at 101 parts the table into halves with the same columns. The right half
    // repeats the left one 91 mm further on, the same offset that the headings and the rows use.
    reglaV(imp, 101, yArriba, yAbajo, kPlumaMarco);
    for (Single x : {22.f, 32.f, 55.f, 78.f, 113.f, 123.f, 145.f, 169.f}) reglaV(imp, x, yArriba, yAbajo);
    // The 0.1 mm margin keeps the last rule off the bottom frame. On the second page, starting at
    // 41, 47 steps of 4.5 reach 252.5, which is the frame itself, and the loop stops before it.
    for (Single y = yPrimeraRegla; y < yAbajo - 0.1f; y += 4.5f) reglaH(imp, 10, 192, y);
    for (const auto& [y1, y2] : bloques) marco(imp, 10, y1, 192, y2);
    // An extra thick rule between two blocks; 0 means the table has none.
    if (yRegla > 0) reglaH(imp, 10, 192, yRegla, kPlumaMarco);
    arial(imp, 9);
    const Single y = yArriba + 1;
    for (Single dx : {0.f, 91.f}) {
        ImprimirTexto(imp, 12 + dx, y + 2, "Año", false);
        ImprimirTexto(imp, 23.5f + dx, y + 2, "Mes", false);
        ImprimirTexto(imp, 34 + dx, y, "Base de", false);
        ImprimirTexto(imp, 34 + dx, y + 4, "cotización", false);
        ImprimirTexto(imp, 56 + dx, y, "Índice", false);
        ImprimirTexto(imp, 56 + dx, y + 4, "actualización", false);
        ImprimirTexto(imp, 80 + dx, y, "Base", false);
        ImprimirTexto(imp, 80 + dx, y + 4, "actualizada", false);
    }
}

// One row of a table with update index; the index and the updated base
// only when the index is not 0.
void filaActualizada(Impresora& imp, const FilaBase& b, Single y, Single dx) {
    ImprimirTexto(imp, 12 + dx, y, b.Ano, false);
    ImprimirTexto(imp, 25 + dx, y, b.Mes, false);
    ImprimirDerecha(imp, 51 + dx, y, conPatron(b.Base, kPatronBase), false);
    // An index that cannot be read is treated like 0: the month shows its base and leaves the
    // other two columns empty.
    const auto indice = LeerNumero(b.Porcen);
    if (indice && *indice != 0) {
        ImprimirTexto(imp, 58 + dx, y, Formato(*indice, "0.0000000"), false);
        ImprimirDerecha(imp, 98 + dx, y, conPatron(b.Total, kPatronBase), false);
    }
}

// Rows of a table with update index: blocks of 24 bases, 12 on the left and
// the next 12 on the right at the same heights.
void filasActualizadas(Contexto& c, std::size_t primera, int filas, Single yPrimera) {
    Impresora& imp = c.imp;
    arial(imp, 10);
    for (int r = 0; r < filas; ++r) {
        // Each block of 12 rows takes 24 bases, so a new block skips the 12 that went to the right
        // half of the one before. Starting at base 24, row 11 shows 35 and 47, and row 12 shows 48
        // and 60.
        const std::size_t i = primera + static_cast<std::size_t>((r / 12) * 24 + r % 12);
        c.s.PosicionY = yPrimera + 4.5f * static_cast<Single>(r);
        // Each half checks the end of the list by itself, so a short list leaves blank cells and a
        // block can have its left side only.
        if (i < c.bases.size()) filaActualizada(imp, *c.bases[i], c.s.PosicionY, 0);
        if (i + 12 < c.bases.size()) filaActualizada(imp, *c.bases[i + 12], c.s.PosicionY, 91);
    }
}

void PreimBases(Contexto& c) {
    Impresora& imp = c.imp;
    const clsSupuesto& s = c.s;
    cabeceraBases(c, 112, 152);
    arial(imp, 11);
    ImprimirTexto(imp, 70, 27, "Desde                     hasta", false);
    arial(imp, 12);
    ImprimirTexto(imp, 85, 27, mesAno(s.BasesMesDesde, s.BasesAnoDesde), false);
    ImprimirTexto(imp, 117, 27, mesAno(s.BasesMesHasta, s.BasesAnoHasta), false);

    // First table: the 24 most recent bases.
    marco(imp, 10, 32, 101, 98);
    marco(imp, 101, 32, 192, 98);
    // Twelve rows of 5 mm from 38 to 98. The bound just under 98 leaves the last line to the
    // frame.
    for (Single y = 38; y < 97.9f; y += 5) reglaH(imp, 10, 192, y);
    arial(imp, 9);
    for (Single dx : {0.f, 91.f}) {
        ImprimirTexto(imp, 12 + dx, 33.5f, "Año", false);
        ImprimirTexto(imp, 25 + dx, 33.5f, "Mes", false);
        ImprimirTexto(imp, 43 + dx, 33.5f, "Base de cotización", false);
    }

    // Second table: the next 72.
    tablaActualizada(imp, 100, 271.5f, 114, {{109.f, 163.5f}}, 217.5f);
}

void ImprimirBases(Contexto& c) {
    Impresora& imp = c.imp;
    arial(imp, 10);
    for (std::size_t i = 0; i < 24 && i < c.bases.size(); ++i) {
        const FilaBase& b = *c.bases[i];
        // Bases 0 to 11 go down the left half and 12 to 23 down the right, at the same heights:
        // base 13 is printed on the right at 44 mm, level with base 1.
        const Single dx = i < 12 ? 0 : 91;
        c.s.PosicionY = 39 + 5.f * static_cast<Single>(i % 12);
        ImprimirTexto(imp, 12 + dx, c.s.PosicionY, b.Ano, false);
        ImprimirTexto(imp, 25 + dx, c.s.PosicionY, b.Mes, false);
        ImprimirDerecha(imp, 70 + dx, c.s.PosicionY, conPatron(b.Base, kPatronBase), false);
    }
    // Goes on from base 24 with 36 rows of two bases each, up to base 95. The second page takes
    // over at 96, so the two calls must be changed together.
    filasActualizadas(c, 24, 36, 110);
    imp.FinDocumento();
}

// Lays out the base as two fractions and a box, joined by equals signs. The bars at 265 leave the
// sums above them, and ImprimirReguladora writes the divisors below.
void PreimReguladora(Contexto& c) {
    Impresora& imp = c.imp;
    reglaH(imp, 46, 92, 265);
    reglaH(imp, 97, 143, 265);
    marco(imp, 148, 258, 192, 273);
    reglaH(imp, 148, 192, 264);
    arial(imp, 11);
    ImprimirTexto(imp, 10, 263, "Base reguladora", false);
    for (Single x : {41.f, 94.f, 145.f}) ImprimirTexto(imp, x, 263, "=", false);
    ImprimirTexto(imp, 59, 260, "Suma bases", false);
    ImprimirTexto(imp, 155, 259, "Base reguladora", false);
}

void ImprimirReguladora(Contexto& c) {
    Impresora& imp = c.imp;
    const clsSupuesto& s = c.s;
    arial(imp, 10);
    // The divisor in words, with its value in the next fraction: 180 bases / 12 are 15 years, and
    // 15 × 14 is 210. NumBases is the count of bases that Imprimir stored before the first page.
    ImprimirTexto(imp, 60, 267, TextoPorDefecto(static_cast<Single>(s.NumBases) / 12) + " años x 14", false);
    ImprimirCentrado(imp, 118, 260, TextoPorDefecto(static_cast<Single>(s.BasesSuma)), false);
    ImprimirTexto(imp, 115, 267, std::to_string(s.BasesDivisor), false);
    arial(imp, 16);
    ImprimirDerecha(imp, 180, 266, Formato(s.BaseReguladora, kPatronBase) + " €", false);
}

void PreimBases2(Contexto& c) {
    cabeceraBases(c, 123, 163);
    // Four blocks of 12 rows. Framing the first and the third is enough to give all four thick
    // edges, since the second and the fourth lie between those frames and the bottom of the table.
    tablaActualizada(c.imp, 27, 252.5f, 41, {{36.f, 90.5f}, {144.5f, 198.5f}}, 0);
    PreimReguladora(c);
}

void ImprimirBases2(Contexto& c) {
    // 48 rows hold bases 96 to 191. With 180 bases the last block fills its left half with 168 to
    // 179 and leaves the right half empty.
    filasActualizadas(c, 96, 48, 37);
    ImprimirReguladora(c);
    c.imp.FinDocumento();
}

// The modality as the report's heading names it: its caption in the table
// of the law applied (or, for a number that table lacks, in the table that
// has it), without "Jubilación " ("anticipada por cese involuntario
// (art. 207 LGSS)" under the later law); "" when none.
std::string TituloModalidad(const clsSupuesto& s) {
    const Modalidad* m = ModalidadDe(TablaModalidades(s), s.OpcionJubilacion);
    if (m == nullptr) m = ModalidadDe(s.OpcionJubilacion);
    if (m == nullptr) return {};
    constexpr std::string_view kJubilacion = "Jubilación ";
    std::string_view t = m->titulo;
    // The prefix is compared and removed in bytes, which is sound because its whole length goes at
    // once and no accented letter is split. A caption that starts otherwise is kept whole.
    if (t.substr(0, kJubilacion.size()) == kJubilacion) t.remove_prefix(kJubilacion.size());
    return std::string(t);
}

// A modality is chosen on the modality window.
bool HaSeleccionadoModalidad(const clsSupuesto& s) {
    return ModalidadDe(s.OpcionJubilacion) != nullptr;
}

}  // namespace

// Compares the exact text, accents included. Any other name gives an empty string, so the cell of
// the regime stays blank on the periods page.
std::string_view RegimenAbreviado(std::string_view regimen) {
    if (regimen == "General") return "General";
    if (regimen == "Carbón") return "Carbón";
    if (regimen == "Autónomos") return "Autónomos";
    if (regimen == "Agrario ajena") return "Agr. Ajena";
    if (regimen == "Agrario propia") return "Agr. Propia";
    if (regimen == "Empleados hogar") return "Emp. Hogar";
    return "";
}

// One page more than the full ones. No rows still give one page, and an exact multiple of
// kFilasPorPagina gives a last page without rows, which is where the note on overlapping periods
// finds room.
int PaginasPeriodos(std::size_t filas) { return static_cast<int>(filas / kFilasPorPagina) + 1; }

// The same title, box and data, at the same heights as on the summary, for pages that follow it.
void ImprimirCabecera(Impresora& imp, const clsSupuesto& s) {
    arial(imp, 14);
    ImprimirCentrado(imp, 98, 5, kTitulo, true);
    cajaPersona(imp, 20);
    datosPersona(s, imp, 12, 29);
}

ResultadoImpresion Imprimir(clsSupuesto& s, Impresora& imp, Fecha hoy, const Anexos& anexos) {
    Interlocutor& dialogo = Dialogo();
    dialogo.PunteroReloj();
    // The flag is kept and switched off for the run, and terminar puts it back. The returns below
    // go through terminar for that reason and to restore the pointer; a new return must do the
    // same.
    const bool mostrarMsgNoAlta = s.MostrarMsgNoAlta;
    s.MostrarMsgNoAlta = false;
    s.CalculoDefinitivo = true;
    auto terminar = [&](ResultadoImpresion r) {
        s.MostrarMsgNoAlta = mostrarMsgNoAlta;
        dialogo.PunteroNormal();
        return r;
    };

    if (!s.EntroPeriodos) return terminar(ResultadoImpresion::SinPeriodos);
    // A modality is required only when there is a right. Without one the report is still printed,
    // with its percentages and amounts left empty.
    if (s.DerechoJubilacion && !HaSeleccionadoModalidad(s)) {
        // The wait pointer is removed before the message, since the person has to answer it.
        dialogo.PunteroNormal();
        dialogo.Informar(kMsgDebeSeleccionarModalidad, kTituloInformacion);
        return terminar(ResultadoImpresion::DebeSeleccionarModalidad);
    }

    Contexto c{s, imp, hoy, {}};
    // The explanation, worked out once for the pages that read it.
    std::optional<Explicacion> explicada;
    // Worked out on first use and then kept, so a report that needs neither the later law's bases
    // nor the annex never pays for it, and one that needs both explains the case only once. The
    // reference stays good until Imprimir returns.
    auto explicacion = [&]() -> const Explicacion& {
        if (!explicada) explicada = Explicar(s);
        return *explicada;
    };
    // Deleted rows remain in the set with a mark, so they are passed over here. The pages and the
    // count below see only the bases that remain.
    for (const FilaBase& b : s.rsBases.filas())
        if (b.estado != FilaBase::Estado::Borrada) c.bases.push_back(&b);
    s.NumBases = static_cast<Integer>(c.bases.size());

    try {
        // Summary page.
        s.NumPaginas = 1;
        // A failure while drawing the form is reported and the data is printed all the same. A
        // failure in the data itself goes to the outer handler and ends the printing.
        try {
            PreimResumen(c);
        } catch (const std::exception& e) {
            MostrarError("Impresion", "PreimResumen", e.what());
            dialogo.PunteroReloj();
        }
        ImprimirResumen(c);
        // Ends the summary or, when the observations ran on, their last continuation page.
        imp.FinDocumento();

        // Periods.
        s.NumPaginas = static_cast<Integer>(PaginasPeriodos(s.Periodos.size()));
        // The counter lives in the case because ImprimirPeriodos reads it to find the first row of
        // its page.
        for (s.Pagina = 1; s.Pagina <= s.NumPaginas; ++s.Pagina) {
            try {
                PreimPeriodos(c);
            } catch (const std::exception& e) {
                MostrarError("Impresion", "PreimResumen", e.what());
                dialogo.PunteroReloj();
            }
            ImprimirPeriodos(c);
            imp.FinDocumento();
        }

        // Bases: the form of the 180 months, or the window of the later law
        // when it worked out the amount.
        if (s.Ley2013Aplicada) {
            ImprimirBasesLeyAplicada(imp, s, explicacion(), hoy);
        } else {
            s.NumPaginas = 2;
            PreimBases(c);
            ImprimirBases(c);
            if (s.NumPaginas > 1) {
                PreimBases2(c);
                ImprimirBases2(c);
            }
            // The bases pages have already ended themselves, and a second end with nothing drawn
            // in between does nothing, so no blank page comes out.
            imp.FinDocumento();
        }

        // The optional parts, after the report's own pages.
        if (anexos.fechas) ImprimirOtrasFechas(imp, s, *anexos.fechas, anexos.estimadoDesde, hoy);
        if (anexos.explicacion) ImprimirAnexoExplicacion(imp, s, explicacion(), hoy);
    } catch (const std::exception& e) {
        MostrarError("Impresion", "Imprimir", e.what());
        return terminar(ResultadoImpresion::Fallo);
    }
    return terminar(ResultadoImpresion::Impreso);
}

}  // namespace jub
