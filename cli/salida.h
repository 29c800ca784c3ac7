#pragma once
// The scenario record written as JSON, every field by its name.
#include <nlohmann/json.hpp>

#include "engine/cuantia2013.h"
#include "engine/explicacion.h"
#include "engine/scenario/clsSupuesto.h"

namespace jub::cli {

// A Single as the shortest decimal number that reads back to the same
// single-precision value.
nlohmann::json NumeroSng(Single v);

// Every input, working value and result field of the record (not the
// cursor nor the print state).
nlohmann::json ResultadoJson(const clsSupuesto& s);

// The later law's figures of a retirement from 2013: amounts in euros with
// two decimals, percentages as numbers, the windows of the regulatory base,
// the reduction or the bonus, the cap, the minimum, the complements, the
// pension and the unsettled readings the figure rests on.
nlohmann::json Ley2013Json(const Ley2013& l);
// The two laws compared under the transitional clause: the one taken, the
// other, and their monthly pensions in euros.
nlohmann::json ClausulaJson(const ComparacionClausula& c);

// The rows of the bases window, latest month first, as stored: the text of
// a JSON array, written directly (a batch writes many of them).
std::string BasesJson(const clsSupuesto& s);

// The explanation of every figure as data (the text of a JSON object):
// days, ages, eligibility, modalities, regulatory base, percentage and
// amount; figures as JSON numbers.
std::string ExplicacionTexto(const Explicacion& e);
// The result object with the bases rows under "bases" (and, when given, the
// explanation under "explicacion"): on one line, or indented by two.
std::string TextoSalida(const nlohmann::json& salida, const std::string& bases, bool sangria,
                        const std::string& explicacion = "");

// The text of a message box on one line: line breaks become blanks.
std::string UnaLinea(std::string_view texto);
// An error box as one line: its description, then the module and the
// procedure where it arose.
std::string DescripcionError(std::string_view caja);

}  // namespace jub::cli
