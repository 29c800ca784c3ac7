// The calculation of a retirement from 1-1-2013 under the later law, on
// reference tables made by hand so that every figure can be worked out on
// paper: the maximum base is 1000,00 to 1997 and 3000,00 from 1998, every
// price index is 100, the maximum pension 5000,00, the minimum 600,00.
//
// The career: General scheme, full time, 01/01/1990 to 31/12/2012 (8401
// days), born 01/01/1947, bases filled with the maximum.
#include <gtest/gtest.h>

#include "engine/calculo.h"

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
    // (31 years and a half), then unemployed (PARO) to the retirement, after
    // a dismissal: Ley 40/2007 opens early retirement for involuntary
    // cessation with 30 years, but from 2013 it asks 33 years contributed
    // (art. 161 bis.2 as worded by Ley 27/2011), which this career lacks.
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
    EXPECT_EQ(r.modalidadesHabilitadas, std::vector<int>{kJubAnticipadaCeseInvoluntario});
    ASSERT_TRUE(r.ley2013);
    EXPECT_EQ(r.ley2013->modalidad, ley::desde2013::Modalidad2013::AnticipadaInvoluntaria);
    EXPECT_FALSE(r.ley2013->conPension);
    ASSERT_FALSE(r.ley2013->motivos.empty());
    EXPECT_NE(r.ley2013->motivos.front().find("33"), std::string::npos) << r.ley2013->motivos.front();
    EXPECT_FLOAT_EQ(r.supuesto.ImportePension, 0.0f);
    EXPECT_FLOAT_EQ(r.supuesto.TotalBruto, 0.0f);
}
