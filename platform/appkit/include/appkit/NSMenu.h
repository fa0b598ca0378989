// NSMenu, NSMenuItem and NSPopUpButton.
//
// Real menus pop up and track. These are lists of items (retained by their menu; a pop-up retains
// its menu). A missing item's index is -1. autoenablesItems is recorded but never applied, and
// there are no context menus.
// A pop-up's selection follows its item, whatever is inserted or removed around it. setMenu, or
// removing the selected item, selects item 0 (-1 when empty); the first item added to an empty
// pop-up is selected. Selecting turns the item's state on and the previous item's off. The
// pop-up's number value is the selected index. A user choice selects the item, then sends the
// item's action (to the item's target) if it has one, else the pop-up's.
#pragma once

#include "appkit/NSButton.h"

class NSMenu;
class NSPopUpButton;

class APPKIT_API NSMenuItem : public NSObject {
    NS_CLASS(NSMenuItem, NSObject)

    static appkit::Ref<NSMenuItem> separatorItem();
    NSMenuItem* initWithTitle(NSString* title, SEL action, NSString* keyEquivalent);
    NSObject* init() override { return initWithTitle(""_ns, SEL(), ""_ns); }

    NSString* title() const { return title_; }
    void setTitle(NSString* title) { title_ = title; }
    NSInteger tag() const { return tag_; }
    void setTag(NSInteger tag) { tag_ = tag; }
    NSInteger state() const { return state_; }
    void setState(NSInteger state) { state_ = state; }
    BOOL isEnabled() const { return enabled_; }
    void setEnabled(BOOL enabled) { enabled_ = enabled; }
    BOOL isSeparatorItem() const { return separator_; }
    SEL action() const { return action_; }
    void setAction(SEL action) { action_ = action; }
    NSObject* target() const { return target_; }
    void setTarget(NSObject* target) { target_ = target; }
    NSString* keyEquivalent() const { return keyEquivalent_; }
    NSMenu* menu() const { return menu_; }

    // Stand-in internals.
    void appkitSetMenu(NSMenu* menu) { menu_ = menu; }

private:
    appkit::Ref<NSString> title_;
    appkit::Ref<NSString> keyEquivalent_;
    NSInteger tag_ = 0;
    NSInteger state_ = NSOffState;
    bool enabled_ = true;
    bool separator_ = false;
    SEL action_;
    NSObject* target_ = nullptr;
    NSMenu* menu_ = nullptr;
};

class APPKIT_API NSMenu : public NSObject {
    NS_CLASS(NSMenu, NSObject)

    NSMenu* initWithTitle(NSString* title);
    NSObject* init() override { return initWithTitle(""_ns); }
    NSString* title() const { return title_; }

    NSMenuItem* insertItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent, NSInteger index);
    NSMenuItem* addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent);
    void addItem(NSMenuItem* item);
    void insertItem(NSMenuItem* item, NSInteger index);
    void removeItemAtIndex(NSInteger index);
    void removeItem(NSMenuItem* item);
    void removeAllItems();
    NSInteger numberOfItems() const;
    NSArray* itemArray() const;
    NSMenuItem* itemAtIndex(NSInteger index) const;
    NSInteger indexOfItem(NSMenuItem* item) const;
    BOOL autoenablesItems() const { return autoenables_; }
    void setAutoenablesItems(BOOL v) { autoenables_ = v; }
    void dealloc() override;

    // Stand-in internals: the pop-up that shows this menu, told of insertions and removals.
    void appkitSetPopUp(NSPopUpButton* p) { popUp_ = p; }

private:
    appkit::Ref<NSString> title_;
    appkit::Ref<NSMutableArray> items_;
    bool autoenables_ = true;
    NSPopUpButton* popUp_ = nullptr;
};

class APPKIT_API NSPopUpButton : public NSButton {
    NS_CLASS(NSPopUpButton, NSButton)

    NSPopUpButton* initWithFrame(NSRect frame, BOOL pullsDown);
    NSView* initWithFrame(NSRect frame) override;

    NSMenu* menu() const { return menu_; }
    void setMenu(NSMenu* menu);
    void addItemWithTitle(NSString* title);
    void insertItemWithTitle(NSString* title, NSInteger index);
    void removeItemAtIndex(NSInteger index);
    void removeAllItems();
    NSArray* itemArray() const;
    NSInteger numberOfItems() const;
    NSMenuItem* itemAtIndex(NSInteger index) const;
    NSInteger indexOfItem(NSMenuItem* item) const;
    void selectItemAtIndex(NSInteger index);
    void selectItem(NSMenuItem* item);
    NSInteger indexOfSelectedItem() const;
    NSMenuItem* selectedItem() const { return selected_; }

    double doubleValue() override { return static_cast<double>(indexOfSelectedItem()); }
    void setDoubleValue(double value) override { selectItemAtIndex(static_cast<NSInteger>(value)); }
    void performClick(NSObject* sender) override;
    void mouseDown(NSEvent* event) override;
    void dealloc() override;

    // Stand-in internals.
    void appkitItemAdded(NSMenuItem* item);
    void appkitItemRemoved(NSMenuItem* item);
    // The user's choice of an item: select it, then send the item's action or the pop-up's.
    void appkitChoose(NSMenuItem* item);

private:
    appkit::Ref<NSMenu> menu_;
    NSMenuItem* selected_ = nullptr;
    bool pullsDown_ = false;
};
