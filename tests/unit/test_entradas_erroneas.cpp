// Files the program may find in its folder that are not what it expects:
// every case ends with a clear message in Spanish, no file overwritten,
// nothing lost.
#include <gtest/gtest.h>

#include <functional>

#include "almacen/conexion.h"
#include "almacen/inicio.h"
#include "bases_prueba.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"

using namespace jub;
using namespace prueba;

namespace {

class EntradasErroneas : public ::testing::Test {
protected:
    void SetUp() override {
        EstablecerDialogo(&grabadora);
        opciones.carpetaPrograma = dir.ruta();
        opciones.carpetaAntigua = std::nullopt;
        opciones.textoFecha = "15/12/2026";
    }
    void TearDown() override {
        TerminarPrograma();
        cnBaseDatos.esperaBloqueo = std::chrono::milliseconds(15000);
        EstablecerDialogo(nullptr);
    }
    fs::path base() const { return dir / "Jubilmat.mdb"; }
    fs::path inst() const { return dir / "JubilmatInst.mdb"; }
    // Every box shown, one after the other.
    std::string textos() const {
        std::string r;
        for (const auto& m : grabadora.mensajes) r += m.texto + "\n--\n";
        return r;
    }
    // The boxes of a failed start whose first box is `procedimiento`'s
    // (none: the start's check of the database) and says `motivo`. A file
    // refused at its opening or by the check is one box, and no box of the
    // steps that cannot follow; a failed upgrade ends with its own.
    void esperarFallo(std::string_view procedimiento, std::string_view motivo) {
        ASSERT_GE(grabadora.mensajes.size(), 1u) << textos();
        for (const auto& m : grabadora.mensajes) {
            EXPECT_EQ(m.tipo, Grabadora::Tipo::Error);
            EXPECT_EQ(m.titulo, "Atención");
        }
        if (!procedimiento.empty()) {
            EXPECT_NE(grabadora.mensajes[0].texto.find("Procedimiento: " + std::string(procedimiento)),
                      std::string::npos)
                << textos();
        }
        EXPECT_NE(grabadora.mensajes[0].texto.find(motivo), std::string::npos) << textos();
        if (procedimiento.empty() || procedimiento == "AbrirConexion") {
            EXPECT_EQ(grabadora.mensajes.size(), 1u) << textos();
        } else {
            EXPECT_NE(grabadora.mensajes.back().texto.find("No ha sido posible crear la estructura nueva"),
                      std::string::npos);
        }
    }

