// Contributions made before the mutualities were replaced.
#include <string>

#include "engine/scenario/clsSupuesto.h"
#include "startup/texto.h"

namespace jub {

bool clsSupuesto::EsCotizacionMutualista(std::string_view regimen, Fecha fecha, std::string_view empresa) {
    static const Fecha k1900 = Fecha::desdeAMD(1900, 1, 1);
    if (!(fecha > k1900)) return false;
    Fecha limite;
    if (regimen == "General") {
        // The railway companies kept their own scheme for longer; any other
        // employer, or a railway date past its cut-off, falls to 01/01/1967,
        // which is earlier than both.
        const std::string e = Mayusculas(Trim(empresa));
        if (e == "RENFE") limite = Fecha::desdeAMD(1967, 7, 14);
        else if (e == "FEVE") limite = Fecha::desdeAMD(1969, 12, 19);
        else limite = Fecha::desdeAMD(1967, 1, 1);
    } else if (regimen == "Carbón") {
        limite = Fecha::desdeAMD(1969, 4, 1);
    } else if (regimen == "Autónomos") {
        limite = Fecha::desdeAMD(1967, 10, 1);
    } else if (regimen == "Agrario ajena" || regimen == "Agrario propia") {
        limite = Fecha::desdeAMD(1967, 1, 1);
    } else if (regimen == "Empleados hogar") {
        limite = Fecha::desdeAMD(1970, 1, 1);
    } else {
        return false;
    }
    return fecha < limite;
}

}  // namespace jub
