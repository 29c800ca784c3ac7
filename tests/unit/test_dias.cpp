/*
 * Checks the day counts behind a contribution record through static functions of clsSupuesto:
 * which special situation an employer text names, how many contributed and extra-pay days a period
 * yields, and which of two regimes wins. Most tests are tables of literal cases run through one
 * loop, with the row's inputs streamed into the failure message. The calls get their input as
 * arguments, so rows can be added or reordered freely. The employer text also feeds the day count,
 * where a situation such as PARO brings it to zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scenario/clsSupuesto.h"
#include "periodos_prueba.h"

using namespace jub;
using prueba::D;

// Surrounding spaces and case do not matter, but the keyword must end at a space or at the end of
// the text, so "paro involuntario" matches and "PAROS" does not. Some keywords are whole phrases:
// "CONVENIO" or "SERVICIO MILITAR" alone names nothing.
TEST(Situaciones, EmployerNamesASituationOnlyAsAWholeLeadingWord) {
    using S = clsSupuesto;
    struct Caso {
        const char* empresa;
        const char* codigo;  // the code it names, "" for none
    } casos[] = {
        {"PARO", "PARO"},
        {" PARO ", "PARO"},
        {"paro involuntario", "PARO"},
        {"PAROS", ""},
        {"EL PARO", ""},
        {" DESEMPLEO ", "DESE"},
        {"DESEMPLEOS", ""},
        {"subsidio mayores 52 años", "SUBS"},  // upper-cased with its Ñ
        {"SUBSIDIO MAYORES 52", ""},
        {" CONVENIO ESPECIAL ", "CONV"},
        {"CONVENIO", ""},
        {"INCAPACIDAD TEMPORAL", "INCA"},
        {"INVALIDEZ PROVISIONAL", "INVA"},
        {" SERVICIO MILITAR OBLIGATORIO ", "SMO"},
        {"SERVICIO MILITAR", ""},
        {" RENFE ", ""},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : casos) {
        const std::string codigo = c.codigo;
        // Tells whether the row's code is among those listed. For a row with no code it is false
        // for every list, so the one codigo column gives the expected answer of all the group
        // functions below.
        auto es = [&](std::initializer_list<const char*> codigos) {
            for (const char* k : codigos)
                if (codigo == k) return true;
            return false;
        };
        const std::string e = c.empresa;
        // Each text is tried against all seven codes, so a row also proves that it names no second
        // situation.
        for (const char* k : {"PARO", "INCA", "INVA", "DESE", "SUBS", "CONV", "SMO"})
            EXPECT_EQ(S::EsSituacion(e, k), codigo == k) << "'" << e << "' " << k;
        EXPECT_EQ(S::EnParo(e), es({"PARO"})) << e;
        EXPECT_EQ(S::EnDesempleo(e), es({"DESE"})) << e;
        EXPECT_EQ(S::EnConvenio(e), es({"CONV"})) << e;
        EXPECT_EQ(S::EnServicioMilitar(e), es({"SMO"})) << e;
        EXPECT_EQ(S::EnParoSubs(e), es({"PARO", "SUBS"})) << e;
        EXPECT_EQ(S::EnParoSubsConv(e), es({"PARO", "SUBS", "CONV"})) << e;
        EXPECT_EQ(S::EnParoDeseSubs(e), es({"PARO", "DESE", "SUBS"})) << e;
        EXPECT_EQ(S::EnParoDeseSubsConv(e), es({"PARO", "DESE", "SUBS", "CONV"})) << e;
        EXPECT_EQ(S::EnDeseSubsConv(e), es({"DESE", "SUBS", "CONV"})) << e;
        EXPECT_EQ(S::EnParoIncaInva(e), es({"PARO", "INCA", "INVA"})) << e;
        EXPECT_EQ(S::EnParoIncaInvaDeseSubs(e), es({"PARO", "INCA", "INVA", "DESE", "SUBS"})) << e;
    }
}

TEST(Situaciones, BlankOrUnknownCodeMatchesNothing) {
    EXPECT_FALSE(clsSupuesto::EsSituacion("PARO", ""));
    EXPECT_FALSE(clsSupuesto::EsSituacion("PARO", " "));
    // A blank employer and an empty code would be equal after trimming, yet they must not count as
    // a match.
    EXPECT_FALSE(clsSupuesto::EsSituacion(" ", ""));
    EXPECT_FALSE(clsSupuesto::EsSituacion("PARO", "PAR"));
    EXPECT_FALSE(clsSupuesto::EsSituacion("DESEMPLEO", "DESEMPLEO"));  // codes, not keywords
}

TEST(DiasCotizados, DaysOfOnePeriod) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* porcentaje;
        const char* empresa;
        // Compared with no tolerance: if the product of the 10,10 row landed a hair above 101, it
        // would round up to 102 and end as 153.
        Single dias;
    } casos[] = {
        {"01/01/2000", "31/12/2000", "100,00", "ACME", 366},
        {"01/01/2000", "01/01/2000", "100,00", "ACME", 1},
        {"01/01/2000", "31/12/2000", "100,00", " PARO ", 0},
        {"01/01/2000", "31/12/2000", "100,00", "SERVICIO MILITAR OBLIGATORIO", 0},
        {"01/01/2000", "31/12/2000", "100,00", "INCAPACIDAD TEMPORAL", 0},
        {"01/01/2000", "31/12/2000", "100,00", "INVALIDEZ PROVISIONAL", 0},
        {"01/01/2000", "31/12/2000", "100,00", " DESEMPLEO ", 366},  // unemployment benefit contributes
        {"01/01/2000", "09/04/2000", "50,00", "ACME", 75},           // 100 days: 50, then 75
        {"01/01/2000", "09/04/2000", "10,00", "ACME", 15},           // 10, then 15
        {"01/01/2000", "09/04/2000", "80,00", "ACME", 100},          // 120, capped at 100
        {"01/01/2000", "09/04/2000", "33,33", "ACME", 51},           // 33.33 up to 34, then 51
        {"01/01/2000", "26/09/2002", "10,10", "ACME", 152},          // 1000 days: exactly 101, then 151.5 up to 152
        {"01/01/2000", "03/01/2000", "50,00", "ACME", 3},            // 1.5 up to 2, then 3
        {"01/01/2000", "09/04/2000", "0,00", "ACME", 0},
        {"01/01/2000", "09/04/2000", "50,00", "PARO", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(clsSupuesto::DiasCotizados(D(c.desde), D(c.hasta), c.porcentaje, c.empresa), c.dias)
            << c.desde << "-" << c.hasta << " " << c.porcentaje << " " << c.empresa;
}

// Both limit days belong to the gap, which is 1605 days long (3652 - 2047). The days before and
// after it are added first and rounded together: 01/12/1993 to 01/05/1998 leaves 8 days, 1.6 up to
// 2, then 3. Rounding each side apart would give 3 + 2 = 5.
TEST(DiasCotizados, BelowThirtyPercentTheDaysFrom08121993To30041998DoNotCount) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* porcentaje;
        Single dias;
    } casos[] = {
        // 1437 days before the gap and 610 after: 409.4 up to 410, then 615.
        {"01/01/1990", "31/12/1999", "20,00", 615},
        // At 30 % nothing is removed: 3652 days, 1095.6 up to 1096, then 1644.
        {"01/01/1990", "31/12/1999", "30,00", 1644},
        // 29.99 %: the gap goes (2047 x 0.2999 = 613.9 up to 614, then 921).
        {"01/01/1990", "31/12/1999", "29,99", 921},
        {"01/01/1995", "31/12/1996", "20,00", 0},    // wholly inside the gap
        {"08/12/1993", "30/04/1998", "20,00", 0},    // exactly the gap
        {"01/01/1995", "31/05/1998", "20,00", 11},   // 31 days after it: 6.2 up to 7, then 10.5 up to 11
        {"01/12/1993", "31/12/1994", "20,00", 3},    // 7 days before it: 1.4 up to 2, then 3
        {"01/12/1993", "30/04/1998", "20,00", 3},    // ends on the gap's last day
        {"01/12/1993", "01/05/1998", "20,00", 3},    // 7 + 1 days: 1.6 up to 2, then 3
        {"01/01/1990", "07/12/1993", "20,00", 432},  // ends before the gap: 1437 days, 287.4 -> 288 -> 432
        {"01/05/1998", "31/12/1999", "20,00", 183},  // starts after it: 610 days, 122 -> 183
    };
    for (const auto& c : casos)
        EXPECT_EQ(clsSupuesto::DiasCotizados(D(c.desde), D(c.hasta), c.porcentaje, "ACME"), c.dias)
            << c.desde << "-" << c.hasta << " " << c.porcentaje;
}

TEST(DiasCotizados, UnreadablePercentageIsAnError) {
    EXPECT_THROW(clsSupuesto::DiasCotizados(D("01/01/2000"), D("31/12/2000"), "mitad", "ACME"), ErrorDatos);
    // An empty percentage is refused here, whereas DiasCuota reads it as 100.
    EXPECT_THROW(clsSupuesto::DiasCotizados(D("01/01/2000"), D("31/12/2000"), "", "ACME"), ErrorDatos);
}

TEST(DiasCuota, ExtraPayDaysByRegimeAndEra) {
    struct Caso {
        const char* desde;
        const char* hasta;
        const char* regimen;
        const char* porcentaje;
        int dias;  // integer part, as the callers take it
    } casos[] = {
        // 3652 x 44 / 365 = 440.24; 3653 x 49 / 365 = 490.40; 2191 x 56 / 365 = 336.15.
        {"01/01/1950", "31/12/1959", "General", "100,00", 440},
        {"01/01/1960", "31/12/1969", "General", "100,00", 490},
        {"01/01/1970", "31/12/1975", "General", "100,00", 336},
        {"01/01/1950", "31/12/1975", "General", "100,00", 1266},  // 1266.80 over the three eras
        {"01/01/1950", "31/12/1975", "Carbón", "100,00", 1266},
        {"01/01/1950", "31/12/1975", "General", "", 1266},  // empty percentage counts as 100
        {"01/01/1950", "31/12/1959", "General", "50,00", 220},
        {"01/01/1930", "31/12/1939", "General", "100,00", 0},  // before 1940 nothing
        {"01/01/1939", "31/12/1940", "General", "100,00", 36},  // only 1940 counts
        {"01/01/1980", "31/12/1980", "General", "100,00", 60},  // 366 days: 60.16
        {"01/01/1981", "31/12/1981", "General", "100,00", 60},
        {"01/01/1981", "14/03/1981", "General", "100,00", 12},  // 73 days: exactly 12
        // 821 x 30 / 365 + 3106 x 50 / 365 + 731 x 60 / 365 = 613.12
        {"01/01/1970", "31/12/1985", "Agrario ajena", "100,00", 613},
        // 3928 x 30 / 365 + 731 x 60 / 365 = 442.93
        {"01/01/1970", "31/12/1985", "Agrario propia", "100,00", 442},
        {"01/01/1980", "31/12/1990", "Autónomos", "100,00", 300},  // from 1986 only: 300.16
        {"01/01/1980", "31/12/1990", "Empleados hogar", "100,00", 300},
        {"01/01/1980", "31/12/1985", "Autónomos", "100,00", 0},
        {"01/01/1990", "31/12/1990", "Todos", "100,00", 0},  // not a regime
    };
    // The fractions of the eras are added before the integer part is taken. For Agrario ajena
    // 67.48 + 425.48 + 120.16 is 613.12, so 613, while cutting each era first would give 612. The
    // 73-day row needs exactly 12, as a result slightly below it would drop to 11.
    for (const auto& c : casos)
        EXPECT_EQ(static_cast<int>(std::floor(clsSupuesto::DiasCuota(D(c.desde), D(c.hasta), c.regimen, c.porcentaje))),
                  c.dias)
            << c.desde << "-" << c.hasta << " " << c.regimen << " " << c.porcentaje;
    EXPECT_THROW(clsSupuesto::DiasCuota(D("01/01/1990"), D("31/12/1990"), "General", "x"), ErrorDatos);
}

// Argument order matters only when neither regime prevails, and then the first one is kept.
// General wins over Carbón from either side, which a rule that just favoured the new period would
// fail.
TEST(Regimenes, PrevailingRegimeOfTwoOverlappingPeriods) {
    struct Caso {
        const char* existente;
        const char* nuevo;
        const char* resultado;
    } casos[] = {
        {"General", "General", "General"},
        {"Autónomos", "General", "General"},
        {"General", "Carbón", "General"},
        {"Carbón", "General", "General"},
        {"Autónomos", "Carbón", "Carbón"},
        {"Agrario propia", "Agrario ajena", "Agrario ajena"},
        {"Empleados hogar", "Agrario propia", "Agrario propia"},
        {"Autónomos", "Empleados hogar", "Autónomos"},  // neither prevails: the existing one stays
        {"Empleados hogar", "Autónomos", "Empleados hogar"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(clsSupuesto::RegimenPrioritario(c.existente, c.nuevo), c.resultado)
            << c.existente << " + " << c.nuevo;
}

TEST(Regimenes, AmongIsAPieceOfTheJoinedNames) {
    EXPECT_TRUE(clsSupuesto::RegimenEntre("Agrario propia", "Agrario ajenaAgrario propia"));
    EXPECT_TRUE(clsSupuesto::RegimenEntre("General", "GeneralCarbón"));
    EXPECT_FALSE(clsSupuesto::RegimenEntre("Autónomos", "GeneralCarbón"));
    // A plain substring search finds an empty text in anything, so the empty regime needs its own
    // refusal.
    EXPECT_FALSE(clsSupuesto::RegimenEntre("", "GeneralCarbón"));
    // Case counts here, unlike in EsSituacion, which accepts lower-case text.
    EXPECT_FALSE(clsSupuesto::RegimenEntre("general", "GeneralCarbón"));
}
