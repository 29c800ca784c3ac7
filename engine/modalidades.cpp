// The conditions of each retirement modality, as plain functions of the
// scenario's figures, and the predicates over the work history they rest on.
#include "engine/modalidades.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/cuantia2013.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// Decides whether each retirement modality is open to the person of a scenario. A condition
// function tests its requirements in a fixed order and returns at the first that fails, so the
// Veredicto carries one reason, which TextoMotivo turns into a sentence. Conditions on how the
// career ends walk the period rows backwards by end date, through a helper that leaves the list in
// place. The modalities from 2013 first gather the scenario into a PersonaModalidad2013 and pass
// it to modalidad2013. The clsSupuesto methods at the end reduce verdicts to a bool, and some also
// set flags on the record.
bool regimenAjena(std::string_view r) { return clsSupuesto::RegimenEntre(r, "GeneralCarbónAgrario ajena"); }
bool generalOCarbon(std::string_view r) { return clsSupuesto::RegimenEntre(r, "GeneralCarbón"); }

// Text that cannot be read as a number counts as 0, so such a figure fails an "at least" condition
// instead of stopping the examination.
Single numero(std::string_view texto) { return LeerSng(Trim(texto)).value_or(0.0f); }

// Both end days count: from 1 to 31 January the difference is 30 and the result 31. An unreadable
// date throws, which ends the walk over the rows.
std::int32_t diasFila(const FilaPeriodo& f) {
    const auto alta = Fecha::leer(f.FAlta);
    const auto baja = Fecha::leer(f.FBaja);
    if (!alta || !baja) throw ErrorDatos("No coinciden los tipos: fechas del periodo '" + f.FAlta + "'");
    return *baja - *alta + 1;
}

Veredicto abierta() { return {true, {}}; }
// For a condition with figures: keeps what the person has and what is asked, for TextoMotivo to
// print both.
Veredicto cerrada(std::string_view condicion, double tiene, std::string_view relacion, double exige) {
    return {false, {condicion, tiene, relacion, exige, false}};
}
// For a yes-or-no condition: the figures stay 0 and the last field, siNo, tells TextoMotivo not to
// print them.
Veredicto falta(std::string_view condicion) { return {false, {condicion, 0, {}, 0, true}}; }

// The period rows in order of end date, as the sort of the list by end date
// leaves them, without moving the list; a walk over them that fails on a
// row is reported under the procedure's name and gives the value reached.
std::vector<const FilaPeriodo*> porBaja(const ListaPeriodos& lista) {
    std::vector<const FilaPeriodo*> filas;
    filas.reserve(lista.size());
    for (const FilaPeriodo& f : lista) filas.push_back(&f);
    // Rows with the same ClaveBaja must keep their list order, hence the stable sort. The pointers
    // lead into the scenario's own list and hold only while it is not changed.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaPeriodo* a, const FilaPeriodo* b) { return a->ClaveBaja < b->ClaveBaja; });
    return filas;
}

template <typename T, typename F>
T recorrerPorBaja(const clsSupuesto& s, const char* procedimiento, T inicial, F&& cuerpo) {
    // The body writes through a reference to this variable, so what it had assigned before an
    // exception is what the caller gets; a body that assigns only at its end gives the initial
    // value instead.
    T resultado = inicial;
    try {
        cuerpo(porBaja(s.Periodos), resultado);
    } catch (const std::exception& e) {
        AnotarError("oS", procedimiento, e.what());
    }
    return resultado;
}

using Filas = std::vector<const FilaPeriodo*>;

