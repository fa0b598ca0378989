// What tests and the host's own machinery observe and set on the service suites: the display
// scale, the browser, opened URLs, cursors, random draws and the idle duty. All of it but the
// idle hook belongs to the current run (a new khost::Host starts from the values given here).
#pragma once

#include "AITypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace khost {

// The main screen's scale that GetDisplayScaleFactor answers; 1.0 until a test sets it.
void setDisplayScale(AIReal factor);
AIReal displayScale();

// IsBrowserAvailable answers this (true until a test says not); OpenURL records every URL.
void setBrowserAvailable(bool available);
const std::vector<std::string>& openedURLs();

// One SetCursor call: the id and manager asked for, and the answer (0 set, else refused).
struct CursorRecord {
    ai::int32 id = 0;
    AIResourceManagerHandle manager = nullptr;
    AIErr answer = kNoErr;
};
const std::vector<CursorRecord>& cursorLog();
// Cursor resource managers created and not disposed, for the shut-down check.
std::size_t liveCursorManagers();

// Values NextRandomReal has answered.
std::uint64_t randomDraws();

// What AppIdle does: the live-object work installs its update of dirty plugin art here; the
// hook's answer is AppIdle's. Without a hook AppIdle does nothing and answers 0.
using IdleHook = std::function<AIErr()>;
void setAppIdleHook(IdleHook hook);

} // namespace khost
