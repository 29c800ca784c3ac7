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
    return EdadAnos >= EdadOrdinaria() ||
           ((SituacionAlta == 1 || SituacionAlta == 2) && EdadFicAnos >= EdadOrdinaria());
}

bool clsSupuesto::DerechoJubEsp64anos() {
    const bool edad = Ley().EdadEspecial64(EdadAnos, EdadFicAnos) == ley::kEdadEspecial;
    return edad && SituacionAlta == 1 && regimenAjena(RegimenUltimaEmpresa);
}

bool clsSupuesto::DerechoJubParcial() {
    ley::PersonaParcial p;
    p.ano = fJubilacion().ano();
    p.edadAnos = EdadAnos;
    p.edadMeses = EdadMeses;
    p.edadFicAnos = EdadFicAnos;
    p.diasCotizados = TotalDiasCot;
    p.condicionMutualista = CondicionMutualista;
    p.jornadaUltima = numero(TiempoParcialUltimaEmpresa);
    p.porcentajePedido = numero(Opciones.txtPorcentajeJubParcial);
    p.anosCotizadosEnteros = AnosCotizadosEnteros;
    p.antiguedad = numero(AnosUltimaEmpresa);
    const ley::RequisitosParcial r = Ley().ExaminarParcial(p, EdadOrdinaria());
    RequisitoAntiguedad = r.antiguedad;
    const bool regimen = SituacionAlta == 1 && regimenAjena(RegimenTramitador) && regimenAjena(RegimenUltimaEmpresa);
    return r.jornada && r.edad && r.anos && regimen;
}

bool clsSupuesto::DerechoJubParcialOptandoLeyAnterior() {
    return Ley().ParcialLeyAnteriorAbierta(fJubilacion()) &&
           SituacionAlta == 1 && regimenAjena(RegimenUltimaEmpresa) && regimenAjena(RegimenTramitador) &&
           numero(TiempoParcialUltimaEmpresa) >= ley::kJornadaMinimaLeyAnterior && EdadFicAnos >= ley::kEdadMinima;
}

bool clsSupuesto::DerechoJubAnticipadaConMutual() {
    return EdadFicAnos < EdadOrdinaria() && EdadAnos >= ley::kEdadMinima && SituacionAlta != 0 &&
           CondicionMutualista;
}

bool clsSupuesto::Condicion30Anos() {
    const Single d = TotalDiasCot;
    constexpr Single treinta = ley::kDiasTreintaAnos;
    bool cumple = d >= treinta;
    // Military service may complete the last year where the law counts it.
    const Single servicio = Ley().DiasServicioMilitarCompletan();
    if (servicio > 0 && d >= treinta - servicio && d < treinta) {
        if (d + DiasServicioMilitar >= treinta) cumple = true;
        else if (DiasServicioMilitar == 0) FaltaServicioMilitar = true;
    }
    return cumple;
}

bool clsSupuesto::DerechoJubAnticipadaCeseInvoluntario() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos < EdadOrdinaria() && EdadAnos >= ley::kEdadAnticipada &&
           EnParoDeseSubs(UltimaEmpresa) && Tiene6MesesParo() &&
           generalOCarbon(RegimenTramitador) && generalOCarbon(RegimenAnteriorParo()) && !CondicionMutualista;
}

bool clsSupuesto::DerechoJubAnticipadaPactoColectivo() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos < EdadOrdinaria() && EdadAnos >= ley::kEdadAnticipada &&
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
