#pragma once
// Release texts of this version of the program.
#include <string_view>

namespace jub::version {

inline constexpr std::string_view CadVersion = "Versión 2008-1.7.2";
inline constexpr std::string_view NumVersion = "17";
inline constexpr std::string_view Normativa = "1 de enero de 2008";
// Month of the last known consumer price index.
inline constexpr std::string_view UltiIpc = "nov. 2007";
// Last date of published maximum and minimum amounts.
inline constexpr std::string_view fMaxMinReales = "31/12/2008";

}  // namespace jub::version
