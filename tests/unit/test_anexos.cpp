// The optional parts of the printed report, laid out on a printer that
// keeps what is drawn: the annex that explains every figure and the page
// "Otras fechas". Scenarios are calculated by the engine from the
// installation copy, so the figures are the program's own.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "almacen/parametros.h"
#include "cli/directo.h"
#include "cli/entrada.h"
#include "engine/cuantia2013.h"
#include "engine/modalidades.h"
#include "report/informe.h"
#include "startup/mensajes.h"
#include "tests/comun/escenarios.h"
#include "tests/comun/pagina_fija.h"

using namespace jub;
using prueba::PaginaFija;

namespace {

const Fecha kHoy = *Fecha::leer("15/12/2026");
// The report's own pages for the scenarios below: summary, one page of
// periods, two of bases.
constexpr int kPaginasInforme = 4;
// Where the body of a page ends: the foot's rule is below it.
constexpr Single kFinCuerpo = 269;
constexpr Single kYPie = 275;
// Height of a line of the annex's 9-point text.
constexpr Single kAltoLinea = 3.6f;

// Full time from 1975 to retirement at 65, maximum bases: a right before 65
// (partial retirement), the ordinary modality at 65.
// A career whose report has the form of the bases of 180 months: the rules
// of Ley 40/2007 (the transitional clause declared).
constexpr const char* kCarrera =
    R"({"Nombre":"HITOS","FNacimiento":"10/05/1950","fJubilacion":"10/05/2015","OpcionJubilacion":1,"ClausulaTransitoria":true,
        "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1975","Hasta":"10/05/2015"}],
        "bases":{"relleno":"Máximas"}})";

// The career fourteen years later, with ordinary retirement and with partial
// retirement three years before 65, so that the dates explored
// run past the last published figures (2026).
// Two careers of the page of other dates laid out on one page, under the
// rules of Ley 40/2007 (the transitional clause declared); under the later
// law their milestones and lines take another layout.
constexpr const char* kCarreraTardia =
    R"({"Nombre":"HITOS","FNacimiento":"10/05/1964","fJubilacion":"10/05/2029","OpcionJubilacion":1,"ClausulaTransitoria":true,
        "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1989","Hasta":"10/05/2029"}],
        "bases":{"relleno":"Máximas"}})";
constexpr const char* kCarreraParcialTardia =
    R"({"Nombre":"PARCIAL","FNacimiento":"10/05/1964","fJubilacion":"10/05/2026","OpcionJubilacion":3,"ClausulaTransitoria":true,
        "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/01/1989","Hasta":"10/05/2026"}],
        "bases":{"relleno":"Máximas"}})";

struct Calculado {
    calculo::Parametros parametros;
    calculo::Entrada entrada;
    clsSupuesto supuesto;
};

Calculado calcular(const char* escenario) {
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    Calculado c{calculo::CargarParametros(db), {}, {}};
    const auto lectura = cli::LeerEscenario(escenario);
    EXPECT_TRUE(lectura.escenario) << lectura.error.mensaje;
    c.entrada = cli::EntradaDe(*lectura.escenario);
    calculo::Resultado r = calculo::Calcular(c.entrada, c.parametros);
    EXPECT_FALSE(r.rechazo);
    c.supuesto = std::move(r.supuesto);
    return c;
}

std::string euros(double v) { return Formato(v, "###,###,##0.00") + " €"; }

// The texts of a page that belong to its body: neither the heading (title,
// person box, the part's title) nor the foot.
std::vector<PaginaFija::Texto_> cuerpo(const PaginaFija& p, int pagina) {
    std::vector<PaginaFija::Texto_> r;
    for (const auto& t : p.En(pagina))
        if (t.y > 42 && t.y < kYPie) r.push_back(t);
    return r;
}

