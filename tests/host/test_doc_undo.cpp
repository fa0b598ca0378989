// The undo journal: each edit sequence, taken back by UndoChanges, leaves exactly the document
// the context started with; art that existed keeps its handle, art made meanwhile is gone.
#include "test_doc_support.h"

#include <functional>

namespace doctest {
namespace {

// A document with one of everything the journal covers.
struct Scene {
    // Several of these handles are nested: inGroup lies in group, member in compound, and editPath
    // and resultPath in the two groups of plugin. An edit on a container therefore also reaches
    // handles the test checks on their own.
    AIArtHandle open, closed, group, inGroup, compound, member, plugin, editPath, resultPath, text, placed;
    AIDictionaryRef dict;
};

// Runs before the test opens a context, so nothing built here is journaled and UndoChanges goes
// back to this scene, not to an empty document.
Scene buildScene()
{
    Scene s{};
    s.open = td::addPath({P(0, 0), P(100, 0), P(100, 100)}, false, nullptr, "open");
    // The first segment has handles 10 to either side of its point, so transforms and reversal
    // have a real curve to change and restore, not just corners.
    s.closed = td::addPathSegments({Seg(P(200, 0), P(190, 0), P(210, 0)), Corner(300, 0), Corner(300, 100)}, true,
                                   nullptr, "closed");
    s.group = td::addGroup(nullptr, "group");
    s.inGroup = td::addPath({P(0, 200), P(50, 250)}, false, s.group, "inGroup");
    // A second child, whose handle is not kept, so that the group holds more than one path when it
    // is reordered into, copied or disposed.
    td::addPath({P(60, 200), P(90, 250)}, false, s.group, "inGroup2");
    s.compound = td::addCompoundPath(nullptr, "compound");
    s.member = td::addPath({P(0, 300), P(40, 300), P(40, 340)}, true, s.compound, "member");
    s.plugin = td::addPluginArt(td::testPluginGroup(1), nullptr, "plugin");
    s.editPath = td::addPath({P(400, 0), P(450, 50)}, false, td::pluginEditGroup(s.plugin), "edit");
    s.resultPath = td::addPath({P(400, 0), P(450, 50)}, false, td::pluginResultGroup(s.plugin), "result");
    s.text = td::addTextFrame("abc", P(10, 500), 12, nullptr, "text");
    s.placed = td::addPlaced(kPlacedArt, AIRealRect{500, 600, 600, 500}, nullptr, "placed");
    // Selected from the start, so the cases that deselect or hide this path have a selection to
    // lose and the fingerprint taken before the edit covers one.
    td::setAttr(s.closed, kArtSelected, kArtSelected);
    s.dict = td::newDictionary();
    return s;
}

// Shifts the point and both its handles by the same horizontal distance, which keeps the curve's
// shape around the point; vertical values stay as they are.
AIPathSegment moved(AIPathSegment s, double dx)
{
    s.p.h += AIReal(dx);
    s.in.h += AIReal(dx);
    s.out.h += AIReal(dx);
    return s;
}

// Starts from the style of the art named "open", so buildScene must have run first. The changed
// fields cover fill, stroke and fill rule, which gives the undo several parts of one style to put
// back.
AIPathStyle redStyle()
{
    AIPathStyle st = td::style(td::art("open"));
    st.fill.color.kind = kThreeColor;
    st.fill.color.c.rgb = {1, 0, 0};
    st.stroke.width = 7;
    st.evenodd = true;
    return st;
}

struct UndoCase {
    // Appears in failure messages and, through CaseName, as the test's name with every character
    // but letters and digits turned into '_'. Names must still differ after that, since GoogleTest
    // needs unique names in a suite.
    const char* name;
    // Journaled edits through the suites; art they make goes into `made`. Answers the first error.
    std::function<AIErr(Scene&, std::vector<AIArtHandle>& made)> edit;
};

// Leaves the enclosing lambda with the first nonzero error, so a failing step is reported by its
// own code and the later steps don't run on a half-made edit. The do/while wrapper makes it a
// single statement, and `x` is evaluated once.
#define TRY(x)                  \
    do {                        \
        if (AIErr e_ = (x))     \
            return e_;          \
    } while (0)

// Every row runs as its own test on a newly built Scene, so rows can't affect one another and may
// leave the scene in any state the undo can take back.
const UndoCase kUndoCases[] = {
    {"segments rewritten in range",
     [](Scene& s, auto&) {
         // Segments 1 and 2 both start at h = 300 and go to 305 and 295. The opposite shifts would
         // show up an undo that restored the two in the wrong order or only one of them.
         AIPathSegment seg[2];
         TRY(S().path->GetPathSegments(s.closed, 1, 2, seg));
         seg[0] = moved(seg[0], 5);
         seg[1] = moved(seg[1], -5);
         return S().path->SetPathSegments(s.closed, 1, 2, seg);
     }},
    {"segments set past the end extend the path",
     [](Scene& s, auto&) {
         // The path has 3 segments, so writing 3 from index 2 replaces one and appends two, giving
         // 5. The undo has to restore the old segment 2 and also drop the two added ones.
         const AIPathSegment seg[3] = {Corner(1, 1), Corner(2, 2), Corner(3, 3)};
         return S().path->SetPathSegments(s.closed, 2, 3, seg);
     }},
    {"segments inserted and deleted",
     [](Scene& s, auto&) {
         const AIPathSegment seg[2] = {Corner(5, 5), Corner(6, 6)};
         TRY(S().path->InsertPathSegments(s.open, 1, 2, seg));
         // After the insertion the path has 5 segments. This removes the original first one and
         // Corner(5, 5), leaving Corner(6, 6) and the original last two: the count is 3 again, but
         // the content differs.
         TRY(S().path->DeletePathSegments(s.open, 0, 2));
         // Takes out all three segments, so the undo must refill a path that was left empty.
         return S().path->DeletePathSegments(s.member, 0, 3);
     }},
    {"segment count grown then shrunk below the start",
     [](Scene& s, auto&) {
         // Grows one path from 3 segments to 9 and then cuts the other from 3 to 1: the undo must
         // drop segments in the first and bring back lost ones in the second.
         TRY(S().path->SetPathSegmentCount(s.open, 9));
         return S().path->SetPathSegmentCount(s.closed, 1);
     }},
    {"path reversed, closed and made a guide",
     [](Scene& s, auto&) {
         // Set before the reversal so that the path carries a state for one side of a segment
         // only, which a reversal can't treat as symmetrical.
         TRY(S().path->SetPathSegmentSelected(s.closed, 0, kSegmentInSelected));
         TRY(S().path->ReversePathSegments(s.closed));
         TRY(S().path->SetPathClosed(s.open, true));
         return S().path->SetPathGuide(s.open, true);
     }},
    {"selection of paths, points and containers",
     [](Scene& s, auto&) {
         TRY(S().art->SetArtUserAttr(s.open, kArtSelected, kArtSelected));
         TRY(S().path->SetPathSegmentSelected(s.open, 1, kSegmentInAndOutSelected));
         TRY(S().art->SetArtUserAttr(s.group, kArtFullySelected, kArtFullySelected));
         // This path was selected by buildScene, so here the attribute is really cleared, while
         // the other calls in this case add selection.
         TRY(S().art->SetArtUserAttr(s.closed, kArtSelected, 0));
         return S().art->SetArtUserAttr(s.plugin, kArtSelected, kArtSelected);
     }},
    {"locking and hiding deselect",
     [](Scene& s, auto&) {
         // The group starts unselected; without this step the lock would have nothing to deselect.
         // The path hidden below is already selected by buildScene.
         TRY(S().art->SetArtUserAttr(s.group, kArtSelected, kArtSelected));
         TRY(S().art->SetArtUserAttr(s.group, kArtLocked, kArtLocked));
         return S().art->SetArtUserAttr(s.closed, kArtHidden, kArtHidden);
     }},
    {"deselect all",
     [](Scene& s, auto&) {
         // Adds a selected path inside the plugin's edit group to the one buildScene selected, so
         // DeselectAll has to clear, and the undo restore, selection at two depths.
         TRY(S().art->SetArtUserAttr(s.editPath, kArtSelected, kArtSelected));
         return S().matching->DeselectAll();
     }},
    {"styles, clip mark, alignment, opacity, clipping",
     [](Scene& s, auto&) {
         AIPathStyle st = redStyle();
         st.clip = true;
         TRY(S().pathStyle->SetPathStyle(s.compound, &st));
         TRY(S().pathStyle->SetPathStyle(s.open, &st));
         TRY(S().paintStyle->SetStrokeAlignment(s.closed, kAIStrokeAlignmentInside));
         TRY(S().blend->SetOpacity(s.group, 0.25));
         return S().group->SetGroupClipped(s.group, true);
     }},
    {"tags set and replaced",
     [](Scene& s, auto&) {
         TRY(S().tag->SetTag(s.open, "kind", "string", "first"));
         // Replaces the value set just above in the same context. The undo must go back past
         // "first" to a path without this tag.
         TRY(S().tag->SetTag(s.open, "kind", "string", "second"));
         return S().tag->SetTag(s.text, "other", "string", "x");
     }},
    {"dictionary entries added and replaced across types",
     [](Scene& s, auto&) {
         TRY(S().dictionary->SetRealEntry(s.dict, "radius", 2.5));
         // The same key changes from a real to an integer. The dictionary began without it, so the
         // undo must end with no entry rather than with 2.5.
         TRY(S().dictionary->SetIntegerEntry(s.dict, "radius", 3));
         TRY(S().dictionary->SetBooleanEntry(s.dict, "preview_f", true));
         return S().dictionary->SetBooleanEntry(s.dict, "preview_f", false);
     }},
    {"new art of every kind dies with the undo",
     [](Scene& s, auto& made) {
         AIArtHandle a = nullptr;
         // The plugin type has to stay last: `a` keeps the final handle of the loop, and the calls
         // below use it as plugin art.
         for (ai::int16 type : {kGroupArt, kPathArt, kCompoundPathArt, kPluginArt}) {
             TRY(S().art->NewArt(type, kPlaceInsideOnTop, nullptr, &a));
             made.push_back(a);
         }
         TRY(S().UseAIPluginGroup(a, td::testPluginGroup(2)));
         AIArtHandle edit = nullptr;
         TRY(S().GetPluginArtEditArt(a, &edit));
         // The edit group was not created by a NewArt call here, but it belongs to plugin art made
         // in this context, so its handle must die with it.
         made.push_back(edit);
         AIArtHandle inside = nullptr;
         TRY(S().art->NewArt(kPathArt, kPlaceInsideOnBottom, edit, &inside));
         made.push_back(inside);
         // Places new art inside a group that existed before, so the undo must take out one child
         // and leave the group and its older children alone.
         TRY(S().art->NewArt(kPathArt, kPlaceAbove, s.inGroup, &a));
         made.push_back(a);
         const AIPathSegment seg[2] = {Corner(1, 2), Corner(3, 4)};
         return S().path->SetPathSegments(a, 0, 2, seg);
     }},
    {"disposed art comes back under its handle, subtree intact",
     [](Scene& s, auto&) {
         // Only containers and one path are disposed directly, yet the test later checks inGroup,
         // editPath and resultPath too: the handles inside a disposed subtree must become valid
         // again with their parents.
         TRY(S().art->DisposeArt(s.group));
         TRY(S().art->DisposeArt(s.closed));
         return S().art->DisposeArt(s.plugin);
     }},
    {"art reordered within and across containers",
     [](Scene& s, auto&) {
         // The moves build on each other: art changes parent, member leaves its compound path
         // empty, and closed is placed relative to placed. Each original position is only right
         // again once the later moves have been taken back.
         TRY(S().art->ReorderArt(s.open, kPlaceInsideOnBottom, s.group));
         TRY(S().art->ReorderArt(s.text, kPlaceAboveAll, nullptr));
         TRY(S().art->ReorderArt(s.member, kPlaceInsideOnTop, nullptr));
         return S().art->ReorderArt(s.closed, kPlaceBelow, s.placed);
     }},
    {"duplicates die with the undo",
     [](Scene& s, auto& made) {
         AIArtHandle c = nullptr;
         TRY(S().art->DuplicateArt(s.group, kPlaceAbove, s.group, &c));
         made.push_back(c);
         // A child of the copied group is recorded as well, to check that handles nested inside a
         // duplicate become invalid and not just its top one.
         made.push_back(childAt(c, 0));
         TRY(S().art->DuplicateArt(s.plugin, kPlaceInsideOnTop, nullptr, &c));
         made.push_back(c);
         TRY(S().art->DuplicateArt(s.closed, kPlaceInsideOnTop, s.compound, &c));
         made.push_back(c);
         return kNoErr;
     }},
    {"art made and disposed in the same context",
     [](Scene& s, auto& made) {
         AIArtHandle a = nullptr;
         TRY(S().art->NewArt(kGroupArt, kPlaceAbove, s.open, &a));
         made.push_back(a);
         // Moves existing art into the new group, so disposing the group takes `open` along. After
         // the undo `open` must be valid in its old place while the group stays gone.
         TRY(S().art->ReorderArt(s.open, kPlaceInsideOnTop, a));
         return S().art->DisposeArt(a);
     }},
    {"transforms of paths, groups, text, placed and plugin art",
     [](Scene& s, auto&) {
         // A quarter turn followed by a shift: (h, v) goes to (10 - v, 20 + h), so (300, 100)
         // becomes (-90, 320). Both coordinates change, and a missed restore shows in either.
         const AIRealMatrix m{0, 1, -1, 0, 10, 20};
         for (AIArtHandle a : {s.closed, s.group, s.text, s.placed, s.plugin, s.compound})
             TRY(S().transform->TransformArt(a, &m, 2, kTransformObjects | kTransformFillGradients));
         return kNoErr;
     }},
    {"plugin data, count, version and marks",
     [](Scene& s, auto&) {
         TRY(S().SetPluginArtDataCount(s.plugin, 8));
         const char bytes[4] = {'a', 'b', 'c', 'd'};
         // Writes the four bytes at offsets 2 to 5 of 8. The later cut to 3 bytes keeps only 'a'
         // of them, so the undo passes through a size that has already lost data.
         TRY(S().SetPluginArtDataRange(s.plugin, bytes, 2, 4));
         TRY(S().SetPluginArtVersion(s.plugin, 1, 2));
         TRY(S().SetPluginArtDataCount(s.plugin, 3));
         return S().MarkPluginArtClean(s.plugin);
     }},
    {"an edit inside plugin edit art marks it; result edits do not",
     [](Scene& s, auto&) {
         const AIPathSegment seg[1] = {Corner(420, 10)};
         TRY(S().path->SetPathSegments(s.resultPath, 0, 1, seg));
         return S().path->SetPathSegments(s.editPath, 0, 1, seg);
     }},
    {"ruler units",
     [](Scene&, auto&) { return td::changeRulerUnits(kMillimetersUnits); }},
    {"a pattern and its art copy",
     [](Scene& s, auto&) {
         AIPatternHandle p = nullptr;
         TRY(S().pattern->NewPattern(&p));
         // The pattern gets its art twice, so the undo passes over a replaced copy before it
         // removes the pattern itself. No pattern handle goes into `made`, which holds art only;
         // the comparison of descriptions covers it.
         TRY(S().pattern->SetPatternArt(p, s.group));
         return S().pattern->SetPatternArt(p, s.closed);
     }},
    {"a long mixed sequence",
     [](Scene& s, auto& made) {
         AIArtHandle g = nullptr, p = nullptr;
         TRY(S().art->NewArt(kGroupArt, kPlaceAboveAll, nullptr, &g));
         made.push_back(g);
         TRY(S().art->ReorderArt(s.closed, kPlaceInsideOnTop, g));
         TRY(S().art->SetArtUserAttr(g, kArtSelected, kArtSelected));
         TRY(S().art->NewArt(kPathArt, kPlaceInsideOnBottom, g, &p));
         made.push_back(p);
         const AIPathSegment seg[3] = {Corner(0, 0), Corner(9, 9), Corner(9, 0)};
         TRY(S().path->SetPathSegments(p, 0, 3, seg));
         TRY(S().art->SetArtUserAttr(p, kArtFullySelected, kArtFullySelected));
         TRY(S().art->DisposeArt(s.open));
         TRY(S().path->DeletePathSegments(s.closed, 1, 1));
         // Moves closed out again before g is disposed. Only p is still inside g then, while
         // closed has changed parent twice and lost a segment, all of which the undo must unwind
         // in reverse.
         TRY(S().art->ReorderArt(s.closed, kPlaceAbove, s.group));
         TRY(S().art->DisposeArt(g));
         return S().dictionary->SetIntegerEntry(s.dict, "n", 4);
     }},
};

// Joins the fresh document of DocTest with a row of the table, so SetUp and TearDown run around
// each case.
class UndoTable : public DocTest, public ::testing::WithParamInterface<UndoCase> {};

TEST_P(UndoTable, UndoChangesRestoresTheStartExactly)
{
    const UndoCase& c = GetParam();
    Scene s = buildScene();
    // Taken before the edit, so the handle values compared after the undo are the original ones.
    // Restored art under a new handle would fail the check even if the description matched.
    const std::vector<AIArtHandle> existing = {s.open,    s.closed, s.group,      s.inGroup,    s.compound, s.member,
                                               s.plugin,  s.editPath, s.resultPath, s.text,     s.placed};
    // Both snapshots are taken after the scene is built and before the context opens, which makes
    // them the exact state UndoChanges has to return to.
    const std::string before = td::describe();
    const std::uint64_t selection = td::selectionFingerprint();

    td::openContext();
    std::vector<AIArtHandle> made;
    // Comparing through code() makes a failure print the four characters of the error instead of a
    // bare number. ASSERT stops here, because checks after a partly applied edit would mean
    // little.
    ASSERT_EQ(code(c.edit(s, made)), code(kNoErr)) << c.name;
    EXPECT_NE(td::describe(), before) << c.name << ": the edit changed nothing, the case proves nothing";
    EXPECT_GT(td::journalRecords(), 0u);

    ASSERT_EQ(S().undo->UndoChanges(), kNoErr);
    EXPECT_EQ(td::describe(), before) << c.name;
    EXPECT_EQ(td::selectionFingerprint(), selection) << c.name;
    EXPECT_EQ(td::journalRecords(), 0u) << c.name;
    for (AIArtHandle a : existing)
        EXPECT_TRUE(valid(a)) << c.name << ": " << td::nameOf(a);
    // A dead handle has to be refused in three ways: ValidArt denies it, and both a reading call
    // and a disposing call answer kBadArtErr.
    for (AIArtHandle a : made) {
        EXPECT_FALSE(valid(a)) << c.name;
        ai::int16 type = 0;
        EXPECT_EQ(code(S().art->GetArtType(a, &type)), code(kBadArtErr)) << c.name;
        EXPECT_EQ(code(S().art->DisposeArt(a)), code(kBadArtErr)) << c.name;
    }

    // A second undo finds nothing left to take back.
    ASSERT_EQ(S().undo->UndoChanges(), kNoErr);
    EXPECT_EQ(td::describe(), before) << c.name;
    td::closeContext();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// UndoCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const UndoCase& c, std::ostream* os)
{
    *os << c.name;
}

// CaseName supplies the last part of the test name: "ruler units" runs as
// Journal/UndoTable.UndoChangesRestoresTheStartExactly/ruler_units, which can be used in a filter.
INSTANTIATE_TEST_SUITE_P(Journal, UndoTable, ::testing::ValuesIn(kUndoCases), CaseName());

using Undo = DocTest;

TEST_F(Undo, ReturnsToTheInnermostContextAndJoinsClosedOnes)
{
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    const std::string start = td::describe();
    td::openContext();
    ASSERT_EQ(S().path->SetPathClosed(path, true), kNoErr);
    const std::string afterOuter = td::describe();

    td::openContext();
    ASSERT_EQ(S().path->SetPathGuide(path, true), kNoErr);
    // Takes back the guide flag only. The path stays closed, since that edit belongs to the outer
    // context, and the inner context remains open for the next edit.
    S().undo->UndoChanges();
    EXPECT_EQ(td::describe(), afterOuter) << "the inner context only";

    ASSERT_EQ(S().path->SetPathGuide(path, true), kNoErr);
    // Closing hands the guide edit to the outer context instead of dropping it, so the single undo
    // below takes back both the guide and the closing of the path.
    td::closeContext();
    S().undo->UndoChanges();
    EXPECT_EQ(td::describe(), start) << "a closed context's changes joined the enclosing one";
    td::closeContext();
}

TEST_F(Undo, WithoutAContextNothingIsKeptOrUndone)
{
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    ASSERT_EQ(S().path->SetPathClosed(path, true), kNoErr);
    // The edit succeeded, yet no record was made. The undo below therefore has nothing to work on
    // and still answers kNoErr.
    EXPECT_EQ(td::journalRecords(), 0u);
    const std::string now = td::describe();
    EXPECT_EQ(S().undo->UndoChanges(), kNoErr);
    EXPECT_EQ(td::describe(), now);
}

TEST_F(Undo, DisposalWithoutAContextIsFinal)
{
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    ASSERT_EQ(S().art->DisposeArt(path), kNoErr);
    EXPECT_FALSE(valid(path));
    // A context opened after the disposal covers only what follows it, so its undo can't bring the
    // path back.
    td::openContext();
    S().undo->UndoChanges();
    td::closeContext();
    EXPECT_FALSE(valid(path));
}

TEST_F(Undo, DragStepsRebuildFromThePressEachTime)
{
    // The press protocol: a context from mouse-down to mouse-up; each drag step undoes and redoes.
    AIArtHandle path = td::addPath({P(0, 0), P(100, 0), P(100, 100)});
    const std::string start = td::describe();
    td::openContext();
    AIPathSegment seg;
    for (int step = 1; step <= 20; ++step) {
        // Finds nothing to take back in step 1. From step 2 on it removes the previous step's
        // segment change and its preview path, which is why the description equals the start each
        // time.
        S().undo->UndoChanges();
        EXPECT_EQ(td::describe(), start) << "step " << step;
        ASSERT_EQ(S().path->GetPathSegments(path, 1, 1, &seg), kNoErr);
        // Adds to the value just read from the restored path, so the offset is measured from the
        // start: step 3 gives 3, not 1 + 2 + 3.
        seg.p.v += AIReal(step);
        ASSERT_EQ(S().path->SetPathSegments(path, 1, 1, &seg), kNoErr);
        AIArtHandle preview = nullptr;
        ASSERT_EQ(S().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &preview), kNoErr);
        EXPECT_LE(td::journalRecords(), 3u) << "a step costs what it changed, nothing accumulates";
    }
    // The last step is not undone, so closing the context keeps it. The height is 20; had the
    // steps piled up it would be 1 + 2 + ... + 20 = 210.
    td::closeContext();
    EXPECT_EQ(td::segments(path)[1].p.v, AIReal(20));
}

TEST_F(Undo, RecordsCostWhatChangedNotTheDocumentSize)
{
    struct SizeCase {
        const char* name;
        int otherPaths;
    };
    for (const SizeCase sc : {SizeCase{"empty document", 0}, SizeCase{"10,000 other paths", 10000}}) {
        // Opens a new document for each size, so the second pass doesn't contain the path of the
        // first. The other paths are added before the context opens and leave no records.
        td::open();
        for (int i = 0; i < sc.otherPaths; ++i)
            td::addPath({P(i, 0), P(i, 10)});
        AIArtHandle path = td::addPath({P(0, 0), P(100, 0), P(100, 100), P(0, 100)});
        td::openContext();
        AIPathSegment seg[4];
        ASSERT_EQ(S().path->GetPathSegments(path, 0, 4, seg), kNoErr);
        // Changes one of the four segments although all four are written back. The expected count
        // is exact and the same for both sizes, so any cost that grew with the document would
        // fail.
        seg[2].p.h += 1;
        ASSERT_EQ(S().path->SetPathSegments(path, 0, 4, seg), kNoErr);
        ASSERT_EQ(S().art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);
        // One splice record, then one for the states and one for the bits.
        EXPECT_EQ(td::journalRecords(), 3u) << sc.name;
        td::closeContext();
    }
}

TEST_F(Undo, CommandsAreTakenBackOneAtATime)
{
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0)});
    const std::string start = td::describe();
    // Each begin/end pair makes one step for undoCommand, however many edits lie between them.
    td::beginCommand();
    ASSERT_EQ(S().path->SetPathClosed(path, true), kNoErr);
    td::endCommand();
    const std::string afterFirst = td::describe();
    td::beginCommand();
    ASSERT_EQ(S().art->SetArtUserAttr(path, kArtSelected, kArtSelected), kNoErr);
    td::endCommand();

    // The newest command goes first: this removes the selection and leaves the path closed, and
    // the next call opens the path again. The result is true as long as there was a command to
    // take back.
    EXPECT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(), afterFirst);
    EXPECT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(), start);
    EXPECT_FALSE(td::undoCommand()) << "nothing left: no redo either";
}

