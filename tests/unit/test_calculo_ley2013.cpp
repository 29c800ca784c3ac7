// The calculation of a retirement from 1-1-2013 under the later law, on
// reference tables made by hand so that every figure can be worked out on
// paper: the maximum base is 1000,00 to 1997 and 3000,00 from 1998, every
// price index is 100, the maximum pension 5000,00, the minimum 600,00.
//
// The career: General scheme, full time, 01/01/1990 to 31/12/2012 (8401
// days), born 01/01/1947, bases filled with the maximum.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/calculo.h"
#include "engine/modalidades.h"

using namespace jub;
using namespace jub::calculo;

namespace {

Parametros Tablas() {
    Parametros p;
    for (int ano = 1980; ano <= 2014; ++ano) {
        const std::string a = std::to_string(ano);
        for (int mes = 1; mes <= 12; ++mes) {
            FilaMaxMin f;
            f.Maximo = ano <= 1997 ? 1000.0f : 3000.0f;
            for (const char* codigo : {"GEN", "AUT", "EH", "AA", "AP", "CAR"}) f.Minimo[codigo] = 500.0f;
            p.tablas.PonerMaxMin(a, (mes < 10 ? "0" : "") + std::to_string(mes), f);
            if (ano >= 2002) {
                FilaFicticios puente;
                puente.M.fill(100.0);
                p.tablas.PonerFicticios(a + (mes < 10 ? "0" : "") + std::to_string(mes), puente);
            }
        }
        std::array<Single, 12> indices;
        indices.fill(100.0f);
        p.tablas.PonerIpc("wjIPC92", ano, indices);
        p.tablas.PonerIpc("wjIPC2100", ano, indices);
        p.tablas.PonerMaxMinJub(a, {.MinCon65 = 700.0f, .MinSin65 = 600.0f, .MinCon60 = 650.0f, .MinSin60 = 550.0f,
                                    .Tope = 5000.0f, .Sovi = 400.0f});
    }
    p.fTopeSupuesto = Fecha::desdeAMD(2014, 12, 31);
    p.fMaxMinReales = Fecha::desdeAMD(2014, 12, 31);
    p.hoy = Fecha::desdeAMD(2026, 12, 18);
    return p;
}

Entrada Carrera(Fecha jubilacion, bool clausula) {
    Entrada e;
    e.nombre = "FRONTERA";
    e.nacimiento = Fecha::desdeAMD(1947, 1, 1);
    e.jubilacion = jubilacion;
    PeriodoEntrada p;
    p.regimen = "General";
    p.empresa = "ACME";
    p.desde = Fecha::desdeAMD(1990, 1, 1);
    p.hasta = Fecha::desdeAMD(2012, 12, 31);
    e.periodos.push_back(p);
    e.relleno = Relleno::Maximas;
    e.modalidad = 1;
    e.sexo = Sexo::Hombre;
    e.clausulaTransitoria = clausula;
    return e;
}

}  // namespace

TEST(CalculoLey2013, TheCausingDateAndTheClauseChooseTheLaw) {
    const Parametros p = Tablas();
    struct Caso {
        Fecha fecha;
        bool clausula;
        const char* ley;
        bool etapa2013;
        float baseReguladora;
    } casos[] = {
        // Ley 40/2007: 180 months 01/1998-12/2012 at 3000 (the month of a
        // retirement on its last day counts): 540000 / 210 = 2571,43.
        {Fecha::desdeAMD(2012, 12, 31), false, "Ley 40/2007", false, 2571.43f},
        // The clause keeps the earlier rules on 01/01/2013: the same window
        // (to the month before the retirement month), the same base.
        {Fecha::desdeAMD(2013, 1, 1), true, "Ley 40/2007", false, 2571.43f},
        // The later law: 192 months before the month preceding January 2013,
        // 12/1996-11/2012: 13 months at 1000 and 179 at 3000, 550000 / 224 =
        // 2455,357... = 2455,36.
        {Fecha::desdeAMD(2013, 1, 1), false, "Ley 27/2011 y posteriores (jubilaciones desde 2013)", true, 2455.36f},
    };
    for (const auto& c : casos) {
        const Resultado r = Calcular(Carrera(c.fecha, c.clausula), p);
        SCOPED_TRACE(c.fecha.texto() + (c.clausula ? " con cláusula" : ""));
        ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje;
        EXPECT_EQ(r.ventanaFinal, "frmResumen");
        EXPECT_EQ(r.ley, c.ley);
        EXPECT_EQ(r.ley2013.has_value(), c.etapa2013);
        EXPECT_FLOAT_EQ(r.supuesto.BaseReguladora, c.baseReguladora);
    }
}

