// The selection rules of user attributes and segment states, and the lists built from them.
#include "test_doc_support.h"

#include <functional>

namespace doctest {
namespace {

using States = std::vector<ai::int16>;

// One row of the attribute table: a path put into known segment states, a single attribute call,
// and the bits and states it must leave. State 1 on every anchor is what counts as fully selected.
struct BitsCase {
    const char* name;
    States start;             // segment states of a three-anchor path before the call
    ai::int32 mask, value;    // one SetArtUserAttr call
    ai::int32 expectedBits;   // bits 1 and 8 after it
    States expectedStates;
};

// Bits and states move together, except that clearing 8 alone leaves the states. For mask 9 with
// value 1 on {0, 0, 0}, bit 1's rule runs first, selects the three anchors and sets 8; clearing 8
// then drops only the mark, which leaves bits 1 and states {1, 1, 1}.
const BitsCase kPathBits[] = {
    {"setting 1 on an unselected path selects every anchor and sets 8", {0, 0, 0}, 1, 1, 9, {1, 1, 1}},
    {"setting 1 on a partly selected path keeps its states", {0, 4, 0}, 1, 1, 1, {0, 4, 0}},
    {"setting 8 selects every anchor and sets 1", {0, 4, 0}, 8, 8, 9, {1, 1, 1}},
    {"clearing 1 clears the states and 8", {1, 1, 1}, 1, 0, 0, {0, 0, 0}},
    {"clearing 8 alone clears only the mark", {1, 1, 1}, 8, 0, 1, {1, 1, 1}},
    {"setting both from nothing", {0, 0, 0}, 9, 9, 9, {1, 1, 1}},
    {"setting 1 and clearing 8 in one call: bit 1's rule first", {0, 0, 0}, 9, 1, 1, {1, 1, 1}},
    {"unmasked bits stay", {0, 2, 0}, kArtLocked, 0, 1, {0, 2, 0}},
};

class PathBits : public DocTest, public ::testing::WithParamInterface<BitsCase> {};

TEST_P(PathBits, FollowTheSegmentStates)
{
    const BitsCase& c = GetParam();
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0), P(20, 0)});
    // The states are written directly, so the row's starting point does not depend on the
    // attribute call under test.
    td::setStates(path, c.start);
    ASSERT_EQ(code(S().art->SetArtUserAttr(path, c.mask, c.value)), code(kNoErr)) << c.name;
    // No row expects -1, so an output the call never wrote cannot pass.
    ai::int32 bits = -1;
    ASSERT_EQ(S().art->GetArtUserAttr(path, kArtSelected | kArtFullySelected, &bits), kNoErr);
    EXPECT_EQ(bits, c.expectedBits) << c.name;
    EXPECT_EQ(td::states(path), c.expectedStates) << c.name;
}

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BitsCase. Without it a failure would show the struct's raw bytes.
void PrintTo(const BitsCase& c, std::ostream* os)
{
    *os << c.name;
}

INSTANTIATE_TEST_SUITE_P(Selection, PathBits, ::testing::ValuesIn(kPathBits), CaseName());

using SelectionRules = DocTest;

// After each anchor change the path's bits must follow its states: 1 while some anchor has a
// nonzero state, 8 as well only while each of them is in state 1.
TEST_F(SelectionRules, SegmentSelectionKeepsBitsOneAndEight)
{
    struct Step {
        ai::int16 index, state;
        ai::int32 bits;
    };
    AIArtHandle path = td::addPath({P(0, 0), P(10, 0), P(20, 0)});
    // The steps build on each other. The fourth makes the states {1, 1, 1}, hence 9; the fifth
    // makes them {1, 1, 3}, and 8 goes though no anchor is unselected. Bit 1 lasts until the final
    // step clears the last nonzero state.
    for (const Step s : {Step{1, 2, 1}, Step{0, 1, 1}, Step{1, 1, 1}, Step{2, 1, 9}, Step{2, 3, 1}, Step{0, 0, 1},
                         Step{1, 0, 1}, Step{2, 0, 0}}) {
        ASSERT_EQ(S().path->SetPathSegmentSelected(path, s.index, s.state), kNoErr);
        EXPECT_EQ(td::attr(path) & 9, s.bits) << "after anchor " << s.index << " state " << s.state;
    }
    // Index 3 is one past the last of three anchors, and state 5 one past 4, the highest state
    // these tests use.
    EXPECT_EQ(code(S().path->SetPathSegmentSelected(path, 3, 1)), code(kBadParameterErr));
    EXPECT_EQ(code(S().path->SetPathSegmentSelected(path, 0, 5)), code(kBadParameterErr));
}

