#pragma once
// The 40-period career the exploration benchmarks share: 40 periods from
// 1968, the last reaching the retirement date at 65, minimum bases.
#include <string>

#include "engine/calculo.h"
#include "engine/scenario/tipos.h"

namespace jub::banco {

// `modalidad`: the scenario's own modality. Ordinary retirement is the one
// computed from 65 on; partial retirement stays open past 65, and then
// ordinary retirement is computed besides it.
inline calculo::Entrada Carrera40(int modalidad = kJubOrdinaria) {
    calculo::Entrada e;
    e.nombre = "EXPLORA";
    e.nacimiento = *Fecha::leer("10/03/1950");
    e.jubilacion = *Fecha::leer("10/03/2015");
    const Fecha primero = *Fecha::leer("01/01/1968");
    const int dias = (e.jubilacion - primero) / 40;
    Fecha inicio = primero;
    for (int i = 0; i < 40; ++i) {
        const Fecha fin = i == 39 ? e.jubilacion : inicio + (dias - 2);
        calculo::PeriodoEntrada p;
        p.regimen = "General";
        p.empresa = "EMPRESA " + std::to_string(i);
        p.desde = inicio;
        p.hasta = fin;
        e.periodos.push_back(p);
        inicio = fin + 1;
    }
    e.relleno = calculo::Relleno::Minimas;
    e.modalidad = modalidad;
    return e;
}

}  // namespace jub::banco
