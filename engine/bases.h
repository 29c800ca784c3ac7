#pragma once
// Helpers of the bases window that do not need a scenario.
#include <string>
#include <string_view>

#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub {

// Months of the calculation window for a retirement date.
int MesesVentanaBases(Fecha fJubilacion);

// The divisor: months × 14 / 12, rounded (a half to the even number).
Integer DivisorBases(int meses);

// The updated base of a month: the integer part of 100 × index × base,
// divided by 100 (truncated to cents, computed exactly on the decimal
// texts), with the pattern "###,###,##0.00"; empty when the base is blank
// or either text is not a number.
std::string TotalBase(std::string_view base, std::string_view porcen);

}  // namespace jub
