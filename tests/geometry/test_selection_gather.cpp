// Gathering the selection and changing it, on a small document: the list order the host gives,
// what each gatherer lets in and counts, type on a path, locked and hidden art, nothing selected,
// and every failure freeing the list.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/Selection.h"

#include <gtest/gtest.h>

#include <string>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

// Layer 1, from the top (later art paints over earlier):
//   hidden (2 anchors, hidden)   locked (3 anchors, locked)   text: type on a path (its path 3)
//   mystery (mystery path)   raster   placed   group { g2 (2 anchors), g1 (4 anchors) }   a (3 anchors)
class SelectionGather : public QuorvelTest {
protected:
    // Built from the bottom up, since art made later lies above; the expected lists in the tests
    // read the other way, with the last made first.
    void SetUp() override
    {
        QuorvelTest::SetUp();
        a = testdoc::addPath({pt(0, 0), pt(10, 0), pt(10, 10)}, false, nullptr, "a");
        group = testdoc::addGroup(nullptr, "group");
        g1 = testdoc::addPath({pt(20, 0), pt(30, 0), pt(30, 10), pt(20, 10)}, true, group, "g1");
        g2 = testdoc::addPath({pt(40, 0), pt(50, 0)}, false, group, "g2");
        placed = testdoc::addPlaced(kPlacedArt, {60, 10, 70, 0}, nullptr, "placed");
        raster = testdoc::addPlaced(kRasterArt, {80, 10, 90, 0}, nullptr, "raster");
        mystery = testdoc::addMysteryPath({pt(100, 0), pt(110, 5)}, nullptr, "mystery");
        text = testdoc::addTypeOnPath("abc", {pt(120, 0), pt(130, 0), pt(140, 5)}, nullptr, "text");
        // The inner path has no name to look it up by, so it is fetched through its type object
        // and kept; names() shows it as a question mark.
        ASSERT_EQ(sAIArt->GetArtFirstChild(text, &textPath), 0);
        locked = testdoc::addPath({pt(0, 50), pt(5, 50), pt(5, 55)}, false, nullptr, "locked");
        hidden = testdoc::addPath({pt(0, 60), pt(5, 60)}, false, nullptr, "hidden");
        testdoc::setAttr(locked, kArtLocked, kArtLocked);
        testdoc::setAttr(hidden, kArtHidden, kArtHidden);
    }

    // Adds to whatever is selected already and deselects nothing; a test that needs a fresh
    // selection has to clear the old one first.
    void select(std::initializer_list<AIArtHandle> arts)
    {
        for (AIArtHandle art : arts)
            testdoc::setAttr(art, kArtSelected, kArtSelected);
    }

    // Reads a handed-out list and gives it back to the host.
    std::vector<AIArtHandle> take(AIArtHandle** list, ai::int32 count)
    {
        std::vector<AIArtHandle> out;
        if (!list)
            return out;
        for (ai::int32 i = 0; i < count; ++i)
            out.push_back((*list)[i]);
        // The gatherers hand out a host memory handle, a pointer to the list's pointer, not the
        // plain block that getTargetPaths gives, so it goes back through this suite. The entries
        // are copied first, because the list is gone after this call.
        EXPECT_EQ(sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list)), 0);
        return out;
    }

    std::string names(const std::vector<AIArtHandle>& arts) const
    {
        std::string text;
        for (AIArtHandle art : arts)
            text += (text.empty() ? "" : " ") + (art == textPath ? std::string("?") : testdoc::nameOf(art));
        return text;
    }

    AIArtHandle a = nullptr, group = nullptr, g1 = nullptr, g2 = nullptr, placed = nullptr, raster = nullptr,
                mystery = nullptr, text = nullptr, textPath = nullptr, locked = nullptr, hidden = nullptr;
};

