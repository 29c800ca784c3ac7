#include "engine/explorador.h"

#include <exception>
#include <thread>

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/bases.h"
#include "engine/ley.h"
#include "engine/modalidades.h"
#include "startup/arranque.h"
#include "startup/numeros.h"
#include "startup/texto.h"

namespace jub::explorador {
namespace {

// Whether a date's calculation gives an amount: not refused, and not a
// modality the law of the date gives no amount for (partial retirement
// under the later law), which is drawn and counted as no point, not a zero.
bool conImporte(const calculo::Resultado& r) { return !r.rechazo && !(r.ley2013 && !r.ley2013->conPension); }

Fecha finDeMes(int ano, int mes) {
    return mes == 12 ? Fecha::desdeAMD(ano, 12, 31) : Fecha::desdeAMD(ano, mes + 1, 1) - 1;
}
Fecha finDeMes(Fecha f) { return finDeMes(f.ano(), f.mes()); }
Fecha siguienteFinDeMes(Fecha f) { return f.mes() == 12 ? finDeMes(f.ano() + 1, 1) : finDeMes(f.ano(), f.mes() + 1); }

// The same day and month, so many years later (29 February: 1 March).
Fecha cumpleanos(Fecha nacimiento, int anos) {
    const int a = nacimiento.ano() + anos;
    if (nacimiento.mes() == 2 && nacimiento.dia() == 29 && finDeMes(a, 2).dia() == 28)
        return Fecha::desdeAMD(a, 3, 1);
    return Fecha::desdeAMD(a, nacimiento.mes(), nacimiento.dia());
}

// The period that ends last (the first of them in the list when two do).
const calculo::PeriodoEntrada* ultimo(const std::vector<calculo::PeriodoEntrada>& periodos) {
    const calculo::PeriodoEntrada* u = nullptr;
    for (const auto& p : periodos)
        if (!u || u->hasta < p.hasta) u = &p;
    return u;
}

// The typed base of the latest month (the first given, when a month is
// given twice), or nullptr.
const calculo::BaseEntrada* ultimaBase(const calculo::Entrada& e) {
    const calculo::BaseEntrada* u = nullptr;
    for (const auto& b : e.bases)
        if (b.ano != 0 && b.centimos && *b.centimos > 0 && (!u || u->ano * 12 + u->mes < b.ano * 12 + b.mes)) u = &b;
    return u;
}

std::string euros(double v) { return Formato(v, "###,###,##0.00") + " €"; }
// An amount as the decimal it stands for, to the cent.
double cifra(double v) { return DecimalExacto::De(v).Redondeado(2).ComoDouble(); }

}  // namespace

calculo::Entrada EntradaDe(const clsSupuesto& s) {
    calculo::Entrada e;
    e.numero = s.Numero;
    e.nombre = s.Nombre;
    e.nacimiento = s.FNacimiento;
    e.jubilacion = s.fJubilacion();
    e.diasPenosidad = s.DiasPenosidad();
    for (const FilaPeriodo& f : s.Periodos) {
        const auto desde = Fecha::leer(f.FAlta), hasta = Fecha::leer(f.FBaja);
        if (!desde || !hasta) continue;
        calculo::PeriodoEntrada p;
        p.regimen = f.Regimen;
        p.empresa = f.Empresa;
        p.desde = *desde;
        p.hasta = *hasta;
        const auto c = LeerCentimos(f.TiempoParcial);
        if (c) p.tiempoParcial = static_cast<std::int32_t>(*c);
        else p.tiempoParcialTecleado = f.TiempoParcial;
        e.periodos.push_back(std::move(p));
    }
    // The fills of the gaps (and the lift of a month contributed in part)
    // are made again by the calculation at every date; every other base is
    // the base of its month.
    bool maximas = false, minimas = false;
    for (const FilaBase& f : s.rsBases.filas()) {
        using O = FilaBase::Origen;
        if (f.estado == FilaBase::Estado::Borrada || Trim(f.Base).empty()) continue;
        if (f.origen == O::Laguna || f.origen == O::MinimoProporcional || f.origen == O::Ninguno) continue;
        maximas = maximas || f.origen == O::Maxima;
        minimas = minimas || f.origen == O::Minima;
        calculo::BaseEntrada b;
        b.ano = static_cast<int>(LeerNumero(f.Ano).value_or(0));
        b.mes = static_cast<int>(LeerNumero(f.Mes).value_or(0));
        b.etiqueta = f.Mes + "/" + f.Ano;
        b.centimos = LeerCentimos(f.Base);
        if (!b.centimos) b.texto = f.Base;
        e.bases.push_back(std::move(b));
    }
    // The fill the person chose, stored with the scenario; for one that did
    // not keep it, the fill its bases show.
    if (s.RellenoElegido == "Máximas") e.relleno = calculo::Relleno::Maximas;
    else if (s.RellenoElegido == "Mínimas") e.relleno = calculo::Relleno::Minimas;
    else e.relleno = maximas ? calculo::Relleno::Maximas : minimas ? calculo::Relleno::Minimas : calculo::Relleno::Ninguno;
    e.modalidad = s.OpcionJubilacion;
    e.cese = s.CeseForzoso;
    e.conyuge = s.Conyuge;
    e.sexo = s.Sexo == kMujer ? calculo::Sexo::Mujer : s.Sexo == kHombre ? calculo::Sexo::Hombre : calculo::Sexo::NoDado;
    e.hijos = s.Hijos;
    e.clausulaTransitoria = s.ClausulaTransitoria;
    if (s.PorcentajeJubParcial > 0) e.porcentajeParcial = TextoPorDefecto(s.PorcentajeJubParcial);
    return e;
}

RellenoAnadidos RellenoPropuesto(const calculo::Entrada& base) {
    if (base.relleno == calculo::Relleno::Maximas) return RellenoAnadidos::Maximas;
    if (base.relleno == calculo::Relleno::Minimas) return RellenoAnadidos::Minimas;
    return ultimaBase(base) ? RellenoAnadidos::UltimaBase : RellenoAnadidos::Minimas;
}

calculo::Entrada EnFecha(const calculo::Entrada& base, Fecha fecha, RellenoAnadidos relleno) {
    calculo::Entrada e = base;
    e.jubilacion = fecha;
    const calculo::PeriodoEntrada* u = ultimo(base.periodos);
    const bool sigueCotizando = u && !(u->hasta < base.jubilacion);
    std::vector<calculo::PeriodoEntrada> periodos;
    for (const auto& q0 : base.periodos) {
        if (fecha < q0.desde) continue;  // begins after the date
        calculo::PeriodoEntrada q = q0;
        if (fecha < q.hasta) q.hasta = fecha;
        else if (sigueCotizando && &q0 == u && q.hasta < fecha) q.hasta = fecha;
        periodos.push_back(std::move(q));
    }
    e.periodos = std::move(periodos);
    // Typed bases outside the date's window are not part of it.
    const auto [desde, hasta] = VentanaDeBases(fecha);
    std::vector<calculo::BaseEntrada> bases;
    for (const auto& b : base.bases) {
        const int m = b.ano * 12 + b.mes - 1;
        if (b.ano != 0 && m >= desde && m <= hasta) bases.push_back(b);
    }
    e.bases = std::move(bases);
    if (relleno == RellenoAnadidos::Maximas) e.relleno = calculo::Relleno::Maximas;
    else if (relleno == RellenoAnadidos::Minimas) e.relleno = calculo::Relleno::Minimas;
    else if (relleno == RellenoAnadidos::UltimaBase && sigueCotizando && u->hasta < fecha) {
        // The months from the one the last period ended in to the date's
        // month, within the window, that hold no base of their own.
        const calculo::BaseEntrada* ultima = ultimaBase(base);
        if (ultima) {
            const int primero = std::max(u->hasta.ano() * 12 + u->hasta.mes() - 1, desde);
            const int ultimoMes = std::min(fecha.ano() * 12 + fecha.mes() - 1, hasta);
            for (int m = primero; m <= ultimoMes; ++m) {
                const int ano = m / 12, mes = m % 12 + 1;
                const bool tiene = std::any_of(e.bases.begin(), e.bases.end(),
                                               [&](const calculo::BaseEntrada& b) { return b.ano == ano && b.mes == mes; });
                if (tiene) continue;
                calculo::BaseEntrada b;
                b.ano = ano;
                b.mes = mes;
                b.etiqueta = strZero(mes, 2) + "/" + strZero(ano, 4);
                b.centimos = ultima->centimos;
                e.bases.push_back(std::move(b));
            }
        }
    }
    return e;
}

std::pair<Fecha, Fecha> FechasExploradas(const calculo::Entrada& base, Fecha desde, Fecha hasta) {
    if (desde.vacia()) {
        // A bonified age reaches 60 before the real one.
        const Fecha antes = cumpleanos(base.nacimiento, ley::kEdadMinima) - base.diasPenosidad;
        const Fecha a52 = cumpleanos(base.nacimiento, ley::kEdadRealMinimaBonificada);
        desde = std::max(antes, a52);
    }
    if (hasta.vacia()) hasta = cumpleanos(base.nacimiento, 70);
    // The program takes retirement dates from 2000 on.
    desde = std::max(finDeMes(desde), finDeMes(2000, 1));
    // The last month end on or before it.
    if (!(finDeMes(hasta) == hasta)) hasta = Fecha::desdeAMD(hasta.ano(), hasta.mes(), 1) - 1;
    return {desde, hasta};
}

Exploracion Explorar(const calculo::Entrada& base, const calculo::Parametros& p, Fecha desde, Fecha hasta,
                     RellenoAnadidos relleno) {
    Exploracion x;
    x.relleno = relleno;
    const bool dadoDesde = !desde.vacia();
    const Fecha a60 = cumpleanos(base.nacimiento, ley::kEdadMinima);
    std::tie(desde, hasta) = FechasExploradas(base, desde, hasta);

    std::vector<Fecha> fechas;
    for (Fecha f = desde; !(hasta < f); f = siguienteFinDeMes(f)) fechas.push_back(f);
    // Every date's result has its place: grown once, never copied.
    x.puntos.resize(fechas.size());
    // The dates from `inicio` to `fin`, every `paso`-th, in order. Every
    // modality computed on a date shares the calculation up to the modality
    // window, which tells the modalities offered: the scenario's own when it
    // is offered, otherwise the first one; ordinary retirement besides, when
    // it is offered and another one is computed.
    auto explorarTramo = [&](std::size_t inicio, std::size_t fin, std::size_t paso) {
        auto elegir = [&](const std::vector<int>& abiertas) {
            const bool propia = base.modalidad != 0 &&
                                std::find(abiertas.begin(), abiertas.end(), base.modalidad) != abiertas.end();
            return propia ? base.modalidad : (abiertas.empty() ? 0 : abiertas.front());
        };
        for (std::size_t i = inicio; i < fin; i += paso) {
            Punto& punto = x.puntos[i];
            punto.fecha = fechas[i];
            calculo::Entrada e = EnFecha(base, fechas[i], relleno);
            calculo::HastaOpciones comun = calculo::CalcularHastaOpciones(e, p);
            const std::vector<int> ofrecidas = calculo::ModalidadesOfrecidas(comun);
            int modalidad = elegir(ofrecidas);
            const bool conOrdinaria = modalidad != kJubOrdinaria &&
                                      std::find(ofrecidas.begin(), ofrecidas.end(), kJubOrdinaria) != ofrecidas.end();
            std::optional<calculo::Resultado> ordinaria;
            if (conOrdinaria) {
                e.modalidad = kJubOrdinaria;
                ordinaria = calculo::CalcularDesdeOpciones(comun, e, p);
            }
            e.modalidad = modalidad;
            calculo::Resultado r = calculo::CalcularDesdeOpciones(std::move(comun), e, p);
            // The modalities open are those the calculation ends with (or
            // those the modality window offered when it refused one).
            std::vector<int> abiertas = r.modalidadesHabilitadas;
            const bool negada = r.rechazo && r.rechazo->campo == calculo::CampoRechazo::Modalidad;
            if (negada) abiertas = r.rechazo->modalidadesHabilitadas;
            // Should they differ from those offered, the date is calculated
            // again, whole, with the modality they call for.
            const int debida = elegir(abiertas);
            if (debida != modalidad || negada || (modalidad != 0 && r.supuesto.OpcionJubilacion != modalidad)) {
                modalidad = debida;
                e.modalidad = modalidad;
                r = calculo::Calcular(e, p);
                ordinaria.reset();
            }
            const bool ordinariaAbierta = std::find(abiertas.begin(), abiertas.end(), kJubOrdinaria) != abiertas.end();
            if (modalidad != kJubOrdinaria && ordinariaAbierta && !r.rechazo) {
                if (!ordinaria) {
                    e.modalidad = kJubOrdinaria;
                    ordinaria = calculo::Calcular(e, p);
                }
                punto.ordinaria = std::move(ordinaria);
            }
            punto.abiertas = std::move(abiertas);
            punto.modalidad = modalidad;
            punto.resultado = std::move(r);
        }
    };
    // Each date is a calculation of its own: with a second processor, every
    // other date is explored on it at the same time (alternate dates, so that
    // both share the dates where two modalities are computed).
    const std::size_t n = fechas.size();
    if (n >= 24 && std::thread::hardware_concurrency() >= 2) {
        std::exception_ptr fallo;
        std::thread segundo([&] {
            try {
                explorarTramo(1, n, 2);
            } catch (...) {
                fallo = std::current_exception();
            }
        });
        try {
            explorarTramo(0, n, 2);
        } catch (...) {
            segundo.join();
            throw;
        }
        segundo.join();
        if (fallo) std::rethrow_exception(fallo);
    } else {
        explorarTramo(0, n, 1);
    }

    // From the first date with a right, unless the dates were given or no date
    // gives one (then from the 60th birthday).
    if (!dadoDesde) {
        auto primero = std::find_if(x.puntos.begin(), x.puntos.end(), [](const Punto& q) { return !q.abiertas.empty(); });
        if (primero == x.puntos.end())
            primero = std::find_if(x.puntos.begin(), x.puntos.end(), [&](const Punto& q) { return !(q.fecha < finDeMes(a60)); });
        x.puntos.erase(x.puntos.begin(), primero);
    }

    // Milestones. A "first" milestone found on the first date explored may
    // have come earlier, outside the dates explored: it says so. The first
    // date with a right is a fact when the dates explored begin where a right
    // could first open, or when an earlier date explored had none.
    auto total = [](const Punto& q) { return DecimalExacto::De(q.resultado.supuesto.TotalBruto).ComoDouble(); };
    auto conDerecho = [](const Punto& q) { return !q.abiertas.empty() && conImporte(q.resultado); };
    auto nombre = [](int k) {
        const Modalidad* m = ModalidadDe(k);
        return std::string(m ? m->titulo : "modalidad");
    };
    // Where the text is long, the short name (one line of the report's table).
    auto corto = [](int k) { return std::string(NombreCorto(k)); };
    const Fecha primeraExplorada = x.puntos.empty() ? Fecha() : x.puntos.front().fecha;
    const bool desdeElPrincipio = !dadoDesde || !(FechasExploradas(base, {}, {}).first < primeraExplorada);
    std::map<int, bool> vista, cambioA;
    bool derecho = false, cien = false, sinReduccion = false, tope = false;
    bool evaluada = false;  // some date with a right was looked at before
    const Punto* anterior = nullptr;
    const Punto* mayor = nullptr;
    double mayorSubida = 0;
    const Punto* previo = nullptr;  // the date before, with a right or not
    for (const Punto& q : x.puntos) {
        const clsSupuesto& s = q.resultado.supuesto;
        const bool cortado = q.fecha == primeraExplorada && !desdeElPrincipio;
        // The law that works out the amount changes with the retirement date.
        if (previo && !q.resultado.ley.empty() && previo->resultado.ley != q.resultado.ley)
            x.hitos.push_back({"cambioLey", q.fecha, "Cambia la ley aplicada: desde esta fecha, " + q.resultado.ley, 0});
        previo = &q;
        if (!derecho && !q.abiertas.empty()) {
            derecho = true;
            x.hitos.push_back({"primerDerecho", q.fecha,
                               cortado ? "Ya hay derecho a pensión en la primera fecha explorada"
                                       : "Primera fecha con derecho a pensión",
                               0});
        }
        for (int k : q.abiertas) {
            if (vista[k]) continue;
            vista[k] = true;
            x.hitos.push_back({"primeraModalidad" + std::to_string(k), q.fecha,
                               cortado ? "Ya abierta en la primera fecha explorada: " + corto(k)
                                       : "Primera fecha de la " + nombre(k),
                               static_cast<double>(k)});
        }
        if (!conDerecho(q)) {
            anterior = nullptr;
            continue;
        }
        if (!cien && s.PorcentajePorCotiz - s.PorcentajeAdicional >= 100.0f) {
            cien = true;
            x.hitos.push_back({"cienPorCientoPorAnos", q.fecha,
                               evaluada ? "El porcentaje por años cotizados llega al 100 %"
                                        : "Ya con el 100 % por años cotizados en la primera fecha con derecho",
                               100});
        }
        // A change of the modality computed is named as such; the end of the
        // reduction for age and the increases are looked for within one
        // modality.
        const bool mismaModalidad = anterior && anterior->modalidad == q.modalidad;
        // The first change into each modality that moves the pension (the
        // first date of a modality is a milestone of its own).
        const double cambio = anterior && !mismaModalidad ? cifra(total(q) - total(*anterior)) : 0.0;
        if (cambio != 0 && !cambioA[q.modalidad]) {
            cambioA[q.modalidad] = true;
            x.hitos.push_back({"cambioModalidad" + std::to_string(q.modalidad), q.fecha,
                               "Cambio de modalidad, de " + corto(anterior->modalidad) + " a " + corto(q.modalidad) +
                                   ": " + (cambio < 0 ? "" : "+") + euros(cambio),
                               cambio});
        }
        const bool reduccionPorEdad = q.modalidad != kJubParcial && q.modalidad != kJubParcialLeyAnterior;
        if (!sinReduccion && mismaModalidad && reduccionPorEdad &&
            anterior->resultado.supuesto.PorcentajePorEdad < 100.0f && s.PorcentajePorEdad >= 100.0f) {
            sinReduccion = true;
            x.hitos.push_back({"finReduccionEdad", q.fecha, "Termina la reducción por edad", 100});
        }
        if (anterior && anterior->resultado.supuesto.ComplementoaMinimo > 0 && s.ComplementoaMinimo == 0)
            x.hitos.push_back({"superaMinimo", q.fecha,
                               "La pensión supera la mínima y deja de necesitar complemento: " + euros(total(q)),
                               total(q)});
        if (anterior && anterior->resultado.supuesto.ComplementoaMinimo == 0 && s.ComplementoaMinimo > 0)
            x.hitos.push_back({"bajaDelMinimo", q.fecha,
                               "La pensión queda por debajo de la mínima y se completa: " + euros(total(q)), total(q)});
        if (!tope && s.ImportePension < s.ImporteTeorico) {
            tope = true;
            x.hitos.push_back({"alcanzaTope", q.fecha,
                               std::string(evaluada ? "La pensión alcanza la pensión máxima: "
                                                    : "Ya en la pensión máxima en la primera fecha con derecho: ") +
                                   euros(s.ImportePension),
                               DecimalExacto::De(s.ImportePension).ComoDouble()});
        }
        evaluada = true;
        // An increase is one more month of work under the same rules: not a
        // change of modality nor of law.
        if (mismaModalidad && anterior->resultado.ley == q.resultado.ley) {
            const double subida = cifra(total(q) - total(*anterior));
            if (subida > mayorSubida) {
                mayorSubida = subida;
                mayor = &q;
            }
        }
        anterior = &q;
    }
    if (mayor)
        x.hitos.push_back({"mayorSubida", mayor->fecha,
                           "Mayor subida de un mes al siguiente (" + corto(mayor->modalidad) + "): " +
                               euros(mayorSubida),
                           mayorSubida});
    std::stable_sort(x.hitos.begin(), x.hitos.end(), [](const Hito& a, const Hito& b) { return a.fecha < b.fecha; });

    // The assumption in words.
    const calculo::PeriodoEntrada* u = ultimo(base.periodos);
    const calculo::BaseEntrada* ultima = ultimaBase(base);
    auto delSupuesto = [&]() -> std::string {
        return base.relleno == calculo::Relleno::Maximas   ? "las bases máximas, como el supuesto"
               : base.relleno == calculo::Relleno::Minimas ? "las bases mínimas, como el supuesto"
                                                           : "ninguna base: el supuesto no elige relleno, y solo los "
                                                             "meses sin obligación de cotizar se cubren con la base "
                                                             "mínima";
    };
    std::string anadidos;
    switch (x.relleno) {
        case RellenoAnadidos::Maximas:
            anadidos = "las bases máximas (relleno elegido: «Máximas», también para los demás meses sin base)";
            break;
        case RellenoAnadidos::Minimas:
            anadidos = "las bases mínimas (relleno elegido: «Mínimas», también para los demás meses sin base)";
            break;
        case RellenoAnadidos::UltimaBase:
            if (ultima)
                anadidos = "la última base tecleada (" + ultima->etiqueta + ": " + euros(DeCentimos(*ultima->centimos)) +
                          "), actualizada con el índice de su mes como "
                          "cualquier base tecleada (relleno elegido: «Última base tecleada»)";
            else
                anadidos = delSupuesto() + " (relleno elegido: «Última base tecleada», pero no hay ninguna)";
            break;
        case RellenoAnadidos::DelSupuesto: anadidos = delSupuesto(); break;
    }
    const bool sinCotizar = u && (clsSupuesto::EnParoIncaInva(u->empresa) || clsSupuesto::EnServicioMilitar(u->empresa));
    if (u && !(u->hasta < base.jubilacion) && sinCotizar)
        x.supuesto = "Se supone que la situación del último periodo (" + Trim(u->regimen) + ", " + Trim(u->empresa) +
                     ", desde " + u->desde.texto() +
                     ") continúa hasta cada fecha explorada, sin cotizaciones: no se añaden días cotizados ni "
                     "bases por ella. En las fechas anteriores a la del supuesto (" +
                     base.jubilacion.texto() + "), la vida laboral se corta en esa fecha.";
    else if (u && !(u->hasta < base.jubilacion))
        x.supuesto = "Se supone que sigue cotizando como en el último periodo (" + Trim(u->regimen) + ", " + Trim(u->empresa) +
                     ", desde " + u->desde.texto() + ") hasta cada fecha explorada; los meses añadidos llevan " +
                     anadidos + ". En las fechas anteriores a la del supuesto (" + base.jubilacion.texto() +
                     "), la vida laboral se corta en esa fecha.";
    else
        x.supuesto = std::string("El último periodo terminó ") + (u ? "el " + u->hasta.texto() : "sin periodos") +
                     ", antes de la fecha de jubilación del supuesto: no se añade cotización en las fechas "
                     "posteriores. En las anteriores, la vida laboral se corta en esa fecha." +
                     (x.relleno == RellenoAnadidos::Maximas   ? " Los meses sin base llevan las bases máximas."
                      : x.relleno == RellenoAnadidos::Minimas ? " Los meses sin base llevan las bases mínimas."
                                                              : "");
    return x;
}

const calculo::Resultado* Ordinaria(const Punto& p) {
    if (p.ordinaria) return &*p.ordinaria;
    return p.modalidad == kJubOrdinaria ? &p.resultado : nullptr;
}

std::vector<Serie> SeriesPorModalidad(const std::vector<Punto>& puntos) {
    std::map<int, Serie> series;
    auto anadir = [&](int k, Fecha f, const calculo::Resultado& r) {
        if (k == 0 || !conImporte(r)) return;
        Serie& s = series[k];
        s.modalidad = k;
        s.totales.emplace_back(f, DecimalExacto::De(r.supuesto.TotalBruto).ComoDouble());
    };
    for (const Punto& q : puntos) {
        if (q.abiertas.empty()) continue;
        anadir(q.modalidad, q.fecha, q.resultado);
        if (q.ordinaria) anadir(kJubOrdinaria, q.fecha, *q.ordinaria);
    }
    std::vector<Serie> r;
    for (auto& [k, s] : series) r.push_back(std::move(s));
    return r;
}

std::vector<std::pair<std::size_t, std::size_t>> Tramos(const Serie& s) {
    std::vector<std::pair<std::size_t, std::size_t>> r;
    for (std::size_t i = 0; i < s.totales.size();) {
        std::size_t j = i + 1;
        while (j < s.totales.size() && s.totales[j].first - s.totales[j - 1].first <= 31) ++j;
        r.emplace_back(i, j);
        i = j;
    }
    return r;
}

bool Prolongar(clsSupuesto& s, const Punto& punto) {
    const clsSupuesto& explorado = punto.resultado.supuesto;
    bool prolongado = false;
    for (FilaPeriodo& f : s.Periodos) {
        const auto baja = Fecha::leer(Trim(f.FBaja));
        for (const FilaPeriodo& e : explorado.Periodos) {
            const auto otra = Fecha::leer(Trim(e.FBaja));
            if (e.FAlta != f.FAlta || e.Regimen != f.Regimen || e.Empresa != f.Empresa || !baja || !otra ||
                !(*baja < *otra))
                continue;
            f.FBaja = e.FBaja;
            f.ClaveBaja = e.ClaveBaja;
            f.Dias = e.Dias;
            prolongado = true;
            break;
        }
    }
    if (prolongado && !s.Periodos.empty()) {
        s.CalculoDefinitivo = false;
        s.Recalcular();
    }
    std::map<std::pair<std::string, std::string>, const FilaBase*> bases;
    for (const FilaBase& f : explorado.rsBases.filas()) {
        using O = FilaBase::Origen;
        if (f.estado == FilaBase::Estado::Borrada || Trim(f.Base).empty()) continue;
        if (f.origen == O::Laguna || f.origen == O::MinimoProporcional || f.origen == O::Ninguno) continue;
        bases.emplace(std::pair{f.Ano, f.Mes}, &f);
    }
    std::int64_t suma = 0;
    for (FilaBase& f : s.rsBases.filas()) {
        if (f.estado == FilaBase::Estado::Borrada) continue;
        if (Trim(f.Base).empty()) {
            if (const auto it = bases.find({f.Ano, f.Mes}); it != bases.end()) {
                f.Base = it->second->Base;
                f.Total = TotalBase(f.Base, f.Porcen);
                f.origen = it->second->origen;
                CursorBases::MarcarModificada(f);
            }
        }
        if (const auto c = LeerCentimos(Trim(f.Total))) suma += *c;
    }
    s.BasesSuma = DeCentimos(suma);
    if (s.BasesDivisor != 0) s.BaseReguladora = BaseReguladoraDe(s.BasesSuma, s.BasesDivisor);
    return prolongado;
}

std::string AvisoContinuar(const Punto& punto, bool prolongado, Fecha anterior) {
    const std::string primera =
        "Se ha creado un nuevo supuesto de jubilación basado en éste, con fecha de jubilación " + punto.fecha.texto() +
        ".";
    const std::string_view periodos = prolongado ? "-El último periodo laboral se ha prolongado hasta esa fecha"
                                      : punto.fecha < anterior
                                          ? "-Se han eliminado los periodos laborales posteriores a esa fecha"
                                          : "-Revise la fecha de baja del último periodo laboral";
    return Lineas({primera, "", periodos,
                   "-Los meses sin base llevan las bases supuestas en «Otras fechas»: revíselas en la ventana de "
                   "bases"});
}

}  // namespace jub::explorador
