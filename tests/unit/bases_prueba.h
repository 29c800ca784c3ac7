#pragma once
// Database files of every layout for the tests of the start-up: small
// installation copies with recognisable figures, working databases of the
// older releases, dumps to compare tables, temporary folders, and running
// a piece of a test as an unprivileged user.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "almacen/esquema.h"

namespace prueba {
namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class CarpetaTemporal {
public:
    CarpetaTemporal() {
        std::string plantilla = (fs::temp_directory_path() / "jubilometro-XXXXXX").string();
        ruta_ = ::mkdtemp(plantilla.data());
        // Reachable by the unprivileged user of EjecutarSinPrivilegios.
        fs::permissions(ruta_, fs::perms(0755));
    }
    ~CarpetaTemporal() {
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(ruta_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory()) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(ruta_, ec);
    }
    const fs::path& ruta() const { return ruta_; }
    fs::path operator/(std::string_view nombre) const { return ruta_ / nombre; }

private:
    fs::path ruta_;
};

inline std::string LeerArchivo(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void EscribirArchivo(const fs::path& p, std::string_view contenido) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(contenido.data(), static_cast<std::streamsize>(contenido.size()));
}

inline unsigned PermisosDe(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

inline SQLite::Database Abrir(const fs::path& p) {
    return SQLite::Database(p.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
}

// Every row of a table as text, in a stable order.
inline std::vector<std::string> Volcado(const fs::path& archivo, const std::string& tabla) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    const int n = SQLite::Statement(db, "SELECT * FROM " + tabla).getColumnCount();
    std::string orden;
    for (int i = 1; i <= n; ++i) orden += (i > 1 ? ", " : "") + std::to_string(i);
    SQLite::Statement q(db, "SELECT * FROM " + tabla + " ORDER BY " + orden);
    std::vector<std::string> filas;
    while (q.executeStep()) {
        std::string f;
        for (int i = 0; i < q.getColumnCount(); ++i) {
            const auto c = q.getColumn(i);
            f += c.isNull() ? "NULL" : c.getString();
            f += "|";
        }
        filas.push_back(f);
    }
    return filas;
}

inline std::vector<std::string> Columnas(const fs::path& archivo, const std::string& tabla) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT name, type FROM pragma_table_info(?)");
    q.bind(1, tabla);
    std::vector<std::string> c;
    while (q.executeStep()) c.push_back(q.getColumn(0).getString() + " " + q.getColumn(1).getString());
    return c;
}

inline bool TieneTabla(const fs::path& archivo, const std::string& tabla) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    return db.tableExists(tabla);
}

inline std::string Consulta(const fs::path& archivo, const std::string& sql) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, sql);
    if (!q.executeStep()) return "<sin filas>";
    return q.getColumn(0).isNull() ? "NULL" : q.getColumn(0).getString();
}

// The figures of one edition of the reference data. Every figure of the
// tables is derived from `marca`, so tables of two editions differ
// everywhere; the three latest figures compared by the refresh are given
// apart.
struct Edicion {
    int marca = 1;
    double ultimoIpc = 104.2;       // wjIpc01.M12 of the latest year
    double ultimoMinGen = 570.6;    // wjMaxMin.MinGEN of the latest month
    double ultimoMinCon65 = 658.0;  // wjMaxMinJub.MinCon65 of the latest year
    std::string tope = "31/12/2009";
};

inline std::string meses(double base, int desde = 1) {
    std::string r;
    for (int m = desde; m <= 12; ++m) r += ", " + std::to_string(base + m / 10.0);
    return r;
}

