// The calculation as a function against the scenario corpus: for every
// scenario of tests/escenarios, Calcular on the typed input must give what
// the command line gives today (its expectation), field by field.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/calculo.h"
#include "startup/mensajes.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Binary mode keeps the bytes as stored. A file that can't be opened gives an empty string, not an
// error; for an expectation, json::parse then throws on it and the test fails.
std::string Leer(const fs::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream t;
    t << f.rdbuf();
    return t.str();
}

// The database is read once, on first use, and closed when the lambda returns; later calls share
// the same constant tables, so no test can alter them for another.
const jub::calculo::Parametros& Params() {
    static const jub::calculo::Parametros p = [] {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        return jub::calculo::CargarParametros(db);
    }();
    return p;
}

// Every difference with its path; numbers compare by value.
void Comparar(const json& esperado, const json& obtenido, const std::string& donde, std::vector<std::string>& d) {
    // Walks both documents together and appends to d without clearing it, so one run reports the
    // differences of the whole tree. The path grows on the way down, as in ".a[2].b".
    if (esperado.is_object() && obtenido.is_object()) {
        for (const auto& [k, v] : esperado.items()) {
            if (!obtenido.contains(k)) d.push_back(donde + "." + k + ": falta (esperado " + v.dump() + ")");
            else Comparar(v, obtenido.at(k), donde + "." + k, d);
        }
        // The first pass has already compared the shared keys; this one only looks for keys the
        // expectation lacks, so an added field fails too.
        for (const auto& [k, v] : obtenido.items())
            if (!esperado.contains(k)) d.push_back(donde + "." + k + ": sobra (obtenido " + v.dump() + ")");
        return;
    }
    if (esperado.is_array() && obtenido.is_array()) {
        const std::size_t n = std::min(esperado.size(), obtenido.size());
        // Elements are matched by position, so order matters: one element inserted at the front
        // shows up as differences in the following ones as well as in the length.
        for (std::size_t i = 0; i < n; ++i) Comparar(esperado[i], obtenido[i], donde + "[" + std::to_string(i) + "]", d);
        if (esperado.size() != obtenido.size())
            d.push_back(donde + ": esperados " + std::to_string(esperado.size()) + " elementos, obtenidos " +
                        std::to_string(obtenido.size()));
        return;
    }
    // Reached by scalars and by values of different kinds, such as an object against null, which
    // give a single entry instead of a descent.
    if (esperado != obtenido) d.push_back(donde + ": esperado " + esperado.dump() + ", obtenido " + obtenido.dump());
}

// Returns the scenario names without extension. The corpus holds pairs: "x.json" is the input and
// is listed, "x.esperado.json" is its expectation and is skipped. A new pair is picked up without
// touching this code, but the directory must exist, since the iterator throws otherwise.
std::vector<std::string> Escenarios() {
    std::vector<std::string> nombres;
    for (const auto& f : fs::directory_iterator(JUB_ESCENARIOS)) {
        const std::string n = f.path().filename().string();
        if (f.path().extension() == ".json" && n.find(".esperado.") == std::string::npos)
            nombres.push_back(f.path().stem().string());
    }
    // Directory order is unspecified; sorting keeps the order of the tests the same between runs
    // and machines.
    std::sort(nombres.begin(), nombres.end());
    return nombres;
}

