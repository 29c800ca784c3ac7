/*
 * Opens a SQLite file on a shared connection, runs parameterized statements on it and reads rows
 * through two kinds of cursor. Both cursors work on cnBaseDatos, so Conexion::Abrir has to succeed
 * before either can open. CursorLectura keeps a live statement and steps it row by row, while
 * CursorEditable copies its rows to memory and writes changed fields back by rowid through
 * Ejecutar. Ejecutar, Abrir and the cursors turn engine exceptions into ErrorBD with a Spanish
 * text; helpers such as AbrirLectura and BorrarSupuesto report that text instead of throwing.
 * AlterarColumna rebuilds a table on the connection it is given.
 */
#include "almacen/conexion.h"

#include <sqlite3.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "almacen/funciones_sql.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/numeros.h"

namespace jub {
namespace fs = std::filesystem;

// Starts closed: until Abrir succeeds, Base() throws, and so do the cursors and Ejecutar, which
// reach the database through it.
Conexion cnBaseDatos;

namespace {

std::string entreComillas(const fs::path& p) { return "«" + p.string() + "»"; }

// The size test comes first so that b[i] stays in range. The casts to unsigned char are required
// because std::tolower is undefined for negative char values, which bytes of accented letters can
// be.
bool igualesSinCaja(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Quotes a table or column name for SQL text, where a bound parameter cannot stand. Inner quotes
// are doubled, so a"b becomes "a""b" and cannot end the identifier early.
std::string citar(std::string_view identificador) {
    std::string r = "\"";
    for (char c : identificador) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Binds by position: the first value goes to parameter 1, since SQLite counts parameters from 1. A
// null takes up its position too, through the one-argument bind. A parameter left without a value
// reads as NULL in SQLite.
void enlazar(SQLite::Statement& st, const Parametros& parametros) {
    int i = 1;
    for (const auto& p : parametros) {
        if (std::holds_alternative<std::nullptr_t>(p))
            st.bind(i);
        else if (const auto* n = std::get_if<std::int64_t>(&p))
            st.bind(i, static_cast<int64_t>(*n));
        else if (const auto* d = std::get_if<double>(&p))
            st.bind(i, *d);
        else
            st.bind(i, std::get<std::string>(p));
        ++i;
    }
}

// Follows the type of the stored value, not the declared type of the column, so one column can
// give different Valor alternatives from row to row. Text and blobs both fall to the default and
// come back as a string.
Valor valorDe(const SQLite::Column& c) {
    switch (c.getType()) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(c.getInt64());
        case SQLITE_FLOAT: return c.getDouble();
        case SQLITE_NULL: return nullptr;
        default: return c.getString();
    }
}

// "file:" URI of a path, opened read-only.
std::string uriSoloLectura(const fs::path& archivo) {
    static const char* hex = "0123456789ABCDEF";
    std::string r = "file:";
    // The bytes are read as unsigned so that c >> 4 stays within 0 to 15; a negative char would
    // index outside the digits. A space (0x20) gives digits 2 and 0, so "/a b" becomes
    // "file:/a%20b?mode=ro". Escaping also keeps a '?' or '#' in a folder name from being taken as
    // URI syntax.
    for (unsigned char c : fs::absolute(archivo).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            r += static_cast<char>(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 15];
        }
    }
    return r + "?mode=ro";
}

// The text must already start with the prefix, as describirBase checks before calling; nothing is
// compared here, just the length is cut off.
std::string quitarPrefijo(std::string_view texto, std::string_view prefijo) {
    return std::string(texto.substr(prefijo.size()));
}

}  // namespace

// ---- Errors ----------------------------------------------------------------

// The database engine's failures, in Spanish (DescribirError).
static std::optional<std::string> describirBase(const std::exception& e) {
    if (const auto* s = dynamic_cast<const SQLite::Exception*>(&e)) {
        const std::string_view motor = s->what();
        std::string texto;
        // The low byte of an extended SQLite code is its primary code, so one case covers a whole
        // family: 266 (a failed read) & 0xff is 10, SQLITE_IOERR.
        switch (s->getErrorCode() & 0xff) {
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                texto = "La base de datos está bloqueada por otro programa; ciérrelo y vuelva a intentarlo";
                break;
            case SQLITE_READONLY:
                texto = "No se puede escribir en la base de datos: el archivo o su carpeta son de solo lectura";
                break;
            case SQLITE_CANTOPEN:
                texto = "No se puede abrir o crear un archivo de la base de datos (¿carpeta de solo lectura?)";
                break;
            case SQLITE_NOTADB: texto = "El archivo no es una base de datos de este programa o está dañado"; break;
            case SQLITE_CORRUPT: texto = "La base de datos está dañada"; break;
            case SQLITE_FULL: texto = "No queda espacio en el disco"; break;
            case SQLITE_IOERR: texto = "Error de lectura o escritura en el disco"; break;
            case SQLITE_PERM:
            case SQLITE_AUTH: texto = "Permiso denegado"; break;
            case SQLITE_CONSTRAINT: texto = "Los datos no cumplen una restricción de la base de datos"; break;
            default:
                if (motor.starts_with("no such table: "))
                    texto = "No existe la tabla " + quitarPrefijo(motor, "no such table: ");
                else if (motor.starts_with("no such column: "))
                    texto = "No existe la columna " + quitarPrefijo(motor, "no such column: ");
                else
                    texto = "Error de la base de datos";
        }
        // The engine's own message is kept in parentheses after the Spanish text, so the precise
        // cause is not lost when several codes share one sentence.
        return texto + " (" + std::string(motor) + ")";
    }
    // An empty result means that the exception does not come from SQLiteCpp and has no description
    // here.
    return std::nullopt;
}

// The comma expression registers describirBase while this file's globals are initialized, so
// nobody has to call a setup function. The variable exists just to trigger that, hence
// maybe_unused.
[[maybe_unused]] static const bool kDescripcionEstablecida = (DescribirErroresDeBase(&describirBase), true);

bool EsNulo(const Valor& v) { return std::holds_alternative<std::nullptr_t>(v); }

std::string TextoDe(const Valor& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v)) return TextoPorDefecto(*d);
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    return {};
}

