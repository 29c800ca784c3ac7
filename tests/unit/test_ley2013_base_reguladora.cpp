// The regulatory base for causing dates from 2013: the window and divisor of
// each year, the 24 months at face value, the updating by prices, the gap
// rules of each era, the best months and the better of two windows from
// 2026, and the worked examples B1, B3 and B5 of data/law, year by year.
#include <gtest/gtest.h>

#include <functional>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

namespace {

// Months from `desde` to `hasta`, each with the same base, minimum and index.
std::vector<MesDeBases> Meses(AnoMes desde, AnoMes hasta, std::optional<Centimos> base, Centimos minima = 70000,
                              std::int64_t indice = 100) {
    // Both ends are included, so N months ending at `u` run from Menos(u, N - 1) to `u`. Walking
    // ordinals carries the loop over the change of year; a `hasta` before `desde` gives an empty
    // list.
    std::vector<MesDeBases> r;
    for (int o = desde.Ordinal(); o <= hasta.Ordinal(); ++o)
        r.push_back({AnoMes::DeOrdinal(o), base, false, minima, {DecimalExacto::Unidades(indice)}});
    return r;
}
// Replaces the base and the part-time mark of one month and leaves its minimum and index as Meses
// set them. A month that is not in the list is passed over silently, so the list must already
// cover it. Passing std::nullopt turns the month into a gap.
void Poner(std::vector<MesDeBases>& meses, AnoMes m, std::optional<Centimos> base, bool parcial = false) {
    for (auto& x : meses)
        if (x.mes == m) {
            x.base = base;
            // Written even when the argument is left out, so a second call on the same month
            // clears an earlier part-time mark.
            x.parcial = parcial;
        }
}
// With the window's last month as `m`, Menos(m, i) is the month that the result holds at
// detalle[i], since the detail runs from the latest month back. Position 25 is therefore Menos(m,
// 24).
AnoMes Menos(AnoMes m, int meses) { return AnoMes::DeOrdinal(m.Ordinal() - meses); }

// Takes the months by value, so a test can alter its own list and calculate again. In the result,
// `aplicada` is the window that was used and `comparada` the one it was weighed against, empty
// when there was a single candidate.
BaseReguladora Calcular(Fecha hc, std::vector<MesDeBases> meses, bool dt41 = false, bool despedido = false) {
    EntradaBaseReguladora e;
    e.hechoCausante = hc;
    e.meses = std::move(meses);
    e.dt41 = dt41;
    e.despedido55 = despedido;
    return CalcularBaseReguladora(e);
}

}  // namespace

// The day of the month plays no part: 28/2/2013 gives December 2012. January checks the step back
// over the year, 1/1/2013 giving November 2012.
TEST(Ley2013BaseReguladora, WindowEndsTheMonthBeforeTheOnePrecedingTheCausingMonth) {
    EXPECT_EQ(UltimoMesVentana(F(2014, 6, 1)), (AnoMes{2014, 4}));
    EXPECT_EQ(UltimoMesVentana(F(2013, 1, 1)), (AnoMes{2012, 11}));
    EXPECT_EQ(UltimoMesVentana(F(2013, 2, 28)), (AnoMes{2012, 12}));
}

