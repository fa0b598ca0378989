// Nibs: a full load connecting outlets, actions, delegates and key views in order; every nib
// fault in its own small nib, each refused whole; controllers loading lazily and freeing what
// they loaded; bundles found by identifier.
#include "appkit_fixture.h"

namespace {
// One list for the awake and load hooks of all classes below, so the order across objects can be
// compared. Tests that read it clear it before loading.
std::vector<std::string> gAwakeOrder;
}

// A text field that reports its waking by identifier. The identifier must therefore be set before
// awakeFromNib is called.
class AKTAwakeField : public NSTextField {
    NS_CLASS(AKTAwakeField, NSTextField)
    void awakeFromNib() override { gAwakeOrder.push_back(identifier()->str()); }
    // An outlet on an object of the nib and not on the owner; the "outlets" entry in the nib fills
    // it. The plain pointer does not keep the stepper alive.
    NSStepper* partner = nullptr;
};
NS_IMPLEMENT_CLASS(AKTAwakeField).outlet("partner", &AKTAwakeField::partner);

// Owner of the panel nib. It is also the text field's delegate, which the nib expresses as
// "delegate": "owner".
class AKTPanelController : public NSViewController, public NSTextFieldDelegate {
    NS_CLASS(AKTPanelController, NSViewController)
    void awakeFromNib() override { gAwakeOrder.push_back("owner"); }
    // A counter and not a flag, so that a second load would show.
    void viewDidLoad() override { ++viewDidLoads; }
    void valueAction(NSTextField*) {}
    void helpBtnAction(NSButton*) {}
    // Plain pointers: the controls are kept alive by the view tree.
    AKTAwakeField* valueField = nullptr;
    NSStepper* valueStepper = nullptr;
    NSPopUpButton* modePopUp = nullptr;
    NSButton* helpBtn = nullptr;
    // Outlets may also be counted references. These add an owner to the box, which must let go
    // along with the controller for the view count to return to its start.
    appkit::Ref<NSBox> separatorLine1;
    // The panel nib has no object for it, which is allowed because it is registered as optional.
    appkit::Ref<NSBox> separatorLine2;
    int viewDidLoads = 0;
};
// The names here are what the nib text refers to, and the member's type limits what may be
// connected. An outlet without the optional mark must be connected, or the load is refused.
NS_IMPLEMENT_CLASS(AKTPanelController)
    .outlet("valueField", &AKTPanelController::valueField)
    .outlet("valueStepper", &AKTPanelController::valueStepper)
    .outlet("modePopUp", &AKTPanelController::modePopUp)
    .outlet("helpBtn", &AKTPanelController::helpBtn)
    .outlet("separatorLine1", &AKTPanelController::separatorLine1, appkit::Optional)
    .outlet("separatorLine2", &AKTPanelController::separatorLine2, appkit::Optional)
    .action("valueAction:", &AKTPanelController::valueAction)
    .action("helpBtnAction:", &AKTPanelController::helpBtnAction);

// Owner of the dialog nib; its three hooks record when the controller calls them around the load.
class AKTNibDialog : public NSWindowController {
    NS_CLASS(AKTNibDialog, NSWindowController)
    void windowWillLoad() override { gAwakeOrder.push_back("windowWillLoad"); }
    void awakeFromNib() override { gAwakeOrder.push_back("awakeFromNib"); }
    void windowDidLoad() override { gAwakeOrder.push_back("windowDidLoad"); }
    void okAction(NSButton*) {}
    NSTextField* nameField = nullptr;
};
NS_IMPLEMENT_CLASS(AKTNibDialog).outlet("nameField", &AKTNibDialog::nameField).action("okAction:", &AKTNibDialog::okAction);

