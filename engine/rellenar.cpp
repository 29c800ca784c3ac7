// What the person contributed in each month of the bases window, and the
// automatic filling of bases: maximum, minimum and the months without
// obligation to contribute.
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/bases.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// One row of net list 0, read once.
struct TramoLeido {
    Fecha alta, baja;
    Single parcial = 100;
    // Points into the list given to LeerTramos, so a TramoLeido must not outlive that list or any
    // change to its rows.
    const FilaPeriodo* fila = nullptr;
    bool cotiza = true;  // not a stretch of unemployment, sickness or invalidity
};

// A text with nothing but blanks.
bool EnBlanco(std::string_view t) { return t.find_first_not_of(' ') == std::string_view::npos; }

// Messages of one run, each said once.
class Avisos {
public:
    Avisos(std::string_view modulo, std::string_view procedimiento)
        : modulo_(modulo), procedimiento_(procedimiento) {}
    // insert tells whether the text is new, so a problem met again in every month is reported
    // once. Texts that name a different month or row count as different and are each reported.
    void Decir(const std::string& texto) {
        if (dichos_.insert(texto).second) AnotarError(modulo_, procedimiento_, texto);
    }

private:
    std::string modulo_, procedimiento_;
    std::set<std::string> dichos_;
};

std::string DescribirFila(const FilaPeriodo& f) {
    return Trim(f.Regimen) + ", " + Trim(f.Empresa) + ", " + f.FAlta + " - " + f.FBaja;
}

// The rows of net list 0 whose dates and percentage can be read; the others
// are reported and left out.
std::vector<TramoLeido> LeerTramos(const ListaPeriodos& lista, Avisos& avisos) {
    std::vector<TramoLeido> tramos;
    tramos.reserve(lista.size());
    for (const auto& f : lista) {
        const auto alta = Fecha::leer(Trim(f.FAlta));
        const auto baja = Fecha::leer(Trim(f.FBaja));
        if (!alta || !baja) {
            avisos.Decir("Fecha ilegible en el período " + DescribirFila(f) + "; no se tiene en cuenta.");
            continue;
        }
        // A blank percentage means full time, 100. Only a text that is present and cannot be read
        // leaves the row out.
        std::optional<Single> parcial = Trim(f.TiempoParcial).empty() ? std::optional<Single>(100.0f)
                                                                      : LeerSng(f.TiempoParcial);
        if (!parcial) {
            avisos.Decir("Porcentaje de jornada ilegible en el período " + DescribirFila(f) +
                         "; no se tiene en cuenta.");
            continue;
        }
        tramos.push_back({*alta, *baja, *parcial, &f, !clsSupuesto::EnParoIncaInva(f.Empresa)});
    }
    return tramos;
}

// A month or year as stored: a few figures, perhaps with blanks around.
// Other texts are read as numbers are everywhere.
std::optional<double> LeerEntero(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    // Nine figures at most, 999999999, fit in an int, so the loop below cannot overflow. Longer
    // and empty texts go to the general reader.
    if (t.empty() || t.size() > 9) return LeerNumero(t);
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return LeerNumero(t);
        v = v * 10 + (c - '0');
    }
    return v;
}

std::optional<std::pair<int, int>> LeerMesAno(std::string_view mes, std::string_view ano) {
    const auto m = LeerEntero(mes);
    const auto a = LeerEntero(ano);
    // The range is tested before the casts, because converting a double that does not fit in an
    // int is undefined. The last two tests turn away fractions such as 3.5.
    if (!m || !a || *m < 1 || *m > 12 || *a < 1 || *a > 9999 || *m != static_cast<int>(*m) ||
        *a != static_cast<int>(*a))
        return std::nullopt;
    return std::pair{static_cast<int>(*m), static_cast<int>(*a)};
}

