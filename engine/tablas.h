#pragma once
// The reference tables of the law that the calculation reads, loaded once
// from the database into memory: price indices, bridge values, maximum and
// minimum contribution bases per month, pension limits per year.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "startup/numeros.h"

namespace jub {

struct FilaMaxMin {
    Single Maximo = 0;
    // Minimum base per regime code: GEN, AUT, EH, AA, AP, CAR.
    std::map<std::string, Single, std::less<>> Minimo;
};

struct FilaMaxMinJub {
    Single MinCon65 = 0, MinSin65 = 0, MinCon60 = 0, MinSin60 = 0, Tope = 0, Sovi = 0;
};

struct FilaFicticios {
    std::array<double, 13> M{};  // M00..M12
};

class TablasReferencia {
public:
    TablasReferencia() = default;

    // Row of wjMaxMin2100 for year 'yyyy' and month 'mm'.
    const FilaMaxMin* MaxMin(std::string_view ano, std::string_view mes) const;
    // Row of wjMaxMinJub2100 for year 'yyyy'.
    const FilaMaxMinJub* MaxMinJub(std::string_view ano) const;
    // The twelve monthly indices of a year of "wjIpc92" or "wjIpc2100".
    const std::array<Single, 12>* Ipc(std::string_view tabla, int ano) const;
    // Bridge row of wjFicticios2100 for 'yyyymm'.
    const FilaFicticios* Ficticios(std::string_view anoMes) const;

    // Fill the tables (the storage room reads them, almacen/tablas.h; tests
    // and tools fill them by hand).
    void PonerMaxMin(std::string ano, std::string mes, FilaMaxMin fila);
    void PonerMaxMinJub(std::string ano, FilaMaxMinJub fila);
    void PonerIpc(std::string tabla, int ano, std::array<Single, 12> meses);
    void PonerFicticios(std::string anoMes, FilaFicticios fila);

private:
    std::map<std::string, FilaMaxMin, std::less<>> maxMin_;  // key yyyymm
    std::map<std::string, FilaMaxMinJub, std::less<>> maxMinJub_;
    std::map<int, std::array<Single, 12>> ipc92_, ipc2100_;
    std::map<std::string, FilaFicticios, std::less<>> ficticios_;
};

}  // namespace jub
