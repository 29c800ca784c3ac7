// The work periods window driven as a user would: typing periods, the
// refusals and reminders of a new period, modify, cancel, delete, the
// hazardous days, sorting, keys and navigation.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "../comun/navegacion_prueba.h"
#include "almacen/parametros.h"
#include "engine/calculo.h"
#include "engine/resultados.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/services/entrada.h"

using namespace jub;
using C = ControlPeriodos;

namespace {

// Opens the window on an empty scenario of someone who retires on the 65th birthday. The two dates
// are the limits for every period typed: 15/03/1950 is the first day allowed and 15/03/2015 the
// last, and the refusals below miss them by one day.
struct Periodos : ::testing::Test {
    Grabadora g;
    prueba::NavegacionGrabada nav;
    std::unique_ptr<ModeloPeriodos> m;
    int pitidos = 0;
    // The number of messages shown when each beep sounded.
    std::vector<std::size_t> pitidoTras;

    void SetUp() override {
        EstablecerDialogo(&g);
        clsSupuesto& s = nav.NuevoObjetoSupuesto();
        s.Nombre = "Ana Pérez";
        s.FNacimiento = *Fecha::leer("15/03/1950");
        s.fJubilacion(*Fecha::leer("15/03/2015"));
        m = std::make_unique<ModeloPeriodos>(nav);
        // Replaced before the window is loaded, so no test makes a real sound. The lambda keeps a
        // pointer to the fixture, which outlives the model's use of it.
        m->Pitar = [this] {
            ++pitidos;
            pitidoTras.push_back(g.mensajes.size());
        };
        m->Cargar();
        m->Activar();
    }
    // The recorder is a member of the fixture, so the global dialog must let go of it before it is
    // destroyed.
    void TearDown() override { EstablecerDialogo(nullptr); }
    // Gives the live scenario, the same one the model works on. Rows pushed or cleared through it
    // bypass the window's checks and its recalculation.
    clsSupuesto& s() { return *nav.supuesto; }

    // Fills the boxes as a user would, leaving each box in turn.
    void Teclear(std::string_view regimen, std::string empresa, std::string alta, std::string baja,
                 std::string parcial = "") {
        // Focus events are sent as well as texts because leaving a box does work of its own: the
        // employer box tidies its text and the date boxes check their date. Skipping them would
        // test a way of typing that no user has.
        m->RecibirFoco(C::cboRegimen);
        m->ElegirRegimen(regimen);
        m->RecibirFoco(C::cboEmpresa);
        m->CambiarEmpresa(std::move(empresa));
        m->PerderFoco(C::cboEmpresa);
        m->RecibirFoco(C::mskfAlta);
        m->CambiarAlta(std::move(alta));
        m->PerderFoco(C::mskfAlta);
        m->RecibirFoco(C::mskfBaja);
        m->CambiarBaja(std::move(baja));
        m->PerderFoco(C::mskfBaja);
        // An empty argument means "leave the percentage as it is". To try a blank box a case has
        // to pass a single space.
        if (!parcial.empty()) m->CambiarTiempoParcial(std::move(parcial));
    }
    // Types a period and presses "Añadir"; the messages are cleared first.
    void Añadir(std::string_view regimen, std::string empresa, std::string alta, std::string baja,
                std::string parcial = "") {
        Teclear(regimen, std::move(empresa), std::move(alta), std::move(baja), std::move(parcial));
        // Leaving a box with a bad date has already shown a message. Cleared here, what remains
        // comes from adding the period alone, so the tests can ask for exactly one.
        g.mensajes.clear();
        // Calls the method and not the button, so the checks run even when a blank employer keeps
        // the button disabled.
        m->AñadirPeriodo();
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& x : g.mensajes) r.push_back(x.texto);
        return r;
    }
    // Empty means the resting state and not blank texts: the General regime, both date masks
    // unfilled, full time, and the add button off because there is no employer.
    bool CajasVacias() const {
        return m->cboRegimen() == "General" && m->cboEmpresa().empty() && m->mskfAlta() == "__/__/____" &&
               m->mskfBaja() == "__/__/____" && m->mkbTiempoParcial() == "100,00" && !m->BotonAñadir().habilitado;
    }
};

// One reminder for the whole unemployment group: PARO, DESEMPLEO, the subsidy for people over 52
// and also names with the word INEM. It informs and does not stop the period from being added.
const std::string kParo =
    "Verifique que ha introducido una de estas claves para reflejar\r\nsu situación en este periodo:\r\n\r\n"
    "- PARO: está en paro involuntario y no recibe ninguna prestación\r\n"
    "    económica del Inem, o recibe algún subsidio por desempleo\r\n"
    "    (no prestación) distinto del subsidio para mayores de 52 años.\r\n\r\n"
    "- DESEMPLEO: recibe prestación económica de desempleo\r\n"
    "    por un periodo máximo de 24 meses.\r\n\r\n"
    "- SUBSIDIO MAYORES 52 AÑOS: recibe subsidio por desempleo\r\n"
    "    para mayores de 52 años.";
const std::string kIncapacidad =
    "Verifique que ha introducido una de estas claves para reflejar\r\nsu situación en este periodo:\r\n\r\n"
    "- INCAPACIDAD TEMPORAL: en su modalidad de pago directo; ha causado\r\n"
    "    baja en el régimen y no tiene obligación de cotizar.\r\n\r\n"
    "- INVALIDEZ PROVISIONAL: antigua prestación de Invalidez Provisional.";
// The only text of this group that is a question. The answer decides the stored name, not whether
// the period is added.
const std::string kMilitar =
    "SERVICIO MILITAR OBLIGATORIO: \r\n\r\n"
    "El periodo de Servicio Militar Obligatorio o de Prestación \r\n"
    "Social Sustitutoria (y con el máximo de 1 año), \r\n"
    "únicamente se tiene en cuenta en la modalidad de jubilación \r\n"
    "anticipada sin condición de mutualista, para el cálculo del \r\n"
    "requisito de 30 años de cotización.\r\n\r\n"
    "En este periodo, ¿se refiere al Servicio Militar Obligatorio?";
// Refuses the word PARO outside the regimes it lists, even inside a longer name such as "empresa
// paro sl".
const std::string kParoRegimen =
    "La situación de PARO debe referirse \r\núnicamente a los regímenes de:\r\n\r\nGeneral,\r\n"
    "Agrario por cuenta ajena, o\r\nMinería del Carbón";
// Here the trigger is DESEMPLEO under Autónomos. "empresa paro sl" under the same regime gets the
// previous text instead.
const std::string kParoAutonomos =
    "Las situaciones de DESEMPLEO o PARO no son \r\ncompatibles con el régimen de Autónomos.\r\n"
    "Corrija el régimen o la situación.";
const std::string kHogar =
    "Las situaciones de DESEMPLEO, SUBSIDIO MAYORES 52 AÑOS \r\n"
    "o INVALIDEZ PROVISIONAL no son compatibles con el régimen\r\n"
    "de Empleados del hogar. Corrija el régimen o la situación.";
// A note and not a refusal: a coal period is added after it.
const std::string kCarbon =
    "Las cotización al régimen de la Minería del Carbón \r\n"
    "pueden dar derecho a reducciones en la edad mínima \r\n"
    "de jubilación (Días penosidad). Solicite información.";
const std::string kSmoRegimen =
    "La situación de  SERVICIO MILITAR OBLIGATORIO  \r\ndebe introducirse con el Régimen General \r\n"
    "Corrija el régimen o la situación.";

}  // namespace

TEST_F(Periodos, LoadShowsHeaderRegimesAndEmptyBoxes) {
    EXPECT_EQ(ModeloPeriodos::kTitulo, "Jubilometro de jubilación ( Paso 2 de 4 )");
    EXPECT_EQ(m->lblNombre(), "Ana Pérez");
    EXPECT_EQ(m->lblNtoJub(), "15/03/1950 - 15/03/2015");
    // Copied into a vector so that the whole list, order included, is compared at once. Agrario
    // propia is still offered although choosing it ends in Autónomos.
    const std::vector<std::string_view> regimenes(ModeloPeriodos::kRegimenesLista.begin(),
                                                  ModeloPeriodos::kRegimenesLista.end());
    EXPECT_EQ(regimenes, (std::vector<std::string_view>{"General", "Autónomos", "Agrario ajena", "Agrario propia",
                                                         "Carbón", "Empleados hogar"}));
    EXPECT_EQ(m->cboEmpresaLista()[0], "PARO");
    EXPECT_EQ(m->cboEmpresaLista()[6], "SERVICIO MILITAR OBLIGATORIO");
    EXPECT_EQ(m->cboRegimenIndice(), 0);
    EXPECT_EQ(m->lblEmpresaProfesion(), "Empresa");
    EXPECT_TRUE(m->TiempoParcialVisible());
    EXPECT_TRUE(CajasVacias());
    EXPECT_EQ(m->txtDiasPenosidad(), "0");
    EXPECT_EQ(m->lblTotalDias(), "0");
    EXPECT_FALSE(m->lblPerSuperpuestosVisible());
    // Loading and activating must leave the user in the first box, and without any message.
    EXPECT_EQ(m->Foco(), C::cboRegimen);
    EXPECT_TRUE(g.mensajes.empty());
}

