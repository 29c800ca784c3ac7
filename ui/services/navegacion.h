#pragma once
// What the window models ask of the screen services: which window is shown,
// moving forward with a recalculation, saving and closing the scenario,
// loading its periods and bases, and the run's shared state. The services
// implement it; the models of the windows receive it, so that each model can
// be tested with a recording stand-in.
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"
#include "engine/tablas.h"

namespace jub {

// The seven windows of the wizard.
enum class Ventana { frmIntroduc, frmSupuestos, frmDatosBasicos, frmPeriodos, frmBases, frmOpciones, frmResumen };
std::string_view NombreVentana(Ventana v);

// Flags of the screen services that the windows read and write.
struct EstadoInterfaz {
    // True while the services close the scenario's windows themselves, so
    // that their closing does not save a second time.
    bool CierrePrevio = false;
    // Request that the scenario list enter new-scenario entry.
    bool ActivarNuevo = false;
    // True while result fields are being filled, so that the modality window
    // does not take the changes as the user's.
    bool Cargando = false;
    // A stored "Agrario propia" period was shown as "Autónomos".
    bool CambioAgrarioPropia = false;
    // Number of the scenario created or opened last.
    std::int32_t NumSupuestoActual = 0;
    // The program has been asked to end.
    bool Terminado = false;
};

class Navegacion {
public:
    virtual ~Navegacion() = default;

    // ---- Windows ---------------------------------------------------------------
    // Shows one window of the wizard and settles the others.
    virtual void PintarPantalla(Ventana v) = 0;
    // Recalculates and saves the scenario, then shows the window asked for
    // or the one the result demands.
    virtual void GestionarPantalla(Ventana v) = 0;
    // After a fill of the bases: the bases window shows the new figures.
    virtual void TrasRellenarBases() {}
    // The window currently shown.
    virtual Ventana Actual() const = 0;
    // Ends the program.
    virtual void TerminarPrograma() = 0;

    // ---- The scenario -------------------------------------------------------------
    // The current scenario, or nullptr when none is open.
    virtual clsSupuesto* Supuesto() = 0;
    // Replaces the current scenario by a new, empty one and returns it.
    virtual clsSupuesto& NuevoObjetoSupuesto() = 0;
    // Saves the scenario, goes back to the scenario list and releases it
    // (nothing while CierrePrevio is set). False when the save failed: the
    // error box has said why and the scenario stays open on its window.
    virtual bool GuardarCerrarSupuesto() = 0;
    // Brings a scenario's stored periods into the current scenario's list.
    virtual void CargarPeriodos(std::int32_t numero) = 0;
    // Opens the current scenario's bases: window, index, divisor, base.
    virtual void CargarBases() = 0;
    // Copies the bases of an older scenario into the current one.
    virtual void CopiarBases(std::int32_t numeroViejo) = 0;

    // ---- Shared state -------------------------------------------------------------
    virtual EstadoInterfaz& Estado() = 0;
    // The reference tables of the run.
    virtual const TablasReferencia& Tablas() const = 0;
};

}  // namespace jub
