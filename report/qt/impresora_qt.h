#pragma once
// The report's printer painted with QPainter on a paged device: a PDF
// writer or a printer. Arial and Times New Roman are drawn with their
// metric twins Liberation Sans and Liberation Serif, so the report has the
// same layout everywhere and its PDF embeds those fonts.
#include <QFont>
#include <QPainter>
#include <QPen>
#include <string>
#include <vector>

#include "report/impresora.h"
#include "report/informe.h"

class QPagedPaintDevice;

namespace jub {

class ImpresoraQt : public Impresora {
public:
    // The device must be set up already (A4, portrait, margins); the
    // painter starts on the first drawing, so a report that prints nothing
    // leaves no file behind.
    explicit ImpresoraQt(QPagedPaintDevice& dispositivo);
    ~ImpresoraQt() override;

    void Fuente(std::string_view nombre, Single puntos) override;
    void Negrita(bool activa) override;
    bool Negrita() const override { return fuente_.bold(); }
    void GrosorPluma(int puntos) override { pluma_ = puntos; }
    Single AnchoTexto(std::string_view texto) override;
    void Texto(Single x, Single y, std::string_view texto) override;
    void Linea(Single x1, Single y1, Single x2, Single y2) override;
    void Polilinea(const std::vector<PuntoMm>& puntos) override;
    void Rayado(const std::vector<Single>& patron) override { rayado_ = patron; }
    void FinDocumento() override;

    // Ends the painting. False when the device could not be painted on.
    bool Terminar();
    int Paginas() const { return paginas_; }

private:
    bool prepararPagina();
    double px(Single mm) const { return static_cast<double>(mm) * pxPorMm_; }
    QPen pluma() const;

    QPagedPaintDevice& dispositivo_;
    QPainter pintor_;
    QFont fuente_;
    int pluma_ = 1;
    std::vector<Single> rayado_;
    double pxPorMm_;
    bool fallo_ = false;
    bool paginaEmpezada_ = false;  // something was drawn on the current page
    int paginas_ = 0;
};

// Qt family that draws a font name of the report ("Arial" → "Liberation
// Sans", "Times New Roman" → "Liberation Serif"); other names stay. Loads
// the Liberation font files when the font database does not list them.
QString FamiliaFuente(std::string_view nombre);

// Sets a PDF writer or a printer up for the report: A4, portrait, 5 mm
// margins (the origin of the report's millimetres).
void ConfigurarPagina(QPagedPaintDevice& dispositivo);

// Whether a PDF file was written whole: flushed to the disk, beginning as
// a PDF does and ending with its cross-reference table and trailer where
// its last lines say. Empty when it was; otherwise the reason in Spanish.
// A full disk leaves a PDF cut short, which the painter does not notice.
std::string ComprobarPdfEscrito(const std::string& ruta);

// A PDF painted under a provisional name in its target's folder (the
// target's name, hidden, with the number of the process), removed unless
// Colocar gives it the target's name.
class PdfProvisional {
public:
    // Throws ErrorBD when the provisional file cannot be made.
    explicit PdfProvisional(std::string destino);
    ~PdfProvisional();
    PdfProvisional(const PdfProvisional&) = delete;
    PdfProvisional& operator=(const PdfProvisional&) = delete;
    const std::string& Ruta() const { return ruta_; }
    // Whether anything was written to it (a print preview writes nothing).
    bool Escrito() const;
    // Checks it whole (ComprobarPdfEscrito) and renames it to the target,
    // which stays as it was on a failure. Empty on success, else the reason.
    std::string Colocar();

private:
    std::string destino_;
    std::string ruta_;
};

// Writes the report of the scenario, with the optional parts given, to a
// PDF file (A4 portrait). Needs a QGuiApplication (the command line may use
// the "offscreen" platform). Refusals and failures are told as Imprimir
// tells them; a file that cannot be written, or that was not written whole
// (ComprobarPdfEscrito), is reported with the error box and gives Fallo.
ResultadoImpresion ImprimirPdf(clsSupuesto& s, const std::string& ruta, Fecha hoy = Hoy(), const Anexos& anexos = {});

}  // namespace jub
