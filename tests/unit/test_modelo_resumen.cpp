// The summary window driven as a user would: what it shows, where its
// buttons lead, printing, leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"
#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/frmResumen/modelo.h"

using namespace jub;

namespace {

// Fixture that opens the summary on a given scenario and records what the model does: navigation
// requests in nav.pedidos, saving and printing in acciones, dialogues in grabadora. The two
// actions read guardadoBien and resultadoImpresion when they are called, so a test may change them
// after Abrir.
struct ModeloResumenVentana : ::testing::Test {
    Grabadora grabadora;
    ::prueba::NavegacionGrabada nav;
    std::vector<std::string> acciones;
    ResultadoImpresion resultadoImpresion = ResultadoImpresion::Impreso;
    bool guardadoBien = true;
    std::unique_ptr<ModeloResumen> modelo;

    clsSupuesto& s() { return *nav.supuesto; }

    // Puts the scenario in nav and builds a new model over it, in that order, because the model is
    // loaded from nav. It may be called several times in a test: scenario and model are replaced,
    // while nav.pedidos and acciones keep growing until the test clears them.
    void Abrir(clsSupuesto supuesto, bool conImpresion = true) {
        nav.supuesto = std::make_unique<clsSupuesto>(std::move(supuesto));
        // The scenario was built outside this fixture, so it is pointed at the reference tables of
        // this nav before the model can use it.
        nav.supuesto->Referencia = &nav.tablas;
        ModeloResumen::Acciones a;
        a.Guardar = [this](clsSupuesto& su) {
            acciones.push_back("Guardar " + su.Nombre);
            return guardadoBien;
        };
        // Without this action the model has nothing to print with and reports printing as
        // disabled.
        if (conImpresion) {
            a.Imprimir = [this](clsSupuesto& su) {
                acciones.push_back("Imprimir " + su.Nombre);
                return resultadoImpresion;
            };
        }
        modelo = std::make_unique<ModeloResumen>(nav, a);
        modelo->Cargar();
        modelo->Activar();
    }
    void SetUp() override { EstablecerDialogo(&grabadora); }
    // TearDown runs before the members are destroyed, so the dialogue does not keep pointing at a
    // dead recorder.
    void TearDown() override { EstablecerDialogo(nullptr); }
};

}  // namespace

TEST_F(ModeloResumenVentana, ShowsTheResultOfTheScenario) {
    clsSupuesto sup = jub::prueba::SupuestoConDerecho();
    sup.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
    sup.ImportePension = 1234.5f;
    sup.TotalBruto = 1234.5f;
    Abrir(std::move(sup));
    EXPECT_EQ(modelo->lblNombre, "GARCÍA PÉREZ, MARÍA JOSÉ");
    EXPECT_EQ(modelo->lblNtoJub, "15/03/1943 - 31/03/2008");
    // Amounts get a thousands point and two decimals, 1234.5 becoming 1.234,50, while the count of
    // days further down stays plain: 14600.
    EXPECT_EQ(modelo->Texto("lblImportePension"), "1.234,50");
    EXPECT_EQ(modelo->Texto("lblTotalBruto"), "1.234,50");
    EXPECT_EQ(modelo->Texto("lblTipoPorcentaje"), "Edad");
    EXPECT_EQ(modelo->Texto("lblTotalDiasCot"), "14600");
    EXPECT_TRUE(modelo->observacionesResaltadas);
    // Asking for a label that does not exist yields an empty text, not an error.
    EXPECT_EQ(modelo->Texto("no existe"), "");
}

// "2.910,32 X 100 % = 2.796,97" reads wrong unless the window says that the
// amount was limited to the maximum pension; the observation stays as it is.
TEST_F(ModeloResumenVentana, ThePensionSaysWhenItIsLimitedToTheMaximum) {
    // The notice needs both a right to the pension and a theoretical amount above the one paid.
    // 2910.32 against 2796.97 shows it, equal amounts do not, and without a right the same
    // difference shows nothing.
    struct Caso {
        bool derecho;
        Money teorico, pension;
        bool limitada;
    } casos[] = {
        {true, 2910.32f, 2796.97f, true},
        {true, 1234.5f, 1234.5f, false},
        {false, 2910.32f, 2796.97f, false},
    };
    for (const auto& c : casos) {
        clsSupuesto sup = jub::prueba::SupuestoConDerecho();
        sup.DerechoJubilacion = c.derecho;
        sup.ImporteTeorico = c.teorico;
        sup.ImportePension = c.pension;
        sup.Observaciones = " La pensión resultante (2910,32) superaba el tope máximo de pensiones.\r\n";
        Abrir(std::move(sup));
        EXPECT_EQ(modelo->lblPensionLimitada, c.limitada ? "Limitada a la pensión máxima" : "") << c.teorico;
        EXPECT_EQ(modelo->Texto("txtObservaciones"),
                  "La pensión resultante (2910,32) superaba el tope máximo de pensiones.\r\n");
    }
}

TEST(TextoMostrado, EachLineLosesOneLeadingBlank) {
    // The last line starts with two blanks and keeps one, and "Tres" has none to lose, so this is
    // not a full trim.
    EXPECT_EQ(SinBlancoInicial(" Uno.\r\n Dos.\r\nTres\r\n  Cuatro"), "Uno.\r\nDos.\r\nTres\r\n Cuatro");
    EXPECT_EQ(SinBlancoInicial(""), "");
}

