#pragma once
// The retirement modality window (step 4 of 4) without widgets. The options
// offered, the selection, the frames and the partial-retirement box live in
// the scenario's shared state (`clsSupuesto::Opciones`), which the engine
// fills and changes; this model renders that state for the window and
// forwards the user's clicks, the percentage box and the buttons.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/modalidades.h"
#include "ui/services/navegacion.h"

namespace jub {

class ModeloOpciones {
public:
    static constexpr std::string_view kTitulo = "Jubilometro de jubilación ( Paso 4 de 4 )";
    // Captions of the cessation options, index 1..3 by cessation code.
    static constexpr std::array<std::string_view, 4> kCeses = {
        "",
        "Ha cesado en su último empleo de forma voluntaria",
        "Ha cesado en su último empleo como consecuencia de la extinción involuntaria de un contrato de trabajo",
        "Su empresa, en cumplimiento de un pacto colectivo, le ha pagado, durante los 24 meses anteriores a la "
        "jubilación, una indemnización superior a los límites establecidos en el artículo 161.3 de la Ley General "
        "de la Seguridad Social"};
    static constexpr std::string_view kConyuge = "¿Tiene cónyuge a su cargo?";
    static constexpr std::size_t kLongitudPorcentaje = 5;

    enum class Foco { Ninguno, txtPorcentajeJubParcial, cmdSiguiente };

    explicit ModeloOpciones(Navegacion& nav);

    // ---- What the window shows ----------------------------------------------------
    std::string lblNombre, lblNtoJub;
    Foco foco = Foco::Ninguno;

    // The modalities the window lists: those of the body of law that works
    // out the amount (the date's, or the earlier one with the transitional
    // clause declared), in its order and with its captions.
    std::span<const Modalidad> Modalidades() const;
    bool OpcionHabilitada(int k) const;
    // Why a modality of the list is closed: the first condition it fails,
    // with the person's figure and the one required (empty when open or
    // when the person has no right to a pension at all).
    std::string MotivoOpcion(int k) const;
    bool OpcionSeleccionada(int k) const;
    bool CeseSeleccionado(int k) const;
    // The spouse box: 0 unchecked, 1 checked, 2 greyed (not answered).
    int chkConyuge() const;
    bool chkConyugeHabilitado() const;
    // What the law of retirements from 2013 asks, shown only when the
    // retirement date falls under it: the person's sex (0 not given, 1 man,
    // 2 woman), the number of children and the transitional clause.
    static constexpr std::string_view kSexo = "Sexo:";
    static constexpr std::string_view kHijos = "Número de hijos:";
    static constexpr std::string_view kClausula =
        "Me ampara la cláusula transitoria de la reforma de 2011 (se aplican las reglas anteriores a 2013)";
    static constexpr std::string_view kAyudaClausula =
        "Siguen jubilándose con las reglas anteriores a 2013 quienes dejaron de trabajar antes del 1 de abril de 2013 "
        "y no volvieron a cotizar; quienes perdieron o suspendieron su empleo por un expediente de regulación, un "
        "convenio colectivo o un concurso aprobados antes de esa fecha; y quienes ya tenían una jubilación parcial o "
        "un plan de jubilación parcial antes de esa fecha. Solo usted puede saber si es su caso. Desde 2022 la "
        "Seguridad Social aplica la ley actual cuando le es más favorable.";
    bool fraLey2013Visible() const;
    int cboSexo() const;
    int txtHijos() const;
    bool chkClausula() const;
    bool fraReduccionJornadaVisible() const;
    bool fraCesePactoVisible() const;
    bool fraPactoColectivoVisible() const;
    bool fraParcialVisible() const;
    const std::string& txtPorcentajeJubParcial() const;
    const std::string& lblParcial() const;

    // ---- Events of the window ---------------------------------------------------------
    void Cargar();
    // Warns when the person has a right but no modality is offered.
    void Activar();
    // The user clicks a modality option (disabled ones are ignored).
    void ClicOpcion(int k);
    // A cessation option is clicked; while the services are filling the
    // window the choice is not the user's and is not stored.
    void ClicCese(int k);
    // The spouse box takes a new state (0, 1 or 2).
    void ClicConyuge(int estado);
    // The sex chosen (0, 1 or 2), the children typed (0 to 20) and the
    // transitional clause declared; ignored while the window is filled.
    void CambiarSexo(int sexo);
    void CambiarHijos(int hijos);
    // Declaring or withdrawing the clause changes the body of law that works
    // out the amount: the modalities and their verdicts are those of the
    // new one, and a modality chosen that it does not offer is unselected
    // (the person is told).
    void ClicClausula(bool declarada);
    // The text of the percentage box changes (at most five characters kept).
    void CambiarPorcentaje(std::string_view texto);
    // The percentage box loses the focus: false when the user must correct
    // it, and the focus goes back to the box. When the focus goes to another
    // modality that is offered (`opcionDestino`, 1..8, not a partial one)
    // the person is leaving partial retirement: the percentage is not
    // checked, so that the choice is never trapped.
    bool PorcentajePierdeFoco(int opcionDestino = 0);
    // Enter: true when it is swallowed (the focus was in the percentage box
    // and moves on to "Siguiente >>"); false lets the window move on as usual.
    bool Intro(bool focoEnPorcentaje);
    void Anterior();
    void Siguiente();
    void Salir();
    // Closing the window: false when it must stay open because the kept
    // percentage is not acceptable; otherwise the scenario is saved and closed.
    bool Cerrar();

private:
    clsSupuesto& S();
    const clsSupuesto* SC() const;
    bool Validar();

    Navegacion& nav_;
};

}  // namespace jub
