/*
 * Turns a cell given by two corner points into the shapes a symmetry group needs. The corners
 * computed first by generatorRegion are the only link to the rest: the copy list, the lattice
 * frame and the outline are each worked out again from those stored points, so a change in corner
 * order or meaning has to be carried into cellOf, hexSideOf, tileRecipe, tileFrame and unitOutline
 * together. A constant table picks the region, lattice and outline of a group by its index.
 * Coordinates have y growing upwards, with P1 as the top left corner.
 */
#include "live/wallpaper/SymmetryTiles.h"

#include "live/wallpaper/CellCorners.h"

#include <initializer_list>

namespace wallpaper {

namespace {

// Angles as the builders store them (radians).
constexpr double k30 = 0.5235987755982988;
constexpr double k45 = 0.7853981633974483;
constexpr double k60 = 1.0471975511965976;
constexpr double k90 = 1.5707963267948966;
constexpr double k120 = 2.0943951023931953;
constexpr double k180 = 3.141592653589793;
constexpr double k240 = 4.1887902047863905;
constexpr double k300 = 5.235987755982988;

constexpr int kUnit = -1; // a copy step's source: the unit itself

// The three choices of a group. They are independent because groups share parts: p2 cuts a
// triangle but its two copies fill the plain cell, so it takes the p1 outline.
struct GroupRow {
    GeneratorKind generator;
    LatticeKind lattice;
    OutlineKind outline;
};

// Indexed directly by the group index, so the row order must match WallpaperGroupIndex. The
// lattice kind here and the kind tileFrame sets for the same group must also agree.
const GroupRow kGroups[kWallpaperGroupCount] = {
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::p1},     // p1
    {GeneratorKind::p2, LatticeKind::Rectangle, OutlineKind::p1},     // p2
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::pm},     // pm
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::pmm},    // pmm
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::pg},     // pg
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::pmg},    // pmg
    {GeneratorKind::p1, LatticeKind::Rectangle, OutlineKind::pg},     // pgg
    {GeneratorKind::cm, LatticeKind::Diamond, OutlineKind::cm},       // cm
    {GeneratorKind::p2, LatticeKind::Diamond, OutlineKind::cmm},      // cmm
    {GeneratorKind::p3, LatticeKind::Hexagon, OutlineKind::p3},       // p3
    {GeneratorKind::p3lm, LatticeKind::Hexagon, OutlineKind::p3lm},   // p3m1
    {GeneratorKind::p3ml, LatticeKind::Hexagon, OutlineKind::p3ml},   // p31m
    {GeneratorKind::p4, LatticeKind::Rectangle, OutlineKind::p4},     // p4
    {GeneratorKind::p4m, LatticeKind::Rectangle, OutlineKind::p4},    // p4m
    {GeneratorKind::p4g, LatticeKind::Rectangle, OutlineKind::p4},    // p4g
    {GeneratorKind::p3lm, LatticeKind::Hexagon, OutlineKind::p3lm},   // p6
    {GeneratorKind::p6m, LatticeKind::Hexagon, OutlineKind::p6m},     // p6m
};

// The cell read back from stored corners. Every rectangle-, triangle- and rhombus-cell region
// keeps (x1, y1) as corner 0, y2 in corner 1 and x2 in corner 2; the square regions keep x1 + s
// in corner 2.
struct Cell {
    double x1, y1, x2, y2, W, H;
};
// Reads corners 0 to 2, which every region stores. W and H come out positive when P1 is the top
// left and P2 the bottom right. For the hexagon and square regions only x1 and y1 are usable: p3,
// for one, has corner 2 straight below corner 0, so W would be 0.
Cell cellOf(const Pt* c) {
    const double x1 = c[0].x, y1 = c[0].y, x2 = c[2].x, y2 = c[1].y;
    return {x1, y1, x2, y2, x2 - x1, y1 - y2};
}
// Corner 2 lies on the right edge in all three square regions, at the bottom for p4 and at the top
// for p4m and p4g, so its x alone gives the side.
double squareSideOf(const Pt* c) { return c[2].x - c[0].x; }

