#pragma once
// "Otras fechas": the pension of the scenario for every month end it can
// retire on, as a line chart (total monthly pension against the date, one
// line per modality, milestones marked, estimated figures shaded) with a
// table below it. The figures come from the exploration of the engine
// (engine/explorador.h); this window only draws them.
#include <QWidget>

#include "engine/explorador.h"

class QTableWidget;
class QLabel;

namespace jub {

class GraficoFechas;

class VentanaFechas : public QWidget {
    Q_OBJECT
public:
    explicit VentanaFechas(QWidget* padre = nullptr);

    // Shows an exploration; `estimadoDesde` is the first date whose amounts
    // are estimates (shaded).
    void Mostrar(const explorador::Exploracion& x, Fecha estimadoDesde);

    QTableWidget* Tabla() const { return tabla_; }
    GraficoFechas* Grafico() const { return grafico_; }

private:
    GraficoFechas* grafico_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QLabel* supuesto_ = nullptr;
    QLabel* hitos_ = nullptr;
};

// The chart itself: total monthly pension per modality against the date.
class GraficoFechas : public QWidget {
    Q_OBJECT
public:
    explicit GraficoFechas(QWidget* padre = nullptr);
    void Poner(const explorador::Exploracion& x, Fecha estimadoDesde);
    QSize sizeHint() const override { return {760, 300}; }

protected:
    void paintEvent(QPaintEvent*) override;
    bool event(QEvent* e) override;

private:
    struct Valor {
        Fecha fecha;
        int modalidad;
        double total;
    };
    std::vector<Valor> valores_;
    std::vector<explorador::Hito> hitos_;
    Fecha primera_, ultima_, estimado_;
    double maximo_ = 0;
    QRectF zona() const;
    QPointF punto(Fecha f, double v) const;
};

}  // namespace jub
