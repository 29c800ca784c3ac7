// Whether the person qualifies for a retirement pension at all.
#include <cmath>

#include "engine/modalidades.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// Shared by two refusals of ComprobarDerecho that give the same reason, so the wording stays the
// same in both.
constexpr std::string_view kMensajePaso9 =
    " No tiene derecho a la prestación de Jubilación porque no tiene cotizaciones anteriores a 1/1/67 en cualquier "
    "mutualidad por cuenta ajena.";

}  // namespace

// Tells whether one regime's own days reach both qualifying periods. It also leaves the two
// requirements in DiasEspecificaNec and DiasGenericaNec, which ComprobarDerecho later compares
// with the totals of the whole career.
bool clsSupuesto::TieneDerechoEnRegimen(std::string_view regimen, Single dias, Single diasEspecifica,
                                        Single diasCuota) {
    // The requirements and the days that count towards them both come from the law in force, so
    // this method holds no figure of its own.
    const ley::Legislacion& L = Ley();
    DiasEspecificaNec = L.DiasEspecificaNecesarios();
    DiasGenericaNec = L.DiasGenericaNecesarios(fJubilacion(), FNacimiento, DiasPenosidad(), PorcentajeParcialidad);
    const Single g = L.DiasGenericaComputables(dias, diasCuota);
    const Single s = L.DiasEspecificaComputables(diasEspecifica);
    if (g < static_cast<Single>(DiasGenericaNec)) return false;
    if (s < static_cast<Single>(DiasEspecificaNec)) return false;
    // In these four regimes enough days are not sufficient: below the ordinary age the regime
    // gives no right by itself. The real age is compared, not the one raised by bonuses.
    if (EdadAnos < EdadOrdinaria() &&
        RegimenEntre(RTrim(regimen), "Agrario ajenaAgrario propiaEmpleados hogarAutónomos"))
        return false;
    return true;
}

