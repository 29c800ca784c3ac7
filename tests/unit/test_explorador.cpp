// Every explored date gives what `calcular` gives for the scenario moved to
// that date with the same extension of the career, written independently
// here: the last period reaches the date when it reached the scenario's
// retirement date, and the career is cut at earlier dates; the months added
// take the fill chosen (the maximum or minimum bases, or the last typed base
// typed again in each of them).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <random>
#include <sstream>
#include <sys/wait.h>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/salida.h"
#include "engine/bases.h"
#include "engine/explorador.h"
#include "tests/comun/escenarios.h"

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
// time in four, stops a year before), with part-time work, a fill choice and
// some typed bases.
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
    // One in three chooses partial retirement, which stays open past 65:
    // there ordinary retirement is figured besides.
    if (i % 3 == 2) e["OpcionJubilacion"] = 3;
    if (entre(0, 1)) e["bases"] = {{"relleno", entre(0, 1) ? "Máximas" : "Mínimas"}};
    // Half of those whose last period covers their last year (so that every
    // typed month is a contributed one) with a few bases typed in that year.
    const json& ultimo = periodos.back();
    const bool cubreUltimoAno = ultimo["Hasta"] == e["fJubilacion"] &&
                                Fecha::leer(ultimo["Desde"].get<std::string>())->ano() < jubila - 1;
    if (cubreUltimoAno && entre(0, 1)) {
        json meses = json::array();
        for (int k = 0, n = entre(1, 5); k < n; ++k) {
            const int atras = entre(1, 12);  // months before the retirement month
            const int m = jubila * 12 + mesJubila - 1 - atras;
            char base[16];
            std::snprintf(base, sizeof base, "%d,%02d", entre(700, 2400), entre(0, 99));
            meses.push_back({{"Ano", std::to_string(m / 12)}, {"Mes", fecha(1, m % 12 + 1, 2000).substr(3, 2)},
                             {"Base", base}});
        }
        if (!e.contains("bases")) e["bases"] = json::object();
        e["bases"]["meses"] = meses;
    }
    return e;
}

int mesDe(const json& base) { return std::stoi(base["Ano"].get<std::string>()) * 12 + std::stoi(base["Mes"].get<std::string>()) - 1; }

