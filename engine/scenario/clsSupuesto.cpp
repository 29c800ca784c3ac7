#include "engine/scenario/clsSupuesto.h"

#include <algorithm>
#include <cmath>

namespace jub {

Fecha FechaLeyMedidas() {
    static const Fecha f = Fecha::desdeAMD(2008, 1, 1);
    return f;
}

void clsSupuesto::DiasPenosidad(Single dias) {
    const double redondeado = std::nearbyint(RedondearSng(dias, 0));
    DiasPenosidad_ = static_cast<Integer>(std::clamp(redondeado, -32768.0, 32767.0));
}

}  // namespace jub
