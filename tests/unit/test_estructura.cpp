/*
 * Runs the program's start on real SQLite files built in older layouts, then reads those files
 * back to check structure, scenarios, reference tables, backups and messages. The fixture prepares
 * a program folder that can hold the working database and the installation copy, and a start opens
 * the connection and then upgrades. The two files are given different marks, so a table taken from
 * the copy can be told from one left alone. The connection, the program folder, the dialog and the
 * limit date are shared by the whole process, so the connection is closed before a second start or
 * a change of folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/persistencia.h"
#include "bases_prueba.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"

using namespace jub;
using namespace prueba;

namespace {

// These three groups are replaced or kept as wholes. Each depends on one latest figure: ultimoIpc
// for this one, ultimoMinGen for the bases and ultimoMinCon65 for the pensions.
const std::vector<std::string> kTablasIpc = {"wjIpc01", "wjIpc2100", "wjFicticios", "wjFicticios2100", "wjIPC06",
                                             "wjIpc92"};
const std::vector<std::string> kTablasBases = {"wjMaxMin", "wjMaxMin2100"};
const std::vector<std::string> kTablasPensiones = {"wjMaxMinJub", "wjMaxMinJub2100"};

// Joins the three groups for dumps of all the reference data. wjMaestro stays out because the
// start stamps it, so its row is checked apart.
std::vector<std::string> todasLasReferencias() {
    std::vector<std::string> r = kTablasIpc;
    r.insert(r.end(), kTablasBases.begin(), kTablasBases.end());
    r.insert(r.end(), kTablasPensiones.begin(), kTablasPensiones.end());
    return r;
}

// Keeps only the text before the first space of each column description, so types are ignored, and
// the set ignores order too. A description without a space is kept whole, since find then gives
// npos.
std::set<std::string> nombresDeColumnas(const fs::path& archivo, const std::string& tabla) {
    std::set<std::string> r;
    for (const auto& c : Columnas(archivo, tabla)) r.insert(c.substr(0, c.find(' ')));
    return r;
}

// Gives each test a fresh pair of folders and a recorder in place of the dialog, so messages can
// be counted and read without anyone answering them.
class Estructura : public ::testing::Test {
protected:
    void SetUp() override {
        EstablecerDialogo(&grabadora);
        EstablecerCarpetaPrograma(dir.ruta());
        Version() = TextosDeEstaVersion();
        CrearInstalacion(actual, Edicion{.marca = 9});
    }
    void TearDown() override {
        // The temporary folders and the recorder are destroyed after TearDown, so the connection
        // lets go of its file here and the global dialog pointer is cleared before its target
        // disappears.
        cnBaseDatos.Cerrar();
        EstablecerDialogo(nullptr);
    }
    // One start: the connection, then the upgrade.
    bool Arrancar() {
        AbrirConexion();
        return ActualizarEstructura();
    }
    fs::path base() const { return dir / "Jubilmat.mdb"; }
    fs::path inst() const { return dir / "JubilmatInst.mdb"; }

    CarpetaTemporal dir;
    // Must be declared before actual, whose initialiser uses it. Being a separate folder, it also
    // keeps the comparison database out of the program folder that the start works in.
    CarpetaTemporal otra;
    // A database of the current layout to compare structures with.
    fs::path actual = otra / "actual.mdb";
    Grabadora grabadora;
};

// Scenarios of the oldest releases: regime codes, IT and IP.
void escenariosAntiguos(const fs::path& archivo) {
    // The inserts name no columns, so they fit only a layout with eight person columns, six period
    // columns and six base columns. The last two person values differ (1, 0 for Ana and 0, 1 for
    // Luis), yet after the upgrade both rows hold 0 in those two places.
    auto db = Abrir(archivo);
    db.exec(
        "INSERT INTO wjDatosPerson VALUES (1, 'Ana', '05/03/1950', '05/03/2015', 1, 0, 1, 0), "
        "(2, 'Luis', '12/11/1948', '12/11/2013', 0, 2, 0, 1)");
    // The first six rows cover one regime code each. The last two carry IT and IP in the company
    // column, where the upgrade has to recognise them and write the full wording instead.
    db.exec(
        "INSERT INTO wjPeriodos VALUES (1, 'GEN', ' ACME ', '01/01/1970', '31/12/1979', '3652'), "
        "(1, 'CAR', ' MINAS ', '01/01/1980', '31/12/1981', '731'), (1, 'AUT', ' TIENDA ', '01/01/1982', "
        "'31/12/1982', '365'), (1, 'AA', ' FINCA ', '01/01/1983', '31/12/1983', '365'), (2, 'AP', ' HUERTA ', "
        "'01/01/1970', '31/12/1970', '365'), (2, 'EH', ' CASA ', '01/01/1971', '31/12/1971', '365'), "
        "(2, 'GEN', 'IT', '01/01/1972', '31/01/1972', '31'), (2, 'GEN', 'IP', '01/02/1972', '29/02/1972', '29')");
    db.exec("INSERT INTO wjBases VALUES (1, '2007', '01', '1.000,00', '1,0234567', '1.023,45')");
}

TEST_F(Estructura, OldestLayoutPassesThroughEveryStepInOneStart) {
    CrearInstalacion(inst(), Edicion{.marca = 2, .ultimoIpc = 111, .tope = "31/12/2009"});
    CrearBaseDisposicion(base(), Disposicion::Original, Edicion{.marca = 1, .tope = "31/12/2007"});
    escenariosAntiguos(base());
    // The bytes are taken before the start, because the upgrade changes this same file and the
    // first backup has to equal what was there before.
    const std::string original = LeerArchivo(base());

    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());

    // Backups: before step 1 the file as it was; before step 2 the file
    // after step 1. Both readable by their owner only.
    EXPECT_EQ(LeerArchivo(dir / "Jubilmat.old"), original);
    // Step 1 takes the person table from eight columns to nine and step 2 brings wjIpc2100. Nine
    // columns without that table therefore place this backup between the two steps.
    EXPECT_EQ(Columnas(dir / "Jubilmat.ol3", "wjDatosPerson").size(), 9u);
    EXPECT_FALSE(TieneTabla(dir / "Jubilmat.ol3", "wjIpc2100"));
    EXPECT_EQ(PermisosDe(dir / "Jubilmat.old"), 0600u);
    EXPECT_EQ(PermisosDe(dir / "Jubilmat.ol3"), 0600u);

    // The structure is the current one.
    EXPECT_EQ(Columnas(base(), "wjDatosPerson"), Columnas(actual, "wjDatosPerson"));
    // For the periods only the names are compared, so a converted table may differ from a new one
    // in column order or declared type.
    EXPECT_EQ(nombresDeColumnas(base(), "wjPeriodos"), nombresDeColumnas(actual, "wjPeriodos"));
    for (const auto& t : esquema::TodasLasTablas()) EXPECT_TRUE(TieneTabla(base(), std::string(t.nombre))) << t.nombre;

    // The scenarios keep their data in the new forms.
    EXPECT_EQ(Volcado(base(), "wjDatosPerson"),
              (std::vector<std::string>{"1|Ana|05/03/1950|05/03/2015|1|0|0|0|NULL|NULL|NULL|NULL|NULL|",
                                        "2|Luis|12/11/1948|12/11/2013|0|2|0|0|NULL|NULL|NULL|NULL|NULL|"}));
    SQLite::Database db(base().string(), SQLite::OPEN_READONLY);
    // Desde is day/month/year text and sorts as text, day first. The order is also that of time
    // here because every period starts on day 01 and the months follow within a year: 01/01/1972
    // comes before 01/02/1972.
    SQLite::Statement q(db, "SELECT Regimen, Empresa, TiempoParcial, Dias FROM wjPeriodos ORDER BY NumSupuesto, Desde");
    std::vector<std::string> periodos;
    while (q.executeStep())
        periodos.push_back(q.getColumn(0).getString() + "|" + q.getColumn(1).getString() + "|" +
                           q.getColumn(2).getString() + "|" + q.getColumn(3).getString());
    // The old rows had no part-time value, and all of them get 100,00. Ordinary company names keep
    // the spaces around them; only the IT and IP entries are rewritten.
    EXPECT_EQ(periodos, (std::vector<std::string>{
                            "General| ACME |100,00|3652", "Carbón| MINAS |100,00|731", "Autónomos| TIENDA |100,00|365",
                            "Agrario ajena| FINCA |100,00|365", "Agrario propia| HUERTA |100,00|365",
                            "Empleados hogar| CASA |100,00|365", "General|INCAPACIDAD TEMPORAL|100,00|31",
                            "General|INVALIDEZ PROVISIONAL|100,00|29"}));
    EXPECT_EQ(Volcado(base(), "wjBases"),
              (std::vector<std::string>{"1|2007|01|1.000,00|1,0234567|1.023,45|NULL|"}));

    // Reference data and master row of the installation copy, stamped.
    for (const auto& t : todasLasReferencias()) EXPECT_EQ(Volcado(base(), t), Volcado(inst(), t)) << t;
    // The limit date is the copy's 2009, not the 2007 the working database began with: a
    // conversion from this layout takes over the master row as well as the reference tables.
    EXPECT_EQ(Volcado(base(), "wjMaestro"), (std::vector<std::string>{"17|31/12/2009|"}));
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2009"));

    // A second start finds nothing left to convert: no new backups.
    fs::remove(dir / "Jubilmat.old");
    fs::remove(dir / "Jubilmat.ol3");
    fs::remove(dir / "Jubilmat.ol4");
    // Closing makes the next Arrancar open the file anew, as a new run of the program would. With
    // the old backups removed, any that exist afterwards must come from the second start.
    cnBaseDatos.Cerrar();
    ASSERT_TRUE(Arrancar());
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.old"));
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol4"));
}

// The layout of the release before this one: the start adds the origin of
// each base and the fill chosen, after a backup of the file as it was; the
// scenarios lose nothing, their bases read back as stored ones (whose origin
// was not kept), and what is saved from then on keeps both, through a close
// and a new start.
TEST_F(Estructura, TheOriginOfTheBasesAndTheFillAreAddedAndKept) {
    // Both files carry the same mark and figures, so no reference group differs and the changes
    // seen below come from the layout step alone.
    CrearInstalacion(inst(), Edicion{.marca = 1});
    CrearBaseDisposicion(base(), Disposicion::SinOrigen, Edicion{.marca = 1});
    {
        // The block closes this handle before the start, so the rows are written and no second
        // connection is open while the file is copied and altered.
        auto db = Abrir(base());
        db.exec("INSERT INTO wjDatosPerson VALUES (1, 'Ana', '15/05/1947', '31/05/2012', 0, 2, 1, 0, '0')");
        db.exec("INSERT INTO wjBases VALUES (1, '2012', '04', '3074,10', '1,0000000', '3.074,10'), "
                "(1, '2012', '03', '', '1,0000000', '')");
    }
    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());
    // The backup: the file before this step, its scenario and bases whole.
    EXPECT_FALSE(nombresDeColumnas(dir / "Jubilmat.ol4", "wjBases").count("Origen"));
    EXPECT_FALSE(nombresDeColumnas(dir / "Jubilmat.ol4", "wjDatosPerson").count("Relleno"));
    EXPECT_EQ(Volcado(dir / "Jubilmat.ol4", "wjBases"), (std::vector<std::string>{"1|2012|03||1,0000000||",
                                                                                 "1|2012|04|3074,10|1,0000000|3.074,10|"}));
    EXPECT_EQ(Consulta(dir / "Jubilmat.ol4", "SELECT Solicitante FROM wjDatosPerson"), "Ana");
    EXPECT_EQ(PermisosDe(dir / "Jubilmat.ol4"), 0600u);
    EXPECT_EQ(Columnas(base(), "wjBases"), Columnas(actual, "wjBases"));
    EXPECT_EQ(Columnas(base(), "wjDatosPerson"), Columnas(actual, "wjDatosPerson"));
    EXPECT_EQ(Volcado(base(), "wjBases"), (std::vector<std::string>{"1|2012|03||1,0000000||NULL|",
                                                                    "1|2012|04|3074,10|1,0000000|3.074,10|NULL|"}));

    clsSupuesto s;
    // LeerBases is given no scenario number, so the scenario has to be loaded into the same object
    // first.
    ASSERT_TRUE(LeerDatosPerson(s, 1));
    EXPECT_EQ(s.RellenoElegido, "");
    LeerBases(s);
    // Rows come latest month first: index 0 is April, with an amount, and index 1 is March, blank.
    // Both have a null origin in the file; the amount is what makes one read as Guardada and the
    // other as Ninguno.
    ASSERT_EQ(s.rsBases.filas().size(), 2u);
    EXPECT_EQ(s.rsBases.filas()[0].origen, FilaBase::Origen::Guardada);
    EXPECT_EQ(s.rsBases.filas()[1].origen, FilaBase::Origen::Ninguno);
    // The person fills the blank month with the maximum and saves.
    s.RellenoElegido = "Máximas";
    FilaBase& marzo = s.rsBases.filas()[1];
    marzo.Base = "3074,10";
    marzo.Total = "3.074,10";
    marzo.origen = FilaBase::Origen::Maxima;
    // The fields were assigned directly, so the row is marked by hand as one that GuardarSupuesto
    // has to write. April is marked too, although only its origin changes.
    CursorBases::MarcarModificada(marzo);
    s.rsBases.filas()[0].origen = FilaBase::Origen::Tecleada;
    CursorBases::MarcarModificada(s.rsBases.filas()[0]);
    ASSERT_TRUE(GuardarSupuesto(s));

    cnBaseDatos.Cerrar();
    fs::remove(dir / "Jubilmat.ol4");
    ASSERT_TRUE(Arrancar());
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol4"));
    clsSupuesto leido;
    ASSERT_TRUE(LeerDatosPerson(leido, 1));
    EXPECT_EQ(leido.RellenoElegido, "Máximas");
    LeerBases(leido);
    ASSERT_EQ(leido.rsBases.filas().size(), 2u);
    EXPECT_EQ(leido.rsBases.filas()[0].origen, FilaBase::Origen::Tecleada);
    EXPECT_EQ(leido.rsBases.filas()[1].origen, FilaBase::Origen::Maxima);
    // Ordered by month, March comes first with X for Maxima and April second with T for Tecleada,
    // the reverse of the order in filas().
    EXPECT_EQ(Consulta(base(), "SELECT group_concat(Origen, '') FROM (SELECT Origen FROM wjBases ORDER BY Mes)"),
              "XT");
}

// The layout of the release before this one: the start adds the person's
// sex, children and transitional clause, after a backup of the file as it
// was; the scenarios stored before read them back as not given, and what is
// saved from then on keeps them through a close and a new start.
TEST_F(Estructura, WhatTheLaterLawAsksIsAddedAndKept) {
    CrearInstalacion(inst(), Edicion{.marca = 1});
    CrearBaseDisposicion(base(), Disposicion::SinDatosLey2013, Edicion{.marca = 1});
    {
        auto db = Abrir(base());
        // Ten values fill this layout exactly; the three columns to be added come after Relleno,
        // so the row below is the same ten followed by three nulls.
        db.exec("INSERT INTO wjDatosPerson VALUES (1, 'Eva', '10/06/1961', '11/06/2026', 0, 0, 1, 0, '0', 'Mínimas')");
    }
    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());
    // The backup: the file before this step, its scenario whole.
    EXPECT_FALSE(nombresDeColumnas(dir / "Jubilmat.ol5", "wjDatosPerson").count("Sexo"));
    EXPECT_EQ(Volcado(dir / "Jubilmat.ol5", "wjDatosPerson"),
              (std::vector<std::string>{"1|Eva|10/06/1961|11/06/2026|0|0|1|0|0|Mínimas|"}));
    EXPECT_EQ(PermisosDe(dir / "Jubilmat.ol5"), 0600u);
    // A step that does not run leaves no backup: this layout already has Origen and Relleno, so
    // only the last step applies.
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol4"));
    EXPECT_EQ(Columnas(base(), "wjDatosPerson"), Columnas(actual, "wjDatosPerson"));
    EXPECT_EQ(Volcado(base(), "wjDatosPerson"),
              (std::vector<std::string>{"1|Eva|10/06/1961|11/06/2026|0|0|1|0|0|Mínimas|NULL|NULL|NULL|"}));

    clsSupuesto s;
    ASSERT_TRUE(LeerDatosPerson(s, cnBaseDatos.Base(), 1));
    // The new columns are null for a scenario stored earlier, and null reads as no sex given, no
    // children and no clause declared.
    EXPECT_EQ(s.Sexo, kSexoSinIndicar);
    EXPECT_EQ(s.Hijos, 0);
    EXPECT_FALSE(s.ClausulaTransitoria);
    EXPECT_EQ(s.RellenoElegido, "Mínimas");
    s.Sexo = kMujer;
    s.Hijos = 3;
    s.ClausulaTransitoria = true;
    ASSERT_TRUE(GuardarSupuesto(s, cnBaseDatos.Base()));

    cnBaseDatos.Cerrar();
    fs::remove(dir / "Jubilmat.ol5");
    ASSERT_TRUE(Arrancar());
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol5"));
    for (int como = 0; como < 2; ++como) {
        // Read as the scenario's data, and as the list of scenarios opens it.
        clsSupuesto leido;
        if (como == 0) {
            ASSERT_TRUE(LeerDatosPerson(leido, cnBaseDatos.Base(), 1));
        } else {
            // LeerDatosLey2013 takes no number as an argument; it has to find the scenario through
            // Numero, so this is set before the call.
            leido.Numero = 1;
            LeerDatosLey2013(leido, cnBaseDatos.Base());
        }
        EXPECT_EQ(leido.Sexo, kMujer) << como;
        EXPECT_EQ(leido.Hijos, 3) << como;
        EXPECT_TRUE(leido.ClausulaTransitoria) << como;
    }
}

// Joins the fixture with a layout as parameter, so every layout runs through the same assertions
// in folders of its own.
class TodasLasDisposiciones : public Estructura, public ::testing::WithParamInterface<Disposicion> {};

TEST_P(TodasLasDisposiciones, EndWithTheCurrentStructureAndBackupsOfTheStepsRun) {
    CrearInstalacion(inst(), Edicion{.marca = 2});
    CrearBaseDisposicion(base(), GetParam(), Edicion{.marca = 1});
    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(Columnas(base(), "wjDatosPerson"), Columnas(actual, "wjDatosPerson"));
    for (const auto& t : esquema::TodasLasTablas()) EXPECT_TRUE(TieneTabla(base(), std::string(t.nombre))) << t.nombre;
    EXPECT_EQ(Consulta(base(), "SELECT Version FROM wjMaestro"), "17");
    // An older layout passes through more steps and leaves more backups. Original leaves old, ol3,
    // ol4 and ol5; NueveColumnas leaves ol3, ol4 and ol5; Con2100 and SinOrigen leave ol4 and ol5;
    // SinDatosLey2013 leaves ol5; Actual leaves none.
    EXPECT_EQ(fs::exists(dir / "Jubilmat.old"), GetParam() == Disposicion::Original);
    EXPECT_EQ(fs::exists(dir / "Jubilmat.ol3"),
              GetParam() == Disposicion::Original || GetParam() == Disposicion::NueveColumnas);
    EXPECT_EQ(fs::exists(dir / "Jubilmat.ol4"),
              GetParam() != Disposicion::Actual && GetParam() != Disposicion::SinDatosLey2013);
    EXPECT_EQ(fs::exists(dir / "Jubilmat.ol5"), GetParam() != Disposicion::Actual);
    EXPECT_EQ(Columnas(base(), "wjBases"), Columnas(actual, "wjBases"));
}

INSTANTIATE_TEST_SUITE_P(Disposiciones, TodasLasDisposiciones,
                         ::testing::Values(Disposicion::Original, Disposicion::NueveColumnas, Disposicion::Con2100,
                                           Disposicion::SinOrigen, Disposicion::SinDatosLey2013,
                                           Disposicion::Actual),
                         [](const auto& info) { return std::string(Nombre(info.param)); });

// Follows each stored modality through the steps its layout still has to pass. From NueveColumnas
// both shifts apply: '3' becomes 4 and then 5, while '2' becomes 3 and stays below the second
// shift. From Con2100 only the second applies, so 3 stays 3 and 4 becomes 5. Running a shift again
// on converted data would change the modality chosen.
TEST_F(Estructura, StoredModalitiesAreRenumberedOnceOrTwice) {
    struct Caso {
        Disposicion disposicion;
        const char* guardado;  // SQL literal
        int final;
    };
    const std::vector<Caso> casos = {
        // Text codes of the layout before step 2: up by one, then codes 4
        // and above up once more; an empty code ends as "none chosen".
        {Disposicion::NueveColumnas, "NULL", 0}, {Disposicion::NueveColumnas, "'1'", 2},
        {Disposicion::NueveColumnas, "'2'", 3},  {Disposicion::NueveColumnas, "'3'", 5},
        {Disposicion::NueveColumnas, "'4'", 6},  {Disposicion::NueveColumnas, "'5'", 7},
        // Whole numbers of the layout before step 3: only 4 and above move.
        {Disposicion::Con2100, "0", 0}, {Disposicion::Con2100, "1", 1}, {Disposicion::Con2100, "3", 3},
        {Disposicion::Con2100, "4", 5}, {Disposicion::Con2100, "6", 7},
    };
    for (const Disposicion d : {Disposicion::NueveColumnas, Disposicion::Con2100}) {
        // Each layout gets its own folder and a single start converts all its cases together. The
        // folder is deleted at the end of the pass, which is why the connection is closed at the
        // bottom of the loop.
        CarpetaTemporal carpeta;
        EstablecerCarpetaPrograma(carpeta.ruta());
        CrearInstalacion(carpeta / "JubilmatInst.mdb");
        CrearBaseDisposicion(carpeta / "Jubilmat.mdb", d);
        {
            auto db = Abrir(carpeta / "Jubilmat.mdb");
            int n = 0;
            for (const auto& c : casos)
                if (c.disposicion == d)
                    db.exec("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante, TipoJubilacion, DiasPenosidad) "
                            "VALUES (" + std::to_string(++n) + ", 'X', " + c.guardado + ", '12')");
        }
        ASSERT_TRUE(Arrancar()) << Nombre(d);
        // Counts again with the same filter and order as the insertion, so row n belongs to the
        // nth case of this layout. Changing one loop without the other would compare rows with the
        // wrong cases.
        int n = 0;
        for (const auto& c : casos) {
            if (c.disposicion != d) continue;
            const std::string fila = std::to_string(++n);
            // Value and storage type are checked together: a number left as text would give "5
            // text" instead of "5 integer", and a null would make the whole expression null.
            EXPECT_EQ(Consulta(carpeta / "Jubilmat.mdb",
                               "SELECT TipoJubilacion || ' ' || typeof(TipoJubilacion) FROM wjDatosPerson WHERE "
                               "NumSupuesto=" + fila),
                      std::to_string(c.final) + " integer")
                << Nombre(d) << " " << c.guardado;
            // Days of hazardous work are whole numbers after step 2.
            EXPECT_EQ(Consulta(carpeta / "Jubilmat.mdb",
                               "SELECT typeof(DiasPenosidad) FROM wjDatosPerson WHERE NumSupuesto=" + fila),
                      "integer");
        }
        cnBaseDatos.Cerrar();
    }
}

// The upgrade decides by comparing three latest figures, not whole tables. Data that differs
// elsewhere therefore stays, and so does the working database's limit date of 2009 although the
// copy has 2012.
TEST_F(Estructura, CurrentDatabaseWithTheSameLatestFiguresGetsOnlyTheVersionStamp) {
    // The copy differs everywhere except in the three latest figures, and
    // has a later limit date.
    CrearInstalacion(inst(), Edicion{.marca = 2, .tope = "31/12/2012"});
    CrearBaseDisposicion(base(), Disposicion::Actual, Edicion{.marca = 1, .tope = "31/12/2009"});
    std::map<std::string, std::vector<std::string>> antes;
    for (const auto& t : esquema::TodasLasTablas()) antes[std::string(t.nombre)] = Volcado(base(), std::string(t.nombre));

    ASSERT_TRUE(Arrancar());
    for (const auto& [t, filas] : antes) {
        // The master row is left out of the comparison because the version stamp changes it; it is
        // checked just below.
        if (t != "wjMaestro") {
            EXPECT_EQ(Volcado(base(), t), filas) << t;
        }
    }
    EXPECT_EQ(Volcado(base(), "wjMaestro"), (std::vector<std::string>{"17|31/12/2009|"}));
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2009"));
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.old"));
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
}

// One situation for the refresh: the two editions to build, optional changes made to each file
// afterwards, and the groups expected to come from the copy.
struct CasoRefresco {
    const char* nombre;
    Edicion trabajo;
    Edicion instalacion;
    std::function<void(SQLite::Database&)> ajusteTrabajo;
    std::function<void(SQLite::Database&)> ajusteInstalacion;
    bool ipc, bases, pensiones;  // which groups take the copy's tables
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoRefresco. Without it a failing case would be shown as raw bytes.
void PrintTo(const CasoRefresco& c, std::ostream* os) { *os << c.nombre; }

class Refresco : public Estructura, public ::testing::WithParamInterface<CasoRefresco> {};

TEST_P(Refresco, ReplacesExactlyTheGroupsWhoseLatestFigureDiffers) {
    const auto& c = GetParam();
    CrearInstalacion(inst(), c.instalacion);
    CrearBaseDisposicion(base(), Disposicion::Actual, c.trabajo);
    // An empty std::function throws when called, so a case without an adjustment is skipped here.
    if (c.ajusteTrabajo) {
        auto db = Abrir(base());
        c.ajusteTrabajo(db);
    }
    if (c.ajusteInstalacion) {
        auto db = Abrir(inst());
        c.ajusteInstalacion(db);
    }
    // Taken after the adjustments and before the start, so a group that must stay is compared with
    // the data the start really met, nulls and emptied tables included.
    std::map<std::string, std::vector<std::string>> antes;
    for (const auto& t : todasLasReferencias()) antes[t] = Volcado(base(), t);

    ASSERT_TRUE(Arrancar());
    // Looks at every table of a group, not only the one holding the figure, so a group copied in
    // part fails either way.
    const auto comprobar = [&](const std::vector<std::string>& grupo, bool copiado) {
        for (const auto& t : grupo) {
            if (copiado) {
                EXPECT_EQ(Volcado(base(), t), Volcado(inst(), t)) << t << " debía copiarse";
            } else {
                EXPECT_EQ(Volcado(base(), t), antes[t]) << t << " debía quedar igual";
            }
        }
    };
    comprobar(kTablasIpc, c.ipc);
    comprobar(kTablasBases, c.bases);
    comprobar(kTablasPensiones, c.pensiones);
}

// Blanks the cell that serves as the latest index figure. The cases using it set the copy's figure
// to 200, which would otherwise cause a refresh.
const auto nuloUltimoIpc = [](SQLite::Database& db) { db.exec("UPDATE wjIpc01 SET M12=NULL WHERE Ano=2007"); };

// A difference of a tenth, 104.2 against 104.3, is enough to replace a group. A null figure on
// either side counts as equal, so nothing is copied. An empty table is treated by side: empty in
// the working database, the whole group is filled; empty in the copy, the group is kept, so good
// data is never replaced by nothing.
INSTANTIATE_TEST_SUITE_P(
    Casos, Refresco,
    ::testing::Values(
        CasoRefresco{"NuevoIpc", {.marca = 1, .ultimoIpc = 104.2}, {.marca = 2, .ultimoIpc = 104.3}, {}, {},
                     true, false, false},
        CasoRefresco{"NuevaBaseMinima", {.marca = 1, .ultimoMinGen = 570.6}, {.marca = 2, .ultimoMinGen = 600.0},
                     {}, {}, false, true, false},
        CasoRefresco{"NuevaPensionMinima", {.marca = 1}, {.marca = 2, .ultimoMinCon65 = 700.0}, {}, {}, false,
                     false, true},
        CasoRefresco{"TodoNuevo", {.marca = 1}, {.marca = 2, .ultimoIpc = 1, .ultimoMinGen = 2, .ultimoMinCon65 = 3},
                     {}, {}, true, true, true},
        CasoRefresco{"IpcNuloEnLaBaseCuentaComoIgual", {.marca = 1}, {.marca = 2, .ultimoIpc = 200}, nuloUltimoIpc,
                     {}, false, false, false},
        CasoRefresco{"IpcNuloEnLaCopiaCuentaComoIgual", {.marca = 1}, {.marca = 2, .ultimoIpc = 200}, {},
                     nuloUltimoIpc, false, false, false},
        CasoRefresco{"TablaVaciaEnLaBaseSeLlena", {.marca = 1}, {.marca = 2},
                     [](SQLite::Database& db) { db.exec("DELETE FROM wjMaxMinJub"); }, {}, false, false, true},
        CasoRefresco{"TablaVaciaEnLaCopiaNoBorraNada", {.marca = 1}, {.marca = 2, .ultimoMinGen = 1},
                     {}, [](SQLite::Database& db) { db.exec("DELETE FROM wjMaxMin"); }, false, false, false}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Having no installation copy is not a failure: the start succeeds in silence, but converts
// nothing even in the oldest layout, makes no backup and leaves the limit date empty.
TEST_F(Estructura, WithoutInstallationCopyTheDatabaseIsLeftAlone) {
    CrearBaseDisposicion(base(), Disposicion::Original);
    escenariosAntiguos(base());
    const std::string original = LeerArchivo(base());
    ASSERT_TRUE(Arrancar());
    EXPECT_TRUE(grabadora.mensajes.empty());
    cnBaseDatos.Cerrar();
    EXPECT_EQ(LeerArchivo(base()), original);
    EXPECT_TRUE(fTopeSupuesto.vacia());
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.old"));
}

// The second box is compared whole because its error part is empty. The first box ends in the
// database's own message, so only its beginning and a telling fragment are checked.
const std::string kSegundaCaja = "Formulario: Arranque\r\nProcedimiento: No ha sido posible crear la estructura "
                                 "nueva\r\n \r\nError \r\n";

TEST_F(Estructura, FailureInStep2PutsBackTheDatabaseOfBeforeStep2) {
    CrearInstalacion(inst(), Edicion{.marca = 2});
    {
        // The copy's projected bases lack columns: step 2 fails at its end.
        auto db = Abrir(inst());
        db.exec("DROP TABLE wjMaxMin2100");
        db.exec("CREATE TABLE wjMaxMin2100 (Mes CHAR(2), Ano CHAR(4))");
    }
    CrearBaseDisposicion(base(), Disposicion::Original, Edicion{.marca = 1});
    escenariosAntiguos(base());
    const std::string original = LeerArchivo(base());

    EXPECT_FALSE(Arrancar());
    // A failed upgrade leaves the connection closed, so callers cannot go on working with it after
    // a false result.
    EXPECT_FALSE(cnBaseDatos.Abierta());
    ASSERT_EQ(grabadora.mensajes.size(), 2u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Atención");
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(grabadora.mensajes[0].texto.rfind(
                  "Formulario: oI\r\nProcedimiento: PintarPantalla Estructura nueva\r\n \r\nError ", 0),
              0u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("wjMaxMin2100"), std::string::npos) << grabadora.mensajes[0].texto;
    EXPECT_EQ(grabadora.mensajes[1].texto, kSegundaCaja);

    // The backup of before step 2 took the database's name: step 1 and the
    // version stamp are there, step 2 is not.
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
    EXPECT_EQ(LeerArchivo(dir / "Jubilmat.old"), original);
    EXPECT_EQ(Columnas(base(), "wjDatosPerson").size(), 9u);
    EXPECT_EQ(Consulta(base(), "SELECT group_concat(Regimen) FROM wjPeriodos WHERE NumSupuesto=1"),
              "General,Carbón,Autónomos,Agrario ajena");
    EXPECT_EQ(Consulta(base(), "SELECT Version FROM wjMaestro"), "17");
    // Tables that step 2 brings are absent because the whole file was exchanged for its backup.
    // The modalities are still null for the same reason; a finished step 2 would have made them 0.
    EXPECT_FALSE(TieneTabla(base(), "wjIpc2100"));
    EXPECT_FALSE(TieneTabla(base(), "wjFicticios2100"));
    EXPECT_EQ(Consulta(base(), "SELECT count(*) FROM wjDatosPerson WHERE TipoJubilacion IS NULL"), "2");
}

// Here recovery comes from the rollback and not from exchanging files: the backup stays under its
// own name, and no ol3 exists because step 2 was never reached.
TEST_F(Estructura, FailureInStep1LeavesNothingHalfDone) {
    CrearInstalacion(inst(), Edicion{.marca = 2});
    CrearBaseDisposicion(base(), Disposicion::Original, Edicion{.marca = 1});
    {
        // A periods table without Empresa: step 1 fails after having dropped
        // and added columns and renamed regimes.
        auto db = Abrir(base());
        db.exec("DROP TABLE wjPeriodos");
        db.exec("CREATE TABLE wjPeriodos (NumSupuesto INTEGER, Regimen CHAR(3), Desde DATE, Hasta DATE, Dias VARCHAR(20))");
        db.exec("INSERT INTO wjPeriodos VALUES (1, 'GEN', '01/01/1970', '31/12/1979', '3652')");
    }
    const std::string original = LeerArchivo(base());
    EXPECT_FALSE(Arrancar());
    ASSERT_EQ(grabadora.mensajes.size(), 2u);
    EXPECT_NE(grabadora.mensajes[0].texto.find("No existe la columna"), std::string::npos) << grabadora.mensajes[0].texto;
    EXPECT_EQ(grabadora.mensajes[1].texto, kSegundaCaja);
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
    EXPECT_EQ(LeerArchivo(dir / "Jubilmat.old"), original);
    // The transaction took every change back.
    EXPECT_EQ(Columnas(base(), "wjDatosPerson").size(), 8u);
    EXPECT_EQ(Consulta(base(), "SELECT Regimen FROM wjPeriodos"), "GEN");
    // The backup still holds the master row of before the start, so equality shows that the
    // version stamp was not written either.
    EXPECT_EQ(Volcado(base(), "wjMaestro"), Volcado(dir / "Jubilmat.old", "wjMaestro"));
}

// Covers a missing row, a null date and a date in another form. The last is a real calendar date,
// but only day/month/year is accepted, and the message quotes the text found.
TEST_F(Estructura, MasterRowThatCannotBeReadEndsTheStart) {
    struct Caso { const char* nombre; const char* sql; const char* motivo; };
    for (const Caso c : {Caso{"sin fila", "DELETE FROM wjMaestro", "wjMaestro no tiene ninguna fila"},
                         Caso{"fecha nula", "UPDATE wjMaestro SET TopeSupuesto=NULL", "TopeSupuesto"},
                         Caso{"otra forma", "UPDATE wjMaestro SET TopeSupuesto='2009-12-31'", "«2009-12-31»"}}) {
        CarpetaTemporal carpeta;
        EstablecerCarpetaPrograma(carpeta.ruta());
        CrearInstalacion(carpeta / "JubilmatInst.mdb");
        CrearBaseDisposicion(carpeta / "Jubilmat.mdb", Disposicion::Actual);
        { auto db = Abrir(carpeta / "Jubilmat.mdb"); db.exec(c.sql); }
        // The recorder gathers messages for the whole test, so it is emptied to make the count of
        // two belong to this case alone.
        grabadora.mensajes.clear();
        EXPECT_FALSE(Arrancar()) << c.nombre;
        ASSERT_EQ(grabadora.mensajes.size(), 2u) << c.nombre;
        EXPECT_NE(grabadora.mensajes[0].texto.find(c.motivo), std::string::npos) << grabadora.mensajes[0].texto;
    }
}

}  // namespace
