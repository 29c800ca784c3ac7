#include "engine/ley.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace jub::ley {

Integer DiasGenericaNecesarios(Fecha fJubilacion, Fecha fecha65, Single parcialidad) {
    if (!RigeLeyMedidas(fJubilacion)) return kDiasCarenciaGenerica;
    if (fecha65 < FechaLeyMedidas()) return kDiasCarenciaTransitoria;
    // n half-years of transition (10 for a full-time career, more for
    // part-time careers), each adding an equal share of the 775 days.
    const int n = static_cast<int>(std::floor((100.0f - parcialidad) / 10.0f + 10.0f + 0.99f));
    const int paso = kDiasTransicion / n;
    const int inicio = FechaLeyMedidas().ano();
    const int mitades = 2 * (fJubilacion.ano() - inicio) + (fJubilacion.mes() >= 7 ? 1 : 0);
    const Fecha fin = n % 2 == 0 ? Fecha::desdeAMD(inicio + n / 2, 1, 1) : Fecha::desdeAMD(inicio + n / 2, 7, 1);
    return static_cast<Integer>(fJubilacion >= fin ? kDiasCarenciaGenerica
                                                   : paso * mitades + kDiasCarenciaTransitoria);
}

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
    Single p = a > 25 ? 80.0f + 2.0f * (a - 25.0f) : 50.0f + 3.0f * (a - 15.0f);
    return std::max(50.0f, std::min(100.0f, p));
}

Single ReduccionPorAno(bool ceseInvoluntarioOPacto, int y, bool leyMedidas) {
    if (!ceseInvoluntarioOPacto) return 8.0f;
    if (y == 30) return leyMedidas ? 7.5f : 8.0f;
    if (y >= 31 && y <= 34) return 7.5f;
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
    const int i = ano < 2008 ? 0 : ano > 2014 ? 6 : ano - 2008;
    return kPorAno[static_cast<std::size_t>(i)];
}

}  // namespace jub::ley
