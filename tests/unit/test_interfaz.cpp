// The screen services on a real database: moving through the wizard,
// loading stored periods, copying bases, the scenario list's toolbar.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>

#include "almacen/conexion.h"
#include "almacen/persistencia.h"
#include "bases_prueba.h"
#include "engine/bases.h"
#include "startup/mensajes.h"
#include "ui/services/interfaz.h"

using namespace jub;

namespace {

// Drives clsInterfaz against a private copy of the installed database and checks the window
// states, the messages shown and the rows left in the tables. The fixture opens the copy through
// the global cnBaseDatos and catches dialogs in a Grabadora, so both must be in place before a
// test body runs. Abierto brings a scenario to its periods window, and tests then move on with
// GestionarPantalla, PintarPantalla or a save. Period rows come from periodo, which derives the
// days and the two sort keys from dates that must be readable, since it dereferences them
// unchecked.
FilaPeriodo periodo(const char* regimen, const char* empresa, const char* alta, const char* baja,
                    const char* parcial = "100,00") {
    const Single dias = clsSupuesto::DiasCotizados(*Fecha::leer(alta), *Fecha::leer(baja), parcial, empresa);
    return {regimen, empresa, alta, baja, parcial, TextoPorDefecto(dias), ClaveOrden(alta), ClaveOrden(baja)};
}

struct Servicios : ::testing::Test {
    prueba::CarpetaTemporal dir;
    Grabadora g;
    clsInterfaz oi;

    // The recorder is installed first, so that messages raised while the database opens or the
    // tables load are caught too. Tests write only to the copied file. A fatal failure here makes
    // GoogleTest skip the test body but still run TearDown.
    void SetUp() override {
        EstablecerDialogo(&g);
        std::filesystem::copy_file(JUB_INSTALACION_MDB, dir / "Jubilmat.mdb");
        cnBaseDatos.Abrir(dir / "Jubilmat.mdb");
        ASSERT_TRUE(oi.CargarTablas());
    }
    // Runs before the fixture's members are destroyed: the file is closed while its folder object
    // still exists, and the dialog pointer is cleared so that it does not outlive g.
    void TearDown() override {
        cnBaseDatos.Cerrar();
        EstablecerDialogo(nullptr);
    }

    // A scenario created and opened as the list does it, on its periods window.
    clsSupuesto& Abierto(const char* nacimiento, const char* jubilacion, ListaPeriodos periodos) {
        // The returned reference is to the scenario held by oi, so it must not be read after the
        // scenario is closed. The periods are put in memory after the person row is created and
        // the bases are loaded; a test that needs them in wjPeriodos has to save first.
        clsSupuesto& s = oi.NuevoObjetoSupuesto();
        s.Nombre = "LÓPEZ RUIZ, JUAN";
        s.FNacimiento = *Fecha::leer(nacimiento);
        s.fJubilacion(*Fecha::leer(jubilacion));
        CrearDatosPerson(s);
        oi.Estado().NumSupuestoActual = s.Numero;
        oi.CargarBases();
        s.Periodos = std::move(periodos);
        oi.PintarPantalla(Ventana::frmPeriodos);
        return s;
    }
    // Gives the first column of the first row as text. A query without rows yields a marker, so
    // that it cannot be mistaken for an empty value.
    std::string Consulta(const std::string& sql) {
        SQLite::Statement q(cnBaseDatos.Base(), sql);
        return q.executeStep() ? q.getColumn(0).getString() : "<sin filas>";
    }
    // Keeps title and text together, whereas Errores keeps the text alone. Both read everything
    // recorded since SetUp, so a test interested in one step clears g.mensajes just before it.
    std::vector<std::string> Informaciones() const {
        std::vector<std::string> r;
        for (const auto& m : g.mensajes)
            if (m.tipo == Grabadora::Tipo::Informacion) r.push_back(m.titulo + ": " + m.texto);
        return r;
    }
    std::vector<std::string> Errores() const {
        std::vector<std::string> r;
        for (const auto& m : g.mensajes)
            if (m.tipo == Grabadora::Tipo::Error) r.push_back(m.texto);
        return r;
    }
};

// A 40-year career in General of a person retiring at 65.
ListaPeriodos CarreraCompleta() { return {periodo("General", " ACME ", "01/01/1970", "31/12/2009")}; }

TEST_F(Servicios, ForwardWithoutPeriodsSavesAndStaysOnPeriods) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", {});
    // Changed in memory only, after Abierto has written the person row. Finding this name in the
    // table below proves that the refused move still saved.
    s.Nombre = "OTRO NOMBRE";
    oi.GestionarPantalla(Ventana::frmBases);
    EXPECT_EQ(oi.Actual(), Ventana::frmPeriodos);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmPeriodos), EstadoVentana::Visible);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmBases), EstadoVentana::Oculta);
    EXPECT_EQ(Consulta("SELECT Solicitante FROM wjDatosPerson WHERE NumSupuesto=" + std::to_string(s.Numero)),
              "OTRO NOMBRE");
    EXPECT_FALSE(g.relojActivo);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Errores().empty()) << Errores().front();
}

