/*
 * Builds the parts that the windows share and carries text, focus and keys between their entry
 * boxes and the models. A wizard window calls PrepararVentana first, which lays out the band and
 * an empty body and returns a Marco; NuevoPie then adds the foot at the bottom of that same root
 * layout. Both structs only borrow their widgets, which belong to the window. FiltroEntrada stands
 * in front of the watched boxes as an event filter and passes what happens to its callbacks,
 * naming each box by its Control. VentanaLectura is the base for windows that show a page.
 */
#include "ui/ventanas/piezas.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "startup/texto.h"

namespace jub {

// The length goes along because a string_view need not end in a null character.
QString Q(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }
std::string S(const QString& t) { return t.toUtf8().toStdString(); }

QColor ColorQt(Rgb c) { return QColor(c.r, c.g, c.b); }
QColor ColorVentana() { return ColorQt(kRgbGrisVerde); }

// ---- The frame -------------------------------------------------------------------------------

std::string PasoDelTitulo(std::string_view titulo) {
    // With "Datos (Paso 2 de 4)" the step starts at 7 and the bracket is at 18, so the 11
    // characters "Paso 2 de 4" are kept. Without a closing bracket the step runs to the end of the
    // title.
    const auto inicio = titulo.find("Paso ");
    if (inicio == std::string_view::npos) return {};
    const auto fin = titulo.find(')', inicio);
    return Trim(titulo.substr(inicio, fin == std::string_view::npos ? std::string_view::npos : fin - inicio));
}

// The widget must not have a layout yet, since the root layout is installed on it here.
Marco PrepararVentana(QWidget& w, std::string_view titulo) {
    w.setWindowTitle(Q(titulo));
    QPalette p = w.palette();
    p.setColor(QPalette::Window, ColorVentana());
    w.setPalette(p);
    w.setAutoFillBackground(true);
    w.setFixedSize(kAnchoVentana, kAltoVentana);

    Marco m;
    m.raiz = new QVBoxLayout(&w);
    m.raiz->setContentsMargins(0, 0, 0, 8);
    m.raiz->setSpacing(0);

    // The band: white, the product on the left with the step under it, the
    // toolbar on the right; the same height on every window.
    m.cabecera = new QWidget(&w);
    m.cabecera->setObjectName("cabecera");
    QPalette blanca = m.cabecera->palette();
    blanca.setColor(QPalette::Window, Qt::white);
    m.cabecera->setPalette(blanca);
    // A child widget doesn't paint its own palette background unless told to; without this the
    // grey-green of the window would show through the band.
    m.cabecera->setAutoFillBackground(true);
    m.cabecera->setFixedHeight(58);
    auto* fila = new QHBoxLayout(m.cabecera);
    fila->setContentsMargins(12, 2, 6, 2);
    auto* nombres = new QVBoxLayout;
    nombres->setSpacing(0);
    auto* producto = new QLabel(Q("Jubilómetro"), m.cabecera);
    producto->setObjectName("lblProducto");
    QFont f = producto->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    f.setItalic(true);
    producto->setFont(f);
    producto->setStyleSheet("color: rgb(0, 110, 60);");
    nombres->addStretch(1);
    nombres->addWidget(producto);
    m.paso = new QLabel(Q(PasoDelTitulo(titulo)), m.cabecera);
    m.paso->setObjectName("lblPaso");
    QFont negrita = m.paso->font();
    negrita.setBold(true);
    m.paso->setFont(negrita);
    m.paso->setStyleSheet("color: rgb(90, 100, 80);");
    nombres->addWidget(m.paso);
    nombres->addStretch(1);
    fila->addLayout(nombres);
    fila->addStretch(1);
    m.barra = NuevaBarra(m.cabecera);
    fila->addWidget(m.barra, 0, Qt::AlignVCenter);
    m.raiz->addWidget(m.cabecera);
    auto* raya = new QFrame(&w);
    raya->setFrameShape(QFrame::HLine);
    raya->setFrameShadow(QFrame::Sunken);
    m.raiz->addWidget(raya);

    m.cuerpo = new QVBoxLayout;
    m.cuerpo->setContentsMargins(12, 8, 12, 4);
    m.cuerpo->setSpacing(6);
    // The stretch gives the body all the spare height, which keeps the foot against the lower
    // edge.
    m.raiz->addLayout(m.cuerpo, 1);
    return m;
}

QPushButton* NuevoBoton(std::string_view texto, QWidget* padre) {
    auto* b = new QPushButton(Q(texto), padre);
    // Outside a QDialog a push button ignores Enter unless this is set.
    b->setAutoDefault(true);
    b->setMinimumWidth(110);
    return b;
}

Pie NuevoPie(QWidget& w, const Marco& m, std::string_view atras, std::string_view adelante) {
    auto* raya = new QFrame(&w);
    raya->setObjectName("rayaPie");
    raya->setFrameShape(QFrame::HLine);
    raya->setFrameShadow(QFrame::Sunken);
    m.raiz->addWidget(raya);
    auto* fila = new QHBoxLayout;
    fila->setContentsMargins(12, 6, 12, 0);
    fila->setSpacing(10);
    Pie pie;
    auto etiqueta = [&w](const char* nombre, bool negrita) {
        auto* l = new QLabel(&w);
        l->setObjectName(nombre);
        QFont f = l->font();
        f.setBold(negrita);
        l->setFont(f);
        return l;
    };
    pie.nombre = etiqueta("lblNombre", true);
    pie.ntoJub = etiqueta("lblNtoJub", false);
    auto* persona = new QVBoxLayout;
    persona->setSpacing(0);
    persona->addWidget(pie.nombre);
    persona->addWidget(pie.ntoJub);
    // The stretch lets the person's labels take the free width and pushes the two buttons to the
    // right.
    fila->addLayout(persona, 1);
    pie.anterior = NuevoBoton(atras, &w);
    pie.anterior->setObjectName("cmdAnterior");
    pie.siguiente = NuevoBoton(adelante, &w);
    pie.siguiente->setObjectName("cmdSiguiente");
    fila->addWidget(pie.anterior);
    fila->addWidget(pie.siguiente);
    m.raiz->addLayout(fila);
    return pie;
}

// ---- Toolbars ---------------------------------------------------------------------------------

QIcon Icono(QStyle::StandardPixmap icono) {
    // Keyed by the standard pixmap, so the style is asked once for each icon; a later change of
    // style would not renew those already kept.
    static std::map<QStyle::StandardPixmap, QIcon> hechos;
    const auto it = hechos.find(icono);
    if (it != hechos.end()) return it->second;
    return hechos[icono] = QApplication::style()->standardIcon(icono);
}

QToolBar* NuevaBarra(QWidget* padre) {
    auto* barra = new QToolBar(padre);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(20, 20));
    barra->setMovable(false);
    barra->setFloatable(false);
    return barra;
}

