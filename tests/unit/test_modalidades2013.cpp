// The modalities of the law of retirements from 2013: each rule on a
// person's figures at its boundaries, the table the body of law gives, the
// clause that changes it, and the amount that reads the modality chosen.
//
// The ages are worked out by hand from data/law/edad_ordinaria.csv (DT 7)
// and README sections 2, 6 and 8; careers count years of 365 days and
// months of 30,41666 days, so 33 years are 12045 days, 35 years 12775 days,
// 6 months 183 days (182 are 5 months) and 35 years and 3 months 12867 days.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/calculo.h"
#include "engine/cuantia2013.h"
#include "engine/ley/ley.h"
#include "engine/modalidades.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {

Fecha D(const char* t) { return *Fecha::leer(t); }

struct Caso {
    const char* que;
    const char* nacimiento;
    const char* hechoCausante;
    int dias;
    bool abierta;
    const char* motivo;  // TextoMotivo of the verdict ("" when open)
    int demandante = 183;
    int servicioMilitar = 0;
    bool alta = true;
    bool ajena = true;
    Single empresa = 10;
};

PersonaModalidad2013 Persona(const Caso& c) {
    PersonaModalidad2013 p;
    p.nacimiento = D(c.nacimiento);
    p.hechoCausante = D(c.hechoCausante);
    p.diasCotizados = c.dias;
    p.alta = c.alta;
    p.diasDemandante = c.demandante;
    p.diasServicioMilitar = c.servicioMilitar;
    p.altaPorCuentaAjena = c.ajena;
    p.anosEnLaEmpresa = c.empresa;
    return p;
}

void Revisar(const std::vector<Caso>& casos, Veredicto (*regla)(const PersonaModalidad2013&)) {
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Veredicto v = regla(Persona(c));
        EXPECT_EQ(v.abierta, c.abierta);
        EXPECT_EQ(TextoMotivo(v), c.motivo);
    }
}

// 40 years contributed: whoever has them at these dates reaches the career
// of the 65 row (at most 38 y 6 m), so their ordinary age is 65.
constexpr int kCuarenta = 40 * 365;

}  // namespace

TEST(Modalidades2013, OrdinaryFromTheOrdinaryAgeOfDT7) {
    Revisar(
        {
            // Born 15/05/1959 with a long career: 65 (780 months) on 15/05/2024.
            {"65 exactos con carrera larga", "15/05/1959", "15/05/2024", kCuarenta, true, ""},
            {"un día antes", "15/05/1959", "14/05/2024", kCuarenta, false,
             "edad (meses): tiene 779, exige al menos 780"},
            // 30 years and no longer contributing: the age of the row of each
            // year without the long career. 66 y 6 m (2024 row) is reached on
            // 15/11/2025, when 2025 asks 66 y 8 m, reached on 15/01/2026, when
            // 2026 asks 66 y 10 m (802 months): reached on 15/03/2026.
            {"carrera corta, 66 y 10 meses en 2026", "15/05/1959", "15/03/2026", 30 * 365, true, "", 183, 0, false},
            {"un día antes: 66 y 9 meses", "15/05/1959", "14/03/2026", 30 * 365, false,
             "edad (meses): tiene 801, exige al menos 802", 183, 0, false},
        },
        &modalidad2013::Ordinaria);
}

