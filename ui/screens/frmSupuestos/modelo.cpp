/*
 * Drives a screen that lists the saved scenarios and has boxes for entering a new one. It switches
 * between two modes, list or entry, and GestionarBotones sets the mode from the navigation state's
 * ActivarNuevo flag and then clears it, so callers raise the flag first and adjust single buttons
 * afterwards. Key, button and double-click handlers end in creating, opening, deleting or
 * cancelling. Creating checks the boxes, fills a new scenario object, saves it and moves on to its
 * periods; opening rebuilds the object from the cells of the chosen row. Once either is done,
 * cerrar_ is set.
 */
#include "ui/screens/frmSupuestos/modelo.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/persistencia.h"
#include "startup/mensajes.h"
#include "startup/numeros.h"
#include "startup/texto.h"
#include "ui/services/entrada.h"
#include "ui/services/navegacion.h"

namespace jub {
namespace {

constexpr std::string_view kVentana = "frmSupuestos";

// Shared failure for cells that cannot be read. Since it never returns, callers may dereference
// their optional straight after the check.
[[noreturn]] void noConvertible(std::string_view columna, std::string_view texto) {
    throw ErrorBD("No coinciden los tipos (" + std::string(columna) + ": \"" + std::string(texto) + "\")");
}

// Converts the text of a cell, with the column name passed along only so that the error can say
// which cell was wrong.
double comoNumero(std::string_view columna, std::string_view texto) {
    const auto v = LeerNumero(texto);
    if (!v) noConvertible(columna, texto);
    return *v;
}

// Rounds before checking the range, so 2147483647.4 is accepted as 2147483647. With the default
// rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The check must
// precede the cast, which is undefined for a double out of range.
std::int32_t comoEntero(std::string_view columna, std::string_view texto) {
    const double v = std::nearbyint(comoNumero(columna, texto));
    if (v < -2147483648.0 || v > 2147483647.0) throw ErrorBD("Desbordamiento (" + std::string(columna) + ")");
    return static_cast<std::int32_t>(v);
}

// Same order as comoEntero with the limits 0 to 255: 255.4 becomes 255, while 255.5 rounds to 256
// and is reported as overflow.
Byte comoByte(std::string_view columna, std::string_view texto) {
    const double v = std::nearbyint(comoNumero(columna, texto));
    if (v < 0 || v > 255) throw ErrorBD("Desbordamiento (" + std::string(columna) + ")");
    return static_cast<Byte>(v);
}

// Spaces around the date are dropped before reading, but the error quotes the cell as it was
// stored.
Fecha comoFecha(std::string_view columna, std::string_view texto) {
    const auto f = Fecha::leer(Trim(texto));
    if (!f) noConvertible(columna, texto);
    return *f;
}

// Runs one step of a procedure whose every step reports its own failure
// and lets the next one run.
void paso(std::string_view procedimiento, const std::function<void()>& f) {
    // The exception stops here, so a failure inside f skips only the rest of that step. abrir
    // relies on this to go through its whole sequence.
    try {
        f();
    } catch (const std::exception& e) {
        MostrarError(kVentana, procedimiento, DescribirError(e));
    }
}

}  // namespace

ModeloSupuestos::ModeloSupuestos(Navegacion& nav, ReceptorDatosBasicos* receptor) : nav_(nav), receptor_(receptor) {}

// ---- Loading and the list ---------------------------------------------------

void ModeloSupuestos::Cargar() {
    // A new scenario asked for before the list was shown ("Nuevo" of the
    // summary): the list loads as usual, then enters the new scenario.
    const bool pedido = nav_.Estado().ActivarNuevo;
    // The request is remembered in `pedido` and the flag lowered first; otherwise GestionarBotones
    // below would take it as its own order to enter entry mode.
    nav_.Estado().ActivarNuevo = false;
    CargaListaSupuestos();
    // With nothing to list, the screen goes straight to entry mode. This has to come before
    // GestionarBotones, which reads the flag and clears it.
    if (filas_.empty()) nav_.Estado().ActivarNuevo = true;
    GestionarBotones();
    // GestionarBotones has just set these three buttons by mode alone; here they are corrected by
    // whether there are rows.
    GestionarBotonesEncenderApagar(btnAbrir, !filas_.empty());
    GestionarBotonesEncenderApagar(btnBorrar, !filas_.empty());
    GestionarBotonesEncenderApagar(btnCancelar, false);
    foco_ = cajasHabilitadas_ ? Control::txtNombre : Control::lvwSupuestos;
    if (pedido) ActivarNuevo();
}

// Rebuilds the rows from storage, then restores the selection and the order. A failure while
// reading is reported and the method goes on with the rows obtained so far, so callers must look
// at filas_ rather than assume success.
void ModeloSupuestos::CargaListaSupuestos() {
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    try {
        filas_.clear();
        seleccion_.reset();
        LeerListaSupuestos([&](const SupuestoGuardado& g) {
            Fila f;
            f[colNombre] = g.Solicitante;
            f[colNacimiento] = g.fNacimiento;
            f[colJubilacion] = g.fJubilacion;
            f[colClave] = g.NumSupuesto;
            // Sort keys kept beside the dates: ordenar compares these cells, not the displayed
            // text.
            f[colOrdenaNacimiento] = ClaveOrden(f[colNacimiento]);
            f[colOrdenaJubilacion] = ClaveOrden(f[colJubilacion]);
            f[colCeseForzoso] = g.CeseForzoso;
            f[colConyuge] = g.Conyuge;
            f[colTipoJubilacion] = g.TipoJubilacion;
            f[colCarbon] = g.DiasPenosidad;
            f[colPorJubilacionParcial] = g.PorJubilacionParcial;
            filas_.push_back(std::move(f));
        });
    } catch (const std::exception& e) {
        MostrarError(kVentana, "CargaListaSupuestos", DescribirError(e));
    }
    // The scenario created or opened last is selected again; otherwise the
    // first row, so that there is always a row to open while the list has any.
    if (const auto n = nav_.Estado().NumSupuestoActual; n != 0) seleccion_ = filaPorNumero(n);
    if (!seleccion_ && !filas_.empty()) seleccion_ = 0;
    // Sorting comes after the selection because ordenar carries the selected row along. With no
    // current scenario, the row selected is therefore the first one as loaded, which may end up
    // further down once sorted.
    if (columnaOrden_) ordenar();
    const bool hayFilas = !filas_.empty();
    for (int b : {btnAbrir, btnBorrar, btnCancelar}) GestionarBotonesEncenderApagar(b, hayFilas);
    d.PunteroNormal();
}

// Gives the index in the present order of filas_, valid only until the list is sorted or reloaded.
// Rows whose key is not a number are passed over.
std::optional<std::size_t> ModeloSupuestos::filaPorNumero(std::int32_t numero) const {
    for (std::size_t i = 0; i < filas_.size(); ++i) {
        const auto v = LeerNumero(filas_[i][colClave]);
        if (v && *v == numero) return i;
    }
    return std::nullopt;
}

// The column is remembered, so later reloads of the list apply the same order again.
void ModeloSupuestos::OrdenarPorColumna(int columna) {
    try {
        columnaOrden_ = columna;
        ordenar();
    } catch (const std::exception& e) {
        MostrarError(kVentana, "lvwSupuestos_ColumnClick", DescribirError(e));
    }
}

// Both date columns sort by their key cells; a column other than those two sorts by name. The
// comparison ignores case and the sort is stable, so "ana" and "ANA" stay in the order they had.
void ModeloSupuestos::ordenar() {
    int clave = colNombre;
    if (columnaOrden_ == colNacimiento) clave = colOrdenaNacimiento;
    else if (columnaOrden_ == colJubilacion) clave = colOrdenaJubilacion;
    std::optional<Fila> elegida;
    // A copy of the whole row, since the index means nothing once the rows have moved. The search
    // below compares every cell, including the scenario number, so rows with equal names are still
    // told apart.
    if (seleccion_) elegida = filas_[*seleccion_];
    std::stable_sort(filas_.begin(), filas_.end(), [clave](const Fila& a, const Fila& b) {
        return Mayusculas(a[static_cast<std::size_t>(clave)]) < Mayusculas(b[static_cast<std::size_t>(clave)]);
    });
    if (elegida) {
        const auto it = std::find(filas_.begin(), filas_.end(), *elegida);
        seleccion_ = static_cast<std::size_t>(it - filas_.begin());
    }
}

// An index past the end, or a click while the list is disabled in entry mode, leaves the selection
// as it was.
void ModeloSupuestos::SeleccionarFila(std::size_t fila) {
    if (fila < filas_.size() && lvwHabilitada_) seleccion_ = fila;
}

// ---- Toolbars and buttons ------------------------------------------------------

void ModeloSupuestos::PulsarBoton(std::string_view clave) {
    try {
        for (std::size_t i = 0; i < botones_.size(); ++i) {
            if (botones_[i].clave != clave) continue;
            if (!botones_[i].habilitado) return;
            // The btn constants count from 1 and botones_ from 0, so the element at index 0 is
            // compared as button 1. The same shift appears wherever botones_ is indexed by a
            // constant.
            switch (static_cast<int>(i) + 1) {
                case btnNuevo: ActivarNuevo(); break;
                case btnAbrir: AbrirSupuesto(); break;
                case btnBorrar: BorrarSupuesto(); break;
                case btnCancelar: CancelarNuevo(); break;
                case btnSalir: SalirPrograma(); break;
            }
            return;
        }
    } catch (const std::exception& e) {
        MostrarError(kVentana, "tlbSupuestos_ButtonClick", DescribirError(e));
    }
}

void ModeloSupuestos::PulsarGuardar() {
    if (guardarHabilitado_) CrearSupuesto();
}

// Follows the mode: in entry mode it creates the scenario from the boxes, in list mode it opens
// the selected row, and with an empty list in list mode it does nothing.
void ModeloSupuestos::Siguiente() {
    if (cajasHabilitadas_) CrearSupuesto();
    else if (!filas_.empty()) AbrirSupuesto();
}

void ModeloSupuestos::Anterior() { nav_.PintarPantalla(Ventana::frmIntroduc); }

void ModeloSupuestos::DobleClic(std::size_t fila) {
    if (!lvwHabilitada_ || fila >= filas_.size()) return;
    seleccion_ = fila;
    AbrirSupuesto();
}

// Ends the program directly, without going through SalirPrograma, which can be refused.
void ModeloSupuestos::CerrarConAspa() {
    cerrar_ = true;
    nav_.TerminarPrograma();
}

// ---- Keys and entry boxes --------------------------------------------------------

RespuestaTecla ModeloSupuestos::Intro(Control c) {
    // Intro walks through the boxes in order, and on the last one creates the scenario.
    switch (c) {
        case Control::txtNombre:
        case Control::mskfNacimiento: return RespuestaTecla::SiguienteControl;
        case Control::mskfJubilacion: CrearSupuesto(); return RespuestaTecla::Consumida;
        default: return RespuestaTecla::Ignorada;
    }
}

RespuestaTecla ModeloSupuestos::Esc() {
    CancelarNuevo();
    return RespuestaTecla::Consumida;
}

// The key deletes a scenario only when the list has the focus and is enabled. Elsewhere it is
// reported as ignored, so that a text box can still use it.
RespuestaTecla ModeloSupuestos::Suprimir(Control conFoco) {
    if (conFoco != Control::lvwSupuestos || !lvwHabilitada_) return RespuestaTecla::Ignorada;
    BorrarSupuesto();
    return RespuestaTecla::Consumida;
}

void ModeloSupuestos::CambiarNombre(std::string texto) { ponerNombre(Izquierda(texto, kMaxNombre)); }
void ModeloSupuestos::CambiarNacimiento(std::string texto) { ponerNacimiento(std::move(texto)); }
void ModeloSupuestos::CambiarJubilacion(std::string texto) { ponerJubilacion(std::move(texto)); }

void ModeloSupuestos::TomaFoco(Control c) { foco_ = c; }

void ModeloSupuestos::PierdeFoco(Control c) {
    // Goes through ponerNombre so that the button rules run if the replacement altered the text.
    if (c == Control::txtNombre) ponerNombre(CambiaApostrofesTodo(nombre_));
}

// Every change of a box, typed or set by the program, runs its rules.
void ModeloSupuestos::ponerNombre(std::string texto) {
    // Setting the same text again stops here, so emptying a box that is already empty does not
    // touch the buttons.
    if (texto == nombre_) return;
    nombre_ = std::move(texto);
    alCambiarNombre();
}

void ModeloSupuestos::ponerNacimiento(std::string texto) {
    if (texto == nacimiento_) return;
    nacimiento_ = std::move(texto);
    alCambiarCaja();
}

void ModeloSupuestos::ponerJubilacion(std::string texto) {
    if (texto == jubilacion_) return;
    jubilacion_ = std::move(texto);
    alCambiarCaja();
}

void ModeloSupuestos::alCambiarNombre() {
    // Only a name with something besides trailing spaces allows saving; a box holding just spaces
    // does not.
    guardarHabilitado_ = !RTrim(nombre_).empty();
    alCambiarCaja();
}

void ModeloSupuestos::alCambiarCaja() {
    // Cancelling is possible when there is something to clear or a list to go back to. It goes off
    // only with all three boxes empty and no rows.
    GestionarBotonesEncenderApagar(btnCancelar, !FechaVaciaEnCaja(jubilacion_) || !FechaVaciaEnCaja(nacimiento_) ||
                                                    !nombre_.empty() || !filas_.empty());
}

void ModeloSupuestos::vaciarCajas() {
    ponerNombre("");
    ponerNacimiento(std::string(kFechaVacia));
    ponerJubilacion(std::string(kFechaVacia));
}

// ---- The window's procedures ---------------------------------------------------------

void ModeloSupuestos::GestionarBotones() {
    const bool a = nav_.Estado().ActivarNuevo;
    // Done before the assignments below because emptying the boxes runs their change rules, which
    // alter the save and cancel buttons; the values set afterwards prevail.
    if (!a) vaciarCajas();
    lvwHabilitada_ = !a;
    lvwFondo_ = a ? Fondo::GrisVerde : Fondo::Ventana;
    botones_[btnNuevo - 1].pulsado = a;
    botones_[btnAbrir - 1].habilitado = !a;
    botones_[btnBorrar - 1].habilitado = !a;
    botones_[btnCancelar - 1].habilitado = true;
    botones_[btnSalir - 1].habilitado = true;
    guardarHabilitado_ = false;
    cajasHabilitadas_ = a;
    cajasFondo_ = a ? Fondo::Ventana : Fondo::GrisVerde;
    // The flag is an order for a single call. Left raised, the next call would enter entry mode
    // again.
    nav_.Estado().ActivarNuevo = false;
}

void ModeloSupuestos::GestionarBotonesEncenderApagar(int boton, bool encendido) {
    // Only the buttons from btnAbrir to btnCancelar can be switched here; other numbers are
    // ignored, which also keeps the index within botones_.
    if (boton < btnAbrir || boton > btnCancelar) return;
    botones_[static_cast<std::size_t>(boton - 1)].habilitado = encendido;
}

void ModeloSupuestos::ActivarNuevo() {
    nav_.Estado().ActivarNuevo = true;
    GestionarBotones();
    // Without rows there is nothing to go back to, so cancelling stays off until a box is filled
    // and alCambiarCaja turns it on.
    if (filas_.empty()) GestionarBotonesEncenderApagar(btnCancelar, false);
    foco_ = Control::txtNombre;
}

void ModeloSupuestos::CancelarNuevo() {
    // With no scenarios the screen cannot return to the list: the boxes are emptied and entry mode
    // stays.
    if (filas_.empty()) {
        vaciarCajas();
        foco_ = Control::txtNombre;
        return;
    }
    nav_.Estado().ActivarNuevo = false;
    GestionarBotones();
    GestionarBotonesEncenderApagar(btnCancelar, false);
    GestionarBotonesEncenderApagar(btnAbrir, true);
    GestionarBotonesEncenderApagar(btnBorrar, true);
    foco_ = Control::lvwSupuestos;
}

bool ModeloSupuestos::SalirPrograma() {
    // The qualifier is needed because this method hides the free function of the same name. When
    // that returns false, cerrar_ stays unset and the window remains.
    if (!jub::SalirPrograma(nav_)) return false;
    cerrar_ = true;
    return true;
}

void ModeloSupuestos::CrearSupuesto() {
    // `hoy`, when set, replaces the current date in the check. A rejection moves the focus to the
    // box at fault and nothing is created.
    const auto comprobacion = ErrorNuevoSupuesto({nombre_, nacimiento_, jubilacion_}, hoy.value_or(Hoy()),
                                                 fTopeSupuesto, FechaMaxMinReales());
    if (comprobacion.rechazado) {
        foco_ = ControlDe(comprobacion.foco);
        return;
    }
    try {
        crear();
    } catch (const std::exception& e) {
        MostrarError(kVentana, "CrearSupuesto", DescribirError(e));
    }
}

// Runs only after CrearSupuesto has accepted the boxes, so both dates are dereferenced without
// another check. An early return leaves cerrar_ unset, which keeps this window in place.
void ModeloSupuestos::crear() {
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    clsSupuesto& s = nav_.NuevoObjetoSupuesto();
    // The name box makes this replacement when it loses the focus; a save
    // from the toolbar may come before that.
    s.Nombre = CambiaApostrofesTodo(nombre_);
    s.FNacimiento = *Fecha::leer(nacimiento_);
    s.fJubilacion(*Fecha::leer(jubilacion_));
    s.CalcularEdadJubilacion();
    jub::MostrarDatosBasicos(nav_, receptor_, s);
    CrearDatosPerson(s);
    // The number is taken after CrearDatosPerson has run on the scenario, and then serves both as
    // the current scenario and to load its periods.
    nav_.Estado().NumSupuestoActual = s.Numero;
    // Strictly later: a retirement date equal to fTopeSupuesto does not count as estimated.
    s.IpcsEstimados = s.fJubilacion() > fTopeSupuesto;
    nav_.CargarPeriodos(s.Numero);
    nav_.CargarBases();
    // A failed save has said why; the new scenario is not shown.
    if (!GuardarSupuesto(s)) {
        d.PunteroNormal();
        return;
    }
    nav_.PintarPantalla(Ventana::frmPeriodos);
    d.PunteroNormal();
    if (nav_.Estado().CambioAgrarioPropia) MostrarMsgAgrarioPropia();
    GestionarBotonesEncenderApagar(btnAbrir, !filas_.empty());
    GestionarBotonesEncenderApagar(btnBorrar, !filas_.empty());
    cerrar_ = true;
}

void ModeloSupuestos::AbrirSupuesto() {
    if (filas_.empty()) return;
    // A row with a blank name is treated like no selection at all.
    if (!seleccion_ || Trim(filas_[*seleccion_][colNombre]).empty()) {
        Dialogo().Informar(kMsgSeleccionarFila, kTituloInformacion);
        foco_ = Control::lvwSupuestos;
        return;
    }
    abrir();
}

void ModeloSupuestos::abrir() {
    // A copy, so every step below reads the same row whatever happens to filas_ meanwhile. The
    // caller must have made sure that there is a selection.
    const Fila f = filas_[*seleccion_];
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    const std::string_view proc = "AbrirSupuesto";
    // Asks for the current scenario at each use. If the first step left none, each later step that
    // needs it reports an error instead of following a null pointer.
    auto actual = [this]() -> clsSupuesto& {
        clsSupuesto* s = nav_.Supuesto();
        if (!s) throw ErrorBD("No hay ningún supuesto abierto");
        return *s;
    };
    auto cab = [](int c) { return kCabeceras[static_cast<std::size_t>(c)]; };
    paso(proc, [&] { nav_.NuevoObjetoSupuesto(); });
    paso(proc, [&] { nav_.Estado().NumSupuestoActual = comoEntero(cab(colClave), f[colClave]); });
    paso(proc, [&] { actual().Nombre = Trim(f[colNombre]); });
    paso(proc, [&] { actual().FNacimiento = comoFecha(cab(colNacimiento), f[colNacimiento]); });
    paso(proc, [&] { actual().fJubilacion(comoFecha(cab(colJubilacion), f[colJubilacion])); });
    paso(proc, [&] { actual().Numero = comoEntero(cab(colClave), f[colClave]); });
    paso(proc, [&] { actual().CeseForzoso = comoByte(cab(colCeseForzoso), f[colCeseForzoso]); });
    paso(proc, [&] { actual().Conyuge = comoByte(cab(colConyuge), f[colConyuge]); });
    paso(proc, [&] {
        const auto& t = f[colTipoJubilacion];
        // A blank cell means 0 here and for the partial retirement percentage below, instead of
        // being sent to the number conversion.
        actual().OpcionJubilacion = Trim(t).empty() ? Byte{0} : comoByte(cab(colTipoJubilacion), t);
    });
    paso(proc, [&] { actual().DiasPenosidad(static_cast<Single>(comoNumero(cab(colCarbon), f[colCarbon]))); });
    paso(proc, [&] {
        const auto& t = f[colPorJubilacionParcial];
        actual().PorcentajeJubParcial =
            Trim(t).empty() ? 0.0f : static_cast<Single>(comoNumero(cab(colPorJubilacionParcial), t));
    });
    // The fill the person chose, kept with the scenario.
    paso(proc, [&] {
        actual().RellenoElegido = LeerRellenoElegido(actual().Numero);
    });
    // What the law of retirements from 2013 asks of the person.
    paso(proc, [&] { LeerDatosLey2013(actual()); });
    // Placed after the steps that set the dates and the 2013 data on the scenario.
    paso(proc, [&] { actual().CalcularEdadJubilacion(); });
    // As when the scenario was made: whether its update indices are estimates.
    paso(proc, [&] { actual().IpcsEstimados = actual().fJubilacion() > fTopeSupuesto; });
    paso(proc, [&] { jub::MostrarDatosBasicos(nav_, receptor_, actual()); });
    paso(proc, [&] { nav_.CargarPeriodos(actual().Numero); });
    paso(proc, [&] { nav_.CargarBases(); });
    d.PunteroNormal();
    paso(proc, [&] {
        if (nav_.Estado().CambioAgrarioPropia) MostrarMsgAgrarioPropia();
    });
    paso(proc, [&] { nav_.PintarPantalla(Ventana::frmDatosBasicos); });
    // Reached even when some steps failed, since paso reports their exceptions without passing
    // them on.
    cerrar_ = true;
}

void ModeloSupuestos::BorrarSupuesto() {
    try {
        borrar();
    } catch (const std::exception& e) {
        MostrarError(kVentana, "BorrarSupuesto", DescribirError(e));
    }
}

void ModeloSupuestos::borrar() {
    if (filas_.empty()) return;
    const Fila* f = seleccion_ ? &filas_[*seleccion_] : nullptr;
    if (!f || Trim((*f)[colNombre]).empty()) {
        Dialogo().Informar(kMsgSeleccionarFila, kTituloInformacion);
    } else {
        const std::string pregunta = std::string(kPreguntaBorrar) + "\r\n\r\n" + (*f)[colNombre];
        if (Dialogo().Preguntar(pregunta, kTituloBorrado)) {
            // The number is read before the reload: f points into filas_, which
            // CargaListaSupuestos clears, so it must not be used after that call.
            const std::int32_t numero = comoEntero(kCabeceras[colClave], Trim((*f)[colClave]));
            // When the deletion reports false, the list, the selection and the focus stay as they
            // were.
            if (!jub::BorrarSupuesto(numero)) return;
            CargaListaSupuestos();
            // Deleting the last scenario leads to entry mode, as Cargar does for an empty list.
            if (filas_.empty()) nav_.Estado().ActivarNuevo = true;
            GestionarBotones();
            const bool hayFilas = !filas_.empty();
            GestionarBotonesEncenderApagar(btnAbrir, hayFilas);
            GestionarBotonesEncenderApagar(btnBorrar, hayFilas);
            GestionarBotonesEncenderApagar(btnCancelar, false);
            if (!hayFilas) {
                foco_ = Control::txtNombre;
                return;
            }
        }
    }
    // Reached when no row was selected, when the person declined, and when rows remain after the
    // deletion.
    foco_ = Control::lvwSupuestos;
}

}  // namespace jub
