// The help: F1 on each of the seven windows opens the help window at that
// window's page, which names every button the window shows; the help
// buttons of the modality and summary windows; moving about the help; and
// a missing help folder or page told in an error box.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>

#include "asistente_prueba.h"
#include "startup/archivos.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/services/ayuda.h"
#include "ui/ventanas/ayuda.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

void Pulsar(QWidget* ventana, const char* boton) {
    auto* b = ventana->findChild<QPushButton*>(boton);
    QVERIFY2(b, boton);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString SinMarca(QString t) { return t.remove('&').trimmed(); }

// What a person reads on the window's buttons: its toolbars' buttons and
// its push buttons.
QStringList Rotulos(QWidget* ventana) {
    QStringList r;
    for (QToolBar* barra : ventana->findChildren<QToolBar*>())
        for (QAction* a : barra->actions())
            if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) r << SinMarca(a->text());
    for (QPushButton* b : ventana->findChildren<QPushButton*>()) r << SinMarca(b->text());
    return r;
}

jub::VentanaAyuda* Ayuda(const Asistente& a) { return a.app->Ayuda(); }

QString PaginaMostrada(const Asistente& a) {
    return Ayuda(a) ? Ayuda(a)->Navegador()->source().fileName() : QString("(sin ayuda)");
}

// F1 where the focus is; the help shows the window's page, which names
// each button of the window; Esc closes it and the window is active again.
void F1MuestraSuPagina(const Asistente& a, QWidget* ventana, Ventana v) {
    QVERIFY(ventana && ventana->isVisible());
    QWidget* foco = ventana->focusWidget() ? ventana->focusWidget() : ventana;
    QTest::keyClick(foco, Qt::Key_F1);
    jub::VentanaAyuda* ayuda = Ayuda(a);
    QVERIFY(ayuda && ayuda->isVisible());
    const QString pagina = QString::fromStdString(std::string(jub::NombreVentana(v))) + ".html";
    QCOMPARE(PaginaMostrada(a), pagina);
    const QString tema = ayuda->Navegador()->documentTitle();
    QVERIFY(!tema.isEmpty());
    QCOMPARE(ayuda->windowTitle(), QString::fromUtf8("Ayuda de Jubilómetro - ") + tema);
    const QString texto = ayuda->Navegador()->toPlainText();
    QVERIFY2(texto.contains(QString::fromUtf8("«") + ventana->windowTitle() + QString::fromUtf8("»")),
             qPrintable(pagina + " no nombra " + ventana->windowTitle()));
    for (const QString& rotulo : Rotulos(ventana))
        QVERIFY2(texto.contains(rotulo), qPrintable(pagina + " no nombra el botón " + rotulo));
    QVERIFY(QTest::qWaitForWindowActive(ayuda, 2000));
    QTest::keyClick(ayuda->Navegador(), Qt::Key_Escape);
    QVERIFY(!ayuda->isVisible());
    ventana->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(ventana, 2000));
}

// From an empty list to the modality window of a person with a right.
QWidget* HastaOpciones(Asistente& a) {
    Interfaz().PintarPantalla(Ventana::frmSupuestos);
    prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
    QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
    prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011970", "10032008");
    Pulsar(periodos, "cmdSiguiente");
    Pulsar(a.Mostrada(Ventana::frmBases), "cmdSiguiente");
    return a.Mostrada(Ventana::frmOpciones);
}

QWidget* HastaResumen(Asistente& a, QWidget* opciones) {
    auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
    QTest::mouseClick(ordinaria, Qt::LeftButton, {}, QPoint(5, ordinaria->height() / 2));
    Pulsar(opciones, "cmdSiguiente");
    return a.Mostrada(Ventana::frmResumen);
}

}  // namespace

class PruebaAyuda : public QObject {
    Q_OBJECT
private slots:
    void f1EnCadaVentanaAbreSuPagina() {
        Asistente a;
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmIntroduc);
        QWidget* intro = a.Mostrada(Ventana::frmIntroduc);
        F1MuestraSuPagina(a, intro, Ventana::frmIntroduc);
        QTest::keyClick(intro->focusWidget(), Qt::Key_Return);

