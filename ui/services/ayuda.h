#pragma once
// The program's help: a folder "ayuda" next to the program holding one HTML
// page per window of the wizard and an index page. Which page belongs to
// which window, where the folder is, what the user is told when a page
// cannot be opened, and the "Acerca de..." text. The help window only shows
// what is decided here.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "startup/version.h"
#include "ui/services/navegacion.h"

namespace jub {

inline constexpr std::string_view kPaginaIndiceAyuda = "index.html";
inline constexpr std::string_view kTituloAcercaDe = "Acerca de Jubilómetro";

// The page of a window's topic (the window's name + ".html"); the index
// when no window is given.
std::string PaginaAyuda(std::optional<Ventana> v);

// The help folder of the run: the one the start-up set, else "ayuda" in the
// program folder.
std::filesystem::path CarpetaAyudaDelPrograma();

// A page located in the help folder: its path, or the reason in Spanish
// why it cannot be shown.
struct TemaAyuda {
    std::filesystem::path ruta;
    std::string error;
    bool Encontrado() const { return error.empty(); }
};

// The page of a window's topic (or the index) in `carpeta`. It is found
// when it is a readable, non-empty file; otherwise `error` says whether the
// folder or the page is missing, or the page is empty or unreadable.
TemaAyuda LocalizarTema(const std::filesystem::path& carpeta, std::optional<Ventana> v);
// The same for a page named (the windows opened from the summary: "Otras
// fechas" and the explanation).
TemaAyuda LocalizarPagina(const std::filesystem::path& carpeta, std::string_view pagina);
inline constexpr std::string_view kPaginaAyudaFechas = "frmFechas.html";
inline constexpr std::string_view kPaginaAyudaExplicacion = "frmExplicacion.html";

// The text of the "Acerca de..." box: product, version, rules applied, the
// date of the reference figures and, when given, where the working database
// is.
std::string TextoAcercaDe(const TextosVersion& version, const std::filesystem::path& baseDatos = {});

}  // namespace jub