TEST_F(Periodos, RegimeChoiceHidesThePercentageAndNamesTheProfession) {
    // A percentage typed before the regime changes must not survive out of sight: Autónomos hides
    // the box, so its text goes back to full time. Otherwise the period would be added with 50 and
    // nobody would see it.
    m->CambiarTiempoParcial("50");
    m->ElegirRegimen("Autónomos");
    EXPECT_FALSE(m->TiempoParcialVisible());
    EXPECT_EQ(m->mkbTiempoParcial(), "100,00");
    EXPECT_EQ(m->lblEmpresaProfesion(), "Profesión");
    m->ElegirRegimen("Carbón");
    EXPECT_TRUE(m->TiempoParcialVisible());
    EXPECT_EQ(m->lblEmpresaProfesion(), "Empresa");
    // Both Carbón and Agrario ajena show the box, so moving between them keeps the 40. Only a
    // regime that hides the box resets it.
    m->CambiarTiempoParcial("40");
    m->ElegirRegimen("Agrario ajena");
    EXPECT_EQ(m->mkbTiempoParcial(), "40");  // the box keeps its text
    m->ElegirRegimen("Empleados hogar");
    EXPECT_FALSE(m->TiempoParcialVisible());
    EXPECT_EQ(m->mkbTiempoParcial(), "100,00");
    EXPECT_EQ(m->lblEmpresaProfesion(), "Empresa");
    EXPECT_TRUE(g.mensajes.empty());

    // The merged agricultural regime: the note, then Autónomos.
    m->ElegirRegimen("Agrario propia");
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto, TextoMsgAgrarioPropia());
    EXPECT_EQ(m->cboRegimen(), "Autónomos");
    EXPECT_FALSE(m->TiempoParcialVisible());

    // An empty percentage box becomes full time when the regime list takes the focus.
    m->ElegirRegimen("General");
    m->CambiarTiempoParcial("");
    m->RecibirFoco(C::cboRegimen);
    EXPECT_EQ(m->mkbTiempoParcial(), "100,00");
}

TEST_F(Periodos, EmployerBoxEnablesAddAndTakesKeywordsOnLeaving) {
    // Blanks alone do not count as an employer, while one letter after a blank does, so the button
    // follows the trimmed text.
    m->CambiarEmpresa("   ");
    EXPECT_FALSE(m->BotonAñadir().habilitado);
    m->CambiarEmpresa(" x");
    EXPECT_TRUE(m->BotonAñadir().habilitado);
    // A keyword is recognised without regard to case or outer blanks, but only when it is the
    // whole text: "paro sl" stays as typed. Quotes and grave accents are replaced in any name, and
    // there the outer blanks remain.
    struct Caso {
        const char* tecleado;
        const char* queda;
    } casos[] = {
        {"paro", "PARO"},
        {"  subsidio mayores 52 años ", "SUBSIDIO MAYORES 52 AÑOS"},
        {"paro sl", "paro sl"},
        {"O'Brien`s  ", "O´Brien´s  "},
    };
    for (const auto& c : casos) {
        m->CambiarEmpresa(c.tecleado);
        m->PerderFoco(C::cboEmpresa);
        EXPECT_EQ(m->cboEmpresa(), c.queda) << c.tecleado;
    }
}

TEST_F(Periodos, DateBoxesCheckTheDateOnLeaving) {
    // Three outcomes are covered: an untouched mask passes, a complete but impossible date gets
    // the short message, and a date with gaps gets a second line explaining the form. 29/02 is
    // refused in 1991 and accepted in 1992, a leap year.
    struct Caso {
        C caja;
        const char* texto;
        const char* mensaje;  // nullptr: accepted
    } casos[] = {
        {C::mskfAlta, "__/__/____", nullptr},
        {C::mskfAlta, "01/02/1990", nullptr},
        {C::mskfAlta, "32/01/1990", "Debe introducir una fecha de alta válida"},
        {C::mskfAlta, "01/13/1990", "Debe introducir una fecha de alta válida"},
        {C::mskfBaja, "29/02/1991", "Debe introducir una fecha de baja válida"},
        {C::mskfBaja, "1_/02/1991", "Debe introducir una fecha de baja válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020)."},
        {C::mskfAlta, "1_/1_/20__", "Debe introducir una fecha de alta válida" "\r\nEscriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020)."},
        {C::mskfBaja, "29/02/1992", nullptr},
    };
    for (const auto& c : casos) {
        g.mensajes.clear();
        m->RecibirFoco(c.caja);
        if (c.caja == C::mskfAlta) m->CambiarAlta(c.texto);
        else m->CambiarBaja(c.texto);
        m->RecibirFoco(C::cboRegimen);  // the focus moves on, then the box loses it
        m->PerderFoco(c.caja);
        if (c.mensaje) {
            ASSERT_EQ(g.mensajes.size(), 1u) << c.texto;
            EXPECT_EQ(g.mensajes[0].texto, c.mensaje);
            // The focus had already moved to the regime, so finding it here proves that the
            // refusal brought it back.
            EXPECT_EQ(m->Foco(), c.caja);
            // Ten characters are the whole of dd/mm/aaaa, so the next key typed replaces the wrong
            // date.
            EXPECT_EQ(m->LongitudSeleccion(), 10);
        } else {
            EXPECT_TRUE(g.mensajes.empty()) << c.texto;
            EXPECT_EQ(m->Foco(), C::cboRegimen);
        }
    }
}

TEST_F(Periodos, ARefusedDateAsksForTheFocusAgainEvenFromTheSameBox) {
    // The box keeps the focus while the date is refused on leaving it: the
    // model's focus does not change, only a new request tells the window to
    // put the focus back.
    m->RecibirFoco(C::mskfAlta);
    // The count of requests is what can be observed here, since the box that has the focus is the
    // same before and after.
    const int antes = m->PeticionesFoco();
    m->CambiarAlta("32/01/1990");
    m->PerderFoco(C::mskfAlta);
    EXPECT_EQ(m->Foco(), C::mskfAlta);
    EXPECT_GT(m->PeticionesFoco(), antes);
    // A good date leaves the focus alone.
    const int tras = m->PeticionesFoco();
    m->CambiarAlta("01/02/1990");
    m->PerderFoco(C::mskfAlta);
    EXPECT_EQ(m->PeticionesFoco(), tras);
}

TEST_F(Periodos, AddedPeriodBecomesARowAndTheBoxesAreReset) {
    Añadir("General", "acme s.a.", "01/01/1990", "31/12/1990");
    ASSERT_EQ(s().Periodos.size(), 1u);
    // The name is upper-cased and gets one blank on each side. Both end days count, which gives
    // 365 for 1990, and the last two fields repeat the dates as year, month and day so that they
    // sort as text.
    EXPECT_EQ(s().Periodos[0], (FilaPeriodo{"General", " ACME S.A. ", "01/01/1990", "31/12/1990", "100,00", "365",
                                            "19900101", "19901231"}));
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_EQ(m->lblTotalDias(), "365");
    EXPECT_TRUE(CajasVacias());
    EXPECT_EQ(m->Foco(), C::cboRegimen);
    // Any result calculated earlier no longer fits the periods, so adding one must leave the
    // calculation marked as not final.
    EXPECT_FALSE(s().CalculoDefinitivo);

    // A part-time period: percentage formatted, days weighted, list sorted by start.
    Añadir("Agrario ajena", "finca", "01/01/1985", "31/12/1985", "50.5");
    ASSERT_EQ(s().Periodos.size(), 2u);
    EXPECT_EQ(s().Periodos[0].Empresa, " FINCA ");
    EXPECT_EQ(s().Periodos[0].TiempoParcial, "50,50");
    // The expected days come from the same function the scenario offers, so this checks that the
    // window passes it the normalised percentage and name. The weighting itself is not checked
    // here.
    EXPECT_EQ(s().Periodos[0].Dias, TextoPorDefecto(clsSupuesto::DiasCotizados(
                                        *Fecha::leer("01/01/1985"), *Fecha::leer("31/12/1985"), "50,50", " FINCA ")));
    EXPECT_EQ(m->lblTotalDias(), EnteroODecimal(s().TotalDiasCot, "####0", "####0.00"));
    EXPECT_NE(m->lblTotalDias(), "365");
    EXPECT_FALSE(m->lblPerSuperpuestosVisible());

    // Overlapping periods: the marker and its note.
    Añadir("General", "otra", "01/07/1990", "30/06/1991");
    // The new period starts on 01/07/1990, inside the one that runs to 31/12/1990. It is still
    // added: overlapping only switches on the notice.
    EXPECT_TRUE(s().PeriodosSuperpuestos);
    EXPECT_TRUE(m->lblPerSuperpuestosVisible());
}

