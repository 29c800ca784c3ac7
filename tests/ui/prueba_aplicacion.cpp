// The shell: a window registered later by another step gets the basic data
// of the scenario created before it was made, a step without a window shows
// the plain one, and windows are made again after they were closed.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "asistente_prueba.h"

using jub::Interfaz;
using jub::Ventana;
using prueba::Asistente;
using prueba::Contestador;

namespace {

// Stands for the periods window of another step: it records what it gets.
class VentanaReceptora : public jub::VentanaAsistente, public jub::ReceptorDatosBasicos {
public:
    void Refrescar() override { ++refrescos; }
    void AlMostrar() override { ++mostradas; }
    void MostrarDatosBasicos(const jub::DatosBasicosMostrados& d) override {
        recibidos.push_back(d);
        cargando.push_back(Interfaz().Estado().Cargando);
    }
    std::vector<jub::DatosBasicosMostrados> recibidos;
    std::vector<bool> cargando;
    int refrescos = 0, mostradas = 0;
};

void Crear(QWidget* lista, const char* nombre, const char* nacimiento, const char* jubilacion) {
    for (const char* t : {nombre, nacimiento, jubilacion}) {
        QTest::keyClicks(lista->focusWidget(), t);
        QTest::keyClick(lista->focusWidget(), Qt::Key_Return);
    }
}

}  // namespace

class PruebaAplicacion : public QObject {
    Q_OBJECT
private slots:
    void ventanaRegistradaRecibeLosDatosBasicos() {
        Asistente a;
        Contestador c;
        int hechas = 0;
        a.app->Registrar(Ventana::frmPeriodos, [&] {
            ++hechas;
            return std::make_unique<VentanaReceptora>();
        });
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        Crear(lista, "Hugo", "01021944", "31122008");
        QVERIFY(c.vistas.empty());

        auto* periodos = dynamic_cast<VentanaReceptora*>(a.Ventana(Ventana::frmPeriodos));
        QVERIFY(periodos);
        QVERIFY(periodos->isVisible());
        QCOMPARE(periodos->size(), QSize(jub::Aplicacion::kAncho, jub::Aplicacion::kAlto));
        QCOMPARE(periodos->mostradas, 1);
        QVERIFY(periodos->refrescos >= 1);
        // Made after the scenario was created: it got the data when made,
        // with the services' Cargando flag up, as the list hands them over.
        QVERIFY(a.app->UltimosDatosBasicos().has_value());
        QCOMPARE(periodos->recibidos.size(), std::size_t{1});
        QCOMPARE(periodos->cargando, std::vector<bool>{true});
        QVERIFY(!Interfaz().Estado().Cargando);
        QCOMPARE(QString::fromStdString(periodos->recibidos[0].lblTotalDias),
                 QString::fromStdString(a.app->UltimosDatosBasicos()->lblTotalDias));

        // Back to the list: the scenario's windows are closed and destroyed;
        // the next scenario makes a new periods window.
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        QCOMPARE(a.Ventana(Ventana::frmPeriodos), nullptr);
        lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        QTest::mouseClick(lista->findChild<QPushButton*>("cmdAnterior"), Qt::LeftButton);
        QTest::mouseClick(a.Mostrada(Ventana::frmIntroduc)->findChild<QPushButton*>("cmdSiguiente"), Qt::LeftButton);
        QCOMPARE(a.Ventana(Ventana::frmSupuestos), lista);
        QCOMPARE(hechas, 1);
    }

    void pasoSinVentanaMuestraLaProvisionalYVuelveALaLista() {
        Asistente a;
        // A step whose window is not registered.
        a.app->Registrar(Ventana::frmPeriodos, {});
        Contestador c;
        Interfaz().PintarPantalla(Ventana::frmSupuestos);
        Crear(a.Mostrada(Ventana::frmSupuestos), "Irene", "01021944", "31122008");
        QWidget* periodos = a.Ventana(Ventana::frmPeriodos);
        QVERIFY(periodos && periodos->isVisible());
        QVERIFY(periodos->findChild<QLabel*>()->text().contains("frmPeriodos"));
        // Closing it saves the scenario and goes back to the list, which
        // selects it.
        periodos->close();
        QWidget* lista = a.Mostrada(Ventana::frmSupuestos);
        QVERIFY(lista && lista->isVisible());
        QCOMPARE(Interfaz().Supuesto(), nullptr);
        QCOMPARE(a.finales, 0);
        QVERIFY(c.vistas.empty());
    }
};

QTEST_MAIN(PruebaAplicacion)
#include "prueba_aplicacion.moc"
