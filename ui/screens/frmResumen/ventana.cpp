// The summary window: the result's panels, the observations, the toolbar
// and the two buttons.
#include "ui/screens/frmResumen/ventana.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QDesktopServices>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <optional>
#include <QPrinterInfo>
#include <QUrl>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QToolBar>
#include <QVBoxLayout>

#include "almacen/parametros.h"
#include "almacen/persistencia.h"
#include "engine/explicacion.h"
#include "engine/explorador.h"
#include "engine/modalidades.h"
#include "engine/resultados.h"
#include "report/explicacion_html.h"
#include "report/informe.h"
#include "report/qt/impresora_qt.h"
#include "startup/errores.h"
#include "startup/mensajes.h"
#include "ui/services/ayuda.h"
#include "ui/ventanas/explicacion.h"
#include "ui/ventanas/fechas.h"
#include "ui/ventanas/piezas.h"

namespace jub {

namespace {

// A twip is 1/1440 of an inch, so at 96 dots per inch a pixel is 1440 / 96 = 15 twips. Refrescar
// divides positions from the model by it.
constexpr int kTwipsPorPixel = 15;
// A value box: a thin border, transparent unless it must stand out.
constexpr const char* kEstiloCaja = "QLabel { border: 1px solid rgb(165, 170, 155); padding: 1px 3px; }";
// Same border and padding as kEstiloCaja, so changing from one to the other moves neither the text
// nor the neighbouring boxes.
constexpr const char* kEstiloCajaOpaca =
    "QLabel { border: 1px solid rgb(165, 170, 155); padding: 1px 3px; background-color: white; }";

// The actions used when the caller supplies none. `padre` is kept as a bare pointer inside the
// printing action; the first constructor passes the window that owns the model, so the pointer
// lasts as long as the action.
ModeloResumen::Acciones AccionesDelPrograma(QWidget* padre) {
    ModeloResumen::Acciones a;
    a.Guardar = [](clsSupuesto& s) {
        try {
            // A false result goes back as it is, without a message from here; only an exception is
            // turned into an error box plus false. Either way ModeloResumen::Salir stops before
            // asking whether to leave.
            return GuardarSupuesto(s);
        } catch (const std::exception& e) {
            MostrarError("frmResumen", "Guardar", DescribirError(e));
            return false;
        }
    };
    a.Imprimir = [padre](clsSupuesto& s) { return ImprimirSupuesto(s, padre); };
    return a;
}

// Gives the path with the platform's own separators, as UTF-8, both for messages and for the
// provisional file.
std::string deQtRuta(const QString& ruta) { return QDir::toNativeSeparators(ruta).toStdString(); }

QLabel* Rotulo(QWidget* padre, const char* texto, Qt::Alignment alineacion = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(Q(texto), padre);
    l->setAlignment(alineacion);
    return l;
}

// F1 on a window opened from the summary: its own help page.
void AyudaConF1(QWidget& ventana, VentanaAsistente& resumen, std::string_view pagina) {
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &ventana);
    f1->setContext(Qt::WindowShortcut);
    // Copied into a QString because the lambda runs long after this call, when the view `pagina`
    // may no longer point to anything. The shortcut belongs to `ventana`, and with `resumen` as
    // the connection's context the link goes when either of them does.
    const QString nombre = Q(pagina);
    QObject::connect(f1, &QShortcut::activated, &resumen, [&resumen, nombre] { emit resumen.PaginaAyudaPedida(nombre); });
}

}  // namespace

// Builds "<name> <today>.pdf" in the documents folder. Slashes become hyphens first, since
// filePath would otherwise read them as folders; then the other characters that file names may not
// hold become underscores. A scenario named "Plan A/B: 2" starts the file name as "Plan A-B_ 2".
// With an empty name, trimmed() drops the blank left before the date.
QString PdfPropuesto(const clsSupuesto& s) {
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The platform may report no documents folder, or one that does not exist on disk; the home
    // folder takes its place in both cases.
    if (carpeta.isEmpty() || !QDir(carpeta).exists()) carpeta = QDir::homePath();
    QString nombre = Q(s.Nombre + " " + Hoy().texto()).replace('/', '-').trimmed() + ".pdf";
    nombre.replace(QRegularExpression(R"([\\:*?"<>|])"), "_");
    return QDir(carpeta).filePath(nombre);
}

