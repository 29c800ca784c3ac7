/*
 * Draws in millimetres on a Qt paged device, prints the report to a PDF and checks that the file
 * reached the disk whole. ImpresoraQt starts its painter at the first drawing and asks for another
 * page only when something is drawn after FinDocumento, so no blank page follows the last one.
 * ImprimirPdf prepares the writer, runs Imprimir, ends the painter and only then has
 * ComprobarPdfEscrito read the file back. PdfProvisional holds a provisional file beside its
 * destination, which Colocar checks and renames into place.
 */
#include "report/qt/impresora_qt.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <QPolygonF>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>

#include "startup/archivos.h"
#include "startup/errores.h"
#include "startup/mensajes.h"

namespace jub {
namespace {

// Printer dots per inch of the pen widths.
constexpr double kPuntosPluma = 600.0;

QString qtexto(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

void asegurarLiberation() {
    // The static initialiser runs once per process, at the first font asked for. Files are loaded
    // only when one of the two families is missing; addApplicationFont merely returns -1 for a
    // file that is not there, so both folders can be tried.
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

// The Liberation families share their character widths with Arial and Times New Roman, so texts
// measure the same as in those fonts. Any other name goes to Qt as it stands.
QString FamiliaFuente(std::string_view nombre) {
    asegurarLiberation();
    if (nombre == kArial) return QStringLiteral("Liberation Sans");
    if (nombre == kTimes) return QStringLiteral("Liberation Serif");
    return qtexto(nombre);
}

// The scale is read once, so the resolution must be set on the device beforehand: 1200 dpi gives
// 1200 / 25.4 = 47.24 pixels per millimetre. The device is held by reference and must outlive this
// object, whose destructor still ends the painter.
ImpresoraQt::ImpresoraQt(QPagedPaintDevice& dispositivo)
    : dispositivo_(dispositivo), pxPorMm_(dispositivo.logicalDpiX() / 25.4) {
    Fuente(kArial, 10);
}

ImpresoraQt::~ImpresoraQt() { Terminar(); }

void ImpresoraQt::Fuente(std::string_view nombre, Single puntos) {
    // A new QFont starts without bold, so the weight in force is carried over to it.
    const bool negrita = fuente_.bold();
    fuente_ = QFont(FamiliaFuente(nombre));
    fuente_.setPointSizeF(puntos);
    fuente_.setBold(negrita);
    fuente_.setHintingPreference(QFont::PreferNoHinting);
}

void ImpresoraQt::Negrita(bool activa) { fuente_.setBold(activa); }

Single ImpresoraQt::AnchoTexto(std::string_view texto) {
    // Measuring against the device gives widths at its resolution, and works before the painter
    // has begun.
    const QFontMetricsF medidas(fuente_, &dispositivo_);
    return static_cast<Single>(medidas.horizontalAdvance(qtexto(texto)) / pxPorMm_);
}

// Called before each drawing. Beginning the painter already gives the first page, so newPage is
// asked for only from the second on. After a failed begin, fallo_ stays set, later drawings do
// nothing and Terminar returns false.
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
    // drawText places the baseline, whereas y is the top of the text, hence the ascent.
    pintor_.drawText(QPointF(px(x), px(y) + medidas.ascent()), qtexto(texto));
}

QPen ImpresoraQt::pluma() const {
    QPen pluma(Qt::black);
    // pluma_ is in dots of 1/600 inch: 6 dots are 0.254 mm, or 12 pixels on a 1200 dpi device.
    const double ancho = pluma_ * 25.4 / kPuntosPluma * pxPorMm_;
    pluma.setWidthF(ancho);
    if (rayado_.empty()) {
        pluma.setCapStyle(Qt::SquareCap);
        return pluma;
    }
    // Qt measures dashes in pen widths; flat ends keep them as long as asked.
    QList<qreal> patron;
    for (Single mm : rayado_) patron << std::max(0.01, px(mm) / ancho);
    // Qt wants dashes and gaps in pairs, so an odd pattern repeats its last value: a, b, c becomes
    // a, b, c, c.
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
    if (puntos.size() < 2 || !prepararPagina()) return;
    QPolygonF poligono;
    for (const PuntoMm& p : puntos) poligono << QPointF(px(p.x), px(p.y));
    QPen trazo = pluma();
    trazo.setJoinStyle(Qt::RoundJoin);
    pintor_.setPen(trazo);
    pintor_.drawPolyline(poligono);
}

// Only marks the page as finished; several calls with no drawing between them still give a single
// page change.
void ImpresoraQt::FinDocumento() { paginaEmpezada_ = false; }

// Ending the painter completes the PDF, so this must come before the file is read. A second call
// finds the painter inactive and just returns the result again.
bool ImpresoraQt::Terminar() {
    if (pintor_.isActive()) pintor_.end();
    return !fallo_;
}

void ConfigurarPagina(QPagedPaintDevice& dispositivo) {
    dispositivo.setPageSize(QPageSize(QPageSize::A4));
    dispositivo.setPageOrientation(QPageLayout::Portrait);
    dispositivo.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
}

// Returns the reason why the file is not a complete PDF, or an empty string when each check
// passes.
std::string ComprobarPdfEscrito(const std::string& ruta) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "no se puede leer: " + DescribirErrorSistema(errno);
    // Closes the descriptor on every return. The message is built before this destructor runs, so
    // close cannot alter the errno it describes.
    struct Cerrar {
        int fd;
        ~Cerrar() { ::close(fd); }
    } cerrar{fd};
    // A write the system had put off, on a full disk for instance, may show its error only here.
    if (::fsync(fd) != 0) return "no se ha podido llevar al disco: " + DescribirErrorSistema(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "no se puede leer: " + DescribirErrorSistema(errno);
    // Gives fewer than n bytes at the end of the file or on a read error; the comparisons below
    // then fail and the file counts as incomplete.
    const auto leerEn = [&](off_t desde, std::size_t n) {
        std::string t(n, '\0');
        std::size_t leidos = 0;
        while (leidos < n) {
            const ssize_t r = ::pread(fd, t.data() + leidos, n - leidos, desde + static_cast<off_t>(leidos));
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) break;
            leidos += static_cast<std::size_t>(r);
        }
        t.resize(leidos);
        return t;
    };
    const std::string incompleto = "el archivo escrito está incompleto (¿disco lleno?)";
    const off_t tamano = st.st_size;
    if (tamano < 64 || leerEn(0, 5) != "%PDF-") return incompleto;
    // The end: "startxref", the offset of the cross-reference table, "%%EOF".
    const off_t desdeCola = std::max<off_t>(0, tamano - 1024);
    std::string cola = leerEn(desdeCola, static_cast<std::size_t>(tamano - desdeCola));
    while (!cola.empty() && (cola.back() == '\n' || cola.back() == '\r' || cola.back() == ' ')) cola.pop_back();
    if (!cola.ends_with("%%EOF")) return incompleto;
    // The last occurrence counts, and the 9 added below is the length of the word.
    const std::size_t sx = cola.rfind("startxref");
    if (sx == std::string::npos) return incompleto;
    std::size_t i = sx + 9;
    while (i < cola.size() && (cola[i] == '\n' || cola[i] == '\r' || cola[i] == ' ')) ++i;
    long long desplazamiento = 0;
    const std::size_t digitos = i;
    // Fifteen digits at most, so the number cannot overflow a long long.
    while (i < cola.size() && cola[i] >= '0' && cola[i] <= '9' && i - digitos < 15)
        desplazamiento = desplazamiento * 10 + (cola[i++] - '0');
    // The table must lie before the "startxref" that points to it: in a file of 5000 bytes the
    // tail starts at 3976, and with sx at 1000 only offsets from 1 to 4975 pass.
    if (i == digitos || desplazamiento <= 0 || desplazamiento >= desdeCola + static_cast<off_t>(sx)) return incompleto;
    // The table it points to, and the trailer after it.
    if (leerEn(static_cast<off_t>(desplazamiento), 4) != "xref") return incompleto;
    const std::string tabla =
        leerEn(static_cast<off_t>(desplazamiento), static_cast<std::size_t>(tamano - desplazamiento));
    if (tabla.find("trailer") == std::string::npos) return incompleto;
    return {};
}

PdfProvisional::PdfProvisional(std::string destino) : destino_(std::move(destino)) {
    const std::filesystem::path d(destino_);
    // The provisional file goes in the destination's own folder because rename cannot cross file
    // systems; a bare file name means the current folder.
    const std::filesystem::path carpeta = d.has_parent_path() ? d.parent_path() : std::filesystem::path(".");
    std::filesystem::path ruta;
    const int fd = CrearArchivoProvisional(carpeta, "." + d.filename().string(), ruta);
    if (fd < 0) throw ErrorBD("No se puede crear el fichero «" + destino_ + "»: " + DescribirErrorSistema(errno));
    ::close(fd);
    ruta_ = ruta.string();
}

PdfProvisional::~PdfProvisional() {
    // An empty ruta_ means that Colocar has already moved the file, so there is nothing to delete.
    if (ruta_.empty()) return;
    ::unlink(ruta_.c_str());
    OlvidarProvisional(ruta_);
}

// The file exists from the constructor on, so only a size above zero tells that something was
// written.
bool PdfProvisional::Escrito() const {
    struct stat st {};
    return !ruta_.empty() && ::stat(ruta_.c_str(), &st) == 0 && st.st_size > 0;
}

// The destination is touched only by the rename, which replaces it in one step. On any earlier
// return, or if the rename fails, it keeps its former content and ruta_ stays set, so the
// destructor deletes the provisional file.
std::string PdfProvisional::Colocar() {
    std::string motivo = ComprobarPdfEscrito(ruta_);
    if (!motivo.empty()) return motivo;
    // Read by everybody, as a file the person saves is.
    ::chmod(ruta_.c_str(), 0644);
    if (::rename(ruta_.c_str(), destino_.c_str()) != 0) return DescribirErrorSistema(errno);
    OlvidarProvisional(ruta_);
    ruta_.clear();
    return {};
}

ResultadoImpresion ImprimirPdf(clsSupuesto& s, const std::string& ruta, Fecha hoy, const Anexos& anexos) {
    QPdfWriter pdf(QString::fromStdString(ruta));
    ConfigurarPagina(pdf);
    // Must precede the construction of ImpresoraQt, which takes its scale from the resolution.
    pdf.setResolution(1200);
    pdf.setTitle(QStringLiteral("Jubilómetro de la Pensión de Jubilación"));
    pdf.setCreator(QStringLiteral("Jubilómetro"));
    ImpresoraQt imp(pdf);
    ResultadoImpresion r = Imprimir(s, imp, hoy, anexos);
    // Terminar stands first in the condition so that it runs whatever Imprimir returned. Only
    // Impreso can turn into Fallo; the other results pass through unchanged, with no further
    // message.
    if (!imp.Terminar() && r == ResultadoImpresion::Impreso) {
        MostrarError("Impresion", "ImprimirPdf", "No se ha podido escribir el fichero " + ruta);
        r = ResultadoImpresion::Fallo;
    }
    if (r == ResultadoImpresion::Impreso) {
        const std::string motivo = ComprobarPdfEscrito(ruta);
        if (!motivo.empty()) {
            MostrarError("Impresion", "ImprimirPdf", "No se ha podido escribir el fichero " + ruta + ": " + motivo);
            r = ResultadoImpresion::Fallo;
        }
    }
    return r;
}

}  // namespace jub
