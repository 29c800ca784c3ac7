/*
 * Finds the program's folders, replaces and creates files by way of temporary names, recognises a
 * database by its first bytes and holds the session lock. Both copy functions share one path: open
 * the source, write and flush a temporary file beside the target, give it the target's name, then
 * flush the folder. Temporary names go into a fixed table before the file exists and leave it once
 * renamed or removed, so BorrarProvisionales can clean up after an interruption. The two folder
 * settings are process-wide; the program folder must be set first, since setting it resets the
 * other.
 */
#include "startup/archivos.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace jub {
namespace fs = std::filesystem;

namespace {

fs::path& carpetaEstablecida() {
    static fs::path carpeta;
    return carpeta;
}

fs::path& carpetaInstalacionEstablecida() {
    static fs::path carpeta;
    return carpeta;
}

std::string entreComillas(const fs::path& p) { return "«" + p.string() + "»"; }

// Writes the whole buffer, retrying after interruptions.
bool escribirTodo(int fd, const char* datos, std::size_t n) {
    while (n > 0) {
        // A write may take only part of the buffer: with n at 65536 and w at 40000, datos moves on
        // 40000 bytes and 25536 remain. On failure errno is left for the caller to describe.
        const ssize_t w = ::write(fd, datos, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        datos += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string nombreTemporal(const fs::path& destino) {
    static std::mt19937 azar{std::random_device{}()};
    return PrefijoTemporal(destino.filename().string()) + std::to_string(azar() % 1000000);
}

// The registered temporary files: fixed buffers that a signal handler can
// read. A slot is written with the signals blocked and marked in use last.
constexpr std::size_t kProvisionales = 32;
// ruta holds a NUL-terminated path, so at most 1023 bytes of text. enUso is volatile sig_atomic_t
// because a handler may read it between two instructions of the normal code.
struct Provisional {
    std::array<char, 1024> ruta{};
    volatile sig_atomic_t enUso = 0;
};
Provisional gProvisionales[kProvisionales];

// Blocks the signals while a slot changes.
class SinSenales {
public:
    SinSenales() {
        sigset_t todas;
        sigfillset(&todas);
        ::sigprocmask(SIG_BLOCK, &todas, &antes_);
    }
    ~SinSenales() { ::sigprocmask(SIG_SETMASK, &antes_, nullptr); }
    SinSenales(const SinSenales&) = delete;
    SinSenales& operator=(const SinSenales&) = delete;

private:
    sigset_t antes_;
};

// Writes a copy to a new temporary file in the target's folder, flushed to
// the disk; the temporary name is registered until the caller forgets it.
std::string escribirCopiaTemporal(int in, const fs::path& origen, const fs::path& destino, fs::path& temporal) {
    // Same folder as the target, because a rename or hard link cannot cross file systems.
    temporal = destino.parent_path() / nombreTemporal(destino);
    // Registered before the file is created: a signal arriving between the two steps then finds
    // the name, and unlinking a name that does not exist yet does no harm.
    RegistrarProvisional(temporal);
    const int out = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int e = errno;
        // Nothing was created here, so the name is only forgotten, not unlinked; an EEXIST failure
        // means that the file of that name is someone else's. The emptied path tells
        // quitarTemporal there is nothing to remove.
        OlvidarProvisional(temporal);
        temporal.clear();
        return "No se puede crear " + entreComillas(destino) + ": " + DescribirErrorSistema(e);
    }
    // The umask may have taken bits away; owner read and write are needed.
    ::fchmod(out, 0600);

    std::string fallo;
    std::array<char, 1 << 16> buf{};
    for (;;) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fallo = "No se puede leer " + entreComillas(origen) + ": " + DescribirErrorSistema(errno);
            break;
        }
        if (n == 0) break;
        if (!escribirTodo(out, buf.data(), static_cast<std::size_t>(n))) {
            fallo = "No se puede escribir " + entreComillas(destino) + ": " + DescribirErrorSistema(errno);
            break;
        }
    }
    // The data must reach the disk before the name is switched; otherwise a power cut could leave
    // the target's name on an incomplete file.
    if (fallo.empty() && ::fsync(out) != 0)
        fallo = "No se puede escribir " + entreComillas(destino) + ": " + DescribirErrorSistema(errno);
    if (::close(out) != 0 && fallo.empty())
        fallo = "No se puede escribir " + entreComillas(destino) + ": " + DescribirErrorSistema(errno);
    return fallo;
}

void quitarTemporal(fs::path& temporal) {
    if (temporal.empty()) return;
    ::unlink(temporal.c_str());
    OlvidarProvisional(temporal);
    temporal.clear();
}

// Flushes a folder's entries (a new name in it) to the disk.
void sincronizarCarpeta(const fs::path& archivo) {
    // A bare file name has an empty parent path, which open would reject, hence the ".". Failures
    // are ignored here because the copy already bears its final name.
    const fs::path carpeta = archivo.has_parent_path() ? archivo.parent_path() : fs::path(".");
    const int fd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// For base "Jubilmat.mdb" and process 4321 this gives "Jubilmat.mdb.tmp4321_".
// BorrarRestosDeMuertos parses the same form, so the ".tmp" and the closing "_" must change in
// both places.
std::string PrefijoTemporal(std::string_view base) {
    return std::string(base) + ".tmp" + std::to_string(::getpid()) + "_";
}

bool RegistrarProvisional(const fs::path& ruta) {
    const std::string t = ruta.string();
    const SinSenales bloqueo;
    for (auto& p : gProvisionales) {
        if (p.enUso) continue;
        // The size must leave room for the NUL: 1023 bytes fit, 1024 do not. All slots have the
        // same size, so trying another would not help.
        if (t.size() >= p.ruta.size()) return false;
        std::memcpy(p.ruta.data(), t.c_str(), t.size() + 1);
        p.enUso = 1;
        return true;
    }
    return false;
}

void OlvidarProvisional(const fs::path& ruta) {
    const std::string t = ruta.string();
    const SinSenales bloqueo;
    for (auto& p : gProvisionales)
        if (p.enUso && t == p.ruta.data()) {
            p.enUso = 0;
            return;
        }
}

void BorrarProvisionales() noexcept {
    // Files first, then the folders they were in (registered before them).
    for (std::size_t i = kProvisionales; i-- > 0;)
        if (gProvisionales[i].enUso) ::unlink(gProvisionales[i].ruta.data());
    // Each registered name gets both calls: unlink fails on a folder and rmdir on a name already
    // unlinked, and both failures are ignored. A folder that still holds something stays. Slots
    // are not freed.
    for (std::size_t i = kProvisionales; i-- > 0;)
        if (gProvisionales[i].enUso) ::rmdir(gProvisionales[i].ruta.data());
}

int CrearArchivoProvisional(const fs::path& carpeta, std::string_view base, fs::path& ruta) {
    static std::mt19937 azar{std::random_device{}()};
    for (int intento = 0; intento < 100; ++intento) {
        ruta = carpeta / (PrefijoTemporal(base) + std::to_string(azar() % 1000000));
        if (!RegistrarProvisional(ruta)) {
            errno = ENAMETOOLONG;
            return -1;
        }
        const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        const int e = errno;
        if (fd >= 0) return fd;
        OlvidarProvisional(ruta);
        errno = e;
        // Only a name already taken leads to another try; other errors end the loop at once. After
        // 100 clashes errno still says EEXIST.
        if (e != EEXIST) return -1;
    }
    return -1;
}

bool CrearCarpetaProvisional(const fs::path& carpeta, std::string_view base, fs::path& ruta) {
    static std::mt19937 azar{std::random_device{}()};
    for (int intento = 0; intento < 100; ++intento) {
        ruta = carpeta / (PrefijoTemporal(base) + std::to_string(azar() % 1000000));
        if (!RegistrarProvisional(ruta)) {
            errno = ENAMETOOLONG;
            return false;
        }
        if (::mkdir(ruta.c_str(), 0700) == 0) return true;
        const int e = errno;
        OlvidarProvisional(ruta);
        errno = e;
        if (e != EEXIST) return false;
    }
    return false;
}

int BorrarRestosDeMuertos(const fs::path& carpeta, std::string_view base) {
    const std::string prefijo = std::string(base) + ".tmp";
    int borrados = 0;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta.empty() ? fs::path(".") : carpeta, ec), fin; !ec && it != fin;
         it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (!nombre.starts_with(prefijo)) continue;
        // The process number, up to the "_".
        const std::size_t desde = prefijo.size(), hasta = nombre.find('_', desde);
        // For "Jubilmat.mdb.tmp4321_77" desde is 16 and hasta 20, so four digits are read as 4321.
        // The limit of nine digits keeps the value at 999999999 or less, within a 32-bit process
        // number.
        if (hasta == std::string::npos || hasta == desde || hasta - desde > 9) continue;
        long pid = 0;
        bool numero = true;
        for (std::size_t i = desde; i < hasta; ++i) {
            if (nombre[i] < '0' || nombre[i] > '9') numero = false;
            else pid = pid * 10 + (nombre[i] - '0');
        }
        if (!numero || pid <= 0 || pid == ::getpid()) continue;
        // Gone for good only when the system knows no such process; one of
        // another user answers "not permitted" and stays too.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        // lstat does not follow links, so a symbolic link is neither folder nor regular file here
        // and stays; the owner compared is that of the entry itself.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::geteuid()) continue;
        std::error_code ec2;
        if (S_ISDIR(st.st_mode)) {
            // On error remove_all returns the largest unsigned value, which is also above 0, so
            // ec2 has to be checked as well.
            if (fs::remove_all(it->path(), ec2) > 0 && !ec2) ++borrados;
        } else if (S_ISREG(st.st_mode)) {
            if (fs::remove(it->path(), ec2) && !ec2) ++borrados;
        }
    }
    return borrados;
}

