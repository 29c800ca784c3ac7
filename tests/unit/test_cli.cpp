// The command line run as a program on a table of scenarios.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "startup/numeros.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Runs the command line program through the shell, as a user would, and checks its exit code, the
// JSON it prints and the PDF it writes. Small builders make a scenario, a test adds the keys it
// needs, and the program's answer is parsed and compared with figures worked out beforehand or
// read from the installation database. Scenarios that must be refused skip the parsing helper,
// which expects exit code 0. The last part is a table of whole scenarios checked to the cent, with
// a recomputation of the regulatory base common to all of them.
struct Ejecucion {
    int codigo = -1;
    std::string salida;
};

// Runs the command with a scenario file (or standard input for --lote).
Ejecucion ejecutar(const std::string& argumentos, const std::string& entrada = "") {
    // The process number keeps test programs running at the same time apart. Within one process
    // each call overwrites the same input file, so calls must follow one another.
    const fs::path carpeta = fs::temp_directory_path() / ("jub-cli-" + std::to_string(::getpid()));
    fs::create_directories(carpeta);
    const fs::path archivo = carpeta / "entrada.json";
    // The unnamed stream is closed at the end of this statement, so the whole scenario is on disk
    // before the command starts.
    std::ofstream(archivo) << entrada;
    // The arguments are one string that the shell splits, so a test can pass several flags at
    // once. Error output is joined to standard output, which lets the tests look for refusal
    // messages in the same text as the results.
    std::string orden = std::string(JUB_CLI) + " calcular --instalacion " + JUB_INSTALACION_MDB + " " +
                        argumentos + " 2>&1";
    // A batch reads its scenarios from standard input; a single scenario is named as the last
    // argument. The shell accepts that argument after the redirection too.
    if (argumentos.find("--lote") != std::string::npos) orden += " < " + archivo.string();
    else orden += " " + archivo.string();
    Ejecucion r;
    FILE* tubo = popen(orden.c_str(), "r");
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) r.salida.append(buf.data(), n);
    // The pipe is read to its end before it is closed, and closing it gives a wait status, not the
    // exit code itself. A program ended by a signal has no exit code and leaves -1, which no test
    // accepts.
    const int estado = pclose(tubo);
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    return r;
}

// For scenarios that must be accepted. A wrong exit code is recorded without stopping, and then
// the parser throws if the output is not pure JSON, which also ends the test as failed.
json calcular(const json& escenario) {
    const auto r = ejecutar("", escenario.dump());
    EXPECT_EQ(r.codigo, 0) << r.salida;
    return json::parse(r.salida);
}

// Holds just the personal data and the periods. Bases, the chosen modality and other optional keys
// are added by each test, so their absence is itself a case under test.
json persona(const char* nacimiento, const char* jubilacion, json periodos) {
    return {{"Nombre", "PRUEBA"}, {"FNacimiento", nacimiento}, {"fJubilacion", jubilacion}, {"periodos", periodos}};
}

// The part-time percentage travels as text, as do the dates, and full time is the default.
json periodo(const char* regimen, const char* empresa, const char* desde, const char* hasta, const char* parcial = "100") {
    return {{"Regimen", regimen}, {"Empresa", empresa}, {"Desde", desde}, {"Hasta", hasta}, {"TiempoParcial", parcial}};
}

// Pension limits of a year as the installation copy holds them.
struct Limites {
    float tope, minCon65, minSin65, minSin60;
};
// Reads the same database the command receives with --instalacion, so the expected limits follow
// that table and need no change here when its amounts do. The year is a text key.
Limites limites(const char* ano) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT Tope, MinCon65, MinSin65, MinSin60 FROM wjMaxMinJub2100 WHERE Ano=?");
    q.bind(1, ano);
    EXPECT_TRUE(q.executeStep());
    return {static_cast<float>(q.getColumn(0).getDouble()), static_cast<float>(q.getColumn(1).getDouble()),
            static_cast<float>(q.getColumn(2).getDouble()), static_cast<float>(q.getColumn(3).getDouble())};
}

// Brings JSON numbers down to single precision, so that both sides of a comparison have lost the
// same digits.
float sng(const json& v) { return v.get<float>(); }

// The gross total must be the pension plus its two complements, whichever of them are zero. It
// holds for capped, partial and minimum pensions alike.
void sumaCuadra(const json& r) {
    EXPECT_FLOAT_EQ(sng(r["TotalBruto"]),
                    sng(r["ImportePension"]) + sng(r["ComplementoaMinimo"]) + sng(r["ComplementoExcesoPM"]));
}

}  // namespace