// Owner for the small nibs: one required outlet, one optional outlet of another type and one
// action taking a button. The faults are built around these three.
class AKTFaultOwner : public NSObject {
    NS_CLASS(AKTFaultOwner, NSObject)
    void okAction(NSButton*) {}
    NSButton* okBtn = nullptr;
    // Optional, so the other nibs can leave it out; the row that connects a button to it fails on
    // the type.
    NSTextField* label = nullptr;
};
NS_IMPLEMENT_CLASS(AKTFaultOwner)
    .outlet("okBtn", &AKTFaultOwner::okBtn)
    .outlet("label", &AKTFaultOwner::label, appkit::Optional)
    .action("okAction:", &AKTFaultOwner::okAction);

namespace akt {
namespace {

// One root view with six subviews. The first field names modePopUp and valueStepper, which come
// later in the text, so references can only be resolved once all objects exist. The pop-up's items
// are 0 One, 1 separator, 2 Three and 3 Four, so "selected": 3 is the last. The label has an id
// but no outlet.
constexpr const char* kPanelNib = R"({"nib": 1, "owner": "AKTPanelController", "objects": [
  {"class": "NSView", "outlet": "view", "frame": [0, 0, 200, 120], "views": [
    {"class": "AKTAwakeField", "outlet": "valueField", "frame": [10, 80, 80, 22], "stringValue": "5",
     "delegate": "owner", "action": "valueAction:", "nextKeyView": "modePopUp", "outlets": {"partner": "valueStepper"}},
    {"class": "NSStepper", "outlet": "valueStepper", "frame": [92, 80, 15, 22], "max": 100, "value": 70, "valueWraps": false},
    {"class": "NSPopUpButton", "outlet": "modePopUp", "frame": [10, 40, 100, 26],
     "items": ["One", "-", {"title": "Three", "tag": 3, "enabled": false}, "Four"], "selected": 3},
    {"class": "NSButton", "outlet": "helpBtn", "frame": [150, 10, 30, 30], "type": "switch", "state": 1, "action": "helpBtnAction:"},
    {"class": "NSBox", "outlet": "separatorLine1", "frame": [0, 70, 200, 1], "boxType": "separator"},
    {"class": "AKTAwakeField", "id": "label", "frame": [10, 10, 100, 17], "editable": false, "selectable": false,
     "textColor": "disabledControlTextColor"} ] } ] })";

// A window at the top instead of a view. It has no id, so its identifier has to come from
// elsewhere, and it names nameField as first responder before that field is described.
constexpr const char* kDialogNib = R"({"nib": 1, "owner": "AKTNibDialog", "objects": [
  {"class": "NSWindow", "outlet": "window", "title": "Dialog", "contentRect": [0, 0, 300, 100], "style": ["titled"],
   "initialFirstResponder": "nameField", "views": [
    {"class": "NSTextField", "outlet": "nameField", "frame": [20, 60, 200, 22]},
    {"class": "NSButton", "id": "okBtn", "frame": [200, 10, 80, 30], "title": "OK", "keyEquivalent": "return",
     "action": "okAction:"} ] } ] })";

class AppKitNibs : public AppKitTest {};

