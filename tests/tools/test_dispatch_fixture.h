// The scene the dispatcher tests press in, and two ways to run it: the real bundle loaded into
// the headless host (BundleDispatchTest), or the plug-in's own routines called in this process
// against a host-only run (InProcessDispatchTest).
//
// The scene, in document points at zoom 1 (the host's hit tolerance is 3 points):
//   "sel"    a selected open line (100,100)-(200,100)
//   "curve"  a selected open curve (300,100)-(400,100) whose out handle lies at (300,160) and
//            whose in handle at (400,160), well away from the curve
//   "plain"  an unselected open line (100,300)-(200,300)
//   guides   a horizontal (100,500)-(300,500) and a vertical (200,400)-(200,600) guide crossing at
//            (200,500), and a closed square guide (400,400)-(500,500)
//   "placed" a placed image over (400,200)-(500,300)
#pragma once

#include "support/BundleHost.h"
#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"

#include "AIArtSuites.h"
#include "AIMessages.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace dispatchtest {

namespace td = khost::testdoc;

inline AIRealPoint P(double h, double v)
{
    return AIRealPoint{AIReal(h), AIReal(v)};
}

// Where the pointer can be.
struct Spot {
    const char* name;
    AIRealPoint point;
};
inline const Spot kSelAnchor{"anchor of a selected path", P(100, 100)};
inline const Spot kSelSegment{"segment of a selected path", P(150, 100)};
inline const Spot kOutHandle{"out handle", P(300, 160)};
inline const Spot kInHandle{"in handle", P(400, 160)};
inline const Spot kPlainAnchor{"anchor of an unselected path", P(100, 300)};
inline const Spot kPlainSegment{"segment of an unselected path", P(150, 300)};
inline const Spot kGuideAnchor{"guide anchor", P(100, 500)};
inline const Spot kGuideSegment{"guide segment", P(150, 500)};
inline const Spot kGuideCrossing{"crossing of two guides", P(200, 500)};
inline const Spot kGuideInside{"inside a closed guide", P(450, 450)};
inline const Spot kPlaced{"placed image", P(450, 250)};
inline const Spot kEmpty{"empty canvas", P(580, 30)};

struct Scene {
    AIArtHandle sel = nullptr, curve = nullptr, plain = nullptr, placed = nullptr;
};

inline Scene buildScene()
{
    Scene s;
    s.sel = td::addPath({P(100, 100), P(200, 100)}, false, nullptr, "sel");
    s.curve = td::addPathSegments({AIPathSegment{P(300, 100), P(300, 100), P(300, 160), false},
                                   AIPathSegment{P(400, 100), P(400, 160), P(400, 100), false}},
                                  false, nullptr, "curve");
    s.plain = td::addPath({P(100, 300), P(200, 300)}, false, nullptr, "plain");
    td::addGuide({P(100, 500), P(300, 500)});
    td::addGuide({P(200, 400), P(200, 600)});
    td::addGuide({P(400, 400), P(500, 400), P(500, 500), P(400, 500)}, true);
    s.placed = td::addPlaced(kPlacedArt, AIRealRect{400, 300, 500, 200}, nullptr, "placed");
    td::setAttr(s.sel, kArtSelected, kArtSelected);
    td::setAttr(s.curve, kArtSelected, kArtSelected);
    return s;
}

inline std::string describeCounts(const khost::Counts& counts)
{
    std::ostringstream out;
    for (const auto& [name, n] : counts)
        out << name << " " << n << "; ";
    return out.str();
}

inline std::string joinLines(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\n";
    return all;
}

