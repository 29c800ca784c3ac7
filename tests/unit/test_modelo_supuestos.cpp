/*
 * Exercises ModeloSupuestos, the list of scenarios, against a test database with recorded
 * navigation and dialogues. Tests insert rows, let Cargar read them, act on the model as the
 * window would, and then check buttons, focus, recorded requests and stored rows. The model is
 * either browsing the list or entering a new scenario; an empty list forces the second mode, and
 * the tests follow the changes between the two. Opening and creating share one path: new scenario
 * object, periods, bases, and then the next window. nav.estado outlives a single model, which is
 * how a second one on the same nav knows the current scenario or a pending request for a new one.
 */
#include <gtest/gtest.h>

#include "modelos_prueba.h"
#include "ui/screens/frmSupuestos/modelo.h"
#include "ui/services/entrada.h"

using namespace jub;
using prueba::ModelosConBase;
using M = ModeloSupuestos;

namespace {

// Fixture with the model under test already wired to nav and to a recording receiver. Nothing is
// loaded here: each test inserts its rows first and then calls Cargar.
class ListaSupuestos : public ModelosConBase {
protected:
    void SetUp() override {
        ModelosConBase::SetUp();
        // Today is fixed so that the check on future birth dates does not depend on the clock:
        // 16/12/2026 is one day too late on every run.
        m.hoy = *Fecha::leer("15/12/2026");
    }
    // Returns one column of the rows in their current order, so that a single comparison checks
    // both which rows are listed and how they are sorted.
    std::vector<std::string> Columna(int c) const {
        std::vector<std::string> r;
        for (const auto& f : m.Filas()) r.push_back(f[static_cast<std::size_t>(c)]);
        return r;
    }
    // Name in the selected row. It needs a selection, since the optional index is dereferenced
    // unchecked; an index past the rows makes at() throw and the test fail.
    std::string Seleccionada() const { return m.Filas().at(*m.FilaSeleccionada())[M::colNombre]; }
    // Fills the three boxes through the change events alone, with no loss of focus, so the
    // clean-up done when the name box is left has not happened yet. "__/__/____" stands for an
    // empty date box.
    void Escribir(const char* nombre, const char* nac, const char* jub) {
        m.CambiarNombre(nombre);
        m.CambiarNacimiento(nac);
        m.CambiarJubilacion(jub);
    }
    // Declared before m, which receives its address, so it is built earlier and destroyed later
    // than the model.
    prueba::ReceptorGrabado receptor{nav};
    ModeloSupuestos m{nav, &receptor};
};

using VS = std::vector<std::string>;

}  // namespace

TEST_F(ListaSupuestos, WithNoScenariosTheWindowOpensInNewEntryAndCancelOnlyEmptiesTheBoxes) {
    m.Cargar();
    EXPECT_TRUE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnBorrar).habilitado);
    // With no text typed and no row to go back to, there is nothing to cancel.
    EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnSalir).habilitado);
    EXPECT_FALSE(m.GuardarHabilitado());
    EXPECT_FALSE(m.lvwHabilitada());
    EXPECT_EQ(m.lvwFondo(), Fondo::GrisVerde);
    EXPECT_TRUE(m.CajasHabilitadas());
    EXPECT_EQ(m.CajasFondo(), Fondo::Ventana);
    EXPECT_EQ(m.Foco(), Control::txtNombre);
    EXPECT_FALSE(nav.estado.ActivarNuevo);  // the request was consumed

    // The button and the Esc key must do the same. Both empty the boxes but stay in new entry,
    // because there is no list to browse.
    for (bool conEsc : {false, true}) {
        Escribir("ANA", "01/02/1950", "__/__/____");
        EXPECT_TRUE(m.GuardarHabilitado());
        EXPECT_TRUE(m.BotonSupuestos(M::btnCancelar).habilitado);
        if (conEsc) EXPECT_EQ(m.Esc(), RespuestaTecla::Consumida);
        else m.PulsarBoton("Cancelar");
        EXPECT_EQ(m.txtNombre(), "");
        EXPECT_EQ(m.mskfNacimiento(), "__/__/____");
        EXPECT_EQ(m.mskfJubilacion(), "__/__/____");
        EXPECT_TRUE(m.EnEntradaNueva());
        EXPECT_TRUE(m.BotonSupuestos(M::btnNuevo).pulsado);
        EXPECT_FALSE(m.GuardarHabilitado());
        EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    }
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_TRUE(g.mensajes.empty());
}

