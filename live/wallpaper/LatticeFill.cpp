/*
 * Repeats one tile across the extent in two stages: planLattice first works out the moves as plain
 * numbers, then the tile is duplicated once per move and each duplicate is shifted into place. The
 * three entry points all end in fillLattice and differ only in the lattice kind, which decides how
 * the four frame points are read. The extent is shared state that must be set beforehand.
 */
#include "live/wallpaper/LatticeFill.h"

#include <vector>

#include "core/KelvaraSuites.h"
#include "geometry/ArtTransforms.h"
#include "live/wallpaper/LatticePlan.h"
#include "live/wallpaper/WallpaperBuildState.h"

namespace {

constexpr ai::int32 kPaintOrderOnTop = 1; // `paintOrderH` / `paintOrderV` value that stacks upward
constexpr ai::int32 kBoundsNoOptions = 0;

AIErr fillLattice(wallpaper::LatticeKind kind, const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                  const WallpaperPGParams& record) {
    if (!gExtBoundsPtr)
        return kNoErr;
    wallpaper::LatticeRequest request;
    request.frame.kind = kind;
    for (int i = 0; i < 4; ++i)
        request.frame.q[i] = frame[i];
    request.extent = {gExtBoundsPtr->left, gExtBoundsPtr->top, gExtBoundsPtr->right, gExtBoundsPtr->bottom};
    // Diamond and hexagon take their row shift from the frame itself, so their offset keeps its
    // default of off.
    if (kind == wallpaper::LatticeKind::Rectangle)
        request.offset = wallpaper::unitOffsetSettingOf(record);
    if (record.clippingStyle == kWallpaperClipNone) {
        // The unclipped source may reach past its frame: the margin is what the container holds,
        // which at this moment is the tile alone.
        AIRealRect bounds;
        AIErr err = sAIArt->GetArtTransformBounds(container, nullptr, kBoundsNoOptions, &bounds);
        if (err)
            return err;
        request.spanFromBounds = true;
        request.boundsWidth = bounds.right - bounds.left;
        request.boundsHeight = bounds.top - bounds.bottom;
    }

    std::vector<wallpaper::LatticeCopy> copies;
    AIErr err = wallpaper::planLattice(request, &copies);
    if (err)
        return err;

    // Rows are planned from the top down, so stacking on top lets lower rows cover upper ones; the
    // column order does the same from left to right.
    const ai::int16 rowOrder = record.paintOrderV == kPaintOrderOnTop ? kPlaceInsideOnTop : kPlaceInsideOnBottom;
    const ai::int16 columnOrder = record.paintOrderH == kPaintOrderOnTop ? kPlaceAbove : kPlaceBelow;
    AIArtHandle previous = nullptr;
    for (const wallpaper::LatticeCopy& c : copies) {
        AIArtHandle copy = nullptr;
        // The source is the tile and not its neighbour, because dx and dy are measured from the
        // tile. `previous` only sets the stacking and is not null when used, as each planned row
        // opens with a rowStart copy.
        err = c.rowStart ? sAIArt->DuplicateArt(tile, rowOrder, container, &copy)
                         : sAIArt->DuplicateArt(tile, columnOrder, previous, &copy);
        if (!err)
            err = transformArt_C(copy, static_cast<AIReal>(c.dx), static_cast<AIReal>(c.dy));
        // Copies placed before the error stay in the container.
        if (err)
            return err;
        previous = copy;
    }
    return kNoErr;
}

} // namespace

AIErr arrrangeExtent_rectangle(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                               const WallpaperPGParams& record) {
    return fillLattice(wallpaper::LatticeKind::Rectangle, frame, container, tile, record);
}

AIErr arrrangeExtent_diamond(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                             const WallpaperPGParams& record) {
    return fillLattice(wallpaper::LatticeKind::Diamond, frame, container, tile, record);
}

AIErr arrrangeExtent_hexagon(const wallpaper::Pt* frame, AIArtHandle container, AIArtHandle tile,
                             const WallpaperPGParams& record) {
    return fillLattice(wallpaper::LatticeKind::Hexagon, frame, container, tile, record);
}
