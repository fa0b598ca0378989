// Art in the tree: paint orders, handles, copies, tags, dictionaries, patterns, styles and the
// path suite's limits.
#include "test_doc_support.h"

#include <cstring>
#include <functional>

namespace doctest {
namespace {

using Art = DocTest;

TEST_F(Art, PaintOrdersPlaceNewArt)
{
    // Prep and parent are given by name because every case builds a new document, whose handles do
    // not exist yet when the table is written.
    struct OrderCase {
        const char* name;
        ai::int16 order;
        const char* prep; // by name, "" for none
        const char* parent;
        int index; // among the parent's children
    };
    // The group holds three paths with b in the middle, so above b is index 1, below b is index 2,
    // and the bottom is index 3, after all three. The layer holds the group and the loose path,
    // which makes its bottom index 2.
    const OrderCase cases[] = {
        {"above = just before the prep", kPlaceAbove, "b", "group", 1},
        {"below = just after the prep", kPlaceBelow, "b", "group", 2},
        {"inside on top = first child", kPlaceInsideOnTop, "group", "group", 0},
        {"inside on bottom = last child", kPlaceInsideOnBottom, "group", "group", 3},
        {"inside without prep = the current layer, on top", kPlaceInsideOnTop, "", "layer", 0},
        {"inside on bottom without prep", kPlaceInsideOnBottom, "", "layer", 2},
        {"above all = first child of the topmost layer", kPlaceAboveAll, "b", "top layer", 0},
    };
    for (const OrderCase& c : cases) {
        td::open(td::Options{AIRealRect{0, 792, 612, 0}, {"top", "current"}, 0});
        // The current layer is deliberately not the topmost one. Otherwise placing without a prep
        // and placing above all would end in the same layer, and the cases could not tell them
        // apart.
        td::setCurrentLayer(td::layerNamed("current"));
        AIArtHandle lg = td::layerGroup(td::layerNamed("current"));
        td::addPath({P(0, 0)}, false, lg, "loose");
        AIArtHandle g = td::addGroup(lg, "group");
        for (const char* n : {"c", "b", "a"})
            td::addPath({P(0, 0)}, false, g, n);
        AIArtHandle made = nullptr;
        ASSERT_EQ(S().art->NewArt(kPathArt, c.order, td::art(c.prep), &made), kNoErr) << c.name;
        const std::string parent = c.parent;
        AIArtHandle expectedParent = parent == "layer"       ? lg
                                     : parent == "top layer" ? td::layerGroup(td::layerNamed("top"))
                                                             : g;
        // The parent link and the child order are checked separately: the first reads upwards from
        // the new art, the second counts downwards from the expected parent.
        AIArtHandle actualParent = nullptr;
        ASSERT_EQ(S().art->GetArtParent(made, &actualParent), kNoErr);
        EXPECT_EQ(actualParent, expectedParent) << c.name;
        EXPECT_EQ(childAt(expectedParent, c.index), made) << c.name;
        // Starts at -1 so that a call which succeeds without writing a count does not pass for an
        // empty path.
        ai::int16 count = -1;
        ASSERT_EQ(S().path->GetPathSegmentCount(made, &count), kNoErr);
        EXPECT_EQ(count, 0) << "a new path is empty";
        EXPECT_EQ(td::attr(made) & 9, 0) << "and unselected";
    }
}

TEST_F(Art, PlacementsThatCannotBeAnswerErrorsAndMakeNothing)
{
    // A case passes when NewArt answers the expected code and the document's description is the
    // same before and after the call.
    struct BadCase {
        const char* name;
        ai::int16 type, order;
        // Called after td::open(), since handles belong to the open document. It may also put the
        // layer into the state the case needs and return null, which for inside on top means the
        // current layer.
        std::function<AIArtHandle()> prep;
        AIErr expected;
    };
    const BadCase cases[] = {
        {"above without a prep", kPathArt, kPlaceAbove, [] { return AIArtHandle(nullptr); }, kBadParameterErr},
        {"below a layer group", kPathArt, kPlaceBelow, [] { return currentLayerGroup(); }, kBadParameterErr},
        {"inside a path", kPathArt, kPlaceInsideOnTop, [] { return td::addPath({P(0, 0)}); }, kBadParameterErr},
        {"inside plugin art", kPathArt, kPlaceInsideOnTop, [] { return td::addPluginArt(td::testPluginGroup(1)); },
         kBadParameterErr},
        {"a group inside a compound path", kGroupArt, kPlaceInsideOnTop, [] { return td::addCompoundPath(); },
         kBadParameterErr},
        {"an unknown order", kPathArt, 9, [] { return AIArtHandle(nullptr); }, kBadParameterErr},
        {"an unknown type", kTextFrameArt, kPlaceInsideOnTop, [] { return AIArtHandle(nullptr); }, kBadParameterErr},
        {"a dead prep", kPathArt, kPlaceAbove,
         [] {
             // The handle is disposed of before it is returned, so NewArt receives one that was
             // valid a moment ago. That answers kBadArtErr, unlike a null prep, which answers
             // kBadParameterErr.
             AIArtHandle p = td::addPath({P(0, 0)});
             S().art->DisposeArt(p);
             return p;
         },
         kBadArtErr},
        {"a locked layer", kPathArt, kPlaceInsideOnTop,
         [] {
             td::setLayerLocked(td::layer(0), true);
             return AIArtHandle(nullptr);
         },
         kLockedLayerErr},
        {"a hidden layer, above all", kPathArt, kPlaceAboveAll,
         [] {
             // Hiding gives the same code as locking; there is no separate error for a hidden
             // layer.
             td::setLayerHidden(td::layer(0), true);
             return AIArtHandle(nullptr);
         },
         kLockedLayerErr},
    };
    for (const BadCase& c : cases) {
        td::open();
        AIArtHandle prep = c.prep();
        // Taken after prep has run, so the set-up's own changes do not count as a difference.
        const std::string before = td::describe();
        AIArtHandle made = reinterpret_cast<AIArtHandle>(&made);
        EXPECT_EQ(code(S().art->NewArt(c.type, c.order, prep, &made)), code(c.expected)) << c.name;
        EXPECT_EQ(td::describe(), before) << c.name;
    }
    // Plugin art's own groups take new art even in a locked layer (updates build results there).
    td::open();
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1));
    // Locked only after the plug-in art is in place, so NewArt is the one call that meets the
    // lock.
    td::setLayerLocked(td::layer(0), true);
    AIArtHandle inResult = nullptr;
    EXPECT_EQ(S().art->NewArt(kPathArt, kPlaceInsideOnTop, td::pluginResultGroup(plugin), &inResult), kNoErr);
}

