// A career computed by the engine, then the modality and the summary windows
// as the user goes through them.
#include <gtest/gtest.h>

#include "periodos_prueba.h"
#include "startup/mensajes.h"
#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/frmOpciones/modelo.h"
#include "ui/screens/frmResumen/modelo.h"

using namespace jub;

namespace {
// Both warnings expected from lblParcial end in this text. They differ in whether "y el porcentaje
// de jornada" stands before it, which depends on the percentage in the box.
const std::string kExplicacion =
    "que ha introducido, será necesario que acredite 30 años de cotización, 6 años de antigüedad en la empresa, y "
    "que el relevista esté contratado a jornada completa y por tiempo indefinido";
}

// Forty years in one job, retiring at 60 years and 2 months in 2010: only
// partial retirement is offered, and the kept 15 % is below the 20 % of 2010.
TEST(ModeloRecorrido, PartialRetirementFromTheModalityWindowToTheSummary) {
    // The recorder must be in place before any code that may show a message. restaurar is declared
    // after grabadora, so it is destroyed first and the dialogue is unset while the recorder still
    // exists, even when a failed ASSERT returns early.
    Grabadora grabadora;
    EstablecerDialogo(&grabadora);
    struct Restaurar {
        ~Restaurar() { EstablecerDialogo(nullptr); }
    } restaurar;
    ::prueba::NavegacionGrabada nav;
    FilaMaxMinJub limites;
    // The ceiling lies well above the expected pension of 1192.50 and the minimums of 100 far
    // below it, so neither a cut nor a complement alters the amounts checked at the end.
    limites.Tope = 2466.2f;
    limites.MinSin65 = limites.MinCon65 = limites.MinSin60 = limites.MinCon60 = 100;
    nav.tablas.PonerMaxMinJub("2010", limites);
    clsSupuesto& s = nav.NuevoObjetoSupuesto();
    // NuevoObjetoSupuesto records a request of its own; clearing it leaves the later comparison
    // with what the modality window asks for.
    nav.pedidos.clear();
    s.Nombre = "RUIZ GIL, JUAN";
    s.FNacimiento = ::prueba::D("31/03/1950");
    s.fJubilacion(::prueba::D("30/06/2010"));
    s.Periodos = {::prueba::Periodo("General", "TALLERES DEL NORTE S.A.", "01/07/1970", "30/06/2010")};
    s.BaseReguladora = 1500;
    s.CalculoDefinitivo = true;
    s.Recalcular();
    ASSERT_TRUE(grabadora.mensajes.empty());
    ASSERT_TRUE(s.DerechoJubilacion);

    ModeloOpciones opciones(nav);
    opciones.Cargar();
    opciones.Activar();
    EXPECT_TRUE(grabadora.mensajes.empty());
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(opciones.OpcionHabilitada(k), k == kJubParcial) << k;
    EXPECT_TRUE(opciones.OpcionSeleccionada(kJubParcial));
    EXPECT_TRUE(opciones.fraReduccionJornadaVisible());
    EXPECT_EQ(opciones.txtPorcentajeJubParcial(), "15");
    EXPECT_EQ(opciones.lblParcial(),
              " Para tener derecho a la pensión de jubilación parcial con la edad y el porcentaje de jornada " +
                  kExplicacion);

    // 20.5 is above the 20 % required, so the warning drops the percentage and keeps the age. The
    // point typed comes back as a comma.
    opciones.CambiarPorcentaje("20.5");
    EXPECT_TRUE(opciones.Intro(true));
    EXPECT_EQ(opciones.foco, ModeloOpciones::Foco::cmdSiguiente);
    EXPECT_EQ(opciones.txtPorcentajeJubParcial(), "20,5");
    EXPECT_EQ(opciones.lblParcial(), " Para tener derecho a la pensión de jubilación parcial con la edad " + kExplicacion);
    opciones.ClicConyuge(kSinConyuge);
    opciones.Siguiente();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmResumen"});
    EXPECT_EQ(s.OpcionJubilacion, kJubParcial);
    EXPECT_FLOAT_EQ(s.PorcentajeJubParcial, 20.5f);
    EXPECT_EQ(s.Conyuge, kSinConyuge);

    // The services recalculate and show the summary.
    s.Recalcular();
    ASSERT_TRUE(grabadora.mensajes.empty());
    // The second action, printing, is left empty, which is why ImprimirHabilitado is false below.
    ModeloResumen resumen(nav, {[](clsSupuesto&) { return true; }, {}});
    resumen.Cargar();
    resumen.Activar();
    EXPECT_EQ(resumen.Texto("lblTipoPorcentaje"), "Jub.Parc.");
    // The percentage by age is 100 - 20.5 = 79.50, and 1500 x 79.50 % x 100 % gives the pension of
    // 1.192,50.
    EXPECT_EQ(resumen.Texto("lblPorcentajePorEdad"), "79,50");
    EXPECT_EQ(resumen.Texto("lblPorcentajePorCotiz"), "100");
    EXPECT_EQ(resumen.Texto("lblImportePension"), "1.192,50");
    EXPECT_EQ(resumen.Texto("lblTotalBruto"), "1.192,50");
    EXPECT_FALSE(resumen.complementoOpaco);
    EXPECT_FALSE(resumen.ImprimirHabilitado());
    nav.pedidos.clear();
    resumen.Anterior();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"PintarPantalla frmOpciones"});
}
