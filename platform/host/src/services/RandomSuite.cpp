// "AI Random Suite": a 32-bit Mersenne twister; a draw is its next value / 2^32, in [0, 1).
// Each run starts from the generator's standard default seed, so runs repeat.
#include "services/ServiceControls.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

#include <cmath>
#include <random>

namespace khost {
namespace {

constexpr double kTwoTo32 = 4294967296.0;

struct RandomState {
    std::mt19937 generator;
    std::uint64_t draws = 0;
};

RandomState& randomState() { return state().ext<RandomState>(); }

AIErr SetRandomSeed(ai::uint32 seed)
{
    if (AIErr e = injectedFault("AIRandom.SetRandomSeed"))
        return e;
    randomState().generator.seed(seed);
    return kNoErr;
}

AIErr NextRandomReal(AIReal* value)
{
    if (AIErr e = injectedFault("AIRandom.NextRandomReal"))
        return e;
    if (!value)
        return kBadParameterErr;
    RandomState& s = randomState();
    AIReal v = AIReal(double(s.generator()) / kTwoTo32);
    // In single precision the largest draws round up to 1; keep the interval open there.
    if (v >= AIReal(1))
        v = std::nextafter(AIReal(1), AIReal(0));
    ++s.draws;
    *value = v;
    return kNoErr;
}

const AIRandomSuite kSuite = {SetRandomSeed, NextRandomReal};

} // namespace

KH_SUITE(kAIRandomSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &kSuite);

std::uint64_t randomDraws() { return randomState().draws; }

} // namespace khost
