#pragma once
// The legal figures of retirement that every body of law shares, in one
// place, with the provision each comes from, looked up by date where they
// change with time. What differs between bodies of law is asked of the body
// of the retirement date (engine/ley/ley.h), which answers with these
// figures and its own.
//
// References: LGSS is the General Social Security Act (consolidated text
// of Royal Legislative Decree 1/1994); "Ley 40/2007" is Act 40/2007 of 4
// December on Social Security measures, which applies to retirements from
// 1 January 2008; "Ley 24/1997" is Act 24/1997 of 15 July on the
// consolidation and rationalisation of the Social Security system.
#include <cstdint>
#include <string_view>

#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub::ley {

// ---- When the rules of Ley 40/2007 apply ---------------------------------
// Retirements on or after this date follow Ley 40/2007 (its final
// provision on entry into force). The calculation asks the body of law of
// the date (engine/ley/ley.h); the scenario keeps whether the date is past
// this one as one of its stored values.
inline Fecha FechaLeyMedidas() { return Fecha::desdeAMD(2008, 1, 1); }
inline bool RigeLeyMedidas(Fecha fJubilacion) { return !(fJubilacion < FechaLeyMedidas()); }

// ---- Ages -----------------------------------------------------------------
// Ordinary retirement age (LGSS art. 161.1.a).
inline constexpr int kEdadOrdinaria = 65;
// Special retirement at 64 with a replacement contract (Royal Decree
// 1194/1985).
inline constexpr int kEdadEspecial = 64;
// Earliest age of early retirement with the mutualist condition (LGSS
// transitional provision 3.1.2) and of any bonified age.
inline constexpr int kEdadMinima = 60;
// Earliest real age of early retirement without the mutualist condition
// (LGSS art. 161 bis.2.a).
inline constexpr int kEdadAnticipada = 61;
// Below this real age a bonified age reaches 60 only in the coal regime
// (Royal Decree 2366/1984 and Ley 40/2007: at least 52 real years).
inline constexpr int kEdadRealMinimaBonificada = 52;

// ---- Qualifying periods -----------------------------------------------------
inline constexpr int kDiasAno = 365;
// Generic qualifying period: 15 years (LGSS art. 161.1.b).
inline constexpr int kDiasCarenciaGenerica = 15 * kDiasAno;
// Specific qualifying period: 2 years within the last 15 (LGSS art. 161.1.b).
inline constexpr int kDiasCarenciaEspecifica = 2 * kDiasAno;
// Transitional generic period for retirements from 2008 of people who turn
// 65 on or after 1/1/2008 (LGSS transitional provision 4, as worded by Ley
// 40/2007): 4700 days, plus a share of 775 days for each half-year elapsed.
inline constexpr int kDiasCarenciaTransitoria = 4700;
inline constexpr int kDiasTransicion = 775;
// Specific days counted before 2008 grow by 60 per 365 (the extra
// payments, which Ley 40/2007 no longer counts).
inline constexpr int kDiasPagasPorAno = 60;
// Thirty years contributed (early retirement without the mutualist
// condition, LGSS art. 161 bis.2.d), and the 29 that military service of up
// to one year can complete (Ley 40/2007, additional provision 6).
inline constexpr int kAnosAnticipada = 30;
inline constexpr int kDiasTreintaAnos = kAnosAnticipada * kDiasAno;
inline constexpr int kDiasServicioMilitarMaximo = kDiasAno;

// The specific period is looked for in the last 15 years before retirement.
inline constexpr int kDiasUltimos15Anos = 15 * kDiasAno;

// ---- Bases window ---------------------------------------------------------
// Months of the window of bases for a retirement date (LGSS art. 162.1 and
// the phase-in of Act 26/1985 and Ley 24/1997).
int MesesVentanaBases(Fecha fJubilacion);
// The divisor: the months × 14 / 12 (fourteen payments a year), rounded.
Integer DivisorBases(int meses);
// The months of the window before the last whose bases are not updated
// by prices (LGSS art. 162.1.1: the 24 months before the last).
inline constexpr int kMesesSinActualizar = 25;