TEST_F(Periodos, RefusalsInOrderWithMessageAndFocus) {
    // Each case has one fault and is otherwise good, so message, focus and selection belong to
    // that one check. The selection is the number of characters marked for retyping: 10 covers a
    // whole date, and 0 is used for the employer.
    struct Caso {
        const char* regimen;
        const char* empresa;
        const char* alta;
        const char* baja;
        const char* parcial;
        std::string mensaje;
        C foco;
        int seleccion;
    } casos[] = {
        {"General", "   ", "01/01/1990", "01/01/1991", "", "Escriba el nombre de la empresa", C::cboEmpresa, 0},
        {"Autónomos", "", "01/01/1990", "01/01/1991", "", "Escriba un nombre indicativo de su profesión",
         C::cboEmpresa, 0},
        {"General", "  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456  ", "01/01/1990", "01/01/1991", "",
         "Escriba el nombre de la empresa con un máximo de 32 caracteres", C::cboEmpresa, 0},
        {"Empleados hogar", "empresa paro sl", "01/01/1990", "01/01/1991", "", kParoRegimen, C::cboEmpresa, 0},
        {"Autónomos", "DESEMPLEO", "01/01/1990", "01/01/1991", "", kParoAutonomos, C::cboEmpresa, 0},
        {"Empleados hogar", "SUBSIDIO MAYORES 52 AÑOS", "01/01/1990", "01/01/1991", "", kHogar, C::cboEmpresa, 0},
        {"Carbón", "SERVICIO MILITAR OBLIGATORIO", "01/01/1990", "01/01/1991", "", kSmoRegimen, C::cboEmpresa, 0},
        {"General", "acme", "__/__/____", "01/01/1991", "", "Debe introducir una fecha de alta en este Régimen",
         C::mskfAlta, 10},
        {"General", "acme", "31/02/1990", "01/01/1991", "", "Introduzca una fecha de alta válida", C::mskfAlta, 10},
        {"General", "acme", "01/01/1990", "__/__/____", "", "Debe introducir una fecha de baja en este Régimen",
         C::mskfBaja, 10},
        {"General", "acme", "01/01/1990", "01/13/1991", "", "Introduzca una fecha de baja válida", C::mskfBaja, 10},
        {"General", "acme", "02/01/1991", "01/01/1991", "", "La fecha de alta debe ser anterior a la fecha de baja",
         C::mskfBaja, 10},
        {"General", "acme", "14/03/1950", "01/01/1991", "",
         "La fecha de alta no puede ser anterior a la fecha de nacimiento.", C::mskfAlta, 10},
        {"General", "acme", "01/01/2000", "16/03/2015", "",
         "La fecha de baja no puede ser posterior a la fecha de jubilación", C::mskfBaja, 10},
        {"Autónomos", "fontanero", "31/12/1951", "01/01/1991", "",
         "La fecha introducida es anterior a la creación de la mutualidad \r\n"
         "de Autónomos (1/1/1962) y la de Agraria por Cuenta Propia (1/1/1952)",
         C::mskfAlta, 10},
        {"Agrario ajena", "finca", "30/04/1952", "01/01/1991", "",
         "La fecha es anterior a la entrada en vigor de la \r\nmutualidad Agraria por Cuenta Ajena (1/5/1952) ",
         C::mskfAlta, 10},
        {"Empleados hogar", "casa", "31/12/1959", "01/01/1991", "",
         "La fecha es anterior a la entrada en vigor de la mutualidad de Empleados del Hogar (1/1/1960) ",
         C::mskfAlta, 10},
        {"General", "acme", "01/01/1990", "01/01/1991", " ",
         "El tiempo parcial no puede estar en blanco, introduzca el porcentaje de ocupación", C::mkbTiempoParcial,
         3},
        {"General", "acme", "01/01/1990", "01/01/1991", "12a", "Introduzca un porcentaje a tiempo parcial válido",
         C::mkbTiempoParcial, 6},
        {"General", "acme", "01/01/1990", "01/01/1991", "1,2.3", "Introduzca un porcentaje a tiempo parcial válido",
         C::mkbTiempoParcial, 6},
        {"General", "acme", "01/01/1990", "01/01/1991", "100,01", "El tiempo parcial no puede ser superior a 100 %",
         C::mkbTiempoParcial, 6},
        {"General", "acme", "01/01/1990", "01/01/1991", "0", "El tiempo parcial no puede ser cero",
         C::mkbTiempoParcial, 6},
        {"General", "acme", "01/01/1990", "01/01/1991", "0,00", "El tiempo parcial no puede ser cero",
         C::mkbTiempoParcial, 6},
        {"General", "acme", "31/01/1982", "01/01/1991", "99,99",
         "No pueden existir cotizaciones a tiempo parcial anteriores a 1/2/1982", C::mkbTiempoParcial, 6},
    };
    // A good period goes in first, so that the comparison with the earlier list shows that a
    // refusal neither adds a row nor disturbs an existing one.
    Añadir("General", "previa", "01/01/2000", "31/12/2000");
    const ListaPeriodos antes = s().Periodos;
    for (const auto& c : casos) {
        Añadir(c.regimen, c.empresa, c.alta, c.baja, c.parcial);
        // Exactly one message: the checks stop at the first that fails and do not pile up
        // refusals.
        ASSERT_EQ(g.mensajes.size(), 1u) << c.mensaje;
        EXPECT_EQ(g.mensajes[0].texto, c.mensaje);
        EXPECT_EQ(g.mensajes[0].titulo, "Información");
        EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Informacion);
        EXPECT_EQ(m->Foco(), c.foco) << c.mensaje;
        EXPECT_EQ(m->LongitudSeleccion(), c.seleccion) << c.mensaje;
        EXPECT_EQ(s().Periodos, antes) << c.mensaje;
        EXPECT_EQ(m->mskfAlta(), c.alta) << "the boxes keep the period";
    }
    // The three dates of creation beep before their message.
    EXPECT_EQ(pitidos, 3);
    // The messages are emptied just before each period is added, so a count of 0 at the beep means
    // that the message had not been shown yet.
    EXPECT_EQ(pitidoTras, (std::vector<std::size_t>{0, 0, 0}));
}

TEST_F(Periodos, TheEmployerIsNormalisedBeforeTheRegimeChecks) {
    // Refused: the padded, upper-cased text stays in the box for correction.
    Añadir("Autónomos", "  empresa paro sl ", "01/01/1990", "01/01/1991");
    EXPECT_EQ(Textos(), std::vector<std::string>{kParoRegimen});
    // The corrected form is what the regime checks read: the word is found as PARO although it was
    // typed in small letters.
    EXPECT_EQ(m->cboEmpresa(), " EMPRESA PARO SL ");
    // A word that only begins with PARO neither refuses nor reminds.
    Añadir("Autónomos", "paros sl", "01/01/1990", "01/01/1991");
    EXPECT_TRUE(g.mensajes.empty());
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].Empresa, " PAROS SL ");
    // Apostrophes and grave accents become the acute accent.
    Añadir("General", "o'neil`s", "01/01/1995", "01/01/1996");
    // Second in the list because the rows are kept by start date and this one begins in 1995,
    // after the period of 1990.
    EXPECT_EQ(s().Periodos[1].Empresa, " O´NEIL´S ");
}

TEST_F(Periodos, LowerCaseParoIsStoredPaddedWithTheReminderAndFullTime) {
    // A part-time 50 is typed on purpose. For unemployment it is ignored and full time is stored.
    Añadir("General", " paro ", "01/01/1995", "31/12/1995", "50");
    EXPECT_EQ(Textos(), std::vector<std::string>{kParo});
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].Empresa, " PARO ");
    EXPECT_EQ(s().Periodos[0].TiempoParcial, "100,00");
    EXPECT_EQ(s().Periodos[0].Dias, "0");  // unemployment counts no contribution
}

TEST_F(Periodos, EmployerLengthLimitIsThirtyTwoCharacters) {
    // 26 letters and 6 digits make 32 once the outer blanks are dropped. The first letter takes
    // two bytes in UTF-8, so a limit counted in bytes would refuse this name.
    Añadir("General", "  ÁBCDEFGHIJKLMNOPQRSTUVWXYZ012345  ", "01/01/1990", "01/01/1991");
    EXPECT_TRUE(g.mensajes.empty());
    ASSERT_EQ(s().Periodos.size(), 1u);
    // The stored text is 34 characters long, since the blanks added on each side do not count
    // towards the limit.
    EXPECT_EQ(s().Periodos[0].Empresa, " ÁBCDEFGHIJKLMNOPQRSTUVWXYZ012345 ");
    Añadir("General", "ÁBCDEFGHIJKLMNOPQRSTUVWXYZ0123456", "01/01/1992", "01/01/1993");
    EXPECT_EQ(Textos(), std::vector<std::string>{"Escriba el nombre de la empresa con un máximo de 32 caracteres"});
}

