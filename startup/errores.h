#pragma once
// The failures the program explains to people: one Spanish description for
// any exception, whatever layer threw it.
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace jub {

// A failed database or file step; what() is its description in Spanish.
class ErrorBD : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Spanish description of a failure of the engine, the file system or the
// program itself.
std::string DescribirError(const std::exception& e);

// How the storage room describes the failures of the database engine: the
// description of an exception of its own, nothing for any other. The
// storage room sets it before it opens a database (almacen/conexion.cpp).
using DescripcionDeBase = std::optional<std::string> (*)(const std::exception& e);
void DescribirErroresDeBase(DescripcionDeBase descripcion);

}  // namespace jub
