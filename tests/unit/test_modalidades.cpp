/*
 * Tests which kinds of retirement a person may take, from the walks over the contribution periods
 * to the verdict of each rule. The tests fill a clsSupuesto by hand with date, ages, regime and
 * totals, and then ask either its own methods, which also leave flags and remarks in the record,
 * or the functions of modalidad, which read the record and return a Veredicto that TextoMotivo
 * puts into words. Ages and totals are mostly set directly, so a test must keep them consistent
 * itself. Several cases sit just on either side of a limit.
 */
#include <gtest/gtest.h>

#include "periodos_prueba.h"
#include "engine/modalidades.h"
#include "startup/mensajes.h"

using namespace jub;
using prueba::D;
using prueba::Periodo;

namespace {

// Builds a person who turns 62 on the very day of retirement, 10/03/2008, with the given periods.
// The last employer is worked out at the end, once the dates and the list are in place; a test
// that changes a period afterwards keeps the employer found here.
clsSupuesto conPeriodos(ListaPeriodos periodos) {
    clsSupuesto s;
    s.FNacimiento = D("10/03/1946");
    s.fJubilacion(D("10/03/2008"));
    s.Periodos = std::move(periodos);
    s.HallarUltimaEmpresa();
    return s;
}

}  // namespace

// The expected codes follow the last rows by end date: 1 when the job lasts until retirement, 2
// for DESEMPLEO in either case of letters, 3 for PARO or the subsidy for those over 52, 4 when a
// special agreement lies between two spells of unemployment, and 5 when work under another regime
// comes last.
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
        const ListaPeriodos antes = s.Periodos;
        EXPECT_EQ(s.TipoParo(), c.tipo) << s.UltimaEmpresa;
        // The walk reads the rows by end date without moving the list.
        ASSERT_EQ(s.Periodos.size(), antes.size());
        // The start key identifies the row, so comparing it place by place shows that no sorting
        // was done on the list itself.
        for (std::size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(s.Periodos[i].ClaveAlta, antes[i].ClaveAlta);
    }
}

// The two walks add up days by run and are tried on both sides of their limit. The first adds the
// unemployment before and after the agreement, 120 + 61 = 181 days, so the agreement in between
// does not break the run.
TEST(ListaDePeriodos, UnemploymentAndSpecialAgreementRuns) {
    clsSupuesto s = conPeriodos({Periodo("General", " ACME ", "01/01/1975", "31/12/2005"),
                                 Periodo("General", " DESEMPLEO ", "01/01/2006", "30/04/2006"),
                                 Periodo("General", " CONVENIO ESPECIAL ", "01/05/2006", "31/05/2006"),
                                 Periodo("General", " PARO ", "01/06/2006", "31/07/2006")});
    // 120 + 61 days of unemployment; the agreement's days do not count.
    EXPECT_TRUE(s.Tiene6MesesParo());
    EXPECT_EQ(s.RegimenAnteriorParo(), "General");
    // A period holds its end both as text and as a yyyymmdd key. They must be changed together, or
    // the order of the rows and the days counted could rest on different dates.
    s.Periodos[3].FBaja = "30/06/2006";
    s.Periodos[3].ClaveBaja = "20060630";
    EXPECT_FALSE(s.Tiene6MesesParo());  // 120 + 30 days

    // From 1/1/2006 to 10/3/2008 there are 365 + 365 + 70 = 800 days of agreement, above the 730
    // asked for. Moving the start to 13/3/2006 takes off 71 of them and leaves 729.
    clsSupuesto c = conPeriodos({Periodo("Carbón", " MINA ", "01/01/1975", "31/12/2005"),
                                 Periodo("General", " CONVENIO ESPECIAL ", "01/01/2006", "10/03/2008")});
    EXPECT_TRUE(c.Tiene24MesesConvenioEspecial());
    EXPECT_TRUE(c.RegimenAnteriorConvenioEspecial());
    c.Periodos[1].FAlta = "13/03/2006";
    c.Periodos[1].ClaveAlta = "20060313";
    EXPECT_FALSE(c.Tiene24MesesConvenioEspecial());  // 729 days: one short of 730
    // With no agreement in the list there is no earlier regime to look at, and the answer is
    // false.
    clsSupuesto sinConvenio = conPeriodos({Periodo("General", " ACME ", "01/01/1975", "10/03/2008")});
    EXPECT_FALSE(sinConvenio.RegimenAnteriorConvenioEspecial());
}

