// Builds the installation database "JubilmatInst.mdb" from the reference
// figures kept in data/reference/ (CSV files with their sources).
//
//   construir_instalacion <folder of the CSV files> <output file> [--informe <file.csv>]
//
// The file is written under a temporary name and renamed at the end, so an
// interrupted run never leaves a half-built database behind. With --informe
// every figure of the release that is not published as it stands (derived
// by a legal rule or estimated) is listed with its reason.
//
// The rules that turn the figures into the tables are those of
// data/reference/README.md; each is named where it is applied.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "almacen/esquema.h"
#include "startup/arranque.h"
#include "startup/fecha.h"
#include "startup/numeros.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The data pack: the rules of 1 January 2008 with the figures published up to
// September 2026.
// ---------------------------------------------------------------------------
constexpr int kAnoUltimoIpc = 2026;  // last known index: September 2026
constexpr int kMesUltimoIpc = 9;
constexpr int kAnoUltimosImportes = 2026;  // amounts published up to 31/12/2026
constexpr int kAnoPrimerImporte = 1985;    // windows of retirements from 2000 reach back to 1987
constexpr int kAnoFinal = 2100;
constexpr double kPesetasPorEuro = 166.386;
constexpr double kProrroga1996 = 1.035;  // budget prorogued in 1996: the 1995 bases x 1,035
constexpr const char* kVersion = "17";
// The newest INE base of the file, which goes on to the last known month.
constexpr const char* kBaseReciente = "2025";

// A month as one number, so that months can be counted and compared.
constexpr int Clave(int ano, int mes) { return ano * 12 + (mes - 1); }
constexpr int AnoDe(int clave) { return clave / 12; }
constexpr int MesDe(int clave) { return clave % 12 + 1; }

constexpr int kUltimoIpc = Clave(kAnoUltimoIpc, kMesUltimoIpc);
// The last year whose December is known.
constexpr int kUltimoAnoCompleto = kMesUltimoIpc == 12 ? kAnoUltimoIpc : kAnoUltimoIpc - 1;

class ErrorDatos : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// CSV files: comma separated, fields may be quoted ("" inside quotes is ").
// ---------------------------------------------------------------------------
class Csv {
public:
    static Csv Leer(const fs::path& ruta) {
        std::ifstream f(ruta, std::ios::binary);
        if (!f) throw ErrorDatos("No se puede abrir el fichero de datos " + ruta.string());
        std::stringstream ss;
        ss << f.rdbuf();
        Csv csv;
        csv.nombre_ = ruta.filename().string();
        auto filas = Partir(ss.str());
        if (filas.empty()) throw ErrorDatos("El fichero " + csv.nombre_ + " está vacío");
        csv.cabecera_ = std::move(filas.front());
        filas.erase(filas.begin());
        for (std::size_t i = 0; i < filas.size(); ++i) {
            if (filas[i].size() == 1 && filas[i][0].empty()) continue;  // blank line
            if (filas[i].size() != csv.cabecera_.size())
                throw ErrorDatos(csv.nombre_ + ": la fila " + std::to_string(i + 2) + " no tiene " +
                                 std::to_string(csv.cabecera_.size()) + " campos");
            csv.filas_.push_back(std::move(filas[i]));
        }
        return csv;
    }

    std::size_t filas() const { return filas_.size(); }
    const std::string& nombre() const { return nombre_; }

