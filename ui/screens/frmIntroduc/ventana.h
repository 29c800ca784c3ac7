/*
 * Declares the Qt side of the introduction window, which owns its model and keeps pointers only to
 * the widgets that are updated after construction.
 */
#pragma once
// The introduction window: renders ModeloIntroduc and forwards its events.
#include "ui/screens/frmIntroduc/modelo.h"
#include "ui/ventanas/ventana.h"

class QLabel;
class QPushButton;
class QPlainTextEdit;
class QStackedLayout;

namespace jub {

class VentanaIntroduc : public VentanaAsistente {
    Q_OBJECT
public:
    VentanaIntroduc(Navegacion& nav, const TextosVersion& textos, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloIntroduc& Modelo() { return modelo_; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Navegacion& nav_;
    ModeloIntroduc modelo_;
    QStackedLayout* panel_ = nullptr;
    QLabel* lblPrimeraVez_ = nullptr;
    QPushButton* cmdNota_ = nullptr;
    QPushButton* cmdSiguiente_ = nullptr;
    // False until the first AlMostrar, which gives "Siguiente >>" the focus only that time; it is
    // not set back, so later visits keep the focus as it was.
    bool mostrada_ = false;
};

}  // namespace jub
