// The rules of 2008 looked up by the year of retirement.
#include <gtest/gtest.h>

#include "engine/ley.h"

using namespace jub;

TEST(Ley, PartialRetirementPhaseInByYear) {
    struct Caso {
        int ano, edadAnos, edadMeses, anosCotizados, antiguedad;
        const char* porcentaje;
    } casos[] = {
        {2005, 60, 0, 18, 2, "15"},  // before the phase-in: the figures of its first year
        {2008, 60, 0, 18, 2, "15"},  {2009, 60, 2, 21, 3, "18"}, {2010, 60, 4, 24, 4, "20"},
        {2011, 60, 6, 27, 5, "22"},  {2012, 60, 8, 30, 6, "25"}, {2013, 60, 10, 30, 6, "25"},
        {2014, 61, 0, 30, 6, "25"},  {2030, 61, 0, 30, 6, "25"},
    };
    for (const auto& c : casos) {
        const ley::ReglaParcial& r = ley::ParcialDelAno(c.ano);
        EXPECT_EQ(r.edadAnos, c.edadAnos) << c.ano;
        EXPECT_EQ(r.edadMeses, c.edadMeses) << c.ano;
        EXPECT_EQ(r.anosCotizados, c.anosCotizados) << c.ano;
        EXPECT_EQ(r.antiguedad, c.antiguedad) << c.ano;
        EXPECT_EQ(r.porcentaje, c.porcentaje) << c.ano;
    }
}

TEST(Ley, PercentageByYearsAndReductionsForEarlyRetirement) {
    const std::pair<float, float> escala[] = {{10, 50},  {15, 50},   {16, 53},    {25, 80},
                                              {26, 82},  {34, 98},   {35, 100},   {42, 100},
                                              {20.5f, 66.5f}};
    for (auto [anos, porcentaje] : escala) EXPECT_FLOAT_EQ(ley::PorcentajePorAnos(anos), porcentaje) << anos;

    struct Caso {
        bool involuntario;
        int anos;
        bool leyMedidas;
        float reduccion;
    } casos[] = {
        {false, 40, true, 8},  {true, 29, true, 8},   {true, 30, true, 7.5f}, {true, 30, false, 8},
        {true, 34, false, 7.5f}, {true, 35, true, 7}, {true, 37, true, 7},    {true, 38, true, 6.5f},
        {true, 39, true, 6.5f},  {true, 40, true, 6},  {true, 45, false, 6},
    };
    for (const auto& c : casos)
        EXPECT_FLOAT_EQ(ley::ReduccionPorAno(c.involuntario, c.anos, c.leyMedidas), c.reduccion)
            << c.involuntario << " " << c.anos << " " << c.leyMedidas;
}

TEST(Ley, TheLawOf2008AppliesFromItsFirstDay) {
    EXPECT_FALSE(ley::RigeLeyMedidas(Fecha::desdeAMD(2007, 12, 31)));
    EXPECT_TRUE(ley::RigeLeyMedidas(Fecha::desdeAMD(2008, 1, 1)));
    // The generic period: 15 years before the law, the transition after it.
    const Fecha nacio65En2010 = Fecha::desdeAMD(2010, 5, 1);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2007, 12, 31), nacio65En2010, 100), 5475);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2008, 9, 15), nacio65En2010, 100), 4777);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), nacio65En2010, 100), 5393);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2013, 1, 2), nacio65En2010, 100), 5475);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2015, 3, 15), nacio65En2010, 50), 5414);
    EXPECT_EQ(ley::DiasGenericaNecesarios(Fecha::desdeAMD(2012, 9, 15), Fecha::desdeAMD(2007, 6, 1), 100), 4700);
}
