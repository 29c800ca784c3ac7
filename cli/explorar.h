#pragma once
// `jubilometro-cli explorar`: the pension of a scenario for every month end
// between two dates (by default from the first date with a right to the 70th
// birthday), one JSON line per date and a last line with the milestones and
// the assumption; or the same as a table (--csv).
#include <iosfwd>
#include <string>

namespace jub::cli {

struct OpcionesExplorar {
    std::string archivo;
    std::string desde, hasta;  // dd/mm/aaaa, empty: the default range
    std::string instalacion;   // empty: the copy next to the program
    // The bases of the months added: "maximas", "minimas", "ultima" (the
    // last typed base); empty: the scenario's own fill.
    std::string relleno;
    bool csv = false;
};

// Exit status: 0 the exploration was written, 2 the input was refused, 1
// anything else (a message in Spanish goes to `err`).
int Explorar(const OpcionesExplorar& o, std::ostream& out, std::ostream& err);

}  // namespace jub::cli
