// The explanation page and the window of other dates, shown offscreen with a
// real calculation: readable, in Spanish, every date in the table.
#include <QApplication>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableWidget>
#include <QTimer>
#include <QAction>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <SQLiteCpp/Database.h>

#include "almacen/parametros.h"
#include "engine/explicacion.h"
#include "engine/explorador.h"
#include "engine/modalidades.h"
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
    // The rules of Ley 40/2007 (the transitional clause declared): the
    // window of 180 months and the scale by years.
    e.clausulaTransitoria = true;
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

    // A retirement under the later law (a woman retiring on 11/06/2026 with
    // 72 months without contributions): the window says which law, gives
    // that law's window with the two lowest months left out, its two sums
    // and the figures of its stages with their provisions.
    void LaLeyPosteriorSeExplicaConSusPasos() {
        calculo::Entrada e = Ana();
        e.clausulaTransitoria = false;
        e.nombre = "BEA";
        e.sexo = calculo::Sexo::Mujer;
        e.hijos = 2;
        e.nacimiento = *Fecha::leer("10/06/1961");
        e.jubilacion = *Fecha::leer("11/06/2026");
        calculo::PeriodoEntrada antes = e.periodos.front(), despues = e.periodos.front();
        antes.desde = *Fecha::leer("01/07/1979");
        antes.hasta = *Fecha::leer("31/12/2013");
        despues.desde = *Fecha::leer("01/01/2020");
        despues.hasta = *Fecha::leer("10/06/2026");
        e.periodos = {antes, despues};
        const calculo::Resultado r = calculo::Calcular(e, parametros);
        QVERIFY(!r.rechazo);
        VentanaExplicacion v;
        v.Mostrar(ExplicacionHtml(Explicar(r.supuesto), r.supuesto.Nombre), kAnclaBase);
        const QString texto = v.Navegador()->document()->toPlainText();
        QVERIFY(texto.contains(QString::fromUtf8("Ley aplicada: Ley 27/2011")));
        QVERIFY(texto.contains(QString::fromUtf8("Bases de los 304 meses")));
        QCOMPARE(texto.count(QString::fromUtf8("(no cuenta: de las más bajas)")), 2);
        QVERIFY(texto.contains(QString::fromUtf8("Suma de los 24 meses por su valor")));
        QVERIFY(texto.contains(QString::fromUtf8("Suma de los meses actualizados que cuentan, redondeada una vez")));
        QVERIFY(texto.contains(QString::fromUtf8("352,33")));
        QVERIFY(texto.contains(QString::fromUtf8("7. Cifras y normas de Ley 27/2011")));
        QVERIFY(texto.contains(QString::fromUtf8("Lectura no asentada de la ley")));
        QVERIFY(texto.contains(QString::fromUtf8("1.010,00")));
        if (qEnvironmentVariableIsSet("JUB_CAPTURAS"))
            v.grab().save(qEnvironmentVariable("JUB_CAPTURAS") + "/porque_ley_posterior.png");
    }

    // Every label true: the consolidated stretch of two overlapping periods
    // names the regime kept, an employer of it and the periods that
    // overlapped; the regime that processes the pension is named with why;
    // the scale's years say how they are rounded; a closed modality names
    // the condition that fails with the person's figure. "Imprimir" goes
    // through the preview, with a PDF file named after the scenario.
    void CadaRotuloDiceLoQueEs() {
        calculo::Entrada e = Ana();
        e.periodos.front().hasta = *Fecha::leer("31/12/2000");
        calculo::PeriodoEntrada general = e.periodos.front();
        general.empresa = "ACME";
        general.desde = *Fecha::leer("01/01/2001");
        general.hasta = e.jubilacion;
        calculo::PeriodoEntrada autonomo;
        autonomo.regimen = "Autónomos";
        autonomo.empresa = "FONTANERO";
        autonomo.desde = *Fecha::leer("01/06/1998");
        autonomo.hasta = *Fecha::leer("31/12/2000");
        e.periodos = {e.periodos.front(), autonomo, general};
        e.periodos.front().empresa = "TALLER";
        const calculo::Resultado r = calculo::Calcular(e, parametros);
        QVERIFY(!r.rechazo);
        const Explicacion x = Explicar(r.supuesto);
        bool visto = false;
        for (const auto& n : x.dias.netos) {
            if (n.superpuestos.empty()) continue;
            visto = true;
            // The stretch names an employer of a period of its own regime.
            if (n.regimen == "General") QVERIFY2(n.empresa != "FONTANERO", n.empresa.c_str());
            if (n.regimen == "Autónomos") QCOMPARE(QString::fromStdString(n.empresa), QString("FONTANERO"));
            QVERIFY(n.superpuestos.find("FONTANERO") != std::string::npos);
            QVERIFY(n.superpuestos.find("TALLER") != std::string::npos);
        }
        QVERIFY(visto);
        QVERIFY2(x.derecho.regimen.find("Tramita la pensión el régimen General") == 0, x.derecho.regimen.c_str());
        // 40 years and a fraction: the scale counts the fraction as a year.
        QVERIFY(r.supuesto.TotalAnosCot != r.supuesto.AnosPorcentaje);
        QVERIFY2(x.porcentaje.partes.front().concepto.find("la escala cuenta la fracción de año como un año entero") !=
                     std::string::npos,
                 x.porcentaje.partes.front().concepto.c_str());
        // At 65 the anticipated modality with the mutualist condition is
        // closed: by age, and no mutualist condition.
        for (const auto& m : x.modalidades) {
            if (m.opcion != kJubAnticipadaConMutual) continue;
            QVERIFY(!m.abierta);
            QVERIFY2(m.motivo.find("No cumple: la condición de mutualista, que no tiene") != std::string::npos, m.motivo.c_str());
            QVERIFY2(m.motivo.find("tiene 65 años de edad bonificada") != std::string::npos, m.motivo.c_str());
        }

        VentanaExplicacion v;
        v.ArchivoPropuesto("/tmp/Explicación ANA.pdf");
        v.Mostrar(ExplicacionHtml(x, r.supuesto.Nombre), kAnclaDias);
        QVERIFY(v.Navegador()->document()->toPlainText().contains(QString::fromUtf8("Periodos superpuestos, contados una vez")));
        if (qEnvironmentVariableIsSet("JUB_CAPTURAS")) v.grab().save(qEnvironmentVariable("JUB_CAPTURAS") + "/porque_rotulos.png");
        QString vista, archivo;
        QTimer cerrar;
        QObject::connect(&cerrar, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                    vista = d->objectName();
                    archivo = d->printer()->outputFileName();
                    d->reject();
                }
        });
        cerrar.start(20);
        v.findChild<QAction*>("Imprimir")->trigger();
        QCOMPARE(vista, QString("VistaPreviaExplicacion"));
        if (QPrinterInfo::availablePrinters().isEmpty()) QCOMPARE(archivo, QString::fromUtf8("/tmp/Explicación ANA.pdf"));
    }

    // A closed modality whose age, years and mutualist condition are all met
    // names the condition of its own that fails: early retirement after a
    // collective agreement asks for two years (730 days) of special agreement
    // at the end of the career, and this one ends with a year of
    // unemployment benefit after a dismissal.
    void UnaModalidadCerradaNombraLaCondicionQueFalla() {
        calculo::Entrada e;
        e.nombre = "DESPEDIDO";
        e.nacimiento = *Fecha::leer("10/03/1946");
        e.jubilacion = *Fecha::leer("10/03/2008");
        calculo::PeriodoEntrada acme;
        acme.regimen = "General";
        acme.empresa = "ACME";
        acme.desde = *Fecha::leer("01/01/1972");
        acme.hasta = *Fecha::leer("09/03/2007");
        calculo::PeriodoEntrada paro = acme;
        paro.empresa = "DESEMPLEO";
        paro.desde = *Fecha::leer("10/03/2007");
        paro.hasta = e.jubilacion;
        e.periodos = {acme, paro};
        e.relleno = calculo::Relleno::Maximas;
        e.modalidad = kJubAnticipadaCeseInvoluntario;
        e.cese = 2;
        const calculo::Resultado r = calculo::Calcular(e, parametros);
        QVERIFY(!r.rechazo);
        const Explicacion x = Explicar(r.supuesto);
        bool visto = false;
        for (const auto& m : x.modalidades) {
            if (m.opcion == kJubAnticipadaCeseInvoluntario) QVERIFY2(m.abierta, m.motivo.c_str());
            if (m.opcion != kJubAnticipadaPactoColectivo) continue;
            visto = true;
            QVERIFY(!m.abierta);
            QVERIFY2(m.motivo.find("No cumple: días de convenio especial al final: tiene 0, exige al menos 730") !=
                         std::string::npos,
                     m.motivo.c_str());
            QVERIFY2(m.motivo.find("No cumple alguna de las demás") == std::string::npos, m.motivo.c_str());
        }
        QVERIFY(visto);
        if (qEnvironmentVariableIsSet("JUB_CAPTURAS")) {
            VentanaExplicacion v;
            v.Mostrar(ExplicacionHtml(x, r.supuesto.Nombre), kAnclaDerecho);
            v.show();
            QVERIFY(QTest::qWaitForWindowExposed(&v));
            v.grab().save(qEnvironmentVariable("JUB_CAPTURAS") + "/porque_modalidad_cerrada.png");
        }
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
