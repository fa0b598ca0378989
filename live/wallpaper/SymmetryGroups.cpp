/*
 * Builds the artwork of a wallpaper group in up to three parts: the generator region, the tile
 * made of moved copies of the unit, and the outline of a single unit. A table indexed by group
 * picks the three builders, and these thin wrappers lead to shared routines that take their
 * geometry from SymmetryTiles. The parts are tied together by gGeneratorPt: the generator step
 * writes the corners there, and the tile, lattice frame and outline are derived from them. The
 * generator of the same group must therefore run before the other two.
 */
#include "live/wallpaper/SymmetryGroups.h"

#include "core/KelvaraSuites.h"
#include "core/StringUtils.h"
#include "live/wallpaper/LatticeFill.h"
#include "live/wallpaper/SymmetryTiles.h"
#include "live/wallpaper/WallpaperArtOps.h"
#include "live/wallpaper/WallpaperBuildState.h"

using wallpaper::GeneratorKind;
using wallpaper::OutlineKind;
using wallpaper::Pt;

namespace {

// Works out the region from P1 and P2, publishes its corners and, if asked, draws it as a path on
// top inside the parent.
AIErr buildGenerator(GeneratorKind kind, const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    const wallpaper::GeneratorRegion region = wallpaper::generatorRegion(kind, P1, P2);
    // The number of corners stored is separate from the number drawn. Entries past `stored` keep
    // what an earlier generator left there.
    for (int i = 0; i < region.stored; ++i)
        gGeneratorPt[i] = region.corner[i];
    // Comes after the corners are stored, so a call without a parent or path still prepares
    // gGeneratorPt for the tile and outline steps, only without making art.
    if (!parent || !path)
        return kNoErr;
    *path = nullptr;
    return wallpaper::newPolygonPath(region.corner, region.polygon, kPlaceInsideOnTop, parent, path);
}

// Swaps the two inside placements; any other value would come back as on top.
ai::int16 oppositePlacement(ai::int16 order) {
    return order == kPlaceInsideOnTop ? kPlaceInsideOnBottom : kPlaceInsideOnTop;
}

AIErr fillExtent(int groupIndex, AIArtHandle container, AIArtHandle tile, const WallpaperPGParams& record) {
    // With a single unit, or without an extent, the built tile is the whole result and no copies
    // are made.
    if (record.extent == kWallpaperExtentSingleUnit || !gExtBoundsPtr)
        return kNoErr;
    wallpaper::TileFrame frame;
    // The frame is taken from the stored corners and not from the art's bounds, so the spacing
    // does not depend on how far the artwork reaches.
    wallpaper::tileFrame(groupIndex, gGeneratorPt, &frame);
    switch (frame.kind) {
    case wallpaper::LatticeKind::Rectangle:
        return arrrangeExtent_rectangle(frame.q, container, tile, record);
    case wallpaper::LatticeKind::Diamond:
        return arrrangeExtent_diamond(frame.q, container, tile, record);
    case wallpaper::LatticeKind::Hexagon:
        break;
    }
    return arrrangeExtent_hexagon(frame.q, container, tile, record);
}

// Copies of the unit (or of earlier copies) inside a new group on top of the container, each
// moved by its step; then the unit itself joins them and the handle names the tile.
AIErr buildTile(int groupIndex, AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record) {
    wallpaper::TileRecipe recipe;
    wallpaper::tileRecipe(groupIndex, gGeneratorPt, &recipe);
    // Without a group the unit itself serves as the tile, and the caller's handle stays as it was.
    if (recipe.makesGroup) {
        AIArtHandle tile = nullptr;
        AIErr err = sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, container, &tile);
        if (err)
            return err;
        // On top, each later copy covers the earlier ones; the reverse flag puts each later copy
        // beneath them instead.
        const ai::int16 order = record.reverseUnitOrder_f ? kPlaceInsideOnBottom : kPlaceInsideOnTop;
        AIArtHandle copies[wallpaper::kMaxTileCopies] = {};
        for (int i = 0; i < recipe.count; ++i) {
            const wallpaper::CopyStep& step = recipe.step[i];
            // A negative source means the original unit, otherwise an earlier copy. That copy has
            // already been moved, so its duplicate starts from the moved position and the steps
            // add up. A recipe may therefore only name a source below i, whose handle is already
            // filled.
            AIArtHandle source = step.source < 0 ? *unit : copies[step.source];
            err = sAIArt->DuplicateArt(source, order, tile, &copies[i]);
            if (!err)
                err = wallpaper::applyCopyStep(copies[i], step);
            if (err)
                return err;
        }
        // The unit moves in last, once no step needs it as a source. With on-top order it ends
        // above all its copies, or below them when the recipe asks for the opposite side.
        err = sAIArt->ReorderArt(*unit, recipe.unitPlacedOpposite ? oppositePlacement(order) : order, tile);
        if (err)
            return err;
        *unit = tile;
    }
    // Runs after the handle has been switched to the group, so the lattice repeats the whole tile
    // and not just the unit.
    return fillExtent(groupIndex, container, *unit, record);
}