// Checks in one load what the nib text promises, then that releasing the controller frees it all.
TEST_F(AppKitNibs, LoadConnectsEverythingInOrderAndWakesTheOwnerLast)
{
    TempBundle bundle("akt.nibs.panel");
    bundle.addNib("PanelController_US", kPanelNib);
    // Opening makes the bundle known by its identifier, which the lookup below depends on.
    NSBundle* b = bundle.open();
    ASSERT_TRUE(b);
    EXPECT_EQ(NSBundle::bundleWithIdentifier("akt.nibs.panel"_ns), b);

    // Counted before the controller exists; the same number must be reached again after the inner
    // block.
    NSInteger viewsBefore = t::liveObjects("NSView");
    gAwakeOrder.clear();
    {
        // The initializer is inherited, so the result is cast back to the subclass. adopt takes
        // over the reference that alloc created.
        Ref<AKTPanelController> c = adopt(static_cast<AKTPanelController*>(
            AKTPanelController::alloc()->initWithNibName("PanelController_US"_ns, b)));
        EXPECT_FALSE(c->isViewLoaded()) << "loaded on the first view()";
        NSView* v = c->view();
        ASSERT_TRUE(v);
        // A second call gives the same view, and the count of 1 below shows that the nib was not
        // loaded again.
        EXPECT_EQ(c->view(), v);
        EXPECT_EQ(c->viewDidLoads, 1);
        // The two fields wake in the order of the nib text and the owner comes after them, so its
        // awakeFromNib can rely on objects that are ready. The label wakes too, though no outlet
        // points to it.
        EXPECT_EQ(gAwakeOrder, (std::vector<std::string>{"valueField", "label", "owner"}));

        ASSERT_TRUE(c->valueField && c->valueStepper && c->modePopUp && c->helpBtn && c->separatorLine1);
        EXPECT_FALSE(c->separatorLine2) << "an optional outlet left unconnected";
        EXPECT_EQ(c->valueField->identifier()->str(), "valueField") << "the id defaults to the outlet";
        EXPECT_EQ(c->valueField->partner, c->valueStepper) << "an object's own outlet";
        EXPECT_EQ(c->valueField->delegate(), c.get());
        // The nib gives an action but no target, so the owner becomes the target.
        EXPECT_EQ(c->valueField->target(), c.get());
        EXPECT_EQ(c->valueField->action(), SEL("valueAction:"));
        EXPECT_EQ(c->valueField->nextKeyView(), c->modePopUp);
        EXPECT_EQ(c->valueStepper->doubleValue(), 70) << "limits apply before the value";
        EXPECT_EQ(c->modePopUp->indexOfSelectedItem(), 3) << "items apply before the selection";
        EXPECT_TRUE(c->modePopUp->itemAtIndex(1)->isSeparatorItem());
        EXPECT_FALSE(c->modePopUp->itemAtIndex(2)->isEnabled());
        EXPECT_EQ(c->modePopUp->itemAtIndex(2)->tag(), 3);
        EXPECT_EQ(c->helpBtn->state(), NSOnState);
        EXPECT_EQ(c->separatorLine1->boxType(), NSBoxSeparator);
        // No outlet leads to the label, so it is taken from the view tree; it is the sixth
        // subview, index 5.
        auto* label = appkit::cast<NSTextField>(v->subviews()->objectAtIndex(5));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->textColor(), NSColor::disabledControlTextColor());
        EXPECT_FALSE(label->isEditable());
        // The root view and its six subviews. Controls and boxes are counted as views as well.
        EXPECT_EQ(t::liveObjects("NSView"), viewsBefore + 7);
    }
    EXPECT_EQ(t::liveObjects("NSView"), viewsBefore) << "the released controller leaves none of its views";
}

// Follows a window controller through loading, showing, closing and release.
TEST_F(AppKitNibs, WindowControllerLoadsFromItsOwnersBundleAroundAwakeFromNib)
{
    TempBundle bundle("akt.nibs.dialog");
    bundle.addNib("DialogController_US", kDialogNib);
    // The initializer takes a nib name and no bundle, so the nib is looked up in the bundle of the
    // owner's class. For a class linked into the program that is the main bundle.
    bundle.makeMain();
    NSInteger windowsBefore = t::liveObjects("NSWindow");
    gAwakeOrder.clear();
    {
        Ref<AKTNibDialog> d = adopt(static_cast<AKTNibDialog*>(AKTNibDialog::alloc()->initWithWindowNibName("DialogController_US"_ns)));
        EXPECT_FALSE(d->isWindowLoaded());
        // The first call to window() loads the nib, just as view() does for the other controller.
        NSWindow* w = d->window();
        ASSERT_TRUE(w);
        // One hook comes before the load and one after it; awakeFromNib falls between them because
        // the owner is woken as part of the load.
        EXPECT_EQ(gAwakeOrder, (std::vector<std::string>{"windowWillLoad", "awakeFromNib", "windowDidLoad"}));
        EXPECT_EQ(w->identifier()->str(), "DialogController_US") << "a window's identifier defaults to the nib name";
        EXPECT_EQ(w->windowController(), d.get());
        // The nib gives the size of the content. The title bar adds 22 to the height: 100 + 22 =
        // 122.
        EXPECT_TRUE(NSEqualRects(w->frame(), NSMakeRect(0, 0, 300, 122)));
        // The first responder named in the nib takes effect when the window is shown, so the field
        // is checked after this call.
        w->makeKeyAndOrderFront(nullptr);
        EXPECT_EQ(w->appkitEditingField(), d->nameField) << "the initial first responder takes the focus when shown";
        w->close();
        // Closing hides the window but does not free it; the controller still holds it until the
        // block ends.
        EXPECT_EQ(t::liveObjects("NSWindow"), windowsBefore + 1);
    }
    EXPECT_EQ(t::liveObjects("NSWindow"), windowsBefore);
}

