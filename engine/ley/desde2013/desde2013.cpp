// Retirements from 1 January 2013 (Ley 27/2011 DF 12.1).
#include "engine/ley/desde2013/desde2013.h"

#include "engine/modalidades.h"

namespace jub::ley {

Fecha LeyDesde2013::Desde() const { return Fecha::desdeAMD(2013, 1, 1); }
std::string_view LeyDesde2013::Nombre() const { return "Ley 27/2011 y posteriores (jubilaciones desde 2013)"; }
std::string_view LeyDesde2013::NombreCorto() const { return "Ley 27/2011 y posteriores"; }
bool LeyDesde2013::CuantiaPorReglasDesde2013() const { return true; }

// Ley 27/2011 DF 12.2 (as worded by RDL 5/2013 art. 8), LGSS DT 4.5: the
// person covered by the transitional clause keeps the rules in force before
// 2013, those of Ley 40/2007.
const Legislacion& LeyDesde2013::ConClausulaTransitoria() const {
    static const LeyDesde2008 anterior;
    return anterior;
}

// LGSS DT 4.5 in its later wordings: for a causing date from 1 January 2021
// the person covered by the clause may choose the law of the date, and from
// 1 January 2022 the INSS applies it when it is more favourable; so from 2021
// both are worked out and the higher taken.
bool LeyDesde2013::ClausulaConLaMasFavorable(Fecha hechoCausante) const {
    return !(hechoCausante < Fecha::desdeAMD(2021, 1, 1));
}

std::span<const Modalidad> LeyDesde2013::Modalidades() const { return kModalidades2013; }

}  // namespace jub::ley
