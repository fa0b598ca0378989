// What the in-process panel tests share: a host in host-only mode with the plug-in's suites
// bound in-process, a globals block, an open document in millimetres, and a plug-in object of
// the test program's own (gPlugin) whose panels the tests make and give back.
#pragma once

#include "support/BundleHost.h"
#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "khost/Testing.h"
#include "khost/TestingDocument.h"
#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvtest::panels {

namespace t = appkit::testing;

constexpr ai::int16 kMillimetres = 3;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;
// Host reals are single precision in the CS6 build.
constexpr double kValueTolerance = sizeof(AIReal) == 4 ? 1e-4 : 1e-9;
// A failure the host is told to answer, distinct from every code it answers by itself.
constexpr AIErr kInjected = 'TEST';

// A 1000-point square screen: a ninth of it is 111 whole points.
constexpr double kScreenSide = 1000;
constexpr int kScreenNinth = 111;

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += "\n  " + l;
    return s;
}

class InProcessPanelTest : public ::testing::Test {
protected:
    InProcessPanelTest();
    ~InProcessPanelTest() override;
    void SetUp() override;
    void TearDown() override;

    // A hidden host panel made by the plug-in object under that identifier; given back at the end.
    AIPanelRef makePanel(const char* id, bool presets = false, AIPanelFlyoutMenuRef* flyout = nullptr);

    khost::Host host;
    PluginSuites suites;
    PluginGlobals globals;
    KelvaraPlugin* plugin = nullptr;

private:
    struct Made {
        AIPanelRef panel;
        AIPanelFlyoutMenuRef flyout;
    };
    std::vector<Made> made_;
    Plugin* savedPlugin_ = nullptr;
};

} // namespace kvtest::panels