fs::path CarpetaEjecutable() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

const fs::path& CarpetaPrograma() {
    auto& c = carpetaEstablecida();
    // Worked out once and kept, so later calls return the same folder until
    // EstablecerCarpetaPrograma changes it; setting an empty path brings back the executable's
    // folder.
    if (c.empty()) c = CarpetaEjecutable();
    return c;
}

void EstablecerCarpetaPrograma(fs::path carpeta) {
    carpetaEstablecida() = std::move(carpeta);
    carpetaInstalacionEstablecida().clear();
}

const fs::path& CarpetaInstalacion() {
    const auto& c = carpetaInstalacionEstablecida();
    return c.empty() ? CarpetaPrograma() : c;
}

void EstablecerCarpetaInstalacion(fs::path carpeta) { carpetaInstalacionEstablecida() = std::move(carpeta); }

fs::path RutaBaseDatos() { return CarpetaPrograma() / kNombreBaseDatos; }
fs::path RutaInstalacion() { return CarpetaInstalacion() / kNombreInstalacion; }
fs::path RutaCopiaOld() { return CarpetaPrograma() / kNombreCopiaOld; }
fs::path RutaCopiaOl3() { return CarpetaPrograma() / kNombreCopiaOl3; }
fs::path RutaCopiaOl4() { return CarpetaPrograma() / kNombreCopiaOl4; }

