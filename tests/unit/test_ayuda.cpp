// The help: which page each window opens, what the user is told when the
// help folder or a page is missing, the pages shipped (present, UTF-8,
// naming their window, links that lead somewhere, copied next to the
// program as written), and the letters that press the toolbar buttons.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "bases_prueba.h"
#include "startup/mensajes.h"
#include "ui/screens/frmBases/modelo.h"
#include "ui/screens/frmDatosBasicos/modelo.h"
#include "ui/screens/frmIntroduc/modelo.h"
#include "ui/screens/frmOpciones/modelo.h"
#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/screens/frmResumen/modelo.h"
#include "ui/screens/frmSupuestos/modelo.h"
#include "ui/services/ayuda.h"
#include "ui/services/teclas.h"

using namespace jub;
using namespace prueba;

namespace {

// The page and toolbar tests loop over this list, so a window left out of it goes unchecked there.
// Adding one also changes the count of 8 expected below, which is these seven plus the index.
constexpr Ventana kVentanas[] = {Ventana::frmIntroduc, Ventana::frmSupuestos, Ventana::frmDatosBasicos,
                                 Ventana::frmPeriodos, Ventana::frmBases,     Ventana::frmOpciones,
                                 Ventana::frmResumen};

// The title bar of each window, as the window shows it.
std::string_view TituloVentana(Ventana v) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a window without a title here.
    switch (v) {
        case Ventana::frmIntroduc: return ModeloIntroduc::kTituloVentana;
        case Ventana::frmSupuestos: return ModeloSupuestos::kTituloVentana;
        case Ventana::frmDatosBasicos: return ModeloDatosBasicos::kTituloVentana;
        case Ventana::frmPeriodos: return ModeloPeriodos::kTitulo;
        case Ventana::frmBases: return ModeloBases::kTitulo;
        case Ventana::frmOpciones: return ModeloOpciones::kTitulo;
        case Ventana::frmResumen: return ModeloResumen::kTitulo;
    }
    return {};
}