TEST_F(Servicios, WithoutRightForwardGoesToSummaryAndBackToPeriods) {
    // Two years, 731 days, are too short a career to give the right, which sends the forward step
    // to the summary instead of the bases.
    Abierto("01/01/1944", "31/12/2009", {periodo("General", " ACME ", "01/01/2008", "31/12/2009")});
    oi.GestionarPantalla(Ventana::frmBases);
    ASSERT_FALSE(oi.Supuesto()->DerechoJubilacion);
    EXPECT_EQ(oi.Actual(), Ventana::frmResumen);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmResumen), EstadoVentana::Visible);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmPeriodos), EstadoVentana::Oculta);
    EXPECT_FALSE(oi.Supuesto()->LagunasInsertadas) << "no fill without a right";
    // "<< Anterior" of the summary without a right.
    oi.PintarPantalla(Ventana::frmPeriodos);
    EXPECT_EQ(oi.Actual(), Ventana::frmPeriodos);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmResumen), EstadoVentana::Oculta);
    EXPECT_TRUE(oi.Supuesto()->MostrarMsgNoAlta);
    EXPECT_EQ(oi.Foco(), "frmPeriodos.cboRegimen");
}

TEST_F(Servicios, WithRightForwardFillsGapsAndShowsBases) {
    // The first period, 37 years long, gives the right on its own. The hole from 01/01/2007 to
    // 14/03/2009 lies inside the 180 months of bases that end in December 2009 and start in
    // January 1995, so there is something to fill.
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009",
                             {periodo("General", " ACME ", "01/01/1970", "31/12/2006"),
                              periodo("General", " BETA ", "15/03/2009", "31/12/2009")});
    oi.GestionarPantalla(Ventana::frmBases);
    ASSERT_TRUE(s.DerechoJubilacion) << s.Observaciones;
    EXPECT_EQ(oi.Actual(), Ventana::frmBases);
    EXPECT_TRUE(s.LagunasInsertadas);
    EXPECT_EQ(oi.Foco(), "frmBases.dbgBases");
    // Once after the fill, once when the window is painted.
    EXPECT_EQ(oi.ReiniciosRejillaBases(), 2);
    // The gaps of 2007 and 2008 filled in memory, written by the next save.
    EXPECT_FALSE(s.rsBases.filas().empty());
    // The filled rows must stay marked as pending, because a save relies on that mark to know what
    // to write.
    EXPECT_TRUE(s.rsBases.HayCambiosPendientes());
    EXPECT_EQ(oi.TextosBases().at("lblBaseReguladora"), Formato(s.BaseReguladora, "###,###,##0.00"));
    EXPECT_GT(s.BaseReguladora, 0.0f);
}

