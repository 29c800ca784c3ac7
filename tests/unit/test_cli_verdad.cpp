// The command line's exit status tells the truth: 0 only for the result of
// the scenario exactly as given (stored whole with --db), 2 for a refusal
// that names the key, 1 for any failure; nothing half-stored, every line of
// a batch answered, output that cannot be written is a failure.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "bases_prueba.h"

namespace fs = std::filesystem;
using nlohmann::json;
using prueba::CarpetaTemporal;

namespace {

bool contiene(const std::string& texto, const std::string& trozo) { return texto.find(trozo) != std::string::npos; }

struct Ejecucion {
    // Stays -1 when the shell did not end by exiting, a value no real exit status can have.
    int codigo = -1;
    std::string salida, error;
};

// Read in binary, so that two readings of a database can be compared byte by byte. A file that
// cannot be opened gives an empty text and no error.
std::string leer(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the text is on file before a command is started on it.
void escribirArchivo(const fs::path& p, const std::string& texto) { std::ofstream(p, std::ios::binary) << texto; }

// Runs the command through the shell. `argumentos` follow "calcular
// --instalacion <copy>" and may carry redirections; standard output and
// error are kept apart. `entorno` goes before the command (VAR=value).
Ejecucion ejecutar(const CarpetaTemporal& dir, const std::string& argumentos, const std::string& entorno = "",
                   bool conInstalacion = true) {
    // Both files are removed again before returning, so tests that list the folder afterwards see
    // what the command left and not what this helper made.
    const fs::path out = dir / "stdout.txt", err = dir / "stderr.txt";
    std::string orden = entorno + " " + JUB_CLI + " calcular ";
    if (conInstalacion) orden += std::string("--instalacion ") + JUB_INSTALACION_MDB + " ";
    orden += argumentos;
    // The caller's own redirection is recognised by " > " with its spaces. Standard output then
    // goes where the caller says and r.salida comes back empty.
    if (!contiene(argumentos, " > ")) orden += " > " + out.string();
    // With no input given, the command meets the end of the file at once and cannot sit waiting
    // for the terminal.
    if (!contiene(argumentos, " < ")) orden += " < /dev/null";
    orden += " 2> " + err.string();
    const int estado = std::system(orden.c_str());
    Ejecucion r;
    r.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    r.salida = leer(out);
    r.error = leer(err);
    fs::remove(out);
    fs::remove(err);
    return r;
}

// Born on 10/03/1943 and retiring on 10/03/2008, exactly 65 years. "OpcionJubilacion" is left out
// on purpose: a scenario built from this alone is refused until conModalidad adds it.
json persona(json periodos) {
    return {{"Nombre", "PRUEBA"}, {"FNacimiento", "10/03/1943"}, {"fJubilacion", "10/03/2008"},
            {"periodos", std::move(periodos)}, {"Conyuge", 1}};
}
// Without "TiempoParcial" the period counts as full time; a test that needs part time adds the key
// to the returned object.
json periodo(const char* desde, const char* hasta, const char* empresa = "ACME") {
    return {{"Regimen", "General"}, {"Empresa", empresa}, {"Desde", desde}, {"Hasta", hasta}};
}
// 38 years in one job up to the retirement at 65: ordinary and partial
// retirement are offered.
json rosa() { return persona({periodo("01/01/1970", "10/03/2008")}); }
// Takes the scenario by value, so the caller's object keeps the choice it had.
json conModalidad(json e, int opcion) {
    e["OpcionJubilacion"] = opcion;
    return e;
}

// With the default name a second call in the same folder replaces the first scenario. A test that
// needs two at once has to name them.
fs::path escenario(const CarpetaTemporal& dir, const json& e, const char* nombre = "e.json") {
    escribirArchivo(dir / nombre, e.dump());
    return dir / nombre;
}

// Every stored row of the scenario tables, and the auto-numbering.
std::vector<std::string> supuestosGuardados(const fs::path& db) {
    // A table that does not exist adds no rows. The case that drops wjPeriodos can therefore still
    // be compared before and after.
    std::vector<std::string> r;
    for (const char* t : {"wjDatosPerson", "wjPeriodos", "wjBases"})
        if (prueba::TieneTabla(db, t))
            for (auto& fila : prueba::Volcado(db, t)) r.push_back(std::string(t) + ": " + fila);
    // SQLite does not lower this counter when a row is deleted. An insert undone by a DELETE
    // instead of a rollback would leave the rows equal but the counter changed, and be noticed
    // here.
    r.push_back("secuencia: " + prueba::Consulta(db, "SELECT coalesce(max(seq), 0) FROM sqlite_sequence "
                                                     "WHERE name='wjDatosPerson'"));
    return r;
}

// A working database made from the installation copy, then changed.
fs::path baseDeTrabajo(const CarpetaTemporal& dir, const std::string& cambio = "", const char* nombre = "t.mdb") {
    // Overwriting lets a loop call this for each case and start from an unchanged copy again.
    const fs::path db = dir / nombre;
    fs::copy_file(JUB_INSTALACION_MDB, db, fs::copy_options::overwrite_existing);
    // The connection is a temporary: it is closed when the statement ends, so the command finds
    // the file with no other user. One text may hold several statements separated by semicolons.
    if (!cambio.empty()) SQLite::Database(db.string(), SQLite::OPEN_READWRITE).exec(cambio);
    return db;
}

// Reads the cap from the installation copy, so the expected pension follows the reference data and
// needs no figure written here.
float tope(const char* ano) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT Tope FROM wjMaxMinJub2100 WHERE Ano=?");
    q.bind(1, ano);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a number.
    EXPECT_TRUE(q.executeStep());
    return static_cast<float>(q.getColumn(0).getDouble());
}

// A case with a maximum bases fill: capped at the year's cap.
json capada() {
    // The worker turns 65 shortly before retiring, and the bases are filled with maximums, so the
    // pension reaches the 2012 cap. It can be compared with tope("2012") without repeating the
    // calculation.
    json e = {{"Nombre", "ANA"}, {"FNacimiento", "15/05/1947"}, {"fJubilacion", "31/05/2012"},
              {"periodos", {periodo("01/02/1970", "31/05/2012")}}, {"bases", {{"relleno", "Máximas"}}},
              {"OpcionJubilacion", 1}};
    return e;
}


}  // namespace

// ---- The flow reaches the summary with the person's own choices ------------

