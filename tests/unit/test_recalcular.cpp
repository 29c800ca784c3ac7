// Whole careers through the recalculation, with the reference tables of the
// installation copy.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <array>

#include "almacen/tablas.h"
#include "periodos_prueba.h"
#include "startup/mensajes.h"

using namespace jub;
using prueba::D;
using prueba::Periodo;

namespace {

// Careers are run through clsSupuesto::Recalcular and the totals, options, refusal texts and
// dialogs it leaves behind are compared with fixed values. The birth and retirement dates and the
// periods go in first, then Recalcular is called, and its results are read from fields of the same
// object. The reference tables are loaded once from the read-only installation database and shared
// by pointer among the scenarios that need them. A recorder stands in for the dialog, so messages
// can be counted and read. The last two tests skip the recalculation and call
// TieneDerechoEnRegimen directly, setting by hand the fields it needs.
const TablasReferencia& tablasInstalacion() {
    // The static result lives until the program ends, so the pointers kept in Referencia stay
    // valid from test to test. The database itself is closed as soon as the lambda returns.
    static const TablasReferencia t = [] {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        return LeerTablasReferencia(db);
    }();
    return t;
}

// Gives a test one scenario ready for a definitive calculation, with its messages going to g.
// Tests that need several independent scenarios build their own clsSupuesto and must repeat the
// Referencia and CalculoDefinitivo settings, but their messages still reach g.
struct Recalculo : ::testing::Test {
    Grabadora g;
    clsSupuesto s;
    void SetUp() override {
        EstablecerDialogo(&g);
        s.Referencia = &tablasInstalacion();
        // Selects the full calculation. With false, Recalcular stops after counting days, as the
        // test about entering periods shows.
        s.CalculoDefinitivo = true;
    }
    // The dialog is a global pointer to a member of this fixture, so it is cleared while g still
    // exists.
    void TearDown() override { EstablecerDialogo(nullptr); }
    // Sets the two dates that age and law depend on. Dates are written day/month/year, and the
    // retirement date goes through a setter call, not a plain assignment.
    void persona(const char* nacimiento, const char* jubilacion) {
        s.FNacimiento = D(nacimiento);
        s.fJubilacion(D(jubilacion));
    }
};

constexpr const char* kTextoSinModalidad = " No tiene derecho a la prestación de Jubilación en ninguna de sus modalidades. ";

}  // namespace

TEST_F(Recalculo, NoPeriodsAsksForThemAndComputesNothing) {
    persona("10/03/1943", "10/03/2008");
    s.Recalcular();
    // This has to be an ASSERT: with an empty list, reading mensajes[0] below would be out of
    // bounds.
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto,
              "Debe introducir periodos laborales antes de continuar \r\ncon el jubilómetro de la pensión de jubilación");
    EXPECT_FALSE(s.EntroPeriodos);
    EXPECT_FALSE(s.DerechoJubilacion);
    EXPECT_EQ(s.TotalDiasCot, 0.0f);
}

TEST_F(Recalculo, WhileEnteringPeriodsOnlyTheDaysAreCounted) {
    persona("10/03/1943", "10/03/2008");
    s.CalculoDefinitivo = false;
    s.Periodos = {Periodo("General", " ACME ", "01/01/2000", "31/12/2000"),
                  Periodo("Autónomos", " TALLER ", "01/07/2000", "30/06/2001")};
    // Leftover text from an earlier calculation, there to prove that even the short calculation
    // clears it.
    s.Observaciones = "vieja";
    s.Recalcular();
    // Overlapping days count once: 366 days of 2000 plus 181 days up to 30/06/2001 make 547. The
    // 184 days from July to December 2000, present in both periods, are not added twice.
    EXPECT_EQ(s.TotalDiasCot, 547.0f);
    EXPECT_FALSE(s.PeriodosNetos[0].empty());
    EXPECT_TRUE(s.PeriodosNetos[1].empty());  // lists per regime are not rebuilt
    EXPECT_EQ(s.Observaciones, "");
    EXPECT_TRUE(g.mensajes.empty());
}

