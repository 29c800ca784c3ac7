// The desktop program: the start sequence, the reference tables, then the
// introduction window; from there the windows follow the screen services.
#include <QApplication>
#include <cstring>
#include <iostream>

#include "almacen/inicio.h"
#include "startup/archivos.h"
#include "startup/carpetas.h"
#include "startup/version.h"
#include "ui/dialogos/dialogos_qt.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/aplicacion.h"
#include "ui/ventanas/idioma.h"

namespace {

// What `jubilometro --help` prints (the manual page jubilometro(1) says the
// same).
void Ayuda() {
    std::cout << "Uso: jubilometro [OPCIÓN]\n"
                 "\n"
                 "Jubilómetro: asistente que estima si se tiene derecho a la pensión pública de jubilación, en qué\n"
                 "modalidad y por qué cuantía mensual, según la normativa vigente a 1 de enero de 2008.\n"
                 "\n"
                 "Opciones:\n"
                 "  -h, --help            Muestra esta ayuda y termina\n"
                 "  -V, --version         Muestra la versión y la fecha de los datos de referencia y termina\n"
                 "  --comprobar-arranque  Arranca como siempre (base de datos de trabajo, tablas de referencia y\n"
                 "                        ventana de introducción), escribe dónde está la base de datos de trabajo\n"
                 "                        y termina sin esperar a nadie; el estado de salida es 0 si el arranque ha\n"
                 "                        ido bien\n"
                 "\n"
                 "Base de datos de trabajo de este usuario: "
              << jub::RutaBaseDatosDelPrograma().string() << "\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    bool comprobarArranque = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-h") || !std::strcmp(argv[i], "--help")) {
            Ayuda();
            return std::cout.flush() ? 0 : 1;
        }
        if (!std::strcmp(argv[i], "-V") || !std::strcmp(argv[i], "--version")) {
            std::cout << jub::TextoVersion("jubilometro") << "\n";
            return std::cout.flush() ? 0 : 1;
        }
        if (!std::strcmp(argv[i], "--comprobar-arranque")) comprobarArranque = true;
    }
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons in Spanish, as the program's messages.
    if (!jub::HablarEspanol(app))
        std::cerr << "No se han encontrado las traducciones de Qt al español (qtbase_es.qm).\n";
    // The program ends through its own exit question or close boxes, never
    // because a window was hidden on the way to the next one.
    QApplication::setQuitOnLastWindowClosed(false);
    jub::DialogosQt dialogos;
    // The start's messages (another session running, a date format it
    // cannot work with, a database it cannot open) also go to the standard
    // error; their boxes are shown where a person can see them.
    jub::InterlocutorArranque arranque(
        std::cerr, jub::PlataformaConPantalla(QGuiApplication::platformName().toStdString()) ? &dialogos : nullptr);
    jub::EstablecerDialogo(&arranque);
    if (!jub::Main(jub::OpcionesPorDefecto())) {
        jub::EstablecerDialogo(nullptr);
        return 1;
    }
    int resultado = 1;
    const bool tablas = jub::Interfaz().CargarTablas();
    jub::EstablecerDialogo(&dialogos);
    if (tablas) {
        jub::Aplicacion ventanas;
        jub::RegistrarVentanas(ventanas);
        jub::Interfaz().PintarPantalla(jub::Ventana::frmIntroduc);
        if (comprobarArranque) {
            // The start went well: say where the working database is and end.
            QApplication::processEvents();
            std::cout << "Base de datos de trabajo: " << jub::RutaBaseDatos().string() << std::endl;
            resultado = 0;
        } else {
            resultado = jub::Interfaz().Estado().Terminado ? 0 : app.exec();
        }
    }
    jub::TerminarPrograma();
    jub::EstablecerDialogo(nullptr);
    return resultado;
}