// Well-formed UTF-8: no stray continuation byte, no truncated or overlong
// sequence, nothing above U+10FFFF, no surrogate.
bool Utf8Valido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        // Plain char may be signed: byte 0xC3 would then be -61, less than 0x80, and pass for
        // ASCII.
        const auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        unsigned minimo = 0, cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            // n is the number of continuation bytes, minimo the smallest code point that needs
            // this length, and cp starts with the payload bits of the lead byte.
            n = 1, minimo = 0x80, cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2, minimo = 0x800, cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3, minimo = 0x10000, cp = c & 0x07;
        } else {
            // Bytes 0x80 to 0xBF cannot start a character, and 0xF8 and above do not occur in
            // UTF-8.
            return false;
        }
        // i + n is the index of the last byte of the sequence, so it must lie inside the text
        // before the loop reads it. A lone 0xC3 at the end gives 0 + 1 >= 1 and is refused.
        if (i + static_cast<std::size_t>(n) >= s.size()) return false;  // cut short
        for (int k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits. For "é", bytes C3 A9, cp starts at 3 and
            // becomes (3 << 6) | 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // The lower bound catches overlong forms: C0 AF decodes to 0x2F, below 0x80. ED A0 80
        // gives the surrogate 0xD800, and F4 90 80 80 gives 0x110000, past the last code point.
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

// Returns the target of each double-quoted href in page order, repeats included. A link written
// with single quotes is not picked up, so it would escape the link checks.
std::vector<std::string> Enlaces(const std::string& html) {
    std::vector<std::string> r;
    // The pattern itself contains a parenthesis followed by a quote, which would end a plain raw
    // string; the "re" delimiter prevents that.
    const std::regex href(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
    for (std::sregex_iterator it(html.begin(), html.end(), href), fin; it != fin; ++it) r.push_back((*it)[1]);
    return r;
}

// Every topic the program opens: the index and one per window.
std::vector<std::optional<Ventana>> Temas() {
    // The empty optional stands for the index, as it does in PaginaAyuda and LocalizarTema.
    std::vector<std::optional<Ventana>> r{std::nullopt};
    for (Ventana v : kVentanas) r.push_back(v);
    return r;
}

}  // namespace

TEST(Ayuda, EachWindowHasItsOwnPageAndTheIndexIsSeparate) {
    std::set<std::string> vistas;
    for (Ventana v : kVentanas) {
        EXPECT_EQ(PaginaAyuda(v), std::string(NombreVentana(v)) + ".html");
        vistas.insert(PaginaAyuda(v));
    }
    EXPECT_EQ(PaginaAyuda(std::nullopt), "index.html");
    vistas.insert(PaginaAyuda(std::nullopt));
    // The set drops repeats, so reaching 8 proves that no two topics share a page.
    EXPECT_EQ(vistas.size(), 8u);
}

TEST(Ayuda, LocatingAPageSaysWhatIsMissing) {
    CarpetaTemporal dir;
    const fs::path ayuda = dir / "ayuda";
    fs::create_directory(ayuda);
    EscribirArchivo(ayuda / "frmPeriodos.html", "<html><title>Periodos</title></html>");
    EscribirArchivo(ayuda / "frmBases.html", "");
    fs::create_directory(ayuda / "frmResumen.html");  // a folder by the page's name
    EscribirArchivo(ayuda / "index.html", "<html></html>");

    struct Caso {
        fs::path carpeta;
        std::optional<Ventana> ventana;
        const char* error;  // the start of the message; "" when found
    };
    // The cases cover both ways for the folder to fail, absent or really a file, and three for the
    // page: absent, a folder by that name, or empty. A missing folder is reported as such, ahead
    // of the page.
    const Caso casos[] = {
        {ayuda, Ventana::frmPeriodos, ""},
        {ayuda, std::nullopt, ""},
        {dir / "no-existe", Ventana::frmPeriodos, "No se encuentra la carpeta de la ayuda del programa:"},
        {ayuda / "frmPeriodos.html", Ventana::frmPeriodos, "No se encuentra la carpeta de la ayuda del programa:"},
        {ayuda, Ventana::frmSupuestos, "No se encuentra la página de ayuda de esta ventana:"},
        {ayuda, Ventana::frmResumen, "No se encuentra la página de ayuda de esta ventana:"},
        {ayuda, Ventana::frmBases, "La página de ayuda de esta ventana está vacía o no se puede leer:"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.carpeta.string() + " " + PaginaAyuda(c.ventana));
        const TemaAyuda t = LocalizarTema(c.carpeta, c.ventana);
        // The path is filled in even when the search fails, which lets a caller say where the page
        // was expected.
        EXPECT_EQ(t.ruta, c.carpeta / PaginaAyuda(c.ventana));
        if (*c.error == 0) {
            EXPECT_TRUE(t.Encontrado()) << t.error;
        } else {
            EXPECT_FALSE(t.Encontrado());
            EXPECT_EQ(t.error.rfind(c.error, 0), 0u) << t.error;
            // The user is told where it was looked for.
            const fs::path buscado = t.error.find("carpeta") != std::string::npos ? c.carpeta : t.ruta;
            EXPECT_NE(t.error.find(buscado.string()), std::string::npos) << t.error;
        }
    }
}

TEST(Ayuda, ShippedPagesAreUtf8HtmlNamingTheirWindowWithWorkingLinks) {
    const fs::path carpeta = JUB_AYUDA_FUENTES;
    for (const auto& tema : Temas()) {
        const std::string pagina = PaginaAyuda(tema);
        SCOPED_TRACE(pagina);
        const TemaAyuda t = LocalizarTema(carpeta, tema);
        // A page that cannot be found ends the whole test, so later pages are not checked until it
        // is back.
        ASSERT_TRUE(t.Encontrado()) << t.error;
        const std::string html = LeerArchivo(t.ruta);
        ASSERT_FALSE(html.empty());
        EXPECT_TRUE(Utf8Valido(html));
        // The tag is compared letter for letter; an equivalent declaration in another spelling or
        // case would fail.
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        const std::regex titulo("<title>([^<]+)</title>");
        std::smatch m;
        ASSERT_TRUE(std::regex_search(html, m, titulo));
        for (const std::string& destino : Enlaces(html)) {
            // A colon marks a link with a scheme, such as https: or mailto:, which would lead out
            // of the local help.
            EXPECT_EQ(destino.find(':'), std::string::npos) << "enlace fuera de la ayuda: " << destino;
            // The fragment is cut off before looking for the file: "frmBases.html#datos" becomes
            // "frmBases.html". Without a "#", find gives npos and substr keeps the whole text. A
            // link that is only a fragment leaves an empty name, hence the folder itself, and
            // fails.
            EXPECT_TRUE(fs::is_regular_file(carpeta / destino.substr(0, destino.find('#'))))
                << "enlace roto: " << destino;
        }
    }
    for (Ventana v : kVentanas) {
        const std::string html = LeerArchivo(carpeta / PaginaAyuda(v));
        // The title comes from the window's model, so renaming a window without updating its page
        // fails here. The quotation marks «» are part of what is searched.
        EXPECT_NE(html.find("«" + std::string(TituloVentana(v)) + "»"), std::string::npos)
            << PaginaAyuda(v) << " no nombra su ventana «" << TituloVentana(v) << "»";
        // Reachable from the index.
        EXPECT_NE(LeerArchivo(carpeta / "index.html").find("href=\"" + PaginaAyuda(v) + "\""), std::string::npos)
            << PaginaAyuda(v);
    }
}

TEST(Ayuda, PagesNextToTheProgramAreTheOnesWritten) {
    for (const auto& tema : Temas()) {
        const std::string pagina = PaginaAyuda(tema);
        // The contents must match exactly, so an edited page that was not copied again next to the
        // program shows up here.
        EXPECT_EQ(LeerArchivo(fs::path(JUB_AYUDA_PROGRAMA) / pagina), LeerArchivo(fs::path(JUB_AYUDA_FUENTES) / pagina))
            << pagina;
    }
}

TEST(Ayuda, AboutNamesTheVersionAndTheRulesApplied) {
    const std::string t = TextoAcercaDe(TextosDeEstaVersion());
    // Only the beginning is fixed, line breaks included; a new version number has to be changed
    // here as well.
    EXPECT_EQ(t.rfind("Jubilómetro de la Pensión de Jubilación\r\nVersión 2008-1.7.2\r\n", 0), 0u) << t;
    EXPECT_NE(t.find("Aplicada la normativa vigente a 1 de enero de 2008."), std::string::npos) << t;
}

TEST(Ayuda, AboutGivesTheDateOfTheReferenceFiguresAndWhereTheDatabaseIs) {
    // Starts from the real texts and overwrites just the two reference dates, so the expected
    // sentence does not depend on the figures of the current version.
    TextosVersion v = TextosDeEstaVersion();
    v.UltiIpc = "sep. 2026";
    v.fMaxMinReales = "31/12/2026";
    const std::string t = TextoAcercaDe(v, "/home/ana/.local/share/jubilometro/Jubilmat.mdb");
    EXPECT_NE(t.find("\r\nDatos de referencia: índices de precios publicados hasta sep. 2026; cuantías publicadas "
                     "hasta el 31/12/2026.\r\n"),
              std::string::npos)
        << t;
    EXPECT_NE(t.find("\r\n\r\nSus supuestos se guardan en la base de datos:\r\n"
                     "/home/ana/.local/share/jubilometro/Jubilmat.mdb"),
              std::string::npos)
        << t;
    // Without a database (before the start), nothing is said about it.
    EXPECT_EQ(TextoAcercaDe(v).find("Sus supuestos"), std::string::npos);
}

TEST(TeclasBarra, CaptionGetsItsLetterMarked) {
    struct Caso {
        const char* titulo;
        char letra;
        const char* marcado;
    };
    // The match ignores case and marks the first occurrence: 'a' in "Ayuda" marks the capital. The
    // blanks around a caption are kept. A letter of 0 marks nothing, but an "&" of the caption is
    // still doubled.
    const Caso casos[] = {
        {"   Nuevo   ", 'n', "   &Nuevo   "},
        {"Mínimas    ", 'n', "Mí&nimas    "},  // after a two-byte letter
        {"Borrar todos", 't', "Borrar &todos"},
        {"Ayuda (F1)", 'a', "&Ayuda (F1)"},
        {"Salir        ", 'S', "&Salir        "},
        {"I+D & más", 'm', "I+D && &más"},  // an "&" of the caption shows as one
        {"Salir", 'x', "Salir"},             // a letter not in the caption
        {"R&D", 0, "R&&D"},
    };
    for (const Caso& c : casos) EXPECT_EQ(ConLetraMarcada(c.titulo, c.letra), c.marcado) << c.titulo;
}

TEST(TeclasBarra, NoTwoButtonsOfAWindowShareALetter) {
    // Two buttons with the same Alt + letter in one window would both stop
    // working: the toolkit treats the key as ambiguous.
    for (Ventana v : kVentanas) {
        // The map is new for each window, since the same letter may serve in different windows.
        std::map<char, std::string_view> vistas;
        for (const TeclaBarra& t : TeclasBarra(v)) {
            // When the letter is already taken, emplace keeps the earlier entry and returns it, so
            // the failure message can name both buttons.
            const auto [it, nueva] = vistas.emplace(t.letra, t.clave);
            EXPECT_TRUE(nueva) << NombreVentana(v) << ": " << t.clave << " y " << it->second << " con Alt+" << t.letra;
            EXPECT_EQ(LetraDeBoton(v, t.clave), t.letra);
        }
    }
    // An unknown button gives 0, the value with which ConLetraMarcada leaves a caption unmarked.
    EXPECT_EQ(LetraDeBoton(Ventana::frmSupuestos, "NoExiste"), 0);
}

TEST(InterlocutorArranque, WritesEachMessageOnOneLineAndShowsTheBoxWhenThereAreBoxes) {
    std::ostringstream salida;
    Grabadora cajas;
    // Prepares the recorder's answer, so the question below has to return what the box says and
    // not a fixed value.
    cajas.PrepararRespuesta(true);
    InterlocutorArranque con(salida, &cajas);
    con.Error("Ya existe otra sesión abierta de este programa", "Atención");
    con.Informar("primera línea\r\nsegunda\nfin", "Información");
    EXPECT_TRUE(con.Preguntar("¿Seguir?", "Jubilometro"));
    // Each line reads title, colon, text. A line break inside the text, CR LF or LF alone, becomes
    // one blank, so one message stays on one line.
    EXPECT_EQ(salida.str(),
              "Atención: Ya existe otra sesión abierta de este programa\n"
              "Información: primera línea segunda fin\n"
              "Jubilometro: ¿Seguir?\n");
    ASSERT_EQ(cajas.mensajes.size(), 3u);
    EXPECT_EQ(cajas.mensajes[0].tipo, Grabadora::Tipo::Error);
    // The box gets the text with its line breaks intact; joining the lines is only for the written
    // output.
    EXPECT_EQ(cajas.mensajes[1].texto, "primera línea\r\nsegunda\nfin");

    // Without boxes a person can see: only the line, and a question is No.
    std::ostringstream sola;
    // With a null box pointer there is nobody to answer, so Preguntar must return false without
    // waiting, though the question is still written.
    InterlocutorArranque sin(sola, nullptr);
    sin.Error("No se puede abrir la base de datos", "Atención");
    EXPECT_FALSE(sin.Preguntar("¿Seguir?", "Jubilometro"));
    EXPECT_EQ(sola.str(), "Atención: No se puede abrir la base de datos\nJubilometro: ¿Seguir?\n");
}

TEST(InterlocutorArranque, OnlyScreensAPersonSeesShowBoxes) {
    for (const char* p : {"xcb", "wayland", "windows", "cocoa", "vnc"}) EXPECT_TRUE(PlataformaConPantalla(p)) << p;
    // These two platforms draw nothing that a person can see, so a box there would wait for an
    // answer that cannot come.
    for (const char* p : {"offscreen", "minimal"}) EXPECT_FALSE(PlataformaConPantalla(p)) << p;
}

// The windows opened from the summary have pages of their own, found by
// name, valid, naming their window and reachable from the index.
TEST(Ayuda, TheWindowsOpenedFromTheSummaryHaveTheirPages) {
    const fs::path carpeta = JUB_AYUDA_FUENTES;
    // These pages belong to no entry of kVentanas, so the loops above do not reach them; each is
    // paired with the quoted title it must contain.
    const std::pair<std::string_view, const char*> paginas[] = {{kPaginaAyudaFechas, "«Otras fechas de jubilación»"},
                                                                {kPaginaAyudaExplicacion, "«¿Por qué?»"}};
    for (const auto& [pagina, ventana] : paginas) {
        SCOPED_TRACE(std::string(pagina));
        const TemaAyuda t = LocalizarPagina(carpeta, pagina);
        ASSERT_TRUE(t.Encontrado()) << t.error;
        const std::string html = LeerArchivo(t.ruta);
        EXPECT_TRUE(Utf8Valido(html));
        EXPECT_NE(html.find(ventana), std::string::npos);
        for (const std::string& destino : Enlaces(html))
            EXPECT_TRUE(fs::is_regular_file(carpeta / destino.substr(0, destino.find('#')))) << destino;
        EXPECT_NE(LeerArchivo(carpeta / "index.html").find("href=\"" + std::string(pagina) + "\""), std::string::npos);
        // The copy next to the program must equal the page just read, as for the window pages.
        EXPECT_EQ(LeerArchivo(fs::path(JUB_AYUDA_PROGRAMA) / pagina), html);
    }
    // A name with no file behind it must come back as not found, which shows that the successes
    // above are not automatic.
    EXPECT_FALSE(LocalizarPagina(carpeta, "noHay.html").Encontrado());
}
