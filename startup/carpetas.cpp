#include "startup/carpetas.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "startup/archivos.h"
#include "startup/mensajes.h"

// Set by the build from its install folders (bin and share/jubilometro).
#ifndef JUB_DATOS_RELATIVOS
#define JUB_DATOS_RELATIVOS "../share/jubilometro"
#endif

namespace jub {
namespace fs = std::filesystem;

namespace {

bool esArchivo(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Whether the folder admits writing by the user running the program: the
// system says so (ACLs and read-only disks included) and, for the superuser,
// who may write anywhere, so do the folder's own permissions (a tree made
// read-only stays read-only for everyone).
bool admiteEscritura(const fs::path& carpeta) {
    if (::faccessat(AT_FDCWD, carpeta.c_str(), W_OK | X_OK, AT_EACCESS) != 0) return false;
    if (::geteuid() != 0) return true;
    struct stat st {};
    if (::stat(carpeta.c_str(), &st) != 0) return false;
    const mode_t escritura = st.st_uid == 0 ? S_IWUSR : st.st_gid == ::getegid() ? S_IWGRP : S_IWOTH;
    return (st.st_mode & escritura) != 0;
}

std::string entreComillas(const fs::path& p) { return "«" + p.string() + "»"; }

}  // namespace

fs::path CarpetaDatosRelativa() { return fs::path(JUB_DATOS_RELATIVOS); }

fs::path CarpetaDatosUsuario(const char* xdgDataHome, const char* home) {
    // A relative XDG_DATA_HOME is invalid and is ignored (XDG Base Directory).
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "jubilometro";
    fs::path casa;
    if (home && *home) {
        casa = home;
    } else if (const passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir) {
        casa = pw->pw_dir;
    }
    return casa / ".local" / "share" / "jubilometro";
}

fs::path CarpetaDatosUsuario() { return CarpetaDatosUsuario(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

Carpetas ElegirCarpetas(const fs::path& programa, const fs::path& usuario) {
    Carpetas c;
    const fs::path instalada = (programa / CarpetaDatosRelativa()).lexically_normal();
    if (esArchivo(programa / kNombreInstalacion)) c.instalacion = programa;
    else if (esArchivo(instalada / kNombreInstalacion)) c.instalacion = instalada;
    else c.instalacion = programa;

    const bool baseJunto = esArchivo(programa / kNombreBaseDatos);
    c.portatil = admiteEscritura(programa) && (baseJunto || c.instalacion == programa);
    c.trabajo = c.portatil ? programa : usuario;
    if (!c.portatil && baseJunto) c.baseAnterior = programa / kNombreBaseDatos;
    return c;
}

fs::path RutaInstalacionDelPrograma() {
    return ElegirCarpetas(CarpetaEjecutable(), CarpetaDatosUsuario()).instalacion / kNombreInstalacion;
}

fs::path RutaBaseDatosDelPrograma() {
    return ElegirCarpetas(CarpetaEjecutable(), CarpetaDatosUsuario()).trabajo / kNombreBaseDatos;
}

std::string CrearCarpetaTrabajo(const fs::path& carpeta) {
    std::error_code ec;
    if (fs::is_directory(carpeta, ec)) return {};
    // The folders above (~/.local/share) as any program makes them; the
    // program's own one private to its owner.
    if (carpeta.has_parent_path()) {
        fs::create_directories(carpeta.parent_path(), ec);
        if (ec)
            return "No se puede crear la carpeta " + entreComillas(carpeta.parent_path()) + ": " +
                   DescribirErrorSistema(ec.value());
    }
    if (::mkdir(carpeta.c_str(), 0700) != 0 && errno != EEXIST)
        return "No se puede crear la carpeta " + entreComillas(carpeta) + ": " + DescribirErrorSistema(errno);
    if (!fs::is_directory(carpeta, ec))
        return entreComillas(carpeta) + " no es una carpeta";
    return {};
}

bool OfrecerBaseAnterior(const fs::path& anterior, const fs::path& destino) {
    if (FormatoDe(anterior) != FormatoArchivo::SQLite || esArchivo(destino)) return true;
    std::string pregunta = "Hay una base de datos de una instalación anterior de este programa:";
    pregunta += kSaltoLinea;
    pregunta += entreComillas(anterior);
    pregunta += kSaltoLinea;
    pregunta += kSaltoLinea;
    pregunta += "¿Desea copiarla en su carpeta de datos para seguir usando sus supuestos?";
    pregunta += kSaltoLinea;
    pregunta += entreComillas(destino);
    pregunta += kSaltoLinea;
    pregunta += kSaltoLinea;
    pregunta += "El archivo anterior no se modifica ni se borra. Si contesta «No», se empieza con una base de "
                "datos nueva.";
    if (!Dialogo().Preguntar(pregunta, kTituloAtencion)) return true;
    // The session's lock is held: nothing else of this program makes the
    // working database meanwhile.
    if (esArchivo(destino)) return true;
    const std::string fallo = CopiarArchivo(anterior, destino);
    if (fallo.empty()) return true;
    std::string texto = "No se ha podido copiar la base de datos anterior: " + fallo + ".";
    texto += kSaltoLinea;
    texto += kSaltoLinea;
    texto += "No se ha creado ninguna base de datos nueva. Puede volver a abrir el programa e intentarlo de nuevo, o "
             "contestar «No» para empezar con una base de datos nueva.";
    Dialogo().Error(texto, kTituloAtencion);
    return false;
}

}  // namespace jub
