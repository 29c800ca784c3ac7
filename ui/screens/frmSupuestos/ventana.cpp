/*
 * Draws the scenario list and its entry area in Qt widgets and turns the user's actions into calls
 * on modelo_, which holds the state and takes the decisions. The constructor builds the widgets
 * and connects them; list rows are loaded later, on the first AlMostrar. Buttons, double clicks,
 * header clicks, Enter, Esc and Delete go through Actuar, while typing, selecting a row and
 * leaving a box call the model and then Refrescar directly. Refrescar copies the model's state
 * back to the widgets, with signals blocked where a write could otherwise return as a user action.
 */
#include "ui/screens/frmSupuestos/ventana.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/services/navegacion.h"
#include "ui/ventanas/piezas.h"

namespace jub {

VentanaSupuestos::VentanaSupuestos(Navegacion& nav, ReceptorDatosBasicos* receptor, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, receptor) {
    using M = ModeloSupuestos;
    const Marco m = PrepararVentana(*this, M::kTituloVentana);
    QVBoxLayout* todo = m.cuerpo;
    QToolBar* tlbSupuestos = m.barra;
    tlbSupuestos->setObjectName("tlbSupuestos");
    // Same order as ModeloSupuestos::Boton, whose values start at 1: btnAbrir is 2, so it takes
    // iconos[1] and is stored in botones_[1]. A new button needs an entry here, in the enum and in
    // both five-element arrays.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_FileIcon, QStyle::SP_DialogOpenButton,
                                             QStyle::SP_TrashIcon, QStyle::SP_DialogCancelButton,
                                             QStyle::SP_DialogCloseButton};
    for (int n = M::btnNuevo; n <= M::btnSalir; ++n) {
        const auto& b = modelo_.BotonSupuestos(n);
        QAction* a = NuevoBotonBarra(*tlbSupuestos, b.clave, b.titulo, b.ayuda, iconos[n - 1]);
        // A click toggles a checkable action by itself; Refrescar then sets it to the model's
        // pulsado.
        if (n == M::btnNuevo) a->setCheckable(true);
        botones_[static_cast<std::size_t>(n - 1)] = a;
    }

    // The entry area of a new scenario.
    auto* entrada = new QHBoxLayout;
    auto* cajas = new QGridLayout;
    txtNombre_ = new QLineEdit;
    txtNombre_->setObjectName("txtNombre");
    txtNombre_->setMaxLength(static_cast<int>(M::kMaxNombre));
    mskfNacimiento_ = NuevaCajaFecha();
    mskfNacimiento_->setObjectName("mskfNacimiento");
    mskfJubilacion_ = NuevaCajaFecha();
    mskfJubilacion_->setObjectName("mskfJubilacion");
    cajas->addWidget(new QLabel(Q(M::kEtiquetaNombre)), 0, 0);
    cajas->addWidget(txtNombre_, 0, 1, 1, 3);
    cajas->addWidget(new QLabel(Q(M::kEtiquetaNacimiento)), 1, 0);
    cajas->addWidget(mskfNacimiento_, 1, 1);
    cajas->addWidget(new QLabel(Q(M::kEtiquetaJubilacion)), 1, 2, Qt::AlignRight);
    cajas->addWidget(mskfJubilacion_, 1, 3);
    cajas->setColumnStretch(1, 1);
    entrada->addLayout(cajas, 1);
    auto* tlbGuardar = NuevaBarra();
    tlbGuardar->setObjectName("tlbGuardar");
    guardar_ = NuevoBotonBarra(*tlbGuardar, M::kClaveGuardar, M::kTituloGuardar, M::kAyudaGuardar,
                               QStyle::SP_DialogSaveButton);
    entrada->addSpacing(12);
    entrada->addWidget(tlbGuardar);
    todo->addLayout(entrada);

    todo->addSpacing(6);
    todo->addWidget(new QLabel(Q(M::kEtiquetaLista)));
    lvwSupuestos_ = new QTreeWidget;
    lvwSupuestos_->setObjectName("lvwSupuestos");
    lvwSupuestos_->setRootIsDecorated(false);
    lvwSupuestos_->setUniformRowHeights(true);
    lvwSupuestos_->setAllColumnsShowFocus(true);
    lvwSupuestos_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwSupuestos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model does the sorting. A row's position in the widget must equal its index in Filas(),
    // because selection and double click pass that position to the model.
    lvwSupuestos_->setSortingEnabled(false);
    QStringList cabeceras;
    for (auto c : M::kCabeceras) cabeceras << Q(c);
    lvwSupuestos_->setHeaderLabels(cabeceras);
    // Columns 3 to 10 are hidden rather than left out, so widget column numbers match the Columna
    // values, and the section number of a header click can go to the model unchanged.
    for (int c = M::kColumnasVisibles; c < M::kNumColumnas; ++c) lvwSupuestos_->setColumnHidden(c, true);
    lvwSupuestos_->header()->setSectionsClickable(true);
    lvwSupuestos_->header()->setStretchLastSection(false);
    lvwSupuestos_->header()->setSectionResizeMode(M::colNombre, QHeaderView::Stretch);
    lvwSupuestos_->setColumnWidth(M::colNacimiento, 140);
    lvwSupuestos_->setColumnWidth(M::colJubilacion, 140);
    // The list's focus and Delete key reach eventFilter this way; the three entry boxes are
    // watched by filtro_ instead.
    lvwSupuestos_->installEventFilter(this);
    todo->addWidget(lvwSupuestos_, 1);

