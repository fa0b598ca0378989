// Options of Oval Fillet, Reverse Oval Fillet and L-Chamfer (tools 12, 13, 15; one record each):
// the anchor mode's free, snapped or fixed leg length, the segment mode's two fixed leg lengths,
// and the legs of the last step. Lengths in points. Reset at every start-up.
#pragma once

#include "AITypes.h"

struct RectCornerParams {
    ai::int16 dragStyle;   // anchor mode: 0 free, 1 snapped, 2 both legs fixedDrag; others leave corners
    AIReal snapSize;       // snap step of each leg length
    AIReal fixedDrag;      // leg length of the fixed style
    AIReal fixedLen1;      // segment mode: leg along the pressed segment (negative: beyond the corner)
    AIReal fixedLen2;      // segment mode: leg along the segment dragged onto
    AIReal curLen1;        // readout: leg towards the previous anchor, signed
    AIReal curLen2;        // readout: leg towards the next anchor, signed
    ai::uint8 equalLegs_f; // Shift was held in the last step
};

constexpr ai::int16 kRectCornerFree = 0;
constexpr ai::int16 kRectCornerSnapped = 1;
constexpr ai::int16 kRectCornerFixed = 2;

constexpr ai::int16 kRectCornerDefaultDragStyle = kRectCornerFree;
constexpr AIReal kRectCornerDefaultSnapSize = AIReal(20);
constexpr AIReal kRectCornerDefaultFixedDrag = AIReal(50);
constexpr AIReal kRectCornerDefaultFixedLen1 = AIReal(50);
constexpr AIReal kRectCornerDefaultFixedLen2 = AIReal(100);

constexpr double kRectCornerMinSnapSize = 0.0;
constexpr double kRectCornerMaxSnapSize = 4000.0;
constexpr double kRectCornerMinFixedDrag = 0.0;
constexpr double kRectCornerMaxFixedDrag = 16383.0;
constexpr double kRectCornerMinFixedLen = -4000.0; // a leg point beyond the corner
constexpr double kRectCornerMaxFixedLen = 16383.0;
