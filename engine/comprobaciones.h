#pragma once
// The checks of what a person gives: a new scenario, a work period, a typed
// base. Each notes its messages (startup/diagnostico.h) in the order the
// windows show them and returns the refusal with the box it concerns; the
// windows put the focus there, the command line names it. The windows and
// the calculation in memory call the same checks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"
#include "engine/tablas.h"
#include "startup/fecha.h"

namespace jub {

// The box a refusal concerns.
enum class CampoComprobado { Ninguno, Nombre, Nacimiento, Jubilacion, Empresa, Alta, Baja, TiempoParcial };

// A refusal: its message (already noted) and the box it concerns.
struct Negativa {
    std::string mensaje;
    CampoComprobado campo = CampoComprobado::Ninguno;
};

// A date as a box gives it: left empty, not a date, or a date (with the
// text typed, for the message of a refused one).
struct FechaDada {
    enum class Estado { Vacia, NoValida, Valida };
    Estado estado = Estado::Vacia;
    Fecha fecha;
    std::string texto;
    static FechaDada De(Fecha f) { return {Estado::Valida, f, f.texto()}; }
    // The text of a masked date box.
    static FechaDada DeTexto(std::string_view texto);
};

// The message of a refused date. When the text typed is not written in the
// form dd/mm/aaaa (a short date such as 1/1/20, or a box left half
// filled), a second line shows the form expected.
std::string MensajeFechaNoValida(std::string_view mensaje, std::string_view tecleado);
inline constexpr std::string_view kFormaFecha =
    "Escriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).";

// Apostrophes and grave accents become the acute accent "´".
std::string CambiaApostrofesTodo(std::string_view texto);

// ---- A new scenario -------------------------------------------------------------

struct LimitesSupuesto {
    Fecha hoy;
    // Last date of the known price indices and of the published amounts.
    Fecha fTopeSupuesto, fMaxMinReales;
};

// The name and the two dates, in order; when all pass, at most one notice
// about estimated figures (retirement after the known indices, or after the
// published amounts).
std::optional<Negativa> ComprobarNuevoSupuesto(std::string_view nombre, const FechaDada& nacimiento,
                                               const FechaDada& jubilacion, const LimitesSupuesto& l);

// ---- A work period ----------------------------------------------------------------

struct PeriodoDado {
    std::string regimen;  // a name of the periods window's list
    std::string empresa;  // as typed
    FechaDada alta, baja;
    std::string tiempoParcial;  // the percentage box's text
};

struct PeriodoComprobado {
    std::optional<Negativa> negativa;
    // The employer as the box shows it after the check: normalised (upper
    // case, one blank each side) once the first checks pass, the situation's
    // own name when the person says it is the military service; empty when
    // refused before.
    std::string empresa;
    // The percentage as the row keeps it ("100,00" for unemployment,
    // sickness and invalidity); only when accepted.
    std::string tiempoParcial;
};

// The periods window's checks of one period, in order: the employer, the
// situation against the regime, the reminders (and the military-service
// question), the dates, the regimes' dates of creation, the part-time
// percentage, the coal-mining note.
PeriodoComprobado ComprobarPeriodo(const PeriodoDado& p, Fecha nacimiento, Fecha jubilacion);

// The row of an accepted period, with its day count.
FilaPeriodo FilaDePeriodo(std::string_view regimen, const PeriodoComprobado& c, Fecha alta, Fecha baja);

// The texts of the reminders and of the question that the period check notes.
std::string TextoRecordatorioParo();
std::string TextoRecordatorioIncapacidad();
std::string TextoPreguntaServicioMilitar();
std::string TextoMsgAgrarioPropia();

// ---- A typed base ------------------------------------------------------------------

// The bases window's check of a base typed in a month's row, and, when it is
// acceptable, the row takes it: its base, its total, the sum and the
// regulatory base change. A blank clears the month. `hallar` finds the
// month's contributions (the scenario's HallarCotizacionesMes); the month's
// minimum and maximum come from the tables. "1.500", read as 1,50 and below
// the month's minimum, is asked about. The refusal (nothing when taken)
// concerns the month.
std::optional<Negativa> ValidarBaseTecleada(
    clsSupuesto& s, FilaBase& f, std::string_view tecleado, const TablasReferencia& tablas,
    const std::function<void(clsSupuesto&, std::string_view mes, std::string_view ano)>& hallar);

// A base with exactly one point followed by three digits: the value read
// as thousands ("1.500" → 1500); nothing otherwise.
std::optional<double> LecturaEnMiles(std::string_view texto);

}  // namespace jub
