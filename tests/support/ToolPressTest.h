// The base of the tool tests that run the real bundle: it started in the headless host with a
// 1000-point main screen and an open, empty document; presses bracketed as the host brackets
// them; the shown tool panel's fields read as text.
#pragma once

#include "khost/Testing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// The tool option panel's id, as the panel's controls are named: "<id>:<outlet>".
constexpr char kToolPanelID[] = "__Zelk_Kelvara_v16_PrefsPrefix__";

std::string joinedLines(const std::vector<std::string>& lines);

class ToolPressTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Closes a press left open, shuts the host down and expects no host or AppKit error.
    void TearDown() override;

    // Chooses the tool by its title; its panel shows.
    void choose(const char* title);
    // A path of these segments, selected.
    AIArtHandle selectedSegments(const std::vector<AIPathSegment>& segments, bool closed = false);

    AIErr toolMessage(const char* selector, const AIRealPoint& at, ai::uint16 modifiers = 0);
    // The press's ends: the mouse-down opens the undo context every drag step returns to (and the
    // command a script's undo takes back), the mouse-up closes both.
    AIErr pressDown(const AIRealPoint& at, ai::uint16 modifiers = 0);
    AIErr pressUp(const AIRealPoint& at, ai::uint16 modifiers = 0);

    // Text of a field of the tool panel, "<none>" when there is none.
    std::string panelField(const std::string& outlet) const;

    std::unique_ptr<khost::Host> host;

private:
    bool pressOpen_ = false;
};

} // namespace kvtest
