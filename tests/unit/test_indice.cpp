/*
 * Checks the update index, Porcen, that a scenario writes for the months of its base window.
 * Invented price tables feed the scenario, the fixture turns a retirement date into a window and
 * its rows, and the tests compare single months with ratios worked out by two price formulas. The
 * retirement dates are chosen so that different price series come into play. Messages raised on
 * the way land in a recorder owned by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {

// Price indices that grow by 0,25 a month in both series, so that every
// ratio is easy to work out by hand; the bridge row for December 2007
// carries the current series back into the older one.
TablasReferencia tablasDePrueba() {
    TablasReferencia t;
    for (int ano = 1980; ano <= 2010; ++ano) {
        std::array<Single, 12> m{};
        // January 1980 is 50 and each later month adds 0,25, so June 2001 is 50 + 0,25 * 257 =
        // 114,25. Quarters are exact in a Single, so the double formulas below give the very same
        // prices.
        for (int i = 0; i < 12; ++i) m[static_cast<std::size_t>(i)] = 50.0f + 0.25f * static_cast<float>((ano - 1980) * 12 + i);
        t.PonerIpc("wjIpc92", ano, m);
        std::array<Single, 12> n{};
        for (int i = 0; i < 12; ++i) n[static_cast<std::size_t>(i)] = 80.0f + 0.25f * static_cast<float>((ano - 2002) * 12 + i);
        t.PonerIpc("wjIpc2100", ano, n);
    }
    FilaFicticios puente;
    puente.M[0] = 200.5;
    // Each month gets a value of its own, so an index taken from the wrong month of the bridge
    // cannot pass.
    for (int m = 1; m <= 12; ++m) puente.M[static_cast<std::size_t>(m)] = 210.0 + m;
    t.PonerFicticios("200712", puente);
    return t;
}

struct Indice : ::testing::Test {
    TablasReferencia tablas = tablasDePrueba();
    Grabadora g;
    clsSupuesto s;
    void SetUp() override {
        EstablecerDialogo(&g);
        s.Referencia = &tablas;
        s.Numero = 7;
    }
    // The recorder is a member and dies with the fixture, so its pointer must be withdrawn first.
    void TearDown() override { EstablecerDialogo(nullptr); }
    // The window is worked out from the date and the rows from the window, so these three calls
    // must stay in order.
    void calcular(const char* jubilacion) {
        s.fJubilacion(*Fecha::leer(jubilacion));
        s.CalcularMesDesdeMesHasta();
        s.RellenarIndiceActualizacion();
    }
    const FilaBase& fila(const char* ano, const char* mes) {
        for (const auto& f : s.rsBases.filas())
            if (f.Ano == ano && f.Mes == mes) return f;
        throw std::runtime_error("no row");
    }
};

double ipc92(int ano, int mes) { return 50.0 + 0.25 * ((ano - 1980) * 12 + mes - 1); }
double ipc2100(int ano, int mes) { return 80.0 + 0.25 * ((ano - 2002) * 12 + mes - 1); }

std::string siete(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.7f", v);
    std::string t = b;
    // Swaps the point for the comma of the stored text: 1.221875 becomes 1,2218750.
    t[t.find('.')] = ',';
    return t;
}

}  // namespace

TEST_F(Indice, ShortWindowIsAllNominal) {
    calcular("15/05/1985");
    ASSERT_EQ(s.rsBases.filas().size(), 24u);
    for (const auto& f : s.rsBases.filas()) EXPECT_EQ(f.Porcen, "1");
    EXPECT_TRUE(g.mensajes.empty());
}

TEST_F(Indice, RowsAreCreatedLatestFirstWithTheScenarioNumber) {
    calcular("31/01/2009");
    const auto& filas = s.rsBases.filas();
    ASSERT_EQ(filas.size(), 180u);
    EXPECT_EQ(filas.front().Ano, "2009");
    EXPECT_EQ(filas.front().Mes, "01");
    EXPECT_EQ(filas.back().Ano, "1994");
    EXPECT_EQ(filas.back().Mes, "02");
    for (const auto& f : filas) {
        EXPECT_EQ(f.NumSupuesto, 7);
        EXPECT_EQ(f.estado, FilaBase::Estado::Nueva);
        EXPECT_TRUE(f.Base.empty());
    }
}

TEST_F(Indice, WindowEndingIn2009UsesCurrentSeriesThenTheBridge) {
    calcular("31/12/2009");  // window 01/1995 .. 12/2009, reference 12/2007 of the current series
    const auto& filas = s.rsBases.filas();
    ASSERT_EQ(filas.size(), 180u);
    // From 12/2009 back to 12/2007 there are 25 months, i = 0 to 24, the last being the reference
    // month itself.
    for (std::size_t i = 0; i < 25; ++i) EXPECT_EQ(filas[i].Porcen, "1") << i;
    // 26th month from the end: 11/2007, reference 12/2007 is higher, index above 1.
    EXPECT_EQ(fila("2007", "11").Porcen, siete(ipc2100(2007, 12) / ipc2100(2007, 11)));
    EXPECT_EQ(fila("2002", "01").Porcen, siete(ipc2100(2007, 12) / ipc2100(2002, 1)));
    // 2001 uses the bridge value of its month over the older series.
    EXPECT_EQ(fila("2001", "06").Porcen, siete(216.0 / ipc92(2001, 6)));
    // Earlier years use M00 of the bridge row.
    EXPECT_EQ(fila("1995", "03").Porcen, siete(200.5 / ipc92(1995, 3)));
    EXPECT_TRUE(g.mensajes.empty());
}

// The reference is now December 2001 of the older series, 115,75, so June 2001 gives 115,75 /
// 114,25 = 1,0131291.
TEST_F(Indice, WindowEndingBefore2004UsesOnlyTheOlderSeries) {
    calcular("31/12/2003");
    EXPECT_EQ(fila("2001", "06").Porcen, siete(ipc92(2001, 12) / ipc92(2001, 6)));
    EXPECT_EQ(fila("1990", "01").Porcen, siete(ipc92(2001, 12) / ipc92(1990, 1)));
}

TEST_F(Indice, EqualOrHigherPriceGivesOne) {
    // Flat prices: every ratio is exactly 1, written with seven decimals.
    std::array<Single, 12> plano{};
    plano.fill(100.0f);
    for (int ano = 1990; ano <= 2003; ++ano) tablas.PonerIpc("wjIpc92", ano, plano);
    // A year of higher prices than the reference: below 1, written as 1.
    std::array<Single, 12> alto{};
    alto.fill(120.0f);
    tablas.PonerIpc("wjIpc92", 1995, alto);
    calcular("31/12/2003");
    // The text tells the two cases apart: 100 / 100 keeps its decimals, while 100 / 120 = 0,83 is
    // replaced by a bare 1.
    EXPECT_EQ(fila("1999", "05").Porcen, "1,0000000");
    EXPECT_EQ(fila("1995", "05").Porcen, "1");
}

TEST_F(Indice, ExistingRowsGetTheirIndexRenewedInCursorOrder) {
    calcular("31/12/2009");
    auto& filas = s.rsBases.filas();
    // Marker values show what the second run touches: it must replace the index and the state, but
    // keep the base and add no rows.
    for (auto& f : filas) {
        f.Porcen = "9";
        f.Base = "1000,00";
        f.estado = FilaBase::Estado::SinCambios;
    }
    s.RellenarIndiceActualizacion();
    ASSERT_EQ(filas.size(), 180u);
    EXPECT_EQ(fila("1995", "03").Porcen, siete(200.5 / ipc92(1995, 3)));
    EXPECT_EQ(fila("1995", "03").estado, FilaBase::Estado::Modificada);
    EXPECT_EQ(fila("1995", "03").Base, "1000,00");
}

TEST_F(Indice, MissingPriceRowKeepsThePreviousMonthsIndexAndIsReported) {
    calcular("31/12/2009");
    // Rows are filled from the latest month backwards, so the index carried into 1996 is that of
    // January 1997: 200,5 / 101 = 1,9851485.
    const std::string diciembre1996 = fila("1997", "01").Porcen;
    TablasReferencia sinAno;
    for (int ano = 1980; ano <= 2010; ++ano) {
        if (ano != 1996) sinAno.PonerIpc("wjIpc92", ano, *tablas.Ipc("wjIpc92", ano));
        sinAno.PonerIpc("wjIpc2100", ano, *tablas.Ipc("wjIpc2100", ano));
    }
    sinAno.PonerFicticios("200712", *tablas.Ficticios("200712"));
    s.Referencia = &sinAno;
    // The rows have to be made anew, or they would start with the indices of the first run.
    s.rsBases.filas().clear();
    s.RellenarIndiceActualizacion();
    for (const char* mes : {"12", "06", "01"}) EXPECT_EQ(fila("1996", mes).Porcen, diciembre1996) << mes;
    EXPECT_EQ(fila("1995", "12").Porcen, siete(200.5 / ipc92(1995, 12)));
    ASSERT_FALSE(g.mensajes.empty());
    EXPECT_NE(g.mensajes[0].texto.find("Procedimiento: RellenarIndiceActualizacion"), std::string::npos);
}
