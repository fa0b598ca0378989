/*
 * Carries the builders' 64-bit geometry to the host: one function dispatches a copy step to the
 * matching art transform, the other creates a path and fills it from corner points. Coordinates
 * are narrowed to AIReal for the host, and both functions return an error code that callers need
 * to check before relying on the art.
 */
#include "live/wallpaper/WallpaperArtOps.h"

#include "core/KelvaraSuites.h"
#include "geometry/ArtTransforms.h"
#include "geometry/PlaneMath.h"

namespace wallpaper {

namespace {

AIRealPoint hostPoint(Pt p) { return {static_cast<AIReal>(p.x), static_cast<AIReal>(p.y)}; }

// A glide has no named transform: its map, built here in 64-bit reals, goes to the host whole.
AIRealMatrix hostMatrix(const Affine& m) { return plane::hostMatrix({m.a, m.b, m.c, m.d, m.tx, m.ty}); }

} // namespace

AIErr applyCopyStep(AIArtHandle art, const CopyStep& step) {
    const AIRealPoint centre = hostPoint(step.centre);
    switch (step.op) {
    case CopyOp::Turn:
        return transformArt_B(art, centre, static_cast<AIReal>(step.angle));
    case CopyOp::Scale:
        return transformArt_scale(art, centre, static_cast<AIReal>(step.sx), static_cast<AIReal>(step.sy));
    case CopyOp::Reflect:
        return transformArt_A(art, centre, static_cast<AIReal>(step.angle));
    case CopyOp::Glide:
        return transformArtByMatrix(art, hostMatrix(stepMap(step)), kTransformEverything);
    // Move leaves the switch for the return below it, so an op value matching no case would also
    // be applied as a translation by dx, dy.
    case CopyOp::Move:
        break;
    }
    return transformArt_C(art, static_cast<AIReal>(step.dx), static_cast<AIReal>(step.dy));
}

AIErr newPolygonPath(const Pt* points, int count, ai::int16 order, AIArtHandle prep, AIArtHandle* path) {
    constexpr int kMaxCorners = 8; // the builders' polygons have at most six corners
    // Checked before the fixed array is filled: a ninth corner would be written past its end.
    if (count < 1 || count > kMaxCorners)
        return kBadParameterErr;
    AIPathSegment segments[kMaxCorners] = {};
    for (int i = 0; i < count; ++i) {
        const AIRealPoint p = {static_cast<AIReal>(points[i].x), static_cast<AIReal>(points[i].y)};
        // Both handles sit on the anchor point, which keeps the sides straight.
        segments[i].p = p;
        segments[i].in = p;
        segments[i].out = p;
        segments[i].corner = true;
    }
    AIArtHandle made = nullptr;
    AIErr err = sAIArt->NewArt(kPathArt, order, prep, &made);
    if (!err)
        err = sAIPath->SetPathSegments(made, 0, static_cast<ai::int16>(count), segments);
    if (!err)
        err = sAIPath->SetPathClosed(made, true);
    // Written only once all three host calls succeed, so on an error the caller's handle keeps its
    // old value.
    if (!err)
        *path = made;
    return err;
}

} // namespace wallpaper