std::optional<fs::path> CarpetaAntiguaPorDefecto() {
#ifdef _WIN32
    return fs::path("C:\\Jubilmat");
#else
    return std::nullopt;
#endif
}

std::string DescribirErrorSistema(int numero) {
    switch (numero) {
        case EACCES:
        case EPERM: return "Permiso denegado";
        case ENOENT: return "No existe el archivo o la carpeta";
        case EROFS: return "El disco es de solo lectura";
        case ENOSPC: return "No queda espacio en el disco";
        case EDQUOT: return "Se ha superado la cuota de disco";
        case EISDIR: return "Es una carpeta, no un archivo";
        case ENOTDIR: return "Una parte de la ruta no es una carpeta";
        case EBUSY: return "El archivo está en uso";
        case EIO: return "Error de lectura o escritura en el disco";
        case ENOTEMPTY: return "La carpeta no está vacía";
        case ENAMETOOLONG: return "El nombre del archivo es demasiado largo";
        case EPIPE: return "El programa que leía la salida la ha cerrado";
        default: return "Error del sistema " + std::to_string(numero) + " (" + std::strerror(numero) + ")";
    }
}

std::string CopiarArchivo(const fs::path& origen, const fs::path& destino) {
    const int in = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return "No se puede leer " + entreComillas(origen) + ": " + DescribirErrorSistema(errno);
    struct stat st {};
    // Tested on the open handle, so the file checked is the file then copied, even if the name is
    // given to another one meanwhile.
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return entreComillas(origen) + " no es un archivo";
    }
    fs::path temporal;
    std::string fallo = escribirCopiaTemporal(in, origen, destino, temporal);
    ::close(in);
    // rename replaces the target in one step: other programs see either the old file or the whole
    // new one.
    if (fallo.empty() && ::rename(temporal.c_str(), destino.c_str()) != 0)
        fallo = "No se puede reemplazar " + entreComillas(destino) + ": " + DescribirErrorSistema(errno);
    if (fallo.empty()) {
        OlvidarProvisional(temporal);
        sincronizarCarpeta(destino);
    } else {
        quitarTemporal(temporal);
    }
    return fallo;
}

