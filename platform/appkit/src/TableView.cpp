// NSTableView: columns, the cached row count, selection by click, the drop target.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <cmath>

using namespace appkit;
using appkit::detail::reportError;

// Holds a table's columns, row count and selection, and turns mouse presses into row selections.
// The count comes from the data source and is cached: setDataSource marks it stale, and
// numberOfRows or reloadData fetches it, after which rows past the end leave the selection. A
// press is mapped to a row, a selection is proposed from the modifiers, the delegate may change or
// refuse it, and then the action is sent.
NS_IMPLEMENT_CLASS(NSTableColumn);
NS_IMPLEMENT_CLASS(NSTableView);

// The defaults describe a table without rows that starts no drag and takes no drop, so a source
// overrides just what it supports.
NSTableViewDataSource::~NSTableViewDataSource() = default;
NSInteger NSTableViewDataSource::numberOfRowsInTableView(NSTableView*) { return 0; }
Ref<NSObject> NSTableViewDataSource::tableView(NSTableView*, NSTableColumn*, NSInteger) { return nullptr; }
BOOL NSTableViewDataSource::tableView(NSTableView*, NSIndexSet*, NSPasteboard*) { return NO; }
NSDragOperation NSTableViewDataSource::tableViewValidateDrop(NSTableView*, NSDraggingInfo*, NSInteger,
                                                             NSTableViewDropOperation)
{
    return NSDragOperationNone;
}
BOOL NSTableViewDataSource::tableViewAcceptDrop(NSTableView*, NSDraggingInfo*, NSInteger, NSTableViewDropOperation)
{
    return NO;
}

NSTableViewDelegate::~NSTableViewDelegate() = default;
// Handing the proposal back accepts it. mouseDown takes a null result as a refusal and keeps the
// old selection.
Ref<NSIndexSet> NSTableViewDelegate::tableView(NSTableView*, NSIndexSet* proposed) { return proposed; }

NSTableColumn* NSTableColumn::initWithIdentifier(NSString* identifier)
{
    identifier_ = identifier;
    title_ = ""_ns;
    return this;
}

NSView* NSTableView::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    columns_ = NSMutableArray::array();
    selection_ = NSMutableIndexSet::indexSet();
    draggedTypes_ = NSMutableArray::array();
    return this;
}

NSTableColumn* NSTableView::tableColumnWithIdentifier(NSString* identifier) const
{
    if (!identifier || !columns_) return nullptr;
    for (NSObject* o : *columns_) {
        auto* c = static_cast<NSTableColumn*>(o);
        // Of two columns with the same identifier, the one added first is returned.
        if (c->identifier() && c->identifier()->isEqualToString(identifier)) return c;
    }
    return nullptr;
}

void NSTableView::addTableColumn(NSTableColumn* column)
{
    if (!column) return;
    if (!columns_) columns_ = NSMutableArray::array();
    columns_->addObject(column);
}

void NSTableView::setDataSource(NSObject* source)
{
    dataSource_ = source;
    rowCountFetched_ = false;  // asked when the rows are next needed, as a redraw would
}

void NSTableView::reloadData()
{
    auto* source = dynamic_cast<NSTableViewDataSource*>(dataSource_);
    // A source that lacks the protocol counts as no source, and a negative count is taken as 0.
    rowCount_ = source ? std::max<NSInteger>(0, source->numberOfRowsInTableView(this)) : 0;
    rowCountFetched_ = true;
    dropGoneRows();
}

void NSTableView::dropGoneRows()
{
    if (!selection_) selection_ = NSMutableIndexSet::indexSet();
    // Rows are gathered first and removed afterwards, so the set is not changed during the walk.
    // With 3 rows left, a selection of 1, 3 and 5 becomes 1.
    std::vector<NSUInteger> gone;
    for (NSUInteger i : selection_->indexes())
        if (static_cast<NSInteger>(i) >= rowCount_) gone.push_back(i);
    for (NSUInteger i : gone) selection_->removeIndex(i);
    if (anchorRow_ >= rowCount_) anchorRow_ = -1;
}

NSInteger NSTableView::numberOfRows()
{
    if (!rowCountFetched_) reloadData();
    return rowCount_;
}

NSInteger NSTableView::selectedRow() const
{
    if (!selection_ || selection_->count() == 0) return -1;
    // The anchor is preferred while it is still selected: after a command-click adds row 4 to row
    // 1, the result is 4 and not the first index, 1.
    if (anchorRow_ >= 0 && selection_->containsIndex(static_cast<NSUInteger>(anchorRow_))) return anchorRow_;
    return static_cast<NSInteger>(selection_->firstIndex());
}

// The new selection is built aside and stored at the end, so a row past the end reports an error
// and leaves the old one as it was.
void NSTableView::selectRowIndexes(NSIndexSet* indexes, BOOL extend)
{
    if (!selection_) selection_ = NSMutableIndexSet::indexSet();
    Ref<NSMutableIndexSet> next = NSMutableIndexSet::indexSet();
    if (extend) next->addIndexes(selection_);
    NSInteger rows = numberOfRows();
    if (indexes)
        for (NSUInteger i : indexes->indexes()) {
            if (static_cast<NSInteger>(i) >= rows) {
                reportError("selectRowIndexes: row " + std::to_string(i) + " beyond " + std::to_string(rows) + " rows");
                return;
            }
            next->addIndex(i);
        }
    if (!multiple_ && next->count() > 1) {
        // With single selection, the last of the newly given rows wins over those already
        // selected: extending row 2 by row 5 leaves 5.
        NSUInteger keep = indexes && indexes->count() ? indexes->lastIndex() : next->lastIndex();
        next->removeAllIndexes();
        next->addIndex(keep);
    }
    selection_ = next;
    if (indexes && indexes->count()) anchorRow_ = static_cast<NSInteger>(indexes->firstIndex());
}

