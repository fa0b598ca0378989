// Walks of an art tree that collect its paths into a host block.
#include "geometry/ArtCollection.h"

#include "core/KelvaraSuites.h"
#include "geometry/Selection.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

bool isPowerOfTwo(ai::int32 n) { return n > 0 && (n & (n - 1)) == 0; }

AIErr append(AIArtHandle** list, ai::int32* count, AIArtHandle art)
{
    // Under the list's rule a count that is a power of two fills it: double it then.
    if (isPowerOfTwo(*count)) {
        if (*count > std::numeric_limits<ai::int32>::max() / 2)
            return kOutOfMemoryErr;
        void* grown = nullptr;
        const std::size_t bytes = std::size_t(*count) * 2 * sizeof(AIArtHandle);
        if (AIErr err = sSPBlocks->ReallocateBlock(*list, bytes, kArtListGrowBlockName, &grown))
            return err;
        *list = static_cast<AIArtHandle*>(grown);
    }
    (*list)[(*count)++] = art;
    return kNoErr;
}

enum class Walk { EachPath, PathsAndCompounds };

AIErr collectChildren(AIArtHandle parent, Walk walk, AIArtHandle** list, ai::int32* count)
{
    AIArtHandle child = nullptr;
    if (AIErr err = sAIArt->GetArtFirstChild(parent, &child))
        return err;
    while (child) {
        ai::int16 type = kUnknownArt;
        if (AIErr err = sAIArt->GetArtType(child, &type))
            return err;
        AIErr err = kNoErr;
        if (type == kPathArt || (walk == Walk::PathsAndCompounds && type == kCompoundPathArt))
            err = append(list, count, child);
        else if (type == kGroupArt || (walk == Walk::EachPath && type == kCompoundPathArt))
            err = collectChildren(child, walk, list, count);
        if (err)
            return err;
        if (AIErr e = sAIArt->GetArtSibling(child, &child))
            return e;
    }
    return kNoErr;
}

AIErr collect(AIArtHandle art, Walk walk, AIArtHandle** list, ai::int32* count)
{
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(art, &type))
        return err;
    if (type == kPathArt || (walk == Walk::PathsAndCompounds && type == kCompoundPathArt))
        return append(list, count, art);
    return collectChildren(art, walk, list, count);
}

// Whether a path shows anything that bounds could hold: the host gives (0, 0, 0, 0) for a hidden
// path, a guide and an empty one, which united with the others would stretch them to the origin.
AIErr showsOutline(AIArtHandle path, ai::int16 anchors, bool& shows)
{
    shows = false;
    if (anchors == 0)
        return kNoErr;
    ai::int32 attr = 0;
    if (AIErr err = sAIArt->GetArtUserAttr(path, kArtHidden, &attr))
        return err;
    if (attr & kArtHidden)
        return kNoErr;
    AIBoolean guide = false;
    if (AIErr err = sAIPath->GetPathGuide(path, &guide))
        return err;
    shows = !guide;
    return kNoErr;
}

void unite(AIRealRect& into, const AIRealRect& r)
{
    // y up: top is the larger value.
    into.left = std::min(into.left, r.left);
    into.right = std::max(into.right, r.right);
    into.top = std::max(into.top, r.top);
    into.bottom = std::min(into.bottom, r.bottom);
}

// Anchors and united bounds of the paths in the list; `any` tells whether one added bounds.
AIErr measure(AIArtHandle* paths, ai::int32 n, ai::int32 boundsFlags, AIRealRect& bounds, bool& any,
              std::int64_t& total)
{
    static const AIRealMatrix kIdentity = {1, 0, 0, 1, 0, 0};
    any = false;
    for (ai::int32 i = 0; i < n; ++i) {
        ai::int16 type = kUnknownArt;
        if (AIErr err = sAIArt->GetArtType(paths[i], &type))
            return err;
        if (type != kPathArt)
            continue;
        ai::int16 anchors = 0;
        if (AIErr err = sAIPath->GetPathSegmentCount(paths[i], &anchors))
            return err;
        total += anchors;
        bool shows = false;
        if (AIErr err = showsOutline(paths[i], anchors, shows))
            return err;
        if (!shows)
            continue;
        AIRealRect r;
        if (AIErr err = sAIArt->GetArtTransformBounds(paths[i], &kIdentity, boundsFlags, &r))
            return err;
        if (any)
            unite(bounds, r);
        else
            bounds = r;
        any = true;
    }
    return kNoErr;
}

} // namespace

AIErr getAllEachPath(AIArtHandle art, AIArtHandle** list, ai::int32* count)
{
    return collect(art, Walk::EachPath, list, count);
}

AIErr getAllPathAndCompoundPath(AIArtHandle art, AIArtHandle** list, ai::int32* count)
{
    return collect(art, Walk::PathsAndCompounds, list, count);
}

AIErr getTargetPaths(AIArtHandle art, AIArtHandle** list, ai::int32* count, ai::int32* anchorTotal,
                     ai::int32 boundsFlags, AIRealRect* bounds, bool eachPath)
{
    *list = nullptr;
    *count = 0;
    *anchorTotal = 0;
    void* block = nullptr;
    if (AIErr err = sSPBlocks->AllocateBlock(sizeof(AIArtHandle), kArtListBlockName, &block))
        return err;
    AIArtHandle* paths = static_cast<AIArtHandle*>(block);
    ai::int32 n = 0;
    std::int64_t total = 0;
    AIRealRect united{};
    bool any = false;
    AIErr err = collect(art, eachPath ? Walk::EachPath : Walk::PathsAndCompounds, &paths, &n);
    if (!err && n == 0)
        err = kNothingSelectedErr;
    if (!err)
        err = measure(paths, n, boundsFlags, united, any, total);
    if (err) {
        // One rule for every failure: the list never outlives it.
        sSPBlocks->FreeBlock(paths);
        return err;
    }
    // The caller's bounds change only on success.
    if (any)
        *bounds = united;
    *list = paths;
    *count = n;
    *anchorTotal = total > std::numeric_limits<ai::int32>::max() ? std::numeric_limits<ai::int32>::max()
                                                                : ai::int32(total);
    return kNoErr;
}
