// A whole journey through the program's real windows: a new scenario, a
// period typed on the periods window, bases typed, refused, filled with the
// minimums and repeated with F2, ordinary then partial retirement with the
// kept percentage typed, and the summary compared with the headless
// calculator given the same choices; and a person without a right who goes
// from the periods straight to the summary and back.
#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <cmath>

#include "startup/numeros.h"
#include "asistente_prueba.h"
#include "ui/screens/frmResumen/modelo.h"
#include "tests/comun/widgets_prueba.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

using prueba::Cifra;
using prueba::Etiqueta;
using prueba::PulsarBarra;
using prueba::Siguiente;

// JUB_CAPTURAS=<folder> keeps a picture of each window to look at.
void Capturar(QWidget* ventana, const char* nombre) {
    if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
        ventana->grab().save(QString::fromLocal8Bit(carpeta) + "/recorrido_" + nombre + ".png");
}

QStringList Textos(const jub::Grabadora& g) {
    QStringList r;
    for (const auto& m : g.mensajes) r << QString::fromStdString(m.texto);
    return r;
}

// The headless calculator run on a scenario; its result.
QJsonObject Calculadora(const QString& carpeta, const QJsonObject& escenario) {
    const QString archivo = carpeta + "/escenario.json";
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(archivo));
    f.write(QJsonDocument(escenario).toJson());
    f.close();
    QProcess p;
    p.start(JUB_CLI, {"calcular", "--instalacion", JUB_INSTALACION_MDB, archivo});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("jubilometro-cli: %s", p.readAllStandardError().constData());
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The headless calculator's refusal of a scenario: what it says.
QString RechazoCalculadora(const QString& carpeta, const QJsonObject& escenario) {
    const QString archivo = carpeta + "/rechazado.json";
    QFile f(archivo);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(archivo));
    f.write(QJsonDocument(escenario).toJson());
    f.close();
    QProcess p;
    p.start(JUB_CLI, {"calcular", "--instalacion", JUB_INSTALACION_MDB, archivo});
    if (!p.waitForFinished(30000) || p.exitCode() != 2 || !p.readAllStandardOutput().isEmpty())
        qFatal("jubilometro-cli did not refuse the scenario (status %d)", p.exitCode());
    return QString::fromUtf8(p.readAllStandardError());
}

}  // namespace

class PruebaRecorrido : public QObject {
    Q_OBJECT
private slots:
    // Rosa, born on 10/03/1943, retires on her 65th birthday after 38 years
    // in one job in "General".
    void deLaListaAlResumen() {
        Asistente a;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Rosa", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011970", "10032008");
        QCOMPARE(Interfaz().Supuesto()->Periodos.size(), std::size_t{1});
        QCOMPARE(Textos(g), QStringList());
        Capturar(periodos, "periodos");
        Siguiente(periodos);

        // The bases window of a person with a right: the 180 months before
        // the retirement month, latest first, none typed yet.
        QWidget* bases = a.Mostrada(Ventana::frmBases);
        QVERIFY(bases && bases->isVisible());
        QVERIFY(Interfaz().Supuesto()->DerechoJubilacion);
        QCOMPARE(Interfaz().Supuesto()->rsBases.filas().size(), std::size_t{180});
        auto* rejilla = bases->findChild<QTableView*>("dbgBases");
        QVERIFY(rejilla);
        const auto celda = [&](int fila, int col) { return rejilla->model()->index(fila, col).data().toString(); };
        const auto mes = [&](int fila) { return celda(fila, 2) + "/" + celda(fila, 1); };
        QCOMPARE(mes(0), QString("02/2008"));
        QCOMPARE(celda(0, 3), QString());
        QCOMPARE(Etiqueta(bases, "lblBasesSuma"), QString("0,00"));
        QCOMPARE(Etiqueta(bases, "lblDivisor"), QString("210"));

