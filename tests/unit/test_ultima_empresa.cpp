/*
 * Checks the chain that starts from a scenario's list of periods. HallarUltimaEmpresa picks the
 * last period and stores its employer, regime, end date, years and part-time percentage;
 * CalcularSituacionAlta then classifies the worker's standing on the retirement date.
 * CalcularDiasCuotaComputables is tested apart, from day totals set by hand. The retirement date
 * is set through its setter before either calculation that depends on it.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"

using namespace jub;
using prueba::D;
using prueba::Periodo;

// On equal end dates the period listed later replaces the earlier one, except when it is
// self-employed or domestic work, or a special agreement following unemployment or the over-52
// subsidy. With different end dates the order in the list does not matter: in the first case the
// later-listed period ends in 1999 and loses.
TEST(UltimaEmpresa, TheLastPeriodAndItsTies) {
    struct Caso {
        const char* nombre;
        ListaPeriodos periodos;
        const char* empresa;
        const char* regimen;
    } casos[] = {
        {"latest end wins",
         {Periodo("General", " b ", "01/01/2000", "31/12/2009"), Periodo("General", " a ", "01/01/1990", "31/12/1999")},
         " B ", "General"},
        {"same day, the second self-employed: the first stays",
         {Periodo("General", " ACME ", "01/01/2000", "31/12/2009"),
          Periodo("Autónomos", " PROPIA ", "01/01/2005", "31/12/2009")},
         " ACME ", "General"},
        {"same day, the second domestic: the first stays",
         {Periodo("General", " ACME ", "01/01/2000", "31/12/2009"),
          Periodo("Empleados hogar", " CASA ", "01/01/2005", "31/12/2009")},
         " ACME ", "General"},
        {"same day, the second an employee: it replaces",
         {Periodo("Autónomos", " PROPIA ", "01/01/2005", "31/12/2009"),
          Periodo("General", " ACME ", "01/01/2000", "31/12/2009")},
         " ACME ", "General"},
        {"same day, special agreement after unemployment: unemployment stays",
         {Periodo("General", " PARO ", "01/01/2009", "31/12/2009"),
          Periodo("General", " CONVENIO ESPECIAL ", "01/06/2009", "31/12/2009")},
         " PARO ", "General"},
        {"same day, special agreement after the over-52 subsidy: the subsidy stays",
         {Periodo("General", " SUBSIDIO MAYORES 52 AÑOS ", "01/01/2009", "31/12/2009"),
          Periodo("General", " CONVENIO ESPECIAL ", "01/06/2009", "31/12/2009")},
         " SUBSIDIO MAYORES 52 AÑOS ", "General"},
        {"same day, a job after unemployment: it replaces",
         {Periodo("General", " PARO ", "01/01/2009", "31/12/2009"),
          Periodo("General", " ACME ", "01/06/2009", "31/12/2009")},
         " ACME ", "General"},
        {"the regime is trimmed, the employer upper-cased",
         {Periodo(" Carbón ", " hunosa ", "01/01/2000", "31/12/2009")}, " HUNOSA ", "Carbón"},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.Periodos = c.periodos;
        s.HallarUltimaEmpresa();
        // The employer is upper-cased but keeps its surrounding spaces, so " b " becomes " B ";
        // the regime loses its spaces.
        EXPECT_EQ(s.UltimaEmpresa, c.empresa) << c.nombre;
        EXPECT_EQ(s.RegimenUltimaEmpresa, c.regimen) << c.nombre;
        // One date serves for the whole table because the latest end in each case is 31/12/2009.
        EXPECT_EQ(s.fUltimaBaja, D("31/12/2009")) << c.nombre;
    }
}

TEST(UltimaEmpresa, YearsAndPercentageOfTheLastPeriod) {
    clsSupuesto s;
    s.Periodos = {Periodo("General", " ACME ", "01/01/2000", "31/12/2009", "50,00")};
    s.HallarUltimaEmpresa();
    // Only whole years count. The ten years include the leap days of 2000, 2004 and 2008, hence
    // 3650 + 3 days.
    EXPECT_EQ(s.AnosUltimaEmpresa, "10");  // 3653 days
    EXPECT_EQ(s.TiempoParcialUltimaEmpresa, "50,00");

    // The same record is used again, so the call has to overwrite the earlier results. Both end
    // dates count, which makes 364 days, one short of a year.
    s.Periodos = {Periodo("General", " ACME ", "01/01/2009", "30/12/2009")};
    s.HallarUltimaEmpresa();
    EXPECT_EQ(s.AnosUltimaEmpresa, "0");  // 364 days
    EXPECT_EQ(s.TiempoParcialUltimaEmpresa, "100,00");

    // With no periods the results go back to empty or "0"; values left from the previous call
    // would fail here.
    s.Periodos.clear();
    s.HallarUltimaEmpresa();
    EXPECT_TRUE(s.fUltimaBaja.vacia());
    EXPECT_EQ(s.UltimaEmpresa, "");
    EXPECT_EQ(s.AnosUltimaEmpresa, "0");
    EXPECT_EQ(s.TiempoParcialUltimaEmpresa, "0");
}

TEST(SituacionAlta, SituationOnTheRetirementDate) {
    struct Caso {
        const char* regimen;
        const char* empresa;
        const char* baja;
        // Expected 1 when the last period reaches the retirement date, 2 for a situation treated
        // as equivalent, such as unemployment, and 0 otherwise. An ordinary job that ended one day
        // earlier already gives 0. For Autónomos the days run from the end of the month of the
        // last period: 01/04 and 15/04 both count from 30/04, 61 days before 30/06, and give 2,
        // while 31/03 is 91 days away and gives 0. Agrario propia gets no such margin.
        int situacion;
    } casos[] = {
        {"General", " ACME ", "30/06/2010", 1},
        {"General", " PARO ", "30/06/2010", 2},
        {"General", " DESEMPLEO ", "30/06/2010", 2},
        {"General", " SUBSIDIO MAYORES 52 AÑOS ", "30/06/2010", 2},
        {"General", " CONVENIO ESPECIAL ", "30/06/2010", 2},
        {"General", " INCAPACIDAD TEMPORAL ", "30/06/2010", 2},
        {"General", " ACME ", "29/06/2010", 0},
        {"Autónomos", " PROPIA ", "30/04/2010", 2},   // 61 days after the end of April
        {"Autónomos", " PROPIA ", "15/04/2010", 2},   // counted from the end of its month
        {"Autónomos", " PROPIA ", "28/02/2010", 0},   // 122 days
        {"Autónomos", " PROPIA ", "31/03/2010", 0},   // 91 days
        {"Autónomos", " PROPIA ", "01/04/2010", 2},
        {"Autónomos", " PROPIA ", "30/06/2010", 1},   // ends on the last day of the retirement month
        {"Agrario propia", " FINCA ", "30/04/2010", 0},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(D("30/06/2010"));
        // The older period is there so that the result must come from the later one; taking the
        // first in the list would fail.
        s.Periodos = {Periodo("General", " ANTES ", "01/01/1980", "31/12/1999"),
                      Periodo(c.regimen, c.empresa, "01/01/2000", c.baja)};
        // This call comes first because it sets the employer, regime and end date on which the
        // expected situation depends.
        s.HallarUltimaEmpresa();
        s.CalcularSituacionAlta();
        EXPECT_EQ(s.SituacionAlta, c.situacion) << c.regimen << c.empresa << c.baja;
    }
}

TEST(SituacionAlta, SelfEmployedEndingMidMonthOnTheRetirementDateCountsAsAssimilated) {
    // The 90-day rule is applied after the others and reaches a
    // self-employed worker whose period ends on a retirement date that is
    // not the last day of its month.
    clsSupuesto s;
    // The end of the period's month, 30/06, falls after this retirement date, so the 90-day limit
    // is met and the result is 2. With retirement on 30/06 and a period ending that same day, the
    // table above expects 1.
    s.fJubilacion(D("15/06/2010"));
    s.Periodos = {Periodo("Autónomos", " PROPIA ", "01/01/2000", "15/06/2010")};
    s.HallarUltimaEmpresa();
    s.CalcularSituacionAlta();
    EXPECT_EQ(s.SituacionAlta, 2);
}

// Under the previous law, a worker short of the requirements gets the extra-pay days: all 900 in
// the generic count and, in the specific one, 60 per 365 specific days with the fraction dropped.
// For 729 days, 729 / 365 x 60 is 119.8, which gives 119. The last case repeats the first one's
// figures with a 2008 date and gets nothing.
TEST(DiasCuotaComputables, ExtraPayDaysCountOnlyUnderThePreviousLawAndWhenShort) {
    struct Caso {
        const char* jubilacion;
        int genericaNec, especificaNec;
        Single totalDias, diasEsp, cuota;
        Single generica, especifica;
    } casos[] = {
        {"31/12/2007", 5475, 730, 5000, 511, 900, 900, 84},  // 511 / 365 x 60 is exactly 84
        {"31/12/2007", 5475, 730, 5475, 730, 900, 0, 0},     // both requirements met
        {"31/12/2007", 5475, 730, 5474, 729, 900, 900, 119},
        {"01/01/2008", 5475, 730, 5000, 511, 900, 0, 0},     // new law: never
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        // Set through the setter, which also decides whether the new law applies; the figures
        // alone would not tell the first case from the last.
        s.fJubilacion(D(c.jubilacion));
        s.DiasGenericaNec = static_cast<Integer>(c.genericaNec);
        s.DiasEspecificaNec = static_cast<Integer>(c.especificaNec);
        s.TotalDiasCot = c.totalDias;
        s.TotalDiasEspecifica = c.diasEsp;
        // All the specific days go in a single regime slot, so that regime's share equals the
        // total and the expected figure can be worked out from diasEsp alone.
        s.DiasEspRegimen[0] = c.diasEsp;
        s.DiasCuotaRegimen[0] = c.cuota;
        s.CalcularDiasCuotaComputables();
        EXPECT_EQ(s.DiasCuotaGenerica, c.generica) << c.jubilacion << " " << c.totalDias;
        EXPECT_EQ(s.DiasCuotaEspecifica, c.especifica) << c.jubilacion << " " << c.diasEsp;
    }
}
