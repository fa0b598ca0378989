// NSResponder's event passing and NSView's tree, frames and key-view links.
#include "Internal.h"
#include "appkit/AppKit.h"

using namespace appkit;

// Passes events up the responder chain and keeps the view tree consistent. Parents hold children
// in subviews_ and children point back through superview_, so both sides must change together.
// Only the root of a tree has its contentWindow_ read, and window() finds it by climbing. Removing
// or hiding a view therefore notifies the window first, while that climb still reaches it.
// Key-view links are recorded at both ends so that a dying view can unhook itself.
NS_IMPLEMENT_CLASS(NSResponder);
NS_IMPLEMENT_CLASS(NSView);

void NSResponder::keyDown(NSEvent* e)
{
    if (NSResponder* n = nextResponder()) n->keyDown(e);
}
void NSResponder::keyUp(NSEvent* e)
{
    if (NSResponder* n = nextResponder()) n->keyUp(e);
}
void NSResponder::mouseDown(NSEvent* e)
{
    if (NSResponder* n = nextResponder()) n->mouseDown(e);
}
void NSResponder::mouseUp(NSEvent* e)
{
    if (NSResponder* n = nextResponder()) n->mouseUp(e);
}

NSView* NSView::initWithFrame(NSRect frame)
{
    frame_ = frame;
    // An existing array is kept, so initialising again does not drop the subviews.
    if (!subviews_) subviews_ = NSMutableArray::array();
    return this;
}

NSArray* NSView::subviews() const
{
    if (subviews_) return subviews_;
    // Views without children share one immortal empty array, which lets callers iterate without a
    // null check.
    static NSArray* empty = [] {
        NSArray* a = NSArray::alloc();
        a->appkitMakeImmortal();
        return a;
    }();
    return empty;
}

void NSView::setFrameOrigin(NSPoint origin) { setFrame({origin, frame_.size}); }
void NSView::setFrameSize(NSSize size) { setFrame({frame_.origin, size}); }

void NSView::addSubview(NSView* view)
{
    if (!view || !detail::onMainThread("addSubview")) return;
    // isDescendantOf(view) is true when view is an ancestor of this one. Accepting it would form a
    // cycle, and the climbs through superview_ would never end.
    if (view == this || isDescendantOf(view)) {
        detail::reportError("addSubview: a view cannot contain itself or an ancestor");
        return;
    }
    // Leaving the old parent may drop the last reference, so this one bridges the gap until the
    // new array holds the view.
    Ref<NSView> keep(view);
    if (view->superview_) view->removeFromSuperview();
    if (!subviews_) subviews_ = NSMutableArray::array();
    subviews_->addObject(view);
    view->superview_ = this;
}

void NSView::leaveWindowState()
{
    if (NSWindow* w = window()) w->appkitViewLeaving(this);
}

void NSView::removeFromSuperview()
{
    if (!superview_) return;
    // Must come before superview_ is cleared, because window() climbs through it.
    leaveWindowState();
    Ref<NSView> keep(this);
    NSView* parent = superview_;
    superview_ = nullptr;
    parent->subviews_->removeObject(this);
}

BOOL NSView::isDescendantOf(const NSView* view) const
{
    // A view counts as its own descendant.
    for (const NSView* v = this; v; v = v->superview_)
        if (v == view) return YES;
    return NO;
}

NSWindow* NSView::window() const
{
    const NSView* v = this;
    while (v->superview_) v = v->superview_;
    return v->contentWindow_;
}

void NSView::setHidden(BOOL hidden)
{
    if (hidden && !hidden_) leaveWindowState();
    hidden_ = hidden;
}

BOOL NSView::isHiddenOrHasHiddenAncestor() const
{
    for (const NSView* v = this; v; v = v->superview_)
        if (v->hidden_) return YES;
    return NO;
}

void NSView::setNextKeyView(NSView* view)
{
    // The old target forgets this view first, so previousKeyViews_ lists only views that still
    // point at it.
    if (nextKeyView_) std::erase(nextKeyView_->previousKeyViews_, this);
    nextKeyView_ = view;
    if (view) view->previousKeyViews_.push_back(this);
}

// Several views may name the same next view; the latest link wins.
NSView* NSView::previousKeyView() const { return previousKeyViews_.empty() ? nullptr : previousKeyViews_.back(); }

BOOL NSView::canBecomeKeyView() { return acceptsFirstResponder() && !isHiddenOrHasHiddenAncestor(); }

NSResponder* NSView::nextResponder() const
{
    // An explicit next_ overrides the tree order of superview, then window.
    if (next_) return next_;
    if (superview_) return superview_;
    return contentWindow_;
}

NSRect NSView::appkitFrameInWindow() const
{
    // Origins add up along the ancestors. A view at (5,5) in a parent at (10,20) in a content view
    // at (3,4) sums to (18,29), and taking off the root's (3,4) gives (15,25).
    NSRect r = frame_;
    for (const NSView* v = superview_; v; v = v->superview_) {
        r.origin.x += v->frame_.origin.x;
        r.origin.y += v->frame_.origin.y;
    }
    // A content view sits at the window's origin whatever its own frame says.
    const NSView* root = this;
    while (root->superview_) root = root->superview_;
    if (root->contentWindow_) {
        r.origin.x -= root->frame_.origin.x;
        r.origin.y -= root->frame_.origin.y;
    }
    return r;
}

void NSView::dealloc()
{
    if (subviews_) {
        // Children held elsewhere can outlive this view, so their back pointers are cleared.
        for (NSObject* o : *subviews_) static_cast<NSView*>(o)->superview_ = nullptr;
        subviews_ = nullptr;
    }
    setNextKeyView(nullptr);
    // Walks a copy, since each setNextKeyView call erases an entry from previousKeyViews_.
    for (NSView* v : std::vector<NSView*>(previousKeyViews_)) v->setNextKeyView(nullptr);
    previousKeyViews_.clear();
    layer_ = nullptr;
    identifier_ = nullptr;
    super::dealloc();
}