    CarpetaTemporal dir;
    Grabadora grabadora;
    OpcionesInicio opciones;
};

struct CasoArchivo {
    const char* nombre;
    std::function<void(const fs::path&)> crear;
    const char* motivo;
    // The first box: the opening, or none (the start's check of the
    // database) when the damage lies beyond what the opening reads.
    const char* procedimiento = "AbrirConexion";
};

TEST_F(EntradasErroneas, WorkingFileThatIsNoDatabaseOfThisProgram) {
    std::string jet(2048, '\0');
    jet.replace(0, 4, std::string("\0\1\0\0", 4));
    jet.replace(4, 15, "Standard Jet DB");
    const std::vector<CasoArchivo> casos = {
        {"basura", [](const fs::path& p) { EscribirArchivo(p, std::string(5000, 'x') + "\x01\x02 basura"); },
         "no es una base de datos de este programa o está dañado"},
        {"vacío", [](const fs::path& p) { EscribirArchivo(p, ""); }, "está vacío"},
        {"Access", [&](const fs::path& p) { EscribirArchivo(p, jet); }, "es una base de datos de Access (Jet)"},
        {"otro programa",
         [](const fs::path& p) {
             auto db = Abrir(p);
             db.exec("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nombre TEXT)");
             db.exec("INSERT INTO clientes VALUES (1, 'ACME')");
         },
         "no tiene la tabla wjDatosPerson"},
        {"SQLite dañado",
         [](const fs::path& p) {
             CrearBaseDisposicion(p, Disposicion::Actual);
             // Keep the header, spoil every page after the first.
             std::string bytes = LeerArchivo(p);
             for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             EscribirArchivo(p, bytes);
         },
         "está dañada y no se usa", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(dir.ruta());
        fs::create_directory(dir.ruta());
        CrearInstalacion(inst());
        c.crear(base());
        const std::string antes = LeerArchivo(base());
        const std::string instAntes = LeerArchivo(inst());
        grabadora.mensajes.clear();

        EXPECT_FALSE(Main(opciones));
        esperarFallo(c.procedimiento, c.motivo);
        EXPECT_EQ(LeerArchivo(base()), antes);
        EXPECT_EQ(LeerArchivo(inst()), instAntes);
        EXPECT_FALSE(fs::exists(dir / "Jubilmat.old"));
        EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
    }
}

TEST_F(EntradasErroneas, NoInstallationCopyAtTheFirstStart) {
    EXPECT_FALSE(Main(opciones));
    esperarFallo("AbrirConexion", "No existe la base de datos");
    EXPECT_NE(grabadora.mensajes[0].texto.find("«JubilmatInst.mdb»"), std::string::npos);
    EXPECT_FALSE(fs::exists(base()));
}

TEST_F(EntradasErroneas, DamagedInstallationCopyIsNeverCopiedNorRead) {
    // At the first start: nothing is made of it.
    EscribirArchivo(inst(), "no es una base de datos");
    EXPECT_FALSE(Main(opciones));
    esperarFallo("AbrirConexion", "No existe la base de datos");
    EXPECT_FALSE(fs::exists(base()));

    // With a working database: its refresh fails and the database stays.
    grabadora.mensajes.clear();
    CrearBaseDisposicion(base(), Disposicion::Actual);
    const std::string antes = LeerArchivo(base());
    EXPECT_FALSE(Main(opciones));
    esperarFallo("PintarPantalla Estructura nueva", "La copia de instalación");
    EXPECT_NE(grabadora.mensajes[0].texto.find("vuelva a instalar el programa"), std::string::npos) << textos();
    EXPECT_EQ(LeerArchivo(base()), antes);
}

TEST_F(EntradasErroneas, TruncatedInstallationCopyLeavesTheDatabaseAsItWas) {
    CrearInstalacion(inst(), Edicion{.marca = 2});
    std::string bytes = LeerArchivo(inst());
    EscribirArchivo(inst(), bytes.substr(0, bytes.size() / 3));
    CrearBaseDisposicion(base(), Disposicion::NueveColumnas, Edicion{.marca = 1});
    { auto db = Abrir(base()); db.exec("INSERT INTO wjDatosPerson (Solicitante, TipoJubilacion) VALUES ('Ana', '2')"); }
    const std::string antes = LeerArchivo(base());

    EXPECT_FALSE(Main(opciones));
    esperarFallo("PintarPantalla Estructura nueva", "dañad");
    // Step 2 was under way: the backup of before it took the database's
    // name again, which holds only the version stamp of this start.
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.ol3"));
    EXPECT_FALSE(TieneTabla(base(), "wjIpc2100"));
    EXPECT_EQ(Consulta(base(), "SELECT Solicitante || TipoJubilacion FROM wjDatosPerson"), "Ana2");
    EXPECT_EQ(Volcado(base(), "wjIpc01"), [&] {
        CarpetaTemporal t;
        EscribirArchivo(t / "a.mdb", antes);
        return Volcado(t / "a.mdb", "wjIpc01");
    }());
}

TEST_F(EntradasErroneas, LockedWorkingFile) {
    CrearInstalacion(inst(), Edicion{.marca = 2});
    CrearBaseDisposicion(base(), Disposicion::Original, Edicion{.marca = 1});
    const std::string antes = LeerArchivo(base());
    cnBaseDatos.esperaBloqueo = std::chrono::milliseconds(100);
    {
        // Another program holds the file locked for writing.
        SQLite::Database otro(base().string(), SQLite::OPEN_READWRITE);
        otro.exec("BEGIN EXCLUSIVE");
        otro.exec("UPDATE wjMaestro SET Version='otro'");
        EXPECT_FALSE(Main(opciones));
        esperarFallo("AbrirConexion", "bloqueada por otro programa");
        otro.exec("ROLLBACK");
    }
    EXPECT_EQ(LeerArchivo(base()), antes);
    EXPECT_FALSE(fs::exists(dir / "Jubilmat.old"));
    // Once the other program lets go, the start goes through.
    grabadora.mensajes.clear();
    EXPECT_TRUE(Main(opciones)) << textos();
    EXPECT_EQ(Columnas(base(), "wjDatosPerson").size(), 13u);
}

// The program folder, or the working file, read-only for the user of the
// program: the database can be neither upgraded nor written.
TEST_F(EntradasErroneas, ReadOnlyProgramFolder) {
    struct Caso {
        const char* nombre;
        bool conBloqueo;  // a lock file left from an earlier session
        bool conBase;
        Disposicion disposicion;
        const char* motivo;
        bool soloElArchivo = false;  // the folder writable, the file not
    };
    for (const Caso c : {
             Caso{"sin archivo de bloqueo", false, true, Disposicion::Actual, "No se puede crear el archivo de bloqueo"},
             Caso{"base que hay que convertir", true, true, Disposicion::Original,
                  "No se ha podido hacer la copia de seguridad"},
             Caso{"base actual", true, true, Disposicion::Actual, "solo lectura"},
             Caso{"primer arranque", true, false, Disposicion::Actual, "No existe la base de datos"},
             Caso{"archivo de solo lectura", false, true, Disposicion::Actual, "el archivo es de solo lectura", true},
         }) {
        SCOPED_TRACE(c.nombre);
        CarpetaTemporal carpeta;
        CrearInstalacion(carpeta / "JubilmatInst.mdb", Edicion{.marca = 2});
        ::chmod((carpeta / "JubilmatInst.mdb").c_str(), 0644);
        if (c.conBase) {
            CrearBaseDisposicion(carpeta / "Jubilmat.mdb", c.disposicion, Edicion{.marca = 1});
            ::chmod((carpeta / "Jubilmat.mdb").c_str(), c.soloElArchivo ? 0400 : 0600);
            CederA_SinPrivilegios(carpeta / "Jubilmat.mdb");
        }
        if (c.conBloqueo) {
            EscribirArchivo(carpeta / "Jubilmat.lck", "");
            ::chmod((carpeta / "Jubilmat.lck").c_str(), 0600);
            CederA_SinPrivilegios(carpeta / "Jubilmat.lck");
        }
        const std::string antes = c.conBase ? LeerArchivo(carpeta / "Jubilmat.mdb") : "";
        if (c.soloElArchivo)
            CederA_SinPrivilegios(carpeta.ruta());
        else
            ::chmod(carpeta.ruta().c_str(), 0555);
        OpcionesInicio o = opciones;
        o.carpetaPrograma = carpeta.ruta();
        // A program folder that does not admit writing sends the working
        // files to the person's data folder: here the same folder, which
        // does not admit writing either.
        o.carpetaUsuario = carpeta.ruta();
        const std::string r = EjecutarSinPrivilegios([&]() -> std::string {
            Grabadora g;
            EstablecerDialogo(&g);
            if (Main(o)) return "el programa arrancó";
            if (g.mensajes.empty()) return "sin mensajes";
            std::string todos;
            for (const auto& m : g.mensajes) todos += m.texto + " | ";
            if (g.mensajes[0].texto.find(c.motivo) == std::string::npos) return "mensajes: " + todos;
            return {};
        });
        ::chmod(carpeta.ruta().c_str(), 0755);
        EXPECT_EQ(r, "");
        if (c.conBase) {
            EXPECT_EQ(LeerArchivo(carpeta / "Jubilmat.mdb"), antes);
        } else {
            EXPECT_FALSE(fs::exists(carpeta / "Jubilmat.mdb"));
        }
    }
}

}  // namespace
