/*
 * Checks the entry of a new scenario: ErrorNuevoSupuesto takes the name and two dates as typed,
 * with today and two limit dates, and returns whether the entry is refused and which field gets
 * the focus. Its messages go to the dialog set by EstablecerDialogo, here a recorder, so the tests
 * read both the result and the boxes shown. A refusal shows one box, and an accepted entry may
 * still show a notice. Two text helpers and a fixed message are checked at the end.
 */
#include <gtest/gtest.h>

#include "startup/mensajes.h"
#include "ui/services/entrada.h"

using namespace jub;

namespace {
// The recorder is registered through a pointer, so TearDown must take it out before the fixture
// and g are destroyed. The dates are fixed so that results do not depend on the day the tests run.
struct NuevoSupuesto : ::testing::Test {
    Grabadora g;
    Fecha hoy = *Fecha::leer("15/12/2026");
    Fecha tope = *Fecha::leer("31/12/2028");
    Fecha reales = *Fecha::leer("31/12/2026");
    void SetUp() override { EstablecerDialogo(&g); }
    void TearDown() override { EstablecerDialogo(nullptr); }
    ComprobacionSupuesto comprobar(const char* nombre, const char* nac, const char* jub) {
        // Each call starts with no boxes, so the counts checked afterwards belong to that call
        // alone.
        g.mensajes.clear();
        return ErrorNuevoSupuesto({nombre, nac, jub}, hoy, tope, reales);
    }
};
}  // namespace

// The checks stop at the first failure: with the name and both dates blank, only the name is
// reported. An unfinished or short date gets the extra line about the dd/mm/aaaa form, while a
// complete but impossible one such as 31/02/1950 does not. A refusal also leaves out the notices:
// 01/01/2101 is past tope and still shows one box.
TEST_F(NuevoSupuesto, RefusalsInOrderWithMessageAndFocus) {
    struct Caso {
        const char* nombre;
        const char* nac;
        const char* jub;
        const char* mensaje;
        CampoSupuesto foco;
    } casos[] = {
        {"   ", "01/01/1950", "01/01/2015", "Introduzca un nombre que identifique el supuesto", CampoSupuesto::Nombre},
        {"", "__/__/____", "__/__/____", "Introduzca un nombre que identifique el supuesto", CampoSupuesto::Nombre},
        {"A", "__/__/____", "01/01/2015", "Debe introducir una fecha de nacimiento válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).",
         CampoSupuesto::Nacimiento},
        {"A", "31/02/1950", "01/01/2015", "Debe introducir una fecha de nacimiento válida", CampoSupuesto::Nacimiento},
        {"A", "1_/02/1950", "01/01/2015", "Debe introducir una fecha de nacimiento válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).",
         CampoSupuesto::Nacimiento},
        {"A", "31/12/1899", "01/01/2015", "La fecha de nacimiento no puede ser anterior al año 1900",
         CampoSupuesto::Nacimiento},
        {"A", "16/12/2026", "01/01/2030", "La fecha de nacimiento no puede ser posterior a hoy",
         CampoSupuesto::Nacimiento},
        {"A", "01/01/1950", "__/__/____", "Debe introducir una fecha de jubilación válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).",
         CampoSupuesto::Jubilacion},
        {"A", "01/01/1950", "1/1/20", "Debe introducir una fecha de jubilación válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).",
         CampoSupuesto::Jubilacion},
        {"A", "01/01/1950", "05/13/2008", "Debe introducir una fecha de jubilación válida", CampoSupuesto::Jubilacion},
        {"A", "01/01/1950", "31/12/1999", "La fecha de jubilación debe ser posterior a 1/1/2000",
         CampoSupuesto::Jubilacion},
        {"A", "02/01/2005", "01/01/2005", "La fecha de nacimiento no puede ser mayor que la de jubilación",
         CampoSupuesto::Nacimiento},
        {"A", "01/01/1950", "01/01/2101", "La fecha de jubilación debe ser anterior a 31/12/2100",
         CampoSupuesto::Jubilacion},
    };
    for (const auto& c : casos) {
        const auto r = comprobar(c.nombre, c.nac, c.jub);
        EXPECT_TRUE(r.rechazado) << c.mensaje;
        EXPECT_EQ(r.foco, c.foco) << c.mensaje;
        // Stops the test before mensajes[0] is read from an empty list.
        ASSERT_EQ(g.mensajes.size(), 1u) << c.mensaje;
        EXPECT_EQ(g.mensajes[0].texto, c.mensaje);
        EXPECT_EQ(g.mensajes[0].titulo, "Información");
        EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Informacion);
    }
}

