// Opening "Otras fechas" for a 40-period career, as the summary opens it:
// the reference tables read from the database, the exploration from the
// first date with a right to the 70th birthday, the window built, shown and
// painted offscreen. The exploration alone and the reading of the tables are
// measured beside it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <SQLiteCpp/Database.h>

#include "engine/explorador.h"
#include "ui/ventanas/fechas.h"

namespace {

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

SQLite::Database& Base() {
    static SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    return db;
}

void BM_AbrirOtrasFechas(benchmark::State& state) {
    const auto e = Carrera40();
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
BENCHMARK(BM_AbrirOtrasFechas)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
