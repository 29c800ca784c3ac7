// The modality window driven through its widgets: choosing a modality, the
// kept percentage of partial retirement, the buttons, closing.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QtTest>

#include "tests/comun/cajas_qt.h"
#include "tests/comun/navegacion_prueba.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/screens/frmOpciones/ventana.h"

using namespace jub;

class PruebaOpciones : public QObject {
    Q_OBJECT
    prueba::NavegacionGrabada nav;
    std::unique_ptr<VentanaOpciones> ventana;

    clsSupuesto& s() { return *nav.supuesto; }
    QRadioButton* opcion(int k) { return ventana->findChild<QRadioButton*>(QString("optJubilacion%1").arg(k)); }
    QLineEdit* porcentaje() { return ventana->findChild<QLineEdit*>("txtPorcentajeJubParcial"); }
    static void pulsar(QAbstractButton* b) { prueba::Pulsar(b); }
    // Types into the percentage box and presses Enter.
    void teclearPorcentaje(const QString& texto) { prueba::TeclearConIntro(porcentaje(), texto); }

private slots:
    // A person in work in "General" after a full-time job, retiring on
    // 30/06/2010 at 60 years and 3 months with 31 years contributed.
    void init() {
        // Nothing the window does may warn on the standard error.
        // (The offscreen platform's own note about size hints is not the window's.)
        QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support propagateSizeHints).*"));
        nav = {};
        clsSupuesto& sup = nav.NuevoObjetoSupuesto();
        nav.pedidos.clear();
        sup.Nombre = "RUIZ GIL, JUAN";
        sup.FNacimiento = *Fecha::leer("31/03/1950");
        sup.fJubilacion(*Fecha::leer("30/06/2010"));
        sup.DerechoJubilacion = true;
        sup.EdadAnos = 60;
        sup.EdadMeses = 3;
        sup.EdadFicAnos = 60;
        sup.EdadFicMeses = 3;
        sup.TotalDiasCot = 31 * 365;
        sup.AnosCotizadosEnteros = 31;
        sup.SituacionAlta = 1;
        sup.RegimenTramitador = "General";
        sup.RegimenUltimaEmpresa = "General";
        sup.UltimaEmpresa = "TALLERES DEL NORTE S.A.";
        sup.TiempoParcialUltimaEmpresa = "100,00";
        sup.AnosUltimaEmpresa = "10";
        sup.Periodos.push_back({"General", "TALLERES DEL NORTE S.A.", "01/07/1979", "30/06/2010", "100,00", "11323",
                                "19790701", "20100630"});
        // Ordinary and partial retirement offered, nothing chosen yet.
        sup.Opciones.habilitada[kJubOrdinaria] = true;
        sup.Opciones.habilitada[kJubParcial] = true;
        // As a scenario without right leaves the box.
        sup.Opciones.txtPorcentajeJubParcial = "0";
        ventana = std::make_unique<VentanaOpciones>(nav);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        ventana->AlMostrar();
    }
    void cleanup() {
        ventana->hide();
        ventana.reset();
    }

    void soloSeUsanLasOpcionesOfrecidas() {
        QCOMPARE(ventana->windowTitle(), QString::fromUtf8("Jubilometro de jubilación ( Paso 4 de 4 )"));
        QCOMPARE(opcion(7)->text(), QString::fromUtf8("Jubilación anticipada sin condición de mutualista con pacto colectivo"));
        QVERIFY(opcion(3)->isEnabled());
        QVERIFY(!opcion(2)->isEnabled());  // 60 years old
        pulsar(opcion(2));
        QCOMPARE(s().OpcionJubilacion, Byte(0));
        QVERIFY(!opcion(2)->isChecked());
        QCOMPARE(ventana->findChild<QLabel*>("lblNtoJub")->text(), QString("31/03/1950 - 30/06/2010"));
    }

    void laParcialPideUnPorcentajeValido() {
        prueba::Contestador cajas;
        QVERIFY(!ventana->findChild<QGroupBox*>("fraReduccionJornada")->isVisible());
        pulsar(opcion(3));
        QVERIFY(opcion(3)->isChecked());
        QCOMPARE(s().OpcionJubilacion, Byte(3));
        QVERIFY(ventana->findChild<QGroupBox*>("fraReduccionJornada")->isVisible());
        QCOMPARE(porcentaje()->text(), QString("20"));  // the minimum of 2010

        teclearPorcentaje("10");
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(cajas.textos[0]),
                 QString::fromUtf8("El porcentaje de jornada ha de estar entre un 15% y un 75%.\nRectifique el porcentaje introducido"));
        QTRY_COMPARE(ventana->focusWidget(), porcentaje());

        teclearPorcentaje("20.5");
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        QCOMPARE(porcentaje()->text(), QString("20,5"));
        QCOMPARE(s().PorcentajeJubParcial, 20.5f);
        QTRY_COMPARE(ventana->focusWidget(), ventana->findChild<QPushButton*>("cmdSiguiente"));
        // The age explanation of partial retirement at 60.
        QVERIFY(ventana->findChild<QWidget*>("fraParcial")->isVisible());
        QVERIFY(ventana->findChild<QLabel*>("lblParcial")->text().contains(QString::fromUtf8("con la edad que ha introducido")));

        teclearPorcentaje("1.2.3");
        QCOMPARE(cajas.textos.size(), std::size_t(2));
        QCOMPARE(QString::fromStdString(cajas.textos[1]),
                 QString::fromUtf8("Introduzca punto o coma sólo para separar los decimales"));
    }

    // A refused percentage belongs to partial retirement: choosing another
    // modality is never trapped by it, and going back to partial
    // retirement checks the box again.
    void unPorcentajeRechazadoNoImpideElegirOtraModalidad() {
        prueba::Contestador cajas;
        pulsar(opcion(3));
        teclearPorcentaje("1.2.3");
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        // The window active again after the box, as for a person: leaving
        // the percentage box is a real change of focus.
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        QTRY_COMPARE(QApplication::focusWidget(), porcentaje());
        for (int clic = 0; clic < 2; ++clic) {
            pulsar(opcion(1));
            QCoreApplication::processEvents();
            QCOMPARE(cajas.textos.size(), std::size_t(1));
            QVERIFY(opcion(1)->isChecked());
            QVERIFY(!opcion(3)->isChecked());
            QCOMPARE(s().OpcionJubilacion, Byte(1));
            QVERIFY(!ventana->findChild<QGroupBox*>("fraReduccionJornada")->isVisible());
        }
        ventana->findChild<QPushButton*>("cmdSiguiente")->click();
        QCOMPARE(nav.pedidos.back(), std::string("GestionarPantalla frmResumen"));
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        // Back to partial retirement: the box holds no number, so it takes
        // the minimum of the year again.
        pulsar(opcion(3));
        QCOMPARE(porcentaje()->text(), QString("20"));
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        // Leaving the box for anything else (a Tab here) still checks it.
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        porcentaje()->setFocus();
        porcentaje()->selectAll();
        QTest::keyClicks(porcentaje(), "80");
        ventana->findChild<QPushButton*>("cmdAnterior")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(cajas.textos.size(), std::size_t(2));
        QVERIFY(QString::fromStdString(cajas.textos[1]).startsWith(QString::fromUtf8("El porcentaje de jornada ha de estar")));
    }

    // A refused percentage is not kept: choosing ordinary retirement puts
    // the box back to the percentage accepted before, and partial retirement
    // chosen again shows it with one option drawn selected and the box shown.
    void unPorcentajeRechazadoNoSeGuarda() {
        prueba::Contestador cajas;
        pulsar(opcion(3));
        QCOMPARE(porcentaje()->text(), QString("20"));
        QCOMPARE(s().PorcentajeJubParcial, 20.0f);
        porcentaje()->setFocus();
        porcentaje()->selectAll();
        QTest::keyClicks(porcentaje(), "123");
        QTest::keyClick(porcentaje(), Qt::Key_Tab);
        QTRY_COMPARE(cajas.textos.size(), std::size_t(1));
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        QTRY_COMPARE(QApplication::focusWidget(), porcentaje());
        // Partial retirement clicked again with the refused text in the box.
        pulsar(opcion(3));
        QCoreApplication::processEvents();
        QVERIFY(opcion(3)->isChecked());
        QVERIFY(!opcion(1)->isChecked());
        QVERIFY(ventana->findChild<QGroupBox*>("fraReduccionJornada")->isVisible());
        QCOMPARE(s().PorcentajeJubParcial, 20.0f);
        // "<< Anterior" does not leave with it.
        const std::size_t antes = cajas.textos.size();
        ventana->findChild<QPushButton*>("cmdAnterior")->click();
        QTRY_VERIFY(cajas.textos.size() > antes);
        QVERIFY(std::find(nav.pedidos.begin(), nav.pedidos.end(), "PintarPantalla frmBases") == nav.pedidos.end());
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        pulsar(opcion(1));
        QCoreApplication::processEvents();
        QCOMPARE(s().OpcionJubilacion, Byte(1));
        QCOMPARE(s().PorcentajeJubParcial, 20.0f);
        const std::size_t tras = cajas.textos.size();
        pulsar(opcion(3));
        QCoreApplication::processEvents();
        QCOMPARE(cajas.textos.size(), tras);
        QCOMPARE(porcentaje()->text(), QString("20"));
        QCOMPARE(s().PorcentajeJubParcial, 20.0f);
        QVERIFY(opcion(3)->isChecked());
        QVERIFY(!opcion(1)->isChecked());
        QVERIFY(ventana->findChild<QGroupBox*>("fraReduccionJornada")->isVisible());
    }

    void laVentanaNoSeCierraConUnPorcentajeMalo() {
        prueba::Contestador cajas;
        pulsar(opcion(3));
        porcentaje()->setFocus();
        porcentaje()->selectAll();
        QTest::keyClicks(porcentaje(), "80");
        QVERIFY(!ventana->close());
        QVERIFY(ventana->isVisible());
        QVERIFY(!cajas.textos.empty());
        QVERIFY(std::find(nav.pedidos.begin(), nav.pedidos.end(), "GuardarCerrarSupuesto") == nav.pedidos.end());
        porcentaje()->selectAll();
        QTest::keyClicks(porcentaje(), "30");
        QVERIFY(ventana->close());
        QCOMPARE(nav.pedidos.back(), std::string("GuardarCerrarSupuesto"));
    }

    void elConyugeYLosBotones() {
        pulsar(opcion(1));
        QCOMPARE(s().OpcionJubilacion, Byte(1));
        auto* conyuge = ventana->findChild<QCheckBox*>("chkConyuge");
        QCOMPARE(conyuge->checkState(), Qt::PartiallyChecked);  // not answered yet
        pulsar(conyuge);
        QCOMPARE(s().Conyuge, Byte(1));
        pulsar(conyuge);
        QCOMPARE(s().Conyuge, Byte(0));
        QCOMPARE(conyuge->checkState(), Qt::Unchecked);
        ventana->findChild<QPushButton*>("cmdSiguiente")->click();
        ventana->findChild<QPushButton*>("cmdAnterior")->click();
        QCOMPARE(nav.pedidos, (std::vector<std::string>{"GestionarPantalla frmResumen", "PintarPantalla frmBases"}));
    }

    void elPactoColectivoMuestraSuExplicacionYElCese() {
        s().Opciones.habilitada[kJubAnticipadaPactoColectivo] = true;
        ventana->Refrescar();
        pulsar(opcion(7));
        QVERIFY(ventana->findChild<QWidget*>("fraPactoColectivo")->isVisible());
        QVERIFY(!ventana->findChild<QWidget*>("fraReduccionJornada")->isVisible());
        QVERIFY(ventana->findChild<QRadioButton*>("optCeseForzoso2")->isChecked());
        const QPixmap imagen = ventana->grab();
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            QVERIFY(imagen.save(QString::fromUtf8(carpeta) + "/frmOpciones-pacto.png"));
    }

    void elMutualistaEnActivoEligeElCese() {
        s().Opciones.habilitada[kJubAnticipadaConMutual] = true;
        ventana->Refrescar();
        pulsar(opcion(5));
        // The last period is not unemployment: the person says how the job ended.
        QVERIFY(ventana->findChild<QWidget*>("fraCesePacto")->isVisible());
        QVERIFY(ventana->findChild<QRadioButton*>("optCeseForzoso1")->isChecked());
        // A click on the caption is a click on its button.
        auto* rotulo = ventana->findChild<QLabel*>("lblCeseForzoso3");
        QTest::mouseClick(rotulo, Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(ventana->findChild<QRadioButton*>("optCeseForzoso3")->isChecked());
        QVERIFY(!ventana->findChild<QRadioButton*>("optCeseForzoso1")->isChecked());
        QCOMPARE(s().CeseForzoso, Byte(3));
        const QPixmap imagen = ventana->grab();
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            QVERIFY(imagen.save(QString::fromUtf8(carpeta) + "/frmOpciones-cese.png"));
    }

    void captura() {
        prueba::Contestador cajas;
        pulsar(opcion(3));
        teclearPorcentaje("25");
        const QPixmap imagen = ventana->grab();
        QVERIFY(!imagen.isNull());
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            QVERIFY(imagen.save(QString::fromUtf8(carpeta) + "/frmOpciones.png"));
    }
};

QTEST_MAIN(PruebaOpciones)
#include "prueba_opciones.moc"