// The texts on one line of a page (same height), left to right.
std::vector<std::string> fila(const PaginaFija& p, int pagina, Single y) {
    std::vector<PaginaFija::Texto_> en;
    for (const auto& t : p.En(pagina))
        if (std::abs(t.y - y) < 0.01f) en.push_back(t);
    std::sort(en.begin(), en.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
    std::vector<std::string> r;
    for (const auto& t : en) r.push_back(t.texto);
    return r;
}

bool contiene(const std::vector<std::string>& v, const std::string& t) {
    return std::find(v.begin(), v.end(), t) != v.end();
}

// Nothing of the body goes into the foot: every text line and every rule of
// pages from `desde` on ends above the body's end, but the foot's own.
void nadaCortado(const PaginaFija& p, int desde) {
    for (const auto& t : p.textos) {
        if (t.pagina < desde || t.y == kYPie) continue;
        EXPECT_LE(t.y + (t.puntos <= 9 ? kAltoLinea : 0), kFinCuerpo + 0.01f)
            << "page " << t.pagina << ": " << t.texto;
    }
    for (const auto& l : p.lineas) {
        if (l.pagina < desde || l.y1 == kYPie - 2) continue;
        EXPECT_LE(std::max(l.y1, l.y2), kFinCuerpo + 0.01f) << "page " << l.pagina;
    }
}

class Anexos_ : public ::testing::Test {
protected:
    void SetUp() override { EstablecerDialogo(&dialogo); }
    void TearDown() override { EstablecerDialogo(nullptr); }
    Grabadora dialogo;
};

using AnexoExplicacion = Anexos_;
using PaginaOtrasFechas = Anexos_;

}  // namespace

TEST_F(AnexoExplicacion, EveryFigureOfTheExplanationIsPrinted) {
    Calculado c = calcular(kCarrera);
    clsSupuesto& s = c.supuesto;
    const Explicacion e = Explicar(s);
    ASSERT_TRUE(e.derecho.tiene);
    ASSERT_GE(e.baseReguladora.filas.size(), 180u);
    PaginaFija p;
    Anexos anexos;
    anexos.explicacion = true;
    ASSERT_EQ(Imprimir(s, p, kHoy, anexos), ResultadoImpresion::Impreso);

    // Its pages after the report's, each one numbered at its foot.
    const int n = p.paginas - kPaginasInforme;
    ASSERT_GE(n, 4);
    for (int k = 1; k <= n; ++k) {
        const int pagina = kPaginasInforme + k;
        const std::string pie = "Anexo: de dónde sale cada cifra · Página " + std::to_string(k) + " de " +
                                std::to_string(n);
        const auto* t = p.Buscar(pie, pagina);
        ASSERT_NE(t, nullptr) << pie;
        EXPECT_EQ(t->y, kYPie);
        EXPECT_NE(p.Buscar("HITOS", pagina), nullptr);  // the report's heading
        EXPECT_NE(p.Buscar(k == 1 ? "Anexo: de dónde sale cada cifra" : "Anexo: de dónde sale cada cifra (continuación)",
                           pagina),
                  nullptr);
    }
    EXPECT_FALSE(p.Contiene("Anexo", kPaginasInforme));  // nothing of it on the report's pages
    nadaCortado(p, kPaginasInforme + 1);

    // Every month of the bases, once, in the order of the explanation, with
    // its base, origin, index and total on its own line.
    std::pair<int, Single> anterior{0, 0};
    for (const auto& m : e.baseReguladora.filas) {
        const std::string mes = m.mes + "/" + m.ano;
        const PaginaFija::Texto_* t = nullptr;
        int veces = 0;
        for (const auto& x : p.textos)
            if (x.pagina > kPaginasInforme && x.texto == mes) {
                t = &x;
                ++veces;
            }
        ASSERT_EQ(veces, 1) << mes;
        EXPECT_LT(anterior, std::make_pair(t->pagina, t->y)) << mes;
        anterior = {t->pagina, t->y};
        const auto linea = fila(p, t->pagina, t->y);
        EXPECT_EQ(linea, (std::vector<std::string>{mes, Formato(m.importeBase, "###,###,##0.00"), m.origen,
                                                   Formato(m.indice, "0.0000000"), m.total}))
            << mes;
    }

    // The sum, the division and the regulatory base; the days, the ages, the
    // requirements, the percentage and the amount.
    const auto* base = p.Buscar("Base reguladora: " + euros(e.baseReguladora.suma) + " / " +
                                TextoPorDefecto(e.baseReguladora.divisor) + ", al céntimo");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(contiene(fila(p, base->pagina, base->y), euros(s.BaseReguladora)));
    const auto* total = p.Buscar("Total mensual bruto");
    ASSERT_NE(total, nullptr);
    EXPECT_TRUE(contiene(fila(p, total->pagina, total->y), euros(s.TotalBruto)));
    EXPECT_TRUE(total->negrita);
    const auto* dias = p.Buscar("Total de días cotizados");
    ASSERT_NE(dias, nullptr);
    EXPECT_TRUE(contiene(fila(p, dias->pagina, dias->y), TextoMiles(static_cast<std::int64_t>(s.TotalDiasCot))));
    const auto* edad = p.Buscar("Edad real en la fecha de jubilación");
    ASSERT_NE(edad, nullptr);
    EXPECT_TRUE(contiene(fila(p, edad->pagina, edad->y), std::to_string(s.EdadAnos) + " años, " +
                                                             std::to_string(s.EdadMeses) + " meses, " +
                                                             std::to_string(s.EdadDias) + " días"));
    const auto* porcentaje = p.Buscar("Porcentaje aplicable (por años × por edad / 100)");
    ASSERT_NE(porcentaje, nullptr);
    EXPECT_TRUE(contiene(fila(p, porcentaje->pagina, porcentaje->y), Formato(s.PorcentajeTotal, "##0.00") + " %"));
    for (const auto& r : e.dias.requisitos) {
        const auto* t = p.Buscar(r.concepto);
        // A long requirement wraps: its first words start its row.
        if (!t)
            for (const auto& x : p.textos)
                if (x.pagina > kPaginasInforme && r.concepto.rfind(x.texto, 0) == 0 && x.x < 15) t = &x;
        ASSERT_NE(t, nullptr) << r.concepto;
        const auto linea = fila(p, t->pagina, t->y);
        EXPECT_TRUE(contiene(linea, TextoMiles(static_cast<std::int64_t>(r.necesarios)))) << r.concepto;
        EXPECT_TRUE(contiene(linea, r.cumple ? "Sí" : "No")) << r.concepto;
    }

    // The modalities of the law applied (for 2015 with the transitional
    // clause declared, the earlier law's seven), each with whether it is
    // open; the chosen one in bold.
    ASSERT_EQ(TablaModalidades(s).size(), 7u);
    for (const Modalidad& m : TablaModalidades(s)) {
        const bool elegida = m.numero == s.OpcionJubilacion;
        const std::string titulo = std::to_string(m.numero) + ". " + std::string(m.titulo) + (elegida ? " (elegida)" : "");
        const PaginaFija::Texto_* t = nullptr;
        for (const auto& x : p.textos)
            if (x.pagina > kPaginasInforme && x.x < 15 && titulo.rfind(x.texto, 0) == 0 && x.texto.size() > 3) {
                t = &x;
                break;
            }
        ASSERT_NE(t, nullptr) << titulo;
        EXPECT_EQ(t->negrita, elegida) << titulo;
        const bool abierta = s.Opciones.habilitada[static_cast<std::size_t>(m.numero)];
        EXPECT_TRUE(contiene(fila(p, t->pagina, t->y), abierta ? "Sí" : "No")) << titulo;
    }
}

