// NSMenu, NSMenuItem and NSPopUpButton with its selection that follows the item.
#include "Internal.h"
#include "appkit/AppKit.h"

using namespace appkit;
using appkit::detail::reportError;

// Keeps menus, their items and an optional pop-up button consistent with each other. Insertions go
// through NSMenu::insertItem() and removals through removeItemAtIndex(), which update the array,
// then the item's back link, and only then tell the pop-up. The button holds its selection as an
// item, not an index, so it survives insertions and removals around it. Links from item to menu
// and from menu to pop-up are cleared when their target is freed.
NS_IMPLEMENT_CLASS(NSMenuItem);
NS_IMPLEMENT_CLASS(NSMenu);
NS_IMPLEMENT_CLASS(NSPopUpButton);

// ---- NSMenuItem ------------------------------------------------------------------------------

Ref<NSMenuItem> NSMenuItem::separatorItem()
{
    NSMenuItem* item = alloc()->initWithTitle(""_ns, SEL(), ""_ns);
    item->separator_ = true;
    item->enabled_ = false;
    return adopt(item);
}

NSMenuItem* NSMenuItem::initWithTitle(NSString* title, SEL action, NSString* keyEquivalent)
{
    title_ = title ? title : ""_ns;
    action_ = action;
    keyEquivalent_ = keyEquivalent ? keyEquivalent : ""_ns;
    return this;
}

// ---- NSMenu ----------------------------------------------------------------------------------

NSMenu* NSMenu::initWithTitle(NSString* title)
{
    title_ = title ? title : ""_ns;
    items_ = NSMutableArray::array();
    return this;
}

NSInteger NSMenu::numberOfItems() const { return items_ ? static_cast<NSInteger>(items_->count()) : 0; }

NSArray* NSMenu::itemArray() const
{
    // A menu made without initWithTitle() may have no array yet, so it is created on first need.
    // Callers get the live array, which shows later changes.
    if (!items_) const_cast<NSMenu*>(this)->items_ = NSMutableArray::array();
    return items_;
}

NSMenuItem* NSMenu::insertItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent, NSInteger index)
{
    Ref<NSMenuItem> item = adopt(NSMenuItem::alloc()->initWithTitle(title, action, keyEquivalent));
    insertItem(item, index);
    // insertItem() returns nothing, so the item's menu tells whether it was accepted; for a
    // refused item the result is null.
    return item->menu() == this ? item.get() : nullptr;
}

NSMenuItem* NSMenu::addItemWithTitle(NSString* title, SEL action, NSString* keyEquivalent)
{
    return insertItemWithTitle(title, action, keyEquivalent, numberOfItems());
}

void NSMenu::addItem(NSMenuItem* item) { insertItem(item, numberOfItems()); }

void NSMenu::insertItem(NSMenuItem* item, NSInteger index)
{
    if (!item) {
        reportError("insertItem: nil item");
        return;
    }
    if (item->menu()) {
        reportError("insertItem: the item '" + item->title()->str() + "' is already in a menu");
        return;
    }
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > numberOfItems()) {
        reportError("insertItem at " + std::to_string(index) + " beyond " + std::to_string(numberOfItems()) + " items");
        return;
    }
    itemArray();
    items_->insertObject(item, static_cast<NSUInteger>(index));
    item->appkitSetMenu(this);
    // Comes last because the pop-up may select the item, and selectItem() refuses one the menu
    // does not yet hold.
    if (popUp_) popUp_->appkitItemAdded(item);
}

NSMenuItem* NSMenu::itemAtIndex(NSInteger index) const
{
    if (index < 0 || index >= numberOfItems()) {
        reportError("itemAtIndex " + std::to_string(index) + " beyond " + std::to_string(numberOfItems()) + " items");
        return nullptr;
    }
    return static_cast<NSMenuItem*>(items_->objectAtIndex(static_cast<NSUInteger>(index)));
}

NSInteger NSMenu::indexOfItem(NSMenuItem* item) const
{
    if (!items_ || !item) return -1;
    NSUInteger i = items_->indexOfObject(item);
    return i == NSUInteger(NSNotFound) ? -1 : static_cast<NSInteger>(i);
}

void NSMenu::removeItemAtIndex(NSInteger index)
{
    if (index < 0 || index >= numberOfItems()) {
        reportError("removeItemAtIndex " + std::to_string(index) + " beyond " + std::to_string(numberOfItems()) + " items");
        return;
    }
    // Keeps the item alive after the array drops it, until its link is cleared and the pop-up has
    // been told.
    Ref<NSMenuItem> item(static_cast<NSMenuItem*>(items_->objectAtIndex(static_cast<NSUInteger>(index))));
    items_->removeObjectAtIndex(static_cast<NSUInteger>(index));
    item->appkitSetMenu(nullptr);
    if (popUp_) popUp_->appkitItemRemoved(item);
}

void NSMenu::removeItem(NSMenuItem* item)
{
    NSInteger i = indexOfItem(item);
    if (i >= 0) removeItemAtIndex(i);
}

// Removes from the end, one item at a time, so that links and selection follow. With A, B, C and C
// selected, the pop-up moves to A, and has no selection once A goes.
void NSMenu::removeAllItems()
{
    while (numberOfItems() > 0) removeItemAtIndex(numberOfItems() - 1);
}

