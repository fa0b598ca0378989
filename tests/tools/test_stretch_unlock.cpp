// Unlock through the bundle in the host: a click unlocks and selects the clicked object and only
// the chain of locked containers that holds it, locking every other member of those containers
// one by one; a guide turns back into an ordinary path (with the paths of its topmost group); a
// live object whose source holds the click is unlocked with its visible result selected; clicks
// on unlocked art or empty canvas change nothing; undo gives the document back.
#include "test_stretch_fixture.h"

#include <functional>

namespace stretchtest {
namespace {

// What one art must be after the click, by name.
struct Bits {
    const char* name;
    bool locked;
    bool selected;
    bool guide = false;
};

struct Scene {
    const char* name;
    std::function<void()> build; // builds the document; the click goes to kClick
    std::vector<Bits> after;
};

// The clicked object lies here; everything else keeps at least 20 points away.
const Vec kClick{200, 300};

AIArtHandle pathAt(Vec from, Vec to, AIArtHandle parent, const char* name)
{
    return td::addPath({P(from), P(to)}, false, parent, name);
}
AIArtHandle clickedPath(AIArtHandle parent, const char* name = "K")
{
    return pathAt(kClick - Vec{50, 0}, kClick + Vec{50, 0}, parent, name);
}
void lock(AIArtHandle art) { td::setAttr(art, kArtLocked, kArtLocked); }

::testing::AssertionResult bitsMatch(const Bits& b)
{
    AIArtHandle art = td::art(b.name);
    if (!art)
        return ::testing::AssertionFailure() << b.name << " is gone";
    const ai::int32 attr = td::attr(art);
    AIBoolean guide = false;
    ai::int16 type = 0;
    td::suites().art->GetArtType(art, &type);
    if (type == kPathArt)
        td::suites().path->GetPathGuide(art, &guide);
    const bool locked = attr & kArtLocked, selected = attr & kArtSelected;
    if (locked == b.locked && selected == b.selected && bool(guide) == b.guide)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << b.name << ": locked " << locked << " selected " << selected << " guide "
                                         << bool(guide) << ", expected " << b.locked << " " << b.selected << " "
                                         << b.guide;
}

TEST_F(StretchTest, AClickUnlocksOnlyWhatHoldsTheClickedObject)
{
    const Scene scenes[] = {
        {"a locked path in an unlocked group",
         [] {
             AIArtHandle g = td::addGroup(nullptr, "G");
             lock(pathAt({100, 200}, {300, 200}, g, "Q"));
             pathAt({100, 400}, {300, 400}, g, "R");
             lock(clickedPath(g));
         },
         {{"K", false, true}, {"Q", true, false}, {"R", false, false}, {"G", false, true}}},
        {"a path in a locked group inside a locked group",
         [] {
             AIArtHandle g1 = td::addGroup(nullptr, "G1");
             pathAt({100, 100}, {300, 100}, g1, "A");
             AIArtHandle g3 = td::addGroup(g1, "G3");
             pathAt({100, 150}, {300, 150}, g3, "C");
             AIArtHandle g2 = td::addGroup(g1, "G2");
             pathAt({100, 200}, {300, 200}, g2, "B");
             clickedPath(g2);
             lock(g2);
             lock(g1);
             AIArtHandle z = td::addGroup(nullptr, "Z");
             pathAt({100, 500}, {300, 500}, z, "D");
             lock(z);
             pathAt({100, 550}, {300, 550}, nullptr, "E");
         },
         {{"G1", false, true},
          {"G2", false, true},
          {"K", false, true},
          {"A", true, false},
          {"B", true, false},
          {"G3", true, false},
          {"C", false, false},
          {"Z", true, false},
          {"D", false, false},
          {"E", false, false}}},
        {"a guide on the layer",
         [] {
             AIArtHandle guide = td::addGuide({P(kClick - Vec{50, 0}), P(kClick + Vec{50, 0})}, false, nullptr, "K");
             lock(guide);
             td::addGuide({P({100, 100}), P({300, 100})}, false, nullptr, "other guide");
         },
         {{"K", false, true}, {"other guide", false, false, true}}},
        {"a guide in a group",
         [] {
             AIArtHandle top = td::addGroup(nullptr, "top");
             lock(pathAt({100, 100}, {300, 100}, top, "P1"));
             AIArtHandle inner = td::addGroup(top, "inner");
             td::addGuide({P({100, 150}), P({300, 150})}, false, inner, "P2");
             td::addGuide({P(kClick - Vec{50, 0}), P(kClick + Vec{50, 0})}, false, inner, "K");
         },
         {{"K", false, true}, {"P1", false, true}, {"P2", false, true}}},
        {"an unlocked path no locked container holds",
         [] {
             clickedPath(nullptr);
             lock(pathAt({100, 100}, {300, 100}, nullptr, "L"));
         },
         {{"K", false, false}, {"L", true, false}}},
    };
    choose(kUnlock);
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        td::open();
        s.build();
        ASSERT_EQ(mouseDown(kClick), 0);
        ASSERT_EQ(mouseUp(kClick), 0);
        for (const Bits& b : s.after)
            EXPECT_TRUE(bitsMatch(b));
    }
}

// A locked live object whose source holds the clicked path: the live object is unlocked and its
// result's unlocked, visible objects are selected; its source stays as it was.
TEST_F(StretchTest, AClickInALiveObjectsSourceUnlocksItAndSelectsItsResult)
{
    choose(kUnlock);
    AIArtHandle live = td::addPluginArt(td::testPluginGroup(1), nullptr, "live");
    clickedPath(td::pluginEditGroup(live));
    AIArtHandle result = td::pluginResultGroup(live);
    pathAt({100, 100}, {300, 100}, result, "shown");
    AIArtHandle hidden = pathAt({100, 120}, {300, 120}, result, "hidden");
    td::setAttr(hidden, kArtHidden, kArtHidden);
    lock(pathAt({100, 140}, {300, 140}, result, "locked"));
    AIArtHandle sub = td::addGroup(result, "sub");
    pathAt({100, 160}, {300, 160}, sub, "nested");
    lock(live);
    td::setPluginArtDirty(live, false, false);
    ASSERT_EQ(mouseDown(kClick), 0);
    ASSERT_EQ(mouseUp(kClick), 0);
    EXPECT_TRUE(bitsMatch({"live", false, false}));
    EXPECT_TRUE(bitsMatch({"shown", false, true}));
    EXPECT_TRUE(bitsMatch({"nested", false, true}));
    EXPECT_TRUE(bitsMatch({"hidden", false, false}));
    EXPECT_TRUE(bitsMatch({"locked", true, false}));
    EXPECT_TRUE(bitsMatch({"K", false, false}));
}

TEST_F(StretchTest, AClickOnEmptyCanvasChangesNothingAndUndoTakesAClickBack)
{
    choose(kUnlock);
    AIArtHandle g = td::addGroup(nullptr, "G");
    clickedPath(g);
    pathAt({100, 200}, {300, 200}, g, "B");
    lock(g);
    const std::string before = td::describe();
    ASSERT_EQ(mouseDown({200, 600}), 0);
    ASSERT_EQ(mouseUp({200, 600}), 0);
    EXPECT_EQ(td::describe(), before);
    ASSERT_EQ(mouseDown(kClick), 0);
    ASSERT_EQ(message("AI Mouse Drag", kClick + Vec{0, 30}), 0) << "Unlock has no drag";
    ASSERT_EQ(mouseUp(kClick), 0);
    ASSERT_TRUE(bitsMatch({"K", false, true}));
    ASSERT_TRUE(td::undoCommand());
    EXPECT_EQ(td::describe(), before);
}

} // namespace
} // namespace stretchtest
