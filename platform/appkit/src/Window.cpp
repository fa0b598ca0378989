// NSWindow: frame, visibility, first responder, field editing and the key-view loop.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <algorithm>
#include <set>

using namespace appkit;

// Manages a window's visibility, focus and text editing. firstResponder_ falls back to the window
// itself when nothing else holds focus. While a text field is edited, the shared fieldEditor_ is
// first responder and editingField_ remembers the field; ending writes the text back, aborting
// discards it. Views that leave or hide pass through appkitViewLeaving, which removes the window's
// pointers into their subtree. Tab movement follows key-view links, which recalculateKeyViewLoop
// can rebuild from positions on screen.
NS_IMPLEMENT_CLASS(NSWindow).action("performClose:", &NSWindow::performClose);

NSString* const NSWindowWillCloseNotification = "NSWindowWillCloseNotification"_ns;

NSWindowDelegate::~NSWindowDelegate() = default;
BOOL NSWindowDelegate::windowShouldClose(NSWindow*) { return YES; }
void NSWindowDelegate::windowWillClose(NSNotification*) {}

NSWindow* NSWindow::initWithContentRect(NSRect contentRect, NSWindowStyleMask style, NSBackingStoreType, BOOL)
{
    // Style comes first because frameRectForContentRect reads it, and frame_ must be set before
    // setContentView sizes the view from it.
    style_ = style;
    frame_ = frameRectForContentRect(contentRect);
    number_ = detail::nextWindowNumber();
    title_ = ""_ns;
    firstResponder_ = this;
    detail::allWindows().push_back(this);
    setContentView(adopt(NSView::alloc()->initWithFrame({{0, 0}, contentRect.size})));
    return this;
}

NSObject* NSWindow::init()
{
    return initWithContentRect(NSZeroRect, NSWindowStyleMaskTitled, NSBackingStoreBuffered, NO);
}

NSRect NSWindow::frameRectForContentRect(NSRect content) const
{
    // Only the height grows; the origin is shared by both rectangles. contentRectForFrameRect
    // takes the same amount off again.
    if (style_ & NSWindowStyleMaskTitled) content.size.height += kTitleBarHeight;
    return content;
}

NSRect NSWindow::contentRectForFrameRect(NSRect frame) const
{
    // A frame shorter than the title bar gives height 0, not a negative one.
    if (style_ & NSWindowStyleMaskTitled) frame.size.height = std::max<CGFloat>(0, frame.size.height - kTitleBarHeight);
    return frame;
}

void NSWindow::setFrame(NSRect frame, BOOL display, BOOL animate)
{
    frame_ = frame;
    lastDisplay_ = display;
    lastAnimate_ = animate;
    if (contentView_) contentView_->setFrame({{0, 0}, contentRectForFrameRect(frame).size});
}

void NSWindow::setFrameOrigin(NSPoint origin) { setFrame({origin, frame_.size}, lastDisplay_, NO); }

void NSWindow::setContentView(NSView* view)
{
    if (view == contentView_) return;
    // Holds the new view while removeFromSuperview takes it out of a parent that may own the last
    // reference.
    Ref<NSView> keep(view);
    if (contentView_) {
        // Clears focus, editing and the initial responder if they lie in the outgoing tree.
        appkitViewLeaving(contentView_);
        contentView_->appkitSetContentWindow(nullptr);
    }
    if (view) {
        // The content view must be a root, since NSView::window() reads contentWindow_ only at the
        // top of the tree.
        view->removeFromSuperview();
        view->setFrame({{0, 0}, contentRectForFrameRect(frame_).size});
        view->appkitSetContentWindow(this);
    }
    contentView_ = view;
}

void NSWindow::setTitle(NSString* title) { title_ = title ? title : ""_ns; }

std::string NSWindow::appkitName() const
{
    // A non-empty identifier takes precedence over the title.
    if (identifier_ && !identifier_->str().empty()) return identifier_->str();
    return title_ ? title_->str() : std::string();
}

