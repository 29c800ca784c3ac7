#pragma once
// The storage room: saving a scenario and reading it back (the scenario's
// row, its periods and its bases rows in the working database), on a
// database given or on the open connection cnBaseDatos.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scenario/clsSupuesto.h"

namespace SQLite {
class Database;
}

namespace jub {

// Inserts the row of a new scenario; s.Numero takes the number the database
// gave it. Throws when the database refuses.
void CrearDatosPerson(clsSupuesto& s, SQLite::Database& db);
void CrearDatosPerson(clsSupuesto& s);
// Writes the row, the pending changes of the bases and the periods (in
// order of start date) in one transaction. On failure nothing stored
// changes, the error box says why and the result is false.
bool GuardarSupuesto(clsSupuesto& s, SQLite::Database& db);
bool GuardarSupuesto(clsSupuesto& s);
// Sends the pending changes of the bases rows (inside the caller's
// transaction); they stay pending until ConfirmarCambios.
void EscribirCambiosBases(clsSupuesto& s, SQLite::Database& db);
// The pending changes of the bases rows written in one transaction on the
// open connection and confirmed. Throws when the database refuses (nothing
// is then written and the changes stay pending).
void EscribirBasesPendientes(clsSupuesto& s);
// Reads the stored inputs of scenario `numero` (name, dates, choices).
// False when there is no such scenario.
bool LeerDatosPerson(clsSupuesto& s, SQLite::Database& db, std::int32_t numero);
bool LeerDatosPerson(clsSupuesto& s, std::int32_t numero);
// Reads what the law of retirements from 2013 asks of the person (sex,
// children, transitional clause) of scenario s.Numero; a scenario stored
// before they were asked keeps them as not given.
void LeerDatosLey2013(clsSupuesto& s, SQLite::Database& db);
void LeerDatosLey2013(clsSupuesto& s);
// The fill chosen stored with scenario `numero` (empty when none).
std::string LeerRellenoElegido(std::int32_t numero);
// Loads the scenario's bases rows, latest month first, with no pending
// changes.
void LeerBases(clsSupuesto& s, SQLite::Database& db);
void LeerBases(clsSupuesto& s);

// A stored scenario as the scenario list shows it, each field in the text
// form of its stored value (TextoDe).
struct SupuestoGuardado {
    std::string Solicitante, fNacimiento, fJubilacion, NumSupuesto, CeseForzoso, Conyuge, TipoJubilacion,
        DiasPenosidad, PorJubilacionParcial;
};
// Hands over the stored scenarios, latest number first, one by one, on the
// open connection. A failure to read them is reported in the error box
// ("Arranque", "AbrirLectura") and none is handed over; a failure on the
// way throws.
void LeerListaSupuestos(const std::function<void(const SupuestoGuardado&)>& supuesto);

// A stored work period of a scenario, each field in the text form of its
// stored value (TextoDe).
struct PeriodoGuardado {
    std::string Regimen, Empresa, Desde, Hasta, TiempoParcial, Dias;
};
// Hands over the stored periods of scenario `numero`, one by one, on the
// open connection. A failure to read them is reported in the error box
// ("Arranque", "AbrirLectura") and none is handed over; a failure on the
// way throws.
void LeerPeriodosGuardados(std::int32_t numero, const std::function<void(const PeriodoGuardado&)>& periodo);

// The stored total of a month of a scenario's bases, in the text form of
// its stored values.
struct TotalGuardado {
    std::string Ano, Mes, Total;
};
// Hands over the stored totals of scenario `numero`, as LeerPeriodosGuardados.
void LeerTotalesGuardados(std::int32_t numero, const std::function<void(const TotalGuardado&)>& total);

// A month whose base or index cannot be read when bases are copied.
struct MesSinTotal {
    std::string Ano, Mes, Base, Porcen;
};
// Copies into scenario `numeroNuevo` the bases (and their origins) that
// scenario `numeroViejo` has stored for the same months, and gives every
// month with a base its total again with its own index, truncated to cents
// (TotalBase); a month whose total cannot be figured is handed to
// `sinTotal` and keeps none. One transaction; throws when the database
// refuses (nothing is then copied).
void CopiarBasesGuardadas(std::int32_t numeroNuevo, std::int32_t numeroViejo,
                          const std::function<void(const MesSinTotal&)>& sinTotal);

}  // namespace jub
