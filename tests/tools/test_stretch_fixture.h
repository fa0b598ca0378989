// What the Stretch, Intersection and Unlock tests share: the round fillet tests' fixture (the real
// bundle in the headless host, presses as a user makes them, panel fields), the three tools'
// titles, and panel steps for Stretch's options.
#pragma once

#include "test_roundcorner_fixture.h"

#include "khost/TestingPanels.h"

#include "appkit/Testing.h"

#include <string>

namespace stretchtest {

using rftest::P;
using rftest::sameSegments;
using rftest::show;
using rftest::V;
using rftest::Vec;
namespace td = khost::testdoc;

constexpr char kStretch[] = "Kelvara2: Stretch tool";
constexpr char kIntersection[] = "Kelvara2: Intersection tool";
constexpr char kUnlock[] = "Kelvara2: Unlock tool";

inline std::string target(const std::string& outlet)
{
    return std::string(rftest::kToolPanelID) + ":" + outlet;
}

class StretchTest : public rftest::RoundFilletTest {
protected:
    // Types into one of Stretch's fields as a user does ("" when the field took it).
    std::string type(const std::string& outlet, const std::string& text)
    {
        return khost::typeIntoField(target(outlet), text);
    }
    // Picks the joint style's column: 0 smooth, 1 straight.
    void pickStyle(int column)
    {
        ASSERT_TRUE(appkit::testing::User::shared().perform(appkit::testing::cell(target("opeStyle"), 0, column)));
    }
    // Clicks the checkbox "tempWidth_f".
    void clickTempWidth()
    {
        ASSERT_TRUE(appkit::testing::User::shared().perform(appkit::testing::click(target("tempWidth_f"))));
    }
};

} // namespace stretchtest
