/*
 * Builds the release texts from the compile-time constants and joins them into sentences.
 * TextosDeEstaVersion() returns a fresh copy on each call, while Version() hands out one shared
 * object, empty until a caller assigns it. TextoVersion() reads the constants, so it does not
 * depend on that assignment.
 */
#include "startup/version.h"

namespace jub {

TextosVersion TextosDeEstaVersion() {
    TextosVersion t;
    t.CadVersion = version::CadVersion;
    t.NumVersion = version::NumVersion;
    t.Normativa = version::Normativa;
    t.UltiIpc = version::UltiIpc;
    t.fMaxMinReales = version::fMaxMinReales;
    return t;
}

std::string TextoDatosReferencia(const TextosVersion& version) {
    return "Datos de referencia: índices de precios publicados hasta " + version.UltiIpc +
           "; cuantías publicadas hasta el " + version.fMaxMinReales + ".";
}

std::string TextoVersion(std::string_view programa) {
    const TextosVersion v = TextosDeEstaVersion();
    std::string t(programa);
    t += " (Jubilómetro) " + v.CadVersion + "\n";
    t += "Normativa aplicada: la vigente a " + v.Normativa + ".\n";
    t += TextoDatosReferencia(v);
    return t;
}

TextosVersion& Version() {
    static TextosVersion t;
    return t;
}

}  // namespace jub
