#pragma once
// Numbers as the program writes and reads them: decimal comma, thousands
// point, the format patterns of the screens and the report, and rounding.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jub {

using Integer = std::int16_t;
using Byte = std::uint8_t;
using Single = float;
using Money = float;

// Rounding to n decimals, a half going to the even digit. The value is
// taken as its shortest decimal text (what a person reads), not its binary
// expansion: 2,675 rounds to 2,68 and 2,665 to 2,66.
Single RedondearSng(Single x, int decimales);
double Redondear(double x, int decimales);

// Rounding to n decimals, a half going away from zero (the rounding of a
// format pattern).
Single RedondearAlejandoSng(Single x, int decimales);
double RedondearAlejando(double x, int decimales);

// Text of a number under a format pattern such as "###,###,##0.00",
// "#,##0", "##0.00" or "0.0000000": a comma in the whole part asks for
// thousands points, the zeros give the least whole digits and the places
// after the point the decimals (rounded half away from zero). The result
// uses the decimal comma: 1234,5 with "###,###,##0.00" is "1.234,50".
std::string Formato(double valor, std::string_view patron);
std::string Formato(Single valor, std::string_view patron);
std::string Formato(int valor, std::string_view patron);
// A number held in hundredths (a percentage of working time) as
// Formato(centesimas / 100.0, "#0.00") writes it, without the general
// formatter: "100,00", "0,07", "-5,00".
std::string TextoCentesimas(std::int32_t centesimas);
// A whole number of no more than 2^53 as Formato(v, "###,###,##0") writes
// it, a point every three figures, without the general formatter:
// "1.234.567".
std::string TextoMiles(std::int64_t valor);

// The default text of a Single: at most seven significant digits, no
// grouping, a comma only when there are decimals (400,5; 100; 0,3333333).
std::string TextoPorDefecto(Single valor);
// The same for a double, with fifteen significant digits.
std::string TextoPorDefecto(double valor);

// Reads a number written in the regional form ("1.234,56", "400,5", "-3").
// Thousands points are skipped; blanks around the number are allowed.
// Anything else gives no value.
std::optional<double> LeerNumero(std::string_view texto);
std::optional<Single> LeerSng(std::string_view texto);

}  // namespace jub
