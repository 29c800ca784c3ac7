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

#include "startup/numeros.h"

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

// a / b to the unit, a half going to the even unit (b > 0).
std::int64_t cocienteAlCentimo(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    const std::int64_t resto = a % b;
    if (2 * resto > b || (2 * resto == b && q % 2 != 0)) ++q;
    return q;
}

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
        // result: the sum over the divisor is the regulatory base, and the
        // amount after the cap with the complements is the pension.
        const bool posterior = d.contains("ley2013");
        if (posterior) {
            const json& l = d["ley2013"];
            const json& v = l["baseReguladora"];
            EXPECT_EQ(cocienteAlCentimo(centimos(v["suma"].get<double>()) * 100, centimos(v["divisor"].get<double>())),
                      centimos(v["baseReguladora"].get<double>()));
            EXPECT_EQ(centimos(sng(r["BaseReguladora"])), centimos(v["importe"].get<double>()));
            EXPECT_EQ(centimos(l["importeTrasTope"].get<double>()) + centimos(l["complementoMinimos"].get<double>()) +
                          centimos(l["complementoMaternidad"].get<double>()) +
                          centimos(l["complementoBrecha"].get<double>()),
                      centimos(l["pension"].get<double>()));
            EXPECT_EQ(centimos(sng(r["TotalBruto"])), centimos(l["pension"].get<double>()));
            if (!l["conPension"].get<bool>()) continue;  // no amount: its reasons are the observations

            // The explanation's months are the later law's window: the 24
            // latest at face value, the older ones updated to ten decimals
            // and summed, that sum rounded once; of a longer window only the
            // best months count.
            const json& b = e["baseReguladora"];
            ASSERT_EQ(static_cast<int>(b["meses"].size()), b["numeroMeses"].get<int>());
            EXPECT_EQ(b["numeroMeses"].get<int>(), v["meses"].get<int>());
            std::int64_t nominal = 0, actualizada = 0;  // cents; ten-thousand-millionths of a euro
            int cuentan = 0, alValor = 0;
            for (const auto& m : b["meses"]) {
                if (m["alValorNominal"].get<bool>()) ++alValor;
                if (m["descartado"].get<bool>()) continue;
                ++cuentan;
                if (m["alValorNominal"].get<bool>()) nominal += centimos(m["Total"].get<double>());
                else actualizada += std::llround(m["Total"].get<double>() * 1e10);
            }
            EXPECT_EQ(alValor, 24);
            const int mejores = b["mejores"].get<int>();
            EXPECT_EQ(cuentan, mejores > 0 ? mejores : b["numeroMeses"].get<int>());
            EXPECT_EQ(nominal, centimos(b["sumaNominal"].get<double>()));
            EXPECT_EQ(cocienteAlCentimo(actualizada, 100000000), centimos(b["sumaActualizada"].get<double>()));
            const std::int64_t suma = centimos(b["suma"].get<double>());
            EXPECT_EQ(centimos(b["sumaNominal"].get<double>()) + centimos(b["sumaActualizada"].get<double>()), suma);
            EXPECT_EQ(suma, centimos(v["suma"].get<double>()));
            const std::int64_t divisor100 = centimos(b["divisor"].get<double>());
            EXPECT_EQ(cocienteAlCentimo(suma * 100, divisor100), centimos(sng(r["BaseReguladora"])));
            EXPECT_EQ(centimos(sng(b["valor"])), centimos(sng(r["BaseReguladora"])));
        } else {
            // Regulatory base: the month totals add up to the sum, and the sum
            // over the divisor, to the even cent, is the regulatory base.
            const json& b = e["baseReguladora"];
            std::int64_t suma = 0;
            for (const auto& m : b["meses"]) suma += centimos(m["Total"].get<double>());
            EXPECT_EQ(suma, centimos(r["BasesSuma"].get<double>()));
            EXPECT_EQ(centimos(b["suma"].get<double>()), suma);
            const int divisor = b["divisor"].get<int>();
            ASSERT_GT(divisor, 0);
            EXPECT_EQ(cocienteAlCentimo(suma, divisor), centimos(sng(r["BaseReguladora"])));
            EXPECT_EQ(centimos(sng(b["valor"])), centimos(sng(r["BaseReguladora"])));
            EXPECT_EQ(static_cast<int>(b["meses"].size()), b["numeroMeses"].get<int>());
        }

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

