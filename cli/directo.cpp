/*
 * Stands between the command line and the calculation. On the way in, EntradaDe turns the texts of
 * a checked scenario into typed values, keeping the original text where the typed form would lose
 * it. On the way out, Rechazado looks first for an error box or a refusal, and only when there is
 * neither does Responder write the full result. DocumentoDe and LineaLote both go through
 * Responder, so a single run and a batch decide alike what counts as refused. No state is kept
 * between calls.
 */
#include "cli/directo.h"

#include <algorithm>

#include "cli/salida.h"
#include "engine/explicacion.h"
#include "startup/texto.h"

namespace jub::cli {
namespace {

// Digits, at most one decimal mark ("," or ".") followed by one or two
// digits: the value in hundredths. Anything else: nothing.
std::optional<std::int64_t> Centesimas(std::string_view t, std::size_t maxEnteras) {
    // maxEnteras bounds the value as well as the form, leading zeros included: 12 whole digits
    // stay far within 64 bits even after the multiplication by 100. Signs, spaces and thousands
    // separators are refused, and so are ",5" and "12,".
    std::int64_t v = 0;
    std::size_t i = 0, enteras = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
        v = v * 10 + (t[i++] - '0');
        if (++enteras > maxEnteras) return std::nullopt;
    }
    if (enteras == 0) return std::nullopt;
    v *= 100;
    if (i == t.size()) return v;
    if (t[i] != ',' && t[i] != '.') return std::nullopt;
    ++i;
    const std::size_t decimales = t.size() - i;
    if (decimales < 1 || decimales > 2) return std::nullopt;
    std::int64_t d = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        d = d * 10 + (t[i] - '0');
    }
    // A single decimal is tenths: "1234,5" gives 123400 + 5 * 10 = 123450, the same as "1234,50".
    return v + (decimales == 1 ? d * 10 : d);
}

// A year of four digits or a month of two, as the bases rows write them.
int Numero(const std::string& t, std::size_t cifras, int minimo, int maximo) {
    // 0 means "not valid", which works because both callers ask for a minimum of 1. The length
    // must match exactly, so a month written "3" gives 0 and "03" gives 3.
    if (t.size() != cifras) return 0;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v >= minimo && v <= maximo ? v : 0;
}

// A text that is not a date quietly becomes the default Fecha. Scenarios from LeerEscenario do not
// reach that case, as it has already refused such texts.
Fecha FechaDe(const std::string& t) { return Fecha::leer(t).value_or(Fecha()); }

}  // namespace

calculo::Entrada EntradaDe(const EscenarioEntrada& e) {
    calculo::Entrada x;
    x.nombre = e.Nombre;
    x.nacimiento = FechaDe(e.FNacimiento);
    x.jubilacion = FechaDe(e.fJubilacion);
    x.diasPenosidad = e.DiasPenosidad;
    x.periodos.reserve(e.periodos.size());
    for (const PeriodoEntrada& p : e.periodos) {
        calculo::PeriodoEntrada q;
        q.regimen = p.Regimen;
        q.empresa = p.Empresa;
        q.desde = FechaDe(p.Desde);
        q.hasta = FechaDe(p.Hasta);
        // Seven whole digits give at most 999999999 hundredths, which fits the 32-bit field;
        // raising the limit would break the cast. Any other text travels as it was typed, for the
        // calculation to judge, with an empty one sent as a single space so that the field is not
        // left empty.
        if (const auto c = Centesimas(p.TiempoParcial, 7)) q.tiempoParcial = static_cast<std::int32_t>(*c);
        else q.tiempoParcialTecleado = p.TiempoParcial.empty() ? std::string(" ") : p.TiempoParcial;
        x.periodos.push_back(std::move(q));
    }
    x.bases.reserve(e.meses.size());
    for (const BaseEntrada& b : e.meses) {
        calculo::BaseEntrada q;
        q.ano = Numero(b.Ano, 4, 1, 9999);
        q.mes = Numero(b.Mes, 2, 1, 12);
        // Year and month are valid together or both 0, so "13" of "1999" does not pass as a year
        // without a month. The label below keeps the texts as given.
        if (q.ano == 0 || q.mes == 0) q.ano = q.mes = 0;
        q.etiqueta = b.Mes + "/" + b.Ano;
        q.centimos = Centesimas(b.Base, 12);
        if (q.centimos) {
            const std::int64_t c = *q.centimos;
            // Rebuilds the amount with a comma and two decimals and keeps the original text only
            // if it differs. "1234,5" is 123450 hundredths, rebuilt as "1234,50", so its text is
            // kept; for "1234,50" the number is enough.
            const std::string propio = std::to_string(c / 100) + "," + static_cast<char>('0' + (c % 100) / 10) +
                                       static_cast<char>('0' + c % 10);
            if (propio != b.Base) q.texto = b.Base;
        } else {
            // No amount could be read, so the text is all that is left of what was given.
            q.texto = b.Base;
        }
        x.bases.push_back(std::move(q));
    }
    // Any text other than the two words, the empty one included, means no filling; LeerEscenario
    // has already refused unknown words.
    x.relleno = e.relleno == "Máximas"   ? calculo::Relleno::Maximas
                : e.relleno == "Mínimas" ? calculo::Relleno::Minimas
                                         : calculo::Relleno::Ninguno;
    x.modalidad = e.OpcionJubilacion;
    x.cese = e.CeseForzoso;
    x.conyuge = e.Conyuge;
    x.porcentajeParcial = e.PorcentajeJubParcial;
    x.sexo = e.Sexo == "H" ? calculo::Sexo::Hombre : e.Sexo == "M" ? calculo::Sexo::Mujer : calculo::Sexo::NoDado;
    x.hijos = e.Hijos;
    x.clausulaTransitoria = e.ClausulaTransitoria;
    return x;
}