// Fills the reference tables and the master row of an open database whose
// tables exist. `con2100`: also the projected tables and wjIPC06.
inline void LlenarReferencia(SQLite::Database& db, const Edicion& e, bool con2100) {
    const double b = 100.0 * e.marca;
    const auto ins = [&](const std::string& sql) { db.exec(sql); };
    ins("INSERT INTO wjMaestro VALUES ('" + std::to_string(e.marca) + "', '" + e.tope + "')");
    for (const std::string t : {"wjIpc01", "wjIpc92"}) {
        ins("INSERT INTO " + t + " VALUES (2006" + meses(b) + ")");
        std::string fila = "INSERT INTO " + t + " VALUES (2007";
        for (int m = 1; m <= 11; ++m) fila += ", " + std::to_string(b + 1 + m / 10.0);
        fila += ", " + std::to_string(t == "wjIpc01" ? e.ultimoIpc : b + 2) + ")";
        ins(fila);
    }
    ins("INSERT INTO wjFicticios VALUES ('01', '2007', '200701'" + meses(b + 3, 0) + ")");
    ins("INSERT INTO wjFicticios VALUES ('02', '2007', '200702'" + meses(b + 4, 0) + ")");
    ins("INSERT INTO wjMaxMin VALUES ('11', '2007', " + std::to_string(b + 5) + ", 1, 2, 3, 4, 5, 3000)");
    ins("INSERT INTO wjMaxMin VALUES ('12', '2007', " + std::to_string(e.ultimoMinGen) + ", 1, 2, 3, 4, 5, " +
        std::to_string(3000 + b) + ")");
    ins("INSERT INTO wjMaxMinJub VALUES ('2006', " + std::to_string(b + 6) + ", 1, 2, 3, 4, 5)");
    ins("INSERT INTO wjMaxMinJub VALUES ('2007', " + std::to_string(e.ultimoMinCon65) + ", 1, 2, 3, " +
        std::to_string(2000 + b) + ", 5)");
    if (!con2100) return;
    for (int ano : {2007, 2008, 2100}) {
        const std::string a = std::to_string(ano);
        ins("INSERT INTO wjIpc2100 VALUES (" + a + meses(b + 7) + ")");
        ins("INSERT INTO wjFicticios2100 VALUES ('01', '" + a + "', '" + a + "01'" + meses(b + 8, 0) + ")");
        ins("INSERT INTO wjMaxMin2100 VALUES ('12', '" + a + "', " + std::to_string(b + 9) + ", 1, 2, 3, 4, 5, 3000)");
        ins("INSERT INTO wjMaxMinJub2100 VALUES ('" + a + "', " + std::to_string(b + 10) + ", 1, 2, 3, 4, 5)");
        if (db.tableExists("wjIPC06")) ins("INSERT INTO wjIPC06 VALUES (" + a + meses(b + 11) + ")");
    }
}

// An installation copy of the current layout.
inline void CrearInstalacion(const fs::path& archivo, const Edicion& e = {}) {
    auto db = Abrir(archivo);
    db.exec("BEGIN");
    jub::esquema::CrearTablasActuales(db);
    LlenarReferencia(db, e, true);
    db.exec("COMMIT");
}

// The layouts of the working database through the releases.
enum class Disposicion {
    Original,     // 8-column wjDatosPerson, regime codes, no TiempoParcial
    NueveColumnas,  // after step 1: text modality codes, no 2100 tables
    Con2100,      // after step 2: no wjIPC06
    SinOrigen,    // after step 3: no origin of the bases, no fill chosen
    SinDatosLey2013,  // after step 4: no sex, children nor transitional clause
    Actual,
};

inline const char* Nombre(Disposicion d) {
    switch (d) {
        case Disposicion::Original: return "Original";
        case Disposicion::NueveColumnas: return "NueveColumnas";
        case Disposicion::Con2100: return "Con2100";
        case Disposicion::SinOrigen: return "SinOrigen";
        case Disposicion::SinDatosLey2013: return "SinDatosLey2013";
        case Disposicion::Actual: return "Actual";
    }
    return "";
}

inline void PrintTo(Disposicion d, std::ostream* os) { *os << Nombre(d); }