void NSWindow::makeKeyAndOrderFront(NSObject*)
{
    if (!visible_) {
        // Set before makeKeyWindow, which ignores windows that are not visible.
        visible_ = true;
        detail::windowBecameVisible(this);
    }
    makeKeyWindow();
    // The initial responder is applied on the first showing only; later ones leave focus as it is.
    if (!shownBefore_) {
        shownBefore_ = true;
        if (initialFirstResponder_) makeFirstResponder(initialFirstResponder_);
    }
}

void NSWindow::makeKeyWindow()
{
    if (visible_) detail::windowMadeKey(this);
}

BOOL NSWindow::isKeyWindow() const { return detail::windowIsKey(this); }

void NSWindow::hide(bool postWillClose)
{
    // Observers or the delegate may release the window while it is closing.
    Ref<NSWindow> keep(this);
    // Text still in the field editor is dropped, not written back, and the field's action is not
    // sent.
    appkitAbortEditing();
    if (postWillClose) {
        Ref<NSNotification> n = NSNotification::notificationWithName(NSWindowWillCloseNotification, this);
        // Observers hear of the close before the delegate does, and both run before visible_ is
        // cleared.
        NSNotificationCenter::defaultCenter()->postNotification(n);
        if (auto* d = dynamic_cast<NSWindowDelegate*>(delegate_)) d->windowWillClose(n);
    }
    if (visible_) {
        visible_ = false;
        detail::windowBecameHidden(this);
    }
    detail::modalWindowClosed(this);
}

void NSWindow::orderOut(NSObject*)
{
    // Ordering out a hidden window posts no close notification, whereas close() posts it whether
    // or not the window is visible.
    if (!visible_) {
        appkitAbortEditing();
        return;
    }
    hide(true);
}

void NSWindow::close() { hide(true); }

void NSWindow::performClose(NSObject*)
{
    if (!(style_ & NSWindowStyleMaskClosable)) return;  // Cocoa only beeps
    // The delegate can veto here only; close() does not ask it.
    if (auto* d = dynamic_cast<NSWindowDelegate*>(delegate_))
        if (!d->windowShouldClose(this)) return;
    close();
}

BOOL NSWindow::makeFirstResponder(NSResponder* responder)
{
    if (!detail::onMainThread("makeFirstResponder")) return NO;
    if (responder == firstResponder_) return YES;
    // Clicking into the field already being edited leaves its editing alone.
    if (editingField_ && responder == static_cast<NSResponder*>(editingField_) &&
        firstResponder_ == static_cast<NSResponder*>(fieldEditor_.get()))
        return YES;
    Ref<NSWindow> keep(this);
    // A responder that refuses to resign keeps the focus. Failures after this point leave the
    // window itself as first responder.
    if (firstResponder_ && !firstResponder_->resignFirstResponder()) return NO;
    if (!responder || responder == this) {
        firstResponder_ = this;
        return YES;
    }
    // The field editor is exempt because it is not added to the content view's tree. Responders
    // that are not views skip this test.
    if (auto* v = dynamic_cast<NSView*>(responder); v && v->window() != this && responder != fieldEditor_.get()) {
        detail::reportError("makeFirstResponder: a " + v->className() + " that is not in this window");
        firstResponder_ = this;
        return NO;
    }
    if (!responder->acceptsFirstResponder()) {
        firstResponder_ = this;
        return NO;
    }
    // Assigned before becomeFirstResponder so that an appkitBeginEditing call made inside it can
    // put the field editor here; success does not overwrite that.
    firstResponder_ = responder;
    if (!responder->becomeFirstResponder()) {
        firstResponder_ = this;
        return NO;
    }
    return YES;
}

NSTextView* NSWindow::fieldEditor(BOOL create, NSObject*)
{
    // One editor is made on first demand and reused for the window's fields. Passing NO for create
    // can return null.
    if (!fieldEditor_ && create) {
        fieldEditor_ = adopt(static_cast<NSTextView*>(NSTextView::alloc()->initWithFrame(NSZeroRect)));
        fieldEditor_->setFieldEditor(YES);
        fieldEditor_->appkitSetOwnerWindow(this);
    }
    return fieldEditor_;
}

