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
    j["BasesSuma"] = s.BasesSuma;  // a whole number of cents, exactly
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

namespace {

// A text as a JSON string. Plain ASCII, the usual case of the bases rows, is
// written here; anything else goes through the JSON library, which also
// checks its UTF-8.
void CadenaJson(std::string& out, const std::string& t) {
    for (unsigned char c : t) {
        if (c < 0x20 || c >= 0x80) {
            out += nlohmann::json(t).dump();
            return;
        }
    }
    out += '"';
    for (char c : t) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string BasesJson(const clsSupuesto& s) {
    std::string out = "[";
    out.reserve(s.rsBases.filas().size() * 90 + 2);
    bool primera = true;
    for (const auto& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        if (!primera) out += ',';
        primera = false;
        out += "{\"Ano\":";
        CadenaJson(out, f.Ano);
        out += ",\"Base\":";
        CadenaJson(out, f.Base);
        out += ",\"Mes\":";
        CadenaJson(out, f.Mes);
        out += ",\"Porcen\":";
        CadenaJson(out, f.Porcen);
        out += ",\"Total\":";
        CadenaJson(out, f.Total);
        out += '}';
    }
    out += ']';
    return out;
}

std::string TextoSalida(const nlohmann::json& salida, const std::string& bases, bool sangria) {
    if (sangria) {
        nlohmann::json completa = salida;
        completa["bases"] = nlohmann::json::parse(bases);
        return completa.dump(2);
    }
    // One line: the rows are appended to the object as they were written.
    std::string texto = salida.dump();
    texto.pop_back();
    texto += texto.size() > 1 ? ",\"bases\":" : "\"bases\":";
    texto += bases;
    texto += '}';
    return texto;
}

nlohmann::json ExplicacionJson(const Explicacion& e) {
    using nlohmann::json;
    auto periodos = [](const std::vector<Explicacion::Periodo>& lista) {
        json a = json::array();
        for (const auto& p : lista)
            a.push_back({{"Regimen", p.regimen},
                         {"Empresa", p.empresa},
                         {"Desde", p.desde},
                         {"Hasta", p.hasta},
                         {"TiempoParcial", NumeroSng(p.parcial)},
                         {"dias", NumeroSng(p.dias)}});
        return a;
    };
    auto partes = [](const std::vector<Explicacion::Parte>& lista) {
        json a = json::array();
        for (const auto& p : lista) a.push_back({{"concepto", p.concepto}, {"valor", NumeroSng(p.valor)}});
        return a;
    };
    json requisitos = json::array();
    for (const auto& r : e.dias.requisitos)
        requisitos.push_back({{"concepto", r.concepto},
                              {"necesarios", NumeroSng(r.necesarios)},
                              {"acreditados", NumeroSng(r.acreditados)},
                              {"cumple", r.cumple}});
    json modalidades = json::array();
    for (const auto& m : e.modalidades)
        modalidades.push_back({{"opcion", m.opcion},
                               {"titulo", m.titulo},
                               {"abierta", m.abierta},
                               {"elegida", m.elegida},
                               {"motivo", m.motivo}});
    json meses = json::array();
    for (const auto& m : e.baseReguladora.filas)
        meses.push_back({{"Ano", m.ano},
                         {"Mes", m.mes},
                         {"Base", m.base},
                         {"Porcen", m.porcen},
                         {"Total", m.total},
                         {"base", m.importeBase},
                         {"indice", m.indice},
                         {"total", m.importeTotal},
                         {"origen", m.origen}});
    return {
        {"dias",
         {{"periodos", periodos(e.dias.periodos)},
          {"netos", periodos(e.dias.netos)},
          {"brutos", NumeroSng(e.dias.brutos)},
          {"superpuestos", NumeroSng(e.dias.superpuestos)},
          {"total", NumeroSng(e.dias.total)},
          {"penosidad", NumeroSng(e.dias.penosidad)},
          {"servicioMilitar", NumeroSng(e.dias.servicioMilitar)},
          {"cuotaGenerica", NumeroSng(e.dias.cuotaGenerica)},
          {"cuotaEspecifica", NumeroSng(e.dias.cuotaEspecifica)},
          {"requisitos", requisitos}}},
        {"edades",
         {{"real", {{"anos", e.edades.anos}, {"meses", e.edades.meses}, {"dias", e.edades.dias}}},
          {"bonificada", {{"anos", e.edades.ficAnos}, {"meses", e.edades.ficMeses}, {"dias", e.edades.ficDias}}},
          {"bonificaciones", e.edades.bonificaciones}}},
        {"derecho", {{"tiene", e.derecho.tiene}, {"motivo", e.derecho.motivo}}},
        {"modalidades", modalidades},
        {"baseReguladora",
         {{"desde", e.baseReguladora.desde},
          {"hasta", e.baseReguladora.hasta},
          {"meses", meses},
          {"numeroMeses", e.baseReguladora.meses},
          {"suma", e.baseReguladora.suma},
          {"divisor", e.baseReguladora.divisor},
          {"valor", NumeroSng(e.baseReguladora.valor)}}},
        {"porcentaje", {{"partes", partes(e.porcentaje.partes)}, {"total", NumeroSng(e.porcentaje.total)}}},
        {"importe",
         {{"pasos", partes(e.importe.pasos)},
          {"total", NumeroSng(e.importe.total)},
          {"estimaciones", e.importe.estimaciones}}},
    };
}

}  // namespace jub::cli
