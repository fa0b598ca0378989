// The group builders making art through the host suites: the tile and its repetition, read back
// from the document, have the symmetry of the group they are named after and cover the extent;
// the generator path, the tile's stacking and the unit outline are as the builders promise, and
// stored values outside the tables build nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/KelvaraSuites.h"
#include "geometry/test_symmetry_probe.h"
#include "geometry/test_symmetry_scene.h"
#include "khost/TestingDocument.h"
#include "live/wallpaper/SymmetryGroups.h"
#include "live/wallpaper/SymmetryTiles.h"
#include "live/wallpaper/WallpaperBuildState.h"

using scene::children;
using scene::pathsUnder;
using scene::pointsOf;
using wallpaper::Pt;
using wallpaper::Rect;

namespace {

// Sides run left, top, right, bottom, so the source is 33 wide and 24.5 high. Unequal sides let a
// mix-up of width and height show in the results.
const Rect kSource = {-12.0, 31.0, 21.0, 6.5};

// The map taking the unit's path onto another path, checked on every point.
bool mapOnto(const std::vector<Pt>& unit, const std::vector<Pt>& copy, wallpaper::Affine* map, double tol) {
    // The counts are checked before the raw pointers go to mapFromPoints, which gets no sizes. On
    // a mismatch *map stays unwritten, so callers may use it only after true.
    if (unit.size() != copy.size() || unit.size() < 3)
        return false;
    *map = probe::mapFromPoints(unit.data(), copy.data());
    // Three point pairs already settle an affine map, so only corners from the fourth on put the
    // fit to a real test.
    for (std::size_t i = 0; i < unit.size(); ++i) {
        const Pt p = wallpaper::apply(*map, unit[i]);
        if (std::fabs(p.x - copy[i].x) > tol || std::fabs(p.y - copy[i].y) > tol)
            return false;
    }
    return true;
}

// Zero for parallel vectors; divided by both lengths it is the sine of the angle between them,
// which is how the lattice search below uses it.
double cross(Pt a, Pt b) { return a.x * b.y - a.y * b.x; }
double norm(Pt a) { return std::hypot(a.x, a.y); }

class SymmetryArt : public scene::WallpaperScene {};

} // namespace

