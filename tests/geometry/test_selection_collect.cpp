// Collecting the paths of an art tree with their anchors and united bounds: which kinds each
// walk takes, locked, hidden and guide members, the list's growth, nothing found, and every
// failure freeing the list and leaving the caller's bounds alone.
#include "test_quorvel_fixture.h"

#include "core/KelvaraSuites.h"
#include "geometry/ArtCollection.h"
#include "geometry/Selection.h"

#include <gtest/gtest.h>

#include <string>

namespace kvtest::quorvel {
namespace {

namespace testdoc = khost::testdoc;

// D, from the top: inner group { guide, hidden, locked, b }, text (type on a path), compound
// { c2, c1 }, a. Every outline is straight, so bounds are the anchors' extremes.
class SelectionCollect : public QuorvelTest {
protected:
    // Art made later lies above earlier art and the walks list top first, so the order of these
    // calls fixes the expected names: a is made first and comes last. The corners are chosen so
    // that the bounds of D, opened fully, take each edge from a different path: left -5 from
    // locked, top 45 from b, right 30 from c1, bottom 0 from a.
    void SetUp() override
    {
        QuorvelTest::SetUp();
        d = testdoc::addGroup(nullptr, "D");
        testdoc::addPath({pt(0, 0), pt(10, 0), pt(10, 10)}, false, d, "a");
        AIArtHandle compound = testdoc::addCompoundPath(d, "compound");
        testdoc::addPath({pt(20, 20), pt(30, 20), pt(30, 30), pt(20, 30)}, true, compound, "c1");
        testdoc::addPath({pt(22, 22), pt(28, 22), pt(25, 28)}, true, compound, "c2");
        // A type object met inside a group is passed over, so neither walk of D lists this path;
        // if one did, left and bottom would both fall to -50. Its path is collected when the type
        // object is itself the art asked for.
        testdoc::addTypeOnPath("abc", {pt(-50, -50), pt(-40, -50)}, d, "text");
        AIArtHandle inner = testdoc::addGroup(d, "inner");
        testdoc::addPath({pt(5, 40), pt(15, 45)}, false, inner, "b");
        AIArtHandle locked = testdoc::addPath({pt(-5, 5), pt(0, 8), pt(2, 2)}, false, inner, "locked");
        AIArtHandle hidden = testdoc::addPath({pt(500, 500), pt(600, 600), pt(550, 700), pt(0, 0), pt(1, 1)}, false,
                                              inner, "hidden");
        testdoc::addGuide({pt(-900, -900), pt(900, 900)}, false, inner, "guide");
        testdoc::setAttr(locked, kArtLocked, kArtLocked);
        testdoc::setAttr(hidden, kArtHidden, kArtHidden);
    }

    struct Found {
        AIErr answer = 0;
        std::string names;
        ai::int32 count = 0, anchors = 0;
        AIRealRect bounds{};
    };

    // getTargetPaths on `art`, its list read and freed.
    Found collect(AIArtHandle art, bool eachPath, AIRealRect start = {-1, -2, -3, -4})
    {
        Found f;
        AIArtHandle* list = nullptr;
        // The outputs start with values that show what the call did: a count and anchor total of
        // -1 prove that the function writes them even when it fails, and the odd rectangle shows
        // whether the bounds were touched.
        f.bounds = start;
        f.count = -1;
        f.anchors = -1;
        f.answer = getTargetPaths(art, &list, &f.count, &f.anchors, 0, &f.bounds, eachPath);
        // After a failure there is nothing to free: the function has given its block back and must
        // answer a null list, or a caller could free it a second time.
        if (f.answer) {
            EXPECT_EQ(list, nullptr) << "no list on a failure";
            return f;
        }
        for (ai::int32 i = 0; i < f.count; ++i) {
            const std::string name = testdoc::nameOf(list[i]);
            f.names += (f.names.empty() ? "" : " ") + (name.empty() ? std::string("?") : name);
        }
        // On success the block belongs to the caller. It is freed only after the names are read,
        // and before the test's clean() check.
        EXPECT_EQ(sSPBlocks->FreeBlock(list), 0);
        return f;
    }

