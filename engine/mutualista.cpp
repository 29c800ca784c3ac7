// Contributions made before the mutualities were replaced.
#include <string>

#include "engine/scenario/clsSupuesto.h"
#include "startup/texto.h"

namespace jub {

bool clsSupuesto::EsCotizacionMutualista(std::string_view regimen, Fecha fecha, std::string_view empresa) {
    static const Fecha k1900 = Fecha::desdeAMD(1900, 1, 1);
    if (!(fecha > k1900)) return false;
    // The railway companies kept their own scheme for longer.
    const Fecha limite = ley::FinMutualidad(regimen, Mayusculas(Trim(empresa)));
    if (limite.vacia()) return false;
    return fecha < limite;
}

}  // namespace jub
