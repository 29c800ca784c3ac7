// The percentage of the regulatory base that the pension pays.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

constexpr std::string_view CRLF = "\r\n";

// Unreadable text throws instead of giving a default, so one bad figure ends the whole calculation
// that asked for it. Day counts go through here as well as percentages.
Single leerPorcentaje(std::string_view texto) {
    const auto v = LeerSng(Trim(texto));
    if (!v) throw ErrorDatos("No coinciden los tipos: porcentaje '" + std::string(texto) + "'");
    return *v;
}

}  // namespace

std::string clsSupuesto::PorcentajePorDefecto(bool Mayor65) const {
    return std::string(Ley().PorcentajeParcialPorDefecto(fJubilacion().ano(), Mayor65));
}

// The two partial percentages are worked out first, then any additional one is added to
// PorcentajePorCotiz, and only then are they multiplied. Anything thrown on the way, also inside
// CalcularPorcentajeAdicional, is caught and reported here, and PorcentajeTotal keeps its earlier
// value.
void clsSupuesto::CalcularPorcentajeJubilacion() {
    try {
        const ley::Legislacion& L = Ley();
        PorcentajePorCotiz = L.PorcentajePorAnos(AnosPorcentaje);

        // Each year short of the ordinary age takes off the yearly rate: with an ordinary age of
        // 65, an age of 63 and a rate of 8, 100 - 8 × 2 = 84. The cases below may replace this
        // figure.
        PorcentajePorEdad =
            100.0f - L.ReduccionPorAno(false, 0) * static_cast<Single>(EdadOrdinaria() - EdadFicAnos);
        switch (OpcionJubilacion) {
            case kJubEspecial64:
                PorcentajePorEdad = 100;
                break;
            case kJubParcial:
            case kJubParcialLeyAnterior:
                // The option's text is the source of the percentage. When it is blank it is first
                // filled from the stored value, so the reading that follows has something to
                // parse.
                if (Trim(Opciones.txtPorcentajeJubParcial).empty())
                    Opciones.txtPorcentajeJubParcial = TextoPorDefecto(PorcentajeJubParcial);
                PorcentajeJubParcial = leerPorcentaje(Opciones.txtPorcentajeJubParcial);
                PorcentajePorEdad = 100.0f - PorcentajeJubParcial;
                break;
            case kJubAnticipadaConMutual:
            case kJubAnticipadaCeseInvoluntario:
            case kJubAnticipadaPactoColectivo:
                // With any other value of CeseForzoso the general reduction worked out above
                // stands. These two use a rate that depends on the whole years contributed.
                if (CeseForzoso == kCeseInvoluntario || CeseForzoso == kCesePacto) {
                    const Single tasa = L.ReduccionPorAno(true, static_cast<int>(AnosCotizadosEnteros));
                    PorcentajePorEdad = 100.0f - static_cast<Single>(EdadOrdinaria() - EdadFicAnos) * tasa;
                }
                break;
            default:
                break;
        }
        // An age above the ordinary one makes the difference negative and the result larger than
        // 100: at 67 against 65 with a rate of 8 it would be 116. The cut has to come before
        // AdicionalPosible, which receives this value.
        PorcentajePorEdad = std::min(PorcentajePorEdad, 100.0f);

        if (L.AdicionalPosible(PorcentajePorCotiz, PorcentajePorEdad)) {
            CalcularPorcentajeAdicional();
            PorcentajePorCotiz += PorcentajeAdicional;
            if (L.AvisoAdicionalAlCien() && PorcentajePorCotiz == 100.0f) {
                AñadirObservacion(" El porcentaje del 100% se incrementará con un 2% adicional por cada año completo "
                                  "cotizado a partir del momento en que acredite 65 años de edad y 35 de cotización." +
                                      std::string(CRLF),
                                  true, false);
            }
        }
        if (Opciones.fraParcialVisible) AñadirObservacion(Opciones.lblParcial + std::string(CRLF), true, false);
        // For example, 80 by contributions and 84 by age give 80 × 84 / 100 = 67.2.
        PorcentajeTotal = PorcentajePorCotiz * PorcentajePorEdad / 100.0f;
    } catch (const std::exception& e) {
        AnotarError("oS", "CalcularPorcentajeJubilacion", e.what());
    }
}

