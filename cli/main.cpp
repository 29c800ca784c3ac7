// jubilometro-cli: the calculation without windows, JSON in and JSON out.
//
// Without --db (nor --pdf) every scenario is calculated in memory from the
// reference figures of the installation copy, read once, and nothing is
// written; with --db it goes through the windows and is stored.
//
// Exit status: 0 every scenario has its result (and, with --db, is stored
// whole), 2 some input was refused, 1 anything else failed. A run never
// leaves half a scenario in the working database: each scenario is one
// transaction, kept only when the scenario got its result.
#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/instalacion.h"
#include "almacen/parametros.h"
#include "almacen/tablas.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "cli/explorar.h"
#include "cli/guardar.h"
#include "cli/salida.h"
#include "startup/archivos.h"
#include "startup/carpetas.h"
#include "startup/mensajes.h"
#include "startup/version.h"

namespace fs = std::filesystem;

namespace {

// A failure of the run (exit 1) or a refusal of what was asked (exit 2).
struct Fallo {
    int codigo;
    std::string mensaje;
};

std::string entreComillas(const fs::path& p) { return "«" + p.string() + "»"; }

// ---- The private folder, removed on every way out ----------------------------

// Every temporary file of the run is registered (startup/archivos.h): a
// stopping signal removes them before the run ends as the signal says.
void alRecibirSenal(int senal) {
    jub::BorrarProvisionales();
    std::signal(senal, SIG_DFL);
    std::raise(senal);
}

constexpr std::string_view kNombreCarpetaPrivada = "jubilometro-cli";

class CarpetaTemporal {
public:
    CarpetaTemporal() {
        const fs::path tmp = fs::temp_directory_path();
        // What runs killed without a chance to tidy up (kill -9) left.
        jub::BorrarRestosDeMuertos(tmp, kNombreCarpetaPrivada);
        if (!jub::CrearCarpetaProvisional(tmp, kNombreCarpetaPrivada, carpeta_))
            throw Fallo{1, "No se ha podido crear una carpeta temporal: " + jub::DescribirErrorSistema(errno) + "."};
        // Then every file the run may make in it: the database, its
        // journals, the backups of the upgrade.
        for (const char* cola : {"", "-journal", "-wal", "-shm", ".old", ".ol3"}) {
            fs::path f = Base();
            f += cola;
            jub::RegistrarProvisional(f);
            registrados_.push_back(f);
        }
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        fs::remove_all(carpeta_, ec);
        for (const auto& f : registrados_) jub::OlvidarProvisional(f);
        jub::OlvidarProvisional(carpeta_);
    }
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    fs::path Base() const { return carpeta_ / jub::kNombreBaseDatos; }

private:
    fs::path carpeta_;
    std::vector<fs::path> registrados_;
};

// ---- The installation copy ----------------------------------------------------

// ---- The working database -----------------------------------------------------

// What the windows said during the start, as one text.
std::string mensajesArranque(const jub::Grabadora& g) {
    std::string r;
    for (const auto& m : g.mensajes) {
        if (!r.empty()) r += ' ';
        r += m.tipo == jub::Grabadora::Tipo::Error ? jub::cli::DescripcionError(m.texto) : jub::cli::UnaLinea(m.texto);
    }
    return r;
}

// Opens the working database of the run with the start of the program: the
// named one (made from the installation copy when missing) or a private copy
// removed at the end; a named one is first checked whole, then brought up to
// the current layout and reference figures.
class BaseDeTrabajo {
public:
    BaseDeTrabajo(const std::string& db, const fs::path& instalacion) : instalacion_(instalacion) {
        if (db.empty()) {
            temporal_ = std::make_unique<CarpetaTemporal>();
            ruta_ = temporal_->Base();
        } else {
            ruta_ = db;
        }
        try {
            abrir();
        } catch (...) {
            jub::cnBaseDatos.Cerrar();
            // A working file made by this run and never used goes away,
            // unless another run has stored a scenario in it meanwhile.
            if (creada_ && jub::BaseSinSupuestos(ruta_)) {
                std::error_code ec;
                fs::remove(ruta_, ec);
                fs::path diario = ruta_;
                diario += "-journal";
                fs::remove(diario, ec);
            }
            throw;
        }
    }
    ~BaseDeTrabajo() {
        Deshacer();
        jub::cnBaseDatos.Cerrar();
    }
    BaseDeTrabajo(const BaseDeTrabajo&) = delete;
    BaseDeTrabajo& operator=(const BaseDeTrabajo&) = delete;