    const std::string& Campo(std::size_t fila, std::string_view columna) const {
        for (std::size_t c = 0; c < cabecera_.size(); ++c)
            if (cabecera_[c] == columna) return filas_.at(fila)[c];
        throw ErrorDatos(nombre_ + ": falta la columna " + std::string(columna));
    }
    // The field as a number with a decimal point; empty gives no value.
    std::optional<double> Numero(std::size_t fila, std::string_view columna) const {
        const std::string& t = Campo(fila, columna);
        if (t.empty()) return std::nullopt;
        double v = 0;
        auto [fin, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
        if (ec != std::errc() || fin != t.data() + t.size())
            throw ErrorDatos(nombre_ + ": \"" + t + "\" no es un número (fila " + std::to_string(fila + 2) +
                             ", columna " + std::string(columna) + ")");
        return v;
    }
    int Entero(std::size_t fila, std::string_view columna) const {
        auto v = Numero(fila, columna);
        if (!v || *v != std::floor(*v))
            throw ErrorDatos(nombre_ + ": se esperaba un número entero en la fila " + std::to_string(fila + 2) +
                             ", columna " + std::string(columna));
        return static_cast<int>(*v);
    }

private:
    static std::vector<std::vector<std::string>> Partir(const std::string& texto) {
        std::vector<std::vector<std::string>> filas(1);
        std::string campo;
        bool comillas = false;
        filas.back().emplace_back();
        for (std::size_t i = 0; i < texto.size(); ++i) {
            char c = texto[i];
            if (comillas) {
                if (c == '"' && i + 1 < texto.size() && texto[i + 1] == '"') {
                    filas.back().back() += '"';
                    ++i;
                } else if (c == '"') {
                    comillas = false;
                } else {
                    filas.back().back() += c;
                }
            } else if (c == '"') {
                comillas = true;
            } else if (c == ',') {
                filas.back().emplace_back();
            } else if (c == '\n') {
                filas.emplace_back();
                filas.back().emplace_back();
            } else if (c != '\r') {
                filas.back().back() += c;
            }
        }
        if (filas.back().size() == 1 && filas.back()[0].empty()) filas.pop_back();
        return filas;
    }

    std::string nombre_;
    std::vector<std::string> cabecera_;
    std::vector<std::vector<std::string>> filas_;
};

// Rounding of an amount to the cent (half away from zero), after removing
// the binary noise of the arithmetic that produced it.
double Centimos(double euros) { return jub::RedondearAlejando(jub::Redondear(euros, 6), 2); }

double AEuros(double importe, const std::string& moneda, const std::string& donde) {
    if (moneda == "EUR") return importe;
    if (moneda == "ESP") return importe / kPesetasPorEuro;
    throw ErrorDatos(donde + ": moneda desconocida \"" + moneda + "\"");
}

std::string TextoMes(int clave) { return jub::strZero(AnoDe(clave), 4) + "-" + jub::strZero(MesDe(clave), 2); }

// ---------------------------------------------------------------------------
// Price indices.
// ---------------------------------------------------------------------------
struct Indices {
    std::map<int, double> base92;  // INE base 1992, as published (1954-03 .. 2001-12)
    std::map<int, double> base01;  // INE base 2001, as published (2002-01 .. 2006-12)
    std::map<int, double> base06;  // INE base 2006, as published (2002-01 .. 2011-12)
    std::map<int, double> reciente;  // the newest base, as published (2002-01 .. last known month)
    std::map<int, double> nueva;   // the newest base: known, then projected (2002-01 .. 2100-12)
    std::array<double, 13> nueva2001{};  // the months of 2001 in terms of the newest base
    double enlace = 0;                   // I92(2001-12) / I(2001-12): link of the older series
    double factorAnual = 0;              // I(last) / I(last - 12)
    double factorMensual = 0;            // its twelfth root

