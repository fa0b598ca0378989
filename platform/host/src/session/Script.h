// Session scripts: what `kelvara-host run` plays, read into steps before anything runs.
//
// UTF-8, one command a line; `#` outside quotes starts a comment. Words are split on blanks;
// "…" quotes a word, with \" and \\ inside. X Y are user units of the drawing; MODS are any of
// shift option command control. A trailing `ui [ … ]` (AppKit steps in JSON, which may run over
// several lines) goes with the command it ends. The verbs and their words are in
// docs/session-scripts.md.
// Choices where the design left room:
// - The whole script is read first: a malformed line stops the run before the host starts, with
//   "FILE:LINE: expected <what>, found <text>".
// - A press is open from `press` to `release`: only drag, release, idle, answer, ui and expect may
//   come between, and a press left open at the end is malformed.
// - `ui` steps are checked as AppKit steps when the script is read.
#pragma once

#include "AITypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace khost::session {

enum class Verb {
    Tool,
    ToolOptions,
    Hover,
    Press,
    Drag,
    Release,
    Click,
    SelectAll,
    SelectNone,
    SelectAt,
    SelectId,
    Menu,
    Flyout,
    Field,
    Button,
    Choose,
    Cell,
    Ui,
    Answer,
    Filter,
    Effect,
    Action,
    Units,
    Zoom,
    Idle,
    LeavePatternEditing,
    Undo,
    ExpectAlert,
    ExpectNoAlert,
    ExpectAnswer,
};

// The verb as a script writes it ("select at", "expect answer").
const char* verbName(Verb verb);

struct Step {
    Verb verb = Verb::Idle;
    int line = 0;
    std::string source;   // the command as written, for the run's log
    std::string name;     // TITLE, TEXT, NAME, ID, BUTTON, CODE's label
    std::string text;     // field TEXT, choose ITEM, answer text, expect alert TEXT
    std::string path;     // answer path
    bool hasText = false, hasPath = false;
    double x = 0, y = 0;  // user units
    int steps = 1;        // drag steps
    ai::uint16 modifiers = 0;
    bool add = false;     // select at ... add
    bool edit = false;    // effect ... edit
    bool dialog = false;  // action ... dialog
    std::string then = "return"; // field: return, tab or none
    long row = 0, column = 0;
    ai::int16 units = 0;
    double zoom = 1;
    AIErr code = 0;       // expect answer
    std::string ui;       // JSON AppKit steps: the ui verb's, or queued before the event
};

struct Script {
    std::string fileName;
    std::vector<Step> steps;
};

// False with `error` ("FILE:LINE: expected <what>, found <text>") on the first malformed line.
bool parseScript(std::string_view text, const std::string& fileName, Script& out, std::string& error);
// Reads a file; a missing or unreadable one is an error naming it.
bool readScript(const std::string& path, Script& out, std::string& error);

} // namespace khost::session