// An anchor written over keeps its state, while an appended one gets state 1 if the path was fully
// selected and 0 otherwise. That way a fully selected path stays so as it grows.
TEST_F(SelectionRules, SegmentWritesKeepStatesAndNewAnchorsFollowTheFullMark)
{
    struct WriteCase {
        const char* name;
        States start;
        States expected; // after rewriting anchors 1 and 2 and adding a fourth
    };
    for (const WriteCase& c : {WriteCase{"fully selected", {1, 1, 1}, {1, 1, 1, 1}},
                              WriteCase{"partly selected", {1, 4, 0}, {1, 4, 0, 0}},
                              WriteCase{"unselected", {0, 0, 0}, {0, 0, 0, 0}}}) {
        td::open();
        AIArtHandle path = td::addPath({P(0, 0), P(10, 0), P(20, 0)});
        td::setStates(path, c.start);
        const AIPathSegment segs[3] = {Corner(11, 1), Corner(21, 1), Corner(31, 1)};
        // Three segments from index 1 on a three-anchor path overwrite anchors 1 and 2 and append
        // a fourth, so one call covers both rules.
        ASSERT_EQ(S().path->SetPathSegments(path, 1, 3, segs), kNoErr) << c.name;
        EXPECT_EQ(td::states(path), c.expected) << c.name;
        EXPECT_EQ(td::segments(path)[3].p.h, AIReal(31)) << c.name;
    }
}

