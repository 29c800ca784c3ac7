// The explanation of every figure recombines to the result exactly, on every
// scenario of the corpus that gets one, and every refusal has its reason.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Salida {
    int codigo = -1;
    std::string texto;
};

Salida explicar(const fs::path& escenario) {
    const std::string orden = std::string(JUB_CLI) + " calcular --explicar --instalacion " + JUB_INSTALACION_MDB +
                              " '" + escenario.string() + "' 2>/dev/null";
    Salida r;
    FILE* tubo = popen(orden.c_str(), "r");
    std::array<char, 8192> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) r.texto.append(buf.data(), n);
    const int estado = pclose(tubo);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

float sng(const json& v) { return v.get<float>(); }

std::int64_t centimos(double v) { return std::llround(v * 100.0); }

std::vector<fs::path> escenarios() {
    std::vector<fs::path> r;
    for (const auto& e : fs::directory_iterator(JUB_ESCENARIOS)) {
        const std::string n = e.path().filename().string();
        if (e.path().extension() == ".json" && n.find(".esperado.") == std::string::npos) r.push_back(e.path());
    }
    std::sort(r.begin(), r.end());
    return r;
}

}  // namespace

TEST(Explicacion, FiguresRecombineToTheResultOnEveryScenario) {
    int conResultado = 0, sinDerecho = 0;
    for (const fs::path& escenario : escenarios()) {
        SCOPED_TRACE(escenario.filename().string());
        const Salida s = explicar(escenario);
        if (s.codigo != 0) continue;  // refused input: nothing to explain
        const json d = json::parse(s.texto);
        ASSERT_TRUE(d.contains("explicacion"));
        const json& e = d["explicacion"];
        const json& r = d["resultado"];
        ++conResultado;

        // Days: the net periods add up to the total; the periods as given,
        // less what was not counted, too.
        float netos = 0;
        for (const auto& p : e["dias"]["netos"]) netos += sng(p["dias"]);
        EXPECT_FLOAT_EQ(netos, sng(r["TotalDiasCot"]));
        EXPECT_FLOAT_EQ(sng(e["dias"]["total"]), sng(r["TotalDiasCot"]));
        EXPECT_FLOAT_EQ(sng(e["dias"]["brutos"]) - sng(e["dias"]["superpuestos"]), sng(r["TotalDiasCot"]));
        ASSERT_EQ(e["dias"]["requisitos"].size(), 2u);
        EXPECT_FLOAT_EQ(sng(e["dias"]["requisitos"][0]["necesarios"]), sng(r["DiasGenericaNec"]));

        // Eligibility: a refusal carries its reason, the observation shown.
        // The modalities of the law applied: the later law's four from 2013
        // without the clause, otherwise the earlier law's seven.
        const bool leyPosterior = d["Ley"] == "Ley 27/2011 y posteriores (jubilaciones desde 2013)";
        ASSERT_EQ(e["modalidades"].size(), leyPosterior ? 4u : 7u);
        if (!r["DerechoJubilacion"].get<bool>()) {
            ++sinDerecho;
            const std::string motivo = e["derecho"]["motivo"].get<std::string>();
            EXPECT_FALSE(motivo.empty());
            EXPECT_NE(r["Observaciones"].get<std::string>().find(motivo), std::string::npos);
            for (const auto& m : e["modalidades"]) EXPECT_FALSE(m["abierta"].get<bool>());
            continue;
        }
        std::vector<int> abiertas;
        for (const auto& m : e["modalidades"]) {
            EXPECT_FALSE(m["motivo"].get<std::string>().empty());
            if (m["abierta"].get<bool>()) abiertas.push_back(m["opcion"].get<int>());
        }
        EXPECT_EQ(json(abiertas), d["opcionesHabilitadas"]);

        // A retirement from 2013 under the later law: its own figures make the
        // result (the explanation of the bases window is that of the earlier
        // count): the sum over the divisor is the regulatory base, and the
        // amount after the cap with the complements is the pension.
        if (d.contains("ley2013")) {
            const json& l = d["ley2013"];
            const json& v = l["baseReguladora"];
            const std::int64_t suma = centimos(v["suma"].get<double>());
            const std::int64_t divisor100 = centimos(v["divisor"].get<double>());
            std::int64_t q = suma * 100 / divisor100;
            const std::int64_t resto = suma * 100 % divisor100;
            if (2 * resto > divisor100 || (2 * resto == divisor100 && q % 2 == 1)) ++q;
            EXPECT_EQ(q, centimos(v["baseReguladora"].get<double>()));
            EXPECT_EQ(centimos(sng(r["BaseReguladora"])), centimos(v["importe"].get<double>()));
            EXPECT_EQ(centimos(l["importeTrasTope"].get<double>()) + centimos(l["complementoMinimos"].get<double>()) +
                          centimos(l["complementoMaternidad"].get<double>()) +
                          centimos(l["complementoBrecha"].get<double>()),
                      centimos(l["pension"].get<double>()));
            EXPECT_EQ(centimos(sng(r["TotalBruto"])), centimos(l["pension"].get<double>()));
            continue;
        }

        // Regulatory base: the month totals add up to the sum, and the sum
        // over the divisor, to the even cent, is the regulatory base.
        const json& b = e["baseReguladora"];
        std::int64_t suma = 0;
        for (const auto& m : b["meses"]) suma += centimos(m["Total"].get<double>());
        EXPECT_EQ(suma, centimos(r["BasesSuma"].get<double>()));
        EXPECT_EQ(centimos(b["suma"].get<double>()), suma);
        const int divisor = b["divisor"].get<int>();
        ASSERT_GT(divisor, 0);
        std::int64_t q = suma / divisor;
        const std::int64_t resto = suma % divisor;
        if (2 * resto > divisor || (2 * resto == divisor && q % 2 == 1)) ++q;
        EXPECT_EQ(q, centimos(sng(r["BaseReguladora"])));
        EXPECT_EQ(centimos(sng(b["valor"])), q);
        EXPECT_EQ(static_cast<int>(b["meses"].size()), b["numeroMeses"].get<int>());

        // Percentage: the parts by years (and the additional) times the part
        // by age make the total.
        const json& partes = e["porcentaje"]["partes"];
        float porAnos = 0;
        for (std::size_t i = 0; i + 1 < partes.size(); ++i) porAnos += sng(partes[i]["valor"]);
        const float porEdad = sng(partes.back()["valor"]);
        EXPECT_FLOAT_EQ(porAnos, sng(r["PorcentajePorCotiz"]));
        EXPECT_FLOAT_EQ(porEdad, sng(r["PorcentajePorEdad"]));
        EXPECT_FLOAT_EQ(porAnos * porEdad / 100.0f, sng(r["PorcentajeTotal"]));

        // Amount: base × percentage, then the cap, then the complements.
        const json& pasos = e["importe"]["pasos"];
        EXPECT_FLOAT_EQ(sng(pasos[0]["valor"]), sng(r["ImporteTeorico"]));
        float total = sng(r["ImportePension"]);
        for (const auto& p : pasos)
            if (p["concepto"].get<std::string>().rfind("Complemento", 0) == 0) total += sng(p["valor"]);
        EXPECT_FLOAT_EQ(total, sng(r["TotalBruto"]));
        EXPECT_FLOAT_EQ(sng(e["importe"]["total"]), sng(r["TotalBruto"]));
    }
    // The corpus has results and refusals of eligibility to explain.
    EXPECT_GT(conResultado, 40);
    EXPECT_GT(sinDerecho, 10);
}