TEST_F(Periodos, SituationAgainstRegime) {
    const char* regimenes[] = {"General", "Autónomos", "Agrario ajena", "Carbón", "Empleados hogar"};
    // The five flags follow the order of the regimes above, so a new regime needs a new column in
    // every row. Only temporary incapacity and the special agreement go with all five.
    struct Fila {
        const char* situacion;
        bool admite[5];
    } tabla[] = {
        {"PARO", {true, false, true, true, false}},
        {"DESEMPLEO", {true, false, true, true, false}},
        {"SUBSIDIO MAYORES 52 AÑOS", {true, true, true, true, false}},
        {"INCAPACIDAD TEMPORAL", {true, true, true, true, true}},
        {"INVALIDEZ PROVISIONAL", {true, true, true, true, false}},
        {"SERVICIO MILITAR OBLIGATORIO", {true, false, false, false, false}},
        {"CONVENIO ESPECIAL", {true, true, true, true, true}},
    };
    for (const auto& f : tabla) {
        for (int r = 0; r < 5; ++r) {
            // Emptied for each pair, so that a size of 1 or 0 reads directly as admitted or
            // refused.
            s().Periodos.clear();
            g.PrepararRespuesta(true);  // the military-service question, when asked
            Añadir(regimenes[r], f.situacion, "01/01/1995", "31/12/1995");
            EXPECT_EQ(s().Periodos.size(), f.admite[r] ? 1u : 0u) << f.situacion << " / " << regimenes[r];
            if (f.admite[r] && !s().Periodos.empty()) {
                // Trimmed because the forms differ: most situations are stored with a blank on
                // each side, but military service confirmed with Yes is stored without them.
                EXPECT_EQ(Trim(s().Periodos[0].Empresa), f.situacion);
            }
            // A new recorder also drops an answer that was prepared and not used. Left in place,
            // it would reach the next combination that asks.
            g = Grabadora();
        }
    }
}

TEST_F(Periodos, RemindersOfEachGroupAndTheMilitaryQuestion) {
    // Yes stores the bare keyword of military service, No stores the typed name with its blanks
    // like any company. The words are matched whole: "mili" asks, "militares sa" does not. A name
    // with several of them brings all its reminders, in the order unemployment, incapacity,
    // military.
    struct Caso {
        const char* regimen;
        const char* empresa;
        bool respuesta;
        std::vector<std::string> mensajes;
        const char* guardada;  // nullptr: refused
    } casos[] = {
        {"General", "DESEMPLEO", false, {kParo}, " DESEMPLEO "},
        {"General", "SUBSIDIO MAYORES 52 AÑOS", false, {kParo}, " SUBSIDIO MAYORES 52 AÑOS "},
        {"General", "inem", false, {kParo}, " INEM "},
        {"General", "INCAPACIDAD TEMPORAL", false, {kIncapacidad}, " INCAPACIDAD TEMPORAL "},
        {"General", "de baja enfermo", false, {kIncapacidad}, " DE BAJA ENFERMO "},
        {"General", "SERVICIO MILITAR OBLIGATORIO", true, {kMilitar}, "SERVICIO MILITAR OBLIGATORIO"},
        {"General", "SERVICIO MILITAR OBLIGATORIO", false, {kMilitar}, " SERVICIO MILITAR OBLIGATORIO "},
        {"Carbón", "mili", true, {kMilitar, kCarbon}, "SERVICIO MILITAR OBLIGATORIO"},
        {"Carbón", "mili", false, {kMilitar, kCarbon}, " MILI "},
        {"General", "paro tras la mili por enfermedad", false, {kParo, kIncapacidad, kMilitar},
         " PARO TRAS LA MILI POR ENFERMEDAD "},
        {"General", "convenio especial", false, {}, " CONVENIO ESPECIAL "},
        {"General", "militares sa", false, {}, " MILITARES SA "},
    };
    for (const auto& c : casos) {
        // Cases that ask nothing leave their prepared answer behind, so each case starts with a
        // fresh recorder.
        g = Grabadora();
        g.PrepararRespuesta(c.respuesta);
        s().Periodos.clear();
        // The period is typed and added in two steps without clearing in between, so a message
        // shown while typing would be caught as well.
        Teclear(c.regimen, c.empresa, "01/01/1995", "31/12/1995");
        m->AñadirPeriodo();
        EXPECT_EQ(Textos(), c.mensajes) << c.empresa;
        for (const auto& x : g.mensajes) {
            EXPECT_EQ(x.titulo, "Información");
            EXPECT_EQ(x.tipo, x.texto == kMilitar ? Grabadora::Tipo::Pregunta : Grabadora::Tipo::Informacion);
        }
        ASSERT_EQ(s().Periodos.size(), 1u) << c.empresa;
        // "mili" under Carbón is stored as military service after a Yes, although the keyword
        // typed there directly is refused: the regime check sees the name as typed, before the
        // question changes it.
        EXPECT_EQ(s().Periodos[0].Empresa, c.guardada);
        EXPECT_EQ(s().Periodos[0].Regimen, c.regimen);
    }
    // A military period counts no days.
    EXPECT_EQ(m->lblTotalDias(), "365");  // the last one, a company
}

// Read in a proportional font, the reminders stay aligned: nothing is lined
// up with blanks after a word, and every line that goes on with an item
// starts with the same four blanks.
TEST(Recordatorios, ReadAlignedInAProportionalFont) {
    for (const std::string& texto : {TextoRecordatorioParo(), TextoRecordatorioIncapacidad()}) {
        std::size_t desde = 0;
        // Takes the text line by line. After the last one desde ends up beyond the size, which
        // stops the loop.
        while (desde <= texto.size()) {
            // The last line has no line break after it, so find gives npos and min turns that into
            // the end of the text.
            const std::size_t fin = std::min(texto.find("\r\n", desde), texto.size());
            const std::string linea = texto.substr(desde, fin - desde);
            desde = fin + 2;
            const std::size_t blancos = linea.find_first_not_of(' ');
            // Blank lines between items have no alignment to check. Skipping them also means that
            // back() below is not called on an empty line.
            if (blancos == std::string::npos) continue;
            EXPECT_TRUE(blancos == 0 || blancos == 4) << linea;
            // Searched from the first word on, so the indentation of four blanks is not taken for
            // blanks used as padding.
            EXPECT_EQ(linea.find("  ", blancos), std::string::npos) << linea;
            EXPECT_NE(linea.back(), ' ') << linea;
        }
    }
}

TEST_F(Periodos, AReminderIsShownEvenWhenTheDatesRefuseAfterwards) {
    Añadir("General", "paro", "__/__/____", "31/12/1995");
    // The situation is examined before the dates. One press can therefore show a reminder and then
    // a refusal, and the reminder does not mean that the period was added.
    EXPECT_EQ(Textos(), (std::vector<std::string>{kParo, "Debe introducir una fecha de alta en este Régimen"}));
    EXPECT_TRUE(s().Periodos.empty());
}

TEST_F(Periodos, BoundaryDatesPass) {
    // Each row sits on the last day that is still allowed, the neighbour of one refused above. For
    // Autónomos that day is 01/01/1952, since 31/12/1951 is refused.
    struct Caso {
        const char* regimen;
        const char* alta;
        const char* baja;
    } casos[] = {
        {"General", "15/03/1950", "15/03/1950"},  // one day, on the birth date
        {"General", "01/01/2010", "15/03/2015"},  // ends on the retirement date
        {"Autónomos", "01/01/1952", "31/12/1952"},
        {"Agrario ajena", "01/05/1952", "31/12/1952"},
        {"Empleados hogar", "01/01/1960", "31/12/1960"},
    };
    for (const auto& c : casos) {
        Añadir(c.regimen, "acme", c.alta, c.baja);
        EXPECT_TRUE(g.mensajes.empty()) << c.alta;
    }
    // The periods build up over the loop, so five rows prove that none was refused in silence.
    EXPECT_EQ(s().Periodos.size(), 5u);
    // None of the start dates falls before its regime was created and none is a coal period, the
    // two cases in which a beep is expected.
    EXPECT_EQ(pitidos, 0);
}

