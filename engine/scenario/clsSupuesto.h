#pragma once
// The scenario record: the user's inputs for one retirement scenario, the
// working values of the bases, every result of the calculation, the
// observations and the print state. The calculation procedures are added
// to this class as they are built.
#include "engine/ley.h"
#include "engine/ley/ley.h"
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/tipos.h"
#include "engine/tablas.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace jub {

struct Ley2013;

// The two amounts of a retirement under the transitional clause from
// 1 January 2021 (Ley 27/2011 DF 12.2, LGSS DT 4.5): from that date the
// person may choose the law of the causing date, and from 1 January 2022
// the INSS applies it when it is more favourable. With the clause declared
// both laws work out the monthly pension and the higher is taken (the
// earlier one on a tie); the other stays here, so that the summary, the
// result and the explanation can tell it.
struct ComparacionClausula {
    // Whether the law of the date (the later one) gave the higher pension and
    // so works out the amount; otherwise the earlier law, as declared.
    bool tomadaLeyDeLaFecha = false;
    // The names of the two bodies of law (Legislacion::Nombre()).
    std::string leyTomada, otraLey;
    // The monthly pension (the total with the complements) of each, in cents.
    std::int64_t importeTomada = 0, importeOtraLey = 0;
    // Whether the other law gives a pension at all (the later law gives none
    // for some modalities, as partial retirement); if not, why (in Spanish).
    bool otraConPension = true;
    std::vector<std::string> motivosOtraLey;
};

// From this date on the law in force since 01/01/2008 applies.
using ley::FechaLeyMedidas;

// A date or percentage text of a period row that cannot be read.
class ErrorDatos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class clsSupuesto {
public:
    clsSupuesto() = default;

    // ---- Properties with side effects ----------------------------------
    Fecha fJubilacion() const { return fJubilacion_; }
    // Also sets EsPosteriorLeyMedidas and the body of law of the date.
    void fJubilacion(Fecha f) {
        fJubilacion_ = f;
        EsPosteriorLeyMedidas_ = ley::RigeLeyMedidas(f);
        Ley_ = &ley::LegislacionDe(f);
    }
    bool EsPosteriorLeyMedidas() const { return EsPosteriorLeyMedidas_; }
    // The body of law of the retirement date: every legal figure and rule
    // that is not the same for every date is asked of it.
    const ley::Legislacion& Ley() const { return Ley_ != nullptr ? *Ley_ : ley::LegislacionDe(fJubilacion_); }
    // The body of law that works out the amount: the one of the date, or
    // the earlier one when the person declares that the transitional clause
    // of the 2011 reform covers them, unless the step into the summary found
    // the law of the date more favourable (Clausula).
    const ley::Legislacion& LeyAplicada() const {
        const bool porLaFecha = Clausula && Clausula->tomadaLeyDeLaFecha;
        return ClausulaTransitoria && !porLaFecha ? Ley().ConClausulaTransitoria() : Ley();
    }
    // The ordinary retirement age of the scenario.
    Integer EdadOrdinaria() const { return Ley().EdadOrdinaria(fJubilacion_, TotalDiasCot); }

    Integer DiasPenosidad() const { return DiasPenosidad_; }
    // Rounds to the nearest whole number, a half to the even one.
    void DiasPenosidad(Single dias);

    // ---- Inputs and choices of the user ----------------------------------
    // Held as 32 bits: a 16-bit number would overflow after 32767 scenarios.
    std::int32_t Numero = 0;
    std::string Nombre;
    Fecha FNacimiento;
    Byte OpcionJubilacion = kSinModalidad;
    Byte CeseForzoso = kCeseSinElegir;
    Byte Conyuge = kConyugeSinContestar;
    Single PorcentajeJubParcial = 0;
    // The fill the person chose for the months without a base: "Máximas",
    // "Mínimas", or empty when none was chosen. Stored with the scenario.
    std::string RellenoElegido;
    // What the law of retirements from 2013 asks and the earlier one did
    // not (stored with the scenario): the person's sex (kSexoSinIndicar,
    // kHombre, kMujer) and number of children, for the complements of
    // art. 60 LGSS and the gap filling of DT 41, and whether the person
    // declares that the transitional clause covers them.
    Byte Sexo = kSexoSinIndicar;
    Integer Hijos = 0;
    bool ClausulaTransitoria = false;
    // The figures of the later law's stage, when the amount was worked out
    // by it (engine/cuantia2013.h); empty otherwise.
    std::shared_ptr<const Ley2013> Ley2013Aplicada;
    // With the transitional clause declared and a causing date from
    // 1 January 2021, the two laws' pensions as the step into the summary
    // compared them (engine/cuantia2013.h); empty otherwise.
    std::optional<ComparacionClausula> Clausula;

