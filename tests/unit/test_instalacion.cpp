// The installation database built by the build, checked against the
// reference figures it comes from.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "startup/version.h"

namespace {

namespace fs = std::filesystem;

const fs::path kInstalacion = JUB_INSTALACION_MDB;
const fs::path kDatos = JUB_DATOS_REFERENCIA;
constexpr double kPesetasPorEuro = 166.386;

std::string Dos(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

double Euros(double pesetas) { return std::round(pesetas / kPesetasPorEuro * 100.0) / 100.0; }

// Rows of a reference CSV file without quoted fields, as texts.
std::vector<std::map<std::string, std::string>> LeerCsv(const std::string& nombre) {
    std::ifstream f(kDatos / nombre);
    std::vector<std::map<std::string, std::string>> filas;
    std::string linea;
    std::vector<std::string> cabecera;
    while (std::getline(f, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        std::vector<std::string> campos;
        std::stringstream ss(linea);
        std::string campo;
        while (std::getline(ss, campo, ',')) campos.push_back(campo);
        if (cabecera.empty()) {
            cabecera = campos;
            continue;
        }
        std::map<std::string, std::string> fila;
        for (std::size_t i = 0; i < cabecera.size() && i < campos.size(); ++i) fila[cabecera[i]] = campos[i];
        filas.push_back(fila);
    }
    return filas;
}

// The published index series, month by month (key year * 100 + month).
struct Fuentes {
    std::map<int, double> base92, base01, base06, base21, base25;
    std::map<int, double> tasa2002;
    Fuentes() {
        for (auto& f : LeerCsv("cpi_base1992_monthly.csv"))
            base92[std::stoi(f["year"]) * 100 + std::stoi(f["month"])] = std::stod(f["index"]);
        for (auto& f : LeerCsv("cpi_recent_monthly.csv")) {
            const int k = std::stoi(f["year"]) * 100 + std::stoi(f["month"]);
            if (f["base"] == "2001") base01[k] = std::stod(f["index"]);
            if (f["base"] == "2006") base06[k] = std::stod(f["index"]);
            if (f["base"] == "2021") base21[k] = std::stod(f["index"]);
            if (f["base"] == "2025") base25[k] = std::stod(f["index"]);
        }
        for (auto& f : LeerCsv("cpi_2002_annual_rates.csv"))
            tasa2002[std::stoi(f["month"])] = std::stod(f["annual_rate_percent"]);
    }

    // One continuous price series: base 2025 as published from January
    // 2002; the months of 2001 from INE's annual rate of each 2002 month;
    // base 1992 linked at December 2001; after September 2026 the monthly
    // change of the last twelve known months.
    double Continua(int ano, int mes) const {
        if (ano * 100 + mes > 202609) {
            const double g = std::pow(Continua(2026, 9) / Continua(2025, 9), 1.0 / 12.0);
            const int meses = (ano - 2026) * 12 + mes - 9;
            return Continua(2026, 9) * std::pow(g, meses);
        }
        if (ano >= 2002) return base25.at(ano * 100 + mes);
        if (ano == 2001) return base25.at(200200 + mes) / (1.0 + tasa2002.at(mes) / 100.0);
        return base92.at(ano * 100 + mes) * Continua(2001, 12) / base92.at(200112);
    }
};

class Instalacion : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(kInstalacion)) << kInstalacion << " no se ha construido";
        db_ = std::make_unique<SQLite::Database>(kInstalacion.string());  // read only
        fuentes_ = std::make_unique<Fuentes>();
    }
    static void TearDownTestSuite() {
        db_.reset();
        fuentes_.reset();
    }

    static SQLite::Database& Db() { return *db_; }
    static const Fuentes& F() { return *fuentes_; }

    static std::optional<double> Valor(const std::string& sql) {
        SQLite::Statement q(*db_, sql);
        if (!q.executeStep() || q.getColumn(0).isNull()) return std::nullopt;
        return q.getColumn(0).getDouble();
    }
    static int Cuenta(const std::string& sql) { return Db().execAndGet(sql).getInt(); }
    // A Single, as the calculation reads the reference tables.
    static float Sng(const std::string& sql) {
        auto v = Valor(sql);
        EXPECT_TRUE(v.has_value()) << sql;
        return static_cast<float>(v.value_or(0));
    }

