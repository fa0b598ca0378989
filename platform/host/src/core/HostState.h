// The state of one run of the headless host, and the hooks other parts of the host attach to.
//
// A run is what a khost::Host owns: the root directory, the loaded bundle, the plug-in's
// registrations, the records tests read, the blocks, preferences and faults. There is exactly one
// current state (state()); a new Host replaces it with a fresh one, so nothing leaks from one run
// into the next. Suite operations read and write it; they never keep pointers into it.
//
// Other parts of the host keep their own per-run state here with ext<T>() (made on first use,
// destroyed with the run), and take part in the run's events through hooks registered at library
// load with KH_HOOK, in the order given:
// - RunStart: a fresh state was made (Host constructed).
// - BeforeTopLevelMessage / AfterTopLevelMessage: around every top-level message; the after-hooks
//   are the flush (plugin art 100, annotator drawing 200, the document's notifications joining
//   the queue 290, notifications 300, run loop 400; DocumentDelivery.h).
// - EditContextOpen / EditContextClose: the outermost AppContext push outside a message, and its
//   pop (the undo journal opens and closes its cycle); OutermostContextPop after every outermost
//   pop, inside a message or not (dirty plugin art is updated).
// - BeforeShutdown: first step of shut-down (the document closes and queues its notifier).
// - ShutdownCheck: after "Unload" and the preferences; each miss goes to logError.
// Counters (CountSource) feed Host::mark()/delta().
#pragma once

#include "AIMessages.h"
#include "khost/Questions.h"
#include "khost/Registrations.h"
#include "khost/Testing.h"
#include "SuiteRegistry.h"

#include <any>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace khost {

enum class HostEvent {
    RunStart,
    BeforeTopLevelMessage,
    AfterTopLevelMessage,
    EditContextOpen,
    EditContextClose,
    OutermostContextPop,
    BeforeShutdown,
    ShutdownCheck,
};

// Orders of the after-message duties.
constexpr int kFlushPluginArt = 100;
constexpr int kFlushAnnotators = 200;
constexpr int kFlushNotifications = 300;
constexpr int kFlushRunLoop = 400;

void addHook(HostEvent event, int order, std::function<void()> fn);
void runHooks(HostEvent event);

using CountSource = std::function<void(Counts&)>;
void addCountSource(CountSource source);
Counts currentCounts();

struct Block {
    std::string name;
    std::size_t size = 0;
};

struct ActionValue {
    struct Entry {
        ai::uint32 type = 0; // 'bool', 'real', 'enum'
        bool boolean = false;
        AIReal real = 0;
        ai::uint32 unit = 0;
        std::string name; // enumerated
        ai::int32 index = 0;
    };
    std::map<ai::uint32, Entry> entries;
};

struct RecordedAction {
    std::string event;
    ai::int32 dialogStatus = 0;
    ActionValue value;
};

struct Fault {
    AIErr code;
    int remaining; // calls to go; the call that brings it to 0 fails
};

class HostState {
public:
    HostState();
    ~HostState();
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;

    // Per-run state of another part of the host, made on first use. Each type has its own slot
    // number, given once: suites reach their state on every call, so no lookup by type name.
    template <class T>
    T& ext()
    {
        static const std::size_t index = nextExtSlot();
        if (fExt.size() <= index)
            fExt.resize(index + 1);
        auto& slot = fExt[index];
        if (!slot)
            slot = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // --- the run ---
    HostConfig config;
    std::filesystem::path root;
    std::filesystem::path pluginFolder; // <root>/Plug-ins/Kelvara2-<BUILD>
    std::filesystem::path bundle;       // the loaded (copied) bundle folder, empty when none
    void* module = nullptr;             // dlopen handle
    PluginEntry pluginMain = nullptr;
    SPPluginRef pluginRef = nullptr;
    void* globals = nullptr; // what the plug-in left in the common part
    bool started = false;    // "Startup" answered 0
    bool shutDown = false;
    SPBasicSuite basic{};

    // --- delivery ---
    int depth = 0; // messages in progress
    bool flushing = false;
    std::vector<MessageRecord> messages;
    std::vector<NotificationRecord> notifications;
    std::vector<std::string> queued; // host notifications waiting, first-queued order, one per type
    int selectedTool = -1;           // index into registrations.tools

    // --- records ---
    std::vector<AlertRecord> alerts;
    Responder responder;
    AnswerSource answerSource;
    std::vector<std::string> errors, warnings;
    Registrations registrations;
    std::vector<std::string> pluginNames;
    ai::int32 pluginOptions = 2;
    long locks = 0;
    int contextDepth = 0;
    bool contextOpenedOutside = false; // the outermost push came outside a message
    std::vector<bool> annotatorActivated; // SetAnnotatorActive(true) by the plug-in, per annotator
    std::vector<AIRect> invalidations;    // InvalAnnotationRect calls since the last draw
    bool inRecordMode = false;
    std::vector<RecordedAction> recordedActions;
    std::map<std::uint64_t, std::vector<ActionKeyRecord>> actionTypes; // live types by serial
    std::map<std::uint64_t, ActionValue> actionValues;                  // live values by serial
    std::uint64_t nextActionSerial = 1;

    // --- blocks, preferences, faults ---
    std::unordered_map<const void*, Block> blocks;
    std::map<std::string, PrefValue> prefs;
    std::map<std::string, std::vector<Fault>> faults;

private:
    static std::size_t nextExtSlot();
    std::vector<std::shared_ptr<void>> fExt;
};

// The current run's state (a fresh idle one when no Host exists).
HostState& state();
// Replaces the current state with a fresh one and runs the RunStart hooks.
HostState& newState();
// Ends the current state (its ext<T>() objects die); state() then makes an idle one.
void dropState();

} // namespace khost

#define KH_HOOK(event, order, fn)                                                           \
    static const bool KH_CONCAT(khHook_, __LINE__) = [] {                                   \
        ::khost::addHook(event, order, fn);                                                 \
        return true;                                                                        \
    }()
#define KH_COUNT_SOURCE(fn)                                                                 \
    static const bool KH_CONCAT(khCount_, __LINE__) = [] {                                  \
        ::khost::addCountSource(fn);                                                        \
        return true;                                                                        \
    }()
