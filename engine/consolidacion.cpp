// Consolidation of the work periods into the net-period lists, the tallies
// of those lists, the windows they are counted in, the last period and the
// situation on the retirement date.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

Fecha F(int a, int m, int d) { return Fecha::desdeAMD(a, m, d); }

// A percentage in hundredths as a net row shows it ("#0.00").
std::int32_t Centesimas(double porcentaje) { return static_cast<std::int32_t>(std::llround(porcentaje * 100.0)); }
// The nearest Single to the decimal percentage, as reading its text gives.
Single PorcentajeDe(std::int32_t centesimas) { return static_cast<Single>(centesimas) / 100.0f; }

// One period row read into dates and numbers.
struct PeriodoLeido {
    std::string_view regimen;
    std::string_view empresa;
    Fecha alta;
    Fecha baja;
    std::int32_t centesimas = 10000;
};

bool LeerPeriodo(const FilaPeriodo& fila, PeriodoLeido& p) {
    const auto alta = Fecha::leer(fila.FAlta);
    const auto baja = Fecha::leer(fila.FBaja);
    const auto pct = LeerNumero(fila.TiempoParcial);
    if (!alta || !baja || !pct) return false;
    p.regimen = fila.Regimen;
    p.empresa = fila.Empresa;
    p.alta = *alta;
    p.baja = *baja;
    p.centesimas = Centesimas(*pct);
    return true;
}

void AvisarFilaIlegible(const FilaPeriodo& fila) {
    AnotarError("oS", "Recalcular",
                 "No coinciden los tipos (periodo " + fila.Regimen + " " + Trim(fila.Empresa) + " " + fila.FAlta +
                     " - " + fila.FBaja + " " + fila.TiempoParcial + ")");
}

// A row of a net list while it is being built. Its texts point into the
// rows it comes from (the period list or the list being rebuilt) or to the
// regime names, all of which outlive the building.
struct Tramo {
    Fecha alta;
    Fecha baja;
    std::int32_t centesimas;
    std::string_view regimen;
    std::string_view empresa;
    Single dias;
};

void Recontar(Tramo& t) { t.dias = clsSupuesto::DiasCotizados(t.alta, t.baja, t.centesimas, t.empresa); }

void Anadir(std::vector<Tramo>& l, Fecha alta, Fecha baja, std::int32_t centesimas, std::string_view regimen,
            std::string_view empresa) {
    Tramo t{alta, baja, centesimas, regimen, empresa, 0};
    Recontar(t);
    l.push_back(t);
}

// Merges [s, e] into the rows, which stay in date order. The rows do not
// overlap, every day from s to the end of the last row is covered, and
// every row starts on or before s, so the rows it meets follow each other
// from the first that reaches s, found by bisection: each overlap costs the
// logarithm of the list and the rows it changes, not the whole list.
void Insertar(std::vector<Tramo>& l, Fecha s, Fecha e, std::int32_t p, std::string_view r, std::string_view m) {
    auto nuevo = [&](Fecha alta, Fecha baja, std::int32_t c, std::string_view regimen, std::string_view empresa) {
        Tramo t{alta, baja, c, regimen, empresa, 0};
        Recontar(t);
        return t;
    };
    std::size_t k = static_cast<std::size_t>(
        std::partition_point(l.begin(), l.end(), [&](const Tramo& t) { return t.baja < s; }) - l.begin());
    for (;;) {
        if (k == l.size()) {
            Anadir(l, s, e, p, r, m);
            return;
        }
        const Fecha Es = l[k].alta, Ee = l[k].baja;
        const std::int32_t q = l[k].centesimas;
        // The overlapping part: percentages added up to full time, the
        // prevailing regime, and the employer of the larger percentage (the
        // new one on a tie).
        const std::int32_t pm = std::min(p + q, 10000);
        const std::string_view rm = clsSupuesto::RegimenPrioritario(l[k].regimen, r);
        const std::string_view mm = p >= q ? m : l[k].empresa;
        const auto pos = [&](std::size_t i) { return l.begin() + static_cast<std::ptrdiff_t>(i); };
        if (s != Es) {
            l[k].baja = s - 1;
            Recontar(l[k]);
            if (Ee > e) {
                const Tramo resto = l[k];
                const Tramo partes[] = {nuevo(s, e, pm, rm, mm),
                                        nuevo(e + 1, Ee, resto.centesimas, resto.regimen, resto.empresa)};
                l.insert(pos(k + 1), std::begin(partes), std::end(partes));
                return;
            }
            l.insert(pos(k + 1), nuevo(s, std::min(Ee, e), pm, rm, mm));
            if (Ee < e) {
                s = Ee + 1;
                k += 2;
                continue;
            }
            return;
        }
        if (Ee > e) {
            l[k].alta = e + 1;
            Recontar(l[k]);
            l.insert(pos(k), nuevo(s, e, pm, rm, mm));
            return;
        }
        l[k].centesimas = pm;
        l[k].regimen = rm;
        l[k].empresa = mm;
        Recontar(l[k]);
        if (Ee < e) {
            s = Ee + 1;
            ++k;
            continue;
        }
        return;
    }
}