    static inline std::unique_ptr<SQLite::Database> db_;
    static inline std::unique_ptr<Fuentes> fuentes_;
};

TEST_F(Instalacion, MasterRowCarriesVersionAndLimitDate) {
    ASSERT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaestro"), 1);
    SQLite::Statement q(Db(), "SELECT Version, TopeSupuesto FROM wjMaestro");
    ASSERT_TRUE(q.executeStep());
    EXPECT_EQ(q.getColumn(0).getString(), "17");
    // Last known index September 2026: 31/12 of that year plus two.
    EXPECT_EQ(q.getColumn(1).getString(), "31/12/2028");
    for (const char* t : {"wjDatosPerson", "wjPeriodos", "wjBases"})
        EXPECT_EQ(Cuenta(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
}

// The release texts name the last month of the newest price series in the
// figures and the last year of the amounts.
TEST_F(Instalacion, ReleaseTextsNameTheLastRealMonthAndYear) {
    ASSERT_FALSE(F().base25.empty());
    const int ultimo = F().base25.rbegin()->first;
    const char* meses[] = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.",
                           "jul.", "ago.", "sep.", "oct.", "nov.", "dic."};
    EXPECT_EQ(std::string(jub::version::UltiIpc), std::string(meses[ultimo % 100 - 1]) + " " + std::to_string(ultimo / 100));
    int ultimoAno = 0;
    for (auto& f : LeerCsv("pensions.csv")) ultimoAno = std::max(ultimoAno, std::stoi(f["year"]));
    for (auto& f : LeerCsv("contribution_bases.csv")) EXPECT_LE(std::stoi(f["year"]), ultimoAno);
    EXPECT_EQ(std::string(jub::version::fMaxMinReales), "31/12/" + std::to_string(ultimoAno));
    EXPECT_EQ(Db().execAndGet("SELECT TopeSupuesto FROM wjMaestro").getString(),
              "31/12/" + std::to_string(ultimo / 100 + 2));
}

TEST_F(Instalacion, PublishedIndicesReadBackUnchanged) {
    ASSERT_GT(F().base92.size(), 500u);
    for (const auto& [k, v] : F().base92) {
        const std::string sql = "SELECT M" + Dos(k % 100) + " FROM wjIpc92 WHERE Ano=" + std::to_string(k / 100);
        EXPECT_EQ(Valor(sql), v) << sql;
    }
    ASSERT_EQ(F().base01.size(), 60u);
    for (const auto& [k, v] : F().base01)
        EXPECT_EQ(Valor("SELECT M" + Dos(k % 100) + " FROM wjIpc01 WHERE Ano=" + std::to_string(k / 100)), v) << k;

    // Base 2006 as published, all of it (2002-01 to 2011-12), in its own
    // table.
    ASSERT_EQ(F().base06.size(), 120u);
    for (const auto& [k, v] : F().base06)
        EXPECT_EQ(Valor("SELECT M" + Dos(k % 100) + " FROM wjIPC06 WHERE Ano=" + std::to_string(k / 100)), v) << k;
    // The series the calculation reads is base 2025 as published, every
    // month from 2002-01 to 2026-09: one published series, so that every
    // ratio of two of its months is the published ratio.
    ASSERT_EQ(F().base25.size(), 297u);
    for (const auto& [k, v] : F().base25)
        EXPECT_EQ(Valor("SELECT M" + Dos(k % 100) + " FROM wjIpc2100 WHERE Ano=" + std::to_string(k / 100)), v) << k;
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjIPC06"), 10);
    // One bridge row per known reference month, 2002-01 to 2026-09.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios"), (2026 - 2002) * 12 + 9);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios WHERE AnoMes='202609'"), 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios WHERE AnoMes='202610'"), 0);
}

// The indices of the months either side of the end of base 2006 are those
// INE prints for base 2025 (no rescale, no rounding of a product), and
// wjIpc01 moves them into base 2001 terms. Figures worked out by hand from
// cpi_recent_monthly.csv.
TEST_F(Instalacion, NewerMonthsAreBase2025AsPublished) {
    struct Caso {
        const char* tabla;
        int ano;
        int mes;
        double esperado;
    };
    const Caso casos[] = {
        {"wjIpc2100", 2011, 12, 77.492},  // the last month of base 2006 (113.617 there)
        {"wjIpc2100", 2012, 1, 76.639},
        {"wjIpc2100", 2012, 4, 78.320},   // month 25 of a window ending 2014-04
        {"wjIpc2100", 2021, 5, 84.087},   // month 25 of a window ending 2023-05
        {"wjIpc2100", 2025, 9, 100.059},
        {"wjIpc2100", 2026, 9, 104.978},
        // wjIpc01 in the terms of base 2001: x 118.954 / 68.976 (December 2006).
        {"wjIpc01", 2007, 1, 118.154},    // 68.512 x 1.7245709 = 118.1538..
        {"wjIpc01", 2025, 12, 174.680},   // 101.289 x 1.7245709 = 174.6801..
    };
    for (const auto& c : casos) {
        auto v = Valor(std::string("SELECT M") + Dos(c.mes) + " FROM " + c.tabla + " WHERE Ano=" + std::to_string(c.ano));
        ASSERT_TRUE(v.has_value()) << c.tabla << " " << c.ano << "-" << c.mes;
        EXPECT_NEAR(*v, c.esperado, 1e-9) << c.tabla << " " << c.ano << "-" << c.mes;
    }
    // wjIpc01 ends with the last whole year known, so that its December
    // (what the start-up compares) is never empty.
    EXPECT_EQ(Cuenta("SELECT MAX(Ano) FROM wjIpc01"), 2025);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjIpc01 WHERE M12 IS NULL"), 0);
}

// Every year-on-year rate from January 2009 to September 2026 of the series
// the calculation reads is the rate INE published, within rounding: the
// rate of the series of the time (base 2006 to 2011, base 2021 to November
// 2025, base 2025 after), both rounded to one decimal.
TEST_F(Instalacion, YearOnYearRatesOf2009To2026AreKept) {
    int meses = 0;
    for (int ano = 2009; ano <= 2026; ++ano) {
        for (int mes = 1; mes <= 12 && ano * 100 + mes <= 202609; ++mes) {
            const int k = ano * 100 + mes, antes = k - 100;
            const auto& serie = k <= 201112 ? F().base06 : k <= 202511 ? F().base21 : F().base25;
            const double publicada = (serie.at(k) / serie.at(antes) - 1) * 100;
            const std::string m = "M" + Dos(mes);
            const double nuestra =
                (Sng("SELECT " + m + " FROM wjIpc2100 WHERE Ano=" + std::to_string(ano)) /
                     Sng("SELECT " + m + " FROM wjIpc2100 WHERE Ano=" + std::to_string(ano - 1)) -
                 1) * 100;
            EXPECT_EQ(std::round(nuestra * 10), std::round(publicada * 10)) << ano << "-" << mes;
            EXPECT_NEAR(nuestra, publicada, 0.01) << ano << "-" << mes;
            ++meses;
        }
    }
    EXPECT_EQ(meses, 17 * 12 + 9);
}

TEST_F(Instalacion, PublishedAmountsReadBackUnchanged) {
    struct Caso {
        const char* tabla;
        const char* columna;
        const char* ano;
        const char* mes;  // nullptr for the yearly table
        double esperado;
    };
    const Caso casos[] = {
        {"wjMaxMin2100", "MinGEN", "2003", "05", 526.50},
        {"wjMaxMin2100", "MinAUT", "2003", "05", 740.70},
        {"wjMaxMin2100", "MinAA", "2003", "05", 550.20},
        {"wjMaxMin2100", "MinAP", "2003", "05", 585.00},
        {"wjMaxMin2100", "MinEH", "2003", "05", 550.20},
        {"wjMaxMin2100", "Maximo", "2003", "05", 2652.00},
        {"wjMaxMin2100", "MinGEN", "2004", "06", 537.30},  // minimum wage rise from July 2004
        {"wjMaxMin2100", "MinGEN", "2004", "07", 572.70},
        {"wjMaxMin2100", "MinEH", "2004", "07", 572.70},
        {"wjMaxMin2100", "MinAP", "2004", "12", 596.70},
        {"wjMaxMin2100", "MinAUT", "2008", "12", 817.20},
        {"wjMaxMin2100", "MinAP", "2008", "01", 817.20},
        {"wjMaxMin2100", "Maximo", "2008", "12", 3074.10},
        {"wjMaxMin2100", "MinGEN", "2001", "01", 505.80},
        {"wjMaxMin2100", "Maximo", "1995", "03", Euros(362190)},
        {"wjMaxMin2100", "MinAUT", "1999", "10", Euros(113340)},
        {"wjMaxMin2100", "MinEH", "1997", "01", Euros(79020)},
        {"wjMaxMin2100", "MinAP", "1995", "01", Euros(77760)},
        {"wjMaxMin2100", "MinGEN", "2000", "02", Euros(82470)},
        {"wjMaxMin", "Maximo", "1992", "01", Euros(321420)},
        {"wjMaxMinJub2100", "MinCon65", "2008", nullptr, 658.75},
        {"wjMaxMinJub2100", "MinSin65", "2008", nullptr, 528.55},
        {"wjMaxMinJub2100", "MinCon60", "2008", nullptr, 615.66},
        {"wjMaxMinJub2100", "MinSin60", "2008", nullptr, 492.50},
        {"wjMaxMinJub2100", "Tope", "2008", nullptr, 2384.51},
        {"wjMaxMinJub2100", "Sovi", "2008", nullptr, 349.01},
        {"wjMaxMinJub2100", "Tope", "2001", nullptr, 1901.74},
        {"wjMaxMinJub2100", "MinCon65", "2006", nullptr, 565.74},
        {"wjMaxMinJub2100", "MinCon65", "1992", nullptr, Euros(53020)},
        {"wjMaxMinJub2100", "Sovi", "1999", nullptr, Euros(40750)},
        {"wjMaxMinJub2100", "MinSin60", "1986", nullptr, Euros(26000)},
        {"wjMaxMinJub2100", "Tope", "1991", nullptr, Euros(221032)},
        {"wjMaxMinJub", "MinCon65", "1995", nullptr, Euros(60220)},
        // 2009-2026, as contribution_bases.csv and pensions.csv print them.
        {"wjMaxMin", "Maximo", "2012", "03", 3262.50},
        {"wjMaxMin", "MinGEN", "2012", "03", 748.20},
        {"wjMaxMin2100", "Maximo", "2018", "07", 3751.20},  // Ley 6/2018: new maximum from August
        {"wjMaxMin2100", "Maximo", "2018", "08", 3803.70},
        {"wjMaxMin2100", "MinGEN", "2021", "08", 1108.50},  // minimum wage rise from September 2021
        {"wjMaxMin2100", "MinGEN", "2021", "09", 1125.90},
        {"wjMaxMin", "MinGEN", "2026", "09", 1424.40},
        {"wjMaxMin", "Maximo", "2026", "12", 5101.20},
        {"wjMaxMin", "MinAUT", "2019", "06", 944.40},
        {"wjMaxMin", "MinAUT", "2022", "01", 960.60},
        {"wjMaxMin", "MinAA", "2010", "05", 897.00},
        {"wjMaxMin", "MinEH", "2011", "12", 748.20},
        {"wjMaxMin", "MinEH", "2013", "04", 753.00},
        {"wjMaxMin", "MinAP", "2016", "01", 893.10},
        {"wjMaxMinJub", "MinCon65", "2012", nullptr, 763.60},
        {"wjMaxMinJub", "MinSin60", "2019", nullptr, 633.70},
        {"wjMaxMinJub", "MinCon60", "2024", nullptr, 1033.30},
        {"wjMaxMinJub", "MinCon65", "2018", nullptr, 810.60},
        {"wjMaxMinJub2100", "MinCon65", "2026", nullptr, 1256.60},
        {"wjMaxMinJub2100", "MinSin65", "2026", nullptr, 936.20},
        {"wjMaxMinJub", "Tope", "2011", nullptr, 2466.20},
        {"wjMaxMinJub", "Tope", "2018", nullptr, 2614.96},
        {"wjMaxMinJub2100", "Tope", "2026", nullptr, 3359.60},
        {"wjMaxMinJub", "Sovi", "2013", nullptr, 403.70},
        {"wjMaxMinJub", "Sovi", "2026", nullptr, 599.60},
    };
    for (const auto& c : casos) {
        std::string sql = std::string("SELECT ") + c.columna + " FROM " + c.tabla + " WHERE Ano='" + c.ano + "'";
        if (c.mes) sql += std::string(" AND Mes='") + c.mes + "'";
        auto v = Valor(sql);
        ASSERT_TRUE(v.has_value()) << sql;
        EXPECT_NEAR(*v, c.esperado, 1e-9) << sql;
    }
    // The published tables and the working copies agree on every known row.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin a JOIN wjMaxMin2100 b ON a.Ano=b.Ano AND a.Mes=b.Mes "
                     "WHERE a.MinGEN=b.MinGEN AND a.MinAUT=b.MinAUT AND a.MinEH=b.MinEH AND a.MinAA=b.MinAA "
                     "AND a.MinAP=b.MinAP AND a.MinCAR=b.MinCAR AND a.Maximo=b.Maximo"),
              (2026 - 1985 + 1) * 12);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin"), (2026 - 1985 + 1) * 12);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMinJub a JOIN wjMaxMinJub2100 b ON a.Ano=b.Ano "
                     "WHERE a.MinCon65=b.MinCon65 AND a.MinSin65=b.MinSin65 AND a.MinCon60=b.MinCon60 "
                     "AND a.MinSin60=b.MinSin60 AND a.Tope=b.Tope AND a.Sovi=b.Sovi"),
              2026 - 1985 + 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMinJub"), 2026 - 1985 + 1);
}