TEST_F(ListaSupuestos, ListShowsNewestFirstWithTheHiddenColumnsAndSelectsTheCurrentScenario) {
    // ANA has all five optional values and BEA has them null, which must reach the list as empty
    // texts.
    const int a = Insertar("ANA", "05/03/1950", "31/03/2015", "2", "1", "5", "365", "62,5");
    const int b = Insertar("BEA", "20/11/1948", "20/11/2013", nullptr, nullptr, nullptr, nullptr, nullptr);
    const int c = Insertar("CARLOS", "01/01/1960", "01/01/2025");
    nav.estado.NumSupuestoActual = b;
    m.Cargar();
    // The highest number comes first, so the rows are in the reverse order of insertion.
    EXPECT_EQ(Columna(M::colNombre), (VS{"CARLOS", "BEA", "ANA"}));
    EXPECT_EQ(Columna(M::colClave), (VS{std::to_string(c), std::to_string(b), std::to_string(a)}));
    // After the key come the two dates again as year, month and day, 05/03/1950 becoming 19500305,
    // so that comparing texts compares dates. The five stored values close the row.
    EXPECT_EQ(m.Filas()[2], (M::Fila{"ANA", "05/03/1950", "31/03/2015", std::to_string(a), "19500305", "20150331",
                                     "2", "1", "5", "365", "62,5"}));
    EXPECT_EQ(m.Filas()[1], (M::Fila{"BEA", "20/11/1948", "20/11/2013", std::to_string(b), "19481120", "20131120",
                                     "", "", "", "", ""}));
    EXPECT_EQ(Seleccionada(), "BEA");

    // Browsing.
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_TRUE(m.lvwHabilitada());
    EXPECT_EQ(m.lvwFondo(), Fondo::Ventana);
    EXPECT_FALSE(m.CajasHabilitadas());
    EXPECT_EQ(m.CajasFondo(), Fondo::GrisVerde);
    EXPECT_FALSE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnBorrar).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_FALSE(m.GuardarHabilitado());
    EXPECT_EQ(m.Foco(), Control::lvwSupuestos);

    // With no scenario of the run, or one that is gone, the first row.
    for (int actual : {0, 999}) {
        nav.estado.NumSupuestoActual = actual;
        m.CargaListaSupuestos();
        EXPECT_EQ(Seleccionada(), "CARLOS");
    }
}

TEST_F(ListaSupuestos, HeaderClicksSortByNameOrByTheDateKeysNotByTheText) {
    // The data make a wrong comparison visible. Sorted as text, the births would give Carlos, bea,
    // ana and the retirements the exact reverse of the right order; a comparison of names that
    // minded case would put Carlos before ana.
    Insertar("bea", "10/01/1970", "01/02/2035");
    Insertar("Carlos", "09/05/1950", "30/01/2015");
    Insertar("ana", "15/02/1960", "15/12/2025");
    m.Cargar();
    // Rows start newest first: ana, Carlos, bea. The selection must follow Carlos to his new place
    // after each sort rather than stay on row 1.
    m.SeleccionarFila(1);  // Carlos
    struct Caso {
        int columna;
        VS orden;
    } casos[] = {
        {1, {"Carlos", "ana", "bea"}},  // by birth: 1950, 1960, 1970
        {2, {"Carlos", "ana", "bea"}},  // by retirement: 2015, 2025, 2035
        {0, {"ana", "bea", "Carlos"}},  // by name, case aside
        {3, {"ana", "bea", "Carlos"}},  // any other header: by name
    };
    for (const auto& c : casos) {
        m.OrdenarPorColumna(c.columna);
        EXPECT_EQ(Columna(M::colNombre), c.orden) << c.columna;
        EXPECT_EQ(Seleccionada(), "Carlos") << c.columna;
    }
    m.OrdenarPorColumna(1);
    m.CargaListaSupuestos();  // the list stays sorted when it is filled again
    EXPECT_EQ(Columna(M::colNombre), (VS{"Carlos", "ana", "bea"}));
}