TEST(CalculoLey2013, EveryFigureOfTheLaterLawWorkedOnPaper) {
    const Resultado r = Calcular(Carrera(Fecha::desdeAMD(2013, 1, 1), false), Tablas());
    ASSERT_TRUE(r.ley2013);
    const Ley2013& l = *r.ley2013;
    EXPECT_TRUE(l.conPension);
    // 8401 days: 23 years (8395 days) and 6 days, no whole month: 276 months.
    EXPECT_EQ(l.carrera.mesesTotales, 276);
    // 2013, career below 35 years 3 months: 65 years and 1 month, reached on 01/02/2012.
    EXPECT_EQ(l.edadOrdinaria.edad.anos, 65);
    EXPECT_EQ(l.edadOrdinaria.edad.meses, 1);
    EXPECT_EQ(l.edadOrdinaria.fecha, Fecha::desdeAMD(2012, 2, 1));
    // Eleven months after it: no whole year of delay, an ordinary retirement.
    EXPECT_EQ(l.modalidad, ley::desde2013::Modalidad2013::Ordinaria);
    EXPECT_FALSE(l.demora);
    EXPECT_EQ(l.base.aplicada.meses, 192);
    EXPECT_EQ(l.base.aplicada.total, 55000000);
    EXPECT_EQ(l.base.importe, 245536);
    // 50 % + 96 months over 180 × 0,21 = 70,16 %.
    EXPECT_EQ(l.porcentaje.porcentaje.Texto(), "70.16");
    // 2455,36 × 70,16 % = 1722,680576: 1722,68, below the maximum, above the minimum.
    EXPECT_EQ(l.antesDelTope, 172268);
    EXPECT_EQ(l.trasTope, 172268);
    EXPECT_EQ(l.complementoMinimos, 0);
    EXPECT_EQ(l.pension, 172268);
    // The record's visible figures are the later law's.
    EXPECT_FLOAT_EQ(r.supuesto.PorcentajeTotal, 70.16f);
    EXPECT_FLOAT_EQ(r.supuesto.ImportePension, 1722.68f);
    EXPECT_FLOAT_EQ(r.supuesto.TotalBruto, 1722.68f);
}

TEST(CalculoLey2013, AnEarlyRetirementThatTheLaterLawRefusesHasNoPension) {
    // Born 01/01/1951, 62 on 01/01/2013; General 01/01/1981 to 30/06/2012
    // (11504 days: 31 years and 6 months), then unemployed (PARO) to the
    // retirement, after a dismissal: Ley 40/2007 would open early retirement
    // for involuntary cessation with 30 years, but from 2013 it asks 33
    // years contributed (art. 161 bis.2 as worded by Ley 27/2011), which
    // this career lacks; the voluntary one asks 63. The later law's
    // modalities are the ones offered: none is open, so there is no right
    // to a pension and no amount.
    Entrada e = Carrera(Fecha::desdeAMD(2013, 1, 1), false);
    e.nacimiento = Fecha::desdeAMD(1951, 1, 1);
    e.periodos[0].desde = Fecha::desdeAMD(1981, 1, 1);
    e.periodos[0].hasta = Fecha::desdeAMD(2012, 6, 30);
    PeriodoEntrada paro = e.periodos[0];
    paro.empresa = "PARO";
    paro.desde = Fecha::desdeAMD(2012, 7, 1);
    paro.hasta = Fecha::desdeAMD(2013, 1, 1);
    e.periodos.push_back(paro);
    e.modalidad = kJubAnticipadaCeseInvoluntario;
    e.cese = kCeseInvoluntario;
    const Resultado r = Calcular(e, Tablas());
    ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje;
    EXPECT_EQ(r.ventanaFinal, "frmResumen");
    EXPECT_TRUE(r.modalidadesHabilitadas.empty());
    EXPECT_FALSE(r.supuesto.DerechoJubilacion);
    EXPECT_FALSE(r.ley2013);
    EXPECT_NE(r.supuesto.Observaciones.find("ninguna de sus modalidades"), std::string::npos)
        << r.supuesto.Observaciones;
    EXPECT_EQ(TextoMotivo(modalidad::AnticipadaInvoluntaria2013(r.supuesto)),
              "cotización efectiva (meses): tiene 378, exige al menos 396");
    EXPECT_EQ(TextoMotivo(modalidad::AnticipadaVoluntaria2013(r.supuesto)),
              "edad (meses): tiene 744, exige al menos 756");
    EXPECT_FLOAT_EQ(r.supuesto.ImportePension, 0.0f);
    EXPECT_FLOAT_EQ(r.supuesto.TotalBruto, 0.0f);
}

