#pragma once
// The tables of the database file in their current layout: one place for
// every CREATE TABLE. Column order is binding (wjBases is shown and written
// by position).
#include <string>
#include <string_view>
#include <vector>

namespace SQLite {
class Database;
}

namespace jub::esquema {

struct Tabla {
    std::string_view nombre;
    std::string_view crear;  // CREATE TABLE statement
};

// Scenario tables and the master row.
extern const std::vector<Tabla> kTablasSupuestos;
// Published reference series (used to decide whether to refresh).
extern const std::vector<Tabla> kTablasReferencia;
// Working copies projected to 2100, and wjIPC06.
extern const std::vector<Tabla> kTablas2100;

// Every table of the current layout, in the order above.
std::vector<Tabla> TodasLasTablas();
const Tabla* BuscarTabla(std::string_view nombre);

// Creates every table of the current layout that does not exist yet.
void CrearTablasActuales(SQLite::Database& db);

// The twelve (or thirteen, from M00) month columns "M01".."M12".
std::string ColumnasMeses(int desde = 1, std::string_view tipo = "");

}  // namespace jub::esquema
