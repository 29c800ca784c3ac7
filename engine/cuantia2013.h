#pragma once
// The amount of a retirement from 1 January 2013 under the law of its date
// (Ley 27/2011 and the laws after it), worked out after the count of the
// career, which is that of Ley 40/2007, and the modality window, which
// offers that law's modalities (engine/modalidades.h): the
// ordinary age (DT 7), the qualifying period, the regulatory base of that
// law over its own window (with the gap filling and, from 2026, the better
// of two windows), the percentage by months, the early-retirement reduction
// or the delay bonus, the cap, the minimum and the complements of art. 60.
//
// The retirement date of the scenario is the causing date (the day after
// the last day of work, or the date of the application). The rules are the
// plain functions of engine/ley/desde2013/ley2013.h; this stage only gathers
// their inputs from the record and the reference tables and puts their
// figures together.
#include <optional>
#include <string>
#include <vector>

#include "engine/ley/desde2013/ley2013.h"
#include "engine/scenario/clsSupuesto.h"
#include "engine/tablas.h"

namespace jub {

// What the person gave that the earlier law did not ask.
struct PersonaLey2013 {
    bool mujer = false;
    int hijos = 0;
};

// Every figure of the later law's stage, each with its trace.
struct Ley2013 {
    using Centimos = ley::desde2013::Centimos;

    Fecha hechoCausante;
    ley::desde2013::ReglasAplicables reglas;
    ley::desde2013::Carrera carrera;
    ley::desde2013::FechaOrdinaria edadOrdinaria;
    ley::desde2013::Carencia carencia;
    ley::desde2013::Modalidad2013 modalidad = ley::desde2013::Modalidad2013::Ordinaria;
    // Whether a pension results; otherwise why not (in Spanish).
    bool conPension = false;
    std::vector<std::string> motivos;

    ley::desde2013::BaseReguladora base;
    ley::desde2013::Porcentaje porcentaje;
    std::optional<ley::desde2013::AccesoAnticipada> acceso;
    std::optional<ley::desde2013::Reduccion> reduccion;
    std::optional<ley::desde2013::ImporteAnticipada> anticipada;
    std::optional<ley::desde2013::Demora> demora;
    std::optional<ley::desde2013::DemoraConTope> demoraConTope;
    ley::desde2013::Cuantia cuantia;
    ley::desde2013::Complemento maternidad, brecha;

    // The percentage applied to the regulatory base: the scale's with the
    // delay bonus, or the scale's less the reduction (percent).
    DecimalExacto porcentajeTotal;
    Centimos antesDelTope = 0, trasTope = 0;
    Centimos complementoMinimos = 0;
    // The monthly pension with the complement to the minimum and those of art. 60.
    Centimos pension = 0;
    // Every trace, in the order of the stages, and the unsettled readings.
    ley::desde2013::Traza traza;
};

// Where the person stands on the causing date as the later law's rules read
// it from the periods: still contributing up to that date (in alta), and
// the days registered as a job seeker before it (the periods of PARO,
// DESEMPLEO and the subsidy, as given). The modality rules of that law
// (engine/modalidades.h) and its amount read the same figures.
struct SituacionLey2013 {
    bool alta = false;
    int diasDemandante = 0;
};
SituacionLey2013 SituacionAlHechoCausante(const clsSupuesto& s, Fecha hechoCausante);

// The months of effective contribution that early retirement asks for: the
// career, and for the involuntary kind the military service up to a year
// (art. 207.1.b LGSS).
int MesesCotizacionEfectiva(int diasCotizados, int diasServicioMilitar, bool involuntaria);

// The later law's figures of a scenario whose count and modality window are
// done. `tablas`: the reference figures (bases, price indices, maximum and
// minimum pensions).
Ley2013 CalcularLey2013(const clsSupuesto& s, const PersonaLey2013& persona, const TablasReferencia& tablas);

// The month list of the bases window of the later law (the longest window of
// the causing date): each month's base from the scenario's bases after the
// fill chosen, or none for a month without obligation to contribute, with
// the General scheme minimum base of the month and its price index.
std::vector<ley::desde2013::MesDeBases> MesesLey2013(const clsSupuesto& s, Fecha hechoCausante,
                                                     const TablasReferencia& tablas);

// Puts the later law's figures in the record's visible fields (regulatory
// base, percentage, amounts, complement to the minimum and total).
void AplicarLey2013(clsSupuesto& s, const Ley2013& l);

// The step into the summary, for the windows and the calculation in memory
// alike: when the body of law that works out the amount (the date's, or the
// earlier one with the transitional clause declared) is the later law's and
// the scenario has a right and a modality, its figures are worked out from
// the record (with the sex and children it keeps), put in the visible
// fields and kept in the record (Ley2013Aplicada). With the transitional
// clause declared for a causing date from 1 January 2021 the later law's
// figures are worked out too and the higher monthly pension (the total) is
// taken, the earlier law's on a tie: the record keeps the comparison
// (Clausula), LeyAplicada() names the law taken and the observations say
// both were computed and the other one's pension. Otherwise the record
// keeps the earlier law's figures and no later-law figures. Returns whether
// the later law worked out the amount.
bool CuantiaPorLaLeyDeLaFecha(clsSupuesto& s);

}  // namespace jub
