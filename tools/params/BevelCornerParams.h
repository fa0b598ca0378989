// Chamfer's options (tool 14): the anchor mode's free, snapped, fixed-sides or fixed-face cut,
// the segment mode's two fixed leg lengths, and the legs and angle of the last step. Lengths in
// points, the angle in radians. Reset at every start-up.
#pragma once

#include "AITypes.h"

struct BevelCornerParams {
    ai::int16 dragStyle;   // 0 free, 1 snapped, 2 both legs fixedSidesDrag, 3 a cut of fixedFaceDrag
    AIReal snapSize;       // snap step of each leg length
    AIReal fixedSidesDrag; // leg length of style 2
    AIReal fixedFaceDrag;  // length of the cut in style 3
    AIReal fixedLen1;      // segment mode: leg along the pressed segment (negative: beyond the corner)
    AIReal fixedLen2;      // segment mode: leg along the segment dragged onto
    AIReal curLen1;        // readout: leg towards the previous anchor, signed
    AIReal curLen2;        // readout: the other leg, signed; with Shift the length of the cut
    AIReal cornerAngle;    // readout: angle at the corner between the two leg points, 0..pi
    ai::uint8 equalLegs_f; // Shift was held in the last step
};

constexpr ai::int16 kBevelCornerFree = 0;
constexpr ai::int16 kBevelCornerSnapped = 1;
constexpr ai::int16 kBevelCornerFixedSides = 2;
constexpr ai::int16 kBevelCornerFixedFace = 3;

constexpr ai::int16 kBevelCornerDefaultDragStyle = kBevelCornerFree;
constexpr AIReal kBevelCornerDefaultSnapSize = AIReal(20);
constexpr AIReal kBevelCornerDefaultFixedSidesDrag = AIReal(50);
constexpr AIReal kBevelCornerDefaultFixedFaceDrag = AIReal(50);
constexpr AIReal kBevelCornerDefaultFixedLen1 = AIReal(50);
constexpr AIReal kBevelCornerDefaultFixedLen2 = AIReal(100);

constexpr double kBevelCornerMinLength = 0.0;       // snapSize, fixedSidesDrag, fixedFaceDrag
constexpr double kBevelCornerMaxLength = 4000.0;
constexpr double kBevelCornerMinFixedLen = -4000.0; // a leg point beyond the corner
constexpr double kBevelCornerMaxFixedLen = 4000.0;