TEST_F(Instalacion, BasesCoverEveryMonthFrom1985To2100) {
    SQLite::Statement q(Db(), "SELECT MinGEN, MinAUT, MinEH, MinAA, MinAP, MinCAR, Maximo FROM wjMaxMin2100 "
                              "WHERE Ano=? AND Mes=?");
    int meses = 0;
    for (int ano = 1985; ano <= 2100; ++ano) {
        for (int mes = 1; mes <= 12; ++mes) {
            q.reset();
            q.bind(1, std::to_string(ano));
            q.bind(2, Dos(mes));
            ASSERT_TRUE(q.executeStep()) << ano << "-" << mes;
            const double maximo = q.getColumn(6).getDouble();
            for (int c = 0; c < 6; ++c) {
                ASSERT_FALSE(q.getColumn(c).isNull()) << ano << "-" << mes << " " << c;
                EXPECT_GT(q.getColumn(c).getDouble(), 0.0) << ano << "-" << mes << " " << c;
                EXPECT_LT(q.getColumn(c).getDouble(), maximo) << ano << "-" << mes << " " << c;
            }
            ++meses;
        }
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin2100"), meses);
    // Coal mining has no minimum of its own: the General minimum.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin2100 WHERE MinCAR<>MinGEN"), 0);
    // 2005-2009 no Agrario or domestic base is below the General minimum
    // (the printed domestic base of 2009, 714,00, is raised to 728,10).
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin2100 WHERE Ano>='2005' AND Ano<='2009' AND "
                     "(MinAA<MinGEN OR MinEH<MinGEN OR MinAP<MinGEN OR MinAUT<MinGEN)"),
              0);
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinEH FROM wjMaxMin2100 WHERE Ano='2008' AND Mes='06'"), 699.90);
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinEH FROM wjMaxMin2100 WHERE Ano='2009' AND Mes='06'"), 728.10);
    // From 2012 the Agrario and domestic employees are special systems of
    // the General scheme: the General minimum, month by month.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin WHERE Ano>='2012' AND (MinAA<>MinGEN OR MinEH<>MinGEN)"), 0);
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinAA FROM wjMaxMin WHERE Ano='2021' AND Mes='09'"), 1125.90);
    // The Agrario self-employed are inside the Autónomos regime from 2008.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin WHERE Ano>='2008' AND MinAP<>MinAUT"), 0);
    // Autónomos 2020 to August 2021: the 2019 amount stayed.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin WHERE Ano||Mes>='202001' AND Ano||Mes<='202108' "
                     "AND MinAUT<>944.40"),
              0);

    SQLite::Statement p(Db(), "SELECT MinCon65, MinSin65, MinCon60, MinSin60, Tope, Sovi FROM wjMaxMinJub2100 "
                              "WHERE Ano=?");
    for (int ano = 1985; ano <= 2100; ++ano) {
        p.reset();
        p.bind(1, std::to_string(ano));
        ASSERT_TRUE(p.executeStep()) << ano;
        for (int c = 0; c < 6; ++c) EXPECT_GT(p.getColumn(c).getDouble(), 0.0) << ano << " " << c;
        EXPECT_LT(p.getColumn(0).getDouble(), p.getColumn(4).getDouble()) << ano;
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMinJub2100"), 2100 - 1985 + 1);
}

