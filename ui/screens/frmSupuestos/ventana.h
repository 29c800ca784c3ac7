#pragma once
// The scenario list window (step 1 of 4): renders ModeloSupuestos and
// forwards its events.
#include <array>
#include <functional>
#include <vector>

#include "ui/screens/frmSupuestos/modelo.h"
#include "ui/ventanas/ventana.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace jub {

class FiltroEntrada;

class VentanaSupuestos : public VentanaAsistente {
    Q_OBJECT
public:
    VentanaSupuestos(Navegacion& nav, ReceptorDatosBasicos* receptor, QWidget* padre = nullptr);
    void Refrescar() override;
    void AlMostrar() override;
    ModeloSupuestos& Modelo() { return modelo_; }
    // New-scenario entry, as "Nuevo" of the summary asks once the list is
    // shown again.
    void ActivarNuevo();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    void AplicarFoco() override;

private:
    void pintarLista();

    Navegacion& nav_;
    ModeloSupuestos modelo_;
    std::array<QAction*, 5> botones_{};
    QAction* guardar_ = nullptr;
    QLineEdit* txtNombre_ = nullptr;
    QLineEdit* mskfNacimiento_ = nullptr;
    QLineEdit* mskfJubilacion_ = nullptr;
    QTreeWidget* lvwSupuestos_ = nullptr;
    QPushButton* cmdAnterior_ = nullptr;
    QPushButton* cmdSiguiente_ = nullptr;
    FiltroEntrada* filtro_ = nullptr;
    std::vector<ModeloSupuestos::Fila> filasPintadas_;
    bool cargada_ = false;
};

}  // namespace jub
