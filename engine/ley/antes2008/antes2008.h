/*
 * Answers the questions of Legislacion for the earlier wording, with no fields of its own, so each
 * answer rests on its arguments and on constants. Shared figures come from the jub::ley functions.
 * Ages are compared by the bonified age, and extra-payment days count towards both qualifying
 * periods. Some parameters go unused because the signatures are common to both bodies of law.
 */
#pragma once
// Retirements before 1 January 2008: the LGSS as worded before Ley 40/2007.
#include "engine/ley/ley.h"

namespace jub::ley {

class LeyAntes2008 : public Legislacion {
public:
    Fecha Desde() const override;
    std::string_view Nombre() const override;

    Integer EdadOrdinaria(Fecha fJubilacion, Single diasCotizados) const override;
    Integer EdadEspecial64(Integer edadReal, Integer edadFicticia) const override;
    Integer EdadAdicional(Integer edadReal, Integer edadFicticia) const override;
    bool EdadRealInsuficienteBonificada(Integer edadReal) const override;

    Integer DiasGenericaNecesarios(Fecha fJubilacion, Fecha fNacimiento, Integer diasPenosidad,
                                   Single parcialidad) const override;
    Integer DiasEspecificaNecesarios() const override;
    Single DiasGenericaComputables(Single dias, Single diasCuota) const override;
    // The added days are cut to whole ones: 100 days add 16, giving 116.
    Single DiasEspecificaComputables(Single diasEspecifica) const override;
    Single DiasCuotaGenerica(Single diasCuota) const override;
    Single DiasCuotaEspecifica(Single diasEspecifica) const override;

    int MesesVentanaBases(Fecha fJubilacion) const override;

    Single PorcentajePorAnos(Single anos) const override;
    Single ReduccionPorAno(bool ceseInvoluntarioOPacto, int anosCotizados) const override;
    bool AdicionalPosible(Single porcentajePorCotiz, Single porcentajePorEdad) const override;
    bool AvisoAdicionalAlCien() const override;
    // True only if the bonus days are what reaches 35 years: 36 years with 730 such days leave 34.
    bool AvisoAdicionalBonificado(Single anosPorcentaje, Integer edadReal, Integer edadFicticia,
                                  Integer diasPenosidad, Integer edadOrdinaria) const override;
    // The smaller count wins: 800 days past 35 years and a bonified age of 68 against 65 give 2 ×
    // 2 = 4 points.
    Single PorcentajeAdicional(const DiasAdicional& d, Integer edadOrdinaria) const override;

    bool ComplementoExcesoPensionMaxima() const override;

    ReglaParcial Parcial(int ano) const override;
    std::string_view PorcentajeParcialPorDefecto(int ano, bool desdeEdadOrdinaria) const override;
    // Years contributed and antiquity are reported as met without being examined; only the working
    // day and bonified age can fail.
    RequisitosParcial ExaminarParcial(const PersonaParcial& p, Integer edadOrdinaria) const override;
    bool ParcialGradual() const override;
    bool ParcialLeyAnteriorAbierta(Fecha fJubilacion) const override;

    Single DiasServicioMilitarCompletan() const override;
    bool AjenaBastaAnticipadaMutualista(Single todos, Single ajena, Single totalDiasCot) const override;
};

}  // namespace jub::ley
