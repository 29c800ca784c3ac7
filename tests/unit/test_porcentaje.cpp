/*
 * Checks how a scenario's pension percentage is built from years contributed, age and kind of
 * retirement, and extra years after 65. Each test sets the inputs directly on the object, runs a
 * calculation and reads the result fields. Ages and years are not worked out from the dates here,
 * so a test that moves a date must also set them. CalcularPorcentajeJubilacion runs the whole
 * chain, including the additional part, while CalcularPorcentajeAdicional is called alone where
 * only that part matters.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {

// The text must be a valid date, since the result is dereferenced unchecked.
Fecha F(const char* t) { return *Fecha::leer(t); }

// Unlike a hand-written row, the day count here is computed from the dates with DiasCotizados,
// because the additional percentage depends on how many days were contributed.
FilaPeriodo neto(const char* alta, const char* baja, const char* parcial = "100,00") {
    const Single dias = clsSupuesto::DiasCotizados(F(alta), F(baja), parcial, "");
    return {"General", " EMPRESA ", alta, baja, parcial, TextoPorDefecto(dias), ClaveOrden(alta), ClaveOrden(baja)};
}

}  // namespace

// Fifteen years give 50, each year up to 25 adds 3 and each one up to 35 adds 2: 20 years are 50 +
// 5 x 3 = 65, and 26 are 80 + 2 = 82. Fewer than 15 still give 50, and more than 35 stay at 100.
TEST(Porcentaje, ByYearsContributed) {
    struct Caso {
        Single anos, porcentaje;
    } casos[] = {{15, 50}, {25, 80}, {26, 82}, {35, 100}, {40, 100}, {10, 50}, {20, 65}};
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(F("15/06/2007"));
        s.AnosPorcentaje = c.anos;
        s.EdadAnos = s.EdadFicAnos = 65;
        s.CalcularPorcentajeJubilacion();
        EXPECT_EQ(s.PorcentajePorCotiz, c.porcentaje) << c.anos;
    }
}

// At 61, four years short of 65, the results amount to a cut per year that shrinks with a longer
// career: 68 is 100 - 4 x 8, 70 is 100 - 4 x 7.5 and 76 is 100 - 4 x 6. The date matters too: 30
// years give 70 in 2009 but 68 in 2007. At 65 or over, and for the special case at 64, nothing is
// cut.
TEST(Porcentaje, ByAgeAndModality) {
    struct Caso {
        const char* jubilacion;
        Byte opcion, cese;
        Integer edadFic;
        Single anosEnteros;
        Single porEdad;
    } casos[] = {
        {"15/06/2009", kJubOrdinaria, 0, 65, 35, 100},
        {"15/06/2009", kJubOrdinaria, 0, 67, 35, 100},
        {"15/06/2009", kJubEspecial64, 0, 64, 35, 100},
        {"15/06/2009", kJubAnticipadaConMutual, kCeseVoluntario, 61, 35, 68},
        {"15/06/2009", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 30, 70},
        {"15/06/2007", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 30, 68},
        {"15/06/2009", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 33, 70},
        {"15/06/2009", kJubAnticipadaPactoColectivo, kCesePacto, 61, 36, 72},
        {"15/06/2009", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 38, 74},
        {"15/06/2009", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 41, 76},
        {"15/06/2009", kJubAnticipadaCeseInvoluntario, kCeseInvoluntario, 61, 29, 68},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(F(c.jubilacion));
        s.FNacimiento = F("01/01/1940");
        // Held at 35 for every row, while the whole years on the next line vary, so differences in
        // the age percentage come from the row's own columns.
        s.AnosPorcentaje = 35;
        s.AnosCotizadosEnteros = c.anosEnteros;
        s.OpcionJubilacion = c.opcion;
        s.CeseForzoso = c.cese;
        s.EdadAnos = s.EdadFicAnos = c.edadFic;
        s.CalcularPorcentajeJubilacion();
        EXPECT_EQ(s.PorcentajePorEdad, c.porEdad) << int(c.opcion) << " " << c.anosEnteros << " " << c.jubilacion;
    }
}

TEST(Porcentaje, PartialRetirementTakesTheKeptPercentageFromTheBox) {
    clsSupuesto s;
    s.fJubilacion(F("15/06/2009"));
    s.AnosPorcentaje = 35;
    s.EdadAnos = s.EdadFicAnos = 61;
    s.OpcionJubilacion = kJubParcial;
    // The box is the input and the stored field follows it. Keeping 25 leaves 100 - 25 = 75 by
    // age, and as 35 years give the full 100, the total is 75 as well.
    s.Opciones.txtPorcentajeJubParcial = "25";
    s.CalcularPorcentajeJubilacion();
    EXPECT_EQ(s.PorcentajeJubParcial, 25.0f);
    EXPECT_EQ(s.PorcentajePorEdad, 75.0f);
    EXPECT_EQ(s.PorcentajeTotal, 75.0f);
    EXPECT_EQ(s.PorcentajeAdicional, 0.0f);

    // A blank box is first filled with the stored percentage.
    s.Opciones.txtPorcentajeJubParcial = " ";
    // With the box blank the stored 62.5 is used: it is written into the box as 62,5 and leaves
    // 100 - 62.5 = 37.5.
    s.PorcentajeJubParcial = 62.5f;
    s.CalcularPorcentajeJubilacion();
    EXPECT_EQ(s.Opciones.txtPorcentajeJubParcial, "62,5");
    EXPECT_EQ(s.PorcentajePorEdad, 37.5f);

    // The explanation shown on the modality window goes to the observations.
    s.Opciones.fraParcialVisible = true;
    s.Opciones.lblParcial = " Explicación";
    s.CalcularPorcentajeJubilacion();
    // Comparing the whole text also shows that the two earlier calculations left nothing in the
    // observations.
    EXPECT_EQ(s.Observaciones, " Explicación\r\n");
}

// The default rises with the retirement year, from 15 up to 2008 through 18, 20 and 22 to 25 from
// 2012 onwards. With the over-65 flag it is 25 even in 2008. The result is text, ready for the
// box.
TEST(Porcentaje, DefaultKeptPercentage) {
    struct Caso {
        const char* fecha;
        bool mayor65;
        const char* texto;
    } casos[] = {{"15/06/2008", false, "15"}, {"15/06/2009", false, "18"}, {"15/06/2010", false, "20"},
                 {"15/06/2011", false, "22"}, {"15/06/2012", false, "25"}, {"15/06/2030", false, "25"},
                 {"15/06/2008", true, "25"}, {"15/06/2007", false, "15"}};
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(F(c.fecha));
        EXPECT_EQ(s.PorcentajePorDefecto(c.mayor65), c.texto) << c.fecha;
    }
}

namespace {

// A full-time career from `desde` to the retirement date, retiring at 67
// under the new law (born 10/03/1942, retiring 10/03/2009).
clsSupuesto carreraA67(const char* desde) {
    clsSupuesto s;
    s.FNacimiento = F("10/03/1942");
    s.fJubilacion(F("10/03/2009"));
    s.EdadAnos = s.EdadFicAnos = 67;
    s.AnosPorcentaje = 35;
    s.OpcionJubilacion = kJubOrdinaria;
    s.PeriodosNetos[0] = {neto(desde, "10/03/2009")};
    return s;
}

}  // namespace

TEST(PorcentajeAdicional, NewLawByDaysBefore65) {
    // Before 65 (10/03/2007): from 1967 more than 14235 days → 3 a year.
    auto s = carreraA67("01/01/1967");
    s.CalcularPorcentajeAdicional();
    // Retiring at 67 leaves two whole years after 65, so 3 a year makes 6 here and 2 a year makes
    // 4 below.
    EXPECT_EQ(s.PorcentajeAdicional, 6.0f);
    // From 1975: about 11760 days before 65 → 2 a year.
    s = carreraA67("01/01/1975");
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 4.0f);
    // From 1995: fewer than 5475 days before 65 → nothing.
    s = carreraA67("01/01/1995");
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 0.0f);
    // The boundary: 14235 days before 65 still gives 2 a year, one more gives 3.
    const Fecha f65 = F("10/03/2007");
    // Both end days count: a period starting 14234 days before the 65th birthday holds 14235 days
    // up to and including it. Starting one day earlier gives 14236 and crosses the limit.
    s = carreraA67((f65 - 14234).texto().c_str());
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 4.0f);
    s = carreraA67((f65 - 14235).texto().c_str());
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 6.0f);
}

TEST(PorcentajeAdicional, OldLawCountsYearsAfter65And35) {
    // Old law: 35 years reached in 1995, 65 on 10/03/2005, retiring 10/03/2007
    // at 67: two whole years after both → 4, and the 100 % note is not written.
    clsSupuesto s;
    s.FNacimiento = F("10/03/1940");
    s.fJubilacion(F("10/03/2007"));
    s.EdadAnos = s.EdadFicAnos = 67;
    s.AnosPorcentaje = 40;
    s.OpcionJubilacion = kJubOrdinaria;
    s.PeriodosNetos[0] = {neto("01/01/1960", "10/03/2007")};
    s.CalcularPorcentajeJubilacion();
    EXPECT_EQ(s.PorcentajeAdicional, 4.0f);
    // The years alone give 100, and the additional 4 goes on top, so this figure and the total may
    // pass 100.
    EXPECT_EQ(s.PorcentajePorCotiz, 104.0f);
    EXPECT_EQ(s.PorcentajeTotal, 104.0f);
    EXPECT_EQ(s.Observaciones, "");

    // Retiring at 65 exactly: nothing added, the 100 % note explains it.
    s.fJubilacion(F("10/03/2005"));
    // The ages are set again along with the new date, since otherwise the scenario would still
    // count as retiring at 67.
    s.EdadAnos = s.EdadFicAnos = 65;
    s.PeriodosNetos[0] = {neto("01/01/1960", "10/03/2005")};
    s.CalcularPorcentajeJubilacion();
    EXPECT_EQ(s.PorcentajeAdicional, 0.0f);
    EXPECT_EQ(s.Observaciones,
              " El porcentaje del 100% se incrementará con un 2% adicional por cada año completo cotizado a partir "
              "del momento en que acredite 65 años de edad y 35 de cotización.\r\n");
}

TEST(PorcentajeAdicional, NoneForPartialOrBelow65AndBornOn29February) {
    // This same career earns 6 in the new-law test, so each zero below is due to the one field
    // changed.
    auto s = carreraA67("01/01/1967");
    s.OpcionJubilacion = kJubParcial;
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 0.0f);

    s = carreraA67("01/01/1967");
    // EdadFicAnos stays at 67, so it is the real age in EdadAnos that blocks the addition.
    s.EdadAnos = 64;
    s.CalcularPorcentajeAdicional();
    EXPECT_EQ(s.PorcentajeAdicional, 0.0f);

    s = carreraA67("01/01/1967");
    // Someone born on this day turns 65 in 2009, which has no 29 February. The calculation must
    // get past that and leave the birth date as entered, not moved to a neighbouring day.
    s.FNacimiento = F("29/02/1944");
    s.CalcularPorcentajeJubilacion();
    EXPECT_EQ(s.FNacimiento.texto(), "29/02/1944");
}
