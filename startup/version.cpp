#include "startup/version.h"

namespace jub {

TextosVersion TextosDeEstaVersion() {
    TextosVersion t;
    t.CadVersion = "Versión 2008-1.7.2";
    t.NumVersion = "17";
    t.Normativa = "1 de enero de 2008";
    t.UltiIpc = "nov. 2007";
    t.fMaxMinReales = "31/12/2008";
    return t;
}

TextosVersion& Version() {
    static TextosVersion t;
    return t;
}

}  // namespace jub
