#pragma once
// A picture of the career under the period list: one lane per regime in
// the regime's own colour, each period a bar over the years (a part-time
// one filled to its share of the day), situations hatched, the stretches
// where periods overlap cross-hatched on the lanes of those periods, the
// gaps marked on a strip of their own, the retirement date marked. It draws
// the layout it is given (DibujoCarrera, built without widgets) and
// computes nothing else; a click on a bar reports the row. The picture is
// painted once for each layout and size, and shown again from that image.
#include <QPixmap>
#include <QWidget>

#include "ui/screens/frmPeriodos/modelo_carrera.h"

namespace jub {

class LineaCarrera : public QWidget {
    Q_OBJECT
public:
    explicit LineaCarrera(QWidget* padre = nullptr);
    // How to read the picture: its legend, shown under it.
    static const char* Leyenda();

    void Mostrar(DibujoCarrera dibujo);
    const DibujoCarrera& Dibujo() const { return dibujo_; }
    const std::vector<BarraCarrera>& Barras() const { return dibujo_.barras; }
    // Where a bar, an overlap band and a gap band are drawn (for clicks,
    // tips and tests).
    QRectF Rectangulo(const BarraCarrera& b) const;
    QRectF RectanguloSuperpuesto(const TramoCarrera& t) const;
    QRectF RectanguloMarca(const MarcaSuperpuesto& m) const;
    QRectF RectanguloLaguna(const TramoCarrera& t) const;

signals:
    void filaPulsada(int fila);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    double X(Fecha f) const;
    // The lanes, the strip of the gaps under them.
    QRectF Zona() const;
    QRectF Franja() const;
    // From x of the first day to x of the day after the last, at least a
    // few pixels wide so that a short stretch is still seen.
    std::pair<double, double> Horizontal(Fecha desde, Fecha hasta, double minimo) const;
    QFont LetraEtiquetas() const;
    void Pintar(QPainter& p) const;

    DibujoCarrera dibujo_;
    QPixmap imagen_;  // the picture as last painted; null when it must be painted again
    int margenIzquierdo_ = 60;
};

}  // namespace jub
