/*
 * Turns numbers into regional text and back, rounding them in decimal rather than in binary. A
 * float or double becomes a Decimal through std::to_chars, redondear works on its digit
 * characters, and the result leaves as text (formatear, textoPorDefecto) or as a number (aValor).
 * DecimalExacto is a second path: a 128-bit integer with a power-of-ten scale, which returns to
 * floating point through its own text. Reading goes through TextoLimpio, which rewrites the text
 * with a decimal point before std::from_chars parses it.
 */
#include "startup/numeros.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace jub {
namespace {

// A decimal number as digits: sign, whole digits (no leading zeros but
// at least "0") and fraction digits.
struct Decimal {
    // deTextoFijo and redondear clear it when no digit but zero is left, so -0.004 at two decimals
    // has no minus.
    bool negativo = false;
    std::string entero = "0";
    std::string fraccion;

    bool esCero() const {
        return entero.find_first_not_of('0') == std::string::npos &&
               fraccion.find_first_not_of('0') == std::string::npos;
    }
};

// A fixed-notation text ("-12.340") as digits.
Decimal deTextoFijo(std::string t) {
    Decimal d;
    if (!t.empty() && t[0] == '-') {
        d.negativo = true;
        t.erase(0, 1);
    }
    const auto punto = t.find('.');
    d.entero = t.substr(0, punto);
    if (punto != std::string::npos) d.fraccion = t.substr(punto + 1);
    while (!d.fraccion.empty() && d.fraccion.back() == '0') d.fraccion.pop_back();
    if (d.esCero()) d.negativo = false;
    return d;
}

// Without a precision std::to_chars writes the shortest digits that read back as the same T, so T
// matters: 0.1f gives "0.1", but widened to double it would give "0.10000000149011612".
template <typename T>
Decimal aDecimal(T valor) {
    // Infinity and NaN have no digits and come out as 0.
    if (!std::isfinite(valor)) return {};
    char buf[400];
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    if (ec != std::errc()) return {};
    return deTextoFijo(std::string(buf, fin));
}

enum class Modo { Par, Alejando };

// Adds one unit to the last digit of a digit string, with carry.
void incrementar(std::string& digitos) {
    // Goes from the last digit to the first: a 9 becomes 0 and carries, any other digit takes the
    // unit and ends the walk. If all were 9 the string grows, "999" to "1000".
    for (auto i = digitos.size(); i-- > 0;) {
        if (digitos[i] == '9') {
            digitos[i] = '0';
        } else {
            ++digitos[i];
            return;
        }
    }
    digitos.insert(digitos.begin(), '1');
}

// Joins the whole part and the first n decimals, adds one unit if needed and splits again n places
// from the end, which stays correct when a carry lengthens the string: 9.995 at two decimals goes
// "999", "1000", "10" and "00". The fraction returned has exactly n digits.
Decimal redondear(Decimal d, int decimales, Modo modo) {
    const auto n = static_cast<std::size_t>(decimales < 0 ? 0 : decimales);
    if (d.fraccion.size() <= n) {
        d.fraccion.resize(n, '0');
        return d;
    }
    const char siguiente = d.fraccion[n];
    // Tells an exact half from more than a half: at no decimals 2.5 is a tie, while 2.5001 goes up
    // in both modes.
    const bool restoCero = d.fraccion.find_first_not_of('0', n + 1) == std::string::npos;
    std::string digitos = d.entero + d.fraccion.substr(0, n);
    bool subir = siguiente > '5' || (siguiente == '5' && !restoCero);
    if (siguiente == '5' && restoCero) {
        // In a tie Modo::Par looks at the last digit kept: 2.665 stays at "266", 2.675 turns "267"
        // into "268".
        subir = modo == Modo::Alejando || ((digitos.back() - '0') % 2 == 1);
    }
    if (subir) incrementar(digitos);
    d.entero = digitos.substr(0, digitos.size() - n);
    d.fraccion = digitos.substr(digitos.size() - n);
    const auto primero = d.entero.find_first_not_of('0');
    d.entero = primero == std::string::npos ? "0" : d.entero.substr(primero);
    if (d.esCero()) d.negativo = false;
    return d;
}

// Parsing the digits gives the T nearest to the decimal value, without the error of scaling by a
// power of ten.
template <typename T>
T aValor(const Decimal& d) {
    std::string t = (d.negativo ? "-" : "") + d.entero + (d.fraccion.empty() ? "" : "." + d.fraccion);
    T v{};
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

std::string agrupar(const std::string& entero) {
    std::string r;
    const auto n = entero.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) r += '.';
        r += entero[i];
    }
    return r;
}

