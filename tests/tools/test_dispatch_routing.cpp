// Tool choice and routing by tool handle through the real bundle: each of the 28 tools is chosen
// by its title and takes a press; a mouse-down that answers 0 is redrawn and sets the cursor; a
// handle that is none of ours reaches no tool.
#include "test_dispatch_fixture.h"

#include "platform/host/src/services/ServiceControls.h"
#include "tools/ToolModules.h"

namespace dispatchtest {
namespace {

TEST_F(BundleDispatchTest, EveryToolIsChosenByTitleAndTakesAPressOnEmptyCanvas)
{
    // Whatever a tool does with a click on empty canvas, it takes nothing it does not give back
    // (press() checks) and answers no failure.
    for (const ToolName& tool : kTools) {
        SCOPED_TRACE(tool.title);
        ASSERT_EQ(host->selectTool(tool.title), 0);
        EXPECT_EQ(press(kSelectorAIToolMouseDown, kEmpty), kNoErr);
        EXPECT_EQ(press(kSelectorAIToolMouseUp, kEmpty), kNoErr);
    }
}

TEST_F(BundleDispatchTest, AMouseDownThatAnswers0IsRedrawnAndSetsTheCursorEvenWhenItChangedNothing)
{
    // A press on an unselected path: a built tool's prologue answers 0 and does nothing. The
    // click-by-click drawing tools and Unlock act on such a click, so they are left out.
    for (const ToolName& tool : kTools) {
        if (tool.index >= 18 && tool.index <= kUnlockTool)
            continue;
        SCOPED_TRACE(tool.title);
        ASSERT_EQ(host->selectTool(tool.title), 0);
        const std::string document = td::describe();
        const int redraws = td::redrawCount();
        const std::size_t cursors = khost::cursorLog().size();
        EXPECT_EQ(press(kSelectorAIToolMouseDown, kPlainAnchor), kNoErr);
        EXPECT_EQ(td::redrawCount(), redraws + 1);
        ASSERT_EQ(khost::cursorLog().size(), cursors + 1);
        EXPECT_EQ(khost::cursorLog().back().id, 16021) << "over the unselected path's anchor";
        press(kSelectorAIToolMouseUp, kPlainAnchor);
        EXPECT_EQ(td::describe(), document);
    }
}

TEST_F(BundleDispatchTest, AHandleThatIsNoneOfOursReachesNoTool)
{
    ASSERT_EQ(host->selectTool("Kelvara2: Segment Edit tool"), 0);
    AIEvent event{aiEventModifiers_Option, 1, 0};
    AIToolMessage m{};
    m.tool = reinterpret_cast<AIToolHandle>(std::uintptr_t(0x5eed));
    m.cursor = kSelAnchor.point;
    m.event = &event;

    const std::string document = td::describe();
    const int redraws = td::redrawCount();
    const std::size_t alerts = host->alerts().size();
    const std::size_t cursors = khost::cursorLog().size();
    for (const char* selector : {kSelectorAIToolMouseDown, kSelectorAIToolMouseDrag, kSelectorAIToolMouseUp}) {
        SCOPED_TRACE(selector);
        EXPECT_EQ(host->send(kCallerAITool, selector, &m.d), kNoErr);
    }
    EXPECT_EQ(td::describe(), document);
    EXPECT_EQ(td::redrawCount(), redraws);
    EXPECT_EQ(host->alerts().size(), alerts);
    EXPECT_EQ(khost::cursorLog().size(), cursors) << "no press work for a foreign tool";

    // Its cursor follows Stretch's switches: no delete cursor with Option, no handle cursor.
    struct Case {
        const Spot& spot;
        ai::int16 expected;
    };
    const Case cases[] = {{kSelAnchor, 16021}, {kSelSegment, 16022}, {kOutHandle, 16020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spot.name);
        m.cursor = c.spot.point;
        ASSERT_EQ(host->send(kCallerAITool, kSelectorAITrackToolCursor, &m.d), kNoErr);
        ASSERT_FALSE(khost::cursorLog().empty());
        EXPECT_EQ(khost::cursorLog().back().id, c.expected);
    }
}

TEST_F(BundleDispatchTest, ChoosingAnotherToolDeselectsTheFirstAndAnswers0)
{
    ASSERT_EQ(host->selectTool("Kelvara2: Round Fillet tool"), 0);
    ASSERT_EQ(host->selectTool("Kelvara2: Path Resizing tool"), 0);
    std::vector<std::string> toolMessages;
    for (const khost::MessageRecord& m : host->messages())
        if (m.caller == kCallerAITool) {
            toolMessages.push_back(m.selector);
            EXPECT_EQ(m.answer, 0) << m.selector;
        }
    const std::vector<std::string> expected = {kSelectorAISelectTool, kSelectorAIDeselectTool, kSelectorAISelectTool};
    EXPECT_EQ(toolMessages, expected);
}

} // namespace
} // namespace dispatchtest
