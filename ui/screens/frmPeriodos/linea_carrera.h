#pragma once
// A picture of the career under the period list: one lane per regime, each
// period a bar over the years, situations hatched, the retirement date
// marked. It draws the rows it is given and computes nothing else; a click
// on a bar reports the row.
#include <QString>
#include <QWidget>
#include <cstddef>
#include <vector>

#include "startup/fecha.h"

namespace jub {

struct BarraCarrera {
    int carril = 0;
    Fecha alta, baja;
    bool situacion = false;  // a situation keyword instead of an employer
    std::size_t fila = 0;    // the row of the list it stands for
};

class LineaCarrera : public QWidget {
    Q_OBJECT
public:
    explicit LineaCarrera(QWidget* padre = nullptr);

    // Lanes (regime names, top to bottom), bars, retirement date (empty: no
    // mark) and the selected row (-1: none).
    void Mostrar(std::vector<QString> carriles, std::vector<BarraCarrera> barras, Fecha jubilacion,
                 int seleccionada);
    // The rectangle a bar is drawn in (for clicks and tests).
    QRectF Rectangulo(const BarraCarrera& b) const;
    const std::vector<BarraCarrera>& Barras() const { return barras_; }

signals:
    void filaPulsada(int fila);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    double X(Fecha f) const;
    QRectF Zona() const;
    QFont LetraEtiquetas() const;

    std::vector<QString> carriles_;
    std::vector<BarraCarrera> barras_;
    Fecha jubilacion_;
    int seleccionada_ = -1;
    Fecha desde_, hasta_;
    int margenIzquierdo_ = 60;
};

}  // namespace jub
