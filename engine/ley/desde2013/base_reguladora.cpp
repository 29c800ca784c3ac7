// The regulatory base for causing dates from 1-1-2013 (art. 209 LGSS; DT 8,
// DT 4.7, DT 40, DT 41).
#include <algorithm>
#include <map>

#include "engine/ley/desde2013/ley2013.h"
#include "engine/ley/desde2013/tablas.h"

namespace jub::ley::desde2013 {
namespace {

using tablas::FilaVentana;
using tablas::ReglaBases;

int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
DecimalExacto Euros(Centimos c) { return DecimalExacto::Unidades(c, 2); }

// Finds the first window row of a rule in force on the date. A hasta of 0 means no end date, and
// null tells the caller that the rule does not apply then.
const FilaVentana* Fila(ReglaBases regla, int clave) {
    for (const auto& f : tablas::Ventanas())
        if (f.regla == regla && f.desde <= clave && (f.hasta == 0 || clave <= f.hasta)) return &f;
    return nullptr;
}

const char* NombreRegla(ReglaBases r) {
    switch (r) {
        case ReglaBases::General: return "general";
        case ReglaBases::Nueva209: return "nueva 209.1";
        case ReglaBases::Antigua209: return "antigua 209.1";
        case ReglaBases::Despedido55: return "despedido 55";
    }
    return "";
}

// A share of the minimum base, to the cent (halves to the even cent).
Centimos Parte(Centimos minima, int porciento) {
    return (Euros(minima) * DecimalExacto::Unidades(porciento)).EntreCien().Centimos();
}

// Computes the base under one window row: collect the months, fill the gaps, update the older
// bases, drop the lowest if the row asks for it, add and divide. If a month is missing it sets
// falta and returns a half-filled result, so the caller must look at falta before using any
// amount.
CalculoVentana Calcular(const FilaVentana& f, const EntradaBaseReguladora& e,
                        const std::map<AnoMes, const MesDeBases*>& porMes, std::optional<AnoMes>& falta) {
    CalculoVentana v;
    v.regla = NombreRegla(f.regla);
    v.norma = f.norma;
    v.meses = f.meses;
    v.mejores = f.mejores;
    v.divisor = DecimalExacto::Unidades(f.divisorCentesimas, 2);
    v.ultimo = UltimoMesVentana(e.hechoCausante);
    // The window includes both ends, hence the + 1. For a causing date in June 2024 the last month
    // is April 2024, 300 months start in May 1999, and month 25 is April 2022.
    v.primero = AnoMes::DeOrdinal(v.ultimo.Ordinal() - f.meses + 1);
    v.mes25 = AnoMes::DeOrdinal(v.ultimo.Ordinal() - 24);
    const char* normaLagunas = f.lagunas2026 ? "art. 209.1.b LGSS (RDL 2/2023)" : "art. 209.1.b LGSS (hasta 2025)";
    if (f.incierta) v.traza.Incierto("ventana " + std::to_string(f.meses) + "/" + TextoDecimal(v.divisor) +
                                     " de la DT 4.7: los últimos meses, todos, sin elegir los mejores");

    // The months, most recent first.
    std::vector<const MesDeBases*> meses;
    // Newest first is essential: both the numbering of the gaps and the limit of 24 nominal months
    // count in this order.
    for (int o = v.ultimo.Ordinal(); o >= v.primero.Ordinal(); --o) {
        const auto it = porMes.find(AnoMes::DeOrdinal(o));
        if (it == porMes.end()) {
            // Keeps the first month found missing, including one left by an earlier call for
            // another window.
            if (!falta) falta = AnoMes::DeOrdinal(o);
            return v;
        }
        meses.push_back(it->second);
    }
    // Not tested against end() because the loop above has already found each month of the window;
    // this holds while a window has at least 25 months.
    const auto m25 = porMes.find(v.mes25)->second;

    int lagunas = 0;
    for (const MesDeBases* m : meses) {
        MesUsado u;
        u.mes = m->mes;
        // A gap is an absent base. A base that is present but zero is not one, and is used as it
        // stands.
        if (!m->base) {
            u.numeroLaguna = ++lagunas;
            int porciento = 50;
            // Gaps 1 to 48 take the full minimum base. Gap 50 takes 50 %, or 100 % when both the
            // 2026 row and dt41 apply; with them gap 70 takes 80 %, and from 85 on it is 50 %
            // again.
            if (u.numeroLaguna <= 48) porciento = 100;
            else if (f.lagunas2026 && e.dt41 && u.numeroLaguna <= 60) porciento = 100;
            else if (f.lagunas2026 && e.dt41 && u.numeroLaguna <= 84) porciento = 80;
            u.origen = porciento == 100 ? OrigenBase::Laguna100 : porciento == 80 ? OrigenBase::Laguna80 : OrigenBase::Laguna50;
            u.importe = Parte(m->baseMinima, porciento);
        } else if (m->parcial && *m->base < m->baseMinima) {
            // A part-time base below the minimum of its month is raised to that minimum, without
            // using up a gap number.
            u.origen = OrigenBase::ParcialCompletada;
            u.importe = m->baseMinima;
        } else {
            u.importe = *m->base;
        }
        // Taken before the month is added to detalle, so the newest month has position 1.
        const int posicion = static_cast<int>(v.detalle.size()) + 1;
        u.alValorNominal = posicion <= 24;
        if (u.alValorNominal) {
            u.actualizado = Euros(u.importe);
        } else {
            // base × I(25) / I(m), the indices being fractions.
            const DecimalExacto num = Euros(u.importe) * m25->ipc.numerador * m->ipc.denominador;
            // Everything is multiplied first and divided once, so rounding to 10 decimals happens
            // a single time. A base of 1000 with index 110 in month 25 and 100 in its own month
            // becomes 1100.
            const DecimalExacto den = m25->ipc.denominador * m->ipc.numerador;
            u.actualizado = num.Cociente(den, 10);
        }
        v.detalle.push_back(u);
    }
    if (lagunas > 0) {
        v.traza.Anotar("meses sin obligación de cotizar", std::to_string(lagunas), normaLagunas);
        if (!f.lagunas2026) v.traza.Incierto("«la base mínima de entre todas las existentes» leída como la mínima del Régimen General, grupos 4 a 7");
        // The direction of counting can matter only beyond 48 gaps, since up to there each one
        // takes 100 %.
        if (lagunas > 48) v.traza.Incierto("las 48 primeras lagunas se cuentan desde la más reciente hacia atrás");
        if (f.lagunas2026 && e.dt41) v.traza.Anotar("integración de lagunas de la DT 41", "meses 49-60 al 100 %, 61-84 al 80 %", "DT 41 LGSS");
    }

    // The best months of a longer window: drop the lowest.
    const int descartar = f.meses - f.mejores;
    if (descartar > 0) {
        // Positions are sorted instead of the months, so detalle keeps its order by date. A higher
        // position is an older month, which is how the tie is settled.
        std::vector<int> orden(v.detalle.size());
        for (size_t i = 0; i < orden.size(); ++i) orden[i] = static_cast<int>(i);
        // Lowest first; of equals, the older first.
        std::stable_sort(orden.begin(), orden.end(), [&](int a, int b) {
            if (v.detalle[a].actualizado < v.detalle[b].actualizado) return true;
            if (v.detalle[b].actualizado < v.detalle[a].actualizado) return false;
            return a > b;
        });
        // Marked, not erased, so the detail still shows the months left out while the sums below
        // skip them.
        for (int i = 0; i < descartar; ++i) v.detalle[orden[i]].descartado = true;
    }

    DecimalExacto actualizada;
    for (const auto& u : v.detalle) {
        if (u.descartado) continue;
        if (u.alValorNominal) v.sumaNominal += u.importe;
        else actualizada = actualizada + u.actualizado;
    }
    // Nominal months are added in whole cents; updated ones keep their decimals and are rounded
    // once, as a sum.
    v.sumaActualizada = actualizada.Centimos();
    v.total = v.sumaNominal + v.sumaActualizada;
    // For example, a total of 700000.00 with a divisor of 350.00 gives 2000.00.
    v.baseReguladora = Euros(v.total).Cociente(v.divisor, 2).Centimos();

    v.traza.Anotar("ventana", TextoMes(v.primero) + " a " + TextoMes(v.ultimo) + " (" + std::to_string(f.meses) + " meses)", f.norma);
    if (descartar > 0) v.traza.Anotar("meses que cuentan", std::to_string(f.mejores) + " mejores", f.norma);
    v.traza.Anotar("mes 25 (índice de referencia)", TextoMes(v.mes25), "art. 209.1 LGSS: 24 meses al valor nominal");
    v.traza.Anotar("suma al valor nominal", TextoCentimos(v.sumaNominal), "art. 209.1 LGSS");
    v.traza.Anotar("suma actualizada", TextoCentimos(v.sumaActualizada), "art. 209.1 LGSS");
    v.traza.Anotar("total", TextoCentimos(v.total));
    v.traza.Anotar("divisor", TextoDecimal(v.divisor), f.norma);
    v.traza.Anotar("base reguladora", TextoCentimos(v.baseReguladora), f.norma);
    return v;
}

}  // namespace

// The window ends two months before the causing month. Working on ordinals crosses the year:
// January 2024 gives November 2023.
AnoMes UltimoMesVentana(Fecha hc) { return AnoMes::DeOrdinal(AnoMes{hc.ano(), hc.mes()}.Ordinal() - 2); }

// Calculates the base under the rule of the date and, where there is an alternative, under that
// too, and keeps the higher. Without a rule, or with a month missing, it returns early and importe
// is not set.
BaseReguladora CalcularBaseReguladora(const EntradaBaseReguladora& e) {
    BaseReguladora r;
    std::map<AnoMes, const MesDeBases*> porMes;
    // The map points into e.meses, which must not change during the calculation. If a month is
    // repeated, the last entry counts.
    for (const auto& m : e.meses) porMes[m.mes] = &m;
    const int k = Clave(e.hechoCausante);

    const FilaVentana* principal = Fila(ReglaBases::General, k);
    if (!principal) principal = Fila(ReglaBases::Nueva209, k);
    if (!principal) return r;  // before 2013: not these rules
    r.aplicada = Calcular(*principal, e, porMes, r.falta);

    const FilaVentana* otra = nullptr;
    // The worker flag despedido55 counts only when the general rule is the main one; under the new
    // 209.1 the comparison is with the old one.
    if (principal->regla == ReglaBases::Nueva209) otra = Fila(ReglaBases::Antigua209, k);
    else if (e.despedido55) otra = Fila(ReglaBases::Despedido55, k);
    // A month missing only from this second window also stops the whole result, because the two
    // bases could not be compared.
    if (otra) r.comparada = Calcular(*otra, e, porMes, r.falta);
    if (r.falta) {
        r.traza.Anotar("falta el mes", TextoMes(*r.falta));
        return r;
    }
    // After the swap aplicada is the higher base and comparada the lower. On a tie the main rule
    // stays.
    if (r.comparada && r.aplicada.baseReguladora < r.comparada->baseReguladora) std::swap(r.aplicada, *r.comparada);
    r.importe = r.aplicada.baseReguladora;
    r.traza.Sumar(r.aplicada.traza);
    if (r.comparada) {
        r.traza.Anotar("base reguladora comparada (" + r.comparada->regla + ")", TextoCentimos(r.comparada->baseReguladora),
                       r.comparada->norma);
        for (const auto& l : r.comparada->traza.lecturasInciertas) r.traza.Incierto(l);
        // The citation follows principal, not aplicada, because the swap may have changed the rule
        // held there.
        r.traza.Anotar("se toma la mayor", TextoCentimos(r.importe),
                       principal->regla == ReglaBases::Nueva209 ? "DT 4.7 LGSS" : "DT 8.2-3 LGSS");
    }
    return r;
}

}  // namespace jub::ley::desde2013
