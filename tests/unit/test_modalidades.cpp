#include <gtest/gtest.h>

#include "periodos_prueba.h"
#include "startup/mensajes.h"

using namespace jub;
using prueba::D;
using prueba::Periodo;

namespace {

bool ordenadaPorAlta(const ListaPeriodos& l) {
    for (std::size_t i = 1; i < l.size(); ++i)
        if (l[i - 1].ClaveAlta > l[i].ClaveAlta) return false;
    return true;
}

clsSupuesto conPeriodos(ListaPeriodos periodos) {
    clsSupuesto s;
    s.FNacimiento = D("10/03/1946");
    s.fJubilacion(D("10/03/2008"));
    s.Periodos = std::move(periodos);
    s.HallarUltimaEmpresa();
    return s;
}

}  // namespace

TEST(ListaDePeriodos, KindOfUnemploymentAtTheEnd) {
    struct Caso {
        ListaPeriodos periodos;
        int tipo;
    } casos[] = {
        // Listed out of order on purpose: the predicates sort by end date.
        {{Periodo("General", " PARO ", "01/01/2007", "10/03/2008"), Periodo("General", " ACME ", "01/01/1980", "31/12/2005"),
          Periodo("General", " DESEMPLEO ", "01/01/2006", "30/06/2006"),
          Periodo("General", " CONVENIO ESPECIAL ", "01/07/2006", "31/12/2006")},
         4},
        {{Periodo("General", " ACME ", "01/01/1980", "31/12/2006"), Periodo("General", " PARO ", "01/01/2007", "10/03/2008")},
         3},
        {{Periodo("General", " ACME ", "01/01/1980", "31/12/2006"),
          Periodo("General", " desempleo ", "01/01/2007", "10/03/2008")},
         2},
        {{Periodo("General", " ACME ", "01/01/1980", "10/03/2008")}, 1},
        {{Periodo("General", " ACME ", "01/01/1980", "31/12/2006"),
          Periodo("Autónomos", " TALLER ", "01/01/2007", "10/03/2008")},
         5},
        // A run that reaches the first row.
        {{Periodo("General", " SUBSIDIO MAYORES 52 AÑOS ", "01/01/2000", "10/03/2008")}, 3},
    };
    for (auto& c : casos) {
        clsSupuesto s = conPeriodos(c.periodos);
        EXPECT_EQ(s.TipoParo(), c.tipo) << s.UltimaEmpresa;
        EXPECT_TRUE(ordenadaPorAlta(s.Periodos));
    }
}

TEST(ListaDePeriodos, UnemploymentAndSpecialAgreementRuns) {
    clsSupuesto s = conPeriodos({Periodo("General", " ACME ", "01/01/1975", "31/12/2005"),
                                 Periodo("General", " DESEMPLEO ", "01/01/2006", "30/04/2006"),
                                 Periodo("General", " CONVENIO ESPECIAL ", "01/05/2006", "31/05/2006"),
                                 Periodo("General", " PARO ", "01/06/2006", "31/07/2006")});
    // 120 + 61 days of unemployment; the agreement's days do not count.
    EXPECT_TRUE(s.Tiene6MesesParo());
    EXPECT_EQ(s.RegimenAnteriorParo(), "General");
    s.Periodos[3].FBaja = "30/06/2006";
    s.Periodos[3].ClaveBaja = "20060630";
    EXPECT_FALSE(s.Tiene6MesesParo());  // 120 + 30 days

    clsSupuesto c = conPeriodos({Periodo("Carbón", " MINA ", "01/01/1975", "31/12/2005"),
                                 Periodo("General", " CONVENIO ESPECIAL ", "01/01/2006", "10/03/2008")});
    EXPECT_TRUE(c.Tiene24MesesConvenioEspecial());
    EXPECT_TRUE(c.RegimenAnteriorConvenioEspecial());
    c.Periodos[1].FAlta = "13/03/2006";
    c.Periodos[1].ClaveAlta = "20060313";
    EXPECT_FALSE(c.Tiene24MesesConvenioEspecial());  // 729 days: one short of 730
    clsSupuesto sinConvenio = conPeriodos({Periodo("General", " ACME ", "01/01/1975", "10/03/2008")});
    EXPECT_FALSE(sinConvenio.RegimenAnteriorConvenioEspecial());
}

