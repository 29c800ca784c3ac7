// The modality window driven as a user would: choosing a modality, the kept
// percentage of partial retirement, the cessation and the spouse, leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "startup/mensajes.h"
#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/frmOpciones/modelo.h"

using namespace jub;

namespace {

// Shared by percentages under 15 and over 75. The limits themselves are inside: 75 is accepted
// below, and 15 is the minimum given for 2008.
const std::string kRango = "El porcentaje de jornada ha de estar entre un 15% y un 75%.\r\nRectifique el porcentaje introducido";
// Shown in a label beside the percentage, not in a message box, and the leading blank belongs to
// the expected text.
const std::string kConEdad =
    " Para tener derecho a la pensión de jubilación parcial con la edad que ha introducido, será necesario que "
    "acredite 30 años de cotización, 6 años de antigüedad en la empresa, y que el relevista esté contratado a "
    "jornada completa y por tiempo indefinido";

// A person in work in "General" after a full-time job, retiring on
// 30/06/2010 at 60 years and 3 months with 31 years contributed, no
// mutualist condition.
struct ModeloOpcionesVentana : ::testing::Test {
    Grabadora grabadora;
    prueba::NavegacionGrabada nav;
    // Declared after nav, on which it is built, so that it is destroyed first.
    std::unique_ptr<ModeloOpciones> modelo;

    // Valid only once SetUp has created the scenario. Tests change the scenario through it after
    // the model exists, and expect the model to see the change at its next call.
    clsSupuesto& s() { return *nav.supuesto; }

    void SetUp() override {
        EstablecerDialogo(&grabadora);
        clsSupuesto& sup = nav.NuevoObjetoSupuesto();
        // Creating the scenario may leave its own request in the list. Emptying it here lets each
        // test compare pedidos with exactly what its own steps asked for.
        nav.pedidos.clear();
        sup.Nombre = "RUIZ GIL, JUAN";
        sup.FNacimiento = *Fecha::leer("31/03/1950");
        sup.fJubilacion(*Fecha::leer("30/06/2010"));
        sup.DerechoJubilacion = true;
        sup.EdadAnos = 60;
        sup.EdadMeses = 3;
        sup.EdadFicAnos = 60;
        sup.EdadFicMeses = 3;
        // 31 * 365 is 11315, without the 8 leap days that the row's 11323 includes. The totals are
        // set by hand here, so a test that needs other years must change both TotalDiasCot and
        // AnosCotizadosEnteros.
        sup.TotalDiasCot = 31 * 365;
        sup.AnosCotizadosEnteros = 31;
        sup.SituacionAlta = 1;
        sup.RegimenTramitador = "General";
        sup.RegimenUltimaEmpresa = "General";
        sup.UltimaEmpresa = "TALLERES DEL NORTE S.A.";
        sup.TiempoParcialUltimaEmpresa = "100,00";
        sup.AnosUltimaEmpresa = "10";
        sup.Periodos.push_back({"General", "TALLERES DEL NORTE S.A.", "01/07/1979", "30/06/2010", "100,00", "11323",
                                "19790701", "20100630"});
        modelo = std::make_unique<ModeloOpciones>(nav);
    }
    // The dialog is a global pointer to a member of this fixture, so it must be dropped before the
    // fixture is destroyed.
    void TearDown() override { EstablecerDialogo(nullptr); }

    // Switches modalities on directly, whatever the scenario's data would allow. It only adds:
    // options that were already enabled stay so.
    void Habilitar(std::initializer_list<int> opciones) {
        for (int k : opciones) s().Opciones.habilitada[static_cast<std::size_t>(k)] = true;
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> v;
        for (const auto& m : grabadora.mensajes) v.push_back(m.texto);
        return v;
    }
};

}  // namespace

TEST_F(ModeloOpcionesVentana, PartialRetirementAtSixtyWithThirtyYearsExplainsTheAge) {
    // The one test here that lets the scenario work out its modalities instead of forcing them
    // with Habilitar, so it also shows that the fixture's data give access to partial retirement.
    s().MostrarOpcionesJubPosibles();
    ASSERT_TRUE(modelo->OpcionHabilitada(kJubParcial));
    modelo->Cargar();
    modelo->Activar();
    EXPECT_EQ(modelo->lblNtoJub, "31/03/1950 - 30/06/2010");
    // 20 is the minimum for 2010 at 60, as the table of the next test shows. Typed before the
    // option is chosen, it is taken as it stands, and the condition of thirty years appears in the
    // label without a message.
    modelo->CambiarPorcentaje("20");
    modelo->ClicOpcion(kJubParcial);
    EXPECT_TRUE(modelo->OpcionSeleccionada(kJubParcial));
    EXPECT_TRUE(modelo->fraReduccionJornadaVisible());
    EXPECT_FALSE(modelo->fraCesePactoVisible());
    EXPECT_FALSE(modelo->fraPactoColectivoVisible());
    EXPECT_TRUE(modelo->PorcentajePierdeFoco());
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(modelo->lblParcial(), kConEdad);
    EXPECT_TRUE(modelo->fraParcialVisible());
    EXPECT_FLOAT_EQ(s().PorcentajeJubParcial, 20);
    modelo->Siguiente();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmResumen"});
}

