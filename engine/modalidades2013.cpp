// The modalities of the law of retirements from 2013 (Ley 27/2011, RDL 5/2013,
// RDLeg 8/2015, Ley 21/2021, RDL 11/2024) as plain functions of a person's
// figures, on the rules of engine/ley/desde2013/ley2013.h.
#include "engine/cuantia2013.h"
#include "engine/ley/desde2013/ley2013.h"
#include "engine/modalidades.h"

namespace jub::modalidad2013 {
namespace {

namespace l13 = ley::desde2013;

Veredicto abierta() { return {true, {}}; }
Veredicto cerrada(std::string_view condicion, double tiene, std::string_view relacion, double exige) {
    return {false, {condicion, tiene, relacion, exige, false}};
}
Veredicto falta(std::string_view condicion) { return {false, {condicion, 0, {}, 0, true}}; }

constexpr std::string_view kEdad = "edad (meses)";
constexpr int kMesesTreintaYTres = 33 * 12;

int Meses(const l13::EdadOrdinaria& e) { return e.anos * 12 + e.meses; }
int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }

// The person's age on the causing date, in whole months.
int EdadEnMeses(const PersonaModalidad2013& p) {
    return l13::LapsoEntre(p.nacimiento, p.hechoCausante).mesesTotales();
}

// The date of the ordinary age, as if contributing until reaching it (the
// one early and partial retirement count from; for a date past it, the same
// as with the career alone).
l13::FechaOrdinaria FechaOrdinaria(const PersonaModalidad2013& p) {
    return l13::FechaDeEdadOrdinaria(p.nacimiento, p.diasCotizados, p.hechoCausante, p.alta, true);
}

// Early retirement of either kind: before the ordinary age, then the access
// of arts. 207.1 and 208.1 (161 bis in early 2013) in the order of the law.
Veredicto Anticipada(const PersonaModalidad2013& p, l13::Anticipada tipo) {
    const l13::FechaOrdinaria ordinaria = FechaOrdinaria(p);
    const int edad = EdadEnMeses(p);
    if (!(p.hechoCausante < ordinaria.fecha)) return cerrada(kEdad, edad, "menos de", Meses(ordinaria.edad));
    const bool involuntaria = tipo == l13::Anticipada::Involuntaria;
    l13::EntradaAccesoAnticipada e;
    e.tipo = tipo;
    e.hechoCausante = p.hechoCausante;
    e.nacimiento = p.nacimiento;
    e.edadOrdinaria = ordinaria.edad;
    e.mesesCotizados = MesesCotizacionEfectiva(p.diasCotizados, p.diasServicioMilitar, involuntaria);
    e.causaInvoluntaria = involuntaria;
    e.mesesDemandante = l13::CarreraDeDias(p.diasDemandante).mesesTotales;
    const l13::AccesoAnticipada a = l13::AccesoAnticipada2013(e);
    if (p.hechoCausante < a.fechaEdadMinima) return cerrada(kEdad, edad, "al menos", a.mesesEdadMinima);
    if (e.mesesCotizados < a.mesesRequeridos)
        return cerrada("cotización efectiva (meses)", e.mesesCotizados, "al menos", a.mesesRequeridos);
    if (involuntaria && e.mesesDemandante < 6)
        return cerrada("inscrito como demandante de empleo (meses)", e.mesesDemandante, "al menos", 6);
    return abierta();
}

}  // namespace

Veredicto Ordinaria(const PersonaModalidad2013& p) {
    if (!(p.hechoCausante < FechaOrdinaria(p).fecha)) return abierta();
    // The age the causing date's year asks for with the career on that date.
    const l13::EdadOrdinaria exigida =
        l13::EdadOrdinariaDelAno(p.hechoCausante.ano(), l13::CarreraDeDias(p.diasCotizados).mesesTotales);
    return cerrada(kEdad, EdadEnMeses(p), "al menos", Meses(exigida));
}

Veredicto AnticipadaInvoluntaria(const PersonaModalidad2013& p) { return Anticipada(p, l13::Anticipada::Involuntaria); }

Veredicto AnticipadaVoluntaria(const PersonaModalidad2013& p) { return Anticipada(p, l13::Anticipada::Voluntaria); }

Veredicto Parcial(const PersonaModalidad2013& p) {
    if (!p.altaPorCuentaAjena) return falta("en alta, por cuenta ajena en el último régimen y en el que tramita");
    const l13::FechaOrdinaria ordinaria = FechaOrdinaria(p);
    // From the ordinary age, without a relief contract (art. 215.1 LGSS).
    if (!(p.hechoCausante < ordinaria.fecha)) return abierta();
    // Before it, with a relief contract (art. 215.2 LGSS).
    const int carrera = l13::CarreraDeDias(p.diasCotizados).mesesTotales;
    int edadMinima = Meses(ordinaria.edad);
    if (Clave(p.hechoCausante) >= 20250401) {
        edadMinima -= 3 * 12;  // RDL 11/2024
    } else if (p.hechoCausante.ano() <= 2021) {
        // DT 10: its 2021 row, 62 with 35 years and 3 months or else 63;
        // the table rises year by year, so whoever meets that row meets
        // the row of an earlier year.
        edadMinima = carrera >= 35 * 12 + 3 ? 62 * 12 : 63 * 12;
    }
    const int edad = EdadEnMeses(p);
    if (edad < edadMinima) return cerrada(kEdad, edad, "al menos", edadMinima);
    if (carrera < kMesesTreintaYTres) return cerrada("cotización (meses)", carrera, "al menos", kMesesTreintaYTres);
    if (p.anosEnLaEmpresa < 6) return cerrada("años en la empresa", p.anosEnLaEmpresa, "al menos", 6);
    return abierta();
}

}  // namespace jub::modalidad2013
