/*
 * Independent helpers without shared state: zero-padded numbers, month lengths, date-box checks,
 * minima and maxima, and text search. Two of them, strZero and DiasDelMes, show an error box and
 * return a neutral value on bad input; the others just return their answer.
 */
#include "startup/arranque.h"

#include <cmath>

#include "startup/mensajes.h"
#include "startup/texto.h"

namespace jub {

std::string strZero(long numero, int ancho) {
    std::string t = std::to_string(numero);
    // The sign is tested first, because a negative width cast to an unsigned size would pass as a
    // huge one.
    if (ancho < 0 || t.size() > static_cast<std::size_t>(ancho)) {
        MostrarError("Arranque", "strZero",
                     "El número " + t + " no cabe en " + std::to_string(ancho) + " cifras");
        return {};
    }
    // For 7 in width 3, t is "7", so two zeros go in front: "007".
    return std::string(static_cast<std::size_t>(ancho) - t.size(), '0') + t;
}

Byte DiasDelMes(int mes, int ano) {
    switch (mes) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        case 2:
            return ano % 4 == 0 ? 29 : 28;
        default:
            MostrarError("Arranque", "DiasDelMes", "Mes fuera de rango: " + std::to_string(mes));
            return 0;
    }
}

bool FechaValida(std::string_view t) {
    if (t != kMascaraFechaVacia && !Fecha::leer(t)) return false;
    // The month part (positions 4 and 5) must not exceed 12; an empty or
    // non-numeric part reads as 0.
    int mes = 0;
    if (t.size() >= 5) {
        for (char c : t.substr(3, 2)) {
            if (c < '0' || c > '9') {
                mes = 0;
                break;
            }
            mes = mes * 10 + (c - '0');
        }
    }
    return mes <= 12;
}

Single MenorSng(Single a, Single b) { return a < b ? a : b; }
Single MayorSng(Single a, Single b) { return a > b ? a : b; }
Fecha MenorFecha(Fecha a, Fecha b) { return a < b ? a : b; }
Fecha MayorFecha(Fecha a, Fecha b) { return a > b ? a : b; }

bool EsEntero(Single x) { return std::floor(x) == x; }
bool EsPar(long n) { return n % 2 == 0; }

bool Contiene(std::string_view texto, std::string_view buscado) {
    // Trimming serves only this test; the search below uses the blanks, so "a " is not found in
    // "ab".
    if (RTrim(buscado).empty()) return false;
    return texto.find(buscado) != std::string_view::npos;
}

}  // namespace jub
