/*
 * Paints the chart of the bases and keeps the result as an image. Mostrar stores the months with
 * the layout made from them and drops the old image; the next paint event hands image and Pintar
 * to PintarDesdeImagen. The geometry is a chain worked out from the widget's size and font: the
 * legend's height sets the plot area, and the area places each month and value. Pintar indexes
 * meses_ with positions taken from dibujo_, so the two must change together.
 */
#include "ui/screens/frmBases/grafico.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/ventanas/piezas.h"

namespace jub {

namespace {

QColor ColorDe(SerieBases s, int alfa = 255) {
    QColor c = ColorQt(ColorSerie(s));
    c.setAlpha(alfa);
    return c;
}

// Compares the fields that are drawn or that decide a mark; two absent bases count as equal.
bool Iguales(const ModeloBases::MesGrafico& a, const ModeloBases::MesGrafico& b) {
    return a.ano == b.ano && a.mes == b.mes && a.base == b.base && a.total == b.total &&
           a.sinCotizacion == b.sinCotizacion && a.enMaximo == b.enMaximo && a.enMinimo == b.enMinimo;
}

constexpr int kMargen = 6;

}  // namespace

GraficoBases::GraficoBases(QWidget* padre) : QWidget(padre) {
    setToolTip(Q("Bases de cotización de los meses de la ventana"));
    // Qt does not erase the background of such a widget, so the painting has to cover the whole
    // rectangle, as the white fill in Pintar does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraficoBases::Mostrar(std::vector<ModeloBases::MesGrafico> meses) {
    // The same months again: nothing to paint.
    if (meses.size() == meses_.size() && std::equal(meses.begin(), meses.end(), meses_.begin(), Iguales)) return;
    meses_ = std::move(meses);
    dibujo_ = DisponerBases(meses_);
    imagen_ = QPixmap();
    update();
}

bool GraficoBases::event(QEvent* e) {
    // The kept image has its texts in the old font, so it is dropped before the base class handles
    // the change.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) imagen_ = QPixmap();
    return QWidget::event(e);
}

int GraficoBases::AltoLeyenda() const {
    // The legend's entries in rows as wide as the picture.
    const QFontMetrics fm(font());
    int filas = 1, x = kMargen;
    for (SerieBases s : kSeriesBases) {
        const int ancho = 16 + fm.horizontalAdvance(Q(NombreSerie(s))) + 10;
        // An entry takes 16 pixels for its sign, the text and a gap of 10. At width 220 the limit
        // is 214: entries of 90 start at 6 and 96, and the third, ending at 276, opens a second
        // row. The test on x keeps an entry wider than the picture from leaving an empty row
        // before it. Pintar repeats this same rule, so a change here must be made there too, or
        // the legend would run into the plot.
        if (x + ancho > width() - kMargen && x > kMargen) {
            ++filas;
            x = kMargen;
        }
        x += ancho;
    }
    return 4 + filas * (fm.height() + 2);
}

QRect GraficoBases::Area() const {
    const int alto = QFontMetrics(font()).height();
    const int arriba = AltoLeyenda() + 6;
    // Leaves 44 pixels at the left for the scale's figures, 8 at the right, and a line of text
    // plus 8 below for the month labels. A very small widget can give a negative size, which
    // Pintar tests before using it.
    return QRect(44, arriba, width() - 52, height() - arriba - alto - 8);
}

QPointF GraficoBases::Punto(std::size_t mes, double valor) const {
    const QRect area = Area();
    // Each month has an equal slot and its point sits in the middle: 168 pixels for 24 months give
    // slots of 7, so month 0 is 3.5 from the left edge. The minimum of 1 avoids dividing by zero
    // when there are no months.
    const double ancho = static_cast<double>(area.width()) / static_cast<double>(std::max<std::size_t>(1, dibujo_.meses));
    return {area.left() + ancho * (static_cast<double>(mes) + 0.5),
            area.bottom() - valor / dibujo_.escala * area.height()};
}

void GraficoBases::paintEvent(QPaintEvent*) {
    PintarDesdeImagen(*this, imagen_, [this](QPainter& p) { Pintar(p); });
}

void GraficoBases::Pintar(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics fm(font());
    const int alto = fm.height();
    // The legend: every series, each drawn as in the picture.
    int x = kMargen, y = 4;
    for (SerieBases s : kSeriesBases) {
        const QString texto = Q(NombreSerie(s));
        const int ancho = 16 + fm.horizontalAdvance(texto) + 10;
        if (x + ancho > width() - kMargen && x > kMargen) {
            x = kMargen;
            y += alto + 2;
        }
        const double centro = y + alto / 2.0;
        p.setBrush(Qt::NoBrush);
        switch (s) {
            case SerieBases::Base:
            case SerieBases::Actualizada:
                p.setPen(QPen(ColorDe(s), 2, s == SerieBases::Base ? Qt::DashLine : Qt::SolidLine));
                p.drawLine(QPointF(x, centro), QPointF(x + 12, centro));
                break;
            case SerieBases::SinCotizar: p.fillRect(QRectF(x, y + alto / 4.0, 12, alto / 2.0), ColorDe(s, 150)); break;
            case SerieBases::Maxima:
            case SerieBases::Minima:
                p.setPen(Qt::NoPen);
                p.setBrush(ColorDe(s));
                p.drawEllipse(QPointF(x + 6, centro), 4, 4);
                break;
            case SerieBases::SinBase:
                p.setPen(QPen(ColorDe(s), 3));
                p.drawLine(QPointF(x + 6, y + 2), QPointF(x + 6, y + alto - 2));
                break;
        }
        p.setPen(Qt::black);
        p.drawText(x + 16, y + fm.ascent(), texto);
        x += ancho;
    }

    const QRect area = Area();
    // The legend is already drawn and stays. What follows needs at least one month, since it
    // divides by their number and takes the front and back of meses_.
    if (dibujo_.meses == 0 || area.width() < 10 || area.height() < 10) return;
    const double ancho = static_cast<double>(area.width()) / static_cast<double>(dibujo_.meses);

    // Months without contribution.
    for (std::size_t i : dibujo_.sinCotizar)
        p.fillRect(QRectF(area.left() + ancho * static_cast<double>(i), area.top(), ancho, area.height()),
                   ColorDe(SerieBases::SinCotizar, 150));

    // Scale.
    p.setPen(QColor(120, 120, 120));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    // Three levels: a scale of 2000 gives 0, 1000 and 2000. The line at 0 is left out because the
    // axis is already there.
    for (int k = 0; k <= 2; ++k) {
        const double v = dibujo_.escala * k / 2;
        const double yv = Punto(0, v).y();
        p.setPen(QColor(225, 225, 225));
        if (k > 0) p.drawLine(QPointF(area.left() + 1, yv), QPointF(area.right(), yv));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, yv - alto / 2.0, area.left() - 4, alto), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', 0));
    }
    // First and last month under the axis.
    auto etiqueta = [](const ModeloBases::MesGrafico& m) { return Q(m.mes + "/" + m.ano); };
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width() / 2.0, alto), Qt::AlignLeft,
               etiqueta(meses_.front()));
    p.drawText(QRectF(area.center().x(), area.bottom() + 2, area.width() / 2.0, alto), Qt::AlignRight,
               etiqueta(meses_.back()));

    // The two lines over their stretches; a stretch of one month is a dot.
    // The updated base under the typed one, dashed, so that both show where
    // the index is 1.
    const double radio = std::clamp(ancho / 2.5, 2.0, 3.5);
    // Each stretch is a path of its own, so months without a figure leave a break in the line. A
    // stretch must hold at least one month, as t[0] is read without a test.
    auto linea = [&](const std::vector<DibujoBases::Tramo>& tramos, SerieBases s, Qt::PenStyle estilo) {
        for (const auto& t : tramos) {
            if (t.size() == 1) {
                p.setPen(QPen(ColorDe(s).darker(120), 1));
                p.setBrush(ColorDe(s));
                // The radius follows the slot width within limits: 7 pixels give 2.8, while 3
                // would give 1.2 and is raised to 2.
                p.drawEllipse(Punto(t[0].mes, t[0].valor), radio, radio);
                continue;
            }
            QPainterPath camino(Punto(t[0].mes, t[0].valor));
            for (std::size_t i = 1; i < t.size(); ++i) camino.lineTo(Punto(t[i].mes, t[i].valor));
            p.setPen(QPen(ColorDe(s), 1.6, estilo, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawPath(camino);
        }
    };
    linea(dibujo_.actualizada, SerieBases::Actualizada, Qt::SolidLine);
    linea(dibujo_.base, SerieBases::Base, Qt::DashLine);

    // Marks: maximum, minimum, missing base.
    for (std::size_t i = 0; i < dibujo_.marcas.size(); ++i) {
        const auto& marca = dibujo_.marcas[i];
        if (!marca) continue;
        const double xm = Punto(i, 0).x();
        if (*marca == SerieBases::SinBase) {
            p.setPen(QPen(ColorDe(*marca), std::max(1.5, std::min(ancho, 3.0))));
            // There is no figure to place this mark by, so it is a short tick standing on the
            // axis.
            p.drawLine(QPointF(xm, area.bottom() - 1), QPointF(xm, area.bottom() - 7));
            continue;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ColorDe(*marca));
        // The base is read without a test: a maximum or minimum mark must belong to a month that
        // has one.
        p.drawEllipse(Punto(i, *meses_[i].base), radio, radio);
    }
}

}  // namespace jub