// The worked examples B1, B3 and B5 of the law's notes (the scenarios
// ley2013-b* of the corpus) on the installation's reference figures, each
// figure as the example works it from the tables and the legal text.
//
// Every month's base, each window's sums at face value and updated, the
// regulatory base and the pension are the example's to the cent: the
// example updates with the one INE series of base 2025 (I(25) / I(month) of
// that series), which is the series of the installation from 2002.
TEST(CalculoLey2013, TheWorkedExamplesOfTheLaw) {
    namespace fs = std::filesystem;
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const Parametros p = CargarParametros(db);
    struct Caso {
        const char* escenario;
        const char* desde;
        const char* hasta;
        int meses;
        std::int64_t sumaNominal;      // cents: the example's
        std::int64_t sumaActualizada;  // cents: the example's
        std::int64_t baseReguladora;   // cents: the example's
        double porcentajeTotal;
        std::int64_t pension;          // cents: the example's
    } casos[] = {
        {"ley2013-b1-ordinaria-2014-bases-maximas-tope", "1997-05", "2014-04", 204, 8159640, 60764584, 289598, 100,
         255449},
        {"ley2013-b3-anticipada-involuntaria-2023-lagunas", "1998-06", "2023-05", 300, 8446350, 102843562, 317971,
         77.5, 246428},
        // New rule: the 302 best of 304 (2014-06 and 2014-05 dropped).
        {"ley2013-b5-mujer-lagunas-2026-dos-ventanas-minimos-brecha", "2001-01", "2026-04", 304, 3285600,
         27922749 - 73670 - 73691, 88159, 100, 101000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escenario);
        std::ifstream f(fs::path(JUB_ESCENARIOS) / (std::string(c.escenario) + ".json"));
        std::stringstream t;
        t << f.rdbuf();
        const auto lectura = cli::LeerEscenario(t.str());
        ASSERT_TRUE(lectura.escenario) << lectura.error.mensaje;
        const Resultado r = Calcular(cli::EntradaDe(*lectura.escenario), p);
        ASSERT_TRUE(r.ley2013);
        const Ley2013& l = *r.ley2013;
        ASSERT_TRUE(l.conPension);
        const auto& v = l.base.aplicada;
        EXPECT_EQ(ley::desde2013::TextoMes(v.primero), c.desde);
        EXPECT_EQ(ley::desde2013::TextoMes(v.ultimo), c.hasta);
        EXPECT_EQ(v.meses, c.meses);
        EXPECT_EQ(v.sumaNominal, c.sumaNominal);
        EXPECT_EQ(v.sumaActualizada, c.sumaActualizada);
        EXPECT_EQ(l.base.importe, c.baseReguladora);
        EXPECT_DOUBLE_EQ(l.porcentajeTotal.ComoDouble(), c.porcentajeTotal);
        EXPECT_EQ(l.pension, c.pension);
    }
}

