/*
 * Turns what a person types into accepted values or into one refusal that has already been noted
 * as a diagnostic. The checks of a scenario, a period and a base run in a fixed order and stop at
 * the first failure, so later tests may rely on the earlier ones, such as dates being read only
 * once their state is valid. Notices and questions can come up on the way without refusing
 * anything. An accepted period then goes on to become a list row, while an accepted base is
 * written straight into its row and into the scenario's running sum and regulatory base.
 */
#include "engine/comprobaciones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "engine/bases.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/numeros.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace {

constexpr std::string_view kPorcentajeCompleto = "100,00";
constexpr std::string_view kPatronTotal = "###,###,##0.00";

// This is a plain substring search: the whole-word effect comes from the callers, who pass each
// word with a blank on both sides and a text padded the same way.
bool ContieneAlguna(std::string_view texto, std::initializer_list<std::string_view> palabras) {
    for (auto p : palabras)
        if (Contiene(texto, p)) return true;
    return false;
}

// Notes the refusal's message and returns it.
Negativa Rechazo(std::string mensaje, CampoComprobado campo, bool pitido = false) {
    // The note takes a copy of the message because the next line moves it into the result; moving
    // it here would hand the caller an empty refusal.
    Diagnosticos().Anotar({Severidad::Informacion, std::string(kTituloInformacion), mensaje, pitido});
    return {std::move(mensaje), campo};
}

}  // namespace


// Sorts the text of a date box into three states. `fecha` has a meaning only in the state Valida,
// so callers must look at `estado` first.
FechaDada FechaDada::DeTexto(std::string_view texto) {
    FechaDada d;
    // The text is kept exactly as typed whatever the outcome, because the message of a refused
    // date is built from it.
    d.texto = std::string(texto);
    // An untouched mask leaves with the default state Vacia, which lets the period check tell a
    // forgotten date from a wrong one.
    if (Trim(texto) == kMascaraFechaVacia) return d;
    const auto f = Fecha::leer(texto);
    // Both readings must accept the text; testing `f` here is also what makes it valid to
    // dereference it below.
    if (!FechaValida(texto) || !f) {
        d.estado = Estado::NoValida;
        return d;
    }
    d.estado = Estado::Valida;
    d.fecha = *f;
    return d;
}

// Looks only at the shape of the text, not at whether the day exists: "31/02/2020" has the right
// shape and gets the plain message, while "1/1/20" has six characters and gets the second line
// too.
std::string MensajeFechaNoValida(std::string_view mensaje, std::string_view tecleado) {
    const std::string t = Trim(tecleado);
    bool enForma = t.size() == 10;
    // A wrong length leaves `enForma` false, so the loop does not start; otherwise the slashes
    // must stand at positions 2 and 5 and digits everywhere else, and the first mismatch ends it.
    for (std::size_t i = 0; enForma && i < t.size(); ++i)
        enForma = (i == 2 || i == 5) ? t[i] == '/' : (t[i] >= '0' && t[i] <= '9');
    std::string r(mensaje);
    if (!enForma) {
        r += "\r\n";
        r += kFormaFecha;
    }
    return r;
}

std::string CambiaApostrofesTodo(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char c : texto) {
        // The accent is appended as a string because in UTF-8 it takes two bytes, so the result
        // can outgrow the space reserved. Going byte by byte is sound there, since neither ASCII
        // mark can occur inside a longer character.
        if (c == '\'' || c == '`') r += "´";
        else r += c;
    }
    return r;
}

std::string TextoMsgAgrarioPropia() {
    return Lineas({"Desde el 1/1/2008 el Régimen Especial Agrario por cuenta propia pasa a incluirse ",
                   "en el Régimen Especial de Trabajadores Autónomos a todos los efectos.",
                   "Así, los periodos cotizados al régimen Especial Agrario por cuenta propia pasan ",
                   "a considerarse cotizados al de Autónomos. "});
}

