// The leg-point corner tools' press through the bundle in the host: every drag step starts again
// from the mouse-down state; segment mode (press one leg, drag onto the other) with the two fixed
// lengths tied to the pressed segment, on open and closed paths, and what it does over anything
// else; Option at mouse-up keeping the measured lengths; and a segment press ending with no
// readout, no store and no panel refresh.
#include "test_fillets_fixture.h"

#include "khost/TestingAnnotator.h"

#include <algorithm>

namespace fltest {
namespace {

constexpr char kInternalNotifier[] = "Zelk Kelvara Internal Notifier";
constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;

const Tool kTools[] = {Tool::Oval, Tool::RevOval, Tool::Chamfer, Tool::LChamfer};

// A right-angle corner at (300, 300) with legs along +x and +y.
const Corner kRight = cornerAt({300, 300}, 0, 90, 150);

Vec middle(Vec a, Vec b)
{
    return (a + b) * 0.5;
}

std::size_t internalNotificationsSince(const khost::Host& host, std::size_t messageIndex)
{
    const auto& list = host.notifications();
    return std::size_t(std::count_if(list.begin(), list.end(), [&](const khost::NotificationRecord& n) {
        return n.type == kInternalNotifier && n.messageIndex >= messageIndex;
    }));
}

// However the cursor wanders on its way (across both legs' lines, into every sector, over the
// path itself, Shift pressed and let go) the corner ends as one step from the mouse-down state to
// the release point makes it.
TEST_F(FilletsTest, TheReleaseShowsOneStepFromTheMouseDownWhateverCameBetween)
{
    const Vec release = kRight.corner + Vec{45, 30};
    const std::vector<std::vector<Vec>> routes = {
        {},
        {kRight.corner + Vec{-40, -40}, kRight.corner + Vec{-10, 60}, kRight.corner + Vec{60, 0},
         kRight.corner + Vec{50, -50}, kRight.corner + Vec{0, 90}},
    };
    for (Tool tool : kTools) {
        choose(titleOf(tool));
        std::vector<AIPathSegment> single;
        for (std::size_t r = 0; r < routes.size(); ++r) {
            SCOPED_TRACE(std::string(titleOf(tool)) + (r ? ", wandering" : ", straight"));
            td::open();
            AIArtHandle path = selectedPath({kRight.prev, kRight.corner, kRight.next});
            ASSERT_EQ(mouseDown(kRight.corner), 0);
            int step = 0;
            for (Vec v : routes[r])
                ASSERT_EQ(message("AI Mouse Drag", v, (step++ % 2) ? kShift : 0), 0);
            ASSERT_EQ(message("AI Mouse Drag", release), 0);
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

// Pressing one leg's segment and dragging onto the other: the first length along the pressed
// segment's leg, whichever comes first in path order; a negative one beyond the corner.
TEST_F(FilletsTest, SegmentModeTiesTheFirstLengthToThePressedSegment)
{
    struct Case {
        const char* name;
        bool closed;
        bool pressLeg1;
        double fixedLen1, fixedLen2;
    };
    const Case cases[] = {
        {"the segment before the corner pressed", false, true, 50, 100},
        {"the segment after the corner pressed", false, false, 50, 100},
        {"closed: the closing segment pressed, onto segment 1", true, true, 50, 100},
        {"closed: segment 1 pressed, onto the closing segment", true, false, 50, 100},
        {"a negative first length", false, true, -30, 60},
        {"a negative second length, the later segment pressed", false, false, 40, -25},
    };
    for (Tool tool : kTools) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(titleOf(tool)) + ", " + c.name);
            td::open();
            choose(titleOf(tool));
            typeLength("fixedLen1", c.fixedLen1);
            typeLength("fixedLen2", c.fixedLen2);
            // Open: prev, corner, next. Closed: corner, next, a far point, prev.
            const Vec far = kRight.corner + Vec{200, 200};
            AIArtHandle path = c.closed ? selectedPath({kRight.corner, kRight.next, far, kRight.prev}, true)
                                        : selectedPath({kRight.prev, kRight.corner, kRight.next});
            const int index = c.closed ? 0 : 1;
            const std::vector<AIPathSegment> before = td::segments(path);
            const Vec leg1 = middle(kRight.prev, kRight.corner), leg2 = middle(kRight.corner, kRight.next);
            const Vec from = c.pressLeg1 ? leg1 : leg2, to = c.pressLeg1 ? leg2 : leg1;
            const std::size_t drawsBefore = khost::annotator::draws().size();
            ASSERT_EQ(mouseDown(from), 0);
            EXPECT_TRUE(sameSegments(before, td::segments(path))) << "a segment press makes no edit";
            ASSERT_EQ(message("AI Mouse Drag", to), 0);
            const ExpectedCut cut = expectedSegmentCut(kRight, c.fixedLen1, c.fixedLen2, c.pressLeg1);
            EXPECT_TRUE(cutMatches(tool, before, td::segments(path), index, kRight, cut));
            ASSERT_EQ(mouseUp(to), 0);
            EXPECT_EQ(khost::annotator::draws().size(), drawsBefore) << "a segment press shows no readout";
            ASSERT_TRUE(td::undoCommand());
            EXPECT_TRUE(sameSegments(before, td::segments(path))) << "undo of the press";
        }
    }
}

// During one segment press: a segment apart from the pressed one, another path and empty space
// leave the corner unreshaped; back on the neighbouring segment it is reshaped again.
TEST_F(FilletsTest, SegmentModeReshapesOnlyOverTheNeighbouringSegment)
{
    // Anchors 0 (100, 100), 1 (300, 100), 2 (300, 300), 3 (500, 300): segment k ends at anchor k.
    const Corner c{{100, 100}, {300, 100}, {300, 300}};
    const Vec a3{500, 300};
    for (Tool tool : kTools) {
        SCOPED_TRACE(titleOf(tool));
        td::open();
        choose(titleOf(tool));
        AIArtHandle path = selectedPath({c.prev, c.corner, c.next, a3});
        selectedPath({{100, 500}, {300, 500}});
        const std::vector<AIPathSegment> before = td::segments(path);
        ASSERT_EQ(mouseDown(middle(c.prev, c.corner)), 0);
        struct Step {
            const char* name;
            Vec at;
            bool shaped;
        };
        const Step steps[] = {
            {"onto the neighbouring segment", middle(c.corner, c.next), true},
            {"onto a segment apart from the pressed one", middle(c.next, a3), false},
            {"onto another path", {200, 500}, false},
            {"off the path", {200, 220}, false},
            {"back onto the neighbouring segment", middle(c.corner, c.next) + Vec{0, 30}, true},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.name);
            ASSERT_EQ(message("AI Mouse Drag", s.at), 0);
            const ExpectedCut cut = s.shaped ? expectedSegmentCut(c, 50, 100, true) : ExpectedCut{};
            EXPECT_TRUE(cutMatches(tool, before, td::segments(path), 1, c, cut));
        }
        ASSERT_EQ(mouseUp(middle(c.corner, c.next)), 0);
    }
}

// Option at mouse-up after a free or snapped anchor drag keeps the measured legs: both as the
// segment-mode lengths (signs kept), or with Shift as the fixed drag length (Chamfer: the fixed
// sides and, the cut, the fixed face); within the panel's limits. A fixed style, a release
// without Option and a segment press keep the fields as they were.
TEST_F(FilletsTest, OptionAtMouseUpKeepsTheMeasuredLegs)
{
    struct Field {
        const char* outlet;
        const char* shown;
    };
    struct Case {
        const char* name;
        Tool tool;
        Sizing sizing;
        Vec cursor; // from the corner; a segment press when zero
        ai::uint16 dragModifiers, upModifiers;
        std::vector<Field> fields;
    };
    const Sizing freeStyle{};
    const Sizing snappedStyle{Style::Snapped, 15, 50, 50, false};
    const Sizing fixedStyle{Style::Fixed, 20, 35, 50, false};
    const Case cases[] = {
        {"Oval Fillet, free", Tool::Oval, freeStyle, {30, 20}, 0, kOption,
         {{"fixedLen1", "30 pt"}, {"fixedLen2", "20 pt"}, {"fixedDrag", "50 pt"}}},
        {"Reverse Oval Fillet, leg 2's point beyond the corner", Tool::RevOval, freeStyle, {30, -20}, 0, kOption,
         {{"fixedLen1", "30 pt"}, {"fixedLen2", "-20 pt"}}},
        {"L-Chamfer, snapped", Tool::LChamfer, snappedStyle, {30, 20}, 0, kOption,
         {{"fixedLen1", "45 pt"}, {"fixedLen2", "30 pt"}}},
        {"L-Chamfer, Shift: the fixed drag length", Tool::LChamfer, freeStyle, {30, -20}, kShift, kOption,
         {{"fixedDrag", "30 pt"}, {"fixedLen1", "50 pt"}, {"fixedLen2", "100 pt"}}},
        {"Oval Fillet, fixed style", Tool::Oval, fixedStyle, {30, 20}, 0, kOption,
         {{"fixedDrag", "35 pt"}, {"fixedLen1", "50 pt"}, {"fixedLen2", "100 pt"}}},
        {"Oval Fillet, no Option", Tool::Oval, freeStyle, {30, 20}, 0, 0,
         {{"fixedLen1", "50 pt"}, {"fixedLen2", "100 pt"}}},
        {"Chamfer, free", Tool::Chamfer, freeStyle, {30, 20}, 0, kOption,
         {{"fixedLen1", "30 pt"}, {"fixedLen2", "20 pt"}, {"fixedSidesDrag", "50 pt"}}},
        {"Chamfer, Shift: the sides and the cut", Tool::Chamfer, freeStyle, {30, 20}, kShift, kOption,
         {{"fixedSidesDrag", "30 pt"}, {"fixedFaceDrag", "42.4264 pt"}, {"fixedLen1", "50 pt"}}},
        {"Chamfer, a leg beyond the panel's limit", Tool::Chamfer, freeStyle, {4500, 20}, 0, kOption,
         {{"fixedLen1", "4000 pt"}, {"fixedLen2", "20 pt"}}},
        {"Oval Fillet, a segment press", Tool::Oval, freeStyle, {0, 0}, 0, kOption,
         {{"fixedLen1", "50 pt"}, {"fixedLen2", "100 pt"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(titleOf(c.tool));
        // The records outlive the documents: every case starts from the defaults.
        setSizing(c.tool, c.sizing);
        type("fixedLen1", "50");
        type("fixedLen2", "100");
        selectedPath({kRight.prev, kRight.corner, kRight.next});
        const bool segmentPress = c.cursor.x == 0 && c.cursor.y == 0;
        const std::size_t from = host->messages().size();
        const AIErr pressed =
            segmentPress ? pressAndDrag(middle(kRight.prev, kRight.corner), middle(kRight.corner, kRight.next), 1, 0,
                                        c.upModifiers)
                         : pressAndDrag(kRight.corner, kRight.corner + c.cursor, 1, c.dragModifiers, c.upModifiers);
        ASSERT_EQ(pressed, 0);
        EXPECT_EQ(internalNotificationsSince(*host, from), segmentPress ? 0u : 1u)
            << "an anchor press, and only that, sends the internal notifier at mouse-up";
        for (const Field& f : c.fields)
            EXPECT_EQ(field(f.outlet), f.shown) << f.outlet;
        EXPECT_EQ(styleRow(), NSInteger(c.sizing.style)) << "the style stays";
    }
}

} // namespace
} // namespace fltest
