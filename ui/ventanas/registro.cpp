// The windows the program has, one line each.
#include "startup/version.h"
#include "ui/screens/frmBases/ventana.h"
#include "ui/screens/frmDatosBasicos/ventana.h"
#include "ui/screens/frmIntroduc/ventana.h"
#include "ui/screens/frmOpciones/ventana.h"
#include "ui/screens/frmPeriodos/ventana.h"
#include "ui/screens/frmResumen/ventana.h"
#include "ui/screens/frmSupuestos/ventana.h"
#include "ui/ventanas/aplicacion.h"

namespace jub {

// Ties window identifiers to factories, so that registering builds no window: the bodies of the
// lambdas, with their calls to Interfaz() and Version(), run only when a factory is invoked.
void RegistrarVentanas(Aplicacion& app) {
    app.Registrar(Ventana::frmIntroduc, [] { return std::make_unique<VentanaIntroduc>(Interfaz(), Version()); });
    // The lambda holds a reference, not a copy, so app must still exist whenever this factory
    // runs.
    app.Registrar(Ventana::frmSupuestos, [&app] { return std::make_unique<VentanaSupuestos>(Interfaz(), &app); });
    app.Registrar(Ventana::frmDatosBasicos,
                  [&app] { return std::make_unique<VentanaDatosBasicos>(Interfaz(), &app); });
    // Here a function makes the window; what it returns must convert to
    // std::unique_ptr<VentanaAsistente> for the lambda to fit FabricaVentana.
    app.Registrar(Ventana::frmPeriodos, [] { return CrearVentanaPeriodos(Interfaz()); });
    app.Registrar(Ventana::frmBases, [] { return CrearVentanaBases(Interfaz()); });
    app.Registrar(Ventana::frmOpciones, [] { return CrearVentanaOpciones(Interfaz()); });
    app.Registrar(Ventana::frmResumen, [] { return CrearVentanaResumen(Interfaz()); });
}

}  // namespace jub
