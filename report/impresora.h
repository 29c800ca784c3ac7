#pragma once
// The printer as the report sees it: a portrait page measured in
// millimetres from the top-left corner of its printable area, a current
// font (name, size in points, bold) and a current pen width. Texts are
// placed by the top-left corner of their cell. Each page of the report is
// closed with FinDocumento; drawing after it starts a new page.
#include <string_view>
#include <vector>

#include "startup/numeros.h"

namespace jub {

// A point of the page, in millimetres.
struct PuntoMm {
    Single x, y;
};

inline constexpr std::string_view kArial = "Arial";
inline constexpr std::string_view kTimes = "Times New Roman";

class Impresora {
public:
    virtual ~Impresora() = default;

    // Font by its name ("Arial", "Times New Roman") and size in points.
    virtual void Fuente(std::string_view nombre, Single puntos) = 0;
    virtual void Negrita(bool activa) = 0;
    virtual bool Negrita() const = 0;
    // Pen width in printer dots of 1/600 inch (8 for frames, 3 for rules).
    virtual void GrosorPluma(int puntos) = 0;

    // Width of the text in the current font, in millimetres.
    virtual Single AnchoTexto(std::string_view texto) = 0;
    // The text with the top-left corner of its cell at (x, y).
    virtual void Texto(Single x, Single y, std::string_view texto) = 0;
    // A straight black line with the current pen and dash pattern.
    virtual void Linea(Single x1, Single y1, Single x2, Single y2) = 0;
    // A broken line through the points, one stroke (its dashes run on from
    // one segment to the next), with the current pen and dash pattern.
    virtual void Polilinea(const std::vector<PuntoMm>& puntos) = 0;
    // Dash pattern of the lines drawn after it: lengths in millimetres of
    // dash, gap, dash, gap...; empty for a solid line (the pattern of a
    // printer just made).
    virtual void Rayado(const std::vector<Single>& patron) = 0;

    // Ends the page being drawn. Nothing happens when nothing was drawn on
    // it since the last end.
    virtual void FinDocumento() = 0;
};

}  // namespace jub
