/*
 * Types into the basic data window's model, presses its buttons and compares what is left behind:
 * the rows stored in wjDatosPerson, the requests noted in nav.pedidos and the messages kept in g.
 * The fixture stores one scenario, makes it current and shows it, so its tests start with table,
 * services and boxes in agreement. Continuing then ends in one of three ways: straight to the
 * periods, a refusal, or the old scenario saved and a second one created from it. The last test
 * leaves the fixture aside and takes three window models through one shared navigation.
 */
#include <gtest/gtest.h>

#include "almacen/persistencia.h"
#include "modelos_prueba.h"
#include "ui/screens/frmDatosBasicos/modelo.h"
#include "ui/screens/frmIntroduc/modelo.h"
#include "ui/screens/frmSupuestos/modelo.h"

using namespace jub;
using prueba::ModelosConBase;

namespace {

using VS = std::vector<std::string>;

// An opened scenario: stored with choices, current in the services, shown
// on the basic data window.
class DatosBasicos : public ModelosConBase {
protected:
    void SetUp() override {
        ModelosConBase::SetUp();
        // A fixed current day, so that whatever the model compares with it gives the same result
        // whenever the tests run.
        m.hoy = *Fecha::leer("15/12/2026");
        Abrir();
    }
    // Starts again from the one stored scenario, opened.
    void Abrir() {
        // Emptying the table first lets a test call this again between cases and still count rows
        // from one. The number is taken anew from each insertion and not assumed to be the same.
        cnBaseDatos.Ejecutar("DELETE FROM wjDatosPerson");
        numero = Insertar("Ana López", "05/03/1950", "31/03/2015", "2", "1", "5", "365", "62,5");
        nav.estado = {};
        clsSupuesto& s = nav.NuevoObjetoSupuesto();
        ASSERT_TRUE(LeerDatosPerson(s, numero));
        s.CalcularEdadJubilacion();
        // The records are cleared only after opening, because NuevoObjetoSupuesto is itself noted
        // as a request and would otherwise head the list of the test.
        nav.pedidos.clear();
        receptor.recibidos.clear();
        receptor.cargandoAlRecibir.clear();
        g.mensajes.clear();
        // Last, since the boxes are filled from the scenario as it stands at this moment.
        m.Mostrar();
    }
    // Fills the boxes without continuing: nothing is checked or stored until ContinuarDatosBasicos
    // runs.
    void Escribir(const char* nombre, const char* nac, const char* jub) {
        m.CambiarNombre(nombre);
        m.CambiarNacimiento(nac);
        m.CambiarJubilacion(jub);
    }
    // The untouched row in the form Guardados() gives: number, name, birth, retirement and then
    // the choices. Comparing it whole catches a change in any of these columns. Among the choices,
    // the first is CeseForzoso (2), the second Conyuge (1), the third OpcionJubilacion (5) and the
    // last PorcentajeJubParcial (62,5).
    std::string Viejo() const {
        return std::to_string(numero) + "|Ana López|05/03/1950|31/03/2015|2|1|5|365|62,5";
    }
    std::int32_t numero = 0;
    // Declared before the model, which keeps its address: members are built in this order and
    // destroyed in reverse, so the receiver outlives the model.
    prueba::ReceptorGrabado receptor{nav};
    ModeloDatosBasicos m{nav, &receptor};
};

// The expected notices are compared whole, line breaks included. This one belongs to a retirement
// date earlier than the stored 31/03/2015, the next to a later one, and the third to a new name
// with both dates kept.
const char* const kCercana =
    "Ha introducido una fecha de jubilación más cercana.\r\n\r\n"
    "-Se creará un nuevo supuesto de jubilación basado en éste.\r\n"
    "-Se eliminarán los periodos laborales posteriores a esta fecha\r\n"
    "-Debe introducir bases de cotización al final del periodo de cálculo";
const char* const kLejana =
    "Ha introducido una fecha de jubilación más lejana.\r\n\r\n"
    "-Se creará un nuevo supuesto de jubilación basado en éste.\r\n"
    "-Revise la fecha de baja del último periodo laboral\r\n"
    "-Debe introducir bases de cotización al principio del periodo de cálculo";
const char* const kNombre =
    "Ha cambiado el nombre identificativo del supuesto\r\n\r\n"
    "-Se creará un nuevo supuesto de jubilación basado en éste.";

}  // namespace

