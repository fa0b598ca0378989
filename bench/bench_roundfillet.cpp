// One Round Fillet drag step, as the host delivers it to the real bundle, on paths of 4, 1,000 and
// 30,000 anchors, against the host's bare cost of the same path: undoing a step and a whole-path
// segment round trip (read every segment, write them all back). The drag step does all a user's
// mouse move does: the dispatcher's preview disposal and cursor, the undo of the previous step,
// the hit test, the corner's rebuild with its preview, and the flush after the message with the
// readout's redraw. Target: at most 3x the round trip at 1,000 and 30,000 anchors; at 4 anchors
// the fixed cost of a message dominates.
#include "khost/Testing.h"
#include "khost/TestingDocument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace td = khost::testdoc;

// A zigzag of right-angled corners this far apart, so that the cursor sits well inside one corner.
constexpr double kToothWidth = 40;
// Bare round trips timed for the ratio's baseline.
constexpr int kBaselineRounds = 200;

struct Scene {
    std::unique_ptr<khost::Host> host;
    AIArtHandle path = nullptr;
    AIRealPoint corner{};
};

// The real bundle started with the Round Fillet tool chosen and a selected zigzag of n anchors
// (at least 3): anchors alternate between y = 0 and y = kToothWidth, so each inner anchor is a
// right-angled corner with straight legs. The pressed corner is an inner one in the middle.
Scene startScene(int anchors)
{
    Scene s;
    const auto root = std::filesystem::temp_directory_path() / ("kv-bench-roundfillet-" + std::to_string(anchors));
    std::filesystem::remove_all(root);
    khost::HostConfig config;
    config.root = root.string();
    s.host = std::make_unique<khost::Host>(config);
    if (s.host->start() != 0)
        return s;
    td::open();
    std::vector<AIRealPoint> points;
    for (int i = 0; i < anchors; ++i)
        points.push_back({AIReal(i * kToothWidth), AIReal((i % 2) * kToothWidth)});
    s.path = td::addPath(points);
    td::setAttr(s.path, kArtSelected, kArtSelected);
    const int middle = (anchors / 2) % 2 == 0 ? anchors / 2 : anchors / 2 - 1; // a corner at y = 0
    s.corner = points[std::size_t(middle > 0 ? middle : 2)];
    s.host->selectTool("Kelvara2: Round Fillet tool");
    return s;
}

// Seconds per bare step on the scene's path: the previous step undone, all segments read, one
// moved, all written back.
double bareRoundTrip(const Scene& s)
{
    const td::Suites& suites = td::suites();
    ai::int16 n = 0;
    suites.path->GetPathSegmentCount(s.path, &n);
    std::vector<AIPathSegment> segs(static_cast<std::size_t>(n));
    td::openContext();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kBaselineRounds; ++i) {
        suites.undo->UndoChanges();
        suites.path->GetPathSegments(s.path, 0, n, segs.data());
        segs[std::size_t(n / 2)].p.v += 1;
        suites.path->SetPathSegments(s.path, 0, n, segs.data());
        benchmark::DoNotOptimize(segs.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    suites.undo->UndoChanges();
    td::closeContext();
    return seconds / kBaselineRounds;
}

void BM_RoundFilletDragStep(benchmark::State& state)
{
    Scene s = startScene(int(state.range(0)));
    if (!s.path) {
        state.SkipWithError("the bundle did not start");
        return;
    }
    const double bare = bareRoundTrip(s);

    td::beginCommand();
    td::openContext();
    s.host->toolMessage("AI Mouse Down", s.corner);
    // Two cursor points inside the corner, taken in turn, so every step rebuilds a new arc.
    const AIRealPoint cursors[] = {{s.corner.h, AIReal(s.corner.v + 20)}, {AIReal(s.corner.h + 1), AIReal(s.corner.v + 22)}};
    int turn = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (s.host->toolMessage("AI Mouse Drag", cursors[turn]) != 0) {
            state.SkipWithError("a drag step failed");
            break;
        }
        turn ^= 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    s.host->toolMessage("AI Mouse Up", cursors[turn ^ 1]);
    td::closeContext();
    td::endCommand();

    const double step = state.iterations() ? seconds / double(state.iterations()) : 0;
    state.counters["bare_round_trip_us"] = bare * 1e6;
    state.counters["ratio_to_round_trip"] = bare > 0 ? step / bare : 0;
    std::printf("Round Fillet drag step, %lld anchors: %.1f us, bare round trip %.1f us, ratio %.2f\n",
                static_cast<long long>(state.range(0)), step * 1e6, bare * 1e6, bare > 0 ? step / bare : 0.0);
    s.host->shutdown();
}

BENCHMARK(BM_RoundFilletDragStep)->Arg(4)->Arg(1000)->Arg(30000)->Unit(benchmark::kMicrosecond);

} // namespace
