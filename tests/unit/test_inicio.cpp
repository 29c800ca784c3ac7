/*
 * Runs the program's start, Main, and the step that places the working database, SituarBaseDatos,
 * against real files in temporary folders. The base fixture writes an installation copy and fills
 * opciones; a test then starts the program and judges it by the boxes the recorder caught, the
 * files on disk and the shared connection. Connection, scenario number and dialog are global to
 * the process, so each test must end the program before the next, and a second session has to run
 * in another process. A derived fixture adds an old program folder for the placing tests.
 */
#include <gtest/gtest.h>

#include <signal.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fstream>
#include <functional>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/inicio.h"
#include "bases_prueba.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"

using namespace jub;
using namespace prueba;

namespace {

// Expected text of the year box, compared byte for byte: the CR LF breaks and the space before the
// second one count.
const std::string kMensajeAno =
    "Esta aplicación sólo reconoce fechas con formato de cuatro dígitos para el año.\r\n"
    "Modifique el formato de fecha corta a 'dd/MM/aaaa' mediante el icono del Panel \r\n"
    "de control 'Configuración Regional' o 'Internacional'";

TEST(Entorno, FourDigitYearCheckOfADateText) {
    struct Caso { const char* texto; bool valido; };
    // The whole shape counts, not just the year: "5/3/2026" fails for its unpadded day and month,
    // and "15/12/202 " fails although it has the ten characters of a good date.
    for (const Caso c : {Caso{"15/12/2026", true}, Caso{"05/03/1950", true}, Caso{"15/12/26", false},
                         Caso{"5/3/2026", false}, Caso{"5/3/26", false}, Caso{"15/12/202 ", false},
                         Caso{"", false}})
        EXPECT_EQ(FechaConAnoDeCuatroCifras(c.texto), c.valido) << "«" << c.texto << "»";
    // The text the program itself writes for today passes.
    EXPECT_TRUE(FechaConAnoDeCuatroCifras(Hoy().texto()));
    EXPECT_EQ(MensajeAnoCuatroCifras(), kMensajeAno);
}

// A program folder with its installation copy, a recorder for the boxes,
// and the end of the program after each test.
class Inicio : public ::testing::Test {
protected:
    // The recorder goes in first, so that a box from any later step is caught. The limit date
    // given to the installation copy is the one the first start must carry into the working
    // database.
    void SetUp() override {
        EstablecerDialogo(&grabadora);
        CrearInstalacion(dir / "JubilmatInst.mdb", Edicion{.marca = 4, .tope = "31/12/2009"});
        opciones.carpetaPrograma = dir.ruta();
        // No old folder by default, so a plain start has nothing to move; the placing tests set
        // one.
        opciones.carpetaAntigua = std::nullopt;
        // A fixed date text keeps the year check independent of the machine's own date format.
        opciones.textoFecha = "15/12/2026";
    }
    // Runs before the members are destroyed: the connection is closed while its folder still
    // exists, and the global dialog lets go of the recorder before that object dies.
    void TearDown() override {
        TerminarPrograma();
        EstablecerDialogo(nullptr);
    }
    fs::path base() const { return dir / "Jubilmat.mdb"; }