TEST_F(Recalculo, ThirtyFiveYearsExactlyAndOneDayMore) {
    // 12775 days are 35,00 years; 12776 days round to 35,00 as well.
    for (int extra : {0, 1}) {
        // A new object for each pass, so that the second result cannot be left over from the
        // first.
        clsSupuesto t;
        t.Referencia = &tablasInstalacion();
        t.CalculoDefinitivo = true;
        t.FNacimiento = D("10/03/1943");
        t.fJubilacion(D("10/03/2008"));
        const Fecha fin = D("10/03/2008");
        // Both end days count, hence the minus one: with extra = 0 the period runs from fin -
        // 12774 to fin, which is 12775 days, or 35 x 365.
        const Fecha inicio = fin - (12775 + extra - 1);
        t.Periodos = {Periodo("General", " ACME ", inicio.texto(), fin.texto())};
        t.Recalcular();
        EXPECT_EQ(t.TotalDiasCot, 12775.0f + static_cast<float>(extra));
        EXPECT_FLOAT_EQ(t.TotalAnosCot, 35.0f);
        EXPECT_EQ(t.AnosPorcentaje, 35.0f) << extra;
        EXPECT_TRUE(t.DerechoJubilacion);
        EXPECT_EQ(t.PorcentajePorCotiz, 100.0f);
    }
}

TEST_F(Recalculo, OrdinaryRetirementEndToEnd) {
    persona("10/03/1943", "10/03/2008");
    s.Periodos = {Periodo("General", " ACME ", "01/01/1970", "10/03/2008")};
    // The base is given directly, without filling monthly bases. At 100 per cent the pension is
    // the same 1500, and TotalBruto shows that nothing is added on top for the spouse.
    s.BaseReguladora = 1500;
    s.Conyuge = kConConyuge;
    s.Recalcular();
    EXPECT_TRUE(s.DerechoJubilacion);
    EXPECT_EQ(s.RegimenTramitador, "General");
    EXPECT_EQ(s.EdadAnos, 65);
    EXPECT_EQ(s.SituacionAlta, 1);
    // In work at 65 in General in 2008: ordinary and both partial retirements
    // are offered (the later law's number 8 is not the earlier law's); with
    // more than one, none is preselected.
    const std::array<bool, 9> ofrecidas = {false, true, false, true, true, false, false, false, false};
    // The array is indexed by modality number, so the offered ones are 1, 3 and 4, and position 0
    // stays false.
    EXPECT_EQ(s.Opciones.habilitada, ofrecidas);
    EXPECT_EQ(s.Opciones.seleccionada, 0);
    EXPECT_EQ(s.OpcionJubilacion, kSinModalidad);
    EXPECT_EQ(s.PorcentajeTotal, 100.0f);
    EXPECT_EQ(s.ImportePension, 1500.0f);
    EXPECT_EQ(s.TotalBruto, 1500.0f);
    EXPECT_EQ(s.Observaciones, "");
}

TEST_F(Recalculo, RefusalsOfTheQualifyingPeriodsInOrder) {
    // First and last day of a single General career, and the exact refusal it must produce.
    // Against the 4700 generic and 730 specific days, the cases have 365 days, 1096 days and 7305
    // days; the last career has none inside the final 15 years.
    struct Caso {
        const char* alta;
        const char* baja;
        const char* observaciones;
    } casos[] = {
        // A year in the 1990s: neither 15 years nor 2 of the last 15.
        {"01/01/1994", "31/12/1994",
         " No acredita un mínimo de 15 años cotizados, ni 2 dentro de los últimos 15 para tener derecho a la "
         "prestación de Jubilación."},
        // Three recent years: the specific period is met, the generic one is not.
        {"11/03/2005", "10/03/2008",
         " No reúne el periodo mínimo de cotización exigido para tener derecho a la prestación de Jubilación. "
         "Necesita 4700 días."},
        // Twenty years that ended long ago: the generic period is met only.
        {"01/01/1970", "31/12/1989",
         " No reúne 2 años de cotización dentro de los últimos 15 para tener derecho a la prestación de "
         "Jubilación."},
    };
    for (const auto& c : casos) {
        clsSupuesto t;
        t.Referencia = &tablasInstalacion();
        t.CalculoDefinitivo = true;
        // The first and third careers end before the retirement date, which would otherwise bring
        // up the warning about not being in work.
        t.MostrarMsgNoAlta = false;
        t.FNacimiento = D("10/03/1943");
        t.fJubilacion(D("10/03/2008"));
        t.Periodos = {Periodo("General", " ACME ", c.alta, c.baja)};
        t.Recalcular();
        EXPECT_FALSE(t.DerechoJubilacion) << c.alta;
        EXPECT_EQ(t.Observaciones, c.observaciones) << c.alta;
    }
}

