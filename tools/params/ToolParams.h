// The tools' parameter records and their start-up initialisers.
//
// Each tool with options owns one record in the globals block; tools that share a controller class
// share the record type but not the record. Start-up (initQuorvel) calls the initialisers below in
// a fixed order, each with the tool's own record, so that every start of the plug-in begins with
// the same options; the records are never saved. Every field of a record, readouts included, is
// written.
#pragma once

#include "tools/params/AbsResizeSegParams.h"
#include "tools/params/AbsRotateSegParams.h"
#include "tools/params/BevelCornerParams.h"
#include "tools/params/CircularSegsParams.h"
#include "tools/params/DuplicateSegParams.h"
#include "tools/params/EditSegParams.h"
#include "tools/params/EllipseSegParams.h"
#include "tools/params/FixDirLineParams.h"
#include "tools/params/RectCornerParams.h"
#include "tools/params/RoughenSegParams.h"
#include "tools/params/RoundCornerParams.h"
#include "tools/params/SerialArcParams.h"
#include "tools/params/SerialCurveParams.h"
#include "tools/params/SerialLineParams.h"
#include "tools/params/SymmSegParams.h"

void initEditSeg2Param(EditSegParams& p);       // Segment Edit
void initSymmSegParam(SymmSegParams& p);        // Symmetric Edit
void initCircularSegsParam(CircularSegsParams& p); // Arc Edit
void initFixDirLineParam(FixDirLineParams& p);  // Numeric Edit
void initRectCornerParam(RectCornerParams& p);  // L-Chamfer
void initSerialArcParam(SerialArcParams& p);    // Multi-Arc
void initSerialLineParam(SerialLineParams& p);  // Multi-Line
void initSerialCurveParam(SerialCurveParams& p); // Multi-Curve
void initOvalCornerParam(RectCornerParams& p);  // Oval Fillet
void initRevOvalCornerParam(RectCornerParams& p); // Reverse Oval Fillet
void initRoundCornerParam(RoundCornerParams& p); // Round Fillet
void initRevRoundCornerParam(RoundCornerParams& p); // Reverse Round Fillet
void initBevelCornerParam(BevelCornerParams& p); // Chamfer
void initEllipseSegParam(EllipseSegParams& p);  // Semi Ovalization
void initRoughenSegParam(RoughenSegParams& p);  // Stretch
void initDuplicateSegParam(DuplicateSegParams& p); // Segment Duplication
void initParallelSegsParam();                   // Parallelization and the insertion tools: no options
void initAbsRotateSegParam(AbsRotateSegParams& p); // Segment Angling
void initAbsResizeSegParam(AbsResizeSegParams& p); // Segment Resizing
void initAbsRotatePathsParam(AbsRotateSegParams& p); // Path Angling
void initAbsResizePathsParam(AbsResizeSegParams& p); // Path Resizing