// Splits the contributed days of net list 0 around the date of the ordinary age and leaves the
// percentage to the law in force. The early returns leave it at 0.
void clsSupuesto::CalcularPorcentajeAdicional() {
    PorcentajeAdicional = 0;
    if (OpcionJubilacion == kJubParcial || OpcionJubilacion == kJubParcialLeyAnterior) return;
    const ley::Legislacion& L = Ley();
    const Integer k65 = EdadOrdinaria();
    if (L.EdadAdicional(EdadAnos, EdadFicAnos) < k65) return;
    if (L.AvisoAdicionalBonificado(AnosPorcentaje, EdadAnos, EdadFicAnos, DiasPenosidad(), k65)) {
        AñadirObservacion(" Puede tener derecho a la aplicación de un 2% adicional sobre el porcentaje del 100%. "
                          "Solicite información" + std::string(CRLF),
                          true, false);
        return;
    }

    // A birth on 29 February counts from 1 March.
    Fecha nacimiento = FNacimiento;
    if (nacimiento.mes() == 2 && nacimiento.dia() == 29) nacimiento = Fecha::desdeAMD(nacimiento.ano(), 3, 1);
    // The penalty days bring the date forward: born on 10 May 1940, with an age of 65 and 100
    // days, it is 30 January 2005.
    const Fecha f65 = Fecha::desdeAMD(nacimiento.ano() + k65, nacimiento.mes(), nacimiento.dia()) - DiasPenosidad();
    const Fecha f15 = Fecha::desdeAMD(f65.ano() - 15, f65.mes(), f65.dia());
    Fecha f35;
    static const Fecha k1960 = Fecha::desdeAMD(1960, 1, 1);

    // The running total starts with the days that have no row of their own. Two bonus years and 10
    // bonus days add floor(730.5) + 10 = 740.
    Single acumulado = static_cast<Single>(DiasPenosidad());
    if (AplicaBonifMutualista)
        acumulado += std::floor(AnosBonifMutualista * 365.25f) + DiasBonifMutualista;
    Single antes65 = acumulado, ultimos15 = 0, despues = 0;

    // The rows in order of end date, without moving the list itself.
    const ListaPeriodos& lista = PeriodosNetos[0];
    std::vector<const FilaPeriodo*> filas;
    filas.reserve(lista.size());
    for (const auto& f : lista) filas.push_back(&f);
    std::stable_sort(filas.begin(), filas.end(),
                     [](const FilaPeriodo* a, const FilaPeriodo* b) { return a->ClaveBaja < b->ClaveBaja; });
    for (const FilaPeriodo* puntero : filas) {
        const FilaPeriodo& fila = *puntero;
        const auto alta = Fecha::leer(fila.FAlta);
        const auto baja = Fecha::leer(fila.FBaja);
        if (!alta || !baja) throw ErrorDatos("No coinciden los tipos: fecha del periodo '" + fila.FAlta + "'");
        Fecha s = *alta;
        const Fecha e = *baja;
        Single n = leerPorcentaje(fila.Dias);
        const Single p = leerPorcentaje(fila.TiempoParcial);
        // The bonus is already in the running total, so days before 1960 are not added to it: a
        // row that ends earlier counts nothing, and one that crosses the date is cut and counted
        // again.
        if (AplicaBonifMutualista) {
            if (e < k1960) {
                n = 0;
            } else if (s < k1960) {
                s = k1960;
                n = DiasCotizados(s, e, fila.TiempoParcial, "");
            }
        }
        if (n == 0) continue;
        constexpr Single k34 = ley::kDiasTreintaYCincoMenosUno;
        // The date is fixed once, in the row where the total passes the threshold. Part-time days
        // take longer to add up: with 10 days missing at 50 per cent, it falls 100 / 50 × 10 = 20
        // days after the row's start.
        if (acumulado + n > k34 && f35.vacia())
            f35 = s + static_cast<std::int32_t>(std::floor(100.0f / p * (k34 + 1.0f - acumulado)));
        if (!f35.vacia() && e >= f65) {
            const Fecha x = MayorFecha(MayorFecha(s, f65), f35);
            if (x <= e) despues += DiasCotizados(x, e, fila.TiempoParcial, "");
        }
        if (s < f65) {
            antes65 += DiasCotizados(s, MenorFecha(e, f65), fila.TiempoParcial, "");
            if (e > f15) ultimos15 += DiasCotizados(MayorFecha(f15, s), MenorFecha(e, f65), fila.TiempoParcial, "");
        }
        // Added last, because the threshold date above needs the total as it was before this row.
        acumulado += n;
    }

    PorcentajeAdicional = L.PorcentajeAdicional({antes65, ultimos15, despues, EdadAnos, EdadFicAnos}, k65);
    if (PorcentajeAdicional < 0) PorcentajeAdicional = 0;
}

}  // namespace jub
