// The real program, started twice in one program folder: the second start
// is refused while the first runs, says why on the standard error, ends
// with a failure status without waiting for anyone, and leaves the first
// running.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "bases_prueba.h"

extern char** environ;

using namespace prueba;

namespace {

using Reloj = std::chrono::steady_clock;

// Starts the program with no screen (the offscreen platform), its output
// into files of the folder.
pid_t Lanzar(const fs::path& programa, const fs::path& carpeta, const char* nombre) {
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 0, "/dev/null", O_RDONLY, 0);
    const std::string salida = (carpeta / (std::string(nombre) + ".out")).string();
    const std::string errores = (carpeta / (std::string(nombre) + ".err")).string();
    posix_spawn_file_actions_addopen(&acciones, 1, salida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, errores.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> entorno;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) entorno.emplace_back(*e);
    entorno.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (auto& e : entorno) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string ruta = programa.string();
    char* argv[] = {ruta.data(), nullptr};
    pid_t pid = -1;
    const int r = posix_spawn(&pid, ruta.c_str(), &acciones, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&acciones);
    return r == 0 ? pid : -1;
}

// The status of a process that ended within the time given; none when it
// is still running.
std::optional<int> Esperar(pid_t pid, std::chrono::milliseconds plazo) {
    const auto fin = Reloj::now() + plazo;
    for (;;) {
        int estado = 0;
        if (::waitpid(pid, &estado, WNOHANG) == pid) return estado;
        if (Reloj::now() >= fin) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Terminar(pid_t pid) {
    ::kill(pid, SIGKILL);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
}

}  // namespace

TEST(SegundaSesion, IsRefusedWhileTheFirstRunsAndTheFirstGoesOn) {
    CarpetaTemporal dir;
    // The program and its installation database in a folder of their own:
    // the program folder is the folder of the executable.
    const fs::path programa = dir / "jubilometro";
    std::error_code ec;
    fs::create_hard_link(JUB_PROGRAMA, programa, ec);
    if (ec) fs::copy_file(JUB_PROGRAMA, programa);
    fs::copy_file(JUB_INSTALACION_MDB, dir / "JubilmatInst.mdb");

    const pid_t primera = Lanzar(programa, dir.ruta(), "primera");
    ASSERT_GT(primera, 0);
    // The working database is made once the session's lock is held.
    const auto fin = Reloj::now() + std::chrono::seconds(60);
    while (!fs::exists(dir / "Jubilmat.mdb") && Reloj::now() < fin) {
        if (const auto e = Esperar(primera, std::chrono::milliseconds(50))) {
            FAIL() << "la primera sesión terminó al arrancar (estado " << *e << "): " << LeerArchivo(dir / "primera.err");
        }
    }
    ASSERT_TRUE(fs::exists(dir / "Jubilmat.mdb")) << LeerArchivo(dir / "primera.err");

    const pid_t segunda = Lanzar(programa, dir.ruta(), "segunda");
    ASSERT_GT(segunda, 0);
    const auto estado = Esperar(segunda, std::chrono::seconds(60));
    if (!estado) Terminar(segunda);
    ASSERT_TRUE(estado.has_value()) << "la segunda sesión no terminó: espera a alguien";
    EXPECT_TRUE(WIFEXITED(*estado));
    EXPECT_NE(WEXITSTATUS(*estado), 0);
    // The toolkit may add its own notices; the refusal is a line of its own.
    const std::string errores = LeerArchivo(dir / "segunda.err");
    EXPECT_NE(errores.find("Atención: Ya existe otra sesión abierta de este programa\n"), std::string::npos) << errores;

    // The first one is unaffected: still running, and it ends as usual.
    EXPECT_FALSE(Esperar(primera, std::chrono::milliseconds(300)).has_value()) << LeerArchivo(dir / "primera.err");
    ::kill(primera, SIGTERM);
    const auto final = Esperar(primera, std::chrono::seconds(30));
    if (!final) Terminar(primera);
    EXPECT_TRUE(final.has_value());
}
