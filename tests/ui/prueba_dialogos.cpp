// The message boxes of the desktop program: titles, icons, and closing a
// Yes/No question counts as No.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "ui/dialogos/dialogos_qt.h"

class PruebaDialogos : public QObject {
    Q_OBJECT
private:
    // Acts on the next message box once it is shown.
    static void alAparecer(std::function<void(QMessageBox*)> accion) {
        QTimer::singleShot(0, [accion] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* caja = qobject_cast<QMessageBox*>(w); caja && caja->isVisible()) {
                    accion(caja);
                    return;
                }
            }
        });
    }
private slots:
    void informacionConTituloEIcono() {
        jub::DialogosQt d;
        QString titulo, texto;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        alAparecer([&](QMessageBox* caja) {
            titulo = caja->windowTitle();
            texto = caja->text();
            icono = caja->icon();
            caja->accept();
        });
        d.Informar("Primera línea\r\nSegunda", "Información");
        QCOMPARE(titulo, QString::fromUtf8("Información"));
        QCOMPARE(texto, QString::fromUtf8("Primera línea\nSegunda"));
        QCOMPARE(icono, QMessageBox::Information);
    }
    void preguntaCerradaCuentaComoNo() {
        jub::DialogosQt d;
        alAparecer([](QMessageBox* caja) { caja->reject(); });
        QVERIFY(!d.Preguntar(QString::fromUtf8("¿Desea salir del programa?").toStdString(), "Jubilometro"));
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
