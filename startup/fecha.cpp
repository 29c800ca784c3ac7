/*
 * Converts between a day count and year, month and day by integer arithmetic on 400-year eras, and
 * reads and writes dates as dd/mm/yyyy. Dates built from their parts go through desdeAMD and
 * diasDesdeCivil, while the getters and texto() use the inverse, civilDesdeDias, so both
 * conversions must keep the same offsets.
 */
#include "startup/fecha.h"

#include <cstdio>
#include <ctime>

namespace jub {
namespace {

// Days from 01/01/0001 (proleptic Gregorian) to y-m-d, plus one.
std::int64_t diasDesdeCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March, so January and February belong to the year before and the leap day
    // comes last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year, from 0: 1 March gives 0 and 1 January gives (153 * 10 + 2)
    // / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-03-01 counted from 0000-03-01;
    // 719162 days separate 0001-01-01 from 1970-01-01.
    const std::int64_t desde1970 = era * 146097 + static_cast<std::int64_t>(doe) - 719468;
    return desde1970 + 719162 + 1;
}

struct AMD {
    std::int64_t y;
    unsigned m, d;
};

AMD civilDesdeDias(std::int64_t serie) {
    std::int64_t z = serie - 1 - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing. The last day of an era, 146096, becomes 145999 and
    // gives year 399; dividing it directly would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

bool bisiestoGregoriano(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int diasMesGregoriano(int mes, int ano) {
    static const int tabla[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes == 2 && bisiestoGregoriano(ano)) return 29;
    return tabla[mes - 1];
}

}  // namespace

Fecha Fecha::desdeAMD(int ano, int mes, int dia) {
    std::int64_t y = ano;
    std::int64_t m0 = static_cast<std::int64_t>(mes) - 1;  // 0-based month
    // Division rounded down, so months below 1 go back a year: month 0 has m0 = -1, which takes
    // one year off and leaves 11, December.
    y += (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12);
    m0 -= (m0 >= 0 ? m0 / 12 : (m0 - 11) / 12) * 12;
    const std::int64_t primero = diasDesdeCivil(y, static_cast<unsigned>(m0 + 1), 1);
    return Fecha(static_cast<std::int32_t>(primero + dia - 1));
}

std::optional<Fecha> Fecha::leer(std::string_view t) {
    if (t.size() != 10 || t[2] != '/' || t[5] != '/') return std::nullopt;
    auto digitos = [&](std::size_t desde, std::size_t n, int& v) {
        v = 0;
        for (std::size_t i = desde; i < desde + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            v = v * 10 + (t[i] - '0');
        }
        return true;
    };
    int d, m, y;
    if (!digitos(0, 2, d) || !digitos(3, 2, m) || !digitos(6, 4, y)) return std::nullopt;
    // The order matters: the month is checked before it indexes the table of month lengths.
    // Impossible days must stop here, because desdeAMD would roll them over instead of refusing
    // them.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > diasMesGregoriano(m, y)) return std::nullopt;
    return desdeAMD(y, m, d);
}

int Fecha::ano() const { return static_cast<int>(civilDesdeDias(dias_).y); }
int Fecha::mes() const { return static_cast<int>(civilDesdeDias(dias_).m); }
int Fecha::dia() const { return static_cast<int>(civilDesdeDias(dias_).d); }

std::string Fecha::texto() const {
    // Without this test day 0 would be written as 31/12/0000.
    if (vacia()) return {};
    const AMD f = civilDesdeDias(dias_);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld", f.d, f.m, static_cast<long long>(f.y));
    return buf;
}

std::string Fecha::clave() const { return vacia() ? std::string() : ClaveOrden(texto()); }

std::string ClaveOrden(std::string_view t) {
    auto trozo = [&](std::size_t desde, std::size_t n) {
        // substr throws when it starts past the end, so a short text gives a shorter key instead
        // of an exception.
        return desde < t.size() ? std::string(t.substr(desde, n)) : std::string();
    };
    return trozo(6, 4) + trozo(3, 2) + trozo(0, 2);
}

Fecha Hoy() {
    const std::time_t ahora = std::time(nullptr);
    std::tm local{};
    localtime_r(&ahora, &local);
    return Fecha::desdeAMD(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace jub
