#pragma once
// A window of the wizard: it renders its model and forwards events to it.
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/services/navegacion.h"

namespace jub {

// Grey-green background of the wizard's windows (RGB 234, 238, 221).
inline constexpr int kGrisVerdeR = 234, kGrisVerdeG = 238, kGrisVerdeB = 221;

class VentanaAsistente : public QWidget {
    Q_OBJECT
public:
    explicit VentanaAsistente(QWidget* padre = nullptr) : QWidget(padre) {}
    // Reads the model again and paints every control from it.
    virtual void Refrescar() = 0;
    // The services have just shown the window (its Activate).
    virtual void AlMostrar() {}

signals:
    // "Contenido de la ayuda": the window asks for the help's index. The
    // help of the window itself is asked with the F1 key.
    void IndiceAyudaPedido();
};

// Makes the window of a wizard step when the services first show it.
using FabricaVentana = std::function<std::unique_ptr<VentanaAsistente>()>;

}  // namespace jub
