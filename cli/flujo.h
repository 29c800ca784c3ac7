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
    nlohmann::json salida;  // the result (codigo 0), without the bases rows
    std::string bases;      // the bases rows, text of a JSON array (codigo 0)
    std::string explicacion;  // where every figure comes from, text of a JSON object (when asked)
    std::string mensaje;    // why it was refused or failed
};

// Runs the flow on the open working database (cnBaseDatos) with the run's
// screen services; messages and questions are recorded, and every question
// is answered No.
// With `pdf` not empty, the report of the result is also written there, as
// "Imprimir" on the summary window would print it.
// With `explicar`, the result also carries "explicacion": where every figure
// comes from, and the report (when written) its annex with the explanation;
// with `otrasFechas` the report also has the page "Otras fechas".
ResultadoFlujo Calcular(const EscenarioEntrada& e, const std::string& pdf = "", bool explicar = false,
                        bool otrasFechas = false);

// The text of a message box on one line: line breaks become blanks.
std::string UnaLinea(std::string_view texto);
// An error box as one line: its description, then the module and the
// procedure where it arose.
std::string DescripcionError(std::string_view caja);

}  // namespace jub::cli
