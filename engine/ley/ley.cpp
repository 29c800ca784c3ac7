// The choice of the body of law by the retirement date: the one place that
// knows every body. A new body of law is one line here, newest first.
#include "engine/ley/ley.h"

#include "engine/ley/antes2008/antes2008.h"
#include "engine/ley/desde2008/desde2008.h"
#include "engine/ley/desde2013/desde2013.h"
#include "engine/modalidades.h"

namespace jub::ley {

std::span<const Modalidad> Legislacion::Modalidades() const { return kModalidades; }

const Legislacion& LegislacionDe(Fecha fJubilacion) {
    static const LeyDesde2013 desde2013;
    static const LeyDesde2008 desde2008;
    static const LeyAntes2008 antes2008;
    static const Legislacion* const kDeLaMasReciente[] = {&desde2013, &desde2008};
    for (const Legislacion* ley : kDeLaMasReciente)
        if (!(fJubilacion < ley->Desde())) return *ley;
    return antes2008;
}

}  // namespace jub::ley
