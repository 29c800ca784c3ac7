#include <gtest/gtest.h>

#include <array>

#include "report/primitivas.h"
#include "tests/comun/pagina_fija.h"

using namespace jub;
using prueba::PaginaFija;

namespace {
std::string letras(char c, int n) { return std::string(static_cast<std::size_t>(n), c); }
}  // namespace

TEST(Primitivas, PlaceholderIsNeverPrinted) {
    struct Caso {
        const char* texto;
        bool impreso;
    };
    for (const Caso& c : {Caso{"No figura", false}, Caso{"   No figura  ", false}, Caso{"No figura.", true},
                          Caso{"no figura", true}, Caso{"Edad", true}}) {
        PaginaFija p;
        ImprimirTexto(p, 12, 22, c.texto, true);
        ASSERT_EQ(p.textos.size(), c.impreso ? 1u : 0u) << c.texto;
        if (c.impreso) {
            EXPECT_EQ(p.textos[0].texto, c.texto);
            EXPECT_EQ(p.textos[0].x, 12);
            EXPECT_EQ(p.textos[0].y, 22);
            EXPECT_TRUE(p.textos[0].negrita);
        }
        EXPECT_FALSE(p.Negrita()) << "bold is turned off after " << c.texto;
    }
}

TEST(Primitivas, CentredAndRightAlignedTextsAreMeasuredInTheirOwnFont) {
    // 20 plain letters are 40 mm wide; 16 bold ones too.
    for (bool negrita : {false, true}) {
        const std::string texto = letras('m', negrita ? 16 : 20);
        PaginaFija p;
        ImprimirCentrado(p, 105, 5, texto, negrita);
        ImprimirDerecha(p, 192, 10, texto, negrita);
        ASSERT_EQ(p.textos.size(), 2u);
        EXPECT_FLOAT_EQ(p.textos[0].x, 85) << "bold " << negrita;
        EXPECT_FLOAT_EQ(p.textos[1].x, 152) << "bold " << negrita;
        EXPECT_EQ(p.textos[1].negrita, negrita);
        EXPECT_FALSE(p.Negrita());
    }
}

TEST(Primitivas, BoxIsTopBottomLeftRight) {
    PaginaFija p;
    p.GrosorPluma(8);
    ImprimirRecuadro(p, 10, 20, 190, 35);
    ASSERT_EQ(p.lineas.size(), 4u);
    const float esperadas[4][4] = {{10, 20, 190, 20}, {10, 35, 190, 35}, {10, 20, 10, 35}, {190, 20, 190, 35}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& l = p.lineas[i];
        EXPECT_EQ((std::array<float, 4>{l.x1, l.y1, l.x2, l.y2}),
                  (std::array<float, 4>{esperadas[i][0], esperadas[i][1], esperadas[i][2], esperadas[i][3]}))
            << "line " << i;
        EXPECT_EQ(l.pluma, 8);
    }
}

TEST(Primitivas, NextWordTakesItsBlankAlong) {
    struct Caso {
        const char* antes;
        const char* palabra;
        const char* queda;
    };
    for (const Caso& c : {Caso{"uno dos", "uno ", "dos"}, Caso{"dos", "dos", ""}, Caso{"", "", ""},
                          Caso{" uno", " ", "uno"}, Caso{"a  b", "a ", " b"}}) {
        std::string texto = c.antes;
        EXPECT_EQ(SiguientePalabra(texto), c.palabra) << "'" << c.antes << "'";
        EXPECT_EQ(texto, c.queda) << "'" << c.antes << "'";
    }
}

