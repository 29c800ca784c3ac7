// The compiled tables of the rules from 2013 against the project's copy of
// the law's figures (data/law/*.csv), row by row, and the structure each
// table is known to follow.
#include <gtest/gtest.h>

#include <set>

#include "engine/ley/desde2013/tablas.h"
#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;
namespace t = jub::ley::desde2013::tablas;

namespace {
// Turns a csv date into the whole number the tables hold for dates: "2013-04-01" gives 2013 ×
// 10000 + 4 × 100 + 1 = 20130401. Such numbers sort as the dates do. An empty field gives 0, so a
// period without an end in the csv matches a table row whose hasta is 0. Any other text must have
// the yyyy-mm-dd layout, since the pieces are cut by position.
int Clave(const std::string& iso) {
    if (iso.empty()) return 0;
    return std::stoi(iso.substr(0, 4)) * 10000 + std::stoi(iso.substr(5, 2)) * 100 + std::stoi(iso.substr(8, 2));
}
}  // namespace

// Rows are paired by position, so the csv and the compiled table must keep the same order. The
// size check is an ASSERT because the loop indexes tabla with the positions of the csv and would
// run past a shorter table.
TEST(Ley2013Tablas, OrdinaryAgeRowsAreThoseOfTheFolder) {
    const auto csv = LeerCsv(DatosLey() / "edad_ordinaria.csv");
    const auto tabla = t::EdadOrdinaria();
    ASSERT_EQ(csv.size(), tabla.size());
    for (size_t i = 0; i < csv.size(); ++i) {
        SCOPED_TRACE(csv[i].at("year"));
        EXPECT_EQ(tabla[i].ano, std::stoi(csv[i].at("year")));
        EXPECT_EQ(tabla[i].anosCarrera, std::stoi(csv[i].at("years_required_for_65")));
        EXPECT_EQ(tabla[i].mesesCarrera, std::stoi(csv[i].at("months_required_for_65")));
        EXPECT_EQ(tabla[i].anosEdad, std::stoi(csv[i].at("ordinary_age_otherwise_years")));
        EXPECT_EQ(tabla[i].mesesEdad, std::stoi(csv[i].at("ordinary_age_otherwise_months")));
    }
}

TEST(Ley2013Tablas, WindowsOfBasesAreThoseOfTheFolderAndTheirDivisorIsFourteenTwelfths) {
    const auto csv = LeerCsv(DatosLey() / "base_reguladora.csv");
    const auto tabla = t::Ventanas();
    ASSERT_EQ(csv.size(), tabla.size());
    // Two names of the csv share Nueva209, because the compiled table tells the phase-in from the
    // final stage by its dates and months and not by the rule. A name missing here makes at()
    // throw, so a new kind of row in the csv fails the test instead of passing unseen.
    const std::map<std::string, t::ReglaBases> reglas = {{"general", t::ReglaBases::General},
                                                         {"new_209_1_phase_in", t::ReglaBases::Nueva209},
                                                         {"new_209_1_final", t::ReglaBases::Nueva209},
                                                         {"better_of_old_209_1", t::ReglaBases::Antigua209},
                                                         {"dismissed_55plus_option", t::ReglaBases::Despedido55}};
    for (size_t i = 0; i < csv.size(); ++i) {
        const auto& c = csv[i];
        SCOPED_TRACE(c.at("rule") + " " + c.at("from_date"));
        EXPECT_EQ(tabla[i].regla, reglas.at(c.at("rule")));
        EXPECT_EQ(tabla[i].desde, Clave(c.at("from_date")));
        EXPECT_EQ(tabla[i].hasta, Clave(c.at("to_date")));
        EXPECT_EQ(tabla[i].meses, std::stoi(c.at("months_window")));
        EXPECT_EQ(tabla[i].mejores, std::stoi(c.at("best_months")));
        EXPECT_EQ(tabla[i].divisorCentesimas, Centesimas(c.at("divisor")));
        EXPECT_EQ(tabla[i].lagunas2026, c.at("gap_filling").find("2026+") != std::string::npos);
        // rfind with position 0 tests the start of the text: a note that mentions UNCERTAIN
        // further on does not mark the row.
        EXPECT_EQ(tabla[i].incierta, c.at("check").rfind("UNCERTAIN", 0) == 0);
        // best months × 14 / 12, to the hundredth.
        const std::int64_t d = (static_cast<std::int64_t>(tabla[i].mejores) * 1400 * 2 + 12) / 24;
        // The divisor is checked a second time, against the formula. Doubling the numerator and
        // adding 12, half of 24, rounds half up in whole numbers: 302 best months give (302 × 2800
        // + 12) / 24 = 35233, that is 352,33.
        EXPECT_EQ(tabla[i].divisorCentesimas, d);
    }
}