TEST_F(Undo, OnlyTheLastHundredCommandsCanBeTakenBack)
{
    AIArtHandle path = td::addPath({P(0, 0)});
    // One command more than can be kept. Each sets h to its own number, so the position tells
    // which commands are still in effect.
    for (int i = 1; i <= 101; ++i) {
        td::beginCommand();
        AIPathSegment s = Corner(i, 0);
        ASSERT_EQ(S().path->SetPathSegments(path, 0, 1, &s), kNoErr);
        td::endCommand();
    }
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(td::undoCommand()) << i;
    EXPECT_FALSE(td::undoCommand());
    // Undoing 100 commands takes back numbers 101 down to 2. The path stands at 1, not at the 0 it
    // was created with, because command 1 had already left the history.
    EXPECT_EQ(td::segments(path)[0].p.h, AIReal(1)) << "the first command's change is kept for good";
    EXPECT_EQ(td::journalRecords(), 0u);
}

TEST_F(Undo, AScriptUndoRestoresAnEarlierSelection)
{
    AIArtHandle a = td::addPath({P(0, 0), P(10, 0)});
    AIArtHandle b = td::addPath({P(0, 10), P(10, 10)});
    td::setAttr(a, kArtSelected, kArtSelected);
    const std::uint64_t before = td::selectionFingerprint();
    td::beginCommand();
    // Two edits in one command: a loses its selection and b gains one. The single undoCommand
    // below must reverse both.
    ASSERT_EQ(S().matching->DeselectAll(), kNoErr);
    ASSERT_EQ(S().art->SetArtUserAttr(b, kArtSelected, kArtSelected), kNoErr);
    td::endCommand();
    EXPECT_NE(td::selectionFingerprint(), before);
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::selectionFingerprint(), before);
    EXPECT_EQ(td::attr(a) & kArtSelected, kArtSelected);
    EXPECT_EQ(td::attr(b) & kArtSelected, 0);
}

