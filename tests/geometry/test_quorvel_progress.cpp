// The drawing tools' path in progress: its phase, its closing when the ends meet, and the new
// paths made on top of the current layer.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/LayerPaths.h"
#include "geometry/PathInProgress.h"

#include <gtest/gtest.h>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

// Exercises the drawing state, path closing and path creation against art built in the test host,
// then reads the document back to see what changed. Failures are injected by call name with
// host.failCall just before the routine under test; each is used up by one call, so the reads that
// follow work again. The tests check the returned value together with the handle, phase and
// segments left behind, because a refused or failed operation must not leave half-made changes.
// Path handles are passed by address where the routine may fill or clear them.
class QuorvelProgress : public QuorvelTest {};

TEST_F(QuorvelProgress, EditingStateByCase)
{
    enum class Make { None, Disposed, Closed, Unselected, OneAnchor, Several };
    struct Case {
        const char* name;
        Make make;
        const char* failing;
        bool editing;
        // Starting from 2 keeps the outcomes apart: 0 is ended, 1 waits for the second click, and
        // 2 shows that the phase was not touched.
        ai::int64 state; // after, from a start of 2
        bool handleKept;
    };
    // Unreadable flags do not end a drawing, but an unreadable count does, and even then the
    // handle stays. A single anchor answers false although its path is kept and the phase becomes
    // 1, so false alone does not mean that the path is gone.
    const Case cases[] = {
        {"no path", Make::None, nullptr, false, 0, true},
        {"a disposed path is dropped", Make::Disposed, nullptr, false, 0, false},
        {"a closed path ends the drawing", Make::Closed, nullptr, false, 0, true},
        {"an unselected path ends the drawing", Make::Unselected, nullptr, false, 0, true},
        {"one anchor: the second click comes next", Make::OneAnchor, nullptr, false, 1, true},
        {"several anchors go on as they were", Make::Several, nullptr, true, 2, true},
        {"the closed flag cannot be read: go on, phase kept", Make::Several, "AIPath.GetPathClosed", true, 2, true},
        {"the selection cannot be read: go on, phase kept", Make::Several, "AIArt.GetArtUserAttr", true, 2, true},
        {"the count cannot be read: ended", Make::Several, "AIPath.GetPathSegmentCount", false, 0, true},
    };
    for (const Case& c : cases) {
        AIArtHandle path = nullptr;
        if (c.make != Make::None) {
            const std::vector<AIRealPoint> anchors =
                c.make == Make::OneAnchor ? std::vector<AIRealPoint>{pt(1, 1)} : std::vector{pt(1, 1), pt(9, 9)};
            path = testdoc::addPath(anchors, c.make == Make::Closed);
            // The closed path is selected too, so its row ends the drawing because of the closed
            // flag and not for lack of selection.
            if (c.make != Make::Unselected)
                testdoc::setAttr(path, kArtSelected, kArtSelected);
            if (c.make == Make::Disposed) {
                ASSERT_EQ(sAIArt->DisposeArt(path), 0);
            }
        }
        // The routine gets a copy it may clear, while path keeps the original value for the
        // comparison afterwards, even once the art is disposed of.
        AIArtHandle held = path;
        ai::int64 state = 2;
        if (c.failing)
            host.failCall(c.failing, kInjected);
        EXPECT_EQ(checkEdittingState(&held, &state), c.editing) << c.name;
        EXPECT_EQ(state, c.state) << c.name;
        // With no path both handles are null, so that row counts as kept.
        EXPECT_EQ(held == path, c.handleKept) << c.name;
        if (!c.handleKept) {
            EXPECT_EQ(held, nullptr) << c.name;
        }
    }
}

