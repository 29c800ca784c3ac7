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

// The employer without its blanks at either end.
std::string_view SinBlancos(std::string_view t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// The matcher reads the employer trimmed, in upper case (Mayusculas) and
// with one blank appended, and compares its beginning with the keyword and
// one blank: the keyword must be the whole first word or words. The upper
// case is taken byte by byte as Mayusculas does, without building the text.
bool Empieza(std::string_view t, std::string_view codigo) {
    if (SinBlancos(codigo).empty()) return false;
    for (const auto& s : kSituacionesPorCodigo) {
        if (s.codigo != codigo) continue;
        const std::string_view k = s.palabra;
        if (t.size() < k.size()) return false;
        for (std::size_t i = 0; i < k.size(); ++i) {
            auto c = static_cast<unsigned char>(t[i]);
            if (c >= 'a' && c <= 'z') {
                c = static_cast<unsigned char>(c - 32);
            } else if (i > 0 && static_cast<unsigned char>(t[i - 1]) == 0xC3 && c >= 0xA0 && c <= 0xBE && c != 0xB7) {
                c = static_cast<unsigned char>(c - 0x20);
            }
            if (c != static_cast<unsigned char>(k[i])) return false;
        }
        return t.size() == k.size() || t[k.size()] == ' ';
    }
    return false;
}

// True when the employer names any of the given situations.
template <typename... Codigos>
bool EsAlguna(std::string_view empresa, Codigos... codigos) {
    const std::string_view t = SinBlancos(empresa);
    return (Empieza(t, codigos) || ...);
}

}  // namespace

bool clsSupuesto::EsSituacion(std::string_view empresa, std::string_view codigo) {
    return Empieza(SinBlancos(empresa), codigo);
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
