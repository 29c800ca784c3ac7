#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"
#include "ui/impresion/impresora_qt.h"

using namespace jub;
namespace fs = std::filesystem;

namespace {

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
        carpeta_ = fs::temp_directory_path() /
                   ("jub_informe_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(carpeta_);
        fs::create_directories(carpeta_);
        EstablecerDialogo(&grabadora_);
    }
    void TearDown() override {
        EstablecerDialogo(nullptr);
        if (!HasFailure()) fs::remove_all(carpeta_);
    }

    // Writes the PDF; the result must be a printed report.
    std::string imprimir(clsSupuesto& s, const std::string& nombre = "informe.pdf") {
        ruta_ = (carpeta_ / nombre).string();
        EXPECT_EQ(ImprimirPdf(s, ruta_, *Fecha::leer("15/12/2026")), ResultadoImpresion::Impreso);
        return ruta_;
    }
    int paginas() const {
        const std::string info = ejecutar("pdfinfo '" + ruta_ + "'");
        const auto pos = info.find("Pages:");
        return pos == std::string::npos ? -1 : std::stoi(info.substr(pos + 6));
    }
    // Text of one page (1-based), or of the whole file.
    std::string texto(int pagina = 0) const {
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
    std::string r;
    for (char c : t) {
        const bool blanco = c == ' ' || c == '\t';
        if (blanco && !r.empty() && r.back() == ' ') continue;
        r += blanco ? ' ' : c;
    }
    return r;
}

#define EXPECT_CONTAINS(texto, buscado) EXPECT_NE((texto).find(buscado), std::string::npos) << "missing: " << (buscado)
#define EXPECT_NOT_CONTAINS(texto, buscado) EXPECT_EQ((texto).find(buscado), std::string::npos) << "present: " << (buscado)

}  // namespace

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
    EXPECT_CONTAINS(plano(resumen), "Desde 04/1993 hasta 03/2008");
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
    EXPECT_CONTAINS(periodos, "01/02/1974");

    const std::string bases1 = texto(3);
    EXPECT_CONTAINS(bases1, "BASE REGULADORA");
    EXPECT_CONTAINS(bases1, "04/1993");
    EXPECT_CONTAINS(bases1, "1,0025000");
    const std::string bases2 = texto(4);
    EXPECT_CONTAINS(bases2, "15 años x 14");
    EXPECT_CONTAINS(bases2, Formato(s.BaseReguladora, "#,##0.00") + " €");
    EXPECT_CONTAINS(bases2, "1993");

    const std::string fuentes = ejecutar("pdffonts '" + ruta_ + "'");
    EXPECT_CONTAINS(fuentes, "LiberationSans-Bold");
    EXPECT_CONTAINS(fuentes, "LiberationSerif");
}