void NSWindow::appkitBeginEditing(NSTextField* field)
{
    // Moving to another field first commits the previous one, which may send its action.
    if (editingField_ && editingField_ != field) appkitEndEditing();
    NSTextView* editor = fieldEditor(YES, field);
    Ref<NSString> text(field->stringValue());
    editor->setString(text);
    editor->setDelegate(field);
    // Keys the editor passes on go to the field, then up the field's own chain.
    editor->setNextResponder(field);
    editingField_ = field;
    // Set directly, so no resign or become calls are made for this change.
    firstResponder_ = editor;
}

void NSWindow::appkitEndEditing()
{
    if (!editingField_) return;
    // The action sent at the end may release the field or the window, so both are held until the
    // method returns.
    Ref<NSTextField> field(editingField_);
    Ref<NSWindow> keep(this);
    // The text must be taken while the editor still belongs to this field. The action goes last,
    // when the editing state is already cleared, so a handler can read the new value or begin
    // another edit.
    field->appkitTakeText(fieldEditor_->string());
    editingField_ = nullptr;
    fieldEditor_->setDelegate(nullptr);
    fieldEditor_->setNextResponder(nullptr);
    firstResponder_ = this;
    if (field->sendsActionOnEndEditing() && field->isEditable()) field->sendAction(field->action(), field->target());
}

void NSWindow::appkitAbortEditing()
{
    if (!editingField_) return;
    // Same teardown as appkitEndEditing, but the field keeps its old text and sends no action.
    editingField_ = nullptr;
    fieldEditor_->setDelegate(nullptr);
    fieldEditor_->setNextResponder(nullptr);
    firstResponder_ = this;
}

void NSWindow::appkitViewLeaving(NSView* view)
{
    // The focus test below skips the field editor, so a field being edited inside the subtree is
    // handled here. Its unsaved text is dropped.
    if (editingField_ && editingField_->isDescendantOf(view)) appkitAbortEditing();
    if (auto* v = dynamic_cast<NSView*>(firstResponder_); v && v != fieldEditor_.get() && v->isDescendantOf(view))
        firstResponder_ = this;
    if (initialFirstResponder_ && initialFirstResponder_->isDescendantOf(view)) initialFirstResponder_ = nullptr;
}

void NSWindow::endEditingFor(NSObject* object)
{
    if (!editingField_) return;
    // Null ends editing whatever the field; otherwise the object must be the edited field or the
    // editor itself.
    if (object && object != editingField_ && object != fieldEditor_.get()) return;
    appkitEndEditing();
}

namespace {
void collectCandidates(NSView* v, std::vector<NSView*>& out)
{
    if (v->appkitIsKeyViewCandidate()) out.push_back(v);
    // Descends even when the view itself is no candidate, so controls inside plain containers are
    // found.
    for (NSObject* o : *v->subviews()) collectCandidates(static_cast<NSView*>(o), out);
}
}  // namespace

void NSWindow::recalculateKeyViewLoop()
{
    if (!contentView_) return;
    std::vector<NSView*> ring;
    // Starts at the subviews, so the content view itself stays out of the ring.
    for (NSObject* o : *contentView_->subviews()) collectCandidates(static_cast<NSView*>(o), ring);
    // Y grows upwards, so the larger NSMaxY comes first. Tops of 200 at x 10, 200 at x 120 and 50
    // at x 0 sort in that order. Rows need exactly equal tops, and full ties keep tree order.
    std::stable_sort(ring.begin(), ring.end(), [](NSView* a, NSView* b) {
        NSRect ra = a->appkitFrameInWindow(), rb = b->appkitFrameInWindow();
        if (NSMaxY(ra) != NSMaxY(rb)) return NSMaxY(ra) > NSMaxY(rb);  // top to bottom
        return NSMinX(ra) < NSMinX(rb);                                 // then left to right
    });
    // The modulo closes the ring: with three views, index 2 links to 0. A lone view links to
    // itself.
    for (std::size_t i = 0; i < ring.size(); ++i) ring[i]->setNextKeyView(ring[(i + 1) % ring.size()]);
}

