/*
 * Turns a calculated record into a structured account in Spanish of how the pension came out,
 * without changing the record. Explicar first fills what both laws share: the days, the ages, the
 * eligibility and the list of modalities. It then follows one of two paths: if the record keeps
 * figures of the later law, the helpers for base, percentage and amount copy them from Ley2013 and
 * the function returns; otherwise the same sections are filled from the record's own fields.
 * Figures are taken from the calculation rather than worked out again, so its stages must have run
 * before.
 */
#include "engine/explicacion.h"

#include "engine/cuantia2013.h"
#include "engine/ley.h"
#include "engine/modalidades.h"
#include "startup/arranque.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace {

// Blank or unreadable text counts as 0, so a badly filled cell lowers a sum instead of stopping
// the explanation.
Single numero(std::string_view t) { return LeerSng(Trim(t)).value_or(0.0f); }

// Cuts the fraction off instead of rounding: 5478.75 days are written as 5478, so the text never
// credits a day that was not completed.
std::string entero(Single v) { return TextoMiles(static_cast<std::int64_t>(v)); }
std::string importe(Single v) { return Formato(v, "###,###,##0.00"); }
std::string por(Single v) { return TextoPorDefecto(v) + " %"; }

// The dates stay as the text of the row; Explicar reads them again as dates when it looks for
// overlaps.
Explicacion::Periodo periodo(const FilaPeriodo& f) {
    Explicacion::Periodo p;
    p.regimen = Trim(f.Regimen);
    p.empresa = Trim(f.Empresa);
    p.desde = f.FAlta;
    p.hasta = f.FBaja;
    // A blank part-time cell means a full working day, hence 100 and not the 0 that numero would
    // give for empty text.
    p.parcial = Trim(f.TiempoParcial).empty() ? 100.0f : numero(f.TiempoParcial);
    p.dias = numero(f.Dias);
    return p;
}

// The rule of each modality with the person's figures. The decision itself
// is the one the calculation took (the options it enabled).
std::string motivoModalidad(const clsSupuesto& s, int opcion) {
    // These phrases are built once for all the cases. They only state figures and compare nothing,
    // so the text suits an open modality as well as a closed one.
    const std::string real = std::to_string(s.EdadAnos) + " años de edad real";
    const std::string fic = std::to_string(s.EdadFicAnos) + " de edad bonificada";
    const std::string anos = entero(s.AnosCotizadosEnteros) + " años cotizados";
    // SituacionAlta is 1 for active and 2 for a situation treated as active; other values are read
    // as not active.
    const std::string alta = s.SituacionAlta == 1   ? "en alta"
                             : s.SituacionAlta == 2 ? "en situación asimilada al alta"
                                                    : "sin alta en la fecha de jubilación";
    switch (opcion) {
        case kJubOrdinaria:
            return "Exige 65 años de edad real, o de edad bonificada estando en alta o asimilada: tiene " + real +
                   " y " + fic + ", " + alta + ".";
        case kJubEspecial64:
            return "Exige tener 64 años exactos, estar en alta y que el último régimen sea por cuenta ajena: tiene " +
                   real + ", " + alta + ", último régimen " + Trim(s.RegimenUltimaEmpresa) + ".";
        case kJubParcial: {
            // The age and the years demanded for partial retirement depend on the year, so they
            // are looked up for the retirement year instead of being written into the text.
            const ley::ReglaParcial& r = ley::ParcialDelAno(s.fJubilacion().ano());
            return "En " + std::to_string(s.fJubilacion().ano()) + " exige " + std::to_string(r.edadAnos) +
                   " años y " + std::to_string(r.edadMeses) + " meses, " + std::to_string(r.anosCotizados) +
                   " años cotizados (15 desde los 65), estar en alta por cuenta ajena y jornada completa: tiene " +
                   real + ", " + anos + ", " + alta + ", jornada de la última empresa " +
                   Trim(s.TiempoParcialUltimaEmpresa) + " %.";
        }
        case kJubParcialLeyAnterior:
            return "Con la legislación anterior (jubilaciones hasta 2009): 60 años de edad bonificada, alta por cuenta "
                   "ajena y una jornada previa de al menos el 40 %: tiene " + fic + ", " + alta +
                   ", jornada de la última empresa " + Trim(s.TiempoParcialUltimaEmpresa) + " %.";
        case kJubAnticipadaConMutual:
            return "Exige la condición de mutualista (cotizaciones anteriores a 1/1/1967), al menos 60 años y estar en "
                   "alta o asimilada: " + std::string(s.CondicionMutualista ? "tiene" : "no tiene") +
                   " la condición de mutualista, " + real + ", " + alta + ".";
        case kJubAnticipadaCeseInvoluntario:
            return "Sin condición de mutualista: 61 años, 30 años cotizados, 6 meses inscrito como desempleado tras un "
                   "cese involuntario en el Régimen General o del Carbón: tiene " + real + ", " + anos + ", última "
                   "situación " + Trim(s.UltimaEmpresa) + ".";
        case kJubAnticipadaPactoColectivo:
            return "Sin condición de mutualista: 61 años, 30 años cotizados y 2 años de convenio especial tras un pacto "
                   "colectivo: tiene " + real + ", " + anos + ", última situación " + Trim(s.UltimaEmpresa) + ".";
        default:
            // An option without a text of its own gives an empty string, which leaves only the
            // open or closed mark in the explanation.
            return {};
    }
}