TEST(Ley2013BaseReguladora, MonthsAndDivisorOfEachYearAtItsFirstAndLastDay) {
    // All bases 1000,00 except the window's first month, 1224,00, and the
    // month before it, 9999,99 (outside): (N − 1) × 1000 + 1224 over the
    // divisor shows both the window and the divisor.
    struct Caso {
        // The divisors are 7/6 of the months (192 × 7/6 = 224, 300 × 7/6 = 350), so a flat 1000,00
        // would give 857,14 in every row and hide a wrong window. The extra 224 in the first month
        // is what sets the rows apart.
        Fecha hc;
        int meses;
        const char* base;
    } casos[] = {
        {F(2013, 1, 1), 192, "858.14"},    // 192224 / 224 = 858,1429
        {F(2013, 12, 31), 192, "858.14"},
        {F(2014, 1, 1), 204, "858.08"},    // 204224 / 238 = 858,0840
        {F(2021, 12, 31), 288, "857.81"},  // 288224 / 336 = 857,8095
        {F(2022, 1, 1), 300, "857.78"},    // 300224 / 350 = 857,7829
        {F(2025, 12, 31), 300, "857.78"},
    };
    for (const auto& c : casos) {
        const AnoMes ultimo = UltimoMesVentana(c.hc);
        // One less than the count, because the last month is itself part of the window: 192 months
        // ending in 11/2012 begin in 12/1996.
        const AnoMes primero = Menos(ultimo, c.meses - 1);
        // One month more than the window needs, to hold the 9999,99. A window that began a month
        // early would take it in and shift the result by far more than a cent.
        auto meses = Meses(Menos(primero, 1), ultimo, 100000);
        Poner(meses, primero, 122400);
        Poner(meses, Menos(primero, 1), 999999);
        const auto r = Calcular(c.hc, meses);
        SCOPED_TRACE(c.hc.texto());
        EXPECT_FALSE(r.falta);
        EXPECT_EQ(r.aplicada.meses, c.meses);
        EXPECT_EQ(r.aplicada.primero, primero);
        EXPECT_EQ(TextoCentimos(r.importe), c.base);
        // Up to 2025 there is a single window unless the dismissed-at-55 option is asked for.
        EXPECT_FALSE(r.comparada);
    }
}

TEST(Ley2013BaseReguladora, The24LatestMonthsAtFaceValueTheOthersUpdatedToMonth25) {
    // 2014: 204 months. Months 1-24 carry an index of 999 (never used),
    // month 25 an index of 100, older months 50: updated × 2.
    const Fecha hc = F(2014, 6, 1);
    const AnoMes ultimo = UltimoMesVentana(hc);
    // Index 50 goes in everywhere first; the loop then overwrites the 25 latest months and leaves
    // 204 - 25 = 179 at 50.
    auto meses = Meses(Menos(ultimo, 203), ultimo, 100000, 70000, 50);
    for (auto& m : meses) {
        // Counted from 1 at the window's last month, as the law's "month 25" is; hence the + 1.
        const int posicion = ultimo.Ordinal() - m.mes.Ordinal() + 1;
        if (posicion <= 24) m.ipc = {DecimalExacto::Unidades(999)};
        if (posicion == 25) m.ipc = {DecimalExacto::Unidades(100)};
    }
    const auto r = Calcular(hc, meses);
    // 24 × 1000 + 1000 + 179 × 2000 = 383000; / 238 = 1609,2437.
    EXPECT_EQ(r.aplicada.sumaNominal, 2400000);
    // Month 25 is updated by 100 / 100 and so stays at 1000,00; the 179 older ones by 100 / 50:
    // 1000 + 358000 = 359000,00. An index of 999 used by mistake as numerator or divisor would
    // show here.
    EXPECT_EQ(r.aplicada.sumaActualizada, 35900000);
    EXPECT_EQ(r.aplicada.mes25, Menos(ultimo, 24));
    EXPECT_EQ(TextoCentimos(r.importe), "1609.24");
}

TEST(Ley2013BaseReguladora, GapsTo2025First48AtTheMinimumTheRestAtHalfCountedFromTheMostRecent) {
    // 2015: 216 months ÷ 252. The 60 latest months are gaps, minimum 700,00:
    // 48 × 700 + 12 × 350 + 156 × 1000 = 193800; / 252 = 769,0476.
    const Fecha hc = F(2015, 6, 10);
    const AnoMes ultimo = UltimoMesVentana(hc);
    auto meses = Meses(Menos(ultimo, 215), ultimo, 100000);
    // Gaps reach past month 24, so the first 48 include face-value and updated months alike. The
    // constant index keeps updating from changing the figures.
    for (int i = 0; i < 60; ++i) Poner(meses, Menos(ultimo, i), std::nullopt);
    const auto r = Calcular(hc, meses);
    EXPECT_EQ(TextoCentimos(r.importe), "769.05");
    ASSERT_EQ(r.aplicada.detalle.size(), 216u);
    // Gap numbers start at 1 and the detail at 0. As the gaps here are the latest months,
    // detalle[47] is gap 48, the last at the full minimum, and detalle[48] is gap 49, the first at
    // half.
    EXPECT_EQ(r.aplicada.detalle[0].numeroLaguna, 1);
    EXPECT_EQ(r.aplicada.detalle[47].origen, OrigenBase::Laguna100);
    EXPECT_EQ(r.aplicada.detalle[48].origen, OrigenBase::Laguna50);
    EXPECT_EQ(r.aplicada.detalle[48].importe, 35000);
    EXPECT_TRUE(r.traza.incierta);  // which 48 come first; the lowest minimum of all
    EXPECT_EQ(r.traza.lecturasInciertas.size(), 2u);
}

