#pragma once
// The retirement rules of the General scheme for causing dates from
// 1 January 2013 (Ley 27/2011, RDL 5/2013, RDLeg 8/2015, Ley 21/2021,
// RDL 2/2023, RDL 11/2024), as plain functions of values and of the dated
// tables of tablas.h. Nothing here reads a database or talks to anyone:
// each function returns a value with its own trace (the figures it used and
// the provision), and says when the figure rests on a reading of the law
// that is not settled (Traza::incierta, with the reading named).
//
// Money is in cents (Centimos); percentages are DecimalExacto in percent
// (22,5 % is 22.5). Every amount is computed exactly and rounded once to the
// cent, halves to the even cent, where the rule asks for an amount.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub::ley::desde2013 {

using Centimos = std::int64_t;

// ---- Trace -----------------------------------------------------------------
struct Dato {
    std::string nombre;  // what the figure is
    std::string valor;   // the figure as the trace shows it
    std::string norma;   // the provision (or the table) it comes from
};
struct Traza {
    std::vector<Dato> datos;
    bool incierta = false;
    std::vector<std::string> lecturasInciertas;  // each unsettled reading the result rests on

    void Anotar(std::string nombre, std::string valor, std::string norma = {});
    void Incierto(std::string lectura);
    // The data and readings of another trace, after these.
    void Sumar(const Traza& otra);
    // The value noted under that name (the last one), or nothing.
    std::optional<std::string> Valor(std::string_view nombre) const;
};

// Texts a trace uses: cents as "1234.56", a date as dd/mm/yyyy.
std::string TextoCentimos(Centimos c);
std::string TextoDecimal(const DecimalExacto& d);

// ---- Which rules apply (README 1) --------------------------------------------
enum class Cuerpo {
    Anterior,    // the rules before 2013 (the earlier engine)
    Ley27_2011,  // 1-1-2013 to 16-3-2013
    Rdl5_2013,   // 17-3-2013 to 31-12-2021
    Ley21_2021,  // from 1-1-2022
};
struct ReglasAplicables {
    Cuerpo cuerpo = Cuerpo::Anterior;
    // The transitional clause was declared and covers the date: the earlier
    // rules apply (alone before 2021; from 1-1-2021 both are computed and the
    // more favourable is taken, compararConAnterior).
    bool clausulaTransitoria = false;
    bool compararConAnterior = false;
    bool rdl11_2024 = false;  // from 1-4-2025: half-years of delay, partial retirement, 210.3
    bool nueva209 = false;    // from 1-1-2026: DT 40, DT 41 and the better of two windows
    Traza traza;
};
// clausulaDeclarada: the person says the transitional clause covers them
// (Ley 27/2011 DF 12.2 as worded by RDL 5/2013, LGSS DT 4.5).
ReglasAplicables ReglasDelHechoCausante(Fecha hechoCausante, bool clausulaDeclarada);

// ---- Careers and ages (README 2) ---------------------------------------------
// Days as whole years of 365 days and whole months of 30,41666 days.
struct Carrera {
    int dias = 0;
    int anos = 0, meses = 0;
    int mesesTotales = 0;  // anos × 12 + meses
    Traza traza;
};
Carrera CarreraDeDias(int dias);

// An age or a span date to date: whole years, months and days. A month
// added to a day the target month lacks ends on its last day (31-1 + 1 month
// is 28 or 29-2).
struct Lapso {
    int anos = 0, meses = 0, dias = 0;
    int mesesTotales() const { return anos * 12 + meses; }
};
Lapso LapsoEntre(Fecha desde, Fecha hasta);
Fecha SumarMeses(Fecha f, int meses);

// The row of DT 7 for a year (years after 2027 take 2027's) and a career.
struct EdadOrdinaria {
    int ano = 0;                  // the row's year
    int anos = 65, meses = 0;     // the age required
    bool carreraLarga = false;    // the career reaches the row's (65)
    int mesesCarreraRequeridos = 0;
    Traza traza;
};
EdadOrdinaria EdadOrdinariaDelAno(int ano, int mesesCotizados);