// The parameter is a scenario name from Escenarios(), to which the test adds each of the two
// extensions.
class CalculoCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(CalculoCorpus, IgualQueLaLineaDeOrdenes) {
    const fs::path dir = JUB_ESCENARIOS;
    const auto lectura = jub::cli::LeerEscenario(Leer(dir / (GetParam() + ".json")));
    const json esperado = json::parse(Leer(dir / (GetParam() + ".esperado.json")));
    json obtenido;
    // A scenario that can't be read is a valid case: its expectation must then be an object with
    // the single key "rechazo", since Comparar would report anything more as missing.
    if (!lectura.escenario) {
        obtenido = {{"rechazo", lectura.error.mensaje}};
    } else {
        const auto r = jub::calculo::Calcular(jub::cli::EntradaDe(*lectura.escenario), Params());
        obtenido = jub::cli::DocumentoDe(r, *lectura.escenario);
    }
    std::vector<std::string> d;
    Comparar(esperado, obtenido, "", d);
    std::string texto;
    // Lists at most 40 differences to keep the output readable; the failure message still gives
    // the full count.
    for (std::size_t i = 0; i < d.size() && i < 40; ++i) texto += "  " + d[i] + "\n";
    EXPECT_TRUE(d.empty()) << d.size() << " campos difieren:\n" << texto;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CalculoCorpus, ::testing::ValuesIn(Escenarios()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "parcial-conserva-25" becomes "parcial_conserva_25".
                             // Names must also be unique: two files that differ only in
                             // punctuation would clash.
                             std::string n = i.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The calculation takes its messages and gives the run's interlocutor back.
TEST(Calculo, DevuelveElInterlocutorYGuardaSusMensajes) {
    // Installed before the calculation to show two things: that it is in place again afterwards,
    // and that it received none of the calculation's messages.
    jub::Grabadora propia;
    jub::EstablecerDialogo(&propia);
    jub::calculo::Entrada e;
    // With no periods the calculation ends at the periods window with one informational message,
    // enough to see where messages go.
    e.nombre = "SIN PERIODOS";
    e.nacimiento = *jub::Fecha::leer("10/03/1943");
    e.jubilacion = *jub::Fecha::leer("10/03/2008");
    const auto r = jub::calculo::Calcular(e, Params());
    // Must come before the dialogue is set to nullptr, which would replace the pointer being
    // checked.
    EXPECT_EQ(&jub::Dialogo(), &propia);
    jub::EstablecerDialogo(nullptr);
    EXPECT_TRUE(propia.mensajes.empty());
    ASSERT_EQ(r.diagnosticos.size(), 1u);
    EXPECT_EQ(r.diagnosticos[0].severidad, jub::calculo::Severidad::Informacion);
    EXPECT_EQ(r.ventanaFinal, "frmPeriodos");
}

// The same input twice in one run gives the same result: nothing is carried
// from one calculation to the next.
TEST(Calculo, DosVecesLoMismo) {
    const fs::path dir = JUB_ESCENARIOS;
    const auto lectura = jub::cli::LeerEscenario(Leer(dir / "bases-tecleadas-y-maximas.json"));
    ASSERT_TRUE(lectura.escenario);
    const auto e = jub::cli::EntradaDe(*lectura.escenario);
    // Comparing the rendered batch lines covers every field they carry without naming each one.
    // Both calls share the same input object and the same tables.
    const std::string a = jub::cli::LineaLote(jub::calculo::Calcular(e, Params()), *lectura.escenario);
    const std::string b = jub::cli::LineaLote(jub::calculo::Calcular(e, Params()), *lectura.escenario);
    EXPECT_EQ(a, b);
}

}  // namespace

namespace {

// What the bases and modality windows refuse without stopping the wizard is
// named in the result: which typed base (or the kept percentage, or the
// window that does not move forward) and the window's message.
struct CasoRehusado {
    const char* escenario;
    // Field, index and message of each refusal, in the order the result must list them. The index
    // counts from 0; the expected percentage and options refusals carry 0.
    std::vector<std::tuple<jub::calculo::CampoRechazo, std::size_t, std::string>> esperados;
};

TEST(Calculo, LoQueLasVentanasRehusanSinParar) {
    using jub::calculo::CampoRechazo;
    // The last two scenarios expect an empty list, which guards against refusals being reported
    // for input that is accepted.
    const std::vector<CasoRehusado> casos = {
        {"bases-tecleadas-fuera-de-ventana",
         {{CampoRechazo::Base, 0, "El mes 01/1990 no pertenece al periodo de bases."},
          {CampoRechazo::Base, 1, "El mes 06/2012 no pertenece al periodo de bases."},
          // The maximum base of March 2011 (3.230,10, Orden TIN/41/2011).
          {CampoRechazo::Base, 2,
           "La base de cotización introducida es superior a la base máxima.\r\nLa base máxima es : 3230,1 euros"}}},
        // Refused when typed, and again on "Siguiente >>": the modality
        // window does not move forward.
        {"parcial-porcentaje-por-encima-del-maximo",
         {{CampoRechazo::PorcentajeParcial, 0,
           "El porcentaje de jornada ha de estar entre un 15% y un 75%.\r\nRectifique el porcentaje introducido"},
          {CampoRechazo::Opciones, 0,
           "El porcentaje de jornada ha de estar entre un 15% y un 75%.\r\nRectifique el porcentaje introducido"}}},
        {"bases-tecleadas-y-maximas", {}},
        {"parcial-conserva-25", {}},
    };
    const fs::path dir = JUB_ESCENARIOS;
    for (const auto& c : casos) {
        // Names the scenario in any failure below. A failed ASSERT leaves the whole test, so the
        // remaining scenarios are then not run.
        SCOPED_TRACE(c.escenario);
        const auto lectura = jub::cli::LeerEscenario(Leer(dir / (std::string(c.escenario) + ".json")));
        ASSERT_TRUE(lectura.escenario);
        const auto r = jub::calculo::Calcular(jub::cli::EntradaDe(*lectura.escenario), Params());
        // A rejection is kept apart from the refusals: these scenarios must have none, however
        // many entries rehusados holds.
        ASSERT_FALSE(r.rechazo);
        // Stops here on a different count, since the loop indexes both lists with the same i.
        ASSERT_EQ(r.rehusados.size(), c.esperados.size());
        for (std::size_t i = 0; i < c.esperados.size(); ++i) {
            EXPECT_EQ(r.rehusados[i].campo, std::get<0>(c.esperados[i]));
            EXPECT_EQ(r.rehusados[i].periodo, std::get<1>(c.esperados[i]));
            EXPECT_EQ(r.rehusados[i].mensaje, std::get<2>(c.esperados[i]));
        }
    }
}

}  // namespace