TEST_F(Undo, TheSelectionFingerprintSeesOnlyRealChanges)
{
    AIArtHandle a = td::addPath({P(0, 0), P(10, 0), P(20, 0)});
    const std::uint64_t none = td::selectionFingerprint();
    td::openContext();
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 1, kSegmentPointSelected), kNoErr);
    const std::uint64_t one = td::selectionFingerprint();
    EXPECT_NE(one, none);
    // Undone and done again: the same selection, the same fingerprint.
    S().undo->UndoChanges();
    EXPECT_EQ(td::selectionFingerprint(), none);
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 1, kSegmentPointSelected), kNoErr);
    EXPECT_EQ(td::selectionFingerprint(), one);
    // A different point is a different selection; inserting before it moves it.
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 1, kSegmentNotSelected), kNoErr);
    // One point is selected as before, only at index 2 instead of 1, so the fingerprint has to
    // depend on the position and not just on how many points are selected.
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 2, kSegmentPointSelected), kNoErr);
    EXPECT_NE(td::selectionFingerprint(), one);
    const AIPathSegment seg = Corner(5, 5);
    // The new segment at the front pushes the selected state from index 2 to 3. The next two calls
    // clear it there and select index 2 instead.
    ASSERT_EQ(S().path->InsertPathSegments(a, 0, 1, &seg), kNoErr);
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 3, kSegmentNotSelected), kNoErr);
    ASSERT_EQ(S().path->SetPathSegmentSelected(a, 2, kSegmentPointSelected), kNoErr);
    // Deleting the front segment moves the state from index 2 to 1. That is the selection `one`
    // was taken from, reached by another route, so the fingerprints must be equal.
    ASSERT_EQ(S().path->DeletePathSegments(a, 0, 1), kNoErr);
    EXPECT_EQ(td::selectionFingerprint(), one);
    td::closeContext();
}