void NSMenu::dealloc()
{
    if (items_)
        for (NSObject* o : *items_) static_cast<NSMenuItem*>(o)->appkitSetMenu(nullptr);
    items_ = nullptr;
    super::dealloc();
}

// ---- NSPopUpButton ---------------------------------------------------------------------------

NSPopUpButton* NSPopUpButton::initWithFrame(NSRect frame, BOOL pullsDown)
{
    // Must stay qualified: the one-argument override below calls this method, so a plain call
    // would recurse without end.
    NSButton::initWithFrame(frame);
    title_ = ""_ns;
    pullsDown_ = pullsDown;
    setMenu(adopt(NSMenu::alloc()->initWithTitle(""_ns)));
    return this;
}

NSView* NSPopUpButton::initWithFrame(NSRect frame) { return initWithFrame(frame, NO); }

void NSPopUpButton::setMenu(NSMenu* menu)
{
    if (menu == menu_) return;
    if (menu_) menu_->appkitSetPopUp(nullptr);
    menu_ = menu;
    // Dropped before the new menu's first item is chosen, so selectItem() does not look at an item
    // of the old menu. An empty menu leaves nothing selected.
    selected_ = nullptr;
    if (!menu_) return;
    menu_->appkitSetPopUp(this);
    if (menu_->numberOfItems() > 0) selectItem(menu_->itemAtIndex(0));
}

void NSPopUpButton::addItemWithTitle(NSString* title) { insertItemWithTitle(title, numberOfItems()); }

void NSPopUpButton::insertItemWithTitle(NSString* title, NSInteger index)
{
    if (!menu_) setMenu(adopt(NSMenu::alloc()->initWithTitle(""_ns)));
    // The empty action makes appkitChoose() fall back to the button's own action.
    menu_->insertItemWithTitle(title, SEL(), ""_ns, index);
}

void NSPopUpButton::removeItemAtIndex(NSInteger index)
{
    if (menu_) menu_->removeItemAtIndex(index);
}

void NSPopUpButton::removeAllItems()
{
    if (menu_) menu_->removeAllItems();
}

NSArray* NSPopUpButton::itemArray() const
{
    static NSArray* empty = [] {
        NSArray* a = NSArray::alloc();
        a->appkitMakeImmortal();
        return a;
    }();
    return menu_ ? menu_->itemArray() : empty;
}

NSInteger NSPopUpButton::numberOfItems() const { return menu_ ? menu_->numberOfItems() : 0; }

NSMenuItem* NSPopUpButton::itemAtIndex(NSInteger index) const
{
    if (!menu_) {
        reportError("itemAtIndex " + std::to_string(index) + " of a pop-up without a menu");
        return nullptr;
    }
    return menu_->itemAtIndex(index);
}

NSInteger NSPopUpButton::indexOfItem(NSMenuItem* item) const { return menu_ ? menu_->indexOfItem(item) : -1; }

// Null clears the selection. No action is sent from here; appkitChoose() does that for a user's
// choice.
void NSPopUpButton::selectItem(NSMenuItem* item)
{
    if (item && indexOfItem(item) < 0) {
        reportError("selectItem: the item is not in the pop-up's menu");
        return;
    }
    if (selected_ && selected_ != item && indexOfItem(selected_) >= 0) selected_->setState(NSOffState);
    selected_ = item;
    if (item) item->setState(NSOnState);
}

void NSPopUpButton::selectItemAtIndex(NSInteger index)
{
    // -1 clears the selection; another index out of range is reported by itemAtIndex() and leaves
    // the selection alone.
    if (index == -1) {
        selectItem(nullptr);
        return;
    }
    if (NSMenuItem* item = itemAtIndex(index)) selectItem(item);
}

NSInteger NSPopUpButton::indexOfSelectedItem() const { return selected_ ? indexOfItem(selected_) : -1; }

void NSPopUpButton::performClick(NSObject*) {}  // the menu would open; choices come from the user
void NSPopUpButton::mouseDown(NSEvent*) {}

void NSPopUpButton::appkitItemAdded(NSMenuItem* item)
{
    if (!selected_ && numberOfItems() == 1) selectItem(item);
}

// The item has already left the menu here. If B of A, B, C was selected, A takes over; removing an
// unselected item changes nothing.
void NSPopUpButton::appkitItemRemoved(NSMenuItem* item)
{
    if (item != selected_) return;
    selected_ = nullptr;
    if (numberOfItems() > 0) selectItem(itemAtIndex(0));
}

void NSPopUpButton::appkitChoose(NSMenuItem* item)
{
    // The action may drop the last reference to the button or the item, so both are held until it
    // returns. item must not be null.
    Ref<NSPopUpButton> keep(this);
    Ref<NSMenuItem> keepItem(item);
    selectItem(item);
    // The selection is already updated when the action runs, and the item's own action takes
    // precedence over the button's.
    if (item->action()) NSApp->sendAction(item->action(), item->target(), item);
    else sendAction(action_, target_);
}

void NSPopUpButton::dealloc()
{
    if (menu_) menu_->appkitSetPopUp(nullptr);
    menu_ = nullptr;
    super::dealloc();
}
