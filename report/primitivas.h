#pragma once
// Print primitives: texts placed left, centred or right, lines, boxes and a
// justified bold paragraph, in millimetres on an Impresora. They keep no
// state: font, size and pen are those the caller left on the printer.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/impresora.h"

namespace jub {

// Placeholder for a value that does not exist; never printed.
inline constexpr std::string_view kNoFigura = "No figura";
// Width of a justified paragraph, in millimetres.
inline constexpr Single kAnchoParrafo = 172;

// Bold as asked, the text at (x, y), then bold off. Nothing is printed when
// the text, trimmed, is the placeholder.
void ImprimirTexto(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita);
// The text centred on x / ending at x, measured in the font it is printed in.
void ImprimirCentrado(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita);
void ImprimirDerecha(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita);
void ImprimirLinea(Impresora& imp, Single x1, Single y1, Single x2, Single y2);
// Four lines: top, bottom, left side, right side.
void ImprimirRecuadro(Impresora& imp, Single x1, Single y1, Single x2, Single y2);
// A broken line through the points (nothing with fewer than two).
void ImprimirPolilinea(Impresora& imp, const std::vector<PuntoMm>& puntos);

// The text as lines no wider than `ancho` millimetres in the printer's
// current font and weight: broken at its own line breaks ("\r\n" or "\n"),
// then between words; a word wider than a line is broken between two
// characters. Blanks at the ends of a line are dropped; a text that is empty
// or blank gives no line.
std::vector<std::string> PartirEnLineas(Impresora& imp, std::string_view texto, Single ancho);

// First word of the text with the blank after it, removed from the text; a
// text without a blank is returned whole and the text becomes empty.
std::string SiguientePalabra(std::string& texto);
// The trimmed line widened with blanks, gap by gap from its end, until it
// is kAnchoParrafo wide or ten passes are done.
std::string JustificarLinea(Impresora& imp, std::string_view linea);

// Where a paragraph may not go on: a line with text whose bottom (y plus
// the line height) would pass yLimite is printed after `continuar`, which
// closes the page, prepares the next one (and may move yLimite) and
// returns the y at which printing goes on.
struct Continuacion {
    Single yLimite = 0;
    std::function<Single()> continuar;
};

// The text in bold as a paragraph kAnchoParrafo wide from (x, y): full
// lines justified, the last one not. The text is consumed; y ends below the
// paragraph (last line's height plus 2 mm).
void ImprimirParrafo(Impresora& imp, std::string& texto, Byte alto, Single x, Single& y,
                     Continuacion* continuacion = nullptr);

}  // namespace jub
