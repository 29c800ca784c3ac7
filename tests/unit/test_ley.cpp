// The rules of 2008 looked up by the year of retirement.
#include <gtest/gtest.h>

#include "engine/ley.h"
#include "engine/ley/ley.h"

using namespace jub;

TEST(Ley, PartialRetirementPhaseInByYear) {
    struct Caso {
        int ano, edadAnos, edadMeses, anosCotizados, antiguedad;
        const char* porcentaje;
    } casos[] = {
        {2005, 60, 0, 18, 2, "15"},  // before the phase-in: the figures of its first year
        {2008, 60, 0, 18, 2, "15"},  {2009, 60, 2, 21, 3, "18"}, {2010, 60, 4, 24, 4, "20"},
        {2011, 60, 6, 27, 5, "22"},  {2012, 60, 8, 30, 6, "25"}, {2013, 60, 10, 30, 6, "25"},
        {2014, 61, 0, 30, 6, "25"},  {2030, 61, 0, 30, 6, "25"},
    };
    for (const auto& c : casos) {
        const ley::ReglaParcial& r = ley::ParcialDelAno(c.ano);
        EXPECT_EQ(r.edadAnos, c.edadAnos) << c.ano;
        EXPECT_EQ(r.edadMeses, c.edadMeses) << c.ano;
        EXPECT_EQ(r.anosCotizados, c.anosCotizados) << c.ano;
        EXPECT_EQ(r.antiguedad, c.antiguedad) << c.ano;
        EXPECT_EQ(r.porcentaje, c.porcentaje) << c.ano;
    }
}

TEST(Ley, PercentageByYearsAndReductionsForEarlyRetirement) {
    const std::pair<float, float> escala[] = {{10, 50},  {15, 50},   {16, 53},    {25, 80},
                                              {26, 82},  {34, 98},   {35, 100},   {42, 100},
                                              {20.5f, 66.5f}};
    for (auto [anos, porcentaje] : escala) EXPECT_FLOAT_EQ(ley::PorcentajePorAnos(anos), porcentaje) << anos;

}

// Each body of law through the seam the calculation uses.
const ley::Legislacion& Antes() { return ley::LegislacionDe(Fecha::desdeAMD(2007, 12, 31)); }
const ley::Legislacion& Desde() { return ley::LegislacionDe(Fecha::desdeAMD(2008, 1, 1)); }

TEST(Ley, TheRetirementDateChoosesTheBodyOfLaw) {
    EXPECT_EQ(ley::LegislacionDe(Fecha::desdeAMD(2007, 12, 31)).Nombre(), "Legislación anterior a la Ley 40/2007");
    EXPECT_EQ(ley::LegislacionDe(Fecha::desdeAMD(2008, 1, 1)).Nombre(), "Ley 40/2007");
    EXPECT_EQ(ley::LegislacionDe(Fecha::desdeAMD(2012, 12, 31)).Nombre(), "Ley 40/2007");
    EXPECT_EQ(ley::LegislacionDe(Fecha::desdeAMD(2013, 1, 1)).Nombre(),
              "Ley 27/2011 y posteriores (jubilaciones desde 2013)");
    EXPECT_EQ(ley::LegislacionDe(Fecha::desdeAMD(2030, 6, 30)).Nombre(),
              "Ley 27/2011 y posteriores (jubilaciones desde 2013)");
    EXPECT_EQ(&ley::LegislacionDe(Fecha()), &Antes());  // no date yet: the earliest
}

TEST(Ley, OnlyTheLaterLawWorksTheAmountByItsOwnStageAndTheClauseKeepsTheEarlierRules) {
    const auto& l2012 = ley::LegislacionDe(Fecha::desdeAMD(2012, 12, 31));
    const auto& l2013 = ley::LegislacionDe(Fecha::desdeAMD(2013, 1, 1));
    EXPECT_FALSE(Antes().CuantiaPorReglasDesde2013());
    EXPECT_FALSE(l2012.CuantiaPorReglasDesde2013());
    EXPECT_TRUE(l2013.CuantiaPorReglasDesde2013());
    // Covered by the clause: the rules of Ley 40/2007, which has no clause of its own.
    EXPECT_EQ(l2013.ConClausulaTransitoria().Nombre(), "Ley 40/2007");
    EXPECT_FALSE(l2013.ConClausulaTransitoria().CuantiaPorReglasDesde2013());
    EXPECT_EQ(&l2012.ConClausulaTransitoria(), &l2012);
    // The count of the career stays that of Ley 40/2007.
    EXPECT_EQ(l2013.MesesVentanaBases(Fecha::desdeAMD(2014, 6, 1)), l2012.MesesVentanaBases(Fecha::desdeAMD(2012, 12, 31)));
    EXPECT_EQ(l2013.EdadOrdinaria(Fecha::desdeAMD(2020, 1, 1), 5475), 65);
}

