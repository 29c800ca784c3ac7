#pragma once
// A scenario as the command line receives it in JSON, checked field by
// field before anything is computed.
#include <optional>
#include <string>
#include <vector>

namespace jub::cli {

struct PeriodoEntrada {
    std::string Regimen;
    std::string Empresa;
    std::string Desde;
    std::string Hasta;
    std::string TiempoParcial = "100";
};

struct BaseEntrada {
    std::string Ano;
    std::string Mes;
    std::string Base;
};

struct EscenarioEntrada {
    std::string Nombre;
    std::string FNacimiento;
    std::string fJubilacion;
    int DiasPenosidad = 0;
    std::vector<PeriodoEntrada> periodos;
    std::vector<BaseEntrada> meses;
    std::string relleno;  // "", "Máximas" or "Mínimas"
    int OpcionJubilacion = 0;
    int CeseForzoso = 0;
    int Conyuge = 2;
    std::string PorcentajeJubParcial;  // empty: not given
    // For retirements from 2013: "H", "M" or empty (not given), the number
    // of children and whether the transitional clause covers the person.
    std::string Sexo;
    int Hijos = 0;
    bool ClausulaTransitoria = false;
};

// An input that cannot be taken: the message says why and where.
struct ErrorEntrada {
    std::string mensaje;
};

struct LecturaEscenario {
    std::optional<EscenarioEntrada> escenario;
    ErrorEntrada error;
};

// Reads one scenario from its JSON text. Malformed JSON, unknown keys,
// wrong types, missing required keys and dates that are not dd/mm/yyyy are
// refused with a message in Spanish.
LecturaEscenario LeerEscenario(const std::string& json);

}  // namespace jub::cli