TEST(Modalidades2013, EarlyForAnInvoluntaryCessation) {
    Revisar(
        {
            // Ordinary age 65 (as if contributing until it): from 61 (732 months).
            {"61 exactos: la ordinaria menos 4", "15/05/1959", "15/05/2020", kCuarenta, true, ""},
            {"un día antes", "15/05/1959", "14/05/2020", kCuarenta, false,
             "edad (meses): tiene 731, exige al menos 732"},
            // Born 01/01/1956, retiring on 01/10/2020 (64 y 9 m): contributing
            // until the ordinary age, 33 years become 36 y 5 m on 01/03/2022,
            // short of 37 y 6 m, so the ordinary age is 66 y 2 m and the
            // earliest 62 y 2 m: the age is met, the years decide.
            {"33 años exactos", "01/01/1956", "01/10/2020", 12045, true, ""},
            {"un mes menos", "01/01/1956", "01/10/2020", 12044, false,
             "cotización efectiva (meses): tiene 395, exige al menos 396"},
            // The military service counts up to a year: 32 years + 400 days of
            // service count 32 years + 365 days.
            {"32 años y el servicio militar", "01/01/1956", "01/10/2020", 32 * 365, true, "", 183, 400},
            {"un día menos y el servicio militar", "01/01/1956", "01/10/2020", 32 * 365 - 1, false,
             "cotización efectiva (meses): tiene 395, exige al menos 396", 183, 400},
            {"seis meses de demandante", "01/01/1956", "01/10/2020", 12045, true, "", 183},
            {"un día menos de demandante", "01/01/1956", "01/10/2020", 12045, false,
             "inscrito como demandante de empleo (meses): tiene 5, exige al menos 6", 182},
            // At the ordinary age it is no longer early.
            {"en la edad ordinaria", "15/05/1959", "15/05/2024", kCuarenta, false,
             "edad (meses): tiene 780, exige menos de 780"},
            // From 1-1 to 16-3-2013 (art. 161 bis LGSS 1994): from 61 real, 33 years.
            {"2013: 61 exactos", "10/02/1952", "10/02/2013", 12045, true, ""},
            {"2013: un día antes", "10/02/1952", "09/02/2013", 12045, false,
             "edad (meses): tiene 731, exige al menos 732"},
        },
        &modalidad2013::AnticipadaInvoluntaria);
}

TEST(Modalidades2013, EarlyByThePersonsWill) {
    Revisar(
        {
            // Ordinary age 65: from 63 (756 months).
            {"63 exactos: la ordinaria menos 2", "15/05/1959", "15/05/2022", kCuarenta, true, "", 0},
            {"un día antes", "15/05/1959", "14/05/2022", kCuarenta, false,
             "edad (meses): tiene 755, exige al menos 756", 0},
            // Ordinary age 66 y 2 m (as above): from 64 y 2 m; 64 y 9 m met.
            {"35 años exactos", "01/01/1956", "01/10/2020", 12775, true, "", 0},
            {"un mes menos", "01/01/1956", "01/10/2020", 12774, false,
             "cotización efectiva (meses): tiene 419, exige al menos 420", 0},
            // The military service does not count for it.
            {"un mes menos con servicio militar", "01/01/1956", "01/10/2020", 12774, false,
             "cotización efectiva (meses): tiene 419, exige al menos 420", 0, 365},
            {"en la edad ordinaria", "15/05/1959", "15/05/2024", kCuarenta, false,
             "edad (meses): tiene 780, exige menos de 780", 0},
            // From 1-1 to 16-3-2013: from 63 real with 33 years.
            {"2013: 63 exactos con 33 años", "10/02/1950", "10/02/2013", 12045, true, "", 0},
            {"2013: 33 años menos un mes", "10/02/1950", "10/02/2013", 12044, false,
             "cotización efectiva (meses): tiene 395, exige al menos 396", 0},
        },
        &modalidad2013::AnticipadaVoluntaria);
}

TEST(Modalidades2013, Partial) {
    Revisar(
        {
            {"sin alta por cuenta ajena", "15/05/1959", "15/05/2024", kCuarenta, false,
             "en alta, por cuenta ajena en el último régimen y en el que tramita: no", 0, 0, true, false},
            // From the ordinary age, without a relief contract: no years in
            // the company asked.
            {"en la edad ordinaria", "15/05/1959", "15/05/2024", kCuarenta, true, "", 0, 0, true, true, 0},
            // From 1-4-2025: up to 3 years before the ordinary age (65 → 62).
            {"2025: 62 exactos", "15/05/1963", "15/05/2025", kCuarenta, true, "", 0},
            {"2025: un día antes", "15/05/1963", "14/05/2025", kCuarenta, false,
             "edad (meses): tiene 743, exige al menos 744", 0},
            // 33 years at 64, born 15/05/1963: contributing until the
            // ordinary age they would have 35 at 65, short of 38 y 6 m, so
            // the ordinary age is 67 and the earliest 64.
            {"33 años exactos", "15/05/1963", "15/05/2027", 12045, true, "", 0},
            {"un mes menos", "15/05/1963", "15/05/2027", 12044, false,
             "cotización (meses): tiene 395, exige al menos 396", 0},
            {"menos de 6 años en la empresa", "15/05/1963", "15/05/2027", 12045, false,
             "años en la empresa: tiene 5,90, exige al menos 6", 0, 0, true, true, 5.9f},
            // 2021 (DT 10): 62 with 35 y 3 m, otherwise 63.
            {"2021: 62 con 35 años y 3 meses", "10/06/1959", "10/06/2021", 12867, true, "", 0},
            {"2021: 62 con un día menos", "10/06/1959", "10/06/2021", 12866, false,
             "edad (meses): tiene 744, exige al menos 756", 0},
            // An earlier year: the table rises year by year, the 2021 row
            // bounds it (62 with 35 y 3 m).
            {"2018: 62 con carrera larga", "15/05/1956", "15/05/2018", kCuarenta, true, "", 0},
            {"2018: un día antes", "15/05/1956", "14/05/2018", kCuarenta, false,
             "edad (meses): tiene 743, exige al menos 744", 0},
            // From 2022 to 31-3-2025 the rows of DT 10 are not known: the
            // ordinary age (65 here) is asked.
            {"2023: antes de la edad ordinaria", "15/05/1960", "15/05/2023", kCuarenta, false,
             "edad (meses): tiene 756, exige al menos 780", 0},
        },
        &modalidad2013::Parcial);
}

