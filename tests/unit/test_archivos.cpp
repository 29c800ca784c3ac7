/*
 * Exercises file copying, format recognition and the session lock on real files in a temporary
 * folder. Where permissions matter, the check runs through EjecutarSinPrivilegios and hands back a
 * text, the empty one meaning success, which the test then compares. The lock cases go from two
 * locks in one process to a child process killed while it holds its own. Error messages are
 * matched by Spanish fragments, so rewording one can break a test.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bases_prueba.h"
#include "startup/archivos.h"

using namespace jub;
using namespace prueba;

TEST(Archivos, CopyIsOwnerOnlyAndReplacesTheTarget) {
    CarpetaTemporal dir;
    EscribirArchivo(dir / "origen", "datos nuevos");
    // The old text is longer than the new one, so a copy that overwrote without shortening would
    // leave a tail and fail the comparison. The target also starts as 0644, so ending at 0600
    // shows that its old mode is not kept.
    EscribirArchivo(dir / "destino", "datos viejos, más largos que los nuevos");
    ::chmod((dir / "destino").c_str(), 0644);
    EXPECT_EQ(CopiarArchivo(dir / "origen", dir / "destino"), "");
    EXPECT_EQ(LeerArchivo(dir / "destino"), "datos nuevos");
    EXPECT_EQ(PermisosDe(dir / "destino"), 0600u);
    // Nothing but the two files: no temporary left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 2);
}

TEST(Archivos, FailedCopyLeavesTheTargetAsItWas) {
    CarpetaTemporal dir;
    EscribirArchivo(dir / "destino", "lo que había");
    const std::string fallo = CopiarArchivo(dir / "no existe", dir / "destino");
    // The message must say both what could not be done and why.
    EXPECT_NE(fallo.find("No se puede leer"), std::string::npos) << fallo;
    EXPECT_NE(fallo.find("No existe el archivo"), std::string::npos) << fallo;
    EXPECT_EQ(LeerArchivo(dir / "destino"), "lo que había");
}

TEST(Archivos, CopyIntoAReadOnlyFolderFailsWithItsReason) {
    CarpetaTemporal dir;
    fs::create_directory(dir / "solo");
    EscribirArchivo(dir / "origen", "x");
    EscribirArchivo(dir / "solo" / "destino", "lo que había");
    ::chmod((dir / "origen").c_str(), 0644);
    ::chmod((dir / "solo" / "destino").c_str(), 0644);
    ::chmod((dir / "solo").c_str(), 0555);
    const std::string r = EjecutarSinPrivilegios([&]() -> std::string {
        const std::string fallo = CopiarArchivo(dir / "origen", dir / "solo" / "destino");
        if (fallo.find("Permiso denegado") == std::string::npos) return "motivo: " + fallo;
        return {};
    });
    EXPECT_EQ(r, "");
    EXPECT_EQ(LeerArchivo(dir / "solo" / "destino"), "lo que había");
}

TEST(Archivos, RecognisesWhatAFileHolds) {
    CarpetaTemporal dir;
    EscribirArchivo(dir / "vacio", "");
    EscribirArchivo(dir / "basura", "esto no es una base de datos, sólo texto");
    std::string jet(64, '\0');
    // The length 4 is needed: built from the literal alone, the string would stop at its first
    // zero byte and be empty, and the replace would shorten the buffer instead of filling bytes 0
    // to 3.
    jet.replace(0, 4, std::string("\0\1\0\0", 4));
    jet.replace(4, 15, "Standard Jet DB");
    EscribirArchivo(dir / "jet", jet);
    { auto db = Abrir(dir / "sqlite"); db.exec("CREATE TABLE t (a)"); }
    fs::create_directory(dir / "carpeta");

    struct Caso { const char* nombre; FormatoArchivo formato; };
    for (const Caso c : {Caso{"no existe", FormatoArchivo::NoExiste}, Caso{"vacio", FormatoArchivo::Vacio},
                         Caso{"basura", FormatoArchivo::Desconocido}, Caso{"jet", FormatoArchivo::Jet},
                         Caso{"sqlite", FormatoArchivo::SQLite}, Caso{"carpeta", FormatoArchivo::Desconocido}})
        EXPECT_EQ(FormatoDe(dir / c.nombre), c.formato) << c.nombre;
}

TEST(Archivos, SecondSessionIsRefusedWhileTheFirstHoldsTheLock) {
    CarpetaTemporal dir;
    // Both locks live in one process, so the refusal shows that exclusion holds between objects
    // too, not just between processes.
    BloqueoSesion primera, segunda;
    ASSERT_EQ(primera.Obtener(dir.ruta()), BloqueoSesion::Resultado::Obtenido);
    EXPECT_EQ(segunda.Obtener(dir.ruta()), BloqueoSesion::Resultado::OtraSesion);
    EXPECT_TRUE(primera.Obtenido());
    primera.Liberar();
    EXPECT_EQ(segunda.Obtener(dir.ruta()), BloqueoSesion::Resultado::Obtenido);
}

TEST(Archivos, LockInAReadOnlyFolderGivesTheRealReason) {
    // Run as an unprivileged user: for the superuser no folder is read-only.
    CarpetaTemporal dir;
    fs::create_directory(dir / "sin-bloqueo");
    fs::create_directory(dir / "con-bloqueo");
    EscribirArchivo(dir / "con-bloqueo" / "Jubilmat.lck", "");
    ::chmod((dir / "con-bloqueo" / "Jubilmat.lck").c_str(), 0644);
    ::chmod((dir / "sin-bloqueo").c_str(), 0555);
    ::chmod((dir / "con-bloqueo").c_str(), 0555);
    const std::string r = EjecutarSinPrivilegios([&]() -> std::string {
        std::string motivo;
        BloqueoSesion b;
        if (b.Obtener(dir / "sin-bloqueo", &motivo) != BloqueoSesion::Resultado::Error) return "sin error";
        // A message about a missing file would hide the real cause, the denied permission, so it
        // fails the test as well.
        if (motivo.find("Permiso denegado") == std::string::npos || motivo.find("No existe") != std::string::npos)
            return "motivo: " + motivo;
        // A lock file left there before the folder became read-only still
        // serves.
        BloqueoSesion otro;
        if (otro.Obtener(dir / "con-bloqueo") != BloqueoSesion::Resultado::Obtenido) return "no se obtuvo";
        return {};
    });
    EXPECT_EQ(r, "");
}

TEST(Archivos, LockOfACrashedSessionDoesNotBlock) {
    CarpetaTemporal dir;
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    // The child takes the lock, reports one byte through the pipe and waits. The parent's read
    // blocks until that byte arrives, so the lock is known to be held before the parent tries its
    // own.
    const pid_t pid = ::fork();
    if (pid == 0) {
        BloqueoSesion b;
        const char r = b.Obtener(dir.ruta()) == BloqueoSesion::Resultado::Obtenido ? 'S' : 'N';
        [[maybe_unused]] auto n = ::write(tubo[1], &r, 1);
        for (;;) ::pause();  // killed by the parent, lock still held
    }
    ::close(tubo[1]);
    char r = 0;
    ASSERT_EQ(::read(tubo[0], &r, 1), 1);
    ::close(tubo[0]);
    ASSERT_EQ(r, 'S');
    BloqueoSesion mientras;
    EXPECT_EQ(mientras.Obtener(dir.ruta()), BloqueoSesion::Resultado::OtraSesion);
    ::kill(pid, SIGKILL);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // Death by signal means that no destructor ran in the child. The lock file is still there
    // afterwards, so its mere presence must not count as an open session.
    EXPECT_TRUE(WIFSIGNALED(estado));
    EXPECT_TRUE(fs::exists(dir / "Jubilmat.lck"));
    BloqueoSesion despues;
    EXPECT_EQ(despues.Obtener(dir.ruta()), BloqueoSesion::Resultado::Obtenido);
}
