// Situations that a period may name in place of an employer.
#include <array>
#include <string>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/texto.h"

namespace jub {
namespace {

struct Situacion {
    std::string_view codigo;
    std::string_view palabra;
};

constexpr std::array<Situacion, 7> kSituacionesPorCodigo = {{
    {"PARO", "PARO"},
    {"INCA", "INCAPACIDAD TEMPORAL"},
    {"INVA", "INVALIDEZ PROVISIONAL"},
    {"DESE", "DESEMPLEO"},
    {"SUBS", "SUBSIDIO MAYORES 52 AÑOS"},
    {"CONV", "CONVENIO ESPECIAL"},
    {"SMO", "SERVICIO MILITAR OBLIGATORIO"},
}};

// The employer as the matcher reads it: trimmed, upper case, one blank
// appended so that a keyword matches only as a whole word.
std::string Normalizada(std::string_view empresa) { return Mayusculas(Trim(empresa)) + " "; }

bool Empieza(const std::string& normalizada, std::string_view codigo) {
    if (Trim(codigo).empty()) return false;
    for (const auto& s : kSituacionesPorCodigo) {
        if (s.codigo != codigo) continue;
        return normalizada.size() > s.palabra.size() &&
               normalizada.compare(0, s.palabra.size(), s.palabra) == 0 &&
               normalizada[s.palabra.size()] == ' ';
    }
    return false;
}

// True when the employer names any of the given situations.
template <typename... Codigos>
bool EsAlguna(std::string_view empresa, Codigos... codigos) {
    const std::string n = Normalizada(empresa);
    return (Empieza(n, codigos) || ...);
}

}  // namespace

bool clsSupuesto::EsSituacion(std::string_view empresa, std::string_view codigo) {
    return Empieza(Normalizada(empresa), codigo);
}

bool clsSupuesto::EnParo(std::string_view e) { return EsAlguna(e, "PARO"); }
bool clsSupuesto::EnDesempleo(std::string_view e) { return EsAlguna(e, "DESE"); }
bool clsSupuesto::EnConvenio(std::string_view e) { return EsAlguna(e, "CONV"); }
bool clsSupuesto::EnServicioMilitar(std::string_view e) { return EsAlguna(e, "SMO"); }
bool clsSupuesto::EnParoSubs(std::string_view e) { return EsAlguna(e, "PARO", "SUBS"); }
bool clsSupuesto::EnParoSubsConv(std::string_view e) { return EsAlguna(e, "PARO", "SUBS", "CONV"); }
bool clsSupuesto::EnParoDeseSubs(std::string_view e) { return EsAlguna(e, "PARO", "DESE", "SUBS"); }
bool clsSupuesto::EnParoDeseSubsConv(std::string_view e) {
    return EsAlguna(e, "PARO", "DESE", "SUBS", "CONV");
}
bool clsSupuesto::EnDeseSubsConv(std::string_view e) { return EsAlguna(e, "DESE", "SUBS", "CONV"); }
bool clsSupuesto::EnParoIncaInva(std::string_view Empresa) { return EsAlguna(Empresa, "PARO", "INCA", "INVA"); }
bool clsSupuesto::EnParoIncaInvaDeseSubs(std::string_view e) {
    return EsAlguna(e, "PARO", "INCA", "INVA", "DESE", "SUBS");
}

bool clsSupuesto::RegimenEntre(std::string_view regimen, std::string_view nombresSeguidos) {
    return Contiene(nombresSeguidos, regimen);
}

std::string_view clsSupuesto::RegimenPrioritario(std::string_view existente, std::string_view nuevo) {
    if (existente == nuevo) return existente;
    for (std::string_view r : {"General", "Carbón", "Agrario ajena", "Agrario propia"})
        if (existente == r || nuevo == r) return r;
    return existente;
}

}  // namespace jub
