/*
 * Supplies SQL statements with four scalar functions computed in C++. Once registered on a
 * connection, each callback turns its SQLite values into text or a number through the two
 * converters at the top, computes, and hands the result back to the engine. A null first argument
 * is answered with null before any conversion. Val and Derecha do the text work without touching
 * the database, so C++ code can call them directly too. Nothing is kept between calls.
 */
#include "almacen/funciones_sql.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "startup/numeros.h"

namespace jub::sql {
namespace {

bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text of an SQL value as the program would show it: whole numbers
// plainly, decimals with the decimal comma.
std::string textoDe(sqlite3_value* v) {
    // A null value falls into the default case, where SQLite gives a null pointer and the result
    // is the empty text. The text is fetched before its byte count, so the count belongs to the
    // UTF-8 form.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return TextoPorDefecto(sqlite3_value_double(v));
        default: {
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return t ? std::string(t, static_cast<std::size_t>(sqlite3_value_bytes(v))) : std::string();
        }
    }
}

// The number of an SQL value: numbers as they are, texts read in the
// regional form. No value when a text is not a number.
std::optional<double> numeroDe(sqlite3_value* v) {
    // Whole numbers beyond 2^53 lose their last digits when they become double.
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER: return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT: return sqlite3_value_double(v);
        default: return LeerNumero(textoDe(v));
    }
}

// Int and Val give reals, as their originals give doubles: a division
// that follows keeps its decimals.
void devolverNumero(sqlite3_context* ctx, double x) { sqlite3_result_double(ctx, x); }

void funcFormat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // A missing pattern and a null one both count as empty, which selects the default text form.
    const std::string patron = argc > 1 && sqlite3_value_type(argv[1]) != SQLITE_NULL ? textoDe(argv[1]) : "";
    const auto x = numeroDe(argv[0]);
    std::string r;
    if (!x)
        r = textoDe(argv[0]);  // a text that is no number is returned as it is
    else if (patron.empty())
        r = TextoPorDefecto(*x);
    else
        r = Formato(*x, patron);
    // SQLITE_TRANSIENT makes the engine copy the bytes at once; r is destroyed when the function
    // returns.
    sqlite3_result_text(ctx, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

void funcInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto x = numeroDe(argv[0]);
    if (!x) return sqlite3_result_error(ctx, "Int: el valor no es un número", -1);
    // Rounds towards minus infinity, not towards zero: -1.5 gives -2.
    devolverNumero(ctx, std::floor(*x));
}

void funcVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int tipo = sqlite3_value_type(argv[0]);
    if (tipo == SQLITE_NULL) return sqlite3_result_null(ctx);
    // Numbers skip the text form: 2.5 would be written with a decimal comma, and Val would stop
    // there and give 2.
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) return devolverNumero(ctx, sqlite3_value_double(argv[0]));
    devolverNumero(ctx, Val(textoDe(argv[0])));
}

void funcRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const auto n = numeroDe(argv[1]);
    // An unusable length fails the whole SQL statement, while a fractional one is cut by the cast
    // below: 2.9 takes two characters.
    if (!n || *n < 0) return sqlite3_result_error(ctx, "Right: longitud no válida", -1);
    const std::string r = Derecha(textoDe(argv[0]), static_cast<long>(*n));
    sqlite3_result_text(ctx, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}

}  // namespace

double Val(std::string_view texto) {
    std::string t;
    // Blanks go first, so digits they separate join up: "1 2 3" reads as 123.
    for (char c : texto)
        if (!esBlanco(c)) t += c;
    if (t.size() >= 2 && t[0] == '&') {
        // Setting bit 0x20 turns an ASCII capital into its small letter and leaves the digits as
        // they are.
        const char base = static_cast<char>(t[1] | 0x20);
        int radix = base == 'h' ? 16 : base == 'o' ? 8 : 0;
        if (radix) {
            long long v = 0;
            for (std::size_t i = 2; i < t.size(); ++i) {
                const char c = static_cast<char>(t[i] | 0x20);
                // 99 exceeds both radixes, so any other character ends the number. "&H1F" gives
                // 1*16+15 = 31; "&O18" stops at the 8 and gives 1.
                int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : 99;
                if (d >= radix) break;
                v = v * radix + d;
            }
            return static_cast<double>(v);
        }
        return 0;
    }
    std::string n;
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) n += t[i++];
    // Set by a digit on either side of the point: ".5" is a number, but "-" or "." alone gives 0.
    bool cifras = false;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) n += t[i++], cifras = true;
    if (i < t.size() && t[i] == '.') {
        n += t[i++];
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) n += t[i++], cifras = true;
    }
    if (!cifras) return 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E' || t[i] == 'd' || t[i] == 'D')) {
        // The exponent is gathered apart and joined only if it has digits, so "12e" stays 12. Its
        // letter is always written as e because strtod does not know D: "1d3" becomes "1e3", 1000.
        std::string e = "e";
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) e += t[j++];
        bool cifrasExp = false;
        while (j < t.size() && std::isdigit(static_cast<unsigned char>(t[j]))) e += t[j++], cifrasExp = true;
        if (cifrasExp) n += e;
    }
    return std::strtod(n.c_str(), nullptr);
}

std::string Derecha(std::string_view texto, long n) {
    if (n <= 0) return {};
    // Walk back over n UTF-8 characters.
    std::size_t pos = texto.size();
    long cuenta = 0;
    // Bytes of the form 10xxxxxx continue a character, so each turn steps back to a leading byte.
    // The last 2 of "Carbón" are "ón", three bytes. A text shorter than n comes back whole.
    while (pos > 0 && cuenta < n) {
        --pos;
        while (pos > 0 && (static_cast<unsigned char>(texto[pos]) & 0xC0) == 0x80) --pos;
        ++cuenta;
    }
    return std::string(texto.substr(pos));
}

void RegistrarFunciones(sqlite3* db) {
    // Deterministic functions must give the same result for the same arguments; the engine may
    // then reuse a result.
    const int f = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Format is registered once per argument count with the same callback, which tells them apart
    // by argc.
    sqlite3_create_function_v2(db, "Format", 1, f, nullptr, funcFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Format", 2, f, nullptr, funcFormat, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Int", 1, f, nullptr, funcInt, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Val", 1, f, nullptr, funcVal, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Right", 2, f, nullptr, funcRight, nullptr, nullptr, nullptr);
}

}  // namespace jub::sql
