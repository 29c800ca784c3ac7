#pragma once
// The scenario of the command line's JSON as the calculation's typed input,
// and the calculation's result written as the command line writes it.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "cli/entrada.h"
#include "engine/calculo.h"

namespace jub::cli {

// The typed input of a scenario already read and checked by LeerEscenario.
calculo::Entrada EntradaDe(const EscenarioEntrada& e);

// The output document: {"rechazo": ...} for a refusal (or {"error": ...}
// for a failure), otherwise the result, its bases rows, the modalities
// offered, the windows' texts, the final window and every message box, as
// the command line prints them.
nlohmann::json DocumentoDe(const calculo::Resultado& r, const EscenarioEntrada& e);

// One line of a batch, as `calcular --lote` writes it.
std::string LineaLote(const calculo::Resultado& r, const EscenarioEntrada& e);

// What the command line answers for a calculated scenario, as `calcular`
// does: 0 and the result (on one line, or indented by two; with the
// explanation when asked) when the scenario was taken exactly as given; 2
// and `<key>: <the window's message>` at the first refusal of a window; 1
// and the error box's description when a box reported an error before it.
struct Respuesta {
    int codigo = 1;
    std::string texto;  // the result (codigo 0) or the reason
};
// The refusal (2) or failure (1) of a calculated scenario, as Responder
// answers it; nothing when the scenario was taken.
std::optional<Respuesta> Rechazado(const calculo::Resultado& r, const EscenarioEntrada& e);
Respuesta Responder(const calculo::Resultado& r, const EscenarioEntrada& e, bool sangria, bool explicar);
// The messages of a calculation as `calcular` lists them under "avisos".
nlohmann::json AvisosJson(const calculo::Resultado& r);

}  // namespace jub::cli