TEST(Ley2013Tablas, ScaleRowsAddExactlyFiftyPoints) {
    const auto csv = LeerCsv(DatosLey() / "escala_porcentaje.csv");
    const auto tabla = t::Escala();
    ASSERT_EQ(csv.size(), tabla.size());
    for (size_t i = 0; i < csv.size(); ++i) {
        const auto& c = csv[i];
        SCOPED_TRACE(c.at("from_year"));
        EXPECT_EQ(tabla[i].desde, std::stoi(c.at("from_year")));
        // An empty to_year stands for a row still open and is kept as 0; it has to be caught
        // before stoi, which throws on empty text.
        EXPECT_EQ(tabla[i].hasta, c.at("to_year").empty() ? 0 : std::stoi(c.at("to_year")));
        EXPECT_EQ(tabla[i].meses1, std::stoi(c.at("months_first_band")));
        EXPECT_EQ(tabla[i].tasa1Centesimas, Centesimas(c.at("rate_first_band")));
        EXPECT_EQ(tabla[i].meses2, std::stoi(c.at("months_second_band")));
        EXPECT_EQ(tabla[i].tasa2Centesimas, Centesimas(c.at("rate_second_band")));
        // Months times hundredths of a point must give 5000, the fifty points, with no rounding.
        // For example, 49 months at 0,21 and 209 at 0,19 add 1029 + 3971 = 5000.
        EXPECT_EQ(tabla[i].meses1 * tabla[i].tasa1Centesimas + tabla[i].meses2 * tabla[i].tasa2Centesimas, 5000);
        // The bands start counting after 180 months, so these plus both bands must land on the
        // career that earns the full percentage: 180 + 49 + 209 = 438 months, or 36 years and 6
        // months.
        EXPECT_EQ(180 + tabla[i].meses1 + tabla[i].meses2,
                  std::stoi(c.at("full_at_years")) * 12 + std::stoi(c.at("full_at_months")));
    }
}

