/*
 * Checks the age arithmetic of clsSupuesto: the age on the retirement date, the age raised by
 * hazardous work, and the mutualist bonus in contributed years. The calculations take no
 * arguments: a test fills the fields they read on a new object, makes the call and reads the
 * fields it wrote. CalcularEdadJubilacion writes the real age and starts EdadFic* from it, while
 * CalcularEdadBonifPenosos sets EdadFic* to the real age plus the hazardous days.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"

using namespace jub;
using prueba::D;

namespace {

struct Edad {
    int anos, meses, dias;
    bool operator==(const Edad&) const = default;
};
// Lets gtest print an age when a comparison fails; it must stay in Edad's namespace to be found by
// argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Edad& e) { return os << e.anos << "a " << e.meses << "m " << e.dias << "d"; }

}  // namespace

// When the day falls short, one month is borrowed as 30 days whatever its real length, and a
// shortage of months borrows 12 from the years. From 15/05/1945 to 14/05/2010: 14 + 30 - 15 = 29
// days, 5 - 1 - 5 + 12 = 11 months, 65 - 1 = 64 years.
TEST(Edades, AgeOnTheRetirementDateBorrowsMonthsOf30Days) {
    struct Caso {
        const char* nacimiento;
        const char* jubilacion;
        Edad edad;
    } casos[] = {
        {"15/05/1945", "14/05/2010", {64, 11, 29}},
        {"31/01/1945", "28/02/2010", {65, 0, 27}},  // February lends 30 days, not 28
        {"15/05/1945", "15/05/2010", {65, 0, 0}},
        {"29/02/1948", "28/02/2013", {64, 11, 29}},
        {"31/12/1944", "01/01/2010", {65, 0, 0}},  // 1 + 30 - 31: the 30-day month hides the day
        {"01/03/1950", "28/02/2015", {64, 11, 27}},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.FNacimiento = D(c.nacimiento);
        s.fJubilacion(D(c.jubilacion));
        // A stale value that the call must overwrite.
        s.EdadFicAnos = 99;
        s.CalcularEdadJubilacion();
        EXPECT_EQ((Edad{s.EdadAnos, s.EdadMeses, s.EdadDias}), c.edad) << c.nacimiento << " " << c.jubilacion;
        EXPECT_EQ((Edad{s.EdadFicAnos, s.EdadFicMeses, s.EdadFicDias}), c.edad) << "bonified age starts as the real one";
    }
}

// The days split into years of 365, then months of 30, then days, and are added to the real age
// with carries at 30 days and 12 months. For 359, which is 11 months 29 days: 20 + 29 = 49 leaves
// 19 and carries one, 10 + 11 + 1 = 22 leaves 10 and carries one, so 64, 10, 19.
TEST(Edades, HazardousWorkDaysRaiseTheAge) {
    struct Caso {
        double diasPenosidad;
        Edad real;
        Edad bonificada;
    } casos[] = {
        {0, {63, 10, 20}, {63, 10, 20}},
        {400, {63, 10, 20}, {64, 11, 25}},  // 1 year and 35 days: 1 month 5 days
        {425, {63, 10, 20}, {65, 0, 20}},   // 1 year and 2 months, carried into a year
        {359, {63, 10, 20}, {64, 10, 19}},  // 11 months 29 days, carried twice
        {360, {63, 10, 20}, {64, 10, 20}},
        {361, {63, 10, 20}, {64, 10, 20}},  // 361..364 count as 12 months
        {362, {63, 10, 20}, {64, 10, 20}},
        {364, {63, 10, 20}, {64, 10, 20}},
        {365, {63, 10, 20}, {64, 10, 20}},
        {366, {63, 10, 20}, {64, 10, 21}},
        {10, {60, 11, 25}, {61, 0, 5}},  // days carry into months and months into years
        {1095, {58, 0, 0}, {61, 0, 0}},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.DiasPenosidad(static_cast<Single>(c.diasPenosidad));
        s.EdadAnos = static_cast<Integer>(c.real.anos);
        s.EdadMeses = static_cast<Integer>(c.real.meses);
        s.EdadDias = static_cast<Integer>(c.real.dias);
        s.CalcularEdadBonifPenosos();
        EXPECT_EQ((Edad{s.EdadFicAnos, s.EdadFicMeses, s.EdadFicDias}), c.bonificada) << c.diasPenosidad << " days";
    }
}

// A birth on 1 January belongs to the year before: 01/01/1946 still gets the 250 days of 1945, and
// one day later there is no bonus.
TEST(Edades, MutualistBonusByYearBeforeTheBirthDate) {
    struct Caso {
        const char* nacimiento;
        Single anos, dias;
    } casos[] = {
        {"10/05/1880", 30, 318}, {"01/01/1902", 30, 318},  // counts with 1901
        {"02/01/1902", 30, 67},  {"15/06/1916", 20, 212}, {"15/06/1917", 19, 326}, {"31/12/1931", 10, 106},
        {"01/06/1932", 9, 220},  {"20/08/1940", 4, 42},   {"31/12/1945", 0, 250}, {"01/01/1946", 0, 250},
        {"02/01/1946", 0, 0},    {"15/07/1960", 0, 0},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.FNacimiento = D(c.nacimiento);
        s.CalcularBonifMutualista();
        EXPECT_EQ(s.AnosBonifMutualista, c.anos) << c.nacimiento;
        EXPECT_EQ(s.DiasBonifMutualista, c.dias) << c.nacimiento;
    }
}

namespace {

// A worker born in 1940 (4 years 42 days of bonus) with 30 years contributed
// since 1960, 33 years of contribution in all.
clsSupuesto Mutualista(const std::string& regimen) {
    clsSupuesto s;
    s.FNacimiento = D("20/08/1940");
    s.RegimenTramitador = regimen;
    s.TieneBonifMutualista = true;
    // 30 x 365, so the quotient is whole until bonus or hazardous days are added.
    s.DiasCotizadosDesde60 = 10950;
    s.AnosPorcentaje = 33;
    s.AnosCotizadosEnteros = 33;
    return s;
}

}  // namespace

TEST(Edades, MutualistStepRaisesTheYearsOfThePercentage) {
    for (const char* regimen : {"General", "Carbón", "Agrario ajena", "Agrario propia"}) {
        clsSupuesto s = Mutualista(regimen);
        // This call works out the bonus itself from FNacimiento: the helper never calls
        // CalcularBonifMutualista, yet the 4 years are there afterwards.
        s.AplicarBonifMutualista();
        // (10950 + 42) / 365 + 4 = 34.11...: 35 for the scale, 34 whole years.
        EXPECT_EQ(s.AnosBonifMutualista, 4) << regimen;
        EXPECT_EQ(s.AnosConBonifMutualista, 35) << regimen;
        EXPECT_EQ(s.AnosEnterosConBonifMutualista, 34) << regimen;
        EXPECT_TRUE(s.AplicaBonifMutualista) << regimen;
        EXPECT_EQ(s.AnosPorcentaje, 35) << regimen;
        EXPECT_EQ(s.AnosCotizadosEnteros, 34) << regimen;
        EXPECT_TRUE(s.TieneBonifMutualista) << regimen;
    }
}

// The new total replaces the years only when it is larger: 31 + 4 = 35 stays below the 36 already
// there, so both counts are kept and AplicaBonifMutualista is false.
TEST(Edades, MutualistStepCountsHazardousDaysAndKeepsLargerYears) {
    clsSupuesto s = Mutualista("General");
    s.DiasPenosidad(323);  // 10950 + 42 + 323 = 11315 = 31 x 365
    s.AnosPorcentaje = 36;
    s.AnosCotizadosEnteros = 36;
    s.AplicarBonifMutualista();
    EXPECT_EQ(s.AnosConBonifMutualista, 35);  // whole: not raised to 36
    EXPECT_EQ(s.AnosEnterosConBonifMutualista, 35);
    EXPECT_FALSE(s.AplicaBonifMutualista);
    EXPECT_EQ(s.AnosPorcentaje, 36);
    EXPECT_EQ(s.AnosCotizadosEnteros, 36);
}

TEST(Edades, NoMutualistBonusOutsideTheEmployeeRegimesOrWithoutOldContributions) {
    struct Caso {
        const char* regimen;
        bool tieneBonif;
    } casos[] = {{"Autónomos", true}, {"Empleados hogar", true}, {"", true}, {"General", false}};
    // The first three rows leave the flag set, so the regime alone refuses the bonus; the last has
    // an admitted regime and lacks just the flag. Either way the flag ends false, the bonus fields
    // are zero and AnosPorcentaje is untouched.
    for (const auto& c : casos) {
        clsSupuesto s = Mutualista(c.regimen);
        s.TieneBonifMutualista = c.tieneBonif;
        s.AplicarBonifMutualista();
        EXPECT_FALSE(s.TieneBonifMutualista) << c.regimen;
        EXPECT_EQ(s.AnosBonifMutualista, 0) << c.regimen;
        EXPECT_EQ(s.AnosConBonifMutualista, 0) << c.regimen;
        EXPECT_FALSE(s.AplicaBonifMutualista) << c.regimen;
        EXPECT_EQ(s.AnosPorcentaje, 33) << c.regimen;
    }
}
