#pragma once
// The picture of the career under the period list, as plain data: one lane
// per regime, each period a bar over the years, the stretches where periods
// overlap (their days count once) and the stretches without contribution
// (gaps) up to the retirement date. It reads the period list and the
// consolidated list "Todos" that the recalculation leaves in the scenario;
// what counts, what overlaps and what is covered is the engine's word.
// What the picture decides is here too: an overlap is marked on the lanes
// of the periods that overlap, each regime has one colour whatever lanes a
// career has, and a part-time bar is filled only to its share of the day.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scenario/tipos.h"
#include "startup/fecha.h"
#include "ui/screens/modelo_comun.h"

namespace jub {

struct BarraCarrera {
    int carril = 0;          // index into DibujoCarrera::carriles
    Fecha alta, baja;
    bool situacion = false;  // a situation keyword stands in place of an employer
    // Enters the consolidated lists: not PARO, INCAPACIDAD TEMPORAL or
    // INVALIDEZ PROVISIONAL, and a percentage that can be read.
    bool cuenta = true;
    std::size_t fila = 0;    // the row of the period list it stands for
    std::string empresa;     // as listed, without the blanks around it
    // The share of the working day, 1 for full time; a part-time period
    // keeps the percentage as typed for its tip ("50,00").
    double jornada = 1.0;
    std::string tiempoParcial;
    bool Parcial() const { return jornada < 1.0; }
    bool operator==(const BarraCarrera&) const = default;
};

// A stretch of days, both ends included.
struct TramoCarrera {
    Fecha desde, hasta;
    std::int32_t Dias() const { return hasta - desde + 1; }
    bool operator==(const TramoCarrera&) const = default;
};

// An overlap as marked on one lane: the days on which a period of that
// lane and another period that counts cover the same days.
struct MarcaSuperpuesto {
    int carril = 0;
    TramoCarrera tramo;
    bool operator==(const MarcaSuperpuesto&) const = default;
};

struct DibujoCarrera {
    // Regimes present, in the order of the regime drop-down list.
    std::vector<std::string> carriles;
    std::vector<BarraCarrera> barras;
    // Where two or more periods that count cover the same days: the
    // consolidation counts those days once.
    std::vector<TramoCarrera> superpuestos;
    // The same days marked on the lanes whose periods overlap, by lane then
    // date; a lane without a period in an overlap is left clear.
    std::vector<MarcaSuperpuesto> marcasSuperpuesto;
    // From the first start to the retirement date, the days that no
    // consolidated period covers.
    std::vector<TramoCarrera> lagunas;
    Fecha jubilacion;  // empty: no mark
    // The axis: from 1 January of the first year to 1 January after the
    // last date shown. Both empty when there is nothing to draw.
    Fecha desde, hasta;
    int seleccionada = -1;  // row of the selected period, -1 none

    bool Vacio() const { return barras.empty(); }
    bool operator==(const DibujoCarrera&) const = default;
    // Where a date falls on the axis, from 0 (desde) to 1 (hasta).
    double Posicion(Fecha f) const;
};

// `periodos`: the period list as the window shows it (the bars keep their
// row numbers); `netosTodos`: the consolidated list "Todos" built from it by
// the last recalculation; `jubilacion`: the retirement date.
DibujoCarrera DisponerCarrera(const ListaPeriodos& periodos, const ListaPeriodos& netosTodos, Fecha jubilacion,
                              int seleccionada = -1);

// The fixed colour of a regime (by its name as listed), the same in every
// career; a regime outside the drop-down list (older stored data) is grey.
Rgb ColorRegimen(std::string_view regimen);

// What a bar stands for, for its tip: regime and employer, dates, and the
// part-time percentage or that the period does not count.
std::string TextoBarra(const DibujoCarrera& d, const BarraCarrera& b);

// The texts that name a stretch for the person ("Superpuestos del ... al
// ...: N días contados una vez", "Sin cotizar del ... al ...: N días").
std::string TextoSuperpuesto(const TramoCarrera& t);
std::string TextoLaguna(const TramoCarrera& t);

}  // namespace jub
