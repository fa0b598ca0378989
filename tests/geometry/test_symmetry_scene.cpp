/*
 * Runs the wallpaper builders on art in an in-process host and reads the result back as plain
 * points. SetUp makes the host, the suite pointers, then a document with a container group;
 * makeUnit takes a record through cell corners to a generator path in a new group there. The
 * readers children and pathsUnder go through the global sAIArt, so they need a fixture whose SetUp
 * has run.
 */
#include "geometry/test_symmetry_scene.h"

#include "core/KelvaraSuites.h"
#include "khost/TestingDocument.h"
#include "live/wallpaper/CellCorners.h"
#include "live/wallpaper/SymmetryGroups.h"
#include "live/wallpaper/WallpaperBuildState.h"
#include "support/BundleHost.h"

namespace scene {

void WallpaperScene::SetUp() {
    khost::HostConfig config;
    config.root = kvtest::freshRoot("wallpaper");
    config.bundle = ""; // host-only: the builders run in-process
    host = std::make_unique<khost::Host>(config);
    suites = std::make_unique<kvtest::PluginSuites>(host->basicSuite());
    // The builders need only these; the host may still lack suites other routines use.
    ASSERT_TRUE(sAIArt && sAIPath && sAIPathStyle && sAITransformArt)
        << "missing suites: " << ::testing::PrintToString(suites->missing());
    khost::testdoc::open();
    container = khost::testdoc::addGroup(nullptr, "container");
    ASSERT_NE(container, nullptr);
    // gExtBoundsPtr is a global that outlives the fixture, so it is cleared at both ends and
    // bounds set by one test do not reach the next.
    gExtBoundsPtr = nullptr;
}

void WallpaperScene::TearDown() {
    gExtBoundsPtr = nullptr;
    khost::testdoc::close();
    // The suites came from the host's basic suite, so they go before the host does.
    suites.reset();
    host.reset();
}

WallpaperPGParams WallpaperScene::recordFor(int group, double oh, double ov, double sh, double sv) {
    WallpaperPGParams r{};
    r.wallpaper = static_cast<ai::int16>(group);
    r.clipOffsetH = static_cast<WallpaperClipReal>(oh);
    r.clipOffsetV = static_cast<WallpaperClipReal>(ov);
    r.clipSizeH = static_cast<WallpaperClipReal>(sh);
    r.clipSizeV = static_cast<WallpaperClipReal>(sv);
    return r;
}

AIArtHandle WallpaperScene::makeUnit(const WallpaperPGParams& record, const wallpaper::Rect& source) {
    wallpaper::Pt P1, P2;
    EXPECT_EQ(computeCellCorners(record, source, &P1, &P2), kNoErr);
    AIArtHandle unit = nullptr;
    EXPECT_EQ(sAIArt->NewArt(kGroupArt, kPlaceInsideOnTop, container, &unit), kNoErr);
    unitPath = nullptr;
    EXPECT_EQ(createGeneratorPath(P1, P2, record.wallpaper, unit, &unitPath), kNoErr);
    return unit;
}

std::vector<AIArtHandle> children(AIArtHandle parent) {
    std::vector<AIArtHandle> out;
    AIArtHandle child = nullptr;
    sAIArt->GetArtFirstChild(parent, &child);
    while (child) {
        out.push_back(child);
        sAIArt->GetArtSibling(child, &child);
    }
    return out;
}

// Depth first: a path answers itself and other art is searched child by child. A group holding
// path A above a group of B and C gives A, B, C; a group without children gives an empty list.
std::vector<AIArtHandle> pathsUnder(AIArtHandle art) {
    ai::int16 type = kUnknownArt;
    sAIArt->GetArtType(art, &type);
    if (type == kPathArt)
        return {art};
    std::vector<AIArtHandle> out;
    for (AIArtHandle child : children(art))
        for (AIArtHandle path : pathsUnder(child))
            out.push_back(path);
    return out;
}

std::vector<wallpaper::Pt> pointsOf(AIArtHandle path) {
    std::vector<wallpaper::Pt> out;
    // Only the anchors are kept, so a curve's direction handles do not show in the result.
    for (const AIPathSegment& s : khost::testdoc::segments(path))
        out.push_back({s.p.h, s.p.v});
    return out;
}

double artTolerance() {
#if KV_HOST_GEN == KV_GEN_CS6
    return 2e-3;
#else
    return 1e-7;
#endif
}

} // namespace scene
