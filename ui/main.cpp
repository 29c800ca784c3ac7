// The desktop program: the start sequence, then the first window. Until the
// wizard's windows exist the first window is a plain one with the program's
// name and version.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "startup/inicio.h"
#include "startup/version.h"
#include "ui/dialogos/dialogos_qt.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    jub::DialogosQt dialogos;
    jub::EstablecerDialogo(&dialogos);
    if (!jub::Main(jub::OpcionesPorDefecto())) return 1;

    QWidget ventana;
    ventana.setWindowTitle(QStringLiteral("Jubilometro"));
    auto* disposicion = new QVBoxLayout(&ventana);
    auto* titulo = new QLabel(QString::fromUtf8("Jubilómetro"));
    QFont letra = titulo->font();
    letra.setPointSize(20);
    letra.setBold(true);
    titulo->setFont(letra);
    titulo->setAlignment(Qt::AlignCenter);
    disposicion->addWidget(titulo);
    auto* version = new QLabel(QString::fromUtf8(jub::version::CadVersion.data(),
                                                 static_cast<qsizetype>(jub::version::CadVersion.size())));
    version->setAlignment(Qt::AlignCenter);
    disposicion->addWidget(version);
    ventana.setStyleSheet("background-color: rgb(234, 238, 221);");
    ventana.setFixedSize(480, 240);
    ventana.move(ventana.screen()->availableGeometry().center() - ventana.rect().center());
    ventana.show();
    const int resultado = app.exec();
    jub::TerminarPrograma();
    jub::EstablecerDialogo(nullptr);
    return resultado;
}