// The hexagon groups keep A as corner 0; where their side d is found depends on the region.
double hexSideOf(OutlineKind kind, const Pt* c) {
    switch (kind) {
    case OutlineKind::p3:
        return c[0].y - c[2].y; // corner 2 is B0
    case OutlineKind::p3ml:
        // The base corners are B0 turned 60 degrees either way, which halves their drop below A.
        // With d = 40 they lie 20 lower, and doubling gives 40 again.
        return 2.0 * (c[0].y - c[1].y); // corner 1 lies d/2 below A
    default:
        return c[0].y - c[1].y; // p3lm, p6m: corner 1 is B0
    }
}

CopyStep turn(int source, double angle, Pt c) {
    CopyStep s;
    s.source = source;
    s.op = CopyOp::Turn;
    s.angle = angle;
    s.centre = c;
    return s;
}
CopyStep scale(int source, double sx, double sy, Pt c) {
    CopyStep s;
    s.source = source;
    s.op = CopyOp::Scale;
    s.sx = sx;
    s.sy = sy;
    s.centre = c;
    return s;
}
CopyStep reflect(int source, double angle, Pt c) {
    CopyStep s;
    s.source = source;
    s.op = CopyOp::Reflect;
    s.angle = angle;
    s.centre = c;
    return s;
}
CopyStep glide(int source, double sx, double sy, Pt c, double dx, double dy) {
    CopyStep s;
    s.source = source;
    s.op = CopyOp::Glide;
    s.sx = sx;
    s.sy = sy;
    s.centre = c;
    s.dx = dx;
    s.dy = dy;
    return s;
}
CopyStep move(int source, double dx, double dy) {
    CopyStep s;
    s.source = source;
    s.op = CopyOp::Move;
    s.dx = dx;
    s.dy = dy;
    return s;
}

// Appends without a bounds check, so a recipe must stay within kMaxTileCopies. p6m uses all 11
// places: five turns, the mirror copy and five more turns.
void add(TileRecipe* r, const CopyStep& s) { r->step[r->count++] = s; }

// The three turns of a three-fold tile of six copies and their mirror: U, its two turns about A,
// the mirror copy m, and m's two turns.
void addThreeFoldPairs(TileRecipe* r, Pt A, const CopyStep& mirror) {
    add(r, turn(kUnit, k120, A));
    add(r, turn(kUnit, -k120, A));
    // The count before the add is the index the mirror step is about to take. Reading it after the
    // add would make the turns below name the wrong source.
    const int m = r->count;
    add(r, mirror);
    add(r, turn(m, k120, A));
    add(r, turn(m, -k120, A));
}

// U's three quarter turns about c, the mirror copy m, and m's three quarter turns.
void addFourFoldPairs(TileRecipe* r, Pt c, const CopyStep& mirror) {
    add(r, turn(kUnit, k90, c));
    add(r, turn(kUnit, k180, c));
    add(r, turn(kUnit, -k90, c));
    // Taken before the mirror is added, as its index: here 3, so the turns of the mirror copy
    // become steps 4 to 6 and the tile has eight pieces with the unit.
    const int m = r->count;
    add(r, mirror);
    add(r, turn(m, k90, c));
    add(r, turn(m, k180, c));
    add(r, turn(m, -k90, c));
}

// Adds five steps, not six: the source itself is the piece at 0 degrees. The source may be the
// unit or an earlier copy, which lets p6m use this twice.
void addSixTurns(TileRecipe* r, int source, Pt A) {
    add(r, turn(source, k60, A));
    add(r, turn(source, k120, A));
    add(r, turn(source, k180, A));
    add(r, turn(source, k240, A));
    add(r, turn(source, k300, A));
}

// Corner order is top left, bottom left, bottom right, top right, the order the lattice expects
// and the one rectangleOutline follows too.
TileFrame rectangleFrame(double left, double right, double bottom, double top) {
    TileFrame f;
    f.kind = LatticeKind::Rectangle;
    f.q[0] = {left, top};
    f.q[1] = {left, bottom};
    f.q[2] = {right, bottom};
    f.q[3] = {right, top};
    return f;
}

TileFrame pointFrame(LatticeKind kind, Pt a, Pt b, Pt c, Pt d) {
    TileFrame f;
    f.kind = kind;
    f.q[0] = a;
    f.q[1] = b;
    f.q[2] = c;
    f.q[3] = d;
    return f;
}

UnitOutline quad(Pt a, Pt b, Pt c, Pt d) {
    UnitOutline o;
    o.count = 4;
    o.p[0] = a;
    o.p[1] = b;
    o.p[2] = c;
    o.p[3] = d;
    return o;
}

