// The introduction, the scenario list and the basic data windows, driven
// with keys and clicks on a real database.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>

#include "almacen/persistencia.h"
#include "asistente_prueba.h"
#include "ui/screens/frmSupuestos/ventana.h"
#include "ui/ventanas/ayuda.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

// A scenario stored as the list stores it.
std::int32_t Guardado(const char* nombre, const char* nacimiento, const char* jubilacion) {
    // Stores the scenario straight through CrearDatosPerson, with no window involved, so a test
    // can begin with rows already in wjDatosPerson.
    jub::clsSupuesto s;
    s.Nombre = nombre;
    // The result of leer is dereferenced without a check, here and for the retirement date, so
    // callers must pass real dates written as dd/mm/yyyy.
    s.FNacimiento = *jub::Fecha::leer(nacimiento);
    s.fJubilacion(*jub::Fecha::leer(jubilacion));
    CrearDatosPerson(s);
    // Read after the store, not before: datosBasicosRechazoYCambioDeFecha uses this number as the
    // row's NumSupuesto to tell the old scenario from the new one.
    return s.Numero;
}

// Gives the first column of the first row as text, so counts are compared as "0" or "2". The
// marker for no rows differs from an empty text, which keeps a missing row apart from an empty
// value.
QString Consulta(const std::string& sql) {
    SQLite::Statement q(jub::cnBaseDatos.Base(), sql);
    return q.executeStep() ? QString::fromStdString(q.getColumn(0).getString()) : QStringLiteral("<sin filas>");
}

// Reads the names from top to bottom as the list holds them, so comparing the result checks the
// order of the rows as well as their presence.
QStringList Nombres(QTreeWidget* lista) {
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) r << lista->topLevelItem(i)->text(0);
    return r;
}

// Finds the action, for its checked and enabled state; Pulsar finds the tool button of the same
// name, for a real click. It gives null for an unknown name, and the callers use the result at
// once.
QAction* Boton(QWidget* w, const char* clave) { return w->findChild<QAction*>(clave); }

