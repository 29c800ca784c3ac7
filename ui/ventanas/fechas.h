#pragma once
// "Otras fechas": the pension of the scenario for every month end it can
// retire on, as a line chart (total monthly pension against the date, one
// line per modality, milestones marked, estimated figures shaded) with a
// table below it. The figures come from the exploration of the engine
// (engine/explorador.h); this window draws them, lets the person choose the
// bases of the months added, and hands a chosen date back ("Continuar con
// esta fecha" or a double click on its row).
#include <QWidget>
#include <functional>
#include <optional>

#include "engine/explorador.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace jub {

class GraficoFechas;

class VentanaFechas : public QWidget {
    Q_OBJECT
public:
    explicit VentanaFechas(QWidget* padre = nullptr);

    // Explores the scenario with the fill of the added months it suggests
    // (RellenoPropuesto) and shows it; the fill box explores it again with
    // another. `estimadoDesde` is the first date whose amounts are estimates
    // (shaded).
    void Explorar(calculo::Entrada base, calculo::Parametros p, Fecha estimadoDesde);
    // Shows an exploration already made (the fill box then stays disabled).
    void Mostrar(explorador::Exploracion x, Fecha estimadoDesde);

    // A date chosen to go on with: its point of the exploration.
    std::function<void(const explorador::Punto&)> AlContinuar;

    const explorador::Exploracion& Exploracion() const { return x_; }
    QTableWidget* Tabla() const { return tabla_; }
    GraficoFechas* Grafico() const { return grafico_; }
    QComboBox* Relleno() const { return relleno_; }
    // The dates between which to explore (empty: from the first date with a
    // right, to the 70th birthday) and the button that explores them.
    QLineEdit* Desde() const { return desde_; }
    QLineEdit* Hasta() const { return hasta_; }
    QPushButton* BotonExplorar() const { return explorar_; }

private:
    void explorarDeNuevo(bool aunqueNoCambie);
    void mostrar();
    void continuar(int fila);

    explorador::Exploracion x_;
    std::optional<calculo::Entrada> base_;
    calculo::Parametros parametros_;
    Fecha estimado_;
    GraficoFechas* grafico_ = nullptr;
    QTableWidget* tabla_ = nullptr;
    QLabel* supuesto_ = nullptr;
    QLabel* hitos_ = nullptr;
    QComboBox* relleno_ = nullptr;
    QLineEdit* desde_ = nullptr;
    QLineEdit* hasta_ = nullptr;
    QPushButton* explorar_ = nullptr;
    // The dates of the exploration shown, as asked (empty: the default).
    Fecha desdePedida_, hastaPedida_;
    QPushButton* continuar_ = nullptr;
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
    std::vector<explorador::Serie> series_;
    std::vector<explorador::Hito> hitos_, listados_;
    Fecha primera_, ultima_, estimado_;
    double maximo_ = 0, paso_ = 100, tope_ = 100;
    QRectF zona() const;
    QPointF punto(Fecha f, double v) const;
};

}  // namespace jub
