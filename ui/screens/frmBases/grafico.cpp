#include "ui/screens/frmBases/grafico.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace jub {

namespace {
const QColor kColorBase(40, 90, 190);
const QColor kColorTotal(0, 128, 0);
const QColor kColorLaguna(200, 200, 200, 150);
const QColor kColorMaximo(200, 30, 30);
const QColor kColorMinimo(230, 140, 0);
const QColor kColorFalta(220, 0, 0);
}  // namespace

GraficoBases::GraficoBases(QWidget* padre) : QWidget(padre) {
    setToolTip(QString::fromUtf8("Bases de cotización de los meses de la ventana"));
}

void GraficoBases::Mostrar(std::vector<ModeloBases::MesGrafico> meses) {
    meses_ = std::move(meses);
    update();
}

void GraficoBases::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(150, 150, 150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));

    const QFontMetrics fm(font());
    const int alto = fm.height();
    // Legend.
    int x = 6;
    auto leyenda = [&](const QColor& c, const QString& t, bool banda) {
        if (banda)
            p.fillRect(x, 4 + alto / 4, 12, alto / 2, c);
        else {
            p.setPen(QPen(c, 2, c == kColorBase ? Qt::DashLine : Qt::SolidLine));
            p.drawLine(x, 4 + alto / 2, x + 12, 4 + alto / 2);
        }
        p.setPen(Qt::black);
        p.drawText(x + 15, 4 + fm.ascent(), t);
        x += 15 + fm.horizontalAdvance(t) + 8;
    };
    leyenda(kColorBase, QString::fromUtf8("Base"), false);
    leyenda(kColorTotal, QString::fromUtf8("Actualizada"), false);
    leyenda(kColorLaguna, QString::fromUtf8("Sin cotizar"), true);
    const int y2 = 4 + alto + 2;
    x = 6;
    auto marca = [&](const QColor& c, const QString& t) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x + 5, y2 + alto / 2.0), 4, 4);
        p.setPen(Qt::black);
        p.drawText(x + 13, y2 + fm.ascent(), t);
        x += 13 + fm.horizontalAdvance(t) + 8;
    };
    marca(kColorMaximo, QString::fromUtf8("Máxima"));
    marca(kColorMinimo, QString::fromUtf8("Mínima"));
    p.setPen(QPen(kColorFalta, 2));
    p.drawLine(x, y2 + alto - 2, x + 10, y2 + alto - 2);
    p.setPen(Qt::black);
    p.drawText(x + 14, y2 + fm.ascent(), QString::fromUtf8("Sin base"));

    const QRect area(44, y2 + alto + 6, width() - 52, height() - (y2 + alto + 6) - alto - 8);
    if (meses_.empty() || area.width() < 10 || area.height() < 10) return;

    float tope = 0;
    for (const auto& m : meses_) tope = std::max({tope, m.base.value_or(0.0f), m.total.value_or(0.0f)});
    if (tope <= 0) tope = 1000;  // no bases yet: an empty scale in euros
    // A round top for the scale.
    const double paso = std::pow(10.0, std::floor(std::log10(static_cast<double>(tope))));
    const double escala = std::ceil(static_cast<double>(tope) / paso) * paso;

    const int n = static_cast<int>(meses_.size());
    const double ancho = static_cast<double>(area.width()) / n;
    auto xDe = [&](int i) { return area.left() + ancho * (i + 0.5); };
    auto yDe = [&](double v) { return area.bottom() - v / escala * area.height(); };

    // Months without contribution.
    for (int i = 0; i < n; ++i)
        if (meses_[static_cast<std::size_t>(i)].sinCotizacion)
            p.fillRect(QRectF(area.left() + ancho * i, area.top(), ancho, area.height()), kColorLaguna);

    // Scale.
    p.setPen(QColor(120, 120, 120));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    for (int k = 0; k <= 2; ++k) {
        const double v = escala * k / 2;
        const double y = yDe(v);
        p.setPen(QColor(225, 225, 225));
        if (k > 0) p.drawLine(QPointF(area.left() + 1, y), QPointF(area.right(), y));
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y - alto / 2.0, area.left() - 4, alto), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(v, 'f', 0));
    }
    // First and last month under the axis.
    auto etiqueta = [&](const ModeloBases::MesGrafico& m) {
        return QString::fromStdString(m.mes + "/" + m.ano);
    };
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width() / 2.0, alto), Qt::AlignLeft,
               etiqueta(meses_.front()));
    p.drawText(QRectF(area.center().x(), area.bottom() + 2, area.width() / 2.0, alto), Qt::AlignRight,
               etiqueta(meses_.back()));

    // The two lines, broken where a month has no figure.
    auto linea = [&](auto valor, const QColor& c, Qt::PenStyle estilo) {
        QPainterPath camino;
        bool abierto = false;
        for (int i = 0; i < n; ++i) {
            const auto v = valor(meses_[static_cast<std::size_t>(i)]);
            if (!v) {
                abierto = false;
                continue;
            }
            const QPointF punto(xDe(i), yDe(*v));
            if (abierto)
                camino.lineTo(punto);
            else
                camino.moveTo(punto), camino.lineTo(punto);
            abierto = true;
        }
        p.setPen(QPen(c, 1.6, estilo, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(camino);
    };
    // The updated base under the typed one, dashed, so that both show where
    // the index is 1.
    linea([](const ModeloBases::MesGrafico& m) { return m.total; }, kColorTotal, Qt::SolidLine);
    linea([](const ModeloBases::MesGrafico& m) { return m.base; }, kColorBase, Qt::DashLine);

    // Marks: maximum, minimum, missing base.
    const double radio = std::clamp(ancho / 2.5, 1.5, 3.5);
    for (int i = 0; i < n; ++i) {
        const auto& m = meses_[static_cast<std::size_t>(i)];
        if (!m.base) {
            p.setPen(QPen(kColorFalta, std::max(1.0, std::min(ancho, 3.0))));
            p.drawLine(QPointF(xDe(i), area.bottom() - 1), QPointF(xDe(i), area.bottom() - 6));
            continue;
        }
        if (m.enMaximo || m.enMinimo) {
            p.setPen(Qt::NoPen);
            p.setBrush(m.enMaximo ? kColorMaximo : kColorMinimo);
            p.drawEllipse(QPointF(xDe(i), yDe(*m.base)), radio, radio);
        }
    }
}

}  // namespace jub
