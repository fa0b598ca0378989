// The two effect engines on paths of a few sizes, through the headless host's suites as they run
// on every live update: Smart Rounding on zigzags whose every corner is within the default
// limits (so every corner rounds), and Blowing on circles that stay within its limits. Each run
// reports the engine's time per corner (or per sample) and its ratio to the host's bare write
// of the same output; the time per corner at 15,000 corners should stay within 1.5x of that at
// 1,000 (linear growth).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "Plugin.h"
#include "core/KelvaraSuites.h"
#include "effects/BlowParams.h"
#include "effects/SmartRoundParams.h"
#include "effects/blow/BlowGeometry.h"
#include "effects/smartround/SmartRoundGeometry.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"

namespace {

namespace td = khost::testdoc;
using Clock = std::chrono::steady_clock;

constexpr double kPi = 3.14159265358979323846;

// The plug-in's suite pointers filled from its own tables through a host in host-only mode, as
// its start-up fills them. The host lives for the whole process and is never destroyed: another
// benchmark file of this program may make its own in-process host, which takes over the host's
// state (the suite tables stay the same); every run here opens a fresh document of its own, so
// it works on whichever state is current.
void bindPluginSuites()
{
    static const bool bound = [] {
        khost::HostConfig config;
        config.root = (std::filesystem::temp_directory_path() / ("kv-bench-effects-" + std::to_string(::getpid()))).string();
        config.bundle = "";
        auto* host = new khost::Host(config);
        sSPBasic = host->basicSuite();
        for (const ImportSuite* row = gBasicSuites; row->name; ++row)
            sSPBasic->AcquireSuite(row->name, row->version, row->suite);
        for (const ImportSuite* row = gImportSuites; row->name || row->version; ++row)
            if (row->name)
                sSPBasic->AcquireSuite(row->name, row->version, row->suite);
        return true;
    }();
    (void)bound;
}

double seconds(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double>(b - a).count();
}

// The default Smart Rounding record: 7.2 convex, 3.6 concave, 170 degrees, curvature stop on.
SmartRoundEffectParams defaultRounding()
{
    SmartRoundEffectParams p{};
    setSmartRoundDefaults(p);
    return p;
}

// An open zigzag of `corners` corners: sides 22.4 long turning by about 127 degrees, so each
// corner takes its full default length.
std::vector<AIRealPoint> zigzag(int corners)
{
    std::vector<AIRealPoint> out;
    for (int i = 0; i < corners + 2; ++i)
        out.push_back({AIReal(i * 10.0), AIReal((i % 2) * 20.0)});
    return out;
}

// A circle of four quarter cubics.
std::vector<AIPathSegment> circle(double r)
{
    const double k = r * 0.5522847498;
    const auto p = [](double x, double y) { return AIRealPoint{AIReal(x), AIReal(y)}; };
    return {
        {p(r, 0), p(r, -k), p(r, k), false},
        {p(0, r), p(k, r), p(-k, r), false},
        {p(-r, 0), p(-r, k), p(-r, -k), false},
        {p(0, -r), p(-k, -r), p(k, -r), false},
    };
}

// Times `engine` against the host's bare write of the output it makes, each step undone so
// that every iteration starts from the same path.
template <class Engine>
void measure(benchmark::State& state, AIArtHandle path, double units, const char* unitName, Engine engine)
{
    const td::Suites& s = td::suites();
    td::openContext();
    if (AIErr err = engine()) {
        state.SkipWithError("the engine failed");
        (void)err;
        td::closeContext();
        return;
    }
    const std::vector<AIPathSegment> output = td::segments(path);
    td::undoChanges();
    double engineTime = 0, writeTime = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const AIErr err = engine();
        const auto t1 = Clock::now();
        td::undoChanges();
        const auto t2 = Clock::now();
        s.path->SetPathSegments(path, 0, ai::int16(output.size()), output.data());
        const auto t3 = Clock::now();
        td::undoChanges();
        if (err) {
            state.SkipWithError("the engine failed");
            break;
        }
        engineTime += seconds(t0, t1);
        writeTime += seconds(t2, t3);
        state.SetIterationTime(seconds(t0, t1));
    }
    td::closeContext();
    const double iterations = double(state.iterations());
    if (iterations > 0 && writeTime > 0) {
        state.counters[std::string("ns_per_") + unitName] = engineTime / iterations / units * 1e9;
        state.counters["ratio_to_bare_write"] = engineTime / writeTime;
        state.counters["output_anchors"] = double(output.size());
    }
}

void BM_SmartRoundZigzag(benchmark::State& state)
{
    bindPluginSuites();
    const int corners = int(state.range(0));
    td::open();
    AIArtHandle path = td::addPath(zigzag(corners), false);
    const SmartRoundEffectParams params = defaultRounding();
    measure(state, path, corners, "corner", [&] { return smartRound::smartRound_path(params, path, nullptr, true); });
    td::close();
}
BENCHMARK(BM_SmartRoundZigzag)->Arg(100)->Arg(1000)->Arg(15000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Blowing with head and tail spikes, their tips rounded, and uneven steps and sizes: the whole
// engine. A circle of radius r at density 24 has about 2πr / 3 samples.
void BM_BlowCircle(benchmark::State& state)
{
    bindPluginSuites();
    const double radius = double(state.range(0));
    td::open();
    AIArtHandle path = td::addPathSegments(circle(radius), true);
    BlowEffectParams params{};
    setBlowDefaults(params, 0);
    params.head_f = 1;
    params.headSize = 12;
    params.tail_f = 1;
    params.tailSize = 25;
    params.headRound = 0.5;
    params.tailRound = 0.5;
    params.uneven = 0.3;
    const double samples = 2 * kPi * radius / 3;
    measure(state, path, samples, "sample", [&] {
        sAIRandom->SetRandomSeed(7);
        return blow::blow_path(params, path);
    });
    td::close();
}
BENCHMARK(BM_BlowCircle)->Arg(50)->Arg(500)->Arg(4700)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
