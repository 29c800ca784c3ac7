// Retirements from 2013 through the windows, as a person makes them: the
// modality window asks what the later law needs (sex, children, the
// transitional clause) only for those dates, the summary shows the amount
// of the law of the date and names it, and what was answered is kept with
// the scenario. The figures are those of two worked examples of the law
// (B1 and B5), computed by hand from the tables and the legal text.
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include "almacen/persistencia.h"
#include "asistente_prueba.h"
#include "tests/comun/widgets_prueba.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;

namespace {

using prueba::Etiqueta;
using prueba::PulsarBarra;
using prueba::Siguiente;

struct Persona {
    const char* nombre;
    const char* nacimiento;
    const char* jubilacion;
    std::vector<std::array<const char*, 2>> periodos;
    const char* relleno;  // toolbar action of the bases window
};

// The wizard up to the modality window.
QWidget* HastaLaModalidad(Asistente& a, const Persona& p) {
    Interfaz().PintarPantalla(Ventana::frmSupuestos);
    prueba::CrearConTeclado(a.Mostrada(Ventana::frmSupuestos), p.nombre, p.nacimiento, p.jubilacion);
    QWidget* periodos = a.Mostrada(Ventana::frmPeriodos);
    for (const auto& [alta, baja] : p.periodos) prueba::AnadirPeriodoGeneral(periodos, "ACME", alta, baja);
    Siguiente(periodos);
    QWidget* bases = a.Mostrada(Ventana::frmBases);
    PulsarBarra(bases, p.relleno);
    Siguiente(bases);
    return a.Mostrada(Ventana::frmOpciones);
}

}  // namespace

class PruebaLey2013 : public QObject {
    Q_OBJECT

private slots:
    // B1: a man born on 10/03/1949, at the maximum base from 01/04/1976 to
    // 31/05/2014, retires on 01/06/2014. 204 months over 238 give a
    // regulatory base above the maximum pension of 2014, 2.554,49 €, which
    // he gets (38 years and 2 months: 100 %).
    void ordinariaDe2014AlTopeConLaLeyDeSuFecha() {
        Asistente a;
        prueba::Contestador c;
        QWidget* opciones =
            HastaLaModalidad(a, {"B1", "10031949", "01062014", {{"01041976", "31052014"}}, "Maximas"});
        QVERIFY(opciones && opciones->isVisible());
        // The questions of the later law are asked for this date.
        auto* sexo = opciones->findChild<QComboBox*>("cboSexo");
        QVERIFY(sexo && sexo->isVisibleTo(opciones));
        // With the keyboard alone: Tab from the spouse box reaches the sex,
        // the children and the clause in that order; an arrow key chooses.
        auto* conyuge = opciones->findChild<QCheckBox*>("chkConyuge");
        conyuge->setFocus();
        QTest::keyClick(conyuge, Qt::Key_Tab);
        QCOMPARE(opciones->focusWidget(), static_cast<QWidget*>(sexo));
        QTest::keyClick(sexo, Qt::Key_Down);
        QCOMPARE(sexo->currentText(), QString("Hombre"));
        QCOMPARE(Interfaz().Supuesto()->Sexo, std::uint8_t{jub::kHombre});
        QTest::keyClick(sexo, Qt::Key_Tab);
        QCOMPARE(opciones->focusWidget()->objectName(), QString("txtHijos"));
        QTest::keyClick(opciones->focusWidget(), Qt::Key_Tab);
        QCOMPARE(opciones->focusWidget()->objectName(), QString("chkClausula"));
        prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
        Siguiente(opciones);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        QCOMPARE(Etiqueta(resumen, "lblImportePension"), QString("2.554,49"));
        QCOMPARE(Etiqueta(resumen, "lblTotalBruto"), QString("2.554,49"));
        // The short name in the box, the whole one in its tip.
        QCOMPARE(Etiqueta(resumen, "lblLey"), QString::fromUtf8("Ley 27/2011 y posteriores"));
        QCOMPARE(resumen->findChild<QLabel*>("lblLey")->toolTip(),
                 QString::fromUtf8("Ley 27/2011 y posteriores (jubilaciones desde 2013)"));
        QCOMPARE(Interfaz().Supuesto()->Sexo, std::uint8_t{jub::kHombre});
    }