TEST_F(Art, ReorderRefusesToMoveArtIntoItsOwnSubtree)
{
    // The nesting is outer, inner, path. Each refused move would put a container below itself, and
    // the final move takes the path out of it.
    AIArtHandle outer = td::addGroup();
    AIArtHandle inner = td::addGroup(outer);
    AIArtHandle path = td::addPath({P(0, 0)}, false, inner);
    const std::string before = td::describe();
    EXPECT_EQ(code(S().art->ReorderArt(outer, kPlaceInsideOnTop, inner)), code(kBadParameterErr));
    // The prep is a path, not a container, but above it means inside inner, which is still within
    // outer. The check has to look at the resulting parent, not just at the prep.
    EXPECT_EQ(code(S().art->ReorderArt(outer, kPlaceAbove, path)), code(kBadParameterErr));
    // A layer's own group cannot be moved at all, and here the target lies inside it as well.
    EXPECT_EQ(code(S().art->ReorderArt(currentLayerGroup(), kPlaceInsideOnTop, outer)), code(kBadParameterErr));
    EXPECT_EQ(td::describe(), before);
    // Moving outwards is allowed: the path leaves inner and becomes a sibling just before outer,
    // at index 0 of the layer group.
    EXPECT_EQ(S().art->ReorderArt(path, kPlaceAbove, outer), kNoErr);
    EXPECT_EQ(childAt(currentLayerGroup(), 0), path);
}