    // ---- Control flags and working values --------------------------------
    bool MostrarMsgNoAlta = true;
    bool EntroPeriodos = false;
    bool CalculoDefinitivo = false;
    bool LagunasInsertadas = false;
    bool IpcsEstimados = false;
    bool TrabajoDia01 = false;
    std::string PortaPapeles;
    std::string RegimenCotizado;
    Single DiasCotizadosMes = 0;
    Single TiempoParcialMes = 0;
    Integer BasesMesDesde = 0, BasesAnoDesde = 0, BasesMesHasta = 0, BasesAnoHasta = 0;
    Integer BasesDivisor = 0;
    // The sum of the month totals, always a whole number of cents (built in
    // exact cents, held as the double nearest to it).
    double BasesSuma = 0;
    Money BaseReguladora = 0;

    // ---- Results of the recalculation ------------------------------------
    Single TotalDiasCot = 0;
    Single TotalAnosCot = 0;
    Single AnosPorcentaje = 0;
    Single AnosCotizadosEnteros = 0;
    Single AnosConBonifMutualista = 0;
    Single AnosEnterosConBonifMutualista = 0;
    bool AplicaBonifMutualista = false;
    Single DiasServicioMilitar = 0;
    bool FaltaServicioMilitar = false;
    Single TotalDiasEspecifica = 0;
    Single DiasCotizadosDesde60 = 0;
    Single DiasSovi = 0;
    Single DiasCuotaSovi = 0;
    bool CotizoRetiroObrero = false;
    bool CondicionMutualista = false;
    bool TieneBonifMutualista = false;
    Single AnosBonifMutualista = 0;
    Single DiasBonifMutualista = 0;
    Single DiasCuotaGenerica = 0;
    Single DiasCuotaEspecifica = 0;
    Integer DiasGenericaNec = 0;
    Integer DiasEspecificaNec = 0;
    Single PorcentajeParcialidad = 100;
    Integer EdadAnos = 0, EdadMeses = 0, EdadDias = 0;
    Integer EdadFicAnos = 0, EdadFicMeses = 0, EdadFicDias = 0;
    Fecha fUltimaBaja;
    std::string RegimenUltimaEmpresa;
    std::string UltimaEmpresa;
    std::string TiempoParcialUltimaEmpresa = "0";
    std::string AnosUltimaEmpresa = "0";
    Byte SituacionAlta = 0;
    std::string RegimenTramitador;
    bool DerechoJubilacion = false;
    bool RequisitoAntiguedad = false;
    bool PeriodosSuperpuestos = false;
    Single PorcentajePorCotiz = 0;
    Single PorcentajePorEdad = 0;
    Single PorcentajeAdicional = 0;
    Single PorcentajeTotal = 0;
    Money ImporteSinAdicional = 0;
    Money ImporteTeorico = 0;
    Money ImportePension = 0;
    Money ComplementoaMinimo = 0;
    Money ComplementoExcesoPM = 0;
    Money TotalBruto = 0;
    std::string Observaciones;

    // ---- Constants ---------------------------------------------------------
    static constexpr Integer AnosPeriodoEspecifico = 15;

    // ---- Print state --------------------------------------------------------
    Integer NumPaginas = 0;
    Integer Pagina = 0;
    Single PosicionY = 0;
    Integer NumBases = 0;
    Single PosicionObservaciones = 205;

