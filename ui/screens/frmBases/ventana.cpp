// The contribution bases window: a grid over the scenario's bases rows, the
// two frames of figures, the toolbar and the navigation buttons.
#include "ui/screens/frmBases/ventana.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/screens/frmBases/grafico.h"
#include "ui/ventanas/piezas.h"

namespace jub {

// ---- TablaBases -------------------------------------------------------------------

TablaBases::TablaBases(ModeloBases& modelo, std::function<void()> trasCambio, QObject* padre)
    : QAbstractTableModel(padre), modelo_(modelo), trasCambio_(std::move(trasCambio)) {}

// A cell has no children, hence 0 under a valid parent. The count is the one last read by Releer,
// not the model's present one, so the view sees it change only inside a reset.
int TablaBases::rowCount(const QModelIndex& padre) const { return padre.isValid() ? 0 : filas_; }

int TablaBases::columnCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : static_cast<int>(ModeloBases::kColumnas.size());
}

QVariant TablaBases::data(const QModelIndex& indice, int rol) const {
    // Once released, the table answers with nothing, because the model behind modelo_ may already
    // be destroyed.
    if (suelto_ || !indice.isValid() || indice.row() >= filas_) return {};
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        // Cells lie row by row: with six columns, row 2, column 5 is entry 17. A position beyond
        // the texts read so far is asked of the model directly.
        const auto i = static_cast<std::size_t>(indice.row() * columnCount() + indice.column());
        return Q(i < celdas_.size() ? celdas_[i] : modelo_.Celda(indice.row(), indice.column()));
    }
    if (rol == Qt::TextAlignmentRole)
        return QVariant::fromValue(indice.column() >= ModeloBases::kColumnaBase ? Qt::AlignRight | Qt::AlignVCenter
                                                                                : Qt::AlignCenter);
    return {};
}

QVariant TablaBases::headerData(int seccion, Qt::Orientation orientacion, int rol) const {
    if (orientacion == Qt::Horizontal && rol == Qt::DisplayRole && seccion >= 0 &&
        seccion < static_cast<int>(ModeloBases::kColumnas.size()))
        return Q(ModeloBases::kColumnas[static_cast<std::size_t>(seccion)]);
    return QAbstractTableModel::headerData(seccion, orientacion, rol);
}

Qt::ItemFlags TablaBases::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // The same test guards setData, so a column that offers no editor does not accept a value by
    // another way either.
    if (ModeloBases::Editable(indice.column())) f |= Qt::ItemIsEditable;
    return f;
}

// Hands the typed text to the model's check and then tells the window through trasCambio_. True
// means that the text was delivered, not that the base was accepted. The texts in celdas_ are
// untouched here, so the grid shows the outcome only after Releer has run.
bool TablaBases::setData(const QModelIndex& indice, const QVariant& valor, int rol) {
    if (suelto_ || rol != Qt::EditRole || !ModeloBases::Editable(indice.column())) return false;
    modelo_.ValidarBase(indice.row(), valor.toString().toStdString());
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    if (trasCambio_) trasCambio_();
    return true;
}

// Reads all the cells into a new list first and compares it with the old one, so that the view
// hears only of real differences. A change of size needs a full reset, which also makes the view
// forget its current cell; Refrescar puts it back afterwards.
void TablaBases::Releer() {
    const int n = modelo_.NumFilas();
    const int columnas = columnCount();
    std::vector<std::string> celdas;
    celdas.reserve(static_cast<std::size_t>(n * columnas));
    for (int f = 0; f < n; ++f)
        for (int c = 0; c < columnas; ++c) celdas.push_back(modelo_.Celda(f, c));
    if (n != filas_ || celdas.size() != celdas_.size()) {
        beginResetModel();
        filas_ = n;
        celdas_ = std::move(celdas);
        endResetModel();
        return;
    }
    // Only the rows that changed are painted again.
    int primera = -1, ultima = -1;
    // One signal covers the span from the first to the last changed row: changes in rows 3 and 7
    // announce 3 to 7, with those between.
    for (int f = 0; f < n; ++f)
        for (int c = 0; c < columnas; ++c) {
            const auto i = static_cast<std::size_t>(f * columnas + c);
            if (celdas[i] == celdas_[i]) continue;
            if (primera < 0) primera = f;
            ultima = f;
        }
    // The new texts must be in place before the signal, since views answer it by calling data,
    // which reads celdas_.
    celdas_ = std::move(celdas);
    if (primera >= 0) emit dataChanged(index(primera, 0), index(ultima, columnas - 1));
}

