#pragma once
// "¿Por qué?": the explanation of the scenario's figures as a readable page,
// with "Imprimir", "Copiar" and "Cerrar". What it says is made by the
// engine (Explicar) and written as a page by report/explicacion_html.h; this
// window only shows it, follows its links and prints it.
#include <QWidget>
#include <string>

class QTextBrowser;

namespace jub {

class VentanaExplicacion : public QWidget {
    Q_OBJECT
public:
    explicit VentanaExplicacion(QWidget* padre = nullptr);

    // Shows the page, at the section of `ancla` when it is not empty.
    void Mostrar(const std::string& html, const std::string& ancla = "");

    QTextBrowser* Navegador() const { return navegador_; }

private:
    QTextBrowser* navegador_ = nullptr;
};

}  // namespace jub