// Clicks the widget instead of triggering the action, so a disabled button ignores it as it would
// for a user. If no button has the name, the failure is recorded and the click is skipped.
void Pulsar(QWidget* w, const char* clave) {
    auto* b = w->findChild<QToolButton*>(clave);
    QVERIFY2(b, clave);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Keys typed where the focus is.
void Teclear(QWidget* ventana, const QString& texto) {
    for (const QChar ch : texto) {
        // Asked again for each character, because a key may move the focus and the next one must
        // follow it.
        QWidget* w = ventana->focusWidget();
        if (ch.unicode() < 128) {
            QTest::keyClick(w, ch.toLatin1());
        } else {  // a letter of a Spanish keyboard: its text only
            // In "Ana Pérez" the é is 233, not below 128, so it goes this way as a press and a
            // release carrying the text; the other letters go through keyClick.
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}
// With JUB_CAPTURAS naming a folder, the window is saved there as a PNG to
// be looked at.
void Capturar(QWidget* ventana, const char* nombre) {
    // Unset, the variable reads as an empty text and nothing is grabbed. The folder must already
    // exist, since saving an image creates none.
    const QString carpeta = qEnvironmentVariable("JUB_CAPTURAS");
    if (!carpeta.isEmpty()) ventana->grab().save(carpeta + "/" + nombre + ".png");
}

// Return acts on whatever has the focus: it moves on from a field, or presses a button such as
// "cmdSiguiente". Tests use it after Teclear, which sends no Return itself.
void Intro(QWidget* ventana) { QTest::keyClick(ventana->focusWidget(), Qt::Key_Return); }

}  // namespace

// Qt Test runs each private slot as a test. Each makes its own Asistente and Contestador and
// expects only the rows it stored itself, so the tests do not lean on one another. Message boxes
// are answered with c.respuesta and recorded in c.vistas; a.finales counts the times the program
// ended.
class PruebaVentanas : public QObject {
    Q_OBJECT
private slots:
    void introduccionNotaYVuelta() {
        Asistente a;
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmIntroduc);
        QWidget* intro = a.Mostrada(Ventana::frmIntroduc);
        QVERIFY(intro && intro->isVisible());
        QCOMPARE(intro->windowTitle(), QString::fromUtf8("Jubilometro de jubilación"));
        const QRect zona = intro->screen()->availableGeometry();
        // The halves are integer divisions, so odd differences round down: in a free area 1920
        // wide starting at 0, a window 801 wide must stand at 1119 / 2 = 559.
        QCOMPARE(intro->pos(), QPoint(zona.left() + (zona.width() - intro->width()) / 2,
                                      zona.top() + (zona.height() - intro->height()) / 2));
        // The expected text is built from Version(), here and in the note below, so a change of
        // the rules' date needs no change in the test.
        QCOMPARE(intro->findChild<QLabel*>("lblNormativa")->text(),
                 QString::fromUtf8("Aplicada la normativa vigente a ") + QString::fromStdString(jub::Version().Normativa));

        auto* nota = intro->findChild<QPushButton*>("cmdNota");
        auto* fraNota = intro->findChild<QWidget*>("fraNota");
        auto* primeraVez = intro->findChild<QLabel*>("lblPrimeraVez");
        QCOMPARE(nota->text(), QString(">> Nota Importante <<"));
        QVERIFY(!fraNota->isVisible());
        QVERIFY(primeraVez->isVisible());
        QTest::mouseClick(nota, Qt::LeftButton);
        QVERIFY(fraNota->isVisible());
        QCOMPARE(nota->text(), QString(">> Cerrar nota <<"));
        Capturar(intro, "introduccion-nota");
        QVERIFY(intro->findChild<QPlainTextEdit*>("txtCuadro1")->toPlainText().contains(
            QString::fromStdString("normativa vigente a " + jub::Version().Normativa + ". Cualquier")));

        // On to the list, and back: the introduction as it was left.
        QTest::mouseClick(intro->findChild<QPushButton*>("cmdSiguiente"), Qt::LeftButton);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        // The windows are hidden, not destroyed, on the way to the list and back, which is why the
        // same pointers serve on both sides.
        QVERIFY(!intro->isVisible());
        QTest::mouseClick(lista->findChild<QPushButton*>("cmdAnterior"), Qt::LeftButton);
        QVERIFY(intro->isVisible());
        QVERIFY(!lista->isVisible());
        QVERIFY(fraNota->isVisible());
        QTest::mouseClick(nota, Qt::LeftButton);
        // The comparison is exact to the letter: after closing, the caption has a small "i" in
        // "importante", unlike the one shown at the start.
        QCOMPARE(nota->text(), QString(">> Nota importante <<"));
        QVERIFY(!fraNota->isVisible());
        // The label seen at the start does not come back when the note is closed. isHidden asks
        // about the label's own state, whatever its parents show.
        QVERIFY(primeraVez->isHidden()) ;
        QVERIFY(c.vistas.empty());
        // Esc ends the program.
        QTest::keyClick(intro, Qt::Key_Escape);
        QCOMPARE(a.finales, 1);
        QVERIFY(!intro->isVisible());
    }

    void primeraVezCreaConTecladoTrasRechazo() {
        Asistente a;
        Contestador c;
        // With the keyboard alone from the introduction.
        Interfaz().PintarPantalla(Ventana::frmIntroduc);
        QWidget* intro = a.Mostrada(Ventana::frmIntroduc);
        // The focus must start on this button, or the Return that follows would not lead to the
        // list.
        QCOMPARE(intro->focusWidget(), intro->findChild<QPushButton*>("cmdSiguiente"));
        Intro(intro);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        QCOMPARE(lista->windowTitle(), QString::fromUtf8("Jubilometro de jubilación ( Paso 1 de 4 )"));
        // Empty database: new-scenario entry with "Nuevo" pressed.
        QVERIFY(Boton(lista, "Nuevo")->isChecked());
        // With no scenario stored there is nothing to open or delete, and the entry cannot be
        // cancelled either, so "Nuevo" stays pressed.
        for (const char* b : {"Abrir", "Borrar", "Cancelar"}) QVERIFY2(!Boton(lista, b)->isEnabled(), b);
        QVERIFY(!Boton(lista, "Guardar")->isEnabled());
        QVERIFY(!lista->findChild<QTreeWidget*>("lvwSupuestos")->isEnabled());
        auto* nombre = lista->findChild<QLineEdit*>("txtNombre");
        auto* nacimiento = lista->findChild<QLineEdit*>("mskfNacimiento");
        auto* jubilacion = lista->findChild<QLineEdit*>("mskfJubilacion");
        QCOMPARE(lista->focusWidget(), nombre);
        // displayText includes the mask's blanks; text() would drop them and leave only the
        // slashes.
        QCOMPARE(nacimiento->displayText(), QString("__/__/____"));

        Capturar(lista, "lista-vacia");
        Teclear(lista, QString::fromUtf8("Ana Pérez"));
        // A name is enough to enable "Guardar"; the dates are still blank here and are judged when
        // saving.
        QVERIFY(Boton(lista, "Guardar")->isEnabled());
        Intro(lista);
        QCOMPARE(lista->focusWidget(), nacimiento);
        // Only the eight digits are typed, the mask supplies the slashes. 31 February does not
        // exist, yet Return still moves on to the next field.
        Teclear(lista, "31021950");
        Intro(lista);
        QCOMPARE(lista->focusWidget(), jubilacion);
        Teclear(lista, "31122008");
        Intro(lista);
        // Refused: the information box, the focus back on the birth date,
        // selected whole, so that typing replaces it.
        QCOMPARE(c.vistas.size(), std::size_t{1});
        QCOMPARE(c.vistas[0].titulo, QString::fromUtf8("Información"));
        QCOMPARE(c.vistas[0].texto, QString::fromUtf8("Debe introducir una fecha de nacimiento válida"));
        QCOMPARE(c.vistas[0].icono, QMessageBox::Information);
        QCOMPARE(lista->focusWidget(), nacimiento);
        // Waits while events run, because the selection need not be in place at the moment the
        // focus arrives.
        QTRY_COMPARE(nacimiento->selectedText(), QString("31/02/1950"));
        // A refused save must leave no row behind.
        QCOMPARE(Consulta("SELECT COUNT(*) FROM wjDatosPerson"), QString("0"));
        Capturar(lista, "lista-rechazo");

        Teclear(lista, "15031943");
        QCOMPARE(nacimiento->displayText(), QString("15/03/1943"));
        // The first Return moves to the retirement date, which still holds 31/12/2008 from before
        // the refusal; the second saves.
        Intro(lista);
        Intro(lista);
        // Created: the periods window follows and the list is closed.
        QTRY_VERIFY(a.Ventana(Ventana::frmPeriodos) && a.Ventana(Ventana::frmPeriodos)->isVisible());
        // Here the list is destroyed, unlike on the way back to the introduction, so the pointer
        // "lista" must not be used from this point on.
        QCOMPARE(a.Ventana(Ventana::frmSupuestos), nullptr);
        // The periods window waits for the first period with the focus on
        // its regime, the first box of a period.
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QCOMPARE(periodos->focusWidget(), periodos->findChild<QWidget*>("cboRegimen"));
        QCOMPARE(Consulta("SELECT Solicitante || ' ' || fNacimiento || ' ' || fJubilacion FROM wjDatosPerson"),
                 QString::fromUtf8("Ana Pérez 15/03/1943 31/12/2008"));
        QVERIFY(Interfaz().Supuesto());
        // Still the one box of the refusal: a save that succeeds shows none.
        QCOMPARE(c.vistas.size(), std::size_t{1});
    }

    void ordenarPorNacimientoYAbrir() {
        Asistente a;
        Contestador c;
        // The three are stored so that the order of storing, by birth date and by the date's text
        // all differ.
        Guardado("Carmen", "10/10/1945", "31/12/2008");
        Guardado("Bruno", "05/01/1950", "30/06/2008");
        Guardado("Alba", "20/02/1944", "31/01/2008");
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        auto* lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
        // Alphabetical only by chance: this is the order of storing reversed.
        // borrarConConfirmacion shows it, expecting Fermín, stored last, above Elena.
        QCOMPARE(Nombres(lvw), (QStringList{"Alba", "Bruno", "Carmen"}));
        QVERIFY(!Boton(lista, "Nuevo")->isChecked());
        QVERIFY(Boton(lista, "Abrir")->isEnabled());
        QVERIFY(!lista->findChild<QLineEdit*>("txtNombre")->isEnabled());
        QCOMPARE(lista->focusWidget(), lvw);
        for (int col = 3; col < lvw->columnCount(); ++col) QVERIFY(lvw->isColumnHidden(col));
        QVERIFY(!lvw->isColumnHidden(0) && !lvw->isColumnHidden(1) && !lvw->isColumnHidden(2));

        // A click on "F. nacimiento": by date, not by the text dd/mm/yyyy.
        QHeaderView* cabecera = lvw->header();
        // The click goes to the viewport, where the header receives its mouse events. Ten pixels
        // into section 1 keeps clear of its edge, where a press would start a resize.
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {},
                          QPoint(cabecera->sectionViewportPosition(1) + 10, cabecera->height() / 2));
        // By date: 20/02/1944, 10/10/1945, 05/01/1950. Sorted as text, "05", "10", "20" would give
        // Bruno, Carmen, Alba instead.
        QCOMPARE(Nombres(lvw), (QStringList{"Alba", "Carmen", "Bruno"}));
        Capturar(lista, "lista-ordenada");

        // Carmen chosen with the mouse, opened with "Abrir".
        const QRect fila = lvw->visualItemRect(lvw->topLevelItem(1));
        // Carmen is row 1 only after the sort above. visualItemRect gives viewport coordinates, so
        // the click must go to the viewport too.
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, fila.center());
        Pulsar(lista, "Abrir");
        QWidget* datos = a.Mostrada(Ventana::frmDatosBasicos);
        QVERIFY(datos && datos->isVisible());
        QCOMPARE(datos->windowTitle(), QString::fromUtf8("Jubilómetro de jubilación"));
        QCOMPARE(a.Ventana(Ventana::frmSupuestos), nullptr);
        auto* nombre = datos->findChild<QLineEdit*>("txtNombre");
        QCOMPARE(nombre->text(), QString("Carmen"));
        QCOMPARE(datos->findChild<QLineEdit*>("mskfNacimiento")->displayText(), QString("10/10/1945"));
        QCOMPARE(datos->findChild<QLineEdit*>("mskfJubilacion")->displayText(), QString("31/12/2008"));
        QCOMPARE(datos->focusWidget(), nombre);
        QTRY_COMPARE(nombre->selectedText(), QString("Carmen"));
        Capturar(datos, "datos-basicos");
        QVERIFY(c.vistas.empty());

        // "Cancelar": back to the list, a fresh one with Carmen selected.
        Pulsar(datos, "Cancelar");
        // Both pointers are fetched again, since the first list was destroyed when the scenario
        // was opened.
        lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
        QVERIFY(lvw->currentItem());
        // Alba heads the list in either order seen above, so Carmen being current shows that the
        // selection follows the scenario just left, not the first row.
        QCOMPARE(lvw->currentItem()->text(0), QString("Carmen"));

        // As "Nuevo" of the summary asks: entry on, the list greyed.
        auto* ventanaLista = dynamic_cast<jub::VentanaSupuestos*>(lista);
        QVERIFY(ventanaLista);
        // Must have the same effect as pressing "Nuevo" by hand: button down, list disabled, focus
        // on the name.
        ventanaLista->ActivarNuevo();
        QVERIFY(Boton(lista, "Nuevo")->isChecked());
        QVERIFY(!lvw->isEnabled());
        QCOMPARE(lista->focusWidget(), lista->findChild<QLineEdit*>("txtNombre"));
    }

    void datosBasicosRechazoYCambioDeFecha() {
        Asistente a;
        Contestador c;
        // The number is kept to tell this row from the one created later by the change of date.
        const auto viejo = Guardado("Diego", "01/06/1943", "31/12/2008");
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        auto* lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
        // A double click: the first press and release, then the second.
        const QPoint fila = lvw->visualItemRect(lvw->topLevelItem(0)).center();
        QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, fila);
        QTest::mouseDClick(lvw->viewport(), Qt::LeftButton, {}, fila);
        QWidget* datos = a.Mostrada(Ventana::frmDatosBasicos);
        QVERIFY(datos && datos->isVisible());
        auto* jubilacion = datos->findChild<QLineEdit*>("mskfJubilacion");
        auto* siguiente = datos->findChild<QPushButton*>("cmdSiguiente");

        // A retirement date before 2000 is refused and the old one comes back.
        Intro(datos);
        // Two Returns go from the name, where the focus starts, past the birth date to the
        // retirement date.
        Intro(datos);
        QCOMPARE(datos->focusWidget(), jubilacion);
        Teclear(datos, "31121999");
        Intro(datos);
        QCOMPARE(datos->focusWidget(), siguiente);
        // Return in the field accepted the date and moved on; the check runs only when this button
        // is pressed.
        QTest::keyClick(siguiente, Qt::Key_Return);
        QCOMPARE(c.Textos(), QStringList{"La fecha de jubilación debe ser posterior a 1/1/2000"});
        // The old date returns by itself, whereas the list window keeps a refused birth date
        // selected for correction.
        QCOMPARE(jubilacion->displayText(), QString("31/12/2008"));
        QCOMPARE(Consulta("SELECT COUNT(*) FROM wjDatosPerson"), QString("1"));

        // One year earlier: a new scenario based on this one, with its notice.
        jubilacion->setFocus();
        // Typing must wait for the whole date to be selected, or the new digits would not be sure
        // to replace the old ones.
        QTRY_COMPARE(jubilacion->selectedText(), QString("31/12/2008"));
        Teclear(datos, "31122007");
        Intro(datos);
        QTest::keyClick(siguiente, Qt::Key_Return);
        QTRY_VERIFY(a.Ventana(Ventana::frmPeriodos) && a.Ventana(Ventana::frmPeriodos)->isVisible());
        QCOMPARE(c.vistas.size(), std::size_t{2});
        Capturar(a.Ventana(Ventana::frmPeriodos), "periodos-pendiente");
        QVERIFY(c.vistas[1].texto.startsWith(QString::fromUtf8("Ha introducido una fecha de jubilación más cercana.")));
        QCOMPARE(Consulta("SELECT COUNT(*) FROM wjDatosPerson"), QString("2"));
        // The original keeps its date. As the table holds exactly two rows, the query with <>
        // below can only read the new one.
        QCOMPARE(Consulta("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto=" + std::to_string(viejo)),
                 QString("31/12/2008"));
        QCOMPARE(Consulta("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto<>" + std::to_string(viejo)),
                 QString("31/12/2007"));
    }

    void borrarConConfirmacion() {
        Asistente a;
        Contestador c;
        Guardado("Elena", "01/01/1944", "31/12/2008");
        Guardado("Fermín", "01/01/1945", "31/12/2008");
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        auto* lvw = lista->findChild<QTreeWidget*>("lvwSupuestos");
        QCOMPARE(lista->focusWidget(), lvw);

        // The answer has to be set before the key, since the box is answered while the key is
        // being handled.
        c.respuesta = QMessageBox::No;
        QTest::keyClick(lvw, Qt::Key_Delete);
        QCOMPARE(c.vistas.size(), std::size_t{1});
        QCOMPARE(c.vistas[0].titulo, QString::fromUtf8("Confirmación de borrado"));
        // No row was chosen: Delete acts on the current one, which is the first, Fermín.
        QVERIFY(c.vistas[0].texto.endsWith(QString::fromUtf8("\n\nFermín")));
        QCOMPARE(Nombres(lvw), (QStringList{QString::fromUtf8("Fermín"), "Elena"}));

        c.respuesta = QMessageBox::Yes;
        QTest::keyClick(lvw, Qt::Key_Delete);
        QCOMPARE(Nombres(lvw), QStringList{"Elena"});
        QCOMPARE(Consulta("SELECT COUNT(*) FROM wjDatosPerson"), QString("1"));
        QVERIFY(!Boton(lista, "Cancelar")->isEnabled());

        // Deleting the last one turns the window to new-scenario entry.
        Pulsar(lista, "Borrar");
        // Elena became current once Fermín was gone, so "Borrar" needed no click on a row, and the
        // answer was still Yes.
        QCOMPARE(lvw->topLevelItemCount(), 0);
        QVERIFY(Boton(lista, "Nuevo")->isChecked());
        QCOMPARE(lista->focusWidget(), lista->findChild<QLineEdit*>("txtNombre"));
        // One box for each attempt: the one refused and the two accepted.
        QCOMPARE(c.vistas.size(), std::size_t{3});
    }

    void salirPreguntaAntes() {
        Asistente a;
        Contestador c;
        Guardado("Héctor", "01/01/1944", "31/12/2008");
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        c.respuesta = QMessageBox::No;
        Pulsar(lista, "Salir");
        QCOMPARE(c.vistas.size(), std::size_t{1});
        QCOMPARE(c.vistas[0].titulo, QString("Jubilometro"));
        QCOMPARE(c.vistas[0].texto, QString::fromUtf8("¿Desea salir del programa?"));
        // The question alone ends nothing: after No, the same window must stay usable, as the
        // "Abrir" below relies on.
        QCOMPARE(a.finales, 0);
        QVERIFY(lista->isVisible());

        // From the basic data window, Yes ends the program.
        Pulsar(lista, "Abrir");
        QWidget* datos = a.Mostrada(Ventana::frmDatosBasicos);
        QVERIFY(datos && datos->isVisible());
        c.respuesta = QMessageBox::Yes;
        Pulsar(datos, "Salir");
        QCOMPARE(c.vistas.size(), std::size_t{2});
        QCOMPARE(a.finales, 1);
        QVERIFY(!datos->isVisible());
    }

    void escCancelaLaEntradaYElAspaTermina() {
        Asistente a;
        Contestador c;
        Guardado("Gloria", "01/01/1944", "31/12/2008");
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        auto* nombre = lista->findChild<QLineEdit*>("txtNombre");
        Pulsar(lista, "Nuevo");
        QVERIFY(Boton(lista, "Nuevo")->isChecked());
        QVERIFY(nombre->isEnabled());
        QCOMPARE(lista->focusWidget(), nombre);
        Teclear(lista, "Borrador");
        // During an entry Esc only drops it, clearing the name and returning to the list; in the
        // introduction the same key ends the program.
        QTest::keyClick(nombre, Qt::Key_Escape);
        QVERIFY(!nombre->isEnabled());
        QCOMPARE(nombre->text(), QString());
        QVERIFY(!Boton(lista, "Nuevo")->isChecked());
        QCOMPARE(lista->focusWidget(), lista->findChild<QTreeWidget*>("lvwSupuestos"));

        // F1: the help window at the list's page.
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        QTest::keyClick(lista, Qt::Key_F1);
        jub::VentanaAyuda* ayuda = a.app->Ayuda();
        QVERIFY(ayuda && ayuda->isVisible());
        // Only the file name is compared, so the test does not depend on where the help folder
        // lies.
        QCOMPARE(ayuda->Navegador()->source().fileName(), QString("frmSupuestos.html"));
        QVERIFY(c.vistas.empty());

        // The close box ends the program at once, without a question; the
        // help goes with it.
        lista->close();
        QCOMPARE(a.finales, 1);
        // The ending is checked twice: by the count of endings and by the state the interface
        // keeps.
        QVERIFY(Interfaz().Estado().Terminado);
        QVERIFY(!ayuda->isVisible());
        QVERIFY(c.vistas.empty());
    }
};

// Makes the main function, with its QApplication, that runs the slots above. The .moc include has
// to follow the class, because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(PruebaVentanas)
#include "prueba_ventanas.moc"