// The reminders are read in a proportional font: every line that goes on
// with an item starts with the same four blanks, so that they stand aligned
// whatever the letters before them.
std::string TextoRecordatorioParo() {
    // The keys in capitals are the ones ComprobarPeriodo looks for in the employer's text. A key
    // reworded here has to be changed there as well, or people would be told to type something the
    // checks do not recognise.
    return Lineas({"Verifique que ha introducido una de estas claves para reflejar",
                   "su situación en este periodo:",
                   "",
                   "- PARO: está en paro involuntario y no recibe ninguna prestación",
                   "    económica del Inem, o recibe algún subsidio por desempleo",
                   "    (no prestación) distinto del subsidio para mayores de 52 años.",
                   "",
                   "- DESEMPLEO: recibe prestación económica de desempleo",
                   "    por un periodo máximo de 24 meses.",
                   "",
                   "- SUBSIDIO MAYORES 52 AÑOS: recibe subsidio por desempleo",
                   "    para mayores de 52 años."});
}

std::string TextoRecordatorioIncapacidad() {
    return Lineas({"Verifique que ha introducido una de estas claves para reflejar",
                   "su situación en este periodo:",
                   "",
                   "- INCAPACIDAD TEMPORAL: en su modalidad de pago directo; ha causado",
                   "    baja en el régimen y no tiene obligación de cotizar.",
                   "",
                   "- INVALIDEZ PROVISIONAL: antigua prestación de Invalidez Provisional."});
}

std::string TextoPreguntaServicioMilitar() {
    // ComprobarPeriodo puts this as a yes-or-no question; a yes replaces the employer with the
    // fixed name of the military service, so the last sentence must remain one that yes answers.
    return Lineas({"SERVICIO MILITAR OBLIGATORIO: ",
                   "",
                   "El periodo de Servicio Militar Obligatorio o de Prestación ",
                   "Social Sustitutoria (y con el máximo de 1 año), ",
                   "únicamente se tiene en cuenta en la modalidad de jubilación ",
                   "anticipada sin condición de mutualista, para el cálculo del ",
                   "requisito de 30 años de cotización.",
                   "",
                   "En este periodo, ¿se refiere al Servicio Militar Obligatorio?"});
}

// ---- A new scenario -------------------------------------------------------------

std::optional<Negativa> ComprobarNuevoSupuesto(std::string_view nombre, const FechaDada& nacimiento,
                                               const FechaDada& jubilacion, const LimitesSupuesto& l) {
    using C = CampoComprobado;
    if (Trim(nombre).empty()) return Rechazo("Introduzca un nombre que identifique el supuesto", C::Nombre);

    // An empty box and an unreadable date share this refusal, unlike in the period check, where
    // each has its own message.
    if (nacimiento.estado != FechaDada::Estado::Valida)
        return Rechazo(MensajeFechaNoValida("Debe introducir una fecha de nacimiento válida", nacimiento.texto),
                       C::Nacimiento);
    const Fecha nac = nacimiento.fecha;
    if (nac < Fecha::desdeAMD(1900, 1, 1))
        return Rechazo("La fecha de nacimiento no puede ser anterior al año 1900", C::Nacimiento);
    if (nac > l.hoy) return Rechazo("La fecha de nacimiento no puede ser posterior a hoy", C::Nacimiento);

    if (jubilacion.estado != FechaDada::Estado::Valida)
        return Rechazo(MensajeFechaNoValida("Debe introducir una fecha de jubilación válida", jubilacion.texto),
                       C::Jubilacion);
    const Fecha jub = jubilacion.fecha;
    if (jub < Fecha::desdeAMD(2000, 1, 1))
        return Rechazo("La fecha de jubilación debe ser posterior a 1/1/2000", C::Jubilacion);
    // The retirement date has passed its own lower limit by now, so the conflict is laid on the
    // birth date and the refusal names that box. Equal dates pass.
    if (jub < nac) return Rechazo("La fecha de nacimiento no puede ser mayor que la de jubilación", C::Nacimiento);
    if (jub > Fecha::desdeAMD(2100, 12, 31))
        return Rechazo("La fecha de jubilación debe ser anterior a 31/12/2100", C::Jubilacion);

    // These are notices, not refusals: the scenario is still accepted. A retirement date beyond
    // both limits gets only the first text, which already says that the estimated indices also
    // apply to the maximum and minimum amounts.
    if (jub > l.fTopeSupuesto) {
        const std::string ipc = "Índices de Precios al Consumo (IPC,s) recogidos en esta aplicación (" +
                                std::string(version::UltiIpc) + ").";
        AnotarInformacion(Lineas({"La fecha de jubilacion introducida supera en más de 2 años los datos de", ipc, "",
                                  "Para los meses cuyo IPC se desconozca, este programa aplicará unos ",
                                  "IPC,s orientativos, calculados de acuerdo al índice promedio de los ",
                                  "12 últimos meses de los que se tienen datos. ", "",
                                  "Estos mismos IPC,s orientativos se aplicarán para calcular los importes ",
                                  "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc."}));
    } else if (jub > l.fMaxMinReales) {
        AnotarInformacion(
            Lineas({"La fecha de jubilacion introducida supera la fecha de aplicación de los importes ",
                    "de bases máximas, mínimas, integración de lagunas, topes de pensión, etc.",
                    "publicados hasta la fecha.", "",
                    "Para los fechas cuyos importes máximos/mínimos no hayan sido todavía publicados, ",
                    "este programa aplicará unos topes orientativos, calculados de acuerdo al Índice de ",
                    "Precios al Consumo (IPC,s) promedio de los 12 últimos meses de los que se tienen datos. "}));
    }
    return std::nullopt;
}

