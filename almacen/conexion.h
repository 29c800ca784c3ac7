#pragma once
// The one connection of the run to the working database, the cursors that
// read it, the statements executed on it and the installation copy read
// next to it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "startup/errores.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

namespace jub {

// A value handed to a statement or read from a row.
using Valor = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
using Parametros = std::vector<Valor>;

bool EsNulo(const Valor& v);
// Text form: empty for null, numbers as the program shows them.
std::string TextoDe(const Valor& v);

// Name under which the installation copy is attached to the connection:
// a table T of the copy is read as "inst.T".
inline constexpr std::string_view kEsquemaInstalacion = "inst";

class Conexion {
public:
    Conexion();
    ~Conexion();
    Conexion(const Conexion&) = delete;
    Conexion& operator=(const Conexion&) = delete;

    // Opens a database file of this program for reading and writing; the
    // file must exist. Throws ErrorBD with the reason.
    void Abrir(const std::filesystem::path& archivo);
    void Cerrar();
    bool Abierta() const { return db_ != nullptr; }
    // The open database; throws ErrorBD when none is open.
    SQLite::Database& Base();
    bool EsLaAbierta(const SQLite::Database& db) const { return db_ != nullptr && db_.get() == &db; }

    // A statement run often, kept prepared on the open database and handed
    // out reset and without bindings; released before the database closes.
    // For statements run to their end, one use at a time.
    SQLite::Statement& Preparada(const std::string& sql);

    // Executes a statement without result; values go in as bound
    // parameters ("?" in the text). Returns the number of rows changed.
    int Ejecutar(std::string_view sql, const Parametros& parametros = {});

    // A transaction of the caller's on the open database: begun (`inmediata`:
    // taking the write lock at once), confirmed (throws what the engine
    // throws), undone (nothing when none is open: the engine may have undone
    // it itself, a full disk; never throws).
    void EmpezarTransaccion(bool inmediata);
    void ConfirmarTransaccion();
    void DeshacerTransaccion() noexcept;

    // A private copy of the run, deleted at the end, that nobody else opens:
    // it need not survive a crash, its journal can stay in memory and its
    // lock need not be given back between transactions.
    void PrepararCopiaPrivada();

    // Names of the tables of the working database.
    std::vector<std::string> NombresTablas();

    // Attaches the installation copy read-only under kEsquemaInstalacion
    // (again after every reopening). Throws ErrorBD when it cannot be read.
    void AdjuntarInstalacion(const std::filesystem::path& archivo);
    bool InstalacionAdjunta() const { return instalacionAdjunta_; }

    // How long a statement waits for a lock held by another program
    // before it fails.
    std::chrono::milliseconds esperaBloqueo{15000};

private:
    std::unique_ptr<SQLite::Database> db_;
    // Declared after db_: released first.
    std::unordered_map<std::string, std::unique_ptr<SQLite::Statement>> preparadas_;
    bool instalacionAdjunta_ = false;
};

// The connection of the run.
extern Conexion cnBaseDatos;

// For a program that runs every database on one thread: the engine need
// not lock anything. Before any database is opened.
void BaseEnUnSoloHilo();

// Opens cnBaseDatos on the working database of the program folder. A
// failure is reported in the error box ("Arranque", "AbrirConexion") and
// leaves the connection closed.
bool AbrirConexion();

// Forward-only read cursor.
class CursorLectura {
public:
    CursorLectura();
    ~CursorLectura();
    CursorLectura(CursorLectura&&) noexcept;
    CursorLectura& operator=(CursorLectura&&) noexcept;

    // Opens the cursor on cnBaseDatos; throws ErrorBD.
    void Abrir(std::string_view sql, const Parametros& parametros = {});
    bool Abierto() const { return stmt_ != nullptr; }
    // End of data (also true for a cursor that is not open).
    bool Fin() const { return fin_; }
    void Siguiente();
    int NumCampos() const;
    // Field of the current row by name (case-insensitive) or position.
    Valor Campo(std::string_view nombre) const;
    Valor Campo(int indice) const;
    void Cerrar();

private:
    std::unique_ptr<SQLite::Statement> stmt_;
    bool fin_ = true;
};

// Read access: opens a cursor on the SQL text. A failure is reported in
// the error box ("Arranque", "AbrirLectura") and an unopened cursor is
// returned.
CursorLectura AbrirLectura(std::string_view sql, const Parametros& parametros = {});

// Cursor for updates of single rows in place. The rows are fetched whole
// when it is opened; the text must read "SELECT * FROM table ..." so that
// each row can be written back to its table.
class CursorEditable {
public:
    // Throws ErrorBD.
    void Abrir(std::string_view sql, const Parametros& parametros = {});
    bool Abierto() const { return abierto_; }
    bool Fin() const { return actual_ >= filas_.size(); }
    void Siguiente() { ++actual_; }
    int NumCampos() const { return static_cast<int>(nombres_.size()); }
    const std::vector<std::string>& Nombres() const { return nombres_; }
    Valor Campo(std::string_view nombre) const;
    // Changes a field of the current row; written by Actualizar.
    void Poner(std::string_view nombre, Valor valor);
    // Writes the changed fields of the current row; throws ErrorBD.
    void Actualizar();
    void Cerrar();

private:
    struct Fila {
        std::int64_t id = 0;
        std::vector<Valor> valores;
        std::vector<bool> cambiado;
    };
    int indice(std::string_view nombre) const;

    bool abierto_ = false;
    std::string tabla_;
    std::vector<std::string> nombres_;
    std::vector<Fila> filas_;
    std::size_t actual_ = 0;
};

// Updates of single rows: opens an editable cursor on the SQL text. A
// failure is reported in the error box ("Arranque", "Editable") and an
// unopened cursor is returned.
CursorEditable Editable(std::string_view sql, const Parametros& parametros = {});

// Changes the declared definition of a column, as "ALTER TABLE t ALTER
// COLUMN c definition" does: the table is rebuilt with the new definition
// and its rows, indexes, triggers and auto-numbering kept. Runs inside a
// savepoint, so it is whole or nothing. Throws ErrorBD.
void AlterarColumna(SQLite::Database& db, std::string_view tabla, std::string_view columna,
                    std::string_view definicion);

// Deletes a scenario with its work periods and bases in one transaction.
// A failure is reported in the error box ("Arranque", "BorrarSupuesto")
// and nothing is deleted.
bool BorrarSupuesto(std::int32_t numero);

}  // namespace jub
