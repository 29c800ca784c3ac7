#include "ui/ventanas/piezas.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/ventanas/ventana.h"

namespace jub::piezas {

void PrepararVentana(QWidget& w, std::string_view titulo, int ancho, int alto) {
    w.setWindowTitle(Q(titulo));
    QPalette p = w.palette();
    p.setColor(QPalette::Window, QColor(kGrisVerdeR, kGrisVerdeG, kGrisVerdeB));
    w.setPalette(p);
    w.setAutoFillBackground(true);
    w.setFixedSize(ancho, alto);
}

QToolBar* Cabecera(QWidget& w, QVBoxLayout& disposicion) {
    auto* banda = new QWidget(&w);
    banda->setObjectName("banda");
    QPalette p = banda->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 255));
    banda->setPalette(p);
    banda->setAutoFillBackground(true);
    auto* fila = new QHBoxLayout(banda);
    fila->setContentsMargins(10, 2, 4, 2);
    auto* nombre = new QLabel(Q("Jubilómetro"), banda);
    QFont f = nombre->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    f.setItalic(true);
    nombre->setFont(f);
    nombre->setStyleSheet("color: rgb(0, 110, 60);");
    fila->addWidget(nombre);
    fila->addStretch(1);
    auto* barra = new QToolBar(banda);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    fila->addWidget(barra);
    disposicion.addWidget(banda);
    return barra;
}

QLabel* EtiquetaPie(QWidget& padre, const char* nombre) {
    auto* l = new QLabel(&padre);
    l->setObjectName(nombre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

Pie PieAsistente(QWidget& w, std::string_view adelante) {
    Pie pie{};
    pie.disposicion = new QHBoxLayout;
    pie.disposicion->setContentsMargins(10, 4, 10, 0);
    pie.nombre = EtiquetaPie(w, "lblNombre");
    pie.ntoJub = EtiquetaPie(w, "lblNtoJub");
    auto* persona = new QVBoxLayout;
    persona->addWidget(pie.nombre);
    persona->addWidget(pie.ntoJub);
    pie.disposicion->addLayout(persona, 1);
    pie.anterior = new QPushButton(Q("<< Anterior"), &w);
    pie.anterior->setObjectName("cmdAnterior");
    pie.siguiente = new QPushButton(Q(adelante), &w);
    pie.siguiente->setObjectName("cmdSiguiente");
    for (QPushButton* b : {pie.anterior, pie.siguiente}) {
        b->setAutoDefault(true);
        b->setMinimumWidth(110);
        pie.disposicion->addWidget(b);
    }
    return pie;
}

}  // namespace jub::piezas
