/*
 * Holds the Alt letters of the toolbar buttons per window and marks them in captions. TeclasBarra
 * is the single source: LetraDeBoton searches it by key, and ConLetraMarcada puts the "&" before
 * the letter found.
 */
#include "ui/services/teclas.h"

namespace jub {

// The tables are static, so the returned reference stays valid. Letters must not repeat within a
// window: in the bases window "Maximas" has 'm', so "Minimas" takes 'n'.
const std::vector<TeclaBarra>& TeclasBarra(Ventana v) {
    static const std::vector<TeclaBarra> ninguna;
    static const std::vector<TeclaBarra> supuestos = {{"Nuevo", 'n'},    {"Abrir", 'a'}, {"Borrar", 'b'},
                                                      {"Cancelar", 'c'}, {"Salir", 's'}, {"Guardar", 'g'}};
    static const std::vector<TeclaBarra> datosBasicos = {{"Cancelar", 'c'}, {"Salir", 's'}};
    static const std::vector<TeclaBarra> periodos = {{"Añadir", 'a'},     {"Modificar", 'm'}, {"Borrar", 'b'},
                                                     {"BorrarTodo", 't'}, {"Cancelar", 'c'},  {"Salir", 's'}};
    static const std::vector<TeclaBarra> bases = {
        {"Repetir", 'r'}, {"Maximas", 'm'}, {"Minimas", 'n'}, {"BorrarTodas", 'b'}, {"Salir", 's'}};
    static const std::vector<TeclaBarra> opciones = {{"Ayuda", 'a'}, {"Salir", 's'}};
    static const std::vector<TeclaBarra> resumen = {
        {"Nuevo", 'n'}, {"Modificar", 'm'}, {"Imprimir", 'i'}, {"Ayuda", 'a'}, {"Salir", 's'},
        {"PorQue", 'p'}, {"OtrasFechas", 'o'}};
    switch (v) {
        case Ventana::frmIntroduc: return ninguna;
        case Ventana::frmSupuestos: return supuestos;
        case Ventana::frmDatosBasicos: return datosBasicos;
        case Ventana::frmPeriodos: return periodos;
        case Ventana::frmBases: return bases;
        case Ventana::frmOpciones: return opciones;
        case Ventana::frmResumen: return resumen;
    }
    return ninguna;
}

char LetraDeBoton(Ventana v, std::string_view clave) {
    for (const auto& t : TeclasBarra(v))
        if (t.clave == clave) return t.letra;
    return 0;
}

// "Guardar & salir" with 's' becomes "Guardar && &salir". Only A to Z are folded, so the bytes of
// accented letters pass unchanged.
std::string ConLetraMarcada(std::string_view titulo, char letra) {
    auto minuscula = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    std::string r;
    r.reserve(titulo.size() + 2);
    // Letter 0 counts as already marked, so nothing gets a mark but each "&" is still doubled.
    bool marcada = letra == 0;
    for (const char c : titulo) {
        if (c == '&') {
            r += "&&";
            continue;
        }
        if (!marcada && minuscula(c) == minuscula(letra)) {
            r += '&';
            marcada = true;
        }
        r += c;
    }
    return r;
}

}  // namespace jub
