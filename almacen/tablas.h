#pragma once
// The storage room: the reference tables read from a database.
#include "engine/tablas.h"

namespace SQLite {
class Database;
}

namespace jub {

// Reads the reference tables of a database (the working database or an
// installation copy). Throws what the database library throws when a table
// cannot be read.
TablasReferencia LeerTablasReferencia(SQLite::Database& db);

// Reads the reference tables of the open connection cnBaseDatos into
// `destino`. A failure is reported in the error box ("oI", "CargarTablas"),
// `destino` is left as it was and the result is false.
bool CargarTablas(TablasReferencia& destino);

}  // namespace jub
