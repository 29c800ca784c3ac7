/*
 * Turns an exception into Spanish text, trying the most specific source first: the program's own
 * ErrorBD, then the registered describer, then file system errors, and last a generic sentence
 * around what().
 */
#include "startup/errores.h"

#include <atomic>
#include <filesystem>

#include "startup/archivos.h"

namespace jub {
namespace fs = std::filesystem;

namespace {

std::atomic<DescripcionDeBase>& descripcionDeBase() {
    static std::atomic<DescripcionDeBase> d{nullptr};
    return d;
}

std::string entreComillas(const fs::path& p) { return "«" + p.string() + "»"; }

}  // namespace

void DescribirErroresDeBase(DescripcionDeBase descripcion) { descripcionDeBase() = descripcion; }

std::string DescribirError(const std::exception& e) {
    if (dynamic_cast<const ErrorBD*>(&e)) return e.what();
    // Loaded once, so the null test and the call use the same function even if another thread
    // replaces it.
    if (const DescripcionDeBase base = descripcionDeBase())
        if (auto texto = base(e)) return std::move(*texto);
    if (const auto* f = dynamic_cast<const fs::filesystem_error*>(&e)) {
        std::string texto = DescribirErrorSistema(f->code().value());
        if (!f->path1().empty()) texto += ": " + entreComillas(f->path1());
        return texto;
    }
    return std::string("Error inesperado (") + e.what() + ")";
}

}  // namespace jub
