// The work periods window driven through its widgets: a career typed with
// the keyboard, refusals, the hidden percentage box, modify and cancel,
// deleting with the real confirmation box, sorting by a header, the picture
// of the career and moving on to the bases.
#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <SQLiteCpp/Database.h>

#include "almacen/tablas.h"
#include "comun/navegacion_prueba.h"
#include "startup/mensajes.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/dialogos/dialogos_qt.h"
#include "ui/screens/frmPeriodos/linea_carrera.h"
#include "ui/screens/frmPeriodos/ventana.h"
#include "ui/services/interfaz.h"

using jub::VentanaPeriodos;

class PruebaPeriodos : public QObject {
    Q_OBJECT
private:
    jub::Grabadora g;
    std::unique_ptr<prueba::NavegacionGrabada> nav;
    std::unique_ptr<jub::VentanaAsistente> ventana;

    template <class T>
    T* hijo(const char* nombre) {
        T* w = ventana->findChild<T*>(QString::fromUtf8(nombre));
        if (!w) qFatal("no such control: %s", nombre);
        return w;
    }
    QTreeWidget* lista() { return hijo<QTreeWidget>("lvwPeriodosLaborales"); }
    QWidget* foco() { return QApplication::focusWidget(); }
    bool focoEn(const char* nombre) {
        QWidget* f = foco();
        QWidget* w = hijo<QWidget>(nombre);
        return f && (f == w || w->isAncestorOf(f));
    }
    // Types into whatever box has the focus, then Enter.
    void teclear(const QString& texto) {
        QTest::keyClicks(foco(), texto);
        intro();
    }
    // Enter in the box with the focus; what follows a move of the focus runs.
    void intro() {
        QTest::keyClick(foco(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Puts the focus on a control as a click would, and lets it settle.
    void enfocar(const char* nombre) {
        hijo<QWidget>(nombre)->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    QAction* boton(const char* clave) { return hijo<QAction>(clave); }
    void pulsar(const char* clave) { prueba::PulsarBarra(ventana.get(), clave); }
    // The visible cells of a row, joined by "|".
    QString fila(int i) {
        QStringList celdas;
        for (int c = 0; c < 6; ++c) celdas << lista()->topLevelItem(i)->text(c);
        return celdas.join('|');
    }
    static double numero(QString texto) {
        bool bien = false;
        const double n = texto.replace(',', '.').toDouble(&bien);
        if (!bien) qFatal("not a number: %s", qPrintable(texto));
        return n;
    }
    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& m : g.mensajes) r.push_back(m.texto);
        return r;
    }
    // A whole period with the keyboard alone from the regime list: the
    // regime by arrow presses, then each box and Enter.
    void periodoConTeclado(int flechas, const QString& empresa, const QString& alta, const QString& baja,
                           const QString& parcial = {}) {
        QVERIFY(focoEn("cboRegimen"));
        for (int i = 0; i < flechas; ++i) QTest::keyClick(foco(), Qt::Key_Down);
        intro();
        QVERIFY(focoEn("cboEmpresa"));
        teclear(empresa);
        QVERIFY(focoEn("mskfAlta"));
        teclear(alta);
        QVERIFY(focoEn("mskfBaja"));
        QTest::keyClicks(foco(), baja);
        if (hijo<QLineEdit>("mkbTiempoParcial")->isVisible()) {
            intro();
            QVERIFY(focoEn("mkbTiempoParcial"));
            QTRY_COMPARE(hijo<QLineEdit>("mkbTiempoParcial")->selectedText(), QString("100,00"));
            if (!parcial.isEmpty()) QTest::keyClicks(foco(), parcial);  // replaces the selected "100,00"
        }
        intro();
    }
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
    void init() {
        g = jub::Grabadora();
        jub::EstablecerDialogo(&g);
        nav = std::make_unique<prueba::NavegacionGrabada>();
        {
            SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
            nav->tablas = jub::LeerTablasReferencia(db);
        }
        jub::clsSupuesto& s = nav->NuevoObjetoSupuesto();
        s.Nombre = "Ana Pérez Gil";
        s.FNacimiento = *jub::Fecha::leer("15/03/1950");
        s.fJubilacion(*jub::Fecha::leer("15/03/2015"));
        ventana = jub::CrearVentanaPeriodos(*nav);
        ventana->show();
        ventana->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(ventana.get()));
        ventana->AlMostrar();
    }
    void cleanup() {
        ventana.reset();
        nav.reset();
        jub::EstablecerDialogo(nullptr);
    }

    void laVentanaSeMuestraComoSeDibuja() {
        QCOMPARE(ventana->windowTitle(), QString::fromUtf8("Jubilometro de jubilación ( Paso 2 de 4 )"));
        QCOMPARE(ventana->minimumSize(), ventana->maximumSize());  // fixed size
        QCOMPARE(ventana->palette().color(QPalette::Window), QColor(234, 238, 221));
        auto* regimen = hijo<QComboBox>("cboRegimen");
        QStringList regimenes;
        for (int i = 0; i < regimen->count(); ++i) regimenes << regimen->itemText(i);
        QCOMPARE(regimenes.join(','),
                 QString::fromUtf8("General,Autónomos,Agrario ajena,Agrario propia,Carbón,Empleados hogar"));
        auto* empresa = hijo<QComboBox>("cboEmpresa");
        QVERIFY(empresa->isEditable());
        QCOMPARE(empresa->count(), 7);
        QCOMPARE(empresa->itemText(6), QString::fromUtf8("SERVICIO MILITAR OBLIGATORIO"));
        QCOMPARE(hijo<QLineEdit>("mskfAlta")->displayText(), QString("__/__/____"));
        QCOMPARE(hijo<QLineEdit>("mkbTiempoParcial")->text(), QString("100,00"));
        QCOMPARE(hijo<QLabel>("lblNombre")->text(), QString::fromUtf8("Ana Pérez Gil"));
        QCOMPARE(hijo<QLabel>("lblNtoJub")->text(), QString("15/03/1950 - 15/03/2015"));
        QCOMPARE(boton("Borrar")->toolTip(), QString(" Borrar un periodo de la lista "));
        QCOMPARE(boton("BorrarTodo")->text(), QString("Borrar todos"));
        QVERIFY(!boton("Añadir")->isEnabled());
        // Six visible columns at their widths, two hidden keys.
        QHeaderView* h = lista()->header();
        const int anchos[] = {80, 166, 76, 76, 53, 63};
        int suma = 0;
        for (int c = 0; c < 6; ++c) {
            QVERIFY(!lista()->isColumnHidden(c));
            if (c == 1) QVERIFY(h->sectionSize(c) >= anchos[c]);  // "Empresa" takes the rest
            else QCOMPARE(h->sectionSize(c), anchos[c]);
            suma += h->sectionSize(c);
        }
        // The header spans the whole list.
        QCOMPARE(suma, lista()->viewport()->width());
        QVERIFY(lista()->isColumnHidden(6) && lista()->isColumnHidden(7));
        QCOMPARE(lista()->headerItem()->text(4), QString("% Jor."));
        QVERIFY(lista()->headerItem()->textAlignment(5) & Qt::AlignRight);
        QVERIFY(!hijo<QLabel>("lblPerSuperpuestos1")->isVisible());
        QVERIFY(focoEn("cboRegimen"));
    }

    // The career picture's legend is shown under it, not only on its pointer.
    void laLeyendaDeLaCarreraSeVeDebajo() {
        auto* leyenda = hijo<QLabel>("lblLeyendaCarrera");
        QVERIFY(leyenda->isVisible());
        QVERIFY(leyenda->text().startsWith(QString::fromUtf8("Periodos por régimen, cada régimen en su color")));
        QWidget* linea = ventana->findChild<QWidget*>("LineaCarrera");
        QVERIFY(linea);
        QVERIFY(leyenda->mapTo(ventana.get(), QPoint(0, 0)).y() >= linea->mapTo(ventana.get(), QPoint(0, linea->height())).y());
        // Its lines fit: the label has the height its text needs.
        QVERIFY(leyenda->height() >= leyenda->heightForWidth(leyenda->width()));
    }

    void unaCarreraTecleadaConEnter() {
        periodoConTeclado(0, "acme s.a.", "01011990", "31121990");
        QCOMPARE(lista()->topLevelItemCount(), 1);
        QCOMPARE(fila(0), QString::fromUtf8("General| ACME S.A. |01/01/1990|31/12/1990|100,00|365"));
        QCOMPARE(hijo<QLabel>("lblTotalDias")->text(), QString("365"));
        // The boxes are empty again and the focus is back on the regime list.
        QCOMPARE(hijo<QComboBox>("cboEmpresa")->currentText(), QString());
        QCOMPARE(hijo<QLineEdit>("mskfAlta")->displayText(), QString("__/__/____"));
        QVERIFY(focoEn("cboRegimen"));
        QVERIFY(textos().empty());

        // A part-time period, earlier: the list comes back sorted by start,
        // with the days the engine gives such a period.
        periodoConTeclado(2, "finca", "01011985", "31121985", "50");
        QCOMPARE(lista()->topLevelItemCount(), 2);
        const double diasFinca = jub::clsSupuesto::DiasCotizados(*jub::Fecha::leer("01/01/1985"),
                                                                *jub::Fecha::leer("31/12/1985"), "50,00", " FINCA ");
        QVERIFY(diasFinca > 0 && diasFinca < 365);
        QCOMPARE(fila(0), QString::fromUtf8("Agrario ajena| FINCA |01/01/1985|31/12/1985|50,00|") +
                              lista()->topLevelItem(0)->text(5));
        QCOMPARE(numero(lista()->topLevelItem(0)->text(5)), diasFinca);
        QCOMPARE(numero(hijo<QLabel>("lblTotalDias")->text()), 365 + diasFinca);
        QVERIFY(!hijo<QLabel>("lblPerSuperpuestos1")->isVisible());
        QVERIFY(!hijo<QLabel>("lblPerSuperpuestos2")->isVisible());

        // The third with the mouse on "Añadir", overlapping the first: the
        // total leaves out the overlap and says so.
        enfocar("cboEmpresa");
        QTest::keyClicks(foco(), "otra");
        QVERIFY(boton("Añadir")->isEnabled());
        enfocar("mskfAlta");
        QTest::keyClicks(foco(), "01071990");
        enfocar("mskfBaja");
        QTest::keyClicks(foco(), "30061991");
        pulsar("Añadir");
        QCOMPARE(lista()->topLevelItemCount(), 3);
        QVERIFY(hijo<QLabel>("lblPerSuperpuestos1")->isVisible());
        QCOMPARE(hijo<QLabel>("lblPerSuperpuestos1")->text(), QString("(*)"));
        QVERIFY(hijo<QLabel>("lblPerSuperpuestos2")->isVisible());
        QCOMPARE(hijo<QLabel>("lblPerSuperpuestos2")->text(),
                 QString::fromUtf8("(*) Descontados los periodos superpuestos"));
        double suma = 0;
        for (int i = 0; i < 3; ++i) suma += numero(lista()->topLevelItem(i)->text(5));
        // The second half of 1990 lies in both periods: counted once.
        QCOMPARE(numero(hijo<QLabel>("lblTotalDias")->text()), suma - 184);  // 01/07 to 31/12/1990
    }

    void fechasRechazadasConSuMensajeYSuFoco() {
        // An impossible date is refused on leaving the box; the focus stays.
        enfocar("cboEmpresa");
        teclear("acme");
        teclear("32011990");
        QCOMPARE(textos(), std::vector<std::string>{"Debe introducir una fecha de alta válida"});
        QVERIFY(focoEn("mskfAlta"));
        QTRY_COMPARE(hijo<QLineEdit>("mskfAlta")->selectedText(), QString("32/01/1990"));

        // The end before the start, on "Añadir": its message, focus on the end.
        g.mensajes.clear();
        teclear("01021990");
        teclear("01011990");
        pulsar("Añadir");
        QCOMPARE(textos(), std::vector<std::string>{"La fecha de alta debe ser anterior a la fecha de baja"});
        QVERIFY(focoEn("mskfBaja"));
        QCOMPARE(lista()->topLevelItemCount(), 0);

        // Before the birth date: focus on the start.
        g.mensajes.clear();
        enfocar("mskfAlta");
        QTest::keyClicks(foco(), "01011949");
        pulsar("Añadir");
        QCOMPARE(textos(), std::vector<std::string>{"La fecha de alta no puede ser anterior a la fecha de nacimiento."});
        QVERIFY(focoEn("mskfAlta"));
    }

    // A short date typed as a person writes it by hand is refused with the
    // form the box expects.
    void unaFechaCortaMuestraLaFormaEsperada() {
        enfocar("cboEmpresa");
        teclear("acme");
        QVERIFY(focoEn("mskfAlta"));
        QTest::keyClicks(foco(), "1/1/20");
        intro();
        QCOMPARE(textos().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(textos()[0]),
                 QString::fromUtf8("Debe introducir una fecha de alta válida\r\nEscriba la fecha completa, con la forma "
                                   "dd/mm/aaaa (por ejemplo, 01/01/2020)."));
        QVERIFY(focoEn("mskfAlta"));
        QCOMPARE(lista()->topLevelItemCount(), 0);
    }

    // Periods refused on adding, typed with the keyboard and added with
    // Enter: each its message, the named box with the focus, the list as it was.
    void rechazosAlAgregarConSuFoco() {
        struct Caso {
            int tecla;  // the key that picks the regime in its list, 0: General
            const char* empresa;
            const char* alta;
            const char* baja;
            const char* parcial;
            const char* mensaje;
            const char* foco;
        } casos[] = {
            {0, "", "01011990", "31121990", "", "Escriba el nombre de la empresa", "cboEmpresa"},
            {0, "una empresa con un nombre muy largo", "01011990", "31121990", "",
             "Escriba el nombre de la empresa con un máximo de 32 caracteres", "cboEmpresa"},
            {Qt::Key_Down, "paro", "01011990", "31121990", "",
             "La situación de PARO debe referirse \r\núnicamente a los regímenes de:\r\n\r\nGeneral,\r\n"
             "Agrario por cuenta ajena, o\r\nMinería del Carbón",
             "cboEmpresa"},
            {0, "acme", "01011990", "16032015", "", "La fecha de baja no puede ser posterior a la fecha de jubilación",
             "mskfBaja"},
            {0, "acme", "01011990", "31121990", "150", "El tiempo parcial no puede ser superior a 100 %",
             "mkbTiempoParcial"},
            {0, "acme", "01011980", "31121980", "50",
             "No pueden existir cotizaciones a tiempo parcial anteriores a 1/2/1982", "mkbTiempoParcial"},
            {Qt::Key_End, "casa", "01011959", "31121960", "",
             "La fecha es anterior a la entrada en vigor de la mutualidad de Empleados del Hogar (1/1/1960) ",
             "mskfAlta"},
        };
        for (const auto& c : casos) {
            enfocar("cboRegimen");
            if (c.tecla) QTest::keyClick(foco(), static_cast<Qt::Key>(c.tecla));
            g.mensajes.clear();
            periodoConTeclado(0, c.empresa, c.alta, c.baja, c.parcial);
            QCOMPARE(QString::fromStdString(textos().empty() ? std::string() : textos().back()), QString::fromUtf8(c.mensaje));
            QCOMPARE(textos().size(), std::size_t(1));
            QVERIFY2(focoEn(c.foco), c.foco);
            QCOMPARE(lista()->topLevelItemCount(), 0);
            pulsar("Cancelar");
        }
    }

    void autonomosSinPorcentajeYEnterAgrega() {
        // The boxes stay where they are when the percentage box goes.
        QList<QRect> sitios;
        for (const char* caja : {"cboRegimen", "cboEmpresa", "mskfAlta", "mskfBaja", "lblFAlta", "lblFBaja"})
            sitios << hijo<QWidget>(caja)->geometry();
        QTest::keyClick(foco(), Qt::Key_Down);
        int i = 0;
        for (const char* caja : {"cboRegimen", "cboEmpresa", "mskfAlta", "mskfBaja", "lblFAlta", "lblFBaja"})
            QCOMPARE(hijo<QWidget>(caja)->geometry(), sitios[i++]);
        QCOMPARE(hijo<QComboBox>("cboRegimen")->currentText(), QString::fromUtf8("Autónomos"));
        QVERIFY(!hijo<QLineEdit>("mkbTiempoParcial")->isVisible());
        QVERIFY(!hijo<QLabel>("lblTParcial1")->isVisible());
        QVERIFY(!hijo<QLabel>("lblTParcial2")->isVisible());
        QCOMPARE(hijo<QLabel>("lblEmpresaProfesion")->text(), QString::fromUtf8("Profesión"));
        // Enter in the end date adds the period straight away.
        intro();
        teclear("fontanero");
        teclear("01011980");
        QTest::keyClicks(foco(), "31121980");
        intro();
        QCOMPARE(lista()->topLevelItemCount(), 1);
        QCOMPARE(fila(0), QString::fromUtf8("Autónomos| FONTANERO |01/01/1980|31/12/1980|100,00|366"));
        // Back to General: the box and its labels come back.
        QVERIFY(hijo<QLineEdit>("mkbTiempoParcial")->isVisible());
        QCOMPARE(hijo<QLabel>("lblEmpresaProfesion")->text(), QString("Empresa"));
    }

    void agrarioPropiaPasaAAutonomosConSuNota() {
        for (int i = 0; i < 3; ++i) QTest::keyClick(foco(), Qt::Key_Down);
        QCOMPARE(textos().size(), std::size_t(1));
        QVERIFY(textos()[0].starts_with("Desde el 1/1/2008 el Régimen Especial A"));
        QCOMPARE(hijo<QComboBox>("cboRegimen")->currentText(), QString::fromUtf8("Autónomos"));
        QVERIFY(!hijo<QLineEdit>("mkbTiempoParcial")->isVisible());
    }

    void escapeNoHaceNada() {
        enfocar("cboEmpresa");
        QTest::keyClicks(foco(), "acme");
        QTest::keyClick(foco(), Qt::Key_Escape);
        QCOMPARE(hijo<QComboBox>("cboEmpresa")->currentText(), QString("acme"));
        QVERIFY(focoEn("cboEmpresa"));
    }

    void modificarConDobleClicYCancelar() {
        periodoConTeclado(0, "uno", "01011990", "31121990");
        periodoConTeclado(0, "dos", "01011992", "31121992");
        QTreeWidget* l = lista();
        const QRect r = l->visualItemRect(l->topLevelItem(1));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
        // The row is in the boxes and out of the list.
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(hijo<QComboBox>("cboEmpresa")->currentText(), QString(" DOS "));
        QCOMPARE(hijo<QLineEdit>("mskfAlta")->displayText(), QString("01/01/1992"));
        QCOMPARE(hijo<QLineEdit>("mskfBaja")->displayText(), QString("31/12/1992"));
        QCOMPARE(hijo<QLabel>("lblTotalDias")->text(), QString("365"));
        QVERIFY(focoEn("cboRegimen"));
        // Cancel puts it back as it stood and empties the boxes.
        pulsar("Cancelar");
        QCOMPARE(l->topLevelItemCount(), 2);
        QCOMPARE(fila(1), QString("General| DOS |01/01/1992|31/12/1992|100,00|366"));
        QCOMPARE(hijo<QComboBox>("cboEmpresa")->currentText(), QString());
        QCOMPARE(hijo<QLineEdit>("mskfAlta")->displayText(), QString("__/__/____"));
    }

    void borrarConLaConfirmacionReal() {
        periodoConTeclado(0, "uno", "01011990", "31121990");
        periodoConTeclado(0, "dos", "01011992", "31121992");
        jub::DialogosQt dialogos;
        jub::EstablecerDialogo(&dialogos);
        QTreeWidget* l = lista();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->topLevelItem(0)).center());
        QVERIFY(focoEn("lvwPeriodosLaborales"));
        QString titulo, texto;
        alAparecer([&](QMessageBox* caja) {
            titulo = caja->windowTitle();
            texto = caja->text();
            caja->button(QMessageBox::Yes)->click();
        });
        QTest::keyClick(l, Qt::Key_Delete);
        jub::EstablecerDialogo(&g);
        QCOMPARE(titulo, QString::fromUtf8("Confirmación de borrado"));
        QCOMPARE(texto, QString::fromUtf8("¿Realmente desea eliminar esta fila? \n\nRegimen: General\n"
                                          "Empresa:  UNO \nFecha de alta: 01/01/1990\nFecha de baja: 31/12/1990\n"));
        QCOMPARE(l->topLevelItemCount(), 1);
        QCOMPARE(fila(0), QString("General| DOS |01/01/1992|31/12/1992|100,00|366"));
        QCOMPARE(hijo<QLabel>("lblTotalDias")->text(), QString("366"));

