/*
 * Fills the help window's toolbar and keeps it in step with the browser. The actions drive the
 * browser, close the window or ask the owner for the index through a callback, and the browser's
 * own signals switch back and forward on or off and renew the title. Mostrar is the way in: it
 * loads a page and then presents the window.
 */
#include "ui/ventanas/ayuda.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace jub {

VentanaAyuda::VentanaAyuda(QWidget* padre) : VentanaLectura(padre, "VentanaAyuda", "Ayuda de Jubilómetro", 720, 600) {
    navegador_->setObjectName("txtAyuda");
    atras_ = Accion("Atras", "Atrás", "Volver a la página anterior (Alt+Izquierda)", QStyle::SP_ArrowBack,
                    QKeySequence(Qt::ALT | Qt::Key_Left));
    adelante_ = Accion("Adelante", "Adelante", "Ir a la página siguiente (Alt+Derecha)", QStyle::SP_ArrowForward,
                       QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* indice = Accion("Indice", "Índice", "Índice de la ayuda (Alt+Inicio)", QStyle::SP_DirHomeIcon,
                             QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* cerrar = Accion("Cerrar", "Cerrar", "Cerrar la ayuda (Esc)", QStyle::SP_DialogCloseButton,
                             QKeySequence(Qt::Key_Escape));
    connect(atras_, &QAction::triggered, navegador_, &QTextBrowser::backward);
    connect(adelante_, &QAction::triggered, navegador_, &QTextBrowser::forward);
    connect(indice, &QAction::triggered, this, [this] {
        // Tested when the action fires, so the owner may set the callback after construction;
        // while it is empty, nothing happens.
        if (AlPedirIndice) AlPedirIndice();
    });
    connect(cerrar, &QAction::triggered, this, &QWidget::close);
    // F1 inside the help: its index.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, indice, &QAction::trigger);

    connect(navegador_, &QTextBrowser::sourceChanged, this, [this] { actualizar(); });
    connect(navegador_, &QTextBrowser::backwardAvailable, atras_, &QAction::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, adelante_, &QAction::setEnabled);
    // The browser reports availability only as it navigates, so the state before the first page is
    // set here.
    atras_->setEnabled(false);
    adelante_->setEnabled(false);
}

void VentanaAyuda::Mostrar(const std::filesystem::path& pagina) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(pagina.string()));
    navegador_->setSearchPaths({QString::fromStdString(pagina.parent_path().string())});
    // A page already on show is not loaded again; no sourceChanged would follow, so the title is
    // refreshed directly.
    if (navegador_->source() != url) navegador_->setSource(url);
    else actualizar();
    Presentar();
}

void VentanaAyuda::actualizar() {
    // A page titled "Bases" gives "Ayuda de Jubilómetro - Bases"; an untitled one leaves the plain
    // name.
    const QString tema = navegador_->documentTitle();
    setWindowTitle(tema.isEmpty() ? Q("Ayuda de Jubilómetro") : Q("Ayuda de Jubilómetro - ") + tema);
}

}  // namespace jub