UnitOutline rectangleOutline(double left, double right, double bottom, double top) {
    return quad({left, top}, {left, bottom}, {right, bottom}, {right, top});
}

} // namespace

// An index that names no group leaves the out value untouched, as in the other lookups here.
bool generatorKindOf(int groupIndex, GeneratorKind* kind) {
    if (!isWallpaperGroup(groupIndex))
        return false;
    *kind = kGroups[groupIndex].generator;
    return true;
}

bool latticeKindOf(int groupIndex, LatticeKind* kind) {
    if (!isWallpaperGroup(groupIndex))
        return false;
    *kind = kGroups[groupIndex].lattice;
    return true;
}

bool outlineKindOf(int groupIndex, OutlineKind* kind) {
    if (!isWallpaperGroup(groupIndex))
        return false;
    *kind = kGroups[groupIndex].outline;
    return true;
}

GeneratorRegion generatorRegion(GeneratorKind kind, Pt P1, Pt P2) {
    const double x1 = P1.x, y1 = P1.y, x2 = P2.x, y2 = P2.y;
    const Pt A = P1;
    // The point straight below A at the cell's height. The hexagon regions take their side d = y1
    // - y2 from it and ignore x2. For P1 (0, 100) and P2 (80, 60), d is 40, B0 is (0, 60), and B0
    // turned by k60 about A is about (34.64, 80), the lower right vertex.
    const Pt B0 = {x1, y2};
    GeneratorRegion g;
    auto set = [&g](std::initializer_list<Pt> corners) {
        for (const Pt& p : corners)
            g.corner[g.polygon++] = p;
        // Equal to the polygon count unless a case raises it afterwards, as p6m does.
        g.stored = g.polygon;
    };
    switch (kind) {
    case GeneratorKind::p1:
        set({{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}});
        break;
    case GeneratorKind::p2:
        set({{x1, y1}, {x1, y2}, {x2, y1}});
        break;
    // The apex is halfway across, yet corner 1 still gives y2 and corner 2 still gives x2, so
    // cellOf works on this region too.
    case GeneratorKind::cm:
        set({{x1, y1}, {(x1 + x2) / 2.0, y2}, {x2, y1}});
        break;
    case GeneratorKind::p3:
        set({A, apply(turnAbout(-k60, A), B0), B0, apply(turnAbout(k60, A), B0)});
        break;
    case GeneratorKind::p3lm:
        set({A, B0, apply(turnAbout(k60, A), B0)});
        break;
    case GeneratorKind::p3ml:
        set({A, apply(turnAbout(-k60, A), B0), apply(turnAbout(k60, A), B0)});
        break;
    // The side comes from the cell width. P1 (0, 100) and P2 (80, 60) give s = 80 and a bottom
    // edge at y = 20, not at 60.
    case GeneratorKind::p4: {
        const double s = x2 - x1; // y2 only tells that the square lies below y1
        set({{x1, y1}, {x1, y1 - s}, {x2, y1 - s}, {x2, y1}});
        break;
    }
    case GeneratorKind::p4m: {
        const double s = x2 - x1;
        set({{x1, y1}, {x2, y1 - s}, {x2, y1}});
        break;
    }
    case GeneratorKind::p4g: {
        const double s = x2 - x1;
        set({{x1, y1}, {x1, y1 - s}, {x2, y1}});
        break;
    }
    // Half of the p3lm triangle, cut at the midpoint of its side opposite A. The far end of that
    // side is kept because tileFrame needs a true hexagon vertex, which the midpoint is not.
    case GeneratorKind::p6m: {
        const Pt turned = apply(turnAbout(k60, A), B0);
        set({A, B0, midpoint(B0, turned)});
        g.corner[3] = turned; // stored for the frame, not part of the triangle
        g.stored = 4;
        break;
    }
    }
    return g;
}

Affine stepMap(const CopyStep& s) {
    switch (s.op) {
    case CopyOp::Turn:
        return turnAbout(s.angle, s.centre);
    case CopyOp::Scale:
        return scaleAbout(s.sx, s.sy, s.centre);
    case CopyOp::Reflect:
        return reflectAcross(s.angle, s.centre);
    case CopyOp::Glide:
        return scaleAboutThenMove(s.sx, s.sy, s.centre, s.dx, s.dy);
    case CopyOp::Move:
        break;
    }
    return translation(s.dx, s.dy);
}

