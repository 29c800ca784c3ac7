#pragma once
// The contribution bases window (step 3 of 4) without widgets: the grid over
// the scenario's bases rows, the check of a typed base, the clipboard of the
// last base, the toolbar commands and the two frames of figures. The window
// renders the fields below and forwards its events to the actions.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/services/navegacion.h"

namespace jub {

class ModeloBases {
public:
    // The two engine procedures the window relies on, passed in so that the
    // model can be tried with stand-ins. The screen services give the
    // scenario's own `RellenarBases` and `HallarCotizacionesMes`.
    struct Motor {
        // Kind "Máximas", "Mínimas" or "Lagunas".
        std::function<void(clsSupuesto&, std::string_view tipo)> RellenarBases;
        // Sets RegimenCotizado ("" when nothing was contributed in the month).
        std::function<void(clsSupuesto&, std::string_view mes, std::string_view ano)> HallarCotizacionesMes;
    };

    // Grid columns, in order; only "Base" is edited.
    static constexpr std::array<std::string_view, 6> kColumnas = {"NumSupuesto", "Año", "Mes",
                                                                  "Base", "Indice", "Total"};
    static constexpr int kColumnaBase = 3;

    struct BotonBarra {
        std::string_view titulo, clave, ayuda;
    };
    static constexpr std::array<BotonBarra, 5> kBarra = {{
        {"Repetir    ", "Repetir", "Repetir la última base"},
        {"Máximas    ", "Maximas", " Insertar bases máximas de cotización "},
        {"Mínimas    ", "Minimas", " Insertar bases mínimas de cotización "},
        {"Borrar todas", "BorrarTodas", " Borrar todas las bases "},
        {"Salir          ", "Salir", "Salir de la aplicación"},
    }};
    static constexpr std::string_view kTitulo = "Jubilometro de jubilación ( Paso 3 de 4 )";

    enum class Foco { Ninguno, Rejilla };

    ModeloBases(Navegacion& nav, Motor motor);

    // ---- What the window shows ----------------------------------------------------
    std::string lblNombre, lblNtoJub;
    std::string lblDesde, lblHasta;                              // "  Periodo de Bases "
    std::string lblBasesSuma, lblDivisor, lblBaseReguladora;     // "Base reguladora"
    bool dbgBasesVisible = true;
    bool dbgBasesHabilitada = true;
    Foco foco = Foco::Ninguno;
    // Current cell; the column is always "Base".
    int filaActual = 0;
    int columnaActual = kColumnaBase;
    // Position of the first row shown (reset to the top on activation).
    int primeraFilaVisible = 0;

    int NumFilas() const;
    // Text of a cell, columns as in kColumnas.
    std::string Celda(int fila, int columna) const;
    static bool Editable(int columna) { return columna == kColumnaBase; }

    // ---- Events of the window ---------------------------------------------------------
    void Cargar();
    void Activar();
    // Closing the window saves and closes the scenario.
    // Saves and closes the scenario; false when the save failed (the
    // scenario stays open and the error box has said why).
    bool Cerrar();
    void Anterior();
    void Siguiente();
    // The user moves to another cell; the column goes back to "Base".
    void CambiarCelda(int fila, int columna);
    // The user leaves an edited "Base" cell with this text. The row takes the
    // normalized base and its total when the base is acceptable; otherwise it
    // keeps its previous content. Always true: the grid never commits the
    // typed text itself.
    bool ValidarBase(int fila, std::string_view texto);
    // Enter in the grid: `edicion` is the text being typed in the current
    // cell, if the cell was edited. Copies the cell's text into the clipboard,
    // commits the edit and moves to the next month.
    void Intro(const std::optional<std::string>& edicion = std::nullopt);
    // F2, the same as "Repetir".
    void F2() { Repetir(); }
    // A toolbar button, by its key.
    void Barra(std::string_view clave);
    void Repetir();
    void Maximas();
    void Minimas();
    // "Borrar todas": asks first; on Yes empties every base and fills the
    // gaps again.
    void BorrarTodasBases();
    void Salir();
    // Empties every base and total.
    void BorrarTodas();

    // ---- The picture of the bases ---------------------------------------------------
    // One month of the window as the chart shows it: the base as typed and
    // the updated base (absent when empty), whether the month had no
    // contribution (a gap, filled with the minimum when it holds a base), and
    // whether its base equals the month's maximum or its minimum.
    struct MesGrafico {
        std::string ano, mes;
        std::optional<float> base, total;
        bool sinCotizacion = false;
        bool enMaximo = false, enMinimo = false;
    };
    // The window's months, oldest first.
    std::vector<MesGrafico> Grafico();

private:
    clsSupuesto& S();
    FilaBase* Fila(int fila);
    const FilaBase* Fila(int fila) const;
    void PintarReguladora();
    void EtiquetasPie();
    void RestablecerPosicion();
    void Rellenar(std::string_view tipo);
    bool ValidarBaseSinProteger(int fila, std::string_view texto);
    void IntroSinProteger(const std::optional<std::string>& edicion);
    void BorrarTodasSinProteger();

    Navegacion& nav_;
    Motor motor_;
};

}  // namespace jub