    // One continuous series, in terms of the newest base, for every month from
    // 1954-03 to 2100-12.
    double Continua(int clave) const {
        if (AnoDe(clave) >= 2002) return nueva.at(clave);
        if (AnoDe(clave) == 2001) return nueva2001[static_cast<std::size_t>(MesDe(clave))];
        return base92.at(clave) / enlace;
    }
};

// An index moved into the terms of another base, to the three decimals INE
// publishes (half away from zero).
double Reescalado(double indice) { return jub::RedondearAlejando(jub::Redondear(indice, 9), 3); }

Indices LeerIndices(const fs::path& carpeta) {
    Indices ind;
    const Csv c92 = Csv::Leer(carpeta / "cpi_base1992_monthly.csv");
    for (std::size_t i = 0; i < c92.filas(); ++i) {
        auto v = c92.Numero(i, "index");
        if (v) ind.base92[Clave(c92.Entero(i, "year"), c92.Entero(i, "month"))] = *v;
    }
    const Csv nuevas = Csv::Leer(carpeta / "cpi_recent_monthly.csv");
    for (std::size_t i = 0; i < nuevas.filas(); ++i) {
        const int k = Clave(nuevas.Entero(i, "year"), nuevas.Entero(i, "month"));
        auto v = nuevas.Numero(i, "index");
        if (!v) continue;
        const std::string& base = nuevas.Campo(i, "base");
        if (base == "2001") ind.base01[k] = *v;
        if (base == "2006") ind.base06[k] = *v;
        if (base == kBaseReciente && k <= kUltimoIpc) ind.reciente[k] = *v;
    }
    const Csv tasas = Csv::Leer(carpeta / "cpi_2002_annual_rates.csv");
    std::array<std::optional<double>, 13> tasa{};
    for (std::size_t i = 0; i < tasas.filas(); ++i) {
        const int mes = tasas.Entero(i, "month");
        if (mes < 1 || mes > 12) throw ErrorDatos(tasas.nombre() + ": mes fuera de rango");
        tasa[static_cast<std::size_t>(mes)] = tasas.Numero(i, "annual_rate_percent");
    }

    // Every month the tables rely on must be there.
    for (int k = Clave(1961, 1); k <= Clave(2001, 12); ++k)
        if (!ind.base92.count(k)) throw ErrorDatos("Falta el índice base 1992 de " + TextoMes(k));
    if (ind.base06.empty() || ind.base06.begin()->first != Clave(2002, 1))
        throw ErrorDatos("Falta el índice base 2006 de 2002-01");
    for (int k = Clave(2002, 1); k <= ind.base06.rbegin()->first; ++k)
        if (!ind.base06.count(k)) throw ErrorDatos("Falta el índice base 2006 de " + TextoMes(k));
    for (int k = Clave(2002, 1); k <= Clave(2006, 12); ++k)
        if (!ind.base01.count(k)) throw ErrorDatos("Falta el índice base 2001 de " + TextoMes(k));
    for (int k = Clave(2002, 1); k <= kUltimoIpc; ++k)
        if (!ind.reciente.count(k))
            throw ErrorDatos("Falta el índice base " + std::string(kBaseReciente) + " de " + TextoMes(k));
    for (int m = 1; m <= 12; ++m)
        if (!tasa[static_cast<std::size_t>(m)])
            throw ErrorDatos("Falta la tasa anual de 2002 del mes " + std::to_string(m));

    // The known months: the newest base as published, for every month from
    // 2002-01. An amount is updated by I(month of reference) / I(month), so
    // only the ratios count, and every ratio must be the ratio of one
    // published series: INE publishes the newest base back to 2002, while an
    // older base joined to it at a month and moved into its terms, rounded
    // to three decimals, gives ratios across the joint (and within the moved
    // months) that no published series gives (art. 209.1 LGSS: the bases are
    // updated by the evolution of the CPI).
    for (int k = Clave(2002, 1); k <= kUltimoIpc; ++k) ind.nueva[k] = ind.reciente.at(k);

    // Projection: each month after the last known one is the previous one
    // times the average monthly change of the last 12 known months.
    ind.factorAnual = ind.nueva.at(kUltimoIpc) / ind.nueva.at(kUltimoIpc - 12);
    ind.factorMensual = std::pow(ind.factorAnual, 1.0 / 12.0);
    for (int k = kUltimoIpc + 1; k <= Clave(kAnoFinal, 12); ++k)
        ind.nueva[k] = ind.nueva.at(kUltimoIpc) * std::pow(ind.factorMensual, k - kUltimoIpc);

    // One continuous series: the months of 2001 in terms of the newer
    // series from INE's annual rate of each 2002 month, and one link at
    // December 2001 for the older series.
    for (int m = 1; m <= 12; ++m) {
        const auto i = static_cast<std::size_t>(m);
        ind.nueva2001[i] = ind.nueva.at(Clave(2002, m)) / (1.0 + *tasa[i] / 100.0);
    }
    ind.enlace = ind.base92.at(Clave(2001, 12)) / ind.nueva2001[12];
    return ind;
}

// ---------------------------------------------------------------------------
// Amounts.
// ---------------------------------------------------------------------------
enum class Estado { Publicado, Derivado, Estimado, Proyectado };

const char* Nombre(Estado e) {
    switch (e) {
        case Estado::Publicado: return "published";
        case Estado::Derivado: return "derived";
        case Estado::Estimado: return "estimated";
        case Estado::Proyectado: return "projected";
    }
    return "";
}

struct Importe {
    double euros = 0;   // rounded to the cent: the stored figure
    double exacto = 0;  // before rounding (a peseta amount converted exactly); rules start from it
    Estado estado = Estado::Publicado;
    std::string motivo;  // source or rule
};

// A column of amounts, by month (contribution bases) or by year (pensions;
// then the key is Clave(year, 1)).
using Serie = std::map<int, Importe>;

// Price level at which the amounts of a year were set: the index of the
// December before.
double NivelAno(const Indices& ind, int ano) { return ind.Continua(Clave(ano - 1, 12)); }

// Missing figures (data/reference/README.md, amounts, rule 8): the months
// of a year without a figure are estimated from the nearest year with one
// (the later on a tie), moved by the price index between the two years.
void EstimarHuecos(Serie& s, const Indices& ind, bool mensual, const std::string& columna) {
    const int meses = mensual ? 12 : 1;
    auto primero = [&](int ano) -> const Importe* {
        for (int m = 1; m <= meses; ++m)
            if (auto p = s.find(Clave(ano, m)); p != s.end()) return &p->second;
        return nullptr;
    };
    auto ultimo = [&](int ano) -> const Importe* {
        for (int m = meses; m >= 1; --m)
            if (auto p = s.find(Clave(ano, m)); p != s.end()) return &p->second;
        return nullptr;
    };
    std::vector<int> conCifra;
    for (int ano = kAnoPrimerImporte; ano <= kAnoUltimosImportes; ++ano)
        if (primero(ano)) conCifra.push_back(ano);
    if (conCifra.empty()) throw ErrorDatos("No hay ninguna cifra de " + columna);
    auto tiene = [&](int ano) { return std::find(conCifra.begin(), conCifra.end(), ano) != conCifra.end(); };

    for (int ano = kAnoPrimerImporte; ano <= kAnoUltimosImportes; ++ano) {
        if (tiene(ano)) continue;
        int cerca = 0;
        for (int d = 1; cerca == 0; ++d) {
            if (tiene(ano + d))
                cerca = ano + d;
            else if (tiene(ano - d))
                cerca = ano - d;
        }
        // From a later year its first amount, from an earlier one its last.
        const Importe& base = cerca > ano ? *primero(cerca) : *ultimo(cerca);
        Importe e;
        e.exacto = base.exacto * NivelAno(ind, ano) / NivelAno(ind, cerca);
        e.euros = Centimos(e.exacto);
        e.estado = Estado::Estimado;
        e.motivo = "no figure found: " + std::to_string(cerca) + " amount moved by the price index (December " +
                   std::to_string(cerca - 1) + " to December " + std::to_string(ano - 1) + ")";
        for (int m = 1; m <= meses; ++m) s[Clave(ano, m)] = e;
    }
    // A year with a figure from some month on only: the months before it are
    // not covered by any rule.
    for (int ano = kAnoPrimerImporte; ano <= kAnoUltimosImportes; ++ano)
        for (int m = 1; m <= meses; ++m)
            if (!s.count(Clave(ano, m)))
                throw ErrorDatos("Falta la cifra de " + columna + " de " + TextoMes(Clave(ano, m)));
}

// Projection (data/reference/README.md, amounts, rule 9): after the last
// published year each amount is the previous year's times the yearly change
// of the index over the last 12 known months.
void Proyectar(Serie& s, const Indices& ind, bool mensual) {
    for (int ano = kAnoUltimosImportes + 1; ano <= kAnoFinal; ++ano) {
        const Importe& anterior = s.at(Clave(ano - 1, mensual ? 12 : 1));
        Importe p;
        p.exacto = anterior.euros * ind.factorAnual;  // from the stored figure of the year before
        p.euros = Centimos(p.exacto);
        p.estado = Estado::Proyectado;
        p.motivo = "previous year x index change of the last 12 known months";
        for (int m = 1; m <= (mensual ? 12 : 1); ++m) s[Clave(ano, m)] = p;
    }
}

// Columns of wjMaxMin, in the table's order after Mes and Ano.
enum Base { MinGEN, MinAUT, MinEH, MinAA, MinAP, MinCAR, Maximo, kBases };
const std::array<const char*, kBases> kNombresBases = {"MinGEN", "MinAUT", "MinEH", "MinAA",
                                                       "MinAP",  "MinCAR", "Maximo"};

using Bases = std::array<Serie, kBases>;

Bases LeerBases(const fs::path& carpeta, const Indices& ind) {
    Bases b;
    const Csv csv = Csv::Leer(carpeta / "contribution_bases.csv");

    // Which figure goes in which column (README, amounts, rule 2). Changes during a year apply
    // from their month, so the rows go in order of their date.
    std::vector<std::size_t> orden(csv.filas());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t z) { return csv.Campo(a, "from_date") < csv.Campo(z, "from_date"); });
    struct Destino {
        const char* regimen;
        const char* campo;
        Base columna;
    };
    const Destino destinos[] = {
        {"RG", "min_base", MinGEN},
        {"RG", "max_base", Maximo},
        {"RETA", "min_base", MinAUT},
        {"AGRARIO_CUENTA_AJENA", "min_base", MinAA},
        {"AGRARIO_CUENTA_PROPIA", "min_base", MinAP},
        {"HOGAR", "min_base", MinEH},
    };
    for (std::size_t i : orden) {
        const int ano = csv.Entero(i, "year");
        if (ano < kAnoPrimerImporte || ano > kAnoUltimosImportes) continue;
        const std::string& desde = csv.Campo(i, "from_date");
        if (desde.size() != 10 || desde.substr(0, 4) != std::to_string(ano))
            throw ErrorDatos(csv.nombre() + ": fecha \"" + desde + "\" fuera del año " + std::to_string(ano));
        const int mesDesde = std::stoi(desde.substr(5, 2));
        for (const auto& d : destinos) {
            if (csv.Campo(i, "regime") != d.regimen) continue;
            auto v = csv.Numero(i, d.campo);
            if (!v) continue;
            Importe imp;
            imp.exacto = AEuros(*v, csv.Campo(i, "currency"), csv.nombre());
            imp.euros = Centimos(imp.exacto);
            imp.estado = Estado::Publicado;
            imp.motivo = csv.Campo(i, "source_id");
            // A minimum the source itself deduced (a prorogued budget) is
            // not a printed figure.
            if (std::string_view(d.campo) == "min_base" &&
                csv.Campo(i, "note").find("min is deduced") != std::string::npos) {
                imp.estado = Estado::Derivado;
                imp.motivo = "deduced by the source (" + imp.motivo + "): " + csv.Campo(i, "note");
            }
            for (int m = mesDesde; m <= 12; ++m) b[d.columna][Clave(ano, m)] = imp;
        }
    }

    // 1996: budget prorogued, bases of 1995 x 1,035 (maximum, Autónomos,
    // Agrario self-employed: the bases that are not tied to the minimum wage).
    for (Base c : {Maximo, MinAUT, MinAP}) {
        auto p = b[c].find(Clave(1995, 12));
        if (p == b[c].end() || b[c].count(Clave(1996, 1))) continue;
        Importe imp;
        imp.exacto = p->second.exacto * kProrroga1996;
        imp.euros = Centimos(imp.exacto);
        imp.estado = Estado::Derivado;
        imp.motivo = "budget prorogued (RDL 12/1995): 1995 amount x 1,035";
        for (int m = 1; m <= 12; ++m) b[c][Clave(1996, m)] = imp;
    }

    // General minimum 1992-1999: the minimum wage plus one sixth, for the
    // years whose minimum wage was found.
    const Csv smi = Csv::Leer(carpeta / "minimum_wage.csv");
    for (int ano = 1992; ano <= 1999; ++ano) {
        if (b[MinGEN].count(Clave(ano, 1))) continue;
        std::optional<std::size_t> fila;
        for (std::size_t i = 0; i < smi.filas(); ++i) {
            if (smi.Entero(i, "year") != ano || !smi.Numero(i, "smi_month")) continue;
            // The amount as printed (pesetas) is preferred to a converted one.
            if (!fila || smi.Campo(i, "currency") == "ESP") fila = i;
        }
        if (!fila) continue;
        Importe imp;
        imp.exacto =
            AEuros(*smi.Numero(*fila, "smi_month"), smi.Campo(*fila, "currency"), smi.nombre()) * 7.0 / 6.0;
        imp.euros = Centimos(imp.exacto);
        imp.estado = Estado::Derivado;
        imp.motivo = "minimum wage + 1/6 (" + smi.Campo(*fila, "source_id") + " " +
                     smi.Campo(*fila, "smi_month") + " " + smi.Campo(*fila, "currency") + ")";
        for (int m = 1; m <= 12; ++m) b[MinGEN][Clave(ano, m)] = imp;
    }
    EstimarHuecos(b[MinGEN], ind, true, "MinGEN");

    // The bases tied to another column: the General minimum, or (the
    // Agrario self-employed from 2008) the Autónomos minimum.
    auto como = [&](Base c, Base fuente, int anoDesde, int anoHasta, const std::string& regla) {
        for (int k = Clave(anoDesde, 1); k <= Clave(anoHasta, 12); ++k) {
            if (b[c].count(k)) continue;
            const Importe& f = b[fuente].at(k);
            Importe imp = f;
            imp.estado = AnoDe(k) < 1992 || f.estado == Estado::Estimado ? Estado::Estimado : Estado::Derivado;
            imp.motivo = regla;
            if (f.estado == Estado::Estimado)
                imp.motivo += fuente == MinGEN ? "; the General minimum is itself estimated"
                                               : "; the Autónomos minimum is itself estimated";
            b[c][k] = imp;
        }
    };
    auto comoGeneral = [&](Base c, int anoDesde, int anoHasta, const std::string& regla) {
        como(c, MinGEN, anoDesde, anoHasta, regla);
    };
    comoGeneral(MinAA, kAnoPrimerImporte, 1991, "no figure found: follows the General minimum, as in 1992-1996");
    comoGeneral(MinEH, kAnoPrimerImporte, 1991, "no figure found: follows the General minimum, as in 1992-1996");
    comoGeneral(MinAP, kAnoPrimerImporte, 1991, "no figure found: follows the General minimum, as in 1992-1994");
    comoGeneral(MinAA, 1992, 1996, "Agrario bases adapted to the General minimum bases (budget laws 1992-1995)");
    comoGeneral(MinEH, 1992, 1996, "domestic base = General minimum of group 10 (budget laws 1992-1995)");
    comoGeneral(MinAP, 1992, 1994, "Agrario bases adapted to the General minimum bases (budget laws 1992-1994)");

    // 2005-2009: no minimum or single base below the General minimum.
    for (Base c : {MinAA, MinEH, MinAP}) {
        for (int k = Clave(2005, 1); k <= Clave(std::min(2009, kAnoUltimosImportes), 12); ++k) {
            auto p = b[c].find(k);
            const Importe& gen = b[MinGEN].at(k);
            if (p == b[c].end() || p->second.euros >= gen.euros) continue;
            Importe imp = gen;
            imp.estado = Estado::Derivado;
            imp.motivo = "printed base " + jub::Formato(p->second.euros, "0.00") +
                         " below the General minimum: raised to it (no base below the General minimum, "
                         "budget laws 2005-2009)";
            p->second = imp;
        }
    }

    // Autónomos, 2020 to August 2021: budget prorogued and no contribution
    // order until September 2021, whose order repeats the 2019 amounts.
    for (int k = Clave(2020, 1); k <= Clave(2021, 8) && AnoDe(k) <= kAnoUltimosImportes; ++k) {
        if (b[MinAUT].count(k)) continue;
        auto antes = b[MinAUT].find(k - 1);
        if (antes == b[MinAUT].end()) break;
        Importe imp = antes->second;
        imp.estado = Estado::Derivado;
        imp.motivo = "budget prorogued, no contribution order until September 2021: the 2019 amount stayed "
                     "(the order of September 2021 repeats it)";
        b[MinAUT][k] = imp;
    }
    EstimarHuecos(b[Maximo], ind, true, kNombresBases[Maximo]);
    EstimarHuecos(b[MinAUT], ind, true, kNombresBases[MinAUT]);
    // From 2023 the self-employed choose their base within the bracket of
    // their net income (RDL 13/2022): there is no single minimum, and the
    // brackets' amounts are not in the figures; the column is estimated.
    for (int k = Clave(2023, 1); k <= Clave(kAnoUltimosImportes, 12); ++k) {
        Importe& imp = b[MinAUT].at(k);
        if (imp.estado == Estado::Estimado)
            imp.motivo = "income brackets from 2023 (RDL 13/2022), no single minimum among the figures: " + imp.motivo;
    }

    // From 2012 the Agrario employees' and the domestic employees' regimes
    // are special systems of the General scheme (Ley 28/2011, Ley 27/2011):
    // the General group bases apply; the domestic brackets' base of a
    // full-time wage is the General minimum (transitional base 2012-2013 and
    // bracket 7 of 2014 equal it).
    comoGeneral(MinAA, 2012, kAnoUltimosImportes,
                "special system of the General scheme from 2012 (Ley 28/2011): the General minimum");
    comoGeneral(MinEH, 2012, kAnoUltimosImportes,
                "special system of the General scheme from 2012 (Ley 27/2011): the General minimum");
    // From 2008 the Agrario self-employed are a special system inside the
    // Autónomos regime, whose minimum is the Autónomos minimum.
    como(MinAP, MinAUT, 2008, kAnoUltimosImportes,
         "special system inside the Autónomos regime from 2008 (SETA): the Autónomos minimum");
    for (Base c : {MinAA, MinEH, MinAP}) EstimarHuecos(b[c], ind, true, kNombresBases[c]);

    // Coal mining has no minimum of its own: the General minimum is its floor.
    for (int k = Clave(kAnoPrimerImporte, 1); k <= Clave(kAnoUltimosImportes, 12); ++k) {
        Importe imp = b[MinGEN].at(k);
        if (imp.estado == Estado::Publicado) imp.estado = Estado::Derivado;
        imp.motivo = "coal mining: the General minimum (" + imp.motivo + ")";
        b[MinCAR][k] = imp;
    }

    for (auto& s : b) Proyectar(s, ind, true);
    return b;
}

