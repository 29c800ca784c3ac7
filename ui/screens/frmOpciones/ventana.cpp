// The retirement modality window: the modalities of the body of law applied,
// the spouse, the kept percentage, the cessation and the explanations.
#include "engine/modalidades.h"
#include "ui/screens/frmOpciones/ventana.h"

#include <QGridLayout>

#include <QCheckBox>

#include <QSpinBox>

#include <QComboBox>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "startup/archivos.h"
#include "startup/mensajes.h"
#include "startup/version.h"
#include "ui/screens/modelo_comun.h"
#include "ui/services/ayuda.h"
#include "ui/ventanas/piezas.h"

namespace jub {

namespace {

// Builds a word-wrapped label owned by its parent widget. The wrapping matters to Refrescar, which
// asks lblParcial_ for its height at a given width.
QLabel* Explicacion(QWidget* padre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// All the widgets are built once here, including the frames that only some cases show; Refrescar
// later decides what is visible and what each one holds. The handlers keep no answers of their
// own: they pass the user's action to modelo_, and the widgets are set again from the model.
VentanaOpciones::VentanaOpciones(Navegacion& nav, QWidget* padre) : VentanaAsistente(padre), nav_(nav), modelo_(nav) {
    setObjectName("frmOpciones");
    const Marco marco = PrepararVentana(*this, ModeloOpciones::kTitulo);
    QToolBar* barra = marco.barra;
    barra->setObjectName("tlbOpciones");
    // The help entries, in a menu under the toolbar's "Ayuda".
    auto* menuAyuda = new QMenu(this);
    menuAyuda->setObjectName("mnuAyuda");
    QAction* contenido = menuAyuda->addAction(Q("&Contenido de la ayuda"));
    contenido->setObjectName("ContenidoAyuda");
    QAction* estaVentana = menuAyuda->addAction(Q("Ayuda de esta &ventana\tF1"));
    estaVentana->setObjectName("AyudaVentana");
    QAction* acercaDe = menuAyuda->addAction(Q("Acerca &de..."));
    acercaDe->setObjectName("AcercaDe");
    QAction* ayuda = NuevoBotonBarra(*barra, "Ayuda", "Ayuda",
                                     "Contenido de la ayuda, ayuda de esta ventana y versión del programa",
                                     QStyle::SP_DialogHelpButton);
    connect(ayuda, &QAction::triggered, this, [barra, ayuda, menuAyuda] {
        // The menu opens at the lower left corner of the button. widgetForAction can return null,
        // and then the toolbar's own corner is used.
        QWidget* boton = barra->widgetForAction(ayuda);
        menuAyuda->popup(boton ? boton->mapToGlobal(QPoint(0, boton->height())) : barra->mapToGlobal(QPoint()));
    });
    connect(contenido, &QAction::triggered, this, [this] { emit IndiceAyudaPedido(); });
    // As the F1 key: the help of this window.
    connect(estaVentana, &QAction::triggered, this, [this] {
        // sendEvent delivers the key before it returns, so the event can live on the stack.
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(this, &f1);
    });
    connect(acercaDe, &QAction::triggered, this,
            [] { Dialogo().Informar(TextoAcercaDe(Version(), RutaBaseDatos()), kTituloAcercaDe); });
    barra->addSeparator();
    QAction* salir = NuevoBotonBarra(*barra, "Salir", "Salir", "Salir de la aplicación", QStyle::SP_DialogCloseButton);
    connect(salir, &QAction::triggered, this, [this] { Actuar([&] { modelo_.Salir(); }); });

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    marco.cuerpo->addLayout(cuerpo, 1);
    auto* izquierda = new QVBoxLayout;
    auto* derecha = new QVBoxLayout;
    cuerpo->addLayout(izquierda, 1);
    cuerpo->addLayout(derecha, 1);

    auto* modalidad = new QGroupBox(Q("Seleccione la modalidad de jubilación"), this);
    modalidad->setObjectName("fraModalidad");
    // The layout installs itself on the group box through its parent argument. MostrarTabla gets
    // it back with layout() and casts it to QVBoxLayout, so the type must be the same in both
    // places.
    new QVBoxLayout(modalidad);
    fraModalidad_ = modalidad;
    // An option for every number any body of law has; MostrarTabla lays out
    // those of the body applied.
    for (std::size_t k = 1; k < optJubilacion_.size(); ++k) {
        // A number without a modality leaves its slot null, as slot 0 is, so loops over the whole
        // array must test the pointer.
        if (ModalidadDe(static_cast<int>(k)) == nullptr) continue;
        auto* o = new QRadioButton(modalidad);
        o->setObjectName(QString("optJubilacion%1").arg(k));
        // The model decides which option is selected, and it may be none. Qt refuses to uncheck
        // the checked button of an auto-exclusive group, so with exclusivity on, the
        // setChecked(false) calls in MostrarTabla and Refrescar would have no effect on it.
        o->setAutoExclusive(false);
        o->hide();
        // The clicked signal is used because setChecked does not emit it: Refrescar can set the
        // buttons without the model taking that for a choice. The number k is captured by value,
        // since the loop variable is gone when the click comes.
        connect(o, &QRadioButton::clicked, this,
                [this, k] { Actuar([&] { modelo_.ClicOpcion(static_cast<int>(k)); }); });
        optJubilacion_[k] = o;
    }
    izquierda->addWidget(modalidad);

    auto* familia = new QGroupBox(Q("Situación familiar"), this);
    auto* vf = new QVBoxLayout(familia);
    chkConyuge_ = new CasillaConyuge(Q(ModeloOpciones::kConyuge), familia);
    chkConyuge_->setObjectName("chkConyuge");
    chkConyuge_->setTristate(true);
    connect(chkConyuge_, &QCheckBox::clicked, this, [this] {
        // By now the box has already moved to its new state. From greyed, a click gives checked
        // and estado is 1; the next click gives unchecked and 0. Refrescar does the opposite
        // conversion, so the two must use the same codes.
        const int estado = chkConyuge_->checkState() == Qt::Checked ? 1
                           : chkConyuge_->checkState() == Qt::Unchecked ? 0
                                                                        : 2;
        Actuar([&] { modelo_.ClicConyuge(estado); });
    });
    vf->addWidget(chkConyuge_);
    // What the law of retirements from 2013 asks, only for those dates.
    fraLey2013_ = new QWidget(familia);
    fraLey2013_->setObjectName("fraLey2013");
    auto* gl = new QGridLayout(fraLey2013_);
    gl->setContentsMargins(0, 0, 0, 0);
    cboSexo_ = new QComboBox(fraLey2013_);
    cboSexo_->setObjectName("cboSexo");
    // The position in the list is the code the model uses: 0 not given, 1 man, 2 woman. The index
    // goes unchanged to CambiarSexo and comes back from cboSexo(), so the entries cannot be
    // reordered alone.
    cboSexo_->addItems({Q("Sin indicar"), Q("Hombre"), Q("Mujer")});
    auto* rotuloSexo = new QLabel(Q(ModeloOpciones::kSexo), fraLey2013_);
    rotuloSexo->setBuddy(cboSexo_);
    // The activated signal answers only to the user, so setCurrentIndex in Refrescar does not come
    // back here.
    connect(cboSexo_, &QComboBox::activated, this, [this](int i) { Actuar([&] { modelo_.CambiarSexo(i); }); });
    txtHijos_ = new QSpinBox(fraLey2013_);
    txtHijos_->setObjectName("txtHijos");
    // The same limits that CambiarHijos states. The spin box clamps what setValue gives it to this
    // range.
    txtHijos_->setRange(0, 20);
    txtHijos_->setToolTip(Q("Hijos nacidos o adoptados: cuentan para el complemento de la pensión de las mujeres "
                            "(y de los hombres que cumplen sus condiciones)"));
    auto* rotuloHijos = new QLabel(Q(ModeloOpciones::kHijos), fraLey2013_);
    rotuloHijos->setBuddy(txtHijos_);
    // Unlike the signals of the other boxes, valueChanged is also emitted when the program calls
    // setValue. The cargando_ flag, raised by Refrescar, tells those changes from the user's.
    connect(txtHijos_, &QSpinBox::valueChanged, this, [this](int n) {
        if (!cargando_) Actuar([&] { modelo_.CambiarHijos(n); });
    });
    chkClausula_ = new QCheckBox(Q(ModeloOpciones::kClausula), fraLey2013_);
    chkClausula_->setObjectName("chkClausula");
    chkClausula_->setToolTip(Q(ModeloOpciones::kAyudaClausula));
    chkClausula_->setWhatsThis(Q(ModeloOpciones::kAyudaClausula));
    chkClausula_->setStyleSheet("QCheckBox { spacing: 6px; }");
    connect(chkClausula_, &QCheckBox::clicked, this,
            [this](bool marcada) { Actuar([&] { modelo_.ClicClausula(marcada); }); });
    gl->addWidget(rotuloSexo, 0, 0);
    gl->addWidget(cboSexo_, 0, 1);
    gl->addWidget(rotuloHijos, 1, 0);
    gl->addWidget(txtHijos_, 1, 1);
    gl->addWidget(chkClausula_, 2, 0, 1, 3);
    // The empty third column takes the spare width, so the two boxes stay beside their captions
    // while the clause and its explanation span all three columns.
    gl->setColumnStretch(2, 1);
    auto* ayudaClausula = Explicacion(fraLey2013_, Q(ModeloOpciones::kAyudaClausula));
    ayudaClausula->setObjectName("lblAyudaClausula");
    gl->addWidget(ayudaClausula, 3, 0, 1, 3);
    vf->addWidget(fraLey2013_);
    izquierda->addWidget(familia);
    izquierda->addStretch(1);

    fraReduccionJornada_ = new QGroupBox(Q("Porcentaje de jornada"), this);
    fraReduccionJornada_->setObjectName("fraReduccionJornada");
    auto* hr = new QHBoxLayout(fraReduccionJornada_);
    hr->addWidget(new QLabel(Q("que mantiene"), fraReduccionJornada_));
    txtPorcentaje_ = new QLineEdit(fraReduccionJornada_);
    txtPorcentaje_->setObjectName("txtPorcentajeJubParcial");
    txtPorcentaje_->setAlignment(Qt::AlignCenter);
    txtPorcentaje_->setMaxLength(static_cast<int>(ModeloOpciones::kLongitudPorcentaje));
    txtPorcentaje_->setFixedWidth(60);
    // The window watches the focus entering and leaving the box in eventFilter, where the
    // percentage is checked.
    txtPorcentaje_->installEventFilter(this);
    // The textEdited signal is emitted for the user's typing and not for setText, so writing the
    // model's text back in Refrescar does not cause another change.
    connect(txtPorcentaje_, &QLineEdit::textEdited, this,
            [this](const QString& t) { Actuar([&] { modelo_.CambiarPorcentaje(t.toStdString()); }); });
    connect(txtPorcentaje_, &QLineEdit::returnPressed, this, [this] {
        // When the model swallows Enter, the focus is to move on to the next button, and that
        // would fire the FocusOut check. The flag has to be set before Repintar, ahead of any move
        // of the focus.
        if (modelo_.Intro(true)) salidaYaValidada_ = true;
        Repintar();
    });
    hr->addWidget(txtPorcentaje_);
    hr->addWidget(new QLabel("%", fraReduccionJornada_));
    hr->addStretch(1);
    derecha->addWidget(fraReduccionJornada_);

    fraCesePacto_ = new QGroupBox(Q("Seleccione en qué situación se encuentra"), this);
    fraCesePacto_->setObjectName("fraCesePacto");
    auto* gc = new QGridLayout(fraCesePacto_);
    // k is the cessation code: it picks the caption in kCeses, whose entry 0 is empty, and the
    // slot in optCeseForzoso_, whose slot 0 stays null. The grid row is k - 1.
    for (int k = 1; k <= 3; ++k) {
        const QString texto = Q(ModeloOpciones::kCeses[static_cast<std::size_t>(k)]);
        auto* o = new QRadioButton(fraCesePacto_);
        o->setObjectName(QString("optCeseForzoso%1").arg(k));
        o->setAutoExclusive(false);
        // The button itself carries no text, so the caption is given to it as its accessible name
        // for screen readers.
        o->setAccessibleName(texto);
        o->setToolTip(texto);
        // The long caption wraps in a label beside the button; a click on
        // it is a click on the button.
        auto* rotulo = Explicacion(fraCesePacto_, texto);
        // The buddy is how eventFilter finds the button that belongs to a clicked label; without
        // it or the filter installed below, clicks on the caption would do nothing.
        rotulo->setBuddy(o);
        rotulo->setObjectName(QString("lblCeseForzoso%1").arg(k));
        rotulo->installEventFilter(this);
        connect(o, &QRadioButton::clicked, this, [this, k] { Actuar([&] { modelo_.ClicCese(k); }); });
        optCeseForzoso_[static_cast<std::size_t>(k)] = o;
        gc->addWidget(o, k - 1, 0, Qt::AlignTop);
        gc->addWidget(rotulo, k - 1, 1);
    }
    gc->setColumnStretch(1, 1);
    derecha->addWidget(fraCesePacto_);

    auto* pacto = new QGroupBox(this);
    pacto->setObjectName("fraPactoColectivo");
    auto* vp = new QVBoxLayout(pacto);
    vp->addWidget(Explicacion(pacto, Q("Usted se encontrará en esta situación si su empresa, en cumplimiento de un pacto "
                                       "colectivo le ha pagado, en los 24 meses anteriores a la fecha en que solicite "
                                       "la pensión, una cantidad superior a la suma de:")));
    auto* caja = new QFrame(pacto);
    caja->setFrameShape(QFrame::Box);
    auto* vc = new QVBoxLayout(caja);
    vc->addWidget(Explicacion(caja, Q("- La prestación por desempleo que le hubiera correspondido en la fecha en que "
                                      "cesó en el trabajo.")));
    vc->addWidget(Explicacion(caja, Q("- La cuota del convenio especial que ha ingresado durante los 24 meses "
                                      "anteriores a la solicitud de la pensión.")));
    vp->addWidget(caja);
    fraPactoColectivo_ = pacto;
    derecha->addWidget(pacto);

    auto* parcial = new QGroupBox(this);
    parcial->setObjectName("fraParcial");
    auto* vpar = new QVBoxLayout(parcial);
    // Starts empty; Refrescar puts the model's explanation in it and adjusts its height.
    lblParcial_ = Explicacion(parcial, {});
    lblParcial_->setObjectName("lblParcial");
    lblParcial_->setStyleSheet("color: rgb(160, 0, 0);");
    vpar->addWidget(lblParcial_);
    fraParcial_ = parcial;
    derecha->addWidget(parcial);
    derecha->addStretch(1);

    const Pie pie = NuevoPie(*this, marco, "<< Anterior", "Siguiente >>");
    lblNombre_ = pie.nombre;
    lblNtoJub_ = pie.ntoJub;
    cmdSiguiente_ = pie.siguiente;
    connect(pie.anterior, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Anterior(); }); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Siguiente(); }); });

    // The model is loaded only when there is a scenario to load. Refrescar comes last because it
    // uses the widgets created above without testing their pointers.
    if (nav_.Supuesto()) modelo_.Cargar();
    Refrescar();
}

