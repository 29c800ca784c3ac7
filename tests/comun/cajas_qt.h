#pragma once
// Answers the real message boxes of a window test: every box shown while a
// Contestador lives is read and answered (OK, or Yes/No as asked), and its
// text kept.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "startup/mensajes.h"
#include "ui/dialogos/dialogos_qt.h"

namespace prueba {

class Contestador {
public:
    explicit Contestador(bool respuestaSi = true) : si_(respuestaSi) {
        jub::EstablecerDialogo(&dialogos_);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Contestar(); });
        reloj_.start(10);
    }
    ~Contestador() { jub::EstablecerDialogo(nullptr); }
    void Responder(bool si) { si_ = si; }

    std::vector<std::string> textos;

private:
    void Contestar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible()) continue;
            textos.push_back(caja->text().toStdString());
            if (QAbstractButton* b = caja->button(si_ ? QMessageBox::Yes : QMessageBox::No))
                b->click();
            else
                caja->accept();
            return;
        }
    }

    jub::DialogosQt dialogos_;
    QTimer reloj_;
    bool si_;
};

}  // namespace prueba