// Locking and hiding share one rule: the selection below the container is cleared for good, at
// whatever depth, instead of being masked while the bit is set.
TEST_F(SelectionRules, LockingOrHidingDeselectsEverythingInside)
{
    for (ai::int32 bit : {kArtLocked, kArtHidden}) {
        td::open();
        AIArtHandle group = td::addGroup();
        AIArtHandle a = td::addPath({P(0, 0), P(10, 0)}, false, group);
        AIArtHandle inner = td::addGroup(group);
        AIArtHandle b = td::addPath({P(0, 5), P(10, 5)}, false, inner);
        ASSERT_EQ(S().art->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
        // Shows that selecting the group reached a path two levels down. Without this, the zeros
        // expected after locking could pass on a path that was never selected.
        ASSERT_EQ(td::attr(b) & 9, 9);
        ASSERT_EQ(S().art->SetArtUserAttr(group, bit, bit), kNoErr);
        for (AIArtHandle p : {a, b}) {
            EXPECT_EQ(td::attr(p) & 9, 0) << "bit " << bit;
            EXPECT_EQ(td::states(p), (States{0, 0})) << "bit " << bit;
        }
        // Unlocking or showing again does not bring the selection back.
        ASSERT_EQ(S().art->SetArtUserAttr(group, bit, 0), kNoErr);
        // A group's bits come from its leaves, so 0 here means that neither path came back
        // selected.
        EXPECT_EQ(td::attr(group) & 9, 0);
    }
}

// Permission to select depends on the lock and hide bits as they stand after the call's own write.
// A refusal drops the selection but not the other bits: locking and selecting together returns an
// error, yet leaves the path locked.
TEST_F(SelectionRules, SelectingIsJudgedAfterTheWrite)
{
    struct JudgeCase {
        const char* name;
        // A function rather than a handle, because the scene can only be built once td::open has
        // run for its case.
        std::function<AIArtHandle()> scene; // answers the art to select
        ai::int32 mask, value;
        AIErr expected;
        ai::int32 expectedBits; // own bits 1, 2, 4, 8 and the clip mark after the call
    };
    const JudgeCase cases[] = {
        {"unlock and select in one call",
         [] {
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)});
             td::setAttr(p, kArtLocked, kArtLocked);
             return p;
         },
         kArtLocked | kArtSelected, kArtSelected, kNoErr, 9},
        {"lock and select in one call",
         [] { return td::addPath({P(0, 0), P(1, 1)}); }, kArtLocked | kArtSelected, kArtLocked | kArtSelected,
         kLockedArtErr, kArtLocked},
        {"inside a locked group: ELIO, the other bits still apply",
         [] {
             AIArtHandle g = td::addGroup();
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)}, false, g);
             // The lock sits on the group, so the path's own bits never show it; the refusal has
             // to come from looking at the container.
             td::setAttr(g, kArtLocked, kArtLocked);
             return p;
         },
         kArtSelected | kArtIsClipMask, kArtSelected | kArtIsClipMask, kLockedArtErr, kArtIsClipMask},
        {"inside a hidden group: ELIO",
         [] {
             AIArtHandle g = td::addGroup();
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)}, false, g);
             // Hidden containers give the same error as locked ones, while the layer cases below
             // have an error code of their own.
             td::setAttr(g, kArtHidden, kArtHidden);
             return p;
         },
         kArtSelected, kArtSelected, kLockedArtErr, 0},
        {"in a locked layer: NESS",
         [] {
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)});
             td::setLayerLocked(td::layer(0), true);
             return p;
         },
         kArtSelected, kArtSelected, kLockedLayerErr, 0},
        {"in a hidden layer: NESS",
         [] {
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)});
             // The request is for bit 8 this time: asking for the full mark needs the same
             // permission as asking for bit 1.
             td::setLayerHidden(td::layer(0), true);
             return p;
         },
         kArtFullySelected, kArtFullySelected, kLockedLayerErr, 0},
        {"deselecting a locked path needs no permission",
         [] {
             AIArtHandle p = td::addPath({P(0, 0), P(1, 1)});
             // Same scene as the locked layer case above, but the value clears the bit. Only
             // selecting is judged, so the call succeeds.
             td::setLayerLocked(td::layer(0), true);
             return p;
         },
         kArtSelected, 0, kNoErr, 0},
    };
    for (const JudgeCase& c : cases) {
        // Some scenes lock or hide layer 0, so each case begins with its own td::open to keep that
        // out of the next one.
        td::open();
        AIArtHandle art = c.scene();
        EXPECT_EQ(code(S().art->SetArtUserAttr(art, c.mask, c.value)), code(c.expected)) << c.name;
        // The low four bits hold selection, lock and hide; the clip mark lies outside them and is
        // added to the mask to show that it was applied even when selecting was refused.
        EXPECT_EQ(td::attr(art) & (0xF | kArtIsClipMask), c.expectedBits) << c.name;
    }
}

// Selecting a single anchor would make the path selected, so the path suite has to refuse it under
// a locked group just as the attribute call does, and leave the states alone.
TEST_F(SelectionRules, PointSelectionObeysLocks)
{
    AIArtHandle g = td::addGroup();
    AIArtHandle p = td::addPath({P(0, 0), P(1, 1)}, false, g);
    td::setAttr(g, kArtLocked, kArtLocked);
    EXPECT_EQ(code(S().path->SetPathSegmentSelected(p, 0, kSegmentPointSelected)), code(kLockedArtErr));
    EXPECT_EQ(td::states(p), (States{0, 0}));
}

