#include "ui/ventanas/explicacion.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace jub {
namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

}  // namespace

VentanaExplicacion::VentanaExplicacion(QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName("VentanaExplicacion");
    setWindowTitle(Q("¿De dónde sale esta cifra?"));
    resize(820, 640);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* barra = new QToolBar(this);
    barra->setObjectName("tlbExplicacion");
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setMovable(false);
    barra->setFloatable(false);
    raiz->addWidget(barra);

    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName("txtExplicacion");
    navegador_->setOpenExternalLinks(false);
    navegador_->setOpenLinks(true);
    navegador_->document()->setDocumentMargin(12);
    raiz->addWidget(navegador_, 1);

    auto accion = [&](const char* nombre, const char* titulo, const char* ayuda, QStyle::StandardPixmap icono,
                      const QKeySequence& tecla) {
        QAction* a = barra->addAction(style()->standardIcon(icono), Q(titulo));
        a->setObjectName(nombre);
        a->setToolTip(Q(ayuda));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WindowShortcut);
        return a;
    };
    QAction* imprimir = accion("Imprimir", "Imprimir", "Imprimir la explicación (Ctrl+P)", QStyle::SP_DialogSaveButton,
                               QKeySequence(Qt::CTRL | Qt::Key_P));
    QAction* copiar = accion("Copiar", "Copiar", "Copiar la explicación como texto (Ctrl+Mayús+C)",
                             QStyle::SP_FileDialogDetailedView, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction* cerrar = accion("Cerrar", "Cerrar", "Cerrar la explicación (Esc)", QStyle::SP_DialogCloseButton,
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
    if (!isVisible()) {
        if (QScreen* pantalla = screen()) {
            const QRect zona = pantalla->availableGeometry();
            move(zona.left() + (zona.width() - width()) / 2, zona.top() + (zona.height() - height()) / 2);
        }
    }
    show();
    raise();
    activateWindow();
    navegador_->setFocus();
}

}  // namespace jub