// The conditions of a closed modality that the person does not meet, each
// with the person's figure beside the one required (the same comparisons
// the modality's conditions make, on the record's figures).
std::vector<std::string> fallan(const clsSupuesto& s, int opcion) {
    // The conditions are tested independently, so several may be listed together. An empty result
    // does not mean that the modality is open, only that nothing tested here fails; Explicar then
    // asks the modality's own rule.
    std::vector<std::string> r;
    const bool alta = s.SituacionAlta == 1;
    // The two flags are kept apart because some modalities demand being active, while others also
    // accept a situation treated as active.
    const bool altaOAsimilada = s.SituacionAlta == 1 || s.SituacionAlta == 2;
    const std::string ajena = Trim(s.RegimenUltimaEmpresa);
    const bool esAjena = clsSupuesto::RegimenEntre(ajena, "GeneralCarbónAgrario ajena");
    const std::string edadReal = "tiene " + std::to_string(s.EdadAnos) + " años de edad real";
    const std::string edadFic = "tiene " + std::to_string(s.EdadFicAnos) + " años de edad bonificada";
    // The thirty years are measured in contributed days and not with AnosCotizadosEnteros, which
    // the mutualist bonus can raise above the real career.
    const bool treinta = s.TotalDiasCot >= static_cast<Single>(ley::kDiasTreintaAnos);
    switch (opcion) {
        case kJubOrdinaria:
            // The real age is enough by itself, while the bonus age only helps someone active or
            // treated as active. With 63 real years and 65 with bonus, an active person meets the
            // condition; without that situation the line appears and adds "sin alta".
            if (s.EdadAnos < ley::kEdadOrdinaria && !(altaOAsimilada && s.EdadFicAnos >= ley::kEdadOrdinaria))
                r.push_back("la edad: " + edadReal + " y " + std::to_string(s.EdadFicAnos) +
                            " de edad bonificada" + (altaOAsimilada ? "" : ", sin alta") + ", y exige " +
                            std::to_string(ley::kEdadOrdinaria));
            break;
        case kJubEspecial64: {
            // Which age counts depends on the date: the real one once EsPosteriorLeyMedidas holds,
            // the bonus one before. The comparison is for equality, so 65 fails just as 63 does.
            const int edad = s.EsPosteriorLeyMedidas() ? s.EdadAnos : s.EdadFicAnos;
            if (edad != ley::kEdadEspecial)
                r.push_back("la edad: tiene " + std::to_string(edad) + " años" +
                            (s.EsPosteriorLeyMedidas() ? "" : " de edad bonificada") + ", y exige " +
                            std::to_string(ley::kEdadEspecial) + " exactos");
            if (!alta) r.push_back("el alta: no está en alta en la fecha de jubilación");
            if (!esAjena) r.push_back("el régimen: el último es " + ajena + ", no por cuenta ajena");
            break;
        }
        case kJubParcial: {
            const ley::ReglaParcial& regla = ley::ParcialDelAno(s.fJubilacion().ano());
            if (!s.EdadNoMenor(static_cast<Integer>(ley::kEdadMinima), 0))
                r.push_back("la edad: " + edadReal + ", y exige al menos " + std::to_string(ley::kEdadMinima));
            // Only what fails at any age is listed, hence the lower of the two requirements. If
            // the year asks for 30 and the figure from 65 is 15, someone with 20 years gets no
            // line here, and the modality's own rule has to give the reason. The age test above
            // works the same way, with the general minimum instead of the year's.
            if (s.AnosCotizadosEnteros < static_cast<Single>(std::min(regla.anosCotizados, ley::kAnosCotizadosParcialDesde65)))
                r.push_back("los años cotizados: tiene " + entero(s.AnosCotizadosEnteros) + ", y exige " +
                            std::to_string(regla.anosCotizados) + " (" +
                            std::to_string(ley::kAnosCotizadosParcialDesde65) + " desde los 65)");
            if (!alta || !esAjena) r.push_back("el alta por cuenta ajena: último régimen " + ajena);
            break;
        }
        case kJubParcialLeyAnterior:
            // Both ends of the period are checked: the retirement must come after the law that
            // EsPosteriorLeyMedidas tests and no later than the last year in which the option
            // exists.
            if (!s.EsPosteriorLeyMedidas() || s.fJubilacion().ano() > ley::kUltimoAnoParcialLeyAnterior)
                r.push_back("la fecha: se jubila en " + std::to_string(s.fJubilacion().ano()) +
                            ", y se puede optar por ella al jubilarse entre 2008 y " +
                            std::to_string(ley::kUltimoAnoParcialLeyAnterior));
            if (s.EdadFicAnos < ley::kEdadMinima)
                r.push_back("la edad: " + edadFic + ", y exige " + std::to_string(ley::kEdadMinima));
            if (!alta || !esAjena) r.push_back("el alta por cuenta ajena: último régimen " + ajena);
            break;
        case kJubAnticipadaConMutual:
            if (!s.CondicionMutualista) r.push_back("la condición de mutualista, que no tiene");
            // The lower limit looks at the real age and the upper one at the bonus age, so both
            // lines can appear together: 59 real years with 65 after the bonus are too few for the
            // first and too many for the second.
            if (s.EdadAnos < ley::kEdadMinima)
                r.push_back("la edad: " + edadReal + ", y exige al menos " + std::to_string(ley::kEdadMinima));
            if (s.EdadFicAnos >= ley::kEdadOrdinaria)
                r.push_back("la edad: " + edadFic + ", y es anticipada, antes de los " +
                            std::to_string(ley::kEdadOrdinaria) + " (desde ellos corresponde la ordinaria)");
            if (s.SituacionAlta == 0) r.push_back("el alta: no está en alta ni en situación asimilada");
            break;
        case kJubAnticipadaCeseInvoluntario:
        case kJubAnticipadaPactoColectivo:
            // Both early modalities without the mutualist condition share these tests. What sets
            // them apart, the months of unemployment or of special agreement, is not tested here
            // and reaches the text through the modality's rule.
            if (s.CondicionMutualista) r.push_back("no tener la condición de mutualista, que tiene");
            if (s.EdadAnos < ley::kEdadAnticipada)
                r.push_back("la edad: " + edadReal + ", y exige al menos " + std::to_string(ley::kEdadAnticipada));
            if (s.EdadFicAnos >= ley::kEdadOrdinaria)
                r.push_back("la edad: " + edadFic + ", y es anticipada, antes de los " +
                            std::to_string(ley::kEdadOrdinaria));
            if (!treinta)
                r.push_back("los años cotizados: tiene " + entero(s.TotalDiasCot) + " días, y exige " +
                            TextoMiles(ley::kDiasTreintaAnos) + " (30 años)");
            break;
        default:
            break;
    }
    return r;
}

