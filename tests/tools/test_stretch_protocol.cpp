// Stretch's press through the bundle in the host: each drag step starts again from the mouse-down
// state, Shift and Option change the width by the increment at every drag event and the mouse-up
// keeps or drops those changes, the readout shows the width in use, presses that keep nothing
// change nothing, and the host's undo of a press gives the path back.
#include "test_stretch_fixture.h"

#include "khost/TestingAnnotator.h"

#include "AIMessages.h"

namespace stretchtest {
namespace {

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;

const std::vector<Vec> kLine{{100, 300}, {300, 300}};

// The text the last readout drew.
std::string lastReadout()
{
    const auto& calls = khost::annotator::drawCalls();
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->kind == khost::annotator::DrawCall::Kind::AlignedText)
            return it->text;
    return "<none>";
}

TEST_F(StretchTest, TheReleaseShowsOneStepFromTheMouseDownWhateverCameBetween)
{
    const Vec press{200, 300}, release{210, 340};
    const std::vector<std::vector<Vec>> routes = {
        {},
        {{150, 250}, {260, 360}, {205, 320}},
        {{120, 330}, {280, 270}, {200, 200}, {190, 380}, {230, 340}},
    };
    choose(kStretch);
    std::vector<AIPathSegment> single;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        SCOPED_TRACE("route " + std::to_string(r));
        td::open();
        AIArtHandle path = selectedPath(kLine);
        ASSERT_EQ(mouseDown(press), 0);
        for (Vec v : routes[r])
            ASSERT_EQ(message("AI Mouse Drag", v), 0);
        ASSERT_EQ(message("AI Mouse Drag", release), 0);
        ASSERT_EQ(mouseUp(release), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        if (single.empty()) {
            single = after;
            ASSERT_EQ(single.size(), 5u) << show(single);
        } else {
            EXPECT_TRUE(sameSegments(single, after)) << show(after) << "one step gives:\n" << show(single);
        }
    }
}

// The width after a press of drag events with a modifier held, as the panel and the readout show
// it, and the distance of the cut points the last step made.
TEST_F(StretchTest, ModifierDragsChangeTheWidthAndTheMouseUpKeepsOrDropsIt)
{
    struct Case {
        const char* name;
        ai::uint16 modifiers;
        int events;
        bool keepChanges; // tempWidth_f cleared
        double lastWidth; // of the last step
        const char* shownWhileDragging;
        const char* shownAfter;
    };
    const Case cases[] = {
        {"Shift ten times, dropped at mouse-up", kShift, 10, false, 40, "40 pt", "20 pt"},
        {"Shift ten times, kept", kShift, 10, true, 40, "40 pt", "40 pt"},
        {"Option three times, kept", kOption, 3, true, 14, "14 pt", "14 pt"},
        {"Option past zero stops at zero", kOption, 15, true, 0, "0 pt", "0 pt"},
        {"Shift with Option widens", kShift | kOption, 2, true, 24, "24 pt", "24 pt"},
        {"Shift stops at the limit", kShift, 3, true, 4000, "4000 pt", "4000 pt"},
        {"no modifier leaves the width", 0, 5, true, 20, "20 pt", "20 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        choose(kStretch);
        ASSERT_EQ(type("width", "20"), "");
        ASSERT_EQ(type("increment", c.lastWidth == 4000 ? "1999" : "2"), "");
        if (c.keepChanges)
            clickTempWidth();
        AIArtHandle path = selectedPath({{100, 300}, {5000, 300}});
        ASSERT_EQ(mouseDown({2500, 300}), 0);
        for (int i = 0; i < c.events; ++i)
            ASSERT_EQ(message("AI Mouse Drag", {2500, 340}, c.modifiers), 0);
        EXPECT_EQ(lastReadout(), c.shownWhileDragging);
        ASSERT_EQ(mouseUp({2500, 340}), 0);
        const std::vector<AIPathSegment> after = td::segments(path);
        ASSERT_EQ(after.size(), 5u) << show(after);
        EXPECT_NEAR(rftest::norm(V(after[3].p) - V(after[1].p)), c.lastWidth, 0.2) << show(after);
        EXPECT_EQ(field("width"), c.shownAfter);
        EXPECT_EQ(field("currentValuesInfo"), c.shownAfter) << "the readout is the width in use";
        if (c.keepChanges)
            clickTempWidth(); // back to the start value for the next tool choice
    }
}

TEST_F(StretchTest, TheReadoutShowsTheWidthInUseWhileDragging)
{
    choose(kStretch);
    ASSERT_EQ(type("increment", "5"), "");
    selectedPath(kLine);
    ASSERT_EQ(mouseDown({200, 300}), 0);
    EXPECT_EQ(lastReadout(), "20 pt") << "the mouse-down turns the readout on";
    ASSERT_EQ(message("AI Mouse Drag", {200, 330}, kShift), 0);
    EXPECT_EQ(lastReadout(), "25 pt");
    ASSERT_EQ(message("AI Mouse Drag", {200, 340}, kShift), 0);
    EXPECT_EQ(lastReadout(), "30 pt");
    ASSERT_EQ(mouseUp({200, 340}), 0);
}

// Presses that keep nothing (an unselected path, a handle, empty canvas) leave the document as it
// was for the whole press, however far they drag, and show no readout.
TEST_F(StretchTest, PressesThatKeepNothingChangeNothing)
{
    struct Case {
        const char* name;
        bool selected;
        Vec press;
    };
    const Case cases[] = {
        {"an unselected path", false, {200, 300}},
        {"a direction handle", true, {250, 360}},
        {"empty canvas", true, {200, 500}},
    };
    choose(kStretch);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        const AIRealPoint a = P(100, 300), b = P(250, 300), e = P(300, 400);
        AIArtHandle path = td::addPathSegments(
            {AIPathSegment{a, a, a, true}, AIPathSegment{b, b, P(250, 360), false}, AIPathSegment{e, e, e, true}});
        if (c.selected)
            td::setAttr(path, kArtSelected, kArtSelected);
        const std::string before = td::describe();
        const std::size_t draws = khost::annotator::draws().size();
        ASSERT_EQ(pressAndDrag(c.press, c.press + Vec{40, -60}, 4, kShift), 0);
        EXPECT_EQ(td::describe(), before);
        EXPECT_EQ(khost::annotator::draws().size(), draws) << "no readout";
    }
}

TEST_F(StretchTest, UndoingThePressGivesThePathBack)
{
    choose(kStretch);
    AIArtHandle path = selectedPath({{100, 300}, {200, 300}, {200, 400}});
    const std::string before = td::describe();
    ASSERT_EQ(pressAndDrag({200, 300}, {240, 260}, 3), 0);
    ASSERT_NE(td::describe(), before);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(), before);
    EXPECT_EQ(td::segments(path).size(), 3u);
}

} // namespace
} // namespace stretchtest

