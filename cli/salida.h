#pragma once
// The scenario record written as JSON, every field by its name.
#include <nlohmann/json.hpp>

#include "engine/scenario/clsSupuesto.h"

namespace jub::cli {

// A Single as the shortest decimal number that reads back to the same
// single-precision value.
nlohmann::json NumeroSng(Single v);

// Every input, working value and result field of the record (not the
// cursor nor the print state).
nlohmann::json ResultadoJson(const clsSupuesto& s);

// The rows of the bases window, latest month first, as stored.
nlohmann::json BasesJson(const clsSupuesto& s);

}  // namespace jub::cli
