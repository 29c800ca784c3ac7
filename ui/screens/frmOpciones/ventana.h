#pragma once
// The retirement modality window (step 4 of 4): renders ModeloOpciones and
// forwards clicks, the percentage box and the buttons to it.
#include <QCheckBox>
#include <array>
#include <memory>

#include "ui/screens/frmOpciones/modelo.h"
#include "ui/ventanas/ventana.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class QComboBox;
class QSpinBox;

namespace jub {

// The spouse box: a click answers yes or no; the greyed state ("not
// answered") is only ever set by the program.
class CasillaConyuge : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

class VentanaOpciones : public VentanaAsistente {
    Q_OBJECT
public:
    explicit VentanaOpciones(Navegacion& nav, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloOpciones& Modelo() { return modelo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void AplicarFoco() override;

private:

    Navegacion& nav_;
    ModeloOpciones modelo_;
    // One option for each modality number of any body of law (1..8); the
    // window shows those of the table of the body of law applied, in its
    // order, with its captions.
    std::array<QRadioButton*, 9> optJubilacion_{};
    QGroupBox* fraModalidad_ = nullptr;
    const Modalidad* tablaMostrada_ = nullptr;
    void MostrarTabla();
    std::array<QRadioButton*, 4> optCeseForzoso_{};
    CasillaConyuge* chkConyuge_ = nullptr;
    QWidget* fraLey2013_ = nullptr;
    QComboBox* cboSexo_ = nullptr;
    QSpinBox* txtHijos_ = nullptr;
    QCheckBox* chkClausula_ = nullptr;
    bool cargando_ = false;  // the window sets the children box itself
    QGroupBox *fraReduccionJornada_ = nullptr, *fraCesePacto_ = nullptr;
    QWidget *fraPactoColectivo_ = nullptr, *fraParcial_ = nullptr;
    QLineEdit* txtPorcentaje_ = nullptr;
    QLabel *lblParcial_ = nullptr, *lblNombre_ = nullptr, *lblNtoJub_ = nullptr;
    QPushButton* cmdSiguiente_ = nullptr;
    // The box's text was already checked by the model (Enter): leaving the
    // box does not check it a second time.
    bool salidaYaValidada_ = false;
    bool validando_ = false;
};

std::unique_ptr<VentanaAsistente> CrearVentanaOpciones(Navegacion& nav);

}  // namespace jub