// The scenario at another date, built here from its JSON, with the fill
// chosen for the months added. Returns how many months took the last typed
// base.
int enFecha(json& e, const std::string& f, int modalidad, explorador::RellenoAnadidos relleno) {
    using R = explorador::RellenoAnadidos;
    const Fecha nueva = *Fecha::leer(f);
    const Fecha original = *Fecha::leer(e["fJubilacion"].get<std::string>());
    json periodos = json::array();
    std::size_t ultimo = 0;
    for (std::size_t k = 0; k < e["periodos"].size(); ++k)
        if (*Fecha::leer(e["periodos"][ultimo]["Hasta"].get<std::string>()) <
            *Fecha::leer(e["periodos"][k]["Hasta"].get<std::string>()))
            ultimo = k;
    const Fecha finUltimo = *Fecha::leer(e["periodos"][ultimo]["Hasta"].get<std::string>());
    const bool sigue = !(finUltimo < original);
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
    if (relleno == R::Maximas || relleno == R::Minimas) {
        if (!e.contains("bases")) e["bases"] = json::object();
        e["bases"]["relleno"] = relleno == R::Maximas ? "Máximas" : "Mínimas";
    }
    if (!e.contains("bases") || !e["bases"].contains("meses")) return 0;
    // The typed bases of the new window; the last typed one, of the latest month.
    const auto [primero, ultimoMes] = VentanaDeBases(nueva);
    json meses = json::array();
    json ultima;
    for (const json& b : e["bases"]["meses"]) {
        if (ultima.is_null() || mesDe(ultima) < mesDe(b)) ultima = b;
        if (mesDe(b) >= primero && mesDe(b) <= ultimoMes) meses.push_back(b);
    }
    int anadidos = 0;
    if (relleno == R::UltimaBase && sigue && finUltimo < nueva) {
        for (int m = std::max(finUltimo.ano() * 12 + finUltimo.mes() - 1, primero);
             m <= std::min(nueva.ano() * 12 + nueva.mes() - 1, ultimoMes); ++m) {
            bool tecleado = false;
            for (const json& b : meses) tecleado = tecleado || mesDe(b) == m;
            if (tecleado) continue;
            json b = ultima;
            b["Ano"] = std::to_string(m / 12);
            b["Mes"] = fecha(1, m % 12 + 1, 2000).substr(3, 2);
            meses.push_back(b);
            ++anadidos;
        }
    }
    e["bases"]["meses"] = meses;
    return anadidos;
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
    int conDerecho = 0, conUltimaBase = 0, conOrdinaria = 0;
    // The fills for the months added, in turn.
    const explorador::RellenoAnadidos rellenos[] = {
        explorador::RellenoAnadidos::DelSupuesto, explorador::RellenoAnadidos::Maximas,
        explorador::RellenoAnadidos::Minimas, explorador::RellenoAnadidos::UltimaBase};
    for (int i = 0; i < 50; ++i) {
        const json e = carrera(i, azar);
        const auto relleno = rellenos[std::min(i % 5, 3)];  // two in five the last typed base
        const auto lectura = cli::LeerEscenario(e.dump());
        ASSERT_TRUE(lectura.escenario) << lectura.error.mensaje;
        const explorador::Exploracion x =
            explorador::Explorar(cli::EntradaDe(*lectura.escenario), parametros, {}, {}, relleno);
        ASSERT_FALSE(x.puntos.empty()) << e.dump();
        EXPECT_FALSE(x.supuesto.empty());
        // Twenty dates spread over the series.
        for (int k = 0; k < 20; ++k) {
            const auto& p = x.puntos[x.puntos.size() * static_cast<std::size_t>(k) / 20];
            json movido = e;
            const int anadidos = enFecha(movido, p.fecha.texto(), p.modalidad, relleno);
            if (anadidos > 0 && !p.abiertas.empty()) ++conUltimaBase;
            escenarios.push_back(std::move(movido));
            json esperado = {{"opcionesHabilitadas", p.abiertas}};
            if (p.resultado.rechazo) esperado["rechazo"] = cli::Responder(p.resultado, *lectura.escenario, false, false).texto;
            else esperado["resultado"] = cli::ResultadoJson(p.resultado.supuesto);
            if (!p.abiertas.empty()) ++conDerecho;
            esperados.push_back(std::move(esperado));
            // Ordinary retirement, figured besides the modality computed
            // exactly when it is open and another one was computed.
            const bool ordinariaAbierta = std::find(p.abiertas.begin(), p.abiertas.end(), 1) != p.abiertas.end();
            EXPECT_EQ(p.ordinaria.has_value(), ordinariaAbierta && p.modalidad != 1 && !p.resultado.rechazo)
                << p.fecha.texto();
            if (p.ordinaria) {
                json otra = e;
                enFecha(otra, p.fecha.texto(), 1, relleno);
                escenarios.push_back(std::move(otra));
                json esperadoOrdinaria = {{"opcionesHabilitadas", p.abiertas}};
                if (p.ordinaria->rechazo) esperadoOrdinaria["rechazo"] = true;
                else esperadoOrdinaria["resultado"] = cli::ResultadoJson(p.ordinaria->supuesto);
                esperados.push_back(std::move(esperadoOrdinaria));
                ++conOrdinaria;
            }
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
    EXPECT_GT(conUltimaBase, 50);  // dates whose added months took the last typed base
    EXPECT_GT(conOrdinaria, 50);   // dates with ordinary retirement besides partial retirement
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

// The open scenario as the windows hold it enters the exploration with the
// bases it shows, whether typed in this session, filled with the maximum or
// minimum bases, or read back from the database: at its own date the
// exploration gives the summary's figures.
TEST(Explorador, TheOpenScenarioKeepsItsBases) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const calculo::Parametros parametros = calculo::CargarParametros(db);
    struct Caso {
        const char* nombre;
        const char* bases;  // the "bases" of the scenario
        bool leidas;        // the rows as read back from the database
        calculo::Relleno relleno;
        const char* fecha = "31/05/2015";  // the retirement date and the end of the last period
    };
    // Read back from a database of an earlier release, a scenario keeps no
    // fill: from 2013 the later law's window reaches months before the bases
    // window, whose bases are then unknown (until the bases window spans the
    // later law's window); those cases are held at 2012, where the bases
    // window is the whole window of the law.
    const Caso casos[] = {
        {"máximas", R"({"relleno":"Máximas"})", false, calculo::Relleno::Maximas},
        {"mínimas", R"({"relleno":"Mínimas"})", false, calculo::Relleno::Minimas},
        {"tecleadas y mínimas", R"({"relleno":"Mínimas","meses":[{"Ano":"2015","Mes":"04","Base":"2100,00"},
                                   {"Ano":"2014","Mes":"11","Base":"1875,50"}]})",
         false, calculo::Relleno::Minimas},
        {"máximas leídas", R"({"relleno":"Máximas"})", true, calculo::Relleno::Ninguno, "31/05/2012"},
        {"tecleadas leídas", R"({"meses":[{"Ano":"2012","Mes":"04","Base":"2100,00"}],"relleno":"Mínimas"})", true,
         calculo::Relleno::Ninguno, "31/05/2012"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto lectura = cli::LeerEscenario(
            std::string(R"({"Nombre":"ABIERTO","FNacimiento":"10/05/1945","fJubilacion":")") + c.fecha +
            R"(","OpcionJubilacion":1,
                "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"31/12/1999"},
                            {"Regimen":"General","Empresa":"OTRA","Desde":"01/01/2000","Hasta":")" + c.fecha +
            R"(","TiempoParcial":"60"}],
                "bases":)" + c.bases + "}");
        ASSERT_TRUE(lectura.escenario) << lectura.error.mensaje;
        calculo::Resultado r = calculo::Calcular(cli::EntradaDe(*lectura.escenario), parametros);
        ASSERT_FALSE(r.rechazo);
        ASSERT_GT(r.supuesto.BasesSuma, 0);
        // As a database of an earlier release gives them back: no fill kept,
        // the origin of each base unknown.
        if (c.leidas) r.supuesto.RellenoElegido.clear();
        if (c.leidas)
            for (auto& f : r.supuesto.rsBases.filas())
                if (f.origen != FilaBase::Origen::Laguna && f.origen != FilaBase::Origen::MinimoProporcional)
                    f.origen = FilaBase::Origen::Guardada;
        const calculo::Entrada e = explorador::EntradaDe(r.supuesto);
        EXPECT_EQ(e.relleno, c.relleno);
        const auto x = explorador::Explorar(e, parametros, r.supuesto.fJubilacion(), r.supuesto.fJubilacion());
        ASSERT_EQ(x.puntos.size(), 1u);
        const clsSupuesto& s = x.puntos[0].resultado.supuesto;
        EXPECT_EQ(s.BasesSuma, r.supuesto.BasesSuma);
        EXPECT_EQ(s.BaseReguladora, r.supuesto.BaseReguladora);
        EXPECT_EQ(s.TotalBruto, r.supuesto.TotalBruto);
        EXPECT_EQ(x.puntos[0].modalidad, 1);
    }
}