    AIArtHandle d = nullptr;
};

bool sameRect(const AIRealRect& a, const AIRealRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

std::string showRect(const AIRealRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// eachPath decides what happens at a compound path. When true, it is opened and its members are
// listed; when false, it is one entry that adds neither anchors nor bounds, so D gives 15 anchors
// instead of 22 and its right edge is 15, from b, instead of 30, from c1.
TEST_F(SelectionCollect, WhatEachWalkCollects)
{
    const AIRealRect untouched = {-1, -2, -3, -4};
    struct Case {
        const char* name;
        std::string art;
        bool eachPath;
        AIErr answer;
        std::string names;
        ai::int32 anchors;
        AIRealRect bounds; // left, top, right, bottom
    };
    const Case cases[] = {
        // Hidden, guide and locked members are collected and counted; the hidden path and the guide
        // add no bounds (they would stretch them to the origin or far beyond).
        {"every path, going down through groups and compound paths", "D", true, 0,
         "guide hidden locked b c2 c1 a", 2 + 5 + 3 + 2 + 3 + 4 + 3, {-5, 45, 30, 0}},
        {"paths and compound paths, compound paths not opened", "D", false, 0, "guide hidden locked b compound a",
         2 + 5 + 3 + 2 + 3, {-5, 45, 15, 0}},
        {"a path alone", "a", true, 0, "a", 3, {0, 10, 10, 0}},
        {"a compound path opened by the each-path walk", "compound", true, 0, "c2 c1", 7, {20, 30, 30, 20}},
        {"a compound path kept whole: no anchors, bounds left as they were", "compound", false, 0, "compound", 0,
         untouched},
        {"type on a path at the top: its path", "text", true, 0, "?", 2, {-50, -50, -40, -50}},
        {"only hidden art: counted, no bounds", "hidden", true, 0, "hidden", 5, untouched},
    };
    for (const Case& c : cases) {
        const Found f = collect(testdoc::art(c.art), c.eachPath);
        ASSERT_EQ(f.answer, c.answer) << c.name << ": " << codeName(f.answer);
        EXPECT_EQ(f.names, c.names) << c.name;
        EXPECT_EQ(f.anchors, c.anchors) << c.name;
        EXPECT_TRUE(sameRect(f.bounds, c.bounds)) << c.name << ": " << showRect(f.bounds);
        EXPECT_TRUE(clean()) << c.name;
    }
}

TEST_F(SelectionCollect, AGroupHoldingOnlyACompoundPath)
{
    AIArtHandle group = testdoc::addGroup();
    AIArtHandle compound = testdoc::addCompoundPath(group, "only");
    testdoc::addPath({pt(0, 0), pt(4, 0), pt(4, 4)}, true, compound, "m");
    // The one entry is a success but offers no bounds, so this rectangle must come back as it went
    // in. Member m would show a mistake: replacing start gives {0, 4, 4, 0}, uniting with it gives
    // {0, 8, 9, 0}.
    const AIRealRect start = {7, 8, 9, 6};
    const Found f = collect(group, false, start);
    ASSERT_EQ(f.answer, 0);
    EXPECT_EQ(f.names, "only");
    EXPECT_EQ(f.anchors, 0);
    EXPECT_TRUE(sameRect(f.bounds, start)) << showRect(f.bounds);
}

// Point text and placed art are neither paths nor holders of paths, so a group with only these
// answers an error rather than an empty list, and the count goes from -1 to 0.
TEST_F(SelectionCollect, NothingToCollect)
{
    AIArtHandle empty = testdoc::addGroup();
    testdoc::addTextFrame("not a path", pt(0, 0), 12, empty);
    testdoc::addPlaced(kPlacedArt, {0, 10, 10, 0}, empty);
    for (bool eachPath : {true, false}) {
        const Found f = collect(empty, eachPath);
        EXPECT_EQ(f.answer, kNothingSelectedErr);
        EXPECT_EQ(f.count, 0);
        EXPECT_TRUE(sameRect(f.bounds, {-1, -2, -3, -4}));
        EXPECT_TRUE(clean());
    }
}

// By the list rule, 1500 entries need room for 2048, so the block has to grow and may move. Each
// path is a line one unit high at h = i, which gives 3000 anchors and a right edge of 1499.
TEST_F(SelectionCollect, TheListGrowsToAnyNumberOfPaths)
{
    constexpr int kPaths = 1500;
    AIArtHandle many = testdoc::addGroup();
    std::vector<AIArtHandle> made;
    for (int i = 0; i < kPaths; ++i)
        made.push_back(testdoc::addPath({pt(i, 0), pt(i, 1)}, false, many));
    AIArtHandle* list = nullptr;
    ai::int32 count = 0, anchors = 0;
    AIRealRect bounds{};
    ASSERT_EQ(getTargetPaths(many, &list, &count, &anchors, 0, &bounds, true), 0);
    ASSERT_EQ(count, kPaths);
    EXPECT_EQ(anchors, 2 * kPaths);
    // The last path made is on top, so entry 0 is made[1499] and entry 1499 is made[0]. The fatal
    // check stops at the first wrong entry instead of reporting up to 1500.
    for (int i = 0; i < kPaths; ++i)
        ASSERT_EQ(list[i], made[std::size_t(kPaths - 1 - i)]) << "entry " << i << ": top first";
    EXPECT_TRUE(sameRect(bounds, {0, 1, kPaths - 1, 0})) << showRect(bounds);
    // Counted before the list is freed; an old block left behind by a growth would make it two or
    // more.
    EXPECT_EQ(host.liveBlocks(kArtListBlockName), 1u) << "one list block, however often it grew";
    ASSERT_EQ(sSPBlocks->FreeBlock(list), 0);
}

TEST_F(SelectionCollect, EveryFailureFreesTheListAndKeepsTheBounds)
{
    struct Case {
        const char* name;
        const char* failing;
        // Which call of the failing function is refused, counted from 1. Higher numbers let the
        // walk get under way first, so the failure does not always meet it at its start.
        int nth;
        bool eachPath;
    };
    const Case cases[] = {
        {"the list cannot be made", "SPBlocks.AllocateBlock", 1, true},
        {"the list cannot grow", "SPBlocks.ReallocateBlock", 1, true},
        {"the top art's type cannot be read", "AIArt.GetArtType", 1, true},
        {"a member's type cannot be read", "AIArt.GetArtType", 4, false},
        {"a group cannot be opened", "AIArt.GetArtFirstChild", 2, true},
        {"a sibling cannot be reached", "AIArt.GetArtSibling", 3, false},
        {"an anchor count cannot be read", "AIPath.GetPathSegmentCount", 2, true},
        {"the hidden bit cannot be read", "AIArt.GetArtUserAttr", 1, true},
        {"the guide flag cannot be read", "AIPath.GetPathGuide", 1, false},
    };
    for (const Case& c : cases) {
        host.failCall(c.failing, kInjected, c.nth);
        const Found f = collect(d, c.eachPath);
        EXPECT_EQ(f.answer, kInjected) << c.name;
        EXPECT_EQ(f.count, 0) << c.name;
        EXPECT_EQ(f.anchors, 0) << c.name;
        EXPECT_TRUE(sameRect(f.bounds, {-1, -2, -3, -4})) << c.name << ": " << showRect(f.bounds);
        EXPECT_TRUE(clean()) << c.name << ": the list was freed";
    }
}

// Both collectors append at count and advance it, so several calls can share one list. They are
// given a block that already exists, and take the pointer's address because growing may move it.
// Here count goes 1, 2, 4, and the room grows from one to two, then to four.
TEST_F(SelectionCollect, TheCollectorsAddToAListTheyAreGiven)
{
    // The list rule: room for the smallest power of two that holds the count, at least one.
    void* block = nullptr;
    ASSERT_EQ(sSPBlocks->AllocateBlock(sizeof(AIArtHandle), kArtListBlockName, &block), 0);
    AIArtHandle* list = static_cast<AIArtHandle*>(block);
    ai::int32 count = 0;
    ASSERT_EQ(getAllEachPath(testdoc::art("a"), &list, &count), 0);
    ASSERT_EQ(getAllPathAndCompoundPath(testdoc::art("compound"), &list, &count), 0);
    ASSERT_EQ(getAllEachPath(testdoc::art("compound"), &list, &count), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(list[0], testdoc::art("a"));
    EXPECT_EQ(list[1], testdoc::art("compound"));
    EXPECT_EQ(list[2], testdoc::art("c2"));
    EXPECT_EQ(list[3], testdoc::art("c1"));
    ASSERT_EQ(sSPBlocks->FreeBlock(list), 0);
}

} // namespace
} // namespace kvtest::quorvel
