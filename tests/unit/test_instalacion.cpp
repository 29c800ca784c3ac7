// The installation database built by the build, checked against the
// reference figures it comes from.
#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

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
    std::map<int, double> base92, base01, base06;
    std::map<int, double> tasa2002;
    Fuentes() {
        for (auto& f : LeerCsv("cpi_base1992_monthly.csv"))
            base92[std::stoi(f["year"]) * 100 + std::stoi(f["month"])] = std::stod(f["index"]);
        for (auto& f : LeerCsv("cpi_recent_monthly.csv")) {
            const int k = std::stoi(f["year"]) * 100 + std::stoi(f["month"]);
            if (f["base"] == "2001") base01[k] = std::stod(f["index"]);
            if (f["base"] == "2006") base06[k] = std::stod(f["index"]);
        }
        for (auto& f : LeerCsv("cpi_2002_annual_rates.csv"))
            tasa2002[std::stoi(f["month"])] = std::stod(f["annual_rate_percent"]);
    }

    // One continuous price series in terms of base 2006: the months of 2001
    // from INE's annual rate of each 2002 month; base 1992 linked at
    // December 2001; after November 2007 the monthly change of the last
    // twelve known months.
    double Continua(int ano, int mes) const {
        if (ano * 100 + mes > 200711) {
            const double g = std::pow(base06.at(200711) / base06.at(200611), 1.0 / 12.0);
            const int meses = (ano - 2007) * 12 + mes - 11;
            return base06.at(200711) * std::pow(g, meses);
        }
        if (ano >= 2002) return base06.at(ano * 100 + mes);
        if (ano == 2001) return base06.at(200200 + mes) / (1.0 + tasa2002.at(mes) / 100.0);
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
    // Last known index November 2007: 31/12 of that year plus two.
    EXPECT_EQ(q.getColumn(1).getString(), "31/12/2009");
    for (const char* t : {"wjDatosPerson", "wjPeriodos", "wjBases"})
        EXPECT_EQ(Cuenta(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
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

    // Base 2006 as far as it was known at the release (November 2007), in
    // the published series and in the working copy.
    int conocidos = 0;
    for (const auto& [k, v] : F().base06) {
        if (k > 200711) continue;
        ++conocidos;
        const std::string donde = " WHERE Ano=" + std::to_string(k / 100);
        EXPECT_EQ(Valor("SELECT M" + Dos(k % 100) + " FROM wjIPC06" + donde), v) << k;
        EXPECT_EQ(Valor("SELECT M" + Dos(k % 100) + " FROM wjIpc2100" + donde), v) << k;
    }
    EXPECT_EQ(conocidos, 71);
    // Later months were not published on 1 January 2008.
    EXPECT_FALSE(Valor("SELECT M12 FROM wjIPC06 WHERE Ano=2007").has_value());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjIPC06 WHERE Ano>2007"), 0);
    EXPECT_NE(Valor("SELECT M12 FROM wjIpc2100 WHERE Ano=2007"), std::optional<double>(F().base06.at(200712)));
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios"), 71);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjFicticios WHERE AnoMes='200712'"), 0);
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
              (2008 - 1985 + 1) * 12);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin"), (2008 - 1985 + 1) * 12);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMinJub a JOIN wjMaxMinJub2100 b ON a.Ano=b.Ano "
                     "WHERE a.MinCon65=b.MinCon65 AND a.MinSin65=b.MinSin65 AND a.MinCon60=b.MinCon60 "
                     "AND a.MinSin60=b.MinSin60 AND a.Tope=b.Tope AND a.Sovi=b.Sovi"),
              2008 - 1985 + 1);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMinJub"), 2008 - 1985 + 1);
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
    // From 2005 no minimum or single base is below the General minimum.
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM wjMaxMin2100 WHERE Ano>='2005' AND "
                     "(MinAA<MinGEN OR MinEH<MinGEN OR MinAP<MinGEN OR MinAUT<MinGEN)"),
              0);
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinEH FROM wjMaxMin2100 WHERE Ano='2008' AND Mes='06'"), 699.90);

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
                *Valor("SELECT M06 FROM wjIpc2100 WHERE Ano=2050") / 89.654, 1e-9);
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
    const double anual = 104.959 / 100.855;  // November 2007 over November 2006, base 2006
    const double mensual = std::pow(anual, 1.0 / 12.0);
    EXPECT_NEAR(*Valor("SELECT M12 FROM wjIpc2100 WHERE Ano=2007"), 104.959 * mensual, 1e-9);
    EXPECT_NEAR(*Valor("SELECT M12 FROM wjIpc2100 WHERE Ano=2100"), 104.959 * std::pow(mensual, 93 * 12 + 1),
                1e-6);

    auto redondeo = [](double x) { return std::round(x * 100.0) / 100.0; };
    const double maximo2009 = redondeo(3074.10 * anual);
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='2009' AND Mes='01'"), maximo2009);
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='2010' AND Mes='07'"),
                     redondeo(maximo2009 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinGEN FROM wjMaxMin2100 WHERE Ano='2009' AND Mes='12'"),
                     redondeo(699.90 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT Tope FROM wjMaxMinJub2100 WHERE Ano='2009'"), redondeo(2384.51 * anual));
    EXPECT_DOUBLE_EQ(*Valor("SELECT MinCon65 FROM wjMaxMinJub2100 WHERE Ano='2009'"), redondeo(658.75 * anual));
    // 1996, a prorogued budget: the 1995 bases x 1,035.
    EXPECT_DOUBLE_EQ(*Valor("SELECT Maximo FROM wjMaxMin2100 WHERE Ano='1996' AND Mes='05'"),
                     redondeo(362190 * 1.035 / kPesetasPorEuro));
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