TEST(Ley2013BaseReguladora, APartMonthIsToppedUpToTheMinimumAndAWholeOneIsNot) {
    const Fecha hc = F(2014, 6, 1);
    const AnoMes ultimo = UltimoMesVentana(hc);
    auto meses = Meses(Menos(ultimo, 203), ultimo, 100000);
    // Month 4 of the window, among the 24 at face value, with 300,00 against a minimum of 700,00.
    Poner(meses, Menos(ultimo, 3), 30000, true);
    const auto parcial = Calcular(hc, meses);
    EXPECT_EQ(TextoCentimos(parcial.importe), "855.88");  // 203000 + 700 = 203700; / 238
    EXPECT_EQ(parcial.aplicada.detalle[3].origen, OrigenBase::ParcialCompletada);
    // Same base without the part-time mark: the 300,00 stands, so the sum falls by the 400,00 of
    // the top-up.
    Poner(meses, Menos(ultimo, 3), 30000, false);
    EXPECT_EQ(TextoCentimos(Calcular(hc, meses).importe), "854.20");  // 203300 / 238
}

TEST(Ley2013BaseReguladora, From2026TheBestMonthsOfALongerWindowAgainstTheOldRule) {
    // The last day of 2025: 300 ÷ 350 only. The first of 2026: 302 best of
    // 304 ÷ 352,33 against 300 ÷ 350, the higher taken.
    const AnoMes u25 = UltimoMesVentana(F(2025, 12, 31)), u26 = UltimoMesVentana(F(2026, 1, 1));
    // Exactly the 300 months of the window; from 2026 the lists need 304, or the longer window
    // would lack a month.
    const auto llano25 = Calcular(F(2025, 12, 31), Meses(Menos(u25, 299), u25, 100000));
    EXPECT_EQ(TextoCentimos(llano25.importe), "857.14");
    EXPECT_FALSE(llano25.comparada);
    const auto llano = Calcular(F(2026, 1, 1), Meses(Menos(u26, 303), u26, 100000));
    // With level bases the new rule wins by one cent, and just because its divisor is 352,33 and
    // not the exact 302 × 7/6 = 352,3333.
    EXPECT_EQ(TextoCentimos(llano.importe), "857.15");  // 302000 / 352,33 = 857,1510
    EXPECT_EQ(llano.aplicada.regla, "nueva 209.1");
    ASSERT_TRUE(llano.comparada);
    EXPECT_EQ(TextoCentimos(llano.comparada->baseReguladora), "857.14");

    // The four oldest months at 2000,00: the new rule keeps them and drops
    // two months of 1000,00: 298 × 1000 + 4 × 2000 = 306000; / 352,33.
    auto altas = Meses(Menos(u26, 303), u26, 100000);
    // Offsets 300 to 303 lie in the 304-month window but outside the latest 300, so these bases
    // reach the new rule and leave the old one at 857,14.
    for (int i = 300; i < 304; ++i) Poner(altas, Menos(u26, i), 200000);
    const auto r = Calcular(F(2026, 1, 1), altas);
    EXPECT_EQ(TextoCentimos(r.importe), "868.50");
    // Still 24 × 1000,00: neither of the two dropped months was taken from the face-value ones,
    // although they tie at 1000,00.
    EXPECT_EQ(r.aplicada.sumaNominal, 2400000);
    int descartados = 0;
    // Dropped months stay in the detail with a mark, so whoever adds up the detail must allow for
    // them.
    for (const auto& m : r.aplicada.detalle) descartados += m.descartado;
    EXPECT_EQ(descartados, 2);

    // The four oldest months low: the new rule drops two of them but keeps
    // two; the old window leaves all four out and wins.
    auto bajas = Meses(Menos(u26, 303), u26, 100000);
    for (int i = 300; i < 304; ++i) Poner(bajas, Menos(u26, i), 10000);
    const auto v = Calcular(F(2026, 1, 1), bajas);
    // New: 300 × 1000 + 2 × 100 = 300200; / 352,33 = 852,04. Old: 857,14.
    EXPECT_EQ(v.aplicada.regla, "antigua 209.1");
    // The result is the higher of the two sides, and the losing one remains readable in
    // `comparada` with its own base.
    EXPECT_EQ(TextoCentimos(v.importe), "857.14");
    ASSERT_TRUE(v.comparada);
    EXPECT_EQ(TextoCentimos(v.comparada->baseReguladora), "852.04");
}

