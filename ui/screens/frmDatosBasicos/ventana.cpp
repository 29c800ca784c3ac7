/*
 * Builds the basic data form in Qt and ties it to ModeloDatosBasicos, which holds the values; the
 * boxes are only a view of them. Typing goes straight to the model, while toolbar buttons, footer
 * buttons and Enter reach it through Actuar. In the other direction, Refrescar writes the model's
 * texts into the boxes and AplicarFoco turns the model's focus value into a widget.
 */
#include "ui/screens/frmDatosBasicos/ventana.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/services/navegacion.h"
#include "ui/ventanas/piezas.h"

namespace jub {

VentanaDatosBasicos::VentanaDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, receptor) {
    using M = ModeloDatosBasicos;
    const Marco m = PrepararVentana(*this, M::kTituloVentana);
    QVBoxLayout* todo = m.cuerpo;
    QToolBar* tlbDatosBasicos = m.barra;
    tlbDatosBasicos->setObjectName("tlbDatosBasicos");
    NuevoBotonBarra(*tlbDatosBasicos, M::kCancelar.clave, M::kCancelar.clave, M::kCancelar.ayuda,
                    QStyle::SP_DialogCancelButton);
    NuevoBotonBarra(*tlbDatosBasicos, M::kSalir.clave, M::kSalir.clave, M::kSalir.ayuda, QStyle::SP_DialogCloseButton);
    // The spare height is split 1 to 2 with the stretch added after the boxes, so the form sits
    // above the middle: of 90 spare pixels, 30 go above it and 60 below.
    todo->addStretch(1);

    auto* cajas = new QGridLayout;
    txtNombre_ = new QLineEdit;
    txtNombre_->setObjectName("txtNombre");
    // Qt counts characters here, not UTF-8 bytes, so a precomposed accented letter takes one of
    // the 40 places.
    txtNombre_->setMaxLength(static_cast<int>(M::kMaxNombre));
    txtNombre_->setMinimumWidth(380);
    mskfNacimiento_ = NuevaCajaFecha();
    mskfNacimiento_->setObjectName("mskfNacimiento");
    mskfJubilacion_ = NuevaCajaFecha();
    mskfJubilacion_->setObjectName("mskfJubilacion");
    cajas->addWidget(new QLabel(Q(M::kEtiquetaNombre)), 0, 0);
    cajas->addWidget(txtNombre_, 0, 1);
    cajas->addWidget(new QLabel(Q(M::kEtiquetaNacimiento)), 1, 0);
    cajas->addWidget(mskfNacimiento_, 1, 1, Qt::AlignLeft);
    cajas->addWidget(new QLabel(Q(M::kEtiquetaJubilacion)), 2, 0);
    cajas->addWidget(mskfJubilacion_, 2, 1, Qt::AlignLeft);
    cajas->setVerticalSpacing(14);
    cajas->setHorizontalSpacing(16);
    auto* centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addLayout(cajas);
    centro->addStretch(1);
    todo->addLayout(centro);
    todo->addStretch(2);

    const Pie pie = NuevoPie(*this, m, M::kCmdAnterior, M::kCmdSiguiente);
    cmdAnterior_ = pie.anterior;
    cmdSiguiente_ = pie.siguiente;

    setTabOrder(txtNombre_, mskfNacimiento_);
    setTabOrder(mskfNacimiento_, mskfJubilacion_);
    setTabOrder(mskfJubilacion_, cmdSiguiente_);
    setTabOrder(cmdSiguiente_, cmdAnterior_);

    // One slot serves both buttons: the action's data carries the key by which PulsarBoton tells
    // them apart.
    connect(tlbDatosBasicos, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Actuar([&] { modelo_.PulsarBoton(S(a->data().toString())); }); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.ContinuarDatosBasicos(); }); });
    connect(cmdAnterior_, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Anterior(); }); });
    // textEdited is emitted for what the person types and not for setText, so filling the boxes
    // from the model is not taken for an edit.
    connect(txtNombre_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.CambiarNombre(S(t)); });
    // The date slots drop the text the signal brings and read the box through TextoCajaFecha, just
    // as Refrescar writes it through PonerTextoFecha.
    connect(mskfNacimiento_, &QLineEdit::textEdited, this,
            [this] { modelo_.CambiarNacimiento(TextoCajaFecha(*mskfNacimiento_)); });
    connect(mskfJubilacion_, &QLineEdit::textEdited, this,
            [this] { modelo_.CambiarJubilacion(TextoCajaFecha(*mskfJubilacion_)); });

    filtro_ = new FiltroEntrada(this);
    auto* filtro = filtro_;
    // Each box is paired with the Control value the model knows it by, so the callbacks below hand
    // the model that value and not a widget.
    filtro->Vigilar(txtNombre_, Control::txtNombre);
    filtro->Vigilar(mskfNacimiento_, Control::mskfNacimiento);
    filtro->Vigilar(mskfJubilacion_, Control::mskfJubilacion);
    filtro->TomaFoco = [this](Control c) { modelo_.TomaFoco(c); };
    // The model handles the loss of focus first and the boxes are rewritten after it, so a text it
    // changed on leaving shows at once.
    filtro->PierdeFoco = [this](Control c) {
        modelo_.PierdeFoco(c);
        Refrescar();
    };
    filtro->Intro = [this](Control c) {
        // The answer leaves the inner lambda through r; Ignorada is what remains if the assignment
        // is not reached.
        RespuestaTecla r = RespuestaTecla::Ignorada;
        Actuar([&] { r = modelo_.Intro(c); });
        return r;
    };
}

void VentanaDatosBasicos::AlMostrar() {
    // Each time the window is shown: the scenario's values, the name box
    // with the focus.
    Actuar([&] { modelo_.Mostrar(); });
}

// A focus value that belongs to none of these five controls leaves w null, and Enfocar is called
// with that null.
void VentanaDatosBasicos::AplicarFoco() {
    QWidget* w = nullptr;
    switch (modelo_.Foco()) {
        case Control::txtNombre: w = txtNombre_; break;
        case Control::mskfNacimiento: w = mskfNacimiento_; break;
        case Control::mskfJubilacion: w = mskfJubilacion_; break;
        case Control::cmdSiguiente: w = cmdSiguiente_; break;
        case Control::cmdAnterior: w = cmdAnterior_; break;
        default: break;
    }
    filtro_->Enfocar(w);
}

void VentanaDatosBasicos::Refrescar() {
    // The three boxes stay silent until the function returns, so writing the model's texts cannot
    // come back as a change.
    const QSignalBlocker b1(txtNombre_), b2(mskfNacimiento_), b3(mskfJubilacion_);
    PonerTexto(*txtNombre_, modelo_.txtNombre());
    PonerTextoFecha(*mskfNacimiento_, modelo_.mskfNacimiento());
    PonerTextoFecha(*mskfJubilacion_, modelo_.mskfJubilacion());
}

void VentanaDatosBasicos::closeEvent(QCloseEvent* e) {
    // The event is refused in both cases, so Qt does not close the window by itself. If the save
    // fails, the window is therefore still there with its scenario. Once Terminado is set, the
    // model is not asked to save again.
    e->ignore();
    if (!nav_.Estado().Terminado) modelo_.Cerrar();
}

}  // namespace jub
