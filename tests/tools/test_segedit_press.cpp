// What Segment Edit and Symmetric Edit share through the bundle in the host: the Option and Shift
// presses that make their whole edit at mouse-down, every drag step starting again from the
// mouse-down state, the undo of a press, presses that find nothing to edit, the selection the
// mouse-up leaves by the panel's pop-up, and Segment Edit's panel.
#include "test_segedit_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <functional>

namespace setest {
namespace {

const char* const kBothTools[] = {kSegmentEdit, kSymmetricEdit};

// A corner anchor between two straight legs whose handles do not line up.
const Vec kS0{100, 100}, kS1{250, 200}, kS1In{200, 200}, kS1Out{250, 260}, kS2{400, 100};
std::vector<AIPathSegment> kinkedPath()
{
    return {seg(kS0), seg(kS1, kS1In, kS1Out, true), seg(kS2)};
}

using Check = std::function<::testing::AssertionResult(AIArtHandle path, const std::vector<AIPathSegment>& after)>;

::testing::AssertionResult anchorsAre(const std::vector<AIPathSegment>& after, std::size_t n)
{
    if (after.size() == n)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << n << " anchors:\n" << show(after);
}

// Option alone adds or deletes, Shift alone smooths: the press's whole edit, made at mouse-down;
// its drag changes nothing more. Both tools alike.
TEST_F(SegEditTest, OptionAndShiftPressesEditOnceAtMouseDown)
{
    const Vec mid{250, 100};
    struct Case {
        const char* name;
        std::vector<AIPathSegment> segs;
        Vec at;
        ai::uint16 modifiers;
        Check check;
    };
    const Case cases[] = {
        {"Option on a segment adds an anchor at the click", {seg({100, 100}), seg({400, 100})}, mid, kOption,
         [&](AIArtHandle, const std::vector<AIPathSegment>& after) {
             if (auto r = anchorsAre(after, 3); !r)
                 return r;
             return near(V(after[1].p), mid);
         }},
        {"Option on an anchor of a two-anchor path deletes it", {seg({100, 100}), seg({400, 100})}, {400, 100}, kOption,
         [](AIArtHandle, const std::vector<AIPathSegment>& after) {
             if (auto r = anchorsAre(after, 1); !r)
                 return r;
             return near(V(after[0].p), {100, 100});
         }},
        {"Option on the anchor of a one-anchor path disposes of the path", {seg({100, 100})}, {100, 100}, kOption,
         [](AIArtHandle path, const std::vector<AIPathSegment>&) {
             if (!td::suites().art->ValidArt(path, true))
                 return ::testing::AssertionSuccess();
             return ::testing::AssertionFailure() << "the path is still there";
         }},
        {"Shift on a handle smooths its anchor", kinkedPath(), kS1Out, kShift,
         [](AIArtHandle, const std::vector<AIPathSegment>& after) {
             if (auto r = anchorsAre(after, 3); !r)
                 return r;
             if (after[1].corner)
                 return ::testing::AssertionFailure() << "still a corner:\n" << show(after);
             return near(V(after[1].out), kS1 + Vec{60, 0});
         }},
        {"Shift on a segment smooths the nearer anchor", kinkedPath(),
         cubicAt(kS1, kS1Out, kS2, kS2, 0.25), kShift,
         [](AIArtHandle, const std::vector<AIPathSegment>& after) {
             if (auto r = anchorsAre(after, 3); !r)
                 return r;
             if (after[1].corner)
                 return ::testing::AssertionFailure() << "still a corner:\n" << show(after);
             return near(V(after[1].out), kS1 + Vec{60, 0});
         }},
    };
    for (const char* tool : kBothTools) {
        choose(tool);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + ", " + c.name);
            td::open();
            AIArtHandle path = selectedPath(c.segs);
            ASSERT_EQ(mouseDown(c.at, c.modifiers), 0);
            const bool alive = td::suites().art->ValidArt(path, true);
            const std::vector<AIPathSegment> atMouseDown = alive ? td::segments(path) : std::vector<AIPathSegment>{};
            ASSERT_EQ(drag(c.at + Vec{40, 90}, c.modifiers), 0);
            ASSERT_EQ(mouseUp(c.at + Vec{40, 90}, c.modifiers), 0);
            const std::vector<AIPathSegment> after = alive ? td::segments(path) : std::vector<AIPathSegment>{};
            EXPECT_TRUE(c.check(path, after));
            EXPECT_TRUE(sameSegments(atMouseDown, after)) << "the drag changed the path:\n" << show(after);
        }
    }
}

