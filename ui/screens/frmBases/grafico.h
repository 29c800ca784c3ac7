#pragma once
// The picture of the bases: the window's months from left (oldest) to
// right, the base as typed and the updated base, the months without
// contribution shaded, the months at the maximum or the minimum marked and
// the months without a base ticked in red. It draws what the model gives.
#include <QWidget>
#include <vector>

#include "ui/screens/frmBases/modelo.h"

namespace jub {

class GraficoBases : public QWidget {
    Q_OBJECT
public:
    explicit GraficoBases(QWidget* padre = nullptr);
    void Mostrar(std::vector<ModeloBases::MesGrafico> meses);
    const std::vector<ModeloBases::MesGrafico>& Meses() const { return meses_; }
    QSize minimumSizeHint() const override { return {220, 160}; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    std::vector<ModeloBases::MesGrafico> meses_;
};

}  // namespace jub
