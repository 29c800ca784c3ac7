/*
 * Pins the small start-up helpers: zero padding, month lengths, date texts, minimum and maximum,
 * parity and text search. Tests that expect an error box use a fixture that records it, so they
 * check both the value returned and the message shown. The rest are plain tables of inputs and
 * results.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "startup/arranque.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {
// Installs a recorder for the error boxes of one test.
struct ConGrabadora : ::testing::Test {
    Grabadora grabadora;
    void SetUp() override { EstablecerDialogo(&grabadora); }
    // The recorder dies with the fixture, so the dialog pointer is cleared here and does not
    // outlive it.
    void TearDown() override { EstablecerDialogo(nullptr); }
};
using Arranque = ConGrabadora;
}  // namespace

TEST_F(Arranque, StrZero) {
    EXPECT_EQ(strZero(12, 2), "12");
    EXPECT_EQ(strZero(3, 4), "0003");
    EXPECT_EQ(strZero(7, 2), "07");
    EXPECT_EQ(strZero(2008, 4), "2008");
    EXPECT_TRUE(grabadora.mensajes.empty());

    // Three digits do not fit in a width of two: the result is empty rather than cut, and one
    // error box is shown.
    EXPECT_EQ(strZero(123, 2), "");
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Atención");
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // what follows "Error " is left free.
    EXPECT_EQ(grabadora.mensajes[0].texto.rfind("Formulario: Arranque\r\nProcedimiento: strZero\r\n \r\nError ", 0), 0u);
}

TEST_F(Arranque, DiasDelMes) {
    struct Caso {
        int mes, ano, dias;
    } casos[] = {{2, 2008, 29}, {2, 2007, 28}, {2, 2100, 29}, {4, 2010, 30}, {1, 2010, 31},
                 {12, 2010, 31}, {11, 2010, 30}, {2, 2000, 29}, {2, 1900, 29}};
    for (const auto& c : casos) EXPECT_EQ(DiasDelMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(DiasDelMes(13, 2010), 0);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("Procedimiento: DiasDelMes"), std::string::npos);
}

TEST(ArranqueFechaValida, MaskedBoxTexts) {
    // An untouched mask counts as valid, but a half-filled one or an empty string does not. The
    // day comes first: 12/13/1960 fails because there is no month 13.
    struct Caso {
        const char* texto;
        bool valida;
    } casos[] = {
        {"__/__/____", true}, {"15/06/1960", true}, {"29/02/2008", true},
        {"31/06/1960", false}, {"12/13/1960", false}, {"1_/06/1960", false},
        {"31/04/2008", false}, {"29/02/2007", false}, {"05/13/2008", false},
        {"__/06/1960", false}, {"", false},
    };
    for (const auto& c : casos) EXPECT_EQ(FechaValida(c.texto), c.valida) << c.texto;
}

TEST(ArranqueMinMax, TiesReturnTheSecondArgument) {
    EXPECT_EQ(MenorSng(1, 2), 1);
    EXPECT_EQ(MenorSng(2, 1), 1);
    EXPECT_EQ(MayorSng(1, 2), 2);
    EXPECT_EQ(MayorSng(2, 1), 2);
    // -0 and +0 compare equal: the second one comes back.
    EXPECT_TRUE(std::signbit(MenorSng(0.0f, -0.0f)));
    // Comparing with EXPECT_EQ could not tell the two zeros apart, so the sign bit shows which
    // argument came back.
    EXPECT_FALSE(std::signbit(MayorSng(-0.0f, 0.0f)));
    auto a = *Fecha::leer("01/01/2008"), b = *Fecha::leer("02/01/2008");
    EXPECT_EQ(MenorFecha(a, b), a);
    EXPECT_EQ(MenorFecha(b, a), a);
    EXPECT_EQ(MayorFecha(a, b), b);
    EXPECT_EQ(MayorFecha(b, a), b);
    EXPECT_EQ(MenorFecha(a, a), a);
    // A default-constructed date sorts before a real one.
    EXPECT_EQ(MenorFecha(Fecha(), a), Fecha());
}

TEST(ArranqueNumeros, EsEnteroYEsPar) {
    EXPECT_TRUE(EsEntero(3.0f));
    EXPECT_TRUE(EsEntero(-2.0f));
    EXPECT_TRUE(EsEntero(0.0f));
    EXPECT_FALSE(EsEntero(2.5f));
    EXPECT_FALSE(EsEntero(-2.5f));
    EXPECT_TRUE(EsPar(0));
    EXPECT_TRUE(EsPar(-4));
    EXPECT_TRUE(EsPar(8));
    EXPECT_FALSE(EsPar(7));
    // In C++ -3 % 2 is -1, so a test for a remainder of 1 would take -3 for even.
    EXPECT_FALSE(EsPar(-3));
}

TEST(ArranqueContiene, TrailingBlanksAndCase) {
    struct Caso {
        const char* texto;
        const char* buscado;
        bool esperado;
    } casos[] = {
        {"PARO INVOLUNTARIO", "PARO", true},
        {"paro", "PARO", false},
        {"PARO", "", false},
        {"PARO", "   ", false},
        {"GENERAL", "GEN ", false},
        {"GEN AUT ", "GEN ", true},
        {"GeneralCarbón", "Carbón", true},
        {"General", "General ", false},
    };
    // Blanks in the searched text count, so "GEN " is not found in "GENERAL", yet a text of blanks
    // alone matches nothing.
    for (const auto& c : casos) EXPECT_EQ(Contiene(c.texto, c.buscado), c.esperado) << c.texto << "|" << c.buscado;
}
