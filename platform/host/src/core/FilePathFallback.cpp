// The CC host also serves "AI File Path Suite" at 1004, the CC build's fallback version, with the
// same table as its main version (the file path suite itself lives with the host's services).
#include "AIServiceSuites.h"
#include "SuiteRegistry.h"

namespace khost {

namespace {

#if KV_HOST_GEN == KV_GEN_CC
constexpr ai::int32 kFilePathSuiteFallbackVersion = 1004;
const bool kRegistered = [] {
    registerExtraVersion(kAIFilePathSuite, kFilePathSuiteFallbackVersion, nullptr);
    return true;
}();
#endif

} // namespace

} // namespace khost
