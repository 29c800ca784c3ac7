#pragma once
// Shared by the tests of the rules from 2013: a reader of the law's and the
// reference figures' CSV files, and the months of a career built from them
// (the bases of the General scheme and the joined price series of the worked
// examples of data/law).
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/ley/desde2013/ley2013.h"

namespace ley2013_prueba {

namespace fs = std::filesystem;
using namespace jub::ley::desde2013;
using jub::DecimalExacto;
using jub::Fecha;

inline fs::path DatosReferencia() { return JUB_DATOS_REFERENCIA; }
inline fs::path DatosLey() { return fs::path(JUB_DATOS_REFERENCIA).parent_path() / "law"; }

// One CSV file as rows of named cells (quotes as in RFC 4180).
using Fila = std::map<std::string, std::string>;
inline std::vector<std::string> Celdas(const std::string& linea) {
    std::vector<std::string> r(1);
    bool comillas = false;
    for (size_t i = 0; i < linea.size(); ++i) {
        const char c = linea[i];
        if (comillas) {
            if (c == '"' && i + 1 < linea.size() && linea[i + 1] == '"') {
                r.back() += '"';
                ++i;
            } else if (c == '"') {
                comillas = false;
            } else {
                r.back() += c;
            }
        } else if (c == '"') {
            comillas = true;
        } else if (c == ',') {
            r.emplace_back();
        } else if (c != '\r') {
            r.back() += c;
        }
    }
    return r;
}
inline std::vector<Fila> LeerCsv(const fs::path& p) {
    std::ifstream f(p);
    std::string linea;
    std::vector<Fila> filas;
    if (!std::getline(f, linea)) return filas;
    const auto cabecera = Celdas(linea);
    while (std::getline(f, linea)) {
        if (linea.empty()) continue;
        const auto c = Celdas(linea);
        Fila fila;
        for (size_t i = 0; i < cabecera.size() && i < c.size(); ++i) fila[cabecera[i]] = c[i];
        filas.push_back(fila);
    }
    return filas;
}

// A decimal text of the CSVs ("3.28", "166.386") as an exact decimal.
inline DecimalExacto Decimal(const std::string& t) {
    const auto punto = t.find('.');
    if (punto == std::string::npos) return DecimalExacto::DesdeCifras(t, 0);
    return DecimalExacto::DesdeCifras(t.substr(0, punto) + t.substr(punto + 1), static_cast<int>(t.size() - punto - 1));
}
// Hundredths of a decimal text ("21.00" is 2100, "0.5" is 50).
inline std::int64_t Centesimas(const std::string& t) { return Decimal(t).Centimos(); }

// The reference figures: General-scheme bases by month (pesetas at 166,386,
// rounded to the cent, a half away from zero) and the price series in base
// 2025, joined to base 1992 as the worked examples join it (README of the
// reference figures, rule 2): a month of 2001 is I(2002, m) / (1 + rate of
// m); an earlier month is I92(month) × I(2001-12) / I92(2001-12).
class Referencia {
public:
    Referencia() {
        for (const auto& f : LeerCsv(DatosReferencia() / "contribution_bases.csv")) {
            if (f.at("regime") != "RG") continue;
            const std::string& d = f.at("from_date");
            const AnoMes desde{std::stoi(d.substr(0, 4)), std::stoi(d.substr(5, 2))};
            auto importe = [&](const std::string& col) -> std::optional<Centimos> {
                const std::string& v = f.at(col);
                if (v.empty()) return std::nullopt;
                if (f.at("currency") == "ESP")
                    return Decimal(v).Cociente(Decimal("166.386"), 2, true).Centimos();
                return Decimal(v).Centimos();
            };
            if (auto m = importe("max_base")) maximas_[desde] = *m;
            if (auto m = importe("min_base")) minimas_[desde] = *m;
        }
        for (const auto& f : LeerCsv(DatosReferencia() / "cpi_base1992_monthly.csv"))
            i92_[{std::stoi(f.at("year")), std::stoi(f.at("month"))}] = Decimal(f.at("index"));
        for (const auto& f : LeerCsv(DatosReferencia() / "cpi_recent_monthly.csv"))
            if (f.at("base") == "2025") i25_[{std::stoi(f.at("year")), std::stoi(f.at("month"))}] = Decimal(f.at("index"));
        for (const auto& f : LeerCsv(DatosReferencia() / "cpi_2002_annual_rates.csv"))
            tasas_[std::stoi(f.at("month"))] = Decimal(f.at("annual_rate_percent"));
    }
    Centimos Maxima(AnoMes m) const { return Vigente(maximas_, m); }
    Centimos Minima(AnoMes m) const { return Vigente(minimas_, m); }
    IndicePrecios Ipc(AnoMes m) const {
        const DecimalExacto cien = DecimalExacto::Unidades(100);
        if (m.ano >= 2002) return {i25_.at(m)};
        if (m.ano == 2001) return {i25_.at({2002, m.mes}) * cien, cien + tasas_.at(m.mes)};
        return {i92_.at(m) * i25_.at({2002, 12}) * cien, i92_.at({2001, 12}) * (cien + tasas_.at(12))};
    }

private:
    static Centimos Vigente(const std::map<AnoMes, Centimos>& tabla, AnoMes m) {
        auto it = tabla.upper_bound(m);
        return std::prev(it)->second;
    }
    std::map<AnoMes, Centimos> maximas_, minimas_;
    std::map<AnoMes, DecimalExacto> i92_, i25_;
    std::map<int, DecimalExacto> tasas_;
};

inline const Referencia& Ref() {
    static const Referencia r;
    return r;
}

inline Fecha F(int a, int m, int d) { return Fecha::desdeAMD(a, m, d); }

}  // namespace ley2013_prueba