TEST(CalculoLey2013, WorkedExamplesDetails) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    const Parametros p = CargarParametros(db);
    auto calcular = [&](const char* nombre) {
        std::ifstream f(std::filesystem::path(JUB_ESCENARIOS) / (std::string(nombre) + ".json"));
        std::stringstream t;
        t << f.rdbuf();
        return Calcular(cli::EntradaDe(*cli::LeerEscenario(t.str()).escenario), p);
    };
    {
        // B3: 35 months 28 days early = 36 months, 22,50 % (art. 207.2, band
        // below 38 y 6 m); the cap 3.058,81 × (1 − 0,50 % × 12) = 2.875,28,
        // not reached; six months as a job seeker.
        const Resultado r = calcular("ley2013-b3-anticipada-involuntaria-2023-lagunas");
        ASSERT_TRUE(r.ley2013 && r.ley2013->reduccion && r.ley2013->anticipada);
        EXPECT_EQ(r.ley2013->modalidad, ley::desde2013::Modalidad2013::AnticipadaInvoluntaria);
        EXPECT_EQ(r.ley2013->reduccion->meses, 36);
        EXPECT_DOUBLE_EQ(r.ley2013->reduccion->coeficiente.ComoDouble(), 22.5);
        EXPECT_EQ(r.ley2013->anticipada->tope, 287528);
        EXPECT_EQ(r.ley2013->carrera.mesesTotales, 460);
        EXPECT_EQ(r.ley2013->edadOrdinaria.fecha, Fecha::desdeAMD(2026, 7, 15));
    }
    {
        // B5: the old rule 300/350 gives 856,28; the new one is taken;
        // minimum 936,20 (65+, no spouse): complement 54,61; gender gap
        // 2 × 36,90 = 73,80.
        const Resultado r = calcular("ley2013-b5-mujer-lagunas-2026-dos-ventanas-minimos-brecha");
        ASSERT_TRUE(r.ley2013 && r.ley2013->base.comparada);
        EXPECT_EQ(r.ley2013->base.aplicada.regla, "nueva 209.1");
        EXPECT_EQ(r.ley2013->base.comparada->meses, 300);
        EXPECT_EQ(r.ley2013->base.comparada->sumaNominal, 3285600);
        EXPECT_EQ(r.ley2013->base.comparada->baseReguladora, 85628);
        EXPECT_EQ(r.ley2013->carrera.mesesTotales, 491);
        EXPECT_EQ(r.ley2013->complementoMinimos, 5461);
        EXPECT_EQ(r.ley2013->brecha.importe, 7380);
        EXPECT_EQ(r.ley2013->pension, 101000);
        EXPECT_FLOAT_EQ(r.supuesto.TotalBruto, 1010.0f);
    }
}

namespace {

// Reference tables made by hand for the transitional clause from 2021: the
// maximum base is 3000,00 in every month of 1970-2023, every price index is
// 100, the maximum pension 5000,00, the minimums 600,00 to 700,00. A window
// of N months at the maximum then gives N × 3000 / (N × 7 / 6) = 2571,43
// under both laws (180 / 210, 288 / 336, 300 / 350).
Parametros TablasHasta2023() {
    Parametros p;
    for (int ano = 1970; ano <= 2023; ++ano) {
        const std::string a = std::to_string(ano);
        for (int mes = 1; mes <= 12; ++mes) {
            FilaMaxMin f;
            f.Maximo = 3000.0f;
            for (const char* codigo : {"GEN", "AUT", "EH", "AA", "AP", "CAR"}) f.Minimo[codigo] = 500.0f;
            p.tablas.PonerMaxMin(a, (mes < 10 ? "0" : "") + std::to_string(mes), f);
            if (ano >= 2002) {
                FilaFicticios puente;
                puente.M.fill(100.0);
                p.tablas.PonerFicticios(a + (mes < 10 ? "0" : "") + std::to_string(mes), puente);
            }
        }
        std::array<Single, 12> indices;
        indices.fill(100.0f);
        p.tablas.PonerIpc("wjIPC92", ano, indices);
        p.tablas.PonerIpc("wjIPC2100", ano, indices);
        p.tablas.PonerMaxMinJub(a, {.MinCon65 = 700.0f, .MinSin65 = 600.0f, .MinCon60 = 650.0f, .MinSin60 = 550.0f,
                                    .Tope = 5000.0f, .Sovi = 400.0f});
    }
    p.fTopeSupuesto = Fecha::desdeAMD(2023, 12, 31);
    p.fMaxMinReales = Fecha::desdeAMD(2023, 12, 31);
    p.hoy = Fecha::desdeAMD(2026, 12, 18);
    return p;
}

}  // namespace

