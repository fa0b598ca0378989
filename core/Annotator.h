// The value readout drawn next to the cursor while a tool with a readout drags.
//
// The plug-in's annotator, registered inactive at start-up, is switched on by the mouse-down of
// such a tool (it sets annotation_f) and off at mouse-up and tool deselection; each drag step
// invalidates the last box so that the host redraws it where the cursor went. Each "AI Draw"
// asks the current tool controller for its text (ToolCtrlr::getCurrentValuesInfo) and draws it,
// black on a light grey box whose top-left corner sits kReadoutOffset pixels right of and below
// the cursor; KelvaraPlugin::annotationRect keeps the box drawn last. The drawing itself is
// KelvaraPlugin::DrawAnnotator.
#pragma once

#include "AITypes.h"

// How far right of and below the cursor, in view pixels, the readout box begins.
constexpr ai::int32 kReadoutOffset = 16;

// The readout's colours: the box and the text.
constexpr AIRGBColorRec kReadoutBoxColor{0xCCCC, 0xCCCC, 0xCCCC};
constexpr AIRGBColorRec kReadoutTextColor{0, 0, 0};

// The drawer's text placement: bounds measured from the point as the box's bottom-left, the text
// centred both ways in the box, in the drawer's default font.
constexpr AIBoolean kReadoutBoundsFromBottomLeft = true;
constexpr ai::int32 kReadoutCentred = 1;

// The box of a text whose bounds were measured with the point as their bottom-left, moved down by
// its own height so that the point becomes its top-left.
AIRect readoutBox(const AIRect& measured);
