/*
 * Takes the wizard one step forward: it recalculates and saves the scenario, then decides which
 * window comes next. An empty result means staying put.
 */
#include "engine/avance.h"

#include "engine/cuantia2013.h"

#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {

std::optional<PasoAsistente> Avanzar(clsSupuesto* sp, PasoAsistente destino,
                                     const std::function<bool(clsSupuesto&)>& guardar,
                                     const std::function<void()>& trasRellenar) {
    if (!sp || Trim(sp->Nombre).empty()) {
        AnotarInformacion("Debe crear un supuesto nuevo o escoger uno de los existentes");
        return std::nullopt;
    }
    clsSupuesto& s = *sp;
    {
        // Lasts just for the recalculation and the save. The one further down covers the rest of
        // the function.
        const Ocupacion ocupado;
        s.CalculoDefinitivo = true;
        s.Recalcular();
        if (!guardar(s)) return std::nullopt;
    }
    if (!s.EntroPeriodos) return std::nullopt;
    const Ocupacion ocupado;
    if (s.DerechoJubilacion) {
        // Checked before the fill, so going back to choose a modality leaves the gaps untouched.
        if (destino == PasoAsistente::Resumen && !s.HaSeleccionadoOpcionJubilacion()) {
            AnotarInformacion("Debe seleccionar una modalidad de jubilación");
            return PasoAsistente::Opciones;
        }
        // guardar has already run, so what the fill changes is not part of that save.
        s.RellenarBases("Lagunas");
        if (trasRellenar) trasRellenar();
    }
    if (destino == PasoAsistente::Bases && !s.DerechoJubilacion) return PasoAsistente::Resumen;
    // Into the summary, the amount by the law that applies to the date.
    if (destino == PasoAsistente::Resumen) CuantiaPorLaLeyDeLaFecha(s);
    return destino;
}

}  // namespace jub
