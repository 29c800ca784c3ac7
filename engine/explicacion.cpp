#include "engine/explicacion.h"

#include "engine/ley.h"
#include "engine/modalidades.h"
#include "startup/arranque.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace {

Single numero(std::string_view t) { return LeerSng(Trim(t)).value_or(0.0f); }

std::string entero(Single v) { return TextoMiles(static_cast<std::int64_t>(v)); }
std::string importe(Single v) { return Formato(v, "###,###,##0.00"); }
std::string por(Single v) { return TextoPorDefecto(v) + " %"; }

Explicacion::Periodo periodo(const FilaPeriodo& f) {
    Explicacion::Periodo p;
    p.regimen = Trim(f.Regimen);
    p.empresa = Trim(f.Empresa);
    p.desde = f.FAlta;
    p.hasta = f.FBaja;
    p.parcial = Trim(f.TiempoParcial).empty() ? 100.0f : numero(f.TiempoParcial);
    p.dias = numero(f.Dias);
    return p;
}

// The rule of each modality with the person's figures. The decision itself
// is the one the calculation took (the options it enabled).
std::string motivoModalidad(const clsSupuesto& s, int opcion) {
    const std::string real = std::to_string(s.EdadAnos) + " años de edad real";
    const std::string fic = std::to_string(s.EdadFicAnos) + " de edad bonificada";
    const std::string anos = entero(s.AnosCotizadosEnteros) + " años cotizados";
    const std::string alta = s.SituacionAlta == 1   ? "en alta"
                             : s.SituacionAlta == 2 ? "en situación asimilada al alta"
                                                    : "sin alta en la fecha de jubilación";
    switch (opcion) {
        case kJubOrdinaria:
            return "Exige 65 años de edad real, o de edad bonificada estando en alta o asimilada: tiene " + real +
                   " y " + fic + ", " + alta + ".";
        case kJubEspecial64:
            return "Exige tener 64 años exactos, estar en alta y que el último régimen sea por cuenta ajena: tiene " +
                   real + ", " + alta + ", último régimen " + Trim(s.RegimenUltimaEmpresa) + ".";
        case kJubParcial: {
            const ley::ReglaParcial& r = ley::ParcialDelAno(s.fJubilacion().ano());
            return "En " + std::to_string(s.fJubilacion().ano()) + " exige " + std::to_string(r.edadAnos) +
                   " años y " + std::to_string(r.edadMeses) + " meses, " + std::to_string(r.anosCotizados) +
                   " años cotizados (15 desde los 65), estar en alta por cuenta ajena y jornada completa: tiene " +
                   real + ", " + anos + ", " + alta + ", jornada de la última empresa " +
                   Trim(s.TiempoParcialUltimaEmpresa) + " %.";
        }
        case kJubParcialLeyAnterior:
            return "Con la legislación anterior (jubilaciones hasta 2009): 60 años de edad bonificada, alta por cuenta "
                   "ajena y una jornada previa de al menos el 40 %: tiene " + fic + ", " + alta +
                   ", jornada de la última empresa " + Trim(s.TiempoParcialUltimaEmpresa) + " %.";
        case kJubAnticipadaConMutual:
            return "Exige la condición de mutualista (cotizaciones anteriores a 1/1/1967), al menos 60 años y estar en "
                   "alta o asimilada: " + std::string(s.CondicionMutualista ? "tiene" : "no tiene") +
                   " la condición de mutualista, " + real + ", " + alta + ".";
        case kJubAnticipadaCeseInvoluntario:
            return "Sin condición de mutualista: 61 años, 30 años cotizados, 6 meses inscrito como desempleado tras un "
                   "cese involuntario en el Régimen General o del Carbón: tiene " + real + ", " + anos + ", última "
                   "situación " + Trim(s.UltimaEmpresa) + ".";
        case kJubAnticipadaPactoColectivo:
            return "Sin condición de mutualista: 61 años, 30 años cotizados y 2 años de convenio especial tras un pacto "
                   "colectivo: tiene " + real + ", " + anos + ", última situación " + Trim(s.UltimaEmpresa) + ".";
        default:
            return {};
    }
}

}  // namespace