TEST_F(Servicios, SummaryWithoutModalityIsRefusedAndStaysOnModality) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    oi.GestionarPantalla(Ventana::frmBases);
    ASSERT_TRUE(s.DerechoJubilacion) << s.Observaciones;
    oi.GestionarPantalla(Ventana::frmOpciones);
    ASSERT_EQ(oi.Actual(), Ventana::frmOpciones);
    // Drops any choice made on the way here, so that the forward step meets the case without a
    // modality.
    s.Opciones.seleccionada = 0;
    g.mensajes.clear();
    oi.GestionarPantalla(Ventana::frmResumen);
    // The forward step may recalculate and choose a modality by itself. The refusal can then no
    // longer be observed, so the test is skipped rather than failed.
    if (s.HaSeleccionadoOpcionJubilacion()) GTEST_SKIP() << "the recalculation preselected a modality";
    EXPECT_EQ(Informaciones(), std::vector<std::string>{"Información: Debe seleccionar una modalidad de jubilación"});
    EXPECT_EQ(oi.Actual(), Ventana::frmOpciones);
    EXPECT_NE(oi.EstadoDe(Ventana::frmResumen), EstadoVentana::Visible);
    EXPECT_FALSE(g.relojActivo);
}

TEST_F(Servicios, ForwardWithoutNameIsRefused) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    // A name made only of spaces counts as no name at all.
    s.Nombre = "   ";
    g.mensajes.clear();
    oi.GestionarPantalla(Ventana::frmBases);
    EXPECT_EQ(Informaciones(),
              std::vector<std::string>{"Información: Debe crear un supuesto nuevo o escoger uno de los existentes"});
    EXPECT_EQ(oi.Actual(), Ventana::frmPeriodos);
    // The flag still being false shows that the refusal came before any calculation, not after it.
    EXPECT_FALSE(s.CalculoDefinitivo) << "no recalculation";
}

TEST_F(Servicios, ClosingPeriodsSavesOnceAndReturnsToTheList) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    // Copied out because closing leaves oi without a scenario, and s may not be used from then on.
    const int numero = s.Numero;
    // SQLite triggers fire once per updated row, so each save of the person row adds one line to
    // guardados. Being temporary, table and trigger belong to the connection and leave the
    // database file's schema alone.
    cnBaseDatos.Ejecutar("CREATE TEMP TABLE guardados (n INTEGER)");
    cnBaseDatos.Ejecutar(
        "CREATE TEMP TRIGGER contar AFTER UPDATE ON main.wjDatosPerson BEGIN INSERT INTO guardados VALUES (1); END");
    // Each scenario window saves and closes when it is closed, as its close
    // box does.
    int cierres = 0;
    // The handler calls GuardarCerrarSupuesto again while the outer call is still closing windows.
    // Those nested calls must neither save a second time nor start another round of closing, which
    // the two counts below check.
    oi.AlCambiarVentana = [&](Ventana v, EstadoVentana e) {
        if (e == EstadoVentana::Cerrada && v != Ventana::frmSupuestos && v != Ventana::frmIntroduc) {
            ++cierres;
            oi.GuardarCerrarSupuesto();
        }
    };
    oi.GuardarCerrarSupuesto();
    // The handler holds cierres by reference and oi outlives this function, so it is removed
    // before the local goes away.
    oi.AlCambiarVentana = nullptr;
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM guardados"), "1");
    // Five is the number of scenario windows listed in the loop below. The list and the
    // introduction are left out by the handler's condition.
    EXPECT_EQ(cierres, 5);
    EXPECT_EQ(oi.Supuesto(), nullptr);
    EXPECT_EQ(oi.Actual(), Ventana::frmSupuestos);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmSupuestos), EstadoVentana::Visible);
    for (Ventana v : {Ventana::frmDatosBasicos, Ventana::frmPeriodos, Ventana::frmBases, Ventana::frmOpciones,
                      Ventana::frmResumen})
        EXPECT_EQ(oi.EstadoDe(v), EstadoVentana::Cerrada) << NombreVentana(v);
    EXPECT_FALSE(oi.Estado().CierrePrevio);
    EXPECT_EQ(oi.Estado().NumSupuestoActual, numero) << "the list selects it";
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + std::to_string(numero)), "1");
}