// The controller remembers that its nib could not be loaded, so asking for the view again does not
// repeat the attempt or the message.
TEST_F(AppKitNibs, FailedNibLoadsNothingAndIsReportedOnce)
{
    TempBundle bundle("akt.nibs.missing");
    NSBundle* b = bundle.open();
    Ref<AKTPanelController> c = adopt(static_cast<AKTPanelController*>(AKTPanelController::alloc()->initWithNibName("Nowhere_US"_ns, b)));
    EXPECT_EQ(c->view(), nullptr);
    // Asked a second time on purpose: the check below accepts one error, not two.
    EXPECT_EQ(c->view(), nullptr);
    EXPECT_EQ(c->viewDidLoads, 0);
    expectOneError("nib 'Nowhere_US' (bundle akt.nibs.missing): no file " + bundle.resource("Nowhere_US.nib"));
}

// Each row is a nib with one fault. For each the loader must return false, leave owner and output
// array alone, free what it had built and report one error that names the place.
TEST_F(AppKitNibs, EveryFaultIsRefusedWholeWithItsReason)
{
    // A valid nib, and texts that replace one part of it.
    const std::string head = R"({"nib": 1, "owner": "AKTFaultOwner", "objects": [{"class": "NSView", "frame": [0, 0, 10, 10], "views": [)";
    // The button that satisfies the required outlet. Rows about another fault keep it, so that the
    // missing outlet is not what gets reported.
    const std::string ok = R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "action": "okAction:"})";
    const std::string tail = "]}]}";
    // Puts the given view texts into the root view. With ok first, an added view is views[1], as
    // in the message for the unknown class.
    auto with = [&](const std::string& views) { return head + views + tail; };
    struct Case {
        const char* name;
        std::string nib;
        // A part of the expected message; empty for the row that must load.
        std::string reason;
    };
    // The valid row comes first and proves that the frame around the faults is sound. The syntax
    // error is counted from 1: in the second line the brace is the 12th character. "duplicate id"
    // works because ok has taken okBtn as its default id, and "connected twice" gives its button
    // the id "second" to avoid that clash. In "cell count", 2 rows by 1 column need two cells, not
    // one.
    const Case cases[] = {
        {"valid", with(ok), ""},
        {"json syntax", "{\"nib\": 1,\n  \"owner\": }", "JSON error at line 2, column 12"},
        {"top key", R"({"nib": 1, "owner": "AKTFaultOwner", "objects": [], "extra": 0})", "unknown key 'extra' at the top"},
        {"version", R"({"nib": 2, "owner": "AKTFaultOwner", "objects": []})", "'nib' must be the format version 1"},
        {"owner kind", R"({"nib": 1, "owner": "NSWindowController", "objects": []})", "the owner is a AKTFaultOwner, not a NSWindowController"},
        {"unknown class", with(ok + R"(, {"class": "NSButon", "frame": [0, 0, 1, 1]})"), "objects[0].views[1]: unknown class 'NSButon'"},
        {"not a view", with(ok + R"(, {"class": "NSMenu"})"), "'NSMenu' in 'views' is not a view"},
        {"no frame", with(ok + R"(, {"class": "NSButton"})"), "a view needs a 'frame'"},
        {"unknown key", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "colour": "red"})"),
         "objects[0].views[0] (NSButton 'okBtn'): unknown key 'colour' for a NSButton"},
        {"wrong type", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "enabled": "yes"})"),
         "key 'enabled': must be true or false"},
        {"negative size", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, -1, 1]})"), "key 'frame': must be [x, y, width, height]"},
        {"undeclared outlet", with(ok + R"(, {"class": "NSButton", "outlet": "cancelBtn", "frame": [0, 0, 1, 1]})"),
         "the owner AKTFaultOwner has no outlet 'cancelBtn'"},
        {"outlet type", with(ok + R"(, {"class": "NSButton", "outlet": "label", "frame": [0, 0, 1, 1]})"),
         "the owner's outlet 'label' takes a NSTextField, not a NSButton"},
        {"connected twice", with(ok + ", " + R"({"class": "NSButton", "outlet": "okBtn", "id": "second", "frame": [0, 0, 1, 1]})"),
         "the owner's outlet 'okBtn' is connected twice"},
        {"required outlet", with(R"({"class": "NSButton", "frame": [0, 0, 1, 1]})"), "the owner's outlet 'okBtn' (NSButton) is not connected"},
        {"unresolved ref", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "nextKeyView": "nowhere"})"),
         "key 'nextKeyView': no object with the id 'nowhere'"},
        {"key view not a view", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "nextKeyView": "owner"})"),
         "key 'nextKeyView': the owner is not a view"},
        {"duplicate id", with(ok + R"(, {"class": "NSButton", "id": "okBtn", "frame": [0, 0, 1, 1]})"), "the id 'okBtn' is used twice"},
        {"unanswered action", with(R"({"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "action": "closeAction:"})"),
         "AKTFaultOwner does not answer 'closeAction:'"},
        {"sender type", with(ok + R"(, {"class": "NSTextField", "frame": [0, 0, 1, 1], "action": "okAction:"})"),
         "'okAction:' of AKTFaultOwner takes a NSButton sender"},
        {"separator selected", with(ok + R"(, {"class": "NSPopUpButton", "frame": [0, 0, 1, 1], "items": ["a", "-"], "selected": 1})"),
         "key 'selected': item 1 is a separator"},
        {"cell count", with(ok + R"(, {"class": "NSMatrix", "frame": [0, 0, 1, 1], "rows": 2, "columns": 1, "cells": [{"title": "a"}]})"),
         "1 cells for 2 x 1"},
        {"limits", with(ok + R"(, {"class": "NSStepper", "frame": [0, 0, 1, 1], "min": 5, "max": 1})"), "'min' is above 'max'"},
        {"style", R"({"nib": 1, "owner": "AKTFaultOwner", "objects": [{"class": "NSWindow", "contentRect": [0, 0, 1, 1], "style": ["miniaturizable"]}]})",
         "is not titled, closable or resizable"},
    };
    // One bundle serves all rows.
    TempBundle bundle("akt.nibs.faults");
    NSBundle* b = bundle.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the nib of the previous row under the same name, so the loader has to read the
        // file anew at each load.
        bundle.addNib("Fault", c.nib);
        // Counted before the owner is made, which is why the owner appears as the extra one below.
        NSInteger objectsBefore = t::liveObjects("NSObject");
        Ref<AKTFaultOwner> owner = adopt(AKTFaultOwner::alloc());
        Ref<NSArray> top;
        BOOL loaded = b->loadNibNamed("Fault"_ns, owner, &top);
        if (c.reason.empty()) {
            EXPECT_TRUE(loaded) << joined(t::errors());
            EXPECT_TRUE(owner->okBtn);
            // The checks below are for refused nibs.
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(owner->okBtn, nullptr) << "the owner is left untouched";
        EXPECT_FALSE(top);
        EXPECT_EQ(t::liveObjects("NSObject"), objectsBefore + 1) << "nothing of the nib stays alive (only the owner)";
        ASSERT_EQ(t::errors().size(), 1u) << joined(t::errors());
        // rfind with position 0 can match only at the start, so this tests for the prefix with the
        // nib name and the bundle identifier.
        EXPECT_EQ(t::errors()[0].rfind("nib 'Fault' (bundle akt.nibs.faults): ", 0), 0u) << t::errors()[0];
        EXPECT_NE(t::errors()[0].find(c.reason), std::string::npos) << t::errors()[0];
        // The size check above expects one error, so the errors of this row must not reach the
        // next.
        t::clearErrors();
    }
}

