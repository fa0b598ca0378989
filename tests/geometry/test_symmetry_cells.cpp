// The cell, generator region, tile frame and unit outline of every group, as tables worked out by
// hand from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/SymmetryTiles.h"

using wallpaper::Pt;
using wallpaper::Rect;

namespace {

constexpr double r3 = 1.7320508075688772;
// The rules keep sqrt(3) to 16 digits; results agree with these hand values far beyond this.
constexpr double kTol = 1e-9;

WallpaperPGParams recordFor(int group, double oh, double ov, double sh, double sv) {
    WallpaperPGParams r{};
    r.wallpaper = static_cast<ai::int16>(group);
    r.clipOffsetH = static_cast<WallpaperClipReal>(oh);
    r.clipOffsetV = static_cast<WallpaperClipReal>(ov);
    r.clipSizeH = static_cast<WallpaperClipReal>(sh);
    r.clipSizeV = static_cast<WallpaperClipReal>(sv);
    return r;
}

void expectNear(Pt actual, Pt expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, kTol) << what << " y";
}

// Source L = 10, T = 40, R = 40, B = 20: w = 30, h = 20. Clip values exact in single precision too.
const Rect kSource = {10.0, 40.0, 40.0, 20.0};
constexpr double oh = 0.125, ov = -0.25, sh = 1.5, sv = 0.5;
constexpr double w = 30.0, h = 20.0;

struct CellCase {
    int group;
    Pt P1, P2;
};
const CellCase kCellCases[] = {
    // setPoints_TopLeft2BottomRright: (L + oh w, T + ov h), (x1 + sh w, y1 - sv h).
    {kWallpaper_p1, {10 + oh * w, 40 + ov * h}, {10 + oh * w + sh * w, 40 + ov * h - sv * h}},
    {kWallpaper_pgg, {10 + oh * w, 40 + ov * h}, {10 + oh * w + sh * w, 40 + ov * h - sv * h}},
    // setPoints_p2 and setPoints_cmm: twice the size.
    {kWallpaper_p2, {10 + oh * w, 40 + ov * h}, {10 + oh * w + 2 * sh * w, 40 + ov * h - 2 * sv * h}},
    {kWallpaper_cmm, {10 + oh * w, 40 + ov * h}, {10 + oh * w + 2 * sh * w, 40 + ov * h - 2 * sv * h}},
    // setPoints_cm: centred on the source's middle.
    {kWallpaper_cm, {25 + (oh - sh) * w, 40 + ov * h}, {25 + (oh - sh) * w + 2 * sh * w, 40 + ov * h - 2 * sv * h}},
    // setPoints_p3: both offsets in widths.
    {kWallpaper_p3, {25 + oh * w, 40 + 0.5 * w / r3 + ov * w}, {25 + oh * w, 40 + 0.5 * w / r3 + ov * w - (sh * w / r3 + sv * h)}},
    // p3m1 and p6 (equilateral cell): A at the left edge.
    {kWallpaper_p3lm, {10 + oh * w, 40 + w / r3 + ov * h}, {10 + oh * w, 40 + w / r3 + ov * h - (2 * sh * w / r3 + sv * h)}},
    {kWallpaper_p6, {10 + oh * w, 40 + w / r3 + ov * h}, {10 + oh * w, 40 + w / r3 + ov * h - (2 * sh * w / r3 + sv * h)}},
    // p31m (isosceles cell): A above the middle.
    {kWallpaper_p3ml, {25 + oh * w, 40 + 0.5 * w / r3 + ov * w},
     {25 + oh * w, 40 + 0.5 * w / r3 + ov * w - 2 * (0.5 * sh * w / r3 + sv * h)}},
    // setPoints_MaxSquare: the larger side, m = 30.
    {kWallpaper_p4, {10 + oh * w, 40 + ov * h}, {10 + oh * w + sh * 30, 40 + ov * h - sv * 30}},
    // setPoints_p4m: moved left by h; s = sh w + sv h = 55.
    {kWallpaper_p4m, {10 - h + oh * w, 40 + ov * h}, {10 - h + oh * w + 55, 40 + ov * h - 55}},
    {kWallpaper_p4g, {10 + oh * w, 40 + ov * h}, {10 + oh * w + 55, 40 + ov * h - 55}},
    // setPoints_p6m: s = sh w 4/sqrt(3) + sv h.
    {kWallpaper_p6m, {10 + oh * w, 40 + w * r3 + ov * h},
     {10 + oh * w + (sh * w * 4 / r3 + sv * h) * 0.25 / r3, 40 + w * r3 + ov * h - (sh * w * 4 / r3 + sv * h)}},
};

} // namespace

TEST(SymmetryCells, CornerRules) {
    for (const CellCase& c : kCellCases) {
        SCOPED_TRACE(wallpaperGroupName(c.group));
        Pt P1, P2;
        ASSERT_EQ(computeCellCorners(recordFor(c.group, oh, ov, sh, sv), kSource, &P1, &P2), kNoErr);
        expectNear(P1, c.P1, "P1");
        expectNear(P2, c.P2, "P2");
    }
}

