#pragma once
// Input helpers of the entry boxes and the checks of a new scenario's name
// and dates.
#include <string>
#include <string_view>

#include "startup/fecha.h"

namespace jub {

// Apostrophes and grave accents become the acute accent "´"; trailing
// blanks are dropped.
std::string CambiaApostrofes(std::string_view texto);
// The replacement that name and employer boxes make when they lose the
// focus: the whole text, trailing blanks kept.
std::string CambiaApostrofesTodo(std::string_view texto);

// Text of the message about the agricultural regime merged into the
// self-employed one, and the box that shows it.
std::string TextoMsgAgrarioPropia();
void MostrarMsgAgrarioPropia();

// The message of a refused date. When the text typed is not written in the
// form dd/mm/aaaa (a short date such as 1/1/20, or a box left half
// filled), a second line shows the form expected.
std::string MensajeFechaNoValida(std::string_view mensaje, std::string_view tecleado);
// That second line.
inline constexpr std::string_view kFormaFecha =
    "Escriba la fecha completa, con la forma dd/mm/aaaa (por ejemplo, 01/01/2020).";

// The box of a new scenario that takes the focus after a refusal.
enum class CampoSupuesto { Ninguno, Nombre, Nacimiento, Jubilacion };

struct DatosNuevoSupuesto {
    std::string nombre;
    std::string nacimiento;  // text shown by the masked box
    std::string jubilacion;  // text shown by the masked box
};

struct ComprobacionSupuesto {
    bool rechazado = false;
    CampoSupuesto foco = CampoSupuesto::Ninguno;
};

// Checks the name and the two dates in order; the first failure shows its
// information box and names the box that takes the focus. When all pass,
// shows at most one notice about estimated figures (retirement after the
// limit of the known indices, or after the published amounts).
ComprobacionSupuesto ErrorNuevoSupuesto(const DatosNuevoSupuesto& datos, Fecha hoy, Fecha fTopeSupuesto,
                                        Fecha fMaxMinReales);

}  // namespace jub
