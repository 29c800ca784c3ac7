// The bases window driven through its widgets: typing bases in the grid,
// Enter and F2, a refused base, the toolbar, the chart, the buttons.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <functional>

#include "tests/comun/cajas_qt.h"
#include "tests/comun/navegacion_prueba.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/screens/frmBases/grafico.h"
#include "ui/screens/frmBases/ventana.h"

using namespace jub;

namespace {

// 24 months from 04/2006 to 03/2008, latest first; worked in "General"
// until 29/02/2008, so 03/2008 has no contribution. The last twelve months
// carry the index 1, older ones 1,05. Row 1 (02/2008) holds 1000,00.
void Preparar(prueba::NavegacionGrabada& nav) {
    clsSupuesto& s = nav.NuevoObjetoSupuesto();
    // Anything recorded while the scenario was being made is dropped, so a test that compares the
    // whole list sees only what its own window asks for.
    nav.pedidos.clear();
    s.Numero = 7;
    s.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
    s.FNacimiento = *Fecha::leer("15/03/1943");
    s.fJubilacion(*Fecha::leer("31/03/2008"));
    s.DerechoJubilacion = true;
    // These limits must agree with the loop below, which starts at 03/2008 and steps back 24 times
    // to end at 04/2006. The divisor is 28, not the number of rows.
    s.BasesMesDesde = 4;
    s.BasesAnoDesde = 2006;
    s.BasesMesHasta = 3;
    s.BasesAnoHasta = 2008;
    s.BasesDivisor = 28;
    // The two sort keys must be built from the same dates as the texts before them. The end date
    // is what leaves row 0 outside the period while row 1 is still inside it.
    s.PeriodosNetos[0] = {{"General", "TALLERES DEL NORTE S.A.", "01/01/1990", "29/02/2008", "100,00", "",
                           ClaveOrden("01/01/1990"), ClaveOrden("29/02/2008")}};
    int mes = 3, ano = 2008;
    for (int i = 0; i < 24; ++i) {
        FilaBase f;
        f.NumSupuesto = 7;
        f.Ano = std::to_string(ano);
        f.Mes = (mes < 10 ? "0" : "") + std::to_string(mes);
        f.Porcen = i < 12 ? "1,0000000" : "1,0500000";
        // The sum and the result are set by hand here and must match this one row: 1000 / 28 =
        // 35.714, kept as 35,71. Base is written without a thousands separator and Total with one,
        // and the tests compare both forms literally.
        if (i == 1) {
            f.Base = "1000,00";
            f.Total = "1.000,00";
            s.BasesSuma = 1000;
            s.BaseReguladora = RedondearSng(1000.0f / 28, 2);
        }
        f.estado = FilaBase::Estado::SinCambios;
        s.rsBases.filas().push_back(f);
        // Every month gets the same limits, so a test can pick any row and still expect 3074,1 as
        // the maximum and 699,9 as the general minimum.
        FilaMaxMin mm;
        mm.Maximo = 3074.1f;
        mm.Minimo = {{"GEN", 699.9f}, {"AUT", 817.2f}};
        nav.tablas.PonerMaxMin(f.Ano, f.Mes, mm);
        // Stepping back from January gives month 0, which becomes December of the year before:
        // 01/2008 is followed by 12/2007.
        if (--mes == 0) mes = 12, --ano;
    }
}

}  // namespace

// Row numbers in these tests count back from the latest month: row 0 is 03/2008, row 1 is 02/2008,
// row 13 is 02/2007 and row 23 is 04/2006. The window works on nav, which is declared first and so
// outlives it on destruction.
class PruebaBases : public QObject {
    Q_OBJECT
    prueba::NavegacionGrabada nav;
    std::unique_ptr<VentanaBases> ventana;

