// Exploring ten years of retirement dates month by month (120 dates) of a
// 40-period career, against 120 separate calculations of that scenario: the
// exploration should cost no more, since it reads nothing again between
// dates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <vector>

#include <SQLiteCpp/Database.h>

#include "almacen/parametros.h"
#include "comun/carrera40.h"
#include "engine/calculo.h"
#include "engine/explorador.h"

namespace {

const jub::calculo::Parametros& Parametros() {
    static const jub::calculo::Parametros p = [] {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        return jub::calculo::CargarParametros(db);
    }();
    return p;
}

using jub::banco::Carrera40;

const jub::Fecha kDesde = *jub::Fecha::leer("31/03/2010");
const jub::Fecha kHasta = *jub::Fecha::leer("29/02/2020");

// The scenario at each of the 120 dates, with the modality the exploration
// computes there.
std::vector<jub::calculo::Entrada> Sueltas(const jub::calculo::Entrada& e) {
    std::vector<jub::calculo::Entrada> entradas;
    for (const auto& p : jub::explorador::Explorar(e, Parametros(), kDesde, kHasta).puntos) {
        entradas.push_back(jub::explorador::EnFecha(e, p.fecha));
        entradas.back().modalidad = p.modalidad;
    }
    return entradas;
}

// Argument: the scenario's own modality (1: ordinary retirement, computed
// alone from 65 on; 3: partial retirement, with ordinary retirement computed
// besides it from 65 on). Timed by the clock and by the processor time of
// the whole process: the exploration runs every other date on a second
// thread.
void BM_Explorar120Fechas(benchmark::State& state) {
    const auto e = Carrera40(static_cast<int>(state.range(0)));
    std::size_t calculos = 0;
    for (auto _ : state) {
        auto x = jub::explorador::Explorar(e, Parametros(), kDesde, kHasta);
        if (x.puntos.size() != 120) state.SkipWithError("deben ser 120 fechas");
        calculos = x.puntos.size();
        for (const auto& p : x.puntos) calculos += p.ordinaria ? 1 : 0;
        benchmark::DoNotOptimize(x.hitos.size());
    }
    state.counters["resultados"] = static_cast<double>(calculos);
}
BENCHMARK(BM_Explorar120Fechas)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

// The same 120 dates calculated one by one, each with the modality the
// exploration computes there (the scenario's own is not open before 65, and
// a calculation refused at the modality window costs less than a whole one).
void BM_120CalculosSueltos(benchmark::State& state) {
    const auto entradas = Sueltas(Carrera40(static_cast<int>(state.range(0))));
    if (entradas.size() != 120) state.SkipWithError("deben ser 120 fechas");
    for (auto _ : state) {
        for (const auto& entrada : entradas) {
            auto r = jub::calculo::Calcular(entrada, Parametros());
            benchmark::DoNotOptimize(r.supuesto.TotalBruto);
        }
    }
}
BENCHMARK(BM_120CalculosSueltos)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(2.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace

namespace {

double TiempoProceso() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double Reloj() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The exploration and the 120 separate calculations alternated in every
// iteration, so that both meet the same load of a shared machine: medians in
// ms of the clock and of the processor time of the process, and their ratios.
// The heap is kept between iterations, as the command line keeps it between
// the lines of a batch: the exploration holds every date's result until it
// ends, and a heap given back to the system at every iteration would be
// timed as its cost.
void BM_ExplorarFrenteASueltos(benchmark::State& state) {
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    const auto e = Carrera40(static_cast<int>(state.range(0)));
    const auto entradas = Sueltas(e);
    std::vector<double> relojX, cpuX, relojS, cpuS;
    for (auto _ : state) {
        double r0 = Reloj(), c0 = TiempoProceso();
        {
            auto x = jub::explorador::Explorar(e, Parametros(), kDesde, kHasta);
            benchmark::DoNotOptimize(x.hitos.size());
        }
        relojX.push_back(Reloj() - r0);
        cpuX.push_back(TiempoProceso() - c0);
        r0 = Reloj();
        c0 = TiempoProceso();
        for (const auto& entrada : entradas) {
            auto r = jub::calculo::Calcular(entrada, Parametros());
            benchmark::DoNotOptimize(r.supuesto.TotalBruto);
        }
        relojS.push_back(Reloj() - r0);
        cpuS.push_back(TiempoProceso() - c0);
    }
    state.counters["explorar_reloj_ms"] = Mediana(relojX);
    state.counters["explorar_cpu_ms"] = Mediana(cpuX);
    state.counters["sueltos_reloj_ms"] = Mediana(relojS);
    state.counters["sueltos_cpu_ms"] = Mediana(cpuS);
    state.counters["razon_reloj"] = Mediana(relojX) / Mediana(relojS);
    state.counters["razon_cpu"] = Mediana(cpuX) / Mediana(cpuS);
}
BENCHMARK(BM_ExplorarFrenteASueltos)->Arg(1)->Arg(3)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