// A container has bit 1 when some leaf is selected and bit 8 only when each leaf is fully
// selected. The leaves are changed one at a time here and the group is read again after each
// change.
TEST_F(SelectionRules, ContainersDeriveTheirBitsFromTheirLeaves)
{
    AIArtHandle group = td::addGroup();
    AIArtHandle a = td::addPath({P(0, 0), P(10, 0)}, false, group);
    AIArtHandle b = td::addPath({P(0, 5), P(10, 5)}, false, group);
    AIArtHandle empty = td::addGroup();
    EXPECT_EQ(td::attr(group) & 9, 0);
    td::setAttr(a, kArtFullySelected, kArtFullySelected);
    EXPECT_EQ(td::attr(group) & 9, 1) << "a leaf selected, not every leaf";
    // With states {1, 0} path b is selected but not fully, so the group still lacks 8; the next
    // call completes b and brings the group to 9.
    td::setStates(b, {1, 0});
    EXPECT_EQ(td::attr(group) & 9, 1);
    td::setStates(b, {1, 1});
    EXPECT_EQ(td::attr(group) & 9, 9) << "every leaf fully selected";
    // Having no leaf that fails the test is not enough for bit 8: a container without leaves reads
    // 0.
    EXPECT_EQ(td::attr(empty) & 9, 0) << "an empty group is never fully selected";
    // The layer group reads 9 although the empty group reads 0, so an empty container does not
    // hold back the one around it.
    EXPECT_EQ(td::attr(currentLayerGroup()) & 9, 9);
}

// Setting bit 1 on a group gives its leaves both 1 and 8. A locked leaf is skipped without an
// error, unlike a direct attempt to select art inside a locked container, and plugin art is
// treated as a leaf.
TEST_F(SelectionRules, SettingAContainerFullySelectsItsUnlockedLeaves)
{
    AIArtHandle group = td::addGroup();
    AIArtHandle a = td::addPath({P(0, 0), P(10, 0)}, false, group);
    AIArtHandle locked = td::addPath({P(0, 5), P(10, 5)}, false, group);
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1), group);
    td::setAttr(locked, kArtLocked, kArtLocked);
    ASSERT_EQ(S().art->SetArtUserAttr(group, kArtSelected, kArtSelected), kNoErr);
    EXPECT_EQ(td::attr(a) & 9, 9);
    EXPECT_EQ(td::attr(plugin) & 9, 9);
    EXPECT_EQ(td::attr(locked) & 9, 0);
    ASSERT_EQ(S().art->SetArtUserAttr(group, kArtSelected, 0), kNoErr);
    EXPECT_EQ(td::attr(a) & 9, 0);
    EXPECT_EQ(td::attr(plugin) & 9, 0);
}

// The type object and its path each have the full mark, so it is cleared on both. As with an
// ordinary path, that drops 8 only: bit 1 stays, and so do the anchor states {1, 1}.
TEST_F(SelectionRules, ClearingTheMarkOfATypeOnAPathLeavesItsPathPartlySelected)
{
    AIArtHandle typePath = td::addTypeOnPath("hello", {P(0, 0), P(100, 0)});
    AIArtHandle path = childAt(typePath, 0);
    ASSERT_EQ(S().art->SetArtUserAttr(typePath, kArtSelected | kArtFullySelected, 9), kNoErr);
    ASSERT_EQ(td::attr(typePath) & 9, 9);
    ASSERT_EQ(S().art->SetArtUserAttr(typePath, kArtFullySelected, 0), kNoErr);
    ASSERT_EQ(S().art->SetArtUserAttr(path, kArtFullySelected, 0), kNoErr);
    EXPECT_EQ(td::attr(typePath) & 9, 1);
    EXPECT_EQ(td::attr(path) & 9, 1);
    EXPECT_EQ(td::states(path), (States{1, 1}));
}

