#pragma once
// A working database in a temporary folder, open on cnBaseDatos, with the
// recording message interface and the recording screen services, for the
// tests of the window models.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <string>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/esquema.h"
#include "almacen/estructura.h"
#include "bases_prueba.h"
#include "startup/mensajes.h"
#include "startup/version.h"
#include "tests/comun/navegacion_prueba.h"
#include "ui/screens/modelo_comun.h"

namespace prueba {

// Remembers what the periods and modality windows were given, and whether
// the services' Cargando flag was set while they were given it.
struct ReceptorGrabado : jub::ReceptorDatosBasicos {
    explicit ReceptorGrabado(jub::Navegacion& n) : nav(n) {}
    void MostrarDatosBasicos(const jub::DatosBasicosMostrados& d) override {
        recibidos.push_back(d);
        cargandoAlRecibir.push_back(nav.Estado().Cargando);
    }
    jub::Navegacion& nav;
    std::vector<jub::DatosBasicosMostrados> recibidos;
    std::vector<bool> cargandoAlRecibir;
};

class ModelosConBase : public ::testing::Test {
protected:
    void SetUp() override {
        jub::EstablecerDialogo(&g);
        archivo = dir / "Jubilmat.mdb";
        {
            SQLite::Database db(archivo.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            jub::esquema::CrearTablasActuales(db);
        }
        jub::cnBaseDatos.Abrir(archivo);
        topeAnterior = jub::fTopeSupuesto;
        versionAnterior = jub::Version();
        // Known indices and published amounts far ahead: no notice about
        // estimated figures unless a test asks for one.
        jub::fTopeSupuesto = *jub::Fecha::leer("31/12/2090");
        jub::Version().fMaxMinReales = "31/12/2090";
    }
    void TearDown() override {
        jub::cnBaseDatos.Cerrar();
        jub::fTopeSupuesto = topeAnterior;
        jub::Version() = versionAnterior;
        jub::EstablecerDialogo(nullptr);
    }

    // Stores a scenario row as the database holds it; a null pointer stores
    // NULL. Returns its number.
    std::int32_t Insertar(const char* nombre, const char* nac, const char* jub, const char* cese = "0",
                          const char* conyuge = "2", const char* tipo = "0", const char* dias = "0",
                          const char* parcial = "0") {
        auto v = [](const char* t) -> jub::Valor {
            if (!t) return nullptr;
            return std::string(t);
        };
        jub::cnBaseDatos.Ejecutar(
            "INSERT INTO wjDatosPerson (Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, "
            "TipoJubilacion, DiasPenosidad, PorJubilacionParcial) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {v(nombre), v(nac), v(jub), v(cese), v(conyuge), v(tipo), v(dias), v(parcial)});
        return static_cast<std::int32_t>(jub::cnBaseDatos.Base().getLastInsertRowid());
    }
    // One text per stored scenario: number|name|birth|retirement|cessation|
    // spouse|modality|hazardous days|partial percentage, by number.
    std::vector<std::string> Guardados() {
        std::vector<std::string> r;
        auto c = jub::AbrirLectura(
            "SELECT NumSupuesto, Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, TipoJubilacion, "
            "DiasPenosidad, PorJubilacionParcial FROM wjDatosPerson ORDER BY NumSupuesto");
        for (; !c.Fin(); c.Siguiente()) {
            std::string t;
            for (int i = 0; i < 9; ++i) t += (i ? "|" : "") + jub::TextoDe(c.Campo(i));
            r.push_back(t);
        }
        return r;
    }
    int Contar(const std::string& sql) {
        auto c = jub::AbrirLectura(sql);
        return static_cast<int>(std::stoi(jub::TextoDe(c.Campo(0))));
    }
    std::vector<std::string> Textos() const {
        std::vector<std::string> r;
        for (const auto& m : g.mensajes) r.push_back(m.texto);
        return r;
    }

    CarpetaTemporal dir;
    std::filesystem::path archivo;
    jub::Grabadora g;
    NavegacionGrabada nav;
    jub::Fecha topeAnterior;
    jub::TextosVersion versionAnterior;
};

}  // namespace prueba