    QTableView* rejilla() { return ventana->findChild<QTableView*>("dbgBases"); }
    // Reads the text as the grid displays it, so expected values carry the decimal comma and,
    // where the column has it, the thousands dot.
    QString celda(int fila, int col) { return rejilla()->model()->index(fila, col).data().toString(); }
    // The name must belong to a label of the window: findChild gives null for an unknown one, and
    // the result is used at once.
    QString etiqueta(const char* nombre) { return ventana->findChild<QLabel*>(nombre)->text(); }
    // Types a text into a month's "Base" cell and presses a key there.
    void teclear(int fila, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
        prueba::TeclearBase(rejilla(), fila, texto, tecla);
    }

private slots:
    // Qt Test runs this before each test slot and cleanup after it. The scenario is filled before
    // the window is built over it, and AlMostrar is called by hand because no shell is running
    // here to do it.
    void init() {
        nav = {};
        Preparar(nav);
        ventana = std::make_unique<VentanaBases>(nav);
        ventana->show();
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        ventana->AlMostrar();
    }
    // The window goes before the next init replaces the contents of nav, which it still refers to.
    void cleanup() { ventana.reset(); }

    void muestraElPeriodoYLaBaseReguladora() {
        QCOMPARE(ventana->windowTitle(), QString::fromUtf8("Jubilometro de jubilación ( Paso 3 de 4 )"));
        QCOMPARE(rejilla()->model()->rowCount(), 24);
        QCOMPARE(rejilla()->model()->headerData(1, Qt::Horizontal).toString(), QString::fromUtf8("Año"));
        QCOMPARE(etiqueta("lblDesde"), QString("04/2006"));
        QCOMPARE(etiqueta("lblHasta"), QString("03/2008"));
        QCOMPARE(etiqueta("lblDivisor"), QString("28"));
        QCOMPARE(etiqueta("lblBasesSuma"), QString("1.000,00"));
        QCOMPARE(etiqueta("lblBaseReguladora"), QString("35,71"));
        QCOMPARE(etiqueta("lblNtoJub"), QString("15/03/1943 - 31/03/2008"));
        QCOMPARE(rejilla()->currentIndex().column(), ModeloBases::kColumnaBase);
        // Column 5, the updated total, is worked out and cannot be typed into; column 3, the base,
        // can.
        QVERIFY(!(rejilla()->model()->flags(rejilla()->model()->index(0, 5)) & Qt::ItemIsEditable));
        QVERIFY(rejilla()->model()->flags(rejilla()->model()->index(0, 3)) & Qt::ItemIsEditable);
        // The scenario's number stays in the row, in its column, unseen.
        QCOMPARE(rejilla()->model()->headerData(0, Qt::Horizontal).toString(), QString("NumSupuesto"));
        QVERIFY(rejilla()->isColumnHidden(0));
        for (int c = 1; c < 6; ++c) QVERIFY(!rejilla()->isColumnHidden(c));
        QCOMPARE(celda(1, 0), QString("7"));
    }

    // A base typed and not yet confirmed is checked and kept (or refused)
    // as when the cell is left, whichever way the window is left.
    void unaBaseSinConfirmarNoSePierdeAlSalir() {
        struct Caso {
            const char* como;
            std::function<void()> salir;
            const char* pedido;
        };
        // The lambdas reach the window through the test object when they are called, so they act
        // on the one the loop has just made, although this table was built before it.
        const Caso casos[] = {
            {"close box", [&] { ventana->close(); }, "GuardarCerrarSupuesto"},
            {"Siguiente >>", [&] { ventana->findChild<QPushButton*>("cmdSiguiente")->click(); },
             "GestionarPantalla frmOpciones"},
            {"<< Anterior", [&] { ventana->findChild<QPushButton*>("cmdAnterior")->click(); },
             "PintarPantalla frmPeriodos"},
            {"Salir, No", [&] { ventana->findChild<QAction*>("Salir")->trigger(); }, ""},
        };
        for (const auto& c : casos) {
            // Qt Test calls these once per slot, not once per pass, so the loop calls them itself
            // to give each way of leaving a new scenario and window.
            cleanup();
            init();
            prueba::Contestador cajas(false);
            QLineEdit* editor = prueba::EscribirBase(rejilla(), 2, "1500");
            QVERIFY2(editor, c.como);
            // Cleared after the typing, so the last request found below comes from leaving the
            // window.
            nav.pedidos.clear();
            // What the scenario holds when it is saved and closed.
            QString alGuardar = "(sin guardar)";
            // Reads the base at the very moment of saving; checking only afterwards would not show
            // whether the typed text was accepted before the save or after it.
            nav.alGuardarCerrar = [&] { alGuardar = QString::fromStdString(nav.supuesto->rsBases.filas()[2].Base); };
            c.salir();
            // The callback holds a reference to a local of this pass, so it must not stay in nav
            // once the pass ends.
            nav.alGuardarCerrar = nullptr;
            if (std::string(c.pedido) == "GuardarCerrarSupuesto") QCOMPARE(alGuardar, QString("1500,00"));
            QCOMPARE(celda(2, 3), QString("1500,00"));
            // The 1000,00 already in row 1 plus the 1500 just typed.
            QCOMPARE(etiqueta("lblBasesSuma"), QString("2.500,00"));
            // back() needs at least one request, so it is read only for a case that names one.
            if (*c.pedido) QCOMPARE(QString::fromStdString(nav.pedidos.back()), QString(c.pedido));
        }
        // A refused one says why and leaves the month as it was.
        cleanup();
        init();
        prueba::Contestador cajas;
        QVERIFY(prueba::EscribirBase(rejilla(), 1, "5000"));
        ventana->close();
        QCOMPARE(cajas.textos.size(), std::size_t(1));
        QVERIFY(QString::fromStdString(cajas.textos[0]).startsWith(QString::fromUtf8("La base de cotización introducida es superior")));
        QCOMPARE(celda(1, 3), QString("1000,00"));
    }