TEST_F(Art, MovingSelectedArtUnderALockedGroupDeselectsIt)
{
    AIArtHandle locked = td::addGroup();
    td::setAttr(locked, kArtLocked, kArtLocked);
    AIArtHandle path = td::addPath({P(0, 0), P(1, 1)});
    // Selected while still outside the locked group, so there is a selection for the move to
    // clear.
    td::setAttr(path, kArtSelected, kArtSelected);
    // The lock on the group does not refuse the move; the call succeeds and only the selection is
    // lost.
    ASSERT_EQ(S().art->ReorderArt(path, kPlaceInsideOnTop, locked), kNoErr);
    EXPECT_EQ(td::attr(path) & 9, 0);
}

TEST_F(Art, TreeQueriesOfLayersAndPluginArt)
{
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(1));
    AIArtHandle edit = td::pluginEditGroup(plugin);
    AIArtHandle inEdit = td::addPath({P(0, 0)}, false, edit);
    AIArtHandle h = nullptr;
    // The links are one-sided: the edit group names the plug-in art as its parent, but walking the
    // children of the plug-in art does not reach the edit group. Code that walks the tree needs
    // the plug-in group calls to get there.
    ASSERT_EQ(S().art->GetArtFirstChild(plugin, &h), kNoErr);
    EXPECT_EQ(h, nullptr) << "plugin art has no ordinary children";
    ASSERT_EQ(S().art->GetArtParent(edit, &h), kNoErr);
    EXPECT_EQ(h, plugin);
    // The variable still holds the plug-in art here, so the null must come from this call. The
    // edit group does not lead on to the result group, though both belong to the same plug-in art.
    ASSERT_EQ(S().art->GetArtSibling(edit, &h), kNoErr);
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(S().art->GetArtParent(currentLayerGroup(), &h), kNoErr);
    EXPECT_EQ(h, nullptr) << "layer groups have no parent";
    AILayerHandle layer = nullptr;
    // The path sits in the edit group of the plug-in art, so finding its layer has to pass through
    // both.
    ASSERT_EQ(S().art->GetLayerOfArt(inEdit, &layer), kNoErr);
    EXPECT_EQ(layer, td::layer(0));
    ASSERT_EQ(S().layer->GetCurrentLayer(&layer), kNoErr);
    ASSERT_EQ(S().art->GetFirstArtOfLayer(layer, &h), kNoErr);
    EXPECT_EQ(h, currentLayerGroup());
    AIBoolean isLayer = false;
    ASSERT_EQ(S().art->IsArtLayerGroup(h, &isLayer), kNoErr);
    EXPECT_TRUE(isLayer);
    // An art handle passed as a layer handle must be recognised as the wrong kind and answered
    // with an error.
    EXPECT_EQ(code(S().art->GetFirstArtOfLayer(reinterpret_cast<AILayerHandle>(h), &h)), code(kBadHandleErr));
    // Groups that belong to a layer or to plug-in art cannot be disposed of by themselves; both
    // calls answer kBadParameterErr.
    EXPECT_EQ(code(S().art->DisposeArt(currentLayerGroup())), code(kBadParameterErr));
    EXPECT_EQ(code(S().art->DisposeArt(edit)), code(kBadParameterErr));
}

