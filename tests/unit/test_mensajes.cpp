/*
 * Checks what the program tells the user and the helpers that handle Spanish text. A Grabadora
 * takes the place of the dialog and keeps the messages, so kind, title and text can be read back.
 * The dialog is set back to null before the checks, because the recorder is a local that dies with
 * the test.
 */
#include <gtest/gtest.h>

#include "startup/mensajes.h"
#include "startup/texto.h"

using namespace jub;

TEST(Mensajes, ErrorBoxTextAndPointer) {
    Grabadora g;
    EstablecerDialogo(&g);
    g.PunteroReloj();
    MostrarError("oS", "Recalcular", "División por cero");
    EstablecerDialogo(nullptr);
    EXPECT_FALSE(g.relojActivo);
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(g.mensajes[0].titulo, "Atención");
    EXPECT_EQ(g.mensajes[0].texto,
              "Formulario: oS\r\nProcedimiento: Recalcular\r\n \r\nError División por cero\r\n");
}

TEST(Mensajes, QuestionsTakePreparedAnswersThenNo) {
    Grabadora g;
    g.PrepararRespuesta(true);
    EXPECT_TRUE(g.Preguntar("¿Desea salir del programa?", kTituloSalir));
    // One answer was prepared and the first question used it up; with none left the recorder
    // answers no.
    EXPECT_FALSE(g.Preguntar("¿Desea salir del programa?", kTituloSalir));
    ASSERT_EQ(g.mensajes.size(), 2u);
    EXPECT_EQ(g.mensajes[1].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(g.mensajes[1].titulo, "Jubilometro");
}

TEST(Texto, SpanishUpperCaseTrimAndLength) {
    EXPECT_EQ(Mayusculas("subsidio mayores 52 años"), "SUBSIDIO MAYORES 52 AÑOS");
    EXPECT_EQ(Mayusculas("ana pérez ibáñez, güell"), "ANA PÉREZ IBÁÑEZ, GÜELL");
    EXPECT_EQ(Minusculas("CARBÓN"), "carbón");
    // The division sign lies among the accented small letters in Latin-1, 32 places after ×, so a
    // conversion by plain offset would turn it into ×.
    EXPECT_EQ(Mayusculas("3 ÷ 2"), "3 ÷ 2");
    EXPECT_EQ(Trim("  RENFE  "), "RENFE");
    EXPECT_EQ(RTrim(" RENFE "), " RENFE");
    EXPECT_EQ(LTrim(" RENFE "), "RENFE ");
    EXPECT_EQ(Trim("   "), "");
    EXPECT_EQ(Longitud("Carbón"), 6u);
    EXPECT_EQ(Izquierda("Carbón y más", 6), "Carbón");
    EXPECT_EQ(Izquierda("ab", 5), "ab");
}