// The explanation of a retirement under the later law tells that law's own
// steps. The figures are those worked by hand in the law folder's example
// B5 (a woman retiring on 11/06/2026 with two children and 72 gap months):
// the better of two windows, the scale by months, the complement to the
// minimum and the gender-gap complement.
TEST(Explicacion, ARetirementUnderTheLaterLawIsExplainedByItsOwnSteps) {
    const Salida s = explicar(fs::path(JUB_ESCENARIOS) / "ley2013-b5-mujer-lagunas-2026-dos-ventanas-minimos-brecha.json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const json e = json::parse(s.texto)["explicacion"];
    EXPECT_NE(e["ley"].get<std::string>().find("Ley 27/2011"), std::string::npos);

    // New rule of 2026 (DT 40, art. 209.1): 304 months, 01/2001 to 04/2026,
    // the best 302 over 352,33; the two lowest, 05/2014 and 06/2014 (gaps
    // 61-72 at 80 % of the minimum), are dropped.
    const json& b = e["baseReguladora"];
    EXPECT_EQ(b["desde"], "01/2001");
    EXPECT_EQ(b["hasta"], "04/2026");
    EXPECT_EQ(b["numeroMeses"], 304);
    EXPECT_EQ(b["mejores"], 302);
    EXPECT_DOUBLE_EQ(b["divisor"].get<double>(), 352.33);
    EXPECT_EQ(centimos(sng(b["valor"])), 88159);
    EXPECT_DOUBLE_EQ(b["sumaNominal"].get<double>(), 32856.00);
    // The example's updated months, 279.227,49, less the two dropped (736,70
    // and 736,91): 277.753,88; with the 24 at face value, 310.609,88.
    EXPECT_EQ(centimos(b["sumaActualizada"].get<double>()), 27775388);
    EXPECT_EQ(centimos(b["suma"].get<double>()), 31060988);
    std::vector<std::string> descartados;
    for (const auto& m : b["meses"])
        if (m["descartado"].get<bool>())
            descartados.push_back(std::to_string(m["Mes"].get<int>()) + "/" + std::to_string(m["Ano"].get<int>()));
    EXPECT_EQ(descartados, (std::vector<std::string>{"6/2014", "5/2014"}));
    // The old rule (300 months over 350, gaps past the 48th at 50 %) gives
    // 856,28, and the higher is taken.
    EXPECT_NE(b["comparada"].get<std::string>().find("856,28"), std::string::npos) << b["comparada"];

    // 491 months: 50 for the first 180, 49 more at 0,21 and 209 at 0,19 (the
    // scale of 2023-2026 stops at 100); no reduction.
    const json& p = e["porcentaje"]["partes"];
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(sng(p[0]["valor"]), 50.0f);
    EXPECT_FLOAT_EQ(sng(p[1]["valor"]), 10.29f);
    EXPECT_FLOAT_EQ(sng(p[2]["valor"]), 39.71f);
    EXPECT_FLOAT_EQ(sng(p[3]["valor"]), 100.0f);

    // 881,59 × 100 %; the minimum of 2026 for 65 and over without a spouse,
    // 936,20, tops it up by 54,61; two children of the gender-gap
    // complement at 36,90 add 73,80: 1.010,00.
    const json& i = e["importe"];
    ASSERT_EQ(i["pasos"].size(), 3u);
    EXPECT_EQ(centimos(sng(i["pasos"][0]["valor"])), 88159);
    EXPECT_EQ(centimos(sng(i["pasos"][1]["valor"])), 5461);
    EXPECT_EQ(centimos(sng(i["pasos"][2]["valor"])), 7380);
    EXPECT_NE(i["pasos"][2]["concepto"].get<std::string>().find("brecha de género"), std::string::npos);
    EXPECT_EQ(centimos(sng(i["total"])), 101000);
    // The summary has no box for the complement: its observations name it.
    const std::string observaciones = json::parse(s.texto)["resultado"]["Observaciones"].get<std::string>();
    EXPECT_NE(observaciones.find("complemento para la reducción de la brecha de género: 73,80 euros al mes"),
              std::string::npos)
        << observaciones;

    // Every figure of the later law's stages is given with its provision,
    // and the readings that are not settled are named.
    bool dt40 = false;
    for (const auto& r : e["reglas"])
        if (r["norma"].get<std::string>().find("DT 40") != std::string::npos) dt40 = true;
    EXPECT_TRUE(dt40);
    EXPECT_FALSE(e["lecturasInciertas"].empty());
}

// With the transitional clause declared in 2026 both laws work out the
// pension and the more favourable is taken: for example B5 that is the later
// law's 1.010,00 (the minimum and the gender-gap complement). The
// explanation is then the later law's, and it tells the other law's amount.
TEST(Explicacion, WithTheClauseItTellsTheOtherLawsAmount) {
    const Salida s = explicar(fs::path(JUB_ESCENARIOS) / "ley2013-clausula-2026-ley-posterior-mas-favorable.json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const json d = json::parse(s.texto);
    const json& e = d["explicacion"];
    EXPECT_NE(e["ley"].get<std::string>().find("Ley 27/2011"), std::string::npos);
    EXPECT_EQ(centimos(sng(e["importe"]["total"])), 101000);
    ASSERT_FALSE(e["importe"]["notas"].empty());
    const std::string nota = e["importe"]["notas"][0].get<std::string>();
    EXPECT_NE(nota.find("Con la cláusula transitoria declarada"), std::string::npos) << nota;
    EXPECT_NE(nota.find("1.010,00 € al mes; por Ley 40/2007 sería de "), std::string::npos) << nota;
    // The other law's amount is the one the result keeps for it.
    const double otra = d["clausula"]["importeOtraLey"].get<double>();
    EXPECT_LT(otra, 1010.0);
    EXPECT_NE(nota.find(jub::Formato(otra, "###,###,##0.00") + " € al mes"), std::string::npos) << nota;
}

// An early retirement by the person's will in February 2024, 12 months
// before the ordinary age (65 with 41 years and 5 months), at maximum bases:
// the regulatory base is above the maximum pension, so DT 34 puts the
// reduction on the maximum, and the 2021 rules guarantee more. By hand:
// the 2024 coefficient, 0,5 × 4 quarters + (2024 − 2023) / 10 × (5,25 −
// 2) = 2,33 %, gives 3.175,04 × 0,9767 = 3.101,06; the 2021 rules give the
// base less 1,875 % a quarter (7,5 %), capped at the maximum less 0,50 % a
// quarter: 3.175,04 × 0,98 = 3.111,54, which is taken.
TEST(Explicacion, AVoluntaryEarlyRetirementOverTheCapTellsTheGuaranteeOf2021) {
    const Salida s = explicar(fs::path(JUB_ESCENARIOS) / "ley2013-anticipada-voluntaria-2024-dt34.json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const json d = json::parse(s.texto);
    EXPECT_EQ(d["opcionesHabilitadas"], json::array({8}));
    const json& e = d["explicacion"];
    const json& partes = e["porcentaje"]["partes"];
    // 12 months early, the second career band of art. 208.2: 5,25 %.
    EXPECT_FLOAT_EQ(sng(partes.back()["valor"]), 94.75f);
    EXPECT_NE(partes.back()["concepto"].get<std::string>().find("12 meses antes de la edad ordinaria"), std::string::npos);
    const json& pasos = e["importe"]["pasos"];
    ASSERT_EQ(pasos.size(), 2u);
    EXPECT_NE(pasos[1]["concepto"].get<std::string>().find("DT 34"), std::string::npos) << pasos[1]["concepto"];
    EXPECT_NE(pasos[1]["concepto"].get<std::string>().find("reglas de 2021"), std::string::npos) << pasos[1]["concepto"];
    EXPECT_EQ(centimos(sng(pasos[1]["valor"])), 311154);
    EXPECT_EQ(centimos(sng(e["importe"]["total"])), 311154);
}

// A retirement in June 2023 two years and three months after the ordinary
// age (65 on 01/03/2021, with 41 years): 4 % for each of the two full
// years, and beside it, not chosen, the lump sum of art. 210.2.b. By hand,
// from the initial pension 725,34 (the base at 100 %): 725,34 × 14 / 500 =
// 20,30952; 800 × 20,30952 ^ (1 / 1,65) = 4.961,75 a year; for two years
// 9.923,50.
TEST(Explicacion, TheDelayBonusIsShownWithTheLumpSumBesideIt) {
    const Salida s = explicar(fs::path(JUB_ESCENARIOS) / "ley2013-demora-2023-tanto-alzado.json");
    ASSERT_EQ(s.codigo, 0) << s.texto;
    const json d = json::parse(s.texto);
    ASSERT_EQ(centimos(d["ley2013"]["baseReguladora"]["importe"].get<double>()), 72534);
    const json& e = d["explicacion"];
    const json& partes = e["porcentaje"]["partes"];
    ASSERT_GE(partes.size(), 2u);
    EXPECT_FLOAT_EQ(sng(partes[partes.size() - 2]["valor"]), 8.0f);
    EXPECT_NE(partes[partes.size() - 2]["concepto"].get<std::string>().find("2 años completos"), std::string::npos);
    EXPECT_EQ(centimos(d["ley2013"]["demora"]["tantoAlzadoAlternativo"].get<double>()), 992350);
    bool nota = false;
    for (const auto& n : e["importe"]["notas"])
        if (n.get<std::string>().find("tanto alzado de 9.923,50 €") != std::string::npos) nota = true;
    EXPECT_TRUE(nota) << e["importe"]["notas"];
}
