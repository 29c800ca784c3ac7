// The storage room: the parameters of a calculation (the reference tables
// and the limit dates) read from the working or installation database.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/parametros.h"

#include "almacen/conexion.h"
#include "almacen/tablas.h"
#include "startup/fecha.h"
#include "startup/version.h"

namespace jub::calculo {

Parametros CargarParametros(SQLite::Database& db) {
    Parametros p;
    p.tablas = LeerTablasReferencia(db);
    SQLite::Statement q(db, "SELECT TopeSupuesto FROM wjMaestro");
    if (q.executeStep() && !q.getColumn(0).isNull())
        p.fTopeSupuesto = Fecha::leer(q.getColumn(0).getString()).value_or(Fecha());
    if (auto f = Fecha::leer(Version().fMaxMinReales)) p.fMaxMinReales = *f;
    else p.fMaxMinReales = *Fecha::leer(version::fMaxMinReales);
    p.hoy = Hoy();
    return p;
}

Parametros CargarParametros() { return CargarParametros(cnBaseDatos.Base()); }

Parametros CargarParametros(const std::filesystem::path& archivo) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    return CargarParametros(db);
}

}  // namespace jub::calculo
