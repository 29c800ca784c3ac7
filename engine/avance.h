#pragma once
// The step forward of the wizard, shared by the windows and the calculation
// in memory: the definitive recalculation, the save, the checks that keep
// the person where they are, and the fill of the gaps when there is a right.
#include <functional>
#include <optional>

#include "engine/scenario/clsSupuesto.h"

namespace jub {

// The windows of the wizard after the list of scenarios.
enum class PasoAsistente { Periodos, Bases, Opciones, Resumen };

// Moving forward to `destino`. `guardar` saves the recalculated scenario
// (false: the save failed and has said why). The window the wizard goes to:
// the destination, the summary instead of the bases when there is no right,
// the modality window when the summary is asked for with no modality
// chosen; nothing when it stays where it is (no scenario, no periods, a
// failed save). `trasRellenar`, when given, runs after the fill of the gaps.
std::optional<PasoAsistente> Avanzar(clsSupuesto* s, PasoAsistente destino,
                                     const std::function<bool(clsSupuesto&)>& guardar,
                                     const std::function<void()>& trasRellenar = {});

}  // namespace jub