// Draws the unit's outline from the stored corners, at the bottom of the container so that it lies
// beneath the art already there.
AIErr buildOutline(OutlineKind kind, AIArtHandle container, AIArtHandle* path) {
    const wallpaper::UnitOutline outline = wallpaper::unitOutline(kind, gGeneratorPt);
    AIArtHandle made = nullptr;
    AIErr err = wallpaper::newPolygonPath(outline.p, outline.count, kPlaceInsideOnBottom, container, &made);
    if (err)
        return err;
    AIPathStyle style = {};
    initAIPathStyle(&style);
    // The caller's handle is set only once the style has been applied; after an error it keeps its
    // earlier value.
    err = sAIPathStyle->SetPathStyle(made, &style);
    if (!err)
        *path = made;
    return err;
}

} // namespace

// Generator regions.
AIErr wallpaper_p1_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p1, P1, P2, parent, path);
}
// Takes the p1 region. The table also uses this generator for pmm and pg, so those groups differ
// from pm only in their tile and outline.
AIErr wallpaper_pm_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p1, P1, P2, parent, path);
}
AIErr wallpaper_p2_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p2, P1, P2, parent, path);
}
// Shares the p2 region; cmm gets its own shape from its tile recipe and outline.
AIErr wallpaper_cmm_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p2, P1, P2, parent, path);
}
AIErr wallpaper_cm_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::cm, P1, P2, parent, path);
}
AIErr wallpaper_p3_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p3, P1, P2, parent, path);
}
// Serves p3m1 and also p6, which starts from the same region.
AIErr wallpaper_p3lm_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p3lm, P1, P2, parent, path);
}
AIErr wallpaper_p3ml_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p3ml, P1, P2, parent, path);
}
AIErr wallpaper_p4_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p4, P1, P2, parent, path);
}
AIErr wallpaper_p4m_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p4m, P1, P2, parent, path);
}
AIErr wallpaper_p4g_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p4g, P1, P2, parent, path);
}
AIErr wallpaper_p6m_generator(const Pt& P1, const Pt& P2, AIArtHandle parent, AIArtHandle* path) {
    return buildGenerator(GeneratorKind::p6m, P1, P2, parent, path);
}

// Tiles.
#define KV_WALLPAPER_TILE(name, index)                                                              \
    AIErr name(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record) {         \
        return buildTile(index, container, unit, record);                                           \
    }
// Each line ties a group index to buildTile under the signature the table expects. The index
// selects both the recipe and the lattice frame, so it has to belong to the group whose generator
// last stored the corners.
KV_WALLPAPER_TILE(wallpaper_p1, kWallpaper_p1)
KV_WALLPAPER_TILE(wallpaper_p2, kWallpaper_p2)
KV_WALLPAPER_TILE(wallpaper_pm, kWallpaper_pm)
KV_WALLPAPER_TILE(wallpaper_pmm, kWallpaper_pmm)
KV_WALLPAPER_TILE(wallpaper_pg, kWallpaper_pg)
KV_WALLPAPER_TILE(wallpaper_pmg, kWallpaper_pmg)
KV_WALLPAPER_TILE(wallpaper_pgg, kWallpaper_pgg)
KV_WALLPAPER_TILE(wallpaper_cm, kWallpaper_cm)
KV_WALLPAPER_TILE(wallpaper_cmm, kWallpaper_cmm)
KV_WALLPAPER_TILE(wallpaper_p3, kWallpaper_p3)
KV_WALLPAPER_TILE(wallpaper_p3lm, kWallpaper_p3lm)
KV_WALLPAPER_TILE(wallpaper_p3ml, kWallpaper_p3ml)
KV_WALLPAPER_TILE(wallpaper_p4, kWallpaper_p4)
KV_WALLPAPER_TILE(wallpaper_p4m, kWallpaper_p4m)
KV_WALLPAPER_TILE(wallpaper_p4g, kWallpaper_p4g)
KV_WALLPAPER_TILE(wallpaper_p6, kWallpaper_p6)
KV_WALLPAPER_TILE(wallpaper_p6m, kWallpaper_p6m)
#undef KV_WALLPAPER_TILE