TEST_F(Periodos, PartTimeRules) {
    // Two rules meet here. Part time does not exist before 01/02/1982, though full time does.
    // Under 30 % is refused when the period shares even one day with 08/12/1993 to 30/04/1998:
    // ending on 07/12/1993 passes, ending a day later does not. Exactly 30 passes.
    struct Caso {
        const char* alta;
        const char* baja;
        const char* parcial;
        const char* guardado;  // nullptr: refused
    } casos[] = {
        {"01/01/1990", "31/12/1990", "50.5", "50,50"},
        {"01/01/1990", "31/12/1990", "100", "100,00"},
        {"01/01/1990", "31/12/1990", "30", "30,00"},
        {"01/02/1982", "31/12/1982", "50", "50,00"},  // the first day of part-time contributions
        {"31/01/1982", "31/12/1982", "100,00", "100,00"},
        {"01/01/1990", "07/12/1993", "29,99", "29,99"},
        {"01/05/1998", "31/12/1998", "29,99", "29,99"},
        {"01/01/1990", "08/12/1993", "29,99", nullptr},
        {"30/04/1998", "31/12/1998", "29,99", nullptr},
        {"01/01/1995", "31/12/1995", "30", "30,00"},
    };
    const std::string kTreinta =
        "Las cotizaciones a tiempo parcial inferiores a \r\n12 horas semanales o 48 horas mensuales \r\n"
        "(o sea, inferiores al 30% de la jornada) \r\nno cotizan a efectos de la prestación de jubilación\r\n"
        "según legislación, entre 8/12/1993 y 30/4/1998";
    for (const auto& c : casos) {
        // The periods of the table overlap one another, and each case reads row 0, so the list
        // must start empty.
        s().Periodos.clear();
        Añadir("General", "acme", c.alta, c.baja, c.parcial);
        if (c.guardado) {
            EXPECT_TRUE(g.mensajes.empty()) << c.alta << " " << c.parcial;
            ASSERT_EQ(s().Periodos.size(), 1u);
            // Points become commas and two decimals are filled in, so "50.5" is stored as "50,50".
            EXPECT_EQ(s().Periodos[0].TiempoParcial, c.guardado);
        } else {
            EXPECT_EQ(Textos(), std::vector<std::string>{kTreinta});
            EXPECT_TRUE(s().Periodos.empty());
            // The focus goes to the percentage, which the refusal concerns,
            // and the boxes keep the period.
            EXPECT_EQ(m->Foco(), C::mkbTiempoParcial);
            // The box still shows the text as typed, without the two decimals that a stored
            // percentage gets.
            EXPECT_EQ(m->mkbTiempoParcial(), c.parcial);
        }
    }
}

TEST_F(Periodos, CoalShowsItsNoteWithABeepAndIsAdded) {
    Añadir("Carbón", "hullera", "01/01/1980", "31/12/1980");
    EXPECT_EQ(Textos(), std::vector<std::string>{kCarbon});
    // A single beep, with no message shown yet: the sound comes first and the note follows.
    EXPECT_EQ(pitidoTras, std::vector<std::size_t>{0});
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].Regimen, "Carbón");
}

TEST_F(Periodos, ModifyTakesTheRowOutAndCancelPutsItBack) {
    Añadir("General", "uno", "01/01/1990", "31/12/1990");
    Añadir("Agrario ajena", "dos", "01/01/1995", "31/12/1995", "60");
    ASSERT_EQ(m->lblTotalDias(), EnteroODecimal(s().TotalDiasCot, "####0", "####0.00"));
    const ListaPeriodos antes = s().Periodos;

    g.mensajes.clear();
    m->ModificarPeriodo();
    // With rows in the list but none selected, the user is told. An empty list stays silent, as a
    // later test shows.
    EXPECT_EQ(Textos(), std::vector<std::string>{"Seleccione la fila que desea modificar"});

    m->SeleccionarFila(1);
    m->ModificarPeriodo();
    // The row leaves the list while it is in the boxes, so totals and checks work without it: the
    // total falls to the 365 days of the first period.
    EXPECT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(m->cboRegimen(), "Agrario ajena");
    // The boxes receive the stored texts, with the blanks around the name and the two decimals.
    // Adding must trim again, or the blanks would grow with each change.
    EXPECT_EQ(m->cboEmpresa(), " DOS ");
    EXPECT_EQ(m->mskfAlta(), "01/01/1995");
    EXPECT_EQ(m->mskfBaja(), "31/12/1995");
    EXPECT_EQ(m->mkbTiempoParcial(), "60,00");
    EXPECT_TRUE(m->BotonAñadir().habilitado);
    EXPECT_EQ(m->lblTotalDias(), "365");
    EXPECT_EQ(m->Foco(), C::cboRegimen);
    // The row as it was is kept apart from the boxes. It is what cancelling, leaving or modifying
    // another row puts back.
    EXPECT_EQ(m->EnEdicion().Empresa, " DOS ");

    // "Siguiente >>" is refused while the boxes hold it.
    g.mensajes.clear();
    // Going on now would calculate without the period taken out, so the user must first add it or
    // cancel.
    m->Siguiente();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Tiene datos en la casilla Empresa y/o Fecha de alta-baja.\r\n"
                                                 "Valídelos con el botón 'Añadir' o \r\n"
                                                 "descarte las modificaciones con 'Cancelar'"});

    m->PulsarBoton("Cancelar");
    // The whole list is compared, so the row must be back in its place with its days as well.
    EXPECT_EQ(s().Periodos, antes);
    EXPECT_TRUE(CajasVacias());
    EXPECT_TRUE(m->EnEdicion().vacio());

    // Changed in the boxes and added again.
    m->SeleccionarFila(0);
    m->ModificarPeriodo();
    m->CambiarBaja("30/06/1990");
    g.mensajes.clear();
    m->PulsarBoton("Añadir");
    EXPECT_TRUE(g.mensajes.empty());
    ASSERT_EQ(s().Periodos.size(), 2u);
    EXPECT_EQ(s().Periodos[0].FBaja, "30/06/1990");
    // 31 + 28 + 31 + 30 + 31 + 30 days from 01/01 to 30/06 make 181, so the days are worked out
    // again and not carried over from the old row.
    EXPECT_EQ(s().Periodos[0].Dias, "181");
    // Once the changed period is added, the kept copy must be forgotten, or a later cancel would
    // bring the old version back beside the new one.
    EXPECT_TRUE(m->EnEdicion().vacio());

    // Cancel without a period under modification only empties the boxes.
    const ListaPeriodos ahora = s().Periodos;
    // Half-typed on purpose: without an end date this period could not be added. With no row under
    // modification there is nothing to put back, so cancelling runs no checks and shows no
    // message.
    Teclear("Carbón", "tres", "01/01/2000", "__/__/____");
    g.mensajes.clear();
    m->Cancelar();
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_EQ(s().Periodos, ahora);
    EXPECT_TRUE(CajasVacias());
    nav.pedidos.clear();
    m->Siguiente();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmBases"});
}

TEST_F(Periodos, CancelRunsTheChecksAndRemindersAgain) {
    Añadir("General", "paro", "01/01/1995", "31/12/1995");
    m->SeleccionarFila(0);
    m->ModificarPeriodo();
    g.mensajes.clear();
    // Cancelling adds the row again by the same path as a new period, which is why the
    // unemployment reminder appears a second time.
    m->Cancelar();
    EXPECT_EQ(Textos(), std::vector<std::string>{kParo});
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].Empresa, " PARO ");
}

TEST_F(Periodos, CancelNeverLosesAPeriodThatNoLongerPassesTheChecks) {
    // A stored period that ends after a retirement date brought forward.
    FilaPeriodo guardada{"General", "ANTIGUA", "01/01/2010", "31/12/2016", "100,00", "2557", "20100101", "20161231"};
    s().Periodos.push_back(guardada);
    m->SeleccionarFila(0);
    m->ModificarPeriodo();
    EXPECT_TRUE(s().Periodos.empty());
    g.mensajes.clear();
    m->Cancelar();
    EXPECT_EQ(Textos(), std::vector<std::string>{"La fecha de baja no puede ser posterior a la fecha de jubilación"});
    // The row comes back exactly as stored, without blanks around its name, so it is the kept copy
    // and not one rebuilt from the boxes. The refusal is shown, but it must not cost the user the
    // period.
    EXPECT_EQ(s().Periodos, ListaPeriodos{guardada});
    EXPECT_TRUE(CajasVacias());
}

TEST_F(Periodos, ModifyOnAnEmptyListDoesNothing) {
    m->ModificarPeriodo();
    // Deleting is silent here too: with no rows at all, asking the user to select one would make
    // no sense.
    m->BorrarPeriodo();
    EXPECT_TRUE(g.mensajes.empty());
    EXPECT_TRUE(CajasVacias());
}

