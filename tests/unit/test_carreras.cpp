// Whole careers through the consolidation: the seven net lists and their
// tallies.
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"

using namespace jub;
using prueba::D;
using prueba::Neta;
using prueba::Netas;
using prueba::Periodo;

namespace {

// Runs whole working lives through the consolidation and checks the seven net lists, their day
// tallies and the conditions drawn from them. The steps follow a fixed order: the retirement date
// is set first, the specific window must be found before the periods are consolidated, and the
// registration status is worked out last. The ASSERT inside this helper leaves only the helper, so
// a test goes on to its own checks even after it fails. Each test then compares the lists by
// position: 0 is the merged career, 1 to 6 hold one regime each.
void Calcular(clsSupuesto& s, const char* jubilacion) {
    s.fJubilacion(D(jubilacion));
    s.CalculoDefinitivo = true;
    s.HallarUltimaEmpresa();
    s.CalcularUnAnoAntes();
    ASSERT_TRUE(s.CalcularInicioEspecifico());
    s.ConsolidarPeriodos();
    s.CalcularSituacionAlta();
}

}  // namespace

TEST(Carreras, RailwayWorkerThenCoalSelfEmployedAndDomesticWork) {
    clsSupuesto s;
    // The periods are given out of date order and overlap on purpose: coal inside the railway
    // years, and self-employment with part-time work in 1988 and 1989. The merged list must cut
    // them into stretches that share no day.
    s.Periodos = {
        Periodo("General", " RENFE ", "01/03/1967", "31/12/1979"),
        Periodo("Carbón", " HUNOSA ", "01/01/1975", "31/12/1976"),
        Periodo("Autónomos", " PROPIA ", "01/01/1980", "31/12/1989"),
        Periodo("General", " ACME ", "01/01/1988", "31/12/1995", "50,00"),
        Periodo("General", " PARO ", "01/01/1996", "31/12/1996"),
        Periodo("Empleados hogar", " CASA ", "01/01/1997", "31/12/2010", "50,00"),
        Periodo("Agrario ajena", " CORTIJO ", "01/06/1960", "31/12/1965"),
    };
    Calcular(s, "31/12/2010");

    // List 0 counts each day once, so the railway years split around the coal years (2863 + 731 +
    // 1095 = 4689 days), while list 1 keeps them whole. Half-time days are halved and then
    // multiplied by 1.5, a half day going up at both steps: 1990 to 1995 has 2191 days, 1095.5
    // gives 1096, and 1096 x 1.5 = 1644. The unemployment year 1996 appears in no list.
    const std::array<std::vector<Neta>, kNumListasNetas> esperadas = {{
        {
            {"Agrario ajena", " CORTIJO ", "01/06/1960", "31/12/1965", "100,00", "2040"},
            {"General", " RENFE ", "01/03/1967", "31/12/1974", "100,00", "2863"},
            {"General", " HUNOSA ", "01/01/1975", "31/12/1976", "100,00", "731"},
            {"General", " RENFE ", "01/01/1977", "31/12/1979", "100,00", "1095"},
            {"Autónomos", " PROPIA ", "01/01/1980", "31/12/1987", "100,00", "2922"},
            {"General", " PROPIA ", "01/01/1988", "31/12/1989", "100,00", "731"},
            {"General", " ACME ", "01/01/1990", "31/12/1995", "50,00", "1644"},
            {"Empleados hogar", " CASA ", "01/01/1997", "31/12/2010", "50,00", "3836"},
        },
        {
            {"General", " RENFE ", "01/03/1967", "31/12/1979", "100,00", "4689"},
            {"General", " ACME ", "01/01/1988", "31/12/1995", "50,00", "2192"},
        },
        {{"Carbón", " HUNOSA ", "01/01/1975", "31/12/1976", "100,00", "731"}},
        {{"Autónomos", " PROPIA ", "01/01/1980", "31/12/1989", "100,00", "3653"}},
        {{"Agrario ajena", " CORTIJO ", "01/06/1960", "31/12/1965", "100,00", "2040"}},
        {},
        {{"Empleados hogar", " CASA ", "01/01/1997", "31/12/2010", "50,00", "3836"}},
    }};
    for (std::size_t i = 0; i < kNumListasNetas; ++i) EXPECT_EQ(Netas(s.PeriodosNetos[i]), esperadas[i]) << "list " << i;

    const std::array<Single, kNumListasNetas> dias = {15862, 6881, 731, 3653, 2040, 0, 3836};
    // Of the ACME work only its last day, 31/12/1995, falls inside the window, which gives 1 in
    // list 1 and 3836 + 1 = 3837 in list 0.
    const std::array<Single, kNumListasNetas> diasEsp = {3837, 1, 0, 0, 0, 0, 3836};  // window from 31/12/1995
    // A regime without periods, here list 5, keeps 01/01/1900 as its end date.
    const std::array<const char*, kNumListasNetas> fin = {"31/12/2010", "31/12/1995", "31/12/1976", "31/12/1989",
                                                          "31/12/1965", "01/01/1900", "31/12/2010"};
    for (std::size_t i = 0; i < kNumListasNetas; ++i) {
        EXPECT_EQ(s.DiasCotRegimen[i], dias[i]) << "list " << i;
        EXPECT_EQ(s.DiasEspRegimen[i], diasEsp[i]) << "list " << i;
        EXPECT_EQ(s.fFinRegimen[i], D(fin[i])) << "list " << i;
    }
    EXPECT_EQ(s.TotalDiasCot, 15862);
    EXPECT_EQ(s.TotalDiasEspecifica, 3837);
    EXPECT_EQ(s.fInicioEspecifico, D("31/12/1995"));
    EXPECT_TRUE(s.PeriodosSuperpuestos);
    // A railway worker who started in March 1967 keeps the mutualist condition.
    EXPECT_TRUE(s.CondicionMutualista);
    EXPECT_TRUE(s.TieneBonifMutualista);
    EXPECT_EQ(s.DiasCotizadosDesde60, 15862);
    // These are the farm days of 1960 to 1965, the only ones in this career before 1967.
    EXPECT_EQ(s.DiasSovi, 2040);
    EXPECT_EQ(s.DiasCuotaSovi, 0);  // farm work before 04/1973 earns no extra pay
    EXPECT_FALSE(s.CotizoRetiroObrero);
    EXPECT_EQ(s.DiasServicioMilitar, 0);
    // Half-time work counts with the same 1.5 factor as its days: 50 x 1.5 = 75.
    EXPECT_EQ(s.PorcentajeParcialidad, 75);
    EXPECT_EQ(s.UltimaEmpresa, " CASA ");
    EXPECT_EQ(s.RegimenUltimaEmpresa, "Empleados hogar");
    EXPECT_EQ(s.SituacionAlta, 1);
    // The period list is left sorted by start date.
    EXPECT_EQ(s.Periodos.front().Empresa, " CORTIJO ");
    EXPECT_EQ(s.Periodos.back().Empresa, " CASA ");
}