// Reads the pattern only for its counts of places and for a comma in the whole part. 0.5 under
// "#,##0.0#" is rounded to the decimals "50", loses the last zero because one decimal is enough,
// and gives "0,5".
std::string formatear(const Decimal& valor, std::string_view patron) {
    const auto punto = patron.find('.');
    const std::string_view parteEntera = patron.substr(0, punto);
    const std::string_view parteDecimal =
        punto == std::string_view::npos ? std::string_view() : patron.substr(punto + 1);
    const bool agrupa = parteEntera.find(',') != std::string_view::npos;
    std::size_t minEnteros = 0;
    for (char c : parteEntera) minEnteros += c == '0';
    std::size_t minDecimales = 0, maxDecimales = 0;
    for (char c : parteDecimal) {
        if (c == '0') ++minDecimales;
        if (c == '0' || c == '#') ++maxDecimales;
    }
    Decimal d = redondear(valor, static_cast<int>(maxDecimales), Modo::Alejando);
    while (d.fraccion.size() > minDecimales && d.fraccion.back() == '0') d.fraccion.pop_back();
    // A whole part of 0 starts empty and only zeros in the pattern bring it back: 0.5 is "0,50"
    // under "0.00" but ",50" under "#.00".
    std::string entero = d.entero == "0" ? std::string() : d.entero;
    if (entero.size() < minEnteros) entero.insert(0, minEnteros - entero.size(), '0');
    if (agrupa) entero = agrupar(entero);
    std::string r = d.negativo ? "-" : "";
    r += entero;
    if (!d.fraccion.empty()) r += "," + d.fraccion;
    return r;
}

// The exact decimal expansion of a Single (every float has a finite one, of
// at most 149 decimals).
Decimal aDecimalExacto(Single valor) {
    if (!std::isfinite(valor)) return {};
    char buf[400];
    auto [fin, ec] =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(valor), std::chars_format::fixed, 160);
    if (ec != std::errc()) return aDecimal(valor);
    return deTextoFijo(std::string(buf, fin));
}

// A Single is expanded in full, a double takes its shortest text. Both overloads must stand above
// textoPorDefecto, because a template finds functions for built-in types only among those declared
// before it.
Decimal decimalPorDefecto(Single valor) { return aDecimalExacto(valor); }
Decimal decimalPorDefecto(double valor) { return aDecimal(valor); }

