// The drawing tools' shared panel helpers (see the header).
#include "tools/SerialPathPanel.h"

#include "core/KelvaraSuites.h"
#include "tools/params/ParamUnits.h"
#include "ui/ZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Between the length and the angle of the readout, and after the angle.
constexpr char kReadoutSeparator[] = ",  ";
// The escapes are the degree sign's two UTF-8 bytes. They pass through snprintf untouched because
// the suffix goes in as a %s argument.
constexpr char kDegreeSuffix[] = " \xC2\xB0";

} // namespace

// Divides by the size of one degree, so pi / 2 radians gives 90. The sign is kept and nothing is
// wrapped into a single turn.
double serialDegrees(double radians)
{
    return radians / toolparams::kRadiansPerDegree;
}

double clampSerial(double value, double min, double max)
{
    // Only NaN differs from itself. It has to be caught here because std::clamp, whose comparisons
    // are all false for NaN, would hand it back unchanged.
    if (!(value == value))
        return min;
    // Requires min <= max, otherwise std::clamp is undefined. Infinities end at the nearer limit.
    return std::clamp(value, min, max);
}

AIErr appendLengthAndAngle(double length, double radians, ai::UnicodeString& text)
{
    try {
        // Formatted apart first, so that a failure leaves the caller's text as it was.
        ai::UnicodeString formatted;
        if (AIErr err = sAIUser->IUAIRealToStringUnits(AIReal(length), kSerialLengthPrecision,
                                                       formatted.getInternal()))
            return err;
        char degrees[64];
        // For pi / 2 this writes ",  90.000 °". The size argument bounds the write to the buffer,
        // terminator included.
        std::snprintf(degrees, sizeof degrees, "%s%.3f%s", kReadoutSeparator, serialDegrees(radians), kDegreeSuffix);
        formatted.append(ai::UnicodeString(degrees));
        text.append(formatted);
        return kNoErr;
    } catch (const ai::Error& e) {
        // Exceptions from the string class end here as error codes, so callers have a single way
        // of failing to check.
        return e.code();
    }
}

void takeSerialLength(NSObject* sender, const SerialLengthSetter& setter, NSTextField* field, NSStepper* stepper)
{
    // Calling an empty std::function would throw, so without a setter the field keeps what was
    // typed.
    if (!setter)
        return;
    // Adapts the three-argument setter to the two-argument callback by fixing the precision. It
    // captures by reference, so it must not outlive this call.
    auto store = [&](const ai::UnicodeString& typed, ai::UnicodeString& shown) {
        setter(typed, kSerialLengthPrecision, shown);
    };
    Kelvara2_ZLKUIUtils::takeTypedText(sender, store, field, stepper);
}

void showSerialDegrees(double degrees, NSTextField* field, NSStepper* stepper)
{
    Kelvara2_ZLKUIUtils::storeNoUintsValue(degrees, kSerialAnglePrecision, field, stepper);
}

double takeSerialDegrees(NSObject* sender, const std::function<void(double*)>& setter, NSTextField* field,
                         NSStepper* stepper)
{
    auto* control = appkit::cast<NSControl>(sender);
    // A sender that is no control counts as 0, and that 0 still goes through the setter and is
    // shown.
    double degrees = control ? control->doubleValue() : 0;
    // The setter changes the number in place, so the field and the answer both carry its result.
    // Without a setter the raw number is shown.
    if (setter)
        setter(&degrees);
    showSerialDegrees(degrees, field, stepper);
    return degrees;
}
