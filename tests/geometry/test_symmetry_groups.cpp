// The 17 plane symmetry groups as the pure builders make them: each tile has the symmetry of the
// group it is named after (read from its maps alone), its copies fill the lattice cell without
// overlaps, the lattice fill covers an extent without holes, and the unit outline matches the frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/test_symmetry_probe.h"
#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/LatticePlan.h"
#include "live/wallpaper/SymmetryTiles.h"

using wallpaper::GroupGeometry;
using wallpaper::Pt;
using wallpaper::Rect;

namespace {

WallpaperPGParams recordFor(int group, double oh, double ov, double sh, double sv) {
    WallpaperPGParams r{};
    r.wallpaper = static_cast<ai::int16>(group);
    r.clipOffsetH = static_cast<WallpaperClipReal>(oh);
    r.clipOffsetV = static_cast<WallpaperClipReal>(ov);
    r.clipSizeH = static_cast<WallpaperClipReal>(sh);
    r.clipSizeV = static_cast<WallpaperClipReal>(sv);
    return r;
}

GroupGeometry geometryFor(const WallpaperPGParams& record, const Rect& source) {
    Pt P1, P2;
    EXPECT_EQ(computeCellCorners(record, source, &P1, &P2), kNoErr);
    GroupGeometry g;
    EXPECT_TRUE(wallpaper::groupGeometry(record.wallpaper, P1, P2, &g));
    return g;
}

std::vector<Pt> unitPolygon(const GroupGeometry& g) {
    return std::vector<Pt>(g.region.corner, g.region.corner + g.region.polygon);
}

std::vector<Pt> mapped(const std::vector<Pt>& polygon, const wallpaper::Affine& m) {
    std::vector<Pt> out;
    for (const Pt& p : polygon)
        out.push_back(wallpaper::apply(m, p));
    return out;
}

// Every group once, with the rotation order that, with the name, the probe must read.
struct GroupCase {
    int index;
    const char* name;
    int rotationOrder;
};
const GroupCase kGroups[] = {
    {0, "p1", 1},   {1, "p2", 2},   {2, "pm", 1},    {3, "pmm", 2},  {4, "pg", 1},  {5, "pmg", 2},
    {6, "pgg", 2},  {7, "cm", 1},   {8, "cmm", 2},   {9, "p3", 3},   {10, "p3m1", 3}, {11, "p31m", 3},
    {12, "p4", 4},  {13, "p4m", 4}, {14, "p4g", 4},  {15, "p6", 6},  {16, "p6m", 6},
};

// Two cells per group: the source's default cell and one moved and stretched by the clip values.
struct CellCase {
    const char* label;
    Rect source;
    double oh, ov, sh, sv;
};
const CellCase kCells[] = {
    {"default clip", {10.0, 50.0, 40.0, 30.0}, 0.0, 0.0, 1.0, 1.0},
    {"offset and stretched", {-25.0, 12.0, 20.0, -3.0}, 0.35, -0.6, 1.7, 0.45},
};

// Sample points closer than this to a copy's edge are skipped: they lie on shared edges.
constexpr double kEdgeClearance = 1e-7;
constexpr int kSamplesPerSide = 23;

} // namespace

TEST(SymmetryGroups, EveryTileHasTheSymmetryOfItsGroup) {
    for (const CellCase& cell : kCells) {
        for (const GroupCase& gc : kGroups) {
            SCOPED_TRACE(std::string(gc.name) + ", " + cell.label);
            const GroupGeometry g = geometryFor(recordFor(gc.index, cell.oh, cell.ov, cell.sh, cell.sv), cell.source);
            const probe::Pattern pattern = probe::patternOf(g);
            const probe::Reading r = probe::read(pattern);
            EXPECT_EQ(r.fault, "");
            EXPECT_EQ(r.group, gc.name);
            EXPECT_EQ(r.rotationOrder, gc.rotationOrder);
            EXPECT_STREQ(wallpaperGroupName(gc.index), gc.name);
            // The copies fill one lattice cell exactly (they do not coincide, see the fault above).
            EXPECT_NEAR(probe::coverageRatio(pattern, probe::polygonArea(unitPolygon(g))), 1.0, 1e-9);
        }
    }
}

