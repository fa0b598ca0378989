// NSWindow, its delegate protocol, and NSScreen.
//
// Real windows are on screen. These keep a frame (from the main screen's bottom-left corner): the
// content rectangle plus a 22-point title bar when titled. setFrame applies at once and records
// its display/animate flags; minimum and maximum sizes are recorded, not enforced.
// - close and orderOut abort editing and hide the window; close always, and orderOut of a visible
//   window, post NSWindowWillCloseNotification and tell the delegate's windowWillClose. close
//   never releases the window; releasedWhenClosed is only recorded.
// - performClose needs the closable style: the delegate's windowShouldClose, then close.
// - The key window is the last visible window made key, or the modal window while its loop runs;
//   when it hides, the previous one becomes key. The first time a window is shown, its
//   initialFirstResponder becomes first responder.
// - One field editor per window. makeFirstResponder lets the current responder resign (which ends
//   its editing), then the new one takes over if it accepts and agrees; nil gives the window. NO
//   when the new one refuses.
// - A Return (or Enter), or Escape, that no responder handles reaches the window, which clicks its
//   visible, enabled button with that key equivalent; Tab and Backtab move along the key-view loop.
// - recalculateKeyViewLoop rings the views that can take part top to bottom, then left to right,
//   by window frame; Tab follows the ring and skips hidden or disabled views.
// Closing a window while its modal loop runs is an error, and the loop aborts.
#pragma once

#include "appkit/NSNotification.h"
#include "appkit/NSView.h"

class NSButton;
class NSTextField;
class NSTextView;
class NSWindowController;

using NSWindowStyleMask = NSUInteger;
constexpr NSWindowStyleMask NSWindowStyleMaskBorderless = 0;
constexpr NSWindowStyleMask NSWindowStyleMaskTitled = 1u << 0;
constexpr NSWindowStyleMask NSWindowStyleMaskClosable = 1u << 1;
constexpr NSWindowStyleMask NSWindowStyleMaskMiniaturizable = 1u << 2;
constexpr NSWindowStyleMask NSWindowStyleMaskResizable = 1u << 3;
constexpr NSWindowStyleMask NSBorderlessWindowMask = NSWindowStyleMaskBorderless;
constexpr NSWindowStyleMask NSTitledWindowMask = NSWindowStyleMaskTitled;
constexpr NSWindowStyleMask NSClosableWindowMask = NSWindowStyleMaskClosable;
constexpr NSWindowStyleMask NSMiniaturizableWindowMask = NSWindowStyleMaskMiniaturizable;
constexpr NSWindowStyleMask NSResizableWindowMask = NSWindowStyleMaskResizable;

using NSBackingStoreType = NSUInteger;
constexpr NSBackingStoreType NSBackingStoreBuffered = 2;

APPKIT_API extern NSString* const NSWindowWillCloseNotification;

namespace appkit {
// Height of a titled window's title bar.
constexpr CGFloat kTitleBarHeight = 22;
}  // namespace appkit

class APPKIT_API NSWindowDelegate {
public:
    virtual ~NSWindowDelegate();
    virtual BOOL windowShouldClose(NSWindow* window);
    virtual void windowWillClose(NSNotification* notification);
};

class APPKIT_API NSWindow : public NSResponder {
    NS_CLASS(NSWindow, NSResponder)

