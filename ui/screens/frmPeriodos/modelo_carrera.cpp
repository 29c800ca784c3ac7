#include "ui/screens/frmPeriodos/modelo_carrera.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/scenario/clsSupuesto.h"
#include "startup/numeros.h"
#include "startup/texto.h"
#include "ui/screens/frmPeriodos/modelo.h"

namespace jub {
namespace {

constexpr std::string_view kCodigosSituacion[] = {"PARO", "INCA", "INVA", "DESE", "SUBS", "CONV", "SMO"};

bool EsAlgunaSituacion(std::string_view empresa) {
    return std::any_of(std::begin(kCodigosSituacion), std::end(kCodigosSituacion),
                       [&](std::string_view c) { return clsSupuesto::EsSituacion(empresa, c); });
}

struct Fechas {
    Fecha alta, baja;
};

std::optional<Fechas> LeerFechas(const FilaPeriodo& f) {
    const auto alta = Fecha::leer(f.FAlta), baja = Fecha::leer(f.FBaja);
    if (!alta || !baja || *baja < *alta) return std::nullopt;
    return Fechas{*alta, *baja};
}

// Adds a stretch, joining it to the last one when they touch.
void Juntar(std::vector<TramoCarrera>& tramos, Fecha desde, Fecha hasta) {
    if (!tramos.empty() && tramos.back().hasta + 1 >= desde) {
        tramos.back().hasta = std::max(tramos.back().hasta, hasta);
        return;
    }
    tramos.push_back({desde, hasta});
}

std::string TextoTramo(std::string_view que, const TramoCarrera& t, std::string_view cola) {
    std::string r(que);
    r += " del " + t.desde.texto() + " al " + t.hasta.texto() + ": " + std::to_string(t.Dias());
    r += t.Dias() == 1 ? " día" : " días";
    r += cola;
    return r;
}

}  // namespace

double DibujoCarrera::Posicion(Fecha f) const {
    const double total = std::max<std::int32_t>(1, hasta - desde);
    return static_cast<double>(f - desde) / total;
}

DibujoCarrera DisponerCarrera(const ListaPeriodos& periodos, const ListaPeriodos& netosTodos, Fecha jubilacion,
                              int seleccionada) {
    DibujoCarrera d;
    d.jubilacion = jubilacion;
    d.seleccionada = seleccionada;

    // Lanes: the regimes present, in the order of the drop-down list; a
    // regime outside it (older stored data) after them.
    auto carril = [&](std::string_view regimen) {
        for (std::size_t i = 0; i < d.carriles.size(); ++i)
            if (d.carriles[i] == regimen) return static_cast<int>(i);
        d.carriles.emplace_back(regimen);
        return static_cast<int>(d.carriles.size() - 1);
    };
    for (auto r : ModeloPeriodos::kRegimenesLista)
        if (std::any_of(periodos.begin(), periodos.end(), [&](const FilaPeriodo& f) { return RTrim(f.Regimen) == r; }))
            carril(r);

    for (std::size_t i = 0; i < periodos.size(); ++i) {
        const FilaPeriodo& f = periodos[i];
        const auto fechas = LeerFechas(f);
        if (!fechas) continue;
        BarraCarrera b;
        b.carril = carril(RTrim(f.Regimen));
        b.alta = fechas->alta;
        b.baja = fechas->baja;
        b.situacion = EsAlgunaSituacion(f.Empresa);
        // As the consolidation takes them: a percentage that cannot be read
        // keeps the period out too.
        const auto porcentaje = LeerNumero(f.TiempoParcial);
        b.cuenta = !clsSupuesto::EnParoIncaInva(f.Empresa) && porcentaje.has_value();
        b.fila = i;
        b.empresa = Trim(f.Empresa);
        if (porcentaje && *porcentaje > 0 && *porcentaje < 100) {
            b.jornada = *porcentaje / 100.0;
            b.tiempoParcial = Trim(f.TiempoParcial);
        }
        d.barras.push_back(b);
    }
    if (d.barras.empty()) return d;

    // The consolidated rows, in order of start. Within the list the rows do
    // not overlap, and they are cut wherever the set of periods covering
    // them changes: a row covered by two or more of the periods that the
    // list takes in is a stretch whose days were counted once.
    std::vector<Fechas> netos;
    for (const auto& f : netosTodos)
        if (const auto fechas = LeerFechas(f)) netos.push_back(*fechas);
    std::sort(netos.begin(), netos.end(), [](const Fechas& a, const Fechas& b) { return a.alta < b.alta; });
    // Each overlap is marked on the lanes of the periods covering it.
    std::vector<std::vector<TramoCarrera>> porCarril(d.carriles.size());
    for (const auto& n : netos) {
        int cubren = 0;
        std::vector<bool> carriles(d.carriles.size(), false);
        for (const auto& b : d.barras)
            if (b.cuenta && b.alta <= n.alta && b.baja >= n.baja) {
                ++cubren;
                carriles[static_cast<std::size_t>(b.carril)] = true;
            }
        if (cubren < 2) continue;
        Juntar(d.superpuestos, n.alta, n.baja);
        for (std::size_t c = 0; c < carriles.size(); ++c)
            if (carriles[c]) Juntar(porCarril[c], n.alta, n.baja);
    }
    for (std::size_t c = 0; c < porCarril.size(); ++c)
        for (const auto& t : porCarril[c]) d.marcasSuperpuesto.push_back({static_cast<int>(c), t});

    // Gaps: from the first start to the retirement date (or to the last
    // consolidated day when there is none), what no consolidated row covers.
    Fecha inicio = d.barras.front().alta, ultimo = d.barras.front().baja;
    for (const auto& b : d.barras) {
        inicio = std::min(inicio, b.alta);
        ultimo = std::max(ultimo, b.baja);
    }
    Fecha fin = jubilacion;
    if (fin.vacia()) {
        fin = inicio - 1;
        for (const auto& n : netos) fin = std::max(fin, n.baja);
    }
    Fecha libre = inicio;  // first day not yet known to be covered
    for (const auto& n : netos) {
        if (libre > fin) break;
        if (n.alta > libre) d.lagunas.push_back({libre, std::min(n.alta - 1, fin)});
        libre = std::max(libre, n.baja + 1);
    }
    if (libre <= fin) d.lagunas.push_back({libre, fin});

    // The axis in whole years, the retirement date included.
    if (!jubilacion.vacia()) ultimo = std::max(ultimo, jubilacion);
    d.desde = Fecha::desdeAMD(inicio.ano(), 1, 1);
    d.hasta = Fecha::desdeAMD(ultimo.ano() + 1, 1, 1);
    return d;
}

Rgb ColorRegimen(std::string_view regimen) {
    // In the order of the drop-down list.
    static constexpr Rgb kColores[] = {{70, 110, 170}, {190, 120, 40}, {60, 140, 80},
                                       {130, 90, 160}, {60, 60, 60},  {170, 70, 90}};
    static_assert(std::size(kColores) == ModeloPeriodos::kRegimenesLista.size());
    const std::string r = RTrim(regimen);
    for (std::size_t i = 0; i < ModeloPeriodos::kRegimenesLista.size(); ++i)
        if (ModeloPeriodos::kRegimenesLista[i] == r) return kColores[i];
    return {150, 150, 150};
}

std::string TextoBarra(const DibujoCarrera& d, const BarraCarrera& b) {
    std::string r;
    if (b.carril >= 0 && static_cast<std::size_t>(b.carril) < d.carriles.size()) r = d.carriles[static_cast<std::size_t>(b.carril)];
    if (!b.empresa.empty()) r += (r.empty() ? "" : " - ") + b.empresa;
    r += "\ndel " + b.alta.texto() + " al " + b.baja.texto();
    if (b.Parcial()) r += "\nTiempo parcial: " + b.tiempoParcial + " % de la jornada";
    if (!b.cuenta) r += "\nNo se cuenta como cotizado";
    return r;
}

std::string TextoSuperpuesto(const TramoCarrera& t) {
    return TextoTramo("Periodos superpuestos", t, " contados una vez");
}

std::string TextoLaguna(const TramoCarrera& t) { return TextoTramo("Sin cotizar", t, ""); }

}  // namespace jub