// Works backwards from the finished art: the tile's paths give the maps of the unit, the
// repetitions give the lattice, and the probe names the group from these alone. A grid of sample
// points then checks that the extent is covered once.
TEST_F(SymmetryArt, TilesAndTheirRepetitionShowTheirGroup) {
    const double tol = scene::artTolerance();
    for (int group = 0; group < kWallpaperGroupCount; ++group) {
        SCOPED_TRACE(wallpaperGroupName(group));
        khost::testdoc::open();
        // A new container for each group, so that children(container) below lists only this
        // group's tile and repetitions.
        container = khost::testdoc::addGroup(nullptr, "container");
        WallpaperPGParams record = recordFor(group, 0.2, -0.1, 1.1, 0.8);
        // Must come before tileFrame: building the unit also fills gGeneratorPt, from which the
        // frame and the extent are worked out.
        const AIArtHandle unit = makeUnit(record, kSource);
        ASSERT_NE(unitPath, nullptr);
        const std::vector<Pt> unitPoints = pointsOf(unitPath);

        // An extent two to three tiles across beside the tile.
        wallpaper::TileFrame frame;
        ASSERT_TRUE(wallpaper::tileFrame(group, gGeneratorPt, &frame));
        // Width plus height of the frame's diagonal from q[0] to q[2]. A 30 by 20 rectangle gives
        // 50, and with its first corner at (10, 50) the extent then runs from 30 to 155 across and
        // from 35 down to -80.
        const double size = std::fabs(frame.q[2].x - frame.q[0].x) + std::fabs(frame.q[2].y - frame.q[0].y);
        const Pt a = gGeneratorPt[0];
        const AIRealRect extent = {static_cast<AIReal>(a.x + 0.4 * size), static_cast<AIReal>(a.y - 0.3 * size),
                                   static_cast<AIReal>(a.x + 2.9 * size), static_cast<AIReal>(a.y - 2.6 * size)};
        gExtBoundsPtr = &extent;

        // The handle goes in as the unit and comes back as the tile, so the unit is kept under its
        // own name for the comparison below.
        AIArtHandle tile = unit;
        ASSERT_EQ(arrangeRawTile(container, &tile, record), kNoErr);
        // The builder reads the extent through this global, but extent itself lives only for one
        // pass of the loop.
        gExtBoundsPtr = nullptr;
        // In p1 the generator region already is the whole tile frame, so the unit serves as its
        // own tile; other groups must come back with a different handle.
        EXPECT_EQ(tile == unit, group == kWallpaper_p1);

        // The unit's copies, from the tile's paths.
        probe::Pattern pattern;
        // Scales with the precision of the host's coordinates but never drops below 1e-6.
        pattern.tolerance = std::max(1e-6, 50 * tol);
        pattern.origin = a;
        const std::vector<AIArtHandle> tilePaths = pathsUnder(tile);
        for (AIArtHandle path : tilePaths) {
            // The unit's own path is among these and yields the identity; the other maps are the
            // turns, reflections and glides that fill the tile.
            wallpaper::Affine m;
            ASSERT_TRUE(mapOnto(unitPoints, pointsOf(path), &m, 10 * tol)) << "a tile path is no copy of the unit";
            pattern.copies.push_back(m);
        }
        // The lattice, from the repetitions of the tile: each a plain move of the whole tile. The
        // tile itself is left out (the pipeline disposes of it); a repetition may lie on it.
        const std::vector<Pt> tileFirst = pointsOf(tilePaths[0]);
        std::vector<Pt> moves;
        std::vector<std::vector<Pt>> polygons;
        for (AIArtHandle copy : children(container)) {
            if (copy == tile)
                continue;
            const std::vector<AIArtHandle> paths = pathsUnder(copy);
            ASSERT_EQ(paths.size(), tilePaths.size());
            // The move is read off one point, then every point of every path must show the same
            // one. A turned or mirrored repetition would fail here. The comparison relies on
            // duplicates keeping the order of paths and points.
            const Pt move = {pointsOf(paths[0])[0].x - tileFirst[0].x, pointsOf(paths[0])[0].y - tileFirst[0].y};
            for (std::size_t i = 0; i < paths.size(); ++i) {
                const std::vector<Pt> placed = pointsOf(paths[i]), original = pointsOf(tilePaths[i]);
                for (std::size_t k = 0; k < placed.size(); ++k) {
                    ASSERT_NEAR(placed[k].x - original[k].x, move.x, 10 * tol);
                    ASSERT_NEAR(placed[k].y - original[k].y, move.y, 10 * tol);
                }
                // Kept even when the repetition lies on the tile, since it still covers part of
                // the extent.
                polygons.push_back(placed);
            }
            // A repetition lying on the tile has a move of about zero. It would win as the
            // shortest step and leave no usable lattice direction.
            if (norm(move) > 1e3 * tol)
                moves.push_back(move);
        }
        ASSERT_GE(moves.size(), 4u);
        Pt step1 = moves[0];
        for (const Pt& m : moves)
            if (norm(m) < norm(step1))
                step1 = m;
        // Zero length stands for "none found yet". The shortest move not parallel to step1 is
        // wanted: with step1 = (0, -20), the move (0, -40) has cross product 0 and is passed over,
        // while (30, 0) gives 600 against a limit of 0.6 and is taken.
        Pt step2 = {0, 0};
        for (const Pt& m : moves)
            if (std::fabs(cross(step1, m)) > 1e-3 * norm(step1) * norm(m) && (norm(step2) == 0 || norm(m) < norm(step2)))
                step2 = m;
        pattern.step1 = step1;
        pattern.step2 = step2;

        // Nothing in the pattern tells which group was built, so the name read here is independent
        // of the one expected.
        const probe::Reading r = probe::read(pattern);
        EXPECT_EQ(r.fault, "");
        EXPECT_EQ(r.group, wallpaperGroupName(group));

        // Every sample point of the extent lies in exactly one placed copy of the unit.
        constexpr int kSamples = 19;
        int holes = 0, overlaps = 0;
        for (int i = 0; i < kSamples; ++i)
            for (int j = 0; j < kSamples; ++j) {
                // The fractions keep all 361 points strictly inside the extent, and as they differ
                // the grid does not sit evenly about its middle.
                const Pt p = {extent.left + (extent.right - extent.left) * (i + 0.43) / kSamples,
                              extent.bottom + (extent.top - extent.bottom) * (j + 0.61) / kSamples};
                int inside = 0;
                bool edge = false;
                for (const std::vector<Pt>& poly : polygons) {
                    // Close to a side, rounding decides whether a point counts as inside, so
                    // neighbouring copies could both claim it or both miss it. Such points are
                    // left out of both counts.
                    edge = edge || probe::distanceToBoundary(poly, p) < 1e3 * tol;
                    inside += probe::containsPoint(poly, p);
                }
                if (edge)
                    continue;
                // Totals are checked after the loops, so a bad tiling reports two numbers instead
                // of a message for each point.
                holes += inside == 0;
                overlaps += inside > 1;
            }
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(overlaps, 0);
    }
}

