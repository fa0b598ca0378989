// NSResponder and NSView.
//
// Real views draw and take events through the window server. These draw nothing; they hold frames
// (in superview coordinates, y up), a tree of subviews (retained, back to front), an identifier,
// a layer, and the key-view links.
// - A view's next responder is its superview, a content view's its window, unless one was set.
// - Only a content view follows its window's size.
// - Removing or hiding a view (or a superview of it) while its field is being edited aborts the
//   edit: the typed text is dropped and no action is sent. Code that must keep typed text ends
//   editing first. A removed view that was its window's first responder leaves the window as
//   first responder.
// - Key-view links are not retained; a freed view is unlinked from the views that pointed at it.
#pragma once

#include "appkit/NSCollections.h"
#include "appkit/QuartzCore.h"

class NSEvent;
class NSWindow;
class NSViewController;

class APPKIT_API NSResponder : public NSObject {
    NS_CLASS(NSResponder, NSObject)

    virtual NSResponder* nextResponder() const { return next_; }
    virtual void setNextResponder(NSResponder* next) { next_ = next; }

    // The defaults pass the event on to nextResponder().
    virtual void keyDown(NSEvent* event);
    virtual void keyUp(NSEvent* event);
    virtual void mouseDown(NSEvent* event);
    virtual void mouseUp(NSEvent* event);

    virtual BOOL acceptsFirstResponder() { return NO; }
    virtual BOOL becomeFirstResponder() { return YES; }
    virtual BOOL resignFirstResponder() { return YES; }

protected:
    NSResponder* next_ = nullptr;
};

class APPKIT_API NSView : public NSResponder {
    NS_CLASS(NSView, NSResponder)

    virtual NSView* initWithFrame(NSRect frame);
    NSObject* init() override { return initWithFrame(NSZeroRect); }

    NSRect frame() const { return frame_; }
    virtual void setFrame(NSRect frame) { frame_ = frame; }
    void setFrameOrigin(NSPoint origin);
    void setFrameSize(NSSize size);
    NSRect bounds() const { return {{0, 0}, frame_.size}; }

    NSView* superview() const { return superview_; }
    NSArray* subviews() const;
    virtual void addSubview(NSView* view);
    virtual void removeFromSuperview();
    BOOL isDescendantOf(const NSView* view) const;
    NSWindow* window() const;

    BOOL isHidden() const { return hidden_; }
    virtual void setHidden(BOOL hidden);
    BOOL isHiddenOrHasHiddenAncestor() const;

    NSString* identifier() const { return identifier_; }
    void setIdentifier(NSString* identifier) { identifier_ = identifier; }

    BOOL wantsLayer() const { return wantsLayer_; }
    void setWantsLayer(BOOL wants) { wantsLayer_ = wants; }
    CALayer* layer() const { return layer_; }
    void setLayer(CALayer* layer) { layer_ = layer; }

    NSView* nextKeyView() const { return nextKeyView_; }
    void setNextKeyView(NSView* view);
    NSView* previousKeyView() const;
    // Accepts first responder and is not hidden: Tab may stop here.
    BOOL canBecomeKeyView();

    NSResponder* nextResponder() const override;
    void dealloc() override;

    // Stand-in internals.
    NSRect appkitFrameInWindow() const;
    NSViewController* appkitViewController() const { return viewController_; }
    void appkitSetViewController(NSViewController* c) { viewController_ = c; }
    void appkitSetContentWindow(NSWindow* w) { contentWindow_ = w; }
    // Could take part in the key-view loop, whatever its present state.
    virtual bool appkitIsKeyViewCandidate() { return acceptsFirstResponder(); }

private:
    void leaveWindowState();

    NSRect frame_;
    NSView* superview_ = nullptr;
    NSWindow* contentWindow_ = nullptr;  // set while this is a window's content view
    appkit::Ref<NSMutableArray> subviews_;
    bool hidden_ = false;
    appkit::Ref<NSString> identifier_;
    bool wantsLayer_ = false;
    appkit::Ref<CALayer> layer_;
    NSView* nextKeyView_ = nullptr;
    std::vector<NSView*> previousKeyViews_;  // views whose nextKeyView is this one
    NSViewController* viewController_ = nullptr;
};
