// Views and windows: frames, the view tree, key windows, closing, the key-view loop and the
// main screen.
#include "appkit_fixture.h"

// Answers and records closing. The allow switch decides windowShouldClose, asked counts how often
// the question came, and closed lists the windows in the order their will-close notices arrived.
class AKTWindowDelegate : public NSObject, public NSWindowDelegate {
    NS_CLASS(AKTWindowDelegate, NSObject)
    BOOL windowShouldClose(NSWindow*) override
    {
        ++asked;
        return allow;
    }
    // The notification's object is the window that is closing, and its identifier is stored so
    // that no reference to it is needed later.
    void windowWillClose(NSNotification* n) override { closed.push_back(static_cast<NSWindow*>(n->object())->identifier()->str()); }
    bool allow = true;
    int asked = 0;
    std::vector<std::string> closed;
};
NS_IMPLEMENT_CLASS(AKTWindowDelegate);

namespace akt {
namespace {

class AppKitViews : public AppKitTest {};

TEST_F(AppKitViews, FramesNestInWindowCoordinatesAndOnlyTheContentViewFollowsTheWindow)
{
    Ref<NSWindow> w = makeWindow("frames", NSMakeRect(100, 200, 300, 150));
    EXPECT_TRUE(NSEqualRects(w->frame(), NSMakeRect(100, 200, 300, 172))) << "a titled window adds a 22-point title bar";
    NSView* content = w->contentView();
    EXPECT_TRUE(NSEqualRects(content->frame(), NSMakeRect(0, 0, 300, 150)));
    NSView* group = addView<NSView>(content, "group", NSMakeRect(10, 20, 200, 100));
    NSView* inner = addView<NSView>(group, "inner", NSMakeRect(5, 7, 50, 30));
    // Offsets add up along the superviews: 10 + 5 across and 20 + 7 up, while the size stays 50 by
    // 30.
    EXPECT_TRUE(NSEqualRects(inner->appkitFrameInWindow(), NSMakeRect(15, 27, 50, 30)));
    EXPECT_EQ(inner->window(), w.get());
    EXPECT_EQ(inner->nextResponder(), group);
    EXPECT_EQ(content->nextResponder(), w.get());

    // setFrame takes the outer frame, so the 22-point title bar comes off the height: 322 leaves
    // 300 for the content view.
    w->setFrame(NSMakeRect(0, 0, 400, 322), YES, YES);
    EXPECT_TRUE(w->appkitLastSetFrameDisplay() && w->appkitLastSetFrameAnimate()) << "the flags are recorded";
    EXPECT_TRUE(NSEqualRects(content->frame(), NSMakeRect(0, 0, 400, 300)));
    EXPECT_TRUE(NSEqualRects(group->frame(), NSMakeRect(10, 20, 200, 100))) << "subviews keep their frames";

    // Without a title bar the frame equals the content rectangle.
    Ref<NSWindow> plain = makeWindow("plain", NSMakeRect(0, 0, 50, 40), NSWindowStyleMaskBorderless);
    EXPECT_TRUE(NSEqualRects(plain->frame(), NSMakeRect(0, 0, 50, 40)));
}

TEST_F(AppKitViews, SubviewsAreRetainedByTheirSuperview)
{
    NSInteger before = t::liveObjects("NSView");
    {
        Ref<NSView> root = adopt(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 100, 100)));
        NSView* a = addView<NSView>(root, "a", NSMakeRect(0, 0, 10, 10));
        addView<NSTextField>(a, "b", NSMakeRect(0, 0, 10, 10));
        // The count for a class includes its subclasses: root, a and the text field b make three.
        EXPECT_EQ(t::liveObjects("NSView"), before + 3);
        // Only the superview held a, so a and the b inside it are freed here and the pointer a
        // must not be used again.
        a->removeFromSuperview();
        EXPECT_EQ(t::liveObjects("NSView"), before + 1) << "a removed subtree with no other owner is freed";
        NSView* c = addView<NSView>(root, "c", NSMakeRect(0, 0, 10, 10));
        // root already contains c, so adding it below c would make the two retain each other. The
        // call is refused, and the final count shows that both are freed.
        c->addSubview(root);
        expectOneError("cannot contain itself or an ancestor");
    }
    EXPECT_EQ(t::liveObjects("NSView"), before);
}