TEST(LineaDeOrdenes, OrdinaryRetirementWithMaximumBasesIsCappedWithTheEstimateNote) {
    // 2028: after the last published amounts (2026), so the cap is an estimate.
    auto e = persona("15/05/1963", "31/05/2028", {periodo("General", "ACME SA", "01/02/1986", "31/05/2028")});
    // Asks the program to fill the months with the maximum bases, which pushes the pension above
    // the cap.
    e["bases"] = {{"relleno", "Máximas"}};
    e["OpcionJubilacion"] = 1;
    const json d = calcular(e);
    const json& r = d["resultado"];
    EXPECT_EQ(d["pantallaFinal"], "frmResumen");
    EXPECT_TRUE(r["DerechoJubilacion"].get<bool>());
    EXPECT_EQ(r["OpcionJubilacion"], 1);
    EXPECT_FLOAT_EQ(sng(r["PorcentajeTotal"]), 100.0f);
    // The expected amount is the limit itself, read from the table for 2028, and not a product of
    // base and percentage.
    EXPECT_FLOAT_EQ(sng(r["ImportePension"]), limites("2028").tope);
    // Position 0 means that the remarks must begin with this sentence; the note about estimated
    // limits below may stand anywhere.
    EXPECT_EQ(r["Observaciones"].get<std::string>().find(" La pensión resultante ("), 0u);
    EXPECT_NE(r["Observaciones"].get<std::string>().find(" Los topes máximos aplicados tienen un valor estimativo"),
              std::string::npos);
    // The window has 180 months, fifteen years, and its first row is the month of retirement.
    EXPECT_EQ(d["bases"].size(), 180u);
    EXPECT_EQ(d["bases"][0]["Ano"], 2028);
    EXPECT_EQ(d["bases"][0]["Mes"], 5);
    sumaCuadra(r);
}

