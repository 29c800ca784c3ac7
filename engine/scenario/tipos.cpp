/*
 * Turns regime names and base origins into short codes, reads origin codes back, and settles the
 * bases rows after a save.
 */
#include "engine/scenario/tipos.h"

#include <algorithm>

namespace jub {

std::string_view CodigoRegimen(std::string_view regimen) {
    // Name and code are paired by index, so both arrays must keep the same order.
    for (std::size_t i = 0; i < kRegimenes.size(); ++i)
        if (kRegimenes[i] == regimen) return kCodigosRegimen[i];
    return {};
}

std::string_view CodigoOrigen(FilaBase::Origen origen) {
    using O = FilaBase::Origen;
    switch (origen) {
        case O::Tecleada: return "T";
        case O::Maxima: return "X";
        case O::Minima: return "N";
        case O::Laguna: return "L";
        case O::MinimoProporcional: return "P";
        // Both give an empty code; OrigenDeCodigo separates them by conBase.
        case O::Ninguno:
        case O::Guardada: break;
    }
    return {};
}

FilaBase::Origen OrigenDeCodigo(std::string_view codigo, bool conBase) {
    using O = FilaBase::Origen;
    if (!conBase) return O::Ninguno;
    // An origin missing from this list would read back as Guardada.
    for (O o : {O::Tecleada, O::Maxima, O::Minima, O::Laguna, O::MinimoProporcional})
        if (CodigoOrigen(o) == codigo) return o;
    return O::Guardada;
}

void CursorBases::ConfirmarCambios() {
    // Deleted rows go first, because the next loop would mark them clean and so revive them.
    std::erase_if(filas_, [](const FilaBase& f) { return f.estado == FilaBase::Estado::Borrada; });
    for (auto& f : filas_) f.estado = FilaBase::Estado::SinCambios;
}

}  // namespace jub