// With the transitional clause declared, from 1 January 2021 the pension is
// the higher of the two laws' (LGSS DT 4.5); before, the earlier law's
// alone. Each career works at the maximum base to the day before the
// causing date, 1 July, and retires ordinarily; figures worked on paper.
TEST(CalculoLey2013, TheClauseFrom2021TakesTheMoreFavourableLaw) {
    const Parametros p = TablasHasta2023();
    const std::string k40 = "Ley 40/2007", k27 = "Ley 27/2011 y posteriores (jubilaciones desde 2013)";
    struct Caso {
        const char* que;
        int ano;           // of the causing date, 1 July
        Fecha nacimiento;
        Fecha alta;        // the career runs to 30 June of `ano`
        Sexo sexo;
        int hijos;
        bool comparada;    // both laws worked out
        std::string ley;   // the law taken
        float total;       // the monthly pension taken
        std::int64_t otra;  // the other law's, cents
    } casos[] = {
        // A man of 66 years and 3 months with 35 years 3 months (12875
        // days: 35 × 365 + 9 leap days + 91). Ley 40/2007: 180 × 3000 / 210
        // = 2571,43 at 100 % (35 years) plus 2 % for the whole year past 65
        // (art. 163.2 LGSS 1994 as worded by Ley 40/2007): 102 % = 2622,8586
        // = 2622,86.
        // 2020: the clause keeps Ley 40/2007 alone.
        {"2020, solo la anterior", 2020, Fecha::desdeAMD(1954, 3, 15), Fecha::desdeAMD(1985, 4, 1), Sexo::Hombre, 0,
         false, k40, 2622.86f, 0},
        // The later law: 423 months, 50 + 106 × 0,21 + 137 × 0,19 = 98,29 %,
        // over the same 2571,43 = 2527,458... = 2527,46; past the ordinary
        // age of 2021 (66 below 37 y 3 m) and of 2022 (66 y 2 m below
        // 37 y 6 m) by less than a year: no bonus.
        {"2021, la anterior es mayor", 2021, Fecha::desdeAMD(1955, 3, 15), Fecha::desdeAMD(1986, 4, 1), Sexo::Hombre,
         0, true, k40, 2622.86f, 252746},
        {"2022, la anterior es mayor", 2022, Fecha::desdeAMD(1956, 3, 15), Fecha::desdeAMD(1987, 4, 1), Sexo::Hombre,
         0, true, k40, 2622.86f, 252746},
        // 38 years at 65 and 4 months: 100 % under both, ordinary age 65, no
        // whole year past it; a woman with two
        // children adds the gender-gap complement of art. 60 LGSS under the
        // later law only: 2 × 27,00 (2021), 2 × 28,00 (2022).
        {"2021, la posterior es mayor", 2021, Fecha::desdeAMD(1956, 2, 10), Fecha::desdeAMD(1983, 7, 1), Sexo::Mujer,
         2, true, k27, 2625.43f, 257143},
        {"2022, la posterior es mayor", 2022, Fecha::desdeAMD(1957, 2, 10), Fecha::desdeAMD(1984, 7, 1), Sexo::Mujer,
         2, true, k27, 2627.43f, 257143},
        // The same pension under both (a man, 38 years): the declared law.
        {"2021, iguales", 2021, Fecha::desdeAMD(1956, 2, 10), Fecha::desdeAMD(1983, 7, 1), Sexo::Hombre, 0, true, k40,
         2571.43f, 257143},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        Entrada e = Carrera(Fecha::desdeAMD(c.ano, 7, 1), true);
        e.nacimiento = c.nacimiento;
        e.periodos[0].desde = c.alta;
        e.periodos[0].hasta = Fecha::desdeAMD(c.ano, 6, 30);
        e.sexo = c.sexo;
        e.hijos = c.hijos;
        const Resultado r = Calcular(e, p);
        ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje;
        ASSERT_EQ(r.ventanaFinal, "frmResumen");
        EXPECT_EQ(r.ley, c.ley);
        EXPECT_FLOAT_EQ(r.supuesto.TotalBruto, c.total);
        // The later law's figures are the result's only when it is taken.
        EXPECT_EQ(r.ley2013.has_value(), c.ley == k27);
        const std::string& obs = r.supuesto.Observaciones;
        ASSERT_EQ(r.clausula.has_value(), c.comparada);
        if (!c.comparada) {
            EXPECT_EQ(obs.find("cláusula transitoria"), std::string::npos) << obs;
            continue;
        }
        EXPECT_EQ(r.clausula->tomadaLeyDeLaFecha, c.ley == k27);
        EXPECT_EQ(r.clausula->leyTomada, c.ley);
        EXPECT_EQ(r.clausula->otraLey, c.ley == k27 ? k40 : k27);
        EXPECT_EQ(r.clausula->importeTomada, std::llround(c.total * 100.0));
        EXPECT_EQ(r.clausula->importeOtraLey, c.otra);
        // The summary's observations say it: both laws, the one applied, the
        // other one's pension.
        const std::string otra = c.otra == 252746 ? "2.527,46" : "2.571,43";
        const bool iguales = c.otra == std::llround(c.total * 100.0);
        const std::string eleccion =
            iguales ? "las dos dan la misma pensión y se aplica la declarada, " : "se aplica la más favorable, ";
        EXPECT_NE(obs.find("se ha calculado la pensión por las dos leyes y " + eleccion + c.ley + ";"),
                  std::string::npos)
            << obs;
        EXPECT_NE(obs.find("por " + r.clausula->otraLey + " sería de " + otra + " euros al mes."), std::string::npos)
            << obs;
    }
}

