// A whole journey through the program's real windows: a new scenario, a
// period typed on the periods window, the bases, the modality and the
// summary; and a person without a right who goes from the periods straight
// to the summary and back.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "asistente_prueba.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

void Crear(QWidget* lista, const char* nombre, const char* nacimiento, const char* jubilacion) {
    for (const char* t : {nombre, nacimiento, jubilacion}) {
        QTest::keyClicks(lista->focusWidget(), t);
        QTest::keyClick(lista->focusWidget(), Qt::Key_Return);
    }
}

// Types one full-time period in General and adds it.
void AnadirPeriodo(QWidget* periodos, const char* empresa, const char* alta, const char* baja) {
    auto* regimen = periodos->findChild<QComboBox*>("cboRegimen");
    regimen->setCurrentIndex(regimen->findText("General"));
    auto* cboEmpresa = periodos->findChild<QComboBox*>("cboEmpresa");
    cboEmpresa->setFocus();
    QTest::keyClicks(cboEmpresa, empresa);
    QTest::keyClick(cboEmpresa, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), alta);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), baja);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter in the part-time box adds the period.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// JUB_CAPTURAS=<folder> keeps a picture of each window to look at.
void Capturar(QWidget* ventana, const char* nombre) {
    if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
        ventana->grab().save(QString::fromLocal8Bit(carpeta) + "/recorrido_" + nombre + ".png");
}

void Siguiente(QWidget* ventana) {
    auto* boton = ventana->findChild<QPushButton*>("cmdSiguiente");
    QVERIFY(boton);
    QTest::mouseClick(boton, Qt::LeftButton);
}

QString Etiqueta(QWidget* ventana, const char* nombre) {
    auto* l = ventana->findChild<QLabel*>(nombre);
    return l ? l->text() : QString("(no existe %1)").arg(nombre);
}

}  // namespace

class PruebaRecorrido : public QObject {
    Q_OBJECT
private slots:
    void deLaListaAlResumen() {
        Asistente a;
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        Crear(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        AnadirPeriodo(periodos, "ACME", "01011970", "10032008");
        QCOMPARE(Interfaz().Supuesto()->Periodos.size(), std::size_t{1});
        Capturar(periodos, "periodos");
        Siguiente(periodos);

        // The bases window of a person with a right.
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases && bases->isVisible());
        QVERIFY(Interfaz().Supuesto()->DerechoJubilacion);
        QCOMPARE(Interfaz().Supuesto()->rsBases.filas().size(), std::size_t{180});
        Capturar(bases, "bases");
        Siguiente(bases);

        // The modality window: ordinary retirement chosen.
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
        QVERIFY(ordinaria && ordinaria->isEnabled());
        QTest::mouseClick(ordinaria, Qt::LeftButton, {}, QPoint(5, ordinaria->height() / 2));
        QCOMPARE(int(Interfaz().Supuesto()->OpcionJubilacion), 1);
        Capturar(opciones, "opciones");
        Siguiente(opciones);

        // The summary shows the figures of the scenario.
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        const jub::clsSupuesto& s = *Interfaz().Supuesto();
        QCOMPARE(Etiqueta(resumen, "lblTotalBruto"),
                 QString::fromStdString(jub::Formato(s.TotalBruto, "###,##0.00")));
        QCOMPARE(Etiqueta(resumen, "lblRegimenTramitador"), QString("General"));
        Capturar(resumen, "resumen");
        QVERIFY(!periodos->isVisible() || a.Ventana(Ventana::frmPeriodos) != periodos);
    }

    void sinDerechoVaDirectoAlResumenYVuelve() {
        Asistente a;
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        Crear(a.Mostrada(Ventana::frmSupuestos), "Luis", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        AnadirPeriodo(periodos, "ACME", "01011994", "31121994");
        Siguiente(periodos);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        QVERIFY(!Interfaz().Supuesto()->DerechoJubilacion);
        QCOMPARE(Etiqueta(resumen, "lblTotalBruto"), QString());
        auto* anterior = resumen->findChild<QPushButton*>("cmdAnterior");
        QVERIFY(anterior);
        QTest::mouseClick(anterior, Qt::LeftButton);
        QWidget* otra = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(otra && otra->isVisible());
    }
};

QTEST_MAIN(PruebaRecorrido)
#include "prueba_recorrido.moc"