TEST_F(Recalculo, UnemployedAfterSelfEmploymentWithTheOldAgeNoteInFront) {
    persona("10/03/1940", "10/03/2008");
    // 1958 to 1966 gives 3287 days before 1967, well over the 1800 that the old-age note needs.
    // The later Autónomos period followed by PARO is what causes the refusal.
    s.Periodos = {Periodo("General", " ACME ", "01/01/1958", "31/12/1966"),
                  Periodo("Autónomos", " TALLER ", "01/01/1967", "31/12/2006"),
                  Periodo("General", " PARO ", "01/01/2007", "10/03/2008")};
    s.Recalcular();
    EXPECT_FALSE(s.DerechoJubilacion);
    const std::string rechazo =
        " No reúne el derecho necesario para acceder a la prestación de jubilación porque se encuentra en paro tras "
        "cotizar en un régimen por cuenta propia.";
    // More than 1800 days before 1967 and 68 years old: the SOVI note goes first.
    ASSERT_GT(s.Observaciones.size(), rechazo.size());
    // Only the two ends of the text are compared, because the note carries an amount in between.
    // The size check above must come first: with a shorter text the unsigned subtraction would
    // wrap round and substr would throw.
    EXPECT_EQ(s.Observaciones.substr(s.Observaciones.size() - rechazo.size()), rechazo);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(s.Observaciones.rfind(" Puede tener derecho a una pensión de Vejez SOVI, por un importe de ", 0), 0u);
}

TEST_F(Recalculo, TwoPensionsOrMoreThanOne) {
    persona("10/03/1943", "10/03/2008");
    // Both regimes qualify on their own and both end on the last day.
    s.Periodos = {Periodo("General", " ACME ", "01/01/1980", "10/03/2008"),
                  Periodo("Autónomos", " TALLER ", "01/01/1985", "10/03/2008")};
    s.Recalcular();
    // Searched for, not compared whole, so other notes may stand around this one.
    EXPECT_NE(s.Observaciones.find(" Reúne los requisitos para acceder a dos pensiones. Puede optar por sumar las "
                                   "cotizaciones en ambos regímenes o calcular cada régimen en supuestos "
                                   "separados.\r\n"),
              std::string::npos);

    // Only one of them ends on the last day.
    clsSupuesto t;
    // Here Autónomos stops at the end of 2000 while General reaches the retirement date, so the
    // weaker wording about more than one pension is expected.
    t.Referencia = &tablasInstalacion();
    t.CalculoDefinitivo = true;
    t.FNacimiento = D("10/03/1943");
    t.fJubilacion(D("10/03/2008"));
    t.Periodos = {Periodo("General", " ACME ", "01/01/1970", "10/03/2008"),
                  Periodo("Autónomos", " TALLER ", "01/01/1980", "31/12/2000")};
    t.Recalcular();
    EXPECT_NE(t.Observaciones.find(" De acuerdo a las cotizaciones introducidas, puede tener derecho a más de una "
                                   "pensión, si reune algunas condiciones. Solicite información. \r\n"),
              std::string::npos);
}

TEST_F(Recalculo, MilitaryServiceWouldGiveTheThirtyYears) {
    // 10600 days, new law, unemployed after General, 62 years old, no
    // mutualist condition: early retirement after involuntary cessation
    // lacks only the 30 years that military service would complete.
    persona("10/03/1946", "10/03/2008");
    const Fecha finTrabajo = D("09/09/2007");
    // Work ends the day before unemployment begins, so the two periods join without gap or overlap
    // and the total is exactly 10600 days. Thirty years of 365 days are 10950, which leaves 350
    // missing.
    const Fecha inicio = D("10/03/2008") - (10600 - 1);
    s.Periodos = {Periodo("General", " ACME ", inicio.texto(), finTrabajo.texto()),
                  Periodo("General", " DESEMPLEO ", "10/09/2007", "10/03/2008")};
    s.Recalcular();
    EXPECT_EQ(s.TotalDiasCot, 10600.0f);
    EXPECT_TRUE(s.FaltaServicioMilitar);
    EXPECT_FALSE(s.DerechoJubilacion);
    EXPECT_EQ(s.Observaciones, std::string(kTextoSinModalidad) +
                                   " Podría tener derecho si acredita un periodo en el Servicio Militar Obligatorio o "
                                   "Prestación Social Sustitutoria ");
    EXPECT_EQ(s.Opciones.txtPorcentajeJubParcial, "0");

    // With a year of military service the same career qualifies.
    s.Periodos.push_back(Periodo("General", " SERVICIO MILITAR OBLIGATORIO ", "01/01/1966", "31/12/1966"));
    // The year 1966 lies before the rest of the career and adds 365 days: 10965, above the 10950
    // needed. Recalculating the same object also shows that the earlier refusal does not stick.
    s.Recalcular();
    EXPECT_TRUE(s.DerechoJubilacion);
    EXPECT_TRUE(s.Opciones.habilitada[kJubAnticipadaCeseInvoluntario]);
}

