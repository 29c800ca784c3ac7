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
#include "ui/ventanas/controles.h"

namespace jub {

VentanaDatosBasicos::VentanaDatosBasicos(Navegacion& nav, ReceptorDatosBasicos* receptor, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, receptor) {
    using M = ModeloDatosBasicos;
    setWindowTitle(aQt(M::kTituloVentana));
    FondoVentana(*this);
    auto* todo = new QVBoxLayout(this);
    todo->setContentsMargins(16, 10, 16, 12);

    auto* arriba = new QHBoxLayout;
    arriba->addWidget(NuevaCabecera(M::kCabecera));
    arriba->addStretch(1);
    auto* tlbDatosBasicos = NuevaBarra();
    tlbDatosBasicos->setObjectName("tlbDatosBasicos");
    NuevoBotonBarra(*tlbDatosBasicos, M::kCancelar.clave, M::kCancelar.clave, M::kCancelar.ayuda,
                    style()->standardIcon(QStyle::SP_DialogCancelButton));
    NuevoBotonBarra(*tlbDatosBasicos, M::kSalir.clave, M::kSalir.clave, M::kSalir.ayuda,
                    style()->standardIcon(QStyle::SP_DialogCloseButton));
    arriba->addWidget(tlbDatosBasicos);
    todo->addLayout(arriba);
    todo->addStretch(1);

    auto* cajas = new QGridLayout;
    txtNombre_ = new QLineEdit;
    txtNombre_->setObjectName("txtNombre");
    txtNombre_->setMaxLength(static_cast<int>(M::kMaxNombre));
    txtNombre_->setMinimumWidth(380);
    mskfNacimiento_ = NuevaCajaFecha();
    mskfNacimiento_->setObjectName("mskfNacimiento");
    mskfJubilacion_ = NuevaCajaFecha();
    mskfJubilacion_->setObjectName("mskfJubilacion");
    for (QLineEdit* f : {mskfNacimiento_, mskfJubilacion_}) f->setFixedWidth(110);
    cajas->addWidget(new QLabel(aQt(M::kEtiquetaNombre)), 0, 0);
    cajas->addWidget(txtNombre_, 0, 1);
    cajas->addWidget(new QLabel(aQt(M::kEtiquetaNacimiento)), 1, 0);
    cajas->addWidget(mskfNacimiento_, 1, 1, Qt::AlignLeft);
    cajas->addWidget(new QLabel(aQt(M::kEtiquetaJubilacion)), 2, 0);
    cajas->addWidget(mskfJubilacion_, 2, 1, Qt::AlignLeft);
    cajas->setVerticalSpacing(14);
    cajas->setHorizontalSpacing(16);
    auto* centro = new QHBoxLayout;
    centro->addStretch(1);
    centro->addLayout(cajas);
    centro->addStretch(1);
    todo->addLayout(centro);
    todo->addStretch(2);

    auto* botones = new QHBoxLayout;
    cmdAnterior_ = NuevoBoton(M::kCmdAnterior);
    cmdAnterior_->setObjectName("cmdAnterior");
    cmdSiguiente_ = NuevoBoton(M::kCmdSiguiente);
    cmdSiguiente_->setObjectName("cmdSiguiente");
    botones->addStretch(1);
    botones->addWidget(cmdAnterior_);
    botones->addWidget(cmdSiguiente_);
    todo->addLayout(botones);

    setTabOrder(txtNombre_, mskfNacimiento_);
    setTabOrder(mskfNacimiento_, mskfJubilacion_);
    setTabOrder(mskfJubilacion_, cmdSiguiente_);
    setTabOrder(cmdSiguiente_, cmdAnterior_);

    connect(tlbDatosBasicos, &QToolBar::actionTriggered, this,
            [this](QAction* a) { actuar([&] { modelo_.PulsarBoton(deQt(a->data().toString())); }); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { actuar([&] { modelo_.ContinuarDatosBasicos(); }); });
    connect(cmdAnterior_, &QPushButton::clicked, this, [this] { actuar([&] { modelo_.Anterior(); }); });
    connect(txtNombre_, &QLineEdit::textEdited, this,
            [this](const QString& t) { modelo_.CambiarNombre(deQt(t)); });
    connect(mskfNacimiento_, &QLineEdit::textEdited, this,
            [this] { modelo_.CambiarNacimiento(TextoCajaFecha(*mskfNacimiento_)); });
    connect(mskfJubilacion_, &QLineEdit::textEdited, this,
            [this] { modelo_.CambiarJubilacion(TextoCajaFecha(*mskfJubilacion_)); });

    filtro_ = new FiltroEntrada(this);
    auto* filtro = filtro_;
    filtro->Vigilar(txtNombre_, Control::txtNombre);
    filtro->Vigilar(mskfNacimiento_, Control::mskfNacimiento);
    filtro->Vigilar(mskfJubilacion_, Control::mskfJubilacion);
    filtro->TomaFoco = [this](Control c) { modelo_.TomaFoco(c); };
    filtro->PierdeFoco = [this](Control c) {
        modelo_.PierdeFoco(c);
        Refrescar();
    };
    filtro->Intro = [this](Control c) {
        RespuestaTecla r = RespuestaTecla::Ignorada;
        actuar([&] { r = modelo_.Intro(c); });
        return r;
    };
}

void VentanaDatosBasicos::AlMostrar() {
    // Each time the window is shown: the scenario's values, the name box
    // with the focus.
    actuar([&] { modelo_.Mostrar(); });
}

void VentanaDatosBasicos::actuar(const std::function<void()>& accion) {
    accion();
    Refrescar();
    if (isVisible()) ponerFoco();
}

void VentanaDatosBasicos::ponerFoco() {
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
    const QSignalBlocker b1(txtNombre_), b2(mskfNacimiento_), b3(mskfJubilacion_);
    PonerTexto(*txtNombre_, modelo_.txtNombre());
    PonerTextoFecha(*mskfNacimiento_, modelo_.mskfNacimiento());
    PonerTextoFecha(*mskfJubilacion_, modelo_.mskfJubilacion());
}

void VentanaDatosBasicos::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!nav_.Estado().Terminado) modelo_.Cerrar();
}

}  // namespace jub