TEST_F(Periodos, DeleteOneAsksWithTheRowAndRecalculates) {
    Añadir("General", "uno", "01/01/1990", "31/12/1990");
    Añadir("Carbón", "mina", "01/01/1995", "31/12/1995");
    // A new recorder clears both the messages and any answer left over, so the next question is
    // not answered by accident.
    g = Grabadora();
    m->BorrarPeriodo();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Seleccione la fila que desea eliminar"});

    g = Grabadora();
    m->SeleccionarFila(1);
    // Text left in the boxes shows that deleting empties them first, even though the answer is No
    // and the row stays.
    m->CambiarEmpresa("a medias");
    m->BorrarPeriodo();  // closed: counts as No
    // The name is printed as stored, with its own blanks, hence the two spaces after "Empresa:".
    const std::string pregunta =
        "¿Realmente desea eliminar esta fila? \r\n\r\nRegimen: Carbón\r\nEmpresa:  MINA \r\n"
        "Fecha de alta: 01/01/1995\r\nFecha de baja: 31/12/1995\r\n";
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto, pregunta);
    EXPECT_EQ(g.mensajes[0].titulo, "Confirmación de borrado");
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Pregunta);
    EXPECT_EQ(s().Periodos.size(), 2u);
    EXPECT_TRUE(CajasVacias());

    // The Delete key on the list, answered Yes.
    g = Grabadora();
    g.PrepararRespuesta(true);
    // Selected again before the key is pressed, because the earlier No is not relied on to keep
    // the selection.
    m->SeleccionarFila(1);
    EXPECT_EQ(m->Tecla(C::lvwPeriodosLaborales, TeclaPeriodos::Suprimir), RespuestaTecla::Consumida);
    EXPECT_EQ(Textos(), std::vector<std::string>{pregunta});
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].Regimen, "General");
    EXPECT_EQ(m->lblTotalDias(), "365");
    // After a deletion the old index would point at another row or past the end, so no row stays
    // selected.
    EXPECT_FALSE(m->FilaSeleccionada());
    // Delete elsewhere is the box's own.
    EXPECT_EQ(m->Tecla(C::cboEmpresa, TeclaPeriodos::Suprimir), RespuestaTecla::Ignorada);
    EXPECT_EQ(s().Periodos.size(), 1u);
}

TEST_F(Periodos, DeleteAllAsksAndEmptiesEveryList) {
    Añadir("General", "uno", "01/01/1990", "31/12/1990");
    Añadir("General", "dos", "01/06/1990", "31/12/1991");
    // A row is planted in one of the net lists, so the test can tell that deleting everything
    // empties these as well and not only the visible list.
    s().PeriodosNetos[3].push_back(s().Periodos[0]);
    EXPECT_TRUE(m->lblPerSuperpuestosVisible());
    g = Grabadora();
    // No answer is prepared, which counts as No, so both rows must still be there.
    m->PulsarBoton("BorrarTodo");
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto, "¿Realmente desea eliminar todas las filas?");
    EXPECT_EQ(g.mensajes[0].titulo, "Confirmación de borrado");
    EXPECT_EQ(s().Periodos.size(), 2u);

    g.PrepararRespuesta(true);
    m->PulsarBoton("BorrarTodo");
    EXPECT_TRUE(s().Periodos.empty());
    for (const auto& l : s().PeriodosNetos) EXPECT_TRUE(l.empty());
    EXPECT_EQ(m->lblTotalDias(), "0");
    // With no rows left there is nothing to overlap, so the notice must go out together with the
    // total.
    EXPECT_FALSE(m->lblPerSuperpuestosVisible());
    EXPECT_TRUE(CajasVacias());
}

TEST_F(Periodos, HazardousDaysBox) {
    const std::string kAviso =
        "Revise el número de días de bonificación.\r\nRecuerde que debe introducir el número de días\r\n"
        "de bonificación y no los días efectivamente trabajados";
    // Letters are dropped, leading zeros disappear and an empty result becomes 0. The limit is
    // 9490: that value passes without a word, while 9491 is lowered to it with a reminder. The
    // twelve-digit case shows that a number too large for an int is lowered in the same way.
    struct Caso {
        const char* tecleado;
        const char* queda;
        int dias;
        bool aviso;
    } casos[] = {
        {"12abc", "12", 12, false}, {"abc", "0", 0, false},    {"   ", "0", 0, false},
        {"9490", "9490", 9490, false}, {"9491", "9490", 9490, true}, {"123456789012", "9490", 9490, true},
        {"0300", "300", 300, false},
    };
    for (const auto& c : casos) {
        g = Grabadora();
        // Starts from 7, a value no case expects, so a box that was never stored cannot pass for
        // one stored as 0.
        s().DiasPenosidad(7);
        m->RecibirFoco(C::txtDiasPenosidad);
        m->CambiarDiasPenosidad(c.tecleado);
        // The focus moves on (Tab) before the box is left.
        m->RecibirFoco(C::lvwPeriodosLaborales);
        // Counted after the focus has moved on, so that a higher number later can only come from
        // leaving the box.
        const int peticiones = m->PeticionesFoco();
        m->PerderFoco(C::txtDiasPenosidad);
        EXPECT_EQ(m->txtDiasPenosidad(), c.queda) << c.tecleado;
        // After the reminder the focus goes back to the box it concerns.
        if (c.aviso) {
            EXPECT_GT(m->PeticionesFoco(), peticiones) << c.tecleado;
            EXPECT_EQ(m->Foco(), C::txtDiasPenosidad) << c.tecleado;
        }
        EXPECT_EQ(s().DiasPenosidad(), c.dias) << c.tecleado;
        EXPECT_EQ(Textos(), c.aviso ? std::vector<std::string>{kAviso} : std::vector<std::string>{}) << c.tecleado;
    }
}

TEST_F(Periodos, HeaderClickSortsDatesByTheirHiddenKeys) {
    Añadir("General", "b", "15/01/1991", "20/01/1991");
    Añadir("Carbón", "a", "01/02/1990", "28/02/1992");
    Añadir("General", "c", "10/03/1989", "31/03/1989");
    auto empresas = [&] {
        std::string r;
        // Names are stored in capitals with blanks around them. Reduced to one small letter each,
        // the order of the rows reads as a short word.
        for (const auto& f : m->Filas()) r += Minusculas(Trim(f.Empresa));
        return r;
    };
    EXPECT_EQ(empresas(), "cab");  // the recalculation sorts by start
    m->SeleccionarFila(0);         // c
    // By end date: 31/03/1989, 20/01/1991, 28/02/1992.
    m->OrdenarPorColumna(3);       // "F.Baja"
    EXPECT_EQ(empresas(), "cba");
    // The click on column 3 sorts by column 7, where the end date is held as year, month and day.
    // Sorting the visible text would compare the day first.
    EXPECT_EQ(m->ColumnaOrden(), 7);
    EXPECT_EQ(m->FilaSeleccionada(), std::optional<std::size_t>(0));
    m->OrdenarPorColumna(2);  // "F.Alta": 01/02/1990 before 15/01/1991
    // As plain text the start dates would give "acb", with 01/02/1990 before 10/03/1989. The
    // hidden key gives the true order.
    EXPECT_EQ(empresas(), "cab");
    m->OrdenarPorColumna(2);  // a second click reverses
    EXPECT_EQ(empresas(), "bac");
    EXPECT_TRUE(m->OrdenDescendente());
    EXPECT_EQ(m->FilaSeleccionada(), std::optional<std::size_t>(2));  // the selection follows its row
    // Another column starts in ascending order again, although the last click had left the list
    // descending.
    m->OrdenarPorColumna(1);
    EXPECT_EQ(empresas(), "abc");
    m->OrdenarPorColumna(0);  // regime text; ties keep their order
    EXPECT_EQ(Trim(m->Filas()[0].Regimen), "Carbón");
    EXPECT_EQ(m->Filas()[1].Regimen, "General");
    // "Días" compares as text: "22" before "6" before "758".
    std::vector<std::string> dias;
    for (const auto& f : m->Filas()) dias.push_back(f.Dias);
    // Rows a, b and c in that order. The 758 days run from 01/02/1990 to 28/02/1992, both
    // included.
    EXPECT_EQ(dias, (std::vector<std::string>{"758", "6", "22"}));
    m->OrdenarPorColumna(5);
    EXPECT_EQ(empresas(), "cba");
}