// The first day on which the person's age reaches the requirement of that
// day's year with the career they have on that day (README 2, an
// interpretation). The career is `dias` on the date `en`; before `en` it is
// `dias` less the days between when cotizabaHastaEn (in alta up to `en`),
// otherwise `dias`; after `en` it grows a day a day when sigueCotizando (the
// ordinary age of an early retiree: as if contributing until reaching it).
struct FechaOrdinaria {
    Fecha fecha;
    EdadOrdinaria edad;
    Traza traza;
};
FechaOrdinaria FechaDeEdadOrdinaria(Fecha nacimiento, int dias, Fecha en, bool cotizabaHastaEn,
                                    bool sigueCotizando);

// ---- Qualifying period (README 3) -----------------------------------------------
struct Carencia {
    bool cumple = false;
    bool generica = false, especifica = false;
    Traza traza;
};
// diasCotizados: the whole career; diasUltimos15: within the 15 years before
// the causing date (or before the obligation to contribute stopped).
Carencia Carencia2013(int diasCotizados, int diasUltimos15);

// ---- Regulatory base (README 4) -----------------------------------------------
struct AnoMes {
    int ano = 0, mes = 0;
    int Ordinal() const { return ano * 12 + mes - 1; }
    static AnoMes DeOrdinal(int o) { return {o / 12, o % 12 + 1}; }
    auto operator<=>(const AnoMes&) const = default;
};
std::string TextoMes(AnoMes m);  // "yyyy-mm"

// A price index as an exact fraction (an index of the joined series may be
// the quotient of published ones).
struct IndicePrecios {
    DecimalExacto numerador;
    DecimalExacto denominador = DecimalExacto::Unidades(1);
};

// One month the caller gives for the window: its base (nothing: a month
// without obligation to contribute, a gap), whether the obligation covered
// only part of it (the base is then topped up to the minimum), the General
// scheme minimum base of that month (groups 4-7, also read as "the lowest
// minimum base of all", UNCERTAIN) and its price index.
struct MesDeBases {
    AnoMes mes;
    std::optional<Centimos> base;
    bool parcial = false;
    Centimos baseMinima = 0;
    IndicePrecios ipc;
};

enum class OrigenBase { Cotizada, ParcialCompletada, Laguna100, Laguna80, Laguna50 };

struct MesUsado {
    AnoMes mes;
    OrigenBase origen = OrigenBase::Cotizada;
    int numeroLaguna = 0;             // 1 = the most recent gap month of the window
    Centimos importe = 0;             // the base counted, before updating
    DecimalExacto actualizado;        // updated (10 decimals) or at face value
    bool alValorNominal = false;      // one of the 24 most recent months
    bool descartado = false;          // dropped among the lowest (best-of windows)
};

struct CalculoVentana {
    std::string regla;                // "general", "nueva 209.1", "antigua 209.1", "despedido 55"
    std::string norma;
    int meses = 0, mejores = 0;
    DecimalExacto divisor;
    AnoMes primero, ultimo, mes25;
    std::vector<MesUsado> detalle;    // most recent first
    Centimos sumaNominal = 0;         // the months at face value that count
    Centimos sumaActualizada = 0;     // the updated months that count, rounded once
    Centimos total = 0;
    Centimos baseReguladora = 0;
    Traza traza;
};

struct EntradaBaseReguladora {
    Fecha hechoCausante;
    std::vector<MesDeBases> meses;    // every month of the longest window, any order
    // DT 41: a woman, or a man meeting art. 60.1.b for a child (gap months
    // 49-60 at 100 %, 61-84 at 80 %, from 2026).
    bool dt41 = false;
    // DT 8.2-3: dismissed at 55 or more with bases fallen for 24 months or
    // more (causing dates 2013-2021): the longer window if better.
    bool despedido55 = false;
};

struct BaseReguladora {
    Centimos importe = 0;
    CalculoVentana aplicada;
    std::optional<CalculoVentana> comparada;  // the other side, when two are computed
    std::optional<AnoMes> falta;              // a month of the window the caller did not give
    Traza traza;
};
BaseReguladora CalcularBaseReguladora(const EntradaBaseReguladora& e);