QAction* NuevoBotonBarra(QToolBar& barra, std::string_view clave, std::string_view titulo, std::string_view ayuda,
                         QStyle::StandardPixmap icono) {
    QAction* a = barra.addAction(Icono(icono), Q(Trim(titulo)));
    a->setData(Q(clave));
    a->setToolTip(Q(ayuda));
    a->setObjectName(Q(clave));
    // The bar makes a button widget for the action; it gets the same name, so both can be found by
    // the key.
    if (auto* boton = qobject_cast<QToolButton*>(barra.widgetForAction(a))) {
        boton->setObjectName(Q(clave));
        boton->setMinimumWidth(64);
    }
    return a;
}

// ---- Entry boxes ------------------------------------------------------------------------------

QLineEdit* NuevaCajaFecha(QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setInputMask(QStringLiteral("99/99/9999;_"));
    // Measured with one digit more than a date has (11 characters against 10), plus 14 pixels for
    // the frame and margins.
    caja->setFixedWidth(caja->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
    return caja;
}

// Uses the displayed text because text() drops the mask's blanks, and a half-typed date would lose
// the places of its digits.
std::string TextoCajaFecha(const QLineEdit& caja) { return S(caja.displayText()); }

void PonerTextoFecha(QLineEdit& caja, const std::string& texto) {
    // Setting the same text again would move the cursor and drop the selection while the person is
    // typing.
    if (TextoCajaFecha(caja) == texto) return;
    if (FechaVaciaEnCaja(texto)) caja.clear();
    else caja.setText(Q(texto));
}

void PonerTexto(QLineEdit& caja, const std::string& texto) {
    const QString t = Q(texto);
    if (caja.text() != t) caja.setText(t);
}

void PonerFondo(QWidget& w, Fondo f) {
    QPalette p = w.palette();
    const QColor color = f == Fondo::GrisVerde ? ColorVentana()
                                               : QApplication::palette().color(QPalette::Active, QPalette::Base);
    // Leaves the palette alone when the colour is already there, which spares a palette change and
    // a repaint.
    if (p.color(QPalette::Base) == color) return;
    p.setColor(QPalette::Base, color);
    w.setPalette(p);
}

// Watching a box again with another Control replaces the earlier one, and the filter still runs
// once per event.
void FiltroEntrada::Vigilar(QLineEdit* caja, Control c) {
    cajas_[caja] = c;
    caja->installEventFilter(this);
}

void FiltroEntrada::Seleccionar(QLineEdit* caja) const {
    const auto it = cajas_.find(caja);
    if (it == cajas_.end()) return;
    // The positions count the mask's characters too, so the model is given the displayed text.
    const Seleccion s = SeleccionAlEntrar(it->second, S(caja->displayText()));
    caja->setSelection(static_cast<int>(s.inicio), static_cast<int>(s.longitud));
}

void FiltroEntrada::Enfocar(QWidget* control) const {
    if (!control || !control->isEnabled() || control->hasFocus()) return;
    control->setFocus(Qt::OtherFocusReason);
    // Selected directly because an inactive window delivers no FocusIn, so the filter would not do
    // it.
    if (auto* caja = qobject_cast<QLineEdit*>(control)) Seleccionar(caja);
}

// Returning false lets the box handle the event as usual; only an Enter that the model consumes or
// turns into a Tab is held back.
bool FiltroEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    const auto it = cajas_.find(objeto);
    if (it == cajas_.end()) return false;
    auto* caja = static_cast<QLineEdit*>(objeto);
    const Control c = it->second;
    // The window losing or regaining the activation (a message box, another
    // program) is no move of the focus between the window's controls.
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason) return false;
    }
    switch (evento->type()) {
        case QEvent::FocusIn: {
            if (TomaFoco) TomaFoco(c);
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, caja, [this, caja] {
                if (caja->hasFocus()) Seleccionar(caja);
            });
            break;
        }
        case QEvent::FocusOut:
            if (PierdeFoco) PierdeFoco(c);
            break;
        case QEvent::KeyPress: {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            // Both Enter keys count, the main one and the keypad's. Other keys, or any key when no
            // Intro is set, go on to the box.
            if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || !Intro) break;
            switch (Intro(c)) {
                case RespuestaTecla::Ignorada: return false;
                case RespuestaTecla::Consumida: return true;
                case RespuestaTecla::SiguienteControl: {
                    // The Tab is delivered at once, so it can live on the stack. It passes through
                    // this filter again, is not an Enter, and reaches the box, which moves the
                    // focus in the window's tab order. The original Enter is then swallowed.
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(caja, &tab);
                    return true;
                }
            }
            break;
        }
        default: break;
    }
    return false;
}