    const fs::path& Ruta() const { return ruta_; }

    // One scenario is one transaction.
    void Empezar() { jub::cnBaseDatos.EmpezarTransaccion(!temporal_); }
    // Keeps the scenario in a named database; a private copy is always put
    // back as it was, so each scenario of a batch starts from the same empty
    // list and gets the result (its number included) it gets alone.
    void Confirmar() {
        if (temporal_) {
            Deshacer();
            return;
        }
        try {
            jub::cnBaseDatos.ConfirmarTransaccion();
        } catch (const std::exception& e) {
            Deshacer();
            throw Fallo{1, "No se ha podido guardar el supuesto: " + jub::DescribirError(e) + "."};
        }
    }
    void Deshacer() noexcept { jub::cnBaseDatos.DeshacerTransaccion(); }

private:
    void abrir() {
        if (!temporal_) {
            const fs::path carpeta = ruta_.has_parent_path() ? ruta_.parent_path() : fs::path(".");
            jub::BorrarRestosDeMuertos(carpeta, ruta_.filename().string());
        }
        std::error_code ec;
        if (!fs::exists(ruta_, ec)) {
            const std::string motivo = jub::MotivoInstalacionNoValida(instalacion_);
            if (!motivo.empty())
                throw Fallo{1, "La copia de instalación " + entreComillas(instalacion_) + " " + motivo + "."};
            // Never over a file that another run made meanwhile: that one is
            // opened as it is, and its lock waited for like any other.
            std::string error;
            switch (jub::CrearCopiaNueva(instalacion_, ruta_, &error)) {
                case jub::CopiaNueva::Creada: creada_ = true; break;
                case jub::CopiaNueva::YaExiste: break;
                case jub::CopiaNueva::Error: throw Fallo{1, error + "."};
            }
        }
        try {
            jub::cnBaseDatos.Abrir(ruta_);
        } catch (const std::exception& e) {
            throw Fallo{1, jub::DescribirError(e) + "."};
        }
        // A damaged database is neither used nor written: checked whole, as
        // the program does at every start, before anything is written.
        if (!creada_ && !temporal_) {
            std::string problema;
            try {
                problema = jub::ProblemasDeIntegridad();
            } catch (const std::exception& e) {
                throw Fallo{1, "No se ha podido comprobar la base de datos " + entreComillas(ruta_) + ": " +
                                   jub::DescribirError(e) + "."};
            }
            if (!problema.empty()) throw Fallo{1, jub::MensajeBaseDanada(ruta_, problema)};
        }
        // The start of the program: older layouts upgraded, reference
        // figures refreshed from the installation copy, limit date read.
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        const bool actualizada = jub::ActualizarEstructura(jub::RutasJuntoA(ruta_, instalacion_));
        jub::TablasReferencia tablas;
        const bool cargada = actualizada && jub::CargarTablas(tablas);
        jub::EstablecerDialogo(nullptr);
        if (!actualizada)
            throw Fallo{1, "No se ha podido poner al día la base de datos " + entreComillas(ruta_) + ": " +
                               mensajesArranque(g)};
        if (!cargada)
            throw Fallo{1, "No se han podido leer las tablas de referencia: " + mensajesArranque(g)};
        std::string falta;
        try {
            falta = jub::FaltaEnDisposicion();
        } catch (const std::exception& e) {
            throw Fallo{1, "No se ha podido leer la estructura de la base de datos " + entreComillas(ruta_) + ": " +
                               jub::DescribirError(e) + "."};
        }
        if (!falta.empty()) throw Fallo{1, jub::MensajeBaseIncompleta(ruta_, falta)};
        // A private copy is deleted at the end and nobody else opens it: it
        // need not survive a crash, its journal can stay in memory and its
        // lock need not be given back between transactions.
        if (temporal_) jub::cnBaseDatos.PrepararCopiaPrivada();
    }