TEST(ListaDePeriodos, CoalMoreThanHalf) {
    // By the dates, coal has 5844 days against 3653 in the General regime and 800 of unemployment,
    // so it passes half of the 10297.
    clsSupuesto s = conPeriodos({Periodo("Carbón", " MINA ", "01/01/1980", "31/12/1995"),
                                 Periodo("General", " ACME ", "01/01/1996", "31/12/2005"),
                                 Periodo("General", " PARO ", "01/01/2006", "10/03/2008")});
    EXPECT_TRUE(s.CotizacionMitadCarbon());
    // The dates stay as they were and the answer still changes, which shows that the sum is taken
    // from the text in Dias.
    s.Periodos[1].Dias = "99999";
    EXPECT_FALSE(s.CotizacionMitadCarbon());
}

// Starts from a person exactly at the limits of 2010, 60 years and 4 months with 24 years
// contributed, and then lowers one figure at a time. Each figure is put back before the next is
// touched, so that a refusal has a single cause.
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
    // Too few years with the employer do not close the right: DerechoJubParcial still says yes and
    // records the shortfall in RequisitoAntiguedad. The flag therefore has to be read after the
    // call.
    s.AnosUltimaEmpresa = "3";
    s.EdadMeses = 4;
    EXPECT_TRUE(s.DerechoJubParcial());
    EXPECT_FALSE(s.RequisitoAntiguedad);  // 4 years with the employer needed in 2010
}

// With a real age of 64 and a bonified age of 65, the ordinary retirement depends on the
// situation: 0 closes it and 2 opens it. The special one at 64 then turns on the last regime,
// which must be work for an employer.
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

// Contributions are well above what is needed, 9000 days against 4700 and 3000 against 730, so the
// refusal comes from age alone. The remark depends on the days of hazardous work: none, some that
// still leave the bonified age under 60, or enough to reach 60 while the real age is under 52
// outside Carbón.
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
        // Both ages are given and not worked out, so they must agree with the days of hazardous
        // work: in the last case 3300 days are a little over 9 years, which take 51 to 60.
        s.EdadAnos = c.edad;
        s.EdadFicAnos = c.edadFic;
        s.DiasPenosidad(c.penosidad);
        s.RegimenTramitadorElegido = s.RegimenTramitador = c.regimen;
        s.ComprobarDerecho();
        EXPECT_FALSE(s.DerechoJubilacion);
        // EXPECT and not ASSERT, because a failed ASSERT would leave the test before the dialog is
        // set back to null and the program would keep a pointer to a dead recorder.
        EXPECT_EQ(s.Observaciones, c.mensaje);
    }
    EstablecerDialogo(nullptr);
}