// Follows the chain of sources back to the unit. It ends because a step names only the unit or a
// step with a lower index. For pg's copy 2 the glide comes first and lands below right of U, then
// the move up by H puts it right of U.
Affine copyMap(const TileRecipe& recipe, int i) {
    const CopyStep& s = recipe.step[i];
    const Affine own = stepMap(s);
    return s.source < 0 ? own : compose(copyMap(recipe, s.source), own);
}

bool tileRecipe(int groupIndex, const Pt* c, TileRecipe* out) {
    if (!isWallpaperGroup(groupIndex))
        return false;
    TileRecipe r;
    // Stays false only for p1, whose recipe has no steps.
    r.makesGroup = groupIndex != kWallpaper_p1;
    const Cell k = cellOf(c);
    const Pt A = c[0];
    switch (static_cast<WallpaperGroupIndex>(groupIndex)) {
    case kWallpaper_p1:
        break;
    case kWallpaper_p2:
        // The turn about the middle of the slanted side lays the copy over the other half of the
        // cell.
        add(&r, turn(kUnit, k180, midpoint(c[1], c[2])));
        break;
    case kWallpaper_pm:
    case kWallpaper_cm:
        // Mirrors across the top edge, y = y1, so the copy sits above the unit. For cm this joins
        // two triangles along their shared top side into a diamond.
        add(&r, scale(kUnit, 1.0, -1.0, c[0]));
        break;
    case kWallpaper_pmm:
    case kWallpaper_cmm:
        // Above, above left and left of the unit, all about corner 0. For cmm corner 0 is the
        // right angle of the triangle, so the four pieces meet there and form a diamond.
        add(&r, scale(kUnit, 1.0, -1.0, c[0]));
        add(&r, scale(kUnit, -1.0, -1.0, c[0]));
        add(&r, scale(kUnit, -1.0, 1.0, c[0]));
        break;
    case kWallpaper_pg:
        // For a cell from (0, 100) to (50, 60), W is 50 and H is 40: flipping about y = 60 and
        // moving right puts the copy at x 50 to 100, y 20 to 60.
        add(&r, glide(kUnit, 1.0, -1.0, c[1], k.W, 0.0)); // 0: below and right of U
        // Fill the frame's other two cells: the glide axis repeats every cell height.
        add(&r, move(kUnit, 0.0, -k.H));
        // The source is step 0, so this copy keeps the flip and lands right of U. The order of the
        // steps matters, since later ones refer to earlier ones by number.
        add(&r, move(0, 0.0, k.H));
        break;
    case kWallpaper_pmg:
        add(&r, scale(kUnit, 1.0, -1.0, c[0])); // 0: the mirrored pair above U
        add(&r, turn(kUnit, k180, c[2]));        // 1, 2: the half-turned pair below right
        add(&r, turn(0, k180, c[2]));
        // Fill the frame's other four cells: the pattern repeats every cell width along the mirrors.
        add(&r, move(kUnit, k.W, 0.0));
        add(&r, move(0, k.W, 0.0));
        // The half-turned pair lies in the right column, so it moves left while U and its mirror
        // copy move right. The unit and seven copies then fill two columns of four rows.
        add(&r, move(1, -k.W, 0.0));
        add(&r, move(2, -k.W, 0.0));
        break;
    case kWallpaper_pgg: {
        add(&r, turn(kUnit, k180, c[2]));
        const int g = r.count;
        // Flips left to right about the middle of the cell, so the copy keeps U's x range, and
        // moves down by H to the cell right below. Its half turn about corner 2 then fills the
        // cell right of U, completing two by two.
        add(&r, glide(kUnit, -1.0, 1.0, {(k.x1 + k.x2) / 2.0, k.y2}, 0.0, -k.H));
        add(&r, turn(g, k180, c[2]));
        break;
    }
    case kWallpaper_p3:
        add(&r, turn(kUnit, k120, A));
        add(&r, turn(kUnit, -k120, A));
        break;
    case kWallpaper_p3lm: // p3m1: the mirror runs through A
        // U covers the directions from -90 to -30 degrees around A. The mirror line at 30 degrees
        // takes it to 90 to 150, a gap the turns of U leave open, so the six triangles fill the
        // hexagon without overlap.
        addThreeFoldPairs(&r, A, reflect(kUnit, k30, A));
        break;
    case kWallpaper_p3ml: // p31m: the mirror is the unit's base, away from A
        // Both base corners have the same y, so a vertical flip about corner 1 is a mirror in the
        // base. The copy's apex falls on the bottom vertex of the hexagon.
        addThreeFoldPairs(&r, A, scale(kUnit, 1.0, -1.0, c[1]));
        break;
    case kWallpaper_p4:
        add(&r, turn(kUnit, k90, c[0]));
        add(&r, turn(kUnit, k180, c[0]));
        add(&r, turn(kUnit, -k90, c[0]));
        break;
    case kWallpaper_p4m:
        // The mirror is the horizontal top edge through corner 0, which is also the centre of the
        // turns.
        addFourFoldPairs(&r, c[0], scale(kUnit, 1.0, -1.0, c[0]));
        break;
    case kWallpaper_p4g:
        // The 45 degree line from corner 1 runs along the slanted side to corner 2. The mirror
        // copy therefore completes the square of side s, and the turns about corner 0 make it a
        // square of side 2s.
        addFourFoldPairs(&r, c[0], reflect(kUnit, k45, c[1]));
        break;
    case kWallpaper_p6:
        addSixTurns(&r, kUnit, A);
        break;
    case kWallpaper_p6m: {
        addSixTurns(&r, kUnit, A);
        const int m = r.count;
        // U spans only 30 degrees around A, from -90 to -60, and its turns leave every other such
        // wedge empty. Mirroring at -30 degrees lands it on 0 to 30, one of the empty wedges, and
        // the turns of that copy fill the remaining five.
        add(&r, reflect(kUnit, -k30, A));
        addSixTurns(&r, m, A);
        r.unitPlacedOpposite = true;
        break;
    }
    }
    *out = r;
    return true;
}