TEST_F(ListaSupuestos, NewEntryOverAListAndCancellingBackToBrowsing) {
    Insertar("ANA", "05/03/1950", "31/03/2015");
    m.Cargar();
    m.PulsarBoton("Nuevo");
    EXPECT_TRUE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnBorrar).habilitado);
    // Unlike the empty list, here there is a row to return to, so "Cancelar" is enabled before
    // anything is typed.
    EXPECT_TRUE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnSalir).habilitado);
    EXPECT_FALSE(m.GuardarHabilitado());
    EXPECT_FALSE(m.lvwHabilitada());
    EXPECT_EQ(m.lvwFondo(), Fondo::GrisVerde);
    EXPECT_TRUE(m.CajasHabilitadas());
    EXPECT_EQ(m.CajasFondo(), Fondo::Ventana);
    EXPECT_EQ(m.Foco(), Control::txtNombre);

    // Neither the list nor its buttons act while entering.
    m.DobleClic(0);
    m.PulsarBoton("Abrir");
    EXPECT_EQ(m.Suprimir(Control::lvwSupuestos), RespuestaTecla::Ignorada);
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_TRUE(g.mensajes.empty());

    Escribir("BEA", "01/02/1950", "01/02/2015");
    // With a row listed, Esc empties the boxes and also leaves new entry, giving the focus back to
    // the list. What was typed is not stored.
    EXPECT_EQ(m.Esc(), RespuestaTecla::Consumida);
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_EQ(m.txtNombre(), "");
    EXPECT_EQ(m.mskfNacimiento(), "__/__/____");
    EXPECT_EQ(m.mskfJubilacion(), "__/__/____");
    EXPECT_TRUE(m.lvwHabilitada());
    EXPECT_FALSE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnBorrar).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_EQ(m.Foco(), Control::lvwSupuestos);
    EXPECT_EQ(Guardados().size(), 1u);
}

TEST_F(ListaSupuestos, SaveIsEnabledByANameAndCancelByAnyTextOrARow) {
    m.Cargar();  // empty list: new entry
    // "Guardar" looks at the name without its blanks, while "Cancelar" looks at the raw text. Four
    // blanks therefore enable just "Cancelar", and so does a half-typed date such as 01/0_/____.
    struct Caso {
        const char* nombre;
        const char* nac;
        const char* jub;
        bool guardar;
        bool cancelar;
    } casos[] = {
        {"", "__/__/____", "__/__/____", false, false},
        {"    ", "__/__/____", "__/__/____", false, true},
        {"  A", "__/__/____", "__/__/____", true, true},
        {"A   ", "__/__/____", "__/__/____", true, true},
        {"", "01/0_/____", "__/__/____", false, true},
        {"", "__/__/____", "1_/__/____", false, true},
    };
    for (const auto& c : casos) {
        Escribir(c.nombre, c.nac, c.jub);
        EXPECT_EQ(m.GuardarHabilitado(), c.guardar) << '"' << c.nombre << '"';
        EXPECT_EQ(m.BotonSupuestos(M::btnCancelar).habilitado, c.cancelar)
            << '"' << c.nombre << "\" " << c.nac << ' ' << c.jub;
        // Emptying the boxes keeps one case from leaving text that would enable a button in the
        // next.
        Escribir("", "__/__/____", "__/__/____");
    }
    // With a row listed "Cancelar" stays enabled while entering.
    Insertar("ANA", "05/03/1950", "31/03/2015");
    // The row was written straight to the database, so the list must be filled again before the
    // model knows of it.
    m.CargaListaSupuestos();
    m.ActivarNuevo();
    Escribir("A", "__/__/____", "__/__/____");
    Escribir("", "__/__/____", "__/__/____");
    EXPECT_TRUE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_FALSE(m.GuardarHabilitado());
}

TEST_F(ListaSupuestos, ANewScenarioAskedBeforeLoadingIsEnteredOnceTheListIsLoaded) {
    // "Nuevo" of the summary asks, then the list is made and loaded.
    Insertar("ANA", "05/03/1950", "31/03/2015");
    // The request has to be set before Cargar, which acts on it and clears it. That is why the
    // second Cargar at the end opens for browsing.
    nav.estado.ActivarNuevo = true;
    m.Cargar();
    EXPECT_EQ(m.Filas().size(), 1u);
    EXPECT_TRUE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnBorrar).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_FALSE(m.lvwHabilitada());
    EXPECT_EQ(m.Foco(), Control::txtNombre);
    EXPECT_FALSE(nav.estado.ActivarNuevo);
    // "Cancelar" goes back to the list, whose rows can be opened.
    m.PulsarBoton("Cancelar");
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_EQ(m.Foco(), Control::lvwSupuestos);

    // Without the request, the same list loads for browsing.
    m.Cargar();
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnAbrir).habilitado);
}