        // A base accepted: written with its updated amount (the last months
        // are taken as they are), added to the sum; Enter moves down.
        prueba::TeclearBase(rejilla, 0, "1500");
        QCOMPARE(celda(0, 3), QString("1500,00"));
        QCOMPARE(celda(0, 5), QString("1.500,00"));
        QCOMPARE(Etiqueta(bases, "lblBasesSuma"), QString("1.500,00"));
        QCOMPARE(Etiqueta(bases, "lblBaseReguladora"), QString("7,14"));  // 1500 / 210
        QCOMPARE(rejilla->currentIndex(), rejilla->model()->index(1, 3));
        QCOMPARE(Textos(g), QStringList());

        // A base above the maximum of February 2008 (3074,10 euros, as
        // data/reference/contribution_bases.csv gives it for 2008), left with
        // a click on another month: refused with the maximum, the cell and
        // the sum as they were.
        QVERIFY(prueba::EscribirBase(rejilla, 0, "9000"));
        QTest::mouseClick(rejilla->viewport(), Qt::LeftButton, {},
                          rejilla->visualRect(rejilla->model()->index(4, 3)).center());
        QCOMPARE(Textos(g), QStringList{QString::fromUtf8("La base de cotización introducida es superior a la base "
                                                          "máxima.\r\nLa base máxima es : 3074,1 euros")});
        QCOMPARE(QString::fromStdString(g.mensajes[0].titulo), QString::fromUtf8("Información"));
        QCOMPARE(celda(0, 3), QString("1500,00"));
        QCOMPARE(Etiqueta(bases, "lblBasesSuma"), QString("1.500,00"));
        QCOMPARE(rejilla->currentIndex(), rejilla->model()->index(4, 3));

        // "Mínimas" fills every month without a base, silently; the typed
        // base stays.
        PulsarBarra(bases, "Minimas");
        QCOMPARE(g.mensajes.size(), std::size_t{1});
        for (int fila = 0; fila < 180; ++fila) QVERIFY2(!celda(fila, 3).isEmpty(), qPrintable(mes(fila)));
        QCOMPARE(celda(0, 3), QString("1500,00"));
        QVERIFY(celda(4, 3) != QString("1500,00"));
        QVERIFY(Cifra(Etiqueta(bases, "lblBasesSuma")) > 1500);

        // F2 repeats the last base typed into the current month and moves on.
        const double sumaMinimas = Cifra(Etiqueta(bases, "lblBasesSuma"));
        const double totalMes4 = Cifra(celda(4, 5)), totalMes5 = Cifra(celda(5, 5));
        QTest::keyClick(rejilla, Qt::Key_F2);
        QTest::keyClick(rejilla, Qt::Key_F2);
        QCOMPARE(celda(4, 3), QString("1500,00"));
        QCOMPARE(celda(5, 3), QString("1500,00"));
        QCOMPARE(rejilla->currentIndex().row(), 6);
        // The sum is kept in exact cents.
        QVERIFY(std::abs(Cifra(Etiqueta(bases, "lblBasesSuma")) - (sumaMinimas - totalMes4 - totalMes5 + 3000)) <= 0.005);
        QCOMPARE(g.mensajes.size(), std::size_t{1});
        const QString reguladora = Etiqueta(bases, "lblBaseReguladora");
        QVERIFY(std::abs(Cifra(reguladora) - Cifra(Etiqueta(bases, "lblBasesSuma")) / 210) <= 0.005);
        Capturar(bases, "bases");
        Siguiente(bases);

