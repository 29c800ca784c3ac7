#pragma once
// One scenario taken through the wizard's windows as a person would: the
// list window creates it, the periods window adds its periods, the bases
// and modality windows take its choices, and the result is read from the
// scenario and the summary window.
#include <nlohmann/json.hpp>

#include <string>

#include "cli/entrada.h"

namespace jub::cli {

struct ResultadoFlujo {
    // 0 a result was produced, 2 the input was refused, 1 anything else.
    int codigo = 1;
    nlohmann::json salida;  // the result (codigo 0)
    std::string mensaje;    // why it was refused or failed
};

// Runs the flow on the open working database (cnBaseDatos) with the run's
// screen services; messages and questions are recorded, and every question
// is answered No.
ResultadoFlujo Calcular(const EscenarioEntrada& e);

}  // namespace jub::cli