TEST_F(ListaSupuestos, RefusedNewScenarioFocusesTheBoxAndCreatesNothing) {
    m.Cargar();
    // Each case breaks one rule: a blank name, a birth one day after today, a birth one day after
    // retirement, and a month 13. Exactly one message is expected each time, together with the box
    // that must take the focus.
    struct Caso {
        const char* nombre;
        const char* nac;
        const char* jub;
        const char* mensaje;
        Control foco;
    } casos[] = {
        {"   ", "01/01/1950", "01/01/2015", "Introduzca un nombre que identifique el supuesto", Control::txtNombre},
        {"A", "16/12/2026", "01/01/2030", "La fecha de nacimiento no puede ser posterior a hoy",
         Control::mskfNacimiento},
        {"A", "02/01/2005", "01/01/2005", "La fecha de nacimiento no puede ser mayor que la de jubilación",
         Control::mskfNacimiento},
        {"A", "01/01/1950", "05/13/2008", "Debe introducir una fecha de jubilación válida", Control::mskfJubilacion},
    };
    // "Guardar", "Siguiente >>" and Enter in the retirement box all try.
    for (int forma = 0; forma < 3; ++forma) {
        for (const auto& c : casos) {
            g.mensajes.clear();
            Escribir(c.nombre, c.nac, c.jub);
            // The focus is first put on the button, so finding it in the box afterwards proves
            // that the refusal moved it.
            m.TomaFoco(Control::cmdSiguiente);
            if (forma == 0) m.Siguiente();
            else if (forma == 1) EXPECT_EQ(m.Intro(Control::mskfJubilacion), RespuestaTecla::Consumida);
            else if (m.GuardarHabilitado()) m.PulsarGuardar();
            else continue;  // a blank name leaves "Guardar" disabled
            EXPECT_EQ(Textos(), VS{c.mensaje});
            EXPECT_EQ(m.Foco(), c.foco);
            // A refused scenario must leave the window open.
            EXPECT_FALSE(m.CerrarVentana());
        }
    }
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_TRUE(Guardados().empty());
}

TEST_F(ListaSupuestos, CreatingAScenarioStoresItAndGoesToThePeriods) {
    m.Cargar();
    // Apostrophe and backquote are both stored as an acute accent, even though the name box has
    // not lost the focus, and the trailing blanks are kept.
    Escribir("MARÍA O'Neil`s  ", "05/03/1950", "31/03/2015");  // saved before the name box lost the focus
    EXPECT_EQ(m.Intro(Control::mskfJubilacion), RespuestaTecla::Consumida);

    const auto guardados = Guardados();
    ASSERT_EQ(guardados.size(), 1u);
    // The number is not known beforehand, so it is taken from the stored row: stoi stops at the
    // first bar.
    const int n = std::stoi(guardados[0]);
    EXPECT_EQ(guardados[0], std::to_string(n) + "|MARÍA O´Neil´s  |05/03/1950|31/03/2015|0|2|0|0|0");
    // The object comes first, then its periods and bases, and the window last, once there is data
    // to show. The number asked for is that of the row just stored.
    EXPECT_EQ(nav.pedidos, (VS{"NuevoObjetoSupuesto", "CargarPeriodos " + std::to_string(n), "CargarBases",
                               "PintarPantalla frmPeriodos"}));
    EXPECT_EQ(nav.estado.NumSupuestoActual, n);
    ASSERT_NE(nav.Supuesto(), nullptr);
    EXPECT_EQ(nav.Supuesto()->Numero, n);
    // 65 years are complete on 05/03/2015, and from there to 31/03/2015 there are 26 days.
    EXPECT_EQ(nav.Supuesto()->EdadAnos, 65);
    EXPECT_EQ(nav.Supuesto()->EdadDias, 26);
    EXPECT_FALSE(nav.Supuesto()->IpcsEstimados);
    // The modality window's partial percentage starts from the new
    // scenario's own value, not from a default of the window.
    EXPECT_EQ(nav.Supuesto()->Opciones.txtPorcentajeJubParcial, "0");
    EXPECT_TRUE(m.CerrarVentana());
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_FALSE(g.relojActivo);
    // The periods and modality windows were given the scenario's basic data
    // while the services were marked as loading, and the mark was taken off.
    ASSERT_EQ(receptor.recibidos.size(), 1u);
    EXPECT_EQ(receptor.cargandoAlRecibir, std::vector<bool>{true});
    EXPECT_EQ(receptor.recibidos[0].chkConyuge, 2);
    EXPECT_FALSE(nav.estado.Cargando);

    // A second scenario gets a higher number and is the one selected when
    // the list is shown again.
    ModeloSupuestos otra(nav);
    otra.hoy = m.hoy;
    otra.Cargar();
    otra.PulsarBoton("Nuevo");
    otra.CambiarNombre("LUIS");
    otra.CambiarNacimiento("01/01/1955");
    otra.CambiarJubilacion("01/01/2020");
    otra.PulsarGuardar();
    ModeloSupuestos vuelta(nav);
    vuelta.Cargar();
    ASSERT_EQ(vuelta.Filas().size(), 2u);
    EXPECT_GT(std::stoi(vuelta.Filas()[0][M::colClave]), n);
    EXPECT_EQ(vuelta.Filas()[*vuelta.FilaSeleccionada()][M::colNombre], "LUIS");
}

