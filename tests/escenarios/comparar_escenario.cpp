// Runs the command line's calculator on one scenario of the corpus and
// compares what it prints with the scenario's expectation, field by field;
// or, with --escribir, writes that expectation.
//
//   comparar_escenario --cli PROGRAMA --instalacion COPIA [--escribir] ESCENARIO.json ESPERADO.json
//
// The expectation is the calculator's output as it stands, indented and with
// its keys sorted. A refused scenario (exit status 2) or a failed one (1) is
// held as the calculator's batch mode writes it: {"rechazo": "..."} or
// {"error": "..."}, with the message it printed.
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMaximoDiferenciasMostradas = 200;

// The result of one run. Both texts are kept whole, because the exit status decides later which of
// them becomes the document to compare.
struct Ejecucion {
    int codigo = -1;  // exit status, or -1 when the program did not end normally
    std::string salida;
    std::string errores;
};

// Reads the bytes unchanged. An empty file gives an empty text, and one that cannot be opened
// throws, with its path in the message.
std::string leerArchivo(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("No se puede leer \"" + ruta.string() + "\".");
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

// Runs the calculator with its standard output through a pipe and its
// error output into a temporary file (no shell, no quoting).
Ejecucion ejecutar(const std::string& programa, const std::vector<std::string>& argumentos) {
    char plantilla[] = "/tmp/comparar-escenario-XXXXXX";
    // mkstemp writes the final name into plantilla, which is why it is a writable array; the same
    // name serves later to read the file and to remove it.
    const int errores = mkstemp(plantilla);
    if (errores < 0) throw std::runtime_error("No se puede crear un archivo temporal.");
    int tubo[2];
    if (pipe(tubo) != 0) throw std::runtime_error("No se puede crear una tubería.");
    // The pointers refer to the characters of programa and argumentos, which must stay alive and
    // unchanged until execv. By convention the first entry is the program itself, and execv needs
    // the null pointer at the end.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(programa.c_str()));
    for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t hijo = fork();
    if (hijo < 0) throw std::runtime_error("No se puede lanzar el programa.");
    if (hijo == 0) {
        // The child gets the pipe as standard output and the file as standard error. The original
        // descriptors are then closed, since the copies are enough.
        dup2(tubo[1], STDOUT_FILENO);
        dup2(errores, STDERR_FILENO);
        close(tubo[0]);
        close(tubo[1]);
        close(errores);
        // Returns on failure alone, so the two lines below run just when the program could not be
        // started; their message lands in the temporary file.
        execv(programa.c_str(), argv.data());
        std::fprintf(stderr, "No se puede ejecutar %s: %s\n", programa.c_str(), std::strerror(errno));
        // _exit leaves without flushing the output buffers copied from the parent or running its
        // exit handlers. Status 127 falls into the default case of documento(), which reports the
        // message above.
        _exit(127);
    }
    // The parent must give up its writing end: while it stays open, read() would not see the end
    // of the output and the loop would wait for ever.
    close(tubo[1]);
    Ejecucion r;
    char buf[8192];
    for (;;) {
        // The output is drained before waiting for the child. In the opposite order, a child with
        // more output than the pipe holds would block on writing while the parent waited for it to
        // end. A read interrupted by a signal is tried again.
        const ssize_t n = read(tubo[0], buf, sizeof buf);
        if (n > 0) r.salida.append(buf, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR) break;
    }
    close(tubo[0]);
    int estado = 0;
    // A signal can interrupt the wait too; it is repeated until the child has been collected.
    while (waitpid(hijo, &estado, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal has no exit status and gives -1, which documento() treats as an
    // abnormal end.
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    close(errores);
    r.errores = leerArchivo(plantilla);
    std::remove(plantilla);
    return r;
}

// Drops the line ends after a message, so that they do not become part of the expected "error" or
// "rechazo" text. Line breaks inside it stay.
std::string sinSaltoFinal(std::string t) {
    while (!t.empty() && (t.back() == '\n' || t.back() == '\r')) t.pop_back();
    return t;
}

// The run as the document kept in the expectation.
json documento(const Ejecucion& e) {
    // Statuses 0, 1 and 2 each give a document that can be compared or written. Anything else
    // throws, so a crash is not kept as an expectation.
    switch (e.codigo) {
        case 0:
            try {
                return json::parse(e.salida);
            } catch (const json::exception& ex) {
                throw std::runtime_error(std::string("La salida no es JSON (") + ex.what() + "):\n" + e.salida);
            }
        case 1:
            return json{{"error", sinSaltoFinal(e.errores)}};
        case 2:
            return json{{"rechazo", sinSaltoFinal(e.errores)}};
        default:
            throw std::runtime_error("El programa terminó de forma anormal (estado " + std::to_string(e.codigo) +
                                     "):\n" + e.errores);
    }
}

// Tells whether a key can follow a dot in a path. The unsigned char matters: isalnum is undefined
// for the negative values that bytes of accented letters may have as plain char.
bool esIdentificador(const std::string& clave) {
    if (clave.empty()) return false;
    for (unsigned char c : clave)
        if (!(std::isalnum(c) || c == '_')) return false;
    return true;
}

// Adds a key to the path shown for a difference: "a" and "b" give a.b, while a key with other
// characters is quoted in brackets, as in a["01/2008"]. At the root there is no leading dot.
std::string ruta(const std::string& padre, const std::string& clave) {
    if (esIdentificador(clave)) return padre.empty() ? clave : padre + "." + clave;
    return padre + "[" + json(clave).dump() + "]";
}

std::string ruta(const std::string& padre, std::size_t indice) { return padre + "[" + std::to_string(indice) + "]"; }

struct Diferencia {
    std::string ruta;
    std::string texto;
};

// Numbers compare by value (an integer and a float of the same value are
// equal); everything else by type and value.
void comparar(const json& esperado, const json& obtenido, const std::string& donde, std::vector<Diferencia>& d) {
    if (esperado.is_object() && obtenido.is_object()) {
        // First the expected keys, missing or different, then those that are extra. A missing key
        // differs from a key present with null.
        for (const auto& [clave, valor] : esperado.items()) {
            if (!obtenido.contains(clave)) d.push_back({ruta(donde, clave), "falta (esperado " + valor.dump() + ")"});
            else comparar(valor, obtenido.at(clave), ruta(donde, clave), d);
        }
        for (const auto& [clave, valor] : obtenido.items())
            if (!esperado.contains(clave)) d.push_back({ruta(donde, clave), "sobra (obtenido " + valor.dump() + ")"});
        return;
    }
    if (esperado.is_array() && obtenido.is_array()) {
        // Elements are paired by position, so one inserted at the front makes the following ones
        // differ as well. With 3 expected and 5 obtained, the first three are compared, one line
        // gives the two lengths, and [3] and [4] are listed as extra.
        const std::size_t comunes = std::min(esperado.size(), obtenido.size());
        for (std::size_t i = 0; i < comunes; ++i) comparar(esperado[i], obtenido[i], ruta(donde, i), d);
        if (esperado.size() != obtenido.size())
            d.push_back({donde.empty() ? "(raíz)" : donde, "esperados " + std::to_string(esperado.size()) +
                                                           " elementos, obtenidos " +
                                                           std::to_string(obtenido.size())});
        for (std::size_t i = comunes; i < esperado.size(); ++i)
            d.push_back({ruta(donde, i), "falta (esperado " + esperado[i].dump() + ")"});
        for (std::size_t i = comunes; i < obtenido.size(); ++i)
            d.push_back({ruta(donde, i), "sobra (obtenido " + obtenido[i].dump() + ")"});
        return;
    }
    // Reached by plain values and by pairs of different kinds, such as an object against an array,
    // which give one difference for the whole value. Floats are compared exactly, with no
    // tolerance.
    if (esperado != obtenido)
        d.push_back({donde.empty() ? "(raíz)" : donde,
                     "esperado " + esperado.dump() + ", obtenido " + obtenido.dump()});
}

int uso() {
    std::cerr << "Uso: comparar_escenario --cli PROGRAMA --instalacion COPIA [--escribir] ESCENARIO.json "
                 "ESPERADO.json\n";
    // Status 2 means wrong arguments, apart from 1 for a difference or a failure and 0 for a match
    // or a written expectation.
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string cli, instalacion;
    bool escribir = false;
    std::vector<std::string> posicionales;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option left last without its value fails this test and ends in the check for a
        // leading dash, which prints the usage.
        if (a == "--cli" && i + 1 < argc) cli = argv[++i];
        else if (a == "--instalacion" && i + 1 < argc) instalacion = argv[++i];
        else if (a == "--escribir") escribir = true;
        else if (!a.empty() && a[0] == '-') return uso();
        else posicionales.push_back(a);
    }
    if (cli.empty() || instalacion.empty() || posicionales.size() != 2) return uso();
    const fs::path escenario = posicionales[0];
    const fs::path esperado = posicionales[1];
    try {
        // Checked before the run, so that a mistyped path is not written down as an error or
        // refusal of the calculator.
        if (!fs::exists(escenario)) throw std::runtime_error("No existe el escenario \"" + escenario.string() + "\".");
        const json obtenido =
            documento(ejecutar(cli, {"calcular", "--instalacion", instalacion, escenario.string()}));
        // A refusal or an error is written in the same way as a result, replacing the expectation
        // that was there.
        if (escribir) {
            std::ofstream f(esperado, std::ios::binary | std::ios::trunc);
            f << obtenido.dump(2) << '\n';
            if (!f) throw std::runtime_error("No se puede escribir \"" + esperado.string() + "\".");
            return 0;
        }
        if (!fs::exists(esperado))
            throw std::runtime_error("Falta la expectativa \"" + esperado.string() +
                                     "\"; se escribe con scripts/regenerar-escenarios.sh.");
        json previsto;
        // Caught on its own so that the message blames the expectation and not the calculator's
        // output, which documento() has already parsed.
        try {
            previsto = json::parse(leerArchivo(esperado));
        } catch (const json::exception& ex) {
            throw std::runtime_error("La expectativa \"" + esperado.string() + "\" no es JSON: " + ex.what());
        }
        std::vector<Diferencia> diferencias;
        comparar(previsto, obtenido, "", diferencias);
        if (diferencias.empty()) return 0;
        std::cout << escenario.filename().string() << ": " << diferencias.size()
                  << (diferencias.size() == 1 ? " campo difiere" : " campos difieren") << " de "
                  << esperado.filename().string() << ":\n";
        int mostradas = 0;
        for (const auto& d : diferencias) {
            // With 201 differences, 200 are shown and the line says "y 1 más"; with exactly 200
            // the loop ends without that line.
            if (mostradas++ == kMaximoDiferenciasMostradas) {
                std::cout << "  ... y " << diferencias.size() - kMaximoDiferenciasMostradas << " más\n";
                break;
            }
            std::cout << "  " << d.ruta << ": " << d.texto << '\n';
        }
        return 1;
    } catch (const std::exception& e) {
        std::cout << escenario.filename().string() << ": " << e.what() << '\n';
        return 1;
    }
}