    void unaBaseAceptadaActualizaLaFilaYLasCifrasYF2LaRepite() {
        prueba::Contestador cajas;
        // Typed with a thousands dot, which the base column drops and the total column keeps. The
        // index of this month is 1, so both hold the same amount, and the sum becomes 1000 +
        // 1234,56.
        teclear(2, "1.234,56");
        QCOMPARE(celda(2, 3), QString("1234,56"));
        QCOMPARE(celda(2, 5), QString("1.234,56"));
        QCOMPARE(etiqueta("lblBasesSuma"), QString("2.234,56"));
        QCOMPARE(etiqueta("lblBaseReguladora"), QString("79,81"));  // 2234,56 / 28
        // Enter moved down to the next month, in "Base".
        QCOMPARE(rejilla()->currentIndex(), rejilla()->model()->index(3, 3));
        // F2 repeats the last base into the current month and moves on.
        QTest::keyClick(rejilla(), Qt::Key_F2);
        QCOMPARE(celda(3, 3), QString("1234,56"));
        QCOMPARE(rejilla()->currentIndex().row(), 4);
        // F2 while typing: the last base replaces the text being typed.
        teclear(4, "99", Qt::Key_F2);
        QCOMPARE(celda(4, 3), QString("1234,56"));
        QCOMPARE(rejilla()->currentIndex().row(), 5);
        // In a month updated by 1,05.
        teclear(13, "2000");
        // Row 13 is 02/2007, past the twelve months with index 1: 2000 x 1,05 = 2100.
        QCOMPARE(celda(13, 5), QString("2.100,00"));
        QVERIFY(cajas.textos.empty());
    }

    void unaBaseRechazadaDejaLaCeldaComoEstaba() {
        prueba::Contestador cajas;
        teclear(1, "5000");
        QCOMPARE(celda(1, 3), QString("1000,00"));
        QCOMPARE(celda(1, 5), QString("1.000,00"));
        QCOMPARE(etiqueta("lblBasesSuma"), QString("1.000,00"));
        // 03/2008 has no contribution: nothing above the minimum.
        teclear(0, "2500");
        // 2500 is below the maximum of 3074,1, so it is the lack of contribution that refuses it
        // here, and the cell goes back to empty.
        QCOMPARE(celda(0, 3), QString(""));
        teclear(5, "12a");
        QCOMPARE(celda(5, 3), QString(""));
        // One box for each refusal, in typing order: above the maximum, month without
        // contribution, not a number.
        QCOMPARE(cajas.textos.size(), std::size_t(3));
        // The limits in the messages are written without padding, 3074,1, while the grid shows two
        // decimals, 3074,10.
        QCOMPARE(QString::fromStdString(cajas.textos[0]),
                 QString::fromUtf8("La base de cotización introducida es superior a la base máxima.\n"
                                   "La base máxima es : 3074,1 euros"));
        QVERIFY(QString::fromStdString(cajas.textos[1]).contains(QString::fromUtf8("La base mínima de cotización es: 699,9 euros")));
        QCOMPARE(QString::fromStdString(cajas.textos[2]), QString::fromUtf8("Esta base no tiene formato numérico"));
        QVERIFY(!nav.supuesto->MostrarMsgNoAlta);
    }

