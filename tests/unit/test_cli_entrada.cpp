/*
 * Exercises the two ends of the command line without starting it: LeerEscenario, which turns a
 * JSON text into a scenario or an error with a message, and the functions that turn a clsSupuesto
 * and its rows of bases into JSON. The input tests pass literal texts and look at r.escenario or
 * at r.error.mensaje. The output tests fill a clsSupuesto by hand and compare the written digits,
 * because 1249.80 and 1249.8 are the same number once parsed. The tests share no data.
 */
#include <gtest/gtest.h>

#include "cli/entrada.h"
#include "cli/salida.h"

using namespace jub;
using namespace jub::cli;

TEST(CliEntrada, AFullScenario) {
    const auto r = LeerEscenario(R"({"Nombre": "ANA PÉREZ", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012",
        "DiasPenosidad": 12,
        "periodos": [{"Regimen": "General", "Empresa": "ACME SA", "Desde": "01/02/1970", "Hasta": "31/05/2012"},
                     {"Regimen": "Autónomos", "Empresa": "TALLER", "Desde": "01/02/1980", "Hasta": "31/05/1990", "TiempoParcial": "50"}],
        "bases": {"meses": [{"Ano": "2012", "Mes": "04", "Base": "1.234,56"}], "relleno": "Máximas"},
        "OpcionJubilacion": 3, "CeseForzoso": 0, "Conyuge": 1, "PorcentajeJubParcial": 25})");
    // ASSERT, not EXPECT: the next line dereferences the optional, which is empty after a refusal.
    // The streamed message then tells which key was refused.
    ASSERT_TRUE(r.escenario) << r.error.mensaje;
    const auto& e = *r.escenario;
    EXPECT_EQ(e.Nombre, "ANA PÉREZ");
    EXPECT_EQ(e.DiasPenosidad, 12);
    ASSERT_EQ(e.periodos.size(), 2u);
    // The first period has no "TiempoParcial" key and gets "100", full time; the second keeps its
    // own "50".
    EXPECT_EQ(e.periodos[0].TiempoParcial, "100");
    EXPECT_EQ(e.periodos[1].TiempoParcial, "50");
    ASSERT_EQ(e.meses.size(), 1u);
    // The base stays as the text that was typed, with its Spanish separators; reading the scenario
    // does not turn it into a number.
    EXPECT_EQ(e.meses[0].Base, "1.234,56");
    EXPECT_EQ(e.relleno, "Máximas");
    EXPECT_EQ(e.OpcionJubilacion, 3);
    EXPECT_EQ(e.Conyuge, 1);
    // The percentage comes in as the JSON number 25 and is kept as text. Scenarios may also give
    // it as a string, as those of test_cli_verdad.cpp do.
    EXPECT_EQ(e.PorcentajeJubParcial, "25");
}

TEST(CliEntrada, DefaultsOfANewScenario) {
    // These four keys are the required ones. An empty list of periods passes here, since the
    // reader asks for the key and not for entries; the whole command refuses such a scenario
    // later.
    const auto r = LeerEscenario(
        R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": []})");
    ASSERT_TRUE(r.escenario);
    // An absent "Conyuge" is 2, while the other whole numbers checked here start at 0. A new
    // clsSupuesto has the same 2, as the output test below shows.
    EXPECT_EQ(r.escenario->Conyuge, 2);
    EXPECT_EQ(r.escenario->OpcionJubilacion, 0);
    EXPECT_TRUE(r.escenario->PorcentajeJubParcial.empty());
    EXPECT_TRUE(r.escenario->relleno.empty());
    EXPECT_TRUE(r.escenario->Sexo.empty());
    EXPECT_EQ(r.escenario->Hijos, 0);
    EXPECT_FALSE(r.escenario->ClausulaTransitoria);
}