// p3m1 and p31m differ only in where their three-fold centres lie: on mirrors for p3m1, off them
// (at the tile's centre A) for p31m. The construction that once carried index 10 is the one
// index 11 carries now, so this also shows that it was p31m.
TEST(SymmetryGroups, ThreeFoldCentresLieOnMirrorsOnlyInP3m1) {
    const Rect source = {0.0, 20.0, 30.0, 0.0};
    const probe::Reading p3m1 = probe::read(probe::patternOf(geometryFor(recordFor(kWallpaper_p3lm, 0, 0, 1, 1), source)));
    const probe::Reading p31m = probe::read(probe::patternOf(geometryFor(recordFor(kWallpaper_p3ml, 0, 0, 1, 1), source)));
    EXPECT_TRUE(p3m1.mirrors);
    EXPECT_TRUE(p3m1.turnCentresOnMirrors);
    EXPECT_TRUE(p31m.mirrors);
    EXPECT_FALSE(p31m.turnCentresOnMirrors);
}

TEST(SymmetryGroups, LatticeFillCoversTheExtentWithoutHolesOrOverlaps) {
    for (const CellCase& cell : kCells) {
        for (const GroupCase& gc : kGroups) {
            SCOPED_TRACE(std::string(gc.name) + ", " + cell.label);
            const GroupGeometry g = geometryFor(recordFor(gc.index, cell.oh, cell.ov, cell.sh, cell.sv), cell.source);
            const std::vector<Pt> unit = unitPolygon(g);
            std::vector<std::vector<Pt>> tile;
            tile.push_back(unit);
            for (int i = 0; i < g.tile.count; ++i)
                tile.push_back(mapped(unit, wallpaper::copyMap(g.tile, i)));

            // An extent a few tiles across, off the lattice, that does not contain the tile itself.
            const Pt a = g.region.corner[0];
            const double span = std::fabs(g.frame.q[2].x - g.frame.q[0].x) + std::fabs(g.frame.q[2].y - g.frame.q[0].y);
            wallpaper::LatticeRequest request;
            request.frame = g.frame;
            request.extent = {a.x + 0.37 * span, a.y - 1.13 * span, a.x + 3.71 * span, a.y - 3.9 * span};
            std::vector<wallpaper::LatticeCopy> copies;
            ASSERT_EQ(wallpaper::planLattice(request, &copies), kNoErr);
            ASSERT_FALSE(copies.empty());

            std::vector<std::vector<Pt>> placed;
            for (const wallpaper::LatticeCopy& c : copies)
                for (const std::vector<Pt>& poly : tile)
                    placed.push_back(mapped(poly, wallpaper::translation(c.dx, c.dy)));

            const Rect& e = request.extent;
            int holes = 0, overlaps = 0, checked = 0;
            for (int i = 0; i < kSamplesPerSide; ++i) {
                for (int j = 0; j < kSamplesPerSide; ++j) {
                    const Pt p = {e.left + (e.right - e.left) * (i + 0.5 + 0.3137 * std::sin(7.0 * j)) / kSamplesPerSide,
                                  e.bottom + (e.top - e.bottom) * (j + 0.5 + 0.2718 * std::cos(5.0 * i)) / kSamplesPerSide};
                    int inside = 0;
                    bool onEdge = false;
                    for (const std::vector<Pt>& poly : placed) {
                        if (probe::distanceToBoundary(poly, p) < kEdgeClearance * span) {
                            onEdge = true;
                            break;
                        }
                        inside += probe::containsPoint(poly, p) ? 1 : 0;
                    }
                    if (onEdge)
                        continue;
                    ++checked;
                    holes += inside == 0;
                    overlaps += inside > 1;
                }
            }
            EXPECT_GT(checked, kSamplesPerSide * kSamplesPerSide * 9 / 10);
            EXPECT_EQ(holes, 0);
            EXPECT_EQ(overlaps, 0);
        }
    }
}

