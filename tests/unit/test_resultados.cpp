/*
 * Checks how a clsSupuesto record becomes display text. conDerecho builds one filled-in record
 * with a right to a pension, and the tests that start from it change a few fields before calling
 * MostrarDatos or MostrarDatosBasicos. MostrarDatos returns two maps of texts keyed by label name
 * plus some display flags; MostrarDatosBasicos returns plain fields. Both results are snapshots,
 * so a test that changes the record must call the function again to see the effect.
 */
#include <gtest/gtest.h>

#include "engine/resultados.h"

using namespace jub;

namespace {
// Fields not set here keep their defaults, and some tests rely on that: ComplementoaMinimo stays
// at zero and EdadAnos is set only where it is needed.
clsSupuesto conDerecho() {
    clsSupuesto s;
    s.DerechoJubilacion = true;
    s.BasesMesHasta = 3;
    s.BasesAnoHasta = 2008;
    s.BasesMesDesde = 4;
    s.BasesAnoDesde = 1993;
    s.BasesDivisor = 210;
    s.BasesSuma = 259259.25f;
    s.BaseReguladora = 1234567.8f;
    s.ImportePension = 1234.5f;
    s.TotalBruto = 1234.5f;
    s.TotalDiasCot = 12345;
    s.TotalAnosCot = 35;
    s.PorcentajePorCotiz = 100;
    s.PorcentajePorEdad = 92;
    s.PorcentajeTotal = 92;
    s.DiasSovi = 1900.5f;
    s.AnosBonifMutualista = 1.5f;
    s.CondicionMutualista = true;
    s.Observaciones = " Nota.\r\n";
    s.OpcionJubilacion = kJubOrdinaria;
    return s;
}
}  // namespace

TEST(Resultados, FormatsOfTheSummaryAndBasesWindows) {
    const auto d = MostrarDatos(conDerecho());
    EXPECT_EQ(d.bases.at("lblHasta"), "03/2008");
    EXPECT_EQ(d.bases.at("lblDesde"), "04/1993");
    EXPECT_EQ(d.bases.at("lblDivisor"), "210");
    EXPECT_EQ(d.bases.at("lblBasesSuma"), "259.259,25");
    // The float nearest to 1234567.8 is 1234567.75, so the expected ",80" needs the short decimal
    // form of the value; printing two decimals straight from the binary value would give ",75".
    EXPECT_EQ(d.bases.at("lblBaseReguladora"), "1.234.567,80");
    EXPECT_EQ(d.resumen.at("lblBaseReguladora"), "1.234.567,80");
    EXPECT_EQ(d.resumen.at("lblImportePension"), "1.234,50");
    EXPECT_EQ(d.resumen.at("lblTotalBruto"), "1.234,50");
    // The fixture never sets this amount: with a right to a pension a zero is still shown as
    // "0,00", not left blank.
    EXPECT_EQ(d.resumen.at("lblComplementoaMinimo"), "0,00");
    EXPECT_EQ(d.resumen.at("lblTotalDiasCot"), "12345");
    EXPECT_EQ(d.resumen.at("lblTotalAnosCot"), "35");
    EXPECT_EQ(d.resumen.at("lblPorcentajeTotal2"), "92");
    // Days get two decimals but no thousands separator, unlike the amounts above.
    EXPECT_EQ(d.resumen.at("lblDiasSovi"), "1900,50");
    EXPECT_EQ(d.resumen.at("lblAnosBonifMutualista"), "1,5");
    EXPECT_EQ(d.resumen.at("lblCondicionMutualista"), "Sí");
    EXPECT_EQ(d.resumen.at("lblCotizoRetiroObrero"), "No");
    EXPECT_EQ(d.resumen.at("lblTipoPorcentaje"), "Edad");
    EXPECT_EQ(d.lblTipoPorcentajeIzquierda, 160);
    EXPECT_TRUE(d.observacionesResaltadas);
    EXPECT_TRUE(d.dbgBasesHabilitado);
    EXPECT_FALSE(d.opcionesDeshabilitadas);
}

