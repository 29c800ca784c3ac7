// The two charts as a person sees them, read back from their pixels: the
// career picture marks an overlap on the lanes of its periods only, paints
// a regime in one colour whatever the career, fills a part-time bar to its
// share and names it in its tip; the bases chart shows a single typed base.
#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QMap>
#include <QToolTip>
#include <QtTest>

#include "ui/screens/frmBases/grafico.h"
#include "ui/screens/frmPeriodos/linea_carrera.h"
#include "ui/ventanas/piezas.h"
#include "unit/periodos_prueba.h"

using prueba::D;
using prueba::Periodo;

namespace {

jub::DibujoCarrera Disponer(const jub::ListaPeriodos& periodos) {
    jub::clsSupuesto s;
    s.fJubilacion(D("15/03/2015"));
    s.Periodos = periodos;
    s.CalculoDefinitivo = false;
    s.ConsolidarPeriodos();
    return jub::DisponerCarrera(s.Periodos, s.PeriodosNetos[0], s.fJubilacion());
}

// How near a colour is to another, channel by channel.
int Distancia(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// The pixels of a rectangle of the picture close to a colour.
int Pixeles(const QImage& imagen, QRectF zona, QColor color, int tolerancia = 60) {
    int n = 0;
    const QRect r = zona.toAlignedRect().intersected(imagen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (Distancia(imagen.pixelColor(x, y), color) <= tolerancia) ++n;
    return n;
}

// The colour most of a rectangle shows (the year rules under a bar aside).
QColor Dominante(const QImage& imagen, QRectF zona) {
    QMap<QRgb, int> cuenta;
    const QRect r = zona.adjusted(2, 2, -2, -2).toAlignedRect().intersected(imagen.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++cuenta[imagen.pixel(x, y)];
    QRgb mejor = 0;
    int veces = -1;
    for (auto it = cuenta.begin(); it != cuenta.end(); ++it)
        if (it.value() > veces) mejor = it.key(), veces = it.value();
    return QColor::fromRgb(mejor);
}

QString Punta(QWidget* w, QPointF punto) {
    QHelpEvent ayuda(QEvent::ToolTip, punto.toPoint(), w->mapToGlobal(punto.toPoint()));
    QApplication::sendEvent(w, &ayuda);
    return QToolTip::text();
}

const QColor kCuadriculado(120, 40, 20);

}  // namespace

class PruebaGraficos : public QObject {
    Q_OBJECT
private slots:
    void elSuperpuestoSoloEnLosCarrilesDeSusPeriodos() {
        // Two jobs in General overlap in the second half of 1999; the
        // self-employed lane runs under them the whole time, apart.
        jub::LineaCarrera linea;
        linea.resize(640, 120);
        linea.Mostrar(Disponer({Periodo("General", " A ", "01/01/1990", "31/12/1999"),
                                Periodo("General", " B ", "01/07/1999", "30/06/2005"),
                                Periodo("Agrario ajena", " FINCA ", "01/01/2006", "31/12/2008")}));
        const jub::DibujoCarrera& d = linea.Dibujo();
        QCOMPARE(d.carriles.size(), std::size_t{2});
        QCOMPARE(d.marcasSuperpuesto.size(), std::size_t{1});
        const QImage imagen = linea.grab().toImage();
        const QRectF general = linea.RectanguloMarca(d.marcasSuperpuesto[0]);
        // Over the same dates on the other lane: no cross-hatching.
        QRectF otro = general.adjusted(0, 2, 0, -2);
        otro.moveTop(general.bottom() + 2);
        QVERIFY(Pixeles(imagen, general, kCuadriculado, 40) > 10);
        QCOMPARE(Pixeles(imagen, otro, kCuadriculado, 40), 0);
        QVERIFY(Punta(&linea, general.center()).startsWith(QString::fromUtf8("Periodos superpuestos del 01/07/1999")));
    }

    void cadaRegimenEnSuColorYElTiempoParcialRellenoEnParte() {
        // The mine is the second lane here and the only one below.
        jub::LineaCarrera dos, una;
        for (auto* l : {&dos, &una}) l->resize(640, 120);
        dos.Mostrar(Disponer({Periodo("General", " A ", "01/01/1980", "31/12/1989", "50,00"),
                              Periodo("Carbón", " MINA ", "01/01/1990", "31/12/1999")}));
        una.Mostrar(Disponer({Periodo("Carbón", " MINA ", "01/01/1990", "31/12/1999")}));
        const QImage imagenDos = dos.grab().toImage(), imagenUna = una.grab().toImage();
        const auto centro = [](const jub::LineaCarrera& l, const QImage& im, std::size_t barra) {
            return Dominante(im, l.Rectangulo(l.Barras()[barra]));
        };
        QVERIFY2(Distancia(centro(dos, imagenDos, 1), centro(una, imagenUna, 0)) <= 6,
                 "la mina cambia de color según la carrera");
        // The half-time job: solid in its lower half, faint in its upper.
        const QRectF r = dos.Rectangulo(dos.Barras()[0]);
        const QColor abajo = imagenDos.pixelColor(QPointF(r.center().x(), r.bottom() - r.height() / 4).toPoint());
        const QColor arriba = imagenDos.pixelColor(QPointF(r.center().x(), r.top() + r.height() / 4).toPoint());
        QVERIFY2(Distancia(abajo, arriba) > 80, "la barra de media jornada se ve entera");
        QCOMPARE(Punta(&dos, r.center()), QString::fromUtf8("General - A\ndel 01/01/1980 al 31/12/1989\n"
                                                            "Tiempo parcial: 50,00 % de la jornada"));
        // A full-time bar is solid top to bottom.
        const QRectF mina = dos.Rectangulo(dos.Barras()[1]);
        QVERIFY(Distancia(imagenDos.pixelColor(QPointF(mina.center().x(), mina.top() + mina.height() / 4).toPoint()),
                          imagenDos.pixelColor(QPointF(mina.center().x(), mina.bottom() - mina.height() / 4).toPoint())) < 10);
    }

    void unaSolaBaseTecleadaSeVe() {
        jub::GraficoBases g;
        g.resize(420, 240);
        std::vector<jub::ModeloBases::MesGrafico> meses(5);
        for (std::size_t i = 0; i < meses.size(); ++i) {
            meses[i].ano = "2007";
            meses[i].mes = "0" + std::to_string(i + 1);
        }
        meses[2].base = 1500.0f;
        g.Mostrar(meses);
        const QImage imagen = g.grab().toImage();
        const QPointF punto = g.Punto(2, 1500.0);
        const QColor base = jub::ColorQt(jub::ColorSerie(jub::SerieBases::Base));
        QVERIFY2(Pixeles(imagen, QRectF(punto - QPointF(4, 4), QSizeF(8, 8)), base, 40) >= 6,
                 "la única base tecleada no se ve");
        // The months without a base are ticked in their own colour, apart
        // from the maximum's.
        const QColor sinBase = jub::ColorQt(jub::ColorSerie(jub::SerieBases::SinBase));
        const QPointF pie = g.Punto(0, 0);
        QVERIFY(Pixeles(imagen, QRectF(pie.x() - 3, pie.y() - 8, 6, 8), sinBase, 40) > 0);
        QVERIFY(Distancia(sinBase, jub::ColorQt(jub::ColorSerie(jub::SerieBases::Maxima))) >= 120);
    }
};

QTEST_MAIN(PruebaGraficos)
#include "prueba_graficos.moc"