// The outline marks exactly the tile: same shape as the frame, the tile's copies inside it, and
// their areas adding up to its area.
TEST(SymmetryGroups, UnitOutlineMatchesTheTileAndItsFrame) {
    for (const GroupCase& gc : kGroups) {
        SCOPED_TRACE(gc.name);
        const CellCase& cell = kCells[1];
        const GroupGeometry g = geometryFor(recordFor(gc.index, cell.oh, cell.ov, cell.sh, cell.sv), cell.source);
        const std::vector<Pt> outline(g.outline.p, g.outline.p + g.outline.count);
        const std::vector<Pt> unit = unitPolygon(g);
        const double unitArea = probe::polygonArea(unit);
        EXPECT_NEAR(probe::polygonArea(outline), unitArea * (g.tile.count + 1), 1e-7 * unitArea);
        for (int i = -1; i < g.tile.count; ++i) {
            const std::vector<Pt> copy = i < 0 ? unit : mapped(unit, wallpaper::copyMap(g.tile, i));
            for (const Pt& p : copy)
                EXPECT_TRUE(probe::containsPoint(outline, p) || probe::distanceToBoundary(outline, p) < 1e-9)
                    << "copy " << i << " vertex (" << p.x << ", " << p.y << ")";
        }
        // Every frame point is an outline vertex.
        for (const Pt& q : g.frame.q) {
            double nearest = 1e300;
            for (const Pt& p : outline)
                nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
            EXPECT_LT(nearest, 1e-9) << "frame point (" << q.x << ", " << q.y << ")";
        }
    }
}

// The tile as first designed for pg and pmg covered half of its frame: the lattice, stepping by
// the whole frame, left a checkerboard of holes. Their first copies are still the designed ones;
// the copies after them fill the rest of the frame.
TEST(SymmetryGroups, PgAndPmgTilesFillTheirFrames) {
    struct Case {
        int index;
        int designedCopies;
    };
    for (const Case& c : {Case{kWallpaper_pg, 1}, Case{kWallpaper_pmg, 3}}) {
        SCOPED_TRACE(wallpaperGroupName(c.index));
        GroupGeometry g = geometryFor(recordFor(c.index, 0, 0, 1, 1), kCells[0].source);
        const double unitArea = probe::polygonArea(unitPolygon(g));
        EXPECT_NEAR(probe::coverageRatio(probe::patternOf(g), unitArea), 1.0, 1e-9);
        g.tile.count = c.designedCopies;
        EXPECT_NEAR(probe::coverageRatio(probe::patternOf(g), unitArea), 0.5, 1e-9);
    }
}

TEST(SymmetryGroups, TileStructure) {
    struct Case {
        int index;
        int copies;
        bool makesGroup;
        bool unitOpposite;
    };
    const Case cases[] = {
        {kWallpaper_p1, 0, false, false},  {kWallpaper_p2, 1, true, false},   {kWallpaper_pmm, 3, true, false},
        {kWallpaper_pg, 3, true, false},   {kWallpaper_pmg, 7, true, false},  {kWallpaper_p3lm, 5, true, false},
        {kWallpaper_p4g, 7, true, false},  {kWallpaper_p6, 5, true, false},   {kWallpaper_p6m, 11, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wallpaperGroupName(c.index));
        const GroupGeometry g = geometryFor(recordFor(c.index, 0, 0, 1, 1), kCells[0].source);
        EXPECT_EQ(g.tile.count, c.copies);
        EXPECT_EQ(g.tile.makesGroup, c.makesGroup);
        EXPECT_EQ(g.tile.unitPlacedOpposite, c.unitOpposite);
        for (int i = 0; i < g.tile.count; ++i)
            EXPECT_LT(g.tile.step[i].source, i) << "copy " << i << " duplicates a later copy";
    }
}

TEST(SymmetryGroups, IndexesOutsideTheTableBuildNothing) {
    for (int index : {-1, 17, 20, 32767, -32768}) {
        SCOPED_TRACE(index);
        GroupGeometry g;
        EXPECT_FALSE(wallpaper::groupGeometry(index, {0, 10}, {10, 0}, &g));
        wallpaper::TileRecipe recipe;
        const Pt corners[wallpaper::kMaxGeneratorCorners] = {};
        EXPECT_FALSE(wallpaper::tileRecipe(index, corners, &recipe));
        wallpaper::TileFrame frame;
        EXPECT_FALSE(wallpaper::tileFrame(index, corners, &frame));
        EXPECT_EQ(unitFrameShapeOf(index), -1);
        EXPECT_EQ(wallpaperGroupName(index), nullptr);
        EXPECT_EQ(cellRuleOf(index), nullptr);
    }
}
