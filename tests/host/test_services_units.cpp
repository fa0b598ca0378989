// Numbers and lengths as text: the fixed form the user suite writes, the number and length
// expressions it reads, and the round trip the plug-in's convertToDocRulerUnits relies on.
#include "host/test_services_fixture.h"

#include "platform/host/src/core/HostServices.h"
#include "platform/host/src/services/UnitText.h"

#include <cmath>
#include <string>

namespace {

using namespace khost::units;

// Points are 1/72 inch and an inch is 25.4 mm, so one millimetre is about 2.8346 points. The
// expected values are built from these constants, not from pointsPerUnit, so a wrong factor in the
// library can't cancel itself out.
constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerCm = 72.0 / 2.54;

// formatLength divides the points by the size of the ruler unit, rounds to the decimals given,
// drops trailing zeros and appends the unit's short name.
TEST(UnitText, FormatsLengthsInRulerUnits)
{
    struct Case {
        const char* name;
        double points;
        ai::int32 decimals;
        ai::int16 units;
        const char* expected;
    };
    // The unit rows follow from the division: 1 pt / 72 = 0.01388…, written 0.0139 in, and 100 pt
    // / 28.3465 = 3.5278, written 3.53 cm. Ties go away from zero, so 0.125 gives 0.13 and -0.125
    // gives -0.13. The double nearest 0.995 lies just below it, yet the row wants 1, so rounding
    // has to work on the decimal digits and not on the exact binary value. A result that rounds to
    // zero loses its minus sign.
    const Case cases[] = {
        {"millimetres", 12.5 * kPointsPerMm, 2, kMillimeters, "12.5 mm"},
        {"whole points drop the point", 3, 3, kPoints, "3 pt"},
        {"inches to four decimals", 1, 4, kInches, "0.0139 in"},
        {"centimetres", 100, 2, kCentimeters, "3.53 cm"},
        {"picas", 18, 2, kPicas, "1.5 pc"},
        {"pixels are points", 7.25, 1, kPixels, "7.3 px"},
        {"minus zero is zero", -0.001, 2, kPoints, "0 pt"},
        {"half away from zero up", 0.125, 2, kPoints, "0.13 pt"},
        {"half away from zero down", -0.125, 2, kPoints, "-0.13 pt"},
        {"half at no decimals", 2.5, 0, kPoints, "3 pt"},
        {"negative half at no decimals", -2.5, 0, kPoints, "-3 pt"},
        {"negative decimals count as none", 2.6, -3, kPoints, "3 pt"},
        {"no grouping", 1234567.25, 1, kPoints, "1234567.3 pt"},
        {"no exponent for large values", 1e20, 0, kPoints, "100000000000000000000 pt"},
        {"tiny values round to zero", 1e-7, 3, kPoints, "0 pt"},
        {"carry into a new digit", 9.9996, 3, kPoints, "10 pt"},
        {"binary noise below a half still rounds as typed", 0.995, 2, kPoints, "1 pt"},
        {"a typed length converted and back", 12.345 * kPointsPerMm, 2, kMillimeters, "12.35 mm"},
        {"unknown ruler code is points", 5, 1, 42, "5 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatLength(c.points, c.decimals, c.units, kDoubleDigits), c.expected);
    }
}

// formatNumber is the same rounding without a unit, with two more choices: whether trailing zeros
// stay, and how many significant digits of the value count as real.
TEST(UnitText, FormatsNumbersPaddedAndInSinglePrecision)
{
    struct Case {
        const char* name;
        double value;
        ai::int32 decimals;
        bool pad;
        // A float widened to double brings noise along: 0.1f becomes 0.10000000149…, which at 12
        // decimals would show. With kFloatDigits the value is first cut to the digits a float can
        // hold, so 0.1 comes out as 0.1, and a third stops at six digits although ten decimals are
        // asked.
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {"pad keeps the decimals", 45, 3, true, kDoubleDigits, "45.000"},
        {"pad rounds first", 1.23456, 2, true, kDoubleDigits, "1.23"},
        {"pad of a negative zero", -0.0001, 2, true, kDoubleDigits, "0.00"},
        {"unpadded trims", 45.10, 3, false, kDoubleDigits, "45.1"},
        {"a float's 0.1 is 0.1", double(0.1f), 12, false, kFloatDigits, "0.1"},
        {"a float's third", double(1.0f / 3.0f), 10, false, kFloatDigits, "0.333333"},
        {"not a number", std::nan(""), 2, false, kDoubleDigits, "nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatNumber(c.value, c.decimals, c.pad, c.digits), c.expected);
    }
}

// The parser has to keep scalars and lengths apart while it evaluates. A scalar takes the ruler
// unit only when it is added to or subtracted from a length, or when it is the final result. In
// millimetres "1in + 2" is 72 + 5.669 points, but "2 * 3 pt" is 6 points because the 2 is a plain
// factor.
TEST(UnitText, ParsesLengthExpressions)
{
    struct Case {
        const char* name;
        const char* text;
        ai::int16 units;
        double points;
    };
    const Case cases[] = {
        {"a length", "12.5 mm", kPoints, 12.5 * kPointsPerMm},
        {"a bare number is in ruler units", "3", kMillimeters, 3 * kPointsPerMm},
        {"a scalar meeting a length", "1in + 2", kMillimeters, 72 + 2 * kPointsPerMm},
        {"a length minus a scalar", "1 in - 36", kPoints, 36},
        {"scalar sums stay scalars until the end", "2 + 3", kCentimeters, 5 * kPointsPerCm},
        {"scalar times length", "2 * 3 pt", kMillimeters, 6},
        {"length times scalar", "3pt*2", kMillimeters, 6},
        {"length over scalar", "10 pt / 4", kMillimeters, 2.5},
        {"precedence", "1 + 2 * 3", kPoints, 7},
        {"parentheses", "(1 + 2) * 3", kPoints, 9},
        {"unary minus", "-(2 pt)", kPoints, -2},
        {"double negation", "--2", kPoints, 2},
        {"unicode minus", "\xE2\x88\x92" "2 pt", kPoints, -2},
        {"leading plus", "+3", kPoints, 3},
        {"units in any case", "2 INCHES", kPoints, 144},
        {"long unit names", "3 points + 1 pica", kPoints, 15},
        {"inch mark", "1\"", kPoints, 72},
        {"pixels", "4px", kMillimeters, 4},
        {"exponent", "1e3 pt", kPoints, 1000},
        {"leading point", ".5 in", kPoints, 36},
        {"trailing point", "5.", kPoints, 5},
        {"blanks around", "  \t7 pt  ", kPoints, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting value matches no expected result, so a parse that returns true without
        // writing its output still fails the comparison.
        double points = -12345;
        ASSERT_TRUE(parseLength(c.text, c.units, points)) << c.text;
        // The tolerance is relative for large results and absolute below one: 1e-6 for 1000
        // points, 1e-9 for half a point. A purely relative one would shrink to nothing near zero.
        EXPECT_NEAR(points, c.points, 1e-9 * std::max(1.0, std::fabs(c.points)));
    }
}

// Each text must be refused as a whole. A valid beginning, such as the 3 in "3 ft" or the 1 in
// "1,5", must not be returned as a partial result.
TEST(UnitText, RefusesWhatIsNoLengthAndKeepsTheOutput)
{
    // The parentheses balance and the count of signs is even, so both texts would mean 1 by the
    // ordinary grammar, as "--2" means 2. They can only be refused for their depth, which keeps a
    // recursive parser from running out of stack.
    const std::string deepParens = std::string(500, '(') + "1" + std::string(500, ')');
    const std::string manySigns = std::string(100000, '-') + "1";
    struct Case {
        const char* name;
        std::string text;
    };
    // The zero divisor in "1pt/(2-2)" appears only after the parenthesis is evaluated, so the
    // check belongs at the division and not in the reading of the number. Likewise 1e300 is a
    // valid double, but the product of two passes the largest one, near 1.8e308.
    const Case cases[] = {
        {"empty", ""},
        {"blanks only", "   "},
        {"a word", "abc"},
        {"an unknown unit", "3 ft"},
        {"two units", "3 mm mm"},
        {"two numbers", "2 3"},
        {"length times length", "3pt * 2pt"},
        {"a length divisor", "10 / 4 pt"},
        {"division by zero", "1/0"},
        {"a length over zero", "1pt/(2-2)"},
        {"overflow", "1e999"},
        {"overflow in the arithmetic", "1e300 * 1e300"},
        {"an open parenthesis", "(1"},
        {"a stray parenthesis", "1)"},
        {"a dangling exponent is no unit", "2e"},
        {"a comma is not a decimal point", "1,5"},
        {"deep nesting is refused, not followed", deepParens},
        {"a long run of signs is refused, not followed", manySigns},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double points = 42;
        EXPECT_FALSE(parseLength(c.text, kMillimeters, points));
        EXPECT_EQ(points, 42);
    }
}

// parseNumber takes one signed number and no arithmetic. The unit is not applied, so "12.5 mm"
// gives 12.5, but it must still be a known one: "3 ft" is refused. The sign has to touch the
// digits, which is why "- 5" fails.
TEST(UnitText, ReadsOneNumberWithAnIgnoredUnit)
{
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.5 mm", true, 12.5}, {" -3 ", true, -3},   {"+4.5e1", true, 45},  {"0.0139 in", true, 0.0139},
        {"7pt", true, 7},        {"3 ft", false, 0},   {"1 + 2", false, 0},  {"", false, 0},
        {"mm", false, 0},        {"1,5", false, 0},    {"- 5", false, 0},    {"(5)", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double v = 99;
        EXPECT_EQ(parseNumber(c.text, v), c.ok);
        // A refused text must leave the 99 in place, so callers can pass a variable that already
        // holds a default.
        EXPECT_EQ(v, c.ok ? c.value : 99);
    }
}

// convertToDocRulerUnits writes a length with units and reads the number back: the answer must
// be the length in ruler units rounded to the decimals asked.
TEST(UnitText, WrittenLengthsReadBackAsRoundedRulerValues)
{
    // The thirds and sevenths never end in decimal, so they are rounded at each precision. -0.004
    // points becomes a plain 0 at two decimals and covers the lost sign.
    const double lengths[] = {0, 1, -1, 12.345, 100.0 / 3, 1e6 / 7, -0.004};
    const ai::int16 units[] = {kPoints, kInches, kCentimeters, kMillimeters, kPicas, kPixels};
    for (double points : lengths) {
        for (ai::int16 u : units) {
            for (ai::int32 decimals : {0, 2, 4}) {
                SCOPED_TRACE(formatLength(points, decimals, u, kDoubleDigits));
                double back = 0;
                ASSERT_TRUE(parseNumber(formatLength(points, decimals, u, kDoubleDigits), back));
                const double exact = points / pointsPerUnit(u);
                // Rounding may move a value by half a step of the last decimal: 0.005 at two
                // decimals, 0.5 at none. 12.345 points written as 12.35 sits right on that limit,
                // and the extra 1e-12 absorbs the floating-point error there.
                EXPECT_LE(std::fabs(back - exact), 0.5 * std::pow(10.0, -decimals) + 1e-12);
            }
        }
    }
}

// The ruler units the document answers, for the suite-level tests.
ai::int16 gUnits = 0;
// When not zero, the source fails with this code and gUnits is not handed out.
AIErr gUnitsAnswer = 0;
// The host takes a plain function pointer here, which can't capture anything, so the answer is
// passed through the two globals.
AIErr testUnitsSource(ai::int16* units)
{
    if (gUnitsAnswer)
        return gUnitsAnswer;
    *units = gUnits;
    return 0;
}

// The source is installed for the lifetime of one test and removed in the destructor, before the
// base fixture is torn down. The globals keep their values between tests, so a test that depends
// on ruler units has to call useUnits first.
class UserUnitsTest : public svctest::ServicesTest {
protected:
    UserUnitsTest() { khost::setRulerUnitsSource(&testUnitsSource); }
    ~UserUnitsTest() override { khost::setRulerUnitsSource(nullptr); }
    void useUnits(ai::int16 units, AIErr answer = 0)
    {
        gUnits = units;
        gUnitsAnswer = answer;
    }
};

TEST_F(UserUnitsTest, FormatsInTheDocumentsRulerUnits)
{
    AIUStr out = str();
    useUnits(kMillimeters);
    ASSERT_EQ(user->IUAIRealToStringUnits(AIReal(12.5 * kPointsPerMm), 2, out), 0);
    EXPECT_EQ(text(out), "12.5 mm");
    useUnits(kInches);
    ASSERT_EQ(user->IUAIRealToStringUnits(AIReal(1), 4, out), 0);
    EXPECT_EQ(text(out), "0.0139 in");
    // The units are set to inches along with the error on purpose: had they been used, 3 points
    // would read "0.042 in".
    useUnits(kInches, kNoDocumentErr); // no document: points
    ASSERT_EQ(user->IUAIRealToStringUnits(AIReal(3), 3, out), 0);
    EXPECT_EQ(text(out), "3 pt");
    // Without units the number is only rounded, with the same tie rule as above: -2.5 becomes -3.
    ASSERT_EQ(user->IUAIRealToString(AIReal(-2.5), 0, out), 0);
    EXPECT_EQ(text(out), "-3");
}

TEST_F(UserUnitsTest, ParsesInTheDocumentsRulerUnitsAndRefusesLeavingTheValue)
{
    useUnits(kMillimeters);
    AIReal v = 0;
    ASSERT_EQ(user->IUStringUnitsToAIReal(str("3"), &v), 0);
    // AIReal may be single precision. Near 8.5 neighbouring floats are about 1e-6 apart, near 78
    // about 8e-6, hence the wider tolerance for the second sum.
    EXPECT_NEAR(double(v), 3 * kPointsPerMm, 1e-5);
    ASSERT_EQ(user->IUStringUnitsToAIReal(str("1 in + 2"), &v), 0);
    EXPECT_NEAR(double(v), 72 + 2 * kPointsPerMm, 1e-4);

    const char* refused[] = {"garbage", "1/0", "", "1e39"};
    for (const char* t : refused) {
        SCOPED_TRACE(t);
        AIReal kept = 42;
        const AIErr e = user->IUStringUnitsToAIReal(str(t), &kept);
        // 1e39 fits a double: refused only where AIReal is single precision.
        if (std::string_view(t) == "1e39" && sizeof(AIReal) == sizeof(double)) {
            EXPECT_EQ(e, 0);
            // Here the call succeeds and overwrites kept, so the checks for a refusal don't apply.
            continue;
        }
        EXPECT_EQ(e, kNotANumberErr);
        EXPECT_EQ(kept, AIReal(42));
    }

    AIReal n = 7;
    // The ruler is still in millimetres, so a conversion would show as 35.43.
    EXPECT_EQ(user->IUStringToAIReal(str("12.5 mm"), &n), 0);
    EXPECT_EQ(n, AIReal(12.5)); // no conversion
    EXPECT_EQ(user->IUStringToAIReal(str("1 + 2"), &n), kNotANumberErr);
    EXPECT_EQ(n, AIReal(12.5));
}

// The injected error applies to a single call: the first returns it before v is written, and the
// same call repeated then succeeds.
TEST_F(UserUnitsTest, InjectedFaultChangesNothing)
{
    AIReal v = 5;
    host.failCall("AIUser.IUStringToAIReal", 'ABCD');
    EXPECT_EQ(user->IUStringToAIReal(str("3"), &v), AIErr('ABCD'));
    EXPECT_EQ(v, AIReal(5));
    EXPECT_EQ(user->IUStringToAIReal(str("3"), &v), 0);
    EXPECT_EQ(v, AIReal(3));
}

TEST_F(UserUnitsTest, RealToStringPadsExactly)
{
    AINumberFormat fmt = nullptr;
    ASSERT_EQ(runtime->GetDefaultNumberFormat(&fmt), 0);
    AIUStr out = str();
    ASSERT_EQ(format->RealToString(fmt, AIReal(45), 3, true, out), 0);
    EXPECT_EQ(text(out), "45.000");
    ASSERT_EQ(format->RealToString(fmt, AIReal(45.25), 3, false, out), 0);
    EXPECT_EQ(text(out), "45.25");
    // The string handle is live but of another kind, so a check for "not null" would not be enough
    // to refuse it.
    EXPECT_EQ(format->RealToString(reinterpret_cast<AINumberFormat>(out), AIReal(1), 1, false, out), kBadHandleErr);
}

} // namespace
