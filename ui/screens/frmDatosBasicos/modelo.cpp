/*
 * Keeps the three basic data of a scenario as the texts of their boxes and decides what continuing
 * means. Unchanged data lead straight to frmPeriodos. Changed data are checked, and if accepted
 * the open scenario is saved and a new one is built from it, with its periods and bases brought
 * over; if rejected, the boxes return to the scenario's values. BasadoEnFecha follows the same
 * path with a date given by the caller. The open scenario is reached through nav_, and replacing
 * it there ends the life of earlier references.
 */
#include "ui/screens/frmDatosBasicos/modelo.h"

#include "almacen/estructura.h"
#include "almacen/persistencia.h"
#include "startup/errores.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "ui/services/entrada.h"
#include "ui/services/navegacion.h"

namespace jub {
namespace {

constexpr std::string_view kVentana = "frmDatosBasicos";

constexpr std::string_view kBasadoEnEste = "-Se creará un nuevo supuesto de jubilación basado en éste.";

}  // namespace

ModeloDatosBasicos::ModeloDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor)
    : nav_(nav), receptor_(receptor) {}

void ModeloDatosBasicos::mostrarSupuesto(const clsSupuesto& s) {
    nombre_ = s.Nombre;
    nacimiento_ = TextoCajaFecha(s.FNacimiento);
    jubilacion_ = TextoCajaFecha(s.fJubilacion());
}

void ModeloDatosBasicos::Mostrar() {
    if (const clsSupuesto* s = nav_.Supuesto()) mostrarSupuesto(*s);
    foco_ = Control::txtNombre;
}

void ModeloDatosBasicos::ContinuarDatosBasicos() {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) return;
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    try {
        // A text that cannot be read as a date gives no value, which counts as a change and so
        // goes on to the check.
        const auto nac = Fecha::leer(nacimiento_);
        const auto jub = Fecha::leer(jubilacion_);
        // Names are compared without case or trailing spaces: "Ana " and "ANA" are the same, and
        // such a change alone creates no scenario.
        if (Mayusculas(RTrim(nombre_)) == Mayusculas(RTrim(s->Nombre)) && nac && *nac == s->FNacimiento && jub &&
            *jub == s->fJubilacion()) {
            nav_.PintarPantalla(Ventana::frmPeriodos);
            d.PunteroNormal();
            return;
        }
        d.PunteroNormal();
        // A value in hoy takes the place of the real current day.
        const auto comprobacion =
            ErrorNuevoSupuesto({nombre_, nacimiento_, jubilacion_}, hoy.value_or(Hoy()), fTopeSupuesto,
                               FechaMaxMinReales());
        if (comprobacion.rechazado) {
            // All three boxes go back to the scenario's values, not just the rejected one.
            mostrarSupuesto(*s);
            foco_ = ControlDe(comprobacion.foco);
            return;
        }
        crearBasadoEnEste(*s);
    } catch (const std::exception& e) {
        MostrarError(kVentana, "ContinuarDatosBasicos", DescribirError(e));
    }
}

