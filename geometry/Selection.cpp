// Selection gathering and selection changes through the art, matching-art, path and memory
// suites.
#include "geometry/Selection.h"

#include "core/KelvaraSuites.h"

#include <cstdint>
#include <limits>

namespace {

// A matching-art list that is freed when it goes out of scope unless it was handed on.
class ArtList {
public:
    // Runs on every way out of the owning scope, which is why the early error returns below need
    // no clean-up of their own.
    ~ArtList()
    {
        if (fList)
            sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(fList));
    }
    // The address the matching-art suite writes its handle to. Pass it only while the object is
    // empty, because a list already held would be overwritten and never freed.
    AIArtHandle*** out() { return &fList; }
    // Goes through the handle to the array without a check: the list must not be empty, and `i`
    // must lie below the count the suite gave with it.
    AIArtHandle at(ai::int32 i) const { return (*fList)[i]; }
    bool empty() const { return !fList; }
    AIArtHandle** release()
    {
        // Clearing the member keeps the destructor from freeing a list that now belongs to the
        // caller.
        AIArtHandle** list = fList;
        fList = nullptr;
        return list;
    }

private:
    AIArtHandle** fList = nullptr;
};

// Totals past the 32-bit range saturate rather than wrap.
ai::int32 saturated(std::int64_t total)
{
    // Only the upper bound is tested, as a sum of anchor counts does not go negative. A total of
    // 2147483648 comes back as 2147483647.
    return total > std::numeric_limits<ai::int32>::max() ? std::numeric_limits<ai::int32>::max()
                                                         : ai::int32(total);
}

// The anchor count of a path; other kinds count 0.
AIErr anchorsOf(AIArtHandle art, std::int64_t& total)
{
    // Adds to `total` instead of setting it, so one running sum can be passed through a whole
    // list. On a failure the sum is left as it was.
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    if (type != kPathArt)
        return kNoErr;
    ai::int16 n = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(art, &n))
        return err;
    total += n;
    return kNoErr;
}

// The common frame of the two gatherers: ask for the kinds, run `examine` over the list, hand the
// list over on success, free it on any failure.
template <class Examine>
AIErr gather(const AIMatchingArtSpec* specs, ai::int16 specCount, AIArtHandle*** list, ai::int32* count,
             ai::int32* anchorTotal, Examine examine)
{
    *list = nullptr;
    *count = 0;
    *anchorTotal = 0;
    // Declared ahead of the suite call so that each return below frees whatever list the call
    // produced.
    ArtList found;
    ai::int32 n = 0;
    if (AIErr err = sAIMatchingArt->GetMatchingArt(specs, specCount, found.out(), &n))
        return err;
    // A handle that comes with a count of 0 is treated as no selection as well, and the destructor
    // frees it.
    if (n <= 0 || found.empty())
        return kNothingSelectedErr;
    std::int64_t total = 0;
    // The caller's three outputs are filled only after `examine` succeeds; until then they hold
    // null, 0 and 0 from the top of the function, so a failure leaves no dangling handle behind.
    if (AIErr err = examine(found, n, total))
        return err;
    *list = found.release();
    *count = n;
    *anchorTotal = saturated(total);
    return kNoErr;
}

// Each entry names a kind, the attribute bits to test and the values they must have: here the
// selected bit has to be set.
const AIMatchingArtSpec kSelectedKinds[] = {
    {kPathArt, kArtSelected, kArtSelected},
    {kPlacedArt, kArtSelected, kArtSelected},
    {kRasterArt, kArtSelected, kArtSelected},
    {kMysteryPathArt, kArtSelected, kArtSelected},
};
const AIMatchingArtSpec kSelectedPaths[] = {
    {kPathArt, kArtSelected, kArtSelected},
    {kMysteryPathArt, kArtSelected, kArtSelected},
};
// Takes the length from the array's type, so a kind added to a table above is counted without a
// second edit.
template <class T, std::size_t N>
constexpr ai::int16 countOf(const T (&)[N])
{
    return ai::int16(N);
}

