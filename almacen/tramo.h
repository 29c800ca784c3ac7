#pragma once
// A stretch of work on the database that is stored whole or not at all. It
// opens a savepoint: on its own it is a transaction; inside a transaction
// already open (the command line keeps one for each run) it nests, and its
// work is kept only when the enclosing transaction is.
#include <string>

namespace SQLite {
class Database;
}  // namespace SQLite

namespace jub {

class Tramo {
public:
    // Opens the savepoint; throws what the engine throws.
    explicit Tramo(SQLite::Database& db);
    // Not confirmed: everything done since the opening is undone.
    ~Tramo();
    Tramo(const Tramo&) = delete;
    Tramo& operator=(const Tramo&) = delete;

    // Keeps the work; throws what the engine throws (the work is then
    // undone by the destructor).
    void Confirmar();

private:
    SQLite::Database& db_;
    std::string nombre_;
    bool terminado_ = false;
};

}  // namespace jub