    CarpetaTemporal dir;
    Grabadora grabadora;
    OpcionesInicio opciones;
};

TEST_F(Inicio, FirstStartCreatesTheWorkingDatabaseFromTheInstallationCopy) {
    // A leftover value, so that the 0 expected below proves that the start resets it.
    NumSupuestoActual = 12;
    ASSERT_TRUE(Main(opciones));
    EXPECT_TRUE(grabadora.mensajes.empty());
    ASSERT_TRUE(fs::exists(base()));
    EXPECT_EQ(PermisosDe(base()), 0600u);
    for (const auto& t : esquema::TodasLasTablas()) {
        // wjMaestro is checked apart, against a literal row whose date is the limit SetUp gave the
        // installation copy.
        if (t.nombre != "wjMaestro") {
            EXPECT_EQ(Volcado(base(), std::string(t.nombre)), Volcado(dir / "JubilmatInst.mdb", std::string(t.nombre)));
        }
    }
    EXPECT_EQ(Volcado(base(), "wjMaestro"), (std::vector<std::string>{"17|31/12/2009|"}));
    EXPECT_EQ(fTopeSupuesto, *Fecha::leer("31/12/2009"));
    EXPECT_EQ(NumSupuestoActual, 0);
    EXPECT_TRUE(cnBaseDatos.Abierta());
    EXPECT_EQ(CarpetaAyuda(), dir / "ayuda");
    EXPECT_EQ(Version().CadVersion, "Versión 2008-1.7.2");
    EXPECT_EQ(Version().NumVersion, "17");
    EXPECT_EQ(Version().Normativa, "1 de enero de 2008");
    EXPECT_EQ(Version().UltiIpc, "sep. 2026");
    EXPECT_EQ(Version().fMaxMinReales, "31/12/2026");
}

TEST_F(Inicio, TwoDigitYearsEndTheProgramBeforeAnythingElse) {
    opciones.textoFecha = "15/12/26";
    EXPECT_FALSE(Main(opciones));
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Error);
    EXPECT_EQ(grabadora.mensajes[0].titulo, "Atención");
    EXPECT_EQ(grabadora.mensajes[0].texto, kMensajeAno);
    // The installation copy is in place, so a start that had got as far as placing the database
    // would have left this file.
    EXPECT_FALSE(fs::exists(base()));
    EXPECT_FALSE(cnBaseDatos.Abierta());
}

TEST_F(Inicio, SecondSessionIsRefusedAndTheFirstGoesOn) {
    ASSERT_TRUE(Main(opciones));
    // The other process answers with a text, empty when all went well, because a failed EXPECT
    // there would not count in this one.
    const std::string segunda = EnOtroProceso([&]() -> std::string {
        // A new process starts without the first one's handles.
        TerminarPrograma();
        Grabadora g;
        EstablecerDialogo(&g);
        if (Main(opciones)) return "la segunda sesión arrancó";
        if (g.mensajes.size() != 1) return std::to_string(g.mensajes.size()) + " mensajes";
        if (g.mensajes[0].texto != "Ya existe otra sesión abierta de este programa") return g.mensajes[0].texto;
        if (g.mensajes[0].tipo != Grabadora::Tipo::Error || g.mensajes[0].titulo != "Atención") return "icono o título";
        return {};
    });
    EXPECT_EQ(segunda, "");
    // The first session still works with its database.
    EXPECT_EQ(cnBaseDatos.Ejecutar("INSERT INTO wjDatosPerson (Solicitante) VALUES (?)", {std::string("Ana")}), 1);
    // The refusal belongs to the other process; this session must have shown no box.
    EXPECT_TRUE(grabadora.mensajes.empty());
}

TEST_F(Inicio, ACrashedSessionDoesNotBlockTheNextStart) {
    // The pipe tells the parent when the child's start is over, so that the kill hits a session
    // already running.
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const char r = Main(opciones) ? 'S' : 'N';
        [[maybe_unused]] auto n = ::write(tubo[1], &r, 1);
        // The child must not leave this block: it would go on with the parent's part of the test
        // and then close the session in order through TearDown.
        for (;;) ::pause();
    }
    ::close(tubo[1]);
    char r = 0;
    // With the parent's write end closed, a child that dies before writing gives a read of 0 and a
    // failed assertion instead of an endless wait.
    ASSERT_EQ(::read(tubo[0], &r, 1), 1);
    ::close(tubo[0]);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // Checked only after the child is killed and reaped, so that a refused start does not leave it
    // paused for good.
    ASSERT_EQ(r, 'S');
    EXPECT_TRUE(Main(opciones));
    EXPECT_TRUE(grabadora.mensajes.empty());
}

// ---- The working database is checked at every start --------------------------