TEST_F(AppKitViews, KeyWindowIsTheLastShownAndFallsBackWhenItHides)
{
    Ref<NSWindow> a = makeWindow("a");
    Ref<NSWindow> b = makeWindow("b");
    EXPECT_EQ(NSApp->keyWindow(), nullptr);
    a->makeKeyAndOrderFront(nullptr);
    b->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(NSApp->keyWindow(), b.get());
    EXPECT_TRUE(b->isKeyWindow());
    // Changes the key window without showing anything, so the history at the end has no entry for
    // it.
    a->makeKeyWindow();
    EXPECT_EQ(NSApp->keyWindow(), a.get());
    a->orderOut(nullptr);
    EXPECT_EQ(NSApp->keyWindow(), b.get()) << "the previous key window takes over";
    EXPECT_EQ(t::visibleWindows(), (std::vector<NSWindow*>{b.get()}));
    b->close();
    EXPECT_EQ(NSApp->keyWindow(), nullptr);
    // Closing is recorded as "hidden", just like ordering out.
    EXPECT_EQ(t::windowHistory(), (std::vector<std::string>{"shown a", "shown b", "hidden a", "hidden b"}));
}

TEST_F(AppKitViews, ClosingAsksTheDelegateAndPostsWillClose)
{
    Ref<AKTWindowDelegate> d = adopt(AKTWindowDelegate::alloc());
    Ref<NSWindow> w = makeWindow("closable", NSMakeRect(0, 0, 100, 100), NSWindowStyleMaskTitled | NSWindowStyleMaskClosable);
    // The default style of makeWindow lacks the closable flag, which is what the refusal below
    // depends on.
    Ref<NSWindow> fixed = makeWindow("fixed");
    w->setDelegate(d);
    fixed->setDelegate(d);
    w->makeKeyAndOrderFront(nullptr);
    fixed->makeKeyAndOrderFront(nullptr);

    d->allow = false;
    w->performClose(nullptr);
    EXPECT_TRUE(w->isVisible()) << "the delegate refused";
    d->allow = true;
    w->performClose(nullptr);
    EXPECT_FALSE(w->isVisible());
    fixed->performClose(nullptr);
    EXPECT_TRUE(fixed->isVisible()) << "performClose needs the closable style";
    // Both questions came from w, once refused and once allowed. For the window without the
    // closable style the delegate was not even asked.
    EXPECT_EQ(d->asked, 2);
    // Ordering out a visible window also posts the will-close notice, so "fixed" appears in closed
    // although it was never closed. The second call finds it hidden already.
    fixed->orderOut(nullptr);
    fixed->orderOut(nullptr);
    EXPECT_EQ(d->closed, (std::vector<std::string>{"closable", "fixed"})) << "ordering out a hidden window posts nothing";
    // The one remaining reference is the test's own.
    EXPECT_EQ(w->retainCount(), 1u) << "close never releases the window";
}

TEST_F(AppKitViews, KeyViewLoopRingsTopToBottomThenLeftToRightAndTabSkipsWhatCannotTakeIt)
{
    Ref<NSWindow> w = makeWindow("loop", NSMakeRect(0, 0, 400, 300));
    NSView* c = w->contentView();
    // Laid out out of order: the ring must follow the window frames.
    NSTextField* lowRight = addView<NSTextField>(c, "lowRight", NSMakeRect(200, 20, 100, 22));
    NSTextField* top = addView<NSTextField>(c, "top", NSMakeRect(20, 250, 100, 22));
    NSView* group = addView<NSView>(c, "group", NSMakeRect(0, 100, 400, 100));
    // Its y of 50 is relative to the group at 100, so in the window it sits at 150, between top at
    // 250 and the low pair at 20. Sorting by its own frame alone could not be told from this if it
    // lay outside a group.
    NSTextField* middle = addView<NSTextField>(group, "middle", NSMakeRect(20, 50, 100, 22));
    NSTextField* lowLeft = addView<NSTextField>(c, "lowLeft", NSMakeRect(20, 20, 100, 22));
    NSTextField* label = addView<NSTextField>(c, "label", NSMakeRect(20, 200, 100, 22));
    // Neither editable nor selectable, the label stays out of the ring although it lies between
    // top and middle.
    label->setEditable(NO);
    label->setSelectable(NO);
    addView<NSButton>(c, "button", NSMakeRect(300, 250, 80, 30));

    w->recalculateKeyViewLoop();
    EXPECT_EQ(top->nextKeyView(), middle);
    EXPECT_EQ(middle->nextKeyView(), lowLeft);
    EXPECT_EQ(lowLeft->nextKeyView(), lowRight);
    EXPECT_EQ(lowRight->nextKeyView(), top) << "a ring";

    w->makeKeyAndOrderFront(nullptr);
    ASSERT_TRUE(w->makeFirstResponder(top));
    // Done after the ring was built, so its links still lead through middle and lowLeft. Skipping
    // them is therefore decided when Tab is pressed: from top past both to lowRight, and back the
    // same way.
    middle->setEnabled(NO);
    lowLeft->setHidden(YES);
    EXPECT_TRUE(t::perform(t::key("tab")));
    // Asks for the field being edited, because the first responder itself is the field editor and
    // not the field.
    EXPECT_EQ(w->appkitEditingField(), lowRight) << "disabled and hidden fields are skipped";
    EXPECT_TRUE(t::perform(t::key("backtab")));
    EXPECT_EQ(w->appkitEditingField(), top);
    w->close();
}

