#pragma once
// The shell of the desktop program: one window per step of the wizard, made
// by the factory registered for it when the screen services first show it,
// shown centred, modeless and of the wizard's one size, hidden and destroyed
// as the services say. It also hands the basic data of a scenario created or
// opened to the windows that show them.
#include <QObject>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/resultados.h"
#include "ui/screens/modelo_comun.h"
#include "ui/services/ayuda.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/piezas.h"
#include "ui/ventanas/ventana.h"

namespace jub {

class VentanaAyuda;

class Aplicacion : public QObject, public ReceptorDatosBasicos {
    Q_OBJECT
public:
    // The one size of the wizard's windows, in pixels.
    static constexpr int kAncho = kAnchoVentana;
    static constexpr int kAlto = kAltoVentana;

    // Installs the hooks of the services (window changes, pending events,
    // the end of the program); the destructor takes them away.
    explicit Aplicacion(clsInterfaz& interfaz = Interfaz());
    ~Aplicacion() override;
    Aplicacion(const Aplicacion&) = delete;
    Aplicacion& operator=(const Aplicacion&) = delete;

    // The window of a step is made by this factory the first time it is
    // shown, and again after it was closed. A step without a factory shows
    // a plain window saying that it is not ready.
    void Registrar(Ventana v, FabricaVentana fabrica);

    // The window of a step while it exists (loaded, shown or hidden).
    VentanaAsistente* VentanaDe(Ventana v) const;

    // ---- Help ------------------------------------------------------------------------
    // F1 on any window opens the help window at that window's topic; the
    // index when no window is given. A page that cannot be found is told in
    // an error box. The help folder is the program's (CarpetaAyudaDelPrograma)
    // until another one is set.
    void MostrarAyuda(std::optional<Ventana> v);
    // The help page named (a window opened from a wizard window).
    void MostrarAyudaPagina(std::string_view pagina);
    // A help topic found, in the help window; one not found, in an error box.
    void MostrarTemaAyuda(const TemaAyuda& tema);
    void EstablecerCarpetaAyuda(std::filesystem::path carpeta) { carpetaAyuda_ = std::move(carpeta); }
    const std::filesystem::path& CarpetaAyuda() const { return carpetaAyuda_; }
    // The help window once it was opened.
    VentanaAyuda* Ayuda() const { return ayuda_.get(); }

    // What the program does when it ends; by default every window is hidden
    // and the event loop left with status 0.
    std::function<void()> AlTerminar;

    // ---- ReceptorDatosBasicos ------------------------------------------------------
    // The basic data of the scenario just created or opened: kept, and handed
    // to every existing window that receives them; a window made later gets
    // them when it is made.
    void MostrarDatosBasicos(const DatosBasicosMostrados& datos) override;
    const std::optional<DatosBasicosMostrados>& UltimosDatosBasicos() const { return datos_; }

private:
    void alCambiarVentana(Ventana v, EstadoVentana e);
    VentanaAsistente& crear(Ventana v);
    void mostrar(VentanaAsistente& w);
    void cerrar(Ventana v);
    void terminar();

    clsInterfaz& interfaz_;
    std::array<FabricaVentana, 7> fabricas_{};
    std::array<std::unique_ptr<VentanaAsistente>, 7> ventanas_{};
    std::optional<DatosBasicosMostrados> datos_;
    std::filesystem::path carpetaAyuda_;
    std::unique_ptr<VentanaAyuda> ayuda_;
    // The window just shown by the services, until they say so again.
    VentanaAsistente* recienMostrada_ = nullptr;
};

// Registers the windows that the program has.
void RegistrarVentanas(Aplicacion& app);

}  // namespace jub
