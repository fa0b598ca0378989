// The lattice fill through the host suites: the stacking of rows and columns, the unit offset read
// from the record (a stored index outside its table counts as none), the margin of unclipped
// tiles, the copy cap and failures of host calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/KelvaraSuites.h"
#include "geometry/test_symmetry_scene.h"
#include "khost/TestingDocument.h"
#include "live/wallpaper/LatticePlan.h"
#include "live/wallpaper/SymmetryGroups.h"
#include "live/wallpaper/WallpaperBuildState.h"

using scene::children;
using scene::pathsUnder;
using scene::pointsOf;
using wallpaper::Pt;
using wallpaper::Rect;

namespace {

// A 30 x 20 source: p1's tile is the 30 x 20 cell at (0, 20).
const Rect kSource = {0.0, 20.0, 30.0, 0.0};
const AIRealRect kExtent = {5, 55, 95, -33};

class LatticeFill : public scene::WallpaperScene {
protected:
    // Builds the record's tile and fills kExtent (or `extent`) with it; answers the fill's code.
    AIErr fill(const WallpaperPGParams& record, AIArtHandle* tile, const AIRealRect& extent = kExtent) {
        *tile = makeUnit(record, kSource);
        gExtBoundsPtr = &extent;
        const AIErr err = arrangeRawTile(container, tile, record);
        gExtBoundsPtr = nullptr;
        return err;
    }

    // The moves of the tile's repetitions, topmost first.
    std::vector<Pt> movesOf(AIArtHandle tile) {
        const Pt origin = pointsOf(pathsUnder(tile)[0])[0];
        std::vector<Pt> moves;
        for (AIArtHandle copy : children(container)) {
            if (copy == tile)
                continue;
            const Pt p = pointsOf(pathsUnder(copy)[0])[0];
            moves.push_back({p.x - origin.x, p.y - origin.y});
        }
        return moves;
    }
};

} // namespace

TEST_F(LatticeFill, StackingOfRowsAndColumns) {
    struct Case {
        ai::int32 paintOrderV, paintOrderH;
        const char* expected;
    };
    const Case cases[] = {
        {1, 1, "the last row on top, the rightmost copy of a row on top"},
        {0, 0, "the first row on top, the leftmost copy of a row on top"},
        {1, 0, "the last row on top, the leftmost copy of a row on top"},
        {0, 1, "the first row on top, the rightmost copy of a row on top"},
        {7, -3, "values other than 1 stack downward"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        container = khost::testdoc::addGroup(nullptr);
        WallpaperPGParams record = recordFor(kWallpaper_p1);
        record.paintOrderV = c.paintOrderV;
        record.paintOrderH = c.paintOrderH;
        AIArtHandle tile;
        ASSERT_EQ(fill(record, &tile), kNoErr);
        const std::vector<Pt> moves = movesOf(tile);
        ASSERT_GE(moves.size(), 9u);
        // Paint order must follow (row, column) with the row from the top (larger y first) and the
        // column from the left, each reversed where the record stacks upward.
        auto key = [&c](const Pt& m) {
            const double row = -m.y, column = m.x;
            return std::make_pair(c.paintOrderV == 1 ? -row : row, c.paintOrderH == 1 ? -column : column);
        };
        for (std::size_t i = 0; i + 1 < moves.size(); ++i)
            EXPECT_LT(key(moves[i]), key(moves[i + 1])) << "copies " << i << " and " << i + 1;
    }
}

TEST_F(LatticeFill, UnitOffsetFromTheRecord) {
    struct Case {
        const char* name;
        bool flag;
        int index;
        ai::int32 dir;
        double rowShift;    // each row's start against the row above, in tile widths
        double columnShift; // each column against the one left of it, in tile heights
    };
    const Case cases[] = {
        {"off", false, 2, 0, 0, 0},
        {"rows by 1/2", true, 2, 0, 0.5, 0},
        {"columns by 1/3", true, 1, 1, 0, 1.0 / 3.0},
        {"stored index 9, past the table", true, 9, 0, 0, 0},
        {"stored index -4", true, -4, 1, 0, 0},
    };
    const double W = 30, H = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container = khost::testdoc::addGroup(nullptr);
        WallpaperPGParams record = recordFor(kWallpaper_p1);
        record.unitOffset_f = c.flag;
        record.unitOffset = static_cast<ai::int16>(c.index);
        record.offsetDir = c.dir;
        AIArtHandle tile;
        ASSERT_EQ(fill(record, &tile), kNoErr);
        // With the default stacking the copies run from the top row down, each row from the left:
        // a copy left of the one before it starts the next row.
        std::vector<std::vector<Pt>> rows;
        for (const Pt& m : movesOf(tile)) {
            if (rows.empty() || m.x < rows.back().back().x)
                rows.emplace_back();
            rows.back().push_back(m);
        }
        ASSERT_GE(rows.size(), 3u);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_GE(rows[r].size(), 4u);
            if (r > 0) {
                const double shift = std::remainder(rows[r][0].x - rows[r - 1][0].x, W);
                EXPECT_NEAR(std::fabs(shift), c.rowShift * W, 1e-3) << "row " << r;
            }
            for (std::size_t i = 0; i < rows[r].size(); ++i)
                EXPECT_NEAR(rows[r][i].y, rows[r][0].y - (i % 3) * c.columnShift * H, 1e-3)
                    << "row " << r << " column " << i;
        }
    }
}

