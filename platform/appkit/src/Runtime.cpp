// NSObject's counting, the class registry, selectors and zeroing weak handles.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace appkit::detail {
namespace {

// Registry state lives on the heap for the life of the process, so that modules unloaded during
// exit can still unregister in any order.
struct Registry {
    std::map<std::string, std::vector<Class*>, std::less<>> byName;
    std::vector<Class*> allClasses;  // every class object that exists, registered or not
};
Registry& registry()
{
    static Registry* r = new Registry;
    return *r;
}

std::unordered_multimap<NSObject*, WeakBase*>& weakSlots()
{
    static auto* m = new std::unordered_multimap<NSObject*, WeakBase*>;
    return *m;
}

// The thread that first used the stand-in, normally while the library's own classes register.
std::thread::id mainThread()
{
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
const bool kMainThreadNoted = (mainThread(), true);

}  // namespace

std::vector<std::string>& logLines()
{
    static auto* v = new std::vector<std::string>;
    return *v;
}

std::vector<std::string>& errorLines()
{
    static auto* v = new std::vector<std::string>;
    return *v;
}

namespace {
// The log and error lists are the one state a second thread may touch (to report itself).
std::mutex& logMutex()
{
    static auto* m = new std::mutex;
    return *m;
}
}  // namespace

void logLine(const std::string& line)
{
    std::lock_guard<std::mutex> lock(logMutex());
    logLines().push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
}

void reportError(const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(logMutex());
        errorLines().push_back(text);
    }
    logLine("appkit: error: " + text);
}

bool onMainThread(const char* what)
{
    if (std::this_thread::get_id() == mainThread()) return true;
    reportError(std::string(what) + " called from a second thread");
    return false;
}

std::vector<Class*>& allClassObjects() { return registry().allClasses; }

}  // namespace appkit::detail

using namespace appkit;
using appkit::detail::reportError;

// ---- SEL -------------------------------------------------------------------------------------

namespace {
const char* internSelector(std::string_view name)
{
    static auto* table = new std::unordered_set<std::string>;
    return table->emplace(name).first->c_str();
}
}  // namespace

SEL::SEL(const char* name) : name_(name ? internSelector(name) : nullptr) {}
SEL::SEL(std::string_view name) : name_(internSelector(name)) {}

// ---- Class -----------------------------------------------------------------------------------

namespace {
Class& nsObjectClass();
}

Class::Class(const char* name, Class* superclass, NSObject* (*create)())
    : name_(name), super_(superclass), create_(create)
{
    detail::registry().allClasses.push_back(this);
}

Class::~Class()
{
    auto& all = detail::registry().allClasses;
    std::erase(all, this);
}

bool Class::isSubclassOfName(std::string_view name) const
{
    for (const Class* c = this; c; c = c->super_)
        if (c->name_ == name) return true;
    return false;
}

bool Class::isSubclassOf(const Class* other) const { return other && isSubclassOfName(other->name_); }

const OutletInfo* Class::outletNamed(std::string_view name) const
{
    for (const Class* c = this; c; c = c->super_)
        for (const OutletInfo& o : c->outlets_)
            if (o.name == name) return &o;
    return nullptr;
}

const ActionInfo* Class::actionFor(SEL sel) const
{
    for (const Class* c = this; c; c = c->super_)
        for (const ActionInfo& a : c->actions_)
            if (a.selector == sel) return &a;
    return nullptr;
}

std::vector<const OutletInfo*> Class::allOutlets() const
{
    std::vector<const OutletInfo*> all;
    for (const Class* c = this; c; c = c->super_)
        for (const OutletInfo& o : c->outlets_)
            if (!outletNamed(o.name) || outletNamed(o.name) == &o) all.push_back(&o);
    return all;
}

const std::string& Class::modulePath() const
{
    if (module_.empty() && anchor_) {
        Dl_info info{};
        if (dladdr(anchor_, &info) && info.dli_fname) {
            std::string path = info.dli_fname;
            // The main program reports the name it was started by; /proc knows the file.
            if (path.empty() || path.find('/') == std::string::npos) path = "/proc/self/exe";
            module_ = detail::realPath(path);
        }
    }
    return module_;
}

void Class::addOutlet(OutletInfo info) { outlets_.push_back(std::move(info)); }
void Class::addAction(ActionInfo info) { actions_.push_back(std::move(info)); }

ClassRegistration::ClassRegistration(Class* cls) : cls_(cls)
{
    auto& entries = detail::registry().byName[cls->name()];
    for (Class* other : entries) {
        if (other == cls || other->modulePath() == cls->modulePath()) {
            reportError("class '" + cls->name() + "' is already registered by " + other->modulePath() +
                        "; the second registration is refused");
            return;
        }
    }
    entries.push_back(cls);
    registered_ = true;
}

ClassRegistration::~ClassRegistration()
{
    if (!registered_) return;
    auto& reg = detail::registry().byName;
    auto it = reg.find(cls_->name());
    if (it != reg.end()) {
        std::erase(it->second, cls_);
        if (it->second.empty()) reg.erase(it);
    }
    // The program and the stand-in itself unregister only while the process exits, when what
    // is still alive no longer matters; a bundle unloaded with live instances is a leak.
    // Kept on the heap: this runs among the exit-time destructors.
    static const std::string* program = new std::string(detail::realPath("/proc/self/exe"));
    static const std::string* library = [] {
        Dl_info info{};
        return new std::string(dladdr(reinterpret_cast<const void*>(&nsObjectClass), &info) && info.dli_fname
                                   ? detail::realPath(info.dli_fname)
                                   : std::string());
    }();
    const std::string& module = cls_->modulePath();
    if (cls_->liveInstances() > 0 && module != *program && module != *library)
        reportError("class '" + cls_->name() + "' unloaded with " + std::to_string(cls_->liveInstances()) +
                    " live instance(s)");
}