// ---- DelegadoBases ----------------------------------------------------------------

DelegadoBases::DelegadoBases(std::function<void(const std::string&)> intro, std::function<void()> f2,
                             QObject* padre)
    : QStyledItemDelegate(padre), intro_(std::move(intro)), f2_(std::move(f2)) {}

// The standard editor for a text is a line edit; aligning it to the right keeps the figure from
// jumping when editing starts.
QWidget* DelegadoBases::createEditor(QWidget* padre, const QStyleOptionViewItem& opcion,
                                     const QModelIndex& indice) const {
    QWidget* editor = QStyledItemDelegate::createEditor(padre, opcion, indice);
    if (auto* linea = qobject_cast<QLineEdit*>(editor)) linea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return editor;
}

// Draws in two passes: the style paints the cell without its text, which leaves the background and
// focus to it, and the text then goes on top from a prepared layout kept in textos_. Horizontal
// position, margin and colour therefore have to be worked out here.
void DelegadoBases::paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const {
    QStyleOptionViewItem o = opcion;
    initStyleOption(&o, indice);
    const QString texto = o.text;
    o.text.clear();
    const QWidget* vista = o.widget;
    QStyle* estilo = vista ? vista->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &o, pintor, vista);
    if (texto.isEmpty()) return;
    // The text alone is the key, so equal texts in different cells share one layout.
    auto it = textos_.find(texto);
    if (it == textos_.end()) {
        // A few thousand texts at most: the months of the window and their figures.
        if (textos_.size() > 4000) textos_.clear();
        // The iterator is taken anew from the insertion, because clearing the table invalidates
        // the earlier one.
        it = textos_.insert(texto, QStaticText(texto));
        // Plain text is set explicitly so that Qt does not test the text for markup. Preparing it
        // with the cell's font makes the size read below the right one for placing it.
        it->setTextFormat(Qt::PlainText);
        it->prepare(QTransform(), o.font);
    }
    // The same margin that Qt's common style leaves beside an item's text.
    const int margen = estilo->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    const QRect r = o.rect.adjusted(margen, 0, -margen, 0);
    const QSizeF tam = it->size();
    double x = r.left();
    // QRect::right() is one less than the true edge: a rectangle from 10, 80 wide, gives 89, so a
    // text 30 wide starts at 89 + 1 - 30 = 60.
    if (o.displayAlignment & Qt::AlignRight) x = r.right() + 1 - tam.width();
    else if (o.displayAlignment & Qt::AlignHCenter) x = r.left() + (r.width() - tam.width()) / 2.0;
    const double y = r.top() + (r.height() - tam.height()) / 2.0;
    const bool elegida = o.state & QStyle::State_Selected;
    // Disabled is tested first, so a disabled cell is greyed even in the active window.
    const QPalette::ColorGroup grupo = !(o.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (o.state & QStyle::State_Active) ? QPalette::Normal
                                                                           : QPalette::Inactive;
    // The painter is shared with the cells drawn next, so font, pen and clip are restored
    // afterwards. The clip keeps a long text out of the neighbouring cell.
    pintor->save();
    pintor->setFont(o.font);
    pintor->setPen(o.palette.color(grupo, elegida ? QPalette::HighlightedText : QPalette::Text));
    pintor->setClipRect(o.rect);
    pintor->drawStaticText(QPointF(x, y), *it);
    pintor->restore();
}

