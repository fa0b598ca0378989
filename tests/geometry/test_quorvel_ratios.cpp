// The arc handle-ratio tables against the circular-arc rule: a cubic tracing an arc of radius 1
// turning by α has handles of (4/3)·tan(α/4). The tables are not on the rule; each is held to
// the tolerance it really keeps, so that a changed entry shows.
#include "test_quorvel_fixture.h"

#include "geometry/ArcRatioTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kvtest::quorvel {
namespace {

double ruleHandle(double degrees) { return 4.0 / 3.0 * std::tan(degrees * kDeg / 4.0); }

// How far a symmetric cubic arc of radius 1, turning by `degrees`, with handles h1 at its start
// and h2 at its end, strays from the circle (the worst of many inner points).
double radialError(double degrees, double h1, double h2)
{
    const double a = degrees * kDeg;
    const AIPathSegment s = {pt(1, 0), pt(1, 0), pt(1, h1), false};
    const AIPathSegment e = {pt(std::cos(a), std::sin(a)), pt(std::cos(a) + h2 * std::sin(a), std::sin(a) - h2 * std::cos(a)),
                             pt(std::cos(a), std::sin(a)), false};
    double worst = 0;
    for (int i = 1; i < 64; ++i) {
        const AIRealPoint p = cubicAt(s, e, i / 64.0);
        worst = std::max(worst, std::fabs(std::hypot(double(p.h), double(p.v)) - 1.0));
    }
    return worst;
}

TEST(QuorvelRatios, ArcTableT2KeepsToTheRuleWithinItsOwnTolerance)
{
    // The worst entries (65 and 70 degrees) lie 0.0010233 short of the rule: a shade more than the
    // 0.001 the table is usually credited with.
    constexpr double kT2Tolerance = 0.00103;
    double worst = 0;
    for (int i = 0; i < kCircleRatioT2Count - 1; ++i) {
        const double degrees = kCircleRatioStepDegrees * i;
        const double error = std::fabs(circleRatioT2[i] * kCircleRatioT2Scale - ruleHandle(degrees));
        EXPECT_LE(error, kT2Tolerance) << degrees << " degrees";
        worst = std::max(worst, error);
        if (i > 0) {
            EXPECT_GT(circleRatioT2[i], circleRatioT2[i - 1]) << "the handles grow with the arc at " << degrees;
        }
    }
    EXPECT_GT(worst, 0.001) << "the tolerance stated is the table's own, not a loose bound";
    EXPECT_EQ(circleRatioT2[kCircleRatioT2Count - 1], 0.0) << "the closing entry";
    EXPECT_NEAR(circleRatioT2[18] * kCircleRatioT2Scale, 0.5522852, 1e-6) << "a quarter circle";
    // Drawn as the users draw them, in pieces of at most 90 degrees, the table's arcs stay on the
    // circle within 0.045 % of the radius (the best cubic quarter circle strays 0.027 %).
    constexpr double kT2Radial = 4.5e-4;
    for (int i = 1; i <= 18; ++i) {
        const double h = circleRatioT2[i] * kCircleRatioT2Scale;
        EXPECT_LT(radialError(kCircleRatioStepDegrees * i, h, h), kT2Radial) << kCircleRatioStepDegrees * i << " degrees";
    }
}

TEST(QuorvelRatios, ArcTablesTAndCBracketTheRuleAndMeetOnItInTheMean)
{
    // T is the handle at an arc's end, C the one at its middle anchor: each strays from the rule
    // by up to 1.3 % of the radius, T short and C long, while their mean (what a symmetric arc
    // uses) keeps within 0.09 %.
    constexpr double kEachTolerance = 0.013;
    constexpr double kMeanTolerance = 0.0009;
    for (int i = 0; i < kCircleRatioCount - 1; ++i) {
        const double degrees = kCircleRatioStepDegrees * i;
        const double rule = ruleHandle(degrees);
        const double t = circleRatioT[i] * kCircleRatioTCScale, c = circleRatioC[i] * kCircleRatioTCScale;
        EXPECT_LE(std::fabs(t - rule), kEachTolerance) << "T at " << degrees;
        EXPECT_LE(std::fabs(c - rule), kEachTolerance) << "C at " << degrees;
        EXPECT_LE(std::fabs((t + c) / 2 - rule), kMeanTolerance) << "the mean at " << degrees;
        if (i > 0 && i < kCircleRatioCount - 2) {
            EXPECT_LT(t, rule) << "T runs short at " << degrees;
            EXPECT_GT(c, rule) << "C runs long at " << degrees;
        }
    }
    EXPECT_EQ(circleRatioT[18], 1.0) << "a quarter circle: the scale itself";
    EXPECT_EQ(circleRatioC[18], 1.0) << "a quarter circle: the scale itself";
    EXPECT_EQ(circleRatioT[kCircleRatioCount - 1], 0.0) << "the closing entry";
    EXPECT_EQ(circleRatioC[kCircleRatioCount - 1], 0.0) << "the closing entry";
    EXPECT_NEAR(kCircleRatioTCScale, ruleHandle(90), 1e-6) << "the scale is a quarter circle's handle";
    // Drawn, the pair traces the circle: T at one end and C at the other strays by at most
    // 0.031 % of the radius, the mean at both ends by 0.028 %, as close as the best cubic quarter
    // circle (0.027 %), though each handle alone is 1.3 % off.
    constexpr double kPairRadial = 3.2e-4, kMeanRadial = 2.8e-4;
    for (int i = 1; i <= 18; ++i) {
        const double degrees = kCircleRatioStepDegrees * i;
        const double t = circleRatioT[i] * kCircleRatioTCScale, c = circleRatioC[i] * kCircleRatioTCScale;
        EXPECT_LT(radialError(degrees, t, c), kPairRadial) << "T and C at " << degrees << " degrees";
        EXPECT_LT(radialError(degrees, (t + c) / 2, (t + c) / 2), kMeanRadial) << "the mean at " << degrees;
    }
}

} // namespace
} // namespace kvtest::quorvel