// With the default clip values each generator region holds the whole source.
TEST(SymmetryCells, DefaultCellsHoldTheSource) {
    const Pt sourceCorners[] = {{10, 40}, {10, 20}, {40, 20}, {40, 40}};
    for (int group = 0; group < kWallpaperGroupCount; ++group) {
        SCOPED_TRACE(wallpaperGroupName(group));
        Pt P1, P2;
        ASSERT_EQ(computeCellCorners(recordFor(group, 0, 0, 1, 1), kSource, &P1, &P2), kNoErr);
        wallpaper::GroupGeometry g;
        ASSERT_TRUE(wallpaper::groupGeometry(group, P1, P2, &g));
        // Inside a convex polygon: on the inner side of every edge (either winding).
        double sign = 0.0;
        for (const Pt& p : sourceCorners) {
            for (int i = 0; i < g.region.polygon; ++i) {
                const Pt a = g.region.corner[i], b = g.region.corner[(i + 1) % g.region.polygon];
                const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                if (std::fabs(cross) < 1e-7)
                    continue; // on the edge
                if (sign == 0.0)
                    sign = cross;
                EXPECT_GT(cross * sign, 0.0) << "source corner (" << p.x << ", " << p.y << ") outside edge " << i;
            }
        }
    }
}

TEST(SymmetryCells, DamagedClipValuesReadAsDefaults) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    Pt expected1, expected2;
    ASSERT_EQ(computeCellCorners(recordFor(kWallpaper_p2, 0, 0, 1, 1), kSource, &expected1, &expected2), kNoErr);
    for (double bad : {nan, inf, -inf}) {
        for (int field = 0; field < 4; ++field) {
            SCOPED_TRACE("field " + std::to_string(field) + " = " + std::to_string(bad));
            double v[4] = {0, 0, 1, 1};
            v[field] = bad;
            Pt P1, P2;
            ASSERT_EQ(computeCellCorners(recordFor(kWallpaper_p2, v[0], v[1], v[2], v[3]), kSource, &P1, &P2), kNoErr);
            expectNear(P1, expected1, "P1");
            expectNear(P2, expected2, "P2");
        }
    }
}

// Only the double-precision builds store clip values large enough to overflow the corners.
#if KV_HOST_GEN != KV_GEN_CS6
TEST(SymmetryCells, CornersTooLargeToRepresentAreRefused) {
    const Pt untouched = {-1, -1};
    Pt P1 = untouched, P2 = untouched;
    EXPECT_EQ(computeCellCorners(recordFor(kWallpaper_p1, 1e307, 0, 1e307, 1), kSource, &P1, &P2), kBadParameterErr);
    expectNear(P1, untouched, "P1");
    expectNear(P2, untouched, "P2");
}
#endif

TEST(SymmetryCells, GroupIndexOutsideTheTableComputesNothing) {
    for (int group : {-1, 17, 20, 32767}) {
        SCOPED_TRACE(group);
        const Pt untouched = {123, 456};
        Pt P1 = untouched, P2 = untouched;
        EXPECT_EQ(computeCellCorners(recordFor(group, 0, 0, 1, 1), kSource, &P1, &P2), kNoErr);
        expectNear(P1, untouched, "P1");
        expectNear(P2, untouched, "P2");
    }
}