// Columns of wjMaxMinJub, in the table's order after Ano.
enum Pension { MinCon65, MinSin65, MinCon60, MinSin60, Tope, Sovi, kPensiones };
const std::array<const char*, kPensiones> kNombresPensiones = {"MinCon65", "MinSin65", "MinCon60",
                                                               "MinSin60", "Tope",     "Sovi"};
using Pensiones = std::array<Serie, kPensiones>;

Pensiones LeerPensiones(const fs::path& carpeta, const Indices& ind) {
    Pensiones p;
    const Csv csv = Csv::Leer(carpeta / "pensions.csv");
    const std::array<const char*, kPensiones> campos = {"min_con_65",   "min_sin_65", "min_con_lt65",
                                                        "min_sin_lt65", "max_pension", "sovi"};
    for (std::size_t i = 0; i < csv.filas(); ++i) {
        const int ano = csv.Entero(i, "year");
        if (ano < kAnoPrimerImporte || ano > kAnoUltimosImportes) continue;
        for (std::size_t c = 0; c < campos.size(); ++c) {
            auto v = csv.Numero(i, campos[c]);
            if (!v) continue;
            Importe imp;
            imp.exacto = AEuros(*v, csv.Campo(i, "currency"), csv.nombre());
            imp.euros = Centimos(imp.exacto);
            imp.estado = Estado::Publicado;
            imp.motivo = csv.Campo(i, "source_id");
            // A row where the source printed one minimum and derived the
            // others (2018: Ley 6/2018 DA 51 raised the January amounts by
            // 2,75 % and only the first was found printed).
            if (c >= 1 && c <= 3 && csv.Campo(i, "basis").find("the other three derived") != std::string::npos) {
                imp.estado = Estado::Derivado;
                imp.motivo = "derived by the source (" + imp.motivo +
                             "): the January amounts raised by the rule of the year (see the note of " +
                             std::to_string(ano) + ")";
            }
            p[c][Clave(ano, 1)] = imp;
        }
    }
    for (std::size_t c = 0; c < p.size(); ++c) {
        EstimarHuecos(p[c], ind, false, kNombresPensiones[c]);
        Proyectar(p[c], ind, false);
    }
    return p;
}