TEST(Explicacion, EachMonthSaysWhereItsBaseCameFrom) {
    const fs::path carpeta = fs::temp_directory_path() / ("jub-explicar-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const fs::path archivo = carpeta / "e.json";
    std::ofstream(archivo) << R"({"Nombre":"ORIGEN","FNacimiento":"01/01/1945","fJubilacion":"31/12/2010",
      "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"31/12/2003"},
                  {"Regimen":"General","Empresa":"PARO","Desde":"01/01/2004","Hasta":"30/06/2004"},
                  {"Regimen":"General","Empresa":"BETA","Desde":"01/07/2004","Hasta":"15/12/2010"},
                  {"Regimen":"General","Empresa":"GAMMA","Desde":"16/12/2010","Hasta":"31/12/2010"}],
      "bases":{"meses":[{"Ano":"2009","Mes":"03","Base":"1003"}],"relleno":"Máximas"},"OpcionJubilacion":1})";
    const Salida s = explicar(archivo);
    fs::remove_all(carpeta);
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const json d = json::parse(s.texto);
    std::map<std::string, std::string> origen;
    for (const auto& m : d["explicacion"]["baseReguladora"]["meses"])
        origen[std::to_string(m["Mes"].get<int>()) + "/" + std::to_string(m["Ano"].get<int>())] = m["origen"].get<std::string>();
    EXPECT_EQ(origen["3/2009"], "tecleada");
    EXPECT_EQ(origen["4/2009"], "base máxima");
    EXPECT_EQ(origen["2/2004"], "laguna cubierta con la base mínima");
}