// A missing image is milder than the faults above: it is reported, but the objects are still built
// and connected.
TEST_F(AppKitNibs, MissingImageIsAnErrorButTheNibStillLoads)
{
    TempBundle bundle("akt.nibs.images");
    // The PNG signature and an IHDR chunk of 3 × 2 pixels are all the stand-in reads.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x03\0\0\0\x02", 24);
    // The string is built with its length given, because its zero bytes would otherwise end it
    // early: 8 bytes of signature, 4 of chunk length, 4 of chunk type and 4 each for width and
    // height make 24.
    bundle.write("Contents/Resources/logo.png", png);
    // Images are named without an extension; "logo" finds logo.png in the resources.
    bundle.addNib("Images", R"({"nib": 1, "owner": "AKTFaultOwner", "objects": [{"class": "NSView", "frame": [0, 0, 10, 10], "views": [
        {"class": "NSButton", "outlet": "okBtn", "frame": [0, 0, 1, 1], "image": "logo"},
        {"class": "NSImageView", "frame": [0, 0, 1, 1], "image": "missing"}]}]})");
    Ref<AKTFaultOwner> owner = adopt(AKTFaultOwner::alloc());
    Ref<NSArray> top;
    ASSERT_TRUE(bundle.open()->loadNibNamed("Images"_ns, owner, &top));
    expectOneError("no image resource 'missing'");
    ASSERT_TRUE(owner->okBtn->image());
    // The size comes from the width and height in the file, not from the button's frame of 1 by 1.
    EXPECT_TRUE(NSEqualSizes(owner->okBtn->image()->size(), NSMakeSize(3, 2)));
    EXPECT_EQ(owner->okBtn->image()->sourcePath(), bundle.resource("logo.png"));
}

