/*
 * Builds the introduction window around a stack of two pages, the cover with its labels and the
 * note, with one button below that switches between them. Clicks go to ModeloIntroduc, and
 * Refrescar reads its flags and caption back to choose the page. The version, rules and note texts
 * are put in at construction only, since the model does not change them later.
 */
#include "ui/screens/frmIntroduc/ventana.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/services/navegacion.h"
#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

// Makes a centred, wrapping label whose size is relative to the default font: with a 9 point
// default, the title's increase of 8 gives 17 points. The label has no parent until a layout takes
// it.
QLabel* etiqueta(std::string_view texto, int aumento = 0, bool negrita = false) {
    auto* l = new QLabel(Q(texto));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    // With neither an increase nor bold, no font is set, and the label goes on following its
    // parent's font.
    if (aumento || negrita) {
        QFont f = l->font();
        f.setPointSize(f.pointSize() + aumento);
        f.setBold(negrita);
        l->setFont(f);
    }
    return l;
}

}  // namespace

VentanaIntroduc::VentanaIntroduc(Navegacion& nav, const TextosVersion& textos, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, textos) {
    const Marco m = PrepararVentana(*this, ModeloIntroduc::kTituloVentana);
    // This window puts no buttons in the toolbar that PrepararVentana supplies, so it is hidden.
    m.barra->hide();
    QVBoxLayout* todo = m.cuerpo;

    // The panel: the labels, or the note covering them.
    auto* marco = new QFrame;
    marco->setFrameShape(QFrame::StyledPanel);
    marco->setFrameShadow(QFrame::Sunken);
    auto* dentro = new QVBoxLayout(marco);
    // The order of adding fixes the page numbers that Refrescar relies on: the cover is 0 and the
    // note is 1.
    panel_ = new QStackedLayout;
    dentro->addLayout(panel_, 1);

    auto* portada = new QWidget;
    auto* etiquetas = new QVBoxLayout(portada);
    auto* lblTitulo = etiqueta(ModeloIntroduc::kLblTitulo, 8, true);
    // Starting from the label's own font keeps the size and bold that etiqueta gave it; only the
    // underline is added.
    QFont subrayada = lblTitulo->font();
    subrayada.setUnderline(true);
    lblTitulo->setFont(subrayada);
    lblTitulo->setObjectName("lblTitulo");
    etiquetas->addStretch(1);
    etiquetas->addWidget(lblTitulo);
    auto* lblVersion = etiqueta(modelo_.lblVersion(), 2);
    lblVersion->setObjectName("lblVersion");
    etiquetas->addWidget(lblVersion);
    etiquetas->addSpacing(18);
    etiquetas->addWidget(etiqueta(ModeloIntroduc::kLblDescripcion, 2));
    auto* lblNormativa = etiqueta(modelo_.lblNormativa(), 1, true);
    lblNormativa->setObjectName("lblNormativa");
    etiquetas->addWidget(lblNormativa);
    etiquetas->addStretch(1);
    lblPrimeraVez_ = etiqueta(ModeloIntroduc::kLblPrimeraVez);
    lblPrimeraVez_->setObjectName("lblPrimeraVez");
    etiquetas->addWidget(lblPrimeraVez_);
    panel_->addWidget(portada);

    auto* fraNota = new QWidget;
    fraNota->setObjectName("fraNota");
    auto* nota = new QVBoxLayout(fraNota);
    auto* cabecera = etiqueta(ModeloIntroduc::kCabeceraNota, 6, true);
    // White over its grey shadow, on a darker band of the window's colour
    // so that it reads.
    cabecera->setStyleSheet("color: white; background-color: rgb(150, 165, 120); padding: 6px;");
    auto* sombra = new QGraphicsDropShadowEffect(cabecera);
    sombra->setOffset(2, 2);
    // Without blur the shadow keeps a hard edge, shifted two pixels right and down.
    sombra->setBlurRadius(0);
    sombra->setColor(QColor(110, 110, 110));
    cabecera->setGraphicsEffect(sombra);
    nota->addWidget(cabecera);
    // The model separates lines with CR LF and Qt's text uses a single LF, so the four characters
    // between two paragraphs become two.
    auto* txtCuadro1 = new QPlainTextEdit(Q(modelo_.txtCuadro1()).replace("\r\n", "\n"));
    txtCuadro1->setObjectName("txtCuadro1");
    txtCuadro1->setReadOnly(true);
    txtCuadro1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nota->addWidget(txtCuadro1, 1);
    panel_->addWidget(fraNota);

    cmdNota_ = new QPushButton;
    cmdNota_->setObjectName("cmdNota");
    cmdNota_->setAutoDefault(true);
    cmdNota_->setMinimumWidth(200);
    dentro->addWidget(cmdNota_, 0, Qt::AlignCenter);
    todo->addWidget(marco, 1);

    const Pie pie = NuevoPie(*this, m, ModeloIntroduc::kCmdAnterior, ModeloIntroduc::kCmdSiguiente);
    // Set once and not in Refrescar, because the model's answer is constantly false; for the same
    // reason the button gets no slot and no member.
    pie.anterior->setEnabled(modelo_.cmdAnteriorHabilitado());
    cmdSiguiente_ = pie.siguiente;

    connect(cmdNota_, &QPushButton::clicked, this, [this] { Actuar([this] { modelo_.PulsarNota(); }); });
    // Going on and Esc change nothing that this window shows, so they call the model directly,
    // unlike the note button.
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { modelo_.Siguiente(); });
    // With the window as parent, the shortcut works whichever of its controls has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { modelo_.Esc(); });
    // Has to come last: it uses the four widget members set above, and it gives the note button
    // its first caption.
    Refrescar();
}

void VentanaIntroduc::Refrescar() {
    panel_->setCurrentIndex(modelo_.fraNotaVisible() ? 1 : 0);
    lblPrimeraVez_->setVisible(modelo_.lblPrimeraVezVisible());
    cmdNota_->setText(Q(modelo_.cmdNota()));
    cmdSiguiente_->setEnabled(modelo_.cmdSiguienteHabilitado());
}

void VentanaIntroduc::AlMostrar() {
    Repintar();
    // The first time, "Siguiente >>" has the focus; coming back, the window
    // is as it was left.
    if (!mostrada_) cmdSiguiente_->setFocus();
    mostrada_ = true;
}

void VentanaIntroduc::closeEvent(QCloseEvent* e) {
    // Refusing the event leaves the closing to the model, which ends the program. The test of
    // Terminado keeps a close event that arrives during that ending from asking for it a second
    // time.
    e->ignore();
    if (!nav_.Estado().Terminado) modelo_.Cerrar();
}

}  // namespace jub
