#pragma once
// The release texts of the program, set at start-up and shown by the
// screens and the report.
#include <string>

namespace jub {

struct TextosVersion {
    std::string CadVersion;     // version label of the introduction screen
    std::string NumVersion;     // written into wjMaestro.Version
    std::string Normativa;      // date of the rules applied
    std::string UltiIpc;        // month of the last known price index
    std::string fMaxMinReales;  // last date of published amounts, dd/mm/yyyy
};

// The texts of this release.
TextosVersion TextosDeEstaVersion();

// The texts of the run (empty until start-up sets them).
TextosVersion& Version();

}  // namespace jub
