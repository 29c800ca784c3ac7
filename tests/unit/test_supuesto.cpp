/*
 * Pins down the basic behaviour of the clsSupuesto record and of the helpers declared with it:
 * default values, setters that derive or convert what they store, the row states of the bases
 * cursor and the lookup of regime codes. Each test builds its own objects, so no state passes
 * between them.
 */
#include <gtest/gtest.h>

#include "engine/scenario/clsSupuesto.h"

using namespace jub;

TEST(Supuesto, NewRecordHasTheDefaults) {
    clsSupuesto s;
    EXPECT_TRUE(s.MostrarMsgNoAlta);
    EXPECT_EQ(s.Conyuge, kConyugeSinContestar);
    EXPECT_EQ(clsSupuesto::AnosPeriodoEspecifico, 15);
    EXPECT_EQ(s.PorcentajeParcialidad, 100);
    EXPECT_EQ(s.TiempoParcialUltimaEmpresa, "0");
    EXPECT_EQ(s.AnosUltimaEmpresa, "0");
    EXPECT_EQ(s.PosicionObservaciones, 205);
    EXPECT_EQ(s.Numero, 0);
    EXPECT_TRUE(s.Nombre.empty());
    EXPECT_TRUE(s.FNacimiento.vacia());
    EXPECT_TRUE(s.fJubilacion().vacia());
    EXPECT_FALSE(s.EsPosteriorLeyMedidas());
    EXPECT_EQ(s.DiasPenosidad(), 0);
    EXPECT_EQ(s.OpcionJubilacion, 0);
    EXPECT_EQ(s.CeseForzoso, 0);
    EXPECT_EQ(s.TotalBruto, 0);
    EXPECT_FALSE(s.DerechoJubilacion);
    EXPECT_TRUE(s.Observaciones.empty());
    EXPECT_TRUE(s.Periodos.empty());
    for (const auto& l : s.PeriodosNetos) EXPECT_TRUE(l.empty());
    EXPECT_TRUE(s.rsBases.filas().empty());
    EXPECT_TRUE(s.Opciones.NingunaHabilitada());
    EXPECT_EQ(s.Opciones.txtPorcentajeJubParcial, "15");
}

// The flag is worked out again on each call: it turns on at 01/01/2008 and must turn off when an
// earlier date is set afterwards.
TEST(Supuesto, RetirementDateSetsTheNewLawFlag) {
    clsSupuesto s;
    s.fJubilacion(*Fecha::leer("31/12/2007"));
    EXPECT_FALSE(s.EsPosteriorLeyMedidas());
    s.fJubilacion(*Fecha::leer("01/01/2008"));
    EXPECT_TRUE(s.EsPosteriorLeyMedidas());
    s.fJubilacion(*Fecha::leer("15/05/2006"));
    EXPECT_FALSE(s.EsPosteriorLeyMedidas());
}

// Exact halves go to the even neighbour, so 10.5 gives 10 but 11.5 gives 12. A value too large for
// 16 bits stops at 32767 instead of wrapping round.
TEST(Supuesto, HazardousDaysRoundHalfToEven) {
    struct Caso {
        float entrada;
        int guardado;
    } casos[] = {{10.5f, 10}, {11.5f, 12}, {10.4f, 10}, {10.6f, 11}, {0.5f, 0}, {365.0f, 365}, {1e9f, 32767}};
    clsSupuesto s;
    for (const auto& c : casos) {
        s.DiasPenosidad(c.entrada);
        EXPECT_EQ(s.DiasPenosidad(), c.guardado) << c.entrada;
    }
}

// 40000 is above 32767, the largest signed 16-bit value, at which the hazardous days stop.
TEST(Supuesto, ScenarioNumberIsNotLimitedTo16Bits) {
    clsSupuesto s;
    s.Numero = 40000;
    EXPECT_EQ(s.Numero, 40000);
}

TEST(Supuesto, BasesCursorKeepsPendingChanges) {
    CursorBases c;
    FilaBase f;
    f.Ano = "2007";
    f.Mes = "01";
    f.estado = FilaBase::Estado::SinCambios;
    c.filas().push_back(f);
    EXPECT_FALSE(c.HayCambiosPendientes());
    CursorBases::MarcarModificada(c.filas()[0]);
    EXPECT_EQ(c.filas()[0].estado, FilaBase::Estado::Modificada);
    FilaBase nueva;
    c.filas().push_back(nueva);
    // Marking a fresh row leaves it as Nueva, whereas the SinCambios row became Modificada, so the
    // two kinds of pending change stay distinct.
    CursorBases::MarcarModificada(c.filas()[1]);
    EXPECT_EQ(c.filas()[1].estado, FilaBase::Estado::Nueva);
    // A deleted row stays in the list as Borrada until the changes are confirmed; confirming then
    // drops it and leaves the new row with nothing pending.
    c.filas()[0].estado = FilaBase::Estado::Borrada;
    EXPECT_TRUE(c.HayCambiosPendientes());
    c.ConfirmarCambios();
    ASSERT_EQ(c.filas().size(), 1u);
    EXPECT_FALSE(c.HayCambiosPendientes());
}

TEST(Supuesto, RegimeCodes) {
    EXPECT_EQ(CodigoRegimen("General"), "GEN");
    EXPECT_EQ(CodigoRegimen("Carbón"), "CAR");
    EXPECT_EQ(CodigoRegimen("Empleados hogar"), "EH");
    EXPECT_EQ(CodigoRegimen("Agrario propia"), "AP");
    // An unknown regime name gives an empty code, not an error.
    EXPECT_EQ(CodigoRegimen("Otro"), "");
}
