/*
 * Builds and runs the Qt window where work periods are entered, listed, drawn as a career and
 * totalled. Signals from the controls are handed to modelo_, in many cases through Actuar, and
 * Refrescar copies the model's state back into the controls. While it does so pintando_ is raised,
 * so that the signals set off by the copying are not taken for the person's input. The event
 * filter passes keys and focus changes to the model, and AplicarFoco carries out the focus
 * requests that the model counts. Construir has to run before Conectar and Refrescar, which use
 * the pointers it sets.
 */
#include "ui/screens/frmPeriodos/ventana.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "startup/arranque.h"
#include "startup/texto.h"
#include "ui/screens/frmPeriodos/linea_carrera.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

// One twip is a fifteenth of a pixel at 96 dots per inch.
int Pixeles(int twips) { return twips / 15; }

}  // namespace

// The controls are built and connected before the model loads its data, and the closing Refrescar
// then shows what was loaded.
VentanaPeriodos::VentanaPeriodos(Navegacion& nav, QWidget* padre)
    : VentanaAsistente(padre), modelo_(nav), nav_(nav) {
    modelo_.Pitar = [] { QApplication::beep(); };
    Construir();
    Conectar();
    // The hook for emptying the boxes exists only in clsInterfaz; with another kind of navigation
    // the cast gives null and the window goes without it.
    if (auto* interfaz = dynamic_cast<clsInterfaz*>(&nav_)) {
        // The stored function captures this window, which is why the destructor has to take it out
        // again.
        interfaz->LimpiarCajasPeriodos = [this] { Actuar([this] { modelo_.LimpiarCajas(); }); };
    }
    modelo_.Cargar();
    Refrescar();
}

// modelo_ is a member, so it is destroyed before the QWidget base deletes the child controls; this
// body runs while both still exist.
VentanaPeriodos::~VentanaPeriodos() {
    // The controls outlive the model by a moment: nothing they do while
    // they are destroyed may reach it.
    for (QObject* o : findChildren<QObject*>()) {
        // Blocking the signals silences the lambdas set up in Conectar, and removing the filter
        // keeps late focus events out of eventFilter; both paths lead to the model.
        o->blockSignals(true);
        o->removeEventFilter(this);
    }
    // Left in place, the function would be called with a pointer to a window that no longer
    // exists.
    if (auto* interfaz = dynamic_cast<clsInterfaz*>(&nav_)) interfaz->LimpiarCajasPeriodos = nullptr;
}