namespace l13 = ley::desde2013;

std::string mesAno(l13::AnoMes m) { return strZero(m.mes, 2) + "/" + strZero(m.ano, 4); }
std::string decimal(const DecimalExacto& d) { return TextoPorDefecto(d.ComoDouble()); }
// An amount of cents, written from its exact double (a lump sum of several
// years has more digits than a Single keeps).
std::string euros13(l13::Centimos c) { return Formato(DeCentimos(c), "###,###,##0.00"); }

std::string_view origen2013(l13::OrigenBase o) {
    // The switch has no default, so a compiler with that warning enabled points out a new
    // enumerator left without text. A value outside the list gives an empty text.
    switch (o) {
        case l13::OrigenBase::Cotizada: return "cotizada";
        case l13::OrigenBase::ParcialCompletada: return "mes cotizado en parte, elevado a la base mínima";
        case l13::OrigenBase::Laguna100: return "laguna cubierta con el 100 % de la base mínima";
        case l13::OrigenBase::Laguna80: return "laguna cubierta con el 80 % de la base mínima";
        case l13::OrigenBase::Laguna50: return "laguna cubierta con el 50 % de la base mínima";
    }
    return {};
}

// The regulatory base of the later law: the window that was applied, month
// by month as the rule counted it (art. 209.1 LGSS and its transitional
// provisions), and the other window when two were computed.
void baseLeyPosterior(Explicacion::BaseReguladora& b, const Ley2013& l) {
    // All the rows, sums and dates come from the window that was applied; the one it was compared
    // with appears only in the closing sentence.
    const l13::CalculoVentana& v = l.base.aplicada;
    b.desde = mesAno(v.primero);
    b.hasta = mesAno(v.ultimo);
    b.meses = v.meses;
    // Zero stands for "every month counts". A window that takes the best 302 of 304 months keeps
    // 302, while one that takes 300 of 300 keeps 0, and the description then leaves out the clause
    // about the best months.
    b.mejores = v.mejores < v.meses ? v.mejores : 0;
    b.divisor = v.divisor.ComoDouble();
    for (const l13::MesUsado& u : v.detalle) {
        Explicacion::Mes m;
        m.ano = strZero(u.mes.ano, 4);
        m.mes = strZero(u.mes.mes, 2);
        m.importeBase = DeCentimos(u.importe);
        m.base = Formato(m.importeBase, "###,###,##0.00");
        m.importeTotal = u.actualizado.ComoDouble();
        // The index is worked back from the two amounts: 1000.00 updated to 1250.00 gives 1.25. A
        // month with a zero base would divide by zero, so it takes 1.
        m.indice = u.importe > 0 ? m.importeTotal / m.importeBase : 1.0;
        // A month counted at its nominal value shows a plain 1 and gets no exact figure, since
        // nothing was updated.
        m.porcen = u.alValorNominal ? "1" : Formato(m.indice, "0.0000000");
        m.total = Formato(m.importeTotal, "###,###,##0.00");
        if (!u.alValorNominal) m.exacto = u.actualizado.Texto();
        m.origen = std::string(origen2013(u.origen));
        m.alValorNominal = u.alValorNominal;
        // A month left out of the best ones is still listed and only marked, so the rows cover the
        // whole window and adding all of them can give more than the sum that was used.
        m.descartado = u.descartado;
        b.filas.push_back(std::move(m));
    }
    b.sumaNominal = DeCentimos(v.sumaNominal);
    b.sumaActualizada = DeCentimos(v.sumaActualizada);
    b.suma = DeCentimos(v.total);
    b.valor = static_cast<Single>(DeCentimos(l.base.importe));
    b.descripcion = "Bases de los " + std::to_string(v.meses) + " meses anteriores al mes previo al de la jubilación, de " +
                    b.desde + " a " + b.hasta +
                    (b.mejores > 0 ? ", de los que cuentan los " + std::to_string(v.mejores) + " mejores una vez actualizados"
                                   : std::string()) +
                    ". Norma: " + v.norma + ". Las de los 24 meses más recientes entran por su valor; las anteriores se "
                    "actualizan con el índice de precios del mes 25 (" + mesAno(v.mes25) +
                    ") entre el del mes, a diez decimales, y su suma se redondea una vez al céntimo. El divisor es " +
                    decimal(v.divisor) + ".";
    if (l.base.comparada)
        b.comparada = "También se ha calculado la base con la regla «" + l.base.comparada->regla + "» (norma: " +
                      l.base.comparada->norma + "): " + euros13(l.base.comparada->baseReguladora) + " €, sobre " +
                      std::to_string(l.base.comparada->meses) + " meses y divisor " +
                      decimal(l.base.comparada->divisor) + ". Se toma la mayor.";
}

