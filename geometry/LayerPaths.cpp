// Paths made on top of the current layer through the layer and art suites.
#include "geometry/LayerPaths.h"

#include "core/KelvaraSuites.h"

namespace {

AIErr newTopPath(AIArtHandle* path)
{
    AILayerHandle layer = nullptr;
    if (AIErr err = sAILayer->GetCurrentLayer(&layer))
        return err;
    AIArtHandle layerArt = nullptr;
    if (AIErr err = sAIArt->GetFirstArtOfLayer(layer, &layerArt))
        return err;
    // The layer's first art is the group that holds its contents, so placing inside it on top puts
    // the path above the layer's other art.
    return sAIArt->NewArt(kPathArt, kPlaceInsideOnTop, layerArt, path);
}

} // namespace

AIErr newPathOnCurrentLayer(AIArtHandle* path)
{
    if (*path)
        return kNoErr;
    return newTopPath(path);
}

AIErr makePreviewPath(AIArtHandle* preview, const AIRealPoint* points, ai::int16 count)
{
    // Tested before anything is made; it also keeps the loop below within the fixed array.
    if (count < 0 || count > kMaxPreviewPoints)
        return kBadParameterErr;
    // Made through a local handle, so *preview keeps its old value when no path could be made.
    AIArtHandle made = nullptr;
    if (AIErr err = newTopPath(&made))
        return err;
    *preview = made;
    if (count == 0)
        return kNoErr;
    AIPathSegment segs[kMaxPreviewPoints];
    // Both handles lie on the anchor, which makes every side straight; the last field marks a
    // corner.
    for (ai::int16 i = 0; i < count; ++i)
        segs[i] = {points[i], points[i], points[i], true};
    return sAIPath->SetPathSegments(made, 0, count, segs);
}

AIErr disposePath(AIArtHandle* path)
{
    if (!*path)
        return kNoErr;
    if (AIErr err = sAIArt->DisposeArt(*path))
        return err;
    *path = nullptr;
    return kNoErr;
}