void NSTableView::deselectAll(NSObject*)
{
    if (allowsEmpty_ && selection_) selection_->removeAllIndexes();
}

void NSTableView::registerForDraggedTypes(NSArray* types)
{
    if (!draggedTypes_) draggedTypes_ = NSMutableArray::array();
    // Objects that are not strings are passed over, which is what lets the cast to NSString in the
    // inner loop hold.
    for (NSObject* t : types)
        if (auto* s = cast<NSString>(t)) {
            bool known = false;
            for (NSObject* have : *draggedTypes_) known = known || static_cast<NSString*>(have)->isEqualToString(s);
            if (!known) draggedTypes_->addObject(s);
        }
}

void NSTableView::setDropRow(NSInteger row, NSTableViewDropOperation operation)
{
    dropRow_ = row;
    dropOperation_ = operation;
}

NSInteger NSTableView::rowAtPoint(NSPoint point)
{
    if (rowHeight_ <= 0) return -1;
    // Rows count from the top while y grows upwards: with height 100 and row height 20, y = 30
    // gives floor(3.5) = 3. A point just above the view, y = 105, gives -0.25; floor makes that
    // -1, where truncation would make it row 0.
    auto row = static_cast<NSInteger>(std::floor((frame().size.height - point.y) / rowHeight_));
    return row >= 0 && row < numberOfRows() ? row : -1;
}

NSPoint NSTableView::appkitPointOfRow(NSInteger row)
{
    NSRect f = appkitFrameInWindow();
    NSInteger rows = numberOfRows();
    // A row that does not exist gets the slot after the last one, so a press there is a press on
    // no row.
    NSInteger slot = row >= 0 && row < rows ? row : rows;
    return {NSMidX(f), NSMaxY(f) - (static_cast<double>(slot) + 0.5) * rowHeight_};
}

void NSTableView::mouseDown(NSEvent* event)
{
    if (!enabled_ || !event) return;
    Ref<NSTableView> keep(this);
    if (NSWindow* w = window()) w->makeFirstResponder(this);
    NSRect f = appkitFrameInWindow();
    NSPoint p = event->locationInWindow();
    // rowAtPoint measures from the view's own corner, so the window position is shifted by the
    // frame's origin.
    NSInteger row = rowAtPoint({p.x - f.origin.x, p.y - f.origin.y});
    clickedRow_ = row;

    NSEventModifierFlags flags = event->modifierFlags();
    bool command = (flags & NSCommandKeyMask) != 0;
    bool shift = (flags & NSShiftKeyMask) != 0;
    Ref<NSMutableIndexSet> proposed = NSMutableIndexSet::indexSet();
    // The modifiers work on a copy, so a refusal by the delegate leaves the present selection
    // untouched.
    proposed->addIndexes(selection_);
    bool propose = true;
    if (row < 0) {
        // A plain press outside the rows clears the selection if it may be empty; with command or
        // shift it changes nothing.
        if (allowsEmpty_ && !command && !shift) proposed->removeAllIndexes();
        else propose = false;
    } else if (command && proposed->containsIndex(static_cast<NSUInteger>(row))) {
        proposed->removeIndex(static_cast<NSUInteger>(row));
        if (!multiple_) proposed->removeAllIndexes();
        if (proposed->count() == 0 && !allowsEmpty_) propose = false;
    } else if (command && multiple_) {
        proposed->addIndex(static_cast<NSUInteger>(row));
        anchorRow_ = row;
    } else if (shift && multiple_ && anchorRow_ >= 0) {
        NSInteger lo = std::min(anchorRow_, row), hi = std::max(anchorRow_, row);
        // The range is added and the anchor stays, so the next shift-click extends from the same
        // row. Anchor 2 and row 5 add rows 2 to 5.
        for (NSInteger i = lo; i <= hi; ++i) proposed->addIndex(static_cast<NSUInteger>(i));
    } else {
        proposed->removeAllIndexes();
        proposed->addIndex(static_cast<NSUInteger>(row));
        anchorRow_ = row;
    }
    if (propose) {
        Ref<NSIndexSet> chosen = proposed.get();
        if (auto* d = dynamic_cast<NSTableViewDelegate*>(delegate_)) chosen = d->tableView(this, proposed);
        if (chosen) {
            Ref<NSMutableIndexSet> next = NSMutableIndexSet::indexSet();
            // The delegate may answer with rows of its own, so those past the end are left out.
            for (NSUInteger i : chosen->indexes())
                if (static_cast<NSInteger>(i) < rowCount_) next->addIndex(i);
            selection_ = next;
        }
    }
    // The action goes out whether or not the selection changed. A double click without a double
    // action sends the ordinary one.
    if (event->clickCount() >= 2 && doubleAction_) sendAction(doubleAction_, target_);
    else sendAction(action_, target_);
}
