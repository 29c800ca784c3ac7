/*
 * Saves scenarios to an in-memory SQLite database and checks the result both through raw SQL and
 * by loading into a fresh object. A scenario must first be registered with CrearDatosPerson, which
 * the fixture's helper does, because later saves and queries go by its Numero. Messages raised
 * while saving land in a recorder, so the failure test can inspect them. Queries without a WHERE
 * rely on the database holding just one scenario.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/esquema.h"
#include "almacen/persistencia.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {

// Builds a period from text dates and derives the two sort keys from the same texts, so they
// cannot disagree. The day count stays at 365 whatever the dates; no test here checks it.
FilaPeriodo periodo(const char* regimen, const char* empresa, const char* alta, const char* baja,
                    const char* parcial = "100,00", const char* dias = "365") {
    return {regimen, empresa, alta, baja, parcial, dias, ClaveOrden(alta), ClaveOrden(baja)};
}

// GoogleTest builds a new fixture for each test, so each one starts with its own empty database
// and recorder.
struct Persistencia : ::testing::Test {
    SQLite::Database db{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
    Grabadora g;
    void SetUp() override {
        // The tables must exist before any test calls nuevo, which writes a row at once.
        esquema::CrearTablasActuales(db);
        EstablecerDialogo(&g);
    }
    // The dialogue hook holds a plain pointer to g, so it is cleared before the fixture and g are
    // destroyed.
    void TearDown() override { EstablecerDialogo(nullptr); }

    // The scenario comes back already stored and numbered. Changes made to it afterwards reach the
    // database only through GuardarSupuesto.
    clsSupuesto nuevo(const char* nombre) {
        clsSupuesto s;
        s.Nombre = nombre;
        s.FNacimiento = *Fecha::leer("05/03/1950");
        s.fJubilacion(*Fecha::leer("31/03/2015"));
        CrearDatosPerson(s, db);
        return s;
    }
    std::vector<std::string> periodosGuardados(int numero) {
        // Ordering by rowid shows the order in which the rows were written; sorting by date here
        // would hide a save that wrote them unsorted.
        SQLite::Statement q(db, "SELECT Desde || '-' || Hasta || '-' || Empresa FROM wjPeriodos WHERE NumSupuesto=? "
                                "ORDER BY rowid");
        q.bind(1, numero);
        std::vector<std::string> r;
        while (q.executeStep()) r.push_back(q.getColumn(0).getString());
        return r;
    }
};

}  // namespace

TEST_F(Persistencia, SavedScenarioReadsBackEqual) {
    clsSupuesto s = nuevo("ANA PÉREZ D´ORS");
    s.CeseForzoso = kCeseInvoluntario;
    s.Conyuge = kConConyuge;
    s.OpcionJubilacion = kJubParcial;
    s.DiasPenosidad(120);
    s.PorcentajeJubParcial = 62.5f;
    ASSERT_TRUE(GuardarSupuesto(s, db));
    // Values are stored as Spanish text, with a decimal comma and day/month/year dates, so the raw
    // column is compared as a string.
    EXPECT_EQ(db.execAndGet("SELECT PorJubilacionParcial FROM wjDatosPerson").getString(), "62,5");
    EXPECT_EQ(db.execAndGet("SELECT fNacimiento FROM wjDatosPerson").getString(), "05/03/1950");

    // A fresh object is loaded so that nothing left over in s can make a comparison pass.
    clsSupuesto r;
    ASSERT_TRUE(LeerDatosPerson(r, db, s.Numero));
    EXPECT_EQ(r.Nombre, "ANA PÉREZ D´ORS");
    EXPECT_EQ(r.FNacimiento.clave(), "19500305");
    EXPECT_EQ(r.fJubilacion(), s.fJubilacion());
    EXPECT_TRUE(r.EsPosteriorLeyMedidas());
    EXPECT_EQ(r.CeseForzoso, kCeseInvoluntario);
    EXPECT_EQ(r.Conyuge, kConConyuge);
    EXPECT_EQ(r.OpcionJubilacion, kJubParcial);
    EXPECT_EQ(r.DiasPenosidad(), 120);
    EXPECT_EQ(r.PorcentajeJubParcial, 62.5f);
    // An unknown number is reported by returning false.
    EXPECT_FALSE(LeerDatosPerson(r, db, s.Numero + 1));
}

TEST_F(Persistencia, TypedTextCannotAlterTheStatements) {
    clsSupuesto s = nuevo("X'); DROP TABLE wjPeriodos; --");
    s.Periodos = {periodo("General", " O'HARA ", "01/01/1990", "31/12/1999")};
    ASSERT_TRUE(GuardarSupuesto(s, db));
    EXPECT_TRUE(db.tableExists("wjPeriodos"));
    // The quote and the outer blanks must come back exactly as typed, neither escaped nor trimmed.
    EXPECT_EQ(db.execAndGet("SELECT Empresa FROM wjPeriodos").getString(), " O'HARA ");
}

TEST_F(Persistencia, PeriodsAreStoredInStartOrderAndTheListIsLeftSorted) {
    clsSupuesto s = nuevo("A");
    s.Periodos = {periodo("General", " C ", "01/01/2005", "31/12/2006"),
                  periodo("Autónomos", " A ", "01/01/1980", "31/12/1989"),
                  periodo("General", " B ", "01/01/1990", "31/12/2004")};
    ASSERT_TRUE(GuardarSupuesto(s, db));
    const std::vector<std::string> esperado = {"01/01/1980-31/12/1989- A ", "01/01/1990-31/12/2004- B ",
                                               "01/01/2005-31/12/2006- C "};
    EXPECT_EQ(periodosGuardados(s.Numero), esperado);
    // The save sorts the caller's own list, not a copy: C was entered first and ends up last.
    // Indexes into Periodos taken before a save may therefore point to another period afterwards.
    EXPECT_EQ(s.Periodos[0].Empresa, " A ");
    EXPECT_EQ(s.Periodos[2].Empresa, " C ");

    // Saving replaces the whole set of periods, so an empty list must remove the stored rows
    // instead of leaving them.
    s.Periodos.clear();
    ASSERT_TRUE(GuardarSupuesto(s, db));
    EXPECT_TRUE(periodosGuardados(s.Numero).empty());
}

TEST_F(Persistencia, NumbersIncreaseAndAreNeverReused) {
    clsSupuesto a = nuevo("A");
    clsSupuesto b = nuevo("B");
    EXPECT_GT(b.Numero, a.Numero);
    // Deletes the highest number in the table. A scheme of maximum plus one would now hand out b's
    // number again, which the last check rules out.
    db.exec("DELETE FROM wjDatosPerson WHERE NumSupuesto=" + std::to_string(b.Numero));
    clsSupuesto c = nuevo("C");
    EXPECT_GT(c.Numero, b.Numero);
}

TEST_F(Persistencia, BasesPendingChangesAreWrittenAndReadBackLatestFirst) {
    clsSupuesto s = nuevo("A");
    // The months go in out of order, so that the descending order after loading can only come from
    // the read.
    for (const char* mes : {"01", "03", "02"}) {
        FilaBase f;
        f.NumSupuesto = s.Numero;
        f.Ano = "2014";
        f.Mes = mes;
        f.Porcen = "1";
        f.estado = FilaBase::Estado::Nueva;
        s.rsBases.filas().push_back(f);
    }
    ASSERT_TRUE(GuardarSupuesto(s, db));
    EXPECT_FALSE(s.rsBases.HayCambiosPendientes());

    clsSupuesto r;
    ASSERT_TRUE(LeerDatosPerson(r, db, s.Numero));
    LeerBases(r, db);
    ASSERT_EQ(r.rsBases.filas().size(), 3u);
    EXPECT_EQ(r.rsBases.filas()[0].Mes, "03");
    EXPECT_EQ(r.rsBases.filas()[2].Mes, "01");

    // The loaded order is 03, 02, 01, so index 1 is February and index 2 is January.
    auto& f = r.rsBases.filas()[1];
    f.Base = "1000,00";
    f.Total = "1.000,00";
    CursorBases::MarcarModificada(f);
    // Marking is not removing: the row stays in the list until the save deletes it from the table
    // and from the list, leaving two in each.
    r.rsBases.filas()[2].estado = FilaBase::Estado::Borrada;
    ASSERT_TRUE(GuardarSupuesto(r, db));
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM wjBases").getInt(), 2);
    EXPECT_EQ(db.execAndGet("SELECT Total FROM wjBases WHERE Mes='02'").getString(), "1.000,00");
    EXPECT_EQ(r.rsBases.filas().size(), 2u);
}

TEST_F(Persistencia, AFailedSaveLeavesTheStoredScenarioIntact) {
    clsSupuesto s = nuevo("A");
    s.Periodos = {periodo("General", " UNO ", "01/01/1990", "31/12/1999"),
                  periodo("General", " DOS ", "01/01/2000", "31/12/2009")};
    ASSERT_TRUE(GuardarSupuesto(s, db));
    const auto antes = periodosGuardados(s.Numero);

    // The periods are deleted, then writing them back fails halfway.
    db.exec("CREATE TRIGGER falla BEFORE INSERT ON wjPeriodos WHEN NEW.Empresa=' TRES ' "
            "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    s.Nombre = "B";
    s.Periodos.push_back(periodo("General", " TRES ", "01/01/2010", "31/12/2012"));
    FilaBase base;
    base.NumSupuesto = s.Numero;
    base.Ano = "2014";
    base.Mes = "01";
    // The row's state is left at its default, which must count as pending, as the check after the
    // failed save shows.
    s.rsBases.filas().push_back(base);
    // Empties the recorder so that the count of one below covers this save alone.
    g.mensajes.clear();
    EXPECT_FALSE(GuardarSupuesto(s, db));

    // By the time the trigger fires, the old periods are gone and earlier rows are written back.
    // RAISE(ABORT) undoes only its own statement, so finding the old rows, the old name and no
    // base shows that the whole save was rolled back.
    EXPECT_EQ(periodosGuardados(s.Numero), antes);
    EXPECT_EQ(db.execAndGet("SELECT Solicitante FROM wjDatosPerson").getString(), "A");
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM wjBases").getInt(), 0);
    EXPECT_TRUE(s.rsBases.HayCambiosPendientes());  // still pending for the next save
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_NE(g.mensajes[0].texto.find("Procedimiento: Guardar"), std::string::npos);
    EXPECT_NE(g.mensajes[0].texto.find("disco lleno"), std::string::npos);
    // The flag must be lowered on the failure path too, not just after a successful save.
    EXPECT_FALSE(g.relojActivo);
}
