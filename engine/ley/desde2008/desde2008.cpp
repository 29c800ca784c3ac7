#include "engine/ley/desde2008/desde2008.h"

#include <cmath>

namespace jub::ley {
namespace {

// Until 2012, 30 years contributed open partial retirement at 60 (LGSS
// transitional provision 17.2, as worded by Ley 40/2007).
constexpr int kUltimoAnoParcialA60ConTreintaAnos = 2012;

bool edadNoMenor(const PersonaParcial& p, int anos, int meses) {
    return p.edadAnos > anos || (p.edadAnos == anos && p.edadMeses >= meses);
}

}  // namespace

Fecha LeyDesde2008::Desde() const { return FechaLeyMedidas(); }
std::string_view LeyDesde2008::Nombre() const { return "Ley 40/2007"; }

// ---- Ages: 65, and the real age where an age is compared; below 52 real
// years a bonified age opens a pension only in the coal regime ---------------
Integer LeyDesde2008::EdadOrdinaria(Fecha, Single) const { return kEdadOrdinaria; }
Integer LeyDesde2008::EdadEspecial64(Integer edadReal, Integer) const { return edadReal; }
Integer LeyDesde2008::EdadAdicional(Integer edadReal, Integer) const { return edadReal; }
bool LeyDesde2008::EdadRealInsuficienteBonificada(Integer edadReal) const {
    return edadReal < kEdadRealMinimaBonificada;
}

// ---- Qualifying periods: the transition to 15 years of days actually
// contributed (LGSS transitional provision 4); the extra-payment days no
// longer count ----------------------------------------------------------------
Integer LeyDesde2008::DiasGenericaNecesarios(Fecha fJubilacion, Fecha fNacimiento, Integer diasPenosidad,
                                             Single parcialidad) const {
    // The day the person turns 65, less the hazardous-work bonus days.
    const Fecha fecha65 =
        Fecha::desdeAMD(fNacimiento.ano() + kEdadOrdinaria, fNacimiento.mes(), fNacimiento.dia()) - diasPenosidad;
    if (fecha65 < LeyDesde2008::Desde()) return kDiasCarenciaTransitoria;
    // n half-years of transition (10 for a full-time career, more for
    // part-time careers), each adding an equal share of the 775 days.
    const int n = static_cast<int>(std::floor((100.0f - parcialidad) / 10.0f + 10.0f + 0.99f));
    const int paso = kDiasTransicion / n;
    const int inicio = LeyDesde2008::Desde().ano();
    const int mitades = 2 * (fJubilacion.ano() - inicio) + (fJubilacion.mes() >= 7 ? 1 : 0);
    const Fecha fin = n % 2 == 0 ? Fecha::desdeAMD(inicio + n / 2, 1, 1) : Fecha::desdeAMD(inicio + n / 2, 7, 1);
    return static_cast<Integer>(fJubilacion >= fin ? kDiasCarenciaGenerica
                                                   : paso * mitades + kDiasCarenciaTransitoria);
}
Integer LeyDesde2008::DiasEspecificaNecesarios() const { return kDiasCarenciaEspecifica; }
Single LeyDesde2008::DiasGenericaComputables(Single dias, Single) const { return dias; }
Single LeyDesde2008::DiasEspecificaComputables(Single e) const { return e; }
Single LeyDesde2008::DiasCuotaGenerica(Single) const { return 0; }
Single LeyDesde2008::DiasCuotaEspecifica(Single) const { return 0; }

int LeyDesde2008::MesesVentanaBases(Fecha f) const { return ley::MesesVentanaBases(f); }

// ---- Percentage --------------------------------------------------------------
Single LeyDesde2008::PorcentajePorAnos(Single anos) const { return ley::PorcentajePorAnos(anos); }
Single LeyDesde2008::ReduccionPorAno(bool ceseInvoluntarioOPacto, int anos) const {
    return ceseInvoluntarioOPacto ? ReduccionCeseInvoluntario(anos) : kReduccionPorAno;
}
// The additional for every full year after 65, whatever the percentage
// (LGSS art. 163.2 as worded by Ley 40/2007).
bool LeyDesde2008::AdicionalPosible(Single, Single) const { return true; }
bool LeyDesde2008::AvisoAdicionalAlCien() const { return false; }
bool LeyDesde2008::AvisoAdicionalBonificado(Single, Integer, Integer, Integer, Integer) const { return false; }
Single LeyDesde2008::PorcentajeAdicional(const DiasAdicional& d, Integer edadOrdinaria) const {
    // The qualifying periods must be met at the ordinary age.
    if (d.antesEdadOrdinaria < kDiasCarenciaGenerica || d.ultimos15 < kDiasCarenciaEspecifica) return 0;
    return static_cast<Single>(d.edadAnos - edadOrdinaria) *
           (d.antesEdadOrdinaria > kDiasCarreraLarga ? kAdicionalPorAnoCarreraLarga : kAdicionalPorAno);
}

bool LeyDesde2008::ComplementoExcesoPensionMaxima() const { return true; }

// ---- Partial retirement: the phase-in by year (LGSS art. 166 and
// transitional provision 17) ------------------------------------------------------
ReglaParcial LeyDesde2008::Parcial(int ano) const { return ParcialDelAno(ano); }
std::string_view LeyDesde2008::PorcentajeParcialPorDefecto(int ano, bool desdeEdadOrdinaria) const {
    return desdeEdadOrdinaria ? kPorcentajeParcialDesde65 : ParcialDelAno(ano).porcentaje;
}
RequisitosParcial LeyDesde2008::ExaminarParcial(const PersonaParcial& p, Integer edadOrdinaria) const {
    const ReglaParcial regla = Parcial(p.ano);
    const bool mayor = p.edadAnos >= edadOrdinaria;
    RequisitosParcial r;
    // Full time before, below the ordinary age.
    r.jornadaExigida = mayor ? 0.0f : 100.0f;
    r.jornada = mayor || p.jornadaUltima == 100;
    if ((p.ano <= kUltimoAnoParcialA60ConTreintaAnos && p.diasCotizados >= kDiasTreintaAnos) ||
        p.condicionMutualista) {
        r.edadAnos = kEdadMinima;
    } else {
        r.edadAnos = regla.edadAnos;
        r.edadMeses = regla.edadMeses;
    }
    r.edad = edadNoMenor(p, r.edadAnos, r.edadMeses);
    // From the ordinary age, with the minimum reduction or more (or none
    // typed yet), 15 years and 2 in the company suffice.
    const Single minimo = LeerSng(PorcentajeParcialPorDefecto(p.ano, mayor)).value_or(0.0f);
    const bool minimoDesdeOrdinaria = (p.porcentajePedido == 0 || minimo <= p.porcentajePedido) && mayor;
    r.anosExigidos = static_cast<Single>(minimoDesdeOrdinaria ? kAnosCotizadosParcialDesde65 : regla.anosCotizados);
    r.anos = p.anosCotizadosEnteros >= r.anosExigidos;
    r.antiguedadExigida =
        static_cast<Single>(minimoDesdeOrdinaria ? kAntiguedadParcialDesde65 : regla.antiguedad);
    r.antiguedad = p.antiguedad >= r.antiguedadExigida;
    return r;
}
bool LeyDesde2008::ParcialGradual() const { return true; }
// Ley 40/2007, transitional provision 2.
bool LeyDesde2008::ParcialLeyAnteriorAbierta(Fecha f) const { return f.ano() <= kUltimoAnoParcialLeyAnterior; }

// ---- Early retirement: military service of up to a year completes 29
// years to 30 (Ley 40/2007, additional provision 6) --------------------------------
Single LeyDesde2008::DiasServicioMilitarCompletan() const { return kDiasServicioMilitarMaximo; }
bool LeyDesde2008::AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single total) const {
    return ley::AjenaBastaAnticipadaMutualista(todos, ajena, total);
}

}  // namespace jub::ley