// A working database of a layout with the reference data of an edition
// and no scenarios.
inline void CrearBaseDisposicion(const fs::path& archivo, Disposicion d, const Edicion& e = {}) {
    auto db = Abrir(archivo);
    db.exec("BEGIN");
    jub::esquema::CrearTablasActuales(db);
    const bool trasPaso3 = d == Disposicion::Actual || d == Disposicion::SinDatosLey2013 || d == Disposicion::SinOrigen;
    if (!trasPaso3) db.exec("DROP TABLE wjIPC06");
    if (d != Disposicion::Actual)
        for (const char* c : {"Sexo", "Hijos", "ClausulaTransitoria"})
            db.exec(std::string("ALTER TABLE wjDatosPerson DROP COLUMN ") + c);
    if (d != Disposicion::Actual && d != Disposicion::SinDatosLey2013) {
        db.exec("ALTER TABLE wjBases DROP COLUMN Origen");
        db.exec("ALTER TABLE wjDatosPerson DROP COLUMN Relleno");
    }
    if (d == Disposicion::Original || d == Disposicion::NueveColumnas)
        for (const char* t : {"wjIpc2100", "wjMaxMin2100", "wjMaxMinJub2100", "wjFicticios2100"})
            db.exec(std::string("DROP TABLE ") + t);
    if (d == Disposicion::Original) {
        db.exec("DROP TABLE wjDatosPerson");
        db.exec("DROP TABLE wjPeriodos");
        db.exec(
            "CREATE TABLE wjDatosPerson (NumSupuesto INTEGER PRIMARY KEY AUTOINCREMENT, Solicitante VARCHAR(40), "
            "fNacimiento DATE, fJubilacion DATE, CeseForzoso BYTE, Conyuge BYTE, Demandante6Meses BYTE, "
            "AcuerdoColectivo BYTE)");
        db.exec(
            "CREATE TABLE wjPeriodos (NumSupuesto INTEGER, Regimen CHAR(3), Empresa VARCHAR(255), Desde DATE, "
            "Hasta DATE, Dias VARCHAR(20))");
    } else if (d == Disposicion::NueveColumnas) {
        db.exec("DROP TABLE wjDatosPerson");
        db.exec(
            "CREATE TABLE wjDatosPerson (NumSupuesto INTEGER PRIMARY KEY AUTOINCREMENT, Solicitante VARCHAR(40), "
            "fNacimiento DATE, fJubilacion DATE, CeseForzoso BYTE, Conyuge BYTE, TipoJubilacion CHAR(1) NULL, "
            "DiasPenosidad VARCHAR(5) NULL, PorJubilacionParcial VARCHAR(6) NULL)");
    }
    LlenarReferencia(db, e, trasPaso3 || d == Disposicion::Con2100);
    db.exec("COMMIT");
}

// Runs a piece of a test in a child process, if asked as an unprivileged
// user (the tests may run as the superuser, for whom no folder is
// read-only). The piece returns the empty text when all it checked held,
// or what failed.
inline std::string EnOtroProceso(const std::function<std::string()>& pieza, bool sinPrivilegios = false) {
    int tubo[2];
    if (::pipe(tubo) != 0) return "pipe";
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(tubo[0]);
        std::string r;
        if (sinPrivilegios && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) r = "setuid";
        if (r.empty()) r = pieza();
        if (r.empty()) r = "OK";
        [[maybe_unused]] auto n = ::write(tubo[1], r.data(), r.size());
        ::close(tubo[1]);
        ::_exit(0);
    }
    ::close(tubo[1]);
    std::string r;
    char buf[512];
    ssize_t n;
    while ((n = ::read(tubo[0], buf, sizeof buf)) > 0) r.append(buf, static_cast<std::size_t>(n));
    ::close(tubo[0]);
    int estado = 0;
    ::waitpid(pid, &estado, 0);
    if (!WIFEXITED(estado)) return "el proceso hijo terminó de forma anormal";
    return r == "OK" ? std::string() : r.empty() ? std::string("sin resultado") : r;
}

inline std::string EjecutarSinPrivilegios(const std::function<std::string()>& pieza) {
    return EnOtroProceso(pieza, true);
}

// Gives a path to the unprivileged user of EjecutarSinPrivilegios.
inline void CederA_SinPrivilegios(const fs::path& p) {
    if (::geteuid() == 0 && ::chown(p.c_str(), 65534, 65534) != 0) std::perror("chown");
}

}  // namespace prueba
