// Cost of adding one period on the work periods window of a 60-period
// scenario: the checks, the new row, the recount of the days and the reset
// of the boxes, as the user sees it after pressing "Añadir".
#include <benchmark/benchmark.h>

#include <algorithm>

#include "../tests/comun/navegacion_prueba.h"
#include "startup/mensajes.h"
#include "ui/screens/frmPeriodos/modelo.h"

namespace {

// 60 periods from 1966 to 2012 of about nine months each, overlapping the
// next by a week, with some part-time and unemployment spells.
jub::ListaPeriodos Carrera60() {
    static const char* const kRegimenes[] = {"General", "General", "Autónomos", "Carbón", "Agrario ajena"};
    static const char* const kEmpresas[] = {" ACME ", " PARO ", " TALLERES ", " OBRAS ", " CONVENIO ESPECIAL "};
    jub::ListaPeriodos l;
    jub::Fecha alta = jub::Fecha::desdeAMD(1966, 3, 1);
    for (int k = 0; k < 60; ++k) {
        const jub::Fecha baja = alta + 280;
        const char* porcentaje = (k % 7 == 3 && alta.ano() >= 1999) ? "50,00" : "100,00";
        const char* empresa = kEmpresas[k % 5];
        jub::FilaPeriodo f{kRegimenes[k % 5], empresa, alta.texto(), baja.texto(), porcentaje, "", alta.clave(),
                           baja.clave()};
        f.Dias = jub::TextoPorDefecto(jub::clsSupuesto::DiasCotizados(alta, baja, porcentaje, empresa));
        l.push_back(f);
        alta = baja - 7;
    }
    return l;
}

// A scenario with that career, open on the navigation.
jub::clsSupuesto& AbrirCarrera60(prueba::NavegacionGrabada& nav) {
    jub::clsSupuesto& s = nav.NuevoObjetoSupuesto();
    s.FNacimiento = jub::Fecha::desdeAMD(1950, 3, 15);
    s.fJubilacion(jub::Fecha::desdeAMD(2015, 3, 15));
    s.Periodos = Carrera60();
    return s;
}

void BM_AñadirPeriodoA60(benchmark::State& state) {
    jub::Grabadora g;
    jub::EstablecerDialogo(&g);
    prueba::NavegacionGrabada nav;
    jub::clsSupuesto& s = AbrirCarrera60(nav);
    jub::ModeloPeriodos m(nav);
    m.Cargar();
    for (auto _ : state) {
        m.CambiarEmpresa("construcciones del norte");
        m.CambiarAlta("01/06/1994");
        m.CambiarBaja("31/12/1996");
        m.CambiarTiempoParcial("75");
        m.AñadirPeriodo();
        state.PauseTiming();
        if (s.Periodos.size() != 61 || !g.mensajes.empty()) state.SkipWithError("the period was not added");
        s.Periodos.erase(std::find_if(s.Periodos.begin(), s.Periodos.end(),
                                      [](const jub::FilaPeriodo& f) { return f.Empresa == " CONSTRUCCIONES DEL NORTE "; }));
        state.ResumeTiming();
    }
    state.counters["dias"] = s.TotalDiasCot;
    jub::EstablecerDialogo(nullptr);
}
BENCHMARK(BM_AñadirPeriodoA60)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

// The picture of the same career that the window lays out after each
// change: lanes, bars, the overlaps and gaps of the consolidated list.
void BM_LineaCarreraA60(benchmark::State& state) {
    jub::Grabadora g;
    jub::EstablecerDialogo(&g);
    prueba::NavegacionGrabada nav;
    jub::clsSupuesto& s = AbrirCarrera60(nav);
    jub::ModeloPeriodos m(nav);
    m.Cargar();
    m.CambiarEmpresa("construcciones del norte");
    m.CambiarAlta("01/06/1994");
    m.CambiarBaja("31/12/1996");
    m.AñadirPeriodo();
    if (s.Periodos.size() != 61 || !g.mensajes.empty()) state.SkipWithError("the period was not added");
    std::size_t bandas = 0;
    for (auto _ : state) {
        const jub::DibujoCarrera d = m.Carrera();
        bandas = d.superpuestos.size() + d.lagunas.size();
        benchmark::DoNotOptimize(bandas);
    }
    state.counters["bandas"] = static_cast<double>(bandas);
    jub::EstablecerDialogo(nullptr);
}
BENCHMARK(BM_LineaCarreraA60)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
