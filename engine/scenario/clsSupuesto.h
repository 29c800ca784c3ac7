#pragma once
// The scenario record: the user's inputs for one retirement scenario, the
// working values of the bases, every result of the calculation, the
// observations and the print state. The calculation procedures are added
// to this class as they are built.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scenario/tipos.h"
#include "engine/tablas.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace SQLite {
class Database;
}

namespace jub {

// From this date on the law in force since 01/01/2008 applies.
Fecha FechaLeyMedidas();

class clsSupuesto {
public:
    clsSupuesto() = default;

    // ---- Properties with side effects ----------------------------------
    Fecha fJubilacion() const { return fJubilacion_; }
    // Also sets EsPosteriorLeyMedidas.
    void fJubilacion(Fecha f) {
        fJubilacion_ = f;
        EsPosteriorLeyMedidas_ = f >= FechaLeyMedidas();
    }
    bool EsPosteriorLeyMedidas() const { return EsPosteriorLeyMedidas_; }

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
    Money BasesSuma = 0;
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

    // ---- Observations and pension amount ---------------------------------------
    // Observaciones becomes (current when AñadirAlActual) + Texto + (current
    // when PonerDelante).
    void AñadirObservacion(std::string_view Texto, bool AñadirAlActual, bool PonerDelante);
    // Pension from the regulatory base and the percentages: cap, excess
    // complement, minimum pension and total.
    void CalcularImportePension();
    // The note about the old-age insurance scheme, put in front.
    void ComprobarSovi();

    // ---- Saving and reading back ------------------------------------------------
    // Inserts the row of a new scenario; Numero takes the number the database
    // gave it. Throws when the database refuses.
    void CrearDatosPerson(SQLite::Database& db);
    // Writes the row, the pending changes of the bases and the periods (in
    // order of start date) in one transaction. On failure nothing stored
    // changes, the error box says why and the result is false.
    bool Guardar(SQLite::Database& db);
    // Reads the stored inputs of scenario `numero` (name, dates, choices).
    // False when there is no such scenario.
    bool LeerDatosPerson(SQLite::Database& db, std::int32_t numero);
    // Loads the scenario's bases rows, latest month first, with no pending
    // changes.
    void LeerBases(SQLite::Database& db);

private:
    Fecha fJubilacion_;
    bool EsPosteriorLeyMedidas_ = false;
    Integer DiasPenosidad_ = 0;
};

}  // namespace jub