TEST_F(Instalacion, IndexTablesCoverEveryYearTo2100) {
    struct Caso {
        const char* tabla;
        int desde;
    };
    for (const Caso c : {Caso{"wjIpc92", 1961}, Caso{"wjIpc2100", 2002}}) {
        for (int ano = c.desde; ano <= 2100; ++ano) {
            SQLite::Statement q(Db(), std::string("SELECT ANO,M01,M02,M03,M04,M05,M06,M07,M08,M09,M10,M11,M12 FROM ") +
                                          c.tabla + " WHERE Ano=" + std::to_string(ano));
            ASSERT_TRUE(q.executeStep()) << c.tabla << " " << ano;
            for (int m = 1; m <= 12; ++m) {
                ASSERT_FALSE(q.getColumn(m).isNull()) << c.tabla << " " << ano << " " << m;
                EXPECT_GT(q.getColumn(m).getDouble(), 0.0) << c.tabla << " " << ano << " " << m;
            }
        }
    }
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjIpc2100"), 2100 - 2002 + 1);
    // The older series goes on from December 2001 by INE's annual rate of
    // December 2002 (4,0 %), and from there as the current series does.
    EXPECT_NEAR(*Valor("SELECT M12 FROM wjIpc92 WHERE Ano=2002"), 136.978 * 1.040, 1e-9);
    EXPECT_NEAR(*Valor("SELECT M06 FROM wjIpc92 WHERE Ano=2050") / *Valor("SELECT M12 FROM wjIpc92 WHERE Ano=2002"),
                *Valor("SELECT M06 FROM wjIpc2100 WHERE Ano=2050") / 61.148, 1e-9);
    // One bridge row per reference month from January 2002.
    EXPECT_EQ(Cuenta("SELECT COUNT(DISTINCT AnoMes) FROM wjFicticios2100 WHERE AnoMes=Ano||Mes"), (2100 - 2002 + 1) * 12);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios2100 WHERE M00 IS NULL OR M01 IS NULL OR M12 IS NULL"), 0);
}