// An Option press whose edit the host refuses answers the host's code, and its drag does not go on
// to reshape the segment: the press meant to add an anchor, not to bend the path.
TEST_F(SegEditTest, AFailedMouseDownEditLeavesTheDragIdle)
{
    constexpr AIErr kRefused = 'FAIL';
    for (const char* tool : kBothTools) {
        SCOPED_TRACE(tool);
        choose(tool);
        td::open();
        AIArtHandle path = selectedPath({seg({100, 100}), seg({400, 100})});
        const std::vector<AIPathSegment> before = td::segments(path);
        host->failCall("AIPath.InsertPathSegments", kRefused);
        EXPECT_EQ(mouseDown({250, 100}, kOption), kRefused);
        EXPECT_EQ(drag({250, 20}), 0);
        EXPECT_EQ(mouseUp({250, 20}), 0);
        EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
    }
}

// Shift+Option is no gesture of Segment Edit: the press drags the point as a plain one would.
TEST_F(SegEditTest, ShiftOptionOnSegmentEditIsAPlainDrag)
{
    choose(kSegmentEdit);
    const Vec a{100, 100}, b{400, 100}, out{160, 160};
    struct Case {
        const char* name;
        Vec at, to;
    };
    const Case cases[] = {{"a segment", cubicAt(a, out, b, b, 0.5), {272.5, 40}}, {"a handle", out, {200, 230}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<AIPathSegment> plain;
        for (ai::uint16 modifiers : {ai::uint16(0), ai::uint16(kShift | kOption)}) {
            td::open();
            AIArtHandle path = selectedPath({seg(a, a, out, true), seg(b)});
            ASSERT_EQ(press(c.at, c.to, modifiers), 0);
            if (modifiers == 0) {
                plain = td::segments(path);
                EXPECT_FALSE(sameSegments(plain, {seg(a, a, out, true), seg(b)})) << "the plain drag edits";
            } else {
                EXPECT_TRUE(sameSegments(plain, td::segments(path))) << show(td::segments(path));
            }
        }
    }
}

// However the cursor wanders, the release shows one step from the mouse-down state; the undo of
// the press brings back the path as it was before it.
TEST_F(SegEditTest, EveryDragStepStartsFromTheMouseDownAndUndoTakesThePressBack)
{
    const Vec a{100, 100}, b{400, 100}, out{160, 160};
    const std::vector<AIPathSegment> start = {seg(a, a, out, true), seg({250, 250}, {200, 250}, {300, 250}, false),
                                              seg(b)};
    struct Press {
        const char* name;
        Vec at, release;
    };
    const Press presses[] = {
        {"a segment", cubicAt(a, out, {200, 250}, {250, 250}, 0.6), {120, 260}},
        {"a handle", {300, 250}, {330, 320}},
        {"an anchor", {250, 250}, {260, 330}},
    };
    const std::vector<Vec> wander = {{50, 30}, {500, 400}, {270, 330}, {-40, 200}};
    for (const char* tool : kBothTools) {
        choose(tool);
        for (const Press& p : presses) {
            SCOPED_TRACE(std::string(tool) + ", " + p.name);
            td::open();
            AIArtHandle path = selectedPath(start);
            ASSERT_EQ(press(p.at, p.release), 0);
            const std::vector<AIPathSegment> single = td::segments(path);
            EXPECT_FALSE(sameSegments(single, start)) << "the press edits";

            td::open();
            path = selectedPath(start);
            ASSERT_EQ(mouseDown(p.at), 0);
            for (Vec v : wander)
                ASSERT_EQ(drag(v), 0);
            ASSERT_EQ(drag(p.release), 0);
            ASSERT_EQ(mouseUp(p.release), 0);
            EXPECT_TRUE(sameSegments(single, td::segments(path))) << "after wandering:\n"
                                                                   << show(td::segments(path)) << "one step:\n"
                                                                   << show(single);
            ASSERT_TRUE(td::undoCommand());
            EXPECT_TRUE(sameSegments(start, td::segments(path))) << "after undo:\n" << show(td::segments(path));
        }
    }
}

// Presses that find nothing to edit change nothing and answer 0.
TEST_F(SegEditTest, PressesWithoutASelectedPathChangeNothing)
{
    struct Case {
        const char* name;
        bool selected;
        Vec at;
        ai::uint16 modifiers;
    };
    const Case cases[] = {
        {"a segment of an unselected path", false, {250, 100}, 0},
        {"an anchor of an unselected path with Option", false, {400, 100}, kOption},
        {"empty canvas", true, {250, 300}, 0},
        {"empty canvas with Option", true, {250, 300}, kOption},
    };
    for (const char* tool : kBothTools) {
        choose(tool);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + ", " + c.name);
            td::open();
            AIArtHandle path = td::addPathSegments({seg({100, 100}), seg({400, 100})});
            if (c.selected)
                td::setAttr(path, kArtSelected, kArtSelected);
            const std::vector<AIPathSegment> before = td::segments(path);
            const std::vector<ai::int16> states = td::states(path);
            ASSERT_EQ(press(c.at, c.at + Vec{30, 70}, c.modifiers), 0);
            EXPECT_TRUE(sameSegments(before, td::segments(path))) << show(td::segments(path));
            EXPECT_EQ(td::states(path), states);
        }
    }
}