TEST_F(AnexoExplicacion, WithoutARightItEndsWithTheReasonAndTheModalities) {
    clsSupuesto s = prueba::SupuestoSinDerecho();
    PaginaFija p;
    Anexos anexos;
    anexos.explicacion = true;
    ASSERT_EQ(Imprimir(s, p, kHoy, anexos), ResultadoImpresion::Impreso);
    ASSERT_GE(p.paginas, kPaginasInforme + 1);
    const int anexo = kPaginasInforme + 1;
    EXPECT_NE(p.Buscar("No tiene derecho a pensión.", anexo), nullptr);
    // The reason is the scenario's observations, one line each.
    EXPECT_NE(p.Buscar("No reúne el periodo de carencia genérica: necesita 5475 días y acredita 1002.", anexo), nullptr);
    EXPECT_NE(p.Buscar("No tiene derecho a ninguna modalidad de jubilación.", anexo), nullptr);
    EXPECT_NE(p.Buscar("3. Derecho y modalidades"), nullptr);
    EXPECT_TRUE(p.Contiene("7. Jubilación anticipada"));
    for (const char* ausente : {"4. Base reguladora", "5. Porcentaje", "6. Importe", "Total mensual bruto"})
        EXPECT_EQ(p.Buscar(ausente), nullptr) << ausente;
    const std::string n = std::to_string(p.paginas - kPaginasInforme);
    EXPECT_NE(p.Buscar("Anexo: de dónde sale cada cifra · Página 1 de " + n, anexo), nullptr);
    nadaCortado(p, anexo);
}

