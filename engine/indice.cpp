// The update index of every month of the bases window.
#include <cmath>
#include <optional>
#include <string>
#include <functional>
#include <unordered_map>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// A stored Single enters decimal arithmetic as the number a person reads
// (its seven significant digits), not as its binary expansion.
// The decimal a Single index stands for (its shortest default text). The
// tables hold a few thousand indices, read again for every scenario, so each
// is converted once.
double comoDecimal(Single v) {
    static std::unordered_map<Single, double> hechos;
    if (!std::isfinite(v)) return *LeerNumero(TextoPorDefecto(v));
    const auto it = hechos.find(v);
    if (it != hechos.end()) return it->second;
    const double d = *LeerNumero(TextoPorDefecto(v));
    if (hechos.size() < 100000) hechos.emplace(v, d);
    return d;
}
double comoDecimal(double v) { return *LeerNumero(TextoPorDefecto(v)); }

// Index text of the exact quotient of two indices: seven decimals (the
// pattern "0.0000000", a half away from zero), never below 1.
std::string textoIndiceExacto(double numerador, double divisor) {
    const DecimalExacto n = DecimalExacto::De(numerador), d = DecimalExacto::De(divisor);
    const DecimalExacto cero;
    // The quotient before rounding is below 1.
    if (cero < d ? n < d : d < n) return "1";
    return Formato(n.Cociente(d, 7, true).ComoDouble(), "0.0000000");
}

// The same quotient is asked for again and again (every scenario retiring
// in the same month divides by the same indices): each is worked out once
// per thread.
struct ParIndices {
    double numerador, divisor;
    bool operator==(const ParIndices&) const = default;
};
struct HashPar {
    std::size_t operator()(const ParIndices& p) const noexcept {
        const std::size_t a = std::hash<double>{}(p.numerador), b = std::hash<double>{}(p.divisor);
        return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
    }
};

const std::string& textoIndice(double numerador, double divisor) {
    thread_local std::unordered_map<ParIndices, std::string, HashPar> hechos;
    const ParIndices clave{numerador, divisor};
    if (const auto it = hechos.find(clave); it != hechos.end()) return it->second;
    if (hechos.size() >= 200000) hechos.clear();
    return hechos.emplace(clave, textoIndiceExacto(numerador, divisor)).first->second;
}

}  // namespace

void clsSupuesto::RellenarIndiceActualizacion() {
    static constexpr const char* kProc = "RellenarIndiceActualizacion";
    auto& filas = rsBases.filas();
    const bool crear = filas.empty();
    if (Referencia == nullptr) {
        AnotarError("oS", kProc, "No están abiertas las tablas de referencia");
        return;
    }
    const TablasReferencia& ref = *Referencia;

    std::string tabla = BasesAnoHasta < 2004 ? "wjIPC92" : "wjIPC2100";
    std::optional<double> indiceReferencia;
    if (const auto* fila = ref.Ipc(tabla, BasesAnoHasta - 2)) {
        indiceReferencia = comoDecimal((*fila)[static_cast<std::size_t>(BasesMesHasta - 1)]);
    } else {
        AnotarError("oS", kProc, "No existe el IPC del año " + std::to_string(BasesAnoHasta - 2));
    }
    const std::string claveFicticios = strZero(BasesAnoHasta - 2, 4) + strZero(BasesMesHasta, 2);

    std::size_t posicion = 0;  // current row of an existing cursor
    std::string anterior;      // index written for the month before
    int n = 0;
    for (int ano = BasesAnoHasta; ano >= BasesAnoDesde; --ano) {
        if (ano == 2001 && tabla == "wjIPC2100") tabla = "wjIPC92";
        const auto* filaAno = ref.Ipc(tabla, ano);
        const int mesAlto = ano == BasesAnoHasta ? BasesMesHasta : 12;
        const int mesBajo = ano == BasesAnoDesde ? BasesMesDesde : 1;
        for (int mes = mesAlto; mes >= mesBajo; --mes) {
            ++n;
            std::optional<std::string> indice;
            if (n <= ley::kMesesSinActualizar) {
                indice = "1";
            } else {
                std::optional<double> numerador;
                if (ano > 2001 || BasesAnoHasta < 2004) {
                    numerador = indiceReferencia;
                } else if (const auto* puente = ref.Ficticios(claveFicticios)) {
                    numerador = comoDecimal(puente->M[ano == 2001 ? static_cast<std::size_t>(mes) : 0]);
                } else {
                    AnotarError("oS", kProc, "No existe el índice puente " + claveFicticios);
                }
                if (numerador && !filaAno) {
                    AnotarError("oS", kProc, "No existe el IPC del año " + std::to_string(ano));
                } else if (numerador) {
                    const double divisor = comoDecimal((*filaAno)[static_cast<std::size_t>(mes - 1)]);
                    if (divisor == 0) {
                        AnotarError("oS", kProc, "División por cero");
                    } else {
                        indice = textoIndice(*numerador, divisor);
                    }
                }
            }
            if (!indice) {
                // A failed month keeps the index of the month before, or 1.
                const auto v = LeerNumero(anterior);
                indice = (v && *v >= 1.0) ? anterior : std::string("1");
            }
            anterior = *indice;
            if (crear) {
                FilaBase f;
                f.NumSupuesto = Numero;
                f.Ano = strZero(ano, 4);
                f.Mes = strZero(mes, 2);
                f.Porcen = *indice;
                f.estado = FilaBase::Estado::Nueva;
                filas.push_back(std::move(f));
            } else if (posicion < filas.size()) {
                FilaBase& f = filas[posicion++];
                if (f.Porcen != *indice) {
                    f.Porcen = *indice;
                    CursorBases::MarcarModificada(f);
                }
            }
        }
    }
}

}  // namespace jub
