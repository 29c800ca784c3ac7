// A definitive recalculation of a long career, with the reference tables
// already in memory.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>

#include "almacen/tablas.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

namespace {

// Makes one row as the career holds it: the counted days come from DiasCotizados, which takes the
// part-time share and the company into account, and both dates go in as text and as key.
jub::FilaPeriodo periodo(const std::string& regimen, const std::string& empresa, jub::Fecha alta, jub::Fecha baja,
                         const std::string& parcial) {
    const float dias = jub::clsSupuesto::DiasCotizados(alta, baja, parcial, empresa);
    return {regimen, empresa, alta.texto(), baja.texto(), parcial, jub::TextoPorDefecto(dias), alta.clave(),
            baja.clave()};
}

void BM_RecalcularDefinitivo40Periodos(benchmark::State& state) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const jub::TablasReferencia tablas = jub::LeerTablasReferencia(db);
    jub::Grabadora g;
    jub::EstablecerDialogo(&g);
    jub::clsSupuesto s;
    s.Referencia = &tablas;
    s.FNacimiento = *jub::Fecha::leer("10/03/1946");
    s.fJubilacion(*jub::Fecha::leer("10/03/2011"));
    s.MostrarMsgNoAlta = false;
    // 40 periods of about a year each, some overlapping, two regimes, part time.
    jub::Fecha inicio = *jub::Fecha::leer("01/01/1971");
    // Each start falls 360 days after the one before (370 on, then 10 back), so neighbours
    // overlap. The last start is 39 * 360 = 14040 days in, in June 2009, and that period runs on
    // to the retirement date.
    for (int i = 0; i < 40; ++i) {
        const jub::Fecha fin = i == 39 ? s.fJubilacion() : inicio + 370;
        s.Periodos.push_back(periodo(i % 5 == 4 ? "Autónomos" : "General", " EMPRESA " + std::to_string(i) + " ",
                                     inicio, fin, i % 7 == 3 ? "50,00" : "100,00"));
        inicio = fin - 10;
    }
    for (auto _ : state) {
        // Set again on each pass, so that the recalculation is a definitive one whatever the pass
        // before left in the flag.
        s.CalculoDefinitivo = true;
        s.Recalcular();
        benchmark::DoNotOptimize(s.Observaciones.data());
        benchmark::DoNotOptimize(s.PeriodosNetos[0].data());
    }
    if (!s.DerechoJubilacion) state.SkipWithError("the sample career should qualify");
    // The recorder is a local of this function, so the dialog must stop pointing at it before it
    // goes.
    jub::EstablecerDialogo(nullptr);
}
BENCHMARK(BM_RecalcularDefinitivo40Periodos)->Unit(benchmark::kMicrosecond);

}  // namespace