// A row whose employer wraps to several lines goes whole to the next page,
// wherever it falls: tried at every row around the first page break.
TEST_F(AnexoExplicacion, RowsAreNeverCutAndTablesGoOnUnderTheirHeadings) {
    const std::string larga = "EMPRESA DE NOMBRE MUY LARGO DEDICADA A LA CONSTRUCCIÓN Y REPARACIÓN DE CAMINOS, "
                              "CANALES Y PUERTOS DEL NORTE";
    for (int larguisima = 28; larguisima <= 52; ++larguisima) {
        SCOPED_TRACE("long employer in row " + std::to_string(larguisima + 1));
        clsSupuesto s = prueba::SupuestoConDerecho(60, 180);
        s.Periodos[static_cast<std::size_t>(larguisima)].Empresa = larga;
        PaginaFija p;
        Anexos anexos;
        anexos.explicacion = true;
        ASSERT_EQ(Imprimir(s, p, kHoy, anexos), ResultadoImpresion::Impreso);
        const int primera = 1 + PaginasPeriodos(60) + 2 + 1;  // summary, periods, bases, then the annex
        nadaCortado(p, primera);
        // Each period's row: its dates with the start of its employer, and
        // the long employer's lines all on that page, one under another.
        std::set<int> paginasConFilas;
        for (std::size_t i = 0; i < s.Periodos.size(); ++i) {
            const auto& f = s.Periodos[i];
            const PaginaFija::Texto_* desde = nullptr;
            for (const auto& t : p.textos)
                if (t.pagina >= primera && t.texto == f.FAlta) {
                    desde = &t;
                    break;  // the first table: the periods as given
                }
            ASSERT_NE(desde, nullptr) << f.FAlta;
            paginasConFilas.insert(desde->pagina);
            // The employer's column: its lines one under another from the row's top.
            std::string empresa;
            for (int k = 0;; ++k) {
                const PaginaFija::Texto_* linea = nullptr;
                for (const auto& t : p.textos)
                    if (t.pagina == desde->pagina && t.x > 35 && t.x < 45 &&
                        std::abs(t.y - (desde->y + kAltoLinea * static_cast<Single>(k))) < 0.01f)
                        linea = &t;
                if (!linea) break;
                empresa += (empresa.empty() ? "" : " ") + linea->texto;
            }
            EXPECT_EQ(empresa, f.Empresa) << "row " << i + 1;
        }
        // The periods took more than one page; each page with rows has the
        // table's headings above them and the part's title continued.
        ASSERT_GT(paginasConFilas.size(), 1u);
        for (int pagina : paginasConFilas) {
            EXPECT_NE(p.Buscar("Empresa o situación", pagina), nullptr) << pagina;
            if (pagina > primera) {
                EXPECT_NE(p.Buscar("Anexo: de dónde sale cada cifra (continuación)", pagina), nullptr);
            }
        }
    }
}