// The percentage of the later law: the scale by months (art. 210.1 LGSS,
// DT 9), the delay bonus (art. 210.2) or the early-retirement reduction
// (arts. 207.2, 208.2), so that the parts by years times the part by age
// make the percentage applied.
void porcentajeLeyPosterior(Explicacion::Porcentaje& p, const Ley2013& l) {
    const l13::Porcentaje& e = l.porcentaje;
    // 180 months are the 15 years where the scale starts. Below them a part of 0 is still added,
    // so that the list shows why the scale gives nothing.
    if (e.mesesCotizados < 180) {
        p.partes.push_back({"Menos de 180 meses cotizados (" + std::to_string(e.mesesCotizados) +
                                "): la escala no da porcentaje (art. 210.1 LGSS)",
                            0});
    } else {
        p.partes.push_back({"Por los primeros 180 meses cotizados (art. 210.1 LGSS)", 50});
        // The product is made in exact decimals and converted only at the end: 20 months at 0.21
        // points add 4.2. A stretch without months is omitted.
        if (e.meses1 > 0)
            p.partes.push_back({"Por " + std::to_string(e.meses1) + " meses más, a " + decimal(e.tasa1) +
                                    " puntos cada uno (DT 9 LGSS)",
                                static_cast<Single>((DecimalExacto::Unidades(e.meses1) * e.tasa1).ComoDouble())});
        if (e.meses2 > 0)
            p.partes.push_back({"Por " + std::to_string(e.meses2) + " meses más, a " + decimal(e.tasa2) +
                                    " puntos cada uno (DT 9 LGSS)",
                                static_cast<Single>((DecimalExacto::Unidades(e.meses2) * e.tasa2).ComoDouble())});
    }
    // The bonus goes in before the part by age because it is added to the scale, whereas the last
    // part multiplies. A scale of 100 with 8 points of bonus gives 108, which a final part of 100
    // % leaves unchanged.
    if (l.demora)
        p.partes.push_back({"Bonificación por demora: " + std::to_string(l.demora->anosCompletos) +
                                " años completos cotizados después de la edad ordinaria" +
                                (l.demora->medioAno ? " y medio año" : "") + ", a " +
                                decimal(l.demora->porcentajeAnual) + " % cada uno (art. 210.2 LGSS)",
                            static_cast<Single>(l.demora->porcentajeAdicional.ComoDouble())});
    if (l.reduccion) {
        const l13::Reduccion& r = *l.reduccion;
        // A voluntary retirement can also be reduced with the involuntary table, so the article
        // quoted depends on tablaInvoluntaria as well as on the kind, while the wording of the
        // concept follows the kind alone.
        const bool involuntaria = r.tipo == l13::Anticipada::Involuntaria;
        std::string concepto = "Reducción por jubilación anticipada " +
                               std::string(involuntaria ? "por cese involuntario" : "voluntaria") + ": " +
                               (r.porMeses ? std::to_string(r.meses) + " meses"
                                           : std::to_string(r.trimestres) + " trimestres") +
                               " antes de la edad ordinaria, coeficiente del " + decimal(r.coeficiente) + " % (" +
                               (involuntaria || r.tablaInvoluntaria ? "art. 207.2 LGSS" : "art. 208.2 LGSS") +
                               "): 100 % menos la reducción";
        // What remains after the reduction is shown, not the reduction itself, because this part
        // multiplies the others: a coefficient of 10 gives 90, and 54.2 points of scale become
        // 48.78.
        p.partes.push_back({std::move(concepto),
                            static_cast<Single>((DecimalExacto::Unidades(100) - r.coeficiente).ComoDouble())});
    } else {
        // A part of 100 keeps the product unchanged, so the list always ends with a part by age.
        p.partes.push_back({"Sin reducción por edad: se jubila a la edad ordinaria o después", 100});
    }
    // The total is the figure the calculation applied and is not made again from the parts, which
    // have already been converted to Single.
    p.total = static_cast<Single>(l.porcentajeTotal.ComoDouble());
}