TEST(Ley2013BaseReguladora, TheOldSideLastsTo2043WithItsLongerWindowsAsAnUncertainReading) {
    // 2040: 300 ÷ 350 against 324 best of 348 ÷ 378 (art. 209.1 from 2037).
    const Fecha hc40 = F(2040, 12, 31), hc41 = F(2041, 1, 1), hc44 = F(2044, 1, 1);
    const auto a = Calcular(hc40, Meses(Menos(UltimoMesVentana(hc40), 347), UltimoMesVentana(hc40), 100000));
    ASSERT_TRUE(a.comparada);
    // Level bases make the two sides tie, as 324 × 7/6 = 378 and 300 × 7/6 = 350 are both exact.
    // Adding the months avoids depending on which side is applied. `meses` is the length of the
    // window, 348, and not the 324 months kept.
    EXPECT_EQ(a.aplicada.meses + a.comparada->meses, 348 + 300);
    EXPECT_FALSE(a.traza.incierta);
    // 2041: the old side is 306 ÷ 357, read as the last 306 months, all counted.
    const auto b = Calcular(hc41, Meses(Menos(UltimoMesVentana(hc41), 347), UltimoMesVentana(hc41), 100000));
    ASSERT_TRUE(b.comparada);
    // Another tie (306 × 7/6 = 357), so the old side is found by its 306 months, wherever it ended
    // up. The divisor is compared in hundredths, 357,00.
    EXPECT_EQ(b.aplicada.meses == 306 ? b.aplicada.divisor.Centimos() : b.comparada->divisor.Centimos(), 35700);
    EXPECT_TRUE(b.traza.incierta);
    // 2044: the new rule alone.
    EXPECT_FALSE(Calcular(hc44, Meses(Menos(UltimoMesVentana(hc44), 347), UltimoMesVentana(hc44), 100000)).comparada);
}

