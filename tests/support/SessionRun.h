// `kelvara-host run` in process, for the tests of session scripts and examples.
#pragma once

#include <string>

namespace kvtest {

struct SessionOutcome {
    int code = -1;        // the command's exit code
    std::string out, err; // what it printed
    std::string saved;    // the output drawing, empty when none was written
};

// Plays `session` on `drawing` (paths of files that may be missing), writing `output`, with the
// host's folders under `hostRoot`; `bundle` empty means this generation's built bundle.
SessionOutcome runSessionFiles(const std::string& drawing, const std::string& session, const std::string& output,
                               const std::string& hostRoot, const std::string& bundle = "");

// The same with the drawing and the script given as text, written with the output to a fresh
// folder of the running test (`tag` tells several runs of one test apart).
SessionOutcome runSessionText(const std::string& drawing, const std::string& script, const std::string& tag,
                              const std::string& bundle = "");

} // namespace kvtest
