#include "live/wallpaper/LatticePlan.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace wallpaper {

namespace {

// How many times `repeat { v += step } while (gap left > 0)` runs once entered with a positive
// gap: the loops of the fill, solved instead of walked.
double stepsToClose(double gap, double step) { return std::max(1.0, std::ceil(gap / step)); }

bool finiteAll(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Puts x on the column grid (x + k·step) next to the extent's left edge, as the fill's alignment
// loops do: right while the tile ends left of the extent, else left while it still reaches in.
double alignToLeft(double x, double step, double span, const Rect& e) {
    if (e.left > x + span)
        return x + stepsToClose(e.left - (x + span), step) * step;
    if (x + span > e.left)
        return x - stepsToClose(x + span - e.left, step) * step;
    return x;
}

// Columns placed from x while the extent's right edge lies beyond the column less the span.
double columnsFrom(double x, double step, double span, const Rect& e) {
    if (!(e.right > x - span))
        return 0.0;
    return stepsToClose(e.right + span - x, step);
}

} // namespace

UnitOffsetSetting unitOffsetSettingOf(const WallpaperPGParams& record) {
    UnitOffsetSetting s;
    const UnitOffsetEntry* entry = record.unitOffset_f ? unitOffsetEntry(record.unitOffset) : nullptr;
    if (!entry)
        return s;
    s.on = true;
    s.fraction = entry->fraction;
    s.period = entry->period;
    s.columns = record.offsetDir != 0;
    return s;
}

bool latticeSteps(const LatticeRequest& request, LatticeSteps* out) {
    const Pt* q = request.frame.q;
    LatticeSteps s;
    double width = 0.0, height = 0.0;
    switch (request.frame.kind) {
    case LatticeKind::Rectangle: {
        s.rowStep = std::fabs(q[1].y - q[0].y);
        s.columnStep = std::fabs(q[3].x - q[0].x);
        if (request.offset.on) {
            s.period = request.offset.period;
            if (request.offset.columns)
                s.columnShift = request.offset.fraction * s.rowStep;
            else
                s.rowShift = request.offset.fraction * s.columnStep;
        }
        s.minX = q[0].x > q[1].x ? std::min(q[1].x, q[2].x) : std::min(q[0].x, q[3].x);
        s.topY = std::max(q[3].y, q[2].y);
        break;
    }
    case LatticeKind::Diamond:
        s.rowStep = std::fabs(q[1].y - q[0].y);
        s.columnStep = std::fabs(q[2].x - q[0].x);
        s.rowShift = q[1].x - q[0].x;
        s.minX = std::min(q[0].x, q[2].x);
        s.topY = std::max(q[3].y, q[1].y);
        break;
    case LatticeKind::Hexagon:
        s.rowStep = std::fabs(q[1].y - q[0].y);
        s.columnStep = std::fabs(q[3].x - q[1].x);
        s.rowShift = q[0].x - q[1].x;
        s.minX = std::min(q[1].x, q[3].x);
        s.topY = std::max(q[2].y, q[0].y);
        break;
    }
    width = request.spanFromBounds ? request.boundsWidth : s.columnStep;
    height = request.spanFromBounds ? request.boundsHeight : s.rowStep;
    // Only the rectangle lattice shifts columns; its margin grows by the largest shift of a period.
    s.spanW = (s.period - 1) * std::fabs(request.frame.kind == LatticeKind::Rectangle ? s.rowShift : 0.0) + width;
    s.spanH = (s.period - 1) * std::fabs(s.columnShift) + height;
    if (!finiteAll({s.rowStep, s.columnStep, s.rowShift, s.columnShift, s.minX, s.topY, s.spanW, s.spanH}))
        return false;
    if (!(s.rowStep > 0.0) || !(s.columnStep > 0.0))
        return false;
    *out = s;
    return true;
}

AIErr planLattice(const LatticeRequest& request, std::vector<LatticeCopy>* copies) {
    copies->clear();
    LatticeSteps s;
    if (!latticeSteps(request, &s) || !isFinite(request.extent))
        return kUnitTooSmallErr;
    const Rect& e = request.extent;
    const bool rectangle = request.frame.kind == LatticeKind::Rectangle;

    double y = s.topY;
    double x = s.minX;
    if (rectangle) {
        // The start height follows the columns the search would step over towards the extent's
        // left edge; only that height carries on.
        if (e.left > x + s.spanW)
            y -= stepsToClose(e.left - (x + s.spanW), s.columnStep) * s.columnShift;
        else if (x + s.spanW > e.left)
            y += stepsToClose(x + s.spanW - e.left, s.columnStep) * s.columnShift;
        x = s.minX;
    }
    // The start row: one whole row (and span) above the extent's top.
    if (e.top > y - s.spanH) {
        const double n = stepsToClose(e.top - (y - s.spanH), s.rowStep);
        x -= n * s.rowShift;
        y += n * s.rowStep;
    } else if (y - 2.0 * s.spanH > e.top) {
        const double n = stepsToClose(y - 2.0 * s.spanH - e.top, s.rowStep);
        x += n * s.rowShift;
        y -= n * s.rowStep;
    }
    if (!(y + s.spanH > e.bottom))
        return kNoErr;

    // Rows go on while a row's top lies above the extent's bottom less the span.
    const double rows = stepsToClose(y + s.spanH - e.bottom, s.rowStep);
    if (!(rows <= kMaxLatticeCopies) || !finiteAll({x, y}))
        return kUnitTooSmallErr;

    const int period = std::max(1, s.period);
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        x = alignToLeft(x, s.columnStep, s.spanW, e);
        const double columns = columnsFrom(x, s.columnStep, s.spanW, e);
        if (!(columns <= kMaxLatticeCopies - static_cast<double>(copies->size()))) {
            copies->clear();
            return kUnitTooSmallErr;
        }
        for (int i = 0; i < static_cast<int>(columns); ++i) {
            // Within a row the columns step down by oy, starting again every `period` columns.
            const double top = period >= 2 ? y - (i % period) * s.columnShift : y;
            copies->push_back({x + i * s.columnStep - s.minX, top - s.topY, i == 0});
        }
        x += columns * s.columnStep + s.rowShift;
        y -= s.rowStep;
    }
    return kNoErr;
}

} // namespace wallpaper
