#pragma once
// The summary window: renders ModeloResumen (the texts of the result by
// box name) and forwards the toolbar, the buttons and Escape to it.
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "ui/screens/frmResumen/modelo.h"
#include "ui/ventanas/ventana.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace jub {

class VentanaResumen : public VentanaAsistente {
    Q_OBJECT
public:
    // `acciones` empty: the scenario's own save on cnBaseDatos and the
    // printed report (printer or PDF file).
    explicit VentanaResumen(Navegacion& nav, QWidget* padre = nullptr);
    VentanaResumen(Navegacion& nav, ModeloResumen::Acciones acciones, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloResumen& Modelo() { return modelo_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    template <class F>
    void Reenviar(F&& f) {
        f();
        Refrescar();
    }
    // A value box named as its control.
    QLabel* Caja(QWidget* padre, const char* nombre, int ancho = 64);
    void Construir();

    Navegacion& nav_;
    ModeloResumen modelo_;
    std::map<std::string, QLabel*, std::less<>> cajas_;
    QPlainTextEdit* txtObservaciones_ = nullptr;
    QLabel *lblNombre_ = nullptr, *lblNtoJub_ = nullptr;
    QLabel* lblPensionLimitada_ = nullptr;
};

// The scenario's report: on the default printer when one is set up,
// otherwise into a PDF file the user picks (the documents folder and the
// scenario's name and date proposed). Failures go to the error box; giving
// up the choice of file counts as a failure without a message.
ResultadoImpresion ImprimirSupuesto(clsSupuesto& s, QWidget* padre);

std::unique_ptr<VentanaAsistente> CrearVentanaResumen(Navegacion& nav);

}  // namespace jub
