// The explanation page and the window of other dates, shown offscreen with a
// real calculation: readable, in Spanish, every date in the table.
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <SQLiteCpp/Database.h>

#include "engine/explicacion.h"
#include "engine/explorador.h"
#include "report/explicacion_html.h"
#include "ui/ventanas/explicacion.h"
#include "ui/ventanas/fechas.h"

using namespace jub;

namespace {

calculo::Entrada Ana() {
    calculo::Entrada e;
    e.nombre = "ANA";
    e.nacimiento = *Fecha::leer("10/05/1950");
    e.jubilacion = *Fecha::leer("10/05/2015");
    calculo::PeriodoEntrada p;
    p.regimen = "General";
    p.empresa = "ACME";
    p.desde = *Fecha::leer("01/01/1975");
    p.hasta = e.jubilacion;
    e.periodos.push_back(p);
    e.relleno = calculo::Relleno::Minimas;
    e.modalidad = 1;
    return e;
}

}  // namespace

class PruebaPorQue : public QObject {
    Q_OBJECT
    calculo::Parametros parametros;

private slots:
    void initTestCase() {
        SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
        parametros = calculo::CargarParametros(db);
    }

    void LaExplicacionSeLeeYSusEnlacesLlevanASuSeccion() {
        const calculo::Resultado r = calculo::Calcular(Ana(), parametros);
        QVERIFY(!r.rechazo);
        const std::string html = ExplicacionHtml(Explicar(r.supuesto), r.supuesto.Nombre);
        VentanaExplicacion v;
        v.Mostrar(html, kAnclaImporte);
        const QString texto = v.Navegador()->document()->toPlainText();
        QVERIFY(texto.contains(QString::fromUtf8("¿De dónde sale esta cifra? — ANA")));
        QVERIFY(texto.contains(QString::fromUtf8("Total de días cotizados")));
        QVERIFY(texto.contains(QString::fromUtf8("Base reguladora (suma / divisor, al céntimo)")));
        QVERIFY(texto.contains(QString::fromUtf8(Formato(r.supuesto.TotalBruto, "###,###,##0.00").c_str())));
        // 180 months in the table of the regulatory base.
        QCOMPARE(texto.count(QString::fromUtf8("base mínima")) + texto.count(QString::fromUtf8("laguna")) > 100, true);
        QVERIFY(!v.windowTitle().isEmpty());
        if (qEnvironmentVariableIsSet("JUB_CAPTURAS")) v.grab().save(qEnvironmentVariable("JUB_CAPTURAS") + "/porque.png");
    }

    void OtrasFechasMuestraCadaFechaYSusHitos() {
        const auto x = explorador::Explorar(Ana(), parametros);
        VentanaFechas v;
        v.Mostrar(x, *Fecha::leer("01/01/2009"));
        QCOMPARE(v.Tabla()->rowCount(), static_cast<int>(x.puntos.size()));
        QCOMPARE(v.Tabla()->item(0, 0)->text(), QString::fromStdString(x.puntos.front().fecha.texto()));
        QCOMPARE(v.Tabla()->horizontalHeaderItem(7)->text(), QString::fromUtf8("Total"));
        QVERIFY(v.findChild<QLabel*>("lblSupuesto")->text().contains(QString::fromUtf8("Se supone que sigue cotizando")));
        QVERIFY(v.findChild<QLabel*>("lblHitos")->text().contains(QString::fromUtf8("Primera fecha con derecho")));
        if (qEnvironmentVariableIsSet("JUB_CAPTURAS")) v.grab().save(qEnvironmentVariable("JUB_CAPTURAS") + "/fechas.png");
    }
};

QTEST_MAIN(PruebaPorQue)
#include "prueba_porque.moc"
