#include "report/primitivas.h"

#include "startup/texto.h"

namespace jub {

void ImprimirTexto(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita) {
    imp.Negrita(negrita);
    if (Trim(texto) != kNoFigura) imp.Texto(x, y, texto);
    imp.Negrita(false);
}

void ImprimirCentrado(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita) {
    imp.Negrita(negrita);
    ImprimirTexto(imp, x - imp.AnchoTexto(texto) / 2, y, texto, negrita);
}

void ImprimirDerecha(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita) {
    imp.Negrita(negrita);
    ImprimirTexto(imp, x - imp.AnchoTexto(texto), y, texto, negrita);
}

void ImprimirLinea(Impresora& imp, Single x1, Single y1, Single x2, Single y2) { imp.Linea(x1, y1, x2, y2); }

void ImprimirRecuadro(Impresora& imp, Single x1, Single y1, Single x2, Single y2) {
    imp.Linea(x1, y1, x2, y1);
    imp.Linea(x1, y2, x2, y2);
    imp.Linea(x1, y1, x1, y2);
    imp.Linea(x2, y1, x2, y2);
}

std::string SiguientePalabra(std::string& texto) {
    const auto blanco = texto.find(' ');
    std::string palabra;
    if (blanco == std::string::npos) {
        palabra.swap(texto);
    } else {
        palabra = texto.substr(0, blanco + 1);
        texto.erase(0, blanco + 1);
    }
    return palabra;
}

std::string JustificarLinea(Impresora& imp, std::string_view linea) {
    std::string l = Trim(linea);
    for (std::size_t n = 1; n <= 10; ++n) {
        const std::string blancos(n, ' ');
        // Positions from the last to the first; an insertion only moves what
        // lies to the right of the position being visited.
        for (std::size_t i = l.size(); i-- > 0;) {
            if (imp.AnchoTexto(l) >= kAnchoParrafo) return l;
            if (l.compare(i, n, blancos) == 0) l.insert(i, 1, ' ');
        }
    }
    return l;
}

void ImprimirParrafo(Impresora& imp, std::string& texto, Byte alto, Single x, Single& y,
                     Continuacion* continuacion) {
    auto imprimirLinea = [&](const std::string& linea) {
        if (continuacion && continuacion->continuar && !Trim(linea).empty() && y + alto > continuacion->yLimite)
            y = continuacion->continuar();
        ImprimirTexto(imp, x, y, linea, true);
    };
    std::string linea;
    for (;;) {
        const std::string palabra = SiguientePalabra(texto);
        if (palabra.empty()) break;
        imp.Negrita(true);
        if (imp.AnchoTexto(Trim(linea + palabra)) < kAnchoParrafo) {
            linea += palabra;
        } else {
            imprimirLinea(JustificarLinea(imp, linea));
            y += alto;
            linea = palabra;
        }
    }
    imprimirLinea(linea);
    y += alto + 2;
    imp.Negrita(false);
}

}  // namespace jub