// Clipping style 2 measures the margin on the container, whose unclipped source may reach far
// past the frame: more copies on every side.
TEST_F(LatticeFill, UnclippedSourceWidensTheMargin) {
    std::size_t counts[2] = {};
    for (int style : {kWallpaperClipGroup, kWallpaperClipNone}) {
        container = khost::testdoc::addGroup(nullptr);
        WallpaperPGParams record = recordFor(kWallpaper_p1);
        record.clippingStyle = static_cast<ai::int16>(style);
        AIArtHandle tile = makeUnit(record, kSource);
        khost::testdoc::addPath({{-40, 60}, {70, 60}, {70, -40}}, true, tile); // reaches past the cell
        gExtBoundsPtr = &kExtent;
        ASSERT_EQ(arrangeRawTile(container, &tile, record), kNoErr);
        gExtBoundsPtr = nullptr;
        counts[style == kWallpaperClipNone] = children(container).size() - 1;
    }
    EXPECT_GT(counts[1], counts[0]);
}

// The cap: a fill past kMaxLatticeCopies makes no copies and answers 'TsUW'.
TEST_F(LatticeFill, TooManyCopiesAreRefusedBeforeAnyIsMade) {
    WallpaperPGParams record = recordFor(kWallpaper_p1, 0, 0, 0.05, 0.05); // a 1.5 x 1 point tile
    AIArtHandle tile;
    const AIRealRect page = {0, 792, 612, 0};
    EXPECT_EQ(fill(record, &tile, page), wallpaper::kUnitTooSmallErr);
    EXPECT_EQ(children(container).size(), 1u);
    // The same tile over a smaller extent is filled.
    container = khost::testdoc::addGroup(nullptr);
    const AIRealRect patch = {0, 60, 60, 0};
    EXPECT_EQ(fill(record, &tile, patch), kNoErr);
    EXPECT_GT(children(container).size(), 2000u);
}

TEST_F(LatticeFill, SingleUnitAndMissingExtentPlaceNoCopies) {
    for (bool singleUnit : {true, false}) {
        SCOPED_TRACE(singleUnit ? "extent 4" : "no extent rectangle");
        container = khost::testdoc::addGroup(nullptr);
        WallpaperPGParams record = recordFor(kWallpaper_cmm);
        record.extent = singleUnit ? kWallpaperExtentSingleUnit : kWallpaperExtentView;
        AIArtHandle tile = makeUnit(record, kSource);
        gExtBoundsPtr = singleUnit ? &kExtent : nullptr;
        ASSERT_EQ(arrangeRawTile(container, &tile, record), kNoErr);
        gExtBoundsPtr = nullptr;
        EXPECT_EQ(children(container).size(), 1u);
        EXPECT_EQ(children(tile).size(), 4u);
    }
}

TEST_F(LatticeFill, HostFailuresArePassedUp) {
    struct Case {
        const char* operation;
        int nth;
        ai::int16 style;
    };
    const Case cases[] = {
        {"AIArt.DuplicateArt", 5, kWallpaperClipCrop},
        {"AITransformArt.TransformArt", 7, kWallpaperClipGroup},
        {"AIArt.GetArtTransformBounds", 1, kWallpaperClipNone},
    };
    constexpr AIErr kInjected = 'TEST';
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        container = khost::testdoc::addGroup(nullptr);
        WallpaperPGParams record = recordFor(kWallpaper_p1);
        record.clippingStyle = c.style;
        AIArtHandle tile = makeUnit(record, kSource);
        host->failCall(c.operation, kInjected, c.nth);
        gExtBoundsPtr = &kExtent;
        EXPECT_EQ(arrangeRawTile(container, &tile, record), kInjected);
        gExtBoundsPtr = nullptr;
    }
}