TEST_F(ListaSupuestos, RetirementBeyondTheKnownFiguresBringsOneNoticeAndEstimatedIndices) {
    // 15/06/2009 is past the figures, which end in 2008, but within the limit of 31/12/2009: a
    // notice, and no estimates. 15/06/2010 is past the limit as well, which brings the other
    // notice in place of the first, not on top of it, and turns the estimated indices on.
    fTopeSupuesto = *Fecha::leer("31/12/2009");
    Version().fMaxMinReales = "31/12/2008";
    struct Caso {
        const char* jubilacion;
        const char* comienzo;
        bool estimados;
    } casos[] = {
        {"15/06/2009", "La fecha de jubilacion introducida supera la fecha de aplicación de los importes ", false},
        {"15/06/2010", "La fecha de jubilacion introducida supera en más de 2 años los datos de\r\n", true},
    };
    for (const auto& c : casos) {
        g.mensajes.clear();
        ModeloSupuestos lista(nav);
        lista.hoy = m.hoy;
        lista.Cargar();
        lista.ActivarNuevo();
        lista.CambiarNombre("ANA");
        lista.CambiarNacimiento("05/03/1950");
        lista.CambiarJubilacion(c.jubilacion);
        lista.Siguiente();
        ASSERT_EQ(g.mensajes.size(), 1u) << c.jubilacion;
        // rfind from position 0 finds a match only at the very start, so this checks how the
        // message begins and leaves the rest open.
        EXPECT_EQ(g.mensajes[0].texto.rfind(c.comienzo, 0), 0u) << g.mensajes[0].texto;
        ASSERT_NE(nav.Supuesto(), nullptr);
        EXPECT_EQ(nav.Supuesto()->IpcsEstimados, c.estimados);
        // These messages are notices and not refusals: the scenario is created and the window may
        // close.
        EXPECT_TRUE(lista.CerrarVentana());
    }
}

TEST_F(ListaSupuestos, OpeningTakesTheRowIntoANewScenarioByEveryWay) {
    const int n = Insertar("  ANA  ", "05/03/1950", "31/03/2015", "2", "1", "5", "365", "62,5");
    Insertar("BEA", "20/11/1948", "20/11/2013");
    // The three ways are a double click, the "Abrir" button and "Siguiente". The double click
    // names its row, while the other two work on the selected one and need it selected first.
    for (int forma = 0; forma < 3; ++forma) {
        nav.pedidos.clear();
        // Set back to 0 so that the number checked below can come only from this opening and not
        // from the previous pass.
        nav.estado.NumSupuestoActual = 0;
        ModeloSupuestos lista(nav);
        lista.Cargar();
        // BEA was inserted later and takes row 0. The list shows the name with its blanks; they
        // are removed when it passes to the scenario.
        ASSERT_EQ(lista.Filas()[1][M::colNombre], "  ANA  ");
        if (forma == 0) lista.DobleClic(1);
        else {
            lista.SeleccionarFila(1);
            forma == 1 ? lista.PulsarBoton("Abrir") : lista.Siguiente();
        }
        // The same steps as for a new scenario, except that an existing one goes to the basic data
        // and not to the periods.
        EXPECT_EQ(nav.pedidos, (VS{"NuevoObjetoSupuesto", "CargarPeriodos " + std::to_string(n), "CargarBases",
                                   "PintarPantalla frmDatosBasicos"}))
            << forma;
        const clsSupuesto* s = nav.Supuesto();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(nav.estado.NumSupuestoActual, n);
        EXPECT_EQ(s->Numero, n);
        EXPECT_EQ(s->Nombre, "ANA");
        EXPECT_EQ(s->FNacimiento.texto(), "05/03/1950");
        EXPECT_EQ(s->fJubilacion().texto(), "31/03/2015");
        // The optional values were inserted in this same order. The last, "62,5", is read with a
        // decimal comma for the number and kept as text for the modality window.
        EXPECT_EQ(s->CeseForzoso, 2);
        EXPECT_EQ(s->Conyuge, 1);
        EXPECT_EQ(s->OpcionJubilacion, 5);
        EXPECT_EQ(s->DiasPenosidad(), 365);
        EXPECT_FLOAT_EQ(s->PorcentajeJubParcial, 62.5f);
        // A stored partial-retirement percentage reaches the modality window.
        EXPECT_EQ(s->Opciones.txtPorcentajeJubParcial, "62,5") << forma;
        EXPECT_EQ(s->EdadAnos, 65);
        EXPECT_TRUE(lista.CerrarVentana());
        EXPECT_TRUE(g.mensajes.empty());
        EXPECT_FALSE(g.relojActivo);
    }
}

