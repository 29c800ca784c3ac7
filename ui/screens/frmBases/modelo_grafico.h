#pragma once
// The picture of the bases as plain data, built from the months the bases
// model gives (ModeloBases::Grafico): the series each month falls in, the
// stretches each line is drawn over (a month with a figure between two
// without one is a dot of its own, so that a single typed base is seen),
// the round top of the scale and the legend, each series in its one colour.
// The window's chart draws it and decides nothing.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "ui/screens/frmBases/modelo.h"
#include "ui/screens/modelo_comun.h"

namespace jub {

// What the chart shows: the two lines, the shaded months, the three marks.
enum class SerieBases { Base, Actualizada, SinCotizar, Maxima, Minima, SinBase };

// Every series in the order of the legend.
inline constexpr SerieBases kSeriesBases[] = {SerieBases::Base,    SerieBases::Actualizada, SerieBases::SinCotizar,
                                              SerieBases::Maxima,  SerieBases::Minima,      SerieBases::SinBase};

// The caption of a series in the legend.
std::string_view NombreSerie(SerieBases s);
// The colour of a series, the same in the legend and in the picture; no two
// series look alike.
Rgb ColorSerie(SerieBases s);

struct DibujoBases {
    struct Punto {
        std::size_t mes;  // index into the months, oldest first
        double valor;     // euros
    };
    // Consecutive months with a figure make one stretch of the line; a
    // stretch of one month is drawn as a dot.
    using Tramo = std::vector<Punto>;
    std::vector<Tramo> base, actualizada;
    // The mark of each month: the base at the month's maximum or minimum,
    // or no base at all; none for an ordinary base.
    std::vector<std::optional<SerieBases>> marcas;
    // The months without contribution, shaded.
    std::vector<std::size_t> sinCotizar;
    // The top of the scale: the highest figure rounded up to one significant
    // digit (1000 when there is no figure).
    double escala = 1000;
    std::size_t meses = 0;
};

DibujoBases DisponerBases(const std::vector<ModeloBases::MesGrafico>& meses);

}  // namespace jub
