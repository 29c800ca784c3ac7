/*
 * Turns the results of a scenario into texts ready to show, without calculating or changing
 * anything in it. MostrarDatos fills two maps keyed by control name, one for the bases and one for
 * the summary, and MostrarDatosBasicos fills a small structure for the basic data. The scenario
 * should have been recalculated first, since its members are read as they stand. Whether there is
 * a right to the pension decides which controls are enabled and which summary figures stay blank.
 */
#include "engine/resultados.h"

#include "startup/arranque.h"

namespace jub {
namespace {

std::string siNo(bool v) { return v ? "Sí" : "No"; }
// Pads with zeros to a fixed width, so March 1998 gives "03/1998".
std::string mesAno(int mes, int ano) { return strZero(mes, 2) + "/" + strZero(ano, 4); }

}  // namespace

// The value itself picks the pattern: 35 is written with the one for whole numbers and 35.25 with
// the one for decimals.
std::string EnteroODecimal(Single valor, std::string_view patronEntero, std::string_view patronDecimal) {
    return Formato(valor, EsEntero(valor) ? patronEntero : patronDecimal);
}

DatosMostrados MostrarDatos(const clsSupuesto& s) {
    DatosMostrados d;
    auto& b = d.bases;
    b["lblHasta"] = mesAno(s.BasesMesHasta, s.BasesAnoHasta);
    b["lblDesde"] = mesAno(s.BasesMesDesde, s.BasesAnoDesde);
    b["lblBasesSuma"] = Formato(s.BasesSuma, "###,###,##0.00");
    b["lblDivisor"] = std::to_string(s.BasesDivisor);
    b["lblBaseReguladora"] = Formato(s.BaseReguladora, "###,###,##0.00");
    // These two flags are opposites: the bases grid is enabled only with a right, and the options
    // are disabled only without one.
    d.dbgBasesHabilitado = s.DerechoJubilacion;
    d.opcionesDeshabilitadas = !s.DerechoJubilacion;

    auto& r = d.resumen;
    r["lblEdadDias"] = std::to_string(s.EdadDias);
    r["lblEdadMeses"] = std::to_string(s.EdadMeses);
    r["lblEdadAnos"] = std::to_string(s.EdadAnos);
    r["lblDiasPenosidad"] = std::to_string(s.DiasPenosidad());
    r["lblEdadFicDias"] = std::to_string(s.EdadFicDias);
    r["lblEdadFicMeses"] = std::to_string(s.EdadFicMeses);
    r["lblEdadFicAnos"] = std::to_string(s.EdadFicAnos);
    r["lblRegimenTramitador"] = s.RegimenTramitador;
    // The body of law that worked out the amount, by its name.
    r["lblLey"] = std::string(s.LeyAplicada().Nombre());
    r["lblDiasGenericaNec"] = std::to_string(s.DiasGenericaNec);
    r["lblDiasEspecificaNec"] = std::to_string(s.DiasEspecificaNec);
    r["lblTotalDiasCot"] = EnteroODecimal(s.TotalDiasCot, "####0", "####0.00");
    r["lblTotalAnosCot"] = EnteroODecimal(s.TotalAnosCot, "##0", "##0.00");
    r["lblTotalDiasEspecifica"] = EnteroODecimal(s.TotalDiasEspecifica, "####0", "####0.00");
    r["lblDiasCuotaGenerica"] = EnteroODecimal(s.DiasCuotaGenerica, "####0", "####0.00");
    r["lblDiasCuotaEspecifica"] = EnteroODecimal(s.DiasCuotaEspecifica, "####0", "####0.00");
    // In both kinds of partial retirement PorcentajePorEdad holds what is left after the part-time
    // percentage, not a reduction for age, so the label beside it changes.
    const bool parcial = s.OpcionJubilacion == kJubParcial || s.OpcionJubilacion == kJubParcialLeyAnterior;
    r["lblTipoPorcentaje"] = parcial ? "Jub.Parc." : "Edad";
    // The left position goes with the text: the longer "Jub.Parc." starts at 80 and "Edad" at 160.
    d.lblTipoPorcentajeIzquierda = parcial ? 80 : 160;
    r["lblPorcentajePorEdad"] = EnteroODecimal(s.PorcentajePorEdad, "##0", "##0.00");
    r["lblPorcentajePorCotiz"] = EnteroODecimal(s.PorcentajePorCotiz, "##0", "##0.00");
    r["lblPorcentajeTotal"] = EnteroODecimal(s.PorcentajeTotal, "##0", "##0.00");
    r["lblPorcentajeTotal2"] = r["lblPorcentajeTotal"];
    r["lblDiasSovi"] = EnteroODecimal(s.DiasSovi, "######0", "######0.00");
    r["lblDiasCotizadosDesde60"] = EnteroODecimal(s.DiasCotizadosDesde60, "######0", "######0.00");
    r["lblCondicionMutualista"] = siNo(s.CondicionMutualista);
    r["lblCotizoRetiroObrero"] = siNo(s.CotizoRetiroObrero);
    r["lblBonificacion"] = siNo(s.TieneBonifMutualista);
    r["lblAnosBonifMutualista"] = TextoPorDefecto(s.AnosBonifMutualista);
    r["lblDiasBonifMutualista"] = TextoPorDefecto(s.DiasBonifMutualista);
    r["txtObservaciones"] = s.Observaciones;
    d.observacionesResaltadas = !s.Observaciones.empty();
    r["lblBaseReguladora"] = Formato(s.BaseReguladora, "###,###,##0.00");
    r["lblImportePension"] = Formato(s.ImportePension, "###,##0.00");
    r["lblComplementoaMinimo"] = Formato(s.ComplementoaMinimo, "###,##0.00");
    r["lblComplementoExcesoPM"] = Formato(s.ComplementoExcesoPM, "###,##0.00");
    r["lblTotalBruto"] = Formato(s.TotalBruto, "###,##0.00");

    // Has to come after all the assignments above, or they would write the figures back. Ages,
    // days and remarks stay, so the reason for a refusal can still be read. Only the summary is
    // blanked; the regulatory base in the bases map keeps its value. A new amount or percentage in
    // the summary needs its name in this list too.
    if (!s.DerechoJubilacion) {
        for (const char* nombre : {"lblTotalBruto", "lblBaseReguladora", "lblPorcentajeTotal2", "lblImportePension",
                                   "lblComplementoaMinimo", "lblComplementoExcesoPM", "lblPorcentajePorEdad",
                                   "lblPorcentajePorCotiz", "lblPorcentajeTotal"})
            r[nombre].clear();
    }
    return d;
}

DatosBasicosMostrados MostrarDatosBasicos(const clsSupuesto& s) {
    DatosBasicosMostrados d;
    d.lblTotalDias = EnteroODecimal(s.TotalDiasCot, "####0", "####0.00");
    d.txtDiasPenosidad = std::to_string(s.DiasPenosidad());
    // Anything outside 1 to 3 is shown as 0.
    d.optCeseForzoso = (s.CeseForzoso >= 1 && s.CeseForzoso <= 3) ? s.CeseForzoso : 0;
    d.chkConyuge = s.Conyuge;
    d.txtPorcentajeJubParcial = TextoPorDefecto(s.PorcentajeJubParcial);
    return d;
}

}  // namespace jub
