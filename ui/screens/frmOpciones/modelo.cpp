// The retirement modality window without widgets.
#include "engine/modalidades.h"
#include "ui/screens/frmOpciones/modelo.h"

#include <stdexcept>

#include "startup/mensajes.h"
#include "startup/texto.h"

namespace jub {
namespace {
constexpr std::string_view CRLF = "\r\n";

// The getters that return a reference need an object that outlives the call when no scenario is
// open; these two serve for that.
const EstadoOpciones kSinSupuesto{};
const std::string kVacio;

// Passes every message on and notes that one was shown, so that a click on
// a partial modality can tell whether the engine refused the percentage.
class ContadorMensajes : public Interlocutor {
public:
    // Takes the place of the current dialogue for as long as the object lives, and the destructor
    // puts the former one back. The destination is held by reference from before the exchange, so
    // forwarding does not come round to this object.
    explicit ContadorMensajes(Interlocutor& destino) : destino_(destino) { EstablecerDialogo(this); }
    ~ContadorMensajes() override { EstablecerDialogo(&destino_); }
    // The destructor of a copy would put the former dialogue back while the original was still
    // counting.
    ContadorMensajes(const ContadorMensajes&) = delete;
    ContadorMensajes& operator=(const ContadorMensajes&) = delete;

    void Informar(std::string_view texto, std::string_view titulo) override {
        ++mensajes;
        destino_.Informar(texto, titulo);
    }
    void Error(std::string_view texto, std::string_view titulo) override {
        ++mensajes;
        destino_.Error(texto, titulo);
    }
    bool Preguntar(std::string_view texto, std::string_view titulo) override {
        ++mensajes;
        return destino_.Preguntar(texto, titulo);
    }
    // Pointer changes are passed on without counting, since they tell the person nothing.
    void PunteroReloj() override { destino_.PunteroReloj(); }
    void PunteroNormal() override { destino_.PunteroNormal(); }

    int mensajes = 0;

private:
    Interlocutor& destino_;
};
}  // namespace

ModeloOpciones::ModeloOpciones(Navegacion& nav) : nav_(nav) {}

// For actions that make no sense without a scenario: it throws where SC returns null. The queries
// use SC, so the window can be drawn with none open.
clsSupuesto& ModeloOpciones::S() {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) throw std::logic_error("No hay ningún supuesto abierto");
    return *s;
}

const clsSupuesto* ModeloOpciones::SC() const { return const_cast<Navegacion&>(nav_).Supuesto(); }

// Without a scenario the general table is given, so there are still rows to show; with one, the
// table is the one that applies to it.
std::span<const Modalidad> ModeloOpciones::Modalidades() const {
    const clsSupuesto* s = SC();
    return s ? TablaModalidades(*s) : std::span<const Modalidad>(kModalidades);
}

bool ModeloOpciones::OpcionHabilitada(int k) const {
    const clsSupuesto* s = SC();
    // The order matters: k is looked up among the known modalities before it is used as an index,
    // so an unknown number gives false and does not read outside the array.
    return s && ModalidadDe(k) != nullptr && s->Opciones.habilitada[static_cast<std::size_t>(k)];
}
// Explains a disabled modality by running its rule on the scenario again and wording the result.
// The text is empty when there is no scenario, no right to retire at all, or the option is
// enabled, and also when the scenario's table lacks k.
std::string ModeloOpciones::MotivoOpcion(int k) const {
    const clsSupuesto* s = SC();
    if (!s || !s->DerechoJubilacion || OpcionHabilitada(k)) return {};
    const Modalidad* m = ModalidadDe(Modalidades(), k);
    return m ? TextoMotivo(m->regla(*s)) : std::string();
}
bool ModeloOpciones::OpcionSeleccionada(int k) const {
    const clsSupuesto* s = SC();
    return s && ModalidadDe(k) != nullptr && s->Opciones.seleccionada == k;
}
bool ModeloOpciones::CeseSeleccionado(int k) const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.ceseSeleccionado == k;
}
int ModeloOpciones::chkConyuge() const {
    const clsSupuesto* s = SC();
    // With no scenario the answer is the unanswered state, not a "no".
    return s ? static_cast<int>(s->Conyuge) : static_cast<int>(kConyugeSinContestar);
}
bool ModeloOpciones::chkConyugeHabilitado() const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.chkConyugeHabilitado;
}
bool ModeloOpciones::fraReduccionJornadaVisible() const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.fraReduccionJornadaVisible;
}
bool ModeloOpciones::fraCesePactoVisible() const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.fraCesePactoVisible;
}
bool ModeloOpciones::fraPactoColectivoVisible() const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.fraPactoColectivoVisible;
}
bool ModeloOpciones::fraParcialVisible() const {
    const clsSupuesto* s = SC();
    return s && s->Opciones.fraParcialVisible;
}
const std::string& ModeloOpciones::txtPorcentajeJubParcial() const {
    const clsSupuesto* s = SC();
    return s ? s->Opciones.txtPorcentajeJubParcial : kSinSupuesto.txtPorcentajeJubParcial;
}
const std::string& ModeloOpciones::lblParcial() const {
    const clsSupuesto* s = SC();
    return s ? s->Opciones.lblParcial : kVacio;
}

