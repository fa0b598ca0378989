// The round fillets' press through the bundle in the host: every drag step starts again from the
// mouse-down state, the mouse-up's internal notifier refreshes the panel, Option at mouse-up
// keeps the last radius as the fixed one within the panel's limits, and a press that kept no
// anchor does nothing at all.
#include "test_roundcorner_fixture.h"

#include "khost/TestingAnnotator.h"
#include "khost/TestingPanels.h"

#include "AIMessages.h"
#include "appkit/AppKit.h"

#include <algorithm>

namespace rftest {
namespace {

constexpr char kInternalNotifier[] = "Zelk Kelvara Internal Notifier";
constexpr char kToolSendData[] = "Tool Send Data";
constexpr ai::uint16 kOption = aiEventModifiers_Option;

// A right-angle corner at (300, 300) with legs along +x and +y.
const Corner kRight = cornerAt({300, 300}, 0, 90, 150);

// Internal notifications that reached the plug-in from the message at `messageIndex` on.
std::size_t toolSendDataSince(const khost::Host& host, std::size_t messageIndex)
{
    const auto& list = host.notifications();
    return std::size_t(std::count_if(list.begin(), list.end(), [&](const khost::NotificationRecord& n) {
        return n.type == kInternalNotifier && n.hasData && n.data == kToolSendData && n.messageIndex >= messageIndex;
    }));
}

// However the cursor wanders on its way (across both legs' lines, into every sector, over the
// path itself) the corner ends as one step from the mouse-down state to the release point makes it.
TEST_F(RoundFilletTest, TheReleaseShowsOneStepFromTheMouseDownWhateverCameBetween)
{
    const Vec release = kRight.corner + Vec{45, 30};
    struct Route {
        const char* name;
        std::vector<Vec> via; // drag points before the release point
    };
    const Route routes[] = {
        {"straight to the release point", {}},
        {"through the opposite sector", {kRight.corner + Vec{-40, -40}, kRight.corner + Vec{-10, -60}}},
        {"over both legs and the sectors beside them",
         {kRight.corner + Vec{60, 0}, kRight.corner + Vec{50, -50}, kRight.corner + Vec{-30, 70},
          kRight.corner + Vec{0, 90}}},
        {"forty small steps", {}},
    };
    for (const char* title : {kRoundFillet, kRevRoundFillet}) {
        choose(title);
        std::vector<AIPathSegment> single;
        for (const Route& route : routes) {
            SCOPED_TRACE(std::string(title) + ", " + route.name);
            td::open();
            AIArtHandle path = selectedPath({kRight.prev, kRight.corner, kRight.next});
            ASSERT_EQ(mouseDown(kRight.corner), 0);
            std::vector<Vec> steps = route.via;
            if (std::string(route.name) == "forty small steps")
                for (int i = 1; i < 40; ++i)
                    steps.push_back(kRight.corner + (release - kRight.corner) * (i / 40.0) + Vec{0, 2.0 * (i % 3)});
            steps.push_back(release);
            for (Vec v : steps)
                ASSERT_EQ(message("AI Mouse Drag", v), 0);
            ASSERT_EQ(mouseUp(release), 0);
            const std::vector<AIPathSegment> after = td::segments(path);
            if (single.empty()) {
                single = after;
                ASSERT_GT(single.size(), 3u) << "the straight drag reshaped the corner";
            } else {
                EXPECT_TRUE(sameSegments(single, after)) << "after the route:\n"
                                                         << show(after) << "one step gives:\n"
                                                         << show(single);
            }
        }
    }
}

TEST_F(RoundFilletTest, TheMouseUpsNotifierRefreshesThePanel)
{
    choose(kRoundFillet);
    AIArtHandle path = selectedPath({kRight.prev, kRight.corner, kRight.next});
    (void)path;
    EXPECT_EQ(field("currentValuesInfo"), "0 pt") << "no press yet";
    ASSERT_EQ(mouseDown(kRight.corner), 0);
    ASSERT_EQ(message("AI Mouse Drag", kRight.corner + Vec{30, 30}), 0);
    EXPECT_EQ(field("currentValuesInfo"), "0 pt") << "the panel waits for the mouse-up";
    const std::size_t up = host->messages().size();
    ASSERT_EQ(mouseUp(kRight.corner + Vec{30, 30}), 0);
    EXPECT_EQ(toolSendDataSince(*host, up), 1u) << "one internal notification, sent by the mouse-up";
    EXPECT_EQ(field("currentValuesInfo"), "30 pt");
}

// Option at mouse-up, by style: free and snapped keep the last radius as the fixed one (within the
// panel's own limits, 0 to 16383), fixed keeps its own; the style stays as it was.
TEST_F(RoundFilletTest, OptionAtMouseUpKeepsTheLastRadiusWithinThePanelsLimits)
{
    struct Case {
        const char* name;
        const char* title;
        StyleValues style;
        Vec cursor;
        ai::uint16 upModifiers;
        const char* fixedShown;
    };
    const Case cases[] = {
        {"free drag with Option", kRoundFillet, {Style::Free, 20, 50}, kRight.corner + Vec{30, 30}, kOption, "30 pt"},
        {"snapped drag with Option", kRevRoundFillet, {Style::Snapped, 20, 50}, kRight.corner + Vec{30, 30}, kOption,
         "60 pt"},
        {"fixed style with Option", kRoundFillet, {Style::Fixed, 20, 25}, kRight.corner + Vec{30, 30}, kOption,
         "25 pt"},
        {"free drag without Option", kRoundFillet, {Style::Free, 20, 50}, kRight.corner + Vec{30, 30}, 0, "50 pt"},
        {"a radius beyond the panel's limit", kRevRoundFillet, {Style::Free, 20, 50},
         kRight.corner + Vec{15000, 15000}, kOption, "16383 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(c.title);
        setStyle(c.style);
        selectedPath({kRight.prev, kRight.corner, kRight.next});
        ASSERT_EQ(pressAndDrag(kRight.corner, c.cursor, 1, 0, c.upModifiers), 0);
        EXPECT_EQ(field("fixedRadius"), c.fixedShown);
        NSMatrix* matrix = appkit::cast<NSMatrix>(khost::panelControl(std::string(kToolPanelID) + ":opeStyle"));
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(matrix->selectedRow(), NSInteger(c.style.style)) << "the style stays";
    }
}

// A press on a direction handle keeps nothing: no edit, no readout, no panel refresh, for the
// whole press, however far it drags.
TEST_F(RoundFilletTest, APressOnAHandleDoesNothingForTheWholePress)
{
    choose(kRoundFillet);
    const AIRealPoint a = P(100, 100), b = P(250, 100), c = P(250, 250);
    AIArtHandle path = td::addPathSegments(
        {AIPathSegment{a, a, a, true}, AIPathSegment{b, b, P(250, 160), false}, AIPathSegment{c, c, c, true}});
    td::setAttr(path, kArtSelected, kArtSelected);
    const std::vector<AIPathSegment> before = td::segments(path);
    const std::size_t from = host->messages().size();
    const std::size_t drawsBefore = khost::annotator::draws().size();
    ASSERT_EQ(pressAndDrag({250, 160}, {200, 200}, 4), 0);
    EXPECT_TRUE(sameSegments(before, td::segments(path)));
    EXPECT_EQ(toolSendDataSince(*host, from), 0u);
    EXPECT_EQ(khost::annotator::draws().size(), drawsBefore) << "no readout";
}

} // namespace
} // namespace rftest