// Plugin art and text frames have no segment states to tell partly from fully selected, so 1 and 8
// act as one flag. Mask 9 with value 1 therefore gives 9, where a path would end at 1.
TEST_F(SelectionRules, OneFlagLeavesKeepOneAndEightTogether)
{
    struct LeafCase {
        ai::int32 mask, value, bits;
    };
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1));
    AIArtHandle text = td::addTextFrame("x", P(0, 0), 10);
    // The five calls run in sequence on the same leaf, each starting from the bits the last one
    // left.
    for (AIArtHandle leaf : {plugin, text})
        for (const LeafCase c : {LeafCase{1, 1, 9}, LeafCase{8, 0, 0}, LeafCase{8, 8, 9}, LeafCase{9, 1, 9},
                                 LeafCase{1, 0, 0}}) {
            ASSERT_EQ(S().art->SetArtUserAttr(leaf, c.mask, c.value), kNoErr);
            EXPECT_EQ(td::attr(leaf) & 9, c.bits) << td::describe(leaf) << " mask " << c.mask;
        }
}

// The selected-art list and matching art, in the designed order.
class Lists : public DocTest {
protected:
    // Layer "A" (top): group G fully selected (p1, p2), group H partly (p3 selected, p4 not),
    // plugin art X selected with a selected path in its edit art, compound C fully selected (m1),
    // a locked group L holding a locked path lp. Layer "B": nothing selected. Layer "C": text T.
    void SetUp() override
    {
        // Opens a document with the three named layers the lists need, in place of the base
        // class's SetUp.
        td::open(td::Options{AIRealRect{0, 792, 612, 0}, {"A", "B", "C"}, 0});
        AIArtHandle a = td::layerGroup(td::layerNamed("A"));
        // Built bottom first: each addition goes on top.
        L = td::addGroup(a, "L");
        lp = td::addPath({P(0, 0), P(1, 0)}, false, L, "lp");
        // The path and its group each get a lock bit of their own, which is why the query for
        // locked art finds both L and lp.
        td::setAttr(lp, kArtLocked, kArtLocked);
        td::setAttr(L, kArtLocked, kArtLocked);
        C = td::addCompoundPath(a, "C");
        m1 = td::addPath({P(0, 0), P(1, 0), P(1, 1)}, true, C, "m1");
        X = td::addPluginArt(td::testPluginGroup(1), a, "X");
        inside = td::addPath({P(0, 0), P(1, 0)}, false, td::pluginEditGroup(X), "inside");
        guide = td::addGuide({P(0, 0), P(0, 100)}, false, a, "guide");
        H = td::addGroup(a, "H");
        p4 = td::addPath({P(0, 0), P(1, 0)}, false, H, "p4");
        p3 = td::addPath({P(0, 0), P(1, 0)}, false, H, "p3");
        G = td::addGroup(a, "G");
        p2 = td::addPath({P(0, 0), P(1, 0)}, false, G, "p2");
        p1 = td::addPath({P(0, 0), P(1, 0)}, false, G, "p1");
        T = td::addTextFrame("t", P(0, 0), 10, td::layerGroup(td::layerNamed("C")), "T");
        td::addPath({P(0, 0), P(1, 0)}, false, td::layerGroup(td::layerNamed("B")), "unselected");

        // Selection comes last, once the tree is complete. Setting G reaches p1 and p2, and C's
        // full mark reaches m1; p3 gets one anchor of two, so H is only partly selected. X and the
        // path in its edit art are set separately.
        td::setAttr(G, kArtSelected, kArtSelected);
        td::setStates(p3, {1, 0});
        td::setAttr(X, kArtSelected, kArtSelected);
        td::setAttr(inside, kArtSelected, kArtSelected);
        td::setAttr(C, kArtFullySelected, kArtFullySelected);
        td::setAttr(T, kArtSelected, kArtSelected);
    }

