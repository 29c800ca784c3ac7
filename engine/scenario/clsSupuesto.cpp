/*
 * Rounds the hazardous-work days and stores them.
 */
#include "engine/scenario/clsSupuesto.h"

#include <algorithm>
#include <cmath>

namespace jub {

void clsSupuesto::DiasPenosidad(Single dias) {
    const double redondeado = std::nearbyint(RedondearSng(dias, 0));
    // Clamped before the cast, so 40000 is stored as 32767.
    DiasPenosidad_ = static_cast<Integer>(std::clamp(redondeado, -32768.0, 32767.0));
}

}  // namespace jub