// The 28 tools by index and title.
struct ToolName {
    ai::int16 index;
    const char* title;
};
inline const ToolName kTools[] = {
    {0, "Kelvara2: Segment Edit tool"},
    {1, "Kelvara2: Symmetric Edit tool"},
    {2, "Kelvara2: Numeric Edit tool"},
    {3, "Kelvara2: Arc Edit tool"},
    {4, "Kelvara2: Horizontal Straightener tool"},
    {5, "Kelvara2: Convert-to-Arc tool"},
    {6, "Kelvara2: Parallelogram Ovalization tool"},
    {7, "Kelvara2: Semi Ovalization tool"},
    {8, "Kelvara2: Stretch tool"},
    {10, "Kelvara2: Round Fillet tool"},
    {11, "Kelvara2: Reverse Round Fillet tool"},
    {12, "Kelvara2: Oval Fillet tool"},
    {13, "Kelvara2: Reverse Oval Fillet tool"},
    {14, "Kelvara2: Chamfer tool"},
    {15, "Kelvara2: L-Chamfer tool"},
    {16, "Kelvara2: Intersection tool"},
    {18, "Kelvara2: Multi-Line tool"},
    {19, "Kelvara2: Multi-Arc tool"},
    {20, "Kelvara2: Multi-Curve tool"},
    {21, "Kelvara2: Unlock tool"},
    {23, "Kelvara2: Segment Duplication tool"},
    {24, "Kelvara2: Parallelization tool"},
    {25, "Kelvara2: Segment Insertion tool"},
    {26, "Kelvara2: Segment Angling tool"},
    {27, "Kelvara2: Segment Resizing tool"},
    {28, "Kelvara2: Path Insertion tool"},
    {29, "Kelvara2: Path Angling tool"},
    {30, "Kelvara2: Path Resizing tool"},
};
constexpr ai::int16 kUnlockTool = 21;

// A tool whose press does nothing away from a kept hit (Round Fillet), for the dispatcher's own
// steps around the tool.
constexpr ai::int16 kQuietTool = 10;

// The real bundle, started, with the scene in an open document.
class BundleDispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<khost::Host>(kvtest::bundleConfig());
        ASSERT_EQ(host->start(), 0);
        td::open();
        scene = buildScene();
    }

    void TearDown() override
    {
        if (!host)
            return;
        host->shutdown();
        EXPECT_TRUE(host->errors().empty()) << joinLines(host->errors());
        host.reset();
    }

    // A tool message to the chosen tool; whatever it answers, it must give back everything it
    // took (blocks, memory handles, strings, contexts).
    AIErr press(const char* selector, const Spot& spot, ai::uint16 modifiers = 0)
    {
        const khost::Counts before = host->mark();
        const AIErr answer = host->toolMessage(selector, spot.point, modifiers);
        const khost::Counts left = host->delta(before);
        EXPECT_TRUE(left.empty()) << selector << " at " << spot.name << " left " << describeCounts(left);
        return answer;
    }

    std::unique_ptr<khost::Host> host;
    Scene scene;
};

// The plug-in's routines in this process, over a host-only run: suites filled from the plug-in's
// own tables, a globals block in `g`, the scene in an open document. Tool handles are stand-ins
// that only have to compare equal.
class InProcessDispatchTest : public ::testing::Test {
protected:
    InProcessDispatchTest() : host(hostOnly()), suites(host.basicSuite()) {}

    static khost::HostConfig hostOnly()
    {
        khost::HostConfig config;
        config.root = kvtest::freshRoot();
        config.bundle = "";
        return config;
    }

    void SetUp() override
    {
        ASSERT_EQ(suites.status(), 0);
        td::open();
        scene = buildScene();
        for (ai::int16 i = 0; i < ai::int16(sizeof globals->toolHandles / sizeof globals->toolHandles[0]); ++i)
            globals->toolHandles[i] = handleOf(i);
        globals->toolHandles[9] = globals->toolHandles[17] = globals->toolHandles[22] = nullptr;
    }

    static AIToolHandle handleOf(ai::int16 toolIndex)
    {
        return reinterpret_cast<AIToolHandle>(std::uintptr_t(0x7000 + toolIndex));
    }

    AIToolMessage message(ai::int16 toolIndex, const Spot& spot, ai::uint16 modifiers = 0)
    {
        event = AIEvent{modifiers, 1, 0};
        AIToolMessage m{};
        m.tool = handleOf(toolIndex);
        m.cursor = spot.point;
        m.event = &event;
        return m;
    }

    khost::Host host;
    kvtest::PluginSuites suites;
    kvtest::PluginGlobals globals;
    Scene scene;
    AIEvent event{};
};

} // namespace dispatchtest
