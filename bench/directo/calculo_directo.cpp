// The batch of `jubilometro-cli calcular --lote` computed by the calculation
// as a function: one scenario per line of the standard input, one result per
// line of the standard output, in the same form, so that the two outputs can
// be compared with bench/comparar.py.
//
//   calculo_directo INSTALACION.mdb < carreras.jsonl > directo.jsonl
#include <SQLiteCpp/Database.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <string>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/calculo.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "Uso: calculo_directo INSTALACION.mdb < escenarios.jsonl\n";
        return 2;
    }
    SQLite::Database db(argv[1], SQLite::OPEN_READONLY);
    const jub::calculo::Parametros p = jub::calculo::CargarParametros(db);
    std::string linea;
    while (std::getline(std::cin, linea)) {
        if (linea.find_first_not_of(" \t\r") == std::string::npos) continue;
        const auto lectura = jub::cli::LeerEscenario(linea);
        if (!lectura.escenario) {
            std::cout << nlohmann::json{{"rechazo", lectura.error.mensaje}}.dump() << '\n';
            continue;
        }
        const auto r = jub::calculo::Calcular(jub::cli::EntradaDe(*lectura.escenario), p);
        std::cout << jub::cli::LineaLote(r, *lectura.escenario) << '\n';
    }
    return 0;
}
