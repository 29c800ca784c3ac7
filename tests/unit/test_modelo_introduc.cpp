/*
 * Drives the model of the introduction window with no window on screen, calling the methods that
 * its buttons and keys would call. The tests hand the model a recording navigation, then read back
 * captions and visibility flags from the model and, where leaving matters, the requests listed in
 * nav.pedidos. Two helpers serve the test of the texts: one replaces the date of the rules, the
 * other cuts the note into paragraphs so that single ones can be compared.
 */
#include <gtest/gtest.h>

#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/frmIntroduc/modelo.h"

using namespace jub;

namespace {

// Only Normativa is replaced, so the version label can still be compared with a fixed text while
// the date varies.
TextosVersion Textos(std::string normativa) {
    TextosVersion t = TextosDeEstaVersion();
    t.Normativa = std::move(normativa);
    return t;
}

std::vector<std::string> Parrafos(const std::string& nota) {
    std::vector<std::string> r;
    std::size_t desde = 0;
    for (;;) {
        const auto p = nota.find("\r\n\r\n", desde);
        // On the last paragraph p is npos, and p - desde is still larger than what is left, so
        // substr stops at the end of the note. The piece is stored before the return, or the last
        // paragraph would be lost.
        r.push_back(nota.substr(desde, p - desde));
        if (p == std::string::npos) return r;
        desde = p + 4;
    }
}

}  // namespace

TEST(ModeloIntroduc, NoteButtonAlternatesAndTheInvitationNeverComesBack) {
    prueba::NavegacionGrabada nav;
    ModeloIntroduc m(nav, TextosDeEstaVersion());
    EXPECT_EQ(m.cmdNota(), ">> Nota Importante <<");
    EXPECT_FALSE(m.fraNotaVisible());
    EXPECT_TRUE(m.lblPrimeraVezVisible());

    struct Paso {
        const char* boton;
        bool notaVisible;
    } pasos[] = {{">> Cerrar nota <<", true}, {">> Nota importante <<", false}, {">> Cerrar nota <<", true},
                 {">> Nota importante <<", false}};
    // The caption after closing the note is not the initial one: it has a small "i" in
    // "importante". Four presses show that the pair repeats from then on.
    for (const auto& p : pasos) {
        m.PulsarNota();
        EXPECT_EQ(m.cmdNota(), p.boton);
        EXPECT_EQ(m.fraNotaVisible(), p.notaVisible);
        EXPECT_FALSE(m.lblPrimeraVezVisible());
    }
    EXPECT_TRUE(nav.pedidos.empty());
}

TEST(ModeloIntroduc, LabelsAndNoteNameTheReleaseAndTheDateOfTheRules) {
    for (const char* normativa : {"1 de enero de 2008", "30 de junio de 2009"}) {
        prueba::NavegacionGrabada nav;
        ModeloIntroduc m(nav, Textos(normativa));
        EXPECT_EQ(m.lblVersion(), "Versión 2008-1.7.2");
        EXPECT_EQ(m.lblNormativa(), std::string("Aplicada la normativa vigente a ") + normativa);
        const auto parrafos = Parrafos(m.txtCuadro1());
        ASSERT_EQ(parrafos.size(), 7u);
        EXPECT_EQ(parrafos[5], std::string("La aplicación ha sido desarrollada en base a la normativa vigente a ") +
                                   normativa +
                                   ". Cualquier modificación normativa de la jubilación, posterior a dicha fecha, "
                                   "se incorporará en la siguiente versión. ");
        // rfind with position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(parrafos[0].rfind("El Sistema Español de Seguridad Social concibe", 0), 0u);
        EXPECT_EQ(parrafos[6],
                  "Siga las instrucciones que aparecen en cada pantalla y consulte la información sobre la "
                  "prestación de jubilación, mediante el botón 'Ayuda' o la tecla 'F1'. ");
    }
    EXPECT_EQ(Parrafos(ModeloIntroduc::TextoNota("X"))[2],
              "Esta aplicación calculará el importe de la pensión conforme a los datos que introduzca el usuario  "
              "(edad, fecha teórica de jubilación, períodos cotizados y  bases de cotización), de forma que el "
              "resultado obtenido no genera derechos ni obligaciones en materia de seguridad social. ");
}

TEST(ModeloIntroduc, GoingOnShowsTheListAndKeepsTheWindowAsLeft) {
    prueba::NavegacionGrabada nav;
    ModeloIntroduc m(nav, TextosDeEstaVersion());
    m.PulsarNota();
    m.Siguiente();
    EXPECT_EQ(nav.pedidos, std::vector<std::string>{"PintarPantalla frmSupuestos"});
    EXPECT_EQ(nav.Actual(), Ventana::frmSupuestos);
    EXPECT_FALSE(nav.estado.Terminado);
    // Back from the list: the note is still open.
    EXPECT_TRUE(m.fraNotaVisible());
    EXPECT_EQ(m.cmdNota(), ">> Cerrar nota <<");
    EXPECT_TRUE(m.cmdSiguienteHabilitado());
    EXPECT_FALSE(m.cmdAnteriorHabilitado());
}

TEST(ModeloIntroduc, EscAndTheCloseBoxEndTheProgram) {
    for (bool conEsc : {true, false}) {
        prueba::NavegacionGrabada nav;
        ModeloIntroduc m(nav, TextosDeEstaVersion());
        // Both ways out must give the same single request, with no question in between.
        conEsc ? m.Esc() : m.Cerrar();
        EXPECT_EQ(nav.pedidos, std::vector<std::string>{"TerminarPrograma"});
        EXPECT_TRUE(nav.estado.Terminado);
    }
}