// The text dd/mm/yyyy of a date and its sort key yyyymmdd, as Fecha::texto
// and Fecha::clave give them, written digit by digit: a net list writes
// four of them per row on every recalculation.
void TextoYClave(Fecha f, std::string& texto, std::string& clave) {
    const int d = f.dia(), m = f.mes(), a = f.ano();
    if (f.vacia() || a < 0 || a > 9999) {
        texto = f.texto();
        clave = f.clave();
        return;
    }
    const char dd[2] = {static_cast<char>('0' + d / 10), static_cast<char>('0' + d % 10)};
    const char mm[2] = {static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10)};
    const char aaaa[4] = {static_cast<char>('0' + a / 1000), static_cast<char>('0' + a / 100 % 10),
                          static_cast<char>('0' + a / 10 % 10), static_cast<char>('0' + a % 10)};
    texto.assign({dd[0], dd[1], '/', mm[0], mm[1], '/', aaaa[0], aaaa[1], aaaa[2], aaaa[3]});
    clave.assign({aaaa[0], aaaa[1], aaaa[2], aaaa[3], mm[0], mm[1], dd[0], dd[1]});
}

FilaPeriodo AFila(const Tramo& t) {
    FilaPeriodo f;
    f.Regimen = std::string(t.regimen);
    f.Empresa = std::string(t.empresa);
    TextoYClave(t.alta, f.FAlta, f.ClaveAlta);
    TextoYClave(t.baja, f.FBaja, f.ClaveBaja);
    f.TiempoParcial = TextoCentesimas(t.centesimas);
    f.Dias = TextoPorDefecto(t.dias);
    return f;
}

std::vector<Tramo> DesdeFilas(const ListaPeriodos& filas) {
    std::vector<Tramo> l;
    l.reserve(filas.size());
    for (const auto& f : filas) {
        PeriodoLeido p;
        if (!LeerPeriodo(f, p)) throw ErrorDatos("No coinciden los tipos (fila de periodos netos)");
        const auto dias = LeerSng(f.Dias);
        l.push_back({p.alta, p.baja, p.centesimas, f.Regimen, f.Empresa, dias ? *dias : 0});
    }
    return l;
}

ListaPeriodos AFilas(const std::vector<Tramo>& l) {
    ListaPeriodos r;
    r.reserve(l.size());
    for (const auto& t : l) r.push_back(AFila(t));
    return r;
}

std::int32_t CentesimasDeTexto(std::string_view porcentaje) {
    const auto p = LeerNumero(porcentaje);
    if (!p) throw ErrorDatos("No coinciden los tipos: porcentaje de jornada '" + std::string(porcentaje) + "'");
    return Centesimas(*p);
}

}  // namespace

namespace {

// A stable sort that leaves a list already in order untouched, as the sort
// would: the two orders of a career without overlaps are the same, and a
// recalculation asks for both.
template <typename Menor>
void OrdenarEstable(ListaPeriodos& l, Menor menor) {
    if (!std::is_sorted(l.begin(), l.end(), menor)) std::stable_sort(l.begin(), l.end(), menor);
}

}  // namespace

