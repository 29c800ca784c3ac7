#pragma once
// The summary window: renders ModeloResumen (the texts of the result by
// box name) and forwards the toolbar, the buttons and Escape to it.
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ui/screens/frmResumen/modelo.h"
#include "ui/ventanas/ventana.h"

class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace jub {

class VentanaResumen : public VentanaAsistente {
    Q_OBJECT
public:
    // `acciones` empty: the scenario's own save on cnBaseDatos and the
    // printed report (printer or PDF file).
    explicit VentanaResumen(Navegacion& nav, QWidget* padre = nullptr);
    VentanaResumen(Navegacion& nav, ModeloResumen::Acciones acciones, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloResumen& Modelo() { return modelo_; }

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    // A value box named as its control.
    QLabel* Caja(QWidget* padre, const char* nombre, int ancho = 64);
    void Construir();

    Navegacion& nav_;
    ModeloResumen modelo_;
    std::map<std::string, QLabel*, std::less<>> cajas_;
    QPlainTextEdit* txtObservaciones_ = nullptr;
    QLabel *lblNombre_ = nullptr, *lblNtoJub_ = nullptr;
    QLabel* lblPensionLimitada_ = nullptr;
    // "¿Por qué?" and "Otras fechas": windows of their own, made when first
    // asked for.
    void MostrarPorQue(const std::string& seccion = "");
    void MostrarOtrasFechas();
    class VentanaExplicacion* porque_ = nullptr;
    class VentanaFechas* fechas_ = nullptr;
};

// The section of the explanation that explains a figure of the summary.
std::string_view SeccionDeCifra(std::string_view control);

// How the report reaches paper or a file. Empty members: the program's own.
struct ComoImprimir {
    // Asks which optional parts go with the report, before the printer
    // dialog; nothing when the person gave up. The program's own is
    // PreguntarPartes.
    std::function<std::optional<PartesInforme>()> Partes;
    // Shows the choice of printer with the report, painted by `pintar` on
    // the printer given; true once printed, false when the person gave up.
    // The program's own is a preview of the report with Qt's printer dialog
    // (a printer, or a PDF file).
    std::function<bool(QPrinter&, const std::function<void(QPrinter*)>& pintar)> Dialogo;
    // Opens a PDF just written (the desktop's viewer by default).
    std::function<void(const QString&)> Abrir;
};

// The scenario's report, never printed without a choice: a preview with
// the printer dialog, where a PDF file can be chosen too (proposed in the
// documents folder with the scenario's name and date when there is no
// printer). After a PDF is written the person is told where and offered to
// open it. Failures go to the error box; giving up counts as a failure
// without a message.
ResultadoImpresion ImprimirSupuesto(clsSupuesto& s, QWidget* padre, const ComoImprimir& como = {});
// The PDF file proposed for a scenario's report.
QString PdfPropuesto(const clsSupuesto& s);
// The dialog that asks which optional parts go with the report: a check box
// for the explanation of every figure and one for the page "Otras fechas",
// each as the person left it the last time in this run. Nothing when the
// person gave up.
std::optional<PartesInforme> PreguntarPartes(QWidget* padre);

std::unique_ptr<VentanaAsistente> CrearVentanaResumen(Navegacion& nav);

}  // namespace jub
