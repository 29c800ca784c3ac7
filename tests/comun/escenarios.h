#pragma once
// Scenarios filled field by field as a finished calculation leaves them,
// for the report's tests and benchmark.
#include <string>

#include "engine/calculo.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/arranque.h"
#include "startup/numeros.h"

namespace jub::prueba {

// n work periods, one a year from 1968, regimes in turn, the employers
// numbered.
inline ListaPeriodos PeriodosDePrueba(int n) {
    static const char* regimenes[] = {"General", "Carbón", "Autónomos", "Agrario ajena", "Agrario propia",
                                      "Empleados hogar"};
    ListaPeriodos lista;
    for (int i = 0; i < n; ++i) {
        FilaPeriodo p;
        p.Regimen = regimenes[i % 6];
        p.Empresa = "EMPRESA " + std::to_string(i + 1) + " S.A.";
        const int ano = 1968 + i;
        p.FAlta = "01/02/" + std::to_string(ano);
        p.FBaja = "31/12/" + std::to_string(ano);
        p.TiempoParcial = i % 5 == 4 ? "50,00" : "100,00";
        p.Dias = "334";
        p.ClaveAlta = std::to_string(ano) + "0201";
        p.ClaveBaja = std::to_string(ano) + "1231";
        lista.push_back(p);
    }
    return lista;
}

// `meses` bases from the last month of the window backwards; the 24 most
// recent ones are taken as they are (index 1), older ones updated.
inline void BasesDePrueba(clsSupuesto& s, int meses, int mesHasta, int anoHasta) {
    auto& filas = s.rsBases.filas();
    filas.clear();
    int mes = mesHasta, ano = anoHasta;
    double suma = 0;
    for (int i = 0; i < meses; ++i) {
        FilaBase b;
        b.Ano = strZero(ano, 4);
        b.Mes = strZero(mes, 2);
        const double base = 1500.0 + 10.0 * (meses - i) + 0.25;
        const double indice = i < 24 ? 1.0 : 1.0 + 0.0025 * (i - 23);
        b.Base = TextoPorDefecto(base);
        b.Porcen = Formato(indice, "0.0000000");
        const double total = Redondear(base * indice, 2);
        b.Total = Formato(total, "###,###,##0.00");
        suma += total;
        b.estado = FilaBase::Estado::SinCambios;
        filas.push_back(b);
        if (--mes == 0) {
            mes = 12;
            --ano;
        }
    }
    s.BasesMesHasta = static_cast<Integer>(mesHasta);
    s.BasesAnoHasta = static_cast<Integer>(anoHasta);
    s.BasesMesDesde = static_cast<Integer>(mes == 12 ? 1 : mes + 1);
    s.BasesAnoDesde = static_cast<Integer>(mes == 12 ? ano + 1 : ano);
    s.BasesSuma = static_cast<Money>(suma);
    s.BasesDivisor = static_cast<Integer>(meses * 14 / 12);
    s.BaseReguladora = RedondearSng(static_cast<Single>(suma / s.BasesDivisor), 2);
}

// A person who retires at 65 with 40 years contributed, ordinary modality.
inline clsSupuesto SupuestoConDerecho(int periodos = 7, int meses = 180) {
    clsSupuesto s;
    s.Nombre = "  GARCÍA PÉREZ, MARÍA JOSÉ ";
    s.FNacimiento = *Fecha::leer("15/03/1943");
    s.fJubilacion(*Fecha::leer("31/03/2008"));
    s.EntroPeriodos = periodos > 0;
    s.CalculoDefinitivo = true;
    s.Periodos = PeriodosDePrueba(periodos);
    BasesDePrueba(s, meses, 3, 2008);
    s.DerechoJubilacion = true;
    s.OpcionJubilacion = kJubOrdinaria;
    s.EdadAnos = 65;
    s.EdadFicAnos = 65;
    s.DiasGenericaNec = 5475;
    s.DiasEspecificaNec = 730;
    s.TotalDiasCot = 14600;
    s.TotalDiasEspecifica = 3650;
    s.DiasCotizadosDesde60 = 14600;
    s.TotalAnosCot = 40;
    s.PorcentajePorCotiz = 100;
    s.PorcentajePorEdad = 100;
    s.PorcentajeTotal = 100;
    s.RegimenTramitador = "General";
    s.ImportePension = s.BaseReguladora;
    s.TotalBruto = s.BaseReguladora;
    s.Observaciones = "La pensión se ha calculado con las bases introducidas.\r\n";
    return s;
}

// A person who does not reach the generic requirement.
inline clsSupuesto SupuestoSinDerecho() {
    clsSupuesto s = SupuestoConDerecho(3, 180);
    s.DerechoJubilacion = false;
    s.OpcionJubilacion = kSinModalidad;
    s.TotalDiasCot = 1002;
    s.TotalDiasEspecifica = 1002;
    s.DiasCotizadosDesde60 = 1002;
    s.TotalAnosCot = 2.75f;
    s.PorcentajePorCotiz = 0;
    s.PorcentajePorEdad = 0;
    s.PorcentajeTotal = 0;
    s.ImportePension = 0;
    s.TotalBruto = 0;
    s.Observaciones =
        "No reúne el periodo de carencia genérica: necesita 5475 días y acredita 1002.\r\n"
        "No tiene derecho a ninguna modalidad de jubilación.\r\n";
    return s;
}

// The input of a career of one full-time job in "General" from `desde` to
// the retirement date, with a fill of the bases and a modality.
inline calculo::Entrada UnSoloEmpleo(std::string_view nacimiento, std::string_view jubilacion, std::string_view desde,
                                     calculo::Relleno relleno, int modalidad, std::string_view nombre) {
    calculo::Entrada e;
    e.nombre = std::string(nombre);
    e.nacimiento = *Fecha::leer(std::string(nacimiento));
    e.jubilacion = *Fecha::leer(std::string(jubilacion));
    calculo::PeriodoEntrada periodo;
    periodo.regimen = "General";
    periodo.empresa = "ACME";
    periodo.desde = *Fecha::leer(std::string(desde));
    periodo.hasta = e.jubilacion;
    e.periodos.push_back(periodo);
    e.relleno = relleno;
    e.modalidad = modalidad;
    return e;
}

}  // namespace jub::prueba
