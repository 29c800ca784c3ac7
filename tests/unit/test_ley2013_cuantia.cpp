// The maximum and the minimum with its limit from 2013, the maternity and
// gender-gap complements at their dates, and partial retirement, which these
// rules cannot estimate.
#include <gtest/gtest.h>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

// Amounts go in as integer cents: the pension, the monthly maximum, the optional monthly minimum,
// then a yearly limit that is split over 14 payments. The dates matter as much as the figures,
// since the limit on the complement starts in 2013.
TEST(Ley2013Cuantia, TheMaximumCapsAndTheMinimumTopsUpNoMoreThanTheNonContributoryPension) {
    // B1: 2895,98 over the 2014 maximum 2554,49.
    const auto b1 = TopeYMinimos(F(2014, 6, 1), 289598, 255449, 78090, 512260);
    // The cap takes off 341,49. What is left is still well over the minimum of 780,90, so capping
    // must not set off a complement.
    EXPECT_EQ(TextoCentimos(b1.importe), "2554.49");
    EXPECT_EQ(b1.complementoMinimos, 0);
    // B5: 881,59 under the 2026 minimum 936,20: 54,61; limit 8803,20 / 14 = 628,80.
    const auto b5 = TopeYMinimos(F(2026, 6, 11), 88159, 335960, 93620, 880320);
    // 93620 − 88159 = 5461 cents. The gap is smaller than the limit, so it is paid whole and the
    // result lands exactly on the minimum.
    EXPECT_EQ(TextoCentimos(b5.complementoMinimos), "54.61");
    EXPECT_EQ(TextoCentimos(b5.limiteComplemento), "628.80");
    EXPECT_EQ(TextoCentimos(b5.importe), "936.20");
    // A low pension: the complement stops at 628,80 from 2013, not before.
    EXPECT_EQ(TextoCentimos(TopeYMinimos(F(2013, 1, 1), 20000, 335960, 93620, 880320).importe), "828.80");
    // The gap here is 936,20 − 200,00 = 736,20. One day earlier it is filled whole; from 1-1-2013
    // only 628,80 of it is. The other figures are the same in both calls, so the date alone makes
    // the difference.
    EXPECT_EQ(TextoCentimos(TopeYMinimos(F(2012, 12, 31), 20000, 335960, 93620, 880320).importe), "936.20");
    // No complement due (income, residence).
    EXPECT_EQ(TextoCentimos(TopeYMinimos(F(2026, 1, 1), 20000, 335960, std::nullopt, 880320).importe), "200.00");
}

// The rate goes by children: 5 % for two, 10 % for three, 15 % for four or more, and nothing for
// one. On 1000,00 that reads directly as 50,00, 100,00 and 150,00. Rows in pairs hold the first
// and last day, and the modality rows show that voluntary early and partial retirement are left
// out.
TEST(Ley2013Cuantia, MaternityComplementFrom2016To3February2021) {
    struct Caso {
        Fecha hc;
        bool mujer;
        int hijos;
        Modalidad2013 modalidad;
        Centimos pension;
        bool aplica;
        const char* importe;
    } casos[] = {
        {F(2015, 12, 31), true, 2, Modalidad2013::Ordinaria, 100000, false, "0.00"},
        {F(2016, 1, 1), true, 2, Modalidad2013::Ordinaria, 100000, true, "50.00"},
        {F(2021, 2, 3), true, 3, Modalidad2013::Ordinaria, 100000, true, "100.00"},
        {F(2021, 2, 4), true, 3, Modalidad2013::Ordinaria, 100000, false, "0.00"},
        {F(2018, 5, 1), true, 1, Modalidad2013::Ordinaria, 100000, false, "0.00"},
        {F(2018, 5, 1), true, 4, Modalidad2013::Ordinaria, 100000, true, "150.00"},
        {F(2018, 5, 1), true, 6, Modalidad2013::Demorada, 100000, true, "150.00"},
        {F(2018, 5, 1), true, 2, Modalidad2013::AnticipadaInvoluntaria, 100000, true, "50.00"},
        {F(2018, 5, 1), true, 2, Modalidad2013::AnticipadaVoluntaria, 100000, false, "0.00"},
        {F(2018, 5, 1), true, 2, Modalidad2013::Parcial, 100000, false, "0.00"},
        // Over the 2016 maximum 2567,28: the pension already over it, half of
        // the 130,00; partly over, 2567,28 + (2750 − 2567,28) / 2 − 2500.
        {F(2016, 6, 1), true, 2, Modalidad2013::Ordinaria, 260000, true, "65.00"},
        {F(2016, 6, 1), true, 3, Modalidad2013::Ordinaria, 250000, true, "158.64"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hc.texto() + " " + std::to_string(c.hijos));
        // The 2016 maximum is passed for every row whatever its date. It only matters in the last
        // two, because 1000,00 plus 15 % stays far below it.
        const auto r = ComplementoMaternidad(c.hc, c.mujer, c.hijos, c.modalidad, c.pension, 256728);
        EXPECT_EQ(r.aplica, c.aplica);
        EXPECT_EQ(TextoCentimos(r.importe), c.importe);
        // A refusal must carry a reason and a grant must not, so the text is empty exactly when
        // the complement applies.
        EXPECT_EQ(r.motivo.empty(), c.aplica);
    }
    // The rows above are all women. A father is refused too, but his result is marked uncertain,
    // so a caller can tell this from a plain refusal.
    const auto padre = ComplementoMaternidad(F(2018, 5, 1), false, 3, Modalidad2013::Ordinaria, 100000, 256728);
    EXPECT_FALSE(padre.aplica);
    EXPECT_TRUE(padre.traza.incierta);
}

