// khost::Host: the start and shut-down orders, the test actions and the readers.
#include "AIRegistrationSuites.h"
#include "BundleLoader.h"
#include "CoreHandles.h"
#include "Delivery.h"
#include "HostServices.h"
#include "HostState.h"
#include "Preferences.h"
#include "SuiteRegistry.h"
#include "khost/Testing.h"

#include <cstdlib>
#include <system_error>

#ifndef KV_BUNDLE_DIR
#error "KV_BUNDLE_DIR must name the folder of the built bundles"
#endif
#ifndef KV_HOST_BUILD_NAME
#error "KV_HOST_BUILD_NAME must name the host generation"
#endif

namespace khost {

namespace fs = std::filesystem;

namespace {

// The loaded module of the run; kept apart from HostState so that unloading comes last.
LoadedBundle gLoaded;

SPErr basicAcquire(const char* name, ai::int32 version, const void** suite)
{
    return acquireSuite(name, version, suite);
}

SPErr basicRelease(const char* name, ai::int32 version)
{
    return releaseSuite(name, version);
}

void countSuites(Counts& c)
{
    // A zero count adds no key, so a missing "suites" means none are held; Host::delta() reads
    // missing keys that way.
    if (auto n = suitesStillAcquired().size())
        c["suites"] = (long long)n;
}
KH_COUNT_SOURCE(&countSuites);

// Runs from shutdown() after the unload message, so the plug-in has had its last chance to release
// what it acquired.
void reportSuites()
{
    for (const std::string& s : suitesStillAcquired())
        logError("suite \"" + s + "\" was acquired and not released");
}
KH_HOOK(HostEvent::ShutdownCheck, 110, &reportSuites);

// Which Host a run belongs to: a later Host replaces the run, and the older one must then leave
// the current run (and the directory it would write into) alone.
struct RunTag {
    std::uint64_t serial = 0;
};

std::uint64_t nextRunSerial()
{
    // The first serial handed out is 1, so a state whose RunTag still holds its default 0 matches
    // no Host.
    static std::uint64_t serial = 0;
    return ++serial;
}

// A fresh directory of the run's own for an empty root; empty when none can be made.
std::string makeTemporaryRoot()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec)
        return {};
    std::string pattern = (base / "kelvara-host-XXXXXX").string();
    // mkdtemp creates the directory and replaces the X's inside pattern itself, which is why the
    // buffer must be writable and is then returned as the path.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

AIErr sendInterface(const char* caller, const char* selector)
{
    SPInterfaceMessage m{};
    return deliver(caller, selector, &m.d);
}

AIErr sendTool(const char* selector, std::size_t tool, AIRealPoint cursor, ai::uint16 modifiers)
{
    // The message points at this local event, so the pointer is good only until deliver() returns.
    AIEvent event{modifiers, 1, 0};
    AIToolMessage m{};
    m.tool = indexHandle<AIToolHandle>(CoreHandleKind::Tool, tool);
    m.cursor = cursor;
    m.event = &event;
    return deliver(kCallerAITool, selector, &m.d);
}

AIErr sendMenu(const char* selector, std::size_t item)
{
    AIMenuMessage m{};
    m.menuItem = indexHandle<AIMenuItemHandle>(CoreHandleKind::MenuItem, item);
    return deliver(kCallerAIMenu, selector, &m.d);
}

} // namespace

const char* buildName()
{
    return KV_HOST_BUILD_NAME;
}

std::string defaultBundlePath()
{
    return std::string(KV_BUNDLE_DIR) + "/Kelvara2-" + KV_HOST_BUILD_NAME + ".bundle";
}

