// The session script's panel verbs with the real bundle: a flyout item of the shown tool panel,
// its dialog driven by the script's ui steps, and the failures a script is stopped with.
#include "support/BundleHost.h"
#include "support/SessionRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {


constexpr char kDrawing[] = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
  <path id="a" d="M10 10 H40 V40 H10 Z"/>
</svg>
)";

using Outcome = kvtest::SessionOutcome;

Outcome run(const std::string& script, int n)
{
    return kvtest::runSessionText(kDrawing, script, std::to_string(n));
}

TEST(PanelSession, FlyoutItemsOfTheShownPanelRunFromAScript)
{
    const struct {
        const char* name;
        const char* script;
        int code;
        const char* err; // a fragment of the failure, or empty
    } cases[] = {
        {"About, closed by the script's OK",
         "tool Unlock\nflyout \"About this plug-in...\" ui [ {\"do\":\"click\",\"target\":\"okBtn\"} ]\n", 0, ""},
        {"About, closed by Escape when no step is left", "tool Unlock\nflyout \"About this plug-in...\"\n", 0, ""},
        {"the help button of the tool panel", "tool Unlock\nbutton helpBtn\n", 0, ""},
        {"no panel is shown yet", "flyout \"About this plug-in...\"\n", 3, "has an enabled flyout item"},
        {"an item the panel does not have", "tool Unlock\nflyout \"Edit...\"\n", 3, "\"Edit...\""},
        {"a label cannot be typed into", "tool Unlock\nfield tips1 \"5 mm\"\n", 3, "tips1"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.script, ++n);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        if (*c.err) {
            EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        }
    }
}

} // namespace