void VentanaOpciones::AlMostrar() {
    // The focus starts on the first thing to choose: the modality selected,
    // or the first one offered.
    QRadioButton* primera = nullptr;
    // The first open option is kept until a selected one turns up. If 1 is closed, 2 open and 3
    // open and selected, primera goes from 2 to 3 and the loop ends. An option that is selected
    // but closed is passed over, as a disabled button cannot take the focus.
    for (const Modalidad& m : modelo_.Modalidades()) {
        QRadioButton* o = optJubilacion_[static_cast<std::size_t>(m.numero)];
        if (!modelo_.OpcionHabilitada(m.numero)) continue;
        if (!primera || modelo_.OpcionSeleccionada(m.numero)) primera = o;
        if (modelo_.OpcionSeleccionada(m.numero)) break;
    }
    if (primera) primera->setFocus(Qt::OtherFocusReason);
    else cmdSiguiente_->setFocus(Qt::OtherFocusReason);
    // Activar comes after the focus is placed, because it may show a warning.
    Actuar([&] { modelo_.Activar(); });
}

// Lays out the modality options again when the body of law applied changes, for example after the
// transitional clause is declared. The buttons are reused: only their text, place and visibility
// change, so their connections stay valid.
void VentanaOpciones::MostrarTabla() {
    const std::span<const Modalidad> tabla = modelo_.Modalidades();
    // A table is recognised by the address of its first element, not by its contents. Returning
    // early keeps the layout and the Tab order untouched in the refreshes where the table is the
    // same.
    if (tablaMostrada_ == tabla.data()) return;
    tablaMostrada_ = tabla.data();
    auto* vm = static_cast<QVBoxLayout*>(fraModalidad_->layout());
    for (QRadioButton* o : optJubilacion_)
        if (o) {
            // Every button is taken out first, as two tables may differ in both members and order.
            // Leaving the layout does not hide a widget, hence hide(). The check is cleared
            // because Refrescar only sets it on the options of the current table.
            vm->removeWidget(o);
            o->hide();
            o->setChecked(false);
        }
    // In the table's order, with its captions; Tab goes through them in
    // that order.
    QWidget* anterior = nullptr;
    for (const Modalidad& m : tabla) {
        // The modality's number, not its position in the table, is the index. Each number listed
        // needs the button the constructor made for it.
        QRadioButton* o = optJubilacion_[static_cast<std::size_t>(m.numero)];
        o->setText(Q(m.titulo));
        vm->addWidget(o);
        o->show();
        if (anterior) QWidget::setTabOrder(anterior, o);
        anterior = o;
    }
    // Tab goes from the last option to the spouse box. With an empty table there is nothing to
    // link.
    if (anterior) QWidget::setTabOrder(anterior, chkConyuge_);
}