        // The modality window: ordinary retirement, then partial retirement.
        QWidget* opciones = a.Mostrada(Ventana::frmOpciones);
        QVERIFY(opciones && opciones->isVisible());
        auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
        auto* parcial = opciones->findChild<QRadioButton*>("optJubilacion3");
        auto* porcentaje = opciones->findChild<QLineEdit*>("txtPorcentajeJubParcial");
        auto* marco = opciones->findChild<QWidget*>("fraReduccionJornada");
        QVERIFY(ordinaria && parcial && porcentaje && marco);
        QVERIFY(ordinaria->isEnabled() && parcial->isEnabled());
        prueba::Pulsar(ordinaria);
        QVERIFY(ordinaria->isChecked());
        QCOMPARE(int(Interfaz().Supuesto()->OpcionJubilacion), 1);
        QVERIFY(!marco->isVisible());
        prueba::Pulsar(parcial);
        QVERIFY(parcial->isChecked());
        QCOMPARE(int(Interfaz().Supuesto()->OpcionJubilacion), 3);
        QVERIFY(marco->isVisible());
        // At 65 the box starts from the scenario's own percentage (none
        // yet), so the minimum reduction from 65 on is offered.
        QCOMPARE(porcentaje->text(), QString("25"));
        QCOMPARE(g.mensajes.size(), std::size_t{1});

        // The kept percentage lies between 15 and 75: 10 is refused and the
        // focus goes back to the box.
        prueba::TeclearConIntro(porcentaje, "10");
        QCOMPARE(Textos(g).mid(1), QStringList{QString::fromUtf8("El porcentaje de jornada ha de estar entre un 15% y "
                                                                 "un 75%.\r\nRectifique el porcentaje introducido")});
        QTRY_COMPARE(QApplication::focusWidget(), porcentaje);
        // Two separators: refused, the points shown as commas.
        prueba::TeclearConIntro(porcentaje, "1.2.3");
        QCOMPARE(Textos(g).mid(2),
                 QStringList{QString::fromUtf8("Introduzca punto o coma sólo para separar los decimales")});
        QCOMPARE(porcentaje->text(), QString("1,2,3"));
        QTRY_COMPARE(QApplication::focusWidget(), porcentaje);
        // 20.5 passes as 20,5; Enter goes on to "Siguiente >>". At 65 with
        // 38 years contributed nothing more is asked of her.
        prueba::TeclearConIntro(porcentaje, "20.5");
        QCOMPARE(g.mensajes.size(), std::size_t{3});
        QCOMPARE(porcentaje->text(), QString("20,5"));
        QCOMPARE(Interfaz().Supuesto()->PorcentajeJubParcial, 20.5f);
        QTRY_COMPARE(QApplication::focusWidget(), opciones->findChild<QWidget*>("cmdSiguiente"));
        QVERIFY(!opciones->findChild<QWidget*>("fraParcial")->isVisible());
        Capturar(opciones, "opciones");
        Siguiente(opciones);

        // The summary.
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        QCOMPARE(g.mensajes.size(), std::size_t{3});
        QCOMPARE(Etiqueta(resumen, "lblRegimenTramitador"), QString("General"));
        QCOMPARE(Etiqueta(resumen, "lblBaseReguladora"), reguladora);
        // Partial retirement keeping 20,5 % of the working day: 100 - 20,5 =
        // 79,50 % by age; 38 years give the whole 100 % by contributions.
        QCOMPARE(Etiqueta(resumen, "lblTipoPorcentaje"), QString("Jub.Parc."));
        QCOMPARE(Etiqueta(resumen, "lblPorcentajePorEdad"), QString("79,50"));
        QCOMPARE(Etiqueta(resumen, "lblPorcentajePorCotiz"), QString("100"));
        QCOMPARE(Etiqueta(resumen, "lblPorcentajeTotal"), QString("79,50"));
        // The line of the pension reads as a sum: regulatory base x 79,50 %
        // = pension, to the cent; pension + complements = total.
        const double pension = Cifra(Etiqueta(resumen, "lblImportePension"));
        QVERIFY(std::abs(pension - Cifra(reguladora) * 0.795) <= 0.005);
        QCOMPARE(Cifra(Etiqueta(resumen, "lblTotalBruto")),
                 pension + Cifra(Etiqueta(resumen, "lblComplementoaMinimo")) +
                     Cifra(Etiqueta(resumen, "lblComplementoExcesoPM")));

