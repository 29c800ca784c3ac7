#include "ui/ventanas/aplicacion.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

#include "startup/mensajes.h"
#include "startup/version.h"
#include "ui/services/ayuda.h"
#include "ui/services/teclas.h"
#include "ui/ventanas/ayuda.h"
#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

bool esVentanaSupuesto(Ventana v) {
    return v == Ventana::frmDatosBasicos || v == Ventana::frmPeriodos || v == Ventana::frmBases ||
           v == Ventana::frmOpciones || v == Ventana::frmResumen;
}

// A step whose window is not written yet: it says so, and leaving it
// behaves as leaving the real one would (a scenario window saves and goes
// back to the list; any other ends the program).
class VentanaPendiente : public VentanaAsistente {
public:
    VentanaPendiente(Navegacion& nav, Ventana v) : nav_(nav), v_(v) {
        const Marco m = PrepararVentana(*this, "Jubilómetro");
        QVBoxLayout* caja = m.cuerpo;
        caja->addStretch(1);
        auto* texto = new QLabel(QStringLiteral("La ventana %1 todavía no está disponible.").arg(Q(NombreVentana(v))));
        texto->setAlignment(Qt::AlignCenter);
        caja->addWidget(texto);
        auto* volver = new QPushButton(esVentanaSupuesto(v) ? QStringLiteral("Volver a la lista de supuestos")
                                                            : QStringLiteral("Salir"));
        volver->setAutoDefault(true);
        caja->addWidget(volver, 0, Qt::AlignCenter);
        caja->addStretch(1);
        connect(volver, &QPushButton::clicked, this, [this] { salir(); });
    }
    void Refrescar() override {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (!nav_.Estado().Terminado) salir();
    }

private:
    void salir() {
        if (esVentanaSupuesto(v_)) nav_.GuardarCerrarSupuesto();
        else nav_.TerminarPrograma();
    }
    Navegacion& nav_;
    Ventana v_;
};

std::size_t indice(Ventana v) { return static_cast<std::size_t>(v); }

// Alt + a letter of its caption presses each toolbar button of the window,
// and each of the two buttons of its foot: the first letter of the foot
// button's caption that no toolbar button of the window (nor the other foot
// button) uses.
void MarcarLetras(QWidget& w, Ventana v) {
    std::string usadas;
    for (const TeclaBarra& t : TeclasBarra(v)) {
        usadas += t.letra;
        for (QAction* a : w.findChildren<QAction*>(Q(t.clave))) {
            if (a->data().isValid() && a->data().toString() != Q(t.clave)) continue;
            a->setIconText(Q(ConLetraMarcada(S(a->text()), t.letra)));
        }
    }
    for (const char* nombre : {"cmdAnterior", "cmdSiguiente"}) {
        auto* boton = w.findChild<QPushButton*>(nombre);
        if (!boton || boton->text().contains('&')) continue;
        const std::string titulo = S(boton->text());
        for (const char c : titulo) {
            const char letra = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (letra < 'a' || letra > 'z' || usadas.find(letra) != std::string::npos) continue;
            usadas += letra;
            boton->setText(Q(ConLetraMarcada(titulo, letra)));
            break;
        }
    }
}

}  // namespace

Aplicacion::Aplicacion(clsInterfaz& interfaz) : interfaz_(interfaz), carpetaAyuda_(CarpetaAyudaDelPrograma()) {
    // The windows are laid out for a narrow sans-serif face: the metric twin
    // of Arial, the same on every machine, instead of the desktop's default.
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSize(9);
    QApplication::setFont(letra);
    interfaz_.AlCambiarVentana = [this](Ventana v, EstadoVentana e) { alCambiarVentana(v, e); };
    interfaz_.ProcesarEventos = [] { QCoreApplication::processEvents(); };
    interfaz_.AlTerminar = [this] { terminar(); };
}

Aplicacion::~Aplicacion() {
    interfaz_.AlCambiarVentana = nullptr;
    interfaz_.ProcesarEventos = nullptr;
    interfaz_.AlTerminar = nullptr;
}

void Aplicacion::Registrar(Ventana v, FabricaVentana fabrica) { fabricas_[indice(v)] = std::move(fabrica); }

VentanaAsistente* Aplicacion::VentanaDe(Ventana v) const { return ventanas_[indice(v)].get(); }

