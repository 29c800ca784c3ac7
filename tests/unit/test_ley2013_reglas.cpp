// Which rules apply, careers, ages, the qualifying period and the percentage
// for causing dates from 2013. Expectations worked by hand from the rules.
#include <gtest/gtest.h>

#include "tests/unit/ley2013_prueba.h"

using namespace ley2013_prueba;

TEST(Ley2013Reglas, TheCausingDateChoosesTheBodyOfLawAtEachBoundary) {
    struct Caso {
        Fecha f;
        Cuerpo cuerpo;
        bool rdl11, nueva;
    } casos[] = {
        {F(2012, 12, 31), Cuerpo::Anterior, false, false},   {F(2013, 1, 1), Cuerpo::Ley27_2011, false, false},
        {F(2013, 3, 16), Cuerpo::Ley27_2011, false, false},  {F(2013, 3, 17), Cuerpo::Rdl5_2013, false, false},
        {F(2021, 12, 31), Cuerpo::Rdl5_2013, false, false},  {F(2022, 1, 1), Cuerpo::Ley21_2021, false, false},
        {F(2025, 3, 31), Cuerpo::Ley21_2021, false, false},  {F(2025, 4, 1), Cuerpo::Ley21_2021, true, false},
        {F(2025, 12, 31), Cuerpo::Ley21_2021, true, false},  {F(2026, 1, 1), Cuerpo::Ley21_2021, true, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.f.texto());
        const auto r = ReglasDelHechoCausante(c.f, false);
        EXPECT_EQ(r.cuerpo, c.cuerpo);
        EXPECT_EQ(r.rdl11_2024, c.rdl11);
        EXPECT_EQ(r.nueva209, c.nueva);
        EXPECT_FALSE(r.clausulaTransitoria);
        EXPECT_FALSE(r.compararConAnterior);
    }
}

TEST(Ley2013Reglas, TheTransitionalClauseKeepsTheEarlierRulesAndFrom2021ComparesBoth) {
    // Before 2013 there is nothing to keep.
    EXPECT_FALSE(ReglasDelHechoCausante(F(2012, 12, 31), true).clausulaTransitoria);
    const auto a = ReglasDelHechoCausante(F(2013, 1, 1), true);
    EXPECT_TRUE(a.clausulaTransitoria);
    EXPECT_FALSE(a.compararConAnterior);
    const auto b = ReglasDelHechoCausante(F(2020, 12, 31), true);
    EXPECT_TRUE(b.clausulaTransitoria);
    EXPECT_FALSE(b.compararConAnterior);
    // From 1-1-2021 the person may choose the current law; from 2022 the
    // current law applies when it is more favourable.
    for (const Fecha f : {F(2021, 1, 1), F(2022, 1, 1), F(2026, 6, 1)}) {
        const auto r = ReglasDelHechoCausante(f, true);
        EXPECT_TRUE(r.clausulaTransitoria) << f.texto();
        EXPECT_TRUE(r.compararConAnterior) << f.texto();
    }
}

TEST(Ley2013Reglas, CareersCountYearsOf365DaysAndMonthsOf30Point41666Days) {
    struct Caso {
        int dias, anos, meses;
    } casos[] = {
        {0, 0, 0},     {30, 0, 0},    {31, 0, 1},    {60, 0, 1},   {61, 0, 2},   {364, 0, 11},
        {365, 1, 0},   {13940, 38, 2},  // B1: 13940 − 38 × 365 = 70 days, 70 / 30,41666 = 2,3
        {14001, 38, 4},                  // B3: 131 days = 4,3 months
        {14956, 40, 11},                 // B5: 356 days = 11,7 months
        {5475, 15, 0},
    };
    for (const auto& c : casos) {
        const auto r = CarreraDeDias(c.dias);
        EXPECT_EQ(r.anos, c.anos) << c.dias;
        EXPECT_EQ(r.meses, c.meses) << c.dias;
        EXPECT_EQ(r.mesesTotales, c.anos * 12 + c.meses) << c.dias;
    }
}

TEST(Ley2013Reglas, SpansRunDateToDateAndAMonthEndsOnTheLastDayTheTargetMonthHas) {
    struct Caso {
        Fecha desde, hasta;
        int anos, meses, dias;
    } casos[] = {
        {F(1949, 3, 10), F(2014, 6, 1), 65, 2, 22},   // B1: age at the causing date
        {F(1961, 7, 15), F(2023, 7, 17), 62, 0, 2},   // B3
        {F(2023, 7, 17), F(2026, 7, 15), 2, 11, 28},  // B3: time early, 35 months 28 days
        {F(2014, 3, 10), F(2014, 6, 1), 0, 2, 22},    // B1: delay
        {F(2020, 1, 31), F(2020, 2, 29), 0, 1, 0},    // 31-1 + 1 month = 29-2 (leap year)
        {F(2021, 1, 31), F(2021, 2, 28), 0, 1, 0},
        {F(2021, 1, 31), F(2021, 2, 27), 0, 0, 27},
        {F(2020, 6, 1), F(2020, 6, 1), 0, 0, 0},
    };
    for (const auto& c : casos) {
        const Lapso l = LapsoEntre(c.desde, c.hasta);
        SCOPED_TRACE(c.desde.texto() + " - " + c.hasta.texto());
        EXPECT_EQ(l.anos, c.anos);
        EXPECT_EQ(l.meses, c.meses);
        EXPECT_EQ(l.dias, c.dias);
    }
    EXPECT_EQ(SumarMeses(F(2020, 1, 31), 1), F(2020, 2, 29));
    EXPECT_EQ(SumarMeses(F(1960, 2, 29), 65 * 12), F(2025, 2, 28));
}