TEST(LineaDeOrdenes, ARefusedPersonGoesStraightToTheSummary) {
    // One year of work, 1994, lies within the last fifteen years but meets neither the fifteen
    // years in all nor the two recent ones. Lack of entitlement is a result and not a refused
    // input, so the exit code is still 0.
    const json d = calcular(persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/1994", "31/12/1994")}));
    EXPECT_EQ(d["pantallaFinal"], "frmResumen");
    EXPECT_FALSE(d["resultado"]["DerechoJubilacion"].get<bool>());
    EXPECT_EQ(d["resultado"]["Observaciones"],
              " No acredita un mínimo de 15 años cotizados, ni 2 dentro de los últimos 15 para tener derecho a la "
              "prestación de Jubilación.");
    // Without entitlement the total on the screen is an empty text, not a zero, and no modality is
    // open.
    EXPECT_EQ(d["pantalla"]["lblTotalBruto"], "");
    EXPECT_TRUE(d["opcionesHabilitadas"].empty());
}

TEST(LineaDeOrdenes, PartialRetirementKeepsTheTypedPercentage) {
    auto e = persona("10/03/1947", "10/03/2008", {periodo("General", "ACME", "01/01/1970", "10/03/2008")});
    e["OpcionJubilacion"] = 3;
    // The percentage goes in as typed text and comes back as a number. The pension keeps the rest:
    // 100 - 25 = 75.
    e["PorcentajeJubParcial"] = "25";
    e["Conyuge"] = 1;
    const json d = calcular(e);
    const json& r = d["resultado"];
    EXPECT_EQ(r["OpcionJubilacion"], 3);
    EXPECT_FLOAT_EQ(sng(r["PorcentajeJubParcial"]), 25.0f);
    EXPECT_FLOAT_EQ(sng(r["PorcentajePorEdad"]), 75.0f);
    EXPECT_EQ(d["pantalla"]["lblTipoPorcentaje"], "Jub.Parc.");
    sumaCuadra(r);
}

TEST(LineaDeOrdenes, EarlyRetirementAfterInvoluntaryCessationWithMinimumComplement) {
    // 62 years old, 35 years in General, then a year of unemployment benefit.
    auto e = persona("10/03/1946", "10/03/2008",
                     {periodo("General", "ACME", "01/01/1972", "09/03/2007"),
                      periodo("General", "DESEMPLEO", "10/03/2007", "10/03/2008")});
    e["OpcionJubilacion"] = 6;
    e["CeseForzoso"] = 2;
    const json d = calcular(e);
    const json& r = d["resultado"];
    // Without entitlement the figures below would mean nothing, so the test stops here and shows
    // the program's remarks as the reason.
    ASSERT_TRUE(r["DerechoJubilacion"].get<bool>()) << r["Observaciones"];
    EXPECT_EQ(r["OpcionJubilacion"], 6);
    EXPECT_EQ(r["CeseForzoso"], 2);
    // The age in whole years sets the reduction: 65 - 62 = 3 years, 3 x 7 = 21, and 100 - 21 = 79.
    EXPECT_EQ(r["EdadAnos"], 62);
    // 35 whole years: 7 % a year below 65.
    EXPECT_FLOAT_EQ(sng(r["PorcentajePorEdad"]), 79.0f);
    // Without bases the regulatory base is 0: the minimum for under 65 without spouse.
    EXPECT_FLOAT_EQ(sng(r["ComplementoaMinimo"]), limites("2008").minSin60 - sng(r["ImportePension"]));
    EXPECT_NE(r["Observaciones"].get<std::string>().find(" Los complementos hasta mínimos son incompatibles"),
              std::string::npos);
    sumaCuadra(r);
}

TEST(LineaDeOrdenes, EarlyRetirementByThePersonsWillFrom2013) {
    // 63 and 2 days on 17/07/2023, working since 01/09/1984 (38 years and 10
    // months): the ordinary age is 65 (15/07/2025), the voluntary early
    // retirement (number 8, art. 208 LGSS) is open from 63; 24 months early
    // (1 y 11 m 28 d, a fraction counting whole), band 38 y 6 m to 41 y 6 m:
    // 19 % (art. 208.2). The earlier law's special retirement at 64 is not
    // offered at that date.
    auto e = persona("15/07/1960", "17/07/2023", {periodo("General", "ACME", "01/09/1984", "17/07/2023")});
    e["bases"] = {{"relleno", "Máximas"}};
    e["OpcionJubilacion"] = 8;
    const json d = calcular(e);
    // The whole list is compared, so the test also fails if a further modality opens at this date.
    EXPECT_EQ(d["opcionesHabilitadas"], json::array({8}));
    EXPECT_EQ(d["resultado"]["OpcionJubilacion"], 8);
    EXPECT_EQ(d["ley2013"]["modalidad"], "anticipada voluntaria");
    EXPECT_EQ(d["ley2013"]["reduccion"]["tipo"], "voluntaria");
    EXPECT_DOUBLE_EQ(d["ley2013"]["reduccion"]["coeficiente"].get<double>(), 19.0);

    // The same scenario with only the modality changed, so the refusal can come from nothing else.
    // The message must also name what is available.
    e["OpcionJubilacion"] = 2;
    const auto especial = ejecutar("", e.dump());
    EXPECT_EQ(especial.codigo, 2) << especial.salida;
    EXPECT_NE(especial.salida.find("La modalidad 2 no está disponible; las disponibles son: 8."), std::string::npos)
        << especial.salida;
}

TEST(LineaDeOrdenes, PartTimeAndOverlappingPeriodsInTwoRegimes) {
    // The two periods overlap from 1985 to 1990, half time in General and full time in Autónomos.
    auto e = persona("10/03/1943", "10/03/2008",
                     {periodo("General", "ACME", "01/01/1985", "10/03/2008", "50"),
                      periodo("Autónomos", "TALLER", "01/01/1983", "31/12/1990")});
    e["OpcionJubilacion"] = 1;
    const json d = calcular(e);
    const json& r = d["resultado"];
    EXPECT_TRUE(r["PeriodosSuperpuestos"].get<bool>());
    // Checks only that the half-time work lowers the percentage; its exact value is tested with
    // the whole careers.
    EXPECT_LT(sng(r["PorcentajeParcialidad"]), 100.0f);
    EXPECT_EQ(r["RegimenTramitador"], "General");
}

TEST(LineaDeOrdenes, BatchWritesOneLinePerScenarioInOrder) {
    auto conDerecho = persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/1970", "10/03/2008")});
    conDerecho["OpcionJubilacion"] = 1;
    // A batch takes one scenario per line, and dump() without an indent writes no line breaks. The
    // middle line is valid JSON with a number where a text is due.
    const std::string entrada =
        conDerecho.dump() + "\n" +
        "{\"Nombre\": 3}\n" +
        persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/1994", "31/12/1994")}).dump() + "\n";
    const auto r = ejecutar("--lote", entrada);
    // One refused line makes the exit code 2, yet the lines after it are still calculated.
    EXPECT_EQ(r.codigo, 2);
    std::istringstream lineas(r.salida);
    std::string l1, l2, l3;
    std::getline(lineas, l1);
    std::getline(lineas, l2);
    std::getline(lineas, l3);
    EXPECT_TRUE(json::parse(l1)["resultado"]["DerechoJubilacion"].get<bool>());
    // A refused scenario keeps its place in the output as an object with the reason and its line
    // number, counted from 1.
    EXPECT_EQ(json::parse(l2)["rechazo"], "La clave \"Nombre\" en el escenario debe ser un texto.");
    EXPECT_EQ(json::parse(l2)["linea"], 2);
    EXPECT_FALSE(json::parse(l3)["resultado"]["DerechoJubilacion"].get<bool>());
}

TEST(LineaDeOrdenes, EachScenarioOfABatchGetsWhatItGetsAlone) {
    auto conDerecho = persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/1970", "10/03/2008")});
    conDerecho["OpcionJubilacion"] = 1;
    const std::string escenario = conDerecho.dump();
    const auto solo = ejecutar("", escenario);
    ASSERT_EQ(solo.codigo, 0) << solo.salida;
    // The same scenario runs twice in one process, so anything the first calculation left behind
    // would show in the second.
    const auto lote = ejecutar("--lote", escenario + "\n" + escenario + "\n");
    ASSERT_EQ(lote.codigo, 0) << lote.salida;
    std::istringstream lineas(lote.salida);
    std::string l1, l2;
    std::getline(lineas, l1);
    std::getline(lineas, l2);
    // The results are compared as parsed values, so differences in spacing or line breaks do not
    // count.
    const json esperado = json::parse(solo.salida);
    EXPECT_EQ(json::parse(l1), esperado);
    EXPECT_EQ(json::parse(l2), esperado);
}

TEST(LineaDeOrdenes, RefusedInputsExitWithTwoAndSayWhy) {
    // Each case breaks one rule: the earliest retirement date, a period ending after retirement,
    // an unknown regime, and a modality closed to this person, who turns 65 on the retirement
    // date.
    struct Caso {
        json escenario;
        const char* mensaje;
    } casos[] = {
        {persona("10/03/1943", "31/12/1999", json::array()), "La fecha de jubilación debe ser posterior a 1/1/2000"},
        {persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/2009", "31/12/2009")}),
         "Periodo 1 (\"Hasta\"): La fecha de baja no puede ser posterior a la fecha de jubilación"},
        {persona("10/03/1943", "10/03/2008", {periodo("Minería", "ACME", "01/01/1990", "31/12/1999")}),
         "Periodo 1: el régimen \"Minería\" no es uno de los de la lista."},
        {[] {
             // The scenario needs one key more than the builder gives, so it is made by a function
             // called on the spot inside the table.
             auto e = persona("10/03/1943", "10/03/2008", {periodo("General", "ACME", "01/01/1970", "10/03/2008")});
             e["OpcionJubilacion"] = 6;
             return e;
         }(),
         "La modalidad 6 no está disponible; las disponibles son: 1, 3, 4."},
    };
    for (const auto& c : casos) {
        const auto r = ejecutar("", c.escenario.dump());
        EXPECT_EQ(r.codigo, 2) << r.salida;
        // The message is searched for within the output and not compared whole, so text around it
        // does not matter.
        EXPECT_NE(r.salida.find(c.mensaje), std::string::npos) << r.salida;
    }
    // The text is cut off after a comma and written by hand, because the JSON library would not
    // produce it.
    const auto malformado = ejecutar("", "{\"Nombre\": \"A\",");
    EXPECT_EQ(malformado.codigo, 2);
    EXPECT_NE(malformado.salida.find("El JSON no es válido"), std::string::npos);
}

TEST(LineaDeOrdenes, TheReportOfTheResultAsPdf) {
    // The process number in the name keeps the reports of simultaneous runs apart.
    const fs::path pdf = fs::temp_directory_path() / ("jub-cli-informe-" + std::to_string(::getpid()) + ".pdf");
    // 2028: after the last published amounts (2026), so the cap is an estimate.
    auto e = persona("15/05/1963", "31/05/2028", {periodo("General", "ACME SA", "01/02/1986", "31/05/2028")});
    e["bases"] = {{"relleno", "Máximas"}};
    e["OpcionJubilacion"] = 1;
    const auto r = ejecutar("--pdf " + pdf.string(), e.dump());
    ASSERT_EQ(r.codigo, 0) << r.salida;
    ASSERT_TRUE(fs::exists(pdf));
    // The final dash sends the extracted text to standard output, where the pipe reads it; the
    // tool's own warnings are dropped.
    const std::string orden = "pdftotext -layout " + pdf.string() + " - 2>/dev/null";
    FILE* tubo = popen(orden.c_str(), "r");
    std::string texto;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) texto.append(buf.data(), n);
    pclose(tubo);
    // The text is already in memory, so the file can go before the checks, whatever their outcome.
    fs::remove(pdf);
    EXPECT_NE(texto.find("Jubilómetro de la Pensión de Jubilación"), std::string::npos);
    EXPECT_NE(texto.find("PRUEBA"), std::string::npos);
    EXPECT_NE(texto.find("Cálculo final de la Pensión de Jubilación ordinaria"), std::string::npos);
}