namespace {

// Overwrites the first bytes of a table's first page.
void DanarPagina(const fs::path& base, const char* tabla) {
    long pagina = 0, tamano = 0;
    {
        // The inner block closes this connection before the file is written to directly.
        SQLite::Database d(base.string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(d, "SELECT rootpage FROM sqlite_master WHERE name = ?");
        q.bind(1, tabla);
        q.executeStep();
        pagina = q.getColumn(0).getInt();
        tamano = d.execAndGet("PRAGMA page_size").getInt();
    }
    std::fstream f(base, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers pages from 1: with pages of 4096 bytes, page 3 starts at 8192.
    f.seekp((pagina - 1) * tamano);
    // Enough to cover the page's header, whose first byte gives the page type; 0xff is no valid
    // type.
    const std::string basura(12, '\xff');
    f.write(basura.data(), static_cast<std::streamsize>(basura.size()));
}

// Whole file as raw bytes, to compare or put back later; a file that cannot be opened gives an
// empty string.
std::string LeerTodo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

TEST_F(Inicio, ADamagedOrIncompleteWorkingDatabaseEndsTheStartWithOneBoxAndIsKept) {
    // A first start makes the working database; a scenario is stored in it.
    ASSERT_TRUE(Main(opciones));
    cnBaseDatos.Ejecutar("INSERT INTO wjDatosPerson (Solicitante) VALUES ('ANA')");
    cnBaseDatos.Ejecutar("INSERT INTO wjPeriodos (NumSupuesto, Regimen) VALUES (1, 'General')");
    // Ends the session first, so that the image read next is that of a closed database with both
    // rows in it.
    TerminarPrograma();
    const std::string sana = LeerTodo(base());
    // danar spoils the file at base(), and each of trozos must appear in the text of the box.
    struct Caso {
        const char* que;
        std::function<void()> danar;
        std::vector<std::string> trozos;
        bool intacta;  // not a byte written
    } casos[] = {
        {"página dañada", [&] { DanarPagina(base(), "wjPeriodos"); }, {"está dañada", "no se usa"}, true},
        // Only the full check sees it: the index no longer matches its table.
        {"índice dañado",
         [&] {
             // writable_schema lets the UPDATE change the stored definition without rebuilding the
             // index, whose entries still come from Regimen. The wjPeriodos row stored above
             // matters: an empty index would agree with an empty table.
             SQLite::Database(base().string(), SQLite::OPEN_READWRITE)
                 .exec("CREATE INDEX per_regimen ON wjPeriodos (Regimen); PRAGMA writable_schema = ON; "
                       "UPDATE sqlite_master SET sql = 'CREATE INDEX per_regimen ON wjPeriodos (Empresa)' "
                       "WHERE name = 'per_regimen'");
         },
         {"está dañada", "per_regimen"},
         true},
        {"columna que falta",
         [&] { SQLite::Database(base().string(), SQLite::OPEN_READWRITE).exec("ALTER TABLE wjPeriodos DROP COLUMN Dias"); },
         {"no tiene la estructura de este programa", "a la tabla wjPeriodos le falta la columna Dias"},
         false},
    };
    for (const auto& c : casos) {
        // Each case starts from the healthy image, so the damages do not add up.
        EscribirArchivo(base(), sana);
        c.danar();
        // Taken after the damage and before the start, so that a difference can only come from
        // Main.
        const std::string antes = LeerTodo(base());
        grabadora.mensajes.clear();
        EXPECT_FALSE(Main(opciones)) << c.que;
        // One box, in the program's words, and no other after it.
        ASSERT_EQ(grabadora.mensajes.size(), 1u) << c.que;
        EXPECT_EQ(grabadora.mensajes[0].tipo, Grabadora::Tipo::Error);
        EXPECT_EQ(grabadora.mensajes[0].titulo, "Atención");
        for (const auto& t : c.trozos)
            EXPECT_NE(grabadora.mensajes[0].texto.find(t), std::string::npos) << c.que << "\n" << grabadora.mensajes[0].texto;
        // The box must also say which file it means, with its full path.
        EXPECT_NE(grabadora.mensajes[0].texto.find(base().string()), std::string::npos);
        EXPECT_FALSE(cnBaseDatos.Abierta()) << c.que;
        if (c.intacta) {
            EXPECT_EQ(LeerTodo(base()), antes) << c.que;
        }
        // Refusing the database must not leave a copy or a renamed file under these names either.
        EXPECT_FALSE(fs::exists(dir / "Jubilmat.old")) << c.que;
        EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3")) << c.que;
    }
    // The scenario is still there once the file is whole again.
    EscribirArchivo(base(), sana);
    // Drops the box of the last refused case, which would otherwise count against this start.
    grabadora.mensajes.clear();
    ASSERT_TRUE(Main(opciones));
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(Consulta(base(), "SELECT Solicitante FROM wjDatosPerson"), "ANA");
}

// ---- Placing the working database ---------------------------------------------

class Situar : public Inicio {
protected:
    void SetUp() override {
        Inicio::SetUp();
        // SituarBaseDatos receives only the old folder, so tests that call it without Main need
        // the program folder set beforehand.
        EstablecerCarpetaPrograma(dir.ruta());
        // A folder inside the temporary one, because a successful move deletes it.
        vieja = antigua.ruta() / "Jubilmat";
        fs::create_directory(vieja);
        opciones.carpetaAntigua = vieja;
    }
    // A database with one scenario of that name.
    void baseCon(const fs::path& archivo, const std::string& nombre, Disposicion d = Disposicion::Actual) {
        CrearBaseDisposicion(archivo, d);
        // The connection is local and ends with this function, before the start under test opens
        // the file.
        auto db = Abrir(archivo);
        db.exec("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante) VALUES (1, '" + nombre + "')");
    }
    CarpetaTemporal antigua;
    fs::path vieja;
};

// Both folders hold a database and the old one must win. The extra files show that the folder goes
// even when it holds more than the database.
TEST_F(Situar, OldDatabaseWithoutOldProgramMovesInReplacingAndTheOldFolderGoes) {
    baseCon(vieja / "Jubilmat.mdb", "Viejo", Disposicion::Original);
    EscribirArchivo(vieja / "Jubilmat.ldb", "x");
    EscribirArchivo(vieja / "leeme.txt", "x");
    baseCon(base(), "Nuevo");
    ASSERT_TRUE(Main(opciones));
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_FALSE(fs::exists(vieja));
    EXPECT_EQ(Consulta(base(), "SELECT Solicitante FROM wjDatosPerson"), "Viejo");
    EXPECT_EQ(PermisosDe(base()), 0600u);
    // And the moved database was brought up to the current structure.
    EXPECT_EQ(Columnas(base(), "wjDatosPerson").size(), 13u);
    EXPECT_TRUE(TieneTabla(base(), "wjIPC06"));
}

TEST_F(Situar, PlacingCases) {
    using A = ResultadoSituar::Accion;
    // The flags describe both folders before the call, the last three fields the result expected
    // after it.
    struct Caso {
        const char* nombre;
        bool viejaBase, viejoPrograma, viejaSubcarpeta, viejaEsJet, baseEnPrograma;
        A accion;
        const char* quedaEnPrograma;  // scenario in the program folder afterwards, "" for no file
        bool viejaQueda;
    };
    for (const Caso c : {
             // A move needs an old database and no old program: "traslado sin base nueva" ends
             // with "Viejo" in the program folder and the old folder gone. With Jubilmat.exe there
             // nothing is done, not even a first copy. "<sin filas>" stands for a fresh copy,
             // which has no person stored.
             Caso{"sin carpeta antigua, base presente", false, false, false, false, true, A::Ninguna, "Nuevo", true},
             Caso{"primer arranque", false, false, false, false, false, A::PrimeraCopia, "<sin filas>", true},
             Caso{"programa antiguo aún instalado", true, true, false, false, true, A::Ninguna, "Nuevo", true},
             Caso{"programa antiguo instalado y sin base nueva", true, true, false, false, false, A::Ninguna, "", true},
             Caso{"traslado sin base nueva", true, false, false, false, false, A::Traslado, "Viejo", false},
             Caso{"carpeta antigua con subcarpeta", true, false, true, false, true, A::Traslado, "Viejo", true},
             Caso{"base antigua de Access", true, false, false, true, false, A::PrimeraCopia, "<sin filas>", true},
         }) {
        SCOPED_TRACE(c.nombre);
        // Clears what the previous case left. The installation copy stays in the program folder,
        // since the first-copy cases need it.
        fs::remove_all(vieja);
        fs::remove(base());
        fs::create_directory(vieja);
        if (c.viejaBase) {
            // The literal contains zero bytes, so its length is given: 4 + 15 + 4 = 23. Without it
            // the string would end at the first byte. Such a file is not moved and stays where it
            // was.
            if (c.viejaEsJet)
                EscribirArchivo(vieja / "Jubilmat.mdb", std::string("\0\1\0\0Standard Jet DB\0\0\0\0", 23));
            else
                baseCon(vieja / "Jubilmat.mdb", "Viejo");
        }
        if (c.viejoPrograma) EscribirArchivo(vieja / "Jubilmat.exe", "MZ");
        if (c.viejaSubcarpeta) fs::create_directory(vieja / "Ayuda");
        if (c.baseEnPrograma) baseCon(base(), "Nuevo");

        // Only the first case passes no folder at all; "primer arranque" passes one that exists
        // but is empty. The comparison is with a std::string so that it looks at the text, not at
        // the pointers.
        const auto r = SituarBaseDatos(c.nombre == std::string("sin carpeta antigua, base presente")
                                           ? std::nullopt
                                           : std::optional<fs::path>(vieja));
        EXPECT_EQ(r.accion, c.accion);
        // Without a file there is nothing to query, so absence is checked on its own.
        if (std::string(c.quedaEnPrograma).empty()) {
            EXPECT_FALSE(fs::exists(base()));
        } else {
            EXPECT_EQ(Consulta(base(), "SELECT Solicitante FROM wjDatosPerson"), c.quedaEnPrograma);
        }
        EXPECT_EQ(fs::exists(vieja), c.viejaQueda);
        if (c.viejaSubcarpeta) {
            // The files went; the folder stays because of what it still holds.
            EXPECT_FALSE(fs::exists(vieja / "Jubilmat.mdb"));
            EXPECT_TRUE(fs::exists(vieja / "Ayuda"));
        }
        // Where the old folder was left alone its database must be too; the subfolder case is
        // excluded because there the files did move.
        if (c.viejaBase && c.viejaQueda && !c.viejaSubcarpeta) {
            EXPECT_TRUE(fs::exists(vieja / "Jubilmat.mdb"));
        }
    }
}

TEST_F(Situar, OldFolderStaysWhenItsDatabaseCannotBeCopied) {
    baseCon(vieja / "Jubilmat.mdb", "Viejo");
    ::chmod((vieja / "Jubilmat.mdb").c_str(), 0644);
    ::chmod(dir.ruta().c_str(), 0555);  // program folder read-only
    // Run without privileges because root ignores permission bits and could write to the read-only
    // folder. The old database was made readable to others, which leaves writing as the obstacle.
    const std::string r = EjecutarSinPrivilegios([&]() -> std::string {
        const auto res = SituarBaseDatos(vieja);
        if (res.accion != ResultadoSituar::Accion::Ninguna) return "se hizo una acción";
        // The emptiness test comes first, since omitidas[0] exists only if a reason was recorded.
        if (res.omitidas.empty() || res.omitidas[0].find("Permiso denegado") == std::string::npos)
            return "motivo: " + (res.omitidas.empty() ? std::string() : res.omitidas[0]);
        return {};
    });
    ::chmod(dir.ruta().c_str(), 0755);
    EXPECT_EQ(r, "");
    // The failed copy must cost nothing: the old scenario can still be read in its old place.
    EXPECT_EQ(Consulta(vieja / "Jubilmat.mdb", "SELECT Solicitante FROM wjDatosPerson"), "Viejo");
    EXPECT_FALSE(fs::exists(base()));
}

TEST_F(Situar, OldProgramStillInstalledAndNoWorkingDatabaseEndsTheStartWithReasons) {
    baseCon(vieja / "Jubilmat.mdb", "Viejo");
    EscribirArchivo(vieja / "Jubilmat.exe", "MZ");
    EXPECT_FALSE(Main(opciones));
    // The reason, and none of the boxes of the steps that cannot follow.
    ASSERT_EQ(grabadora.mensajes.size(), 1u);
    // The one box comes from opening the connection: placing did nothing, so that step finds no
    // file.
    EXPECT_NE(grabadora.mensajes[0].texto.find("Procedimiento: AbrirConexion"), std::string::npos);
    EXPECT_NE(grabadora.mensajes[0].texto.find("No existe la base de datos"), std::string::npos);
    // The installation copy was available, yet no empty database may be created while the old
    // program keeps its own.
    EXPECT_FALSE(fs::exists(base()));
    EXPECT_TRUE(fs::exists(vieja / "Jubilmat.mdb"));
}

}  // namespace
