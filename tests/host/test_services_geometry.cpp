// The real math and real Bezier suites: angles, guarded division, matrix order, and the Bezier
// length, parameter at a length, division and normal, in this generation's AIReal.
#include "host/test_services_fixture.h"

#include <cmath>
#include <limits>
#include <type_traits>

namespace {

using svctest::ServicesTest;

constexpr double kPi = 3.14159265358979323846;
// The quotient of a division by zero, as the plug-in tests for it.
constexpr AIReal kHuge = std::is_same_v<AIReal, float> ? AIReal(3.4028234663852886e37) : AIReal(1.7976931348623158e307);
// Single precision holds about seven digits; results are compared to that.
constexpr double kRealTolerance = std::is_same_v<AIReal, float> ? 1e-5 : 1e-12;
// The cubic approximation of a quarter circle.
constexpr double kArcHandle = 0.5522847498;

// Cases are written in double and narrowed here, once. The casts are needed because brace
// initialisation refuses an implicit narrowing to float.
AIRealPoint pt(double h, double v) { return {AIReal(h), AIReal(v)}; }
AIRealBezier bez(AIRealPoint a, AIRealPoint b, AIRealPoint c, AIRealPoint d) { return {a, b, c, d}; }

// For r = 100 the handles lie at about (55.23, 100) and (100, 55.23), each level with its own
// anchor, so the curve leaves the top horizontally and arrives at the right vertically.
AIRealBezier quarterCircle(double r)
{
    // Clockwise (y up) from the top to the right: its outward normal points away from the origin.
    return bez(pt(0, r), pt(kArcHandle * r, r), pt(r, kArcHandle * r), pt(r, 0));
}

// Adds curve evaluation and a reference length to the service fixture. Both go through
// AIRealBezierEvaluate, so the length tests rest on evaluation being right.
class GeometryTest : public ServicesTest {
protected:
    AIRealPoint at(const AIRealBezier& b, double t)
    {
        AIRealPoint p{};
        bezier->AIRealBezierEvaluate(&b, AIReal(t), &p);
        return p;
    }
    // The length of a polyline through many curve points: a measure independent of the suite's.
    double polylineLength(const AIRealBezier& b)
    {
        // Chords cut corners, so the sum falls slightly short of the true length. With this many
        // steps the shortfall is small beside the tolerances used below.
        constexpr int kSteps = 20000;
        double total = 0;
        AIRealPoint prev = b.p0;
        for (int i = 1; i <= kSteps; ++i) {
            const AIRealPoint p = at(b, double(i) / kSteps);
            // The differences and the sum are kept in double, so twenty thousand tiny additions do
            // not pile up single-precision rounding.
            total += std::hypot(double(p.h) - prev.h, double(p.v) - prev.v);
            prev = p;
        }
        return total;
    }
};

TEST_F(GeometryTest, AnglesAreInMinusPiToPi)
{
    struct Case {
        const char* name;
        AIRealPoint v;
        double angle;
    };
    // The range is open at −π and closed at +π. A plain atan2 answers −π for (-1, -0.0), so the
    // sign of a zero v must not decide the side. Both origin rows expect 0, whatever the signs of
    // the zeros.
    const Case cases[] = {
        {"east", pt(1, 0), 0},
        {"north is up", pt(0, 1), kPi / 2},
        {"west is plus pi", pt(-1, 0), kPi},
        {"west from below is plus pi", pt(-1, -0.0), kPi},
        {"south-east", pt(1, -1), -kPi / 4},
        {"origin", pt(0, 0), 0},
        {"negative zero origin", pt(-0.0, -0.0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(double(math->AIRealPointAngle(&c.v)), c.angle, kRealTolerance);
    }
    // Just below the negative axis: rounding to single precision lands on −π, which must not be answered.
    const AIRealPoint nearlyWest = pt(-1, -1e-8);
    // The exact angle is about −π + 1e-8. Double keeps that difference, but neighbouring floats
    // near π are about 2.4e-7 apart, so in single precision it is lost and the answer has to be
    // moved off −π.
    EXPECT_GT(math->AIRealPointAngle(&nearlyWest), AIReal(-kPi));
}

TEST_F(GeometryTest, DivisionByZeroIsHugeAndNeverNaN)
{
    struct Case {
        const char* name;
        AIReal a, b, expected;
    };
    // Over a zero the sign comes from the numerator alone: 2 over -0.0 is plus kHuge, where IEEE
    // division gives minus infinity. Zero over zero counts as positive, also when the numerator is
    // -0.0. An overflow, such as the largest value over 0.5, ends at the same kHuge.
    const Case cases[] = {
        {"positive over zero", 1, 0, kHuge},
        {"negative over zero", -1, 0, -kHuge},
        {"zero over zero", 0, 0, kHuge},
        {"negative zero over zero", AIReal(-0.0), 0, kHuge},
        {"over negative zero", 2, AIReal(-0.0), kHuge},
        {"an ordinary quotient", 6, 3, 2},
        {"overflow is clamped", std::numeric_limits<AIReal>::max(), AIReal(0.5), kHuge},
        {"negative overflow is clamped", -std::numeric_limits<AIReal>::max(), AIReal(0.5), -kHuge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly, because kHuge is a marker that callers look for and a nearby value
        // would not do.
        EXPECT_EQ(math->AIRealDiv(c.a, c.b), c.expected);
    }
}

TEST_F(GeometryTest, PointsAreEqualExactly)
{
    const AIRealPoint a = pt(1, 2), same = pt(1, 2), zero = pt(0, 0), minusZero = pt(-0.0, -0.0);
    // The next representable value above 2, the smallest difference there can be. It must already
    // count as unequal, so the comparison has no tolerance, yet 0 and -0.0 are equal.
    const AIRealPoint near = {AIReal(1), std::nextafter(AIReal(2), AIReal(3))};
    EXPECT_TRUE(math->AIRealPointEqual(&a, &same));
    EXPECT_TRUE(math->AIRealPointEqual(&zero, &minusZero));
    EXPECT_FALSE(math->AIRealPointEqual(&a, &near));
}

TEST_F(GeometryTest, MatrixCallsApplyInCallOrder)
{
    const AIRealPoint p = pt(1, 0);
    AIRealPoint q{};

    // Each Concat call adds a step that acts after those already in the matrix. With the order
    // reversed, (1, 0) would turn to (0, 1) first and then move to (10, 1).
    AIRealMatrix m{};
    math->AIRealMatrixSetIdentity(&m);
    math->AIRealMatrixConcatTranslate(&m, 10, 0);
    math->AIRealMatrixConcatRotate(&m, AIReal(kPi / 2));
    math->AIRealMatrixXformPoint(&m, &p, &q);
    // Translated to (11, 0), then turned counter-clockwise to (0, 11).
    EXPECT_NEAR(q.h, 0, 1e-4);
    EXPECT_NEAR(q.v, 11, 1e-4);

    // Set replaces the whole matrix, so the translation by 10 from above must be gone. Were it
    // still there, the result below could not have h near 0.
    math->AIRealMatrixSetRotate(&m, AIReal(kPi / 2));
    math->AIRealMatrixConcatScale(&m, 2, 3);
    math->AIRealMatrixConcatTranslate(&m, 0, 1);
    math->AIRealMatrixXformPoint(&m, &p, &q);
    EXPECT_NEAR(q.h, 0, 1e-4); // (0, 1) → (0, 3) → (0, 4)
    EXPECT_NEAR(q.v, 4, 1e-4);

    AIRealMatrix scale{}, move{}, both{};
    math->AIRealMatrixSetScale(&scale, 2, 1);
    math->AIRealMatrixSetTranslate(&move, 5, 0);
    // The first operand acts first. The factors are small whole numbers and no angle is involved,
    // so the results can be compared exactly.
    math->AIRealMatrixConcat(&scale, &move, &both);
    const AIRealPoint one = pt(1, 1);
    math->AIRealMatrixXformPoint(&both, &one, &q);
    EXPECT_EQ(q.h, AIReal(7)); // scaled first: (2, 1), then moved
    EXPECT_EQ(q.v, AIReal(1));

    // The product must be complete before it is stored, since writing entries straight into move
    // would change an operand still being read. The point goes from (1, 1) to (6, 1) to (12, 1).
    math->AIRealMatrixConcat(&move, &scale, &move); // the result may be an input
    math->AIRealMatrixXformPoint(&move, &one, &q);
    EXPECT_EQ(q.h, AIReal(12)); // moved first: (6, 1), then scaled

    // Input and output are the same point here. The answer must match the separate case above: 1 ×
    // 2 + 5 = 7.
    q = one;
    math->AIRealMatrixXformPoint(&both, &q, &q);
    EXPECT_EQ(q.h, AIReal(7));
}

TEST_F(GeometryTest, SquareRootRefusesNegatives)
{
    // Starts at a value that no call here returns, so the check after the refusal shows that the
    // output was left alone.
    AIReal r = 5;
    EXPECT_EQ(math->AIRealSqrt(-1, &r), kBadParameterErr);
    EXPECT_EQ(r, AIReal(5));
    // NaN needs a check of its own, because a test for less than zero is false for it.
    EXPECT_EQ(math->AIRealSqrt(AIReal(std::nan("")), &r), kBadParameterErr);
    EXPECT_EQ(math->AIRealSqrt(9, &r), 0);
    EXPECT_EQ(r, AIReal(3));
}

TEST_F(GeometryTest, LengthFollowsTheFlatness)
{
    struct Case {
        const char* name;
        AIRealBezier b;
    };
    // The shapes cover a smooth arc, a double bend, a curve whose handles cross, and one whose
    // handles lie on its anchors. The last runs straight from (0, 0) to (50, 50), so its length is
    // about 70.71.
    const Case cases[] = {
        {"quarter circle", quarterCircle(100)},
        {"s-curve", bez(pt(0, 0), pt(100, 200), pt(0, -200), pt(100, 0))},
        {"cusp", bez(pt(0, 0), pt(100, 100), pt(0, 100), pt(100, 0))},
        {"handles on the anchors", bez(pt(0, 0), pt(0, 0), pt(50, 50), pt(50, 50))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double reference = polylineLength(c.b);
        for (double flatness : {1.0, 0.001}) {
            SCOPED_TRACE(flatness);
            const double len = double(bezier->AIRealBezierLength(&c.b, AIReal(flatness)));
            // The error may reach the flatness asked for, plus a margin for rounding and for the
            // reference itself. In double that allows 1.001 at the coarse setting and 0.002 at the
            // fine one; in single 1.01 and 0.011.
            EXPECT_NEAR(len, reference, flatness + 1e-3 * (std::is_same_v<AIReal, float> ? 10 : 1));
        }
    }
    // Handles at the thirds of a straight line, so even the coarse flatness of 1 must give the
    // length almost exactly.
    const AIRealBezier line = bez(pt(0, 0), pt(1, 0), pt(2, 0), pt(3, 0));
    EXPECT_NEAR(bezier->AIRealBezierLength(&line, 1), 3, kRealTolerance);
    const AIRealBezier dot = bez(pt(5, 5), pt(5, 5), pt(5, 5), pt(5, 5));
    EXPECT_EQ(bezier->AIRealBezierLength(&dot, AIReal(0.001)), 0);
    EXPECT_EQ(bezier->AIRealBezierLength(&dot, 0), 0) << "a zero flatness must still end";
    // With no tolerance at all, subdivision needs another limit to end. It must still reach nearly
    // the full length of 3 and not give up with 0.
    EXPECT_GT(bezier->AIRealBezierLength(&line, 0), AIReal(2.99));
}

TEST_F(GeometryTest, TAtLengthInvertsTheLength)
{
    const AIRealBezier b = bez(pt(0, 0), pt(100, 200), pt(0, -200), pt(100, 0));
    const AIReal flatness = AIReal(0.001);
    // Cuts the curve at t, measures the first piece, and asks for the parameter at that length.
    // Speed varies along this curve, about 671 at the start and 300 in the middle, so simply
    // dividing the length by the total would not give t back.
    for (double t : {0.1, 0.25, 0.5, 0.8, 0.95}) {
        SCOPED_TRACE(t);
        AIRealBezier first{}, second{};
        bezier->AIRealBezierDivide(&b, AIReal(t), &first, &second);
        const AIReal s = bezier->AIRealBezierLength(&first, flatness);
        EXPECT_NEAR(double(bezier->AIRealBezierTAtLength(&b, s, flatness)), t, 1e-4);
    }
    const AIReal total = bezier->AIRealBezierLength(&b, flatness);
    // Lengths outside the curve are clamped to its ends: past the total gives 1, zero or negative
    // gives 0.
    EXPECT_EQ(bezier->AIRealBezierTAtLength(&b, total * 2, flatness), AIReal(1));
    EXPECT_EQ(bezier->AIRealBezierTAtLength(&b, 0, flatness), AIReal(0));
    EXPECT_EQ(bezier->AIRealBezierTAtLength(&b, -5, flatness), AIReal(0));

    const AIRealBezier line = bez(pt(0, 0), pt(1, 0), pt(2, 0), pt(3, 0)); // uniform speed
    // Here h is 3t, so a length of 1.5 lies at exactly half.
    EXPECT_NEAR(double(bezier->AIRealBezierTAtLength(&line, AIReal(1.5), flatness)), 0.5, 1e-5);
}

TEST_F(GeometryTest, DivideSplitsTheSameCurve)
{
    const AIRealBezier b = quarterCircle(50);
    AIRealBezier first{}, second{};
    bezier->AIRealBezierDivide(&b, AIReal(0.3), &first, &second);
    const AIRealPoint split = at(b, 0.3);
    EXPECT_NEAR(first.p3.h, split.h, 1e-4);
    EXPECT_NEAR(first.p3.v, split.v, 1e-4);
    // The two pieces must share their joint exactly, and keep the original end points exactly, or
    // drawing them one after the other would leave a gap.
    EXPECT_TRUE(math->AIRealPointEqual(&first.p3, &second.p0));
    EXPECT_TRUE(math->AIRealPointEqual(&first.p0, &b.p0));
    EXPECT_TRUE(math->AIRealPointEqual(&second.p3, &b.p3));
    // The first piece covers 0 to 0.3 of the whole, so its middle is the whole curve's 0.3 × 0.5 =
    // 0.15.
    const AIRealPoint inFirst = at(first, 0.5), inWhole = at(b, 0.15);
    EXPECT_NEAR(inFirst.h, inWhole.h, 1e-4);
    EXPECT_NEAR(inFirst.v, inWhole.v, 1e-4);

    AIRealBezier same = b; // an output may be the input
    // The second piece must still be worked out from the original control points, although the
    // first is stored over them.
    bezier->AIRealBezierDivide(&same, AIReal(0.3), &same, &second);
    EXPECT_TRUE(math->AIRealPointEqual(&same.p3, &second.p0));
    EXPECT_NEAR(same.p3.h, split.h, 1e-4);
}

TEST_F(GeometryTest, NormalIsTheTangentTurnedLeftWithTheDegenerateRules)
{
    struct Case {
        const char* name;
        AIRealBezier b;
        double t;
        AIRealPoint normal;
    };
    const double r = 1 / std::sqrt(2.0);
    // A tangent (x, y) turned left is (-y, x). Where the first derivative vanishes the second
    // takes over, reversed at t = 1 to keep the direction of travel: with no in handle it is along
    // (-1, 1), so the tangent is (1, -1) and the normal (r, r). If that vanishes too, as with all
    // but the start in one point, the chord (0, 5) gives (-1, 0). A single point has no direction
    // and gives zero.
    const Case cases[] = {
        {"a line to the right", bez(pt(0, 0), pt(1, 0), pt(2, 0), pt(3, 0)), 0.5, pt(0, 1)},
        {"a clockwise arc points outward at its start", quarterCircle(10), 0, pt(0, 1)},
        {"and at its end", quarterCircle(10), 1, pt(1, 0)},
        {"no out handle: the second derivative", bez(pt(0, 0), pt(0, 0), pt(1, 1), pt(2, 0)), 0, pt(-r, r)},
        {"no in handle: towards the end, not back", bez(pt(0, 0), pt(1, 1), pt(2, 0), pt(2, 0)), 1, pt(r, r)},
        {"handles on both ends at the end", bez(pt(0, 0), pt(0, 0), pt(3, 0), pt(3, 0)), 1, pt(0, 1)},
        {"all but the start in one point", bez(pt(0, 0), pt(0, 5), pt(0, 5), pt(0, 5)), 1, pt(-1, 0)},
        {"one point", bez(pt(4, 4), pt(4, 4), pt(4, 4), pt(4, 4)), 0.5, pt(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value no case expects, so an output left unwritten fails, also for the
        // single point where the answer is zero.
        AIRealPoint n{AIReal(9), AIReal(9)};
        bezier->AIRealBezierNormal(&c.b, AIReal(c.t), &n);
        EXPECT_NEAR(n.h, c.normal.h, 1e-5);
        EXPECT_NEAR(n.v, c.normal.v, 1e-5);
    }
}

} // namespace
