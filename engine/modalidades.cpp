// The conditions of each retirement modality and the predicates over the
// work history they rest on.
#include <cmath>

#include "engine/modalidades.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

bool regimenAjena(std::string_view r) { return clsSupuesto::RegimenEntre(r, "GeneralCarbónAgrario ajena"); }
bool generalOCarbon(std::string_view r) { return clsSupuesto::RegimenEntre(r, "GeneralCarbón"); }

Single numero(std::string_view texto) { return LeerSng(Trim(texto)).value_or(0.0f); }

std::int32_t diasFila(const FilaPeriodo& f) {
    const auto alta = Fecha::leer(f.FAlta);
    const auto baja = Fecha::leer(f.FBaja);
    if (!alta || !baja) throw ErrorDatos("No coinciden los tipos: fechas del periodo '" + f.FAlta + "'");
    return *baja - *alta + 1;
}

// Walks the period list sorted by end date, leaving it sorted by start date
// afterwards whatever happens; errors are reported under the procedure's
// name and the value reached is returned.
template <typename T, typename F>
T conListaPorBaja(clsSupuesto& s, const char* procedimiento, T inicial, F&& cuerpo) {
    T resultado = inicial;
    s.OrdenarPeriodosPorBaja();
    try {
        cuerpo(s.Periodos, resultado);
    } catch (const std::exception& e) {
        AnotarError("oS", procedimiento, e.what());
    }
    s.OrdenarPeriodosPorAlta();
    return resultado;
}

bool enDesempleoOConvenio(std::string_view empresa) {
    return clsSupuesto::EnParoDeseSubsConv(empresa);
}

}  // namespace

bool clsSupuesto::EdadNoMenor(Integer anos, Integer meses) const {
    return EdadAnos > anos || (EdadAnos == anos && EdadMeses >= meses);
}

bool clsSupuesto::HaSeleccionadoOpcionJubilacion() const {
    return ModalidadDe(Opciones.seleccionada) != nullptr;
}

bool clsSupuesto::DerechoJubOrdinaria() {
    return EdadAnos >= ley::kEdadOrdinaria ||
           ((SituacionAlta == 1 || SituacionAlta == 2) && EdadFicAnos >= ley::kEdadOrdinaria);
}

bool clsSupuesto::DerechoJubEsp64anos() {
    const bool edad = EsPosteriorLeyMedidas() ? EdadAnos == ley::kEdadEspecial : EdadFicAnos == ley::kEdadEspecial;
    return edad && SituacionAlta == 1 && regimenAjena(RegimenUltimaEmpresa);
}

bool clsSupuesto::DerechoJubParcial() {
    const bool nueva = EsPosteriorLeyMedidas();
    const int ano = fJubilacion().ano();
    const Single parcialUltima = numero(TiempoParcialUltimaEmpresa);

    const ley::ReglaParcial& regla = ley::ParcialDelAno(ano);

    bool jornada;
    if (!nueva) jornada = parcialUltima >= ley::kJornadaMinimaLeyAnterior;
    else if (EdadAnos >= ley::kEdadOrdinaria) jornada = true;
    else jornada = parcialUltima == 100;

    bool edad;
    if (!nueva) {
        edad = EdadFicAnos >= ley::kEdadMinima;
    } else if ((ano <= 2012 && TotalDiasCot >= ley::kDiasTreintaAnos) || CondicionMutualista) {
        edad = EdadNoMenor(ley::kEdadMinima, 0);
    } else {
        edad = EdadNoMenor(static_cast<Integer>(regla.edadAnos), static_cast<Integer>(regla.edadMeses));
    }

    const Single p = numero(Opciones.txtPorcentajeJubParcial);
    const Single m = numero(PorcentajePorDefecto(EdadAnos >= ley::kEdadOrdinaria));
    const bool minimoA65 = (p == 0 || m <= p) && EdadAnos >= ley::kEdadOrdinaria;
    bool anos = true;
    if (nueva) {
        anos = AnosCotizadosEnteros >= static_cast<Single>(minimoA65 ? ley::kAnosCotizadosParcialDesde65
                                                                     : regla.anosCotizados);
    }

    const bool regimen = SituacionAlta == 1 && regimenAjena(RegimenTramitador) && regimenAjena(RegimenUltimaEmpresa);

    const Single antiguedad = numero(AnosUltimaEmpresa);
    if (!nueva) RequisitoAntiguedad = true;
    else
        RequisitoAntiguedad =
            antiguedad >= static_cast<Single>(minimoA65 ? ley::kAntiguedadParcialDesde65 : regla.antiguedad);

    return jornada && edad && anos && regimen;
}

bool clsSupuesto::DerechoJubParcialOptandoLeyAnterior() {
    return EsPosteriorLeyMedidas() && fJubilacion().ano() <= ley::kUltimoAnoParcialLeyAnterior &&
           SituacionAlta == 1 && regimenAjena(RegimenUltimaEmpresa) && regimenAjena(RegimenTramitador) &&
           numero(TiempoParcialUltimaEmpresa) >= ley::kJornadaMinimaLeyAnterior && EdadFicAnos >= ley::kEdadMinima;
}