// The amount of the later law: base × percentage, the cap (art. 57 LGSS, the
// cut per quarter of an early retirement, art. 210.3-4, or DT 34), the
// complement to the minimum (art. 59) and those of art. 60.
void importeLeyPosterior(Explicacion::Importe& i, const clsSupuesto& s, const Ley2013& l) {
    // The steps do not all mean the same: this one and the cap step show the amount reached so
    // far, while the later ones show what is added to it. With 3000.00 before the cap and 2800.00
    // after it, the second step reads 2800.00, not 200.00.
    i.pasos.push_back({"Base reguladora " + euros13(l.base.importe) + " × " + decimal(l.porcentajeTotal) + " %",
                       static_cast<Single>(DeCentimos(l.antesDelTope))});
    if (l.trasTope != l.antesDelTope) {
        std::string concepto = "Limitada a la pensión máxima del año (art. 57 LGSS)";
        // The transitional rule DT 34 is looked at first because it replaces the ordinary cut of
        // the cap. The last branch reads l.reduccion without testing it, so the calculation must
        // have filled it whenever topeAplicado is set.
        if (l.anticipada && l.anticipada->dt34)
            concepto = "Reducción aplicada sobre la pensión máxima con el coeficiente del año (DT 34 LGSS)" +
                       std::string(l.anticipada->garantia2021 ? ", sin quedar por debajo de lo que daban las reglas de 2021" : "");
        else if (l.anticipada && l.anticipada->topeAplicado)
            concepto = "Limitada a la pensión máxima del año reducida un " + decimal(l.reduccion->topePorTrimestre) +
                       " % por trimestre de anticipo (art. 210.3 LGSS)";
        i.pasos.push_back({std::move(concepto), static_cast<Single>(DeCentimos(l.trasTope))});
    }
    if (l.complementoMinimos > 0)
        i.pasos.push_back({std::string("Complemento hasta la pensión mínima ") +
                               (s.Conyuge == kConConyuge ? "con cónyuge a cargo" : "sin cónyuge a cargo") +
                               (l.cuantia.limiteComplemento > 0 ? ", como mucho la pensión no contributiva" : "") +
                               " (art. 59 LGSS)",
                           static_cast<Single>(DeCentimos(l.complementoMinimos))});
    if (l.maternidad.aplica)
        i.pasos.push_back({"Complemento por maternidad: " + std::to_string(s.Hijos) + " hijos (art. 60 LGSS, Ley 48/2015)",
                           static_cast<Single>(DeCentimos(l.maternidad.importe))});
    // The text names at most four children, so six are shown as 4, whereas the earlier maternity
    // complement above names the full number.
    if (l.brecha.aplica)
        i.pasos.push_back({"Complemento para la reducción de la brecha de género: " + std::to_string(std::min<int>(s.Hijos, 4)) +
                               " hijos (art. 60 LGSS, RDL 3/2021)",
                           static_cast<Single>(DeCentimos(l.brecha.importe))});
    i.total = static_cast<Single>(DeCentimos(l.pension));
    // This money is paid apart from the monthly pension, so it goes into a note and not into the
    // steps.
    if (l.demoraConTope && l.demoraConTope->cantidadAnual > 0)
        i.notas.push_back("El porcentaje por demora que no cabe bajo la pensión máxima se cobra aparte: " +
                          euros13(l.demoraConTope->cantidadAnual) + " € al año, " + euros13(l.demoraConTope->porPaga) +
                          " € en cada una de las 14 pagas (art. 210.2 LGSS).");
    // The lump sum is an alternative to the percentage and not an addition, which is why it too
    // stays outside the steps and the total.
    if (l.demora && l.demora->tantoAlzado)
        i.notas.push_back("En lugar del porcentaje por demora puede elegir una cantidad a tanto alzado de " +
                          euros13(*l.demora->tantoAlzado) + " € (art. 210.2.b LGSS); el cálculo muestra el porcentaje.");
}

// Which figures are estimates and why.
void estimaciones(Explicacion::Importe& i, const clsSupuesto& s) {
    // The constant has to hold a readable date, because the result is dereferenced without a test.
    // A retirement on that very date still counts as covered by published figures; only a later
    // one is marked as estimated.
    const Fecha publicados = *Fecha::leer(version::fMaxMinReales);
    if (publicados < s.fJubilacion())
        i.estimaciones.push_back("La pensión máxima y las mínimas de " + std::to_string(s.fJubilacion().ano()) +
                                 " son estimadas: solo se conocen las publicadas hasta " + publicados.texto() + ".");
    if (s.IpcsEstimados)
        i.estimaciones.push_back("Los índices de precios posteriores a los últimos publicados son estimados, y con "
                                 "ellos la actualización de las bases y las bases máximas y mínimas.");
}

}  // namespace

// The views returned point to string literals, so they stay valid for as long as the program runs.
std::string_view NombreOrigen(FilaBase::Origen o) {
    switch (o) {
        case FilaBase::Origen::Ninguno: return "sin base";
        case FilaBase::Origen::Guardada: return "guardada";
        case FilaBase::Origen::Tecleada: return "tecleada";
        case FilaBase::Origen::Maxima: return "base máxima";
        case FilaBase::Origen::Minima: return "base mínima";
        case FilaBase::Origen::Laguna: return "laguna cubierta con la base mínima";
        case FilaBase::Origen::MinimoProporcional: return "mes cotizado en parte, elevado al mínimo";
    }
    return {};
}