    fs::path instalacion_;
    std::unique_ptr<CarpetaTemporal> temporal_;
    fs::path ruta_;
    bool creada_ = false;
};

// ---- The report -----------------------------------------------------------------

// Whether a file starts as a PDF does.
bool esPdf(const fs::path& archivo) {
    std::ifstream f(archivo, std::ios::binary);
    std::array<char, 5> cab{};
    return f.read(cab.data(), cab.size()) && std::string_view(cab.data(), cab.size()) == "%PDF-";
}

bool mismoArchivo(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

// The report never takes the place of a file it must not destroy.
void comprobarDestinoPdf(const fs::path& pdf, const std::string& db, const fs::path& instalacion) {
    if (!db.empty() && mismoArchivo(pdf, db))
        throw Fallo{2, "El informe no puede escribirse en " + entreComillas(pdf) + ": es la base de datos de trabajo."};
    if (mismoArchivo(pdf, instalacion))
        throw Fallo{2, "El informe no puede escribirse en " + entreComillas(pdf) + ": es la copia de instalación."};
    std::error_code ec;
    const auto estado = fs::status(pdf, ec);
    if (fs::exists(estado)) {
        if (!fs::is_regular_file(estado))
            throw Fallo{2, "El informe no puede escribirse en " + entreComillas(pdf) + ": no es un archivo."};
        if (!esPdf(pdf))
            throw Fallo{2, "El informe no puede escribirse en " + entreComillas(pdf) +
                               ": ya existe y no es un PDF; no se reemplaza."};
    }
}

// The report is written under a temporary name in the target's folder and
// takes the target's name only once the scenario has its result.
class InformeTemporal {
public:
    explicit InformeTemporal(const fs::path& destino) : destino_(destino) {
        const fs::path carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
        const std::string base = "." + destino.filename().string();
        // What runs killed without a chance to tidy up (kill -9) left.
        jub::BorrarRestosDeMuertos(carpeta, base);
        const int fd = jub::CrearArchivoProvisional(carpeta, base, temporal_);
        if (fd < 0) {
            const int error = errno;
            temporal_.clear();
            throw Fallo{1, "No se puede crear el informe " + entreComillas(destino) + ": " +
                               jub::DescribirErrorSistema(error) + "."};
        }
        ::close(fd);
    }
    ~InformeTemporal() {
        if (temporal_.empty()) return;
        std::error_code ec;
        fs::remove(temporal_, ec);
        jub::OlvidarProvisional(temporal_);
    }
    InformeTemporal(const InformeTemporal&) = delete;
    InformeTemporal& operator=(const InformeTemporal&) = delete;
    std::string Temporal() const { return temporal_.string(); }
    void Colocar() {
        std::error_code ec;
        fs::permissions(temporal_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                       fs::perms::others_read,
                        ec);
        fs::rename(temporal_, destino_, ec);
        if (ec)
            throw Fallo{1, "No se puede escribir el informe " + entreComillas(destino_) + ": " +
                               jub::DescribirErrorSistema(ec.value()) + "."};
        jub::OlvidarProvisional(temporal_);
        temporal_.clear();
    }

private:
    fs::path destino_;
    fs::path temporal_;
};

// ---- One scenario ---------------------------------------------------------------

struct Respuesta {
    int codigo = 1;
    std::string texto;  // the result (codigo 0) or the reason
};

// Calculates one scenario text and keeps it in the working database, in one
// transaction: a refused scenario, or one that fails, leaves nothing.
Respuesta calcularUno(BaseDeTrabajo& base, const jub::calculo::Parametros& parametros, const std::string& texto,
                      bool sangria, InformeTemporal* informe, bool explicar, bool otrasFechas = false) {
    const auto lectura = jub::cli::LeerEscenario(texto);
    if (!lectura.escenario) return {2, lectura.error.mensaje};
    try {
        base.Empezar();
    } catch (const std::exception& e) {
        return {1, "No se puede empezar a guardar en la base de datos: " + jub::DescribirError(e) + "."};
    }
    jub::cli::Respuesta r;
    try {
        r = jub::cli::CalcularYGuardar(parametros, *lectura.escenario, informe ? informe->Temporal() : "", sangria,
                                       explicar, otrasFechas);
    } catch (const std::exception& e) {
        r = {1, jub::DescribirError(e)};
    }
    if (r.codigo != 0) {
        base.Deshacer();
        return {r.codigo, std::move(r.texto)};
    }
    try {
        base.Confirmar();
        if (informe) informe->Colocar();
    } catch (const Fallo& f) {
        return {f.codigo, f.mensaje};
    }
    return {0, std::move(r.texto)};
}

// ---- One scenario without the wizard ---------------------------------------------

// The reference figures of the run, read once from the installation copy
// opened read-only: nothing is written.
jub::calculo::Parametros parametrosDe(const fs::path& instalacion, bool comprobada) {
    if (!comprobada) {
        const std::string motivo = jub::MotivoInstalacionNoValida(instalacion);
        if (!motivo.empty())
            throw Fallo{1, "La copia de instalación " + entreComillas(instalacion) + " " + motivo + "."};
    }
    try {
        return jub::calculo::CargarParametros(instalacion);
    } catch (const std::exception& e) {
        throw Fallo{1, "No se han podido leer las tablas de referencia: " + jub::DescribirError(e) + "."};
    }
}

// Calculates one scenario text in memory and answers as the flow does.
Respuesta calcularDirecto(const jub::calculo::Parametros& p, const std::string& texto, bool sangria, bool explicar) {
    const auto lectura = jub::cli::LeerEscenario(texto);
    if (!lectura.escenario) return {2, lectura.error.mensaje};
    try {
        const auto r = jub::calculo::Calcular(jub::cli::EntradaDe(*lectura.escenario), p);
        auto respuesta = jub::cli::Responder(r, *lectura.escenario, sangria, explicar);
        return {respuesta.codigo, std::move(respuesta.texto)};
    } catch (const std::exception& e) {
        return {1, jub::DescribirError(e)};
    }
}

// Writes one line; false when it could not be written.
bool escribir(std::ostream& salida, const std::string& linea) {
    salida << linea << '\n';
    salida.flush();
    return static_cast<bool>(salida);
}

int salidaFallida() {
    std::cerr << "No se ha podido escribir el resultado";
    if (errno != 0) std::cerr << ": " << jub::DescribirErrorSistema(errno);
    std::cerr << ".\n";
    return 1;
}

// The answer for one scenario: the result on standard output, or the reason
// on standard error; the exit status.
int responder(const Respuesta& r) {
    if (r.codigo != 0) {
        std::cerr << r.texto << '\n';
        return r.codigo;
    }
    errno = 0;
    if (!escribir(std::cout, r.texto)) return salidaFallida();
    return 0;
}

// A batch: one output line per input line, in order.
int lote(const std::function<Respuesta(const std::string&)>& calcular, std::istream& entrada) {
    int peor = 0;
    std::string linea;
    for (long numero = 1; std::getline(entrada, linea); ++numero) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        Respuesta r;
        if (linea.find_first_not_of(" \t") == std::string::npos) r = {2, "La línea está vacía."};
        else r = calcular(linea);
        std::string texto = r.texto;
        if (r.codigo != 0)
            texto = nlohmann::json{{"linea", numero}, {r.codigo == 2 ? "rechazo" : "error", r.texto}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace);
        errno = 0;
        if (!escribir(std::cout, texto)) return salidaFallida();
        if (r.codigo == 1 || (r.codigo == 2 && peor == 0)) peor = r.codigo;
    }
    if (entrada.bad()) {
        std::cerr << "No se ha podido leer la entrada: " << jub::DescribirErrorSistema(errno) << ".\n";
        return 1;
    }
    return peor;
}

// The help, on standard output: a help that could not be written is a
// failure like any other answer.
int ayuda(const CLI::App& app, const CLI::Error& e) {
    errno = 0;
    const int codigo = app.exit(e);
    std::cout.flush();
    if (!std::cout) return salidaFallida();
    return codigo;
}

// ---- Options --------------------------------------------------------------------

constexpr const char* kAyudaUso = "Use «jubilometro-cli calcular --help» para ver cómo se usa.";
constexpr const char* kAyudaInstalacion =
    "Copia de instalación (por defecto, la del programa: JubilmatInst.mdb junto a él o, instalado, en su carpeta "
    "de datos ../share/jubilometro)";

// A mistake in the options, in Spanish.
std::string errorDeUso(const CLI::ParseError& e, const CLI::App& app, const CLI::App& calcular) {
    const std::string que = e.what();
    auto opcion = [&]() -> std::string {
        const auto fin = que.find(':');
        const std::string antes = que.substr(0, fin);
        const auto inicio = antes.rfind(' ');
        return antes.substr(inicio == std::string::npos ? 0 : inicio + 1);
    };
    std::string m;
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        std::string sobran;
        for (const auto* a : {&calcular, &app})
            for (const auto& x : a->remaining()) sobran += (sobran.empty() ? "" : " ") + x;
        m = "Sobran argumentos: " + (sobran.empty() ? std::string("?") : sobran) + ".";
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        m = "A la opción " + opcion() + " le falta su valor o le sobran valores.";
    } else if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        m = app.get_subcommands().empty() ? "Falta la orden: calcular." : "Falta un argumento obligatorio.";
    } else if (dynamic_cast<const CLI::ConversionError*>(&e) || dynamic_cast<const CLI::ValidationError*>(&e)) {
        m = "Una opción tiene un valor que no es válido.";
    } else if (dynamic_cast<const CLI::ExcludesError*>(&e) || dynamic_cast<const CLI::RequiresError*>(&e)) {
        m = "Esas opciones no pueden usarse juntas.";
    } else {
        m = "Los argumentos no son válidos.";
    }
    return m + " " + kAyudaUso;
}

}  // namespace

