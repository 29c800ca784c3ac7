#pragma once
// What the window models share: the controls that can take the focus, the
// answer to a key, the selection made when a box takes the focus, the
// background colours, the exit question and the scenario's basic data
// shown on the other windows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/resultados.h"
#include "ui/services/entrada.h"
#include "startup/fecha.h"

namespace jub {

class Navegacion;

// Controls of the windows that a model may give the focus to.
enum class Control {
    Ninguno,
    txtNombre,
    mskfNacimiento,
    mskfJubilacion,
    lvwSupuestos,
    cmdSiguiente,
    cmdAnterior,
};

// The entry box that a refusal of the new scenario's checks names.
Control ControlDe(CampoSupuesto c);

// What the window does with a key the model was told about.
enum class RespuestaTecla {
    Ignorada,         // the key goes on as usual
    Consumida,        // the key is swallowed; the model did what it means
    SiguienteControl, // the key is swallowed and the focus moves on (a Tab)
};

// Selection made when an entry box takes the focus: from the start, so many
// characters.
struct Seleccion {
    std::size_t inicio = 0;
    std::size_t longitud = 0;
};
// Name boxes select their whole text (in characters), date boxes the ten
// places of their mask.
Seleccion SeleccionAlEntrar(Control c, std::string_view texto);

// Backgrounds of the scenario list and the entry boxes.
enum class Fondo { Ventana, GrisVerde };
struct Rgb {
    std::uint8_t r, g, b;
};
inline constexpr Rgb kRgbGrisVerde{234, 238, 221};

// The masked date box with nothing typed.
inline constexpr std::string_view kFechaVacia = "__/__/____";
// A date box counts as empty when it shows only its mask (or nothing).
bool FechaVaciaEnCaja(std::string_view texto);
// Text a date box shows for a date (the mask for the empty date).
std::string TextoCajaFecha(Fecha f);

// Texts of the exit question.
inline constexpr std::string_view kTextoSalir = "¿Desea salir del programa?";
// Asks whether to leave; on Yes the program ends. True when it ends.
bool SalirPrograma(Navegacion& nav);

// Receives what a scenario shows on the periods and modality windows as
// soon as it is created or opened (the windows or their models implement
// it; none is needed where nothing shows them).
class ReceptorDatosBasicos {
public:
    virtual ~ReceptorDatosBasicos() = default;
    virtual void MostrarDatosBasicos(const DatosBasicosMostrados& datos) = 0;
};
// Computes the basic data of the scenario and hands them to the receptor
// with the services' Cargando flag set for the time of the hand-over. The
// modality window's partial-retirement box, which the engine reads through
// the scenario's shared state, takes the scenario's own percentage ("0" for
// a new scenario) whether or not a window shows it.
void MostrarDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor, clsSupuesto& s);

// A text shown with the first blank of each of its lines taken away (the
// observations and explanations are written with one leading blank).
std::string SinBlancoInicial(std::string_view texto);

// The dates of the run that the checks of a new scenario compare with:
// fTopeSupuesto (known reference data) and the last published amounts.
Fecha FechaMaxMinReales();

}  // namespace jub
