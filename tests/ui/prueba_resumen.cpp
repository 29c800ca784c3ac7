// The summary window driven through its widgets: the amounts shown, the
// complement box, the observations, the buttons, Escape, saving on "Salir".
#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>
#include <sys/resource.h>

#include <csignal>

#include "tests/comun/cajas_qt.h"
#include "tests/comun/escenarios.h"
#include "tests/comun/navegacion_prueba.h"
#include "report/explicacion_html.h"
#include "ui/screens/frmResumen/ventana.h"
#include "ui/ventanas/explicacion.h"

using namespace jub;

// Qt Test runs the private slots as separate tests. Those about the window build it through abrir,
// act on child widgets found by object name, and then read back label texts or what the two
// recorders, nav and guardados, have kept. The printing tests call ImprimirSupuesto directly, with
// the dialog, the viewer and the choice of parts supplied as functions, so no person has to
// answer.
class PruebaResumen : public QObject {
    Q_OBJECT
    ::prueba::NavegacionGrabada nav;
    // Names of the cases passed to the Guardar given by abrir, in order of saving. Nothing reaches
    // the disk through it.
    std::vector<std::string> guardados;
    // Declared after nav, so it is destroyed before it: the window works on nav and must not
    // outlive it.
    std::unique_ptr<VentanaResumen> ventana;

    // Starts from a fresh nav and an empty save list, so what a test reads back comes from its own
    // actions. Without conImpresion the Imprimir action is left unset, which is what leaves the
    // "Imprimir" button disabled.
    void abrir(clsSupuesto s, bool conImpresion = false) {
        nav = {};
        guardados.clear();
        nav.supuesto = std::make_unique<clsSupuesto>(std::move(s));
        // Set after the move, on the object the window will work with. The tables belong to nav, a
        // member of the test, so the pointer stays good while the test runs.
        nav.supuesto->Referencia = &nav.tablas;
        ModeloResumen::Acciones a;
        a.Guardar = [this](clsSupuesto& su) {
            guardados.push_back(su.Nombre);
            return true;
        };
        if (conImpresion) a.Imprimir = [](clsSupuesto&) { return ResultadoImpresion::Impreso; };
        ventana = std::make_unique<VentanaResumen>(nav, a);
        ventana->show();
        // The pixel and visibility checks need a window that is really on screen. A failure here
        // returns from abrir alone; the calling test goes on.
        QVERIFY(QTest::qWaitForWindowExposed(ventana.get()));
        // Filling the widgets is a separate step from showing them: a test that changes the case
        // afterwards has to call AlMostrar again, as captura does.
        ventana->AlMostrar();
    }
    // The name must be that of an existing QLabel: findChild gives null for an unknown one and the
    // call to text() would crash.
    QString texto(const char* nombre) { return ventana->findChild<QLabel*>(nombre)->text(); }

private slots:
    // Qt Test calls this after each test function, also when a check has made it return early, so
    // no window is left over for the next test.
    void cleanup() { ventana.reset(); }