// The page of one scenario's exploration: its assumption, its milestones,
// one line per modality and the estimates.
void comprobarPaginaDeFechas(const char* escenario, bool dosLineas) {
    Calculado c = calcular(escenario);
    const auto x = std::make_shared<const explorador::Exploracion>(explorador::Explorar(c.entrada, c.parametros));
    ASSERT_GE(x->hitos.size(), 3u);
    PaginaFija p;
    Anexos anexos;
    anexos.fechas = x;
    anexos.estimadoDesde = c.parametros.fMaxMinReales + 1;
    ASSERT_EQ(Imprimir(c.supuesto, p, kHoy, anexos), ResultadoImpresion::Impreso);
    ASSERT_EQ(p.paginas, kPaginasInforme + 1);
    const int pagina = kPaginasInforme + 1;
    EXPECT_NE(p.Buscar("Otras fechas de jubilación", pagina), nullptr);
    EXPECT_NE(p.Buscar("Otras fechas de jubilación · Página 1 de 1", pagina), nullptr);
    nadaCortado(p, pagina);

    // The assumption, in words, whole.
    std::string palabras;
    bool dentro = false;
    for (const auto& t : cuerpo(p, pagina)) {
        if (t.texto.rfind("Supuesto: ", 0) == 0) dentro = true;
        else if (dentro && (t.x != 10 || t.puntos != 9)) break;
        if (dentro) palabras += (palabras.empty() ? "" : " ") + t.texto;
    }
    EXPECT_EQ(palabras, "Supuesto: " + x->supuesto);

    // Each milestone listed with its number and date, and its number above
    // the chart.
    std::string marcas;
    for (const auto& t : p.En(pagina))
        if (t.puntos == 7 && t.negrita) marcas += (marcas.empty() ? "" : ",") + t.texto;
    std::set<std::string> numeros;
    for (std::size_t i = 0, k = 0; i < marcas.size(); i = k + 1) {
        k = marcas.find(',', i);
        if (k == std::string::npos) k = marcas.size();
        numeros.insert(marcas.substr(i, k - i));
    }
    for (std::size_t i = 0; i < x->hitos.size(); ++i) {
        const auto& h = x->hitos[i];
        const auto* t = p.Buscar(h.texto, pagina);
        ASSERT_NE(t, nullptr) << h.texto;
        EXPECT_EQ(fila(p, pagina, t->y), (std::vector<std::string>{std::to_string(i + 1), h.fecha.texto(), h.texto}));
        EXPECT_TRUE(numeros.count(std::to_string(i + 1))) << h.texto;
    }
    EXPECT_EQ(numeros.size(), x->hitos.size());

    // One line per run of months of each modality, drawn with that
    // modality's dashes, through every month it is figured for (the modality
    // computed, and ordinary retirement where it is open besides), by
    // modality; a higher pension is higher on the page.
    struct Tramo {
        int modalidad;
        std::vector<double> totales;
    };
    std::map<int, std::vector<std::pair<Fecha, double>>> porModalidad;
    for (const auto& q : x->puntos) {
        if (q.abiertas.empty()) continue;
        if (!q.resultado.rechazo)
            porModalidad[q.modalidad].emplace_back(q.fecha, DecimalExacto::De(q.resultado.supuesto.TotalBruto).ComoDouble());
        if (q.ordinaria)
            porModalidad[1].emplace_back(q.fecha, DecimalExacto::De(q.ordinaria->supuesto.TotalBruto).ComoDouble());
    }
    std::vector<Tramo> tramos;
    for (const auto& [k, totales] : porModalidad)
        for (std::size_t i = 0; i < totales.size(); ++i) {
            if (i == 0 || totales[i].first - totales[i - 1].first > 31) tramos.push_back({k, {}});
            tramos.back().totales.push_back(totales[i].second);
        }
    std::vector<Tramo> conLinea;
    for (const auto& t : tramos)
        if (t.totales.size() >= 2) conLinea.push_back(t);
    ASSERT_EQ(p.polilineas.size(), conLinea.size());
    std::set<int> enLeyenda;
    for (std::size_t i = 0; i < conLinea.size(); ++i) {
        const auto& l = p.polilineas[i];
        EXPECT_EQ(l.pagina, pagina);
        EXPECT_EQ(l.rayado, RayadoModalidad(conLinea[i].modalidad));
        ASSERT_EQ(l.puntos.size(), conLinea[i].totales.size());
        for (std::size_t k = 1; k < l.puntos.size(); ++k) {
            EXPECT_GT(l.puntos[k].x, l.puntos[k - 1].x);
            const double a = conLinea[i].totales[k - 1], b = conLinea[i].totales[k];
            if (a < b) {
                EXPECT_LT(l.puntos[k].y, l.puntos[k - 1].y);
            } else if (a > b) {
                EXPECT_GT(l.puntos[k].y, l.puntos[k - 1].y);
            }
        }
        enLeyenda.insert(conLinea[i].modalidad);
    }
    ASSERT_GE(enLeyenda.size(), 2u);  // partial retirement first, then ordinary
    // Dates with two lines: those where ordinary retirement is figured
    // besides the scenario's own modality.
    const auto dobles = std::count_if(x->puntos.begin(), x->puntos.end(), [](const auto& q) { return q.ordinaria.has_value(); });
    if (dosLineas) {
        EXPECT_GE(dobles, 24);
    } else {
        EXPECT_EQ(dobles, 0);
    }
    for (int k : enLeyenda)
        EXPECT_NE(p.Buscar(std::to_string(k) + ". " + std::string(ModalidadDe(k)->titulo), pagina), nullptr) << k;

    // Dates after the last published limits are estimates, and said so.
    ASSERT_LE(anexos.estimadoDesde, x->puntos.back().fecha);
    EXPECT_TRUE(p.Contiene("Los importes desde el " + anexos.estimadoDesde.texto() + " son estimados", pagina));
}

