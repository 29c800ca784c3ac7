// Where the program reads what it was installed with and where it keeps the
// person's files: next to the program for a portable copy or a build, in
// the person's data folder for an installed program; an earlier
// installation's database next to the program is offered for copying,
// never moved, never written over.
#include <gtest/gtest.h>

#include "almacen/conexion.h"
#include "almacen/inicio.h"
#include "bases_prueba.h"
#include "startup/archivos.h"
#include "startup/carpetas.h"
#include "startup/mensajes.h"

using namespace jub;
using namespace prueba;

namespace {

TEST(Carpetas, PersonsDataFolderFollowsXdgDataHomeThenHome) {
    struct Caso {
        const char* xdg;
        const char* home;
        const char* carpeta;
    };
    for (const Caso c : {
             Caso{"/datos/ana", "/home/ana", "/datos/ana/jubilometro"},
             Caso{nullptr, "/home/ana", "/home/ana/.local/share/jubilometro"},
             Caso{"", "/home/ana", "/home/ana/.local/share/jubilometro"},
             // A relative value is invalid by the XDG rules and is ignored.
             Caso{"datos/ana", "/home/ana", "/home/ana/.local/share/jubilometro"},
         }) {
        EXPECT_EQ(CarpetaDatosUsuario(c.xdg, c.home), fs::path(c.carpeta))
            << (c.xdg ? c.xdg : "(sin XDG_DATA_HOME)");
    }
    // Without HOME, the home of the user running the program.
    const fs::path sinHome = CarpetaDatosUsuario(nullptr, nullptr);
    EXPECT_TRUE(sinHome.is_absolute()) << sinHome;
    EXPECT_EQ(sinHome.filename(), "jubilometro");
}

// An installed tree (PREFIX/bin, PREFIX/share/jubilometro) or a portable
// folder, and the person's data folder, all in a temporary folder.
class Arbol : public ::testing::Test {
protected:
    fs::path bin() const { return raiz / "bin"; }
    fs::path datos() const { return raiz / "share" / "jubilometro"; }
    fs::path usuario() const { return raiz / "casa" / ".local" / "share" / "jubilometro"; }
    void Instalar() {
        fs::create_directories(bin());
        fs::create_directories(datos() / "ayuda");
        CrearInstalacion(datos() / "JubilmatInst.mdb");
    }
    // A working database of an earlier installation, with one scenario.
    void BaseAnterior(const std::string& nombre) {
        CrearBaseDisposicion(bin() / "Jubilmat.mdb", Disposicion::Actual);
        Abrir(bin() / "Jubilmat.mdb")
            .exec("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante) VALUES (1, '" + nombre + "')");
    }
    CarpetaTemporal raiz;
};

TEST_F(Arbol, ChoiceOfFolders) {
    struct Caso {
        const char* nombre;
        bool instalado;         // installation copy in share/jubilometro, else next to the program
        bool baseJunto;         // a Jubilmat.mdb next to the program
        bool sinEscritura;      // the program's folder does not admit writing
        bool portatil;          // the working files stay next to the program
        bool ofreceAnterior;    // the Jubilmat.mdb next to the program is offered
    };
    for (const Caso c : {
             Caso{"compilación o copia portátil", false, false, false, true, false},
             Caso{"copia portátil ya usada", false, true, false, true, false},
             Caso{"copia portátil en un disco de solo lectura", false, false, true, false, false},
             Caso{"instalado", true, false, false, false, false},
             Caso{"instalado en una carpeta propia que ya tiene su base", true, true, false, true, false},
             Caso{"instalado en el sistema con la base de una versión anterior", true, true, true, false, true},
             Caso{"instalado en el sistema", true, false, true, false, false},
         }) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(raiz / "bin");
        fs::remove_all(raiz / "share");
        fs::create_directories(bin());
        if (c.instalado) Instalar();
        else CrearInstalacion(bin() / "JubilmatInst.mdb");
        if (c.baseJunto) BaseAnterior("Ana");
        const fs::path esperadaInstalacion = c.instalado ? datos() : bin();
        const auto comprobar = [&]() -> std::string {
            const Carpetas k = ElegirCarpetas(bin(), usuario());
            std::string r;
            if (k.instalacion != esperadaInstalacion) r += " instalación " + k.instalacion.string();
            if (k.portatil != c.portatil) r += " portátil";
            if (k.trabajo != (c.portatil ? bin() : usuario())) r += " trabajo " + k.trabajo.string();
            if (k.baseAnterior.has_value() != c.ofreceAnterior) r += " base anterior";
            if (k.baseAnterior && *k.baseAnterior != bin() / "Jubilmat.mdb") r += " " + k.baseAnterior->string();
            return r;
        };
        if (c.sinEscritura) {
            // The superuser writes anywhere: the choice is made as another user.
            fs::permissions(bin(), fs::perms(0555));
            EXPECT_EQ(EjecutarSinPrivilegios(comprobar), "");
            fs::permissions(bin(), fs::perms(0755));
        } else {
            EXPECT_EQ(comprobar(), "");
        }
    }
}