// Looks one bundle up before and after it is opened, by identifier and by path, and then its
// resources.
TEST_F(AppKitNibs, BundlesAreFoundByIdentifierAndResourcesByName)
{
    TempBundle bundle("akt.nibs.lookup");
    bundle.write("Contents/Resources/help.html", "<p>");
    EXPECT_EQ(NSBundle::bundleWithIdentifier("akt.nibs.lookup"_ns), nullptr) << "only opened bundles are found";
    NSBundle* b = bundle.open();
    ASSERT_TRUE(b);
    // Compared by address: the path leads to the same object that open returned, not to a second
    // one for the same folder.
    EXPECT_EQ(NSBundle::bundleWithPath(NSString::fromStd(bundle.path())), b) << "an opened bundle is remembered";
    EXPECT_EQ(NSBundle::bundleWithIdentifier("akt.nibs.lookup"_ns), b);
    EXPECT_EQ(b->bundleName()->str(), "Test");
    EXPECT_EQ(b->pathForResource("help"_ns, "html"_ns)->str(), bundle.resource("help.html"));
    // Name and extension must both match, so the existing help.html is no answer to a request for
    // a pdf. A missing resource gives null.
    EXPECT_EQ(b->pathForResource("help"_ns, "pdf"_ns), nullptr);
    EXPECT_EQ(NSBundle::bundleWithPath("/no/such/folder"_ns), nullptr);
    EXPECT_EQ(NSBundle::bundleForClass(AKTFaultOwner::classObject()), NSBundle::mainBundle())
        << "a class linked into the program belongs to the main bundle";
}

}  // namespace
}  // namespace akt