// ---- Connection ------------------------------------------------------------

Conexion::Conexion() = default;
// Defined here, not in the header, because the header merely forward-declares SQLite::Database and
// SQLite::Statement, and unique_ptr needs the complete types to delete them.
Conexion::~Conexion() = default;

// Checks the file format first, to give a specific message for each case, and then opens the file
// into a local object. db_ is set as the last step, so a failure anywhere leaves the connection
// closed, the previous one having been released at the start.
void Conexion::Abrir(const fs::path& archivo) {
    Cerrar();
    switch (FormatoDe(archivo)) {
        case FormatoArchivo::NoExiste:
            throw ErrorBD("No existe la base de datos " + entreComillas(archivo) +
                          ". Compruebe que la copia de instalación «" + std::string(kNombreInstalacion) +
                          "» está en la carpeta del programa y que esa carpeta admite escritura");
        case FormatoArchivo::Vacio:
            throw ErrorBD("El archivo " + entreComillas(archivo) +
                          " está vacío: no es una base de datos de este programa");
        case FormatoArchivo::Jet:
            throw ErrorBD("El archivo " + entreComillas(archivo) +
                          " es una base de datos de Access (Jet) de una versión anterior, que este programa no "
                          "puede leer");
        case FormatoArchivo::Desconocido:
            throw ErrorBD("El archivo " + entreComillas(archivo) +
                          " no es una base de datos de este programa o está dañado");
        case FormatoArchivo::Ilegible:
            throw ErrorBD("No se puede leer el archivo " + entreComillas(archivo) + ": Permiso denegado");
        case FormatoArchivo::SQLite: break;
    }
    try {
        // Without OPEN_CREATE a missing file is an error and not a new empty database. OPEN_URI
        // also applies to later ATTACH statements, and AdjuntarInstalacion depends on it for its
        // "file:" name.
        auto db = std::make_unique<SQLite::Database>(archivo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_URI);
        // Set before the first query, so that this query already waits for a lock held by another
        // program.
        db->setBusyTimeout(static_cast<int>(esperaBloqueo.count()));
        // SQLite opens files lazily; reading the schema forces it to read the header, so a damaged
        // or foreign file fails here and not at some later statement.
        db->execAndGet("SELECT count(*) FROM main.sqlite_master");
        for (const char* t : {"wjDatosPerson", "wjMaestro"})
            if (!db->tableExists(t))
                throw ErrorBD("El archivo " + entreComillas(archivo) +
                              " no es una base de datos de este programa: no tiene la tabla " + t);
        // SQLite can fall back to read-only access when the file does not allow writing, without
        // failing the open. Asking here turns that into an error before any edit is attempted.
        if (sqlite3_db_readonly(db->getHandle(), "main") == 1)
            throw ErrorBD("No se puede escribir en la base de datos " + entreComillas(archivo) +
                          ": el archivo es de solo lectura");
        sql::RegistrarFunciones(db->getHandle());
        db_ = std::move(db);
    } catch (const ErrorBD&) {
        // An ErrorBD already carries its final text, so it passes unchanged; the handler below
        // would otherwise describe it a second time.
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
}

void Conexion::Cerrar() {
    // SQLite expects the statements of a connection to be finalized before it closes, so the
    // prepared ones go first. The same holds for a CursorLectura still open on this connection:
    // close it before calling this.
    preparadas_.clear();
    db_.reset();
    // An attachment belongs to the connection and ends with it, so the next AdjuntarInstalacion
    // must attach again.
    instalacionAdjunta_ = false;
}

// Keeps one statement per exact SQL text; a different space or letter case makes another entry.
// Asking for the same text again resets the statement the first caller may still hold, so finish
// with one use before starting the next. The reference is valid until Cerrar.
SQLite::Statement& Conexion::Preparada(const std::string& sql) {
    auto& st = preparadas_[sql];
    if (!st) {
        try {
            st = std::make_unique<SQLite::Statement>(Base(), sql);
        } catch (...) {
            // operator[] has already inserted an empty entry; it is removed so that texts that
            // fail to compile do not pile up in the map.
            preparadas_.erase(sql);
            throw;
        }
    }
    // Resetting reports again the error of the previous run, if there was one. tryReset returns
    // that code where reset would throw, so an old failure does not spoil the new use.
    st->tryReset();
    st->clearBindings();
    return *st;
}

void Conexion::EmpezarTransaccion(bool inmediata) { Base().exec(inmediata ? "BEGIN IMMEDIATE" : "BEGIN"); }

void Conexion::ConfirmarTransaccion() { Base().exec("COMMIT"); }

void Conexion::DeshacerTransaccion() noexcept {
    if (!Abierta()) return;
    try {
        // Autocommit is 0 exactly while a transaction is open; a ROLLBACK outside one would itself
        // be an error.
        SQLite::Database& base = Base();
        // The engine may have undone the transaction itself (a full disk).
        if (sqlite3_get_autocommit(base.getHandle()) == 0) base.exec("ROLLBACK");
    } catch (...) {
    }
}

void Conexion::PrepararCopiaPrivada() {
    // Without syncs, commits do not wait for the disk. The in-memory journal still supports
    // ROLLBACK while the process lives, but a crash in the middle of a write can leave the file
    // corrupt, so use this on disposable files.
    Base().exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA locking_mode=EXCLUSIVE");
}

// SQLite accepts this setting before the library is initialized, which opening a database does.
void BaseEnUnSoloHilo() { sqlite3_config(SQLITE_CONFIG_SINGLETHREAD); }

SQLite::Database& Conexion::Base() {
    if (!db_) throw ErrorBD("No hay conexión abierta con la base de datos");
    return *db_;
}

// Compiles the statement anew on each call; Preparada avoids that cost for repeated texts.
// SQLiteCpp's exec throws if the statement yields a row, so queries belong in a cursor.
int Conexion::Ejecutar(std::string_view sql, const Parametros& parametros) {
    try {
        SQLite::Statement st(Base(), std::string(sql));
        enlazar(st, parametros);
        return st.exec();
    } catch (const ErrorBD&) {
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
}

std::vector<std::string> Conexion::NombresTablas() {
    std::vector<std::string> nombres;
    try {
        // The escaped underscore matches literally; bare, it would match any character in a LIKE
        // pattern. The filter hides SQLite's internal tables such as sqlite_sequence, and "main."
        // keeps out the tables of the attached copy.
        SQLite::Statement q(Base(),
                            "SELECT name FROM main.sqlite_master WHERE type='table' "
                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name");
        while (q.executeStep()) nombres.push_back(q.getColumn(0).getString());
    } catch (const ErrorBD&) {
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
    return nombres;
}

void Conexion::AdjuntarInstalacion(const fs::path& archivo) {
    // Once something is attached the call returns at once, without looking at the path; changing
    // to another copy requires Cerrar and Abrir first.
    if (instalacionAdjunta_) return;
    switch (FormatoDe(archivo)) {
        case FormatoArchivo::NoExiste:
            throw ErrorBD("No existe la copia de instalación " + entreComillas(archivo));
        case FormatoArchivo::SQLite: break;
        case FormatoArchivo::Ilegible:
            throw ErrorBD("No se puede leer la copia de instalación " + entreComillas(archivo) + ": Permiso denegado");
        default:
            throw ErrorBD("La copia de instalación " + entreComillas(archivo) +
                          " no es una base de datos de este programa o está dañada; vuelva a instalar el programa");
    }
    try {
        // The file name is an expression and can be bound, while the schema name is an identifier
        // and has to be part of the text.
        SQLite::Statement at(Base(), "ATTACH DATABASE ? AS " + std::string(kEsquemaInstalacion));
        at.bind(1, uriSoloLectura(archivo));
        at.exec();
        instalacionAdjunta_ = true;
        Base().execAndGet("SELECT count(*) FROM " + std::string(kEsquemaInstalacion) + ".sqlite_master");
    } catch (const std::exception& e) {
        throw ErrorBD("La copia de instalación " + entreComillas(archivo) + " no se puede leer: " + DescribirError(e));
    }
}

bool AbrirConexion() {
    try {
        cnBaseDatos.Abrir(RutaBaseDatos());
        return true;
    } catch (const std::exception& e) {
        MostrarError("Arranque", "AbrirConexion", DescribirError(e));
        return false;
    }
}

// ---- Read cursor -----------------------------------------------------------

CursorLectura::CursorLectura() = default;
CursorLectura::~CursorLectura() = default;
CursorLectura::CursorLectura(CursorLectura&&) noexcept = default;
CursorLectura& CursorLectura::operator=(CursorLectura&&) noexcept = default;

// Steps to the first row immediately, so Fin() is meaningful right after opening: a query without
// rows gives an open cursor with Fin() true. stmt_ is set after that step, so a failure leaves the
// cursor closed.
void CursorLectura::Abrir(std::string_view sql, const Parametros& parametros) {
    Cerrar();
    try {
        auto st = std::make_unique<SQLite::Statement>(cnBaseDatos.Base(), std::string(sql));
        enlazar(*st, parametros);
        fin_ = !st->executeStep();
        stmt_ = std::move(st);
    } catch (const ErrorBD&) {
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
}

void CursorLectura::Siguiente() {
    // Both tests are needed: a moved-from cursor has lost its statement but can keep fin_ false.
    if (!stmt_ || fin_) throw ErrorBD("No hay fila actual");
    try {
        fin_ = !stmt_->executeStep();
    } catch (const std::exception& e) {
        // After a failed step there is no usable row; marking the end makes later reads throw and
        // lets a loop on Fin() stop.
        fin_ = true;
        throw ErrorBD(DescribirError(e));
    }
}

int CursorLectura::NumCampos() const { return stmt_ ? stmt_->getColumnCount() : 0; }

Valor CursorLectura::Campo(int indice) const {
    if (!stmt_ || fin_) throw ErrorBD("No hay fila actual");
    if (indice < 0 || indice >= stmt_->getColumnCount()) throw ErrorBD("No existe el campo " + std::to_string(indice));
    // The value is copied out of the statement, so it stays valid after Siguiente or Cerrar.
    return valorDe(stmt_->getColumn(indice));
}

Valor CursorLectura::Campo(std::string_view nombre) const {
    if (!stmt_) throw ErrorBD("No hay fila actual");
    // With repeated column names, as in a join, the first match wins; use the position for the
    // others. The row itself is checked in the overload by index.
    for (int i = 0; i < stmt_->getColumnCount(); ++i)
        if (igualesSinCaja(stmt_->getColumnName(i), nombre)) return Campo(i);
    throw ErrorBD("No existe el campo " + std::string(nombre));
}

void CursorLectura::Cerrar() {
    stmt_.reset();
    fin_ = true;
}

CursorLectura AbrirLectura(std::string_view sql, const Parametros& parametros) {
    CursorLectura c;
    try {
        // Abrir leaves c closed when it throws, so after the report the caller gets a cursor with
        // Abierto() false and Fin() true, and a reading loop simply does not run.
        c.Abrir(sql, parametros);
    } catch (const std::exception& e) {
        MostrarError("Arranque", "AbrirLectura", DescribirError(e));
    }
    return c;
}

// ---- Editable cursor -------------------------------------------------------

void CursorEditable::Abrir(std::string_view sql, const Parametros& parametros) {
    // Splits the text so that a rowid can be added and the table name kept for Actualizar. "select
    // * from wjBases WHERE Mes=?" gives the table wjBases and the rest " WHERE Mes=?", and runs as
    // SELECT rowid, * FROM "wjBases" WHERE Mes=?.
    Cerrar();
    // "SELECT * FROM table rest"
    static constexpr std::string_view kInicio = "SELECT * FROM ";
    std::string_view t = sql;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.remove_prefix(1);
    // Letter case is free, but the words must be separated by single spaces. The <= also rejects a
    // text that ends right after FROM.
    if (t.size() <= kInicio.size() || !igualesSinCaja(t.substr(0, kInicio.size()), kInicio))
        throw ErrorBD("Un cursor editable se abre sobre «SELECT * FROM tabla»: " + std::string(sql));
    t.remove_prefix(kInicio.size());
    std::size_t n = 0;
    while (n < t.size() && (std::isalnum(static_cast<unsigned char>(t[n])) || t[n] == '_')) ++n;
    // The name consists of letters, digits and underscores; a quoted or bracketed one gives n == 0
    // and is refused.
    if (n == 0) throw ErrorBD("Un cursor editable se abre sobre «SELECT * FROM tabla»: " + std::string(sql));
    std::string tabla(t.substr(0, n));
    const std::string resto(t.substr(n));
    try {
        SQLite::Statement st(cnBaseDatos.Base(), "SELECT rowid, * FROM " + citar(tabla) + resto);
        enlazar(st, parametros);
        std::vector<std::string> nombres;
        // Column 0 is the added rowid, so the visible columns start at 1 and land in nombres and
        // valores at i - 1, with equal indexes in both.
        for (int i = 1; i < st.getColumnCount(); ++i) nombres.emplace_back(st.getColumnName(i));
        std::vector<Fila> filas;
        while (st.executeStep()) {
            Fila f;
            f.id = st.getColumn(0).getInt64();
            for (int i = 1; i < st.getColumnCount(); ++i) f.valores.push_back(valorDe(st.getColumn(i)));
            f.cambiado.assign(f.valores.size(), false);
            filas.push_back(std::move(f));
        }
        // The members are filled after all rows have been read, so an error halfway leaves the
        // cursor closed and empty, as Cerrar left it.
        tabla_ = std::move(tabla);
        nombres_ = std::move(nombres);
        filas_ = std::move(filas);
        actual_ = 0;
        abierto_ = true;
    } catch (const ErrorBD&) {
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
}

int CursorEditable::indice(std::string_view nombre) const {
    for (std::size_t i = 0; i < nombres_.size(); ++i)
        if (igualesSinCaja(nombres_[i], nombre)) return static_cast<int>(i);
    throw ErrorBD("No existe el campo " + std::string(nombre));
}

Valor CursorEditable::Campo(std::string_view nombre) const {
    if (Fin()) throw ErrorBD("No hay fila actual en la tabla " + tabla_);
    // Reads the copy in memory, so a value given to Poner is seen here even before Actualizar
    // writes it.
    return filas_[actual_].valores[static_cast<std::size_t>(indice(nombre))];
}

void CursorEditable::Poner(std::string_view nombre, Valor valor) {
    if (Fin()) throw ErrorBD("No hay fila actual en la tabla " + tabla_);
    const auto i = static_cast<std::size_t>(indice(nombre));
    filas_[actual_].valores[i] = std::move(valor);
    // The field counts as changed even if the new value equals the old one, and Actualizar will
    // write it.
    filas_[actual_].cambiado[i] = true;
}

// Builds one UPDATE from the flagged fields. With Base and Total changed in the wjBases row of
// rowid 12 it is UPDATE "wjBases" SET "Base"=?, "Total"=? WHERE rowid=?, with the two values and
// then 12 bound in that order. Moving on with Siguiente without calling this leaves the changes in
// memory, unwritten.
void CursorEditable::Actualizar() {
    if (Fin()) throw ErrorBD("No hay fila actual en la tabla " + tabla_);
    Fila& f = filas_[actual_];
    std::string sql;
    Parametros p;
    for (std::size_t i = 0; i < nombres_.size(); ++i) {
        if (!f.cambiado[i]) continue;
        // The text is empty until the first changed field, so the same test chooses between the
        // statement's opening and a comma.
        sql += sql.empty() ? "UPDATE " + citar(tabla_) + " SET " : ", ";
        sql += citar(nombres_[i]) + "=?";
        p.push_back(f.valores[i]);
    }
    if (sql.empty()) return;
    sql += " WHERE rowid=?";
    p.emplace_back(std::in_place_type<std::int64_t>, f.id);
    cnBaseDatos.Ejecutar(sql, p);
    // Cleared after the statement succeeds; if Ejecutar throws, the flags remain and the update
    // can be repeated.
    f.cambiado.assign(f.cambiado.size(), false);
}

void CursorEditable::Cerrar() {
    abierto_ = false;
    tabla_.clear();
    nombres_.clear();
    filas_.clear();
    // With no rows and the position at 0, Fin() is true, as in a cursor that was never opened.
    actual_ = 0;
}

CursorEditable Editable(std::string_view sql, const Parametros& parametros) {
    CursorEditable c;
    try {
        c.Abrir(sql, parametros);
    } catch (const std::exception& e) {
        MostrarError("Arranque", "Editable", DescribirError(e));
    }
    return c;
}

// ---- Column definition change ------------------------------------------------

namespace {

// The parts of a CREATE TABLE text: before the column list, the items of
// the list (split at top-level commas) and what follows it.
struct PartesCreate {
    std::string antes;
    std::vector<std::string> elementos;
    std::string despues;
};

// Scans the text once, tracking quotes and parenthesis depth. "CREATE TABLE t (a INT, b
// DECIMAL(5,2))" gives the elements "a INT" and " b DECIMAL(5,2)": the comma between 5 and 2 is at
// depth 1 and does not split. Elements keep their spaces and quotes.
PartesCreate partir(const std::string& sql) {
    PartesCreate p;
    const auto abre = sql.find('(');
    if (abre == std::string::npos) throw ErrorBD("Definición de tabla no reconocida: " + sql);
    p.antes = sql.substr(0, abre);
    int nivel = 0;
    char comilla = 0;
    std::string actual;
    std::size_t i = abre + 1;
    for (; i < sql.size(); ++i) {
        const char c = sql[i];
        if (comilla) {
            actual += c;
            // A doubled quote closes here and reopens at the next character, so text such as
            // 'a''b' still comes out whole and its commas stay protected.
            if (c == comilla) comilla = 0;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`') {
            comilla = c;
        } else if (c == '[') {
            comilla = ']';
        } else if (c == '(') {
            ++nivel;
        } else if (c == ')') {
            // At depth 0 this is the parenthesis that closes the column list; what follows, such
            // as WITHOUT ROWID, goes to despues.
            if (nivel == 0) break;
            --nivel;
        } else if (c == ',' && nivel == 0) {
            p.elementos.push_back(actual);
            actual.clear();
            continue;
        }
        actual += c;
    }
    // The text ended before the list was closed.
    if (i >= sql.size()) throw ErrorBD("Definición de tabla no reconocida: " + sql);
    p.elementos.push_back(actual);
    p.despues = sql.substr(i + 1);
    return p;
}

// The name at the start of a column definition, without its quotes.
std::string nombreInicial(std::string_view def) {
    while (!def.empty() && std::isspace(static_cast<unsigned char>(def.front()))) def.remove_prefix(1);
    if (def.empty()) return {};
    const char q = def.front();
    const char cierre = q == '"' ? '"' : q == '`' ? '`' : q == '[' ? ']' : 0;
    if (cierre) {
        const auto fin = def.find(cierre, 1);
        // For "Ano" in quotes the closing one is at 4, so 3 characters are taken from position 1.
        // If it is missing, the rest of the text is the name.
        return std::string(def.substr(1, fin == std::string_view::npos ? def.size() - 1 : fin - 1));
    }
    std::size_t n = 0;
    while (n < def.size() && !std::isspace(static_cast<unsigned char>(def[n]))) ++n;
    return std::string(def.substr(0, n));
}

}  // namespace

void AlterarColumna(SQLite::Database& db, std::string_view tabla, std::string_view columna,
                    std::string_view definicion) {
    const std::string t(tabla);
    const std::string temporal = t + "_nueva_definicion";
    try {
        // The inner block finalizes the query before the table is dropped; a statement still
        // reading would keep the schema locked and make DROP TABLE fail. The later blocks do the
        // same.
        std::string crear;
        {
            SQLite::Statement q(db, "SELECT sql FROM main.sqlite_master WHERE type='table' AND name=? COLLATE NOCASE");
            q.bind(1, t);
            if (!q.executeStep()) throw ErrorBD("No existe la tabla " + t);
            crear = q.getColumn(0).getString();
        }
        PartesCreate partes = partir(crear);
        bool encontrada = false;
        for (auto& e : partes.elementos) {
            const std::string nombre = nombreInicial(e);
            if (igualesSinCaja(nombre, columna)) {
                // The name keeps the spelling stored in the table, not the caller's, and the whole
                // old definition is replaced: with "DOUBLE", " M01 SINGLE" becomes ' "M01"
                // DOUBLE'. Constraints written within the column survive only if definicion
                // repeats them.
                e = " " + citar(nombre) + " " + std::string(definicion);
                encontrada = true;
                break;
            }
        }
        if (!encontrada) throw ErrorBD("La tabla " + t + " no tiene la columna " + std::string(columna));

        std::string nueva = "CREATE TABLE " + citar(temporal) + " (";
        for (std::size_t i = 0; i < partes.elementos.size(); ++i) nueva += (i ? "," : "") + partes.elementos[i];
        nueva += ")" + partes.despues;

        // Indexes and triggers written by hand (automatic indexes have no
        // text and come back with the constraints).
        std::vector<std::string> anexos;
        {
            SQLite::Statement q(db,
                                "SELECT sql FROM main.sqlite_master WHERE type IN ('index','trigger') "
                                "AND tbl_name=? COLLATE NOCASE AND sql IS NOT NULL");
            q.bind(1, t);
            while (q.executeStep()) anexos.push_back(q.getColumn(0).getString());
        }
        // sqlite_sequence exists once a table with AUTOINCREMENT has been created; querying it
        // before that would fail. A contador of -1 means that the table has no saved counter.
        const bool hayContador = db.tableExists("sqlite_sequence");
        std::int64_t contador = -1;
        if (hayContador) {
            SQLite::Statement q(db, "SELECT seq FROM sqlite_sequence WHERE name=? COLLATE NOCASE");
            q.bind(1, t);
            if (q.executeStep()) contador = q.getColumn(0).getInt64();
        }

        // A savepoint, unlike BEGIN, also works inside a transaction the caller already has open.
        db.exec("SAVEPOINT alterar_columna");
        try {
            db.exec(nueva);
            // Columns are matched by position, which holds because the definition changed in place
            // and their order did not.
            db.exec("INSERT INTO " + citar(temporal) + " SELECT * FROM " + citar(t));
            db.exec("DROP TABLE " + citar(t));
            db.exec("ALTER TABLE " + citar(temporal) + " RENAME TO " + citar(t));
            // Dropping the old table removed its indexes and triggers too. They are created again
            // after the rename because their text names the original table.
            for (const auto& a : anexos) db.exec(a);
            if (contador >= 0 && db.tableExists("sqlite_sequence")) {
                // Copying the rows sets the counter to the highest id present, which can be lower
                // than before. If ids went up to 7 and rows up to 3 remain, max(3, 7) restores 7,
                // so deleted numbers are not given out again.
                SQLite::Statement u(db, "UPDATE sqlite_sequence SET seq=max(seq, ?) WHERE name=?");
                u.bind(1, static_cast<int64_t>(contador));
                u.bind(2, t);
                if (u.exec() == 0) {
                    SQLite::Statement ins(db, "INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)");
                    ins.bind(1, t);
                    ins.bind(2, static_cast<int64_t>(contador));
                    ins.exec();
                }
            }
            db.exec("RELEASE alterar_columna");
        } catch (...) {
            // ROLLBACK TO undoes the work but leaves the savepoint on the stack; RELEASE then
            // removes it.
            db.exec("ROLLBACK TO alterar_columna");
            db.exec("RELEASE alterar_columna");
            throw;
        }
    } catch (const ErrorBD&) {
        throw;
    } catch (const std::exception& e) {
        throw ErrorBD(DescribirError(e));
    }
}

// ---- Scenario deletion ---------------------------------------------------------

bool BorrarSupuesto(std::int32_t numero) {
    try {
        // Ejecutar uses this same connection, so the three deletions fall inside tr. If one
        // throws, the destructor of tr rolls back those before it. A number without rows still
        // commits and returns true.
        SQLite::Transaction tr(cnBaseDatos.Base());
        const Parametros p{static_cast<std::int64_t>(numero)};
        cnBaseDatos.Ejecutar("DELETE FROM wjPeriodos WHERE NumSupuesto=?", p);
        cnBaseDatos.Ejecutar("DELETE FROM wjBases WHERE NumSupuesto=?", p);
        cnBaseDatos.Ejecutar("DELETE FROM wjDatosPerson WHERE NumSupuesto=?", p);
        tr.commit();
        return true;
    } catch (const std::exception& e) {
        MostrarError("Arranque", "BorrarSupuesto", DescribirError(e));
        return false;
    }
}

}  // namespace jub
