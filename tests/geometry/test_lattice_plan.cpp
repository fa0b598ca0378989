// Where the lattice fill puts its copies: steps from the frame, the start row and column, the unit
// offset, the margin of unclipped tiles, the copy cap, and searches that end however far the tile
// lies from the extent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/LatticePlan.h"

using wallpaper::LatticeCopy;
using wallpaper::LatticeKind;
using wallpaper::LatticeRequest;
using wallpaper::Pt;
using wallpaper::Rect;

namespace {

constexpr double r3 = 1.7320508075688772;
constexpr double kTol = 1e-9;

// Corners run counterclockwise from the upper left; countCoverage relies on this when it takes
// q[0] and q[2] as opposite corners. The arguments come as left, right, bottom, top, unlike a
// Rect, whose braces take left, top, right, bottom.
wallpaper::TileFrame rectFrame(double left, double right, double bottom, double top) {
    wallpaper::TileFrame f;
    f.kind = LatticeKind::Rectangle;
    f.q[0] = {left, top};
    f.q[1] = {left, bottom};
    f.q[2] = {right, bottom};
    f.q[3] = {right, top};
    return f;
}

// Takes the corners as given. The tests pass a diamond as left, bottom, right, top, and a hexagon
// as top, lower left, bottom, lower right, so four of its six corners.
wallpaper::TileFrame pointFrame(LatticeKind kind, Pt a, Pt b, Pt c, Pt d) {
    wallpaper::TileFrame f;
    f.kind = kind;
    f.q[0] = a;
    f.q[1] = b;
    f.q[2] = c;
    f.q[3] = d;
    return f;
}

// Checks the code with EXPECT, since ASSERT cannot be used in a function that returns a value.
// After a mismatch the test goes on with whatever copies planLattice left.
std::vector<LatticeCopy> plan(const LatticeRequest& request, AIErr expected = kNoErr) {
    std::vector<LatticeCopy> copies;
    EXPECT_EQ(wallpaper::planLattice(request, &copies), expected);
    return copies;
}

// Rows of a plan: copies grouped from each row start.
std::vector<std::vector<LatticeCopy>> rowsOf(const std::vector<LatticeCopy>& copies) {
    std::vector<std::vector<LatticeCopy>> rows;
    // The first copy must carry rowStart: without it rows.back() would be called on an empty
    // vector, which is undefined. An empty plan gives no rows.
    for (const LatticeCopy& c : copies) {
        if (c.rowStart)
            rows.emplace_back();
        rows.back().push_back(c);
    }
    return rows;
}

// Sample points of the extent that no placed frame rectangle (or more than one) covers. The tile
// of a rectangle lattice fills its frame, so the frames stand for the tiles.
void countCoverage(const LatticeRequest& request, const std::vector<LatticeCopy>& copies, int* holes, int* overlaps) {
    const wallpaper::TileFrame& f = request.frame;
    const double left = f.q[0].x, top = f.q[0].y, right = f.q[2].x, bottom = f.q[2].y;
    const Rect& e = request.extent;
    constexpr int kSamples = 31;
    *holes = *overlaps = 0;
    for (int i = 0; i < kSamples; ++i)
        for (int j = 0; j < kSamples; ++j) {
            const Pt p = {e.left + (e.right - e.left) * (i + 0.41) / kSamples,
                          e.bottom + (e.top - e.bottom) * (j + 0.57) / kSamples};
            // Counts the frames strictly around the sample. A sample exactly on an edge shared by
            // two frames would be inside neither and pass for a hole, which is why the fractions
            // 0.41 and 0.57 above avoid round positions.
            int inside = 0;
            for (const LatticeCopy& c : copies)
                inside += p.x > left + c.dx && p.x < right + c.dx && p.y > bottom + c.dy && p.y < top + c.dy;
            *holes += inside == 0;
            *overlaps += inside > 1;
        }
}

} // namespace

