// Ages on the retirement date and the bonuses that raise them.
#include <array>
#include <cmath>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"

namespace jub {
namespace {

struct BonifMutualista {
    Integer anos;
    Integer dias;
};

// Bonus for contributions before 1967 by year of birth, 1901 (and every
// earlier year) to 1945; from 1946 on there is none.
constexpr int kPrimerAnoTabla = 1901;
constexpr std::array<BonifMutualista, 45> kBonifPorAno = {{
    {30, 318}, {30, 67},  {29, 182}, {28, 296}, {28, 46},  {27, 161}, {26, 275}, {26, 25},  {25, 139},  // 1901-1909
    {24, 254}, {24, 4},   {23, 118}, {22, 233}, {21, 347}, {21, 97},  {20, 212}, {19, 326}, {19, 76},   // 1910-1918
    {18, 191}, {17, 305}, {17, 55},  {16, 169}, {15, 284}, {15, 34},  {14, 148}, {13, 263}, {13, 12},   // 1919-1927
    {12, 127}, {11, 242}, {10, 356}, {10, 106}, {9, 220},  {8, 335},  {8, 85},   {7, 199},  {6, 314},   // 1928-1936
    {6, 64},   {5, 178},  {4, 293},  {4, 42},   {3, 157},  {2, 272},  {2, 21},   {1, 136},  {0, 250},   // 1937-1945
}};

}  // namespace

void clsSupuesto::CalcularEdadJubilacion() {
    const int dN = FNacimiento.dia(), mN = FNacimiento.mes(), yN = FNacimiento.ano();
    int dJ = fJubilacion_.dia(), mJ = fJubilacion_.mes(), yJ = fJubilacion_.ano();
    // A borrowed month always counts 30 days, whatever its real length.
    if (dJ < dN) {
        dJ += 30;
        --mJ;
    }
    if (mJ < mN) {
        mJ += 12;
        --yJ;
    }
    EdadDias = static_cast<Integer>(dJ - dN);
    EdadMeses = static_cast<Integer>(mJ - mN);
    EdadAnos = static_cast<Integer>(yJ - yN);
    EdadFicDias = EdadDias;
    EdadFicMeses = EdadMeses;
    EdadFicAnos = EdadAnos;
}

void clsSupuesto::CalcularEdadBonifPenosos() {
    const int D = DiasPenosidad_;
    if (D == 0) {
        EdadFicDias = EdadDias;
        EdadFicMeses = EdadMeses;
        EdadFicAnos = EdadAnos;
        return;
    }
    const int y = D / 365;
    int r = D % 365;
    // 361 to 364 days make a whole year of twelve 30-day months.
    if (r >= 361 && r <= 364) r = 360;
    const int m = r / 30;
    const int d = r % 30;
    int fd = EdadDias + d, fm = EdadMeses + m, fa = EdadAnos + y;
    if (fd > 29) {
        fd -= 30;
        ++fm;
    }
    if (fm > 11) {
        fm -= 12;
        ++fa;
    }
    EdadFicDias = static_cast<Integer>(fd);
    EdadFicMeses = static_cast<Integer>(fm);
    EdadFicAnos = static_cast<Integer>(fa);
}

void clsSupuesto::CalcularBonifMutualista() {
    // The year of the day before the birth date: someone born on 1 January
    // counts with the year before.
    const int Y = (FNacimiento - 1).ano();
    BonifMutualista b{0, 0};
    if (Y <= kPrimerAnoTabla) b = kBonifPorAno.front();
    else if (Y - kPrimerAnoTabla < static_cast<int>(kBonifPorAno.size())) b = kBonifPorAno[static_cast<std::size_t>(Y - kPrimerAnoTabla)];
    AnosBonifMutualista = b.anos;
    DiasBonifMutualista = b.dias;
}

void clsSupuesto::AplicarBonifMutualista() {
    if (!RegimenEntre(RegimenTramitador, "GeneralCarbónAgrario ajenaAgrario propia") || !TieneBonifMutualista) {
        TieneBonifMutualista = false;
        return;
    }
    CalcularBonifMutualista();
    AnosConBonifMutualista =
        (DiasCotizadosDesde60 + DiasBonifMutualista + static_cast<Single>(DiasPenosidad_)) / 365 + AnosBonifMutualista;
    AnosEnterosConBonifMutualista = std::floor(AnosConBonifMutualista);
    if (!EsEntero(AnosConBonifMutualista)) AnosConBonifMutualista = AnosEnterosConBonifMutualista + 1;
    if (AnosConBonifMutualista > AnosPorcentaje) {
        AplicaBonifMutualista = true;
        AnosPorcentaje = AnosConBonifMutualista;
    }
    if (AnosEnterosConBonifMutualista > AnosCotizadosEnteros) AnosCotizadosEnteros = AnosEnterosConBonifMutualista;
}

}  // namespace jub