void ModeloOpciones::Cargar() {
    const clsSupuesto& s = S();
    lblNombre = s.Nombre;
    lblNtoJub = s.FNacimiento.texto() + " - " + s.fJubilacion().texto();
}

void ModeloOpciones::Activar() {
    Cargar();
    const clsSupuesto& s = S();
    // The notice is for a person who has the right to retire but finds every modality disabled;
    // without that right nothing is said here.
    if (s.DerechoJubilacion && s.Opciones.NingunaHabilitada())
        Dialogo().Informar("Con los datos introducidos, no reúne los requisitos necesarios " + std::string(CRLF) +
                               "para poder acceder a algún tipo de jubilación. " + std::string(CRLF) +
                               std::string(CRLF) +
                               "Compruebe los periodos laborales o bien la última situación laboral.",
                           kTituloInformacion);
}

// The check that leaving the window and leaving the percentage box depend on. An exception is
// shown and counts as a refusal, because valido is still false, and each refusal sends the focus
// to the percentage.
bool ModeloOpciones::Validar() {
    bool valido = false;
    try {
        valido = S().ValidarPorcentajeJubParcial();
    } catch (const std::exception& e) {
        MostrarError("frmOpciones", "txtPorcentajeJubParcial_LostFocus", e.what());
    }
    if (!valido) foco = Foco::txtPorcentajeJubParcial;
    return valido;
}

void ModeloOpciones::ClicOpcion(int k) {
    if (!OpcionHabilitada(k)) return;
    clsSupuesto& s = S();
    // Has to exist before the selection, since it counts only the messages shown while it is in
    // place.
    ContadorMensajes contador(Dialogo());
    try {
        s.SeleccionarOpcionJubilacion(k);
    } catch (const std::exception& e) {
        MostrarError("frmOpciones", "optJubilacion_Click", e.what());
        return;
    }
    // The engine does not report a refused percentage to this method, so a message during the
    // click stands for it. A partial modality with one message moves the focus to the box; with
    // none, or with another modality, the focus stays.
    if ((k == kJubParcial || k == kJubParcialLeyAnterior) && contador.mensajes > 0)
        foco = Foco::txtPorcentajeJubParcial;
}

// While Cargando is set the selection still takes place, but with false as second argument;
// ClicConyuge and CambiarSexo return without doing anything in that state.
void ModeloOpciones::ClicCese(int k) { S().SeleccionarCese(k, !nav_.Estado().Cargando); }

void ModeloOpciones::ClicConyuge(int estado) {
    clsSupuesto& s = S();
    if (!s.Opciones.chkConyugeHabilitado || nav_.Estado().Cargando) return;
    // Values outside the range are dropped before the cast, so -1 or 300 cannot turn into some
    // other state in a Byte.
    if (estado < kSinConyuge || estado > kConyugeSinContestar) return;
    s.Conyuge = static_cast<Byte>(estado);
}