std::string ConPunto(double euros) {
    char t[32];
    std::snprintf(t, sizeof t, "%.2f", euros);
    return t;
}

// ---------------------------------------------------------------------------
// Report of the figures that are not published as they stand.
// ---------------------------------------------------------------------------
void Informar(std::ostream& o, const std::string& tabla, const char* columna, const Serie& s, bool mensual) {
    auto it = s.begin();
    while (it != s.end()) {
        if (AnoDe(it->first) > kAnoUltimosImportes) break;
        if (it->second.estado == Estado::Publicado) {
            ++it;
            continue;
        }
        auto fin = it;
        auto sig = std::next(it);
        while (sig != s.end() && AnoDe(sig->first) <= kAnoUltimosImportes && sig->second.euros == it->second.euros &&
               sig->second.estado == it->second.estado && sig->second.motivo == it->second.motivo) {
            fin = sig;
            ++sig;
        }
        std::string motivo = it->second.motivo;
        std::replace(motivo.begin(), motivo.end(), '"', '\'');
        o << tabla << ',' << columna << ','
          << (mensual ? TextoMes(it->first) : std::to_string(AnoDe(it->first))) << ','
          << (mensual ? TextoMes(fin->first) : std::to_string(AnoDe(fin->first))) << ','
          << ConPunto(it->second.euros) << ',' << Nombre(it->second.estado) << ",\"" << motivo << "\"\n";
        it = sig;
    }
}

