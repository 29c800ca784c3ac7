#pragma once
// Shared kinds of the scenario: regimes, situations, modalities, period
// rows and bases rows.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jub {

// The six regimes, in the order of the net-period lists 2..7.
inline constexpr std::array<std::string_view, 6> kRegimenes = {
    "General", "Carbón", "Autónomos", "Agrario ajena", "Agrario propia", "Empleados hogar"};
// Their short codes (older stored data; suffix of the minimum-base columns).
inline constexpr std::array<std::string_view, 6> kCodigosRegimen = {"GEN", "CAR", "AUT", "AA", "AP", "EH"};

// Short code of a regime name; empty when the name is not a regime.
std::string_view CodigoRegimen(std::string_view regimen);

// Situation keywords that may stand in place of an employer.
inline constexpr std::array<std::string_view, 7> kSituaciones = {
    "PARO", "DESEMPLEO", "SUBSIDIO MAYORES 52 AÑOS", "CONVENIO ESPECIAL",
    "INCAPACIDAD TEMPORAL", "INVALIDEZ PROVISIONAL", "SERVICIO MILITAR OBLIGATORIO"};

// Retirement modality (0 = none chosen).
enum TipoJubilacion : std::uint8_t {
    kSinModalidad = 0,
    kJubOrdinaria = 1,
    kJubEspecial64 = 2,
    kJubParcial = 3,
    kJubParcialLeyAnterior = 4,
    kJubAnticipadaConMutual = 5,
    kJubAnticipadaCeseInvoluntario = 6,
    kJubAnticipadaPactoColectivo = 7,
    // Early retirement by the person's will (art. 208 LGSS), a modality of
    // the law of retirements from 2013 only.
    kJubAnticipadaVoluntaria = 8,
};

// Type of cessation (0 = not chosen).
enum TipoCese : std::uint8_t { kCeseSinElegir = 0, kCeseVoluntario = 1, kCeseInvoluntario = 2, kCesePacto = 3 };

// Dependent spouse: the state of a three-state check box.
enum EstadoConyuge : std::uint8_t { kSinConyuge = 0, kConConyuge = 1, kConyugeSinContestar = 2 };
// The person's sex, as the scenario stores it.
enum SexoPersona : std::uint8_t { kSexoSinIndicar = 0, kHombre = 1, kMujer = 2 };

// One work period as its eight texts, in this order.
struct FilaPeriodo {
    std::string Regimen;
    std::string Empresa;
    std::string FAlta;              // dd/mm/yyyy
    std::string FBaja;              // dd/mm/yyyy
    std::string TiempoParcial;      // "##0.00", "100,00" for full time
    std::string Dias;
    std::string ClaveAlta;          // yyyymmdd of FAlta
    std::string ClaveBaja;          // yyyymmdd of FBaja

    bool operator==(const FilaPeriodo&) const = default;
};
using ListaPeriodos = std::vector<FilaPeriodo>;

// Index of the net-period lists: 0 "Todos", then one per regime in the
// order of kRegimenes.
inline constexpr std::size_t kNumListasNetas = 7;
inline constexpr std::array<std::string_view, kNumListasNetas> kNombresListasNetas = {
    "Todos", "General", "Carbón", "Autónomos", "Agrario ajena", "Agrario propia", "Empleados hogar"};

// One month of the bases window, as stored: every column but the scenario
// number is text.
struct FilaBase {
    enum class Estado : std::uint8_t { SinCambios, Nueva, Modificada, Borrada };
    // Where the month's base came from, for the explanation of the result
    // (stored with the row): typed by the person, the month's maximum or
    // minimum, the minimum of a month without obligation to contribute, the
    // proportional minimum of a month contributed in part, or a base read
    // back from a database of an earlier release, which did not keep it.
    enum class Origen : std::uint8_t { Ninguno, Guardada, Tecleada, Maxima, Minima, Laguna, MinimoProporcional };

    std::int32_t NumSupuesto = 0;
    std::string Ano;     // yyyy
    std::string Mes;     // mm
    std::string Base;    // euros, decimal comma; empty when not entered
    std::string Porcen;  // update index, seven decimals
    std::string Total;   // updated base, "###,###,##0.00"
    Estado estado = Estado::Nueva;
    std::int64_t rowid = 0;  // of the stored row, when known: a quicker way to it
    Origen origen = Origen::Ninguno;
};

// The stored code of a base's origin: "T" typed, "X" the month's maximum,
// "N" its minimum, "L" the minimum of a month without obligation to
// contribute, "P" the proportional minimum of a month contributed in part;
// empty for a month without base and for a base whose origin is not known
// (stored by an earlier release).
std::string_view CodigoOrigen(FilaBase::Origen origen);
// The origin of a stored code; a base with an empty or unknown code is one
// whose origin is not known (Guardada), a month without base has none.
FilaBase::Origen OrigenDeCodigo(std::string_view codigo, bool conBase);

// Rows of a scenario's bases held in memory, with their pending changes,
// written back by the save in one transaction.
class CursorBases {
public:
    std::vector<FilaBase>& filas() { return filas_; }
    const std::vector<FilaBase>& filas() const { return filas_; }

    // Marks a stored row as changed (new rows stay new).
    static void MarcarModificada(FilaBase& f) {
        if (f.estado == FilaBase::Estado::SinCambios) f.estado = FilaBase::Estado::Modificada;
    }
    bool HayCambiosPendientes() const {
        for (const auto& f : filas_)
            if (f.estado != FilaBase::Estado::SinCambios) return true;
        return false;
    }
    // After a successful write-back: deleted rows go, the rest are clean.
    void ConfirmarCambios();

private:
    std::vector<FilaBase> filas_;
};

// What the modality window shares with the engine: which options it offers,
// which one is selected, its frames and its partial-retirement box.
struct EstadoOpciones {
    std::array<bool, 9> habilitada{};       // index 1..8 by modality code
    int seleccionada = 0;                   // selected modality option, 0 none
    int ceseSeleccionado = 1;               // selected cessation option 1..3
    bool chkConyugeHabilitado = true;
    bool fraReduccionJornadaVisible = false;  // holds txtPorcentajeJubParcial
    bool fraCesePactoVisible = false;
    bool fraPactoColectivoVisible = false;
    bool fraParcialVisible = false;           // holds lblParcial
    std::string txtPorcentajeJubParcial = "15";
    std::string lblParcial;                 // partial-retirement explanation

    bool NingunaHabilitada() const {
        for (std::size_t i = 1; i < habilitada.size(); ++i)
            if (habilitada[i]) return false;
        return true;
    }
    void DeshabilitarTodas() { habilitada.fill(false); }
};

}  // namespace jub
