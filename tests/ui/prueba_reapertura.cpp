// The same scenario gives the same answer after the program is closed and
// started again: a working database of the layout before the origin of each
// base was kept is upgraded at the start (with its backup), a scenario is
// made through the windows with its bases filled with the maximums, and its
// explanation, its other dates and the fill they offer are the same before
// the program ends and after it starts again on the same file.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "almacen/parametros.h"
#include "engine/explicacion.h"
#include "engine/explorador.h"
#include "report/explicacion_html.h"
#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/dialogos/dialogos_qt.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/aplicacion.h"

namespace fs = std::filesystem;
using jub::Interfaz;
using jub::Ventana;

namespace {

// One run of the program on the folder: the connection, the upgrade of the
// start, the windows; the run ends with the object.
class Sesion {
public:
    explicit Sesion(const fs::path& carpeta) {
        jub::Version() = jub::TextosDeEstaVersion();
        jub::EstablecerDialogo(&grabadora);
        jub::EstablecerCarpetaPrograma(carpeta);
        abierta = jub::AbrirConexion() && jub::ActualizarEstructura();
        if (!abierta) return;
        jub::Interfaz().CargarTablas();
        jub::Interfaz().Estado() = {};
        app = std::make_unique<jub::Aplicacion>();
        app->AlTerminar = [] {};
        jub::RegistrarVentanas(*app);
    }
    ~Sesion() {
        app.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jub::cnBaseDatos.Cerrar();
        jub::EstablecerDialogo(nullptr);
    }
    QWidget* Mostrada(Ventana v) const {
        jub::VentanaAsistente* w = app->VentanaDe(v);
        if (w && w->isVisible()) (void)QTest::qWaitForWindowActive(w, 2000);
        return w;
    }

