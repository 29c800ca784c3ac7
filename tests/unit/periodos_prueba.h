#pragma once
// Building blocks for the tests of the calculation: dates from text and
// period rows as the periods window writes them.
#include <string>

#include "engine/scenario/clsSupuesto.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace prueba {

inline jub::Fecha D(const char* texto) {
    const auto f = jub::Fecha::leer(texto);
    if (!f) throw std::invalid_argument(texto);
    return *f;
}

// A period row: regime, employer, start, end, percentage ("100,00" for full
// time), its days and both sort keys.
inline jub::FilaPeriodo Periodo(const std::string& regimen, const std::string& empresa, const std::string& alta,
                                const std::string& baja, const std::string& porcentaje = "100,00") {
    jub::FilaPeriodo f{regimen, empresa, alta, baja, porcentaje, "", jub::ClaveOrden(alta), jub::ClaveOrden(baja)};
    const auto a = jub::Fecha::leer(alta), b = jub::Fecha::leer(baja);
    if (a && b && jub::LeerSng(porcentaje))
        f.Dias = jub::TextoPorDefecto(jub::clsSupuesto::DiasCotizados(*a, *b, porcentaje, empresa));
    return f;
}

// The columns of a net row that a test compares: regime, employer, dates,
// percentage and days.
struct Neta {
    std::string regimen, empresa, alta, baja, porcentaje, dias;
    bool operator==(const Neta&) const = default;
};

inline std::vector<Neta> Netas(const jub::ListaPeriodos& l) {
    std::vector<Neta> r;
    for (const auto& f : l) r.push_back({f.Regimen, f.Empresa, f.FAlta, f.FBaja, f.TiempoParcial, f.Dias});
    return r;
}

inline std::ostream& operator<<(std::ostream& os, const Neta& n) {
    return os << "{" << n.regimen << "|" << n.empresa << "|" << n.alta << "|" << n.baja << "|" << n.porcentaje
              << "|" << n.dias << "}";
}

}  // namespace prueba
