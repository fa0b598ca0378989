// In-process access to the plug-in's suite pointers, for unit tests of plug-in routines.
//
// The test program links the plug-in's objects, so the plug-in's own suite pointers (sAIArt,
// sAIPath, ...) live in it too, but nothing fills them: PluginMain never runs in-process. A
// PluginSuites object fills them the way the kit's start-up does, from the plug-in's own tables
// gBasicSuites and gImportSuites (so exactly the names and versions of this build), through the
// basic suite of a host run in host-only mode, and releases them again when it goes:
//
//     khost::Host host({...});                   // no bundle
//     kvtest::PluginSuites suites(host.basicSuite());
//     ASSERT_EQ(suites.status(), 0);
//     ... call quorvel routines, which reach the host through sAIPath and friends ...
//
// A required suite the host withholds makes status() answer its code (the first missing one)
// and leaves that pointer null; the other rows are filled anyway, so a test can still run what
// does not need the missing suite. Optional rows left missing stay null, as in the plug-in.
// Only one PluginSuites may exist at a time (the pointers are process-wide).
#pragma once

#include "SPBasic.h"

#include <memory>
#include <string>
#include <vector>

struct KelvaraGlobals;

namespace kvtest {

class PluginSuites {
public:
    explicit PluginSuites(SPBasicSuite* basic);
    ~PluginSuites();
    PluginSuites(const PluginSuites&) = delete;
    PluginSuites& operator=(const PluginSuites&) = delete;

    // 0 when every required row was acquired, else the first failing row's code.
    AIErr status() const { return fStatus; }
    // "name version" of each required row that could not be acquired, in table order.
    const std::vector<std::string>& missing() const { return fMissing; }

private:
    struct Held {
        const char* name;
        ai::int32 version;
        const void** slot;
    };
    SPBasicSuite* fBasic;
    std::vector<Held> fHeld;
    std::vector<std::string> fMissing;
    AIErr fStatus = 0;
};

// A globals block in the plug-in's `g` for the life of the object: zeroed, with the start values
// start-up gives it (no live-object kind, no tool, no help topic, support files found), but no
// folders, registrations or parameter defaults. For in-process tests of routines that read or
// write its fields; the previous `g` comes back afterwards.
class PluginGlobals {
public:
    PluginGlobals();
    ~PluginGlobals();
    PluginGlobals(const PluginGlobals&) = delete;
    PluginGlobals& operator=(const PluginGlobals&) = delete;
    KelvaraGlobals* get() const { return fBlock.get(); }
    KelvaraGlobals* operator->() const { return fBlock.get(); }

private:
    std::unique_ptr<KelvaraGlobals> fBlock;
    KelvaraGlobals* fSaved;
};

} // namespace kvtest
