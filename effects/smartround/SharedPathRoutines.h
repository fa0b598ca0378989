// Private copies of the shared path routines the two effect engines need.
//
// Each of these stands for a routine of the shared geometry module (`quorvel`, `bezierUtils`)
// that is not in the tree yet; it behaves as that routine is meant to, so that moving the
// engines onto the shared module later changes nothing they compute. Remove an entry here
// when its shared routine lands and call that instead.
#pragma once

#include "AITypes.h"

namespace smartRound::shared {

// Stands for quorvel::isNearRealPoints: the points differ by no more than the tolerance in x
// and in y.
bool isNearRealPoints(const AIRealPoint& a, const AIRealPoint& b, double tolerance);

// Stands for quorvel::rotatePoint90: with the flag (x, y) becomes (y, -x), a quarter turn
// clockwise (y up); without it (-y, x).
void rotatePoint90(AIRealPoint& p, bool clockwise);

// Stands for quorvel::lineIntersect: intersection of the line p1-p2 with the line p3-p4, using
// slopes with a tolerance of 0.001 (vertical and parallel lines as the shared routine decides).
// Answers false for parallel lines; out may already be partly written then.
bool lineIntersect(const AIRealPoint& p1, const AIRealPoint& p2, const AIRealPoint& p3,
                   const AIRealPoint& p4, AIRealPoint& out);

// Stands for bezierUtils' circleRatioT2: handle ratio of a circular arc of 5·i degrees
// (i = 0..36), then a closing 0. A ratio times kCircleRatioScale is the handle length for
// radius 1. The values are the system's own, used exactly as they are.
constexpr int kCircleRatioT2Count = 38;
extern const double circleRatioT2[kCircleRatioT2Count];
// Turns a circleRatioT2 entry into a handle length for radius 1.
constexpr double kCircleRatioScale = 1.1045696;

// Stands for quorvel::get_selection2: the selected paths and mystery paths (a list the caller
// frees with the MdMemory suite), their count and their anchor total (only the first object's
// with firstOnly). Nothing selected answers '!sel'; on any failure the list is freed and
// *list cleared before the code is answered.
AIErr get_selection2(AIArtHandle*** list, ai::int32* count, ai::int32* anchorTotal, bool firstOnly);

// Stands for quorvel::GetPathStyle_zlk: the host's path style of the art, passed straight through.
AIErr GetPathStyle_zlk(AIArtHandle art, AIPathStyle* style, AIBoolean* hasAdvancedFill);

// The system's "nothing selected" result code.
constexpr AIErr kNoSelectionErr = '!sel';

} // namespace smartRound::shared
