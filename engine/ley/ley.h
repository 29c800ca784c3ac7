#pragma once
// A body of law: every legal figure and rule of the calculation that is not
// the same for every retirement date. The calculation asks the body of law
// of the scenario's retirement date (LegislacionDe) and never tests a date
// against the date a law came into force.
//
// The bodies of law, a folder each under engine/ley/:
//   antes2008/   retirements before 1 January 2008 (LGSS as worded before
//                Ley 40/2007)
//   desde2008/   retirements from 1 January 2008 (Ley 40/2007)
//   desde2013/   retirements from 1 January 2013 (Ley 27/2011 and the laws
//                after it): the count of Ley 40/2007, the amount by the
//                rules of ley2013.h
// A later body of law is a new folder with a class derived from Legislacion
// (or from the body it amends, overriding what it changes) and one line in
// LegislacionDe (engine/ley/ley.cpp).
//
// What is the same for every body (the scale of extra-payment days, the
// mutualities' cut-off dates, the 1993-1998 part-time gap, the divisor of
// the bases...) stays in engine/ley.h as plain figures and functions, which
// the bodies use to answer.
#include <span>
#include <string_view>

#include "engine/ley.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub {
struct Modalidad;  // engine/modalidades.h
}

namespace jub::ley {

// What the partial-retirement rule looks at.
struct PersonaParcial {
    int ano = 0;                       // year of retirement
    Integer edadAnos = 0, edadMeses = 0;  // real age at retirement
    Integer edadFicAnos = 0;           // age with the bonus years
    Single diasCotizados = 0;          // net days contributed
    bool condicionMutualista = false;
    Single jornadaUltima = 0;          // part-time % of the last job
    Single porcentajePedido = 0;       // reduction typed (0 = none yet)
    Single anosCotizadosEnteros = 0;
    Single antiguedad = 0;             // whole years in the last company
};

// Which requirements of partial retirement hold, each beside the figure it
// asks for. The modality is open with the first three (and the regime,
// which the engine checks); antiguedad is told apart (the modality window
// explains it).
struct RequisitosParcial {
    bool jornada = false, edad = false, anos = false, antiguedad = false;
    Single jornadaExigida = 0;          // % of the working day before, at least
    int edadAnos = 0, edadMeses = 0;    // age, real or bonified as the law says
    bool edadFicticia = false;          // the age asked is the bonified one
    Single anosExigidos = 0;            // years contributed
    Single antiguedadExigida = 0;       // years in the company
};

// The tallies the additional percentage for working after the ordinary age
// is worked from (days, each as the part-time weighting counts it).
struct DiasAdicional {
    Single antesEdadOrdinaria = 0;  // before the ordinary age, with bonus days
    Single ultimos15 = 0;           // in the 15 years before the ordinary age
    Single despues35 = 0;           // after the ordinary age and 35 years
    Integer edadAnos = 0, edadFicAnos = 0;
};

class Legislacion {
public:
    virtual ~Legislacion() = default;

    // ---- Identity --------------------------------------------------------
    // The first retirement date it governs, and its name for people.
    virtual Fecha Desde() const = 0;
    virtual std::string_view Nombre() const = 0;
    // Its name where space is short (a box of the summary).
    virtual std::string_view NombreCorto() const { return Nombre(); }

    // ---- Ages --------------------------------------------------------------
    // The ordinary retirement age for a retirement date and the days
    // contributed.
    virtual Integer EdadOrdinaria(Fecha fJubilacion, Single diasCotizados) const = 0;
    // The age (real or bonified) that must be exactly 64 for the special
    // retirement at 64, and the one that must reach the ordinary age for
    // the additional percentage.
    virtual Integer EdadEspecial64(Integer edadReal, Integer edadFicticia) const = 0;
    virtual Integer EdadAdicional(Integer edadReal, Integer edadFicticia) const = 0;
    // Whether a real age is too young for the bonified age to open a
    // pension outside the coal regime (hazardous-work bonus).
    virtual bool EdadRealInsuficienteBonificada(Integer edadReal) const = 0;

