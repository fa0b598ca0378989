// Plays a session script on a started host with an open document.
//
// Each step is printed ("FILE:LINE: command") with what it caused: the top-level messages and
// their answers, the notifications, the alerts and their answers, host errors. The orders are the
// host's (design §4): a press is "AI Track Cursor", then the command and the press context open,
// "AI Mouse Down", the drags, "AI Mouse Up", the context and command close, then "AI Track
// Cursor" at the release point; after every message of a press the selection notifier if the
// selection changed since it was last sent, after the mouse-up "AI Document Changed Notifier".
// Commands for `undo` are a press, a menu command, a filter run, a panel action (field, button,
// choose, cell, flyout, ui), a select and a change of units. Panel gestures go through the panels'
// own script entry points (panels/PanelScript.h). Choices where the design left room:
// - Steps the host cannot carry out yet (live effects) fail with exit 3 and say so; so do a tool step before any tool is chosen, an unknown or dimmed menu item or
//   filter, and an id that names no art.
// - `action NAME` sends the last value recorded for the event, or an empty value when none was
//   recorded (the plug-in then takes its defaults).
// - The host keeps a filter's parameters between runs and gives them back at the end.
// - Menu items that update automatically are dimmed by their conditions here (a path selected,
//   or not) before the command is sent.
// - ui steps left over at the end of the script, which no dialog took, fail the run.
#pragma once

#include "session/Script.h"

#include <iosfwd>
#include <memory>

namespace khost {
class Host;
}

namespace khost::session {

class Player {
public:
    Player(Host& host, const Script& script, std::ostream& out, std::ostream& err);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Every step in order; kExitDone, or kExitStepFailed at the first step that failed (printed
    // to `err` as "FILE:LINE: ...").
    int play();
    // What the host holds for the plug-in between steps (filter parameters), given back before
    // shut-down.
    void release();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace khost::session
