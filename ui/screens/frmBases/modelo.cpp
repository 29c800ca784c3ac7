// The contribution bases window without widgets.
#include "ui/screens/frmBases/modelo.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/bases.h"
#include "engine/comprobaciones.h"
#include "engine/resultados.h"
#include "startup/mensajes.h"
#include "startup/numeros.h"
#include "startup/texto.h"

namespace jub {
namespace {
constexpr std::string_view CRLF = "\r\n";
constexpr std::string_view kPatronTotal = "###,###,##0.00";

// A base typed as digits, one point and exactly three digits ("1.500"):
// its value with the point taken as a thousands mark.
std::vector<std::size_t> FilasVisibles(const CursorBases& c) {
    // Gives positions in filas(), so a grid row number is an index into this list: with rows 0, 1
    // and 2 and row 1 deleted the result is {0, 2}, and grid row 1 is stored row 2. It is worked
    // out on each call, so a deletion shows at once.
    std::vector<std::size_t> v;
    const auto& filas = c.filas();
    for (std::size_t i = 0; i < filas.size(); ++i)
        if (filas[i].estado != FilaBase::Estado::Borrada) v.push_back(i);
    return v;
}
}  // namespace

ModeloBases::ModeloBases(Navegacion& nav, Motor motor) : nav_(nav), motor_(std::move(motor)) {
    // An empty function would otherwise fail much later, at the first fill or lookup. The test is
    // on motor_ because the argument has already been moved from.
    if (!motor_.RellenarBases || !motor_.HallarCotizacionesMes)
        throw std::invalid_argument("ModeloBases necesita RellenarBases y HallarCotizacionesMes");
}

// For actions that make no sense without an open scenario; the reading methods, such as NumFilas
// and Grafico, take its absence as an empty grid instead.
clsSupuesto& ModeloBases::S() {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) throw std::logic_error("No hay ningún supuesto abierto");
    return *s;
}

// Takes a grid row, not a stored position, and returns null when there is no scenario or the
// number is out of range. The pointer leads into the scenario's own row, so writing through it
// changes the scenario.
FilaBase* ModeloBases::Fila(int fila) {
    clsSupuesto* s = nav_.Supuesto();
    if (!s || fila < 0) return nullptr;
    const auto v = FilasVisibles(s->rsBases);
    if (static_cast<std::size_t>(fila) >= v.size()) return nullptr;
    return &s->rsBases.filas()[v[static_cast<std::size_t>(fila)]];
}

const FilaBase* ModeloBases::Fila(int fila) const { return const_cast<ModeloBases*>(this)->Fila(fila); }

int ModeloBases::NumFilas() const {
    const clsSupuesto* s = nav_.Supuesto();
    return s ? static_cast<int>(FilasVisibles(s->rsBases).size()) : 0;
}

std::string ModeloBases::Celda(int fila, int columna) const {
    const FilaBase* f = Fila(fila);
    if (!f) return {};
    switch (columna) {
        // The cases follow the order of kColumnas; a missing row or an unknown column gives an
        // empty text.
        case 0: return std::to_string(f->NumSupuesto);
        case 1: return f->Ano;
        case 2: return f->Mes;
        case 3: return f->Base;
        case 4: return f->Porcen;
        case 5: return f->Total;
        default: return {};
    }
}

void ModeloBases::EtiquetasPie() {
    const clsSupuesto& s = S();
    lblNombre = s.Nombre;
    lblNtoJub = s.FNacimiento.texto() + " - " + s.fJubilacion().texto();
}

void ModeloBases::PintarReguladora() {
    const clsSupuesto& s = S();
    lblBasesSuma = Formato(s.BasesSuma, kPatronTotal);
    lblBaseReguladora = Formato(s.BaseReguladora, kPatronTotal);
}

void ModeloBases::RestablecerPosicion() {
    primeraFilaVisible = 0;
    foco = Foco::Rejilla;
}

void ModeloBases::Cargar() { EtiquetasPie(); }

void ModeloBases::Activar() {
    auto paso = [](auto&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            MostrarError("frmBases", "Form_Activate", e.what());
        }
    };
    // Without a scenario S() throws in here, the error box says so, and the return below leaves
    // the other fields as they were.
    paso([&] { EtiquetasPie(); });
    clsSupuesto* sp = nav_.Supuesto();
    if (!sp) return;
    clsSupuesto& s = *sp;
    const DatosMostrados datos = MostrarDatos(s);
    // A name absent from the map gives an empty label.
    auto texto = [&](std::string_view nombre) {
        const auto it = datos.bases.find(nombre);
        return it == datos.bases.end() ? std::string() : it->second;
    };
    lblDesde = texto("lblDesde");
    lblHasta = texto("lblHasta");
    lblDivisor = texto("lblDivisor");
    dbgBasesHabilitada = datos.dbgBasesHabilitado;
    PintarReguladora();
    // The last base does not outlive an activation: Repetir has nothing to repeat until Intro
    // copies a cell again.
    s.PortaPapeles.clear();
    dbgBasesVisible = true;
    // The row may come from a longer list shown earlier; past the end, or with no rows at all, it
    // goes back to 0.
    if (filaActual >= NumFilas()) filaActual = 0;
    columnaActual = kColumnaBase;
    if (s.DerechoJubilacion) RestablecerPosicion();
}

