// Symmetric Edit's shapes through the bundle in the host: the segment form and the handle form
// with the length and the angle free or fixed, the readout, a chord of no length, and the pick.
// Expected shapes are worked out here by projections on the chord, apart from the plug-in's
// angle arithmetic.
#include "test_segedit_fixture.h"

#include "khost/TestingAnnotator.h"

#include <cstdio>

namespace setest {
namespace {

// The readout's two numbers have three decimals.
constexpr double kReadoutTolerance = 0.0006;
constexpr double kDefaultRatio = 0.33333;
constexpr double kDefaultAngle = 45 * kDeg;

// The chord of the tests' segment, at an angle to the axes.
const Vec kA{100, 100}, kB{400, 220};

struct Chord {
    Vec a, b, u, n; // n: u turned a quarter counter-clockwise
    double c;
};
Chord chordOf(Vec a, Vec b)
{
    const double c = norm(b - a);
    const Vec u = (b - a) * (1 / c);
    return {a, b, u, {-u.y, u.x}, c};
}

// The signed angle of a handle against the chord, at the start and at the end anchor.
double startSigma(const Chord& ch, Vec h)
{
    return std::atan2(cross(ch.u, h - ch.a), dot(ch.u, h - ch.a));
}
double endSigma(const Chord& ch, Vec h)
{
    return -std::atan2(cross(ch.a - ch.b, h - ch.b), dot(ch.a - ch.b, h - ch.b));
}
// A handle of length l at signed angle sigma, at the start and at the end.
Vec startAt(const Chord& ch, double l, double sigma)
{
    return ch.a + (ch.u * std::cos(sigma) + ch.n * std::sin(sigma)) * l;
}
Vec endAt(const Chord& ch, double l, double sigma)
{
    return ch.b + (ch.u * -std::cos(sigma) + ch.n * std::sin(sigma)) * l;
}
// The side of the chord the cursor is on: +1 to the left of A -> B.
double sideOf(const Chord& ch, Vec cursor) { return cross(ch.u, cursor - ch.a) >= 0 ? 1 : -1; }

struct Readout {
    bool read = false;
    double ratioPercent = 0, angleDegrees = 0;
};
Readout parseReadout(const std::string& text)
{
    Readout r;
    char degree[4] = {};
    r.read = std::sscanf(text.c_str(), "%lf %%,  %lf %3s", &r.ratioPercent, &r.angleDegrees, degree) == 3 &&
             std::string(degree) == "\xC2\xB0";
    return r;
}

::testing::AssertionResult readoutShows(const std::string& text, double ratio, double sigma)
{
    const Readout r = parseReadout(text);
    if (!r.read)
        return ::testing::AssertionFailure() << "the readout \"" << text << "\" is not \"<ratio> %,  <angle> °\"";
    if (std::fabs(r.ratioPercent - ratio * 100) > kReadoutTolerance ||
        std::fabs(r.angleDegrees - sigma / kDeg) > kReadoutTolerance)
        return ::testing::AssertionFailure() << "the readout \"" << text << "\" should show " << ratio * 100 << " and "
                                             << sigma / kDeg;
    return ::testing::AssertionSuccess();
}

class SymmEditTest : public SegEditTest {
protected:
    void SetUp() override
    {
        SegEditTest::SetUp();
        choose(kSymmetricEdit);
    }
    // Sets the two checkboxes as a user does.
    void fix(bool length, bool angle)
    {
        if (checkboxOn("len_f") != length)
            clickCheckbox("len_f");
        if (checkboxOn("angle_f") != angle)
            clickCheckbox("angle_f");
    }
};

TEST_F(SymmEditTest, APlainClickMakesAStraightSegmentSymmetricWithThirdHandles)
{
    const double t = 0.7;
    const Vec at = kA + (kB - kA) * (3 * t * t - 2 * t * t * t);
    AIArtHandle path = selectedPath({seg(kA), seg(kB)});
    const std::size_t drawsBefore = khost::annotator::draws().size();
    ASSERT_EQ(mouseDown(at), 0);
    ASSERT_EQ(mouseUp(at), 0);
    const std::vector<AIPathSegment> after = td::segments(path);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_TRUE(near(V(after[1].in), kB + (kA - kB) * (1.0 / 3)));
    EXPECT_TRUE(near(V(after[0].out), kA + (kB - kA) * (1.0 / 3)));
    EXPECT_TRUE(after[0].corner && after[1].corner);
    EXPECT_EQ(field("currentValuesInfo"), "33.333 %,  0.000 \xC2\xB0");
    EXPECT_GT(khost::annotator::draws().size(), drawsBefore) << "the press shows the readout";
}

// The segment form: the handle at the end nearer the press leads, moved by its share of the drag
// and tied to what the panel fixes; the other is its mirror image; both anchors become corners.
TEST_F(SymmEditTest, TheSegmentFormMirrorsTheLeadingHandle)
{
    const Chord ch = chordOf(kA, kB);
    struct Case {
        const char* name;
        bool fixLength, fixAngle;
        double t;
        Vec offset;
    };
    const Case cases[] = {
        {"free, the end handle leading", false, false, 0.7, ch.n * 60 + ch.u * 20},
        {"free, the start handle leading", false, false, 0.3, ch.n * -50},
        {"fixed angle, cursor on the left", false, true, 0.7, ch.n * 40},
        {"fixed angle, cursor on the right", false, true, 0.7, ch.n * -40},
        {"fixed length", true, false, 0.3, ch.n * 70 - ch.u * 30},
        {"both fixed, a short drag", true, true, 0.6, ch.n * 10},
        {"both fixed, a long drag to the right", true, true, 0.4, ch.n * -120 + ch.u * 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        fix(c.fixLength, c.fixAngle);
        AIArtHandle path = selectedPath({seg(kA), seg(kB)});
        const Vec at = kA + (kB - kA) * (3 * c.t * c.t - 2 * c.t * c.t * c.t);
        const Vec cursor = at + c.offset;
        ASSERT_EQ(press(at, cursor), 0);

        // The leading handle as the panel ties it.
        const bool endLeads = c.t >= 0.5;
        const Vec anchor = endLeads ? kB : kA;
        const Vec pulled = endLeads ? kB + (kA - kB) * (1.0 / 3) : kA + (kB - kA) * (1.0 / 3);
        const Vec moved = pulled + c.offset * (endLeads ? c.t : 1 - c.t);
        const double side = sideOf(ch, cursor);
        Vec lead = moved;
        if (c.fixLength && c.fixAngle)
            lead = endLeads ? endAt(ch, kDefaultRatio * ch.c, side * kDefaultAngle)
                            : startAt(ch, kDefaultRatio * ch.c, side * kDefaultAngle);
        else if (c.fixLength)
            lead = anchor + (moved - anchor) * (kDefaultRatio * ch.c / norm(moved - anchor));
        else if (c.fixAngle)
            lead = endLeads ? endAt(ch, norm(moved - anchor), side * kDefaultAngle)
                            : startAt(ch, norm(moved - anchor), side * kDefaultAngle);
        const Vec image = mirrorAcrossBisector(lead, kA, kB);
        const Vec expectedHA = endLeads ? image : lead, expectedHB = endLeads ? lead : image;

        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 2u);
        const double tolerance = kHitParamTolerance * norm(c.offset) + kShapeTolerance;
        EXPECT_TRUE(near(V(after[0].out), expectedHA, tolerance)) << "HA";
        EXPECT_TRUE(near(V(after[1].in), expectedHB, tolerance)) << "HB";
        EXPECT_TRUE(after[0].corner && after[1].corner);
        const double sigma = endLeads ? endSigma(ch, expectedHB) : startSigma(ch, expectedHA);
        EXPECT_TRUE(readoutShows(field("currentValuesInfo"), norm(lead - anchor) / ch.c, sigma));
        if (c.fixAngle) {
            EXPECT_NEAR(sigma, side * kDefaultAngle, 1e-6) << "the bulge follows the cursor's side";
        }
    }
}

// The handle form: the pressed handle goes to the cursor, tied to what the panel fixes, and the
// other inner handle of its segment becomes its mirror image. Only both fixed keep the corner
// flags; the out handle of an open path's last anchor reaches into no segment.
TEST_F(SymmEditTest, TheHandleFormMirrorsThePressedHandle)
{
    const Chord ch = chordOf(kA, kB);
    const Vec ha{150, 180}, lastOut{450, 260};
    const std::vector<AIPathSegment> start = {seg(kA, kA, ha, false), seg(kB, {470, 190}, lastOut, false)};
    struct Case {
        const char* name;
        bool fixLength, fixAngle;
        Vec pressAt, cursor;
        bool outHandle;
        bool unchanged;
    };
    const Case cases[] = {
        {"a free out handle", false, false, ha, {180, 240}, true, false},
        {"a free in handle", false, false, {470, 190}, {380, 300}, false, false},
        {"an out handle of fixed length", true, false, ha, {180, 240}, true, false},
        {"an out handle at a fixed angle", false, true, ha, {200, 60}, true, false},
        {"an out handle of both fixed", true, true, ha, {180, 240}, true, false},
        {"the out handle of an open path's last anchor", false, false, lastOut, {470, 330}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        fix(c.fixLength, c.fixAngle);
        AIArtHandle path = selectedPath(start);
        ASSERT_EQ(press(c.pressAt, c.cursor), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 2u);
        if (c.unchanged) {
            EXPECT_TRUE(sameSegments(start, after)) << show(after);
            continue;
        }
        const Vec anchor = c.outHandle ? kA : kB;
        const double side = sideOf(ch, c.cursor);
        Vec lead = c.cursor;
        const double length = c.fixLength ? kDefaultRatio * ch.c : norm(c.cursor - anchor);
        if (c.fixAngle)
            lead = c.outHandle ? startAt(ch, length, side * kDefaultAngle) : endAt(ch, length, side * kDefaultAngle);
        else if (c.fixLength)
            lead = anchor + (c.cursor - anchor) * (length / norm(c.cursor - anchor));
        const Vec image = mirrorAcrossBisector(lead, kA, kB);
        EXPECT_TRUE(near(V(c.outHandle ? after[0].out : after[1].in), lead, kShapeTolerance)) << "the pressed handle";
        EXPECT_TRUE(near(V(c.outHandle ? after[1].in : after[0].out), image, kShapeTolerance)) << "its mirror image";
        const bool bothFixed = c.fixLength && c.fixAngle;
        EXPECT_EQ(bool((c.outHandle ? after[0] : after[1]).corner), !bothFixed) << "the pressed handle's anchor";
        EXPECT_FALSE((c.outHandle ? after[1] : after[0]).corner) << "the other anchor keeps its flag";
        const double sigma = c.outHandle ? startSigma(ch, lead) : endSigma(ch, lead);
        EXPECT_TRUE(readoutShows(field("currentValuesInfo"), length / ch.c, sigma));
    }
}

// A segment whose ends coincide has no chord to mirror about: it is left as it is, and the readout
// keeps numbers.
TEST_F(SymmEditTest, ALoopWithoutAChordIsLeftAlone)
{
    const Vec p{250, 100};
    const std::vector<AIPathSegment> loop = {seg(p, p, {150, 250}, true), seg(p, {350, 250}, p, true)};
    AIArtHandle path = selectedPath(loop);
    const std::vector<AIPathSegment> before = td::segments(path);
    const Vec top = segmentAt(before[0], before[1], 0.5);
    ASSERT_EQ(press(top, top + Vec{0, 60}), 0);
    EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
    EXPECT_TRUE(parseReadout(field("currentValuesInfo")).read) << field("currentValuesInfo");
}

// Shift+Option: nothing changes while the press lasts; its mouse-up copies the ratio and the
// unsigned angle of the handle it measures into the panel; over an anchor it clears the readout,
// over art that is no path it does nothing.
TEST_F(SymmEditTest, ThePickCopiesTheMeasuredHandleIntoThePanel)
{
    const Chord ch = chordOf(kA, kB);
    const Vec ha{160, 40}, hb{300, 330};
    const std::vector<AIPathSegment> curve = {seg(kA, kA, ha, true), seg(kB, hb, kB, true)};
    struct Case {
        const char* name;
        bool selected;
        Vec at; // where the pick presses and releases
        double ratio, degrees;
    };
    const Vec nearEnd = cubicAt(kA, ha, hb, kB, 0.8), nearStart = cubicAt(kA, ha, hb, kB, 0.2);
    const Case cases[] = {
        {"a segment near its end measures HB", true, nearEnd, norm(hb - kB) / ch.c, std::fabs(endSigma(ch, hb)) / kDeg},
        {"a segment near its start measures HA", true, nearStart, norm(ha - kA) / ch.c,
         std::fabs(startSigma(ch, ha)) / kDeg},
        {"the in handle measures HB", true, hb, norm(hb - kB) / ch.c, std::fabs(endSigma(ch, hb)) / kDeg},
        {"an unselected path", false, nearEnd, norm(hb - kB) / ch.c, std::fabs(endSigma(ch, hb)) / kDeg},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        typeInto("lenRatio", "10");
        typeInto("angle", "10");
        AIArtHandle path = td::addPathSegments(curve);
        if (c.selected)
            td::setAttr(path, kArtSelected, kArtSelected);
        const std::vector<AIPathSegment> before = td::segments(path);
        ASSERT_EQ(mouseDown(c.at, kShift | kOption), 0);
        ASSERT_EQ(drag(c.at + Vec{30, 30}, kShift | kOption), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << "nothing changes while picking";
        ASSERT_EQ(drag(c.at, kShift | kOption), 0);
        ASSERT_EQ(mouseUp(c.at, kShift | kOption), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path)));
        EXPECT_NEAR(std::stod(field("lenRatio")), c.ratio * 100, kReadoutTolerance);
        EXPECT_NEAR(std::stod(field("angle")), c.degrees, kReadoutTolerance);
    }

    // An anchor clears the readout; a text frame ends the mouse-up before any of it.
    td::open();
    AIArtHandle path = selectedPath(curve);
    ASSERT_EQ(press(nearEnd, nearEnd + Vec{0, 50}), 0);
    ASSERT_FALSE(readoutShows(field("currentValuesInfo"), 0, 0)) << "a press set the readout";
    td::addTextFrame("label", P({600, 400}), 24);
    const std::string shown = field("currentValuesInfo");
    ASSERT_EQ(press({602, 405}, {602, 405}, kShift | kOption), 0);
    EXPECT_EQ(field("currentValuesInfo"), shown);
    ASSERT_EQ(press(kA, kA, kShift | kOption), 0);
    EXPECT_TRUE(readoutShows(field("currentValuesInfo"), 0, 0));
    (void)path;
}

// A picked handle longer than forty chords is kept at the panel's limit.
TEST_F(SymmEditTest, APickedRatioStaysWithinThePanelsLimit)
{
    const Vec a{100, 100}, b{104, 100}, hb{104, 400};
    AIArtHandle path = selectedPath({seg(a), seg(b, hb, b, true)});
    const Vec at = cubicAt(a, a, hb, b, 0.8);
    ASSERT_EQ(press(at, at, kShift | kOption), 0);
    EXPECT_EQ(field("lenRatio"), "4000");
    EXPECT_NEAR(std::stod(field("angle")), 90, kReadoutTolerance);
    (void)path;
}

} // namespace
} // namespace setest
