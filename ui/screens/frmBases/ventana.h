#pragma once
// The contribution bases window (step 3 of 4): renders ModeloBases and
// forwards the grid's and the buttons' events to it.
#include <QAbstractTableModel>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/screens/frmBases/modelo.h"
#include "ui/ventanas/ventana.h"

class QLabel;
class QPushButton;
class QToolBar;

namespace jub {

class GraficoBases;

// The grid's rows as the model gives them; only "Base" is editable, and a
// typed base goes to the model's check, never straight into the row.
class TablaBases : public QAbstractTableModel {
    Q_OBJECT
public:
    TablaBases(ModeloBases& modelo, std::function<void()> trasCambio, QObject* padre = nullptr);
    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int rol) override;
    // Reads every cell again (the row count too when it changed).
    void Releer();
    // The window is going away: nothing more reaches the model.
    void Soltar() { suelto_ = true; }

private:
    ModeloBases& modelo_;
    std::function<void()> trasCambio_;
    int filas_ = 0;
    // The texts of the cells as last read, row by row.
    std::vector<std::string> celdas_;
    bool suelto_ = false;
};

// The cell editor's keys: Enter and F2 go to the model with the typed text.
class DelegadoBases : public QStyledItemDelegate {
    Q_OBJECT
public:
    DelegadoBases(std::function<void(const std::string&)> intro, std::function<void()> f2, QObject* padre);
    QWidget* createEditor(QWidget* padre, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;
    // The cell as the style draws it, its text laid out once for the run
    // (the same years, months and figures come back on every paint).
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcion, const QModelIndex& indice) const override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    std::function<void(const std::string&)> intro_;
    std::function<void()> f2_;
    mutable QHash<QString, QStaticText> textos_;
};

// The grid, telling whether a cell is being edited.
class RejillaBases : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    bool Editando() const { return state() == EditingState; }
    // A base typed but not yet committed goes through the check of a left
    // cell, as when the person moves to another month.
    void ConfirmarEdicion();
    // The focus leaves the grid for the next (or the previous) control of
    // the window.
    void Salir(bool adelante) { QWidget::focusNextPrevChild(adelante); }
};

class VentanaBases : public VentanaAsistente {
    Q_OBJECT
public:
    explicit VentanaBases(Navegacion& nav, QWidget* padre = nullptr);
    ~VentanaBases() override;
    void Refrescar() override;
    void AlMostrar() override;
    ModeloBases& Modelo() { return modelo_; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void AplicarFoco() override;

private:
    void PonerCeldaActual();
    // Commits the cell being edited before the window acts or goes away.
    void ConfirmarEdicion();

    Navegacion& nav_;
    ModeloBases modelo_;
    TablaBases* tabla_ = nullptr;
    RejillaBases* rejilla_ = nullptr;
    GraficoBases* grafico_ = nullptr;
    QLabel *lblDesde_ = nullptr, *lblHasta_ = nullptr, *lblBasesSuma_ = nullptr, *lblDivisor_ = nullptr,
           *lblBaseReguladora_ = nullptr, *lblNombre_ = nullptr, *lblNtoJub_ = nullptr;
    bool sincronizando_ = false;
};

std::unique_ptr<VentanaAsistente> CrearVentanaBases(Navegacion& nav);

}  // namespace jub
