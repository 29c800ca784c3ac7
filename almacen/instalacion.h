#pragma once
// The storage room: what the command line asks of an installation copy and
// of a working database file before it opens them.
#include <filesystem>
#include <string>

namespace jub {

// Why a file cannot serve as the installation copy ("no existe", "está
// dañada", "le falta la tabla T", ...); empty when it can.
std::string MotivoInstalacionNoValida(const std::filesystem::path& archivo);

// Whether the installation copy has every column of the current layout. One
// that lacks some still goes through the windows on a private copy, which
// report the missing column as they always have.
bool ConDisposicionActual(const std::filesystem::path& instalacion);

// Whether a working database holds no scenario (false when it cannot be
// read, or holds some).
bool BaseSinSupuestos(const std::filesystem::path& ruta);

}  // namespace jub
