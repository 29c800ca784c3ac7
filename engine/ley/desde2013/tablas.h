#pragma once
// The tables of the retirement rules for causing dates from 1 January 2013,
// compiled in, each row with the provision it comes from (tablas.cpp). The
// figures are those of data/law/*.csv, whose SOURCES.md names every source;
// test_ley2013_tablas.cpp compares every row with its CSV.
//
// Percentages are held in hundredths of a point (1,875 % is 187.5, so the
// quarterly coefficients are in thousandths: see each table); money in cents.
#include <cstdint>
#include <span>

namespace jub::ley::desde2013::tablas {

// DT 7 LGSS (RDLeg 8/2015): ordinary age by year. With at least the
// career of the row (years, months) the age is 65; otherwise the age of the
// row. 2027 on: art. 205.1.a (38y6m or 67).
struct FilaEdad {
    int ano;
    int anosCarrera, mesesCarrera;
    int anosEdad, mesesEdad;
};
std::span<const FilaEdad> EdadOrdinaria();

// Art. 209.1 and DT 8, DT 40, DT 4.7 LGSS: window of bases by causing date.
enum class ReglaBases {
    General,            // DT 8.1 (2013-2021), art. 209.1 (2022-2025)
    Nueva209,           // DT 40 (2026-2036), art. 209.1 from 2037: best months of a longer window
    Antigua209,         // DT 4.7: the 209.1 of 1-1-2023, compared 2026-2043
    Despedido55,        // DT 8.2-3: dismissed at 55 or more, bases fallen
};
struct FilaVentana {
    ReglaBases regla;
    int desde, hasta;      // yyyymmdd, hasta 0 = open
    int meses, mejores;
    std::int64_t divisorCentesimas;  // 352,33 is 35233
    bool lagunas2026;      // gap rule of the new 209.1 (and DT 41)
    bool incierta;         // reading of ours (README 4)
    const char* norma;
};
std::span<const FilaVentana> Ventanas();

// DT 9 LGSS: 50 % for 180 months, then per extra month two rates.
struct FilaEscala {
    int desde, hasta;  // years, hasta 0 = open
    int meses1, tasa1Centesimas;  // 0,21 % is 21
    int meses2, tasa2Centesimas;
};
std::span<const FilaEscala> Escala();

// Reductions per quarter or fraction, in thousandths of a point (1,875 %
// is 1875): art. 161 bis.2 LGSS 1994 (Ley 27/2011, 1-1 to 16-3-2013, two
// bands) and arts. 207.2, 208.2 LGSS / RDL 5/2013 (17-3-2013 to 2021, four
// bands).
struct FilaTrimestral {
    bool voluntaria;
    int desde, hasta;  // yyyymmdd
    int coeficientesMilesimas[4];  // by career band; two bands before 17-3-2013 (the 3rd and 4th repeat the 2nd)
    int edadMinimaReal;            // 61/63 before 17-3-2013; 0: ordinary age less aniosAntes
    int anosAntes;                 // 4 involuntary, 2 voluntary (from 17-3-2013)
    int anosCotizados;             // 33 / 35
    int topeMilesimasPorTrimestre;  // 250 = 0,25 %, 500 = 0,50 % (arts. 163.3 LGSS 1994, 210.3 LGSS)
    const char* norma;
};
std::span<const FilaTrimestral> Trimestrales();

// From 2022: reductions per month or fraction (rows n months early), in
// hundredths of a point.
struct FilaCoeficientes {
    int meses;
    int centesimas[4];
};
std::span<const FilaCoeficientes> MensualVoluntaria();    // art. 208.2, 24 rows
std::span<const FilaCoeficientes> MensualInvoluntaria();  // art. 207.2, 48 rows

// DT 34.2: coefficient on the maximum pension by causing year and months.
struct FilaDt34 {
    int ano, meses;
    int centesimas[4];
    bool soloFormula;  // some cell of the row read in no source, set by the table's formula
};
std::span<const FilaDt34> Dt34();

// Art. 60 and DA of the budget laws / revaluation decrees: gender-gap
// complement per child and month, in cents.
struct FilaBrecha {
    int desde, hasta;  // yyyymmdd
    std::int64_t centimosPorHijo;
    const char* norma;
};
std::span<const FilaBrecha> Brecha();

}  // namespace jub::ley::desde2013::tablas
