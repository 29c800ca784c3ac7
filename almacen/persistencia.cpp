// The storage room: saving a scenario and reading it back (the scenario's
// row, its periods and its bases rows in the working database), and the
// rows the windows load and copy. Only this folder runs SQL; no other layer
// includes the database library.
#include "almacen/persistencia.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>

#include "almacen/conexion.h"
#include "almacen/tramo.h"
#include "engine/bases.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/diagnostico.h"
#include "startup/texto.h"

namespace jub {
namespace {

// A statement of the saving and reading of scenarios. The program's open
// database keeps it prepared from one save to the next; another database
// gets one of its own.
class Sentencia {
public:
    // Borrows the statement kept by the open connection, or builds one in place for another
    // database, so st_ is set or the constructor throws. Two live objects with the same SQL on the
    // open connection may share one statement and overwrite each other's bindings.
    Sentencia(SQLite::Database& db, const char* sql) {
        if (cnBaseDatos.EsLaAbierta(db)) st_ = &cnBaseDatos.Preparada(sql);
        else st_ = &propia_.emplace(db, sql);
    }
    // Runs before propia_ is destroyed. The reset ends the execution, so a kept statement can be
    // bound again and holds no read open; tryReset returns its error code instead of throwing, as
    // a destructor needs.
    ~Sentencia() { st_->tryReset(); }
    // st_ may point into this object's own propia_, so a copied pointer would refer to the
    // statement of another object.
    Sentencia(const Sentencia&) = delete;
    Sentencia& operator=(const Sentencia&) = delete;
    SQLite::Statement& operator*() { return *st_; }

private:
    std::optional<SQLite::Statement> propia_;
    SQLite::Statement* st_ = nullptr;
};

std::string texto(const SQLite::Column& c) { return c.isNull() ? std::string() : c.getString(); }

// Positions 1 to 12 follow the column lists of both the INSERT in CrearDatosPerson and the UPDATE
// in GuardarSupuesto, which adds position 13 for its WHERE. A new column must take the same place
// in the two statements and here.
void enlazarDatosPerson(SQLite::Statement& q, const clsSupuesto& s) {
    q.bind(1, s.Nombre);
    q.bind(2, s.FNacimiento.texto());
    q.bind(3, s.fJubilacion().texto());
    q.bind(4, static_cast<int>(s.CeseForzoso));
    q.bind(5, static_cast<int>(s.Conyuge));
    q.bind(6, static_cast<int>(s.OpcionJubilacion));
    // The cast cuts off a fraction of a day: 12.7 is stored as 12.
    q.bind(7, static_cast<int>(s.DiasPenosidad()));
    q.bind(8, TextoPorDefecto(s.PorcentajeJubParcial));
    // bind without a value stores NULL. SQLite keeps bindings through a reset, so NULL is bound
    // explicitly and the fill of an earlier scenario cannot stay in a reused statement.
    if (s.RellenoElegido.empty()) q.bind(9);
    else q.bind(9, s.RellenoElegido);
    q.bind(10, static_cast<int>(s.Sexo));
    q.bind(11, static_cast<int>(s.Hijos));
    q.bind(12, s.ClausulaTransitoria ? 1 : 0);
}

// Sex, children and transitional clause from three columns starting at
// `desde`; a scenario stored before they were asked reads them as not given.
void leerDatosLey2013(clsSupuesto& s, SQLite::Statement& q, int desde) {
    // A stored code other than kHombre or kMujer is taken like NULL, as not given.
    const int sexo = q.getColumn(desde).isNull() ? int{kSexoSinIndicar} : q.getColumn(desde).getInt();
    s.Sexo = static_cast<Byte>(sexo == kHombre || sexo == kMujer ? sexo : kSexoSinIndicar);
    // A negative count reads as 0, so -2 stored gives no children.
    s.Hijos = q.getColumn(desde + 1).isNull() ? 0 : std::max(0, q.getColumn(desde + 1).getInt());
    s.ClausulaTransitoria = !q.getColumn(desde + 2).isNull() && q.getColumn(desde + 2).getInt() != 0;
}

// The origin of a base as stored: NULL when it has none to keep.
void enlazarOrigen(SQLite::Statement& q, int indice, const FilaBase& f) {
    // Position `indice` is bound in both cases: the statement serves one row after another, and an
    // unbound position would store the origin of the row before.
    const std::string_view codigo = CodigoOrigen(f.origen);
    if (codigo.empty()) q.bind(indice);
    else q.bind(indice, std::string(codigo));
}

}  // namespace

// Opens no transaction of its own. The number is read back as the highest in the table, which
// relies on the new row having received the highest one.
void CrearDatosPerson(clsSupuesto& s, SQLite::Database& db) {
    Sentencia sq(db,
                 "INSERT INTO wjDatosPerson (Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, "
                 "TipoJubilacion, DiasPenosidad, PorJubilacionParcial, Relleno, Sexo, Hijos, ClausulaTransitoria) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    SQLite::Statement& q = *sq;
    enlazarDatosPerson(q, s);
    q.exec();
    s.Numero = db.execAndGet("SELECT MAX(NumSupuesto) FROM wjDatosPerson").getInt();
}

// Row, bases and periods go in that order under one Tramo. The scenario must already have its row
// and number, since the first statement is an UPDATE by s.Numero.
bool GuardarSupuesto(clsSupuesto& s, SQLite::Database& db) {
    const Ocupacion ocupado;
    try {
        // Declared inside the try, so on an exception its destructor undoes the work before the
        // handler reports the error.
        Tramo t(db);
        {
            Sentencia sq(db,
                         "UPDATE wjDatosPerson SET Solicitante=?, fNacimiento=?, fJubilacion=?, CeseForzoso=?, "
                         "Conyuge=?, TipoJubilacion=?, DiasPenosidad=?, PorJubilacionParcial=?, Relleno=?, "
                         "Sexo=?, Hijos=?, ClausulaTransitoria=? WHERE NumSupuesto=?");
            SQLite::Statement& q = *sq;
            enlazarDatosPerson(q, s);
            q.bind(13, s.Numero);
            q.exec();
        }
        // Joins the Tramo opened above; the rows keep their pending state until the work has been
        // stored.
        EscribirCambiosBases(s, db);
        {
            // Periods are replaced as a whole: all stored ones go and those in memory are
            // inserted, so a period removed from s.Periodos disappears from the database without
            // being tracked.
            Sentencia sq(db, "DELETE FROM wjPeriodos WHERE numSupuesto=?");
            SQLite::Statement& q = *sq;
            q.bind(1, s.Numero);
            q.exec();
        }
        // Sorts the scenario's own list, which stays sorted even if the save fails later. Periods
        // with equal ClaveAlta keep their relative order.
        std::stable_sort(s.Periodos.begin(), s.Periodos.end(),
                         [](const FilaPeriodo& a, const FilaPeriodo& b) { return a.ClaveAlta < b.ClaveAlta; });
        {
            Sentencia sq(db,
                         "INSERT INTO wjPeriodos (NumSupuesto, Regimen, Empresa, Desde, Hasta, TiempoParcial, "
                         "Dias) VALUES (?, ?, ?, ?, ?, ?, ?)");
            SQLite::Statement& q = *sq;
            for (const auto& p : s.Periodos) {
                q.bind(1, s.Numero);
                q.bind(2, p.Regimen);
                q.bind(3, p.Empresa);
                q.bind(4, p.FAlta);
                q.bind(5, p.FBaja);
                q.bind(6, p.TiempoParcial);
                q.bind(7, p.Dias);
                q.exec();
                // A statement that has finished must be reset before it can be bound and run for
                // the next period.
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
    // Reached only once the savepoint is released. Confirming earlier would lose track of the
    // changes if the release failed, and the next save would not send them again.
    s.rsBases.ConfirmarCambios();
    return true;
}

// Goes through the rows once and picks the statement by each row's state, without changing that
// state; if the caller's transaction is undone, the same changes can be sent again.
void EscribirCambiosBases(clsSupuesto& s, SQLite::Database& db) {
    // Each statement is prepared when a row first needs it. The texts are
    // bound without a copy: the rows outlive the execution of each statement.
    std::optional<Sentencia> insertar, actualizar, actualizarPorRowid, borrar;
    // The first star opens the optional, the second gives the statement inside Sentencia. Up to
    // four statements are alive together, so references from the connection's store must stay
    // valid while others are prepared.
    auto preparada = [&db](std::optional<Sentencia>& st, const char* sql) -> SQLite::Statement& {
        if (!st) st.emplace(db, sql);
        return **st;
    };
    for (auto& f : s.rsBases.filas()) {
        switch (f.estado) {
            case FilaBase::Estado::SinCambios:
                break;
            case FilaBase::Estado::Nueva: {
                SQLite::Statement& q = preparada(insertar,
                                                 "INSERT INTO wjBases (NumSupuesto, Ano, Mes, Base, Porcen, Total, "
                                                 "Origen) VALUES (?, ?, ?, ?, ?, ?, ?)");
                q.bind(1, f.NumSupuesto);
                q.bindNoCopy(2, f.Ano);
                q.bindNoCopy(3, f.Mes);
                q.bindNoCopy(4, f.Base);
                q.bindNoCopy(5, f.Porcen);
                q.bindNoCopy(6, f.Total);
                enlazarOrigen(q, 7, f);
                q.exec();
                q.reset();
                // Remembered so that a later change to this row can go straight to it by rowid.
                f.rowid = db.getLastInsertRowid();
                break;
            }
            case FilaBase::Estado::Modificada: {
                // 0 means the rowid is not known; LeerBases and the insertion above fill it in.
                if (f.rowid != 0) {
                    // Straight to the stored row; its key is checked too, and
                    // a row that is not there any more is looked up by key.
                    SQLite::Statement& r = preparada(actualizarPorRowid,
                                                     "UPDATE wjBases SET Base=?, Porcen=?, Total=?, Origen=? WHERE "
                                                     "rowid=? AND NumSupuesto=? AND Ano=? AND Mes=?");
                    r.bindNoCopy(1, f.Base);
                    r.bindNoCopy(2, f.Porcen);
                    r.bindNoCopy(3, f.Total);
                    enlazarOrigen(r, 4, f);
                    r.bind(5, f.rowid);
                    r.bind(6, f.NumSupuesto);
                    r.bindNoCopy(7, f.Ano);
                    r.bindNoCopy(8, f.Mes);
                    const int cambiadas = r.exec();
                    r.reset();
                    // One row changed means done, and this leaves the switch. With 0 changed, as
                    // when rowid 57 now belongs to another month, control goes on to the update by
                    // key.
                    if (cambiadas == 1) break;
                }
                SQLite::Statement& q = preparada(actualizar,
                                                 "UPDATE wjBases SET Base=?, Porcen=?, Total=?, Origen=? "
                                                 "WHERE NumSupuesto=? AND Ano=? AND Mes=?");
                q.bindNoCopy(1, f.Base);
                q.bindNoCopy(2, f.Porcen);
                q.bindNoCopy(3, f.Total);
                enlazarOrigen(q, 4, f);
                q.bind(5, f.NumSupuesto);
                q.bindNoCopy(6, f.Ano);
                q.bindNoCopy(7, f.Mes);
                q.exec();
                q.reset();
                break;
            }
            case FilaBase::Estado::Borrada: {
                // Deletes by scenario, year and month, so a row that was never stored matches
                // nothing and does no harm.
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

// Nothing in `s` is touched when the number does not exist. A date that is missing or cannot be
// read becomes Fecha(), and an unreadable percentage becomes 0.
bool LeerDatosPerson(clsSupuesto& s, SQLite::Database& db, std::int32_t numero) {
    Sentencia sq(db,
                 "SELECT Solicitante, fNacimiento, fJubilacion, CeseForzoso, Conyuge, TipoJubilacion, "
                                  "DiasPenosidad, PorJubilacionParcial, Relleno, Sexo, Hijos, ClausulaTransitoria FROM wjDatosPerson "
                 "WHERE NumSupuesto=?");
    SQLite::Statement& q = *sq;
    q.bind(1, numero);
    if (!q.executeStep()) return false;
    s.Numero = numero;
    s.Nombre = texto(q.getColumn(0));
    s.FNacimiento = Fecha::leer(Trim(texto(q.getColumn(1)))).value_or(Fecha());
    s.fJubilacion(Fecha::leer(Trim(texto(q.getColumn(2)))).value_or(Fecha()));
    // SQLite gives 0 for a NULL read as an integer. Conyuge tests for NULL itself, because its
    // unanswered value has a constant of its own.
    s.CeseForzoso = static_cast<Byte>(q.getColumn(3).getInt());
    s.Conyuge = static_cast<Byte>(q.getColumn(4).isNull() ? int{kConyugeSinContestar} : q.getColumn(4).getInt());
    s.OpcionJubilacion = static_cast<Byte>(q.getColumn(5).getInt());
    s.DiasPenosidad(static_cast<Single>(q.getColumn(6).getInt()));
    s.PorcentajeJubParcial = LeerSng(texto(q.getColumn(7))).value_or(0.0f);
    s.RellenoElegido = texto(q.getColumn(8));
    // The three columns begin at index 9 of this SELECT, but at 0 in LeerDatosLey2013; adding
    // columns before them means changing this number.
    leerDatosLey2013(s, q, 9);
    return true;
}

void LeerDatosLey2013(clsSupuesto& s, SQLite::Database& db) {
    Sentencia sq(db, "SELECT Sexo, Hijos, ClausulaTransitoria FROM wjDatosPerson WHERE NumSupuesto=?");
    SQLite::Statement& q = *sq;
    q.bind(1, s.Numero);
    if (q.executeStep()) leerDatosLey2013(s, q, 0);
}

void LeerDatosLey2013(clsSupuesto& s) { LeerDatosLey2013(s, cnBaseDatos.Base()); }

// Needs s.Numero set. The rows in memory are dropped first, and with them any change not yet
// written.
void LeerBases(clsSupuesto& s, SQLite::Database& db) {
    Sentencia sq(db,
                 "SELECT NumSupuesto, Ano, Mes, Base, Porcen, Total, rowid, Origen FROM wjBases "
                 "WHERE NumSupuesto = ? ORDER BY Ano DESC, Mes DESC");
    SQLite::Statement& q = *sq;
    q.bind(1, s.Numero);
    auto& filas = s.rsBases.filas();
    filas.clear();
    while (q.executeStep()) {
        FilaBase f;
        f.NumSupuesto = q.getColumn(0).getInt();
        f.Ano = texto(q.getColumn(1));
        f.Mes = texto(q.getColumn(2));
        f.Base = texto(q.getColumn(3));
        f.Porcen = texto(q.getColumn(4));
        f.Total = texto(q.getColumn(5));
        f.rowid = q.getColumn(6).getInt64();
        // Rows just read count as unchanged, so saving straight after loading sends none of them.
        f.estado = FilaBase::Estado::SinCambios;
        // Each base keeps the origin stored with it; one stored by an
        // earlier release has none (Guardada).
        f.origen = OrigenDeCodigo(texto(q.getColumn(7)), !f.Base.empty());
        filas.push_back(std::move(f));
    }
}

void CrearDatosPerson(clsSupuesto& s) { CrearDatosPerson(s, cnBaseDatos.Base()); }
bool GuardarSupuesto(clsSupuesto& s) { return GuardarSupuesto(s, cnBaseDatos.Base()); }
bool LeerDatosPerson(clsSupuesto& s, std::int32_t numero) { return LeerDatosPerson(s, cnBaseDatos.Base(), numero); }
void LeerBases(clsSupuesto& s) { LeerBases(s, cnBaseDatos.Base()); }

// If the writing or the release throws, ConfirmarCambios is not reached, so the caller can try
// again with the same pending rows.
void EscribirBasesPendientes(clsSupuesto& s) {
    SQLite::Database& db = cnBaseDatos.Base();
    Tramo t(db);
    EscribirCambiosBases(s, db);
    t.Confirmar();
    s.rsBases.ConfirmarCambios();
}

// A scenario that does not exist and one with a NULL fill give the same empty text.
std::string LeerRellenoElegido(std::int32_t numero) {
    SQLite::Statement q(cnBaseDatos.Base(), "SELECT Relleno FROM wjDatosPerson WHERE NumSupuesto=?");
    q.bind(1, numero);
    return q.executeStep() && !q.getColumn(0).isNull() ? q.getColumn(0).getString() : std::string();
}

void LeerPeriodosGuardados(std::int32_t numero, const std::function<void(const PeriodoGuardado&)>& periodo) {
    CursorLectura rs = AbrirLectura("SELECT * FROM wjPeriodos WHERE NumSupuesto = ?", {std::int64_t{numero}});
    for (; !rs.Fin(); rs.Siguiente()) {
        PeriodoGuardado p;
        p.Desde = TextoDe(rs.Campo("Desde"));
        p.Hasta = TextoDe(rs.Campo("Hasta"));
        p.Regimen = TextoDe(rs.Campo("Regimen"));
        p.Empresa = TextoDe(rs.Campo("Empresa"));
        p.TiempoParcial = TextoDe(rs.Campo("TiempoParcial"));
        p.Dias = TextoDe(rs.Campo("Dias"));
        // `p` lives only for this call, so the receiver must copy what it wants to keep.
        periodo(p);
    }
    rs.Cerrar();
}

void LeerTotalesGuardados(std::int32_t numero, const std::function<void(const TotalGuardado&)>& total) {
    CursorLectura rs = AbrirLectura("SELECT Ano, Mes, Total FROM wjBases WHERE NumSupuesto=?", {std::int64_t{numero}});
    for (; !rs.Fin(); rs.Siguiente()) total({TextoDe(rs.Campo("Ano")), TextoDe(rs.Campo("Mes")), TextoDe(rs.Campo("Total"))});
}

void CopiarBasesGuardadas(std::int32_t numeroNuevo, std::int32_t numeroViejo,
                          const std::function<void(const MesSinTotal&)>& sinTotal) {
    SQLite::Database& db = cnBaseDatos.Base();
    Tramo t(db);
    {
        // Only rows the new scenario already has are changed; none are inserted. If it has months
        // 1 and 2 of a year and the old one only month 2, month 2 takes the old base and month 1
        // keeps its own.
        SQLite::Statement q(db,
                            "UPDATE wjBases AS TablaNueva SET Base = TablaVieja.Base, Origen = TablaVieja.Origen "
                            "FROM (SELECT * FROM wjBases WHERE NumSupuesto=?) AS TablaVieja "
                            "WHERE TablaNueva.NumSupuesto=? AND TablaNueva.Mes=TablaVieja.Mes "
                            "AND TablaNueva.Ano=TablaVieja.Ano");
        q.bind(1, numeroViejo);
        q.bind(2, numeroNuevo);
        q.exec();
    }
    // Every month with a base gets its total again with its own index,
    // truncated to cents.
    SQLite::Statement leer(db, "SELECT rowid, Ano, Mes, Base, Porcen FROM wjBases "
                               "WHERE NumSupuesto=? AND RTRIM(Base)<>''");
    // Rows with a NULL or blank base fail the filter and are not visited. The loop updates the
    // table it is reading, which works because it writes only Total, a column the filter does not
    // use.
    leer.bind(1, numeroNuevo);
    SQLite::Statement escribir(db, "UPDATE wjBases SET Total=? WHERE rowid=?");
    while (leer.executeStep()) {
        const std::string base = texto(leer.getColumn(3));
        const std::string porcen = texto(leer.getColumn(4));
        const std::string total = TotalBase(base, porcen);
        // Called inside the transaction: an exception from `sinTotal` undoes the whole copy. The
        // empty total is still written below and replaces the one stored before.
        if (total.empty()) sinTotal({texto(leer.getColumn(1)), texto(leer.getColumn(2)), base, porcen});
        escribir.bind(1, total);
        escribir.bind(2, leer.getColumn(0).getInt64());
        escribir.exec();
        escribir.reset();
    }
    t.Confirmar();
}

void LeerListaSupuestos(const std::function<void(const SupuestoGuardado&)>& supuesto) {
    CursorLectura rs = AbrirLectura(
        "SELECT Solicitante, fNacimiento, fJubilacion, NumSupuesto,CeseForzoso,Conyuge,TipoJubilacion,DiasPenosidad, "
        "PorJubilacionParcial FROM wjDatosPerson ORDER BY NumSupuesto DESC");
    // Abierto is asked first so that Fin is not called on a cursor that failed to open. Fields are
    // read by position, so the order of the SELECT and the indexes 0 to 8 must change together.
    for (; rs.Abierto() && !rs.Fin(); rs.Siguiente()) {
        SupuestoGuardado g;
        g.Solicitante = TextoDe(rs.Campo(0));
        g.fNacimiento = TextoDe(rs.Campo(1));
        g.fJubilacion = TextoDe(rs.Campo(2));
        g.NumSupuesto = TextoDe(rs.Campo(3));
        g.CeseForzoso = TextoDe(rs.Campo(4));
        g.Conyuge = TextoDe(rs.Campo(5));
        g.TipoJubilacion = TextoDe(rs.Campo(6));
        g.DiasPenosidad = TextoDe(rs.Campo(7));
        g.PorJubilacionParcial = TextoDe(rs.Campo(8));
        supuesto(g);
    }
}

}  // namespace jub