// ---- A work period ----------------------------------------------------------------

PeriodoComprobado ComprobarPeriodo(const PeriodoDado& p, Fecha nacimiento, Fecha jubilacion) {
    using C = CampoComprobado;
    // The result fills up in stages, and `rechazar` returns a copy of it as it stands. A refusal
    // therefore carries the employer as far as it had been worked out, and never a percentage.
    PeriodoComprobado r;
    const std::string_view R = p.regimen;
    auto rechazar = [&](std::string mensaje, CampoComprobado campo, bool pitido = false) {
        r.negativa = Rechazo(std::move(mensaje), campo, pitido);
        return r;
    };

    // The employer.
    const std::string recortada = Trim(p.empresa);
    if (recortada.empty())
        return rechazar(R == "Autónomos" ? "Escriba un nombre indicativo de su profesión"
                                         : "Escriba el nombre de la empresa",
                        C::Empresa);
    // Measured on the trimmed text, so blanks typed around the name do not count towards the 32.
    if (Longitud(recortada) > 32)
        return rechazar("Escriba el nombre de la empresa con un máximo de 32 caracteres", C::Empresa);

    // The normalised text, padded with one blank on each side.
    const std::string P = " " + LTrim(Mayusculas(RTrim(CambiaApostrofesTodo(p.empresa)))) + " ";
    // From here on a refusal also returns the normalised employer. Typing "en paro" gives " EN
    // PARO ": the added blanks let a word at either end match a search such as " PARO ".
    r.empresa = P;

    // Regime and situation.
    if (Contiene(P, " PARO ") && !(R == "General" || R == "Agrario ajena" || R == "Carbón"))
        return rechazar(Lineas({"La situación de PARO debe referirse ", "únicamente a los regímenes de:", "",
                                "General,", "Agrario por cuenta ajena, o", "Minería del Carbón"}),
                        C::Empresa);
    // These tests compare the whole text, unlike the one above, which finds PARO as a word
    // anywhere. An employer's name that merely contains DESEMPLEO is not refused here; it only
    // brings up the reminder further down.
    if ((P == " DESEMPLEO " || P == " PARO ") && R == "Autónomos")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO o PARO no son ", "compatibles con el régimen de Autónomos.",
                                "Corrija el régimen o la situación."}),
                        C::Empresa);
    if ((P == " INVALIDEZ PROVISIONAL " || P == " SUBSIDIO MAYORES 52 AÑOS " || P == " DESEMPLEO ") &&
        R == "Empleados hogar")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO, SUBSIDIO MAYORES 52 AÑOS ",
                                "o INVALIDEZ PROVISIONAL no son compatibles con el régimen",
                                "de Empleados del hogar. Corrija el régimen o la situación."}),
                        C::Empresa);
    if (P == " SERVICIO MILITAR OBLIGATORIO " && R != "General")
        return rechazar(Lineas({"La situación de  SERVICIO MILITAR OBLIGATORIO  ",
                                "debe introducirse con el Régimen General ", "Corrija el régimen o la situación."}),
                        C::Empresa);

    // Reminders, whole words only.
    if (ContieneAlguna(P, {" PARADO ", " PARO ", " EMPLEO ", " INEM ", " ATUR ", " DESEMPLEO ", " DESEMPLEADO ",
                           " SUBSIDIO "}))
        AnotarInformacion(TextoRecordatorioParo());
    // The groups of words are independent, so a text with words from both notes both reminders, in
    // this order. The blanks matter most for the short keys: " IT " does not match inside " ITALIA
    // ".
    if (ContieneAlguna(P, {" INCAPACIDAD ", " INVALIDEZ ", " IT ", " IP ", " BAJA ", " ENFERMEDAD ", " ENFERMO ",
                           " ILT "}))
        AnotarInformacion(TextoRecordatorioIncapacidad());
    if (ContieneAlguna(P, {" MILITAR ", " MILI ", " SERVICIO MILITAR ", " EJÉRCITO ", " EJERCITO ", " MARINA ",
                           " AVIACIÓN ", " AVIACION ", " INFANTERÍA ", " INFANTERIA ", " ARTILLERÍA ",
                           " ARTILLERIA "})) {
        // Only the result changes, to a name without the padding blanks; `P` keeps what was typed.
        // The new name is what the percentage rule at the end and the day count of the row will
        // see. A no leaves the typed employer in place.
        if (Consultar(TextoPreguntaServicioMilitar())) r.empresa = "SERVICIO MILITAR OBLIGATORIO";
    }

    // The dates.
    if (p.alta.estado == FechaDada::Estado::Vacia)
        return rechazar("Debe introducir una fecha de alta en este Régimen", C::Alta);
    // Both dates must get through the empty and invalid tests before they are compared, since
    // `fecha` holds no typed date until then.
    if (p.alta.estado == FechaDada::Estado::NoValida)
        return rechazar(MensajeFechaNoValida("Introduzca una fecha de alta válida", p.alta.texto), C::Alta);
    if (p.baja.estado == FechaDada::Estado::Vacia)
        return rechazar("Debe introducir una fecha de baja en este Régimen", C::Baja);
    if (p.baja.estado == FechaDada::Estado::NoValida)
        return rechazar(MensajeFechaNoValida("Introduzca una fecha de baja válida", p.baja.texto), C::Baja);
    const Fecha fAlta = p.alta.fecha, fBaja = p.baja.fecha;
    // A period of a single day is accepted, because equal dates pass; so does one that ends on the
    // retirement date itself.
    if (fAlta > fBaja) return rechazar("La fecha de alta debe ser anterior a la fecha de baja", C::Baja);
    if (fAlta < nacimiento) return rechazar("La fecha de alta no puede ser anterior a la fecha de nacimiento.", C::Alta);
    if (fBaja > jubilacion) return rechazar("La fecha de baja no puede ser posterior a la fecha de jubilación", C::Baja);

    // The regimes' dates of creation.
    if (R == "Autónomos" && fAlta < Fecha::desdeAMD(1952, 1, 1))
        return rechazar(Lineas({"La fecha introducida es anterior a la creación de la mutualidad ",
                                "de Autónomos (1/1/1962) y la de Agraria por Cuenta Propia (1/1/1952)"}),
                        C::Alta, true);
    // The first day of the mutuality is itself accepted: 1/5/1952 passes and 30/4/1952 does not.
    // Regimes not named in these three tests have no earliest date here. The final `true` is the
    // beep flag that goes with the noted message.
    if (R == "Agrario ajena" && fAlta < Fecha::desdeAMD(1952, 5, 1))
        return rechazar(Lineas({"La fecha es anterior a la entrada en vigor de la ",
                                "mutualidad Agraria por Cuenta Ajena (1/5/1952) "}),
                        C::Alta, true);
    if (R == "Empleados hogar" && fAlta < Fecha::desdeAMD(1960, 1, 1))
        return rechazar("La fecha es anterior a la entrada en vigor de la mutualidad de Empleados del Hogar (1/1/1960) ",
                        C::Alta, true);

    // The part-time percentage.
    if (Trim(p.tiempoParcial).empty())
        return rechazar("El tiempo parcial no puede estar en blanco, introduzca el porcentaje de ocupación",
                        C::TiempoParcial);
    std::string porcentaje;
    for (char c : p.tiempoParcial) {
        // Tests the text as typed, untrimmed, so a blank beside the number is refused as well.
        // Signs and exponents are shut out too, which means the value read below cannot be
        // negative.
        if (std::string_view("0123456789.,").find(c) == std::string_view::npos)
            return rechazar("Introduzca un porcentaje a tiempo parcial válido", C::TiempoParcial);
        // Points become commas so that "50.5" and "50,5" read as the same percentage.
        porcentaje += c == '.' ? ',' : c;
    }
    // Two decimal commas, or a comma alone, read as no number.
    const auto valor = LeerSng(porcentaje);
    if (!valor) return rechazar("Introduzca un porcentaje a tiempo parcial válido", C::TiempoParcial);
    if (*valor > 100) return rechazar("El tiempo parcial no puede ser superior a 100 %", C::TiempoParcial);
    if (!(*valor > 0)) return rechazar("El tiempo parcial no puede ser cero", C::TiempoParcial);
    // The start date decides: a part-time period that begins on 31/1/1982 is refused even if it
    // runs on for years, whereas a full 100 % may begin earlier.
    if (*valor < 100 && fAlta < Fecha::desdeAMD(1982, 2, 1))
        return rechazar("No pueden existir cotizaciones a tiempo parcial anteriores a 1/2/1982", C::TiempoParcial);
    // Two intervals overlap when each begins no later than the other ends, so touching the gap by
    // a single day is enough. With the dates in the message, a period at 20 % from 30/4/1998 is
    // refused and one from 1/5/1998 is accepted.
    if (*valor < ley::kPorcentajeMinimoHueco && fBaja >= ley::InicioHuecoParcial() &&
        fAlta <= ley::FinHuecoParcial())
        return rechazar(Lineas({"Las cotizaciones a tiempo parcial inferiores a ",
                                "12 horas semanales o 48 horas mensuales ",
                                "(o sea, inferiores al 30% de la jornada) ",
                                "no cotizan a efectos de la prestación de jubilación",
                                "según legislación, entre 8/12/1993 y 30/4/1998"}),
                        C::TiempoParcial);

    // The coal-mining note.
    if (R == "Carbón")
        Diagnosticos().Anotar({Severidad::Informacion, std::string(kTituloInformacion),
                               Lineas({"Las cotización al régimen de la Minería del Carbón ",
                                       "pueden dar derecho a reducciones en la edad mínima ",
                                       "de jubilación (Días penosidad). Solicite información."}),
                               true});

    // No refusal can follow from here, so the percentage is set only for an accepted period, as
    // the header promises.
    r.tiempoParcial = Formato(*valor, "##0.00");
    // Has to come after the line above, which it overrides, and has to look at `r.empresa`, which
    // the military-service answer may have changed. A period of PARO typed with 50 ends up at full
    // time, though the typed figure still had to pass the tests above.
    if (clsSupuesto::EnParoIncaInva(r.empresa)) r.tiempoParcial = std::string(kPorcentajeCompleto);
    return r;
}

