// The object model: counting and dealloc, live counts, weak handles, the class registry per
// module, action delivery with sender types and the nil-target responder walk.
#include "appkit_fixture.h"

#include <dlfcn.h>

#include <thread>

// Records its deallocs; may skip the call to super::dealloc to show the error.
class AKTCounted : public NSObject {
    NS_CLASS(AKTCounted, NSObject)
    void dealloc() override
    {
        ++deallocs;
        // With callSuper false the chain stops here and NSObject::dealloc never runs, which is the
        // mistake the counting test provokes on purpose.
        if (callSuper) super::dealloc();
    }
    bool callSuper = true;
    // Shared by all instances and kept outside them, so it can still be read after an object is
    // gone. It carries over between uses, so a test sets it to zero first.
    static inline int deallocs = 0;
};
NS_IMPLEMENT_CLASS(AKTCounted);

// A target with actions of two sender types.
class AKTTarget : public NSResponder {
    NS_CLASS(AKTTarget, NSResponder)
    void buttonAction(NSButton* sender) { received.push_back("button:" + std::string(sender ? sender->className() : "nil")); }
    // Taking NSObject* lets a sender of any class through, where buttonAction takes only an
    // NSButton. A null sender is written down as "nil" instead of being dereferenced.
    void anyAction(NSObject* sender) { received.push_back("any:" + std::string(sender ? sender->className() : "nil")); }
    std::vector<std::string> received;
};
// Each action pairs a selector name with a member function, and that function's parameter type is
// the sender type that delivery checks.
NS_IMPLEMENT_CLASS(AKTTarget).action("buttonAction:", &AKTTarget::buttonAction).action("anyAction:", &AKTTarget::anyAction);

class AKTViewController : public NSViewController {
    NS_CLASS(AKTViewController, NSViewController)
    void anyAction(NSObject*) { ++hits; }
    int hits = 0;
};
NS_IMPLEMENT_CLASS(AKTViewController).action("anyAction:", &AKTViewController::anyAction);

class AKTWindowController : public NSWindowController {
    NS_CLASS(AKTWindowController, NSWindowController)
    void closeAll(NSObject*) { ++hits; }
    int hits = 0;
};
// Of the classes here only this one answers closeAll:, so a nil-target send of it has to get past
// the views and their controller before anything responds.
NS_IMPLEMENT_CLASS(AKTWindowController).action("closeAll:", &AKTWindowController::closeAll);

