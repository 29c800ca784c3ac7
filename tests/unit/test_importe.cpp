/*
 * Checks how a retirement scenario turns a base and percentages into a gross pension, and which
 * notes it writes on the way. The fixture fills reference tables by year, each test sets the
 * inputs, and CalcularImportePension then applies the percentage, the cap, the complement for
 * excess and the minimum, while ComprobarSovi adds its note separately. Results and notes stay in
 * the same scenario object, so tests that calculate repeatedly and compare notes reset
 * Observaciones before each run.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {

// The 3000 is the amount before the cap, so this text fits only cases where base times percentage
// gives exactly that; another amount needs the figure replaced.
constexpr const char* kTope =
    " La pensión resultante (3000) superaba el tope máximo de pensiones, por lo que se ajusta para que no rebase "
    "dicho tope.\r\n";
constexpr const char* kTopeEstimado =
    " Los topes máximos aplicados tienen un valor estimativo, puesto que se desconoce cuál será el que le asignará "
    "la correspondiente Ley de Presupuestos Generales del Estado. \r\n";
constexpr const char* kMinimos =
    " Los complementos hasta mínimos son incompatibles con otras pensiones o rentas superiores a las legalmente "
    "establecidas en la Ley de Presupuestos Generales del Estado.\r\n";
constexpr const char* kMinimoEstimado =
    " El importe de la pensión mínima que le hemos indicado tiene un valor estimativo, puesto que se desconoce "
    "cuál será el que le asignará la correspondiente Ley de Presupuestos Generales del Estado. \r\n";

// The scenario holds a pointer to tablas and the dialog hook a pointer to g, so both must outlive
// the calculations. GoogleTest builds a new fixture for each test, which is why rows replaced in
// one test don't reach the next.
struct Importe : ::testing::Test {
    TablasReferencia tablas;
    Grabadora g;
    clsSupuesto s;
    void SetUp() override {
        EstablecerDialogo(&g);
        // Both years get identical amounts, so moving a scenario from 2008 to 2027 changes only
        // whether the estimate notes appear.
        for (const char* ano : {"2008", "2027"}) {  // 2027: after the published amounts
            tablas.PonerMaxMinJub(ano, {.MinCon65 = 696.0f, .MinSin65 = 566.0f, .MinCon60 = 648.0f,
                                        .MinSin60 = 529.0f, .Tope = 2384.0f, .Sovi = 400.5f});
            FilaMaxMin bases;
            bases.Maximo = 3074.1f;
            // The maximum base is stored by year and month; "06" matches the June retirement dates
            // used in these tests.
            tablas.PonerMaxMin(ano, "06", bases);
        }
        s.Referencia = &tablas;
        s.fJubilacion(*Fecha::leer("15/06/2008"));
        s.OpcionJubilacion = kJubOrdinaria;
        s.EdadAnos = s.EdadFicAnos = 65;
    }
    // The hook is cleared before the fixture is destroyed, otherwise it would keep pointing at a
    // dead recorder.
    void TearDown() override { EstablecerDialogo(nullptr); }
};

}  // namespace

// 1000 at 80 % gives 800, which lies between the highest minimum in the table, 696, and the cap of
// 2384. Neither adjustment applies, so no note is written.
TEST_F(Importe, BelowTheCapThePensionIsTheTheoreticalAmount) {
    s.BaseReguladora = 1000;
    s.PorcentajePorCotiz = 80;
    s.PorcentajeTotal = 80;
    s.CalcularImportePension();
    EXPECT_EQ(s.ImporteTeorico, 800.0f);
    EXPECT_EQ(s.ImportePension, 800.0f);
    EXPECT_EQ(s.ComplementoaMinimo, 0.0f);
    EXPECT_EQ(s.TotalBruto, 800.0f);
    EXPECT_EQ(s.Observaciones, "");
}

TEST_F(Importe, ProductsAreTheExactDecimalProductRoundedOnce) {
    // The floats stand for their short decimal figures: 100.05f is stored slightly above 100,05,
    // yet the product has to count as exactly 50,025 for the tie to go to 50,02. With no
    // additional points, the theoretical amount and the one without them must agree, even where
    // the cap later cuts the pension.
    struct Caso {
        float base, porcentaje, esperado;
    } casos[] = {
        {4639.82f, 86.0f, 3990.25f},  // 3990,2452: in single precision it read 3990,245
        {100.05f, 50.0f, 50.02f},     // 50,025: a half cent, to the even cent
        {100.15f, 50.0f, 50.08f},     // 50,075: a half cent, upwards to the even cent
        {2345.67f, 33.33f, 781.81f},  // 781,8118...
    };
    for (const auto& c : casos) {
        s.BaseReguladora = c.base;
        s.PorcentajePorCotiz = s.PorcentajeTotal = c.porcentaje;
        s.Observaciones.clear();
        s.CalcularImportePension();
        EXPECT_EQ(s.ImporteTeorico, c.esperado) << c.base << " x " << c.porcentaje;
        EXPECT_EQ(s.ImporteSinAdicional, c.esperado) << c.base << " x " << c.porcentaje;
    }
}

TEST_F(Importe, CapNoteAndEstimateNoteAfterThePublishedFigures) {
    s.BaseReguladora = 3000;
    s.PorcentajePorCotiz = 100;
    s.PorcentajeTotal = 100;
    s.CalcularImportePension();
    EXPECT_EQ(s.ImportePension, 2384.0f);
    EXPECT_EQ(s.TotalBruto, 2384.0f);
    EXPECT_EQ(s.Observaciones, kTope);

    // The copy keeps the inputs and the capped case, so the year is the only difference that can
    // bring in the second note.
    clsSupuesto t = s;
    t.Observaciones.clear();
    t.fJubilacion(*Fecha::leer("15/06/2027"));
    t.CalcularImportePension();
    EXPECT_EQ(t.Observaciones, std::string(kTope) + kTopeEstimado);
}

TEST_F(Importe, ExcessComplementIsFourPercentOfTheCappedPensionThenLimited) {
    s.fJubilacion(*Fecha::leer("15/06/2008"));
    s.BaseReguladora = 3000;
    s.PorcentajePorCotiz = 104;
    s.PorcentajeAdicional = 4;
    s.PorcentajeTotal = 104;
    s.CalcularImportePension();
    // ImporteSinAdicional 3000 is above the cap: nothing absorbed, 4 % of 2384 = 95,36.
    // The limit 12 × 3074,10 / 14 − 2384 = 250,94 is not reached.
    EXPECT_EQ(s.ImporteSinAdicional, 3000.0f);
    EXPECT_FLOAT_EQ(s.ComplementoExcesoPM, 95.36f);
    EXPECT_FLOAT_EQ(s.TotalBruto, 2384.0f + 95.36f);

    // A small maximum base lowers the limit: 12 × 2800 / 14 − 2384 = 16.
    FilaMaxMin pequena;
    // Storing a row again for the same year and month replaces the earlier one; the scenario sees
    // it on the next calculation through its pointer.
    pequena.Maximo = 2800.0f;
    tablas.PonerMaxMin("2008", "06", pequena);
    s.Observaciones.clear();
    s.CalcularImportePension();
    EXPECT_FLOAT_EQ(s.ComplementoExcesoPM, 16.0f);
    // Both figures in the notes are those before trimming: 3000 at 104 % is 3120, and 95,36 is the
    // complement before it is limited to 16.
    EXPECT_EQ(s.Observaciones,
              std::string(kTope).replace(std::string(kTope).find("3000"), 4, "3120") +
                  " El Complemento por Exceso de Pensión Máxima (95,36) sumado a la Pensión resultante, superaba el "
                  "tope máximo de cotización, por lo que se ajusta para que no rebase dicho tope.\r\n");
}

TEST_F(Importe, AdditionalPointsAbsorbedByReachingTheCap) {
    // Without the additional 4 points the pension is 2300; with them 2392 > 2384.
    s.BaseReguladora = 2300;
    s.PorcentajePorCotiz = 104;
    s.PorcentajeAdicional = 4;
    s.PorcentajeTotal = 104;
    s.CalcularImportePension();
    // U = int(2384 / 2300 × 100 rounded to 2 decimals) − 100 = int(103.65) − 100 = 3.
    EXPECT_FLOAT_EQ(s.ComplementoExcesoPM, 23.84f);
}

TEST_F(Importe, ExcessComplementOnlyUnderTheNewLaw) {
    s.fJubilacion(*Fecha::leer("15/06/2007"));
    // The year needs its own row because a missing cap makes the calculation fail. With these same
    // inputs a 2008 date yields a complement of 95,36; here it must stay at zero.
    tablas.PonerMaxMinJub("2007", {.MinCon65 = 696.0f, .MinSin65 = 566.0f, .Tope = 2384.0f});
    s.BaseReguladora = 3000;
    s.PorcentajePorCotiz = 104;
    s.PorcentajeAdicional = 4;
    s.PorcentajeTotal = 104;
    s.CalcularImportePension();
    EXPECT_EQ(s.ComplementoExcesoPM, 0.0f);
    EXPECT_EQ(s.TotalBruto, 2384.0f);
}

// An unanswered spouse question counts as no spouse. The partial and special-at-64 cases take the
// amounts for 65 although the age is lower, whereas the early retirement cases at 61 and 62 take
// those for 60. Partial retirement keeps only the share not worked off: 25 % leaves 75 % of 696,
// which is 522.
TEST_F(Importe, MinimumPensionByModalityAgeAndSpouse) {
    struct Caso {
        Byte opcion;
        Byte conyuge;
        Integer edadFic;
        Single parcial;
        Single minimo;
    } casos[] = {
        {kJubOrdinaria, kConConyuge, 65, 0, 696.0f},
        {kJubOrdinaria, kSinConyuge, 65, 0, 566.0f},
        {kJubEspecial64, kConyugeSinContestar, 64, 0, 566.0f},
        {kJubParcial, kConConyuge, 62, 25, 522.0f},              // 75 % of 696
        {kJubParcialLeyAnterior, kSinConyuge, 62, 85, 84.9f},    // 15 % of 566
        {kJubAnticipadaConMutual, kConyugeSinContestar, 62, 0, 529.0f},
        {kJubAnticipadaCeseInvoluntario, kConConyuge, 61, 0, 648.0f},
        {kJubAnticipadaPactoColectivo, kSinConyuge, 65, 0, 566.0f},
        {kSinModalidad, kConConyuge, 66, 0, 696.0f},
    };
    for (const auto& c : casos) {
        s.Observaciones.clear();
        s.OpcionJubilacion = c.opcion;
        s.Conyuge = c.conyuge;
        s.EdadFicAnos = c.edadFic;
        s.PorcentajeJubParcial = c.parcial;
        // A pension of 50 is below the smallest minimum in the list, 84,9, so each case needs a
        // complement. The partial percentage scales the minimum but not this 50, hence the
        // expected difference.
        s.BaseReguladora = 50;
        s.PorcentajePorCotiz = 100;
        s.PorcentajeTotal = 100;
        s.CalcularImportePension();
        EXPECT_FLOAT_EQ(s.ComplementoaMinimo, c.minimo - 50.0f) << int(c.opcion);
        EXPECT_FLOAT_EQ(s.TotalBruto, c.minimo) << int(c.opcion);
        EXPECT_EQ(s.Observaciones, kMinimos);
    }
    // The scenario still holds the last case of the loop, so only the year changes and the
    // estimate note follows the usual one.
    s.fJubilacion(*Fecha::leer("15/06/2027"));
    s.Observaciones.clear();
    s.CalcularImportePension();
    EXPECT_EQ(s.Observaciones, std::string(kMinimos) + kMinimoEstimado);
}

TEST_F(Importe, PartialMinimumRoundsHalfAwayFromZero) {
    // 62,5 % kept: 37,5 % of 566,10 = 212,2875 → 212,29; of 566,06 = 212,2725 → 212,27;
    // 2,5 % of 566,10 = 14,1525 → 14,15 either way; 37,5 % of 34,60 = 12,975 → 12,98 (away from zero).
    tablas.PonerMaxMinJub("2008", {.MinSin65 = 34.6f, .Tope = 2384.0f});
    // The float nearest 34,60 lies just under it, and its exact binary value times 37,5 % falls
    // below 12,975. The result 12,98 therefore depends on working with the decimal figure before
    // rounding.
    s.OpcionJubilacion = kJubParcial;
    s.Conyuge = kSinConyuge;
    s.PorcentajeJubParcial = 62.5f;
    // With a zero base the pension is zero, so the complement equals the whole reduced minimum and
    // shows its rounding directly.
    s.BaseReguladora = 0;
    s.CalcularImportePension();
    EXPECT_FLOAT_EQ(s.ComplementoaMinimo, 12.98f);
}

TEST_F(Importe, MissingMinimumRowMeansNoMinimumButMissingCapIsAnError) {
    TablasReferencia vacias;
    s.Referencia = &vacias;
    s.BaseReguladora = 1000;
    s.PorcentajeTotal = 80;
    // A marker the calculation would not produce, since 1000 at 80 % is 800; finding it afterwards
    // shows that the run stopped before writing the total.
    s.TotalBruto = 123;
    s.CalcularImportePension();
    EXPECT_EQ(s.TotalBruto, 123.0f);  // not recomputed
    // The failure reaches the user through the dialog hook instead of escaping as an exception.
    // The count is asserted first because the next line indexes the first message.
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_NE(g.mensajes[0].texto.find("Procedimiento: CalcularImportePension"), std::string::npos);
}

TEST_F(Importe, SoviNoteByAge) {
    // More than 1800 days are needed: 1800 gives no note and 1801 does, while having paid into the
    // Retiro Obrero is enough even with no days. Age then picks the wording: 66 gets the old-age
    // pension, 62 the incapacity condition, and 59 is told to wait until 60.
    struct Caso {
        Single dias;
        bool retiroObrero;
        Integer edad;
        const char* nota;
    } casos[] = {
        {1900, false, 66,
         " Puede tener derecho a una pensión de Vejez SOVI, por un importe de 400,5 euros. Solicite información.\r\n"},
        {1800, false, 66, ""},
        {0, true, 59,
         " Puede tener derecho a una pensión de Vejez / Invalidez SOVI cuando cumpla 60 años. Solicite "
         "información. \r\n"},
        {1801, false, 62,
         " Puede tener derecho a una pensión SOVI si acredita una incapacidad permanente y total para la profesión "
         "habitual o, en caso contrario, cuando cumpla 65 años de edad. \r\n"},
    };
    for (const auto& c : casos) {
        s.Observaciones = "X";
        s.DiasSovi = c.dias;
        s.DiasCuotaSovi = 0;
        s.CotizoRetiroObrero = c.retiroObrero;
        s.EdadAnos = c.edad;
        s.ComprobarSovi();
        // The note goes in front of whatever was already there, which the "X" makes visible.
        EXPECT_EQ(s.Observaciones, std::string(c.nota) + "X") << c.dias << " " << c.edad;
    }
    // Without a row for the year the amount is left out.
    s.fJubilacion(*Fecha::leer("15/06/2030"));
    // CotizoRetiroObrero is still false from the last case, so the 1900 days alone give the
    // entitlement. Unlike a missing cap, a missing row here only shortens the note.
    s.Observaciones.clear();
    s.DiasSovi = 1900;
    s.EdadAnos = 66;
    s.ComprobarSovi();
    EXPECT_EQ(s.Observaciones, " Puede tener derecho a una pensión de Vejez SOVI. Solicite información.\r\n");
}

// Each flag keeps the old text on one side of the new one: anadir before it, delante after it.
// With both set the old text appears twice, and with neither it is replaced.
TEST(Observaciones, ThreeModes) {
    clsSupuesto s;
    struct Caso {
        bool anadir, delante;
        const char* resultado;
    } casos[] = {{true, false, "XT"}, {false, true, "TX"}, {false, false, "T"}, {true, true, "XTX"}};
    for (const auto& c : casos) {
        s.Observaciones = "X";
        s.AñadirObservacion("T", c.anadir, c.delante);
        EXPECT_EQ(s.Observaciones, c.resultado);
    }
}
