// The picture of the career under the period list: lanes and bars, and the
// stretches that the consolidation counted once (overlaps) or that no
// consolidated period covers (gaps), read from the lists the recalculation
// leaves in the scenario.
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "../comun/navegacion_prueba.h"
#include "periodos_prueba.h"
#include "startup/mensajes.h"
#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/screens/frmPeriodos/modelo_carrera.h"

namespace jub {
// How a failed comparison shows a stretch.
void PrintTo(const TramoCarrera& t, std::ostream* os) { *os << t.desde.texto() << "-" << t.hasta.texto(); }
}  // namespace jub

using namespace jub;
using prueba::D;
using prueba::Periodo;

namespace {

TramoCarrera T(const char* desde, const char* hasta) { return {D(desde), D(hasta)}; }

// The periods consolidated by the engine as a recalculation of the periods
// window does it (only the list "Todos"), then laid out.
DibujoCarrera Disponer(const ListaPeriodos& periodos, const char* jubilacion) {
    clsSupuesto s;
    s.fJubilacion(D(jubilacion));
    s.Periodos = periodos;
    s.CalculoDefinitivo = false;
    s.ConsolidarPeriodos();
    return DisponerCarrera(s.Periodos, s.PeriodosNetos[0], s.fJubilacion());
}

struct Caso {
    const char* nombre;
    ListaPeriodos periodos;
    std::vector<TramoCarrera> superpuestos, lagunas;
};

}  // namespace

TEST(LineaCarrera, OverlapsAndGapsComeFromTheConsolidatedList) {
    const Caso casos[] = {
        {"ten days of overlap, a gap between jobs and one before retirement",
         {Periodo("General", " ACME ", "01/01/1990", "31/12/1999"),
          Periodo("General", " BETA ", "22/12/1999", "30/06/2005"),
          Periodo("General", " GAMMA ", "01/01/2006", "28/02/2015")},
         {T("22/12/1999", "31/12/1999")},
         {T("01/07/2005", "31/12/2005"), T("01/03/2015", "15/03/2015")}},
        {"unemployment counts no contribution: a gap, never an overlap",
         {Periodo("General", " PARO ", "01/01/1985", "31/12/1985"),
          Periodo("General", " ACME ", "01/01/1986", "31/12/1999"),
          Periodo("General", " PARO ", "01/06/1999", "31/12/2000"),
          Periodo("General", " BETA ", "01/01/2001", "15/03/2015")},
         {},
         {T("01/01/1985", "31/12/1985"), T("01/01/2000", "31/12/2000")}},
        {"two half-time jobs in two regimes on the same dates",
         {Periodo("General", " ACME ", "01/01/2000", "31/12/2009", "50,00"),
          Periodo("Agrario ajena", " FINCA ", "01/01/2000", "31/12/2009", "50,00")},
         {T("01/01/2000", "31/12/2009")},
         {T("01/01/2010", "15/03/2015")}},
        {"overlaps that touch make one stretch",
         {Periodo("General", " A ", "01/01/1990", "31/12/1995"), Periodo("General", " B ", "01/07/1995", "30/06/1996"),
          Periodo("General", " C ", "01/01/1996", "15/03/2015")},
         {T("01/07/1995", "30/06/1996")},
         {}},
        {"a period inside another; back-to-back periods leave no gap",
         {Periodo("General", " A ", "01/01/1990", "31/12/1999"), Periodo("General", " B ", "01/01/2000", "15/03/2015"),
          Periodo("General", " C ", "01/03/2005", "31/03/2005")},
         {T("01/03/2005", "31/03/2005")},
         {}},
        {"a period whose percentage cannot be read is left out, and overlaps nothing",
         {Periodo("General", " A ", "01/01/1990", "31/12/1999"), Periodo("General", " B ", "01/01/2000", "15/03/2015", "5O"),
          Periodo("General", " C ", "01/01/2000", "15/03/2015")},
         {},
         {}},
        {"military service covers its year although it counts no days",
         {Periodo("General", "SERVICIO MILITAR OBLIGATORIO", "01/07/1975", "30/06/1976"),
          Periodo("General", " A ", "01/09/1976", "15/03/2015")},
         {},
         {T("01/07/1976", "31/08/1976")}},
    };
    for (const auto& c : casos) {
        const DibujoCarrera d = Disponer(c.periodos, "15/03/2015");
        EXPECT_EQ(d.superpuestos, c.superpuestos) << c.nombre;
        EXPECT_EQ(d.lagunas, c.lagunas) << c.nombre;
        EXPECT_EQ(d.barras.size(), c.periodos.size()) << c.nombre;
    }
}