int main(int argc, char** argv) {
    // A batch builds and frees large texts line after line: the heap keeps
    // what it grew to instead of giving it back to the system and asking
    // for it again on the next line.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    // A closed pipe is a failed write, answered with an exit status, not a
    // death by signal; an interrupted run removes its private folder.
    std::signal(SIGPIPE, SIG_IGN);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, alRecibirSenal);
    // The calculator runs on one thread: the database need not lock anything.
    jub::BaseEnUnSoloHilo();
    CLI::App app{"Jubilómetro sin ventanas: calcula la pensión de jubilación de un escenario descrito en JSON."};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    for (auto [ingles, espanol] : {std::pair{"Usage", "Uso"}, std::pair{"Options", "Opciones"},
                                   std::pair{"SUBCOMMAND", "ORDEN"}, std::pair{"Subcommands", "Órdenes"},
                                   std::pair{"Positionals", "Argumentos"}, std::pair{"TEXT", "TEXTO"},
                                   std::pair{"REQUIRED", "OBLIGATORIO"}})
        app.get_formatter()->label(ingles, espanol);
    app.set_version_flag("-V,--version", jub::TextoVersion("jubilometro-cli"),
                         "Muestra la versión y la fecha de los datos de referencia y termina");
    app.require_subcommand(1);
    auto* calcular = app.add_subcommand("calcular", "Calcula un escenario y escribe el resultado en JSON");
    calcular->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, db, instalacion, pdf;
    bool enLote = false, explicar = false, otrasFechas = false;
    calcular->add_option("ESCENARIO", archivo,
                         "Archivo JSON con el escenario (con --lote, archivo con un escenario por línea)");
    calcular->add_flag("--lote", enLote,
                       "Lee un escenario por línea (JSON Lines) del archivo o de la entrada estándar y escribe una "
                       "línea de respuesta por cada línea leída");
    auto* opcionDb = calcular->add_option(
        "--db", db,
        "Base de datos de trabajo; se crea desde la copia de instalación si no existe, se pone al día como al "
        "abrir el programa y el escenario queda guardado en ella. La del programa de escritorio es Jubilmat.mdb en "
        "la carpeta de datos del usuario ($XDG_DATA_HOME/jubilometro, por defecto ~/.local/share/jubilometro) o, "
        "en una copia portátil, junto al programa; la de este usuario se indica al final de esta ayuda");
    auto* opcionInstalacion = calcular->add_option("--instalacion", instalacion, kAyudaInstalacion);
    auto* opcionPdf = calcular->add_option("--pdf", pdf, "Escribe además el informe del resultado en este archivo PDF");
    calcular->add_flag("--explicar", explicar,
                       "Añade al resultado \"explicacion\": de dónde sale cada cifra (días, edades, derecho, "
                       "modalidades, base reguladora, porcentaje e importe); con --pdf, añade también al informe "
                       "un anexo con esa explicación");
    calcular->add_flag("--otras-fechas", otrasFechas,
                       "Con --pdf, añade al informe la página «Otras fechas»: la pensión en cada fecha posible de "
                       "jubilación, con sus hitos");
    auto* explorar = app.add_subcommand(
        "explorar", "Calcula la pensión en cada fin de mes posible de jubilación y señala los hitos");
    explorar->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    jub::cli::OpcionesExplorar opcionesExplorar;
    explorar->add_option("ESCENARIO", opcionesExplorar.archivo, "Archivo JSON con el escenario")->required();
    explorar->add_option("--desde", opcionesExplorar.desde,
                         "Primera fecha explorada, dd/mm/aaaa (por defecto, la primera con derecho)");
    explorar->add_option("--hasta", opcionesExplorar.hasta,
                         "Última fecha explorada, dd/mm/aaaa (por defecto, el 70.º cumpleaños)");
    explorar->add_option("--relleno", opcionesExplorar.relleno,
                         "Bases de los meses añadidos al prolongar el último periodo: maximas, minimas o ultima "
                         "(la última base tecleada); por defecto, el relleno del escenario");
    explorar->add_flag("--csv", opcionesExplorar.csv, "Escribe una tabla con cabecera en lugar de líneas JSON");
    explorar->add_option("--instalacion", opcionesExplorar.instalacion, kAyudaInstalacion);
    // Where this run's files are, for the person reading the help.
    const std::string dondeEstan = "Copia de instalación de este programa: " +
                                   jub::RutaInstalacionDelPrograma().string() +
                                   "\nBase de datos del programa de escritorio para este usuario: " +
                                   jub::RutaBaseDatosDelPrograma().string();
    calcular->footer(dondeEstan);
    explorar->footer(dondeEstan);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return ayuda(app, e);
    } catch (const CLI::CallForAllHelp& e) {
        return ayuda(app, e);
    } catch (const CLI::CallForVersion& e) {
        return ayuda(app, e);
    } catch (const CLI::ParseError& e) {
        std::cerr << errorDeUso(e, app, *calcular) << '\n';
        return 2;
    }
    if (explorar->parsed()) return jub::cli::Explorar(opcionesExplorar, std::cout, std::cerr);
    for (auto [opcion, valor] : {std::pair{opcionDb, &db}, std::pair{opcionInstalacion, &instalacion},
                                 std::pair{opcionPdf, &pdf}}) {
        if (opcion->count() > 0 && valor->empty()) {
            std::cerr << "La opción " << opcion->get_name() << " necesita el nombre de un archivo. " << kAyudaUso
                      << '\n';
            return 2;
        }
    }
    if (enLote && !pdf.empty()) {
        std::cerr << "--pdf no se puede usar con --lote.\n";
        return 2;
    }
    if (otrasFechas && pdf.empty()) {
        std::cerr << "--otras-fechas solo se usa con --pdf: es una página del informe. " << kAyudaUso << '\n';
        return 2;
    }
    if (!enLote && archivo.empty()) {
        std::cerr << "Indique el archivo del escenario o use --lote. " << kAyudaUso << '\n';
        return 2;
    }
    const bool instalacionPropia = !instalacion.empty();
    const fs::path rutaInstalacion =
        instalacionPropia ? fs::path(instalacion) : jub::RutaInstalacionDelPrograma();
    // The version stamped in the working database, as at every start of the
    // program.
    jub::Version() = jub::TextosDeEstaVersion();

    try {
        // What was given is read and checked before anything is opened.
        std::string texto;
        std::ifstream archivoLote;
        if (!archivo.empty()) {
            std::error_code ec;
            if (fs::is_directory(archivo, ec))
                throw Fallo{2, "No se puede leer el archivo \"" + archivo + "\": es una carpeta."};
            std::ifstream entrada(archivo, std::ios::binary);
            if (!entrada) throw Fallo{2, "No se puede leer el archivo \"" + archivo + "\"."};
            if (enLote) {
                archivoLote = std::move(entrada);
            } else {
                std::stringstream contenido;
                contenido << entrada.rdbuf();
                texto = contenido.str();
            }
        }
        if (!db.empty() && mismoArchivo(db, rutaInstalacion))
            throw Fallo{2, "La base de datos de trabajo no puede ser " + entreComillas(db) +
                               ": es la copia de instalación, que no se modifica."};
        if (!pdf.empty()) comprobarDestinoPdf(pdf, db, rutaInstalacion);
        if (instalacionPropia) {
            const std::string motivo = jub::MotivoInstalacionNoValida(rutaInstalacion);
            if (!motivo.empty())
                throw Fallo{2, "La copia de instalación " + entreComillas(rutaInstalacion) + " " + motivo +
                                   ": no es una copia de instalación válida."};
        }

        // The report is painted with Qt without any display.
        std::unique_ptr<QGuiApplication> qt;
        if (!pdf.empty()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            qt = std::make_unique<QGuiApplication>(argc, argv);
        }
        jub::Grabadora silencio;
        jub::EstablecerDialogo(&silencio);
        std::istream& entradaLote = archivo.empty() ? std::cin : archivoLote;
        // Without --db (nor --pdf) the scenario is calculated in memory and
        // nothing is written (from an installation copy of the current
        // layout: the start of the program reports what an older one lacks).
        if (db.empty() && pdf.empty() && jub::ConDisposicionActual(rutaInstalacion)) {
            const jub::calculo::Parametros parametros = parametrosDe(rutaInstalacion, instalacionPropia);
            if (enLote)
                return lote([&](const std::string& l) { return calcularDirecto(parametros, l, false, explicar); },
                            entradaLote);
            return responder(calcularDirecto(parametros, texto, true, explicar));
        }
        BaseDeTrabajo base(db, rutaInstalacion);
        // The reference figures of the working copy, read once.
        jub::calculo::Parametros parametros;
        try {
            parametros = jub::calculo::CargarParametros();
        } catch (const std::exception& e) {
            throw Fallo{1, "No se han podido leer las tablas de referencia: " + jub::DescribirError(e) + "."};
        }
        if (enLote)
            return lote(
                [&](const std::string& l) { return calcularUno(base, parametros, l, false, nullptr, explicar); },
                entradaLote);

        std::unique_ptr<InformeTemporal> informe;
        if (!pdf.empty()) informe = std::make_unique<InformeTemporal>(pdf);
        return responder(calcularUno(base, parametros, texto, true, informe.get(), explicar, otrasFechas));
    } catch (const Fallo& f) {
        std::cerr << f.mensaje << '\n';
        return f.codigo;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << jub::DescribirError(e) << '\n';
        return 1;
    }
}
