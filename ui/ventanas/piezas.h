#pragma once
// Pieces shared by the wizard's windows drawn here: the grey-green fixed
// window, the header band with the product name and a toolbar, texts.
#include <QString>
#include <string>
#include <string_view>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolBar;
class QWidget;
class QVBoxLayout;

namespace jub::piezas {

inline QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string S(const QString& s) { return s.toStdString(); }

// Title, grey-green background, fixed size.
void PrepararVentana(QWidget& w, std::string_view titulo, int ancho, int alto);

// The header band: "Jubilómetro" on the left, the toolbar returned on the
// right. Added at the top of `disposicion`.
QToolBar* Cabecera(QWidget& w, QVBoxLayout& disposicion);

// A foot label (name, dates).
QLabel* EtiquetaPie(QWidget& padre, const char* nombre);

// The foot of a scenario window: the person's name and dates on the left
// ("lblNombre", "lblNtoJub"), "<< Anterior" ("cmdAnterior") and the forward
// button ("cmdSiguiente", captioned `adelante`) on the right, both pressed
// by Enter.
struct Pie {
    QHBoxLayout* disposicion;
    QLabel* nombre;
    QLabel* ntoJub;
    QPushButton* anterior;
    QPushButton* siguiente;
};
Pie PieAsistente(QWidget& w, std::string_view adelante);

}  // namespace jub::piezas
