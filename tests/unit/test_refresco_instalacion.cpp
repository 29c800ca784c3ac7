// A working database made by the previous data pack, with scenarios in it,
// meets the current installation copy at start-up.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "bases_prueba.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"

using namespace jub;
using namespace prueba;

namespace {

const fs::path kTrabajoPrevio = fs::path(JUB_DATOS_PRUEBA) / "trabajo-2008.mdb";

const std::vector<std::string> kReferencias = {"wjIpc01",  "wjIpc2100", "wjFicticios",  "wjFicticios2100",
                                               "wjIPC06",  "wjIpc92",   "wjMaxMin",     "wjMaxMin2100",
                                               "wjMaxMinJub", "wjMaxMinJub2100"};
const std::vector<std::string> kEscenarios = {"wjDatosPerson", "wjPeriodos", "wjBases"};

class RefrescoInstalacion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kTrabajoPrevio));
        fs::copy_file(kTrabajoPrevio, base());
        fs::permissions(base(), fs::perms(0600));
        fs::copy_file(JUB_INSTALACION_MDB, inst());
        EstablecerDialogo(&grabadora);
        EstablecerCarpetaPrograma(dir.ruta());
        Version() = TextosDeEstaVersion();
    }
    void TearDown() override {
        cnBaseDatos.Cerrar();
        EstablecerDialogo(nullptr);
    }
    bool Arrancar() {
        AbrirConexion();
        const bool ok = ActualizarEstructura();
        cnBaseDatos.Cerrar();
        return ok;
    }
    fs::path base() const { return dir / "Jubilmat.mdb"; }
    fs::path inst() const { return dir / "JubilmatInst.mdb"; }

    CarpetaTemporal dir;
    Grabadora grabadora;
};

TEST_F(RefrescoInstalacion, PreviousWorkingDatabaseTakesTheNewFiguresAndKeepsItsScenarios) {
    // The fixture is what it claims to be: the old figures, four scenarios.
    ASSERT_EQ(Consulta(base(), "SELECT TopeSupuesto FROM wjMaestro"), "31/12/2009");
    ASSERT_EQ(Consulta(base(), "SELECT MAX(Ano) FROM wjMaxMin"), "2008");
    ASSERT_EQ(Consulta(base(), "SELECT COUNT(*) FROM wjDatosPerson"), "4");
    ASSERT_NE(Volcado(base(), "wjIpc2100"), Volcado(inst(), "wjIpc2100"));
    std::map<std::string, std::vector<std::string>> antes;
    for (const auto& t : kEscenarios) antes[t] = Volcado(base(), t);
    ASSERT_FALSE(antes["wjBases"].empty());

    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());

    // Every reference table is the installation copy's, the scenarios are
    // as they were, and the limit date is the copy's. The fixture's layout
    // predates the fill chosen, the sex, the children and the transitional
    // clause (wjDatosPerson) and each base's origin (wjBases): the upgrade
    // adds them as the last columns, unknown (NULL) for these older rows, and
    // every other value stays.
    for (const auto& t : kReferencias) EXPECT_EQ(Volcado(base(), t), Volcado(inst(), t)) << t;
    for (const auto& t : kEscenarios) {
        std::vector<std::string> esperado = antes[t];
        if (t == "wjBases")
            for (auto& fila : esperado) fila += "NULL|";
        if (t == "wjDatosPerson")
            for (auto& fila : esperado) fila += "NULL|NULL|NULL|NULL|";
        EXPECT_EQ(Volcado(base(), t), esperado) << t;
    }
    EXPECT_EQ(Consulta(base(), "SELECT TopeSupuesto FROM wjMaestro"), "31/12/2028");
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2028"));
    // The published maximum base of March 2012 in place of the estimate.
    EXPECT_EQ(Consulta(base(), "SELECT Maximo FROM wjMaxMin2100 WHERE Ano='2012' AND Mes='03'"), "3262.5");

    // A second start finds nothing new: nothing changes.
    std::map<std::string, std::vector<std::string>> despues;
    for (const auto& t : esquema::TodasLasTablas()) despues[std::string(t.nombre)] = Volcado(base(), std::string(t.nombre));
    ASSERT_TRUE(Arrancar());
    for (const auto& [t, filas] : despues) EXPECT_EQ(Volcado(base(), t), filas) << t;
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2028"));
}

// Without new indices in the copy, the working database keeps its limit
// date even when its amounts are refreshed.
TEST_F(RefrescoInstalacion, AmountsAloneLeaveTheLimitDate) {
    {
        // The copy with the old wjIpc01: its latest December is the old one.
        auto db = Abrir(inst());
        db.exec("ATTACH DATABASE '" + kTrabajoPrevio.string() + "' AS viejo");
        db.exec("DELETE FROM wjIpc01");
        db.exec("INSERT INTO wjIpc01 SELECT * FROM viejo.wjIpc01");
        db.exec("DETACH DATABASE viejo");
    }
    const auto ipcAntes = Volcado(base(), "wjIpc2100");
    ASSERT_TRUE(Arrancar());
    EXPECT_EQ(Volcado(base(), "wjIpc2100"), ipcAntes);
    EXPECT_EQ(Volcado(base(), "wjMaxMin"), Volcado(inst(), "wjMaxMin"));
    EXPECT_EQ(Consulta(base(), "SELECT TopeSupuesto FROM wjMaestro"), "31/12/2009");
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2009"));
}

// The command line on the old working database: a retirement in 2012 is
// no longer told its indices are estimated, and the new scenario is stored
// beside the old ones.
TEST_F(RefrescoInstalacion, CommandLineOnTheOldDatabaseUsesTheRealFigures) {
    const fs::path salida = dir / "salida.json";
    const std::string orden = std::string("\"") + JUB_CLI + "\" calcular --db \"" + base().string() +
                              "\" --instalacion \"" + inst().string() + "\" \"" + JUB_ESCENARIOS +
                              "/ordinaria-tope.json\" > \"" + salida.string() + "\" 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << LeerArchivo(salida);
    const std::string texto = LeerArchivo(salida);
    EXPECT_EQ(texto.find("supera en más de 2 años"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("nov. 2007"), std::string::npos) << texto;
    EXPECT_EQ(Consulta(base(), "SELECT COUNT(*) FROM wjDatosPerson"), "5");
    EXPECT_EQ(Consulta(base(), "SELECT Solicitante FROM wjDatosPerson WHERE NumSupuesto=2"), "ORDINARIA TOPE");
    EXPECT_EQ(Consulta(base(), "SELECT TopeSupuesto FROM wjMaestro"), "31/12/2028");
}

}  // namespace
