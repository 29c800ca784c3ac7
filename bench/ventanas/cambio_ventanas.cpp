// How long moving from one window of the wizard to the next takes, from the
// click on "Siguiente >>" or "<< Anterior" to the next window painted, on
// the offscreen platform: a scenario is created and taken through its four
// windows once (each window is made then), then the same journey back and
// forth is timed many times; the medians are printed per move, with the
// share spent in the window shell (making, showing and repainting the
// windows) apart from the recalculation and the save that "Siguiente >>"
// asks of the engine.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_ventanas [vueltas]
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "startup/mensajes.h"
#include "startup/version.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/aplicacion.h"

using jub::Interfaz;
using jub::Ventana;
using Reloj = std::chrono::steady_clock;

namespace {

double Ms(Reloj::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes its own copy, since sorting must not disturb the caller's series. An even count gives the
// mean of the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. An empty series
// gives 0.
double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Every pending event handled, the paints of the windows shown included.
void Asentar() {
    // Handling an event can post others, such as a repaint after a change of layout, so one round
    // may leave work behind. The count is fixed so that the wait ends even if events keep coming.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

// Ends the program when the window is missing or hidden: a journey that has gone astray must not
// go on to be timed.
QWidget* Mostrada(jub::Aplicacion& app, Ventana v) {
    jub::VentanaAsistente* w = app.VentanaDe(v);
    if (!w || !w->isVisible()) {
        std::fprintf(stderr, "la ventana %s no se muestra\n", std::string(jub::NombreVentana(v)).c_str());
        std::exit(1);
    }
    return w;
}

void Pulsar(QWidget* ventana, const char* boton) {
    auto* b = ventana->findChild<QPushButton*>(boton);
    if (!b) {
        std::fprintf(stderr, "%s sin %s\n", qPrintable(ventana->objectName()), boton);
        std::exit(1);
    }
    QTest::mouseClick(b, Qt::LeftButton);
}

// An action is not a widget and cannot be clicked itself, so the toolbars are asked in turn for
// the button that stands for it. A bar that does not hold the action answers null and the search
// goes on.
void PulsarBarra(QWidget* ventana, const char* clave) {
    auto* a = ventana->findChild<QAction*>(clave);
    for (auto* barra : ventana->findChildren<QToolBar*>())
        if (QWidget* w = a ? barra->widgetForAction(a) : nullptr) {
            QTest::mouseClick(w, Qt::LeftButton);
            return;
        }
    std::fprintf(stderr, "%s sin botón %s\n", qPrintable(ventana->objectName()), clave);
    std::exit(1);
}

// The keys go to whatever holds the focus, which is looked up again for Return because typing may
// have moved it. Successive calls rely on the windows passing the focus to the next field, so
// their order in main is the order of the fields.
void Teclear(const char* texto) {
    QTest::keyClicks(QApplication::focusWidget(), texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// With JUB_BENCH_DETALLE set: the time the events take, by type, each
// counted where no event of its type is being delivered already.
class Aplicacion : public QApplication {
public:
    using QApplication::QApplication;
    // An event delivered inside another of the same type is already within the outer one's time: a
    // 5 ms paint that holds a 2 ms paint adds 5, not 7. Events of different types do nest and
    // count in both, so the totals by type cannot be added up.
    bool notify(QObject* o, QEvent* e) override {
        const int tipo = static_cast<int>(e->type());
        if (!detalle || profundidad_[tipo] > 0) return QApplication::notify(o, e);
        ++profundidad_[tipo];
        const auto t = Reloj::now();
        const bool r = QApplication::notify(o, e);
        porTipo[tipo] += Ms(Reloj::now() - t);
        // Only outermost paints get here. The label puts the object name of the nearest enclosing
        // window first, so that equal classes in different windows stay apart; a widget without
        // such a parent goes without it.
        if (e->type() == QEvent::Paint) {
            QString quien = o->metaObject()->className();
            for (QObject* p = o->parent(); p; p = p->parent())
                if (p->isWidgetType() && static_cast<QWidget*>(p)->isWindow()) {
                    quien = p->objectName() + " " + quien;
                    break;
                }
            porClase[(quien + " " + o->objectName() + (o->parent() ? " <" + QString(o->parent()->metaObject()->className()) + ">" : QString())).toStdString()] += Ms(Reloj::now() - t);
        }
        --profundidad_[tipo];
        return r;
    }
    bool detalle = false;
    std::map<int, double> porTipo;
    std::map<std::string, double> porClase;

private:
    // How many deliveries of a type are under way. A type not seen before starts at zero, as the
    // map creates its entry on first use.
    std::map<int, int> profundidad_;
};

}  // namespace

int main(int argc, char* argv[]) {
    // Must come before the application object, which picks its platform when it is constructed. A
    // platform already chosen in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    Aplicacion qapp(argc, argv);
    // At least one lap, even for an argument that is not a number, which atoi reads as 0; the
    // medians and the pooled figures need samples.
    const int vueltas = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;

    QTemporaryDir dir;
    jub::Version() = jub::TextosDeEstaVersion();
    jub::Grabadora cajas;
    jub::EstablecerDialogo(&cajas);
    const std::filesystem::path base = std::filesystem::path(dir.path().toStdString()) / "Jubilmat.mdb";
    // The journey saves the scenario, so it works on a copy in the temporary directory, which is
    // deleted with dir when main returns.
    std::filesystem::copy_file(JUB_INSTALACION_MDB, base);
    jub::cnBaseDatos.Abrir(base);
    {
        SQLite::Statement tope(jub::cnBaseDatos.Base(), "SELECT TopeSupuesto FROM wjMaestro");
        if (tope.executeStep()) jub::fTopeSupuesto = *jub::Fecha::leer(tope.getColumn(0).getString());
    }
    Interfaz().CargarTablas();
    jub::Aplicacion app;
    app.AlTerminar = [] {};
    jub::RegistrarVentanas(app);

    // The time spent in the window shell while the services change windows.
    Reloj::duration enVentanas{};
    // The handler in place is kept and still called; the wrapper only adds its time to enVentanas.
    // Whatever installs the handler has to run before this line, or it would replace the wrapper.
    auto cambio = Interfaz().AlCambiarVentana;
    Interfaz().AlCambiarVentana = [&](Ventana v, jub::EstadoVentana e) {
        const auto t = Reloj::now();
        cambio(v, e);
        enVentanas += Reloj::now() - t;
    };

    // A scenario: Rosa, one job in "General" from 1970 to her 65th birthday,
    // the minimum bases, ordinary retirement. The first pass makes each
    // window; it is timed apart.
    std::map<std::string, std::vector<double>> primera;
    // Pending events are handled first, so that they are not charged to the move, and again before
    // the clock stops, so that the new window's painting is. Each move leaves two samples: the
    // total under its name, and under the name plus "(ventanas)" the part spent in the window
    // handler.
    auto cronometrar = [&](std::map<std::string, std::vector<double>>& donde, const std::string& nombre, auto&& accion) {
        Asentar();
        enVentanas = {};
        const auto t = Reloj::now();
        accion();
        Asentar();
        const auto total = Reloj::now() - t;
        donde[nombre].push_back(Ms(total));
        donde[nombre + " (ventanas)"].push_back(Ms(enVentanas));
    };
    Interfaz().PintarPantalla(Ventana::frmSupuestos);
    Asentar();
    QWidget* lista = Mostrada(app, Ventana::frmSupuestos);
    // Without an active window there is no focus widget, and Teclear would have nowhere to type.
    lista->activateWindow();
    Asentar();
    Teclear("Rosa");
    Teclear("10031943");
    cronometrar(primera, "lista -> periodos", [] { Teclear("10032008"); });
    QWidget* periodos = Mostrada(app, Ventana::frmPeriodos);
    auto* regimen = periodos->findChild<QComboBox*>("cboRegimen");
    regimen->setCurrentIndex(regimen->findText("General"));
    periodos->findChild<QComboBox*>("cboEmpresa")->setFocus();
    Teclear("ACME");
    Teclear("01011970");
    Teclear("10032008");
    // A bare Return takes the field that now has the focus as it stands, without typing anything.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The keystrokes must have added exactly one period; otherwise the times would belong to
    // another career.
    if (Interfaz().Supuesto()->Periodos.size() != 1) {
        std::fprintf(stderr, "no se ha añadido el periodo\n");
        return 1;
    }
    cronometrar(primera, "periodos -> bases", [&] { Pulsar(periodos, "cmdSiguiente"); });
    QWidget* bases = Mostrada(app, Ventana::frmBases);
    PulsarBarra(bases, "Minimas");
    cronometrar(primera, "bases -> opciones", [&] { Pulsar(bases, "cmdSiguiente"); });
    QWidget* opciones = Mostrada(app, Ventana::frmOpciones);
    auto* ordinaria = opciones->findChild<QRadioButton*>("optJubilacion1");
    // A radio button answers only over its indicator and label, and the centre of a wide one may
    // fall outside them, so the click goes near the left edge.
    QTest::mouseClick(ordinaria, Qt::LeftButton, {}, QPoint(7, ordinaria->height() / 2));
    if (Interfaz().Supuesto()->OpcionJubilacion != 1) {
        std::fprintf(stderr, "no se ha elegido la jubilación ordinaria\n");
        return 1;
    }
    cronometrar(primera, "opciones -> resumen", [&] { Pulsar(opciones, "cmdSiguiente"); });
    QWidget* resumen = Mostrada(app, Ventana::frmResumen);

    // Back and forth over the made windows.
    qapp.detalle = qEnvironmentVariableIsSet("JUB_BENCH_DETALLE");
    std::map<std::string, std::vector<double>> medidas;
    // Boxes shown so far, during the first pass. The laps should add none, so a different count
    // later means that a window complained.
    const std::size_t mensajes = cajas.mensajes.size();
    // The six moves close a circle that starts and ends at the summary, so each lap finds the
    // windows as the last one left them. Their order is fixed: each click goes to the window that
    // the move before has shown. The pointers taken in the first pass are used throughout.
    for (int i = 0; i < vueltas; ++i) {
        cronometrar(medidas, "resumen -> opciones (Anterior)", [&] { Pulsar(resumen, "cmdAnterior"); });
        cronometrar(medidas, "opciones -> bases (Anterior)", [&] { Pulsar(opciones, "cmdAnterior"); });
        cronometrar(medidas, "bases -> periodos (Anterior)", [&] { Pulsar(bases, "cmdAnterior"); });
        cronometrar(medidas, "periodos -> bases (Siguiente)", [&] { Pulsar(periodos, "cmdSiguiente"); });
        cronometrar(medidas, "bases -> opciones (Siguiente)", [&] { Pulsar(bases, "cmdSiguiente"); });
        cronometrar(medidas, "opciones -> resumen (Siguiente)", [&] { Pulsar(opciones, "cmdSiguiente"); });
        if (!resumen->isVisible() || cajas.mensajes.size() != mensajes) {
            std::fprintf(stderr, "el recorrido se ha desviado (vuelta %d)\n", i);
            for (const auto& m : cajas.mensajes) std::fprintf(stderr, "  %s\n", m.texto.c_str());
            return 1;
        }
    }
    if (qapp.detalle) {
        std::printf("Tiempo por tipo de suceso en las vueltas (ms en total):\n");
        for (const auto& [tipo, ms] : qapp.porTipo)
            if (ms > 1) std::printf("  %5d %10.2f\n", tipo, ms);
        std::printf("Pintado por clase (ms en total):\n");
        for (const auto& [clase, ms] : qapp.porClase)
            if (ms > 5) std::printf("  %-50s %10.2f\n", clase.c_str(), ms);
    }
    std::printf("Primera vez (cada ventana se hace), ms:\n");
    // Each move was made once here, so the median is simply that one time.
    for (const auto& [nombre, v] : primera) std::printf("  %-40s %8.2f\n", nombre.c_str(), Mediana(v));
    std::printf("Medianas de %d vueltas, ms:\n", vueltas);
    std::vector<double> todos, todosVentanas;
    for (const auto& [nombre, v] : medidas) {
        std::printf("  %-40s %8.2f\n", nombre.c_str(), Mediana(v));
        // All samples are pooled before the median is taken, instead of taking a median of
        // medians: 40 laps of 6 moves give 240 values in each list.
        auto& destino = nombre.find("(ventanas)") == std::string::npos ? todos : todosVentanas;
        destino.insert(destino.end(), v.begin(), v.end());
    }
    std::printf("  %-40s %8.2f\n", "cualquier cambio", Mediana(todos));
    std::printf("  %-40s %8.2f\n", "cualquier cambio (ventanas)", Mediana(todosVentanas));
    // The wrapper refers to locals of main, so the earlier handler goes back before they are
    // destroyed.
    Interfaz().AlCambiarVentana = cambio;
    jub::EstablecerDialogo(nullptr);
    return 0;
}