// Each frame must bound exactly the area that tileRecipe fills with the unit and its copies.
// Changing one without the other leaves gaps or overlaps when the tile repeats.
bool tileFrame(int groupIndex, const Pt* c, TileFrame* out) {
    if (!isWallpaperGroup(groupIndex))
        return false;
    const Cell k = cellOf(c);
    const Pt A = c[0];
    switch (static_cast<WallpaperGroupIndex>(groupIndex)) {
    case kWallpaper_p1:
        *out = pointFrame(LatticeKind::Rectangle, c[0], c[1], c[2], c[3]);
        break;
    // The bottom right corner is not stored for this triangle, so it is found by the same half
    // turn that makes the copy.
    case kWallpaper_p2:
        *out = pointFrame(LatticeKind::Rectangle, c[0], c[1], apply(turnAbout(k180, midpoint(c[1], c[2])), c[0]),
                          c[2]);
        break;
    case kWallpaper_pm:
        *out = rectangleFrame(k.x1, k.x2, k.y2, k.y1 + k.H);
        break;
    case kWallpaper_pmm:
        *out = rectangleFrame(k.x1 - k.W, k.x2, k.y2, k.y1 + k.H);
        break;
    case kWallpaper_pg:
    case kWallpaper_pgg:
        *out = rectangleFrame(k.x1, k.x2 + k.W, k.y2 - k.H, k.y1);
        break;
    case kWallpaper_pmg:
        *out = rectangleFrame(k.x1, k.x2 + k.W, k.y2 - 2.0 * k.H, k.y1 + k.H);
        break;
    case kWallpaper_cm:
        *out = pointFrame(LatticeKind::Diamond, c[0], c[1], c[2], {(k.x1 + k.x2) / 2.0, 2.0 * k.y1 - k.y2});
        break;
    case kWallpaper_cmm:
        *out = pointFrame(LatticeKind::Diamond, {2.0 * k.x1 - k.x2, k.y1}, c[1], c[2], {k.x1, 2.0 * k.y1 - k.y2});
        break;
    // Corner 3 is the lower right vertex, and a further 120 degrees brings it to the top. The
    // other three points are stored corners.
    case kWallpaper_p3:
        *out = pointFrame(LatticeKind::Hexagon, apply(turnAbout(k120, A), c[3]), c[1], c[2], c[3]);
        break;
    // The top vertex is the bottom one flipped about A, and the lower left is the lower right one
    // flipped sideways.
    case kWallpaper_p3lm:
    case kWallpaper_p6:
        *out = pointFrame(LatticeKind::Hexagon, apply(scaleAbout(1.0, -1.0, A), c[1]),
                          apply(scaleAbout(-1.0, 1.0, A), c[2]), c[1], c[2]);
        break;
    case kWallpaper_p3ml:
        *out = pointFrame(LatticeKind::Hexagon, apply(turnAbout(k120, A), c[2]), c[1],
                          apply(scaleAbout(1.0, -1.0, c[1]), A), c[2]);
        break;
    case kWallpaper_p4:
    case kWallpaper_p4m:
    case kWallpaper_p4g: {
        const double s = squareSideOf(c);
        *out = rectangleFrame(k.x1 - s, k.x1 + s, k.y1 - s, k.y1 + s);
        break;
    }
    // Same as p3lm, but with corner 3 as the lower right vertex, since corner 2 is the midpoint of
    // a side.
    case kWallpaper_p6m:
        *out = pointFrame(LatticeKind::Hexagon, apply(scaleAbout(1.0, -1.0, A), c[1]),
                          apply(scaleAbout(-1.0, 1.0, A), c[3]), c[1], c[3]);
        break;
    }
    return true;
}