nlohmann::json AvisosJson(const calculo::Resultado& r) {
    nlohmann::json avisos = nlohmann::json::array();
    for (const auto& d : r.diagnosticos) {
        // Whatever is neither information nor error is written as a question, so a new severity
        // would also end up there unless it is added here.
        const char* tipo = d.severidad == calculo::Severidad::Informacion ? "informacion"
                           : d.severidad == calculo::Severidad::Error     ? "error"
                                                                          : "pregunta";
        avisos.push_back({{"tipo", tipo}, {"titulo", d.titulo}, {"texto", d.texto}});
    }
    return avisos;
}

namespace {

nlohmann::json Salida(const calculo::Resultado& r) {
    // The prefix keeps a control of the bases window from being overwritten by one of the same
    // name in the summary, since both share one object.
    nlohmann::json pantalla = nlohmann::json::object();
    for (const auto& [control, texto] : r.pantallaBases) pantalla["bases." + control] = texto;
    for (const auto& [control, texto] : r.pantallaResumen) pantalla[control] = texto;
    nlohmann::json salida = {{"resultado", ResultadoJson(r.supuesto)},
                             {"opcionesHabilitadas", r.modalidadesHabilitadas},
                             {"pantalla", pantalla},
                             {"pantallaFinal", r.ventanaFinal},
                             {"avisos", AvisosJson(r)},
                             {"Ley", r.ley}};
    // These two keys appear only when the result holds that part; a reader of the output must not
    // count on them.
    if (r.ley2013) salida["ley2013"] = Ley2013Json(*r.ley2013);
    if (r.clausula) salida["clausula"] = ClausulaJson(*r.clausula);
    return salida;
}

}  // namespace


