// The notification centre and the run loop's pending work.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <deque>
#include <optional>

using namespace appkit;

NS_IMPLEMENT_CLASS(NSNotification);
NS_IMPLEMENT_CLASS(NSNotificationCenter);
NS_IMPLEMENT_CLASS(NSRunLoop);

NSString* const NSDefaultRunLoopMode = "kCFRunLoopDefaultMode"_ns;

namespace {

struct Observation {
    std::uint64_t id;
    NSObject* observer;
    SEL selector;
    std::optional<std::string> name;
    NSObject* object;
};

std::vector<Observation>& observations()
{
    static auto* v = new std::vector<Observation>;
    return *v;
}
std::uint64_t nextObservationId = 1;

std::deque<std::function<void()>>& pendingWork()
{
    static auto* q = new std::deque<std::function<void()>>;
    return *q;
}

}  // namespace

namespace appkit::detail {

void forgetObserverAndObject(NSObject* o)
{
    auto& v = observations();
    if (v.empty()) return;
    std::erase_if(v, [o](const Observation& e) { return e.observer == o || e.object == o; });
}

void enqueue(std::function<void()> work) { pendingWork().push_back(std::move(work)); }

bool hasPendingWork() { return !pendingWork().empty(); }

void runLoopTurn()
{
    auto& q = pendingWork();
    // Work queued by this turn's work waits for the next turn.
    std::size_t count = q.size();
    for (std::size_t i = 0; i < count && !q.empty(); ++i) {
        std::function<void()> work = std::move(q.front());
        q.pop_front();
        work();
    }
}

}  // namespace appkit::detail

Ref<NSNotification> NSNotification::notificationWithName(NSString* name, NSObject* object, NSDictionary* userInfo)
{
    NSNotification* n = alloc();
    n->name_ = name;
    n->object_ = object;
    n->userInfo_ = userInfo;
    return adopt(n);
}

NSNotificationCenter* NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter* center = [] {
        NSNotificationCenter* c = alloc();
        c->appkitMakeImmortal();
        return c;
    }();
    return center;
}

void NSNotificationCenter::addObserver(NSObject* observer, SEL selector, NSString* name, NSObject* object)
{
    if (!observer || !selector) {
        detail::reportError("addObserver: nil observer or selector");
        return;
    }
    if (!observer->respondsToSelector(selector)) {
        detail::reportError("addObserver: " + observer->className() + " does not respond to '" + selector.name() + "'");
        return;
    }
    observations().push_back({nextObservationId++, observer, selector,
                              name ? std::optional<std::string>(name->str()) : std::nullopt, object});
}

void NSNotificationCenter::removeObserver(NSObject* observer)
{
    std::erase_if(observations(), [observer](const Observation& e) { return e.observer == observer; });
}

void NSNotificationCenter::removeObserver(NSObject* observer, NSString* name, NSObject* object)
{
    std::erase_if(observations(), [&](const Observation& e) {
        return e.observer == observer && (!name || (e.name && *e.name == name->str())) && (!object || e.object == object);
    });
}

void NSNotificationCenter::postNotification(NSNotification* n)
{
    if (!n || !detail::onMainThread("postNotification")) return;
    Ref<NSNotification> keep(n);
    std::vector<std::uint64_t> ids;
    for (const Observation& e : observations())
        if ((!e.name || (n->name() && *e.name == n->name()->str())) && (!e.object || e.object == n->object()))
            ids.push_back(e.id);
    // Observers may add or remove observations while they run; each is looked up again.
    for (std::uint64_t id : ids) {
        auto& v = observations();
        auto it = std::find_if(v.begin(), v.end(), [id](const Observation& e) { return e.id == id; });
        if (it == v.end()) continue;
        NSObject* observer = it->observer;
        SEL selector = it->selector;
        observer->performSelector(selector, n);
    }
}

void NSNotificationCenter::postNotificationName(NSString* name, NSObject* object, NSDictionary* userInfo)
{
    postNotification(NSNotification::notificationWithName(name, object, userInfo));
}

NSRunLoop* NSRunLoop::currentRunLoop()
{
    static NSRunLoop* loop = [] {
        NSRunLoop* l = alloc();
        l->appkitMakeImmortal();
        return l;
    }();
    return loop;
}

void NSRunLoop::limitDateForMode(NSString*) { detail::runLoopTurn(); }