// Days registered as unemployed in the last stretch of unemployment, benefit
// or special agreement (the agreement's days left out).
std::int64_t diasParoFinal(const clsSupuesto& s) {
    return recorrerPorBaja(s, "Tiene6MesesParo", std::int64_t{0}, [](const Filas& filas, std::int64_t& r) {
        // Here i is one past the row looked at, so 0 means no row is left and the unsigned index
        // never goes below zero. This first loop skips whatever follows the last unemployment row,
        // even work.
        std::size_t i = filas.size();
        while (i > 0 && !clsSupuesto::EnParoDeseSubs(filas[i - 1]->Empresa)) --i;
        if (i == 0) return;
        // Summed apart and assigned at the end: if one row has a bad date the result stays 0, not
        // a partial count.
        std::int64_t suma = 0;
        // Agreement rows keep the stretch going but add no days. Unemployment of 100 days,
        // agreement of 50 and subsidy of 90, one after another, give 190.
        for (; i > 0 && clsSupuesto::EnParoDeseSubsConv(filas[i - 1]->Empresa); --i) {
            if (!clsSupuesto::EnConvenio(filas[i - 1]->Empresa)) suma += diasFila(*filas[i - 1]);
        }
        r = suma;
    });
}

std::string regimenAnteriorParo(const clsSupuesto& s) {
    return recorrerPorBaja(s, "RegimenAnteriorParo", std::string(), [](const Filas& filas, std::string& r) {
        // Two walks back: to the last unemployment row, then over the rows of that stretch to the
        // one before it. Both use EnParoDeseSubs, while diasParoFinal continues its stretch with
        // EnParoDeseSubsConv. With no such stretch, or nothing before it, the result is an empty
        // string.
        std::size_t i = filas.size();
        while (i > 0 && !clsSupuesto::EnParoDeseSubs(filas[i - 1]->Empresa)) --i;
        if (i == 0) return;
        while (i > 0 && clsSupuesto::EnParoDeseSubs(filas[i - 1]->Empresa)) --i;
        if (i == 0) return;
        r = RTrim(filas[i - 1]->Regimen);
    });
}

bool regimenAnteriorConvenioEspecial(const clsSupuesto& s) {
    return recorrerPorBaja(s, "RegimenAnteriorConvenioEspecial", false, [](const Filas& filas, bool& r) {
        std::size_t i = filas.size();
        while (i > 0 && clsSupuesto::EnConvenio(filas[i - 1]->Empresa)) --i;
        // An index still at the end means the last row is not an agreement; 0 means the list is
        // empty or holds nothing else. Either way there is no earlier regime to judge and the
        // answer stays false.
        if (i == 0 || i == filas.size()) return;
        const FilaPeriodo& f = *filas[i - 1];
        r = generalOCarbon(Trim(f.Regimen)) && !clsSupuesto::EnParoIncaInvaDeseSubs(f.Empresa);
    });
}

// Days of the special agreement that closes the career.
std::int64_t diasConvenioFinal(const clsSupuesto& s) {
    return recorrerPorBaja(s, "Tiene24MesesConvenioEspecial", std::int64_t{0}, [](const Filas& filas,
                                                                               std::int64_t& r) {
        // The walk stops at the first row from the end that is not an agreement, so a career that
        // closes otherwise gives 0. As in diasParoFinal, a bad date also leaves 0.
        std::int64_t suma = 0;
        for (std::size_t i = filas.size(); i > 0 && clsSupuesto::EnConvenio(filas[i - 1]->Empresa); --i)
            suma += diasFila(*filas[i - 1]);
        r = suma;
    });
}

// The 30 years of early retirement without the mutualist condition, which
// military service may complete where the law counts it.
struct TreintaAnos {
    bool cumple;
    bool faltaServicioMilitar;
};
TreintaAnos treintaAnos(const clsSupuesto& s) {
    const Single d = s.TotalDiasCot;
    constexpr Single treinta = ley::kDiasTreintaAnos;
    TreintaAnos t{d >= treinta, false};
    const Single servicio = s.Ley().DiasServicioMilitarCompletan();
    // Service counts only when the shortfall is no more than the days the law admits. If it admits
    // 300 and the person is 200 short, 200 days of service meet the condition, 100 do not, and 0
    // raises faltaServicioMilitar, which tells "not entered" from "not enough".
    if (servicio > 0 && d >= treinta - servicio && d < treinta) {
        if (d + s.DiasServicioMilitar >= treinta) t.cumple = true;
        else if (s.DiasServicioMilitar == 0) t.faltaServicioMilitar = true;
    }
    return t;
}

