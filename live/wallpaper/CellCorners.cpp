/*
 * Works out the two points P1 and P2 that fix a wallpaper cell, from the source's bounds and the
 * clip values in the record. computeCellCorners is the way in: it has cellRuleOf pick the rule for
 * the record's group, runs it into local points and hands them on only when they are finite. The
 * rules take their clip values through clipOf, place P1 relative to the bounds and measure P2 from
 * P1. y grows upwards, so positive sizes put P2 below P1. No state is kept between calls.
 */
#include "live/wallpaper/CellCorners.h"

#include <algorithm>
#include <cmath>

using wallpaper::Pt;
using wallpaper::Rect;

namespace {

// The clip values as the rules read them. A stored value that is not a finite number can only
// come from damaged data; it is read as the record's default instead of spreading through the
// whole build.
struct Clip {
    // Offsets and sizes, horizontal before vertical, as shares of the source's extent and not as
    // lengths: a size of 1.0 stands for the whole width or height.
    double oh, ov, sh, sv;
};
constexpr double kDefaultClipOffset = 0.0;
constexpr double kDefaultClipSize = 1.0;

// Replaces NaN and both infinities only; a huge finite value passes and may still overflow in a
// rule, which computeCellCorners checks for at the end.
double finiteOr(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

Clip clipOf(const WallpaperPGParams& record) {
    return {finiteOr(record.clipOffsetH, kDefaultClipOffset), finiteOr(record.clipOffsetV, kDefaultClipOffset),
            finiteOr(record.clipSizeH, kDefaultClipSize), finiteOr(record.clipSizeV, kDefaultClipSize)};
}

// The absolute value keeps the extent from going negative when the edges come in swapped order.
double widthOf(const Rect& r) { return std::fabs(r.right - r.left); }
double heightOf(const Rect& r) { return std::fabs(r.top - r.bottom); }

} // namespace

// With the default clip and bounds from (0, 100) to (200, 0), P1 is (0, 100) and P2 is (200, 0):
// the source itself.
AIErr setPoints_TopLeft2BottomRright(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {bounds.left + k.oh * w, bounds.top + k.ov * h};
    *P2 = {P1->x + k.sh * w, P1->y - k.sv * h};
    return kNoErr;
}

// Spans twice the clipped size each way; the same 200 by 100 source gives P2 = (400, −100).
AIErr setPoints_p2(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {bounds.left + k.oh * w, bounds.top + k.ov * h};
    *P2 = {P1->x + 2.0 * k.sh * w, P1->y - 2.0 * k.sv * h};
    return kNoErr;
}

AIErr setPoints_cmm(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    return setPoints_p2(record, bounds, P1, P2);
}

// Taking the size off the offset centres the doubled width on the source's middle. For a source
// from x = 0 to 200 with default values, P1 lies at x = −100 and P2 at x = 300.
AIErr setPoints_cm(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {(bounds.left + bounds.right) / 2.0 + (k.oh - k.sh) * w, bounds.top + k.ov * h};
    *P2 = {P1->x + 2.0 * k.sh * w, P1->y - 2.0 * k.sv * h};
    return kNoErr;
}

// In the two rules with A above the source's middle both offsets are shares of the width.
AIErr setPoints_p3(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    // P2 lies straight below P1. With default values the pair reaches 0.5·w/kWallpaperRoot3 above
    // the source's top and as far below its bottom.
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {(bounds.left + bounds.right) / 2.0 + k.oh * w, bounds.top + 0.5 * w / kWallpaperRoot3 + k.ov * w};
    *P2 = {P1->x, P1->y - (k.sh * w / kWallpaperRoot3 + k.sv * h)};
    return kNoErr;
}

// Same P1 as in setPoints_p3, but the height share of the drop is doubled: by default the drop is
// w/kWallpaperRoot3 + 2h instead of w/kWallpaperRoot3 + h.
AIErr setPoints_p3ml(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {(bounds.left + bounds.right) / 2.0 + k.oh * w, bounds.top + 0.5 * w / kWallpaperRoot3 + k.ov * w};
    *P2 = {P1->x, P1->y - 2.0 * (0.5 * k.sh * w / kWallpaperRoot3 + k.sv * h)};
    return kNoErr;
}

// Starts above the left edge, not the middle, and its vertical offset is a share of the height. By
// default the pair overshoots the source by w/kWallpaperRoot3 at the top and at the bottom.
AIErr setPoints_p3lm_p6(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    *P1 = {bounds.left + k.oh * w, bounds.top + w / kWallpaperRoot3 + k.ov * h};
    *P2 = {P1->x, P1->y - (2.0 * k.sh * w / kWallpaperRoot3 + k.sv * h)};
    return kNoErr;
}

AIErr setPoints_MaxSquare(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    // Both sizes scale the longer side, so equal shares give a square: a 200 by 100 source gives
    // P2 = (200, −100) from P1 = (0, 100).
    const double m = std::max(w, h);
    *P1 = {bounds.left + k.oh * w, bounds.top + k.ov * h};
    *P2 = {P1->x + k.sh * m, P1->y - k.sv * m};
    return kNoErr;
}

AIErr setPoints_p4m(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    // One side length serves both directions, so the result stays square whatever the clip sizes.
    // For a 200 by 100 source at the defaults s is 300; P1 starts one height left of the source at
    // (−100, 100), and P2 is (200, −200).
    const double s = k.sh * w + k.sv * h;
    *P1 = {bounds.left - h + k.oh * w, bounds.top + k.ov * h};
    *P2 = {P1->x + s, P1->y - s};
    return kNoErr;
}

AIErr setPoints_p4g(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    // The same side as in setPoints_p4m, but measured from the left edge: P1 = (0, 100) gives P2 =
    // (300, −200).
    const double s = k.sh * w + k.sv * h;
    *P1 = {bounds.left + k.oh * w, bounds.top + k.ov * h};
    *P2 = {P1->x + s, P1->y - s};
    return kNoErr;
}

AIErr setPoints_p6m(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const Clip k = clipOf(record);
    const double w = widthOf(bounds), h = heightOf(bounds);
    // s is the drop from P1 to P2, and the horizontal step is derived from it, so the two keep a
    // fixed ratio for every clip size.
    const double s = k.sh * w * kWallpaperFourOverRoot3 + k.sv * h;
    *P1 = {bounds.left + k.oh * w, bounds.top + w * kWallpaperRoot3 + k.ov * h};
    *P2 = {P1->x + s * 0.5 * 0.5 / kWallpaperRoot3, P1->y - s};
    return kNoErr;
}

WallpaperCellRule cellRuleOf(int groupIndex) {
    // Indexed directly by the group number, so the order of the entries must follow the numbering
    // of the groups.
    static const WallpaperCellRule kRules[kWallpaperGroupCount] = {
        setPoints_TopLeft2BottomRright, // p1
        setPoints_p2,                   // p2
        setPoints_TopLeft2BottomRright, // pm
        setPoints_TopLeft2BottomRright, // pmm
        setPoints_TopLeft2BottomRright, // pg
        setPoints_TopLeft2BottomRright, // pmg
        setPoints_TopLeft2BottomRright, // pgg
        setPoints_cm,                   // cm
        setPoints_cmm,                  // cmm
        setPoints_p3,                   // p3
        setPoints_p3lm_p6,              // p3m1
        setPoints_p3ml,                 // p31m
        setPoints_MaxSquare,            // p4
        setPoints_p4m,                  // p4m
        setPoints_p4g,                  // p4g
        setPoints_p3lm_p6,              // p6
        setPoints_p6m,                  // p6m
    };
    // Must come before the lookup, because the table itself has no bounds check.
    if (!isWallpaperGroup(groupIndex))
        return nullptr;
    return kRules[groupIndex];
}

AIErr computeCellCorners(const WallpaperPGParams& record, const Rect& bounds, Pt* P1, Pt* P2) {
    const WallpaperCellRule rule = cellRuleOf(record.wallpaper);
    // An index that names no group is not an error here: the call answers kNoErr and leaves P1 and
    // P2 unwritten, so the caller's values stand.
    if (!rule)
        return kNoErr;
    // Local points keep a failing rule or a rejected result from touching the caller's corners.
    Pt p1, p2;
    AIErr err = rule(record, bounds, &p1, &p2);
    if (err)
        return err;
    // Catches what the clip defaults cannot: bounds that are not finite, and products that
    // overflow.
    if (!wallpaper::isFinite(p1) || !wallpaper::isFinite(p2))
        return kBadParameterErr;
    *P1 = p1;
    *P2 = p2;
    return kNoErr;
}