// The fully selected type-on-a-path object the art lies in, or null.
AIErr fullySelectedTextPathParent(AIArtHandle art, AIArtHandle& parent)
{
    // Looks at the immediate parent only, not further up the tree. Null together with kNoErr means
    // that there is no such parent, so callers test the error first and then the handle.
    parent = nullptr;
    AIArtHandle p = nullptr;
    if (AIErr err = sAIArt->GetArtParent(art, &p))
        return err;
    if (!p)
        return kNoErr;
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(p, &type))
        return err;
    if (type != kTextPathArt)
        return kNoErr;
    ai::int32 attr = 0;
    if (AIErr err = sAIArt->GetArtUserAttr(p, kArtFullySelected, &attr))
        return err;
    if (attr & kArtFullySelected)
        parent = p;
    return kNoErr;
}

} // namespace

AIErr get_selection(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly)
{
    return gather(kSelectedKinds, countOf(kSelectedKinds), list, count, anchorTotal,
                  [firstOnly](const ArtList& found, ai::int32 n, std::int64_t& total) -> AIErr {
                      // The list is only read here. Objects that are passed over stay in it and in
                      // the count, so the caller may still meet art without a parent.
                      for (ai::int32 i = 0; i < n; ++i) {
                          AIArtHandle art = found.at(i);
                          AIArtHandle parent = nullptr;
                          if (AIErr err = sAIArt->GetArtParent(art, &parent))
                              return err;
                          // Comes before the `firstOnly` break, so an object without a parent does
                          // not use up the single examination.
                          if (!parent)
                              continue;
                          ai::int32 attr = 0;
                          if (AIErr err = sAIArt->GetArtUserAttr(art, kArtLocked | kArtHidden, &attr))
                              return err;
                          // One locked or hidden object fails the whole call, and `gather` then
                          // frees the list.
                          if (attr & (kArtLocked | kArtHidden))
                              return kLockedOrHiddenSelectedErr;
                          if (AIErr err = anchorsOf(art, total))
                              return err;
                          // Shortens the examination, not the result: the caller still receives
                          // the full list and count, while the anchor total covers this one
                          // object.
                          if (firstOnly)
                              break;
                      }
                      return kNoErr;
                  });
}

AIErr get_selection2(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly)
{
    return gather(kSelectedPaths, countOf(kSelectedPaths), list, count, anchorTotal,
                  [firstOnly](const ArtList& found, ai::int32 n, std::int64_t& total) -> AIErr {
                      // Index 0 exists whenever this runs, since `gather` has already turned away
                      // a count of 0.
                      const ai::int32 examined = firstOnly ? 1 : n;
                      for (ai::int32 i = 0; i < examined; ++i)
                          if (AIErr err = anchorsOf(found.at(i), total))
                              return err;
                      return kNoErr;
                  });
}

bool checkTargetObject(AIArtHandle art)
{
    if (!art)
        return false;
    ai::int32 attr = 0;
    if (sAIArt->GetArtUserAttr(art, kArtSelected, &attr))
        return false;
    return (attr & kArtSelected) != 0;
}

AIErr deselectArt()
{
    // kAnyArt takes in kinds the two gatherers leave out, groups among them, so no selected
    // container is left behind.
    const AIMatchingArtSpec anySelected[] = {{kAnyArt, kArtSelected, kArtSelected}};
    // Never released, so the list is freed on return, also when clearing an object fails halfway.
    ArtList found;
    ai::int32 n = 0;
    if (AIErr err = sAIMatchingArt->GetMatchingArt(anySelected, countOf(anySelected), found.out(), &n))
        return err;
    // An empty selection simply skips the loop and counts as success, unlike in the gatherers.
    for (ai::int32 i = 0; i < n && !found.empty(); ++i)
        if (AIErr err = sAIArt->SetArtUserAttr(found.at(i), kArtSelected, 0))
            return err;
    return kNoErr;
}