TEST_F(ListaSupuestos, AFailingStepOfOpeningIsReportedAndTheScenarioStillOpens) {
    // The nulls fall among good values on purpose. The fields without a value stay at 0, while the
    // 1 and the 12 still arrive, so a failure in one step does not cut off those after it.
    const int n = Insertar("ANA", "05/03/1950", "31/03/2015", nullptr, "1", nullptr, "12", nullptr);
    m.Cargar();
    // No row has been chosen by hand: Cargar selects the first one when there is no current
    // scenario.
    m.AbrirSupuesto();
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(g.mensajes[0].titulo, "Atención");
    // The heading names the window and the procedure, followed by the error. Only the beginning is
    // compared.
    EXPECT_EQ(g.mensajes[0].texto.rfind("Formulario: frmSupuestos\r\nProcedimiento: AbrirSupuesto\r\n \r\n"
                                        "Error No coinciden los tipos",
                                        0),
              0u)
        << g.mensajes[0].texto;
    const clsSupuesto* s = nav.Supuesto();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Numero, n);
    EXPECT_EQ(s->CeseForzoso, 0);
    EXPECT_EQ(s->Conyuge, 1);
    EXPECT_EQ(s->OpcionJubilacion, 0);
    EXPECT_EQ(s->DiasPenosidad(), 12);
    EXPECT_EQ(s->PorcentajeJubParcial, 0.0f);
    EXPECT_EQ(nav.pedidos.back(), "PintarPantalla frmDatosBasicos");
    EXPECT_TRUE(m.CerrarVentana());
}

TEST_F(ListaSupuestos, ARowWithoutANameIsNeitherOpenedNorDeleted) {
    // A name made of blanks counts as no name. Both buttons stop at the same notice, so the
    // deletion question is not reached.
    Insertar("   ", "05/03/1950", "31/03/2015");
    m.Cargar();
    m.PulsarBoton("Abrir");
    m.PulsarBoton("Borrar");
    EXPECT_EQ(Textos(), (VS{"Debe seleccionar una fila con nombre", "Debe seleccionar una fila con nombre"}));
    EXPECT_EQ(g.mensajes[1].titulo, "Información");
    EXPECT_EQ(m.Foco(), Control::lvwSupuestos);
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_EQ(Guardados().size(), 1u);
    EXPECT_FALSE(m.CerrarVentana());
}