bool clsSupuesto::DerechoJubAnticipadaConMutual() {
    return EdadFicAnos < ley::kEdadOrdinaria && EdadAnos >= ley::kEdadMinima && SituacionAlta != 0 &&
           CondicionMutualista;
}

bool clsSupuesto::Condicion30Anos() {
    const Single d = TotalDiasCot;
    constexpr Single treinta = ley::kDiasTreintaAnos;
    bool cumple = d >= treinta;
    if (d >= treinta - ley::kDiasServicioMilitarMaximo && EsPosteriorLeyMedidas() && d < treinta) {
        if (d + DiasServicioMilitar >= treinta) cumple = true;
        else if (DiasServicioMilitar == 0) FaltaServicioMilitar = true;
    }
    return cumple;
}

bool clsSupuesto::DerechoJubAnticipadaCeseInvoluntario() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos < ley::kEdadOrdinaria && EdadAnos >= ley::kEdadAnticipada &&
           EnParoDeseSubs(UltimaEmpresa) && Tiene6MesesParo() &&
           generalOCarbon(RegimenTramitador) && generalOCarbon(RegimenAnteriorParo()) && !CondicionMutualista;
}

bool clsSupuesto::DerechoJubAnticipadaPactoColectivo() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos < ley::kEdadOrdinaria && EdadAnos >= ley::kEdadAnticipada &&
           Tiene24MesesConvenioEspecial() &&
           RegimenAnteriorConvenioEspecial() && generalOCarbon(RegimenTramitador) && !CondicionMutualista;
}

bool clsSupuesto::Tiene6MesesParo() {
    return conListaPorBaja(*this, "Tiene6MesesParo", false, [](const ListaPeriodos& filas, bool& r) {
        std::size_t i = filas.size();
        while (i > 0 && !EnParoDeseSubs(filas[i - 1].Empresa)) --i;
        if (i == 0) return;
        std::int64_t suma = 0;
        for (; i > 0 && enDesempleoOConvenio(filas[i - 1].Empresa); --i) {
            if (!EnConvenio(filas[i - 1].Empresa)) suma += diasFila(filas[i - 1]);
        }
        r = suma >= ley::kDiasParoAnticipada;
    });
}

std::string clsSupuesto::RegimenAnteriorParo() {
    return conListaPorBaja(*this, "RegimenAnteriorParo", std::string(),
                           [](const ListaPeriodos& filas, std::string& r) {
                               std::size_t i = filas.size();
                               while (i > 0 && !EnParoDeseSubs(filas[i - 1].Empresa)) --i;
                               if (i == 0) return;
                               while (i > 0 && EnParoDeseSubs(filas[i - 1].Empresa)) --i;
                               if (i == 0) return;
                               r = RTrim(filas[i - 1].Regimen);
                           });
}

bool clsSupuesto::RegimenAnteriorConvenioEspecial() {
    return conListaPorBaja(*this, "RegimenAnteriorConvenioEspecial", false,
                           [](const ListaPeriodos& filas, bool& r) {
                               std::size_t i = filas.size();
                               while (i > 0 && EnConvenio(filas[i - 1].Empresa)) --i;
                               if (i == 0 || i == filas.size()) return;
                               const FilaPeriodo& f = filas[i - 1];
                               r = generalOCarbon(Trim(f.Regimen)) && !EnParoIncaInvaDeseSubs(f.Empresa);
                           });
}

bool clsSupuesto::Tiene24MesesConvenioEspecial() {
    return conListaPorBaja(*this, "Tiene24MesesConvenioEspecial", false, [](const ListaPeriodos& filas, bool& r) {
        std::int64_t suma = 0;
        for (std::size_t i = filas.size(); i > 0 && EnConvenio(filas[i - 1].Empresa); --i) suma += diasFila(filas[i - 1]);
        r = suma >= ley::kDiasConvenioAnticipada;
    });
}

bool clsSupuesto::CotizacionMitadCarbon() {
    try {
        Single carbon = 0, otros = 0;
        for (const auto& f : Periodos) {
            if (EnParoIncaInvaDeseSubs(f.Empresa)) continue;
            const auto dias = LeerNumero(Trim(f.Dias));
            if (!dias) throw ErrorDatos("No coinciden los tipos: días del periodo '" + f.Dias + "'");
            const Single enteros = static_cast<Single>(std::floor(*dias));
            if (Trim(f.Regimen) == "Carbón") carbon += enteros;
            else otros += enteros;
        }
        return otros < carbon;
    } catch (const std::exception& e) {
        AnotarError("oS", "CotizacionMitadCarbon", e.what());
        return false;
    }
}

Byte clsSupuesto::TipoParo() {
    return conListaPorBaja(*this, "TipoParo", Byte{0}, [this](const ListaPeriodos& filas, Byte& r) {
        if (!regimenAjena(RegimenUltimaEmpresa)) {
            r = 5;
            return;
        }
        if (!EnParoDeseSubs(UltimaEmpresa)) {
            r = 1;
            return;
        }
        if (EnDesempleo(UltimaEmpresa)) {
            r = 2;
            return;
        }
        r = 3;
        std::size_t i = filas.size();
        while (i > 0 && EnParoSubsConv(filas[i - 1].Empresa)) --i;
        if (i > 0 && EnDesempleo(filas[i - 1].Empresa)) r = 4;
    });
}

}  // namespace jub
