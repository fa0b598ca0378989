// In-process session runs (see the header).
#include "support/SessionRun.h"

#include "platform/host/src/session/Session.h"
#include "support/BundleHost.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kvtest {

SessionOutcome runSessionFiles(const std::string& drawing, const std::string& session, const std::string& output,
                               const std::string& hostRoot, const std::string& bundle)
{
    std::ostringstream out, err;
    khost::session::RunOptions o;
    o.drawing = drawing;
    o.session = session;
    o.output = output;
    o.root = hostRoot;
    o.bundle = bundle;
    o.out = &out;
    o.err = &err;
    SessionOutcome r;
    // Everything the run prints goes into the two local streams, so they are read only after it
    // returns.
    r.code = khost::session::runSession(o);
    r.out = out.str();
    r.err = err.str();
    // A file that cannot be opened leaves saved empty. The run's code is not consulted, so a file
    // already at this path is read even after a failed run.
    if (std::ifstream saved(output); saved) {
        std::ostringstream text;
        text << saved.rdbuf();
        r.saved = text.str();
    }
    return r;
}

SessionOutcome runSessionText(const std::string& drawing, const std::string& script, const std::string& tag,
                              const std::string& bundle)
{
    // freshRoot empties the folder it names, so a second run in one test with the same tag deletes
    // the first run's files.
    const std::filesystem::path root = freshRoot(tag);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // run opens it.
    std::ofstream(root / "in.svg") << drawing;
    std::ofstream(root / "s.txt") << script;
    return runSessionFiles((root / "in.svg").string(), (root / "s.txt").string(), (root / "out.svg").string(),
                           (root / "host").string(), bundle);
}

} // namespace kvtest