    // B5: a woman born on 10/06/1961 with two children, at the minimum base
    // from 01/07/1979 to 31/12/2013 and from 01/01/2020 to 10/06/2026 (six
    // years without obligation to contribute between), retires on
    // 11/06/2026. The better of the two windows gives 881,59 €, topped up
    // to the minimum of 936,20 €, plus 2 × 36,90 € for the gender gap:
    // 1.010,00 € a month. Reopened, the scenario keeps what she answered.
    void mujerDe2026ConHijosYLagunas() {
        Asistente a;
        prueba::Contestador c;
        QWidget* opciones = HastaLaModalidad(
            a, {"B5", "10061961", "11062026", {{"01071979", "31122013"}, {"01012020", "10062026"}}, "Minimas"});
        QVERIFY(opciones && opciones->isVisible());
        auto* sexo = opciones->findChild<QComboBox*>("cboSexo");
        auto* hijos = opciones->findChild<QSpinBox*>("txtHijos");
        QVERIFY(sexo && hijos && hijos->isVisibleTo(opciones));
        sexo->setCurrentIndex(2);
        emit sexo->activated(2);
        hijos->setFocus();
        hijos->selectAll();
        QTest::keyClicks(hijos, "2");
        QCOMPARE(hijos->value(), 2);
        // No spouse: the minimum without one (the box left unanswered counts so).
        QVERIFY(opciones->findChild<QCheckBox*>("chkConyuge")->checkState() != Qt::Checked);
        prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
        Siguiente(opciones);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        QCOMPARE(Etiqueta(resumen, "lblBaseReguladora"), QString("881,59"));
        QCOMPARE(Etiqueta(resumen, "lblComplementoaMinimo"), QString("54,61"));
        QCOMPARE(Etiqueta(resumen, "lblTotalBruto"), QString("1.010,00"));
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty()) {
            resumen->grab().save(QString::fromLocal8Bit(carpeta) + "/ley2013_resumen.png");
            opciones->grab().save(QString::fromLocal8Bit(carpeta) + "/ley2013_opciones.png");
        }
        const std::int32_t numero = Interfaz().Supuesto()->Numero;