void ModeloDatosBasicos::crearBasadoEnEste(clsSupuesto& viejo) {
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    // Copied now because viejo is destroyed when the new object is made, while these are still
    // needed for loading and for the final notice.
    const std::int32_t numeroViejo = viejo.Numero;
    const std::string nombreViejo = viejo.Nombre;
    const Fecha jubilacionVieja = viejo.fJubilacion();
    // A failed save has shown why; the scenario stays open as it is, so that
    // nothing the user entered is lost.
    if (!GuardarSupuesto(viejo)) {
        d.PunteroNormal();
        return;
    }

    // Read back after the save, so it carries the user's latest entries and outlives the old
    // object.
    clsSupuesto elegido;
    if (!LeerDatosPerson(elegido, numeroViejo))
        throw ErrorBD("No existe el supuesto " + std::to_string(numeroViejo) + " en la base de datos");

    clsSupuesto& s = nav_.NuevoObjetoSupuesto();  // the old object is released here
    // Only these data pass from the old scenario; name and dates come from the boxes.
    s.CeseForzoso = elegido.CeseForzoso;
    s.Conyuge = elegido.Conyuge;
    s.OpcionJubilacion = elegido.OpcionJubilacion;
    s.DiasPenosidad(static_cast<Single>(elegido.DiasPenosidad()));
    s.PorcentajeJubParcial = elegido.PorcentajeJubParcial;
    s.RellenoElegido = elegido.RellenoElegido;
    s.Sexo = elegido.Sexo;
    s.Hijos = elegido.Hijos;
    s.ClausulaTransitoria = elegido.ClausulaTransitoria;
    // The name box makes this replacement when it loses the focus; a click
    // may come before that.
    s.Nombre = CambiaApostrofesTodo(nombre_);
    // Both texts must read as dates, as neither result is tested here; ContinuarDatosBasicos calls
    // this only after the check has accepted them.
    s.FNacimiento = *Fecha::leer(nacimiento_);
    s.fJubilacion(*Fecha::leer(jubilacion_));
    s.CalcularEdadJubilacion();
    MostrarDatosBasicos(nav_, receptor_, s);
    // Caught here and not by the caller, because the old object is already gone and the user has
    // to be taken to frmSupuestos.
    try {
        CrearDatosPerson(s);
    } catch (const std::exception& e) {
        // The change is abandoned; the old scenario is stored as it was.
        MostrarError(kVentana, "ContinuarDatosBasicos", DescribirError(e));
        nav_.PintarPantalla(Ventana::frmSupuestos);
        return;
    }
    nav_.Estado().NumSupuestoActual = s.Numero;
    // Strictly later: a retirement on the limit day itself leaves this false.
    s.IpcsEstimados = s.fJubilacion() > fTopeSupuesto;
    // Periods and bases are brought over by the old number, with a save of the new scenario
    // between the two.
    nav_.CargarPeriodos(numeroViejo);
    nav_.CargarBases();
    // A failed save has said why; the new scenario is not shown.
    if (!GuardarSupuesto(s)) {
        d.PunteroNormal();
        return;
    }
    d.PunteroReloj();
    nav_.CopiarBases(numeroViejo);
    std::string aviso;
    // Set only while BasadoEnFecha runs. What it changes needs a save of its own, and the text it
    // returns replaces the usual notices.
    if (ajustar_) {
        aviso = ajustar_(s);
        if (!GuardarSupuesto(s)) {
            d.PunteroNormal();
            return;
        }
    }
    d.PunteroNormal();
    if (nav_.Estado().CambioAgrarioPropia) MostrarMsgAgrarioPropia();

    // At most one notice is shown, the first that applies: an earlier date together with a new
    // name mentions only the date. A change of birth date alone shows none.
    if (!aviso.empty()) {
        Dialogo().Informar(aviso, kTituloInformacion);
    } else if (s.fJubilacion() < jubilacionVieja) {
        Dialogo().Informar(Lineas({"Ha introducido una fecha de jubilación más cercana.", "", kBasadoEnEste,
                                   "-Se eliminarán los periodos laborales posteriores a esta fecha",
                                   "-Debe introducir bases de cotización al final del periodo de cálculo"}),
                           kTituloInformacion);
    } else if (s.fJubilacion() > jubilacionVieja) {
        Dialogo().Informar(Lineas({"Ha introducido una fecha de jubilación más lejana.", "", kBasadoEnEste,
                                   "-Revise la fecha de baja del último periodo laboral",
                                   "-Debe introducir bases de cotización al principio del periodo de cálculo"}),
                           kTituloInformacion);
    } else if (nombreViejo != s.Nombre) {
        Dialogo().Informar(Lineas({"Ha cambiado el nombre identificativo del supuesto", "", kBasadoEnEste}),
                           kTituloInformacion);
    }
    nav_.PintarPantalla(Ventana::frmPeriodos);
    d.PunteroNormal();
}

// Starts from the scenario's stored values, so anything typed in the boxes is replaced. If the
// date leaves the data unchanged, no scenario is created and ajustar is not called.
void ModeloDatosBasicos::BasadoEnFecha(Fecha jubilacion, std::function<std::string(clsSupuesto&)> ajustar) {
    const clsSupuesto* s = nav_.Supuesto();
    if (!s) return;
    mostrarSupuesto(*s);
    jubilacion_ = TextoCajaFecha(jubilacion);
    ajustar_ = std::move(ajustar);
    ContinuarDatosBasicos();
    // Cleared so that a later ordinary Continue does not apply the adjustment again.
    ajustar_ = nullptr;
}

void ModeloDatosBasicos::Anterior() { nav_.PintarPantalla(Ventana::frmSupuestos); }

// A key other than these two does nothing; errors are shown here and do not reach the caller.
void ModeloDatosBasicos::PulsarBoton(std::string_view clave) {
    try {
        if (clave == kCancelar.clave) Anterior();
        else if (clave == kSalir.clave) Salir();
    } catch (const std::exception& e) {
        MostrarError(kVentana, "tlbDatosBasicos_ButtonClick", DescribirError(e));
    }
}

bool ModeloDatosBasicos::Salir() { return SalirPrograma(nav_); }

bool ModeloDatosBasicos::Cerrar() { return nav_.GuardarCerrarSupuesto(); }

RespuestaTecla ModeloDatosBasicos::Intro(Control c) {
    switch (c) {
        case Control::txtNombre:
        case Control::mskfNacimiento:
        case Control::mskfJubilacion: return RespuestaTecla::SiguienteControl;
        default: return RespuestaTecla::Ignorada;
    }
}

// Cut to kMaxNombre as it is typed; apostrophes are replaced only when the box loses the focus or
// the scenario is created.
void ModeloDatosBasicos::CambiarNombre(std::string texto) { nombre_ = Izquierda(texto, kMaxNombre); }
void ModeloDatosBasicos::CambiarNacimiento(std::string texto) { nacimiento_ = std::move(texto); }
void ModeloDatosBasicos::CambiarJubilacion(std::string texto) { jubilacion_ = std::move(texto); }

void ModeloDatosBasicos::TomaFoco(Control c) { foco_ = c; }

// Leaving the retirement date moves the focus on to cmdSiguiente; leaving the birth date changes
// nothing.
void ModeloDatosBasicos::PierdeFoco(Control c) {
    if (c == Control::txtNombre) nombre_ = CambiaApostrofesTodo(nombre_);
    else if (c == Control::mskfJubilacion) foco_ = Control::cmdSiguiente;
}

}  // namespace jub