TEST(LineaCarrera, LanesBarsAndAxis) {
    const ListaPeriodos periodos = {
        Periodo("Carbón", " MINAS DEL SIL ", "01/03/1968", "30/06/1975"),
        Periodo("General", " PARO INVOLUNTARIO ", "01/07/1975", "31/12/1975"),
        Periodo("Autónomos", " FONTANERO ", "01/01/1976", "31/12/1990"),
        Periodo("General", " PAROS SL ", "01/01/1991", "31/12/1999"),
        Periodo("General", " CONVENIO ESPECIAL ", "01/01/2000", "31/12/2001"),
        Periodo("General", " TALLER ", "xx/01/2002", "31/12/2002"),
    };
    const DibujoCarrera d = Disponer(periodos, "15/03/2008");
    // In the order of the regime list, whatever the order of the periods.
    EXPECT_EQ(d.carriles, (std::vector<std::string>{"General", "Autónomos", "Carbón"}));
    // A row whose dates cannot be read has no bar.
    ASSERT_EQ(d.barras.size(), 5u);
    struct Esperada {
        int carril;
        bool situacion, cuenta;
    } esperadas[] = {{2, false, true}, {0, true, false}, {1, false, true}, {0, false, true}, {0, true, true}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(d.barras[i].fila, i);
        EXPECT_EQ(d.barras[i].carril, esperadas[i].carril) << i;
        // "PARO INVOLUNTARIO" names the situation; "PAROS SL" is an employer.
        EXPECT_EQ(d.barras[i].situacion, esperadas[i].situacion) << i;
        EXPECT_EQ(d.barras[i].cuenta, esperadas[i].cuenta) << i;
    }
    EXPECT_EQ(d.barras[0].alta, D("01/03/1968"));
    EXPECT_EQ(d.barras[0].baja, D("30/06/1975"));
    // Whole years, from the first start to past the retirement date.
    EXPECT_EQ(d.desde, D("01/01/1968"));
    EXPECT_EQ(d.hasta, D("01/01/2009"));
    EXPECT_DOUBLE_EQ(d.Posicion(d.desde), 0.0);
    EXPECT_DOUBLE_EQ(d.Posicion(d.hasta), 1.0);
    EXPECT_LT(d.Posicion(D("31/12/1987")), 0.5);
    EXPECT_GT(d.Posicion(D("01/01/1989")), 0.5);
    // The unemployment half year and the unreadable last year are gaps.
    EXPECT_EQ(d.lagunas,
              (std::vector<TramoCarrera>{T("01/07/1975", "31/12/1975"), T("01/01/2002", "15/03/2008")}));
}

TEST(LineaCarrera, NothingToDrawWithoutPeriods) {
    const DibujoCarrera d = Disponer({}, "15/03/2015");
    EXPECT_TRUE(d.Vacio());
    EXPECT_TRUE(d.carriles.empty());
    EXPECT_TRUE(d.lagunas.empty());
    EXPECT_TRUE(d.desde.vacia());
}

TEST(LineaCarrera, WithoutRetirementDateOnlyTheGapsBetweenPeriods) {
    const ListaPeriodos periodos = {Periodo("General", " A ", "01/01/1990", "31/12/1994"),
                                    Periodo("General", " B ", "01/01/1996", "31/12/1999")};
    clsSupuesto s;
    s.Periodos = periodos;
    s.ConsolidarPeriodos();
    const DibujoCarrera d = DisponerCarrera(s.Periodos, s.PeriodosNetos[0], Fecha());
    EXPECT_EQ(d.lagunas, (std::vector<TramoCarrera>{T("01/01/1995", "31/12/1995")}));
    EXPECT_EQ(d.hasta, D("01/01/2000"));
}

TEST(LineaCarrera, TheTextsNameTheStretch) {
    EXPECT_EQ(TextoSuperpuesto(T("22/12/1999", "31/12/1999")),
              "Periodos superpuestos del 22/12/1999 al 31/12/1999: 10 días contados una vez");
    EXPECT_EQ(TextoLaguna(T("15/03/2015", "15/03/2015")), "Sin cotizar del 15/03/2015 al 15/03/2015: 1 día");
}

