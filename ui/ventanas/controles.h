#pragma once
// Pieces shared by the wizard's windows: text conversion, the masked date
// box, backgrounds, toolbar buttons and the entry boxes' keys and focus.
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QToolBar>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "ui/screens/modelo_comun.h"

class QLabel;
class QPushButton;

namespace jub {

QString aQt(std::string_view t);
std::string deQt(const QString& t);

// A date box with the mask "##/##/####": digits in fixed places, "_" where
// nothing is typed, so that an empty box shows "__/__/____".
QLineEdit* NuevaCajaFecha(QWidget* padre = nullptr);
// The text the model holds for a date box, as shown ("__/__/____" when empty).
std::string TextoCajaFecha(const QLineEdit& caja);
// Shows a model's text in a date box (the empty mask clears it).
void PonerTextoFecha(QLineEdit& caja, const std::string& texto);
// Shows a model's text in a name box, keeping the cursor when it is the same.
void PonerTexto(QLineEdit& caja, const std::string& texto);

// Background of a box or a list: the system window colour or the grey-green.
void PonerFondo(QWidget& w, Fondo f);
// The grey-green background of a whole window.
void FondoVentana(QWidget& w);
// The header label of a window ("Jubilómetro"), large and bold.
QLabel* NuevaCabecera(std::string_view texto, QWidget* padre = nullptr);
// A button that Enter presses while it has the focus.
QPushButton* NuevoBoton(std::string_view texto, QWidget* padre = nullptr);

// A toolbar button: its key travels in the action's data; the caption is
// widened with blanks.
QAction* NuevoBotonBarra(QToolBar& barra, std::string_view clave, std::string_view titulo, std::string_view ayuda,
                         const QIcon& icono);
QToolBar* NuevaBarra(QWidget* padre = nullptr);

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

}  // namespace jub