// The report's optional parts on request: the page "Otras fechas" after the
// report's own four pages, the annex that explains every figure last, its
// pages numbered. Without the flags the report is as it was, and the page
// of dates is refused without a report to put it in.
TEST(LineaDeOrdenes, TheReportGainsItsOptionalPartsOnRequest) {
    const fs::path pdf = fs::temp_directory_path() / ("jub-cli-partes-" + std::to_string(::getpid()) + ".pdf");
    // 2028: after the last published amounts (2026), so the cap is an estimate.
    auto e = persona("15/05/1963", "31/05/2028", {periodo("General", "ACME SA", "01/02/1986", "31/05/2028")});
    e["bases"] = {{"relleno", "Máximas"}};
    e["OpcionJubilacion"] = 1;
    // Runs a PDF tool and returns its output on a single line, so that a phrase is found even
    // where the page layout breaks or spaces it out.
    auto leer = [](const std::string& orden) {
        std::string texto;
        FILE* tubo = popen((orden + " 2>/dev/null").c_str(), "r");
        std::array<char, 4096> buf{};
        while (std::size_t n = std::fread(buf.data(), 1, buf.size(), tubo)) texto.append(buf.data(), n);
        pclose(tubo);
        // Runs of blanks and line breaks as one blank.
        std::string r;
        for (char c : texto) {
            const bool blanco = c == ' ' || c == '\n' || c == '\t';
            // The first blank of a run is written as a space and the following ones are skipped,
            // so "Pages:", several spaces and "7" become "Pages: 7".
            if (blanco && !r.empty() && r.back() == ' ') continue;
            r += blanco ? ' ' : c;
        }
        return r;
    };
    // The same number as first and last page limits the text to that page, counted from 1.
    auto pagina = [&](int n) {
        return leer("pdftotext -f " + std::to_string(n) + " -l " + std::to_string(n) + " " + pdf.string() + " -");
    };
    struct Caso {
        const char* opciones;
        bool fechas, anexo;
    };
    // The report's own pages: those of the report without its optional
    // parts (the first case). A retirement in 2028 under the later law has
    // the pages of that law's window of bases.
    int informe = 0;
    // The order matters: the case without flags must come first, because its page count is the
    // measure for the other three.
    for (const Caso& c : {Caso{"", false, false}, Caso{"--explicar", false, true}, Caso{"--otras-fechas", true, false},
                          Caso{"--otras-fechas --explicar", true, true}}) {
        SCOPED_TRACE(c.opciones);
        // The file of the previous case is removed, so a run that writes nothing cannot pass with
        // an old report.
        fs::remove(pdf);
        const auto r = ejecutar("--pdf " + pdf.string() + " " + c.opciones, e.dump());
        ASSERT_EQ(r.codigo, 0) << r.salida;
        // With a report the program may print other text before its result, so parsing starts at
        // the opening brace of the indented object.
        const auto inicio = r.salida.find("{\n");
        ASSERT_NE(inicio, std::string::npos) << r.salida;
        const json salida = json::parse(r.salida.substr(inicio));
        const json resultado = salida["resultado"];
        const std::string info = leer("pdfinfo " + pdf.string());
        const auto pos = info.find("Pages: ");
        ASSERT_NE(pos, std::string::npos) << info;
        // The label and its one remaining space take 7 characters, and the conversion stops at the
        // first character that is not a digit.
        const int paginas = std::stoi(info.substr(pos + 7));
        if (informe == 0) informe = paginas;
        // What is left after the report's own pages and the single page of dates is the annex. If
        // the plain report had 5 pages and this one 9 with dates, the annex would have 3; in the
        // first case the result is 0.
        const int anexo = paginas - informe - (c.fechas ? 1 : 0);
        EXPECT_EQ(anexo > 0, c.anexo) << paginas << " pages";
        const std::string todo = leer("pdftotext " + pdf.string() + " -");
        EXPECT_EQ(todo.find("Otras fechas de jubilación") != std::string::npos, c.fechas);
        EXPECT_EQ(todo.find("Anexo: de dónde sale cada cifra") != std::string::npos, c.anexo);
        // The person's name must be on each of the report's own pages, which shows that the
        // optional parts come after them and not in between.
        for (int n = 1; n <= informe; ++n) EXPECT_NE(pagina(n).find("PRUEBA"), std::string::npos) << n;
        if (c.fechas) {
            // The dates come straight after the report and take exactly one page, a count the
            // annex calculation above relies on.
            const std::string fechas = pagina(informe + 1);
            for (const char* t : {"Otras fechas de jubilación · Página 1 de 1", "Supuesto: Se supone que sigue cotizando",
                                  "Hitos", "Primera fecha con derecho a pensión", "1. Jubilación ordinaria",
                                  "Fecha de jubilación (fin de mes)"})
                EXPECT_NE(fechas.find(t), std::string::npos) << t;
        }
        // The annex numbers its own pages from 1, so its footer k stands on page informe + k, or
        // one further on when the dates are included.
        for (int k = 1; k <= anexo; ++k) {
            const std::string texto = pagina(informe + (c.fechas ? 1 : 0) + k);
            const std::string pie = "Anexo: de dónde sale cada cifra · Página " + std::to_string(k) + " de " +
                                    std::to_string(anexo);
            EXPECT_NE(texto.find(pie), std::string::npos) << pie;
        }
        if (c.anexo) {
            // The expected amounts are taken from the JSON of the same run and written with the
            // program's own number format, so the report and the result must agree to the cent.
            const float base = resultado["BaseReguladora"].get<float>();
            const float total = resultado["TotalBruto"].get<float>();
            const std::string ultima = pagina(paginas);
            EXPECT_NE(todo.find("Suma de bases actualizadas"), std::string::npos);
            // The amount, then (under the later law) the figures of its stages
            // with their provisions, on the last page.
            EXPECT_NE(todo.find("Total mensual bruto " + jub::Formato(total, "###,###,##0.00") + " €"),
                      std::string::npos);
            // The closing text depends on the law applied: the result has a "ley2013" section only
            // under the later one.
            EXPECT_NE(ultima.find(salida.contains("ley2013") ? "Lectura no asentada de la ley" : "Total mensual bruto"),
                      std::string::npos)
                << ultima;
            EXPECT_NE(todo.find(jub::Formato(base, "###,###,##0.00") + " €"), std::string::npos);
        }
    }
    fs::remove(pdf);
    // The flag without a report is refused as wrong input, with exit code 2, instead of being
    // ignored.
    const auto sinInforme = ejecutar("--otras-fechas", e.dump());
    EXPECT_EQ(sinInforme.codigo, 2);
    EXPECT_NE(sinInforme.salida.find("--otras-fechas solo se usa con --pdf"), std::string::npos) << sinInforme.salida;
}