TEST_F(PaginaOtrasFechas, ChartMilestonesAndAssumptionOfTheExploration) {
    {
        SCOPED_TRACE("ordinary retirement chosen");
        comprobarPaginaDeFechas(kCarreraTardia, false);
    }
    {
        // Partial retirement stays open after 65: from then on the chart
        // has its line and ordinary retirement's on the same dates.
        SCOPED_TRACE("partial retirement chosen");
        comprobarPaginaDeFechas(kCarreraParcialTardia, true);
    }
}

TEST_F(PaginaOtrasFechas, NoDateWithARightAndManyMilestones) {
    clsSupuesto s = prueba::SupuestoConDerecho();
    // Dates without a right: no line, the chart says so.
    {
        explorador::Exploracion x;
        for (const char* f : {"31/01/2008", "29/02/2008", "31/03/2008"}) {
            explorador::Punto q;
            q.fecha = *Fecha::leer(f);
            x.puntos.push_back(std::move(q));
        }
        x.supuesto = "Se supone lo que sea.";
        PaginaFija p;
        Anexos anexos;
        anexos.fechas = std::make_shared<const explorador::Exploracion>(std::move(x));
        ASSERT_EQ(Imprimir(s, p, kHoy, anexos), ResultadoImpresion::Impreso);
        ASSERT_EQ(p.paginas, kPaginasInforme + 1);
        EXPECT_NE(p.Buscar("Ninguna fecha da derecho a pensión."), nullptr);
        EXPECT_NE(p.Buscar("Ninguno en las fechas exploradas."), nullptr);
        EXPECT_TRUE(p.polilineas.empty());
    }
    // More milestones than the page holds: the list goes on to a second
    // page under its headings, every row once.
    {
        explorador::Exploracion x;
        Fecha f = *Fecha::leer("31/01/2008");
        for (int i = 0; i < 60; ++i) {
            explorador::Punto q;
            q.fecha = f + 30 * i;
            x.hitos.push_back({"hito", q.fecha, "Hito número " + std::to_string(i + 1), 0});
            x.puntos.push_back(std::move(q));
        }
        PaginaFija p;
        Anexos anexos;
        anexos.fechas = std::make_shared<const explorador::Exploracion>(std::move(x));
        ASSERT_EQ(Imprimir(s, p, kHoy, anexos), ResultadoImpresion::Impreso);
        ASSERT_EQ(p.paginas, kPaginasInforme + 2);
        EXPECT_NE(p.Buscar("Otras fechas de jubilación · Página 2 de 2", kPaginasInforme + 2), nullptr);
        EXPECT_NE(p.Buscar("Otras fechas de jubilación (continuación)", kPaginasInforme + 2), nullptr);
        EXPECT_NE(p.Buscar("Qué ocurre", kPaginasInforme + 2), nullptr);
        for (int i = 1; i <= 60; ++i) {
            int veces = 0;
            for (const auto& t : p.textos) veces += t.texto == "Hito número " + std::to_string(i);
            EXPECT_EQ(veces, 1) << i;
        }
        nadaCortado(p, kPaginasInforme + 1);
    }
}