// Expects a period that ComprobarPeriodo accepted, together with the dates that were checked: it
// does not look at `negativa`, and a refused period has no percentage from which to count the
// days.
FilaPeriodo FilaDePeriodo(std::string_view regimen, const PeriodoComprobado& c, Fecha alta, Fecha baja) {
    const Single dias = clsSupuesto::DiasCotizados(alta, baja, c.tiempoParcial, c.empresa);
    std::string desde = alta.texto(), hasta = baja.texto();
    // The keys are taken before the texts are moved into the row below. The consolidation sorts
    // the periods by comparing these keys, so they must always match the dates beside them.
    std::string claveAlta = ClaveOrden(desde), claveBaja = ClaveOrden(hasta);
    return {std::string(regimen), c.empresa,          std::move(desde),     std::move(hasta),
            c.tiempoParcial,      TextoPorDefecto(dias), std::move(claveAlta), std::move(claveBaja)};
}

// ---- A typed base ------------------------------------------------------------------

std::optional<double> LecturaEnMiles(std::string_view texto) {
    const auto punto = texto.find('.');
    // Counts what follows the first point: "1.500" has three characters after it and goes on,
    // "1.500,00" has six and is not a candidate. A leading point, as in ".500", is turned away
    // too.
    if (punto == std::string_view::npos || punto == 0 || texto.size() - punto - 1 != 3) return std::nullopt;
    double miles = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (i == punto) continue;
        // A second point or a comma among the three characters after the first point ends here,
        // which is how the "exactly one point" rule is kept.
        if (texto[i] < '0' || texto[i] > '9') return std::nullopt;
        miles = miles * 10 + (texto[i] - '0');
    }
    return miles;
}