// Asks for the optional parts in a modal dialog. The choice is kept in a static for as long as the
// program runs, so the next report starts with the same boxes ticked. Giving up returns nullopt
// and leaves the remembered choice as it was.
std::optional<PartesInforme> PreguntarPartes(QWidget* padre) {
    static PartesInforme ultimas;
    QDialog dialogo(padre);
    dialogo.setObjectName("dlgPartesInforme");
    dialogo.setWindowTitle(Q("Imprimir el informe"));
    auto* raiz = new QVBoxLayout(&dialogo);
    raiz->addWidget(new QLabel(Q("Además de las páginas del informe, puede añadir:"), &dialogo));
    auto* explicacion = new QCheckBox(Q("La &explicación de cada cifra (un anexo al final)"), &dialogo);
    explicacion->setObjectName("chkExplicacion");
    explicacion->setChecked(ultimas.explicacion);
    raiz->addWidget(explicacion);
    auto* fechas = new QCheckBox(Q("La página «&Otras fechas»: la pensión en cada fecha posible de jubilación"),
                                 &dialogo);
    fechas->setObjectName("chkOtrasFechas");
    fechas->setChecked(ultimas.otrasFechas);
    raiz->addWidget(fechas);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botones->button(QDialogButtonBox::Ok)->setText(Q("&Continuar"));
    botones->button(QDialogButtonBox::Cancel)->setText(Q("C&ancelar"));
    QObject::connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    raiz->addWidget(botones);
    if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
    // Filled by position: the explanation first, then the other dates. Changing the order of the
    // fields in PartesInforme would swap the two answers without a compile error, both being
    // booleans.
    ultimas = {explicacion->isChecked(), fechas->isChecked()};
    return ultimas;
}

// Shows the preview and tells whether it was accepted. Qt asks for the pages through
// paintRequested when it draws the preview and again when it prints, so `pintar` can run several
// times on one printer and must start afresh each time. Holding it by reference is enough because
// exec() returns only once the dialog is closed.
static bool VistaPreviaImpresion(QPrinter& impresora, const std::function<void(QPrinter*)>& pintar, QWidget* padre) {
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setObjectName("VistaPreviaInforme");
    vista.setWindowTitle(Q("Vista previa del informe"));
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, [&pintar](QPrinter* p) { pintar(p); });
    return vista.exec() == QDialog::Accepted;
}

// Offers to open the finished PDF. `abrir`, when given, takes the place of the desktop's own
// program for the file; it is called only after a yes.
static void AvisarPdfEscrito(const QString& ruta, const std::function<void(const QString&)>& abrir) {
    const std::string texto = "Se ha guardado el informe en el fichero:\r\n" + deQtRuta(ruta) +
                              "\r\n\r\n¿Desea abrirlo ahora?";
    if (!Dialogo().Preguntar(texto, kTituloInformacion)) return;
    if (abrir) abrir(ruta);
    else QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
}