TEST(Ley2013BaseReguladora, From2026Dt41FillsGapMonths49To84ForWomen) {
    // 90 gap months, the latest ones, minimum 1000,00; the other months
    // 1500,00. Woman, new rule: 60 × 1000 + 24 × 800 + 6 × 500, the two
    // lowest (500) dropped, + 214 × 1500 = 402200; / 352,33 = 1141,54.
    // Old rule: 48 × 1000 + 42 × 500 + 210 × 1500 = 384000; / 350 = 1097,14.
    const Fecha hc = F(2026, 3, 2);
    const AnoMes u = UltimoMesVentana(hc);
    auto meses = Meses(Menos(u, 303), u, 150000, 100000);
    // The 24 face-value months are all gaps here, and 304 - 90 = 214 months keep their 1500,00.
    for (int i = 0; i < 90; ++i) Poner(meses, Menos(u, i), std::nullopt);
    const auto mujer = Calcular(hc, meses, true);
    EXPECT_EQ(TextoCentimos(mujer.importe), "1141.54");
    // Edges of the bands under `dt41`: gap 60 is the last at 100 %, gaps 61 to 84 take 80 %, and
    // gap 85 is the first at 50 %.
    EXPECT_EQ(mujer.aplicada.detalle[59].origen, OrigenBase::Laguna100);
    EXPECT_EQ(mujer.aplicada.detalle[60].origen, OrigenBase::Laguna80);
    EXPECT_EQ(mujer.aplicada.detalle[83].importe, 80000);
    EXPECT_EQ(mujer.aplicada.detalle[84].origen, OrigenBase::Laguna50);
    ASSERT_TRUE(mujer.comparada);
    // The old side gets no benefit from `dt41`: 48 gaps in full and 42 at half, the same as
    // without it.
    EXPECT_EQ(TextoCentimos(mujer.comparada->baseReguladora), "1097.14");
    // A man without the child condition: 48 at 100 %, the rest at 50 %:
    // 48000 + 40 × 500 (two dropped) + 321000 = 389000; / 352,33 = 1104,08.
    const auto hombre = Calcular(hc, meses, false);
    EXPECT_EQ(TextoCentimos(hombre.importe), "1104.08");
}

TEST(Ley2013BaseReguladora, DismissedAt55TakesTheLongerWindowWhenBetterTo2021) {
    // 2016: 228 ÷ 266 against 240 ÷ 280; the 12 oldest of the 240 at 3000,00.
    const Fecha hc = F(2016, 12, 31);
    const AnoMes u = UltimoMesVentana(hc);
    auto meses = Meses(Menos(u, 239), u, 100000);
    // Offsets 228 to 239 are the twelve months that the 240-month window has and the ordinary
    // 228-month one lacks.
    for (int i = 228; i < 240; ++i) Poner(meses, Menos(u, i), 300000);
    // Without the dismissal mark the 3000,00 bases lie outside the window and count for nothing.
    EXPECT_EQ(TextoCentimos(Calcular(hc, meses).importe), "857.14");  // 228000 / 266
    const auto r = Calcular(hc, meses, false, true);
    // 228 × 1000 + 12 × 3000 = 264000. Both divisors are again 7/6 of the months, so the gain
    // comes from the higher bases alone.
    EXPECT_EQ(TextoCentimos(r.importe), "942.86");  // 264000 / 280
    EXPECT_EQ(r.aplicada.regla, "despedido 55");
    // 2022: the option is gone.
    const Fecha hc22 = F(2022, 1, 1);
    const AnoMes u22 = UltimoMesVentana(hc22);
    // The mark is set, yet no second window is weighed.
    EXPECT_FALSE(Calcular(hc22, Meses(Menos(u22, 299), u22, 100000), false, true).comparada);
}

TEST(Ley2013BaseReguladora, AMissingMonthOfTheWindowIsNamed) {
    const Fecha hc = F(2014, 6, 1);
    const AnoMes u = UltimoMesVentana(hc);
    // Leaves out the oldest month entirely. That differs from a gap, which has its entry, with a
    // minimum and an index, and just no base.
    auto meses = Meses(Menos(u, 202), u, 100000);  // one month short
    const auto r = Calcular(hc, meses);
    ASSERT_TRUE(r.falta);
    // Read after the ASSERT, which ends the test when the optional is empty. The amount stays at 0
    // and no partial figure is given.
    EXPECT_EQ(*r.falta, Menos(u, 203));
    EXPECT_EQ(r.importe, 0);
}

// ---- The worked examples of data/law (EXAMPLES.md, B1, B3, B5) -------------------

