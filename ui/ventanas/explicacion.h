#pragma once
// "¿Por qué?": the explanation of the scenario's figures as a readable page,
// with "Imprimir", "Copiar" and "Cerrar". What it says is made by the
// engine (Explicar) and written as a page by report/explicacion_html.h; this
// window only shows it, follows its links and prints it.
#include <string>

#include "ui/ventanas/piezas.h"

namespace jub {

class VentanaExplicacion : public VentanaLectura {
    Q_OBJECT
public:
    explicit VentanaExplicacion(QWidget* padre = nullptr);

    // Shows the page, at the section of `ancla` when it is not empty.
    void Mostrar(const std::string& html, const std::string& ancla = "");
    // The PDF file "Imprimir" proposes when there is no printer.
    void ArchivoPropuesto(const QString& ruta) { archivo_ = ruta; }

private:
    QString archivo_;
};

}  // namespace jub