// The view installs the delegate as a filter on the editor, so the keys arrive here first. Enter
// and F2 are consumed; passing Enter on to the base class would commit the text a second time
// through setData. Other keys keep their usual meaning.
bool DelegadoBases::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* linea = qobject_cast<QLineEdit*>(objeto);
        const bool intro = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (linea && (intro || tecla->key() == Qt::Key_F2)) {
            // The text is copied before closing, because the view disposes of the editor once it
            // is closed. The callbacks run last, so the model moves the cursor with no edit open.
            const std::string texto = linea->text().toStdString();
            // The model commits the typed text itself; the editor closes
            // without writing it.
            emit closeEditor(linea, QAbstractItemDelegate::NoHint);
            if (intro)
                intro_(texto);
            else
                f2_();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(objeto, evento);
}

// ---- RejillaBases ------------------------------------------------------------------

void RejillaBases::ConfirmarEdicion() {
    // indexWidget also returns the editor open on a cell. Committing sends its text through the
    // delegate to TablaBases::setData and so to ValidarBase; it has to come before closing, which
    // by itself drops the text. With no edit open nothing happens.
    QWidget* editor = Editando() ? indexWidget(currentIndex()) : nullptr;
    if (!editor) return;
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// ---- VentanaBases -----------------------------------------------------------------

namespace {

// Binds the two calculations the model asks for to the scenario's own methods; the model reaches
// them only through these function objects.
ModeloBases::Motor MotorDelSupuesto() {
    ModeloBases::Motor m;
    m.RellenarBases = [](clsSupuesto& s, std::string_view tipo) { s.RellenarBases(tipo); };
    m.HallarCotizacionesMes = [](clsSupuesto& s, std::string_view mes, std::string_view ano) {
        s.HallarCotizacionesMes(mes, ano);
    };
    return m;
}

// Makes a label with no text yet; Refrescar writes the figure.
QLabel* Cifra(QWidget* padre, const char* nombre) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// Builds the window from top to bottom and fills it last. The order matters in places: the table
// needs modelo_, the selection signal needs the table already set on the grid, and Refrescar needs
// every label and the chart to exist.
VentanaBases::VentanaBases(Navegacion& nav, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, MotorDelSupuesto()) {
    setObjectName("frmBases");
    const Marco m = PrepararVentana(*this, ModeloBases::kTitulo);
    QToolBar* barra = m.barra;
    barra->setObjectName("tlbBases");
    // Icons are matched to ModeloBases::kBarra by position, so this list must keep its order and
    // have at least as many entries.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_BrowserReload, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                             QStyle::SP_DialogDiscardButton, QStyle::SP_DialogCloseButton};
    for (std::size_t i = 0; i < ModeloBases::kBarra.size(); ++i) {
        const auto& b = ModeloBases::kBarra[i];
        if (b.clave == "Salir") barra->addSeparator();
        QAction* a = NuevoBotonBarra(*barra, b.clave, b.titulo, b.ayuda, iconos[i]);
        // The action keeps its own copy of the key for as long as the connection lives.
        const std::string clave(b.clave);
        connect(a, &QAction::triggered, this, [this, clave] {
            // A base still being typed is committed first, so that the button works on it and not
            // on the old figure.
            ConfirmarEdicion();
            Actuar([&] { modelo_.Barra(clave); });
        });
    }

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    m.cuerpo->addLayout(cuerpo, 1);

    // The grid.
    tabla_ = new TablaBases(modelo_, [this] { Repintar(); }, this);
    rejilla_ = new RejillaBases(this);
    rejilla_->setObjectName("dbgBases");
    rejilla_->setModel(tabla_);
    // Nothing is ever selected; the place in the grid is the current cell alone, which the model
    // keeps as filaActual and columnaActual.
    rejilla_->setSelectionMode(QAbstractItemView::NoSelection);
    rejilla_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                              QAbstractItemView::AnyKeyPressed);
    // Keys pressed inside the editor come through these two callbacks; keys pressed with no edit
    // open come through eventFilter below.
    rejilla_->setItemDelegate(new DelegadoBases([this](const std::string& t) { Actuar([&] { modelo_.Intro(t); }); },
                                                [this] { Actuar([&] { modelo_.F2(); }); }, rejilla_));
    rejilla_->verticalHeader()->setDefaultSectionSize(20);
    rejilla_->verticalHeader()->hide();
    // "NumSupuesto" stays in the row, in its place, but is not shown.
    rejilla_->setColumnHidden(0, true);
    rejilla_->setColumnWidth(1, 46);
    rejilla_->setColumnWidth(2, 36);
    rejilla_->setColumnWidth(3, 80);
    rejilla_->setColumnWidth(4, 78);
    rejilla_->setColumnWidth(5, 84);
    // The visible columns add up to 324, and 22 more make the fixed width 346. Changing a column
    // width above means changing it here too.
    rejilla_->setFixedWidth(46 + 36 + 80 + 78 + 84 + 22);
    // The window sees the grid's keys before the grid does, which is what lets eventFilter replace
    // Enter, F2 and Tab.
    rejilla_->installEventFilter(this);
    // The selection model is created by setModel, so this connection must follow it; a later
    // setModel would need it made again.
    connect(rejilla_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& actual, const QModelIndex&) {
                // Moves made by Refrescar itself are not sent back to the model as if the user had
                // changed cell. A reset leaves no current cell, hence the test for a valid one.
                if (sincronizando_ || !actual.isValid()) return;
                Actuar([&] { modelo_.CambiarCelda(actual.row(), actual.column()); });
            });
    cuerpo->addWidget(rejilla_);

    auto* derecha = new QVBoxLayout;
    cuerpo->addLayout(derecha, 1);

    auto* periodo = new QGroupBox(Q("  Periodo de Bases "), this);
    auto* gp = new QGridLayout(periodo);
    lblDesde_ = Cifra(periodo, "lblDesde");
    lblHasta_ = Cifra(periodo, "lblHasta");
    gp->addWidget(new QLabel(Q("Desde:"), periodo), 0, 0);
    gp->addWidget(lblDesde_, 0, 1);
    gp->addWidget(new QLabel(Q("Hasta:"), periodo), 1, 0);
    gp->addWidget(lblHasta_, 1, 1);
    derecha->addWidget(periodo);

    // Laid out as a fraction: the sum above the line, the divisor below, and the result after the
    // equals sign, level with the line.
    auto* reguladora = new QGroupBox(Q("Base reguladora"), this);
    auto* gr = new QGridLayout(reguladora);
    lblBasesSuma_ = Cifra(reguladora, "lblBasesSuma");
    lblDivisor_ = Cifra(reguladora, "lblDivisor");
    // Cifra aligns to the right; the two parts of the fraction are centred over each other
    // instead.
    lblDivisor_->setAlignment(Qt::AlignCenter);
    lblBasesSuma_->setAlignment(Qt::AlignCenter);
    auto* raya = new QFrame(reguladora);
    raya->setFrameShape(QFrame::HLine);
    lblBaseReguladora_ = Cifra(reguladora, "lblBaseReguladora");
    QFont grande = lblBaseReguladora_->font();
    // Relative to the font in use: 9 points become 13.5.
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    lblBaseReguladora_->setFont(grande);
    lblBaseReguladora_->setStyleSheet("color: rgb(0, 128, 0);");
    gr->addWidget(lblBasesSuma_, 0, 0);
    gr->addWidget(raya, 1, 0);
    gr->addWidget(lblDivisor_, 2, 0);
    gr->addWidget(new QLabel("=", reguladora), 1, 1);
    gr->addWidget(lblBaseReguladora_, 1, 2);
    derecha->addWidget(reguladora);

    grafico_ = new GraficoBases(this);
    grafico_->setObjectName("graficoBases");
    derecha->addWidget(grafico_, 1);

    const Pie pie = NuevoPie(*this, m, "<< Anterior", "Siguiente >>");
    lblNombre_ = pie.nombre;
    lblNtoJub_ = pie.ntoJub;
    connect(pie.anterior, &QPushButton::clicked, this, [this] {
        ConfirmarEdicion();
        Actuar([&] { modelo_.Anterior(); });
    });
    connect(pie.siguiente, &QPushButton::clicked, this, [this] {
        ConfirmarEdicion();
        Actuar([&] { modelo_.Siguiente(); });
    });

    // Without an open scenario there is nothing to load, but the window is still filled from the
    // model's initial values.
    if (nav_.Supuesto()) modelo_.Cargar();
    Refrescar();
}