// Each rule of the table answers open or closed with the first condition
// that fails, the person's figure beside the one required.
TEST(Modalidades, EachRuleSaysWhyItIsClosed) {
    // A person in work, full time, ten years with the same employer under the General regime. Each
    // case changes just what it tests; ages and days contributed are left at their initial values,
    // so a case that needs them must set them.
    auto base = [](const char* fecha) {
        clsSupuesto s;
        s.fJubilacion(D(fecha));
        s.SituacionAlta = 1;
        s.RegimenTramitador = s.RegimenUltimaEmpresa = "General";
        s.UltimaEmpresa = "ACME";
        s.TiempoParcialUltimaEmpresa = "100,00";
        s.AnosUltimaEmpresa = "10";
        return s;
    };
    struct Caso {
        const char* nombre;
        clsSupuesto s;
        // A pointer to the rule, so that the loop at the end can run cases of different rules in
        // the same way.
        ReglaModalidad regla;
        const char* motivo;  // empty: open
    };
    std::vector<Caso> casos;
    // Takes a fresh base for every case, so nothing changed in one reaches another. The adjustment
    // runs after the date is set and may overwrite whatever the base filled in.
    auto anadir = [&](const char* nombre, const char* fecha, auto ajustar, ReglaModalidad regla, const char* motivo) {
        clsSupuesto s = base(fecha);
        ajustar(s);
        casos.push_back({nombre, std::move(s), regla, motivo});
    };
    // Ordinary: 65 real years, or 65 bonified ones in work or assimilated.
    anadir("ordinaria, bonificada sin alta", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = 64, s.EdadFicAnos = 65, s.SituacionAlta = 0; }, &modalidad::Ordinaria,
           "en alta o asimilada al alta, con la edad bonificada: no");
    // Both ages are set alike when no hazardous work is involved; giving just one would describe a
    // person with a reduction, as the special retirement cases do on purpose.
    anadir("ordinaria, en alta a los 63", "10/03/2008", [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 63; },
           &modalidad::Ordinaria, "edad bonificada (años): tiene 63, exige al menos 65");
    anadir("ordinaria, 65 reales", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 65, s.SituacionAlta = 0; }, &modalidad::Ordinaria, "");
    // Special at 64: the real age from 2008, the bonified one before.
    anadir("especial, 2008, 63 reales", "10/03/2008", [](clsSupuesto& s) { s.EdadAnos = 63, s.EdadFicAnos = 64; },
           &modalidad::Especial64, "edad (años): tiene 63, exige exactamente 64");
    anadir("especial, 2007, 64 bonificados", "10/03/2007", [](clsSupuesto& s) { s.EdadAnos = 63, s.EdadFicAnos = 64; },
           &modalidad::Especial64, "");
    anadir("especial, autónomo", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 64, s.RegimenUltimaEmpresa = "Autónomos"; },
           &modalidad::Especial64, "último régimen por cuenta ajena: no");
    // Partial in 2010: 60 years and 4 months (724 months), 24 years
    // contributed, full time before; before 2008 a working day of 40 %.
    auto parcial2010 = [](clsSupuesto& s) {
        s.EdadAnos = s.EdadFicAnos = 60, s.EdadMeses = 4, s.AnosCotizadosEnteros = 24, s.TotalDiasCot = 24 * 365;
    };
    anadir("parcial 2010", "10/03/2010", parcial2010, &modalidad::Parcial, "");
    // The days stay at 24 × 365 and the rule still finds 20, so this condition reads the whole
    // years in AnosCotizadosEnteros and not the days.
    anadir("parcial 2010, 20 años", "10/03/2010", [&](clsSupuesto& s) { parcial2010(s), s.AnosCotizadosEnteros = 20; },
           &modalidad::Parcial, "años cotizados: tiene 20, exige al menos 24");
    // Age is compared in months: 60 × 12 + 3 = 723, one below the limit.
    anadir("parcial 2010, un mes menos", "10/03/2010", [&](clsSupuesto& s) { parcial2010(s), s.EdadMeses = 3; },
           &modalidad::Parcial, "edad real (meses): tiene 723, exige al menos 724");
    anadir("parcial 2010, jornada 80", "10/03/2010",
           [&](clsSupuesto& s) { parcial2010(s), s.TiempoParcialUltimaEmpresa = "80"; }, &modalidad::Parcial,
           "jornada de la última empresa (%): tiene 80, exige al menos 100");
    // The same person with a working day of 30 % in 2007 meets the lower limit of 40, which shows
    // that the requirement follows the date of retirement.
    anadir("parcial 2007, jornada 30", "10/03/2007",
           [&](clsSupuesto& s) { parcial2010(s), s.TiempoParcialUltimaEmpresa = "30"; }, &modalidad::Parcial,
           "jornada de la última empresa (%): tiene 30, exige al menos 40");
    // Partial under the earlier wording: only for retirements of 2008 and 2009.
    anadir("parcial anterior, 2007", "10/03/2007", parcial2010, &modalidad::ParcialLeyAnterior,
           "ofrecida en la fecha de jubilación: no");
    anadir("parcial anterior, 2010", "10/03/2010", parcial2010, &modalidad::ParcialLeyAnterior,
           "ofrecida en la fecha de jubilación: no");
    // A date inside the two years gets past the first condition, so the verdict now speaks of the
    // age.
    anadir("parcial anterior, 2009, 59 bonificados", "10/03/2009",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 59; }, &modalidad::ParcialLeyAnterior,
           "edad bonificada (años): tiene 59, exige al menos 60");
    // Early with the mutualist condition.
    anadir("mutualista sin condición", "10/03/2008", [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 61; },
           &modalidad::AnticipadaConMutualista, "condición de mutualista: no");
    anadir("mutualista, 59", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 59, s.CondicionMutualista = true; },
           &modalidad::AnticipadaConMutualista, "edad real (años): tiene 59, exige al menos 60");
    // Early after an involuntary cessation: 30 years (10950 days), which a
    // year of military service may complete from 2008.
    anadir("cese, 29 años", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 62, s.TotalDiasCot = 29 * 365; },
           &modalidad::AnticipadaCeseInvoluntario, "días cotizados: tiene 10585, exige al menos 10950");
    // 10585 + 365 = 10950 reaches the limit exactly, so the days are accepted and the verdict
    // moves on to the next condition. This record has no periods, hence no unemployment at the
    // end.
    anadir("cese, 29 años y la mili", "10/03/2008",
           [](clsSupuesto& s) {
               s.EdadAnos = s.EdadFicAnos = 62, s.TotalDiasCot = 29 * 365, s.DiasServicioMilitar = 365;
           },
           &modalidad::AnticipadaCeseInvoluntario, "en paro, desempleo o subsidio al final: no");
    // The same figures a year earlier: the service is not added, and the reason quotes the bare
    // 10585 days.
    anadir("cese, 29 años y la mili, 2007", "10/03/2007",
           [](clsSupuesto& s) {
               s.EdadAnos = s.EdadFicAnos = 62, s.TotalDiasCot = 29 * 365, s.DiasServicioMilitar = 365;
           },
           &modalidad::AnticipadaCeseInvoluntario, "días cotizados: tiene 10585, exige al menos 10950");
    // 31 × 365 = 11315 days are enough, which leaves the age as the condition that fails.
    anadir("pacto, 60 reales", "10/03/2008",
           [](clsSupuesto& s) { s.EdadAnos = s.EdadFicAnos = 60, s.TotalDiasCot = 31 * 365; },
           &modalidad::AnticipadaPactoColectivo, "edad real (años): tiene 60, exige al menos 61");

    for (const Caso& c : casos) {
        const Veredicto v = c.regla(c.s);
        // An empty motivo stands for an open verdict, so the flag and the text are checked against
        // the same column and cannot drift apart.
        EXPECT_EQ(v.abierta, std::string(c.motivo).empty()) << c.nombre;
        EXPECT_EQ(TextoMotivo(v), c.motivo) << c.nombre;
    }
}