// ---------------------------------------------------------------------------
// The database.
// ---------------------------------------------------------------------------
using FilaIndices = std::array<std::optional<double>, 12>;

std::string Marcas(int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += i ? ",?" : "?";
    return r;
}

void InsertarAnual(SQLite::Database& db, const std::string& tabla, const std::map<int, FilaIndices>& filas) {
    SQLite::Statement ins(db, "INSERT INTO " + tabla + " VALUES (" + Marcas(13) + ")");
    for (const auto& [ano, fila] : filas) {
        ins.bind(1, static_cast<double>(ano));
        for (int m = 0; m < 12; ++m) {
            if (fila[static_cast<std::size_t>(m)])
                ins.bind(m + 2, *fila[static_cast<std::size_t>(m)]);
            else
                ins.bind(m + 2);
        }
        ins.exec();
        ins.reset();
    }
}

std::map<int, FilaIndices> PorAnos(const std::map<int, double>& meses, double factor = 1.0) {
    std::map<int, FilaIndices> r;
    for (const auto& [k, v] : meses) r[AnoDe(k)][static_cast<std::size_t>(MesDe(k) - 1)] = v * factor;
    return r;
}

void InsertarFicticios(SQLite::Database& db, const std::string& tabla, const Indices& ind, int hasta) {
    SQLite::Statement ins(db, "INSERT INTO " + tabla + " VALUES (" + Marcas(16) + ")");
    for (int k = Clave(2002, 1); k <= hasta; ++k) {
        const std::string ano = jub::strZero(AnoDe(k), 4), mes = jub::strZero(MesDe(k), 2);
        const double referencia = ind.nueva.at(k);
        ins.bind(1, mes);
        ins.bind(2, ano);
        ins.bind(3, ano + mes);
        ins.bind(4, referencia * ind.enlace);  // M00: months before 2001
        for (int m = 1; m <= 12; ++m)         // M01..M12: the months of 2001
            ins.bind(m + 4, referencia * ind.base92.at(Clave(2001, m)) / ind.nueva2001[static_cast<std::size_t>(m)]);
        ins.exec();
        ins.reset();
    }
}

