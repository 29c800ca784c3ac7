#pragma once
// Helpers of the bases window that do not need a scenario.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ley.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub {

// Months of the calculation window for a retirement date, and the divisor
// (months × 14 / 12, rounded): the rules of engine/ley.h.
using ley::DivisorBases;
using ley::MesesVentanaBases;

// The updated base of a month: the integer part of 100 × index × base,
// divided by 100 (truncated to cents, computed exactly on the decimal
// texts), with the pattern "###,###,##0.00"; empty when the base is blank
// or either text is not a number.
std::string TotalBase(std::string_view base, std::string_view porcen);

// The months of the bases window of a retirement date, as year × 12 +
// month − 1: the last is the retirement month when retiring on its last day,
// otherwise the month before; the first goes back the window's length.
struct MesesVentana {
    int desde, hasta;
};
MesesVentana VentanaDeBases(Fecha fJubilacion);

// The cents of a sum of bases (BasesSuma holds a whole number of cents).
std::int64_t CentimosSuma(double basesSuma);
// The regulatory base: the sum of the month totals over the divisor,
// rounded to the cent (a half to the even cent) on the exact quotient. The
// divisor must not be 0.
Money BaseReguladoraDe(double basesSuma, int divisor);

}  // namespace jub
