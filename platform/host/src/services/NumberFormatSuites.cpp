// "AI String Format Utils Suite" and "AI Runtime Suite": the kit's ai::NumberFormat.
//
// There is one number format, the default: "." as the separator, no grouping, rounding half away
// from zero (UnitText.h). RealToString with pad keeps exactly `precision` decimals ("45.000"),
// without it drops trailing zeros. Any format handle but the default answers 'HND?'.
#include "services/Precision.h"
#include "services/Strings.h"
#include "services/UnitText.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "SuiteRegistry.h"

#include <cstdint>

namespace khost {
namespace {

const AINumberFormat kDefaultFormat = reinterpret_cast<AINumberFormat>(std::uintptr_t(0x4E46'0000'0001ull));

AIErr RealToString(AINumberFormat format, AIReal value, ai::int32 precision, AIBoolean padToPrecision, AIUStr out)
{
    if (AIErr e = injectedFault("AIStringFormatUtils.RealToString"))
        return e;
    if (format != kDefaultFormat)
        return kBadHandleErr;
    return setUnicodeText(out, units::formatNumber(double(value), precision, padToPrecision != 0, kRealDigits));
}

AIErr GetDefaultNumberFormat(AINumberFormat* format)
{
    if (AIErr e = injectedFault("AIRuntime.GetDefaultNumberFormat"))
        return e;
    if (!format)
        return kBadParameterErr;
    *format = kDefaultFormat;
    return kNoErr;
}

const AIStringFormatUtilsSuite kFormatSuite = {RealToString};
const AIRuntimeSuite kRuntimeSuite = {GetDefaultNumberFormat};

} // namespace

KH_SUITE(kAIStringFormatUtilsSuite, (SuiteVersions{1002, 1003, 1003, 1003}), &kFormatSuite);
KH_SUITE(kAIRuntimeSuite, (SuiteVersions{1011, 1012, 1012, 1012}), &kRuntimeSuite);

} // namespace khost
