// The bonus for delayed retirement from 2013: the percentage by career to
// 2021, 4 % from 2022 with the lump sum and the mixed option beside it, the
// half-year from April 2025, and the pension over the cap. EXAMPLES A1 and
// A2 reproduced to the cent.
#include <gtest/gtest.h>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

namespace {
EntradaDemora Entrada(Fecha hc, Fecha ordinaria, int meses, Centimos pension = 150000, Centimos maxima = 317504) {
    EntradaDemora e;
    e.hechoCausante = hc;
    e.fechaEdadOrdinaria = ordinaria;
    e.mesesCotizadosEnEdadOrdinaria = meses;
    e.pensionInicial = pension;
    e.pensionMaxima = maxima;
    return e;
}
}  // namespace

TEST(Ley2013Demora, ExampleA1TheSocialSecuritysOwnCase) {
    // 35 years contributed, initial pension 1500,00, two full years.
    const auto d = BonificacionDemora(Entrada(F(2024, 6, 1), F(2022, 6, 1), 420));
    ASSERT_TRUE(d.procede);
    EXPECT_EQ(d.anosCompletos, 2);
    // a) 4 % × 2 = 8 % of a BR of 1500,00 at 100 %: 120,00 a month.
    EXPECT_EQ(TextoDecimal(d.porcentajeAdicional), "8");
    const auto a = AplicarDemoraConTope(150000, DecimalExacto::Unidades(100), d.porcentajeAdicional, 317504, 472050);
    EXPECT_EQ(a.pension - 150000, 12000);
    // b) 800 × (21000 / 500) ^ (1 / 1,65) = 7706,86 a year; 15413,72.
    ASSERT_TRUE(d.tantoAlzadoPorAno);
    EXPECT_EQ(TextoCentimos(*d.tantoAlzadoPorAno), "7706.86");
    EXPECT_EQ(TextoCentimos(*d.tantoAlzado), "15413.72");
    // c) one year at 4 % (60,00 a month) and one year of lump sum.
    ASSERT_TRUE(d.mixta);
    EXPECT_EQ(d.mixta->anosPorcentaje, 1);
    EXPECT_EQ(d.mixta->anosTantoAlzado, 1);
    EXPECT_EQ(TextoDecimal(d.mixta->porcentaje), "4");
    EXPECT_EQ(TextoCentimos(d.mixta->tantoAlzado), "7706.86");
    EXPECT_FALSE(d.traza.incierta);
}

TEST(Ley2013Demora, ExampleA2TheLumpSumWithALongCareerRisesTenPercent) {
    // 1600,00 a month: 22400 / 500 = 44,8; 800 × 10,01785 = 8014,28 a year.
    const auto corta = BonificacionDemora(Entrada(F(2024, 6, 1), F(2022, 6, 1), 533, 160000));
    EXPECT_EQ(TextoCentimos(*corta.tantoAlzado), "16028.56");
    const auto larga = BonificacionDemora(Entrada(F(2024, 6, 1), F(2022, 6, 1), 534, 160000));
    EXPECT_EQ(TextoCentimos(*larga.tantoAlzadoPorAno), "8815.71");
    EXPECT_EQ(TextoCentimos(*larga.tantoAlzado), "17631.42");
    // Above the maximum the lump sum takes the maximum: 3175,04 × 14.
    const auto alta = BonificacionDemora(Entrada(F(2024, 6, 1), F(2022, 6, 1), 420, 400000, 317504));
    EXPECT_EQ(TextoCentimos(*alta.tantoAlzadoPorAno), "12140.76");
}

TEST(Ley2013Demora, To2021ThePercentageGoesByTheCareerAtTheOrdinaryAge) {
    struct Caso {
        Fecha hc;
        int meses;
        const char* porcentaje;
        bool incierta;
    } casos[] = {
        {F(2016, 6, 1), 299, "4.00", false},  // 2 years × 2 %
        {F(2016, 6, 1), 300, "5.50", true},   // exactly 25 years: 2,75 % (band UNCERTAIN)
        {F(2016, 6, 1), 443, "5.50", false},
        {F(2016, 6, 1), 444, "8.00", true},   // exactly 37 years
        {F(2016, 6, 1), 456, "8.00", false},
        {F(2021, 12, 31), 299, "4.00", false},
        {F(2022, 1, 1), 299, "8.00", false},  // from 2022: 4 % whatever the career
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hc.texto() + " " + std::to_string(c.meses));
        const Fecha ordinaria = F(c.hc.ano() - 2, c.hc.mes(), c.hc.dia());
        const auto d = BonificacionDemora(Entrada(c.hc, ordinaria, c.meses));
        EXPECT_EQ(d.anosCompletos, 2);
        EXPECT_EQ(TextoCentimos(d.porcentajeAdicional.Centimos()), c.porcentaje);
        EXPECT_EQ(d.traza.incierta, c.incierta);
        EXPECT_EQ(d.tantoAlzado.has_value(), c.hc.ano() >= 2022);
    }
}