// Partial retirement with the clause in 2021: the later law gives no amount
// for the modality, so the earlier law's is taken and the note says the
// other law gives no pension, with its reason, rather than an amount of 0.
TEST(CalculoLey2013, TheClauseKeepsTheEarlierLawWhereTheLaterGivesNoPension) {
    // 66 years, 20 years to 2009 and 7 more from 2014 to the causing date.
    Entrada e = Carrera(Fecha::desdeAMD(2021, 3, 15), true);
    e.nacimiento = Fecha::desdeAMD(1955, 3, 1);
    e.periodos[0].desde = Fecha::desdeAMD(1990, 1, 1);
    e.periodos[0].hasta = Fecha::desdeAMD(2009, 12, 31);
    PeriodoEntrada beta = e.periodos[0];
    beta.empresa = "BETA";
    beta.desde = Fecha::desdeAMD(2014, 1, 1);
    beta.hasta = Fecha::desdeAMD(2021, 3, 15);
    e.periodos.push_back(beta);
    e.modalidad = kJubParcial;
    e.porcentajeParcial = "50";
    const Resultado r = Calcular(e, TablasHasta2023());
    ASSERT_FALSE(r.rechazo) << r.rechazo->mensaje;
    ASSERT_EQ(r.ventanaFinal, "frmResumen");
    EXPECT_EQ(r.ley, "Ley 40/2007");
    EXPECT_FALSE(r.ley2013);
    ASSERT_TRUE(r.clausula);
    EXPECT_FALSE(r.clausula->tomadaLeyDeLaFecha);
    EXPECT_FALSE(r.clausula->otraConPension);
    EXPECT_FALSE(r.clausula->motivosOtraLey.empty());
    EXPECT_EQ(r.clausula->importeOtraLey, 0);
    EXPECT_GT(r.supuesto.TotalBruto, 0.0f);
    EXPECT_EQ(r.clausula->importeTomada, std::llround(r.supuesto.TotalBruto * 100.0));
    const std::string& obs = r.supuesto.Observaciones;
    EXPECT_NE(obs.find("por Ley 27/2011 y posteriores (jubilaciones desde 2013) no resultaría pensión. " +
                       r.clausula->motivosOtraLey.front()),
              std::string::npos)
        << obs;
    EXPECT_EQ(obs.find("sería de"), std::string::npos) << obs;
}
