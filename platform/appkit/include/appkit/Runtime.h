// The object model of the AppKit stand-in: NSObject with manual reference counting, the class
// registry with its outlets and actions, selectors, and the Ref/Weak handles.
//
// Real Cocoa: an Objective-C runtime with retain/release (no ARC here), classes found by name,
// outlets and actions connected by name when a nib loads. This stand-in:
// - Counting is intrusive. T::alloc() answers count 1; at 0 the virtual dealloc() runs, which must
//   end with super::dealloc() (a missing call is an error), then the object is deleted.
//   appkit::Ref<T> retains; a plain T* owns nothing.
// - NS_CLASS(T, Base) in the class body gives Self, super, alloc(), a typed retain() and the class
//   object; NS_IMPLEMENT_CLASS(T) in one .cpp registers the class with its outlets and actions.
// - A class belongs to the module (executable or bundle) whose code holds its registration, found
//   with dladdr. One name may be registered once per module: a test program that links the plug-in's
//   objects and also loads the plug-in bundle has two copies of each plug-in class, and each copy
//   must keep running its own module's code and globals, so a nib of a bundle instantiates the
//   classes registered by that bundle's executable, and NSClassFromString answers the first one
//   registered. A second registration of a name by the same module is refused, with an error.
//   Unloading a module unregisters its classes; live instances then are an error.
// - Outlet types are checked by class name along the superclass chain, so the check holds across
//   modules. An action is void m(U* sender); a sender that is not a U is an error and the action is
//   not delivered.
#pragma once

#include "appkit/Types.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class NSObject;
class NSString;

// A selector: its text, interned, so that two selectors compare equal when their texts do.
class APPKIT_API SEL {
public:
    SEL() = default;
    explicit SEL(const char* name);
    explicit SEL(std::string_view name);
    const char* name() const { return name_ ? name_ : ""; }
    bool isNull() const { return name_ == nullptr; }
    explicit operator bool() const { return name_ != nullptr; }
    friend bool operator==(SEL a, SEL b) { return a.name_ == b.name_; }

private:
    const char* name_ = nullptr;
};

