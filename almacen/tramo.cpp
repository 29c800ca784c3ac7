#include "almacen/tramo.h"

#include <SQLiteCpp/Database.h>

namespace jub {
namespace {
int profundidad = 0;
}  // namespace

Tramo::Tramo(SQLite::Database& db) : db_(db), nombre_("tramo" + std::to_string(profundidad)) {
    db_.exec("SAVEPOINT " + nombre_);
    ++profundidad;
}

Tramo::~Tramo() {
    --profundidad;
    if (terminado_) return;
    // After some failures (a full disk, an I/O error) the engine has already
    // undone the whole transaction and the savepoint is gone: nothing is
    // left to undo.
    try {
        db_.exec("ROLLBACK TO " + nombre_);
        db_.exec("RELEASE " + nombre_);
    } catch (...) {
    }
}

void Tramo::Confirmar() {
    db_.exec("RELEASE " + nombre_);
    terminado_ = true;
}

}  // namespace jub
