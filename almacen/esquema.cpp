/*
 * Holds the CREATE TABLE text of the program's tables in three lists and creates those a database
 * lacks. TodasLasTablas joins the lists in a fixed order, CrearTablasActuales walks that result,
 * and BuscarTabla searches the lists themselves to return a lasting pointer. ColumnasMeses builds
 * runs of month columns named like those in the tables.
 */
#include "almacen/esquema.h"

#include <SQLiteCpp/Database.h>

namespace jub::esquema {

// SQLite does not enforce the lengths in VARCHAR or CHAR. AUTOINCREMENT keeps the number of a
// deleted row in wjDatosPerson from being reused, and the UNIQUE in wjBases allows one row per
// NumSupuesto, year and month. No foreign key links the tables, so deleting from one leaves the
// others untouched.
const std::vector<Tabla> kTablasSupuestos = {
    {"wjDatosPerson",
     "CREATE TABLE wjDatosPerson (NumSupuesto INTEGER PRIMARY KEY AUTOINCREMENT, Solicitante VARCHAR(40), "
     "fNacimiento DATE, fJubilacion DATE, CeseForzoso BYTE, Conyuge BYTE, TipoJubilacion BYTE, "
     "DiasPenosidad INT, PorJubilacionParcial VARCHAR(6), Relleno VARCHAR(10), Sexo BYTE, Hijos INT, "
     "ClausulaTransitoria BIT)"},
    {"wjPeriodos",
     "CREATE TABLE wjPeriodos (NumSupuesto INTEGER, Regimen CHAR(15), Empresa VARCHAR(255), Desde DATE, "
     "Hasta DATE, TiempoParcial VARCHAR(8), Dias VARCHAR(20))"},
    {"wjBases",
     "CREATE TABLE wjBases (NumSupuesto INTEGER, Ano CHAR(4), Mes CHAR(2), Base VARCHAR(20), "
     "Porcen VARCHAR(20), Total VARCHAR(20), Origen CHAR(1), UNIQUE (NumSupuesto, Ano, Mes))"},
    {"wjMaestro", "CREATE TABLE wjMaestro (Version VARCHAR(10), TopeSupuesto DATE)"},
};

// SINGLE gets numeric affinity in SQLite, so a whole value such as 100.0 is stored as an integer
// and read back as one; DOUBLE columns keep it as a real.
const std::vector<Tabla> kTablasReferencia = {
    {"wjIpc01",
     "CREATE TABLE wjIpc01 (Ano DOUBLE PRIMARY KEY, M01 SINGLE, M02 SINGLE, M03 SINGLE, M04 SINGLE, "
     "M05 SINGLE, M06 SINGLE, M07 SINGLE, M08 SINGLE, M09 SINGLE, M10 SINGLE, M11 SINGLE, M12 SINGLE)"},
    {"wjIpc92",
     "CREATE TABLE wjIpc92 (Ano DOUBLE PRIMARY KEY, M01 SINGLE, M02 SINGLE, M03 SINGLE, M04 SINGLE, "
     "M05 SINGLE, M06 SINGLE, M07 SINGLE, M08 SINGLE, M09 SINGLE, M10 SINGLE, M11 SINGLE, M12 SINGLE)"},
    {"wjMaxMin",
     "CREATE TABLE wjMaxMin (Mes CHAR(2) , Ano CHAR(4) , MinGEN SINGLE, MinAUT SINGLE, MinEH SINGLE, "
     "MinAA SINGLE, MinAP SINGLE, MinCAR SINGLE, Maximo SINGLE, PRIMARY KEY (Ano,Mes))"},
    {"wjMaxMinJub",
     "CREATE TABLE wjMaxMinJub (Ano CHAR(4) PRIMARY KEY, MinCon65 SINGLE, MinSin65 SINGLE, "
     "MinCon60 SINGLE, MinSin60 SINGLE, Tope SINGLE, Sovi SINGLE)"},
    {"wjFicticios",
     "CREATE TABLE wjFicticios (Mes Char(2), Ano Char(4), AnoMes Char(6), M00 DOUBLE, M01 DOUBLE, "
     "M02 DOUBLE, M03 DOUBLE, M04 DOUBLE, M05 DOUBLE, M06 DOUBLE, M07 DOUBLE, M08 DOUBLE, M09 DOUBLE, "
     "M10 DOUBLE, M11 DOUBLE, M12 DOUBLE,  PRIMARY KEY (Ano,Mes))"},
};

// The first four repeat the columns and keys of wjFicticios, wjIpc01, wjMaxMinJub and wjMaxMin, so
// a column change in one belongs in its pair too. wjIPC06 has no key and accepts repeated years.
const std::vector<Tabla> kTablas2100 = {
    {"wjFicticios2100",
     "CREATE TABLE wjFicticios2100 (Mes Char(2), Ano Char(4), AnoMes Char(6), M00 DOUBLE, M01 DOUBLE, "
     "M02 DOUBLE, M03 DOUBLE, M04 DOUBLE, M05 DOUBLE, M06 DOUBLE, M07 DOUBLE, M08 DOUBLE, M09 DOUBLE, "
     "M10 DOUBLE, M11 DOUBLE, M12 DOUBLE,  PRIMARY KEY (Ano,Mes))"},
    {"wjIpc2100",
     "CREATE TABLE wjIpc2100 (Ano DOUBLE PRIMARY KEY, M01 SINGLE, M02 SINGLE, M03 SINGLE, M04 SINGLE, "
     "M05 SINGLE, M06 SINGLE, M07 SINGLE, M08 SINGLE, M09 SINGLE, M10 SINGLE, M11 SINGLE, M12 SINGLE)"},
    {"wjMaxMinJub2100",
     "CREATE TABLE wjMaxMinJub2100 (Ano CHAR(4) PRIMARY KEY, MinCon65 SINGLE, MinSin65 SINGLE, "
     "MinCon60 SINGLE, MinSin60 SINGLE, Tope SINGLE, Sovi SINGLE) "},
    {"wjMaxMin2100",
     "CREATE TABLE wjMaxMin2100 (Mes CHAR(2) , Ano CHAR(4) , MinGEN SINGLE, MinAUT SINGLE, MinEH SINGLE, "
     "MinAA SINGLE, MinAP SINGLE, MinCAR SINGLE, Maximo SINGLE, PRIMARY KEY (Ano,Mes))"},
    {"wjIPC06",
     "CREATE TABLE wjIPC06 (ANO DOUBLE, M01 DOUBLE, M02 DOUBLE, M03 DOUBLE, M04 DOUBLE, M05 DOUBLE, "
     "M06 DOUBLE, M07 DOUBLE, M08 DOUBLE, M09 DOUBLE, M10 DOUBLE, M11 DOUBLE, M12 DOUBLE )"},
};

std::vector<Tabla> TodasLasTablas() {
    std::vector<Tabla> todas = kTablasSupuestos;
    todas.insert(todas.end(), kTablasReferencia.begin(), kTablasReferencia.end());
    todas.insert(todas.end(), kTablas2100.begin(), kTablas2100.end());
    return todas;
}

// The comparison is case-sensitive, unlike SQLite's own: "wjIpc06" does not find wjIPC06. The
// pointer refers to the constant lists, so the caller must not delete it; it is null when nothing
// matches.
const Tabla* BuscarTabla(std::string_view nombre) {
    for (const auto* grupo : {&kTablasSupuestos, &kTablasReferencia, &kTablas2100})
        for (const auto& t : *grupo)
            if (t.nombre == nombre) return &t;
    return nullptr;
}

void CrearTablasActuales(SQLite::Database& db) {
    for (const auto& t : TodasLasTablas()) {
        // Looks at the name alone: an existing table is left as it is, even with other columns, so
        // a second call creates nothing. It opens no transaction, so tables created before a
        // failure remain unless the caller wraps the call in one.
        if (!db.tableExists(std::string(t.nombre))) db.exec(std::string(t.crear));
    }
}

// ColumnasMeses(11, "DOUBLE") gives "M11 DOUBLE, M12 DOUBLE", and with an empty type "M11, M12".
// Starting at 0 includes M00; above 12 the result is empty.
std::string ColumnasMeses(int desde, std::string_view tipo) {
    std::string r;
    for (int m = desde; m <= 12; ++m) {
        if (!r.empty()) r += ", ";
        r += (m < 10 ? "M0" : "M") + std::to_string(m);
        if (!tipo.empty()) {
            r += ' ';
            r += tipo;
        }
    }
    return r;
}

}  // namespace jub::esquema
