#pragma once
// The explanation of a result as a readable page: headings, tables and
// figures in Spanish format, with links between its sections. Plain HTML
// that a rich-text view shows and prints.
#include <string>

#include "engine/explicacion.h"

namespace jub {

// The sections' anchors, for links from the figures of the summary.
inline constexpr const char* kAnclaDias = "dias";
inline constexpr const char* kAnclaEdades = "edades";
inline constexpr const char* kAnclaDerecho = "derecho";
inline constexpr const char* kAnclaBase = "base";
inline constexpr const char* kAnclaPorcentaje = "porcentaje";
inline constexpr const char* kAnclaImporte = "importe";

std::string ExplicacionHtml(const Explicacion& e, const std::string& nombre);

}  // namespace jub