namespace {

// One cell for the region, frame and outline tables: P1 = (10, 50), P2 = (40, 30); W = 30, H = 20;
// for the triangle and hexagon groups A = (10, 50), d = 20, and the square side s = 30.
const Pt kP1 = {10, 50}, kP2 = {40, 30};
const double q = 10 * r3; // r3 d / 2

struct ShapeCase {
    int group;
    std::vector<Pt> region; // the polygon's corners, then any stored extra
    wallpaper::LatticeKind lattice;
    std::vector<Pt> frame;
    std::vector<Pt> outline;
};

const std::vector<Pt> kCellRect = {{10, 50}, {10, 30}, {40, 30}, {40, 50}};
const std::vector<Pt> kHexFrame = {{10, 70}, {10 - q, 40}, {10, 30}, {10 + q, 40}};
const std::vector<Pt> kHexOutline = {{10 - q, 40}, {10, 30}, {10 + q, 40}, {10 + q, 60}, {10, 70}, {10 - q, 60}};
const std::vector<Pt> kSquareFrame = {{-20, 80}, {-20, 20}, {40, 20}, {40, 80}};

std::vector<Pt> rect(double left, double right, double bottom, double top) {
    return {{left, top}, {left, bottom}, {right, bottom}, {right, top}};
}

const wallpaper::LatticeKind kRect = wallpaper::LatticeKind::Rectangle;
const wallpaper::LatticeKind kDiamond = wallpaper::LatticeKind::Diamond;
const wallpaper::LatticeKind kHex = wallpaper::LatticeKind::Hexagon;

const ShapeCase kShapes[] = {
    {kWallpaper_p1, kCellRect, kRect, kCellRect, kCellRect},
    {kWallpaper_p2, {{10, 50}, {10, 30}, {40, 50}}, kRect, kCellRect, kCellRect},
    {kWallpaper_pm, kCellRect, kRect, rect(10, 40, 30, 70), rect(10, 40, 30, 70)},
    {kWallpaper_pmm, kCellRect, kRect, rect(-20, 40, 30, 70), rect(-20, 40, 30, 70)},
    {kWallpaper_pg, kCellRect, kRect, rect(10, 70, 10, 50), rect(10, 70, 10, 50)},
    {kWallpaper_pmg, kCellRect, kRect, rect(10, 70, -10, 70), rect(10, 70, -10, 70)},
    {kWallpaper_pgg, kCellRect, kRect, rect(10, 70, 10, 50), rect(10, 70, 10, 50)},
    {kWallpaper_cm, {{10, 50}, {25, 30}, {40, 50}}, kDiamond, {{10, 50}, {25, 30}, {40, 50}, {25, 70}},
     {{10, 50}, {25, 30}, {40, 50}, {25, 70}}},
    {kWallpaper_cmm, {{10, 50}, {10, 30}, {40, 50}}, kDiamond, {{-20, 50}, {10, 30}, {40, 50}, {10, 70}},
     {{-20, 50}, {10, 30}, {40, 50}, {10, 70}}},
    {kWallpaper_p3, {{10, 50}, {10 - q, 40}, {10, 30}, {10 + q, 40}}, kHex, kHexFrame, kHexOutline},
    {kWallpaper_p3lm, {{10, 50}, {10, 30}, {10 + q, 40}}, kHex, kHexFrame, kHexOutline},
    {kWallpaper_p3ml, {{10, 50}, {10 - q, 40}, {10 + q, 40}}, kHex, kHexFrame, kHexOutline},
    {kWallpaper_p4, {{10, 50}, {10, 20}, {40, 20}, {40, 50}}, kRect, kSquareFrame, kSquareFrame},
    {kWallpaper_p4m, {{10, 50}, {40, 20}, {40, 50}}, kRect, kSquareFrame, kSquareFrame},
    {kWallpaper_p4g, {{10, 50}, {10, 20}, {40, 50}}, kRect, kSquareFrame, kSquareFrame},
    {kWallpaper_p6, {{10, 50}, {10, 30}, {10 + q, 40}}, kHex, kHexFrame, kHexOutline},
    // p6m: the triangle A, B0, M and, stored only, the turned B0.
    {kWallpaper_p6m, {{10, 50}, {10, 30}, {10 + q / 2, 35}, {10 + q, 40}}, kHex, kHexFrame, kHexOutline},
};

} // namespace

TEST(SymmetryCells, GeneratorRegionFrameAndOutline) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(wallpaperGroupName(c.group));
        wallpaper::GroupGeometry g;
        ASSERT_TRUE(wallpaper::groupGeometry(c.group, kP1, kP2, &g));
        ASSERT_EQ(g.region.stored, static_cast<int>(c.region.size()));
        EXPECT_EQ(g.region.polygon, c.group == kWallpaper_p6m ? 3 : g.region.stored);
        for (int i = 0; i < g.region.stored; ++i)
            expectNear(g.region.corner[i], c.region[i], "corner " + std::to_string(i));
        EXPECT_EQ(static_cast<int>(g.frame.kind), static_cast<int>(c.lattice));
        for (int i = 0; i < 4; ++i)
            expectNear(g.frame.q[i], c.frame[i], "frame point " + std::to_string(i));
        ASSERT_EQ(g.outline.count, static_cast<int>(c.outline.size()));
        for (int i = 0; i < g.outline.count; ++i)
            expectNear(g.outline.p[i], c.outline[i], "outline corner " + std::to_string(i));
        wallpaper::LatticeKind kind;
        ASSERT_TRUE(wallpaper::latticeKindOf(c.group, &kind));
        EXPECT_EQ(static_cast<int>(kind), static_cast<int>(c.lattice));
    }
}

// p4 uses only the width of its square cell.
TEST(SymmetryCells, P4IgnoresTheVerticalSize) {
    wallpaper::GroupGeometry a, b;
    ASSERT_TRUE(wallpaper::groupGeometry(kWallpaper_p4, kP1, kP2, &a));
    ASSERT_TRUE(wallpaper::groupGeometry(kWallpaper_p4, kP1, {kP2.x, kP2.y - 77}, &b));
    for (int i = 0; i < 4; ++i) {
        expectNear(a.region.corner[i], b.region.corner[i], "corner " + std::to_string(i));
        expectNear(a.frame.q[i], b.frame.q[i], "frame point " + std::to_string(i));
    }
}

TEST(SymmetryCells, UnitFrameShapes) {
    const ai::int16 expected[kWallpaperGroupCount] = {0, 0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 2, 0, 0, 0, 2, 2};
    for (int group = 0; group < kWallpaperGroupCount; ++group)
        EXPECT_EQ(unitFrameShapeOf(group), expected[group]) << wallpaperGroupName(group);
}