TEST_F(SymmetryArt, GeneratorPathIsTheClosedRegionOnTopOfItsParent) {
    for (int group = 0; group < kWallpaperGroupCount; ++group) {
        SCOPED_TRACE(wallpaperGroupName(group));
        const WallpaperPGParams record = recordFor(group);
        container = khost::testdoc::addGroup(nullptr);
        // Added first so that there is something for the unit to be placed above; the front of the
        // child list is the top of the stack.
        AIArtHandle earlier = khost::testdoc::addPath({{0, 0}, {1, 1}}, false, container);
        const AIArtHandle unit = makeUnit(record, kSource);
        ASSERT_NE(unitPath, nullptr);
        EXPECT_EQ(children(container).front(), unit);
        EXPECT_EQ(children(container).back(), earlier);
        wallpaper::GeneratorKind kind;
        ASSERT_TRUE(wallpaper::generatorKindOf(group, &kind));
        wallpaper::Pt P1, P2;
        // Same record and source as the unit, so the pure geometry functions give the corners the
        // path should have.
        ASSERT_EQ(computeCellCorners(record, kSource, &P1, &P2), kNoErr);
        const wallpaper::GeneratorRegion region = wallpaper::generatorRegion(kind, P1, P2);
        const auto segments = khost::testdoc::segments(unitPath);
        ASSERT_EQ(static_cast<int>(segments.size()), region.polygon);
        for (int i = 0; i < region.polygon; ++i) {
            EXPECT_NEAR(segments[i].p.h, region.corner[i].x, scene::artTolerance() * 100);
            EXPECT_NEAR(segments[i].p.v, region.corner[i].y, scene::artTolerance() * 100);
            // A handle lying on its anchor leaves the side straight.
            EXPECT_EQ(segments[i].in.h, segments[i].p.h);
            EXPECT_EQ(segments[i].out.v, segments[i].p.v);
        }
        // stored can exceed polygon: p6m draws three corners but keeps a fourth in gGeneratorPt.
        // The tolerance is tighter than above because these corners have not passed through the
        // host's coordinates.
        for (int i = 0; i < region.stored; ++i)
            EXPECT_NEAR(gGeneratorPt[i].x, region.corner[i].x, 1e-9);
        AIBoolean closed = false;
        sAIPath->GetPathClosed(unitPath, &closed);
        EXPECT_TRUE(closed);
    }
}

