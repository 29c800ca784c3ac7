#pragma once
// Where the program finds what it was installed with (the installation
// copy, the help) and where it keeps the person's own files (the working
// database, its backups and the lock of the session).
//
// Two layouts:
//  - Portable (a build, or a copy unpacked into a folder of one's own): the
//    installation copy sits next to the executable. When that folder admits
//    writing, the working files live there too, as they always have.
//  - Installed (`cmake --install`, the Debian package): the executable lives
//    in PREFIX/bin and what it reads in PREFIX/share/jubilometro, found from
//    the executable's own place, so that any prefix works. The working files
//    live in the person's data folder, $XDG_DATA_HOME/jubilometro
//    (~/.local/share/jubilometro by default).
#include <filesystem>
#include <optional>
#include <string>

namespace jub {

// The data folder of an installed program, relative to the folder of its
// executable ("../share/jubilometro" for the usual bin and share folders).
std::filesystem::path CarpetaDatosRelativa();

// The person's data folder of the program: $XDG_DATA_HOME/jubilometro when
// that variable holds an absolute path, else $HOME/.local/share/jubilometro
// (HOME from the user database when the variable is unset). The arguments
// are the values of the two variables (nullptr: unset).
std::filesystem::path CarpetaDatosUsuario(const char* xdgDataHome, const char* home);
// The same, from the environment of the run.
std::filesystem::path CarpetaDatosUsuario();

struct Carpetas {
    // Holds the installation copy and the help folder.
    std::filesystem::path instalacion;
    // Holds the working database, its backups and the lock.
    std::filesystem::path trabajo;
    // A working database of an earlier installation next to the executable,
    // in a folder that is not the working folder: offered for copying when
    // the working folder has no database yet.
    std::optional<std::filesystem::path> baseAnterior;
    // The working files stay next to the executable.
    bool portatil = false;
};

// Chooses the folders of a program whose executable is in `programa`:
//  - the installation folder is `programa` when it holds JubilmatInst.mdb,
//    else the installed data folder (`programa` / CarpetaDatosRelativa())
//    when that holds it, else `programa`;
//  - the working folder is `programa` when it admits writing (by the
//    system and, for the superuser, by its own permissions) and holds a
//    working database (Jubilmat.mdb) or is the installation folder itself
//    (a portable copy or a build); otherwise `usuario`;
//  - a Jubilmat.mdb in `programa` that is not used as the working database
//    is the earlier database offered for copying.
Carpetas ElegirCarpetas(const std::filesystem::path& programa, const std::filesystem::path& usuario);

// The installation copy that a program in the folder of the running
// executable reads (the command line's default).
std::filesystem::path RutaInstalacionDelPrograma();
// The working database the desktop program installed next to the running
// executable uses for the person running it.
std::filesystem::path RutaBaseDatosDelPrograma();

// Makes the working folder when it is missing (the last step readable by
// its owner only, as the data folder of a person). Returns the empty text
// on success, else the reason in Spanish.
std::string CrearCarpetaTrabajo(const std::filesystem::path& carpeta);

// Offers to copy `anterior`, a working database of an earlier installation,
// as the working database `destino`, which does not exist yet. The person
// is asked (Yes/No); on Yes the file is copied, never moved: `anterior`
// stays as it is. Nothing is ever written over an existing `destino`.
// False when the copy was wanted and failed (the reason is shown, and the
// program must end without making a new database in its place).
bool OfrecerBaseAnterior(const std::filesystem::path& anterior, const std::filesystem::path& destino);

}  // namespace jub