TEST(Ley2013Demora, NoBonusWithoutAFullYearOrWithoutTheQualifyingPeriodAtTheOrdinaryAge) {
    // B1: 2 months 22 days after 10-3-2014.
    const auto b1 = BonificacionDemora(Entrada(F(2014, 6, 1), F(2014, 3, 10), 458));
    EXPECT_FALSE(b1.procede);
    EXPECT_EQ(b1.tiempo.meses, 2);
    EXPECT_EQ(b1.tiempo.dias, 22);
    auto e = Entrada(F(2016, 6, 1), F(2014, 6, 1), 300);
    e.carenciaEnEdadOrdinaria = false;
    EXPECT_FALSE(BonificacionDemora(e).procede);
}

TEST(Ley2013Demora, From1April2025AnExtraHalfYearAfterTheSecondFullYear) {
    struct Caso {
        Fecha hc, ordinaria;
        bool medio;
        const char* porcentaje;
    } casos[] = {
        {F(2025, 3, 31), F(2022, 8, 15), false, "8.00"},   // 2y7m16d, before 1-4-2025
        {F(2025, 4, 1), F(2022, 8, 15), true, "10.00"},    // 2y7m17d
        {F(2025, 4, 1), F(2022, 10, 1), false, "8.00"},    // 2y6m exactly: not more than 6 months
        {F(2025, 4, 1), F(2022, 9, 30), true, "10.00"},    // 2y6m2d
        {F(2025, 4, 1), F(2023, 9, 1), false, "4.00"},     // 1y7m: the second year is not complete
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hc.texto() + " " + c.ordinaria.texto());
        const auto d = BonificacionDemora(Entrada(c.hc, c.ordinaria, 420));
        EXPECT_EQ(d.medioAno, c.medio);
        EXPECT_EQ(TextoCentimos(d.porcentajeAdicional.Centimos()), c.porcentaje);
        // Two and a half years of 7706,86.
        if (c.medio) {
            EXPECT_EQ(TextoCentimos(*d.tantoAlzado), "19267.15");
        }
    }
}

TEST(Ley2013Demora, TheMixedOptionFrom18May2023ByItsYears) {
    EXPECT_FALSE(BonificacionDemora(Entrada(F(2023, 5, 17), F(2021, 5, 17), 420)).mixta);
    EXPECT_TRUE(BonificacionDemora(Entrada(F(2023, 5, 18), F(2021, 5, 18), 420)).mixta);
    EXPECT_FALSE(BonificacionDemora(Entrada(F(2024, 5, 18), F(2023, 5, 18), 420)).mixta);  // one year
    // 11 years to 27-8-2026: 5 as lump sum, 6 at 4 %.
    const auto once = BonificacionDemora(Entrada(F(2026, 8, 27), F(2015, 8, 27), 420));
    EXPECT_EQ(once.mixta->anosTantoAlzado, 5);
    EXPECT_EQ(once.mixta->anosPorcentaje, 6);
    EXPECT_FALSE(once.traza.incierta);
    // From 28-8-2026 (a wording seen in one source only): 9 years → 5 + 4; 8 → 4 + 4.
    const auto nueve = BonificacionDemora(Entrada(F(2026, 8, 28), F(2017, 8, 28), 420));
    EXPECT_EQ(nueve.mixta->anosTantoAlzado, 5);
    EXPECT_EQ(nueve.mixta->anosPorcentaje, 4);
    EXPECT_TRUE(nueve.traza.incierta);
    const auto ocho = BonificacionDemora(Entrada(F(2026, 8, 28), F(2018, 8, 28), 420));
    EXPECT_EQ(ocho.mixta->anosTantoAlzado, 4);
    EXPECT_EQ(ocho.mixta->anosPorcentaje, 4);
}

TEST(Ley2013Demora, OverTheCapTheUnusedPercentageIsPaidYearlyOnTheMaximum) {
    const DecimalExacto cien = DecimalExacto::Unidades(100), cuatro = DecimalExacto::Unidades(4);
    // 2013: maximum 2548,12, maximum base 3425,70. BR 3000,00 is already over
    // the cap: all 4 % unused: 2548,12 × 14 × 4 % = 1426,95 → 1427 euros.
    const auto todo = AplicarDemoraConTope(300000, cien, cuatro, 254812, 342570);
    EXPECT_EQ(todo.pension, 254812);
    EXPECT_EQ(TextoCentimos(todo.cantidadAnual), "1427.00");
    EXPECT_EQ(TextoCentimos(todo.porPaga), "101.93");
    // BR 2500,00: 2600,00 with the bonus, 51,88 over the cap; 35673,68 ×
    // 51,88 / 2500 = 740,30 → 741 euros.
    const auto parte = AplicarDemoraConTope(250000, cien, cuatro, 254812, 342570);
    EXPECT_EQ(TextoCentimos(parte.cantidadAnual), "741.00");
    EXPECT_EQ(TextoCentimos(parte.porPaga), "52.93");
    // The pension and the amount no more than the maximum base × 12:
    // 3000,00 × 12 − 35673,68 = 326,32.
    const auto limitada = AplicarDemoraConTope(300000, cien, cuatro, 254812, 300000);
    EXPECT_EQ(TextoCentimos(limitada.cantidadAnual), "326.32");
    // Below the cap the bonus goes into the pension.
    const auto bajo = AplicarDemoraConTope(200000, cien, cuatro, 254812, 342570);
    EXPECT_EQ(TextoCentimos(bajo.pension), "2080.00");
    EXPECT_EQ(bajo.cantidadAnual, 0);
}
