/*
 * Puts each tool's option record into its start state by copying the default constants declared
 * beside the record types and zeroing the readouts. Tools that share a record type go through one
 * helper in the unnamed namespace, so a change there reaches all of them, while a default for just
 * one tool belongs in its own public function. Nothing is converted here, so a constant must
 * already be in the record's unit, such as radians for an angle or a fraction for a ratio. The
 * functions write only through their reference and keep no state, so none depends on another
 * having run.
 */
#include "tools/params/ToolParams.h"

namespace {

// The two Round Fillet tools, the three tools of RectCornerParams and the two pairs of angling
// and resizing tools each start from one set of values.
void initRoundCorner(RoundCornerParams& p)
{
    p.opeStyle = kRoundCornerDefaultOpeStyle;
    p.snapSize = kRoundCornerDefaultSnapSize;
    p.fixedRadius = kRoundCornerDefaultFixedRadius;
    p.curRadius = 0;
}

void initRectCorner(RectCornerParams& p)
{
    // Style 0 leaves the snap step of 20 and the fixed leg of 50 unused until another style is
    // chosen. The segment mode's legs of 50 and 100 points do not depend on this style.
    p.dragStyle = kRectCornerDefaultDragStyle;
    p.snapSize = kRectCornerDefaultSnapSize;
    p.fixedDrag = kRectCornerDefaultFixedDrag;
    p.fixedLen1 = kRectCornerDefaultFixedLen1;
    p.fixedLen2 = kRectCornerDefaultFixedLen2;
    p.curLen1 = 0;
    p.curLen2 = 0;
    p.equalLegs_f = 0;
}

void initAbsRotate(AbsRotateSegParams& p) { p.direction = kAbsRotateDefaultDirection; }

void initAbsResize(AbsResizeSegParams& p) { p.length = kAbsResizeDefaultLength; }

} // namespace

void initEditSeg2Param(EditSegParams& p)
{
    p.dirPtsState = kEditSegDefaultDirPtsState;
    p.showAuxLine_f = kEditSegDefaultShowAuxLine;
}

void initSymmSegParam(SymmSegParams& p)
{
    // Both fixing flags start off, yet lenRatio and angle still get usable values, so switching a
    // flag on never meets an unset number.
    p.len_f = kSymmSegDefaultLen;
    p.lenRatio = kSymmSegDefaultLenRatio;
    p.angle_f = kSymmSegDefaultAngleFixed;
    p.angle = kSymmSegDefaultAngle;
    p.dirPtsState = kSymmSegDefaultDirPtsState;
    p.showAuxLine_f = kSymmSegDefaultShowAuxLine;
    p.curLenRatio = 0;
    p.curAngle = 0;
}

void initCircularSegsParam(CircularSegsParams& p) { p.dirPtsState = kCircularSegsDefaultDirPtsState; }

void initFixDirLineParam(FixDirLineParams& p)
{
    // Unlike Symmetric Edit, both flags start on, so the zero length and zero direction below
    // count as real values to apply, not as "unset".
    p.len_f = kFixDirLineDefaultLen;
    p.length = kFixDirLineDefaultLength;
    p.dir_f = kFixDirLineDefaultDir;
    p.direction = kFixDirLineDefaultDirection;
}

void initRectCornerParam(RectCornerParams& p) { initRectCorner(p); }

void initSerialArcParam(SerialArcParams& p)
{
    p.startDir_f = kSerialArcDefaultStartDirOn;
    p.opeRadius = kSerialArcDefaultOpeRadius;
    p.opeAngle = kSerialArcDefaultOpeAngle;
    p.startDir = kSerialArcDefaultStartDir;
    p.snapRadius = kSerialArcDefaultSnapRadius;
    p.fixedRadius = kSerialArcDefaultFixedRadius;
    // Already in radians: 45 degrees is stored as about 0.785, and the fixed sweep of 90 degrees
    // as about 1.571.
    p.snapAngle = kSerialArcDefaultSnapAngle;
    p.fixedAngle = kSerialArcDefaultFixedAngle;
    p.curRadius = 0;
    p.curAngle = 0;
}

void initSerialLineParam(SerialLineParams& p)
{
    p.opeLength = kSerialLineDefaultOpeLength;
    p.snapLength = kSerialLineDefaultSnapLength;
    p.fixedLength = kSerialLineDefaultFixedLength;
    p.snapAngle_f = kSerialLineDefaultSnapAngleOn;
    p.snapAngle = kSerialLineDefaultSnapAngle;
    p.curLength = 0;
    p.curAngle = 0;
}

void initSerialCurveParam(SerialCurveParams& p) { p.showAuxLine_f = kSerialCurveDefaultShowAuxLine; }

void initOvalCornerParam(RectCornerParams& p) { initRectCorner(p); }

void initRevOvalCornerParam(RectCornerParams& p) { initRectCorner(p); }

void initRoundCornerParam(RoundCornerParams& p) { initRoundCorner(p); }

void initRevRoundCornerParam(RoundCornerParams& p) { initRoundCorner(p); }

void initBevelCornerParam(BevelCornerParams& p)
{
    p.dragStyle = kBevelCornerDefaultDragStyle;
    p.snapSize = kBevelCornerDefaultSnapSize;
    p.fixedSidesDrag = kBevelCornerDefaultFixedSidesDrag;
    p.fixedFaceDrag = kBevelCornerDefaultFixedFaceDrag;
    p.fixedLen1 = kBevelCornerDefaultFixedLen1;
    p.fixedLen2 = kBevelCornerDefaultFixedLen2;
    p.curLen1 = 0;
    p.curLen2 = 0;
    p.cornerAngle = 0;
    p.equalLegs_f = 0;
}

void initEllipseSegParam(EllipseSegParams& p)
{
    p.opeStyle = kEllipseSegDefaultOpeStyle;
    // A fraction, so 0.2 is a step of 20 % and the fixed ratio of 1.0 below is 100 %.
    p.snapHRaitio = kEllipseSegDefaultSnapRatio;
    p.fixedHRaitio = kEllipseSegDefaultFixedRatio;
    p.curHRaitio = 0;
}

void initRoughenSegParam(RoughenSegParams& p)
{
    p.width = kRoughenSegDefaultWidth;
    // Takes the same constant as width, so the width in use agrees with the panel (both 20) until
    // a modifier drag changes it.
    p.curWidth = kRoughenSegDefaultWidth;
    p.increment = kRoughenSegDefaultIncrement;
    p.tempWidth_f = kRoughenSegDefaultTempWidth;
    p.opeStyle = kRoughenSegDefaultOpeStyle;
}

void initDuplicateSegParam(DuplicateSegParams& p)
{
    p.hrzReflect_f = kDuplicateSegDefaultHrzReflect;
    p.vrtReflect_f = kDuplicateSegDefaultVrtReflect;
}

// Takes no argument because there is no record to fill.
void initParallelSegsParam() {}

void initAbsRotateSegParam(AbsRotateSegParams& p) { initAbsRotate(p); }

void initAbsResizeSegParam(AbsResizeSegParams& p) { initAbsResize(p); }

void initAbsRotatePathsParam(AbsRotateSegParams& p) { initAbsRotate(p); }

void initAbsResizePathsParam(AbsResizeSegParams& p) { initAbsResize(p); }
