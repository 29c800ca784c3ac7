#pragma once
// Driving the widgets of the wizard as a person does, for the window tests:
// a click on an option's mark, a text typed into a box and Enter, a base
// typed into a month of the bases grid.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QTableView>
#include <QtTest>

#include "ui/screens/frmBases/modelo.h"

namespace prueba {

// On the list window in new-scenario mode: types the name and the two
// dates, each followed by Enter, the last of which creates the scenario.
inline void CrearConTeclado(QWidget* lista, const char* nombre, const char* nacimiento, const char* jubilacion) {
    for (const char* t : {nombre, nacimiento, jubilacion}) {
        QTest::keyClicks(lista->focusWidget(), t);
        QTest::keyClick(lista->focusWidget(), Qt::Key_Return);
    }
}

// On the periods window: types one full-time period in General, Enter after
// each box, and Enter again to add it.
inline void AnadirPeriodoGeneral(QWidget* periodos, const char* empresa, const char* alta, const char* baja) {
    auto* regimen = periodos->findChild<QComboBox*>("cboRegimen");
    regimen->setCurrentIndex(regimen->findText("General"));
    auto* cboEmpresa = periodos->findChild<QComboBox*>("cboEmpresa");
    cboEmpresa->setFocus();
    QTest::keyClicks(cboEmpresa, empresa);
    QTest::keyClick(cboEmpresa, Qt::Key_Return);
    for (const char* fecha : {alta, baja}) {
        QTest::keyClicks(QApplication::focusWidget(), fecha);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// A click on the button's mark, where the user clicks.
inline void Pulsar(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(7, b->height() / 2)); }

// Replaces the text of a box by typing, then presses Enter; what follows
// a move of the focus runs.
inline void TeclearConIntro(QLineEdit* caja, const QString& texto) {
    caja->setFocus();
    caja->selectAll();
    QTest::keyClicks(caja, texto);
    QTest::keyClick(caja, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// Opens the "Base" cell of a row of the bases grid and types over its text
// (an empty text erases it); the editor stays open, to be left as the test
// chooses. Null when no editor opened.
inline QLineEdit* EscribirBase(QTableView* rejilla, int fila, const QString& texto) {
    const QModelIndex i = rejilla->model()->index(fila, jub::ModeloBases::kColumnaBase);
    rejilla->setCurrentIndex(i);
    rejilla->edit(i);
    auto* editor = qobject_cast<QLineEdit*>(rejilla->indexWidget(i));
    if (!editor) return nullptr;
    editor->selectAll();
    if (texto.isEmpty())
        QTest::keyClick(editor, Qt::Key_Backspace);
    else
        QTest::keyClicks(editor, texto);
    return editor;
}

// Types a base into a month of the grid and presses a key in the editor
// (Enter moves to the next month, F2 repeats the last base).
inline void TeclearBase(QTableView* rejilla, int fila, const QString& texto, Qt::Key tecla = Qt::Key_Return) {
    QLineEdit* editor = EscribirBase(rejilla, fila, texto);
    QVERIFY(editor);
    QTest::keyClick(editor, tecla);
}

// "Siguiente >>" of a wizard window, clicked.
inline void Siguiente(QWidget* ventana) {
    auto* boton = ventana->findChild<QPushButton*>("cmdSiguiente");
    QVERIFY(boton);
    QTest::mouseClick(boton, Qt::LeftButton);
}

// A toolbar button pressed with the mouse.
inline void PulsarBarra(QWidget* ventana, const char* clave) {
    auto* a = ventana->findChild<QAction*>(clave);
    QVERIFY(a);
    for (auto* barra : ventana->findChildren<QToolBar*>())
        if (QWidget* w = barra->widgetForAction(a)) {
            QTest::mouseClick(w, Qt::LeftButton);
            return;
        }
    QFAIL("button not on a toolbar");
}

// The text of a label of a window.
inline QString Etiqueta(QWidget* ventana, const char* nombre) {
    auto* l = ventana->findChild<QLabel*>(nombre);
    return l ? l->text() : QString("(no existe %1)").arg(nombre);
}

// A figure as the windows show it: "110.622,32".
inline double Cifra(QString texto) {
    bool bien = false;
    const double v = texto.remove('.').replace(',', '.').toDouble(&bien);
    if (!bien) qFatal("not a figure: %s", qPrintable(texto));
    return v;
}

}  // namespace prueba