TEST(LineaDeOrdenesVerdad, WhatAWindowRefusesIsRefusedWithItsMessageAndItsKey) {
    CarpetaTemporal dir;
    // The percentage goes in as text, so that wrongly typed values such as "1.2.3" can reach the
    // check of the window.
    auto parcial = [](const char* porcentaje, int opcion) {
        json e = conModalidad(rosa(), opcion);
        e["PorcentajeJubParcial"] = porcentaje;
        return e;
    };
    // Puts a single month in "bases" and no "relleno", so the refusal can be about that month
    // alone.
    auto base = [](json e, const char* ano, const char* mes, const char* texto) {
        e["bases"] = {{"meses", {{{"Ano", ano}, {"Mes", mes}, {"Base", texto}}}}};
        return e;
    };
    // Contributions end in 2004: the months from 2005 have no contribution.
    const json conLaguna = conModalidad(persona({periodo("01/01/1970", "31/12/2004")}), 1);
    // The key is present but empty. That passes the reader, which refuses an absent "Nombre", and
    // must be stopped later by the window's own check.
    json sinNombre = conModalidad(rosa(), 1);
    sinNombre["Nombre"] = "";
    json penosidad = conModalidad(rosa(), 1);
    penosidad["DiasPenosidad"] = 9491;
    // Less than 30 % of the day between 1993 and 1998 does not count: the
    // window says so and keeps the focus where it was (on the regime after
    // a period was added, on no box of a period before).
    json parcialCorto = periodo("01/01/1995", "31/12/1996", "BETA");
    parcialCorto["TiempoParcial"] = "20";
    // The same short period is placed second here and first in the next scenario, so the message
    // has to number it 2 and then 1.
    const json corto2 = conModalidad(persona({periodo("01/01/1970", "31/12/1994"), parcialCorto}), 1);
    const json corto1 = conModalidad(persona({parcialCorto}), 1);
    // Every text in trozos has to appear in the error: usually the key or the month, and the
    // window's own message. Note that "2O" ends in a letter O, not a zero, and that "25,555" has
    // six characters where five are allowed.
    struct Caso {
        json escenario;
        std::vector<std::string> trozos;
    } casos[] = {
        {parcial("85", 3), {"\"PorcentajeJubParcial\"", "El porcentaje de jornada ha de estar entre un 15% y un 75%."}},
        {parcial("2O", 3), {"\"PorcentajeJubParcial\"", "Introduzca sólo caracteres numéricos"}},
        {parcial("1.2.3", 4), {"\"PorcentajeJubParcial\"", "Introduzca punto o coma sólo para separar los decimales"}},
        {base(conModalidad(rosa(), 1), "2007", "05", "abc"),
         {"05/2007", "\"abc\"", "Esta base no tiene formato numérico"}},
        {base(conModalidad(rosa(), 1), "2007", "05", "99999"),
         {"05/2007", "\"99999\"", "La base de cotización introducida es superior a la base máxima."}},
        {base(conLaguna, "2006", "06", "1500"),
         {"06/2006", "\"1500\"", "La base de cotización supera la base mínima y no tiene cotizaciones en este mes"}},
        {base(conModalidad(rosa(), 1), "1990", "05", "1000"), {"05/1990", "no pertenece al periodo de bases"}},
        {sinNombre, {"\"Nombre\"", "Introduzca un nombre que identifique el supuesto"}},
        {penosidad, {"\"DiasPenosidad\": Revise el número de días de bonificación."}},
        {parcial("25,555", 3), {"\"PorcentajeJubParcial\": \"25,555\" tiene más de 5 caracteres."}},
        // The refusal names the percentage, which it concerns, wherever the
        // focus was.
        {corto2, {"Periodo 2 (\"TiempoParcial\"): Las cotizaciones a tiempo parcial inferiores a"}},
        {corto1, {"Periodo 1 (\"TiempoParcial\"): Las cotizaciones a tiempo parcial inferiores a"}},
        {rosa(), {"\"OpcionJubilacion\"", "Debe seleccionar una modalidad de jubilación"}},
        {conModalidad(persona(json::array()), 1), {"\"periodos\"", "Debe introducir periodos laborales"}},
    };
    for (const auto& c : casos) {
        const auto r = ejecutar(dir, escenario(dir, c.escenario).string());
        EXPECT_EQ(r.codigo, 2) << c.escenario.dump() << "\n" << r.error;
        // A refusal goes to standard error alone, so a program that reads the result never
        // receives half of one.
        EXPECT_TRUE(r.salida.empty()) << r.salida.substr(0, 200);
        for (const auto& t : c.trozos) EXPECT_TRUE(contiene(r.error, t)) << t << "\n" << r.error;
        EXPECT_FALSE(contiene(r.error, "sin mensaje")) << r.error;
    }
    // The same choices within the window's limits give the result.
    const auto bien = ejecutar(dir, escenario(dir, parcial("25", 3)).string());
    // The same option 3 was refused above with "85" and passes with "25", which lies between 15
    // and 75: the percentage was the reason for that refusal.
    ASSERT_EQ(bien.codigo, 0) << bien.error;
    EXPECT_EQ(json::parse(bien.salida)["pantallaFinal"], "frmResumen");
}

// ---- Failures are failures, and nothing is half-stored ----------------------------