TEST_F(NuevoSupuesto, AcceptedBoundariesAndNotices) {
    // Accepted with no notice: 01/01/1900, retirement equal to birth, within the published figures.
    EXPECT_FALSE(comprobar("A", "01/01/1900", "15/06/2008").rechazado);
    EXPECT_TRUE(g.mensajes.empty());
    // Retiring on the very day of reales does not exceed it, so there is no notice.
    EXPECT_FALSE(comprobar("A", "01/01/1950", "31/12/2026").rechazado);
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_FALSE(comprobar("A", "01/01/2005", "01/01/2005").rechazado);
    EXPECT_TRUE(g.mensajes.empty());

    // Later than reales but within tope: accepted, with the notice about maximum bases.
    EXPECT_FALSE(comprobar("A", "01/01/1950", "15/06/2027").rechazado);
    ASSERT_EQ(g.mensajes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // message and leaves the rest open.
    EXPECT_EQ(g.mensajes[0].texto.rfind("La fecha de jubilacion introducida supera la fecha de aplicación de los "
                                        "importes \r\nde bases máximas",
                                        0),
              0u);

    // Past tope, and so past reales too, yet just the price-index notice appears instead of both.
    EXPECT_FALSE(comprobar("A", "01/01/1950", "01/01/2029").rechazado);
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto,
              "La fecha de jubilacion introducida supera en más de 2 años los datos de\r\n"
              "Índices de Precios al Consumo (IPC,s) recogidos en esta aplicación (sep. 2026).\r\n\r\n"
              "Para los meses cuyo IPC se desconozca, este programa aplicará unos \r\n"
              "IPC,s orientativos, calculados de acuerdo al índice promedio de los \r\n"
              "12 últimos meses de los que se tienen datos. \r\n\r\n"
              "Estos mismos IPC,s orientativos se aplicarán para calcular los importes \r\n"
              "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc.");

    // The last retirement day accepted; the next one, 01/01/2101, is refused in the table above.
    EXPECT_FALSE(comprobar("A", "01/01/1950", "31/12/2100").rechazado);
    // Without a known limit date every retirement is later than it.
    g.mensajes.clear();
    // Called directly because comprobar always passes tope, which is also why the recorder is
    // emptied by hand.
    EXPECT_FALSE(ErrorNuevoSupuesto({"A", "01/01/1950", "15/06/2008"}, hoy, Fecha(), reales).rechazado);
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_NE(g.mensajes[0].texto.find("supera en más de 2 años"), std::string::npos);
}

TEST(Apostrofes, ReplacedByTheAcuteAccent) {
    // Both kinds of quote become ´. CambiaApostrofes also drops trailing spaces, so a text of
    // spaces ends empty, while CambiaApostrofesTodo keeps them.
    EXPECT_EQ(CambiaApostrofes("O'Neil`s  "), "O´Neil´s");
    EXPECT_EQ(CambiaApostrofesTodo("O'Neil`s  "), "O´Neil´s  ");
    EXPECT_EQ(CambiaApostrofes("   "), "");
    EXPECT_EQ(TextoMsgAgrarioPropia(),
              "Desde el 1/1/2008 el Régimen Especial Agrario por cuenta propia pasa a incluirse \r\n"
              "en el Régimen Especial de Trabajadores Autónomos a todos los efectos.\r\n"
              "Así, los periodos cotizados al régimen Especial Agrario por cuenta propia pasan \r\n"
              "a considerarse cotizados al de Autónomos. ");
}
