// The cell of a wallpaper: ten rules that derive its corners P1 (top left) and P2 (bottom right)
// from the source's bounds and the record's four clip values.
//
// Notation: L, T, R, B the source bounds, w = |R - L|, h = |T - B|; oh, ov, sh, sv the clip
// values. For the triangle and hexagon groups P1 is the apex A and y1 - y2 the side d.
#pragma once

#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/WallpaperParams.h"

// The two constants as the builders store them: sqrt(3) and 4 / sqrt(3).
constexpr double kWallpaperRoot3 = 1.732050807568877;
constexpr double kWallpaperFourOverRoot3 = 2.309401076758503;

// Each rule: (record, source bounds, out P1, out P2) -> 0.
typedef AIErr (*WallpaperCellRule)(const WallpaperPGParams& record, const wallpaper::Rect& bounds,
                                   wallpaper::Pt* P1, wallpaper::Pt* P2);

AIErr setPoints_TopLeft2BottomRright(const WallpaperPGParams& record, const wallpaper::Rect& bounds,
                                     wallpaper::Pt* P1, wallpaper::Pt* P2);
AIErr setPoints_p2(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                   wallpaper::Pt* P2);
AIErr setPoints_cmm(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                    wallpaper::Pt* P2);
AIErr setPoints_cm(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                   wallpaper::Pt* P2);
AIErr setPoints_p3(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                   wallpaper::Pt* P2);
// The equilateral cell of p3m1 and p6: A at the source's left edge, d = 2·sh·w/r3 + sv·h.
AIErr setPoints_p3lm_p6(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                        wallpaper::Pt* P2);
// The cell of p31m: A above the source's middle, d = sh·w/r3 + 2·sv·h.
AIErr setPoints_p3ml(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                     wallpaper::Pt* P2);
AIErr setPoints_MaxSquare(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                          wallpaper::Pt* P2);
AIErr setPoints_p4m(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                    wallpaper::Pt* P2);
AIErr setPoints_p4g(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                    wallpaper::Pt* P2);
AIErr setPoints_p6m(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                    wallpaper::Pt* P2);

// The rule of a group index, or null when the index names no group.
WallpaperCellRule cellRuleOf(int groupIndex);

// The cell of the record's group. An index outside 0-16 computes nothing and answers 0, leaving
// P1 and P2 as they were. A clip value that is not a finite number (damaged stored data) counts
// as its default (offsets 0, sizes 1); corners that still come out infinite answer 'PARM'.
AIErr computeCellCorners(const WallpaperPGParams& record, const wallpaper::Rect& bounds, wallpaper::Pt* P1,
                         wallpaper::Pt* P2);