// The first and last months of the window of a causing date and a number of
// months: the N months before the month preceding the causing month.
AnoMes UltimoMesVentana(Fecha hechoCausante);

// ---- Percentage (README 5) ------------------------------------------------------
struct Porcentaje {
    DecimalExacto porcentaje;   // 0 below 180 months
    int mesesCotizados = 0;
    int mesesAdicionales = 0;
    // The months past the first 180 at each of the era's two rates (percent
    // a month), in the order the scale counts them.
    int meses1 = 0, meses2 = 0;
    DecimalExacto tasa1, tasa2;
    Traza traza;
};
Porcentaje PorcentajePorMeses(int anoHechoCausante, int mesesCotizados);

// ---- Early retirement (README 6) -------------------------------------------------
enum class Anticipada { Voluntaria, Involuntaria };

struct AccesoAnticipada {
    bool cumple = false;
    Fecha fechaEdadMinima;
    int mesesEdadMinima = 0;          // the minimum age in months (fechaEdadMinima is the birth date plus them)
    int mesesRequeridos = 0;
    std::vector<std::string> faltas;  // each unmet condition, in Spanish
    Traza traza;
};
struct EntradaAccesoAnticipada {
    Anticipada tipo = Anticipada::Voluntaria;
    Fecha hechoCausante;
    Fecha nacimiento;
    EdadOrdinaria edadOrdinaria;     // the age the person would have contributing until it
    int mesesCotizados = 0;          // effective contribution (military service up to a year counts for the involuntary)
    // Involuntary only: the job lost for a listed cause (art. 207.1.d) and
    // registered as a job seeker for the months asked.
    bool causaInvoluntaria = false;
    int mesesDemandante = 0;
    // Voluntary only: the pension must be above the minimum the person would
    // get at 65 for their family situation; checked when both are given.
    std::optional<Centimos> pension;
    std::optional<Centimos> minimo65;
};
AccesoAnticipada AccesoAnticipada2013(const EntradaAccesoAnticipada& e);

struct Reduccion {
    Anticipada tipo = Anticipada::Voluntaria;
    bool tablaInvoluntaria = false;  // the table used (art. 208.3: a voluntary retiree on the subsidy uses 207.2)
    bool porMeses = false;           // from 2022
    Lapso antelacion;
    int meses = 0;                   // months early, a fraction counting whole
    int trimestres = 0;              // quarters early, a fraction counting whole
    int tramo = 0;                   // career band 0..3
    DecimalExacto coeficiente;       // total reduction, percent
    DecimalExacto topePorTrimestre;  // the cut of the maximum pension per quarter, percent
    Traza traza;
};
// mesesCotizados: the career at the causing date (the band).
// subsidio3Meses: a voluntary retiree on the unemployment subsidy for at
// least 3 months (art. 208.3, from 2022).
Reduccion ReduccionAnticipada(Anticipada tipo, Fecha hechoCausante, Fecha fechaEdadOrdinaria, int mesesCotizados,
                              bool subsidio3Meses = false);

struct ImporteAnticipada {
    Centimos sinReducir = 0;     // BR × percentage
    Centimos reducido = 0;       // after the reduction
    Centimos tope = 0;           // the cap that applies
    Centimos importe = 0;        // the pension
    bool topeAplicado = false;
    bool dt34 = false;           // the reduction went on the maximum pension (DT 34)
    bool garantia2021 = false;   // DT 34.1: the 2021 rules gave more
    Traza traza;
};
ImporteAnticipada ImporteAnticipada2013(const Reduccion& r, Fecha hechoCausante, Centimos baseReguladora,
                                         const DecimalExacto& porcentaje, Centimos pensionMaxima);

