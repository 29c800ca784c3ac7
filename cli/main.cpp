// jubilometro-cli: the calculation without windows, JSON in and JSON out.
#include <CLI/CLI.hpp>
#include <QGuiApplication>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "cli/entrada.h"
#include "cli/flujo.h"
#include "cli/salida.h"
#include "startup/archivos.h"
#include "startup/conexion.h"
#include "startup/estructura.h"
#include "startup/mensajes.h"
#include "ui/services/interfaz.h"

namespace fs = std::filesystem;

namespace {

// Opens the working database the run will use: the named one (made from the
// installation copy when missing) or a private copy deleted at the end.
class BaseDeTrabajo {
public:
    BaseDeTrabajo(const std::string& db, const fs::path& instalacion) {
        if (db.empty()) {
            char plantilla[] = "/tmp/jubilometro-cli-XXXXXX";
            if (!mkdtemp(plantilla)) throw std::runtime_error("No se ha podido crear una carpeta temporal.");
            temporal_ = plantilla;
            ruta_ = temporal_ / "Jubilmat.mdb";
        } else {
            ruta_ = db;
        }
        if (!fs::exists(ruta_)) {
            if (!fs::exists(instalacion))
                throw std::runtime_error("No se encuentra la copia de instalación \"" + instalacion.string() + "\".");
            const std::string error = jub::CopiarArchivo(instalacion, ruta_);
            if (!error.empty()) throw std::runtime_error(error);
        }
        jub::cnBaseDatos.Abrir(ruta_);
        // A private copy is deleted at the end and nobody else opens it: it
        // need not survive a crash, its journal can stay in memory and its
        // lock need not be given back between transactions.
        if (!temporal_.empty())
            jub::cnBaseDatos.Base().exec(
                "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY; PRAGMA locking_mode=EXCLUSIVE");
        // The limit date of the known reference figures.
        SQLite::Statement q(jub::cnBaseDatos.Base(), "SELECT TopeSupuesto FROM wjMaestro");
        if (q.executeStep() && !q.getColumn(0).isNull())
            jub::fTopeSupuesto = jub::Fecha::leer(q.getColumn(0).getString()).value_or(jub::Fecha());
        if (!jub::Interfaz().CargarTablas()) throw std::runtime_error("No se han podido leer las tablas de referencia.");
    }
    // On a private copy each scenario of a batch starts from the same empty
    // list, so it gets the result (its number included) it gets alone.
    void Vaciar() {
        if (temporal_.empty()) return;
        SQLite::Transaction t(jub::cnBaseDatos.Base());
        jub::cnBaseDatos.Base().exec(
            "DELETE FROM wjBases; DELETE FROM wjPeriodos; DELETE FROM wjDatosPerson; "
            "DELETE FROM sqlite_sequence WHERE name = 'wjDatosPerson'");
        t.commit();
    }
    ~BaseDeTrabajo() {
        jub::cnBaseDatos.Cerrar();
        std::error_code ec;
        if (!temporal_.empty()) fs::remove_all(temporal_, ec);
    }
    BaseDeTrabajo(const BaseDeTrabajo&) = delete;
    BaseDeTrabajo& operator=(const BaseDeTrabajo&) = delete;

private:
    fs::path temporal_;
    fs::path ruta_;
};

// Takes one scenario text through the flow; prints the result or the reason.
int calcularUno(const std::string& texto, std::ostream& salida, bool enLote, const std::string& pdf) {
    const auto lectura = jub::cli::LeerEscenario(texto);
    if (!lectura.escenario) {
        if (enLote) salida << nlohmann::json{{"rechazo", lectura.error.mensaje}}.dump() << '\n';
        else std::cerr << lectura.error.mensaje << '\n';
        return 2;
    }
    const auto r = jub::cli::Calcular(*lectura.escenario, pdf);
    if (r.codigo == 0) {
        salida << jub::cli::TextoSalida(r.salida, r.bases, !enLote) << '\n';
    } else if (enLote) {
        salida << nlohmann::json{{r.codigo == 2 ? "rechazo" : "error", r.mensaje}}.dump() << '\n';
    } else {
        std::cerr << r.mensaje << '\n';
    }
    return r.codigo;
}

}  // namespace

int main(int argc, char** argv) {
    // The calculator runs on one thread: SQLite need not lock anything.
    sqlite3_config(SQLITE_CONFIG_SINGLETHREAD);
    CLI::App app{"Jubilómetro sin ventanas: calcula la pensión de jubilación de un escenario descrito en JSON."};
    app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    for (auto [ingles, espanol] : {std::pair{"Usage", "Uso"}, std::pair{"Options", "Opciones"},
                                   std::pair{"SUBCOMMAND", "ORDEN"}, std::pair{"Subcommands", "Órdenes"},
                                   std::pair{"Positionals", "Argumentos"}, std::pair{"TEXT", "TEXTO"},
                                   std::pair{"REQUIRED", "OBLIGATORIO"}})
        app.get_formatter()->label(ingles, espanol);
    app.require_subcommand(1);
    auto* calcular = app.add_subcommand("calcular", "Calcula un escenario y escribe el resultado en JSON");
    calcular->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    std::string archivo, db, instalacion, pdf;
    bool lote = false;
    calcular->add_option("ESCENARIO", archivo, "Archivo JSON con el escenario");
    calcular->add_flag("--lote", lote,
                       "Lee un escenario por línea (JSON Lines) de la entrada estándar y escribe un resultado por línea");
    calcular->add_option("--db", db,
                         "Base de datos de trabajo; se crea desde la copia de instalación si no existe y el "
                         "escenario queda guardado en ella");
    calcular->add_option("--instalacion", instalacion,
                         "Copia de instalación (por defecto, JubilmatInst.mdb junto al programa)");
    calcular->add_option("--pdf", pdf, "Escribe además el informe del resultado en este archivo PDF");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    if (lote && !pdf.empty()) {
        std::cerr << "--pdf no se puede usar con --lote.\n";
        return 2;
    }
    if (!lote && archivo.empty()) {
        std::cerr << "Indique el archivo del escenario o use --lote.\n";
        return 2;
    }
    const fs::path rutaInstalacion =
        instalacion.empty() ? jub::CarpetaEjecutable() / "JubilmatInst.mdb" : fs::path(instalacion);
    // The report is painted with Qt without any display.
    std::unique_ptr<QGuiApplication> qt;
    if (!pdf.empty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qt = std::make_unique<QGuiApplication>(argc, argv);
    }
    jub::Grabadora silencio;
    jub::EstablecerDialogo(&silencio);
    try {
        BaseDeTrabajo base(db, rutaInstalacion);
        if (!lote) {
            std::ifstream entrada(archivo);
            if (!entrada) {
                std::cerr << "No se puede leer el archivo \"" << archivo << "\".\n";
                return 2;
            }
            std::stringstream texto;
            texto << entrada.rdbuf();
            return calcularUno(texto.str(), std::cout, false, pdf);
        }
        int peor = 0;
        std::string linea;
        while (std::getline(std::cin, linea)) {
            if (linea.find_first_not_of(" \t\r") == std::string::npos) continue;
            const int codigo = calcularUno(linea, std::cout, true, "");
            base.Vaciar();
            if (codigo == 1 || (codigo == 2 && peor == 0)) peor = codigo;
        }
        return peor;
    } catch (const std::exception& e) {
        std::cerr << "Error: " << jub::DescribirError(e) << '\n';
        for (const auto& m : silencio.mensajes) std::cerr << m.texto << '\n';
        return 1;
    }
}
