#include "ui/dialogos/dialogos_qt.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace jub {
namespace {

// Message texts use CR LF; a dialog wants plain line feeds.
QString aQt(std::string_view t) {
    QString s = QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s;
}

}  // namespace

void DialogosQt::Informar(std::string_view texto, std::string_view titulo) {
    QMessageBox::information(QApplication::activeWindow(), aQt(titulo), aQt(texto));
}

void DialogosQt::Error(std::string_view texto, std::string_view titulo) {
    QMessageBox::critical(QApplication::activeWindow(), aQt(titulo), aQt(texto));
}

bool DialogosQt::Preguntar(std::string_view texto, std::string_view titulo) {
    // Closing the box counts as No.
    return QMessageBox::question(QApplication::activeWindow(), aQt(titulo), aQt(texto),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void DialogosQt::PunteroReloj() {
    if (!QApplication::overrideCursor()) QApplication::setOverrideCursor(Qt::WaitCursor);
}

void DialogosQt::PunteroNormal() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace jub
