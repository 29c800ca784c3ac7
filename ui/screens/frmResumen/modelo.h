#pragma once
// The summary window without widgets: the texts of its boxes as the result
// display gives them, the complement box standing out when there is a
// complement to the minimum, and the window's actions.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/explorador.h"
#include "engine/resultados.h"
#include "report/informe.h"
#include "ui/screens/modelo_comun.h"
#include "ui/services/navegacion.h"

namespace jub {

class ModeloResumen {
public:
    // What the window needs beyond navigation, given by the screen services:
    // saving the scenario (its stored row, bases and periods) and producing
    // its printed report. An empty `Imprimir` leaves "Imprimir" disabled.
    struct Acciones {
        std::function<bool(clsSupuesto&)> Guardar;
        std::function<ResultadoImpresion(clsSupuesto&)> Imprimir;
    };

    struct BotonBarra {
        std::string_view clave, titulo, ayuda;
    };
    static constexpr std::array<BotonBarra, 5> kBarra = {{
        {"Nuevo", "Nuevo", " Crear un supuesto nuevo "},
        {"Modificar", "Modificar", " Modificar este supuesto "},
        {"Imprimir", "Imprimir", " Imprimir los resultados "},
        {"Ayuda", "Ayuda (F1)", " Mostrar la ayuda de esta ventana "},
        {"Salir", "Salir", " Salir de la aplicación "},
    }};
    static constexpr std::string_view kTitulo = "Jubilometro de jubilación";

    ModeloResumen(Navegacion& nav, Acciones acciones);

    // ---- What the window shows ----------------------------------------------------
    std::string lblNombre, lblNtoJub;
    // Every box by its control name (txtObservaciones included).
    TextosControles textos;
    // lblComplementoaMinimo gets an opaque background (above zero).
    bool complementoOpaco = false;
    // Beside the resulting pension: said when the amount was limited to the
    // maximum pension (empty otherwise).
    std::string lblPensionLimitada;
    static constexpr std::string_view kPensionLimitada = "Limitada a la pensión máxima";
    // The observations box takes kColorObservaciones (it holds text).
    bool observacionesResaltadas = false;
    // Left edge of lblTipoPorcentaje in twips.
    int lblTipoPorcentajeIzquierda = 160;
    // The law applied by its short name (the box); its whole name is the
    // text "lblLey" (the box's tip).
    std::string lblLeyCorta;
    bool ImprimirHabilitado() const { return static_cast<bool>(acciones_.Imprimir); }
    // Text of one box; empty for an unknown name.
    std::string Texto(std::string_view control) const;

    // ---- Events of the window ---------------------------------------------------------
    void Cargar();
    void Activar();
    // "( Inicio )": back to the scenario list.
    void Inicio();
    // "<< Anterior": the modality window, or the work periods for a person
    // without a right.
    void Anterior();
    // "Nuevo": the scenario list, asked to enter a new scenario.
    void Nuevo();
    // "Modificar": the basic data of this scenario.
    void Modificar();
    // "Continuar con esta fecha" of the other dates: a new scenario based on
    // this one at the date explored (as the basic data make it when the
    // retirement date changes), with the career and the bases the
    // exploration assumed there; the periods window follows.
    void ContinuarEnFecha(const explorador::Punto& punto);
    void Imprimir();
    // "Salir": saves, then asks; on Yes closes and ends the program.
    void Salir();
    // A toolbar button by its key ("Ayuda" is the window's own F1).
    void Barra(std::string_view clave);
    // Escape: swallowed; the scenario is saved and closed.
    void Escape();
    // Closing the window saves and closes the scenario.
    // Saves and closes the scenario; false when the save failed (the
    // scenario stays open and the error box has said why).
    bool Cerrar();

private:
    clsSupuesto& S();

    Navegacion& nav_;
    Acciones acciones_;
};

}  // namespace jub
