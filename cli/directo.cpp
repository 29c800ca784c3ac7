#include "cli/directo.h"

#include "cli/salida.h"

namespace jub::cli {
namespace {

// Digits, at most one decimal mark ("," or ".") followed by one or two
// digits: the value in hundredths. Anything else: nothing.
std::optional<std::int64_t> Centesimas(std::string_view t, std::size_t maxEnteras) {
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
    return v + (decimales == 1 ? d * 10 : d);
}

// A year of four digits or a month of two, as the bases rows write them.
int Numero(const std::string& t, std::size_t cifras, int minimo, int maximo) {
    if (t.size() != cifras) return 0;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v >= minimo && v <= maximo ? v : 0;
}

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
        if (const auto c = Centesimas(p.TiempoParcial, 7)) q.tiempoParcial = static_cast<std::int32_t>(*c);
        else q.tiempoParcialTecleado = p.TiempoParcial.empty() ? std::string(" ") : p.TiempoParcial;
        x.periodos.push_back(std::move(q));
    }
    x.bases.reserve(e.meses.size());
    for (const BaseEntrada& b : e.meses) {
        calculo::BaseEntrada q;
        q.ano = Numero(b.Ano, 4, 1, 9999);
        q.mes = Numero(b.Mes, 2, 1, 12);
        if (q.ano == 0 || q.mes == 0) q.ano = q.mes = 0;
        q.etiqueta = b.Mes + "/" + b.Ano;
        q.centimos = Centesimas(b.Base, 12);
        if (q.centimos) {
            const std::int64_t c = *q.centimos;
            const std::string propio = std::to_string(c / 100) + "," + static_cast<char>('0' + (c % 100) / 10) +
                                       static_cast<char>('0' + c % 10);
            if (propio != b.Base) q.texto = b.Base;
        } else {
            q.texto = b.Base;
        }
        x.bases.push_back(std::move(q));
    }
    x.relleno = e.relleno == "Máximas"   ? calculo::Relleno::Maximas
                : e.relleno == "Mínimas" ? calculo::Relleno::Minimas
                                         : calculo::Relleno::Ninguno;
    x.modalidad = e.OpcionJubilacion;
    x.cese = e.CeseForzoso;
    x.conyuge = e.Conyuge;
    x.porcentajeParcial = e.PorcentajeJubParcial;
    return x;
}

std::string MensajeRechazo(const calculo::Rechazo& r, const EscenarioEntrada& e) {
    const std::string mensaje = r.mensaje.empty() ? std::string("sin mensaje") : r.mensaje;
    switch (r.campo) {
        case calculo::CampoRechazo::Supuesto: return "El supuesto no se ha podido crear: " + mensaje;
        case calculo::CampoRechazo::Periodo: {
            const std::string donde = "Periodo " + std::to_string(r.periodo + 1) + ": ";
            if (r.regimenDesconocido)
                return donde + "el régimen \"" + e.periodos.at(r.periodo).Regimen + "\" no es uno de los de la lista.";
            return donde + mensaje;
        }
        case calculo::CampoRechazo::Modalidad: {
            std::string habilitadas;
            for (int k : r.modalidadesHabilitadas) habilitadas += (habilitadas.empty() ? "" : ", ") + std::to_string(k);
            return "La modalidad " + std::to_string(e.OpcionJubilacion) + " no está disponible; las disponibles son: " +
                   (habilitadas.empty() ? std::string("ninguna") : habilitadas) + ".";
        }
        case calculo::CampoRechazo::Base:
        case calculo::CampoRechazo::PorcentajeParcial: break;  // these do not stop the calculation
    }
    return mensaje;
}

namespace {

nlohmann::json Salida(const calculo::Resultado& r) {
    nlohmann::json pantalla = nlohmann::json::object();
    for (const auto& [control, texto] : r.pantallaBases) pantalla["bases." + control] = texto;
    for (const auto& [control, texto] : r.pantallaResumen) pantalla[control] = texto;
    nlohmann::json avisos = nlohmann::json::array();
    for (const auto& d : r.diagnosticos) {
        const char* tipo = d.severidad == calculo::Severidad::Informacion ? "informacion"
                           : d.severidad == calculo::Severidad::Error     ? "error"
                                                                          : "pregunta";
        avisos.push_back({{"tipo", tipo}, {"titulo", d.titulo}, {"texto", d.texto}});
    }
    return {{"resultado", ResultadoJson(r.supuesto)},
            {"opcionesHabilitadas", r.modalidadesHabilitadas},
            {"pantalla", pantalla},
            {"pantallaFinal", r.ventanaFinal},
            {"avisos", avisos}};
}

}  // namespace

nlohmann::json DocumentoDe(const calculo::Resultado& r, const EscenarioEntrada& e) {
    if (r.rechazo) return {{"rechazo", MensajeRechazo(*r.rechazo, e)}};
    nlohmann::json d = Salida(r);
    d["bases"] = nlohmann::json::parse(BasesJson(r.supuesto));
    return d;
}

std::string LineaLote(const calculo::Resultado& r, const EscenarioEntrada& e) {
    if (r.rechazo) return nlohmann::json{{"rechazo", MensajeRechazo(*r.rechazo, e)}}.dump();
    return TextoSalida(Salida(r), BasesJson(r.supuesto), false);
}

}  // namespace jub::cli