bool ModeloOpciones::fraLey2013Visible() const {
    const clsSupuesto* s = SC();
    return s && s->Ley().CuantiaPorReglasDesde2013();
}
int ModeloOpciones::cboSexo() const { return SC() ? int{SC()->Sexo} : int{kSexoSinIndicar}; }
int ModeloOpciones::txtHijos() const { return SC() ? SC()->Hijos : 0; }
bool ModeloOpciones::chkClausula() const { return SC() && SC()->ClausulaTransitoria; }

void ModeloOpciones::CambiarSexo(int sexo) {
    if (nav_.Estado().Cargando || sexo < kSexoSinIndicar || sexo > kMujer) return;
    S().Sexo = static_cast<Byte>(sexo);
}

void ModeloOpciones::CambiarHijos(int hijos) {
    // Both 0 and 20 are accepted; 21 is ignored, not lowered to 20, and the former number stays.
    if (nav_.Estado().Cargando || hijos < 0 || hijos > 20) return;
    S().Hijos = hijos;
}

void ModeloOpciones::ClicClausula(bool declarada) {
    if (nav_.Estado().Cargando) return;
    try {
        S().DeclararClausulaTransitoria(declarada);
    } catch (const std::exception& e) {
        MostrarError("frmOpciones", "chkClausula_Click", e.what());
    }
}

// Nothing is checked while typing, so a half-written number is allowed; Validar judges it when the
// box or the window is left.
void ModeloOpciones::CambiarPorcentaje(std::string_view texto) {
    S().Opciones.txtPorcentajeJubParcial = Izquierda(texto, kLongitudPorcentaje);
}

// Returns whether the box may be left. Moving to another enabled modality that is not partial
// skips the check, so a bad percentage does not hold the person back from choosing it. A disabled
// option or any other destination gets the full check.
bool ModeloOpciones::PorcentajePierdeFoco(int opcionDestino) {
    const bool otraModalidad =
        opcionDestino != kJubParcial && opcionDestino != kJubParcialLeyAnterior && OpcionHabilitada(opcionDestino);
    if (otraModalidad) return true;
    return Validar();
}

bool ModeloOpciones::Intro(bool focoEnPorcentaje) {
    if (!focoEnPorcentaje) return false;
    // Set before the check, because Validar may overwrite it with the percentage box; in the
    // reverse order a refused value would still let the focus go on. The key counts as handled in
    // both cases.
    foco = Foco::cmdSiguiente;
    PorcentajePierdeFoco();
    return true;
}

void ModeloOpciones::Anterior() {
    // Going back leaves the window as going on does: never with a kept
    // percentage the window refuses.
    if (!Validar()) return;
    nav_.PintarPantalla(Ventana::frmBases);
}

void ModeloOpciones::Siguiente() {
    if (!Validar()) return;
    clsSupuesto& s = S();
    // Only these three modalities take over the chosen cessation; with any other, CeseForzoso
    // keeps its earlier value. It is stored before the summary is requested, so that the summary
    // finds it in place.
    if (s.OpcionJubilacion == kJubAnticipadaConMutual || s.OpcionJubilacion == kJubAnticipadaCeseInvoluntario ||
        s.OpcionJubilacion == kJubAnticipadaPactoColectivo)
        s.CeseForzoso = static_cast<Byte>(s.Opciones.ceseSeleccionado);
    nav_.GestionarPantalla(Ventana::frmResumen);
}

// The steps run from the least to the most final: check, question, save, end. A refusal, a "no" or
// a failed save stops the exit, and the program goes on.
void ModeloOpciones::Salir() {
    if (!Validar()) return;
    if (!Dialogo().Preguntar("¿Desea salir del programa?", kTituloSalir)) return;
    if (!Cerrar()) return;
    nav_.TerminarPrograma();
}

// False means either a refused percentage, in which case nothing was saved, or a failure reported
// by GuardarCerrarSupuesto. Salir passes through here after its own check, so the percentage is
// validated twice on that path.
bool ModeloOpciones::Cerrar() {
    if (!Validar()) return false;
    return nav_.GuardarCerrarSupuesto();
}

}  // namespace jub