    // ---- Data the windows display ------------------------------------------
    // The work periods as the periods window lists them.
    ListaPeriodos Periodos;
    // The consolidated periods: 0 "Todos", 1..6 one per regime.
    std::array<ListaPeriodos, kNumListasNetas> PeriodosNetos;
    // The scenario's bases rows with their pending changes.
    CursorBases rsBases;
    // What the modality window shares with the engine.
    EstadoOpciones Opciones;

    // The reference tables of the run (not owned).
    const TablasReferencia* Referencia = nullptr;

    // ---- Bases window, update index and regulatory base ----------------------
    // Sets the window of months from the retirement date.
    void CalcularMesDesdeMesHasta();
    // Number of months of the window for the current retirement date.
    int MesesVentana() const;
    // Writes the update index of every month of the window into the bases
    // rows, creating the rows when the scenario has none.
    void RellenarIndiceActualizacion();
    // BasesSuma from the rows' totals and BaseReguladora = sum / divisor.
    void CalcularBaseReguladora();

    // ======== Bases filled from the work history (engine/rellenar.cpp) =======
    // What the person contributed in month `mes` ("mm") of year `ano`
    // ("yyyy") according to net list 0: RegimenCotizado, DiasCotizadosMes,
    // TrabajoDia01, TiempoParcialMes. A row whose dates or percentage
    // cannot be read is reported and left out.
    void HallarCotizacionesMes(std::string_view mes, std::string_view ano);
    // Part-time percentage that a month without contribution inherits from
    // the last job that started before it; unemployment benefit periods
    // ("DESEMPLEO") pass on the percentage of the job before them. 100 when
    // no period starts before the month.
    Single PorcentajeLagunasTiempoParcial(std::string_view mes, std::string_view ano);
    // Fills bases of the window: "Máximas" or "Mínimas" into contributed
    // months without a base, "Lagunas" into the months without contribution
    // and partly contributed months; then BasesSuma and BaseReguladora. A
    // value that cannot be read is reported once per run and left out.
    void RellenarBases(std::string_view tipo);
    // ======== end of bases filled from the work history ======================

    // ---- Observations and pension amount ---------------------------------------
    // Observaciones becomes (current when AñadirAlActual) + Texto + (current
    // when PonerDelante).
    void AñadirObservacion(std::string_view Texto, bool AñadirAlActual, bool PonerDelante);
    // Pension from the regulatory base and the percentages: cap, excess
    // complement, minimum pension and total.
    void CalcularImportePension();
    // The note about the old-age insurance scheme, put in front.
    void ComprobarSovi();

    // Tallies of each net-period list (same index as PeriodosNetos), rebuilt
    // by every pass of the consolidation over that list.
    std::array<Single, kNumListasNetas> DiasCotRegimen{};    // contributed days
    std::array<Single, kNumListasNetas> DiasEspRegimen{};    // of them, inside the specific window
    std::array<Single, kNumListasNetas> DiasCuotaRegimen{};  // extra-pay days
    std::array<Fecha, kNumListasNetas> fFinRegimen{};        // latest end of a row added (01/01/1900 when none)
    // Start of the specific window (the last AnosPeriodoEspecifico years);
    // empty while the calculation is not definitive, so every row is inside.
    Fecha fInicioEspecifico;
    // The retirement date one year earlier.
    Fecha fUnAnoAntes;

    // ======== Ages, bonuses, contribution days and consolidation ===========
    // (engine/edades.cpp, engine/situaciones.cpp, engine/dias.cpp,
    //  engine/consolidacion.cpp, engine/mutualista.cpp)

    // -- Ages and bonuses --
    // Age on the retirement date; borrowed months count 30 days. Also copies
    // it into the bonified age.
    void CalcularEdadJubilacion();
    // The age increased by the hazardous-work days.
    void CalcularEdadBonifPenosos();
    // Bonus years and days for contributions before 1967, by year of birth.
    void CalcularBonifMutualista();
    // Run once the processing regime is chosen: applies the mutualist bonus
    // to the years that enter the percentage scale, or clears
    // TieneBonifMutualista when the regime does not allow it.
    void AplicarBonifMutualista();