// The command line's choice of the fill of the added months: said in the
// assumption, refused in Spanish when it is not one of the three.
TEST(Explorador, TheCommandLineTakesTheFillOfTheAddedMonths) {
    const fs::path archivo = fs::temp_directory_path() / ("jub-relleno-" + std::to_string(::getpid()) + ".json");
    {
        std::ofstream f(archivo);
        f << R"({"Nombre":"RELLENO","FNacimiento":"10/05/1950","fJubilacion":"10/05/2013","OpcionJubilacion":1,
                 "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"10/05/2013"}],
                 "bases":{"meses":[{"Ano":"2013","Mes":"04","Base":"1800,00"},{"Ano":"2013","Mes":"03","Base":"1700,00"}]}})";
    }
    struct Caso {
        const char* relleno;
        int codigo;
        const char* dice;  // in the last line, or in the error
    };
    const Caso casos[] = {
        {"maximas", 0, "las bases máximas (relleno elegido: «Máximas»"},
        {"minimas", 0, "las bases mínimas (relleno elegido: «Mínimas»"},
        {"ultima", 0, "la última base tecleada (04/2013: 1.800,00 €)"},
        {"Máximas", 2, "El relleno de --relleno \"Máximas\" no es \"maximas\", \"minimas\" ni \"ultima\"."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.relleno);
        const std::string orden = std::string(JUB_CLI) + " explorar --instalacion " + JUB_INSTALACION_MDB +
                                  " --desde 31/12/2015 --hasta 31/12/2015 --relleno '" + c.relleno + "' '" +
                                  archivo.string() + "' 2>&1";
        FILE* tubo = popen(orden.c_str(), "r");
        std::string texto;
        std::array<char, 4096> buf{};
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) texto.append(buf.data(), n);
        const int estado = pclose(tubo);
        EXPECT_EQ(WEXITSTATUS(estado), c.codigo) << texto;
        EXPECT_NE(texto.find(c.dice), std::string::npos) << texto;
    }
    fs::remove(archivo);
}

