// Which rules apply, careers, ages, the qualifying period and the percentage
// for causing dates from 1-1-2013.
#include <algorithm>
#include <cstdio>

#include "engine/ley/desde2013/ley2013.h"
#include "engine/ley/desde2013/tablas.h"

namespace jub::ley::desde2013 {

// ---- Trace -------------------------------------------------------------------
void Traza::Anotar(std::string nombre, std::string valor, std::string norma) {
    datos.push_back({std::move(nombre), std::move(valor), std::move(norma)});
}
void Traza::Incierto(std::string lectura) {
    incierta = true;
    // A reading is listed once however many steps rest on it, so traces can be merged repeatedly
    // without duplicating it.
    if (std::find(lecturasInciertas.begin(), lecturasInciertas.end(), lectura) == lecturasInciertas.end())
        lecturasInciertas.push_back(std::move(lectura));
}
void Traza::Sumar(const Traza& otra) {
    datos.insert(datos.end(), otra.datos.begin(), otra.datos.end());
    // Going through Incierto sets the flag and skips readings already listed. The data, in
    // contrast, are appended with their repeated names.
    for (const auto& l : otra.lecturasInciertas) Incierto(l);
}
std::optional<std::string> Traza::Valor(std::string_view nombre) const {
    // Searching from the end makes the latest note win when a name occurs more than once, as it
    // can after Sumar.
    for (auto it = datos.rbegin(); it != datos.rend(); ++it)
        if (it->nombre == nombre) return it->valor;
    return std::nullopt;
}

std::string TextoCentimos(Centimos c) { return DecimalExacto::Unidades(c, 2).Texto(); }
std::string TextoDecimal(const DecimalExacto& d) { return d.Texto(); }
std::string TextoMes(AnoMes m) {
    char t[16];
    std::snprintf(t, sizeof t, "%04d-%02d", m.ano, m.mes);
    return t;
}

namespace {
// Year, month and day in one number keep calendar order, so 16-3-2013 is 20130316 and date limits
// can be compared as plain integers.
int Clave(Fecha f) { return f.ano() * 10000 + f.mes() * 100 + f.dia(); }
}  // namespace

// ---- Which rules apply ------------------------------------------------------------
ReglasAplicables ReglasDelHechoCausante(Fecha hc, bool clausulaDeclarada) {
    ReglasAplicables r;
    const int k = Clave(hc);
    r.traza.Anotar("hecho causante", hc.texto());
    // The branches run in date order, so each one tests only its upper limit. 16-3-2013 still
    // falls under the first law and 17-3-2013 under the next.
    if (k < 20130101) r.cuerpo = Cuerpo::Anterior;
    else if (k <= 20130316) r.cuerpo = Cuerpo::Ley27_2011;
    else if (k < 20220101) r.cuerpo = Cuerpo::Rdl5_2013;
    else r.cuerpo = Cuerpo::Ley21_2021;
    // This array and the next are indexed by the numeric value of Cuerpo: a change in the order of
    // the enumerators must be made in both.
    static const char* kNombres[] = {"reglas anteriores a 2013", "Ley 27/2011", "Ley 27/2011 y RDL 5/2013",
                                     "Ley 21/2021"};
    static const char* kNormas[] = {"", "Ley 27/2011 DF 12.1", "RDL 5/2013 DF 12", "Ley 21/2021 DF 8"};
    r.traza.Anotar("reglas por la fecha", kNombres[static_cast<int>(r.cuerpo)], kNormas[static_cast<int>(r.cuerpo)]);
    // These two flags add to cuerpo and do not replace it: a date in 2026 has both set and still
    // carries Ley21_2021.
    r.rdl11_2024 = k >= 20250401;
    r.nueva209 = k >= 20260101;
    if (r.rdl11_2024) r.traza.Anotar("RDL 11/2024", "sí", "RDL 11/2024 (desde 1-4-2025)");
    if (r.nueva209) r.traza.Anotar("art. 209.1 nuevo y DT 41", "sí", "RDL 2/2023 DF 10");
    if (clausulaDeclarada && r.cuerpo != Cuerpo::Anterior) {
        // The deadline of the causing date moved from 1-1-2019 to 1-1-2020,
        // 1-1-2021 and 1-1-2022 before it fell; every causing date was within
        // the deadline of its time. From 1-1-2021 the person may choose the
        // current law, and from 2022 the current law applies when it is more
        // favourable: both are computed.
        r.clausulaTransitoria = true;
        r.compararConAnterior = k >= 20210101;
        r.traza.Anotar("cláusula transitoria", r.compararConAnterior ? "se aplica la más favorable" : "reglas anteriores",
                       "Ley 27/2011 DF 12.2 (RDL 5/2013 art. 8); DT 4.5 LGSS");
    }
    return r;
}

// ---- Careers and ages ----------------------------------------------------------------
namespace {

// Whole months of a career of so many days: years of 365 days and months of
// 30,41666 days.
int MesesDeCarrera(int dias) {
    dias = std::max(dias, 0);
    // Full years and the remainder are converted separately. 13,000 days are 35 years and 225
    // days, which make 7 months, 427 in all. The largest remainder, 364 days, gives 11 months, so
    // the second term never makes up a further year.
    return dias / 365 * 12 + static_cast<int>(static_cast<std::int64_t>(dias % 365) * 100000 / 3041666);
}

// The row of DT 7 for a year (years after the last take the last).
const tablas::FilaEdad& FilaEdadDelAno(int ano) {
    const auto filas = tablas::EdadOrdinaria();
    // The scan keeps the last row whose year is not past the one asked, which needs the table in
    // ascending order. A year before the first row falls back to that row.
    const tablas::FilaEdad* f = &filas.front();
    for (const auto& x : filas)
        if (x.ano <= ano) f = &x;
    return *f;
}

// The age in months that a row asks of a career of so many months.
int MesesEdadExigida(const tablas::FilaEdad& f, int mesesCotizados) {
    // Applies the same rule as EdadOrdinariaDelAno without building a trace. The two must agree,
    // because FechaDeEdadOrdinaria finds the day with this one and reports the age with the other.
    return mesesCotizados >= f.anosCarrera * 12 + f.mesesCarrera ? 65 * 12 : f.anosEdad * 12 + f.mesesEdad;
}

}  // namespace

Carrera CarreraDeDias(int dias) {
    Carrera c;
    c.dias = std::max(dias, 0);
    c.anos = c.dias / 365;
    c.mesesTotales = MesesDeCarrera(c.dias);
    c.meses = c.mesesTotales - c.anos * 12;
    c.traza.Anotar("días cotizados", std::to_string(c.dias));
    c.traza.Anotar("carrera", std::to_string(c.anos) + " años " + std::to_string(c.meses) + " meses",
                   "años de 365 días y meses de 30,41666 días");
    return c;
}

Fecha SumarMeses(Fecha f, int meses) {
    // Counting months from zero lets division and remainder carry the year. 31-1-2023 plus 13
    // months gives month 2 of 2024, and the day is then cut to 29.
    const int o = f.ano() * 12 + (f.mes() - 1) + meses;
    const int ano = o / 12, mes = o % 12 + 1;
    const int ultimo = (Fecha::desdeAMD(ano, mes + 1, 1) - 1).dia();
    return Fecha::desdeAMD(ano, mes, std::min(f.dia(), ultimo));
}

Lapso LapsoEntre(Fecha desde, Fecha hasta) {
    Lapso l;
    if (hasta < desde) return l;
    int m = (hasta.ano() - desde.ano()) * 12 + (hasta.mes() - desde.mes());
    // The calendar difference counts a month that may not be complete. From 15-3 to 10-5 it gives
    // 2, but 15-5 is later than the end, so 1 month remains, and 25 days from 15-4.
    if (hasta < SumarMeses(desde, m)) --m;
    l.anos = m / 12;
    l.meses = m % 12;
    // Both this and the test above add the months to the original start, not month by month, so a
    // day cut at a short month does not carry over into later ones.
    l.dias = hasta - SumarMeses(desde, m);
    return l;
}

EdadOrdinaria EdadOrdinariaDelAno(int ano, int mesesCotizados) {
    const tablas::FilaEdad* f = &FilaEdadDelAno(ano);
    EdadOrdinaria e;
    e.ano = f->ano;
    e.mesesCarreraRequeridos = f->anosCarrera * 12 + f->mesesCarrera;
    // Reaching the required months exactly is enough for 65; one month less leaves the row's own
    // age.
    e.carreraLarga = mesesCotizados >= e.mesesCarreraRequeridos;
    e.anos = e.carreraLarga ? 65 : f->anosEdad;
    e.meses = e.carreraLarga ? 0 : f->mesesEdad;
    const char* norma = f->ano >= 2027 ? "art. 205.1.a LGSS" : "DT 7 LGSS";
    e.traza.Anotar("carrera requerida para 65",
                   std::to_string(f->anosCarrera) + " años " + std::to_string(f->mesesCarrera) + " meses", norma);
    e.traza.Anotar("edad ordinaria", std::to_string(e.anos) + " años " + std::to_string(e.meses) + " meses", norma);
    return e;
}

FechaOrdinaria FechaDeEdadOrdinaria(Fecha nacimiento, int dias, Fecha en, bool cotizabaHastaEn,
                                    bool sigueCotizando) {
    FechaOrdinaria r;
    // The search starts at 65, the age asked of a long career, and ends at 67, with both days
    // included.
    const Fecha desde = SumarMeses(nacimiento, 65 * 12), hasta = SumarMeses(nacimiento, 67 * 12);
    // Day by day on plain figures; the day found is then told with its trace.
    for (Fecha d = desde; !(hasta < d); d = d + 1) {
        int diasEnD = dias;
        // With 13,000 days on `en`, a day 100 days earlier is tested with 12,900. A count that
        // drops below zero is treated as zero by MesesDeCarrera.
        if (d < en && cotizabaHastaEn) diasEnD = dias - (en - d);
        if (en < d && sigueCotizando) diasEnD = dias + (d - en);
        // The requirement moves during the walk: a new year can bring another row, and a growing
        // career can reach the months needed for 65. Each day is therefore tested with its own
        // year and career, and the first to pass is returned.
        if (d < SumarMeses(nacimiento, MesesEdadExigida(FilaEdadDelAno(d.ano()), MesesDeCarrera(diasEnD)))) continue;
        const Carrera c = CarreraDeDias(diasEnD);
        const EdadOrdinaria e = EdadOrdinariaDelAno(d.ano(), c.mesesTotales);
        r.fecha = d;
        r.edad = e;
        r.traza.Sumar(c.traza);
        r.traza.Sumar(e.traza);
        r.traza.Anotar("fecha de la edad ordinaria", d.texto(), "primer día en que la edad alcanza la de su año");
        r.traza.Incierto("la fecha de la edad ordinaria: primer día en que la edad alcanza la exigida en el año de ese día");
        return r;
    }
    return r;  // not reached: 67 always reaches the requirement
}

// ---- Qualifying period ------------------------------------------------------------------
Carencia Carencia2013(int diasCotizados, int diasUltimos15) {
    Carencia c;
    c.generica = diasCotizados >= 15 * 365;
    c.especifica = diasUltimos15 >= 2 * 365;
    // Both conditions must hold, and exact figures pass: 5475 days in all with 730 in the last 15
    // years qualify.
    c.cumple = c.generica && c.especifica;
    c.traza.Anotar("días cotizados", std::to_string(diasCotizados), "art. 205.1.b LGSS: 15 años (5475 días)");
    c.traza.Anotar("días en los últimos 15 años", std::to_string(diasUltimos15),
                   "art. 205.1.b LGSS: 2 años (730 días)");
    return c;
}

// ---- Percentage ----------------------------------------------------------------------------
Porcentaje PorcentajePorMeses(int ano, int mesesCotizados) {
    Porcentaje p;
    p.mesesCotizados = mesesCotizados;
    const auto filas = tablas::Escala();
    const tablas::FilaEscala* f = &filas.front();
    // The same kind of scan as for the ages: the rows must ascend by `desde`. A `hasta` of 0 marks
    // the row with no end, which is cited under the permanent article.
    for (const auto& x : filas)
        if (x.desde <= ano) f = &x;
    const char* norma = f->hasta == 0 ? "art. 210.1 LGSS" : "DT 9 LGSS";
    // Below 180 months the result is 0, not a part of the 50 % base: 179 months give 0 and 180
    // give 50. The rates and month counts also stay at zero.
    if (mesesCotizados < 180) {
        p.porcentaje = DecimalExacto();
        p.traza.Anotar("porcentaje", "0", "art. 210.1 LGSS: menos de 180 meses");
        return p;
    }
    p.mesesAdicionales = mesesCotizados - 180;
    // The first block fills before the second, and months beyond both add nothing. With blocks of
    // 10 and 20 months, 25 additional months split into 10 and 15, and 40 into 10 and 20, though
    // mesesAdicionales still says 40.
    const int m1 = std::min(p.mesesAdicionales, f->meses1);
    const int m2 = std::min(p.mesesAdicionales - m1, f->meses2);
    p.meses1 = m1;
    p.meses2 = m2;
    p.tasa1 = DecimalExacto::Unidades(f->tasa1Centesimas, 2);
    p.tasa2 = DecimalExacto::Unidades(f->tasa2Centesimas, 2);
    // Months are multiplied by whole hundredths, so no rounding enters: 100 months at 19
    // hundredths are 1900, or 19.00, on top of the 50.
    p.porcentaje = DecimalExacto::Unidades(50) + DecimalExacto::Unidades(static_cast<std::int64_t>(m1) * f->tasa1Centesimas, 2) +
                   DecimalExacto::Unidades(static_cast<std::int64_t>(m2) * f->tasa2Centesimas, 2);
    p.traza.Anotar("meses adicionales", std::to_string(p.mesesAdicionales), norma);
    p.traza.Anotar("tramo 1", std::to_string(m1) + " × " + TextoDecimal(DecimalExacto::Unidades(f->tasa1Centesimas, 2)), norma);
    p.traza.Anotar("tramo 2", std::to_string(m2) + " × " + TextoDecimal(DecimalExacto::Unidades(f->tasa2Centesimas, 2)), norma);
    p.traza.Anotar("porcentaje", TextoDecimal(p.porcentaje), norma);
    return p;
}

}  // namespace jub::ley::desde2013
