#pragma once
// The work periods window (step 2 of 4) without widgets: what each control
// shows and what each of the window's events does. The window renders this
// model and forwards its events; every message goes through Dialogo().
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/comprobaciones.h"
#include "engine/scenario/clsSupuesto.h"
#include "ui/screens/frmPeriodos/modelo_carrera.h"
#include "ui/screens/modelo_comun.h"
#include "ui/services/navegacion.h"

namespace jub {

// The controls of the window that take the focus or whose keys matter.
enum class ControlPeriodos {
    Ninguno,
    cboRegimen,
    cboEmpresa,
    mskfAlta,
    mskfBaja,
    mkbTiempoParcial,
    lvwPeriodosLaborales,
    txtDiasPenosidad,
};

// The keys the window previews.
enum class TeclaPeriodos { Intro, Escape, Suprimir };


// One column of the period list.
struct ColumnaLista {
    std::string_view cabecera;
    int anchoTwips;
    bool derecha;  // right-aligned
};

// One button of a toolbar.
struct BotonBarra {
    std::string_view clave;
    std::string_view titulo;
    std::string_view ayuda;  // tooltip
    bool habilitado = true;
};

// The five texts of the row that "Modificar" took out of the list.
struct PeriodoEnEdicion {
    std::string Regimen, Empresa, FAlta, FBaja, TiempoParcial;
    bool vacio() const { return Regimen.empty(); }
};


class ModeloPeriodos {
public:
    static constexpr std::string_view kTitulo = "Jubilometro de jubilación ( Paso 2 de 4 )";
    static constexpr std::string_view kModulo = "frmperiodos";
    // Regimes in the order of the drop-down list.
    static constexpr std::array<std::string_view, 6> kRegimenesLista = {
        "General", "Autónomos", "Agrario ajena", "Agrario propia", "Carbón", "Empleados hogar"};
    // The period list: six visible columns, then the two hidden sort keys.
    static constexpr std::array<ColumnaLista, 8> kColumnas = {{
        {"Regimen", 1200, false},
        {"Empresa", 2500, false},
        {"F.Alta", 1150, false},
        {"F.Baja", 1150, false},
        {"% Jor.", 800, true},
        {"Días", 950, true},
        {"OrdenaFechaAlta", 0, false},
        {"OrdenaFechaBaja", 0, false},
    }};
    static constexpr std::string_view kPorcentajeCompleto = "100,00";
    // Upper limit of the hazardous-work bonus days.
    static constexpr int kMaxDiasPenosidad = 9490;

    explicit ModeloPeriodos(Navegacion& nav);

    // ---- Life of the window ------------------------------------------------
    // Load: header labels, regime list with its first entry selected.
    void Cargar();
    // The window comes to the front: header labels, no selected row, focus
    // on the regime list.
    void Activar();
    // The window goes to the back: a period under modification goes back to
    // the list and the entry boxes are emptied.
    void Desactivar();
    // The window is closed: a period under modification goes back to the
    // list, then the scenario is saved and closed; false when the save
    // failed (the scenario stays open and the error box has said why).
    bool Cerrar();
    // The scenario's total days and hazardous days as the results show them.
    void MostrarDatosSupuesto();

    // ---- What the window shows ---------------------------------------------
    const std::string& lblNombre() const { return lblNombre_; }
    const std::string& lblNtoJub() const { return lblNtoJub_; }
    // Index into kRegimenesLista of the selected regime.
    int cboRegimenIndice() const { return regimen_; }
    std::string_view cboRegimen() const { return kRegimenesLista[static_cast<std::size_t>(regimen_)]; }
    const std::string& cboEmpresa() const { return empresa_; }
    // The employer box's drop-down: the seven situation keywords.
    static const std::array<std::string_view, 7>& cboEmpresaLista() { return kSituaciones; }
    // "Empresa", or "Profesión" for Autónomos.
    std::string_view lblEmpresaProfesion() const;
    const std::string& mskfAlta() const { return alta_; }
    const std::string& mskfBaja() const { return baja_; }
    const std::string& mkbTiempoParcial() const { return tiempoParcial_; }
    // The percentage box and its labels "Tiempo parcial" and "%".
    bool TiempoParcialVisible() const { return tiempoParcialVisible_; }
    // The button "Añadir".
    BotonBarra BotonAñadir() const;
    // "Modificar", "Borrar", "BorrarTodo", "Cancelar", "Salir".
    std::array<BotonBarra, 5> BotonesPeriodos() const;
    // The rows of the list, in the order shown.
    const ListaPeriodos& Filas() const;
    std::optional<std::size_t> FilaSeleccionada() const { return seleccion_; }
    const std::string& txtDiasPenosidad() const { return diasPenosidad_; }
    const std::string& lblTotalDias() const { return totalDias_; }
    // Both "(*)" and "(*) Descontados los periodos superpuestos".
    bool lblPerSuperpuestosVisible() const { return superpuestos_; }
    // The control that has (or must take) the focus and how many characters
    // of its text are selected from the start (0: the whole text).
    ControlPeriodos Foco() const { return foco_; }
    int LongitudSeleccion() const { return longitudSeleccion_; }
    // Counts the times the model asked for the focus, so that a window can
    // tell a new request from the focus it already rendered (a refused date
    // sends the focus back to the box that had it).
    int PeticionesFoco() const { return peticionesFoco_; }
    const PeriodoEnEdicion& EnEdicion() const { return enEdicion_; }
    // Column the list is sorted by (0..7) and whether in descending order.
    int ColumnaOrden() const { return columnaOrden_; }
    bool OrdenDescendente() const { return descendente_; }
    // The picture of the career under the list: the rows as shown, the
    // overlaps and gaps of the consolidated list "Todos" of the last
    // recalculation, the retirement date and the selected row.
    DibujoCarrera Carrera() const;