TEST(Carreras, MilitaryServiceFarmWorkAndASpecialAgreementUntilRetirement) {
    clsSupuesto s;
    // Two overlaps matter here: 1985 is both ACME and own-account farm work, and from June to
    // December 1990 both kinds of farm work run together at different percentages.
    s.Periodos = {
        Periodo("General", " SERVICIO MILITAR OBLIGATORIO ", "01/02/1970", "31/07/1971"),
        Periodo("General", " ACME ", "01/09/1971", "31/12/1985"),
        Periodo("Agrario propia", " FINCA ", "01/01/1985", "31/12/1990"),
        Periodo("Agrario ajena", " CORTIJO ", "01/06/1990", "31/12/1991", "50,00"),
        Periodo("General", " INCAPACIDAD TEMPORAL ", "01/01/1992", "31/03/1992"),
        Periodo("General", " CONVENIO ESPECIAL ", "01/04/1992", "15/06/2010"),
    };
    Calcular(s, "15/06/2010");

    // In an overlap the merged stretch can take its regime from one period and its company from
    // the other: 1985 is General under FINCA. Military service stays in the lists with 0 days, and
    // the temporary incapacity of early 1992 is left out of all of them.
    const std::array<std::vector<Neta>, kNumListasNetas> esperadas = {{
        {
            {"General", " SERVICIO MILITAR OBLIGATORIO ", "01/02/1970", "31/07/1971", "100,00", "0"},
            {"General", " ACME ", "01/09/1971", "31/12/1984", "100,00", "4871"},
            {"General", " FINCA ", "01/01/1985", "31/12/1985", "100,00", "365"},
            {"Agrario propia", " FINCA ", "01/01/1986", "31/05/1990", "100,00", "1612"},
            {"Agrario ajena", " FINCA ", "01/06/1990", "31/12/1990", "100,00", "214"},
            {"Agrario ajena", " CORTIJO ", "01/01/1991", "31/12/1991", "50,00", "275"},
            {"General", " CONVENIO ESPECIAL ", "01/04/1992", "15/06/2010", "100,00", "6650"},
        },
        {
            {"General", " SERVICIO MILITAR OBLIGATORIO ", "01/02/1970", "31/07/1971", "100,00", "0"},
            {"General", " ACME ", "01/09/1971", "31/12/1985", "100,00", "5236"},
            {"General", " CONVENIO ESPECIAL ", "01/04/1992", "15/06/2010", "100,00", "6650"},
        },
        {},
        {},
        {{"Agrario ajena", " CORTIJO ", "01/06/1990", "31/12/1991", "50,00", "435"}},
        {{"Agrario propia", " FINCA ", "01/01/1985", "31/12/1990", "100,00", "2191"}},
        {},
    }};
    for (std::size_t i = 0; i < kNumListasNetas; ++i) EXPECT_EQ(Netas(s.PeriodosNetos[i]), esperadas[i]) << "list " << i;

    const std::array<Single, kNumListasNetas> dias = {13987, 11886, 0, 0, 435, 2191, 0};
    // The window runs from 15/06/1995 to 15/06/2010 with both ends counted: 15 x 365 + 4 leap days
    // + 1 = 5480, all under the special agreement.
    const std::array<Single, kNumListasNetas> diasEsp = {5480, 5480, 0, 0, 0, 0, 0};
    for (std::size_t i = 0; i < kNumListasNetas; ++i) {
        EXPECT_EQ(s.DiasCotRegimen[i], dias[i]) << "list " << i;
        EXPECT_EQ(s.DiasEspRegimen[i], diasEsp[i]) << "list " << i;
    }
    // The service lasted 546 days, from 01/02/1970 to 31/07/1971, but only 365 are credited, and
    // they are kept apart from the contributed days.
    EXPECT_EQ(s.DiasServicioMilitar, 365);
    EXPECT_FALSE(s.CondicionMutualista);
    EXPECT_FALSE(s.TieneBonifMutualista);
    // The half-time farm work ended in 1991, before the window opens, and the percentage stays
    // whole.
    EXPECT_EQ(s.PorcentajeParcialidad, 100);
    EXPECT_EQ(s.fFinRegimen[0], D("15/06/2010"));
    EXPECT_EQ(s.fFinRegimen[4], D("31/12/1991"));
    EXPECT_EQ(s.fFinRegimen[5], D("31/12/1990"));
    EXPECT_EQ(s.SituacionAlta, 2);  // a special agreement is assimilated to work
}