TEST_F(ModeloResumenVentana, TheComplementToTheMinimumStandsOutAboveZero) {
    struct Caso {
        bool derecho;
        Money complemento;
        bool opaco;
    };
    // Without a right the amounts are emptied, and an empty box counts as zero.
    const Caso casos[] = {{true, 0.5f, true}, {true, 0, false}, {true, 0.004f, false}, {false, 0.5f, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.derecho) + " " + std::to_string(c.complemento));
        clsSupuesto sup = c.derecho ? jub::prueba::SupuestoConDerecho() : jub::prueba::SupuestoSinDerecho();
        sup.ComplementoaMinimo = c.complemento;
        Abrir(std::move(sup));
        EXPECT_EQ(modelo->complementoOpaco, c.opaco);
        if (!c.derecho) {
            EXPECT_EQ(modelo->Texto("lblComplementoaMinimo"), "");
            EXPECT_EQ(modelo->Texto("lblImportePension"), "");
            EXPECT_EQ(modelo->Texto("lblPorcentajeTotal"), "");
        }
    }
}

TEST_F(ModeloResumenVentana, BackGoesToTheModalitiesOnlyWithARight) {
    Abrir(jub::prueba::SupuestoConDerecho());
    modelo->Anterior();
    Abrir(jub::prueba::SupuestoSinDerecho());
    modelo->Anterior();
    // Both models wrote to the same nav, so the list holds the two answers in the order of the
    // calls.
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"PintarPantalla frmOpciones", "PintarPantalla frmPeriodos"}));
}

TEST_F(ModeloResumenVentana, ToolbarAndButtons) {
    Abrir(jub::prueba::SupuestoConDerecho());
    // Inicio and "Nuevo" both lead to frmSupuestos; what tells them apart is ActivarNuevo, which
    // the list window reads when it loads to start in new entry.
    modelo->Inicio();
    EXPECT_FALSE(nav.estado.ActivarNuevo);
    modelo->Barra("Nuevo");
    EXPECT_TRUE(nav.estado.ActivarNuevo);
    modelo->Barra("Modificar");
    modelo->Barra("Imprimir");
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"PintarPantalla frmSupuestos", "PintarPantalla frmSupuestos",
                                                     "PintarPantalla frmDatosBasicos"}));
    EXPECT_TRUE(modelo->ImprimirHabilitado());
    // The blanks around the name come with the prepared scenario and reach the action untouched. A
    // successful print adds no navigation request, hence the three above.
    EXPECT_EQ(acciones, std::vector<std::string>{"Imprimir   GARCÍA PÉREZ, MARÍA JOSÉ "});
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloResumenVentana, PrintingWithoutAChosenModalityLeadsToTheModalityWindow) {
    // Each pair holds a printing outcome and the requests it must cause. Of these three, just the
    // missing modality moves the user to another window.
    for (auto [resultado, pedidos] :
         {std::pair{ResultadoImpresion::DebeSeleccionarModalidad, std::vector<std::string>{"PintarPantalla frmOpciones"}},
          std::pair{ResultadoImpresion::Fallo, std::vector<std::string>{}},
          std::pair{ResultadoImpresion::SinPeriodos, std::vector<std::string>{}}}) {
        nav.pedidos.clear();
        resultadoImpresion = resultado;
        Abrir(jub::prueba::SupuestoConDerecho());
        modelo->Barra("Imprimir");
        EXPECT_EQ(nav.pedidos, pedidos);
    }
}

TEST_F(ModeloResumenVentana, PrintingIsDisabledWithoutAReport) {
    Abrir(jub::prueba::SupuestoConDerecho(), false);
    EXPECT_FALSE(modelo->ImprimirHabilitado());
    // Called directly, past the disabled button, printing must return without trying the empty
    // action.
    modelo->Imprimir();
    EXPECT_TRUE(acciones.empty());
}

TEST_F(ModeloResumenVentana, LeavingSavesFirstAndAsks) {
    Abrir(jub::prueba::SupuestoConDerecho());
    modelo->Barra("Salir");  // answered No: the screen stays, the scenario saved
    EXPECT_EQ(acciones, std::vector<std::string>{"Guardar   GARCÍA PÉREZ, MARÍA JOSÉ "});
    EXPECT_TRUE(nav.pedidos.empty());
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(grabadora.mensajes[0].texto, "¿Desea salir del programa?");
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Jubilometro");
    // Prepared answers are used up in order: No for the first Salir, Yes for the second. Each
    // attempt saves again, so with the one above there are three saves but a single exit.
    grabadora.PrepararRespuesta(false);
    grabadora.PrepararRespuesta(true);
    modelo->Salir();
    modelo->Salir();
    EXPECT_EQ(acciones.size(), 3u);
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "TerminarPrograma"}));
}

TEST_F(ModeloResumenVentana, AFailedSaveKeepsTheProgramOpen) {
    Abrir(jub::prueba::SupuestoConDerecho());
    guardadoBien = false;
    // This Yes would end the program if the question were asked, so the empty list of requests
    // shows that the failed save stopped it earlier.
    grabadora.PrepararRespuesta(true);
    modelo->Salir();
    EXPECT_EQ(acciones.size(), 1u);
    EXPECT_TRUE(nav.pedidos.empty()) << "neither closed nor ended";
    EXPECT_TRUE(grabadora.mensajes.empty()) << "no question after a failed save";
}

TEST_F(ModeloResumenVentana, EscapeAndClosingSaveAndCloseTheScenario) {
    Abrir(jub::prueba::SupuestoConDerecho());
    modelo->Escape();
    modelo->Cerrar();
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "GuardarCerrarSupuesto"}));
}