TEST(Primitivas, ShortParagraphIsOneLineNotWidened) {
    PaginaFija p;
    std::string texto = "Una observación corta";
    Single y = 205;
    ImprimirParrafo(p, texto, 4, 13, y);
    ASSERT_EQ(p.textos.size(), 1u);
    EXPECT_EQ(p.textos[0].texto, "Una observación corta");
    EXPECT_EQ(p.textos[0].x, 13);
    EXPECT_EQ(p.textos[0].y, 205);
    EXPECT_TRUE(p.textos[0].negrita);
    EXPECT_FLOAT_EQ(y, 211);
    EXPECT_TRUE(texto.empty());
    EXPECT_FALSE(p.Negrita());
}

TEST(Primitivas, FullLinesAreWidenedGapByGapFromTheEnd) {
    // Bold letters are 2.5 mm: a line reaches 172 mm at 69 characters.
    struct Caso {
        std::string texto;
        std::string primeraLinea;
        std::string ultimaLinea;
    };
    const std::string a40 = letras('a', 40), b20 = letras('b', 20), c20 = letras('c', 20);
    const std::string a30 = letras('a', 30), b10 = letras('b', 10), c40 = letras('c', 40);
    const std::string d60 = letras('d', 60);
    const Caso casos[] = {
        // One gap: 61 letters and 8 more blanks reach 69.
        {a40 + " " + b20 + " " + c20, a40 + letras(' ', 9) + b20, c20},
        // Two gaps: 7 blanks more, the last gap first.
        {a40.substr(0, 20) + " " + b20 + " " + c20 + " " + d60,
         a40.substr(0, 20) + letras(' ', 4) + b20 + letras(' ', 5) + c20, d60},
        // One gap too few to fill the width: ten passes, ten blanks more.
        {a30 + " " + b10 + " " + c40, a30 + letras(' ', 11) + b10, c40},
    };
    for (const Caso& c : casos) {
        PaginaFija p;
        std::string texto = c.texto;
        Single y = 100;
        ImprimirParrafo(p, texto, 4, 13, y);
        ASSERT_EQ(p.textos.size(), 2u);
        EXPECT_EQ(p.textos[0].texto, c.primeraLinea);
        EXPECT_EQ(p.textos[1].texto, c.ultimaLinea);
        EXPECT_EQ(p.textos[0].y, 100);
        EXPECT_EQ(p.textos[1].y, 104);
        EXPECT_FLOAT_EQ(y, 110);
    }
}

TEST(Primitivas, JustifyingStopsAtTheWidth) {
    PaginaFija p;
    p.Negrita(true);
    // Already 172.5 mm wide: only trimmed.
    EXPECT_EQ(JustificarLinea(p, "  " + letras('a', 34) + " " + letras('b', 34) + "  "),
              letras('a', 34) + " " + letras('b', 34));
    // One word: nothing to widen.
    EXPECT_EQ(JustificarLinea(p, letras('a', 10)), letras('a', 10));
    EXPECT_EQ(JustificarLinea(p, ""), "");
}

TEST(Primitivas, EmptyParagraphStillAdvances) {
    PaginaFija p;
    std::string texto;
    Single y = 205;
    ImprimirParrafo(p, texto, 4, 13, y);
    ASSERT_EQ(p.textos.size(), 1u);
    EXPECT_EQ(p.textos[0].texto, "");
    EXPECT_FLOAT_EQ(y, 211);
}

TEST(Primitivas, TooWideFirstWordGoesOnItsOwnLineAfterAnEmptyOne) {
    PaginaFija p;
    const std::string ancha = letras('x', 80);  // 200 mm in bold
    std::string texto = ancha + " yy";
    Single y = 50;
    ImprimirParrafo(p, texto, 4, 13, y);
    ASSERT_EQ(p.textos.size(), 3u);
    EXPECT_EQ(p.textos[0].texto, "");
    EXPECT_EQ(p.textos[1].texto, ancha);
    EXPECT_EQ(p.textos[2].texto, "yy");
    EXPECT_EQ(p.textos[1].y, 54);
    EXPECT_EQ(p.textos[2].y, 58);
    EXPECT_FLOAT_EQ(y, 64);
}

