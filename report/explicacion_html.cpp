/*
 * Turns an explanation already worked out into one HTML string, top to bottom, in the order a
 * reader follows the sum: days, ages, right, base, percentage, amount. ExplicacionHtml does no
 * pension arithmetic of its own; it picks which paragraphs and rows to show and formats the
 * figures it finds in the Explicacion. The small helpers all work on text: some format a number,
 * others append a heading or a table row to the string being built. Text that comes from the data
 * has to pass through escapar before it is joined to markup, because the row helper writes its
 * cells as they are.
 */
#include "report/explicacion_html.h"

#include "startup/numeros.h"

namespace jub {
namespace {

// Works one character at a time over the source, so an ampersand it has just written is never
// escaped again: "A&B" gives "A&amp;B". A carriage return is dropped and the line feed becomes the
// break, so a Windows line ending yields one break and not two.
std::string escapar(std::string_view t) {
    std::string r;
    r.reserve(t.size());
    for (char c : t) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '"': r += "&quot;"; break;
            case '\r': break;
            case '\n': r += "<br>"; break;
            default: r += c;
        }
    }
    return r;
}

std::string euros(double v) { return Formato(v, "###,###,##0.00") + " €"; }
std::string dias(Single v) { return v == static_cast<Single>(static_cast<std::int64_t>(v)) ? TextoMiles(static_cast<std::int64_t>(v)) : Formato(v, "###,##0.00"); }
std::string por(Single v) { return Formato(v, "##0.00") + " %"; }

// The title is written as it comes, so it must be valid HTML. The anchor is what the index at the
// top of the page links to.
void seccion(std::string& h, const char* ancla, const char* titulo) {
    h += "<h2><a name=\"";
    h += ancla;
    h += "\"></a>";
    h += titulo;
    h += "</h2>\n";
}

// Cells are inserted as HTML, which lets callers pass bold text or breaks but leaves the escaping
// to them. In an ordinary row the first cell reads from the left as a label and the rest are
// aligned right as figures; a heading row uses th cells throughout.
void fila(std::string& h, std::initializer_list<std::string> celdas, bool cabecera = false) {
    h += "<tr>";
    bool primera = true;
    for (const auto& c : celdas) {
        h += cabecera ? "<th" : (primera ? "<td" : "<td align=\"right\"");
        h += ">" + c + (cabecera ? "</th>" : "</td>");
        primera = false;
    }
    h += "</tr>\n";
}

}  // namespace