TEST_F(Periodos, KeysOfTheWindow) {
    // Enter acts as Tab in these boxes: the model only answers that the window must move on, and
    // does not move its own focus.
    EXPECT_EQ(m->Tecla(C::cboRegimen, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
    EXPECT_EQ(m->Tecla(C::cboEmpresa, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
    EXPECT_EQ(m->Tecla(C::mskfAlta, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
    // The end date passes the focus on here because the percentage box is visible under the
    // General regime. When it is hidden, the same key adds the period.
    EXPECT_EQ(m->Tecla(C::mskfBaja, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
    EXPECT_EQ(m->Tecla(C::lvwPeriodosLaborales, TeclaPeriodos::Intro), RespuestaTecla::Ignorada);
    for (C c : {C::cboRegimen, C::cboEmpresa, C::mskfAlta, C::lvwPeriodosLaborales, C::txtDiasPenosidad})
        EXPECT_EQ(m->Tecla(c, TeclaPeriodos::Escape), RespuestaTecla::Consumida);
    // Escape is swallowed: it asks nothing and closes nothing.
    EXPECT_TRUE(g.mensajes.empty());

    // Enter in the percentage box adds; so does Enter in the end date when it is hidden.
    Teclear("General", "acme", "01/01/1990", "31/12/1990", "75");
    EXPECT_EQ(m->Tecla(C::mkbTiempoParcial, TeclaPeriodos::Intro), RespuestaTecla::Consumida);
    ASSERT_EQ(s().Periodos.size(), 1u);
    EXPECT_EQ(s().Periodos[0].TiempoParcial, "75,00");
    Teclear("Autónomos", "fontanero", "01/01/1991", "31/12/1991");
    // Autónomos hides the percentage, which makes the end date the last box, so Enter adds from
    // there.
    EXPECT_EQ(m->Tecla(C::mskfBaja, TeclaPeriodos::Intro), RespuestaTecla::Consumida);
    ASSERT_EQ(s().Periodos.size(), 2u);
    EXPECT_EQ(s().Periodos[1].Regimen, "Autónomos");
    EXPECT_EQ(s().Periodos[1].TiempoParcial, "100,00");
    // Enter in the percentage box runs every check, an empty employer included.
    g = Grabadora();
    // The boxes were emptied by the previous period, so the button is disabled. Enter does not go
    // through the button, runs the checks anyway and gets the refusal for the employer.
    EXPECT_EQ(m->Tecla(C::mkbTiempoParcial, TeclaPeriodos::Intro), RespuestaTecla::Consumida);
    EXPECT_EQ(Textos(), std::vector<std::string>{"Escriba el nombre de la empresa"});
    // The "Añadir" button does nothing while it is disabled.
    g = Grabadora();
    // The boxes are as empty as before, but this way in respects the disabled state, so not even a
    // refusal is shown.
    m->PulsarBoton("Añadir");
    EXPECT_TRUE(g.mensajes.empty());
}

TEST_F(Periodos, NextIsRefusedWhileBoxesHoldData) {
    const std::string kDatos =
        "Tiene datos en la casilla Empresa y/o Fecha de alta-baja.\r\nValídelos con el botón 'Añadir' o \r\n"
        "descarte las modificaciones con 'Cancelar'";
    // One box with content is enough to stop. Blanks in the employer and blanks around an
    // untouched mask count as empty, while a date with only its day typed counts as data.
    struct Caso {
        const char* empresa;
        const char* alta;
        const char* baja;
        bool sigue;
    } casos[] = {
        {"", "__/__/____", "__/__/____", true},
        {"   ", " __/__/____ ", "__/__/____", true},
        {"x", "__/__/____", "__/__/____", false},
        {"", "01/__/____", "__/__/____", false},
        {"", "__/__/____", "31/12/1990", false},
    };
    for (const auto& c : casos) {
        g = Grabadora();
        nav.pedidos.clear();
        // The regime differs from its default in every case, also in those that go on, so a regime
        // alone is not data that could be lost.
        m->ElegirRegimen("Carbón");
        m->CambiarEmpresa(c.empresa);
        m->CambiarAlta(c.alta);
        m->CambiarBaja(c.baja);
        m->Siguiente();
        if (c.sigue) {
            EXPECT_TRUE(g.mensajes.empty());
            EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmBases"});
        } else {
            EXPECT_EQ(Textos(), std::vector<std::string>{kDatos});
            EXPECT_TRUE(nav.pedidos.empty());
        }
    }
}

TEST_F(Periodos, PreviousCloseAndExit) {
    nav.pedidos.clear();
    m->Anterior();
    // Saving comes first: the list of scenarios must show the one just left in its saved state.
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "PintarPantalla frmSupuestos"}));
    nav.pedidos.clear();
    m->Cerrar();
    // The close box saves without asking and asks for no other window.
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GuardarCerrarSupuesto"});

    nav.pedidos.clear();
    m->PulsarBoton("Salir");  // No
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].texto, "¿Desea salir del programa?");
    EXPECT_EQ(g.mensajes[0].titulo, "Jubilometro");
    // A No leaves the list empty: the scenario is not even saved until the user confirms.
    EXPECT_TRUE(nav.pedidos.empty());
    g.PrepararRespuesta(true);
    m->PulsarBoton("Salir");
    EXPECT_EQ(nav.pedidos, (std::vector<std::string>{"GuardarCerrarSupuesto", "TerminarPrograma"}));
}

// A period taken out by "Modificar" and changed in the boxes goes back as it
// stood on every way out of the window, before the scenario is saved.
TEST_F(Periodos, APeriodUnderModificationGoesBackOnEveryWayOut) {
    // The flag tells whether this way out saves the scenario. Only then is there a saved list to
    // inspect.
    struct Caso {
        const char* nombre;
        // Each action captures by reference and runs later, inside the loop, on the state that the
        // loop has prepared by then.
        std::function<void()> salir;
        bool guarda;
    } casos[] = {
        {"deactivation", [&] { m->Desactivar(); }, false},
        {"<< Anterior", [&] { m->Anterior(); }, true},
        {"close box", [&] { m->Cerrar(); }, true},
        {"Salir, Yes", [&] { g.PrepararRespuesta(true); m->PulsarBoton("Salir"); }, true},
        {"another row deleted", [&] { g.PrepararRespuesta(true); m->SeleccionarFila(0); m->BorrarPeriodo(); }, false},
        {"deleting another row refused", [&] { m->SeleccionarFila(0); m->BorrarPeriodo(); }, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        s().Periodos.clear();
        Añadir("General", "uno", "01/01/1990", "31/12/1990");
        Añadir("General", "dos", "01/01/1992", "30/06/1992", "50");
        // Copied as stored, after normalising and counting days, since this exact row must return
        // and not the text that was typed.
        const FilaPeriodo dos = s().Periodos[1];
        const std::string total = m->lblTotalDias();
        m->SeleccionarFila(1);
        m->ModificarPeriodo();
        m->CambiarEmpresa("cambiada");  // a change that is given up
        m->CambiarBaja("31/12/1992");
        ListaPeriodos guardados;
        // Takes a copy of the list at the moment of saving. Looking only afterwards could not tell
        // a row put back in time from one put back after the scenario was written without it.
        nav.alGuardarCerrar = [&] { guardados = s().Periodos; };
        g = Grabadora();
        c.salir();
        // The callback refers to a list that lives for one turn of the loop, so it is removed
        // before that list goes.
        nav.alGuardarCerrar = nullptr;
        EXPECT_TRUE(m->EnEdicion().vacio());
        // Searched for and not compared by position, since in the deletion case the other row is
        // gone and this one moves up.
        EXPECT_NE(std::find(s().Periodos.begin(), s().Periodos.end(), dos), s().Periodos.end());
        if (c.guarda) {
            EXPECT_NE(std::find(guardados.begin(), guardados.end(), dos), guardados.end()) << "saved with it";
            // With the period back, the total must be the one noted before the modification, so
            // the sums were redone too.
            EXPECT_EQ(m->lblTotalDias(), total);
        }
    }
}

// Going back to the window after deactivation: boxes empty, focus on the regime.
TEST_F(Periodos, DeactivationEmptiesTheBoxes) {
    Añadir("General", "uno", "01/01/1990", "31/12/1990");
    m->SeleccionarFila(0);
    m->ModificarPeriodo();
    m->Desactivar();
    EXPECT_TRUE(CajasVacias());
    EXPECT_EQ(s().Periodos.size(), 1u);
    // Coming back must not resume the modification: the period is in the list again and the user
    // starts at the first box.
    m->Activar();
    EXPECT_EQ(m->Foco(), C::cboRegimen);
}

TEST_F(Periodos, ACareerTypedWithTheKeyboardAlone) {
    // Enter moves through the boxes and adds from the last one.
    struct Periodo {
        const char* regimen;
        const char* empresa;
        const char* alta;
        const char* baja;
        const char* parcial;  // nullptr when the box is hidden
    } carrera[] = {
        {"General", "talleres lópez", "01/09/1968", "31/08/1975", "100"},
        {"Autónomos", "electricista", "01/09/1975", "31/12/1985", nullptr},
        {"General", "paro", "01/01/1986", "30/06/1986", "100"},
        {"General", "obras del sur", "01/07/1986", "31/12/2014", "80"},
    };
    for (const auto& p : carrera) {
        // Going back to the General regime after Autónomos must show the percentage box again, or
        // the third period could not be finished as its case expects.
        m->ElegirRegimen(p.regimen);
        ASSERT_EQ(m->Tecla(C::cboRegimen, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
        m->RecibirFoco(C::cboEmpresa);
        m->CambiarEmpresa(p.empresa);
        ASSERT_EQ(m->Tecla(C::cboEmpresa, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
        m->PerderFoco(C::cboEmpresa);
        m->RecibirFoco(C::mskfAlta);
        m->CambiarAlta(p.alta);
        ASSERT_EQ(m->Tecla(C::mskfAlta, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
        m->PerderFoco(C::mskfAlta);
        m->RecibirFoco(C::mskfBaja);
        m->CambiarBaja(p.baja);
        if (p.parcial) {
            ASSERT_EQ(m->TiempoParcialVisible(), true);
            ASSERT_EQ(m->Tecla(C::mskfBaja, TeclaPeriodos::Intro), RespuestaTecla::SiguienteControl);
            m->PerderFoco(C::mskfBaja);
            m->RecibirFoco(C::mkbTiempoParcial);
            m->CambiarTiempoParcial(p.parcial);
            // Consumed means that the key did the work itself, here adding the period, so the
            // window must not also move the focus.
            ASSERT_EQ(m->Tecla(C::mkbTiempoParcial, TeclaPeriodos::Intro), RespuestaTecla::Consumida);
        } else {
            ASSERT_FALSE(m->TiempoParcialVisible());
            ASSERT_EQ(m->Tecla(C::mskfBaja, TeclaPeriodos::Intro), RespuestaTecla::Consumida);
        }
        // Each addition returns to the regime, which is what lets the next period be typed without
        // the mouse.
        EXPECT_EQ(m->Foco(), C::cboRegimen);
    }
    // The messages are not cleared during the loop, so a single reminder covers the whole career:
    // nothing else was shown in any of the four periods.
    EXPECT_EQ(Textos(), std::vector<std::string>{kParo});
    ASSERT_EQ(s().Periodos.size(), 4u);
    EXPECT_EQ(s().Periodos[2].Empresa, " PARO ");
    EXPECT_EQ(s().Periodos[3].TiempoParcial, "80,00");
    EXPECT_EQ(m->lblTotalDias(), EnteroODecimal(s().TotalDiasCot, "####0", "####0.00"));
    EXPECT_FALSE(m->lblPerSuperpuestosVisible());
    EXPECT_TRUE(CajasVacias());
    nav.pedidos.clear();
    m->Siguiente();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"GestionarPantalla frmBases"});
}

TEST_F(Periodos, LoadedScenarioShowsItsTotalsAndHazardousDays) {
    // Written into the scenario directly, as a loaded one would be, without passing through the
    // boxes.
    s().Periodos = {
        {"General", " ACME ", "01/01/1990", "31/12/1990", "50,50", "278", "19900101", "19901231"},
        {"General", " OTRA ", "01/06/1992", "30/06/1992", "100,00", "30", "19920601", "19920630"},
    };
    s().DiasPenosidad(120);
    // Must run before the data are shown, because the total and the overlap notice are read from
    // its results.
    s().Recalcular();
    m->MostrarDatosSupuesto();
    m->LimpiarCajas();
    EXPECT_EQ(m->txtDiasPenosidad(), "120");
    EXPECT_FALSE(m->lblPerSuperpuestosVisible());
    // 50,50 % of 365 days taken up to 185, times 1,5 up to 278; then 30.
    EXPECT_EQ(m->lblTotalDias(), "308");
    // Activation forgets the selected row.
    m->SeleccionarFila(1);
    m->Activar();
    EXPECT_FALSE(m->FilaSeleccionada());
    g.mensajes.clear();
    m->ModificarPeriodo();
    EXPECT_EQ(Textos(), std::vector<std::string>{"Seleccione la fila que desea modificar"});
}

TEST_F(Periodos, AFailureWhileAddingIsReportedAndAddsNothing) {
    // Coal beeps before its note, so the failure strikes in the middle of adding, after the checks
    // and before the row is stored.
    m->Pitar = [] { throw std::runtime_error("sin sonido"); };
    Añadir("Carbón", "hullera", "01/01/1980", "31/12/1980");
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
    // The error names the window, the method and the cause, and is the only message: the coal note
    // is not reached.
    EXPECT_EQ(g.mensajes[0].texto, TextoError("frmperiodos", "AñadirPeriodo", "sin sonido"));
    EXPECT_TRUE(s().Periodos.empty());
    // The boxes keep the period, so the user can try again without retyping it.
    EXPECT_EQ(m->mskfAlta(), "01/01/1980");
}

TEST_F(Periodos, ModifyingASecondPeriodPutsTheFirstBack) {
    Añadir("General", "uno", "01/01/1990", "31/12/1990");
    Añadir("General", "dos", "01/01/1992", "31/12/1992");
    Añadir("General", "tres", "01/01/1994", "31/12/1994");
    const ListaPeriodos antes = s().Periodos;
    m->SeleccionarFila(0);
    m->ModificarPeriodo();
    m->CambiarBaja("30/06/1990");  // an edit that is given up
    // With "uno" taken out the list is "dos", "tres", so index 1 is "tres". Putting "uno" back
    // moves it to index 2, and the model must still open the row the user chose.
    m->SeleccionarFila(1);         // "tres", now the second row
    m->ModificarPeriodo();
    EXPECT_EQ(m->cboEmpresa(), " TRES ");
    EXPECT_EQ(m->mskfBaja(), "31/12/1994");
    ASSERT_EQ(s().Periodos.size(), 2u);
    // The first period returns with its end on 31/12/1990. The 30/06/1990 typed in the boxes is
    // lost, because that change was never added.
    EXPECT_EQ(s().Periodos[0], antes[0]);
    EXPECT_EQ(s().Periodos[1], antes[1]);
    m->Cancelar();
    // Cancelling restores the second period too, so the list is whole again and in its first
    // order.
    EXPECT_EQ(s().Periodos, antes);
}

namespace {

// The calculation in memory (the command line) and the periods window run
// the same check of a period: for each refused period, the same message and
// the same box.
TEST_F(Periodos, TheCalculationRefusesAPeriodAsTheWindowDoes) {
    // Static, so the parameters are read once and only the first time the test body runs. The
    // database is opened read-only and closed again before the loop.
    static const jub::calculo::Parametros parametros = [] {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        return jub::calculo::CargarParametros(db);
    }();
    // The cases with an unreadable or missing date are left out, since the calculation takes dates
    // already read and not text. The last field is the name the calculation gives to the box at
    // fault.
    struct Caso {
        const char* regimen;
        const char* empresa;
        const char* alta;
        const char* baja;
        const char* parcial;
        const char* clave;
    } casos[] = {
        {"General", "   ", "01/01/1990", "01/01/1991", "100", "Empresa"},
        {"Empleados hogar", "empresa paro sl", "01/01/1990", "01/01/1991", "100", "Empresa"},
        {"Autónomos", "DESEMPLEO", "01/01/1990", "01/01/1991", "100", "Empresa"},
        {"General", "paro", "02/01/1991", "01/01/1991", "100", "Hasta"},
        {"General", "baja por enfermedad", "14/03/1950", "01/01/1991", "100", "Desde"},
        {"General", "acme", "01/01/2000", "16/03/2015", "100", "Hasta"},
        {"Autónomos", "fontanero", "31/12/1951", "01/01/1991", "100", "Desde"},
        {"General", "acme", "01/01/1990", "01/01/1991", "12a", "TiempoParcial"},
        {"General", "acme", "01/01/1990", "01/01/1991", "100,01", "TiempoParcial"},
        {"General", "acme", "31/01/1982", "01/01/1991", "99,99", "TiempoParcial"},
        {"General", "acme", "01/01/1990", "08/12/1993", "29,99", "TiempoParcial"},
    };
    // Translates the box that has the focus into the calculation's name for it. A refusal that
    // sent the focus elsewhere would not be found here.
    const std::map<C, std::string> claves = {{C::cboEmpresa, "Empresa"},
                                              {C::mskfAlta, "Desde"},
                                              {C::mskfBaja, "Hasta"},
                                              {C::mkbTiempoParcial, "TiempoParcial"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + " " + c.alta + " " + c.parcial);
        s().Periodos.clear();
        Añadir(c.regimen, c.empresa, c.alta, c.baja, c.parcial);
        ASSERT_TRUE(s().Periodos.empty());
        // Includes any reminder shown before the refusal: "paro" with its dates reversed gives two
        // texts, and the calculation must give the same two in the same order.
        const auto enVentana = Textos();

        jub::calculo::Entrada e;
        // Name and dates are taken from the window's own scenario, so both sides judge the period
        // against the same birth and retirement.
        e.nombre = s().Nombre;
        e.nacimiento = s().FNacimiento;
        e.jubilacion = s().fJubilacion();
        jub::calculo::PeriodoEntrada p;
        p.regimen = c.regimen;
        p.empresa = c.empresa;
        p.desde = *Fecha::leer(c.alta);
        p.hasta = *Fecha::leer(c.baja);
        // Passed as text, because a number could not carry a fault such as "12a" to the check.
        p.tiempoParcialTecleado = c.parcial;
        e.periodos = {p};
        const auto r = jub::calculo::Calcular(e, parametros);
        ASSERT_TRUE(r.rechazo);
        EXPECT_EQ(r.rechazo->campo, jub::calculo::CampoRechazo::Periodo);
        std::vector<std::string> enCalculo;
        // The refusal marks its messages as a range in the list of diagnostics, from desde up to
        // but not including hasta. Diagnostics outside that range are not compared.
        for (std::size_t i = r.rechazo->desde; i < r.rechazo->hasta; ++i)
            enCalculo.push_back(r.diagnosticos[i].texto);
        EXPECT_EQ(enCalculo, enVentana);
        EXPECT_EQ(r.rechazo->clave, c.clave);
        // Checked first because at() would throw for a box that is not in the map, and the case
        // would then end with no useful message.
        ASSERT_TRUE(claves.count(m->Foco()));
        EXPECT_EQ(claves.at(m->Foco()), c.clave);
    }
}

}  // namespace