ley::PersonaParcial personaParcial(const clsSupuesto& s) {
    // The figures held as text go through numero, so a reduction not yet typed arrives as 0, which
    // the law's rule reads as none.
    ley::PersonaParcial p;
    p.ano = s.fJubilacion().ano();
    p.edadAnos = s.EdadAnos;
    p.edadMeses = s.EdadMeses;
    p.edadFicAnos = s.EdadFicAnos;
    p.diasCotizados = s.TotalDiasCot;
    p.condicionMutualista = s.CondicionMutualista;
    p.jornadaUltima = numero(s.TiempoParcialUltimaEmpresa);
    p.porcentajePedido = numero(s.Opciones.txtPorcentajeJubParcial);
    p.anosCotizadosEnteros = s.AnosCotizadosEnteros;
    p.antiguedad = numero(s.AnosUltimaEmpresa);
    return p;
}

// The early retirement without the mutualist condition: the conditions
// both kinds share, in their order.
Veredicto anticipadaSinMutualista(const clsSupuesto& s) {
    if (!treintaAnos(s).cumple) return cerrada("días cotizados", s.TotalDiasCot, "al menos", ley::kDiasTreintaAnos);
    const Integer ordinaria = s.EdadOrdinaria();
    // The upper limit looks at the bonified age and the lower one at the real age. With an
    // ordinary age of 65, someone of 62 bonified to 65 is closed here, since the ordinary age is
    // already reached.
    if (!(s.EdadFicAnos < ordinaria)) return cerrada("edad bonificada (años)", s.EdadFicAnos, "menos de", ordinaria);
    if (!(s.EdadAnos >= ley::kEdadAnticipada))
        return cerrada("edad real (años)", s.EdadAnos, "al menos", ley::kEdadAnticipada);
    return abierta();
}

}  // namespace