TEST_F(Art, HandlesAreCheckedOnEveryCall)
{
    AIArtHandle group = td::addGroup();
    AIArtHandle child = td::addPath({P(0, 0), P(5, 5)}, false, group);
    EXPECT_FALSE(valid(nullptr));
    EXPECT_TRUE(valid(child));
    // Disposing of the group also ends the handle of the path inside it, which the loop below
    // checks.
    ASSERT_EQ(S().art->DisposeArt(group), kNoErr);
    // Four kinds of bad handle: disposed of directly, disposed of with its parent, null, and a
    // handle of another type. A reading call and a writing call must both refuse them with
    // kBadArtErr.
    for (AIArtHandle h : {group, child, AIArtHandle(nullptr), reinterpret_cast<AIArtHandle>(td::layer(0))}) {
        EXPECT_FALSE(valid(h));
        ai::int16 n = 0;
        EXPECT_EQ(code(S().path->GetPathSegmentCount(h, &n)), code(kBadArtErr));
        EXPECT_EQ(code(S().art->SetArtUserAttr(h, 1, 1)), code(kBadArtErr));
    }
    // Handles of a closed document stay dead in the next one.
    AIArtHandle old = td::addPath({P(0, 0)});
    td::open();
    EXPECT_FALSE(valid(old));
    td::close();
    AIDocumentHandle d = nullptr;
    EXPECT_EQ(code(S().document->GetDocument(&d)), code(kNoDocumentErr));
    AIArtHandle made = nullptr;
    // With no document open, the missing document is what gets reported, although a null prep is
    // acceptable here otherwise.
    EXPECT_EQ(code(S().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &made)), code(kNoDocumentErr));
    AIArtHandle** list = nullptr;
    ai::int32 count = 0;
    EXPECT_EQ(code(S().matching->GetSelectedArt(&list, &count)), code(kNoDocumentErr));
    // Leaves a document open again, as there was when the test began.
    td::open();
}

TEST_F(Art, DuplicatesAreDeepCopies)
{
    AIArtHandle group = td::addGroup(nullptr, "g");
    // The middle segment has handles away from its anchor, so the comparison of segments below
    // also covers handles and not just positions.
    AIArtHandle path = td::addPathSegments({Corner(0, 0), Seg(P(10, 0), P(5, 5), P(15, -5)), Corner(20, 0)}, false,
                                           group);
    // Three different states, so a copy that carried over nothing more than one selected flag for
    // the whole path would be noticed.
    td::setStates(path, {1, 4, 0});
    AIPathStyle st = td::style(path);
    st.stroke.width = 3;
    td::setStyle(path, st);
    ASSERT_EQ(S().tag->SetTag(path, "role", "string", "spine"), kNoErr);
    ASSERT_EQ(S().blend->SetOpacity(path, 0.5), kNoErr);
    AIArtHandle plugin = td::addPluginArt(td::testPluginGroup(3));
    td::addPath({P(1, 1), P(2, 2)}, false, td::pluginEditGroup(plugin));
    // The data gets its size of 3 first, then the range fills bytes 0 to 2.
    ASSERT_EQ(S().SetPluginArtDataCount(plugin, 3), kNoErr);
    ASSERT_EQ(S().SetPluginArtDataRange(plugin, "xyz", 0, 3), kNoErr);
    ASSERT_EQ(S().SetPluginArtVersion(plugin, 2, 1), kNoErr);

    AIArtHandle copy = nullptr;
    // The copy is placed next to its original, and its first child is the copy of the path.
    // Geometry, states, style, tag and opacity are then read from that child, which shows that the
    // copying reaches below the group.
    ASSERT_EQ(S().art->DuplicateArt(group, kPlaceAbove, group, &copy), kNoErr);
    AIArtHandle pathCopy = childAt(copy, 0);
    ASSERT_NE(pathCopy, path);
    EXPECT_EQ(td::states(pathCopy), td::states(path)) << "copies of selected art are selected";
    EXPECT_EQ(td::attr(pathCopy), td::attr(path));
    EXPECT_EQ(td::style(pathCopy).stroke.width, AIReal(3));
    EXPECT_EQ(std::memcmp(td::segments(pathCopy).data(), td::segments(path).data(), 3 * sizeof(AIPathSegment)), 0);
    char tag[kMaxTagValueBytes] = {};
    ASSERT_EQ(S().tag->GetTag(pathCopy, "role", "string", tag), kNoErr);
    EXPECT_STREQ(tag, "spine");
    AIReal opacity = 0;
    ASSERT_EQ(S().blend->GetOpacity(pathCopy, &opacity), kNoErr);
    // One half is exact in binary floating point, so plain equality is enough.
    EXPECT_EQ(opacity, AIReal(0.5));

    AIArtHandle pluginCopy = nullptr;
    ASSERT_EQ(S().art->DuplicateArt(plugin, kPlaceInsideOnTop, nullptr, &pluginCopy), kNoErr);
    EXPECT_FALSE(td::pluginArtDirty(pluginCopy)) << "the copy is clean";
    char bytes[3] = {};
    ASSERT_EQ(S().GetPluginArtDataRange(pluginCopy, bytes, 0, 3), kNoErr);
    // The three bytes have no terminator, so the string is built with an explicit length.
    EXPECT_EQ(std::string(bytes, 3), "xyz");
    // The copy has an edit group of its own holding its own path. Sharing the group would let an
    // edit of one plug-in art change the other.
    EXPECT_EQ(children(td::pluginEditGroup(pluginCopy)).size(), 1u);
    EXPECT_NE(td::pluginEditGroup(pluginCopy), td::pluginEditGroup(plugin));

    // Into a locked group a copy arrives deselected.
    AIArtHandle locked = td::addGroup();
    td::setAttr(locked, kArtLocked, kArtLocked);
    // The same selected path as before, but the destination decides: next to the original the copy
    // kept its states, under a lock all three segments arrive with state 0.
    ASSERT_EQ(S().art->DuplicateArt(path, kPlaceInsideOnTop, locked, &copy), kNoErr);
    EXPECT_EQ(td::attr(copy) & 9, 0);
    EXPECT_EQ(td::states(copy), (std::vector<ai::int16>{0, 0, 0}));
}