std::string ExplicacionHtml(const Explicacion& e, const std::string& nombre) {
    std::string h;
    h += "<html><head><meta charset=\"utf-8\"><style>"
         "body{font-family:'Liberation Sans',sans-serif;font-size:10pt}"
         "h1{font-size:15pt}h2{font-size:12pt;margin-top:14px;border-bottom:1px solid #8a9a6a}"
         "table{border-collapse:collapse}td,th{padding:2px 8px;border:1px solid #c8d0b8}"
         "th{background:#eaeedd}.total{font-weight:bold}"
         "</style></head><body>\n";
    h += "<h1>¿De dónde sale esta cifra? — " + escapar(nombre) + "</h1>\n";
    if (!e.ley.empty()) h += "<p>Ley aplicada: <b>" + escapar(e.ley) + "</b>.</p>\n";
    // The targets are spelled out here instead of being built from the kAncla constants. Whoever
    // changes one of those constants must change its link here too, or the index entry stops
    // leading to its section.
    h += "<p>Índice: <a href=\"#dias\">Días cotizados</a> · <a href=\"#edades\">Edades</a> · "
         "<a href=\"#derecho\">Derecho y modalidades</a> · <a href=\"#base\">Base reguladora</a> · "
         "<a href=\"#porcentaje\">Porcentaje</a> · <a href=\"#importe\">Importe</a></p>\n";

    seccion(h, kAnclaDias, "1. Días cotizados");
    h += "<p>Los periodos tal como los ha introducido, con los días que cuenta cada uno (a tiempo parcial, en "
         "proporción a la jornada):</p>\n<table>";
    fila(h, {"Régimen", "Empresa o situación", "Desde", "Hasta", "% jornada", "Días"}, true);
    for (const auto& p : e.dias.periodos)
        fila(h, {escapar(p.regimen), escapar(p.empresa), p.desde, p.hasta, Formato(p.parcial, "##0.00"), dias(p.dias)});
    h += "</table>\n<p>Después de contar una sola vez los días en que dos periodos se superponen, de cortar en la "
         "fecha de jubilación y de dejar fuera las situaciones que no cotizan, cuentan estos tramos:</p>\n<table>";
    fila(h, {"Régimen", "Empresa o situación", "Desde", "Hasta", "% jornada", "Días"}, true);
    // These are the stretches that do count. When a stretch absorbed overlapping periods, their
    // names go in small print under the employer, inside the same cell, so the columns stay
    // aligned.
    for (const auto& p : e.dias.netos)
        fila(h, {escapar(p.regimen),
                 escapar(p.empresa) + (p.superpuestos.empty()
                                           ? std::string()
                                           : "<br><small>Periodos superpuestos, contados una vez: " +
                                                 escapar(p.superpuestos) + "</small>"),
                 p.desde, p.hasta, Formato(p.parcial, "##0.00"), dias(p.dias)});
    h += "</table>\n<table>";
    fila(h, {"Días de los periodos", dias(e.dias.brutos)});
    fila(h, {"No contados (superposiciones y situaciones sin cotización)", dias(e.dias.superpuestos)});
    fila(h, {"<span class=\"total\">Total de días cotizados</span>", "<b>" + dias(e.dias.total) + "</b>"});
    // The three rows that follow appear only when their figure is above zero, so most readers are
    // not shown credits that do not concern them.
    if (e.dias.cuotaGenerica > 0) fila(h, {"Días de cuota (pagas extraordinarias)", dias(e.dias.cuotaGenerica)});
    if (e.dias.penosidad > 0) fila(h, {"Días de bonificación por trabajos penosos", dias(e.dias.penosidad)});
    if (e.dias.servicioMilitar > 0) fila(h, {"Días de servicio militar", dias(e.dias.servicioMilitar)});
    h += "</table>\n<p>Requisitos de cotización (ventana de periodos):</p>\n<table>";
    fila(h, {"Requisito", "Necesarios", "Acreditados", "Cumple"}, true);
    for (const auto& r : e.dias.requisitos)
        fila(h, {escapar(r.concepto), dias(r.necesarios), dias(r.acreditados), r.cumple ? "Sí" : "No"});
    h += "</table>\n";

    seccion(h, kAnclaEdades, "2. Edades");
    h += "<table>";
    fila(h, {"Edad real en la fecha de jubilación", std::to_string(e.edades.anos) + " años, " +
                                                        std::to_string(e.edades.meses) + " meses, " +
                                                        std::to_string(e.edades.dias) + " días"});
    fila(h, {"Edad bonificada", std::to_string(e.edades.ficAnos) + " años, " + std::to_string(e.edades.ficMeses) +
                                    " meses, " + std::to_string(e.edades.ficDias) + " días"});
    h += "</table>\n";
    for (const auto& b : e.edades.bonificaciones) h += "<p>" + escapar(b) + "</p>\n";

    seccion(h, kAnclaDerecho, "3. Derecho y modalidades");
    h += "<p><b>" + std::string(e.derecho.tiene ? "Tiene derecho a pensión." : "No tiene derecho a pensión.") +
         "</b> " + escapar(e.derecho.motivo) + "</p>\n";
    if (!e.derecho.regimen.empty()) h += "<p><b>Régimen.</b> " + escapar(e.derecho.regimen) + "</p>\n";
    h += "<table>";
    fila(h, {"Modalidad", "Abierta", "Por qué"}, true);
    // The reason is prose: it reads from the left.
    for (const auto& m : e.modalidades)
        h += "<tr><td>" + escapar(m.titulo) + (m.elegida ? " <b>(elegida)</b>" : "") + "</td><td align=\"center\">" +
             (m.abierta ? "Sí" : "No") + "</td><td>" + escapar(m.motivo) + "</td></tr>\n";
    h += "</table>\n";

    // Without a right there is no base, percentage or amount to explain, so the page ends after
    // the third section. The closing tags are written here because this return skips the ones at
    // the end.
    if (!e.derecho.tiene) {
        h += "</body></html>\n";
        return h;
    }

    seccion(h, kAnclaBase, "4. Base reguladora");
    const auto& b = e.baseReguladora;
    // An empty description selects the standard wording, built from the number of months and the
    // two ends of the window. A description that is present replaces that wording and also
    // switches on the two partial sums under the table.
    if (b.descripcion.empty())
        h += "<p>Bases de " + std::to_string(b.meses) + " meses, de " + b.desde + " a " + b.hasta +
             ". Las de los 24 meses anteriores al último entran por su valor; las anteriores se actualizan con la "
             "evolución de los precios (índice de actualización).</p>\n";
    else
        h += "<p>" + escapar(b.descripcion) + "</p>\n";
    h += "<table>";
    fila(h, {"Mes", "Base", "Origen", "Índice", "Base actualizada"}, true);
    // The text of the base decides whether there is anything to show, and the number beside it is
    // what gets formatted. A month with no base therefore prints a dash, which tells it apart from
    // a month whose base is 0,00.
    for (const auto& m : b.filas)
        fila(h, {m.mes + "/" + m.ano, m.base.empty() ? "—" : Formato(m.importeBase, "###,###,##0.00"),
                 escapar(m.origen) + (m.descartado ? " <i>(no cuenta: de las más bajas)</i>" : ""), m.porcen,
                 m.total.empty() ? "—" : m.total});
    h += "</table>\n<table>";
    if (!b.descripcion.empty()) {
        fila(h, {"Suma de los 24 meses por su valor", euros(b.sumaNominal)});
        // The words "que cuentan" are added only when the lowest months were left out, to match
        // the rows marked as discarded in the table above.
        fila(h, {std::string("Suma de los meses actualizados") + (b.mejores > 0 ? " que cuentan" : "") +
                     ", redondeada una vez",
                 euros(b.sumaActualizada)});
    }
    fila(h, {"Suma de bases actualizadas", euros(b.suma)});
    // The caption states the rule and the value arrives ready made: 180 months × 14 / 12 gives
    // 210.
    fila(h, {"Divisor (meses × 14 / 12)", TextoPorDefecto(b.divisor)});
    fila(h, {"<b>Base reguladora</b> (suma / divisor, al céntimo)", "<b>" + euros(b.valor) + "</b>"});
    h += "</table>\n";
    if (!b.comparada.empty()) h += "<p>" + escapar(b.comparada) + "</p>\n";

    seccion(h, kAnclaPorcentaje, "5. Porcentaje");
    h += "<table>";
    for (const auto& p : e.porcentaje.partes) fila(h, {escapar(p.concepto), por(p.valor)});
    // The total is taken from the explanation, not multiplied here. As the caption says, 80 % for
    // years and 92 % for age would give 80 × 92 / 100 = 73.6 %.
    fila(h, {"<b>Porcentaje aplicable</b> (por años × por edad / 100)", "<b>" + por(e.porcentaje.total) + "</b>"});
    h += "</table>\n";

    seccion(h, kAnclaImporte, "6. Importe");
    h += "<table>";
    for (const auto& p : e.importe.pasos) fila(h, {escapar(p.concepto), euros(p.valor)});
    fila(h, {"<b>Total mensual bruto</b>", "<b>" + euros(e.importe.total) + "</b>"});
    h += "</table>\n";
    for (const auto& t : e.importe.notas) h += "<p>" + escapar(t) + "</p>\n";
    for (const auto& t : e.importe.estimaciones) h += "<p><i>" + escapar(t) + "</i></p>\n";
    // The seventh section exists only when the law brought its own list of figures and rules. Its
    // title carries the name of that law, so it is written by hand and has no anchor or index
    // entry. The uncertain readings sit inside this condition and are shown only along with the
    // table.
    if (!e.reglas.empty()) {
        h += "<h2>7. Cifras y normas de " + escapar(e.ley) + "</h2>\n<table>";
        fila(h, {"Cifra", "Valor", "Norma"}, true);
        for (const auto& r : e.reglas)
            h += "<tr><td>" + escapar(r.figura) + "</td><td>" + escapar(r.valor) + "</td><td>" + escapar(r.norma) +
                 "</td></tr>\n";
        h += "</table>\n";
        for (const auto& l : e.lecturasInciertas)
            h += "<p><i>Lectura no asentada de la ley: " + escapar(l) + ".</i></p>\n";
    }
    h += "<p><a href=\"#" + std::string(kAnclaBase) + "\">Base reguladora</a> · <a href=\"#" +
         std::string(kAnclaPorcentaje) + "\">Porcentaje</a></p>\n";
    h += "</body></html>\n";
    return h;
}

}  // namespace jub