AIErr selectTree(AIArtHandle art)
{
    if (!art)
        return kNoErr;
    // Serves as both mask and value in the call below, so these two bits are set and the art's
    // other attributes keep their state.
    constexpr ai::int32 kWholeSelection = kArtSelected | kArtFullySelected;
    if (AIErr err = sAIArt->SetArtUserAttr(art, kWholeSelection, kWholeSelection))
        return err;
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    // Other kinds have been marked by now but are not entered, which ends the recursion.
    if (type != kGroupArt && type != kCompoundPathArt)
        return kNoErr;
    AIArtHandle child = nullptr;
    if (AIErr err = sAIArt->GetArtFirstChild(art, &child))
        return err;
    while (child) {
        if (AIErr err = selectTree(child))
            return err;
        // Replaces `child` with the next sibling; the null after the last one ends the loop. The
        // recursive call works on its own copy of the handle, so the position among the siblings
        // is kept.
        if (AIErr err = sAIArt->GetArtSibling(child, &child))
            return err;
    }
    return kNoErr;
}

AIErr selectPathControlPoints(const AIToolHitData* hit, ai::int16 state)
{
    if (!hit || !hit->hit || !hit->object)
        return kNoErr;
    AIArtHandle path = hit->object;
    ai::int16 n = 0;
    if (AIErr err = sAIPath->GetPathSegmentCount(path, &n))
        return err;
    // Stops at the first failure; anchors already visited keep their new state.
    auto setAll = [&](ai::int16 segmentState) -> AIErr {
        for (ai::int16 i = 0; i < n; ++i)
            if (AIErr err = sAIPath->SetPathSegmentSelected(path, i, segmentState))
                return err;
        return kNoErr;
    };
    if (state == kSelectAllHandlesState)
        return setAll(kSegmentInAndOutSelected);
    // Catches kSelectAnchorsState and every unknown value, so the code below deals with the hit
    // state alone.
    if (state != kSelectHitState)
        return setAll(kSegmentPointSelected);

    // Has to run before the hit's own points are selected, or it would clear them again.
    if (AIErr err = setAll(kSegmentNotSelected))
        return err;
    if (hit->part == kSegmentPart) {
        // The segment ends at anchor `segment`; index 0 is a closed path's closing segment, which
        // starts at the last anchor.
        const ai::int16 end = hit->segment;
        // On a path of 5 anchors, segment 3 runs from anchor 2 to anchor 3, and segment 0 from
        // anchor 4 to anchor 0.
        const ai::int16 start = end == 0 ? ai::int16(n - 1) : ai::int16(end - 1);
        if (AIErr err = sAIPath->SetPathSegmentSelected(path, end, kSegmentInSelected))
            return err;
        return sAIPath->SetPathSegmentSelected(path, start, kSegmentOutSelected);
    }
    if (hit->part == kAnchorPart || hit->part == kOutPart || hit->part == kInPart)
        return sAIPath->SetPathSegmentSelected(path, hit->segment, kSegmentInAndOutSelected);
    // A hit on any other part leaves the path with no control point selected.
    return kNoErr;
}

AIErr switchPatrialSelectTextPath(AIArtHandle art, AIBoolean* switched)
{
    *switched = false;
    AIArtHandle parent = nullptr;
    if (AIErr err = fullySelectedTextPathParent(art, parent))
        return err;
    if (!parent)
        return kNoErr;
    // The mask holds the fully-selected bit alone, so the plain selected bit of both objects
    // survives. `*switched` turns true only after both calls have succeeded.
    if (AIErr err = sAIArt->SetArtUserAttr(parent, kArtFullySelected, 0))
        return err;
    if (AIErr err = sAIArt->SetArtUserAttr(art, kArtFullySelected, 0))
        return err;
    *switched = true;
    return kNoErr;
}

AIErr alertFullySelectTextPath(AIArtHandle art)
{
    AIArtHandle parent = nullptr;
    if (AIErr err = fullySelectedTextPathParent(art, parent))
        return err;
    // Changes nothing in the document, in contrast to switchPatrialSelectTextPath, which uses the
    // same test and then clears the marks.
    return parent ? kFullySelectedTextPathErr : kNoErr;
}
