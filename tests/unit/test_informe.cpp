/*
 * Prints whole pension reports on a recording page with fixed letter widths and checks what landed
 * where: texts, columns, fonts, pens and page counts. The tests build a scenario with shared
 * helpers, change the fields they are about, call Imprimir and search the page by text or by exact
 * coordinates. A dialogue recorder installed by the fixture catches the message boxes, so refusals
 * and failures can be checked too. Pages come as summary, periods and bases, with an extra page
 * after the summary when the observations run long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <stdexcept>

#include "report/informe.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "tests/comun/escenarios.h"
#include "tests/comun/pagina_fija.h"

using namespace jub;
using prueba::PaginaFija;

namespace {

// A fixed print date keeps the report independent of the clock; the summary shows it as "Impreso
// el día 15/12/2026".
const Fecha kHoy = *Fecha::leer("15/12/2026");

class Informe : public ::testing::Test {
protected:
    void SetUp() override { EstablecerDialogo(&dialogo); }
    void TearDown() override { EstablecerDialogo(nullptr); }

    // Prints on the fixture's page p. Tests that print several reports make a new page for each,
    // so that counts and searches see one report only.
    ResultadoImpresion imprimir(clsSupuesto& s) { return Imprimir(s, p, kHoy); }
    // Right edge of a text drawn on the fixed-width page.
    static Single derecha(const PaginaFija::Texto_& t) {
        // A letter is 0.25 mm wide per point in bold and 0.2 mm otherwise, so 10 plain letters at
        // 10 points take 20 mm. Right-aligned columns are checked through this edge, because their
        // x changes with the length of the text.
        return t.x + static_cast<Single>(Longitud(t.texto)) * t.puntos * (t.negrita ? 0.25f : 0.2f);
    }

    Grabadora dialogo;
    PaginaFija p;
};

// Pages: summary 1, periods from 2, bases the last two.
constexpr int kResumen = 1;
// Holds only while the observations fit on the summary; an extra page moves the periods to page 3.
constexpr int kPeriodos1 = 2;

}  // namespace

TEST_F(Informe, NothingIsPrintedWithoutPeriods) {
    // Both values are tried because the flag must come back as it was found, while
    // CalculoDefinitivo has to end up true although it starts false.
    for (bool mostrar : {true, false}) {
        clsSupuesto s = prueba::SupuestoConDerecho(0);
        s.MostrarMsgNoAlta = mostrar;
        s.CalculoDefinitivo = false;
        EXPECT_EQ(imprimir(s), ResultadoImpresion::SinPeriodos);
        EXPECT_EQ(p.paginas, 0);
        EXPECT_EQ(s.MostrarMsgNoAlta, mostrar);
        EXPECT_TRUE(s.CalculoDefinitivo);
        EXPECT_FALSE(dialogo.relojActivo);
        EXPECT_TRUE(dialogo.mensajes.empty());
    }
}

TEST_F(Informe, RightWithoutChosenModalityAsksForOne) {
    clsSupuesto s = prueba::SupuestoConDerecho();
    s.OpcionJubilacion = kSinModalidad;
    EXPECT_EQ(imprimir(s), ResultadoImpresion::DebeSeleccionarModalidad);
    EXPECT_EQ(p.paginas, 0);
    ASSERT_EQ(dialogo.mensajes.size(), 1u);
    EXPECT_EQ(dialogo.mensajes[0].tipo, Grabadora::Tipo::Informacion);
    EXPECT_EQ(dialogo.mensajes[0].texto, "Debe seleccionar una modalidad de jubilación");
    EXPECT_EQ(dialogo.mensajes[0].titulo, "Información");
    EXPECT_TRUE(s.MostrarMsgNoAlta);
    EXPECT_FALSE(dialogo.relojActivo);

    // Without a right there is no modality to choose: the report prints.
    clsSupuesto sin = prueba::SupuestoSinDerecho();
    PaginaFija otra;
    EXPECT_EQ(Imprimir(sin, otra, kHoy), ResultadoImpresion::Impreso);
    EXPECT_EQ(otra.paginas, 4);
}

TEST_F(Informe, PeriodsTakeTwentyRowsAPage) {
    struct Caso {
        int periodos;
        int paginasPeriodos;
        int filasUltima;
    };
    // The number of periods pages is periods / 20 + 1 in whole division: 19 gives 1, 20 gives 2
    // and 45 gives 3. A page filled to its last row is thus followed by one without rows.
    for (const Caso& c : {Caso{1, 1, 1}, Caso{7, 1, 7}, Caso{19, 1, 19}, Caso{20, 2, 0}, Caso{21, 2, 1},
                          Caso{40, 3, 0}, Caso{45, 3, 5}}) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho(c.periodos);
        ASSERT_EQ(Imprimir(s, pagina, kHoy), ResultadoImpresion::Impreso);
        EXPECT_EQ(pagina.paginas, 1 + c.paginasPeriodos + 2) << c.periodos << " periods";
        const int ultima = kPeriodos1 + c.paginasPeriodos - 1;
        int filas = 0;
        for (const auto& t : pagina.En(ultima))
            if (t.x == 35 && t.y >= 74) ++filas;
        EXPECT_EQ(filas, c.filasUltima) << c.periodos << " periods";
        // The last row of a full page sits at 264, the first at 74.
        auto yDe = [&](const char* texto, int pag) {
            const auto* t = pagina.Buscar(texto, pag);
            // A missing text gives -1, which matches no row, so the comparison fails without
            // reading a null pointer.
            return t ? t->y : -1.f;
        };
        if (c.periodos >= 20) {
            EXPECT_EQ(yDe("EMPRESA 1 S.A.", kPeriodos1), 74);
            EXPECT_EQ(yDe("EMPRESA 20 S.A.", kPeriodos1), 264);
        }
        if (c.periodos == 21) {
            EXPECT_EQ(yDe("EMPRESA 21 S.A.", kPeriodos1 + 1), 74);
        }
    }
}

TEST_F(Informe, OverlapNoteGoesOnThePageWhereTheRowsEnd) {
    const std::string nota = "(*) Existen periodos superpuestos que no computan para el cálculo total de días cotizados";
    struct Caso {
        int periodos;
        bool superpuestos;
        int paginaNota;  // 0: none
    };
    // With 20 periods the rows fill page 2, so the note goes to page 3, which has no rows; with 21
    // it shares page 3 with the last row.
    for (const Caso& c : {Caso{7, true, 2}, Caso{7, false, 0}, Caso{20, true, 3}, Caso{21, true, 3}}) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho(c.periodos);
        s.PeriodosSuperpuestos = c.superpuestos;
        Imprimir(s, pagina, kHoy);
        int vecesNota = 0;
        for (const auto& t : pagina.textos)
            if (t.texto == nota) {
                ++vecesNota;
                EXPECT_EQ(t.pagina, c.paginaNota) << c.periodos;
                EXPECT_EQ(t.x, 11);
                EXPECT_EQ(t.y, 273);
                EXPECT_TRUE(t.negrita);
            }
        EXPECT_EQ(vecesNota, c.paginaNota ? 1 : 0) << c.periodos;
        // The heading mark on every periods page.
        const auto* marca = pagina.Buscar("(*)", kPeriodos1);
        // Both sides must agree: the mark stands at 184, 63 when periods overlap and is absent
        // from that place when they do not.
        EXPECT_EQ(marca != nullptr && marca->x == 184 && marca->y == 63, c.superpuestos) << c.periodos;
    }
}

TEST_F(Informe, PeriodRowsUseShortRegimeNames) {
    struct Caso {
        const char* regimen;
        const char* corto;
    };
    const Caso casos[] = {{"General", "General"},         {"Carbón", "Carbón"},
                          {"Autónomos", "Autónomos"},     {"Agrario ajena", "Agr. Ajena"},
                          {"Agrario propia", "Agr. Propia"}, {"Empleados hogar", "Emp. Hogar"},
                          {"GEN", ""},                    {"", ""}};
    // One period per case keeps all eight on the first periods page, and the index of the case
    // gives its row: case 3 is at 74 + 30 = 104.
    clsSupuesto s = prueba::SupuestoConDerecho(static_cast<int>(std::size(casos)));
    for (std::size_t i = 0; i < std::size(casos); ++i) s.Periodos[i].Regimen = casos[i].regimen;
    s.Periodos[0].Empresa = "  PARO  ";
    ASSERT_EQ(imprimir(s), ResultadoImpresion::Impreso);
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        const Single y = 74 + 10.f * static_cast<Single>(i);
        std::vector<std::string> enColumna;
        for (const auto& t : p.En(kPeriodos1))
            if (t.x == 11 && t.y == y) enColumna.push_back(t.texto);
        if (*casos[i].corto) {
            ASSERT_EQ(enColumna.size(), 1u) << casos[i].regimen;
            EXPECT_EQ(enColumna[0], casos[i].corto);
        } else {
            // An unknown or empty regime may be left out or drawn as an empty text; both look the
            // same on paper.
            EXPECT_TRUE(enColumna.empty() || enColumna[0].empty()) << casos[i].regimen;
        }
    }
    const auto* paro = p.Buscar("PARO", kPeriodos1);
    ASSERT_NE(paro, nullptr);
    EXPECT_EQ(paro->x, 35);
    EXPECT_EQ(paro->fuente, "Arial");
    EXPECT_EQ(paro->puntos, 10);
    EXPECT_TRUE(paro->negrita);
    // Percentage and days end at their columns.
    const auto* dias = p.Buscar("334", kPeriodos1);
    ASSERT_NE(dias, nullptr);
    EXPECT_FLOAT_EQ(derecha(*dias), 188);
}

TEST_F(Informe, LongEmployerIsCutBeforeTheDates) {
    clsSupuesto s = prueba::SupuestoConDerecho(1);
    s.Periodos[0].Empresa = "CONSTRUCCIONES Y CONTRATAS DEL NOROESTE PENINSULAR SOCIEDAD ANÓNIMA";
    imprimir(s);
    std::optional<PaginaFija::Texto_> empresa;
    for (const auto& t : p.En(kPeriodos1))
        if (t.x == 35 && t.y == 74) empresa = t;
    ASSERT_TRUE(empresa);
    EXPECT_LE(derecha(*empresa), 110);
    // Searching backwards from position 0 tests the beginning only, so the name has to lose its
    // end and not its start.
    EXPECT_EQ(empresa->texto.rfind("CONSTRUCCIONES Y CONTRATAS", 0), 0u);
    // The ellipsis takes three bytes in UTF-8, hence the 3.
    EXPECT_EQ(empresa->texto.substr(empresa->texto.size() - 3), "…");
}

// The name never runs over the dates of the person box: smaller letters
// first, down to 9 points, then a cut with an ellipsis. On the fixed-width
// page a bold 12-point letter is 3 mm: 32 of them fill the summary's cell.
TEST_F(Informe, LongNameGetsSmallerThenCutBeforeTheDates) {
    struct Caso {
        std::string nombre;
        Single puntos;  // the size it is printed in
        bool cortado;
    };
    // At 12 points the 38 letters would need 114 mm and at 11 points 104.5 mm; at 10 points they
    // take 95 mm, from x 12 to 107. The 68 letters of the last name would need 153 mm even at 9
    // points, so that one must be cut.
    const Caso casos[] = {
        {"GARCÍA PÉREZ, MARÍA JOSÉ", 12, false},
        {"TIEMPO PARCIAL Y AUTONOMO SUPERPUESTOS", 10, false},  // 38 letters fit at 10 points (2.5 mm)
        {"FERNÁNDEZ DE CÓRDOBA Y MONTENEGRO DE LA SERNA, MARÍA DE LAS MERCEDES", 9, true},
    };
    for (const Caso& c : casos) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho(1);
        s.Nombre = c.nombre;
        ASSERT_EQ(Imprimir(s, pagina, kHoy), ResultadoImpresion::Impreso);
        for (int pag : {kResumen, kPeriodos1}) {
            std::optional<PaginaFija::Texto_> nombre;
            for (const auto& t : pagina.En(pag))
                if (t.x == (pag == kResumen ? 12 : 16) && t.negrita && t.y >= 29 && t.y < 40) nombre = t;
            ASSERT_TRUE(nombre) << c.nombre;
            EXPECT_LE(derecha(*nombre), 109.01f) << c.nombre << " page " << pag;
            EXPECT_TRUE(nombre->negrita);
            // The cell on the periods page starts 4 mm further right, where 38 letters at 10
            // points would reach 16 + 95 = 111. Size and full text are therefore checked on the
            // summary alone.
            if (pag == kResumen) {
                EXPECT_EQ(nombre->puntos, c.puntos) << c.nombre;
            }
            if (c.cortado) {
                EXPECT_EQ(nombre->texto.substr(nombre->texto.size() - 3), "…");
                // Without its ellipsis the printed text must be an unchanged beginning of the
                // name.
                EXPECT_EQ(c.nombre.rfind(nombre->texto.substr(0, nombre->texto.size() - 3), 0), 0u);
            } else if (pag == kResumen) {
                EXPECT_EQ(nombre->texto, c.nombre);
            }
            // The dates keep their size and place.
            const auto* nacimiento = pagina.Buscar("15/03/1943", pag);
            ASSERT_NE(nacimiento, nullptr);
            EXPECT_EQ(nacimiento->x, 111);
            EXPECT_EQ(nacimiento->puntos, 12);
        }
    }
}

TEST_F(Informe, ExtraPayDaysMarkTheRequirementsAndAddTheNote) {
    clsSupuesto s = prueba::SupuestoConDerecho();
    // The first requirement is met only with the extra days: 5400 + 80 = 5480 against 5475. The
    // second has none to add and stays at 700 of 730, so one row gets the mark and the other does
    // not.
    s.DiasGenericaNec = 5475;
    s.TotalDiasCot = 5400;
    s.DiasCuotaGenerica = 80;
    s.DiasEspecificaNec = 730;
    s.TotalDiasEspecifica = 700;
    s.DiasCuotaEspecifica = 0;
    imprimir(s);
    // Finds a figure by its row and right edge, since the left edge depends on the digits. The
    // question mark turns a missing figure into a plain mismatch.
    auto en = [&](Single y, Single xDerecha) -> std::string {
        for (const auto& t : p.En(kResumen))
            if (t.y == y && std::abs(derecha(t) - xDerecha) < 1e-3f) return t.texto;
        return "?";
    };
    EXPECT_EQ(en(64, 105), "5.475");
    EXPECT_EQ(en(64, 150), "5480");
    EXPECT_EQ(en(74, 105), "730");
    EXPECT_EQ(en(74, 150), "700");
    std::vector<std::pair<Single, std::string>> cumple;
    for (const auto& t : p.En(kResumen))
        if (t.x == 175) cumple.emplace_back(t.y, t.texto);
    EXPECT_EQ(cumple, (std::vector<std::pair<Single, std::string>>{{64, "Sí"}, {74, "No"}}));
    std::vector<Single> marcas;
    for (const auto& t : p.En(kResumen))
        if (t.texto == "(*)" && t.x == 152) marcas.push_back(t.y);
    // The mark sits 1 mm above its row, 63 for the row at 64. A further entry would mean that the
    // second row was marked too.
    EXPECT_EQ(marcas, std::vector<Single>{63});
    const auto* nota = p.Buscar("(*) Se le han computado dias cuota a efectos de alcanzar la carencia necesaria");
    ASSERT_NE(nota, nullptr);
    EXPECT_EQ(nota->x, 10);
    EXPECT_EQ(nota->y, 81);
    EXPECT_TRUE(nota->negrita);

    PaginaFija sinCuota;
    clsSupuesto t = prueba::SupuestoConDerecho();
    Imprimir(t, sinCuota, kHoy);
    EXPECT_FALSE(sinCuota.Contiene("dias cuota"));
}

TEST_F(Informe, MutualistBonusInYearsAndDays) {
    struct Caso {
        Single anos, dias;
        const char* textoAnos;
        const char* textoDias;
        bool y;
    };
    // A null text means that nothing is drawn for that part. The joining "y" needs both parts: 2
    // and 10 bring it, 1 and 0 do not. A value of 1 takes the singular, while 1.5 takes the plural
    // and a decimal comma.
    for (const Caso& c : {Caso{1, 0, "1 año", nullptr, false}, Caso{2, 10, "2 años", "10 días", true},
                          Caso{0, 15, nullptr, "15 días", false}, Caso{0, 0, nullptr, nullptr, false},
                          Caso{1.5f, 0, "1,5 años", nullptr, false}}) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho();
        s.AnosBonifMutualista = c.anos;
        s.DiasBonifMutualista = c.dias;
        Imprimir(s, pagina, kHoy);
        std::string anos, dias;
        bool y = false;
        for (const auto& t : pagina.En(kResumen)) {
            if (t.y == 133 && std::abs(derecha(t) - 73) < 1e-3f) anos = t.texto;
            if (t.y == 137 && std::abs(derecha(t) - 73) < 1e-3f) dias = t.texto;
            if (t.texto == "y" && t.x == 52 && t.y == 137) y = true;
        }
        EXPECT_EQ(anos, c.textoAnos ? c.textoAnos : "") << c.anos << " " << c.dias;
        EXPECT_EQ(dias, c.textoDias ? c.textoDias : "") << c.anos << " " << c.dias;
        EXPECT_EQ(y, c.y) << c.anos << " " << c.dias;
    }
}

TEST_F(Informe, PartialRetirementChangesTheAgeBox) {
    struct Caso {
        Byte opcion;
        Integer penosidad;
        std::vector<std::string> presentes, ausentes;
    };
    // The second and fourth cases share the value 30 and differ in the modality: the partial one
    // must not show the bonified age, the early one must.
    const Caso casos[] = {
        {kJubParcial, 0, {"Jubilación Parcial", "Porc. reducción", "Por jornada [B]", "Cálculo final de la Pensión de Jubilación parcial"},
         {"Por edad", "por edad", "Por edad  [B]"}},
        {kJubParcialLeyAnterior, 30, {"Jubilación Parcial", "Porc. reducción", "Por jornada [B]"}, {"Edad bonif."}},
        {kJubOrdinaria, 0, {"Por edad", "Porc. aplicable", "por edad", "Por edad  [B]"}, {"Jubilación Parcial", "Porc. reducción", "Edad bonif."}},
        {kJubAnticipadaCeseInvoluntario, 30, {"Edad bonif.", "penosidad",
         "Cálculo final de la Pensión de Jubilación anticipada sin condición de mutualista con cese involuntario"}, {}},
    };
    for (const Caso& c : casos) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho();
        s.OpcionJubilacion = c.opcion;
        s.DiasPenosidad(c.penosidad);
        s.EdadAnos = 63;
        s.EdadFicAnos = 64;
        Imprimir(s, pagina, kHoy);
        for (const auto& t : c.presentes) EXPECT_NE(pagina.Buscar(t, kResumen), nullptr) << int(c.opcion) << " " << t;
        for (const auto& t : c.ausentes) EXPECT_EQ(pagina.Buscar(t, kResumen), nullptr) << int(c.opcion) << " " << t;
        // Ages: the real one at 151, or at 134 over the bonified one.
        const bool bonificada = c.penosidad > 0 && c.opcion != kJubParcial && c.opcion != kJubParcialLeyAnterior;
        std::vector<std::pair<Single, std::string>> edades;
        for (const auto& t : pagina.En(kResumen))
            if (t.x == 110) edades.emplace_back(t.y, t.texto);
        using Edades = std::vector<std::pair<Single, std::string>>;
        // With a bonified age, 63 moves up to 134 and 64 takes the place at 151. Otherwise 63
        // stands alone at 151, although EdadFicAnos is still 64.
        const Edades esperadas = bonificada ? Edades{{134, "63 años"}, {151, "64 años"}} : Edades{{151, "63 años"}};
        EXPECT_EQ(edades, esperadas) << int(c.opcion);
    }
}

TEST_F(Informe, WithoutRightPercentagesAndAmountsAreEmpty) {
    clsSupuesto s = prueba::SupuestoSinDerecho();
    // Nonzero values are set on purpose, so that an amount or percentage slipping through to the
    // summary would be seen.
    s.BaseReguladora = 1234.56f;
    s.PorcentajePorCotiz = 50;
    ASSERT_EQ(imprimir(s), ResultadoImpresion::Impreso);
    for (const auto& t : p.En(kResumen)) {
        // Frame captions are in Times New Roman and may hold a percent sign of their own, so this
        // check looks at Arial texts alone.
        EXPECT_EQ(t.texto.find('%') != std::string::npos && t.fuente == "Arial", false) << t.texto;
        EXPECT_EQ(t.texto.find("1.234,56"), std::string::npos) << t.texto;
        EXPECT_EQ(t.texto.find("€"), std::string::npos) << t.texto;
    }
    EXPECT_NE(p.Buscar("5.475", kResumen), nullptr);
    EXPECT_NE(p.Buscar("1002", kResumen), nullptr);
    EXPECT_NE(p.Buscar("65 años", kResumen), nullptr);
    EXPECT_NE(p.Buscar("2,75", kResumen), nullptr);
    EXPECT_NE(p.Buscar("No tiene derecho a ninguna modalidad de jubilación.", kResumen), nullptr);
    // The bases pages still show the computation.
    EXPECT_TRUE(p.Contiene("1.234,56 €", 4));
}

TEST_F(Informe, ObservationLinesAreParagraphs) {
    clsSupuesto s = prueba::SupuestoConDerecho();
    // Lines are trimmed, and an empty one still takes its 6 mm: Uno is at 205, the gap at 211 and
    // Dos at 217.
    s.Observaciones = "  Uno  \r\n\r\nDos   ";
    imprimir(s);
    std::vector<std::pair<Single, std::string>> parrafos;
    for (const auto& t : p.En(kResumen))
        if (t.x == 13) {
            parrafos.emplace_back(t.y, t.texto);
            EXPECT_TRUE(t.negrita);
            EXPECT_EQ(t.puntos, 10);
        }
    EXPECT_EQ(parrafos, (std::vector<std::pair<Single, std::string>>{{205, "Uno"}, {211, ""}, {217, "Dos"}}));
    // The position left behind is that of the next free line, 217 + 6 = 223.
    EXPECT_FLOAT_EQ(s.PosicionObservaciones, 223);
}

TEST_F(Informe, LongObservationsGoOnToAnExtraPage) {
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    s.Observaciones.clear();
    for (int i = 1; i <= 12; ++i) s.Observaciones += "Observación número " + std::to_string(i) + ".\r\n";
    imprimir(s);
    EXPECT_EQ(p.paginas, 5);
    // On the summary no observation passes the bottom of its box (252).
    int enResumen = 0;
    for (const auto& t : p.En(kResumen))
        if (t.x == 13 && !t.texto.empty()) {
            ++enResumen;
            // A line needs 4 mm below its y. The eighth, at 205 + 7 * 6 = 247, ends at 251; a
            // ninth at 253 would end at 257.
            EXPECT_LE(t.y + 4, 252) << t.texto;
        }
    EXPECT_EQ(enResumen, 8);  // 205, 211, ..., 247
    const auto* novena = p.Buscar("Observación número 9.");
    ASSERT_NE(novena, nullptr);
    EXPECT_EQ(novena->pagina, 2);
    EXPECT_NE(p.Buscar("Observaciones (continuación)", 2), nullptr);
    EXPECT_EQ(p.Buscar("Observación número 12.")->pagina, 2);
    // The notice stays whole on the summary; the periods follow.
    EXPECT_EQ(p.Buscar("terceros.")->pagina, kResumen);
    EXPECT_NE(p.Buscar("EMPRESA 1 S.A.", 3), nullptr);
}

TEST_F(Informe, BasesPagesPlaceEveryMonth) {
    clsSupuesto s = prueba::SupuestoConDerecho(7, 180);
    s.rsBases.filas()[29].Porcen = "0";  // the 30th base has no update index
    imprimir(s);
    EXPECT_EQ(s.NumBases, 180);
    const int bases1 = 3, bases2 = 4;
    auto fila = [&](std::size_t n) -> const PaginaFija::Texto_* {  // the base text of the n-th row (1-based)
        const auto& b = s.rsBases.filas()[n - 1];
        // The row is looked up by its printed amount, which works only while no other month has
        // the same base.
        return p.Buscar(Formato(*LeerNumero(b.Base), "#,##0.00"));
    };
    struct Caso {
        std::size_t n;
        int pagina;
        Single y, derecha;
    };
    // The first 24 rows stand in two columns of 12, 5 mm apart, from 39 to 39 + 11 * 5 = 94. From
    // row 25 on, blocks of 12 alternate left and right with rows 4.5 mm apart, and each new pair
    // starts 54 mm lower: 110, 164, 218. Row 96 closes the page at 218 + 49.5 = 267.5, and row 97
    // opens the next at 37.
    for (const Caso& c : {Caso{1, bases1, 39, 70}, Caso{12, bases1, 94, 70}, Caso{13, bases1, 39, 161},
                          Caso{24, bases1, 94, 161}, Caso{25, bases1, 110, 51}, Caso{37, bases1, 110, 142},
                          Caso{49, bases1, 164, 51}, Caso{96, bases1, 267.5f, 142}, Caso{97, bases2, 37, 51},
                          Caso{109, bases2, 37, 142}, Caso{180, bases2, 248.5f, 51}}) {
        const auto* t = fila(c.n);
        ASSERT_NE(t, nullptr) << c.n;
        EXPECT_EQ(t->pagina, c.pagina) << c.n;
        EXPECT_FLOAT_EQ(t->y, c.y) << c.n;
        EXPECT_FLOAT_EQ(derecha(*t), c.derecha) << c.n;
        EXPECT_FALSE(t->negrita);
    }
    // Index and updated base beside an updated row, nothing beside the 30th.
    auto alLado = [&](std::size_t n, Single x) {
        const auto* base = fila(n);
        for (const auto& t : p.En(base->pagina))
            if (t.y == base->y && t.x == x) return true;
        return false;
    };
    EXPECT_TRUE(alLado(31, 58));
    // Row 30 lies in the updated part, yet its zero index must leave the place at x 58 blank. Rows
    // 31 and 97 show that the next row and the next page are not affected.
    EXPECT_FALSE(alLado(30, 58));
    EXPECT_TRUE(alLado(97, 58));
    EXPECT_NE(p.Buscar("1,0025000", bases1), nullptr);  // 25th base, the first updated one

    // The window line and the formula box.
    EXPECT_EQ(p.Buscar("04/1993", bases1)->x, 85);
    // April 1993 to March 2008 is 180 months, the 15 years of the formula, and 15 * 14 gives the
    // divisor 210.
    EXPECT_EQ(p.Buscar("03/2008", bases1)->x, 117);
    const auto* anos = p.Buscar("15 años x 14", bases2);
    ASSERT_NE(anos, nullptr);
    EXPECT_EQ(anos->x, 60);
    EXPECT_EQ(anos->y, 267);
    const auto* divisor = p.Buscar("210", bases2);
    ASSERT_NE(divisor, nullptr);
    EXPECT_EQ(divisor->x, 115);
    const auto* br = p.Buscar(Formato(s.BaseReguladora, "#,##0.00") + " €", bases2);
    ASSERT_NE(br, nullptr);
    EXPECT_EQ(br->puntos, 16);
    EXPECT_FLOAT_EQ(derecha(*br), 180);
    EXPECT_EQ(br->y, 266);
}

TEST_F(Informe, FramesAndRulesHaveTheirPens) {
    clsSupuesto s = prueba::SupuestoConDerecho();
    imprimir(s);
    // Gives the pen of the summary line with exactly these ends, or -1 if there is none. The ends
    // are not swapped, so they must be given in the order in which the line is drawn.
    auto pluma = [&](Single x1, Single y1, Single x2, Single y2) {
        for (const auto& l : p.lineas)
            if (l.pagina == kResumen && l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2) return l.pluma;
        return -1;
    };
    EXPECT_EQ(pluma(10, 20, 190, 20), 8);    // person box, top
    EXPECT_EQ(pluma(110, 20, 110, 35), 3);   // its first rule
    EXPECT_EQ(pluma(10, 203, 190, 203), 8);  // observations box
    EXPECT_EQ(pluma(10, 60, 190, 60), 3);    // requirements rule
    const auto* titulo = p.Buscar("Jubilómetro de la Pensión de Jubilación", kResumen);
    ASSERT_NE(titulo, nullptr);
    EXPECT_EQ(titulo->fuente, "Arial");
    EXPECT_EQ(titulo->puntos, 14);
    EXPECT_TRUE(titulo->negrita);
    // Left edge plus half the width is the middle, so this checks that the title is centred on 98.
    EXPECT_FLOAT_EQ(titulo->x + (derecha(*titulo) - titulo->x) / 2, 98);
    const auto* caption = p.Buscar("Nombre", kResumen);
    EXPECT_EQ(caption->fuente, "Times New Roman");
    EXPECT_EQ(caption->puntos, 10);
    EXPECT_FALSE(caption->negrita);
    EXPECT_NE(p.Buscar("Impreso el día 15/12/2026", kResumen), nullptr);
}

namespace {
// A printer that fails on one text, or when a page ends.
class PaginaQueFalla : public PaginaFija {
public:
    // Compared with the whole text, so the default keeps this failure off until a test puts a real
    // caption here.
    std::string fallaEn = "(ninguno)";
    bool fallaAlTerminar = false;
    void Texto(Single x, Single y, std::string_view texto) override {
        if (texto == fallaEn) throw std::runtime_error("sin papel");
        PaginaFija::Texto(x, y, texto);
    }
    void FinDocumento() override {
        // Thrown before the base class ends the document, to stand for a printer lost at the close
        // and not in the middle of a page.
        if (fallaAlTerminar) throw std::runtime_error("impresora desconectada");
        PaginaFija::FinDocumento();
    }
};
}  // namespace

TEST_F(Informe, FrameFailureIsReportedAndPrintingGoesOn) {
    PaginaQueFalla falla;
    // The caption is drawn on two pages here, so the same failure comes up twice. Each time it
    // must stay within its frame: the rows, the page count and the result are those of a normal
    // print.
    falla.fallaEn = "Nombre";  // a caption of the summary and periods frames
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    EXPECT_EQ(Imprimir(s, falla, kHoy), ResultadoImpresion::Impreso);
    ASSERT_EQ(dialogo.mensajes.size(), 2u);  // summary and the one periods page
    for (const auto& m : dialogo.mensajes) {
        EXPECT_EQ(m.tipo, Grabadora::Tipo::Error);
        EXPECT_EQ(m.texto, TextoError("Impresion", "PreimResumen", "sin papel"));
    }
    EXPECT_NE(falla.Buscar("EMPRESA 7 S.A."), nullptr);
    EXPECT_EQ(falla.paginas, 4);
    EXPECT_FALSE(dialogo.relojActivo);
}

TEST_F(Informe, PrinterFailureEndsPrintingWithTheErrorBox) {
    PaginaQueFalla falla;
    falla.fallaAlTerminar = true;
    clsSupuesto s = prueba::SupuestoConDerecho(7);
    s.MostrarMsgNoAlta = true;
    // Unlike a frame failure, this one changes the result. The flag must still keep its value and
    // relojActivo must be off on this path, just as after a normal print.
    EXPECT_EQ(Imprimir(s, falla, kHoy), ResultadoImpresion::Fallo);
    ASSERT_EQ(dialogo.mensajes.size(), 1u);
    EXPECT_EQ(dialogo.mensajes[0].texto, TextoError("Impresion", "Imprimir", "impresora desconectada"));
    EXPECT_TRUE(s.MostrarMsgNoAlta);
    EXPECT_FALSE(dialogo.relojActivo);
}

TEST_F(Informe, FinalPensionTitleNamesTheModality) {
    const std::pair<Byte, const char*> casos[] = {
        {1, "ordinaria"},
        {2, "especial a los 64 años"},
        {3, "parcial"},
        {4, "parcial (legislación anterior)"},
        {5, "anticipada con condición de mutualista"},
        {6, "anticipada sin condición de mutualista con cese involuntario"},
        {7, "anticipada sin condición de mutualista con pacto colectivo"},
        {9, ""},
    };
    for (const auto& [opcion, texto] : casos) {
        PaginaFija pagina;
        clsSupuesto s = prueba::SupuestoConDerecho();
        s.OpcionJubilacion = opcion;
        // The expected title for code 9 is the fixed part with its closing blank and no name.
        s.DerechoJubilacion = opcion != 9;  // an unknown code prints only without a right
        ASSERT_EQ(Imprimir(s, pagina, kHoy), ResultadoImpresion::Impreso) << int(opcion);
        // The question mark stays if nothing is drawn at 12, 165, so a missing title cannot pass
        // for the one without a name.
        std::string titulo = "?";
        for (const auto& t : pagina.En(kResumen))
            if (t.x == 12 && t.y == 165) titulo = t.texto;
        EXPECT_EQ(titulo, std::string("Cálculo final de la Pensión de Jubilación ") + texto) << int(opcion);
    }
}