// The command line gives ordinary retirement's figures beside the modality
// computed: under "ordinaria" in JSON, in the columns ending in "Ordinaria"
// in CSV, the same as `calcular` on the scenario at that date with ordinary
// retirement.
TEST(Explorador, TheCommandLineGivesOrdinaryRetirementBesides) {
    const json escenario = json::parse(
        R"({"Nombre":"PARCIAL","FNacimiento":"10/05/1964","fJubilacion":"10/05/2026","OpcionJubilacion":3,
            "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1989","Hasta":"10/05/2026"}],
            "bases":{"relleno":"Máximas"}})");
    const fs::path archivo = fs::temp_directory_path() / ("jub-ordinaria-" + std::to_string(::getpid()) + ".json");
    std::ofstream(archivo) << escenario.dump();
    auto explorar = [&](const char* fecha, const char* mas) {
        const std::string orden = std::string(JUB_CLI) + " explorar --instalacion " + JUB_INSTALACION_MDB +
                                  " --desde " + fecha + " --hasta " + fecha + " " + mas + " '" + archivo.string() + "'";
        FILE* tubo = popen(orden.c_str(), "r");
        std::string texto;
        std::array<char, 4096> buf{};
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) texto.append(buf.data(), n);
        EXPECT_EQ(pclose(tubo), 0);
        std::vector<std::string> lineas;
        std::istringstream l(texto);
        for (std::string s; std::getline(l, s);) lineas.push_back(s);
        return lineas;
    };
    // Two years past 65, and two years before it.
    json ordinaria = escenario;
    enFecha(ordinaria, "31/05/2031", 1, explorador::RellenoAnadidos::DelSupuesto);
    json parcial = escenario;
    enFecha(parcial, "31/05/2031", 3, explorador::RellenoAnadidos::DelSupuesto);
    const std::vector<json> calculados = lote({ordinaria, parcial});
    ASSERT_EQ(calculados.size(), 2u);
    const json& r1 = calculados[0]["resultado"];
    const json& r3 = calculados[1]["resultado"];
    ASSERT_NE(r1["TotalBruto"], r3["TotalBruto"]);

    const auto despues = explorar("31/05/2031", "");
    ASSERT_EQ(despues.size(), 2u);
    const json linea = json::parse(despues[0]);
    EXPECT_EQ(linea["opcionesHabilitadas"], json::array({1, 3}));
    EXPECT_EQ(linea["resultado"], r3);
    EXPECT_EQ(linea["ordinaria"], r1);
    // With the messages of each calculation, as `calcular` lists them.
    ASSERT_FALSE(calculados[1]["avisos"].empty());
    EXPECT_EQ(linea["avisos"], calculados[1]["avisos"]);
    EXPECT_EQ(linea["avisosOrdinaria"], calculados[0]["avisos"]);
    const json antes = json::parse(explorar("31/05/2027", "")[0]);
    EXPECT_FALSE(antes.contains("ordinaria"));

    const auto csv = explorar("31/05/2031", "--csv");
    ASSERT_GE(csv.size(), 2u);
    auto columna = [&](const std::string& nombre) {
        std::vector<std::string> cabecera, fila;
        std::istringstream c(csv[0]), f(csv[1]);
        for (std::string s; std::getline(c, s, ';');) cabecera.push_back(s);
        for (std::string s; std::getline(f, s, ';');) fila.push_back(s);
        const auto i = static_cast<std::size_t>(std::find(cabecera.begin(), cabecera.end(), nombre) - cabecera.begin());
        return i < fila.size() ? fila[i] : std::string("(ninguna)");
    };
    auto coma = [](double v) {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f", v);
        std::string s = b;
        s[s.find('.')] = ',';
        return s;
    };
    EXPECT_EQ(columna("OpcionJubilacion"), "3");
    EXPECT_EQ(columna("TotalBruto"), coma(r3["TotalBruto"].get<double>()));
    EXPECT_EQ(columna("TotalBrutoOrdinaria"), coma(r1["TotalBruto"].get<double>()));
    EXPECT_EQ(columna("BaseReguladoraOrdinaria"), coma(r1["BaseReguladora"].get<double>()));
    const std::string avisos = columna("avisos");
    for (const json& a : calculados[1]["avisos"])
        EXPECT_NE(avisos.find(a["titulo"].get<std::string>() + ": "), std::string::npos) << avisos;
    EXPECT_EQ(avisos.find('\r'), std::string::npos);
    fs::remove(archivo);
}

