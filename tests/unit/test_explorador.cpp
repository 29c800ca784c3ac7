// Every explored date gives what `calcular` gives for the scenario moved to
// that date with the same extension of the career, written independently
// here: the last period reaches the date when it reached the scenario's
// retirement date, and the career is cut at earlier dates.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SQLiteCpp/Database.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/wait.h>

#include "cli/directo.h"
#include "cli/salida.h"
#include "engine/explorador.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace jub;

namespace {

std::string fecha(int d, int m, int a) {
    char b[40];
    std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
    return b;
}

// A career of one to four periods that reaches its retirement date (or, one
// time in four, stops a year before), with part-time work and a fill choice.
json carrera(int i, std::mt19937& azar) {
    auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const int nace = entre(1946, 1956), mesNace = entre(1, 12);
    const int jubila = nace + entre(62, 66);
    const int mesJubila = entre(1, 12);
    json periodos = json::array();
    int ano = nace + entre(18, 24);
    const int n = entre(1, 4);
    const bool sigue = entre(0, 3) != 0;
    for (int k = 0; k < n; ++k) {
        const bool ultimo = k == n - 1;
        const int fin = ultimo ? (sigue ? jubila : jubila - 1) : std::min(jubila - 1, ano + entre(3, 15));
        const std::string hasta = ultimo && sigue ? fecha(15, mesJubila, jubila) : fecha(31, 12, fin);
        periodos.push_back({{"Regimen", entre(0, 5) == 0 ? "Autónomos" : "General"},
                            {"Empresa", "EMPRESA " + std::to_string(k)},
                            {"Desde", fecha(1, 1, ano)},
                            {"Hasta", hasta},
                            {"TiempoParcial", ano >= 1990 && entre(0, 4) == 0 ? "50" : "100"}});
        ano = fin + 1;
        if (ano > jubila - 1 && !ultimo) break;
    }
    json e = {{"Nombre", "EXPLORA " + std::to_string(i)},
              {"FNacimiento", fecha(15, mesNace, nace)},
              {"fJubilacion", fecha(15, mesJubila, jubila)},
              {"periodos", periodos},
              {"OpcionJubilacion", 1}};
    if (entre(0, 1)) e["bases"] = {{"relleno", entre(0, 1) ? "Máximas" : "Mínimas"}};
    return e;
}

// The scenario at another date, built here from its JSON.
json enFecha(json e, const std::string& f, int modalidad) {
    const Fecha nueva = *Fecha::leer(f);
    const Fecha original = *Fecha::leer(e["fJubilacion"].get<std::string>());
    json periodos = json::array();
    std::size_t ultimo = 0;
    for (std::size_t k = 0; k < e["periodos"].size(); ++k)
        if (*Fecha::leer(e["periodos"][ultimo]["Hasta"].get<std::string>()) <
            *Fecha::leer(e["periodos"][k]["Hasta"].get<std::string>()))
            ultimo = k;
    const bool sigue = !(*Fecha::leer(e["periodos"][ultimo]["Hasta"].get<std::string>()) < original);
    for (std::size_t k = 0; k < e["periodos"].size(); ++k) {
        json p = e["periodos"][k];
        const Fecha desde = *Fecha::leer(p["Desde"].get<std::string>());
        const Fecha hasta = *Fecha::leer(p["Hasta"].get<std::string>());
        if (nueva < desde) continue;
        if (nueva < hasta || (k == ultimo && sigue)) p["Hasta"] = f;
        periodos.push_back(p);
    }
    e["periodos"] = periodos;
    e["fJubilacion"] = f;
    e["OpcionJubilacion"] = modalidad;
    return e;
}

std::vector<json> lote(const std::vector<json>& escenarios) {
    const fs::path archivo = fs::temp_directory_path() / ("jub-explorar-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream f(archivo);
        for (const auto& e : escenarios) f << e.dump() << '\n';
    }
    const std::string orden = std::string(JUB_CLI) + " calcular --lote --instalacion " + JUB_INSTALACION_MDB +
                              " '" + archivo.string() + "' 2>/dev/null";
    FILE* tubo = popen(orden.c_str(), "r");
    std::string texto;
    std::array<char, 65536> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) texto.append(buf.data(), n);
    pclose(tubo);
    fs::remove(archivo);
    std::vector<json> r;
    std::istringstream lineas(texto);
    for (std::string l; std::getline(lineas, l);) r.push_back(json::parse(l));
    return r;
}

}  // namespace

