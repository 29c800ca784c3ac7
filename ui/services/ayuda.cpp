/*
 * Finds the help page for a window and builds the text of the about box. A window is turned into a
 * page name, which is then looked up in the help folder; the outcome is a TemaAyuda whose empty
 * error means the page can be shown.
 */
#include "ui/services/ayuda.h"

#include <fstream>
#include <system_error>

#include "startup/archivos.h"
#include "startup/inicio.h"
#include "startup/mensajes.h"

namespace jub {
namespace fs = std::filesystem;

std::string PaginaAyuda(std::optional<Ventana> v) {
    if (!v) return std::string(kPaginaIndiceAyuda);
    return std::string(NombreVentana(*v)) + ".html";
}

fs::path CarpetaAyudaDelPrograma() {
    if (!CarpetaAyuda().empty()) return CarpetaAyuda();
    return CarpetaInstalacion() / kNombreAyuda;
}

TemaAyuda LocalizarTema(const fs::path& carpeta, std::optional<Ventana> v) {
    return LocalizarPagina(carpeta, PaginaAyuda(v));
}

// Checks run from the general to the particular, folder, then file, then content, so the message
// names the first thing that fails. ruta is filled in even when the page is not found.
TemaAyuda LocalizarPagina(const fs::path& carpeta, std::string_view pagina) {
    TemaAyuda t;
    t.ruta = carpeta / fs::path(std::string(pagina));
    // With an error_code these calls report failures without throwing, so a folder that cannot be
    // examined counts as missing.
    std::error_code ec;
    if (!fs::is_directory(carpeta, ec)) {
        t.error = "No se encuentra la carpeta de la ayuda del programa:";
        t.error += kSaltoLinea;
        t.error += carpeta.string();
        t.error += kSaltoLinea;
        t.error += kSaltoLinea;
        t.error += "La carpeta «ayuda» forma parte de la instalación del programa. Vuelva a instalarlo.";
        return t;
    }
    const bool esArchivo = fs::is_regular_file(t.ruta, ec);
    if (!esArchivo) {
        t.error = "No se encuentra la página de ayuda de esta ventana:";
        t.error += kSaltoLinea;
        t.error += t.ruta.string();
        return t;
    }
    const auto tamano = fs::file_size(t.ruta, ec);
    std::ifstream prueba(t.ruta, std::ios::binary);
    // A failed file_size returns the largest value, not 0, so ec is tested as well. Opening the
    // stream shows whether the file can be read, which its size does not tell.
    if (ec || tamano == 0 || !prueba) {
        t.error = "La página de ayuda de esta ventana está vacía o no se puede leer:";
        t.error += kSaltoLinea;
        t.error += t.ruta.string();
    }
    return t;
}

std::string TextoAcercaDe(const TextosVersion& version, const fs::path& baseDatos) {
    std::string t = "Jubilómetro de la Pensión de Jubilación";
    t += kSaltoLinea;
    t += version.CadVersion;
    t += kSaltoLinea;
    t += kSaltoLinea;
    t += "Aplicada la normativa vigente a " + version.Normativa + ".";
    t += kSaltoLinea;
    t += TextoDatosReferencia(version);
    t += kSaltoLinea;
    t += "El resultado es orientativo: no genera derechos ni obligaciones en materia de seguridad social.";
    // With the default empty path the text ends at the notice above.
    if (!baseDatos.empty()) {
        t += kSaltoLinea;
        t += kSaltoLinea;
        t += "Sus supuestos se guardan en la base de datos:";
        t += kSaltoLinea;
        t += baseDatos.string();
    }
    return t;
}

}  // namespace jub