    // The three amounts are exact in a float, so rounding cannot blur the comparison: 1234.5 must
    // appear as "1.234,50", with a point for thousands, a comma for decimals and two decimals even
    // when they are zero.
    void muestraLosImportes() {
        clsSupuesto s = jub::prueba::SupuestoConDerecho();
        s.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
        s.ImportePension = 1234.5f;
        s.ComplementoaMinimo = 0.5f;
        s.TotalBruto = 1235.0f;
        abrir(std::move(s));
        QCOMPARE(ventana->windowTitle(), QString::fromUtf8("Jubilometro de jubilación"));
        QCOMPARE(texto("lblImportePension"), QString("1.234,50"));
        QCOMPARE(texto("lblComplementoaMinimo"), QString("0,50"));
        QCOMPARE(texto("lblTotalBruto"), QString("1.235,00"));
        // From here to the regime, and again for the dates, the expected texts come from the
        // prepared case and not from values set above.
        QCOMPARE(texto("lblTotalDiasCot"), QString("14600"));
        QCOMPARE(texto("lblTipoPorcentaje"), QString("Edad"));
        QCOMPARE(texto("lblRegimenTramitador"), QString("General"));
        QCOMPARE(texto("lblNombre"), QString::fromUtf8("GARCÍA PÉREZ, MARÍA JOSÉ"));
        QCOMPARE(texto("lblNtoJub"), QString("15/03/1943 - 31/03/2008"));
        // The complement stands out.
        auto* complemento = ventana->findChild<QLabel*>("lblComplementoaMinimo");
        QVERIFY(complemento->autoFillBackground());
        // The fill flag alone does not prove the colour, so a real pixel is read. Point (4, 4) of
        // the label is translated to window coordinates because the image covers the whole window.
        QCOMPARE(ventana->grab().toImage().pixelColor(complemento->mapTo(ventana.get(), QPoint(4, 4))),
                 QColor(Qt::white));
        auto* obs = ventana->findChild<QPlainTextEdit*>("txtObservaciones");
        QVERIFY(obs->toPlainText().contains(QString::fromUtf8("La pensión se ha calculado con las bases introducidas.")));
        QCOMPARE(obs->palette().color(QPalette::Base), QColor(231, 227, 231));
        QCOMPARE(obs->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Printing is not offered without a report to print.
        QVERIFY(!ventana->findChild<QAction*>("Imprimir")->isEnabled());
    }

    void sinDerechoLasCajasVaciasYAnteriorVuelveALosPeriodos() {
        abrir(jub::prueba::SupuestoSinDerecho(), true);
        // Without entitlement the boxes must be empty, not "0,00".
        QCOMPARE(texto("lblImportePension"), QString(""));
        QCOMPARE(texto("lblPorcentajeTotal"), QString(""));
        QCOMPARE(texto("lblTotalBruto"), QString(""));
        auto* complemento = ventana->findChild<QLabel*>("lblComplementoaMinimo");
        QVERIFY(!complemento->autoFillBackground());
        // The panel shows through.
        QVERIFY(ventana->grab().toImage().pixelColor(complemento->mapTo(ventana.get(), QPoint(4, 4))) !=
                QColor(Qt::white));
        QVERIFY(ventana->findChild<QAction*>("Imprimir")->isEnabled());
        QVERIFY(ventana->findChild<QPlainTextEdit*>("txtObservaciones")->toPlainText().contains("1002"));
        // With this case the button leads to frmPeriodos; with an entitled one the same button
        // leads to frmOpciones, as losBotonesYEscape checks.
        ventana->findChild<QPushButton*>("cmdAnterior")->click();
        QCOMPARE(nav.pedidos, (std::vector<std::string>{"PintarPantalla frmPeriodos"}));
    }

    void losBotonesYEscape() {
        abrir(jub::prueba::SupuestoConDerecho());
        ventana->findChild<QPushButton*>("cmdAnterior")->click();
        ventana->findChild<QPushButton*>("cmdSiguiente")->click();
        ventana->findChild<QAction*>("Modificar")->trigger();
        QTest::keyClick(ventana.get(), Qt::Key_Escape);
        // The whole list is compared, so a missing, repeated or reordered request fails as well.
        // The window stays usable between clicks because nav records the requests instead of
        // changing screen.
        QCOMPARE(nav.pedidos, (std::vector<std::string>{"PintarPantalla frmOpciones", "PintarPantalla frmSupuestos",
                                                        "PintarPantalla frmDatosBasicos", "GuardarCerrarSupuesto"}));
        QCOMPARE(ventana->findChild<QPushButton*>("cmdSiguiente")->text(), QString("( Inicio )"));
    }

    void salirGuardaYPregunta() {
        abrir(jub::prueba::SupuestoConDerecho());
        ::prueba::Contestador cajas(false);
        // The answer prepared is "no". The case must be saved once even so, while Terminado stays
        // false: saving does not depend on leaving.
        ventana->findChild<QAction*>("Salir")->trigger();
        QCOMPARE(guardados.size(), std::size_t(1));
        QCOMPARE(cajas.textos, (std::vector<std::string>{"¿Desea salir del programa?"}));
        QVERIFY(!nav.estado.Terminado);
        // The same box object now answers "yes", and the second attempt must end the program.
        cajas.Responder(true);
        ventana->findChild<QAction*>("Salir")->trigger();
        QVERIFY(nav.estado.Terminado);
    }

    // "Imprimir" never prints straight away: it shows the report in a
    // preview with the printer dialog; giving up there prints nothing.
    void imprimirMuestraLaVistaPreviaSinImprimir() {
        nav = {};
        clsSupuesto s = jub::prueba::SupuestoConDerecho();
        s.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
        nav.supuesto = std::make_unique<clsSupuesto>(std::move(s));
        nav.supuesto->Referencia = &nav.tablas;
        // Built here and not through abrir, which would put its own functions in place of saving
        // and printing.
        ventana = std::make_unique<VentanaResumen>(nav);  // the program's own save and print
        ventana->show();
        ventana->AlMostrar();
        const QString propuesto = PdfPropuesto(*nav.supuesto);
        // Checked beforehand because the last line of the test proves that nothing was written by
        // the absence of this same file.
        QVERIFY(!QFile::exists(propuesto));
        int paginas = -1;
        QString titulo;
        QStringList partes;
        QTimer reloj;
        // The dialogs hold up the code that opened them until they are closed, so they are handled
        // from a timer, which keeps firing inside their event loop. Each tick deals with whatever
        // is open at that moment: first the parts, then the preview.
        QObject::connect(&reloj, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                // First the optional parts, left out.
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == "dlgPartesInforme") {
                    // Screenshots are saved just when JUB_CAPTURAS names a folder; unset or empty,
                    // the test leaves no images.
                    if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
                        d->grab().save(QString::fromUtf8(carpeta) + "/partes-informe.png");
                    for (auto* c : d->findChildren<QCheckBox*>()) {
                        // The ampersand marks the keyboard shortcut in a Qt label and is removed
                        // so that the plain wording can be compared.
                        partes << c->text().remove('&');
                        c->setChecked(false);
                    }
                    d->accept();
                    // The preview does not exist yet at this point; a later tick will find it.
                    return;
                }
                if (auto* d = qobject_cast<QPrintPreviewDialog*>(w); d && d->isVisible()) {
                    auto* vista = d->findChild<QPrintPreviewWidget*>();
                    // Returning leaves the dialog open and the next tick tries again, so the page
                    // count is not read as 0.
                    if (!vista || vista->pageCount() == 0) return;  // still painting
                    paginas = vista->pageCount();
                    titulo = d->windowTitle();
                    if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
                        d->grab().save(QString::fromUtf8(carpeta) + "/vista-previa.png");
                    d->reject();
                }
            }
        });
        reloj.start(20);
        ::prueba::Contestador cajas;
        // Does not return until both dialogs have been closed by the timer, so the results below
        // are already filled in.
        ventana->findChild<QAction*>("Imprimir")->trigger();
        QCOMPARE(partes, (QStringList{QString::fromUtf8("La explicación de cada cifra (un anexo al final)"),
                                      QString::fromUtf8("La página «Otras fechas»: la pensión en cada fecha posible de jubilación")}));
        // Summary, one page of periods, two pages of bases.
        QCOMPARE(paginas, 4);
        QCOMPARE(titulo, QString("Vista previa del informe"));
        // Giving up in the preview is not an error: no message is shown.
        QVERIFY(cajas.textos.empty());
        QVERIFY(!QFile::exists(propuesto));
    }

    // A disk that fills up while the report is written: the report cut
    // short never takes the place of the good one, and the person is told.
    void unDiscoLlenoNoDejaUnInformeCortadoEnLugarDelBueno() {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("informe.pdf");
        ComoImprimir como;
        // Takes the place of the printer dialog: it chooses PDF and the file, has the report
        // painted at once and returns true, as if the person had accepted.
        como.Dialogo = [&](QPrinter& impresora, const std::function<void(QPrinter*)>& pintar) {
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(ruta);
            pintar(&impresora);
            return true;
        };
        como.Abrir = [](const QString&) {};
        // The default parts leave out both the annex and the other dates.
        como.Partes = [] { return PartesInforme{}; };
        clsSupuesto s = jub::prueba::SupuestoConDerecho();
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        // The first, good run asks whether to open the file; the answer is "no".
        g.PrepararRespuesta(false);
        QCOMPARE(ImprimirSupuesto(s, nullptr, como), ResultadoImpresion::Impreso);
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bueno = f.readAll();
        f.close();
        // The good report has to be larger than the limit set below, 24576 bytes. Above 40000
        // bytes, writing the same report again is sure to run into it.
        QVERIFY(bueno.size() > 40000);
        // Drops the question of the good run, so that the single message counted later belongs to
        // the failed one.
        g.mensajes.clear();
        // No file may grow past 24 KiB while the report is written again
        // (the system refuses the writes past it, as on a full disk).
        rlimit antes{};
        ::getrlimit(RLIMIT_FSIZE, &antes);
        // Must come before the limit is lowered: by default this signal kills the process.
        // Ignored, the write past the limit returns an error that the program can handle.
        const auto senal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes;
        // Just the soft limit is lowered. The hard one stays as it was, which lets an ordinary
        // process raise the soft one again afterwards.
        limite.rlim_cur = 24576;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        const ResultadoImpresion r = ImprimirSupuesto(s, nullptr, como);
        ::setrlimit(RLIMIT_FSIZE, &antes);
        // Limit, signal and dialog are all put back before the checks, since a failed check
        // returns at once and would leave the later tests under the limit.
        std::signal(SIGXFSZ, senal);
        jub::EstablecerDialogo(nullptr);
        QCOMPARE(r, ResultadoImpresion::Fallo);
        QCOMPARE(g.mensajes.size(), std::size_t(1));
        QCOMPARE(g.mensajes[0].tipo, jub::Grabadora::Tipo::Error);
        const QString texto = QString::fromStdString(g.mensajes[0].texto);
        QVERIFY2(texto.contains(QString::fromUtf8("No se ha podido imprimir en el fichero")), qPrintable(texto));
        QVERIFY2(texto.contains(QString::fromUtf8("incompleto")), qPrintable(texto));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Byte for byte the first report: a failed run must leave the existing file untouched.
        QCOMPARE(f.readAll(), bueno);
        // Hidden files are listed too, so a half-written temporary file left in the folder would
        // also fail the test.
        QCOMPARE(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"informe.pdf"});
    }

    // The PDF chosen in the dialog is written; the person is told where and
    // asked whether to open it.
    void imprimirEnPdfDiceDondeYOfreceAbrirlo() {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("informe.pdf");
        for (const bool abrirlo : {true, false}) {
            // Without this, the second round could pass by reading the file left by the first.
            QFile::remove(ruta);
            clsSupuesto s = jub::prueba::SupuestoConDerecho();
            s.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
            jub::Grabadora g;
            jub::EstablecerDialogo(&g);
            g.PrepararRespuesta(abrirlo);
            QStringList abiertos;
            ComoImprimir como;
            como.Dialogo = [&](QPrinter& impresora, const std::function<void(QPrinter*)>& pintar) {
                impresora.setOutputFormat(QPrinter::PdfFormat);
                impresora.setOutputFileName(ruta);
                pintar(&impresora);
                return true;
            };
            // Records the path instead of starting a viewer.
            como.Abrir = [&](const QString& r) { abiertos << r; };
            como.Partes = [] { return PartesInforme{}; };
            const ResultadoImpresion r = ImprimirSupuesto(s, nullptr, como);
            jub::EstablecerDialogo(nullptr);
            QCOMPARE(r, ResultadoImpresion::Impreso);
            QCOMPARE(g.mensajes.size(), std::size_t(1));
            QCOMPARE(g.mensajes[0].tipo, jub::Grabadora::Tipo::Pregunta);
            // The message shows the path with the separators of the system, while Abrir receives
            // it just as it was given to the printer.
            QCOMPARE(QString::fromStdString(g.mensajes[0].texto),
                     QString::fromUtf8("Se ha guardado el informe en el fichero:\r\n") + QDir::toNativeSeparators(ruta) +
                         QString::fromUtf8("\r\n\r\n¿Desea abrirlo ahora?"));
            QCOMPARE(abiertos, abrirlo ? QStringList{ruta} : QStringList{});
            QProcess texto;
            // Needs pdftotext in the PATH; if it cannot start, waitForFinished returns false and
            // the test fails. The final "-" sends the text to standard output.
            texto.start("pdftotext", {"-layout", ruta, "-"});
            QVERIFY(texto.waitForFinished(20000));
            const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
            QVERIFY(leido.contains(QString::fromUtf8("Jubilómetro de la Pensión de Jubilación")));
            QVERIFY(leido.contains(QString::fromUtf8("GARCÍA PÉREZ, MARÍA JOSÉ")));
            // pdftotext ends each page with a form feed, so counting them counts the pages.
            QCOMPARE(leido.count('\f'), 4);  // four pages
        }
    }

    // Nothing to choose before the report can be printed: no dialog at all.
    void sinModalidadElegidaNoHayDialogo() {
        clsSupuesto s = jub::prueba::SupuestoConDerecho();
        s.OpcionJubilacion = kSinModalidad;
        jub::Grabadora g;
        jub::EstablecerDialogo(&g);
        int dialogos = 0;
        ComoImprimir como;
        // Both functions add to the same counter, so 0 at the end means that neither the printer
        // dialog nor the question of the parts was reached. The expression counts the call and
        // also returns true.
        como.Dialogo = [&](QPrinter&, const std::function<void(QPrinter*)>&) { return ++dialogos > 0; };
        como.Partes = [&] {
            ++dialogos;
            return std::optional<PartesInforme>();
        };
        QCOMPARE(ImprimirSupuesto(s, nullptr, como), ResultadoImpresion::DebeSeleccionarModalidad);
        jub::EstablecerDialogo(nullptr);
        QCOMPARE(dialogos, 0);
        QCOMPARE(g.mensajes.size(), std::size_t(1));
        QCOMPARE(g.mensajes[0].texto, std::string("Debe seleccionar una modalidad de jubilación"));
    }

    // The program's own question of the optional parts: the explanation
    // ticked puts the annex after the report; giving up there prints nothing
    // and shows no printer dialog.
    void lasPartesOpcionalesSePreguntanAntesDeImprimir() {
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath("informe.pdf");
        struct Caso {
            bool continuar, explicacion;
        };
        // Accepted with the annex, accepted without it, and cancelled with it ticked: in the last
        // one the tick must have no effect.
        for (const Caso& c : {Caso{true, true}, Caso{true, false}, Caso{false, true}}) {
            QFile::remove(ruta);
            clsSupuesto s = jub::prueba::SupuestoConDerecho();
            jub::Grabadora g;
            jub::EstablecerDialogo(&g);
            bool preguntado = false;
            QTimer reloj;
            QObject::connect(&reloj, &QTimer::timeout, [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->objectName() == "dlgPartesInforme") {
                        // Shows that the question really appeared; otherwise the checks inside the
                        // timer might not have run at all.
                        preguntado = true;
                        QCOMPARE(d->windowTitle(), QString("Imprimir el informe"));
                        d->findChild<QCheckBox*>("chkExplicacion")->setChecked(c.explicacion);
                        d->findChild<QCheckBox*>("chkOtrasFechas")->setChecked(false);
                        auto* botones = d->findChild<QDialogButtonBox*>();
                        QCOMPARE(botones->button(QDialogButtonBox::Ok)->text().remove('&'), QString("Continuar"));
                        QCOMPARE(botones->button(QDialogButtonBox::Cancel)->text().remove('&'), QString("Cancelar"));
                        (c.continuar ? botones->button(QDialogButtonBox::Ok) : botones->button(QDialogButtonBox::Cancel))
                            ->click();
                        return;
                    }
            });
            reloj.start(20);
            int dialogos = 0;
            // Partes is left unset here, unlike in the other direct printing tests, so the
            // program's own dialog comes up.
            ComoImprimir como;
            como.Dialogo = [&](QPrinter& impresora, const std::function<void(QPrinter*)>& pintar) {
                ++dialogos;
                impresora.setOutputFormat(QPrinter::PdfFormat);
                impresora.setOutputFileName(ruta);
                pintar(&impresora);
                return true;
            };
            como.Abrir = [](const QString&) {};
            const ResultadoImpresion r = ImprimirSupuesto(s, nullptr, como);
            reloj.stop();
            jub::EstablecerDialogo(nullptr);
            QVERIFY(preguntado);
            if (!c.continuar) {
                // Cancelling gives the same result as a failed print. What tells them apart is the
                // message: none here, one error when the disk is full.
                QCOMPARE(r, ResultadoImpresion::Fallo);
                QCOMPARE(dialogos, 0);
                QVERIFY(g.mensajes.empty());
                QVERIFY(!QFile::exists(ruta));
                continue;
            }
            QCOMPARE(r, ResultadoImpresion::Impreso);
            QProcess texto;
            texto.start("pdftotext", {ruta, "-"});
            QVERIFY(texto.waitForFinished(20000));
            const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
            QCOMPARE(leido.contains(QString::fromUtf8("Anexo: de dónde sale cada cifra · Página 1 de")), c.explicacion);
            // The report without optional parts has four pages, so a fifth form feed means that
            // the annex was added. The comparison works both ways: without the tick there must be
            // no more than four.
            QCOMPARE(leido.count('\f') > 4, c.explicacion);
            QVERIFY(!leido.contains(QString::fromUtf8("Otras fechas de jubilación")));
        }
    }

    void captura() {
        clsSupuesto s = jub::prueba::SupuestoConDerecho();
        s.Nombre = "GARCÍA PÉREZ, MARÍA JOSÉ";
        s.ComplementoaMinimo = 35.2f;
        // The total is kept equal to pension plus complement so that the captured window shows
        // figures that add up.
        s.TotalBruto = s.ImportePension + 35.2f;
        s.Observaciones += "Se ha aplicado el complemento a mínimos.\r\n";
        abrir(std::move(s), true);
        // Not limited: nothing said beside the pension.
        QVERIFY(!ventana->findChild<QLabel*>("lblPensionLimitada")->isVisible());
        // Limited to the maximum pension: said under the resulting pension.
        nav.supuesto->ImporteTeorico = 2910.32f;
        // The case is changed inside nav with the window already open. The theoretical amount,
        // 2910.32, is now above the pension, 2796.97, and that difference is what makes the note
        // appear once AlMostrar reads the case again.
        nav.supuesto->ImportePension = 2796.97f;
        ventana->AlMostrar();
        auto* limitada = ventana->findChild<QLabel*>("lblPensionLimitada");
        QVERIFY(limitada->isVisible());
        QCOMPARE(limitada->text(), QString::fromUtf8("Limitada a la pensión máxima"));
        auto* pension = ventana->findChild<QLabel*>("lblImportePension");
        QCOMPARE(pension->text(), QString("2.796,97"));
        // Both positions are taken in window coordinates: the top of the note must not be above
        // the bottom edge of the pension box.
        QVERIFY(limitada->mapTo(ventana.get(), QPoint()).y() >= pension->mapTo(ventana.get(), QPoint(0, pension->height())).y());
        const QPixmap imagen = ventana->grab();
        QVERIFY(!imagen.isNull());
        if (const QByteArray carpeta = qgetenv("JUB_CAPTURAS"); !carpeta.isEmpty())
            QVERIFY(imagen.save(QString::fromUtf8(carpeta) + "/frmResumen.png"));
    }

    // Each figure leads to its section of the explanation; "¿Por qué?" and F3
    // open the whole page.
    void cadaCifraLlevaASuExplicacion() {
        // The string_view makes the comparison one of characters; two plain pointers could differ
        // with the same text.
        QCOMPARE(jub::SeccionDeCifra("lblTotalBruto"), std::string_view(jub::kAnclaImporte));
        QCOMPARE(jub::SeccionDeCifra("lblBaseReguladora"), std::string_view(jub::kAnclaBase));
        QCOMPARE(jub::SeccionDeCifra("lblPorcentajePorEdad"), std::string_view(jub::kAnclaPorcentaje));
        QCOMPARE(jub::SeccionDeCifra("lblEdadFicAnos"), std::string_view(jub::kAnclaEdades));
        QCOMPARE(jub::SeccionDeCifra("lblTotalDiasCot"), std::string_view(jub::kAnclaDias));
        abrir(jub::prueba::SupuestoConDerecho(), true);
        // The explanation window does not exist until it is asked for. The click on the figure
        // creates it as a child of this one, which is how findChild finds it afterwards.
        QVERIFY(ventana->findChild<jub::VentanaExplicacion*>() == nullptr);
        QTest::mouseClick(ventana->findChild<QLabel*>("lblTotalBruto"), Qt::LeftButton);
        auto* explicacion = ventana->findChild<jub::VentanaExplicacion*>();
        QVERIFY(explicacion && explicacion->isVisible());
        // The whole document is read, not just the visible part, so the check does not depend on
        // how far the page has scrolled to the section.
        const QString texto = explicacion->Navegador()->document()->toPlainText();
        QVERIFY(texto.contains(QString::fromUtf8("6. Importe")));
        QVERIFY(texto.contains(QString::fromUtf8("Total mensual bruto")));
        auto* porque = ventana->findChild<QAction*>("PorQue");
        // For both actions the test looks at the key assigned, without triggering them.
        QVERIFY(porque && porque->shortcut() == QKeySequence(Qt::Key_F3));
        auto* otras = ventana->findChild<QAction*>("OtrasFechas");
        QVERIFY(otras && otras->shortcut() == QKeySequence(Qt::Key_F4));
    }
};

// Provides main with a QApplication, needed for widgets. The moc file is included below it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(PruebaResumen)
#include "prueba_resumen.moc"
