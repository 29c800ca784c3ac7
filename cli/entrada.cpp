/*
 * Reads a scenario from JSON text and refuses it at the first thing that does not fit. The text is
 * parsed, then checked key by key, and the small readers above LeerEscenario throw a Rechazo whose
 * message names the key and the place. LeerEscenario catches it and hands back either a complete
 * scenario or a message, not both. Dates, amounts and numbers given as text stay text here; this
 * step checks form and range, and the conversion to typed values comes later.
 */
#include "cli/entrada.h"

#include <nlohmann/json.hpp>

#include <set>

#include "startup/fecha.h"

namespace jub::cli {
namespace {

using nlohmann::json;

// Thrown by the checks and caught at the end of LeerEscenario. It does not derive from the JSON
// library's exceptions, so the two handlers there stay apart.
struct Rechazo {
    std::string mensaje;
};

// An unknown key is an error, so that a misspelt optional one is not passed over and replaced by
// its default. The keys come in alphabetical order, so the first one named need not be the first
// in the text.
void soloClaves(const json& objeto, const std::set<std::string>& permitidas, const std::string& donde) {
    for (const auto& [clave, valor] : objeto.items()) {
        (void)valor;
        if (!permitidas.count(clave)) throw Rechazo{"Clave desconocida \"" + clave + "\" en " + donde + "."};
    }
}

// A missing optional key and an empty text give the same result. A null is not a text and is
// refused, even for an optional key.
std::string texto(const json& objeto, const std::string& clave, const std::string& donde, bool requerida) {
    if (!objeto.contains(clave)) {
        if (requerida) throw Rechazo{"Falta la clave \"" + clave + "\" en " + donde + "."};
        return {};
    }
    const json& v = objeto.at(clave);
    if (!v.is_string()) throw Rechazo{"La clave \"" + clave + "\" en " + donde + " debe ser un texto."};
    return v.get<std::string>();
}

// Returns the text and not the date it has just read; EntradaDe reads it again. The order of two
// dates is not checked here.
std::string fecha(const json& objeto, const std::string& clave, const std::string& donde) {
    const std::string t = texto(objeto, clave, donde, true);
    if (!Fecha::leer(t))
        throw Rechazo{"La fecha \"" + t + "\" de \"" + clave + "\" en " + donde +
                      " no es una fecha válida con la forma dd/mm/aaaa."};
    return t;
}

// The check is made in 64 bits, before narrowing to int. A number written 3.0 is not an integer
// for the parser and is refused. One beyond the signed 64-bit range turns negative in the
// conversion and falls below minimo, which holds while minimo is 0, as in all the calls here.
int entero(const json& objeto, const std::string& clave, const std::string& donde, int porDefecto, int minimo,
           int maximo) {
    if (!objeto.contains(clave)) return porDefecto;
    const json& v = objeto.at(clave);
    if (!v.is_number_integer())
        throw Rechazo{"La clave \"" + clave + "\" en " + donde + " debe ser un número entero."};
    const auto n = v.get<long long>();
    if (n < minimo || n > maximo)
        throw Rechazo{"La clave \"" + clave + "\" en " + donde + " debe estar entre " + std::to_string(minimo) +
                      " y " + std::to_string(maximo) + "."};
    return static_cast<int>(n);
}

}  // namespace

LecturaEscenario LeerEscenario(const std::string& textoJson) {
    LecturaEscenario r;
    json raiz;
    // The parser takes a NUL byte for the end of the text: whatever follows
    // it would be dropped unread. No JSON text holds one.
    if (const auto nul = textoJson.find('\0'); nul != std::string::npos) {
        // Positions count from 1, like those the parser reports: a NUL right after the opening
        // brace is character 2.
        r.error.mensaje =
            "El JSON no es válido: error de sintaxis en el carácter " + std::to_string(nul + 1) + ".";
        return r;
    }
    try {
        raiz = json::parse(textoJson);
    } catch (const json::parse_error& e) {
        // This handler must come before the general one, since a syntax error is also a
        // json::exception and would lose its position there.
        r.error.mensaje = "El JSON no es válido: error de sintaxis en el carácter " + std::to_string(e.byte) + ".";
        return r;
    } catch (const json::exception&) {
        // A number beyond the range of a double (1e400, an integer of
        // thousands of digits).
        r.error.mensaje = "El JSON no es válido: tiene un número fuera del rango admitido.";
        return r;
    }
    try {
        if (!raiz.is_object()) throw Rechazo{"El escenario debe ser un objeto JSON."};
        const std::string donde = "el escenario";
        // The names of the keys are checked before their values, so a misspelt "Nombre" is
        // reported as unknown and not as missing.
        soloClaves(raiz,
                   {"Nombre", "FNacimiento", "fJubilacion", "DiasPenosidad", "periodos", "bases", "OpcionJubilacion",
                    "CeseForzoso", "Conyuge", "PorcentajeJubParcial", "Sexo", "Hijos", "ClausulaTransitoria"},
                   donde);
        EscenarioEntrada e;
        e.Nombre = texto(raiz, "Nombre", donde, true);
        e.FNacimiento = fecha(raiz, "FNacimiento", donde);
        e.fJubilacion = fecha(raiz, "fJubilacion", donde);
        e.DiasPenosidad = entero(raiz, "DiasPenosidad", donde, 0, 0, 32767);
        e.OpcionJubilacion = entero(raiz, "OpcionJubilacion", donde, 0, 0, 8);
        e.CeseForzoso = entero(raiz, "CeseForzoso", donde, 0, 0, 3);
        // The one whole number here whose default is not 0: leaving it out is the same as giving
        // 2.
        e.Conyuge = entero(raiz, "Conyuge", donde, 2, 0, 2);
        e.Sexo = texto(raiz, "Sexo", donde, false);
        // An empty text passes as if the key were absent, and EntradaDe turns it into NoDado.
        if (!e.Sexo.empty() && e.Sexo != "H" && e.Sexo != "M")
            throw Rechazo{"La clave \"Sexo\" debe ser \"H\" o \"M\"."};
        e.Hijos = entero(raiz, "Hijos", donde, 0, 0, 99);
        if (raiz.contains("ClausulaTransitoria")) {
            const json& c = raiz.at("ClausulaTransitoria");
            if (!c.is_boolean()) throw Rechazo{"La clave \"ClausulaTransitoria\" debe ser true o false."};
            e.ClausulaTransitoria = c.get<bool>();
        }
        if (raiz.contains("PorcentajeJubParcial")) {
            const json& p = raiz.at("PorcentajeJubParcial");
            if (p.is_string()) e.PorcentajeJubParcial = p.get<std::string>();
            else if (p.is_number()) e.PorcentajeJubParcial = p.dump();
            else throw Rechazo{"La clave \"PorcentajeJubParcial\" debe ser un texto o un número."};
        }
        if (!raiz.contains("periodos")) throw Rechazo{"Falta la clave \"periodos\" en el escenario."};
        const json& periodos = raiz.at("periodos");
        if (!periodos.is_array()) throw Rechazo{"La clave \"periodos\" debe ser una lista."};
        // Stops at the first period that does not fit, numbered from 1 in the message. An empty
        // list gets through.
        for (std::size_t i = 0; i < periodos.size(); ++i) {
            const std::string dondeP = "el periodo " + std::to_string(i + 1);
            const json& p = periodos[i];
            if (!p.is_object()) throw Rechazo{"El periodo " + std::to_string(i + 1) + " debe ser un objeto."};
            soloClaves(p, {"Regimen", "Empresa", "Desde", "Hasta", "TiempoParcial"}, dondeP);
            PeriodoEntrada pe;
            pe.Regimen = texto(p, "Regimen", dondeP, true);
            pe.Empresa = texto(p, "Empresa", dondeP, true);
            pe.Desde = fecha(p, "Desde", dondeP);
            pe.Hasta = fecha(p, "Hasta", dondeP);
            // A number is taken in its shortest written form, so 37.50 becomes "37.5", which
            // EntradaDe reads as 3750 hundredths. Without the key, the default of the structure
            // stays.
            if (p.contains("TiempoParcial")) {
                const json& t = p.at("TiempoParcial");
                if (t.is_string()) pe.TiempoParcial = t.get<std::string>();
                else if (t.is_number()) pe.TiempoParcial = t.dump();
                else throw Rechazo{"La clave \"TiempoParcial\" en " + dondeP + " debe ser un texto o un número."};
            }
            e.periodos.push_back(std::move(pe));
        }
        // The whole block is optional, and so are both keys inside it: a scenario may give months,
        // a way to fill them, both or neither.
        if (raiz.contains("bases")) {
            const json& b = raiz.at("bases");
            if (!b.is_object()) throw Rechazo{"La clave \"bases\" debe ser un objeto."};
            soloClaves(b, {"meses", "relleno"}, "\"bases\"");
            e.relleno = texto(b, "relleno", "\"bases\"", false);
            if (!e.relleno.empty() && e.relleno != "Máximas" && e.relleno != "Mínimas")
                throw Rechazo{"\"relleno\" debe ser \"Máximas\" o \"Mínimas\"."};
            if (b.contains("meses")) {
                const json& meses = b.at("meses");
                if (!meses.is_array()) throw Rechazo{"La clave \"meses\" debe ser una lista."};
                for (std::size_t i = 0; i < meses.size(); ++i) {
                    const std::string dondeM = "el mes " + std::to_string(i + 1) + " de las bases";
                    const json& m = meses[i];
                    if (!m.is_object()) throw Rechazo{"El mes " + std::to_string(i + 1) + " debe ser un objeto."};
                    soloClaves(m, {"Ano", "Mes", "Base"}, dondeM);
                    // Unlike the part-time share, the amount must come as text. Only the type is
                    // checked, so a month "13" gets through here and becomes 0 in EntradaDe. The
                    // braces read year, month and amount in that order, which settles the one
                    // named when several are missing.
                    e.meses.push_back({texto(m, "Ano", dondeM, true), texto(m, "Mes", dondeM, true),
                                       texto(m, "Base", dondeM, true)});
                }
            }
        }
        // Set only once everything has passed, so the caller can tell success by the presence of
        // the scenario.
        r.escenario = std::move(e);
    } catch (const Rechazo& rechazo) {
        r.error.mensaje = rechazo.mensaje;
    } catch (const json::exception&) {
        // Covers an access or conversion that the JSON library itself refuses, so that it too ends
        // as a message to the caller.
        r.error.mensaje = "El escenario no se puede leer: algún valor no tiene el tipo esperado.";
    }
    return r;
}

}  // namespace jub::cli
