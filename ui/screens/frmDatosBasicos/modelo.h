#pragma once
// The basic data window: name, birth date and retirement date of the open
// scenario. A change of any of them, once accepted, keeps the old scenario
// as it was and creates a new one based on it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "ui/screens/modelo_comun.h"

namespace jub {

class Navegacion;

class ModeloDatosBasicos {
public:
    static constexpr std::string_view kTituloVentana = "Jubilómetro de jubilación";
    static constexpr std::string_view kCabecera = "Jubilómetro";
    struct BotonBarra {
        std::string_view clave;
        std::string_view ayuda;
    };
    // Buttons of tlbDatosBasicos; the key is also the caption.
    static constexpr BotonBarra kCancelar{"Cancelar", " Anular la entrada de un nuevo supuesto  "};
    static constexpr BotonBarra kSalir{"Salir", "Salir de la aplicación"};
    static constexpr std::string_view kEtiquetaNombre = "Nombre y apellidos";
    static constexpr std::string_view kEtiquetaNacimiento = "Fecha de nacimiento";
    static constexpr std::string_view kEtiquetaJubilacion = "Fecha de jubilación";
    static constexpr std::string_view kMascaraFecha = "##/##/####";
    static constexpr std::size_t kMaxNombre = 40;
    static constexpr std::string_view kCmdAnterior = "<< Anterior";
    static constexpr std::string_view kCmdSiguiente = "Siguiente >>";

    // `receptor` takes the basic data of the new scenario (may be null).
    explicit ModeloDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor = nullptr);

    // ---- What the window shows ----------------------------------------------
    const std::string& txtNombre() const { return nombre_; }
    const std::string& mskfNacimiento() const { return nacimiento_; }
    const std::string& mskfJubilacion() const { return jubilacion_; }
    Control Foco() const { return foco_; }

    // ---- Actions -------------------------------------------------------------
    // Each time the window is shown: the three boxes take the current
    // scenario's values and the name box the focus.
    void Mostrar();
    // "Siguiente >>".
    void ContinuarDatosBasicos();
    // The scenario based on the open one at another retirement date, made as
    // "Siguiente >>" makes it when the retirement date changes (the same
    // checks, the old scenario saved and kept, the periods cut at the date,
    // the bases copied); `ajustar` then changes the new scenario before it is
    // saved again and the periods window shown, and returns what the person
    // is told in place of the box of a changed date.
    void BasadoEnFecha(Fecha jubilacion, std::function<std::string(clsSupuesto&)> ajustar);
    // "<< Anterior" and "Cancelar": back to the list without saving.
    void Anterior();
    // A button of the toolbar by its key.
    void PulsarBoton(std::string_view clave);
    // The exit question; true when the program ends.
    bool Salir();
    // Closing the window: the scenario is saved and the list shown.
    // Saves and closes the scenario; false when the save failed (the
    // scenario stays open and the error box has said why).
    bool Cerrar();

    // ---- Keys and entry boxes ----------------------------------------------------
    // Enter in any of the three boxes moves to the next control.
    RespuestaTecla Intro(Control c);
    void CambiarNombre(std::string texto);
    void CambiarNacimiento(std::string texto);
    void CambiarJubilacion(std::string texto);
    void TomaFoco(Control c);
    void PierdeFoco(Control c);

    // Today's date for the checks (the system date when not set).
    std::optional<Fecha> hoy;

private:
    void mostrarSupuesto(const clsSupuesto& s);
    void crearBasadoEnEste(clsSupuesto& viejo);

    Navegacion& nav_;
    ReceptorDatosBasicos* receptor_;
    std::string nombre_;
    std::string nacimiento_{kFechaVacia};
    std::string jubilacion_{kFechaVacia};
    Control foco_ = Control::txtNombre;
    std::function<std::string(clsSupuesto&)> ajustar_;
};

}  // namespace jub