// The path of a fully selected type-on-a-path object is edited, not refused: the press switches the
// object to partial selection, and the pressed anchor stays selected through the drag.
TEST_F(SegEditTest, ATypeOnAPathObjectIsSwitchedToPartialSelection)
{
    for (const char* tool : kBothTools) {
        SCOPED_TRACE(tool);
        choose(tool);
        td::open();
        AIArtHandle text = td::addTypeOnPath("abc", {P({100, 100}), P({300, 100})});
        AIArtHandle path = nullptr;
        td::suites().art->GetArtFirstChild(text, &path);
        td::setAttr(text, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
        const std::vector<AIPathSegment> before = td::segments(path);
        ASSERT_EQ(mouseDown({200, 100}), 0);
        EXPECT_EQ(td::attr(text) & kArtFullySelected, 0);
        ASSERT_EQ(drag({200, 40}), 0);
        EXPECT_FALSE(sameSegments(before, td::segments(path))) << "the segment was reshaped";
        EXPECT_EQ(td::states(path)[1], kSegmentPointSelected) << "the pressed segment's end anchor";
        ASSERT_EQ(mouseUp({200, 40}), 0);
    }
}

// The pop-up of each panel chooses what stays selected after an edit: every anchor, only the edited
// segment's two handles or anchor with its handles, or every anchor with both handles.
TEST_F(SegEditTest, ThePopUpChoosesTheSelectionAfterAnEdit)
{
    const ai::int16 kNone = kSegmentNotSelected, kPoint = kSegmentPointSelected, kIn = kSegmentInSelected,
                    kOut = kSegmentOutSelected, kBoth = kSegmentInAndOutSelected;
    struct Case {
        const char* name;
        int item;
        Vec at, to;
        std::vector<ai::int16> states;
    };
    const Case cases[] = {
        {"every anchor after a segment drag", 0, {325, 100}, {325, 40}, {kPoint, kPoint, kPoint}},
        {"the segment's two handles", 1, {325, 100}, {325, 40}, {kNone, kOut, kIn}},
        {"the dragged anchor with its handles", 1, {250, 100}, {250, 40}, {kNone, kBoth, kNone}},
        {"every anchor with its handles", 2, {325, 100}, {325, 40}, {kBoth, kBoth, kBoth}},
    };
    for (const char* tool : kBothTools) {
        choose(tool);
        EXPECT_EQ(popUpItem("dirPtsState"), 1) << "the edited point is the start value";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + ", " + c.name);
            td::open();
            choosePopUpItem("dirPtsState", c.item);
            AIArtHandle path = selectedPath({seg({100, 100}), seg({250, 100}), seg({400, 100})});
            ASSERT_EQ(press(c.at, c.to), 0);
            EXPECT_EQ(td::states(path), c.states);
        }
    }
}

TEST_F(SegEditTest, TheSegmentEditPanel)
{
    choose(kSegmentEdit);
    khost::PanelInfo panel;
    ASSERT_TRUE(khost::panelInfo(kToolPanelID, &panel));
    EXPECT_EQ(panel.title, kSegmentEdit);
    EXPECT_TRUE(panel.shown);
    EXPECT_EQ(popUpItem("dirPtsState"), 1);
    EXPECT_FALSE(checkboxOn("showAuxLine_f"));
    EXPECT_EQ(field("currentValuesInfo"), "") << "no readout";
    for (const char* tip : {"tips3Image", "tips3Text"}) {
        NSView* view = appkit::testing::findView(std::string(kToolPanelID) + ":" + tip);
        ASSERT_NE(view, nullptr) << tip;
        EXPECT_FALSE(view->isHidden()) << tip;
    }
    // The panel's values are the tool's: they survive a switch to another tool and back.
    choosePopUpItem("dirPtsState", 2);
    clickCheckbox("showAuxLine_f");
    choose(kSymmetricEdit);
    choose(kSegmentEdit);
    EXPECT_EQ(popUpItem("dirPtsState"), 2);
    EXPECT_TRUE(checkboxOn("showAuxLine_f"));
}

} // namespace
} // namespace setest
