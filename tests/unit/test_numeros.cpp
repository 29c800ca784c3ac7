/*
 * Pins down how numbers become Spanish-style text and back, and how they are rounded. Most tests
 * walk a table of inputs and expected results and stream the input into each check, so a failing
 * row names itself and the loop goes on. Two fast writers, for hundredths and for whole numbers
 * with thousands, have no expected texts of their own: they must agree with Formato, so a change
 * to Formato changes what they are held to. The last tests cover exact decimals and integer cents,
 * where binary fractions would drift.
 */
#include <gtest/gtest.h>

#include "startup/numeros.h"

using namespace jub;

TEST(Numeros, FormatPatterns) {
    struct Caso {
        double valor;
        const char* patron;
        const char* esperado;
    } casos[] = {
        {1234.5, "###,###,##0.00", "1.234,50"},
        {1234567.891, "###,###,##0.00", "1.234.567,89"},
        {0, "###,###,##0.00", "0,00"},
        {0.5, "###,##0.00", "0,50"},
        {999999.995, "###,##0.00", "1.000.000,00"},
        {1234, "#,##0", "1.234"},
        {999, "#,##0", "999"},
        {1234.565, "#,##0.00", "1.234,57"},  // half away from zero
        {100, "##0.00", "100,00"},
        {62.5, "##0.00", "62,50"},
        {7.125, "#0.00", "7,13"},
        {12.3456, "###0.00", "12,35"},
        {5475, "####0", "5475"},
        {12345.5, "####0", "12346"},
        {5475.25, "####0.00", "5475,25"},
        {2.5, "##0", "3"},
        {3.5, "##0", "4"},
        {-2.5, "##0", "-3"},
        {1234567, "######0", "1234567"},
        {1234.005, "######0.00", "1234,01"},
        {1.0234567, "0.0000000", "1,0234567"},
        {1, "0.0000000", "1,0000000"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {-0.001, "#0.00", "0,00"},
    };
    // Patterns use a comma for thousands and a point for decimals, while the output swaps them.
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. The pattern sets a minimum
    // width, not a maximum: 999999.995 under ###,##0.00 grows to 1.000.000,00. A value that rounds
    // to zero loses its sign, as -0.001 does.
    for (const auto& c : casos) {
        EXPECT_EQ(Formato(c.valor, c.patron), c.esperado) << c.valor << " " << c.patron;
    }
}

TEST(Numeros, FormatOfASingleUsesTheValueAPersonReads) {
    // 1.005f is stored as 1.00499999..., but it reads 1,005 and a format
    // pattern rounds that half away from zero.
    EXPECT_EQ(Formato(1.005f, "#0.00"), "1,01");
    EXPECT_EQ(Formato(1023.4567f, "###,###,##0.00"), "1.023,46");
    EXPECT_EQ(Formato(400.5f, "###,##0.00"), "400,50");
    EXPECT_EQ(Formato(5475, "####0"), "5475");
}

// The text holds at most seven significant figures. 9999999 still fits and is written plainly,
// while 16777216 has eight and turns into 1,677722E+07. Negative zero is written without its sign.
TEST(Numeros, DefaultTextOfASingle) {
    struct Caso {
        float valor;
        const char* esperado;
    } casos[] = {
        {400.5f, "400,5"}, {100.0f, "100"}, {0.0f, "0"}, {-3.25f, "-3,25"},
        {1.0f / 3.0f, "0,3333333"}, {62.5f, "62,5"}, {1234567.0f, "1234567"},
        {12345678.0f, "1,234568E+07"}, {0.1f, "0,1"}, {1023.45f, "1023,45"},
        {9999999.0f, "9999999"}, {-13949.0f, "-13949"}, {-0.0f, "0"}, {16777216.0f, "1,677722E+07"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoPorDefecto(c.valor), c.esperado) << c.valor;
    // As a double the sum is 0.30000000000000004, and the default text must drop that tail.
    EXPECT_EQ(TextoPorDefecto(0.1 + 0.2), "0,3");
}

TEST(Numeros, ReadingBack) {
    struct Caso {
        const char* texto;
        double esperado;
    } casos[] = {
        {"1.234,50", 1234.5}, {"400,5", 400.5}, {"100", 100}, {"-3", -3}, {" 62,5 ", 62.5},
        {"0,0000001", 0.0000001}, {"1.234.567,89", 1234567.89},
    };
    for (const auto& c : casos) {
        auto v = LeerNumero(c.texto);
        // ASSERT and not EXPECT, because the next line dereferences the result and an empty one
        // must end the test first.
        ASSERT_TRUE(v) << c.texto;
        EXPECT_DOUBLE_EQ(*v, c.esperado) << c.texto;
    }
    // Blanks around a number are accepted, as in " 62,5 " above, but not inside it. A second
    // comma, a second sign, a lone comma or trailing letters make the whole text invalid; no
    // leading part is salvaged.
    for (const char* malo : {"", " ", "abc", "12a", "1,2,3", "--1", ",", "1 2"}) {
        EXPECT_FALSE(LeerNumero(malo)) << '"' << malo << '"';
    }
    // Whole numbers are read exactly up to fifteen figures, and beyond.
    EXPECT_EQ(LeerNumero("123.456.789.012.345"), 123456789012345.0);
    // Nineteen figures exceed what a double holds exactly, so both sides must land on the same
    // nearest double.
    EXPECT_EQ(LeerNumero("1234567890123456789"), 1234567890123456789.0);
    EXPECT_EQ(LeerSng("16777217"), 16777216.0f);  // the nearest float, as parsing gives
    EXPECT_EQ(LeerSng("1.234,56"), 1234.56f);
    // The round trip is not lossless. Seven figures give 0,3333333, which reads back as
    // 0.3333333f, a slightly smaller float than 1.0f / 3.0f.
    EXPECT_EQ(*LeerSng(TextoPorDefecto(1.0f / 3.0f)), 0.3333333f);
}

TEST(Numeros, HundredthsWrittenAsTheGeneralPatternWritesThem) {
    // The step of 7 shares no factor with 100, so the loop meets every pair of final digits on
    // both sides of zero.
    for (std::int32_t c = -20000; c <= 20000; c += 7) EXPECT_EQ(TextoCentesimas(c), Formato(c / 100.0, "#0.00")) << c;
    // These are the awkward cases: one-digit cents that need a padding zero, -1, whose sign must
    // survive a zero whole part (-0,01), and values at the ends of the 32-bit range.
    for (std::int32_t c : {0, 7, 10, 99, 100, 5000, 10000, -1, 2147483647, -2147483647})
        EXPECT_EQ(TextoCentesimas(c), Formato(c / 100.0, "#0.00")) << c;
}

TEST(Numeros, WholeNumbersWithThousandsAsTheGeneralPatternWritesThem) {
    // Up to 2^53 every whole number has an exact double, so the cast for Formato loses nothing and
    // both texts describe the same value.
    for (std::int64_t v : {0LL, 7LL, 999LL, 1000LL, 12345LL, 999999LL, 1000000LL, 1234567LL, -1LL, -1000LL, -987654321LL,
                           (1LL << 53) - 1, 1LL << 53, -(1LL << 53)})
        EXPECT_EQ(TextoMiles(v), Formato(static_cast<double>(v), "###,###,##0")) << v;
    // 997 shares no factor with 1000, so the steps run through every three-digit ending, including
    // groups with inner zeros such as -2.999.003.
    for (std::int64_t v = -3000000; v <= 3000000; v += 997)
        EXPECT_EQ(TextoMiles(v), Formato(static_cast<double>(v), "###,###,##0")) << v;
}

TEST(Numeros, RoundingHalfToEven) {
    // The two expected columns, par (half to even) and alejando (half away from zero), can differ
    // only at a tie: 2.5 gives 2 and 3, while 3.5 gives 4 in both. A tie is judged on the decimal
    // a person reads: 2.675 is stored slightly below that, yet it rounds to 2.68.
    struct Caso {
        double valor;
        int decimales;
        double par;
        double alejando;
    } casos[] = {
        {2.5, 0, 2, 3},          {3.5, 0, 4, 4},          {-2.5, 0, -2, -3},
        {0.125, 2, 0.12, 0.13},  {0.135, 2, 0.14, 0.14},  {2.675, 2, 2.68, 2.68},
        {2.665, 2, 2.66, 2.67},  {1023.4567, 2, 1023.46, 1023.46},
        {10.5, 0, 10, 11},       {11.5, 0, 12, 12},       {29.995, 2, 30, 30},
        {1.23, 5, 1.23, 1.23},   {0.0049, 2, 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_DOUBLE_EQ(Redondear(c.valor, c.decimales), c.par) << c.valor;
        EXPECT_DOUBLE_EQ(RedondearAlejando(c.valor, c.decimales), c.alejando) << c.valor;
        EXPECT_FLOAT_EQ(RedondearSng(static_cast<float>(c.valor), c.decimales), static_cast<float>(c.par))
            << c.valor;
    }
    // Single rounding to cents keeps the nearest float of the rounded decimal.
    EXPECT_EQ(RedondearSng(1234.565f, 2), 1234.56f);
    // 1234.565f is stored near 1234.56494 but counts as a tie, so the two rules part here: .56 is
    // the even cent and .57 the one away from zero.
    EXPECT_EQ(RedondearAlejandoSng(1234.565f, 2), 1234.57f);
}

TEST(Numeros, DefaultTextRoundsTheSinglesOwnValueOnce) {
    // The Single nearest 110,69194 is 110,6919479...; its shortest text is
    // 110,69195, whose second rounding would give 110,692.
    EXPECT_EQ(TextoPorDefecto(110.69194f), "110,6919");
    EXPECT_EQ(TextoPorDefecto(1023.45f), "1023,45");
}

// De takes a float as the short decimal it reads as, not as its binary value. In the first row
// 4639.82 x 86 / 100 is 3990.2452, which rounds to 3990.25; starting from 3990.245 the even rule
// would give 3990.24.
TEST(Numeros, ExactDecimalProductsRoundOnceOnTheExactValue) {
    struct Caso {
        float cantidad, porcentaje;
        bool alejando;
        const char* esperado;
    } casos[] = {
        {4639.82f, 86.0f, false, "3990.25"},  // 3990,2452: the float product says 3990,245
        {537.3f, 75.0f, true, "402.98"},      // 402,975 exactly: a half cent away from zero
        {478.97f, 50.0f, false, "239.48"},    // 239,485 exactly: a half cent to the even cent
        {485.71f, 50.0f, false, "242.86"},    // 242,855 exactly: to the even cent, upwards
        {485.71f, 50.0f, true, "242.86"},
        {100.05f, 50.0f, false, "50.02"},     // 50,025
        {100.05f, 50.0f, true, "50.03"},
        {-100.05f, 50.0f, true, "-50.03"},
    };
    for (const auto& c : casos) {
        // Product and division by 100 keep every digit, and Redondeado comes last as the only
        // rounding. Rounding any earlier could create or hide a half cent.
        const DecimalExacto r = (DecimalExacto::De(c.cantidad) * DecimalExacto::De(c.porcentaje))
                                    .EntreCien()
                                    .Redondeado(2, c.alejando);
        EXPECT_EQ(r.Texto(), c.esperado) << c.cantidad << " x " << c.porcentaje << "%";
    }
    EXPECT_EQ((DecimalExacto::Unidades(100) - DecimalExacto::De(33.33f)).Texto(), "66.67");
    // The second argument is the number of decimals: 5 units of a thousandth are 0.005.
    EXPECT_EQ(DecimalExacto::Unidades(5, 3).Texto(), "0.005");
    // Nothing is trimmed here, unlike in TextoPorDefecto: De keeps all the figures needed to
    // identify the double.
    EXPECT_EQ(DecimalExacto::De(0.1 + 0.2).Texto(), "0.30000000000000004");
}

TEST(Numeros, CentsAreReadExactlyAndASumOverADivisorRoundsHalfToEven) {
    EXPECT_EQ(LeerCentimos("1.047,29"), 104729);
    EXPECT_EQ(LeerCentimos(" 0,07 "), 7);
    EXPECT_EQ(LeerCentimos("-3"), -300);
    EXPECT_FALSE(LeerCentimos("abc"));
    // A thousand totals of 0,10 add up to exactly 100,00 (a float sum does not).
    std::int64_t suma = 0;
    float flotante = 0;
    for (int i = 0; i < 1000; ++i) {
        suma += *LeerCentimos("0,10");
        flotante += 0.1f;
    }
    EXPECT_EQ(DeCentimos(suma), 100.0);
    // Shows that the float sum really drifts, so the exact result above is owed to adding integer
    // cents.
    EXPECT_NE(flotante, 100.0f);
    struct Caso {
        std::int64_t suma;
        int divisor;
        float esperado;
    } casos[] = {
        {210000105, 210, 10000.00f},  // 10.000,005: a half cent, to the even cent
        {210000315, 210, 10000.02f},  // 10.000,015: upwards to the even cent
        {210000, 28, 75.0f},          // 2.100,00 over 28
        {100, 3, 0.33f},
        {200, 3, 0.67f},
        {-210000105, 210, -10000.00f},
    };
    // The sum is in cents and the quotient comes back in whole units. 210000105 / 210 is 1000000.5
    // cents, which goes to the even 1000000 and so to 10000.00; 210000315 / 210 is 1000001.5 and
    // goes up to 1000002.
    for (const auto& c : casos) EXPECT_EQ(CocienteCentimos(c.suma, c.divisor), c.esperado) << c.suma << "/" << c.divisor;
}