bool ModeloBases::Cerrar() { return nav_.GuardarCerrarSupuesto(); }

void ModeloBases::Anterior() { nav_.PintarPantalla(Ventana::frmPeriodos); }

void ModeloBases::Siguiente() { nav_.GestionarPantalla(Ventana::frmOpciones); }

void ModeloBases::CambiarCelda(int fila, int columna) {
    (void)columna;  // the current column always goes back to "Base"
    if (fila >= 0 && fila < NumFilas()) filaActual = fila;
    columnaActual = kColumnaBase;
}

bool ModeloBases::ValidarBase(int fila, std::string_view tecleado) {
    try {
        // The result is true on every path, an exception included, so the grid can let the user
        // leave the cell.
        return ValidarBaseSinProteger(fila, tecleado);
    } catch (const std::exception& e) {
        MostrarError("frmBases", "ValidarBase", e.what());
        return true;
    }
}

bool ModeloBases::ValidarBaseSinProteger(int fila, std::string_view tecleado) {
    FilaBase* f = Fila(fila);
    // A row that no longer exists is not an error: there is nothing to check.
    if (!f) return true;
    // A refused base leaves the cell as it was; the window goes on.
    ValidarBaseTecleada(S(), *f, tecleado, nav_.Tablas(), motor_.HallarCotizacionesMes);
    // Read again from the scenario whether the base was accepted or not, so the labels agree with
    // it in both cases.
    PintarReguladora();
    return true;
}

void ModeloBases::Intro(const std::optional<std::string>& edicion) {
    try {
        IntroSinProteger(edicion);
    } catch (const std::exception& e) {
        MostrarError("frmBases", "dbgBase_KeyDown", e.what());
    }
}

void ModeloBases::IntroSinProteger(const std::optional<std::string>& edicion) {
    clsSupuesto& s = S();
    const std::string texto = edicion ? *edicion : Celda(filaActual, kColumnaBase);
    // Blank text does not replace the last base, so Enter on an empty month keeps it ready for
    // Repetir. The copy is taken before the check, so it is the text as typed, without its outer
    // spaces.
    if (const std::string recortado = Trim(texto); !recortado.empty()) s.PortaPapeles = recortado;
    // Down: the edit is committed and the next month becomes current.
    if (edicion) ValidarBase(filaActual, *edicion);
    // On the last month the row stays where it is: with 180 rows it stops at 179.
    if (filaActual + 1 < NumFilas()) ++filaActual;
    columnaActual = kColumnaBase;
}

// The copied base is handed to Intro as if it had just been typed in the current month, so
// pressing again fills month after month. With nothing copied it acts as a plain Enter: on a month
// holding 1500 the first call copies 1500 and moves on, and the second writes it in the next
// month.
void ModeloBases::Repetir() {
    const std::string portaPapeles = S().PortaPapeles;
    if (!Trim(portaPapeles).empty())
        Intro(portaPapeles);
    else
        Intro();
}

void ModeloBases::Rellenar(std::string_view tipo) {
    // Unlike ValidarBase and Intro, this has no handler of its own: an exception reaches the
    // caller and TrasRellenarBases is not called.
    motor_.RellenarBases(S(), tipo);
    nav_.TrasRellenarBases();
}

void ModeloBases::Maximas() {
    Rellenar("Máximas");
    // The gaps go second, so that this pass has the last word on the months without obligation to
    // contribute. The figures are painted after both, and LagunasInsertadas is read then too.
    Rellenar("Lagunas");
    PintarReguladora();
    if (S().LagunasInsertadas)
        Dialogo().Informar("Se han aplicado las bases máximas." + std::string(CRLF) +
                               "En los meses en que no existió obligación de cotizar" + std::string(CRLF) +
                               "se han asignado bases mínimas ('integración de lagunas')",
                           kTituloInformacion);
}

void ModeloBases::Minimas() {
    Rellenar("Mínimas");
    Rellenar("Lagunas");
    PintarReguladora();
}

