/*
 * Exercises the database layer against SQLite files on disk: parameterised statements, read and
 * editable cursors, the attached installation copy, scenario deletion, column changes and kept
 * statements. Most tests use the fixture, which builds a new database in a temporary folder, opens
 * it on the global cnBaseDatos and records dialog messages. Changes go in through the connection,
 * and results are often read back from the file by helpers that take its path. Failures surface in
 * two ways: cursors and BorrarSupuesto report a message and return a failed result, while Ejecutar
 * and AlterarColumna throw. Connection and dialog are global, so the fixture resets both after
 * each test.
 */
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "almacen/conexion.h"
#include "bases_prueba.h"
#include "startup/archivos.h"
#include "startup/fecha.h"
#include "startup/mensajes.h"

using namespace jub;
using namespace prueba;

namespace {

// A program folder with a current working database open on cnBaseDatos.
class ConexionAbierta : public ::testing::Test {
protected:
    // The recorder goes in first, so a message raised while opening is captured as well.
    // AbrirConexion takes no path, so the program folder must be set and the database created
    // before it is called.
    void SetUp() override {
        EstablecerDialogo(&grabadora);
        EstablecerCarpetaPrograma(dir.ruta());
        CrearBaseDisposicion(dir / "Jubilmat.mdb", Disposicion::Actual);
        ASSERT_TRUE(AbrirConexion());
    }
    // Runs before the members are destroyed: the connection closes while the temporary folder
    // still exists, and the global dialog pointer is cleared before the recorder it points to goes
    // away.
    void TearDown() override {
        cnBaseDatos.Cerrar();
        EstablecerDialogo(nullptr);
    }
    CarpetaTemporal dir;
    Grabadora grabadora;
};

// DescribirError is declared below the storage room (startup/errores.h);
// the database engine's own failures reach it from the storage room in the
// same Spanish words as any other failure.
TEST(DescribirError, EveryFailureInSpanishWhateverLayerThrewIt) {
    struct Caso {
        // An exception_ptr keeps the concrete type, so DescribirError can still tell a database
        // exception from a plain runtime_error although the handler below catches both as
        // std::exception.
        std::exception_ptr fallo;
        std::string texto;
    };
    // Engine errors get a Spanish explanation with the original words in brackets, ErrorBD passes
    // through unchanged, and anything else here becomes an unexpected error. SQLITE_IOERR_WRITE is
    // an extended code, 778, whose low byte is SQLITE_IOERR (10); comparing the whole number with
    // the primary code would miss it.
    const Caso casos[] = {
        {std::make_exception_ptr(ErrorBD("No hay conexión abierta con la base de datos")),
         "No hay conexión abierta con la base de datos"},
        {std::make_exception_ptr(SQLite::Exception("database is locked", SQLITE_BUSY)),
         "La base de datos está bloqueada por otro programa; ciérrelo y vuelva a intentarlo (database is locked)"},
        {std::make_exception_ptr(SQLite::Exception("no such column: Relleno", SQLITE_ERROR)),
         "No existe la columna Relleno (no such column: Relleno)"},
        {std::make_exception_ptr(SQLite::Exception("disk I/O error", SQLITE_IOERR_WRITE)),
         "Error de lectura o escritura en el disco (disk I/O error)"},
        {std::make_exception_ptr(std::runtime_error("vector::at")), "Error inesperado (vector::at)"},
    };
    for (const auto& c : casos) {
        try {
            std::rethrow_exception(c.fallo);
        } catch (const std::exception& e) {
            EXPECT_EQ(DescribirError(e), c.texto);
        }
    }
}

TEST_F(ConexionAbierta, TypedTextsGoInAsParametersAndComeBackUnchanged) {
    // Quotes of every kind, a statement separator and a comment marker.
    const std::string nombre = "O'Brien \"el\" ´Gallego´; DROP TABLE wjPeriodos; --";
    cnBaseDatos.Ejecutar("INSERT INTO wjDatosPerson (Solicitante, fNacimiento) VALUES (?, ?)",
                         {nombre, std::string("05/03/1950")});
    // The same text is bound as the search value, so finding exactly one row shows that it was
    // stored and compared character by character.
    auto c = AbrirLectura("SELECT * FROM wjDatosPerson WHERE Solicitante=?", {nombre});
    ASSERT_TRUE(c.Abierto());
    ASSERT_FALSE(c.Fin());
    EXPECT_EQ(TextoDe(c.Campo("solicitante")), nombre);  // field names ignore case
    // ClaveOrden turns the day-first text 05/03/1950 into the year-first key 19500305.
    EXPECT_EQ(ClaveOrden(TextoDe(c.Campo("fNacimiento"))), "19500305");
    c.Siguiente();
    EXPECT_TRUE(c.Fin());
    // The DROP TABLE inside the name was stored as data and not executed.
    EXPECT_TRUE(TieneTabla(dir / "Jubilmat.mdb", "wjPeriodos"));
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ConexionAbierta, FailedReadReportsAndGivesAnUnopenedCursor) {
    auto c = AbrirLectura("SELECT * FROM wjNoExiste");
    EXPECT_FALSE(c.Abierto());
    EXPECT_TRUE(c.Fin());
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Atención");
    // Searching with rfind from position 0 can only match at the start, so this checks the prefix:
    // form, then procedure, each ended by CR LF.
    EXPECT_EQ(grabadora.mensajes[0].texto.rfind("Formulario: Arranque\r\nProcedimiento: AbrirLectura\r\n", 0), 0u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("No existe la tabla wjNoExiste"), std::string::npos);
}

TEST_F(ConexionAbierta, EditableWritesBackOnlyTheChangedFieldOfTheRow) {
    // Emptying the table first lets the dump below be compared as a whole, without any row the new
    // database came with.
    cnBaseDatos.Ejecutar("DELETE FROM wjMaestro");
    cnBaseDatos.Ejecutar("INSERT INTO wjMaestro VALUES ('16', '31/12/2009'), ('otra', '01/01/2001')");
    auto c = Editable("SELECT * FROM wjMaestro WHERE Version=?", {std::string("16")});
    ASSERT_TRUE(c.Abierto());
    EXPECT_EQ(c.NumCampos(), 2);
    // Poner names the field and Actualizar writes the row; the untouched date must come back as
    // 31/12/2009 and the row that the WHERE left out must not change.
    c.Poner("Version", std::string("17"));
    c.Actualizar();
    c.Cerrar();
    EXPECT_EQ(Volcado(dir / "Jubilmat.mdb", "wjMaestro"),
              (std::vector<std::string>{"17|31/12/2009|", "otra|01/01/2001|"}));

    auto mal = Editable("SELECT Version FROM wjMaestro");
    EXPECT_FALSE(mal.Abierto());
    // One message in total means that the successful edit above reported nothing and this one
    // comes from the refused single-column query.
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("Procedimiento: Editable"), std::string::npos);
}

