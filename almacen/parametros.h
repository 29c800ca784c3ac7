#pragma once
// The storage room: the parameters of a calculation (the reference tables
// and the limit dates) read from the working or installation database.
#include <filesystem>

#include "engine/calculo.h"

namespace SQLite {
class Database;
}

namespace jub::calculo {

// Reads the reference tables and dates of an installation (or working)
// database, once. Throws when a table cannot be read.
Parametros CargarParametros(SQLite::Database& db);
// The same on the open connection cnBaseDatos.
Parametros CargarParametros();
// The same on a database file opened read-only for the reading.
Parametros CargarParametros(const std::filesystem::path& archivo);

}  // namespace jub::calculo