TEST(LatticePlan, StepsFromTheFrame) {
    const double q = 10 * r3;
    struct Case {
        const char* name;
        wallpaper::TileFrame frame;
        double row, column, shift, minX, topY;
    };
    // The diamond's rows step by half its height, (70 - 30) / 2 = 20, and shift by half its width,
    // 15, so neighbouring rows interlock. The hexagon steps 70 - 40 = 30 down and q sideways. The
    // leaning rectangle starts at x = 10, its lower left corner: minX is the smallest x of the
    // corners, not that of q[0].
    const Case cases[] = {
        {"rectangle", rectFrame(10, 70, 10, 50), 40, 60, 0, 10, 50},
        {"rectangle leaning left", pointFrame(LatticeKind::Rectangle, {12, 50}, {10, 30}, {40, 30}, {42, 50}), 20, 30, 0,
         10, 50},
        {"diamond", pointFrame(LatticeKind::Diamond, {10, 50}, {25, 30}, {40, 50}, {25, 70}), 20, 30, 15, 10, 70},
        {"hexagon", pointFrame(LatticeKind::Hexagon, {10, 70}, {10 - q, 40}, {10, 30}, {10 + q, 40}), 30, 2 * q, q,
         10 - q, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatticeRequest request;
        request.frame = c.frame;
        wallpaper::LatticeSteps s;
        ASSERT_TRUE(wallpaper::latticeSteps(request, &s));
        EXPECT_NEAR(s.rowStep, c.row, kTol);
        EXPECT_NEAR(s.columnStep, c.column, kTol);
        EXPECT_NEAR(s.rowShift, c.shift, kTol);
        EXPECT_NEAR(s.minX, c.minX, kTol);
        EXPECT_NEAR(s.topY, c.topY, kTol);
        EXPECT_NEAR(s.spanW, c.column, kTol);
        EXPECT_NEAR(s.spanH, c.row, kTol);
    }
}

// An extent that lines up with the lattice: one row and one column of margin on every side.
TEST(LatticePlan, RowsAndColumnsAroundAnAlignedExtent) {
    LatticeRequest request;
    request.frame = rectFrame(10, 70, 10, 50); // W 60, H 40
    request.extent = {10, 50, 190, -70};       // three columns, three rows
    const auto rows = rowsOf(plan(request));
    // Rows are 40 apart, so the tops 50, 10 and -30 fill the extent from 50 to -70, while the rows
    // at 90 and -70 are margin and merely touch its edges. Likewise the lefts 10, 70 and 130 fill
    // it, and -50 and 190 are margin.
    const double tops[] = {90, 50, 10, -30, -70};
    const double lefts[] = {-50, 10, 70, 130, 190};
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 5u) << "row " << r;
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            EXPECT_NEAR(rows[r][c].dy + 50, tops[r], kTol) << "row " << r << " column " << c;
            EXPECT_NEAR(rows[r][c].dx + 10, lefts[c], kTol) << "row " << r << " column " << c;
        }
    }
}

