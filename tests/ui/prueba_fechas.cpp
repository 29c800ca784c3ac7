// "Otras fechas" from the summary of a real scenario, on a real database:
// a date chosen in the table becomes a new scenario based on the open one at
// that date, with the career and the bases the exploration assumed, and the
// person goes on through the wizard with it; the original stays as it was.
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolTip>

#include <SQLiteCpp/Database.h>

#include "almacen/parametros.h"
#include "asistente_prueba.h"
#include "startup/numeros.h"
#include "tests/comun/escenarios.h"
#include "tests/comun/widgets_prueba.h"
#include "ui/ventanas/ayuda.h"
#include "ui/ventanas/explicacion.h"
#include "ui/ventanas/fechas.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;

namespace {

using prueba::Cifra;
using prueba::Etiqueta;
using prueba::PulsarBarra;
using prueba::Siguiente;

// One value of the database.
std::string Valor(const char* sql, std::int64_t numero) {
    SQLite::Statement q(jub::cnBaseDatos.Base(), sql);
    q.bind(1, numero);
    if (!q.executeStep()) return "(ninguno)";
    return q.getColumn(0).getString();
}

std::vector<std::string> Hastas(std::int64_t numero) {
    SQLite::Statement q(jub::cnBaseDatos.Base(), "SELECT Hasta FROM wjPeriodos WHERE NumSupuesto=? ORDER BY Desde");
    q.bind(1, numero);
    std::vector<std::string> r;
    while (q.executeStep()) r.push_back(q.getColumn(0).getString());
    return r;
}

// Rosa, born on 10/03/1943, retires on her 65th birthday after 38 years in
// one job in "General", her bases filled with the minimums, ordinary
// retirement: the wizard up to the summary.
QWidget* HastaElResumen(Asistente& a) {
    Interfaz().PintarPantalla(Ventana::frmSupuestos);
    prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
    QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
    prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011970", "10032008");
    Siguiente(periodos);
    QWidget* bases = a.Mostrada(Ventana::frmBases);
    PulsarBarra(bases, "Minimas");
    Siguiente(bases);
    QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
    prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
    Siguiente(opciones);
    return a.Mostrada(Ventana::frmResumen);
}

jub::VentanaFechas* OtrasFechas(QWidget* resumen) {
    resumen->findChild<QAction*>("OtrasFechas")->trigger();
    return resumen->findChild<jub::VentanaFechas*>();
}

jub::calculo::Parametros Parametros() {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    return jub::calculo::CargarParametros(db);
}

// Working full time from 1975, partial retirement chosen three years
// before 65, maximum bases.
jub::calculo::Entrada Parcial() {
    return jub::prueba::UnSoloEmpleo("10/05/1950", "10/05/2012", "01/01/1975", jub::calculo::Relleno::Maximas, 3,
                                     "PARCIAL");
}

int Fila(QTableWidget* tabla, const char* fecha) {
    for (int i = 0; i < tabla->rowCount(); ++i)
        if (tabla->item(i, 0)->text() == fecha) return i;
    return -1;
}

}  // namespace