// Works on the scenario and the row in place. The base, the total, the sum and the regulatory base
// change only once every refusal is behind, so a refused entry leaves the amounts as they were.
std::optional<Negativa> ValidarBaseTecleada(
    clsSupuesto& s, FilaBase& f, std::string_view tecleado, const TablasReferencia& tablas,
    const std::function<void(clsSupuesto&, std::string_view mes, std::string_view ano)>& hallar) {
    const std::string CRLF = "\r\n";
    // The row is tied to this scenario before the text is looked at, so it can be marked as
    // modified even when the base is then refused.
    if (f.NumSupuesto != s.Numero) {
        f.NumSupuesto = s.Numero;
        CursorBases::MarcarModificada(f);
    }
    const std::string texto = Trim(tecleado);
    auto recalcularReguladora = [&] {
        // With a divisor of zero the error is noted and the previous regulatory base stays; the
        // caller carries on and the row still takes its change.
        if (s.BasesDivisor == 0) {
            AnotarError("frmBases", "ValidarBase", "División por cero");
            return;
        }
        s.BaseReguladora = BaseReguladoraDe(s.BasesSuma, s.BasesDivisor);
    };

    if (texto.empty()) {
        // The month's old total must leave the sum before it is cleared below, or it would stay
        // counted for good. The subtraction is done in whole cents; a row without a readable total
        // takes nothing away.
        if (const auto total = LeerCentimos(f.Total)) s.BasesSuma = DeCentimos(CentimosSuma(s.BasesSuma) - *total);
        recalcularReguladora();
        // Clearing a month that is already blank does not mark the row as modified.
        if (!f.Base.empty() || !f.Total.empty()) {
            f.Base.clear();
            f.origen = FilaBase::Origen::Ninguno;
            f.Total.clear();
            CursorBases::MarcarModificada(f);
        }
        return std::nullopt;
    }

    auto rechazar = [&](const std::string& mensaje) {
        // Each refusal of a base also turns this flag off, so a new test should refuse through
        // this lambda and not call Rechazo directly.
        s.MostrarMsgNoAlta = false;
        return Rechazo(mensaje, CampoComprobado::Ninguno);
    };
    const std::string kNoNumerico = "Esta base no tiene formato numérico";
    if (!LeerSng(texto)) return rechazar(kNoNumerico);
    // Held in a local variable until the base is accepted; a refusal leaves the scenario's
    // `PortaPapeles` untouched.
    std::string portaPapeles = Izquierda(texto, 8);

    // Digits stay; the last "." or "," is the decimal point, earlier ones are
    // thousands marks.
    std::string plano;
    for (char c : texto) {
        if (c >= '0' && c <= '9') {
            plano += c;
        } else if (c == '.' || c == ',') {
            // Each new mark removes the one before it, so only the last survives. "1.234,56" grows
            // to "1.234", becomes "1234." at the comma and ends as "1234.56".
            std::erase(plano, '.');
            plano += '.';
        } else {
            return rechazar(kNoNumerico);
        }
    }
    double v = 0;
    const auto [fin, error] = std::from_chars(plano.data(), plano.data() + plano.size(), v);
    // The whole text must be consumed, not just a number at its start.
    if (error != std::errc() || fin != plano.data() + plano.size()) return rechazar(kNoNumerico);
    // The limits are compared in Single, the type the tables' figures are put into here; a base
    // typed equal to the maximum is then not refused for a difference in the last binary digits.
    // The double is kept for writing the base.
    Single vSng = static_cast<Single>(v);

    // Must run before the regime is read on the next line, because the limits chosen below depend
    // on the contributions of this very month.
    hallar(s, f.Mes, f.Ano);
    const bool sinCotizacion = s.RegimenCotizado.empty();
    const std::string_view codigo = sinCotizacion ? std::string_view("GEN") : CodigoRegimen(RTrim(s.RegimenCotizado));
    const FilaMaxMin* referencia = tablas.MaxMin(f.Ano, f.Mes);
    // Both stay at zero when the tables have no row for the month, and then any base above zero is
    // refused below. If only the regime's code is absent, the minimum is zero and the question
    // about thousands cannot arise.
    Single minimo = 0, maximo = 0;
    if (referencia) {
        maximo = referencia->Maximo;
        if (const auto it = referencia->Minimo.find(codigo); it != referencia->Minimo.end()) minimo = it->second;
    }
    // "1.500" reads as 1,50: a Spanish hand may have meant one thousand five
    // hundred. Below the month's minimum, the person says which.
    if (const auto miles = LecturaEnMiles(texto); miles && vSng < minimo) {
        const std::string pregunta = "Ha escrito " + texto + ", que se lee como " + Formato(vSng, kPatronTotal) +
                                     " euros, menos que la base mínima de este mes (" + Formato(minimo, kPatronTotal) +
                                     " euros)." + CRLF + CRLF + "¿Quería decir " +
                                     Formato(static_cast<Single>(*miles), kPatronTotal) + " euros?";
        if (Consultar(pregunta)) {
            // All four forms of the value change together, so the limits below, the total and the
            // stored base work with the thousands reading: "1.500" gives 1500 throughout.
            v = *miles;
            vSng = static_cast<Single>(v);
            plano = std::to_string(static_cast<long long>(v));
            portaPapeles = Izquierda(plano, 8);
        } else {
            // "Repetir" offers the answer given, without asking again.
            std::string comoDecimal = texto;
            // With a comma, "1,500" no longer has the point LecturaEnMiles looks for, so the same
            // value is read without the question.
            std::replace(comoDecimal.begin(), comoDecimal.end(), '.', ',');
            portaPapeles = Izquierda(comoDecimal, 8);
        }
    }
    // A month without contributions may hold a base up to and including the minimum, taken under
    // the code GEN chosen above.
    if (sinCotizacion && vSng > minimo)
        return rechazar("La base de cotización supera la base mínima y no tiene cotizaciones en este mes: " + CRLF +
                        "La base mínima de cotización es: " + TextoPorDefecto(minimo) + " euros");
    if (vSng > maximo)
        return rechazar("La base de cotización introducida es superior a la base máxima." + CRLF +
                        "La base máxima es : " + TextoPorDefecto(maximo) + " euros");

    // The last refusal is behind; from here on the scenario and the row are written.
    s.PortaPapeles = portaPapeles;
    std::string decimalComa = plano;
    for (char& c : decimalComa)
        if (c == '.') c = ',';
    const std::int64_t totalViejo = LeerCentimos(f.Total).value_or(0);
    std::string totalNuevo = TotalBase(decimalComa, f.Porcen);
    // Only the difference enters the sum, in whole cents: with a sum of 10000,00, an old total of
    // 1000,00 and a new one of 1200,00 the result is 10200,00. The old total has to be read before
    // the next line overwrites it.
    s.BasesSuma = DeCentimos(CentimosSuma(s.BasesSuma) - totalViejo + LeerCentimos(totalNuevo).value_or(0));
    f.Total = std::move(totalNuevo);
    recalcularReguladora();
    // Cuts to whole cents without rounding up: 1,237 is kept as 1,23. The added thousandth makes
    // up for binary fractions: 1.15 * 100 falls just under 115 and would otherwise be cut to 1,14.
    f.Base = Formato(std::floor((v + 0.001) * 100.0) / 100.0, "###0.00");
    f.origen = FilaBase::Origen::Tecleada;
    CursorBases::MarcarModificada(f);
    return std::nullopt;
}

}  // namespace jub