TEST(LineaDeOrdenesVerdad, AFailedSaveOrStepIsAnErrorAndTheDatabaseStaysAsItWas) {
    CarpetaTemporal dir;
    struct Caso {
        // SQL that spoils the working copy before the run. The triggers stop the save at different
        // depths: at the periods, at the bases, and at a later update that sets TipoJubilacion to
        // 1. RAISE(ABORT) undoes just its own statement, so rows written before it disappear only
        // if the whole save is rolled back.
        const char* cambio;
        const char* trozo;
    } casos[] = {
        {"CREATE TRIGGER t BEFORE INSERT ON wjPeriodos BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "No se ha podido guardar el supuesto"},
        {"CREATE TRIGGER t BEFORE INSERT ON wjBases BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "Los datos no cumplen una restricción de la base de datos"},
        {"CREATE TRIGGER t BEFORE UPDATE ON wjDatosPerson WHEN NEW.TipoJubilacion = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END",
         "No se ha podido guardar el supuesto"},
        {"DROP TABLE wjPeriodos", "le falta la tabla wjPeriodos"},
        {"ALTER TABLE wjBases DROP COLUMN Total", "le falta la columna Total"},
        // A reference row the calculation needs.
        {"DELETE FROM wjIpc2100 WHERE Ano = 2005", "No existe el IPC del año 2005"},
        {"DELETE FROM wjMaxMinJub2100 WHERE Ano = '2012'", "No existe el tope de pensiones del año 2012"},
    };
    for (const auto& c : casos) {
        const fs::path db = baseDeTrabajo(dir, c.cambio);
        // One scenario stored before, by a run that worked.
        SQLite::Database(db.string(), SQLite::OPEN_READWRITE)
            .exec("INSERT INTO wjDatosPerson (Solicitante, fNacimiento, fJubilacion) "
                  "VALUES ('ANTES', '01/01/1950', '01/01/2015')");
        // Taken after the earlier scenario was inserted, so that both its row and the advanced
        // counter belong to the state to be kept.
        const auto antes = supuestosGuardados(db);
        const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
        EXPECT_EQ(r.codigo, 1) << c.cambio << "\n" << r.error;
        // The calculation may be well under way when the step fails, yet no part of a result may
        // have been printed.
        EXPECT_TRUE(r.salida.empty()) << c.cambio << "\n" << r.salida.substr(0, 200);
        EXPECT_TRUE(contiene(r.error, c.trozo)) << c.cambio << "\n" << r.error;
        EXPECT_EQ(supuestosGuardados(db), antes) << c.cambio;
    }
}

TEST(LineaDeOrdenesVerdad, AReadOnlyFolderIsAFailureSaidInSpanish) {
    CarpetaTemporal dir;
    fs::create_directory(dir / "solo");
    const fs::path db = baseDeTrabajo(dir, "", "solo/t.mdb");
    // The file itself can be written by anyone; it is the folder that cannot. SQLite has to create
    // its journal beside the database, so a save fails even though the file's own permissions
    // allow it.
    fs::permissions(db, fs::perms(0666));
    fs::permissions(dir / "solo", fs::perms(0555));
    const std::string antes = leer(db);
    // The superuser may write in any folder: the command runs as an
    // unprivileged user then.
    const std::string comoUsuario = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const std::string e = escenario(dir, capada()).string();
    // The first database exists and cannot be saved to; the second does not exist and cannot be
    // created. They fail at different points and have different messages.
    struct Caso {
        fs::path base;
        const char* trozo;
    } casos[] = {{db, "solo lectura"}, {dir / "solo" / "nueva.mdb", "Permiso denegado"}};
    for (const auto& c : casos) {
        const auto r = ejecutar(dir, "--db " + c.base.string() + " " + e, comoUsuario);
        EXPECT_EQ(r.codigo, 1) << c.base << "\n" << r.error;
        EXPECT_TRUE(contiene(r.error, c.trozo)) << r.error;
        EXPECT_TRUE(r.salida.empty());
    }
    EXPECT_EQ(leer(db), antes);
    EXPECT_FALSE(fs::exists(dir / "solo" / "nueva.mdb"));
    // An ordinary user cannot delete a file from a folder without write permission, so the
    // permission is given back at the end.
    fs::permissions(dir / "solo", fs::perms(0755));
}

TEST(LineaDeOrdenesVerdad, ARefusedRunLeavesTheWorkingDatabaseAsItWasAndAGoodOneStoresItWhole) {
    CarpetaTemporal dir;
    const fs::path db = baseDeTrabajo(dir);
    // The second period ends after the retirement: refused on "Añadir".
    json e = conModalidad(persona({periodo("01/01/1970", "31/12/1999"), periodo("01/01/2000", "31/12/2009", "OTRA")}), 1);
    const auto antes = supuestosGuardados(db);
    const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, e).string());
    EXPECT_EQ(r.codigo, 2) << r.error;
    EXPECT_TRUE(contiene(r.error, "Periodo 2")) << r.error;
    // The first period is valid and comes before the refused one. It must not remain stored, nor
    // may the person it belongs to.
    EXPECT_EQ(supuestosGuardados(db), antes);

    const auto bien = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    ASSERT_EQ(bien.codigo, 0) << bien.error;
    // These counts cover the whole tables, so one person and one period also show that the refused
    // run above left nothing behind.
    EXPECT_EQ(prueba::Consulta(db, "SELECT count(*) FROM wjDatosPerson"), "1");
    EXPECT_EQ(prueba::Consulta(db, "SELECT count(*) FROM wjPeriodos"), "1");
    EXPECT_EQ(prueba::Consulta(db, "SELECT count(*) FROM wjBases"), "180");
    EXPECT_EQ(prueba::Consulta(db, "SELECT TipoJubilacion FROM wjDatosPerson"), "1");
}

// ---- --db gets the start of the program ----------------------------------------------

TEST(LineaDeOrdenesVerdad, AStaleWorkingDatabaseGetsTheReferenceFiguresOfTheInstallationCopy) {
    CarpetaTemporal dir;
    // An older edition: its latest minimum differs, and its caps are half.
    const fs::path db = baseDeTrabajo(dir,
                                      "UPDATE wjMaxMinJub2100 SET Tope = Tope / 2; "
                                      "UPDATE wjMaxMinJub SET MinCon65 = MinCon65 - 1 "
                                      "WHERE Ano = (SELECT max(Ano) FROM wjMaxMinJub)");
    const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    ASSERT_EQ(r.codigo, 0) << r.error;
    // Computed from the stale figures, the pension would stop at half of this cap. Equality shows
    // that the reference tables were brought up to date before the calculation and not after it.
    EXPECT_FLOAT_EQ(json::parse(r.salida)["resultado"]["ImportePension"].get<float>(), tope("2012"));
}

TEST(LineaDeOrdenesVerdad, AWorkingDatabaseOfTheOldestLayoutIsUpgradedBeforeTheCalculation) {
    CarpetaTemporal dir;
    const fs::path db = dir / "antigua.mdb";
    prueba::CrearBaseDisposicion(db, prueba::Disposicion::Original);
    const auto conDb = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    ASSERT_EQ(conDb.codigo, 0) << conDb.error;
    // The run without --db works from the installation copy and serves as the measure: an upgraded
    // database has to give exactly the same result.
    const auto sola = ejecutar(dir, escenario(dir, capada()).string());
    ASSERT_EQ(sola.codigo, 0) << sola.error;
    EXPECT_EQ(json::parse(conDb.salida)["resultado"], json::parse(sola.salida)["resultado"]);
    // The upgrade keeps the previous file under the added ending ".old" and gives the working one
    // the tables it lacked, such as wjIPC06.
    EXPECT_TRUE(fs::exists(dir / "antigua.mdb.old"));
    EXPECT_TRUE(prueba::TieneTabla(db, "wjIPC06"));
    EXPECT_EQ(prueba::Consulta(db, "SELECT count(*) FROM wjDatosPerson"), "1");
}

TEST(LineaDeOrdenesVerdad, ADamagedWorkingDatabaseIsRefusedAndNotWritten) {
    CarpetaTemporal dir;
    const fs::path db = baseDeTrabajo(dir);
    // The header of the first page of the bases table is overwritten.
    long pagina = 0, tamano = 0;
    {
        SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
        // SQLite counts pages from 1, so page n begins at byte (n - 1) * page size: page 3 with
        // pages of 4096 bytes starts at 8192. The inner block closes this connection before the
        // file is edited.
        pagina = d.execAndGet("SELECT rootpage FROM sqlite_master WHERE name='wjBases'").getInt();
        tamano = d.execAndGet("PRAGMA page_size").getInt();
    }
    {
        // Opened for reading and writing together; opening it for output alone would empty the
        // file.
        std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp((pagina - 1) * tamano);
        // The first byte of the header tells the kind of page, and 0xff is none of the kinds
        // SQLite knows.
        const std::string basura(12, '\xff');
        f.write(basura.data(), static_cast<std::streamsize>(basura.size()));
    }
    // Read after the damage: the command must leave even the damaged bytes as they are, without
    // attempting a repair.
    const std::string antes = leer(db);
    const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    EXPECT_EQ(r.codigo, 1) << r.error;
    EXPECT_TRUE(contiene(r.error, "está dañada")) << r.error;
    EXPECT_TRUE(r.salida.empty());
    EXPECT_EQ(leer(db), antes);
}