        F1MuestraSuPagina(a, a.Mostrada(Ventana::frmSupuestos), Ventana::frmSupuestos);
        prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        F1MuestraSuPagina(a, periodos, Ventana::frmPeriodos);
        prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011970", "10032008");
        Pulsar(periodos, "cmdSiguiente");
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        F1MuestraSuPagina(a, bases, Ventana::frmBases);
        Pulsar(bases, "cmdSiguiente");
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        F1MuestraSuPagina(a, opciones, Ventana::frmOpciones);
        QWidget* resumen = HastaResumen(a, opciones);
        F1MuestraSuPagina(a, resumen, Ventana::frmResumen);
        QTest::mouseClick(resumen->findChild<QToolBar*>("tlbResumen")->widgetForAction(
                              resumen->findChild<QAction*>("Modificar")),
                          Qt::LeftButton);
        F1MuestraSuPagina(a, a.Mostrada(Ventana::frmDatosBasicos), Ventana::frmDatosBasicos);
        QCOMPARE(c.Textos(), QStringList());
    }

    void botonesDeAyudaYPaseoPorLaAyuda() {
        Asistente a;
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        Contestador c;
        QWidget* opciones = HastaOpciones(a);
        QVERIFY(opciones && opciones->isVisible());

        // "Ayuda" of the modality window opens its menu of three entries.
        auto* barra = opciones->findChild<QToolBar*>("tlbOpciones");
        QTest::mouseClick(barra->widgetForAction(opciones->findChild<QAction*>("Ayuda")), Qt::LeftButton);
        auto* menu = opciones->findChild<QMenu*>("mnuAyuda");
        QTRY_VERIFY(menu->isVisible());
        QStringList entradas;
        for (QAction* e : menu->actions()) entradas << SinMarca(e->text().section('\t', 0, 0));
        QCOMPARE(entradas, (QStringList{"Contenido de la ayuda", "Ayuda de esta ventana", "Acerca de..."}));
        menu->close();

        opciones->findChild<QAction*>("AyudaVentana")->trigger();
        QCOMPARE(PaginaMostrada(a), QString("frmOpciones.html"));
        opciones->findChild<QAction*>("ContenidoAyuda")->trigger();
        QCOMPARE(PaginaMostrada(a), QString("index.html"));
        QCOMPARE(Ayuda(a)->windowTitle(), QString::fromUtf8("Ayuda de Jubilómetro - Índice de la ayuda"));

        // Back and forward, as any browser.
        jub::VentanaAyuda* ayuda = Ayuda(a);
        QAction* atras = ayuda->findChild<QAction*>("Atras");
        QAction* adelante = ayuda->findChild<QAction*>("Adelante");
        QVERIFY(atras->isEnabled());
        QVERIFY(!adelante->isEnabled());
        atras->trigger();
        QCOMPARE(PaginaMostrada(a), QString("frmOpciones.html"));
        QVERIFY(adelante->isEnabled());
        adelante->trigger();
        QCOMPARE(PaginaMostrada(a), QString("index.html"));
        // A link of the index, followed with the keyboard: Tab to it, Enter.
        QVERIFY(QTest::qWaitForWindowActive(ayuda, 2000));
        QTextBrowser* navegador = ayuda->Navegador();
        navegador->setFocus();
        QTest::keyClick(navegador, Qt::Key_Tab);
        QVERIFY(navegador->textCursor().hasSelection());
        QTest::keyClick(navegador, Qt::Key_Return);
        QCOMPARE(PaginaMostrada(a), QString("frmIntroduc.html"));
        // Alt+Inicio: the index again; F1 inside the help too.
        QTest::keyClick(navegador, Qt::Key_Home, Qt::AltModifier);
        QCOMPARE(PaginaMostrada(a), QString("index.html"));
        atras->trigger();
        QCOMPARE(PaginaMostrada(a), QString("frmIntroduc.html"));
        QTest::keyClick(navegador, Qt::Key_F1);
        QCOMPARE(PaginaMostrada(a), QString("index.html"));

        // "Acerca de...": the version, the rules applied and where the
        // working database of the run is.
        opciones->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(opciones, 2000));
        opciones->findChild<QAction*>("AcercaDe")->trigger();
        QCOMPARE(c.vistas.size(), std::size_t{1});
        QCOMPARE(c.vistas[0].titulo, QString::fromUtf8("Acerca de Jubilómetro"));
        QCOMPARE(c.vistas[0].icono, QMessageBox::Information);
        QCOMPARE(c.vistas[0].texto, QString::fromStdString(jub::TextoAcercaDe(jub::Version(), jub::RutaBaseDatos()))
                                        .replace("\r\n", "\n"));
        QVERIFY(c.vistas[0].texto.endsWith(QString::fromStdString("\n" + jub::RutaBaseDatos().string())));

        // The summary's "Ayuda (F1)" sends F1 to its window: its own page.
        QWidget* resumen = HastaResumen(a, opciones);
        QVERIFY(resumen && resumen->isVisible());
        auto* tlbResumen = resumen->findChild<QToolBar*>("tlbResumen");
        QAction* botonAyuda = resumen->findChild<QAction*>("Ayuda");
        QCOMPARE(SinMarca(botonAyuda->text()), QString("Ayuda (F1)"));
        QTest::mouseClick(tlbResumen->widgetForAction(botonAyuda), Qt::LeftButton);
        QCOMPARE(PaginaMostrada(a), QString("frmResumen.html"));
        QVERIFY(Ayuda(a)->isVisible());
        QCOMPARE(c.vistas.size(), std::size_t{1});
    }

    void sinCarpetaOSinPaginaLoDiceEnUnaCajaDeError() {
        Asistente a;
        Contestador c;
        QTemporaryDir dir;
        const QString sinAyuda = dir.filePath("no-existe");
        a.app->EstablecerCarpetaAyuda(sinAyuda.toStdString());
        Interfaz().PintarPantalla(Ventana::frmIntroduc);
        QWidget* intro = a.Mostrada(Ventana::frmIntroduc);
        QTest::keyClick(intro->focusWidget(), Qt::Key_F1);
        QCOMPARE(c.vistas.size(), std::size_t{1});
        QCOMPARE(c.vistas[0].titulo, QString::fromUtf8("Atención"));
        QCOMPARE(c.vistas[0].icono, QMessageBox::Critical);
        QVERIFY(c.vistas[0].texto.startsWith(QString::fromUtf8("No se encuentra la carpeta de la ayuda del programa:\n")));
        QVERIFY(c.vistas[0].texto.contains(sinAyuda));
        QCOMPARE(Ayuda(a), nullptr);
        QVERIFY(intro->isVisible());

        // A folder holding the index only: the introduction's page is missing.
        QVERIFY(QDir(dir.path()).mkdir("ayuda"));
        QFile::copy(QString(JUB_AYUDA_PROGRAMA) + "/index.html", dir.filePath("ayuda/index.html"));
        a.app->EstablecerCarpetaAyuda(dir.filePath("ayuda").toStdString());
        intro->activateWindow();  // as a desktop does once the box is closed
        QVERIFY(QTest::qWaitForWindowActive(intro, 2000));
        QTest::keyClick(intro->focusWidget(), Qt::Key_F1);
        QCOMPARE(c.vistas.size(), std::size_t{2});
        QCOMPARE(c.vistas[1].titulo, QString::fromUtf8("Atención"));
        QVERIFY(c.vistas[1].texto.startsWith(QString::fromUtf8("No se encuentra la página de ayuda de esta ventana:\n")));
        QVERIFY(c.vistas[1].texto.contains(dir.filePath("ayuda/frmIntroduc.html")));
        QCOMPARE(Ayuda(a), nullptr);
        // The program goes on: Enter still leads to the list.
        QTest::keyClick(intro->focusWidget(), Qt::Key_Return);
        QVERIFY(a.Mostrada(Ventana::frmSupuestos) && a.Mostrada(Ventana::frmSupuestos)->isVisible());
    }
};

QTEST_MAIN(PruebaAyuda)
#include "prueba_ayuda.moc"
