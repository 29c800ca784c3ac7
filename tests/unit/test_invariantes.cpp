// Random careers (fixed seed) through the consolidation: properties that
// must hold whatever the periods are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"
#include "startup/arranque.h"

using namespace jub;
using prueba::Periodo;

namespace {

// Consolidates 3000 generated careers and compares the net lists with an independent count of the
// days covered by the same periods. CarreraAlAzar draws each career from Azar, Consolidar runs the
// calculation on a fresh clsSupuesto, and DiasDeLaUnion supplies the expected days. Each career is
// then shuffled and consolidated again to check that entry order does not matter. One generator
// feeds both the careers and the shuffles, so adding or removing a draw changes everything that
// follows it.
const char* const kEmpresas[] = {" ACME ",
                                 " RENFE ",
                                 " FEVE ",
                                 " OTRA ",
                                 " PARO ",
                                 " INCAPACIDAD TEMPORAL ",
                                 " INVALIDEZ PROVISIONAL ",
                                 " SERVICIO MILITAR OBLIGATORIO ",
                                 " DESEMPLEO ",
                                 " CONVENIO ESPECIAL ",
                                 " SUBSIDIO MAYORES 52 AÑOS "};

// A small generator of our own so that the careers are the same on every
// standard library.
class Azar {
public:
    explicit Azar(std::uint64_t semilla) : g_(semilla) {}
    // Both ends are included: entre(0, 5) takes the remainder by 6 and gives 0 to 5. It needs b
    // not less than a, since b equal to a - 1 would divide by zero. The plain remainder is used
    // because the results of the standard distributions differ between libraries.
    int entre(int a, int b) { return a + static_cast<int>(g_() % static_cast<std::uint64_t>(b - a + 1)); }
    std::mt19937_64& motor() { return g_; }

private:
    std::mt19937_64 g_;
};

struct Carrera {
    Fecha jubilacion;
    ListaPeriodos periodos;
};

Carrera CarreraAlAzar(Azar& az) {
    Carrera c;
    // Days stop at 28 so that every month drawn gives a valid date.
    c.jubilacion = Fecha::desdeAMD(az.entre(2000, 2025), az.entre(1, 12), az.entre(1, 28));
    const Fecha primero = Fecha::desdeAMD(1935, 1, 1);
    const int n = az.entre(1, 14);
    for (int k = 0; k < n; ++k) {
        const std::string regimen(kRegimenes[static_cast<std::size_t>(az.entre(0, 5))]);
        // The upper index must follow the size of kEmpresas, which has eleven entries.
        const std::string empresa = kEmpresas[az.entre(0, 10)];
        // The start can fall on the retirement date itself but never after it, which the cut below
        // relies on.
        const Fecha alta = primero + az.entre(0, c.jubilacion - primero);
        Fecha baja;
        // One draw in ten gives a single-day period and one in ten reaches the retirement date, so
        // these edge cases turn up often. The others last up to about fifteen years.
        switch (az.entre(0, 9)) {
            case 0: baja = alta; break;              // one day
            case 1: baja = c.jubilacion; break;      // up to the retirement date
            default: baja = alta + az.entre(0, 15 * 365);
        }
        // Since the start is not after the retirement date, cutting the end there cannot leave a
        // period that ends before it starts.
        baja = MenorFecha(baja, c.jubilacion);
        std::string porcentaje = "100,00";
        // About one period in three is part-time, from 0.01 to 100 percent; a draw of 2550 stands
        // for 25.5.
        if (az.entre(0, 2) == 0) porcentaje = Formato(az.entre(1, 10000) / 100.0, "#0.00");
        c.periodos.push_back(Periodo(regimen, empresa, alta.texto(), baja.texto(), porcentaje));
    }
    return c;
}

// The periods are passed apart from the career so that a shuffled list can be run against the same
// retirement date. The date, the flag and the periods are set first because the calculation steps
// take no arguments and work on the object's state.
void Consolidar(clsSupuesto& s, const Carrera& c, const ListaPeriodos& periodos) {
    s.fJubilacion(c.jubilacion);
    s.CalculoDefinitivo = true;
    s.Periodos = periodos;
    s.HallarUltimaEmpresa();
    s.CalcularUnAnoAntes();
    s.CalcularInicioEspecifico();
    s.ConsolidarPeriodos();
    s.CalcularSituacionAlta();
}

// Days covered by at least one of the intervals.
std::int64_t DiasDeLaUnion(std::vector<std::pair<Fecha, Fecha>> v) {
    std::sort(v.begin(), v.end());
    std::int64_t total = 0;
    Fecha ini, fin;
    bool abierto = false;
    for (const auto& [a, b] : v) {
        if (abierto && a <= fin + 1) {
            // An interval may lie wholly inside the current run, so the end only moves forward:
            // after 1 to 10, an interval 3 to 5 leaves it at 10.
            fin = std::max(fin, b);
            continue;
        }
        if (abierto) total += fin - ini + 1;
        ini = a;
        fin = b;
        abierto = true;
    }
    // The loop adds a run only when the next one begins, so the last run is added here.
    if (abierto) total += fin - ini + 1;
    return total;
}

// The part of a row that does not depend on which of two tied periods came first; the employer is
// left out.
struct Columnas {
    std::string alta, baja, porcentaje;
    bool operator==(const Columnas&) const = default;
};
std::vector<Columnas> FechasYPorcentajes(const ListaPeriodos& l) {
    std::vector<Columnas> r;
    for (const auto& f : l) r.push_back({f.FAlta, f.FBaja, f.TiempoParcial});
    return r;
}

}  // namespace

