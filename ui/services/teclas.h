#pragma once
// The keyboard's way to the toolbars: Alt and a letter of its caption
// presses a toolbar button, as on the menus of any desktop program. The
// letter of each button of each window, by the button's key, and the
// caption with that letter marked for the toolkit (an "&" before it).
#include <string>
#include <string_view>
#include <vector>

#include "ui/services/navegacion.h"

namespace jub {

struct TeclaBarra {
    std::string_view clave;  // the button's key
    char letra;              // pressed with Alt, lower case
};

// The buttons of a window's toolbars that Alt + letter presses.
const std::vector<TeclaBarra>& TeclasBarra(Ventana v);

// The letter of a button of a window, or 0 when it has none.
char LetraDeBoton(Ventana v, std::string_view clave);

// The caption with an "&" before the first occurrence of `letra` (either
// case); an "&" already in the caption is doubled so that it shows. The
// caption is returned unmarked when the letter does not occur in it.
std::string ConLetraMarcada(std::string_view titulo, char letra);

}  // namespace jub