// ---- Batches answer every line ----------------------------------------------------------

TEST(LineaDeOrdenesVerdad, EveryLineOfABatchGetsOneAnswerInOrder) {
    CarpetaTemporal dir;
    const std::string bien = conModalidad(rosa(), 1).dump();
    // Two good lines enclose five bad ones: an empty line, a number too large for a double (the
    // limit is about 1.8e308), one of a hundred thousand digits, broken JSON and a line of blanks.
    // The empty and blank lines must be answered too, or the answers would no longer match the
    // input by position.
    const std::string lineas[] = {bien,
                                  "",
                                  R"({"Nombre": "A", "DiasPenosidad": 1e400})",
                                  R"({"DiasPenosidad": )" + std::string(100000, '7') + "}",
                                  "{no es json",
                                  "   ",
                                  bien};
    std::string entrada;
    for (const auto& l : lineas) entrada += l + "\n";
    escribirArchivo(dir / "lote.jsonl", entrada);
    // The batch can come through standard input or as a named file, and both must behave alike.
    // The " < " of the first form stops ejecutar from adding its own /dev/null.
    for (const std::string& forma : {"--lote < " + (dir / "lote.jsonl").string(), "--lote " + (dir / "lote.jsonl").string()}) {
        const auto r = ejecutar(dir, forma);
        // One refused line is enough for 2, even though other lines gave a result.
        EXPECT_EQ(r.codigo, 2) << forma << "\n" << r.error;
        std::istringstream salida(r.salida);
        std::vector<json> respuestas;
        for (std::string l; std::getline(salida, l);) respuestas.push_back(json::parse(l));
        // Has to stop the test on failure, since the answers at 0 and 6 are read by position
        // below.
        ASSERT_EQ(respuestas.size(), std::size(lineas)) << forma << "\n" << r.salida.substr(0, 500);
        for (std::size_t i = 0; i < respuestas.size(); ++i) {
            const bool esResultado = i == 0 || i == 6;
            EXPECT_EQ(respuestas[i].contains("resultado"), esResultado) << i;
            if (!esResultado) {
                // Lines are counted from 1 for the user: the empty second line is at index 1 and
                // answers "linea": 2.
                EXPECT_EQ(respuestas[i]["linea"], i + 1);
                EXPECT_TRUE(respuestas[i].contains("rechazo")) << respuestas[i];
            }
        }
        // The same scenario before and after five refusals gives the same answer, so nothing of a
        // refused line is carried over to the next.
        EXPECT_EQ(respuestas[0], respuestas[6]);
    }
}