TEST(LatticePlan, UnitOffsetSettings) {
    struct Case {
        bool flag;
        int index;
        int dir;
        bool on;
        double fraction;
        int period;
        bool columns;
    };
    // The period is the denominator of the fraction, the number of rows or columns after which the
    // offset is back at its start: index 3 gives 2/3 and period 3. The directions 7 and -1 show
    // that nonzero values besides 1 select columns too. Without an offset the period is 1.
    const Case cases[] = {
        {false, 2, 0, false, 0, 1, false}, {true, 0, 0, true, 0.25, 4, false}, {true, 2, 0, true, 0.5, 2, false},
        {true, 3, 7, true, 2.0 / 3.0, 3, true}, {true, 8, -1, true, 0.8, 5, true},
        // Stored indexes outside UnitOffsetValue: no offset.
        {true, 9, 0, false, 0, 1, false}, {true, -1, 1, false, 0, 1, false}, {true, 32767, 0, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unitOffset " + std::to_string(c.index) + (c.flag ? " on" : " off"));
        WallpaperPGParams record{};
        record.unitOffset_f = c.flag;
        record.unitOffset = static_cast<ai::int16>(c.index);
        record.offsetDir = c.dir;
        const wallpaper::UnitOffsetSetting s = wallpaper::unitOffsetSettingOf(record);
        EXPECT_EQ(s.on, c.on);
        EXPECT_NEAR(s.fraction, c.fraction, 1e-15);
        EXPECT_EQ(s.period, c.period);
        EXPECT_EQ(s.columns, c.columns);
    }
}

TEST(LatticePlan, UnitOffsetShiftsRowsOrColumns) {
    const double W = 60, H = 40;
    LatticeRequest request;
    request.frame = rectFrame(10, 10 + W, 50 - H, 50);
    request.extent = {-83, 131, 377, -219};

    // Rows: each row starts half a tile width further right (modulo the width) than the row above.
    request.offset = {true, 0.5, 2, false};
    auto rows = rowsOf(plan(request));
    ASSERT_GE(rows.size(), 4u);
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        // The first copy of a row may lie on either side of the one above, so the difference is
        // reduced by whole widths. For half of 60 std::remainder gives +30 or -30, and fabs
        // accepts both.
        const double shift = std::remainder(rows[r + 1][0].dx - rows[r][0].dx, W);
        EXPECT_NEAR(std::fabs(shift), W / 2, kTol) << "row " << r;
        for (const LatticeCopy& c : rows[r])
            EXPECT_NEAR(c.dy, rows[r][0].dy, kTol) << "row " << r;
    }

    // Columns: a third of the height down per column, the fourth column back at the row's height.
    request.offset = {true, 1.0 / 3.0, 3, true};
    rows = rowsOf(plan(request));
    ASSERT_GE(rows.size(), 2u);
    // With H = 40 the drops along a row are 0, 13.33, 26.67 and then 0 again, counted from the
    // row's first copy. Four columns are required so that the return to the row's height is seen.
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 4u);
        for (std::size_t c = 0; c < row.size(); ++c)
            EXPECT_NEAR(row[c].dy, row[0].dy - (c % 3) * H / 3, kTol) << "column " << c;
    }
}

