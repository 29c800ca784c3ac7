/*
 * Declares the Qt side of the basic data form, which owns its model by value and shares the
 * navigation with it. The base class calls are overridden to fill the boxes, place the focus and
 * take over closing.
 */
#pragma once
// The basic data window: renders ModeloDatosBasicos and forwards its events.
#include <functional>

#include "ui/screens/frmDatosBasicos/modelo.h"
#include "ui/ventanas/ventana.h"

class QLineEdit;
class QPushButton;

namespace jub {

class FiltroEntrada;

class VentanaDatosBasicos : public VentanaAsistente {
    Q_OBJECT
public:
    VentanaDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloDatosBasicos& Modelo() { return modelo_; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void AplicarFoco() override;

private:
    Navegacion& nav_;
    ModeloDatosBasicos modelo_;
    // Once laid out, the widgets belong to Qt's parent tree, so nothing here deletes them.
    QLineEdit* txtNombre_ = nullptr;
    QLineEdit* mskfNacimiento_ = nullptr;
    QLineEdit* mskfJubilacion_ = nullptr;
    QPushButton* cmdAnterior_ = nullptr;
    QPushButton* cmdSiguiente_ = nullptr;
    FiltroEntrada* filtro_ = nullptr;
};

}  // namespace jub