    // -- Situations named in place of an employer --
    // Codes: PARO, INCA, INVA, DESE, SUBS, CONV, SMO. True when the employer
    // text, trimmed and upper-cased, begins with the code's keyword as a
    // whole word. A blank or unknown code matches nothing.
    static bool EsSituacion(std::string_view empresa, std::string_view codigo);
    static bool EnParo(std::string_view empresa);
    static bool EnDesempleo(std::string_view empresa);
    static bool EnConvenio(std::string_view empresa);
    static bool EnServicioMilitar(std::string_view empresa);
    static bool EnParoSubs(std::string_view empresa);
    static bool EnParoSubsConv(std::string_view empresa);
    static bool EnParoDeseSubs(std::string_view empresa);
    static bool EnParoDeseSubsConv(std::string_view empresa);
    static bool EnDeseSubsConv(std::string_view empresa);
    static bool EnParoIncaInva(std::string_view Empresa);
    static bool EnParoIncaInvaDeseSubs(std::string_view empresa);

    // -- Days of one period --
    // Contributed days of a period: part-time weighting, the 08/12/1993 -
    // 30/04/1998 gap below 30 %, none for SMO, PARO, INCA, INVA. A percentage
    // text that cannot be read throws ErrorDatos.
    static Single DiasCotizados(Fecha fDesde, Fecha fHasta, std::string_view Porcentaje,
                                std::string_view Empresa);
    // The same with the percentage in hundredths (10000 = full time).
    static Single DiasCotizados(Fecha fDesde, Fecha fHasta, std::int32_t centesimas,
                                std::string_view Empresa);
    // Extra-pay days of a period by regime and era; the caller takes the
    // integer part. An empty percentage counts as 100; one that cannot be
    // read throws ErrorDatos.
    static Single DiasCuota(Fecha desde, Fecha hasta, std::string_view regimen,
                            std::string_view porcentaje);
    static Single DiasCuota(Fecha desde, Fecha hasta, std::string_view regimen, Single porcentaje);
    // The regime that prevails when two periods overlap.
    static std::string_view RegimenPrioritario(std::string_view existente, std::string_view nuevo);
    // "R is among N1, N2, ...": the names are written one after the other.
    static bool RegimenEntre(std::string_view regimen, std::string_view nombresSeguidos);

    // -- The period list, the windows and the consolidation --
    // Stable sorts of the period list by the start or the end sort key.
    void OrdenarPeriodosPorAlta();
    void OrdenarPeriodosPorBaja();
    // fUnAnoAntes from the retirement date.
    void CalcularUnAnoAntes();
    // fInicioEspecifico; leaves the period list sorted by end date. False
    // when every period is PARO, INCA or INVA (or there is none): the caller
    // refuses with " No tiene períodos con cotizaciones.".
    bool CalcularInicioEspecifico();
    // Builds net-period list i (0 = "Todos") from the period list, which
    // must be sorted by start date, and tallies it. Pass 0, which every
    // recalculation makes first, also clears and then sets the mutualist
    // flags, PeriodosSuperpuestos and the tallies kept for list "Todos"
    // alone, and sets TotalDiasCot. A row whose dates or percentage cannot be
    // read is left out; pass 0 reports it in the error box ("oS",
    // "Recalcular").
    void ConsolidarLista(std::size_t i);
    // Sorts the period list by start date and builds list 0 and, when the
    // calculation is definitive, lists 1..6; TotalDiasCot and
    // TotalDiasEspecifica come from list 0.
    void ConsolidarPeriodos();
    // Merges [s, e] into a net list (the periods arrive by start date).
    void InsertarTp(Fecha s, Fecha e, std::string_view porcentaje, std::string_view regimen,
                    std::string_view empresa, std::size_t lista);
    // Appends one row to a net list, its days counted by DiasCotizados.
    void AñadirPeriodoNeto(Fecha desde, Fecha hasta, std::string_view porcentaje,
                           std::string_view regimen, std::string_view empresa, std::size_t lista);
    // DiasCuotaGenerica and DiasCuotaEspecifica, once DiasGenericaNec and
    // DiasEspecificaNec are known.
    void CalcularDiasCuotaComputables();
    // The last work period: fUltimaBaja, UltimaEmpresa, RegimenUltimaEmpresa,
    // TiempoParcialUltimaEmpresa, AnosUltimaEmpresa.
    void HallarUltimaEmpresa();
    // SituacionAlta on the retirement date.
    void CalcularSituacionAlta();
    // A contribution in that regime on that date was made before the
    // mutualities were replaced; for "General" the employer (compared as the
    // situations are: trimmed, upper case) chooses the cut-off.
    static bool EsCotizacionMutualista(std::string_view regimen, Fecha fecha, std::string_view empresa);
    // ======== end of ages, bonuses, days and consolidation ==================

