#pragma once
// The retirement modalities as tables, one for each body of law that has
// its own: the number the scenario stores, the caption the modality window
// shows, and the rule that tells whether the person may take it. A rule is
// a plain function of the scenario's figures that writes nothing: it
// answers open or closed and, when closed, the first condition that fails
// with the person's figure beside the one required. The seven modalities of
// the earlier law (kModalidades) take the figures that differ between
// bodies of law from the body of the retirement date (engine/ley/ley.h);
// the law of retirements from 2013 has its own four (kModalidades2013).
// The body of law that works out the amount gives its table
// (Legislacion::Modalidades, TablaModalidades here); everything that goes
// over the modalities goes over that table.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"

namespace jub {

// Why a modality is closed: the condition, the person's figure and the
// figure the condition asks for ("al menos 65"); a yes/no condition that
// fails has no figures.
struct Motivo {
    std::string_view condicion;
    double tiene = 0;
    std::string_view relacion;  // "al menos", "menos de", "exactamente"
    double exige = 0;
    bool siNo = false;
};

struct Veredicto {
    bool abierta = false;
    Motivo motivo;  // no condition when open
};

using ReglaModalidad = Veredicto (*)(const clsSupuesto&);

struct Modalidad {
    int numero;              // OpcionJubilacion, 1..8
    std::string_view titulo;  // caption of its option on the modality window
    ReglaModalidad regla;     // its conditions
};

namespace modalidad {
Veredicto Ordinaria(const clsSupuesto& s);
Veredicto Especial64(const clsSupuesto& s);
Veredicto Parcial(const clsSupuesto& s);
Veredicto ParcialLeyAnterior(const clsSupuesto& s);
Veredicto AnticipadaConMutualista(const clsSupuesto& s);
Veredicto AnticipadaCeseInvoluntario(const clsSupuesto& s);
Veredicto AnticipadaPactoColectivo(const clsSupuesto& s);

// What the modality window explains besides the verdicts: whether the
// years in the company that partial retirement asks for are met, and
// whether military service would complete the 30 years of early
// retirement.
bool AntiguedadParcial(const clsSupuesto& s);
bool FaltaServicioMilitar(const clsSupuesto& s);

// The modalities of the law of retirements from 2013, on the scenario's
// figures (PersonaModalidad2013De).
Veredicto Ordinaria2013(const clsSupuesto& s);
Veredicto AnticipadaInvoluntaria2013(const clsSupuesto& s);
Veredicto AnticipadaVoluntaria2013(const clsSupuesto& s);
Veredicto Parcial2013(const clsSupuesto& s);
}  // namespace modalidad

// What the rules of the modalities from 2013 read of a person: the causing
// date (the retirement date of the scenario), the birth date, the days
// contributed, whether they contribute up to the causing date, the days
// registered as a job seeker before it, the military service, and for
// partial retirement whether they are in alta by employee account and their
// years in the company.
struct PersonaModalidad2013 {
    Fecha hechoCausante;
    Fecha nacimiento;
    int diasCotizados = 0;
    bool alta = false;
    int diasDemandante = 0;
    int diasServicioMilitar = 0;
    bool altaPorCuentaAjena = false;
    Single anosEnLaEmpresa = 0;
};
PersonaModalidad2013 PersonaModalidad2013De(const clsSupuesto& s);

// The rules of the modalities from 2013 as plain functions of those figures.
// The ages are those of that law: the ordinary age of DT 7 (art. 205.1.a),
// as if contributing until reaching it for early and partial retirement
// (arts. 207.2, 208.2), and the early ages counted from it (four years
// before it for an involuntary cessation, two by the person's will; 61 and
// 63 for causing dates from 1-1 to 16-3-2013, art. 161 bis LGSS 1994).
namespace modalidad2013 {
// Ordinary retirement, from the ordinary age (the delay bonus after it is
// worked out with the amount).
Veredicto Ordinaria(const PersonaModalidad2013& p);
// Early retirement for an involuntary cessation (art. 207 LGSS): before the
// ordinary age, from four years before it, 33 years of effective
// contribution (the military service up to a year counts) and six months
// registered as a job seeker. The cause of the cessation (art. 207.1.d) is
// the person's declaration in choosing it.
Veredicto AnticipadaInvoluntaria(const PersonaModalidad2013& p);
// Early retirement by the person's will (art. 208 LGSS): before the ordinary
// age, from two years before it, 35 years of effective contribution. The
// pension must also exceed the minimum the person would get at 65
// (art. 208.1.c): that is known only with the amount, which says so.
Veredicto AnticipadaVoluntaria(const PersonaModalidad2013& p);
// Partial retirement (art. 215 LGSS): in alta by employee account; from the
// ordinary age without more; before it, with a relief contract, 33 years
// contributed, 6 years in the company and the minimum age: up to three
// years before the ordinary age from 1-4-2025 (RDL 11/2024); to 2021 the
// 2021 row of DT 10, 62 with 35 years and 3 months or else 63 (the only
// row of its table known; the table rises year by year, so it bounds the
// earlier ones); from 2022 to 31-3-2025 the rows are not known and the
// ordinary age is asked.
Veredicto Parcial(const PersonaModalidad2013& p);
}  // namespace modalidad2013

inline constexpr std::array<Modalidad, 7> kModalidades = {{
    {kJubOrdinaria, "Jubilación ordinaria", &modalidad::Ordinaria},
    {kJubEspecial64, "Jubilación especial a los 64 años", &modalidad::Especial64},
    {kJubParcial, "Jubilación parcial", &modalidad::Parcial},
    {kJubParcialLeyAnterior, "Jubilación parcial (legislación anterior)", &modalidad::ParcialLeyAnterior},
    {kJubAnticipadaConMutual, "Jubilación anticipada con condición de mutualista",
     &modalidad::AnticipadaConMutualista},
    {kJubAnticipadaCeseInvoluntario, "Jubilación anticipada sin condición de mutualista con cese involuntario",
     &modalidad::AnticipadaCeseInvoluntario},
    {kJubAnticipadaPactoColectivo, "Jubilación anticipada sin condición de mutualista con pacto colectivo",
     &modalidad::AnticipadaPactoColectivo},
}};

// The modalities of the law of retirements from 2013 (Ley 27/2011 and the
// laws after it), in the order of their articles. The earlier law's special
// retirement at 64, its partial retirement, the early retirement under a
// collective agreement and the one with the mutualist condition are not
// among them: the law of those dates does not have them (the mutualists'
// early retirement under it is not worked out by this program).
inline constexpr std::array<Modalidad, 4> kModalidades2013 = {{
    {kJubOrdinaria, "Jubilación ordinaria", &modalidad::Ordinaria2013},
    {kJubAnticipadaCeseInvoluntario, "Jubilación anticipada por cese involuntario (art. 207 LGSS)",
     &modalidad::AnticipadaInvoluntaria2013},
    {kJubAnticipadaVoluntaria, "Jubilación anticipada por voluntad del interesado (art. 208 LGSS)",
     &modalidad::AnticipadaVoluntaria2013},
    {kJubParcial, "Jubilación parcial", &modalidad::Parcial2013},
}};

// The table of the body of law that works out the scenario's amount (the
// date's, or the earlier one with the transitional clause declared).
std::span<const Modalidad> TablaModalidades(const clsSupuesto& s);

// The short name of a modality, where space is short (a table's cell, a
// chart's legend); empty when the number names none.
inline std::string_view NombreCorto(int numero) {
    switch (numero) {
        case kJubOrdinaria: return "Ordinaria";
        case kJubEspecial64: return "Especial a los 64";
        case kJubParcial: return "Parcial";
        case kJubParcialLeyAnterior: return "Parcial (ley anterior)";
        case kJubAnticipadaConMutual: return "Anticipada mutualista";
        case kJubAnticipadaCeseInvoluntario: return "Anticipada por cese involuntario";
        case kJubAnticipadaPactoColectivo: return "Anticipada por pacto colectivo";
        case kJubAnticipadaVoluntaria: return "Anticipada voluntaria";
        default: return {};
    }
}

// The modality of a number in a table, or nullptr when the table has none
// of that number.
inline const Modalidad* ModalidadDe(std::span<const Modalidad> tabla, int numero) {
    for (const Modalidad& m : tabla)
        if (m.numero == numero) return &m;
    return nullptr;
}
// The modality of a number in any body of law (the earlier law's caption
// for a number both have), or nullptr when the number names none.
inline const Modalidad* ModalidadDe(int numero) {
    if (const Modalidad* m = ModalidadDe(kModalidades, numero)) return m;
    return ModalidadDe(kModalidades2013, numero);
}

// The reason in words: "<condición>: tiene X, exige Y" (empty when open).
std::string TextoMotivo(const Veredicto& v);

}  // namespace jub