// Prints in stages: checks on the scenario, optional parts, annexes, printer set-up, the dialog
// that paints, and last the outcome. The functions in `como` replace the parts dialog, the preview
// and the opening of the file, each one separately. Fallo covers both an error, already shown in a
// box, and a person who gave up, which shows nothing; ModeloResumen::Imprimir reacts only to
// DebeSeleccionarModalidad, so neither moves the person to another window.
ResultadoImpresion ImprimirSupuesto(clsSupuesto& s, QWidget* padre, const ComoImprimir& como) {
    // Nothing to print, or a modality still to choose: said as the report
    // says it, before any dialog.
    if (!s.EntroPeriodos) return ResultadoImpresion::SinPeriodos;
    // No modality found for the option means that none is chosen. That stops the report only for a
    // person with a right to retire; without a right there is nothing to choose and the report
    // goes on.
    const bool elegida = ModalidadDe(s.OpcionJubilacion) != nullptr;
    if (s.DerechoJubilacion && !elegida) {
        Dialogo().Informar(kMsgDebeSeleccionarModalidad, kTituloInformacion);
        return ResultadoImpresion::DebeSeleccionarModalidad;
    }
    // The optional parts, asked before the printer dialog.
    const std::optional<PartesInforme> partes = como.Partes ? como.Partes() : PreguntarPartes(padre);
    if (!partes) return ResultadoImpresion::Fallo;  // the person gave up
    ResultadoImpresion r = ResultadoImpresion::Fallo;
    try {
        // Prepared before the dialog opens, so repeated painting reuses the same annexes and does
        // not calculate every date again.
        Anexos anexos;
        if (partes->otrasFechas) {
            // Every date is one calculation: the busy pointer meanwhile.
            Dialogo().PunteroReloj();
            try {
                anexos = PrepararAnexos(s, *partes, [] { return calculo::CargarParametros(); });
            } catch (...) {
                // The pointer goes back to normal before the exception travels on to the outer
                // handler, which shows the error box; otherwise the busy pointer would stay after
                // it.
                Dialogo().PunteroNormal();
                throw;
            }
            Dialogo().PunteroNormal();
        } else {
            // Without the other dates only the choice about the explanation has to be passed on,
            // and the parameter tables are not loaded.
            anexos.explicacion = partes->explicacion;
        }
        QPrinter impresora(QPrinter::HighResolution);
        ConfigurarPagina(impresora);
        impresora.setDocName(Q("Jubilómetro - " + s.Nombre));
        impresora.setCreator(QStringLiteral("Jubilómetro"));
        // Without a printer the dialog offers the PDF file, named after the
        // scenario and the day, in the documents folder.
        if (QPrinterInfo::availablePrinters().isEmpty()) impresora.setOutputFileName(PdfPropuesto(s));
        // `r`, `fallo` and `motivo` are how `pintar` reports to the code after the dialog. They
        // hold what the last painting left, so an earlier preview does not decide the outcome of a
        // later print.
        bool fallo = false;
        std::string motivo;
        const auto pintar = [&](QPrinter* destino) {
            // A PDF file is painted under a provisional name next to it and
            // takes its name only once checked whole: a full disk never
            // leaves a cut report in place of a good one.
            const QString archivo =
                destino->outputFormat() == QPrinter::PdfFormat ? destino->outputFileName() : QString();
            // Declared outside the block that paints because it has to outlast the painter: the
            // file is examined and given its name only after painting has ended.
            std::optional<PdfProvisional> provisional;
            motivo.clear();
            if (!archivo.isEmpty()) {
                // Called from the dialogs' own events: nothing may leave it
                // as an exception.
                try {
                    provisional.emplace(deQtRuta(archivo));
                } catch (const std::exception& e) {
                    motivo = DescribirError(e);
                    // `r` and `fallo` keep the values of an earlier painting here, perhaps a
                    // preview that went well. Only `motivo` tells of this failure, which is why
                    // the test after the dialog also looks at it alone.
                    return;
                }
                destino->setOutputFileName(Q(provisional->Ruta()));
            }
            {
                // The block ends the painter's life before the printer gets its file name back and
                // before the provisional file is checked.
                ImpresoraQt pintor(*destino);
                r = Imprimir(s, pintor, Hoy(), anexos);
                fallo = !pintor.Terminar();
            }
            // No provisional file means that the output is not a named PDF, so there is nothing to
            // put in place.
            if (!provisional) return;
            // The chosen name returns whatever the result. The next painting, the error text and
            // the offer to open the file all read it from the printer and would otherwise meet the
            // provisional one.
            destino->setOutputFileName(archivo);
            // A preview paints on the screen and writes nothing.
            if (!fallo && r == ResultadoImpresion::Impreso && provisional->Escrito()) {
                // Colocar answers with the reason for a failure, and an empty text means that the
                // file is in place; `fallo` follows from that.
                motivo = provisional->Colocar();
                fallo = !motivo.empty();
            }
        };
        const bool impreso = como.Dialogo ? como.Dialogo(impresora, pintar)
                                          : VistaPreviaImpresion(impresora, pintar, padre);
        if (!impreso) return ResultadoImpresion::Fallo;  // the person gave up
        // A failure of the printer counts only if the report itself was produced, because any
        // other result in `r` already says why nothing came out and is returned below. A reason in
        // `motivo` counts on its own.
        if ((fallo && r == ResultadoImpresion::Impreso) || !motivo.empty()) {
            const std::string destino = impresora.outputFormat() == QPrinter::PdfFormat
                                            ? "el fichero " + deQtRuta(impresora.outputFileName())
                                            : impresora.printerName().toStdString();
            MostrarError("frmResumen", "Imprimir",
                         "No se ha podido imprimir en " + destino + (motivo.empty() ? "" : ": " + motivo));
            return ResultadoImpresion::Fallo;
        }
        // The format and the name are read from the printer after the dialog, since the person may
        // have changed them there. Paper output, or a PDF without a name, leaves nothing to open.
        if (r == ResultadoImpresion::Impreso && impresora.outputFormat() == QPrinter::PdfFormat &&
            !impresora.outputFileName().isEmpty())
            AvisarPdfEscrito(impresora.outputFileName(), como.Abrir);
    } catch (const std::exception& e) {
        MostrarError("frmResumen", "Imprimir", DescribirError(e));
        return ResultadoImpresion::Fallo;
    }
    return r;
}

// `this` is only stored by the actions at this point, not used, so it can be handed over before
// the window is complete.
VentanaResumen::VentanaResumen(Navegacion& nav, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, AccionesDelPrograma(this)) {
    Construir();
}

// Takes the actions from the caller. An empty Imprimir leaves its button disabled, while an empty
// Guardar makes the model's constructor throw std::invalid_argument, and no window is made.
VentanaResumen::VentanaResumen(Navegacion& nav, ModeloResumen::Acciones acciones, QWidget* padre)
    : VentanaAsistente(padre), nav_(nav), modelo_(nav, std::move(acciones)) {
    Construir();
}

// Makes a value box and enters it in cajas_ under its control name. Refrescar asks the model for
// the text by that same name, so a name the model does not know shows an empty box, and a name
// used twice would leave the first box without updates. That is why the total percentage, shown in
// two panels, also exists as lblPorcentajeTotal2.
QLabel* VentanaResumen::Caja(QWidget* padre, const char* nombre, int ancho) {
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setStyleSheet(kEstiloCaja);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(ancho);
    cajas_[nombre] = l;
    return l;
}