namespace {

// Whole scenarios whose figures were checked against a calculation made
// separately from the rules: each names the figures it guards.
struct CasoExacto {
    // It becomes part of the test's name, so it must be unique and made only of letters, digits
    // and underscores.
    const char* nombre;
    const char* escenario;
    // A plain function pointer, so the lambdas in the table can capture nothing. An ASSERT inside
    // one leaves only that lambda, and the checks common to all cases still run.
    void (*comprobar)(const json& d);
};

// The text exactly as the screen shows it, with a point for thousands and a comma for decimals, so
// these checks cover the formatting too.
std::string pantalla(const json& d, const char* etiqueta) { return d["pantalla"][etiqueta].get<std::string>(); }

// Points into the document it is given, which must outlive the result. A month outside the window
// gives a null pointer, which callers check before using it.
const json* mes(const json& d, int ano, int m) {
    for (const auto& b : d["bases"])
        if (b["Ano"] == ano && b["Mes"] == m) return &b;
    return nullptr;
}

// A month row's amount, a JSON number of euros, in cents.
std::int64_t centimosDe(const json& v) { return std::llround(v.get<double>() * 100.0); }

// The figures of Ley 40/2007 to the cent; a retirement from 2013 keeps
// them when the person declares the transitional clause.
const CasoExacto kCasosExactos[] = {
    {"PartialOfferedFromTheScenariosOwnPercentageAt65",
     R"({"Nombre":"D1a","FNacimiento":"01/03/1951","fJubilacion":"15/03/2017","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1990","Hasta":"31/12/2009","TiempoParcial":"100"},{"Regimen":"General","Empresa":"BETA","Desde":"01/01/2014","Hasta":"15/03/2017","TiempoParcial":"100"}],"OpcionJubilacion":1,"ClausulaTransitoria":true})",
     [](const json& d) {
         // The scenario gives no partial percentage, and partial retirement must still be offered
         // beside the ordinary one.
         EXPECT_EQ(d["opcionesHabilitadas"], json::array({1, 3}));
         EXPECT_TRUE(d["resultado"]["RequisitoAntiguedad"].get<bool>());
     }},
    {"PartialWithoutATypedPercentageTakesTheYearsMinimum",
     R"({"Nombre":"D1b","FNacimiento":"22/03/1951","fJubilacion":"22/03/2011","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"22/03/2011","TiempoParcial":"100"}],"bases":{"meses":[],"relleno":"Máximas"},"OpcionJubilacion":3})",
     [](const json& d) {
         const json& r = d["resultado"];
         // No percentage was typed, so 22 is filled in and the pension keeps 100 - 22 = 78.
         EXPECT_FLOAT_EQ(sng(r["PorcentajeJubParcial"]), 22.0f);
         EXPECT_FLOAT_EQ(sng(r["PorcentajePorEdad"]), 78.0f);
         // Maximum bases 1996-03 to 2011-02 updated by the price index (checked apart from the program
         // from contribution_bases.csv and the INE series, base 2025 from 2002): sum 562.982,99 / 210 =
         // 2.680,87; x 78 %.
         EXPECT_EQ(pantalla(d, "lblImportePension"), "2.091,08");
     }},
    {"UpdateIndexFromTheSevenDigitsOfEachPriceIndex",
     R"({"Nombre":"D2","FNacimiento":"24/01/1944","fJubilacion":"03/05/2012","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1970","Hasta":"03/05/2012","TiempoParcial":"100"}],"bases":{"meses":[{"Ano":"2009","Mes":"03","Base":"1003"}]},"OpcionJubilacion":1})",
     [](const json& d) {
         // The month was entered as the texts "2009" and "03" and comes back as numbers.
         const json* m = mes(d, 2009, 3);
         ASSERT_NE(m, nullptr);
         // I(2010-04) / I(2009-03) = 73.944 / 72.144 (base 2025, the one series from 2002);
         // 1.003 x 1,0249501 = 1.028,0249503.
         EXPECT_EQ((*m)["Porcen"].dump(), "1.0249501");
         // The updated amount 1.028,0249 becomes 1.028,02, that is, 102802 cents.
         EXPECT_EQ(centimosDe((*m)["Total"]), 102802);
     }},
    {"PartTimeMinimumOnAHalfCentRoundsAwayFromZero",
     R"({"Nombre":"D3a","FNacimiento":"01/01/1945","fJubilacion":"31/12/2010","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"31/12/2003","TiempoParcial":"100"},{"Regimen":"General","Empresa":"BETA","Desde":"01/01/2004","Hasta":"31/12/2010","TiempoParcial":"75"}],"bases":{"meses":[],"relleno":"Mínimas"},"OpcionJubilacion":1})",
     [](const json& d) {
         // At 75 % the minimum lands on a half cent: 537,30 x 0,75 = 402,975, which goes up to
         // 402,98.
         for (int m = 1; m <= 6; ++m) {
             const json* b = mes(d, 2004, m);
             ASSERT_NE(b, nullptr) << m;
             EXPECT_EQ(centimosDe((*b)["Base"]), 40298) << m;
         }
     }},
    {"ProportionalMinimumOfAPartMonthOnAHalfCentRoundsToEven",
     R"({"Nombre":"D3b","FNacimiento":"06/06/1940","fJubilacion":"06/06/2005","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1965","Hasta":"31/12/1996","TiempoParcial":"100"},{"Regimen":"General","Empresa":"BETA","Desde":"01/01/1997","Hasta":"03/07/1998","TiempoParcial":"50"},{"Regimen":"General","Empresa":"PARO","Desde":"04/07/1998","Hasta":"13/03/1999","TiempoParcial":"100"},{"Regimen":"General","Empresa":"GAMMA","Desde":"14/03/1999","Hasta":"06/06/2005","TiempoParcial":"100"}],"OpcionJubilacion":1})",
     [](const json& d) {
         // Both months change situation partway: July 1998 passes from half-time work to
         // unemployment on the 4th, and March 1999 from unemployment to full-time work on the
         // 14th. Their minimum is therefore put together from parts.
         const json* julio = mes(d, 1998, 7);
         const json* marzo = mes(d, 1999, 3);
         ASSERT_TRUE(julio && marzo);
         EXPECT_EQ(centimosDe((*julio)["Base"]), 23948);
         EXPECT_EQ(centimosDe((*marzo)["Base"]), 24286);
     }},
    {"PensionIsTheExactProductRoundedToTheCent",
     R"({"Nombre":"D4","FNacimiento":"01/01/1958","fJubilacion":"31/07/2024","periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1998","Hasta":"31/07/2024","TiempoParcial":"100"}],"bases":{"meses":[],"relleno":"Máximas"},"OpcionJubilacion":1,"ClausulaTransitoria":true})",
     [](const json& d) {
         // Published maximum bases 2009-08 to 2024-07 (3.166,20 … 4.720,50) updated by the price index
         // (checked apart from the program): sum 768.335,99 / 210 = 3.658,74; x 86 % = 3.146,516.
         EXPECT_EQ(pantalla(d, "lblBaseReguladora"), "3.658,74");
         EXPECT_FLOAT_EQ(sng(d["resultado"]["PorcentajeTotal"]), 86.0f);
         EXPECT_EQ(pantalla(d, "lblImportePension"), "3.146,52");
         // No complement applies, so the total equals the pension.
         EXPECT_EQ(pantalla(d, "lblTotalBruto"), "3.146,52");
     }},
};

