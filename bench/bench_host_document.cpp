// The host's own cost of a drag step: undoing one path edit, a whole-path segment round trip, and
// hit testing, in an empty document and in one holding many other paths. The document's size
// must not change the first two by more than 1.5×; hit testing grows with the art it can hit.
#include "khost/TestingDocument.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

namespace td = khost::testdoc;

constexpr int kOtherPathsInBigDocument = 10000;

// A path of n anchors on a circle (smooth handles), and `others` short paths elsewhere.
AIArtHandle buildDocument(int anchors, int others)
{
    td::open();
    for (int i = 0; i < others; ++i) {
        const AIReal x = AIReal(1000 + (i % 100) * 10), y = AIReal(1000 + (i / 100) * 10);
        td::addPath({{x, y}, {AIReal(x + 5), y}, {AIReal(x + 5), AIReal(y + 5)}});
    }
    std::vector<AIPathSegment> segs;
    constexpr double kRadius = 300;
    for (int i = 0; i < anchors; ++i) {
        const double a = 2 * std::numbers::pi * i / anchors;
        const AIRealPoint p{AIReal(kRadius * std::cos(a)), AIReal(kRadius * std::sin(a))};
        const AIRealPoint t{AIReal(-std::sin(a)), AIReal(std::cos(a))};
        segs.push_back({p, {p.h - t.h, p.v - t.v}, {p.h + t.h, p.v + t.v}, false});
    }
    AIArtHandle path = td::addPathSegments(segs, true);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

// One anchor moved and the step undone, as every drag step of a tool begins.
void BM_UndoOnePathEdit(benchmark::State& state)
{
    const int anchors = int(state.range(0)), others = int(state.range(1));
    AIArtHandle path = buildDocument(anchors, others);
    const td::Suites& s = td::suites();
    td::openContext();
    AIPathSegment seg{};
    s.path->GetPathSegments(path, ai::int16(anchors / 2), 1, &seg);
    for (auto _ : state) {
        seg.p.h += 1;
        s.path->SetPathSegments(path, ai::int16(anchors / 2), 1, &seg);
        s.undo->UndoChanges();
    }
    td::closeContext();
    td::close();
}

// A whole-path rewrite: undo the previous step, read every segment, move one, write them all back.
void BM_SegmentsRoundTrip(benchmark::State& state)
{
    const int anchors = int(state.range(0)), others = int(state.range(1));
    AIArtHandle path = buildDocument(anchors, others);
    const td::Suites& s = td::suites();
    std::vector<AIPathSegment> segs(static_cast<std::size_t>(anchors));
    td::openContext();
    for (auto _ : state) {
        s.undo->UndoChanges();
        s.path->GetPathSegments(path, 0, ai::int16(anchors), segs.data());
        segs[std::size_t(anchors / 2)].p.v += 1;
        s.path->SetPathSegments(path, 0, ai::int16(anchors), segs.data());
        benchmark::DoNotOptimize(segs.data());
    }
    td::closeContext();
    td::close();
    state.SetItemsProcessed(state.iterations() * anchors);
}

// A hit test on the path's segment with the edit request, the others all tested and rejected.
void BM_HitTest(benchmark::State& state)
{
    const int others = int(state.range(0));
    buildDocument(4, others);
    const td::Suites& s = td::suites();
    const AIRealPoint at{AIReal(212.1), AIReal(213.1)}; // near the circle's segment at 45°
    for (auto _ : state) {
        AIHitRef ref = nullptr;
        s.hitTest->HitTest(nullptr, &at, kAllNoGuidesHitRequest, &ref);
        AIToolHitData hit{};
        s.hitTest->GetHitData(ref, &hit);
        benchmark::DoNotOptimize(hit);
        td::endMessage();
    }
    td::close();
    state.SetComplexityN(others + 1);
}

void pathSizes(benchmark::internal::Benchmark* b)
{
    for (int anchors : {4, 1000, 30000})
        for (int others : {0, kOtherPathsInBigDocument})
            b->Args({anchors, others});
    b->ArgNames({"anchors", "others"});
}

BENCHMARK(BM_UndoOnePathEdit)->Apply(pathSizes);
BENCHMARK(BM_SegmentsRoundTrip)->Apply(pathSizes);
BENCHMARK(BM_HitTest)->ArgName("others")->Arg(0)->Arg(1000)->Arg(kOtherPathsInBigDocument)->Arg(30000)->Complexity();

} // namespace