// The update index of a month is read from the tables the way the
// calculation reads it: the reference is the month 24 months before the
// last month of the window in wjIpc2100; months from 2002 divide it by
// their own index there, months of 2001 and earlier go through the bridge
// row of the reference month over wjIpc92. The result must be the ratio of
// the one continuous price series.
TEST_F(Instalacion, UpdateIndexFollowsTheContinuousSeries) {
    struct Caso {
        int anoHasta, mesHasta;  // last month of the window
        int ano, mes;            // month updated
    };
    const Caso casos[] = {
        {2009, 6, 1995, 3},  {2009, 6, 2001, 7},  {2009, 6, 2005, 11}, {2009, 6, 2000, 12},
        {2009, 6, 2002, 1},  {2009, 11, 1995, 11}, {2009, 1, 2001, 1},  {2009, 12, 2001, 12},
        {2009, 12, 2005, 2}, {2009, 12, 1995, 6},
        // Reference months after base 2006 ended, and projected.
        {2016, 6, 1995, 3},  {2016, 6, 2012, 5},   {2016, 6, 2011, 12}, {2028, 9, 2026, 1},
        {2028, 9, 2001, 4},  {2030, 3, 2020, 7},   {2030, 3, 1999, 2},
    };
    for (const auto& c : casos) {
        const std::string refAno = std::to_string(c.anoHasta - 2), refMes = Dos(c.mesHasta);
        const float ref = Sng("SELECT M" + refMes + " AS Dato FROM wjIpc2100 WHERE Ano=" + refAno);
        double indice = 0;
        if (c.ano > 2001) {
            indice = ref / Sng("SELECT M" + Dos(c.mes) + " FROM wjIpc2100 WHERE Ano=" + std::to_string(c.ano));
        } else {
            const std::string puente = (c.ano == 2001 ? "M" + Dos(c.mes) : std::string("M00"));
            const float v = Sng("SELECT " + puente + " FROM wjFicticios2100 WHERE AnoMes='" + refAno + refMes + "'");
            indice = v / Sng("SELECT M" + Dos(c.mes) + " FROM wjIpc92 WHERE Ano=" + std::to_string(c.ano));
        }
        const double esperado = F().Continua(c.anoHasta - 2, c.mesHasta) / F().Continua(c.ano, c.mes);
        EXPECT_GT(esperado, 1.0);
        EXPECT_NEAR(indice, esperado, 1e-6) << c.anoHasta << "-" << c.mesHasta << " " << c.ano << "-" << c.mes;
    }
}

