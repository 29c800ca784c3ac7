#pragma once
// A window of the wizard: it renders its model and forwards events to it.
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/services/navegacion.h"

namespace jub {

class VentanaAsistente : public QWidget {
    Q_OBJECT
public:
    explicit VentanaAsistente(QWidget* padre = nullptr) : QWidget(padre) {}
    // Reads the model again and paints every control from it.
    virtual void Refrescar() = 0;
    // The services have just shown the window: the model's activation, and
    // the window painted from it (the shell paints a window whose
    // AlMostrar did not).
    virtual void AlMostrar() {}
    // Paints the window from the model and, while it is shown, gives the
    // focus to the control the model names.
    void Repintar() {
        ++pintadas_;
        Refrescar();
        if (isVisible()) AplicarFoco();
    }
    // How many times the window was painted through Repintar.
    int Pintadas() const { return pintadas_; }
    // Runs one event of the model, then paints the window again from it.
    template <class F>
    void Actuar(F&& accion) {
        accion();
        Repintar();
    }

protected:
    // Gives the focus to the control the model asks for, if any.
    virtual void AplicarFoco() {}

private:
    int pintadas_ = 0;

signals:
    // "Contenido de la ayuda": the window asks for the help's index. The
    // help of the window itself is asked with the F1 key.
    void IndiceAyudaPedido();
    // F1 on a window opened from this one: the help page named.
    void PaginaAyudaPedida(const QString& pagina);
};

// Makes the window of a wizard step when the services first show it.
using FabricaVentana = std::function<std::unique_ptr<VentanaAsistente>()>;

}  // namespace jub
