#pragma once
// The scenario list (step 1 of 4): the stored scenarios, newest first, from
// which one is opened or deleted, and the entry area in which a new one is
// started with a name and two dates.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screens/modelo_comun.h"

namespace jub {

class Navegacion;

class ModeloSupuestos {
public:
    // ---- The list --------------------------------------------------------
    static constexpr int kNumColumnas = 11;
    // Headers; the first three columns are the ones the user reads, the
    // others are hidden and carry what opening a scenario needs.
    static constexpr std::array<std::string_view, kNumColumnas> kCabeceras = {
        "Nombre y apellidos", "F. nacimiento", "F. jubilación", "ID_Clave", "OrdenaNacimiento",
        "OrdenaJubilacion", "CeseForzoso", "Conyuge", "TipoJubilacion", "Carbon", "PorJubilacionParcial"};
    static constexpr int kColumnasVisibles = 3;
    enum Columna {
        colNombre = 0, colNacimiento, colJubilacion, colClave, colOrdenaNacimiento, colOrdenaJubilacion,
        colCeseForzoso, colConyuge, colTipoJubilacion, colCarbon, colPorJubilacionParcial
    };
    using Fila = std::array<std::string, kNumColumnas>;

    // ---- The toolbar -----------------------------------------------------
    enum Boton { btnNuevo = 1, btnAbrir, btnBorrar, btnCancelar, btnSalir };
    struct BotonBarra {
        std::string_view clave;    // the caption word
        std::string_view titulo;   // caption (the window widens it with blanks)
        std::string_view ayuda;    // tooltip
        bool habilitado = true;
        bool pulsado = false;
    };

    static constexpr std::string_view kTituloVentana = "Jubilometro de jubilación ( Paso 1 de 4 )";
    static constexpr std::string_view kCabecera = "Jubilómetro";
    static constexpr std::string_view kEtiquetaLista = "Supuestos de Jubilómetro";
    static constexpr std::string_view kEtiquetaNombre = "Nombre y apellidos";
    static constexpr std::string_view kEtiquetaNacimiento = "Fecha de nacimiento";
    static constexpr std::string_view kEtiquetaJubilacion = "Fecha de jubilación";
    static constexpr std::string_view kMascaraFecha = "##/##/####";
    static constexpr std::size_t kMaxNombre = 40;
    static constexpr std::string_view kClaveGuardar = "Guardar";
    static constexpr std::string_view kTituloGuardar = "Guardar";
    static constexpr std::string_view kAyudaGuardar = " Guarda los cambios de este supuesto";
    static constexpr std::string_view kCmdAnterior = "<< Anterior";
    static constexpr std::string_view kCmdSiguiente = "Siguiente >>";

    static constexpr std::string_view kMsgSeleccionarFila = "Debe seleccionar una fila con nombre";
    static constexpr std::string_view kPreguntaBorrar =
        "¿Desea borrar todos los datos relativos a este supuesto de jubilación?";

    // `receptor` takes the basic data of a scenario created or opened
    // (may be null).
    explicit ModeloSupuestos(Navegacion& nav, ReceptorDatosBasicos* receptor = nullptr);

    // ---- What the window shows ---------------------------------------------
    const std::vector<Fila>& Filas() const { return filas_; }
    // Index of the selected row; none when the list is empty.
    std::optional<std::size_t> FilaSeleccionada() const { return seleccion_; }
    bool lvwHabilitada() const { return lvwHabilitada_; }
    Fondo lvwFondo() const { return lvwFondo_; }

    // Button 1..5 of tlbSupuestos.
    const BotonBarra& BotonSupuestos(int n) const { return botones_.at(static_cast<std::size_t>(n - 1)); }
    bool GuardarHabilitado() const { return guardarHabilitado_; }

    const std::string& txtNombre() const { return nombre_; }
    const std::string& mskfNacimiento() const { return nacimiento_; }
    const std::string& mskfJubilacion() const { return jubilacion_; }
    // The three entry boxes share their state.
    bool CajasHabilitadas() const { return cajasHabilitadas_; }
    Fondo CajasFondo() const { return cajasFondo_; }

