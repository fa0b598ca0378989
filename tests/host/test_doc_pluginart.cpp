// Plugin art: attaching, data, count and version, and the dirty marks an update cycle reads.
#include "test_doc_support.h"

#include <functional>

namespace doctest {
namespace {

using PluginArt = DocTest;

// One plugin art is carried through the whole test, so order matters. The edit case that selects
// art takes childAt(e, 0), the path the case before it created, and the byte check at the end
// reads back the "hi" written by the data range case.
TEST_F(PluginArt, PluginArtDataVersionAndMarks)
{
    AIArtHandle art = nullptr;
    ASSERT_EQ(S().art->NewArt(kPluginArt, kPlaceInsideOnTop, nullptr, &art), kNoErr);
    AIArtHandle edit = nullptr;
    EXPECT_EQ(code(S().GetPluginArtEditArt(art, &edit)), code(kBadParameterErr)) << "not attached yet";
    EXPECT_EQ(code(S().UseAIPluginGroup(art, nullptr)), code(kBadHandleErr));
    ASSERT_EQ(S().UseAIPluginGroup(art, td::testPluginGroup(4)), kNoErr);
    EXPECT_EQ(code(S().UseAIPluginGroup(art, td::testPluginGroup(4))), code(kBadParameterErr)) << "only once";
    // Starts true because the call has to write false: an output left untouched would fail the
    // check below.
    bool editMark = true, dataMark = false;
    EXPECT_TRUE(td::pluginArtDirty(art, &editMark, &dataMark)) << "attaching marks it";
    EXPECT_FALSE(editMark);
    ASSERT_EQ(S().GetPluginArtEditArt(art, &edit), kNoErr);
    EXPECT_TRUE(children(edit).empty());

    struct MarkCase {
        const char* name;
        std::function<AIErr(AIArtHandle art, AIArtHandle edit, AIArtHandle result)> change;
        bool edit, data;
    };
    const MarkCase cases[] = {
        {"a data count", [](AIArtHandle a, auto, auto) { return S().SetPluginArtDataCount(a, 6); }, false, true},
        {"a data range", [](AIArtHandle a, auto, auto) { return S().SetPluginArtDataRange(a, "hi", 1, 2); }, false,
         true},
        {"a version", [](AIArtHandle a, auto, auto) { return S().SetPluginArtVersion(a, 1, 0); }, false, true},
        {"new art in the edit group",
         [](auto, AIArtHandle e, auto) {
             AIArtHandle p = nullptr;
             return S().art->NewArt(kPathArt, kPlaceInsideOnTop, e, &p);
         },
         true, false},
        {"selecting edit art",
         [](auto, AIArtHandle e, auto) { return S().art->SetArtUserAttr(childAt(e, 0), 1, 1); }, true, false},
        {"art in the result group marks nothing",
         [](auto, auto, AIArtHandle r) {
             AIArtHandle p = nullptr;
             return S().art->NewArt(kPathArt, kPlaceInsideOnTop, r, &p);
         },
         false, false},
        {"selecting the plugin art itself marks nothing",
         [](AIArtHandle a, auto, auto) { return S().art->SetArtUserAttr(a, 1, 1); }, false, false},
    };
    AIArtHandle result = nullptr;
    ASSERT_EQ(S().GetPluginArtResultArt(art, &result), kNoErr);
    for (const MarkCase& c : cases) {
        // Cleaning before each change means that a mark found afterwards comes from this change
        // alone, not from the case before.
        ASSERT_EQ(S().MarkPluginArtClean(art), kNoErr);
        ASSERT_FALSE(td::pluginArtDirty(art));
        ASSERT_EQ(code(c.change(art, edit, result)), code(kNoErr)) << c.name;
        td::pluginArtDirty(art, &editMark, &dataMark);
        EXPECT_EQ(editMark, c.edit) << c.name;
        EXPECT_EQ(dataMark, c.data) << c.name;
    }

    ai::uint32 count = 0;
    ASSERT_EQ(S().GetPluginArtDataRange(art, nullptr, 0, 0), kNoErr);
    // The count is 6 from the first case: 5 + 2 = 7 passes the end, and so does 4 + 3 in the write
    // below.
    ASSERT_EQ(code(S().GetPluginArtDataRange(art, &count, 5, 2)), code(kBadParameterErr)) << "outside the count";
    ASSERT_EQ(code(S().SetPluginArtDataRange(art, "abc", 4, 3)), code(kBadParameterErr));
    // In 32 bits ~0u + 2 wraps to 1, which would pass a plain "offset + length <= 6" test.
    ASSERT_EQ(code(S().SetPluginArtDataRange(art, "a", ~0u, 2)), code(kBadParameterErr)) << "no wrap-around";
    // The data holds 'h' at 1 and 'i' at 2. Shrinking to 2 drops the 'i', and growing to 4 must
    // not bring it back. The buffer starts as ones, so the zeros read must have been written.
    ASSERT_EQ(S().SetPluginArtDataCount(art, 2), kNoErr);
    ASSERT_EQ(S().SetPluginArtDataCount(art, 4), kNoErr);
    char bytes[4] = {1, 1, 1, 1};
    ASSERT_EQ(S().GetPluginArtDataRange(art, bytes, 0, 4), kNoErr);
    EXPECT_EQ(std::string(bytes, 4), std::string("\0h\0\0", 4)) << "a resize keeps the head and zero-fills";
}

// The scene stays the same throughout while marks are set, undone, suppressed and hidden by
// disposal. Each step relies on which marks the one before it left.
TEST_F(PluginArt, UpdatesVisitMarkedPluginArtInPreOrderAndNotTheirOwnChanges)
{
    // Built bottom first: "front" is topmost, "nested" lies in front's edit art.
    AIArtHandle back = td::addPluginArt(td::testPluginGroup(1), nullptr, "back");
    AIArtHandle front = td::addPluginArt(td::testPluginGroup(1), nullptr, "front");
    AIArtHandle nested = td::addPluginArt(td::testPluginGroup(2), td::pluginEditGroup(front), "nested");
    // Nested was added inside front's edit art, yet the scene has to start without marks, or the
    // lists below would not show what each call adds.
    EXPECT_TRUE(td::pluginArtToUpdate().empty());

    td::setPluginArtDirty(back, false, true);
    EXPECT_EQ(td::pluginArtToUpdate(), (std::vector<AIArtHandle>{back})) << "one marked object";
    // A change inside nested's edit art marks nested and, through front's edit art, front.
    td::openContext();
    AIArtHandle p = nullptr;
    ASSERT_EQ(S().art->NewArt(kPathArt, kPlaceInsideOnTop, td::pluginEditGroup(nested), &p), kNoErr);
    // Front is topmost and comes before nested, which it contains; back still has the mark set
    // before the context opened. Undo then removes the first two marks but not that one.
    EXPECT_EQ(td::pluginArtToUpdate(), (std::vector<AIArtHandle>{front, nested, back}));
    S().undo->UndoChanges();
    EXPECT_EQ(td::pluginArtToUpdate(), (std::vector<AIArtHandle>{back})) << "marks are journaled";
    td::closeContext();

    // While back's own update runs, its changes do not mark it again.
    ASSERT_EQ(S().MarkPluginArtClean(back), kNoErr);
    td::setUpdating(back, true);
    ASSERT_EQ(S().SetPluginArtDataCount(back, 4), kNoErr);
    ASSERT_EQ(S().art->NewArt(kPathArt, kPlaceInsideOnTop, td::pluginEditGroup(back), &p), kNoErr);
    td::setUpdating(back, false);
    // Read after the updating flag is off, so the check also shows that suppressed marks are not
    // merely put off until the update ends.
    EXPECT_FALSE(td::pluginArtDirty(back));
    // The count goes from 4 to 5, a real change outside an update, so marking must work again.
    ASSERT_EQ(S().SetPluginArtDataCount(back, 5), kNoErr);
    EXPECT_TRUE(td::pluginArtDirty(back));

    // Disposed marked art is not visited; brought back by undo, it is again.
    td::openContext();
    // Back is the only marked art by now, so disposing of it must empty the list. The context is
    // opened first to let undo restore it along with its mark.
    ASSERT_EQ(S().art->DisposeArt(back), kNoErr);
    EXPECT_TRUE(td::pluginArtToUpdate().empty());
    S().undo->UndoChanges();
    td::closeContext();
    EXPECT_EQ(td::pluginArtToUpdate(), (std::vector<AIArtHandle>{back}));
}

} // namespace
} // namespace doctest