    // ---- Percentage --------------------------------------------------------------
    // Percentage by years contributed, by age or modality, the additional
    // percentage and their product.
    void CalcularPorcentajeJubilacion();
    // The additional percentage for working beyond 65.
    void CalcularPorcentajeAdicional();
    // Default percentage of the working day kept in partial retirement.
    std::string PorcentajePorDefecto(bool Mayor65) const;

    // ---- Modality conditions and work-history predicates -----------------------
    bool DerechoJubOrdinaria();
    bool DerechoJubEsp64anos();
    // Also sets RequisitoAntiguedad.
    bool DerechoJubParcial();
    bool DerechoJubParcialOptandoLeyAnterior();
    bool DerechoJubAnticipadaConMutual();
    // These two may raise FaltaServicioMilitar.
    bool DerechoJubAnticipadaCeseInvoluntario();
    bool DerechoJubAnticipadaPactoColectivo();
    bool Tiene6MesesParo();
    std::string RegimenAnteriorParo();
    bool RegimenAnteriorConvenioEspecial();
    bool Tiene24MesesConvenioEspecial();
    bool CotizacionMitadCarbon();
    // Kind of unemployment at the end of the working life, 1..5.
    Byte TipoParo();
    bool EdadNoMenor(Integer anos, Integer meses) const;
    // One of the seven modality options is selected on the modality window.
    bool HaSeleccionadoOpcionJubilacion() const;

    // ---- Eligibility ---------------------------------------------------------------
    // The general requirements in order, then the seven modalities; writes the
    // reason of a refusal into the observations.
    void ComprobarDerecho();
    // Qualifying periods met within one regime; sets DiasGenericaNec and
    // DiasEspecificaNec.
    bool TieneDerechoEnRegimen(std::string_view regimen, Single dias, Single diasEspecifica, Single diasCuota);
    // The processing regime as chosen, before "Carbón" is shown as "General".
    std::string RegimenTramitadorElegido;

    // ---- The modality window's state ---------------------------------------------
    // Enables the options the person qualifies for, shows or hides the frames
    // and preselects the only option or the stored one.
    void MostrarOpcionesJubPosibles();
    // The person declares (or withdraws) the transitional clause on the
    // modality window: when that changes the body of law that works out the
    // amount, the scenario is counted again (Recalcular, as the step forward
    // does), the right and the modalities offered with their verdicts are
    // those of the new one, and a modality chosen that it does not offer is
    // no longer chosen (noted as information). Returns whether one was
    // dropped.
    bool DeclararClausulaTransitoria(bool declarada);
    // A modality option is selected (by the user or the program).
    void SeleccionarOpcionJubilacion(int k);
    // A cessation option is selected; `porUsuario` when the user clicked it.
    void SeleccionarCese(int k, bool porUsuario);
    // Check of the kept percentage typed in the partial-retirement box; false
    // when the user must correct it (a message says why).
    bool ValidarPorcentajeJubParcial();

    // ---- The whole calculation ---------------------------------------------------
    // Computes the scenario again from its inputs and its periods. While
    // CalculoDefinitivo is false only the contributed days are counted.
    void Recalcular();
    // Qualifying periods met and mutualist contributions, per net list, as the
    // last definitive recalculation found them.
    std::array<bool, kNumListasNetas> DerechoRegimen{};
    std::array<bool, kNumListasNetas> MutualistaRegimen{};

private:
    // The 30-year condition of early retirement, with military service.
    bool Condicion30Anos();
    Fecha fJubilacion_;
    bool EsPosteriorLeyMedidas_ = false;
    const ley::Legislacion* Ley_ = nullptr;
    Integer DiasPenosidad_ = 0;
};

}  // namespace jub
