/*
 * Keeps the state of the period entry boxes and turns window events into changes of the scenario's
 * period list. Each operation fetches the scenario again through the navigation object and copes
 * with there being none. A row under modification leaves the list and lives only in enEdicion_ and
 * filaEnEdicion_ until it is added, cancelled or given back, so a path that empties the boxes has
 * to return it first if it is to survive. Changes to the list are followed by RecalcularDias,
 * which resets selection and sort marks, and then by RefrescarTotal for the labels. Most event
 * handlers run inside EjecutarConTrampa, which turns an exception into an error box.
 */
#include "ui/screens/frmPeriodos/modelo.h"

#include <algorithm>
#include <exception>
#include <initializer_list>

#include "engine/resultados.h"
#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "ui/services/entrada.h"

namespace jub {
namespace {

// These are positions in kRegimenesLista, so reordering that list means changing them too.
constexpr int kIndiceGeneral = 0;
constexpr int kIndiceAutonomos = 1;
constexpr int kIndiceAgrarioPropia = 3;

void Informar(std::string_view texto) { Dialogo().Informar(texto, kTituloInformacion); }

// Lets Filas() return a reference even without a scenario; a local list would be gone by the time
// the caller read it.
const ListaPeriodos& ListaVacia() {
    static const ListaPeriodos vacia;
    return vacia;
}

}  // namespace

// The navigation object is held by reference and must outlive the model.
ModeloPeriodos::ModeloPeriodos(Navegacion& nav) : nav_(nav) {}

// ---- Life of the window --------------------------------------------------------

void ModeloPeriodos::EjecutarConTrampa(std::string_view procedimiento, const std::function<void()>& f) {
    // An exception derived from std::exception is shown and swallowed, so the caller carries on
    // with its next statement. Nothing is rolled back: what f changed before throwing stays
    // changed, which is why several callers split their work into separate traps.
    try {
        f();
    } catch (const std::exception& e) {
        MostrarError(kModulo, procedimiento, e.what());
    }
}

void ModeloPeriodos::RellenarCabecera() {
    const clsSupuesto* s = supuesto();
    if (!s) {
        lblNombre_.clear();
        lblNtoJub_.clear();
        return;
    }
    lblNombre_ = s->Nombre;
    lblNtoJub_ = s->FNacimiento.texto() + " - " + s->fJubilacion().texto();
}

void ModeloPeriodos::Cargar() {
    EjecutarConTrampa("Form_Load", [&] {
        RellenarCabecera();
        ElegirRegimenInterno(kIndiceGeneral);
        MostrarDatosSupuesto();
    });
}

void ModeloPeriodos::Activar() {
    RellenarCabecera();
    seleccion_.reset();
    Enfocar(ControlPeriodos::cboRegimen);
}

// The order matters: LimpiarCajas forgets the period under modification, so emptying the boxes
// first would lose the row.
void ModeloPeriodos::Desactivar() {
    DevolverPeriodoEnEdicion();
    LimpiarCajas();
}

bool ModeloPeriodos::Cerrar() {
    DevolverPeriodoEnEdicion();
    return nav_.GuardarCerrarSupuesto();
}

// Does nothing when no period is out, so callers may call it unconditionally. Whether one is out
// is decided by the regime text alone.
void ModeloPeriodos::DevolverPeriodoEnEdicion() {
    if (enEdicion_.vacio()) return;
    clsSupuesto* s = supuesto();
    const FilaPeriodo fila = filaEnEdicion_;
    // Forgotten first: whatever happens next, it goes back only once.
    enEdicion_ = PeriodoEnEdicion{};
    filaEnEdicion_ = FilaPeriodo{};
    if (!s) return;
    // Outside the trap on purpose of order: the row is already back in the list when the
    // recalculation runs, so a failure there shows an error but does not lose it.
    s->Periodos.push_back(fila);
    EjecutarConTrampa("ModificarPeriodo", [&] { RecalcularDias(); });
    RefrescarTotal();
}

// Also overwrites the bonus days box with the scenario's value, whereas RefrescarTotal touches
// only the total and the overlap mark and so leaves typed bonus days alone.
void ModeloPeriodos::MostrarDatosSupuesto() {
    const clsSupuesto* s = supuesto();
    if (!s) return;
    const DatosBasicosMostrados d = MostrarDatosBasicos(*s);
    totalDias_ = d.lblTotalDias;
    diasPenosidad_ = d.txtDiasPenosidad;
    superpuestos_ = s->PeriodosSuperpuestos;
}

// ---- What the window shows --------------------------------------------------------

std::string_view ModeloPeriodos::lblEmpresaProfesion() const {
    return regimen_ == kIndiceAutonomos ? "Profesión" : "Empresa";
}

BotonBarra ModeloPeriodos::BotonAñadir() const {
    return {"Añadir", "Añadir", " Guarda los cambios de este periodo", añadirHabilitado_};
}

std::array<BotonBarra, 5> ModeloPeriodos::BotonesPeriodos() const {
    return {{
        {"Modificar", "Modificar", " Modificar un periodo ya entrado ", true},
        {"Borrar", "Borrar", " Borrar un periodo de la lista ", true},
        {"BorrarTodo", "Borrar todos", " Borrar todos los periodos entrados ", true},
        {"Cancelar", "Cancelar", " Cancelar la entrada de un nuevo periodo ", true},
        {"Salir", "Salir", "Salir de la aplicación", true},
    }};
}

const ListaPeriodos& ModeloPeriodos::Filas() const {
    const clsSupuesto* s = supuesto();
    return s ? s->Periodos : ListaVacia();
}

// A selection of -1 tells the layout that no row is selected. Without a scenario the picture is an
// empty layout.
DibujoCarrera ModeloPeriodos::Carrera() const {
    const clsSupuesto* s = supuesto();
    if (!s) return {};
    return DisponerCarrera(s->Periodos, s->PeriodosNetos[0], s->fJubilacion(),
                           seleccion_ ? static_cast<int>(*seleccion_) : -1);
}

// ---- Events of the controls ----------------------------------------------------------

void ModeloPeriodos::Enfocar(ControlPeriodos c, int longitud) {
    // A negative length, the default, means the usual selection for that control. The request
    // counter rises even when the focus stays on the same control.
    foco_ = c;
    ++peticionesFoco_;
    if (longitud >= 0) {
        longitudSeleccion_ = longitud;
        return;
    }
    // Ten characters cover a whole date mask such as __/__/____, and six cover a percentage such
    // as 100,00.
    switch (c) {
        case ControlPeriodos::mskfAlta:
        case ControlPeriodos::mskfBaja: longitudSeleccion_ = 10; break;
        case ControlPeriodos::mkbTiempoParcial: longitudSeleccion_ = 6; break;
        default: longitudSeleccion_ = 0; break;
    }
}

// An index outside the list is ignored and the current regime stays.
void ModeloPeriodos::ElegirRegimenInterno(int indice) {
    if (indice < 0 || indice >= static_cast<int>(kRegimenesLista.size())) return;
    regimen_ = indice;
    // Agrario propia can be picked but is not kept: after its message, index 3 becomes 1. The
    // lines below therefore already see Autónomos and hide the percentage box.
    if (regimen_ == kIndiceAgrarioPropia) {
        MostrarMsgAgrarioPropia();
        regimen_ = kIndiceAutonomos;
    }
    const std::string_view r = cboRegimen();
    if (r == "Autónomos" || r == "Empleados hogar") {
        // The percentage goes back to full time before its box is hidden, so that a part-time
        // value typed for another regime does not linger where the user can't see it.
        tiempoParcial_ = std::string(kPorcentajeCompleto);
        tiempoParcialVisible_ = false;
    } else {
        tiempoParcialVisible_ = true;
    }
}

void ModeloPeriodos::ElegirRegimen(int indice) {
    EjecutarConTrampa("cboRegimen_Click", [&] { ElegirRegimenInterno(indice); });
}

// The name must match an entry exactly, apart from trailing spaces. On false the regime is
// unchanged; true means the name was found, even for Agrario propia, which ends up as Autónomos.
bool ModeloPeriodos::ElegirRegimen(std::string_view regimen) {
    const std::string buscado = RTrim(regimen);
    for (std::size_t i = 0; i < kRegimenesLista.size(); ++i) {
        if (kRegimenesLista[i] == buscado) {
            ElegirRegimen(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// Every change of the employer text passes through here because it also decides whether "Añadir"
// is enabled; a text of spaces only counts as empty.
void ModeloPeriodos::CambiarEmpresa(std::string texto) {
    empresa_ = std::move(texto);
    añadirHabilitado_ = !RTrim(empresa_).empty();
}

void ModeloPeriodos::RecibirFoco(ControlPeriodos c) {
    Enfocar(c);
    // A percentage the user has emptied is filled in again as full time when the focus reaches the
    // regime list.
    if (c == ControlPeriodos::cboRegimen && tiempoParcial_.empty()) tiempoParcial_ = std::string(kPorcentajeCompleto);
}

void ModeloPeriodos::PerderFoco(ControlPeriodos c) {
    switch (c) {
        case ControlPeriodos::cboEmpresa: SalirEmpresa(); break;
        case ControlPeriodos::mskfAlta: SalirFecha(true); break;
        case ControlPeriodos::mskfBaja: SalirFecha(false); break;
        case ControlPeriodos::txtDiasPenosidad: SalirDiasPenosidad(); break;
        default: break;
    }
}

// A text that equals a situation keyword, ignoring case and surrounding spaces, is replaced by the
// keyword as the list spells it, so later comparisons can be exact. Other texts keep their spaces
// and case.
void ModeloPeriodos::SalirEmpresa() {
    std::string texto = CambiaApostrofesTodo(empresa_);
    const std::string clave = Mayusculas(Trim(texto));
    for (std::string_view s : kSituaciones) {
        if (clave == s) {
            texto = std::string(s);
            break;
        }
    }
    CambiarEmpresa(std::move(texto));
}

void ModeloPeriodos::SalirFecha(bool alta) {
    EjecutarConTrampa(alta ? "mskfAlta_LostFocus" : "mskfBaja_LostFocus", [&] {
        const std::string& texto = alta ? alta_ : baja_;
        // An untouched mask is accepted, so the user can leave the box without typing a date.
        if (Trim(texto) == kMascaraFechaVacia) return;
        // Both tests must pass. A refused text stays in the box for correction, and the focus is
        // asked back to it.
        if (FechaValida(texto) && Fecha::leer(texto)) return;
        Informar(MensajeFechaNoValida(
            alta ? "Debe introducir una fecha de alta válida" : "Debe introducir una fecha de baja válida", texto));
        Enfocar(alta ? ControlPeriodos::mskfAlta : ControlPeriodos::mskfBaja);
    });
}

// Reads only the digits at the start of the text: "12a5" gives 12, "007" gives 7, and a text that
// starts with a letter, a sign or a space gives 0.
void ModeloPeriodos::SalirDiasPenosidad() {
    EjecutarConTrampa("txtDiasPenosidad_LostFocus", [&] {
        clsSupuesto* s = supuesto();
        std::string digitos;
        if (!RTrim(diasPenosidad_).empty()) {
            for (char c : diasPenosidad_) {
                if (c < '0' || c > '9') break;
                digitos += c;
            }
        }
        // Leading zeros say nothing; more than five digits is above the limit.
        const auto primero = digitos.find_first_not_of('0');
        digitos = primero == std::string::npos ? std::string() : digitos.substr(primero);
        int dias = 0;
        // Checking the length first keeps the sum below from overflowing an int, since five digits
        // reach 99999 at most. A longer number such as 123456 becomes 9491, just enough to trigger
        // the reminder.
        if (digitos.size() > 5) {
            dias = kMaxDiasPenosidad + 1;
        } else {
            for (char c : digitos) dias = dias * 10 + (c - '0');
        }
        if (dias > kMaxDiasPenosidad) {
            Informar(Lineas({"Revise el número de días de bonificación.",
                             "Recuerde que debe introducir el número de días",
                             "de bonificación y no los días efectivamente trabajados"}));
            dias = kMaxDiasPenosidad;
            // The focus goes back to the box the reminder concerns.
            Enfocar(ControlPeriodos::txtDiasPenosidad);
        }
        // The box is rewritten with the number actually kept, so 10000 shows as 9490 after the
        // reminder. This happens even without a scenario; only the storing needs one.
        diasPenosidad_ = std::to_string(dias);
        if (s) s->DiasPenosidad(static_cast<Single>(dias));
    });
}

// A row index past the end of the list counts as no selection.
void ModeloPeriodos::SeleccionarFila(std::optional<std::size_t> fila) {
    if (fila && *fila >= Filas().size()) fila.reset();
    seleccion_ = fila;
}

// Reorders the scenario's own list, not a copy for display, so row indexes held elsewhere are
// stale afterwards.
void ModeloPeriodos::OrdenarPorColumna(int columna) {
    EjecutarConTrampa("lvwPeriodosLaborales_ColumnClick", [&] {
        clsSupuesto* s = supuesto();
        if (!s || columna < 0 || columna >= static_cast<int>(kColumnas.size())) return;
        // The date columns sort by their hidden yyyymmdd keys.
        int clave = columna;
        // The visible dates start with the day, so comparing them as text would put 02/01/2001
        // after 01/12/2005. Column 2 therefore sorts by key 6 and column 3 by key 7.
        if (columna == 2) clave = 6;
        if (columna == 3) clave = 7;
        // A second click on the same header reverses the order.
        descendente_ = (clave == columnaOrden_) ? !descendente_ : false;
        columnaOrden_ = clave;
        auto celda = [clave](const FilaPeriodo& f) -> const std::string& {
            switch (clave) {
                case 0: return f.Regimen;
                case 1: return f.Empresa;
                case 4: return f.TiempoParcial;
                case 5: return f.Dias;
                case 6: return f.ClaveAlta;
                default: return f.ClaveBaja;
            }
        };
        // A copy of the row, because an index or reference would point to another row once the
        // list is sorted.
        std::optional<FilaPeriodo> seleccionada;
        if (seleccion_ && *seleccion_ < s->Periodos.size()) seleccionada = s->Periodos[*seleccion_];
        const bool desc = descendente_;
        // Descending order swaps the operands instead of reversing the result, so rows with equal
        // cells keep their relative order in both directions.
        std::stable_sort(s->Periodos.begin(), s->Periodos.end(), [&](const FilaPeriodo& a, const FilaPeriodo& b) {
            return desc ? celda(b) < celda(a) : celda(a) < celda(b);
        });
        // The selection follows its row.
        if (seleccionada) {
            const auto it = std::find(s->Periodos.begin(), s->Periodos.end(), *seleccionada);
            seleccion_ = static_cast<std::size_t>(it - s->Periodos.begin());
        }
    });
}

// The answer tells the window whether the key was used up, should move to the next control, or is
// left to its normal handling. It is set before the action runs, so a key stays consumed even if
// the action throws. Escape is consumed without doing anything.
RespuestaTecla ModeloPeriodos::Tecla(ControlPeriodos enFoco, TeclaPeriodos tecla) {
    RespuestaTecla r = RespuestaTecla::Ignorada;
    EjecutarConTrampa("Form_KeyPress", [&] {
        switch (tecla) {
            case TeclaPeriodos::Escape: r = RespuestaTecla::Consumida; return;
            case TeclaPeriodos::Suprimir:
                if (enFoco == ControlPeriodos::lvwPeriodosLaborales) {
                    r = RespuestaTecla::Consumida;
                    BorrarPeriodo();
                }
                return;
            case TeclaPeriodos::Intro:
                switch (enFoco) {
                    case ControlPeriodos::cboRegimen:
                    case ControlPeriodos::cboEmpresa:
                    case ControlPeriodos::mskfAlta:
                    case ControlPeriodos::txtDiasPenosidad: r = RespuestaTecla::SiguienteControl; return;
                    case ControlPeriodos::mskfBaja:
                        // With the percentage box hidden, the end date is the last box to fill in,
                        // so Enter adds the period straight away instead of moving on.
                        if (tiempoParcialVisible_) {
                            r = RespuestaTecla::SiguienteControl;
                            return;
                        }
                        r = RespuestaTecla::Consumida;
                        AñadirPeriodo();
                        return;
                    case ControlPeriodos::mkbTiempoParcial:
                        r = RespuestaTecla::Consumida;
                        AñadirPeriodo();
                        return;
                    default: return;
                }
        }
    });
    return r;
}

// ---- Actions ------------------------------------------------------------------------

void ModeloPeriodos::RefrescarTotal() {
    const clsSupuesto* s = supuesto();
    if (!s) return;
    totalDias_ = EnteroODecimal(s->TotalDiasCot, "####0", "####0.00");
    superpuestos_ = s->PeriodosSuperpuestos;
}

// Has no trap of its own: callers wrap it. The sort marks and the selection are reset only after
// the recalculation succeeds, and row indexes taken before the call must not be used after it.
void ModeloPeriodos::RecalcularDias() {
    clsSupuesto* s = supuesto();
    if (!s) return;
    s->CalculoDefinitivo = false;
    s->Recalcular();
    // The recalculation sorts the list by start date.
    columnaOrden_ = 6;
    descendente_ = false;
    seleccion_.reset();
}

// Drops the period under modification without returning it to the list. Callers that want to keep
// it must put it back before calling.
void ModeloPeriodos::LimpiarCajas() {
    EjecutarConTrampa("LimpiarCajas", [&] {
        ElegirRegimenInterno(kIndiceGeneral);
        CambiarEmpresa(std::string());
        alta_ = std::string(kMascaraFechaVacia);
        baja_ = std::string(kMascaraFechaVacia);
        tiempoParcial_ = std::string(kPorcentajeCompleto);
        RefrescarTotal();
        añadirHabilitado_ = false;
        enEdicion_ = PeriodoEnEdicion{};
        filaEnEdicion_ = FilaPeriodo{};
    });
}

void ModeloPeriodos::ModificarPeriodo() {
    EjecutarConTrampa("ModificarPeriodo", [&] {
        clsSupuesto* s = supuesto();
        if (!s || s->Periodos.empty()) return;
        if (!seleccion_ || *seleccion_ >= s->Periodos.size()) {
            Informar("Seleccione la fila que desea modificar");
            return;
        }
        // A copy, since the push_back below may move the list's storage and the erase removes the
        // row itself.
        const FilaPeriodo fila = s->Periodos[*seleccion_];
        // A period already taken out goes back as it stood, so that taking a
        // second one never loses the first.
        if (!enEdicion_.vacio()) s->Periodos.push_back(filaEnEdicion_);
        const auto i = std::find(s->Periodos.begin(), s->Periodos.end(), fila) - s->Periodos.begin();
        ElegirRegimen(fila.Regimen);
        CambiarEmpresa(fila.Empresa);
        // The start date is rewritten in the standard form when it can be read; otherwise the
        // stored text is shown as it is.
        const auto alta = Fecha::leer(fila.FAlta);
        alta_ = alta ? alta->texto() : fila.FAlta;
        baja_ = fila.FBaja;
        tiempoParcial_ = fila.TiempoParcial;
        // Taken from the row and not from the boxes, because choosing the regime may have changed
        // them. Both records are filled before the erase, so the row is still held if the
        // recalculation fails.
        enEdicion_ = {RTrim(fila.Regimen), fila.Empresa, fila.FAlta, fila.FBaja, fila.TiempoParcial};
        filaEnEdicion_ = fila;
        s->Periodos.erase(s->Periodos.begin() + i);
        // The total now excludes the row taken out, until it is added or given back.
        RecalcularDias();
        RefrescarTotal();
        Enfocar(ControlPeriodos::cboRegimen);
    });
}

// Puts the original texts back in the boxes and adds them through the same checks as a new period.
// With no period under modification it only empties the boxes.
void ModeloPeriodos::Cancelar() {
    if (!enEdicion_.vacio()) {
        const PeriodoEnEdicion p = enEdicion_;
        const FilaPeriodo original = filaEnEdicion_;
        // The entries are searched from the first.
        ElegirRegimen(p.Regimen);
        CambiarEmpresa(p.Empresa);
        alta_ = p.FAlta;
        baja_ = p.FBaja;
        tiempoParcial_ = p.TiempoParcial;
        // Stays false both when the checks refuse the period and when they throw, so either case
        // leads to the direct return of the row below.
        bool añadido = false;
        EjecutarConTrampa("AñadirPeriodo", [&] { añadido = ComprobarYAñadir(); });
        // A period that no longer passes the checks (a stored one, after the
        // retirement date was brought forward) goes back as it stood, so that
        // cancelling never loses it.
        clsSupuesto* s = supuesto();
        if (!añadido && s) {
            s->Periodos.push_back(original);
            EjecutarConTrampa("AñadirPeriodo", [&] { RecalcularDias(); });
        }
    }
    LimpiarCajas();
}

void ModeloPeriodos::BorrarPeriodo() {
    clsSupuesto* s = supuesto();
    if (!s || s->Periodos.empty()) return;
    if (!seleccion_ || *seleccion_ >= s->Periodos.size()) {
        Informar("Seleccione la fila que desea eliminar");
        return;
    }
    // The index is kept apart because the selection is reset before the work is finished.
    const std::size_t i = *seleccion_;
    const FilaPeriodo& f = s->Periodos[i];
    std::string texto = "¿Realmente desea eliminar esta fila? ";
    texto += kSaltoLinea;
    texto += kSaltoLinea;
    for (auto [etiqueta, valor] : {std::pair<std::string_view, std::string_view>{"Regimen: ", f.Regimen},
                                   {"Empresa: ", f.Empresa},
                                   {"Fecha de alta: ", f.FAlta},
                                   {"Fecha de baja: ", f.FBaja}}) {
        texto += etiqueta;
        texto += valor;
        texto += kSaltoLinea;
    }
    // Refusing the deletion also ends a modification in progress: its row goes back and the boxes
    // are emptied.
    if (!Dialogo().Preguntar(texto, kTituloBorrado)) {
        DevolverPeriodoEnEdicion();
        LimpiarCajas();
        return;
    }
    // Each step is attempted even when the one before failed.
    EjecutarConTrampa("BorrarPeriodo", [&] {
        // The erase must come before DevolverPeriodoEnEdicion, whose recalculation sorts the list
        // again and would leave i pointing to another row.
        s->Periodos.erase(s->Periodos.begin() + static_cast<std::ptrdiff_t>(i));
        seleccion_.reset();
    });
    // A trap of its own, so a failed recalculation leaves the row deleted and the steps below
    // still run.
    EjecutarConTrampa("BorrarPeriodo", [&] { RecalcularDias(); });
    // A period under modification is not the one deleted: it goes back.
    DevolverPeriodoEnEdicion();
    LimpiarCajas();
}

// A period under modification is deleted with the rest: it is not put back, and LimpiarCajas then
// forgets it.
void ModeloPeriodos::BorrarTodo() {
    EjecutarConTrampa("BorrarTodo", [&] {
        if (!Dialogo().Preguntar("¿Realmente desea eliminar todas las filas?", kTituloBorrado)) return;
        clsSupuesto* s = supuesto();
        if (!s) return;
        s->Periodos.clear();
        // The consolidated lists are emptied as well, since Carrera() draws overlaps and gaps from
        // the first of them.
        for (auto& l : s->PeriodosNetos) l.clear();
        RecalcularDias();
        LimpiarCajas();
    });
}

void ModeloPeriodos::Salir() {
    if (!Dialogo().Preguntar("¿Desea salir del programa?", kTituloSalir)) return;
    // A failed save keeps the program open: nothing typed is lost.
    if (!Cerrar()) return;
    nav_.TerminarPrograma();
}

void ModeloPeriodos::Siguiente() {
    // Only the employer and the dates count as pending input, because the regime and the
    // percentage hold a default value even in an empty form. A period taken out by "Modificar"
    // fills these boxes and so also stops the user here.
    if (!RTrim(empresa_).empty() || Trim(alta_) != kMascaraFechaVacia || Trim(baja_) != kMascaraFechaVacia) {
        Informar(Lineas({"Tiene datos en la casilla Empresa y/o Fecha de alta-baja.", "Valídelos con el botón 'Añadir' o ",
                         "descarte las modificaciones con 'Cancelar'"}));
        return;
    }
    nav_.GestionarPantalla(Ventana::frmBases);
}

// The period under modification goes back before the save, so that it is saved with the others.
// When the save fails the user stays in this window.
void ModeloPeriodos::Anterior() {
    DevolverPeriodoEnEdicion();
    if (!nav_.GuardarCerrarSupuesto()) return;
    nav_.PintarPantalla(Ventana::frmSupuestos);
}

// The keys must match those in BotonAñadir and BotonesPeriodos; an unknown key is ignored.
void ModeloPeriodos::PulsarBoton(std::string_view clave) {
    if (clave == "Añadir") {
        if (añadirHabilitado_) AñadirPeriodo();
    } else if (clave == "Modificar") {
        ModificarPeriodo();
    } else if (clave == "Borrar") {
        BorrarPeriodo();
    } else if (clave == "BorrarTodo") {
        BorrarTodo();
    } else if (clave == "Cancelar") {
        Cancelar();
    } else if (clave == "Salir") {
        Salir();
    }
}

void ModeloPeriodos::AñadirPeriodo() {
    // The result is dropped here; Cancelar is the caller that needs it, to know whether it must
    // put the row back itself.
    EjecutarConTrampa("AñadirPeriodo", [&] { ComprobarYAñadir(); });
}

}  // namespace jub