// ---- Reading windows --------------------------------------------------------------------------

VentanaLectura::VentanaLectura(QWidget* padre, const char* nombre, std::string_view titulo, int ancho, int alto)
    : QWidget(padre, Qt::Window) {
    setObjectName(nombre);
    setWindowTitle(Q(titulo));
    resize(ancho, alto);
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    barra_ = NuevaBarra(this);
    raiz->addWidget(barra_);
    navegador_ = new QTextBrowser(this);
    // Links are followed inside this browser; none is handed to the system's own programs.
    navegador_->setOpenExternalLinks(false);
    navegador_->setOpenLinks(true);
    navegador_->document()->setDocumentMargin(12);
    raiz->addWidget(navegador_, 1);
}

QAction* VentanaLectura::Accion(const char* nombre, std::string_view titulo, std::string_view ayuda,
                                QStyle::StandardPixmap icono, const QKeySequence& tecla) {
    QAction* a = NuevoBotonBarra(*barra_, nombre, titulo, ayuda, icono);
    a->setShortcut(tecla);
    // The key works from any control of this window, whichever has the focus.
    a->setShortcutContext(Qt::WindowShortcut);
    return a;
}

void VentanaLectura::Presentar() {
    // Centred only while hidden: an open window stays where the person moved it, and one that was
    // closed is centred again. On a screen area 1920 wide starting at 0, a window 800 wide goes to
    // x = 560.
    if (!isVisible()) {
        if (QScreen* pantalla = screen()) {
            const QRect zona = pantalla->availableGeometry();
            move(zona.left() + (zona.width() - width()) / 2, zona.top() + (zona.height() - height()) / 2);
        }
    }
    show();
    // Showing a window that is already visible does nothing, so these two bring it out from behind
    // the others.
    raise();
    activateWindow();
    navegador_->setFocus();
}

}  // namespace jub