TEST(Ley2013Tablas, QuarterlyCoefficientsAreThoseOfTheFolder) {
    const auto csv = LeerCsv(DatosLey() / "anticipada_trimestral.csv");
    const auto tabla = t::Trimestrales();
    // The number of csv rows is written out because it cannot be compared with tabla.size(): the
    // csv has a line for each band, while a table row carries four coefficients.
    ASSERT_EQ(csv.size(), 12u);
    // Each table row holds the bands of one kind and era.
    std::set<std::string> vistas;
    for (const auto& c : csv) {
        // The match must be at the start of the text, since "involuntaria" also contains
        // "voluntaria" and a plain find would take both kinds for the same.
        const bool voluntaria = c.at("kind").rfind("voluntaria", 0) == 0;
        const t::FilaTrimestral* fila = nullptr;
        for (const auto& f : tabla)
            if (f.voluntaria == voluntaria && f.desde == Clave(c.at("from_date"))) fila = &f;
        ASSERT_NE(fila, nullptr) << c.at("kind") << " " << c.at("from_date");
        const int desdeMeses = std::stoi(c.at("career_months_from"));
        // The band is told by its lower limit in months: 462 is 38 years and 6 months, 498 is 41
        // years and 6 months. Whatever is not 0, 462 or 498 counts as the last band.
        const int banda = desdeMeses == 0 ? 0 : desdeMeses == 462 ? 1 : desdeMeses == 498 ? 2 : 3;
        SCOPED_TRACE(c.at("kind") + " " + c.at("career_band"));
        EXPECT_EQ(fila->hasta, Clave(c.at("to_date")));
        // Thousandths are needed because a coefficient such as 1,875 has three decimals.
        // Multiplying by 1000 before reading the hundredths, and dividing by 100 after, gives
        // 1875.
        EXPECT_EQ(fila->coeficientesMilesimas[banda], (Decimal(c.at("coef_per_quarter_percent")) * DecimalExacto::Unidades(1000)).Centimos() / 100);
        EXPECT_EQ(fila->anosCotizados, std::stoi(c.at("min_years_contributed")));
        EXPECT_EQ(fila->topeMilesimasPorTrimestre, Centesimas(c.at("cap_cut_per_quarter_percent")) * 10);
        const std::string edad = c.at("min_age");
        // The column mixes two kinds of text. With "real age" the number at its start is an age in
        // itself, and stoi stops at the first character that is not a digit; otherwise the text
        // gives the years taken off, 4 or 2.
        if (edad.find("real age") != std::string::npos) EXPECT_EQ(fila->edadMinimaReal, std::stoi(edad));
        else EXPECT_EQ(fila->anosAntes, edad.find("- 4") != std::string::npos ? 4 : 2);
        vistas.insert(c.at("kind") + c.at("career_band"));
    }
    // A repeated kind and band would leave the set smaller than the csv, so this catches a line
    // copied twice in place of another.
    EXPECT_EQ(vistas.size(), csv.size());
}

TEST(Ley2013Tablas, MonthlyCoefficientsAreThoseOfTheFolder) {
    const auto csv = LeerCsv(DatosLey() / "anticipada_mensual.csv");
    size_t vistas = 0;
    for (const auto& c : csv) {
        const auto tabla = c.at("kind") == "voluntaria" ? t::MensualVoluntaria() : t::MensualInvoluntaria();
        const int meses = std::stoi(c.at("months_early"));
        ASSERT_LE(meses, static_cast<int>(tabla.size()));
        // The row for a number of months sits at that number less one, so the tables must start at
        // one month and have no gaps; the check of f.meses below proves it for the rows visited.
        const auto& f = tabla[meses - 1];
        SCOPED_TRACE(c.at("kind") + " " + c.at("months_early"));
        EXPECT_EQ(f.meses, meses);
        EXPECT_EQ(f.centesimas[0], Centesimas(c.at("coef_lt_38y6m")));
        EXPECT_EQ(f.centesimas[1], Centesimas(c.at("coef_38y6m_to_lt_41y6m")));
        EXPECT_EQ(f.centesimas[2], Centesimas(c.at("coef_41y6m_to_lt_44y6m")));
        EXPECT_EQ(f.centesimas[3], Centesimas(c.at("coef_ge_44y6m")));
        ++vistas;
    }
    // The loop goes through the csv, so a table row with no line there would go unnoticed but for
    // this count.
    EXPECT_EQ(vistas, t::MensualVoluntaria().size() + t::MensualInvoluntaria().size());
}

TEST(Ley2013Tablas, InvoluntaryMonthlyRowsFollowTheTopRateTimesMonthsOverFortyEight) {
    // 30/28/26/24 % × months / 48, rounded half up to the hundredth: the
    // monthly form of the quarterly 1,875/1,75/1,625/1,5 %.
    const int tope[4] = {3000, 2800, 2600, 2400};
    // Doubling and adding 48, half of 96, rounds half up: one month at 30 % is (3000 × 2 + 48) /
    // 96 = 63, since 62,5 hundredths go up.
    for (const auto& f : t::MensualInvoluntaria())
        for (int b = 0; b < 4; ++b) EXPECT_EQ(f.centesimas[b], (tope[b] * f.meses * 2 + 48) / 96) << f.meses << " " << b;
}