TEST_F(ConexionAbierta, ListsTheTablesOfTheWorkingDatabaseOnly) {
    // Attaching the working file to itself makes every table visible twice, so a listing that
    // included the attached schema would return double the expected count.
    cnBaseDatos.AdjuntarInstalacion(dir / "Jubilmat.mdb");  // any database of this program
    const auto nombres = cnBaseDatos.NombresTablas();
    EXPECT_EQ(nombres.size(), esquema::TodasLasTablas().size());
    for (const auto& t : esquema::TodasLasTablas())
        EXPECT_NE(std::find(nombres.begin(), nombres.end(), t.nombre), nombres.end()) << t.nombre;
}

TEST_F(ConexionAbierta, InstallationCopyIsAttachedReadOnly) {
    // The marca given here is what the copy holds in wjMaestro.Version, which is how the read
    // below recognises the attached file.
    CrearInstalacion(dir / "JubilmatInst.mdb", Edicion{.marca = 7});
    const std::string antes = LeerArchivo(dir / "JubilmatInst.mdb");
    cnBaseDatos.AdjuntarInstalacion(dir / "JubilmatInst.mdb");
    auto c = AbrirLectura("SELECT Version FROM inst.wjMaestro");
    ASSERT_FALSE(c.Fin());
    EXPECT_EQ(TextoDe(c.Campo(0)), "7");
    c.Cerrar();
    EXPECT_THROW(cnBaseDatos.Ejecutar("DELETE FROM inst.wjMaestro"), ErrorBD);
    // Comparing the whole file byte by byte also catches a change that a query on one table would
    // not show.
    EXPECT_EQ(LeerArchivo(dir / "JubilmatInst.mdb"), antes);
}