// Inserting or deleting segments moves the states behind them; the fingerprint moves their terms
// run by run, which must agree with hashing every state afresh whatever the runs and shifts.
TEST_F(Undo, TheSelectionFingerprintFollowsStatesThatMove)
{
    struct Step {
        const char* name;
        bool insert;
        ai::int16 at, count;
    };
    // The steps run on the same path one after another, so each range must fit the length left by
    // those before: 24 segments become 25, 34, 33, 31, 34, 23 and 25. Changing a count or the
    // order shifts all later ones.
    const Step steps[] = {
        {"one inserted in a long run", true, 3, 1},   {"many inserted, longer than the runs", true, 1, 9},
        {"one deleted at the front", false, 0, 1},    {"a short run's worth deleted", false, 5, 2},
        {"inserted at the end", true, 20, 3},         {"deleted across runs", false, 2, 11},
        {"inserted before everything", true, 0, 2},
    };
    // Runs of each state, of lengths 1 to 6, and unselected gaps between them.
    std::vector<AIRealPoint> points;
    for (int i = 0; i < 24; ++i)
        points.push_back(P(i * 10, (i % 3) * 10));
    AIArtHandle a = td::addPath(points);
    // One state for each of the 24 points. Some runs touch without a gap, such as 3 followed by 1,
    // so a boundary between two different states is tested as well as one next to unselected
    // points.
    const ai::int16 pattern[] = {1, 1, 1, 0, 2, 2, 0, 0, 3, 1, 1, 1, 1, 1, 1, 0, 4, 4, 4, 0, 1, 2, 2, 2};
    td::openContext();
    for (ai::int16 i = 0; i < 24; ++i)
        ASSERT_EQ(S().path->SetPathSegmentSelected(a, i, pattern[i]), kNoErr);
    // Confirms that both ways of computing agree before anything moves; a mismatch further down
    // then comes from a step and not from the initial selection.
    ASSERT_EQ(td::selectionFingerprint(), td::recomputedSelectionFingerprint());
    for (const Step& step : steps) {
        if (step.insert) {
            std::vector<AIPathSegment> segs(std::size_t(step.count), Corner(1, 1));
            ASSERT_EQ(S().path->InsertPathSegments(a, step.at, step.count, segs.data()), kNoErr) << step.name;
            // Selects the first inserted segment, so the inserted stretch brings a state of its
            // own that later steps have to move along with the older runs.
            ASSERT_EQ(S().path->SetPathSegmentSelected(a, step.at, kSegmentPointSelected), kNoErr) << step.name;
        } else {
            ASSERT_EQ(S().path->DeletePathSegments(a, step.at, step.count), kNoErr) << step.name;
        }
        EXPECT_EQ(td::selectionFingerprint(), td::recomputedSelectionFingerprint()) << step.name;
    }
    // The context was opened before the pattern was applied, so this takes back all seven steps
    // and the 24 selection calls too, and the fingerprint must still match a fresh computation.
    S().undo->UndoChanges();
    EXPECT_EQ(td::selectionFingerprint(), td::recomputedSelectionFingerprint()) << "after the undo";
    td::closeContext();
}

} // namespace
} // namespace doctest
