// The desktop program. Until the wizard windows exist it shows a plain
// window with the program's name.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget ventana;
    ventana.setWindowTitle(QString::fromUtf8("Jubilometro"));
    auto* disposicion = new QVBoxLayout(&ventana);
    auto* titulo = new QLabel(QString::fromUtf8("Jubilómetro"));
    QFont letra = titulo->font();
    letra.setPointSize(20);
    letra.setBold(true);
    titulo->setFont(letra);
    titulo->setAlignment(Qt::AlignCenter);
    disposicion->addWidget(titulo);
    ventana.setStyleSheet("background-color: rgb(234, 238, 221);");
    ventana.setFixedSize(480, 240);
    ventana.move(ventana.screen()->availableGeometry().center() - ventana.rect().center());
    ventana.show();
    return app.exec();
}
