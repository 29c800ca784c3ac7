// Cost of consolidating and tallying a 40-period career with overlaps, as
// every definitive recalculation does.
#include <benchmark/benchmark.h>

#include "engine/scenario/clsSupuesto.h"
#include "startup/numeros.h"

namespace {

jub::FilaPeriodo Fila(const char* regimen, const char* empresa, jub::Fecha alta, jub::Fecha baja,
                      const char* porcentaje) {
    jub::FilaPeriodo f{regimen, empresa, alta.texto(), baja.texto(), porcentaje, "", alta.clave(), baja.clave()};
    f.Dias = jub::TextoPorDefecto(jub::clsSupuesto::DiasCotizados(alta, baja, porcentaje, empresa));
    return f;
}

// 40 periods from 1965 to 2010: jobs of about a year and a half that
// overlap the next by a month, a part-time job across several of them,
// unemployment, military service and a few self-employed spells.
jub::ListaPeriodos Carrera40() {
    static const char* const kRegimenes[] = {"General", "General", "Autónomos", "General", "Carbón",
                                             "Empleados hogar", "General", "Agrario ajena"};
    static const char* const kEmpresas[] = {" ACME ", " PARO ", " RENFE ", " OTRA ", " CONVENIO ESPECIAL "};
    jub::ListaPeriodos l;
    jub::Fecha alta = jub::Fecha::desdeAMD(1965, 3, 1);
    for (int k = 0; k < 40; ++k) {
        const jub::Fecha baja = alta + 540;
        const char* empresa = k == 2 ? " SERVICIO MILITAR OBLIGATORIO " : kEmpresas[k % 5];
        const char* porcentaje = k % 7 == 3 ? "50,00" : (k % 11 == 5 ? "20,00" : "100,00");
        l.push_back(Fila(kRegimenes[k % 8], empresa, alta, k % 9 == 4 ? baja + 900 : baja, porcentaje));
        alta = baja - 30;
    }
    // Entered out of order, as a user adds them.
    std::swap(l[3], l[30]);
    std::swap(l[10], l[25]);
    return l;
}

void BM_ConsolidacionCarrera40(benchmark::State& state) {
    const jub::ListaPeriodos carrera = Carrera40();
    jub::clsSupuesto s;
    s.fJubilacion(jub::Fecha::desdeAMD(2030, 6, 30));
    s.CalculoDefinitivo = true;
    for (auto _ : state) {
        s.Periodos = carrera;
        s.HallarUltimaEmpresa();
        s.CalcularUnAnoAntes();
        s.CalcularInicioEspecifico();
        s.ConsolidarPeriodos();
        s.CalcularSituacionAlta();
        // (A float passed to DoNotOptimize is mangled by g++ 12 at -O2: the
        // lists' storage is what is kept alive instead.)
        benchmark::DoNotOptimize(s.PeriodosNetos.data());
        benchmark::ClobberMemory();
    }
    state.counters["filas_todos"] = static_cast<double>(s.PeriodosNetos[0].size());
    state.counters["dias"] = s.TotalDiasCot;
}
BENCHMARK(BM_ConsolidacionCarrera40)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// While periods are being entered only list "Todos" is rebuilt.
void BM_ConsolidacionProvisionalCarrera40(benchmark::State& state) {
    const jub::ListaPeriodos carrera = Carrera40();
    jub::clsSupuesto s;
    s.fJubilacion(jub::Fecha::desdeAMD(2030, 6, 30));
    s.CalculoDefinitivo = false;
    for (auto _ : state) {
        s.Periodos = carrera;
        s.CalcularUnAnoAntes();
        s.CalcularInicioEspecifico();
        s.ConsolidarPeriodos();
        benchmark::DoNotOptimize(s.PeriodosNetos.data());
        benchmark::ClobberMemory();
    }
    state.counters["dias"] = s.TotalDiasCot;
}
BENCHMARK(BM_ConsolidacionProvisionalCarrera40)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

namespace {

// n four-day periods, each starting a day after the previous one (every day
// covered by up to four of them), or, with `separados`, each starting the
// day after the previous one ended. The first shape once cost the square of
// its length.
jub::ListaPeriodos Encadenados(int n, bool separados) {
    static const char* const kEmpresas[] = {" ACME ", " BETA ", " GAMMA "};
    jub::ListaPeriodos l;
    l.reserve(static_cast<std::size_t>(n));
    jub::Fecha alta = jub::Fecha::desdeAMD(1950, 1, 1);
    for (int k = 0; k < n; ++k) {
        l.push_back(Fila("General", kEmpresas[k % 3], alta, alta + 3, k % 5 == 2 ? "50,00" : "100,00"));
        alta = alta + (separados ? 4 : 1);
    }
    return l;
}

void BM_ConsolidacionEncadenados(benchmark::State& state) {
    const bool separados = state.range(1) != 0;
    const jub::ListaPeriodos carrera = Encadenados(static_cast<int>(state.range(0)), separados);
    jub::clsSupuesto s;
    s.fJubilacion(jub::Fecha::desdeAMD(2100, 12, 31));
    s.CalculoDefinitivo = true;
    for (auto _ : state) {
        s.Periodos = carrera;
        s.CalcularUnAnoAntes();
        s.CalcularInicioEspecifico();
        s.ConsolidarPeriodos();
        benchmark::DoNotOptimize(s.PeriodosNetos.data());
        benchmark::ClobberMemory();
    }
    state.counters["filas_todos"] = static_cast<double>(s.PeriodosNetos[0].size());
    state.counters["dias"] = s.TotalDiasCot;
}
// range(0): periods; range(1): 1 = one after another without overlaps.
BENCHMARK(BM_ConsolidacionEncadenados)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
