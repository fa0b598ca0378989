// The drawing tools' test fixture (see the header).
#include "test_multi_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <sstream>

namespace multitest {

namespace t = appkit::testing;

namespace {

using kvtest::kToolPanelID;

std::string target(const std::string& outlet)
{
    return std::string(kToolPanelID) + ":" + outlet;
}

} // namespace

// Sets only the selected attribute and sends no selection notifier, unlike deselectAll().
AIArtHandle MultiToolTest::selectedPath(const std::vector<Vec>& anchors)
{
    std::vector<AIRealPoint> points;
    for (Vec v : anchors)
        points.push_back(P(v));
    AIArtHandle path = td::addPath(points, false);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

AIErr MultiToolTest::mouseDown(Vec at, ai::uint16 modifiers)
{
    return pressDown(P(at), modifiers);
}

AIErr MultiToolTest::drag(Vec at, ai::uint16 modifiers)
{
    return host->toolMessage("AI Mouse Drag", P(at), modifiers);
}

AIErr MultiToolTest::mouseUp(Vec at, ai::uint16 modifiers)
{
    return pressUp(P(at), modifiers);
}

// A failed step does not cut the press short: the remaining drags and the mouse-up still go out,
// so the mouse-down is matched by its release, and the earliest non-zero answer is returned. The
// release takes upModifiers alone, so a press with kShift and no fourth argument comes up with no
// modifier held.
AIErr MultiToolTest::press(Vec from, const std::vector<Vec>& drags, ai::uint16 modifiers, ai::uint16 upModifiers)
{
    AIErr first = mouseDown(from, modifiers);
    for (Vec d : drags) {
        const AIErr err = drag(d, modifiers);
        if (!first)
            first = err;
    }
    // With drags {170, 310} and {150, 300} the button comes up at {150, 300}; without drags it
    // comes up at `from`.
    const AIErr up = mouseUp(drags.empty() ? from : drags.back(), upModifiers);
    return first ? first : up;
}

AIErr MultiToolTest::clicks(const std::vector<Vec>& points, ai::uint16 modifiers)
{
    for (Vec p : points)
        if (AIErr err = click(p, modifiers))
            return err;
    return kNoErr;
}

// Null when the layer is empty, which ends layerArt() before its first step.
AIArtHandle MultiToolTest::topArt() const
{
    AIArtHandle first = nullptr;
    td::suites().art->GetArtFirstChild(td::layerGroup(td::layer(0)), &first);
    return first;
}

std::vector<AIArtHandle> MultiToolTest::layerArt() const
{
    std::vector<AIArtHandle> all;
    for (AIArtHandle art = topArt(); art;) {
        all.push_back(art);
        // Reset for each sibling, so the loop ends if the call leaves it unset.
        AIArtHandle next = nullptr;
        td::suites().art->GetArtSibling(art, &next);
        art = next;
    }
    return all;
}

bool MultiToolTest::closed(AIArtHandle path) const
{
    AIBoolean isClosed = false;
    td::suites().path->GetPathClosed(path, &isClosed);
    return isClosed != 0;
}

void MultiToolTest::deselectAll()
{
    for (AIArtHandle art : layerArt())
        td::setAttr(art, kArtSelected, 0);
    // Sent once after the loop, when every top-level art has lost its selected bit.
    host->notify(kAIArtSelectionChangedNotifier);
}

std::string MultiToolTest::field(const std::string& outlet) const
{
    NSControl* control = khost::panelControl(target(outlet));
    return control && control->stringValue() ? control->stringValue()->str() : std::string("<none>");
}

// A fatal assertion here returns from this helper only; the calling test runs on.
void MultiToolTest::type(const std::string& outlet, const std::string& text)
{
    ASSERT_EQ(khost::typeIntoField(target(outlet), text), "") << outlet;
}

void MultiToolTest::cell(const std::string& outlet, int row)
{
    ASSERT_TRUE(t::User::shared().perform(t::cell(target(outlet), row, 0)))
        << kvtest::joinedLines(t::User::shared().failures());
}

void MultiToolTest::clickControl(const std::string& outlet)
{
    ASSERT_TRUE(t::User::shared().perform(t::click(target(outlet)))) << kvtest::joinedLines(t::User::shared().failures());
}

// A missing button or a mixed state counts as unchecked. clickControl() toggles, so tests compare
// this first.
bool MultiToolTest::checked(const std::string& outlet) const
{
    auto* button = appkit::cast<NSButton>(khost::panelControl(target(outlet)));
    return button && button->state() == NSControlStateValueOn;
}

} // namespace multitest