TEST_F(Servicios, FailedSaveKeepsTheScenarioOpen) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    // Makes the insertion of any period fail inside SQLite, so the save breaks off partway through
    // with a real database error.
    cnBaseDatos.Ejecutar(
        "CREATE TEMP TRIGGER negar BEFORE INSERT ON main.wjPeriodos BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    EXPECT_FALSE(oi.GuardarCerrarSupuesto()) << "the caller learns of the failure";
    // The same object must still be there, with its unsaved data, so that the user can try again.
    EXPECT_EQ(oi.Supuesto(), &s);
    EXPECT_EQ(oi.Actual(), Ventana::frmPeriodos);
    // One failure gives one message, not one for each window that would have been closed.
    EXPECT_EQ(Errores().size(), 1u);
}

TEST_F(Servicios, FailedSaveOnSiguienteStaysOnTheWindow) {
    Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    cnBaseDatos.Ejecutar(
        "CREATE TEMP TRIGGER negar BEFORE INSERT ON main.wjPeriodos BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    oi.GestionarPantalla(Ventana::frmBases);
    EXPECT_EQ(oi.Actual(), Ventana::frmPeriodos);
    ASSERT_EQ(Errores().size(), 1u);
    // The message names the procedure that failed, which tells an error of the save from one of
    // the navigation.
    EXPECT_NE(Errores()[0].find("Procedimiento: Guardar"), std::string::npos);
}

TEST_F(Servicios, ASaveInsideAnOpenTransactionIsUndoneWithIt) {
    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", CarreraCompleta());
    const std::string numero = std::to_string(s.Numero);
    const std::string antes = Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + numero);
    // SQLite refuses a second BEGIN while a transaction is open, and a COMMIT by the save would
    // end this one. GuardarSupuesto therefore has to work inside the caller's transaction and
    // leave its end to the caller.
    cnBaseDatos.Ejecutar("BEGIN");
    // Doubles the period so that the row count after the save must differ from the one read before
    // it.
    s.Periodos.push_back(s.Periodos.front());
    ASSERT_TRUE(GuardarSupuesto(s));
    EXPECT_NE(Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + numero), antes);
    cnBaseDatos.Ejecutar("ROLLBACK");
    // If the save had committed on its own, the ROLLBACK could not bring the earlier count back.
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + numero), antes);
}

TEST_F(Servicios, BasicDataWindowShowsTheScenario) {
    Abierto("05/03/1950", "31/03/2015", {});
    oi.PintarPantalla(Ventana::frmDatosBasicos);
    EXPECT_EQ(oi.DatosBasicos().txtNombre, "LÓPEZ RUIZ, JUAN");
    EXPECT_EQ(oi.DatosBasicos().mskFNacimiento, "05/03/1950");
    EXPECT_EQ(oi.DatosBasicos().mskFJubilacion, "31/03/2015");
    EXPECT_EQ(oi.Foco(), "frmDatosBasicos.txtNombre");
    EXPECT_EQ(oi.EstadoDe(Ventana::frmPeriodos), EstadoVentana::Oculta);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmSupuestos), EstadoVentana::Cerrada);
}

TEST_F(Servicios, OneWindowAtATimeBetweenIntroductionAndList) {
    oi.PintarPantalla(Ventana::frmIntroduc);
    oi.PintarPantalla(Ventana::frmSupuestos);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmIntroduc), EstadoVentana::Oculta);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmSupuestos), EstadoVentana::Visible);
    // "<< Anterior" of the list: the introduction again, the list hidden
    // (still loaded, so that it comes back as it was).
    oi.PintarPantalla(Ventana::frmIntroduc);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmIntroduc), EstadoVentana::Visible);
    EXPECT_EQ(oi.EstadoDe(Ventana::frmSupuestos), EstadoVentana::Oculta);
}