    // ---- Qualifying periods ------------------------------------------------
    // Days of the generic period required; parcialidad is the share of the
    // career worked (100 full time).
    virtual Integer DiasGenericaNecesarios(Fecha fJubilacion, Fecha fNacimiento, Integer diasPenosidad,
                                           Single parcialidad) const = 0;
    virtual Integer DiasEspecificaNecesarios() const = 0;
    // The days that count for the generic period out of the days contributed
    // and the extra-payment days ("días cuota") of the same periods.
    virtual Single DiasGenericaComputables(Single dias, Single diasCuota) const = 0;
    // The days that count for the specific period out of the specific days
    // (a regime's right).
    virtual Single DiasEspecificaComputables(Single diasEspecifica) const = 0;
    // The extra-payment days added to the whole career's tallies when the
    // days alone fall short (0 where the law does not count them).
    virtual Single DiasCuotaGenerica(Single diasCuota) const = 0;
    virtual Single DiasCuotaEspecifica(Single diasEspecifica) const = 0;

    // ---- Bases -----------------------------------------------------------
    virtual int MesesVentanaBases(Fecha fJubilacion) const = 0;

    // ---- Percentage ------------------------------------------------------
    virtual Single PorcentajePorAnos(Single anos) const = 0;
    // Points taken off for each year below the ordinary age.
    virtual Single ReduccionPorAno(bool ceseInvoluntarioOPacto, int anosCotizados) const = 0;
    // Whether the additional percentage is worked out with these two
    // percentages, and whether reaching 100 % is told as a note.
    virtual bool AdicionalPosible(Single porcentajePorCotiz, Single porcentajePorEdad) const = 0;
    virtual bool AvisoAdicionalAlCien() const = 0;
    // Whether the additional is only told as a possibility (bonified ages
    // past the ordinary one with 35 years), and its points.
    virtual bool AvisoAdicionalBonificado(Single anosPorcentaje, Integer edadReal, Integer edadFicticia,
                                          Integer diasPenosidad, Integer edadOrdinaria) const = 0;
    virtual Single PorcentajeAdicional(const DiasAdicional& d, Integer edadOrdinaria) const = 0;

    // ---- Amount ----------------------------------------------------------
    // Whether an additional percentage cut by the cap is paid as the
    // complement for exceeding the maximum pension.
    virtual bool ComplementoExcesoPensionMaxima() const = 0;

    // ---- Partial retirement ----------------------------------------------
    virtual ReglaParcial Parcial(int ano) const = 0;
    // The minimum reduction of the working day offered by default.
    virtual std::string_view PorcentajeParcialPorDefecto(int ano, bool desdeEdadOrdinaria) const = 0;
    virtual RequisitosParcial ExaminarParcial(const PersonaParcial& p, Integer edadOrdinaria) const = 0;
    // Whether the modality window explains the requirements of the phase-in
    // that a typed reduction or the person's age leave unmet.
    virtual bool ParcialGradual() const = 0;
    // Whether partial retirement under the earlier wording is offered.
    virtual bool ParcialLeyAnteriorAbierta(Fecha fJubilacion) const = 0;

    // ---- Early retirement ------------------------------------------------
    // Days of military service that can complete 30 years contributed.
    virtual Single DiasServicioMilitarCompletan() const = 0;
    // Whether, with the mutualist condition, a regime of one's own account
    // may process early retirement: todos and ajena are the days of the
    // whole career and of the General and coal regimes, each as the generic
    // period counts them.
    virtual bool AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single totalDiasCot) const = 0;

    // ---- Modalities ------------------------------------------------------------
    // The retirement modalities this body of law has, in the order the
    // modality window lists them, each with its number and its rule
    // (engine/modalidades.h): the seven of the earlier law for every body
    // before 2013.
    virtual std::span<const Modalidad> Modalidades() const;

    // ---- The later law's amount ----------------------------------------------
    // Whether, after the count of the career and the modality window, the
    // amount is worked out by the stage of the rules from 2013
    // (engine/cuantia2013.h): the ordinary age, the qualifying period, the
    // regulatory base, the percentage, the reductions and the bonus, the cap,
    // the minimum and the complements of that law.
    virtual bool CuantiaPorReglasDesde2013() const { return false; }
    // The body that applies when the person declares that the transitional
    // clause covers them (Ley 27/2011 DF 12.2, LGSS DT 4.5): this one for
    // every body before 2013.
    virtual const Legislacion& ConClausulaTransitoria() const { return *this; }
    // Whether, for a causing date and the transitional clause declared, the
    // amount is the more favourable of this body's and the clause's (the
    // body of the date may then be chosen instead): never before 2013.
    virtual bool ClausulaConLaMasFavorable(Fecha /*hechoCausante*/) const { return false; }
};

// The body of law that governs a retirement date (an empty date takes the
// earliest).
const Legislacion& LegislacionDe(Fecha fJubilacion);

}  // namespace jub::ley