TEST(Primitivas, ParagraphGoesOnWhereItsLimitSays) {
    PaginaFija p;
    // Three lines of 60 letters each; room for two lines above 212.
    std::string texto = letras('a', 60) + " " + letras('b', 60) + " " + letras('c', 60);
    int saltos = 0;
    Continuacion cont;
    cont.yLimite = 212;
    cont.continuar = [&] {
        ++saltos;
        p.FinDocumento();
        return Single{53};
    };
    Single y = 205;
    ImprimirParrafo(p, texto, 4, 13, y, &cont);
    ASSERT_EQ(p.textos.size(), 3u);
    EXPECT_EQ(saltos, 1);
    EXPECT_EQ(p.textos[0].pagina, 1);
    EXPECT_EQ(p.textos[0].y, 205);
    EXPECT_EQ(p.textos[1].pagina, 2);
    EXPECT_EQ(p.textos[1].y, 53);
    EXPECT_EQ(p.textos[2].y, 57);
    EXPECT_FLOAT_EQ(y, 63);

    // An empty paragraph past the limit does not start a page.
    std::string vacio;
    y = 300;
    ImprimirParrafo(p, vacio, 4, 13, y, &cont);
    EXPECT_EQ(saltos, 1);
}

// Lines of a text within a width: at 10 points every character is 2 mm, so
// a 20 mm line holds ten characters.
TEST(Primitivas, TextIsBrokenIntoLinesThatFitTheWidth) {
    struct Caso {
        const char* texto;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"", {}},
        {"   \r\n  ", {}},
        {"corto", {"corto"}},
        {"diez letra", {"diez letra"}},                      // exactly the width
        {"una dos tres cuatro", {"una dos", "tres", "cuatro"}},  // between words, blanks at the ends dropped
        {"  a   b  ", {"a b"}},                               // runs of blanks are one gap
        {"primera\r\nsegunda\nmás", {"primera", "segunda", "más"}},  // its own line breaks first
        {"a\r\n\r\nb", {"a", "b"}},                           // an empty line gives none
        {"abcdefghijklmnopqrstuvw x", {"abcdefghij", "klmnopqrst", "uvw x"}},  // a long word by characters
        {"ÁÉÍÓÚÑÁÉÍÓÚÑ", {"ÁÉÍÓÚÑÁÉÍÓ", "ÚÑ"}},              // never inside a character
    };
    for (const Caso& c : casos) {
        PaginaFija p;
        p.Fuente(kArial, 10);
        const auto lineas = PartirEnLineas(p, c.texto, 20);
        EXPECT_EQ(lineas, c.lineas) << c.texto;
        for (const auto& l : lineas) EXPECT_LE(p.AnchoTexto(l), 20) << l;
    }
    // Measured in the weight the printer has: bold letters are wider.
    PaginaFija p;
    p.Fuente(kArial, 10);
    p.Negrita(true);
    EXPECT_EQ(PartirEnLineas(p, "diez letra", 20), (std::vector<std::string>{"diez", "letra"}));
    // A line narrower than one character still takes one a line.
    p.Negrita(false);
    EXPECT_EQ(PartirEnLineas(p, "abc", 1), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Primitivas, PolylineNeedsTwoPoints) {
    PaginaFija p;
    ImprimirPolilinea(p, {});
    ImprimirPolilinea(p, {{1, 2}});
    EXPECT_TRUE(p.polilineas.empty());
    EXPECT_EQ(p.paginas, 0);
    p.GrosorPluma(7);
    p.Rayado({3, 1});
    ImprimirPolilinea(p, {{1, 2}, {3, 4}, {5, 1}});
    ASSERT_EQ(p.polilineas.size(), 1u);
    EXPECT_EQ(p.polilineas[0].puntos.size(), 3u);
    EXPECT_EQ(p.polilineas[0].pluma, 7);
    EXPECT_EQ(p.polilineas[0].rayado, (std::vector<Single>{3, 1}));
}