TEST(CliEntrada, WhatTheLaterLawAsks) {
    const auto r = LeerEscenario(R"({"Nombre": "A", "FNacimiento": "10/06/1961", "fJubilacion": "10/06/2026",
        "periodos": [], "Sexo": "M", "Hijos": 2, "ClausulaTransitoria": true})");
    ASSERT_TRUE(r.escenario) << r.error.mensaje;
    EXPECT_EQ(r.escenario->Sexo, "M");
    EXPECT_EQ(r.escenario->Hijos, 2);
    EXPECT_TRUE(r.escenario->ClausulaTransitoria);
}

// After the two texts that are no JSON object at all, the cases take a small scenario and spoil
// one thing in it. The dates cover both a wrong form ("1947-05-15") and a right form with no such
// day ("31/02/1947"). Periods are counted from 1 in the messages, so the first one is "en el
// periodo 1".
TEST(CliEntrada, RefusalsSayWhyAndWhere) {
    struct Caso {
        const char* json;
        const char* fragmento;
    } casos[] = {
        {R"({"Nombre": "A", )", "El JSON no es válido"},
        {R"([1, 2])", "debe ser un objeto JSON"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [], "Edad": 3})",
         "Clave desconocida \"Edad\""},
        {R"({"FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": []})", "Falta la clave \"Nombre\""},
        {R"({"Nombre": 5, "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": []})",
         "\"Nombre\" en el escenario debe ser un texto"},
        {R"({"Nombre": "A", "FNacimiento": "1947-05-15", "fJubilacion": "31/05/2012", "periodos": []})",
         "no es una fecha válida"},
        {R"({"Nombre": "A", "FNacimiento": "31/02/1947", "fJubilacion": "31/05/2012", "periodos": []})",
         "no es una fecha válida"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012"})", "Falta la clave \"periodos\""},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012",
             "periodos": [{"Regimen": "General", "Empresa": "X", "Desde": "01/01/2000", "Hasta": "2000"}]})",
         "en el periodo 1"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [],
             "OpcionJubilacion": 9})",
         "entre 0 y 8"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [],
             "Conyuge": "sí"})",
         "debe ser un número entero"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [],
             "bases": {"relleno": "Lagunas"}})",
         "\"relleno\" debe ser"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [], "Sexo": "F"})",
         "\"Sexo\" debe ser \"H\" o \"M\""},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [], "Hijos": -1})",
         "\"Hijos\" en el escenario debe estar entre 0 y 99"},
        {R"({"Nombre": "A", "FNacimiento": "15/05/1947", "fJubilacion": "31/05/2012", "periodos": [],
             "ClausulaTransitoria": "sí"})",
         "\"ClausulaTransitoria\" debe ser true o false"},
    };
    for (const auto& c : casos) {
        const auto r = LeerEscenario(c.json);
        EXPECT_FALSE(r.escenario) << c.json;
        // A part of the message is enough, so its other words can change without touching this
        // table; the full message is printed when the part is absent.
        EXPECT_NE(r.error.mensaje.find(c.fragmento), std::string::npos) << r.error.mensaje;
    }
}

TEST(CliSalida, SinglesAsTheirShortestDecimalAndDatesAsText) {
    EXPECT_EQ(NumeroSng(0.1f).dump(), "0.1");
    EXPECT_EQ(NumeroSng(1234.5f).dump(), "1234.5");
    // A single widened to double would be written as 0.3333333432674408. The shortest decimal that
    // still reads back as the same single is 0.33333334.
    EXPECT_EQ(NumeroSng(1.0f / 3.0f).dump(), "0.33333334");
    clsSupuesto s;
    // The day comes first: this is the 5th of March. The result of leer is dereferenced, so the
    // text has to be a real date.
    s.FNacimiento = *Fecha::leer("05/03/1950");
    s.TotalBruto = 1234.56f;
    s.Observaciones = " Nota.\r\n";
    const auto j = ResultadoJson(s);
    EXPECT_EQ(j.at("FNacimiento"), "05/03/1950");
    // No retirement date was set above. Such a date is written as an empty text, so the key is
    // still there for the reader.
    EXPECT_EQ(j.at("fJubilacion"), "");
    // The nearest single to 1234.56 is 1234.56005859375; the digits after the second decimal must
    // not reach the answer.
    EXPECT_EQ(j.at("TotalBruto").dump(), "1234.56");
    EXPECT_EQ(j.at("Conyuge"), 2);
    // What only the windows use is not part of the answer.
    for (const char* interno : {"MostrarMsgNoAlta", "PortaPapeles", "TrabajoDia01", "EntroPeriodos"})
        EXPECT_FALSE(j.contains(interno)) << interno;
    EXPECT_EQ(j.at("Observaciones"), " Nota.\r\n");
    // Untouched by this test, so it is the starting value. A whole amount keeps its ".0" and
    // remains a decimal number in JSON.
    EXPECT_EQ(j.at("PorcentajeParcialidad").dump(), "100.0");
}