    // Turns handles into text so that a failed comparison can be read. Layer groups print as
    // "layer" and their layer's name; a layer that is neither A nor B is taken to be C, which
    // holds for this fixture alone.
    std::vector<std::string> names(const std::vector<AIArtHandle>& list)
    {
        std::vector<std::string> out;
        for (AIArtHandle h : list) {
            AIBoolean layerGroup = false;
            S().art->IsArtLayerGroup(h, &layerGroup);
            AILayerHandle layer = nullptr;
            S().art->GetLayerOfArt(h, &layer);
            out.push_back(layerGroup ? "layer " + std::string(layer == td::layerNamed("A") ? "A"
                                                               : layer == td::layerNamed("B") ? "B"
                                                                                               : "C")
                                     : td::nameOf(h));
        }
        return out;
    }

    AIArtHandle L, lp, C, m1, X, inside, guide, H, p3, p4, G, p1, p2, T;
};

// H is left out because it is only partly selected, though its selected member p3 is listed. Layer
// A's group appears even though p4 in it is unselected. X stands for itself: the selected path in
// its edit art is not listed. Layer B has no selection and adds nothing.
TEST_F(Lists, SelectedArtListsLayerGroupsFirstThenContainersBeforeTheirMembers)
{
    AIArtHandle** list = nullptr;
    ai::int32 count = -1;
    ASSERT_EQ(S().matching->GetSelectedArt(&list, &count), kNoErr);
    EXPECT_EQ(names(td::takeList(list, count)),
              (std::vector<std::string>{"layer A", "G", "p1", "p2", "p3", "X", "C", "m1", "layer C", "T"}));
}

TEST_F(Lists, AnEmptySelectionIsNoListAtAll)
{
    ASSERT_EQ(S().matching->DeselectAll(), kNoErr);
    // A non-null pointer that is never followed: the call has to overwrite it with null, and the
    // count of -1 with 0, for the checks to pass.
    AIArtHandle** list = reinterpret_cast<AIArtHandle**>(this);
    ai::int32 count = -1;
    ASSERT_EQ(S().matching->GetSelectedArt(&list, &count), kNoErr);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(td::attr(inside) & 9, 0) << "deselect all reaches inside plugin art too";
}

// Each spec gives an art type, a mask and the value the masked bits must have; art that fits one
// of the specs is listed, front to back.
TEST_F(Lists, MatchingArtTestsEachArtOnItsOwnOrDerivedBits)
{
    struct MatchCase {
        const char* name;
        std::vector<AIMatchingArtSpec> specs;
        std::vector<std::string> expected;
    };
    // Paths need only bit 1 in the first case, so the partly selected p3 is in. In the group case
    // H has a derived 1 but no 8, which leaves G. The last case wants bit 1 clear, and lp
    // qualifies although it is locked.
    const MatchCase cases[] = {
        {"selected paths, placed, raster and mystery art",
         {{kPathArt, kArtSelected, kArtSelected},
          {kPlacedArt, kArtSelected, kArtSelected},
          {kRasterArt, kArtSelected, kArtSelected},
          {kMysteryPathArt, kArtSelected, kArtSelected}},
         {"p1", "p2", "p3", "m1"}},
        {"locked art of any kind, inside a locked container too", {{kAnyArt, kArtLocked, kArtLocked}}, {"L", "lp"}},
        {"fully selected groups by their derived bit", {{kGroupArt, kArtFullySelected, kArtFullySelected}}, {"G"}},
        {"guides are included when they match", {{kPathArt, kArtSelected, 0}}, {"p4", "guide", "lp", "unselected"}},
    };
    for (const MatchCase& c : cases) {
        AIArtHandle** list = nullptr;
        ai::int32 count = -1;
        ASSERT_EQ(S().matching->GetMatchingArt(c.specs.data(), ai::int16(c.specs.size()), &list, &count), kNoErr);
        EXPECT_EQ(names(td::takeList(list, count)), c.expected) << c.name;
    }
}

} // namespace
} // namespace doctest
