// The worked careers B1, B3 and B5 of data/law (EXAMPLES.md) from the person's
// dates to the pension, step by step through the rules from 2013, each step
// held to the example's figure. The bases are those of the reference
// figures and the price series joined as the examples join it.
#include <gtest/gtest.h>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

namespace {

// Builds the monthly list for the regulatory base, both ends included; if desde is after hasta the
// list is empty. The base comes through a plain function pointer, so the lambdas passed in can't
// capture anything and call Ref() themselves.
std::vector<MesDeBases> MesesDe(AnoMes desde, AnoMes hasta, std::optional<Centimos> (*base)(AnoMes)) {
    std::vector<MesDeBases> r;
    for (int o = desde.Ordinal(); o <= hasta.Ordinal(); ++o) {
        const AnoMes m = AnoMes::DeOrdinal(o);
        // A month without a base is still added, with its minimum and its price index. Gaps
        // therefore keep their place and don't shorten the window.
        r.push_back({m, base(m), false, Ref().Minima(m), Ref().Ipc(m)});
    }
    return r;
}

}  // namespace

TEST(Ley2013Ejemplos, B1OrdinaryRetirement2014AtMaximumBasesCapped) {
    const Fecha nacimiento = F(1949, 3, 10), hc = F(2014, 6, 1);
    const auto reglas = ReglasDelHechoCausante(hc, false);
    EXPECT_EQ(reglas.cuerpo, Cuerpo::Rdl5_2013);
    const Lapso edad = LapsoEntre(nacimiento, hc);
    EXPECT_EQ(edad.anos, 65);
    EXPECT_EQ(edad.meses, 2);
    EXPECT_EQ(edad.dias, 22);
    // Subtracting dates leaves out one of the two ends, so 1 is added to count both the first and
    // the last day contributed.
    const int dias = (F(2014, 5, 31) - F(1976, 4, 1)) + 1;
    const Carrera carrera = CarreraDeDias(dias);
    EXPECT_EQ(dias, 13940);
    EXPECT_EQ(carrera.mesesTotales, 458);  // 38 y 2 m
    const auto ordinaria = FechaDeEdadOrdinaria(nacimiento, dias, hc, true, false);
    EXPECT_EQ(ordinaria.fecha, F(2014, 3, 10));
    EXPECT_TRUE(Carencia2013(dias, 15 * 365).cumple);
    // The fields are filled by position, so reordering EntradaDemora would change their meaning.
    // The pension is 0 because the base is only worked out below; the delay falls short of a full
    // year, so there is no bonus to calculate from it.
    EXPECT_FALSE(BonificacionDemora({hc, ordinaria.fecha, true, 458, 0, 255449}).procede);  // 2 m 22 d

    EntradaBaseReguladora e;
    e.hechoCausante = hc;
    // May 1997 to April 2014 is 17 years, 204 months. The window closes two months before the
    // month of the causing date.
    e.meses = MesesDe({1997, 5}, {2014, 4}, [](AnoMes m) -> std::optional<Centimos> { return Ref().Maxima(m); });
    const auto br = CalcularBaseReguladora(e);
    EXPECT_EQ(TextoCentimos(br.importe), "2895.98");
    const auto porcentaje = PorcentajePorMeses(hc.ano(), carrera.mesesTotales);
    // The percentage also comes in hundredths: 10000 is 100,00 %.
    EXPECT_EQ(porcentaje.porcentaje.Centimos(), 10000);
    // The product stays an exact decimal and becomes cents only at the end, so no rounding happens
    // between the base and the pension.
    const Centimos pension = (DecimalExacto::Unidades(br.importe, 2) * porcentaje.porcentaje).EntreCien().Centimos();
    const auto cuantia = TopeYMinimos(hc, pension, 255449, std::nullopt, 512260);
    EXPECT_EQ(TextoCentimos(cuantia.importe), "2554.49");
}

