#pragma once
// Brings a working database of any earlier release up to the current
// structure and refreshes its reference tables from the installation copy.
#include <filesystem>
#include <string>
#include <string_view>

#include "startup/fecha.h"

namespace SQLite {
class Database;
}

namespace jub {

// The last date covered by the known reference data (wjMaestro.TopeSupuesto);
// the empty date until the upgrade reads it.
extern Fecha fTopeSupuesto;

// Runs at every start on the open connection cnBaseDatos:
//  - the column count of wjDatosPerson;
//  - without the installation copy, nothing more;
//  - step 1 (fewer than 9 columns) after the backup Jubilmat.old;
//  - the version stamp and fTopeSupuesto;
//  - step 2 (no wjIpc2100) after the backup Jubilmat.ol3;
//  - step 3 (no wjIPC06);
//  - step 4 (no column for the origin of each base or for the fill chosen)
//    after the backup Jubilmat.ol4; without the installation copy too, once
//    the layout has the nine columns of step 1;
//  - step 5 (no columns for the person's sex, children and transitional
//    clause) after the backup Jubilmat.ol5, likewise;
//  - the refresh of the price indices, the contribution bases and the
//    pension amounts when the latest figure of the copy differs.
// Each step and each refresh is one transaction. On a failure: the error
// box, the connection closed, Jubilmat.ol3 put back when it was made in
// this run, the second box; the result is then false and the program must
// end.
bool ActualizarEstructura();

// The files the upgrade works on: the working database open on cnBaseDatos,
// the installation copy and the backups.
struct RutasEstructura {
    std::filesystem::path base, instalacion, copiaOld, copiaOl3, copiaOl4;
};
// The same on a working database and an installation copy named by the
// caller (the command line); the backups go next to the working database,
// under its name followed by ".old", ".ol3" and ".ol4" (and ".ol5", named
// after the ".ol4" one).
RutasEstructura RutasJuntoA(const std::filesystem::path& base, const std::filesystem::path& instalacion);
bool ActualizarEstructura(const RutasEstructura& rutas);

// ---- The checks of every start --------------------------------------------------
//
// Both programs check their working database at every start: its integrity
// before anything is written to it, its layout once the upgrade has run. A
// database that fails either is not used.

// What PRAGMA integrity_check finds wrong (its first lines), or the damage
// that stopped it; empty when the database is sound. Throws ErrorBD when
// it cannot run for another reason (a lock held by another program).
std::string ProblemasDeIntegridad(SQLite::Database& db);
std::string ProblemasDeIntegridad();  // on the open connection cnBaseDatos

// What the database lacks of the current layout (every table and column of
// almacen/esquema.h): "le falta la tabla T" or "a la tabla T le falta la
// columna C"; empty when nothing. Throws when the database cannot be read.
std::string FaltaEnDisposicion(SQLite::Database& db);
std::string FaltaEnDisposicion();  // on the open connection cnBaseDatos

// The messages of a refusal, saying what to do: the file is kept as it is.
std::string MensajeBaseDanada(const std::filesystem::path& base, std::string_view problema);
std::string MensajeBaseIncompleta(const std::filesystem::path& base, std::string_view falta);

// Replaces every row of a table by those of the table of the same name in
// the attached installation copy. Throws ErrorBD.
void CopiaCompleta(std::string_view tabla);

// Whether a table of that exact name exists in the working database.
bool ExisteTabla(std::string_view nombre);

}  // namespace jub
