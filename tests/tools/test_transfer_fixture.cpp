// The transfer tool tests' fixture (see the header).
#include "test_transfer_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <sstream>

namespace transfertest {

namespace t = appkit::testing;

namespace {


// Joins the panel id and the outlet with a colon, the address that the panel readings, the typing
// and the clicks below all take.
std::string target(const std::string& outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

} // namespace

::testing::AssertionResult near(C expected, const AIRealPoint& actual, double tolerance)
{
    // The absolute value of the complex difference is the straight-line distance, so the tolerance
    // is the radius of a circle, its edge included.
    if (std::abs(Z(actual) - expected) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not at " << show(P(expected));
}

::testing::AssertionResult sameShape(const std::vector<AIPathSegment>& expected,
                                     const std::vector<AIPathSegment>& actual)
{
    bool same = expected.size() == actual.size();
    // Lists of different length never enter the loop, so `actual[i]` stays in range; the first
    // mismatch ends it.
    for (std::size_t i = 0; same && i < expected.size(); ++i) {
        const AIPathSegment &e = expected[i], &a = actual[i];
        same = near(Z(e.p), a.p) && near(Z(e.in), a.in) && near(Z(e.out), a.out) && e.corner == a.corner;
    }
    if (same)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected\n" << show(expected) << "found\n" << show(actual);
}

AIArtHandle TransferTest::path(const std::vector<AIPathSegment>& segments, bool closed, bool selected)
{
    AIArtHandle art = td::addPathSegments(segments, closed);
    // Without `selected` no attribute is written, and the path stays as `addPathSegments` left it.
    if (selected)
        td::setAttr(art, kArtSelected, kArtSelected);
    return art;
}

// Corner anchors have both handles on the anchor itself, so the segments between them are
// straight.
AIArtHandle TransferTest::line(const std::vector<C>& anchors, bool closed, bool selected)
{
    std::vector<AIPathSegment> segments;
    for (C a : anchors)
        segments.push_back(corner(a));
    return path(segments, closed, selected);
}

AIErr TransferTest::mouseDown(C at, ai::uint16 modifiers)
{
    return pressDown(P(at), modifiers);
}

AIErr TransferTest::drag(C at, ai::uint16 modifiers)
{
    return host->toolMessage("AI Mouse Drag", P(at), modifiers);
}

AIErr TransferTest::mouseUp(C at, ai::uint16 modifiers)
{
    return pressUp(P(at), modifiers);
}

// The mouse-up is sent even after a failed mouse-down, so the press is always closed; the
// mouse-down's error wins over the mouse-up's.
AIErr TransferTest::click(C at, ai::uint16 modifiers)
{
    const AIErr down = mouseDown(at, modifiers);
    const AIErr up = mouseUp(at, modifiers);
    return down ? down : up;
}

// An error does not cut the press short: later drags and the mouse-up still run, and the first
// error is kept. With `via` {a, b} the steps are down at `from`, drag to a, drag to b, up at b.
AIErr TransferTest::press(C from, const std::vector<C>& via, ai::uint16 modifiers)
{
    AIErr first = mouseDown(from, modifiers);
    for (C v : via) {
        const AIErr err = drag(v, modifiers);
        if (!first)
            first = err;
    }
    const AIErr up = mouseUp(via.empty() ? from : via.back(), modifiers);
    return first ? first : up;
}

std::string TransferTest::field(const std::string& outlet) const
{
    NSControl* control = khost::panelControl(target(outlet));
    return control && control->stringValue() ? control->stringValue()->str() : std::string("<none>");
}

std::string TransferTest::type(const std::string& outlet, const std::string& text)
{
    return khost::typeIntoField(target(outlet), text);
}

bool TransferTest::clickControl(const std::string& outlet)
{
    return t::User::shared().perform(t::click(target(outlet)));
}

} // namespace transfertest
