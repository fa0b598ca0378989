/*
 * Holds the constant tables that turn stored integers into lattice shifts, frame shapes and group
 * names, with lookups that range-check the index first. Row order is the stored numbering, so
 * moving a row changes what saved values mean.
 */
#include "live/wallpaper/WallpaperParams.h"

// The period is the fraction's denominator: at index 6, five columns shift by 5 × 2/5 = 2 whole
// tiles, so the sixth column lines up with the first again.
const UnitOffsetEntry UnitOffsetValue[kUnitOffsetCount] = {
    {1.0 / 4.0, 4}, {1.0 / 3.0, 3}, {1.0 / 2.0, 2}, {2.0 / 3.0, 3}, {3.0 / 4.0, 4},
    {1.0 / 5.0, 5}, {2.0 / 5.0, 5}, {3.0 / 5.0, 5}, {4.0 / 5.0, 5},
};

const UnitOffsetEntry* unitOffsetEntry(int unitOffset) {
    if (unitOffset < 0 || unitOffset >= kUnitOffsetCount)
        return nullptr;
    return &UnitOffsetValue[unitOffset];
}

const ai::int16 shapeOfUnitFrame[kWallpaperGroupCount] = {
    kUnitFrameRectangle, kUnitFrameRectangle, kUnitFrameRectangle, kUnitFrameRectangle, // p1 p2 pm pmm
    kUnitFrameRectangle, kUnitFrameRectangle, kUnitFrameRectangle,                      // pg pmg pgg
    kUnitFrameRhombus,   kUnitFrameRhombus,                                             // cm cmm
    kUnitFrameHexagon,   kUnitFrameHexagon,   kUnitFrameHexagon,                        // p3 p3m1 p31m
    kUnitFrameRectangle, kUnitFrameRectangle, kUnitFrameRectangle,                      // p4 p4m p4g
    kUnitFrameHexagon,   kUnitFrameHexagon,                                             // p6 p6m
};

ai::int16 unitFrameShapeOf(int groupIndex) {
    // The failure value is -1 because 0 already means a rectangle.
    if (!isWallpaperGroup(groupIndex))
        return -1;
    return shapeOfUnitFrame[groupIndex];
}

const char* wallpaperGroupName(int index) {
    static const char* const kNames[kWallpaperGroupCount] = {
        "p1", "p2", "pm", "pmm", "pg", "pmg", "pgg", "cm", "cmm",
        "p3", "p3m1", "p31m", "p4", "p4m", "p4g", "p6", "p6m",
    };
    if (!isWallpaperGroup(index))
        return nullptr;
    return kNames[index];
}