TEST(LatticePlan, EveryRectangleSettingCoversTheExtent) {
    struct Case {
        const char* name;
        wallpaper::UnitOffsetSetting offset;
        bool bounds;
    };
    const Case cases[] = {
        {"plain", {}, false},
        {"rows by 1/4", {true, 0.25, 4, false}, false},
        {"rows by 3/5", {true, 0.6, 5, false}, false},
        {"columns by 1/3", {true, 1.0 / 3.0, 3, true}, false},
        {"columns by 4/5", {true, 0.8, 5, true}, false},
        {"unclipped, columns by 1/2", {true, 0.5, 2, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatticeRequest request;
        request.frame = rectFrame(-7, 41, 13, 46);
        request.extent = {95.5, -12.25, 420.75, -301.5};
        request.offset = c.offset;
        request.spanFromBounds = c.bounds;
        request.boundsWidth = 48 * 2.5;
        request.boundsHeight = 33 * 1.5;
        int holes, overlaps;
        countCoverage(request, plan(request), &holes, &overlaps);
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(overlaps, 0);
    }
}

// With clipping style 2 the margin is the tile's bounds: extra columns and rows on every side.
TEST(LatticePlan, UnclippedTilesWidenTheMargin) {
    LatticeRequest request;
    request.frame = rectFrame(0, 20, 0, 20);
    request.extent = {5, 95, 95, 5};
    const auto clipped = plan(request);
    request.spanFromBounds = true;
    request.boundsWidth = request.boundsHeight = 60;
    const auto unclipped = plan(request);
    auto extremes = [](const std::vector<LatticeCopy>& copies) {
        std::map<std::string, double> m = {{"left", 1e300}, {"right", -1e300}, {"bottom", 1e300}, {"top", -1e300}};
        for (const LatticeCopy& c : copies) {
            m["left"] = std::min(m["left"], c.dx);
            m["right"] = std::max(m["right"], c.dx);
            m["bottom"] = std::min(m["bottom"], c.dy);
            m["top"] = std::max(m["top"], c.dy);
        }
        return m;
    };
    auto a = extremes(clipped), b = extremes(unclipped);
    // Walked as in walkedPlan, the offsets run from -20 to 100 with the frame's span of 20, and
    // from -60 to 140 with the bounds' span of 60, both across and up. Comparing offsets is enough
    // because both plans use the same frame.
    EXPECT_LT(b["left"], a["left"]);
    EXPECT_GT(b["right"], a["right"]);
    EXPECT_LT(b["bottom"], a["bottom"]);
    EXPECT_GT(b["top"], a["top"]);
}

// The cap: a plan of up to kMaxLatticeCopies copies is made; one more and nothing is.
TEST(LatticePlan, CopiesAreCapped) {
    LatticeRequest request;
    request.frame = rectFrame(0, 1, 0, 1);
    // An aligned n by n extent takes (n + 2) by (n + 2) copies: 141 x 141 = 19881 fit, 142 x 142 do not.
    request.extent = {0, 1, 139, -138};
    EXPECT_EQ(plan(request).size(), 141u * 141u);
    request.extent = {0, 1, 140, -139};
    // A plan over the cap must come back empty, not cut off at the last copy that fits.
    EXPECT_TRUE(plan(request, wallpaper::kUnitTooSmallErr).empty());
    // Stops the build when the cap is changed so that it no longer lies between 19881 and 20163,
    // the range in which the two extents above test both of its sides.
    static_assert(141 * 141 <= wallpaper::kMaxLatticeCopies && 142 * 142 > wallpaper::kMaxLatticeCopies);
}

TEST(LatticePlan, UnusableStepsPlaceNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        wallpaper::TileFrame frame;
        Rect extent;
        bool bounds;
        double boundsWidth;
    };
    const Rect e = {0, 100, 100, 0};
    // A step of zero would keep a stepping search going for ever. The tiny steps are positive and
    // finite, yet 100 / 1e-300 is 1e302 columns, more than the integer types hold. The flat
    // diamond is 10 wide, but its four corners share y = 0 and leave no row step.
    const Case cases[] = {
        {"zero width", rectFrame(5, 5, 0, 10), e, false, 0},
        {"zero height", rectFrame(0, 10, 5, 5), e, false, 0},
        {"tiny steps", rectFrame(0, 1e-300, 0, 1e-300), e, false, 0},
        {"not a number", rectFrame(0, nan, 0, 10), e, false, 0},
        {"infinite", rectFrame(-inf, 10, 0, 10), e, false, 0},
        {"infinite extent", rectFrame(0, 10, 0, 10), {0, inf, 100, 0}, false, 0},
        {"unreadable bounds", rectFrame(0, 10, 0, 10), e, true, nan},
        {"flat diamond", pointFrame(LatticeKind::Diamond, {0, 0}, {5, 0}, {10, 0}, {5, 0}), e, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatticeRequest request;
        request.frame = c.frame;
        request.extent = c.extent;
        request.spanFromBounds = c.bounds;
        request.boundsWidth = c.boundsWidth;
        request.boundsHeight = 10;
        EXPECT_TRUE(plan(request, wallpaper::kUnitTooSmallErr).empty());
    }
}

// The searches for the start row and column are solved, not walked: a tile far from the extent
// costs no more than a near one, and the plan still covers the extent.
TEST(LatticePlan, TilesFarFromTheExtent) {
    // At a distance of 1e9 a walk in steps of 48 would need about 20.8 million steps. At 1e11
    // neighbouring doubles are about 1.5e-5 apart, still far finer than the tile.
    for (double distance : {1e3, 1e9, -1e9, 1e11}) {
        SCOPED_TRACE(distance);
        LatticeRequest request;
        request.frame = rectFrame(distance, distance + 48, distance - 33, distance);
        request.extent = {-150, 120, 250, -130};
        request.offset = {true, 0.4, 5, distance < 0};
        const auto copies = plan(request);
        int holes, overlaps;
        countCoverage(request, copies, &holes, &overlaps);
        EXPECT_EQ(holes, 0);
        EXPECT_EQ(overlaps, 0);
        // The 400 by 250 extent spans about 9 by 8 tiles, well below 200 even with margins, so a
        // start row or column found far too early would show here.
        EXPECT_LT(copies.size(), 200u);
    }
}

// Whatever the stored clip values, the whole chain from the cell to the plan ends, within the cap.
TEST(LatticePlan, AnyClipValuesEndWithinTheCap) {
    const double values[] = {1e6, -1e6, 1e15, 1e100, -1e100, 3e38, 1e300, -1e300, 1e-300, 0.0};
    const Rect source = {0, 20, 30, 0};
    const Rect extent = {-400, 300, 500, -350};
    for (int group = 0; group < kWallpaperGroupCount; ++group) {
        for (double v : values) {
            for (int field = 0; field < 4; ++field) {
                WallpaperPGParams record{};
                record.wallpaper = static_cast<ai::int16>(group);
                WallpaperClipReal* clip[] = {&record.clipOffsetH, &record.clipOffsetV, &record.clipSizeH,
                                             &record.clipSizeV};
                // The sizes get their neutral 1 before the chosen field is written; the other way
                // round a size under test would be reset.
                record.clipSizeH = record.clipSizeV = 1;
                *clip[field] = static_cast<WallpaperClipReal>(v);
                Pt P1, P2;
                if (computeCellCorners(record, source, &P1, &P2) != kNoErr)
                    continue; // refused: corners beyond what a real holds
                wallpaper::GroupGeometry g;
                ASSERT_TRUE(wallpaper::groupGeometry(group, P1, P2, &g));
                LatticeRequest request;
                request.frame = g.frame;
                request.extent = extent;
                std::vector<LatticeCopy> copies;
                const AIErr err = wallpaper::planLattice(request, &copies);
                // Either outcome is accepted, since an extreme clip value may still give a usable
                // tile. What must hold is that the search ends, keeps the cap and leaves no copies
                // on an error.
                EXPECT_TRUE(err == kNoErr || err == wallpaper::kUnitTooSmallErr)
                    << wallpaperGroupName(group) << " field " << field << " = " << v;
                EXPECT_LE(copies.size(), static_cast<std::size_t>(wallpaper::kMaxLatticeCopies));
                if (err) {
                    EXPECT_TRUE(copies.empty());
                }
            }
        }
    }
}

TEST(LatticePlan, DiamondAndHexagonRowsShiftByHalfATile) {
    const double q = 10 * r3;
    struct Case {
        const char* name;
        wallpaper::TileFrame frame;
        double row, column;
    };
    const Case cases[] = {
        {"cm rhombi", pointFrame(LatticeKind::Diamond, {10, 50}, {25, 30}, {40, 50}, {25, 70}), 20, 30},
        {"hexagons", pointFrame(LatticeKind::Hexagon, {10, 70}, {10 - q, 40}, {10, 30}, {10 + q, 40}), 30, 2 * q},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LatticeRequest request;
        request.frame = c.frame;
        request.extent = {-61, 83, 207, -155};
        const auto rows = rowsOf(plan(request));
        ASSERT_GE(rows.size(), 3u);
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            EXPECT_NEAR(rows[r][0].dy - rows[r + 1][0].dy, c.row, kTol);
            EXPECT_NEAR(std::fabs(std::remainder(rows[r + 1][0].dx - rows[r][0].dx, c.column)), c.column / 2, kTol);
            for (std::size_t i = 1; i < rows[r].size(); ++i)
                EXPECT_NEAR(rows[r][i].dx - rows[r][i - 1].dx, c.column, kTol);
        }
    }
}

namespace {

// The fill's searches walked one step at a time, as first designed: the reference the solved
// searches must agree with wherever walking ends soon.
std::vector<LatticeCopy> walkedPlan(const LatticeRequest& request) {
    wallpaper::LatticeSteps s;
    std::vector<LatticeCopy> out;
    if (!wallpaper::latticeSteps(request, &s))
        return out;
    const Rect& e = request.extent;
    const double W = s.columnStep, H = s.rowStep, SW = s.spanW, SH = s.spanH;
    double x = s.minX, y = s.topY;
    // Learns the height of the lattice at the extent's left edge, since each column to the left
    // raises y by columnShift. With a tile at x = 10, W = 60, a shift of 40 / 3 and a left edge at
    // -83, three steps left raise y by 40, a whole row.
    if (request.frame.kind == LatticeKind::Rectangle) {
        if (e.left > x + SW) {
            do { x += W; y -= s.columnShift; } while (e.left > x + SW);
        } else if (x + SW > e.left) {
            do { x -= W; y += s.columnShift; } while (x + SW > e.left);
        }
        // Keeps the height gained and drops the horizontal walk, since each row looks for its own
        // first column below.
        x = s.minX;
    }
    // Going up ends with y - SH at or above the extent's top, going down with y - 2 * SH at or
    // below it. With y = 50, SH = 40 and an extent top of 50, one step up gives 90, the first row
    // of the aligned test. A step up takes rowShift back and a step down adds it, so x stays on
    // the lattice.
    if (e.top > y - SH) {
        do { x -= s.rowShift; y += H; } while (e.top > y - SH);
    } else if (y - 2 * SH > e.top) {
        do { x += s.rowShift; y -= H; } while (y - 2 * SH > e.top);
    }
    if (y + SH <= e.bottom)
        return out;
    for (;;) {
        // The side a row starts from decides where it stops. With W = SW = 60 and a left edge at
        // 100, x = 10 goes right to 70, where x + SW = 130 reaches the edge, but x = 430 goes left
        // to 10, one column further. The solved search must reproduce this for the counts to
        // match.
        if (e.left > x + SW) {
            do { x += W; } while (e.left > x + SW);
        } else {
            while (x + SW > e.left) x -= W;
        }
        if (e.right > x - SW) {
            int count = 0;
            double c = y;
            do {
                if (s.period >= 2) c = count % s.period == 0 ? y : c - s.columnShift;
                out.push_back({x - s.minX, c - s.topY, count == 0});
                ++count;
                x += W;
            } while (e.right > x - SW);
        }
        y -= H;
        if (y + SH <= e.bottom)
            return out;
        // x is carried over from where the row ended, not reset, so the next row usually walks
        // back to the left edge from the right end, with the row shift added.
        x += s.rowShift;
    }
}

} // namespace

TEST(LatticePlan, SolvedSearchesAgreeWithWalkedOnes) {
    const double q = 10 * r3;
    const wallpaper::TileFrame frames[] = {
        rectFrame(10, 70, 10, 50),
        pointFrame(LatticeKind::Diamond, {10, 50}, {25, 30}, {40, 50}, {25, 70}),
        pointFrame(LatticeKind::Hexagon, {10, 70}, {10 - q, 40}, {10, 30}, {10 + q, 40}),
    };
    const wallpaper::UnitOffsetSetting offsets[] = {{}, {true, 0.25, 4, false}, {true, 2.0 / 3.0, 3, true}};
    unsigned seed = 12345;
    auto next = [&seed](double lo, double hi) {
        // Unsigned arithmetic wraps, so the overflow is well defined, and the fixed seed repeats
        // the same requests on each run. The lowest bits are shifted out because in such a
        // generator they repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int trial = 0; trial < 300; ++trial) {
        LatticeRequest request;
        // The frame changes with each trial and the offset with every third, so nine trials meet
        // all pairs. Every seventh trial uses bounds, and as 7 and 9 share no factor, 63 trials
        // meet each pair with bounds too.
        request.frame = frames[trial % 3];
        request.offset = offsets[(trial / 3) % 3];
        const double left = next(-900, 900), top = next(-900, 900);
        // Both next calls stand inside braces, which fixes their order from left to right, so the
        // draws do not depend on the compiler.
        request.extent = {left, top, left + next(1, 400), top - next(1, 400)};
        request.spanFromBounds = trial % 7 == 0;
        request.boundsWidth = next(0, 150);
        request.boundsHeight = next(0, 150);
        SCOPED_TRACE("trial " + std::to_string(trial));
        const auto solved = plan(request);
        const auto walked = walkedPlan(request);
        ASSERT_EQ(solved.size(), walked.size());
        for (std::size_t i = 0; i < solved.size(); ++i) {
            // The tolerance is wider than kTol because the walk adds one step at a time and
            // gathers rounding on the way.
            EXPECT_NEAR(solved[i].dx, walked[i].dx, 1e-7) << "copy " << i;
            EXPECT_NEAR(solved[i].dy, walked[i].dy, 1e-7) << "copy " << i;
            EXPECT_EQ(solved[i].rowStart, walked[i].rowStart) << "copy " << i;
        }
    }
}
