/*
 * Changes case, trims blanks, and counts and cuts by character on UTF-8 text held as bytes. Each
 * function returns a new value and leaves its input alone.
 */
#include "startup/texto.h"

namespace jub {
namespace {

// Latin-1 supplement letters are two bytes: C3 xx. Lower case à..þ
// (C3 A0..C3 BE, but not ÷ C3 B7) map to À..Þ (C3 80..C3 9E).
std::string cambiarCaja(std::string_view t, bool aMayusculas) {
    // Both cases of a handled letter take the same number of bytes, so the copy is edited in place
    // and keeps its length.
    std::string r(t);
    for (std::size_t i = 0; i < r.size(); ++i) {
        auto c = static_cast<unsigned char>(r[i]);
        if (c < 0x80) {
            if (aMayusculas && c >= 'a' && c <= 'z') r[i] = static_cast<char>(c - 32);
            if (!aMayusculas && c >= 'A' && c <= 'Z') r[i] = static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < r.size()) {
            auto d = static_cast<unsigned char>(r[i + 1]);
            if (aMayusculas && d >= 0xA0 && d <= 0xBE && d != 0xB7) r[i + 1] = static_cast<char>(d - 0x20);
            if (!aMayusculas && d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
            ++i;
        }
    }
    return r;
}

}  // namespace

std::string Mayusculas(std::string_view t) { return cambiarCaja(t, true); }
std::string Minusculas(std::string_view t) { return cambiarCaja(t, false); }

// Only the space character counts as a blank; a text of nothing else gives an empty string.
std::string LTrim(std::string_view t) {
    const auto p = t.find_first_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(t.substr(p));
}

std::string RTrim(std::string_view t) {
    const auto p = t.find_last_not_of(' ');
    return p == std::string_view::npos ? std::string() : std::string(t.substr(0, p + 1));
}

std::string Trim(std::string_view t) { return LTrim(RTrim(t)); }

std::size_t Longitud(std::string_view t) {
    std::size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted.
    for (char c : t) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string Izquierda(std::string_view t, std::size_t n) {
    std::size_t caracteres = 0, i = 0;
    for (; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) != 0x80) {
            // Stops at the first byte of character n + 1, so no character is split: "año" with 2
            // gives "añ", three bytes.
            if (caracteres == n) break;
            ++caracteres;
        }
    }
    return std::string(t.substr(0, i));
}

}  // namespace jub