// Both gatherers answer single pieces of art, top first. The first also lists placed and raster
// art, which have no anchors to add; the second leaves those out. Mystery paths are listed by both
// but count as 0, so mystery, g1 and a give 0 + 4 + 3 = 7.
TEST_F(SelectionGather, TheSelectionInDocumentOrder)
{
    enum class Gatherer { First, Second };
    struct Case {
        const char* name;
        Gatherer gatherer;
        std::vector<std::string> selected;
        // Limits only the anchor total, not the list: with a and g1 selected both are listed, but
        // the total is 4, from g1 on top, instead of 7.
        bool firstOnly;
        AIErr answer;
        std::string listed; // by name, in the host's order, top first ("?" the type-on-a-path's path)
        ai::int32 anchors;
    };
    const Case cases[] = {
        {"nothing selected", Gatherer::First, {}, false, kNothingSelectedErr, "", 0},
        {"paths and a placed image: the image adds no anchors", Gatherer::First, {"a", "g2", "placed"}, false, 0,
         "placed g2 a", 5},
        {"a whole group lists its paths, top first", Gatherer::First, {"group", "a"}, false, 0, "g2 g1 a", 9},
        {"first only: the first object's anchors", Gatherer::First, {"a", "g1"}, true, 0, "g1 a", 4},
        {"first only with an image first counts nothing", Gatherer::First, {"a", "placed"}, true, 0, "placed a", 0},
        {"raster and mystery art are listed and add no anchors", Gatherer::First, {"raster", "mystery", "a"}, false,
         0, "mystery raster a", 3},
        {"a type-on-a-path object's path is listed as a path", Gatherer::First, {"text"}, false, 0, "?", 3},
        {"locked and hidden art cannot be selected, so never listed", Gatherer::First, {"locked", "hidden"}, false,
         kNothingSelectedErr, "", 0},
        {"the second gatherer: paths and mystery paths only", Gatherer::Second, {"placed", "mystery", "g1", "a"},
         false, 0, "mystery g1 a", 7},
        {"the second gatherer, first only", Gatherer::Second, {"g1", "a"}, true, 0, "g1 a", 4},
        {"the second gatherer with nothing it takes", Gatherer::Second, {"placed", "raster"}, false,
         kNothingSelectedErr, "", 0},
    };
    for (const Case& c : cases) {
        // The cases share one document, so each has to start with nothing selected, or the
        // previous case's art would be listed too.
        ASSERT_EQ(sAIMatchingArt->DeselectAll(), 0);
        for (const std::string& n : c.selected)
            testdoc::setAttr(testdoc::art(n), kArtSelected, kArtSelected);
        AIArtHandle** list = nullptr;
        ai::int32 count = -1, anchors = -1;
        const AIErr err = c.gatherer == Gatherer::First ? get_selection(&list, &count, &anchors, c.firstOnly)
                                                        : get_selection2(&list, &count, &anchors, c.firstOnly);
        ASSERT_EQ(err, c.answer) << c.name << ": " << codeName(err);
        if (err) {
            EXPECT_EQ(list, nullptr) << c.name << ": no list on a failure";
            EXPECT_EQ(count, 0) << c.name;
        } else {
            // take() gives the list back before clean() looks, so the list itself cannot be
            // mistaken for something the gatherer left behind.
            const std::vector<AIArtHandle> listed = take(list, count);
            EXPECT_EQ(names(listed), c.listed) << c.name;
            EXPECT_EQ(anchors, c.anchors) << c.name;
        }
        EXPECT_TRUE(clean()) << c.name;
    }
}

TEST_F(SelectionGather, EveryFailureFreesTheList)
{
    struct Case {
        const char* name;
        bool second;
        const char* failing;
    };
    const Case cases[] = {
        {"the host cannot list", false, "AIMatchingArt.GetMatchingArt"},
        {"a parent cannot be read", false, "AIArt.GetArtParent"},
        {"the lock and hide bits cannot be read", false, "AIArt.GetArtUserAttr"},
        {"a type cannot be read", false, "AIArt.GetArtType"},
        {"an anchor count cannot be read", false, "AIPath.GetPathSegmentCount"},
        {"second gatherer: a type cannot be read", true, "AIArt.GetArtType"},
        {"second gatherer: an anchor count cannot be read", true, "AIPath.GetPathSegmentCount"},
    };
    for (const Case& c : cases) {
        select({a, g1});
        AIArtHandle** list = nullptr;
        ai::int32 count = -1, anchors = -1;
        // Armed after select(), so that the fault hits the gatherer and not the preparation. The
        // gatherer answers the host's own code and a null list, which leaves the caller nothing to
        // give back.
        host.failCall(c.failing, kInjected);
        const AIErr err =
            c.second ? get_selection2(&list, &count, &anchors, false) : get_selection(&list, &count, &anchors, false);
        EXPECT_EQ(err, kInjected) << c.name;
        EXPECT_EQ(list, nullptr) << c.name;
        EXPECT_TRUE(clean()) << c.name << ": the list was freed";
    }
}