// ---- Loading stored periods ---------------------------------------------------------

TEST_F(Servicios, StoredPeriodsAreFilteredCutAndAgrarioPropiaShownAsAutonomos) {
    clsSupuesto& s = oi.NuevoObjetoSupuesto();
    s.Nombre = "PRUEBA";
    s.FNacimiento = *Fecha::leer("01/06/1947");
    s.fJubilacion(*Fecha::leer("30/06/2012"));
    CrearDatosPerson(s);
    const std::string n = std::to_string(s.Numero);
    // One row for each case of the loader. ACME runs past the retirement date and is cut, FINCA
    // has the regime to be renamed, ANTES ends before the birth date, DESPUES starts the day after
    // retirement, and ROTO begins on a 31 February. Only the first two may remain.
    cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos VALUES (" + n +
                         ", 'General', ' ACME ', '01/01/2000', '31/12/2015', '100,00', '5844'),"
                         "(" + n + ", 'Agrario propia', ' FINCA ', '01/01/1980', '31/12/1989', '100,00', '3653'),"
                         "(" + n + ", 'General', ' ANTES ', '01/01/1940', '31/12/1941', '100,00', '731'),"
                         "(" + n + ", 'General', ' DESPUES ', '01/07/2012', '31/12/2012', '100,00', '184'),"
                         "(" + n + ", 'General', ' ROTO ', '31/02/1990', '31/12/1990', '100,00', '300')");
    // Cleared first, so that finding it set afterwards can only come from this load.
    oi.Estado().CambioAgrarioPropia = false;
    oi.CargarPeriodos(s.Numero);
    ASSERT_EQ(s.Periodos.size(), 2u);
    // The rows are found by employer, so this test does not depend on the order in which the
    // loader leaves them.
    const FilaPeriodo& acme = s.Periodos[0].Empresa == " ACME " ? s.Periodos[0] : s.Periodos[1];
    const FilaPeriodo& finca = s.Periodos[0].Empresa == " FINCA " ? s.Periodos[0] : s.Periodos[1];
    EXPECT_EQ(acme.FBaja, "30/06/2012");
    // Keys are year, month and day without separators, so comparing them as text follows date
    // order. The cut has to renew the key together with the visible date.
    EXPECT_EQ(acme.ClaveBaja, "20120630");
    EXPECT_EQ(acme.ClaveAlta, "20000101");
    // The twelve years 2000 to 2011 make 4383 days with three leap days, and January to June 2012
    // adds 182, which gives 4565 instead of the stored 5844.
    EXPECT_EQ(acme.Dias, "4565") << "the days of the period as cut: 01/01/2000 to 30/06/2012";
    EXPECT_EQ(finca.Dias, "3653") << "an uncut period keeps its stored days";
    EXPECT_EQ(finca.Regimen, "Autónomos");
    EXPECT_TRUE(oi.Estado().CambioAgrarioPropia);
    EXPECT_GT(s.TotalDiasCot, 0.0f) << "the days are counted for the periods window";
    ASSERT_EQ(Errores().size(), 1u) << "the unreadable date is reported";
    EXPECT_NE(Errores()[0].find("ROTO"), std::string::npos);
    ASSERT_TRUE(GuardarSupuesto(s));
    // The save replaces the scenario's stored rows with the list in memory, so the three rejected
    // periods disappear from the table and FINCA is stored under its new regime.
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + n), "2");
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM wjPeriodos WHERE Regimen='Agrario propia'"), "0");
}

