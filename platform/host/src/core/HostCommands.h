// The commands of kelvara-host, run inside the host library of the build asked for.
//
// The launcher loads libkelvara_host_<BUILD>.so and calls khost_main(argc, argv) with its own
// command line; khost_main picks the command by its first word from a table that other parts of
// the host extend with KH_COMMAND (the session player adds "run"). A command answers the exit
// code: 0 done, 1 bad command line, 2 unreadable drawing or script, 3 a failed expectation or step,
// 4 the bundle did not load or start, 5 leaks or host errors at shut-down.
#pragma once

#include "SuiteRegistry.h"

#include <string>
#include <vector>

namespace khost {

constexpr int kExitDone = 0;
constexpr int kExitUsage = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitStepFailed = 3;
constexpr int kExitNoBundle = 4;
constexpr int kExitLeaks = 5;

// The options every command shares, read from the words after the command.
struct CommonOptions {
    std::string build; // as asked; the launcher has already picked the library by it
    std::string root;  // --root, else the per-user root
};

using Command = int (*)(const std::vector<std::string>& args);
void registerCommand(const char* name, const char* usage, Command command);

// Takes "--build B" and "--root DIR" out of args; answers false (and says why on stderr) when
// one is malformed.
bool takeCommonOptions(std::vector<std::string>& args, CommonOptions& out);
// $XDG_DATA_HOME/kelvara-host, else ~/.local/share/kelvara-host.
std::string perUserRoot();

} // namespace khost

extern "C" int khost_main(int argc, char** argv);

#define KH_COMMAND(name, usage, fn)                                                         \
    static const bool KH_CONCAT(khCommand_, __LINE__) = [] {                                \
        ::khost::registerCommand(name, usage, fn);                                          \
        return true;                                                                        \
    }()
