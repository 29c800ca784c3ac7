#include "ui/ventanas/explicacion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QTextDocument>

namespace jub {

VentanaExplicacion::VentanaExplicacion(QWidget* padre)
    : VentanaLectura(padre, "VentanaExplicacion", "¿De dónde sale esta cifra?", 820, 640) {
    navegador_->setObjectName("txtExplicacion");
    QAction* imprimir = Accion("Imprimir", "Imprimir", "Imprimir la explicación (Ctrl+P)", QStyle::SP_DialogSaveButton,
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* copiar = Accion("Copiar", "Copiar", "Copiar la explicación como texto (Ctrl+Mayús+C)",
                             QStyle::SP_FileDialogDetailedView, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction* cerrar = Accion("Cerrar", "Cerrar", "Cerrar la explicación (Esc)", QStyle::SP_DialogCloseButton,
                             QKeySequence(Qt::Key_Escape));
    connect(imprimir, &QAction::triggered, this, [this] {
        QPrinter impresora(QPrinter::HighResolution);
        QPrintDialog dialogo(&impresora, this);
        dialogo.setWindowTitle(Q("Imprimir la explicación"));
        if (dialogo.exec() == QDialog::Accepted) navegador_->document()->print(&impresora);
    });
    connect(copiar, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(navegador_->document()->toPlainText()); });
    connect(cerrar, &QAction::triggered, this, &QWidget::close);
}

void VentanaExplicacion::Mostrar(const std::string& html, const std::string& ancla) {
    navegador_->setHtml(QString::fromStdString(html));
    if (!ancla.empty()) navegador_->scrollToAnchor(QString::fromStdString(ancla));
    Presentar();
}

}  // namespace jub
