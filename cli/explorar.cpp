/*
 * Answers the exploration command: it reads a scenario, has the engine compute the pension on a
 * series of dates and writes the outcome as JSON lines or as a semicolon table. Explorar checks
 * the options, the scenario file and the installation copy in that order, then makes one trial
 * calculation before the exploration proper. The writers receive the finished exploration, so no
 * refusal of the input comes after output has begun. Bad input is thrown as a Refusal from
 * wherever it is found, and Explorar turns it into the message and the exit status.
 */
#include "cli/explorar.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/salida.h"
#include "engine/explorador.h"
#include "engine/modalidades.h"
#include "startup/archivos.h"
#include "startup/carpetas.h"
#include "startup/numeros.h"

namespace fs = std::filesystem;

namespace jub::cli {
namespace {

// Not derived from std::exception, so handlers for that type let it pass and Explorar needs a
// catch of its own for it. The code is returned unchanged as the exit status.
struct Refusal {
    int codigo;
    std::string mensaje;
};

Fecha fechaOpcion(const std::string& texto, const char* opcion) {
    if (texto.empty()) return {};
    const auto f = Fecha::leer(texto);
    if (!f) throw Refusal{2, std::string("La fecha de ") + opcion + " \"" + texto +
                                 "\" no es una fecha válida con la forma dd/mm/aaaa."};
    return *f;
}

// The comparison is exact, in lower case and without accents: "Maximas" is refused, and so is the
// "Máximas" that the scenario's own fill uses. An empty text leaves the choice to the scenario.
explorador::RellenoAnadidos rellenoOpcion(const std::string& texto) {
    if (texto.empty()) return explorador::RellenoAnadidos::DelSupuesto;
    if (texto == "maximas") return explorador::RellenoAnadidos::Maximas;
    if (texto == "minimas") return explorador::RellenoAnadidos::Minimas;
    if (texto == "ultima") return explorador::RellenoAnadidos::UltimaBase;
    throw Refusal{2, "El relleno de --relleno \"" + texto + "\" no es \"maximas\", \"minimas\" ni \"ultima\"."};
}

std::string csvNumero(double v) { return Formato(v, "0.00"); }

// The refusal of a date as `calcular` says it of the scenario moved to that
// date: its typed bases are those of the date's window and those the
// extension added.
std::string TextoRechazo(const explorador::Punto& p, const calculo::Resultado& r, const explorador::Exploracion& x,
                         const calculo::Entrada& base, EscenarioEntrada e) {
    e.meses.clear();
    for (const auto& b : explorador::EnFecha(base, p.fecha, x.relleno).bases) {
        std::string texto = b.texto;
        // A base without text is written from its cents with a decimal comma and two digits:
        // 123405 gives 1234, then 5 / 10 = 0 and 123405 % 10 = 5, so "1234,05".
        if (texto.empty() && b.centimos)
            texto = std::to_string(*b.centimos / 100) + "," + static_cast<char>('0' + (*b.centimos % 100) / 10) +
                    static_cast<char>('0' + *b.centimos % 10);
        // The label holds month, slash, year, while BaseEntrada takes the year first: "03/2012" is
        // split at index 2 into "2012" and "03".
        const auto barra = b.etiqueta.find('/');
        e.meses.push_back({b.etiqueta.substr(barra + 1), b.etiqueta.substr(0, barra), texto});
    }
    return Responder(r, e, false, false).texto;
}

void escribirJson(const explorador::Exploracion& x, const calculo::Entrada& base, const EscenarioEntrada& e,
                  std::ostream& out) {
    // A date carries either rechazo or resultado, never both, and the same holds for the ordinary
    // pair. dump() without an indent keeps the object on one line, so a reader can take the output
    // line by line.
    for (const auto& p : x.puntos) {
        nlohmann::json linea;
        linea["fJubilacion"] = p.fecha.texto();
        linea["opcionesHabilitadas"] = p.abiertas;
        if (p.resultado.rechazo) linea["rechazo"] = TextoRechazo(p, p.resultado, x, base, e);
        else linea["resultado"] = ResultadoJson(p.resultado.supuesto);
        linea["avisos"] = AvisosJson(p.resultado);
        // Ordinary retirement, when it is open and the result is another modality's.
        if (p.ordinaria) {
            if (p.ordinaria->rechazo) linea["rechazoOrdinaria"] = TextoRechazo(p, *p.ordinaria, x, base, e);
            else linea["ordinaria"] = ResultadoJson(p.ordinaria->supuesto);
            linea["avisosOrdinaria"] = AvisosJson(*p.ordinaria);
        }
        out << linea.dump() << '\n';
    }
    nlohmann::json hitos = nlohmann::json::array();
    for (const auto& h : x.hitos)
        hitos.push_back({{"hito", h.clave}, {"fecha", h.fecha.texto()}, {"texto", h.texto}, {"valor", h.valor}});
    out << nlohmann::json{{"hitos", hitos}, {"supuesto", x.supuesto}}.dump() << '\n';
}

// Quotes a cell only when it holds a separator, a quote or a line break, and doubles the quotes
// inside: x;"y" becomes "x;""y""". Other texts go out as they are.
std::string celda(std::string t) {
    if (t.find_first_of(";\"\n") == std::string::npos) return t;
    std::string r = "\"";
    for (char c : t) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

// The messages of a calculation on one line: each its title and its text,
// one after the other.
std::string Avisos(const calculo::Resultado& r) {
    std::string t;
    for (const auto& d : r.diagnosticos) t += (t.empty() ? "" : " / ") + d.titulo + ": " + UnaLinea(d.texto);
    return t;
}

void escribirCsv(const explorador::Exploracion& x, std::ostream& out) {
    // The figures of the modality computed, then those of ordinary retirement
    // on every date it is open (the same when it is the modality computed).
    static constexpr const char* kCifras[] = {"PorcentajePorCotiz", "PorcentajePorEdad", "PorcentajeTotal",
                                              "BaseReguladora",     "ImportePension",    "ComplementoaMinimo",
                                              "ComplementoExcesoPM", "TotalBruto"};
    out << "fJubilacion;opcionesHabilitadas;OpcionJubilacion";
    for (const char* c : kCifras) out << ';' << c;
    for (const char* c : kCifras) out << ';' << c << "Ordinaria";
    // The names beside the codes, in columns after the others.
    out << ";avisos;opcionesHabilitadasNombres;OpcionJubilacionNombre\n";
    // Writes one block of eight figures, each with its separator in front. The values must stand
    // in the order of kCifras, since nothing but position ties them to the headings.
    auto cifras = [&](const calculo::Resultado* r) {
        if (!r || r->rechazo) {
            // A missing or refused result still writes eight separators, so the columns behind it
            // keep their place.
            out << std::string(std::size(kCifras), ';');
            return;
        }
        const clsSupuesto& s = r->supuesto;
        for (double v : {static_cast<double>(s.PorcentajePorCotiz), static_cast<double>(s.PorcentajePorEdad),
                         static_cast<double>(s.PorcentajeTotal), static_cast<double>(s.BaseReguladora),
                         static_cast<double>(s.ImportePension), static_cast<double>(s.ComplementoaMinimo),
                         static_cast<double>(s.ComplementoExcesoPM), static_cast<double>(s.TotalBruto)})
            out << ';' << csvNumero(v);
    };
    for (const auto& p : x.puntos) {
        std::string abiertas;
        for (int k : p.abiertas) abiertas += (abiertas.empty() ? "" : " ") + std::to_string(k);
        out << p.fecha.texto() << ';' << abiertas << ';' << p.modalidad;
        // With no modality open both blocks of figures stay blank, whatever the point holds; the
        // notices are still written.
        const bool sinDerecho = p.abiertas.empty();
        cifras(sinDerecho ? nullptr : &p.resultado);
        cifras(sinDerecho ? nullptr : explorador::Ordinaria(p));
        auto nombre = [](int k) {
            const Modalidad* m = ModalidadDe(k);
            return m ? std::string(m->titulo) : std::string();
        };
        std::string nombres;
        for (int k : p.abiertas) nombres += (nombres.empty() ? "" : " / ") + nombre(k);
        out << ';' << celda(Avisos(p.resultado)) << ';' << celda(nombres) << ';' << celda(nombre(p.modalidad)) << '\n';
    }
    out << "\nhito;fecha;descripcion;valor\n";
    for (const auto& h : x.hitos)
        out << h.clave << ';' << h.fecha.texto() << ';' << celda(h.texto) << ';' << csvNumero(h.valor) << '\n';
    out << "\nsupuesto;" << celda(x.supuesto) << '\n';
}

}  // namespace

int Explorar(const OpcionesExplorar& o, std::ostream& out, std::ostream& err) {
    try {
        const Fecha desde = fechaOpcion(o.desde, "--desde");
        const Fecha hasta = fechaOpcion(o.hasta, "--hasta");
        const explorador::RellenoAnadidos relleno = rellenoOpcion(o.relleno);
        if (!desde.vacia() && !hasta.vacia() && hasta < desde)
            throw Refusal{2, "La fecha de --hasta es anterior a la de --desde."};
        std::ifstream archivo(o.archivo, std::ios::binary);
        // On some platforms a directory opens as a stream without complaint, so it is tested
        // apart. The overload with ec reports trouble without throwing.
        std::error_code ec;
        if (!archivo || fs::is_directory(o.archivo, ec))
            throw Refusal{2, "No se puede leer el archivo \"" + o.archivo + "\"."};
        std::stringstream contenido;
        contenido << archivo.rdbuf();
        const auto lectura = LeerEscenario(contenido.str());
        if (!lectura.escenario) throw Refusal{2, lectura.error.mensaje};

        const fs::path ruta = o.instalacion.empty() ? RutaInstalacionDelPrograma() : fs::path(o.instalacion);
        if (!fs::exists(ruta)) throw Refusal{2, "No se encuentra la copia de instalación \"" + ruta.string() + "\"."};
        calculo::Parametros parametros;
        // Caught here because the outer handler would turn the same exception into status 1, while
        // an unusable copy counts as refused input, status 2.
        try {
            parametros = calculo::CargarParametros(ruta);
        } catch (const std::exception&) {
            throw Refusal{2, "La copia de instalación \"" + ruta.string() +
                                 "\" no se puede leer: no es una copia de instalación válida."};
        }
        const calculo::Entrada entrada = EntradaDe(*lectura.escenario);
        // The kept percentage of partial retirement is the person's own
        // figure, the same at every date: one the modality window refuses on
        // the scenario's date is refused here as `calcular` refuses it, and
        // no date is figured with it.
        {
            const calculo::Resultado propio = calculo::Calcular(entrada, parametros);
            // The first entry of rehusados wins over rechazo; with neither, the pointer is null
            // and the exploration goes ahead. A refusal under another key does not stop it either,
            // since it may not hold on other dates.
            const calculo::Rechazo* primero = !propio.rehusados.empty() ? &propio.rehusados.front()
                                              : propio.rechazo             ? &*propio.rechazo
                                                                           : nullptr;
            if (primero && primero->clave == "PorcentajeJubParcial")
                if (const auto negativa = Rechazado(propio, *lectura.escenario))
                    throw Refusal{negativa->codigo, negativa->texto};
        }
        const explorador::Exploracion x = explorador::Explorar(entrada, parametros, desde, hasta, relleno);
        if (o.csv) escribirCsv(x, out);
        else escribirJson(x, entrada, *lectura.escenario, out);
        // Buffered text may fail only when it is pushed out, so the state of the stream is tested
        // after the flush.
        out.flush();
        if (!out) {
            err << "No se ha podido escribir el resultado.\n";
            return 1;
        }
        return 0;
    } catch (const Refusal& r) {
        err << r.mensaje << '\n';
        return r.codigo;
    } catch (const std::exception& e) {
        err << "Error: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace jub::cli