// The table is a child object, deleted by the base class after the member modelo_ has gone.
// Releasing it first keeps any late call from the view off the destroyed model.
VentanaBases::~VentanaBases() { tabla_->Soltar(); }

// Activates the model before looking at primeraFilaVisible. Only the value 0 is acted on;
// otherwise the scroll position is the one left by placing the current cell.
void VentanaBases::AlMostrar() {
    Actuar([&] { modelo_.Activar(); });
    if (modelo_.primeraFilaVisible == 0) rejilla_->scrollToTop();
}

// Moves the grid's cursor to the model's cell. It is set only when it differs, but the scroll is
// made each time, so the cell is in view even if the user had scrolled away.
void VentanaBases::PonerCeldaActual() {
    if (modelo_.NumFilas() == 0) return;
    const QModelIndex i = tabla_->index(modelo_.filaActual, modelo_.columnaActual);
    if (rejilla_->currentIndex() != i) rejilla_->setCurrentIndex(i);
    rejilla_->scrollTo(i);
}

void VentanaBases::Refrescar() {
    // The flag covers both the reading, which may reset the grid, and the placing of the cursor,
    // since either can change the current cell.
    sincronizando_ = true;
    tabla_->Releer();
    rejilla_->setVisible(modelo_.dbgBasesVisible);
    rejilla_->setEnabled(modelo_.dbgBasesHabilitada);
    PonerCeldaActual();
    sincronizando_ = false;
    lblDesde_->setText(Q(modelo_.lblDesde));
    lblHasta_->setText(Q(modelo_.lblHasta));
    lblBasesSuma_->setText(Q(modelo_.lblBasesSuma));
    lblDivisor_->setText(Q(modelo_.lblDivisor));
    lblBaseReguladora_->setText(Q(modelo_.lblBaseReguladora));
    lblNombre_->setText(Q(modelo_.lblNombre));
    lblNtoJub_->setText(Q(modelo_.lblNtoJub));
    // The chart is fed from the scenario, so it keeps its last picture when none is open.
    if (grafico_ && nav_.Supuesto()) grafico_->Mostrar(modelo_.Grafico());
}