namespace {

// Expected sums of one calendar year, in euros as TextoCentimos writes them: the bases before and
// after updating.
struct Anual {
    int ano;
    const char* nominal;
    const char* actualizado;
};

// The appendix's sums of the updated months (months 25 to N), year by year.
void ComprobarAnos(const CalculoVentana& v, const std::vector<Anual>& esperado) {
    std::map<int, std::pair<Centimos, DecimalExacto>> porAno;
    for (const auto& m : v.detalle) {
        // Face-value months are left out, so the year of month 25 is usually a partial one: in B1
        // it is 4/2012, and 2012 adds up four months, 4 × 3262,50 = 13050,00.
        if (m.alValorNominal) continue;
        auto& a = porAno[m.mes.ano];
        a.first += m.importe;
        // Added up exactly and rounded once for the whole year, in the comparison below; rounding
        // month by month could drift by cents.
        a.second = a.second + m.actualizado;
    }
    // Has to come before the look-ups below, since porAno[...] would create an absent year. As an
    // ASSERT in a helper it leaves this function, not the test that called it.
    ASSERT_EQ(porAno.size(), esperado.size());
    for (const auto& e : esperado) {
        SCOPED_TRACE(e.ano);
        EXPECT_EQ(TextoCentimos(porAno[e.ano].first), e.nominal);
        EXPECT_EQ(TextoCentimos(porAno[e.ano].second.Centimos()), e.actualizado);
    }
}

// Like Meses, but the minimum and the index of each month come from the reference tables through
// Ref(), and `base` decides month by month, std::nullopt marking a gap. No month is marked part
// time.
std::vector<MesDeBases> MesesReales(AnoMes desde, AnoMes hasta, const std::function<std::optional<Centimos>(AnoMes)>& base) {
    std::vector<MesDeBases> r;
    for (int o = desde.Ordinal(); o <= hasta.Ordinal(); ++o) {
        const AnoMes m = AnoMes::DeOrdinal(o);
        r.push_back({m, base(m), false, Ref().Minima(m), Ref().Ipc(m)});
    }
    return r;
}

}  // namespace

TEST(Ley2013BaseReguladora, ExampleB1MaximumBases2014) {
    const Fecha hc = F(2014, 6, 1);
    // 5/1997 to 4/2014 is exactly the 204 months of 2014; a window one month longer would set
    // `falta`.
    const auto meses = MesesReales({1997, 5}, {2014, 4}, [](AnoMes m) { return Ref().Maxima(m); });
    const auto r = Calcular(hc, meses);
    ASSERT_FALSE(r.falta);
    EXPECT_EQ(r.aplicada.primero, (AnoMes{1997, 5}));
    EXPECT_EQ(r.aplicada.mes25, (AnoMes{2012, 4}));
    EXPECT_EQ(TextoCentimos(r.aplicada.sumaNominal), "81596.40");
    EXPECT_EQ(TextoCentimos(r.aplicada.sumaActualizada), "607645.84");
    // The face-value and updated sums together, 81596,40 + 607645,84; divided by 238 they give
    // 2895,98.
    EXPECT_EQ(TextoCentimos(r.aplicada.total), "689242.24");
    EXPECT_EQ(TextoCentimos(r.importe), "2895.98");
    ComprobarAnos(r.aplicada, {{1997, "18493.36", "27675.75"}, {1998, "28322.04", "41746.51"},
                               {1999, "28832.76", "41541.17"}, {2000, "29410.44", "40970.01"},
                               {2001, "29998.92", "40519.47"}, {2002, "30898.80", "40315.33"},
                               {2003, "31824.00", "40294.52"}, {2004, "32778.00", "40282.03"},
                               {2005, "33760.80", "40139.01"}, {2006, "34772.40", "39933.49"},
                               {2007, "35953.20", "40174.64"}, {2008, "36889.20", "39602.43"},
                               {2009, "37994.40", "40903.98"}, {2010, "38376.00", "40588.16"},
                               {2011, "38761.20", "39723.87"}, {2012, "13050.00", "13235.47"}});
}

