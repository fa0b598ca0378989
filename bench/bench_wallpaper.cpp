// Live Wallpaper's tile and lattice fill, for a few groups and tile sizes over a page-sized
// extent: the plug-in's own geometry (the tile and the lattice plan) alone, and the whole build
// through the headless host's suites (one host duplicate and one transform of the tile per copy),
// as it runs on every live update.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "Plugin.h"
#include "core/KelvaraSuites.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"
#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/LatticePlan.h"
#include "live/wallpaper/SymmetryGroups.h"
#include "live/wallpaper/SymmetryTiles.h"
#include "live/wallpaper/WallpaperBuildState.h"

namespace {

// A letter page, as the page-tiling extents are.
const wallpaper::Rect kPage = {0, 792, 612, 0};

// Times the corner, geometry and plan steps as one unit. It works on plain values and binds no
// suites, so it can run before buildGroup has made a host.
void planGroup(benchmark::State& state) {
    const int group = static_cast<int>(state.range(0));
    const double size = static_cast<double>(state.range(1));
    WallpaperPGParams record{};
    record.wallpaper = static_cast<ai::int16>(group);
    record.clipSizeH = record.clipSizeV = 1;
    // The order is left, top, right, bottom with y growing upward, so the height is subtracted:
    // size 40 gives 100, 400, 140, 370, a source 40 wide and 30 high.
    const wallpaper::Rect source = {100, 400, 100 + size, 400 - size * 0.75};
    std::vector<wallpaper::LatticeCopy> copies;
    for (auto _ : state) {
        wallpaper::Pt P1, P2;
        computeCellCorners(record, source, &P1, &P2);
        wallpaper::GroupGeometry g;
        wallpaper::groupGeometry(group, P1, P2, &g);
        wallpaper::LatticeRequest request;
        request.frame = g.frame;
        request.extent = kPage;
        benchmark::DoNotOptimize(wallpaper::planLattice(request, &copies));
        benchmark::DoNotOptimize(copies.data());
    }
    state.counters["copies"] = static_cast<double>(copies.size());
    state.SetLabel(wallpaperGroupName(group));
}

} // namespace

// A host run in host-only mode with the plug-in's suite pointers filled from its own tables, as
// its start-up would fill them.
class InProcessHost {
public:
    // The host must exist before sSPBasic is set, and sSPBasic before the tables are walked, since
    // acquire calls through it. The process id in the root keeps concurrent runs apart.
    InProcessHost() {
        const auto root = std::filesystem::temp_directory_path() / ("kv-bench-wallpaper-" + std::to_string(::getpid()));
        khost::HostConfig config;
        config.root = root.string();
        config.bundle = "";
        fHost = std::make_unique<khost::Host>(config);
        sSPBasic = fHost->basicSuite();
        for (const ImportSuite* row = gBasicSuites; row->name; ++row)
            acquire(*row);
        // This table may hold rows with a version but no name. They are skipped, and only a row
        // with neither ends the walk.
        for (const ImportSuite* row = gImportSuites; row->name || row->version; ++row)
            if (row->name)
                acquire(*row);
    }
    // The body runs before fHost is destroyed, so the basic suite is still there to take the
    // releases.
    ~InProcessHost() {
        for (const ImportSuite* row : fHeld)
            sSPBasic->ReleaseSuite(row->name, row->version);
    }

private:
    void acquire(const ImportSuite& row) {
        // Only a suite that was really acquired is remembered, so each release in the destructor
        // matches one acquire.
        if (sSPBasic->AcquireSuite(row.name, row.version, row.suite) == kNoErr)
            fHeld.push_back(&row);
    }
    std::unique_ptr<khost::Host> fHost;
    std::vector<const ImportSuite*> fHeld;
};

void buildGroup(benchmark::State& state) {
    // Static, so the runs for all argument rows share one host and one binding of the suite
    // pointers, kept until the process exits.
    static InProcessHost host;
    const int group = static_cast<int>(state.range(0));
    const double size = static_cast<double>(state.range(1));
    WallpaperPGParams record{};
    record.wallpaper = static_cast<ai::int16>(group);
    record.clipSizeH = record.clipSizeV = 1;
    const wallpaper::Rect source = {100, 400, 100 + size, 400 - size * 0.75};
    const AIRealRect page = {0, 792, 612, 0};
    std::size_t copies = 0;
    for (auto _ : state) {
        // Each iteration gets a new document and container, so tiles from the previous one don't
        // add to the count. This setup stays off the clock.
        state.PauseTiming();
        khost::testdoc::open();
        AIArtHandle container = khost::testdoc::addGroup();
        AIArtHandle unit = khost::testdoc::addGroup(container);
        wallpaper::Pt P1, P2;
        computeCellCorners(record, source, &P1, &P2);
        AIArtHandle path = nullptr;
        createGeneratorPath(P1, P2, group, unit, &path);
        state.ResumeTiming();

        gExtBoundsPtr = &page;
        benchmark::DoNotOptimize(arrangeRawTile(container, &unit, record));
        // The pointer refers to a local of this function, so it is cleared as soon as the build
        // returns.
        gExtBoundsPtr = nullptr;

        state.PauseTiming();
        AIArtHandle child = nullptr;
        // Reset on each pass, so the counter reports one build's direct children of the container
        // and not a sum over iterations.
        copies = 0;
        for (sAIArt->GetArtFirstChild(container, &child); child; sAIArt->GetArtSibling(child, &child))
            ++copies;
        state.ResumeTiming();
    }
    state.counters["copies"] = static_cast<double>(copies);
    state.SetLabel(wallpaperGroupName(group));
}

// The last row shrinks the source from 40 by 30 to 8 by 6, a twenty-fifth of the area, over the
// same page.
BENCHMARK(planGroup)
    ->ArgNames({"group", "size"})
    ->Args({kWallpaper_p1, 40})
    ->Args({kWallpaper_pmg, 40})
    ->Args({kWallpaper_cmm, 40})
    ->Args({kWallpaper_p4m, 40})
    ->Args({kWallpaper_p6m, 40})
    ->Args({kWallpaper_p1, 8});

BENCHMARK(buildGroup)
    ->ArgNames({"group", "size"})
    ->Unit(benchmark::kMillisecond)
    ->Args({kWallpaper_p1, 40})
    ->Args({kWallpaper_pmg, 40})
    ->Args({kWallpaper_p4m, 40})
    ->Args({kWallpaper_p6m, 40})
    ->Args({kWallpaper_p1, 8});