CopiaNueva CrearCopiaNueva(const fs::path& origen, const fs::path& destino, std::string* motivo) {
    auto error = [&](std::string texto) {
        if (motivo) *motivo = std::move(texto);
        return CopiaNueva::Error;
    };
    const int in = ::open(origen.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return error("No se puede leer " + entreComillas(origen) + ": " + DescribirErrorSistema(errno));
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return error(entreComillas(origen) + " no es un archivo");
    }
    fs::path temporal;
    std::string fallo = escribirCopiaTemporal(in, origen, destino, temporal);
    ::close(in);
    if (!fallo.empty()) {
        quitarTemporal(temporal);
        return error(std::move(fallo));
    }
    // A link never replaces a name; where links are not supported, a rename
    // that never replaces one either.
    CopiaNueva r = CopiaNueva::Creada;
    bool renombrada = false;
    if (::link(temporal.c_str(), destino.c_str()) != 0) {
        int e = errno;
        // EEXIST settles it: the name is taken. Any other failure of link leads to renameat2,
        // whose own EEXIST also ends as YaExiste. e is 0 after a successful rename, so neither
        // branch below applies and r stays Creada.
        if (e != EEXIST) {
            renombrada =
                ::renameat2(AT_FDCWD, temporal.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0;
            e = renombrada ? 0 : errno;
        }
        if (e == EEXIST) r = CopiaNueva::YaExiste;
        else if (e != 0) fallo = "No se puede crear " + entreComillas(destino) + ": " + DescribirErrorSistema(e);
    }
    // After link the file has two names and the temporary one must go; after the rename that name
    // is already gone and only its slot is freed. When the target existed or an error occurred,
    // the temporary copy is deleted.
    if (renombrada) OlvidarProvisional(temporal);
    else quitarTemporal(temporal);
    if (!fallo.empty()) return error(std::move(fallo));
    if (r == CopiaNueva::Creada) sincronizarCarpeta(destino);
    return r;
}

FormatoArchivo FormatoDe(const fs::path& archivo) {
    std::error_code ec;
    const auto estado = fs::status(archivo, ec);
    if (ec || !fs::exists(estado)) return FormatoArchivo::NoExiste;
    if (!fs::is_regular_file(estado)) return FormatoArchivo::Desconocido;
    const int fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return FormatoArchivo::Ilegible;
    std::array<char, 32> cab{};
    std::size_t leidos = 0;
    while (leidos < cab.size()) {
        const ssize_t n = ::read(fd, cab.data() + leidos, cab.size() - leidos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return FormatoArchivo::Ilegible;
        }
        if (n == 0) break;
        leidos += static_cast<std::size_t>(n);
    }
    ::close(fd);
    const std::string_view c(cab.data(), leidos);
    if (leidos == 0) return FormatoArchivo::Vacio;
    // The explicit length 16 keeps the final NUL in the comparison; a view built from the literal
    // alone would stop before it.
    if (c.starts_with(std::string_view("SQLite format 3\0", 16))) return FormatoArchivo::SQLite;
    // The Jet text starts after four bytes and is 15 long, so 19 bytes are needed; the size test
    // comes first because substr throws when it starts past the end.
    if (c.size() >= 19 && (c.substr(4, 15) == "Standard Jet DB" || c.substr(4, 15) == "Standard ACE DB"))
        return FormatoArchivo::Jet;
    return FormatoArchivo::Desconocido;
}

BloqueoSesion::Resultado BloqueoSesion::Obtener(const fs::path& carpeta, std::string* motivo) {
    // Holding a lock already counts as success whatever folder is passed; to lock another folder
    // Liberar must come first.
    if (fd_ >= 0) return Resultado::Obtenido;
    const fs::path archivo = carpeta / kNombreBloqueo;
    int fd = ::open(archivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    int error = fd < 0 ? errno : 0;
    // A lock file left by an earlier session in a folder that has since
    // become read-only can still be locked through a read-only handle.
    if (fd < 0 && (error == EACCES || error == EROFS)) {
        fd = ::open(archivo.c_str(), O_RDONLY | O_CLOEXEC);
        // Without such a file the reason is the first one (the folder does
        // not admit writing), not that the file is missing.
        if (fd < 0 && errno != ENOENT) error = errno;
    }
    if (fd < 0) {
        if (motivo)
            *motivo = "No se puede crear el archivo de bloqueo " + entreComillas(archivo) + ": " +
                      DescribirErrorSistema(error);
        return Resultado::Error;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) return Resultado::OtraSesion;
        if (motivo)
            *motivo = "No se puede bloquear el archivo " + entreComillas(archivo) + ": " + DescribirErrorSistema(e);
        return Resultado::Error;
    }
    fd_ = fd;
    return Resultado::Obtenido;
}

void BloqueoSesion::Liberar() {
    if (fd_ < 0) return;
    // Closing is enough: the lock goes with the last handle. An explicit
    // unlock would also free it for a child process that shares the handle.
    ::close(fd_);
    // Back to -1 so that a second call, such as the destructor's, does not close a number the
    // system may have given to another file.
    fd_ = -1;
}

}  // namespace jub
