// The update index of every month of the bases window.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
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
    thread_local std::unordered_map<Single, double> hechos;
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
std::string textoIndiceGeneral(double numerador, double divisor) {
    const DecimalExacto n = DecimalExacto::De(numerador), d = DecimalExacto::De(divisor);
    const DecimalExacto cero;
    // The quotient before rounding is below 1.
    if (cero < d ? n < d : d < n) return "1";
    return Formato(n.Cociente(d, 7, true).ComoDouble(), "0.0000000");
}

// A positive index as the decimal it stands for (its shortest text):
// `cifras` units of 10^-escala. Nothing for what does not fit.
struct Cifras {
    std::int64_t cifras = 0;
    int escala = 0;
};
std::optional<Cifras> cifrasDe(double v) {
    thread_local std::unordered_map<double, std::optional<Cifras>> hechas;
    if (const auto it = hechas.find(v); it != hechas.end()) return it->second;
    std::optional<Cifras> r;
    char texto[64];
    const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::fixed);
    if (error == std::errc() && v > 0) {
        Cifras c;
        bool decimales = false, cabe = true;
        for (const char* p = texto; p < fin && cabe; ++p) {
            if (*p == '.') {
                decimales = true;
            } else if (*p >= '0' && *p <= '9') {
                if (c.cifras > 99999999999LL) cabe = false;
                c.cifras = c.cifras * 10 + (*p - '0');
                if (decimales) ++c.escala;
            } else {
                cabe = false;
            }
        }
        if (cabe && c.escala <= 12) r = c;
    }
    if (hechas.size() < 100000) hechas.emplace(v, r);
    return r;
}

// The same quotient on the digits themselves: n / d = (N·10^Ed) / (D·10^En).
std::string textoIndice(double numerador, double divisor) {
    const auto n = cifrasDe(numerador), d = cifrasDe(divisor);
    if (!n || !d || d->cifras == 0) return textoIndiceGeneral(numerador, divisor);
    auto potencia = [](int e) {
        __int128 p = 1;
        while (e-- > 0) p *= 10;
        return p;
    };
    const __int128 izquierda = static_cast<__int128>(n->cifras) * potencia(d->escala);
    const __int128 derecha = static_cast<__int128>(d->cifras) * potencia(n->escala);
    if (izquierda < derecha) return "1";
    // Seven decimals, a half away from zero.
    const __int128 dividendo = izquierda * potencia(7);
    __int128 q = dividendo / derecha;
    if (2 * (dividendo % derecha) >= derecha) ++q;
    const auto enteros = static_cast<long long>(q / 10000000);
    auto decimales = static_cast<long long>(q % 10000000);
    std::string t = std::to_string(enteros) + ",0000000";
    for (std::size_t i = t.size(); decimales > 0; decimales /= 10) t[--i] = static_cast<char>('0' + decimales % 10);
    return t;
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
