// What the drawing tools' option panels share: the readout text of Multi-Line and Multi-Arc, and
// the taking of a typed length or angle from a field and showing it again.
#pragma once

#include "AITypes.h"

#include "appkit/AppKit.h"

#include <functional>

namespace ai {
class UnicodeString;
}

// Decimals of the panels' lengths and the readout's length, and of the angles shown.
constexpr ai::int32 kSerialLengthPrecision = 4;
constexpr ai::int32 kSerialAnglePrecision = 3;

// Appends "<length>,  <degrees> °" to `text`: the length by the host's unit formatting in ruler
// units (precision 4), the angle in degrees with exactly three decimals. The host's formatting
// error is answered and nothing appended.
AIErr appendLengthAndAngle(double length, double radians, ai::UnicodeString& text);

// A length setter of a controller: typed text in, the text to show out.
using SerialLengthSetter = std::function<AIErr(const ai::UnicodeString&, ai::uint32, ai::UnicodeString&)>;
// The sender's text (at most kMaxFieldTextBytes of UTF-8) through the setter, and what it gives
// back shown in the field and the stepper. Text the host cannot read stores nothing.
void takeSerialLength(NSObject* sender, const SerialLengthSetter& setter, NSTextField* field, NSStepper* stepper);

// The sender's number in degrees through the setter (which clamps it in place), shown again in the
// field and the stepper with three decimals and no units. Answers the clamped degrees.
double takeSerialDegrees(NSObject* sender, const std::function<void(double*)>& setter, NSTextField* field,
                         NSStepper* stepper);
// Degrees shown with three decimals and no units.
void showSerialDegrees(double degrees, NSTextField* field, NSStepper* stepper);

// Radians as degrees, and a value clamped to [min, max] (a value that is no number takes min).
double serialDegrees(double radians);
double clampSerial(double value, double min, double max);