TEST(Ley, ReductionForEachYearOfEarlyRetirement) {
    struct Caso {
        bool involuntario;
        int anos;
        float antes, desde;
    } casos[] = {
        // Voluntary: 8 points whatever the career.
        {false, 40, 8, 8},
        // Involuntary: 8 below 30 years; 30 years take 7,5 only from 2008.
        {true, 29, 8, 8}, {true, 30, 8, 7.5f}, {true, 34, 7.5f, 7.5f},
        {true, 35, 7, 7}, {true, 37, 7, 7},      {true, 38, 6.5f, 6.5f},
        {true, 39, 6.5f, 6.5f}, {true, 40, 6, 6}, {true, 45, 6, 6},
    };
    for (const auto& c : casos) {
        EXPECT_FLOAT_EQ(Antes().ReduccionPorAno(c.involuntario, c.anos), c.antes) << c.involuntario << " " << c.anos;
        EXPECT_FLOAT_EQ(Desde().ReduccionPorAno(c.involuntario, c.anos), c.desde) << c.involuntario << " " << c.anos;
    }
}

TEST(Ley, GenericQualifyingPeriodOfEachBody) {
    // Before 2008: 15 years of 365 days, whatever the dates.
    EXPECT_EQ(Antes().DiasGenericaNecesarios(Fecha::desdeAMD(2007, 12, 31), Fecha::desdeAMD(1945, 5, 1), 0, 100),
              15 * 365);
    // From 2008, for someone who turns 65 on 1/5/2010: 4700 days and 775/10
    // = 77 more for each half-year elapsed since 1/1/2008, 15 years from 2013.
    const Fecha nacio = Fecha::desdeAMD(1945, 5, 1);
    const auto& d = Desde();
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2008, 9, 15), nacio, 0, 100), 4700 + 1 * 77);
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), nacio, 0, 100), 4700 + 9 * 77);
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2013, 1, 2), nacio, 0, 100), 15 * 365);
    // Half the career part time: 15 half-years of 775/15 = 51 days, up to 1/7/2015.
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2015, 3, 15), nacio, 0, 50), 4700 + 14 * 51);
    // 65 before 2008: the 4700 days; ten hazardous-work days bring 65 from
    // 10/1/2008 back to 31/12/2007.
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), Fecha::desdeAMD(1942, 6, 1), 0, 100), 4700);
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), Fecha::desdeAMD(1943, 1, 10), 0, 100),
              4700 + 9 * 77);
    EXPECT_EQ(d.DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), Fecha::desdeAMD(1943, 1, 10), 10, 100), 4700);
}

TEST(Ley, ExtraPaymentDaysCountOnlyBefore2008) {
    // 730 specific days carry 730 / 365 x 60 = 120 days of extra payments.
    EXPECT_FLOAT_EQ(Antes().DiasEspecificaComputables(730), 730 + 120);
    EXPECT_FLOAT_EQ(Desde().DiasEspecificaComputables(730), 730);
    EXPECT_FLOAT_EQ(Antes().DiasGenericaComputables(5000, 475), 5475);
    EXPECT_FLOAT_EQ(Desde().DiasGenericaComputables(5000, 475), 5000);
    // 400 days: 400 x 60 / 365 = 65,75, whole days 65.
    EXPECT_FLOAT_EQ(Antes().DiasCuotaEspecifica(400), 65);
    EXPECT_FLOAT_EQ(Desde().DiasCuotaEspecifica(400), 0);
}

TEST(Ley, OwnAccountRegimeProcessesEarlyRetirementWithEnoughEmployedDays) {
    struct Caso {
        float todos, ajena, total;
        bool basta;
    } casos[] = {
        {30 * 365, 5 * 365, 30 * 365, true},       // 30 years: 5 in the General or coal regimes
        {30 * 365, 5 * 365 - 1, 30 * 365, false},
        {30 * 365 - 1, 2500, 10000, true},         // fewer: a quarter of the career
        {30 * 365 - 1, 2499, 10000, false},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Antes().AjenaBastaAnticipadaMutualista(c.todos, c.ajena, c.total), c.basta) << c.todos << " " << c.ajena;
        EXPECT_EQ(Desde().AjenaBastaAnticipadaMutualista(c.todos, c.ajena, c.total), c.basta) << c.todos << " " << c.ajena;
    }
}

TEST(Ley, MutualitiesEndedOnTheirOwnDates) {
    EXPECT_EQ(ley::FinMutualidad("General", "ACME"), Fecha::desdeAMD(1967, 1, 1));
    EXPECT_EQ(ley::FinMutualidad("General", "RENFE"), Fecha::desdeAMD(1967, 7, 14));
    EXPECT_EQ(ley::FinMutualidad("General", "FEVE"), Fecha::desdeAMD(1969, 12, 19));
    EXPECT_EQ(ley::FinMutualidad("Carbón", "RENFE"), Fecha::desdeAMD(1969, 4, 1));
    EXPECT_EQ(ley::FinMutualidad("Autónomos", ""), Fecha::desdeAMD(1967, 10, 1));
    EXPECT_EQ(ley::FinMutualidad("Agrario propia", ""), Fecha::desdeAMD(1967, 1, 1));
    EXPECT_EQ(ley::FinMutualidad("Empleados hogar", ""), Fecha::desdeAMD(1970, 1, 1));
    EXPECT_TRUE(ley::FinMutualidad("Otro", "").vacia());
}
