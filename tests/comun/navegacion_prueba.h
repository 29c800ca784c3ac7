#pragma once
// A stand-in for the screen services that records what a window model asked
// for, so that the models can be tested one by one.
#include <functional>
#include <string>
#include <vector>

#include "ui/services/navegacion.h"

namespace prueba {

class NavegacionGrabada : public jub::Navegacion {
public:
    void PintarPantalla(jub::Ventana v) override {
        pedidos.push_back("PintarPantalla " + std::string(jub::NombreVentana(v)));
        actual = v;
    }
    void GestionarPantalla(jub::Ventana v) override {
        pedidos.push_back("GestionarPantalla " + std::string(jub::NombreVentana(v)));
    }
    jub::Ventana Actual() const override { return actual; }
    void TerminarPrograma() override {
        pedidos.push_back("TerminarPrograma");
        estado.Terminado = true;
    }
    jub::clsSupuesto* Supuesto() override { return supuesto.get(); }
    jub::clsSupuesto& NuevoObjetoSupuesto() override {
        pedidos.push_back("NuevoObjetoSupuesto");
        supuesto = std::make_unique<jub::clsSupuesto>();
        supuesto->Referencia = &tablas;
        return *supuesto;
    }
    bool GuardarCerrarSupuesto() override {
        pedidos.push_back("GuardarCerrarSupuesto");
        if (alGuardarCerrar) alGuardarCerrar();
        return true;
    }
    void CargarPeriodos(std::int32_t numero) override { pedidos.push_back("CargarPeriodos " + std::to_string(numero)); }
    void CargarBases() override { pedidos.push_back("CargarBases"); }
    void CopiarBases(std::int32_t numero) override { pedidos.push_back("CopiarBases " + std::to_string(numero)); }
    jub::EstadoInterfaz& Estado() override { return estado; }
    const jub::TablasReferencia& Tablas() const override { return tablas; }

    std::vector<std::string> pedidos;
    // Runs when the scenario would be saved and closed (to see what is saved).
    std::function<void()> alGuardarCerrar;
    jub::Ventana actual = jub::Ventana::frmIntroduc;
    std::unique_ptr<jub::clsSupuesto> supuesto;
    jub::EstadoInterfaz estado;
    jub::TablasReferencia tablas;
};

}  // namespace prueba