TEST(LineaDeOrdenesVerdad, ABatchGoesOnAfterAFailedLineAndEndsWithOne) {
    CarpetaTemporal dir;
    // The trigger acts on an update and not on the insert, so the row of "FALLA" may already be in
    // the table when its save fails. It has to be taken out again.
    const fs::path db = baseDeTrabajo(
        dir, "CREATE TRIGGER t BEFORE UPDATE ON wjDatosPerson WHEN NEW.Solicitante = 'FALLA' "
             "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
    json falla = conModalidad(rosa(), 1);
    falla["Nombre"] = "FALLA";
    escribirArchivo(dir / "lote.jsonl", conModalidad(rosa(), 1).dump() + "\n" + falla.dump() + "\n" +
                                            conModalidad(rosa(), 1).dump() + "\n");
    const auto r = ejecutar(dir, "--db " + db.string() + " --lote " + (dir / "lote.jsonl").string());
    // A failure of the program gives 1, unlike the refusals of the previous test, which give 2.
    EXPECT_EQ(r.codigo, 1) << r.error;
    std::istringstream salida(r.salida);
    std::vector<json> respuestas;
    for (std::string l; std::getline(salida, l);) respuestas.push_back(json::parse(l));
    ASSERT_EQ(respuestas.size(), 3u);
    EXPECT_TRUE(respuestas[0].contains("resultado"));
    EXPECT_EQ(respuestas[1]["linea"], 2);
    // A failure is answered under "error" and a refusal under "rechazo", so a reader can tell
    // which of the two happened without reading the message.
    EXPECT_TRUE(contiene(respuestas[1]["error"].get<std::string>(), "No se ha podido guardar el supuesto"));
    EXPECT_TRUE(respuestas[2].contains("resultado"));
    // Each line is saved on its own: the first stays stored although the second failed, the third
    // is still added, and "FALLA" is missing from the list.
    EXPECT_EQ(prueba::Consulta(db, "SELECT group_concat(Solicitante) FROM wjDatosPerson"), "PRUEBA,PRUEBA");
}

// ---- Output that cannot be written ----------------------------------------------------------

TEST(LineaDeOrdenesVerdad, OutputThatCannotBeWrittenIsAFailure) {
    CarpetaTemporal dir;
    const std::string e = escenario(dir, conModalidad(rosa(), 1)).string();
    escribirArchivo(dir / "lote.jsonl", conModalidad(rosa(), 1).dump() + "\n");
    for (const std::string& args : {e, "--lote " + (dir / "lote.jsonl").string(), std::string("--help")}) {
        // On Linux every write to /dev/full fails as if the disk had no space left. The help text
        // is held to the same rule as a result.
        const auto lleno = ejecutar(dir, args + " > /dev/full");
        EXPECT_EQ(lleno.codigo, 1) << args;
        EXPECT_TRUE(contiene(lleno.error, "No se ha podido escribir el resultado")) << lleno.error;
    }
    // A reader that has gone away: the status of the command, not the pipe's.
    const std::string orden = std::string("bash -c '") + JUB_CLI + " calcular --instalacion " + JUB_INSTALACION_MDB +
                              " " + e + " 2>/dev/null | true; exit ${PIPESTATUS[0]}'";
    // PIPESTATUS belongs to bash, hence the explicit bash; plain sh would report the status of
    // `true`. The expected 1 also shows that the command is not killed by SIGPIPE, which would
    // give 128 + 13 = 141.
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
}

// ---- The report never destroys a file ----------------------------------------------------------

TEST(LineaDeOrdenesVerdad, TheReportRefusesATargetItWouldDestroy) {
    CarpetaTemporal dir;
    const fs::path db = baseDeTrabajo(dir);
    const std::string e = escenario(dir, capada()).string();
    escribirArchivo(dir / "notas.txt", "mis notas");
    const std::string baseAntes = leer(db);
    // The targets are the working database, the same file spelled through ".", the installation
    // copy, a file that is no report, and the scenario being read. The second case shows that the
    // comparison is of files and not of path texts.
    struct Caso {
        std::string args;
        fs::path protegido;
    } casos[] = {
        {"--db " + db.string() + " --pdf " + db.string(), db},
        {"--db " + db.string() + " --pdf " + (dir.ruta() / "." / "t.mdb").string(), db},
        {"--pdf " + std::string(JUB_INSTALACION_MDB), JUB_INSTALACION_MDB},
        {"--pdf " + (dir / "notas.txt").string(), dir / "notas.txt"},
        {"--pdf " + e, e},
    };
    for (const auto& c : casos) {
        // Read anew for each case, because the protected file changes from one to the next.
        const std::string antes = leer(c.protegido);
        const auto r = ejecutar(dir, c.args + " " + e);
        EXPECT_EQ(r.codigo, 2) << c.args << "\n" << r.error;
        EXPECT_TRUE(contiene(r.error, "El informe no puede escribirse")) << r.error;
        EXPECT_EQ(leer(c.protegido), antes) << c.args;
    }
    EXPECT_EQ(leer(db), baseAntes);

    // An earlier report is replaced whole, and nothing else is left behind.
    escribirArchivo(dir / "informe.pdf", "%PDF-1.4 viejo");
    // The old file begins like a PDF and may be replaced, while notas.txt above may not. The
    // offscreen platform lets Qt paint without a display.
    const auto r = ejecutar(dir, "--pdf " + (dir / "informe.pdf").string() + " " + e, "QT_QPA_PLATFORM=offscreen");
    ASSERT_EQ(r.codigo, 0) << r.error;
    const std::string pdf = leer(dir / "informe.pdf");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    // The old file had 14 characters, so this size can only come from a newly painted report.
    EXPECT_GT(pdf.size(), 1000u);
    // The report is first made under a name that begins with ".informe.pdf" in the same folder;
    // none may remain after a good run.
    for (const auto& entrada : fs::directory_iterator(dir.ruta()))
        EXPECT_FALSE(entrada.path().filename().string().starts_with(".informe.pdf")) << entrada.path();
}

// ---- Options are checked ------------------------------------------------------------------------

TEST(LineaDeOrdenesVerdad, MistakenOptionsAreRefusedInSpanish) {
    CarpetaTemporal dir;
    const std::string e = escenario(dir, conModalidad(rosa(), 1)).string();
    // The pair \"\" reaches the shell as an empty argument, which is different from the missing
    // value in the case that ends in "--db".
    struct Caso {
        std::string args;
        const char* trozo;
    } casos[] = {
        {"--db \"\" " + e, "La opción --db necesita el nombre de un archivo"},
        {"--pdf \"\" " + e, "La opción --pdf necesita el nombre de un archivo"},
        {"--lote " + (dir / "no-existe.jsonl").string(), "No se puede leer el archivo"},
        {"--nada " + e, "Sobran argumentos"},
        {e + " otro.json", "Sobran argumentos"},
        {e + " --db", "le falta su valor"},
        {"", "Indique el archivo del escenario"},
    };
    for (const auto& c : casos) {
        const auto r = ejecutar(dir, c.args);
        EXPECT_EQ(r.codigo, 2) << c.args << "\n" << r.error;
        EXPECT_TRUE(contiene(r.error, c.trozo)) << c.args << "\n" << r.error;
        // Words from the English messages of a command line parser: the user must be given the
        // Spanish text without them.
        for (const char* ingles : {"The following", "required", "Run with", "not expected", "missing"})
            EXPECT_FALSE(contiene(r.error, ingles)) << c.args << "\n" << r.error;
    }
    // Started directly because ejecutar always adds "calcular", and here that very word has to be
    // missing.
    const int estado = std::system((std::string(JUB_CLI) + " > /dev/null 2> " + (dir / "e.txt").string()).c_str());
    EXPECT_EQ(WEXITSTATUS(estado), 2);
    EXPECT_TRUE(contiene(leer(dir / "e.txt"), "Falta la orden: calcular")) << leer(dir / "e.txt");
}

TEST(LineaDeOrdenesVerdad, AnInvalidInstallationCopyIsRefusedAndLeavesNoWorkingFile) {
    CarpetaTemporal dir;
    const std::string e = escenario(dir, conModalidad(rosa(), 1)).string();
    escribirArchivo(dir / "texto.mdb", "no soy una base de datos");
    // A sound SQLite file with none of the program's tables: being a database is not enough to be
    // taken as an installation copy. The text file and the missing one cover the other two ways to
    // fail.
    SQLite::Database(( dir / "vacia.mdb").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
        .exec("CREATE TABLE x (a)");
    for (const char* copia : {"texto.mdb", "vacia.mdb", "no-existe.mdb"}) {
        const fs::path nueva = dir / "nueva.mdb";
        // The last argument, false, keeps ejecutar from adding its own --instalacion before the
        // one under test.
        const auto r = ejecutar(dir, "--instalacion " + (dir / copia).string() + " --db " + nueva.string() + " " + e,
                                "", false);
        EXPECT_EQ(r.codigo, 2) << copia << "\n" << r.error;
        EXPECT_TRUE(contiene(r.error, "no es una copia de instalación válida")) << r.error;
        // The copy has to be checked before the working database is made from it; otherwise a
        // useless new file would be left under the user's name.
        EXPECT_FALSE(fs::exists(nueva)) << copia;
    }
}

TEST(LineaDeOrdenesVerdad, WithoutDbNothingIsWrittenAndTheReportsPrivateCopyIsRemoved) {
    CarpetaTemporal dir;
    const fs::path tmp = dir / "tmp";
    fs::create_directory(tmp);
    // Temporary files of the command go to a folder inside the test's own, where the listing below
    // can find them.
    const std::string entorno = "TMPDIR=" + tmp.string();
    const std::string bien = escenario(dir, conModalidad(rosa(), 1)).string();
    const std::string refusado = escenario(dir, rosa(), "r.json").string();
    // Sorted because a folder is listed in no fixed order, and two equal sets of files could
    // otherwise compare as different.
    const auto archivosDe = [&] {
        std::vector<std::string> r;
        for (const auto& a : fs::recursive_directory_iterator(dir.ruta())) r.push_back(a.path().string());
        std::sort(r.begin(), r.end());
        return r;
    };
    const auto antes = archivosDe();
    // The exit status is left aside here: a result, a refusal, a batch, an explanation and a
    // failed output must all leave the folder as it was.
    for (const std::string& args : {bien, refusado, "--lote < " + bien, "--explicar " + bien, bien + " > /dev/full"}) {
        ejecutar(dir, args, entorno);
        EXPECT_EQ(archivosDe(), antes) << args;
    }
    // A missing installation copy next to the program.
    ejecutar(dir, "--instalacion " + (dir / "no-existe.mdb").string() + " " + bien, entorno, false);
    EXPECT_EQ(archivosDe(), antes);

    // Stopped while it waits for the next line of a batch, after answering
    // the first: nothing was written meanwhile either.
    const std::string orden = "exec env " + entorno + " " + JUB_CLI + " calcular --instalacion " +
                              JUB_INSTALACION_MDB + " --lote";
    // Two pipes replace the files of ejecutar, because this run must still be alive while it is
    // looked at. In each pair, index 0 is read from and index 1 is written to.
    int entrada[2], salida[2];
    ASSERT_EQ(::pipe(entrada), 0);
    ASSERT_EQ(::pipe(salida), 0);
    // Each process closes the ends it does not use. If this one kept salida[1], reading the answer
    // would never reach an end should the command die first.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(entrada[0], 0);
        ::dup2(salida[1], 1);
        ::close(entrada[1]);
        ::close(salida[0]);
        ::execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(entrada[0]);
    ::close(salida[1]);
    // Writing end entrada[1] stays open after this line, so the command sees no end of input and
    // goes on waiting for a second scenario.
    const std::string linea = conModalidad(rosa(), 1).dump() + "\n";
    ASSERT_EQ(::write(entrada[1], linea.data(), linea.size()), static_cast<ssize_t>(linea.size()));
    std::string respuesta;
    // Read byte by byte up to the line break: asking for more could block, as the command writes
    // nothing else until it gets another line.
    for (char c = 0; ::read(salida[0], &c, 1) == 1 && c != '\n';) respuesta += c;
    EXPECT_TRUE(json::parse(respuesta).contains("resultado")) << respuesta.substr(0, 200);
    // Looked at while the command is still running, so a temporary file that is removed at the end
    // would be caught as well.
    EXPECT_TRUE(fs::is_empty(tmp));
    ::kill(pid, SIGTERM);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    ::close(entrada[1]);
    ::close(salida[0]);
    // The "exec" in the order makes the command take over the shell's process number, so SIGTERM
    // reaches the command itself. It must end by that signal and not by an ordinary exit.
    EXPECT_TRUE(WIFSIGNALED(estado));
    EXPECT_TRUE(fs::is_empty(tmp));

    // The report is still painted from a private copy, removed at the end
    // (Qt may leave its own runtime folder there).
    const auto informe = ejecutar(dir, "--pdf " + (dir / "i.pdf").string() + " " + bien,
                                  entorno + " QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(informe.codigo, 0) << informe.error;
    EXPECT_TRUE(fs::exists(dir / "i.pdf"));
    for (const auto& a : fs::directory_iterator(tmp))
        EXPECT_FALSE(a.path().filename().string().starts_with("jubilometro-cli")) << a.path();
}

// ---- Files are created and replaced safely ----------------------------------------------------

namespace {

// Starts a shell command without waiting for it (its own "exec" keeps the
// number of the process that runs it).
pid_t lanzar(const std::string& orden) {
    // The caller has to pass the number to esperar or waitpid later; until then an ended process
    // keeps its entry in the system.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl("/bin/sh", "sh", "-c", orden.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// The exit status, or 128 + the signal that ended it.
int esperar(pid_t pid) {
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    // The shell's own convention: SIGTERM, number 15, gives 143.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

// Both outputs go to one file, which stays for the test to quote when something fails. The text
// has no "exec" of its own, so a caller can put strace or env before the command.
std::string orden(const std::string& argumentos, const fs::path& salida) {
    return std::string(JUB_CLI) + " calcular --instalacion " + JUB_INSTALACION_MDB + " " + argumentos + " > " +
           salida.string() + " 2>&1 < /dev/null";
}

// The names in a folder that begin so.
std::vector<std::string> empiezan(const fs::path& carpeta, const std::string& inicio) {
    std::vector<std::string> r;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& a : fs::directory_iterator(carpeta, ec))
        if (a.path().filename().string().starts_with(inicio)) r.push_back(a.path().filename().string());
    return r;
}

bool hayStrace() { return std::system("strace -V > /dev/null 2>&1") == 0; }

// A process number that no process has: one that has just ended.
pid_t procesoTerminado() {
    // The child is waited for, which frees its number. The system gives out numbers in ascending
    // order, so this one is not taken again at once.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

}  // namespace

TEST(LineaDeOrdenesVerdad, AReportCutShortByAFullDiskIsAFailureAndTheOldReportStays) {
    CarpetaTemporal dir;
    // A working database whose saves go to its write-ahead log, written
    // from its start: a save fits in the first 64 KiB of a file.
    const fs::path db = baseDeTrabajo(dir);
    ASSERT_EQ(SQLite::Database(db.string(), SQLite::OPEN_READWRITE).execAndGet("PRAGMA journal_mode = WAL").getString(),
              "wal");
    const std::string e = escenario(dir, capada()).string();
    const fs::path informe = dir / "informe.pdf";
    const std::string args =
        "--db " + db.string() + " --otras-fechas --explicar --pdf " + informe.string() + " " + e;
    const auto bueno = ejecutar(dir, args, "QT_QPA_PLATFORM=offscreen");
    ASSERT_EQ(bueno.codigo, 0) << bueno.error;
    const std::string antes = leer(informe);
    // The report has to be larger than 65536 bytes, or the limit of the second run would never be
    // met and the test would prove nothing.
    ASSERT_GT(antes.size(), 70000u);
    const auto guardados = supuestosGuardados(db);
    // The run may write no byte past 64 KiB of any file, as on a disk
    // that fills up: the save fits, the report does not.
    const auto r = ejecutar(dir, args, "trap '' XFSZ; QT_QPA_PLATFORM=offscreen prlimit --fsize=65536");
    EXPECT_EQ(r.codigo, 1) << r.error;
    EXPECT_TRUE(contiene(r.error, "No se ha podido escribir el informe")) << r.error;
    EXPECT_TRUE(contiene(r.error, "incompleto")) << r.error;
    EXPECT_TRUE(r.salida.empty()) << r.salida.substr(0, 200);
    EXPECT_EQ(leer(informe), antes);
    // The scenario fitted in the log, yet it must not stay stored: a run whose report fails counts
    // as not done, in the database too.
    EXPECT_EQ(supuestosGuardados(db), guardados);
    EXPECT_TRUE(empiezan(dir.ruta(), ".informe.pdf").empty());
}

TEST(LineaDeOrdenesVerdad, TwoRunsOnAMissingDatabaseBothStoreTheirScenario) {
    // strace is what holds back the flush; without it the order of the two runs could not be
    // arranged.
    if (!hayStrace()) GTEST_SKIP() << "strace no está instalado (scripts/setup.sh lo instala)";
    CarpetaTemporal dir;
    json a = conModalidad(rosa(), 1), b = conModalidad(rosa(), 1);
    a["Nombre"] = "A";
    b["Nombre"] = "B";
    const std::string ea = escenario(dir, a, "a.json").string(), eb = escenario(dir, b, "b.json").string();
    // The first run's first flush to the disk (that of its copy of the
    // installation database) takes half a second: meanwhile the second
    // run makes the file, stores its scenario and ends.
    const fs::path db = dir / "r.mdb";
    // The delay is given in microseconds, and when=1 applies it to the first flush. The short
    // sleep that follows lets this run begin its copy before the fast one starts.
    const pid_t lenta = lanzar("exec strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=500000:when=1 " +
                               orden("--db " + db.string() + " " + eb, dir / "b.txt"));
    ::usleep(150000);
    const pid_t rapida = lanzar("exec " + orden("--db " + db.string() + " " + ea, dir / "a.txt"));
    EXPECT_EQ(esperar(rapida), 0) << leer(dir / "a.txt").substr(0, 300);
    EXPECT_EQ(esperar(lenta), 0) << leer(dir / "b.txt").substr(0, 300);
    // If the slow run put its finished copy over the file made meanwhile, "A" would be lost. The
    // inner query sorts the names because group_concat promises no order.
    EXPECT_EQ(prueba::Consulta(db, "SELECT group_concat(Solicitante, ',') FROM "
                                   "(SELECT Solicitante FROM wjDatosPerson ORDER BY Solicitante)"),
              "A,B");
    EXPECT_TRUE(empiezan(dir.ruta(), "r.mdb.tmp").empty());

    // Started together: the second waits for the first's lock.
    for (int vuelta = 0; vuelta < 8; ++vuelta) {
        // A new name in each round, so that both runs find the database missing every time.
        const fs::path otra = dir / ("v" + std::to_string(vuelta) + ".mdb");
        const pid_t uno = lanzar("exec " + orden("--db " + otra.string() + " " + ea, dir / "a.txt"));
        const pid_t dos = lanzar("exec " + orden("--db " + otra.string() + " " + eb, dir / "b.txt"));
        EXPECT_EQ(esperar(uno), 0) << vuelta << ": " << leer(dir / "a.txt").substr(0, 300);
        EXPECT_EQ(esperar(dos), 0) << vuelta << ": " << leer(dir / "b.txt").substr(0, 300);
        EXPECT_EQ(prueba::Consulta(otra, "SELECT count(*) FROM wjDatosPerson"), "2") << vuelta;
    }
}

TEST(LineaDeOrdenesVerdad, TheInstallationCopyIsNeverTheWorkingDatabase) {
    CarpetaTemporal dir;
    // A private copy, so the cases that name it on both sides do not depend on the shared
    // installation file.
    const fs::path copia = baseDeTrabajo(dir, "", "copia.mdb");
    const std::string e = escenario(dir, capada()).string();
    struct Caso {
        std::string args;
        // False in all three cases: the first has to use the default copy, and the others bring
        // their own --instalacion.
        bool conInstalacion;
        fs::path protegida;
    } casos[] = {
        // The copy next to the program, which a run takes by default.
        {"--db " + std::string(JUB_INSTALACION_MDB) + " " + e, false, JUB_INSTALACION_MDB},
        {"--instalacion " + copia.string() + " --db " + copia.string() + " " + e, false, copia},
        {"--instalacion " + copia.string() + " --db " + (dir.ruta() / "." / "copia.mdb").string() + " " + e, false,
         copia},
    };
    for (const auto& c : casos) {
        // Read before the run, so that even a change of the version stamp or of one reference
        // figure would show.
        const std::string antes = leer(c.protegida);
        const auto r = ejecutar(dir, c.args, "", c.conInstalacion);
        EXPECT_EQ(r.codigo, 2) << c.args << "\n" << r.error;
        EXPECT_TRUE(contiene(r.error, "es la copia de instalación")) << r.error;
        EXPECT_EQ(leer(c.protegida), antes) << c.args;
    }
}

TEST(LineaDeOrdenesVerdad, AWorkingDatabaseIsStampedWithTheVersionOfTheProgram) {
    CarpetaTemporal dir;
    // The installation copy is made to look like a database last used by an earlier version; the
    // run has to raise the stamp while it saves.
    const fs::path db = baseDeTrabajo(dir, "UPDATE wjMaestro SET Version = '9'");
    const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    ASSERT_EQ(r.codigo, 0) << r.error;
    EXPECT_EQ(prueba::Consulta(db, "SELECT Version FROM wjMaestro"), "17");
    // A new one too.
    const auto nueva = ejecutar(dir, "--db " + (dir / "nueva.mdb").string() + " " + escenario(dir, capada()).string());
    ASSERT_EQ(nueva.codigo, 0) << nueva.error;
    EXPECT_EQ(prueba::Consulta(dir / "nueva.mdb", "SELECT Version FROM wjMaestro"), "17");
}

TEST(LineaDeOrdenesVerdad, IndexDamageThatOnlyTheFullCheckSeesIsRefusedAndNotWritten) {
    CarpetaTemporal dir;
    // An index whose entries no longer match its table: the definition
    // recorded for it names another column than the one it was built on.
    const fs::path db = baseDeTrabajo(dir,
                                      "CREATE INDEX ipc_m01 ON wjIpc01 (M01); PRAGMA writable_schema = ON; "
                                      "UPDATE sqlite_master SET sql = 'CREATE INDEX ipc_m01 ON wjIpc01 (M02)' "
                                      "WHERE name = 'ipc_m01'; PRAGMA writable_schema = OFF");
    {
        SQLite::Database d(db.string(), SQLite::OPEN_READONLY);
        // The quick check does not compare an index with the rows of its table, and the full one
        // does. Both assertions make sure the damage is of that kind, so the refusal below can
        // only come from the full check.
        ASSERT_EQ(d.execAndGet("PRAGMA quick_check").getString(), "ok");
        ASSERT_NE(d.execAndGet("PRAGMA integrity_check").getString(), "ok");
    }
    const std::string antes = leer(db);
    const auto r = ejecutar(dir, "--db " + db.string() + " " + escenario(dir, capada()).string());
    EXPECT_EQ(r.codigo, 1) << r.error;
    EXPECT_TRUE(contiene(r.error, "está dañada")) << r.error;
    // The message must name the damaged index and not just say that the file is damaged.
    EXPECT_TRUE(contiene(r.error, "ipc_m01")) << r.error;
    EXPECT_TRUE(r.salida.empty());
    EXPECT_EQ(leer(db), antes);
}

TEST(LineaDeOrdenesVerdad, AStoppingSignalRemovesEveryTemporaryFile) {
    CarpetaTemporal dir;
    const fs::path tmp = dir / "tmp";
    fs::create_directory(tmp);
    const std::string e = escenario(dir, conModalidad(rosa(), 1)).string();
    // The three signals are a plain request to end, Ctrl+C and a closed terminal; the cleaning has
    // to be the same for each.
    for (int senal : {SIGTERM, SIGINT, SIGHUP}) {
        // Stopped while it paints the report: its provisional report in the
        // user's folder and its private copy exist by then.
        const pid_t pid = lanzar("exec env TMPDIR=" + tmp.string() + " QT_QPA_PLATFORM=offscreen " +
                                 orden("--otras-fechas --explicar --pdf " + (dir / "b.pdf").string() + " " + e,
                                       dir / "salida.txt"));
        bool visto = false;
        // Up to 3000 looks 5 ms apart, about fifteen seconds. Both temporary files must be there
        // at the same moment, or the signal would come before there was anything to remove.
        for (int i = 0; i < 3000 && !visto; ++i) {
            visto = !empiezan(dir.ruta(), ".b.pdf").empty() && !empiezan(tmp, "jubilometro-cli").empty();
            if (!visto) ::usleep(5000);
        }
        ASSERT_TRUE(visto) << senal;
        ::kill(pid, senal);
        // Compared with the signal's own number, since esperar gives the same figure for a process
        // killed by it and for one that exits with 128 + signal.
        EXPECT_EQ(esperar(pid), 128 + senal) << leer(dir / "salida.txt").substr(0, 300);
        EXPECT_EQ(empiezan(dir.ruta(), ".b.pdf"), std::vector<std::string>{}) << senal;
        EXPECT_EQ(empiezan(tmp, "jubilometro-cli"), std::vector<std::string>{}) << senal;
        // The final name appears only when the report is complete, so a run stopped halfway must
        // not have made it.
        EXPECT_FALSE(fs::exists(dir / "b.pdf")) << senal;
    }
    if (!hayStrace()) GTEST_SKIP() << "strace no está instalado (scripts/setup.sh lo instala)";
    // Stopped while it makes a missing working database (its copy's flush
    // to the disk held for half a second).
    const fs::path db = dir / "c.mdb";
    const pid_t traza = lanzar("exec strace -f -qq -o /dev/null -e trace=fsync -e inject=fsync:delay_enter=500000:when=1 " +
                               orden("--db " + db.string() + " " + e, dir / "salida.txt"));
    std::vector<std::string> copia;
    // The delayed flush keeps the copy in the folder for half a second, and a look every 2 ms
    // falls well inside that time.
    for (int i = 0; i < 2000 && copia.empty(); ++i) {
        copia = empiezan(dir.ruta(), "c.mdb.tmp");
        if (copia.empty()) ::usleep(2000);
    }
    // Has to stop the test here: the next statement takes the process number from copia[0].
    // Reading it ends at the first character that is no digit, so "c.mdb.tmp1234_5" gives 1234.
    ASSERT_EQ(copia.size(), 1u);
    // The temporary name carries the number of the process.
    const pid_t pid = static_cast<pid_t>(std::stol(copia[0].substr(std::string("c.mdb.tmp").size())));
    ::kill(pid, SIGTERM);
    // The signal went to the command and not to strace, so this waits for the tracer to end after
    // it. Its own status is not looked at.
    esperar(traza);
    // The prefix covers the finished database and its temporary copies alike: a run stopped this
    // early leaves neither.
    EXPECT_EQ(empiezan(dir.ruta(), "c.mdb"), std::vector<std::string>{});
}

TEST(LineaDeOrdenesVerdad, TheLeftoversOfAKilledRunAreRemovedByTheNext) {
    CarpetaTemporal dir;
    const fs::path tmp = dir / "tmp";
    fs::create_directory(tmp);
    const std::string e = escenario(dir, capada()).string();
    // A number with no process behind it marks a leftover that can go. That of the test itself,
    // taken next, belongs to a process that lives through both runs.
    const std::string muerto = std::to_string(procesoTerminado());
    const std::string vivo = std::to_string(::getpid());
    // What runs killed with kill -9 leave: a copy being made, a report
    // being painted, a private folder with its database.
    escribirArchivo(dir / ("c.mdb.tmp" + muerto + "_123"), "SQLite format 3");
    escribirArchivo(dir / (".i.pdf.tmp" + muerto + "_456"), "%PDF-1.4");
    fs::create_directory(tmp / ("jubilometro-cli.tmp" + muerto + "_789"));
    // The private folder is not empty, so removing it has to include the database inside.
    escribirArchivo(tmp / ("jubilometro-cli.tmp" + muerto + "_789") / "Jubilmat.mdb", "SQLite format 3");
    // Those of a run still going stay, and so does anything else.
    escribirArchivo(dir / ("c.mdb.tmp" + vivo + "_1"), "SQLite format 3");
    // After ".tmp" comes an "x" and not a process number, so the name is not one the command makes
    // and the file must be left alone.
    escribirArchivo(dir / ".i.pdf.tmpx_2", "otro");
    const std::string entorno = "TMPDIR=" + tmp.string() + " QT_QPA_PLATFORM=offscreen";
    ASSERT_EQ(ejecutar(dir, "--db " + (dir / "c.mdb").string() + " --pdf " + (dir / "i.pdf").string() + " " + e,
                       entorno)
                  .codigo,
              0);
    // A second run, without --db and with another report name, must also leave no private folder
    // in tmp.
    ASSERT_EQ(ejecutar(dir, "--pdf " + (dir / "j.pdf").string() + " " + e, entorno).codigo, 0);
    // The dead run's copy is gone and that of the living process remains: deleting the latter
    // would break a run still at work.
    EXPECT_EQ(empiezan(dir.ruta(), "c.mdb.tmp"), std::vector<std::string>{"c.mdb.tmp" + vivo + "_1"});
    EXPECT_EQ(empiezan(dir.ruta(), ".i.pdf"), std::vector<std::string>{".i.pdf.tmpx_2"});
    EXPECT_EQ(empiezan(tmp, "jubilometro-cli"), std::vector<std::string>{});
}

TEST(LineaDeOrdenesVerdad, ANulByteIsTextThatIsNotJson) {
    CarpetaTemporal dir;
    const std::string bien = conModalidad(rosa(), 1).dump();
    // The byte is added as a string of length 1, because a plain literal would end at it. What
    // comes before is a complete scenario, so a reader that stopped at the NUL would accept the
    // file.
    const std::string conNul = bien + std::string(1, '\0') + " esto no es JSON {{{";
    escribirArchivo(dir / "nul.json", conNul);
    const auto r = ejecutar(dir, (dir / "nul.json").string());
    EXPECT_EQ(r.codigo, 2) << r.error;
    // Characters are counted from 1: after a scenario of 200 bytes, the NUL is reported at 201.
    EXPECT_TRUE(contiene(r.error, "El JSON no es válido: error de sintaxis en el carácter " +
                                      std::to_string(bien.size() + 1)))
        << r.error;
    EXPECT_TRUE(r.salida.empty());
    // In a batch: that line is refused, the others answered.
    escribirArchivo(dir / "lote.jsonl", bien + "\n" + conNul + "\n" + bien + "\n");
    const auto l = ejecutar(dir, "--lote " + (dir / "lote.jsonl").string());
    // The refused line sets the status to 2, while the good scenarios on both sides of it still
    // get their results.
    EXPECT_EQ(l.codigo, 2) << l.error;
    std::istringstream salida(l.salida);
    std::vector<json> respuestas;
    for (std::string linea; std::getline(salida, linea);) respuestas.push_back(json::parse(linea));
    ASSERT_EQ(respuestas.size(), 3u);
    EXPECT_TRUE(respuestas[0].contains("resultado"));
    EXPECT_EQ(respuestas[1]["linea"], 2);
    EXPECT_TRUE(respuestas[1].contains("rechazo")) << respuestas[1];
    EXPECT_TRUE(respuestas[2].contains("resultado"));
}
