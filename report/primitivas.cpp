/*
 * Draws texts, lines and boxes on an Impresora and breaks text into lines by asking the printer
 * for widths, so each measurement depends on the font and weight set at that moment.
 * ImprimirParrafo takes the longest path: it pulls words off the text, fills a line until the next
 * word would reach kAnchoParrafo, widens the line with JustificarLinea and prints it through
 * ImprimirTexto. Since ImprimirTexto leaves bold off, code that measures bold text has to turn it
 * on again first.
 */
#include "report/primitivas.h"

#include "startup/texto.h"

namespace jub {

void ImprimirTexto(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita) {
    imp.Negrita(negrita);
    if (Trim(texto) != kNoFigura) imp.Texto(x, y, texto);
    imp.Negrita(false);
}

void ImprimirCentrado(Impresora& imp, Single x, Single y, std::string_view texto, bool negrita) {
    // The weight is set before AnchoTexto measures; ImprimirTexto sets it too, but only after its
    // x has been worked out. A text 40 mm wide centred on 100 starts at 80.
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

void ImprimirPolilinea(Impresora& imp, const std::vector<PuntoMm>& puntos) {
    if (puntos.size() >= 2) imp.Polilinea(puntos);
}

namespace {

// Bytes of the UTF-8 character that starts at i.
std::size_t LargoCaracter(std::string_view t, std::size_t i) {
    // Continuation bytes have the form 10xxxxxx, so "ñ" (C3 B1) gives 2. The bound stops at the
    // end of a text cut in the middle of a character.
    std::size_t n = 1;
    while (i + n < t.size() && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

}  // namespace

std::vector<std::string> PartirEnLineas(Impresora& imp, std::string_view texto, Single ancho) {
    std::vector<std::string> lineas;
    // A word wider than the line: as many whole characters as fit (one at
    // least) on each line.
    auto partirPalabra = [&](std::string palabra) {
        while (imp.AnchoTexto(palabra) > ancho) {
            // The first character is taken even when it is wider than the line, so each turn
            // shortens the word and the loop ends.
            std::size_t corte = LargoCaracter(palabra, 0);
            for (std::size_t i = corte; i < palabra.size();) {
                const std::size_t siguiente = i + LargoCaracter(palabra, i);
                if (imp.AnchoTexto(std::string_view(palabra).substr(0, siguiente)) > ancho) break;
                corte = i = siguiente;
            }
            // One character too wide for the line is all that is left: it is returned as it is
            // instead of leaving an empty rest.
            if (corte >= palabra.size()) break;
            lineas.push_back(palabra.substr(0, corte));
            palabra.erase(0, corte);
        }
        return palabra;
    };
    std::size_t inicio = 0;
    while (inicio <= texto.size()) {
        const std::size_t salto = texto.find('\n', inicio);
        std::string_view parrafo = texto.substr(inicio, salto == std::string_view::npos ? salto : salto - inicio);
        std::string linea;
        std::size_t i = 0;
        while (i < parrafo.size()) {
            while (i < parrafo.size() && (parrafo[i] == ' ' || parrafo[i] == '\r' || parrafo[i] == '\t')) ++i;
            std::size_t fin = i;
            while (fin < parrafo.size() && parrafo[fin] != ' ' && parrafo[fin] != '\r' && parrafo[fin] != '\t') ++fin;
            // Only blanks were left in the paragraph. A blank paragraph therefore adds no line,
            // and empty lines of the text disappear.
            if (fin == i) break;
            const std::string palabra(parrafo.substr(i, fin - i));
            i = fin;
            const std::string junto = linea.empty() ? palabra : linea + " " + palabra;
            if (imp.AnchoTexto(junto) <= ancho) {
                linea = junto;
                continue;
            }
            if (!linea.empty()) lineas.push_back(linea);
            // The tail of a broken word stays open as the current line, so the next word can still
            // join it.
            linea = partirPalabra(palabra);
        }
        if (!linea.empty()) lineas.push_back(linea);
        if (salto == std::string_view::npos) break;
        inicio = salto + 1;
    }
    return lineas;
}

std::string SiguientePalabra(std::string& texto) {
    const auto blanco = texto.find(' ');
    std::string palabra;
    if (blanco == std::string::npos) {
        palabra.swap(texto);
    } else {
        // The blank goes with the word, so of "a  b" come "a ", " " and "b". An empty result thus
        // means that the text is used up, which is what ends the loop of ImprimirParrafo.
        palabra = texto.substr(0, blanco + 1);
        texto.erase(0, blanco + 1);
    }
    return palabra;
}

std::string JustificarLinea(Impresora& imp, std::string_view linea) {
    std::string l = Trim(linea);
    // Pass n widens gaps of n blanks to n + 1: "a b c" becomes "a b  c", then "a  b  c", and pass
    // 2 goes on from there. The width is checked before each insertion, so the line stops at the
    // first blank that reaches kAnchoParrafo. A single word has no gap and comes back unchanged.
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
        // A blank line does not open a new page; it would leave a page with nothing on it.
        if (continuacion && continuacion->continuar && !Trim(linea).empty() && y + alto > continuacion->yLimite)
            y = continuacion->continuar();
        ImprimirTexto(imp, x, y, linea, true);
    };
    std::string linea;
    for (;;) {
        const std::string palabra = SiguientePalabra(texto);
        if (palabra.empty()) break;
        // Needed on each turn: printing the previous line turned bold off, and the widths below
        // must be those of bold type.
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
    // Runs for an empty text too. With alto 5 and y at 100, two lines print at 100 and 105 and y
    // ends at 112.
    y += alto + 2;
    imp.Negrita(false);
}

}  // namespace jub
