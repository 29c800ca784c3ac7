#include "almacen/estructura.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/esquema.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"

namespace jub {
namespace fs = std::filesystem;

Fecha fTopeSupuesto;

namespace {

// A table T of the installation copy, as the statements name it.
std::string ext(std::string_view tabla) { return std::string(kEsquemaInstalacion) + "." + std::string(tabla); }

// Closes the connection and opens it again with the installation copy
// attached.
void reabrir(const RutasEstructura& r) {
    cnBaseDatos.Cerrar();
    cnBaseDatos.Abrir(r.base);
    cnBaseDatos.AdjuntarInstalacion(r.instalacion);
}

// Backup of the working database taken while the connection is closed.
void copiaDeSeguridad(const RutasEstructura& r, const fs::path& destino) {
    cnBaseDatos.Cerrar();
    const std::string fallo = CopiarArchivo(r.base, destino);
    if (!fallo.empty()) throw ErrorBD("No se ha podido hacer la copia de seguridad: " + fallo);
    reabrir(r);
}

// The same without the installation copy, which is not there to attach.
void copiaDeSeguridadSin(const RutasEstructura& r, const fs::path& destino) {
    cnBaseDatos.Cerrar();
    const std::string fallo = CopiarArchivo(r.base, destino);
    if (!fallo.empty()) throw ErrorBD("No se ha podido hacer la copia de seguridad: " + fallo);
    cnBaseDatos.Abrir(r.base);
}

void ejecutar(std::string_view sql) { cnBaseDatos.Ejecutar(sql); }

void crearTabla(std::string_view nombre) {
    const esquema::Tabla* t = esquema::BuscarTabla(nombre);
    if (!t) throw ErrorBD("Tabla desconocida: " + std::string(nombre));
    ejecutar(t->crear);
}

int columnasDatosPerson() {
    CursorEditable c;
    c.Abrir("SELECT * FROM wjDatosPerson");
    const int n = c.NumCampos();
    c.Cerrar();
    return n;
}

// Step 1: the layout of wjDatosPerson and wjPeriodos of the oldest
// releases, their codes, and the reference tables.
void paso1() {
    SQLite::Transaction tr(cnBaseDatos.Base());
    ejecutar("ALTER TABLE wjDatosPerson DROP COLUMN Demandante6Meses");
    ejecutar("ALTER TABLE wjDatosPerson DROP COLUMN AcuerdoColectivo");
    // The engine adds one column per statement.
    ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN TipoJubilacion CHAR(1) NULL");
    ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN DiasPenosidad VARCHAR(5) NULL");
    ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN PorJubilacionParcial VARCHAR(6) NULL");
    ejecutar("ALTER TABLE wjPeriodos ADD COLUMN TiempoParcial VARCHAR(8) NULL");
    AlterarColumna(cnBaseDatos.Base(), "wjPeriodos", "Regimen", "CHAR(15) NULL");
    ejecutar("UPDATE wjPeriodos SET Regimen='General' WHERE Regimen='GEN'");
    ejecutar("UPDATE wjPeriodos SET Regimen='Agrario propia' WHERE Regimen='AP'");
    ejecutar("UPDATE wjPeriodos SET Regimen='Agrario ajena' WHERE Regimen='AA'");
    ejecutar("UPDATE wjPeriodos SET Regimen='Carbón' WHERE Regimen='CAR'");
    ejecutar("UPDATE wjPeriodos SET Regimen='Autónomos' WHERE Regimen='AUT'");
    ejecutar("UPDATE wjPeriodos SET Regimen='Empleados hogar' WHERE Regimen='EH'");
    ejecutar("UPDATE wjPeriodos SET TiempoParcial='100,00'");
    ejecutar("UPDATE wjDatosPerson SET DiasPenosidad='0'");
    ejecutar("UPDATE wjPeriodos SET Empresa='INCAPACIDAD TEMPORAL' WHERE Empresa='IT'");
    ejecutar("UPDATE wjPeriodos SET Empresa='INVALIDEZ PROVISIONAL' WHERE Empresa='IP'");
    for (const char* t : {"wjMaestro", "wjFicticios", "wjIpc01", "wjIpc92", "wjMaxMin", "wjMaxMinJub"})
        CopiaCompleta(t);
    tr.commit();
}

// The version number in the master row; the limit date of the data.
void sellarVersion() {
    CursorEditable c;
    c.Abrir("SELECT * FROM wjMaestro");
    if (c.Fin()) throw ErrorBD("La tabla wjMaestro no tiene ninguna fila");
    const Valor tope = c.Campo("TopeSupuesto");
    const auto fecha = Fecha::leer(TextoDe(tope));
    if (!fecha)
        throw ErrorBD("La fecha límite de los datos (wjMaestro.TopeSupuesto) no es una fecha dd/mm/aaaa: «" +
                      TextoDe(tope) + "»");
    fTopeSupuesto = *fecha;
    c.Poner("Version", Version().NumVersion);
    c.Actualizar();
    c.Cerrar();
}

// Step 2: modality renumbering, whole-number columns, the tables projected
// to 2100.
void paso2() {
    SQLite::Transaction tr(cnBaseDatos.Base());
    ejecutar("UPDATE wjDatosPerson SET TipoJubilacion= '9' WHERE TipoJubilacion IS NULL");
    // RIGHT is a keyword of the engine: the function goes by its quoted name.
    ejecutar("UPDATE wjDatosPerson SET TipoJubilacion= \"right\"(val(tipojubilacion)+1,1)");
    AlterarColumna(cnBaseDatos.Base(), "wjDatosPerson", "TipoJubilacion", "BYTE");
    AlterarColumna(cnBaseDatos.Base(), "wjDatosPerson", "DiasPenosidad", "INT");
    for (const char* t : {"wjFicticios2100", "wjIpc2100", "wjMaxMinJub2100", "wjMaxMin2100"}) {
        crearTabla(t);
        ejecutar("INSERT INTO " + std::string(t) + " SELECT * FROM " + ext(t));
    }
    tr.commit();
}

// Step 3: wjIPC06 and room for modality 4.
void paso3() {
    SQLite::Transaction tr(cnBaseDatos.Base());
    crearTabla("wjIPC06");
    ejecutar("INSERT INTO wjIPC06 SELECT * FROM " + ext("wjIPC06"));
    ejecutar("UPDATE wjDatosPerson SET TipoJubilacion=TipoJubilacion+1 WHERE TipoJubilacion>3");
    tr.commit();
}

bool tieneColumna(std::string_view tabla, std::string_view columna) {
    SQLite::Statement q(cnBaseDatos.Base(), "SELECT 1 FROM pragma_table_info(?) WHERE name=? COLLATE NOCASE");
    q.bind(1, std::string(tabla));
    q.bind(2, std::string(columna));
    return q.executeStep();
}

// Whether the layout lacks what step 4 adds.
bool faltaPaso4() { return !tieneColumna("wjBases", "Origen") || !tieneColumna("wjDatosPerson", "Relleno"); }

// Step 4: the origin of each month's base (typed, a maximum, a minimum, a
// gap filled) and the fill the person chose, kept with the scenario. The
// bases stored before keep no origin: they read back as stored bases.
void paso4() {
    SQLite::Transaction tr(cnBaseDatos.Base());
    if (!tieneColumna("wjBases", "Origen")) ejecutar("ALTER TABLE wjBases ADD COLUMN Origen CHAR(1)");
    if (!tieneColumna("wjDatosPerson", "Relleno")) ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN Relleno VARCHAR(10)");
    tr.commit();
}

// Whether the layout lacks what step 5 adds.
bool faltaPaso5() {
    return !tieneColumna("wjDatosPerson", "Sexo") || !tieneColumna("wjDatosPerson", "Hijos") ||
           !tieneColumna("wjDatosPerson", "ClausulaTransitoria");
}

// Step 5: what the law of retirements from 2013 asks of the person, kept
// with the scenario: sex, number of children and the transitional clause
// declared. The scenarios stored before keep them unknown (NULL), which
// reads back as not given.
void paso5() {
    SQLite::Transaction tr(cnBaseDatos.Base());
    if (!tieneColumna("wjDatosPerson", "Sexo")) ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN Sexo BYTE");
    if (!tieneColumna("wjDatosPerson", "Hijos")) ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN Hijos INT");
    if (!tieneColumna("wjDatosPerson", "ClausulaTransitoria"))
        ejecutar("ALTER TABLE wjDatosPerson ADD COLUMN ClausulaTransitoria BIT");
    tr.commit();
}

// The backup taken before step 5: next to the one of step 4, ".ol5".
fs::path copiaOl5(const RutasEstructura& r) {
    fs::path p = r.copiaOl4;
    p.replace_extension(".ol5");
    return p;
}

bool esNumero(const Valor& v) { return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v); }

double comoDouble(const Valor& v) {
    if (const auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
    return std::get<double>(v);
}

// Whether the latest figure of a series differs between the installation
// copy and the working database. An empty value on either side counts as
// equal. A copy without rows brings nothing; a working table without rows
// takes the copy's.
bool ultimoDifiere(std::string_view tabla, std::string_view orden, std::string_view columna) {
    CursorLectura inst, trab;
    inst.Abrir("SELECT * FROM " + ext(tabla) + " ORDER BY " + std::string(orden));
    trab.Abrir("SELECT * FROM " + std::string(tabla) + " ORDER BY " + std::string(orden));
    if (inst.Fin()) return false;
    if (trab.Fin()) return true;
    const Valor a = inst.Campo(columna);
    const Valor b = trab.Campo(columna);
    inst.Cerrar();
    trab.Cerrar();
    if (EsNulo(a) || EsNulo(b)) return false;
    if (esNumero(a) && esNumero(b)) return comoDouble(a) != comoDouble(b);
    return TextoDe(a) != TextoDe(b);
}

// Replaces the tables when the latest figure of the first differs; returns
// whether it did. `ademas` runs inside the same transaction.
bool refrescar(std::string_view tabla, std::string_view orden, std::string_view columna,
               std::initializer_list<const char*> tablas, void (*ademas)() = nullptr) {
    if (!ultimoDifiere(tabla, orden, columna)) return false;
    SQLite::Transaction tr(cnBaseDatos.Base());
    for (const char* t : tablas) CopiaCompleta(t);
    if (ademas) ademas();
    tr.commit();
    return true;
}

// The limit date of the known indices goes with the index tables: a working
// database that takes the copy's indices takes its TopeSupuesto too, or
// every retirement after the old limit would still count as estimated.
void tomarTopeSupuesto() {
    CursorLectura inst;
    inst.Abrir("SELECT TopeSupuesto FROM " + ext("wjMaestro"));
    if (inst.Fin()) return;
    const Valor tope = inst.Campo("TopeSupuesto");
    inst.Cerrar();
    const auto fecha = Fecha::leer(TextoDe(tope));
    if (!fecha) return;
    CursorEditable c;
    c.Abrir("SELECT * FROM wjMaestro");
    if (!c.Fin()) {
        c.Poner("TopeSupuesto", fecha->texto());
        c.Actualizar();
    }
    c.Cerrar();
    fTopeSupuesto = *fecha;
}

}  // namespace

void CopiaCompleta(std::string_view tabla) {
    const std::string t(tabla);
    ejecutar("DELETE FROM " + t);
    ejecutar("INSERT INTO " + t + " SELECT * FROM " + ext(t));
}

bool ExisteTabla(std::string_view nombre) {
    for (const auto& t : cnBaseDatos.NombresTablas())
        if (t == nombre) return true;
    return false;
}

std::string ProblemasDeIntegridad(SQLite::Database& db) {
    try {
        SQLite::Statement q(db, "PRAGMA integrity_check(5)");
        std::string r;
        while (q.executeStep()) {
            const std::string linea = q.getColumn(0).getString();
            if (linea == "ok") return {};
            if (!r.empty()) r += "; ";
            r += linea;
        }
        return r.empty() ? std::string("la comprobación no ha dado ningún resultado") : r;
    } catch (const SQLite::Exception& e) {
        // Damage the engine meets while it checks is damage; a lock held by
        // another program, or a file that cannot be read, is not.
        const int codigo = e.getErrorCode() & 0xff;
        if (codigo == SQLITE_CORRUPT || codigo == SQLITE_NOTADB) return DescribirError(e);
        throw ErrorBD(DescribirError(e));
    }
}

namespace {

// The columns of a table of the main database (not of an attached one).
std::vector<std::string> columnasDe(SQLite::Database& db, std::string_view tabla) {
    std::vector<std::string> r;
    SQLite::Statement q(db, "SELECT name FROM pragma_table_info(?1, 'main')");
    q.bind(1, std::string(tabla));
    while (q.executeStep()) {
        std::string c = q.getColumn(0).getString();
        std::transform(c.begin(), c.end(), c.begin(), [](unsigned char x) { return static_cast<char>(std::tolower(x)); });
        r.push_back(std::move(c));
    }
    return r;
}

}  // namespace

std::string FaltaEnDisposicion(SQLite::Database& db) {
    {
        // The layout as this release creates it, in memory.
        SQLite::Database actual(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        esquema::CrearTablasActuales(actual);
        for (const auto& t : esquema::TodasLasTablas()) {
            const std::vector<std::string> tiene = columnasDe(db, t.nombre);
            if (tiene.empty()) return "le falta la tabla " + std::string(t.nombre);
            SQLite::Statement q(actual, "SELECT name FROM pragma_table_info(?1)");
            q.bind(1, std::string(t.nombre));
            while (q.executeStep()) {
                const std::string columna = q.getColumn(0).getString();
                std::string minusculas = columna;
                std::transform(minusculas.begin(), minusculas.end(), minusculas.begin(),
                               [](unsigned char x) { return static_cast<char>(std::tolower(x)); });
                if (std::find(tiene.begin(), tiene.end(), minusculas) == tiene.end())
                    return "a la tabla " + std::string(t.nombre) + " le falta la columna " + columna;
            }
        }
    }
    return {};
}

std::string MensajeBaseDanada(const fs::path& base, std::string_view problema) {
    return "La base de datos «" + base.string() + "» está dañada y no se usa (comprobación: " + std::string(problema) +
           "). No se ha modificado: consérvela como está y recupere una copia de seguridad suya, o apártela con "
           "otro nombre para empezar con una base de datos nueva.";
}

std::string MensajeBaseIncompleta(const fs::path& base, std::string_view falta) {
    return "La base de datos «" + base.string() + "» no tiene la estructura de este programa (" + std::string(falta) +
           ") y no se usa. Consérvela como está y recupere una copia de seguridad suya, o apártela con otro nombre "
           "para empezar con una base de datos nueva.";
}

bool ActualizarEstructura() {
    return ActualizarEstructura({RutaBaseDatos(), RutaInstalacion(), RutaCopiaOld(), RutaCopiaOl3(), RutaCopiaOl4()});
}

RutasEstructura RutasJuntoA(const fs::path& base, const fs::path& instalacion) {
    fs::path old = base, ol3 = base, ol4 = base;
    old += ".old";
    ol3 += ".ol3";
    ol4 += ".ol4";
    return {base, instalacion, old, ol3, ol4};
}

bool ActualizarEstructura(const RutasEstructura& r) {
    fTopeSupuesto = Fecha();
    bool ol3Hecha = false;
    try {
        const int columnas = columnasDatosPerson();
        if (!fs::exists(r.instalacion)) {
            if (columnas >= 9 && faltaPaso4()) {
                copiaDeSeguridadSin(r, r.copiaOl4);
                paso4();
            }
            if (columnas >= 9 && faltaPaso5()) {
                copiaDeSeguridadSin(r, copiaOl5(r));
                paso5();
            }
            return true;
        }
        cnBaseDatos.AdjuntarInstalacion(r.instalacion);

        if (columnas < 9) {
            copiaDeSeguridad(r, r.copiaOld);
            paso1();
        }
        sellarVersion();
        if (!ExisteTabla("wjIpc2100")) {
            copiaDeSeguridad(r, r.copiaOl3);
            ol3Hecha = true;
            paso2();
        }
        if (!ExisteTabla("wjIPC06")) {
            reabrir(r);
            paso3();
        }
        if (faltaPaso4()) {
            copiaDeSeguridad(r, r.copiaOl4);
            paso4();
        }
        if (faltaPaso5()) {
            copiaDeSeguridad(r, copiaOl5(r));
            paso5();
        }
        refrescar("wjIPC01", "Ano DESC ", "M12",
                  {"wjIpc01", "wjIpc2100", "wjFicticios", "wjFicticios2100", "wjIPC06", "wjIpc92"},
                  tomarTopeSupuesto);
        refrescar("wjMaxMin", "Ano DESC, Mes DESC", "MinGen", {"wjMaxMin", "wjMaxMin2100"});
        refrescar("wjMaxMinJub", "Ano DESC", "MinCon65", {"wjMaxMinJub", "wjMaxMinJub2100"});
        return true;
    } catch (const std::exception& e) {
        MostrarError("oI", "PintarPantalla Estructura nueva", DescribirError(e));
        cnBaseDatos.Cerrar();
        std::string restauracion;
        if (ol3Hecha) {
            std::error_code ec;
            fs::rename(r.copiaOl3, r.base, ec);
            if (ec)
                restauracion = "No se ha podido restaurar la copia «" + std::string(kNombreCopiaOl3) +
                               "»: " + DescribirErrorSistema(ec.value());
        }
        MostrarError("Arranque", "No ha sido posible crear la estructura nueva", restauracion);
        return false;
    }
}

std::string ProblemasDeIntegridad() { return ProblemasDeIntegridad(cnBaseDatos.Base()); }
std::string FaltaEnDisposicion() { return FaltaEnDisposicion(cnBaseDatos.Base()); }

}  // namespace jub