// The periods window gives the picture of what it lists, as recalculated
// after each change.
TEST(LineaCarrera, ThePeriodsWindowFollowsEachRecalculation) {
    Grabadora g;
    EstablecerDialogo(&g);
    struct Restaurar {
        ~Restaurar() { EstablecerDialogo(nullptr); }
    } restaurar;
    ::prueba::NavegacionGrabada nav;
    clsSupuesto& s = nav.NuevoObjetoSupuesto();
    s.Nombre = "Ana Pérez";
    s.FNacimiento = D("15/03/1950");
    s.fJubilacion(D("15/03/2015"));
    ModeloPeriodos m(nav);
    m.Cargar();
    m.Activar();
    auto añadir = [&](const char* empresa, const char* alta, const char* baja) {
        m.ElegirRegimen("General");
        m.CambiarEmpresa(empresa);
        m.CambiarAlta(alta);
        m.CambiarBaja(baja);
        m.AñadirPeriodo();
    };
    añadir("acme", "01/01/1990", "31/12/1999");
    añadir("beta", "22/12/1999", "30/06/2005");
    añadir("gamma", "01/01/2006", "15/03/2015");
    ASSERT_TRUE(g.mensajes.empty());
    DibujoCarrera d = m.Carrera();
    EXPECT_EQ(d.superpuestos, (std::vector<TramoCarrera>{T("22/12/1999", "31/12/1999")}));
    EXPECT_EQ(d.lagunas, (std::vector<TramoCarrera>{T("01/07/2005", "31/12/2005")}));
    EXPECT_EQ(d.jubilacion, D("15/03/2015"));
    EXPECT_EQ(d.seleccionada, -1);

    // The middle period deleted: no overlap is left, and its years are a gap.
    m.SeleccionarFila(1);
    EXPECT_EQ(m.Carrera().seleccionada, 1);
    g.PrepararRespuesta(true);
    m.BorrarPeriodo();
    ASSERT_EQ(s.Periodos.size(), 2u);
    d = m.Carrera();
    EXPECT_TRUE(d.superpuestos.empty());
    EXPECT_EQ(d.lagunas, (std::vector<TramoCarrera>{T("01/01/2000", "31/12/2005")}));
}

// ---- What the picture decides ---------------------------------------------------------

namespace {

std::string Marcas(const DibujoCarrera& d) {
    std::string r;
    for (const auto& m : d.marcasSuperpuesto)
        r += (r.empty() ? "" : " ") + d.carriles[static_cast<std::size_t>(m.carril)] + ":" + m.tramo.desde.texto() +
             "-" + m.tramo.hasta.texto();
    return r;
}

}  // namespace

// An overlap is marked on the lanes of the periods that overlap, never on
// a lane that has no part in it.
TEST(LineaCarrera, AnOverlapIsMarkedOnTheLanesOfItsPeriodsOnly) {
    const struct {
        const char* nombre;
        ListaPeriodos periodos;
        std::string marcas;
    } casos[] = {
        {"two jobs in General overlap; the self-employed years after them stay clear",
         {Periodo("General", " A ", "01/01/1990", "31/12/1999"), Periodo("General", " B ", "01/07/1999", "30/06/2005"),
          Periodo("Autónomos", " C ", "01/01/2006", "31/12/2008")},
         "General:01/07/1999-31/12/1999"},
        {"a job in General and a self-employed trade on the same days: both lanes; the mine, later, clear",
         {Periodo("General", " A ", "01/01/1990", "31/12/1999"), Periodo("Autónomos", " B ", "01/01/1998", "31/12/2001"),
          Periodo("Carbón", " MINA ", "01/01/2002", "31/12/2010")},
         "General:01/01/1998-31/12/1999 Autónomos:01/01/1998-31/12/1999"},
        {"unemployment over a job counts no days: no overlap to mark",
         {Periodo("General", " PARO ", "01/01/1990", "31/12/1999"), Periodo("Autónomos", " B ", "01/01/1995", "31/12/2001")},
         ""},
        {"three periods, two overlaps on two lanes each",
         {Periodo("General", " A ", "01/01/1990", "31/12/1995"), Periodo("Carbón", " MINA ", "01/01/1995", "31/12/2000"),
          Periodo("Autónomos", " C ", "01/01/2000", "31/12/2005")},
         "General:01/01/1995-31/12/1995 Autónomos:01/01/2000-31/12/2000 Carbón:01/01/1995-31/12/1995 "
         "Carbón:01/01/2000-31/12/2000"},
    };
    for (const auto& c : casos) EXPECT_EQ(Marcas(Disponer(c.periodos, "15/03/2015")), c.marcas) << c.nombre;
}