namespace akt {
namespace {

class AppKitObjects : public AppKitTest {};

TEST_F(AppKitObjects, CountingFreesAtZeroThroughDealloc)
{
    AKTCounted::deallocs = 0;
    // Live counts are compared with this starting value, so objects already alive elsewhere do not
    // disturb the test.
    NSInteger before = t::liveObjects("AKTCounted");
    AKTCounted* raw = AKTCounted::alloc();
    EXPECT_EQ(raw->retainCount(), 1u);
    EXPECT_EQ(t::liveObjects("AKTCounted"), before + 1);
    {
        // adopt takes over the reference that alloc returned, so the count stays 1 here; the copy
        // into b then makes it 2.
        Ref<AKTCounted> a = adopt(raw);
        Ref<AKTCounted> b = a;
        EXPECT_EQ(raw->retainCount(), 2u);
        // The move also converts to a base-class Ref. Two references remain, a and c, and the end
        // of the block drops them one after the other (2, 1, 0), which gives exactly one dealloc.
        Ref<NSObject> c = std::move(b);
        EXPECT_EQ(raw->retainCount(), 2u) << "a move takes over the reference";
    }
    // From here raw points to a freed object, so only the static counter and the live count may be
    // read.
    EXPECT_EQ(AKTCounted::deallocs, 1);
    EXPECT_EQ(t::liveObjects("AKTCounted"), before);

    AKTCounted* rude = AKTCounted::alloc();
    // Must be set before release, because this release drops the only reference and runs dealloc
    // at once.
    rude->callSuper = false;
    rude->release();
    EXPECT_EQ(AKTCounted::deallocs, 2);
    EXPECT_EQ(t::liveObjects("AKTCounted"), before) << "the object is freed even so";
    expectOneError("AKTCounted::dealloc did not end with super::dealloc()");
}

TEST_F(AppKitObjects, WeakHandlesReadNilOnceTheObjectIsFreed)
{
    Ref<AKTCounted> strong = adopt(AKTCounted::alloc());
    appkit::Weak<AKTCounted> weak(strong.get());
    appkit::Weak<AKTCounted> copy = weak;
    EXPECT_EQ(weak.get(), strong.get());
    // This was the only counted reference. The handle and its copy hold none of their own, so both
    // have to read nil afterwards.
    strong = nullptr;
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(AppKitObjects, ClassesAreFoundByNameAndModule)
{
    ASSERT_EQ(NSClassFromString("AKTCounted"_ns), AKTCounted::classObject());
    EXPECT_EQ(NSClassFromString("AKTNoSuchClass"_ns), nullptr);
    EXPECT_EQ(NSStringFromClass(NSButton::classObject())->str(), "NSButton");

    // The same module registering the name again is refused.
    appkit::Class again("AKTCounted", NSObject::classObject(), [] { return static_cast<NSObject*>(AKTCounted::alloc()); });
    // The anchor is an address inside the module that owns the class. Using the registration
    // object of AKTCounted puts this second class in the same module, which makes the name a
    // duplicate.
    again.setAnchor(&AKTCounted::appkitRegistration_);
    {
        // The registration lasts as long as this object. The block ends it, and the lookup that
        // follows shows that ending a refused registration does not take the real class out with
        // it.
        appkit::ClassRegistration refused(&again);
        expectOneError("class 'AKTCounted' is already registered");
    }
    EXPECT_EQ(NSClassFromString("AKTCounted"_ns), AKTCounted::classObject());

    // Another module (here: the stand-in's library) keeps its own copy for its own nibs.
    appkit::Class other("AKTCounted", NSObject::classObject(), [] { return static_cast<NSObject*>(AKTCounted::alloc()); });
    // An address taken from NSObject's library stands for the other module. The next line stops
    // the test if both anchors resolve to the same path, since the lookups below would then prove
    // nothing.
    other.setAnchor(reinterpret_cast<const void*>(&NSObject::classObject));
    ASSERT_NE(other.modulePath(), AKTCounted::classObject()->modulePath());
    {
        appkit::ClassRegistration second(&other);
        EXPECT_TRUE(t::errors().empty()) << joined(t::errors());
        EXPECT_EQ(appkit::classNamed("AKTCounted", other.modulePath()), &other);
        EXPECT_EQ(appkit::classNamed("AKTCounted", AKTCounted::classObject()->modulePath()), AKTCounted::classObject());
        EXPECT_EQ(appkit::classNamed("AKTCounted"), AKTCounted::classObject()) << "by name alone: the first registered";
    }
    // With its registration gone, other is no longer found even under its own module path, and the
    // lookup falls back to the class registered elsewhere under that name.
    EXPECT_EQ(appkit::classNamed("AKTCounted", other.modulePath()), AKTCounted::classObject()) << "unregistered with its module";
}

TEST_F(AppKitObjects, ActionsCheckTheirSenderType)
{
    Ref<AKTTarget> target = adopt(AKTTarget::alloc());
    Ref<NSButton> button = adopt(static_cast<NSButton*>(NSButton::alloc()->initWithFrame(NSZeroRect)));
    Ref<NSTextField> field = adopt(static_cast<NSTextField*>(NSTextField::alloc()->initWithFrame(NSZeroRect)));

    EXPECT_TRUE(NSApp->sendAction(SEL("buttonAction:"), target, button));
    EXPECT_TRUE(NSApp->sendAction(SEL("anyAction:"), target, field));
    // A null sender passes the type check, so the NSButton action still runs and records
    // "button:nil".
    EXPECT_TRUE(target->performSelector(SEL("buttonAction:"), nullptr));
    EXPECT_EQ(target->received, (std::vector<std::string>{"button:NSButton", "any:NSTextField", "button:nil"}));

    // The target does respond to this selector, but an NSTextField is not an NSButton. The send
    // answers NO and reports an error, unlike the unknown selector below, which answers NO
    // silently.
    EXPECT_FALSE(NSApp->sendAction(SEL("buttonAction:"), target, field));
    expectOneError("takes a NSButton sender, not a NSTextField; not delivered");
    EXPECT_FALSE(NSApp->sendAction(SEL("unknownAction:"), target, button));
    EXPECT_TRUE(t::errors().empty()) << "a target that does not respond just answers NO";
    // Still the three deliveries from above: neither refused send reached a method.
    EXPECT_EQ(target->received.size(), 3u);
    EXPECT_TRUE(target->respondsToSelector(SEL("anyAction:")));
    EXPECT_FALSE(target->respondsToSelector(SEL("closeAll:")));
}

TEST_F(AppKitObjects, NilTargetWalksFromTheKeyWindowsFirstResponder)
{
    Ref<NSWindow> w = makeWindow("walk");
    // The controller is tied to the window here and is the last stop of the walk tested below.
    Ref<AKTWindowController> wc = adopt(static_cast<AKTWindowController*>(AKTWindowController::alloc()->initWithWindow(w)));
    Ref<AKTViewController> vc = adopt(static_cast<AKTViewController*>(AKTViewController::alloc()->initWithNibName(nullptr, nullptr)));
    Ref<NSView> box = adopt(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 300, 200)));
    // Setting the view is what brings the controller into the responder chain, right after box.
    // The field is added inside box so that the walk from it passes through both.
    vc->setView(box);
    w->contentView()->addSubview(box);
    NSTextField* field = addView<NSTextField>(box, "field", NSMakeRect(10, 10, 100, 22));
    w->makeKeyAndOrderFront(nullptr);
    // The walk starts at the key window's first responder, so the window must be key and the field
    // focused before any action is sent with a null target.
    ASSERT_TRUE(w->makeFirstResponder(field));
    ASSERT_EQ(w->firstResponder(), field->currentEditor()) << "editing puts the field editor first";

    // The field editor, the field, the view and its controller.
    EXPECT_TRUE(NSApp->sendAction(SEL("anyAction:"), nullptr, field));
    EXPECT_EQ(vc->hits, 1);
    // Past the views, the window, then its controller.
    EXPECT_TRUE(NSApp->sendAction(SEL("closeAll:"), nullptr, field));
    EXPECT_EQ(wc->hits, 1);
    // Nobody along the chain has this action, so the walk runs to its end and answers NO.
    EXPECT_FALSE(NSApp->sendAction(SEL("nobodyAnswers:"), nullptr, field));

    box->removeFromSuperview();
    vc->setView(nullptr);
    w->close();
}

TEST_F(AppKitObjects, CallsFromASecondThreadAreRefused)
{
    Ref<AKTTarget> target = adopt(AKTTarget::alloc());
    // Starts as YES so that the check below can only pass if the call really returned NO.
    BOOL delivered = YES;
    // The lambda captures locals by reference. Joining at once keeps them alive for the whole call
    // and lets the checks below read them without a race.
    std::thread([&] { delivered = NSApp->sendAction(SEL("anyAction:"), target, nullptr); }).join();
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(target->received.empty());
    expectOneError("sendAction called from a second thread");
}

}  // namespace
}  // namespace akt