TEST_F(QuorvelProgress, ClosingWhenTheEndsMeet)
{
    struct Case {
        const char* name;
        std::vector<AIPathSegment> path;
        bool closedBefore;
        ai::int16 minCount;
        bool align;
        bool closes;
        AIPathSegment first; // the joined anchor afterwards, when it closes
    };
    // The drawn path's last anchor comes back near the first; its in-handle becomes the first's.
    auto drawn = [](double endX, double endY, AIRealPoint lastIn) {
        // Five anchors are built, so a minimum of 6 refuses them. Once the last is dropped, the
        // one at x = 0.0005 becomes the first anchor's neighbour across the join, which is what
        // the alignment row relies on.
        return std::vector<AIPathSegment>{anchor(0, 0, pt(0, 0), pt(10, -10), true), corner(50, 0), corner(50, 50),
                                          corner(0.0005, 50), anchor(endX, endY, lastIn, pt(endX, endY), true)};
    };
    // The joined anchor keeps its own position and out-handle and takes the last one's in-handle.
    // Alignment moves only the anchor's x, from 0 to 0.0005, and leaves the handles where they
    // were. In-handle (-10, 10) and out-handle (10, -10) lie on one line through (0, 0), so the
    // corner flag goes; with (0, 10) it stays.
    const Case cases[] = {
        {"ends 0.05 apart: closed, the last anchor dropped", drawn(0.05, 0.05, pt(0, 10)), false, 3, false, true,
         anchor(0, 0, pt(0, 10), pt(10, -10), true)},
        {"ends 0.2 apart: nothing", drawn(0.2, 0, pt(0, 10)), false, 3, false, false, {}},
        {"fewer anchors than asked for: nothing", drawn(0, 0, pt(0, 10)), false, 6, false, false, {}},
        {"a closed path is not closed again", drawn(0, 0, pt(0, 10)), true, 3, false, false, {}},
        {"aligned: x within 0.001 of the new neighbour's takes it",
         drawn(0, 0.01, pt(0, 10)), false, 4, true, true, anchor(0.0005, 0, pt(0, 10), pt(10, -10), true)},
        {"no alignment below a minimum of 3", drawn(0, 0.01, pt(0, 10)), false, 2, true, true,
         anchor(0, 0, pt(0, 10), pt(10, -10), true)},
        {"opposite handles leave the joined anchor smooth", drawn(0, 0, pt(-10, 10)), false, 3, false, true,
         anchor(0, 0, pt(-10, 10), pt(10, -10), false)},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPathSegments(c.path, c.closedBefore);
        // The segments are kept as text so that one comparison covers every anchor, handle and
        // corner flag.
        const std::string before = show(segs(path));
        EXPECT_EQ(closePathIfJoin(path, c.minCount, c.align), c.closes) << c.name;
        AIBoolean closed = false;
        ASSERT_EQ(sAIPath->GetPathClosed(path, &closed), 0);
        // A refusal must leave both the segments and the closed flag as they were; expected first
        // anchors are blank in these rows, so the loop moves on before reading them.
        if (!c.closes) {
            EXPECT_EQ(show(segs(path)), before) << c.name;
            EXPECT_EQ(closed != 0, c.closedBefore) << c.name;
            continue;
        }
        EXPECT_TRUE(closed) << c.name;
        const std::vector<AIPathSegment> after = segs(path);
        ASSERT_EQ(after.size(), c.path.size() - 1) << c.name;
        const AIPathSegment& e = c.first;
        // Tolerance 0 fits because the joined anchor is put together from existing coordinates,
        // not averaged from the two ends.
        EXPECT_TRUE(near(after[0].p, e.p, 0) && near(after[0].in, e.in, 0) && near(after[0].out, e.out, 0) &&
                    after[0].corner == e.corner)
            << c.name << "\n got      " << show(after[0]) << "\n expected " << show(e);
    }
    EXPECT_FALSE(closePathIfJoin(nullptr, 3, true)) << "no path";
}

TEST_F(QuorvelProgress, AFailedCloseLeavesTheDrawnPath)
{
    struct Case {
        const char* name;
        const char* failing;
    };
    const Case cases[] = {
        {"the count cannot be read", "AIPath.GetPathSegmentCount"},
        {"the ends cannot be read", "AIPath.GetPathSegments"},
        {"the closed flag cannot be read", "AIPath.GetPathClosed"},
        {"the joined anchor cannot be written", "AIPath.SetPathSegments"},
        {"the path cannot be closed", "AIPath.SetPathClosed"},
        // Closing happens before the last anchor goes: never an open path missing its end.
        {"the last anchor cannot be dropped", "AIPath.SetPathSegmentCount"},
    };
    for (const Case& c : cases) {
        // Four anchors with ends 0.05 apart and a minimum of 3 would close if no call failed, so a
        // false answer comes from the injected failure.
        AIArtHandle path = testdoc::addPathSegments(
            {anchor(0, 0, pt(0, 0), pt(10, -10), true), corner(50, 0), corner(50, 50), corner(0.05, 0.05)});
        const std::string before = show(segs(path));
        // Set after the starting segments are read, so that the failure falls inside
        // closePathIfJoin.
        host.failCall(c.failing, kInjected);
        EXPECT_FALSE(closePathIfJoin(path, 3, true)) << c.name;
        AIBoolean closed = true;
        ASSERT_EQ(sAIPath->GetPathClosed(path, &closed), 0);
        // When the last step fails, the joined anchor is already written and the path already
        // closed. Both have to be put back for this check and the next to pass.
        EXPECT_FALSE(closed) << c.name;
        EXPECT_EQ(show(segs(path)), before) << c.name;
    }
}

