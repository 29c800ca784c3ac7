// Adding a work period: the checks of the entry boxes in order, the
// reminders, and the new row.
#include <initializer_list>

#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/services/entrada.h"

namespace jub {
namespace {

bool ContieneAlguna(std::string_view texto, std::initializer_list<std::string_view> palabras) {
    for (auto p : palabras)
        if (Contiene(texto, p)) return true;
    return false;
}

// Part-time contributions start on this date. (The check and its message
// name the same date.)
Fecha LimiteTiempoParcial() { return Fecha::desdeAMD(1982, 2, 1); }

}  // namespace

// The reminders are read in a proportional font: every line that goes on
// with an item starts with the same four blanks, so that they stand aligned
// whatever the letters before them.
std::string TextoRecordatorioParo() {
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

bool ModeloPeriodos::ComprobarYAñadir() {
    clsSupuesto* s = supuesto();
    if (!s) return false;
    const std::string R(cboRegimen());
    auto rechazar = [&](std::string_view mensaje, ControlPeriodos foco, int longitud = -1) {
        Dialogo().Informar(mensaje, kTituloInformacion);
        Enfocar(foco, longitud);
        return false;
    };
    auto rechazarConPitido = [&](std::string_view mensaje) {
        if (Pitar) Pitar();
        return rechazar(mensaje, ControlPeriodos::mskfAlta);
    };
    const auto Empresa = ControlPeriodos::cboEmpresa;

    // 1, 2. The employer.
    const std::string recortada = Trim(empresa_);
    if (recortada.empty())
        return rechazar(R == "Autónomos" ? "Escriba un nombre indicativo de su profesión"
                                         : "Escriba el nombre de la empresa",
                        Empresa);
    if (Longitud(recortada) > 32)
        return rechazar("Escriba el nombre de la empresa con un máximo de 32 caracteres", Empresa);

    // 3. The normalised text, padded with one blank on each side.
    const std::string P = " " + LTrim(Mayusculas(RTrim(CambiaApostrofesTodo(empresa_)))) + " ";
    CambiarEmpresa(P);

    // 4 to 7. Regime and situation.
    if (Contiene(P, " PARO ") && !(R == "General" || R == "Agrario ajena" || R == "Carbón"))
        return rechazar(Lineas({"La situación de PARO debe referirse ", "únicamente a los regímenes de:", "",
                                "General,", "Agrario por cuenta ajena, o", "Minería del Carbón"}),
                        Empresa);
    if ((P == " DESEMPLEO " || P == " PARO ") && R == "Autónomos")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO o PARO no son ", "compatibles con el régimen de Autónomos.",
                                "Corrija el régimen o la situación."}),
                        Empresa);
    if ((P == " INVALIDEZ PROVISIONAL " || P == " SUBSIDIO MAYORES 52 AÑOS " || P == " DESEMPLEO ") &&
        R == "Empleados hogar")
        return rechazar(Lineas({"Las situaciones de DESEMPLEO, SUBSIDIO MAYORES 52 AÑOS ",
                                "o INVALIDEZ PROVISIONAL no son compatibles con el régimen",
                                "de Empleados del hogar. Corrija el régimen o la situación."}),
                        Empresa);
    if (P == " SERVICIO MILITAR OBLIGATORIO " && R != "General")
        return rechazar(Lineas({"La situación de  SERVICIO MILITAR OBLIGATORIO  ",
                                "debe introducirse con el Régimen General ", "Corrija el régimen o la situación."}),
                        Empresa);

    // 8. Reminders, whole words only.
    if (ContieneAlguna(P, {" PARADO ", " PARO ", " EMPLEO ", " INEM ", " ATUR ", " DESEMPLEO ", " DESEMPLEADO ",
                           " SUBSIDIO "}))
        Dialogo().Informar(TextoRecordatorioParo(), kTituloInformacion);
    if (ContieneAlguna(P, {" INCAPACIDAD ", " INVALIDEZ ", " IT ", " IP ", " BAJA ", " ENFERMEDAD ", " ENFERMO ",
                           " ILT "}))
        Dialogo().Informar(TextoRecordatorioIncapacidad(), kTituloInformacion);
    if (ContieneAlguna(P, {" MILITAR ", " MILI ", " SERVICIO MILITAR ", " EJÉRCITO ", " EJERCITO ", " MARINA ",
                           " AVIACIÓN ", " AVIACION ", " INFANTERÍA ", " INFANTERIA ", " ARTILLERÍA ",
                           " ARTILLERIA "})) {
        if (Dialogo().Preguntar(TextoPreguntaServicioMilitar(), kTituloInformacion))
            CambiarEmpresa("SERVICIO MILITAR OBLIGATORIO");
    }

    // 9 to 15. The dates.
    const auto Alta = ControlPeriodos::mskfAlta;
    const auto Baja = ControlPeriodos::mskfBaja;
    if (Trim(alta_) == kMascaraFechaVacia) return rechazar("Debe introducir una fecha de alta en este Régimen", Alta);
    const auto fAlta = Fecha::leer(alta_);
    if (!FechaValida(alta_) || !fAlta) return rechazar(MensajeFechaNoValida("Introduzca una fecha de alta válida", alta_), Alta);
    if (Trim(baja_) == kMascaraFechaVacia) return rechazar("Debe introducir una fecha de baja en este Régimen", Baja);
    const auto fBaja = Fecha::leer(baja_);
    if (!FechaValida(baja_) || !fBaja) return rechazar(MensajeFechaNoValida("Introduzca una fecha de baja válida", baja_), Baja);
    if (*fAlta > *fBaja) return rechazar("La fecha de alta debe ser anterior a la fecha de baja", Baja);
    if (*fAlta < s->FNacimiento)
        return rechazar("La fecha de alta no puede ser anterior a la fecha de nacimiento.", Alta);
    if (*fBaja > s->fJubilacion())
        return rechazar("La fecha de baja no puede ser posterior a la fecha de jubilación", Baja);

    // 16. The regimes' dates of creation.
    if (R == "Autónomos" && *fAlta < Fecha::desdeAMD(1952, 1, 1))
        return rechazarConPitido(Lineas({"La fecha introducida es anterior a la creación de la mutualidad ",
                                         "de Autónomos (1/1/1962) y la de Agraria por Cuenta Propia (1/1/1952)"}));
    if (R == "Agrario ajena" && *fAlta < Fecha::desdeAMD(1952, 5, 1))
        return rechazarConPitido(Lineas({"La fecha es anterior a la entrada en vigor de la ",
                                         "mutualidad Agraria por Cuenta Ajena (1/5/1952) "}));
    if (R == "Empleados hogar" && *fAlta < Fecha::desdeAMD(1960, 1, 1))
        return rechazarConPitido(
            "La fecha es anterior a la entrada en vigor de la mutualidad de Empleados del Hogar (1/1/1960) ");

    // 17. The part-time percentage.
    const auto Parcial = ControlPeriodos::mkbTiempoParcial;
    if (Trim(tiempoParcial_).empty())
        return rechazar("El tiempo parcial no puede estar en blanco, introduzca el porcentaje de ocupación", Parcial, 3);
    std::string porcentaje;
    for (char c : tiempoParcial_) {
        if (std::string_view("0123456789.,").find(c) == std::string_view::npos)
            return rechazar("Introduzca un porcentaje a tiempo parcial válido", Parcial);
        porcentaje += c == '.' ? ',' : c;
    }
    const auto valor = LeerSng(porcentaje);
    // Two decimal commas, or a comma alone, read as no number.
    if (!valor) return rechazar("Introduzca un porcentaje a tiempo parcial válido", Parcial);
    if (*valor > 100) return rechazar("El tiempo parcial no puede ser superior a 100 %", Parcial);
    if (!(*valor > 0)) return rechazar("El tiempo parcial no puede ser cero", Parcial);
    if (*valor < 100 && *fAlta < LimiteTiempoParcial())
        return rechazar("No pueden existir cotizaciones a tiempo parcial anteriores a 1/2/1982", Parcial);
    if (*valor < 30 && *fBaja > Fecha::desdeAMD(1993, 12, 7) && *fAlta < Fecha::desdeAMD(1998, 5, 1)) {
        Dialogo().Informar(Lineas({"Las cotizaciones a tiempo parcial inferiores a ",
                                   "12 horas semanales o 48 horas mensuales ",
                                   "(o sea, inferiores al 30% de la jornada) ",
                                   "no cotizan a efectos de la prestación de jubilación",
                                   "según legislación, entre 8/12/1993 y 30/4/1998"}),
                           kTituloInformacion);
        return false;
    }

    // 18. The coal-mining note.
    if (R == "Carbón") {
        if (Pitar) Pitar();
        Dialogo().Informar(Lineas({"Las cotización al régimen de la Minería del Carbón ",
                                   "pueden dar derecho a reducciones en la edad mínima ",
                                   "de jubilación (Días penosidad). Solicite información."}),
                           kTituloInformacion);
    }

    // 19, 20. The new row.
    std::string textoPorcentaje = Formato(*valor, "##0.00");
    if (clsSupuesto::EnParoIncaInva(empresa_)) textoPorcentaje = std::string(kPorcentajeCompleto);
    tiempoParcial_ = textoPorcentaje;
    const Single dias = clsSupuesto::DiasCotizados(*fAlta, *fBaja, textoPorcentaje, empresa_);
    s->Periodos.push_back(
        {R, empresa_, alta_, baja_, textoPorcentaje, TextoPorDefecto(dias), ClaveOrden(alta_), ClaveOrden(baja_)});

    // 21.
    RecalcularDias();
    LimpiarCajas();
    Enfocar(ControlPeriodos::cboRegimen);
    return true;
}

}  // namespace jub