void InsertarBases(SQLite::Database& db, const std::string& tabla, const Bases& b, int hasta) {
    SQLite::Statement ins(db, "INSERT INTO " + tabla + " (Mes, Ano, MinGEN, MinAUT, MinEH, MinAA, MinAP, MinCAR, "
                                                       "Maximo) VALUES (" + Marcas(9) + ")");
    for (int k = Clave(kAnoPrimerImporte, 1); k <= hasta; ++k) {
        ins.bind(1, jub::strZero(MesDe(k), 2));
        ins.bind(2, jub::strZero(AnoDe(k), 4));
        for (int c = 0; c < kBases; ++c) ins.bind(c + 3, b[static_cast<std::size_t>(c)].at(k).euros);
        ins.exec();
        ins.reset();
    }
}

void InsertarPensiones(SQLite::Database& db, const std::string& tabla, const Pensiones& p, int hasta) {
    SQLite::Statement ins(db, "INSERT INTO " + tabla + " (Ano, MinCon65, MinSin65, MinCon60, MinSin60, Tope, Sovi) "
                                                       "VALUES (" + Marcas(7) + ")");
    for (int ano = kAnoPrimerImporte; ano <= hasta; ++ano) {
        ins.bind(1, jub::strZero(ano, 4));
        for (int c = 0; c < kPensiones; ++c) ins.bind(c + 2, p[static_cast<std::size_t>(c)].at(Clave(ano, 1)).euros);
        ins.exec();
        ins.reset();
    }
}