TEST(Ley2013BaseReguladora, ExampleB3MaximumBasesThenFiveGapMonths2023) {
    const Fecha hc = F(2023, 7, 17);
    // The return type is spelled out because the two returns, std::nullopt and an amount, have
    // different types.
    const auto meses = MesesReales({1998, 6}, {2023, 5}, [](AnoMes m) -> std::optional<Centimos> {
        if (!(m < AnoMes{2023, 1})) return std::nullopt;  // no obligation to contribute
        return Ref().Maxima(m);
    });
    const auto r = Calcular(hc, meses);
    ASSERT_FALSE(r.falta);
    EXPECT_EQ(r.aplicada.meses, 300);
    EXPECT_EQ(r.aplicada.mes25, (AnoMes{2021, 5}));
    // The five gaps, 5/2023 back to 1/2023, fall among the 24 face-value months, so they enter at
    // the minimum of their own month, without updating, and are absent from the yearly sums below.
    EXPECT_EQ(r.aplicada.detalle[0].importe, 126000);  // gap 1 at the minimum of 2023
    EXPECT_EQ(r.aplicada.detalle[4].numeroLaguna, 5);
    EXPECT_EQ(TextoCentimos(r.aplicada.sumaNominal), "84463.50");
    EXPECT_EQ(TextoCentimos(r.aplicada.sumaActualizada), "1028435.62");
    EXPECT_EQ(TextoCentimos(r.aplicada.total), "1112899.12");
    EXPECT_EQ(TextoCentimos(r.importe), "3179.71");
    ComprobarAnos(r.aplicada, {{1998, "16521.19", "26051.96"}, {1999, "28832.76", "44600.01"},
                               {2000, "29410.44", "43986.79"}, {2001, "29998.92", "43503.07"},
                               {2002, "30898.80", "43283.90"}, {2003, "31824.00", "43261.56"},
                               {2004, "32778.00", "43248.15"}, {2005, "33760.80", "43094.59"},
                               {2006, "34772.40", "42873.94"}, {2007, "35953.20", "43132.86"},
                               {2008, "36889.20", "42518.50"}, {2009, "37994.40", "43915.89"},
                               {2010, "38376.00", "43576.82"}, {2011, "38761.20", "42648.89"},
                               {2012, "39150.00", "42052.01"}, {2013, "41108.40", "43535.26"},
                               {2014, "43164.00", "45781.19"}, {2015, "43272.00", "46128.12"},
                               {2016, "43704.00", "46686.50"}, {2017, "45014.40", "47160.29"},
                               {2018, "45276.90", "46653.70"}, {2019, "48841.20", "49977.02"},
                               {2020, "48841.20", "50136.93"}, {2021, "20350.50", "20627.66"}});
}

