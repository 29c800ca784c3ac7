/*
 * Takes the program from its start options to a working database that is open and checked, or ends
 * it. Each stage runs only if the one before succeeded; every failure handled here releases
 * everything through TerminarPrograma and returns false. On true the connection stays open for the
 * caller.
 */
#include "almacen/inicio.h"

#include <string>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"

namespace jub {

bool Main(const OpcionesInicio& opciones) {
    if (!PrepararInicio(opciones)) {
        TerminarPrograma();
        return false;
    }
    // 7-8. The working database opened, checked whole before anything is
    //      written to it, upgraded, checked for the current layout. A refusal
    //      is one box; the program then ends.
    if (!AbrirConexion()) {
        TerminarPrograma();
        return false;
    }
    std::string problema;
    try {
        problema = ProblemasDeIntegridad(cnBaseDatos.Base());
    } catch (const std::exception& e) {
        MostrarError("Arranque", "ComprobarBaseDatos", DescribirError(e));
        TerminarPrograma();
        return false;
    }
    if (!problema.empty()) {
        Dialogo().Error(MensajeBaseDanada(RutaBaseDatos(), problema), kTituloAtencion);
        TerminarPrograma();
        return false;
    }
    // No box here: the upgrade reports its own failures. It has also closed the connection by
    // then, so Cerrar must accept a second call.
    if (!ActualizarEstructura()) {
        TerminarPrograma();
        return false;
    }
    std::string falta;
    try {
        // Without the installation copy the upgrade returns true even if wjIPC06 is missing; this
        // check stops such a database.
        falta = FaltaEnDisposicion(cnBaseDatos.Base());
    } catch (const std::exception& e) {
        MostrarError("Arranque", "ComprobarBaseDatos", DescribirError(e));
        TerminarPrograma();
        return false;
    }
    if (!falta.empty()) {
        Dialogo().Error(MensajeBaseIncompleta(RutaBaseDatos(), falta), kTituloAtencion);
        TerminarPrograma();
        return false;
    }
    // 9.
    NumSupuestoActual = 0;
    return true;
}

void TerminarPrograma() {
    cnBaseDatos.Cerrar();
    LiberarSesion();
}

}  // namespace jub
