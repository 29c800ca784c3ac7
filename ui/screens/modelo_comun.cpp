/*
 * Helpers that the window models share: text and selection rules for the entry boxes, the exit
 * question, and the hand-over of a scenario's basic data. An empty date and the mask kFechaVacia
 * stand for each other, so TextoCajaFecha and FechaVaciaEnCaja must agree on it.
 */
#include "ui/screens/modelo_comun.h"

#include "startup/mensajes.h"
#include "startup/texto.h"
#include "startup/version.h"
#include "ui/services/navegacion.h"

namespace jub {

// One blank at most goes from each line, as the flag drops after the first: two leading blanks
// leave one. A line break sets the flag again.
std::string SinBlancoInicial(std::string_view texto) {
    std::string r;
    bool inicioLinea = true;
    for (char c : texto) {
        if (inicioLinea && c == ' ') {
            inicioLinea = false;
            continue;
        }
        inicioLinea = c == '\n';
        r += c;
    }
    return r;
}

Seleccion SeleccionAlEntrar(Control c, std::string_view texto) {
    switch (c) {
        case Control::txtNombre: return {0, Longitud(texto)};
        case Control::mskfNacimiento:
        // Ten is the length of the mask kFechaVacia, separators included.
        case Control::mskfJubilacion: return {0, 10};
        default: return {0, 0};
    }
}

Control ControlDe(CampoSupuesto c) {
    switch (c) {
        case CampoSupuesto::Nombre: return Control::txtNombre;
        case CampoSupuesto::Nacimiento: return Control::mskfNacimiento;
        case CampoSupuesto::Jubilacion: return Control::mskfJubilacion;
        case CampoSupuesto::Ninguno: break;
    }
    return Control::Ninguno;
}

bool FechaVaciaEnCaja(std::string_view texto) { return texto.empty() || texto == kFechaVacia; }

std::string TextoCajaFecha(Fecha f) { return f.vacia() ? std::string(kFechaVacia) : f.texto(); }

bool SalirPrograma(Navegacion& nav) {
    if (!Dialogo().Preguntar(kTextoSalir, kTituloSalir)) return false;
    nav.TerminarPrograma();
    return true;
}

void MostrarDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor, clsSupuesto& s) {
    const DatosBasicosMostrados datos = MostrarDatosBasicos(s);
    auto& estado = nav.Estado();
    estado.Cargando = true;
    // The destructor clears Cargando even if the receptor throws.
    struct Restaurar {
        EstadoInterfaz& e;
        ~Restaurar() { e.Cargando = false; }
    } restaurar{estado};
    s.Opciones.txtPorcentajeJubParcial = datos.txtPorcentajeJubParcial;
    if (receptor) receptor->MostrarDatosBasicos(datos);
}

// The run's own text wins if it reads as a date. The built-in constant is dereferenced unchecked,
// so it must be a valid date.
Fecha FechaMaxMinReales() {
    const std::string& deLaEjecucion = Version().fMaxMinReales;
    if (auto f = Fecha::leer(deLaEjecucion)) return *f;
    return *Fecha::leer(version::fMaxMinReales);
}

}  // namespace jub
