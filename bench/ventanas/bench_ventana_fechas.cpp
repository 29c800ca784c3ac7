// Opening "Otras fechas" for a 40-period career, as the summary opens it:
// the reference tables read from the database, the exploration from the
// first date with a right to the 70th birthday, the window built, shown and
// painted offscreen. The exploration alone and the reading of the tables are
// measured beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <SQLiteCpp/Database.h>

#include "almacen/parametros.h"
#include "comun/carrera40.h"
#include "engine/explorador.h"
#include "ui/ventanas/fechas.h"

namespace {

using jub::banco::Carrera40;

SQLite::Database& Base() {
    static SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    return db;
}

// Argument: the scenario's own modality (3: partial retirement, with
// ordinary retirement computed besides it from 65 on).
void BM_AbrirOtrasFechas(benchmark::State& state) {
    const auto e = Carrera40(static_cast<int>(state.range(0)));
    std::size_t fechas = 0;
    for (auto _ : state) {
        jub::calculo::Parametros p = jub::calculo::CargarParametros(Base());
        const jub::Fecha estimado = p.fMaxMinReales + 1;
        jub::VentanaFechas v;
        v.Explorar(e, std::move(p), estimado);
        const QPixmap imagen = v.grab();
        benchmark::DoNotOptimize(imagen.cacheKey());
        fechas = v.Exploracion().puntos.size();
    }
    state.counters["fechas"] = static_cast<double>(fechas);
}
BENCHMARK(BM_AbrirOtrasFechas)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->MinTime(1.0)->MeasureProcessCPUTime()->UseRealTime();

void BM_SoloLaExploracion(benchmark::State& state) {
    const auto e = Carrera40();
    const jub::calculo::Parametros p = jub::calculo::CargarParametros(Base());
    for (auto _ : state) {
        auto x = jub::explorador::Explorar(e, p, {}, {}, jub::explorador::RellenoAnadidos::Minimas);
        benchmark::DoNotOptimize(x.puntos.size());
    }
}
BENCHMARK(BM_SoloLaExploracion)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The part of the opening that reads the reference tables.
void BM_LeerTablas(benchmark::State& state) {
    for (auto _ : state) {
        auto p = jub::calculo::CargarParametros(Base());
        benchmark::DoNotOptimize(p.fTopeSupuesto);
    }
}
BENCHMARK(BM_LeerTablas)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
