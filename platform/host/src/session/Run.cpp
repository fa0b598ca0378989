// `kelvara-host run`: the command line, and the run of Session.h.
#include "session/Session.h"

#include "session/Player.h"
#include "session/Script.h"
#include "svg/Svg.h"

#include "appkit/Testing.h"
#include "core/HostCommands.h"
#include "core/HostServices.h"
#include "core/HostState.h"
#include "doc/DocumentControl.h"
#include "khost/Testing.h"

#include <iostream>
#include <sstream>

namespace khost::session {
namespace {

// Four printable ASCII bytes are shown as a quoted tag, so 0x4E4F5045 reads 'NOPE'; 0 and a code
// such as -108 stay decimal.
std::string codeText(AIErr code)
{
    const auto u = static_cast<ai::uint32>(code);
    const char c[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    bool printable = code != 0;
    for (char ch : c)
        printable = printable && ch >= 0x20 && ch < 0x7f;
    return printable ? "'" + std::string(c, 4) + "'" : std::to_string(code);
}

const char* kindName(QuestionKind k)
{
    switch (k) {
    case QuestionKind::Alert:
        return "alert";
    case QuestionKind::Warning:
        return "warning";
    case QuestionKind::OkCancel:
        return "confirm";
    case QuestionKind::Input:
        return "prompt";
    case QuestionKind::Folder:
        return "folder";
    }
    return "alert";
}

// Host questions are answered first by the scripted user's queued `answer`, as a person at the
// dialog would.
void answerFromScript()
{
    // A source that is already installed keeps its place, so this one only fills a gap.
    if (state().answerSource)
        return; // the UI side already answers
    setAnswerSource([](const Question& q) -> std::optional<Answer> {
        appkit::testing::Question asked;
        asked.kind = kindName(q.kind);
        asked.title = q.title;
        asked.message = q.text;
        asked.buttons = q.kind == QuestionKind::Alert ? std::vector<std::string>{"OK"}
                                                      : std::vector<std::string>{"OK", "Cancel"};
        // With nothing suitable queued, the empty result tells the host that the script gave no
        // answer.
        auto a = appkit::testing::User::shared().takeAnswer(asked);
        if (!a)
            return std::nullopt;
        Answer out;
        out.button = a->button;
        out.text = a->text.value_or("");
        out.path = a->path.value_or("");
        out.dontShowAgain = a->dontShowAgain;
        return out;
    });
}

void printErrors(const Host& host, std::ostream& out)
{
    // Errors are listed in full because they can decide the exit code; warnings are only counted.
    out << "errors " << host.errors().size() << "\n";
    for (const std::string& e : host.errors())
        out << "error: " << e << "\n";
    out << "warnings " << host.warnings().size() << "\n";
}

int run(const std::vector<std::string>& argsIn)
{
    std::vector<std::string> args = argsIn;
    CommonOptions common;
    if (!takeCommonOptions(args, common))
        return kExitUsage;
    RunOptions o;
    o.root = common.root;
    // The remaining arguments are read as pairs of option and value. In a list ending with --out,
    // i + 1 equals the size and the run is refused, as it is for an empty value. A repeated option
    // overwrites the earlier one.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& a = args[i];
        std::string* target = a == "--in" ? &o.drawing : a == "--session" ? &o.session : a == "--out" ? &o.output : nullptr;
        if (!target) {
            std::cerr << "kelvara-host run: unexpected \"" << a << "\"\n";
            return kExitUsage;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            std::cerr << "kelvara-host run: " << a << " needs a value\n";
            return kExitUsage;
        }
        *target = args[i + 1];
    }
    if (o.drawing.empty() || o.session.empty() || o.output.empty()) {
        std::cerr << "kelvara-host run: --in, --session and --out are all needed\n";
        return kExitUsage;
    }
    return runSession(o);
}

} // namespace

int runSession(const RunOptions& o)
{
    std::ostream& out = o.out ? *o.out : std::cout;
    std::ostream& err = o.err ? *o.err : std::cerr;

    Script script;
    std::string error;
    // Script and drawing are both read before a Host exists, so bad input ends the run with
    // nothing to shut down.
    if (!readScript(o.session, script, error)) {
        err << error << "\n";
        return kExitBadInput;
    }
    std::vector<std::string> warnings;
    svg::DrawingPtr drawing = svg::readDrawingFile(o.drawing, error, warnings);
    if (!drawing) {
        err << error << "\n";
        return kExitBadInput;
    }

    HostConfig config;
    config.root = o.root;
    if (!o.bundle.empty())
        config.bundle = o.bundle;
    Host host(config);
    // The drawing was read before there was a host, so its warnings are passed on only now.
    for (const std::string& w : warnings)
        logWarning(w);
    out << "generation " << buildName() << ", root " << host.root() << "\n";
    const AIErr started = host.start();
    out << "start-up " << codeText(started) << "\n";
    if (started != kNoErr) {
        // A start that failed may have got part of the way, so the host is still shut down, and
        // its errors are printed after that.
        host.shutdown();
        printErrors(host, out);
        err << "kelvara-host run: the plug-in did not " << (started == kBundleLoadErr ? "load" : "start") << " ("
            << codeText(started) << ")\n";
        return kExitNoBundle;
    }
    // Installed before the drawing opens, so questions raised by the opened notification can
    // already be answered by the script's user.
    answerFromScript();
    std::vector<std::string> built;
    svg::openDrawing(*drawing, built);
    out << "opened " << o.drawing << "\n";
    // Sent only once the document is open, so a plug-in that reacts to it finds the drawing there.
    host.notify(kAIDocumentOpenedNotifier);

    int code = kExitDone;
    {
        Player player(host, script, out, err);
        code = player.play();
        // The drawing is written even when a step failed, showing how far the play got. A failed
        // write changes the code only if the play itself went well, so the first failure is the
        // one reported.
        if (svg::writeDrawingFile(o.output, error)) {
            out << "saved " << o.output << "\n";
        } else {
            err << "kelvara-host run: " << error << "\n";
            if (code == kExitDone)
                code = kExitUsage;
        }
        // The filter parameters are given back while the host is still running; after shut-down
        // they would be held as left over.
        player.release();
    }
    doc::closeDocument();
    host.notify(kAIDocumentClosedNotifier);
    const AIErr stopped = host.shutdown();
    // The scripted user outlives this run, so anything still queued is dropped.
    appkit::testing::User::shared().clear();
    out << "shut-down " << codeText(stopped) << "\n";
    printErrors(host, out);
    // Checked after shut-down so that errors reported there count as well. They turn a successful
    // run into kExitLeaks, while an earlier failure keeps its own code.
    if (code == kExitDone && !host.errors().empty())
        code = kExitLeaks;
    return code;
}

KH_COMMAND("run",
           "run --in DRAWING.svg --session FILE --out OUT.svg [--build CS6|CC|CC2019|CC2020] [--root DIR]",
           &run);

} // namespace khost::session
