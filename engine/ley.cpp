/*
 * Turns a date, a count of years or days, or a regime name into the retirement figure that
 * applies. The functions read only their arguments and constants, so they can be called in any
 * order. Both bodies of law, before and from 2008, forward to several of them and add their own
 * conditions. An input outside a table gets a default or the nearest row, not an error.
 */
#include "engine/ley.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jub::ley {

int MesesVentanaBases(Fecha f) {
    struct Tramo {
        int dia, mes, ano, meses;
    };
    // Retirements before each date take that many months.
    static constexpr std::array<Tramo, 5> kAntesDe = {{
        {1, 8, 1985, 24},  // before Act 26/1985
        {1, 8, 1986, 60},  // Act 26/1985, transitional provision 1
        {1, 8, 1987, 72},
        {1, 8, 1988, 84},
        {5, 8, 1997, 96},  // before Ley 24/1997
    }};
    // The rows must stay in ascending order, because the first date later than f decides. The
    // comparison is strict: 31/7/1985 gives 24 months, 1/8/1985 already 60.
    for (const Tramo& t : kAntesDe)
        if (f < Fecha::desdeAMD(t.ano, t.mes, t.dia)) return t.meses;
    // Ley 24/1997, transitional provision 5: twelve more months a year.
    switch (f.ano()) {
        case 1997: return 108;
        case 1998: return 120;
        case 1999: return 132;
        case 2000: return 144;
        case 2001: return 156;
        default: return 180;
    }
}

Integer DivisorBases(int meses) {
    return static_cast<Integer>(std::lround(Redondear(meses * 14.0 / 12.0, 0)));
}

Single PorcentajePorAnos(Single a) {
    // Both branches meet at 80 for 25 years. Ten years would give 35 and are raised to 50, so the
    // result does not reveal that 15 years are missing.
    Single p = a > 25 ? 80.0f + 2.0f * (a - 25.0f) : 50.0f + 3.0f * (a - 15.0f);
    return std::max(50.0f, std::min(100.0f, p));
}

Single ReduccionCeseInvoluntario(int y) {
    if (y >= 30 && y <= 34) return 7.5f;
    if (y >= 35 && y <= 37) return 7.0f;
    if (y >= 38 && y <= 39) return 6.5f;
    if (y >= 40) return 6.0f;
    return 8.0f;
}

const ReglaParcial& ParcialDelAno(int ano) {
    static constexpr std::array<ReglaParcial, 7> kPorAno = {{
        {60, 0, 18, 2, "15"},   // 2008
        {60, 2, 21, 3, "18"},   // 2009
        {60, 4, 24, 4, "20"},   // 2010
        {60, 6, 27, 5, "22"},   // 2011
        {60, 8, 30, 6, "25"},   // 2012
        {60, 10, 30, 6, "25"},  // 2013
        {61, 0, 30, 6, "25"},   // 2014 on
    }};
    // Clamped to the table: 2005 takes row 0, 2013 row 5, 2020 row 6.
    const int i = ano < 2008 ? 0 : ano > 2014 ? 6 : ano - 2008;
    return kPorAno[static_cast<std::size_t>(i)];
}

bool AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single totalDiasCot) {
    // The career picks the test: 11000 days exceed 30 years and ask for 1825, while 8000 ask for a
    // quarter of totalDiasCot.
    if (todos / static_cast<Single>(kDiasAno) >= static_cast<Single>(kAnosAnticipada))
        return !(ajena / static_cast<Single>(kDiasAno) < static_cast<Single>(kAnosAjenaAnticipadaMutualista));
    return !(ajena < totalDiasCot / 4.0f);
}

Fecha FinMutualidad(std::string_view regimen, std::string_view empresa) {
    if (regimen == "General") {
        if (empresa == "RENFE") return Fecha::desdeAMD(1967, 7, 14);
        if (empresa == "FEVE") return Fecha::desdeAMD(1969, 12, 19);
        return Fecha::desdeAMD(1967, 1, 1);
    }
    if (regimen == "Carbón") return Fecha::desdeAMD(1969, 4, 1);
    if (regimen == "Autónomos") return Fecha::desdeAMD(1967, 10, 1);
    if (regimen == "Agrario ajena" || regimen == "Agrario propia") return Fecha::desdeAMD(1967, 1, 1);
    if (regimen == "Empleados hogar") return Fecha::desdeAMD(1970, 1, 1);
    return Fecha();
}

}  // namespace jub::ley
