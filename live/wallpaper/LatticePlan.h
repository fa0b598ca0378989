// Where the lattice fill puts the copies of a tile: the three lattices (rectangle, diamond,
// hexagon), their steps from the tile frame, the start row above the extent and the rows that
// cover it, as a list of moves, worked out over plain values before any art is made.
//
// The row and column searches that once walked one step at a time towards the extent are solved
// in closed form, so they end after a fixed amount of work for any frame and extent, however far
// apart. The fill is bounded: a plan of more than kMaxLatticeCopies copies, or steps that are not
// positive finite numbers, places nothing and answers 'TsUW' ("The unit is too small.").
#pragma once

#include <vector>

#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/SymmetryTiles.h"
#include "live/wallpaper/WallpaperParams.h"

namespace wallpaper {

constexpr AIErr kUnitTooSmallErr = 'TsUW';

// The most copies one fill makes. Every copy is a host duplicate and a host transform of the whole
// tile; past this many the unit is too small for the extent to be worth building (over a letter
// page a 6-point tile needs about 13900 copies, a 20-point tile about 1400).
constexpr int kMaxLatticeCopies = 20000;

// The record's unit offset after its range check: off, or the share of the tile and the period.
// A stored `unitOffset` outside UnitOffsetValue counts as no offset.
struct UnitOffsetSetting {
    bool on = false;
    double fraction = 0.0;
    int period = 1;
    bool columns = false; // `offsetDir` not 0: columns step down instead of rows shifting right
};
UnitOffsetSetting unitOffsetSettingOf(const WallpaperPGParams& record);

struct LatticeRequest {
    TileFrame frame;
    Rect extent;               // left, top, right, bottom; top above bottom
    bool spanFromBounds = false; // clipping style 2: the margin is the tile's bounds
    double boundsWidth = 0.0;
    double boundsHeight = 0.0;
    UnitOffsetSetting offset;    // read by the rectangle lattice only
};

// The steps and references a lattice derives from its frame.
struct LatticeSteps {
    double rowStep = 0.0;     // down from row to row
    double columnStep = 0.0;  // right from column to column
    double rowShift = 0.0;    // right from row to row (the unit offset's ox, or hx)
    double columnShift = 0.0; // down from column to column within a period (oy)
    int period = 1;           // columns after which the column shift starts again
    double minX = 0.0;        // left reference of the frame
    double topY = 0.0;        // top reference of the frame
    double spanW = 0.0;       // how far a tile may reach beyond its column and row
    double spanH = 0.0;
};
// False when the steps are not positive finite numbers or a reference is not finite.
bool latticeSteps(const LatticeRequest& request, LatticeSteps* steps);

// One copy: the move from the tile to its place. The first copy of every row starts it.
struct LatticeCopy {
    double dx = 0.0;
    double dy = 0.0;
    bool rowStart = false;
};

// The copies that cover the extent, row after row from the top, each row from left to right.
// Answers 0 (possibly with no copies), or 'TsUW' with no copies (see above).
AIErr planLattice(const LatticeRequest& request, std::vector<LatticeCopy>* copies);

} // namespace wallpaper
