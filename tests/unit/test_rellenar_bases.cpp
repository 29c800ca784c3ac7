// Months contributed, the percentage a gap inherits and the automatic
// filling of bases, on the reference figures of the installation copy.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <filesystem>

#include "almacen/conexion.h"
#include "almacen/persistencia.h"
#include "bases_prueba.h"
#include "engine/bases.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"
#include "ui/services/interfaz.h"

using namespace jub;

namespace {

// Checks how clsSupuesto reads its consolidated list of periods month by month and how
// RellenarBases uses that reading to fill the window of monthly bases. The first tests put rows
// straight into PeriodosNetos[0] and need no database. The rest work on a temporary copy of the
// installation database: a scenario is stored, its periods are consolidated, its bases are loaded,
// and only then is the filling run. Throughout, a row's total must agree with its base and its
// updating factor, and unreadable data must be reported without stopping the work.
FilaPeriodo neto(const char* regimen, const char* empresa, const char* alta, const char* baja,
                 const char* parcial = "100,00") {
    // Values go in by position, so they must follow the field order of FilaPeriodo. Each date is
    // stored twice, as text and as the sort key made from it.
    return {regimen, empresa, alta, baja, parcial, "", ClaveOrden(alta), ClaveOrden(baja)};
}

// Counts error messages only, so notices of another kind do not upset the checks.
int Errores(const Grabadora& g) {
    int n = 0;
    for (const auto& m : g.mensajes)
        if (m.tipo == Grabadora::Tipo::Error) ++n;
    return n;
}

// ---- One month of the consolidated list --------------------------------------

struct CasoMes {
    // Also used as the name of the generated test, so it must be unique and hold only letters,
    // digits or underscores.
    const char* nombre;
    ListaPeriodos netos;
    const char* mes;
    const char* ano;
    const char* regimen;
    // Days are added row by row without removing overlaps, so this can exceed the length of the
    // month.
    Single dias;
    bool dia01;
    Single parcial;
};

// Shown by name in the test list.
void PrintTo(const CasoMes& c, std::ostream* os) { *os << c.nombre; }

class CotizacionesMes : public ::testing::TestWithParam<CasoMes> {};

TEST_P(CotizacionesMes, WhatWasContributed) {
    const CasoMes& c = GetParam();
    Grabadora g;
    EstablecerDialogo(&g);
    clsSupuesto s;
    s.PeriodosNetos[0] = c.netos;
    // These two leftovers differ from what the empty months expect, so a month with no
    // contribution passes only if the call resets them.
    s.RegimenCotizado = "Carbón";  // left over from a month examined before
    s.TrabajoDia01 = true;
    s.HallarCotizacionesMes(c.mes, c.ano);
    EXPECT_EQ(s.RegimenCotizado, c.regimen);
    EXPECT_EQ(s.DiasCotizadosMes, c.dias);
    EXPECT_EQ(s.TrabajoDia01, c.dia01);
    EXPECT_EQ(s.TiempoParcialMes, c.parcial);
    EXPECT_EQ(Errores(g), 0);
    // The recorder is local to the test, so the global pointer to it is cleared before it goes out
    // of scope.
    EstablecerDialogo(nullptr);
}

// Worked days: a whole March plus the 10th to the 20th is 31 + 11 = 42; two rows covering April
// give 30 + 30 = 60; the 15th to the 31st of October gives 17. When General prevails, the expected
// percentage is still 100 although its own row says 60,00.
INSTANTIATE_TEST_SUITE_P(
    Casos, CotizacionesMes,
    ::testing::Values(
        CasoMes{"FullMonthGeneral", {neto("General", " ACME ", "01/01/2009", "31/12/2009")}, "02", "2009",
                "General", 28, true, 100},
        CasoMes{"LeapFebruary", {neto("General", " ACME ", "01/01/2008", "31/12/2008")}, "02", "2008", "General",
                29, true, 100},
        CasoMes{"GeneralPrevailsOverSelfEmployed",
                {neto("Autónomos", " TIENDA ", "01/01/2009", "31/12/2009"),
                 neto("General", " ACME ", "10/03/2009", "20/03/2009", "60,00")},
                "03", "2009", "General", 42, true, 100},
        // Neither prevails: the row examined last (the earlier in the list) sets it.
        CasoMes{"SelfEmployedAndHouseholdTheEarlierRowWins",
                {neto("Autónomos", " TIENDA ", "01/01/2009", "30/04/2009"),
                 neto("Empleados hogar", " CASA ", "01/04/2009", "31/12/2009", "40,00")},
                "04", "2009", "Autónomos", 60, true, 100},
        CasoMes{"OnlyParoCountsNothing", {neto("General", " PARO ", "01/01/2009", "31/12/2009")}, "05", "2009", "",
                0, false, 0},
        CasoMes{"FromDay15HalfTime", {neto("General", " OBRA ", "15/10/2009", "31/12/2009", "50,00")}, "10", "2009",
                "General", 17, false, 50},
        CasoMes{"OutsideEveryPeriod", {neto("General", " ACME ", "01/01/2009", "31/03/2009")}, "04", "2009", "", 0,
                false, 0}),
    [](const auto& info) { return std::string(info.param.nombre); });

// ---- The percentage a month without contribution inherits -----------------------

struct CasoLaguna {
    const char* nombre;
    ListaPeriodos netos;
    const char* mes;
    const char* ano;
    // Percentage expected for the month asked about, which itself has no contribution or only a
    // job that starts within it.
    Single esperado;
};

// The test library finds this by argument lookup, so it must stay in the same namespace as the
// struct; otherwise the case would be printed as raw bytes.
void PrintTo(const CasoLaguna& c, std::ostream* os) { *os << c.nombre; }

class PorcentajeLaguna : public ::testing::TestWithParam<CasoLaguna> {};

TEST_P(PorcentajeLaguna, Inherited) {
    const CasoLaguna& c = GetParam();
    Grabadora g;
    EstablecerDialogo(&g);
    clsSupuesto s;
    s.PeriodosNetos[0] = c.netos;
    EXPECT_EQ(s.PorcentajeLagunasTiempoParcial(c.mes, c.ano), c.esperado);
    EXPECT_EQ(Errores(g), 0);
    EstablecerDialogo(nullptr);
}

// An unemployment row does not lend its own 100,00 but hands on the 50 of the job before it.
// Otherwise the latest job begun before the month decides, so BETA gives 75 when it started in
// 2008 and is passed over when it starts on 20/09/2009. With no earlier job the answer is 100.
INSTANTIATE_TEST_SUITE_P(
    Casos, PorcentajeLaguna,
    ::testing::Values(
        // The employer is typed with a blank at each end.
        CasoLaguna{"UnemploymentPassesOnTheJobBefore",
                   {neto("General", " ACME ", "01/01/2009", "31/03/2009", "50,00"),
                    neto("General", " DESEMPLEO ", "01/04/2009", "30/06/2009")},
                   "09", "2009", 50},
        CasoLaguna{"LastJobStartedBefore",
                   {neto("General", " ACME ", "01/01/2008", "31/03/2008", "50,00"),
                    neto("General", " BETA ", "01/06/2008", "30/06/2008", "75,00")},
                   "09", "2009", 75},
        CasoLaguna{"JobStartingThatMonthDoesNotCount",
                   {neto("General", " ACME ", "01/01/2008", "31/03/2008", "50,00"),
                    neto("General", " BETA ", "20/09/2009", "30/09/2009", "75,00")},
                   "09", "2009", 50},
        CasoLaguna{"NothingBeforeIsFullTime", {neto("General", " ACME ", "01/01/2009", "31/03/2009", "50,00")},
                   "12", "2008", 100}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(DatosIlegibles, PeriodRowWithImpossibleDateIsReportedOnceAndLeftOut) {
    Grabadora g;
    EstablecerDialogo(&g);
    clsSupuesto s;
    // The second row starts on 31 February. Were it counted, the days would rise above the 31 of
    // March given by the valid row.
    s.PeriodosNetos[0] = {neto("General", " ACME ", "01/01/2009", "31/12/2009"),
                          neto("General", " ROTA ", "31/02/2009", "31/12/2009", "50,00")};
    s.HallarCotizacionesMes("03", "2009");
    EXPECT_EQ(s.RegimenCotizado, "General");
    EXPECT_EQ(s.DiasCotizadosMes, 31);
    EXPECT_EQ(s.TiempoParcialMes, 100);
    ASSERT_EQ(Errores(g), 1);
    EXPECT_NE(g.mensajes[0].texto.find("ROTA"), std::string::npos);
    EstablecerDialogo(nullptr);
}

// ---- Filling bases on a real database ---------------------------------------------

struct Relleno : ::testing::Test {
    prueba::CarpetaTemporal dir;
    Grabadora g;
    clsInterfaz oi;

    // The order matters: the recorder first, so that any later message is caught, then the copy,
    // the connection, and last the tables, which are read through that connection. The tests write
    // to the copy, never to the installation file.
    void SetUp() override {
        EstablecerDialogo(&g);
        std::filesystem::copy_file(JUB_INSTALACION_MDB, dir / "Jubilmat.mdb");
        cnBaseDatos.Abrir(dir / "Jubilmat.mdb");
        ASSERT_TRUE(oi.CargarTablas());
    }
    // The connection is global and would outlive the test, so it is closed while the temporary
    // folder still exists.
    void TearDown() override {
        cnBaseDatos.Cerrar();
        EstablecerDialogo(nullptr);
    }

    // A new stored scenario with its bases window loaded; its consolidated
    // list built from `periodos` by the recalculation.
    clsSupuesto& Nuevo(const char* jubilacion, ListaPeriodos periodos, const char* tramitador) {
        clsSupuesto& s = oi.NuevoObjetoSupuesto();
        s.Nombre = "PRUEBA";
        s.FNacimiento = *Fecha::leer("01/01/1944");
        // The dates must be in place before CargarBases, since the window of months ends at the
        // retirement date.
        s.fJubilacion(*Fecha::leer(jubilacion));
        CrearDatosPerson(s);
        s.Periodos = std::move(periodos);
        if (!s.Periodos.empty()) {
            // The short calculation is enough: it builds the consolidated list in PeriodosNetos[0]
            // without deciding any pension.
            s.CalculoDefinitivo = false;
            s.Recalcular();
        }
        oi.CargarBases();
        // Set last, so that neither the recalculation nor the loading can replace the regime the
        // test wants.
        s.RegimenTramitador = tramitador;
        return s;
    }
    // Returns the row itself, not a copy, so tests can change it. The year comes before the month,
    // the reverse of HallarCotizacionesMes. A missing row throws, which ends the test with the
    // month named.
    static FilaBase& Mes(clsSupuesto& s, const char* ano, const char* mes) {
        for (auto& f : s.rsBases.filas())
            if (f.Ano == ano && f.Mes == mes) return f;
        throw std::runtime_error(std::string("no hay fila ") + mes + "/" + ano);
    }
    // Imitates a typed base: the total is worked out again and the row marked as modified.
    // Changing Base alone would break the rule checked by ComprobarInvariante.
    static void Escribir(FilaBase& f, const char* base) {
        f.Base = base;
        f.Total = TotalBase(f.Base, f.Porcen);
        CursorBases::MarcarModificada(f);
    }
    // The rule every filling must keep: a row's total is its base with its factor applied, also
    // when the base is blank.
    static void ComprobarInvariante(const clsSupuesto& s) {
        for (const auto& f : s.rsBases.filas())
            EXPECT_EQ(f.Total, TotalBase(f.Base, f.Porcen)) << f.Mes << "/" << f.Ano;
    }
};

// Leaves four kinds of month to look at: half-time work (February), benefit (May), a gap after
// both (September) and a gap before any job (December 2008).
ListaPeriodos MedioTiempoYDesempleo(const char* regimen) {
    return {neto(regimen, " ACME ", "01/01/2009", "31/03/2009", "50,00"),
            neto(regimen, " DESEMPLEO ", "01/04/2009", "30/06/2009")};
}

TEST_F(Relleno, GapsUnderGeneralTakeTheMinimumAtTheInheritedPercentage) {
    clsSupuesto& s = Nuevo("31/12/2009", MedioTiempoYDesempleo("General"), "General");
    ASSERT_EQ(s.rsBases.filas().size(), 180u);
    s.RellenarBases("Lagunas");
    // After the half-time job and the benefit: half the 2009 General minimum of 728,10 (published).
    EXPECT_EQ(Mes(s, "2009", "09").Base, "364,05");
    EXPECT_EQ(Mes(s, "2009", "09").Total, "364,05");
    // Before any job: the whole minimum of the month (699,90 in 2008).
    EXPECT_EQ(Mes(s, "2008", "12").Base, "699,90");
    // Contributed months are left to the user.
    EXPECT_EQ(Mes(s, "2009", "02").Base, "");
    EXPECT_EQ(Mes(s, "2009", "05").Base, "");
    EXPECT_TRUE(s.LagunasInsertadas);
    ComprobarInvariante(s);
    // Fourteen payments a year against twelve bases: 180 x 14 / 12 = 210.
    EXPECT_EQ(s.BasesDivisor, 210);
    // Six of the 180 months are contributed, which leaves 174 gaps to fill. This is only a loose
    // lower bound, because the totals depend on the updating factors.
    EXPECT_GT(s.BasesSuma, 170 * 600.0f);
    EXPECT_EQ(s.BaseReguladora, RedondearSng(s.BasesSuma / 210.0f, 2));
    EXPECT_EQ(Errores(g), 0);
}

TEST_F(Relleno, GapsUnderSelfEmployedProcessingAreEmptied) {
    clsSupuesto& s = Nuevo("31/12/2009", MedioTiempoYDesempleo("Autónomos"), "Autónomos");
    // One typed base in a gap and one in a contributed month: the first must be erased and the
    // second kept, so the sum ends at 900.
    Escribir(Mes(s, "2009", "09"), "500,00");
    Escribir(Mes(s, "2009", "02"), "900,00");
    s.RellenarBases("Lagunas");
    EXPECT_EQ(Mes(s, "2009", "09").Base, "");
    EXPECT_EQ(Mes(s, "2009", "09").Total, "");
    EXPECT_EQ(Mes(s, "2009", "02").Base, "900,00");
    EXPECT_FALSE(s.LagunasInsertadas);
    EXPECT_EQ(s.BasesSuma, 900.0f);
    ComprobarInvariante(s);
}

TEST_F(Relleno, MaximumWhateverThePartTimeKeepsTypedBasesAndLeavesGaps) {
    clsSupuesto& s = Nuevo("31/12/2009", MedioTiempoYDesempleo("General"), "General");
    Escribir(Mes(s, "2009", "03"), "1000,00");
    s.RellenarBases("Máximas");
    // The whole maximum, although the job in February is half-time; the minimum would be halved
    // for the same month.
    EXPECT_EQ(Mes(s, "2009", "02").Base, "3166,20");
    // The total is written with a thousands point and the base without one, so the two texts
    // differ for the same amount.
    EXPECT_EQ(Mes(s, "2009", "02").Total, "3.166,20");
    EXPECT_EQ(Mes(s, "2009", "03").Base, "1000,00");
    EXPECT_EQ(Mes(s, "2009", "05").Base, "3166,20");
    EXPECT_EQ(Mes(s, "2009", "09").Base, "");
    EXPECT_EQ(Mes(s, "2008", "12").Base, "");
    ComprobarInvariante(s);
}

TEST_F(Relleno, MinimumOfAHalfTimeMonthIsHalved) {
    clsSupuesto& s = Nuevo("31/12/2009", MedioTiempoYDesempleo("General"), "General");
    s.RellenarBases("Mínimas");
    EXPECT_EQ(Mes(s, "2009", "02").Base, "364,05");
    // The benefit row carries 100,00, so this month gets the full minimum. The 50 of the earlier
    // job is inherited by gaps only.
    EXPECT_EQ(Mes(s, "2009", "05").Base, "728,10");
    EXPECT_EQ(Mes(s, "2009", "09").Base, "");
    ComprobarInvariante(s);
}

TEST_F(Relleno, MonthWorkedFromDay15IsLiftedToTheMinimumOnlyWhenBelow) {
    struct Caso {
        const char* tecleada;
        const char* esperada;
    };
    // A base below the minimum is raised, a higher one is kept and a blank one is filled. Each
    // pass creates another scenario in the same database.
    for (const Caso c : {Caso{"100,00", "728,10"}, Caso{"900,00", "900,00"}, Caso{"", "728,10"}}) {
        clsSupuesto& s = Nuevo("31/12/2009", {neto("General", " OBRA ", "15/10/2009", "31/12/2009")}, "General");
        if (*c.tecleada) Escribir(Mes(s, "2009", "10"), c.tecleada);
        s.RellenarBases("Lagunas");
        EXPECT_EQ(Mes(s, "2009", "10").Base, c.esperada) << c.tecleada;
        EXPECT_EQ(Mes(s, "2009", "11").Base, "") << "a whole month is the user's";
        // True even when October keeps its 900,00, because the months before the job are gaps and
        // are filled too.
        EXPECT_TRUE(s.LagunasInsertadas);
        ComprobarInvariante(s);
    }
}

TEST_F(Relleno, TwentyFourMonthWindowIsAllOneAndDividesBy28) {
    clsSupuesto& s = Nuevo("31/07/1985", {}, "General");
    ASSERT_EQ(s.rsBases.filas().size(), 24u);
    EXPECT_EQ(s.BasesDivisor, 28);
    for (auto& f : s.rsBases.filas()) {
        // LeerNumero may return no value, and an empty result is unequal to 1.0, so an unreadable
        // factor fails here as well.
        EXPECT_EQ(LeerNumero(f.Porcen), 1.0) << f.Mes << "/" << f.Ano << " " << f.Porcen;
        Escribir(f, "87,50");
    }
    EXPECT_EQ(oi.TextosBases().at("lblBaseReguladora"), "0,00") << "painted by the loading, before any base";
    s.RellenarBases("Máximas");  // nothing contributed: nothing filled
    // 24 x 87,50 = 2100, and 2100 / 28 = 75.
    EXPECT_EQ(s.BasesSuma, 2100.0f);
    EXPECT_EQ(s.BaseReguladora, 75.0f);
    // The record does not paint: whoever fills tells the interface, which
    // shows the new figures on the bases window.
    EXPECT_EQ(oi.TextosBases().at("lblBasesSuma"), "0,00");
    oi.TrasRellenarBases();
    EXPECT_EQ(oi.TextosBases().at("lblBasesSuma"), "2.100,00");
    EXPECT_EQ(oi.TextosBases().at("lblBaseReguladora"), "75,00");
}

TEST_F(Relleno, WindowOf180MonthsEndingIn2009) {
    clsSupuesto& s = Nuevo("31/01/2009", {}, "General");
    const auto& filas = s.rsBases.filas();
    ASSERT_EQ(filas.size(), 180u);
    // The rows run from newest to oldest, January 2009 back to February 1994, which is 180 months
    // with both ends included.
    EXPECT_EQ(filas.front().Ano + filas.front().Mes, "200901");
    EXPECT_EQ(filas.back().Ano + filas.back().Mes, "199402");
    EXPECT_EQ(s.BasesDivisor, 210);
    // The oldest month has the most updating to receive, so its factor must be clearly above 1. An
    // unreadable factor becomes 0 and fails.
    EXPECT_GT(LeerNumero(filas.back().Porcen).value_or(0), 1.3) << filas.back().Porcen;
    // Stored as loaded: the rows are in the database.
    EXPECT_EQ(cnBaseDatos.Base().execAndGet("SELECT COUNT(*) FROM wjBases WHERE NumSupuesto=" +
                                             std::to_string(s.Numero)).getInt(),
              180);
}

TEST_F(Relleno, UnreadableStoredBaseIsReportedOnceAndLeftOut) {
    clsSupuesto& s = Nuevo("31/12/2009", {neto("General", " OBRA ", "15/10/2009", "31/12/2009")}, "General");
    FilaBase& f = Mes(s, "2009", "10");
    // Written straight into the row, because Escribir would work out the total again and mark the
    // row as modified.
    f.Base = "12x,5";
    f.Total = "basura";
    s.PeriodosNetos[0].push_back(neto("General", " ROTA ", "00/13/2009", "31/12/2009"));
    s.RellenarBases("Lagunas");
    EXPECT_EQ(Mes(s, "2009", "10").Base, "12x,5") << "never silently changed";
    // One message for the broken period row, one for the base, one for the total.
    EXPECT_EQ(Errores(g), 3);
    // The errors do not stop the work: this gap is still filled, and at the full percentage, since
    // the broken row lends nothing.
    EXPECT_EQ(Mes(s, "2009", "09").Base, "728,10");
}

}  // namespace

namespace {

// Which processing regimes get their gaps filled, and with which minimum
// (September 2009: General and Carbón 728,10; Agrario ajena its own published base, 804,00).
TEST_F(Relleno, GapsFilledOnlyForWageEarnerProcessingRegimes) {
    struct Caso {
        const char* tramitador;
        const char* esperada;
        bool insertadas;
    };
    for (const Caso c : {Caso{"General", "728,10", true}, Caso{"Carbón", "728,10", true},
                         Caso{"Agrario ajena", "804,00", true}, Caso{"General   ", "728,10", true},
                         Caso{"Autónomos", "", false}, Caso{"Empleados hogar", "", false},
                         Caso{"Agrario propia", "", false}}) {
        // The career is the same General one in every case, so only the processing regime can
        // explain a different result.
        clsSupuesto& s = Nuevo("31/12/2009", {neto("General", " ACME ", "01/01/2009", "31/03/2009")}, c.tramitador);
        // A typed amount below any minimum, so that both outcomes show: it is replaced where gaps
        // are filled and erased where they are not.
        Escribir(Mes(s, "2009", "09"), "10,00");
        s.RellenarBases("Lagunas");
        EXPECT_EQ(Mes(s, "2009", "09").Base, c.esperada) << c.tramitador;
        EXPECT_EQ(s.LagunasInsertadas, c.insertadas) << c.tramitador;
        EXPECT_EQ(Mes(s, "2009", "02").Base, "") << c.tramitador;
        ComprobarInvariante(s);
        // The recorder is shared by all the cases, so an error in one would also fail those after
        // it.
        EXPECT_EQ(Errores(g), 0) << c.tramitador;
    }
}

}  // namespace
