// NSTableView, NSTableColumn and the data source and delegate protocols.
//
// Real tables draw cells and scroll. This one keeps columns, a cached row count, a selection and
// the drag registration; rows count from the top and are rowHeight (17) points high.
// - reloadData and noteNumberOfRowsChanged fetch and cache the row count (so does setting the data
//   source), and drop selected rows that are gone; the delegate is not asked.
// - Cell values are fetched only by testing::displayedRows, as a redraw would.
// - The inherited mouseDown (which subclasses call) makes the table first responder (ending field
//   editing), finds the row, proposes a selection (a plain click {row}; with multiple selection
//   Command toggles the row and Shift adds the range from the anchor, the last plain click; a plain
//   click below the rows {} when empty selection is allowed; Option and Control change nothing),
//   takes the delegate's answer as the selection, then sends the action at click count 1, and at
//   click count 2 the double action (the action when there is none). clickedRow is the latest
//   click's row, -1 below the rows.
// The drop selectors, whose argument types C++ cannot tell apart, are tableViewValidateDrop and
// tableViewAcceptDrop.
#pragma once

#include "appkit/NSControl.h"
#include "appkit/NSPasteboard.h"

class NSTableView;

using NSTableViewDropOperation = NSUInteger;
constexpr NSTableViewDropOperation NSTableViewDropOn = 0;
constexpr NSTableViewDropOperation NSTableViewDropAbove = 1;

namespace appkit {
// Cocoa's default row height.
constexpr CGFloat kDefaultRowHeight = 17;
}  // namespace appkit

class APPKIT_API NSTableColumn : public NSObject {
    NS_CLASS(NSTableColumn, NSObject)

    NSTableColumn* initWithIdentifier(NSString* identifier);
    NSString* identifier() const { return identifier_; }
    void setIdentifier(NSString* identifier) { identifier_ = identifier; }
    NSString* title() const { return title_; }
    void setTitle(NSString* title) { title_ = title; }
    CGFloat width() const { return width_; }
    void setWidth(CGFloat width) { width_ = width; }

private:
    appkit::Ref<NSString> identifier_;
    appkit::Ref<NSString> title_;
    CGFloat width_ = 100;
};

class APPKIT_API NSTableViewDataSource {
public:
    virtual ~NSTableViewDataSource();
    virtual NSInteger numberOfRowsInTableView(NSTableView* tableView);
    // -tableView:objectValueForTableColumn:row:
    virtual appkit::Ref<NSObject> tableView(NSTableView* tableView, NSTableColumn* column, NSInteger row);
    // -tableView:writeRowsWithIndexes:toPasteboard: (NO: no drag)
    virtual BOOL tableView(NSTableView* tableView, NSIndexSet* rows, NSPasteboard* pasteboard);
    // -tableView:validateDrop:proposedRow:proposedDropOperation:
    virtual NSDragOperation tableViewValidateDrop(NSTableView* tableView, NSDraggingInfo* info, NSInteger row,
                                                  NSTableViewDropOperation operation);
    // -tableView:acceptDrop:row:dropOperation:
    virtual BOOL tableViewAcceptDrop(NSTableView* tableView, NSDraggingInfo* info, NSInteger row,
                                     NSTableViewDropOperation operation);
};

class APPKIT_API NSTableViewDelegate {
public:
    virtual ~NSTableViewDelegate();
    // -tableView:selectionIndexesForProposedSelection:
    virtual appkit::Ref<NSIndexSet> tableView(NSTableView* tableView, NSIndexSet* proposed);
};

class APPKIT_API NSTableView : public NSControl {
    NS_CLASS(NSTableView, NSControl)

    NSView* initWithFrame(NSRect frame) override;

    NSArray* tableColumns() const { return columns_; }
    NSTableColumn* tableColumnWithIdentifier(NSString* identifier) const;
    void addTableColumn(NSTableColumn* column);
    NSObject* dataSource() const { return dataSource_; }
    void setDataSource(NSObject* source);
    NSObject* delegate() const { return delegate_; }
    void setDelegate(NSObject* delegate) { delegate_ = delegate; }

    void reloadData();
    void noteNumberOfRowsChanged() { reloadData(); }
    NSInteger numberOfRows();
    NSInteger selectedRow() const;
    NSIndexSet* selectedRowIndexes() const { return selection_; }
    void selectRowIndexes(NSIndexSet* indexes, BOOL extend);
    void deselectAll(NSObject* sender);
    BOOL allowsMultipleSelection() const { return multiple_; }
    void setAllowsMultipleSelection(BOOL v) { multiple_ = v; }
    BOOL allowsEmptySelection() const { return allowsEmpty_; }
    void setAllowsEmptySelection(BOOL v) { allowsEmpty_ = v; }
    NSInteger clickedRow() const { return clickedRow_; }
    SEL doubleAction() const { return doubleAction_; }
    void setDoubleAction(SEL action) { doubleAction_ = action; }
    CGFloat rowHeight() const { return rowHeight_; }
    void setRowHeight(CGFloat height) { rowHeight_ = height; }
    void registerForDraggedTypes(NSArray* types);
    NSArray* registeredDraggedTypes() const { return draggedTypes_; }
    void setDropRow(NSInteger row, NSTableViewDropOperation operation);
    // The row under a point in the table's coordinates; -1 outside the rows.
    NSInteger rowAtPoint(NSPoint point);

    void mouseDown(NSEvent* event) override;
    BOOL acceptsFirstResponder() override { return enabled_; }
    bool appkitIsKeyViewCandidate() override { return true; }

    // Stand-in internals: the drop target of the drag in progress, as setDropRow retargets it.
    NSInteger appkitDropRow() const { return dropRow_; }
    NSTableViewDropOperation appkitDropOperation() const { return dropOperation_; }
    void appkitBeginDrop(NSInteger row, NSTableViewDropOperation operation)
    {
        dropRow_ = row;
        dropOperation_ = operation;
    }
    // The point (window coordinates) of a row's centre; past the last row for -1.
    NSPoint appkitPointOfRow(NSInteger row);

private:
    void dropGoneRows();

    appkit::Ref<NSMutableArray> columns_;
    NSObject* dataSource_ = nullptr;
    NSObject* delegate_ = nullptr;
    NSInteger rowCount_ = 0;
    bool rowCountFetched_ = false;
    appkit::Ref<NSMutableIndexSet> selection_;
    NSInteger anchorRow_ = -1;
    bool multiple_ = false;
    bool allowsEmpty_ = true;
    NSInteger clickedRow_ = -1;
    SEL doubleAction_;
    CGFloat rowHeight_ = appkit::kDefaultRowHeight;
    appkit::Ref<NSMutableArray> draggedTypes_;
    NSInteger dropRow_ = -1;
    NSTableViewDropOperation dropOperation_ = NSTableViewDropOn;
};