TEST_F(SelectionGather, TargetObjectsAreSelectedArt)
{
    select({a, g2});
    // Selected before it is disposed of, so its false answer comes from the art being gone and not
    // from a missing selection.
    AIArtHandle gone = testdoc::addPath({pt(1, 1), pt(2, 2)});
    testdoc::setAttr(gone, kArtSelected, kArtSelected);
    ASSERT_EQ(sAIArt->DisposeArt(gone), 0);
    struct Case {
        const char* name;
        AIArtHandle art;
        bool target;
    };
    // The group was not selected itself: g2 inside it makes it a target, while g1, beside g2 in
    // the same group, is none.
    const Case cases[] = {
        {"a selected path", a, true},     {"an unselected path", g1, false},
        {"a group with a selected member", group, true},
        {"no art", nullptr, false},       {"disposed art", gone, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkTargetObject(c.art), c.target) << c.name;
    // The answer is a plain bool with no room for an error code. The same path answered true just
    // before, so it is the failed query that turns it to false.
    host.failCall("AIArt.GetArtUserAttr", kInjected);
    EXPECT_FALSE(checkTargetObject(a)) << "a failure counts as not selected";
}

TEST_F(SelectionGather, DeselectingAndSelectingWholeTrees)
{
    select({a, g1, placed, text});
    ASSERT_EQ(deselectArt(), 0);
    AIArtHandle** list = nullptr;
    ai::int32 count = 0;
    ASSERT_EQ(sAIMatchingArt->GetSelectedArt(&list, &count), 0);
    EXPECT_EQ(count, 0) << "nothing selected any more";
    EXPECT_TRUE(clean());

    // A whole tree: the group and, inside it, every member (a compound path's too).
    AIArtHandle compound = testdoc::addCompoundPath(group, "compound");
    AIArtHandle member = testdoc::addPath({pt(0, 0), pt(1, 1)}, true, compound, "member");
    // The compound path adds a second level, so the walk has to go down twice to reach member.
    // Both bits are expected on the containers as well as on the paths.
    ASSERT_EQ(selectTree(group), 0);
    for (AIArtHandle art : {group, g1, g2, compound, member})
        EXPECT_EQ(testdoc::attr(art) & (kArtSelected | kArtFullySelected), kArtSelected | kArtFullySelected)
            << testdoc::nameOf(art);
    // This path was deselected above, so the bit could only come from selectTree going outside its
    // root.
    EXPECT_EQ(testdoc::attr(a) & kArtSelected, 0) << "nothing outside the tree";
    EXPECT_EQ(selectTree(nullptr), 0);

    // Failures are answered, the list given back.
    host.failCall("AIArt.SetArtUserAttr", kInjected);
    // The group's tree is still selected from the selectTree call, so there is art to deselect and
    // the refused write is reached.
    EXPECT_EQ(deselectArt(), kInjected);
    EXPECT_TRUE(clean());
    host.failCall("AIMatchingArt.GetMatchingArt", kInjected);
    EXPECT_EQ(deselectArt(), kInjected);
    // The second write is refused after the first has gone through; the error of a later write has
    // to reach the caller as well.
    host.failCall("AIArt.SetArtUserAttr", kInjected, 2);
    EXPECT_EQ(selectTree(group), kInjected);
}

// States per anchor: 0 none, 1 the anchor alone, 2 its in handle, 3 its out handle, 4 both
// handles. A segment is numbered by the anchor it ends at: segment 2 runs from anchor 1 to anchor
// 2, so anchor 1 gets 3 and anchor 2 gets 2. On the closed path, segment 0 starts at the last
// anchor, hence {2, 0, 0, 3}.
TEST_F(SelectionGather, ControlPointsSelectedByState)
{
    struct Case {
        const char* name;
        bool closed;
        ai::int16 state, part, index;
        std::vector<ai::int16> expected;
    };
    const Case cases[] = {
        {"state 0: every anchor alone", false, kSelectAnchorsState, kAnchorPart, 2, {1, 1, 1, 1}},
        {"state 2: every anchor with both handles", false, kSelectAllHandlesState, kSegmentPart, 2, {4, 4, 4, 4}},
        {"any other state acts as 0", false, 7, kAnchorPart, 1, {1, 1, 1, 1}},
        {"state 1 on an anchor: that anchor with both handles", false, kSelectHitState, kAnchorPart, 2, {0, 0, 4, 0}},
        {"state 1 on a handle: its anchor", false, kSelectHitState, kOutPart, 1, {0, 4, 0, 0}},
        {"state 1 on a segment: only its two handles", false, kSelectHitState, kSegmentPart, 2, {0, 3, 2, 0}},
        {"state 1 on a closed path's closing segment", true, kSelectHitState, kSegmentPart, 0, {2, 0, 0, 3}},
    };
    for (const Case& c : cases) {
        AIArtHandle path = testdoc::addPath({pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10)}, c.closed);
        // Each path starts with mixed states, so a result also proves that anchors outside the hit
        // are cleared: a hit on anchor 2 turns {1, 4, 0, 2} into {0, 0, 4, 0}.
        testdoc::setStates(path, {1, 4, 0, 2});
        const AIToolHitData hit = hitOf(path, c.part, c.index);
        ASSERT_EQ(selectPathControlPoints(&hit, c.state), 0) << c.name;
        EXPECT_EQ(testdoc::states(path), c.expected) << c.name;
    }
    AIArtHandle path = testdoc::addPath({pt(0, 0), pt(10, 0)});
    const AIToolHitData hit = hitOf(path, kAnchorPart, 0);
    host.failCall("AIPath.SetPathSegmentSelected", kInjected);
    EXPECT_EQ(selectPathControlPoints(&hit, kSelectHitState), kInjected);
    host.failCall("AIPath.GetPathSegmentCount", kInjected);
    EXPECT_EQ(selectPathControlPoints(&hit, kSelectAnchorsState), kInjected);
}

