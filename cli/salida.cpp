/*
 * Writes a calculated scenario out as JSON and turns message boxes into single lines of text.
 * There are two routes: ResultadoJson, Ley2013Json and ClausulaJson build a tree with the JSON
 * library, while BasesJson and ExplicacionTexto write their text directly. TextoSalida joins the
 * two, so the texts it receives must already be valid JSON. The records are read through const
 * references, and nothing is kept between calls. Amounts and percentages held as texts with a
 * decimal comma are turned into JSON numbers on the way.
 */
#include "cli/salida.h"

#include "startup/diagnostico.h"
#include "startup/numeros.h"
#include "startup/texto.h"

#include <charconv>
#include <cstdlib>

namespace jub::cli {

// Widening the float directly would show digits it was never given: 0.1 would print as
// 0.10000000149011612. Going through the text 0.1 gives the double nearest to 0.1, which prints as
// 0.1 again.
nlohmann::json NumeroSng(Single v) {
    char buf[64];
    // to_chars writes no terminator and strtod needs one, so the end reported here is where the
    // zero byte goes. The shortest form of a float leaves ample room for it in 64 characters.
    auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return nullptr;
    *fin = '\0';
    // The shortest text of the float, read as a double, prints back the same.
    return std::strtod(buf, nullptr);
}

namespace {
// A number the record keeps as text ("100,00"), or null when it is none.
nlohmann::json NumeroTexto(const std::string& texto) {
    const std::optional<double> v = LeerNumero(texto);
    // A JSON null keeps the key in the object, so a reader finds a field without a number and not
    // a missing field.
    if (!v) return nullptr;
    return *v;
}
}  // namespace

// The library keeps the keys of an object sorted, so the order of these assignments does not reach
// the output. Keys are typed by hand: using one twice would silently keep the last value.
nlohmann::json ResultadoJson(const clsSupuesto& s) {
    nlohmann::json j;
    // Single fields go through this helper. Assigned straight to j they would be widened to double
    // and print the extra digits that NumeroSng avoids.
    auto sng = [&](const char* nombre, Single v) { j[nombre] = NumeroSng(v); };
    auto fecha = [&](const char* nombre, Fecha f) { j[nombre] = f.texto(); };
    // Inputs and choices.
    j["Numero"] = s.Numero;
    j["Nombre"] = s.Nombre;
    fecha("FNacimiento", s.FNacimiento);
    fecha("fJubilacion", s.fJubilacion());
    j["DiasPenosidad"] = s.DiasPenosidad();
    j["OpcionJubilacion"] = s.OpcionJubilacion;
    j["CeseForzoso"] = s.CeseForzoso;
    j["Conyuge"] = s.Conyuge;
    sng("PorcentajeJubParcial", s.PorcentajeJubParcial);
    // Working values of the calculation.
    j["CalculoDefinitivo"] = s.CalculoDefinitivo;
    j["LagunasInsertadas"] = s.LagunasInsertadas;
    j["IpcsEstimados"] = s.IpcsEstimados;
    j["RegimenCotizado"] = s.RegimenCotizado;
    sng("DiasCotizadosMes", s.DiasCotizadosMes);
    sng("TiempoParcialMes", s.TiempoParcialMes);
    j["BasesMesDesde"] = s.BasesMesDesde;
    j["BasesAnoDesde"] = s.BasesAnoDesde;
    j["BasesMesHasta"] = s.BasesMesHasta;
    j["BasesAnoHasta"] = s.BasesAnoHasta;
    j["BasesDivisor"] = s.BasesDivisor;
    j["BasesSuma"] = s.BasesSuma;  // a whole number of cents, exactly
    sng("BaseReguladora", s.BaseReguladora);
    // Results.
    sng("TotalDiasCot", s.TotalDiasCot);
    sng("TotalAnosCot", s.TotalAnosCot);
    sng("AnosPorcentaje", s.AnosPorcentaje);
    sng("AnosCotizadosEnteros", s.AnosCotizadosEnteros);
    sng("AnosConBonifMutualista", s.AnosConBonifMutualista);
    sng("AnosEnterosConBonifMutualista", s.AnosEnterosConBonifMutualista);
    j["AplicaBonifMutualista"] = s.AplicaBonifMutualista;
    sng("DiasServicioMilitar", s.DiasServicioMilitar);
    j["FaltaServicioMilitar"] = s.FaltaServicioMilitar;
    sng("TotalDiasEspecifica", s.TotalDiasEspecifica);
    sng("DiasCotizadosDesde60", s.DiasCotizadosDesde60);
    sng("DiasSovi", s.DiasSovi);
    sng("DiasCuotaSovi", s.DiasCuotaSovi);
    j["CotizoRetiroObrero"] = s.CotizoRetiroObrero;
    j["CondicionMutualista"] = s.CondicionMutualista;
    j["TieneBonifMutualista"] = s.TieneBonifMutualista;
    sng("AnosBonifMutualista", s.AnosBonifMutualista);
    sng("DiasBonifMutualista", s.DiasBonifMutualista);
    sng("DiasCuotaGenerica", s.DiasCuotaGenerica);
    sng("DiasCuotaEspecifica", s.DiasCuotaEspecifica);
    j["DiasGenericaNec"] = s.DiasGenericaNec;
    j["DiasEspecificaNec"] = s.DiasEspecificaNec;
    sng("PorcentajeParcialidad", s.PorcentajeParcialidad);
    j["EdadAnos"] = s.EdadAnos;
    j["EdadMeses"] = s.EdadMeses;
    j["EdadDias"] = s.EdadDias;
    j["EdadFicAnos"] = s.EdadFicAnos;
    j["EdadFicMeses"] = s.EdadFicMeses;
    j["EdadFicDias"] = s.EdadFicDias;
    fecha("fUltimaBaja", s.fUltimaBaja);
    j["RegimenUltimaEmpresa"] = s.RegimenUltimaEmpresa;
    j["UltimaEmpresa"] = s.UltimaEmpresa;
    // The last job's part-time share and whole years in the company, as
    // numbers (the record keeps them as the window's texts).
    j["TiempoParcialUltimaEmpresa"] = NumeroTexto(s.TiempoParcialUltimaEmpresa);
    j["AnosUltimaEmpresa"] = NumeroTexto(s.AnosUltimaEmpresa);
    j["SituacionAlta"] = s.SituacionAlta;
    j["RegimenTramitador"] = s.RegimenTramitador;
    j["EsPosteriorLeyMedidas"] = s.EsPosteriorLeyMedidas();
    j["DerechoJubilacion"] = s.DerechoJubilacion;
    j["RequisitoAntiguedad"] = s.RequisitoAntiguedad;
    j["PeriodosSuperpuestos"] = s.PeriodosSuperpuestos;
    sng("PorcentajePorCotiz", s.PorcentajePorCotiz);
    sng("PorcentajePorEdad", s.PorcentajePorEdad);
    sng("PorcentajeAdicional", s.PorcentajeAdicional);
    sng("PorcentajeTotal", s.PorcentajeTotal);
    sng("ImporteSinAdicional", s.ImporteSinAdicional);
    sng("ImporteTeorico", s.ImporteTeorico);
    sng("ImportePension", s.ImportePension);
    sng("ComplementoaMinimo", s.ComplementoaMinimo);
    sng("ComplementoExcesoPM", s.ComplementoExcesoPM);
    sng("TotalBruto", s.TotalBruto);
    j["Observaciones"] = s.Observaciones;
    // Read from the class and not from s, so the value is shared by the records and not part of
    // this scenario.
    j["AnosPeriodoEspecifico"] = clsSupuesto::AnosPeriodoEspecifico;
    return j;
}

namespace {

// A text as a JSON string. Plain ASCII, the usual case of the bases rows, is
// written here; anything else goes through the JSON library, which also
// checks its UTF-8.
void CadenaJson(std::string& out, const std::string& t) {
    // The scan comes before anything is added to out, so a text is written wholly by one way or
    // the other. One accented letter is enough to send the whole text to the library.
    for (unsigned char c : t) {
        if (c < 0x20 || c >= 0x80) {
            // dump supplies its own quotes and escapes, hence the return. It throws when the text
            // is not valid UTF-8, and nothing here catches that.
            out += nlohmann::json(t).dump();
            return;
        }
    }
    out += '"';
    for (char c : t) {
        // The scan has ruled out control characters, so the quote and the backslash are the ones
        // left that JSON requires to be escaped.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

namespace {

// A month row's amount ("1.234,56") as a JSON number with two decimals
// (1234.56), exactly; null for a month without a base.
void ImporteJson(std::string& out, const std::string& texto) {
    const std::optional<std::int64_t> c = LeerCentimos(texto);
    if (!c) {
        out += "null";
        return;
    }
    // The sign is written apart because the whole part may be zero: -5 cents gives v = 5 and the
    // text -0.05, while -5 / 100 is 0 and would lose the minus.
    const std::int64_t v = *c < 0 ? -*c : *c;
    if (*c < 0) out += '-';
    out += std::to_string(v / 100);
    out += '.';
    // Taking the decimals digit by digit keeps a zero in the tens: 123405 cents leaves 5, which
    // gives 0 and then 5, for 1234.05.
    out += static_cast<char>('0' + v % 100 / 10);
    out += static_cast<char>('0' + v % 10);
}

// A number as the record keeps it ("1,0249584", "05") as a JSON number with
// the same digits; null when it is not a number.
void NumeroJson(std::string& out, const std::string& texto) {
    // The double is used just to decide whether the text is a number. The digits are copied from
    // the text itself, so no decimal is lost to rounding.
    if (!LeerNumero(texto)) {
        out += "null";
        return;
    }
    // The text 1.234,50 becomes 1234.50. The search for leading zeros starts after a minus, so -05
    // becomes -5. A zero just before the point stays, as in 00,5, which gives 0.5, and so does a
    // lone 0.
    std::string t;
    for (char c : Trim(texto)) {
        if (c == '.') continue;  // thousands
        t += c == ',' ? '.' : c;
    }
    // No leading zeros in a JSON number ("05" is 5).
    std::size_t i = t[0] == '-' ? 1 : 0;
    while (i + 1 < t.size() && t[i] == '0' && t[i + 1] != '.') t.erase(i, 1);
    out += t;
}

}  // namespace

// The keys of a row are written in alphabetical order, the same order the library gives them when
// TextoSalida parses this text again for the indented form.
std::string BasesJson(const clsSupuesto& s) {
    std::string out = "[";
    // An estimate of 70 characters a row, to avoid repeated growth. Deleted rows are counted too,
    // and a longer text still fits because the string grows.
    out.reserve(s.rsBases.filas().size() * 70 + 2);
    bool primera = true;
    for (const auto& f : s.rsBases.filas()) {
        // Deleted rows remain in the list and must be passed over here. That is why the comma
        // depends on primera and not on the position: the first row written may not be the first
        // stored.
        if (f.estado == FilaBase::Estado::Borrada) continue;
        if (!primera) out += ',';
        primera = false;
        out += "{\"Ano\":";
        NumeroJson(out, f.Ano);
        out += ",\"Base\":";
        ImporteJson(out, f.Base);
        out += ",\"Mes\":";
        NumeroJson(out, f.Mes);
        out += ",\"Porcen\":";
        NumeroJson(out, f.Porcen);
        out += ",\"Total\":";
        ImporteJson(out, f.Total);
        out += '}';
    }
    out += ']';
    return out;
}

// salida must be an object. In the one-line form it must also lack the keys bases and explicacion,
// since they are appended without looking for earlier ones, while the indented form would replace
// them.
std::string TextoSalida(const nlohmann::json& salida, const std::string& bases, bool sangria,
                        const std::string& explicacion) {
    if (sangria) {
        nlohmann::json completa = salida;
        // Parsing throws if the text is malformed. It also turns the figures into doubles, so an
        // amount written as 1234.50 on one line appears as 1234.5 when indented: the same value
        // with other digits.
        completa["bases"] = nlohmann::json::parse(bases);
        if (!explicacion.empty()) completa["explicacion"] = nlohmann::json::parse(explicacion);
        return completa.dump(2);
    }
    // One line: the rows (and the explanation) are appended to the object as
    // they were written.
    std::string texto = salida.dump();
    // Takes off the closing brace of the object so that more members can follow. It is put back at
    // the end.
    texto.pop_back();
    // With the brace gone, an empty object is just the opening brace, of size 1, and takes no
    // comma. Anything longer already has a member and needs one.
    texto += texto.size() > 1 ? ",\"bases\":" : "\"bases\":";
    texto += bases;
    if (!explicacion.empty()) {
        texto += ",\"explicacion\":";
        texto += explicacion;
    }
    texto += '}';
    return texto;
}

namespace {

// A small writer of JSON text, for the explanation (a batch writes many).
class Escritor {
public:
    // The text written so far. Commas are handled by the writer, but the caller must pair each
    // abrir with the right cerrar and give a key before each value inside an object, because
    // neither is checked.
    std::string out;
    // The container is itself a value of what surrounds it, so it asks for a comma before its
    // bracket. Its own first element then starts without one.
    void abrir(char c) {
        separar();
        out += c;
        primero_ = true;
    }
    // The flag goes to false even after an empty container: what was closed counts as a value of
    // the outer level, so whatever follows there needs a comma.
    void cerrar(char c) {
        out += c;
        primero_ = false;
    }
    // The key is copied without escaping, so it has to be a plain name with no quotes, backslashes
    // or control characters.
    void clave(const char* k) {
        separar();
        out += '"';
        out += k;
        out += "\":";
        primero_ = true;  // the value follows without a comma
    }
    void texto(const std::string& t) {
        separar();
        CadenaJson(out, t);
    }
    // Kept apart from dbl so that to_chars sees a float and writes its shortest digits. Passed to
    // dbl, a Single of 0.1 would come out as 0.10000000149011612.
    void sng(Single v) {
        separar();
        char buf[64];
        auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, ec == std::errc() ? fin : buf);
    }
    void dbl(double v) {
        separar();
        char buf[64];
        auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, ec == std::errc() ? fin : buf);
    }
    void entero(long v) {
        separar();
        out += std::to_string(v);
    }
    // A number written with its exact digits ("1234.5678901234").
    void cifras(const std::string& t) {
        // The text goes out without quotes and unchecked, so it must already be a JSON number,
        // with a point for the decimals and no thousands marks.
        separar();
        out += t;
    }
    void booleano(bool b) {
        separar();
        out += b ? "true" : "false";
    }
    // key: value pairs in one call
    template <typename F>
    void campo(const char* k, F&& valor) {
        // valor has to write exactly one value. With none, the flag left by clave would let the
        // next key follow without a comma; with two, the second would stand in the object without
        // a key.
        clave(k);
        valor();
    }

private:
    // Called before each value, key or opening bracket. For the list 1, 2 the flag is true after
    // the bracket, so 1 goes bare and clears it, and 2 then gets its comma.
    void separar() {
        if (!primero_) out += ',';
        primero_ = false;
    }
    // True at the start, after an opening bracket and after a key, the three places where a comma
    // would be wrong. One flag serves nested levels because cerrar sets it for the outer one.
    bool primero_ = true;
};

}  // namespace

// Writes the sections one after another through a single Escritor that the helper lambdas share by
// reference. The order of the calls is the order of the keys in the text, so moving a block moves
// it in the one-line output.
std::string ExplicacionTexto(const Explicacion& e) {
    Escritor w;
    // Serves both the periods as they come and the net ones, which therefore have the same shape.
    // An empty list still gives its key, with an empty array.
    auto periodos = [&](const char* k, const std::vector<Explicacion::Periodo>& lista) {
        w.clave(k);
        w.abrir('[');
        for (const auto& p : lista) {
            w.abrir('{');
            w.campo("Regimen", [&] { w.texto(p.regimen); });
            w.campo("Empresa", [&] { w.texto(p.empresa); });
            w.campo("Desde", [&] { w.texto(p.desde); });
            w.campo("Hasta", [&] { w.texto(p.hasta); });
            w.campo("TiempoParcial", [&] { w.sng(p.parcial); });
            w.campo("dias", [&] { w.sng(p.dias); });
            w.cerrar('}');
        }
        w.cerrar(']');
    };
    auto partes = [&](const char* k, const std::vector<Explicacion::Parte>& lista) {
        w.clave(k);
        w.abrir('[');
        for (const auto& p : lista) {
            w.abrir('{');
            w.campo("concepto", [&] { w.texto(p.concepto); });
            w.campo("valor", [&] { w.sng(p.valor); });
            w.cerrar('}');
        }
        w.cerrar(']');
    };
    auto textos = [&](const char* k, const std::vector<std::string>& lista) {
        w.clave(k);
        w.abrir('[');
        for (const auto& t : lista) w.texto(t);
        w.cerrar(']');
    };
    w.abrir('{');
    w.campo("ley", [&] { w.texto(e.ley); });
    w.clave("dias");
    w.abrir('{');
    periodos("periodos", e.dias.periodos);
    periodos("netos", e.dias.netos);
    w.campo("brutos", [&] { w.sng(e.dias.brutos); });
    w.campo("superpuestos", [&] { w.sng(e.dias.superpuestos); });
    w.campo("total", [&] { w.sng(e.dias.total); });
    w.campo("penosidad", [&] { w.sng(e.dias.penosidad); });
    w.campo("servicioMilitar", [&] { w.sng(e.dias.servicioMilitar); });
    w.campo("cuotaGenerica", [&] { w.sng(e.dias.cuotaGenerica); });
    w.campo("cuotaEspecifica", [&] { w.sng(e.dias.cuotaEspecifica); });
    w.clave("requisitos");
    w.abrir('[');
    for (const auto& r : e.dias.requisitos) {
        w.abrir('{');
        w.campo("concepto", [&] { w.texto(r.concepto); });
        w.campo("necesarios", [&] { w.sng(r.necesarios); });
        w.campo("acreditados", [&] { w.sng(r.acreditados); });
        w.campo("cumple", [&] { w.booleano(r.cumple); });
        w.cerrar('}');
    }
    w.cerrar(']');
    w.cerrar('}');

    w.clave("edades");
    w.abrir('{');
    // Real and increased ages go through the same helper, so a reader can handle both objects
    // alike.
    auto edad = [&](const char* k, int a, int m, int d) {
        w.clave(k);
        w.abrir('{');
        w.campo("anos", [&] { w.entero(a); });
        w.campo("meses", [&] { w.entero(m); });
        w.campo("dias", [&] { w.entero(d); });
        w.cerrar('}');
    };
    edad("real", e.edades.anos, e.edades.meses, e.edades.dias);
    edad("bonificada", e.edades.ficAnos, e.edades.ficMeses, e.edades.ficDias);
    textos("bonificaciones", e.edades.bonificaciones);
    w.cerrar('}');

    w.clave("derecho");
    w.abrir('{');
    w.campo("tiene", [&] { w.booleano(e.derecho.tiene); });
    w.campo("motivo", [&] { w.texto(e.derecho.motivo); });
    w.cerrar('}');

    w.clave("modalidades");
    w.abrir('[');
    for (const auto& m : e.modalidades) {
        w.abrir('{');
        w.campo("opcion", [&] { w.entero(m.opcion); });
        w.campo("titulo", [&] { w.texto(m.titulo); });
        w.campo("abierta", [&] { w.booleano(m.abierta); });
        w.campo("elegida", [&] { w.booleano(m.elegida); });
        w.campo("motivo", [&] { w.texto(m.motivo); });
        w.cerrar('}');
    }
    w.cerrar(']');

    const auto& b = e.baseReguladora;
    w.clave("baseReguladora");
    w.abrir('{');
    w.campo("desde", [&] { w.texto(b.desde); });
    w.campo("hasta", [&] { w.texto(b.hasta); });
    w.clave("meses");
    w.abrir('[');
    for (const auto& m : b.filas) {
        w.abrir('{');
        // The year and month are texts here, and 05 has to come out as 5. Text that cannot be read
        // gives 0, unlike in BasesJson, where it gives null.
        w.campo("Ano", [&] { w.entero(static_cast<long>(LeerNumero(m.ano).value_or(0))); });
        w.campo("Mes", [&] { w.entero(static_cast<long>(LeerNumero(m.mes).value_or(0))); });
        w.campo("Base", [&] { w.dbl(m.importeBase); });
        w.campo("Porcen", [&] { w.dbl(m.indice); });
        // The later law's updated bases keep their ten decimals: their sum
        // is rounded once.
        w.campo("Total", [&] {
            // An empty exacto means there are no exact digits to show, and the double is used.
            // Otherwise the digits go out as text, since a double could not hold all of a long
            // figure.
            if (m.exacto.empty()) w.dbl(m.importeTotal);
            else w.cifras(m.exacto);
        });
        w.campo("origen", [&] { w.texto(m.origen); });
        w.campo("alValorNominal", [&] { w.booleano(m.alValorNominal); });
        w.campo("descartado", [&] { w.booleano(m.descartado); });
        w.cerrar('}');
    }
    w.cerrar(']');
    w.campo("numeroMeses", [&] { w.entero(b.meses); });
    w.campo("mejores", [&] { w.entero(b.mejores); });
    w.campo("sumaNominal", [&] { w.dbl(b.sumaNominal); });
    w.campo("sumaActualizada", [&] { w.dbl(b.sumaActualizada); });
    w.campo("suma", [&] { w.dbl(b.suma); });
    w.campo("divisor", [&] { w.dbl(b.divisor); });
    w.campo("valor", [&] { w.sng(b.valor); });
    w.campo("descripcion", [&] { w.texto(b.descripcion); });
    w.campo("comparada", [&] { w.texto(b.comparada); });
    w.cerrar('}');

    w.clave("porcentaje");
    w.abrir('{');
    partes("partes", e.porcentaje.partes);
    w.campo("total", [&] { w.sng(e.porcentaje.total); });
    w.cerrar('}');

    w.clave("importe");
    w.abrir('{');
    partes("pasos", e.importe.pasos);
    w.campo("total", [&] { w.sng(e.importe.total); });
    textos("estimaciones", e.importe.estimaciones);
    textos("notas", e.importe.notas);
    w.cerrar('}');
    w.clave("reglas");
    w.abrir('[');
    for (const auto& r : e.reglas) {
        w.abrir('{');
        w.campo("figura", [&] { w.texto(r.figura); });
        w.campo("valor", [&] { w.texto(r.valor); });
        w.campo("norma", [&] { w.texto(r.norma); });
        w.cerrar('}');
    }
    w.cerrar(']');
    textos("lecturasInciertas", e.lecturasInciertas);
    w.cerrar('}');
    // out is a member of a local object, which a plain return would copy. The move hands over the
    // buffer, and w is not used again.
    return std::move(w.out);
}

// The text of a box on one line: its line breaks become blanks, runs of
// blanks one.
std::string UnaLinea(std::string_view texto) {
    std::string r;
    for (char c : texto) {
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
        // Drops a blank at the start or after another blank. In a line ending of two characters
        // the first becomes a blank and the second is skipped, so the words on either side stay
        // one blank apart.
        if (c == ' ' && (r.empty() || r.back() == ' ')) continue;
        r += c;
    }
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// An error box as one line: its description, then where it arose.
std::string DescripcionError(std::string_view caja) {
    // Takes the box apart by its labels. With Formulario: oS, then Procedimiento: P, then Error
    // División por cero, on separate lines, the result is División por cero (oS, P).
    const std::string texto(caja);
    const auto linea = [&](std::string_view prefijo) -> std::string {
        const auto i = texto.find(prefijo);
        if (i == std::string::npos) return {};
        const auto inicio = i + prefijo.size();
        // When no line break follows, find returns npos. The count is then larger than what is
        // left, and substr stops at the end of the text.
        return texto.substr(inicio, texto.find(kSaltoLinea, inicio) - inicio);
    };
    const std::string modulo = linea("Formulario: ");
    const std::string procedimiento = linea("Procedimiento: ");
    // The line break is part of the search, so the word Error inside a sentence, or at the very
    // start of the box, is not taken for the heading.
    const auto e = texto.find(std::string(kSaltoLinea) + "Error ");
    // A box without a module or an error line is not in the expected form, so its whole text is
    // kept on one line and nothing is lost.
    if (modulo.empty() || e == std::string::npos) return UnaLinea(texto);
    // The 6 is the length of the word Error with its blank. Everything after it to the end of the
    // box is the description, even over several lines.
    const std::string descripcion = UnaLinea(texto.substr(e + kSaltoLinea.size() + 6));
    if (descripcion.empty()) return procedimiento + " (" + modulo + ")";
    return descripcion + " (" + modulo + ", " + procedimiento + ")";
}


namespace {

namespace l13 = ley::desde2013;

// Cents as euros with two decimals, a JSON number.
nlohmann::json Euros(l13::Centimos c) { return nlohmann::json::parse(l13::TextoCentimos(c)); }
// Parsing the text gives a JSON number where assigning it would give a quoted string. It throws if
// the text is not valid JSON.
nlohmann::json Numero(const DecimalExacto& d) { return nlohmann::json::parse(d.Texto()); }

const char* NombreModalidad(l13::Modalidad2013 m) {
    switch (m) {
        case l13::Modalidad2013::Ordinaria: return "ordinaria";
        case l13::Modalidad2013::Demorada: return "demorada";
        case l13::Modalidad2013::AnticipadaVoluntaria: return "anticipada voluntaria";
        case l13::Modalidad2013::AnticipadaInvoluntaria: return "anticipada involuntaria";
        case l13::Modalidad2013::Parcial: return "parcial";
    }
    // Reached just by a value outside the cases above. The switch has no default, so a compiler
    // can warn when a new modality is left without a name.
    return "";
}

nlohmann::json VentanaJson(const l13::CalculoVentana& v) {
    // A braced list of pairs that start with a string becomes a JSON object. An entry of another
    // shape would turn the whole list into an array.
    return {{"regla", v.regla},
            {"norma", v.norma},
            {"desde", l13::TextoMes(v.primero)},
            {"hasta", l13::TextoMes(v.ultimo)},
            {"meses", v.meses},
            {"mesesQueCuentan", v.mejores},
            {"divisor", Numero(v.divisor)},
            {"sumaNominal", Euros(v.sumaNominal)},
            {"sumaActualizada", Euros(v.sumaActualizada)},
            {"suma", Euros(v.total)},
            {"baseReguladora", Euros(v.baseReguladora)}};
}

}  // namespace

// Optional parts are written just when present, so a reader has to test for reduccion, demora,
// topeAnticipada and otraVentana before using them. The other keys are set on each call.
nlohmann::json Ley2013Json(const Ley2013& l) {
    using nlohmann::json;
    json j;
    j["hechoCausante"] = l.hechoCausante.texto();
    j["carrera"] = {{"dias", l.carrera.dias}, {"anos", l.carrera.anos}, {"meses", l.carrera.meses}};
    j["edadOrdinaria"] = {{"anos", l.edadOrdinaria.edad.anos},
                          {"meses", l.edadOrdinaria.edad.meses},
                          {"fecha", l.edadOrdinaria.fecha.texto()}};
    j["carencia"] = l.carencia.cumple;
    j["modalidad"] = NombreModalidad(l.modalidad);
    j["conPension"] = l.conPension;
    j["motivos"] = l.motivos;
    // The applied window is the starting object, and the final amount and the compared window are
    // added to it. It is completed before being assigned to j, which takes a copy.
    json br = VentanaJson(l.base.aplicada);
    br["importe"] = Euros(l.base.importe);
    if (l.base.comparada) br["otraVentana"] = VentanaJson(*l.base.comparada);
    j["baseReguladora"] = br;
    j["porcentaje"] = Numero(l.porcentaje.porcentaje);
    j["porcentajeTotal"] = Numero(l.porcentajeTotal);
    if (l.reduccion) {
        j["reduccion"] = {{"tipo", l.reduccion->tipo == l13::Anticipada::Involuntaria ? "involuntaria" : "voluntaria"},
                          {"meses", l.reduccion->meses},
                          {"trimestres", l.reduccion->trimestres},
                          {"coeficiente", Numero(l.reduccion->coeficiente)}};
        // Has to follow the assignment of reduccion, which replaces the whole value and would wipe
        // out faltas if it came later.
        if (l.acceso) j["reduccion"]["faltas"] = l.acceso->faltas;
    }
    if (l.demora) {
        json d = {{"anosCompletos", l.demora->anosCompletos},
                  {"porcentajeAdicional", Numero(l.demora->porcentajeAdicional)}};
        // The lump sum of option b, from 2022: shown beside, not chosen.
        if (l.demora->tantoAlzado) d["tantoAlzadoAlternativo"] = Euros(*l.demora->tantoAlzado);
        // The excess over the cap is shown when there is some. With no excess both keys are left
        // out, not written as zero.
        if (l.demoraConTope && l.demoraConTope->cantidadAnual > 0) {
            d["cantidadAnualPorEncimaDelTope"] = Euros(l.demoraConTope->cantidadAnual);
            d["porPaga"] = Euros(l.demoraConTope->porPaga);
        }
        j["demora"] = d;
    }
    j["importeAntesDelTope"] = Euros(l.antesDelTope);
    j["pensionMaxima"] = Euros(l.cuantia.tope);
    // The cap of an early retirement: the maximum less its cut per quarter (art. 210.3-4), or DT 34.
    if (l.anticipada) j["topeAnticipada"] = Euros(l.anticipada->tope);
    j["importeTrasTope"] = Euros(l.trasTope);
    j["complementoMinimos"] = Euros(l.complementoMinimos);
    // The two complements are written even when they do not apply, as 0, so that a reader can add
    // them up without testing for the keys.
    j["complementoMaternidad"] = Euros(l.maternidad.aplica ? l.maternidad.importe : 0);
    j["complementoBrecha"] = Euros(l.brecha.aplica ? l.brecha.importe : 0);
    j["pension"] = Euros(l.pension);
    j["lecturasInciertas"] = l.traza.lecturasInciertas;
    return j;
}

// Lays out a comparison already made; nothing is chosen here. The amounts pass through Euros so
// that they come out as numbers in euros, not as cents.
nlohmann::json ClausulaJson(const ComparacionClausula& c) {
    return {{"leyTomada", c.leyTomada},
            {"importeLeyTomada", Euros(c.importeTomada)},
            {"otraLey", c.otraLey},
            {"otraLeyConPension", c.otraConPension},
            {"importeOtraLey", Euros(c.importeOtraLey)}};
}

}  // namespace jub::cli
