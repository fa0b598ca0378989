// The dispatcher's own steps, called in this process over a host-only run: the preview path
// (forgotten at mouse-down, disposed of before every drag step and at mouse-up, a dead one only
// forgotten, a failed disposal answered), the routing of handles that name no tool, tool
// selection forgetting the drawing tools' path in progress, and the internal notifier.
#include "test_dispatch_fixture.h"

#include "core/KelvaraSuites.h"
#include "core/Registrations.h"
#include "geometry/LayerPaths.h"
#include "platform/host/src/services/ServiceControls.h"
#include "tools/ToolDispatch.h"

namespace dispatchtest {
namespace {

constexpr AIErr kInjected = 'FAIL';
// A cursor id no rule gives, to see whether the cursor was chosen at all.
constexpr ai::int16 kUnchosenCursor = -7;

bool valid(AIArtHandle art)
{
    return td::suites().art->ValidArt(art, true) != 0;
}

class DispatchStepsTest : public InProcessDispatchTest {
protected:
    void SetUp() override
    {
        InProcessDispatchTest::SetUp();
    }

    AIArtHandle makePreview()
    {
        const AIRealPoint line[] = {P(10, 700), P(60, 700)};
        AIArtHandle preview = nullptr;
        EXPECT_EQ(makePreviewPath(&preview, line, 2), 0);
        return preview;
    }

