#pragma once
// The seven retirement modalities as one table: the number the scenario
// stores, the caption the modality window shows, and the rule that tells
// whether the person may take it. A rule is a plain function of the
// scenario's figures that writes nothing: it answers open or closed and,
// when closed, the first condition that fails with the person's figure
// beside the one required. The figures that differ between bodies of law
// come from the body of the retirement date (engine/ley/ley.h).
// Everything that goes over the modalities goes over this table.
#include <array>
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
    int numero;              // OpcionJubilacion, 1..7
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
}  // namespace modalidad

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
        default: return {};
    }
}

// The modality of a number, or nullptr when the number names none.
inline const Modalidad* ModalidadDe(int numero) {
    for (const Modalidad& m : kModalidades)
        if (m.numero == numero) return &m;
    return nullptr;
}

// The reason in words: "<condición>: tiene X, exige Y" (empty when open).
std::string TextoMotivo(const Veredicto& v);

}  // namespace jub
