/*
 * Delivers messages through two layers. Diagnosticos() gives the destination of the current thread
 * and falls back to Cajas, which forwards to Dialogo(); Dialogo() gives the interlocutor set for
 * the process and falls back to a recorder that only stores messages. Code that notes or asks
 * something therefore works the same with boxes, with a destination of its own or with nothing
 * set.
 */
#include "startup/mensajes.h"

#include <ostream>

namespace jub {

void Grabadora::Informar(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Informacion, std::string(texto), std::string(titulo)});
}

void Grabadora::Error(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Error, std::string(texto), std::string(titulo)});
}

bool Grabadora::Preguntar(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Pregunta, std::string(texto), std::string(titulo)});
    // Prepared answers are used up in order, one for each question; once they run out, the answer
    // is No.
    if (siguienteRespuesta_ < respuestas_.size()) return respuestas_[siguienteRespuesta_++];
    return false;
}

void InterlocutorArranque::escribir(std::string_view texto, std::string_view titulo) {
    // One line: each line break of the box (CR LF, or a lone CR or LF)
    // becomes a blank.
    std::string linea;
    linea.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        // The CR of a CR LF pair is dropped and its LF becomes the blank, so "a\r\nb" gives "a b"
        // and not two blanks.
        if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') continue;
        linea += (c == '\r' || c == '\n') ? ' ' : c;
    }
    // std::endl flushes, so the line is already out while a box waits for the person.
    salida_ << titulo << ": " << linea << std::endl;
}

void InterlocutorArranque::Informar(std::string_view texto, std::string_view titulo) {
    escribir(texto, titulo);
    if (cajas_) cajas_->Informar(texto, titulo);
}

void InterlocutorArranque::Error(std::string_view texto, std::string_view titulo) {
    escribir(texto, titulo);
    if (cajas_) cajas_->Error(texto, titulo);
}

bool InterlocutorArranque::Preguntar(std::string_view texto, std::string_view titulo) {
    escribir(texto, titulo);
    // Without boxes nobody can answer, so the question is written and the result is No.
    return cajas_ && cajas_->Preguntar(texto, titulo);
}

void InterlocutorArranque::PunteroReloj() {
    if (cajas_) cajas_->PunteroReloj();
}

void InterlocutorArranque::PunteroNormal() {
    if (cajas_) cajas_->PunteroNormal();
}

std::string Lineas(std::initializer_list<std::string_view> partes) {
    std::string r;
    // A flag and not r.empty(), so that an empty first part still gets its line break: {"", "a"}
    // gives "\r\na".
    bool primera = true;
    for (auto p : partes) {
        if (!primera) r += kSaltoLinea;
        r += p;
        primera = false;
    }
    return r;
}

bool PlataformaConPantalla(std::string_view plataforma) {
    return plataforma != "offscreen" && plataforma != "minimal";
}

namespace {
Grabadora& grabadoraPropia() {
    static Grabadora g;
    return g;
}
// Not owned and shared by all threads: the interlocutor must stay alive while it is set, and
// EstablecerDialogo(nullptr) brings the recorder back.
Interlocutor* actual = nullptr;
}  // namespace

Interlocutor& Dialogo() { return actual ? *actual : grabadoraPropia(); }

void EstablecerDialogo(Interlocutor* interlocutor) { actual = interlocutor; }

std::string TextoError(std::string_view modulo, std::string_view procedimiento,
                       std::string_view descripcion) {
    std::string t;
    t += "Formulario: ";
    t += modulo;
    t += kSaltoLinea;
    t += "Procedimiento: ";
    t += procedimiento;
    t += kSaltoLinea;
    t += " ";
    t += kSaltoLinea;
    t += "Error ";
    t += descripcion;
    // The text ends with a line break, unlike the result of Lineas.
    t += kSaltoLinea;
    return t;
}

void MostrarError(std::string_view modulo, std::string_view procedimiento,
                  std::string_view descripcion) {
    Interlocutor& d = Dialogo();
    // An error can cut a long task short, so the pointer goes back to normal before the box
    // appears.
    d.PunteroNormal();
    d.Error(TextoError(modulo, procedimiento, descripcion), kTituloAtencion);
}

}  // namespace jub

namespace jub {
namespace {

// The program's boxes: the interlocutor of the run.
class Cajas final : public DestinoDiagnosticos {
public:
    void Anotar(const Diagnostico& d) override {
        Interlocutor& i = Dialogo();
        if (d.severidad == Severidad::Error) {
            i.PunteroNormal();
            i.Error(d.texto, d.titulo);
        } else if (d.severidad == Severidad::Aviso) {
            // Anotar returns nothing, so the answer is dropped here; a caller that needs it has to
            // use Consultar.
            i.Preguntar(d.texto, d.titulo);
        } else {
            i.Informar(d.texto, d.titulo);
        }
    }
    // Dialogo() is looked up on each call, so a change of interlocutor takes effect at once.
    bool Consultar(const Diagnostico& d) override { return Dialogo().Preguntar(d.texto, d.titulo); }
    void Ocupado(bool si) override {
        if (si) Dialogo().PunteroReloj();
        else Dialogo().PunteroNormal();
    }
};

Cajas& cajas() {
    static Cajas c;
    return c;
}
// One per thread: a destination set in one thread does not affect the others, and a new thread
// starts with the program's boxes.
thread_local DestinoDiagnosticos* destinoActual = nullptr;

}  // namespace

DestinoDiagnosticos& Diagnosticos() { return destinoActual ? *destinoActual : cajas(); }
void EstablecerDiagnosticos(DestinoDiagnosticos* destino) { destinoActual = destino; }

// The initializer saves the current destination before the body replaces it. Nested objects must
// end in reverse order and on the thread that made them, or the wrong destination is restored.
DiagnosticosHacia::DiagnosticosHacia(DestinoDiagnosticos& destino) : anterior_(destinoActual) {
    destinoActual = &destino;
}
DiagnosticosHacia::~DiagnosticosHacia() { destinoActual = anterior_; }

void AnotarInformacion(std::string_view texto, std::string_view titulo) {
    // Diagnostico holds the title before the text, the reverse of the parameters here; swapping
    // them would still compile.
    Diagnosticos().Anotar({Severidad::Informacion, std::string(titulo), std::string(texto)});
}

void AnotarError(std::string_view modulo, std::string_view procedimiento, std::string_view descripcion) {
    Diagnosticos().Anotar({Severidad::Error, std::string(kTituloAtencion), TextoError(modulo, procedimiento, descripcion)});
}

bool Consultar(std::string_view texto, std::string_view titulo) {
    return Diagnosticos().Consultar({Severidad::Aviso, std::string(titulo), std::string(texto)});
}

}  // namespace jub
