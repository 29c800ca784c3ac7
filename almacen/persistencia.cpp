// The storage room: saving a scenario and reading it back (the scenario's
// row, its periods and its bases rows in the working database). Only this
// folder runs the SQL of the engine's data; the engine never includes the
// database library.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>

#include "engine/scenario/clsSupuesto.h"
#include "startup/conexion.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"
#include "startup/tramo.h"

namespace jub {
namespace {

// A statement of the saving and reading of scenarios. The program's open
// database keeps it prepared from one save to the next; another database
// gets one of its own.
class Sentencia {
public:
    Sentencia(SQLite::Database& db, const char* sql) {
        if (cnBaseDatos.EsLaAbierta(db)) st_ = &cnBaseDatos.Preparada(sql);
        else st_ = &propia_.emplace(db, sql);
    }
    ~Sentencia() { st_->tryReset(); }
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    SQLite::Statement& operator*() { return *st_; }

private:
    std::optional<SQLite::Statement> propia_;
    SQLite::Statement* st_ = nullptr;
};

std::string texto(const SQLite::Column& c) { return c.isNull() ? std::string() : c.getString(); }

void enlazarDatosPerson(SQLite::Statement& q, const clsSupuesto& s) {
    q.bind(1, s.Nombre);
    q.bind(2, s.FNacimiento.texto());
    q.bind(3, s.fJubilacion().texto());
    q.bind(4, static_cast<int>(s.CeseForzoso));
    q.bind(5, static_cast<int>(s.Conyuge));
    q.bind(6, static_cast<int>(s.OpcionJubilacion));
    q.bind(7, static_cast<int>(s.DiasPenosidad()));
    q.bind(8, TextoPorDefecto(s.PorcentajeJubParcial));
}

}  // namespace

void clsSupuesto::CrearDatosPerson(SQLite::Database& db) {
    Sentencia sq(db,
                 "INSERT INTO wjDatosPerson (Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, "
                 "TipoJubilacion, DiasPenosidad, PorJubilacionParcial) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement& q = *sq;
    enlazarDatosPerson(q, *this);
    q.exec();
    Numero = db.execAndGet("SELECT MAX(NumSupuesto) FROM wjDatosPerson").getInt();
}

bool clsSupuesto::Guardar(SQLite::Database& db) {
    const Ocupacion ocupado;
    try {
        Tramo t(db);
        {
            Sentencia sq(db,
                         "UPDATE wjDatosPerson SET Solicitante=?, fNacimiento=?, fJubilacion=?, CeseForzoso=?, "
                         "Conyuge=?, TipoJubilacion=?, DiasPenosidad=?, PorJubilacionParcial=? "
                         "WHERE NumSupuesto=?");
            SQLite::Statement& q = *sq;
            enlazarDatosPerson(q, *this);
            q.bind(9, Numero);
            q.exec();
        }
        EscribirCambiosBases(db);
        {
            Sentencia sq(db, "DELETE FROM wjPeriodos WHERE numSupuesto=?");
            SQLite::Statement& q = *sq;
            q.bind(1, Numero);
            q.exec();
        }
        std::stable_sort(Periodos.begin(), Periodos.end(),
                         [](const FilaPeriodo& a, const FilaPeriodo& b) { return a.ClaveAlta < b.ClaveAlta; });
        {
            Sentencia sq(db,
                         "INSERT INTO wjPeriodos (NumSupuesto, Regimen, Empresa, Desde, Hasta, TiempoParcial, "
                         "Dias) VALUES (?, ?, ?, ?, ?, ?, ?)");
            SQLite::Statement& q = *sq;
            for (const auto& p : Periodos) {
                q.bind(1, Numero);
                q.bind(2, p.Regimen);
                q.bind(3, p.Empresa);
                q.bind(4, p.FAlta);
                q.bind(5, p.FBaja);
                q.bind(6, p.TiempoParcial);
                q.bind(7, p.Dias);
                q.exec();
                q.reset();
            }
        }
        t.Confirmar();
    } catch (const std::exception& e) {
        AnotarError("oS", "Guardar",
                     std::string("No se ha podido guardar el supuesto; los datos guardados no han cambiado. ") +
                         DescribirError(e));
        return false;
    }
    rsBases.ConfirmarCambios();
    return true;
}

void clsSupuesto::EscribirCambiosBases(SQLite::Database& db) {
    // Each statement is prepared when a row first needs it. The texts are
    // bound without a copy: the rows outlive the execution of each statement.
    std::optional<Sentencia> insertar, actualizar, actualizarPorRowid, borrar;
    auto preparada = [&db](std::optional<Sentencia>& st, const char* sql) -> SQLite::Statement& {
        if (!st) st.emplace(db, sql);
        return **st;
    };
    for (auto& f : rsBases.filas()) {
        switch (f.estado) {
            case FilaBase::Estado::SinCambios:
                break;
            case FilaBase::Estado::Nueva: {
                SQLite::Statement& q = preparada(insertar,
                                                 "INSERT INTO wjBases (NumSupuesto, Ano, Mes, Base, Porcen, Total) "
                                                 "VALUES (?, ?, ?, ?, ?, ?)");
                q.bind(1, f.NumSupuesto);
                q.bindNoCopy(2, f.Ano);
                q.bindNoCopy(3, f.Mes);
                q.bindNoCopy(4, f.Base);
                q.bindNoCopy(5, f.Porcen);
                q.bindNoCopy(6, f.Total);
                q.exec();
                q.reset();
                f.rowid = db.getLastInsertRowid();
                break;
            }
            case FilaBase::Estado::Modificada: {
                if (f.rowid != 0) {
                    // Straight to the stored row; its key is checked too, and
                    // a row that is not there any more is looked up by key.
                    SQLite::Statement& r = preparada(actualizarPorRowid,
                                                     "UPDATE wjBases SET Base=?, Porcen=?, Total=? WHERE rowid=? "
                                                     "AND NumSupuesto=? AND Ano=? AND Mes=?");
                    r.bindNoCopy(1, f.Base);
                    r.bindNoCopy(2, f.Porcen);
                    r.bindNoCopy(3, f.Total);
                    r.bind(4, f.rowid);
                    r.bind(5, f.NumSupuesto);
                    r.bindNoCopy(6, f.Ano);
                    r.bindNoCopy(7, f.Mes);
                    const int cambiadas = r.exec();
                    r.reset();
                    if (cambiadas == 1) break;
                }
                SQLite::Statement& q = preparada(actualizar,
                                                 "UPDATE wjBases SET Base=?, Porcen=?, Total=? "
                                                 "WHERE NumSupuesto=? AND Ano=? AND Mes=?");
                q.bindNoCopy(1, f.Base);
                q.bindNoCopy(2, f.Porcen);
                q.bindNoCopy(3, f.Total);
                q.bind(4, f.NumSupuesto);
                q.bindNoCopy(5, f.Ano);
                q.bindNoCopy(6, f.Mes);
                q.exec();
                q.reset();
                break;
            }
            case FilaBase::Estado::Borrada: {
                SQLite::Statement& q =
                    preparada(borrar, "DELETE FROM wjBases WHERE NumSupuesto=? AND Ano=? AND Mes=?");
                q.bind(1, f.NumSupuesto);
                q.bindNoCopy(2, f.Ano);
                q.bindNoCopy(3, f.Mes);
                q.exec();
                q.reset();
                break;
            }
        }
    }
}

bool clsSupuesto::LeerDatosPerson(SQLite::Database& db, std::int32_t numero) {
    Sentencia sq(db,
                 "SELECT Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, TipoJubilacion, "
                 "DiasPenosidad, PorJubilacionParcial FROM wjDatosPerson WHERE NumSupuesto=?");
    SQLite::Statement& q = *sq;
    q.bind(1, numero);
    if (!q.executeStep()) return false;
    Numero = numero;
    Nombre = texto(q.getColumn(0));
    FNacimiento = Fecha::leer(Trim(texto(q.getColumn(1)))).value_or(Fecha());
    fJubilacion(Fecha::leer(Trim(texto(q.getColumn(2)))).value_or(Fecha()));
    CeseForzoso = static_cast<Byte>(q.getColumn(3).getInt());
    Conyuge = static_cast<Byte>(q.getColumn(4).isNull() ? int{kConyugeSinContestar} : q.getColumn(4).getInt());
    OpcionJubilacion = static_cast<Byte>(q.getColumn(5).getInt());
    DiasPenosidad(static_cast<Single>(q.getColumn(6).getInt()));
    PorcentajeJubParcial = LeerSng(texto(q.getColumn(7))).value_or(0.0f);
    return true;
}

void clsSupuesto::LeerBases(SQLite::Database& db) {
    Sentencia sq(db,
                 "SELECT NumSupuesto, Ano, Mes, Base, Porcen, Total, rowid FROM wjBases WHERE NumSupuesto = ? "
                 "ORDER BY Ano DESC, Mes DESC");
    SQLite::Statement& q = *sq;
    q.bind(1, Numero);
    auto& filas = rsBases.filas();
    // A base read back as this session wrote it keeps its origin.
    std::vector<FilaBase> anteriores = std::move(filas);
    filas.clear();
    auto origenDe = [&](const FilaBase& f) {
        for (const FilaBase& a : anteriores)
            if (a.Ano == f.Ano && a.Mes == f.Mes) return a.Base == f.Base ? a.origen : FilaBase::Origen::Guardada;
        return f.Base.empty() ? FilaBase::Origen::Ninguno : FilaBase::Origen::Guardada;
    };
    while (q.executeStep()) {
        FilaBase f;
        f.NumSupuesto = q.getColumn(0).getInt();
        f.Ano = texto(q.getColumn(1));
        f.Mes = texto(q.getColumn(2));
        f.Base = texto(q.getColumn(3));
        f.Porcen = texto(q.getColumn(4));
        f.Total = texto(q.getColumn(5));
        f.rowid = q.getColumn(6).getInt64();
        f.estado = FilaBase::Estado::SinCambios;
        f.origen = f.Base.empty() ? FilaBase::Origen::Ninguno : origenDe(f);
        filas.push_back(std::move(f));
    }
}

}  // namespace jub