// Locates the first significant digit, derives how many decimals leave `cifras` digits and rounds
// there once. 400.5 with seven digits starts at 10^2, so up to 7 - 1 - 2 = 4 decimals are kept and
// "400,5" results.
template <typename T>
std::string textoPorDefecto(T valor, std::size_t cifras) {
    Decimal d = decimalPorDefecto(valor);
    if (d.esCero()) return "0";
    // Significant digits: round the whole number to `cifras` of them.
    const std::string todas = d.entero + d.fraccion;
    const auto primera = todas.find_first_not_of('0');
    const long posicionPunto = static_cast<long>(d.entero.size());
    const long exponente = posicionPunto - static_cast<long>(primera) - 1;  // of the first digit
    const long decimales = static_cast<long>(cifras) - 1 - exponente;
    if (decimales >= 0) {
        d = redondear(d, static_cast<int>(decimales), Modo::Par);
    } else {
        // Round the whole part to a multiple of 10^-decimales.
        Decimal escalado;
        escalado.negativo = d.negativo;
        // Moves the surplus digits behind the point so that redondear can drop them, then fills
        // their places with zeros: 16777216 with seven digits splits into 1677721 and 6 and
        // becomes 16777220.
        const auto corte = d.entero.size() - static_cast<std::size_t>(-decimales);
        escalado.entero = d.entero.substr(0, corte);
        escalado.fraccion = d.entero.substr(corte) + d.fraccion;
        escalado = redondear(escalado, 0, Modo::Par);
        d.entero = escalado.entero + std::string(static_cast<std::size_t>(-decimales), '0');
        d.fraccion.clear();
    }
    while (!d.fraccion.empty() && d.fraccion.back() == '0') d.fraccion.pop_back();
    // Tested after rounding because a carry can add a digit: with fifteen digits 999999999999999.9
    // becomes 10^15 and is written "1E+15". 16777220 with seven gives "1,677722E+07".
    if (d.entero.size() > cifras) {
        // Too large for plain digits: d,ddddddE+nn.
        std::string mantisa = d.entero.substr(0, cifras);
        while (mantisa.size() > 1 && mantisa.back() == '0') mantisa.pop_back();
        const auto exp = d.entero.size() - 1;
        std::string r = d.negativo ? "-" : "";
        r += mantisa.substr(0, 1);
        if (mantisa.size() > 1) r += "," + mantisa.substr(1);
        char buf[8];
        std::snprintf(buf, sizeof buf, "E+%02zu", exp);
        return r + buf;
    }
    std::string r = d.negativo ? "-" : "";
    r += d.entero;
    if (!d.fraccion.empty()) r += "," + d.fraccion;
    return r;
}

}  // namespace

// ---- DecimalExacto ----