// Writes its answer into four members of the scenario, reset first, so each call replaces the
// figures of the month asked before. A month without contributions is recognised by an empty
// RegimenCotizado.
void Cotizaciones(clsSupuesto& s, const std::vector<TramoLeido>& tramos, int mes, int ano) {
    s.RegimenCotizado.clear();
    s.TiempoParcialMes = 0;
    s.DiasCotizadosMes = 0;
    s.TrabajoDia01 = false;
    const Fecha primero = Fecha::desdeAMD(ano, mes, 1);
    const Fecha ultimo = Fecha::desdeAMD(ano, mes, DiasDelMes(mes, ano));
    for (auto it = tramos.rbegin(); it != tramos.rend(); ++it) {
        if (it->baja < primero || it->alta > ultimo || !it->cotiza) continue;
        // The row is already known not to end before the first of the month, so starting on or
        // before it means that day was worked.
        if (it->alta <= primero) s.TrabajoDia01 = true;
        // Both end days count, and the part outside the month is cut off: a row from 25 March to
        // 10 April gives April 10 - 1 + 1 = 10 days.
        s.DiasCotizadosMes += static_cast<Single>(std::min(it->baja, ultimo) - std::max(it->alta, primero) + 1);
        // With several regimes in one month, each row is compared with the winner so far, and the
        // name that RegimenPrioritario returns is kept.
        const std::string_view prioritario = clsSupuesto::RegimenPrioritario(it->fila->Regimen, s.RegimenCotizado);
        if (prioritario != s.RegimenCotizado) s.RegimenCotizado = std::string(prioritario);
        s.TiempoParcialMes = std::max(it->parcial, s.TiempoParcialMes);
    }
}

// Gives the working-time percentage for a month with a gap: that of the last row begun in an
// earlier month, or, if that row is unemployment, of the nearest row before it that is not. A 50
// per cent job followed by unemployment gives 50. If all rows back to the start are unemployment,
// the first one's percentage is used, and if none began earlier the result is 100.
Single PorcentajeLagunas(const std::vector<TramoLeido>& tramos, int mes, int ano) {
    const Fecha mesDado = Fecha::desdeAMD(ano, mes, 1);
    for (std::size_t k = tramos.size(); k-- > 0;) {
        const Fecha alta = tramos[k].alta;
        // Both dates are brought to the first of their month, so a row that starts within the
        // month asked is passed over, whatever its day.
        if (Fecha::desdeAMD(alta.ano(), alta.mes(), 1) >= mesDado) continue;
        Single resultado = 100;
        // The countdown begins at row k itself. Testing before decreasing lets an unsigned index
        // reach 0 and stop there without wrapping round.
        for (std::size_t j = k + 1; j-- > 0;) {
            resultado = tramos[j].parcial;
            if (!clsSupuesto::EnDesempleo(tramos[j].fila->Empresa)) break;
        }
        return resultado;
    }
    return 100;
}

// Months without contribution are filled only when one of these regimes processes the pension;
// under any other, RellenarBases empties them.
bool RegimenConLagunas(std::string_view regimen) {
    const std::string r = RTrim(regimen);
    return r == "General" || r == "Carbón" || r == "Agrario ajena";
}

}  // namespace

void clsSupuesto::HallarCotizacionesMes(std::string_view mes, std::string_view ano) {
    Avisos avisos("oS", "HallarCotizacionesMes");
    const auto ma = LeerMesAno(mes, ano);
    if (!ma) {
        // The members are cleared so that the caller does not take the previous month's figures
        // for an answer.
        RegimenCotizado.clear();
        TiempoParcialMes = 0;
        DiasCotizadosMes = 0;
        TrabajoDia01 = false;
        avisos.Decir("Mes o año ilegible: " + std::string(mes) + "/" + std::string(ano));
        return;
    }
    Cotizaciones(*this, LeerTramos(PeriodosNetos[0], avisos), ma->first, ma->second);
}

Single clsSupuesto::PorcentajeLagunasTiempoParcial(std::string_view mes, std::string_view ano) {
    Avisos avisos("oS", "PorcentajeLagunasTiempoParcial");
    const auto ma = LeerMesAno(mes, ano);
    if (!ma) {
        avisos.Decir("Mes o año ilegible: " + std::string(mes) + "/" + std::string(ano));
        return 100;
    }
    return PorcentajeLagunas(LeerTramos(PeriodosNetos[0], avisos), ma->first, ma->second);
}

