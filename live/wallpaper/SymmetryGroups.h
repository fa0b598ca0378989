// The builders of the 17 plane symmetry groups, which make Live Wallpaper's art through the host
// suites: the generator region as a path, the tile as a group of transformed copies of the cut
// unit (repeated over the extent by the lattice fill), and the unit outline.
//
// Their geometry is SymmetryTiles.h's; they read and write the build state of
// WallpaperBuildState.h. Every builder answers the first failing host call's code and stops; art
// made up to then stays for the caller to undo. The dispatchers check the group index before
// they index their table: an index outside 0-16 builds nothing and answers 0.
//
// The p3lm builders make p3m1 (shared by p6) and the p3ml builders p31m, each the construction of
// the group it names; see SymmetryTiles.h for how that differs from the first design.
#pragma once

#include "AITypes.h"
#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/WallpaperParams.h"

// (P1, P2, parent, out path): stores the region's corners in gGeneratorPt; when both parent and
// out path are given also makes the region as a closed path of corner points inside the parent,
// on top.
typedef AIErr (*WallpaperGeneratorBuilder)(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent,
                                           AIArtHandle* path);
// (container, in/out unit, record): builds the tile from the unit (the handle then names the
// tile) and, unless `extent` is 4 or gExtBoundsPtr is null, fills the extent with it.
typedef AIErr (*WallpaperTileBuilder)(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
// (container, out path): the unit outline inside the container, on bottom, unpainted.
typedef AIErr (*WallpaperOutlineBuilder)(AIArtHandle container, AIArtHandle* path);

AIErr wallpaper_p1_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_pm_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p2_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_cmm_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_cm_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p3_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p3lm_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p3ml_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p4_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p4m_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p4g_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);
AIErr wallpaper_p6m_generator(const wallpaper::Pt& P1, const wallpaper::Pt& P2, AIArtHandle parent, AIArtHandle* path);

AIErr wallpaper_p1(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p2(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_pm(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_pmm(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_pg(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_pmg(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_pgg(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_cm(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_cmm(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p3(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p3lm(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p3ml(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p4(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p4m(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p4g(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p6(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr wallpaper_p6m(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);

AIErr wallpaper_p1_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p2_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_pm_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_pmm_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_pg_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_pmg_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_cm_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_cmm_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p3_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p3lm_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p3ml_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p6m_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p4_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p4m_singleUnit(AIArtHandle container, AIArtHandle* path);
AIErr wallpaper_p4g_singleUnit(AIArtHandle container, AIArtHandle* path);

// One row of the dispatch table (the cell rules dispatch through cellRuleOf, CellCorners.h).
struct WallpaperBuilders {
    WallpaperGeneratorBuilder generator;
    WallpaperTileBuilder tile;
    WallpaperOutlineBuilder outline;
};
// The row of a group index, or null when the index names no group.
const WallpaperBuilders* wallpaperBuildersOf(int groupIndex);

// Dispatch by group index. An index outside 0-16 builds nothing and answers 0 (the out path is
// then null).
AIErr createGeneratorPath(const wallpaper::Pt& P1, const wallpaper::Pt& P2, int groupIndex, AIArtHandle parent,
                          AIArtHandle* path);
// By the record's `wallpaper`.
AIErr arrangeRawTile(AIArtHandle container, AIArtHandle* unit, const WallpaperPGParams& record);
AIErr createUnitOutlinePath(int groupIndex, AIArtHandle container, AIArtHandle* path);
