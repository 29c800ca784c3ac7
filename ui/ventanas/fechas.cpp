/*
 * Shows what the pension would be on a range of retirement dates, as a chart, a list of milestones
 * and a table, and lets the person go on with one of the dates. An exploration arrives ready made
 * through Mostrar, or is calculated from a base case by Explorar and repeated by explorarDeNuevo
 * when the fill or the dates change. These paths store it in x_ and end in mostrar, which refills
 * the widgets and hands the chart its data. Table rows and x_.puntos share their order, and the
 * chart and the milestone list number the milestones through the same function.
 */
#include "ui/ventanas/fechas.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/comprobaciones.h"
#include "engine/modalidades.h"
#include "report/anexos.h"
#include "startup/diagnostico.h"
#include "startup/numeros.h"
#include "ui/screens/modelo_comun.h"
#include "ui/ventanas/piezas.h"

namespace jub {
namespace {

// One fixed colour per modality.
QColor ColorModalidad(int k) {
    static const QColor colores[] = {QColor(40, 90, 160),  QColor(200, 110, 20), QColor(40, 140, 60),
                                     QColor(120, 60, 150), QColor(180, 40, 40),  QColor(90, 90, 90),
                                     QColor(20, 150, 150)};
    // Modalities count from 1: 1 takes the first colour, 7 the last, and 8 starts again at the
    // first. Adding 7 before the remainder keeps the index from going negative for 0, which takes
    // the last colour.
    return colores[(k - 1 + 7) % 7];
}

std::string euros(double v) { return Formato(v, "###,###,##0.00"); }

// The milestones listed under the chart, numbered as the chart marks them:
// the first of each kind.
std::vector<explorador::Hito> Listados(const std::vector<explorador::Hito>& hitos) {
    std::vector<explorador::Hito> r;
    std::map<std::string, bool> dichos;
    for (const auto& h : hitos) {
        // Looking up a new key creates it as false, so the first milestone of a kind passes and
        // later ones are skipped: kinds A, B, A give A, B, in the order received.
        if (dichos[h.clave]) continue;
        dichos[h.clave] = true;
        r.push_back(h);
    }
    return r;
}

}  // namespace

GraficoFechas::GraficoFechas(QWidget* padre) : QWidget(padre) {
    setObjectName("grfFechas");
    setMouseTracking(true);
    setMinimumHeight(260);
}

void GraficoFechas::Poner(const explorador::Exploracion& x, Fecha estimadoDesde) {
    series_ = explorador::SeriesPorModalidad(x.puntos);
    maximo_ = 0;
    for (const auto& s : series_)
        for (const auto& [f, total] : s.totales) maximo_ = std::max(maximo_, total);
    // The top of the scale: a whole number of round steps above the highest amount.
    paso_ = PasoEscala(maximo_ * 1.05);
    // With a highest amount of 2000 and a step of 500, 2100 / 500 = 4.2 rounds up to 5 steps, a
    // top of 2500. When every amount is zero, the lower limit of one step keeps the top above
    // zero, since punto divides by it.
    tope_ = std::max(1.0, std::ceil(maximo_ * 1.05 / paso_)) * paso_;
    hitos_ = x.hitos;
    listados_ = Listados(x.hitos);
    // Without points both ends stay empty dates; paintEvent returns before using them when there
    // are no series.
    primera_ = x.puntos.empty() ? Fecha() : x.puntos.front().fecha;
    ultima_ = x.puntos.empty() ? Fecha() : x.puntos.back().fecha;
    estimado_ = estimadoDesde;
    update();
}

// Above the plot, three rows for the numbers of the milestones.
QRectF GraficoFechas::zona() const { return QRectF(70, 58, width() - 90, height() - 98); }

QPointF GraficoFechas::punto(Fecha f, double v) const {
    const QRectF z = zona();
    // At least 1, so that an exploration of a single date does not divide by zero. In a plot 800
    // wide starting at 70, a date 250 into a span of 1000 falls at 70 + 200 = 270.
    const double dias = std::max(1, ultima_ - primera_);
    const double x = z.left() + z.width() * (f - primera_) / dias;
    const double y = z.bottom() - z.height() * v / tope_;
    return {x, y};
}

// Painted from back to front: shading, scale, milestones, modality lines and last the legend.
// Moving a step changes what covers what, and the shading, being opaque, would hide anything drawn
// before it.
void GraficoFechas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), palette().base());
    const QRectF z = zona();
    if (series_.empty()) {
        p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("Ninguna fecha da derecho a pensión."));
        return;
    }
    // Estimated amounts: shaded.
    if (!estimado_.vacia() && estimado_ < ultima_) {
        // When the estimates begin before the first date, the shading starts at the plot's left
        // edge instead of running over the scale.
        const double x0 = std::max(z.left(), punto(estimado_, 0).x());
        p.fillRect(QRectF(x0, z.top(), z.right() - x0, z.height()), QColor(240, 236, 220));
        p.setPen(QColor(140, 130, 100));
        p.drawText(QRectF(x0 + 4, z.bottom() - 18, z.right() - x0 - 8, 16), Qt::AlignRight,
                   QString::fromUtf8("importes estimados"));
    }
    // Axes and the scale of euros.
    p.setPen(QPen(palette().text().color(), 1));
    p.drawLine(z.bottomLeft(), z.bottomRight());
    p.drawLine(z.bottomLeft(), z.topLeft());
    // The half step of slack keeps the top line even if repeated addition leaves v slightly above
    // tope_; with steps of 500 and a top of 2500, the limit is 2750 and the last line is still
    // 2500.
    for (double v = 0; v <= tope_ + paso_ / 2; v += paso_) {
        const QPointF q = punto(primera_, v);
        p.setPen(QColor(215, 215, 215));
        // Zero gets its label but no grid line, which would paint pale grey over the axis.
        if (v > 0) p.drawLine(QPointF(z.left(), q.y()), QPointF(z.right(), q.y()));
        p.setPen(palette().text().color());
        p.drawText(QRectF(0, q.y() - 8, z.left() - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   Q(Formato(v, "###,##0")) + QString::fromUtf8(" €"));
    }
    // Years along the bottom.
    for (int a = primera_.ano(); a <= ultima_.ano(); ++a) {
        const Fecha f = Fecha::desdeAMD(a, 1, 1);
        // A year is marked on its 1 January, so the first year has no mark when the range begins
        // later in it: from March 2026 to June 2028 only 2027 and 2028 appear.
        if (f < primera_) continue;
        const QPointF q = punto(f, 0);
        p.drawLine(q, q + QPointF(0, 4));
        p.drawText(QRectF(q.x() - 20, z.bottom() + 6, 40, 16), Qt::AlignCenter, QString::number(a));
    }
    // Milestones: dashed lines, the listed ones numbered above the plot (a
    // row further down when two numbers would touch).
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DashLine));
    // Every milestone in range gets its dashed line, including repeats of a kind that carry no
    // number.
    for (const auto& h : hitos_) {
        if (h.fecha < primera_ || ultima_ < h.fecha) continue;
        const double x = punto(h.fecha, 0).x();
        p.drawLine(QPointF(x, z.top()), QPointF(x, z.bottom()));
    }
    // Milestones of one date share a mark ("6-8").
    double ultimaX[3] = {-1000, -1000, -1000};
    QFont pequena = font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    p.setFont(pequena);
    for (std::size_t i = 0; i < listados_.size();) {
        std::size_t j = i + 1;
        while (j < listados_.size() && listados_[j].fecha == listados_[i].fecha) ++j;
        const Fecha f = listados_[i].fecha;
        // Here j is one past the last milestone of the date. Positions 5, 6 and 7 on one date give
        // i = 5 and j = 8, hence "6-8". Only neighbours in the list are joined.
        const QString texto = j - i == 1 ? QString::number(i + 1) : QString("%1-%2").arg(i + 1).arg(j);
        // Advanced before the range test below, so that a group outside the chart is skipped
        // without stopping the loop, and the later marks keep the numbers they have in the list.
        i = j;
        if (f < primera_ || ultima_ < f) continue;
        const double x = punto(f, 0).x();
        const double ancho = std::max(16.0, p.fontMetrics().horizontalAdvance(texto) + 8.0);
        // Takes the first row with a gap of at least 2 pixels, or the third row if the others are
        // full. For marks 16 wide centred on 100 and 110, the first ends at 108 and the second
        // would start at 102, so it drops to the second row.
        int fila = 0;
        while (fila < 2 && x - ancho / 2 - ultimaX[fila] < 2) ++fila;
        ultimaX[fila] = x + ancho / 2;
        // The rows start at 4, 21 and 38 pixels, and the lowest mark ends at 54, just above the
        // plot's top at 58. Another row would need a larger top margin in zona.
        const QRectF marca(x - ancho / 2, 4 + 17 * fila, ancho, 16);
        p.setPen(QPen(QColor(110, 110, 110), 1));
        p.setBrush(QColor(255, 250, 225));
        p.drawRoundedRect(marca, 8, 8);
        p.setPen(palette().text().color());
        p.drawText(marca, Qt::AlignCenter, texto);
        p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
        p.drawLine(QPointF(x, marca.bottom()), QPointF(x, z.top()));
    }
    p.setBrush(Qt::NoBrush);
    // Back to the normal font, which the legend's widths and texts below rely on.
    p.setFont(font());
    // One line per modality: consecutive months of the same modality joined.
    for (const auto& s : series_) {
        p.setPen(QPen(ColorModalidad(s.modalidad), 2));
        // Each run is a half-open range of positions in s.totales and is drawn as its own path, so
        // the line breaks between runs instead of bridging the gap.
        for (const auto& [desde, hasta] : explorador::Tramos(s)) {
            // A run of one date has no second point to draw a line to, so it is shown as a small
            // dot.
            if (hasta - desde == 1) {
                p.drawEllipse(punto(s.totales[desde].first, s.totales[desde].second), 1.5, 1.5);
                continue;
            }
            QPainterPath linea(punto(s.totales[desde].first, s.totales[desde].second));
            for (std::size_t i = desde + 1; i < hasta; ++i) linea.lineTo(punto(s.totales[i].first, s.totales[i].second));
            p.drawPath(linea);
        }
    }
    // Legend, low on the left, where the amounts seldom go.
    double y = z.bottom() - 16.0 * static_cast<double>(series_.size()) - 6;
    const double x0 = z.left() + 10;
    double ancho = 0;
    for (const auto& s : series_) {
        const Modalidad* m = ModalidadDe(s.modalidad);
        ancho = std::max(ancho, p.fontMetrics().horizontalAdvance(Q(m ? std::string(m->titulo) : std::string())) + 36.0);
    }
    // Long titles may not push the legend's background past the plot's right side.
    ancho = std::min(ancho, z.width() - 20);
    p.fillRect(QRectF(x0 - 4, y - 2, ancho, 16.0 * static_cast<double>(series_.size()) + 4),
               QColor(255, 255, 255, 220));
    for (const auto& s : series_) {
        const Modalidad* m = ModalidadDe(s.modalidad);
        p.setPen(QPen(ColorModalidad(s.modalidad), 3));
        p.drawLine(QPointF(x0, y + 7), QPointF(x0 + 20, y + 7));
        p.setPen(palette().text().color());
        p.drawText(QPointF(x0 + 26, y + 12), QString::fromUtf8(m ? std::string(m->titulo).c_str() : ""));
        y += 16;
    }
}

