#pragma once
// The functions Format, Int, Val and Right inside SQL statements, with the
// meaning they have in the program's statements: text numbers are read in
// the regional form (decimal comma), Val reads a leading number with a
// decimal point, Right works on the text form of its argument.
//
// Two differences from the statements as first written for another engine:
// RIGHT is a keyword here, so the function is called by its quoted name,
// "right"(x, 1); and the engine's own arithmetic reads a text number with a
// decimal point only ('1,5' * 2 is 2), so texts in the regional form are
// converted (Int, Format, or in C++) before they are multiplied.
#include <string>
#include <string_view>

struct sqlite3;

namespace jub::sql {

// Val: the number at the start of a text. Blanks, tabs and line breaks are
// skipped anywhere; a sign, digits, a decimal point and an exponent (E or
// D) are read up to the first other character; "&H" and "&O" introduce
// hexadecimal and octal whole numbers. No number gives 0.
double Val(std::string_view texto);

// Right: the last n characters (not bytes) of a text.
std::string Derecha(std::string_view texto, long n);

// Registers Format(valor, patron), Int(valor), Val(texto) and
// Right(valor, n) on a connection. A null argument gives null.
void RegistrarFunciones(sqlite3* db);

}  // namespace jub::sql
