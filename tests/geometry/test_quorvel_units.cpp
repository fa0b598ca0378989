// Lengths in the document's ruler units: the conversion through the host's unit text, with a
// document of each unit, and the rounding the sliders apply to its result.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"

#include <gtest/gtest.h>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

class QuorvelUnits : public QuorvelTest {};

// Single-precision hosts keep about seven digits of a converted length.
constexpr double kUnitTolerance = kSinglePrecision ? 2e-5 : 1e-12;

TEST_F(QuorvelUnits, LengthsInTheDocumentsRulerUnits)
{
    struct Case {
        const char* name;
        ai::int16 units;
        double points;
        ai::int32 decimals;
        double expected;
    };
    const Case cases[] = {
        {"points stay points", kPointsUnits, 72, 2, 72},
        {"an inch is 72 points", kInchesUnits, 72, 2, 1},
        {"centimetres", kCentimetersUnits, 72, 2, 2.54},
        {"millimetres", kMillimetersUnits, 72, 2, 25.4},
        {"picas of 12 points", kPicasUnits, 72, 2, 6},
        {"pixels of 1 point", kPixelsUnits, 72, 2, 72},
        {"rounded to the decimals asked: 3.5278 mm", kMillimetersUnits, 10, 2, 3.53},
        {"no decimals", kMillimetersUnits, 10, 0, 4},
        {"negative lengths round away from zero", kMillimetersUnits, -10, 1, -3.5},
        {"a point in inches to four decimals", kInchesUnits, 1, 4, 0.0139},
        {"negative decimals count as none", kCentimetersUnits, 100, -3, 4},
    };
    for (const Case& c : cases) {
        testdoc::Options options;
        options.rulerUnits = c.units;
        testdoc::open(options);
        EXPECT_NEAR(convertToDocRulerUnits(AIReal(c.points), c.decimals), c.expected, kUnitTolerance) << c.name;
        EXPECT_TRUE(clean()) << c.name;
    }
}

TEST_F(QuorvelUnits, AChangeOfUnitsShowsInTheNextConversion)
{
    EXPECT_NEAR(convertToDocRulerUnits(36, 3), 36, kUnitTolerance);
    ASSERT_EQ(testdoc::changeRulerUnits(kInchesUnits), 0);
    EXPECT_NEAR(convertToDocRulerUnits(36, 3), 0.5, kUnitTolerance);
    ASSERT_EQ(testdoc::changeRulerUnits(kPicasUnits), 0);
    EXPECT_NEAR(convertToDocRulerUnits(36, 3), 3, kUnitTolerance);
    // Without a document the host writes points.
    testdoc::close();
    EXPECT_NEAR(convertToDocRulerUnits(36, 3), 36, kUnitTolerance);
}

TEST_F(QuorvelUnits, AFailedConversionAnswersTheLengthUnchanged)
{
    testdoc::Options options;
    options.rulerUnits = kMillimetersUnits;
    testdoc::open(options);
    for (const char* failing : {"AIUser.IUAIRealToStringUnits", "AIUser.IUStringToAIReal"}) {
        host.failCall(failing, kInjected);
        EXPECT_EQ(convertToDocRulerUnits(AIReal(12.5), 2), AIReal(12.5)) << failing;
        EXPECT_TRUE(clean()) << failing;
    }
}

TEST_F(QuorvelUnits, SliderValuesRoundByTheDocumentsUnit)
{
    // The units the globals block keeps are the document's, as the notifications refresh them;
    // inches then round to hundredths, centimetres to tenths, the small units to whole numbers.
    struct Case {
        ai::int16 units;
        double expected; // 100 points, converted with four decimals and rounded
    };
    const Case cases[] = {
        {kPointsUnits, 100}, {kInchesUnits, 1.39}, {kCentimetersUnits, 3.5},
        {kMillimetersUnits, 35}, {kPicasUnits, 8}, {kPixelsUnits, 100},
    };
    for (const Case& c : cases) {
        testdoc::Options options;
        options.rulerUnits = c.units;
        testdoc::open(options);
        ai::int16 units = -1;
        ASSERT_EQ(sAIDocument->GetDocumentRulerUnits(&units), 0);
        globals->rulerUnits = units;
        EXPECT_NEAR(roundValueFromDocRulerUnits_zlk(convertToDocRulerUnits(100, 4)), c.expected, kUnitTolerance)
            << "units " << c.units;
    }
}

} // namespace
} // namespace kvtest::quorvel
