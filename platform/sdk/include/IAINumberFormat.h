// ai::NumberFormat: numbers to text in the host's default number format.
//
// The default format comes from AIRuntimeSuite::GetDefaultNumberFormat (sAIRuntime), the text
// from AIStringFormatUtilsSuite::RealToString (sAIStringFormatUtils): "." as the separator, and
// with padToPrecision exactly `precision` decimals ("45.000"). Host failures throw ai::Error.
#pragma once

#include "AITypes.h"
#include "IAIError.h"
#include "IAIUnicodeString.h"

namespace ai {

class NumberFormat {
public:
    NumberFormat(); // the host's default format

    ai::UnicodeString& toString(AIReal value, ai::int32 precision, ai::UnicodeString& out,
                                bool padToPrecision = false) const;
    ai::UnicodeString toString(AIReal value, ai::int32 precision, bool padToPrecision = false) const;

    AINumberFormat GetInternal() const { return fFormat; }

private:
    AINumberFormat fFormat = nullptr;
};

} // namespace ai
