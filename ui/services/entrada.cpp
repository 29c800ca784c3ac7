/*
 * Prepares typed text and adapts the engine's check of a new scenario to the entry boxes. The
 * texts become dates, the check runs, and a refusal is translated into the box that takes the
 * focus.
 */
#include "ui/services/entrada.h"

#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
std::string CambiaApostrofes(std::string_view texto) { return CambiaApostrofesTodo(RTrim(texto)); }

void MostrarMsgAgrarioPropia() { Dialogo().Informar(TextoMsgAgrarioPropia(), kTituloInformacion); }

ComprobacionSupuesto ErrorNuevoSupuesto(const DatosNuevoSupuesto& datos, Fecha hoy, Fecha fTopeSupuesto,
                                        Fecha fMaxMinReales) {
    const auto negativa =
        ComprobarNuevoSupuesto(datos.nombre, FechaDada::DeTexto(datos.nacimiento), FechaDada::DeTexto(datos.jubilacion),
                               {hoy, fTopeSupuesto, fMaxMinReales});
    if (!negativa) return {};
    switch (negativa->campo) {
        case CampoComprobado::Nombre: return {true, CampoSupuesto::Nombre};
        case CampoComprobado::Nacimiento: return {true, CampoSupuesto::Nacimiento};
        case CampoComprobado::Jubilacion: return {true, CampoSupuesto::Jubilacion};
        // A refusal over another field still rejects the scenario, but names no box: rechazado is
        // true with foco Ninguno.
        default: return {true, CampoSupuesto::Ninguno};
    }
}

}  // namespace jub
