#pragma once
// The seven retirement modalities as one table: the number the scenario
// stores, the caption the modality window shows, and the predicate that
// tells whether the person may take it. Everything that goes over the
// modalities goes over this table.
#include <array>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"

namespace jub {

struct Modalidad {
    int numero;                    // OpcionJubilacion, 1..7
    std::string_view titulo;       // caption of its option on the modality window
    bool (clsSupuesto::*derecho)();  // the conditions of the modality
};

inline constexpr std::array<Modalidad, 7> kModalidades = {{
    {kJubOrdinaria, "Jubilación ordinaria", &clsSupuesto::DerechoJubOrdinaria},
    {kJubEspecial64, "Jubilación especial a los 64 años", &clsSupuesto::DerechoJubEsp64anos},
    {kJubParcial, "Jubilación parcial", &clsSupuesto::DerechoJubParcial},
    {kJubParcialLeyAnterior, "Jubilación parcial (legislación anterior)",
     &clsSupuesto::DerechoJubParcialOptandoLeyAnterior},
    {kJubAnticipadaConMutual, "Jubilación anticipada con condición de mutualista",
     &clsSupuesto::DerechoJubAnticipadaConMutual},
    {kJubAnticipadaCeseInvoluntario, "Jubilación anticipada sin condición de mutualista con cese involuntario",
     &clsSupuesto::DerechoJubAnticipadaCeseInvoluntario},
    {kJubAnticipadaPactoColectivo, "Jubilación anticipada sin condición de mutualista con pacto colectivo",
     &clsSupuesto::DerechoJubAnticipadaPactoColectivo},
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

}  // namespace jub