void clsSupuesto::OrdenarPeriodosPorAlta() {
    OrdenarEstable(Periodos, [](const FilaPeriodo& a, const FilaPeriodo& b) { return a.ClaveAlta < b.ClaveAlta; });
}

void clsSupuesto::OrdenarPeriodosPorBaja() {
    OrdenarEstable(Periodos, [](const FilaPeriodo& a, const FilaPeriodo& b) { return a.ClaveBaja < b.ClaveBaja; });
}

void clsSupuesto::CalcularUnAnoAntes() {
    // 29 February one year earlier becomes 1 March.
    fUnAnoAntes = fJubilacion_.vacia()
                      ? Fecha()
                      : Fecha::desdeAMD(fJubilacion_.ano() - 1, fJubilacion_.mes(), fJubilacion_.dia());
}

bool clsSupuesto::CalcularInicioEspecifico() {
    fInicioEspecifico = Fecha();
    if (!CalculoDefinitivo) return true;
    OrdenarPeriodosPorBaja();
    // The window ends on the retirement date when the last period is a real
    // contribution, else at the end of the last one that is.
    bool ultimo = true;
    for (auto it = Periodos.rbegin(); it != Periodos.rend(); ++it) {
        if (EnParoIncaInva(it->Empresa)) {
            ultimo = false;
            continue;
        }
        Fecha fin = fJubilacion_;
        if (!ultimo) {
            const auto baja = Fecha::leer(it->FBaja);
            if (!baja) continue;
            fin = *baja;
        }
        fInicioEspecifico = Fecha::desdeAMD(fin.ano() - AnosPeriodoEspecifico, fin.mes(), fin.dia());
        return true;
    }
    return false;
}

void clsSupuesto::AñadirPeriodoNeto(Fecha desde, Fecha hasta, std::string_view porcentaje,
                                    std::string_view regimen, std::string_view empresa, std::size_t lista) {
    std::vector<Tramo> l;
    Anadir(l, desde, hasta, CentesimasDeTexto(porcentaje), regimen, empresa);
    PeriodosNetos.at(lista).push_back(AFila(l.front()));
}

void clsSupuesto::InsertarTp(Fecha s, Fecha e, std::string_view porcentaje, std::string_view regimen,
                             std::string_view empresa, std::size_t lista) {
    std::vector<Tramo> l = DesdeFilas(PeriodosNetos.at(lista));
    // Insertar works on rows in date order, as the consolidation keeps them.
    if (!std::is_sorted(l.begin(), l.end(), [](const Tramo& a, const Tramo& b) { return a.alta < b.alta; }))
        std::stable_sort(l.begin(), l.end(), [](const Tramo& a, const Tramo& b) { return a.alta < b.alta; });
    Insertar(l, s, e, CentesimasDeTexto(porcentaje), regimen, empresa);
    PeriodosNetos[lista] = AFilas(l);
}

