// The percentage of the regulatory base that the pension pays.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/mensajes.h"
#include "startup/texto.h"

namespace jub {
namespace {

constexpr std::string_view CRLF = "\r\n";

Single leerPorcentaje(std::string_view texto) {
    const auto v = LeerSng(Trim(texto));
    if (!v) throw ErrorDatos("No coinciden los tipos: porcentaje '" + std::string(texto) + "'");
    return *v;
}

}  // namespace

std::string clsSupuesto::PorcentajePorDefecto(bool Mayor65) const {
    if (Mayor65) return "25";
    const int ano = fJubilacion().ano();
    if (ano < 2009) return "15";
    if (ano == 2009) return "18";
    if (ano == 2010) return "20";
    if (ano == 2011) return "22";
    return "25";
}

void clsSupuesto::CalcularPorcentajeJubilacion() {
    try {
        const Single a = AnosPorcentaje;
        PorcentajePorCotiz = a > 25 ? 80.0f + 2.0f * (a - 25.0f) : 50.0f + 3.0f * (a - 15.0f);
        PorcentajePorCotiz = std::max(50.0f, std::min(100.0f, PorcentajePorCotiz));

        PorcentajePorEdad = 100.0f - 8.0f * static_cast<Single>(65 - EdadFicAnos);
        switch (OpcionJubilacion) {
            case kJubEspecial64:
                PorcentajePorEdad = 100;
                break;
            case kJubParcial:
            case kJubParcialLeyAnterior:
                if (Trim(Opciones.txtPorcentajeJubParcial).empty())
                    Opciones.txtPorcentajeJubParcial = TextoPorDefecto(PorcentajeJubParcial);
                PorcentajeJubParcial = leerPorcentaje(Opciones.txtPorcentajeJubParcial);
                PorcentajePorEdad = 100.0f - PorcentajeJubParcial;
                break;
            case kJubAnticipadaConMutual:
            case kJubAnticipadaCeseInvoluntario:
            case kJubAnticipadaPactoColectivo:
                if (CeseForzoso == kCeseInvoluntario || CeseForzoso == kCesePacto) {
                    const auto y = static_cast<int>(AnosCotizadosEnteros);
                    Single tasa = 8;
                    if (y == 30) tasa = EsPosteriorLeyMedidas() ? 7.5f : 8.0f;
                    else if (y >= 31 && y <= 34) tasa = 7.5f;
                    else if (y >= 35 && y <= 37) tasa = 7.0f;
                    else if (y >= 38 && y <= 39) tasa = 6.5f;
                    else if (y >= 40) tasa = 6.0f;
                    PorcentajePorEdad = 100.0f - static_cast<Single>(65 - EdadFicAnos) * tasa;
                }
                break;
            default:
                break;
        }
        PorcentajePorEdad = std::min(PorcentajePorEdad, 100.0f);

        if (!EsPosteriorLeyMedidas() && PorcentajePorCotiz * PorcentajePorEdad / 100.0f == 100.0f) {
            CalcularPorcentajeAdicional();
            PorcentajePorCotiz += PorcentajeAdicional;
            if (PorcentajePorCotiz == 100.0f) {
                AñadirObservacion(" El porcentaje del 100% se incrementará con un 2% adicional por cada año completo "
                                  "cotizado a partir del momento en que acredite 65 años de edad y 35 de cotización." +
                                      std::string(CRLF),
                                  true, false);
            }
        }
        if (EsPosteriorLeyMedidas()) {
            CalcularPorcentajeAdicional();
            PorcentajePorCotiz += PorcentajeAdicional;
        }
        if (Opciones.fraParcialVisible) AñadirObservacion(Opciones.lblParcial + std::string(CRLF), true, false);
        PorcentajeTotal = PorcentajePorCotiz * PorcentajePorEdad / 100.0f;
    } catch (const std::exception& e) {
        MostrarError("oS", "CalcularPorcentajeJubilacion", e.what());
    }
}

void clsSupuesto::CalcularPorcentajeAdicional() {
    PorcentajeAdicional = 0;
    if (OpcionJubilacion == kJubParcial || OpcionJubilacion == kJubParcialLeyAnterior) return;
    if (EsPosteriorLeyMedidas() ? EdadAnos < 65 : EdadFicAnos < 65) return;
    if (AnosPorcentaje >= 35 && !EsPosteriorLeyMedidas() && EdadAnos < 65 && EdadFicAnos > 65 &&
        AnosPorcentaje - static_cast<Single>(DiasPenosidad()) / 365.0f < 35) {
        AñadirObservacion(" Puede tener derecho a la aplicación de un 2% adicional sobre el porcentaje del 100%. "
                          "Solicite información" + std::string(CRLF),
                          true, false);
        return;
    }

    // A birth on 29 February counts from 1 March.
    Fecha nacimiento = FNacimiento;
    if (nacimiento.mes() == 2 && nacimiento.dia() == 29) nacimiento = Fecha::desdeAMD(nacimiento.ano(), 3, 1);
    const Fecha f65 = Fecha::desdeAMD(nacimiento.ano() + 65, nacimiento.mes(), nacimiento.dia()) - DiasPenosidad();
    const Fecha f15 = Fecha::desdeAMD(f65.ano() - 15, f65.mes(), f65.dia());
    Fecha f35;
    static const Fecha k1960 = Fecha::desdeAMD(1960, 1, 1);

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
        if (AplicaBonifMutualista) {
            if (e < k1960) {
                n = 0;
            } else if (s < k1960) {
                s = k1960;
                n = DiasCotizados(s, e, fila.TiempoParcial, "");
            }
        }
        if (n == 0) continue;
        if (acumulado + n > 12410 && f35.vacia())
            f35 = s + static_cast<std::int32_t>(std::floor(100.0f / p * (12411.0f - acumulado)));
        if (!f35.vacia() && e >= f65) {
            const Fecha x = MayorFecha(MayorFecha(s, f65), f35);
            if (x <= e) despues += DiasCotizados(x, e, fila.TiempoParcial, "");
        }
        if (s < f65) {
            antes65 += DiasCotizados(s, MenorFecha(e, f65), fila.TiempoParcial, "");
            if (e > f15) ultimos15 += DiasCotizados(MayorFecha(f15, s), MenorFecha(e, f65), fila.TiempoParcial, "");
        }
        acumulado += n;
    }

    if (EsPosteriorLeyMedidas()) {
        if (antes65 < 5475 || ultimos15 < 730) PorcentajeAdicional = 0;
        else PorcentajeAdicional = static_cast<Single>(EdadAnos - 65) * (antes65 > 14235 ? 3.0f : 2.0f);
    } else {
        PorcentajeAdicional =
            2.0f * std::min(std::floor(despues / 365.0f), static_cast<Single>(EdadFicAnos - 65));
    }
    if (PorcentajeAdicional < 0) PorcentajeAdicional = 0;
}

}  // namespace jub