TEST_F(AppKitViews, MainScreenDefaultsCanBeChangedAndRemoved)
{
    ASSERT_TRUE(NSScreen::mainScreen());
    EXPECT_TRUE(NSEqualRects(NSScreen::mainScreen()->frame(), NSMakeRect(0, 0, 1920, 1080)));
    EXPECT_TRUE(NSEqualRects(NSScreen::mainScreen()->visibleFrame(), NSMakeRect(0, 0, 1920, 1057)));
    t::setMainScreen(NSMakeRect(0, 0, 1280, 800), NSMakeRect(0, 0, 1280, 777));
    EXPECT_EQ(NSWidth(NSScreen::mainScreen()->frame()), 1280);
    t::removeMainScreen();
    EXPECT_EQ(NSScreen::mainScreen(), nullptr);
    EXPECT_EQ(NSScreen::screens()->count(), 0u);
    // Brings the default screen back even after it was removed, so later tests do not inherit the
    // change.
    t::reset();
    ASSERT_TRUE(NSScreen::mainScreen());
    EXPECT_EQ(NSWidth(NSScreen::mainScreen()->frame()), 1920);
}

TEST_F(AppKitViews, LayersRetainTheirColourAndCursorsStayCurrentUntilReplaced)
{
    NSInteger colours = t::liveColors();
    Ref<NSView> v = adopt(NSView::alloc()->initWithFrame(NSMakeRect(0, 0, 10, 10)));
    {
        Ref<CALayer> layer = CALayer::layer();
        CGColorRef grey = CGColorCreateGenericGray(0.9, 1.0);
        layer->setBackgroundColor(grey);
        // Gives up the reference from the Create call. The colour now lives only through the
        // layer, and the layer in turn only through the view once this block ends.
        CGColorRelease(grey);
        v->setWantsLayer(YES);
        v->setLayer(layer);
    }
    EXPECT_EQ(t::liveColors(), colours + 1) << "the layer keeps the colour";
    // The components are the grey value and then alpha. The pointer belongs to the colour, so it
    // is read before the view is let go.
    const CGFloat* c = CGColorGetComponents(v->layer()->backgroundColor());
    EXPECT_EQ(c[0], 0.9);
    EXPECT_EQ(c[1], 1.0);
    v = nullptr;
    EXPECT_EQ(t::liveColors(), colours) << "freed with the view and its layer";

    TempBundle bundle("akt.cursor");
    // The length is given explicitly because the data contains zero bytes, at which a plain C
    // string would end.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x10\0\0\0\x10", 24);
    bundle.write("arrow.png", png);
    // The same start with extra bytes behind it, so the two images have different contents and
    // different hashes.
    bundle.write("other.png", png + "different");
    auto cursor = [&](const char* file, NSPoint hot) {
        Ref<NSImage> img = adopt(NSImage::alloc()->initWithContentsOfFile(NSString::fromStd(bundle.path() + "/" + file)));
        return adopt(NSCursor::alloc()->initWithImage(img, hot));
    };
    // A failed initializer returns null, and adopting that gives an empty Ref that tests as false.
    EXPECT_FALSE(adopt(NSCursor::alloc()->initWithImage(nullptr, NSZeroPoint)));
    EXPECT_FALSE(adopt(NSImage::alloc()->initWithContentsOfFile("/no/such.png"_ns)));
    NSInteger cursors = t::liveObjects("NSCursor");
    // The Ref returned by the lambda is a temporary that ends with this statement, so the cursor
    // survives only because set() keeps it.
    cursor("arrow.png", NSMakePoint(1, 2))->set();
    // Held as a value, so the hash can still be compared after the cursor has been replaced.
    t::CursorState first = t::currentCursor();
    EXPECT_TRUE(first.set);
    EXPECT_TRUE(NSEqualPoints(first.hotSpot, NSMakePoint(1, 2)));
    EXPECT_EQ(t::liveObjects("NSCursor"), cursors + 1) << "the current cursor is kept";
    cursor("other.png", NSMakePoint(8, 8))->set();
    EXPECT_NE(t::currentCursor().imageHash, first.imageHash);
    EXPECT_EQ(t::liveObjects("NSCursor"), cursors + 1) << "the replaced one is freed";
}

}  // namespace
}  // namespace akt