    // Control that must have the focus after the last action.
    Control Foco() const { return foco_; }
    // The window must be closed (a scenario was created or opened, or the
    // program ends).
    bool CerrarVentana() const { return cerrar_; }
    // True while new-scenario entry is on.
    bool EnEntradaNueva() const { return cajasHabilitadas_; }

    // ---- Loading and the list ----------------------------------------------
    // On loading the window: fills the list and settles the mode; a new
    // scenario asked for before ("Nuevo" of the summary) is entered then.
    void Cargar();
    // Fills the list afresh from the database, newest first, and selects
    // the scenario created or opened last.
    void CargaListaSupuestos();
    // A click on a column header: sorts ascending by name, by birth date
    // (column 1) or by retirement date (column 2).
    void OrdenarPorColumna(int columna);
    // The user selects a row.
    void SeleccionarFila(std::size_t fila);

    // ---- The toolbars and buttons ------------------------------------------
    // A button of tlbSupuestos by its key ("Nuevo", "Abrir", ...).
    void PulsarBoton(std::string_view clave);
    // "Guardar".
    void PulsarGuardar();
    void Siguiente();
    void Anterior();
    // Double click on a row.
    void DobleClic(std::size_t fila);
    // The close box: the program ends at once.
    void CerrarConAspa();

    // ---- Keys and entry boxes ------------------------------------------------
    RespuestaTecla Intro(Control c);
    // Esc anywhere on the window.
    RespuestaTecla Esc();
    // Delete key; acts only while the list has the focus.
    RespuestaTecla Suprimir(Control conFoco);
    void CambiarNombre(std::string texto);
    void CambiarNacimiento(std::string texto);
    void CambiarJubilacion(std::string texto);
    void TomaFoco(Control c);
    void PierdeFoco(Control c);

    // ---- The window's procedures ----------------------------------------------
    void ActivarNuevo();
    void CancelarNuevo();
    void CrearSupuesto();
    void AbrirSupuesto();
    void BorrarSupuesto();
    bool SalirPrograma();
    // Toolbar state for the value of the services' ActivarNuevo, which is
    // consumed.
    void GestionarBotones();
    // Enables or disables "Abrir", "Borrar" or "Cancelar" (2, 3, 4).
    void GestionarBotonesEncenderApagar(int boton, bool encendido);

    // Today's date for the checks of a new scenario (the system date when
    // not set).
    std::optional<Fecha> hoy;

private:
    void ponerNombre(std::string texto);
    void ponerNacimiento(std::string texto);
    void ponerJubilacion(std::string texto);
    void alCambiarNombre();
    void alCambiarCaja();
    void vaciarCajas();
    void ordenar();
    void crear();
    void abrir();
    void borrar();
    std::optional<std::size_t> filaPorNumero(std::int32_t numero) const;

    Navegacion& nav_;
    ReceptorDatosBasicos* receptor_;
    std::vector<Fila> filas_;
    std::optional<std::size_t> seleccion_;
    std::optional<int> columnaOrden_;
    bool lvwHabilitada_ = true;
    Fondo lvwFondo_ = Fondo::Ventana;
    std::array<BotonBarra, 5> botones_{{
        {"Nuevo", "Nuevo", " Crear un nuevo supuesto "},
        {"Abrir", "Abrir", " Abrir un supuesto existente "},
        {"Borrar", "Borrar", " Borrar un supuesto "},
        {"Cancelar", "Cancelar", " Anular la entrada de un nuevo supuesto  "},
        {"Salir", "Salir", "Salir de la aplicación"},
    }};
    bool guardarHabilitado_ = false;
    std::string nombre_;
    std::string nacimiento_{kFechaVacia};
    std::string jubilacion_{kFechaVacia};
    bool cajasHabilitadas_ = false;
    Fondo cajasFondo_ = Fondo::GrisVerde;
    Control foco_ = Control::Ninguno;
    bool cerrar_ = false;
};

}  // namespace jub