        // The headless calculator, given the same person, period, bases and
        // choices, establishes the same figures and texts. The base the
        // bases window refused is refused there with the window's message.
        const auto base = [&](int fila, const char* valor) {
            return QJsonObject{{"Ano", celda(fila, 1)}, {"Mes", celda(fila, 2)}, {"Base", valor}};
        };
        QJsonObject rosa{{"Nombre", "Rosa"},
                         {"FNacimiento", "10/03/1943"},
                         {"fJubilacion", "10/03/2008"},
                         {"periodos", QJsonArray{QJsonObject{{"Regimen", "General"},
                                                             {"Empresa", "ACME"},
                                                             {"Desde", "01/01/1970"},
                                                             {"Hasta", "10/03/2008"}}}},
                         {"OpcionJubilacion", 3},
                         {"PorcentajeJubParcial", "20.5"}};
        rosa["bases"] = QJsonObject{{"meses", QJsonArray{base(0, "1500"), base(0, "9000")}}};
        const QString rechazo = RechazoCalculadora(a.dir.path(), rosa);
        QVERIFY2(rechazo.contains(QString(Textos(g)[0]).replace("\r\n", " ")), qPrintable(rechazo));
        QVERIFY2(rechazo.contains(mes(0) + " (\"9000\")"), qPrintable(rechazo));
        rosa["bases"] = QJsonObject{{"meses", QJsonArray{base(0, "1500"), base(4, "1500"), base(5, "1500")}},
                                    {"relleno", QString::fromUtf8("Mínimas")}};
        const QJsonObject esperado = Calculadora(a.dir.path(), rosa);
        QVERIFY(esperado["avisos"].toArray().isEmpty());
        const QJsonObject pantalla = esperado["pantalla"].toObject();
        QVERIFY(pantalla.size() > 30);
        for (auto it = pantalla.begin(); it != pantalla.end(); ++it) {
            const QString control = it.key();
            if (control.startsWith("bases.")) {
                QCOMPARE(Etiqueta(bases, qPrintable(control.mid(6))), it.value().toString());
            } else if (control == "lblLey") {
                // The short name shown, the whole in its tip.
                QCOMPARE(resumen->findChild<QLabel*>(control)->toolTip(), it.value().toString());
                QVERIFY(it.value().toString().startsWith(Etiqueta(resumen, "lblLey")));
            } else if (control == "txtObservaciones") {
                // The same lines, shown without their leading blank.
                QCOMPARE(resumen->findChild<QPlainTextEdit*>(control)->toPlainText(),
                         QString::fromStdString(jub::SinBlancoInicial(it.value().toString().toStdString()))
                             .replace("\r\n", "\n"));
            } else {
                QCOMPARE(Etiqueta(resumen, qPrintable(control)), it.value().toString());
            }
        }
        const QJsonArray filas = esperado["bases"].toArray();
        QCOMPARE(filas.size(), 180);
        for (int fila = 0; fila < 180; ++fila) {
            const QJsonObject f = filas[fila].toObject();
            QCOMPARE(mes(fila), QString("%1/%2").arg(f["Mes"].toInt(), 2, 10, QChar('0')).arg(f["Ano"].toInt()));
            // The cell's text and the answer's number are the same cents; a
            // month without a base is blank in the window and null there.
            auto centimos = [](const QString& texto) { return jub::LeerCentimos(texto.toStdString()); };
            auto numero = [](const QJsonValue& v) -> std::optional<std::int64_t> {
                if (v.isNull()) return std::nullopt;
                return std::llround(v.toDouble() * 100.0);
            };
            QCOMPARE(centimos(celda(fila, 3)), numero(f["Base"]));
            QCOMPARE(centimos(celda(fila, 5)), numero(f["Total"]));
        }
        Capturar(resumen, "resumen");
        QVERIFY(!periodos->isVisible() || a.Ventana(Ventana::frmPeriodos) != periodos);
    }

    void sinDerechoVaDirectoAlResumenYVuelve() {
        Asistente a;
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), "Luis", "10031943", "10032008");
        QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
        prueba::AnadirPeriodoGeneral(periodos, "ACME", "01011994", "31121994");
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