namespace {

// `jubilometro-cli explorar` (or `calcular`) on a scenario: its status and
// what it wrote on each stream.
struct Salida {
    int estado = -1;
    std::string out, err;
};
Salida Orden(const char* orden, const json& escenario, const std::string& mas = "") {
    const fs::path archivo = fs::temp_directory_path() / ("jub-orden-" + std::to_string(::getpid()) + ".json");
    const fs::path errores = fs::temp_directory_path() / ("jub-orden-" + std::to_string(::getpid()) + ".err");
    std::ofstream(archivo) << escenario.dump();
    const std::string linea = std::string(JUB_CLI) + " " + orden + " --instalacion " + JUB_INSTALACION_MDB + " " + mas +
                              " '" + archivo.string() + "' 2>'" + errores.string() + "'";
    FILE* tubo = popen(linea.c_str(), "r");
    Salida s;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) s.out.append(buf.data(), n);
    s.estado = WEXITSTATUS(pclose(tubo));
    std::ifstream e(errores);
    s.err.assign(std::istreambuf_iterator<char>(e), {});
    fs::remove(archivo);
    fs::remove(errores);
    return s;
}

}  // namespace

// A kept percentage of partial retirement that the modality window refuses
// is refused by `explorar` exactly as `calcular` refuses it: status 2, the
// same message naming the key, nothing explored. One it accepts is explored.
TEST(Explorador, TheCommandLineRefusesAPercentageTheWindowRefuses) {
    json e = json::parse(
        R"({"Nombre":"PARCIAL","FNacimiento":"15/05/1947","fJubilacion":"31/05/2012","OpcionJubilacion":3,
            "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/02/1970","Hasta":"31/05/2012"}],
            "bases":{"relleno":"Máximas"}})");
    for (const char* porcentaje : {"123", "1.2.3", "10", "abc"}) {
        SCOPED_TRACE(porcentaje);
        e["PorcentajeJubParcial"] = porcentaje;
        const Salida calcular = Orden("calcular", e);
        const Salida explorar = Orden("explorar", e, "--desde 31/01/2008 --hasta 31/01/2008");
        EXPECT_EQ(calcular.estado, 2);
        EXPECT_EQ(explorar.estado, 2);
        EXPECT_EQ(explorar.out, "");
        EXPECT_NE(calcular.err.find("\"PorcentajeJubParcial\""), std::string::npos) << calcular.err;
        EXPECT_EQ(explorar.err, calcular.err);
    }
    e["PorcentajeJubParcial"] = "50";
    const Salida aceptado = Orden("explorar", e, "--desde 31/05/2012 --hasta 31/05/2012");
    EXPECT_EQ(aceptado.estado, 0) << aceptado.err;
    EXPECT_NE(aceptado.out.find("\"fJubilacion\":\"31/05/2012\""), std::string::npos);
}

