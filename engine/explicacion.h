#pragma once
// "¿De dónde sale esta cifra?": the explanation of every figure of a
// calculated scenario, read from what the calculation left in the record
// (its net periods, its tallies, its month rows, its percentages and
// amounts) and never computed a second time. Texts are in Spanish, with the
// person's own figures.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scenario/clsSupuesto.h"

namespace jub {

struct Explicacion {
    // The body of law that worked out the amount, by its name for people.
    std::string ley;
    struct Periodo {
        std::string regimen, empresa, desde, hasta;  // dd/mm/aaaa
        Single parcial = 100;                        // percentage of the working day
        Single dias = 0;                             // days it counts
        // Of a consolidated stretch: the periods given that overlap it,
        // when more than one does ("Autónomos FONTANERO, General ACME").
        std::string superpuestos;
    };
    struct Requisito {
        std::string concepto;
        Single necesarios = 0, acreditados = 0;
        bool cumple = false;
    };
    struct Dias {
        std::vector<Periodo> periodos;  // as the person gave them, with their days
        std::vector<Periodo> netos;     // after overlaps counted once and the cut at the retirement date
        Single brutos = 0;              // the sum of the periods' days
        Single superpuestos = 0;        // days of the periods not counted (overlaps, situations without contribution)
        Single total = 0;               // TotalDiasCot: the sum of the net periods' days
        Single penosidad = 0, servicioMilitar = 0, cuotaGenerica = 0, cuotaEspecifica = 0;
        std::vector<Requisito> requisitos;  // generic and specific qualifying periods
    } dias;
    struct Edades {
        int anos = 0, meses = 0, dias = 0;           // real age on the retirement date
        int ficAnos = 0, ficMeses = 0, ficDias = 0;  // bonified age
        std::vector<std::string> bonificaciones;     // what made the difference
    } edades;
    struct Derecho {
        bool tiene = false;
        std::string motivo;  // the refusal, or why there is a right
        std::string regimen;  // the regime that processes the pension, and why it
    } derecho;
    struct Modalidad {
        int opcion = 0;
        std::string titulo;
        bool abierta = false;
        bool elegida = false;
        std::string motivo;  // the rule and the figure that decided it
    };
    std::vector<Modalidad> modalidades;
    struct Mes {
        std::string ano, mes, base, porcen, total;  // as the row holds them
        double importeBase = 0, indice = 1, importeTotal = 0;
        std::string origen;  // where the base came from
        // The exact updated base ("1234.5678901234") where it has more
        // decimals than the cent (the later law updates each month to ten
        // decimals and rounds their sum once); empty otherwise.
        std::string exacto;
        bool alValorNominal = false;  // one of the 24 latest months, at face value
        bool descartado = false;      // dropped among the lowest of a longer window
    };
    struct BaseReguladora {
        std::string desde, hasta;  // mm/aaaa
        int meses = 0;
        double divisor = 0;      // months × 14 / 12 (352,33 for 302 months)
        std::vector<Mes> filas;  // latest month first, as the bases window shows them
        double suma = 0;         // the exact sum of the month totals
        Single valor = 0;        // suma / divisor, to the cent
        // Which months count and how, with the provision (the later law's
        // window may keep only its best months).
        std::string descripcion;
        int mejores = 0;                           // months that count (0: every month)
        double sumaNominal = 0, sumaActualizada = 0;  // the later law's two sums, each to the cent
        std::string comparada;  // the other window computed and its base, when two are
    } baseReguladora;
    struct Parte {
        std::string concepto;
        Single valor = 0;
    };
    struct Porcentaje {
        std::vector<Parte> partes;
        Single total = 0;
    } porcentaje;
    struct Importe {
        std::vector<Parte> pasos;
        Single total = 0;
        std::vector<std::string> estimaciones;  // which figures are estimates and why
        // What goes with the amount without being part of it (a yearly sum,
        // an alternative the person may choose, why there is no amount).
        std::vector<std::string> notas;
    } importe;
    // Every figure of the later law's stages with the provision it comes
    // from, in the order the stages work them out, and the readings of the
    // law that are not settled and on which the result rests.
    struct Regla {
        std::string figura, valor, norma;
    };
    std::vector<Regla> reglas;
    std::vector<std::string> lecturasInciertas;
};

// The explanation of the scenario as its last full calculation left it.
Explicacion Explicar(const clsSupuesto& s);

// The name of a base's origin, as the explanation says it.
std::string_view NombreOrigen(FilaBase::Origen o);

}  // namespace jub