TEST_F(ModeloOpcionesVentana, AnEmptiedBoxReceivesTheMinimumOfTheYear) {
    struct Caso {
        const char* jubilacion;
        int edad;
        const char* porcentaje;
    };
    // The minimum rises with the year of retirement: 15, 18, 20, 22, 25. The last row has the same
    // date as the third but an age of 65, and gets 25 instead of 20, so the age counts as well as
    // the year.
    const Caso casos[] = {{"30/06/2008", 60, "15"}, {"30/06/2009", 60, "18"}, {"30/06/2010", 60, "20"},
                          {"30/06/2011", 61, "22"}, {"30/06/2012", 61, "25"}, {"30/06/2010", 65, "25"}};
    Habilitar({kJubParcial});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.jubilacion + std::to_string(c.edad));
        s().fJubilacion(*Fecha::leer(c.jubilacion));
        s().EdadAnos = static_cast<Integer>(c.edad);
        s().EdadFicAnos = static_cast<Integer>(c.edad);
        // The model is shared by the whole loop, so the scenario goes back to no modality before
        // each choice.
        s().OpcionJubilacion = kSinModalidad;
        // A percentage of 0 counts as none given: choosing partial retirement replaces it with the
        // minimum, both in the box and in the scenario, and shows no message.
        modelo->CambiarPorcentaje("0");
        modelo->ClicOpcion(kJubParcial);
        EXPECT_EQ(modelo->txtPorcentajeJubParcial(), c.porcentaje);
        EXPECT_FLOAT_EQ(s().PorcentajeJubParcial, *LeerSng(c.porcentaje));
    }
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloOpcionesVentana, TheKeptPercentageIsCheckedWhenLeavingTheBox) {
    struct Caso {
        const char* tecleado;
        std::string mensaje;  // empty: accepted
        const char* caja;     // the box afterwards
    };
    // The box is rewritten even when its text is refused: points become commas ("1.2.3" ends as
    // "1,2,3"), blanks alone become empty, and a sixth character is cut. Letters stay for the user
    // to correct.
    const Caso casos[] = {
        {"10", kRango, "10"},
        {"80", kRango, "80"},
        {"20.5", "", "20,5"},
        {"75", "", "75"},
        {"1.2.3", "Introduzca punto o coma sólo para separar los decimales", "1,2,3"},
        {"2a", "Introduzca sólo caracteres numéricos", "2a"},
        {"  ", "Introduzca el porcentaje.", ""},
        {",", "Introduzca caracteres numéricos", ","},
        {"123456", kRango, "12345"},  // the box holds five characters
    };
    Habilitar({kJubOrdinaria, kJubParcial});
    modelo->CambiarPorcentaje("20");
    modelo->ClicOpcion(kJubParcial);
    ASSERT_TRUE(grabadora.mensajes.empty());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        grabadora.mensajes.clear();
        nav.pedidos.clear();
        // Cleared in each turn so that the focus found after a refusal was set by that refusal and
        // not by the previous case.
        modelo->foco = ModeloOpciones::Foco::Ninguno;
        modelo->CambiarPorcentaje(c.tecleado);
        const bool valido = modelo->PorcentajePierdeFoco();
        EXPECT_EQ(modelo->txtPorcentajeJubParcial(), c.caja);
        if (c.mensaje.empty()) {
            EXPECT_TRUE(valido);
            EXPECT_TRUE(grabadora.mensajes.empty());
            // LeerSng reads the decimal comma, so the scenario must hold 20.5 when the box shows
            // "20,5".
            EXPECT_FLOAT_EQ(s().PorcentajeJubParcial, *LeerSng(c.caja));
            continue;
        }
        EXPECT_FALSE(valido);
        ASSERT_EQ(grabadora.mensajes.size(), 1u);
        EXPECT_EQ(grabadora.mensajes[0].texto, c.mensaje);
        EXPECT_EQ(grabadora.mensajes[0].titulo, "Información");
        EXPECT_EQ(modelo->foco, ModeloOpciones::Foco::txtPorcentajeJubParcial);
        // Neither going on, nor leaving, nor closing while it is wrong.
        grabadora.PrepararRespuesta(true);
        modelo->Siguiente();
        modelo->Salir();
        // False tells the caller that the window must stay open. Nothing may be saved either,
        // hence the empty list of requests.
        EXPECT_FALSE(modelo->Cerrar());
        EXPECT_TRUE(nav.pedidos.empty());
        // Yes was prepared as the answer, so a question about leaving would have ended the
        // program. The percentage must be checked before that question is asked.
        for (const auto& m : grabadora.mensajes) EXPECT_NE(m.tipo, Grabadora::Tipo::Pregunta);
    }
    // Another modality needs no percentage.
    grabadora.mensajes.clear();
    // The box still holds the refused "12345" from the last case, yet closing now succeeds,
    // because the percentage is checked only while partial retirement is chosen.
    modelo->ClicOpcion(kJubOrdinaria);
    EXPECT_FALSE(modelo->fraReduccionJornadaVisible());
    EXPECT_TRUE(modelo->Cerrar());
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GuardarCerrarSupuesto"});
}