TEST(CliSalida, BasesRowsAreNumbersWithTheDigitsTheRowsKeep) {
    clsSupuesto s;
    auto fila = [](std::string ano, std::string mes, std::string base, std::string total, FilaBase::Estado estado) {
        FilaBase f;
        f.Ano = std::move(ano);
        f.Mes = std::move(mes);
        f.Base = std::move(base);
        f.Porcen = "1,0123456";
        f.Total = std::move(total);
        f.estado = estado;
        return f;
    };
    // The rows mix amounts with and without thousands points, an empty month, a negative total and
    // a deleted row. "1.234.567,5" has to lose its points, turn the comma into a point and gain a
    // zero: 1234567.50.
    s.rsBases.filas() = {fila("2012", "05", "1234,56", "1.249,80", FilaBase::Estado::SinCambios),
                         fila("2012", "04", "", "", FilaBase::Estado::Modificada),
                         fila("2012", "03", "1000", "1.012,35", FilaBase::Estado::Borrada),
                         fila("2012", "02", "1.234.567,5", "-0,05", FilaBase::Estado::Nueva)};
    // Compared as text before any parsing, because parsing would drop the final zero of 1249.80.
    const std::string texto = BasesJson(s);
    // Amounts with their two decimals, the index with its seven, months
    // without a leading zero; a month without a base has none.
    EXPECT_NE(texto.find(R"({"Ano":2012,"Base":1234.56,"Mes":5,"Porcen":1.0123456,"Total":1249.80})"),
              std::string::npos)
        << texto;
    // An empty amount becomes null and not 0, so a month without a base can be told from one with
    // a base of zero.
    EXPECT_NE(texto.find(R"({"Ano":2012,"Base":null,"Mes":4,"Porcen":1.0123456,"Total":null})"), std::string::npos)
        << texto;
    EXPECT_NE(texto.find(R"("Base":1234567.50,"Mes":2,"Porcen":1.0123456,"Total":-0.05})"), std::string::npos)
        << texto;
    const auto bases = nlohmann::json::parse(texto);
    ASSERT_EQ(bases.size(), 3u);  // the deleted row is not written

    // Both forms of the whole result carry the same object.
    const nlohmann::json salida{{"pantallaFinal", "frmResumen"}, {"avisos", nlohmann::json::array()}};
    // TextoSalida receives the bases as text already written, which keeps their digits. With false
    // there is no line break, so a reader that takes one answer per line gets it whole.
    const auto unaLinea = TextoSalida(salida, BasesJson(s), false);
    EXPECT_EQ(unaLinea.find('\n'), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(unaLinea), nlohmann::json::parse(TextoSalida(salida, BasesJson(s), true)));
    EXPECT_EQ(nlohmann::json::parse(unaLinea).at("bases"), bases);
    // With an empty object "bases" is the sole key; a comma left before it would make the text
    // invalid and the parse would throw.
    EXPECT_EQ(nlohmann::json::parse(TextoSalida(nlohmann::json::object(), "[]", false)),
              (nlohmann::json{{"bases", nlohmann::json::array()}}));
}