// Runs once, from the constructor. The controls and layouts made here belong to Qt's parent tree,
// so the member pointers are not deleted by hand.
void VentanaPeriodos::Construir() {
    setObjectName("frmPeriodos");
    const Marco m = PrepararVentana(*this, ModeloPeriodos::kTitulo);
    QVBoxLayout* raiz = m.cuerpo;

    // The entry boxes.
    auto* entrada = new QGridLayout;
    entrada->setHorizontalSpacing(8);
    entrada->setVerticalSpacing(2);
    auto etiqueta = [this](const char* texto, const char* nombre) {
        auto* l = new QLabel(Q(texto), this);
        l->setObjectName(nombre);
        return l;
    };
    entrada->addWidget(etiqueta("Régimen", "lblRegimen"), 0, 0);
    lblEmpresaProfesion_ = etiqueta("Empresa", "lblEmpresaProfesion");
    entrada->addWidget(lblEmpresaProfesion_, 0, 1);
    entrada->addWidget(etiqueta("Fecha alta", "lblFAlta"), 0, 2);
    entrada->addWidget(etiqueta("Fecha baja", "lblFBaja"), 0, 3);
    lblTParcial1_ = etiqueta("Tiempo parcial", "lblTParcial1");
    entrada->addWidget(lblTParcial1_, 0, 4, 1, 2);

    cboRegimen_ = new QComboBox(this);
    cboRegimen_->setObjectName("cboRegimen");
    for (auto r : ModeloPeriodos::kRegimenesLista) cboRegimen_->addItem(Q(r));
    cboRegimen_->setMinimumWidth(120);
    entrada->addWidget(cboRegimen_, 1, 0);

    cboEmpresa_ = new QComboBox(this);
    cboEmpresa_->setObjectName("cboEmpresa");
    cboEmpresa_->setEditable(true);
    // An employer typed by hand and confirmed with Enter does not become a new entry of the
    // drop-down list.
    cboEmpresa_->setInsertPolicy(QComboBox::NoInsert);
    for (auto s : ModeloPeriodos::cboEmpresaLista()) cboEmpresa_->addItem(Q(s));
    // Filling an empty combo makes its first entry the current one; -1 undoes that, so the box
    // starts without an employer.
    cboEmpresa_->setCurrentIndex(-1);
    // What is typed stays as typed: no silent completion to a keyword.
    cboEmpresa_->setCompleter(nullptr);
    cboEmpresa_->setMinimumWidth(200);
    entrada->addWidget(cboEmpresa_, 1, 1);

    auto fecha = [this](const char* nombre) {
        QLineEdit* caja = NuevaCajaFecha(this);
        caja->setObjectName(nombre);
        return caja;
    };
    mskfAlta_ = fecha("mskfAlta");
    mskfBaja_ = fecha("mskfBaja");
    entrada->addWidget(mskfAlta_, 1, 2);
    entrada->addWidget(mskfBaja_, 1, 3);

    mkbTiempoParcial_ = new QLineEdit(this);
    mkbTiempoParcial_->setObjectName("mkbTiempoParcial");
    // Six characters are just enough for "100,00".
    mkbTiempoParcial_->setMaxLength(6);
    mkbTiempoParcial_->setFixedWidth(56);
    mkbTiempoParcial_->setAlignment(Qt::AlignRight);
    entrada->addWidget(mkbTiempoParcial_, 1, 4);
    lblTParcial2_ = etiqueta("%", "lblTParcial2");
    entrada->addWidget(lblTParcial2_, 1, 5);
    // Hidden for the regimes without part time, the box and its labels keep
    // their room: the boxes before them never move.
    for (QWidget* w : std::initializer_list<QWidget*>{mkbTiempoParcial_, lblTParcial1_, lblTParcial2_}) {
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }

    // The toolbars: "Añadir" beside the boxes, the others in the header.
    auto boton = [this](QToolBar* t, const BotonBarra& b, QStyle::StandardPixmap icono) {
        QAction* a = NuevoBotonBarra(*t, b.clave, b.titulo, b.ayuda, icono);
        // Copied because the connected lambda outlives b, which is only a reference to the
        // caller's button.
        const std::string clave(b.clave);
        connect(a, &QAction::triggered, this, [this, clave] { Actuar([this, clave] { modelo_.PulsarBoton(clave); }); });
        // Without focus of its own, a pressed button leaves the focus in the box being edited.
        if (QWidget* w = t->widgetForAction(a)) w->setFocusPolicy(Qt::NoFocus);
        // Refrescar finds the actions again by this key through at(), which throws on an unknown
        // one, so the model must go on giving the same keys.
        botones_[clave] = a;
    };
    tlbAñadir_ = NuevaBarra(this);
    tlbAñadir_->setObjectName("tlbAñadir");
    boton(tlbAñadir_, modelo_.BotonAñadir(), QStyle::SP_DialogApplyButton);
    // Spans the label row and the box row and sits at the bottom, level with the boxes.
    entrada->addWidget(tlbAñadir_, 0, 6, 2, 1, Qt::AlignBottom);
    entrada->setColumnStretch(1, 1);
    raiz->addLayout(entrada);

    tlbPeriodos_ = m.barra;
    tlbPeriodos_->setObjectName("tlbPeriodos");
    // Paired by position with BotonesPeriodos: the order must match, and there must be an icon for
    // each button, since the loop below indexes this array by the button's number.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_FileDialogContentsView, QStyle::SP_TrashIcon,
                                             QStyle::SP_DialogDiscardButton, QStyle::SP_DialogCancelButton,
                                             QStyle::SP_DialogCloseButton};
    const auto botones = modelo_.BotonesPeriodos();
    for (std::size_t i = 0; i < botones.size(); ++i) {
        if (botones[i].clave == "Salir") tlbPeriodos_->addSeparator();
        boton(tlbPeriodos_, botones[i], iconos[i]);
    }

    // The list: six visible columns at their widths, two hidden sort keys.
    lvwPeriodosLaborales_ = new QTreeWidget(this);
    lvwPeriodosLaborales_->setObjectName("lvwPeriodosLaborales");
    lvwPeriodosLaborales_->setRootIsDecorated(false);
    lvwPeriodosLaborales_->setUniformRowHeights(true);
    lvwPeriodosLaborales_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwPeriodosLaborales_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwPeriodosLaborales_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwPeriodosLaborales_->setAllColumnsShowFocus(true);
    lvwPeriodosLaborales_->setColumnCount(static_cast<int>(ModeloPeriodos::kColumnas.size()));
    auto* cabecera = new QTreeWidgetItem;
    int anchoLista = 0;
    for (std::size_t i = 0; i < ModeloPeriodos::kColumnas.size(); ++i) {
        const auto& c = ModeloPeriodos::kColumnas[i];
        const int col = static_cast<int>(i);
        cabecera->setText(col, Q(c.cabecera));
        cabecera->setTextAlignment(col, (c.derecha ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        anchoLista += Pixeles(c.anchoTwips);
    }
    lvwPeriodosLaborales_->setHeaderItem(cabecera);
    QHeaderView* h = lvwPeriodosLaborales_->header();
    h->setStretchLastSection(false);
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    h->setMinimumSectionSize(0);
    for (std::size_t i = 0; i < ModeloPeriodos::kColumnas.size(); ++i) {
        const int col = static_cast<int>(i);
        // The division drops the remainder: 1500 twips give 100 pixels, while anything under 15
        // gives 0 and so hides the column.
        const int ancho = Pixeles(ModeloPeriodos::kColumnas[i].anchoTwips);
        lvwPeriodosLaborales_->setColumnWidth(col, ancho);
        if (ancho == 0) lvwPeriodosLaborales_->setColumnHidden(col, true);
    }
    // "Empresa" takes whatever width the list has beyond the others, so
    // that the header spans the whole list.
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    lvwPeriodosLaborales_->setMinimumWidth(anchoLista + 24);
    lvwPeriodosLaborales_->setMinimumHeight(170);
    raiz->addWidget(lvwPeriodosLaborales_, 1);

    // The picture of the career.
    linea_ = new LineaCarrera(this);
    linea_->setFixedHeight(112);
    raiz->addWidget(linea_);
    // Its legend, under it.
    auto* leyenda = new QLabel(Q(LineaCarrera::Leyenda()) + ".", this);
    leyenda->setObjectName("lblLeyendaCarrera");
    leyenda->setWordWrap(true);
    QFont pequena = leyenda->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    leyenda->setFont(pequena);
    leyenda->setStyleSheet("color: rgb(70, 70, 70);");
    raiz->addWidget(leyenda);

    // Totals and hazardous days.
    auto* totales = new QGridLayout;
    totales->setHorizontalSpacing(8);
    totales->addWidget(etiqueta("Días penosidad", "lblDiasPenosidad"), 0, 0);
    txtDiasPenosidad_ = new QLineEdit(this);
    txtDiasPenosidad_->setObjectName("txtDiasPenosidad");
    txtDiasPenosidad_->setAlignment(Qt::AlignCenter);
    txtDiasPenosidad_->setFixedWidth(70);
    totales->addWidget(txtDiasPenosidad_, 0, 1);
    totales->setColumnStretch(2, 1);
    totales->addWidget(etiqueta("Total días", "lblTotal"), 0, 3);
    lblTotalDias_ = etiqueta("0", "lblTotalDias");
    lblTotalDias_->setFrameShape(QFrame::Box);
    lblTotalDias_->setAlignment(Qt::AlignCenter);
    lblTotalDias_->setFixedWidth(80);
    lblTotalDias_->setMinimumHeight(22);
    totales->addWidget(lblTotalDias_, 0, 4);
    lblPerSuperpuestos1_ = etiqueta("(*)", "lblPerSuperpuestos1");
    lblPerSuperpuestos1_->setFixedWidth(24);
    totales->addWidget(lblPerSuperpuestos1_, 0, 5);
    lblPerSuperpuestos2_ = etiqueta("(*) Descontados los periodos superpuestos", "lblPerSuperpuestos2");
    totales->addWidget(lblPerSuperpuestos2_, 1, 3, 1, 3, Qt::AlignRight);
    // The note keeps its room while hidden, so that nothing jumps.
    for (QLabel* l : {lblPerSuperpuestos1_, lblPerSuperpuestos2_}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        l->setSizePolicy(sp);
    }
    raiz->addLayout(totales);

    // The foot: the person and the navigation.
    const Pie pie = NuevoPie(*this, m, "<< Anterior", "Siguiente >>");
    lblNombre_ = pie.nombre;
    lblNtoJub_ = pie.ntoJub;
    cmdAnterior_ = pie.anterior;
    cmdSiguiente_ = pie.siguiente;

    // Enter moves through the boxes in this order.
    setTabOrder(cboRegimen_, cboEmpresa_);
    // Each call starts from the control that ended the one before, which keeps the chain unbroken;
    // focusNextChild in eventFilter follows it. A new box has to be linked in on both sides.
    setTabOrder(cboEmpresa_, mskfAlta_);
    setTabOrder(mskfAlta_, mskfBaja_);
    setTabOrder(mskfBaja_, mkbTiempoParcial_);
    setTabOrder(mkbTiempoParcial_, lvwPeriodosLaborales_);
    setTabOrder(lvwPeriodosLaborales_, txtDiasPenosidad_);
    setTabOrder(txtDiasPenosidad_, cmdAnterior_);
    setTabOrder(cmdAnterior_, cmdSiguiente_);

    // The same controls that Control and ControlDe know. One filtered here but missing there would
    // come out as Ninguno, and its keys and focus changes would not reach the model.
    for (QWidget* w : std::initializer_list<QWidget*>{cboRegimen_, cboEmpresa_, mskfAlta_, mskfBaja_, mkbTiempoParcial_,
                                                      lvwPeriodosLaborales_, txtDiasPenosidad_})
        w->installEventFilter(this);
    // ControlDe counts this inner edit box as cboEmpresa, so its keys are handled as those of the
    // combo.
    if (cboEmpresa_->lineEdit()) cboEmpresa_->lineEdit()->installEventFilter(this);
}

void VentanaPeriodos::Conectar() {
    connect(cboRegimen_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // An index of -1 means that the combo has no current entry, so there is no regime to
        // choose.
        if (!pintando_ && i >= 0) Actuar([this, i] { modelo_.ElegirRegimen(i); });
    });
    connect(cboEmpresa_, &QComboBox::editTextChanged, this, [this](const QString& t) {
        if (!pintando_) Actuar([this, t] { modelo_.CambiarEmpresa(S(t)); });
    });
    connect(mskfAlta_, &QLineEdit::textChanged, this, [this] {
        // With an input mask, text() leaves out the blanks; displayText() keeps each character in
        // its place, so a half-filled date reaches the model as it is seen.
        if (!pintando_) modelo_.CambiarAlta(S(mskfAlta_->displayText()));
    });
    connect(mskfBaja_, &QLineEdit::textChanged, this, [this] {
        if (!pintando_) modelo_.CambiarBaja(S(mskfBaja_->displayText()));
    });
    connect(mkbTiempoParcial_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!pintando_) modelo_.CambiarTiempoParcial(S(t));
    });
    connect(txtDiasPenosidad_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!pintando_) modelo_.CambiarDiasPenosidad(S(t));
    });
    connect(lvwPeriodosLaborales_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (pintando_) return;
        const auto elegidas = lvwPeriodosLaborales_->selectedItems();
        // Stays empty when nothing is selected, so the model also hears that a selection was
        // removed.
        std::optional<std::size_t> fila;
        if (!elegidas.isEmpty()) {
            const int i = lvwPeriodosLaborales_->indexOfTopLevelItem(elegidas.front());
            if (i >= 0) fila = static_cast<std::size_t>(i);
        }
        Actuar([this, fila] { modelo_.SeleccionarFila(fila); });
    });
    // ModificarPeriodo takes no row, so the row under the double click is first made the selected
    // one; both steps share one Actuar.
    connect(lvwPeriodosLaborales_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int i = lvwPeriodosLaborales_->indexOfTopLevelItem(item);
        if (i < 0) return;
        Actuar([this, i] {
            modelo_.SeleccionarFila(static_cast<std::size_t>(i));
            modelo_.ModificarPeriodo();
        });
    });
    connect(lvwPeriodosLaborales_->header(), &QHeaderView::sectionClicked, this,
            [this](int col) { Actuar([this, col] { modelo_.OrdenarPorColumna(col); }); });
    // fila must be a row of the list and not negative, since the cast would turn -1 into a huge
    // index.
    connect(linea_, &LineaCarrera::filaPulsada, this,
            [this](int fila) { Actuar([this, fila] { modelo_.SeleccionarFila(static_cast<std::size_t>(fila)); }); });
    connect(cmdAnterior_, &QPushButton::clicked, this, [this] { Actuar([this] { modelo_.Anterior(); }); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { Actuar([this] { modelo_.Siguiente(); }); });
}

