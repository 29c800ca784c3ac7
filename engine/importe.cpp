// Observations and the monthly pension amount.
#include <cmath>
#include <string>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/version.h"

namespace jub {
namespace {

constexpr std::string_view CRLF = "\r\n";

// The parsed date is dereferenced without a test, so version::fMaxMinReales must hold a date that
// Fecha::leer can read.
Fecha fechaMaxMinReales() { return *Fecha::leer(version::fMaxMinReales); }

std::string importe(Single v) { return TextoPorDefecto(v); }

// An amount times a percentage, over 100, rounded to cents on the exact
// decimal product of the values the two Singles stand for.
Money Aplicar(const DecimalExacto& porcentaje, Single cantidad, bool alejando = false) {
    // The product is kept in exact decimal until this single rounding, so 80 per cent of 1234.56
    // goes from 987.648 to 987.65.
    return (DecimalExacto::De(cantidad) * porcentaje).EntreCien().Redondeado(2, alejando).ComoSng();
}

}  // namespace

// The two flags place the new text: true, false appends it, false, true puts it before what is
// there, and both false replaces the old text. The result is built apart, so Texto may be a view
// into Observaciones itself.
void clsSupuesto::AñadirObservacion(std::string_view Texto, bool AñadirAlActual, bool PonerDelante) {
    std::string nueva;
    if (AñadirAlActual) nueva += Observaciones;
    nueva += Texto;
    if (PonerDelante) nueva += Observaciones;
    Observaciones = std::move(nueva);
}

// Runs in a fixed order: theoretical amount, cap, complement for the excess over the cap,
// complement up to the minimum, gross total. Each step reads the figures left by the one before,
// so the percentages, BaseReguladora and the ages must already be set.
void clsSupuesto::CalcularImportePension() {
    static constexpr const char* kProc = "CalcularImportePension";
    if (Referencia == nullptr) {
        AnotarError("oS", kProc, "No están abiertas las tablas de referencia");
        return;
    }
    const std::string ano = strZero(fJubilacion().ano(), 4);
    const std::string mes = strZero(fJubilacion().mes(), 2);
    // Only decides whether the notes warn that the figures are estimates; the amounts are
    // calculated the same way.
    const bool estimado = fechaMaxMinReales() < fJubilacion();

    // The percentages are subtracted as decimals before the product, so no binary error reaches
    // the cents.
    ImporteSinAdicional =
        Aplicar(DecimalExacto::De(PorcentajePorCotiz) - DecimalExacto::De(PorcentajeAdicional), BaseReguladora);
    ImporteTeorico = Aplicar(DecimalExacto::De(PorcentajeTotal), BaseReguladora);

    const FilaMaxMinJub* limites = Referencia->MaxMinJub(ano);
    if (limites == nullptr) {
        AnotarError("oS", kProc, "No existe el tope de pensiones del año " + ano);
        return;
    }
    const Money tope = limites->Tope;
    if (ImporteTeorico > tope) {
        AñadirObservacion(" La pensión resultante (" + importe(ImporteTeorico) +
                              ") superaba el tope máximo de pensiones, por lo que se ajusta para que no rebase "
                              "dicho tope." + std::string(CRLF),
                          true, false);
        if (estimado) {
            AñadirObservacion(" Los topes máximos aplicados tienen un valor estimativo, puesto que se desconoce cuál "
                              "será el que le asignará la correspondiente Ley de Presupuestos Generales del Estado. " +
                                  std::string(CRLF),
                              true, false);
        }
        // Assigning the cap itself is what lets the equality test for the excess complement hold.
        // A theoretical amount exactly equal to the cap passes that test too, without the note.
        ImportePension = tope;
    } else {
        ImportePension = ImporteTeorico;
    }

    ComplementoExcesoPM = 0;
    if (PorcentajeAdicional > 0 && Ley().ComplementoExcesoPensionMaxima() && ImportePension == tope) {
        Single absorbido = 0;
        if (ImporteSinAdicional < tope) {
            // Whole percentage points of the additional percentage already used up in reaching the
            // cap. With 2000 without the additional and a cap of 2100, the ratio is 105, so 5
            // points are absorbed; an additional 8 leaves 3 points, and 3 per cent of 2100 gives
            // 63. Fractions of a point are dropped in the person's favour. When the amount without
            // the additional already reaches the cap, nothing is absorbed.
            absorbido = std::floor(RedondearSng(ImportePension / ImporteSinAdicional * 100.0f, 2)) - 100.0f;
        }
        ComplementoExcesoPM =
            Aplicar(DecimalExacto::De(PorcentajeAdicional) - DecimalExacto::De(absorbido), ImportePension);
        const FilaMaxMin* bases = Referencia->MaxMin(ano, mes);
        if (bases == nullptr) {
            AnotarError("oS", kProc, "No existe la base máxima de " + mes + "/" + ano);
            return;
        }
        // Twelve maximum bases spread over 14 payments, less the cap: a base of 3500 gives 3000,
        // which with a cap of 2100 leaves room for 900.
        const Money limite = RedondearSng(12.0f * bases->Maximo / 14.0f, 2) - tope;
        if (ComplementoExcesoPM > limite) {
            AñadirObservacion(" El Complemento por Exceso de Pensión Máxima (" + importe(ComplementoExcesoPM) +
                                  ") sumado a la Pensión resultante, superaba el tope máximo de cotización, por lo "
                                  "que se ajusta para que no rebase dicho tope." + std::string(CRLF),
                              true, false);
            ComplementoExcesoPM = limite;
        }
    }

    ComplementoaMinimo = 0;
    Money minimo = 0;
    const bool conConyuge = Conyuge == kConConyuge;
    const Money min65 = conConyuge ? limites->MinCon65 : limites->MinSin65;
    const Money min60 = conConyuge ? limites->MinCon60 : limites->MinSin60;
    switch (OpcionJubilacion) {
        case kJubOrdinaria:
        case kJubEspecial64:
            minimo = min65;
            break;
        case kJubParcial:
        case kJubParcialLeyAnterior:
            // The minimum shrinks to the part of the pension actually drawn: with
            // PorcentajeJubParcial at 75 and a minimum of 800, it is 200. This is the one call
            // that passes true for alejando.
            minimo = Aplicar(DecimalExacto::Unidades(100) - DecimalExacto::De(PorcentajeJubParcial), min65, true);
            break;
        default:
            minimo = EdadFicAnos >= 65 ? min65 : min60;
            break;
    }
    // The comparison leaves ComplementoExcesoPM out; that complement joins only in the total.
    if (minimo > ImportePension) {
        ComplementoaMinimo = minimo - ImportePension;
        AñadirObservacion(" Los complementos hasta mínimos son incompatibles con otras pensiones o rentas superiores "
                          "a las legalmente establecidas en la Ley de Presupuestos Generales del Estado." +
                              std::string(CRLF),
                          true, false);
        if (estimado) {
            AñadirObservacion(" El importe de la pensión mínima que le hemos indicado tiene un valor estimativo, "
                              "puesto que se desconoce cuál será el que le asignará la correspondiente Ley de "
                              "Presupuestos Generales del Estado. " + std::string(CRLF),
                              true, false);
        }
    }
    TotalBruto = ImportePension + ComplementoaMinimo + ComplementoExcesoPM;
}

void clsSupuesto::ComprobarSovi() {
    // Exactly 1800 days is not enough by itself; CotizoRetiroObrero opens the way with any number
    // of days.
    if (DiasSovi + DiasCuotaSovi <= 1800 && !CotizoRetiroObrero) return;
    std::string nota;
    if (EdadAnos < 60) {
        nota = " Puede tener derecho a una pensión de Vejez / Invalidez SOVI cuando cumpla 60 años. Solicite "
               "información. ";
    } else if (EdadAnos < 65) {
        nota = " Puede tener derecho a una pensión SOVI si acredita una incapacidad permanente y total para la "
               "profesión habitual o, en caso contrario, cuando cumpla 65 años de edad. ";
    } else {
        // Stays at zero when the tables or the year's row are absent, and the note then simply
        // omits the amount.
        Money sovi = 0;
        if (Referencia != nullptr) {
            if (const auto* fila = Referencia->MaxMinJub(strZero(fJubilacion().ano(), 4)))
                sovi = RedondearSng(fila->Sovi, 2);
        }
        nota = " Puede tener derecho a una pensión de Vejez SOVI";
        if (sovi > 0) nota += ", por un importe de " + importe(sovi) + " euros";
        nota += ". Solicite información.";
    }
    nota += CRLF;
    // Goes in front of the observations already gathered.
    AñadirObservacion(nota, false, true);
}

}  // namespace jub