TEST_F(ListaSupuestos, DeletionAsksAndAnythingButYesKeepsEverything) {
    const int a = Insertar("ANA", "05/03/1950", "31/03/2015");
    const int b = Insertar("BEA", "20/11/1948", "20/11/2013");
    // Both scenarios get a period and a base, so the counts can tell a deletion limited to one
    // scenario from one that empties the tables.
    for (int numero : {a, b}) {
        cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos (NumSupuesto, Regimen, Empresa, Desde, Hasta, TiempoParcial, "
                             "Dias) VALUES (?, 'General', 'X', '01/01/2000', '31/12/2000', '100,00', '366')",
                             {std::int64_t{numero}});
        cnBaseDatos.Ejecutar("INSERT INTO wjBases (NumSupuesto, Ano, Mes, Base, Porcen, Total) VALUES "
                             "(?, '2012', '01', '1000', '1,0000000', '1.000,00')",
                             {std::int64_t{numero}});
    }
    m.Cargar();
    m.SeleccionarFila(1);  // ANA

    // Closing the question counts as No (no answer prepared), and so does No.
    for (bool preparar : {false, true}) {
        // Cleared on each pass so that exactly one question is counted per attempt.
        g.mensajes.clear();
        if (preparar) g.PrepararRespuesta(false);
        m.PulsarBoton("Borrar");
        ASSERT_EQ(g.mensajes.size(), 1u);
        EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
        EXPECT_EQ(g.mensajes[0].titulo, "Confirmación de borrado");
        EXPECT_EQ(g.mensajes[0].texto,
                  "¿Desea borrar todos los datos relativos a este supuesto de jubilación?\r\n\r\nANA");
        EXPECT_EQ(Guardados().size(), 2u);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM wjPeriodos"), 2);
        EXPECT_EQ(Contar("SELECT COUNT(*) FROM wjBases"), 2);
        EXPECT_EQ(m.Filas().size(), 2u);
        EXPECT_EQ(m.Foco(), Control::lvwSupuestos);
    }

    // Yes: the scenario goes with its periods and bases; the list is filled again.
    g.PrepararRespuesta(true);
    // The Delete key on the list takes the same path as the "Borrar" button, question included.
    EXPECT_EQ(m.Suprimir(Control::lvwSupuestos), RespuestaTecla::Consumida);
    EXPECT_EQ(Columna(M::colNombre), VS{"BEA"});
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM wjPeriodos WHERE NumSupuesto=" + std::to_string(a)), 0);
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM wjBases WHERE NumSupuesto=" + std::to_string(a)), 0);
    // The one period left is BEA's.
    EXPECT_EQ(Contar("SELECT COUNT(*) FROM wjPeriodos"), 1);
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_TRUE(m.BotonSupuestos(M::btnBorrar).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_EQ(m.Foco(), Control::lvwSupuestos);

    // The Delete key acts only on the list.
    EXPECT_EQ(m.Suprimir(Control::txtNombre), RespuestaTecla::Ignorada);

    // Deleting the last one switches to new-scenario entry.
    g.PrepararRespuesta(true);
    // No row is selected by hand after the previous deletion: filling the list again has left BEA
    // selected.
    m.BorrarSupuesto();
    EXPECT_TRUE(m.Filas().empty());
    EXPECT_TRUE(Guardados().empty());
    EXPECT_TRUE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnNuevo).pulsado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnAbrir).habilitado);
    EXPECT_FALSE(m.BotonSupuestos(M::btnBorrar).habilitado);
    // As with a list that was empty from the start, no row and no text leave nothing to cancel.
    EXPECT_FALSE(m.BotonSupuestos(M::btnCancelar).habilitado);
    EXPECT_EQ(m.Foco(), Control::txtNombre);
    EXPECT_TRUE(nav.pedidos.empty());
}

TEST_F(ListaSupuestos, LeavingTheProgramAsksUnlessTheCloseBoxIsUsed) {
    Insertar("ANA", "05/03/1950", "31/03/2015");
    m.Cargar();
    // No answer is prepared, which counts as No: the program goes on and the window may not close.
    m.PulsarBoton("Salir");  // closing the question: No
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(g.mensajes[0].texto, "¿Desea salir del programa?");
    EXPECT_EQ(g.mensajes[0].titulo, "Jubilometro");
    EXPECT_TRUE(nav.pedidos.empty());
    EXPECT_FALSE(m.CerrarVentana());

    g.PrepararRespuesta(true);
    m.PulsarBoton("Salir");
    EXPECT_EQ(nav.pedidos, VS{"TerminarPrograma"});
    // Once leaving has been accepted, the window no longer holds back its closing.
    EXPECT_TRUE(m.CerrarVentana());

    // A fresh navigation starts with no requests, so the TerminarPrograma found below comes from
    // the close box and not from the "Salir" above.
    prueba::NavegacionGrabada otra;
    ModeloSupuestos lista(otra);
    lista.Cargar();
    // The two questions already asked are removed, so that an empty list means the close box asked
    // nothing.
    g.mensajes.clear();
    lista.CerrarConAspa();
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_EQ(otra.pedidos, VS{"TerminarPrograma"});

    prueba::NavegacionGrabada atras;
    ModeloSupuestos lista2(atras);
    lista2.Cargar();
    // Going back shows the introduction and must not mark the program as ended.
    lista2.Anterior();
    EXPECT_EQ(atras.pedidos, VS{"PintarPantalla frmIntroduc"});
    EXPECT_FALSE(atras.estado.Terminado);
}

