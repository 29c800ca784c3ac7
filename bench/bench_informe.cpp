// The report of a 15-year bases window and 30 work periods written to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <filesystem>

#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"
#include "ui/impresion/impresora_qt.h"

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

}  // namespace