// Null stands for no control; AplicarFoco tests for it before moving the focus.
QWidget* VentanaPeriodos::Control(ControlPeriodos c) const {
    switch (c) {
        case ControlPeriodos::cboRegimen: return cboRegimen_;
        case ControlPeriodos::cboEmpresa: return cboEmpresa_;
        case ControlPeriodos::mskfAlta: return mskfAlta_;
        case ControlPeriodos::mskfBaja: return mskfBaja_;
        case ControlPeriodos::mkbTiempoParcial: return mkbTiempoParcial_;
        case ControlPeriodos::lvwPeriodosLaborales: return lvwPeriodosLaborales_;
        case ControlPeriodos::txtDiasPenosidad: return txtDiasPenosidad_;
        case ControlPeriodos::Ninguno: break;
    }
    return nullptr;
}

// The inverse of Control, found by trying each value until the pointers match. A control added to
// the switch in Control has to join this list too.
ControlPeriodos VentanaPeriodos::ControlDe(QObject* objeto) const {
    // Tested apart because Control gives back the combo itself, so the loop below could not match
    // its inner edit box.
    if (cboEmpresa_ && objeto == cboEmpresa_->lineEdit()) return ControlPeriodos::cboEmpresa;
    for (auto c : {ControlPeriodos::cboRegimen, ControlPeriodos::cboEmpresa, ControlPeriodos::mskfAlta,
                   ControlPeriodos::mskfBaja, ControlPeriodos::mkbTiempoParcial, ControlPeriodos::lvwPeriodosLaborales,
                   ControlPeriodos::txtDiasPenosidad})
        if (Control(c) == objeto) return c;
    return ControlPeriodos::Ninguno;
}

