#pragma once
// The start of the program: release texts, environment checks and the
// placing of the working database (its opening and upgrade are in
// almacen/inicio.h).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace jub {

// Number of the scenario created or opened last (0: none).
extern std::int32_t NumSupuestoActual;

// The help folder of the application (program folder + "ayuda"); empty
// until Main has run.
const std::filesystem::path& CarpetaAyuda();

// ---- Environment checks --------------------------------------------------------

// The three lines shown when dates are not written with four-digit years.
std::string MensajeAnoCuatroCifras();
// Four-digit years: up to 4 characters from the 7th of today's date text,
// trailing blanks removed, must be exactly 4 characters long.
bool FechaConAnoDeCuatroCifras(std::string_view textoFecha);

inline constexpr std::string_view kMensajeOtraSesion = "Ya existe otra sesión abierta de este programa";

// Checks the date text and takes the lock of the session in the program
// folder, held until TerminarPrograma. On a failure: error box titled
// "Atención", false (the program must end).
bool ComprobarEntorno(std::string_view textoFecha);

// ---- Placing the working database --------------------------------------------

struct ResultadoSituar {
    enum class Accion { Ninguna, Traslado, PrimeraCopia };
    Accion accion = Accion::Ninguna;
    // Actions that failed and were skipped, with their reasons.
    std::vector<std::string> omitidas;
};

// Makes sure the working database exists in the program folder:
//  1. An old folder holding Jubilmat.mdb without Jubilmat.exe: the database
//     is copied into the program folder (replacing one there), then the
//     files of the old folder are deleted and the folder removed.
//  2. Otherwise, with no Jubilmat.mdb in either folder: a copy of
//     JubilmatInst.mdb becomes Jubilmat.mdb.
//  3. Otherwise nothing is copied.
// A failing action is skipped. The old folder is only emptied once its
// database has been copied, and only a file that is a database of this
// engine is copied at all.
ResultadoSituar SituarBaseDatos(const std::optional<std::filesystem::path>& carpetaAntigua);

// ---- The start ---------------------------------------------------------------

struct OpcionesInicio {
    // The folder of the executable; empty: the running one's.
    std::filesystem::path carpetaPrograma;
    // The person's data folder of the program, used when the working files
    // cannot stay in the program folder (ElegirCarpetas); empty:
    // CarpetaDatosUsuario().
    std::filesystem::path carpetaUsuario;
    // Where an older installation kept its files.
    std::optional<std::filesystem::path> carpetaAntigua;
    // Today's date as the program writes it; empty: the system's today.
    std::string textoFecha;
};

// The default options: program folder of the executable, old folder of
// the platform, today's date.
OpcionesInicio OpcionesPorDefecto();

// Everything the program does before it opens its working database: the
// folders of the run (ElegirCarpetas: the working folder made when missing,
// and an earlier installation's database next to the program offered for
// copying), release texts, environment checks and placing the database.
// True when the program can go on; false when it must end (its messages
// were shown; the caller ends it). The start with the database is Main
// (almacen/inicio.h).
bool PrepararInicio(const OpcionesInicio& opciones);

// Releases the lock of the session taken by ComprobarEntorno.
void LiberarSesion();

}  // namespace jub
