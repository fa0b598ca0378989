// Tool choice and routing by tool handle through the real bundle: each of the 28 tools is chosen
// by its title and reached by its own handle; a tool whose module is not built yet refuses the
// press with its clear result, shown once, and the document stays exactly as it was; a handle
// that is none of ours reaches no tool.
#include "test_dispatch_fixture.h"

#include "platform/host/src/services/ServiceControls.h"
#include "tools/ToolModules.h"

namespace dispatchtest {
namespace {

constexpr char kNotAvailableAlert[] = "This tool is not available yet.\nNAVL";

TEST_F(BundleDispatchTest, EveryToolIsChosenByTitleAndRefusesThePressUntouchedUntilItIsBuilt)
{
    for (const ToolName& tool : kTools) {
        SCOPED_TRACE(tool.title);
        ASSERT_EQ(host->selectTool(tool.title), 0);
        if (!notBuiltYet(tool.index)) {
            // Routed to its own module: whatever the press does, it is not the placeholder's.
            EXPECT_NE(press(kSelectorAIToolMouseDown, kSelAnchor), kToolNotAvailableErr);
            EXPECT_NE(press(kSelectorAIToolMouseUp, kSelAnchor), kToolNotAvailableErr);
            continue;
        }
        const std::string document = td::describe();
        const int redraws = td::redrawCount();
        const std::size_t alerts = host->alerts().size();
        const std::size_t cursors = khost::cursorLog().size();

        EXPECT_EQ(press(kSelectorAIToolMouseDown, kSelAnchor), kToolNotAvailableErr);
        EXPECT_EQ(td::redrawCount(), redraws) << "a refused mouse-down asks for no redraw";
        EXPECT_EQ(khost::cursorLog().size(), cursors) << "a refused mouse-down leaves the cursor";
        ASSERT_EQ(host->alerts().size(), alerts + 1);
        EXPECT_EQ(host->alerts().back().question.kind, khost::QuestionKind::Alert);
        EXPECT_EQ(host->alerts().back().question.text, kNotAvailableAlert);

        // Unlock has no drag of its own: its drag steps answer 0.
        const AIErr dragAnswer = tool.index == kUnlockTool ? kNoErr : kToolNotAvailableErr;
        EXPECT_EQ(press(kSelectorAIToolMouseDrag, kSelSegment, aiEventModifiers_Shift), dragAnswer);
        EXPECT_EQ(press(kSelectorAIToolMouseUp, kSelSegment), kToolNotAvailableErr);

        EXPECT_EQ(host->alerts().size(), alerts + 1) << "drag and mouse-up answers are not shown";
        EXPECT_EQ(td::describe(), document);
        EXPECT_EQ(td::redrawCount(), redraws);
    }
}

TEST_F(BundleDispatchTest, AMouseDownThatAnswers0IsRedrawnAndSetsTheCursorEvenWhenItChangedNothing)
{
    // A press on an unselected path: a built tool's prologue answers 0 and does nothing. The
    // click-by-click drawing tools and Unlock act on such a click, so they are left out.
    std::size_t toolsPressed = 0;
    for (const ToolName& tool : kTools) {
        if (notBuiltYet(tool.index) || (tool.index >= 18 && tool.index <= kUnlockTool))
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
        ++toolsPressed;
    }
    if (toolsPressed == 0)
        GTEST_SKIP() << "no tool module is built yet";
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