TEST_F(ModeloOpcionesVentana, BelowTheMinimumWithoutThirtyYearsThePercentageIsRefused) {
    s().EdadAnos = 61;
    s().EdadMeses = 0;
    s().EdadFicAnos = 61;
    // 29 years leave the person short of the thirty that a percentage under the year's minimum
    // needs. 15 is within the general limits of 15 to 75, so the refusal is about the years
    // contributed and not about the range.
    s().TotalDiasCot = 29 * 365;
    s().AnosCotizadosEnteros = 29;
    Habilitar({kJubParcial});
    modelo->CambiarPorcentaje("15");
    // The refusal comes as soon as the option is chosen, without waiting for the box to lose the
    // focus.
    modelo->ClicOpcion(kJubParcial);
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "Para tener derecho a la pensión de jubilación parcial con el porcentaje de jornada \r\n"
                            "que ha introducido, será necesario que acredite 30 años de cotización, 6 años de \r\n"
                            "antigüedad en la empresa, y que el relevista esté contratado a jornada completa y \r\n"
                            "por tiempo indefinido"});
    EXPECT_EQ(modelo->foco, ModeloOpciones::Foco::txtPorcentajeJubParcial);
    EXPECT_FALSE(modelo->Cerrar());
    modelo->CambiarPorcentaje("20");
    // The argument says whether the percentage box has the focus. With 20, the year's minimum, the
    // same 29 years are enough and the focus goes on to the next button.
    EXPECT_TRUE(modelo->Intro(true));
    EXPECT_EQ(modelo->foco, ModeloOpciones::Foco::cmdSiguiente);
    EXPECT_TRUE(modelo->Cerrar());
}

TEST_F(ModeloOpcionesVentana, EnterInThePercentageBoxMovesToNextOnlyWhenItIsAcceptable) {
    Habilitar({kJubParcial});
    modelo->CambiarPorcentaje("20");
    modelo->ClicOpcion(kJubParcial);
    modelo->CambiarPorcentaje("80");
    // True means that the key was dealt with, not that the percentage was good: 80 is refused and
    // the focus stays in the box.
    EXPECT_TRUE(modelo->Intro(true));
    EXPECT_EQ(modelo->foco, ModeloOpciones::Foco::txtPorcentajeJubParcial);
    EXPECT_EQ(textos(), std::vector<std::string>{kRango});
    // Enter elsewhere is left to its usual handling and checks nothing, so the refused 80 brings
    // no second message.
    EXPECT_FALSE(modelo->Intro(false));
    EXPECT_EQ(textos().size(), 1u);
}

TEST_F(ModeloOpcionesVentana, EarlyRetirementAfterUnemploymentBenefitTakesTheInvoluntaryCessation) {
    s().CondicionMutualista = true;
    s().UltimaEmpresa = "DESEMPLEO";
    // The benefit begins the day after the work ends, which is also the day after retirement, and
    // counts 0 days. As the last row, it agrees with the last employer set above.
    s().Periodos.push_back({"General", "DESEMPLEO", "01/07/2010", "30/06/2010", "100,00", "0", "20100701", "20100630"});
    Habilitar({kJubOrdinaria, kJubAnticipadaConMutual});
    modelo->ClicOpcion(kJubAnticipadaConMutual);
    // After unemployment benefit the cessation is settled without asking: the frame stays hidden,
    // and the involuntary one is marked on screen and stored in the scenario.
    EXPECT_FALSE(modelo->fraCesePactoVisible());
    EXPECT_TRUE(modelo->CeseSeleccionado(kCeseInvoluntario));
    EXPECT_EQ(s().CeseForzoso, kCeseInvoluntario);
}