TEST_F(Instalacion, EstimatesBeyondTheKnownFiguresFollowTheLastTwelveMonths) {
    // September 2026 over September 2025, base 2025 (see
    // NewerMonthsAreBase2025AsPublished).
    const double anual = 104.978 / 100.059;
    const double mensual = std::pow(anual, 1.0 / 12.0);
    EXPECT_NEAR(*Valor("SELECT M10 FROM wjIpc2100 WHERE Ano=2026"), 104.978 * mensual, 1e-9);
    EXPECT_NEAR(*Valor("SELECT M12 FROM wjIpc2100 WHERE Ano=2100"), 104.978 * std::pow(mensual, 74 * 12 + 3), 1e-6);

    auto redondeo = [](double x) { return std::round(x * 100.0) / 100.0; };
    const double maximo2027 = redondeo(5101.20 * anual);
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='2027' AND Mes='01'"), maximo2027);
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='2028' AND Mes='07'"),
                     redondeo(maximo2027 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinGEN FROM wjMaxMin2100 WHERE Ano='2027' AND Mes='12'"),
                     redondeo(1424.40 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT Tope FROM wjMaxMinJub2100 WHERE Ano='2027'"), redondeo(3359.60 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinCon65 FROM wjMaxMinJub2100 WHERE Ano='2027'"), redondeo(1256.60 * anual));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin WHERE Ano>'2026'"), 0);
    // 1996, a prorogued budget: the 1995 bases x 1,035.
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='1996' AND Mes='05'"),
                     redondeo(362190 * 1.035 / kPesetasPorEuro));
    // A missing SOVI (2010) is estimated from the nearest year with a figure,
    // the later on a tie (2011: 384,50), by the index of the Decembers before:
    // 384,50 x I(2009-12) / I(2010-12) = 384,50 x 73.496 / 75.692 (base 2025) = 373,34.
    EXPECT_DOUBLE_EQ(*Valor("SELECT Sovi FROM wjMaxMinJub WHERE Ano='2010'"), redondeo(384.50 * 73.496 / 75.692));
}