// Returning true swallows the event. What the model ignores, and each focus event, goes on to the
// base class and from there to the control as usual.
bool VentanaPeriodos::eventFilter(QObject* objeto, QEvent* evento) {
    const ControlPeriodos c = ControlDe(objeto);
    if (c == ControlPeriodos::Ninguno) return VentanaAsistente::eventFilter(objeto, evento);
    // The combo's own edit box reports through the combo.
    const bool cajaDelCombo = cboEmpresa_->lineEdit() && objeto == cboEmpresa_->lineEdit();
    switch (evento->type()) {
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(evento);
            std::optional<TeclaPeriodos> tecla;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) tecla = TeclaPeriodos::Intro;
            else if (k->key() == Qt::Key_Escape) tecla = TeclaPeriodos::Escape;
            else if (k->key() == Qt::Key_Delete) tecla = TeclaPeriodos::Suprimir;
            if (!tecla) break;
            // An open drop-down takes its own Enter and Escape.
            if (auto* combo = qobject_cast<QComboBox*>(objeto); combo && combo->view()->isVisible()) break;
            RespuestaTecla r = RespuestaTecla::Ignorada;
            // The lambda works on locals by reference and r is read straight afterwards, so this
            // relies on Actuar running it at once and not later.
            Actuar([&] { r = modelo_.Tecla(c, *tecla); });
            if (r == RespuestaTecla::Ignorada) break;
            // The focus moves only after the model has dealt with Enter, and it goes to the next
            // control in the tab order.
            if (r == RespuestaTecla::SiguienteControl) focusNextChild();
            // The key was used up by the model. An ignored one leaves by the break instead: a
            // Delete ignored in a text box still erases a character there.
            return true;
        }
        case QEvent::FocusIn:
            if (cajaDelCombo) break;
            Actuar([&] { modelo_.RecibirFoco(c); });
            break;
        // The model hears of a departure later than of the arrival that follows it: going from
        // mskfAlta to mskfBaja, RecibirFoco comes first for mskfBaja and PerderFoco for mskfAlta
        // after it. With this window as the timer's context, Qt drops the pending call if the
        // window has been destroyed meanwhile.
        case QEvent::FocusOut:
            if (cajaDelCombo) break;
            // A drop-down opening does not take the focus away from the box.
            if (static_cast<QFocusEvent*>(evento)->reason() == Qt::PopupFocusReason) break;
            // The box is left once the focus has arrived where it goes: a
            // refused date then takes it back from there.
            QTimer::singleShot(0, this, [this, c] { Actuar([&] { modelo_.PerderFoco(c); }); });
            break;
        default: break;
    }
    return VentanaAsistente::eventFilter(objeto, evento);
}