void Aplicacion::alCambiarVentana(Ventana v, EstadoVentana e) {
    switch (e) {
        case EstadoVentana::Visible: {
            VentanaAsistente* w = VentanaDe(v);
            if (!w) w = &crear(v);
            if (!w->isVisible()) {
                mostrar(*w);
                // The services say "shown" once more for a scenario window
                // when they settle the others: it is painted already.
                if (esVentanaSupuesto(v)) recienMostrada_ = w;
            } else if (recienMostrada_ == w) {
                recienMostrada_ = nullptr;
            } else {
                w->Repintar();
            }
            break;
        }
        case EstadoVentana::Oculta:
            // The services also mark as hidden windows never made; nothing
            // is made for them.
            if (VentanaAsistente* w = VentanaDe(v)) {
                if (recienMostrada_ == w) recienMostrada_ = nullptr;
                w->hide();
            }
            break;
        case EstadoVentana::Cerrada: cerrar(v); break;
    }
}

VentanaAsistente& Aplicacion::crear(Ventana v) {
    const auto& fabrica = fabricas_[indice(v)];
    std::unique_ptr<VentanaAsistente> w = fabrica ? fabrica() : nullptr;
    if (!w) w = std::make_unique<VentanaPendiente>(interfaz_, v);
    w->setObjectName(Q(NombreVentana(v)));
    w->setFixedSize(kAncho, kAlto);
    // F1 anywhere on the window: the help at its topic. The help buttons
    // send F1 to their window.
    auto* ayuda = new QShortcut(QKeySequence(Qt::Key_F1), w.get());
    ayuda->setContext(Qt::WindowShortcut);
    connect(ayuda, &QShortcut::activated, w.get(), [this, v] { MostrarAyuda(v); });
    connect(w.get(), &VentanaAsistente::IndiceAyudaPedido, this, [this] { MostrarAyuda(std::nullopt); });
    connect(w.get(), &VentanaAsistente::PaginaAyudaPedida, this,
            [this](const QString& pagina) { MostrarAyudaPagina(S(pagina)); });
    MarcarLetras(*w, v);
    if (datos_) {
        if (auto* receptor = dynamic_cast<ReceptorDatosBasicos*>(w.get())) {
            auto& estado = interfaz_.Estado();
            estado.Cargando = true;
            receptor->MostrarDatosBasicos(*datos_);
            estado.Cargando = false;
        }
    }
    ventanas_[indice(v)] = std::move(w);
    return *ventanas_[indice(v)];
}

void Aplicacion::mostrar(VentanaAsistente& w) {
    QScreen* pantalla = w.screen();
    if (pantalla) {
        const QRect zona = pantalla->availableGeometry();
        const Posicion p = CentrarPantalla(zona.width(), zona.height(), w.width(), w.height());
        w.move(zona.left() + p.izquierda, zona.top() + p.arriba);
    }
    w.show();
    w.raise();
    w.activateWindow();
    const int pintadas = w.Pintadas();
    w.AlMostrar();
    if (w.Pintadas() == pintadas) w.Repintar();
}

void Aplicacion::cerrar(Ventana v) {
    std::unique_ptr<VentanaAsistente>& w = ventanas_[indice(v)];
    if (!w) return;
    if (recienMostrada_ == w.get()) recienMostrada_ = nullptr;
    // The window may be the one whose event handler is running: it is
    // hidden now and destroyed once control is back in the event loop.
    w->hide();
    w.release()->deleteLater();
}

void Aplicacion::MostrarAyudaPagina(std::string_view pagina) {
    MostrarTemaAyuda(LocalizarPagina(carpetaAyuda_, pagina));
}

void Aplicacion::MostrarAyuda(std::optional<Ventana> v) {
    MostrarTemaAyuda(LocalizarTema(carpetaAyuda_, v));
}

void Aplicacion::MostrarTemaAyuda(const TemaAyuda& tema) {
    if (!tema.Encontrado()) {
        Dialogo().Error(tema.error, kTituloAtencion);
        return;
    }
    if (!ayuda_) {
        ayuda_ = std::make_unique<VentanaAyuda>();
        ayuda_->AlPedirIndice = [this] { MostrarAyuda(std::nullopt); };
    }
    ayuda_->Mostrar(tema.ruta);
}

void Aplicacion::terminar() {
    if (ayuda_) ayuda_->hide();
    for (auto& w : ventanas_)
        if (w) w->hide();
    if (AlTerminar) AlTerminar();
    else QCoreApplication::exit(0);
}

void Aplicacion::MostrarDatosBasicos(const DatosBasicosMostrados& datos) {
    datos_ = datos;
    for (auto& w : ventanas_)
        if (auto* receptor = dynamic_cast<ReceptorDatosBasicos*>(w.get())) receptor->MostrarDatosBasicos(datos);
}

}  // namespace jub