void VentanaBases::AplicarFoco() {
    // During an edit the focus is in the editor and not in the grid, so hasFocus alone would not
    // be enough: taking the focus then would end the edit.
    if (modelo_.foco == ModeloBases::Foco::Rejilla && !rejilla_->hasFocus() && !rejilla_->Editando())
        rejilla_->setFocus();
}

// Handles the grid's own keys while no cell is being edited; during an edit they belong to
// DelegadoBases. Returning true keeps the view from acting on the same key as well.
bool VentanaBases::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == rejilla_ && evento->type() == QEvent::KeyPress &&
        !rejilla_->Editando()) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            Actuar([&] { modelo_.Intro(); });
            return true;
        }
        if (tecla->key() == Qt::Key_F2) {
            Actuar([&] { modelo_.F2(); });
            return true;
        }
        // The cursor stays on a month's "Base" (its only column to type
        // into): Tab leaves the grid for the next control, Shift+Tab for the
        // previous one, as Ctrl+Tab does; the months go with the arrows and Enter.
        if (tecla->key() == Qt::Key_Tab || tecla->key() == Qt::Key_Backtab) {
            // Shift+Tab may arrive as Backtab or as Tab with the Shift modifier; both go
            // backwards.
            const bool atras = tecla->key() == Qt::Key_Backtab || (tecla->modifiers() & Qt::ShiftModifier);
            rejilla_->Salir(!atras);
            return true;
        }
    }
    return VentanaAsistente::eventFilter(objeto, evento);
}

void VentanaBases::ConfirmarEdicion() { rejilla_->ConfirmarEdicion(); }

// The typed base is committed before the model closes, so that it is part of what the model
// finishes with. The event is accepted in every case: closing cannot be refused from here.
void VentanaBases::closeEvent(QCloseEvent* evento) {
    ConfirmarEdicion();
    modelo_.Cerrar();
    evento->accept();
}

// The caller owns the window; nav is kept by reference and must outlive it.
std::unique_ptr<VentanaAsistente> CrearVentanaBases(Navegacion& nav) { return std::make_unique<VentanaBases>(nav); }

}  // namespace jub
