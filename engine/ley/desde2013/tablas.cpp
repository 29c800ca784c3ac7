// The tables of the rules for causing dates from 1-1-2013 (data/law/*.csv).
// LGSS is the General Social Security Act: RDLeg 1/1994, from 2-1-2016
// RDLeg 8/2015. Every row names its provision.
#include "engine/ley/desde2013/tablas.h"

namespace jub::ley::desde2013::tablas {
namespace {

// Supplies the compiled-in legal figures for causing dates from 2013 as constant arrays, which the
// functions at the end hand out as read-only views. Nothing is looked up here: a caller walks the
// view and picks the row whose year or yyyymmdd range holds its date. Units change from table to
// table, so a figure means nothing without its field's unit. Where a table has an end column, 0
// marks a row without end; the table of ages has none, and its last row stands for 2027 and later.
const FilaEdad kEdad[] = {
    {2013, 35, 3, 65, 1},  // DT 7 LGSS (Ley 27/2011 art. 4)
    {2014, 35, 6, 65, 2},  // DT 7 LGSS
    {2015, 35, 9, 65, 3},  // DT 7 LGSS
    {2016, 36, 0, 65, 4},  // DT 7 LGSS
    {2017, 36, 3, 65, 5},  // DT 7 LGSS
    {2018, 36, 6, 65, 6},  // DT 7 LGSS
    {2019, 36, 9, 65, 8},  // DT 7 LGSS
    {2020, 37, 0, 65, 10},  // DT 7 LGSS
    {2021, 37, 3, 66, 0},  // DT 7 LGSS
    {2022, 37, 6, 66, 2},  // DT 7 LGSS
    {2023, 37, 9, 66, 4},  // DT 7 LGSS
    {2024, 38, 0, 66, 6},  // DT 7 LGSS
    {2025, 38, 3, 66, 8},  // DT 7 LGSS
    {2026, 38, 3, 66, 10},  // DT 7 LGSS (the career does not rise in 2026)
    {2027, 38, 6, 67, 0},  // art. 205.1.a LGSS, from 2027 on
};

// The date alone does not choose a row: a day in 2026 falls in both Nueva209 and Antigua209, and
// one in 2015 in both General and Despedido55, so match regla first. Within one regla the ranges
// follow each other without gap or overlap. The divisor is the number of months used times 7/6:
// 302 best months give 352.33, held as 35233. Change mejores and divisorCentesimas together. In
// the row from 2037, hasta is 0 and must not be compared as a date.
const FilaVentana kVentanas[] = {
    {ReglaBases::General, 20130101, 20131231, 192, 192, 22400, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20140101, 20141231, 204, 204, 23800, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20150101, 20151231, 216, 216, 25200, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20160101, 20161231, 228, 228, 26600, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20170101, 20171231, 240, 240, 28000, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20180101, 20181231, 252, 252, 29400, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20190101, 20191231, 264, 264, 30800, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20200101, 20201231, 276, 276, 32200, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20210101, 20211231, 288, 288, 33600, false, false, "DT 8.1 LGSS"},
    {ReglaBases::General, 20220101, 20251231, 300, 300, 35000, false, false, "art. 209.1 LGSS (redacción hasta 2025)"},
    {ReglaBases::Nueva209, 20260101, 20261231, 304, 302, 35233, true, false, "DT 40 LGSS (RDL 2/2023 DF 10)"},
    {ReglaBases::Nueva209, 20270101, 20271231, 308, 304, 35467, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20280101, 20281231, 312, 306, 35700, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20290101, 20291231, 316, 308, 35933, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20300101, 20301231, 320, 310, 36167, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20310101, 20311231, 324, 312, 36400, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20320101, 20321231, 328, 314, 36633, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20330101, 20331231, 332, 316, 36867, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20340101, 20341231, 336, 318, 37100, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20350101, 20351231, 340, 320, 37333, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20360101, 20361231, 344, 322, 37567, true, false, "DT 40 LGSS"},
    {ReglaBases::Nueva209, 20370101, 0, 348, 324, 37800, true, false, "art. 209.1 LGSS (RDL 2/2023)"},
    {ReglaBases::Antigua209, 20260101, 20401231, 300, 300, 35000, false, false, "DT 4.7 LGSS (art. 209.1 en su redacción de 1-1-2023)"},
    {ReglaBases::Antigua209, 20410101, 20411231, 306, 306, 35700, false, true, "DT 4.7 LGSS"},
    {ReglaBases::Antigua209, 20420101, 20421231, 312, 312, 36400, false, true, "DT 4.7 LGSS"},
    {ReglaBases::Antigua209, 20430101, 20431231, 318, 318, 37100, false, true, "DT 4.7 LGSS"},
    {ReglaBases::Despedido55, 20130101, 20161231, 240, 240, 28000, false, false, "DT 8.2 LGSS"},
    {ReglaBases::Despedido55, 20170101, 20211231, 300, 300, 35000, false, false, "DT 8.3 LGSS"},
};

// The two stretches of each row must add exactly 50 points to the 50 % of the first 180 months.
// For 2013: 163 x 0.21 = 34.23 and 83 x 0.19 = 15.77, together 50.00, and 180 + 163 + 83 = 426
// months, which is 35y6m.
const FilaEscala kEscala[] = {
    {2013, 2019, 163, 21, 83, 19},  // DT 9 LGSS (Ley 27/2011): 100 % at 35y6m
    {2020, 2022, 106, 21, 146, 19},  // DT 9 LGSS: 100 % at 36y
    {2023, 2026, 49, 21, 209, 19},  // DT 9 LGSS: 100 % at 36y6m
    {2027, 0, 248, 19, 16, 18},  // art. 210.1.b LGSS: 100 % at 37y
};

// Until 16-3-2013 both kinds share their coefficients and differ in the fixed minimum age. From
// 17-3-2013 that age is 0 and the limit is counted back from the ordinary age by 2 or 4 years.
// Three quarters at 1875 make 5625, that is 5.625 points.
const FilaTrimestral kTrimestrales[] = {
    {true, 20130101, 20130316, {1875, 1625, 1625, 1625}, 63, 0, 33, 250,
     "arts. 161 bis.2 y 163.3 LGSS 1994 (Ley 27/2011)"},
    {false, 20130101, 20130316, {1875, 1625, 1625, 1625}, 61, 0, 33, 250,
     "arts. 161 bis.2 y 163.3 LGSS 1994 (Ley 27/2011)"},
    {true, 20130317, 20211231, {2000, 1875, 1750, 1625}, 0, 2, 35, 500,
     "arts. 208.2 y 210.3 LGSS (RDL 5/2013 arts. 5-6)"},
    {false, 20130317, 20211231, {1875, 1750, 1625, 1500}, 0, 4, 33, 500,
     "arts. 207.2 y 210.3 LGSS (RDL 5/2013 arts. 5-6)"},
};

#include "engine/ley/desde2013/tablas_mensuales.inc"

// Cents per child and month, so 2700 is 27.00 euros. The ranges are contiguous but closed at both
// ends: a date before 4-2-2021 or after 2026 finds no row.
const FilaBrecha kBrecha[] = {
    {20210204, 20211231, 2700, "RDL 3/2021 DA 1; art. 60.3 LGSS"},
    {20220101, 20221231, 2800, "Ley 22/2021 DA 39"},
    {20230101, 20231231, 3040, "RD 1058/2022"},
    {20240101, 20241231, 3320, "RDL 8/2023 art. 78"},
    {20250101, 20251231, 3590, "RDL 9/2024 art. 79; RDL 1/2025 art. 65"},
    {20260101, 20261231, 3690, "RDL 16/2025 art. 8; RDL 3/2026 art. 2"},
};

}  // namespace

// Each view points at an array that lives as long as the program, so callers may keep it. Its
// length comes from the array, and a new row needs no change here.
std::span<const FilaEdad> EdadOrdinaria() { return kEdad; }
std::span<const FilaVentana> Ventanas() { return kVentanas; }
std::span<const FilaEscala> Escala() { return kEscala; }
std::span<const FilaTrimestral> Trimestrales() { return kTrimestrales; }
// This array and the next two come from tablas_mensuales.inc, included inside the unnamed
// namespace because it relies on the row types declared in the header.
std::span<const FilaCoeficientes> MensualVoluntaria() { return kMensualVoluntaria; }
std::span<const FilaCoeficientes> MensualInvoluntaria() { return kMensualInvoluntaria; }
std::span<const FilaDt34> Dt34() { return kDt34; }
std::span<const FilaBrecha> Brecha() { return kBrecha; }

}  // namespace jub::ley::desde2013::tablas
