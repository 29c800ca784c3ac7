/*
 * Works out the window of months of the bases, the updated total of a month and the regulatory
 * base. Amounts are handled as whole cents or exact digits, so binary fractions do not build up
 * errors. The window must be set from the retirement date, and the row totals and the divisor must
 * be ready, before CalcularBaseReguladora gives a result.
 */
#include "engine/bases.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// A decimal text read exactly as digits × 10^-escala.
struct Exacto {
    __int128 digitos = 0;
    int escala = 0;
};

// Thousands points are skipped: 1.234,56 gives the digits 123456 and a scale of 2.
std::optional<Exacto> leerExacto(std::string_view t) {
    const std::string limpio = Trim(t);
    if (!LeerNumero(limpio)) return std::nullopt;
    Exacto e;
    bool negativo = false, coma = false;
    for (char c : limpio) {
        if (c == '-') negativo = true;
        else if (c == ',') coma = true;
        else if (c >= '0' && c <= '9') {
            if (e.escala >= 18) continue;  // beyond any stored precision
            e.digitos = e.digitos * 10 + (c - '0');
            if (coma) ++e.escala;
        }
    }
    if (negativo) e.digitos = -e.digitos;
    return e;
}

__int128 potencia10(int n) {
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

}  // namespace

// Rounding is needed because 0.29 * 100 is slightly under 29 as a double, and a cast would give
// 28.
std::int64_t CentimosSuma(double basesSuma) { return std::llround(basesSuma * 100.0); }

Money BaseReguladoraDe(double basesSuma, int divisor) { return CocienteCentimos(CentimosSuma(basesSuma), divisor); }

std::string TotalBase(std::string_view base, std::string_view porcen) {
    if (Trim(base).empty()) return {};
    const auto b = leerExacto(base);
    const auto p = leerExacto(porcen);
    if (!b || !p) return {};
    // product = b.digitos × p.digitos × 10^-(b.escala + p.escala); keep cents.
    const __int128 producto = b->digitos * p->digitos;
    const int escala = b->escala + p->escala;
    // Decimals past the cent are cut, not rounded. For 1.000,00 by 1,0249584, the product
    // 1024958400000 has scale 9; divided by 10^7 it gives 102495 cents.
    __int128 centimos = escala >= 2 ? producto / potencia10(escala - 2) : producto * potencia10(2 - escala);
    const bool negativo = centimos < 0;
    if (negativo) centimos = -centimos;
    const auto entero = static_cast<long long>(centimos / 100);
    const auto resto = static_cast<int>(centimos % 100);
    char dec[4];
    std::snprintf(dec, sizeof dec, ",%02d", resto);
    std::string texto = negativo ? "-" : "";
    texto += TextoMiles(entero);
    texto += dec;
    return texto;
}

// ---------------------------------------------------------------------------

int clsSupuesto::MesesVentana() const { return Ley().MesesVentanaBases(fJubilacion()); }

void clsSupuesto::CalcularMesDesdeMesHasta() {
    const Fecha f = fJubilacion();
    if (f.vacia()) {
        AnotarError("oS", "CalcularMesDesdeMesHasta", "Falta la fecha de jubilación");
        return;
    }
    const auto [desde, hasta] = VentanaDeBases(f);
    BasesMesHasta = static_cast<Integer>(hasta % 12 + 1);
    BasesAnoHasta = static_cast<Integer>(hasta / 12);
    BasesAnoDesde = static_cast<Integer>(desde / 12);
    BasesMesDesde = static_cast<Integer>(desde % 12 + 1);
}

MesesVentana VentanaDeBases(Fecha f) {
    int mes = f.mes(), ano = f.ano();
    // The retirement month counts only when retiring on its last day.
    if ((f + 1).mes() == mes) {
        if (--mes == 0) {
            mes = 12;
            --ano;
        }
    }
    // Months are counted from zero, so the window can cross years by subtraction. For 15 March
    // 2013 the last month is February, 24157; a window of 180 months starts at 23978, March 1998.
    const int hasta = ano * 12 + (mes - 1);
    return {hasta - (ley::LegislacionDe(f).MesesVentanaBases(f) - 1), hasta};
}

void clsSupuesto::CalcularBaseReguladora() {
    std::int64_t centimos = 0;
    for (const auto& fila : rsBases.filas()) {
        if (fila.estado == FilaBase::Estado::Borrada || Trim(fila.Total).empty()) continue;
        if (auto v = LeerCentimos(fila.Total)) centimos += *v;
    }
    BasesSuma = DeCentimos(centimos);
    // BasesSuma is already updated here, while BaseReguladora keeps its earlier value.
    if (BasesDivisor == 0) {
        AnotarError("oS", "CalcularBaseReguladora", "División por cero");
        return;
    }
    BaseReguladora = BaseReguladoraDe(BasesSuma, BasesDivisor);
}

}  // namespace jub