// One pass over the base rows, which fills them as the type asks and adds up every readable total
// for BaseReguladora. "Máximas" and "Mínimas" fill only blank bases of contributed months, while
// "Lagunas" handles months without contribution and lifts those contributed in part. The
// processing regime must already be known for "Lagunas".
void clsSupuesto::RellenarBases(std::string_view tipo) {
    const Ocupacion ocupado;
    Avisos avisos("clsSupuesto", "RellenarBases");
    const bool maximas = tipo == "Máximas";
    const bool minimas = tipo == "Mínimas";
    const bool lagunas = tipo == "Lagunas";
    if (!maximas && !minimas && !lagunas) {
        avisos.Decir("Tipo de relleno desconocido: " + std::string(tipo));
        return;
    }
    // Adding whole cents keeps the sum exact, which adding doubles over many months would not.
    std::int64_t suma = 0;  // cents
    // Filling gaps leaves RellenoElegido alone, so it still tells which of the other two fillings
    // was chosen last.
    if (lagunas) LagunasInsertadas = false;
    else RellenoElegido = std::string(tipo);
    // Read once for the whole run; the pointers inside stay good because PeriodosNetos is not
    // changed here.
    const std::vector<TramoLeido> tramos = LeerTramos(PeriodosNetos[0], avisos);
    const bool tramitadorConLagunas = RegimenConLagunas(RegimenTramitador);

    // The reference row of the month, or nullptr (reported) when the tables
    // are missing.
    auto referencia = [&](const FilaBase& f) -> const FilaMaxMin* {
        if (!Referencia) {
            avisos.Decir("No están abiertas las tablas de referencia");
            return nullptr;
        }
        return Referencia->MaxMin(f.Ano, f.Mes);
    };
    auto minimo = [&](const FilaMaxMin& fila, std::string_view regimen) -> std::optional<Single> {
        const std::string_view codigo = CodigoRegimen(RTrim(regimen));
        const auto it = fila.Minimo.find(codigo);
        if (codigo.empty() || it == fila.Minimo.end()) {
            avisos.Decir("No existe la base mínima del régimen \"" + RTrim(regimen) + "\"");
            return std::nullopt;
        }
        return it->second;
    };
    // A base in exact cents (already rounded) written with "###0.00".
    auto escribir = [&](FilaBase& f, double importe, FilaBase::Origen origen) {
        // The origin is stored with the row: a change of it alone is a change.
        if (f.origen != origen) CursorBases::MarcarModificada(f);
        f.origen = origen;
        const std::string base = Formato(importe, "###0.00");
        // An empty total means the row's index could not be read. It is stored empty all the same,
        // and the sum at the end of the loop then passes the row over.
        const std::string total = TotalBase(base, f.Porcen);
        if (total.empty())
            avisos.Decir("Índice de actualización ilegible en " + f.Mes + "/" + f.Ano + ": \"" + f.Porcen + "\"");
        // Only a real difference marks the row, so repeating a filling with the same result leaves
        // it unmarked.
        if (f.Base != base || f.Total != total) {
            f.Base = base;
            f.Total = total;
            CursorBases::MarcarModificada(f);
        }
    };

    auto& filas = rsBases.filas();
    for (auto it = filas.rbegin(); it != filas.rend(); ++it) {
        FilaBase& f = *it;
        // Rows dropped by this continue or the next one are neither filled nor added to the sum.
        if (f.estado == FilaBase::Estado::Borrada) continue;
        const auto ma = LeerMesAno(f.Mes, f.Ano);
        if (!ma) {
            avisos.Decir("Mes o año ilegible en las bases: " + f.Mes + "/" + f.Ano);
            continue;
        }
        // Refreshes the scenario's four monthly members for this row. After the run they hold the
        // figures of the last month handled.
        Cotizaciones(*this, tramos, ma->first, ma->second);
        const bool cotizado = !RegimenCotizado.empty();
        // In a month without contribution RegimenCotizado is empty, so filling gaps has to take
        // the minimum of the regime that processes the pension.
        const std::string& regimenMinimo = lagunas ? RegimenTramitador : RegimenCotizado;

        // Filling of a month without base, or of a month without contribution.
        const bool casoA = cotizado && !lagunas && EnBlanco(f.Base);
        // Unlike the case above, this one does not ask for a blank base: a month without
        // contribution gets its figure anew even when it already had one.
        const bool casoB = lagunas && !cotizado;
        if (casoB && !tramitadorConLagunas) {
            f.origen = FilaBase::Origen::Ninguno;
            if (!f.Base.empty() || !f.Total.empty()) {
                f.Base.clear();
                f.Total.clear();
                CursorBases::MarcarModificada(f);
            }
        } else if (casoA || casoB) {
            if (const FilaMaxMin* ref = referencia(f)) {
                std::optional<Single> importe;
                if (maximas) importe = ref->Maximo;
                else importe = minimo(*ref, regimenMinimo);
                if (importe) {
                    // The share of the reference amount to write: all of it for maximums, the
                    // month's own working time for minimums, the percentage carried from earlier
                    // rows for gaps. A minimum of 600.00 at 50 gives 300.00.
                    Single r = 100;
                    if (minimas) r = TiempoParcialMes;
                    if (lagunas) {
                        r = PorcentajeLagunas(tramos, ma->first, ma->second);
                        LagunasInsertadas = true;
                    }
                    // r × amount / 100 with the pattern "###0.00" (a half cent away
                    // from zero), on the decimals the two Singles stand for.
                    escribir(f,
                             (DecimalExacto::De(r) * DecimalExacto::De(*importe)).EntreCien().Redondeado(2, true).ComoDouble(),
                             maximas ? FilaBase::Origen::Maxima
                             : minimas ? FilaBase::Origen::Minima
                                       : FilaBase::Origen::Laguna);
                }
            }
        }

        // A month contributed only in part is lifted to the proportional minimum.
        if (lagunas && cotizado && DiasCotizadosMes != DiasDelMes(ma->first, ma->second) && tramitadorConLagunas) {
            if (const FilaMaxMin* ref = referencia(f)) {
                if (const auto min = minimo(*ref, RegimenTramitador)) {
                    // When the first of the month was worked, the month's own percentage applies;
                    // otherwise the one from earlier rows is used, as for a month without
                    // contribution.
                    const Single r = TrabajoDia01 ? TiempoParcialMes : PorcentajeLagunas(tramos, ma->first, ma->second);
                    LagunasInsertadas = true;
                    // A blank base becomes "0" so that it can be read as a number and compared
                    // with the minimum below.
                    if (EnBlanco(f.Base)) {
                        f.Base = "0";
                        f.Total = TotalBase(f.Base, f.Porcen);
                        CursorBases::MarcarModificada(f);
                    }
                    // A base is only ever raised here: against a proportional minimum of 300.00,
                    // 250.00 becomes 300.00 and 320.00 stays. With a minimum of 600.25 at 50,
                    // 300.125 rounds to 300.12.
                    const auto actual = LeerNumero(f.Base);
                    // The proportional minimum, rounded to cents (a half to the even cent).
                    const double proporcional =
                        (DecimalExacto::De(r) * DecimalExacto::De(*min)).EntreCien().Redondeado(2).ComoDouble();
                    if (!actual) {
                        avisos.Decir("Base ilegible en " + f.Mes + "/" + f.Ano + ": \"" + f.Base +
                                     "\"; no se modifica.");
                    } else if (*actual < proporcional) {
                        escribir(f, proporcional, FilaBase::Origen::MinimoProporcional);
                    }
                }
            }
        }

        // Rows the filling did not touch count too, so the sum covers the whole window and not
        // just the new figures.
        if (!EnBlanco(f.Total)) {
            if (const auto total = LeerCentimos(f.Total)) suma += *total;
            else avisos.Decir("Total ilegible en " + f.Mes + "/" + f.Ano + ": \"" + f.Total + "\"; no se suma.");
        }
    }

    BasesSuma = DeCentimos(suma);
    // With a divisor of 0 the regulatory base keeps its previous value, although BasesSuma is
    // already the new one.
    if (BasesDivisor == 0) avisos.Decir("División por cero");
    else BaseReguladora = BaseReguladoraDe(BasesSuma, BasesDivisor);
}

}  // namespace jub
