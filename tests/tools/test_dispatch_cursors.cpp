// The cursor the dispatcher chooses for what lies under the pointer, through the real bundle and
// read from the host's cursor record: every tool of every row of the cursor switches, over
// anchors, handles and segments of selected and unselected paths, with no modifier, Shift alone,
// Option alone and Shift+Option, while tracking and while dragging; guides, other art and empty
// canvas; and host failures, which keep the cursor.
#include "test_dispatch_fixture.h"

#include "platform/host/src/services/ServiceControls.h"
#include "tools/ToolModules.h"

#include <array>
#include <iterator>
#include <string>

namespace dispatchtest {
namespace {

constexpr ai::uint16 kShift = aiEventModifiers_Shift;
constexpr ai::uint16 kOption = aiEventModifiers_Option;
constexpr ai::uint16 kPick = aiEventModifiers_Shift | aiEventModifiers_Option;

// The spots the switch rows differ over, in the order of the expectations below.
const std::array<const Spot*, 6> kPathSpots = {&kSelAnchor, &kSelSegment, &kOutHandle,
                                               &kInHandle,  &kPlainAnchor, &kPlainSegment};
using Expected = std::array<ai::int16, 6>;

// One row of the cursor switches with the tools it holds and the cursor over each path spot:
// tracking with no modifier (Shift alone reads the same), with Option alone, with Shift+Option,
// and dragging with Shift+Option.
struct SwitchRow {
    const char* name;
    std::vector<ai::int16> tools;
    Expected plain, option, pick, pickDragging;
};

const SwitchRow kRows[] = {
    {"anchor, handle and add/delete cursors",
     {0},
     {16021, 16022, 16022, 16022, 16021, 16022},
     {16511, 16510, 16022, 16022, 16021, 16022},
     {16021, 16022, 16022, 16022, 16021, 16022},
     {16021, 16022, 16022, 16022, 16021, 16022}},
    {"all four, the anchor cursor off while picking",
     {1},
     {16021, 16022, 16022, 16022, 16021, 16022},
     {16511, 16510, 16022, 16022, 16021, 16022},
     {16020, 16502, 16502, 16502, 16020, 16502},
     {16020, 16505, 16505, 16505, 16020, 16505}},
    {"pick and handle cursors, the anchor cursor off while picking",
     {2},
     {16021, 16022, 16022, 16022, 16021, 16022},
     {16021, 16022, 16022, 16022, 16021, 16022},
     {16020, 16502, 16502, 16502, 16020, 16502},
     {16020, 16505, 16505, 16505, 16020, 16505}},
    {"anchor and add/delete cursors",
     {3, 4, 5, 7},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16511, 16510, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022}},
    {"anchor cursor only",
     {6, 8, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022}},
    {"pick cursors, the anchor cursor off while picking",
     {23, 24, 25},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16020, 16502, 16020, 16020, 16020, 16502},
     {16020, 16505, 16020, 16020, 16020, 16505}},
    {"anchor and pick cursors",
     {26, 27, 28, 29, 30},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16021, 16022, 16020, 16020, 16021, 16022},
     {16501, 16502, 16020, 16020, 16501, 16502},
     {16504, 16505, 16020, 16020, 16504, 16505}},
};

const char* titleOf(ai::int16 index)
{
    for (const ToolName& t : kTools)
        if (t.index == index)
            return t.title;
    return nullptr;
}

class CursorTest : public BundleDispatchTest {
protected:
    // Sends one message and answers the one cursor it set (id 0 when it set none or several).
    // The answer is the tool's for a drag step, whose cursor is chosen before the tool's drag.
    ai::int16 cursorAfter(const char* selector, const Spot& spot, ai::uint16 modifiers)
    {
        const std::size_t before = khost::cursorLog().size();
        const AIErr answer = press(selector, spot, modifiers);
        if (selector == std::string(kSelectorAITrackToolCursor)) {
            EXPECT_EQ(answer, kNoErr);
        }
        if (khost::cursorLog().size() != before + 1)
            return 0;
        const khost::CursorRecord& set = khost::cursorLog().back();
        EXPECT_NE(set.manager, nullptr) << "set through the cursor resource manager";
        EXPECT_EQ(set.answer, kNoErr);
        return ai::int16(set.id);
    }

    ai::int16 tracked(const Spot& spot, ai::uint16 modifiers)
    {
        return cursorAfter(kSelectorAITrackToolCursor, spot, modifiers);
    }
};