TEST_F(ConexionAbierta, InstallationCopyInAFolderWithQuotesAndPercentSigns) {
    // A single quote ends an SQL string literal, and in a SQLite URI filename the percent sign
    // starts an escape, the question mark the parameters and the hash the fragment. The path must
    // be escaped for whichever form it is passed in, or the attach would fail or reach another
    // file.
    const fs::path raro = dir / "Mis 'datos' 100% #1?";
    fs::create_directory(raro);
    CrearInstalacion(raro / "JubilmatInst.mdb", Edicion{.marca = 3});
    cnBaseDatos.AdjuntarInstalacion(raro / "JubilmatInst.mdb");
    auto c = AbrirLectura("SELECT Version FROM inst.wjMaestro");
    ASSERT_FALSE(c.Fin());
    EXPECT_EQ(TextoDe(c.Campo(0)), "3");
}

TEST_F(ConexionAbierta, DeletingAScenarioTakesItsPeriodsAndBasesAlong) {
    for (int n = 1; n <= 2; ++n) {
        cnBaseDatos.Ejecutar("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante) VALUES (?, 'X')", {std::int64_t{n}});
        cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos (NumSupuesto, Regimen) VALUES (?, 'General')", {std::int64_t{n}});
        cnBaseDatos.Ejecutar("INSERT INTO wjBases (NumSupuesto, Ano, Mes) VALUES (?, '2007', '01')", {std::int64_t{n}});
    }
    EXPECT_TRUE(BorrarSupuesto(1));
    // group_concat lists the scenarios left in each table: 2 alone is right, 1,2 would mean
    // nothing was deleted, and an empty table would give null.
    for (const char* t : {"wjDatosPerson", "wjPeriodos", "wjBases"})
        EXPECT_EQ(Consulta(dir / "Jubilmat.mdb", std::string("SELECT group_concat(NumSupuesto) FROM ") + t), "2") << t;
}

TEST_F(ConexionAbierta, FailedScenarioDeletionDeletesNothing) {
    cnBaseDatos.Ejecutar("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante) VALUES (5, 'X')");
    cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos (NumSupuesto, Regimen) VALUES (5, 'General')");
    cnBaseDatos.Ejecutar("INSERT INTO wjBases (NumSupuesto, Ano, Mes) VALUES (5, '2007', '01')");
    // The last of the three deletes fails.
    cnBaseDatos.Ejecutar(
        "CREATE TRIGGER impedir BEFORE DELETE ON wjDatosPerson BEGIN SELECT RAISE(ABORT, 'impedido'); END");
    EXPECT_FALSE(BorrarSupuesto(5));
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("Procedimiento: BorrarSupuesto"), std::string::npos);
    // RAISE(ABORT) undoes only the statement that hit it. The rows of wjPeriodos and wjBases,
    // deleted earlier, are back only if all three deletes run in one transaction.
    for (const char* t : {"wjDatosPerson", "wjPeriodos", "wjBases"})
        EXPECT_EQ(Consulta(dir / "Jubilmat.mdb", std::string("SELECT count(*) FROM ") + t), "1") << t;
}

TEST_F(ConexionAbierta, ChangingAColumnKeepsRowsIndexesConstraintsAndNumbering) {
    auto& db = cnBaseDatos.Base();
    db.exec("INSERT INTO wjDatosPerson (Solicitante, TipoJubilacion) VALUES ('A', '2'), ('B', '3'), ('C', NULL)");
    db.exec("DELETE FROM wjDatosPerson WHERE NumSupuesto=3");  // the counter stays at 3
    db.exec("CREATE INDEX porNombre ON wjDatosPerson (Solicitante)");
    // Changed twice on purpose: the second call gives the name in lower case, and the column must
    // still be found and keep its stored spelling.
    AlterarColumna(db, "wjDatosPerson", "TipoJubilacion", "CHAR(1) NULL");
    AlterarColumna(db, "wjDatosPerson", "tipojubilacion", "BYTE");
    EXPECT_EQ(Columnas(dir / "Jubilmat.mdb", "wjDatosPerson")[6], "TipoJubilacion BYTE");
    // The texts became numbers of the new type.
    EXPECT_EQ(Consulta(dir / "Jubilmat.mdb", "SELECT group_concat(typeof(TipoJubilacion)) FROM wjDatosPerson"),
              "integer,integer");
    EXPECT_EQ(Consulta(dir / "Jubilmat.mdb", "SELECT count(*) FROM sqlite_master WHERE name='porNombre'"), "1");
    db.exec("INSERT INTO wjDatosPerson (Solicitante) VALUES ('D')");
    // With rows 1 and 2 left, numbering from the highest row would give 3. Getting 4 shows that
    // the counter was carried over both rebuilds, so a deleted scenario's number is not reused.
    EXPECT_EQ(db.execAndGet("SELECT MAX(NumSupuesto) FROM wjDatosPerson").getInt(), 4);

    // wjBases keeps its key and its column order.
    AlterarColumna(db, "wjBases", "Base", "VARCHAR(30)");
    db.exec("INSERT INTO wjBases VALUES (1, '2007', '01', '1', '1', '1', 'T')");
    // Differs from the row above only in the three value columns, so the refusal comes from the
    // key. It arrives as the library's own exception because the statement goes straight to the
    // SQLite database.
    EXPECT_THROW(db.exec("INSERT INTO wjBases VALUES (1, '2007', '01', '2', '2', '2', 'T')"), SQLite::Exception);
    const auto columnas = Columnas(dir / "Jubilmat.mdb", "wjBases");
    EXPECT_EQ(columnas[3], "Base VARCHAR(30)");
    EXPECT_EQ(columnas[4], "Porcen VARCHAR(20)");
}