        // Delete all, answered No then Yes.
        g.PrepararRespuesta(false);
        g.PrepararRespuesta(true);
        pulsar("BorrarTodo");
        QCOMPARE(l->topLevelItemCount(), 1);
        pulsar("BorrarTodo");
        QCOMPARE(l->topLevelItemCount(), 0);
        QCOMPARE(textos().back(), std::string("¿Realmente desea eliminar todas las filas?"));
    }

    void ordenarPorCabecera() {
        // The day text sorts 15/01/1991 before 01/02/1990; the date does not.
        periodoConTeclado(0, "zeta", "15011991", "31121991");
        periodoConTeclado(0, "alfa", "01021990", "31121990");
        QCOMPARE(lista()->topLevelItem(0)->text(2), QString("01/02/1990"));
        QHeaderView* h = lista()->header();
        auto clicCabecera = [&](int col) {
            const QPoint p(h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
        };
        clicCabecera(1);  // "Empresa", by its text
        QCOMPARE(lista()->topLevelItem(0)->text(1), QString(" ALFA "));
        clicCabecera(2);  // "F.Alta", by the date
        QCOMPARE(lista()->topLevelItem(0)->text(2), QString("01/02/1990"));
        QCOMPARE(lista()->topLevelItem(1)->text(2), QString("15/01/1991"));
        clicCabecera(2);  // again: the other way round
        QCOMPARE(lista()->topLevelItem(0)->text(2), QString("15/01/1991"));
        QCOMPARE(h->sortIndicatorSection(), 2);
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void laLineaDeLaCarreraSeleccionaSuFila() {
        periodoConTeclado(0, "uno", "01011990", "31121995");
        periodoConTeclado(2, "paro", "01011996", "30061996");
        QCOMPARE(textos(), std::vector<std::string>{jub::TextoRecordatorioParo()});
        auto* linea = hijo<jub::LineaCarrera>("LineaCarrera");
        const auto& b = linea->Barras();
        QCOMPARE(b.size(), std::size_t(2));
        // One lane per regime; the situation keyword is drawn as such.
        QVERIFY(b[0].carril != b[1].carril);
        QVERIFY(!b[0].situacion);
        QVERIFY(b[1].situacion);
        // The bars follow time: the later period starts right of the earlier.
        QVERIFY(linea->Rectangulo(b[1]).left() >= linea->Rectangulo(b[0]).right() - 1);
        // A click on a bar selects its row.
        QTest::mouseClick(linea, Qt::LeftButton, {}, linea->Rectangulo(b[1]).center().toPoint());
        const auto elegidas = lista()->selectedItems();
        QCOMPARE(elegidas.size(), 1);
        QCOMPARE(lista()->indexOfTopLevelItem(elegidas.front()), static_cast<int>(b[1].fila));
        QCOMPARE(elegidas.front()->text(1), QString(" PARO "));
    }

    // A career of several regimes painted: the picture shows the periods,
    // the overlapping and uncovered stretches, and the retirement mark.
    // With JUB_CAPTURA set the window is saved there as PNG, to be looked at.
    void unaCarreraPintada() {
        periodoConTeclado(0, "construcciones garcia", "01031968", "30061975");
        g.PrepararRespuesta(true);  // Yes, it was the military service
        periodoConTeclado(0, "servicio militar", "01071975", "30061976");
        QVERIFY(fila(1).startsWith("General|SERVICIO MILITAR OBLIGATORIO|01/07/1975|30/06/1976|"));
        periodoConTeclado(0, "talleres norte s.l.", "01091976", "31121990");
        periodoConTeclado(0, "academia centro", "01101989", "30061990", "25");
        periodoConTeclado(1, "fontanero", "01011991", "31121999");
        periodoConTeclado(0, "paro", "01012000", "30062001");
        periodoConTeclado(0, "incapacidad temporal", "01072001", "31122001");
        periodoConTeclado(0, "almacenes sur", "01062001", "31122012", "60");
        // "Empleados hogar", the last: arrows stop at "Agrario propia", which
        // turns into "Autónomos".
        QTest::keyClick(foco(), Qt::Key_End);
        periodoConTeclado(0, "casa particular", "01012013", "15032015");
        QCOMPARE(lista()->topLevelItemCount(), 9);
        QVERIFY(hijo<QLabel>("lblPerSuperpuestos1")->isVisible());
        lista()->setCurrentItem(lista()->topLevelItem(2));
        QTest::mouseClick(lista()->viewport(), Qt::LeftButton, {},
                          lista()->visualItemRect(lista()->topLevelItem(2)).center());
        enfocar("cboEmpresa");
        QTest::keyClicks(foco(), "nueva");
        const QImage imagen = ventana->grab().toImage();
        QCOMPARE(imagen.size(), ventana->size() * imagen.devicePixelRatio());
        auto* linea = hijo<jub::LineaCarrera>("LineaCarrera");
        const QImage dibujo = linea->grab().toImage();
        // The dashed red line of the retirement date is on the picture.
        int rojos = 0;
        for (int y = 0; y < dibujo.height(); ++y)
            for (int x = 0; x < dibujo.width(); ++x) {
                const QColor c = dibujo.pixelColor(x, y);
                if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++rojos;
            }
        QVERIFY(rojos > 20);
        // Days counted once where the evening classes overlap the workshop;
        // the summer of 1976 and the unemployment without contribution are
        // gaps; the last job reaches the retirement date.
        const jub::DibujoCarrera& d = linea->Dibujo();
        const auto tramos = [](const std::vector<jub::TramoCarrera>& l) {
            QStringList r;
            for (const auto& t : l) r << QString::fromStdString(t.desde.texto() + "-" + t.hasta.texto());
            return r.join(' ');
        };
        QCOMPARE(tramos(d.superpuestos), QString("01/10/1989-30/06/1990"));
        QCOMPARE(tramos(d.lagunas), QString("01/07/1976-31/08/1976 01/01/2000-31/05/2001"));
        // The overlap is drawn over its dates on the lane of the two periods
        // in General, and on no other; the gaps on their strip under the
        // lanes, in their colour.
        QCOMPARE(d.marcasSuperpuesto.size(), std::size_t{1});
        const QRectF superpuesto = linea->RectanguloMarca(d.marcasSuperpuesto[0]);
        const auto& b = linea->Barras();
        QVERIFY(superpuesto.left() > linea->Rectangulo(b[3]).left() - 1);
        QVERIFY(superpuesto.right() < linea->Rectangulo(b[2]).right() + 1);
        QCOMPARE(d.carriles[static_cast<std::size_t>(d.marcasSuperpuesto[0].carril)], std::string("General"));
        for (const auto& barra : b) {
            const QRectF r = linea->Rectangulo(barra);
            if (barra.carril != d.marcasSuperpuesto[0].carril) {
                QVERIFY(!superpuesto.intersects(r));
                continue;
            }
            QVERIFY(superpuesto.top() <= r.top());
            QVERIFY(superpuesto.bottom() >= r.bottom());
        }
        const QRectF laguna = linea->RectanguloLaguna(d.lagunas[1]);
        for (const auto& barra : b) QVERIFY(laguna.top() >= linea->Rectangulo(barra).bottom());
        QCOMPARE(dibujo.pixelColor(laguna.center().toPoint()), QColor(230, 160, 40));
        // Over a band, its tip names the stretch and its days.
        const auto punta = [linea](QPointF punto) {
            QHelpEvent ayuda(QEvent::ToolTip, punto.toPoint(), linea->mapToGlobal(punto.toPoint()));
            QApplication::sendEvent(linea, &ayuda);
            return QToolTip::text();
        };
        QCOMPARE(punta(laguna.center()), QString::fromUtf8("Sin cotizar del 01/01/2000 al 31/05/2001: 517 días"));
        QCOMPARE(punta(superpuesto.center()),
                 QString::fromUtf8("Periodos superpuestos del 01/10/1989 al 30/06/1990: 273 días contados una vez"));
        QVERIFY(dibujo.pixelColor(QPointF(linea->RectanguloLaguna({*jub::Fecha::leer("01/01/1985"),
                                                                   *jub::Fecha::leer("31/12/1985")})
                                              .center())
                                      .toPoint()) != QColor(230, 160, 40));
        if (const QByteArray ruta = qgetenv("JUB_CAPTURA"); !ruta.isEmpty()) QVERIFY(imagen.save(QString::fromLocal8Bit(ruta)));
    }

    void siguienteRechazadoConDatosYLuegoPideLasBases() {
        enfocar("cboEmpresa");
        QTest::keyClicks(foco(), "a");
        QTest::mouseClick(hijo<QPushButton>("cmdSiguiente"), Qt::LeftButton);
        QCOMPARE(textos().size(), std::size_t(1));
        QVERIFY(textos()[0].starts_with("Tiene datos en la casilla Empresa y/o Fecha de alta-baja."));
        QVERIFY(nav->pedidos.empty() || nav->pedidos.back() != "GestionarPantalla frmBases");
        pulsar("Cancelar");
        QTest::mouseClick(hijo<QPushButton>("cmdSiguiente"), Qt::LeftButton);
        QCOMPARE(QString::fromStdString(nav->pedidos.back()), QString("GestionarPantalla frmBases"));
    }

    void alOcultarseSeVacianLasCajas() {
        enfocar("cboEmpresa");
        QTest::keyClicks(foco(), "acme");
        enfocar("mskfAlta");
        QTest::keyClicks(foco(), "0101");
        ventana->hide();
        QCOMPARE(hijo<QComboBox>("cboEmpresa")->currentText(), QString());
        QCOMPARE(hijo<QLineEdit>("mskfAlta")->displayText(), QString("__/__/____"));
        QVERIFY(!boton("Añadir")->isEnabled());
    }

    void diasPenosidadAlSalirDeLaCaja() {
        struct Caso {
            const char* tecleado;
            const char* queda;
            bool mensaje;
        } casos[] = {{"12abc", "12", false}, {"abc", "0", false}, {"9491", "9490", true}, {"9490", "9490", false}};
        for (const auto& c : casos) {
            g.mensajes.clear();
            enfocar("txtDiasPenosidad");
            QTest::keyClicks(foco(), c.tecleado);  // replaces the selected text
            enfocar("cboRegimen");
            QCOMPARE(hijo<QLineEdit>("txtDiasPenosidad")->text(), QString(c.queda));
            QCOMPARE(static_cast<int>(nav->supuesto->DiasPenosidad()), QString(c.queda).toInt());
            QCOMPARE(g.mensajes.size(), std::size_t(c.mensaje ? 1 : 0));
        }
    }

    void cerrarLaVentanaGuarda() {
        ventana->close();
        QCOMPARE(QString::fromStdString(nav->pedidos.back()), QString("GuardarCerrarSupuesto"));
    }

    // The screen services empty the boxes after loading a scenario's
    // periods through their hook, which the window answers while it lives.
    void losServiciosVacianLasCajas() {
        jub::clsInterfaz interfaz;
        jub::clsSupuesto& s = interfaz.NuevoObjetoSupuesto();
        s.FNacimiento = *jub::Fecha::leer("15/03/1950");
        s.fJubilacion(*jub::Fecha::leer("15/03/2015"));
        {
            jub::VentanaPeriodos v(interfaz);
            v.show();
            auto* empresa = v.findChild<QComboBox*>("cboEmpresa");
            empresa->setEditText("acme");
            QCOMPARE(v.Modelo().cboEmpresa(), std::string("acme"));
            QVERIFY(interfaz.LimpiarCajasPeriodos);
            interfaz.LimpiarCajasPeriodos();
            QCOMPARE(empresa->currentText(), QString());
        }
        QVERIFY(!interfaz.LimpiarCajasPeriodos);
    }

    void anteriorGuardaYVuelveALaLista() {
        QTest::mouseClick(hijo<QPushButton>("cmdAnterior"), Qt::LeftButton);
        const auto& p = nav->pedidos;
        QVERIFY(p.size() >= 2);
        QCOMPARE(QString::fromStdString(p[p.size() - 2]), QString("GuardarCerrarSupuesto"));
        QCOMPARE(QString::fromStdString(p.back()), QString("PintarPantalla frmSupuestos"));
    }
};

QTEST_MAIN(PruebaPeriodos)
#include "prueba_periodos.moc"