TEST_F(Art, PathSuiteLimitsAndGrowth)
{
    AIArtHandle path = td::addPath({P(1, 2), P(3, 4)});
    AIPathSegment seg[2]{};
    // The path has two segments, so a range of two from index 1 would need an index 2 that does
    // not exist. Reading does not shorten the range; it fails.
    EXPECT_EQ(code(S().path->GetPathSegments(path, 1, 2, seg)), code(kBadParameterErr));
    EXPECT_EQ(code(S().path->GetPathSegments(path, -1, 1, seg)), code(kBadParameterErr));
    // Writing may start at the end, which appends, but not beyond it. With two segments, start 2
    // is the last one allowed and 3 would leave a gap.
    EXPECT_EQ(code(S().path->SetPathSegments(path, 3, 1, seg)), code(kBadParameterErr)) << "start past the end";
    EXPECT_EQ(code(S().path->DeletePathSegments(path, 1, 2)), code(kBadParameterErr));
    EXPECT_EQ(code(S().path->SetPathSegmentCount(path, kMaxPathSegments + 1)), code(kTooManySegmentsErr));
    // One segment below the limit, so the list fits by itself. Inserted into a path of two, or
    // written from index 2, it would give kMaxPathSegments + 1.
    std::vector<AIPathSegment> many(kMaxPathSegments - 1, Corner(0, 0));
    EXPECT_EQ(code(S().path->InsertPathSegments(path, 0, ai::int16(many.size()), many.data())),
              code(kTooManySegmentsErr));
    EXPECT_EQ(code(S().path->SetPathSegments(path, 2, kMaxPathSegments - 1, many.data())), code(kTooManySegmentsErr));
    AIPathSegment bad = Corner(0, 0);
    // Only a handle is infinite and the anchor stays finite, so the check has to cover every point
    // of the segment.
    bad.in.h = AIReal(INFINITY);
    EXPECT_EQ(code(S().path->SetPathSegments(path, 0, 1, &bad)), code(kBadParameterErr)) << "not finite";
    EXPECT_EQ(td::segments(path).size(), 2u) << "failed calls change nothing";

    // Growing from two to four copies the last anchor, (3, 4), into the new places.
    ASSERT_EQ(S().path->SetPathSegmentCount(path, 4), kNoErr);
    const std::vector<AIPathSegment> grown = td::segments(path);
    EXPECT_EQ(grown[3].p.h, AIReal(3)) << "growing repeats the last anchor";
    EXPECT_EQ(grown[3].p.v, AIReal(4));
    // Exactly the limit is accepted; together with the refusal of one more above, this fixes the
    // limit as inclusive.
    ASSERT_EQ(S().path->SetPathSegmentCount(path, kMaxPathSegments), kNoErr);

    AIArtHandle fresh = nullptr;
    ASSERT_EQ(S().art->NewArt(kPathArt, kPlaceInsideOnTop, nullptr, &fresh), kNoErr);
    ASSERT_EQ(S().path->SetPathSegmentCount(fresh, 1), kNoErr);
    EXPECT_EQ(td::segments(fresh)[0].p.h, AIReal(0)) << "an empty path grows from the origin";
    // The path has one segment and the write covers indices 1 and 2, so it grows to three.
    ASSERT_EQ(S().path->SetPathSegments(fresh, 1, 2, seg), kNoErr) << "a range past the end extends";
    EXPECT_EQ(td::segments(fresh).size(), 3u);

    // Deleting every segment leaves an empty path, not disposed art: its segments can still be
    // read.
    ASSERT_EQ(S().path->DeletePathSegments(fresh, 0, 3), kNoErr);
    EXPECT_TRUE(td::segments(fresh).empty());
}

