#pragma once
// The screen services of the run: which window of the wizard is on the
// screen, moving forward with a recalculation and a save, loading a
// scenario's periods and bases, copying bases from another scenario, and
// the toolbar state of the scenario list. Plain code: the windows render
// what is held here and forward their events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/resultados.h"
#include "engine/scenario/clsSupuesto.h"
#include "engine/tablas.h"
#include "ui/services/navegacion.h"

namespace jub {

// Where a window stands.
enum class EstadoVentana { Cerrada, Oculta, Visible };

// Light grey-green of the scenario list in new-scenario entry (RGB 234, 238,
// 221), as a BGR value.
inline constexpr unsigned kColorGrisVerde = 0xDDEEEA;
// The system window colour (a system colour index, not a BGR value).
inline constexpr unsigned kColorVentanaSistema = 0x80000005;

// Toolbar and entry state of the scenario list.
struct BotonesSupuestos {
    // tlbSupuestos: 1 "Nuevo", 2 "Abrir", 3 "Borrar", 4 "Cancelar", 5 "Salir"
    // (index 0 unused).
    std::array<bool, 6> habilitado{false, true, true, true, true, true};
    bool nuevoPulsado = false;
    // tlbGuardar, its one button "Guardar".
    bool guardarHabilitado = false;
    // lvwSupuestos.
    bool listaHabilitada = true;
    unsigned colorLista = kColorVentanaSistema;
    // The name box and the two date boxes.
    bool cajasHabilitadas = false;
    unsigned colorCajas = kColorGrisVerde;
    // Raised when the boxes must be emptied (dates back to the empty mask
    // "##/##/####"); the list window clears it once it has done so.
    bool vaciarCajas = false;
};

// Screen position of a centred window.
struct Posicion {
    int izquierda = 0, arriba = 0;
};
Posicion CentrarPantalla(int anchoPantalla, int altoPantalla, int ancho, int alto);

class clsInterfaz : public Navegacion {
public:
    clsInterfaz();

    // Loads the reference tables of the run from cnBaseDatos. A failure is
    // reported in the error box ("oI", "CargarTablas") and the result is false.
    bool CargarTablas();

    // ---- Navegacion ------------------------------------------------------------
    void PintarPantalla(Ventana v) override;
    void GestionarPantalla(Ventana v) override;
    void TrasRellenarBases() override;
    Ventana Actual() const override { return actual_; }
    void TerminarPrograma() override;
    clsSupuesto* Supuesto() override { return supuesto_.get(); }
    clsSupuesto& NuevoObjetoSupuesto() override;
    bool GuardarCerrarSupuesto() override;
    void CargarPeriodos(std::int32_t numero) override;
    void CargarBases() override;
    void CopiarBases(std::int32_t numeroViejo) override;
    EstadoInterfaz& Estado() override { return estado_; }
    const TablasReferencia& Tablas() const override { return tablas_; }

    // ---- Screen state --------------------------------------------------------------
    EstadoVentana EstadoDe(Ventana v) const { return ventanas_[static_cast<std::size_t>(v)]; }
    // A window closed or hid itself (its own close box, or a move of the
    // table that hides the window it leaves).
    void CerrarVentana(Ventana v);
    void OcultarVentana(Ventana v);
    // Control that received the focus last, as "window.control".
    const std::string& Foco() const { return foco_; }
    // The basic data window's boxes as PintarPantalla filled them.
    struct DatosBasicosPantalla {
        std::string txtNombre, mskFNacimiento, mskFJubilacion;
    };
    const DatosBasicosPantalla& DatosBasicos() const { return datosBasicos_; }
    // How many times the bases grid was put back to its first row.
    int ReiniciosRejillaBases() const { return reiniciosRejillaBases_; }
    // The bases grid can take the focus (it is disabled without a right).
    bool RejillaBasesHabilitada = true;
    // Texts and states of the result windows from the last MostrarDatos.
    const DatosMostrados& Resultados() const { return resultados_; }

    // ---- Scenario list toolbar ---------------------------------------------------------
    void GestionarBotones(std::string_view ventana);
    void GestionarBotonesEncenderApagar(std::string_view ventana, int boton, bool encender);
    BotonesSupuestos& Botones() { return botones_; }

    // ---- Bases window figures ------------------------------------------------------------
    // lblBasesSuma and lblBaseReguladora from the scenario, "###,###,##0.00".
    void PintarReguladora();
    const TextosControles& TextosBases() const { return textosBases_; }

    // ---- Hooks of the desktop program (may be empty) -------------------------------------
    // Lets the pending window events run.
    std::function<void()> ProcesarEventos;
    // A window changed state.
    std::function<void(Ventana, EstadoVentana)> AlCambiarVentana;
    // The periods window must empty its entry boxes (after loading periods).
    std::function<void()> LimpiarCajasPeriodos;
    // The program ends.
    std::function<void()> AlTerminar;

private:
    void Poner(Ventana v, EstadoVentana e);
    void EscribirBasesPendientes();
    void SumarTotalesGuardados();
    void DivisorYReguladora();

    std::unique_ptr<clsSupuesto> supuesto_;
    TablasReferencia tablas_;
    EstadoInterfaz estado_;
    std::array<EstadoVentana, 7> ventanas_{};
    Ventana actual_ = Ventana::frmIntroduc;
    std::string foco_;
    DatosBasicosPantalla datosBasicos_;
    int reiniciosRejillaBases_ = 0;
    DatosMostrados resultados_;
    BotonesSupuestos botones_;
    TextosControles textosBases_;
};

// The screen services of the run.
clsInterfaz& Interfaz();

}  // namespace jub
