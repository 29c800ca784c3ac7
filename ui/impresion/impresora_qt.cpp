/*
 * Draws texts, lines and polylines given in millimetres on a paged Qt device, and prints a
 * scenario to PDF that way. The painter is started by the first drawing, not by the constructor;
 * FinDocumento just marks the page as finished, and the next drawing opens the new one. Font and
 * pen settings stay in force between calls. A painter that cannot start is remembered in fallo_,
 * which turns later drawings into no-ops and makes Terminar return false.
 */
#include "ui/impresion/impresora_qt.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

#include "startup/mensajes.h"

namespace jub {
namespace {

// Printer dots per inch of the pen widths.
constexpr double kPuntosPluma = 600.0;

QString qtexto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

void asegurarLiberation() {
    // The lambda runs once per process, at the first font request; later calls just find the
    // static already set.
    static const bool hecho = [] {
        const char* carpetas[] = {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"};
        const char* ficheros[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf",
                                  "LiberationSerif-Regular.ttf", "LiberationSerif-Bold.ttf"};
        if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")) &&
            QFontDatabase::hasFamily(QStringLiteral("Liberation Serif")))
            return true;
        for (const char* carpeta : carpetas)
            for (const char* fichero : ficheros)
                QFontDatabase::addApplicationFont(QString::fromLatin1(carpeta) + QString::fromLatin1(fichero));
        return true;
    }();
    (void)hecho;
}

}  // namespace

QString FamiliaFuente(std::string_view nombre) {
    asegurarLiberation();
    if (nombre == kArial) return QStringLiteral("Liberation Sans");
    if (nombre == kTimes) return QStringLiteral("Liberation Serif");
    return qtexto(nombre);
}

// The scale is read once, so the device needs its final resolution before this: at 1200 dpi it is
// 1200 / 25.4, about 47.24 dots per mm. The device is held by reference and must outlive this
// object, whose destructor still ends the painter.
ImpresoraQt::ImpresoraQt(QPagedPaintDevice& dispositivo)
    : dispositivo_(dispositivo), pxPorMm_(dispositivo.logicalDpiX() / 25.4) {
    Fuente(kArial, 10);
}

ImpresoraQt::~ImpresoraQt() { Terminar(); }

void ImpresoraQt::Fuente(std::string_view nombre, Single puntos) {
    // A new QFont starts without bold, so the current weight is carried over to the new family.
    const bool negrita = fuente_.bold();
    fuente_ = QFont(FamiliaFuente(nombre));
    fuente_.setPointSizeF(puntos);
    fuente_.setBold(negrita);
    fuente_.setHintingPreference(QFont::PreferNoHinting);
}

void ImpresoraQt::Negrita(bool activa) { fuente_.setBold(activa); }

Single ImpresoraQt::AnchoTexto(std::string_view texto) {
    // Measured against the device, so the advance comes in its dots and the division gives
    // millimetres.
    const QFontMetricsF medidas(fuente_, &dispositivo_);
    return static_cast<Single>(medidas.horizontalAdvance(qtexto(texto)) / pxPorMm_);
}

bool ImpresoraQt::prepararPagina() {
    if (fallo_) return false;
    if (!pintor_.isActive()) {
        if (!pintor_.begin(&dispositivo_)) {
            fallo_ = true;
            return false;
        }
        pintor_.setRenderHint(QPainter::Antialiasing);
        paginaEmpezada_ = true;
        paginas_ = 1;
    } else if (!paginaEmpezada_) {
        // Reached when a drawing follows FinDocumento, so two calls of it in a row add no blank
        // page and the last one leaves no empty sheet.
        dispositivo_.newPage();
        paginaEmpezada_ = true;
        ++paginas_;
    }
    return true;
}

void ImpresoraQt::Texto(Single x, Single y, std::string_view texto) {
    if (!prepararPagina()) return;
    pintor_.setFont(fuente_);
    pintor_.setPen(Qt::black);
    const QFontMetricsF medidas(fuente_, &dispositivo_);
    // drawText places the baseline; adding the ascent makes y the top of the line.
    pintor_.drawText(QPointF(px(x), px(y) + medidas.ascent()), qtexto(texto));
}

QPen ImpresoraQt::pluma() const {
    QPen pluma(Qt::black);
    // pluma_ counts dots of 1/600 inch: 5 is 5 * 25.4 / 600 = 0.21 mm, which is 10 dots on a 1200
    // dpi device.
    const double ancho = pluma_ * 25.4 / kPuntosPluma * pxPorMm_;
    pluma.setWidthF(ancho);
    if (rayado_.empty()) {
        pluma.setCapStyle(Qt::SquareCap);
        return pluma;
    }
    // Qt measures dashes in pen widths; flat ends keep them as long as asked.
    QList<qreal> patron;
    // With that 10-dot pen a 1 mm dash is 47.24 dots, so its entry is 4.72; the floor of 0.01
    // keeps a zero length out of the pattern.
    for (Single mm : rayado_) patron << std::max(0.01, px(mm) / ancho);
    // Qt needs dash and gap in pairs, so the last length is repeated: {2} becomes {2, 2}.
    if (patron.size() % 2 != 0) patron << patron.back();
    pluma.setCapStyle(Qt::FlatCap);
    pluma.setDashPattern(patron);
    return pluma;
}

void ImpresoraQt::Linea(Single x1, Single y1, Single x2, Single y2) {
    if (!prepararPagina()) return;
    pintor_.setPen(pluma());
    pintor_.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void ImpresoraQt::Polilinea(const std::vector<PuntoMm>& puntos) {
    // The size is tested first so that a polyline with nothing to draw does not start a page.
    if (puntos.size() < 2 || !prepararPagina()) return;
    QPolygonF poligono;
    for (const PuntoMm& p : puntos) poligono << QPointF(px(p.x), px(p.y));
    QPen trazo = pluma();
    trazo.setJoinStyle(Qt::RoundJoin);
    pintor_.setPen(trazo);
    pintor_.drawPolyline(poligono);
}

void ImpresoraQt::FinDocumento() { paginaEmpezada_ = false; }

bool ImpresoraQt::Terminar() {
    if (pintor_.isActive()) pintor_.end();
    return !fallo_;
}

void ConfigurarPagina(QPagedPaintDevice& dispositivo) {
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

ResultadoImpresion ImprimirPdf(clsSupuesto& s, const std::string& ruta, Fecha hoy, const Anexos& anexos) {
    QPdfWriter pdf(QString::fromStdString(ruta));
    ConfigurarPagina(pdf);
    pdf.setResolution(1200);
    pdf.setTitle(QStringLiteral("Jubilómetro de la Pensión de Jubilación"));
    pdf.setCreator(QStringLiteral("Jubilómetro"));
    ImpresoraQt imp(pdf);
    ResultadoImpresion r = Imprimir(s, imp, hoy, anexos);
    // Terminar comes first in the condition so that the painter is ended whatever Imprimir
    // returned. The error box is kept for a run that counted as printed; other results pass
    // through unchanged.
    if (!imp.Terminar() && r == ResultadoImpresion::Impreso) {
        MostrarError("Impresion", "ImprimirPdf", "No se ha podido escribir el fichero " + ruta);
        r = ResultadoImpresion::Fallo;
    }
    return r;
}

}  // namespace jub