class PruebaFechas : public QObject {
    Q_OBJECT
private slots:
    // A later date: the last period goes on to it, the months added take the
    // minimum bases (the fill her bases show), and going on through the
    // wizard gives the pension the exploration showed for that date.
    void unaFechaPosteriorSigueEnUnSupuestoNuevo() {
        Asistente a;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        QWidget* resumen = HastaElResumen(a);
        QVERIFY(resumen && resumen->isVisible());
        const std::int64_t original = Interfaz().Supuesto()->Numero;
        const QString totalOriginal = Etiqueta(resumen, "lblTotalBruto");

        jub::VentanaFechas* v = OtrasFechas(resumen);
        QVERIFY(v && v->isVisible());
        QCOMPARE(v->Relleno()->currentText(), QString::fromUtf8("Mínimas"));
        QVERIFY(v->findChild<QLabel*>("lblSupuesto")->text().contains(QString::fromUtf8("las bases mínimas")));
        auto* continuar = v->findChild<QPushButton*>("cmdContinuar");
        QVERIFY(!continuar->isEnabled());  // no date chosen yet
        const int fila = Fila(v->Tabla(), "31/03/2010");
        QVERIFY(fila >= 0);
        const jub::explorador::Punto punto = v->Exploracion().puntos[static_cast<std::size_t>(fila)];
        QVERIFY(!punto.resultado.rechazo && punto.modalidad == 1);
        v->Tabla()->selectRow(fila);
        QVERIFY(continuar->isEnabled());
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            v->grab().save(QString::fromLocal8Bit(carpeta) + "/otras_fechas.png");
        const std::size_t antes = g.mensajes.size();
        QTest::mouseClick(continuar, Qt::LeftButton);

        // The new scenario, shown on the periods window.
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        QVERIFY(!v->isVisible());
        const std::int64_t nuevo = Interfaz().Supuesto()->Numero;
        QVERIFY(nuevo != original);
        QCOMPARE(Interfaz().Estado().NumSupuestoActual, static_cast<std::int32_t>(nuevo));
        // After what the basic data say of a date beyond the known price
        // indices, what was made of the chosen date.
        QVERIFY(g.mensajes.size() > antes);
        const QString aviso = QString::fromStdString(g.mensajes.back().texto);
        QVERIFY2(aviso.contains(QString::fromUtf8("basado en éste, con fecha de jubilación 31/03/2010")), qPrintable(aviso));
        QVERIFY2(aviso.contains(QString::fromUtf8("se ha prolongado hasta esa fecha")), qPrintable(aviso));

        // Stored: the new one at the date, its period extended, the months
        // added with bases; the original as it was.
        QCOMPARE(Valor("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto=?", nuevo), std::string("31/03/2010"));
        QCOMPARE(Valor("SELECT Solicitante FROM wjDatosPerson WHERE NumSupuesto=?", nuevo),
                 Valor("SELECT Solicitante FROM wjDatosPerson WHERE NumSupuesto=?", original));
        QCOMPARE(Hastas(nuevo), std::vector<std::string>{"31/03/2010"});
        QVERIFY(Valor("SELECT Base FROM wjBases WHERE NumSupuesto=? AND Ano='2009' AND Mes='06'", nuevo) != "");
        QCOMPARE(Valor("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto=?", original), std::string("10/03/2008"));
        QCOMPARE(Hastas(original), std::vector<std::string>{"10/03/2008"});
        QCOMPARE(Valor("SELECT COUNT(*) FROM wjBases WHERE NumSupuesto=? AND Ano='2009'", original), std::string("0"));

        // On through the wizard: the summary gives the explored figures.
        Siguiente(periodos);
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases && bases->isVisible());
        Siguiente(bases);
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        QVERIFY(opciones->findChild<QRadioButton*>("optJubilacion1")->isChecked());
        Siguiente(opciones);
        resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        const auto& s = punto.resultado.supuesto;
        QCOMPARE(Etiqueta(resumen, "lblBaseReguladora"),
                 QString::fromStdString(jub::Formato(s.BaseReguladora, "###,###,##0.00")));
        QCOMPARE(Etiqueta(resumen, "lblTotalBruto"), QString::fromStdString(jub::Formato(s.TotalBruto, "###,###,##0.00")));
        QVERIFY(Etiqueta(resumen, "lblTotalBruto") != totalOriginal);
    }

    // An earlier date, chosen with a double click: the career is cut there.
    void unaFechaAnteriorCortaLaVidaLaboral() {
        Asistente a;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        QWidget* resumen = HastaElResumen(a);
        const std::int64_t original = Interfaz().Supuesto()->Numero;
        jub::VentanaFechas* v = OtrasFechas(resumen);
        QVERIFY(v);
        const int fila = Fila(v->Tabla(), "31/12/2007");
        QVERIFY(fila >= 0);
        v->Tabla()->scrollToItem(v->Tabla()->item(fila, 0));
        const QPoint donde = v->Tabla()->visualItemRect(v->Tabla()->item(fila, 0)).center();
        QTest::mouseClick(v->Tabla()->viewport(), Qt::LeftButton, {}, donde);
        QTest::mouseDClick(v->Tabla()->viewport(), Qt::LeftButton, {}, donde);
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        const std::int64_t nuevo = Interfaz().Supuesto()->Numero;
        QVERIFY(nuevo != original);
        QCOMPARE(Valor("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto=?", nuevo), std::string("31/12/2007"));
        QCOMPARE(Hastas(nuevo), std::vector<std::string>{"31/12/2007"});
        QVERIFY(QString::fromStdString(g.mensajes.back().texto)
                    .contains(QString::fromUtf8("Se han eliminado los periodos laborales posteriores")));
        QCOMPARE(Valor("SELECT fJubilacion FROM wjDatosPerson WHERE NumSupuesto=?", original), std::string("10/03/2008"));
        QCOMPARE(Hastas(original), std::vector<std::string>{"10/03/2008"});
    }

    // Another fill of the added months explores again, and says so.
    void elRellenoElegidoCambiaLasCifras() {
        Asistente a;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        QWidget* resumen = HastaElResumen(a);
        jub::VentanaFechas* v = OtrasFechas(resumen);
        QVERIFY(v);
        const int fila = Fila(v->Tabla(), "31/03/2012");
        QVERIFY(fila >= 0);
        const QString minimas = v->Tabla()->item(fila, 7)->text();
        v->Relleno()->setCurrentIndex(0);
        emit v->Relleno()->activated(0);
        QCOMPARE(v->Exploracion().relleno, jub::explorador::RellenoAnadidos::Maximas);
        QVERIFY(v->findChild<QLabel*>("lblSupuesto")->text().contains(QString::fromUtf8("las bases máximas")));
        QCOMPARE(v->Tabla()->item(fila, 0)->text(), QString("31/03/2012"));
        QVERIFY(Cifra(v->Tabla()->item(fila, 7)->text()) > Cifra(minimas));
    }

    // Partial retirement stays open past 65: from then on the table gives
    // ordinary retirement's total beside it, and the chart's pointer names
    // both lines on one date.
    void laOrdinariaJuntoALaModalidadElegida() {
        const jub::calculo::Parametros parametros = Parametros();
        jub::VentanaFechas v;
        v.Explorar(Parcial(), parametros, parametros.fMaxMinReales + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            v.grab().save(QString::fromLocal8Bit(carpeta) + "/otras_fechas_parcial.png");
        QTableWidget* t = v.Tabla();
        QCOMPARE(t->horizontalHeaderItem(8)->text(), QString("Total ordinaria"));
        const int antes = Fila(t, "31/12/2013"), despues = Fila(t, "31/12/2016");
        QVERIFY(antes >= 0 && despues >= 0);
        QCOMPARE(t->item(antes, 2)->text(), QString("Parcial"));
        QCOMPARE(t->item(antes, 8)->text(), QString());  // not 65 yet
        QCOMPARE(t->item(despues, 2)->text(), QString("Parcial"));
        // The modalities by their names, short in the table. In 2013, at 63
        // with 38 years, the later law's early retirement by the person's
        // will (from 63, 35 years) is open beside partial retirement.
        QCOMPARE(t->item(antes, 1)->text(), QString("Anticipada voluntaria, Parcial"));
        QCOMPARE(t->item(despues, 1)->text(), QString("Ordinaria, Parcial"));
        const auto& punto = v.Exploracion().puntos[static_cast<std::size_t>(despues)];
        QVERIFY(punto.ordinaria && !punto.ordinaria->rechazo);
        QCOMPARE(t->item(despues, 8)->text(),
                 QString::fromStdString(jub::Formato(punto.ordinaria->supuesto.TotalBruto, "###,###,##0.00")));
        QVERIFY(Cifra(t->item(despues, 8)->text()) > Cifra(t->item(despues, 7)->text()));

        // The pointer on the last date (2020): the ordinary total with its
        // modality; partial retirement gets no amount under the law of that
        // date and draws no point.
        jub::GraficoFechas* g = v.Grafico();
        const QPoint donde(g->width() - 20, g->height() / 2);
        QHelpEvent ayuda(QEvent::ToolTip, donde, g->mapToGlobal(donde));
        QApplication::sendEvent(g, &ayuda);
        const QString texto = QToolTip::text();
        const auto& ultimo = v.Exploracion().puntos.back();
        QVERIFY2(texto.startsWith(QString::fromStdString(ultimo.fecha.texto())), qPrintable(texto));
        QVERIFY2(!texto.contains(QString::fromUtf8("Jubilación parcial")), qPrintable(texto));
        QVERIFY2(texto.contains(QString::fromUtf8("Jubilación ordinaria")), qPrintable(texto));
        QVERIFY(ultimo.ordinaria);
        QVERIFY2(texto.contains(QString::fromStdString(jub::Formato(ultimo.ordinaria->supuesto.TotalBruto, "###,###,##0.00"))),
                 qPrintable(texto));
    }

    // The dates typed in "Desde" and "Hasta" bound the exploration (the
    // fill chosen keeps them); a date that is not one, or an end before the
    // start, is said and changes nothing; blank boxes go back to the whole
    // span.
    // Opened from the summary: centred over it, F1 gives its own help page;
    // without a milestone in the span, no heading of milestones.
    void centradaConSuAyudaYSinHitosVacios() {
        Asistente a;
        prueba::Contestador c;
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        QWidget* resumen = HastaElResumen(a);
        QVERIFY(resumen);
        jub::VentanaFechas* v = OtrasFechas(resumen);
        QVERIFY(v && v->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(v));
        const QPoint centro = resumen->frameGeometry().center();
        QVERIFY2((v->frameGeometry().center() - centro).manhattanLength() < 40,
                 qPrintable(QString("%1,%2 / %3,%4").arg(v->frameGeometry().center().x()).arg(v->frameGeometry().center().y())
                                .arg(centro.x()).arg(centro.y())));
        QVERIFY(v->findChild<QLabel*>("lblHitos")->isVisible());
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            v->grab().save(QString::fromLocal8Bit(carpeta) + "/otras_fechas_resumen.png");
        v->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v));
        QTest::keyClick(v, Qt::Key_F1);
        jub::VentanaAyuda* ayuda = a.app->Ayuda();
        QVERIFY(ayuda && ayuda->isVisible());
        QCOMPARE(ayuda->Navegador()->source().fileName(), QString("frmFechas.html"));
        ayuda->close();
        // Years before any right: nothing to mark.
        v->Desde()->selectAll();
        QTest::keyClicks(v->Desde(), "31012000");
        v->Hasta()->selectAll();
        QTest::keyClicks(v->Hasta(), "31122000");
        QTest::mouseClick(v->BotonExplorar(), Qt::LeftButton);
        QVERIFY(v->Exploracion().hitos.empty());
        QVERIFY(!v->findChild<QLabel*>("lblHitos")->isVisible());
        v->close();
    }

    // The explanation opened from the summary ("¿Por qué?"): F1 there gives
    // the explanation's own help page, not the summary's.
    void laExplicacionTieneSuAyuda() {
        Asistente a;
        prueba::Contestador c;
        a.app->EstablecerCarpetaAyuda(JUB_AYUDA_PROGRAMA);
        QWidget* resumen = HastaElResumen(a);
        QVERIFY(resumen);
        resumen->findChild<QAction*>("PorQue")->trigger();
        auto* v = resumen->findChild<jub::VentanaExplicacion*>();
        QVERIFY(v && v->isVisible());
        // The offscreen platform leaves the summary active; a desktop
        // activates the window just shown.
        QApplication::setActiveWindow(v);
        QVERIFY(v->isActiveWindow());
        QTest::keyClick(v->Navegador(), Qt::Key_F1);
        jub::VentanaAyuda* ayuda = a.app->Ayuda();
        QVERIFY(ayuda && ayuda->isVisible());
        QCOMPARE(ayuda->Navegador()->source().fileName(), QString("frmExplicacion.html"));
        QVERIFY(ayuda->Navegador()->document()->toPlainText().contains(QString::fromUtf8("De dónde sale cada cifra")));
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            ayuda->grab().save(QString::fromLocal8Bit(carpeta) + "/ayuda_explicacion.png");
        ayuda->close();
        v->close();
    }

    void lasFechasElegidasAcotanLaExploracion() {
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        const jub::calculo::Parametros parametros = Parametros();
        jub::VentanaFechas v;
        v.Explorar(Parcial(), parametros, parametros.fMaxMinReales + 1);
        QCOMPARE(v.Desde()->displayText(), QString("31/05/2010"));
        QCOMPARE(v.Hasta()->displayText(), QString("30/04/2020"));
        const auto todas = v.Exploracion().puntos;
        auto teclear = [&](QLineEdit* caja, const char* texto) {
            caja->selectAll();
            QTest::keyClicks(caja, texto);
        };
        teclear(v.Desde(), "31122015");
        teclear(v.Hasta(), "30062016");
        QTest::mouseClick(v.BotonExplorar(), Qt::LeftButton);
        const auto& acotada = v.Exploracion().puntos;
        QCOMPARE(acotada.size(), std::size_t{7});
        QCOMPARE(v.Tabla()->rowCount(), 7);
        QCOMPARE(v.Tabla()->item(0, 0)->text(), QString("31/12/2015"));
        QCOMPARE(v.Tabla()->item(6, 0)->text(), QString("30/06/2016"));
        for (const auto& q : acotada) {
            const auto igual = std::find_if(todas.begin(), todas.end(), [&](const auto& t) { return t.fecha == q.fecha; });
            QVERIFY(igual != todas.end());
            QCOMPARE(q.resultado.supuesto.TotalBruto, igual->resultado.supuesto.TotalBruto);
        }
        QVERIFY(g.mensajes.empty());

        // Not a date, then an end before the start: said, nothing explored.
        teclear(v.Hasta(), "31022016");
        QTest::keyClick(v.Hasta(), Qt::Key_Return);
        QCOMPARE(g.mensajes.size(), std::size_t{1});
        QVERIFY2(QString::fromStdString(g.mensajes.back().texto).contains(QString::fromUtf8("fecha «Hasta» válida")),
                 g.mensajes.back().texto.c_str());
        QCOMPARE(v.Exploracion().puntos.size(), std::size_t{7});
        teclear(v.Hasta(), "30062014");
        QTest::mouseClick(v.BotonExplorar(), Qt::LeftButton);
        QCOMPARE(g.mensajes.size(), std::size_t{2});
        QCOMPARE(QString::fromStdString(g.mensajes.back().texto),
                 QString::fromUtf8("La fecha «Hasta» no puede ser anterior a la fecha «Desde»"));
        QCOMPARE(v.Exploracion().puntos.size(), std::size_t{7});
        // Every date is a calculation kept in memory: at most 25 years.
        teclear(v.Desde(), "31122000");
        teclear(v.Hasta(), "31012026");
        QTest::mouseClick(v.BotonExplorar(), Qt::LeftButton);
        QCOMPARE(g.mensajes.size(), std::size_t{3});
        QCOMPARE(QString::fromStdString(g.mensajes.back().texto),
                 QString::fromUtf8("Entre «Desde» y «Hasta» no puede haber más de 25 años"));
        QCOMPARE(v.Exploracion().puntos.size(), std::size_t{7});
        teclear(v.Hasta(), "31122025");  // exactly 25 years
        QTest::mouseClick(v.BotonExplorar(), Qt::LeftButton);
        QCOMPARE(g.mensajes.size(), std::size_t{3});
        QCOMPARE(v.Exploracion().puntos.size(), std::size_t{301});
        teclear(v.Desde(), "31122015");

        // Another fill keeps the dates asked.
        teclear(v.Hasta(), "30062016");
        v.Relleno()->setCurrentIndex(1);
        emit v.Relleno()->activated(1);
        QCOMPARE(v.Exploracion().relleno, jub::explorador::RellenoAnadidos::Minimas);
        QCOMPARE(v.Exploracion().puntos.size(), std::size_t{7});

        // Blank boxes: the whole span again.
        v.Desde()->clear();
        v.Hasta()->clear();
        QTest::mouseClick(v.BotonExplorar(), Qt::LeftButton);
        QCOMPARE(v.Exploracion().puntos.size(), todas.size());
        QCOMPARE(v.Desde()->displayText(), QString("31/05/2010"));
        jub::EstablecerDialogo(nullptr);
    }
};

QTEST_MAIN(PruebaFechas)
#include "prueba_fechas.moc"
