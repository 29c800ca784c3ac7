/*
 * Shows an explanation as HTML and lets the person print it, copy it or close it. Mostrar loads
 * the page before the window is presented, and the print and copy actions work on whatever
 * document the browser then holds. Printing goes through a preview whose printer object lives only
 * for that one action.
 */
#include "ui/ventanas/explicacion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBrowser>
#include <QTextDocument>

#include "startup/mensajes.h"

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
    // As the report: the preview first, from which the printer dialog
    // prints or writes a PDF; without a printer, a PDF file named after the
    // scenario is proposed, and where it was written is said.
    connect(imprimir, &QAction::triggered, this, [this] {
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setDocName(Q("Jubilómetro - explicación"));
        impresora.setCreator(QStringLiteral("Jubilómetro"));
        // The proposed file is used only when there is no printer and a path was given; a name
        // ending in .pdf makes QPrinter write PDF.
        if (QPrinterInfo::availablePrinters().isEmpty() && !archivo_.isEmpty()) impresora.setOutputFileName(archivo_);
        QPrintPreviewDialog vista(&impresora, this);
        vista.setObjectName("VistaPreviaExplicacion");
        vista.setWindowTitle(Q("Vista previa de la explicación"));
        // The preview asks for painting again whenever its layout changes, so the document is
        // printed afresh to the printer it hands over.
        connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                [this](QPrinter* p) { navegador_->document()->print(p); });
        if (vista.exec() != QDialog::Accepted) return;
        // Only a PDF written to a named file is announced; output on paper ends without a message.
        if (impresora.outputFormat() == QPrinter::PdfFormat && !impresora.outputFileName().isEmpty())
            Dialogo().Informar("Se ha guardado la explicación en el fichero:\r\n" +
                                   QDir::toNativeSeparators(impresora.outputFileName()).toStdString(),
                               kTituloInformacion);
    });
    // The whole document is copied, whatever part of it is selected.
    connect(copiar, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(navegador_->document()->toPlainText()); });
    connect(cerrar, &QAction::triggered, this, &QWidget::close);
}

void VentanaExplicacion::Mostrar(const std::string& html, const std::string& ancla) {
    navegador_->setHtml(QString::fromStdString(html));
    // The anchor is looked for in the loaded document, so this must follow setHtml.
    if (!ancla.empty()) navegador_->scrollToAnchor(QString::fromStdString(ancla));
    Presentar();
}

}  // namespace jub