TEST_F(ListaSupuestos, EntryBoxesSelectOnFocusMoveOnWithEnterAndLoseApostrophes) {
    // Enter moves on from the name and birth boxes and is ignored on the list. In the retirement
    // box, the last one, it tries to save instead, as other tests here show.
    m.Cargar();
    EXPECT_EQ(m.Intro(Control::txtNombre), RespuestaTecla::SiguienteControl);
    EXPECT_EQ(m.Intro(Control::mskfNacimiento), RespuestaTecla::SiguienteControl);
    EXPECT_EQ(m.Intro(Control::lvwSupuestos), RespuestaTecla::Ignorada);
    m.CambiarNombre("d'Ors `Peña`  ");
    // Replacing the quotes waits until the box loses the focus, so the text does not change while
    // the user is typing.
    m.PierdeFoco(Control::txtNombre);
    EXPECT_EQ(m.txtNombre(), "d´Ors ´Peña´  ");
    // The length counts characters and not bytes. The text has 14, trailing blanks included, but
    // the three accents and the ñ take two bytes each in UTF-8, which makes 18 bytes.
    EXPECT_EQ(SeleccionAlEntrar(Control::txtNombre, m.txtNombre()).longitud, 14u);
    // A date box is selected over its full ten places, even when it holds just the empty mask.
    EXPECT_EQ(SeleccionAlEntrar(Control::mskfNacimiento, "__/__/____").longitud, 10u);
    EXPECT_EQ(SeleccionAlEntrar(Control::mskfJubilacion, "01/01/2015").longitud, 10u);
    // The name is cut at 40 characters as it is typed: 45 go in and 40 remain.
    m.CambiarNombre(std::string(45, 'x'));
    EXPECT_EQ(m.txtNombre(), std::string(40, 'x'));
}

TEST_F(ListaSupuestos, AgriculturalRegimeMessageFollowsTheLoadingOfPeriods) {
    // The flag is raised inside CargarPeriodos, so the message can appear only if the model looks
    // at it after that call returns. The base version still runs to keep the request on record.
    struct ConAgraria : prueba::NavegacionGrabada {
        void CargarPeriodos(std::int32_t n) override {
            prueba::NavegacionGrabada::CargarPeriodos(n);
            estado.CambioAgrarioPropia = true;
        }
    } agraria;
    Insertar("ANA", "05/03/1950", "31/03/2015");
    ModeloSupuestos lista(agraria);
    lista.Cargar();
    lista.AbrirSupuesto();
    EXPECT_EQ(Textos(), VS{TextoMsgAgrarioPropia()});
    // The message informs and does not interrupt: the opening goes on to its last step.
    EXPECT_EQ(agraria.pedidos.back(), "PintarPantalla frmDatosBasicos");
}

TEST_F(ListaSupuestos, AFailedCreationIsReportedAndTheWindowStays) {
    // The trigger makes the insertion of the scenario fail inside the database, which lets the
    // test reach the error path with valid data in the boxes.
    cnBaseDatos.Ejecutar("CREATE TRIGGER sinAltas BEFORE INSERT ON wjDatosPerson BEGIN "
                         "SELECT RAISE(ABORT, 'bloqueado'); END");
    m.Cargar();
    Escribir("ANA", "05/03/1950", "31/03/2015");
    m.PulsarGuardar();
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(g.mensajes[0].texto.rfind("Formulario: frmSupuestos\r\nProcedimiento: CrearSupuesto\r\n", 0), 0u)
        << g.mensajes[0].texto;
    // The object is created before the row is stored, so its request is already there. The failure
    // must stop the rest: no periods, no bases, no change of window.
    EXPECT_EQ(nav.pedidos, VS{"NuevoObjetoSupuesto"});
    EXPECT_FALSE(m.CerrarVentana());
    EXPECT_TRUE(m.EnEntradaNueva());
    // What was typed remains in the boxes, still in new entry, so the user can try again. The
    // current number stays at 0 because no scenario was stored.
    EXPECT_EQ(m.txtNombre(), "ANA");
    EXPECT_EQ(nav.estado.NumSupuestoActual, 0);
    EXPECT_FALSE(g.relojActivo);
    EXPECT_TRUE(Guardados().empty());
}

TEST_F(ListaSupuestos, AFailedDeletionDeletesNothingAndKeepsTheList) {
    Insertar("ANA", "05/03/1950", "31/03/2015");
    // Here the database refuses to delete the scenario's row, after the user has already answered
    // Yes.
    cnBaseDatos.Ejecutar("CREATE TRIGGER sinBajas BEFORE DELETE ON wjDatosPerson BEGIN "
                         "SELECT RAISE(ABORT, 'bloqueado'); END");
    m.Cargar();
    g.PrepararRespuesta(true);
    m.BorrarSupuesto();
    // The first message is the question and the second the error.
    ASSERT_EQ(g.mensajes.size(), 2u);
    EXPECT_EQ(g.mensajes[1].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(Guardados().size(), 1u);
    // The list must go on agreeing with what is stored: ANA is still there and can still be
    // deleted.
    EXPECT_EQ(Columna(M::colNombre), VS{"ANA"});
    EXPECT_FALSE(m.EnEntradaNueva());
    EXPECT_TRUE(m.BotonSupuestos(M::btnBorrar).habilitado);
}
