/*
 * Holds the table of commands and picks one by the first word of the command line. Commands enter
 * the table while static objects are set up, so it is filled before khost_main looks there. A
 * command then takes the shared options out of its own arguments.
 */
#include "HostCommands.h"

#include "HostServices.h"
#include "SuiteRegistry.h"
#include "khost/Testing.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace khost {

namespace {

struct CommandEntry {
    std::string usage;
    Command fn;
};

// A function-local static, because registrations run from other files' static initialisers, whose
// order across files is not fixed.
std::map<std::string, CommandEntry>& commands()
{
    static std::map<std::string, CommandEntry> c;
    return c;
}

int usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const auto& [name, entry] : commands())
        std::fprintf(stderr, "  kelvara-host %s\n", entry.usage.c_str());
    return kExitUsage;
}

} // namespace

void registerCommand(const char* name, const char* usage, Command command)
{
    commands()[name] = {usage, command};
}

std::string perUserRoot()
{
    // An empty variable counts as unset; with neither variable set the root is relative,
    // ./.local/share/kelvara-host.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/kelvara-host";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/kelvara-host";
}

bool takeCommonOptions(std::vector<std::string>& args, CommonOptions& out)
{
    out.build = buildName();
    out.root = perUserRoot();
    for (std::size_t i = 0; i < args.size();) {
        const std::string& a = args[i];
        if (a == "--build" || a == "--root") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "kelvara-host: %s needs a value\n", a.c_str());
                return false;
            }
            (a == "--build" ? out.build : out.root) = args[i + 1];
            // Removes the flag and its value but leaves i alone, since the next word has moved
            // there: of "--root DIR x" only "x" remains, at index 0.
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            continue;
        }
        ++i;
    }
    // Passes when --build was absent, as out.build starts as this library's own name.
    if (out.build != buildName()) {
        std::fprintf(stderr, "kelvara-host: this is the %s host, not %s\n", buildName(), out.build.c_str());
        return false;
    }
    return true;
}

} // namespace khost

extern "C" __attribute__((visibility("default"))) int khost_main(int argc, char** argv)
{
    using namespace khost;
    if (argc < 2)
        return usage();
    auto it = commands().find(argv[1]);
    if (it == commands().end()) {
        std::fprintf(stderr, "kelvara-host: unknown command \"%s\"\n", argv[1]);
        return usage();
    }
    std::vector<std::string> args(argv + 2, argv + argc);
    echoLogs(true);
    return it->second.fn(args);
}