bool GraficoFechas::event(QEvent* e) {
    // With no series there are no points to search, and the event goes to the base class.
    if (e->type() == QEvent::ToolTip && !series_.empty()) {
        auto* ayuda = static_cast<QHelpEvent*>(e);
        // The date nearest the pointer, and every line's amount on it.
        Fecha mejor;
        double distancia = 1e9;
        for (const auto& s : series_)
            for (const auto& [f, total] : s.totales) {
                // Only the horizontal distance counts, so the pointer may be at any height over a
                // date.
                const double d = std::abs(punto(f, total).x() - ayuda->pos().x());
                if (d < distancia) {
                    distancia = d;
                    mejor = f;
                }
            }
        // Beyond 12 pixels no date is near enough, and a tip still open from before is taken away.
        if (distancia < 12) {
            std::string texto = mejor.texto() + ":";
            for (const auto& s : series_)
                for (const auto& [f, total] : s.totales)
                    if (f == mejor) {
                        const Modalidad* m = ModalidadDe(s.modalidad);
                        texto += "\n" + euros(total) + " € · " + std::string(m ? m->titulo : "");
                    }
            QToolTip::showText(ayuda->globalPos(), Q(texto), this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(e);
}

namespace {

// The longest span of dates the window explores, in years.
constexpr int kAnosExplorables = 25;

// The fills the person can choose for the added months, in the box's order.
constexpr explorador::RellenoAnadidos kRellenos[] = {explorador::RellenoAnadidos::Maximas,
                                                    explorador::RellenoAnadidos::Minimas,
                                                    explorador::RellenoAnadidos::UltimaBase};

}  // namespace

VentanaFechas::VentanaFechas(QWidget* padre) : QWidget(padre, Qt::Window) {
    setObjectName("VentanaFechas");
    setWindowTitle(QString::fromUtf8("Otras fechas de jubilación"));
    resize(900, 740);
    auto* raiz = new QVBoxLayout(this);
    supuesto_ = new QLabel(this);
    supuesto_->setObjectName("lblSupuesto");
    supuesto_->setWordWrap(true);
    raiz->addWidget(supuesto_);
    auto* fila = new QHBoxLayout;
    auto* rotulo = new QLabel(QString::fromUtf8("&Bases de los meses añadidos:"), this);
    relleno_ = new QComboBox(this);
    relleno_->setObjectName("cboRelleno");
    relleno_->addItems({QString::fromUtf8("Máximas"), QString::fromUtf8("Mínimas"),
                        QString::fromUtf8("Última base tecleada")});
    relleno_->setToolTip(QString::fromUtf8("Las bases de los meses que se añaden al prolongar el último periodo"));
    relleno_->setEnabled(false);
    rotulo->setBuddy(relleno_);
    fila->addWidget(rotulo);
    fila->addWidget(relleno_);
    fila->addSpacing(24);
    auto* rotuloDesde = new QLabel(QString::fromUtf8("&Desde:"), this);
    desde_ = NuevaCajaFecha(this);
    desde_->setObjectName("txtDesde");
    desde_->setToolTip(QString::fromUtf8("Primera fecha explorada; en blanco, la primera fecha con derecho a pensión"));
    rotuloDesde->setBuddy(desde_);
    auto* rotuloHasta = new QLabel(QString::fromUtf8("&Hasta:"), this);
    hasta_ = NuevaCajaFecha(this);
    hasta_->setObjectName("txtHasta");
    hasta_->setToolTip(QString::fromUtf8("Última fecha explorada; en blanco, el día en que cumple 70 años"));
    rotuloHasta->setBuddy(hasta_);
    explorar_ = new QPushButton(QString::fromUtf8("&Explorar"), this);
    explorar_->setObjectName("cmdExplorar");
    // These stay disabled until Explorar supplies a base case to calculate from.
    for (QWidget* w : {static_cast<QWidget*>(desde_), static_cast<QWidget*>(hasta_), static_cast<QWidget*>(explorar_)})
        w->setEnabled(false);
    fila->addWidget(rotuloDesde);
    fila->addWidget(desde_);
    fila->addWidget(rotuloHasta);
    fila->addWidget(hasta_);
    fila->addWidget(explorar_);
    fila->addStretch(1);
    raiz->addLayout(fila);
    grafico_ = new GraficoFechas(this);
    raiz->addWidget(grafico_, 2);
    hitos_ = new QLabel(this);
    hitos_->setObjectName("lblHitos");
    hitos_->setWordWrap(true);
    raiz->addWidget(hitos_);
    tabla_ = new QTableWidget(this);
    tabla_->setObjectName("lvwFechas");
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla_->verticalHeader()->hide();
    raiz->addWidget(tabla_, 2);
    auto* botones = new QHBoxLayout;
    auto* ayuda = new QLabel(QString::fromUtf8("Elija una fecha de la tabla para seguir con ella en un supuesto nuevo "
                                               "basado en éste."),
                             this);
    ayuda->setWordWrap(true);
    botones->addWidget(ayuda, 1);
    continuar_ = new QPushButton(QString::fromUtf8("&Continuar con esta fecha"), this);
    continuar_->setObjectName("cmdContinuar");
    continuar_->setEnabled(false);
    botones->addWidget(continuar_);
    auto* cerrar = new QPushButton(QString::fromUtf8("Ce&rrar"), this);
    cerrar->setObjectName("cmdCerrar");
    botones->addWidget(cerrar);
    raiz->addLayout(botones);

    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
    // A row can be continued with only if somebody listens, so the button needs both the callback
    // and a selection. The callback is looked at when the selection changes, not when it is
    // assigned.
    connect(tabla_, &QTableWidget::itemSelectionChanged, this,
            [this] { continuar_->setEnabled(AlContinuar && !tabla_->selectedItems().isEmpty()); });
    connect(continuar_, &QPushButton::clicked, this, [this] {
        const auto elegidas = tabla_->selectedItems();
        if (!elegidas.isEmpty()) continuar(elegidas.front()->row());
    });
    // A double click does not pass through the button's enabled state; continuar checks the
    // callback itself.
    connect(tabla_, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { continuar(fila); });
    // The activated signal comes from the person's choice and not from setCurrentIndex, so the
    // index set in Explorar does not start a second exploration.
    connect(relleno_, &QComboBox::activated, this, [this] { explorarDeNuevo(false); });
    connect(explorar_, &QPushButton::clicked, this, [this] { explorarDeNuevo(true); });
    connect(desde_, &QLineEdit::returnPressed, explorar_, &QPushButton::click);
    connect(hasta_, &QLineEdit::returnPressed, explorar_, &QPushButton::click);
}

void VentanaFechas::Explorar(calculo::Entrada base, calculo::Parametros p, Fecha estimadoDesde) {
    // Worked out first, because the next line moves base away.
    const explorador::RellenoAnadidos propuesto = explorador::RellenoPropuesto(base);
    base_ = std::move(base);
    parametros_ = std::move(p);
    estimado_ = estimadoDesde;
    for (int i = 0; i < 3; ++i)
        if (kRellenos[i] == propuesto) relleno_->setCurrentIndex(i);
    for (QWidget* w : {static_cast<QWidget*>(relleno_), static_cast<QWidget*>(desde_), static_cast<QWidget*>(hasta_),
                       static_cast<QWidget*>(explorar_)})
        w->setEnabled(true);
    // A new base case starts from the default range, not from the dates asked for the previous
    // one.
    desdePedida_ = hastaPedida_ = Fecha();
    x_ = explorador::Explorar(*base_, parametros_, {}, {}, propuesto);
    mostrar();
}

void VentanaFechas::explorarDeNuevo(bool aunqueNoCambie) {
    // After Mostrar there is no base case, only a finished exploration, so nothing can be
    // recalculated.
    if (!base_) return;
    const int i = relleno_->currentIndex();
    if (i < 0 || i >= 3) return;
    // The dates asked: blank boxes take the default.
    Fecha pedidas[2];
    QLineEdit* cajas[2] = {desde_, hasta_};
    const char* nombres[2] = {"Desde", "Hasta"};
    for (int k = 0; k < 2; ++k) {
        const std::string texto = TextoCajaFecha(*cajas[k]);
        if (FechaVaciaEnCaja(texto)) continue;
        const auto f = Fecha::leer(texto);
        // On a wrong date the method leaves before touching x_, so the chart and the table keep
        // the last exploration while the person corrects the box.
        if (!f) {
            AnotarInformacion(MensajeFechaNoValida(std::string("Debe introducir una fecha «") + nombres[k] +
                                                       "» válida, o dejarla en blanco",
                                                   texto));
            cajas[k]->setFocus();
            return;
        }
        pedidas[k] = *f;
    }
    // The order is checked here only when both dates were typed; a blank one has no value yet to
    // compare.
    if (!pedidas[0].vacia() && !pedidas[1].vacia() && pedidas[1] < pedidas[0]) {
        AnotarInformacion("La fecha «Hasta» no puede ser anterior a la fecha «Desde»");
        hasta_->setFocus();
        return;
    }
    // Every date explored is a calculation kept in memory: at most
    // kAnosExplorables years of them.
    const auto [desde, hasta] = explorador::FechasExploradas(*base_, pedidas[0], pedidas[1]);
    // Counted in whole months, ignoring the day: March 2027 to March 2052 is 300 and passes, to
    // April 2052 is 301 and is refused. The check uses the dates after defaults are filled in, so
    // a blank box counts too.
    if ((hasta.ano() - desde.ano()) * 12 + hasta.mes() - desde.mes() > kAnosExplorables * 12) {
        AnotarInformacion("Entre «Desde» y «Hasta» no puede haber más de " + std::to_string(kAnosExplorables) +
                          " años");
        (pedidas[1].vacia() ? desde_ : hasta_)->setFocus();
        return;
    }
    // Picking the fill already in use costs no calculation, whereas the Explorar button repeats it
    // regardless.
    if (!aunqueNoCambie && kRellenos[i] == x_.relleno) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    desdePedida_ = pedidas[0];
    hastaPedida_ = pedidas[1];
    x_ = explorador::Explorar(*base_, parametros_, desdePedida_, hastaPedida_, kRellenos[i]);
    mostrar();
    QApplication::restoreOverrideCursor();
}

void VentanaFechas::continuar(int fila) {
    // The row serves directly as an index into x_.puntos because mostrar fills the table in that
    // order; sorting the table would make it pick the wrong date.
    if (!AlContinuar || fila < 0 || fila >= static_cast<int>(x_.puntos.size())) return;
    // The point outlives this window's next exploration.
    const explorador::Punto punto = x_.puntos[static_cast<std::size_t>(fila)];
    close();
    AlContinuar(punto);
}

void VentanaFechas::Mostrar(explorador::Exploracion x, Fecha estimadoDesde) {
    // A ready-made exploration comes without its inputs. Dropping the old base keeps
    // explorarDeNuevo from mixing an earlier case with this one.
    base_.reset();
    for (QWidget* w : {static_cast<QWidget*>(relleno_), static_cast<QWidget*>(desde_), static_cast<QWidget*>(hasta_),
                       static_cast<QWidget*>(explorar_)})
        w->setEnabled(false);
    x_ = std::move(x);
    estimado_ = estimadoDesde;
    mostrar();
}

void VentanaFechas::mostrar() {
    const explorador::Exploracion& x = x_;
    supuesto_->setText(QString::fromUtf8("Supuesto: ") + Q(x.supuesto));
    // The boxes show the dates explored.
    PonerTextoFecha(*desde_, x.puntos.empty() ? std::string() : x.puntos.front().fecha.texto());
    PonerTextoFecha(*hasta_, x.puntos.empty() ? std::string() : x.puntos.back().fecha.texto());
    grafico_->Poner(x, estimado_);
    // The first of each kind of milestone, numbered as on the chart.
    QString hitos = QString::fromUtf8("<b>Hitos</b> (numerados en el gráfico): ");
    const auto listados = Listados(x.hitos);
    for (std::size_t i = 0; i < listados.size(); ++i) {
        if (i > 0) hitos += " · ";
        // Only the number is markup. The milestone's text is escaped, so that a character such as
        // < is shown and not read as a tag.
        hitos += "<b>" + QString::number(static_cast<int>(i) + 1) + "</b> " +
                 Q(listados[i].fecha.texto() + " " + listados[i].texto).toHtmlEscaped();
    }
    hitos_->setText(hitos);
    // Without a milestone there is nothing to head.
    hitos_->setVisible(!listados.empty());
    const QStringList cabecera = {QString::fromUtf8("Fecha"), QString::fromUtf8("Abiertas"),
                                  QString::fromUtf8("Modalidad"), QString::fromUtf8("% total"),
                                  QString::fromUtf8("Base reguladora"), QString::fromUtf8("Pensión"),
                                  QString::fromUtf8("Compl. mínimos"), QString::fromUtf8("Total"),
                                  QString::fromUtf8("Total ordinaria")};
    // This removes the header texts as well as the cells, so the headers are set again afterwards.
    tabla_->clear();
    tabla_->setColumnCount(cabecera.size());
    tabla_->setHorizontalHeaderLabels(cabecera);
    tabla_->setRowCount(static_cast<int>(x.puntos.size()));
    for (int i = 0; i < static_cast<int>(x.puntos.size()); ++i) {
        const auto& p = x.puntos[static_cast<std::size_t>(i)];
        const clsSupuesto& s = p.resultado.supuesto;
        // The modalities by their names, short where the cell is narrow.
        std::string abiertas;
        for (int k : p.abiertas) abiertas += (abiertas.empty() ? "" : ", ") + std::string(NombreCorto(k));
        // With no open modality or a rejected calculation the amounts stay blank, so that they are
        // not taken for real zeros.
        const bool cifras = !p.abiertas.empty() && !p.resultado.rechazo;
        // May be null, and may hold a rejected calculation; in both cases the last column is left
        // blank.
        const calculo::Resultado* ordinaria = explorador::Ordinaria(p);
        // These nine texts follow the order of the headers above. A new column needs a header, a
        // text here and a higher limit in the loop below.
        const std::string celdas[] = {
            p.fecha.texto(), abiertas.empty() ? "ninguna" : abiertas,
            p.modalidad ? std::string(NombreCorto(p.modalidad)) : "",
            cifras ? Formato(s.PorcentajeTotal, "##0.00") : "", cifras ? euros(s.BaseReguladora) : "",
            cifras ? euros(s.ImportePension) : "", cifras ? euros(s.ComplementoaMinimo) : "",
            cifras ? euros(s.TotalBruto) : "", ordinaria && !ordinaria->rechazo ? euros(ordinaria->supuesto.TotalBruto) : ""};
        // The messages of the date's calculation, on the row's pointer.
        QString avisos;
        // Messages are separated by a blank line, and carriage returns are removed, leaving plain
        // line feeds for the tip.
        for (const auto& d : p.resultado.diagnosticos)
            avisos += (avisos.isEmpty() ? "" : "\n\n") + Q(d.titulo + ": " + d.texto).remove('\r');
        for (int c = 0; c < 9; ++c) {
            auto* item = new QTableWidgetItem(Q(celdas[c]));
            if (!avisos.isEmpty()) item->setToolTip(avisos);
            // From the fourth column on the cells hold figures, aligned right so that their
            // decimals line up.
            if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes it when it is cleared or replaced.
            tabla_->setItem(i, c, item);
        }
    }
    tabla_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // The refilled table has no chosen row, so the button waits for a new selection.
    continuar_->setEnabled(false);
    // Centred over the window it was opened from, as the program's windows are.
    if (!isVisible()) {
        const QWidget* sobre = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect zona = sobre ? sobre->frameGeometry() : QRect();
        if (zona.isValid()) move(zona.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    activateWindow();
}

}  // namespace jub
