// Exploring ten years of retirement dates month by month (120 dates) of a
// 40-period career, against 120 separate calculations of that scenario: the
// exploration should cost no more, since it reads nothing again between
// dates.
#include <benchmark/benchmark.h>

#include <vector>

#include <SQLiteCpp/Database.h>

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

// 40 periods from 1968, the last reaching the retirement date at 65.
jub::calculo::Entrada Carrera40() {
    jub::calculo::Entrada e;
    e.nombre = "EXPLORA";
    e.nacimiento = *jub::Fecha::leer("10/03/1950");
    e.jubilacion = *jub::Fecha::leer("10/03/2015");
    const jub::Fecha primero = *jub::Fecha::leer("01/01/1968");
    const int dias = (e.jubilacion - primero) / 40;
    jub::Fecha inicio = primero;
    for (int i = 0; i < 40; ++i) {
        const jub::Fecha fin = i == 39 ? e.jubilacion : inicio + (dias - 2);
        jub::calculo::PeriodoEntrada p;
        p.regimen = "General";
        p.empresa = "EMPRESA " + std::to_string(i);
        p.desde = inicio;
        p.hasta = fin;
        e.periodos.push_back(p);
        inicio = fin + 1;
    }
    e.relleno = jub::calculo::Relleno::Minimas;
    e.modalidad = 1;
    return e;
}

const jub::Fecha kDesde = *jub::Fecha::leer("31/03/2010");
const jub::Fecha kHasta = *jub::Fecha::leer("29/02/2020");

void BM_Explorar120Fechas(benchmark::State& state) {
    const auto e = Carrera40();
    for (auto _ : state) {
        auto x = jub::explorador::Explorar(e, Parametros(), kDesde, kHasta);
        if (x.puntos.size() != 120) state.SkipWithError("deben ser 120 fechas");
        benchmark::DoNotOptimize(x.hitos.size());
    }
}
BENCHMARK(BM_Explorar120Fechas)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same 120 dates calculated one by one, each with the modality the
// exploration computes there (the scenario's own is not open before 65, and
// a calculation refused at the modality window costs less than a whole one).
void BM_120CalculosSueltos(benchmark::State& state) {
    const auto e = Carrera40();
    std::vector<jub::calculo::Entrada> entradas;
    for (const auto& p : jub::explorador::Explorar(e, Parametros(), kDesde, kHasta).puntos) {
        entradas.push_back(jub::explorador::EnFecha(e, p.fecha));
        entradas.back().modalidad = p.modalidad;
    }
    if (entradas.size() != 120) state.SkipWithError("deben ser 120 fechas");
    for (auto _ : state) {
        for (const auto& entrada : entradas) {
            auto r = jub::calculo::Calcular(entrada, Parametros());
            benchmark::DoNotOptimize(r.supuesto.TotalBruto);
        }
    }
}
BENCHMARK(BM_120CalculosSueltos)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