// What the builder reports as not published: the cells that a rule fills
// (the changed schemes, a prorogued budget, a figure the source derived),
// and none of the printed ones.
TEST(ConstruirInstalacion, ReportMarksTheCellsFilledByARule) {
    std::ifstream informe(JUB_INFORME_INSTALACION);
    ASSERT_TRUE(informe.good());
    std::map<std::string, std::string> estado;  // "table,column,from" -> status
    std::string linea;
    std::getline(informe, linea);
    while (std::getline(informe, linea)) {
        std::vector<std::string> c;
        std::stringstream campos(linea);
        std::string campo;
        for (int i = 0; i < 6 && std::getline(campos, campo, ','); ++i) c.push_back(campo);
        ASSERT_EQ(c.size(), 6u) << linea;
        estado[c[0] + "," + c[1] + "," + c[2]] = c[5];
    }
    const std::pair<const char*, const char*> marcadas[] = {
        {"wjMaxMin,MinAA,2012-01", "derived"},   {"wjMaxMin,MinEH,2014-01", "derived"},
        {"wjMaxMin,MinEH,2009-01", "derived"},   {"wjMaxMin,MinAP,2014-01", "derived"},
        {"wjMaxMin,MinAUT,2020-01", "derived"},  {"wjMaxMin,MinAUT,2023-01", "estimated"},
        {"wjMaxMin,MinAP,2026-01", "estimated"}, {"wjMaxMin,MinGEN,2021-01", "derived"},
        {"wjMaxMinJub,MinSin65,2018", "derived"}, {"wjMaxMinJub,Sovi,2010", "estimated"},
        {"wjMaxMinJub,Sovi,2022", "estimated"},
    };
    for (const auto& [celda, esperado] : marcadas) EXPECT_EQ(estado[celda], esperado) << celda;
    for (const char* impresa : {"wjMaxMin,MinGEN,2012-01", "wjMaxMin,Maximo,2018-08", "wjMaxMin,MinEH,2012-01",
                                "wjMaxMin,MinAUT,2022-01", "wjMaxMin,MinAA,2011-01", "wjMaxMinJub,MinCon65,2018",
                                "wjMaxMinJub,Tope,2011", "wjMaxMinJub,Sovi,2026", "wjMaxMin,MinGEN,2021-09"})
        EXPECT_EQ(estado.count(impresa), 0u) << impresa;
}

