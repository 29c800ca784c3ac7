#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/funciones_sql.h"

namespace {

struct CasoSql {
    const char* expresion;
    const char* esperado;  // text of the result; "NULL" for null
};

void PrintTo(const CasoSql& c, std::ostream* os) { *os << c.expresion; }

std::string evaluar(SQLite::Database& db, const std::string& expresion) {
    SQLite::Statement q(db, "SELECT " + expresion);
    q.executeStep();
    return q.getColumn(0).isNull() ? "NULL" : q.getColumn(0).getString();
}

class FuncionesSql : public ::testing::TestWithParam<CasoSql> {};

TEST_P(FuncionesSql, GiveTheProgramsMeaning) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    jub::sql::RegistrarFunciones(db.getHandle());
    EXPECT_EQ(evaluar(db, GetParam().expresion), GetParam().esperado) << GetParam().expresion;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FuncionesSql,
    ::testing::Values(
        // The modality renumbering of the upgrade.
        // (RIGHT is a keyword of the engine: the function is called by its
        // quoted name.)
        CasoSql{"\"right\"(val('9')+1,1)", "0"}, CasoSql{"\"right\"(val('1')+1,1)", "2"},
        CasoSql{"\"right\"(val('')+1,1)", "1"}, CasoSql{"\"right\"(val(NULL)+1,1)", "NULL"},
        // Val: a real; leading number with a decimal point, blanks skipped anywhere.
        CasoSql{"val(' 1 2abc')", "12.0"}, CasoSql{"val('1,5')", "1.0"}, CasoSql{"val('2.5e1x')", "25.0"}, CasoSql{"val('7') / 2", "3.5"},
        CasoSql{"val('&HFF')", "255.0"}, CasoSql{"val('&O17')", "15.0"}, CasoSql{"val('-3')", "-3.0"},
        CasoSql{"val('abc')", "0.0"}, CasoSql{"val(7)", "7.0"},
        // Int: toward minus infinity, a real (so that a division after it
        // keeps its decimals); texts read with the decimal comma.
        CasoSql{"Int(2.7)", "2.0"}, CasoSql{"Int(-2.5)", "-3.0"}, CasoSql{"Int('1.023,99')", "1023.0"},
        CasoSql{"Int(7) / 2", "3.5"},
        CasoSql{"Int(NULL)", "NULL"},
        // Format with the program's patterns.
        CasoSql{"Format(Int(1023.4567 * 100) / 100, '###,###,##0.00')", "1.023,45"},
        CasoSql{"Format(1234.5, '###,###,##0.00')", "1.234,50"}, CasoSql{"Format('62,5', '##0.00')", "62,50"},
        CasoSql{"Format(1.02345674, '0.0000000')", "1,0234567"}, CasoSql{"Format('abc', '0.00')", "abc"},
        CasoSql{"Format(NULL, '0.00')", "NULL"}, CasoSql{"Format(400.5)", "400,5"},
        // Right on texts (characters, not bytes) and on numbers.
        CasoSql{"\"Right\"('Carbón', 2)", "ón"}, CasoSql{"\"Right\"('ab', 5)", "ab"},
        CasoSql{"\"Right\"(2.5, 2)", ",5"}, CasoSql{"\"Right\"('abc', 0)", ""}));

TEST(FuncionesSql, RightRefusesANegativeLength) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE);
    jub::sql::RegistrarFunciones(db.getHandle());
    EXPECT_THROW(evaluar(db, "\"Right\"('abc', -1)"), SQLite::Exception);
    EXPECT_THROW(evaluar(db, "Int('dos')"), SQLite::Exception);
}

}  // namespace