namespace appkit {

class Class;

// A retaining handle, in the manner of WebKit's RefPtr: copying retains, destruction releases.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { retainIt(); }
    Ref(const Ref& o) : p_(o.p_) { retainIt(); }
    Ref(Ref&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.get()) { retainIt(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { releaseIt(); }

    Ref& operator=(const Ref& o) { return reset(o.p_); }
    Ref& operator=(Ref&& o) noexcept
    {
        if (this != &o) {
            T* old = p_;
            p_ = o.p_;
            o.p_ = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref& operator=(const Ref<U>& o)
    {
        return reset(o.get());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref& operator=(Ref<U>&& o)
    {
        T* old = p_;
        p_ = o.detach();
        if (old) old->release();
        return *this;
    }
    Ref& operator=(T* p) { return reset(p); }
    Ref& operator=(std::nullptr_t) { return reset(nullptr); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    operator T*() const { return p_; }

    // Gives up the reference without releasing it.
    T* detach()
    {
        T* p = p_;
        p_ = nullptr;
        return p;
    }
    // Takes over a reference the caller holds (an alloc()/init… result) without retaining.
    static Ref adopt(T* p)
    {
        Ref r;
        r.p_ = p;
        return r;
    }

private:
    Ref& reset(T* p)
    {
        if (p) p->retain();
        T* old = p_;
        p_ = p;
        if (old) old->release();
        return *this;
    }
    void retainIt()
    {
        if (p_) p_->retain();
    }
    void releaseIt()
    {
        if (p_) p_->release();
    }
    T* p_ = nullptr;
};

template <class T>
Ref<T> adopt(T* p)
{
    return Ref<T>::adopt(p);
}

// A zeroing weak handle: it reads nullptr once its object has been freed.
class APPKIT_API WeakBase {
public:
    WeakBase() = default;
    WeakBase(const WeakBase& o);
    WeakBase& operator=(const WeakBase& o);
    ~WeakBase();

protected:
    void set(NSObject* p);
    NSObject* object() const { return p_; }

private:
    friend class ::NSObject;
    NSObject* p_ = nullptr;
};

template <class T>
class Weak : public WeakBase {
public:
    Weak() = default;
    Weak(T* p) { set(p); }
    Weak& operator=(T* p)
    {
        set(p);
        return *this;
    }
    T* get() const { return static_cast<T*>(object()); }
    T* operator->() const { return get(); }
    operator T*() const { return get(); }
};

enum OutletOption { Required = 0, Optional = 1 };

struct OutletInfo {
    std::string name;
    std::string typeName;  // the class the connected object must be kind of
    bool optional = false;
    std::function<void(NSObject* owner, NSObject* value)> set;
};

struct ActionInfo {
    SEL selector;
    std::string senderType;  // the class a sender must be kind of
    std::function<bool(NSObject* sender)> acceptsSender;
    std::function<void(NSObject* target, NSObject* sender)> invoke;
};

// A class object: name, superclass, factory, and the outlets and actions registered for it.
class APPKIT_API Class {
public:
    Class(const char* name, Class* superclass, NSObject* (*create)());
    ~Class();
    Class(const Class&) = delete;
    Class& operator=(const Class&) = delete;

    const std::string& name() const { return name_; }
    Class* superclass() const { return super_; }
    // Kind-of test by name along the superclass chain, valid across modules.
    bool isSubclassOf(const Class* other) const;
    bool isSubclassOfName(std::string_view name) const;
    // alloc() of the class (count 1, not yet initialised).
    NSObject* createInstance() const { return create_(); }

    // Looked up along the superclass chain.
    const OutletInfo* outletNamed(std::string_view name) const;
    const ActionInfo* actionFor(SEL sel) const;
    std::vector<const OutletInfo*> allOutlets() const;

    // The real path of the module that registered the class ("" while unregistered).
    const std::string& modulePath() const;
    // Living instances of exactly this class object.
    NSInteger liveInstances() const { return live_; }

    // Used by registration and by NSObject.
    void addOutlet(OutletInfo info);
    void addAction(ActionInfo info);
    void setAnchor(const void* anchor) { anchor_ = anchor; }
    void noteAlloc() { ++live_; }
    void noteFree() { --live_; }

private:
    std::string name_;
    Class* super_;
    NSObject* (*create_)();
    std::vector<OutletInfo> outlets_;
    std::vector<ActionInfo> actions_;
    const void* anchor_ = nullptr;
    mutable std::string module_;
    NSInteger live_ = 0;
};

// Keeps a class registered while its module is loaded.
class APPKIT_API ClassRegistration {
public:
    explicit ClassRegistration(Class* cls);
    template <class B, class = decltype(std::declval<const B&>().classBeingBuilt())>
    ClassRegistration(const B& builder) : ClassRegistration(builder.classBeingBuilt())
    {
    }
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    Class* cls_;
    bool registered_ = false;
};

template <class T>
class ClassBuilder {
public:
    ClassBuilder(Class* cls, const void* anchor) : cls_(cls) { cls_->setAnchor(anchor); }

    // A plain pointer outlet (not retained).
    template <class U, class C>
    ClassBuilder& outlet(const char* name, U* C::*member, OutletOption option = Required)
    {
        static_assert(std::is_base_of_v<C, T>, "outlet member of another class");
        cls_->addOutlet({name, U::classObject()->name(), option == Optional,
                         [member](NSObject* owner, NSObject* value) {
                             static_cast<T*>(owner)->*member = dynamic_cast<U*>(value);
                         }});
        return *this;
    }
    // A retained outlet.
    template <class U, class C>
    ClassBuilder& outlet(const char* name, Ref<U> C::*member, OutletOption option = Required)
    {
        static_assert(std::is_base_of_v<C, T>, "outlet member of another class");
        cls_->addOutlet({name, U::classObject()->name(), option == Optional,
                         [member](NSObject* owner, NSObject* value) {
                             static_cast<T*>(owner)->*member = dynamic_cast<U*>(value);
                         }});
        return *this;
    }
    // An action or notification observer: void m(U* sender).
    template <class U, class C>
    ClassBuilder& action(const char* selector, void (C::*method)(U*))
    {
        static_assert(std::is_base_of_v<C, T>, "action of another class");
        cls_->addAction({SEL(selector), U::classObject()->name(),
                         [](NSObject* sender) { return sender == nullptr || dynamic_cast<U*>(sender) != nullptr; },
                         [method](NSObject* target, NSObject* sender) {
                             (static_cast<T*>(target)->*method)(dynamic_cast<U*>(sender));
                         }});
        return *this;
    }

    Class* classBeingBuilt() const { return cls_; }

private:
    Class* cls_;
};

}  // namespace appkit

#define NS_CLASS(T, Base)                                                                          \
public:                                                                                            \
    ::appkit::Class* isa() const override;                                                         \
    using Self = T;                                                                                \
    using super = Base;                                                                            \
    static ::appkit::Class* classObject();                                                         \
    static T* alloc()                                                                              \
    {                                                                                              \
        T* object = new T();                                                                       \
        object->appkitDidAlloc();                                                                  \
        return object;                                                                             \
    }                                                                                              \
    T* retain()                                                                                    \
    {                                                                                              \
        ::NSObject::retain();                                                                      \
        return this;                                                                               \
    }                                                                                              \
    static const ::appkit::ClassRegistration appkitRegistration_;                                  \
                                                                                                   \
public:

// Registers T; the outlets and actions follow as a chain: NS_IMPLEMENT_CLASS(T).outlet(…).action(…);
// The registered name is T as written, so Cocoa classes live at global scope (nibs name them).
#define NS_IMPLEMENT_CLASS(T)                                                                      \
    ::appkit::Class* T::isa() const { return T::classObject(); }                                   \
    ::appkit::Class* T::classObject()                                                              \
    {                                                                                              \
        static ::appkit::Class cls(#T, T::super::classObject(), []() -> ::NSObject* { return T::alloc(); }); \
        return &cls;                                                                               \
    }                                                                                              \
    const ::appkit::ClassRegistration T::appkitRegistration_ =                                     \
        ::appkit::ClassBuilder<T>(T::classObject(), &T::appkitRegistration_)

class APPKIT_API NSObject {
public:
    using Self = NSObject;

    NSObject();
    virtual ~NSObject();
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;

    virtual appkit::Class* isa() const;
    static appkit::Class* classObject();
    static NSObject* alloc();
    virtual NSObject* init();

    NSObject* retain();
    void release();
    NSUInteger retainCount() const { return count_; }
    virtual void dealloc();

    // For %@: "<Class: 0x…>" unless a class says otherwise.
    virtual appkit::Ref<NSString> description();
    virtual void awakeFromNib();

    BOOL isKindOfClass(const appkit::Class* cls) const;
    BOOL isMemberOfClass(const appkit::Class* cls) const;
    const std::string& className() const;
    BOOL respondsToSelector(SEL sel) const;
    // Delivers a registered action or observer method; NO when the class does not answer it or
    // the argument is not of the method's sender type (an error).
    BOOL performSelector(SEL sel, NSObject* argument);

    // Stand-in internals.
    void appkitDidAlloc();
    // Immortal objects (literals, shared instances) ignore retain/release and are not counted live.
    void appkitMakeImmortal();
    bool appkitIsImmortal() const { return immortal_; }

private:
    friend class appkit::WeakBase;
    NSUInteger count_ = 1;
    appkit::Class* countedAs_ = nullptr;
    bool immortal_ = false;
    bool deallocating_ = false;
    bool reachedBaseDealloc_ = false;
    bool hasWeakRefs_ = false;
};

APPKIT_API appkit::Ref<NSString> NSStringFromSelector(SEL sel);
APPKIT_API SEL NSSelectorFromString(NSString* name);
APPKIT_API appkit::Ref<NSString> NSStringFromClass(const appkit::Class* cls);
APPKIT_API appkit::Class* NSClassFromString(NSString* name);

namespace appkit {
// The class of that name registered by the module at modulePath, else the first registered.
APPKIT_API Class* classNamed(std::string_view name, const std::string& modulePath = {});
// A checked downcast: nullptr when o is not a T.
template <class T>
T* cast(NSObject* o)
{
    return dynamic_cast<T*>(o);
}
}  // namespace appkit