// Copies the model's whole state to the widgets, so it can run after any action without knowing
// what changed. MostrarTabla goes first because the loop below expects the buttons of the current
// table to be in place. Nothing here reads a widget back into the model.
void VentanaOpciones::Refrescar() {
    MostrarTabla();
    for (const Modalidad& m : modelo_.Modalidades()) {
        const int k = m.numero;
        QRadioButton* o = optJubilacion_[static_cast<std::size_t>(k)];
        o->setEnabled(modelo_.OpcionHabilitada(k));
        o->setChecked(modelo_.OpcionSeleccionada(k));
        // An open option has an empty reason, which leaves it without a tooltip.
        o->setToolTip(Q(modelo_.MotivoOpcion(k)));
    }
    for (int k = 1; k <= 3; ++k) optCeseForzoso_[static_cast<std::size_t>(k)]->setChecked(modelo_.CeseSeleccionado(k));
    const int conyuge = modelo_.chkConyuge();
    chkConyuge_->setCheckState(conyuge == 1 ? Qt::Checked : conyuge == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
    chkConyuge_->setEnabled(modelo_.chkConyugeHabilitado());
    fraLey2013_->setVisible(modelo_.fraLey2013Visible());
    // setValue emits valueChanged before it returns, so the flag only needs to cover these calls.
    // Without it, showing the number of children would count as the user changing it.
    cargando_ = true;
    cboSexo_->setCurrentIndex(modelo_.cboSexo());
    txtHijos_->setValue(modelo_.txtHijos());
    cargando_ = false;
    chkClausula_->setChecked(modelo_.chkClausula());
    fraReduccionJornada_->setVisible(modelo_.fraReduccionJornadaVisible());
    fraCesePacto_->setVisible(modelo_.fraCesePactoVisible());
    fraPactoColectivo_->setVisible(modelo_.fraPactoColectivoVisible());
    fraParcial_->setVisible(modelo_.fraParcialVisible());
    const QString porcentaje = Q(modelo_.txtPorcentajeJubParcial());
    // Writing the text again would send the cursor to the end and drop the selection. While the
    // user types, the model usually holds the same text, and the box is left alone.
    if (txtPorcentaje_->text() != porcentaje) txtPorcentaje_->setText(porcentaje);
    // The text goes in before its height is measured. A frame 300 wide gives a label width of 276;
    // one of 40 or less has not been laid out to a useful width, and 380 is used instead.
    lblParcial_->setText(Q(SinBlancoInicial(modelo_.lblParcial())));
    // The wrapped explanation takes the height it needs at the frame's width.
    const int ancho = fraParcial_->width() > 40 ? fraParcial_->width() - 24 : 380;
    // An empty explanation has no height for any width (-1).
    lblParcial_->setMinimumHeight(std::max(0, lblParcial_->heightForWidth(ancho)));
    // The inner layout is recalculated before the window's, so that the new minimum height counts
    // at once in the outer one.
    fraParcial_->layout()->activate();
    layout()->activate();
    lblNombre_->setText(Q(modelo_.lblNombre));
    lblNtoJub_->setText(Q(modelo_.lblNtoJub));
}

void VentanaOpciones::AplicarFoco() {
    // The model's request for the focus is carried out once.
    const ModeloOpciones::Foco foco = modelo_.foco;
    // The request is cleared before setFocus, not after: moving the focus can run eventFilter at
    // once, and a new request made there would be lost if it were cleared later.
    modelo_.foco = ModeloOpciones::Foco::Ninguno;
    // A request for the box while its frame is hidden is dropped.
    if (foco == ModeloOpciones::Foco::txtPorcentajeJubParcial && txtPorcentaje_->isVisible()) {
        // The person is back in the box, so the next time they leave it the text must be checked
        // again, even if an earlier Enter had left the flag set.
        salidaYaValidada_ = false;
        txtPorcentaje_->setFocus();
        txtPorcentaje_->selectAll();
    } else if (foco == ModeloOpciones::Foco::cmdSiguiente) {
        cmdSiguiente_->setFocus();
    }
}

// Handles the focus of the percentage box and the clicks on the cessation captions. The event is
// then passed to the base class whatever was done here, so the box and the labels still react in
// their usual way.
bool VentanaOpciones::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == txtPorcentaje_) {
        if (evento->type() == QEvent::FocusIn) {
            // The selection waits for the event loop: when a mouse press gives the focus, the
            // press itself then places the cursor and would undo a selection made now.
            QTimer::singleShot(0, txtPorcentaje_, [this] { txtPorcentaje_->selectAll(); });
        } else if (evento->type() == QEvent::FocusOut) {
            const Qt::FocusReason razon = static_cast<QFocusEvent*>(evento)->reason();
            // A message box or another window taking the focus is not the
            // user leaving the box.
            const bool deVentana = razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason;
            // The flag serves for one exit only. It is tested before the reason, so whichever
            // FocusOut comes first uses it up.
            if (salidaYaValidada_) {
                salidaYaValidada_ = false;
            } else if (!deVentana && !validando_ && txtPorcentaje_->isVisible()) {
                // If the check itself leads to another FocusOut, the flag keeps a second check
                // from starting inside the first.
                validando_ = true;
                // The widget taking the focus is already known: a modality
                // option clicked on is the person choosing another modality.
                int destino = 0;
                for (const Modalidad& m : modelo_.Modalidades())
                    if (QApplication::focusWidget() == optJubilacion_[static_cast<std::size_t>(m.numero)])
                        destino = m.numero;
                // A destino of 0 means the focus went somewhere other than a modality option;
                // clicking the option for modality 3 gives 3, which lets the model accept the exit
                // unchecked. On refusal only a request is noted here, and AplicarFoco moves the
                // focus.
                if (!modelo_.PorcentajePierdeFoco(destino))
                    modelo_.foco = ModeloOpciones::Foco::txtPorcentajeJubParcial;
                validando_ = false;
                // Repainting is put off until the focus change under way has finished, as it may
                // move the focus or hide the box.
                QTimer::singleShot(0, this, [this] { Repintar(); });
            }
        }
    } else if (evento->type() == QEvent::MouseButtonRelease) {
        // click() emits the same signal as pressing the button, so the choice reaches ClicCese by
        // the usual path.
        if (auto* rotulo = qobject_cast<QLabel*>(objeto); rotulo && rotulo->buddy())
            if (auto* o = qobject_cast<QRadioButton*>(rotulo->buddy()); o && o->isEnabled()) o->click();
    }
    return VentanaAsistente::eventFilter(objeto, evento);
}

// The model decides whether the window may close. Repintar runs in both cases, before the event is
// answered, so that what Cerrar changed in the model is shown when the window stays open.
void VentanaOpciones::closeEvent(QCloseEvent* evento) {
    const bool cerrar = modelo_.Cerrar();
    Repintar();
    if (cerrar)
        evento->accept();
    else
        evento->ignore();
}

// The window is created without a parent widget, so the returned pointer is its only owner. It
// keeps a reference to nav, which must outlive it.
std::unique_ptr<VentanaAsistente> CrearVentanaOpciones(Navegacion& nav) {
    return std::make_unique<VentanaOpciones>(nav);
}

}  // namespace jub