TEST(Ley2013Tablas, Dt34RowsAreThoseOfTheFolderAndFollowTheInterpolation) {
    const auto csv = LeerCsv(DatosLey() / "anticipada_limite_dt34.csv");
    const auto tabla = t::Dt34();
    ASSERT_EQ(csv.size(), tabla.size());
    for (const auto& c : csv) {
        const int ano = std::stoi(c.at("year")), meses = std::stoi(c.at("months_early"));
        const t::FilaDt34* f = nullptr;
        // Rows are looked up by year and months together, so the order of the csv does not matter
        // here.
        for (const auto& x : tabla)
            if (x.ano == ano && x.meses == meses) f = &x;
        ASSERT_NE(f, nullptr) << ano << " " << meses;
        SCOPED_TRACE(std::to_string(ano) + " " + std::to_string(meses));
        EXPECT_EQ(f->centesimas[0], Centesimas(c.at("coef_lt_38y6m")));
        EXPECT_EQ(f->centesimas[1], Centesimas(c.at("coef_38y6m_to_lt_41y6m")));
        EXPECT_EQ(f->centesimas[2], Centesimas(c.at("coef_41y6m_to_lt_44y6m")));
        EXPECT_EQ(f->centesimas[3], Centesimas(c.at("coef_ge_44y6m")));
        EXPECT_EQ(f->soloFormula, c.at("check").find("formula only") != std::string::npos);
        // 0,5 × q + (year − 2023) / 10 × (the 208.2 coefficient − 0,5 × q),
        // q = ceil(months / 3), to the hundredth (half up): in thousandths ×
        // tenths to keep it whole.
        const int q = (meses + 2) / 3;
        for (int b = 0; b < 4; ++b) {
            const std::int64_t c208 = t::MensualVoluntaria()[meses - 1].centesimas[b];
            const std::int64_t base = 50 * q;  // hundredths
            const std::int64_t decimos = base * 10 + (ano - 2023) * (c208 - base);  // hundredths × 10
            // Worked case: 24 months early in 2024 gives q = 8 and base = 400. With a 208.2
            // coefficient of 2100, decimos is 4000 + 1 × 1700 = 5700, and (5700 + 5) / 10 leaves
            // 570, or 5,70 %.
            EXPECT_EQ(f->centesimas[b], (decimos + 5) / 10) << "band " << b;
        }
    }
    // The 2033 column is the table of art. 208.2 itself.
    for (const auto& f : tabla) {
        // In 2033 the weight (year − 2023) / 10 is 1, so the 0,5 × q part cancels out and the
        // plain coefficient must remain.
        if (f.ano != 2033) continue;
        for (int b = 0; b < 4; ++b) EXPECT_EQ(f.centesimas[b], t::MensualVoluntaria()[f.meses - 1].centesimas[b]);
    }
}

TEST(Ley2013Tablas, GenderGapAmountsAreThoseOfTheFolder) {
    const auto csv = LeerCsv(DatosLey() / "complementos.csv");
    size_t vistas = 0;
    for (const auto& c : csv) {
        if (c.at("kind") != "gender_gap_complement") continue;
        const t::FilaBrecha* f = nullptr;
        // The pointer is used after the loop ends, so Brecha() has to hand out rows that outlive
        // the call.
        for (const auto& x : t::Brecha())
            if (x.desde == Clave(c.at("from_date"))) f = &x;
        ASSERT_NE(f, nullptr) << c.at("from_date");
        EXPECT_EQ(f->hasta, Clave(c.at("to_date")));
        EXPECT_EQ(f->centimosPorHijo, Centesimas(c.at("value")));
        ++vistas;
    }
    EXPECT_EQ(vistas, t::Brecha().size());
}
