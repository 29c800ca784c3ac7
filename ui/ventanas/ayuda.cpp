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
namespace {

QString Q(const char* t) { return QString::fromUtf8(t); }

}  // namespace

VentanaAyuda::VentanaAyuda(QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName("VentanaAyuda");
    setWindowTitle(Q("Ayuda de Jubilómetro"));
    resize(720, 600);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    auto* barra = new QToolBar(this);
    barra->setObjectName("tlbAyuda");
    barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    barra->setMovable(false);
    barra->setFloatable(false);
    raiz->addWidget(barra);

    navegador_ = new QTextBrowser(this);
    navegador_->setObjectName("txtAyuda");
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
    atras_ = accion("Atras", "Atrás", "Volver a la página anterior (Alt+Izquierda)", QStyle::SP_ArrowBack,
                    QKeySequence(Qt::ALT | Qt::Key_Left));
    adelante_ = accion("Adelante", "Adelante", "Ir a la página siguiente (Alt+Derecha)", QStyle::SP_ArrowForward,
                       QKeySequence(Qt::ALT | Qt::Key_Right));
    QAction* indice = accion("Indice", "Índice", "Índice de la ayuda (Alt+Inicio)", QStyle::SP_DirHomeIcon,
                             QKeySequence(Qt::ALT | Qt::Key_Home));
    QAction* cerrar = accion("Cerrar", "Cerrar", "Cerrar la ayuda (Esc)", QStyle::SP_DialogCloseButton,
                             QKeySequence(Qt::Key_Escape));
    connect(atras_, &QAction::triggered, navegador_, &QTextBrowser::backward);
    connect(adelante_, &QAction::triggered, navegador_, &QTextBrowser::forward);
    connect(indice, &QAction::triggered, this, [this] {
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
    atras_->setEnabled(false);
    adelante_->setEnabled(false);
}

void VentanaAyuda::Mostrar(const std::filesystem::path& pagina) {
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(pagina.string()));
    navegador_->setSearchPaths({QString::fromStdString(pagina.parent_path().string())});
    if (navegador_->source() != url) navegador_->setSource(url);
    else actualizar();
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

void VentanaAyuda::actualizar() {
    const QString tema = navegador_->documentTitle();
    setWindowTitle(tema.isEmpty() ? Q("Ayuda de Jubilómetro") : Q("Ayuda de Jubilómetro - ") + tema);
}

}  // namespace jub
