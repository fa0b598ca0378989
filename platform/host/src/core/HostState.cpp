/*
 * Keeps the one current run state, and the hooks and count sources that outlive it. Those lists
 * belong to the process, so newState can discard the old state and still run the same RunStart
 * hooks. state() makes an idle state on demand without running hooks.
 */
#include "HostState.h"

#include "CoreHandles.h"

#include <algorithm>
#include <atomic>

namespace khost {

namespace {

struct Hook {
    HostEvent event;
    int order;
    std::size_t seq; // registration order among equal orders
    std::function<void()> fn;
};

std::vector<Hook>& hooks()
{
    static std::vector<Hook> h;
    return h;
}

std::vector<CountSource>& countSources()
{
    static std::vector<CountSource> s;
    return s;
}

std::unique_ptr<HostState>& current()
{
    static std::unique_ptr<HostState> s;
    return s;
}

} // namespace

HostState::HostState() : pluginRef(coreHandle<SPPluginRef>(CoreHandleKind::Plugin, 1)) {}

HostState::~HostState() = default;

// Slot numbers belong to the process, not to one state, so a type keeps its number when the state
// is replaced.
std::size_t HostState::nextExtSlot()
{
    static std::atomic<std::size_t> next{0};
    return next++;
}

void addHook(HostEvent event, int order, std::function<void()> fn)
{
    auto& h = hooks();
    h.push_back({event, order, h.size(), std::move(fn)});
    // Equal orders keep their registration order: adding 300, 100, 300 gives 100, then the two
    // 300s as added.
    std::stable_sort(h.begin(), h.end(), [](const Hook& a, const Hook& b) { return a.order < b.order; });
}

void runHooks(HostEvent event)
{
    // Copy the functions: a hook may register nothing, but a run may be replaced under it.
    std::vector<std::function<void()>> fns;
    for (const Hook& h : hooks())
        if (h.event == event)
            fns.push_back(h.fn);
    for (auto& fn : fns)
        fn();
}

void addCountSource(CountSource source)
{
    countSources().push_back(std::move(source));
}

Counts currentCounts()
{
    Counts c;
    for (const auto& source : countSources())
        source(c);
    return c;
}

HostState& state()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<HostState>();
    return *s;
}

HostState& newState()
{
    // The new state is in place before the old one is destroyed and before the hooks run, so
    // state() called from either reaches the new one.
    current() = std::make_unique<HostState>();
    runHooks(HostEvent::RunStart);
    return *current();
}

void dropState()
{
    current().reset();
}

} // namespace khost
