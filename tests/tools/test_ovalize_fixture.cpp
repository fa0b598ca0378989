// The straightening and ovalization tests' fixture.
#include "test_ovalize_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <sstream>

namespace ovtest {

namespace t = appkit::testing;

namespace {


} // namespace

// The handles are absolute positions, not offsets from the anchor.
AIPathSegment seg(Vec p, Vec in, Vec out, bool isCorner)
{
    return AIPathSegment{P(p), P(in), P(out), isCorner};
}

AIPathSegment corner(Vec p)
{
    return seg(p, p, p, true);
}

::testing::AssertionResult near(const AIRealPoint& actual, Vec expected, double tolerance)
{
    // The distance is straight-line, not per axis, and a NaN coordinate fails the comparison, so
    // it is reported as a mismatch.
    if (norm(V(actual) - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not " << show(P(expected));
}

Vec cubicAt(const AIPathSegment& s, const AIPathSegment& e, double t)
{
    const double u = 1 - t;
    // Only the handles facing each other count, s.out and e.in. At t = 0.5 the four weights are
    // 1/8, 3/8, 3/8 and 1/8.
    return V(s.p) * (u * u * u) + V(s.out) * (3 * u * u * t) + V(e.in) * (3 * u * t * t) + V(e.p) * (t * t * t);
}

AIArtHandle OvalizeTest::selectedPath(const std::vector<AIPathSegment>& segments, bool closed)
{
    AIArtHandle path = td::addPathSegments(segments, closed);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

AIErr OvalizeTest::mouseDown(Vec at, ai::uint16 modifiers)
{
    return pressDown(P(at), modifiers);
}

AIErr OvalizeTest::drag(Vec at, ai::uint16 modifiers)
{
    return host->toolMessage("AI Mouse Drag", P(at), modifiers);
}

AIErr OvalizeTest::mouseUp(Vec at, ai::uint16 modifiers)
{
    return pressUp(P(at), modifiers);
}

AIErr OvalizeTest::pressAndDrag(Vec from, Vec to, int steps, ai::uint16 modifiers)
{
    AIErr first = mouseDown(from, modifiers);
    for (int i = 1; i <= steps; ++i) {
        // Counting from 1 puts the last drag on `to`: {200, 100} to {240, 160} in 3 steps passes y
        // = 120, 140, 160. Without the cast, i / steps would be 0 until the last step.
        const AIErr err = drag(from + (to - from) * (double(i) / steps), modifiers);
        if (first == 0)
            first = err;
    }
    // Sent even after an error, so that the press is still closed; an earlier error wins over this
    // one.
    const AIErr up = mouseUp(to, modifiers);
    return first ? first : up;
}

AIErr OvalizeTest::click(Vec at, ai::uint16 modifiers)
{
    const AIErr down = mouseDown(at, modifiers);
    const AIErr up = mouseUp(at, modifiers);
    return down ? down : up;
}

std::string OvalizeTest::target(const std::string& outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

std::string OvalizeTest::field(const std::string& outlet) const
{
    NSControl* control = khost::panelControl(target(outlet));
    // An existing but empty field gives "", so a test expecting "" still fails when the control is
    // missing.
    return control && control->stringValue() ? control->stringValue()->str() : std::string("<none>");
}

} // namespace ovtest
