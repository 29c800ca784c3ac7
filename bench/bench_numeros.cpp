// Cost of the number and date helpers that every list and report row uses.
#include <benchmark/benchmark.h>

#include "startup/fecha.h"
#include "startup/numeros.h"

namespace {

void BM_FormatoImporte(benchmark::State& state) {
    float v = 1234.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jub::Formato(v, "###,###,##0.00"));
        v += 0.01f;
    }
}
BENCHMARK(BM_FormatoImporte);

void BM_LeerFecha(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(jub::Fecha::leer("29/02/2008"));
}
BENCHMARK(BM_LeerFecha);

void BM_RedondearCentimos(benchmark::State& state) {
    float v = 1023.4567f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jub::RedondearSng(v, 2));
        v += 0.001f;
    }
}
BENCHMARK(BM_RedondearCentimos);

}  // namespace