// The start of an installed program for a person who never used it.
class Instalado : public Arbol {
protected:
    void SetUp() override {
        Instalar();
        EstablecerDialogo(&grabadora);
        opciones.carpetaPrograma = bin();
        opciones.carpetaUsuario = usuario();
        opciones.carpetaAntigua = std::nullopt;
        opciones.textoFecha = "15/12/2026";
    }
    void TearDown() override {
        TerminarPrograma();
        EstablecerDialogo(nullptr);
    }
    Grabadora grabadora;
    OpcionesInicio opciones;
};

TEST_F(Instalado, FirstStartMakesThePersonsFolderAndDatabaseFromTheInstalledCopy) {
    ASSERT_TRUE(Main(opciones));
    EXPECT_TRUE(grabadora.mensajes.empty());
    EXPECT_EQ(RutaBaseDatos(), usuario() / "Jubilmat.mdb");
    EXPECT_EQ(RutaInstalacion(), datos() / "JubilmatInst.mdb");
    EXPECT_EQ(CarpetaAyuda(), datos() / "ayuda");
    EXPECT_EQ(PermisosDe(usuario()), 0700u);
    EXPECT_EQ(PermisosDe(usuario() / "Jubilmat.mdb"), 0600u);
    EXPECT_TRUE(fs::exists(usuario() / "Jubilmat.lck"));
    EXPECT_EQ(Volcado(usuario() / "Jubilmat.mdb", "wjMaxMinJub"), Volcado(datos() / "JubilmatInst.mdb", "wjMaxMinJub"));
    EXPECT_TRUE(cnBaseDatos.Abierta());
    // Nothing was written next to the program.
    EXPECT_TRUE(fs::is_empty(bin()));
}

TEST_F(Instalado, AnEarlierDatabaseNextToTheProgramIsCopiedOnlyWhenThePersonSaysYes) {
    struct Caso {
        const char* nombre;
        bool yaTieneBase;  // the person's folder already holds a working database
        bool respuesta;
        const char* queda;  // the scenario in the person's working database afterwards
        bool pregunta;
    };
    for (const Caso c : {
             Caso{"sí", false, true, "Anterior", true},
             Caso{"no", false, false, "<sin filas>", true},
             Caso{"ya tiene su base", true, true, "Propia", false},
         }) {
        SCOPED_TRACE(c.nombre);
        fs::remove_all(raiz / "casa");
        fs::permissions(bin(), fs::perms(0755));
        fs::remove(bin() / "Jubilmat.mdb");
        BaseAnterior("Anterior");
        if (c.yaTieneBase) {
            fs::create_directories(usuario());
            CrearBaseDisposicion(usuario() / "Jubilmat.mdb", Disposicion::Actual);
            Abrir(usuario() / "Jubilmat.mdb")
                .exec("INSERT INTO wjDatosPerson (NumSupuesto, Solicitante) VALUES (1, 'Propia')");
        }
        const std::string antes = LeerArchivo(bin() / "Jubilmat.mdb");
        fs::permissions(bin(), fs::perms(0555));
        CederA_SinPrivilegios(raiz.ruta());
        for (const auto& e : fs::recursive_directory_iterator(raiz.ruta())) CederA_SinPrivilegios(e.path());
        // As a person who cannot write next to the installed program.
        const std::string r = EjecutarSinPrivilegios([&]() -> std::string {
            Grabadora g;
            g.PrepararRespuesta(c.respuesta);
            EstablecerDialogo(&g);
            const bool arranca = Main(opciones);
            TerminarPrograma();
            std::string f;
            if (!arranca) f += " no arranca";
            const bool pregunto = !g.mensajes.empty() && g.mensajes[0].tipo == Grabadora::Tipo::Pregunta;
            if (pregunto != c.pregunta) f += " pregunta";
            if (pregunto && g.mensajes[0].texto.find((bin() / "Jubilmat.mdb").string()) == std::string::npos)
                f += " la pregunta no nombra el archivo";
            if (g.mensajes.size() != (c.pregunta ? 1u : 0u)) f += " mensajes: " + std::to_string(g.mensajes.size());
            return f;
        });
        EXPECT_EQ(r, "");
        EXPECT_EQ(Consulta(usuario() / "Jubilmat.mdb", "SELECT Solicitante FROM wjDatosPerson"), c.queda);
        // The earlier database stays where it was, as it was.
        EXPECT_EQ(LeerArchivo(bin() / "Jubilmat.mdb"), antes);
    }
    fs::permissions(bin(), fs::perms(0755));
}

}  // namespace