TEST(Ley2013BaseReguladora, ExampleB5WomanWithGapsBetterOfTwoWindows2026) {
    const Fecha hc = F(2026, 6, 11);
    // Starts four months before the 304-month window, which opens in 1/2001. The surplus must be
    // ignored, and no sum for 2000 is expected.
    const auto meses = MesesReales({2000, 9}, {2026, 4}, [](AnoMes m) -> std::optional<Centimos> {
        // Both ends included: 72 gaps. Counted from the latest, 12/2019 back to 1/2015 are gaps 1
        // to 60 and the twelve months of 2014 are gaps 61 to 72, which the new rule fills at 80 %
        // for a woman.
        if (AnoMes{2014, 1} <= m && m <= AnoMes{2019, 12}) return std::nullopt;
        return Ref().Minima(m);
    });
    const auto r = Calcular(hc, meses, true);
    ASSERT_FALSE(r.falta);
    ASSERT_TRUE(r.comparada);
    // (i) The new rule: 304 months, the two lowest updated (2014-06, 2014-05) dropped.
    EXPECT_EQ(r.aplicada.regla, "nueva 209.1");
    EXPECT_EQ(r.aplicada.primero, (AnoMes{2001, 1}));
    EXPECT_EQ(r.aplicada.mes25, (AnoMes{2024, 4}));
    std::vector<std::pair<AnoMes, std::string>> descartados;
    for (const auto& m : r.aplicada.detalle)
        if (m.descartado) descartados.emplace_back(m.mes, TextoCentimos(m.actualizado.Centimos()));
    ASSERT_EQ(descartados.size(), 2u);
    // June comes before May because the detail runs backwards. The months of 2014 share one filled
    // base, 753,00 × 0,80 = 602,40, so the index decides which two are lowest once updated.
    EXPECT_EQ(descartados[0].first, (AnoMes{2014, 6}));
    EXPECT_EQ(descartados[0].second, "736.70");
    EXPECT_EQ(descartados[1].first, (AnoMes{2014, 5}));
    EXPECT_EQ(descartados[1].second, "736.91");
    EXPECT_EQ(TextoCentimos(r.aplicada.sumaNominal), "32856.00");
    // Without the two dropped months: the yearly updated sums below, plus 32856,00, less 736,70
    // and 736,91.
    EXPECT_EQ(TextoCentimos(r.aplicada.total), "310609.88");
    EXPECT_EQ(TextoCentimos(r.importe), "881.59");
    // These sums run over the whole window, dropped months included: 2014 shows 12 × 602,40 =
    // 7228,80.
    ComprobarAnos(r.aplicada, {{2001, "6069.60", "10207.34"}, {2002, "6192.00", "10058.98"}, {2003, "6318.00", "9960.13"},
                               {2004, "6660.00", "10187.70"}, {2005, "7182.00", "10631.48"}, {2006, "7574.40", "10830.42"},
                               {2007, "7988.40", "11113.95"}, {2008, "8398.80", "11226.23"}, {2009, "8737.20", "11711.50"},
                               {2010, "8866.80", "11676.18"}, {2011, "8978.40", "11456.39"}, {2012, "8978.40", "11183.87"},
                               {2013, "9036.00", "11097.49"}, {2014, "7228.80", "8891.39"}, {2015, "9079.20", "11223.92"},
                               {2016, "9172.80", "11363.45"}, {2017, "9907.20", "12036.88"}, {2018, "10303.20", "12312.26"},
                               {2019, "12600.00", "14951.77"}, {2020, "13302.00", "15835.31"}, {2021, "13371.60", "15444.85"},
                               {2022, "14000.40", "14921.33"}, {2023, "15120.00", "15559.98"}, {2024, "5292.00", "5344.68"}});
    // (ii) The old rule: 300 ÷ 350, gaps 49-72 at 50 %.
    EXPECT_EQ(r.comparada->regla, "antigua 209.1");
    // With the same 32856,00 at face value the total is 299696,89, and / 350 = 856,28.
    EXPECT_EQ(TextoCentimos(r.comparada->sumaActualizada), "266840.89");
    EXPECT_EQ(TextoCentimos(r.comparada->baseReguladora), "856.28");
    // Differs from the list above in three years: 2001 has eight months, as 300 months back from
    // 4/2026 begin in 5/2001, and 2014 and 2015, gaps 49 to 72, are at half the minimum: 12 ×
    // 376,50 = 4518,00 for 2014.
    ComprobarAnos(*r.comparada, {{2001, "4046.40", "6766.97"}, {2002, "6192.00", "10058.98"}, {2003, "6318.00", "9960.13"},
                                 {2004, "6660.00", "10187.70"}, {2005, "7182.00", "10631.48"}, {2006, "7574.40", "10830.42"},
                                 {2007, "7988.40", "11113.95"}, {2008, "8398.80", "11226.23"}, {2009, "8737.20", "11711.50"},
                                 {2010, "8866.80", "11676.18"}, {2011, "8978.40", "11456.39"}, {2012, "8978.40", "11183.87"},
                                 {2013, "9036.00", "11097.49"}, {2014, "4518.00", "5557.12"}, {2015, "4539.60", "5611.96"},
                                 {2016, "9172.80", "11363.45"}, {2017, "9907.20", "12036.88"}, {2018, "10303.20", "12312.26"},
                                 {2019, "12600.00", "14951.77"}, {2020, "13302.00", "15835.31"}, {2021, "13371.60", "15444.85"},
                                 {2022, "14000.40", "14921.33"}, {2023, "15120.00", "15559.98"}, {2024, "5292.00", "5344.68"}});
}
