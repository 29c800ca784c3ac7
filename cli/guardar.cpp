/*
 * Runs a scenario through calculation, storage and optional printing, in that order, and builds
 * the answer last. A refusal returns before the database is touched. No transaction is opened or
 * undone here: a failure while storing or printing only returns codigo 1, so the caller must roll
 * back whatever was already written.
 */
#include "cli/guardar.h"

#include <algorithm>
#include <vector>

#include "almacen/parametros.h"
#include "almacen/persistencia.h"
#include "cli/salida.h"
#include "report/anexos.h"
#include "report/qt/impresora_qt.h"
#include "startup/diagnostico.h"
#include "startup/errores.h"
#include "startup/mensajes.h"

namespace jub::cli {
namespace {

// Keeps what the save and the printing say.
class Mensajes final : public DestinoDiagnosticos {
public:
    void Anotar(const Diagnostico& d) override { lista.push_back(d); }
    bool Consultar(const Diagnostico& d) override {
        lista.push_back(d);
        return false;
    }
    // Gives the first error recorded, or an empty text when there is none; the caller then falls
    // back on a general sentence.
    std::string Error() const {
        for (const auto& d : lista)
            if (d.severidad == Severidad::Error) return DescripcionError(d.texto);
        return {};
    }
    std::vector<Diagnostico> lista;
};

}  // namespace

Respuesta CalcularYGuardar(const calculo::Parametros& p, const EscenarioEntrada& e, const std::string& pdf,
                           bool sangria, bool explicar, bool otrasFechas) {
    calculo::Resultado r = calculo::Calcular(EntradaDe(e), p);
    if (auto negativa = Rechazado(r, e)) return std::move(*negativa);

    // The scenario takes a new number; every row of its bases is new.
    clsSupuesto& s = r.supuesto;
    Mensajes dichos;
    {
        const DiagnosticosHacia destino(dichos);
        try {
            CrearDatosPerson(s);
        } catch (const std::exception& ex) {
            return {1, "No se ha podido guardar el supuesto: " + DescribirError(ex) + "."};
        }
        auto& filas = s.rsBases.filas();
        // Deleted rows must go before the loop, which marks each remaining row as Nueva and would
        // bring them back: of three rows with one Borrada, two are stored.
        std::erase_if(filas, [](const FilaBase& f) { return f.estado == FilaBase::Estado::Borrada; });
        for (auto& f : filas) {
            f.NumSupuesto = s.Numero;
            f.estado = FilaBase::Estado::Nueva;
            f.rowid = 0;
        }
        if (!GuardarSupuesto(s)) {
            const std::string error = dichos.Error();
            return {1, error.empty() ? std::string("No se ha podido guardar el supuesto.") : error};
        }
    }
    if (!pdf.empty()) {
        // The report speaks through the program's boxes.
        Grabadora cajas;
        Interlocutor* anterior = &Dialogo();
        EstablecerDialogo(&cajas);
        // Starts as Fallo so that an exception while printing also ends in the failure answer
        // below.
        ResultadoImpresion impreso = ResultadoImpresion::Fallo;
        try {
            impreso = ImprimirPdf(s, pdf, Hoy(), PrepararAnexos(s, {explicar, otrasFechas}, [] { return calculo::CargarParametros(); }));
        } catch (const std::exception& ex) {
            cajas.Error(DescribirError(ex), kTituloAtencion);
        }
        // Put back before any return, because cajas is local to this block.
        EstablecerDialogo(anterior);
        if (impreso != ResultadoImpresion::Impreso) {
            std::string m;
            for (const auto& x : cajas.mensajes) {
                // Questions give no reason for the failure; the other boxes are joined with
                // blanks.
                if (x.tipo == Grabadora::Tipo::Pregunta) continue;
                if (!m.empty()) m += ' ';
                m += x.tipo == Grabadora::Tipo::Error ? DescripcionError(x.texto) : UnaLinea(x.texto);
            }
            return {1, "No se ha podido escribir el informe en \"" + pdf + "\": " +
                           (m.empty() ? std::string("sin motivo conocido.") : m)};
        }
    }
    // s refers into r, so the answer is built from the scenario as numbered above.
    return Responder(r, e, sangria, explicar);
}

}  // namespace jub::cli