TEST_F(SymmetryArt, GeneratorWithoutParentOnlyStoresItsCorners) {
    const std::string before = khost::testdoc::describe();
    // A non-null start value, never dereferenced here, proves that the builder writes null itself;
    // the -1 corner likewise rules out a stale match.
    AIArtHandle path = reinterpret_cast<AIArtHandle>(1);
    gGeneratorPt[0] = {-1, -1};
    // For p1 the corners run (5, 9), (5, 2), (8, 2), (8, 9), hence x = 5 at index 0 and y = 2 at
    // index 2.
    ASSERT_EQ(createGeneratorPath({5, 9}, {8, 2}, kWallpaper_p1, nullptr, &path), kNoErr);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(gGeneratorPt[0].x, 5);
    EXPECT_EQ(gGeneratorPt[2].y, 2);
    EXPECT_EQ(khost::testdoc::describe(), before);
}

// The unit joins its tile on top (p6m: at the bottom), copies go on top; with reverseUnitOrder_f
// everything the other way round.
TEST_F(SymmetryArt, UnitPlacementInsideItsTile) {
    struct Case {
        int group;
        bool reverse;
        bool unitOnTop;
    };
    const Case cases[] = {
        {kWallpaper_p2, false, true},   {kWallpaper_p2, true, false},  {kWallpaper_p4g, false, true},
        {kWallpaper_p4g, true, false},  {kWallpaper_p6m, false, false}, {kWallpaper_p6m, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(wallpaperGroupName(c.group)) + (c.reverse ? " reversed" : ""));
        WallpaperPGParams record = recordFor(c.group);
        // A single unit needs no extent, so gExtBoundsPtr is not set here.
        record.extent = kWallpaperExtentSingleUnit;
        record.reverseUnitOrder_f = c.reverse;
        const AIArtHandle unit = makeUnit(record, kSource);
        AIArtHandle tile = unit;
        ASSERT_EQ(arrangeRawTile(container, &tile, record), kNoErr);
        const std::vector<AIArtHandle> inTile = children(tile);
        // With two or more children front and back are different art, so the next two checks put
        // the unit at exactly one end.
        ASSERT_GE(inTile.size(), 2u);
        EXPECT_EQ(inTile.front() == unit, c.unitOnTop);
        EXPECT_EQ(inTile.back() == unit, !c.unitOnTop);
        EXPECT_EQ(children(container).front(), tile);
    }
}

TEST_F(SymmetryArt, UnitOutlineIsAnUnpaintedClosedPathAtTheBottom) {
    for (int group = 0; group < kWallpaperGroupCount; ++group) {
        SCOPED_TRACE(wallpaperGroupName(group));
        const WallpaperPGParams record = recordFor(group, -0.3, 0.25, 0.9, 1.2);
        container = khost::testdoc::addGroup(nullptr);
        // Called for its side effects: createUnitOutlinePath is given no corners and depends on
        // those left in gGeneratorPt, and the unit gives the outline something to lie beneath.
        makeUnit(record, kSource);
        AIArtHandle outline = nullptr;
        ASSERT_EQ(createUnitOutlinePath(group, container, &outline), kNoErr);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(children(container).back(), outline);
        wallpaper::OutlineKind kind;
        ASSERT_TRUE(wallpaper::outlineKindOf(group, &kind));
        const wallpaper::UnitOutline expected = wallpaper::unitOutline(kind, gGeneratorPt);
        const std::vector<Pt> points = pointsOf(outline);
        // Four corners for rectangle and diamond lattices, six for hexagonal ones.
        ASSERT_EQ(static_cast<int>(points.size()), expected.count);
        for (int i = 0; i < expected.count; ++i) {
            EXPECT_NEAR(points[i].x, expected.p[i].x, 100 * scene::artTolerance());
            EXPECT_NEAR(points[i].y, expected.p[i].y, 100 * scene::artTolerance());
        }
        const AIPathStyle style = khost::testdoc::style(outline);
        EXPECT_FALSE(style.fillPaint);
        EXPECT_FALSE(style.strokePaint);
        EXPECT_FALSE(style.clip);
        AIBoolean closed = false;
        sAIPath->GetPathClosed(outline, &closed);
        EXPECT_TRUE(closed);
    }
}