Class* appkit::classNamed(std::string_view name, const std::string& modulePath)
{
    auto& reg = detail::registry().byName;
    auto it = reg.find(name);
    if (it == reg.end() || it->second.empty()) return nullptr;
    if (!modulePath.empty())
        for (Class* c : it->second)
            if (c->modulePath() == modulePath) return c;
    return it->second.front();
}

// ---- Weak ------------------------------------------------------------------------------------

WeakBase::WeakBase(const WeakBase& o) { set(o.p_); }

WeakBase& WeakBase::operator=(const WeakBase& o)
{
    if (this != &o) set(o.p_);
    return *this;
}

WeakBase::~WeakBase() { set(nullptr); }

void WeakBase::set(NSObject* p)
{
    if (p == p_) return;
    auto& slots = detail::weakSlots();
    if (p_) {
        auto range = slots.equal_range(p_);
        for (auto it = range.first; it != range.second; ++it)
            if (it->second == this) {
                slots.erase(it);
                break;
            }
    }
    p_ = p;
    if (p_) {
        slots.emplace(p_, this);
        p_->hasWeakRefs_ = true;
    }
}

// ---- NSObject --------------------------------------------------------------------------------

namespace {
Class& nsObjectClass()
{
    static Class cls("NSObject", nullptr, []() -> NSObject* { return NSObject::alloc(); });
    static const bool anchored = (cls.setAnchor(&cls), true);
    (void)anchored;
    return cls;
}
const ClassRegistration nsObjectRegistration{&nsObjectClass()};
}  // namespace

NSObject::NSObject() = default;
NSObject::~NSObject() = default;

Class* NSObject::isa() const { return &nsObjectClass(); }
Class* NSObject::classObject() { return &nsObjectClass(); }

NSObject* NSObject::alloc()
{
    NSObject* o = new NSObject();
    o->appkitDidAlloc();
    return o;
}

void NSObject::appkitDidAlloc()
{
    detail::onMainThread("alloc");
    countedAs_ = isa();
    countedAs_->noteAlloc();
}

void NSObject::appkitMakeImmortal()
{
    immortal_ = true;
    if (countedAs_) countedAs_->noteFree();
    countedAs_ = nullptr;
}

NSObject* NSObject::init() { return this; }

NSObject* NSObject::retain()
{
    if (!immortal_) ++count_;
    return this;
}

void NSObject::release()
{
    if (immortal_) return;
    if (count_ == 0) {
        reportError("over-release of a " + className() + " during its dealloc");
        return;
    }
    if (--count_ > 0) return;
    deallocating_ = true;
    detail::forgetObserverAndObject(this);
    if (hasWeakRefs_) {
        auto& slots = detail::weakSlots();
        auto range = slots.equal_range(this);
        for (auto it = range.first; it != range.second; ++it) it->second->p_ = nullptr;
        slots.erase(this);
    }
    dealloc();
    if (!reachedBaseDealloc_) reportError(className() + "::dealloc did not end with super::dealloc()");
    if (countedAs_) countedAs_->noteFree();
    delete this;
}

void NSObject::dealloc() { reachedBaseDealloc_ = true; }

Ref<NSString> NSObject::description()
{
    char text[64];
    std::snprintf(text, sizeof text, ": %p>", static_cast<void*>(this));
    return NSString::stringWithUTF8String(("<" + className() + text).c_str());
}

void NSObject::awakeFromNib() {}

BOOL NSObject::isKindOfClass(const Class* cls) const { return isa()->isSubclassOf(cls); }
BOOL NSObject::isMemberOfClass(const Class* cls) const { return cls && isa()->name() == cls->name(); }
const std::string& NSObject::className() const { return isa()->name(); }
BOOL NSObject::respondsToSelector(SEL sel) const { return sel && isa()->actionFor(sel) != nullptr; }

BOOL NSObject::performSelector(SEL sel, NSObject* argument)
{
    const ActionInfo* action = sel ? isa()->actionFor(sel) : nullptr;
    if (!action) {
        reportError(className() + " does not respond to '" + sel.name() + "'");
        return NO;
    }
    if (!action->acceptsSender(argument)) {
        reportError("'" + std::string(sel.name()) + "' of " + className() + " takes a " + action->senderType +
                    " sender, not a " + argument->className() + "; not delivered");
        return NO;
    }
    Ref<NSObject> keep(this);  // the receiver may release its last owner from inside the method
    action->invoke(this, argument);
    return YES;
}

Ref<NSString> NSStringFromSelector(SEL sel) { return NSString::stringWithUTF8String(sel.name()); }
SEL NSSelectorFromString(NSString* name) { return name ? SEL(name->str()) : SEL(); }
Ref<NSString> NSStringFromClass(const Class* cls)
{
    return cls ? NSString::stringWithUTF8String(cls->name().c_str()) : nullptr;
}
Class* NSClassFromString(NSString* name) { return name ? classNamed(name->str()) : nullptr; }
