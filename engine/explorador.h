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
// from the fill chosen (RellenoAnadidos). Earlier dates cut the career at
// that date.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/calculo.h"

namespace jub::explorador {

// The bases of the months the extension adds.
enum class RellenoAnadidos {
    DelSupuesto,  // the scenario's own fill choice
    Maximas,      // the fill with the maximum bases, for every month without a base
    Minimas,      // the fill with the minimum bases, for every month without a base
    // The last typed base (the latest month with one), typed again in every
    // added month without a base of its own; each month's update
    // index then applies as to any typed base. The other months without a
    // base keep the scenario's own fill. Without a typed base, the scenario's
    // own fill.
    UltimaBase,
};

struct Punto {
    Fecha fecha;
    std::vector<int> abiertas;       // modalities open on that date
    int modalidad = 0;               // the modality computed (0: none open)
    calculo::Resultado resultado;    // its calculation
    // Ordinary retirement on that date, when it is open and the modality
    // computed is another one (the scenario's own).
    std::optional<calculo::Resultado> ordinaria;
};

// The calculation of ordinary retirement on the date of `p`: its own, or the
// point's when ordinary retirement is the modality computed; nullptr when
// ordinary retirement is not open on that date.
const calculo::Resultado* Ordinaria(const Punto& p);

// The total monthly pension of one modality on every date it was figured
// for (as the modality computed or as ordinary retirement), in date order:
// one line of the chart. The refused calculations are left out.
struct Serie {
    int modalidad = 0;
    std::vector<std::pair<Fecha, double>> totales;
};
// One series per modality figured on some date, by modality number.
std::vector<Serie> SeriesPorModalidad(const std::vector<Punto>& puntos);
// The runs of consecutive month ends of a series (a gap of more than a
// month begins a new one), each as the indices [desde, hasta).
std::vector<std::pair<std::size_t, std::size_t>> Tramos(const Serie& s);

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
    RellenoAnadidos relleno = RellenoAnadidos::DelSupuesto;
};

// The input of an open scenario as the windows hold it: its periods, its
// choices, and every base it holds that is not a fill of the gaps (typed,
// read back from the database, or filled with the maximum or minimum bases,
// each as the base of its month). The fill choice is the one the person
// chose (`RellenoElegido`), or, for a scenario that did not keep it, the one
// its bases show: the maximum or minimum bases when some month holds them.
calculo::Entrada EntradaDe(const clsSupuesto& s);

// The scenario moved to another retirement date under the assumption above.
calculo::Entrada EnFecha(const calculo::Entrada& base, Fecha fecha,
                         RellenoAnadidos relleno = RellenoAnadidos::DelSupuesto);

// The fill of the added months that matches the scenario: its own fill
// choice when it has one, otherwise its last typed base when it has one,
// otherwise the minimum bases.
RellenoAnadidos RellenoPropuesto(const calculo::Entrada& base);

// The first and the last month end explored between `desde` and `hasta`
// (blank: from the earliest date a right could open, the 60th birthday
// brought forward by the bonified days but not before the 52nd, to the 70th
// birthday), before the dates without a right are left out.
std::pair<Fecha, Fecha> FechasExploradas(const calculo::Entrada& base, Fecha desde, Fecha hasta);

// The month ends explored: from `desde` to `hasta` when given; otherwise from
// the first date with a right to any modality (or from the 60th birthday
// when the career allows none earlier) to the 70th birthday.
Exploracion Explorar(const calculo::Entrada& base, const calculo::Parametros& p, Fecha desde = {},
                     Fecha hasta = {}, RellenoAnadidos relleno = RellenoAnadidos::DelSupuesto);

// A new scenario at the date of `punto`, its periods and bases rows loaded as
// the wizard loads them when the retirement date changes, given the career
// and the bases the exploration assumed on that date: a period the
// exploration extended reaches the date, and every month without a base
// takes the base the exploration gave it (the fills of the gaps apart, which
// the wizard makes itself). The sum of the bases and the regulatory base
// follow. True when the last period was extended.
bool Prolongar(clsSupuesto& s, const Punto& punto);

// What the person is told when a scenario is created from a date of the
// exploration (`anterior`: the retirement date of the scenario it is based on).
std::string AvisoContinuar(const Punto& punto, bool prolongado, Fecha anterior);

}  // namespace jub::explorador