// alertFullySelectTextPath asks: it answers an error code while the type object around the path is
// fully selected, and 0 in the other cases here. switchPatrialSelectTextPath ends that state, so
// the alert has to be read before the switch and is asked again after it.
TEST_F(SelectionGather, TypeOnAPathMayHaveOnlyItsPathSelected)
{
    struct Case {
        const char* name;
        AIArtHandle path;
        std::vector<ai::int16> states; // empty: select the whole object
        AIErr alert;
        bool switched;
    };
    const Case cases[] = {
        {"a fully selected type-on-a-path object", textPath, {}, kFullySelectedTextPathErr, true},
        {"only some of its anchors selected", textPath, {1, 0, 1}, 0, false},
        {"an ordinary path in a fully selected group", g1, {}, 0, false},
        {"an unselected type-on-a-path object", textPath, {0, 0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(sAIMatchingArt->DeselectAll(), 0);
        AIArtHandle parent = nullptr;
        ASSERT_EQ(sAIArt->GetArtParent(c.path, &parent), 0);
        // Marking the parent selects the whole object, which for g1 is the whole group. Setting
        // anchor states on the path itself can leave it partly selected or, with zeros, not at
        // all.
        if (c.states.empty())
            testdoc::setAttr(parent, kArtSelected, kArtSelected);
        else
            testdoc::setStates(c.path, c.states);
        EXPECT_EQ(alertFullySelectTextPath(c.path), c.alert) << c.name;
        // Starts as true so that the cases expecting false prove the function writes it; where
        // true is expected, the bits checked below show that it really acted.
        AIBoolean switched = true;
        ASSERT_EQ(switchPatrialSelectTextPath(c.path, &switched), 0) << c.name;
        EXPECT_EQ(switched != 0, c.switched) << c.name;
        if (c.switched) {
            EXPECT_EQ(testdoc::attr(parent) & kArtFullySelected, 0) << c.name << ": the object's mark is gone";
            EXPECT_EQ(testdoc::attr(c.path) & (kArtSelected | kArtFullySelected), kArtSelected)
                << c.name << ": its path stays selected, no longer fully";
            EXPECT_EQ(alertFullySelectTextPath(c.path), 0) << c.name << ": the tools may go on";
        }
    }
    AIBoolean switched = true;
    // Without the parent the function cannot tell what holds the path, so it answers the host's
    // code and still sets switched, here from true to false.
    host.failCall("AIArt.GetArtParent", kInjected);
    EXPECT_EQ(switchPatrialSelectTextPath(textPath, &switched), kInjected);
    EXPECT_FALSE(switched);
    // After the last case textPath is unselected, which alone would answer 0, so the injected code
    // can only come from the failed query.
    host.failCall("AIArt.GetArtUserAttr", kInjected);
    EXPECT_EQ(alertFullySelectTextPath(textPath), kInjected);
}

} // namespace
} // namespace kvtest::quorvel
