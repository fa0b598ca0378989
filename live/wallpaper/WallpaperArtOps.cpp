#include "live/wallpaper/WallpaperArtOps.h"

#include "core/KelvaraSuites.h"

namespace wallpaper {

namespace {

constexpr AIReal kLineScale = 1.0;
// Objects, fill gradients, fill patterns and stroke patterns move together.
constexpr ai::int32 kTransformAll =
    kTransformObjects | kTransformFillGradients | kTransformFillPatterns | kTransformStrokePatterns;
constexpr AIReal kBlankResolution = 800;

AIRealMatrix hostMatrix(const Affine& m) {
    return {static_cast<AIReal>(m.a),  static_cast<AIReal>(m.b),  static_cast<AIReal>(m.c),
            static_cast<AIReal>(m.d),  static_cast<AIReal>(m.tx), static_cast<AIReal>(m.ty)};
}

AIErr transformTree(AIArtHandle art, const AIRealMatrix& matrix) {
    ai::int16 type = kUnknownArt;
    AIErr err = sAIArt->GetArtType(art, &type);
    if (err)
        return err;
    if (type != kGroupArt && type != kCompoundPathArt)
        return sAITransformArt->TransformArt(art, &matrix, kLineScale, kTransformAll);
    AIArtHandle child = nullptr;
    err = sAIArt->GetArtFirstChild(art, &child);
    while (!err && child) {
        err = transformTree(child, matrix);
        if (!err)
            err = sAIArt->GetArtSibling(child, &child);
    }
    return err;
}

} // namespace

AIErr transformArtTree(AIArtHandle art, const Affine& map) { return transformTree(art, hostMatrix(map)); }

AIErr applyCopyStep(AIArtHandle art, const CopyStep& step) { return transformArtTree(art, stepMap(step)); }

AIErr moveArt(AIArtHandle art, double dx, double dy) { return transformArtTree(art, translation(dx, dy)); }

void blankPathStyle(AIPathStyle* style) {
    style->fillPaint = false;
    style->strokePaint = false;
    style->fill.color.kind = kNoneColor;
    style->fill.overprint = false;
    style->stroke.color.kind = kNoneColor;
    style->stroke.overprint = false;
    style->stroke.width = 0;
    style->stroke.dash.length = 0;
    style->stroke.dash.offset = 0;
    style->stroke.cap = kAIButtCap;
    style->stroke.join = kAIMiterJoin;
    style->stroke.miterLimit = 0;
    style->clip = false;
    style->lockClip = false;
    style->evenodd = false;
    style->resolution = kBlankResolution;
}

AIErr newPolygonPath(const Pt* points, int count, ai::int16 order, AIArtHandle prep, AIArtHandle* path) {
    constexpr int kMaxCorners = 8; // the builders' polygons have at most six corners
    if (count < 1 || count > kMaxCorners)
        return kBadParameterErr;
    AIPathSegment segments[kMaxCorners] = {};
    for (int i = 0; i < count; ++i) {
        const AIRealPoint p = {static_cast<AIReal>(points[i].x), static_cast<AIReal>(points[i].y)};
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
    if (!err)
        *path = made;
    return err;
}

} // namespace wallpaper
