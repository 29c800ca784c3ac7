// Cost of a start on a working database of the current layout: placing,
// opening, the structure check, the version stamp and the refresh check.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <filesystem>
#include <string>

#include "almacen/esquema.h"
#include "almacen/inicio.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"

namespace {
namespace fs = std::filesystem;

// Pads to two characters, so 7 gives "07" and 12 stays "12". The joined year and month below then
// always has six characters, such as "200807", and sorts by date as text.
std::string dosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// An installation copy with as many rows as the real one: months from 1961
// to 2100, years to 2100.
void crearInstalacion(const fs::path& archivo) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // One transaction holds the thousands of inserts; without it SQLite would commit each row on
    // its own and the preparation would take far longer.
    db.exec("BEGIN");
    jub::esquema::CrearTablasActuales(db);
    db.exec("INSERT INTO wjMaestro VALUES ('17', '31/12/2009')");
    // Begins with a comma so that it can follow the year or any other first value; it adds twelve
    // values, one for each month.
    const std::string meses12 = ", 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08, 1.09, 1.10, 1.11, 1.12";
    for (int ano = 1961; ano <= 2100; ++ano) {
        const std::string a = std::to_string(ano);
        db.exec("INSERT INTO wjIpc92 VALUES (" + a + meses12 + ")");
        // The year ranges overlap on purpose: 2006 goes into all four index tables, while 2008 is
        // past the end of wjIpc01.
        if (ano >= 2002) db.exec("INSERT INTO wjIpc2100 VALUES (" + a + meses12 + ")");
        if (ano >= 2002 && ano <= 2007) db.exec("INSERT INTO wjIpc01 VALUES (" + a + meses12 + ")");
        if (ano >= 2006) db.exec("INSERT INTO wjIPC06 VALUES (" + a + meses12 + ")");
        if (ano >= 1985) {
            db.exec("INSERT INTO wjMaxMinJub2100 VALUES ('" + a + "', 600, 500, 560, 470, 2300, 340)");
            if (ano <= 2008) db.exec("INSERT INTO wjMaxMinJub VALUES ('" + a + "', 600, 500, 560, 470, 2300, 340)");
        }
        for (int mes = 1; mes <= 12; ++mes) {
            const std::string m = dosCifras(mes);
            // For March 1961 the first three values are '03', '1961' and '196103'. The 140 years
            // give 1680 rows here, and those up to 2008 give 576 in wjFicticios.
            db.exec("INSERT INTO wjFicticios2100 VALUES ('" + m + "', '" + a + "', '" + a + m + "', 1" + meses12 + ")");
            if (ano <= 2008)
                db.exec("INSERT INTO wjFicticios VALUES ('" + m + "', '" + a + "', '" + a + m + "', 1" + meses12 + ")");
            if (ano >= 1985) {
                db.exec("INSERT INTO wjMaxMin2100 VALUES ('" + m + "', '" + a + "', 665, 817, 665, 665, 817, 665, 3074)");
                if (ano <= 2008)
                    db.exec("INSERT INTO wjMaxMin VALUES ('" + m + "', '" + a + "', 665, 817, 665, 665, 817, 665, 3074)");
            }
        }
    }
    db.exec("COMMIT");
}

// Twenty scenarios with their periods and fifteen years of bases.
void anadirSupuestos(const fs::path& archivo) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READWRITE);
    db.exec("BEGIN");
    for (int n = 1; n <= 20; ++n) {
        const std::string s = std::to_string(n);
        db.exec("INSERT INTO wjDatosPerson VALUES (" + s + ", 'Persona " + s +
                "', '05/03/1950', '05/03/2015', 1, 0, 1, 0, '0', NULL)");
        // One period for each year from 1970 to 1979: p = 3 runs from 01/01/1973 to 31/12/1973.
        for (int p = 0; p < 10; ++p)
            db.exec("INSERT INTO wjPeriodos VALUES (" + s + ", 'General', ' EMPRESA ', '01/01/19" +
                    std::to_string(70 + p) + "', '31/12/19" + std::to_string(70 + p) + "', '100,00', '365')");
        // 15 years of 12 months make 180 rows for each scenario, 3600 in all. Amounts are stored
        // as text with a decimal comma.
        for (int ano = 2000; ano <= 2014; ++ano)
            for (int mes = 1; mes <= 12; ++mes)
                db.exec("INSERT INTO wjBases VALUES (" + s + ", '" + std::to_string(ano) + "', '" + dosCifras(mes) +
                        "', '1.000,00', '1,0234567', '1.023,45', 'T')");
    }
    db.exec("COMMIT");
}

void BM_ArranqueBaseActual(benchmark::State& state) {
    // mkdtemp writes the final name over the X's, so it needs a modifiable string that ends in
    // them.
    std::string plantilla = (fs::temp_directory_path() / "jubilometro-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(plantilla.data());
    crearInstalacion(dir / "JubilmatInst.mdb");
    // Copied before the scenarios are added, so they exist in the working database only.
    jub::CopiarArchivo(dir / "JubilmatInst.mdb", dir / "Jubilmat.mdb");
    anadirSupuestos(dir / "Jubilmat.mdb");

    jub::Grabadora grabadora;
    jub::EstablecerDialogo(&grabadora);
    jub::OpcionesInicio opciones;
    opciones.carpetaPrograma = dir;
    // A fixed date keeps the work of the start independent of the day the benchmark is run.
    opciones.textoFecha = "15/12/2026";
    for (auto _ : state) {
        const bool ok = jub::Main(opciones);
        // Closing is inside the timed loop, so its cost counts too. The messages are looked at
        // afterwards, and a single one, even with a start that returned true, stops the run.
        jub::TerminarPrograma();
        if (!ok || !grabadora.mensajes.empty()) {
            state.SkipWithError("the start failed");
            break;
        }
    }
    // The recorder is a local variable, so it is unregistered before it goes out of scope.
    jub::EstablecerDialogo(nullptr);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_ArranqueBaseActual)->Unit(benchmark::kMillisecond);

}  // namespace
