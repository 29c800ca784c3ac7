#pragma once
// The optional parts of the printed report, after its pages: the page
// "Otras fechas" (the total monthly pension against every possible
// retirement date, one line per modality, the milestones marked and listed,
// and the assumption in words) and the annex that explains every figure
// (days, ages, eligibility of each modality, the regulatory base month by
// month, the percentage and the amount). Both are laid out with the
// report's primitives under the report's heading, with a foot that numbers
// their pages; a row of a table, a line of text or the chart is never cut
// across two pages.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/calculo.h"
#include "engine/explicacion.h"
#include "engine/explorador.h"
#include "report/impresora.h"
#include "startup/fecha.h"

namespace jub {

// The optional parts a person asks for when printing.
struct PartesInforme {
    bool explicacion = false;  // the annex that explains every figure
    bool otrasFechas = false;  // the page "Otras fechas"
};

// What the optional parts print, prepared before printing (a preview may
// paint the report more than once).
struct Anexos {
    bool explicacion = false;
    // The exploration drawn on the page "Otras fechas" (none: no page) and
    // the first date whose amounts are estimates (empty: none is).
    std::shared_ptr<const explorador::Exploracion> fechas;
    Fecha estimadoDesde;
};

// The parts asked for, ready to print: the dates are explored as the
// summary's "Otras fechas" explores them, with the reference tables that
// `parametros` reads (once, and only when that page is asked for; the
// storage room reads them, almacen/parametros.h).
Anexos PrepararAnexos(const clsSupuesto& s, PartesInforme partes,
                      const std::function<calculo::Parametros()>& parametros);

// Captions of the optional parts, as the print dialog and the feet of their
// pages say them.
inline constexpr std::string_view kTituloOtrasFechas = "Otras fechas de jubilación";
inline constexpr std::string_view kTituloAnexo = "Anexo: de dónde sale cada cifra";

// The page "Otras fechas" (its milestones go on to a further page when they
// do not fit), each page closed. Returns the pages printed.
int ImprimirOtrasFechas(Impresora& imp, const clsSupuesto& s, const explorador::Exploracion& x,
                        Fecha estimadoDesde, Fecha hoy);

// The annex with the explanation of every figure, on as many pages as it
// needs, each page closed. Returns the pages printed.
// The bases pages of a retirement whose amount the later law worked out:
// that law's window month by month (up to 308 months), its sums and its
// divisor, in place of the form of the 180 months.
inline constexpr std::string_view kTituloBasesLey = "Bases de cotización y base reguladora";
int ImprimirBasesLeyAplicada(Impresora& imp, const clsSupuesto& s, const Explicacion& e, Fecha hoy);

int ImprimirAnexoExplicacion(Impresora& imp, const clsSupuesto& s, const Explicacion& e, Fecha hoy);

// Dash pattern of a modality's line on the chart (empty: solid), in
// millimetres; each of the seven modalities has its own.
const std::vector<Single>& RayadoModalidad(int modalidad);

// A round step for a chart's scale of euros: 1, 2, 2.5 or 5 times a power of
// ten, with at most five steps up to `maximo`.
double PasoEscala(double maximo);

}  // namespace jub