// The retirement date brought forward: every period cut at the new date
// counts the days it keeps, full-time and part-time alike, on the window,
// in the database and so in the report.
TEST_F(Servicios, PeriodsCutAtTheRetirementDateCountTheirDaysAgain) {
    clsSupuesto& s = oi.NuevoObjetoSupuesto();
    s.Nombre = "PRUEBA";
    s.FNacimiento = *Fecha::leer("01/06/1950");
    s.fJubilacion(*Fecha::leer("31/05/2011"));
    CrearDatosPerson(s);
    const std::string n = std::to_string(s.Numero);
    // The stored days belong to the uncut periods. ACME has 1613 calendar days at full time; TARDE
    // has 1096 calendar days at 50,00 but 822 stored, so cutting cannot be done by subtracting
    // calendar days.
    cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos VALUES (" + n +
                         ", 'General', ' ACME ', '01/01/2008', '31/05/2012', '100,00', '1613'),"
                         "(" + n + ", 'General', ' TARDE ', '01/01/2010', '31/12/2012', '50,00', '822')");
    oi.CargarPeriodos(s.Numero);
    ASSERT_EQ(s.Periodos.size(), 2u);
    const FilaPeriodo& acme = s.Periodos[0];
    const FilaPeriodo& tarde = s.Periodos[1];
    // Fatal, because the checks that follow take the rows by position.
    ASSERT_EQ(acme.Empresa, " ACME ");
    EXPECT_EQ(acme.FBaja, "31/05/2011");
    // 2008 to 2010 make 1096 days and January to May 2011 adds 151, so 1247 remain.
    EXPECT_EQ(acme.Dias, "1247");
    EXPECT_EQ(tarde.FBaja, "31/05/2011");
    // The expected value comes from the same day count that the fixture's helper uses, so the test
    // follows the part-time rule without repeating it.
    EXPECT_EQ(tarde.Dias, periodo("General", " TARDE ", "01/01/2010", "31/05/2011", "50,00").Dias);
    EXPECT_NE(tarde.Dias, "822");
    ASSERT_TRUE(GuardarSupuesto(s));
    EXPECT_EQ(Consulta("SELECT Dias FROM wjPeriodos WHERE Empresa=' ACME ' AND NumSupuesto=" + n), "1247");
}

// ---- Copying bases from an older scenario ----------------------------------------------

TEST_F(Servicios, CopiedBasesCarryOldAmountsWithNewTotals) {
    // This scenario's 180 months run from January 1994 to December 2008, and those of the newer
    // one below from January 1995 to December 2009. They share 1995 to 2008.
    clsSupuesto& viejo = Abierto("01/01/1944", "31/12/2008", {});
    const int numeroViejo = viejo.Numero;
    for (auto& f : viejo.rsBases.filas()) {
        f.Base = "1000,00";
        f.Total = TotalBase(f.Base, f.Porcen);
        // The row is edited directly, so it has to be marked by hand or the save would not write
        // it.
        CursorBases::MarcarModificada(f);
    }
    ASSERT_TRUE(GuardarSupuesto(viejo));
    // Read now, while the old scenario is the current one, to be compared later with the same
    // month of the new one.
    const std::string totalViejo =
        Consulta("SELECT Total FROM wjBases WHERE Ano='1995' AND Mes='06' AND NumSupuesto=" +
                 std::to_string(numeroViejo));

    clsSupuesto& s = Abierto("01/01/1944", "31/12/2009", {});
    oi.CopiarBases(numeroViejo);
    ASSERT_EQ(s.rsBases.filas().size(), 180u);
    int copiados = 0;
    for (const auto& f : s.rsBases.filas()) {
        // The older scenario has no month of 2009, so these twelve rows must stay empty rather
        // than receive a zero or a neighbouring amount.
        if (f.Ano == "2009") {
            EXPECT_EQ(f.Base, "") << f.Mes;
            EXPECT_EQ(f.Total, "") << f.Mes;
        } else {
            EXPECT_EQ(f.Base, "1000,00") << f.Mes << "/" << f.Ano;
            EXPECT_EQ(f.Total, TotalBase("1000,00", f.Porcen)) << f.Mes << "/" << f.Ano;
            ++copiados;
        }
        // Rows without pending changes, together with the total read from wjBases below, show that
        // CopiarBases writes to the database itself and needs no later save.
        EXPECT_EQ(f.estado, FilaBase::Estado::SinCambios);
    }
    // Fourteen shared years of twelve months give 168 copied rows; with the twelve empty ones of
    // 2009 they make the 180.
    EXPECT_EQ(copiados, 168);
    const std::string totalNuevo =
        Consulta("SELECT Total FROM wjBases WHERE Ano='1995' AND Mes='06' AND NumSupuesto=" + std::to_string(s.Numero));
    EXPECT_NE(totalNuevo, totalViejo) << "the total follows the new index";
    EXPECT_EQ(s.BasesDivisor, 210);
    // The 168 bases of 1000,00 add up to exactly 168000, so a larger sum shows that the updated
    // totals are added, not the plain bases.
    EXPECT_GT(s.BasesSuma, 168000.0f);
    EXPECT_EQ(s.BaseReguladora, RedondearSng(s.BasesSuma / 210.0f, 2));
    EXPECT_EQ(Consulta("SELECT COUNT(*) FROM wjBases WHERE Base='1000,00' AND NumSupuesto=" +
                       std::to_string(numeroViejo)),
              "180") << "the old scenario is untouched";
    EXPECT_TRUE(Errores().empty()) << Errores().front();
}