std::string_view NombreOrigen(FilaBase::Origen o) {
    switch (o) {
        case FilaBase::Origen::Ninguno: return "sin base";
        case FilaBase::Origen::Guardada: return "guardada";
        case FilaBase::Origen::Tecleada: return "tecleada";
        case FilaBase::Origen::Maxima: return "base máxima";
        case FilaBase::Origen::Minima: return "base mínima";
        case FilaBase::Origen::Laguna: return "laguna cubierta con la base mínima";
        case FilaBase::Origen::MinimoProporcional: return "mes cotizado en parte, elevado al mínimo";
    }
    return {};
}

Explicacion Explicar(const clsSupuesto& s) {
    Explicacion e;

    // Days.
    auto& d = e.dias;
    for (const FilaPeriodo& f : s.Periodos) {
        d.periodos.push_back(periodo(f));
        d.brutos += d.periodos.back().dias;
    }
    for (const FilaPeriodo& f : s.PeriodosNetos[0]) d.netos.push_back(periodo(f));
    d.total = s.TotalDiasCot;
    d.superpuestos = d.brutos - d.total;
    d.penosidad = static_cast<Single>(s.DiasPenosidad());
    d.servicioMilitar = s.DiasServicioMilitar;
    d.cuotaGenerica = s.DiasCuotaGenerica;
    d.cuotaEspecifica = s.DiasCuotaEspecifica;
    const Single generica = s.TotalDiasCot + s.DiasCuotaGenerica;
    const Single especifica = s.TotalDiasEspecifica + s.DiasCuotaEspecifica;
    d.requisitos.push_back({"Periodo genérico (días cotizados en toda la vida laboral, en la ventana de periodos)",
                            static_cast<Single>(s.DiasGenericaNec), generica,
                            generica >= static_cast<Single>(s.DiasGenericaNec)});
    d.requisitos.push_back({"Periodo específico (2 años dentro de los últimos 15)",
                            static_cast<Single>(s.DiasEspecificaNec), especifica,
                            especifica >= static_cast<Single>(s.DiasEspecificaNec)});

    // Ages.
    auto& a = e.edades;
    a.anos = s.EdadAnos;
    a.meses = s.EdadMeses;
    a.dias = s.EdadDias;
    a.ficAnos = s.EdadFicAnos;
    a.ficMeses = s.EdadFicMeses;
    a.ficDias = s.EdadFicDias;
    if (s.DiasPenosidad() > 0)
        a.bonificaciones.push_back(std::to_string(s.DiasPenosidad()) +
                                   " días de bonificación por trabajos penosos adelantan la edad bonificada.");
    if (s.AplicaBonifMutualista)
        a.bonificaciones.push_back("La bonificación mutualista suma " + TextoPorDefecto(s.AnosBonifMutualista) +
                                   " años y " + TextoPorDefecto(s.DiasBonifMutualista) +
                                   " días a los años que fijan el porcentaje.");

    // Eligibility and modalities.
    e.derecho.tiene = s.DerechoJubilacion;
    e.derecho.motivo = s.DerechoJubilacion
                           ? "Reúne los periodos de cotización y las condiciones de al menos una modalidad."
                           : Trim(s.Observaciones);
    for (const Modalidad& m : kModalidades) {
        Explicacion::Modalidad x;
        x.opcion = m.numero;
        x.titulo = std::string(m.titulo);
        x.abierta = s.DerechoJubilacion && s.Opciones.habilitada[static_cast<std::size_t>(m.numero)];
        x.elegida = s.DerechoJubilacion && s.OpcionJubilacion == m.numero;
        x.motivo = (x.abierta ? "Abierta. " : "Cerrada. ") + motivoModalidad(s, m.numero);
        e.modalidades.push_back(std::move(x));
    }

    // Regulatory base.
    auto& b = e.baseReguladora;
    b.desde = strZero(s.BasesMesDesde, 2) + "/" + strZero(s.BasesAnoDesde, 4);
    b.hasta = strZero(s.BasesMesHasta, 2) + "/" + strZero(s.BasesAnoHasta, 4);
    b.divisor = s.BasesDivisor;
    for (const FilaBase& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        Explicacion::Mes m;
        m.ano = f.Ano;
        m.mes = f.Mes;
        m.base = f.Base;
        m.porcen = f.Porcen;
        m.total = f.Total;
        m.importeBase = LeerNumero(f.Base).value_or(0.0);
        m.indice = LeerNumero(f.Porcen).value_or(1.0);
        m.importeTotal = DeCentimos(LeerCentimos(f.Total).value_or(0));
        m.origen = std::string(NombreOrigen(f.Base.empty() ? FilaBase::Origen::Ninguno : f.origen));
        b.filas.push_back(std::move(m));
    }
    b.meses = static_cast<int>(b.filas.size());
    b.suma = s.BasesSuma;
    b.valor = s.BaseReguladora;

    // Percentage.
    auto& p = e.porcentaje;
    p.partes.push_back({"Por " + TextoPorDefecto(s.AnosPorcentaje) +
                            " años cotizados (50 % a los 15 años, 3 puntos por año hasta 25, 2 desde el 26.º, "
                            "como máximo 100 %)",
                        s.PorcentajePorCotiz - s.PorcentajeAdicional});
    if (s.PorcentajeAdicional > 0)
        p.partes.push_back({"Porcentaje adicional por años cotizados después de los 65", s.PorcentajeAdicional});
    std::string edadConcepto;
    switch (s.OpcionJubilacion) {
        case kJubParcial:
        case kJubParcialLeyAnterior:
            edadConcepto = "Jubilación parcial: 100 % menos la reducción de jornada del " +
                           TextoPorDefecto(s.PorcentajeJubParcial) + " %";
            break;
        case kJubEspecial64: edadConcepto = "Jubilación especial a los 64 años: sin reducción"; break;
        default:
            edadConcepto = s.PorcentajePorEdad < 100
                               ? "Reducción por cada año que falta hasta los 65 (" +
                                     std::to_string(ley::kEdadOrdinaria - s.EdadFicAnos) + " años)"
                               : "Sin reducción por edad";
            break;
    }
    p.partes.push_back({edadConcepto, s.PorcentajePorEdad});
    p.total = s.PorcentajeTotal;

    // Amount.
    auto& i = e.importe;
    i.pasos.push_back({"Base reguladora " + importe(s.BaseReguladora) + " × " + por(s.PorcentajeTotal),
                       s.ImporteTeorico});
    if (s.ImportePension != s.ImporteTeorico)
        i.pasos.push_back({"Limitada a la pensión máxima del año", s.ImportePension});
    if (s.ComplementoaMinimo > 0)
        i.pasos.push_back({std::string("Complemento hasta la pensión mínima ") +
                               (s.Conyuge == kConConyuge ? "con cónyuge a cargo" : "sin cónyuge a cargo"),
                           s.ComplementoaMinimo});
    if (s.ComplementoExcesoPM > 0)
        i.pasos.push_back({"Complemento por el exceso sobre la pensión máxima", s.ComplementoExcesoPM});
    i.total = s.TotalBruto;
    const Fecha publicados = *Fecha::leer(version::fMaxMinReales);
    if (publicados < s.fJubilacion())
        i.estimaciones.push_back("La pensión máxima y las mínimas de " + std::to_string(s.fJubilacion().ano()) +
                                 " son estimadas: solo se conocen las publicadas hasta " + publicados.texto() + ".");
    if (s.IpcsEstimados)
        i.estimaciones.push_back("Los índices de precios posteriores a los últimos publicados son estimados, y con "
                                 "ellos la actualización de las bases y las bases máximas y mínimas.");
    return e;
}

}  // namespace jub