class CasosExactos : public ::testing::TestWithParam<CasoExacto> {};

}  // namespace

// Runs each row of the table: first its own checks, then the sums that must hold for any scenario.
TEST_P(CasosExactos, FiguresToTheCent) {
    const json d = calcular(json::parse(GetParam().escenario));
    EXPECT_EQ(d["pantallaFinal"], "frmResumen");
    GetParam().comprobar(d);
    // Whatever the scenario, the sum shown is the exact sum of the month
    // totals shown, and the regulatory base that sum over the divisor.
    std::int64_t centimos = 0;
    // Adding whole cents keeps the sum exact, which adding fractions of euros would not. Months
    // without a total are passed over.
    for (const auto& b : d["bases"])
        if (!b["Total"].is_null()) centimos += centimosDe(b["Total"]);
    EXPECT_EQ(std::llround(d["resultado"]["BasesSuma"].get<double>() * 100), centimos);
    const int divisor = d["resultado"]["BasesDivisor"].get<int>();
    // A divisor of 0 leaves no base to recompute.
    if (divisor > 0) {
        std::int64_t q = centimos / divisor;
        const std::int64_t resto = centimos % divisor;
        // Rounds to the nearest cent and an exact half to the even one. For 76.833.599 cents over
        // 210 the quotient is 365874 and the remainder 59; twice 59 is below 210, so the base
        // stays 3.658,74. A remainder of 105 would raise only an odd quotient.
        if (2 * resto > divisor || (2 * resto == divisor && q % 2 == 1)) ++q;
        EXPECT_FLOAT_EQ(sng(d["resultado"]["BaseReguladora"]), static_cast<float>(q) / 100.0f);
    }
}

// Each row becomes a test of its own under its name, so a failure points at the scenario and one
// row can be run alone.
INSTANTIATE_TEST_SUITE_P(LineaDeOrdenes, CasosExactos, ::testing::ValuesIn(kCasosExactos),
                         [](const auto& info) { return std::string(info.param.nombre); });