TEST_F(DatosBasicos, ShowingTheWindowFillsTheBoxesFromTheScenario) {
    // An unsaved name and a moved focus come first, so the checks can only pass if Mostrar
    // replaces both.
    m.CambiarNombre("otra cosa");
    m.TomaFoco(Control::mskfJubilacion);
    m.Mostrar();
    EXPECT_EQ(m.txtNombre(), "Ana López");
    EXPECT_EQ(m.mskfNacimiento(), "05/03/1950");
    EXPECT_EQ(m.mskfJubilacion(), "31/03/2015");
    EXPECT_EQ(m.Foco(), Control::txtNombre);
}

TEST_F(DatosBasicos, NothingChangedButCaseOrTrailingBlanksGoesStraightToThePeriods) {
    // The accented capital in "ANA LÓPEZ" makes the comparison fold case beyond plain ASCII. No
    // case writes anything, so the loop can go on without opening the scenario again.
    for (const char* nombre : {"Ana López", "ANA LÓPEZ", "ana lópez   "}) {
        nav.pedidos.clear();
        m.CambiarNombre(nombre);
        m.ContinuarDatosBasicos();
        EXPECT_EQ(nav.pedidos, VS{"PintarPantalla frmPeriodos"}) << nombre;
    }
    EXPECT_EQ(Guardados(), VS{Viejo()});
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_EQ(nav.Supuesto()->Numero, numero);
    EXPECT_FALSE(g.relojActivo);
}

TEST_F(DatosBasicos, AChangeCreatesANewScenarioBasedOnTheOldOneWithItsNotice) {
    struct Caso {
        const char* nombre;
        const char* nac;
        const char* jub;
        const char* aviso;  // null: no notice
    } casos[] = {
        {"Ana López", "05/03/1950", "31/03/2014", kCercana},
        {"Ana López", "05/03/1950", "31/03/2016", kLejana},
        {"Ana López Ruiz", "05/03/1950", "31/03/2015", kNombre},
        {"Ana López", "06/03/1950", "31/03/2015", nullptr},
        {"ANA LÓPEZ", "06/03/1950", "31/03/2015", kNombre},  // a case change counts once something else changed
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.nombre) + " " + c.nac + " " + c.jub);
        // The previous case left a second row and made it current, so each one starts again from
        // the single stored scenario.
        Abrir();
        Escribir(c.nombre, c.nac, c.jub);
        m.ContinuarDatosBasicos();

        const auto guardados = Guardados();
        ASSERT_EQ(guardados.size(), 2u);
        EXPECT_EQ(guardados[0], Viejo());  // the old scenario stays as it was
        // stoi stops at the first "|", which leaves just the number at the head of the row.
        const int nuevo = std::stoi(guardados[1]);
        EXPECT_GT(nuevo, numero);
        // The old scenario's choices, the new name and dates.
        EXPECT_EQ(guardados[1], std::to_string(nuevo) + "|" + c.nombre + "|" + c.nac + "|" + c.jub +
                                    "|2|1|5|365|62,5");
        // The order matters: the new scenario object exists before anything is loaded into it, and
        // periods and bases are asked for with the old number because they come from the old
        // scenario. The window is painted last, once all is in place.
        EXPECT_EQ(nav.pedidos, (VS{"NuevoObjetoSupuesto", "CargarPeriodos " + std::to_string(numero),
                                   "CargarBases", "CopiarBases " + std::to_string(numero),
                                   "PintarPantalla frmPeriodos"}));
        EXPECT_EQ(nav.estado.NumSupuestoActual, nuevo);
        const clsSupuesto* s = nav.Supuesto();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Numero, nuevo);
        EXPECT_EQ(s->CeseForzoso, 2);
        EXPECT_EQ(s->OpcionJubilacion, 5);
        EXPECT_FLOAT_EQ(s->PorcentajeJubParcial, 62.5f);
        EXPECT_EQ(s->fJubilacion().texto(), c.jub);
        // One notification, received while Cargando was still set, so the receiver can tell a load
        // from a user's change. The next check makes sure the flag does not stay on.
        EXPECT_EQ(receptor.cargandoAlRecibir, std::vector<bool>{true});
        EXPECT_FALSE(nav.estado.Cargando);
        // A corrected birth date alone creates the new scenario without a word.
        if (c.aviso) {
            ASSERT_EQ(g.mensajes.size(), 1u);
            EXPECT_EQ(g.mensajes[0].texto, c.aviso);
            EXPECT_EQ(g.mensajes[0].titulo, "Información");
            EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Informacion);
        } else {
            EXPECT_TRUE(g.mensajes.empty());
        }
        EXPECT_FALSE(g.relojActivo);
    }
}

