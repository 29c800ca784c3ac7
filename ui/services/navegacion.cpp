/*
 * Gives each window its identifier as text, used in error reports and as widget object name.
 */
#include "ui/services/navegacion.h"

namespace jub {

std::string_view NombreVentana(Ventana v) {
    switch (v) {
        case Ventana::frmIntroduc: return "frmIntroduc";
        case Ventana::frmSupuestos: return "frmSupuestos";
        case Ventana::frmDatosBasicos: return "frmDatosBasicos";
        case Ventana::frmPeriodos: return "frmPeriodos";
        case Ventana::frmBases: return "frmBases";
        case Ventana::frmOpciones: return "frmOpciones";
        case Ventana::frmResumen: return "frmResumen";
    }
    // Reached only with a value outside the enumeration; the result is empty.
    return {};
}

}  // namespace jub
