// Live Wallpaper's parameter record, the group indexes and the constant tables the builders index
// by stored values.
//
// Every value here can come from a document or a preset file, so nothing indexes a table with it
// before a range check: the lookups below answer "no such entry" (or the documented fallback)
// for anything outside their table.
#pragma once

#include "AITypes.h"

// The four clip values are 32-bit reals in the single-precision build, 64-bit reals otherwise.
#if KV_HOST_GEN == KV_GEN_CS6
typedef float WallpaperClipReal;
#else
typedef double WallpaperClipReal;
#endif

constexpr std::size_t kWallpaperTextBytes = 256;

struct WallpaperPGParams {
    char presetFileName[kWallpaperTextBytes]; // "Kelvara2_PST_WallpaperPG.txt", set by the panel controller
    char presetName[kWallpaperTextBytes];     // the preset last loaded; the block header's name
    ai::int16 wallpaper;                      // group index 0-16
    ai::int16 extent;                         // 0 view, 1-3 page-tiling areas, 4 single unit
    ai::int16 clippingStyle;                  // 0 crop, 1 clip group, 2 none
    AIBoolean unitOffset_f;                   // rectangle lattices only
    ai::int16 unitOffset;                     // index into UnitOffsetValue
    ai::int32 offsetDir;                      // 0 rows shift horizontally, else columns vertically
    WallpaperClipReal clipOffsetH;            // fractions of the source width (or height)
    WallpaperClipReal clipOffsetV;
    WallpaperClipReal clipSizeH;
    WallpaperClipReal clipSizeV;
    AIBoolean clipShow_f;                     // draw the generator region as a locked guide
    ai::int32 paintOrderH;                    // 1: each further copy of a row above the previous
    ai::int32 paintOrderV;                    // 1: each row's first copy inside on top
    AIBoolean reverseUnitOrder_f;             // copies of a tile go to the bottom
    AIBoolean patternUnit_f;                  // single unit for pattern making
};

// Group index (`wallpaper`). The builders spell p3m1 and p31m as p3lm and p3ml.
enum WallpaperGroupIndex : ai::int16 {
    kWallpaper_p1 = 0,
    kWallpaper_p2 = 1,
    kWallpaper_pm = 2,
    kWallpaper_pmm = 3,
    kWallpaper_pg = 4,
    kWallpaper_pmg = 5,
    kWallpaper_pgg = 6,
    kWallpaper_cm = 7,
    kWallpaper_cmm = 8,
    kWallpaper_p3 = 9,
    kWallpaper_p3lm = 10, // p3m1
    kWallpaper_p3ml = 11, // p31m
    kWallpaper_p4 = 12,
    kWallpaper_p4m = 13,
    kWallpaper_p4g = 14,
    kWallpaper_p6 = 15,
    kWallpaper_p6m = 16
};
constexpr int kWallpaperGroupCount = 17;

constexpr bool isWallpaperGroup(int index) { return index >= 0 && index < kWallpaperGroupCount; }
// The group's usual name ("p1" … "p6m"); null outside 0-16.
const char* wallpaperGroupName(int index);

// `extent` and `clippingStyle` values the builders test.
constexpr ai::int16 kWallpaperExtentView = 0;
constexpr ai::int16 kWallpaperExtentSingleUnit = 4;
constexpr ai::int16 kWallpaperClipCrop = 0;
constexpr ai::int16 kWallpaperClipGroup = 1;
constexpr ai::int16 kWallpaperClipNone = 2;

// `UnitOffsetValue`: the share of the tile by which rows or columns are shifted and the number of
// columns after which a vertical shift starts again.
struct UnitOffsetEntry {
    double fraction;
    ai::int32 period;
};
constexpr int kUnitOffsetCount = 9;
extern const UnitOffsetEntry UnitOffsetValue[kUnitOffsetCount];
// The entry for a stored `unitOffset`, or null when it lies outside the table.
const UnitOffsetEntry* unitOffsetEntry(int unitOffset);

// `shapeOfUnitFrame`: the unit outline's shape by group index, which picks pattern editing's hint
// page. Value 3 (square) occurs in no row.
enum UnitFrameShape : ai::int16 {
    kUnitFrameRectangle = 0,
    kUnitFrameRhombus = 1,
    kUnitFrameHexagon = 2,
    kUnitFrameSquare = 3
};
extern const ai::int16 shapeOfUnitFrame[kWallpaperGroupCount];
// The shape for a stored group index, or -1 when the index names no group.
ai::int16 unitFrameShapeOf(int groupIndex);
