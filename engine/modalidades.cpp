// The conditions of each retirement modality and the predicates over the
// work history they rest on.
#include <cmath>

#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"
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
        MostrarError("oS", procedimiento, e.what());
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
    return Opciones.seleccionada >= 1 && Opciones.seleccionada <= 7;
}

bool clsSupuesto::DerechoJubOrdinaria() {
    return EdadAnos >= 65 || ((SituacionAlta == 1 || SituacionAlta == 2) && EdadFicAnos >= 65);
}

bool clsSupuesto::DerechoJubEsp64anos() {
    const bool edad = EsPosteriorLeyMedidas() ? EdadAnos == 64 : EdadFicAnos == 64;
    return edad && SituacionAlta == 1 && regimenAjena(RegimenUltimaEmpresa);
}

bool clsSupuesto::DerechoJubParcial() {
    const bool nueva = EsPosteriorLeyMedidas();
    const int ano = fJubilacion().ano();
    const Single parcialUltima = numero(TiempoParcialUltimaEmpresa);

    bool jornada;
    if (!nueva) jornada = parcialUltima >= 40;
    else if (EdadAnos >= 65) jornada = true;
    else jornada = parcialUltima == 100;

    bool edad;
    if (!nueva) {
        edad = EdadFicAnos >= 60;
    } else if ((ano <= 2012 && TotalDiasCot >= 10950) || CondicionMutualista) {
        edad = EdadNoMenor(60, 0);
    } else {
        switch (ano) {
            case 2008: edad = EdadNoMenor(60, 0); break;
            case 2009: edad = EdadNoMenor(60, 2); break;
            case 2010: edad = EdadNoMenor(60, 4); break;
            case 2011: edad = EdadNoMenor(60, 6); break;
            case 2012: edad = EdadNoMenor(60, 8); break;
            case 2013: edad = EdadNoMenor(60, 10); break;
            default: edad = ano < 2008 ? EdadNoMenor(60, 0) : EdadNoMenor(61, 0); break;
        }
    }

    const Single p = numero(Opciones.txtPorcentajeJubParcial);
    const Single m = numero(PorcentajePorDefecto(EdadAnos >= 65));
    const bool minimoA65 = (p == 0 || m <= p) && EdadAnos >= 65;
    bool anos = true;
    if (nueva) {
        if (minimoA65) anos = AnosCotizadosEnteros >= 15;
        else if (ano == 2008) anos = AnosCotizadosEnteros >= 18;
        else if (ano == 2009) anos = AnosCotizadosEnteros >= 21;
        else if (ano == 2010) anos = AnosCotizadosEnteros >= 24;
        else if (ano == 2011) anos = AnosCotizadosEnteros >= 27;
        else anos = AnosCotizadosEnteros >= 30;
    }

    const bool regimen = SituacionAlta == 1 && regimenAjena(RegimenTramitador) && regimenAjena(RegimenUltimaEmpresa);

    const Single antiguedad = numero(AnosUltimaEmpresa);
    if (!nueva) RequisitoAntiguedad = true;
    else if (minimoA65) RequisitoAntiguedad = antiguedad >= 2;
    else if (ano == 2008) RequisitoAntiguedad = antiguedad >= 2;
    else if (ano == 2009) RequisitoAntiguedad = antiguedad >= 3;
    else if (ano == 2010) RequisitoAntiguedad = antiguedad >= 4;
    else if (ano == 2011) RequisitoAntiguedad = antiguedad >= 5;
    else RequisitoAntiguedad = antiguedad >= 6;

    return jornada && edad && anos && regimen;
}

bool clsSupuesto::DerechoJubParcialOptandoLeyAnterior() {
    return EsPosteriorLeyMedidas() && fJubilacion().ano() < 2010 && SituacionAlta == 1 &&
           regimenAjena(RegimenUltimaEmpresa) && regimenAjena(RegimenTramitador) &&
           numero(TiempoParcialUltimaEmpresa) >= 40 && EdadFicAnos >= 60;
}

bool clsSupuesto::DerechoJubAnticipadaConMutual() {
    return EdadFicAnos <= 64 && EdadAnos >= 60 && SituacionAlta != 0 && CondicionMutualista;
}

bool clsSupuesto::Condicion30Anos() {
    const Single d = TotalDiasCot;
    bool cumple = d >= 10950;
    if (d >= 10585 && EsPosteriorLeyMedidas() && d < 10950) {
        if (d + DiasServicioMilitar >= 10950) cumple = true;
        else if (DiasServicioMilitar == 0) FaltaServicioMilitar = true;
    }
    return cumple;
}

bool clsSupuesto::DerechoJubAnticipadaCeseInvoluntario() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos <= 64 && EdadAnos >= 61 && EnParoDeseSubs(UltimaEmpresa) && Tiene6MesesParo() &&
           generalOCarbon(RegimenTramitador) && generalOCarbon(RegimenAnteriorParo()) && !CondicionMutualista;
}

bool clsSupuesto::DerechoJubAnticipadaPactoColectivo() {
    const bool treinta = Condicion30Anos();
    return treinta && EdadFicAnos <= 64 && EdadAnos >= 61 && Tiene24MesesConvenioEspecial() &&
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
        r = suma >= 180;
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
        r = suma >= 730;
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
        MostrarError("oS", "CotizacionMitadCarbon", e.what());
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
