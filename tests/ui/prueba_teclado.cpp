// The toolbars with the keyboard alone: every toolbar button of every
// window shows an underlined letter, no two of a window share it, and Alt
// with that letter presses the button, from the focus the window has.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "almacen/persistencia.h"
#include "asistente_prueba.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/ventanas/ayuda.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

using prueba::Siguiente;

void Guardado(const char* nombre, const char* nacimiento, const char* jubilacion) {
    jub::clsSupuesto s;
    s.Nombre = nombre;
    s.FNacimiento = *jub::Fecha::leer(nacimiento);
    s.fJubilacion(*jub::Fecha::leer(jubilacion));
    CrearDatosPerson(s);
}

// The letter a caption marks with "&" ("&&" is a plain "&"); none: null.
QChar LetraMarcada(const QString& t) {
    for (qsizetype i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&') continue;
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return t[i + 1].toLower();
    }
    return {};
}

QToolButton* BotonDe(QWidget* ventana, QAction* a) {
    for (QToolBar* t : ventana->findChildren<QToolBar*>())
        if (auto* b = qobject_cast<QToolButton*>(t->widgetForAction(a))) return b;
    return nullptr;
}

// Every button of the window's toolbars shows a letter of its own.
void TodosConSuLetra(QWidget* ventana) {
    QVERIFY(ventana && ventana->isVisible());
    QMap<QChar, QString> vistas;
    int botones = 0;
    for (QToolBar* t : ventana->findChildren<QToolBar*>()) {
        for (QAction* a : t->actions()) {
            QToolButton* b = qobject_cast<QToolButton*>(t->widgetForAction(a));
            if (!b || a->isSeparator() || a->text().isEmpty()) continue;
            ++botones;
            const QChar letra = LetraMarcada(b->text());
            QVERIFY2(!letra.isNull(), qPrintable(ventana->objectName() + ": " + a->text().trimmed() + " sin letra"));
            QVERIFY2(!vistas.contains(letra), qPrintable(ventana->objectName() + ": " + a->text().trimmed() +
                                                         " y " + vistas.value(letra) + " con la misma letra"));
            vistas.insert(letra, a->text().trimmed());
            // The caption shown is the caption, with its letter underlined.
            QCOMPARE(QString(b->text()).remove('&').trimmed(), a->text().trimmed());
        }
    }
    QVERIFY(botones > 0);
}

// Alt + the button's letter, where the focus is: the button is pressed.
void Alt(QWidget* ventana, const char* clave) {
    QAction* a = ventana->findChild<QAction*>(clave);
    QVERIFY2(a, clave);
    QToolButton* b = BotonDe(ventana, a);
    QVERIFY2(b, clave);
    const QChar letra = LetraMarcada(b->text());
    QVERIFY2(!letra.isNull(), clave);
    QVERIFY2(a->isEnabled(), clave);
    // A message box that was just closed may leave no window active on the
    // offscreen platform; a desktop gives the activation back to the window.
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana, 2000));
    QSignalSpy pulsado(a, &QAction::triggered);
    QWidget* foco = ventana->focusWidget() ? ventana->focusWidget() : ventana;
    QTest::keyClick(foco, letra.toLatin1(), Qt::AltModifier);
    QTRY_COMPARE(pulsado.count(), 1);
}

// The two buttons of the window's foot each show a letter of their own,
// none of the toolbar's; Alt with it presses the button.
void PieConSuLetra(QWidget* ventana) {
    QSet<QChar> barra;
    for (QToolBar* t : ventana->findChildren<QToolBar*>())
        for (QAction* a : t->actions())
            if (QToolButton* b = qobject_cast<QToolButton*>(t->widgetForAction(a)))
                if (const QChar l = LetraMarcada(b->text()); !l.isNull()) barra.insert(l);
    QSet<QChar> pie;
    for (const char* nombre : {"cmdAnterior", "cmdSiguiente"}) {
        auto* b = ventana->findChild<QPushButton*>(nombre);
        QVERIFY2(b, nombre);
        const QChar l = LetraMarcada(b->text());
        QVERIFY2(!l.isNull(), qPrintable(ventana->objectName() + ": " + nombre + " sin letra"));
        QVERIFY2(!barra.contains(l) && !pie.contains(l), qPrintable(ventana->objectName() + ": " + b->text()));
        pie.insert(l);
    }
}

// Alt + the letter of a foot button, from the focus the window has.
void AltPie(QWidget* ventana, const char* nombre) {
    auto* b = ventana->findChild<QPushButton*>(nombre);
    QVERIFY2(b, nombre);
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana, 2000));
    QWidget* foco = ventana->focusWidget() ? ventana->focusWidget() : ventana;
    QSignalSpy pulsado(b, &QAbstractButton::clicked);
    QTest::keyClick(foco, LetraMarcada(b->text()).toLatin1(), Qt::AltModifier);
    // A mnemonic clicks the button as an animated click, a moment later.
    QTRY_COMPARE(pulsado.count(), 1);
    QCoreApplication::processEvents();
}

