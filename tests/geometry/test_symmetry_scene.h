// Test helper: a document in the headless host (host-only mode) in which the wallpaper builders
// make their art through the plug-in's own suite pointers, and readers that turn that art back
// into plain points and maps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "khost/Testing.h"
#include "live/wallpaper/PlaneGeometry.h"
#include "live/wallpaper/WallpaperParams.h"
#include "support/PluginSuites.h"

namespace scene {

class WallpaperScene : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record for a group with the given clip values and every other field 0.
    static WallpaperPGParams recordFor(int group, double oh = 0, double ov = 0, double sh = 1, double sv = 1);
    // Inside a new container group: a unit group holding the group's generator region as a path,
    // as the pipeline makes it; the cell from `source` and the record. Answers the unit.
    AIArtHandle makeUnit(const WallpaperPGParams& record, const wallpaper::Rect& source);

    std::unique_ptr<khost::Host> host;
    std::unique_ptr<kvtest::PluginSuites> suites;
    AIArtHandle container = nullptr;
    AIArtHandle unitPath = nullptr; // the generator path inside the unit
};

std::vector<AIArtHandle> children(AIArtHandle parent);
// Every path under the art (the art itself when it is one), topmost first.
std::vector<AIArtHandle> pathsUnder(AIArtHandle art);
std::vector<wallpaper::Pt> pointsOf(AIArtHandle path);

// How closely art read back agrees with the builders' 64-bit geometry: the CS6 build keeps its
// reals in single precision.
double artTolerance();

} // namespace scene
