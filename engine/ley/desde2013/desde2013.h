#pragma once
// Retirements from 1 January 2013: the LGSS as worded by Ley 27/2011 and the
// laws after it (RDL 5/2013, RDLeg 8/2015, Ley 21/2021, RDL 2/2023,
// RDL 11/2024). The count of the career (net periods, days, ages) is that
// of Ley 40/2007, from which it derives; the modalities are its own
// (engine/modalidades.h, kModalidades2013), and the amount is worked out
// afterwards by the stage of the later law (engine/cuantia2013.h) on the
// rules of ley2013.h.
#include "engine/ley/desde2008/desde2008.h"

namespace jub::ley {

class LeyDesde2013 : public LeyDesde2008 {
public:
    Fecha Desde() const override;
    std::string_view Nombre() const override;
    std::string_view NombreCorto() const override;
    bool CuantiaPorReglasDesde2013() const override;
    const Legislacion& ConClausulaTransitoria() const override;
    bool ClausulaConLaMasFavorable(Fecha hechoCausante) const override;
    // Ordinary retirement (with the delay bonus), early retirement for an
    // involuntary cessation (art. 207) and by the person's will (art. 208),
    // and partial retirement (art. 215): kModalidades2013.
    std::span<const Modalidad> Modalidades() const override;
};

}  // namespace jub::ley
