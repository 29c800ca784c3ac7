// Every window of the wizard is made of the same pieces: the same header
// band at the top, with the product and, inside the window, the step its
// title names; the same toolbar style; the same foot with the two buttons
// in the same place; and nothing squeezed below the room it needs. The
// journey goes through all seven windows of a scenario and looks at each.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include "asistente_prueba.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/ventanas/piezas.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;

namespace {

struct Vista {
    QString nombre;
    QRect cabecera, anterior, siguiente;
    QString paso;
};

// What a window shows of the shared pieces, checked on the way.
Vista Mirar(QWidget* w) {
    Vista v;
    v.nombre = w->objectName();
    auto* cabecera = w->findChild<QWidget*>("cabecera");
    if (!cabecera) {
        QTest::qFail(qPrintable(v.nombre + " sin cabecera"), __FILE__, __LINE__);
        return v;
    }
    v.cabecera = QRect(cabecera->mapTo(w, QPoint()), cabecera->size());
    auto* producto = cabecera->findChild<QLabel*>("lblProducto");
    auto* paso = cabecera->findChild<QLabel*>("lblPaso");
    if (!producto || !paso || producto->text() != QString::fromUtf8("Jubilómetro"))
        QTest::qFail(qPrintable(v.nombre + ": la cabecera no es la de las demás"), __FILE__, __LINE__);
    if (paso) v.paso = paso->text();
    for (const char* nombre : {"cmdAnterior", "cmdSiguiente"}) {
        auto* b = w->findChild<QPushButton*>(nombre);
        if (!b || !b->isVisible()) {
            QTest::qFail(qPrintable(v.nombre + " sin " + nombre), __FILE__, __LINE__);
            continue;
        }
        (QString(nombre) == "cmdAnterior" ? v.anterior : v.siguiente) = QRect(b->mapTo(w, QPoint()), b->size());
    }
    return v;
}

// Every control shown has at least the room it asks for, and lies inside
// the window.
QStringList Apretados(QWidget* w) {
    QStringList r;
    const QRect ventana = w->rect();
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->isWindow()) continue;
        const bool control = qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c) ||
                             qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) || qobject_cast<QGroupBox*>(c);
        // The edit box of a combo is laid out by the combo.
        if (!control || qobject_cast<QComboBox*>(c->parentWidget())) continue;
        const QString quien = w->objectName() + ": " + c->metaObject()->className() + QString(" ") + c->objectName() + " «" +
                              (qobject_cast<QLabel*>(c) ? static_cast<QLabel*>(c)->text().left(30) : QString()) + "»";
        const QRect donde(c->mapTo(w, QPoint()), c->size());
        if (!ventana.contains(donde)) r << quien + " fuera de la ventana";
        QSize necesita = c->minimumSizeHint();
        auto* etiqueta = qobject_cast<QLabel*>(c);
        // A label that wraps asks for the height of its text at its width.
        if (etiqueta && etiqueta->wordWrap()) necesita.setHeight(etiqueta->heightForWidth(c->width()));
        if (etiqueta && !etiqueta->wordWrap() && !etiqueta->text().isEmpty()) necesita = necesita.expandedTo(c->sizeHint());
        if (c->width() + 1 < necesita.width() || c->height() + 1 < necesita.height())
            r << quien + QString(" %1x%2 de %3x%4").arg(c->width()).arg(c->height()).arg(necesita.width()).arg(necesita.height());
    }
    return r;
}

}  // namespace

class PruebaPiezas : public QObject {
    Q_OBJECT
private slots:
    void elPasoQueNombraElTitulo() {
        QCOMPARE(QString::fromStdString(jub::PasoDelTitulo("Jubilometro de jubilación ( Paso 2 de 4 )")),
                 QString("Paso 2 de 4"));
        QCOMPARE(QString::fromStdString(jub::PasoDelTitulo("Jubilometro de jubilación")), QString());
        QCOMPARE(QString::fromStdString(jub::PasoDelTitulo("Paso 1 de 4")), QString("Paso 1 de 4"));
    }

    void todasLasVentanasConLasMismasPiezas() {
        Asistente a;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        std::vector<Vista> vistas;
        QStringList apretados;
        auto mirar = [&](Ventana v) {
            QWidget* w = a.Mostrada(v);
            QVERIFY2(w && w->isVisible(), jub::NombreVentana(v).data());
            QCoreApplication::processEvents();
            vistas.push_back(Mirar(w));
            // The step is inside the window, as the title bar names it.
            QCOMPARE(vistas.back().paso, QString::fromStdString(jub::PasoDelTitulo(w->windowTitle().toStdString())));
            apretados << Apretados(w);
            for (QToolBar* t : w->findChildren<QToolBar*>()) {
                QCOMPARE(t->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
                QCOMPARE(t->iconSize(), QSize(20, 20));
                for (QAction* act : t->actions())
                    if (!act->isSeparator()) QVERIFY2(!act->icon().isNull(), qPrintable(w->objectName() + " " + act->text()));
            }
            if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
                w->grab().save(QString::fromLocal8Bit(carpeta) + "/piezas_" + w->objectName() + ".png");
        };
        Interfaz().PintarPantalla(Ventana::frmIntroduc);
        mirar(Ventana::frmIntroduc);
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        mirar(Ventana::frmSupuestos);
        prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos);
        prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011970", "10032008");
        mirar(Ventana::frmPeriodos);
        QTest::mouseClick(periodos->findChild<QPushButton*>("cmdSiguiente"), Qt::LeftButton);
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases);
        mirar(Ventana::frmBases);
        QTest::mouseClick(bases->findChild<QPushButton*>("cmdSiguiente"), Qt::LeftButton);
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones);
        prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
        mirar(Ventana::frmOpciones);
        QTest::mouseClick(opciones->findChild<QPushButton*>("cmdSiguiente"), Qt::LeftButton);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen);
        mirar(Ventana::frmResumen);
        Interfaz().PintarPantalla(Ventana::frmDatosBasicos);
        mirar(Ventana::frmDatosBasicos);
        QCOMPARE(vistas.size(), std::size_t{7});

        // The same header and foot everywhere.
        for (const Vista& v : vistas) {
            QCOMPARE(v.cabecera, vistas[0].cabecera);
            QCOMPARE(v.anterior.top(), vistas[0].anterior.top());
            QCOMPARE(v.anterior.height(), vistas[0].anterior.height());
            QCOMPARE(v.siguiente.right(), vistas[0].siguiente.right());
            QCOMPARE(v.siguiente.top(), vistas[0].siguiente.top());
        }
        QCOMPARE(vistas[0].cabecera.topLeft(), QPoint(0, 0));
        QCOMPARE(vistas[0].cabecera.width(), jub::kAnchoVentana);
        QStringList pasos;
        for (const Vista& v : vistas) pasos << v.paso;
        QCOMPARE(pasos, (QStringList{"", "Paso 1 de 4", "Paso 2 de 4", "Paso 3 de 4", "Paso 4 de 4", "", ""}));
        QVERIFY2(apretados.isEmpty(), qPrintable(apretados.join('\n')));
        jub::EstablecerDialogo(nullptr);
    }
};

QTEST_MAIN(PruebaPiezas)
#include "prueba_piezas.moc"
