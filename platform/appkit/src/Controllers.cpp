// NSViewController and NSWindowController: lazy nib loading and ownership of what the nib made.
#include "Internal.h"
#include "appkit/AppKit.h"

using namespace appkit;
using appkit::detail::reportError;

// Builds a controller's view or window on first request by loading a nib, and keeps the back link
// from that view or window to its controller in step. The getters drive the work: they mark the
// attempt, call the overridable load step, set the back link, then call the did-load hook. Setters
// and dealloc undo the link. The outlets registered here let nib loading fill view_ and window_
// directly, without going through the setters.
NS_IMPLEMENT_CLASS(NSViewController).outlet("view", &NSViewController::view_);
NS_IMPLEMENT_CLASS(NSWindowController).outlet("window", &NSWindowController::window_);

// ---- NSViewController ------------------------------------------------------------------------

NSViewController* NSViewController::initWithNibName(NSString* name, NSBundle* bundle)
{
    nibName_ = name;
    bundle_ = bundle;
    return this;
}

NSView* NSViewController::view()
{
    if (!view_ && !loadAttempted_) {
        // Set before loading, so a call to view() from inside loadView() returns the current view_
        // instead of recursing, and a failed load is not tried again.
        loadAttempted_ = true;
        Ref<NSViewController> keep(this);
        loadView();
        if (view_) {
            view_->appkitSetViewController(this);
            viewDidLoad();
        }
    }
    return view_;
}

void NSViewController::setView(NSView* view)
{
    // The link is cleared only if it still names this controller, since another one may have taken
    // the view over in the meantime.
    if (view_ && view_->appkitViewController() == this) view_->appkitSetViewController(nullptr);
    view_ = view;
    if (view_) view_->appkitSetViewController(this);
}

void NSViewController::loadView()
{
    if (!nibName_) {
        reportError(className() + " has neither a nib name nor a view");
        return;
    }
    NSBundle* bundle = bundle_ ? bundle_ : NSBundle::mainBundle();
    Ref<NSArray> top;
    if (bundle->loadNibNamed(nibName_, this, &top)) topLevel_ = top;
}

void NSViewController::viewDidLoad() {}

void NSViewController::dealloc()
{
    if (view_ && view_->appkitViewController() == this) view_->appkitSetViewController(nullptr);
    view_ = nullptr;
    topLevel_ = nullptr;
    super::dealloc();
}

// ---- NSWindowController ----------------------------------------------------------------------

NSWindowController* NSWindowController::initWithWindow(NSWindow* window)
{
    setWindow(window);
    return this;
}

NSWindowController* NSWindowController::initWithWindowNibName(NSString* name) { return initWithWindowNibName(name, nullptr); }

NSWindowController* NSWindowController::initWithWindowNibName(NSString* name, NSObject* owner)
{
    nibName_ = name;
    // Itself as owner is stored as null, so owner_ never points back at this object.
    owner_ = owner == this ? nullptr : owner;
    return initWithWindow(nullptr);
}

NSWindow* NSWindowController::window()
{
    if (!window_ && !loadAttempted_ && nibName_) {
        loadAttempted_ = true;
        // Holds a reference so that the hooks called below cannot free the controller midway.
        Ref<NSWindowController> keep(this);
        windowWillLoad();
        loadWindow();
        if (window_) {
            window_->setWindowController(this);
            windowDidLoad();
        }
    }
    return window_;
}

void NSWindowController::setWindow(NSWindow* window)
{
    if (window_ && window_->windowController() == this) window_->setWindowController(nullptr);
    window_ = window;
    if (window_) window_->setWindowController(this);
}

void NSWindowController::windowWillLoad() {}
void NSWindowController::windowDidLoad() {}

void NSWindowController::loadWindow()
{
    NSObject* o = owner();
    NSBundle* bundle = NSBundle::bundleForClass(o->isa());
    Ref<NSArray> top;
    if (!bundle->loadNibNamed(nibName_, o, &top)) return;
    topLevel_ = top;
    // An owner other than the controller keeps its own outlets; the controller takes the window.
    if (!window_)
        for (NSObject* object : top)
            if (auto* w = cast<NSWindow>(object)) {
                // The first window among the top-level objects wins; window() sets its back link
                // after this returns.
                window_ = w;
                break;
            }
}

void NSWindowController::close()
{
    if (window_) window_->close();
}

void NSWindowController::dealloc()
{
    if (window_ && window_->windowController() == this) window_->setWindowController(nullptr);
    window_ = nullptr;
    topLevel_ = nullptr;
    super::dealloc();
}
