// The message boxes of the desktop program: titles, icons, and closing a
// Yes/No question counts as No.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "ui/dialogos/dialogos_qt.h"
#include "ui/ventanas/idioma.h"

// Drives the program's message boxes through real Qt widgets and checks what the user would see
// and what the caller gets back. Each check first queues an action with alAparecer and then makes
// the call that opens the box. The action runs inside that box's own event loop, copies what it
// needs into local variables and closes the box, so the call returns and the comparisons can
// follow. Queuing after the call would be too late, as nothing would close the box.
class PruebaDialogos : public QObject {
    Q_OBJECT
private:
    // Acts on the next message box once it is shown.
    static void alAparecer(std::function<void(QMessageBox*)> accion) {
        // A zero delay still waits for the event loop, which next turns once the box is open. The
        // action is captured by copy because this function has returned by then.
        QTimer::singleShot(0, [accion] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                    accion(caja);
                    return;
                }
            }
        });
    }
    // Button texts carry an & before their shortcut letter, so "&No" becomes "No" and the
    // comparisons don't depend on which letter is chosen.
    static QString sinMarca(QString texto) { return texto.remove('&'); }
private slots:
    // Qt's own buttons and dialogs speak Spanish, as the program's messages.
    void losBotonesHablanEspanol() {
        QVERIFY(jub::HablarEspanol(*QCoreApplication::instance()));
        QCOMPARE(QLocale().name(), QString("es_ES"));
        // Spanish puts a comma before the decimals and leaves four-digit numbers ungrouped, hence
        // no dot after the 1.
        QCOMPARE(QLocale().toString(1234.5, 'f', 2), QString::fromUtf8("1234,50"));
        jub::DialogosQt d;
        QString si, no, aceptar;
        alAparecer([&](QMessageBox* caja) {
            // The texts are read before the click, while the box and its buttons still exist.
            si = sinMarca(caja->button(QMessageBox::Yes)->text());
            no = sinMarca(caja->button(QMessageBox::No)->text());
            caja->button(QMessageBox::No)->click();
        });
        QVERIFY(!d.Preguntar("¿Desea salir del programa?", "Jubilometro"));
        QCOMPARE(si, QString::fromUtf8("Sí"));
        QCOMPARE(no, QString("No"));
        alAparecer([&](QMessageBox* caja) {
            aceptar = sinMarca(caja->button(QMessageBox::Ok)->text());
            caja->accept();
        });
        d.Informar("Hecho", "Información");
        QCOMPARE(aceptar, QString("Aceptar"));
        // The file dialog of Qt's own (the one a desktop without a portal shows).
        QFileDialog archivo(nullptr, "Guardar");
        // A native dialog has no Qt button box inside, so findChild would return null.
        archivo.setOption(QFileDialog::DontUseNativeDialog);
        archivo.setAcceptMode(QFileDialog::AcceptSave);
        auto* botones = archivo.findChild<QDialogButtonBox*>();
        QVERIFY(botones);
        QCOMPARE(sinMarca(botones->button(QDialogButtonBox::Cancel)->text()), QString("Cancelar"));
        QCOMPARE(sinMarca(botones->button(QDialogButtonBox::Save)->text()), QString("Guardar"));
        // The printer dialog of the report.
        QPrinter impresora;
        QPrintDialog imprimir(&impresora);
        auto* botonesImpresion = imprimir.findChild<QDialogButtonBox*>();
        QVERIFY(botonesImpresion);
        // Qt's print dialog relabels its Ok button as Print, so Ok is expected to read "Imprimir"
        // here, not "Aceptar".
        QCOMPARE(sinMarca(botonesImpresion->button(QDialogButtonBox::Ok)->text()), QString("Imprimir"));
        QCOMPARE(sinMarca(botonesImpresion->button(QDialogButtonBox::Cancel)->text()), QString("Cancelar"));
    }
    void informacionConTituloEIcono() {
        jub::DialogosQt d;
        QString titulo, texto;
        // Starts at a value the test doesn't expect, so an action that never ran fails the
        // comparison.
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        alAparecer([&](QMessageBox* caja) {
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            caja->accept();
        });
        // The Windows line break goes in as \r\n and must reach the box as a plain \n.
        d.Informar("Primera línea\r\nSegunda", "Información");
        QCOMPARE(titulo, QString::fromUtf8("Información"));
        QCOMPARE(texto, QString::fromUtf8("Primera línea\nSegunda"));
        QCOMPARE(icono, QMessageBox::Information);
    }
    void preguntaCerradaCuentaComoNo() {
        jub::DialogosQt d;
        // reject() ends the box without any button being clicked.
        alAparecer([](QMessageBox* caja) { caja->reject(); });
        QVERIFY(!d.Preguntar(QString::fromUtf8("¿Desea salir del programa?").toStdString(), "Jubilometro"));
        // The opposite case: a real click on Yes must give true, so an answer fixed at false would
        // fail.
        alAparecer([](QMessageBox* caja) { caja->button(QMessageBox::Yes)->click(); });
        QVERIFY(d.Preguntar("¿Seguro?", "Jubilometro"));
    }
    void errorConIconoDeError() {
        jub::DialogosQt d;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        alAparecer([&](QMessageBox* caja) {
            icono = caja->icon();
            caja->accept();
        });
        d.Error("Formulario: oS", "Atención");
        QCOMPARE(icono, QMessageBox::Critical);
    }
};

QTEST_MAIN(PruebaDialogos)
#include "prueba_dialogos.moc"
