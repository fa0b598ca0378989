// The geometry of the 17 plane symmetry groups over plain values: each group's generator region
// (the polygon inside the cell the source is cut to), its tile (the list of moves that copy the
// cut unit), the tile frame the lattice steps by and the unit outline.
//
// The host-facing builders (SymmetryGroups.h) make art from these; tests and benchmarks use them
// directly. Frame points are computed here with the same matrices (move the centre to the
// origin, the operation, move back) that the host's real-math functions would build, without a
// host call per point.
//
// Where the tile differs from the first design:
// - pg and pmg: their tiles filled only half of their frame (pg two of four cells, pmg four of
//   eight) while the lattice and the unit outline use the whole frame, leaving a checkerboard of
//   holes. Their tiles now end with translated copies of the earlier ones, so that the tile fills
//   its frame: pg adds the unit one cell down and the glide copy one cell up (the group's
//   translation across the glide axis is the cell height); pmg adds the mirrored pair one cell to
//   the right and the half-turned pair one cell to the left (its translation along the mirrors is
//   the cell width). Frames and outlines are unchanged.
// - p3m1 and p31m: the construction once filed under p3m1 (an isosceles unit with 120 degrees at
//   A, mirrored across its base) has its three-fold centres A off the mirrors, which is p31m, and
//   the one filed under p31m (an equilateral unit mirrored across a line through A) has every
//   three-fold centre on a mirror, which is p3m1. Each name now carries the construction of the
//   group it names: the p3lm builders (p3m1, shared by p6) make the equilateral unit, the p3ml
//   builders (p31m) the isosceles one. Documents store the group index, so a document made with
//   index 10 or 11 now shows the group it was labelled with.
#pragma once

#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/WallpaperParams.h"

namespace wallpaper {

// The ten generator regions, named after the builders that make them.
enum class GeneratorKind : unsigned char {
    p1,   // the cell rectangle (also pm's)
    p2,   // right triangle, right angle top left (also cmm's)
    cm,   // triangle with its apex at the bottom middle
    p3,   // rhombus of side d with 120 degrees at A and at B0
    p3lm, // equilateral triangle of side d with a vertical left edge A-B0 (p3m1, p6)
    p3ml, // isosceles triangle with 120 degrees at A (p31m)
    p4,   // square below y1
    p4m,  // half square above the diagonal, right angle top right
    p4g,  // half square, right angle top left
    p6m   // triangle with 30 degrees at A, 60 at B0, 90 at the midpoint M
};

// Corners of a region in its builder's order, corner 0 first. `stored` may exceed `polygon`: p6m
// keeps one extra point (corner 3) that is not part of its triangle.
constexpr int kMaxGeneratorCorners = 6;
struct GeneratorRegion {
    int polygon = 0;
    int stored = 0;
    Pt corner[kMaxGeneratorCorners];
};

GeneratorRegion generatorRegion(GeneratorKind kind, Pt P1, Pt P2);
// The region kind of a group; false when the index names no group.
bool generatorKindOf(int groupIndex, GeneratorKind* kind);

// One copy of a tile: a fresh duplicate of the unit (source -1) or of an earlier copy, moved by
// one of the five transforms of the shared art-transform routines.
enum class CopyOp : unsigned char {
    Turn,    // rotation by `angle` about `centre`
    Scale,   // scaling by (sx, sy) about `centre`
    Reflect, // mirror across the line through `centre` at `angle`
    Glide,   // scaling by (sx, sy) about `centre`, then a move by (dx, dy)
    Move     // a plain move by (dx, dy)
};
struct CopyStep {
    int source = -1;
    CopyOp op = CopyOp::Move;
    Pt centre;
    double angle = 0.0;
    double sx = 1.0, sy = 1.0;
    double dx = 0.0, dy = 0.0;
};
Affine stepMap(const CopyStep& step);

constexpr int kMaxTileCopies = 11; // p4m, p4g: 7; p6m: 11
struct TileRecipe {
    bool makesGroup = false;        // p1's tile is the unit itself
    bool unitPlacedOpposite = false; // p6m moves the unit into its tile with the opposite placement
    int count = 0;
    CopyStep step[kMaxTileCopies];
};
// The tile of a group from its stored generator corners; false when the index names no group.
bool tileRecipe(int groupIndex, const Pt* corners, TileRecipe* recipe);
// The map that takes the unit onto copy i (the map of its source, then its own step).
Affine copyMap(const TileRecipe& recipe, int i);

// The four points that tell the lattice its steps: a rectangle as top left, bottom left, bottom
// right, top right; a diamond as its left, bottom, right and top vertex; a hexagon as its top,
// lower-left, bottom and lower-right vertex.
enum class LatticeKind : unsigned char { Rectangle, Diamond, Hexagon };
struct TileFrame {
    LatticeKind kind = LatticeKind::Rectangle;
    Pt q[4];
};
bool latticeKindOf(int groupIndex, LatticeKind* kind);
bool tileFrame(int groupIndex, const Pt* corners, TileFrame* frame);

// The unpainted polygon that marks one tile, named after its builders.
enum class OutlineKind : unsigned char { p1, pm, pmm, pg, pmg, cm, cmm, p3, p3lm, p3ml, p6m, p4 };
constexpr int kMaxOutlineCorners = 6;
struct UnitOutline {
    int count = 0;
    Pt p[kMaxOutlineCorners];
};
UnitOutline unitOutline(OutlineKind kind, const Pt* corners);
bool outlineKindOf(int groupIndex, OutlineKind* kind);

// Everything one group builds from a cell, for tests and benchmarks.
struct GroupGeometry {
    GeneratorRegion region;
    TileRecipe tile;
    TileFrame frame;
    UnitOutline outline;
};
bool groupGeometry(int groupIndex, Pt P1, Pt P2, GroupGeometry* out);

} // namespace wallpaper
