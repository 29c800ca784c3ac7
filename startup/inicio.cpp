/*
 * Prepares a run up to the point where the database can be opened: it chooses the folders, checks
 * the date format, takes the session lock and places the working database. PrepararInicio fixes
 * the order: the folders are set first because the later steps look them up, and the lock is held
 * before a database is copied. The lock, the help folder and the scenario number are state of the
 * whole process.
 */
#include "startup/inicio.h"

#include <system_error>

#include "startup/archivos.h"
#include "startup/carpetas.h"
#include "startup/fecha.h"
#include "startup/mensajes.h"
#include "startup/texto.h"
#include "startup/version.h"

namespace jub {
namespace fs = std::filesystem;

std::int32_t NumSupuestoActual = 0;

namespace {

// A static inside a function is built on first use, so it does not depend on the initialization
// order of other source files.
fs::path& carpetaAyuda() {
    static fs::path p;
    return p;
}

// One lock object for the process. It outlives ComprobarEntorno, which is what keeps the session
// locked after that function returns.
BloqueoSesion& bloqueo() {
    static BloqueoSesion b;
    return b;
}

// Uses the overload with an error code, so a path that cannot be examined counts as missing
// instead of throwing.
bool existe(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

void anotar(ResultadoSituar& r, std::string texto) { r.omitidas.push_back(std::move(texto)); }

// Copies a database file only when it is one of this engine.
bool copiarBaseDatos(const fs::path& origen, const fs::path& destino, ResultadoSituar& r) {
    // Both ways of failing leave a reason in r.omitidas and return false; the caller decides how
    // to go on.
    if (FormatoDe(origen) != FormatoArchivo::SQLite) {
        anotar(r, "«" + origen.string() + "» no es una base de datos de este programa; no se copia");
        return false;
    }
    const std::string fallo = CopiarArchivo(origen, destino);
    if (!fallo.empty()) {
        anotar(r, fallo);
        return false;
    }
    return true;
}

}  // namespace

const fs::path& CarpetaAyuda() { return carpetaAyuda(); }

std::string MensajeAnoCuatroCifras() {
    std::string t = "Esta aplicación sólo reconoce fechas con formato de cuatro dígitos para el año.";
    t += kSaltoLinea;
    t += "Modifique el formato de fecha corta a 'dd/MM/aaaa' mediante el icono del Panel ";
    t += kSaltoLinea;
    t += "de control 'Configuración Regional' o 'Internacional'";
    return t;
}

bool FechaConAnoDeCuatroCifras(std::string_view textoFecha) {
    // Characters, not bytes: take up to 4 from the 7th.
    std::string resto;
    std::size_t caracter = 0;
    for (std::size_t i = 0; i < textoFecha.size(); ++i) {
        const auto c = static_cast<unsigned char>(textoFecha[i]);
        // UTF-8 continuation bytes (10xxxxxx) do not advance the count, so they stay with their
        // character. "05/03/2024" leaves "2024" and passes; "05/03/24" leaves "24" and is refused.
        if ((c & 0xC0) != 0x80) ++caracter;
        if (caracter >= 7 && caracter <= 10) resto += textoFecha[i];
    }
    return Longitud(RTrim(resto)) == 4;
}

bool ComprobarEntorno(std::string_view textoFecha) {
    if (!FechaConAnoDeCuatroCifras(textoFecha)) {
        Dialogo().Error(MensajeAnoCuatroCifras(), kTituloAtencion);
        return false;
    }
    std::string motivo;
    // PrepararInicio has already set CarpetaPrograma() to the working folder, so the lock is taken
    // beside the working database, which may not be where the executable is.
    switch (bloqueo().Obtener(CarpetaPrograma(), &motivo)) {
        case BloqueoSesion::Resultado::Obtenido: return true;
        case BloqueoSesion::Resultado::OtraSesion: Dialogo().Error(kMensajeOtraSesion, kTituloAtencion); return false;
        case BloqueoSesion::Resultado::Error:
            Dialogo().Error(motivo + ". Compruebe que la carpeta «" + CarpetaPrograma().string() +
                                "» admite escritura.",
                            kTituloAtencion);
            return false;
    }
    return false;
}

ResultadoSituar SituarBaseDatos(const std::optional<fs::path>& carpetaAntigua) {
    ResultadoSituar r;
    const fs::path destino = RutaBaseDatos();
    const bool hayAntigua = carpetaAntigua && existe(*carpetaAntigua / kNombreBaseDatos);

    // When the old program's executable is still there, the old folder is left alone: control
    // falls to the next branch, which returns without copying anything.
    if (hayAntigua && !existe(*carpetaAntigua / kNombreProgramaAntiguo)) {
        const fs::path vieja = *carpetaAntigua / kNombreBaseDatos;
        // Deletion depends on this copy: the old files are removed only after it has succeeded.
        if (copiarBaseDatos(vieja, destino, r)) {
            r.accion = ResultadoSituar::Accion::Traslado;
            std::error_code ec;
            for (fs::directory_iterator it(*carpetaAntigua, ec), fin; !ec && it != fin; it.increment(ec)) {
                std::error_code ec2;
                // is_regular_file follows symbolic links, so links need their own test. Links and
                // subfolders are left in place.
                if (!it->is_regular_file(ec2) || it->is_symlink(ec2)) continue;
                if (!fs::remove(it->path(), ec2) || ec2)
                    anotar(r, "No se puede borrar «" + it->path().string() + "»: " + DescribirErrorSistema(ec2.value()));
            }
            if (ec) anotar(r, "No se puede leer la carpeta «" + carpetaAntigua->string() + "»");
            std::error_code ec3;
            // remove only takes away an empty folder, so anything kept or not deleted above makes
            // it fail, and the failure is noted.
            fs::remove(*carpetaAntigua, ec3);
            if (ec3)
                anotar(r, "No se puede quitar la carpeta «" + carpetaAntigua->string() +
                              "»: " + DescribirErrorSistema(ec3.value()));
            return r;
        }
        // The old database could not be copied: its folder is left as it is,
        // and a first start proceeds as if there were none.
        if (existe(destino)) return r;
    } else if (hayAntigua || existe(destino)) {
        return r;
    }
    // Reached when neither folder has a database, or when the old one could not be copied and
    // there is none at the destination.
    if (copiarBaseDatos(RutaInstalacion(), destino, r)) r.accion = ResultadoSituar::Accion::PrimeraCopia;
    return r;
}

OpcionesInicio OpcionesPorDefecto() {
    OpcionesInicio o;
    o.carpetaPrograma = CarpetaEjecutable();
    o.carpetaAntigua = CarpetaAntiguaPorDefecto();
    return o;
}

bool PrepararInicio(const OpcionesInicio& opciones) {
    // The working files next to the program (a portable copy, a build) or
    // in the person's data folder (an installed program).
    const Carpetas carpetas =
        ElegirCarpetas(opciones.carpetaPrograma.empty() ? CarpetaEjecutable() : opciones.carpetaPrograma,
                       opciones.carpetaUsuario.empty() ? CarpetaDatosUsuario() : opciones.carpetaUsuario);
    // Must come before the steps below: from here on CarpetaPrograma() means the working folder,
    // and the help folder is derived from the installation folder set next.
    EstablecerCarpetaPrograma(carpetas.trabajo);
    EstablecerCarpetaInstalacion(carpetas.instalacion);
    // 1. Help folder.
    carpetaAyuda() = CarpetaInstalacion() / kNombreAyuda;
    // 2-4. Release texts, kept for the screen services. FechaLeyMedidas()
    //      of the scenario module is the fixed date 01/01/2008.
    Version() = TextosDeEstaVersion();
    // 5. Environment.
    const std::string hoy = opciones.textoFecha.empty() ? Hoy().texto() : opciones.textoFecha;
    // A portable run works in the program folder, which already passed the writing test. Otherwise
    // the folder has to exist before ComprobarEntorno takes a lock in it.
    if (!carpetas.portatil) {
        if (const std::string fallo = CrearCarpetaTrabajo(carpetas.trabajo); !fallo.empty()) {
            Dialogo().Error(fallo + ".", kTituloAtencion);
            return false;
        }
    }
    if (!ComprobarEntorno(hoy)) return false;
    // 6. The working database: an earlier installation's, copied when the
    //    person wants it; placed.
    if (carpetas.baseAnterior && !OfrecerBaseAnterior(*carpetas.baseAnterior, RutaBaseDatos())) return false;
    // After an accepted offer the destination exists, so no first copy is made. After a declined
    // one the installation copy is used, unless the old folder supplies a database. Steps skipped
    // here do not stop the start.
    SituarBaseDatos(opciones.carpetaAntigua);
    return true;
}

void LiberarSesion() { bloqueo().Liberar(); }

}  // namespace jub