// The body of law gives its table: the seven of the earlier law, numbers and
// captions as they were, before 2013 and with the clause; the four of the
// later law from 2013.
TEST(Modalidades2013, EachBodyOfLawGivesItsTable) {
    const auto numeros = [](std::span<const Modalidad> t) {
        std::vector<int> r;
        for (const Modalidad& m : t) r.push_back(m.numero);
        return r;
    };
    const ley::Legislacion& de2012 = ley::LegislacionDe(D("31/12/2012"));
    const ley::Legislacion& de2020 = ley::LegislacionDe(D("01/10/2020"));
    EXPECT_EQ(numeros(de2012.Modalidades()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(de2012.Modalidades()[1].titulo, "Jubilación especial a los 64 años");
    EXPECT_EQ(numeros(de2020.Modalidades()), (std::vector<int>{1, 6, 8, 3}));
    EXPECT_EQ(numeros(de2020.ConClausulaTransitoria().Modalidades()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(NombreCorto(kJubAnticipadaVoluntaria), "Anticipada voluntaria");
}

namespace {

calculo::Parametros ParametrosInstalacion() {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    return calculo::CargarParametros(db);
}

// Born 15/07/1960, working from 01/09/1984 to the causing date 17/07/2023
// (63 and 2 days, 38 years and 10 months): the ordinary age is 65
// (15/07/2025), the voluntary early retirement is open from 63, the
// involuntary closed (never registered as a job seeker), and partial
// retirement too (2023 before the ordinary age: the DT 10 row is not known,
// the ordinary age is asked).
calculo::Entrada Voluntario(int modalidad, bool clausula = false) {
    calculo::Entrada e;
    e.nombre = "VOLUNTARIO";
    e.nacimiento = D("15/07/1960");
    e.jubilacion = D("17/07/2023");
    calculo::PeriodoEntrada p;
    p.regimen = "General";
    p.empresa = "ACME";
    p.desde = D("01/09/1984");
    p.hasta = D("17/07/2023");
    e.periodos.push_back(p);
    e.relleno = calculo::Relleno::Maximas;
    e.modalidad = modalidad;
    e.sexo = calculo::Sexo::Hombre;
    e.clausulaTransitoria = clausula;
    return e;
}

}  // namespace

// The calculation offers the modalities of the body of law applied: a
// modality of the other body is refused with the list of those offered.
TEST(Modalidades2013, TheCalculationOffersTheModalitiesOfTheLawApplied) {
    const calculo::Parametros p = ParametrosInstalacion();
    const calculo::Resultado r = calculo::Calcular(Voluntario(kJubAnticipadaVoluntaria), p);
    ASSERT_FALSE(r.rechazo);
    EXPECT_EQ(r.modalidadesHabilitadas, (std::vector<int>{kJubAnticipadaVoluntaria}));
    EXPECT_EQ(r.supuesto.OpcionJubilacion, kJubAnticipadaVoluntaria);

    // The special retirement at 64 is the earlier law's: not offered in 2023.
    const calculo::Resultado especial = calculo::Calcular(Voluntario(kJubEspecial64), p);
    ASSERT_TRUE(especial.rechazo);
    EXPECT_EQ(especial.rechazo->modalidadesHabilitadas, (std::vector<int>{kJubAnticipadaVoluntaria}));

    // With the clause the earlier law's: number 8 is not one of them.
    const calculo::Resultado clausula = calculo::Calcular(Voluntario(kJubAnticipadaVoluntaria, true), p);
    ASSERT_TRUE(clausula.rechazo);
    for (int k : clausula.rechazo->modalidadesHabilitadas) EXPECT_LE(k, kJubAnticipadaPactoColectivo);
}

// The amount reads the modality chosen: by the person's will, the reduction
// of art. 208.2 even when the record keeps an involuntary cessation from an
// earlier choice; 24 months early (1 y 11 m 28 d, a fraction counting
// whole), band 38 y 6 m to 41 y 6 m: 19,00 % (art. 208.2), where the
// involuntary table gives 14,00 % (anticipada_mensual.csv).
TEST(Modalidades2013, TheAmountReadsTheModalityChosen) {
    const calculo::Parametros p = ParametrosInstalacion();
    calculo::Resultado r = calculo::Calcular(Voluntario(kJubAnticipadaVoluntaria), p);
    ASSERT_TRUE(r.ley2013 && r.ley2013->reduccion);
    EXPECT_EQ(r.ley2013->modalidad, ley::desde2013::Modalidad2013::AnticipadaVoluntaria);
    EXPECT_EQ(r.ley2013->reduccion->meses, 24);
    EXPECT_EQ(r.ley2013->reduccion->tramo, 1);
    EXPECT_DOUBLE_EQ(r.ley2013->reduccion->coeficiente.ComoDouble(), 19.0);
    EXPECT_TRUE(r.ley2013->conPension);

    clsSupuesto s = r.supuesto;
    s.CeseForzoso = kCeseInvoluntario;
    const Ley2013 l = CalcularLey2013(s, {false, 0}, p.tablas);
    ASSERT_TRUE(l.reduccion);
    EXPECT_EQ(l.modalidad, ley::desde2013::Modalidad2013::AnticipadaVoluntaria);
    EXPECT_DOUBLE_EQ(l.reduccion->coeficiente.ComoDouble(), 19.0);
}

// Declaring the clause on the modality window: the earlier law's modalities
// and verdicts; the modality chosen that it does not have is unselected and
// the person told, even where one modality alone is open (partial
// retirement under Ley 40/2007: 63 years, in alta). Withdrawing it brings
// the later law's back, where the one open is taken as the window's
// opening takes it.
TEST(Modalidades2013, TheClauseChangesTheModalitiesOffered) {
    const calculo::Parametros p = ParametrosInstalacion();
    calculo::Resultado r = calculo::Calcular(Voluntario(kJubAnticipadaVoluntaria), p);
    clsSupuesto s = r.supuesto;
    ASSERT_EQ(s.OpcionJubilacion, kJubAnticipadaVoluntaria);
    Grabadora cajas;
    EstablecerDialogo(&cajas);
    EXPECT_TRUE(s.DeclararClausulaTransitoria(true));
    EXPECT_EQ(s.OpcionJubilacion, kSinModalidad);
    EXPECT_EQ(s.Opciones.seleccionada, 0);
    EXPECT_FALSE(s.Opciones.habilitada[kJubAnticipadaVoluntaria]);
    // Under Ley 40/2007 the ordinary retirement asks for 65 years; partial
    // retirement is open.
    EXPECT_FALSE(s.Opciones.habilitada[kJubOrdinaria]);
    EXPECT_TRUE(s.Opciones.habilitada[kJubParcial]);
    ASSERT_EQ(cajas.mensajes.size(), 1u);
    const std::string& texto = cajas.mensajes[0].texto;
    EXPECT_NE(texto.find("Jubilación anticipada por voluntad del interesado (art. 208 LGSS)"), std::string::npos)
        << texto;
    EXPECT_NE(texto.find("Ley 40/2007"), std::string::npos) << texto;

    cajas.mensajes.clear();
    EXPECT_FALSE(s.DeclararClausulaTransitoria(false));
    EXPECT_TRUE(cajas.mensajes.empty());
    EstablecerDialogo(nullptr);
    EXPECT_TRUE(s.Opciones.habilitada[kJubAnticipadaVoluntaria]);
    EXPECT_FALSE(s.Opciones.habilitada[kJubParcial]);
    EXPECT_EQ(s.OpcionJubilacion, kJubAnticipadaVoluntaria);
}
