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

TextosVersion& Version() {
    static TextosVersion t;
    return t;
}

}  // namespace jub
