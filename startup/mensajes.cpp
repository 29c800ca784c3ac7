#include "startup/mensajes.h"

namespace jub {

void Grabadora::Informar(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Informacion, std::string(texto), std::string(titulo)});
}

void Grabadora::Error(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Error, std::string(texto), std::string(titulo)});
}

bool Grabadora::Preguntar(std::string_view texto, std::string_view titulo) {
    mensajes.push_back({Tipo::Pregunta, std::string(texto), std::string(titulo)});
    if (siguienteRespuesta_ < respuestas_.size()) return respuestas_[siguienteRespuesta_++];
    return false;
}

namespace {
Grabadora& grabadoraPropia() {
    static Grabadora g;
    return g;
}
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
    t += kSaltoLinea;
    return t;
}

void MostrarError(std::string_view modulo, std::string_view procedimiento,
                  std::string_view descripcion) {
    Interlocutor& d = Dialogo();
    d.PunteroNormal();
    d.Error(TextoError(modulo, procedimiento, descripcion), kTituloAtencion);
}

}  // namespace jub
