// The maximum and the minimum, the complements and partial retirement for
// causing dates from 1-1-2013 (arts. 57, 59, 60, 215 LGSS; DT 4.6, DT 33).
#include <algorithm>

#include "engine/ley/desde2013/ley2013.h"
#include "engine/ley/desde2013/tablas.h"

namespace jub::ley::desde2013 {
namespace {

int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
DecimalExacto Euros(Centimos c) { return DecimalExacto::Unidades(c, 2); }

}  // namespace

// Limits the pension to the maximum first, then fills it towards the minimum if there is one. An
// empty minimo means no complement.
Cuantia TopeYMinimos(Fecha hc, Centimos pension, Centimos maxima, std::optional<Centimos> minimo, Centimos pncAnual) {
    Cuantia c;
    c.antesDelTope = pension;
    c.tope = maxima;
    c.trasTope = std::min(pension, maxima);
    c.traza.Anotar("pensión", TextoCentimos(pension));
    c.traza.Anotar("pensión máxima", TextoCentimos(maxima), "art. 57 LGSS");
    c.importe = c.trasTope;
    if (minimo && c.trasTope < *minimo) {
        // Measured from the capped pension, so that it is the exact distance to the minimum before
        // its own limit applies.
        c.complementoMinimos = *minimo - c.trasTope;
        c.traza.Anotar("pensión mínima", TextoCentimos(*minimo), "art. 59 LGSS");
        if (Clave(hc) >= 20130101) {
            // The yearly amount is spread over 14 payments: 7250.60 gives 517.90. With a pension
            // of 300 and a minimum of 900 the gap of 600 is cut to 517.90, and the total of 817.90
            // stays below the minimum.
            c.limiteComplemento = Euros(pncAnual).Cociente(DecimalExacto::Unidades(14), 2).Centimos();
            c.traza.Anotar("límite del complemento: pensión no contributiva / 14", TextoCentimos(c.limiteComplemento),
                           "art. 59.2 LGSS (Ley 27/2011)");
            c.complementoMinimos = std::min(c.complementoMinimos, c.limiteComplemento);
        }
        c.traza.Anotar("complemento a mínimos", TextoCentimos(c.complementoMinimos), "art. 59 LGSS");
        c.importe += c.complementoMinimos;
    }
    c.traza.Anotar("importe", TextoCentimos(c.importe));
    return c;
}

// Checks the conditions in order and returns at the first one that fails, with its reason in
// motivo and aplica not set. The importe is only what is added to the pension, not the new total.
Complemento ComplementoMaternidad(Fecha hc, bool mujer, int hijos, Modalidad2013 modalidad, Centimos inicial,
                                  Centimos maxima) {
    Complemento c;
    const int k = Clave(hc);
    const char* norma = "art. 60 LGSS (Ley 48/2015)";
    // Both end dates are inside the period.
    if (k < 20160101 || k > 20210203) {
        c.motivo = "El complemento por maternidad se reconoce a pensiones causadas del 1-1-2016 al 3-2-2021.";
        return c;
    }
    if (!mujer) {
        c.motivo = "El complemento por maternidad se reconoce a las mujeres.";
        c.traza.Incierto("el derecho de los padres tras la sentencia del Tribunal de Justicia de la Unión Europea de 2019");
        return c;
    }
    if (hijos < 2) {
        c.motivo = "El complemento por maternidad requiere dos o más hijos.";
        return c;
    }
    if (modalidad == Modalidad2013::AnticipadaVoluntaria || modalidad == Modalidad2013::Parcial) {
        c.motivo = "El complemento por maternidad no se reconoce en la jubilación anticipada voluntaria ni en la parcial.";
        return c;
    }
    // Two children give 5 %, three 10 %, and four or more 15 %; fewer than two have already
    // returned above.
    const int porciento = hijos == 2 ? 5 : hijos == 3 ? 10 : 15;
    const DecimalExacto p = Euros(inicial), m = Euros(maxima);
    const DecimalExacto complemento = (p * DecimalExacto::Unidades(porciento)).EntreCien();
    const DecimalExacto mitad = DecimalExacto::Unidades(5, 1);
    DecimalExacto total;
    // Whatever goes over the maximum counts by half. With a maximum of 3000 and a pension of 2950,
    // 5 % is 147.50; the sum passes the maximum by 97.50, so the total is 3048.75. A pension
    // already at the maximum receives half of the complement on top.
    if (!(p < m)) total = m + complemento * mitad;
    else if (m < p + complemento) total = m + (p + complemento - m) * mitad;
    else total = p + complemento;
    c.aplica = true;
    // Subtracts the pension as capped, so the pension and this amount add up to the total: 3048.75
    // less 2950 leaves 98.75.
    c.importe = (total - (p < m ? p : m)).Centimos();
    c.traza.Anotar("porcentaje del complemento", std::to_string(porciento), norma);
    c.traza.Anotar("complemento calculado", TextoCentimos(complemento.Centimos()), norma);
    if (m < p + complemento) c.traza.Anotar("sobre la pensión máxima, la mitad", TextoCentimos(c.importe), "art. 60.2 LGSS");
    c.traza.Anotar("complemento por maternidad", TextoCentimos(c.importe), norma);
    return c;
}

// A fixed amount per child, independent of the size of the pension. As in ComplementoMaternidad,
// the first failed condition ends the check and fills motivo.
Complemento ComplementoBrecha(Fecha hc, bool mujer, bool condicionesHombre, int hijos, Modalidad2013 modalidad,
                              std::optional<Centimos> importeEstimado) {
    Complemento c;
    const int k = Clave(hc);
    const char* norma = "art. 60 LGSS (RDL 3/2021)";
    if (k < 20210204) {
        c.motivo = "El complemento para la reducción de la brecha de género se reconoce a pensiones causadas desde el 4-2-2021.";
        return c;
    }
    // condicionesHombre matters only when mujer is false.
    if (!mujer && !condicionesHombre) {
        c.motivo = "El complemento se reconoce a las mujeres y a los hombres que reúnen las condiciones del artículo 60.1.";
        return c;
    }
    if (hijos < 1) {
        c.motivo = "El complemento requiere al menos un hijo.";
        return c;
    }
    if (modalidad == Modalidad2013::Parcial) {
        c.motivo = "El complemento no se reconoce en la jubilación parcial.";
        return c;
    }
    std::optional<Centimos> porHijo;
    std::string normaImporte;
    // The loop does not stop at a match, so if two ranges overlapped the later row would count.
    for (const auto& f : tablas::Brecha())
        if (f.desde <= k && k <= f.hasta) {
            porHijo = f.centimosPorHijo;
            normaImporte = f.norma;
        }
    // The estimate only fills the absence of a table amount and never replaces one; normaImporte
    // records which was used.
    if (!porHijo && importeEstimado) {
        porHijo = importeEstimado;
        normaImporte = "importe estimado";
    }
    if (!porHijo) {
        c.motivo = "No hay importe publicado del complemento para el año " + std::to_string(hc.ano()) + ".";
        return c;
    }
    // Children beyond the fourth add nothing: five at 30.00 each give 120.00.
    const int contados = std::min(hijos, 4);
    c.aplica = true;
    c.importe = *porHijo * contados;
    c.traza.Anotar("importe por hijo", TextoCentimos(*porHijo), normaImporte);
    c.traza.Anotar("hijos que cuentan", std::to_string(contados), "art. 60.1 LGSS: hasta cuatro");
    c.traza.Anotar("complemento para la reducción de la brecha de género", TextoCentimos(c.importe), norma);
    return c;
}

// Gives no amount, only the reasons why it cannot be estimated. Reasons accumulate instead of
// ending the function, so a manufacturing worker with a relief contract before April 2025 gets all
// three.
Parcial JubilacionParcial2013(Fecha hc, bool contratoRelevo, bool manufactura) {
    Parcial p;
    const int k = Clave(hc);
    // Compares the year alone, so the earlier regulation reaches 31-12-2029.
    if (manufactura && hc.ano() < 2030) {
        p.reglaAnterior = true;
        p.motivos.push_back("Los trabajadores de la industria manufacturera que reúnen las condiciones de la DT 4.6 "
                            "conservan la regulación anterior de la jubilación parcial hasta 2029.");
        p.traza.Anotar("regulación anterior", "sí", "DT 4.6 LGSS");
    }
    if (contratoRelevo && k < 20250401) {
        p.motivos.push_back("No se conoce completa la escala de edades de la jubilación parcial con contrato de relevo "
                            "(DT 10 LGSS).");
        p.traza.Incierto("la escala de edades de la DT 10 (solo se conoce la fila de 2021)");
    }
    // Added in every case, so motivos is never empty on return.
    p.motivos.push_back("La cuantía de la pensión de jubilación parcial desde 2013 no está establecida en las reglas de "
                        "este programa.");
    p.traza.Incierto("la cuantía de la pensión parcial (no estudiada)");
    p.traza.Anotar("jubilación parcial", "no se puede estimar", k < 20250401 ? "art. 215 LGSS; DT 10 LGSS" : "art. 215 LGSS (RDL 11/2024)");
    return p;
}

}  // namespace jub::ley::desde2013
