#pragma once
// A scenario of the command line kept in a database as the program keeps
// it: calculated in memory, then stored (its row, its periods and the rows
// of its bases), and, when asked, its report written as a PDF.
#include <string>

#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/calculo.h"

namespace jub::cli {

// Calculates the scenario with the run's reference figures and, when it is
// taken, stores it in the open working database (cnBaseDatos) under a new
// number, within the caller's transaction; with `pdf`, writes its report
// there as "Imprimir" on the summary window prints it. The answer is what
// `calcular` answers; a refused scenario stores nothing.
// With `explicar` the result carries the explanation and the report its
// annex; with `otrasFechas` the report also has the page "Otras fechas".
Respuesta CalcularYGuardar(const calculo::Parametros& p, const EscenarioEntrada& e, const std::string& pdf,
                           bool sangria, bool explicar, bool otrasFechas = false);

}  // namespace jub::cli