// Runs the refusals in a fixed order and stops at the first that applies, so later tests may rely
// on the earlier ones having passed. The ages, the day totals, the requirements and the processing
// regime must be in the record before the call.
void clsSupuesto::ComprobarDerecho() {
    // Each refusal leaves the reason in the observations, withdraws the right and then looks at
    // the SOVI pension. The lambda returns nothing, so "return rechazar(...)" also ends the
    // method.
    auto rechazar = [this](std::string_view mensaje) {
        AñadirObservacion(mensaje, false, false);
        DerechoJubilacion = false;
        ComprobarSovi();
    };
    try {
        const bool generica = TotalDiasCot + DiasCuotaGenerica >= static_cast<Single>(DiasGenericaNec);
        const bool especifica = TotalDiasEspecifica + DiasCuotaEspecifica >= static_cast<Single>(DiasEspecificaNec);
        // Tested before the single failures so that the message names both shortfalls. After it,
        // at most one of the two periods can be missing.
        if (!generica && !especifica)
            return rechazar(" No acredita un mínimo de 15 años cotizados, ni 2 dentro de los últimos 15 para tener "
                            "derecho a la prestación de Jubilación.");
        if (!generica)
            return rechazar(" No reúne el periodo mínimo de cotización exigido para tener derecho a la prestación de "
                            "Jubilación. Necesita " + std::to_string(DiasGenericaNec) + " días.");
        if (!especifica)
            return rechazar(" No reúne 2 años de cotización dentro de los últimos 15 para tener derecho a la "
                            "prestación de Jubilación.");
        // The age with the hardship bonus decides here. Someone aged 57 with 1095 bonus days gains
        // 1095 / 365 = 3 years, reaches 60 and passes. The two messages differ only in whether
        // there were bonus days to count.
        if (EdadFicAnos < ley::kEdadMinima) {
            if (DiasPenosidad() <= 0)
                return rechazar(" No tiene derecho a la prestación de jubilación porque es menor de 60 años.");
            return rechazar(" No tiene derecho a la prestación de jubilación porque es menor de 60 años y no alcanza "
                            "los 60 años ficticios aplicando reducción de edad por trabajos penosos.");
        }
        // Reaching the minimum age through the bonus is not enough when the real age is too low
        // for the law. Only a person who chose the Carbón regime and passes CotizacionMitadCarbon
        // gets beyond this point.
        if (Ley().EdadRealInsuficienteBonificada(EdadAnos) && DiasPenosidad() > 0) {
            if (RegimenTramitadorElegido != "Carbón")
                return rechazar(" No tiene derecho a la prestación de jubilación porque es menor de 52 años aunque "
                                "alcanza los 60 años ficticios aplicando reducción de edad por trabajos penosos y el "
                                "régimen que tramita la prestación no es Carbón. ");
            if (!CotizacionMitadCarbon())
                return rechazar(" No tiene derecho a la prestación de jubilación porque es menor de 52 años aunque "
                                "alcanza los 60 años ficticios aplicando reducción de edad por trabajos penosos y las "
                                "cotizaciones en Carbón, si las tuviera, son insuficientes. ");
        }
        const bool ultimaAutonomos = Trim(RegimenUltimaEmpresa) == "Autónomos";
        // Outside Autónomos the real age is compared and being active is judged by dates: the last
        // leaving date must not fall before the retirement date. For Autónomos the next test uses
        // the bonus age and also accepts a situation treated as active.
        if (!ultimaAutonomos && EdadAnos < EdadOrdinaria() && fUltimaBaja < fJubilacion())
            return rechazar(" No tiene derecho a la prestación de Jubilación porque es menor de 65 años y no está en "
                            "situación de alta (No tiene cotizaciones hasta la fecha de jubilación).");
        if (ultimaAutonomos && SituacionAlta == 0 && EdadFicAnos < EdadOrdinaria())
            return rechazar(" No tiene derecho a la prestación de Jubilación porque es menor de 65 años y no está en "
                            "situación de alta o asimilada al alta (No tiene cotizaciones hasta la fecha de "
                            "jubilación).");
        // With an ordinary age of 65 the limit is 64: a bonus age of 63 is refused without the
        // mutualist condition, while 64 goes on to the next tests.
        if (RegimenEntre(RegimenTramitador, "AutónomosAgrario propiaEmpleados hogar") && EdadFicAnos < EdadOrdinaria() - 1 &&
            !CondicionMutualista)
            return rechazar("No tiene derecho a la prestación de Jubilación porque es menor de 65 años y no tiene "
                            "cotizaciones anteriores a 1/1/67 en cualquier mutualidad por cuenta ajena.");
        const bool ultimaAjena = RegimenEntre(RegimenUltimaEmpresa, "GeneralCarbónAgrario ajena");
        // Ages below the minimum were refused above, so equality singles out those exactly at it;
        // one year more and this test no longer applies.
        if (!ultimaAjena && RegimenEntre(RegimenTramitador, "GeneralCarbón") && EdadFicAnos == ley::kEdadMinima &&
            !CondicionMutualista)
            return rechazar(kMensajePaso9);
        if (EnParoIncaInvaDeseSubs(UltimaEmpresa) && EdadFicAnos == ley::kEdadMinima && !CondicionMutualista)
            return rechazar(kMensajePaso9);
        if (EdadAnos >= ley::kEdadAnticipada && EdadAnos < EdadOrdinaria() &&
            AnosCotizadosEnteros >= ley::kAnosAnticipada && !ultimaAjena && !CondicionMutualista)
            return rechazar(" No tiene derecho a la prestación de Jubilación porque es menor de 65 años, no tiene "
                            "cotizaciones anteriores a 1/1/67 en cualquier mutualidad por cuenta ajena y el "
                            "últimorégimen en que ha estado de alta no es por cuenta ajena.");

        // Every rule runs, in the order of the table; the two requirements
        // the modality window explains are taken beside them.
        bool alguna = false;
        // The call stands to the left of the "or" on purpose: with the operands swapped,
        // short-circuiting would skip the remaining rules once one had opened.
        for (const Modalidad& m : TablaModalidades(*this)) alguna = m.regla(*this).abierta || alguna;
        RequisitoAntiguedad = modalidad::AntiguedadParcial(*this);
        if (modalidad::FaltaServicioMilitar(*this)) FaltaServicioMilitar = true;
        // One open modality is enough for the right; which one is taken is not decided here.
        if (alguna) {
            DerechoJubilacion = true;
            return;
        }
        AñadirObservacion(" No tiene derecho a la prestación de Jubilación en ninguna de sus modalidades. ", false,
                          false);
        AñadirObservacion(FaltaServicioMilitar ? " Podría tener derecho si acredita un periodo en el Servicio Militar "
                                                 "Obligatorio o Prestación Social Sustitutoria "
                                               : "Revise los requisitos para obtener cada una de ellas.",
                          true, false);
        Opciones.txtPorcentajeJubParcial = "0";
        DerechoJubilacion = false;
        ComprobarSovi();
    } catch (const std::exception& e) {
        AnotarError("oS", "ComprobarDerecho", e.what());
    }
}

}  // namespace jub
