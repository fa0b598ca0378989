// A small plug-in of the tests' own, driven by the real kit (PluginMain's work, the Plugin base
// class and its suite loader) inside the headless host, so the kit's routing, loading and
// clean-up can be checked without the real bundle.
//
// It records every handler it reaches by name, answers what the test sets (per handler, 0 by
// default), can throw from a handler, and loads its own small suite tables: the kit's basic rows,
// one required row, the same suite twice, the tool suite (the CC build's fallback) and one
// optional suite.
#pragma once

#include "KitSuites.h"
#include "Plugin.h"
#include "khost/Testing.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kvtest {

// Versions this build's host serves for the fake's rows.
#if KV_HOST_GEN == KV_GEN_CS6
constexpr ai::int32 kNotifierVersion = 1003, kToolVersion = 1012, kPreferenceVersion = 1005, kMenuVersion = 1010;
#elif KV_HOST_GEN == KV_GEN_CC
constexpr ai::int32 kNotifierVersion = 1004, kToolVersion = 1014, kPreferenceVersion = 1006, kMenuVersion = 1011;
#elif KV_HOST_GEN == KV_GEN_CC2019
constexpr ai::int32 kNotifierVersion = 1004, kToolVersion = 1018, kPreferenceVersion = 1006, kMenuVersion = 1011;
#else
constexpr ai::int32 kNotifierVersion = 1004, kToolVersion = 1019, kPreferenceVersion = 1006, kMenuVersion = 1011;
#endif

// The fake's own suite pointers (the kit's are the shared ones of KitSuites.h).
struct FakeSuites {
    const void* tool = nullptr;
    const void* menu = nullptr;
    const void* menuAgain = nullptr;
    const void* preference = nullptr; // optional
};
extern FakeSuites gFake;

enum class Throw { Nothing, HostError, BadAlloc, Other };

struct FakeControl {
    std::vector<std::string> calls;                  // handler names in order
    std::map<std::string, ASErr> answers;            // per handler; 0 when absent
    std::map<std::string, Throw> throws;             // per handler
    ASErr afterBaseStartup = 0;                      // the plug-in's own start-up after the kit's
    std::function<void()> onStartup;                 // runs inside StartupPlugin after the kit's part
    std::function<void(const std::string&)> onCall;  // runs inside every handler
    int destroyed = 0;
    int fixups = 0;
};
extern FakeControl gControl;

// PluginMain of the fake: kit::HandleMessage with the fake's allocator and reload fix-up.
SPErr fakePluginMain(const char* caller, const char* selector, void* message);

// A host run of the fake in a fresh temporary root.
khost::HostConfig fakeConfig(std::vector<khost::WithheldSuite> withheld = {});

// A fresh temporary directory, removed when the test program ends.
std::string kitTempRoot();

} // namespace kvtest
