/*
 * Checks how a scenario turns its raw contribution periods into net rows without overlaps, and the
 * day counts, windows and flags taken from them. The fixture sets the retirement date, mode and
 * periods on a clsSupuesto, computes the two windows, consolidates, and the tests compare lists
 * and totals with figures worked out by hand. List 0 merges every regime, while lists 1 to 6 hold
 * one regime each and are rebuilt only in a definitive calculation. A test may calculate several
 * times on the same object, so totals and flags have to start afresh each time.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"
#include "startup/mensajes.h"

using namespace jub;
using prueba::D;
using prueba::Neta;
using prueba::Netas;
using prueba::Periodo;

namespace {

// A scenario retiring on the given date, its periods consolidated and
// tallied as a definitive calculation does.
class Consolidacion : public ::testing::Test {
protected:
    clsSupuesto s;

    // The order matters: the retirement date and the mode feed both windows, and the windows must
    // be ready before ConsolidarPeriodos tallies the days inside them. Unless a test says
    // otherwise it retires on 30/06/2010 in definitive mode.
    void Calcular(const ListaPeriodos& periodos, const char* jubilacion = "30/06/2010", bool definitivo = true) {
        s.fJubilacion(D(jubilacion));
        s.CalculoDefinitivo = definitivo;
        s.Periodos = periodos;
        s.CalcularUnAnoAntes();
        s.CalcularInicioEspecifico();
        s.ConsolidarPeriodos();
    }
    // Reduces the rows of one list to regime, employer, dates, percentage and days, the form in
    // which the expected values are written.
    std::vector<Neta> Lista(std::size_t i) const { return Netas(s.PeriodosNetos[i]); }
};

// Positions shared by the net lists and by the arrays indexed by regime, such as DiasCotRegimen,
// DiasCuotaRegimen and fFinRegimen.
constexpr std::size_t kTodos = 0, kGeneral = 1, kCarbon = 2, kAutonomos = 3, kAgrAjena = 4, kAgrPropia = 5,
                      kHogar = 6;

}  // namespace

TEST_F(Consolidacion, TwoPeriodsOverlappingTenDaysGiveThreeRows) {
    Calcular({Periodo("General", " ACME ", "01/01/2000", "31/12/2000"),
              Periodo("General", " OTRA ", "22/12/2000", "30/06/2001")});
    // The second period cuts the first at 21/12/2000. The ten shared days form a row of their own,
    // where 100 + 100 is held at 100, and the remainder of the second period follows: 356 + 10 +
    // 181 = 547.
    const std::vector<Neta> esperada = {
        {"General", " ACME ", "01/01/2000", "21/12/2000", "100,00", "356"},
        {"General", " OTRA ", "22/12/2000", "31/12/2000", "100,00", "10"},  // equal percentages: the newer employer
        {"General", " OTRA ", "01/01/2001", "30/06/2001", "100,00", "181"},
    };
    EXPECT_EQ(Lista(kTodos), esperada);
    EXPECT_EQ(Lista(kGeneral), esperada);
    for (std::size_t i : {kCarbon, kAutonomos, kAgrAjena, kAgrPropia, kHogar}) EXPECT_TRUE(Lista(i).empty()) << i;
    EXPECT_TRUE(s.PeriodosSuperpuestos);
    EXPECT_EQ(s.TotalDiasCot, 547);  // 366 + 181: the overlap counts once
    EXPECT_EQ(s.DiasCotRegimen[kGeneral], 547);
    EXPECT_EQ(s.fFinRegimen[kTodos], D("30/06/2001"));
    EXPECT_EQ(s.fFinRegimen[kGeneral], D("30/06/2001"));
    // A regime without rows gets 01/01/1900 as its end date, not an empty date.
    EXPECT_EQ(s.fFinRegimen[kAutonomos], D("01/01/1900"));
    // The rows carry their sort keys.
    EXPECT_EQ(s.PeriodosNetos[kTodos][1].ClaveAlta, "20001222");
    EXPECT_EQ(s.PeriodosNetos[kTodos][1].ClaveBaja, "20001231");
}

TEST_F(Consolidacion, TwoHalfTimePeriodsOnTheSameDatesBecomeOneFullTimeRow) {
    Calcular({Periodo("General", " UNA ", "01/01/2005", "31/12/2005", "50,00"),
              Periodo("General", " OTRA ", "01/01/2005", "31/12/2005", "50,00")});
    // 50 + 50 makes 100, so the row counts its full 365 days with no part-time weighting. As the
    // percentages are equal, the later employer is kept.
    const std::vector<Neta> esperada = {{"General", " OTRA ", "01/01/2005", "31/12/2005", "100,00", "365"}};
    EXPECT_EQ(Lista(kTodos), esperada);
    EXPECT_EQ(Lista(kGeneral), esperada);
    EXPECT_TRUE(s.PeriodosSuperpuestos);
    EXPECT_EQ(s.TotalDiasCot, 365);
}

TEST_F(Consolidacion, HalfTimeGeneralAndSelfEmployedOnTheSameDates) {
    Calcular({Periodo("General", " ACME ", "01/01/2005", "31/12/2005", "50,00"),
              Periodo("Autónomos", " PROPIA ", "01/01/2005", "31/12/2005", "50,00")});
    // The merged list adds the two halves up to full time, while each regime's own list still sees
    // a single half. The merged row takes its regime from one period and its employer from the
    // other: General, but PROPIA.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{{"General", " PROPIA ", "01/01/2005", "31/12/2005", "100,00", "365"}}));
    // Part-time days are weighted by 1.5 after applying the percentage, with a rounding up at each
    // of the two steps.
    EXPECT_EQ(Lista(kGeneral), (std::vector<Neta>{{"General", " ACME ", "01/01/2005", "31/12/2005", "50,00", "275"}}));
    EXPECT_EQ(Lista(kAutonomos),
              (std::vector<Neta>{{"Autónomos", " PROPIA ", "01/01/2005", "31/12/2005", "50,00", "275"}}));
    EXPECT_EQ(s.DiasCotRegimen[kTodos], 365);
    EXPECT_EQ(s.DiasCotRegimen[kGeneral], 275);  // 182.5 up to 183, then 274.5 up to 275
    EXPECT_EQ(s.DiasCotRegimen[kAutonomos], 275);
    // Only list "Todos" overlaps; the flag is set all the same.
    EXPECT_TRUE(s.PeriodosSuperpuestos);
}

TEST_F(Consolidacion, PeriodInsideAnotherSplitsItInThree) {
    Calcular({Periodo("General", " ACME ", "01/01/2000", "31/12/2005"),
              Periodo("General", " NOCHE ", "01/01/2002", "31/12/2002", "50,00")});
    // 100 + 50 is capped at 100. The pieces stay as three rows although employer and percentage
    // are the same in all of them; 731 + 365 + 1096 gives the 2192 days of the whole period.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " ACME ", "01/01/2000", "31/12/2001", "100,00", "731"},
                                 {"General", " ACME ", "01/01/2002", "31/12/2002", "100,00", "365"},  // larger % keeps its employer
                                 {"General", " ACME ", "01/01/2003", "31/12/2005", "100,00", "1096"},
                             }));
    EXPECT_EQ(s.TotalDiasCot, 2192);
}

TEST_F(Consolidacion, SameStartInsideAnExistingRow) {
    Calcular({Periodo("Autónomos", " PROPIA ", "01/01/2001", "20/01/2001"),
              Periodo("General", " ACME ", "01/01/2001", "10/01/2001", "50,00")});
    // Regime and employer are chosen separately: General prevails over Autónomos even with the
    // smaller percentage, while the employer comes from the period with the larger one. The rest
    // of the longer period goes back to its own regime.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " PROPIA ", "01/01/2001", "10/01/2001", "100,00", "10"},
                                 {"Autónomos", " PROPIA ", "11/01/2001", "20/01/2001", "100,00", "10"},
                             }));
}

TEST_F(Consolidacion, AThirdPeriodAcrossTwoRowsIsMergedPieceByPiece) {
    // Days 1-10, 5-20 and 8-30 of January, each at 50 %.
    Calcular({Periodo("General", " A ", "01/01/2001", "10/01/2001", "50,00"),
              Periodo("General", " B ", "05/01/2001", "20/01/2001", "50,00"),
              Periodo("General", " C ", "08/01/2001", "30/01/2001", "50,00")});
    // The four days at 50 % give 2, weighted 3. On days 8 to 10 the row already stands at 100 for
    // B, more than C's 50, so B stays; on days 11 to 20 both have 50 and the newer C wins. The
    // last ten days give 5, then 7.5, rounded up to 8.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " A ", "01/01/2001", "04/01/2001", "50,00", "3"},
                                 {"General", " B ", "05/01/2001", "07/01/2001", "100,00", "3"},
                                 {"General", " B ", "08/01/2001", "10/01/2001", "100,00", "3"},
                                 {"General", " C ", "11/01/2001", "20/01/2001", "100,00", "10"},
                                 {"General", " C ", "21/01/2001", "30/01/2001", "50,00", "8"},
                             }));
    EXPECT_EQ(s.TotalDiasCot, 27);
}

TEST_F(Consolidacion, SituationsStayOutOfTheListsAndMilitaryServiceCountsNoDays) {
    Calcular({Periodo("General", " ACME ", "01/01/1990", "31/12/1999"),
              Periodo("General", " PARO ", "01/01/2000", "31/12/2000"),
              Periodo("General", " INCAPACIDAD TEMPORAL ", "01/06/1999", "30/06/1999"),
              Periodo("General", " SERVICIO MILITAR OBLIGATORIO ", "01/01/1988", "30/06/1989"),
              Periodo("General", " SERVICIO MILITAR OBLIGATORIO ", "01/01/1980", "30/06/1980")});
    // Unemployment and sick leave produce no row. Military service does produce one, with zero
    // days, so it appears in the list without adding to the total. The rows come out by date
    // although the input is not in that order.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " SERVICIO MILITAR OBLIGATORIO ", "01/01/1980", "30/06/1980", "100,00", "0"},
                                 {"General", " SERVICIO MILITAR OBLIGATORIO ", "01/01/1988", "30/06/1989", "100,00", "0"},
                                 {"General", " ACME ", "01/01/1990", "31/12/1999", "100,00", "3652"},
                             }));
    EXPECT_EQ(s.TotalDiasCot, 3652);
    // The first service lasts 547 days and is cut to 365; the second, January to June of a leap
    // year, has 182.
    EXPECT_EQ(s.DiasServicioMilitar, 365 + 182);  // at most 365 per period
    EXPECT_FALSE(s.PeriodosSuperpuestos);         // the sick leave inside the job is not a row
    // The end date comes from the last row, so the unemployment of 2000 does not push it forward.
    EXPECT_EQ(s.fFinRegimen[kTodos], D("31/12/1999"));
}

TEST_F(Consolidacion, TalliesOfAnOldGeneralCareer) {
    Calcular({Periodo("General", " ACME ", "01/01/1950", "31/12/1975")}, "31/12/1975");
    // 26 years of 365 days plus six leap days; counting from 1960 leaves 16 years with four leap
    // days, 5844.
    EXPECT_EQ(s.TotalDiasCot, 9496);
    EXPECT_EQ(s.DiasCotizadosDesde60, 5844);
    EXPECT_EQ(s.DiasSovi, 6210);       // 01/01/1950 to 01/01/1967, both included
    EXPECT_EQ(s.DiasCuotaSovi, 783);   // 440.24 + 2559 x 49 / 365 = 783.64
    EXPECT_EQ(s.DiasCuotaRegimen[kTodos], 1266);
    EXPECT_EQ(s.DiasCuotaRegimen[kGeneral], 1266);
    EXPECT_FALSE(s.CotizoRetiroObrero);
    EXPECT_TRUE(s.CondicionMutualista);
    EXPECT_TRUE(s.TieneBonifMutualista);
    EXPECT_EQ(s.PorcentajeParcialidad, 100);
    // The specific window: the last 15 years before the retirement date.
    EXPECT_EQ(s.fInicioEspecifico, D("31/12/1960"));
    // Both ends are included: 15 years of 365 days, three leap days and one more for the starting
    // day make 5479.
    EXPECT_EQ(s.DiasEspRegimen[kTodos], 5479);  // 31/12/1960 to 31/12/1975
    EXPECT_EQ(s.TotalDiasEspecifica, 5479);
}

TEST_F(Consolidacion, DaysSince1960CountOnlyThePartFrom1960) {
    Calcular({Periodo("General", " ACME ", "01/01/1959", "31/12/1960", "50,00"),
              Periodo("General", " OTRA ", "02/01/1961", "31/12/1961"),
              Periodo("General", " PARO ", "01/01/1962", "31/12/1962")});
    // 731 days at 50 %: 549 in the row; the 366 days of 1960 alone give 275.
    EXPECT_EQ(s.TotalDiasCot, 549 + 364);
    EXPECT_EQ(s.DiasCotizadosDesde60, 275 + 364);
}

TEST_F(Consolidacion, RetiroObreroAndSoviLeaveSelfEmploymentOut) {
    Calcular({Periodo("General", " ACME ", "01/06/1939", "31/12/1941"),
              Periodo("Autónomos", " PROPIA ", "01/01/1960", "31/12/1969")});
    EXPECT_TRUE(s.CotizoRetiroObrero);
    // 214 days of 1939, 366 of 1940 and 365 of 1941. The self-employed years before 1967 fall
    // inside the dates this count covers, yet add nothing to it.
    EXPECT_EQ(s.DiasSovi, 945);        // only the General period: 01/06/1939 - 31/12/1941
    // 731 x 36 / 365 = 72.09, with the fraction dropped.
    EXPECT_EQ(s.DiasCuotaSovi, 72);    // 731 days of 1940-1941 at 36 a year
    // The General period ends in 1941, so all of these days are self-employed: regimes left out of
    // the count above still enter this one.
    EXPECT_EQ(s.DiasCotizadosDesde60, 3653);
}

TEST_F(Consolidacion, PartTimeShareOfTheLastYear) {
    // Retiring 30/06/2010: the last year runs from 01/07/2009.
    Calcular({Periodo("General", " ACME ", "01/01/2005", "30/06/2009"),
              Periodo("General", " ACME ", "01/07/2009", "31/12/2009", "50,00"),
              Periodo("General", " ACME ", "01/01/2010", "30/06/2010", "33,33")});
    // 184 days x 0.75 + min(181 x 0.3333 x 1.5, 181) over 365 days: 62.600...
    EXPECT_EQ(s.PorcentajeParcialidad, 62.6f);
}

TEST_F(Consolidacion, PartTimeShareNeedsAYearOfPartTime) {
    Calcular({Periodo("General", " ACME ", "01/01/2005", "30/06/2009"),
              Periodo("General", " ACME ", "01/07/2009", "31/12/2009", "50,00")});
    // Only half of the last year was part time, which is not enough for a reduction, so the share
    // stays at 100.
    EXPECT_EQ(s.PorcentajeParcialidad, 100);

    // Calculated again on the same object: the 100 left by the first run must be replaced.
    Calcular({Periodo("General", " ACME ", "01/01/2008", "30/06/2010", "50,00")});
    // Only the days after 30/06/2009 count: 365 at 50 %, weighted 75 %.
    EXPECT_EQ(s.PorcentajeParcialidad, 75);
}

TEST_F(Consolidacion, NotDefinitiveBuildsOnlyTheFirstListAndCountsEveryRowInTheWindow) {
    // Seeds the General list with a row that the calculation below would not produce, so it is
    // noticed if a provisional run clears or rebuilds that list.
    s.PeriodosNetos[kGeneral] = {Periodo("General", "VIEJA", "01/01/1990", "31/12/1990")};
    Calcular({Periodo("General", " ACME ", "01/01/1970", "31/12/1999")}, "30/06/2010", false);
    // A provisional calculation sets no start for the specific window, so no row is filtered out
    // and the window count below equals the full 10957 days.
    EXPECT_TRUE(s.fInicioEspecifico.vacia());
    EXPECT_EQ(Lista(kTodos).size(), 1u);
    EXPECT_EQ(Lista(kGeneral).size(), 1u);
    EXPECT_EQ(Lista(kGeneral)[0].empresa, "VIEJA");  // left as it was
    EXPECT_EQ(s.TotalDiasCot, 10957);
    EXPECT_EQ(s.DiasEspRegimen[kTodos], 10957);
}

TEST_F(Consolidacion, SpecificWindowEndsAtTheLastRealContribution) {
    struct Caso {
        ListaPeriodos periodos;
        bool hay;
        const char* inicio;
    } casos[] = {
        {{Periodo("General", " ACME ", "01/01/1990", "15/06/2010")}, true, "15/06/1995"},
        {{Periodo("General", " ACME ", "01/01/1990", "31/12/2007")}, true, "15/06/1995"},
        {{Periodo("General", " ACME ", "01/01/1990", "29/02/2008"),
          Periodo("General", " PARO ", "01/03/2008", "15/06/2010")},
         true, "01/03/1993"},  // 29/02/1993 does not exist
        {{Periodo("General", " ACME ", "01/01/1990", "31/12/2005"),
          Periodo("General", " INCAPACIDAD TEMPORAL ", "01/01/2006", "31/12/2006"),
          Periodo("General", " PARO ", "01/01/2007", "15/06/2010")},
         true, "31/12/1990"},
        {{Periodo("General", " PARO ", "01/01/2007", "15/06/2010")}, false, ""},
        {{}, false, ""},
    };
    for (const auto& c : casos) {
        // A new object for each case, so that an empty start date cannot be a leftover, nor a date
        // left by the previous case pass as a result.
        clsSupuesto t;
        t.fJubilacion(D("15/06/2010"));
        t.CalculoDefinitivo = true;
        t.Periodos = c.periodos;
        EXPECT_EQ(t.CalcularInicioEspecifico(), c.hay) << c.inicio;
        EXPECT_EQ(t.fInicioEspecifico.texto(), c.inicio);
        // The period list is left sorted by end date.
        EXPECT_TRUE(std::is_sorted(t.Periodos.begin(), t.Periodos.end(),
                                   [](const auto& a, const auto& b) { return a.ClaveBaja < b.ClaveBaja; }));
    }
}

TEST(Ventanas, OneYearBeforeTheRetirementDate) {
    struct Caso {
        const char* jubilacion;
        // One year before 29/02/2012 would be 29/02/2011, which does not exist, so the date moves
        // forward to 1 March instead of back to 28 February.
        const char* unAnoAntes;
    } casos[] = {{"30/06/2010", "30/06/2009"}, {"29/02/2012", "01/03/2011"}, {"01/01/2008", "01/01/2007"}};
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(D(c.jubilacion));
        s.CalcularUnAnoAntes();
        EXPECT_EQ(s.fUnAnoAntes.texto(), c.unAnoAntes);
    }
}

TEST_F(Consolidacion, MutualistFlagsCompareTheEmployerAsTheSituationsAre) {
    struct Caso {
        const char* regimen;
        const char* empresa;
        const char* alta;
        bool condicion;
        bool bonificacion;
    } casos[] = {
        {"General", " RENFE ", "01/03/1967", true, true},
        {"General", "renfe", "13/07/1967", true, true},
        {"General", " RENFE ", "14/07/1967", false, false},
        {"General", " FEVE ", "18/12/1969", true, true},
        {"General", " FEVE ", "19/12/1969", false, false},
        {"Autónomos", " RENFE ", "01/03/1967", false, false},
        {"General", " RENFE S.A. ", "01/03/1967", false, false},
        {"General", " ACME ", "31/12/1966", true, true},
        {"General", " ACME ", "01/01/1967", false, false},
        {"General", " SERVICIO MILITAR OBLIGATORIO ", "01/06/1960", false, false},
        {"Carbón", " HUNOSA ", "31/03/1969", true, true},
        {"Carbón", " HUNOSA ", "01/04/1969", false, false},
        {"Carbón", " SERVICIO MILITAR OBLIGATORIO ", "01/06/1960", false, false},
        {"Agrario ajena", " CORTIJO ", "31/12/1966", false, true},
        {"Agrario propia", " FINCA ", "31/12/1966", false, true},
        {"Agrario ajena", " CORTIJO ", "01/01/1967", false, false},
        {"Autónomos", " PROPIA ", "01/01/1960", false, false},
        {"Empleados hogar", " CASA ", "01/01/1960", false, false},
    };
    for (const auto& c : casos) {
        // Each period ends on the same day, so the start date is what decides. The same scenario
        // is reused and cases giving true are followed by cases giving false, so each calculation
        // has to clear the flags.
        Calcular({Periodo(c.regimen, c.empresa, c.alta, "31/12/1975")});
        EXPECT_EQ(s.CondicionMutualista, c.condicion) << c.regimen << c.empresa << c.alta;
        EXPECT_EQ(s.TieneBonifMutualista, c.bonificacion) << c.regimen << c.empresa << c.alta;
    }
}

TEST_F(Consolidacion, AnUnreadableRowIsReportedOnceAndSkipped) {
    // The fixture installs no dialog, so the test brings its own recorder to receive the messages.
    Grabadora g;
    EstablecerDialogo(&g);
    Calcular({Periodo("General", " ACME ", "01/01/2000", "31/12/2000"),
              Periodo("General", " MALA ", "31/02/2001", "31/12/2001"),
              Periodo("General", " OTRA ", "01/01/2002", "31/12/2002", "mucho")});
    // Cleared before the assertions because a failed ASSERT leaves the function at once, and the
    // global pointer would then refer to a destroyed recorder.
    EstablecerDialogo(nullptr);
    // One message per bad row, for a date that does not exist and a percentage that is not a
    // number. A definitive run builds both the merged and the General list, so reporting on each
    // pass would give more than two.
    ASSERT_EQ(g.mensajes.size(), 2u);
    for (const auto& m : g.mensajes) {
        EXPECT_EQ(m.tipo, Grabadora::Tipo::Error);
        EXPECT_EQ(m.titulo, "Atención");
        EXPECT_EQ(m.texto.rfind("Formulario: oS\r\nProcedimiento: Recalcular\r\n", 0), 0u) << m.texto;
    }
    EXPECT_NE(g.mensajes[0].texto.find("31/02/2001"), std::string::npos);
    EXPECT_EQ(Lista(kTodos).size(), 1u);
    // The good row still counts in full: 2000 has 366 days.
    EXPECT_EQ(s.TotalDiasCot, 366);
}

TEST_F(Consolidacion, InsertarTpAndAñadirPeriodoNetoWorkOnTheRowsOfAList) {
    // Calls the two building blocks directly, without Calcular: AñadirPeriodoNeto adds a row as
    // given, and InsertarTp merges a period into the rows already there.
    s.AñadirPeriodoNeto(D("01/01/2001"), D("31/01/2001"), "100", "Autónomos", " PROPIA ", kTodos);
    s.InsertarTp(D("10/01/2001"), D("20/01/2001"), "40,00", "General", " ACME ", kTodos);
    // The inserted period splits the row in three. In the middle 100 + 40 is capped at 100,
    // General takes the regime and the larger percentage keeps PROPIA; the days still add up to
    // the 31 of January. The percentage given as 100 comes out as 100,00.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"Autónomos", " PROPIA ", "01/01/2001", "09/01/2001", "100,00", "9"},
                                 {"General", " PROPIA ", "10/01/2001", "20/01/2001", "100,00", "11"},
                                 {"Autónomos", " PROPIA ", "21/01/2001", "31/01/2001", "100,00", "11"},
                             }));
}

TEST(Mutualista, ContributionBeforeTheMutualitiesWereReplaced) {
    struct Caso {
        const char* regimen;
        const char* fecha;
        const char* empresa;
        bool mutualista;
    } casos[] = {
        {"General", "01/03/1967", " RENFE ", true},
        {"General", "13/07/1967", "renfe", true},
        {"General", "14/07/1967", " RENFE ", false},
        {"General", "18/12/1969", " FEVE ", true},
        {"General", "19/12/1969", " FEVE ", false},
        {"General", "01/03/1967", " ACME ", false},
        {"General", "31/12/1966", " ACME ", true},
        {"General", "01/01/1900", " ACME ", false},  // the value of a list with no rows
        {"General", "02/01/1900", " ACME ", true},
        {"Carbón", "31/03/1969", " HUNOSA ", true},
        {"Carbón", "01/04/1969", " HUNOSA ", false},
        {"Autónomos", "30/09/1967", " PROPIA ", true},
        {"Autónomos", "01/10/1967", " PROPIA ", false},
        {"Agrario ajena", "31/12/1966", "", true},
        {"Agrario propia", "01/01/1967", "", false},
        {"Empleados hogar", "31/12/1969", "", true},
        {"Empleados hogar", "01/01/1970", "", false},
        {"Todos", "01/01/1950", "", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(clsSupuesto::EsCotizacionMutualista(c.regimen, D(c.fecha), c.empresa), c.mutualista)
            << c.regimen << " " << c.fecha << " " << c.empresa;
}

TEST_F(Consolidacion, NetRowsWriteDatesAndKeysAsTheDateTypeDoes) {
    Calcular({Periodo("General", " ACME ", "09/01/1935", "31/12/1999"),
              Periodo("General", " ACME ", "01/10/2000", "29/02/2008"),
              Periodo("General", " ACME ", "05/11/2009", "31/12/2100")}, "31/12/2100");
    ASSERT_EQ(s.PeriodosNetos[kTodos].size(), 3u);
    // Reading each text as a date and writing it again must give the same text and key, so the
    // rows cannot drift from the date type's format.
    for (const auto& f : s.PeriodosNetos[kTodos]) {
        EXPECT_EQ(f.FAlta, D(f.FAlta.c_str()).texto());
        EXPECT_EQ(f.FBaja, D(f.FBaja.c_str()).texto());
        EXPECT_EQ(f.ClaveAlta, D(f.FAlta.c_str()).clave());
        EXPECT_EQ(f.ClaveBaja, D(f.FBaja.c_str()).clave());
    }
    EXPECT_EQ(s.PeriodosNetos[kTodos][0].FAlta, "09/01/1935");
    // Zero-padded and year first, so comparing the keys as text gives date order; without padding,
    // January and October would sort wrongly.
    EXPECT_EQ(s.PeriodosNetos[kTodos][0].ClaveAlta, "19350109");
    EXPECT_EQ(s.PeriodosNetos[kTodos][2].FBaja, "31/12/2100");
    EXPECT_EQ(s.PeriodosNetos[kTodos][2].ClaveBaja, "21001231");
}

// Overlaps met one after another: each new period reaches into the rows
// left by the earlier ones (a chain of four-day periods a day apart), or
// falls inside a long one whose rest comes after it.
TEST_F(Consolidacion, OverlapsInAChainAndInsideALongPeriodKeepTheRowsInOrder) {
    Calcular({Periodo("General", " A ", "01/03/2001", "04/03/2001"), Periodo("General", " B ", "02/03/2001", "05/03/2001"),
              Periodo("General", " C ", "03/03/2001", "06/03/2001"), Periodo("General", " D ", "04/03/2001", "07/03/2001")});
    // Equal percentages: each day takes the employer of the newest period.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " A ", "01/03/2001", "01/03/2001", "100,00", "1"},
                                 {"General", " B ", "02/03/2001", "02/03/2001", "100,00", "1"},
                                 {"General", " C ", "03/03/2001", "03/03/2001", "100,00", "1"},
                                 {"General", " D ", "04/03/2001", "04/03/2001", "100,00", "1"},
                                 {"General", " D ", "05/03/2001", "05/03/2001", "100,00", "1"},
                                 {"General", " D ", "06/03/2001", "06/03/2001", "100,00", "1"},
                                 {"General", " D ", "07/03/2001", "07/03/2001", "100,00", "1"},
                             }));
    EXPECT_EQ(s.TotalDiasCot, 7);

    Calcular({Periodo("General", " LARGO ", "01/01/2001", "31/12/2001"),
              Periodo("General", " X ", "01/03/2001", "31/03/2001"), Periodo("General", " Y ", "15/03/2001", "10/04/2001")});
    // X first splits LARGO into three. Y then starts inside X's row and runs on into the rest of
    // LARGO, so one insertion touches two rows, and what remains of LARGO must still come last.
    EXPECT_EQ(Lista(kTodos), (std::vector<Neta>{
                                 {"General", " LARGO ", "01/01/2001", "28/02/2001", "100,00", "59"},
                                 {"General", " X ", "01/03/2001", "14/03/2001", "100,00", "14"},
                                 {"General", " Y ", "15/03/2001", "31/03/2001", "100,00", "17"},
                                 {"General", " Y ", "01/04/2001", "10/04/2001", "100,00", "10"},
                                 {"General", " LARGO ", "11/04/2001", "31/12/2001", "100,00", "265"},
                             }));
    // 59 + 14 + 17 + 10 + 265: the rows cover the whole year once, with no day lost or repeated.
    EXPECT_EQ(s.TotalDiasCot, 365);
}
