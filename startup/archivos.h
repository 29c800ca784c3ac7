#pragma once
// The program folder and its files: the working database, the installation
// copy, the backups of the upgrade, the lock of the running session; safe
// copies and the recognition of a database file by its first bytes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace jub {

inline constexpr std::string_view kNombreBaseDatos = "Jubilmat.mdb";
inline constexpr std::string_view kNombreInstalacion = "JubilmatInst.mdb";
inline constexpr std::string_view kNombreCopiaOld = "Jubilmat.old";
inline constexpr std::string_view kNombreCopiaOl3 = "Jubilmat.ol3";
inline constexpr std::string_view kNombreCopiaOl4 = "Jubilmat.ol4";
// The help: a folder of HTML pages, one per window and an index.
inline constexpr std::string_view kNombreAyuda = "ayuda";
// The program of the old installation folder.
inline constexpr std::string_view kNombreProgramaAntiguo = "Jubilmat.exe";
// Held locked while a session runs.
inline constexpr std::string_view kNombreBloqueo = "Jubilmat.lck";

// The folder of the running executable.
std::filesystem::path CarpetaEjecutable();

// The program folder of the run, which holds the working files (the
// working database, its backups, the lock): the folder of the executable
// until one is set (the start sets the one ElegirCarpetas chooses, tests a
// temporary folder).
const std::filesystem::path& CarpetaPrograma();
// Also makes the installation folder follow the program folder again.
void EstablecerCarpetaPrograma(std::filesystem::path carpeta);

// The folder of the installation copy and the help: the program folder
// until one is set (an installed program reads them from its data folder).
const std::filesystem::path& CarpetaInstalacion();
void EstablecerCarpetaInstalacion(std::filesystem::path carpeta);

std::filesystem::path RutaBaseDatos();     // program folder + Jubilmat.mdb
std::filesystem::path RutaInstalacion();   // installation folder + JubilmatInst.mdb
std::filesystem::path RutaCopiaOld();      // program folder + Jubilmat.old
std::filesystem::path RutaCopiaOl3();      // program folder + Jubilmat.ol3
std::filesystem::path RutaCopiaOl4();      // program folder + Jubilmat.ol4

// The folder where an older installation kept its files: "C:\Jubilmat" on
// Windows, none elsewhere.
std::optional<std::filesystem::path> CarpetaAntiguaPorDefecto();

// Spanish description of a system error number.
std::string DescribirErrorSistema(int numero);

// Copies a file, replacing the target. The copy is written under a
// temporary name in the target's folder, readable and writable by its
// owner only, and takes the target's name only once complete, so a failed
// copy leaves the target as it was. Returns the empty text on success,
// otherwise the reason in Spanish.
std::string CopiarArchivo(const std::filesystem::path& origen, const std::filesystem::path& destino);

// Makes a new file as a copy of another, never replacing one: the copy is
// written and flushed under a temporary name in the target's folder and
// then linked under the target's name, which fails when a file of that name
// exists by then (another program made it meanwhile). Creada: the copy is
// there; YaExiste: a file of that name was there first and is left as it
// is; Error: *motivo receives the reason in Spanish.
enum class CopiaNueva { Creada, YaExiste, Error };
CopiaNueva CrearCopiaNueva(const std::filesystem::path& origen, const std::filesystem::path& destino,
                           std::string* motivo = nullptr);

// ---- Temporary files of the run ------------------------------------------------
//
// A temporary file is named after what it stands for, with the number of
// the process that made it: "<base>.tmp<pid>_<anything>", in the folder of
// the file it becomes (or, for a private folder, in the temporary folder).

// The temporary name's beginning for a base name and this process.
std::string PrefijoTemporal(std::string_view base);

// Files and folders registered here are removed by BorrarProvisionales,
// which a signal handler may call (it only unlinks and removes empty
// folders named in fixed buffers). Registering a folder and then files in
// it removes the files first. Paths longer than the buffers, or beyond the
// room for them, are not registered (false).
bool RegistrarProvisional(const std::filesystem::path& ruta);
void OlvidarProvisional(const std::filesystem::path& ruta);
void BorrarProvisionales() noexcept;

// A new empty file "<base>.tmp<pid>_<random>" in a folder, registered as
// provisional from before it exists; its open handle (write only), or -1
// with errno set. The caller closes the handle, and forgets the name once
// the file is removed or renamed.
int CrearArchivoProvisional(const std::filesystem::path& carpeta, std::string_view base,
                            std::filesystem::path& ruta);
// A new empty folder "<base>.tmp<pid>_<random>", registered as provisional;
// false with errno set when it cannot be made.
bool CrearCarpetaProvisional(const std::filesystem::path& carpeta, std::string_view base,
                             std::filesystem::path& ruta);

// Removes from a folder the temporary files and folders left by processes
// of this user that no longer exist ("<base>.tmp<pid>_..." whose process
// is gone, as after kill -9). A name whose process still runs, or that
// belongs to another user, stays. Returns how many were removed.
int BorrarRestosDeMuertos(const std::filesystem::path& carpeta, std::string_view base);

// What a file holds, judged by its first bytes.
enum class FormatoArchivo {
    NoExiste,
    Vacio,        // zero bytes
    SQLite,       // "SQLite format 3"
    Jet,          // a database of the older Access/Jet engine
    Desconocido,  // anything else
    Ilegible,     // exists but cannot be read
};
FormatoArchivo FormatoDe(const std::filesystem::path& archivo);

// The lock that keeps a second session of the program from starting. It
// is an advisory lock on a file of the program folder, released by the
// system when the process ends, so a session that crashed never blocks
// the next start.
class BloqueoSesion {
public:
    enum class Resultado { Obtenido, OtraSesion, Error };

    BloqueoSesion() = default;
    BloqueoSesion(const BloqueoSesion&) = delete;
    BloqueoSesion& operator=(const BloqueoSesion&) = delete;
    ~BloqueoSesion() { Liberar(); }

    // Takes the lock of the folder; on Error, *motivo receives the reason.
    Resultado Obtener(const std::filesystem::path& carpeta, std::string* motivo = nullptr);
    void Liberar();
    bool Obtenido() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace jub
