/*
 * Turns the model's months into plain drawing data. DisponerBases walks the months in the order
 * given and fills two lines, one mark per month, the shaded months and the scale. Tramos cuts both
 * lines the same way, and points, marks and shading all refer to a month by its index in the
 * input. NombreSerie and ColorSerie give the fixed caption and colour of a series.
 */
#include "ui/screens/frmBases/modelo_grafico.h"

#include <algorithm>
#include <cmath>

namespace jub {

std::string_view NombreSerie(SerieBases s) {
    switch (s) {
        case SerieBases::Base: return "Base";
        case SerieBases::Actualizada: return "Actualizada";
        case SerieBases::SinCotizar: return "Sin cotizar";
        case SerieBases::Maxima: return "Máxima";
        case SerieBases::Minima: return "Mínima";
        case SerieBases::SinBase: return "Sin base";
    }
    return {};
}

Rgb ColorSerie(SerieBases s) {
    switch (s) {
        case SerieBases::Base: return {40, 90, 190};
        case SerieBases::Actualizada: return {0, 128, 0};
        case SerieBases::SinCotizar: return {200, 200, 200};
        case SerieBases::Maxima: return {200, 30, 30};
        case SerieBases::Minima: return {230, 140, 0};
        case SerieBases::SinBase: return {130, 50, 150};
    }
    return {0, 0, 0};
}

namespace {

// The stretches of a line: months with a figure, cut where one has none.
template <class Valor>
std::vector<DibujoBases::Tramo> Tramos(const std::vector<ModeloBases::MesGrafico>& meses, Valor valor) {
    // Figures 5, none, 7, 8 give two stretches: month 0 alone, then months 2 and 3.
    std::vector<DibujoBases::Tramo> tramos;
    bool abierto = false;
    for (std::size_t i = 0; i < meses.size(); ++i) {
        const std::optional<float> v = valor(meses[i]);
        if (!v) {
            abierto = false;
            continue;
        }
        if (!abierto) tramos.emplace_back();
        tramos.back().push_back({i, static_cast<double>(*v)});
        abierto = true;
    }
    return tramos;
}

}  // namespace

DibujoBases DisponerBases(const std::vector<ModeloBases::MesGrafico>& meses) {
    DibujoBases d;
    d.meses = meses.size();
    d.base = Tramos(meses, [](const ModeloBases::MesGrafico& m) { return m.base; });
    d.actualizada = Tramos(meses, [](const ModeloBases::MesGrafico& m) { return m.total; });
    float tope = 0;
    for (std::size_t i = 0; i < meses.size(); ++i) {
        const auto& m = meses[i];
        // The order decides: a month without base is SinBase whatever its flags, and the maximum
        // wins over the minimum. An entry is pushed even when empty, so marcas keeps one place per
        // month.
        std::optional<SerieBases> marca;
        if (!m.base) marca = SerieBases::SinBase;
        else if (m.enMaximo) marca = SerieBases::Maxima;
        else if (m.enMinimo) marca = SerieBases::Minima;
        d.marcas.push_back(marca);
        if (m.sinCotizacion) d.sinCotizar.push_back(i);
        tope = std::max({tope, m.base.value_or(0.0f), m.total.value_or(0.0f)});
    }
    if (tope > 0) {
        // For 3456.7 the step is 1000, 3.4567 rounds up to 4, and the top is 4000; exactly 2000
        // stays 2000. Zero has no logarithm, so without a positive figure the default scale stays.
        const double paso = std::pow(10.0, std::floor(std::log10(static_cast<double>(tope))));
        d.escala = std::ceil(static_cast<double>(tope) / paso) * paso;
    }
    return d;
}

}  // namespace jub