    // ---- Events of the controls --------------------------------------------
    // A regime is chosen in the drop-down list (by index or by name).
    void ElegirRegimen(int indice);
    bool ElegirRegimen(std::string_view regimen);
    // The employer box's text changes (typing or picking from its list).
    void CambiarEmpresa(std::string texto);
    void CambiarAlta(std::string texto) { alta_ = std::move(texto); }
    void CambiarBaja(std::string texto) { baja_ = std::move(texto); }
    void CambiarTiempoParcial(std::string texto) { tiempoParcial_ = std::move(texto); }
    void CambiarDiasPenosidad(std::string texto) { diasPenosidad_ = std::move(texto); }
    // A control takes or loses the focus; the model runs what that means.
    void RecibirFoco(ControlPeriodos c);
    void PerderFoco(ControlPeriodos c);
    // A row is clicked (nullopt: none).
    void SeleccionarFila(std::optional<std::size_t> fila);
    // A click on the header of column 0..7.
    void OrdenarPorColumna(int columna);
    // A key previewed by the window while `enFoco` has the focus.
    RespuestaTecla Tecla(ControlPeriodos enFoco, TeclaPeriodos tecla);

    // ---- Actions -------------------------------------------------------------
    // Checks the period in the entry boxes and appends it to the list.
    void AñadirPeriodo();
    // "Modificar" or a double click: the selected row goes into the boxes.
    void ModificarPeriodo();
    // "Cancelar": the period under modification goes back, then the boxes
    // are emptied.
    void Cancelar();
    // "Borrar" or Delete on the list.
    void BorrarPeriodo();
    // "BorrarTodo".
    void BorrarTodo();
    // Resets the entry boxes and refreshes the total.
    void LimpiarCajas();
    // "Salir": asks, then saves, closes and ends the program.
    void Salir();
    // "Siguiente >>" and "<< Anterior".
    void Siguiente();
    void Anterior();
    // A toolbar button by its key ("Añadir", "Modificar", ...).
    void PulsarBoton(std::string_view clave);

    // Called before the messages that the window accompanies with a beep.
    std::function<void()> Pitar;

private:
    clsSupuesto* supuesto() const { return nav_.Supuesto(); }
    void ElegirRegimenInterno(int indice);
    void Enfocar(ControlPeriodos c, int longitud = -1);
    void RellenarCabecera();
    void RefrescarTotal();
    void RecalcularDias();
    // A period taken out by "Modificar" goes back into the list as it stood
    // (the boxes' changes are dropped) whenever the window is left without
    // adding it: "<< Anterior", "Salir", the close box, going to the back,
    // deleting another row.
    void DevolverPeriodoEnEdicion();
    // The checks and the new row; false when the period was refused.
    bool ComprobarYAñadir();
    void EjecutarConTrampa(std::string_view procedimiento, const std::function<void()>& f);
    void SalirEmpresa();
    void SalirFecha(bool alta);
    void SalirDiasPenosidad();

    Navegacion& nav_;
    std::string lblNombre_, lblNtoJub_;
    int regimen_ = 0;
    std::string empresa_;
    std::string alta_{"__/__/____"};
    std::string baja_{"__/__/____"};
    std::string tiempoParcial_{"100,00"};
    bool tiempoParcialVisible_ = true;
    bool añadirHabilitado_ = false;
    std::optional<std::size_t> seleccion_;
    std::string diasPenosidad_{"0"};
    std::string totalDias_{"0"};
    bool superpuestos_ = false;
    ControlPeriodos foco_ = ControlPeriodos::Ninguno;
    int longitudSeleccion_ = 0;
    int peticionesFoco_ = 0;
    PeriodoEnEdicion enEdicion_;
    FilaPeriodo filaEnEdicion_;  // the whole row, to put back when restoring fails
    int columnaOrden_ = 6;
    bool descendente_ = false;
};

}  // namespace jub
