// Cost of opening the bases of a 180-month scenario, filling its gaps and
// saving it, on a copy of the installation database: what moving forward
// from the periods window does after the recalculation.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "almacen/conexion.h"
#include "almacen/persistencia.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"
#include "ui/services/interfaz.h"

namespace {
namespace fs = std::filesystem;

jub::FilaPeriodo Fila(const char* empresa, const char* alta, const char* baja, const char* parcial) {
    return {"General", empresa, alta, baja, parcial, "", jub::ClaveOrden(alta), jub::ClaveOrden(baja)};
}

void BM_CargarBasesLagunasGuardar180(benchmark::State& state) {
    jub::Grabadora g;
    jub::EstablecerDialogo(&g);
    std::string plantilla = (fs::temp_directory_path() / "jubilometro-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(plantilla.data());
    fs::copy_file(JUB_INSTALACION_MDB, dir / "Jubilmat.mdb");
    jub::cnBaseDatos.Abrir(dir / "Jubilmat.mdb");
    jub::clsInterfaz oi;
    oi.CargarTablas();
    jub::clsSupuesto& s = oi.NuevoObjetoSupuesto();
    s.Nombre = "BANCO DE PRUEBAS";
    s.FNacimiento = *jub::Fecha::leer("01/01/1944");
    s.fJubilacion(*jub::Fecha::leer("31/12/2009"));
    CrearDatosPerson(s);
    // Half-time work, benefit, gaps and a month started on day 15 across the window.
    s.Periodos = {Fila(" ACME ", "01/01/1970", "31/12/1998", "100,00"),
                  Fila(" BETA ", "01/03/2000", "31/12/2003", "50,00"),
                  Fila(" DESEMPLEO ", "01/01/2004", "30/06/2005", "100,00"),
                  Fila(" OBRA ", "15/10/2007", "31/12/2009", "100,00")};
    s.CalculoDefinitivo = false;
    s.Recalcular();
    s.RegimenTramitador = "General";
    for (auto _ : state) {
        // Gaps emptied again so that every iteration fills them.
        jub::cnBaseDatos.Ejecutar("UPDATE wjBases SET Base='', Total='' WHERE NumSupuesto=?",
                                  {std::int64_t{s.Numero}});
        oi.CargarBases();
        s.RellenarBases("Lagunas");
        GuardarSupuesto(s);
        benchmark::DoNotOptimize(s.rsBases.filas().data());
    }
    state.counters["filas"] = static_cast<double>(s.rsBases.filas().size());
    state.counters["errores"] = static_cast<double>(g.mensajes.size());
    jub::cnBaseDatos.Cerrar();
    jub::EstablecerDialogo(nullptr);
    fs::remove_all(dir);
}
BENCHMARK(BM_CargarBasesLagunasGuardar180)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