TEST_F(Art, ReversingSwapsHandlesAndHandleStates)
{
    // Reversing puts the second anchor first and exchanges its handles: at 10, with in at 9 and
    // out at 11, it becomes in at 11 and out at 9.
    AIArtHandle path = td::addPathSegments({Seg(P(0, 0), P(-1, 0), P(1, 0)), Seg(P(10, 0), P(9, 0), P(11, 0))});
    td::setStates(path, {2, 3});
    ASSERT_EQ(S().path->ReversePathSegments(path), kNoErr);
    const std::vector<AIPathSegment> s = td::segments(path);
    EXPECT_EQ(s[0].p.h, AIReal(10));
    EXPECT_EQ(s[0].in.h, AIReal(11));
    EXPECT_EQ(s[0].out.h, AIReal(9));
    // Reversing the order turns {2, 3} into {3, 2}; exchanging in and out then turns each 3 into 2
    // and each 2 into 3, so the list reads {2, 3} again.
    EXPECT_EQ(td::states(path), (std::vector<ai::int16>{2, 3}));
}

TEST_F(Art, TagsAreStringsUnderNames)
{
    AIArtHandle p = td::addPath({P(0, 0)});
    char out[kMaxTagValueBytes];
    // A known text in the buffer shows that a failed lookup does not write to it.
    std::strcpy(out, "unchanged");
    EXPECT_EQ(code(S().tag->GetTag(p, "missing", "string", out)), code(kTagNotFoundErr));
    EXPECT_STREQ(out, "unchanged");
    // The type name is checked: anything but the string type is refused when setting, even if the
    // value itself is text.
    EXPECT_EQ(code(S().tag->SetTag(p, "n", "real", "1")), code(kBadParameterErr));
    ASSERT_EQ(S().tag->SetTag(p, "n", "string", "value"), kNoErr);
    ASSERT_EQ(S().tag->GetTag(p, "n", "string", out), kNoErr);
    EXPECT_STREQ(out, "value");
    // A value longer than the caller's buffer is cut at a whole character.
    std::string lng(kMaxTagValueBytes - 2, 'x');
    // The buffer has room for kMaxTagValueBytes - 1 bytes and the terminator. After the x's one
    // byte is left, but the next character takes two in UTF-8, so the copy stops before it instead
    // of keeping half of it.
    lng += "\xC3\xA9tail";
    ASSERT_EQ(S().tag->SetTag(p, "long", "string", lng.c_str()), kNoErr);
    ASSERT_EQ(S().tag->GetTag(p, "long", "string", out), kNoErr);
    EXPECT_EQ(std::strlen(out), kMaxTagValueBytes - 2);
}