// Types where the window's focus is, the window active as a person's is.
void Teclear(QWidget* ventana, const char* texto, bool intro = true) {
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana, 2000));
    QTest::keyClicks(ventana->focusWidget(), texto);
    if (intro) QTest::keyClick(ventana->focusWidget(), Qt::Key_Return);
}

QString UltimaCaja(const Contestador& c) { return c.vistas.empty() ? QString() : c.vistas.back().texto; }

const QString kSalir = QString::fromUtf8("¿Desea salir del programa?");

}  // namespace

class PruebaTeclado : public QObject {
    Q_OBJECT
private slots:
    // The whole journey with the keyboard: the foot buttons with Alt, the
    // bases grid left with Tab and Shift+Tab (and Ctrl+Tab),
    // the modality window starting on the modality to choose and the
    // summary on its way on.
    void elPieYLaRejillaConElTeclado() {
        Asistente a;
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        PieConSuLetra(lista);
        Alt(lista, "Nuevo");
        Teclear(lista, "Teo");
        Teclear(lista, "10031943");
        Teclear(lista, "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        PieConSuLetra(periodos);
        auto* empresa = periodos->findChild<QComboBox*>("cboEmpresa");
        empresa->setFocus();
        Teclear(periodos, "ACME");
        Teclear(periodos, "01011970");
        Teclear(periodos, "10032008");
        Alt(periodos, "Añadir");
        QCOMPARE(Interfaz().Supuesto()->Periodos.size(), std::size_t{1});
        AltPie(periodos, "cmdSiguiente");

        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases && bases->isVisible());
        PieConSuLetra(bases);
        auto* rejilla = bases->findChild<QTableView*>("dbgBases");
        rejilla->setFocus();
        rejilla->setCurrentIndex(rejilla->model()->index(3, 3));
        // The cursor stays on a month's "Base": Tab leaves the grid for the
        // next control, Shift+Tab for the previous one, Ctrl+Tab too; the
        // month stays the one it was.
        QTest::keyClick(rejilla, Qt::Key_Tab);
        QWidget* siguiente = QApplication::focusWidget();
        QVERIFY(siguiente && siguiente != rejilla);
        QCOMPARE(rejilla->currentIndex().row(), 3);
        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != rejilla);
        QVERIFY(QApplication::focusWidget() != siguiente);
        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_Tab, Qt::ControlModifier);
        QVERIFY(QApplication::focusWidget() != rejilla);
        // From the next control, Shift+Tab comes back into the grid.
        rejilla->setFocus();
        QTest::keyClick(rejilla, Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), rejilla);
        rejilla->setFocus();
        Alt(bases, "Maximas");
        rejilla->setFocus();
        AltPie(bases, "cmdSiguiente");

        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        PieConSuLetra(opciones);
        // The focus starts on a modality offered.
        auto* enFoco = qobject_cast<QRadioButton*>(QApplication::focusWidget());
        QVERIFY2(enFoco, QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "ninguno");
        QVERIFY(enFoco->isEnabled());
        QVERIFY(enFoco->objectName().startsWith("optJubilacion"));
        auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
        ordinaria->setFocus();
        QTest::keyClick(ordinaria, Qt::Key_Space);
        AltPie(opciones, "cmdSiguiente");

        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        PieConSuLetra(resumen);
        QCOMPARE(QApplication::focusWidget(), resumen->findChild<QPushButton*>("cmdSiguiente"));
        // Back with Alt to the modality window, and on again.
        AltPie(resumen, "cmdAnterior");
        opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        QCOMPARE(QApplication::focusWidget(), opciones->findChild<QRadioButton*>("optJubilacion1"));
    }

    void cadaBotonDeLasBarrasConAltYSuLetra() {
        Asistente a;
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        Contestador c;
        c.respuesta = QMessageBox::No;
        Guardado("Gloria", "01/01/1944", "31/12/2008");

        // ---- The scenario list.
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        TodosConSuLetra(lista);
        auto* lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
        QCOMPARE(lista->focusWidget(), lvw);
        Alt(lista, "Nuevo");
        QVERIFY(lista->findChild<QAction*>("Nuevo")->isChecked());
        QCOMPARE(lista->focusWidget(), lista->findChild<QLineEdit*>("txtNombre"));
        Alt(lista, "Cancelar");
        QVERIFY(!lista->findChild<QAction*>("Nuevo")->isChecked());
        Alt(lista, "Borrar");
        QCOMPARE(c.vistas.back().titulo, QString::fromUtf8("Confirmación de borrado"));
        QCOMPARE(lvw->topLevelItemCount(), 1);
        Alt(lista, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        QCOMPARE(a.finales, 0);
        Alt(lista, "Abrir");

        // ---- The basic data of the scenario opened.
        QWidget* datos = a.Mostrada(Ventana::frmDatosBasicos);
        TodosConSuLetra(datos);
        Alt(datos, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        Alt(datos, "Cancelar");
        lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());

        // A new scenario, saved with Alt+G.
        Alt(lista, "Nuevo");
        Teclear(lista, "Teo");
        Teclear(lista, "10031943");
        Teclear(lista, "10032008", false);
        QVERIFY(lista->findChild<QAction*>("Guardar")->isEnabled());
        const std::size_t cajas = c.vistas.size();
        Alt(lista, "Guardar");

        // ---- The work periods.
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        QCOMPARE(c.vistas.size(), cajas);
        TodosConSuLetra(periodos);
        Alt(periodos, "Modificar");  // an empty list: nothing to modify
        Alt(periodos, "Borrar");
        QCOMPARE(c.vistas.size(), cajas);
        Alt(periodos, "BorrarTodo");
        QCOMPARE(UltimaCaja(c), QString::fromUtf8("¿Realmente desea eliminar todas las filas?"));
        auto* empresa = periodos->findChild<QComboBox*>("cboEmpresa");
        empresa->setFocus();
        Teclear(periodos, "ACME", false);
        Alt(periodos, "Cancelar");
        QCOMPARE(empresa->currentText(), QString());
        empresa->setFocus();
        Teclear(periodos, "ACME");
        Teclear(periodos, "01011970");
        Teclear(periodos, "10032008");
        Alt(periodos, "Añadir");
        QCOMPARE(Interfaz().Supuesto()->Periodos.size(), std::size_t{1});
        Alt(periodos, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        Siguiente(periodos);

        // ---- The bases.
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases && bases->isVisible());
        TodosConSuLetra(bases);
        Alt(bases, "Maximas");
        const auto maximas = Interfaz().Supuesto()->BasesSuma;
        QVERIFY(maximas > 0);
        Alt(bases, "BorrarTodas");  // asked first, answered No
        QCOMPARE(UltimaCaja(c), QString::fromUtf8("¿Realmente desea eliminar todas las bases?"));
        QCOMPARE(Interfaz().Supuesto()->BasesSuma, maximas);
        c.respuesta = QMessageBox::Yes;
        Alt(bases, "BorrarTodas");
        c.respuesta = QMessageBox::No;
        QCOMPARE(Interfaz().Supuesto()->BasesSuma, 0.0);
        Alt(bases, "Minimas");
        QVERIFY(Interfaz().Supuesto()->BasesSuma > 0 && Interfaz().Supuesto()->BasesSuma < maximas);
        Alt(bases, "Repetir");  // nothing typed yet: nothing to repeat
        Alt(bases, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        Siguiente(bases);

        // ---- The modality.
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        TodosConSuLetra(opciones);
        Alt(opciones, "Ayuda");
        auto* menu = opciones->findChild<QMenu*>("mnuAyuda");
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        Alt(opciones, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        // A modality with the space bar.
        auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
        ordinaria->setFocus();
        QTest::keyClick(ordinaria, Qt::Key_Space);
        QCOMPARE(int(Interfaz().Supuesto()->OpcionJubilacion), 1);
        Siguiente(opciones);

        // ---- The summary.
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        TodosConSuLetra(resumen);
        Alt(resumen, "Ayuda");
        jub::VentanaAyuda* ayuda = a.app->Ayuda();
        QVERIFY(ayuda && ayuda->isVisible());
        QCOMPARE(ayuda->Navegador()->source().fileName(), QString("frmResumen.html"));
        ayuda->close();
        resumen->activateWindow();
        {
            // The optional parts, left as they are, then the preview of the
            // report with its printer dialog: given up.
            int partes = 0, vistas = 0;
            QTimer cerrar;
            QObject::connect(&cerrar, &QTimer::timeout, [&partes, &vistas] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == "dlgPartesInforme") {
                        ++partes;
                        d->accept();
                    }
                    if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                        ++vistas;
                        d->reject();
                    }
                }
            });
            cerrar.start(20);
            Alt(resumen, "Imprimir");
            QCOMPARE(partes, 1);
            QCOMPARE(vistas, 1);
        }
        Alt(resumen, "Salir");
        QCOMPARE(UltimaCaja(c), kSalir);
        Alt(resumen, "Modificar");
        datos = a.Mostrada(Ventana::frmDatosBasicos);
        QVERIFY(datos && datos->isVisible());
        Siguiente(datos);
        Siguiente(a.Mostrada(Ventana::frmPeriodos));
        Siguiente(a.Mostrada(Ventana::frmBases));
        Siguiente(a.Mostrada(Ventana::frmOpciones));
        resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        Alt(resumen, "Nuevo");
        lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        QVERIFY(lista->findChild<QAction*>("Nuevo")->isChecked());
        QCOMPARE(a.finales, 0);
    }
};

QTEST_MAIN(PruebaTeclado)
#include "prueba_teclado.moc"
