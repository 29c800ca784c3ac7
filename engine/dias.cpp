// Contributed days and extra-pay days of one period.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scenario/clsSupuesto.h"
#include "startup/texto.h"

namespace jub {
namespace {

// Smallest whole number not below a / b (b > 0).
std::int64_t DivisionHaciaArriba(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if (a % b != 0 && a > 0) ++q;
    return q;
}

Fecha F(int a, int m, int d) { return Fecha::desdeAMD(a, m, d); }

struct Era {
    Fecha desde;
    Fecha hasta;  // inclusive; empty = no end
    int tasa;     // days per year
};

}  // namespace

Single clsSupuesto::DiasCotizados(Fecha fDesde, Fecha fHasta, std::int32_t centesimas,
                                  std::string_view Empresa) {
    static const Fecha kIniHueco = ley::InicioHuecoParcial();
    static const Fecha kAntesHueco = kIniHueco - 1;
    static const Fecha kFinHueco = ley::FinHuecoParcial();
    static const Fecha kTrasHueco = kFinHueco + 1;

    std::int64_t dias = fHasta - fDesde + 1;
    if (EnServicioMilitar(Empresa) || EnParoIncaInva(Empresa)) return 0;
    if (centesimas == 10000) return static_cast<Single>(dias);

    // Part time. Below 30 % the days from 08/12/1993 to 30/04/1998 do not count.
    if (centesimas < ley::kCentesimasMinimasHueco) {
        if (fDesde < kIniHueco && fHasta >= kIniHueco) {
            dias = (kAntesHueco - fDesde + 1);
            if (fHasta > kFinHueco) dias += fHasta - kTrasHueco + 1;
        } else if (fDesde >= kIniHueco && fDesde < kTrasHueco) {
            dias = fHasta < kTrasHueco ? 0 : fHasta - kTrasHueco + 1;
        }
    }
    // The percentage is held in hundredths, so both round-ups are exact:
    // w = percentage x days / 100 and then w x 1.5, each taken up to the
    // next whole day when it has a fraction.
    std::int64_t w = DivisionHaciaArriba(static_cast<std::int64_t>(centesimas) * dias, 10000);
    w = DivisionHaciaArriba(w * 3, 2);
    // Both figures are whole days, so rounding to 2 decimals leaves them as they are.
    return static_cast<Single>(std::min(w, dias));
}

Single clsSupuesto::DiasCotizados(Fecha fDesde, Fecha fHasta, std::string_view Porcentaje,
                                  std::string_view Empresa) {
    const auto p = LeerNumero(Porcentaje);
    if (!p) throw ErrorDatos("No coinciden los tipos: porcentaje de jornada '" + std::string(Porcentaje) + "'");
    return DiasCotizados(fDesde, fHasta, static_cast<std::int32_t>(std::llround(*p * 100.0)), Empresa);
}

Single clsSupuesto::DiasCuota(Fecha desde, Fecha hasta, std::string_view regimen, Single porcentaje) {
    static const Era kGeneral[] = {{F(1940, 1, 1), F(1949, 12, 31), 36},
                                   {F(1950, 1, 1), F(1959, 12, 31), 44},
                                   {F(1960, 1, 1), F(1969, 12, 31), 49},
                                   {F(1970, 1, 1), F(1979, 12, 31), 56},
                                   {F(1980, 1, 1), Fecha(), 60}};
    static const Era kAgrarioPropia[] = {{F(1973, 4, 1), F(1983, 12, 31), 30}, {F(1984, 1, 1), Fecha(), 60}};
    static const Era kAgrarioAjena[] = {{F(1973, 4, 1), F(1975, 6, 30), 30},
                                        {F(1975, 7, 1), F(1983, 12, 31), 50},
                                        {F(1984, 1, 1), Fecha(), 60}};
    static const Era kDesde1986[] = {{F(1986, 1, 1), Fecha(), 60}};

    const Era* eras = nullptr;
    std::size_t n = 0;
    auto usar = [&](const auto& tabla) {
        eras = tabla;
        n = std::size(tabla);
    };
    if (regimen == "General" || regimen == "Carbón") usar(kGeneral);
    else if (regimen == "Agrario propia") usar(kAgrarioPropia);
    else if (regimen == "Agrario ajena") usar(kAgrarioAjena);
    else if (regimen == "Empleados hogar" || regimen == "Autónomos") usar(kDesde1986);
    else return 0;

    // The zero-rate era before the first listed one adds nothing; every
    // other piece adds (percentage x days / 100, held as a Single) / 365 x rate.
    double suma = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const Fecha d = std::max(desde, eras[k].desde);
        const Fecha c = eras[k].hasta.vacia() ? hasta : std::min(hasta, eras[k].hasta);
        if (c < d) continue;
        const Single ponderados = static_cast<Single>(static_cast<double>(porcentaje) * (c - d + 1) / 100.0);
        suma += static_cast<double>(ponderados) * eras[k].tasa / 365.0;
    }
    return static_cast<Single>(suma);
}

Single clsSupuesto::DiasCuota(Fecha desde, Fecha hasta, std::string_view regimen, std::string_view porcentaje) {
    Single p = 100;
    if (!Trim(porcentaje).empty()) {
        const auto leido = LeerSng(porcentaje);
        if (!leido) throw ErrorDatos("No coinciden los tipos: porcentaje de jornada '" + std::string(porcentaje) + "'");
        p = *leido;
    }
    return DiasCuota(desde, hasta, regimen, p);
}

}  // namespace jub
