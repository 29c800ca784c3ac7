// The desktop program: the start sequence, the reference tables, then the
// introduction window; from there the windows follow the screen services.
#include <QApplication>
#include <iostream>

#include "startup/inicio.h"
#include "ui/dialogos/dialogos_qt.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/aplicacion.h"
#include "ui/ventanas/idioma.h"

int main(int argc, char* argv[]) {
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
        resultado = jub::Interfaz().Estado().Terminado ? 0 : app.exec();
    }
    jub::TerminarPrograma();
    jub::EstablecerDialogo(nullptr);
    return resultado;
}