TEST(Explorador, EveryDateIsTheScenarioCalculatedAtThatDate) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const calculo::Parametros parametros = calculo::CargarParametros(db);
    std::mt19937 azar(2024);
    std::vector<json> escenarios;
    std::vector<json> esperados;  // what the exploration says for each
    int conDerecho = 0;
    for (int i = 0; i < 50; ++i) {
        const json e = carrera(i, azar);
        const auto lectura = cli::LeerEscenario(e.dump());
        ASSERT_TRUE(lectura.escenario) << lectura.error.mensaje;
        const explorador::Exploracion x = explorador::Explorar(cli::EntradaDe(*lectura.escenario), parametros);
        ASSERT_FALSE(x.puntos.empty()) << e.dump();
        EXPECT_FALSE(x.supuesto.empty());
        // Twenty dates spread over the series.
        for (int k = 0; k < 20; ++k) {
            const auto& p = x.puntos[x.puntos.size() * static_cast<std::size_t>(k) / 20];
            escenarios.push_back(enFecha(e, p.fecha.texto(), p.modalidad));
            json esperado = {{"opcionesHabilitadas", p.abiertas}};
            if (p.resultado.rechazo) esperado["rechazo"] = cli::Responder(p.resultado, *lectura.escenario, false, false).texto;
            else esperado["resultado"] = cli::ResultadoJson(p.resultado.supuesto);
            if (!p.abiertas.empty()) ++conDerecho;
            esperados.push_back(std::move(esperado));
        }
    }
    const std::vector<json> obtenidos = lote(escenarios);
    ASSERT_EQ(obtenidos.size(), escenarios.size());
    for (std::size_t i = 0; i < escenarios.size(); ++i) {
        SCOPED_TRACE(escenarios[i].dump());
        const json& o = obtenidos[i];
        const json& x = esperados[i];
        if (x.contains("rechazo")) {
            EXPECT_TRUE(o.contains("rechazo"));
            continue;
        }
        ASSERT_TRUE(o.contains("resultado")) << o.dump();
        for (const char* clave : {"TotalBruto", "ImportePension", "ComplementoaMinimo", "PorcentajeTotal",
                                  "BaseReguladora", "BasesSuma", "TotalDiasCot", "DerechoJubilacion",
                                  "OpcionJubilacion", "EdadAnos", "Observaciones"})
            EXPECT_EQ(o["resultado"][clave], x["resultado"][clave]) << clave;
        if (x["resultado"]["DerechoJubilacion"].get<bool>()) {
            EXPECT_EQ(o["opcionesHabilitadas"], x["opcionesHabilitadas"]);
        }
    }
    EXPECT_GT(conDerecho, 500);
}

TEST(Explorador, MilestonesFollowTheSeries) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const calculo::Parametros parametros = calculo::CargarParametros(db);
    // Working full time from 1975 to retirement: a right opens before 65
    // (partial retirement), the ordinary modality at 65.
    const auto lectura = cli::LeerEscenario(
        R"({"Nombre":"HITOS","FNacimiento":"10/05/1950","fJubilacion":"10/05/2015","OpcionJubilacion":1,
            "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"10/05/2015"}],
            "bases":{"relleno":"Máximas"}})");
    ASSERT_TRUE(lectura.escenario);
    const auto x = explorador::Explorar(cli::EntradaDe(*lectura.escenario), parametros);
    ASSERT_FALSE(x.puntos.empty());
    EXPECT_FALSE(x.puntos.front().abiertas.empty());  // starts at the first date with a right
    EXPECT_EQ(x.puntos.back().fecha, *Fecha::leer("30/04/2020"));  // the last month end before the 70th birthday
    std::map<std::string, Fecha> hitos;
    for (const auto& h : x.hitos) hitos.emplace(h.clave, h.fecha);
    ASSERT_TRUE(hitos.count("primerDerecho"));
    ASSERT_TRUE(hitos.count("primeraModalidad1"));
    EXPECT_EQ(hitos["primeraModalidad1"], *Fecha::leer("31/05/2015"));  // the month end after the 65th birthday
    EXPECT_EQ(hitos["primerDerecho"], x.puntos.front().fecha);
    // With maximum bases all the way, the cap is met at some date.
    EXPECT_TRUE(hitos.count("alcanzaTope"));
    for (std::size_t i = 1; i < x.puntos.size(); ++i) EXPECT_LT(x.puntos[i - 1].fecha, x.puntos[i].fecha);
}
