#include "ui/screens/frmPeriodos/linea_carrera.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace jub {
namespace {

constexpr int kMargenIzquierdoMinimo = 60;  // room for the regime names
constexpr int kMargenDerecho = 8;
constexpr int kMargenArriba = 4;
constexpr int kMargenAbajo = 16;  // room for the years

const QColor kColores[] = {QColor(70, 110, 170), QColor(190, 120, 40), QColor(60, 140, 80),
                           QColor(130, 90, 160), QColor(90, 90, 90),   QColor(170, 70, 90)};

}  // namespace

LineaCarrera::LineaCarrera(QWidget* padre) : QWidget(padre) {
    setObjectName("LineaCarrera");
    setMinimumHeight(60);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineaCarrera::Mostrar(std::vector<QString> carriles, std::vector<BarraCarrera> barras, Fecha jubilacion,
                           int seleccionada) {
    carriles_ = std::move(carriles);
    barras_ = std::move(barras);
    jubilacion_ = jubilacion;
    seleccionada_ = seleccionada;
    // The names of the lanes fit in the margin, in the letter they are drawn with.
    margenIzquierdo_ = kMargenIzquierdoMinimo;
    const QFontMetrics medidas(LetraEtiquetas());
    for (const auto& c : carriles_) margenIzquierdo_ = std::max(margenIzquierdo_, medidas.horizontalAdvance(c) + 12);
    desde_ = hasta_ = Fecha();
    for (const auto& b : barras_) {
        if (desde_.vacia() || b.alta < desde_) desde_ = b.alta;
        if (hasta_.vacia() || b.baja > hasta_) hasta_ = b.baja;
    }
    if (!jubilacion_.vacia() && !hasta_.vacia() && jubilacion_ > hasta_) hasta_ = jubilacion_;
    // Whole years at both ends.
    if (!desde_.vacia()) {
        desde_ = Fecha::desdeAMD(desde_.ano(), 1, 1);
        hasta_ = Fecha::desdeAMD(hasta_.ano() + 1, 1, 1);
    }
    update();
}

QFont LineaCarrera::LetraEtiquetas() const {
    QFont letra = font();
    letra.setPointSizeF(std::max(6.0, letra.pointSizeF() - 1));
    return letra;
}

QRectF LineaCarrera::Zona() const {
    return QRectF(margenIzquierdo_, kMargenArriba, width() - margenIzquierdo_ - kMargenDerecho,
                  height() - kMargenArriba - kMargenAbajo);
}

double LineaCarrera::X(Fecha f) const {
    const QRectF z = Zona();
    const double total = std::max(1, hasta_ - desde_);
    return z.left() + z.width() * (f - desde_) / total;
}

QRectF LineaCarrera::Rectangulo(const BarraCarrera& b) const {
    const QRectF z = Zona();
    const double alto = carriles_.empty() ? z.height() : z.height() / static_cast<double>(carriles_.size());
    const double x1 = X(b.alta);
    // The end date is a working day too: the bar reaches the next day.
    const double x2 = std::max(X(b.baja + 1), x1 + 2.0);
    return QRectF(x1, z.top() + alto * b.carril + 2, x2 - x1, std::max(alto - 4, 3.0));
}

void LineaCarrera::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(248, 250, 242));
    p.setPen(QColor(160, 165, 150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF z = Zona();
    p.setFont(LetraEtiquetas());
    if (barras_.empty() || desde_.vacia()) {
        p.setPen(QColor(120, 120, 120));
        p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("Sin periodos"));
        return;
    }
    const double alto = z.height() / static_cast<double>(std::max<std::size_t>(1, carriles_.size()));
    // Lanes and their names.
    for (std::size_t i = 0; i < carriles_.size(); ++i) {
        const QRectF carril(z.left(), z.top() + alto * static_cast<double>(i), z.width(), alto);
        if (i % 2 == 1) p.fillRect(carril, QColor(236, 240, 228));
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(2, carril.top(), margenIzquierdo_ - 8, alto), Qt::AlignRight | Qt::AlignVCenter,
                   carriles_[i]);
    }
    // Years: a tick every year, a label every five or ten.
    const int anos = hasta_.ano() - desde_.ano();
    const int paso = anos > 40 ? 10 : 5;
    for (int a = desde_.ano(); a <= hasta_.ano(); ++a) {
        const double x = X(Fecha::desdeAMD(a, 1, 1));
        const bool etiqueta = a % paso == 0;
        p.setPen(etiqueta ? QColor(170, 175, 160) : QColor(215, 220, 205));
        p.drawLine(QPointF(x, z.top()), QPointF(x, z.bottom()));
        if (etiqueta) {
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRectF(x - 20, z.bottom() + 1, 40, kMargenAbajo - 1), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(a));
        }
    }
    // The bars, half transparent so that overlaps show darker.
    for (const auto& b : barras_) {
        const QRectF r = Rectangulo(b);
        QColor color = kColores[static_cast<std::size_t>(b.carril) % std::size(kColores)];
        color.setAlpha(170);
        if (b.situacion) {
            p.fillRect(r, QColor(255, 255, 255, 200));
            p.fillRect(r, QBrush(color, Qt::BDiagPattern));
        } else {
            p.fillRect(r, color);
        }
        const bool sel = static_cast<int>(b.fila) == seleccionada_;
        p.setPen(sel ? QPen(QColor(20, 20, 20), 2) : QPen(color.darker(140), 1));
        p.drawRect(sel ? r.adjusted(-1, -1, 1, 1) : r);
    }
    // The retirement date.
    if (!jubilacion_.vacia()) {
        const double x = X(jubilacion_);
        p.setPen(QPen(QColor(200, 30, 30), 2, Qt::DashLine));
        p.drawLine(QPointF(x, z.top()), QPointF(x, z.bottom()));
    }
}

void LineaCarrera::mousePressEvent(QMouseEvent* e) {
    // The last bar drawn is the one on top.
    for (auto it = barras_.rbegin(); it != barras_.rend(); ++it) {
        if (Rectangulo(*it).contains(e->position())) {
            emit filaPulsada(static_cast<int>(it->fila));
            return;
        }
    }
    QWidget::mousePressEvent(e);
}

}  // namespace jub