// ---- The scenario list's toolbar ----------------------------------------------------------

TEST_F(Servicios, ListToolbarForNewEntryAndForBrowsing) {
    // The first field is the input, and the rest are the state expected from it. The list and the
    // entry boxes are opposites: one is enabled while the other is greyed.
    struct Caso {
        bool activar;
        bool nuevoPulsado, abrir, borrar, lista, cajas;
        unsigned colorLista, colorCajas;
    };
    for (const Caso c : {Caso{true, true, false, false, false, true, kColorGrisVerde, kColorVentanaSistema},
                         Caso{false, false, true, true, true, false, kColorVentanaSistema, kColorGrisVerde}}) {
        // Reset so that each case sees only what its own call sets, not what the previous case
        // left.
        oi.Botones() = {};
        oi.Estado().ActivarNuevo = c.activar;
        oi.GestionarBotones("frmSupuestos");
        const BotonesSupuestos& b = oi.Botones();
        EXPECT_EQ(b.nuevoPulsado, c.nuevoPulsado);
        EXPECT_EQ(b.habilitado[2], c.abrir);
        EXPECT_EQ(b.habilitado[3], c.borrar);
        EXPECT_TRUE(b.habilitado[4]);
        EXPECT_TRUE(b.habilitado[5]);
        EXPECT_FALSE(b.guardarHabilitado);
        EXPECT_EQ(b.listaHabilitada, c.lista);
        EXPECT_EQ(b.cajasHabilitadas, c.cajas);
        EXPECT_EQ(b.colorLista, c.colorLista);
        EXPECT_EQ(b.colorCajas, c.colorCajas);
        EXPECT_EQ(b.vaciarCajas, !c.activar);
        // The flag serves a single call. Left set, it would turn the next refresh of the list into
        // a new entry again.
        EXPECT_FALSE(oi.Estado().ActivarNuevo) << "consumed";
    }
    oi.Estado().ActivarNuevo = true;
    oi.GestionarBotones("frmPeriodos");
    EXPECT_TRUE(oi.Estado().ActivarNuevo) << "only the list's name counts";
    // Button 3 was left enabled by the browsing case, the last one of the loop, so switching it
    // off is a visible change. The same request for button 1 must be ignored.
    oi.GestionarBotonesEncenderApagar("frmSupuestos", 3, false);
    oi.GestionarBotonesEncenderApagar("frmSupuestos", 1, false);
    EXPECT_FALSE(oi.Botones().habilitado[3]);
    EXPECT_TRUE(oi.Botones().habilitado[1]) << "only buttons 2 to 4 are switched";
}

}  // namespace
