#pragma once
// Calendar dates held as a day count.
//
// Day 0 is the empty date, earlier than any real date; 01/01/0001 is day 1.
// The difference of two dates is a number of days. Gregorian calendar.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace jub {

class Fecha {
public:
    constexpr Fecha() = default;

    // Date from year, month and day, rolling over as the calendar's
    // date-building rule does: month 13 is January of the next year,
    // day 0 is the last day of the month before, 29/02/2009 is 01/03/2009.
    static Fecha desdeAMD(int ano, int mes, int dia);
    static constexpr Fecha desdeSerie(std::int32_t dias) { return Fecha(dias); }

    // Reads exactly dd/mm/yyyy; anything else, or an impossible day, is refused.
    static std::optional<Fecha> leer(std::string_view texto);

    constexpr bool vacia() const { return dias_ == 0; }
    constexpr std::int32_t serie() const { return dias_; }

    int ano() const;
    int mes() const;
    int dia() const;

    // dd/mm/yyyy; the empty date gives the empty text.
    std::string texto() const;
    // yyyymmdd; the empty date gives the empty text.
    std::string clave() const;

    constexpr Fecha operator+(std::int32_t d) const { return Fecha(dias_ + d); }
    constexpr Fecha operator-(std::int32_t d) const { return Fecha(dias_ - d); }
    constexpr std::int32_t operator-(Fecha otra) const { return dias_ - otra.dias_; }
    constexpr auto operator<=>(const Fecha&) const = default;

private:
    constexpr explicit Fecha(std::int32_t dias) : dias_(dias) {}
    std::int32_t dias_ = 0;
};

// Sort key of a date text: characters 7..10, 4..5 and 1..2 (yyyymmdd).
std::string ClaveOrden(std::string_view textoFecha);

// Today's date from the system clock (local time).
Fecha Hoy();

}  // namespace jub
