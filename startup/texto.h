#pragma once
// Text helpers over UTF-8 strings.
#include <string>
#include <string_view>

namespace jub {

// Upper case, the Spanish letters included (á → Á, ñ → Ñ, ü → Ü).
std::string Mayusculas(std::string_view texto);
std::string Minusculas(std::string_view texto);
// Blanks removed at the start, at the end, or both.
std::string LTrim(std::string_view texto);
std::string RTrim(std::string_view texto);
std::string Trim(std::string_view texto);
// Number of characters (not bytes) of a UTF-8 text.
std::size_t Longitud(std::string_view texto);
// The first n characters of a UTF-8 text.
std::string Izquierda(std::string_view texto, std::size_t n);

}  // namespace jub
