/*
 * Table-driven checks of widgets::readNumber and widgets::wlListModel. readNumber is expected to
 * skip leading blanks and read the longest decimal prefix. It stops at a comma, a second point, an
 * 'x' or an incomplete exponent. Text with no digits, inf, nan or an overflowing value gives
 * noNumberValue. The model is expected to hold exactly three names and to give an empty string for
 * any index outside 0 to 2.
 */
#include "app/widgets.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(ReadNumber, TakesTheLongestDecimalNumberAtTheStart)
{
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"90", 90.0},
        {"0.45", 0.45},
        {"12abc", 12.0},
        {" 1e2", 100.0},
        {"\t 7", 7.0},
        {"0,5", 0.0},
        {"-2.5", -2.5},
        {"+3", 3.0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5.0},
        {"5.e1", 50.0},
        {"1E-2", 0.01},
        {"2e+3", 2000.0},
        {"1e", 1.0},
        {"1e+", 1.0},
        {"2.5ex", 2.5},
        {"1.2.3", 1.2},
        {"0x10", 0.0},
        {"1 2", 1.0},
        {"1,000", 1.0},
        {"007", 7.0},
        {"1e-400", 0.0},
        {"          ", widgets::noNumberValue},
    };
    // The quoted text streams after a failure, so each table row names itself.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(widgets::readNumber(c.text), c.value) << "\"" << c.text << "\"";
}

TEST(ReadNumber, TextWithoutANumberGivesTheNoNumberValue)
{
    // Pinning noNumberValue at zero means "0,5", "1e-400" and the no-number texts all expect the
    // same result.
    EXPECT_EQ(widgets::noNumberValue, 0.0);
    const std::string cases[] = {
        "", "   ", "abc", "-", "+", ".", "-.", ".e5", "e5", ",5", "inf", "nan", "- 1", "1e999", "-1e999",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(widgets::readNumber(text), widgets::noNumberValue) << "\"" << text << "\"";
}

TEST(ReadNumber, TheLargestDoublesStillRead)
{
    // The largest finite double written out must read back exactly, not be refused as an overflow
    // the way "1e999" is.
    EXPECT_EQ(widgets::readNumber("1.7976931348623157e308"), std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isfinite(widgets::readNumber("-1.7976931348623157e308")));
}

TEST(WlListModel, NamesTheThreeLoadKinds)
{
    struct Case {
        int index;
        std::string name;
    };
    const Case cases[] = {{0, "Force"}, {1, "Torque"}, {2, "Pier"}, {3, ""}, {-1, ""}, {100, ""}};
    EXPECT_EQ(widgets::wlListModel.getNumberOfElements(), 3);
    for (const Case& c : cases)
        EXPECT_EQ(widgets::wlListModel.getElementAt(c.index), c.name) << c.index;
}

}