// Replaces whatever run was current: the old module is unloaded and the suite counts are reset
// before the new state is made. The withheld list must be read before config is moved into the
// state; from then on the settings are read from s.config.
Host::Host(HostConfig config)
{
    unloadBundle(gLoaded);
    resetSuiteCounts();
    HostState& s = newState();
    fRun = nextRunSerial();
    s.ext<RunTag>().serial = fRun;
    for (const auto& w : config.withheld)
        withholdSuite(w.name, w.version);
    s.config = std::move(config);
    s.basic = {&basicAcquire, &basicRelease};
    std::error_code ec;
    if (s.config.root.empty()) {
        // Only a directory made here is remembered in fMadeRoot, and only that one is removed by
        // the destructor; a root the caller named is left in place.
        fMadeRoot = makeTemporaryRoot();
        s.root = fMadeRoot;
    } else {
        s.root = fs::absolute(s.config.root, ec); // later changes of the current directory move nothing
    }
    // On this path s.bundle stays empty, so a configured bundle later answers kBundleLoadErr in
    // startOnce(), and shutdown() skips writing preferences.
    if (s.root.empty()) {
        // Nothing is laid out, read, installed or written without a root of its own.
        logError("no root directory for the run: " + (ec ? ec.message() : std::string("none could be made")));
        return;
    }
    // Folders/16 is the host's own settings folder, which a real host always has.
    for (const char* sub : {"Plug-ins", "Folders", "Folders/16", "Preferences"}) {
        fs::create_directories(s.root / sub, ec);
        if (ec)
            logError("could not make " + (s.root / sub).string() + ": " + ec.message());
    }
    s.pluginFolder = khost::pluginFolder(s.root);
    s.prefs = readPreferences(s.root);
    if (!s.config.bundle.empty())
        s.bundle = installBundle(s.config.bundle, s.pluginFolder);
}

// shutdown() needs the state, so dropState() comes after it, and it writes preferences under the
// root, so the temporary directory goes last. That directory is this Host's own and is removed
// even when a later Host has taken over the run.
Host::~Host()
{
    if (ownsRun()) {
        shutdown();
        clearWithheldSuites();
        dropState();
    }
    if (!fMadeRoot.empty()) {
        std::error_code ec;
        fs::remove_all(fMadeRoot, ec);
    }
}

// Example: the first Host gets serial 1, and a second one tags the new state with 2. The first
// then compares 2 with 1 and no longer acts on the run.
bool Host::ownsRun() const
{
    return khost::state().ext<RunTag>().serial == fRun;
}

AIErr Host::start()
{
    if (!ownsRun())
        return kNoErr; // replaced by a later Host: nothing of this run is left to start
    // A failed start is remembered too: a second call repeats the first answer and sends nothing.
    if (fStartTried)
        return fStartAnswer; // one start a run
    fStartTried = true;
    fStartAnswer = startOnce();
    return fStartAnswer;
}

AIErr Host::startOnce()
{
    HostState& s = state();
    if (s.shutDown)
        return kNoErr;
    // A configured entry function wins over a bundle. With neither, pluginMain stays null and
    // deliver() answers kNoErr without calling anything.
    if (s.config.entry) {
        s.pluginMain = s.config.entry;
    } else if (!s.config.bundle.empty()) {
        if (s.bundle.empty() || !loadBundle(s.bundle, gLoaded))
            return kBundleLoadErr;
        s.module = gLoaded.module;
        s.pluginMain = gLoaded.pluginMain;
    } else {
        return kNoErr; // host-only mode
    }
    // The answer to the reload message is ignored; the startup answer alone decides whether the
    // plug-in counts as started.
    sendInterface(kSPAccessCaller, kSPAccessReloadSelector);
    const AIErr answer = sendInterface(kSPInterfaceCaller, kSPInterfaceStartupSelector);
    // started stays false here, so shutdown() later skips the closing messages but still writes
    // preferences, runs the checks and unloads the module.
    if (answer != kNoErr) {
        state().queued.clear(); // nothing more reaches a plug-in that did not start
        return answer;
    }
    // Set before the notifier goes out, so running() is already true for whatever that message
    // sets off.
    state().started = true;
    notify(kAIApplicationStartedNotifier);
    return kNoErr;
}

