/*
 * Turns real numbers into host text: the constructor fetches the host's default number format
 * once, and both toString forms pass it to the string utilities suite, throwing ai::Error when the
 * suite they need is missing.
 */
#include "IAINumberFormat.h"

#include "KitSuites.h"

namespace ai {

NumberFormat::NumberFormat()
{
    if (sAIRuntime == nullptr)
        throw Error(kSuiteNotFoundErr);
    check_ai_error(sAIRuntime->GetDefaultNumberFormat(&fFormat));
}

UnicodeString& NumberFormat::toString(AIReal value, ai::int32 precision, UnicodeString& out,
                                      bool padToPrecision) const
{
    if (sAIStringFormatUtils == nullptr)
        throw Error(kSuiteNotFoundErr);
    check_ai_error(sAIStringFormatUtils->RealToString(fFormat, value, precision, padToPrecision, out.getInternal()));
    return out;
}

UnicodeString NumberFormat::toString(AIReal value, ai::int32 precision, bool padToPrecision) const
{
    UnicodeString out;
    toString(value, precision, out, padToPrecision);
    return out;
}

} // namespace ai