TEST_F(Art, DictionaryEntriesAreTyped)
{
    AIDictionaryRef d = td::newDictionary();
    // The outputs start with values the dictionary will not return, so the checks can tell a
    // written result from an untouched variable.
    AIReal r = 7;
    ai::int32 i = 7;
    AIBoolean b = true;
    EXPECT_FALSE(S().dictionary->IsKnown(d, "k"));
    // A missing key and a key of another type have different codes; neither lookup writes to the
    // output.
    EXPECT_EQ(code(S().dictionary->GetRealEntry(d, "k", &r)), code(kNoSuchKeyErr));
    EXPECT_EQ(r, AIReal(7));
    ASSERT_EQ(S().dictionary->SetIntegerEntry(d, "k", 3), kNoErr);
    EXPECT_TRUE(S().dictionary->IsKnown(d, "k"));
    EXPECT_EQ(code(S().dictionary->GetRealEntry(d, "k", &r)), code(kWrongTypeErr));
    EXPECT_EQ(r, AIReal(7)) << "output unchanged";
    ASSERT_EQ(S().dictionary->GetIntegerEntry(d, "k", &i), kNoErr);
    EXPECT_EQ(i, 3);
    // The key held an integer until now. The entry takes the type of the latest set, so the
    // integer does not get in the way.
    ASSERT_EQ(S().dictionary->SetBooleanEntry(d, "k", false), kNoErr) << "a set replaces any type";
    ASSERT_EQ(S().dictionary->GetBooleanEntry(d, "k", &b), kNoErr);
    EXPECT_FALSE(b);
    td::setStringEntry(d, "s", "text");
    std::string s;
    EXPECT_EQ(td::getStringEntry(d, "s", s), kNoErr);
    EXPECT_EQ(s, "text");
    EXPECT_EQ(code(S().dictionary->GetBooleanEntry(d, "s", &b)), code(kWrongTypeErr));
    // A null dictionary is a bad handle, a null key a bad parameter.
    EXPECT_EQ(code(S().dictionary->SetRealEntry(nullptr, "k", 1)), code(kBadHandleErr));
    EXPECT_EQ(code(S().dictionary->SetRealEntry(d, nullptr, 1)), code(kBadParameterErr));
}

TEST_F(Art, PatternsKeepACopyAndEditingModeIsAFlag)
{
    AIArtHandle tile = td::addPath({P(0, 0), P(10, 10)});
    AIPatternHandle pattern = nullptr;
    ASSERT_EQ(S().pattern->NewPattern(&pattern), kNoErr);
    ASSERT_EQ(S().pattern->SetPatternArt(pattern, tile), kNoErr);
    ASSERT_EQ(S().pattern->EnterPatternEditMode(pattern), kNoErr);
    AIBoolean inMode = false;
    AIPatternHandle editing = nullptr;
    AIArtHandle copy = nullptr;
    ASSERT_EQ(S().pattern->GetPatternEditMode(&inMode, &editing, &copy), kNoErr);
    EXPECT_TRUE(inMode);
    EXPECT_EQ(editing, pattern);
    ASSERT_TRUE(valid(copy));
    ASSERT_NE(copy, tile);
    // The tile shrinks to one segment after the pattern took it. The pattern's art still has two,
    // so it does not refer to the tile.
    td::setSegments(tile, {Corner(5, 5)});
    EXPECT_EQ(td::segments(childAt(copy, 0)).size(), 2u) << "the pattern keeps its own copy";
    // The list holds exactly one entry, so entering the mode notifies, and making the pattern,
    // giving it art and editing the tile add nothing. The same check below shows that leaving
    // notifies once more.
    EXPECT_EQ(td::takeNotifications(), (std::vector<std::string>{"AI Art Pattern Changed Notifier"}));
    td::leavePatternEditing();
    // The pattern and art outputs may be null when only the flag is wanted.
    ASSERT_EQ(S().pattern->GetPatternEditMode(&inMode, nullptr, nullptr), kNoErr);
    EXPECT_FALSE(inMode);
    EXPECT_EQ(td::takeNotifications(), (std::vector<std::string>{"AI Art Pattern Changed Notifier"}));
}

