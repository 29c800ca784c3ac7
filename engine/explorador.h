#pragma once
// "¿Cuándo me conviene jubilarme?": the pension of a scenario for every
// possible retirement date, month end by month end, with the milestones of
// the series. Every date is one in-memory calculation of the scenario moved
// to that date; nothing is read from a database between dates.
//
// The assumption, stated with every exploration: the person keeps
// contributing as in the last period up to the explored date (the last
// period is extended when it reached the scenario's retirement date; when it
// ended before, nothing is added), and the months added take their bases
// from the scenario's fill choice. Earlier dates cut the career at that date.
#include <string>
#include <vector>

#include "engine/calculo.h"

namespace jub::explorador {

struct Punto {
    Fecha fecha;
    std::vector<int> abiertas;       // modalities open on that date
    int modalidad = 0;               // the modality computed (0: none open)
    calculo::Resultado resultado;    // its calculation
};

struct Hito {
    std::string clave;  // "primerDerecho", "primeraModalidad3", "cienPorCientoPorAnos", ...
    Fecha fecha;
    std::string texto;  // what happens, in Spanish, with its figure
    double valor = 0;   // the figure it concerns (a pension, a percentage, an increase)
};

struct Exploracion {
    std::vector<Punto> puntos;
    std::vector<Hito> hitos;
    std::string supuesto;  // the assumption in words
};

// The input of an open scenario as the windows hold it: its periods, its
// choices, and the bases typed in this session (a base read back from the
// database may have been filled, and is left to the fills).
calculo::Entrada EntradaDe(const clsSupuesto& s);

// The scenario moved to another retirement date under the assumption above.
calculo::Entrada EnFecha(const calculo::Entrada& base, Fecha fecha);

// The month ends explored: from `desde` to `hasta` when given; otherwise from
// the first date with a right to any modality (or from the 60th birthday
// when the career allows none earlier) to the 70th birthday.
Exploracion Explorar(const calculo::Entrada& base, const calculo::Parametros& p, Fecha desde = {},
                     Fecha hasta = {});

}  // namespace jub::explorador