// A regime keeps its colour whatever the other lanes are; the six regimes
// of the list look different, and one outside it is none of theirs.
TEST(LineaCarrera, EachRegimeHasItsOwnColourInEveryCareer) {
    const DibujoCarrera conGeneral = Disponer({Periodo("General", " A ", "01/01/1980", "31/12/1989"),
                                               Periodo("Carbón", " MINA ", "01/01/1990", "31/12/1999")},
                                              "15/03/2015");
    const DibujoCarrera soloMina = Disponer({Periodo("Carbón", " MINA ", "01/01/1990", "31/12/1999")}, "15/03/2015");
    // The mine is the second lane of one career and the first of the other.
    ASSERT_EQ(conGeneral.carriles[static_cast<std::size_t>(conGeneral.barras[1].carril)], "Carbón");
    ASSERT_EQ(soloMina.barras[0].carril, 0);
    const auto color = [](const DibujoCarrera& d, const BarraCarrera& b) {
        const Rgb c = ColorRegimen(d.carriles[static_cast<std::size_t>(b.carril)]);
        return std::make_tuple(c.r, c.g, c.b);
    };
    EXPECT_EQ(color(conGeneral, conGeneral.barras[1]), color(soloMina, soloMina.barras[0]));
    EXPECT_NE(color(conGeneral, conGeneral.barras[0]), color(conGeneral, conGeneral.barras[1]));

    std::vector<std::tuple<int, int, int>> vistos;
    for (auto r : ModeloPeriodos::kRegimenesLista) {
        const Rgb c = ColorRegimen(r);
        vistos.emplace_back(c.r, c.g, c.b);
    }
    const Rgb otro = ColorRegimen("Régimen antiguo");
    vistos.emplace_back(otro.r, otro.g, otro.b);
    for (std::size_t i = 0; i < vistos.size(); ++i)
        for (std::size_t j = i + 1; j < vistos.size(); ++j) {
            const auto [r1, g1, b1] = vistos[i];
            const auto [r2, g2, b2] = vistos[j];
            EXPECT_GE(std::abs(r1 - r2) + std::abs(g1 - g2) + std::abs(b1 - b2), 60) << i << " y " << j;
        }
    // Blanks after the name, as stored, change nothing.
    EXPECT_EQ(ColorRegimen("Carbón   ").b, ColorRegimen("Carbón").b);
}

// A part-time bar is filled to its share of the day and its tip says the
// percentage; full time, an unreadable percentage and situations are whole.
TEST(LineaCarrera, APartTimePeriodShowsItsShareAndSaysItsPercentage) {
    const DibujoCarrera d = Disponer({Periodo("General", " ACME ", "01/01/1990", "31/12/1990", "50,00"),
                                      Periodo("General", " BETA ", "01/01/1991", "31/12/1991"),
                                      Periodo("Agrario ajena", " FINCA ", "01/01/1992", "31/12/1992", "15"),
                                      Periodo("General", " GAMMA ", "01/01/1993", "31/12/1993", "5O")},
                                     "15/03/2015");
    ASSERT_EQ(d.barras.size(), 4u);
    EXPECT_TRUE(d.barras[0].Parcial());
    EXPECT_DOUBLE_EQ(d.barras[0].jornada, 0.5);
    EXPECT_FALSE(d.barras[1].Parcial());
    EXPECT_DOUBLE_EQ(d.barras[2].jornada, 0.15);
    EXPECT_FALSE(d.barras[3].Parcial());
    EXPECT_EQ(TextoBarra(d, d.barras[0]), "General - ACME\ndel 01/01/1990 al 31/12/1990\nTiempo parcial: 50,00 % de la jornada");
    EXPECT_EQ(TextoBarra(d, d.barras[1]), "General - BETA\ndel 01/01/1991 al 31/12/1991");
    EXPECT_EQ(TextoBarra(d, d.barras[3]), "General - GAMMA\ndel 01/01/1993 al 31/12/1993\nNo se cuenta como cotizado");
}
