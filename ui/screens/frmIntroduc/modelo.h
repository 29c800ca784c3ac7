#pragma once
// The introduction window: the release, the date of the rules applied, the
// important note shown on request, and the way on to the scenario list.
#include <string>

#include "startup/version.h"
#include "ui/screens/modelo_comun.h"

namespace jub {

class Navegacion;

class ModeloIntroduc {
public:
    // Texts of the release (Version() of the run, set at start-up).
    ModeloIntroduc(Navegacion& nav, const TextosVersion& textos);

    // ---- What the window shows ------------------------------------------
    static constexpr std::string_view kTituloVentana = "Jubilometro de jubilación";
    static constexpr std::string_view kLblTitulo = "Jubilómetro de la Pensión de Jubilación";  // underlined
    static constexpr std::string_view kLblDescripcion = "Programa para el jubilómetro de la pensión de jubilación";
    static constexpr std::string_view kLblPrimeraVez =
        "Si es la primera vez que utiliza el programa, es conveniente que lea primero la siguiente Nota Importante >>";
    // Heading of the note frame (white over the same text in grey, offset).
    static constexpr std::string_view kCabeceraNota = "Jubilómetro de la pensión de Jubilación";
    static constexpr std::string_view kCmdSiguiente = "Siguiente >>";
    static constexpr std::string_view kCmdAnterior = "<< Anterior";
    // The note frame, when shown, covers the panel from its top left corner.
    static constexpr int kNotaAnchoTwips = 11500;
    static constexpr int kNotaAltoTwips = 5800;

    const std::string& lblVersion() const { return lblVersion_; }
    const std::string& lblNormativa() const { return lblNormativa_; }
    const std::string& txtCuadro1() const { return txtCuadro1_; }
    const std::string& cmdNota() const { return cmdNota_; }
    bool fraNotaVisible() const { return fraNotaVisible_; }
    bool lblPrimeraVezVisible() const { return lblPrimeraVezVisible_; }
    bool cmdSiguienteHabilitado() const { return true; }
    bool cmdAnteriorHabilitado() const { return false; }

    // The note with the date of the rules, paragraphs separated by an
    // empty line.
    static std::string TextoNota(std::string_view normativa);

    // ---- Actions -----------------------------------------------------------
    // The note button: shows or hides the note.
    void PulsarNota();
    // "Siguiente >>": the scenario list is shown; this window is hidden and
    // stays as it was left.
    void Siguiente();
    // Esc anywhere on the window, and closing it: the program ends.
    void Esc();
    void Cerrar();

private:
    Navegacion& nav_;
    std::string lblVersion_;
    std::string lblNormativa_;
    std::string txtCuadro1_;
    std::string cmdNota_ = ">> Nota Importante <<";
    bool fraNotaVisible_ = false;
    bool lblPrimeraVezVisible_ = true;
};

}  // namespace jub
