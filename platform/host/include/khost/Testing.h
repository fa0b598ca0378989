// khost::Host: one run of the headless host, for tests and for kelvara-host.
//
// The real host loads plug-ins from its folder at launch and talks to them through PluginMain.
// A Host does the same for one bundle: it lays out its root directory (the plug-in folder, the
// host folders, the preferences), copies the bundle there, loads it, and delivers the messages of
// start-up, of the test's actions and of shut-down in the host's orders (design: host.md §4).
// Everything the plug-in shows, registers, allocates or is told is recorded and readable here.
//
// Choices where the plug-in left room:
// - One Host at a time per process: suite tables are C function pointers over one host state.
// - The build is that of the linked library (libkelvara_host_<BUILD>); the root is the caller's
//   (tests pass a fresh temporary directory), a relative one taken from the current directory once,
//   at construction; an empty root is a fresh temporary directory of the Host's own, removed when
//   it goes, so a Host never lays out folders in whatever directory it runs from. A Host whose run
//   a later Host replaced does nothing more: its run ended with the replacement (no shut-down, no
//   preferences written). The bundle defaults to the built one, and an empty
//   bundle path is host-only mode: nothing is loaded, but every suite is served (basicSuite()),
//   so plug-in routines can be tested in-process.
// - A test may instead hand an in-process entry point (`entry`), which then stands for the
//   bundle's PluginMain: the kit's routing is tested with a small fake plug-in that way.
// - start() answers start-up's code, or kBundleLoadErr when the bundle cannot be copied, opened
//   or has no PluginMain.
// - shutdown() runs the shut-down order, writes the preferences, checks for leaks (each miss in
//   errors()) and unloads; the destructor calls it when a test did not.
#pragma once

#include "AIMessages.h"
#include "khost/Questions.h"
#include "khost/Registrations.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace khost {

class HostState;

// The generation of the linked library: "CS6", "CC", "CC2019" or "CC2020".
const char* buildName();
// KV_BUNDLE_DIR/Kelvara2-<BUILD>.bundle, as the build assembles it.
std::string defaultBundlePath();

// The bundle could not be copied into the plug-in folder, opened, or had no PluginMain.
constexpr AIErr kBundleLoadErr = 'BNDL';

using PluginEntry = SPErr (*)(const char* caller, const char* selector, void* message);

struct WithheldSuite {
    std::string name;
    ai::int32 version = 0; // 0 withholds every version of the name
};

struct HostConfig {
    std::string root;                       // the run's root directory (made when missing)
    std::string bundle = defaultBundlePath(); // empty: host-only mode
    PluginEntry entry = nullptr;            // an in-process plug-in instead of the bundle
    std::vector<WithheldSuite> withheld;
};

struct MessageRecord {
    std::size_t index = 0; // order of delivery; nested messages come after their parent
    std::string caller, selector;
    AIErr answer = 0;
    int depth = 0; // 0 for a top-level message
};

struct NotificationRecord {
    std::string type;
    std::string data; // the sender's text for broadcasts
    bool hasData = false;
    std::string receiver;     // the receiving registration's owner name
    std::size_t messageIndex = 0; // index of its "AI Notify" in messages()
};

struct PrefValue {
    enum class Type { Boolean, Point, Real } type = Type::Boolean;
    bool boolean = false;
    AIPoint point{};
    double real = 0;
};

// Named counters (live blocks by name "blocks:<name>", "suites", "contexts", ...), for
// mark()/delta(): a test takes a mark before a message and expects an empty delta after it.
using Counts = std::map<std::string, long long>;

class Host {
public:
    explicit Host(HostConfig config);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Load, "Reload", "Startup" and the application-started notifications; answers "Startup"'s
    // code (or kBundleLoadErr). A non-zero answer ends the run: nothing more is delivered.
    AIErr start();
    // The shut-down order; answers "Shutdown"'s code (0 when the plug-in never started).
    AIErr shutdown();
    bool running() const;

    // What the plug-in gets in every message, also for in-process tests in host-only mode.
    SPBasicSuite* basicSuite();
    SPPluginRef pluginRef() const;

    // --- delivering messages (each is a top-level message: the flush follows it) ---
    // Any record: the host fills the common part (check word, plug-in, globals, basic suite).
    AIErr send(const char* caller, const char* selector, SPMessageData* record);
    // Tool choice: "AI Deselect" to the previous tool if another, then "AI Select"; the same tool
    // again sends nothing and answers 0. An unknown title answers 'PARM'.
    AIErr selectTool(const std::string& title);
    AIErr toolMessage(const char* selector, AIRealPoint cursor = {}, ai::uint16 modifiers = 0);
    // Queues a host notification and delivers the queue (as after a top-level message).
    void notify(const std::string& type);
    // Only queues it: it goes out after the next top-level message, as a host event's would.
    void queueNotification(const std::string& type);
    // "AI Update" to every item that asked for updates, then "AI Go" to the item with that text
    // (or key). An unknown item answers 'PARM'.
    AIErr menu(const std::string& textOrKey);

    // --- observing ---
    const std::vector<MessageRecord>& messages() const;
    const std::vector<NotificationRecord>& notifications() const;
    const std::vector<AlertRecord>& alerts() const;
    void setResponder(Responder responder);
    // Live blocks of one name, or of every name when empty.
    std::size_t liveBlocks(const std::string& name = "") const;
    Counts mark() const;
    // What changed since the mark, zero entries left out.
    Counts delta(const Counts& mark) const;
    const std::map<std::string, PrefValue>& prefs() const;
    void setPref(const std::string& key, const PrefValue& value); // key "prefix/suffix"
    const std::vector<std::string>& errors() const;
    const std::vector<std::string>& warnings() const;
    const Registrations& registrations() const;
    // The tool, menu item, ... handle the plug-in was given for a record.
    AIToolHandle toolHandle(std::size_t index) const;
    AIMenuItemHandle menuItemHandle(std::size_t index) const;
    AINotifierHandle notifierHandle(std::size_t index) const;
    const std::vector<std::string>& pluginNames() const; // SetPluginName calls, in order
    ai::int32 pluginOptions() const;
    // The "name version" of every suite the plug-in acquired and has not released.
    std::vector<std::string> suitesHeld() const;
    std::vector<std::string> suitesServed() const; // "name version", registration order

    // --- controlling ---
    // Replaces the withheld suites from now on (an optional suite served again is found before
    // the next message).
    void setWithheld(const std::vector<WithheldSuite>& withheld);
    // The n-th later call of an operation ("SPBlocks.AllocateBlock": the suite name less " Suite"
    // and blanks, a dot, the operation) answers code, changing nothing.
    void failCall(const std::string& operation, AIErr code, int nth = 1);

    // <root>/Plug-ins/Kelvara2-<BUILD>: the installed bundle and the shipped folders beside it
    // (a test may remove one before start()).
    std::string pluginFolder() const;
    std::string root() const;

    // The run's state, for the host's other test headers (documents, UI).
    HostState& state();

private:
    AIErr startOnce();
    bool ownsRun() const; // the current run is still this Host's
    std::uint64_t fRun = 0;
    std::string fMadeRoot; // the temporary root made for an empty one
    bool fStartTried = false;
    AIErr fStartAnswer = 0; // a second start() answers the first one's code
    AIErr fShutdownAnswer = 0;
};

} // namespace khost
