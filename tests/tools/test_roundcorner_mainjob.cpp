// The main job: `kelvara-host run` of the Round Fillet example that scripts/run.sh plays, from the
// shipped drawing and session, into a fresh root; the saved SVG, opened again, holds every corner
// the session rounded or notched as its arc, and the corners it left alone as they were.
#include "test_roundcorner_fixture.h"

#include "support/BundleHost.h"
#include "support/SessionRun.h"

#include "platform/host/src/svg/Svg.h"

#include <algorithm>
#include <filesystem>

namespace rftest {
namespace {

const std::string kExampleDir = std::string(KV_SOURCE_DIR) + "/examples/roundfillet";
// The drawing's viewBox is 0 0 400 300: artwork (x, y) is (x, 300 - y).
constexpr double kDrawingHeight = 300;

Vec artwork(double x, double y)
{
    return {x, kDrawingHeight - y};
}

// The corners round.session presses, in the drawing's units: the shape, the corner and its two
// neighbours as drawn (later arcs keep the legs' lines, so these give the lines), where the drag
// ends, the tool and the style.
struct Press {
    const char* shape;
    Vec prev, corner, next, release;
    Tool tool;
    StyleValues style;
};

// The radius Option kept at the peak becomes the zigzag's fixed radius.
constexpr double kKeptFromPeak = -1;

std::vector<Press> sessionPresses()
{
    const StyleValues free{Style::Free, 20, 50};
    return {
        {"plate", artwork(40, 140), artwork(40, 40), artwork(180, 40), artwork(62, 62), Tool::Round, free},
        {"plate", artwork(40, 40), artwork(180, 40), artwork(180, 140), artwork(160, 63), Tool::Round,
         {Style::Snapped, 10, 50}},
        {"peak", artwork(220, 140), artwork(300, 30), artwork(380, 140), artwork(300, 80), Tool::Round,
         {Style::Free, 10, 50}},
        {"zigzag", artwork(40, 260), artwork(100, 200), artwork(160, 260), artwork(100, 230), Tool::Round,
         {Style::Fixed, 10, kKeptFromPeak}},
        {"zigzag", artwork(100, 200), artwork(160, 260), artwork(220, 200), artwork(160, 220), Tool::Round,
         {Style::Fixed, 10, kKeptFromPeak}},
        {"plate", artwork(180, 40), artwork(180, 140), artwork(40, 140), artwork(170, 120), Tool::Reverse,
         {Style::Fixed, 10, 18}},
        {"plate", artwork(180, 140), artwork(40, 140), artwork(40, 40), artwork(55, 125), Tool::Reverse, free},
        {"peak", artwork(380, 140), artwork(220, 140), artwork(300, 30), artwork(235, 132), Tool::Reverse, free},
        {"peak", artwork(300, 30), artwork(380, 140), artwork(220, 140), artwork(366, 130), Tool::Reverse, free},
    };
}

// The arc's anchors in the saved path: the run that starts at the arc's first tangent point, in
// path order (round the end of a closed path).
std::vector<AIPathSegment> arcIn(const std::vector<AIPathSegment>& path, const ExpectedArc& arc)
{
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (norm(V(path[i].p) - arc.t1) > kCoordTolerance)
            continue;
        std::vector<AIPathSegment> run;
        for (int k = 0; k < arc.anchors; ++k)
            run.push_back(path[(i + std::size_t(k)) % path.size()]);
        return run;
    }
    return {};
}

TEST(RoundFilletMainJob, TheExampleSessionRoundsAndNotchesTheDrawing)
{
    const std::string root = kvtest::freshRoot("mainjob");
    const std::string out = root + "/corners-rounded.svg";
    const kvtest::SessionOutcome run =
        kvtest::runSessionFiles(kExampleDir + "/corners.svg", kExampleDir + "/round.session", out, root + "/host");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    ASSERT_TRUE(std::filesystem::exists(out));

    // The saved drawing, opened again in a host of its own.
    khost::HostConfig config;
    config.root = root + "/reopen";
    config.bundle = "";
    khost::Host host(config);
    std::string error;
    std::vector<std::string> warnings;
    khost::svg::DrawingPtr drawing = khost::svg::readDrawingFile(out, error, warnings);
    ASSERT_TRUE(drawing) << error;
    khost::svg::openDrawing(*drawing, warnings);

    double keptRadius = 0;
    for (const Press& press : sessionPresses()) {
        SCOPED_TRACE(std::string(press.shape) + " at (" + std::to_string(press.corner.x) + ", " +
                     std::to_string(kDrawingHeight - press.corner.y) + ")");
        StyleValues style = press.style;
        if (style.fixedRadius == kKeptFromPeak)
            style.fixedRadius = keptRadius;
        const ExpectedArc arc =
            expectedArc(press.tool, Corner{press.prev, press.corner, press.next}, press.release, style);
        ASSERT_TRUE(arc.shaped);
        if (std::string(press.shape) == "peak" && press.tool == Tool::Round)
            keptRadius = arc.radius;
        AIArtHandle path = td::art(press.shape);
        ASSERT_NE(path, nullptr);
        const std::vector<AIPathSegment> segs = td::segments(path);
        EXPECT_TRUE(arcShapeMatches(arcIn(segs, arc), arc)) << "the saved path:\n" << show(segs);
        for (const AIPathSegment& s : segs)
            EXPECT_GT(norm(V(s.p) - press.corner), 1.0) << "the corner anchor is gone";
    }
    // The open zigzag's ends have no corner, and its last two corners were not pressed.
    const std::vector<AIPathSegment> zigzag = td::segments(td::art("zigzag"));
    ASSERT_GE(zigzag.size(), 4u);
    const Vec untouched[] = {artwork(40, 260), artwork(220, 200), artwork(280, 260), artwork(340, 200)};
    for (Vec v : untouched) {
        const bool kept = std::any_of(zigzag.begin(), zigzag.end(), [&](const AIPathSegment& s) {
            return norm(V(s.p) - v) == 0 && norm(V(s.in) - v) == 0 && norm(V(s.out) - v) == 0;
        });
        EXPECT_TRUE(kept) << "the sharp anchor at (" << v.x << ", " << v.y << ")";
    }
}

} // namespace
} // namespace rftest