    const Pie pie = NuevoPie(*this, m, M::kCmdAnterior, M::kCmdSiguiente);
    cmdAnterior_ = pie.anterior;
    cmdSiguiente_ = pie.siguiente;

    setTabOrder(txtNombre_, mskfNacimiento_);
    setTabOrder(mskfNacimiento_, mskfJubilacion_);
    setTabOrder(mskfJubilacion_, lvwSupuestos_);
    setTabOrder(lvwSupuestos_, cmdAnterior_);
    setTabOrder(cmdAnterior_, cmdSiguiente_);

    // ---- Events forwarded to the model ----
    connect(tlbSupuestos, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Actuar([&] { modelo_.PulsarBoton(S(a->data().toString())); }); });
    // This bar has a single button, so the action need not be looked at.
    connect(tlbGuardar, &QToolBar::actionTriggered, this, [this] { Actuar([&] { modelo_.PulsarGuardar(); }); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Siguiente(); }); });
    connect(cmdAnterior_, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Anterior(); }); });
    // textEdited is emitted for the user's typing and not for setText, so text written by the
    // program does not come back as an edit.
    connect(txtNombre_, &QLineEdit::textEdited, this, [this](const QString& t) {
        modelo_.CambiarNombre(S(t));
        Refrescar();
    });
    connect(mskfNacimiento_, &QLineEdit::textEdited, this, [this] {
        modelo_.CambiarNacimiento(TextoCajaFecha(*mskfNacimiento_));
        Refrescar();
    });
    connect(mskfJubilacion_, &QLineEdit::textEdited, this, [this] {
        modelo_.CambiarJubilacion(TextoCajaFecha(*mskfJubilacion_));
        Refrescar();
    });
    // Without a current item indexOfTopLevelItem would give -1, which the cast would turn into a
    // huge index; hence the early return.
    connect(lvwSupuestos_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* actual) {
        if (!actual) return;
        modelo_.SeleccionarFila(static_cast<std::size_t>(lvwSupuestos_->indexOfTopLevelItem(actual)));
        Refrescar();
    });
    // The row number is taken before the action runs, since a rebuild of the list in pintarLista
    // deletes the item that fila points to.
    connect(lvwSupuestos_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* fila) {
        const auto n = static_cast<std::size_t>(lvwSupuestos_->indexOfTopLevelItem(fila));
        Actuar([&] { modelo_.DobleClic(n); });
    });
    connect(lvwSupuestos_->header(), &QHeaderView::sectionClicked, this,
            [this](int columna) { Actuar([&] { modelo_.OrdenarPorColumna(columna); }); });
    // A shortcut has window scope by default, so Esc works whichever control of the window has the
    // focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { Actuar([&] { modelo_.Esc(); }); });

    filtro_ = new FiltroEntrada(this);
    filtro_->Vigilar(txtNombre_, Control::txtNombre);
    filtro_->Vigilar(mskfNacimiento_, Control::mskfNacimiento);
    filtro_->Vigilar(mskfJubilacion_, Control::mskfJubilacion);
    filtro_->TomaFoco = [this](Control c) { modelo_.TomaFoco(c); };
    filtro_->PierdeFoco = [this](Control c) {
        modelo_.PierdeFoco(c);
        Refrescar();
    };
    // The answer leaves the inner lambda by reference; it stays Ignorada, and the key goes on as
    // usual, unless Actuar has run the action before returning.
    filtro_->Intro = [this](Control c) {
        RespuestaTecla r = RespuestaTecla::Ignorada;
        Actuar([&] { r = modelo_.Intro(c); });
        return r;
    };
}

void VentanaSupuestos::AlMostrar() {
    // Loaded once; coming back from the introduction the list stays as it was.
    if (cargada_) return;
    // Set before loading, so that another AlMostrar arriving while Cargar is still running does
    // not load a second time.
    cargada_ = true;
    Actuar([&] { modelo_.Cargar(); });
}