void Construir(const fs::path& carpeta, const fs::path& salida, const fs::path& informe) {
    const Indices ind = LeerIndices(carpeta);
    const Bases bases = LeerBases(carpeta, ind);
    const Pensiones pensiones = LeerPensiones(carpeta, ind);

    fs::path temporal = salida;
    temporal += ".tmp";
    fs::remove(temporal);
    // Whatever goes wrong, no half-built file is left behind.
    struct Limpieza {
        fs::path ruta;
        ~Limpieza() {
            std::error_code ec;
            if (!ruta.empty()) fs::remove(ruta, ec);
        }
    } limpieza{temporal};
    {
        SQLite::Database db(temporal.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        jub::esquema::CrearTablasActuales(db);
        SQLite::Transaction t(db);

        // The master row: the limit date of the known figures is 31/12 of the
        // year of the last known index plus two.
        SQLite::Statement maestro(db, "INSERT INTO wjMaestro (Version, TopeSupuesto) VALUES (?, ?)");
        maestro.bind(1, kVersion);
        maestro.bind(2, jub::Fecha::desdeAMD(kAnoUltimoIpc + 2, 12, 31).texto());
        maestro.exec();

        // Published index series as they stand.
        // wjIpc01: base 2001 as published (2002-2006), then the known
        // months moved into its terms by the ratio of December 2006, up to
        // the last December known. Its latest December is what the start-up
        // compares to decide whether a working database takes new indices,
        // so the table ends with a whole year.
        std::map<int, double> serie01 = ind.base01;
        const double a2001 = ind.base01.at(Clave(2006, 12)) / ind.nueva.at(Clave(2006, 12));
        for (int k = Clave(2007, 1); k <= Clave(kUltimoAnoCompleto, 12); ++k)
            serie01[k] = Reescalado(ind.nueva.at(k) * a2001);
        InsertarAnual(db, "wjIpc01", PorAnos(serie01));
        InsertarAnual(db, "wjIPC06", PorAnos(ind.base06));

        // The older series: base 1992 as published, then the newer series
        // (known and projected) linked at December 2001.
        std::map<int, double> serie92 = ind.base92;
        for (const auto& [k, v] : ind.nueva) serie92[k] = v * ind.enlace;
        InsertarAnual(db, "wjIpc92", PorAnos(serie92));

        // The current series: the newest base as published to the last known
        // month, then projected.
        InsertarAnual(db, "wjIpc2100", PorAnos(ind.nueva));

        // Bridge rows, one per reference month.
        InsertarFicticios(db, "wjFicticios", ind, kUltimoIpc);
        InsertarFicticios(db, "wjFicticios2100", ind, Clave(kAnoFinal, 12));

        InsertarBases(db, "wjMaxMin", bases, Clave(kAnoUltimosImportes, 12));
        InsertarBases(db, "wjMaxMin2100", bases, Clave(kAnoFinal, 12));
        InsertarPensiones(db, "wjMaxMinJub", pensiones, kAnoUltimosImportes);
        InsertarPensiones(db, "wjMaxMinJub2100", pensiones, kAnoFinal);
        t.commit();

        for (const auto& tabla : jub::esquema::TodasLasTablas()) {
            const std::string nombre(tabla.nombre);
            std::cout << nombre << ": " << db.execAndGet("SELECT COUNT(*) FROM " + nombre).getInt() << " filas\n";
        }
    }
    fs::rename(temporal, salida);
    limpieza.ruta.clear();

    if (!informe.empty()) {
        std::ofstream o(informe, std::ios::binary);
        if (!o) throw ErrorDatos("No se puede escribir el informe " + informe.string());
        o << "table,column,from,to,value_eur,status,reason\n";
        for (int c = 0; c < kBases; ++c)
            Informar(o, "wjMaxMin", kNombresBases[static_cast<std::size_t>(c)], bases[static_cast<std::size_t>(c)], true);
        for (int c = 0; c < kPensiones; ++c)
            Informar(o, "wjMaxMinJub", kNombresPensiones[static_cast<std::size_t>(c)],
                     pensiones[static_cast<std::size_t>(c)], false);
    }
    std::cout << "Índices conocidos hasta " << TextoMes(kUltimoIpc) << " (base " << kBaseReciente
              << " desde 2002-01); variación de los últimos 12 meses "
              << jub::Formato(ind.factorAnual, "0.000000") << "; enlace de diciembre de 2001 "
              << jub::Formato(ind.enlace, "0.000000") << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    fs::path informe;
    if (args.size() == 4 && args[2] == "--informe") {
        informe = args[3];
        args.resize(2);
    }
    if (args.size() != 2) {
        std::cerr << "Uso: construir_instalacion <carpeta de datos> <JubilmatInst.mdb> [--informe <fichero.csv>]\n";
        return 2;
    }
    try {
        Construir(args[0], args[1], informe);
    } catch (const std::exception& e) {
        std::cerr << "No se ha podido construir la base de datos de instalación: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
