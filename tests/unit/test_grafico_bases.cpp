// The picture of the bases as plain data: which series each month falls
// in, the stretches of the two lines (a month alone is a dot), the scale,
// and colours that tell the series apart.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "ui/screens/frmBases/modelo_grafico.h"

using namespace jub;

namespace {

using Mes = ModeloBases::MesGrafico;

Mes M(std::optional<float> base, std::optional<float> total = std::nullopt, bool maximo = false, bool minimo = false,
      bool sinCotizacion = false) {
    Mes m;
    m.ano = "2007";
    m.mes = "01";
    m.base = base;
    m.total = total;
    m.enMaximo = maximo;
    m.enMinimo = minimo;
    m.sinCotizacion = sinCotizacion;
    return m;
}

// The stretches of a line as "mes:valor" groups: "1:1500 | 3:900,4:950".
std::string Tramos(const std::vector<DibujoBases::Tramo>& tramos) {
    std::string r;
    for (const auto& t : tramos) {
        if (!r.empty()) r += " | ";
        for (std::size_t i = 0; i < t.size(); ++i)
            r += (i ? "," : "") + std::to_string(t[i].mes) + ":" + std::to_string(static_cast<int>(t[i].valor));
    }
    return r;
}

std::string Marcas(const DibujoBases& d) {
    std::string r;
    for (const auto& m : d.marcas) r += (r.empty() ? "" : "/") + (m ? std::string(NombreSerie(*m)) : std::string("-"));
    return r;
}

}  // namespace

TEST(GraficoBases, EachMonthFallsInItsSeries) {
    const struct {
        const char* nombre;
        std::vector<Mes> meses;
        std::string base, actualizada, marcas;
    } casos[] = {
        {"a single base typed among months without one is a stretch of its own",
         {M({}), M(1500.0f, 1500.0f), M({})},
         "1:1500",
         "1:1500",
         "Sin base/-/Sin base"},
        {"a single base typed, not yet updated: only the base",
         {M({}), M({}), M(1500.0f)},
         "2:1500",
         "",
         "Sin base/Sin base/-"},
        {"the lines are cut where a month has no base",
         {M(900.0f, 950.0f), M(1000.0f, 1040.0f), M({}), M(700.0f, 710.0f)},
         "0:900,1:1000 | 3:700",
         "0:950,1:1040 | 3:710",
         "-/-/Sin base/-"},
        {"the maximum and the minimum are marked; a base at both is at the maximum",
         {M(3074.1f, 3200.0f, true), M(699.9f, 720.0f, false, true), M(699.9f, 720.0f, true, true)},
         "0:3074,1:699,2:699",
         "0:3200,1:720,2:720",
         "Máxima/Mínima/Máxima"},
    };
    for (const auto& c : casos) {
        const DibujoBases d = DisponerBases(c.meses);
        EXPECT_EQ(Tramos(d.base), c.base) << c.nombre;
        EXPECT_EQ(Tramos(d.actualizada), c.actualizada) << c.nombre;
        EXPECT_EQ(Marcas(d), c.marcas) << c.nombre;
        EXPECT_EQ(d.meses, c.meses.size()) << c.nombre;
    }
}

TEST(GraficoBases, MonthsWithoutContributionAndTheScale) {
    const DibujoBases d = DisponerBases({M(728.1f, 800.0f, false, true, true), M(3074.1f, 3227.8f, true), M({})});
    EXPECT_EQ(d.sinCotizar, std::vector<std::size_t>{0});
    // The highest figure rounded up to one significant digit.
    EXPECT_DOUBLE_EQ(d.escala, 4000.0);
    EXPECT_DOUBLE_EQ(DisponerBases({M(950.0f)}).escala, 1000.0);
    EXPECT_DOUBLE_EQ(DisponerBases({M({}), M({})}).escala, 1000.0);
    EXPECT_DOUBLE_EQ(DisponerBases({}).escala, 1000.0);
}

// The legend names every series, and no two series share a look: the
// maximum and a month without a base were both red.
TEST(GraficoBases, EverySeriesHasItsNameAndAColourOfItsOwn) {
    std::vector<std::string> nombres;
    for (SerieBases s : kSeriesBases) nombres.emplace_back(NombreSerie(s));
    EXPECT_EQ(nombres, (std::vector<std::string>{"Base", "Actualizada", "Sin cotizar", "Máxima", "Mínima", "Sin base"}));
    for (SerieBases a : kSeriesBases)
        for (SerieBases b : kSeriesBases) {
            if (a == b) continue;
            const Rgb x = ColorSerie(a), y = ColorSerie(b);
            EXPECT_GE(std::abs(x.r - y.r) + std::abs(x.g - y.g) + std::abs(x.b - y.b), 120)
                << NombreSerie(a) << " y " << NombreSerie(b);
        }
}
