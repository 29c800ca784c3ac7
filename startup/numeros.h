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

// Exact decimal arithmetic on the values that Singles and texts stand for:
// a Single enters as its shortest decimal text (4639,82 is 4639,82, not its
// binary expansion), products and differences are exact, and the one
// rounding is done on the exact result. Holds up to 38 significant digits;
// the amounts, percentages and indices of the calculation need fewer than 20.
class DecimalExacto {
public:
    DecimalExacto() = default;
    static DecimalExacto De(Single v);
    static DecimalExacto De(double v);
    // Units of 10^-escala: Unidades(104729, 2) is 1047,29.
    static DecimalExacto Unidades(std::int64_t unidades, int escala = 0);
    // Figures "104729" with scale 2 are 1047,29 (negative when asked).
    static DecimalExacto DesdeCifras(std::string_view cifras, int escala, bool negativo = false);

    DecimalExacto operator+(const DecimalExacto& o) const;
    DecimalExacto operator-(const DecimalExacto& o) const;
    DecimalExacto operator*(const DecimalExacto& o) const;
    // The quotient by a divisor that is not 0, rounded to n decimals on its
    // exact value (a half going to the even digit or away from zero).
    DecimalExacto Cociente(const DecimalExacto& divisor, int decimales, bool alejando = false) const;
    // The value over 100 (a percentage applied), exactly.
    DecimalExacto EntreCien() const;
    // Rounded to n decimals, a half going to the even digit or away from zero.
    DecimalExacto Redondeado(int decimales, bool alejando = false) const;
    // The value in hundredths after rounding to two decimals.
    std::int64_t Centimos(bool alejando = false) const;
    // The nearest Single and double to the exact value.
    Single ComoSng() const;
    double ComoDouble() const;
    // "-1234.5678": the exact digits, a point before the decimals.
    std::string Texto() const;
    bool operator<(const DecimalExacto& o) const;

private:
    __int128 unidades_ = 0;  // value = unidades_ * 10^-escala_
    int escala_ = 0;
};

// An amount of cents as a double: 104729 is 1047,29 (the nearest double,
// whose shortest text is the exact amount).
double DeCentimos(std::int64_t centimos);
// A stored amount text ("1.047,29") in exact cents, a half cent going to
// the even cent; nothing when the text is not a number.
std::optional<std::int64_t> LeerCentimos(std::string_view texto);
// A sum of cents over a divisor, rounded to the cent with halves to the even
// cent, exactly (the regulatory base). The divisor must not be 0.
Single CocienteCentimos(std::int64_t suma, int divisor);

// The default text of a Single: at most seven significant digits, no
// grouping, a comma only when there are decimals (400,5; 100; 0,3333333).
// The seven digits are those of the value the Single holds, rounded once:
// the Single nearest 110,69194 (110,691947...) is 110,6919, not 110,692 as a
// second rounding of its shortest text 110,69195 would give.
std::string TextoPorDefecto(Single valor);
// The same for a double, with fifteen significant digits.
std::string TextoPorDefecto(double valor);

// Reads a number written in the regional form ("1.234,56", "400,5", "-3").
// Thousands points are skipped; blanks around the number are allowed.
// Anything else gives no value.
std::optional<double> LeerNumero(std::string_view texto);
std::optional<Single> LeerSng(std::string_view texto);

}  // namespace jub