// The reference README lists every amount the builder reports as derived or
// estimated (the coal-mining column is described there as a whole).
TEST(ConstruirInstalacion, ReadmeListsEveryDerivedOrEstimatedAmount) {
    std::ifstream leeme(kDatos / "README.md");
    std::stringstream ss;
    ss << leeme.rdbuf();
    const std::string texto = ss.str();
    std::ifstream informe(JUB_INFORME_INSTALACION);
    ASSERT_TRUE(informe.good());
    std::string linea;
    std::getline(informe, linea);  // header
    int filas = 0;
    while (std::getline(informe, linea)) {
        std::vector<std::string> c;
        std::stringstream campos(linea);
        std::string campo;
        for (int i = 0; i < 6 && std::getline(campos, campo, ','); ++i) c.push_back(campo);
        ASSERT_EQ(c.size(), 6u) << linea;
        if (c[1] == "MinCAR") continue;
        ++filas;
        const std::string periodo = c[2] == c[3] ? c[2] : c[2] + " to " + c[3];
        const std::string fila = "| " + c[0] + " | " + c[1] + " | " + periodo + " | " + c[4] + " | " + c[5] + " |";
        EXPECT_NE(texto.find(fila), std::string::npos) << fila;
    }
    EXPECT_GT(filas, 0);
}

// A damaged data folder builds nothing and leaves no file behind.
TEST(ConstruirInstalacion, MissingFiguresFailWithoutLeavingAFile) {
    const fs::path dir = fs::temp_directory_path() / ("jub_instalacion_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "datos");
    for (const auto& e : fs::directory_iterator(kDatos)) fs::copy_file(e.path(), dir / "datos" / e.path().filename());
    // Drop the index of one month of 1990 from the base 1992 series.
    {
        std::ifstream in(kDatos / "cpi_base1992_monthly.csv");
        std::ofstream out(dir / "datos" / "cpi_base1992_monthly.csv", std::ios::trunc);
        std::string linea;
        while (std::getline(in, linea))
            if (linea.rfind("1990,4,", 0) != 0) out << linea << "\n";
    }
    const fs::path salida = dir / "JubilmatInst.mdb";
    const std::string orden = std::string("\"") + JUB_CONSTRUIR_INSTALACION + "\" \"" + (dir / "datos").string() +
                              "\" \"" + salida.string() + "\" > \"" + (dir / "salida.txt").string() + "\" 2>&1";
    EXPECT_NE(std::system(orden.c_str()), 0);
    EXPECT_FALSE(fs::exists(salida));
    EXPECT_FALSE(fs::exists(salida.string() + ".tmp"));
    std::ifstream mensaje(dir / "salida.txt");
    std::stringstream ss;
    ss << mensaje.rdbuf();
    EXPECT_NE(ss.str().find("1990-04"), std::string::npos) << ss.str();

    // The same folder with the month put back builds the file.
    fs::copy_file(kDatos / "cpi_base1992_monthly.csv", dir / "datos" / "cpi_base1992_monthly.csv",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(std::system(orden.c_str()), 0);
    EXPECT_TRUE(fs::exists(salida));
    fs::remove_all(dir);
}

}  // namespace
