#include "cli/salida.h"

#include <charconv>
#include <cstdlib>

namespace jub::cli {

nlohmann::json NumeroSng(Single v) {
    char buf[64];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return nullptr;
    *fin = '\0';
    // The shortest text of the float, read as a double, prints back the same.
    return std::strtod(buf, nullptr);
}

nlohmann::json ResultadoJson(const clsSupuesto& s) {
    nlohmann::json j;
    auto sng = [&](const char* nombre, Single v) { j[nombre] = NumeroSng(v); };
    auto fecha = [&](const char* nombre, Fecha f) { j[nombre] = f.texto(); };
    // Inputs and choices.
    j["Numero"] = s.Numero;
    j["Nombre"] = s.Nombre;
    fecha("FNacimiento", s.FNacimiento);
    fecha("fJubilacion", s.fJubilacion());
    j["DiasPenosidad"] = s.DiasPenosidad();
    j["OpcionJubilacion"] = s.OpcionJubilacion;
    j["CeseForzoso"] = s.CeseForzoso;
    j["Conyuge"] = s.Conyuge;
    sng("PorcentajeJubParcial", s.PorcentajeJubParcial);
    // Control flags and working values.
    j["MostrarMsgNoAlta"] = s.MostrarMsgNoAlta;
    j["EntroPeriodos"] = s.EntroPeriodos;
    j["CalculoDefinitivo"] = s.CalculoDefinitivo;
    j["LagunasInsertadas"] = s.LagunasInsertadas;
    j["IpcsEstimados"] = s.IpcsEstimados;
    j["TrabajoDia01"] = s.TrabajoDia01;
    j["PortaPapeles"] = s.PortaPapeles;
    j["RegimenCotizado"] = s.RegimenCotizado;
    sng("DiasCotizadosMes", s.DiasCotizadosMes);
    sng("TiempoParcialMes", s.TiempoParcialMes);
    j["BasesMesDesde"] = s.BasesMesDesde;
    j["BasesAnoDesde"] = s.BasesAnoDesde;
    j["BasesMesHasta"] = s.BasesMesHasta;
    j["BasesAnoHasta"] = s.BasesAnoHasta;
    j["BasesDivisor"] = s.BasesDivisor;
    sng("BasesSuma", s.BasesSuma);
    sng("BaseReguladora", s.BaseReguladora);
    // Results.
    sng("TotalDiasCot", s.TotalDiasCot);
    sng("TotalAnosCot", s.TotalAnosCot);
    sng("AnosPorcentaje", s.AnosPorcentaje);
    sng("AnosCotizadosEnteros", s.AnosCotizadosEnteros);
    sng("AnosConBonifMutualista", s.AnosConBonifMutualista);
    sng("AnosEnterosConBonifMutualista", s.AnosEnterosConBonifMutualista);
    j["AplicaBonifMutualista"] = s.AplicaBonifMutualista;
    sng("DiasServicioMilitar", s.DiasServicioMilitar);
    j["FaltaServicioMilitar"] = s.FaltaServicioMilitar;
    sng("TotalDiasEspecifica", s.TotalDiasEspecifica);
    sng("DiasCotizadosDesde60", s.DiasCotizadosDesde60);
    sng("DiasSovi", s.DiasSovi);
    sng("DiasCuotaSovi", s.DiasCuotaSovi);
    j["CotizoRetiroObrero"] = s.CotizoRetiroObrero;
    j["CondicionMutualista"] = s.CondicionMutualista;
    j["TieneBonifMutualista"] = s.TieneBonifMutualista;
    sng("AnosBonifMutualista", s.AnosBonifMutualista);
    sng("DiasBonifMutualista", s.DiasBonifMutualista);
    sng("DiasCuotaGenerica", s.DiasCuotaGenerica);
    sng("DiasCuotaEspecifica", s.DiasCuotaEspecifica);
    j["DiasGenericaNec"] = s.DiasGenericaNec;
    j["DiasEspecificaNec"] = s.DiasEspecificaNec;
    sng("PorcentajeParcialidad", s.PorcentajeParcialidad);
    j["EdadAnos"] = s.EdadAnos;
    j["EdadMeses"] = s.EdadMeses;
    j["EdadDias"] = s.EdadDias;
    j["EdadFicAnos"] = s.EdadFicAnos;
    j["EdadFicMeses"] = s.EdadFicMeses;
    j["EdadFicDias"] = s.EdadFicDias;
    fecha("fUltimaBaja", s.fUltimaBaja);
    j["RegimenUltimaEmpresa"] = s.RegimenUltimaEmpresa;
    j["UltimaEmpresa"] = s.UltimaEmpresa;
    j["TiempoParcialUltimaEmpresa"] = s.TiempoParcialUltimaEmpresa;
    j["AnosUltimaEmpresa"] = s.AnosUltimaEmpresa;
    j["SituacionAlta"] = s.SituacionAlta;
    j["RegimenTramitador"] = s.RegimenTramitador;
    j["EsPosteriorLeyMedidas"] = s.EsPosteriorLeyMedidas();
    j["DerechoJubilacion"] = s.DerechoJubilacion;
    j["RequisitoAntiguedad"] = s.RequisitoAntiguedad;
    j["PeriodosSuperpuestos"] = s.PeriodosSuperpuestos;
    sng("PorcentajePorCotiz", s.PorcentajePorCotiz);
    sng("PorcentajePorEdad", s.PorcentajePorEdad);
    sng("PorcentajeAdicional", s.PorcentajeAdicional);
    sng("PorcentajeTotal", s.PorcentajeTotal);
    sng("ImporteSinAdicional", s.ImporteSinAdicional);
    sng("ImporteTeorico", s.ImporteTeorico);
    sng("ImportePension", s.ImportePension);
    sng("ComplementoaMinimo", s.ComplementoaMinimo);
    sng("ComplementoExcesoPM", s.ComplementoExcesoPM);
    sng("TotalBruto", s.TotalBruto);
    j["Observaciones"] = s.Observaciones;
    j["AnosPeriodoEspecifico"] = clsSupuesto::AnosPeriodoEspecifico;
    return j;
}

nlohmann::json BasesJson(const clsSupuesto& s) {
    nlohmann::json filas = nlohmann::json::array();
    auto& lista = filas.get_ref<nlohmann::json::array_t&>();
    lista.reserve(s.rsBases.filas().size());
    for (const auto& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        nlohmann::json fila(nlohmann::json::value_t::object);
        auto& campos = fila.get_ref<nlohmann::json::object_t&>();
        campos.emplace("Ano", f.Ano);
        campos.emplace("Mes", f.Mes);
        campos.emplace("Base", f.Base);
        campos.emplace("Porcen", f.Porcen);
        campos.emplace("Total", f.Total);
        lista.push_back(std::move(fila));
    }
    return filas;
}

}  // namespace jub::cli
