// The leg-point corner tools' example: `kelvara-host run` of the shipped drawing and session into a
// fresh root; the saved SVG, opened again, holds each pressed corner's new anchors in place of the
// corner, and the corners the session left alone as they were.
#include "test_fillets_fixture.h"

#include "support/BundleHost.h"
#include "support/SessionRun.h"

#include "platform/host/src/svg/Svg.h"

#include <algorithm>
#include <filesystem>

namespace fltest {
namespace {

const std::string kExampleDir = std::string(KV_SOURCE_DIR) + "/examples/fillets";
// The drawing's viewBox is 0 0 420 300: artwork (x, y) is (x, 300 - y).
constexpr double kDrawingHeight = 300;
// The saved drawing keeps coordinates to a few decimals.
constexpr double kSavedTolerance = 1e-3;

Vec artwork(Vec drawn)
{
    return {drawn.x, kDrawingHeight - drawn.y};
}

bool hasAnchorAt(const std::vector<AIPathSegment>& segs, Vec at)
{
    return std::any_of(segs.begin(), segs.end(),
                       [&](const AIPathSegment& s) { return norm(V(s.p) - at) < kSavedTolerance; });
}

TEST(FilletsMainJob, TheExampleSessionShapesTheDrawingsCorners)
{
    const std::string root = kvtest::freshRoot("fillets-mainjob");
    const std::string out = root + "/fillets-shaped.svg";
    const kvtest::SessionOutcome run = kvtest::runSessionFiles(kExampleDir + "/fillets.svg",
                                                               kExampleDir + "/fillets.session", out, root + "/host");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    ASSERT_TRUE(std::filesystem::exists(out));

    khost::HostConfig config;
    config.root = root + "/reopen";
    config.bundle = "";
    khost::Host host(config);
    std::string error;
    std::vector<std::string> warnings;
    khost::svg::DrawingPtr drawing = khost::svg::readDrawingFile(out, error, warnings);
    ASSERT_TRUE(drawing) << error;
    khost::svg::openDrawing(*drawing, warnings);

    // The roof's peak cut by a face of 30: legs of 15 / sin(half the peak's angle) along each side.
    const Vec peak{300, 40}, eave1{220, 140}, eave2{380, 140};
    const double half = std::acos(rftest::dot(unit(eave1 - peak), unit(eave2 - peak))) / 2;
    const double roofLeg = 15 / std::sin(half);
    struct Press {
        const char* shape;
        Vec corner;              // as drawn
        std::vector<Vec> made;   // the new anchors, as drawn
    };
    const Press presses[] = {
        {"plate", {40, 40}, {{40, 60}, {70, 40}}},                                // Oval Fillet, free
        {"plate", {180, 40}, {{150, 40}, {180, 70}}},                             // Oval Fillet, Shift
        {"plate", {180, 140}, {{180, 100}, {140, 140}}},                          // Reverse Oval Fillet, fixed
        {"roof", peak, {peak + unit(eave1 - peak) * roofLeg, peak + unit(eave2 - peak) * roofLeg}}, // Chamfer
        {"step", {160, 260}, {{140, 260}, {140, 220}, {160, 220}}},               // L-Chamfer, segments
        {"plate", {40, 140}, {{60, 140}, {60, 110}, {40, 110}}},                  // L-Chamfer, free
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(std::string(press.shape) + " at (" + std::to_string(press.corner.x) + ", " +
                     std::to_string(press.corner.y) + ")");
        AIArtHandle path = td::art(press.shape);
        ASSERT_NE(path, nullptr);
        const std::vector<AIPathSegment> segs = td::segments(path);
        EXPECT_FALSE(hasAnchorAt(segs, artwork(press.corner))) << "the corner anchor is gone:\n" << show(segs);
        for (Vec v : press.made)
            EXPECT_TRUE(hasAnchorAt(segs, artwork(v))) << "an anchor at (" << v.x << ", " << v.y << "):\n"
                                                       << show(segs);
    }
    // The open step's ends have no corner, and its second corner was not pressed.
    const std::vector<AIPathSegment> step = td::segments(td::art("step"));
    EXPECT_EQ(step.size(), 6u) << show(step);
    for (Vec v : {Vec{40, 260}, Vec{160, 180}, Vec{280, 180}})
        EXPECT_TRUE(hasAnchorAt(step, artwork(v))) << "the sharp anchor at (" << v.x << ", " << v.y << ")";
}

} // namespace
} // namespace fltest