TEST_F(QuorvelProgress, NewPathsGoOnTopOfTheCurrentLayer)
{
    const AILayerHandle lower = testdoc::addLayer("Lower");
    testdoc::setCurrentLayer(lower);
    // This gives the layer a child beforehand; in an empty layer, top and bottom would be the same
    // place.
    AIArtHandle existing = testdoc::addPath({pt(0, 0), pt(5, 5)}, false, testdoc::layerGroup(lower));

    AIArtHandle path = nullptr;
    ASSERT_EQ(newPathOnCurrentLayer(&path), 0);
    ASSERT_NE(path, nullptr);
    AIArtHandle top = nullptr;
    // The first child is the topmost art and siblings follow downwards, so the new path must come
    // first and the existing one right after it.
    ASSERT_EQ(sAIArt->GetArtFirstChild(testdoc::layerGroup(lower), &top), 0);
    EXPECT_EQ(top, path) << "inside the current layer, on top";
    AIArtHandle below = nullptr;
    ASSERT_EQ(sAIArt->GetArtSibling(path, &below), 0);
    EXPECT_EQ(below, existing);
    EXPECT_TRUE(segs(path).empty()) << "an empty path";
    EXPECT_EQ(testdoc::attr(path) & kArtSelected, 0);

    // A path in progress is not replaced.
    AIArtHandle again = path;
    // A handle that is not null makes the call succeed without creating anything, so a caller must
    // clear it to get a new path.
    ASSERT_EQ(newPathOnCurrentLayer(&again), 0);
    EXPECT_EQ(again, path);

    // The preview: corner points without handles.
    AIArtHandle preview = existing;
    const AIRealPoint points[] = {pt(1, 2), pt(3, 4), pt(5, 6)};
    // The handle goes in already set to another path. Unlike newPathOnCurrentLayer, this call
    // replaces it, so a caller that still needs the old art has to keep its own handle.
    ASSERT_EQ(makePreviewPath(&preview, points, 3), 0);
    ASSERT_NE(preview, existing) << "always a new path";
    const std::vector<AIPathSegment> line = segs(preview);
    ASSERT_EQ(line.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(near(line[i].p, points[i], 0) && near(line[i].in, points[i], 0) &&
                    near(line[i].out, points[i], 0) && line[i].corner)
            << show(line[i]);
    AIArtHandle tooLong = nullptr;
    // The array holds just three points, so a count over the limit has to be refused before any
    // point is read, and no path may be handed back.
    EXPECT_EQ(makePreviewPath(&tooLong, points, kMaxPreviewPoints + 1), kBadParameterErr);
    EXPECT_EQ(tooLong, nullptr);

    // Disposal clears the handle; a failed one keeps it.
    const AIArtHandle made = preview;
    // Only the first disposal fails. The handle survives it, which lets the same call be repeated
    // and succeed, and made still names the art once preview is cleared.
    host.failCall("AIArt.DisposeArt", kInjected);
    EXPECT_EQ(disposePath(&preview), kInjected);
    EXPECT_EQ(preview, made);
    EXPECT_TRUE(sAIArt->ValidArt(made, true));
    EXPECT_EQ(disposePath(&preview), 0);
    EXPECT_EQ(preview, nullptr);
    EXPECT_FALSE(sAIArt->ValidArt(made, true));
    EXPECT_EQ(disposePath(&preview), 0) << "nothing to dispose of";

    // A layer failure is answered and leaves the handle empty.
    AIArtHandle failed = nullptr;
    // The layer is looked up before a path exists, so this failure has nothing to clean up and its
    // code is passed on unchanged.
    host.failCall("AILayer.GetCurrentLayer", kInjected);
    EXPECT_EQ(newPathOnCurrentLayer(&failed), kInjected);
    EXPECT_EQ(failed, nullptr);
}

} // namespace
} // namespace kvtest::quorvel
