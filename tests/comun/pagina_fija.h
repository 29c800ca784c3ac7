/*
 * Keeps drawing calls in memory so that a test can look up what was drawn, where and on which
 * page. The setters change the current font, weight, pen and dash pattern; Texto, Linea and
 * Polilinea copy the part that concerns them into each record, so a later change leaves earlier
 * records as they were. A page begins with the first thing drawn at the start or after
 * FinDocumento, not with a call of its own.
 */
#pragma once
// A printer with fixed-width letters that keeps what is drawn: every
// character is 0.2 mm per point wide (2 mm at 10 points), a bold one 0.25.
#include <string>
#include <vector>

#include "report/impresora.h"
#include "startup/texto.h"

namespace jub::prueba {

class PaginaFija : public Impresora {
public:
    struct Texto_ {
        Single x, y;
        std::string texto, fuente;
        Single puntos;
        bool negrita;
        int pagina;
    };
    struct Linea_ {
        Single x1, y1, x2, y2;
        int pluma;
        int pagina;
        std::vector<Single> rayado;
    };
    struct Polilinea_ {
        std::vector<PuntoMm> puntos;
        int pluma;
        int pagina;
        std::vector<Single> rayado;
    };

    void Fuente(std::string_view nombre, Single puntos) override {
        fuente = nombre;
        puntos_ = puntos;
    }
    void Negrita(bool activa) override { negrita_ = activa; }
    bool Negrita() const override { return negrita_; }
    void GrosorPluma(int puntos) override { pluma_ = puntos; }
    Single AnchoTexto(std::string_view texto) override {
        // Counts characters, not bytes, so "Ñ" is as wide as "N". Four characters at 10 points
        // measure 8 mm, or 10 mm in bold.
        return static_cast<Single>(Longitud(texto)) * puntos_ * (negrita_ ? 0.25f : 0.2f);
    }
    void Texto(Single x, Single y, std::string_view texto) override {
        empezar();
        textos.push_back({x, y, std::string(texto), fuente, puntos_, negrita_, paginas});
    }
    void Linea(Single x1, Single y1, Single x2, Single y2) override {
        empezar();
        lineas.push_back({x1, y1, x2, y2, pluma_, paginas, rayado_});
    }
    void Polilinea(const std::vector<PuntoMm>& puntos) override {
        empezar();
        polilineas.push_back({puntos, pluma_, paginas, rayado_});
    }
    void Rayado(const std::vector<Single>& patron) override { rayado_ = patron; }
    // Closes the page without counting another: paginas grows at the next drawing, so two calls in
    // a row add no empty page.
    void FinDocumento() override { abierta_ = false; }

    // The texts drawn on a page (1-based) or on every page (0).
    std::vector<Texto_> En(int pagina) const {
        std::vector<Texto_> r;
        for (const auto& t : textos)
            if (pagina == 0 || t.pagina == pagina) r.push_back(t);
        return r;
    }
    // The first text drawn with this content on that page, or nullptr.
    const Texto_* Buscar(std::string_view texto, int pagina = 0) const {
        // The result points into textos, so drawing another text may leave it dangling; use it
        // before that.
        for (const auto& t : textos)
            if (t.texto == texto && (pagina == 0 || t.pagina == pagina)) return &t;
        return nullptr;
    }
    bool Contiene(std::string_view parte, int pagina = 0) const {
        for (const auto& t : textos)
            if ((pagina == 0 || t.pagina == pagina) && t.texto.find(parte) != std::string::npos) return true;
        return false;
    }

    std::string fuente = "Arial";
    std::vector<Texto_> textos;
    std::vector<Linea_> lineas;
    std::vector<Polilinea_> polilineas;
    int paginas = 0;

private:
    // Runs before the record is built, so the first item of a page already carries its number.
    // Numbers start at 1, which leaves 0 free to mean all pages in the searches.
    void empezar() {
        if (!abierta_) {
            abierta_ = true;
            ++paginas;
        }
    }
    Single puntos_ = 10;
    bool negrita_ = false;
    int pluma_ = 1;
    std::vector<Single> rayado_;
    bool abierta_ = false;
};

}  // namespace jub::prueba
