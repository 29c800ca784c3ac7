#pragma once
// Small helpers of the start-up module used everywhere.
#include <string>
#include <string_view>

#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub {

// The empty text of a masked date box.
inline constexpr std::string_view kMascaraFechaVacia = "__/__/____";

// Decimal text of a number with leading zeros up to the width. A text
// longer than the width is a caller error: error box, empty result.
std::string strZero(long numero, int ancho);

// Days of a month; February has 29 days whenever year / 4 is whole
// (February 2100 included). Months outside 1..12: error box, 0.
Byte DiasDelMes(int mes, int ano);

// Check of the text a masked date box shows: true for the untouched mask
// and for a real calendar date dd/mm/yyyy; false otherwise.
bool FechaValida(std::string_view textoMostrado);

// Minimum and maximum; on a tie the second argument is returned.
Single MenorSng(Single a, Single b);
Single MayorSng(Single a, Single b);
Fecha MenorFecha(Fecha a, Fecha b);
Fecha MayorFecha(Fecha a, Fecha b);

// The integer part of x (toward minus infinity) equals x.
bool EsEntero(Single x);
// n is even (0 and negative even numbers included).
bool EsPar(long n);

// The search text, blanks included, occurs in the text; a search text
// that is empty once its trailing blanks are removed is never found.
// Exact and case-sensitive.
bool Contiene(std::string_view texto, std::string_view buscado);

}  // namespace jub