namespace modalidad {

Veredicto Ordinaria(const clsSupuesto& s) {
    const Integer k = s.EdadOrdinaria();
    // The bonified age opens the pension only in situations 1 and 2. With an ordinary age of 65, a
    // real 63 bonified to 65 is open in those, but in any other the next test but one names the
    // missing registration rather than an age.
    const bool alta = s.SituacionAlta == 1 || s.SituacionAlta == 2;
    if (s.EdadAnos >= k || (alta && s.EdadFicAnos >= k)) return abierta();
    if (s.EdadFicAnos >= k) return falta("en alta o asimilada al alta, con la edad bonificada");
    return cerrada(alta ? "edad bonificada (años)" : "edad real (años)", alta ? s.EdadFicAnos : s.EdadAnos,
                   "al menos", k);
}

Veredicto Especial64(const clsSupuesto& s) {
    // The body of law picks which of the two ages is compared. The match is exact, so being older
    // closes this modality as surely as being younger.
    const Integer edad = s.Ley().EdadEspecial64(s.EdadAnos, s.EdadFicAnos);
    if (edad != ley::kEdadEspecial) return cerrada("edad (años)", edad, "exactamente", ley::kEdadEspecial);
    if (s.SituacionAlta != 1) return falta("en alta");
    if (!regimenAjena(s.RegimenUltimaEmpresa)) return falta("último régimen por cuenta ajena");
    return abierta();
}

Veredicto Parcial(const clsSupuesto& s) {
    const ley::PersonaParcial p = personaParcial(s);
    // The law returns all its requirements at once with the figures asked; they are reported here
    // in the order working day, age, years. Its antiguedad is deliberately not tested:
    // AntiguedadParcial gives it separately.
    const ley::RequisitosParcial r = s.Ley().ExaminarParcial(p, s.EdadOrdinaria());
    if (!r.jornada) return cerrada("jornada de la última empresa (%)", p.jornadaUltima, "al menos", r.jornadaExigida);
    if (!r.edad) {
        if (r.edadFicticia) return cerrada("edad bonificada (años)", s.EdadFicAnos, "al menos", r.edadAnos);
        // The real age is compared in months so that the reason shows one figure for each side: 61
        // years and 2 months are 734.
        return cerrada("edad real (meses)", s.EdadAnos * 12 + s.EdadMeses, "al menos", r.edadAnos * 12 + r.edadMeses);
    }
    if (!r.anos) return cerrada("años cotizados", s.AnosCotizadosEnteros, "al menos", r.anosExigidos);
    if (!(s.SituacionAlta == 1 && regimenAjena(s.RegimenTramitador) && regimenAjena(s.RegimenUltimaEmpresa)))
        return falta("en alta, por cuenta ajena en el último régimen y en el que tramita");
    return abierta();
}

Veredicto ParcialLeyAnterior(const clsSupuesto& s) {
    // The offer by date is asked first, so when it is closed no personal requirement is given as
    // the reason.
    if (!s.Ley().ParcialLeyAnteriorAbierta(s.fJubilacion())) return falta("ofrecida en la fecha de jubilación");
    if (s.SituacionAlta != 1) return falta("en alta");
    if (!regimenAjena(s.RegimenUltimaEmpresa) || !regimenAjena(s.RegimenTramitador))
        return falta("por cuenta ajena en el último régimen y en el que tramita");
    const Single jornada = numero(s.TiempoParcialUltimaEmpresa);
    if (!(jornada >= ley::kJornadaMinimaLeyAnterior))
        return cerrada("jornada de la última empresa (%)", jornada, "al menos", ley::kJornadaMinimaLeyAnterior);
    if (!(s.EdadFicAnos >= ley::kEdadMinima))
        return cerrada("edad bonificada (años)", s.EdadFicAnos, "al menos", ley::kEdadMinima);
    return abierta();
}

Veredicto AnticipadaConMutualista(const clsSupuesto& s) {
    const Integer ordinaria = s.EdadOrdinaria();
    if (!(s.EdadFicAnos < ordinaria)) return cerrada("edad bonificada (años)", s.EdadFicAnos, "menos de", ordinaria);
    if (!(s.EdadAnos >= ley::kEdadMinima)) return cerrada("edad real (años)", s.EdadAnos, "al menos", ley::kEdadMinima);
    // Only situation 0 is refused, a wider door than partial retirement, which asks for exactly 1.
    if (s.SituacionAlta == 0) return falta("en alta o asimilada al alta");
    if (!s.CondicionMutualista) return falta("condición de mutualista");
    return abierta();
}

Veredicto AnticipadaCeseInvoluntario(const clsSupuesto& s) {
    // The shared conditions come first and their reason is passed on unchanged.
    if (Veredicto v = anticipadaSinMutualista(s); !v.abierta) return v;
    // This must hold before the days are counted: diasParoFinal skips later work, so by itself it
    // would also count a stretch of unemployment that had ended in a new job.
    if (!clsSupuesto::EnParoDeseSubs(s.UltimaEmpresa)) return falta("en paro, desempleo o subsidio al final");
    const std::int64_t paro = diasParoFinal(s);
    if (!(paro >= ley::kDiasParoAnticipada))
        return cerrada("días inscrito como desempleado", static_cast<double>(paro), "al menos",
                       ley::kDiasParoAnticipada);
    if (!generalOCarbon(s.RegimenTramitador)) return falta("régimen que tramita General o Carbón");
    if (!generalOCarbon(regimenAnteriorParo(s))) return falta("régimen anterior al paro General o Carbón");
    if (s.CondicionMutualista) return falta("sin condición de mutualista");
    return abierta();
}

Veredicto AnticipadaPactoColectivo(const clsSupuesto& s) {
    if (Veredicto v = anticipadaSinMutualista(s); !v.abierta) return v;
    // No separate test of the last employer is needed, because the count is 0 unless the career
    // closes with an agreement.
    const std::int64_t convenio = diasConvenioFinal(s);
    if (!(convenio >= ley::kDiasConvenioAnticipada))
        return cerrada("días de convenio especial al final", static_cast<double>(convenio), "al menos",
                       ley::kDiasConvenioAnticipada);
    if (!regimenAnteriorConvenioEspecial(s)) return falta("régimen anterior al convenio General o Carbón");
    if (!generalOCarbon(s.RegimenTramitador)) return falta("régimen que tramita General o Carbón");
    if (s.CondicionMutualista) return falta("sin condición de mutualista");
    return abierta();
}

// The four modalities from 2013 build the person anew on each call, so they follow any change in
// the scenario.
Veredicto Ordinaria2013(const clsSupuesto& s) { return modalidad2013::Ordinaria(PersonaModalidad2013De(s)); }
Veredicto AnticipadaInvoluntaria2013(const clsSupuesto& s) {
    return modalidad2013::AnticipadaInvoluntaria(PersonaModalidad2013De(s));
}
Veredicto AnticipadaVoluntaria2013(const clsSupuesto& s) {
    return modalidad2013::AnticipadaVoluntaria(PersonaModalidad2013De(s));
}
Veredicto Parcial2013(const clsSupuesto& s) { return modalidad2013::Parcial(PersonaModalidad2013De(s)); }

// Runs the law's examination again, since the verdict of Parcial does not carry this requirement.
bool AntiguedadParcial(const clsSupuesto& s) {
    return s.Ley().ExaminarParcial(personaParcial(s), s.EdadOrdinaria()).antiguedad;
}

bool FaltaServicioMilitar(const clsSupuesto& s) { return treintaAnos(s).faltaServicioMilitar; }

}  // namespace modalidad

