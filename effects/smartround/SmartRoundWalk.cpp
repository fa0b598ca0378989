// The two ways paths reach the rounding engine: an art tree (the live effect, Blowing) and the
// selection (the filters and the action).
#include "effects/smartround/SmartRoundGeometry.h"

#include "core/KelvaraSuites.h"
#include "geometry/Selection.h"

namespace smartRound {

namespace {

bool isContainer(ai::int16 type)
{
    return type == kGroupArt || type == kCompoundPathArt;
}

AIErr roundOne(const void* context, AIArtHandle path)
{
    return smartRound_path(*static_cast<const SmartRoundEffectParams*>(context), path, nullptr, true);
}

} // namespace

AIErr walkPathTree(AIArtHandle art, PathVisitor visit, const void* context)
{
    ai::int16 type = kUnknownArt;
    AIErr err = sAIArt->GetArtType(art, &type);
    if (err)
        return err;
    if (isContainer(type)) {
        AIArtHandle child = nullptr;
        if ((err = sAIArt->GetArtFirstChild(art, &child)))
            return err;
        if (!child)
            return kNoErr;
        art = child;
    }
    // The art and the siblings that follow it: a path handed over directly is processed with
    // the paths after it in its container, as the effect's input has always been walked.
    while (art) {
        if ((err = sAIArt->GetArtType(art, &type)))
            return err;
        if (isContainer(type))
            err = walkPathTree(art, visit, context);
        else if (type == kPathArt)
            err = visit(context, art);
        // A path the host cannot make longer is left as it is; the rest still gets its turn.
        if (err == kTooManySegmentsErr)
            err = kNoErr;
        if (err)
            return err;
        if ((err = sAIArt->GetArtSibling(art, &art)))
            return err;
    }
    return kNoErr;
}

AIErr smartRoundArtTree(const SmartRoundEffectParams& params, AIArtHandle art)
{
    return walkPathTree(art, roundOne, &params);
}

AIErr go_smartRoundFilter(const SmartRoundEffectParams& params, int finalRun)
{
    (void)finalRun; // a preview rounds exactly as the final run does
    AIArtHandle** list = nullptr;
    ai::int32 count = 0, anchors = 0;
    AIErr err = get_selection2(&list, &count, &anchors, false);
    if (err)
        return err;
    for (ai::int32 i = 0; i < count && !err; ++i) {
        AIArtHandle art = (*list)[i];
        ai::int16 type = kUnknownArt;
        if ((err = sAIArt->GetArtType(art, &type)))
            break;
        // Mystery paths come with the selection but have no segments to round.
        if (type != kPathArt)
            continue;
        err = smartRound_path(params, art, nullptr, true);
        if (err == kTooManySegmentsErr)
            err = kNoErr;
    }
    sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
    return err;
}

} // namespace smartRound
