/*
 * Checks the date type as a count of days: text is parsed strictly into a serial, arithmetic works
 * on that serial, and text or parts are derived back from it. The empty date holds serial 0, one
 * below 1 January of year 1, so it sorts first without a special case.
 */
#include <gtest/gtest.h>

#include "startup/fecha.h"

using jub::Fecha;

TEST(Fecha, EmptyDateIsDayZeroAndEarlierThanAnyRealDate) {
    Fecha vacia;
    EXPECT_TRUE(vacia.vacia());
    EXPECT_EQ(vacia.serie(), 0);
    EXPECT_EQ(vacia.texto(), "");
    EXPECT_LT(vacia, Fecha::desdeAMD(1, 1, 1));
    EXPECT_EQ(Fecha::desdeAMD(1, 1, 1).serie(), 1);
}

TEST(Fecha, TextRoundTripAndSortKey) {
    const char* casos[] = {"05/03/1950", "29/02/2008", "31/12/2100", "01/01/1900", "28/02/2100", "29/02/2000"};
    for (const char* t : casos) {
        auto f = Fecha::leer(t);
        // A refused text must stop the test here, because the next line dereferences the result.
        ASSERT_TRUE(f) << t;
        EXPECT_EQ(f->texto(), t);
    }
    EXPECT_EQ(Fecha::leer("05/03/1950")->clave(), "19500305");
    EXPECT_EQ(jub::ClaveOrden("05/03/1950"), "19500305");
}

TEST(Fecha, ReadingRefusesOtherShapesAndImpossibleDays) {
    // Nothing is trimmed or padded: day and month need two digits, the year four, and the
    // separator must be a slash.
    const char* malos[] = {"", "5/3/1950", "05-03-1950", "05/03/50", "31/04/2008", "29/02/2007",
                           "29/02/2100", "00/01/2000", "01/00/2000", "01/13/2000", "1_/06/1960",
                           "__/__/____", " 05/03/1950", "05/03/1950 "};
    for (const char* t : malos) EXPECT_FALSE(Fecha::leer(t)) << '"' << t << '"';
}

TEST(Fecha, DifferenceIsDaysAndPeriodsCountInclusively) {
    auto a = *Fecha::leer("01/01/2008");
    auto b = *Fecha::leer("31/12/2008");
    EXPECT_EQ(b - a + 1, 366);
    EXPECT_EQ((*Fecha::leer("01/03/2100") - *Fecha::leer("28/02/2100")), 1);  // Gregorian: no 29/02/2100
    EXPECT_EQ((a + 31).texto(), "01/02/2008");
    EXPECT_EQ((a - 1).texto(), "31/12/2007");
}

TEST(Fecha, BuildingRollsOverLikeTheCalendar) {
    // Months are carried into the year first, then days: month 14 of 2008 is February 2009, whose
    // day 31 is 28 + 3, giving 03/03/2009. Month 0 is the previous December and day 0 the last day
    // of the previous month.
    struct Caso {
        int a, m, d;
        const char* esperado;
    } casos[] = {
        {2009, 2, 29, "01/03/2009"}, {2008, 2, 29, "29/02/2008"}, {2008, 3, 0, "29/02/2008"},
        {2007, 3, 0, "28/02/2007"},  {2008, 13, 1, "01/01/2009"}, {2008, 0, 1, "01/12/2007"},
        {2008, 1, 0, "31/12/2007"},  {2008, 14, 31, "03/03/2009"}, {2008, -1, 15, "15/11/2007"},
        {2010, 4, 31, "01/05/2010"}, {2008, 1, 32, "01/02/2008"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Fecha::desdeAMD(c.a, c.m, c.d).texto(), c.esperado) << c.a << '-' << c.m << '-' << c.d;
    }
}

TEST(Fecha, PartsOfADate) {
    auto f = *Fecha::leer("15/06/1960");
    EXPECT_EQ(f.dia(), 15);
    EXPECT_EQ(f.mes(), 6);
    EXPECT_EQ(f.ano(), 1960);
}