PersonaModalidad2013 PersonaModalidad2013De(const clsSupuesto& s) {
    PersonaModalidad2013 p;
    p.hechoCausante = s.fJubilacion();
    p.nacimiento = s.FNacimiento;
    // The cast drops any fraction of a day: 12783.9 becomes 12783, so a part of a day never
    // completes a period.
    p.diasCotizados = static_cast<int>(s.TotalDiasCot);
    // The situation is worked out at the causing date, which must therefore be set in p
    // beforehand.
    const SituacionLey2013 situacion = SituacionAlHechoCausante(s, p.hechoCausante);
    p.alta = situacion.alta;
    p.diasDemandante = situacion.diasDemandante;
    p.diasServicioMilitar = static_cast<int>(s.DiasServicioMilitar);
    // Stricter than p.alta, which comes from the situation: it asks for situation 1 and an
    // employee regime both in the last job and in the regime that processes the pension.
    p.altaPorCuentaAjena =
        s.SituacionAlta == 1 && regimenAjena(s.RegimenTramitador) && regimenAjena(s.RegimenUltimaEmpresa);
    p.anosEnLaEmpresa = numero(s.AnosUltimaEmpresa);
    return p;
}

// The list is that of the body of law applied, which may be another than the one Ley() gives to
// the conditions above.
std::span<const Modalidad> TablaModalidades(const clsSupuesto& s) { return s.LeyAplicada().Modalidades(); }

// An open verdict gives an empty text. A closed one reads like "años cotizados: tiene 28, exige al
// menos 30", or "en alta: no" for a yes-or-no condition.
std::string TextoMotivo(const Veredicto& v) {
    if (v.abierta) return {};
    std::string t(v.motivo.condicion);
    if (v.motivo.siNo) return t + ": no";
    auto cifra = [](double x) {
        char b[32];
        // Whole figures are printed without decimals and the rest with two and a decimal comma: 28
        // stays "28" and 28.5 becomes "28,50".
        if (x == std::floor(x)) std::snprintf(b, sizeof b, "%.0f", x);
        else std::snprintf(b, sizeof b, "%.2f", x);
        std::string r(b);
        for (char& c : r)
            if (c == '.') c = ',';
        return r;
    };
    return t + ": tiene " + cifra(v.motivo.tiene) + ", exige " + std::string(v.motivo.relacion) + " " +
           cifra(v.motivo.exige);
}

// ---- The record's own predicates, kept for the modality window's checks ----

bool clsSupuesto::EdadNoMenor(Integer anos, Integer meses) const {
    // Months matter only when the years are equal: 61 years and 0 months pass a limit of 60 years
    // and 11 months.
    return EdadAnos > anos || (EdadAnos == anos && EdadMeses >= meses);
}

bool clsSupuesto::HaSeleccionadoOpcionJubilacion() const {
    return ModalidadDe(Opciones.seleccionada) != nullptr;
}

