#include "engine/explorador.h"

#include <algorithm>
#include <map>

#include "engine/bases.h"
#include "engine/ley.h"
#include "engine/modalidades.h"
#include "startup/numeros.h"

namespace jub::explorador {
namespace {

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

calculo::Resultado calcular(const calculo::Entrada& e, const calculo::Parametros& p) {
    return calculo::Calcular(e, p);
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
    for (const FilaBase& f : s.rsBases.filas()) {
        if (f.origen != FilaBase::Origen::Tecleada || f.estado == FilaBase::Estado::Borrada) continue;
        calculo::BaseEntrada b;
        b.ano = static_cast<int>(LeerNumero(f.Ano).value_or(0));
        b.mes = static_cast<int>(LeerNumero(f.Mes).value_or(0));
        b.etiqueta = f.Mes + "/" + f.Ano;
        b.centimos = LeerCentimos(f.Base);
        e.bases.push_back(std::move(b));
    }
    e.modalidad = s.OpcionJubilacion;
    e.cese = s.CeseForzoso;
    e.conyuge = s.Conyuge;
    if (s.PorcentajeJubParcial > 0) e.porcentajeParcial = TextoPorDefecto(s.PorcentajeJubParcial);
    return e;
}

calculo::Entrada EnFecha(const calculo::Entrada& base, Fecha fecha) {
    calculo::Entrada e = base;
    e.jubilacion = fecha;
    const calculo::PeriodoEntrada* u = ultimo(base.periodos);
    const bool sigueCotizando = u && !(u->hasta < base.jubilacion);
    std::vector<calculo::PeriodoEntrada> periodos;
    for (const auto& p : base.periodos) {
        if (fecha < p.desde) continue;  // begins after the date
        calculo::PeriodoEntrada q = p;
        if (fecha < q.hasta) q.hasta = fecha;
        else if (sigueCotizando && &p == u && q.hasta < fecha) q.hasta = fecha;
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
    return e;
}

Exploracion Explorar(const calculo::Entrada& base, const calculo::Parametros& p, Fecha desde, Fecha hasta) {
    Exploracion x;
    const bool dadoDesde = !desde.vacia();
    const Fecha a60 = cumpleanos(base.nacimiento, ley::kEdadMinima);
    if (!dadoDesde) {
        // A bonified age reaches 60 before the real one.
        Fecha antes = a60 - base.diasPenosidad;
        const Fecha a52 = cumpleanos(base.nacimiento, ley::kEdadRealMinimaBonificada);
        desde = std::max(antes, a52);
    }
    if (hasta.vacia()) hasta = cumpleanos(base.nacimiento, 70);
    // The program takes retirement dates from 2000 on.
    desde = std::max(finDeMes(desde), finDeMes(2000, 1));
    // The last month end on or before it.
    if (!(finDeMes(hasta) == hasta)) hasta = Fecha::desdeAMD(hasta.ano(), hasta.mes(), 1) - 1;

    // The modality computed on the month before is the best guess for the
    // next one: one calculation per date, a second only when the guess
    // turns out closed or the scenario's own modality opens.
    int prevista = base.modalidad;
    for (Fecha f = desde; !(hasta < f); f = siguienteFinDeMes(f)) {
        Punto punto;
        punto.fecha = f;
        calculo::Entrada e = EnFecha(base, f);
        e.modalidad = prevista;
        calculo::Resultado r = calcular(e, p);
        std::vector<int> abiertas = r.modalidadesHabilitadas;
        if (r.rechazo && r.rechazo->campo == calculo::CampoRechazo::Modalidad)
            abiertas = r.rechazo->modalidadesHabilitadas;
        auto abierta = [&](int k) { return k != 0 && std::find(abiertas.begin(), abiertas.end(), k) != abiertas.end(); };
        const int modalidad = abierta(base.modalidad) ? base.modalidad : (abiertas.empty() ? 0 : abiertas.front());
        const bool calculada = !(r.rechazo && r.rechazo->campo == calculo::CampoRechazo::Modalidad) &&
                               (modalidad == 0 || r.supuesto.OpcionJubilacion == modalidad);
        if (modalidad != e.modalidad || !calculada) {
            e.modalidad = modalidad;
            r = calcular(e, p);
        }
        prevista = modalidad != 0 ? modalidad : base.modalidad;
        punto.abiertas = std::move(abiertas);
        punto.modalidad = modalidad;
        punto.resultado = std::move(r);
        x.puntos.push_back(std::move(punto));
    }

    // From the first date with a right, unless the dates were given or no date
    // gives one (then from the 60th birthday).
    if (!dadoDesde) {
        auto primero = std::find_if(x.puntos.begin(), x.puntos.end(), [](const Punto& q) { return !q.abiertas.empty(); });
        if (primero == x.puntos.end())
            primero = std::find_if(x.puntos.begin(), x.puntos.end(), [&](const Punto& q) { return !(q.fecha < finDeMes(a60)); });
        x.puntos.erase(x.puntos.begin(), primero);
    }

    // Milestones.
    auto total = [](const Punto& q) { return DecimalExacto::De(q.resultado.supuesto.TotalBruto).ComoDouble(); };
    auto conDerecho = [](const Punto& q) { return !q.abiertas.empty() && !q.resultado.rechazo; };
    std::map<int, bool> vista;
    bool derecho = false, cien = false, sinReduccion = false, tope = false;
    const Punto* anterior = nullptr;
    const Punto* mayor = nullptr;
    double mayorSubida = 0;
    for (const Punto& q : x.puntos) {
        const clsSupuesto& s = q.resultado.supuesto;
        if (!derecho && !q.abiertas.empty()) {
            derecho = true;
            x.hitos.push_back({"primerDerecho", q.fecha, "Primera fecha con derecho a pensión", 0});
        }
        for (int k : q.abiertas) {
            if (vista[k]) continue;
            vista[k] = true;
            const Modalidad* m = ModalidadDe(k);
            x.hitos.push_back({"primeraModalidad" + std::to_string(k), q.fecha,
                               "Primera fecha de la " + std::string(m ? m->titulo : "modalidad"), static_cast<double>(k)});
        }
        if (!conDerecho(q)) {
            anterior = nullptr;
            continue;
        }
        if (!cien && s.PorcentajePorCotiz - s.PorcentajeAdicional >= 100.0f) {
            cien = true;
            x.hitos.push_back({"cienPorCientoPorAnos", q.fecha, "El porcentaje por años cotizados llega al 100 %", 100});
        }
        if (!sinReduccion && anterior && anterior->resultado.supuesto.PorcentajePorEdad < 100.0f &&
            s.PorcentajePorEdad >= 100.0f) {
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
                               "La pensión alcanza la pensión máxima: " + euros(s.ImportePension),
                               DecimalExacto::De(s.ImportePension).ComoDouble()});
        }
        if (anterior) {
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
                           "La mayor subida de un mes al siguiente: " + euros(mayorSubida), mayorSubida});
    std::stable_sort(x.hitos.begin(), x.hitos.end(), [](const Hito& a, const Hito& b) { return a.fecha < b.fecha; });

    // The assumption in words.
    const calculo::PeriodoEntrada* u = ultimo(base.periodos);
    const char* relleno = base.relleno == calculo::Relleno::Maximas   ? "las bases máximas"
                          : base.relleno == calculo::Relleno::Minimas ? "las bases mínimas"
                                                                      : "ninguna base tecleada (se cubren como lagunas "
                                                                        "con la base mínima cuando corresponde)";
    if (u && !(u->hasta < base.jubilacion))
        x.supuesto = "Se supone que sigue cotizando como en el último periodo (" + u->regimen + ", " + u->empresa +
                     ", desde " + u->desde.texto() + ") hasta cada fecha explorada; los meses añadidos llevan " +
                     relleno + ". En las fechas anteriores a la del supuesto (" + base.jubilacion.texto() +
                     "), la vida laboral se corta en esa fecha.";
    else
        x.supuesto = std::string("El último periodo terminó ") + (u ? "el " + u->hasta.texto() : "sin periodos") +
                     ", antes de la fecha de jubilación del supuesto: no se añade cotización en las fechas "
                     "posteriores. En las anteriores, la vida laboral se corta en esa fecha.";
    return x;
}

}  // namespace jub::explorador