AIErr Host::shutdown()
{
    if (!ownsRun())
        return fShutdownAnswer; // the run ended when a later Host replaced it
    HostState& s = state();
    if (s.shutDown)
        return fShutdownAnswer;
    // Set before anything is sent, so a nested call returns at once and running() is false during
    // the closing messages, which makes selectTool(), toolMessage() and menu() send nothing.
    s.shutDown = true;
    if (s.started) {
        runHooks(HostEvent::BeforeShutdown);
        // Sends what the BeforeShutdown hooks queued while the selected tool is still selected and
        // the plug-in has not yet been told to shut down.
        deliverQueuedNotifications();
        if (state().selectedTool >= 0) {
            const std::size_t tool = std::size_t(state().selectedTool);
            state().selectedTool = -1;
            sendTool(kSelectorAIDeselectTool, tool, {}, 0);
        }
        notify(kAIApplicationShutdownNotifier);
        fShutdownAnswer = sendInterface(kSPInterfaceCaller, kSPInterfaceShutdownSelector);
        sendInterface(kSPAccessCaller, kSPAccessUnloadSelector);
    }
    HostState& after = state();
    // Written after the last message, so preferences changed during shutdown or unload are kept.
    if (!after.root.empty())
        writePreferences(after.root, after.prefs);
    runHooks(HostEvent::ShutdownCheck);
    // The entry point is cleared after the checks and before the module goes, so a later deliver()
    // finds null and not an address in unloaded code.
    after.pluginMain = nullptr;
    after.module = nullptr;
    unloadBundle(gLoaded);
    return fShutdownAnswer;
}

bool Host::running() const
{
    const HostState& s = khost::state();
    return s.started && !s.shutDown;
}

SPBasicSuite* Host::basicSuite()
{
    return &khost::state().basic;
}

SPPluginRef Host::pluginRef() const
{
    return khost::state().pluginRef;
}

AIErr Host::send(const char* caller, const char* selector, SPMessageData* record)
{
    if (khost::state().pluginMain == nullptr)
        return kNoErr;
    return deliver(caller, selector, record);
}

AIErr Host::selectTool(const std::string& title)
{
    HostState& s = khost::state();
    const auto& tools = s.registrations.tools;
    std::size_t i = 0;
    // The first tool whose title or name matches wins. The lookup comes before the running() test,
    // so an unknown title answers kBadParameterErr even when the plug-in is not running.
    while (i < tools.size() && tools[i].title != title && tools[i].name != title)
        ++i;
    if (i == tools.size())
        return kBadParameterErr;
    if (s.selectedTool == int(i) || !running())
        return kNoErr;
    if (s.selectedTool >= 0) {
        const std::size_t previous = std::size_t(s.selectedTool);
        // Cleared before the deselect message and set before the select message, so code running
        // inside either one sees the new state. The answer returned is that of the select message;
        // a non-zero one does not undo the selection.
        s.selectedTool = -1;
        sendTool(kSelectorAIDeselectTool, previous, {}, 0);
    }
    khost::state().selectedTool = int(i);
    return sendTool(kSelectorAISelectTool, i, {}, 0);
}

AIErr Host::toolMessage(const char* selector, AIRealPoint cursor, ai::uint16 modifiers)
{
    const int tool = khost::state().selectedTool;
    // Needs an earlier selectTool(). Mouse selectors sent this way open and close the press
    // context through deliver().
    if (tool < 0 || !running())
        return kBadParameterErr;
    return sendTool(selector, std::size_t(tool), cursor, modifiers);
}

// Called inside a message, this only queues: the delivery returns at once and the type waits for a
// later flush.
void Host::notify(const std::string& type)
{
    queueNotification(type);
    deliverQueuedNotifications();
}

void Host::queueNotification(const std::string& type)
{
    khost::queueNotification(type);
}

void Host::setWithheld(const std::vector<WithheldSuite>& withheld)
{
    // The new list replaces the old one, including what the constructor withheld; an empty list
    // withholds nothing.
    clearWithheldSuites();
    for (const auto& w : withheld)
        withholdSuite(w.name, w.version);
}

AIErr Host::menu(const std::string& textOrKey)
{
    if (!running())
        return kNoErr;
    const auto& items = khost::state().registrations.menuItems;
    // items.size() stands for "not found" and also ends the loop at the first match. Separators
    // and items of other kinds, such as those AddFilter makes, are not matched.
    std::size_t target = items.size();
    for (std::size_t i = 0; i < items.size() && target == items.size(); ++i)
        if (items[i].kind == MenuItemKind::Plain && !items[i].separator &&
            (items[i].text == textOrKey || items[i].key == textOrKey))
            target = i;
    if (target == items.size())
        return kBadParameterErr;
    // The update messages go out before enabled is read, since the plug-in may change it in reply.
    // The list is fetched anew on each pass because a message may add items; target is an index
    // and survives that growth.
    for (std::size_t i = 0; i < khost::state().registrations.menuItems.size(); ++i) {
        const MenuItemRecord& it = khost::state().registrations.menuItems[i];
        if (it.kind == MenuItemKind::Plain && (it.options & kMenuItemWantsUpdateOption))
            sendMenu(kSelectorAIUpdateMenuItem, i);
    }
    if (!khost::state().registrations.menuItems[target].enabled)
        return kBadParameterErr;
    return sendMenu(kSelectorAIGoMenuItem, target);
}