TEST_F(SymmetryArt, GroupIndexesOutsideTheTableBuildNothing) {
    const AIArtHandle unit = makeUnit(recordFor(kWallpaper_p4), kSource);
    const std::string before = khost::testdoc::describe();
    // 17 is the first index past the table; the last two are the limits of the 16-bit field that
    // stores the group.
    for (int index : {-1, 17, 20, 32767, -32768}) {
        SCOPED_TRACE(index);
        WallpaperPGParams record = recordFor(index);
        // Seeded with the unit to tell two behaviours apart: the path builders reset their output
        // to null, while arrangeRawTile leaves the handle as it was. Neither reports an error.
        AIArtHandle path = unit;
        EXPECT_EQ(createGeneratorPath({0, 10}, {10, 0}, index, container, &path), kNoErr);
        EXPECT_EQ(path, nullptr);
        AIArtHandle tile = unit;
        EXPECT_EQ(arrangeRawTile(container, &tile, record), kNoErr);
        EXPECT_EQ(tile, unit);
        path = unit;
        EXPECT_EQ(createUnitOutlinePath(index, container, &path), kNoErr);
        EXPECT_EQ(path, nullptr);
        EXPECT_EQ(wallpaperBuildersOf(index), nullptr);
    }
    EXPECT_EQ(khost::testdoc::describe(), before);
}

// A failing host call ends the builder with that call's code.
TEST_F(SymmetryArt, HostFailuresArePassedUp) {
    struct Case {
        const char* operation;
        // Which call of the operation fails; 3 lets two duplicates succeed first, so the failure
        // strikes a half-built tile.
        int nth;
        int group;
        int builder; // 0 generator, 1 tile, 2 outline
    };
    const Case cases[] = {
        {"AIArt.NewArt", 1, kWallpaper_p3, 0},          {"AIPath.SetPathSegments", 1, kWallpaper_cm, 0},
        {"AIPath.SetPathClosed", 1, kWallpaper_p6m, 0}, {"AIArt.NewArt", 1, kWallpaper_pmm, 1},
        {"AIArt.DuplicateArt", 3, kWallpaper_p4m, 1},   {"AITransformArt.TransformArt", 2, kWallpaper_p6, 1},
        {"AIArt.ReorderArt", 1, kWallpaper_pgg, 1},     {"AIPathStyle.SetPathStyle", 1, kWallpaper_pmg, 2},
    };
    constexpr AIErr kInjected = 'TEST';
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " in " + wallpaperGroupName(c.group));
        WallpaperPGParams record = recordFor(c.group);
        record.extent = kWallpaperExtentSingleUnit;
        wallpaper::Pt P1, P2;
        ASSERT_EQ(computeCellCorners(record, kSource, &P1, &P2), kNoErr);
        // Built before the failure is armed, as making the unit goes through the same host
        // operations and would run into it.
        const AIArtHandle unit = makeUnit(record, kSource);
        host->failCall(c.operation, kInjected, c.nth);
        // Only the tile builder reads this as input; for the other two it is purely an output.
        AIArtHandle out = unit;
        AIErr err = kNoErr;
        if (c.builder == 0)
            err = createGeneratorPath(P1, P2, c.group, container, &out);
        else if (c.builder == 1)
            err = arrangeRawTile(container, &out, record);
        else
            err = createUnitOutlinePath(c.group, container, &out);
        EXPECT_EQ(err, kInjected);
    }
}