TEST_F(DatosBasicos, TheOldScenarioIsSavedFirstSoTheNewOneTakesItsLatestChoices) {
    // Both choices live only in memory here. The stored row still says 2|1, so finding 3|0 in the
    // old row proves the save, and finding it in the new row proves that the copy took the saved
    // values.
    nav.Supuesto()->CeseForzoso = kCesePacto;  // chosen on the modality window, not stored yet
    nav.Supuesto()->Conyuge = kSinConyuge;
    m.CambiarJubilacion("31/03/2014");
    m.ContinuarDatosBasicos();
    const auto guardados = Guardados();
    ASSERT_EQ(guardados.size(), 2u);
    EXPECT_EQ(guardados[0], std::to_string(numero) + "|Ana López|05/03/1950|31/03/2015|3|0|5|365|62,5");
    EXPECT_NE(guardados[1].find("|31/03/2014|3|0|5|365|62,5"), std::string::npos) << guardados[1];
}

TEST_F(DatosBasicos, RefusedInputShowsTheScenarioAgainAndChangesNothing) {
    struct Caso {
        const char* nombre;
        const char* nac;
        const char* jub;
        const char* mensaje;
        Control foco;
    } casos[] = {
        {"Ana López", "05/03/1950", "31/12/1999", "La fecha de jubilación debe ser posterior a 1/1/2000",
         Control::mskfJubilacion},
        {"  ", "05/03/1950", "31/03/2015", "Introduzca un nombre que identifique el supuesto", Control::txtNombre},
        {"Ana López", "31/12/1899", "31/03/2015", "La fecha de nacimiento no puede ser anterior al año 1900",
         Control::mskfNacimiento},
        {"Ana López", "05/03/1950", "__/__/____", "Debe introducir una fecha de jubilación válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).",
         Control::mskfJubilacion},
    };
    // Each refusal puts the scenario's own values back in the boxes, so the next case needs no
    // reopening. The second date limit is tried one day short: 31/12/1899 against the year 1900.
    for (const auto& c : casos) {
        g.mensajes.clear();
        Escribir(c.nombre, c.nac, c.jub);
        m.ContinuarDatosBasicos();
        ASSERT_EQ(g.mensajes.size(), 1u) << c.mensaje;
        EXPECT_EQ(g.mensajes[0].texto, c.mensaje);
        // The focus goes to the box at fault, even though its rejected text has already been
        // replaced.
        EXPECT_EQ(m.Foco(), c.foco) << c.mensaje;
        EXPECT_EQ(m.txtNombre(), "Ana López");
        EXPECT_EQ(m.mskfNacimiento(), "05/03/1950");
        EXPECT_EQ(m.mskfJubilacion(), "31/03/2015");
    }
    // Checked after the loop because no case clears the requests: one made by any of them would
    // still be here.
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_EQ(Guardados(), VS{Viejo()});
    EXPECT_EQ(nav.Supuesto()->Numero, numero);
    EXPECT_FALSE(g.relojActivo);
}