// The notice is for those whom a year of service could carry to 10950 days. Here 29 × 365 + 10 =
// 10595 leaves 355 to go, within a year; with 28 × 365 = 10220 the gap is 730 and the notice would
// be of no use.
TEST(Modalidades, MilitaryServiceMissingIsToldFrom2008Only) {
    clsSupuesto s;
    s.fJubilacion(D("10/03/2008"));
    s.TotalDiasCot = 29 * 365 + 10;
    EXPECT_TRUE(modalidad::FaltaServicioMilitar(s));
    s.DiasServicioMilitar = 100;  // a service that falls short is no longer missing
    EXPECT_FALSE(modalidad::FaltaServicioMilitar(s));
    s.DiasServicioMilitar = 0;
    s.TotalDiasCot = 28 * 365;  // more than a year short
    EXPECT_FALSE(modalidad::FaltaServicioMilitar(s));
    s.TotalDiasCot = 29 * 365 + 10;
    s.fJubilacion(D("10/03/2007"));
    EXPECT_FALSE(modalidad::FaltaServicioMilitar(s));
}

// Unlike the methods of clsSupuesto, the rules must not write in the record, since they are run
// one after another over the same person and a change by one could alter the verdict of the next.
TEST(Modalidades, TheRulesLeaveTheRecordAsTheyFoundIt) {
    // Listed out of order: the walks read the rows by end date.
    clsSupuesto s = conPeriodos({Periodo("General", " PARO ", "01/01/2007", "10/03/2008"),
                                 Periodo("General", " ACME ", "01/01/1970", "31/12/2006")});
    s.EdadAnos = s.EdadFicAnos = 62;
    s.SituacionAlta = 2;
    s.RegimenTramitador = "General";
    s.TotalDiasCot = 37 * 365;
    const clsSupuesto& leido = s;
    // The two start keys joined in list order: a swap of the rows would give another text.
    const std::string antes = s.Periodos[0].ClaveAlta + s.Periodos[1].ClaveAlta;
    // The verdicts are thrown away on purpose; what matters is the state of the record after the
    // whole table has run.
    for (const Modalidad& m : kModalidades) (void)m.regla(leido);
    EXPECT_EQ(s.Periodos[0].ClaveAlta + s.Periodos[1].ClaveAlta, antes);
    // These flags of the record belong to its own methods; the function of the same name in
    // modalidad returns its answer and must leave the member false.
    EXPECT_FALSE(s.FaltaServicioMilitar);
    EXPECT_FALSE(s.RequisitoAntiguedad);
    // 1/1/2007 to 10/3/2008 is 435 days of unemployment after the General regime.
    EXPECT_TRUE(modalidad::AnticipadaCeseInvoluntario(leido).abierta) << TextoMotivo(modalidad::AnticipadaCeseInvoluntario(leido));
}
