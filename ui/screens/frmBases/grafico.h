#pragma once
// The picture of the bases: the window's months from left (oldest) to
// right, the base as typed and the updated base (a month alone between
// months without a figure is a dot), the months without contribution
// shaded, the months at the maximum or the minimum and those without a base
// marked, and the legend of every series over it. It draws what
// DisponerBases decides (ui/screens/frmBases/modelo_grafico.h), once for
// each set of months and size, and shows that image again.
#include <QPixmap>
#include <QWidget>
#include <vector>

#include "ui/screens/frmBases/modelo_grafico.h"

namespace jub {

class GraficoBases : public QWidget {
    Q_OBJECT
public:
    explicit GraficoBases(QWidget* padre = nullptr);
    void Mostrar(std::vector<ModeloBases::MesGrafico> meses);
    const std::vector<ModeloBases::MesGrafico>& Meses() const { return meses_; }
    const DibujoBases& Dibujo() const { return dibujo_; }
    QSize minimumSizeHint() const override { return {220, 160}; }
    // Where a month's figure is drawn (for tests).
    QPointF Punto(std::size_t mes, double valor) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool event(QEvent* e) override;

private:
    void Pintar(QPainter& p) const;
    int AltoLeyenda() const;
    QRect Area() const;

    std::vector<ModeloBases::MesGrafico> meses_;
    DibujoBases dibujo_;
    QPixmap imagen_;
};

}  // namespace jub