TEST_F(CursorTest, EveryToolShowsTheCursorsOfItsSwitchRow)
{
    std::size_t toolsSeen = 0;
    for (const SwitchRow& row : kRows) {
        for (ai::int16 index : row.tools) {
            const char* title = titleOf(index);
            ASSERT_NE(title, nullptr) << index;
            SCOPED_TRACE(std::string(row.name) + ": " + title);
            ASSERT_EQ(host->selectTool(title), 0);
            ++toolsSeen;
            for (std::size_t i = 0; i < kPathSpots.size(); ++i) {
                const Spot& spot = *kPathSpots[i];
                SCOPED_TRACE(spot.name);
                EXPECT_EQ(tracked(spot, 0), row.plain[i]) << "no modifier";
                EXPECT_EQ(tracked(spot, kShift), row.plain[i]) << "Shift alone";
                EXPECT_EQ(tracked(spot, kOption), row.option[i]) << "Option alone";
                EXPECT_EQ(tracked(spot, kPick), row.pick[i]) << "Shift+Option";
                EXPECT_EQ(cursorAfter(kSelectorAIToolMouseDrag, spot, kPick), row.pickDragging[i])
                    << "Shift+Option while dragging";
            }
        }
    }
    EXPECT_EQ(toolsSeen, std::size(kTools)) << "every tool belongs to one row";
}

TEST_F(CursorTest, GuidesOtherArtAndEmptyCanvasGiveTheSameCursorsToEveryTool)
{
    struct Case {
        const Spot& spot;
        ai::int16 expected;
    };
    // Over nothing the tools hit, the guide hit test decides; a hit on art that is no path is plain.
    const Case cases[] = {
        {kGuideAnchor, 16021}, {kGuideSegment, 16022}, {kGuideCrossing, 16021},
        {kGuideInside, 16020}, {kPlaced, 16020},       {kEmpty, 16020},
    };
    for (ai::int16 index : {0, 1, 26}) {
        SCOPED_TRACE(titleOf(index));
        ASSERT_EQ(host->selectTool(titleOf(index)), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.spot.name);
            for (ai::uint16 modifiers : {ai::uint16(0), kOption, kPick})
                EXPECT_EQ(tracked(c.spot, modifiers), c.expected) << "modifiers " << modifiers;
        }
    }
}

TEST_F(CursorTest, TheMouseUpChoosesTheCursorTwiceWithoutTheDraggingForms)
{
    ASSERT_EQ(host->selectTool(titleOf(29)), 0); // Path Angling: pick cursors over anchors too
    const std::size_t before = khost::cursorLog().size();
    press(kSelectorAIToolMouseUp, kSelAnchor, kPick);
    ASSERT_EQ(khost::cursorLog().size(), before + 2) << "before and after the tool's mouse-up";
    EXPECT_EQ(khost::cursorLog()[before].id, 16501);
    EXPECT_EQ(khost::cursorLog()[before + 1].id, 16501);
}

TEST_F(CursorTest, AHostFailureIsAnsweredAndKeepsTheCursor)
{
    ASSERT_EQ(host->selectTool(titleOf(0)), 0);
    constexpr AIErr kInjected = 'FAIL';
    struct Case {
        const char* name;
        const char* operation;
        int nth;
        const Spot& spot;
    };
    const Case cases[] = {
        {"the first hit test", "AIHitTest.HitTest", 1, kSelAnchor},
        {"reading the first hit", "AIHitTest.GetHitData", 1, kSelAnchor},
        {"the art type of the hit", "AIArt.GetArtType", 1, kSelAnchor},
        {"the guide hit test after a miss", "AIHitTest.HitTest", 2, kEmpty},
        {"setting the cursor", "AIUser.SetCursor", 1, kSelAnchor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = khost::cursorLog().size();
        host->failCall(c.operation, kInjected, c.nth);
        EXPECT_EQ(press(kSelectorAITrackToolCursor, c.spot), kInjected);
        EXPECT_EQ(khost::cursorLog().size(), before) << "the cursor is left as it was";
    }

    // Inside a press the tool's answer stands: a cursor that cannot be chosen only stays as it was.
    ASSERT_EQ(host->selectTool(titleOf(kQuietTool)), 0);
    const std::size_t before = khost::cursorLog().size();
    host->failCall("AIHitTest.HitTest", kInjected);
    EXPECT_EQ(press(kSelectorAIToolMouseDrag, kSelAnchor), kNoErr) << "the drag of a press that kept nothing";
    EXPECT_EQ(khost::cursorLog().size(), before);
}

} // namespace
} // namespace dispatchtest