void VentanaSupuestos::ActivarNuevo() {
    Actuar([&] { modelo_.ActivarNuevo(); });
}

// Translates the control chosen by the model into its widget. For Ninguno the pointer stays null
// and is still handed to Enfocar. A new Control value that this window can focus needs a case
// here.
void VentanaSupuestos::AplicarFoco() {
    QWidget* w = nullptr;
    switch (modelo_.Foco()) {
        case Control::txtNombre: w = txtNombre_; break;
        case Control::mskfNacimiento: w = mskfNacimiento_; break;
        case Control::mskfJubilacion: w = mskfJubilacion_; break;
        case Control::lvwSupuestos: w = lvwSupuestos_; break;
        case Control::cmdSiguiente: w = cmdSiguiente_; break;
        case Control::cmdAnterior: w = cmdAnterior_; break;
        case Control::Ninguno: break;
    }
    filtro_->Enfocar(w);
}

// Runs on each Refrescar, even after a single typed character, so the items are rebuilt only when
// the rows differ from the copy last painted. Order counts in that comparison: the same two rows
// swapped by a sort cause a rebuild. Signals are blocked because setCurrentItem would otherwise
// emit currentItemChanged, whose handler calls SeleccionarFila and Refrescar and so leads back
// here.
void VentanaSupuestos::pintarLista() {
    const auto& filas = modelo_.Filas();
    const QSignalBlocker bloqueo(lvwSupuestos_);
    if (filas != filasPintadas_) {
        lvwSupuestos_->clear();
        QList<QTreeWidgetItem*> elementos;
        for (const auto& f : filas) {
            QStringList celdas;
            for (const auto& c : f) celdas << Q(c);
            // Created without a parent; addTopLevelItems passes ownership to the tree, and a later
            // clear() deletes them.
            elementos << new QTreeWidgetItem(celdas);
        }
        lvwSupuestos_->addTopLevelItems(elementos);
        filasPintadas_ = filas;
    }
    if (const auto s = modelo_.FilaSeleccionada(); s && *s < filas.size()) {
        QTreeWidgetItem* fila = lvwSupuestos_->topLevelItem(static_cast<int>(*s));
        lvwSupuestos_->setCurrentItem(fila);
        lvwSupuestos_->scrollToItem(fila);
    }
    lvwSupuestos_->setEnabled(modelo_.lvwHabilitada());
    PonerFondo(*lvwSupuestos_, modelo_.lvwFondo());
}

void VentanaSupuestos::Refrescar() {
    pintarLista();
    for (int n = ModeloSupuestos::btnNuevo; n <= ModeloSupuestos::btnSalir; ++n) {
        const auto& b = modelo_.BotonSupuestos(n);
        QAction* a = botones_[static_cast<std::size_t>(n - 1)];
        a->setEnabled(b.habilitado);
        // setChecked does not emit triggered, so this does not call PulsarBoton again.
        if (a->isCheckable()) a->setChecked(b.pulsado);
    }
    guardar_->setEnabled(modelo_.GuardarHabilitado());
    {
        // The inner braces end the blocking as soon as the three texts are written.
        const QSignalBlocker b1(txtNombre_), b2(mskfNacimiento_), b3(mskfJubilacion_);
        PonerTexto(*txtNombre_, modelo_.txtNombre());
        PonerTextoFecha(*mskfNacimiento_, modelo_.mskfNacimiento());
        PonerTextoFecha(*mskfJubilacion_, modelo_.mskfJubilacion());
    }
    for (QLineEdit* c : {txtNombre_, mskfNacimiento_, mskfJubilacion_}) {
        c->setEnabled(modelo_.CajasHabilitadas());
        PonerFondo(*c, modelo_.CajasFondo());
    }
}

// FocusIn is reported and then passed on, so the list still handles it. Delete is swallowed unless
// the model answers Ignorada; Consumida and SiguienteControl have the same effect here.
bool VentanaSupuestos::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lvwSupuestos_) {
        if (evento->type() == QEvent::FocusIn) {
            modelo_.TomaFoco(Control::lvwSupuestos);
        } else if (evento->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Delete) {
            RespuestaTecla r = RespuestaTecla::Ignorada;
            Actuar([&] { r = modelo_.Suprimir(Control::lvwSupuestos); });
            return r != RespuestaTecla::Ignorada;
        }
    }
    return VentanaAsistente::eventFilter(objeto, evento);
}

// The event is refused so that Qt does not close the window on its own; the model is told instead.
// Once Terminado is set the model is not called again.
void VentanaSupuestos::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!nav_.Estado().Terminado) modelo_.CerrarConAspa();
}

}  // namespace jub
