/*
 * Checks the chain that leads from a retirement date to the regulatory base. The date fixes how
 * many months of bases count and which months they are, and that count gives the divisor. Each
 * month's base is updated by a factor into a total, and the totals are summed and divided. Each
 * link is tested on its own with literal values, so a failure points to one step.
 */
#include <gtest/gtest.h>

#include "engine/bases.h"
#include "engine/scenario/clsSupuesto.h"
#include "startup/mensajes.h"

using namespace jub;

namespace {
// Dereferences the parse result unchecked, so pass only valid dd/mm/yyyy literals.
Fecha F(const char* t) { return *Fecha::leer(t); }
}  // namespace

// Several rows come in pairs on either side of a change: 31/07/1985 still gives 24 months and
// 01/08/1985 already gives 60.
TEST(VentanaBases, MonthsByRetirementDate) {
    struct Caso {
        const char* fecha;
        int meses;
    } casos[] = {{"31/07/1985", 24}, {"01/08/1985", 60}, {"31/07/1986", 60}, {"01/08/1986", 72},
                 {"01/08/1987", 84}, {"01/08/1988", 96}, {"04/08/1997", 96}, {"05/08/1997", 108},
                 {"31/12/1997", 108}, {"01/01/1998", 120}, {"15/06/1999", 132}, {"15/06/2000", 144},
                 {"31/12/2001", 156}, {"01/01/2002", 180}, {"31/12/2100", 180}};
    for (const auto& c : casos) EXPECT_EQ(MesesVentanaBases(F(c.fecha)), c.meses) << c.fecha;
}

// The window ends in the month before retirement, unless retirement falls on the last day of its
// month, which then counts. So 30/01/2009 ends in 12/2008 but 31/01/2009 ends in 1/2009;
// 28/02/2009 and 29/02/2008 check the length of February.
TEST(VentanaBases, FirstAndLastMonth) {
    struct Caso {
        const char* fecha;
        int mesDesde, anoDesde, mesHasta, anoHasta;
    } casos[] = {
        {"31/01/2009", 2, 1994, 1, 2009},
        {"30/01/2009", 1, 1994, 12, 2008},
        {"15/01/2010", 1, 1995, 12, 2009},
        {"29/02/2008", 3, 1993, 2, 2008},
        {"28/02/2009", 3, 1994, 2, 2009},
        {"31/07/1985", 8, 1983, 7, 1985},  // 24 months, retiring on the last day of the month
    };
    for (const auto& c : casos) {
        clsSupuesto s;
        s.fJubilacion(F(c.fecha));
        s.CalcularMesDesdeMesHasta();
        EXPECT_EQ(s.BasesMesDesde, c.mesDesde) << c.fecha;
        EXPECT_EQ(s.BasesAnoDesde, c.anoDesde) << c.fecha;
        EXPECT_EQ(s.BasesMesHasta, c.mesHasta) << c.fecha;
        EXPECT_EQ(s.BasesAnoHasta, c.anoHasta) << c.fecha;
        // Counts both end months, hence the + 1: 2/1994 to 1/2009 is 15 * 12 + 1 - 2 + 1 = 180.
        const int meses = (s.BasesAnoHasta - s.BasesAnoDesde) * 12 + s.BasesMesHasta - s.BasesMesDesde + 1;
        EXPECT_EQ(meses, s.MesesVentana()) << c.fecha;
    }
}

TEST(VentanaBases, DivisorIsFourteenTwelfths) {
    const int meses[] = {24, 60, 72, 84, 96, 108, 120, 132, 144, 156, 180};
    const int divisores[] = {28, 70, 84, 98, 112, 126, 140, 154, 168, 182, 210};
    // These counts are multiples of 12, so the division is exact (180 * 14 / 12 = 210) and
    // rounding plays no part.
    for (std::size_t i = 0; i < std::size(meses); ++i) EXPECT_EQ(DivisorBases(meses[i]), divisores[i]);
    EXPECT_EQ(DivisorBases(3), 4);   // 3.5 goes to the even 4
    EXPECT_EQ(DivisorBases(9), 10);  // 10.5 goes to the even 10
}

// 1000 x 1,0234567 is 1023,4567, which rounding would turn into 1.023,46. A blank or non-numeric
// base gives an empty total, while a typed 0 gives 0,00.
TEST(TotalBase, TruncatedToCentsNotRounded) {
    struct Caso {
        const char* base;
        const char* porcen;
        const char* total;
    } casos[] = {
        {"1000,00", "1,0234567", "1.023,45"},
        {"1.000,00", "1,0234567", "1.023,45"},
        {"2999,99", "1", "2.999,99"},
        {"1234,56", "1,0000000", "1.234,56"},
        {"0,01", "1,9999999", "0,01"},
        {"0", "1,5", "0,00"},
        {"3074,10", "1,3517012", "4.155,26"},
        {"", "1,2", ""},
        {"   ", "1,2", ""},
        {"abc", "1,2", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(TotalBase(c.base, c.porcen), c.total) << c.base << " x " << c.porcen;
}

TEST(BaseReguladora, SumOverDivisorRoundedToEvenCent) {
    clsSupuesto s;
    s.BasesDivisor = 28;
    for (int i = 0; i < 24; ++i) {
        FilaBase f;
        // Blank months add nothing to the sum, yet the divisor stays at 28: 2100 / 28 = 75.
        f.Total = i < 21 ? "100,00" : "";  // 21 months of 100: 2100,00; 3 months blank
        s.rsBases.filas().push_back(f);
    }
    s.CalcularBaseReguladora();
    EXPECT_EQ(s.BasesSuma, 2100.0f);
    EXPECT_EQ(s.BaseReguladora, 75.0f);

    // 1.000,25 + 1.000,00 over 4 = 500,0625 → 500,06.
    clsSupuesto t;
    t.BasesDivisor = 4;
    FilaBase a, b;
    a.Total = "1.000,25";
    b.Total = "1.000,00";
    t.rsBases.filas() = {a, b};
    t.CalcularBaseReguladora();
    EXPECT_FLOAT_EQ(t.BaseReguladora, 500.06f);
}

TEST(BaseReguladora, ZeroDivisorIsReportedAndLeavesTheBase) {
    Grabadora g;
    EstablecerDialogo(&g);
    clsSupuesto s;
    s.BaseReguladora = 12.5f;
    s.CalcularBaseReguladora();
    // Detached before the assertions, because ASSERT_EQ can leave the test early and g dies with
    // it.
    EstablecerDialogo(nullptr);
    EXPECT_EQ(s.BaseReguladora, 12.5f);
    ASSERT_EQ(g.mensajes.size(), 1u);
    EXPECT_EQ(g.mensajes[0].tipo, Grabadora::Tipo::Error);
}