// Compares a count of requests and not the box asked for. A second request for the same box is
// therefore noticed, while a call without a new request leaves the focus where the person put it.
void VentanaPeriodos::AplicarFoco() {
    if (modelo_.PeticionesFoco() == focoAplicado_) return;
    // Recorded before setFocus, which sends a FocusIn through eventFilter to the model while this
    // method is still running.
    focoAplicado_ = modelo_.PeticionesFoco();
    QWidget* w = Control(modelo_.Foco());
    // The request already counts as applied, so one for a hidden box is dropped and not tried
    // again when the box appears.
    if (!w || !w->isVisible()) return;
    if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    // Every entry box selects its text when it takes the focus: the whole of
    // it, or as many characters as the model says.
    QLineEdit* caja = qobject_cast<QLineEdit*>(w);
    if (auto* combo = qobject_cast<QComboBox*>(w)) caja = combo->lineEdit();
    // The regime combo is not editable and has no edit box, so it takes the focus with nothing to
    // select.
    if (!caja) return;
    const int n = modelo_.LongitudSeleccion();
    // Captures by value because it runs a second time from the event loop, after this method has
    // returned.
    auto seleccionar = [caja, n] {
        // By the second run the person may have moved on, and the box left behind is then not
        // touched.
        if (!caja->hasFocus()) return;
        const int todo = static_cast<int>(caja->displayText().size());
        // An n of 0 means the whole text; a larger one is cut to what is there, so 3 in a box
        // showing two characters selects both.
        caja->setSelection(0, n == 0 ? todo : std::min(n, todo));
    };
    seleccionar();
    // A box that has just taken the focus places its cursor itself (a masked
    // one at its first blank): select again once it has done so.
    QTimer::singleShot(0, caja, seleccionar);
}

