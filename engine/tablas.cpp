/*
 * Fills and looks up the tables held in memory. Storing a row under a key already present
 * overwrites it, and a lookup returns a pointer into the map, or null when the key is absent.
 */
#include "engine/tablas.h"

#include "startup/texto.h"

// The reading of the tables from the database is the storage room's
// (almacen/tablas.cpp).

namespace jub {

// Year and month are joined into one key, "1995" and "03" giving "199503", so the month must be
// written exactly as PonerMaxMin received it.
const FilaMaxMin* TablasReferencia::MaxMin(std::string_view ano, std::string_view mes) const {
    std::string clave(ano);
    clave += mes;
    auto it = maxMin_.find(clave);
    return it == maxMin_.end() ? nullptr : &it->second;
}

const FilaMaxMinJub* TablasReferencia::MaxMinJub(std::string_view ano) const {
    auto it = maxMinJub_.find(ano);
    return it == maxMinJub_.end() ? nullptr : &it->second;
}

const std::array<Single, 12>* TablasReferencia::Ipc(std::string_view tabla, int ano) const {
    // Any name other than wjipc92, compared without regard to case, falls to ipc2100_, as in
    // PonerIpc.
    const auto& t = (Minusculas(tabla) == "wjipc92") ? ipc92_ : ipc2100_;
    auto it = t.find(ano);
    return it == t.end() ? nullptr : &it->second;
}

const FilaFicticios* TablasReferencia::Ficticios(std::string_view anoMes) const {
    auto it = ficticios_.find(anoMes);
    return it == ficticios_.end() ? nullptr : &it->second;
}

void TablasReferencia::PonerMaxMin(std::string ano, std::string mes, FilaMaxMin fila) {
    maxMin_[ano + mes] = std::move(fila);
}
void TablasReferencia::PonerMaxMinJub(std::string ano, FilaMaxMinJub fila) { maxMinJub_[std::move(ano)] = fila; }
void TablasReferencia::PonerIpc(std::string tabla, int ano, std::array<Single, 12> meses) {
    (Minusculas(tabla) == "wjipc92" ? ipc92_ : ipc2100_)[ano] = meses;
}
void TablasReferencia::PonerFicticios(std::string anoMes, FilaFicticios fila) { ficticios_[std::move(anoMes)] = fila; }

}  // namespace jub
