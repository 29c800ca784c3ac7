#include "engine/scenario/tipos.h"

#include <algorithm>

namespace jub {

std::string_view CodigoRegimen(std::string_view regimen) {
    for (std::size_t i = 0; i < kRegimenes.size(); ++i)
        if (kRegimenes[i] == regimen) return kCodigosRegimen[i];
    return {};
}

void CursorBases::ConfirmarCambios() {
    std::erase_if(filas_, [](const FilaBase& f) { return f.estado == FilaBase::Estado::Borrada; });
    for (auto& f : filas_) f.estado = FilaBase::Estado::SinCambios;
}

}  // namespace jub
