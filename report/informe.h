#pragma once
// The printed report of a scenario: a summary page (continued on extra
// pages when the observations outgrow their box), the pages of work
// periods, 20 rows each, and two pages of contribution bases with the
// computation of the regulatory base. Only values that the calculation left
// in the scenario are printed.
#include "engine/scenario/clsSupuesto.h"
#include "report/anexos.h"
#include "report/impresora.h"
#include "startup/fecha.h"

namespace jub {

enum class ResultadoImpresion {
    Impreso,
    // No work periods: nothing printed.
    SinPeriodos,
    // A right to some modality but none chosen: the message was shown and
    // the caller takes the user to the modality window.
    DebeSeleccionarModalidad,
    // The printer failed: the error box said why.
    Fallo,
};

inline constexpr std::string_view kMsgDebeSeleccionarModalidad = "Debe seleccionar una modalidad de jubilación";

// Rows of periods on one page.
inline constexpr int kFilasPorPagina = 20;

// Prints the report of the scenario on the printer, `hoy` being the date
// printed at the foot of the summary, followed by the optional parts asked
// for: the page "Otras fechas", then the annex that explains every figure.
// Shows the busy pointer while it runs; MostrarMsgNoAlta is kept off while
// printing and gets its value back at the end; CalculoDefinitivo is left on.
ResultadoImpresion Imprimir(clsSupuesto& s, Impresora& imp, Fecha hoy = Hoy(), const Anexos& anexos = {});

// The heading of the summary page, repeated on the pages that go on from
// it: the title, and the box with the person's name, dates and age.
void ImprimirCabecera(Impresora& imp, const clsSupuesto& s);

// Short name of a regime in the periods table ("" for any other text).
std::string_view RegimenAbreviado(std::string_view regimen);
// Number of pages of the periods section: one more than the whole pages of
// 20 rows, so that 20 rows give two pages, the second without rows.
int PaginasPeriodos(std::size_t filas);

}  // namespace jub