TEST(Invariantes, RandomCareersKeepTheNetListsSound) {
    Azar az(20080101);
    int conEmpates = 0;
    for (int caso = 0; caso < 3000; ++caso) {
        const Carrera c = CarreraAlAzar(az);
        clsSupuesto s;
        Consolidar(s, c, c.periodos);
        // Names the career in each failure message. The ASSERT checks end the test at the first
        // career that breaks a rule.
        SCOPED_TRACE("career " + std::to_string(caso));

        Fecha primera = c.jubilacion, ultima;
        std::array<std::vector<std::pair<Fecha, Fecha>>, kNumListasNetas> cubiertos;
        for (const auto& p : c.periodos) {
            const Fecha a = *Fecha::leer(p.FAlta), b = *Fecha::leer(p.FBaja);
            primera = std::min(primera, a);
            ultima = std::max(ultima, b);
            // These periods still widen the span of dates taken just above, but they must not
            // count in any net list.
            if (clsSupuesto::EnParoIncaInva(p.Empresa)) continue;
            // List 0 gathers the periods of all regimes, while each later list takes only those
            // whose regime bears its name.
            cubiertos[0].push_back({a, b});
            for (std::size_t i = 1; i < kNumListasNetas; ++i)
                if (p.Regimen == kNombresListasNetas[i]) cubiertos[i].push_back({a, b});
        }

        for (std::size_t i = 0; i < kNumListasNetas; ++i) {
            const auto& lista = s.PeriodosNetos[i];
            std::int64_t diasDeFilas = 0;
            Single dias = 0;
            for (std::size_t k = 0; k < lista.size(); ++k) {
                const auto& f = lista[k];
                const Fecha a = *Fecha::leer(f.FAlta), b = *Fecha::leer(f.FBaja);
                ASSERT_LE(a, b) << "list " << i;
                ASSERT_EQ(f.ClaveAlta, a.clave());
                ASSERT_EQ(f.ClaveBaja, b.clave());
                if (k + 1 < lista.size()) {
                    // Strictly before, so no day belongs to two rows, not even the one on which
                    // one row ends and the next begins.
                    ASSERT_LT(b, *Fecha::leer(lista[k + 1].FAlta)) << "list " << i << " row " << k;
                }
                ASSERT_LE(*LeerSng(f.TiempoParcial), 100.0f);
                // Part-time work may credit fewer days than the calendar holds, but never more.
                ASSERT_LE(*LeerSng(f.Dias), static_cast<Single>(b - a + 1));
                if (i == 0) {
                    ASSERT_FALSE(clsSupuesto::EnParoIncaInva(f.Empresa)) << f.Empresa;
                } else {
                    ASSERT_EQ(f.Regimen, kNombresListasNetas[i]);
                }
                diasDeFilas += b - a + 1;
                dias += *LeerSng(f.Dias);
            }
            // The rows cover exactly the days of the list's periods, once.
            ASSERT_EQ(diasDeFilas, DiasDeLaUnion(cubiertos[i])) << "list " << i;
            ASSERT_EQ(s.DiasCotRegimen[i], dias) << "list " << i;
            ASSERT_LE(s.DiasEspRegimen[i], s.DiasCotRegimen[i]) << "list " << i;
        }
        // Overlapping jobs must not count twice, so the total cannot exceed the calendar days from
        // the first start to the last end.
        ASSERT_LE(s.TotalDiasCot, static_cast<Single>(ultima - primera + 1));
        ASSERT_GE(s.PorcentajeParcialidad, 0.0f);
        ASSERT_LE(s.PorcentajeParcialidad, 100.0f);
        ASSERT_LE(s.SituacionAlta, 2);

        // The same periods in another order give the same lists. Periods that
        // start on the same day keep the order in which they were entered,
        // and on equal percentages the later one gives its employer to the
        // shared days, so with such ties only dates and percentages are
        // bound to agree.
        ListaPeriodos barajados = c.periodos;
        std::shuffle(barajados.begin(), barajados.end(), az.motor());
        clsSupuesto t;
        Consolidar(t, c, barajados);
        std::vector<std::string> altas;
        for (const auto& p : c.periodos) altas.push_back(p.ClaveAlta);
        std::sort(altas.begin(), altas.end());
        // Once sorted, equal start keys stand side by side, so one adjacent pair is enough to
        // reveal a tie.
        const bool empates = std::adjacent_find(altas.begin(), altas.end()) != altas.end();
        conEmpates += empates;
        for (std::size_t i = 0; i < kNumListasNetas; ++i) {
            if (empates) {
                ASSERT_EQ(FechasYPorcentajes(t.PeriodosNetos[i]), FechasYPorcentajes(s.PeriodosNetos[i])) << "list " << i;
            } else {
                ASSERT_EQ(t.PeriodosNetos[i], s.PeriodosNetos[i]) << "list " << i;
            }
        }
        // With ties the shared days may go to another employer, so these results are compared only
        // when all starts differ.
        if (!empates) {
            ASSERT_EQ(t.TotalDiasCot, s.TotalDiasCot);
            ASSERT_EQ(t.DiasSovi, s.DiasSovi);
            ASSERT_EQ(t.PorcentajeParcialidad, s.PorcentajeParcialidad);
            ASSERT_EQ(t.CondicionMutualista, s.CondicionMutualista);
        }
    }
    // The careers do exercise both branches.
    EXPECT_GT(conEmpates, 0);
    EXPECT_LT(conEmpates, 3000);
}
