#include "engine/ley/antes2008/antes2008.h"

#include <algorithm>
#include <cmath>

namespace jub::ley {

Fecha LeyAntes2008::Desde() const { return Fecha(); }
std::string_view LeyAntes2008::Nombre() const { return "Legislación anterior a la Ley 40/2007"; }

// ---- Ages: 65, and the bonified age where an age is compared ---------------
Integer LeyAntes2008::EdadOrdinaria(Fecha, Single) const { return kEdadOrdinaria; }
Integer LeyAntes2008::EdadEspecial64(Integer, Integer edadFicticia) const { return edadFicticia; }
Integer LeyAntes2008::EdadAdicional(Integer, Integer edadFicticia) const { return edadFicticia; }
bool LeyAntes2008::EdadRealInsuficienteBonificada(Integer) const { return false; }

// ---- Qualifying periods: 15 years and 2 within the last 15, both counting
// the extra-payment days --------------------------------------------------
Integer LeyAntes2008::DiasGenericaNecesarios(Fecha, Fecha, Integer, Single) const { return kDiasCarenciaGenerica; }
Integer LeyAntes2008::DiasEspecificaNecesarios() const { return kDiasCarenciaEspecifica; }
Single LeyAntes2008::DiasGenericaComputables(Single dias, Single diasCuota) const { return dias + diasCuota; }
Single LeyAntes2008::DiasEspecificaComputables(Single e) const {
    // 60 days of extra payments for each 365, whole days.
    return e + std::floor(e / static_cast<Single>(kDiasAno) * static_cast<Single>(kDiasPagasPorAno));
}
Single LeyAntes2008::DiasCuotaGenerica(Single diasCuota) const { return diasCuota; }
Single LeyAntes2008::DiasCuotaEspecifica(Single e) const {
    // Integer part of (days / 365 x 60); multiplied first so that a whole
    // result stays whole.
    return static_cast<Single>(std::floor(static_cast<double>(e) * kDiasPagasPorAno / kDiasAno));
}

int LeyAntes2008::MesesVentanaBases(Fecha f) const { return ley::MesesVentanaBases(f); }

// ---- Percentage --------------------------------------------------------------
Single LeyAntes2008::PorcentajePorAnos(Single anos) const { return ley::PorcentajePorAnos(anos); }
Single LeyAntes2008::ReduccionPorAno(bool ceseInvoluntarioOPacto, int anos) const {
    // Before Ley 40/2007, 30 years still took 8 points.
    if (!ceseInvoluntarioOPacto || anos == kAnosAnticipada) return kReduccionPorAno;
    return ReduccionCeseInvoluntario(anos);
}
// The additional of the earlier wording: 2 points a year after 65 and 35
// years, only on a percentage of 100.
bool LeyAntes2008::AdicionalPosible(Single cotiz, Single edad) const { return cotiz * edad / 100.0f == 100.0f; }
bool LeyAntes2008::AvisoAdicionalAlCien() const { return true; }
bool LeyAntes2008::AvisoAdicionalBonificado(Single anosPorcentaje, Integer edadReal, Integer edadFicticia,
                                           Integer diasPenosidad, Integer edadOrdinaria) const {
    return anosPorcentaje >= 35 && edadReal < edadOrdinaria && edadFicticia > edadOrdinaria &&
           anosPorcentaje - static_cast<Single>(diasPenosidad) / static_cast<Single>(kDiasAno) < 35;
}
Single LeyAntes2008::PorcentajeAdicional(const DiasAdicional& d, Integer edadOrdinaria) const {
    return kAdicionalPorAno * std::min(std::floor(d.despues35 / static_cast<Single>(kDiasAno)),
                                       static_cast<Single>(d.edadFicAnos - edadOrdinaria));
}

bool LeyAntes2008::ComplementoExcesoPensionMaxima() const { return false; }

// ---- Partial retirement: a working day of at least 40 % before and 60
// bonified years (Royal Decree 1131/2002) ---------------------------------------
ReglaParcial LeyAntes2008::Parcial(int ano) const { return ParcialDelAno(ano); }
std::string_view LeyAntes2008::PorcentajeParcialPorDefecto(int ano, bool desdeEdadOrdinaria) const {
    return desdeEdadOrdinaria ? kPorcentajeParcialDesde65 : ParcialDelAno(ano).porcentaje;
}
RequisitosParcial LeyAntes2008::ExaminarParcial(const PersonaParcial& p, Integer) const {
    RequisitosParcial r;
    r.jornadaExigida = kJornadaMinimaLeyAnterior;
    r.jornada = p.jornadaUltima >= r.jornadaExigida;
    r.edadAnos = kEdadMinima;
    r.edadFicticia = true;
    r.edad = p.edadFicAnos >= kEdadMinima;
    r.anos = true;
    r.antiguedad = true;
    return r;
}
bool LeyAntes2008::ParcialGradual() const { return false; }
bool LeyAntes2008::ParcialLeyAnteriorAbierta(Fecha) const { return false; }

// ---- Early retirement ----------------------------------------------------------
Single LeyAntes2008::DiasServicioMilitarCompletan() const { return 0; }
bool LeyAntes2008::AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single total) const {
    return ley::AjenaBastaAnticipadaMutualista(todos, ajena, total);
}

}  // namespace jub::ley