TEST(Ley2013Ejemplos, B3InvoluntaryEarlyRetirement2023WithGapMonths) {
    const Fecha nacimiento = F(1961, 7, 15), hc = F(2023, 7, 17);
    EXPECT_EQ(ReglasDelHechoCausante(hc, false).cuerpo, Cuerpo::Ley21_2021);
    // Contributions stop on 31-12-2022, months before the causing date. That is why the ordinary
    // age below is asked for without current contributions and as if they went on.
    const int dias = (F(2022, 12, 31) - F(1984, 9, 1)) + 1;
    EXPECT_EQ(dias, 14001);
    const Carrera carrera = CarreraDeDias(dias);
    EXPECT_EQ(carrera.mesesTotales, 460);  // 38 y 4 m: band < 38y6m
    // The ordinary age as if contributing until reaching it: 65 on 15-7-2026.
    const auto ordinaria = FechaDeEdadOrdinaria(nacimiento, dias, hc, false, true);
    EXPECT_EQ(ordinaria.fecha, F(2026, 7, 15));
    EntradaAccesoAnticipada acceso;
    acceso.tipo = Anticipada::Involuntaria;
    acceso.hechoCausante = hc;
    acceso.nacimiento = nacimiento;
    acceso.edadOrdinaria = ordinaria.edad;
    acceso.mesesCotizados = carrera.mesesTotales;
    acceso.causaInvoluntaria = true;
    // From 2-1-2023 to 17-7-2023 there are 6 months and 15 days, just over the six months the law
    // asks of a job seeker.
    acceso.mesesDemandante = LapsoEntre(F(2023, 1, 2), hc).mesesTotales();
    EXPECT_TRUE(AccesoAnticipada2013(acceso).cumple);
    const auto reduccion = ReduccionAnticipada(Anticipada::Involuntaria, hc, ordinaria.fecha, carrera.mesesTotales);
    // The time early is 35 months and 28 days; the started month counts as a whole one.
    EXPECT_EQ(reduccion.meses, 36);
    EXPECT_EQ(TextoCentimos(reduccion.coeficiente.Centimos()), "22.50");
    // The trace names the figure and its provision.
    ASSERT_FALSE(reduccion.traza.datos.empty());
    EXPECT_EQ(reduccion.traza.datos.back().nombre, "coeficiente reductor");
    EXPECT_EQ(reduccion.traza.datos.back().norma, "art. 207.2 LGSS (Ley 21/2021)");

    EntradaBaseReguladora e;
    e.hechoCausante = hc;
    e.meses = MesesDe({1998, 6}, {2023, 5}, [](AnoMes m) -> std::optional<Centimos> {
        // The window ends in May 2023, so this leaves five gap months, January to May.
        if (!(m < AnoMes{2023, 1})) return std::nullopt;
        return Ref().Maxima(m);
    });
    const auto br = CalcularBaseReguladora(e);
    EXPECT_EQ(TextoCentimos(br.importe), "3179.71");
    // 300 months at 14 payments for every 12 months: 300 × 14 / 12 = 350.
    EXPECT_EQ(br.traza.Valor("divisor"), "350.00");
    EXPECT_EQ(br.aplicada.norma, "art. 209.1 LGSS (redacción hasta 2025)");
    const auto porcentaje = PorcentajePorMeses(hc.ano(), carrera.mesesTotales);
    EXPECT_EQ(porcentaje.porcentaje.Centimos(), 10000);
    const auto anticipada = ImporteAnticipada2013(reduccion, hc, br.importe, porcentaje.porcentaje, 305881);
    // The maximum is itself reduced, by 6 % here: 3058,81 × 0,94 = 2875,28.
    EXPECT_EQ(TextoCentimos(anticipada.tope), "2875.28");
    // Minimum under 65 with a spouse, 905,90: not reached.
    const auto cuantia = TopeYMinimos(hc, anticipada.importe, 305881, 90590, 678454);
    // 3179,71 × 0,775 = 2464,275…, rounded to 2464,28. It is under the reduced maximum, so neither
    // cap nor minimum changes it.
    EXPECT_EQ(TextoCentimos(cuantia.importe), "2464.28");
}

TEST(Ley2013Ejemplos, B5Woman2026BetterOfTwoWindowsMinimumAndGenderGap) {
    const Fecha nacimiento = F(1961, 6, 10), hc = F(2026, 6, 11);
    const auto reglas = ReglasDelHechoCausante(hc, false);
    EXPECT_TRUE(reglas.nueva209);
    // Two separate stretches of work, each needing its own extra day: 12603 + 2353 = 14956.
    const int dias = (F(2013, 12, 31) - F(1979, 7, 1)) + 1 + (F(2026, 6, 10) - F(2020, 1, 1)) + 1;
    EXPECT_EQ(dias, 14956);
    const Carrera carrera = CarreraDeDias(dias);
    EXPECT_EQ(carrera.mesesTotales, 491);  // 40 y 11 m
    const auto ordinaria = FechaDeEdadOrdinaria(nacimiento, dias, hc, true, false);
    EXPECT_EQ(ordinaria.fecha, F(2026, 6, 10));

    EntradaBaseReguladora e;
    e.hechoCausante = hc;
    e.dt41 = true;
    e.meses = MesesDe({2000, 9}, {2026, 4}, [](AnoMes m) -> std::optional<Centimos> {
        // These 72 months are the break between the two stretches in dias; change one and the
        // other must follow.
        if (AnoMes{2014, 1} <= m && m <= AnoMes{2019, 12}) return std::nullopt;
        return Ref().Minima(m);
    });
    const auto br = CalcularBaseReguladora(e);
    EXPECT_EQ(TextoCentimos(br.importe), "881.59");
    // Stops the test before the comparison is read when there is none. The losing window gives
    // 856,28, so the base kept is the higher 881,59.
    ASSERT_TRUE(br.comparada);
    EXPECT_EQ(TextoCentimos(br.comparada->baseReguladora), "856.28");
    const auto porcentaje = PorcentajePorMeses(hc.ano(), carrera.mesesTotales);
    EXPECT_EQ(porcentaje.porcentaje.Centimos(), 10000);
    const Centimos pension = (DecimalExacto::Unidades(br.importe, 2) * porcentaje.porcentaje).EntreCien().Centimos();
    const auto cuantia = TopeYMinimos(hc, pension, 335960, 93620, 880320);
    EXPECT_EQ(TextoCentimos(cuantia.complementoMinimos), "54.61");
    const auto brecha = ComplementoBrecha(hc, true, false, 2, Modalidad2013::Ordinaria);
    EXPECT_EQ(TextoCentimos(brecha.importe), "73.80");
    // The gender-gap amount goes on top of the pension already raised to the minimum. Added
    // before, it would give 881,59 + 73,80 = 955,39, over the minimum, and the complement of 54,61
    // would be lost.
    EXPECT_EQ(TextoCentimos(cuantia.importe + brecha.importe), "1010.00");
}
