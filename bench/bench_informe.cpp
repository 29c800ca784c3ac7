// The report of a 15-year bases window and 30 work periods written to PDF;
// the same with its optional parts: the annex that explains every figure
// (laid out twice: once to count its pages) and the page "Otras fechas"
// (the exploration prepared before, as the print dialog does).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <SQLiteCpp/Database.h>
#include <filesystem>
#include <memory>

#include "almacen/parametros.h"
#include "report/qt/impresora_qt.h"
#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"

namespace {

// The fonts need a GUI application; no display is used.
void asegurarAplicacion() {
    static int argc = 1;
    static char nombre[] = "jub_bench";
    static char* argv[] = {nombre, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

void BM_InformePdf(benchmark::State& state) {
    asegurarAplicacion();
    jub::Grabadora dialogo;
    jub::EstablecerDialogo(&dialogo);
    const auto ruta = (std::filesystem::temp_directory_path() / "jub_bench_informe.pdf").string();
    const jub::clsSupuesto modelo = jub::prueba::SupuestoConDerecho(30, 180);
    for (auto _ : state) {
        jub::clsSupuesto s = modelo;
        const auto r = jub::ImprimirPdf(s, ruta);
        if (r != jub::ResultadoImpresion::Impreso) state.SkipWithError("the report was not printed");
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ruta));
    std::filesystem::remove(ruta);
    jub::EstablecerDialogo(nullptr);
}
BENCHMARK(BM_InformePdf)->Unit(benchmark::kMillisecond);

// The report with the parts given by state.range(0): 1 the annex, 2 the
// page "Otras fechas", 3 both.
void BM_InformePdfConPartes(benchmark::State& state) {
    asegurarAplicacion();
    jub::Grabadora dialogo;
    jub::EstablecerDialogo(&dialogo);
    const auto ruta = (std::filesystem::temp_directory_path() / "jub_bench_informe_partes.pdf").string();
    const jub::clsSupuesto modelo = jub::prueba::SupuestoConDerecho(30, 180);
    jub::Anexos anexos;
    anexos.explicacion = (state.range(0) & 1) != 0;
    if (state.range(0) & 2) {
        // Ten years of dates of a career that goes on to each of them.
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        const jub::calculo::Parametros p = jub::calculo::CargarParametros(db);
        const jub::calculo::Entrada e = jub::prueba::UnSoloEmpleo("10/03/1950", "10/03/2015", "01/01/1975",
                                                                  jub::calculo::Relleno::Maximas, 1, "EXPLORA");
        anexos.fechas = std::make_shared<const jub::explorador::Exploracion>(jub::explorador::Explorar(e, p));
        anexos.estimadoDesde = p.fMaxMinReales + 1;
    }
    for (auto _ : state) {
        jub::clsSupuesto s = modelo;
        const auto r = jub::ImprimirPdf(s, ruta, jub::Hoy(), anexos);
        if (r != jub::ResultadoImpresion::Impreso) state.SkipWithError("the report was not printed");
        benchmark::DoNotOptimize(r);
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(ruta));
    std::filesystem::remove(ruta);
    jub::EstablecerDialogo(nullptr);
}
BENCHMARK(BM_InformePdfConPartes)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
