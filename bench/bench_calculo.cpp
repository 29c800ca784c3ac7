// The calculation as a function, measured: a whole 40-period career, a
// batch of 1000 varied careers calculated in memory and calculated and
// stored, and the growth with the number of periods.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "cli/guardar.h"
#include "cli/salida.h"
#include "engine/calculo.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "ui/services/interfaz.h"

namespace fs = std::filesystem;

namespace {

// Loaded on the first call and then shared, read-only, by all the benchmarks here. The database is
// closed as soon as the lambda returns.
const jub::calculo::Parametros& Params() {
    static const jub::calculo::Parametros p = [] {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        return jub::calculo::CargarParametros(db);
    }();
    return p;
}

// A career of `n` periods of a fortnight or so from 1968 on, some part time,
// two regimes, some unemployment, ending on the retirement date; minimum
// bases filled and ordinary retirement chosen.
jub::calculo::Entrada Carrera(int n) {
    jub::calculo::Entrada e;
    e.nombre = "CARRERA " + std::to_string(n);
    e.nacimiento = *jub::Fecha::leer("10/03/1946");
    e.jubilacion = *jub::Fecha::leer("10/03/2011");
    const jub::Fecha primero = *jub::Fecha::leer("01/01/1968");
    // Whole days per period, rounded down. From 01/01/1968 to 10/03/2011 there are 15774 days, so
    // 40 periods give 394 and 1000 give 15. The value must be at least 2, or a period would end
    // before it starts.
    const int dias = (e.jubilacion - primero) / n;
    jub::Fecha inicio = primero;
    for (int i = 0; i < n; ++i) {
        // Each period starts the day after the previous one ends, so with 40 periods the start
        // moves 393 days each time. The last one is stretched to the retirement date and takes up
        // what the rounding left over.
        const jub::Fecha fin = i == n - 1 ? e.jubilacion : inicio + (dias - 2);
        jub::calculo::PeriodoEntrada p;
        p.regimen = i % 5 == 4 ? "Autónomos" : "General";
        // With 40 periods this makes 6, 17 and 28 unemployment. Number 39 also matches the
        // remainder but falls on "Autónomos", so it keeps an ordinary company name.
        p.empresa = i % 11 == 6 && p.regimen == "General" ? "PARO" : "EMPRESA " + std::to_string(i);
        p.desde = inicio;
        p.hasta = fin;
        // 5000 is half of the full 10000. With 40 periods only numbers 31 and 38 get it, since the
        // earlier matches start before 1999.
        p.tiempoParcial = (i % 7 == 3 && inicio > *jub::Fecha::leer("01/01/1999")) ? 5000 : 10000;
        e.periodos.push_back(p);
        inicio = fin + 1;
    }
    e.relleno = jub::calculo::Relleno::Minimas;
    e.modalidad = 1;
    e.conyuge = 1;
    return e;
}

void BM_Calcular40Periodos(benchmark::State& state) {
    const auto e = Carrera(40);
    const auto& p = Params();
    // Tried once outside the timing: a career that gave no pension could end the calculation early
    // and make the figure look better than it is.
    if (jub::calculo::Calcular(e, p).supuesto.ImportePension <= 0) state.SkipWithError("la carrera debe dar pensión");
    for (auto _ : state) {
        auto r = jub::calculo::Calcular(e, p);
        benchmark::DoNotOptimize(r.supuesto.TotalBruto);
    }
}
BENCHMARK(BM_Calcular40Periodos)->Unit(benchmark::kMicrosecond);

// The cost against the number of periods (the same career cut finer).
void BM_CalcularPeriodos(benchmark::State& state) {
    // The argument is the number of periods, 100 or 1000. The career is built before the loop, so
    // only the calculation is timed.
    const auto e = Carrera(static_cast<int>(state.range(0)));
    const auto& p = Params();
    for (auto _ : state) {
        auto r = jub::calculo::Calcular(e, p);
        benchmark::DoNotOptimize(r.supuesto.TotalBruto);
    }
}
BENCHMARK(BM_CalcularPeriodos)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The careers of `bench/carreras.py 1000 17`.
const std::vector<std::string>& Carreras() {
    // The script runs once per process, and both batch benchmarks reuse its lines, so they measure
    // the same careers. It needs python3 on the path.
    static const std::vector<std::string> lineas = [] {
        std::vector<std::string> v;
        const std::string orden = "python3 " JUB_BENCH_FUENTES "/carreras.py 1000 17";
        FILE* f = popen(orden.c_str(), "r");
        if (!f) throw std::runtime_error("no se puede ejecutar carreras.py");
        std::string linea;
        char buf[65536];
        // fgets returns at most 65535 characters at a time, so a longer line arrives in pieces
        // that are joined until the newline appears.
        while (fgets(buf, sizeof buf, f)) {
            linea += buf;
            if (!linea.empty() && linea.back() == '\n') {
                linea.pop_back();
                v.push_back(std::move(linea));
                // A moved-from string has no guaranteed content; clearing it makes sure the next
                // line starts empty.
                linea.clear();
            }
        }
        pclose(f);
        return v;
    }();
    return lineas;
}

// The batch as a function: read each line, calculate, write its line.
void BM_Lote1000Directo(benchmark::State& state) {
    const auto& lineas = Carreras();
    const auto& p = Params();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& l : lineas) {
            // Parsing and formatting are timed together with the calculation. The sum of the
            // output sizes gives the compiler a result that it must keep.
            const auto lectura = jub::cli::LeerEscenario(l);
            if (!lectura.escenario) continue;
            const auto r = jub::calculo::Calcular(jub::cli::EntradaDe(*lectura.escenario), p);
            bytes += jub::cli::LineaLote(r, *lectura.escenario).size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lineas.size()));
}
BENCHMARK(BM_Lote1000Directo)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The batch with --db: each scenario calculated and stored in a working
// copy, emptied after each scenario.
void BM_Lote1000Guardado(benchmark::State& state) {
    const auto& lineas = Carreras();
    // An array, not a pointer to a literal, because mkdtemp changes it in place. The same array
    // names the folder to delete at the end.
    char plantilla[] = "/tmp/bench-calculo-XXXXXX";
    if (!mkdtemp(plantilla)) {
        state.SkipWithError("sin carpeta temporal");
        return;
    }
    const fs::path ruta = fs::path(plantilla) / "Jubilmat.mdb";
    // An empty result means that the copy succeeded.
    if (!jub::CopiarArchivo(JUB_INSTALACION_MDB, ruta).empty()) {
        state.SkipWithError("no se puede copiar la instalación");
        return;
    }
    jub::Grabadora silencio;
    jub::EstablecerDialogo(&silencio);
    jub::cnBaseDatos.Abrir(ruta);
    auto& db = jub::cnBaseDatos.Base();
    // Gives up durability for speed: no waiting for the disk, the rollback journal in memory and
    // the file lock held throughout. A crash could damage the file, which matters little for a
    // temporary copy.
    db.exec("PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA locking_mode=EXCLUSIVE");
    {
        // The calculation's global date limit is taken from the database just opened; a null or
        // unreadable value leaves a default date. The block ends the statement before the timed
        // loop begins.
        SQLite::Statement q(db, "SELECT TopeSupuesto FROM wjMaestro");
        if (q.executeStep() && !q.getColumn(0).isNull())
            jub::fTopeSupuesto = jub::Fecha::leer(q.getColumn(0).getString()).value_or(jub::Fecha());
    }
    // Needs the open database, and is done once here so that loading the tables is not timed.
    jub::Interfaz().CargarTablas();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto& l : lineas) {
            const auto lectura = jub::cli::LeerEscenario(l);
            if (!lectura.escenario) continue;
            const auto r = jub::cli::CalcularYGuardar(Params(), *lectura.escenario, "", false, false);
            bytes += r.texto.size();
            // Part of the timed work. Each scenario finds the tables empty, so the cost does not
            // grow along the batch, and removing the sqlite_sequence row restarts the automatic
            // numbering.
            db.exec("DELETE FROM wjBases; DELETE FROM wjPeriodos; DELETE FROM wjDatosPerson; "
                    "DELETE FROM sqlite_sequence WHERE name = 'wjDatosPerson'");
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * lineas.size()));
    // Closed before its folder is deleted. The reference db must not be used after this.
    jub::cnBaseDatos.Cerrar();
    jub::EstablecerDialogo(nullptr);
    std::error_code ec;
    fs::remove_all(plantilla, ec);
}
BENCHMARK(BM_Lote1000Guardado)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