// A retirement whose amount the later law works out: the report's bases
// pages give that law's window (for an early retirement in July 2023, the
// 300 months from 06/1998 to 05/2023 over 350, art. 209.1 LGSS as worded
// until 2025), every month once and in order, in place of the form of 180.
TEST_F(AnexoExplicacion, TheBasesPagesOfTheLaterLawGiveItsWholeWindow) {
    Calculado c = calcular(
        R"({"Nombre":"B3","FNacimiento":"15/07/1961","fJubilacion":"17/07/2023","Sexo":"H","Conyuge":1,
            "periodos":[{"Regimen":"General","Empresa":"ACME","Desde":"01/09/1984","Hasta":"31/12/2022"},
                        {"Regimen":"General","Empresa":"PARO","Desde":"02/01/2023","Hasta":"17/07/2023"}],
            "bases":{"relleno":"Máximas"},"OpcionJubilacion":6,"CeseForzoso":2})");
    clsSupuesto& s = c.supuesto;
    ASSERT_TRUE(s.Ley2013Aplicada);
    PaginaFija p;
    ASSERT_EQ(Imprimir(s, p, kHoy), ResultadoImpresion::Impreso);
    // The heading of the amount names the modality as the later law does.
    EXPECT_TRUE(p.Contiene("Cálculo final de la Pensión de Jubilación anticipada por cese involuntario (art. 207 LGSS)", 1));
    EXPECT_FALSE(p.Contiene("mutualista", 1));
    // The summary and one page of periods, then the bases.
    constexpr int kPrimera = 3;
    EXPECT_NE(p.Buscar("Bases de cotización y base reguladora", kPrimera), nullptr);
    EXPECT_FALSE(p.Contiene("Anexo"));
    std::vector<std::string> meses;
    for (const auto& x : p.textos)
        if (x.pagina >= kPrimera && x.x < 15 && x.texto.size() == 7 && x.texto[2] == '/') meses.push_back(x.texto);
    ASSERT_EQ(meses.size(), 300u);
    EXPECT_EQ(meses.front(), "05/2023");
    EXPECT_EQ(meses[23], "06/2021");  // the 24th and last at face value
    EXPECT_EQ(meses.back(), "06/1998");
    const auto* base = p.Buscar("Base reguladora: " + euros(DeCentimos(s.Ley2013Aplicada->base.aplicada.total)) +
                                " / 350, al céntimo");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(contiene(fila(p, base->pagina, base->y), euros(s.BaseReguladora)));
    nadaCortado(p, kPrimera);
}

// Both parts: the dates page first, the annex last; the report's own
// pages are the same as without them.
TEST_F(PaginaOtrasFechas, PartsComeAfterTheReportInTheirOrder) {
    Calculado c = calcular(kCarrera);
    SQLite::Database db(JUB_INSTALACION_MDB, SQLite::OPEN_READONLY);
    struct Caso {
        PartesInforme partes;
        bool fechas;
    };
    for (const Caso& k : {Caso{{false, false}, false}, Caso{{true, false}, false}, Caso{{false, true}, true},
                          Caso{{true, true}, true}}) {
        const Anexos a = PrepararAnexos(c.supuesto, k.partes, [&] { return calculo::CargarParametros(db); });
        EXPECT_EQ(a.explicacion, k.partes.explicacion);
        ASSERT_EQ(a.fechas != nullptr, k.fechas);
        if (a.fechas) {
            EXPECT_FALSE(a.fechas->puntos.empty());
            EXPECT_EQ(a.estimadoDesde, c.parametros.fMaxMinReales + 1);
        }
    }
    PaginaFija solo, ambos;
    clsSupuesto s1 = c.supuesto, s2 = c.supuesto;
    ASSERT_EQ(Imprimir(s1, solo, kHoy), ResultadoImpresion::Impreso);
    ASSERT_EQ(Imprimir(s2, ambos, kHoy, PrepararAnexos(c.supuesto, {true, true}, [&] { return calculo::CargarParametros(db); })), ResultadoImpresion::Impreso);
    ASSERT_EQ(solo.paginas, kPaginasInforme);
    EXPECT_NE(ambos.Buscar("Otras fechas de jubilación", kPaginasInforme + 1), nullptr);
    EXPECT_NE(ambos.Buscar("Anexo: de dónde sale cada cifra", kPaginasInforme + 2), nullptr);
    EXPECT_NE(ambos.Buscar("Anexo: de dónde sale cada cifra · Página " + std::to_string(ambos.paginas - 5) + " de " +
                               std::to_string(ambos.paginas - 5),
                           ambos.paginas),
              nullptr);
    for (int pagina = 1; pagina <= kPaginasInforme; ++pagina) {
        const auto a = solo.En(pagina), b = ambos.En(pagina);
        ASSERT_EQ(a.size(), b.size()) << pagina;
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].texto, b[i].texto);
    }
}