// The sections are filled in order, since later ones use what earlier ones left: the notes grow by
// appending, and the total of days is needed before the overlap can be worked out. An Explicacion
// is returned even when there is no right to a pension.
Explicacion Explicar(const clsSupuesto& s) {
    Explicacion e;
    e.ley = std::string(s.LeyAplicada().Nombre());
    // The later law's figures, when it worked out the amount.
    const Ley2013* l = s.Ley2013Aplicada.get();
    // With the transitional clause declared from 2021 both laws worked out
    // the pension: the other one and what it gives.
    if (s.Clausula) {
        // This note is written before the amount is explained under either law, so it comes first
        // among the notes; whatever follows must append to them and not replace them.
        const ComparacionClausula& c = *s.Clausula;
        std::string t = "Con la cláusula transitoria declarada se ha calculado la pensión por las dos leyes y se aplica "
                        "la más favorable, " + c.leyTomada + ", con " + euros13(c.importeTomada) +
                        " € al mes; por " + c.otraLey;
        if (c.otraConPension) {
            t += " sería de " + euros13(c.importeOtraLey) + " € al mes";
        } else {
            t += " no habría pensión";
            // The first reason follows a colon and the others a space, as they are sentences of
            // their own. Since the last one may already end with a full stop, the line below adds
            // one only if it is missing.
            for (std::size_t k = 0; k < c.motivosOtraLey.size(); ++k)
                t += (k == 0 ? ": " : " ") + c.motivosOtraLey[k];
        }
        if (t.back() != '.') t += ".";
        t += " (LGSS DT 4.5.)";
        e.importe.notas.push_back(std::move(t));
    }

    // Days.
    auto& d = e.dias;
    for (const FilaPeriodo& f : s.Periodos) {
        d.periodos.push_back(periodo(f));
        // The gross sum counts overlapping days once for each period. Two full-time jobs of 100
        // days that share 40 give 200 gross days against 160 in total, and the difference, 40, is
        // later shown as overlapped.
        d.brutos += d.periodos.back().dias;
    }
    // Each consolidated stretch keeps the regime and the employer the
    // consolidation gave it; the periods given that overlap it are named.
    for (const FilaPeriodo& f : s.PeriodosNetos[0]) {
        Explicacion::Periodo n = periodo(f);
        // If either date of the stretch cannot be read, the search for overlaps is skipped, but
        // the stretch is still listed with its days.
        const auto desde = Fecha::leer(Trim(f.FAlta)), hasta = Fecha::leer(Trim(f.FBaja));
        std::vector<std::string> solapan;
        // The employer shown is one of a period of the regime kept.
        bool empresaDelRegimen = false;
        std::string otraEmpresa;
        if (desde && hasta)
            for (const FilaPeriodo& g : s.Periodos) {
                const auto gd = Fecha::leer(Trim(g.FAlta)), gh = Fecha::leer(Trim(g.FBaja));
                // Both ends of a period are inclusive, so sharing a single day is an overlap: a
                // stretch that ends on 31 March meets a period starting that day, but not one
                // starting on 1 April. Given periods with unreadable dates are passed over.
                if (!gd || !gh || *gh < *desde || *hasta < *gd) continue;
                solapan.push_back(Trim(g.Regimen) + " " + Trim(g.Empresa) + " (" + Trim(g.FAlta) + "–" + Trim(g.FBaja) +
                                  ")");
                // A period of another regime is named among the overlaps but cannot supply the
                // employer, which has to belong to the regime of the stretch.
                if (Trim(g.Regimen) != n.regimen) continue;
                if (Trim(g.Empresa) == n.empresa) empresaDelRegimen = true;
                else if (otraEmpresa.empty()) otraEmpresa = Trim(g.Empresa);
            }
        // The employer is replaced only when no overlapping period of the same regime bears its
        // name; the first other employer found in that regime takes its place. If there is none,
        // the name from the consolidation stays.
        if (!empresaDelRegimen && !otraEmpresa.empty()) n.empresa = otraEmpresa;
        // A single overlap is normally the period the stretch itself came from, so the list is
        // written only from two onwards.
        if (solapan.size() > 1)
            for (const std::string& t : solapan) n.superpuestos += (n.superpuestos.empty() ? "" : "; ") + t;
        d.netos.push_back(std::move(n));
    }
    d.total = s.TotalDiasCot;
    d.superpuestos = d.brutos - d.total;
    d.penosidad = static_cast<Single>(s.DiasPenosidad());
    d.servicioMilitar = s.DiasServicioMilitar;
    d.cuotaGenerica = s.DiasCuotaGenerica;
    d.cuotaEspecifica = s.DiasCuotaEspecifica;
    // These are the same sums ComprobarDerecho compares with the same requirements, so the marks
    // shown here agree with its decision. A change to one of them has to be made in both places.
    const Single generica = s.TotalDiasCot + s.DiasCuotaGenerica;
    const Single especifica = s.TotalDiasEspecifica + s.DiasCuotaEspecifica;
    d.requisitos.push_back({"Periodo genérico (días cotizados en toda la vida laboral, en la ventana de periodos)",
                            static_cast<Single>(s.DiasGenericaNec), generica,
                            generica >= static_cast<Single>(s.DiasGenericaNec)});
    d.requisitos.push_back({"Periodo específico (2 años dentro de los últimos 15)",
                            static_cast<Single>(s.DiasEspecificaNec), especifica,
                            especifica >= static_cast<Single>(s.DiasEspecificaNec)});

    // Ages.
    auto& a = e.edades;
    a.anos = s.EdadAnos;
    a.meses = s.EdadMeses;
    a.dias = s.EdadDias;
    a.ficAnos = s.EdadFicAnos;
    a.ficMeses = s.EdadFicMeses;
    a.ficDias = s.EdadFicDias;
    if (s.DiasPenosidad() > 0)
        a.bonificaciones.push_back(std::to_string(s.DiasPenosidad()) +
                                   " días de bonificación por trabajos penosos adelantan la edad bonificada.");
    // AplicarBonifMutualista sets this flag only when the bonus raised the years that fix the
    // percentage; a bonus that changed nothing there is not mentioned.
    if (s.AplicaBonifMutualista)
        a.bonificaciones.push_back("La bonificación mutualista suma " + TextoPorDefecto(s.AnosBonifMutualista) +
                                   " años y " + TextoPorDefecto(s.DiasBonifMutualista) +
                                   " días a los años que fijan el porcentaje.");

    // Eligibility and modalities.
    e.derecho.tiene = s.DerechoJubilacion;
    // Without a right, the reason is whatever text the calculation left in the observations, so
    // they must not be cleared before this point.
    e.derecho.motivo = s.DerechoJubilacion
                           ? "Reúne los periodos de cotización y las condiciones de al menos una modalidad."
                           : Trim(s.Observaciones);
    if (s.DerechoJubilacion && !s.RegimenTramitador.empty()) {
        // The chosen regime can differ from the one that processes the pension. If none was
        // chosen, the processing one stands in for it, and the remark in brackets about the
        // difference does not appear.
        const std::string elegido = Trim(s.RegimenTramitadorElegido.empty() ? s.RegimenTramitador
                                                                            : s.RegimenTramitadorElegido);
        // Regime lists start at 1, so 0 is free to mean that the name matched none of them, and
        // the neutral sentence at the end is used.
        std::size_t i = 0;
        for (std::size_t k = 1; k < kNumListasNetas; ++k)
            if (kNombresListasNetas[k] == elegido) i = k;
        std::string texto = "Tramita la pensión el régimen " + Trim(s.RegimenTramitador);
        if (elegido != Trim(s.RegimenTramitador)) texto += " (las cotizaciones al régimen " + elegido + " se tramitan en él)";
        texto += ": ";
        // Contributions as a mutualist rule out the first explanation even when the regime gives a
        // right by itself; the text then says that the regime was picked for having the most days.
        if (i != 0 && s.DerechoRegimen[i] && !s.MutualistaRegimen[i])
            texto += "es el régimen de los últimos periodos en el que reúne por sí solo los periodos de cotización "
                     "exigidos, sin cotizaciones de mutualista (" + entero(s.DiasCotRegimen[i]) +
                     " días cotizados en él).";
        else if (i != 0)
            texto += "ningún régimen de los últimos periodos da derecho por sí solo sin cotizaciones de mutualista; es "
                     "el régimen con más días cotizados sin ellas (" + entero(s.DiasCotRegimen[i]) + " días).";
        else
            texto += "el régimen que el cálculo eligió.";
        e.derecho.regimen = texto;
    }
    // The earlier law's modalities are explained condition by condition;
    // those of another body of law by their own rule.
    const bool leyAnterior = TablaModalidades(s).data() == kModalidades.data();
    for (const Modalidad& m : TablaModalidades(s)) {
        Explicacion::Modalidad x;
        x.opcion = m.numero;
        x.titulo = std::string(m.titulo);
        // An enabled option is not enough: without a right to the pension, all modalities are
        // shown as closed and none as chosen, whatever the options still hold.
        x.abierta = s.DerechoJubilacion && s.Opciones.habilitada[static_cast<std::size_t>(m.numero)];
        x.elegida = s.DerechoJubilacion && s.OpcionJubilacion == m.numero;
        x.motivo = (x.abierta ? "Abierta. " : "Cerrada. ");
        // Under the earlier law, a person without a right gets no list of failed conditions for
        // each modality, since the general reason is already in e.derecho.motivo. Under another
        // law the modality's rule is asked in either case.
        if (!x.abierta && (s.DerechoJubilacion || !leyAnterior)) {
            std::vector<std::string> faltan = leyAnterior ? fallan(s, m.numero) : std::vector<std::string>{};
            // The modality's own rule names the first condition that fails
            // when none of the figures above does (the months of
            // unemployment or of special agreement, the regime before them).
            if (faltan.empty())
                if (const Veredicto v = m.regla(s); !v.abierta) faltan.push_back(TextoMotivo(v));
            // Reached with an empty list only when the rule itself answers that the modality is
            // open although its option was not enabled, so no particular condition can be named.
            if (faltan.empty()) {
                x.motivo += "No cumple alguna de las demás condiciones de la lista. ";
            } else {
                x.motivo += "No cumple: ";
                for (std::size_t k = 0; k < faltan.size(); ++k) x.motivo += (k == 0 ? "" : "; ") + faltan[k];
                x.motivo += ". ";
            }
        }
        // The conditions are written out only for the earlier law, because the texts of
        // motivoModalidad quote its ages and years.
        if (leyAnterior) x.motivo += motivoModalidad(s, m.numero);
        e.modalidades.push_back(std::move(x));
    }

    if (l) {
        // The base is explained even when no pension results, because it was worked out all the
        // same; the percentage and the amount need conPension.
        baseLeyPosterior(e.baseReguladora, *l);
        if (l->conPension) {
            porcentajeLeyPosterior(e.porcentaje, *l);
            importeLeyPosterior(e.importe, s, *l);
        } else {
            // No amount under the later law (partial retirement): why.
            e.importe.notas.insert(e.importe.notas.end(), l->motivos.begin(), l->motivos.end());
            // Without an amount from the later law, the total shown is the one the record already
            // holds, and the percentage section stays empty.
            e.importe.total = s.TotalBruto;
        }
        for (const l13::Dato& x : l->traza.datos) e.reglas.push_back({x.nombre, x.valor, x.norma});
        e.lecturasInciertas = l->traza.lecturasInciertas;
        estimaciones(e.importe, s);
        // Returning here keeps the code below from writing the earlier law's figures over the
        // sections just filled.
        return e;
    }

    // Regulatory base.
    auto& b = e.baseReguladora;
    b.desde = strZero(s.BasesMesDesde, 2) + "/" + strZero(s.BasesAnoDesde, 4);
    b.hasta = strZero(s.BasesMesHasta, 2) + "/" + strZero(s.BasesAnoHasta, 4);
    b.divisor = s.BasesDivisor;
    for (const FilaBase& f : s.rsBases.filas()) {
        // Deleted rows remain in the set with a mark, so they have to be skipped here or they
        // would be listed and counted as months.
        if (f.estado == FilaBase::Estado::Borrada) continue;
        Explicacion::Mes m;
        m.ano = f.Ano;
        m.mes = f.Mes;
        m.base = f.Base;
        m.porcen = f.Porcen;
        m.total = f.Total;
        // Cells that cannot be read take neutral values: 0 for the base and the total, 1 for the
        // index. The total goes through whole cents, so it keeps exactly two decimals.
        m.importeBase = LeerNumero(f.Base).value_or(0.0);
        m.indice = LeerNumero(f.Porcen).value_or(1.0);
        m.importeTotal = DeCentimos(LeerCentimos(f.Total).value_or(0));
        // A row with an empty base is described as having none, even if it still carries the
        // origin of an earlier fill.
        m.origen = std::string(NombreOrigen(f.Base.empty() ? FilaBase::Origen::Ninguno : f.origen));
        b.filas.push_back(std::move(m));
    }
    // Counts the rows just added, so it has to come after the loop; deleted rows are therefore
    // left out.
    b.meses = static_cast<int>(b.filas.size());
    b.suma = s.BasesSuma;
    b.valor = s.BaseReguladora;

    // Percentage.
    auto& p = e.porcentaje;
    // The scale counts whole years: a fraction of a year counts as a whole one.
    const std::string redondeo =
        s.AnosPorcentaje != s.TotalAnosCot
            ? " (" + Formato(s.TotalAnosCot, "##0.00") + " años cotizados; la escala cuenta la fracción de año como "
                  "un año entero)"
            : std::string();
    // PorcentajePorCotiz already includes the additional percentage, which is subtracted here
    // because it has a line of its own below: 106 with 6 additional points is shown as 100 and 6.
    // By the scale in the text, 30 years give 50 + 10 × 3 + 5 × 2 = 90.
    p.partes.push_back({"Por " + TextoPorDefecto(s.AnosPorcentaje) + " años" + redondeo +
                            " (50 % a los 15 años, 3 puntos por año hasta 25, 2 desde el 26.º, como máximo 100 %)",
                        s.PorcentajePorCotiz - s.PorcentajeAdicional});
    if (s.PorcentajeAdicional > 0)
        p.partes.push_back({"Porcentaje adicional por años cotizados después de los 65", s.PorcentajeAdicional});
    std::string edadConcepto;
    // Only the wording depends on the modality; the figure is PorcentajePorEdad in each case. The
    // two partial retirements explain it by the cut in working hours and not by age.
    switch (s.OpcionJubilacion) {
        case kJubParcial:
        case kJubParcialLeyAnterior:
            edadConcepto = "Jubilación parcial: 100 % menos la reducción de jornada del " +
                           TextoPorDefecto(s.PorcentajeJubParcial) + " %";
            break;
        case kJubEspecial64: edadConcepto = "Jubilación especial a los 64 años: sin reducción"; break;
        default:
            // Whole years of the bonus age are counted, without the months: at 62 the text gives
            // 65 - 62 = 3 years.
            edadConcepto = s.PorcentajePorEdad < 100
                               ? "Reducción por cada año que falta hasta los 65 (" +
                                     std::to_string(ley::kEdadOrdinaria - s.EdadFicAnos) + " años)"
                               : "Sin reducción por edad";
            break;
    }
    p.partes.push_back({edadConcepto, s.PorcentajePorEdad});
    p.total = s.PorcentajeTotal;

    // Amount.
    auto& i = e.importe;
    i.pasos.push_back({"Base reguladora " + importe(s.BaseReguladora) + " × " + por(s.PorcentajeTotal),
                       s.ImporteTeorico});
    // The cap appears only if it changed the amount, and the step shows the amount left after it;
    // the complements below are shown as what they add.
    if (s.ImportePension != s.ImporteTeorico)
        i.pasos.push_back({"Limitada a la pensión máxima del año", s.ImportePension});
    if (s.ComplementoaMinimo > 0)
        i.pasos.push_back({std::string("Complemento hasta la pensión mínima ") +
                               (s.Conyuge == kConConyuge ? "con cónyuge a cargo" : "sin cónyuge a cargo"),
                           s.ComplementoaMinimo});
    if (s.ComplementoExcesoPM > 0)
        i.pasos.push_back({"Complemento por el exceso sobre la pensión máxima", s.ComplementoExcesoPM});
    i.total = s.TotalBruto;
    // Both paths end with the same notes on estimates, as either law may have used figures not yet
    // published.
    estimaciones(i, s);
    return e;
}

}  // namespace jub