// ---- Delayed retirement (README 7) ------------------------------------------------
struct Mixta {
    int anosPorcentaje = 0, anosTantoAlzado = 0;
    DecimalExacto porcentaje;
    Centimos tantoAlzado = 0;
};
struct Demora {
    bool procede = false;
    Lapso tiempo;                    // from the ordinary-age date to the causing date
    int anosCompletos = 0;
    bool medioAno = false;           // from 1-4-2025, after the second full year, more than 6 months
    DecimalExacto porcentajeAnual;   // per full year (2013-2021 by career; 4 from 2022)
    DecimalExacto porcentajeAdicional;  // option a (or the only one to 2021)
    std::optional<Centimos> tantoAlzadoPorAno;  // option b, from 2022
    std::optional<Centimos> tantoAlzado;        // option b total
    std::optional<Mixta> mixta;                 // option c, from 18-5-2023
    Traza traza;
};
struct EntradaDemora {
    Fecha hechoCausante;
    Fecha fechaEdadOrdinaria;
    bool carenciaEnEdadOrdinaria = true;
    int mesesCotizadosEnEdadOrdinaria = 0;
    Centimos pensionInicial = 0;  // monthly, before the bonus (the lump sum's base)
    Centimos pensionMaxima = 0;
};
Demora BonificacionDemora(const EntradaDemora& e);

// A pension with the additional percentage over the cap (art. 210.2 LGSS,
// to 2021 and option a): the pension stops at the maximum and the unused
// percentage is paid yearly on the maximum, rounded up to the euro, in 14
// payments, the pension and that amount together no more than the maximum
// contribution base × 12.
struct DemoraConTope {
    Centimos pension = 0;
    Centimos cantidadAnual = 0;
    Centimos porPaga = 0;  // the yearly amount over 14 payments (rounded to the cent)
    Traza traza;
};
DemoraConTope AplicarDemoraConTope(Centimos baseReguladora, const DecimalExacto& porcentajeEscala,
                                   const DecimalExacto& porcentajeAdicional, Centimos pensionMaxima,
                                   Centimos baseMaximaCotizacion);

// ---- Maximum and minimum (README 9) -------------------------------------------------
struct Cuantia {
    Centimos antesDelTope = 0;
    Centimos tope = 0;
    Centimos trasTope = 0;
    Centimos complementoMinimos = 0;
    Centimos limiteComplemento = 0;  // from 2013: the non-contributory pension a month
    Centimos importe = 0;
    Traza traza;
};
// minimo: the minimum of the person's age and family class, or nothing
// when no complement is due (income above the limit, not living in Spain).
// pncAnual: the non-contributory pension of the year (the two-person amount
// with a dependent spouse).
Cuantia TopeYMinimos(Fecha hechoCausante, Centimos pension, Centimos pensionMaxima, std::optional<Centimos> minimo,
                     Centimos pncAnual);

// ---- Complements (README 10) -----------------------------------------------------------
enum class Modalidad2013 { Ordinaria, Demorada, AnticipadaVoluntaria, AnticipadaInvoluntaria, Parcial };

struct Complemento {
    bool aplica = false;
    Centimos importe = 0;
    std::string motivo;  // why it does not apply, in Spanish
    Traza traza;
};
// Maternity complement (art. 60 LGSS, Ley 48/2015), causing dates
// 1-1-2016 to 3-2-2021. pensionInicial: the pension before the cap.
Complemento ComplementoMaternidad(Fecha hechoCausante, bool mujer, int hijos, Modalidad2013 modalidad,
                                  Centimos pensionInicial, Centimos pensionMaxima);
// Gender-gap complement (art. 60 LGSS, RDL 3/2021), from 4-2-2021.
// condicionesHombre: a man meeting art. 60.1. importeEstimado: the amount per
// child for a year without a published one.
Complemento ComplementoBrecha(Fecha hechoCausante, bool mujer, bool condicionesHombre, int hijos,
                              Modalidad2013 modalidad, std::optional<Centimos> importeEstimado = std::nullopt);

// ---- Partial retirement (README 8) -------------------------------------------------------
struct Parcial {
    bool estimable = false;
    bool reglaAnterior = false;  // DT 4.6: manufacturing workers keep the earlier rules before 2030
    std::vector<std::string> motivos;  // why it cannot be estimated, in Spanish
    Traza traza;
};
Parcial JubilacionParcial2013(Fecha hechoCausante, bool contratoRelevo, bool industriaManufacturera);

}  // namespace jub::ley::desde2013