namespace {

constexpr int kEscalaMaxima = 36;

// n must not pass 38: 10^39 does not fit in a signed 128-bit integer.
__int128 potencia10(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

__int128 absoluto(__int128 v) { return v < 0 ? -v : v; }

}  // namespace

DecimalExacto DecimalExacto::Unidades(std::int64_t unidades, int escala) {
    DecimalExacto r;
    r.unidades_ = unidades;
    r.escala_ = escala;
    // A negative scale is absorbed into the units: 5 at scale -2 becomes 500 at scale 0.
    while (r.escala_ < 0) {
        r.unidades_ *= 10;
        ++r.escala_;
    }
    return r;
}

DecimalExacto DecimalExacto::DesdeCifras(std::string_view cifras, int escala, bool negativo) {
    DecimalExacto r;
    // The characters are not checked, so the caller must pass digits only, without sign or point.
    for (char c : cifras) r.unidades_ = r.unidades_ * 10 + (c - '0');
    if (negativo) r.unidades_ = -r.unidades_;
    r.escala_ = escala;
    return r;
}

namespace {

DecimalExacto desdeDecimal(const Decimal& d) {
    std::string fraccion = d.fraccion;
    if (static_cast<int>(fraccion.size()) > kEscalaMaxima) fraccion.resize(kEscalaMaxima);
    return DecimalExacto::DesdeCifras(d.entero + fraccion, static_cast<int>(fraccion.size()), d.negativo);
}

}  // namespace

DecimalExacto DecimalExacto::De(Single v) { return desdeDecimal(aDecimal(v)); }
DecimalExacto DecimalExacto::De(double v) { return desdeDecimal(aDecimal(v)); }

// Brings both operands to the larger scale first, which changes the units but not the value: 1.5 +
// 0.25 is 150 + 25 at scale 2.
DecimalExacto DecimalExacto::operator+(const DecimalExacto& o) const {
    DecimalExacto a = *this, b = o;
    while (a.escala_ < b.escala_) {
        a.unidades_ *= 10;
        ++a.escala_;
    }
    while (b.escala_ < a.escala_) {
        b.unidades_ *= 10;
        ++b.escala_;
    }
    a.unidades_ += b.unidades_;
    return a;
}

DecimalExacto DecimalExacto::operator-(const DecimalExacto& o) const {
    DecimalExacto n = o;
    n.unidades_ = -n.unidades_;
    return *this + n;
}

// Units multiply and scales add: 1.5 × 0.25 is 375 at scale 3.
DecimalExacto DecimalExacto::operator*(const DecimalExacto& o) const {
    DecimalExacto r;
    r.unidades_ = unidades_ * o.unidades_;
    r.escala_ = escala_ + o.escala_;
    return r;
}

DecimalExacto DecimalExacto::Cociente(const DecimalExacto& divisor, int decimales, bool alejando) const {
    // value / divisor × 10^n = (u × 10^(ed - e + n)) / ud
    __int128 num = unidades_;
    __int128 den = divisor.unidades_;
    // 10.00 over 3 at two decimals has units 1000 and 3 and scales 2 and 0, so the exponent is 0
    // and 1000 / 3 gives 333, that is 3.33.
    const int exponente = divisor.escala_ - escala_ + decimales;
    if (exponente >= 0) num *= potencia10(exponente);
    else den *= potencia10(-exponente);
    if (den < 0) {
        den = -den;
        num = -num;
    }
    DecimalExacto r;
    r.escala_ = decimales;
    if (den == 0) return r;
    __int128 q = num / den;
    const __int128 doble = absoluto(num % den) * 2;
    bool subir = doble > den;
    if (doble == den) subir = alejando || (absoluto(q) % 2 == 1);
    // The direction comes from num because q is 0 for a quotient such as -0.6 and carries no sign.
    if (subir) q += num < 0 ? -1 : 1;
    r.unidades_ = q;
    return r;
}

DecimalExacto DecimalExacto::EntreCien() const {
    DecimalExacto r = *this;
    r.escala_ += 2;
    return r;
}

DecimalExacto DecimalExacto::Redondeado(int decimales, bool alejando) const {
    if (decimales < 0) decimales = 0;
    // A value with few enough decimals keeps its own scale and is not padded.
    if (escala_ <= decimales) return *this;
    const __int128 divisor = potencia10(escala_ - decimales);
    // Division truncates towards zero, so the extra unit goes away from zero: -2.675 to two
    // decimals gives q = -267 with remainder 5 of 10, a tie on an odd digit, hence -268.
    __int128 q = unidades_ / divisor;
    const __int128 resto = absoluto(unidades_ % divisor);
    const bool negativo = unidades_ < 0;
    const __int128 doble = resto * 2;
    bool subir = doble > divisor;
    if (doble == divisor) subir = alejando || (absoluto(q) % 2 == 1);
    if (subir) q += negativo ? -1 : 1;
    DecimalExacto r;
    r.unidades_ = q;
    r.escala_ = decimales;
    return r;
}

std::int64_t DecimalExacto::Centimos(bool alejando) const {
    DecimalExacto r = Redondeado(2, alejando);
    // Redondeado may return a smaller scale: 12.5 arrives as 125 at scale 1 and becomes 1250.
    while (r.escala_ < 2) {
        r.unidades_ *= 10;
        ++r.escala_;
    }
    return static_cast<std::int64_t>(r.unidades_);
}

std::string DecimalExacto::Texto() const {
    const __int128 a = absoluto(unidades_);
    std::string cifras;
    __int128 v = a;
    do {
        cifras.insert(cifras.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v > 0);
    if (escala_ > 0) {
        // Keeps one digit before the point: 7 units at scale 2 go through "007" to "0.07".
        if (static_cast<int>(cifras.size()) <= escala_)
            cifras.insert(0, static_cast<std::size_t>(escala_ + 1) - cifras.size(), '0');
        cifras.insert(cifras.size() - static_cast<std::size_t>(escala_), ".");
    }
    return (unidades_ < 0 ? "-" : "") + cifras;
}

// Parses straight to a float; going through ComoDouble would round twice and could miss the
// nearest Single.
Single DecimalExacto::ComoSng() const {
    const std::string t = Texto();
    Single f = 0;
    std::from_chars(t.data(), t.data() + t.size(), f);
    return f;
}

double DecimalExacto::ComoDouble() const {
    const std::string t = Texto();
    double d = 0;
    std::from_chars(t.data(), t.data() + t.size(), d);
    return d;
}

// The subtraction aligns the scales, so 1.5 and 1.50 count as equal.
bool DecimalExacto::operator<(const DecimalExacto& o) const { return (*this - o).unidades_ < 0; }

double DeCentimos(std::int64_t centimos) { return DecimalExacto::Unidades(centimos, 2).ComoDouble(); }

// De takes the shortest text of the double, so a half cent is still seen as a tie: "2,675" gives
// 268.
std::optional<std::int64_t> LeerCentimos(std::string_view texto) {
    const auto v = LeerNumero(texto);
    if (!v) return std::nullopt;
    return DecimalExacto::De(*v).Centimos();
}

// Makes the divisor positive, then rounds the integer quotient: 7 cents over 2 is a tie on 3,
// which is odd, so 4 (0.04); 5 over 2 stays at 2.
Single CocienteCentimos(std::int64_t suma, int divisor) {
    const std::int64_t d = divisor < 0 ? -divisor : divisor;
    const std::int64_t s = divisor < 0 ? -suma : suma;
    std::int64_t q = s / d;
    const std::int64_t resto = (s % d) < 0 ? -(s % d) : s % d;
    if (2 * resto > d || (2 * resto == d && (q % 2 != 0))) q += s < 0 ? -1 : 1;
    return DecimalExacto::Unidades(q, 2).ComoSng();
}

Single RedondearSng(Single x, int decimales) {
    return aValor<Single>(redondear(aDecimal(x), decimales, Modo::Par));
}
double Redondear(double x, int decimales) {
    return aValor<double>(redondear(aDecimal(x), decimales, Modo::Par));
}
Single RedondearAlejandoSng(Single x, int decimales) {
    return aValor<Single>(redondear(aDecimal(x), decimales, Modo::Alejando));
}
double RedondearAlejando(double x, int decimales) {
    return aValor<double>(redondear(aDecimal(x), decimales, Modo::Alejando));
}

std::string Formato(double valor, std::string_view patron) { return formatear(aDecimal(valor), patron); }
std::string Formato(Single valor, std::string_view patron) { return formatear(aDecimal(valor), patron); }
std::string Formato(int valor, std::string_view patron) {
    return formatear(aDecimal(static_cast<double>(valor)), patron);
}

std::string TextoCentesimas(std::int32_t centesimas) {
    // Widened first, since negating the lowest 32-bit value would overflow.
    const std::int64_t n = centesimas;
    const std::int64_t a = n < 0 ? -n : n;
    std::string t = n < 0 ? "-" : "";
    t += std::to_string(a / 100);
    t += ',';
    t += static_cast<char>('0' + a % 100 / 10);
    t += static_cast<char>('0' + a % 10);
    return t;
}

std::string TextoMiles(std::int64_t valor) {
    constexpr std::int64_t kExacto = std::int64_t{1} << 53;
    // Larger values take the route through a double, where the last figures may be rounded.
    if (valor > kExacto || valor < -kExacto) return Formato(static_cast<double>(valor), "###,###,##0");
    const std::string cifras = std::to_string(valor < 0 ? -valor : valor);
    std::string t = valor < 0 ? "-" : "";
    for (std::size_t i = 0; i < cifras.size(); ++i) {
        if (i > 0 && (cifras.size() - i) % 3 == 0) t += '.';
        t += cifras[i];
    }
    return t;
}

std::string TextoPorDefecto(Single valor) {
    // A whole number of up to seven figures is its figures (days, most often).
    if (std::fabs(valor) < 1e7f && valor == std::trunc(valor)) return std::to_string(static_cast<long>(valor));
    return textoPorDefecto(valor, 7);
}
std::string TextoPorDefecto(double valor) { return textoPorDefecto(valor, 15); }

namespace {

// The text of a number as the machine reads it: blanks around it dropped, a
// leading "+" dropped, dots before the decimal comma dropped (thousands), the
// comma turned into a point. Nothing else is accepted. Short texts are built
// in `corto` without touching the heap.
class TextoLimpio {
public:
    // Copies the accepted characters and, until a comma, also builds the whole number. Leaving
    // early at a bad character keeps valido_ false. Dots before the comma are dropped without
    // checking the groups of three, so "1.5" reads as 15.
    explicit TextoLimpio(std::string_view t) {
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        // Must be set before the first poner, which chooses the buffer by it. The copy is never
        // longer than t, so shorter texts fit in corto_.
        largo_ = t.size() >= sizeof corto_;
        if (largo_) texto_.reserve(t.size());
        std::size_t i = 0;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
            if (t[i] == '-') poner('-');
            ++i;
        }
        bool cifras = false, coma = false;
        for (; i < t.size(); ++i) {
            const char c = t[i];
            if (c >= '0' && c <= '9') {
                poner(c);
                cifras = true;
                // Tested before the digit is added, so entero_ reaches fifteen figures at most and
                // a further one clears exacto_.
                if (!coma && entero_ < 100000000000000) entero_ = entero_ * 10 + (c - '0');
                else exacto_ = false;
            } else if (c == '.' && !coma) {
                continue;
            } else if (c == ',' && !coma) {
                coma = true;
                exacto_ = false;
                poner('.');
            } else {
                return;
            }
        }
        valido_ = cifras;
    }
    bool valido() const { return valido_; }
    // The value when the text is a whole number of at most 15 figures, which
    // a double holds exactly; otherwise nothing and the text is parsed.
    std::optional<double> entero() const {
        if (!valido_ || !exacto_) return std::nullopt;
        const double v = static_cast<double>(entero_);
        return n_ > 0 && inicio()[0] == '-' ? -v : v;
    }
    // corto_ has no closing zero, so a reader must stop at fin().
    const char* inicio() const { return largo_ ? texto_.data() : corto_; }
    const char* fin() const { return inicio() + n_; }

private:
    void poner(char c) {
        if (largo_) texto_ += c;
        else corto_[n_] = c;
        ++n_;
    }
    char corto_[64];
    std::string texto_;
    bool largo_ = false;
    std::size_t n_ = 0;
    long long entero_ = 0;
    bool exacto_ = true;
    bool valido_ = false;
};

}  // namespace

std::optional<double> LeerNumero(std::string_view t) {
    const TextoLimpio limpio(t);
    if (!limpio.valido()) return std::nullopt;
    if (const auto v = limpio.entero()) return v;
    double v = 0;
    auto [fin, ec] = std::from_chars(limpio.inicio(), limpio.fin(), v);
    // A parse that stops before the end, or a value outside the range of a double, gives no
    // number.
    if (ec != std::errc() || fin != limpio.fin()) return std::nullopt;
    return v;
}

std::optional<Single> LeerSng(std::string_view t) {
    const TextoLimpio limpio(t);
    if (!limpio.valido()) return std::nullopt;
    // A whole number held exactly rounds to the nearest float directly.
    if (const auto v = limpio.entero()) return static_cast<Single>(*v);
    double v = 0;
    auto [fin, ec] = std::from_chars(limpio.inicio(), limpio.fin(), v);
    if (ec != std::errc() || fin != limpio.fin()) return std::nullopt;
    // Parse again in single precision so that the nearest float is taken
    // (rounding through the double could land on the other side of a tie).
    Single f = 0;
    std::from_chars(limpio.inicio(), limpio.fin(), f);
    return f;
}

}  // namespace jub
