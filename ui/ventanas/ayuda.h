#pragma once
// The help window of the program: a page of the help folder in a browser,
// with "Atrás", "Adelante", "Índice" and "Cerrar". Which page to show, and
// what to say when it is missing, is decided by ui/services/ayuda.h; this
// window only shows it and follows its links.
#include <filesystem>
#include <functional>

#include "ui/ventanas/piezas.h"

namespace jub {

class VentanaAyuda : public VentanaLectura {
    Q_OBJECT
public:
    explicit VentanaAyuda(QWidget* padre = nullptr);

    // Shows a page (an existing file) and brings the window to the front.
    void Mostrar(const std::filesystem::path& pagina);

    // "Índice" and F1 inside the help ask the program for the index.
    std::function<void()> AlPedirIndice;

private:
    void actualizar();

    QAction* atras_ = nullptr;
    QAction* adelante_ = nullptr;
};

}  // namespace jub