namespace {

std::string clave(std::string_view nombre) { return "\"" + std::string(nombre) + "\""; }

// The messages of the boxes (not the questions) of a refused step, one after
// the other, each on one line.
std::string Mensajes(const calculo::Resultado& r, const calculo::Rechazo& x) {
    std::string m;
    // The refusal marks its own boxes as the half-open range from desde to hasta, cut here to the
    // boxes that exist. An empty text means that there was nothing to quote, and conMensaje then
    // falls back on its own wording.
    for (std::size_t i = x.desde; i < x.hasta && i < r.diagnosticos.size(); ++i) {
        const auto& d = r.diagnosticos[i];
        if (d.severidad == calculo::Severidad::Aviso) continue;
        if (!m.empty()) m += ' ';
        m += UnaLinea(d.texto);
    }
    return m;
}

// The first month and the last of the bases window, "(de mm/yyyy a mm/yyyy)".
std::string PeriodoDeBases(const clsSupuesto& s) {
    // Relies on the rows running from the latest month to the earliest: the first row not deleted
    // is the last month, and the one left at the end of the loop is the first. In another order
    // the range would read backwards. Without live rows the result is empty and the message goes
    // without a range.
    const FilaBase* ultima = nullptr;
    const FilaBase* primera = nullptr;
    for (const auto& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        if (!ultima) ultima = &f;
        primera = &f;
    }
    if (!primera) return {};
    return " (de " + primera->Mes + "/" + primera->Ano + " a " + ultima->Mes + "/" + ultima->Ano + ")";
}

// The refusal as the command line says it: the key it concerns and what the
// window said.
std::string TextoRechazo(const calculo::Resultado& r, const calculo::Rechazo& x, const EscenarioEntrada& e) {
    using calculo::CampoRechazo;
    const std::string m = Mensajes(r, x);
    // What the window said comes first, then the caller's default, then a general sentence, so
    // that a refusal is not left without a reason.
    const auto conMensaje = [&](const std::string& donde, std::string_view porDefecto = "") {
        return donde + ": " +
               (!m.empty() ? m : porDefecto.empty() ? std::string("la ventana no admite el dato.") : std::string(porDefecto));
    };
    switch (x.campo) {
        case CampoRechazo::Supuesto:
            return conMensaje(x.clave.empty() ? std::string("El supuesto") : clave(x.clave),
                              "el supuesto no se ha podido crear.");
        case CampoRechazo::Periodo: {
            // The index counts from 0 and the message from 1, as in the messages of LeerEscenario.
            const std::string donde = "Periodo " + std::to_string(x.periodo + 1);
            if (x.regimenDesconocido)
                return donde + ": el régimen \"" + e.periodos.at(x.periodo).Regimen + "\" no es uno de los de la lista.";
            return conMensaje(x.clave.empty() ? donde : donde + " (" + clave(x.clave) + ")");
        }
        case CampoRechazo::Modalidad: {
            std::string habilitadas;
            for (int k : x.modalidadesHabilitadas) habilitadas += (habilitadas.empty() ? "" : ", ") + std::to_string(k);
            return "La modalidad " + std::to_string(e.OpcionJubilacion) + " no está disponible; las disponibles son: " +
                   (habilitadas.empty() ? std::string("ninguna") : habilitadas) + ".";
        }
        case CampoRechazo::Base: {
            // Here x.periodo is a position in the list of months, not of periods.
            const BaseEntrada& b = e.meses.at(x.periodo);
            const std::string donde = "Base de " + b.Mes + "/" + b.Ano + " (\"" + b.Base + "\")";
            const auto& t = r.supuesto.rsBases.filas();
            // Compares the texts as written, so a month "1" does not match a row "01" and is
            // reported as outside the window.
            const bool enVentana = std::any_of(t.begin(), t.end(), [&](const FilaBase& f) {
                return f.estado != FilaBase::Estado::Borrada && f.Ano == b.Ano && f.Mes == b.Mes;
            });
            if (!enVentana)
                return donde + ": el mes no pertenece al periodo de bases" + PeriodoDeBases(r.supuesto) + ".";
            return conMensaje(donde);
        }
        case CampoRechazo::PorcentajeParcial:
            if (x.recortado)
                return clave("PorcentajeJubParcial") + ": \"" + e.PorcentajeJubParcial + "\" tiene más de 5 caracteres.";
            return conMensaje(clave(x.clave));
        case CampoRechazo::DiasPenosidad:
        case CampoRechazo::Periodos:
        case CampoRechazo::Bases:
        case CampoRechazo::Opciones: return conMensaje(clave(x.clave));
    }
    return conMensaje(clave(x.clave));
}

}  // namespace

std::optional<Respuesta> Rechazado(const calculo::Resultado& r, const EscenarioEntrada& e) {
    // The first refusal: those that do not stop the calculation come before
    // the one that stops it.
    const calculo::Rechazo* x = !r.rehusados.empty() ? &r.rehusados.front() : r.rechazo ? &*r.rechazo : nullptr;
    // An error box shown before the refusal (or anywhere, without one) is a
    // failure of the run.
    const std::size_t hasta = x ? x->hasta : r.diagnosticos.size();
    // The search runs up to the end of the refusal's own boxes. With a refusal that ends at 3, an
    // error at position 1 gives code 1, while one at position 5 is not looked at and the answer is
    // the refusal, code 2.
    for (std::size_t i = 0; i < hasta && i < r.diagnosticos.size(); ++i)
        if (r.diagnosticos[i].severidad == calculo::Severidad::Error)
            return Respuesta{1, DescripcionError(r.diagnosticos[i].texto)};
    if (x) return Respuesta{2, TextoRechazo(r, *x, e)};
    return std::nullopt;
}

Respuesta Responder(const calculo::Resultado& r, const EscenarioEntrada& e, bool sangria, bool explicar) {
    // The refusal is settled before anything is written, so a refused scenario yields no partial
    // result. The explanation is worked out only when asked for.
    if (auto negativa = Rechazado(r, e)) return std::move(*negativa);
    return {0, TextoSalida(Salida(r), BasesJson(r.supuesto), sangria,
                           explicar ? ExplicacionTexto(Explicar(r.supuesto)) : std::string())};
}

nlohmann::json DocumentoDe(const calculo::Resultado& r, const EscenarioEntrada& e) {
    // The text is written and then parsed back, so the document holds what the command line prints
    // and not a second version built apart.
    const Respuesta x = Responder(r, e, false, false);
    if (x.codigo != 0) return {{x.codigo == 2 ? "rechazo" : "error", x.texto}};
    return nlohmann::json::parse(x.texto);
}

std::string LineaLote(const calculo::Resultado& r, const EscenarioEntrada& e) {
    const Respuesta x = Responder(r, e, false, false);
    // Without an indent dump gives a single line and escapes line breaks inside the reason, which
    // keeps the batch at one line per scenario.
    if (x.codigo != 0) return nlohmann::json{{x.codigo == 2 ? "rechazo" : "error", x.texto}}.dump();
    return x.texto;
}

}  // namespace jub::cli