    void vaciarUnaBaseLaQuitaDeLaSuma() {
        teclear(1, "");
        // Row 1 held the only base, so emptying it blanks its total as well and brings the sum
        // down to 0,00.
        QCOMPARE(celda(1, 3), QString(""));
        QCOMPARE(celda(1, 5), QString(""));
        QCOMPARE(etiqueta("lblBasesSuma"), QString("0,00"));
    }

    void laCeldaActualSeQuedaEnBase() {
        const QModelIndex otra = rejilla()->model()->index(6, 5);
        // A table view takes its mouse events through the viewport, and visualRect gives positions
        // in that widget's coordinates. The click lands on the total of row 6 and the selection
        // moves to the base of the same row.
        QTest::mouseClick(rejilla()->viewport(), Qt::LeftButton, {}, rejilla()->visualRect(otra).center());
        QCOMPARE(rejilla()->currentIndex(), rejilla()->model()->index(6, 3));
    }

    void minimasRellenaYElGraficoLoMarca() {
        prueba::Contestador cajas;
        auto* grafico = ventana->findChild<GraficoBases*>("graficoBases");
        QVERIFY(grafico);
        QCOMPARE(grafico->Meses().size(), std::size_t(24));
        // Oldest first: the last month of the chart is 03/2008, without contribution.
        QVERIFY(grafico->Meses().back().sinCotizacion);
        QVERIFY(!grafico->Meses().front().sinCotizacion);
        ventana->findChild<QAction*>("Minimas")->trigger();
        QCOMPARE(celda(5, 3), QString("699,90"));
        // The chart runs opposite to the grid, so a month's place in it is 23 minus its row: 18 is
        // row 5, just filled with the minimum.
        QCOMPARE(grafico->Meses()[18].enMinimo, true);
        QVERIFY(!grafico->Meses()[18].enMaximo);
        QVERIFY(cajas.textos.empty());
    }

    void maximasRellenaLosMesesVacios() {
        prueba::Contestador cajas;
        ventana->findChild<QAction*>("Maximas")->trigger();
        QCOMPARE(celda(5, 3), QString("3074,10"));
        QCOMPARE(celda(1, 3), QString("1000,00"));  // a typed base stays
        auto* grafico = ventana->findChild<GraficoBases*>("graficoBases");
        QVERIFY(grafico->Meses()[18].enMaximo);
        // Place 22 is row 1, whose 1000,00 was kept and lies below the maximum.
        QVERIFY(!grafico->Meses()[22].enMaximo);
    }

    void losBotonesPidenLaVentanaQueToca() {
        ventana->findChild<QPushButton*>("cmdSiguiente")->click();
        ventana->findChild<QPushButton*>("cmdAnterior")->click();
        // The whole list is compared, so this also proves the order of the two requests and that
        // showing the window made none. nav only records them, which leaves the window open for
        // the second button.
        QCOMPARE(nav.pedidos,
                 (std::vector<std::string>{"GestionarPantalla frmOpciones", "PintarPantalla frmPeriodos"}));
    }

    void captura() {
        prueba::Contestador cajas;
        teclear(2, "1.234,56");
        // The typed base leaves the selection on row 3, so six repeats fill rows 3 to 8 and give
        // the picture some content.
        for (int i = 0; i < 6; ++i) QTest::keyClick(rejilla(), Qt::Key_F2);
        const QPixmap imagen = ventana->grab();
        QVERIFY(!imagen.isNull());
        // The picture is written only when the variable names a folder, which must already exist
        // because saving does not create it; otherwise the test just checks that the window can be
        // drawn.
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            QVERIFY(imagen.save(QString::fromUtf8(carpeta) + "/frmBases.png"));
    }
};

QTEST_MAIN(PruebaBases)
#include "prueba_bases.moc"