NSView* NSWindow::validKeyViewFrom(NSView* start, bool forward) const
{
    std::set<NSView*> seen;
    NSView* v = start;
    // Links can form a loop that never returns to the start, so each visited view is remembered.
    // The start is tested only when reached again, and can be returned if no other view qualifies.
    while (v && seen.insert(v).second) {
        v = forward ? v->nextKeyView() : v->previousKeyView();
        if (v && v->window() == this && v->canBecomeKeyView()) return v;
    }
    return nullptr;
}

void NSWindow::selectKeyViewFollowingView(NSView* view)
{
    if (NSView* next = validKeyViewFrom(view, true)) makeFirstResponder(next);
}

void NSWindow::selectKeyViewPrecedingView(NSView* view)
{
    if (NSView* previous = validKeyViewFrom(view, false)) makeFirstResponder(previous);
}

void NSWindow::selectNextKeyView(NSObject*)
{
    // During editing the first responder is the field editor, so the search starts from the field
    // instead. With the window as first responder the cast gives null and the initial responder is
    // tried.
    NSView* from = editingField_ ? editingField_ : dynamic_cast<NSView*>(firstResponder_);
    if (from) selectKeyViewFollowingView(from);
    else if (initialFirstResponder_ && initialFirstResponder_->canBecomeKeyView()) makeFirstResponder(initialFirstResponder_);
}

void NSWindow::selectPreviousKeyView(NSObject*)
{
    NSView* from = editingField_ ? editingField_ : dynamic_cast<NSView*>(firstResponder_);
    if (from) selectKeyViewPrecedingView(from);
    else if (initialFirstResponder_ && initialFirstResponder_->canBecomeKeyView()) makeFirstResponder(initialFirstResponder_);
}

NSButton* NSWindow::appkitButtonWithKeyEquivalent(const std::string& key) const
{
    if (!contentView_) return nullptr;
    std::vector<NSView*> stack{contentView_.get()};
    while (!stack.empty()) {
        NSView* v = stack.back();
        stack.pop_back();
        // A disabled or hidden button does not end the search, so a later one with the same key
        // can still answer.
        if (auto* b = dynamic_cast<NSButton*>(v);
            b && b->keyEquivalent() && b->keyEquivalent()->str() == key && b->isEnabled() && !b->isHiddenOrHasHiddenAncestor())
            return b;
        NSArray* subs = v->subviews();
        // Depth first in document order: push the subviews back to front.
        for (NSUInteger i = subs->count(); i > 0; --i) stack.push_back(static_cast<NSView*>(subs->objectAtIndex(i - 1)));
    }
    return nullptr;
}

void NSWindow::keyDown(NSEvent* event)
{
    std::string chars = event && event->charactersIgnoringModifiers() ? event->charactersIgnoringModifiers()->str() : "";
    if (chars == "\r" || chars == "\x03" || chars == "\x1b") {
        // Both "\r" and "\x03" look for a "\r" button. These keys stop here even when no button
        // matches.
        if (NSButton* b = appkitButtonWithKeyEquivalent(chars == "\x1b" ? "\x1b" : "\r")) b->performClick(this);
        return;
    }
    if (chars == "\t") return selectNextKeyView(this);
    // Shift-Tab arrives as this character, not as a tab.
    if (chars == "\x19") return selectPreviousKeyView(this);
    NSResponder::keyDown(event);
}

NSResponder* NSWindow::nextResponder() const
{
    // An explicit next_ replaces the window controller as the end of the chain.
    if (next_) return next_;
    return windowController_;
}

Ref<NSString> NSWindow::description()
{
    Ref<NSString> base = NSObject::description();
    return NSString::fromStd(base->str() + " '" + appkitName() + "'");
}

void NSWindow::dealloc()
{
    detail::windowFreed(this);
    // The view can outlive the window, and window() would otherwise return a freed pointer.
    if (contentView_) contentView_->appkitSetContentWindow(nullptr);
    contentView_ = nullptr;
    fieldEditor_ = nullptr;
    editingField_ = nullptr;
    super::dealloc();
}
