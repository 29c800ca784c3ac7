/*
 * Declares the Qt window that holds a ModeloPeriodos by value, so model and window live and end
 * together. Navegacion is only referred to and must outlive the window. The widget pointers start
 * null, and toolbar actions are kept under a string key. Control and ControlDe translate between
 * the model's ControlPeriodos values and objects of the window, one in each direction.
 * CrearVentanaPeriodos hands the window over as a VentanaAsistente owned by the caller.
 */
#pragma once
// The work periods window (step 2 of 4): it renders ModeloPeriodos and
// forwards the events of its controls to it.
#include <QPointer>
#include <map>
#include <memory>

#include "ui/screens/frmPeriodos/modelo.h"
#include "ui/ventanas/ventana.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace jub {

class LineaCarrera;

class VentanaPeriodos : public VentanaAsistente {
    Q_OBJECT
public:
    explicit VentanaPeriodos(Navegacion& nav, QWidget* padre = nullptr);
    ~VentanaPeriodos() override;

    void Refrescar() override;
    void AlMostrar() override;

    ModeloPeriodos& Modelo() { return modelo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void AplicarFoco() override;

private:
    void Construir();
    void Conectar();
    QWidget* Control(ControlPeriodos c) const;
    ControlPeriodos ControlDe(QObject* objeto) const;
    void RellenarLista();

    // Declared before nav_, so it is built first: the constructor has to give it the Navegacion
    // parameter, because the nav_ member is not bound yet at that point.
    ModeloPeriodos modelo_;
    Navegacion& nav_;
    bool pintando_ = false;
    int focoAplicado_ = 0;

    QComboBox* cboRegimen_ = nullptr;
    QComboBox* cboEmpresa_ = nullptr;
    QLabel* lblEmpresaProfesion_ = nullptr;
    QLineEdit* mskfAlta_ = nullptr;
    QLineEdit* mskfBaja_ = nullptr;
    QLineEdit* mkbTiempoParcial_ = nullptr;
    QLabel* lblTParcial1_ = nullptr;
    QLabel* lblTParcial2_ = nullptr;
    QToolBar* tlbAñadir_ = nullptr;
    QToolBar* tlbPeriodos_ = nullptr;
    std::map<std::string, QAction*> botones_;
    QTreeWidget* lvwPeriodosLaborales_ = nullptr;
    LineaCarrera* linea_ = nullptr;
    QLineEdit* txtDiasPenosidad_ = nullptr;
    QLabel* lblTotalDias_ = nullptr;
    QLabel* lblPerSuperpuestos1_ = nullptr;
    QLabel* lblPerSuperpuestos2_ = nullptr;
    QLabel* lblNombre_ = nullptr;
    QLabel* lblNtoJub_ = nullptr;
    QPushButton* cmdAnterior_ = nullptr;
    QPushButton* cmdSiguiente_ = nullptr;
};

// For the shell: the periods window of the run.
std::unique_ptr<VentanaAsistente> CrearVentanaPeriodos(Navegacion& nav);

}  // namespace jub