TEST(Ley2013Reglas, OrdinaryAgeByYearAndCareerAtEachRowsBoundary) {
    struct Caso {
        int ano, mesesCotizados;
        int anos, meses;
        bool larga;
    } casos[] = {
        {2013, 35 * 12 + 3, 65, 0, true},  {2013, 35 * 12 + 2, 65, 1, false},
        {2019, 36 * 12 + 9, 65, 0, true},  {2019, 36 * 12 + 8, 65, 8, false},
        {2021, 37 * 12 + 2, 66, 0, false}, {2025, 38 * 12 + 3, 65, 0, true},
        // 2026 keeps 2025's career of 38y3m; the age rises to 66y10m.
        {2026, 38 * 12 + 3, 65, 0, true},  {2026, 38 * 12 + 2, 66, 10, false},
        {2027, 38 * 12 + 6, 65, 0, true},  {2027, 38 * 12 + 5, 67, 0, false},
        // Later years keep the rule of 2027 (art. 205.1.a).
        {2035, 38 * 12 + 5, 67, 0, false},
    };
    for (const auto& c : casos) {
        const auto e = EdadOrdinariaDelAno(c.ano, c.mesesCotizados);
        SCOPED_TRACE(std::to_string(c.ano) + " " + std::to_string(c.mesesCotizados));
        EXPECT_EQ(e.anos, c.anos);
        EXPECT_EQ(e.meses, c.meses);
        EXPECT_EQ(e.carreraLarga, c.larga);
    }
}

TEST(Ley2013Reglas, TheOrdinaryAgeDateIsTheFirstDayTheAgeMeetsThatDaysYear) {
    // B1: 13940 days on 1-6-2014, in alta until then: on 10-3-2014 the
    // career is 13857 days = 37y11m, over 35y6m: 65 on his birthday.
    const auto b1 = FechaDeEdadOrdinaria(F(1949, 3, 10), 13940, F(2014, 6, 1), true, false);
    EXPECT_EQ(b1.fecha, F(2014, 3, 10));
    EXPECT_EQ(b1.edad.anos, 65);
    EXPECT_TRUE(b1.traza.incierta);  // the reading of README 2
    // B3: as if contributing until reaching it: 14001 days on 17-7-2023 and
    // 1094 more by 15-7-2026 (41y4m), over 2026's 38y3m: 65 on 15-7-2026.
    const auto b3 = FechaDeEdadOrdinaria(F(1961, 7, 15), 14001, F(2023, 7, 17), true, true);
    EXPECT_EQ(b3.fecha, F(2026, 7, 15));
    // A short career (20 years): born 15-3-1959, 66y6m (2024's age) falls on
    // 15-9-2025, but 2025 asks 66y8m: reached on 15-11-2025.
    const auto corta = FechaDeEdadOrdinaria(F(1959, 3, 15), 20 * 365, F(2020, 1, 1), false, false);
    EXPECT_EQ(corta.fecha, F(2025, 11, 15));
    EXPECT_EQ(corta.edad.ano, 2025);
    // Born 20-5-1960: 66y8m and 66y10m would fall in 2027, which asks 67.
    const auto otra = FechaDeEdadOrdinaria(F(1960, 5, 20), 20 * 365, F(2020, 1, 1), false, false);
    EXPECT_EQ(otra.fecha, F(2027, 5, 20));
    EXPECT_EQ(otra.edad.anos, 67);
}

TEST(Ley2013Reglas, QualifyingPeriodAtItsTwoThresholds) {
    EXPECT_TRUE(Carencia2013(5475, 730).cumple);
    const auto a = Carencia2013(5474, 730);
    EXPECT_FALSE(a.cumple);
    EXPECT_FALSE(a.generica);
    EXPECT_TRUE(a.especifica);
    const auto b = Carencia2013(9000, 729);
    EXPECT_FALSE(b.cumple);
    EXPECT_TRUE(b.generica);
    EXPECT_FALSE(b.especifica);
}

TEST(Ley2013Reglas, PercentageScaleByMonthsInEachEraAndAtEachBand) {
    struct Caso {
        int ano, meses;
        std::int64_t centesimas;
    } casos[] = {
        {2013, 179, 0},      {2013, 180, 5000},   {2013, 181, 5021},
        {2013, 343, 8423},   // 50 + 163 × 0,21
        {2013, 344, 8442},   {2013, 425, 9981},   {2013, 426, 10000}, {2013, 500, 10000},
        {2019, 400, 9506},   // 34,23 + 57 × 0,19
        {2020, 400, 9392},   // 106 × 0,21 + 114 × 0,19 = 22,26 + 21,66
        {2020, 286, 7226},   {2022, 431, 9981},   {2022, 432, 10000},
        {2023, 229, 6029},   // 49 × 0,21
        {2023, 400, 9278},   // 10,29 + 171 × 0,19 = 10,29 + 32,49
        {2026, 437, 9981},   {2026, 438, 10000},
        {2027, 400, 9180},   // 220 × 0,19
        {2027, 428, 9712},   {2027, 429, 9730},   {2027, 443, 9982}, {2027, 444, 10000},
        {2031, 429, 9730},
    };
    for (const auto& c : casos) {
        const auto p = PorcentajePorMeses(c.ano, c.meses);
        EXPECT_EQ(p.porcentaje.Centimos(), c.centesimas) << c.ano << " " << c.meses;
    }
}