// ---- Percentage -----------------------------------------------------------
// The percentage by years contributed (LGSS art. 163.1): 50 % at 15 years,
// 3 points for each year from the 16th to the 25th, 2 from the 26th, at most
// 100 % (reached at 35 years).
Single PorcentajePorAnos(Single anos);
// The reduction for each year of early retirement below 65 (LGSS
// transitional provision 3.1.2 and art. 161 bis.2): 8 points.
inline constexpr Single kReduccionPorAno = 8.0f;
// After an involuntary cessation or a collective agreement, less with more
// years contributed (LGSS art. 161 bis.2, as worded by Ley 40/2007): 7,5
// from 30 to 34 years, 7 from 35 to 37, 6,5 at 38 and 39, 6 from 40; 8
// below 30.
Single ReduccionCeseInvoluntario(int anosCotizados);
// The additional percentage for each full year worked after 65 (LGSS art.
// 163.2): 2 points, 3 from 40 years contributed before 65 (Ley 40/2007);
// under the earlier wording 2 points per year after 65 and 35 years.
inline constexpr Single kAdicionalPorAno = 2.0f;
inline constexpr Single kAdicionalPorAnoCarreraLarga = 3.0f;
// Days before 65 beyond which the additional is 3 points a year.
inline constexpr int kDiasCarreraLarga = 39 * kDiasAno;
// Days of 35 years less one, after which the additional of the earlier
// wording starts counting.
inline constexpr int kDiasTreintaYCincoMenosUno = 34 * kDiasAno;

// ---- Partial retirement (LGSS art. 166 and transitional provision 17, as
// worded by Ley 40/2007) --------------------------------------------------------
struct ReglaParcial {
    int edadAnos, edadMeses;     // minimum real age
    int anosCotizados;           // years contributed
    int antiguedad;              // years in the company
    std::string_view porcentaje; // minimum reduction of the working day
};
// The phase-in of the year of retirement (years before 2008 take the
// figures of 2008; from 2014 on, those of the end of the phase-in).
const ReglaParcial& ParcialDelAno(int ano);
// From 65, the minimum reduction is 25 % and 15 years and 2 of antiquity
// suffice.
inline constexpr std::string_view kPorcentajeParcialDesde65 = "25";
inline constexpr int kAnosCotizadosParcialDesde65 = 15;
inline constexpr int kAntiguedadParcialDesde65 = 2;
// The limits of the reduction (LGSS art. 166.2.c).
inline constexpr Single kParcialMinimo = 15.0f, kParcialMaximo = 75.0f;
// Under the earlier wording, the working day before was at least 40 %
// (Royal Decree 1131/2002).
inline constexpr Single kJornadaMinimaLeyAnterior = 40.0f;
// Partial retirement under the earlier wording stays open to retirements up
// to this year where a collective agreement made before 2008 provides for it
// (Ley 40/2007, transitional provision 2).
inline constexpr int kUltimoAnoParcialLeyAnterior = 2009;
// Early retirement after an involuntary cessation asks for at least six
// months registered as unemployed (LGSS art. 161 bis.2.b), and under a
// collective agreement two years of a special agreement.
inline constexpr int kDiasParoAnticipada = 180;
inline constexpr int kDiasConvenioAnticipada = 2 * kDiasAno;
// With the mutualist condition, a regime of one's own account processes
// early retirement only with enough days in the General and coal regimes:
// 5 years with a career of 30, otherwise a quarter of the career.
inline constexpr int kAnosAjenaAnticipadaMutualista = 5;
bool AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single totalDiasCot);

// ---- The mutualities ------------------------------------------------------
// The date each regime's mutuality gave way to the Social Security (the
// General regime on 1/1/1967, when the Social Security Act of 1966 came
// into force): contributions before it count as mutualist. The railway
// companies RENFE and FEVE kept their own scheme for longer. An empty date:
// the regime had no mutuality. The employer is given in upper case.
Fecha FinMutualidad(std::string_view regimen, std::string_view empresa);

// ---- Part-time work ---------------------------------------------------------
// Part-time work below 30 % of the working day (12 hours a week or 48 a
// month) did not count for retirement between 8/12/1993 and 30/4/1998.
inline constexpr int kPorcentajeMinimoHueco = 30;
inline constexpr std::int32_t kCentesimasMinimasHueco = kPorcentajeMinimoHueco * 100;
inline Fecha InicioHuecoParcial() { return Fecha::desdeAMD(1993, 12, 8); }
inline Fecha FinHuecoParcial() { return Fecha::desdeAMD(1998, 4, 30); }

}  // namespace jub::ley