    bool abierta = false;
    jub::Grabadora grabadora;
    std::unique_ptr<jub::Aplicacion> app;
};

void PulsarBoton(QWidget* w, const char* clave) {
    auto* b = w->findChild<QToolButton*>(clave);
    QVERIFY2(b, clave);
    QTest::mouseClick(b, Qt::LeftButton);
}

bool TieneColumna(const fs::path& archivo, const char* tabla, const char* columna) {
    SQLite::Database db(archivo.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT 1 FROM pragma_table_info(?) WHERE name=?");
    q.bind(1, tabla);
    q.bind(2, columna);
    return q.executeStep();
}

// What the summary's "Otras fechas" and "¿Por qué?" give for the open
// scenario: the fill offered, the total on each date asked, the explanation.
struct Respuestas {
    jub::explorador::RellenoAnadidos relleno{};
    std::vector<double> totales;
    std::vector<std::size_t> mesesSinBase;  // of the scenario made on each date
    std::string explicacion;
};

Respuestas Responder(const std::vector<const char*>& fechas) {
    Respuestas r;
    const jub::clsSupuesto& s = *Interfaz().Supuesto();
    const jub::calculo::Entrada base = jub::explorador::EntradaDe(s);
    r.relleno = jub::explorador::RellenoPropuesto(base);
    const jub::calculo::Parametros p = jub::calculo::CargarParametros(jub::cnBaseDatos.Base());
    for (const char* f : fechas) {
        const jub::Fecha fecha = *jub::Fecha::leer(f);
        const auto x = jub::explorador::Explorar(base, p, fecha, fecha, r.relleno);
        if (x.puntos.size() != 1 || x.puntos[0].resultado.rechazo) {
            r.totales.push_back(-1);
            r.mesesSinBase.push_back(0);
            continue;
        }
        r.totales.push_back(static_cast<double>(x.puntos[0].resultado.supuesto.TotalBruto));
        // "Continuar en esta fecha": the months the new scenario leaves without a base.
        jub::clsSupuesto nuevo;
        nuevo.Referencia = s.Referencia;
        nuevo.rsBases = x.puntos[0].resultado.supuesto.rsBases;
        std::size_t sinBase = 0;
        for (const auto& fila : nuevo.rsBases.filas())
            if (fila.Base.empty()) ++sinBase;
        r.mesesSinBase.push_back(sinBase);
    }
    r.explicacion = jub::ExplicacionHtml(jub::Explicar(s), s.Nombre);
    return r;
}

}  // namespace

class PruebaReapertura : public QObject {
    Q_OBJECT
private slots:
    void mismasCifrasTrasCerrarYVolverAAbrir() {
        QTemporaryDir dir;
        const fs::path carpeta = dir.path().toStdString();
        const fs::path base = carpeta / "Jubilmat.mdb";
        fs::copy_file(JUB_INSTALACION_MDB, carpeta / "JubilmatInst.mdb");
        fs::copy_file(JUB_INSTALACION_MDB, base);
        {
            // The layout of the release before: no origin of the bases, no fill.
            SQLite::Database db(base.string(), SQLite::OPEN_READWRITE);
            db.exec("ALTER TABLE wjBases DROP COLUMN Origen");
            db.exec("ALTER TABLE wjDatosPerson DROP COLUMN Relleno");
        }
        const std::vector<const char*> fechas = {"31/05/2007", "31/05/2011"};
        Respuestas antes;
        {
            Sesion sesion(carpeta);
            QVERIFY(sesion.abierta);
            // Upgraded at the start, its backup the file as it was.
            QVERIFY(TieneColumna(base, "wjBases", "Origen"));
            QVERIFY(TieneColumna(base, "wjDatosPerson", "Relleno"));
            QVERIFY(fs::exists(carpeta / "Jubilmat.ol4"));
            QVERIFY(!TieneColumna(carpeta / "Jubilmat.ol4", "wjBases", "Origen"));

            Interfaz().PintarPantalla(Ventana::frmSupuestos);
            prueba::CrearConTeclado(sesion.Mostrada(Ventana::frmSupuestos), "Ana", "15051947", "31052012");
            QWidget* periodos = sesion.Mostrada(Ventana::frmPeriodos);
            QVERIFY(periodos);
            prueba::AnadirPeriodoGeneral(periodos, "ACME", "01021970", "31052012");
            prueba::Siguiente(periodos);
            QWidget* bases = sesion.Mostrada(Ventana::frmBases);
            QVERIFY(bases);
            prueba::PulsarBarra(bases, "Maximas");
            prueba::Siguiente(bases);
            QWidget* opciones = sesion.Mostrada(Ventana::frmOpciones);
            QVERIFY(opciones);
            prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
            prueba::Siguiente(opciones);
            QVERIFY(sesion.Mostrada(Ventana::frmResumen));
            antes = Responder(fechas);
            QCOMPARE(antes.relleno, jub::explorador::RellenoAnadidos::Maximas);
            // "( Inicio )": the scenario saved and closed; then the program ends.
            Interfaz().PintarPantalla(Ventana::frmSupuestos);
            QVERIFY(sesion.Mostrada(Ventana::frmSupuestos));
        }
        QVERIFY(!jub::cnBaseDatos.Abierta());
        fs::remove(carpeta / "Jubilmat.ol4");
        {
            Sesion sesion(carpeta);
            QVERIFY(sesion.abierta);
            QVERIFY(!fs::exists(carpeta / "Jubilmat.ol4"));  // nothing left to upgrade
            Interfaz().PintarPantalla(Ventana::frmSupuestos);
            QWidget* lista = sesion.Mostrada(Ventana::frmSupuestos);
            auto* lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
            QVERIFY(lvw && lvw->topLevelItemCount() == 1);
            QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {},
                              lvw->visualItemRect(lvw->topLevelItem(0)).center());
            PulsarBoton(lista, "Abrir");
            QWidget* datos = sesion.Mostrada(Ventana::frmDatosBasicos);
            QVERIFY(datos);
            prueba::Siguiente(datos);
            QWidget* periodos = sesion.Mostrada(Ventana::frmPeriodos);
            QVERIFY(periodos);
            prueba::Siguiente(periodos);
            QWidget* bases = sesion.Mostrada(Ventana::frmBases);
            QVERIFY(bases);
            prueba::Siguiente(bases);
            QWidget* opciones = sesion.Mostrada(Ventana::frmOpciones);
            QVERIFY(opciones);
            prueba::Siguiente(opciones);
            QVERIFY(sesion.Mostrada(Ventana::frmResumen));
            QCOMPARE(QString::fromStdString(Interfaz().Supuesto()->RellenoElegido), QString::fromUtf8("Máximas"));
            const Respuestas despues = Responder(fechas);
            QCOMPARE(despues.relleno, antes.relleno);
            QCOMPARE(despues.totales, antes.totales);
            QCOMPARE(despues.mesesSinBase, antes.mesesSinBase);
            QCOMPARE(QString::fromStdString(despues.explicacion), QString::fromStdString(antes.explicacion));
        }
        // The figures of the scenario filled with the maximums (the career
        // reaches 31/05/2012; the earlier date cuts it, the later one extends
        // nothing past it): no month of either date's window is left blank.
        QCOMPARE(antes.totales.size(), std::size_t{2});
        QVERIFY(antes.totales[0] > 0 && antes.totales[1] > antes.totales[0]);
        QCOMPARE(antes.mesesSinBase, (std::vector<std::size_t>{0, 0}));
    }
};

QTEST_MAIN(PruebaReapertura)
#include "prueba_reapertura.moc"
