#pragma once
// How the program talks to people: message boxes, Yes/No questions and the
// busy pointer. The windows implement it with real dialogs; tests and the
// command line record what would have been shown.
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "startup/diagnostico.h"

namespace jub {

class Interlocutor {
public:
    virtual ~Interlocutor() = default;
    // Box with the information icon.
    virtual void Informar(std::string_view texto, std::string_view titulo) = 0;
    // Box with the error icon.
    virtual void Error(std::string_view texto, std::string_view titulo) = 0;
    // Yes/No question; closing the box counts as No.
    virtual bool Preguntar(std::string_view texto, std::string_view titulo) = 0;
    virtual void PunteroReloj() = 0;
    virtual void PunteroNormal() = 0;
};

// Keeps every message and question; answers the questions from a queue of
// prepared answers (No once the queue is empty).
class Grabadora : public Interlocutor {
public:
    enum class Tipo { Informacion, Error, Pregunta };
    struct Mensaje {
        Tipo tipo;
        std::string texto;
        std::string titulo;
    };

    void Informar(std::string_view texto, std::string_view titulo) override;
    void Error(std::string_view texto, std::string_view titulo) override;
    bool Preguntar(std::string_view texto, std::string_view titulo) override;
    void PunteroReloj() override { relojActivo = true; }
    void PunteroNormal() override { relojActivo = false; }

    void PrepararRespuesta(bool si) { respuestas_.push_back(si); }

    std::vector<Mensaje> mensajes;
    bool relojActivo = false;

private:
    std::vector<bool> respuestas_;
    std::size_t siguienteRespuesta_ = 0;
};

// The messages of the start of the program, before its first window: each
// is also written on a stream (the standard error) as "title: text", one
// line each, and then handed to the boxes, when there are boxes a person can
// see. Without them (a display that nobody looks at) questions are answered
// No, so that the start never waits for an answer that cannot come.
class InterlocutorArranque : public Interlocutor {
public:
    InterlocutorArranque(std::ostream& salida, Interlocutor* cajas) : salida_(salida), cajas_(cajas) {}
    void Informar(std::string_view texto, std::string_view titulo) override;
    void Error(std::string_view texto, std::string_view titulo) override;
    bool Preguntar(std::string_view texto, std::string_view titulo) override;
    void PunteroReloj() override;
    void PunteroNormal() override;

private:
    void escribir(std::string_view texto, std::string_view titulo);
    std::ostream& salida_;
    Interlocutor* cajas_;
};

// Whether message boxes on the windowing platform named are seen by a
// person: not on "offscreen" and "minimal", which draw into memory only.
bool PlataformaConPantalla(std::string_view plataforma);

// The interlocutor of the run. Until one is set, a private recorder takes
// the messages so that nothing is ever shown by accident.
Interlocutor& Dialogo();
// Sets the interlocutor of the run (not owned); nullptr restores the
// private recorder.
void EstablecerDialogo(Interlocutor* interlocutor);

// The error box: normal pointer, then the text of the error (TextoError),
// titled "Atención".
void MostrarError(std::string_view modulo, std::string_view procedimiento,
                  std::string_view descripcion);


}  // namespace jub
