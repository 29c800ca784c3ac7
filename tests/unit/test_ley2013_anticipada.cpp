// Early retirement from 2013: access, the reduction of each era (quarters to
// 2021, months from 2022) at its boundaries and career bands, and the caps
// (0,25 % and 0,50 % a quarter, DT 34). Expectations worked by hand.
#include <gtest/gtest.h>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

namespace {
EdadOrdinaria Edad(int anos, int meses) {
    EdadOrdinaria e;
    e.anos = anos;
    e.meses = meses;
    return e;
}
EntradaAccesoAnticipada Acceso(Anticipada tipo, Fecha hc, Fecha nacimiento, EdadOrdinaria edad, int meses) {
    EntradaAccesoAnticipada e;
    e.tipo = tipo;
    e.hechoCausante = hc;
    e.nacimiento = nacimiento;
    e.edadOrdinaria = edad;
    e.mesesCotizados = meses;
    e.causaInvoluntaria = true;
    e.mesesDemandante = 6;
    return e;
}
}  // namespace

TEST(Ley2013Anticipada, AccessUntil16March2013ByRealAge61Or63And33Years) {
    const Fecha hc = F(2013, 2, 1);
    EXPECT_TRUE(AccesoAnticipada2013(Acceso(Anticipada::Involuntaria, hc, F(1952, 1, 15), Edad(65, 1), 396)).cumple);
    const auto joven = AccesoAnticipada2013(Acceso(Anticipada::Involuntaria, hc, F(1952, 2, 15), Edad(65, 1), 396));
    EXPECT_FALSE(joven.cumple);
    EXPECT_EQ(joven.fechaEdadMinima, F(2013, 2, 15));
    EXPECT_EQ(joven.faltas.size(), 1u);
    EXPECT_TRUE(AccesoAnticipada2013(Acceso(Anticipada::Voluntaria, F(2013, 3, 16), F(1950, 3, 16), Edad(65, 1), 396)).cumple);
    EXPECT_FALSE(AccesoAnticipada2013(Acceso(Anticipada::Voluntaria, F(2013, 3, 16), F(1950, 3, 17), Edad(65, 1), 396)).cumple);
    EXPECT_FALSE(AccesoAnticipada2013(Acceso(Anticipada::Involuntaria, hc, F(1950, 1, 1), Edad(65, 1), 395)).cumple);
}

TEST(Ley2013Anticipada, AccessFrom17March2013ByTheOrdinaryAgeLessFourOrTwoYears) {
    // 2019, short career: ordinary age 65y8m; voluntary from 63y8m, 35 years.
    const Fecha hc = F(2019, 6, 1);
    auto e = Acceso(Anticipada::Voluntaria, hc, F(1955, 10, 1), Edad(65, 8), 420);
    const auto si = AccesoAnticipada2013(e);
    EXPECT_TRUE(si.cumple);
    EXPECT_EQ(si.fechaEdadMinima, F(2019, 6, 1));
    e.nacimiento = F(1955, 10, 2);
    EXPECT_FALSE(AccesoAnticipada2013(e).cumple);
    e.nacimiento = F(1955, 10, 1);
    e.mesesCotizados = 419;
    EXPECT_FALSE(AccesoAnticipada2013(e).cumple);
    // The pension must be above the minimum at 65.
    e.mesesCotizados = 420;
    e.pension = 67740;
    e.minimo65 = 67740;
    EXPECT_FALSE(AccesoAnticipada2013(e).cumple);
    e.pension = 67741;
    EXPECT_TRUE(AccesoAnticipada2013(e).cumple);

    // B3: involuntary, 65 − 4 = 61 on 15-7-2022; 460 months; dismissal and
    // six months as a job seeker.
    auto b3 = Acceso(Anticipada::Involuntaria, F(2023, 7, 17), F(1961, 7, 15), Edad(65, 0), 460);
    const auto r = AccesoAnticipada2013(b3);
    EXPECT_TRUE(r.cumple);
    EXPECT_EQ(r.fechaEdadMinima, F(2022, 7, 15));
    b3.causaInvoluntaria = false;
    b3.mesesDemandante = 5;
    EXPECT_EQ(AccesoAnticipada2013(b3).faltas.size(), 2u);
}

