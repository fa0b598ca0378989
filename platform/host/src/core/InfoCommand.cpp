// `kelvara-host info [--build B] [--root DIR]`: start the plug-in, print what the host serves and
// what the plug-in registered, shut it down, print the result codes and what went wrong.
//
// One fact a line, in the order: generation, AIReal size, served suites (sorted by name), the
// start-up code, menus, filters, live effects, plugin groups, action events, annotators,
// notifiers, tools by group and toolset, the shut-down code, then errors and warnings. Result
// codes print as their four characters when printable ('EPN '), else as numbers.
#include "HostCommands.h"

#include "khost/Testing.h"

#include <algorithm>
#include <cstdio>

namespace khost {

namespace {

// Quotes a code as characters only if all four bytes are printable ASCII: 0x5041524D gives 'PARM',
// while 1 has three zero bytes and prints as 1.
std::string codeText(AIErr code)
{
    // The unsigned copy keeps a negative code's sign out of the shifts; the high byte comes first,
    // so the text reads in the order the code is written.
    const auto u = static_cast<ai::uint32>(code);
    const char c[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    if (code != 0 && std::all_of(c, c + 4, [](char ch) { return ch >= 0x20 && ch < 0x7f; }))
        return "'" + std::string(c, 4) + "'";
    return std::to_string(code);
}

// Action keys and value types follow the same rule as result codes, so a key of 0 prints as 0.
std::string fourChars(ai::uint32 u)
{
    return codeText(AIErr(u));
}

const char* kindName(MenuItemKind kind)
{
    // With no default case, a compiler that checks enum switches can point out a kind added later;
    // the return after the switch covers values outside the enum.
    switch (kind) {
    case MenuItemKind::Plain:
        return "menu item";
    case MenuItemKind::Filter:
        return "filter menu item";
    case MenuItemKind::LiveEffect:
        return "effect menu item";
    }
    return "menu item";
}

// Nothing here is sorted: each list comes out in the order its records are held, so the output of
// two runs matches line by line only if that order does.
void printRegistrations(const Registrations& r)
{
    for (const auto& g : r.menuGroups) {
        std::printf("menu group \"%s\" options %d", g.name.c_str(), g.options);
        if (!g.nearGroup.empty())
            std::printf(" near \"%s\"", g.nearGroup.c_str());
        if (!g.parentItem.empty())
            std::printf(" under item \"%s\"", g.parentItem.c_str());
        std::printf("\n");
    }
    for (const auto& it : r.menuItems) {
        std::printf("%s \"%s\" in \"%s\" text \"%s\" options %d%s", kindName(it.kind), it.key.c_str(),
                    it.group.c_str(), it.text.c_str(), it.options, it.separator ? " separator" : "");
        if (it.autoUpdate.set)
            std::printf(" auto-update action %d if-selected %d", it.autoUpdate.action, it.autoUpdate.ifSelected);
        std::printf("\n");
    }
    for (const auto& f : r.filters)
        std::printf("filter \"%s\" category \"%s\" title \"%s\" options %d\n", f.name.c_str(), f.category.c_str(),
                    f.title.c_str(), f.options);
    for (const auto& e : r.liveEffects)
        std::printf("live effect \"%s\" title \"%s\" version %d.%d input %d style flags %d\n", e.name.c_str(),
                    e.title.c_str(), e.majorVersion, e.minorVersion, e.prefersAsInput, e.styleFilterFlags);
    for (const auto& g : r.pluginGroups)
        std::printf("plugin group \"%s\" description \"%s\" version %d.%d options %d default art name \"%s\"\n",
                    g.name.c_str(), g.description.c_str(), g.majorVersion, g.minorVersion, g.options,
                    g.defaultArtName.c_str());
    for (const auto& a : r.actionEvents) {
        std::printf("action event \"%s\" name \"%s\" version %d\n", a.event.c_str(), a.localizedName.c_str(),
                    a.version);
        for (const auto& k : a.keys)
            std::printf("  key %s \"%s\" type %s%s\n", fourChars(k.key).c_str(), k.label.c_str(),
                        fourChars(k.valueType).c_str(), k.shown ? " shown" : "");
    }
    for (const auto& a : r.annotators)
        std::printf("annotator \"%s\" %s\n", a.name.c_str(), a.active ? "active" : "inactive");
    for (const auto& n : r.notifiers)
        std::printf("notifier \"%s\" for \"%s\"\n", n.owner.c_str(), n.type.c_str());
    // Tools are read as runs: a heading is printed when the number differs from the previous
    // tool's. Tools of groups 0, 1, 0 would print the heading for group 0 twice.
    int group = -1, toolset = -1;
    for (const auto& t : r.tools) {
        if (t.group != group) {
            group = t.group;
            // Forgets the last toolset, so that toolset 0 of group 1 gets its own heading even
            // straight after toolset 0 of group 0.
            toolset = -1;
            std::printf("tool group %d\n", group);
        }
        if (t.toolset != toolset) {
            toolset = t.toolset;
            std::printf("  toolset %d\n", toolset);
        }
        std::printf("    tool %d \"%s\" icons %d %d", t.number, t.title.c_str(), t.lightIconID, t.darkIconID);
#if KV_HOST_GEN >= KV_GEN_CC2019
        std::printf(" icon type %d", t.iconType);
#endif
        std::printf(" options %d\n", t.options);
    }
}

// The options are settled before the Host is made, so a bad command line ends the command without
// starting the plug-in.
int info(const std::vector<std::string>& argsIn)
{
    // A copy, because takeCommonOptions removes the words it understands; whatever is left over is
    // then an error, as this command takes no other words.
    std::vector<std::string> args = argsIn;
    CommonOptions opts;
    if (!takeCommonOptions(args, opts))
        return kExitUsage;
    if (!args.empty()) {
        std::fprintf(stderr, "kelvara-host info: unexpected \"%s\"\n", args.front().c_str());
        return kExitUsage;
    }
    HostConfig config;
    config.root = opts.root;
    Host host(config);
    std::printf("generation %s\n", buildName());
    std::printf("sizeof(AIReal) %zu\n", sizeof(AIReal));
    std::vector<std::string> served = host.suitesServed();
    std::sort(served.begin(), served.end());
    std::printf("suites served %zu\n", served.size());
    for (const auto& s : served)
        std::printf("  suite %s\n", s.c_str());
    std::printf("root %s\n", host.root().c_str());

    const AIErr started = host.start();
    std::printf("start-up %s\n", codeText(started).c_str());
    // Only a bundle that failed to load stops here. Any other start-up failure goes on, so that
    // what was registered before it is still printed.
    if (started == kBundleLoadErr) {
        host.shutdown();
        for (const auto& e : host.errors())
            std::printf("error: %s\n", e.c_str());
        return kExitNoBundle;
    }
    printRegistrations(host.registrations());
    // Shut-down comes before the errors are listed, since its checks can add leaks and other
    // misses to them.
    const AIErr stopped = host.shutdown();
    std::printf("shut-down %s\n", codeText(stopped).c_str());
    std::printf("errors %zu\n", host.errors().size());
    for (const auto& e : host.errors())
        std::printf("error: %s\n", e.c_str());
    std::printf("warnings %zu\n", host.warnings().size());
    for (const auto& w : host.warnings())
        std::printf("warning: %s\n", w.c_str());
    // A failed start-up takes precedence over recorded errors: with both, the exit code is 4, not
    // 5. Warnings do not change it.
    if (started != kNoErr)
        return kExitNoBundle;
    return host.errors().empty() ? kExitDone : kExitLeaks;
}

} // namespace

KH_COMMAND("info", "info [--build CS6|CC|CC2019|CC2020] [--root DIR]", &info);

} // namespace khost
