/*
 * Checks the table catalogue against in-memory SQLite databases: the creation routine runs on an
 * empty database, then SQLite itself is asked which tables and columns exist. The last test needs
 * no database and looks only at the text and pointers the catalogue returns. Each database lives
 * as long as its test, so nothing passes from one to the next.
 */
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/esquema.h"

using namespace jub;

TEST(Esquema, CreatesEveryTableOnceWithBasesColumnsInOrder) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    esquema::CrearTablasActuales(db);
    esquema::CrearTablasActuales(db);  // second call creates nothing
    for (const auto& t : esquema::TodasLasTablas()) EXPECT_TRUE(db.tableExists(std::string(t.nombre))) << t.nombre;

    SQLite::Statement q(db, "SELECT * FROM wjBases");
    const char* columnas[] = {"NumSupuesto", "Ano", "Mes", "Base", "Porcen", "Total", "Origen"};
    ASSERT_EQ(q.getColumnCount(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_STREQ(q.getColumnName(i), columnas[i]);

    SQLite::Statement p(db, "SELECT * FROM wjDatosPerson");
    EXPECT_EQ(p.getColumnCount(), 13);
    EXPECT_STREQ(p.getColumnName(9), "Relleno");
    EXPECT_STREQ(p.getColumnName(10), "Sexo");
    EXPECT_STREQ(p.getColumnName(11), "Hijos");
    EXPECT_STREQ(p.getColumnName(12), "ClausulaTransitoria");
}

TEST(Esquema, ScenarioNumbersAreNeverHandedOutTwice) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    esquema::CrearTablasActuales(db);
    db.exec("INSERT INTO wjDatosPerson (Solicitante) VALUES ('A')");
    db.exec("INSERT INTO wjDatosPerson (Solicitante) VALUES ('B')");
    db.exec("DELETE FROM wjDatosPerson WHERE NumSupuesto=2");
    db.exec("INSERT INTO wjDatosPerson (Solicitante) VALUES ('C')");
    // Numbers 1 and 2 were given and 2 was deleted; counting on from the highest row left would
    // give 2 again, so 3 shows that deleted numbers stay used.
    EXPECT_EQ(db.execAndGet("SELECT MAX(NumSupuesto) FROM wjDatosPerson").getInt(), 3);
}

TEST(Esquema, MonthColumns) {
    EXPECT_EQ(esquema::ColumnasMeses(11), "M11, M12");
    EXPECT_EQ(esquema::ColumnasMeses(12, "DOUBLE"), "M12 DOUBLE");
    EXPECT_NE(esquema::BuscarTabla("wjMaxMin2100"), nullptr);
    EXPECT_EQ(esquema::BuscarTabla("nada"), nullptr);
}
