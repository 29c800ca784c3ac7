#pragma once
// What the window tests share: a real database in a temporary folder, the
// desktop shell with the program's windows, and an answerer of message boxes
// that records every box it closes.
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <memory>
#include <vector>

#include "almacen/conexion.h"
#include "almacen/estructura.h"
#include "startup/mensajes.h"
#include "startup/version.h"
#include "ui/dialogos/dialogos_qt.h"
#include "ui/services/interfaz.h"
#include "ui/ventanas/aplicacion.h"

namespace prueba {

struct CajaVista {
    QString titulo, texto;
    QMessageBox::Icon icono;
};

// Closes every message box as soon as it shows: a question with the answer
// set, any other box with its OK button.
class Contestador : public QObject {
public:
    Contestador() {
        reloj_.setInterval(10);
        QObject::connect(&reloj_, &QTimer::timeout, [this] { mirar(); });
        reloj_.start();
    }
    QMessageBox::StandardButton respuesta = QMessageBox::Yes;
    std::vector<CajaVista> vistas;
    QStringList Textos() const {
        QStringList r;
        for (const auto& c : vistas) r << c.texto;
        return r;
    }

private:
    void mirar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* caja = qobject_cast<QMessageBox*>(w);
            if (!caja || !caja->isVisible()) continue;
            vistas.push_back({caja->windowTitle(), caja->text(), caja->icon()});
            if (QAbstractButton* b = caja->button(respuesta)) b->click();
            else if (QAbstractButton* ok = caja->button(QMessageBox::Ok)) ok->click();
            else caja->reject();
        }
    }
    QTimer reloj_;
};

// A fresh copy of the installation database, the services' tables loaded,
// the program's windows registered; the program's end is only recorded.
class Asistente {
public:
    Asistente() {
        jub::Version() = jub::TextosDeEstaVersion();
        jub::EstablecerDialogo(&dialogos);
        const std::filesystem::path base = std::filesystem::path(dir.path().toStdString()) / "Jubilmat.mdb";
        std::filesystem::copy_file(JUB_INSTALACION_MDB, base);
        jub::cnBaseDatos.Abrir(base);
        // The limit date of the data, as the start-up reads it.
        SQLite::Statement tope(jub::cnBaseDatos.Base(), "SELECT TopeSupuesto FROM wjMaestro");
        if (tope.executeStep()) jub::fTopeSupuesto = *jub::Fecha::leer(tope.getColumn(0).getString());
        jub::Interfaz().CargarTablas();
        jub::Interfaz().Estado() = {};
        app = std::make_unique<jub::Aplicacion>();
        app->AlTerminar = [this] { ++finales; };
        jub::RegistrarVentanas(*app);
    }
    ~Asistente() {
        app.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        jub::cnBaseDatos.Cerrar();
        jub::EstablecerDialogo(nullptr);
    }
    jub::VentanaAsistente* Ventana(jub::Ventana v) const { return app->VentanaDe(v); }
    // The window shown, waited for until it is active.
    jub::VentanaAsistente* Mostrada(jub::Ventana v) const {
        jub::VentanaAsistente* w = app->VentanaDe(v);
        if (w && w->isVisible()) (void)QTest::qWaitForWindowActive(w, 2000);
        return w;
    }

    QTemporaryDir dir;
    jub::DialogosQt dialogos;
    std::unique_ptr<jub::Aplicacion> app;
    int finales = 0;
};

}  // namespace prueba