void ModeloBases::BorrarTodasBases() {
    // Anything but Yes leaves the bases untouched.
    if (!Dialogo().Preguntar("¿Realmente desea eliminar todas las bases?", kTituloBorrado)) return;
    BorrarTodas();
    // Filling the gaps after the erasure means that the grid may end with some bases in it, which
    // the message below explains.
    Rellenar("Lagunas");
    PintarReguladora();
    if (S().LagunasInsertadas)
        Dialogo().Informar("Se han borrado todas las bases introducidas" + std::string(CRLF) +
                               "excepto las bases mínimas asignadas a los periodos " + std::string(CRLF) +
                               "sin obligación de cotizar ('lagunas')",
                           kTituloInformacion);
}

void ModeloBases::Salir() {
    if (!Dialogo().Preguntar("¿Desea salir del programa?", kTituloSalir)) return;
    // A failed save keeps the program open: nothing typed is lost.
    if (!Cerrar()) return;
    nav_.TerminarPrograma();
}

// The keys are those of kBarra; an unknown one does nothing. "BorrarTodas" leads to the method
// that asks first, not to BorrarTodas itself, which erases without a question.
void ModeloBases::Barra(std::string_view clave) {
    if (clave == "Repetir") Repetir();
    else if (clave == "Maximas") Maximas();
    else if (clave == "Minimas") Minimas();
    else if (clave == "BorrarTodas") BorrarTodasBases();
    else if (clave == "Salir") Salir();
}

void ModeloBases::BorrarTodas() {
    try {
        BorrarTodasSinProteger();
    } catch (const std::exception& e) {
        // The erasure hides the grid while it works, so a failure halfway has to show it again.
        dbgBasesVisible = true;
        MostrarError("frmBases", "BorrarTodo", e.what());
    }
}

void ModeloBases::BorrarTodasSinProteger() {
    clsSupuesto& s = S();
    dbgBasesVisible = false;
    for (auto& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        // Rows that were already empty keep their state; just those that lose something are marked
        // as modified. The origin goes back to Ninguno with the base, since it no longer comes
        // from anywhere.
        if (!f.Base.empty() || !f.Total.empty()) {
            f.Base.clear();
            f.origen = FilaBase::Origen::Ninguno;
            f.Total.clear();
            CursorBases::MarcarModificada(f);
        }
    }
    s.RellenoElegido.clear();
    // No total is left to add up, so the sums are set to zero directly instead of being worked out
    // again.
    s.BasesSuma = 0;
    s.BaseReguladora = 0;
    PintarReguladora();
    filaActual = 0;
    columnaActual = kColumnaBase;
    dbgBasesVisible = true;
    if (s.DerechoJubilacion) RestablecerPosicion();
}

std::vector<ModeloBases::MesGrafico> ModeloBases::Grafico() {
    std::vector<MesGrafico> meses;
    clsSupuesto* sp = nav_.Supuesto();
    if (!sp) return meses;
    clsSupuesto& s = *sp;
    // The month lookup writes RegimenCotizado; the scenario keeps its own.
    const std::string regimen = s.RegimenCotizado;
    const auto& filas = s.rsBases.filas();
    // Walking backwards turns the rows, stored newest first, into months from oldest to newest.
    // With N visible rows, month i of the chart is grid row N - 1 - i.
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        if (it->estado == FilaBase::Estado::Borrada) continue;
        MesGrafico m;
        m.ano = it->Ano;
        m.mes = it->Mes;
        // An empty base or total stays absent instead of becoming 0, which lets the chart tell a
        // missing base from a base of zero.
        m.base = LeerSng(it->Base);
        m.total = LeerSng(it->Total);
        motor_.HallarCotizacionesMes(s, it->Mes, it->Ano);
        // Read right after the lookup, because the next month's lookup overwrites the field.
        m.sinCotizacion = s.RegimenCotizado.empty();
        const std::string_view codigo =
            m.sinCotizacion ? std::string_view("GEN") : CodigoRegimen(RTrim(s.RegimenCotizado));
        // Without a row of limits for the month, or without a base, both marks stay false.
        if (const FilaMaxMin* r = nav_.Tablas().MaxMin(it->Ano, it->Mes); r && m.base) {
            // The base is kept to the cent: compare cents.
            const auto centimos = [](double x) { return std::llround(x * 100.0); };
            // A float holding 1500.10 is really about 1500.09998 and would differ from the same
            // amount kept as a double; times 100 and rounded, both give 150010.
            m.enMaximo = centimos(*m.base) == centimos(r->Maximo);
            // The minimum depends on the regime; when the table has none for this code the month
            // is simply not marked.
            if (const auto mi = r->Minimo.find(codigo); mi != r->Minimo.end())
                m.enMinimo = centimos(*m.base) == centimos(mi->second);
        }
        meses.push_back(std::move(m));
    }
    s.RegimenCotizado = regimen;
    return meses;
}

}  // namespace jub
