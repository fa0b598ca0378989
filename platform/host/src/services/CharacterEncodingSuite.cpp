// "AI Character Encoding Suite": ConvertBuffer between UTF-8 (1) and Shift-JIS as CP932 (17);
// the rules are Encoding.h's. The best-fit flag changes nothing: unmappable characters are "?".
#include "services/Encoding.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "SuiteRegistry.h"

namespace khost {
namespace {

AIErr ConvertBuffer(const void* src, std::size_t srcBytes, ai::int32 srcEncoding, void* dst, std::size_t dstCapacity,
                    ai::int32 dstEncoding, std::size_t* written, AIBoolean /*bestFit*/)
{
    if (AIErr e = injectedFault("AICharacterEncoding.ConvertBuffer"))
        return e;
    return enc::convertBuffer(src, srcBytes, srcEncoding, dst, dstCapacity, dstEncoding, written);
}

const AICharacterEncodingSuite kSuite = {ConvertBuffer};

} // namespace

KH_SUITE(kAICharacterEncodingSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &kSuite);

} // namespace khost