TEST(ListaDePeriodos, CoalMoreThanHalf) {
    clsSupuesto s = conPeriodos({Periodo("Carbón", " MINA ", "01/01/1980", "31/12/1995"),
                                 Periodo("General", " ACME ", "01/01/1996", "31/12/2005"),
                                 Periodo("General", " PARO ", "01/01/2006", "10/03/2008")});
    EXPECT_TRUE(s.CotizacionMitadCarbon());
    s.Periodos[1].Dias = "99999";
    EXPECT_FALSE(s.CotizacionMitadCarbon());
}

TEST(Modalidades, PartialRetirementIn2010ByAgeAndYears) {
    clsSupuesto s;
    s.FNacimiento = D("10/11/1949");
    s.fJubilacion(D("10/03/2010"));  // 60 years and 4 months
    s.CalcularEdadJubilacion();
    ASSERT_EQ(s.EdadAnos, 60);
    ASSERT_EQ(s.EdadMeses, 4);
    s.SituacionAlta = 1;
    s.RegimenTramitador = s.RegimenUltimaEmpresa = "General";
    s.TiempoParcialUltimaEmpresa = "100,00";
    s.AnosUltimaEmpresa = "10";
    s.AnosCotizadosEnteros = 24;
    s.TotalDiasCot = 24 * 365;
    s.Opciones.txtPorcentajeJubParcial = "20";
    EXPECT_TRUE(s.DerechoJubParcial());
    EXPECT_TRUE(s.RequisitoAntiguedad);
    s.AnosCotizadosEnteros = 20;
    EXPECT_FALSE(s.DerechoJubParcial());
    s.AnosCotizadosEnteros = 24;
    s.EdadMeses = 3;
    EXPECT_FALSE(s.DerechoJubParcial());
    s.AnosUltimaEmpresa = "3";
    s.EdadMeses = 4;
    EXPECT_TRUE(s.DerechoJubParcial());
    EXPECT_FALSE(s.RequisitoAntiguedad);  // 4 years with the employer needed in 2010
}

TEST(Modalidades, OrdinaryAndSpecialAt64) {
    clsSupuesto s;
    s.fJubilacion(D("10/03/2008"));
    s.EdadAnos = 64;
    s.EdadFicAnos = 65;
    s.SituacionAlta = 0;
    EXPECT_FALSE(s.DerechoJubOrdinaria());
    s.SituacionAlta = 2;
    EXPECT_TRUE(s.DerechoJubOrdinaria());
    s.SituacionAlta = 1;
    s.RegimenUltimaEmpresa = "Agrario ajena";
    EXPECT_TRUE(s.DerechoJubEsp64anos());  // new law: real age 64
    s.RegimenUltimaEmpresa = "Autónomos";
    EXPECT_FALSE(s.DerechoJubEsp64anos());
}

TEST(Derecho, AgeAndHazardousWorkRefusals) {
    Grabadora g;
    EstablecerDialogo(&g);
    struct Caso {
        Integer edad, edadFic;
        float penosidad;
        const char* regimen;
        const char* mensaje;
    } casos[] = {
        {59, 59, 0, "General", " No tiene derecho a la prestación de jubilación porque es menor de 60 años."},
        {58, 59, 200, "General",
         " No tiene derecho a la prestación de jubilación porque es menor de 60 años y no alcanza los 60 años "
         "ficticios aplicando reducción de edad por trabajos penosos."},
        {51, 60, 3300, "General",
         " No tiene derecho a la prestación de jubilación porque es menor de 52 años aunque alcanza los 60 años "
         "ficticios aplicando reducción de edad por trabajos penosos y el régimen que tramita la prestación no es "
         "Carbón. "},
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(D("10/03/2008"));
        s.DiasGenericaNec = 4700;
        s.DiasEspecificaNec = 730;
        s.TotalDiasCot = 9000;
        s.TotalDiasEspecifica = 3000;
        s.EdadAnos = c.edad;
        s.EdadFicAnos = c.edadFic;
        s.DiasPenosidad(c.penosidad);
        s.RegimenTramitadorElegido = s.RegimenTramitador = c.regimen;
        s.ComprobarDerecho();
        EXPECT_FALSE(s.DerechoJubilacion);
        EXPECT_EQ(s.Observaciones, c.mensaje);
    }
    EstablecerDialogo(nullptr);
}
