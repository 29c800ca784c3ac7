/*
 * Converts text between the models and Qt, builds the windows' common widgets, and routes the
 * entry boxes' focus and Enter key to callbacks. Models hold UTF-8 strings, so what goes into or
 * comes out of a box passes through aQt and deQt. A box must be given to FiltroEntrada::Vigilar
 * before its events are seen; from then on eventFilter looks it up in the map and passes its
 * Control to the callback.
 */
#include "ui/ventanas/controles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "ui/ventanas/ventana.h"

namespace jub {

// The length is passed because a string_view need not end in a null character.
QString aQt(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }
std::string deQt(const QString& t) { return t.toUtf8().toStdString(); }

QLineEdit* NuevaCajaFecha(QWidget* padre) {
    auto* caja = new QLineEdit(padre);
    caja->setInputMask(QStringLiteral("99/99/9999;_"));
    return caja;
}

// displayText keeps the mask's blanks, so a lone 1 reads "1_/__/____"; text() would drop the
// underscores and the positions with them.
std::string TextoCajaFecha(const QLineEdit& caja) { return deQt(caja.displayText()); }

void PonerTextoFecha(QLineEdit& caja, const std::string& texto) {
    // Setting equal text again would move the cursor while the person types.
    if (TextoCajaFecha(caja) == texto) return;
    if (FechaVaciaEnCaja(texto)) caja.clear();
    else caja.setText(aQt(texto));
}

void PonerTexto(QLineEdit& caja, const std::string& texto) {
    const QString t = aQt(texto);
    if (caja.text() != t) caja.setText(t);
}

void PonerFondo(QWidget& w, Fondo f) {
    QPalette p = w.palette();
    // The normal colour comes from the application's palette, not the widget's own, which may
    // still hold the grey-green from an earlier call.
    const QColor color = f == Fondo::GrisVerde ? QColor(kRgbGrisVerde.r, kRgbGrisVerde.g, kRgbGrisVerde.b)
                                               : QApplication::palette().color(QPalette::Active, QPalette::Base);
    p.setColor(QPalette::Base, color);
    w.setPalette(p);
}

void FondoVentana(QWidget& w) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(kGrisVerdeR, kGrisVerdeG, kGrisVerdeB));
    w.setPalette(p);
    // Without this a child widget would not paint its Window colour.
    w.setAutoFillBackground(true);
}

QLabel* NuevaCabecera(std::string_view texto, QWidget* padre) {
    auto* l = new QLabel(aQt(texto), padre);
    QFont letra = l->font();
    letra.setPointSize(letra.pointSize() + 8);
    letra.setBold(true);
    l->setFont(letra);
    return l;
}

QPushButton* NuevoBoton(std::string_view texto, QWidget* padre) {
    auto* b = new QPushButton(aQt(texto), padre);
    b->setAutoDefault(true);
    b->setMinimumWidth(110);
    return b;
}

QToolBar* NuevaBarra(QWidget* padre) {
    auto* barra = new QToolBar(padre);
    barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    barra->setIconSize(QSize(24, 24));
    barra->setMovable(false);
    barra->setFloatable(false);
    return barra;
}

QAction* NuevoBotonBarra(QToolBar& barra, std::string_view clave, std::string_view titulo, std::string_view ayuda,
                         const QIcon& icono) {
    QAction* a = barra.addAction(icono, QStringLiteral("   %1   ").arg(aQt(titulo)));
    a->setData(aQt(clave));
    a->setToolTip(aQt(ayuda));
    a->setObjectName(aQt(clave));
    if (auto* boton = qobject_cast<QToolButton*>(barra.widgetForAction(a))) boton->setObjectName(aQt(clave));
    return a;
}

void FiltroEntrada::Vigilar(QLineEdit* caja, Control c) {
    cajas_[caja] = c;
    caja->installEventFilter(this);
}

void FiltroEntrada::Seleccionar(QLineEdit* caja) const {
    const auto it = cajas_.find(caja);
    // A box that was never watched has no Control to ask about and is left as it is.
    if (it == cajas_.end()) return;
    const Seleccion s = SeleccionAlEntrar(it->second, deQt(caja->displayText()));
    caja->setSelection(static_cast<int>(s.inicio), static_cast<int>(s.longitud));
}

void FiltroEntrada::Enfocar(QWidget* control) const {
    if (!control || !control->isEnabled() || control->hasFocus()) return;
    control->setFocus(Qt::OtherFocusReason);
    // In an inactive window setFocus brings no FocusIn at once, and the one that comes with
    // activation is filtered out, so the selection is made here too.
    if (auto* caja = qobject_cast<QLineEdit*>(control)) Seleccionar(caja);
}

bool FiltroEntrada::eventFilter(QObject* objeto, QEvent* evento) {
    const auto it = cajas_.find(objeto);
    if (it == cajas_.end()) return false;
    // The cast holds because Vigilar, which alone fills the map, takes only QLineEdit.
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
                // The focus may have moved on before the timer runs. With the box as the timer's
                // context, the call is dropped if the box is destroyed first.
                if (caja->hasFocus()) Seleccionar(caja);
            });
            break;
        }
        case QEvent::FocusOut:
            if (PierdeFoco) PierdeFoco(c);
            break;
        case QEvent::KeyPress: {
            const auto* tecla = static_cast<QKeyEvent*>(evento);
            if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || !Intro) break;
            switch (Intro(c)) {
                case RespuestaTecla::Ignorada: return false;
                case RespuestaTecla::Consumida: return true;
                case RespuestaTecla::SiguienteControl: {
                    // The Tab passes through this same filter, which lets it by because it is not
                    // Enter, and the box then moves the focus in tab order.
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

}  // namespace jub