bool clsSupuesto::DerechoJubOrdinaria() { return modalidad::Ordinaria(*this).abierta; }
bool clsSupuesto::DerechoJubEsp64anos() { return modalidad::Especial64(*this).abierta; }
bool clsSupuesto::DerechoJubParcial() {
    // Set on every call, even when the modality turns out closed, so the window can explain the
    // seniority requirement.
    RequisitoAntiguedad = modalidad::AntiguedadParcial(*this);
    return modalidad::Parcial(*this).abierta;
}
bool clsSupuesto::DerechoJubParcialOptandoLeyAnterior() { return modalidad::ParcialLeyAnterior(*this).abierta; }
bool clsSupuesto::DerechoJubAnticipadaConMutual() { return modalidad::AnticipadaConMutualista(*this).abierta; }
bool clsSupuesto::Condicion30Anos() {
    const TreintaAnos t = treintaAnos(*this);
    // The flag is only raised here, never lowered, so it stays set across calls until something
    // else clears it.
    if (t.faltaServicioMilitar) FaltaServicioMilitar = true;
    return t.cumple;
}
bool clsSupuesto::DerechoJubAnticipadaCeseInvoluntario() {
    // Called for the flag it may raise; its answer is dropped because the verdict tests the thirty
    // years itself.
    Condicion30Anos();
    return modalidad::AnticipadaCeseInvoluntario(*this).abierta;
}
bool clsSupuesto::DerechoJubAnticipadaPactoColectivo() {
    Condicion30Anos();
    return modalidad::AnticipadaPactoColectivo(*this).abierta;
}
bool clsSupuesto::Tiene6MesesParo() { return diasParoFinal(*this) >= ley::kDiasParoAnticipada; }
std::string clsSupuesto::RegimenAnteriorParo() { return regimenAnteriorParo(*this); }
bool clsSupuesto::RegimenAnteriorConvenioEspecial() { return regimenAnteriorConvenioEspecial(*this); }
bool clsSupuesto::Tiene24MesesConvenioEspecial() { return diasConvenioFinal(*this) >= ley::kDiasConvenioAnticipada; }

bool clsSupuesto::CotizacionMitadCarbon() {
    try {
        Single carbon = 0, otros = 0;
        for (const auto& f : Periodos) {
            if (EnParoIncaInvaDeseSubs(f.Empresa)) continue;
            const auto dias = LeerNumero(Trim(f.Dias));
            if (!dias) throw ErrorDatos("No coinciden los tipos: días del periodo '" + f.Dias + "'");
            // The fraction is dropped row by row before adding: two rows of 10.9 days count 20,
            // not 21.
            const Single enteros = static_cast<Single>(std::floor(*dias));
            if (Trim(f.Regimen) == "Carbón") carbon += enteros;
            else otros += enteros;
        }
        // Coal must have strictly more days than the rest, so a tie, or a list without countable
        // rows, gives false. An unreadable number of days also ends in false, after being
        // reported.
        return otros < carbon;
    } catch (const std::exception& e) {
        AnotarError("oS", "CotizacionMitadCarbon", e.what());
        return false;
    }
}

Byte clsSupuesto::TipoParo() {
    return recorrerPorBaja(*this, "TipoParo", Byte{0}, [this](const Filas& filas, Byte& r) {
        // The order of the tests decides the code: a last regime that is not an employee one gives
        // 5 whatever follows, then a last employer outside unemployment gives 1, and one in
        // EnDesempleo gives 2.
        if (!regimenAjena(RegimenUltimaEmpresa)) {
            r = 5;
            return;
        }
        if (!EnParoDeseSubs(UltimaEmpresa)) {
            r = 1;
            return;
        }
        if (EnDesempleo(UltimaEmpresa)) {
            r = 2;
            return;
        }
        // The remaining cases are 3 unless the row just before the closing run of EnParoSubsConv
        // rows is in EnDesempleo, which makes it 4. If that run reaches back to the first row, 3
        // stands.
        r = 3;
        std::size_t i = filas.size();
        while (i > 0 && EnParoSubsConv(filas[i - 1]->Empresa)) --i;
        if (i > 0 && EnDesempleo(filas[i - 1]->Empresa)) r = 4;
    });
}

}  // namespace jub