TEST_F(Art, StylesOfCompoundPathsAreShared)
{
    AIArtHandle compound = td::addCompoundPath();
    AIArtHandle a = td::addPath({P(0, 0), P(1, 0), P(1, 1)}, true, compound);
    AIArtHandle b = td::addPath({P(5, 5), P(6, 5), P(6, 6)}, true, compound);
    AIPathStyle st{};
    ASSERT_EQ(S().pathStyle->GetCurrentPathStyle(&st, nullptr), kNoErr);
    EXPECT_EQ(st.stroke.width, AIReal(1));
    EXPECT_EQ(st.stroke.miterLimit, AIReal(4));
    EXPECT_EQ(st.fill.color.kind, kThreeColor);
    EXPECT_EQ(st.fill.color.c.rgb.red, AIReal(1)) << "a white fill";
    EXPECT_EQ(st.stroke.color.c.rgb.red, AIReal(0)) << "a black stroke";
    st.evenodd = true;
    st.stroke.width = 9;
    // Setting the style on the compound path reaches both members. Reading it back from the
    // compound path gives the even-odd rule set here.
    ASSERT_EQ(S().pathStyle->SetPathStyle(compound, &st), kNoErr);
    for (AIArtHandle m : {a, b})
        EXPECT_EQ(td::style(m).stroke.width, AIReal(9));
    AIPathStyle read{};
    // Starts as true so that the false checked below has to be written by the call.
    AIBoolean advanced = true;
    ASSERT_EQ(S().pathStyle->GetPathStyle(compound, &read, &advanced), kNoErr);
    EXPECT_TRUE(read.evenodd);
    EXPECT_FALSE(advanced);
    // One dash component more than the limit; the rest of the style is the one accepted above, so
    // the count alone causes the refusal.
    st.stroke.dash.length = kMaxDashComponents + 1;
    EXPECT_EQ(code(S().pathStyle->SetPathStyle(a, &st)), code(kBadParameterErr));
    EXPECT_EQ(code(S().pathStyle->GetPathStyle(currentLayerGroup(), &read, nullptr)), code(kBadParameterErr));
    EXPECT_EQ(code(S().paintStyle->SetStrokeAlignment(a, 3)), code(kBadParameterErr));
    EXPECT_EQ(code(S().blend->SetOpacity(a, 1.5)), code(kBadParameterErr));
    // The opacity is within range this time. It is the text frame that the call does not accept.
    EXPECT_EQ(code(S().blend->SetOpacity(td::addTextFrame("t", P(0, 0), 5), 0.5)), code(kBadParameterErr));
}

TEST_F(Art, RulerUnitsAreJournaledAndNotified)
{
    ai::int16 units = -1;
    ASSERT_EQ(S().document->GetDocumentRulerUnits(&units), kNoErr);
    EXPECT_EQ(units, kPointsUnits);
    // A refused change must not notify either: the list at the end holds a single entry, for the
    // change to inches.
    EXPECT_EQ(code(td::changeRulerUnits(6)), code(kBadParameterErr));
    ASSERT_EQ(td::changeRulerUnits(kInchesUnits), kNoErr);
    ASSERT_EQ(S().document->GetDocumentRulerUnits(&units), kNoErr);
    EXPECT_EQ(units, kInchesUnits);
    EXPECT_EQ(td::takeNotifications(), (std::vector<std::string>{"AI Document Ruler Unit Changed Notifier"}));
}

} // namespace
} // namespace doctest