TEST_F(DatosBasicos, AFailedSaveOfTheOldScenarioKeepsItOpenAndCreatesNothing) {
    // Only updates are blocked. An insertion would still succeed, so the single row found below
    // shows that creation was not even tried after the failed save.
    cnBaseDatos.Ejecutar("CREATE TRIGGER sinGuardar BEFORE UPDATE ON wjDatosPerson BEGIN "
                         "SELECT RAISE(ABORT, 'bloqueado'); END");
    m.CambiarJubilacion("31/03/2014");
    m.ContinuarDatosBasicos();
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    // rfind with position 0 tests the beginning only; the rest of the text, with the database's
    // own error, is not compared.
    EXPECT_EQ(g.mensajes[0].texto.rfind("Formulario: oS\r\nProcedimiento: Guardar\r\n", 0), 0u)
        << g.mensajes[0].texto;
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_EQ(Guardados(), VS{Viejo()});
    EXPECT_EQ(nav.Supuesto()->Numero, numero);
    EXPECT_FALSE(g.relojActivo);
}

TEST_F(DatosBasicos, AFailedCreationAbandonsTheChangeAndReturnsToTheList) {
    // Here insertions are blocked and updates are not: the old scenario is saved with the values
    // it already had, and the failure comes afterwards.
    cnBaseDatos.Ejecutar("CREATE TRIGGER sinAltas BEFORE INSERT ON wjDatosPerson BEGIN "
                         "SELECT RAISE(ABORT, 'bloqueado'); END");
    m.CambiarJubilacion("31/03/2014");
    m.ContinuarDatosBasicos();
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(g.mensajes[0].texto.rfind("Formulario: frmDatosBasicos\r\nProcedimiento: ContinuarDatosBasicos\r\n", 0),
              0u)
        << g.mensajes[0].texto;
    // By the time the insertion fails, the new object has already taken the place of the old one,
    // so the window cannot stay on it as it does after a failed save. It returns to the list with
    // no current scenario, number 0.
    EXPECT_EQ(nav.pedidos, (VS{"NuevoObjetoSupuesto", "PintarPantalla frmSupuestos"}));
    EXPECT_EQ(Guardados(), VS{Viejo()});
    EXPECT_EQ(nav.estado.NumSupuestoActual, 0);
    EXPECT_FALSE(g.relojActivo);
}

TEST_F(DatosBasicos, BackCancelCloseAndLeave) {
    // The row still holds 2 in this column at the end. Closing leaves it alone too, because the
    // navigation of the tests only notes the request to save.
    nav.Supuesto()->CeseForzoso = kCesePacto;  // not stored by going back
    struct Caso {
        const char* accion;
        VS pedidos;
    } casos[] = {
        {"Anterior", {"PintarPantalla frmSupuestos"}},
        {"Cancelar", {"PintarPantalla frmSupuestos"}},
        {"Cerrar", {"GuardarCerrarSupuesto"}},
        {"Salir No", {}},
        {"Salir Sí", {"TerminarPrograma"}},
    };
    for (const auto& c : casos) {
        nav.pedidos.clear();
        g.mensajes.clear();
        const std::string a = c.accion;
        if (a == "Anterior") m.Anterior();
        else if (a == "Cancelar") m.PulsarBoton("Cancelar");
        else if (a == "Cerrar") m.Cerrar();
        else {
            // The answer has to be ready before Salir asks its question. Salir returns that
            // answer, and only a yes requests the end of the program.
            g.PrepararRespuesta(a == "Salir Sí");
            EXPECT_EQ(m.Salir(), a == "Salir Sí");
            ASSERT_EQ(g.mensajes.size(), 1u);
            EXPECT_EQ(g.mensajes[0].texto, "¿Desea salir del programa?");
            EXPECT_EQ(g.mensajes[0].titulo, "Jubilometro");
        }
        EXPECT_EQ(nav.pedidos, c.pedidos) << a;
    }
    EXPECT_EQ(Guardados(), VS{Viejo()});
}