void clsSupuesto::ConsolidarLista(std::size_t i) {
    static const Fecha k1900 = F(1900, 1, 1);
    static const Fecha k1940 = F(1940, 1, 1);
    static const Fecha k1960 = F(1960, 1, 1);
    static const Fecha k1967 = ley::FinMutualidad("General", "");
    static const Fecha kLimiteRenfe = ley::FinMutualidad("General", "RENFE");
    static const Fecha kLimiteFeve = ley::FinMutualidad("General", "FEVE");
    static const Fecha kLimiteCarbon = ley::FinMutualidad("Carbón", "");

    const bool todos = i == 0;
    const std::string_view nombreLista = kNombresListasNetas.at(i);
    DiasCotRegimen[i] = 0;
    DiasEspRegimen[i] = 0;
    DiasCuotaRegimen[i] = 0;
    fFinRegimen[i] = k1900;
    if (todos) {
        // Every run builds this list first: what the passes set or add up
        // starts again here.
        DiasCotizadosDesde60 = 0;
        CotizoRetiroObrero = false;
        DiasServicioMilitar = 0;
        DiasSovi = 0;
        DiasCuotaSovi = 0;
        PorcentajeParcialidad = 100;
        CondicionMutualista = false;
        TieneBonifMutualista = false;
        PeriodosSuperpuestos = false;
    }

    std::vector<Tramo> l;
    l.reserve(Periodos.size() + 8);
    bool hayFilas = false;
    Fecha cubierto;
    for (const FilaPeriodo& fila : Periodos) {
        // A regime's list takes only its periods. What every period tells
        // about the mutualist condition was gathered by the all-regimes
        // list, which each run builds first.
        if (!todos && fila.Regimen != nombreLista) continue;
        PeriodoLeido p;
        if (!LeerPeriodo(fila, p)) {
            // Reported once per run, in the pass that every run makes.
            if (todos) AvisarFilaIlegible(fila);
            continue;
        }
        // Mutualist condition: railway employers, coal and the General
        // regime before the dates below.
        const std::string empresa = Mayusculas(Trim(p.empresa));
        const bool general = RegimenEntre(p.regimen, "General");
        const bool smo = EnServicioMilitar(p.empresa);
        if ((p.alta < kLimiteRenfe && empresa == "RENFE" && general) ||
            (p.alta < kLimiteFeve && empresa == "FEVE" && general) ||
            (p.alta < kLimiteCarbon && RegimenEntre(p.regimen, "Carbón") && !smo) ||
            (p.alta < k1967 && general && !smo)) {
            CondicionMutualista = true;
            TieneBonifMutualista = true;
        }
        if (p.alta < k1967 && RegimenEntre(p.regimen, "Agrario ajenaAgrario propia") && !smo)
            TieneBonifMutualista = true;

        if (EnParoIncaInva(p.empresa)) continue;

        if (!hayFilas || p.alta > cubierto) {
            Anadir(l, p.alta, p.baja, p.centesimas, p.regimen, p.empresa);
            cubierto = p.baja;
            hayFilas = true;
        } else if (p.baja > cubierto) {
            PeriodosSuperpuestos = true;
            const Fecha hasta = cubierto;
            Insertar(l, p.alta, hasta, p.centesimas, p.regimen, p.empresa);
            Anadir(l, hasta + 1, p.baja, p.centesimas, p.regimen, p.empresa);
            cubierto = p.baja;
        } else {
            PeriodosSuperpuestos = true;
            Insertar(l, p.alta, p.baja, p.centesimas, p.regimen, p.empresa);
            continue;
        }
        if (p.baja > fFinRegimen[i]) fFinRegimen[i] = p.baja;
    }

    // Tallies.
    std::int64_t diasParcial = 0;       // T: part-time days of the last year
    std::int64_t ponderadosParcial = 0;  // W, in hundred-thousandths of a day
    for (const Tramo& t : l) {
        const bool cotiza = !EnParoIncaInva(t.empresa);
        const Single pct = PorcentajeDe(t.centesimas);
        if (todos) {
            if (cotiza && t.baja >= k1960)
                DiasCotizadosDesde60 += t.alta > k1960 ? t.dias : DiasCotizados(k1960, t.baja, t.centesimas, t.empresa);
            if (cotiza && t.alta < k1940) CotizoRetiroObrero = true;
            if (EnServicioMilitar(t.empresa))
                DiasServicioMilitar += static_cast<Single>(std::min<std::int32_t>(t.baja - t.alta + 1, 365));
            if (t.alta < k1967 && cotiza && !RegimenEntre(t.regimen, "Autónomos")) {
                // 01/01/1967 itself counts.
                const Fecha c = MenorFecha(k1967, t.baja);
                DiasSovi += DiasCotizados(t.alta, c, t.centesimas, t.empresa);
                DiasCuotaSovi += std::floor(DiasCuota(t.alta, c, t.regimen, pct));
            }
            if (t.centesimas != 10000 && t.baja >= fUnAnoAntes) {
                // percentage x n / 100 x 1.5, capped at n, held exactly:
                // hundredths x n x 15 hundred-thousandths of a day.
                const Fecha d = MayorFecha(fUnAnoAntes + 1, t.alta);
                const std::int64_t n = t.baja - d + 1;
                diasParcial += n;
                ponderadosParcial += std::min<std::int64_t>(std::int64_t{t.centesimas} * n * 15, n * 100000);
                if (diasParcial >= 365) {
                    // Integer part of (W / T x 10000), over 100.
                    const std::int64_t k = ponderadosParcial / (10 * diasParcial);
                    PorcentajeParcialidad = static_cast<Single>(k / 100.0);
                }
            }
        }
        if (cotiza && t.baja >= fInicioEspecifico)
            DiasEspRegimen[i] += DiasCotizados(MayorFecha(fInicioEspecifico, t.alta), t.baja, t.centesimas, t.empresa);
        DiasCotRegimen[i] += t.dias;
        DiasCuotaRegimen[i] += std::floor(DiasCuota(t.alta, t.baja, t.regimen, pct));
    }
    PeriodosNetos[i] = AFilas(l);
    if (todos) TotalDiasCot = DiasCotRegimen[0];
}