        // Stored with the scenario: read back as the list of scenarios opens it.
        jub::clsSupuesto leido;
        QVERIFY(jub::LeerDatosPerson(leido, jub::cnBaseDatos.Base(), numero));
        QCOMPARE(leido.Sexo, std::uint8_t{jub::kMujer});
        QCOMPARE(static_cast<int>(leido.Hijos), 2);
        QVERIFY(!leido.ClausulaTransitoria);
    }

    // A man born on 10/03/1955, working from 01/04/1980 to 10/09/2020 (65
    // and a half, 40 years): the window lists the later law's modalities in
    // the order of its articles, ordinary retirement and partial retirement
    // open (his ordinary age in 2020 is 65: 37 years contributed), both
    // early retirements closed (he is past the ordinary age), and none of
    // the earlier law's. Declaring the clause brings back the seven of Ley
    // 40/2007 with their captions; withdrawing it, the later law's again.
    // The keyboard alone moves among the open ones and chooses one.
    void de2020LasModalidadesDeLaLeyDeSuFecha() {
        Asistente a;
        prueba::Contestador c;
        QWidget* opciones = HastaLaModalidad(a, {"M2020", "10031955", "10092020", {{"01041980", "10092020"}}, "Maximas"});
        QVERIFY(opciones && opciones->isVisible());
        auto opcion = [&](int k) { return opciones->findChild<QRadioButton*>(QString("optJubilacion%1").arg(k)); };
        auto visibles = [&] {
            QList<int> r;
            for (QRadioButton* o : opciones->findChild<QWidget*>("fraModalidad")->findChildren<QRadioButton*>())
                if (o->isVisibleTo(opciones)) r << o->objectName().mid(13).toInt();
            std::sort(r.begin(), r.end(), [&](int x, int y) { return opcion(x)->y() < opcion(y)->y(); });
            return r;
        };
        QCOMPARE(visibles(), (QList<int>{1, 6, 8, 3}));
        QCOMPARE(opcion(6)->text(), QString::fromUtf8("Jubilación anticipada por cese involuntario (art. 207 LGSS)"));
        QCOMPARE(opcion(8)->text(),
                 QString::fromUtf8("Jubilación anticipada por voluntad del interesado (art. 208 LGSS)"));
        QVERIFY(opcion(1)->isEnabled() && opcion(3)->isEnabled());
        QVERIFY(!opcion(6)->isEnabled() && !opcion(8)->isEnabled());
        // A closed one says why: 65 y 6 m (786 months) is past the ordinary
        // age, 65 (780 months).
        QCOMPARE(opcion(8)->toolTip(), QString("edad (meses): tiene 786, exige menos de 780"));
        QVERIFY(opcion(1)->toolTip().isEmpty());
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            opciones->grab().save(QString::fromLocal8Bit(carpeta) + "/modalidades_2020.png");

        // The keyboard: the focus starts on the first open modality; Tab
        // passes over the closed ones to partial retirement, Shift+Tab comes
        // back, the space bar chooses.
        QCOMPARE(opciones->focusWidget(), static_cast<QWidget*>(opcion(1)));
        QTest::keyClick(opcion(1), Qt::Key_Tab);
        QCOMPARE(opciones->focusWidget(), static_cast<QWidget*>(opcion(3)));
        QTest::keyClick(opcion(3), Qt::Key_Backtab);
        QCOMPARE(opciones->focusWidget(), static_cast<QWidget*>(opcion(1)));
        QTest::keyClick(opcion(1), Qt::Key_Space);
        QVERIFY(opcion(1)->isChecked());
        QCOMPARE(Interfaz().Supuesto()->OpcionJubilacion, std::uint8_t{jub::kJubOrdinaria});

        // The clause, with the keyboard too: the earlier law's seven.
        auto* clausula = opciones->findChild<QCheckBox*>("chkClausula");
        clausula->setFocus();
        QTest::keyClick(clausula, Qt::Key_Space);
        QVERIFY(Interfaz().Supuesto()->ClausulaTransitoria);
        QCOMPARE(visibles(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        QCOMPARE(opcion(2)->text(), QString::fromUtf8("Jubilación especial a los 64 años"));
        QCOMPARE(opcion(6)->text(),
                 QString::fromUtf8("Jubilación anticipada sin condición de mutualista con cese involuntario"));
        // Ordinary retirement at 65 is open under Ley 40/2007 too: still chosen.
        QVERIFY(opcion(1)->isChecked());
        QCOMPARE(Interfaz().Supuesto()->OpcionJubilacion, std::uint8_t{jub::kJubOrdinaria});

        QTest::keyClick(clausula, Qt::Key_Space);
        QVERIFY(!Interfaz().Supuesto()->ClausulaTransitoria);
        QCOMPARE(visibles(), (QList<int>{1, 6, 8, 3}));
        QVERIFY(opcion(1)->isChecked());
        QVERIFY(c.vistas.empty() || !c.Textos().join("|").contains("no se ofrece"));

        Siguiente(opciones);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY(resumen && resumen->isVisible());
        QVERIFY2(Etiqueta(resumen, "lblLey").contains(QString::fromUtf8("Ley 27/2011")),
                 qPrintable(Etiqueta(resumen, "lblLey")));
    }

    // A retirement in 2012 is not asked anything new.
    void antesDe2013NoSePreguntaNadaNuevo() {
        Asistente a;
        prueba::Contestador c;
        QWidget* opciones =
            HastaLaModalidad(a, {"ANTES", "10031947", "31122012", {{"01041976", "31122012"}}, "Maximas"});
        QVERIFY(opciones && opciones->isVisible());
        QVERIFY(!opciones->findChild<QWidget*>("fraLey2013")->isVisibleTo(opciones));
        prueba::Pulsar(opciones->findChild<QRadioButton*>("optJubilacion1"));
        Siguiente(opciones);
        QWidget* resumen = a.Mostrada(Ventana::frmResumen);
        QVERIFY2(Etiqueta(resumen, "lblLey").contains(QString::fromUtf8("Ley 40/2007")),
                 qPrintable(Etiqueta(resumen, "lblLey")));
    }
};

QTEST_MAIN(PruebaLey2013)
#include "prueba_ley2013.moc"