// The rectangles and diamonds repeat the extents used in tileFrame for the same groups, so the two
// must be changed together. The kind must belong to the region that stored the corners, because it
// decides how they are read.
UnitOutline unitOutline(OutlineKind kind, const Pt* c) {
    const Cell k = cellOf(c);
    switch (kind) {
    case OutlineKind::p1:
        return rectangleOutline(k.x1, k.x2, k.y2, k.y1);
    case OutlineKind::pm:
        return rectangleOutline(k.x1, k.x2, k.y2, k.y1 + k.H);
    case OutlineKind::pmm:
        return rectangleOutline(k.x1 - k.W, k.x2, k.y2, k.y1 + k.H);
    case OutlineKind::pg:
        return rectangleOutline(k.x1, k.x2 + k.W, k.y2 - k.H, k.y1);
    case OutlineKind::pmg:
        return rectangleOutline(k.x1, k.x2 + k.W, k.y2 - 2.0 * k.H, k.y1 + k.H);
    case OutlineKind::cm:
        return quad(c[0], c[1], c[2], {(k.x1 + k.x2) / 2.0, 2.0 * k.y1 - k.y2});
    case OutlineKind::cmm:
        return quad({2.0 * k.x1 - k.x2, k.y1}, c[1], c[2], {k.x1, 2.0 * k.y1 - k.y2});
    case OutlineKind::p4: {
        const double s = squareSideOf(c);
        return rectangleOutline(k.x1 - s, k.x1 + s, k.y1 - s, k.y1 + s);
    }
    case OutlineKind::p3:
    case OutlineKind::p3lm:
    case OutlineKind::p3ml:
    case OutlineKind::p6m:
        break;
    }
    // The tile's regular hexagon of circumradius d about A, from its lower-left vertex through
    // the bottom, lower right, upper right, top and upper left.
    const Pt A = c[0];
    // With d = 40, side is about 34.64 and half is 20, so the hexagon is 80 high and about 69.28
    // wide around A.
    const double d = hexSideOf(kind, c);
    const double side = kWallpaperRoot3 * (d / 2.0);
    const double half = d / 2.0;
    UnitOutline o;
    o.count = 6;
    o.p[0] = {A.x - side, A.y - half};
    o.p[1] = {A.x, A.y - d};
    o.p[2] = {A.x + side, A.y - half};
    o.p[3] = {A.x + side, A.y + half};
    o.p[4] = {A.x, A.y + d};
    o.p[5] = {A.x - side, A.y + half};
    return o;
}

// The region has to come first, as the other three parts are read from its corners. The lookups at
// the top settle whether the index is valid, and on failure the out value is left unchanged.
bool groupGeometry(int groupIndex, Pt P1, Pt P2, GroupGeometry* out) {
    GeneratorKind generator;
    OutlineKind outline;
    if (!generatorKindOf(groupIndex, &generator) || !outlineKindOf(groupIndex, &outline))
        return false;
    GroupGeometry g;
    g.region = generatorRegion(generator, P1, P2);
    tileRecipe(groupIndex, g.region.corner, &g.tile);
    tileFrame(groupIndex, g.region.corner, &g.frame);
    g.outline = unitOutline(outline, g.region.corner);
    *out = g;
    return true;
}

} // namespace wallpaper