TEST_F(ModeloOpcionesVentana, EarlyRetirementFromWorkAsksForTheCessationAndKeepsTheUsersChoice) {
    s().CondicionMutualista = true;
    Habilitar({kJubAnticipadaConMutual});
    modelo->ClicOpcion(kJubAnticipadaConMutual);
    EXPECT_TRUE(modelo->fraCesePactoVisible());
    // The window marks the voluntary cessation, but the scenario keeps "not chosen" until the user
    // clicks. The two must not be confused when reading one for the other.
    EXPECT_TRUE(modelo->CeseSeleccionado(kCeseVoluntario));
    EXPECT_EQ(s().CeseForzoso, kCeseSinElegir);
    modelo->ClicCese(kCesePacto);
    EXPECT_EQ(s().CeseForzoso, kCesePacto);
    modelo->Siguiente();
    EXPECT_EQ(s().CeseForzoso, kCesePacto);
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmResumen"});
}

TEST_F(ModeloOpcionesVentana, InvoluntaryCessationUnlessTheScenarioHeldAnotherOne) {
    Habilitar({kJubAnticipadaCeseInvoluntario});
    // The element type of the list is deduced from the first pair alone, which is why only that
    // one is spelled out. An unset cessation becomes the involuntary one, while an agreement
    // already stored is respected.
    for (auto [guardado, esperado] : {std::pair{kCeseSinElegir, kCeseInvoluntario}, {kCesePacto, kCesePacto}}) {
        SCOPED_TRACE(static_cast<int>(guardado));
        s().CeseForzoso = guardado;
        modelo->ClicOpcion(kJubAnticipadaCeseInvoluntario);
        EXPECT_TRUE(modelo->CeseSeleccionado(esperado));
        modelo->Siguiente();
        EXPECT_EQ(s().CeseForzoso, esperado);
    }
}

TEST_F(ModeloOpcionesVentana, ChoicesMadeWhileTheWindowIsFilledAreNotTheUsers) {
    // While this flag is set the window is being filled from the scenario. A click then moves the
    // mark on screen but writes nothing back, or filling the window would overwrite the data it is
    // reading.
    nav.estado.Cargando = true;
    modelo->ClicCese(kCesePacto);
    EXPECT_TRUE(modelo->CeseSeleccionado(kCesePacto));
    EXPECT_EQ(s().CeseForzoso, kCeseSinElegir);
    nav.estado.Cargando = false;
    modelo->ClicConyuge(kConConyuge);
    EXPECT_EQ(modelo->chkConyuge(), kConConyuge);
    EXPECT_EQ(s().Conyuge, kConConyuge);
}

TEST_F(ModeloOpcionesVentana, ADisabledOptionCannotBeChosen) {
    Habilitar({kJubOrdinaria});
    // The click is ignored as a whole: neither the mark on screen nor the scenario's modality
    // changes.
    modelo->ClicOpcion(kJubEspecial64);
    EXPECT_FALSE(modelo->OpcionSeleccionada(kJubEspecial64));
    EXPECT_EQ(s().OpcionJubilacion, kSinModalidad);
}

TEST_F(ModeloOpcionesVentana, ActivationWarnsWhenARightOffersNoModality) {
    modelo->Activar();
    EXPECT_EQ(textos(), std::vector<std::string>{
                            "Con los datos introducidos, no reúne los requisitos necesarios \r\n"
                            "para poder acceder a algún tipo de jubilación. \r\n\r\n"
                            "Compruebe los periodos laborales o bien la última situación laboral."});
    grabadora.mensajes.clear();
    // No right means no warning, and neither does a right with at least one modality. Both
    // activations are judged by the single check at the end, so a warning from either would fail
    // it.
    s().DerechoJubilacion = false;
    modelo->Activar();
    Habilitar({kJubOrdinaria});
    s().DerechoJubilacion = true;
    modelo->Activar();
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(ModeloOpcionesVentana, BackAndLeaving) {
    Habilitar({kJubOrdinaria});
    modelo->ClicOpcion(kJubOrdinaria);
    modelo->Anterior();
    modelo->Salir();  // answered No
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"PintarPantalla frmBases"});
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto, "¿Desea salir del programa?");
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Jubilometro");
    // Answers are used in the order prepared: No for the first attempt to leave, Yes for the
    // second.
    grabadora.PrepararRespuesta(false);
    grabadora.PrepararRespuesta(true);
    nav.pedidos.clear();
    modelo->Salir();
    EXPECT_TRUE(nav.pedidos.empty());
    modelo->Salir();
    // The order matters: the scenario must be saved before the program ends.
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "TerminarPrograma"}));
}

