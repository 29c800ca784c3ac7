#pragma once
// The release texts of the program, set at start-up and shown by the
// screens and the report.
#include <string>
#include <string_view>

namespace jub {

namespace version {
inline constexpr std::string_view CadVersion = "Versión 2008-1.7.2";
inline constexpr std::string_view NumVersion = "17";
inline constexpr std::string_view Normativa = "1 de enero de 2008";
// Month of the last known consumer price index.
inline constexpr std::string_view UltiIpc = "sep. 2026";
// Last date of published maximum and minimum amounts.
inline constexpr std::string_view fMaxMinReales = "31/12/2026";
}  // namespace version

struct TextosVersion {
    std::string CadVersion;     // version label of the introduction screen
    std::string NumVersion;     // written into wjMaestro.Version
    std::string Normativa;      // date of the rules applied
    std::string UltiIpc;        // month of the last known price index
    std::string fMaxMinReales;  // last date of published amounts, dd/mm/yyyy
};

// The texts of this release.
TextosVersion TextosDeEstaVersion();

// The date of the reference figures, in one sentence: the last known
// consumer price index and the last date of published amounts.
std::string TextoDatosReferencia(const TextosVersion& version);

// What `--version` prints: the program, its version, the rules applied and
// the date of the reference figures, one line each (no end of line after
// the last).
std::string TextoVersion(std::string_view programa);

// The texts of the run (empty until start-up sets them).
TextosVersion& Version();

}  // namespace jub
