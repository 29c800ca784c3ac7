/*
 * Judges a database file from outside, before the program works on it. Each check opens a
 * connection of its own, closed on return, and turns a failure of the database library into its
 * answer: a reason in text, or false. The installation copy is tested for format, integrity,
 * tables and limit date, and separately for its columns; a working database is only asked whether
 * it holds scenarios.
 */
#include "almacen/instalacion.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/esquema.h"
#include "startup/archivos.h"
#include "startup/errores.h"
#include "startup/fecha.h"

namespace jub {
namespace fs = std::filesystem;

std::string MotivoInstalacionNoValida(const fs::path& archivo) {
    switch (FormatoDe(archivo)) {
        case FormatoArchivo::NoExiste: return "no existe";
        case FormatoArchivo::Ilegible: return "no se puede leer";
        case FormatoArchivo::SQLite: break;
        default: return "no es una base de datos de este programa";
    }
    try {
        SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
        const std::string estado = db.execAndGet("PRAGMA quick_check(1)").getString();
        // quick_check(1) stops at the first problem and returns its description, or the single
        // text "ok".
        if (estado != "ok") return "está dañada";
        for (const auto& t : esquema::TodasLasTablas())
            if (!db.tableExists(std::string(t.nombre))) return "le falta la tabla " + std::string(t.nombre);
        SQLite::Statement q(db, "SELECT TopeSupuesto FROM wjMaestro");
        if (!q.executeStep() || q.getColumn(0).isNull() || !Fecha::leer(q.getColumn(0).getString()))
            return "no tiene la fecha límite de los datos de referencia";
    } catch (const std::exception& e) {
        return "no se puede leer (" + DescribirError(e) + ")";
    }
    return {};
}

bool ConDisposicionActual(const fs::path& instalacion) {
    try {
        // OPEN_URI lets the ATTACH below take a "file:" name; without it the escapes and mode=ro
        // would be read as part of a plain path.
        SQLite::Database actual(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI);
        esquema::CrearTablasActuales(actual);
        // Read-only: the name as a URI, its reserved characters escaped.
        std::string uri = "file:";
        for (char c : fs::absolute(instalacion).string()) {
            // For example '#', code 0x23, becomes "%23"; left as it is, it would end the path.
            if (c == '%' || c == '?' || c == '#') {
                constexpr const char* kHex = "0123456789ABCDEF";
                uri += '%';
                uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
                uri += kHex[static_cast<unsigned char>(c) & 0xF];
            } else {
                uri += c;
            }
        }
        uri += "?mode=ro";
        SQLite::Statement adjuntar(actual, "ATTACH DATABASE ?1 AS inst");
        adjuntar.bind(1, uri);
        adjuntar.exec();
        // Looks for one current column the copy lacks, ignoring case. A missing table yields no
        // columns, so it fails too; extra columns do not matter.
        SQLite::Statement q(actual,
                            "SELECT 1 FROM main.sqlite_master AS m, pragma_table_info(m.name, 'main') AS a "
                            "WHERE m.type = 'table' AND lower(a.name) NOT IN "
                            "(SELECT lower(b.name) FROM pragma_table_info(m.name, 'inst') AS b) LIMIT 1");
        return !q.executeStep();
    } catch (const std::exception&) {
        return false;
    }
}

bool BaseSinSupuestos(const fs::path& ruta) {
    try {
        SQLite::Database db(ruta.string(), SQLite::OPEN_READONLY);
        db.setBusyTimeout(1000);
        return db.execAndGet("SELECT count(*) FROM wjDatosPerson").getInt() == 0;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace jub
