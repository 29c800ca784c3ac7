#pragma once
// What the calculation and the checks have to say: messages with a
// severity, in the order they arise, handed to a destination. The program's
// destination shows them as boxes; the calculation in memory keeps them in
// its result; the command line writes them. Whoever calculates never knows
// which: it only notes what happened.
#include <initializer_list>
#include <string>
#include <string_view>

namespace jub {

// Information, a question (answered by the destination) and an error.
enum class Severidad { Informacion, Aviso, Error };

struct Diagnostico {
    Severidad severidad = Severidad::Informacion;
    std::string titulo;
    std::string texto;
    // The windows sound the bell before this one.
    bool pitido = false;
};

class DestinoDiagnosticos {
public:
    virtual ~DestinoDiagnosticos() = default;
    // Information or an error.
    virtual void Anotar(const Diagnostico& d) = 0;
    // A Yes/No question; true: Yes.
    virtual bool Consultar(const Diagnostico& d) = 0;
    // A long task begins (true) or ends (false).
    virtual void Ocupado(bool) {}
};

// The destination of this thread: the one set, or the program's boxes.
DestinoDiagnosticos& Diagnosticos();
// nullptr: the program's boxes again.
void EstablecerDiagnosticos(DestinoDiagnosticos* destino);

// Sets a destination for as long as it lives, then restores the one before.
class DiagnosticosHacia {
public:
    explicit DiagnosticosHacia(DestinoDiagnosticos& destino);
    ~DiagnosticosHacia();
    DiagnosticosHacia(const DiagnosticosHacia&) = delete;
    DiagnosticosHacia& operator=(const DiagnosticosHacia&) = delete;

private:
    DestinoDiagnosticos* anterior_;
};

inline constexpr std::string_view kTituloInformacion = "Información";
inline constexpr std::string_view kTituloAtencion = "Atención";
inline constexpr std::string_view kTituloBorrado = "Confirmación de borrado";
inline constexpr std::string_view kTituloSalir = "Jubilometro";
inline constexpr std::string_view kSaltoLinea = "\r\n";

// The lines of a message joined by the line break of the boxes.
std::string Lineas(std::initializer_list<std::string_view> partes);

// The text of an error: "Formulario: " + module, "Procedimiento: " +
// procedure, " ", "Error " + description, each on its own line.
std::string TextoError(std::string_view modulo, std::string_view procedimiento,
                       std::string_view descripcion);

// Notes information (titled "Información" unless told).
void AnotarInformacion(std::string_view texto, std::string_view titulo = kTituloInformacion);
// Notes an error where it arose, titled "Atención".
void AnotarError(std::string_view modulo, std::string_view procedimiento, std::string_view descripcion);
// Asks; true: Yes.
bool Consultar(std::string_view texto, std::string_view titulo = kTituloInformacion);

// Notes that a long task runs while it lives.
class Ocupacion {
public:
    Ocupacion() { Diagnosticos().Ocupado(true); }
    ~Ocupacion() { Diagnosticos().Ocupado(false); }
    Ocupacion(const Ocupacion&) = delete;
    Ocupacion& operator=(const Ocupacion&) = delete;
};

}  // namespace jub
