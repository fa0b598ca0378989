// `kelvara-host run`: open a drawing, play a session script on the plug-in, save, shut down.
//
// The run, in the host's orders: read the script and the drawing (either malformed: exit 2,
// before anything starts); start the plug-in (exit 4 when it does not load or start); open the
// drawing ("AI Document Opened Notifier"); play the steps, printing each with the messages,
// answers, notifications and alerts it caused; save the output; close the document ("AI Document
// Closed Notifier"); shut down. A failed `expect` or a step that cannot run stops the play (exit
// 3); the drawing is still saved as it stands, so the failure can be looked at. Host errors at
// shut-down (leaks included) are exit 5. Exit codes are HostCommands.h's.
#pragma once

#include <iosfwd>
#include <string>

namespace khost::session {

struct RunOptions {
    std::string drawing; // --in
    std::string session; // --session
    std::string output;  // --out
    std::string root;    // --root (the caller resolves the per-user default)
    std::string bundle;  // empty: the built bundle of this generation
    std::ostream* out = nullptr; // the run's log; null: standard output
    std::ostream* err = nullptr; // failures; null: standard error
};

// The whole run; answers the exit code.
int runSession(const RunOptions& options);

} // namespace khost::session