void clsSupuesto::ConsolidarPeriodos() {
    OrdenarPeriodosPorAlta();
    const std::size_t listas = CalculoDefinitivo ? kNumListasNetas : 1;
    for (std::size_t i = 0; i < listas; ++i) ConsolidarLista(i);
    TotalDiasCot = DiasCotRegimen[0];
    TotalDiasEspecifica = DiasEspRegimen[0];
}

void clsSupuesto::CalcularDiasCuotaComputables() {
    // The extra-payment days make up for days that fall short, where the
    // law counts them.
    DiasCuotaGenerica = DiasGenericaNec > TotalDiasCot ? Ley().DiasCuotaGenerica(DiasCuotaRegimen[0]) : 0;
    DiasCuotaEspecifica = DiasEspecificaNec > TotalDiasEspecifica ? Ley().DiasCuotaEspecifica(DiasEspRegimen[0]) : 0;
}

void clsSupuesto::HallarUltimaEmpresa() {
    fUltimaBaja = Fecha();
    UltimaEmpresa.clear();
    RegimenUltimaEmpresa.clear();
    TiempoParcialUltimaEmpresa = "0";
    AnosUltimaEmpresa = "0";
    for (const FilaPeriodo& fila : Periodos) {
        const auto alta = Fecha::leer(fila.FAlta);
        const auto baja = Fecha::leer(fila.FBaja);
        if (!alta || !baja) continue;
        const std::string regimen = Trim(fila.Regimen);
        const std::string empresa = Mayusculas(fila.Empresa);
        bool tomar = fUltimaBaja.vacia() || *baja > fUltimaBaja;
        if (!tomar && *baja == fUltimaBaja) {
            // On the same last day a self-employed period does not replace
            // the one found, nor does a special agreement replace
            // unemployment.
            tomar = !RegimenEntre(regimen, "AutónomosEmpleados hogarAgrario propia") &&
                    !(EnParoSubs(UltimaEmpresa) && EnConvenio(empresa));
        }
        if (!tomar) continue;
        fUltimaBaja = *baja;
        UltimaEmpresa = empresa;
        RegimenUltimaEmpresa = regimen;
        TiempoParcialUltimaEmpresa = fila.TiempoParcial;
        const std::int32_t dias = *baja - *alta + 1;
        AnosUltimaEmpresa = std::to_string(dias >= 0 ? dias / 365 : -((-dias + 364) / 365));
    }
}

void clsSupuesto::CalcularSituacionAlta() {
    SituacionAlta = 0;
    const bool asimilada = EnParoIncaInva(UltimaEmpresa) || EnDeseSubsConv(UltimaEmpresa);
    if (!fUltimaBaja.vacia() && fUltimaBaja == fJubilacion_) SituacionAlta = asimilada ? 2 : 1;
    if (RegimenEntre(RegimenUltimaEmpresa, "Autónomos") && !fUltimaBaja.vacia()) {
        // A self-employed worker stays assimilated to work for 90 days after
        // the end of the month in which the activity ended.
        const Fecha finMes = Fecha::desdeAMD(fUltimaBaja.ano(), fUltimaBaja.mes(),
                                             DiasDelMes(fUltimaBaja.mes(), fUltimaBaja.ano()));
        if (finMes != fJubilacion_ && fJubilacion_ - finMes <= 90) SituacionAlta = 2;
    }
}

}  // namespace jub