// Builds the window once, from either constructor: toolbar, panels, observations and footer, then
// the click handling of the boxes, and last the first filling. The panels have to come before the
// loop over cajas_, which reaches only the boxes entered by then.
void VentanaResumen::Construir() {
    setObjectName("frmResumen");
    const Marco marco = PrepararVentana(*this, ModeloResumen::kTitulo);
    QToolBar* barra = marco.barra;
    barra->setObjectName("tlbResumen");
    // Runs parallel to ModeloResumen::kBarra, with the same index for button and icon. A button
    // added there needs its icon here at the same place, or the loop reads past the end of the
    // array.
    const QStyle::StandardPixmap iconos[] = {QStyle::SP_FileIcon, QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_DialogHelpButton,
                                             QStyle::SP_DialogCloseButton};
    for (std::size_t i = 0; i < ModeloResumen::kBarra.size(); ++i) {
        const auto& b = ModeloResumen::kBarra[i];
        // Salir is the last entry of kBarra, so the bar reads Nuevo, Modificar, Imprimir, Ayuda,
        // the two buttons added here, a separator and Salir. The added ones open windows directly
        // and do not pass through ModeloResumen::Barra, which has no case for them.
        if (b.clave == "Salir") {
            // Where every figure comes from (F3), and the pension on other
            // dates (F4), before the way out.
            QAction* porque = NuevoBotonBarra(*barra, "PorQue", "¿Por qué?", "De dónde sale cada cifra del resultado (F3)",
                                              QStyle::SP_MessageBoxQuestion);
            porque->setShortcut(QKeySequence(Qt::Key_F3));
            porque->setShortcutContext(Qt::WindowShortcut);
            connect(porque, &QAction::triggered, this, [this] { MostrarPorQue(); });
            QAction* otras = NuevoBotonBarra(*barra, "OtrasFechas", "Otras fechas",
                                             "La pensión en cada fecha posible de jubilación (F4)",
                                             QStyle::SP_FileDialogListView);
            otras->setShortcut(QKeySequence(Qt::Key_F4));
            otras->setShortcutContext(Qt::WindowShortcut);
            connect(otras, &QAction::triggered, this, [this] { MostrarOtrasFechas(); });
            barra->addSeparator();
        }
        QAction* a = NuevoBotonBarra(*barra, b.clave, b.titulo, b.ayuda, iconos[i]);
        // Set once, which is enough: the answer depends only on the actions given when the model
        // was built.
        if (b.clave == "Imprimir") a->setEnabled(modelo_.ImprimirHabilitado());
        if (b.clave == "Ayuda") {
            // The F1 key is sent to the window, which opens its help.
            connect(a, &QAction::triggered, this, [this] {
                // The event can live on the stack because sendEvent delivers it before returning
                // and does not take ownership. keyPressEvent passes it to the base class like a
                // real F1.
                QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
                QApplication::sendEvent(this, &f1);
            });
            continue;
        }
        // The lambda needs its own copy of the key, since it runs when the button is pressed, long
        // after the loop has finished.
        const std::string clave(b.clave);
        connect(a, &QAction::triggered, this, [this, clave] { Actuar([&] { modelo_.Barra(clave); }); });
    }

    // Three columns. Régimen is at the top left with Cotizaciones below it over rows 1 and 2; Edad
    // Real takes rows 0 and 1 of the middle, and Porcentajes rows 0 to 2 of the right. Pensión
    // crosses all three in row 3, and the observations follow in rows 4 and 5.
    auto* cuerpo = new QGridLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->setHorizontalSpacing(6);
    cuerpo->setVerticalSpacing(6);
    marco.cuerpo->addLayout(cuerpo);

    // "Régimen"
    auto* regimen = new QGroupBox(Q("Régimen"), this);
    auto* hr = new QHBoxLayout(regimen);
    QLabel* tramitador = Caja(regimen, "lblRegimenTramitador", 130);
    tramitador->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hr->addWidget(tramitador);
    // The law the amount was worked out by.
    auto* rotuloLey = new QLabel(Q("Ley:"), regimen);
    hr->addWidget(rotuloLey);
    QLabel* ley = Caja(regimen, "lblLey", 0);
    // With the Ignored policy a long text does not widen the panel; the box takes whatever width
    // the stretch of 1 leaves it.
    ley->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    ley->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ley->setToolTip(Q("Las reglas con las que se calcula la pensión: las de la fecha de jubilación, o las anteriores a "
                      "2013 si declara que le ampara la cláusula transitoria"));
    hr->addWidget(ley, 1);
    cuerpo->addWidget(regimen, 0, 0);

    // "Cotizaciones"
    auto* cot = new QGroupBox(Q("Cotizaciones"), this);
    auto* gc = new QGridLayout(cot);
    gc->setVerticalSpacing(2);
    gc->setHorizontalSpacing(5);
    const Qt::Alignment centro = Qt::AlignCenter;
    gc->addWidget(Rotulo(cot, "Necesita", centro), 0, 1);
    gc->addWidget(Rotulo(cot, "Acredita", centro), 0, 2);
    gc->addWidget(Rotulo(cot, "Días Cuota", centro), 0, 3);
    QLabel* penosos = Rotulo(cot, "Trabajos penosos", centro);
    penosos->setWordWrap(true);
    // Its two lines whole: a grid does not ask a wrapped label for them.
    penosos->setMinimumHeight(2 * penosos->fontMetrics().lineSpacing() + 2);
    gc->addWidget(penosos, 0, 4);
    gc->addWidget(Rotulo(cot, "Genérica"), 1, 0);
    gc->addWidget(Caja(cot, "lblDiasGenericaNec"), 1, 1);
    gc->addWidget(Caja(cot, "lblTotalDiasCot"), 1, 2);
    gc->addWidget(Caja(cot, "lblDiasCuotaGenerica"), 1, 3);
    gc->addWidget(Rotulo(cot, "Específica"), 2, 0);
    gc->addWidget(Caja(cot, "lblDiasEspecificaNec"), 2, 1);
    gc->addWidget(Caja(cot, "lblTotalDiasEspecifica"), 2, 2);
    gc->addWidget(Caja(cot, "lblDiasCuotaEspecifica"), 2, 3);
    gc->addWidget(Caja(cot, "lblDiasPenosidad"), 2, 4);
    auto* regla = new QFrame(cot);
    regla->setFrameShape(QFrame::HLine);
    regla->setFrameShadow(QFrame::Sunken);
    gc->addWidget(regla, 3, 0, 1, 5);
    gc->addWidget(Rotulo(cot, "Años cotizados"), 4, 0);
    gc->addWidget(Caja(cot, "lblTotalAnosCot"), 4, 1);
    gc->addWidget(Rotulo(cot, "Mutualista", Qt::AlignRight | Qt::AlignVCenter), 4, 2);
    gc->addWidget(Caja(cot, "lblCondicionMutualista"), 4, 3);
    gc->addWidget(Rotulo(cot, "Días hasta 1967"), 5, 0);
    gc->addWidget(Caja(cot, "lblDiasSovi"), 5, 1);
    gc->addWidget(Rotulo(cot, "Retiro Obrero", Qt::AlignRight | Qt::AlignVCenter), 5, 2);
    gc->addWidget(Caja(cot, "lblCotizoRetiroObrero"), 5, 3);
    gc->addWidget(Rotulo(cot, "Días desde 1960"), 6, 0);
    gc->addWidget(Caja(cot, "lblDiasCotizadosDesde60"), 6, 1);
    gc->addWidget(Rotulo(cot, "Bonif.Mutual.", Qt::AlignRight | Qt::AlignVCenter), 6, 2);
    gc->addWidget(Caja(cot, "lblBonificacion"), 6, 3);
    gc->addWidget(Rotulo(cot, "Bonif mutual."), 7, 0);
    auto* bonif = new QHBoxLayout;
    // Each caption stands apart from the box before it.
    bonif->setSpacing(6);
    bonif->addWidget(Rotulo(cot, "Años"));
    bonif->addWidget(Caja(cot, "lblAnosBonifMutualista", 40));
    bonif->addSpacing(8);
    bonif->addWidget(Rotulo(cot, "Días"));
    bonif->addWidget(Caja(cot, "lblDiasBonifMutualista", 40));
    // Spans columns 1 to 3 so that the two small boxes and their captions do not set the width of
    // the columns above.
    gc->addLayout(bonif, 7, 1, 1, 3);
    // The captions of the first column are never cut.
    gc->setColumnMinimumWidth(0, cot->fontMetrics().horizontalAdvance(Q("Días desde 1960")) + 8);
    cuerpo->addWidget(cot, 1, 0, 2, 1);

    // "Edad Real"
    auto* edad = new QGroupBox(Q("Edad Real"), this);
    auto* ge = new QGridLayout(edad);
    ge->addWidget(Rotulo(edad, "Años", centro), 0, 0);
    ge->addWidget(Rotulo(edad, "Meses", centro), 0, 1);
    ge->addWidget(Rotulo(edad, "Días", centro), 0, 2);
    ge->addWidget(Caja(edad, "lblEdadAnos", 48), 1, 0);
    ge->addWidget(Caja(edad, "lblEdadMeses", 48), 1, 1);
    ge->addWidget(Caja(edad, "lblEdadDias", 48), 1, 2);
    QLabel* fic = Rotulo(edad, "Edad bonificada por trabajos penosos", centro);
    fic->setWordWrap(true);
    fic->setMinimumHeight(2 * fic->fontMetrics().lineSpacing() + 2);
    ge->addWidget(fic, 2, 0, 1, 3);
    ge->addWidget(Rotulo(edad, "Años", centro), 3, 0);
    ge->addWidget(Rotulo(edad, "Meses", centro), 3, 1);
    ge->addWidget(Rotulo(edad, "Días", centro), 3, 2);
    ge->addWidget(Caja(edad, "lblEdadFicAnos", 48), 4, 0);
    ge->addWidget(Caja(edad, "lblEdadFicMeses", 48), 4, 1);
    ge->addWidget(Caja(edad, "lblEdadFicDias", 48), 4, 2);
    cuerpo->addWidget(edad, 0, 1, 2, 1);

    // "Porcentajes"
    auto* por = new QGroupBox(Q("Porcentajes"), this);
    auto* gp = new QGridLayout(por);
    gp->setColumnMinimumWidth(0, 72);
    gp->addWidget(Rotulo(por, "Por"), 0, 0);
    // Made without Caja because it is a caption without a border, yet entered in cajas_ by hand:
    // its text also comes from the model and changes with the result.
    QLabel* tipo = new QLabel(por);
    tipo->setObjectName("lblTipoPorcentaje");
    cajas_["lblTipoPorcentaje"] = tipo;
    gp->addWidget(tipo, 1, 0);
    gp->addWidget(Caja(por, "lblPorcentajePorEdad", 56), 1, 1);
    gp->addWidget(Rotulo(por, "%"), 1, 2);
    gp->addWidget(Rotulo(por, "Por"), 2, 0);
    gp->addWidget(Rotulo(por, "cotiz."), 3, 0);
    gp->addWidget(Caja(por, "lblPorcentajePorCotiz", 56), 3, 1);
    gp->addWidget(Rotulo(por, "%"), 3, 2);
    gp->addWidget(Rotulo(por, "Total"), 4, 0);
    gp->addWidget(Caja(por, "lblPorcentajeTotal", 56), 4, 1);
    gp->addWidget(Rotulo(por, "%"), 4, 2);
    gp->setRowStretch(5, 1);
    cuerpo->addWidget(por, 0, 2, 3, 1);

    // "Pensión": one line read as a sum.
    auto* pen = new QGroupBox(Q("Pensión"), this);
    auto* gpe = new QGridLayout(pen);
    gpe->setHorizontalSpacing(5);
    gpe->setVerticalSpacing(1);
    // Next free column of the sum. `termino` puts two captions in rows 1 and 2 and the box in row
    // 3; `signo` uses row 3 only; both then move one column on. Row 0 stays free for the heading
    // over the complements.
    int col = 0;
    auto termino = [&](const char* arriba, const char* abajo, const char* nombre, int ancho) {
        gpe->addWidget(Rotulo(pen, arriba, centro), 1, col);
        gpe->addWidget(Rotulo(pen, abajo, centro), 2, col);
        gpe->addWidget(Caja(pen, nombre, ancho), 3, col);
        ++col;
    };
    auto signo = [&](const char* s) {
        QLabel* l = Rotulo(pen, s, centro);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        gpe->addWidget(l, 3, col++);
    };
    termino("Base", "Reguladora", "lblBaseReguladora", 80);
    signo("X");
    termino("% Total", "", "lblPorcentajeTotal2", 56);
    signo("%");
    signo("=");
    // Column 5 here: Base Reguladora, X, % Total, % and = have taken 0 to 4.
    const int columnaPension = col;
    termino("Pensión", "resultante", "lblImportePension", 80);
    signo("+");
    const int inicioComplementos = col;
    termino("Hasta", "mínimo", "lblComplementoaMinimo", 80);
    signo("+");
    termino("Exceso", "Pensión Máxima", "lblComplementoExcesoPM", 80);
    auto* complementos = Rotulo(pen, "Complementos", centro);
    complementos->setFrameShape(QFrame::NoFrame);
    QFont negrita = complementos->font();
    negrita.setBold(true);
    complementos->setFont(negrita);
    // Covers exactly the complements: they start at column 7 and `col` is now 10, so the heading
    // spans 10 - 7 = 3 columns, the plus sign between them included. It has to be placed before
    // the next sign moves `col`.
    gpe->addWidget(complementos, 0, inicioComplementos, 1, col - inicioComplementos);
    signo("=");
    termino("Total", "", "lblTotalBruto", 110);
    QLabel* total = cajas_["lblTotalBruto"];
    QFont grande = total->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    total->setFont(grande);
    // A new style sheet replaces the one from Caja entirely, so the border and padding are
    // repeated next to the colour.
    total->setStyleSheet("QLabel { border: 1px solid rgb(165, 170, 155); padding: 1px 3px; color: rgb(0, 128, 0); }");
    cajas_["lblComplementoaMinimo"]->setAutoFillBackground(false);
    // Under the resulting pension: whether it was limited to the maximum.
    lblPensionLimitada_ = new QLabel(pen);
    lblPensionLimitada_->setObjectName("lblPensionLimitada");
    lblPensionLimitada_->setStyleSheet("color: rgb(160, 0, 0);");
    QSizePolicy guarda = lblPensionLimitada_->sizePolicy();
    // The label keeps its place in the layout while hidden, so the panel does not change height
    // when the notice appears or goes.
    guarda.setRetainSizeWhenHidden(true);
    lblPensionLimitada_->setSizePolicy(guarda);
    lblPensionLimitada_->setText(Q(ModeloResumen::kPensionLimitada));
    // Begins one column before the pension, at 4, and spans five, as the sentence is much wider
    // than the box above it and would otherwise widen that column.
    gpe->addWidget(lblPensionLimitada_, 4, columnaPension - 1, 1, 5, Qt::AlignLeft | Qt::AlignTop);
    // The amounts keep their full height; the observations box gives way.
    pen->setMinimumHeight(pen->sizeHint().height());
    cuerpo->addWidget(pen, 3, 0, 1, 3);

    // "Observaciones"
    cuerpo->addWidget(Rotulo(this, "Observaciones"), 4, 0, 1, 3);
    txtObservaciones_ = new QPlainTextEdit(this);
    txtObservaciones_->setObjectName("txtObservaciones");
    txtObservaciones_->setReadOnly(true);
    // The box gives way to the figures above it, down to three lines.
    txtObservaciones_->setMinimumHeight(3 * txtObservaciones_->fontMetrics().lineSpacing() + 12);
    txtObservaciones_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cuerpo->addWidget(txtObservaciones_, 5, 0, 1, 3);
    cuerpo->setRowStretch(5, 1);
    cuerpo->setColumnStretch(0, 1);
    const Pie pie = NuevoPie(*this, marco, "<< Anterior", "( Inicio )");
    lblNombre_ = pie.nombre;
    lblNtoJub_ = pie.ntoJub;
    connect(pie.anterior, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Anterior(); }); });
    connect(pie.siguiente, &QPushButton::clicked, this, [this] { Actuar([&] { modelo_.Inicio(); }); });

    // Every figure leads to its section of the explanation.
    for (const auto& [nombre, caja] : cajas_) {
        caja->setCursor(Qt::PointingHandCursor);
        caja->setToolTip(Q("¿De dónde sale esta cifra? (clic)"));
        // A QLabel has no clicked signal, so the window watches the events of each box in
        // eventFilter.
        caja->installEventFilter(this);
    }

    // Without an open scenario Cargar would throw, so it is skipped. The boxes are still empty in
    // the first Refrescar either way: Cargar fills only the name and the dates, and the results
    // arrive with Activar when the window is shown.
    if (nav_.Supuesto()) modelo_.Cargar();
    Refrescar();
}