TEST_F(Recalculo, NoWorkOnTheRetirementDateIsWarnedOnce) {
    persona("10/03/1945", "10/03/2008");
    s.Periodos = {Periodo("General", " ACME ", "01/01/1970", "10/03/2007")};
    s.Recalcular();
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto,
              "En la fecha de jubilación no se encuentra en ninguna situación laboral.\r\n\r\n"
              "Si estuviera en PARO INVOLUNTARIO introduzca un nuevo periodo laboral \r\n"
              "en el que la fecha de baja sea la misma que la fecha de jubilación,\r\n"
              "y en Empresa escriba PARO.");
    // Recalcular lowers this flag after warning, and that is what keeps the second call below
    // silent.
    EXPECT_FALSE(s.MostrarMsgNoAlta);
    // Under 65 and not in work: refused at the registration check.
    EXPECT_EQ(s.Observaciones,
              " No tiene derecho a la prestación de Jubilación porque es menor de 65 años y no está en situación de "
              "alta (No tiene cotizaciones hasta la fecha de jubilación).");
    s.Recalcular();
    EXPECT_EQ(g.mensajes.size(), 1u);
}

// The period reaches the retirement date, but its employer is PARO, so it counts as a situation
// and not as contributions.
TEST_F(Recalculo, OnlyUnemploymentMeansNoContributions) {
    persona("10/03/1943", "10/03/2008");
    s.Periodos = {Periodo("General", " PARO ", "01/01/2000", "10/03/2008")};
    s.Recalcular();
    EXPECT_FALSE(s.DerechoJubilacion);
    EXPECT_EQ(s.Observaciones, " No tiene períodos con cotizaciones.");
}

// Checks the rising number of days required. For full time it grows by 77 each half-year from
// 4700: the second half of 2008 gives 4777 and the first half of 2012 gives 4700 + 8 x 77 = 5316.
// It stops at 5475, which is 15 x 365. At 50 per cent the rise lasts longer and is still at 5414
// in March 2015.
TEST(ParcialidadTransitoria, RequiredDaysByRetirementDate) {
    struct Caso {
        const char* jubilacion;
        Single parcialidad;
        int dias;
    } casos[] = {
        {"31/12/2007", 100, 5475}, {"01/01/2008", 100, 4700}, {"15/09/2008", 100, 4777},
        {"15/03/2012", 100, 5316}, {"15/09/2012", 100, 5393}, {"02/01/2013", 100, 5475},
        {"15/03/2015", 50, 5414},  {"01/07/2015", 50, 5475},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.FNacimiento = D("10/03/1950");
        s.fJubilacion(D(c.jubilacion));
        s.PorcentajeParcialidad = c.parcialidad;
        // Set by hand because Recalcular, which would work out the age, is not run here.
        s.EdadAnos = 65;
        s.TieneDerechoEnRegimen("General", 6000, 800, 0);
        // The call leaves the required days in the object as a side effect; its return value is
        // not looked at here.
        EXPECT_EQ(s.DiasGenericaNec, c.dias) << c.jubilacion;
        EXPECT_EQ(s.DiasEspecificaNec, 730);
    }
    // Sixty-five (less the bonus days) before 2008: 4700 whatever the date.
    clsSupuesto s;
    // Sixty-five was reached on 10/03/2007. The same retirement date asks 5393 days of the person
    // born in 1950 in the table above.
    s.FNacimiento = D("10/03/1942");
    s.fJubilacion(D("15/09/2012"));
    s.TieneDerechoEnRegimen("General", 6000, 800, 0);
    EXPECT_EQ(s.DiasGenericaNec, 4700);
}

TEST(ParcialidadTransitoria, ExtraPayDaysCountOnlyUnderTheOldLaw) {
    clsSupuesto s;
    s.FNacimiento = D("10/03/1942");
    s.EdadAnos = 65;
    s.fJubilacion(D("31/12/2007"));
    // 5000 + 500 extra days pass the 5475 required. The next call has no extra days and stays
    // short.
    EXPECT_TRUE(s.TieneDerechoEnRegimen("General", 5000, 800, 500));
    EXPECT_FALSE(s.TieneDerechoEnRegimen("General", 5000, 600, 0));
    EXPECT_TRUE(s.TieneDerechoEnRegimen("General", 5475, 690, 0));  // 690 + 113 specific extra days
    s.fJubilacion(D("01/01/2008"));
    // Adding the 500 extra days would give 5100, above the 4700 required, so the refusal proves
    // that they are ignored from 2008 on.
    EXPECT_FALSE(s.TieneDerechoEnRegimen("General", 4600, 800, 500));
    s.EdadAnos = 63;
    // At 63 the same days are refused in Autónomos and accepted in General, so age alone decides
    // between the two calls.
    EXPECT_FALSE(s.TieneDerechoEnRegimen("Autónomos", 6000, 800, 0));
    EXPECT_TRUE(s.TieneDerechoEnRegimen("General", 6000, 800, 0));
}
