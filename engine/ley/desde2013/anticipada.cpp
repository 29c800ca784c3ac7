// Early retirement for causing dates from 1-1-2013: access, reductions and
// caps (art. 161 bis LGSS 1994 in the wording of Ley 27/2011; arts. 207,
// 208 and 210 LGSS in the wordings of RDL 5/2013 and Ley 21/2021; DT 34).
#include <algorithm>

#include "engine/ley/desde2013/ley2013.h"
#include "engine/ley/desde2013/tablas.h"

namespace jub::ley::desde2013 {
namespace {

// Packs a date as yyyymmdd, so that 1 April 2025 becomes 20250401 and integer order is date order.
// The limits desde and hasta of the tables and the literal dates below use the same form.
int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
// Cents become euros with two exact decimals: 12345 gives 123.45. The arithmetic stays in
// DecimalExacto until a result field needs cents again.
DecimalExacto Euros(Centimos c) { return DecimalExacto::Unidades(c, 2); }
const DecimalExacto kCien = DecimalExacto::Unidades(100);

// The quarterly row of a kind and date; from 2022 the access rules are
// those of 17-3-2013 (the same ages and years).
const tablas::FilaTrimestral& FilaTrimestral(bool voluntaria, int clave) {
    // The fallback for a date outside every range of the kind. It is dereferenced at the end, so
    // the table must hold at least one row for each value of voluntaria.
    const tablas::FilaTrimestral* ultima = nullptr;
    for (const auto& f : tablas::Trimestrales()) {
        if (f.voluntaria != voluntaria) continue;
        if (f.desde <= clave && clave <= f.hasta) return f;
        // The fallback is the last row in table order, not the nearest by date, so the order of
        // the rows decides what dates from 2022 get.
        ultima = &f;
    }
    return *ultima;
}

// Turns months of contribution into the index 0 to 3 shared by the coefficient columns of the
// tables and kTramos. The limits are 462, 498 and 534 months, each belonging to the higher band:
// 461 gives 0 and 462 gives 1.
int Tramo(int mesesCotizados) {
    if (mesesCotizados < 38 * 12 + 6) return 0;
    if (mesesCotizados < 41 * 12 + 6) return 1;
    if (mesesCotizados < 44 * 12 + 6) return 2;
    return 3;
}

// Indexed by the result of Tramo, so the order of the texts must follow its bands.
const char* kTramos[] = {"menos de 38 años y 6 meses", "de 38 años y 6 meses a menos de 41 años y 6 meses",
                         "de 41 años y 6 meses a menos de 44 años y 6 meses", "44 años y 6 meses o más"};

// (100 - p) % of an amount, exactly.
DecimalExacto Menos(const DecimalExacto& importe, const DecimalExacto& p) { return (importe * (kCien - p)).EntreCien(); }

}  // namespace

// Tests every condition without stopping at the first failure, so that faltas lists all the
// reasons for a refusal. The minimum age comes from the quarterly row of the date, either as a
// fixed age or as a distance from the ordinary age.
AccesoAnticipada AccesoAnticipada2013(const EntradaAccesoAnticipada& e) {
    AccesoAnticipada a;
    const bool voluntaria = e.tipo == Anticipada::Voluntaria;
    const auto& f = FilaTrimestral(voluntaria, Clave(e.hechoCausante));
    // A positive edadMinimaReal is an age of its own and ignores the ordinary age; otherwise the
    // row counts back from the ordinary age through anosAntes.
    if (f.edadMinimaReal > 0) {
        a.mesesEdadMinima = f.edadMinimaReal * 12;
        a.fechaEdadMinima = SumarMeses(e.nacimiento, a.mesesEdadMinima);
        a.traza.Anotar("edad mínima", std::to_string(f.edadMinimaReal) + " años", f.norma);
    } else {
        // Only the years are shifted and the odd months are kept: an ordinary age of 66 years and
        // 4 months with anosAntes 2 gives 64 × 12 + 4 = 772 months.
        a.mesesEdadMinima = (e.edadOrdinaria.anos - f.anosAntes) * 12 + e.edadOrdinaria.meses;
        a.fechaEdadMinima = SumarMeses(e.nacimiento, a.mesesEdadMinima);
        a.traza.Anotar("edad mínima", "edad ordinaria menos " + std::to_string(f.anosAntes) + " años",
                       voluntaria ? "art. 208.1.a LGSS" : "art. 207.1.a LGSS");
    }
    a.traza.Anotar("fecha de la edad mínima", a.fechaEdadMinima.texto());
    a.mesesRequeridos = f.anosCotizados * 12;
    a.traza.Anotar("años cotizados requeridos", std::to_string(f.anosCotizados),
                   voluntaria ? "art. 208.1.b LGSS" : "art. 207.1.b LGSS");
    // Strict comparison: a causing date on the very day the minimum age is reached is accepted.
    if (e.hechoCausante < a.fechaEdadMinima) a.faltas.push_back("No alcanza la edad mínima de la jubilación anticipada.");
    if (e.mesesCotizados < a.mesesRequeridos)
        a.faltas.push_back("No reúne " + std::to_string(f.anosCotizados) + " años de cotización efectiva.");
    if (!voluntaria) {
        if (!e.causaInvoluntaria)
            a.faltas.push_back("El cese no se debe a una de las causas de la jubilación anticipada involuntaria.");
        if (e.mesesDemandante < 6)
            a.faltas.push_back("No ha estado inscrito como demandante de empleo durante seis meses.");
        // The trace joins both conditions in one answer, while faltas keeps them apart.
        a.traza.Anotar("causa del cese y seis meses de demandante", e.causaInvoluntaria && e.mesesDemandante >= 6 ? "sí" : "no",
                       "art. 207.1.c-d LGSS");
    } else if (e.pension && e.minimo65) {
        // The pension must be strictly above the minimum, so an equal amount fails. When either
        // amount is absent the condition is neither tested nor traced.
        if (!(*e.minimo65 < *e.pension))
            a.faltas.push_back("La pensión no supera la mínima que le correspondería a los 65 años.");
        a.traza.Anotar("pensión mínima a los 65", TextoCentimos(*e.minimo65), "art. 208.1.c LGSS");
    }
    // Must follow all the checks, because it depends on the complete list of failures.
    a.cumple = a.faltas.empty();
    return a;
}

// Measures how early the pension is taken and finds the coefficient: a rate per quarter multiplied
// by the quarters until 2021, or a table row chosen by months from 2022. ImporteAnticipada2013
// reuses the months, quarters, band and cap rate stored here.
Reduccion ReduccionAnticipada(Anticipada tipo, Fecha hc, Fecha fechaEdadOrdinaria, int mesesCotizados,
                              bool subsidio3Meses) {
    Reduccion r;
    r.tipo = tipo;
    const int k = Clave(hc);
    r.antelacion = LapsoEntre(hc, fechaEdadOrdinaria);
    // A started month counts as whole: 14 months and 3 days are 15 months.
    r.meses = r.antelacion.mesesTotales() + (r.antelacion.dias > 0 ? 1 : 0);
    // Integer division rounded up, so a started quarter counts: 12 months give 4 quarters, and 13
    // or 15 give 5.
    r.trimestres = (r.meses + 2) / 3;
    r.tramo = Tramo(mesesCotizados);
    r.traza.Anotar("antelación", std::to_string(r.antelacion.mesesTotales()) + " meses " + std::to_string(r.antelacion.dias) + " días");
    r.porMeses = k >= 20220101;
    std::string norma;
    if (!r.porMeses) {
        const auto& f = FilaTrimestral(tipo == Anticipada::Voluntaria, k);
        const int coef = f.coeficientesMilesimas[r.tramo];
        // The product is made in 64 bits and then scaled: 1875 thousandths over 5 quarters are
        // 9375, that is 9.375 %.
        r.coeficiente = DecimalExacto::Unidades(static_cast<std::int64_t>(coef) * r.trimestres, 3);
        r.topePorTrimestre = DecimalExacto::Unidades(f.topeMilesimasPorTrimestre, 3);
        r.tablaInvoluntaria = tipo == Anticipada::Involuntaria;
        r.traza.Anotar("trimestres o fracción", std::to_string(r.trimestres), f.norma);
        // Until 16-3-2013 the text names only two bands, so bands 1 to 3 share a label. The
        // coefficient above is still read from the column of the full band.
        r.traza.Anotar("tramo de carrera", k <= 20130316 ? (r.tramo == 0 ? "menos de 38 años y 6 meses" : "38 años y 6 meses o más") : kTramos[r.tramo], f.norma);
        r.traza.Anotar("coeficiente por trimestre", TextoDecimal(DecimalExacto::Unidades(coef, 3)), f.norma);
        norma = f.norma;
    } else {
        // The subsidy moves a voluntary retirement to the involuntary table, but r.tipo stays
        // voluntary, and ImporteAnticipada2013 goes on choosing its cap by that type.
        r.tablaInvoluntaria = tipo == Anticipada::Involuntaria || subsidio3Meses;
        const auto filas = r.tablaInvoluntaria ? tablas::MensualInvoluntaria() : tablas::MensualVoluntaria();
        // Keeps the row inside the table: zero months are charged as row 1, and more months than
        // the table has use its last row. r.meses keeps the real figure.
        const int fila = std::clamp(r.meses, 1, static_cast<int>(filas.size()));
        const int c = filas[fila - 1].centesimas[r.tramo];
        r.coeficiente = DecimalExacto::Unidades(c, 2);
        r.topePorTrimestre = DecimalExacto::Unidades(50, 2);
        norma = r.tablaInvoluntaria ? "art. 207.2 LGSS (Ley 21/2021)" : "art. 208.2 LGSS (Ley 21/2021)";
        if (tipo == Anticipada::Voluntaria && subsidio3Meses)
            r.traza.Anotar("tabla de la involuntaria", "subsidio de desempleo 3 meses o más", "art. 208.3 LGSS");
        r.traza.Anotar("meses o fracción", std::to_string(r.meses), norma);
        r.traza.Anotar("tramo de carrera", kTramos[r.tramo], norma);
        if (r.tablaInvoluntaria && fila >= 7 && fila <= 21)
            r.traza.Incierto("filas 7 a 21 de la tabla del art. 207.2 fijadas por la regla lineal de la propia tabla");
    }
    // Keep this note last: ImporteAnticipada2013 takes the rule it cites for the reduction from
    // the final entry of r.traza.datos.
    r.traza.Anotar("coeficiente reductor", TextoDecimal(r.coeficiente), norma);
    return r;
}

// Applies the coefficient to base × percentage and then limits the result. Voluntary retirements
// from 2024 go through DT 34; the others use a maximum lowered by quarter. Comparisons use exact
// decimals, and cents are taken only for the fields and the trace.
ImporteAnticipada ImporteAnticipada2013(const Reduccion& r, Fecha hc, Centimos br, const DecimalExacto& porcentaje,
                                         Centimos maxima) {
    ImporteAnticipada a;
    const int k = Clave(hc);
    const DecimalExacto sinReducir = (Euros(br) * porcentaje).EntreCien();
    const DecimalExacto reducido = Menos(sinReducir, r.coeficiente);
    // The maximum itself is lowered: 3000.00 with 0.50 a quarter over 5 quarters keeps 97.5 %, or
    // 2925.00.
    const DecimalExacto topeTrimestral =
        Menos(Euros(maxima), r.topePorTrimestre * DecimalExacto::Unidades(r.trimestres));
    a.sinReducir = sinReducir.Centimos();
    a.reducido = reducido.Centimos();
    a.traza.Anotar("base reguladora × porcentaje", TextoCentimos(a.sinReducir));
    a.traza.Anotar("tras la reducción", TextoCentimos(a.reducido), r.traza.datos.empty() ? "" : r.traza.datos.back().norma);

    DecimalExacto importe = reducido;
    const bool voluntaria = r.tipo == Anticipada::Voluntaria;
    if (voluntaria && k >= 20240101) {
        // DT 34: when the BR (to 3-2025) or BR × percentage (from 4-2025)
        // exceeds the maximum pension, the reduction goes on the maximum with
        // the coefficient of the year, never below the 2021 rules.
        const bool porBase = maxima < br;
        // The two tests part when the percentage is not 100: with a maximum of 3000, a base of
        // 3500 at 80 % exceeds it as a base but not as a product of 2800. Such cases are marked
        // uncertain below.
        const bool porProducto = Euros(maxima) < sinReducir;
        const bool condicion = k < 20250401 ? porBase : porProducto;
        if (porBase != porProducto)
            a.traza.Incierto("desde qué fecha la DT 34 compara la base reguladora × porcentaje en vez de la base reguladora (1-4-2025)");
        if (condicion) {
            // Years after 2033 stay on the row of 2033.
            const int ano = std::min(hc.ano(), 2033);
            const int meses = std::clamp(r.meses, 1, 24);
            // The table must have a row for each year from 2024 to 2033 and each month count from
            // 1 to 24, since the pointer is used without a test.
            const tablas::FilaDt34* fila = nullptr;
            for (const auto& f : tablas::Dt34())
                if (f.ano == ano && f.meses == meses) fila = &f;
            const DecimalExacto coef = DecimalExacto::Unidades(fila->centesimas[r.tramo], 2);
            const DecimalExacto sobreMaxima = Menos(Euros(maxima), coef);
            // The 2021 rules: the quarterly coefficient and the cap of 0,50 % a quarter.
            const auto& f21 = FilaTrimestral(true, 20211231);
            const DecimalExacto coef21 =
                DecimalExacto::Unidades(static_cast<std::int64_t>(f21.coeficientesMilesimas[r.tramo]) * r.trimestres, 3);
            DecimalExacto reglas2021 = Menos(sinReducir, coef21);
            const DecimalExacto tope21 = Menos(Euros(maxima), DecimalExacto::Unidades(500, 3) * DecimalExacto::Unidades(r.trimestres));
            // The 2021 result is the lower of the reduced pension and the reduced maximum.
            if (tope21 < reglas2021) reglas2021 = tope21;
            a.dt34 = true;
            // The larger result wins. With a maximum of 3000, a coefficient of 10 % gives 2700; if
            // the 2021 rules give 3080 limited to 2910, the guarantee pays 2910.
            a.garantia2021 = sobreMaxima < reglas2021;
            importe = a.garantia2021 ? reglas2021 : sobreMaxima;
            a.tope = Euros(maxima).Centimos();
            // Set whichever amount wins, even if BR × percentage replaces it below; a.tope holds
            // the maximum before reduction.
            a.topeAplicado = true;
            a.traza.Anotar("coeficiente sobre la pensión máxima", TextoDecimal(coef), "DT 34.2 LGSS, año " + std::to_string(ano));
            a.traza.Anotar("pensión máxima reducida", TextoCentimos(sobreMaxima.Centimos()), "DT 34.2 LGSS");
            a.traza.Anotar("con las reglas de 2021", TextoCentimos(reglas2021.Centimos()), "DT 34.1 LGSS");
            a.traza.Incierto("la aritmética de la garantía de la DT 34.1 (el importe con las reglas de 2021)");
            if (fila->soloFormula) a.traza.Incierto("coeficiente de la DT 34 leído solo de la fórmula de la tabla");
            // With a percentage below 100 the maximum pension reduced may be
            // above BR × percentage: a reduction never raises the pension.
            if (sinReducir < importe) {
                importe = sinReducir;
                a.traza.Anotar("no supera la base reguladora × porcentaje", TextoCentimos(a.sinReducir),
                               "art. 208.2 LGSS: los coeficientes reducen la pensión");
            }
        } else if (Euros(maxima) < importe) {
            // Needs a percentage above 100 before April 2025: a base of 2900 at 110 % is 3190, and
            // 3 % less is 3094.30, above a maximum of 3000 that the base alone did not exceed.
            importe = Euros(maxima);
            a.tope = maxima;
            a.topeAplicado = true;
        }
    } else {
        // The reduced maximum is reported even when it does not bite; topeAplicado tells whether
        // it did.
        a.tope = topeTrimestral.Centimos();
        a.traza.Anotar("tope: pensión máxima reducida por trimestre", TextoCentimos(a.tope),
                       k <= 20130316 ? "art. 163.3 LGSS 1994 (Ley 27/2011): 0,25 % por trimestre"
                                     : (voluntaria ? "art. 210.3 LGSS: 0,50 % por trimestre" : "art. 210.3-4 LGSS: 0,50 % por trimestre"));
        if (voluntaria && k >= 20220101)
            a.traza.Incierto("tope de la anticipada voluntaria en 2022 y 2023 como en 2021 (DT 34.2 mantiene la redacción de 2015)");
        if (topeTrimestral < importe) {
            importe = topeTrimestral;
            a.topeAplicado = true;
        }
    }
    a.importe = importe.Centimos();
    a.traza.Anotar("pensión", TextoCentimos(a.importe));
    return a;
}

}  // namespace jub::ley::desde2013