// Chooses the section of the explanation for a clicked box by its control name. The prefixes take
// whole families: lblEdadFicMeses goes to the ages, lblPorcentajeTotal2 to the percentage and
// lblComplementoExcesoPM to the amount. The bonus boxes are named one by one, since their names
// share no prefix with the ages. A name that matches no test, such as lblTotalDiasCot, ends in the
// section of the days.
std::string_view SeccionDeCifra(std::string_view control) {
    // Taking substr from position 0 cannot throw: a name shorter than the prefix gives a shorter
    // piece, which simply does not match.
    auto empieza = [&](std::string_view p) { return control.substr(0, p.size()) == p; };
    if (empieza("lblEdad") || control == "lblBonificacion" || control == "lblAnosBonifMutualista" ||
        control == "lblDiasBonifMutualista")
        return kAnclaEdades;
    if (control == "lblBaseReguladora") return kAnclaBase;
    if (empieza("lblPorcentaje")) return kAnclaPorcentaje;
    if (control == "lblImportePension" || control == "lblTotalBruto" || empieza("lblComplemento")) return kAnclaImporte;
    if (control == "lblRegimenTramitador" || control == "lblCondicionMutualista") return kAnclaDerecho;
    return kAnclaDias;
}

// Turns the release of a mouse button over a box into a click. The box is found by comparing
// pointers, and its name selects the section. Returning true ends the event there; other events
// and objects go on to the base class.
bool VentanaResumen::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease) {
        for (const auto& [nombre, caja] : cajas_) {
            if (caja != objeto) continue;
            MostrarPorQue(std::string(SeccionDeCifra(nombre)));
            return true;
        }
    }
    return VentanaAsistente::eventFilter(objeto, evento);
}

