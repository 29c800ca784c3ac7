// The bonus for delayed retirement from 1-1-2013 (art. 163.2 LGSS 1994 in the
// wording of Ley 27/2011; art. 210.2 LGSS in the wordings of 2015, Ley
// 21/2021 and RDL 11/2024; RD 371/2023).
#include <algorithm>
#include <cmath>

#include "engine/ley/desde2013/ley2013.h"

namespace jub::ley::desde2013 {
namespace {

// Measures how long retirement was delayed past the ordinary age, turns that into the bonus, and
// fits a percentage bonus under the maximum pension. BonificacionDemora works in stages and
// returns as soon as the later ones do not apply, so fields left at their defaults or empty mean
// that the option is not offered. The causing date, compared as a yyyymmdd number, selects the
// rules. AplicarDemoraConTope shares no state with it: the caller passes in the scale percentage
// and the additional one.
int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
DecimalExacto Euros(Centimos c) { return DecimalExacto::Unidades(c, 2); }

// The smallest whole number of euros not below an amount.
DecimalExacto EuroPorExceso(const DecimalExacto& v) {
    // Rounding to the nearest euro may fall below the amount: 100.20 becomes 100 and needs the
    // extra euro, while 100.70 already becomes 101. A whole amount is left as it is.
    DecimalExacto r = v.Redondeado(0);
    if (r < v) r = r + DecimalExacto::Unidades(1);
    return r;
}

}  // namespace

Demora BonificacionDemora(const EntradaDemora& e) {
    Demora d;
    const int k = Clave(e.hechoCausante);
    // A causing date before the ordinary-age date gives a zero span, so the full years stay at 0
    // and procede stays false.
    d.tiempo = LapsoEntre(e.fechaEdadOrdinaria, e.hechoCausante);
    d.anosCompletos = d.tiempo.anos;
    d.traza.Anotar("tiempo tras la edad ordinaria",
                   std::to_string(d.tiempo.anos) + " años " + std::to_string(d.tiempo.meses) + " meses " +
                       std::to_string(d.tiempo.dias) + " días");
    if (!e.carenciaEnEdadOrdinaria) {
        d.traza.Anotar("sin carencia a la edad ordinaria", "no procede", "art. 210.2 LGSS");
        return d;
    }
    // Odd months are dropped: 443 months are 36 years and take 2.75, while 444 are 37 and take 4.
    const int anosCarrera = e.mesesCotizadosEnEdadOrdinaria / 12;
    if (k < 20220101) {
        int centesimas = 200;
        if (anosCarrera >= 37) centesimas = 400;
        else if (anosCarrera >= 25) centesimas = 275;
        if (e.mesesCotizadosEnEdadOrdinaria == 25 * 12 || e.mesesCotizadosEnEdadOrdinaria == 37 * 12)
            d.traza.Incierto("el tramo de la bonificación con 25 o 37 años justos de cotización");
        d.porcentajeAnual = DecimalExacto::Unidades(centesimas, 2);
        d.traza.Anotar("porcentaje por año completo", TextoDecimal(d.porcentajeAnual),
                       "art. 210.2 LGSS (art. 163.2 LGSS 1994, Ley 27/2011): carrera a la edad ordinaria");
    } else {
        d.porcentajeAnual = DecimalExacto::Unidades(4);
        d.traza.Anotar("porcentaje por año completo", "4", "art. 210.2.a LGSS (Ley 21/2021)");
        // The six months must be exceeded: 2 years 6 months gives no half year, one day more does.
        // 1 year 9 months does not, as two full years are needed first.
        d.medioAno = k >= 20250401 && d.anosCompletos >= 2 && (d.tiempo.meses > 6 || (d.tiempo.meses == 6 && d.tiempo.dias > 0));
        if (d.medioAno) d.traza.Anotar("medio año más", "sí", "art. 210.2 LGSS (RDL 11/2024)");
    }
    d.procede = d.anosCompletos >= 1;
    if (!d.procede) return d;
    d.porcentajeAdicional = d.porcentajeAnual * DecimalExacto::Unidades(d.anosCompletos);
    // medioAno is set only where the yearly rate is 4, so 2 is half a year's rate: 3 years and a
    // half give 12 + 2 = 14.
    if (d.medioAno) d.porcentajeAdicional = d.porcentajeAdicional + DecimalExacto::Unidades(2);
    d.traza.Anotar("porcentaje adicional", TextoDecimal(d.porcentajeAdicional), "art. 210.2 LGSS");
    if (k < 20220101) return d;

    // Option b: a lump sum per full year, 800 (880 with 44y6m or more) ×
    // (initial annual pension / 500) ^ (1 / 1,65); the annual pension is the
    // monthly × 14, the maximum when the pension exceeds it.
    const Centimos mensual = std::min(e.pensionInicial, e.pensionMaxima);
    const Centimos anual = mensual * 14;
    const int numerador = e.mesesCotizadosEnEdadOrdinaria >= 44 * 12 + 6 ? 880 : 800;
    // The annual pension is in cents, so 50000 stands for the 500 euros of the formula. A monthly
    // 1,000.00 gives 14,000 / 500 = 28, and 800 × 28 ^ (1 / 1.65) is about 6,028 euros.
    const long double porAno = numerador * std::pow(static_cast<long double>(anual) / 50000.0L, 1.0L / 1.65L);
    // The yearly amount is rounded to the cent here, before it is multiplied, so the totals of
    // options b and c build on the same figure that the trace shows.
    d.tantoAlzadoPorAno = static_cast<Centimos>(std::llround(porAno * 100.0L));
    Centimos total = *d.tantoAlzadoPorAno * d.anosCompletos;
    if (d.medioAno) total += Euros(*d.tantoAlzadoPorAno).Cociente(DecimalExacto::Unidades(2), 2).Centimos();
    d.tantoAlzado = total;
    d.traza.Anotar("pensión inicial anual", TextoCentimos(anual), "RD 371/2023 art. 2.1.b");
    d.traza.Anotar("cantidad a tanto alzado por año", TextoCentimos(*d.tantoAlzadoPorAno),
                   "art. 210.2.b LGSS: " + std::to_string(numerador) + " × (pensión anual / 500) ^ (1 / 1,65)");
    d.traza.Anotar("cantidad a tanto alzado", TextoCentimos(total), "art. 210.2.b LGSS");

    // Option c, mixed: from 18-5-2023 (RD 371/2023 art. 3).
    if (k >= 20230518 && d.anosCompletos >= 2) {
        Mixta m;
        const bool redaccion2026 = k >= 20260828;
        const int limite = redaccion2026 ? 8 : 10;
        if (d.anosCompletos <= limite) {
            // Integer division leaves the odd year to the lump sum: 5 years split into 2 at the
            // percentage and 3 as lump sum.
            m.anosPorcentaje = d.anosCompletos / 2;
            m.anosTantoAlzado = d.anosCompletos - m.anosPorcentaje;
        } else {
            m.anosTantoAlzado = 5;
            m.anosPorcentaje = d.anosCompletos - 5;
        }
        m.porcentaje = DecimalExacto::Unidades(4) * DecimalExacto::Unidades(m.anosPorcentaje);
        m.tantoAlzado = *d.tantoAlzadoPorAno * m.anosTantoAlzado;
        d.mixta = m;
        d.traza.Anotar("opción mixta", std::to_string(m.anosPorcentaje) + " años al 4 % y " +
                                           std::to_string(m.anosTantoAlzado) + " a tanto alzado",
                       redaccion2026 ? "RD 371/2023 art. 3 (redacción de 2026)" : "RD 371/2023 art. 3.2-3");
        if (redaccion2026) d.traza.Incierto("la opción mixta desde 28-8-2026 (RD 416/2026, no leído)");
    }
    return d;
}

DemoraConTope AplicarDemoraConTope(Centimos br, const DecimalExacto& pctEscala, const DecimalExacto& pctAdicional,
                                   Centimos maxima, Centimos baseMaxima) {
    DemoraConTope r;
    const DecimalExacto base = (Euros(br) * pctEscala).EntreCien();
    const DecimalExacto adicional = (Euros(br) * pctAdicional).EntreCien();
    const DecimalExacto con = base + adicional;
    // A pension exactly at the maximum is paid whole here, with no yearly amount.
    if (!(Euros(maxima) < con)) {
        r.pension = con.Centimos();
        r.traza.Anotar("pensión con la bonificación", TextoCentimos(r.pension), "art. 210.2 LGSS");
        return r;
    }
    r.pension = maxima;
    // The part of the bonus not used within the maximum, as a share of the BR.
    const DecimalExacto sinUsar = Euros(maxima) < base ? adicional : con - Euros(maxima);
    const DecimalExacto maximaAnual = Euros(maxima) * DecimalExacto::Unidades(14);
    // Dividing last keeps the share exact for longer: 44,800 × 160 / 3,000 = 2,389.33, raised to
    // 2,390.
    DecimalExacto cantidad = EuroPorExceso((maximaAnual * sinUsar).Cociente(Euros(br), 12));
    const DecimalExacto limite = Euros(baseMaxima) * DecimalExacto::Unidades(12) - maximaAnual;
    if (limite < cantidad) cantidad = limite;
    // The limit is negative when the maximum pension × 14 already exceeds the maximum base × 12;
    // nothing is then paid on top.
    if (cantidad < DecimalExacto()) cantidad = DecimalExacto();
    r.cantidadAnual = cantidad.Centimos();
    // Rounded separately from the yearly amount, so 14 payments may not add up to it: 2,390 / 14
    // gives 170.71, or 2,389.94 a year.
    r.porPaga = cantidad.Cociente(DecimalExacto::Unidades(14), 2).Centimos();
    r.traza.Anotar("pensión en la máxima", TextoCentimos(r.pension), "art. 57 LGSS");
    r.traza.Anotar("cantidad anual por el porcentaje no utilizado", TextoCentimos(r.cantidadAnual),
                   "art. 210.2 LGSS: redondeada al euro por exceso, límite la base máxima × 12");
    r.traza.Anotar("por paga (14)", TextoCentimos(r.porPaga), "art. 210.2 LGSS");
    return r;
}

}  // namespace jub::ley::desde2013
