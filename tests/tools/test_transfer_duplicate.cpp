// Segment Duplication through the bundle in the host: the target segment becomes the source
// segment's exact copy, attached at the target anchor nearer the click, mirrored as the panel's
// boxes say (Shift ignores them), the moved anchor's other handle travelling with it.
#include "test_transfer_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/AppKit.h"

namespace transfertest {
namespace {

// The cubic's handle length for a quarter circle of radius 1.
constexpr double kKappa = 0.5522847498307936;

// A quarter circle round (100, 100) of radius 100, from (200, 100) counter-clockwise to (100, 200).
const C kS0{200, 100}, kH0{200, 100 + 100 * kKappa}, kH1{100 + 100 * kKappa, 200}, kS1{100, 200};
const C kSourcePoint{170.7106781, 170.7106781}; // the arc's middle

struct Bezier {
    C p0, h0, h1, p1;
};
Bezier reversed(const Bezier& b) { return {b.p1, b.h1, b.h0, b.p0}; }

// The copy, worked out as a user would: mirror about the start, travel the mirrored curve back
// towards the start, run it the way the target runs, and place it on the kept anchor.
std::vector<AIPathSegment> expectedCopy(const std::vector<AIPathSegment>& before, int a, int b, bool nearStart,
                                        bool mirrorX, bool mirrorY)
{
    Bezier s{kS0, kH0, kH1, kS1};
    if (mirrorX || mirrorY) {
        auto m = [&](C z) {
            return C{mirrorX ? 2 * s.p0.real() - z.real() : z.real(), mirrorY ? 2 * s.p0.imag() - z.imag() : z.imag()};
        };
        s = reversed(Bezier{s.p0, m(s.h0), m(s.h1), m(s.p1)});
    }
    const C A = Z(before[std::size_t(a)].p), B = Z(before[std::size_t(b)].p);
    const C along = (s.p1 - s.p0) * std::conj(B - A);
    if (along.real() < 0)
        s = reversed(s);
    const C d = nearStart ? A - s.p0 : B - s.p1;
    std::vector<AIPathSegment> after = before;
    auto moveTo = [](AIPathSegment& anchor, C to) {
        const C by = to - Z(anchor.p);
        anchor = seg(to, Z(anchor.in) + by, Z(anchor.out) + by, true);
    };
    moveTo(after[std::size_t(a)], s.p0 + d);
    moveTo(after[std::size_t(b)], s.p1 + d);
    after[std::size_t(a)].out = P(s.h0 + d);
    after[std::size_t(b)].in = P(s.h1 + d);
    return after;
}

class DuplicateSegTest : public TransferTest {
protected:
    void setBox(const char* outlet, bool on)
    {
        NSButton* box = appkit::cast<NSButton>(khost::panelControl(std::string(kToolPanelID) + ":" + outlet));
        ASSERT_NE(box, nullptr) << outlet;
        if ((box->state() == NSControlStateValueOn) != on) {
            ASSERT_TRUE(clickControl(outlet)) << outlet;
        }
    }
    AIArtHandle pickQuarterCircle()
    {
        AIArtHandle source = path({seg(kS0, kS0, kH0), seg(kS1, kH1, kS1)}, false, false);
        EXPECT_EQ(click(kSourcePoint, kPick), 0);
        return source;
    }
};

TEST_F(DuplicateSegTest, TheCopyHasTheSourcesSizeAndShape)
{
    struct Case {
        const char* name;
        bool closed;
        std::vector<AIPathSegment> target;
        C click;
        int a, b; // the clicked segment's anchors
        bool nearStart;
        bool vrt, hrz; // the panel's boxes: mirror left to right, top to bottom
        ai::uint16 modifiers;
    };
    // An open target whose middle anchor has an out-handle off it, and a closed square.
    const std::vector<AIPathSegment> open = {corner({300, 300}), seg({450, 300}, {450, 300}, {450, 280}),
                                             corner({450, 200})};
    const std::vector<AIPathSegment> square = {corner({600, 300}), corner({700, 300}), corner({700, 400}),
                                               corner({600, 400})};
    const Case cases[] = {
        {"clicked near the start", false, open, {320, 300}, 0, 1, true, false, false, 0},
        {"clicked near the end", false, open, {430, 300}, 0, 1, false, false, false, 0},
        {"mirrored left to right", false, open, {320, 300}, 0, 1, true, true, false, 0},
        {"mirrored top to bottom, near the end", false, open, {430, 300}, 0, 1, false, false, true, 0},
        {"mirrored both ways", false, open, {320, 300}, 0, 1, true, true, true, 0},
        {"Shift ignores the mirrors", false, open, {320, 300}, 0, 1, true, true, true, kShift},
        {"the closing segment of a closed path", true, square, {600, 380}, 3, 0, true, false, false, 0},
        {"a segment running against the source", false, open, {450, 220}, 1, 2, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kDuplicateSeg);
        setBox("vrtReflect_f", c.vrt);
        setBox("hrzReflect_f", c.hrz);
        const AIArtHandle target = path(c.target, c.closed);
        const AIArtHandle source = pickQuarterCircle();
        const std::vector<AIPathSegment> sourceBefore = td::segments(source);
        ASSERT_EQ(click(c.click, c.modifiers), 0);
        const bool mirrors = !(c.modifiers & kShift);
        EXPECT_TRUE(sameShape(expectedCopy(c.target, c.a, c.b, c.nearStart, mirrors && c.vrt, mirrors && c.hrz),
                              td::segments(target)));
        EXPECT_TRUE(sameShape(sourceBefore, td::segments(source)));
        EXPECT_TRUE(td::attr(target) & kArtSelected);
    }
}

// The quarter circle copied onto a straight segment is the same quarter circle: clicked near the
// start, the start stays and the end moves onto the circle round the point a radius below it;
// clicked near the end, the end stays and the start moves.
TEST_F(DuplicateSegTest, AQuarterCircleLandsWhereTheClickSays)
{
    struct Case {
        const char* name;
        C click;
        C start, end, centre; // of the copy
    };
    const Case cases[] = {
        {"near the start", {320, 300}, {300, 300}, {400, 200}, {300, 200}},
        {"near the end", {430, 300}, {350, 400}, {450, 300}, {350, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kDuplicateSeg);
        const AIArtHandle target = line({{300, 300}, {450, 300}});
        pickQuarterCircle();
        ASSERT_EQ(click(c.click), 0);
        const std::vector<AIPathSegment> s = td::segments(target);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_TRUE(near(c.start, s[0].p));
        EXPECT_TRUE(near(c.end, s[1].p));
        // Handles a radius times kappa long, each square to its radius: the same circle.
        EXPECT_NEAR(std::abs(Z(s[0].out) - Z(s[0].p)), 100 * kKappa, 1e-3);
        EXPECT_NEAR(std::abs(Z(s[1].in) - Z(s[1].p)), 100 * kKappa, 1e-3);
        EXPECT_NEAR(((Z(s[0].out) - Z(s[0].p)) * std::conj(Z(s[0].p) - c.centre)).real(), 0, 1e-3);
        EXPECT_NEAR(((Z(s[1].in) - Z(s[1].p)) * std::conj(Z(s[1].p) - c.centre)).real(), 0, 1e-3);
        EXPECT_NEAR(std::abs(Z(s[0].p) - c.centre), 100, kCoordTolerance);
        EXPECT_NEAR(std::abs(Z(s[1].p) - c.centre), 100, kCoordTolerance);
    }
}

TEST_F(DuplicateSegTest, TheBoxesAreTheToolsRecord)
{
    choose(kDuplicateSeg);
    setBox("vrtReflect_f", true);
    choose(kParallelSeg);
    choose(kDuplicateSeg);
    NSButton* vrt = appkit::cast<NSButton>(khost::panelControl(std::string(kToolPanelID) + ":vrtReflect_f"));
    NSButton* hrz = appkit::cast<NSButton>(khost::panelControl(std::string(kToolPanelID) + ":hrzReflect_f"));
    ASSERT_TRUE(vrt && hrz);
    EXPECT_EQ(vrt->state(), NSControlStateValueOn) << "the panel shows the record again";
    EXPECT_EQ(hrz->state(), NSControlStateValueOff);
}

} // namespace
} // namespace transfertest
