// The press that the four transfer tools share, through the bundle in the host: nothing happens
// without a picked source; Shift+Option picks a segment of any path (the release point wins);
// a plain press transfers onto a segment of a selected path; every drag step starts again from
// the mouse-down; the host's undo of the press restores the document; a source whose path is
// gone, or that a tool selection forgot, is dropped.
#include "test_transfer_fixture.h"

namespace transfertest {
namespace {

const char* const kTransferTools[] = {kDuplicateSeg, kParallelSeg, kInsertSeg, kInsertPath};

// An unselected curve to pick, and a selected zigzag whose two diagonal segments are targets:
// none of the four tools leaves either target as it was.
struct Scene {
    AIArtHandle source = nullptr, target = nullptr;
};
const C kSourcePoint{150, 152.5}; // the source curve at t = 0.5
const C kFirstTarget{325, 325};   // segment 1 at t = 0.25
const C kSecondTarget{475, 325};  // segment 2 at t = 0.75
const C kEmpty{700, 700};

class TransferSourceTest : public TransferTest {
protected:
    Scene scene()
    {
        Scene s;
        s.source = path({seg({100, 100}, {100, 100}, {130, 160}), seg({200, 130}, {170, 170}, {200, 130})}, false,
                        false);
        s.target = line({{300, 300}, {400, 400}, {500, 300}});
        return s;
    }
};

TEST_F(TransferSourceTest, APressWithoutAPickedSourceChangesNothing)
{
    for (const char* tool : kTransferTools) {
        SCOPED_TRACE(tool);
        td::open();
        scene();
        choose(tool);
        const std::string before = td::describe();
        EXPECT_EQ(press(kFirstTarget, {kSecondTarget}), 0);
        EXPECT_EQ(td::describe(), before);
    }
}

TEST_F(TransferSourceTest, APickOfAnUnselectedPathTransfersAndUndoRestores)
{
    for (const char* tool : kTransferTools) {
        SCOPED_TRACE(tool);
        td::open();
        const Scene s = scene();
        choose(tool);
        const std::string start = td::describe();
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
        EXPECT_EQ(td::describe(), start) << "a pick edits nothing";
        const std::vector<AIPathSegment> source = td::segments(s.source);
        const std::vector<AIPathSegment> target = td::segments(s.target);

        ASSERT_EQ(click(kFirstTarget), 0);
        EXPECT_FALSE(sameShape(target, td::segments(s.target))) << "the target did not change";
        EXPECT_TRUE(sameShape(source, td::segments(s.source))) << "the source changed";
        ASSERT_TRUE(td::undoCommand());
        EXPECT_EQ(td::describe(), start);
    }
}

TEST_F(TransferSourceTest, EveryDragStepStartsAgainFromTheMouseDown)
{
    for (const char* tool : kTransferTools) {
        SCOPED_TRACE(tool);
        // One click on the second target from the start.
        td::open();
        Scene s = scene();
        choose(tool);
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
        ASSERT_EQ(click(kSecondTarget), 0);
        const std::vector<AIPathSegment> once = td::segments(s.target);

        td::open();
        s = scene();
        choose(tool);
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
        const std::vector<AIPathSegment> untouched = td::segments(s.target);
        ASSERT_EQ(mouseDown(kFirstTarget), 0);
        for (C at : {kSecondTarget, kEmpty, kSecondTarget, kFirstTarget})
            ASSERT_EQ(drag(at), 0);
        ASSERT_EQ(drag(kEmpty), 0);
        EXPECT_TRUE(sameShape(untouched, td::segments(s.target))) << "off the path the press shows no edit";
        ASSERT_EQ(drag(kSecondTarget), 0);
        ASSERT_EQ(mouseUp(kSecondTarget), 0);
        EXPECT_TRUE(sameShape(once, td::segments(s.target)));
    }
}

// Shift+Option held through the press, released over another segment: that one is the source.
TEST_F(TransferSourceTest, TheReleasePointPicksTheSource)
{
    const AIArtHandle first = line({{100, 500}, {200, 500}}, false, false);
    const AIArtHandle second = line({{100, 600}, {150, 650}}, false, false);
    const AIArtHandle target = line({{300, 300}, {400, 300}});
    choose(kDuplicateSeg);
    ASSERT_EQ(mouseDown({150, 500}, kPick), 0);
    ASSERT_EQ(drag({140, 620}, kPick), 0);
    ASSERT_EQ(mouseUp({125, 625}, kPick), 0);
    EXPECT_EQ(td::segments(first).size(), 2u);
    ASSERT_EQ(click({320, 300}), 0);
    const std::vector<AIPathSegment> copy = td::segments(target);
    EXPECT_TRUE(sameShape({corner({300, 300}), corner({350, 350})}, copy)) << "the copy is not of the second line";
    (void)second;
}

TEST_F(TransferSourceTest, ASourceIsDroppedWithItsDocumentOrByAToolSelection)
{
    struct Case {
        const char* name;
        bool reopen;     // the source's document closes; a new one holds the target
        bool reselect;   // another tool is chosen and then this one again
    };
    const Case cases[] = {
        {"the source's document closed", true, false},
        {"another tool chosen in between", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        td::open();
        scene();
        choose(kInsertSeg);
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
        if (c.reopen) {
            td::open();
            scene();
        }
        if (c.reselect) {
            choose(kDuplicateSeg);
            choose(kInsertSeg);
        }
        const std::string before = td::describe();
        EXPECT_EQ(click(kFirstTarget), 0);
        EXPECT_EQ(td::describe(), before);
    }
}

// The picked segment is named by its index: when its path has since lost that segment, there is
// nothing to read and nothing is transferred.
TEST_F(TransferSourceTest, ASourceSegmentItsPathNoLongerHasTransfersNothing)
{
    for (const char* tool : {kDuplicateSeg, kParallelSeg, kInsertSeg}) {
        SCOPED_TRACE(tool);
        td::open();
        const AIArtHandle source = line({{100, 500}, {200, 500}, {300, 550}}, false, false);
        const AIArtHandle target = line({{300, 300}, {400, 400}});
        choose(tool);
        ASSERT_EQ(click({250, 525}, kPick), 0) << "segment 2";
        td::setSegments(source, {corner({100, 500}), corner({200, 520})});
        const std::vector<AIPathSegment> before = td::segments(target);
        EXPECT_EQ(press({325, 325}, {{350, 350}}), 0);
        EXPECT_TRUE(sameShape(before, td::segments(target)));
    }
}

TEST_F(TransferSourceTest, OnlyASegmentOfASelectedPathIsATarget)
{
    struct Case {
        const char* name;
        C at;
    };
    const Case cases[] = {
        {"an anchor of the selected target", {400, 400}},
        {"a segment of an unselected path", {350, 600}},
        {"empty canvas", kEmpty},
    };
    for (const char* tool : kTransferTools) {
        td::open();
        scene();
        line({{300, 600}, {400, 650}}, false, false);
        choose(tool);
        ASSERT_EQ(click(kSourcePoint, kPick), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(tool) + ", " + c.name);
            const std::string before = td::describe();
            EXPECT_EQ(click(c.at), 0);
            EXPECT_EQ(td::describe(), before);
        }
    }
}

TEST_F(TransferSourceTest, TheTypePathOfAFullySelectedTypeObjectIsRefused)
{
    const AIArtHandle text = td::addTypeOnPath("abc", {P(300, 300), P(400, 300)});
    td::setAttr(text, kArtSelected | kArtFullySelected, kArtSelected | kArtFullySelected);
    scene();
    choose(kDuplicateSeg);
    const std::string before = td::describe();
    EXPECT_EQ(click({350, 300}, kPick), AIErr('fLtP')) << "as a source";
    ASSERT_EQ(click(kSourcePoint, kPick), 0);
    EXPECT_EQ(click({350, 300}), AIErr('fLtP')) << "as a target";
    EXPECT_EQ(td::describe(), before);
    // A drag that wanders onto it passes it over without an alert at every step.
    EXPECT_EQ(press(kFirstTarget, {{350, 300}, {360, 300}}), 0);
    EXPECT_EQ(td::describe(), before);
}

// Path Insertion alone picks its source by an anchor too, at mouse-down.
TEST_F(TransferSourceTest, PathInsertionPicksBySourceAnchor)
{
    for (const char* tool : {kInsertPath, kInsertSeg}) {
        SCOPED_TRACE(tool);
        td::open();
        const Scene s = scene();
        choose(tool);
        ASSERT_EQ(mouseDown({100, 100}, kPick), 0);
        ASSERT_EQ(mouseUp({100, 100}), 0);
        const std::vector<AIPathSegment> before = td::segments(s.target);
        ASSERT_EQ(click(kFirstTarget), 0);
        EXPECT_EQ(sameShape(before, td::segments(s.target)), tool != kInsertPath);
    }
}

} // namespace
} // namespace transfertest