TEST_F(DatosBasicos, EnterMovesOnAndLeavingTheRetirementBoxGoesToNext) {
    for (Control c : {Control::txtNombre, Control::mskfNacimiento, Control::mskfJubilacion})
        EXPECT_EQ(m.Intro(c), RespuestaTecla::SiguienteControl);
    // On the button the key is left unhandled by the model.
    EXPECT_EQ(m.Intro(Control::cmdSiguiente), RespuestaTecla::Ignorada);
    m.TomaFoco(Control::mskfJubilacion);
    m.PierdeFoco(Control::mskfJubilacion);
    EXPECT_EQ(m.Foco(), Control::cmdSiguiente);
    // Leaving the name box turns both the straight apostrophe and the grave accent into "´", and
    // keeps the trailing blank.
    m.CambiarNombre("O'Neil`s ");
    m.PierdeFoco(Control::txtNombre);
    EXPECT_EQ(m.txtNombre(), "O´Neil´s ");
    EXPECT_TRUE(nav.pedidos.empty());
}


// From the introduction to a scenario, then a second one based on it, as a
// user goes through the three windows.
TEST_F(ModelosConBase, FromTheIntroductionToAScenarioBasedOnAnother) {
    const Fecha hoy = *Fecha::leer("15/12/2026");
    ModeloIntroduc intro(nav, TextosDeEstaVersion());
    intro.Siguiente();
    ASSERT_EQ(nav.Actual(), Ventana::frmSupuestos);

    ModeloSupuestos lista(nav);
    lista.hoy = hoy;
    lista.Cargar();
    // With nothing stored yet, the list opens ready for a new entry.
    ASSERT_TRUE(lista.EnEntradaNueva());
    lista.CambiarNombre("PEDRO GIL");
    EXPECT_EQ(lista.Intro(Control::txtNombre), RespuestaTecla::SiguienteControl);
    lista.CambiarNacimiento("10/10/1948");
    EXPECT_EQ(lista.Intro(Control::mskfNacimiento), RespuestaTecla::SiguienteControl);
    lista.CambiarJubilacion("10/10/2013");
    // Enter on the last box does more than move on: it stores the scenario and goes to the
    // periods, with no call to Siguiente.
    lista.Intro(Control::mskfJubilacion);
    ASSERT_EQ(nav.Actual(), Ventana::frmPeriodos);
    const int primero = nav.estado.NumSupuestoActual;

    // Back on the list (a fresh window), the scenario is selected and opened.
    nav.PintarPantalla(Ventana::frmSupuestos);
    ModeloSupuestos vuelta(nav);
    vuelta.Cargar();
    ASSERT_FALSE(vuelta.EnEntradaNueva());
    EXPECT_EQ(vuelta.Filas()[*vuelta.FilaSeleccionada()][ModeloSupuestos::colNombre], "PEDRO GIL");
    vuelta.Siguiente();
    ASSERT_EQ(nav.Actual(), Ventana::frmDatosBasicos);

    // Built without a receiver, unlike the fixture's model, so this also covers creating a
    // scenario with nobody to notify.
    ModeloDatosBasicos datos(nav);
    datos.hoy = hoy;
    datos.Mostrar();
    EXPECT_EQ(datos.mskfJubilacion(), "10/10/2013");
    datos.CambiarJubilacion("10/10/2012");
    datos.ContinuarDatosBasicos();
    ASSERT_EQ(nav.Actual(), Ventana::frmPeriodos);
    const int segundo = nav.estado.NumSupuestoActual;
    EXPECT_GT(segundo, primero);
    // Nothing clears the messages in this test, so a count of one also shows that the earlier
    // windows were silent.
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto.rfind("Ha introducido una fecha de jubilación más cercana.", 0), 0u);

    nav.PintarPantalla(Ventana::frmSupuestos);
    ModeloSupuestos final(nav);
    final.Cargar();
    ASSERT_EQ(final.Filas().size(), 2u);
    EXPECT_EQ(final.Filas()[0][ModeloSupuestos::colJubilacion], "10/10/2012");
    EXPECT_EQ(final.Filas()[1][ModeloSupuestos::colJubilacion], "10/10/2013");
    // Both rows bear the same name, so the key is what ties the selected row 0 to the scenario
    // just created.
    EXPECT_EQ(*final.FilaSeleccionada(), 0u);
    EXPECT_EQ(final.Filas()[0][ModeloSupuestos::colClave], std::to_string(segundo));
}