void VentanaResumen::AlMostrar() {
    // The focus starts on the way on, not on the way back.
    if (auto* siguiente = findChild<QPushButton*>("cmdSiguiente")) siguiente->setFocus(Qt::OtherFocusReason);
    // Activar produces the texts of the result from the open scenario, so they are worked out anew
    // each time the window is shown, for instance on coming back after a change to the basic data.
    Actuar([&] { modelo_.Activar(); });
}

// Copies the state of the model to the widgets and calculates nothing, so it can run as often as
// needed. The boxes are filled by name first; the law is corrected afterwards because its box
// shows a different text from the one stored under its name.
void VentanaResumen::Refrescar() {
    for (auto& [nombre, caja] : cajas_) caja->setText(Q(modelo_.Texto(nombre)));
    // The law by its short name where space is short; the whole in its tip.
    if (QLabel* ley = cajas_["lblLey"]) {
        // Replaces the general tip about clicking that Construir gives to all the boxes.
        ley->setToolTip(Q(modelo_.Texto("lblLey")));
        ley->setText(Q(modelo_.lblLeyCorta));
    }
    QLabel* tipo = cajas_["lblTipoPorcentaje"];
    // Twips to whole pixels: the model's initial 160 gives 160 / 15 = 10, with the remainder
    // dropped.
    tipo->setContentsMargins(modelo_.lblTipoPorcentajeIzquierda / kTwipsPorPixel, 0, 0, 0);
    QLabel* complemento = cajas_["lblComplementoaMinimo"];
    // A style sheet set again restyles the box: only when it changes.
    const QString estilo = modelo_.complementoOpaco ? kEstiloCajaOpaca : kEstiloCaja;
    if (complemento->styleSheet() != estilo) complemento->setStyleSheet(estilo);
    complemento->setAutoFillBackground(modelo_.complementoOpaco);
    // QPlainTextEdit gives its text back with plain line feeds. With the carriage returns left in,
    // the comparison below would find a difference on each refresh, and setting the text again
    // would send the reader back to the top.
    const QString observaciones = Q(modelo_.Texto("txtObservaciones")).replace("\r\n", "\n");
    if (txtObservaciones_->toPlainText() != observaciones) txtObservaciones_->setPlainText(observaciones);
    QPalette p = txtObservaciones_->palette();
    // Without highlighting the box takes the button colour of the window, so an empty one blends
    // into the background.
    p.setColor(QPalette::Base, modelo_.observacionesResaltadas ? QColor(231, 227, 231) : palette().color(QPalette::Button));
    txtObservaciones_->setPalette(p);
    // Only the visibility changes, since Construir has already set the fixed sentence; the model's
    // text serves as a yes or no.
    lblPensionLimitada_->setVisible(!modelo_.lblPensionLimitada.empty());
    lblNombre_->setText(Q(modelo_.lblNombre));
    lblNtoJub_->setText(Q(modelo_.lblNtoJub));
}

