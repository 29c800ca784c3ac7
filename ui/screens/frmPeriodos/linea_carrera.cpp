#include "ui/screens/frmPeriodos/linea_carrera.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

constexpr int kMargenIzquierdoMinimo = 60;  // room for the regime names
constexpr int kMargenDerecho = 8;
constexpr int kMargenArriba = 4;
constexpr int kAltoFranja = 13;   // the strip of the gaps
constexpr int kMargenAbajo = 16;  // room for the years

const QColor kColorSuperpuesto(120, 40, 20);
const QColor kColorLaguna(230, 160, 40);
const QColor kColorJubilacion(200, 30, 30);

QColor Color(Rgb c) { return QColor(c.r, c.g, c.b); }

const char* const kLeyenda =
    "Periodos por régimen, cada régimen en su color; rellenos en parte, los de tiempo parcial; "
    "rayadas, las situaciones (en gris, las que no cotizan); cuadriculados en sus carriles, los "
    "días superpuestos, que se cuentan una vez; en la franja «Lagunas», los días sin cotizar; en "
    "rojo, la fecha de jubilación";

}  // namespace

const char* LineaCarrera::Leyenda() { return kLeyenda; }

LineaCarrera::LineaCarrera(QWidget* padre) : QWidget(padre) {
    setObjectName("LineaCarrera");
    setMinimumHeight(60);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LineaCarrera::Mostrar(DibujoCarrera dibujo) {
    // The same layout again: nothing to paint.
    if (dibujo == dibujo_ && !dibujo_.Vacio()) return;
    dibujo_ = std::move(dibujo);
    // The names of the lanes and of the strip fit in the margin, in the
    // letter they are drawn with.
    margenIzquierdo_ = kMargenIzquierdoMinimo;
    const QFontMetrics medidas(LetraEtiquetas());
    for (const auto& c : dibujo_.carriles)
        margenIzquierdo_ = std::max(margenIzquierdo_, medidas.horizontalAdvance(Q(c)) + 12);
    margenIzquierdo_ = std::max(margenIzquierdo_, medidas.horizontalAdvance(QStringLiteral("Lagunas")) + 12);
    imagen_ = QPixmap();
    update();
}

QFont LineaCarrera::LetraEtiquetas() const {
    QFont letra = font();
    letra.setPointSizeF(std::max(6.0, letra.pointSizeF() - 1));
    return letra;
}

QRectF LineaCarrera::Zona() const {
    return QRectF(margenIzquierdo_, kMargenArriba, width() - margenIzquierdo_ - kMargenDerecho,
                  height() - kMargenArriba - kAltoFranja - kMargenAbajo);
}

QRectF LineaCarrera::Franja() const {
    const QRectF z = Zona();
    return QRectF(z.left(), z.bottom(), z.width(), kAltoFranja);
}

double LineaCarrera::X(Fecha f) const {
    const QRectF z = Zona();
    return z.left() + z.width() * dibujo_.Posicion(f);
}

std::pair<double, double> LineaCarrera::Horizontal(Fecha desde, Fecha hasta, double minimo) const {
    // The last day is a whole day too: the stretch reaches the next one.
    const double x1 = X(desde), x2 = X(hasta + 1);
    if (x2 - x1 >= minimo) return {x1, x2};
    const double centro = (x1 + x2) / 2;
    return {centro - minimo / 2, centro + minimo / 2};
}

QRectF LineaCarrera::Rectangulo(const BarraCarrera& b) const {
    const QRectF z = Zona();
    const auto carriles = dibujo_.carriles.size();
    const double alto = carriles == 0 ? z.height() : z.height() / static_cast<double>(carriles);
    const double x1 = X(b.alta);
    const double x2 = std::max(X(b.baja + 1), x1 + 2.0);
    return QRectF(x1, z.top() + alto * b.carril + 2, x2 - x1, std::max(alto - 4, 3.0));
}

QRectF LineaCarrera::RectanguloSuperpuesto(const TramoCarrera& t) const {
    const QRectF z = Zona();
    const auto [x1, x2] = Horizontal(t.desde, t.hasta, 3.0);
    return QRectF(x1, z.top(), x2 - x1, z.height());
}

QRectF LineaCarrera::RectanguloMarca(const MarcaSuperpuesto& m) const {
    const QRectF z = Zona();
    const double alto = z.height() / static_cast<double>(std::max<std::size_t>(1, dibujo_.carriles.size()));
    const auto [x1, x2] = Horizontal(m.tramo.desde, m.tramo.hasta, 3.0);
    return QRectF(x1, z.top() + alto * m.carril, x2 - x1, alto);
}

QRectF LineaCarrera::RectanguloLaguna(const TramoCarrera& t) const {
    const QRectF f = Franja();
    const auto [x1, x2] = Horizontal(t.desde, t.hasta, 3.0);
    return QRectF(x1, f.top() + 2, x2 - x1, f.height() - 4);
}

void LineaCarrera::paintEvent(QPaintEvent*) {
    PintarDesdeImagen(*this, imagen_, [this](QPainter& p) { Pintar(p); });
}

void LineaCarrera::Pintar(QPainter& p) const {
    p.fillRect(rect(), QColor(248, 250, 242));
    p.setPen(QColor(160, 165, 150));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setFont(LetraEtiquetas());
    if (dibujo_.Vacio() || dibujo_.desde.vacia()) {
        p.setPen(QColor(120, 120, 120));
        p.drawText(rect(), Qt::AlignCenter, Q("Sin periodos"));
        return;
    }
    const QRectF z = Zona();
    const QRectF franja = Franja();
    const double alto = z.height() / static_cast<double>(std::max<std::size_t>(1, dibujo_.carriles.size()));
    // Lanes and their names; the strip of the gaps and its name.
    for (std::size_t i = 0; i < dibujo_.carriles.size(); ++i) {
        // One ground for every lane, so that a regime's colour reads the
        // same on any of them; a rule between lanes.
        const QRectF carril(z.left(), z.top() + alto * static_cast<double>(i), z.width(), alto);
        if (i > 0) {
            p.setPen(QColor(215, 220, 205));
            p.drawLine(carril.topLeft(), carril.topRight());
        }
        p.setPen(QColor(60, 60, 60));
        p.drawText(QRectF(2, carril.top(), margenIzquierdo_ - 8, alto), Qt::AlignRight | Qt::AlignVCenter,
                   Q(dibujo_.carriles[i]));
    }
    p.fillRect(franja, QColor(242, 238, 226));
    p.setPen(QColor(200, 200, 190));
    p.drawLine(franja.topLeft(), franja.topRight());
    p.setPen(QColor(110, 80, 30));
    p.drawText(QRectF(2, franja.top(), margenIzquierdo_ - 8, franja.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Lagunas"));
    // Years: a tick every year, a label every five or ten.
    const int primero = dibujo_.desde.ano(), ultimo = dibujo_.hasta.ano();
    const int paso = ultimo - primero > 40 ? 10 : 5;
    for (int a = primero; a <= ultimo; ++a) {
        const double x = X(Fecha::desdeAMD(a, 1, 1));
        const bool etiqueta = a % paso == 0;
        p.setPen(etiqueta ? QColor(170, 175, 160) : QColor(215, 220, 205));
        p.drawLine(QPointF(x, z.top()), QPointF(x, franja.bottom()));
        if (etiqueta) {
            p.setPen(QColor(60, 60, 60));
            p.drawText(QRectF(x - 20, franja.bottom() + 1, 40, kMargenAbajo - 1), Qt::AlignHCenter | Qt::AlignTop,
                       QString::number(a));
        }
    }
    // The bars, half transparent so that overlaps within a lane show darker,
    // each in its regime's colour.
    for (const auto& b : dibujo_.barras) {
        const QRectF r = Rectangulo(b);
        QColor color = Color(ColorRegimen(dibujo_.carriles[static_cast<std::size_t>(b.carril)]));
        if (b.situacion && !b.cuenta) color = QColor(110, 110, 110);
        color.setAlpha(170);
        QColor tenue = color;
        tenue.setAlpha(45);
        if (b.situacion) {
            // A faint fill under the hatching: a period under it still shows.
            p.fillRect(r, tenue);
            p.fillRect(r, QBrush(color, Qt::BDiagPattern));
        } else if (b.Parcial()) {
            // Part time: faint over the whole lane, solid up to its share.
            p.fillRect(r, tenue);
            const double alto = std::max(2.0, r.height() * b.jornada);
            p.fillRect(QRectF(r.left(), r.bottom() - alto, r.width(), alto), color);
        } else {
            p.fillRect(r, color);
        }
        const bool sel = static_cast<int>(b.fila) == dibujo_.seleccionada;
        QPen borde = sel ? QPen(QColor(20, 20, 20), 2) : QPen(color.darker(140), 1);
        if (!sel && !b.cuenta) borde.setStyle(Qt::DashLine);
        p.setPen(borde);
        p.drawRect(sel ? r.adjusted(-1, -1, 1, 1) : r);
    }
    // The overlaps on the lanes of the periods that overlap: the days
    // counted once.
    for (const auto& m : dibujo_.marcasSuperpuesto) {
        const QRectF r = RectanguloMarca(m);
        QColor fondo = kColorSuperpuesto;
        fondo.setAlpha(40);
        p.fillRect(r, fondo);
        p.fillRect(r, QBrush(kColorSuperpuesto, Qt::DiagCrossPattern));
        p.setPen(QPen(kColorSuperpuesto, 1));
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    // The gaps on their strip.
    for (const auto& t : dibujo_.lagunas) {
        const QRectF r = RectanguloLaguna(t);
        p.fillRect(r, kColorLaguna);
        p.setPen(QPen(kColorLaguna.darker(150), 1));
        p.drawRect(r);
    }
    // The retirement date.
    if (!dibujo_.jubilacion.vacia()) {
        const double x = X(dibujo_.jubilacion + 1);
        p.setPen(QPen(kColorJubilacion, 2, Qt::DashLine));
        p.drawLine(QPointF(x, z.top()), QPointF(x, franja.bottom()));
    }
}

void LineaCarrera::mousePressEvent(QMouseEvent* e) {
    // The last bar drawn is the one on top.
    for (auto it = dibujo_.barras.rbegin(); it != dibujo_.barras.rend(); ++it) {
        if (Rectangulo(*it).contains(e->position())) {
            emit filaPulsada(static_cast<int>(it->fila));
            return;
        }
    }
    QWidget::mousePressEvent(e);
}

bool LineaCarrera::event(QEvent* e) {
    if (e->type() == QEvent::FontChange || e->type() == QEvent::PaletteChange) imagen_ = QPixmap();
    if (e->type() != QEvent::ToolTip) return QWidget::event(e);
    // Over a band, what it stands for; over a bar, its period; anywhere
    // else, how to read the picture.
    auto* ayuda = static_cast<QHelpEvent*>(e);
    const QPointF punto = ayuda->pos();
    QString texto = Q(kLeyenda);
    for (const auto& t : dibujo_.lagunas)
        if (RectanguloLaguna(t).contains(punto)) texto = Q(TextoLaguna(t));
    for (const auto& b : dibujo_.barras)
        if (Rectangulo(b).contains(punto)) texto = Q(TextoBarra(dibujo_, b));
    for (const auto& m : dibujo_.marcasSuperpuesto)
        if (RectanguloMarca(m).contains(punto))
            for (const auto& t : dibujo_.superpuestos)
                if (t.desde <= m.tramo.desde && m.tramo.hasta <= t.hasta) texto = Q(TextoSuperpuesto(t));
    QToolTip::showText(ayuda->globalPos(), texto, this);
    return true;
}

}  // namespace jub
