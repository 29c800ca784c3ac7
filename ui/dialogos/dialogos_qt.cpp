/*
 * Shows information, error and Yes/No boxes over the active window, turning CR LF into LF in both
 * title and text, and switches the hourglass through Qt's stack of override cursors.
 */
#include "ui/dialogos/dialogos_qt.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

// Message texts use CR LF; a dialog wants plain line feeds.
QString TextoCaja(std::string_view t) { return Q(t).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

}  // namespace

void DialogosQt::Informar(std::string_view texto, std::string_view titulo) {
    QMessageBox::information(QApplication::activeWindow(), TextoCaja(titulo), TextoCaja(texto));
}

void DialogosQt::Error(std::string_view texto, std::string_view titulo) {
    QMessageBox::critical(QApplication::activeWindow(), TextoCaja(titulo), TextoCaja(texto));
}

bool DialogosQt::Preguntar(std::string_view texto, std::string_view titulo) {
    // Closing the box counts as No.
    return QMessageBox::question(QApplication::activeWindow(), TextoCaja(titulo), TextoCaja(texto),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void DialogosQt::PunteroReloj() {
    // Override cursors stack in Qt: pushing just when none is set keeps repeated calls from piling
    // up.
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Empties the whole stack, cursors pushed elsewhere included; with none set it does nothing.
void DialogosQt::PunteroNormal() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace jub