// Escape is accepted here and does not reach the base class. The other keys do, F1 from the help
// button among them.
void VentanaResumen::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        Actuar([&] { modelo_.Escape(); });
        evento->accept();
        return;
    }
    VentanaAsistente::keyPressEvent(evento);
}

void VentanaResumen::closeEvent(QCloseEvent* evento) {
    modelo_.Cerrar();
    evento->accept();
}

// Uses the constructor with the program's own saving and printing; the caller owns the result.
std::unique_ptr<VentanaAsistente> CrearVentanaResumen(Navegacion& nav) {
    return std::make_unique<VentanaResumen>(nav);
}

// The explanation window is made at the first request, as a child of this one, and reused
// afterwards. Its content is worked out from the scenario on each call, so it follows the current
// data. Without an open scenario nothing happens.
void VentanaResumen::MostrarPorQue(const std::string& seccion) {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) return;
    if (!porque_) {
        porque_ = new VentanaExplicacion(this);
        const QFileInfo informe(PdfPropuesto(*s));
        // Puts the proposed explanation next to the proposed report: for "X.pdf" the name is
        // "Explicación X.pdf" in the same folder.
        porque_->ArchivoPropuesto(QDir(informe.path()).filePath(Q("Explicación ") + informe.fileName()));
        AyudaConF1(*porque_, *this, kPaginaAyudaExplicacion);
    }
    porque_->Mostrar(ExplicacionHtml(Explicar(*s), s->Nombre), seccion);
}

