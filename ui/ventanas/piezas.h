#pragma once
// The pieces every window of the program is made of, in one place: the text
// between the engine (UTF-8) and Qt, the window's colour, the frame of a
// wizard window (the header band with the product, the step and the
// toolbar; the body; the foot with the person and the two buttons), the one
// toolbar style with its icons, the masked date box, the entry boxes' keys
// and focus, and the reading windows (help, explanation) with their bar.
#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/screens/modelo_comun.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextBrowser;
class QToolBar;
class QVBoxLayout;

namespace jub {

// ---- Text and colour -----------------------------------------------------------------
QString Q(std::string_view t);
std::string S(const QString& t);

QColor ColorQt(Rgb c);
// The grey-green of the wizard's windows (the models' kRgbGrisVerde).
QColor ColorVentana();

// The one size of the wizard's windows, in pixels.
inline constexpr int kAnchoVentana = 800;
inline constexpr int kAltoVentana = 560;

// ---- The frame of a wizard window -------------------------------------------------------
// The step of the wizard that a window title names ("Paso 2 de 4"), empty
// when it names none.
std::string PasoDelTitulo(std::string_view titulo);

// What PrepararVentana lays out: the header band at the top ("cabecera":
// "Jubilómetro", the step of the title inside the window, the toolbar on
// the right), the body under it, where the window puts its controls, and
// the root that the foot is added to.
struct Marco {
    QVBoxLayout* raiz = nullptr;
    QWidget* cabecera = nullptr;
    QLabel* paso = nullptr;
    QToolBar* barra = nullptr;
    QVBoxLayout* cuerpo = nullptr;
};
// Title, grey-green background, the wizard's size, and the frame.
Marco PrepararVentana(QWidget& w, std::string_view titulo);

// The foot: a rule, then the person's name and dates on the left
// ("lblNombre", "lblNtoJub"; empty on the windows without a scenario), and
// the two buttons ("cmdAnterior", "cmdSiguiente") on the right, pressed by
// Enter while they have the focus.
struct Pie {
    QLabel* nombre = nullptr;
    QLabel* ntoJub = nullptr;
    QPushButton* anterior = nullptr;
    QPushButton* siguiente = nullptr;
};
Pie NuevoPie(QWidget& w, const Marco& m, std::string_view atras, std::string_view adelante);

// A button that Enter presses while it has the focus.
QPushButton* NuevoBoton(std::string_view texto, QWidget* padre = nullptr);

// ---- Toolbars ------------------------------------------------------------------------------
// The style's icon, made once for the run.
QIcon Icono(QStyle::StandardPixmap icono);
// The one toolbar of the windows: icons over their captions, fixed.
QToolBar* NuevaBarra(QWidget* padre = nullptr);
// A button of it: its key is the action's name and data; the caption is
// shown without the blanks around it.
QAction* NuevoBotonBarra(QToolBar& barra, std::string_view clave, std::string_view titulo, std::string_view ayuda,
                         QStyle::StandardPixmap icono);

// ---- Entry boxes ---------------------------------------------------------------------------
// A date box with the mask "##/##/####": digits in fixed places, "_" where
// nothing is typed, so that an empty box shows "__/__/____"; wide enough
// for a whole date.
QLineEdit* NuevaCajaFecha(QWidget* padre = nullptr);
// The text the model holds for a date box, as shown ("__/__/____" when empty).
std::string TextoCajaFecha(const QLineEdit& caja);
// Shows a model's text in a date box (the empty mask clears it).
void PonerTextoFecha(QLineEdit& caja, const std::string& texto);
// Shows a model's text in a box, leaving it alone when it is the same.
void PonerTexto(QLineEdit& caja, const std::string& texto);
// Background of a box or a list: the system's box colour or the grey-green.
void PonerFondo(QWidget& w, Fondo f);

// Watches the entry boxes of a window: tells the model when one takes or
// loses the focus, selects what the model says on entering, and hands
// Enter to the model (swallowed, or turned into a Tab).
class FiltroEntrada : public QObject {
public:
    explicit FiltroEntrada(QObject* padre) : QObject(padre) {}
    void Vigilar(QLineEdit* caja, Control c);
    // Selects in a watched box what the model says for a box taking the
    // focus (also when the focus is given while the window is not active).
    void Seleccionar(QLineEdit* caja) const;
    // Gives the focus to the control the model names (nothing when there is
    // none, or it is disabled or has it already); a watched box selects as
    // on entering.
    void Enfocar(QWidget* control) const;
    std::function<void(Control)> TomaFoco;
    std::function<void(Control)> PierdeFoco;
    std::function<RespuestaTecla(Control)> Intro;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::map<QObject*, Control> cajas_;
};

// ---- Reading windows ------------------------------------------------------------------------
// A window of its own that shows a page (the help, the explanation of the
// figures): a toolbar of buttons with their keys over a browser. Shown
// centred the first time, brought to the front each time.
class VentanaLectura : public QWidget {
public:
    VentanaLectura(QWidget* padre, const char* nombre, std::string_view titulo, int ancho, int alto);
    QTextBrowser* Navegador() const { return navegador_; }

protected:
    // A button of the bar, with its key (while the window is active).
    QAction* Accion(const char* nombre, std::string_view titulo, std::string_view ayuda, QStyle::StandardPixmap icono,
                    const QKeySequence& tecla);
    // Shows the window (centred the first time), in front, the browser with the focus.
    void Presentar();
    QToolBar* barra_ = nullptr;
    QTextBrowser* navegador_ = nullptr;
};

// Paints a widget from the image it keeps, which `pintar` draws again only
// when the widget's size changes or the image has been dropped (a null
// pixmap): a chart is drawn once per change of its data, not once per paint.
template <class Pintar>
void PintarDesdeImagen(QWidget& w, QPixmap& imagen, Pintar&& pintar) {
    const qreal escala = w.devicePixelRatioF();
    if (imagen.isNull() || imagen.size() != w.size() * escala) {
        imagen = QPixmap(w.size() * escala);
        imagen.setDevicePixelRatio(escala);
        QPainter p(&imagen);
        p.setFont(w.font());
        pintar(p);
    }
    QPainter p(&w);
    p.drawPixmap(0, 0, imagen);
}

}  // namespace jub
