/*
 * Prints filled scenarios to real PDF files and reads them back with pdfinfo, pdftotext and
 * pdffonts, so the checks see what a reader of the file would. Each test gets its own folder and a
 * recorder in place of the message boxes. imprimir() must come first: it sets ruta_, the file that
 * paginas() and texto() examine, and a second call moves them on to the new file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"
#include "report/qt/impresora_qt.h"

using namespace jub;
namespace fs = std::filesystem;

namespace {

// Runs the order through the shell and returns its standard output. If it cannot be launched the
// text is empty, which the checks on content then show as missing text.
std::string ejecutar(const std::string& orden) {
    std::string salida;
    if (FILE* tubo = popen(orden.c_str(), "r")) {
        char trozo[4096];
        std::size_t leidos;
        while ((leidos = fread(trozo, 1, sizeof trozo, tubo)) > 0) salida.append(trozo, leidos);
        pclose(tubo);
    }
    return salida;
}

class InformePdf : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder, so different tests of this group do not write
        // over each other's files.
        carpeta_ = fs::temp_directory_path() /
                   ("jub_informe_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Files of a failed or kept run may still be there; they would spoil the checks that no
        // file was written.
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        EstablecerDialogo(&grabadora_);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so the pointer to it must be
        // withdrawn first.
        EstablecerDialogo(nullptr);
        // JUB_CONSERVAR_PDF keeps the files to look at them.
        if (!HasFailure() && !std::getenv("JUB_CONSERVAR_PDF")) fs::remove_all(carpeta_);
    }

    // Writes the PDF; the result must be a printed report.
    std::string imprimir(clsSupuesto& s, const std::string& nombre = "informe.pdf") {
        // The path is stored before printing, and a failed EXPECT does not stop the test, so later
        // checks may report on a file that was not written.
        ruta_ = (carpeta_ / nombre).string();
        // The print date is fixed so that the "Impreso el día" line can be compared on whatever
        // day the test runs.
        EXPECT_EQ(ImprimirPdf(s, ruta_, *Fecha::leer("15/12/2026")), ResultadoImpresion::Impreso);
        return ruta_;
    }
    int paginas() const {
        const std::string info = ejecutar("pdfinfo '" + ruta_ + "'");
        const auto pos = info.find("Pages:");
        // Skips the six characters of "Pages:"; stoi passes over the blanks that follow. The
        // result is -1 when pdfinfo gave no such line.
        return pos == std::string::npos ? -1 : std::stoi(info.substr(pos + 6));
    }
    // Text of one page (1-based), or of the whole file.
    std::string texto(int pagina = 0) const {
        // The -layout option keeps the words of a row on one line of text, and the final "-" sends
        // the text to standard output. Page 2 alone is "-f 2 -l 2".
        std::string orden = "pdftotext -layout";
        if (pagina > 0) orden += " -f " + std::to_string(pagina) + " -l " + std::to_string(pagina);
        return ejecutar(orden + " '" + ruta_ + "' -");
    }

    fs::path carpeta_;
    std::string ruta_;
    Grabadora grabadora_;
};

// The text with every run of blanks made one blank (the layout of pdftotext
// spreads the words of a line over the columns).
std::string plano(const std::string& t) {
    // Line breaks are kept, so a search can still require that a line ends at a given word. Tabs
    // become blanks before the comparison with the previous character, so a mixed run also shrinks
    // to one.
    std::string r;
    for (char c : t) {
        const bool blanco = c == ' ' || c == '\t';
        if (blanco && !r.empty() && r.back() == ' ') continue;
        r += blanco ? ' ' : c;
    }
    return r;
}

// Both take the text first and the fragment second, and add the fragment to the message, because
// the bare comparison of positions would not say what was sought.
#define EXPECT_CONTAINS(texto, buscado) EXPECT_NE((texto).find(buscado), std::string::npos) << "missing: " << (buscado)
#define EXPECT_NOT_CONTAINS(texto, buscado) EXPECT_EQ((texto).find(buscado), std::string::npos) << "present: " << (buscado)

}  // namespace

// Checks each page in turn against the values that SupuestoConDerecho fills in, then the fonts of
// the whole file.
TEST_F(InformePdf, QualifyingCareerPrintsItsFiguresOnFourPages) {
    clsSupuesto s = prueba::SupuestoConDerecho(7, 180);
    imprimir(s);
    EXPECT_EQ(paginas(), 4);  // summary, one periods page, two bases pages
    const std::string resumen = texto(1);
    EXPECT_CONTAINS(resumen, "Jubilómetro de la Pensión de Jubilación");
    EXPECT_CONTAINS(resumen, "GARCÍA PÉREZ, MARÍA JOSÉ");
    EXPECT_CONTAINS(resumen, "15/03/1943");
    EXPECT_CONTAINS(resumen, "31/03/2008");
    EXPECT_CONTAINS(resumen, "65 años");
    EXPECT_CONTAINS(resumen, "5.475");
    EXPECT_CONTAINS(resumen, "14600");
    // The window of 180 months ends in 03/2008, and 15 years back its first month is 04/1993. The
    // blanks are reduced because pdftotext may spread this phrase.
    EXPECT_CONTAINS(plano(resumen), "Desde 04/1993 hasta 03/2008");
    // The expected figure is formatted from the scenario itself, so a change in the sample bases
    // does not break the test.
    const std::string br = Formato(s.BaseReguladora, "###,###,##0.00");
    EXPECT_CONTAINS(resumen, br);
    EXPECT_CONTAINS(resumen, br + " €");
    EXPECT_CONTAINS(resumen, "100%");
    EXPECT_CONTAINS(resumen, "Cálculo final de la Pensión de Jubilación ordinaria");
    EXPECT_CONTAINS(resumen, "La pensión se ha calculado con las bases introducidas.");
    EXPECT_CONTAINS(resumen, "Impreso el día 15/12/2026");
    EXPECT_CONTAINS(resumen, "1 de enero de 2008");

    const std::string periodos = texto(2);
    EXPECT_CONTAINS(periodos, "Periodos laborales (según datos introducidos)");
    EXPECT_CONTAINS(periodos, "EMPRESA 7 S.A.");
    EXPECT_CONTAINS(periodos, "Agr. Ajena");
    EXPECT_CONTAINS(periodos, "Emp. Hogar");
    // The seventh period starts in 1968 + 6 = 1974. The two regimes above are printed in a
    // shortened form, not as the scenario holds them.
    EXPECT_CONTAINS(periodos, "01/02/1974");

    const std::string bases1 = texto(3);
    EXPECT_CONTAINS(bases1, "BASE REGULADORA");
    EXPECT_CONTAINS(bases1, "04/1993");
    // The index of the first updated month, the 25th counting backwards: 1 + 0.0025 × (24 - 23),
    // with seven decimals.
    EXPECT_CONTAINS(bases1, "1,0025000");
    const std::string bases2 = texto(4);
    // The divisor in words: 15 × 14 = 210, the same as 180 × 14 / 12 in the sample scenario.
    EXPECT_CONTAINS(bases2, "15 años x 14");
    EXPECT_CONTAINS(bases2, Formato(s.BaseReguladora, "#,##0.00") + " €");
    EXPECT_CONTAINS(bases2, "1993");

    // Only the Liberation fonts, embedded.
    const std::string fuentes = ejecutar("pdffonts '" + ruta_ + "'");
    EXPECT_CONTAINS(fuentes, "LiberationSans-Bold");
    EXPECT_CONTAINS(fuentes, "LiberationSerif");
    std::istringstream lineas(fuentes);
    std::string linea;
    int fuentesVistas = 0;
    for (int n = 0; std::getline(lineas, linea); ++n) {
        if (n < 2 || linea.empty()) continue;  // the two heading lines
        ++fuentesVistas;
        EXPECT_EQ(linea.rfind("Liberation", 0), 0u) << linea;
        EXPECT_NE(linea.find(" yes "), std::string::npos) << "not embedded: " << linea;
    }
    // The loop checks nothing if the list is empty, so the count makes sure that at least three
    // fonts were looked at.
    EXPECT_GE(fuentesVistas, 3);
}

TEST_F(InformePdf, PersonWithoutRightGetsEmptyAmounts) {
    clsSupuesto s = prueba::SupuestoSinDerecho();
    // A base that is not zero and easy to find: its absence from the summary shows that the amount
    // is left out for lack of the right, not for lack of a value.
    s.BaseReguladora = 1876.54f;
    imprimir(s);
    EXPECT_EQ(paginas(), 4);
    const std::string resumen = texto(1);
    EXPECT_CONTAINS(resumen, "5.475");
    EXPECT_CONTAINS(resumen, "1002");
    EXPECT_CONTAINS(resumen, "65 años");
    EXPECT_CONTAINS(resumen, "No reúne el periodo de carencia genérica");
    EXPECT_CONTAINS(resumen, "No tiene derecho a ninguna modalidad de jubilación.");
    EXPECT_NOT_CONTAINS(resumen, "1.876,54");
    EXPECT_NOT_CONTAINS(resumen, "€");
    // This also rules out "100%" and any other percentage that ends in zero.
    EXPECT_NOT_CONTAINS(resumen, "0%");
    EXPECT_NOT_CONTAINS(resumen, "0,00");
    EXPECT_NOT_CONTAINS(resumen, "Si tuviera derecho a otras pensiones");
    // The title has no modality.
    EXPECT_CONTAINS(plano(resumen), "Cálculo final de la Pensión de Jubilación\n");
}

// Covers the edge of a full periods page: 7 rows leave room for the overlap note, 20 fill the page
// and push the note to the next, and 21 carry a row over with it.
TEST_F(InformePdf, PageCountFollowsThePeriods) {
    struct Caso {
        int periodos;
        int paginas;
        const char* ultimaEmpresa;
        int paginaUltima;
    };
    for (const Caso& c : {Caso{7, 4, "EMPRESA 7 S.A.", 2}, Caso{20, 5, "EMPRESA 20 S.A.", 2},
                          Caso{21, 5, "EMPRESA 21 S.A.", 3}}) {
        clsSupuesto s = prueba::SupuestoConDerecho(c.periodos);
        // The sample periods do not overlap, one a year; the flag alone brings out the note.
        s.PeriodosSuperpuestos = true;
        imprimir(s, "periodos" + std::to_string(c.periodos) + ".pdf");
        EXPECT_EQ(paginas(), c.paginas) << c.periodos;
        EXPECT_CONTAINS(texto(c.paginaUltima), c.ultimaEmpresa);
        // The overlap note is on the last periods page, only there.
        const int ultimaPeriodos = c.paginas - 2;
        for (int pag = 2; pag <= ultimaPeriodos; ++pag) {
            const bool conNota = texto(pag).find("Existen periodos superpuestos") != std::string::npos;
            EXPECT_EQ(conNota, pag == ultimaPeriodos) << c.periodos << " periods, page " << pag;
        }
        // The twenty rows stay on page 2, and page 3 holds the note with no employer under it.
        if (c.periodos == 20) {
            EXPECT_NOT_CONTAINS(texto(3), "EMPRESA");
        }
        if (c.periodos == 21) {
            EXPECT_NOT_CONTAINS(texto(3), "EMPRESA 20 S.A.");
        }
    }
}

// Fourteen long observations overflow the summary; the rest goes to a page of its own, which moves
// the periods from page 2 to page 3 and the total from 4 to 5.
TEST_F(InformePdf, LongObservationsAddAPage) {
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    s.Observaciones.clear();
    for (int i = 1; i <= 14; ++i)
        s.Observaciones += "Observación " + std::to_string(i) +
                           ": el periodo de bases incluye meses sin cotización que se han integrado con la base "
                           "mínima vigente en cada mes.\r\n";
    imprimir(s);
    EXPECT_EQ(paginas(), 5);
    const std::string resumen = texto(1);
    EXPECT_CONTAINS(resumen, "Observación 1:");
    // This text does not come from the observations; it must still stand on the first page when
    // they overflow.
    EXPECT_CONTAINS(resumen, "cación informática.");
    const std::string continuacion = texto(2);
    EXPECT_CONTAINS(continuacion, "Observaciones (continuación)");
    EXPECT_CONTAINS(continuacion, "Observación 14:");
    EXPECT_CONTAINS(texto(3), "Periodos laborales");
}

// With no periods the call returns its own result before leaving a file, and without a message.
TEST_F(InformePdf, NothingToPrintLeavesNoFile) {
    clsSupuesto s = prueba::SupuestoConDerecho(0);
    const std::string ruta = (carpeta_ / "vacio.pdf").string();
    EXPECT_EQ(ImprimirPdf(s, ruta), ResultadoImpresion::SinPeriodos);
    EXPECT_FALSE(fs::exists(ruta));
    EXPECT_TRUE(grabadora_.mensajes.empty());
}

TEST_F(InformePdf, UnwritableFileIsReportedNotCrashed) {
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    // The folder was emptied in SetUp, so the two parent folders do not exist and the file cannot
    // be created.
    const std::string ruta = (carpeta_ / "no" / "existe" / "informe.pdf").string();
    EXPECT_EQ(ImprimirPdf(s, ruta), ResultadoImpresion::Fallo);
    // ASSERT stops the test here if there is no message, since the next lines index the first one.
    ASSERT_EQ(grabadora_.mensajes.size(), 1u);
    EXPECT_EQ(grabadora_.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_CONTAINS(grabadora_.mensajes[0].texto, "No se ha podido escribir el fichero");
    EXPECT_FALSE(grabadora_.relojActivo);
}

namespace {

// A file that cannot be opened gives an empty text, which the size check of the test below
// catches.
std::string leerArchivo(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

// A PDF cut anywhere, as a full disk leaves it, is not taken for a whole one.
TEST_F(InformePdf, APdfCutShortIsNotTakenForAWholeOne) {
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    const std::string entero = leerArchivo(imprimir(s));
    ASSERT_GT(entero.size(), 1000u);
    // An empty result means the file was accepted. The whole PDF must pass first, or the refusals
    // below would prove nothing.
    EXPECT_EQ(ComprobarPdfEscrito(ruta_), "");
    const std::size_t xref = entero.rfind("xref");
    ASSERT_NE(xref, std::string::npos);
    // The integer division drops the unfinished block: 10,000 bytes would be cut to 8,192. The + 4
    // keeps "%%EO" of the end mark.
    struct Caso {
        const char* que;
        std::string contenido;
    } casos[] = {
        {"vacío", ""},
        {"la cabecera", entero.substr(0, 20)},
        {"a la mitad", entero.substr(0, entero.size() / 2)},
        {"en múltiplo de 4 KiB", entero.substr(0, entero.size() / 4096 * 4096)},
        {"sin la tabla de referencias", entero.substr(0, xref)},
        {"sin el final", entero.substr(0, entero.size() - 8)},
        {"sin el último byte de %%EOF", entero.substr(0, entero.rfind("%%EOF") + 4)},
        // The same length, its last 4 KiB never written (zeros).
        {"con ceros al final", entero.substr(0, entero.size() - 4096) + std::string(4096, '\0')},
    };
    const std::string cortado = (carpeta_ / "cortado.pdf").string();
    for (const auto& c : casos) {
        // The stream is a temporary, closed at the end of this statement, so the content is
        // written out before the check opens the file. Each case replaces the previous one.
        std::ofstream(cortado, std::ios::binary | std::ios::trunc) << c.contenido;
        EXPECT_NE(ComprobarPdfEscrito(cortado), "") << c.que;
    }
    EXPECT_NE(ComprobarPdfEscrito((carpeta_ / "no-existe.pdf").string()), "");
}

// The figure row of the final pension marks the cap, as the summary does:
// a pension figured above the maximum says it is limited; one below says
// nothing of it.
TEST_F(InformePdf, ThePensionCappedAtTheMaximumSaysSo) {
    for (const bool limitada : {true, false}) {
        SCOPED_TRACE(limitada);
        clsSupuesto s = prueba::SupuestoConDerecho(7, 180);
        // The limit shows in the theoretical amount being above the pension: 2921.61 against
        // 2796.97. In the other case both are equal, which is why this line reads ImportePension
        // before it changes.
        s.ImporteTeorico = limitada ? 2921.61f : s.ImportePension;
        if (limitada) s.ImportePension = 2796.97f;
        imprimir(s, limitada ? "limitada.pdf" : "sin_limite.pdf");
        const std::string resumen = plano(texto(1));
        if (limitada) {
            EXPECT_CONTAINS(resumen, "limitada a la pensión máxima");
        } else {
            EXPECT_NOT_CONTAINS(resumen, "limitada a la pensión máxima");
        }
    }
}