    NSWindow* initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType backing, BOOL defer);
    NSObject* init() override;

    NSRect frame() const { return frame_; }
    void setFrame(NSRect frame, BOOL display = YES, BOOL animate = NO);
    void setFrameOrigin(NSPoint origin);
    NSRect frameRectForContentRect(NSRect content) const;
    NSRect contentRectForFrameRect(NSRect frame) const;
    NSWindowStyleMask styleMask() const { return style_; }

    NSView* contentView() const { return contentView_; }
    void setContentView(NSView* view);
    NSString* title() const { return title_; }
    void setTitle(NSString* title);
    NSString* identifier() const { return identifier_; }
    void setIdentifier(NSString* identifier) { identifier_ = identifier; }
    void setMinSize(NSSize size) { minSize_ = size; }
    void setMaxSize(NSSize size) { maxSize_ = size; }
    NSSize minSize() const { return minSize_; }
    NSSize maxSize() const { return maxSize_; }
    NSInteger windowNumber() const { return number_; }

    void makeKeyAndOrderFront(NSObject* sender);
    void makeKeyWindow();
    void orderOut(NSObject* sender);
    void close();
    void performClose(NSObject* sender);
    BOOL isVisible() const { return visible_; }
    BOOL isKeyWindow() const;
    BOOL isReleasedWhenClosed() const { return releasedWhenClosed_; }
    void setReleasedWhenClosed(BOOL released) { releasedWhenClosed_ = released; }

    NSResponder* firstResponder() const { return firstResponder_; }
    BOOL makeFirstResponder(NSResponder* responder);
    NSView* initialFirstResponder() const { return initialFirstResponder_; }
    void setInitialFirstResponder(NSView* view) { initialFirstResponder_ = view; }
    NSTextView* fieldEditor(BOOL create, NSObject* forObject);
    void endEditingFor(NSObject* object);
    void recalculateKeyViewLoop();
    void selectNextKeyView(NSObject* sender);
    void selectPreviousKeyView(NSObject* sender);
    void selectKeyViewFollowingView(NSView* view);
    void selectKeyViewPrecedingView(NSView* view);

    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }
    NSWindowController* windowController() const { return windowController_; }
    void setWindowController(NSWindowController* controller) { windowController_ = controller; }

    void keyDown(NSEvent* event) override;
    BOOL acceptsFirstResponder() override { return YES; }
    NSResponder* nextResponder() const override;
    appkit::Ref<NSString> description() override;
    void dealloc() override;

    // Stand-in internals.
    NSTextField* appkitEditingField() const { return editingField_; }
    void appkitBeginEditing(NSTextField* field);
    // Ends editing: the field takes the text, the editor detaches, the window becomes first
    // responder, then (with sendsActionOnEndEditing) the field sends its action.
    void appkitEndEditing();
    // Drops the typed text; no action.
    void appkitAbortEditing();
    // Aborts editing when the field being edited is view or inside it; a first responder inside
    // view gives way to the window.
    void appkitViewLeaving(NSView* view);
    BOOL appkitLastSetFrameDisplay() const { return lastDisplay_; }
    BOOL appkitLastSetFrameAnimate() const { return lastAnimate_; }
    NSButton* appkitButtonWithKeyEquivalent(const std::string& key) const;
    // The identifier scripts and the window history use: the identifier, else the title.
    std::string appkitName() const;

private:
    void hide(bool postWillClose);
    NSView* validKeyViewFrom(NSView* start, bool forward) const;

    NSRect frame_;
    NSWindowStyleMask style_ = NSWindowStyleMaskTitled;
    appkit::Ref<NSView> contentView_;
    appkit::Ref<NSString> title_;
    appkit::Ref<NSString> identifier_;
    NSSize minSize_;
    NSSize maxSize_{std::numeric_limits<CGFloat>::max(), std::numeric_limits<CGFloat>::max()};
    NSInteger number_ = 0;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool releasedWhenClosed_ = true;
    bool lastDisplay_ = false;
    bool lastAnimate_ = false;
    NSResponder* firstResponder_ = nullptr;
    NSView* initialFirstResponder_ = nullptr;
    appkit::Ref<NSTextView> fieldEditor_;
    NSTextField* editingField_ = nullptr;
    NSObject* delegate_ = nullptr;
    NSWindowController* windowController_ = nullptr;
};

// The main screen may be nil (testing::removeMainScreen). By default its frame is
// (0, 0, 1920, 1080) and its visible frame (0, 0, 1920, 1057).
class APPKIT_API NSScreen : public NSObject {
    NS_CLASS(NSScreen, NSObject)

    static NSScreen* mainScreen();
    static appkit::Ref<NSArray> screens();
    NSRect frame() const { return frame_; }
    NSRect visibleFrame() const { return visibleFrame_; }

    // Stand-in internals.
    void appkitSet(NSRect frame, NSRect visibleFrame)
    {
        frame_ = frame;
        visibleFrame_ = visibleFrame;
    }

private:
    NSRect frame_;
    NSRect visibleFrame_;
};
