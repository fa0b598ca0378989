// The Segment Edit and Symmetric Edit tests' fixture and plane arithmetic.
#include "test_segedit_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <sstream>

namespace setest {

namespace t = appkit::testing;

namespace {

// Bisection steps for straightT: far below any tolerance of the tests.
constexpr int kBisectionSteps = 60;

// Every control helper of the fixture addresses its control by the tool panel's id, a colon and
// the outlet name.
std::string target(const char* outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

// Ten significant digits keep a miss of 1e-7 visible at coordinates of a few hundred; the stream's
// default six would print both points alike.
std::string show(Vec v)
{
    std::ostringstream out;
    out.precision(10);
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}

} // namespace

// The four weights add up to 1 for every t, so t = 0 gives p0 and t = 1 gives p3.
Vec cubicAt(Vec p0, Vec p1, Vec p2, Vec p3, double t)
{
    const double u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

Vec segmentAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    return cubicAt(V(s.p), V(s.out), V(e.in), V(e.p), t);
}

// Expects s from 0 to 1, where the share rises steadily with t; a value outside ends up at the
// nearer end. A share of 0.784 gives t = 0.7.
double straightT(double s)
{
    // With both handles on their anchors the point runs 3t² - 2t³ of the way.
    double lo = 0, hi = 1;
    for (int i = 0; i < kBisectionSteps; ++i) {
        // Keeps the half that holds the answer: for s = 0.784, mid 0.5 gives 0.5 and raises lo,
        // then mid 0.75 gives 0.84375 and lowers hi.
        const double mid = (lo + hi) / 2;
        (3 * mid * mid - 2 * mid * mid * mid < s ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

// With a = (0, 0), b = (10, 0) and p = (2, 3), along is -3 and the image is (8, 3).
Vec mirrorAcrossBisector(Vec p, Vec a, Vec b)
{
    // Along the chord the point's share from the middle changes sign; across it, it stays.
    const Vec m = (a + b) * 0.5;
    // a and b must differ, since a chord of no length has no direction to divide out.
    const Vec u = (b - a) * (1.0 / norm(b - a));
    const double along = dot(p - m, u);
    return p - u * (2 * along);
}

::testing::AssertionResult near(Vec actual, Vec expected, double tolerance)
{
    // A NaN distance fails this comparison and so counts as a miss.
    if (norm(actual - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is " << norm(actual - expected) << " away from "
                                         << show(expected);
}

AIPathSegment seg(Vec p, Vec in, Vec out, bool corner)
{
    return {P(p), P(in), P(out), corner};
}

// Makes a corner, unlike the longer form, whose flag defaults to smooth.
AIPathSegment seg(Vec p)
{
    return seg(p, p, p, true);
}

AIArtHandle SegEditTest::selectedPath(const std::vector<AIPathSegment>& segs, bool closed)
{
    AIArtHandle path = td::addPathSegments(segs, closed);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

AIErr SegEditTest::mouseDown(Vec at, ai::uint16 modifiers)
{
    return pressDown(P(at), modifiers);
}

AIErr SegEditTest::drag(Vec at, ai::uint16 modifiers)
{
    return host->toolMessage("AI Mouse Drag", P(at), modifiers);
}

AIErr SegEditTest::mouseUp(Vec at, ai::uint16 modifiers)
{
    return pressUp(P(at), modifiers);
}

AIErr SegEditTest::press(Vec from, Vec to, ai::uint16 modifiers)
{
    AIErr first = mouseDown(from, modifiers);
    const AIErr dragged = drag(to, modifiers);
    // A failed mouse-down does not cut the press short: the mouse-up must still close what it
    // opened.
    if (!first)
        first = dragged;
    const AIErr up = mouseUp(to, modifiers);
    return first ? first : up;
}

// A failed ASSERT here leaves only this helper; the calling test runs on.
void SegEditTest::typeInto(const char* outlet, const std::string& text)
{
    ASSERT_EQ(khost::typeIntoField(target(outlet), text), "") << outlet;
}

void SegEditTest::clickCheckbox(const char* outlet)
{
    ASSERT_TRUE(t::User::shared().perform(t::click(target(outlet)))) << kvtest::joinedLines(t::User::shared().failures());
}

void SegEditTest::choosePopUpItem(const char* outlet, int index)
{
    ASSERT_TRUE(t::User::shared().perform(t::choose(target(outlet), NSInteger(index))))
        << kvtest::joinedLines(t::User::shared().failures());
}

std::string SegEditTest::field(const char* outlet) const
{
    NSControl* control = khost::panelControl(target(outlet));
    return control && control->stringValue() ? control->stringValue()->str() : std::string("<none>");
}

bool SegEditTest::checkboxOn(const char* outlet) const
{
    NSButton* button = appkit::cast<NSButton>(khost::panelControl(target(outlet)));
    return button && button->state() == NSOnState;
}

int SegEditTest::popUpItem(const char* outlet) const
{
    NSPopUpButton* popUp = appkit::cast<NSPopUpButton>(khost::panelControl(target(outlet)));
    // -2 cannot be mistaken for AppKit's -1, which means that no item is selected.
    return popUp ? int(popUp->indexOfSelectedItem()) : -2;
}

AIArtHandle SegEditTest::topArt() const
{
    AIArtHandle top = nullptr;
    // A group's first child is its frontmost art; top stays null if the call sets nothing.
    td::suites().art->GetArtFirstChild(td::layerGroup(td::layer(0)), &top);
    return top;
}

} // namespace setest
