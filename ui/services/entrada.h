#pragma once
// Input helpers of the entry boxes and the checks of a new scenario's name
// and dates.
#include <string>
#include <string_view>

#include "engine/comprobaciones.h"
#include "startup/fecha.h"

namespace jub {

// Apostrophes and grave accents become the acute accent "´"; trailing
// blanks are dropped.
std::string CambiaApostrofes(std::string_view texto);

// The box of the message about the agricultural regime merged into the
// self-employed one.
void MostrarMsgAgrarioPropia();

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

// The check of a new scenario (ComprobarNuevoSupuesto) on the texts of the
// boxes: the first failure shows its information box and names the box
// that takes the focus.
ComprobacionSupuesto ErrorNuevoSupuesto(const DatosNuevoSupuesto& datos, Fecha hoy, Fecha fTopeSupuesto,
                                        Fecha fMaxMinReales);

}  // namespace jub