TEST(Ley2013Anticipada, ReductionByQuarterOrFractionTo2021AndByMonthOrFractionFrom2022) {
    struct Caso {
        Anticipada tipo;
        Fecha hc, ordinaria;
        int mesesCotizados;
        bool subsidio;
        int meses, trimestres;
        const char* coeficiente;  // percent, two decimals
        bool incierta;
    } casos[] = {
        // 16-3-2013 (art. 161 bis): 35m23d → 36 months, 12 quarters × 1,875 (< 38y6m) or 1,625.
        {Anticipada::Involuntaria, F(2013, 3, 16), F(2016, 3, 10), 461, false, 36, 12, "22.50", false},
        {Anticipada::Involuntaria, F(2013, 3, 16), F(2016, 3, 10), 462, false, 36, 12, "19.50", false},
        // 17-3-2013: voluntary, 44y6m or more, 24 months = 8 quarters × 1,625; a day more is a 9th.
        {Anticipada::Voluntaria, F(2013, 3, 17), F(2015, 3, 17), 534, false, 24, 8, "13.00", false},
        {Anticipada::Voluntaria, F(2013, 3, 17), F(2015, 3, 18), 534, false, 25, 9, "14.63", false},  // 14,625
        {Anticipada::Voluntaria, F(2013, 3, 17), F(2015, 3, 17), 533, false, 24, 8, "14.00", false},
        {Anticipada::Involuntaria, F(2013, 3, 17), F(2016, 3, 17), 497, false, 36, 12, "21.00", false},
        // The last day of 2021 and the first of 2022: 24 months, voluntary, < 38y6m.
        {Anticipada::Voluntaria, F(2021, 12, 31), F(2023, 12, 31), 400, false, 24, 8, "16.00", false},
        {Anticipada::Voluntaria, F(2022, 1, 1), F(2024, 1, 1), 400, false, 24, 8, "21.00", false},
        // The monthly tables' first and last rows.
        {Anticipada::Involuntaria, F(2022, 1, 1), F(2022, 1, 20), 400, false, 1, 1, "0.63", false},
        {Anticipada::Involuntaria, F(2022, 1, 1), F(2026, 1, 1), 540, false, 48, 16, "24.00", false},
        {Anticipada::Voluntaria, F(2022, 1, 1), F(2022, 2, 1), 540, false, 1, 1, "2.81", false},
        // Art. 208.3: voluntary on the subsidy, the involuntary table (row 10, an uncertain row).
        {Anticipada::Voluntaria, F(2024, 5, 1), F(2025, 3, 1), 470, true, 10, 4, "5.83", true},
        {Anticipada::Voluntaria, F(2024, 5, 1), F(2025, 3, 1), 470, false, 10, 4, "4.67", false},
        // B3: 35 months 28 days → 36, < 38y6m.
        {Anticipada::Involuntaria, F(2023, 7, 17), F(2026, 7, 15), 460, false, 36, 12, "22.50", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hc.texto() + " " + c.ordinaria.texto() + " " + std::to_string(c.mesesCotizados));
        const auto r = ReduccionAnticipada(c.tipo, c.hc, c.ordinaria, c.mesesCotizados, c.subsidio);
        EXPECT_EQ(r.meses, c.meses);
        EXPECT_EQ(r.trimestres, c.trimestres);
        EXPECT_EQ(TextoCentimos(r.coeficiente.Centimos(true)), c.coeficiente);
        EXPECT_EQ(r.traza.incierta, c.incierta);
    }
}

TEST(Ley2013Anticipada, ExampleB3ReducedPensionUnderItsCap) {
    const auto r = ReduccionAnticipada(Anticipada::Involuntaria, F(2023, 7, 17), F(2026, 7, 15), 460);
    const auto a = ImporteAnticipada2013(r, F(2023, 7, 17), 317971, DecimalExacto::Unidades(100), 305881);
    EXPECT_EQ(TextoCentimos(a.importe), "2464.28");  // 3179,71 × 0,775 = 2464,2752
    EXPECT_EQ(TextoCentimos(a.tope), "2875.28");     // 3058,81 × (1 − 0,50 % × 12)
    EXPECT_FALSE(a.topeAplicado);
    EXPECT_FALSE(a.traza.incierta);
}