// A percentage the window refused is never the scenario's: leaving partial
// retirement puts the box back to the last accepted one, choosing partial
// retirement again does not take the refused text, and going back to the
// bases with it is refused as going on is.
TEST_F(ModeloOpcionesVentana, ARefusedPercentageIsNeverKept) {
    struct Caso {
        const char* tecleado;
        const char* aceptadoAntes;  // accepted before the refused text ("" none)
        const char* cajaDespues;    // the box once partial retirement is chosen again
    };
    // The year's minimum in 2010 at 60 is 20.
    const Caso casos[] = {{"123", "", "20"}, {"80", "", "20"}, {"10", "30", "30"}, {"1.2.3", "22,5", "22,5"}};
    Habilitar({kJubOrdinaria, kJubParcial});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        // All cases share one scenario, so the choice, the modality and the percentage are
        // cleared. Otherwise the percentage accepted in one case would pass for the next one's.
        s().Opciones.seleccionada = 0;
        s().OpcionJubilacion = kSinModalidad;
        s().PorcentajeJubParcial = 0;
        modelo->CambiarPorcentaje(c.aceptadoAntes);
        // With nothing typed before, this fills in 20 and accepts it. With "30" or "22,5" it
        // accepts that text instead.
        modelo->ClicOpcion(kJubParcial);
        grabadora.mensajes.clear();
        nav.pedidos.clear();
        const Single aceptado = s().PorcentajeJubParcial;
        // Guards the comparisons below: with 0 accepted, they would hold even if the model had
        // never taken a percentage.
        ASSERT_GT(aceptado, 0.0f);
        modelo->CambiarPorcentaje(c.tecleado);
        ASSERT_FALSE(modelo->PorcentajePierdeFoco());
        // Back to the bases: refused as going on is.
        modelo->Anterior();
        EXPECT_TRUE(nav.pedidos.empty());
        // One message comes from leaving the box and one from the attempt to go back, which checks
        // the percentage again.
        EXPECT_EQ(grabadora.mensajes.size(), 2u);
        // Ordinary retirement: the box holds the accepted percentage again.
        modelo->ClicOpcion(kJubOrdinaria);
        EXPECT_EQ(modelo->txtPorcentajeJubParcial(), c.cajaDespues);
        EXPECT_FLOAT_EQ(s().PorcentajeJubParcial, aceptado);
        // Going on works because the choice of ordinary retirement has put the accepted text back.
        // For "10" typed after "30", the box shows 30 again and the scenario never held 10.
        modelo->Siguiente();
        EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmResumen"});
        // Partial retirement again: no refusal, the accepted percentage.
        grabadora.mensajes.clear();
        modelo->ClicOpcion(kJubParcial);
        EXPECT_TRUE(grabadora.mensajes.empty());
        EXPECT_TRUE(modelo->OpcionSeleccionada(kJubParcial));
        EXPECT_FALSE(modelo->OpcionSeleccionada(kJubOrdinaria));
        EXPECT_TRUE(modelo->fraReduccionJornadaVisible());
        EXPECT_EQ(modelo->txtPorcentajeJubParcial(), c.cajaDespues);
        EXPECT_FLOAT_EQ(s().PorcentajeJubParcial, *LeerSng(c.cajaDespues));
    }
}

// A scenario stored by an older release with a kept percentage out of range:
// choosing partial retirement shows the refusal, and the percentage does not
// become an accepted one.
TEST_F(ModeloOpcionesVentana, AStoredPercentageOutOfRangeIsRefusedWhenShown) {
    Habilitar({kJubOrdinaria, kJubParcial});
    // Number and box text are both written straight into the scenario, as a stored one would bring
    // them, since the window itself would not accept 123.
    s().PorcentajeJubParcial = 123;
    s().Opciones.txtPorcentajeJubParcial = "123";
    modelo->ClicOpcion(kJubParcial);
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].texto, kRango);
    EXPECT_EQ(modelo->foco, ModeloOpciones::Foco::txtPorcentajeJubParcial);
    // The option stays chosen and its frame visible, so that the user can correct the percentage.
    // Undoing the choice would hide the box that the message talks about.
    EXPECT_TRUE(modelo->OpcionSeleccionada(kJubParcial));
    EXPECT_TRUE(modelo->fraReduccionJornadaVisible());
    modelo->Siguiente();
    EXPECT_TRUE(nav.pedidos.empty());
}