// A fixed amount per child replaces the percentage, so no pension is passed. It starts the day
// after the maternity complement ends. The rows give 27,00 a child in 2021, 28,00 in 2022, 30,40
// in 2023, 33,20 in 2024, 35,90 in 2025 and 36,90 in 2026; five children in 2025 still give 4 ×
// 35,90 = 143,60.
TEST(Ley2013Cuantia, GenderGapComplementFrom4February2021PerChildUpToFour) {
    struct Caso {
        Fecha hc;
        // The conditions count only for men: the women's rows leave them false and are still paid,
        // while the two men's rows differ in nothing else.
        bool mujer, condiciones;
        int hijos;
        Modalidad2013 modalidad;
        bool aplica;
        const char* importe;
    } casos[] = {
        {F(2021, 2, 3), true, false, 2, Modalidad2013::Ordinaria, false, "0.00"},
        {F(2021, 2, 4), true, false, 1, Modalidad2013::Ordinaria, true, "27.00"},
        {F(2022, 1, 1), true, false, 3, Modalidad2013::AnticipadaVoluntaria, true, "84.00"},
        {F(2023, 12, 31), true, false, 2, Modalidad2013::Ordinaria, true, "60.80"},
        {F(2024, 6, 1), true, false, 4, Modalidad2013::Ordinaria, true, "132.80"},
        {F(2025, 6, 1), true, false, 5, Modalidad2013::Ordinaria, true, "143.60"},
        {F(2026, 6, 11), true, false, 2, Modalidad2013::Ordinaria, true, "73.80"},  // B5
        {F(2026, 6, 11), true, false, 0, Modalidad2013::Ordinaria, false, "0.00"},
        {F(2026, 6, 11), false, false, 2, Modalidad2013::Ordinaria, false, "0.00"},
        {F(2026, 6, 11), false, true, 2, Modalidad2013::Ordinaria, true, "73.80"},
        {F(2026, 6, 11), true, false, 2, Modalidad2013::Parcial, false, "0.00"},
        {F(2027, 1, 1), true, false, 2, Modalidad2013::Ordinaria, false, "0.00"},  // no published amount
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hc.texto() + " " + std::to_string(c.hijos));
        const auto r = ComplementoBrecha(c.hc, c.mujer, c.condiciones, c.hijos, c.modalidad);
        EXPECT_EQ(r.aplica, c.aplica);
        EXPECT_EQ(TextoCentimos(r.importe), c.importe);
    }
    // 2027 with an estimated amount.
    const auto estimado = ComplementoBrecha(F(2027, 1, 1), true, false, 2, Modalidad2013::Ordinaria, 3800);
    // The optional last argument is the amount per child in cents. It turns the refusal of the
    // 2027 row into 2 × 38,00.
    EXPECT_TRUE(estimado.aplica);
    EXPECT_EQ(TextoCentimos(estimado.importe), "76.00");
    // The trace is looked up by its label, so rewording the label breaks this check even when the
    // amount is right.
    EXPECT_EQ(estimado.traza.Valor("importe por hijo"), "38.00");
}

TEST(Ley2013Cuantia, PartialRetirementCannotBeEstimatedAndSaysWhy) {
    const auto relevo = JubilacionParcial2013(F(2024, 1, 1), true, false);
    EXPECT_FALSE(relevo.estimable);
    EXPECT_FALSE(relevo.reglaAnterior);
    EXPECT_EQ(relevo.motivos.size(), 2u);  // the DT 10 ages, the amount
    EXPECT_TRUE(relevo.traza.incierta);
    // The flags are those of the first call; only the later date leaves one reason instead of two.
    const auto sinRelevo = JubilacionParcial2013(F(2025, 6, 1), true, false);
    EXPECT_FALSE(sinRelevo.estimable);
    EXPECT_EQ(sinRelevo.motivos.size(), 1u);
    // Both calls carry the same flags, so the earlier rule is held to end with 31-12-2029.
    EXPECT_TRUE(JubilacionParcial2013(F(2029, 12, 31), false, true).reglaAnterior);
    EXPECT_FALSE(JubilacionParcial2013(F(2030, 1, 1), false, true).reglaAnterior);
}