namespace stretchtest {
namespace {

// A cut that cannot be found leaves the path exactly as it was: here the backward cut lands inside
// a curved segment (it would shorten anchor 0's handle) while the forward cut would fall within
// the first ten-thousandth of a very fast curve, where the search gives up.
TEST_F(StretchTest, ASearchThatGivesUpLeavesThePathAsItWas)
{
    choose(kStretch);
    ASSERT_EQ(type("width", "12.3"), "");
    const AIRealPoint a0 = P(100, 300), a1 = P(200, 300), a2 = P(210, 300), a3 = P(2210, 300);
    AIArtHandle path = td::addPathSegments({AIPathSegment{a0, a0, P(100, 400), false},
                                            AIPathSegment{a1, P(200, 400), a1, false},
                                            AIPathSegment{a2, a2, P(210, 2300), false},
                                            AIPathSegment{a3, P(2210, 2300), a3, false}});
    td::setAttr(path, kArtSelected, kArtSelected);
    const std::string before = td::describe();
    ASSERT_EQ(mouseDown({204, 300}), 0);
    ASSERT_EQ(message("AI Mouse Drag", {204, 250}), 0);
    EXPECT_EQ(td::describe(), before);
    ASSERT_EQ(mouseUp({204, 250}), 0);
}

// On a type-on-a-path object the kept anchor is marked selected again after each step; a stretch
// that cut the path down below that index leaves the mark alone instead of failing the drag.
TEST_F(StretchTest, AStretchThatRenumbersATypePathsAnchorsStillSucceeds)
{
    choose(kStretch);
    ASSERT_EQ(type("width", "200"), "");
    AIArtHandle text = td::addTypeOnPath("along", {P(100, 300), P(120, 300), P(140, 300), P(160, 300), P(180, 300),
                                                   P(200, 300)});
    ASSERT_EQ(td::setAttr(text, kArtFullySelected, kArtFullySelected), 0);
    AIArtHandle path = nullptr;
    ASSERT_EQ(td::suites().art->GetArtFirstChild(text, &path), 0);
    ASSERT_EQ(mouseDown({200, 300}), 0);
    EXPECT_EQ(message("AI Mouse Drag", {150, 250}), 0);
    EXPECT_EQ(mouseUp({150, 250}), 0);
    EXPECT_EQ(td::segments(path).size(), 3u) << show(td::segments(path));
}

} // namespace
} // namespace stretchtest
