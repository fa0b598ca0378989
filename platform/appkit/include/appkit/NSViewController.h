// NSViewController and NSWindowController.
//
// Real controllers load nibs lazily, as these do:
// - A view controller loads on its first view(), with itself as owner, from the given bundle (nil:
//   the main bundle): loadView, then viewDidLoad when a view came. It retains its view and the
//   nib's top-level objects.
// - A window controller's designated initialiser is initWithWindow (initWithWindowNibName calls it
//   with nil). Its first window() runs windowWillLoad, loadWindow (the nib from
//   bundleForClass(owner)), then windowDidLoad when a window came. dealloc releases the window and
//   the top-level objects.
// - After a failed nib, view() and window() answer nil without repeating the error.
#pragma once

#include "appkit/NSWindow.h"

class NSBundle;

class APPKIT_API NSViewController : public NSResponder {
    NS_CLASS(NSViewController, NSResponder)

    virtual NSViewController* initWithNibName(NSString* name, NSBundle* bundle);
    NSObject* init() override { return initWithNibName(nullptr, nullptr); }

    NSString* nibName() const { return nibName_; }
    NSBundle* nibBundle() const { return bundle_; }
    NSView* view();
    virtual void setView(NSView* view);
    BOOL isViewLoaded() const { return view_ != nullptr; }
    virtual void loadView();
    virtual void viewDidLoad();
    void dealloc() override;

    // Stand-in internals.
    NSArray* appkitTopLevelObjects() const { return topLevel_; }

protected:
    appkit::Ref<NSView> view_;  // the "view" outlet

private:
    appkit::Ref<NSString> nibName_;
    NSBundle* bundle_ = nullptr;  // bundles live as long as the process
    bool loadAttempted_ = false;
    appkit::Ref<NSArray> topLevel_;
};

class APPKIT_API NSWindowController : public NSResponder {
    NS_CLASS(NSWindowController, NSResponder)

    virtual NSWindowController* initWithWindow(NSWindow* window);
    NSWindowController* initWithWindowNibName(NSString* name);
    NSWindowController* initWithWindowNibName(NSString* name, NSObject* owner);
    NSObject* init() override { return initWithWindow(nullptr); }

    NSWindow* window();
    virtual void setWindow(NSWindow* window);
    BOOL isWindowLoaded() const { return window_ != nullptr; }
    NSObject* owner() const { return owner_ ? owner_ : const_cast<NSWindowController*>(this); }
    NSString* windowNibName() const { return nibName_; }
    void close();

    virtual void windowWillLoad();
    virtual void loadWindow();
    virtual void windowDidLoad();
    void dealloc() override;

    // Stand-in internals.
    NSArray* appkitTopLevelObjects() const { return topLevel_; }

protected:
    appkit::Ref<NSWindow> window_;  // the "window" outlet

private:
    appkit::Ref<NSString> nibName_;
    NSObject* owner_ = nullptr;
    bool loadAttempted_ = false;
    appkit::Ref<NSArray> topLevel_;
};