// Opens the window of the other dates, made once and kept, and gives it freshly loaded tables on
// each call. The busy pointer covers loading and exploring, and the handler does not return, so
// the last line restores the pointer after a failure too.
void VentanaResumen::MostrarOtrasFechas() {
    clsSupuesto* s = nav_.Supuesto();
    if (!s) return;
    Interlocutor& d = Dialogo();
    d.PunteroReloj();
    try {
        // The reference tables of the open database, read once for every date.
        calculo::Parametros p = calculo::CargarParametros();
        if (!fechas_) {
            fechas_ = new VentanaFechas(this);
            AyudaConF1(*fechas_, *this, kPaginaAyudaFechas);
            // A date chosen: a new scenario based on this one at that date.
            fechas_->AlContinuar = [this](const explorador::Punto& punto) {
                // Needs its own handler: it runs later, when the person picks a date, and by then
                // the surrounding try has long been left.
                try {
                    Actuar([&] { modelo_.ContinuarEnFecha(punto); });
                } catch (const std::exception& e) {
                    MostrarError("frmResumen", "ContinuarEnFecha", DescribirError(e));
                }
            };
        }
        // The day after p.fMaxMinReales. It has to be read before `p` is moved into Explorar on
        // the next line, because afterwards the contents of `p` can no longer be relied on.
        const Fecha estimado = p.fMaxMinReales + 1;
        fechas_->Explorar(explorador::EntradaDe(*s), std::move(p), estimado);
    } catch (const std::exception& e) {
        MostrarError("frmResumen", "OtrasFechas", DescribirError(e));
    }
    d.PunteroNormal();
}

}  // namespace jub