// Items are reused: only the surplus is deleted from the end or the shortfall appended, and then
// each cell is written anew. With five items and three rows, the last two go. Item i thus stands
// for row i of the model, which the selection and double-click handlers rely on. Call it with
// pintando_ raised, because it changes the selection.
void VentanaPeriodos::RellenarLista() {
    const ListaPeriodos& filas = modelo_.Filas();
    auto* lista = lvwPeriodosLaborales_;
    while (lista->topLevelItemCount() > static_cast<int>(filas.size())) delete lista->takeTopLevelItem(lista->topLevelItemCount() - 1);
    while (lista->topLevelItemCount() < static_cast<int>(filas.size())) lista->addTopLevelItem(new QTreeWidgetItem);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaPeriodo& f = filas[i];
        QTreeWidgetItem* item = lista->topLevelItem(static_cast<int>(i));
        // In the order of kColumnas, which is indexed with the same number below; the last two are
        // the hidden sort keys.
        const std::string* celdas[] = {&f.Regimen, &f.Empresa, &f.FAlta,     &f.FBaja,
                                       &f.TiempoParcial, &f.Dias, &f.ClaveAlta, &f.ClaveBaja};
        for (std::size_t col = 0; col < std::size(celdas); ++col) {
            const int c = static_cast<int>(col);
            item->setText(c, Q(*celdas[col]));
            if (ModeloPeriodos::kColumnas[col].derecha) item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Clearing and selecting both fire itemSelectionChanged, and only pintando_ keeps the handler
    // from sending the cleared selection to the model.
    lista->clearSelection();
    // A selected row beyond the end of the list is passed over, leaving nothing selected.
    if (auto sel = modelo_.FilaSeleccionada(); sel && *sel < filas.size()) {
        QTreeWidgetItem* item = lista->topLevelItem(static_cast<int>(*sel));
        item->setSelected(true);
        lista->setCurrentItem(item);
        lista->scrollToItem(item);
    }
    // The sort indicator over the visible column of the sort key.
    int col = modelo_.ColumnaOrden();
    // Columns 6 and 7 hold ClaveAlta and ClaveBaja, which are hidden; their arrow goes over FAlta
    // and FBaja, columns 2 and 3.
    if (col == 6) col = 2;
    if (col == 7) col = 3;
    // This only draws the arrow. Sorting is not enabled in the tree itself, so the rows stay in
    // the model's order.
    lista->header()->setSortIndicator(col, modelo_.OrdenDescendente() ? Qt::DescendingOrder : Qt::AscendingOrder);

    linea_->Mostrar(modelo_.Carrera());
}

void VentanaPeriodos::Refrescar() {
    // Stops a refresh that is set off from within another one.
    if (pintando_) return;
    pintando_ = true;
    lblNombre_->setText(Q(modelo_.lblNombre()));
    lblNtoJub_->setText(Q(modelo_.lblNtoJub()));
    // Set only when it differs, so that an unchanged combo is left alone.
    if (cboRegimen_->currentIndex() != modelo_.cboRegimenIndice()) cboRegimen_->setCurrentIndex(modelo_.cboRegimenIndice());
    // Rewriting the same text would send the cursor to the end while the person is typing in the
    // middle of a name.
    if (S(cboEmpresa_->currentText()) != modelo_.cboEmpresa()) cboEmpresa_->setEditText(Q(modelo_.cboEmpresa()));
    lblEmpresaProfesion_->setText(Q(modelo_.lblEmpresaProfesion()));
    PonerTextoFecha(*mskfAlta_, modelo_.mskfAlta());
    PonerTextoFecha(*mskfBaja_, modelo_.mskfBaja());
    PonerTexto(*mkbTiempoParcial_, modelo_.mkbTiempoParcial());
    const bool parcial = modelo_.TiempoParcialVisible();
    mkbTiempoParcial_->setVisible(parcial);
    lblTParcial1_->setVisible(parcial);
    lblTParcial2_->setVisible(parcial);
    // BotonAñadir is asked for apart from BotonesPeriodos, as it sits in a toolbar of its own.
    botones_.at("Añadir")->setEnabled(modelo_.BotonAñadir().habilitado);
    for (const auto& b : modelo_.BotonesPeriodos()) botones_.at(std::string(b.clave))->setEnabled(b.habilitado);
    PonerTexto(*txtDiasPenosidad_, modelo_.txtDiasPenosidad());
    lblTotalDias_->setText(Q(modelo_.lblTotalDias()));
    lblPerSuperpuestos1_->setVisible(modelo_.lblPerSuperpuestosVisible());
    lblPerSuperpuestos2_->setVisible(modelo_.lblPerSuperpuestosVisible());
    RellenarLista();
    // An early return added above would leave the flag raised, and from then on the guarded
    // handlers and later refreshes would do nothing.
    pintando_ = false;
}

// The counterpart of Desactivar in hideEvent.
void VentanaPeriodos::AlMostrar() { Actuar([this] { modelo_.Activar(); }); }

// A spontaneous hide comes from the window system, as when the window is minimised, and the boxes
// then keep what was typed. Only a hide by the program itself reaches Desactivar.
void VentanaPeriodos::hideEvent(QHideEvent* evento) {
    // Going to the back empties the boxes, so that they are empty on return.
    if (!evento->spontaneous()) Actuar([this] { modelo_.Desactivar(); });
    VentanaAsistente::hideEvent(evento);
}

// The model is told before the base class handles the event. A close that goes through also hides
// the window, so Desactivar can still reach the model after Cerrar.
void VentanaPeriodos::closeEvent(QCloseEvent* evento) {
    modelo_.Cerrar();
    VentanaAsistente::closeEvent(evento);
}

// The caller owns the window. nav must outlive it, because the destructor still uses it to remove
// the hook.
std::unique_ptr<VentanaAsistente> CrearVentanaPeriodos(Navegacion& nav) {
    return std::make_unique<VentanaPeriodos>(nav);
}

}  // namespace jub