const std::vector<MessageRecord>& Host::messages() const
{
    // Like the other readers below, this looks at the current run without asking ownsRun(), so an
    // older Host sees the later one's records.
    return khost::state().messages;
}

const std::vector<NotificationRecord>& Host::notifications() const
{
    return khost::state().notifications;
}

const std::vector<AlertRecord>& Host::alerts() const
{
    return khost::state().alerts;
}

void Host::setResponder(Responder responder)
{
    khost::setResponder(std::move(responder));
}

std::size_t Host::liveBlocks(const std::string& name) const
{
    std::size_t n = 0;
    for (const auto& [p, b] : khost::state().blocks)
        if (name.empty() || b.name == name)
            ++n;
    return n;
}

Counts Host::mark() const
{
    return currentCounts();
}

// Example: a mark of {suites: 2} against {suites: 3, contexts: 1} gives {suites: 1, contexts: 1}.
// Unchanged counts are left out, so an empty result means nothing differs.
Counts Host::delta(const Counts& mark) const
{
    Counts now = currentCounts(), out;
    for (const auto& [k, v] : now) {
        auto it = mark.find(k);
        const long long d = v - (it == mark.end() ? 0 : it->second);
        if (d)
            out[k] = d;
    }
    // Keys that vanished since the mark have fallen to zero: suites at 2 then and absent now gives
    // -2.
    for (const auto& [k, v] : mark)
        if (!now.count(k) && v)
            out[k] = -v;
    return out;
}

const std::map<std::string, PrefValue>& Host::prefs() const
{
    return khost::state().prefs;
}

void Host::setPref(const std::string& key, const PrefValue& value)
{
    // Changes the copy in memory; the file is written by shutdown().
    khost::state().prefs[key] = value;
}

const std::vector<std::string>& Host::errors() const
{
    return khost::state().errors;
}

const std::vector<std::string>& Host::warnings() const
{
    return khost::state().warnings;
}

const Registrations& Host::registrations() const
{
    return khost::state().registrations;
}

AIToolHandle Host::toolHandle(std::size_t index) const
{
    // The index is not checked here. Index 0 becomes serial 1, and an index past the list is
    // caught when handleIndex() resolves the handle.
    return indexHandle<AIToolHandle>(CoreHandleKind::Tool, index);
}

AIMenuItemHandle Host::menuItemHandle(std::size_t index) const
{
    return indexHandle<AIMenuItemHandle>(CoreHandleKind::MenuItem, index);
}

AINotifierHandle Host::notifierHandle(std::size_t index) const
{
    return indexHandle<AINotifierHandle>(CoreHandleKind::Notifier, index);
}

const std::vector<std::string>& Host::pluginNames() const
{
    return khost::state().pluginNames;
}

ai::int32 Host::pluginOptions() const
{
    return khost::state().pluginOptions;
}

std::vector<std::string> Host::suitesHeld() const
{
    return suitesStillAcquired();
}

std::vector<std::string> Host::suitesServed() const
{
    std::vector<std::string> out;
    for (const ServedSuite& s : servedSuites())
        out.push_back(s.name + " " + std::to_string(s.version));
    return out;
}

void Host::failCall(const std::string& operation, AIErr code, int nth)
{
    // The operation is the exact text given to injectedFault, such as "AIFilter.AddFilter". An nth
    // below 1 is raised to 1, and repeated calls for one operation add entries without replacing
    // earlier ones.
    if (nth < 1)
        nth = 1;
    khost::state().faults[operation].push_back({code, nth});
}

std::string Host::pluginFolder() const
{
    return khost::state().pluginFolder.string();
}

std::string Host::root() const
{
    return khost::state().root.string();
}

HostState& Host::state()
{
    return khost::state();
}

} // namespace khost