TEST(Ley2013Anticipada, TheCapCutsTheMaximumByAQuarterPercentTo16March2013AndHalfAfter) {
    // Involuntary, 12 quarters, < 38y6m: 22,5 %; BR 3500,00 at 100 % → 2712,50.
    const auto antes = ReduccionAnticipada(Anticipada::Involuntaria, F(2013, 3, 16), F(2016, 3, 10), 400);
    const auto a = ImporteAnticipada2013(antes, F(2013, 3, 16), 350000, DecimalExacto::Unidades(100), 254812);
    EXPECT_EQ(TextoCentimos(a.reducido), "2712.50");
    EXPECT_EQ(TextoCentimos(a.importe), "2471.68");  // 2548,12 × 0,97 = 2471,6764
    EXPECT_TRUE(a.topeAplicado);
    const auto despues = ReduccionAnticipada(Anticipada::Involuntaria, F(2013, 3, 17), F(2016, 3, 11), 400);
    const auto b = ImporteAnticipada2013(despues, F(2013, 3, 17), 350000, DecimalExacto::Unidades(100), 254812);
    EXPECT_EQ(TextoCentimos(b.importe), "2395.23");  // 2548,12 × 0,94 = 2395,2328
    // 2022: the voluntary cap as in 2021 is an uncertain reading.
    const auto v22 = ReduccionAnticipada(Anticipada::Voluntaria, F(2022, 6, 1), F(2024, 6, 1), 400);
    const auto c = ImporteAnticipada2013(v22, F(2022, 6, 1), 400000, DecimalExacto::Unidades(100), 281918);
    EXPECT_EQ(TextoCentimos(c.reducido), "3160.00");  // 4000 × 0,79
    EXPECT_EQ(TextoCentimos(c.importe), "2706.41");   // 2819,18 × 0,96 = 2706,4128
    EXPECT_TRUE(c.traza.incierta);
}

TEST(Ley2013Anticipada, Dt34OnTheMaximumPensionNeverBelowThe2021Rules) {
    // EXAMPLES A3: 2024, maximum 3175,00, BR 3400,00, 8 months early,
    // < 38y6m. DT 34 (2024, 8 months): 1,79 % → 3118,1675. The 2021 rules:
    // 3 quarters × 2 % → 3196,00, capped at 3175 × 0,985 = 3127,375. The
    // higher, 3127,375, rounds to 3127,38.
    const auto r = ReduccionAnticipada(Anticipada::Voluntaria, F(2024, 6, 1), F(2025, 2, 1), 400);
    ASSERT_EQ(r.meses, 8);
    const auto a = ImporteAnticipada2013(r, F(2024, 6, 1), 340000, DecimalExacto::Unidades(100), 317500);
    EXPECT_TRUE(a.dt34);
    EXPECT_TRUE(a.garantia2021);
    EXPECT_EQ(TextoCentimos(a.importe), "3127.38");
    EXPECT_EQ(a.traza.Valor("pensión máxima reducida"), "3118.17");
    EXPECT_TRUE(a.traza.incierta);
    // BR below the maximum: the 208.2 table on BR × percentage (4,40 %).
    const auto b = ImporteAnticipada2013(r, F(2024, 6, 1), 200000, DecimalExacto::Unidades(100), 317500);
    EXPECT_FALSE(b.dt34);
    EXPECT_EQ(TextoCentimos(b.importe), "1912.00");
}

TEST(Ley2013Anticipada, Dt34ComparesTheBaseTo31March2025AndBaseTimesPercentageAfter) {
    // BR 3400,00 over the 2025 maximum 3267,60, percentage 90: BR × % =
    // 3060,00, below it. 8 months, < 38y6m.
    const auto r = ReduccionAnticipada(Anticipada::Voluntaria, F(2025, 3, 31), F(2025, 11, 30), 400);
    ASSERT_EQ(r.meses, 8);
    const auto marzo = ImporteAnticipada2013(r, F(2025, 3, 31), 340000, DecimalExacto::Unidades(90), 326760);
    // DT 34 applies: 3267,60 × (1 − 2,08 %) = 3199,63 would exceed 3060,00,
    // which a reduction cannot raise.
    EXPECT_TRUE(marzo.dt34);
    EXPECT_EQ(TextoCentimos(marzo.importe), "3060.00");
    EXPECT_TRUE(marzo.traza.incierta);
    const auto r2 = ReduccionAnticipada(Anticipada::Voluntaria, F(2025, 4, 1), F(2025, 12, 1), 400);
    const auto abril = ImporteAnticipada2013(r2, F(2025, 4, 1), 340000, DecimalExacto::Unidades(90), 326760);
    EXPECT_FALSE(abril.dt34);
    EXPECT_EQ(TextoCentimos(abril.importe), "2925.36");  // 3060 × 0,956
    EXPECT_TRUE(abril.traza.incierta);  // the date the comparison changed
}