// Unit outlines.
AIErr wallpaper_p1_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p1, container, path);
}
// Asks for the p1 outline kind, but reads the corners that the p2 generator stored.
AIErr wallpaper_p2_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p1, container, path);
}
AIErr wallpaper_pm_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::pm, container, path);
}
AIErr wallpaper_pmm_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::pmm, container, path);
}
// Also the outline of pgg, although pgg stores its corners through the p1 generator.
AIErr wallpaper_pg_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::pg, container, path);
}
AIErr wallpaper_pmg_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::pmg, container, path);
}
AIErr wallpaper_cm_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::cm, container, path);
}
AIErr wallpaper_cmm_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::cmm, container, path);
}
AIErr wallpaper_p3_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p3, container, path);
}
// Also used for p6, matching the generator the two groups share.
AIErr wallpaper_p3lm_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p3lm, container, path);
}
AIErr wallpaper_p3ml_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p3ml, container, path);
}
AIErr wallpaper_p6m_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p6m, container, path);
}
AIErr wallpaper_p4_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p4, container, path);
}
// p4, p4m and p4g ask for the same outline kind; only the corners stored by their own generators
// can make the results differ.
AIErr wallpaper_p4m_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p4, container, path);
}
AIErr wallpaper_p4g_singleUnit(AIArtHandle container, AIArtHandle* path) {
    return buildOutline(OutlineKind::p4, container, path);
}

const WallpaperBuilders* wallpaperBuildersOf(int groupIndex) {
    // The position in the list is the group index, so rows must keep the order of the kWallpaper_
    // values. Index 6, for example, is pgg: the p1 generator, its own tile and the pg outline. A
    // row left out would shift the groups after it and leave null function pointers at the end.
    static const WallpaperBuilders kTable[kWallpaperGroupCount] = {
        {wallpaper_p1_generator, wallpaper_p1, wallpaper_p1_singleUnit},
        {wallpaper_p2_generator, wallpaper_p2, wallpaper_p2_singleUnit},
        {wallpaper_pm_generator, wallpaper_pm, wallpaper_pm_singleUnit},
        {wallpaper_pm_generator, wallpaper_pmm, wallpaper_pmm_singleUnit},
        {wallpaper_pm_generator, wallpaper_pg, wallpaper_pg_singleUnit},
        {wallpaper_p1_generator, wallpaper_pmg, wallpaper_pmg_singleUnit},
        {wallpaper_p1_generator, wallpaper_pgg, wallpaper_pg_singleUnit},
        {wallpaper_cm_generator, wallpaper_cm, wallpaper_cm_singleUnit},
        {wallpaper_cmm_generator, wallpaper_cmm, wallpaper_cmm_singleUnit},
        {wallpaper_p3_generator, wallpaper_p3, wallpaper_p3_singleUnit},
        {wallpaper_p3lm_generator, wallpaper_p3lm, wallpaper_p3lm_singleUnit}, // p3m1
        {wallpaper_p3ml_generator, wallpaper_p3ml, wallpaper_p3ml_singleUnit},    // p31m
        {wallpaper_p4_generator, wallpaper_p4, wallpaper_p4_singleUnit},
        {wallpaper_p4m_generator, wallpaper_p4m, wallpaper_p4m_singleUnit},
        {wallpaper_p4g_generator, wallpaper_p4g, wallpaper_p4g_singleUnit},
        {wallpaper_p3lm_generator, wallpaper_p6, wallpaper_p3lm_singleUnit},
        {wallpaper_p6m_generator, wallpaper_p6m, wallpaper_p6m_singleUnit},
    };
    // Must come before the lookup, as the index may come straight from a stored record. The table
    // is static, so the pointer handed out stays valid.
    if (!isWallpaperGroup(groupIndex))
        return nullptr;
    return &kTable[groupIndex];
}

// An index that names no group answers kNoErr with a null path and leaves the stored corners
// alone, so success alone does not mean that a path was made.
AIErr createGeneratorPath(const Pt& P1, const Pt& P2, int groupIndex, AIArtHandle parent, AIArtHandle* path) {
    if (path)
        *path = nullptr;
    const WallpaperBuilders* row = wallpaperBuildersOf(groupIndex);
    return row ? row->generator(P1, P2, parent, path) : kNoErr;
}

// The group comes from the record here, while the generator and outline calls take it as an
// argument; all three must agree. For an unknown group the unit is left as it is.
AIErr arrangeRawTile(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record) {
    const WallpaperBuilders* row = wallpaperBuildersOf(record.wallpaper);
    return row ? row->tile(container, unit, record) : kNoErr;
}

// Needs the corners of the same group's generator, but not its tile, so it does not depend on
// arrangeRawTile having run.
AIErr createUnitOutlinePath(int groupIndex, AIArtHandle container, AIArtHandle* path) {
    if (path)
        *path = nullptr;
    const WallpaperBuilders* row = wallpaperBuildersOf(groupIndex);
    return row ? row->outline(container, path) : kNoErr;
}
