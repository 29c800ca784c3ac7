#pragma once
// The texts and states that the result windows show for a scenario. Nothing
// here computes: every value comes from the scenario's fields as the
// calculation left them.
#include <map>
#include <string>

#include "engine/scenario/clsSupuesto.h"

namespace jub {

// Background of the observations box when it holds text (RGB 231, 227, 231).
inline constexpr unsigned kColorObservaciones = 0xE7E3E7;

// Texts by control name.
using TextosControles = std::map<std::string, std::string, std::less<>>;

struct DatosMostrados {
    // Bases window: lblHasta, lblDesde, lblBasesSuma, lblDivisor, lblBaseReguladora.
    TextosControles bases;
    bool dbgBasesHabilitado = true;
    // Modality window: with no right every option is cleared and disabled
    // and the spouse box disabled; with a right nothing changes there.
    bool opcionesDeshabilitadas = false;
    // Summary window: every label by its name, txtObservaciones included.
    TextosControles resumen;
    // Left edge of lblTipoPorcentaje in twips ("Jub.Parc." 80, "Edad" 160).
    int lblTipoPorcentajeIzquierda = 160;
    // The observations box takes kColorObservaciones when it holds text,
    // the button-face colour otherwise.
    bool observacionesResaltadas = false;
};

struct DatosBasicosMostrados {
    // Periods window.
    std::string lblTotalDias;
    std::string txtDiasPenosidad;
    // Modality window: the cessation option to set (1..3), or 0 to clear
    // option 1; the spouse box state (0, 1, 2 greyed); the kept percentage.
    int optCeseForzoso = 0;
    int chkConyuge = 2;
    std::string txtPorcentajeJubParcial;
};

// Whole-or-decimal: the first pattern when the value is whole, else the second.
std::string EnteroODecimal(Single valor, std::string_view patronEntero, std::string_view patronDecimal);

DatosMostrados MostrarDatos(const clsSupuesto& s);
DatosBasicosMostrados MostrarDatosBasicos(const clsSupuesto& s);

}  // namespace jub