TEST_F(ConexionAbierta, AKeptStatementComesBackResetAndOutlivesATableRebuild) {
    auto& db = cnBaseDatos.Base();
    db.exec("INSERT INTO wjDatosPerson (Solicitante) VALUES ('A'), ('B')");
    const std::string sql = "SELECT Solicitante FROM wjDatosPerson WHERE NumSupuesto >= ? ORDER BY NumSupuesto";
    auto& q = cnBaseDatos.Preparada(sql);
    q.bind(1, 1);
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "A");
    // Handed out again in the middle of a read: from the start, unbound
    // (a null bound matches nothing).
    auto& otra = cnBaseDatos.Preparada(sql);
    EXPECT_EQ(&otra, &q);
    // The parameter is null after the reset, and NumSupuesto >= NULL is not true for any row.
    EXPECT_FALSE(otra.executeStep());
    // The table is rebuilt under the kept statement, which reads it again.
    cnBaseDatos.Preparada(sql);
    AlterarColumna(db, "wjDatosPerson", "Solicitante", "VARCHAR(60)");
    // Fetched again after the rebuild and bound again, since every handout clears the parameters.
    auto& despues = cnBaseDatos.Preparada(sql);
    despues.bind(1, 1);
    ASSERT_TRUE(despues.executeStep());
    EXPECT_EQ(despues.getColumn(0).getString(), "A");
    // A failed statement does not spoil the next use.
    auto& insertar = cnBaseDatos.Preparada("INSERT INTO wjBases VALUES (1, '2007', '01', ?, '1', '1', 'T')");
    insertar.bind(1, "1");
    insertar.exec();
    // Nothing is bound this time, but the fixed values repeat the key of the row just inserted, so
    // the insert fails.
    EXPECT_THROW(cnBaseDatos.Preparada("INSERT INTO wjBases VALUES (1, '2007', '01', ?, '1', '1', 'T')").exec(),
                 SQLite::Exception);
    db.exec("DELETE FROM wjBases");
    // With the table empty the same unbound statement goes through, storing a null in the fourth
    // column; exec returns the number of rows changed.
    EXPECT_EQ(cnBaseDatos.Preparada("INSERT INTO wjBases VALUES (1, '2007', '01', ?, '1', '1', 'T')").exec(), 1);
}

TEST_F(ConexionAbierta, ChangingAMissingColumnChangesNothing) {
    const auto antes = Columnas(dir / "Jubilmat.mdb", "wjPeriodos");
    // Neither an unknown column nor an unknown table may leave a half-done rebuild behind, so the
    // column list is compared before and after.
    EXPECT_THROW(AlterarColumna(cnBaseDatos.Base(), "wjPeriodos", "NoHay", "INT"), ErrorBD);
    EXPECT_THROW(AlterarColumna(cnBaseDatos.Base(), "wjNoHay", "Regimen", "INT"), ErrorBD);
    EXPECT_EQ(Columnas(dir / "Jubilmat.mdb", "wjPeriodos"), antes);
}

TEST(Conexion, StatementsWithoutAnOpenConnectionFailWithAReason) {
    // The connection is global and this test has no fixture, so it closes it first instead of
    // relying on what ran before.
    cnBaseDatos.Cerrar();
    try {
        cnBaseDatos.Ejecutar("DELETE FROM wjBases");
        FAIL() << "no exception";
    } catch (const ErrorBD& e) {
        EXPECT_STREQ(e.what(), "No hay conexión abierta con la base de datos");
    }
}

}  // namespace