// The milestones say only what is true: one found on the first date of a
// span that cuts it says so; the end of the reduction for age and the
// largest increase are looked for within one modality, and a change of the
// modality computed is named as such; the CSV gives the modalities' names
// beside their numbers, in columns after the others.
TEST(Explorador, MilestonesSayOnlyWhatIsTrue) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const calculo::Parametros parametros = calculo::CargarParametros(db);
    const calculo::Entrada parcial = jub::prueba::UnSoloEmpleo("10/05/1950", "10/05/2012", "01/01/1975",
                                                               calculo::Relleno::Maximas, 3, "PARCIAL");
    auto texto = [](const explorador::Exploracion& x, const std::string& clave) {
        for (const auto& h : x.hitos)
            if (h.clave == clave) return h.texto;
        return std::string("(ninguno)");
    };
    const auto entero = explorador::Explorar(parcial, parametros);
    EXPECT_EQ(texto(entero, "primerDerecho"), "Primera fecha con derecho a pensión");
    const auto cortado = explorador::Explorar(parcial, parametros, *Fecha::leer("31/12/2015"), *Fecha::leer("30/06/2016"));
    EXPECT_EQ(texto(cortado, "primerDerecho"), "Ya hay derecho a pensión en la primera fecha explorada");
    EXPECT_EQ(texto(cortado, "primeraModalidad3"), "Ya abierta en la primera fecha explorada: Parcial");

    for (const auto* x : {&entero, &cortado}) {
        // The largest increase from one month to the next within one
        // modality, found here on its own.
        double mayor = 0;
        for (std::size_t i = 1; i < x->puntos.size(); ++i) {
            const auto& a = x->puntos[i - 1];
            const auto& b = x->puntos[i];
            if (a.abiertas.empty() || b.abiertas.empty() || a.resultado.rechazo || b.resultado.rechazo) continue;
            if (a.modalidad != b.modalidad || a.resultado.ley != b.resultado.ley) continue;
            mayor = std::max(mayor, std::round((static_cast<double>(b.resultado.supuesto.TotalBruto) -
                                                static_cast<double>(a.resultado.supuesto.TotalBruto)) * 100) / 100);
        }
        for (const auto& h : x->hitos) {
            if (h.clave == "mayorSubida") {
                EXPECT_NEAR(h.valor, mayor, 0.005);
            }
            if (h.clave == "finReduccionEdad" || h.clave == "mayorSubida") {
                const auto it = std::find_if(x->puntos.begin(), x->puntos.end(), [&](const auto& q) { return q.fecha == h.fecha; });
                ASSERT_TRUE(it != x->puntos.begin() && it != x->puntos.end());
                EXPECT_EQ(std::prev(it)->modalidad, it->modalidad) << h.clave << " " << h.fecha.texto();
            }
            if (h.clave.rfind("cambioModalidad", 0) == 0) {
                const auto it = std::find_if(x->puntos.begin(), x->puntos.end(), [&](const auto& q) { return q.fecha == h.fecha; });
                ASSERT_TRUE(it != x->puntos.begin() && it != x->puntos.end());
                EXPECT_NE(std::prev(it)->modalidad, it->modalidad);
            }
        }
    }

    // The dates run across 1 January 2013: the change of law is marked on
    // the first month end of 2013, and only there.
    std::vector<std::string> cambios;
    for (const auto& h : entero.hitos)
        if (h.clave == "cambioLey") cambios.push_back(h.fecha.texto() + " " + h.texto);
    EXPECT_EQ(cambios, (std::vector<std::string>{
                           "31/01/2013 Cambia la ley aplicada: desde esta fecha, Ley 27/2011 y posteriores "
                           "(jubilaciones desde 2013)"}));

    // Partial retirement from 2013 gets no amount under the later law: its
    // dates say why and draw no point, rather than a pension of 0.
    bool parcial2013 = false;
    for (const auto& q : entero.puntos) {
        if (q.modalidad != 3 || q.fecha < *Fecha::leer("01/01/2013") || !q.resultado.ley2013) continue;
        parcial2013 = true;
        EXPECT_NE(q.resultado.supuesto.Observaciones.find("La jubilación parcial desde 2013 no se estima con estas reglas."),
                  std::string::npos)
            << q.fecha.texto();
    }
    EXPECT_TRUE(parcial2013);
    for (const auto& serie : explorador::SeriesPorModalidad(entero.puntos)) {
        for (const auto& [fecha, total] : serie.totales) {
            EXPECT_GT(total, 0) << serie.modalidad << " " << fecha.texto();
            if (serie.modalidad == 3) {
                EXPECT_LT(fecha, *Fecha::leer("01/01/2013")) << fecha.texto();
            }
        }
    }

    // A last period of PARO: the situation goes on, nothing is contributed.
    calculo::Entrada paro = parcial;
    paro.modalidad = 1;
    paro.periodos.front().hasta = *Fecha::leer("31/12/2009");
    calculo::PeriodoEntrada p;
    p.regimen = "General";
    p.empresa = "PARO";
    p.desde = *Fecha::leer("01/01/2010");
    p.hasta = paro.jubilacion;
    paro.periodos.push_back(p);
    const auto x = explorador::Explorar(paro, parametros, *Fecha::leer("31/05/2015"), *Fecha::leer("31/05/2016"));
    EXPECT_EQ(x.supuesto.find("sigue cotizando"), std::string::npos) << x.supuesto;
    EXPECT_NE(x.supuesto.find("continúa hasta cada fecha explorada, sin cotizaciones"), std::string::npos) << x.supuesto;
    ASSERT_GE(x.puntos.size(), 2u);
    EXPECT_EQ(x.puntos.front().resultado.supuesto.TotalDiasCot, x.puntos.back().resultado.supuesto.TotalDiasCot);
}