    // With no press kept, this tool's steps away from an anchor answer 0 and change nothing, so
    // that what changes is the dispatcher's doing.
    ai::int16 tool = kQuietTool;
};

TEST_F(DispatchStepsTest, ThePreviewPathIsForgottenAtMouseDownAndDisposedOfBeforeEachDragAndAtMouseUp)
{
    struct Case {
        const char* name;
        AIErr (*step)(AIToolMessage*);
        bool disposed;
    };
    const Case cases[] = {
        {"mouse-down forgets it without disposing of it", toolMouseDown, false},
        {"a drag step disposes of it", toolMouseDrag, true},
        {"the mouse-up disposes of it", toolMouseUp, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIArtHandle preview = makePreview();
        globals->previewPath = preview;
        AIToolMessage m = message(tool, kEmpty);
        EXPECT_EQ(c.step(&m), kNoErr) << "the tool's answer";
        EXPECT_EQ(globals->previewPath, nullptr);
        EXPECT_EQ(valid(preview), !c.disposed);
        if (valid(preview))
            td::suites().art->DisposeArt(preview);
    }
}

TEST_F(DispatchStepsTest, APreviewWhoseArtIsGoneIsOnlyForgotten)
{
    AIArtHandle preview = makePreview();
    ASSERT_EQ(td::suites().art->DisposeArt(preview), 0);
    globals->previewPath = preview;
    AIToolMessage m = message(tool, kSelSegment);
    EXPECT_EQ(toolMouseDrag(&m), kNoErr) << "the step goes on to the tool";
    EXPECT_EQ(globals->previewPath, nullptr);
}

TEST_F(DispatchStepsTest, APreviewThatCannotBeDisposedOfEndsTheDragStepAndIsTriedAgain)
{
    AIArtHandle preview = makePreview();
    globals->previewPath = preview;
    globals->cursorId = kUnchosenCursor;
    host.failCall("AIArt.DisposeArt", kInjected);
    AIToolMessage m = message(tool, kSelSegment);
    EXPECT_EQ(toolMouseDrag(&m), kInjected);
    EXPECT_EQ(globals->cursorId, kUnchosenCursor) << "the step ended before the cursor and the tool";
    EXPECT_EQ(globals->previewPath, preview) << "kept for the next step";
    EXPECT_TRUE(valid(preview));

    EXPECT_EQ(toolMouseDrag(&m), kNoErr);
    EXPECT_FALSE(valid(preview));
    EXPECT_EQ(globals->previewPath, nullptr);
}

TEST_F(DispatchStepsTest, TheMouseUpEndsThePressEvenWhenThePreviewCannotBeDisposedOf)
{
    globals->previewPath = makePreview();
    globals->cursorId = kUnchosenCursor;
    host.failCall("AIArt.DisposeArt", kInjected);
    AIToolMessage m = message(tool, kSelSegment);
    // The tool's mouse-up ran and the cursor was chosen around it; with the tool content, the
    // disposal's failure is what is answered.
    EXPECT_EQ(toolMouseUp(&m), kInjected);
    EXPECT_EQ(globals->cursorId, 16022);
}

TEST_F(DispatchStepsTest, HandlesThatNameNoToolReachNoTool)
{
    // The gaps between the toolsets hold null handles: a message without a handle must not
    // match them, nor any other.
    struct Case {
        const char* name;
        AIToolHandle tool;
    };
    const Case cases[] = {
        {"no handle", nullptr},
        {"a foreign handle", reinterpret_cast<AIToolHandle>(std::uintptr_t(0x5eed))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AIToolMessage m = message(tool, kSelAnchor);
        m.tool = c.tool;
        globals->previewPath = nullptr;
        globals->cursorId = kUnchosenCursor;
        EXPECT_EQ(toolMouseDown(&m), kNoErr);
        EXPECT_EQ(toolMouseDrag(&m), kNoErr);
        EXPECT_EQ(toolMouseUp(&m), kNoErr);
        EXPECT_EQ(globals->cursorId, kUnchosenCursor);
        EXPECT_EQ(toolSelect(&m), -1);
    }
}

TEST_F(DispatchStepsTest, TheRoutingTableCoversEveryToolAndNoGap)
{
    for (ai::int16 i = -1; i <= 31; ++i) {
        SCOPED_TRACE(i);
        const ToolMouseRoute* route = toolMouseRoute(i);
        const bool gap = i < 0 || i > 30 || i == 9 || i == 17 || i == 22;
        ASSERT_EQ(route == nullptr, gap);
        if (gap)
            continue;
        EXPECT_NE(route->down, nullptr);
        EXPECT_NE(route->up, nullptr);
        EXPECT_EQ(route->drag == nullptr, i == kUnlockTool);
    }
}

TEST_F(DispatchStepsTest, ChoosingAToolForgetsThePathInProgressButKeepsItsArt)
{
    for (const ToolName& tool : kTools) {
        SCOPED_TRACE(tool.title);
        globals->pathInProgress = scene.plain;
        globals->pathInProgressState = 2;
        AIToolMessage m = message(tool.index, kEmpty);
        EXPECT_EQ(toolSelect(&m), tool.index);
        EXPECT_EQ(globals->pathInProgress, nullptr);
        EXPECT_EQ(globals->pathInProgressState, 0);
        EXPECT_TRUE(valid(scene.plain));
    }
    AIToolMessage m = message(0, kEmpty);
    EXPECT_EQ(toolDeselect(&m), kNoErr);
}

// The CS6 build draws its cursors itself: an installed setter takes the chosen id instead of the
// host's cursor resource manager. The other builds always go through the host.
ai::int16 gSetterGot = 0;
AIErr recordCursor(ai::int16 id)
{
    gSetterGot = id;
    return kNoErr;
}

TEST_F(DispatchStepsTest, TheCursorReachesTheScreenThroughTheBuildsOwnWay)
{
    AIResourceManagerHandle manager = nullptr;
    ASSERT_EQ(sAIUser->CreateCursorResourceMgr(host.pluginRef(), &manager), 0);
    globals->cursorResourceMgr = manager;
    gSetterGot = 0;
    setToolCursorSetter(recordCursor);
    const std::size_t before = khost::cursorLog().size();
    AIToolMessage m = message(tool, kSelAnchor);
    EXPECT_EQ(toolTrackCursor(&m), kNoErr);
    setToolCursorSetter(nullptr);
    EXPECT_EQ(globals->cursorId, 16021);
#if KV_HOST_GEN == KV_GEN_CS6
    EXPECT_EQ(gSetterGot, 16021);
    EXPECT_EQ(khost::cursorLog().size(), before);
#else
    EXPECT_EQ(gSetterGot, 0);
    ASSERT_EQ(khost::cursorLog().size(), before + 1);
    EXPECT_EQ(khost::cursorLog().back().id, 16021);
#endif
    // Without a setter every build asks the host.
    EXPECT_EQ(toolTrackCursor(&m), kNoErr);
    EXPECT_EQ(khost::cursorLog().back().id, 16021);
    EXPECT_EQ(sAIUser->DisposeCursorResourceMgr(manager), 0);
    globals->cursorResourceMgr = nullptr;
}

TEST_F(DispatchStepsTest, TheInternalNotifierCarriesTheToolsText)
{
    AINotifierHandle notifier = nullptr;
    ASSERT_EQ(sAINotifier->AddNotifier(host.pluginRef(), "test", kKelvaraInternalNotifier, &notifier), 0);
    const std::size_t before = host.notifications().size();
    EXPECT_EQ(notifyForSendDataToUI(), kNoErr);
    ASSERT_EQ(host.notifications().size(), before + 1);
    const khost::NotificationRecord& sent = host.notifications().back();
    EXPECT_EQ(sent.type, kKelvaraInternalNotifier);
    EXPECT_TRUE(sent.hasData);
    EXPECT_EQ(sent.data, "Tool Send Data");

    host.failCall("AINotifier.Notify", kInjected);
    EXPECT_EQ(notifyForSendDataToUI(), kInjected) << "a broadcast that failed is not called a success";
}

} // namespace
} // namespace dispatchtest