TEST(Resultados, WholeOrDecimal) {
    clsSupuesto s = conDerecho();
    // A fraction brings in two decimals, so 12345.5 gives "12345,50", while the whole 12345 gives
    // "12345" without any.
    s.TotalDiasCot = 12345.5f;
    s.TotalAnosCot = 35.5f;
    s.PorcentajeTotal = 68.25f;
    const auto d = MostrarDatos(s);
    EXPECT_EQ(d.resumen.at("lblTotalDiasCot"), "12345,50");
    EXPECT_EQ(d.resumen.at("lblTotalAnosCot"), "35,50");
    EXPECT_EQ(d.resumen.at("lblPorcentajeTotal"), "68,25");
    EXPECT_EQ(MostrarDatosBasicos(s).lblTotalDias, "12345,50");
    s.TotalDiasCot = 12345;
    EXPECT_EQ(MostrarDatosBasicos(s).lblTotalDias, "12345");
}

TEST(Resultados, WithoutARightAmountsAndPercentagesAreEmptied) {
    clsSupuesto s = conDerecho();
    s.DerechoJubilacion = false;
    s.EdadAnos = 63;
    const auto d = MostrarDatos(s);
    // Reading with at() throws on a missing key, so these labels must be present with an empty
    // text. The two complements are zero in the record, which tells an emptied label from a
    // formatted "0,00".
    for (const char* vacio : {"lblTotalBruto", "lblBaseReguladora", "lblPorcentajeTotal2", "lblImportePension",
                              "lblComplementoaMinimo", "lblComplementoExcesoPM", "lblPorcentajePorEdad",
                              "lblPorcentajePorCotiz", "lblPorcentajeTotal"})
        EXPECT_EQ(d.resumen.at(vacio), "") << vacio;
    EXPECT_EQ(d.resumen.at("lblEdadAnos"), "63");
    EXPECT_EQ(d.resumen.at("lblTotalDiasCot"), "12345");
    EXPECT_EQ(d.resumen.at("txtObservaciones"), " Nota.\r\n");
    EXPECT_FALSE(d.dbgBasesHabilitado);
    EXPECT_TRUE(d.opcionesDeshabilitadas);
}

TEST(Resultados, PartialRetirementLabelAndObservationsColour) {
    clsSupuesto s = conDerecho();
    s.OpcionJubilacion = kJubParcialLeyAnterior;
    s.Observaciones.clear();
    auto d = MostrarDatos(s);
    EXPECT_EQ(d.resumen.at("lblTipoPorcentaje"), "Jub.Parc.");
    // The number goes with the text: 80 with "Jub.Parc.", 160 with "Edad".
    EXPECT_EQ(d.lblTipoPorcentajeIzquierda, 80);
    EXPECT_FALSE(d.observacionesResaltadas);
    s.OpcionJubilacion = kJubAnticipadaConMutual;
    EXPECT_EQ(MostrarDatos(s).resumen.at("lblTipoPorcentaje"), "Edad");
}

TEST(Resultados, BasicData) {
    clsSupuesto s;
    s.DiasPenosidad(120);
    s.CeseForzoso = kCesePacto;
    s.Conyuge = kConConyuge;
    s.PorcentajeJubParcial = 62.5f;
    auto d = MostrarDatosBasicos(s);
    EXPECT_EQ(d.txtDiasPenosidad, "120");
    EXPECT_EQ(d.optCeseForzoso, 3);
    EXPECT_EQ(d.chkConyuge, 1);
    EXPECT_EQ(d.txtPorcentajeJubParcial, "62,5");
    s.CeseForzoso = 0;
    // An unanswered spouse question has a value of its own, 2, so it is not confused with the 1 of
    // kConConyuge.
    s.Conyuge = kConyugeSinContestar;
    d = MostrarDatosBasicos(s);
    EXPECT_EQ(d.optCeseForzoso, 0);
    EXPECT_EQ(d.chkConyuge, 2);
}