TEST(Explorador, TheCsvNamesTheModalitiesBesideTheirNumbers) {
    const json e = json::parse(
        R"({"Nombre":"PARCIAL","FNacimiento":"10/05/1950","fJubilacion":"10/05/2012","OpcionJubilacion":3,
            "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"10/05/2012"}],
            "bases":{"relleno":"Máximas"}})");
    const Salida s = Orden("explorar", e, "--csv --desde 31/05/2017 --hasta 31/05/2017");
    ASSERT_EQ(s.estado, 0) << s.err;
    // The cells of a line of the CSV (a quoted cell may hold ";").
    auto celdas = [](const std::string& linea) {
        std::vector<std::string> r(1);
        bool comillas = false;
        for (char ch : linea) {
            if (ch == '"') comillas = !comillas;
            else if (ch == ';' && !comillas) r.emplace_back();
            else r.back() += ch;
        }
        return r;
    };
    std::istringstream l(s.out);
    std::string cabecera, fila;
    std::getline(l, cabecera);
    std::getline(l, fila);
    const std::vector<std::string> c = celdas(cabecera), f = celdas(fila);
    ASSERT_GE(c.size(), 3u);
    // The columns that were there keep their places.
    EXPECT_EQ(c[0], "fJubilacion");
    EXPECT_EQ(c[1], "opcionesHabilitadas");
    EXPECT_EQ(c[2], "OpcionJubilacion");
    EXPECT_EQ(c[c.size() - 3], "avisos");
    EXPECT_EQ(c[c.size() - 2], "opcionesHabilitadasNombres");
    EXPECT_EQ(c[c.size() - 1], "OpcionJubilacionNombre");
    ASSERT_EQ(f.size(), c.size()) << fila;
    EXPECT_EQ(f[1], "1 3");
    EXPECT_EQ(f[2], "3");
    EXPECT_EQ(f[f.size() - 2], "Jubilación ordinaria / Jubilación parcial");
    EXPECT_EQ(f.back(), "Jubilación parcial");
}
