// The storage room: the reference tables read from the working database.
#include "almacen/tablas.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cmath>

#include "almacen/conexion.h"
#include "startup/mensajes.h"
#include "startup/texto.h"

namespace jub {
namespace {

// A NULL amount counts as 0, so the tables do not tell a missing value from a stored zero.
Single leerSingle(const SQLite::Column& c) {
    return c.isNull() ? 0.0f : static_cast<Single>(c.getDouble());
}

// Keys are trimmed so that padding in the stored text does not become part of them.
std::string leerTexto(const SQLite::Column& c) { return Trim(c.isNull() ? std::string() : c.getString()); }

}  // namespace

// Fills a local object table by table and returns it only when all have been read; an exception on
// the way leaves the caller with nothing half loaded.
TablasReferencia LeerTablasReferencia(SQLite::Database& db) {
    TablasReferencia t;
    {
        SQLite::Statement q(db,
                            "SELECT Ano, Mes, MinGEN, MinAUT, MinEH, MinAA, MinAP, MinCAR, Maximo FROM wjMaxMin2100");
        static const char* codigos[] = {"GEN", "AUT", "EH", "AA", "AP", "CAR"};
        while (q.executeStep()) {
            FilaMaxMin f;
            // The codes follow the order of the columns from index 2 on: i = 3 reads column 5,
            // MinAA, into "AA".
            for (int i = 0; i < 6; ++i) f.Minimo[codigos[i]] = leerSingle(q.getColumn(2 + i));
            f.Maximo = leerSingle(q.getColumn(8));
            t.PonerMaxMin(leerTexto(q.getColumn(0)), leerTexto(q.getColumn(1)), std::move(f));
        }
    }
    {
        SQLite::Statement q(db, "SELECT Ano, MinCon65, MinSin65, MinCon60, MinSin60, Tope, Sovi FROM wjMaxMinJub2100");
        while (q.executeStep()) {
            FilaMaxMinJub f;
            f.MinCon65 = leerSingle(q.getColumn(1));
            f.MinSin65 = leerSingle(q.getColumn(2));
            f.MinCon60 = leerSingle(q.getColumn(3));
            f.MinSin60 = leerSingle(q.getColumn(4));
            f.Tope = leerSingle(q.getColumn(5));
            f.Sovi = leerSingle(q.getColumn(6));
            t.PonerMaxMinJub(leerTexto(q.getColumn(0)), f);
        }
    }
    for (const char* tabla : {"wjIpc92", "wjIpc2100"}) {
        SQLite::Statement q(db, std::string("SELECT ANO,M01,M02,M03,M04,M05,M06,M07,M08,M09,M10,M11,M12 FROM ") + tabla);
        while (q.executeStep()) {
            std::array<Single, 12> meses{};
            for (int m = 0; m < 12; ++m) meses[static_cast<std::size_t>(m)] = leerSingle(q.getColumn(1 + m));
            // The year is read as a real and rounded, so 1991.9999 gives 1992 where a cast would
            // give 1991. The table name goes with each row to tell the two series apart.
            t.PonerIpc(tabla, static_cast<int>(std::lround(q.getColumn(0).getDouble())), meses);
        }
    }
    {
        SQLite::Statement q(db, "SELECT AnoMes, M00,M01,M02,M03,M04,M05,M06,M07,M08,M09,M10,M11,M12 FROM wjFicticios2100");
        while (q.executeStep()) {
            FilaFicticios f;
            // Thirteen values, M00 to M12, so slot m comes from column 1 + m; they stay double,
            // unlike the other tables.
            for (int m = 0; m <= 12; ++m) {
                const auto& c = q.getColumn(1 + m);
                f.M[static_cast<std::size_t>(m)] = c.isNull() ? 0.0 : c.getDouble();
            }
            t.PonerFicticios(leerTexto(q.getColumn(0)), f);
        }
    }
    return t;
}

bool CargarTablas(TablasReferencia& destino) {
    try {
        // The assignment happens after the reading has succeeded, which is what keeps `destino`
        // intact on failure.
        destino = LeerTablasReferencia(cnBaseDatos.Base());
        return true;
    } catch (const std::exception& e) {
        MostrarError("oI", "CargarTablas", DescribirError(e));
        return false;
    }
}

}  // namespace jub
