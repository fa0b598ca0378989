// NSButton, NSButtonCell and the radio NSMatrix.
#include "Internal.h"
#include "appkit/AppKit.h"

#include <cmath>

using namespace appkit;
using appkit::detail::reportError;

// Models clickable buttons and a radio grid of button cells. A click first updates the state or
// the selection and then sends the action, so the receiver already sees the new value. NSMatrix
// keeps its cells in one row-by-row array and tracks the chosen one by row and column, with -1 for
// both meaning none. Rebuilding the grid replaces the cells and clears that selection.
NS_IMPLEMENT_CLASS(NSButton);
NS_IMPLEMENT_CLASS(NSButtonCell);
NS_IMPLEMENT_CLASS(NSMatrix);

// ---- NSButton --------------------------------------------------------------------------------

NSView* NSButton::initWithFrame(NSRect frame)
{
    super::initWithFrame(frame);
    title_ = "Button"_ns;
    keyEquivalent_ = ""_ns;
    return this;
}

void NSButton::setState(NSInteger state)
{
    // Anything but off and mixed is on, as in Cocoa.
    state_ = state == NSOffState || state == NSMixedState ? state : NSOnState;
}

void NSButton::performClick(NSObject*)
{
    if (!enabled_) return;
    // The action may drop the last outside reference to this button, so one is held until the call
    // returns.
    Ref<NSButton> keep(this);
    switch (type_) {
    case NSButtonTypeSwitch:
    case NSButtonTypeToggle:
    case NSButtonTypePushOnPushOff:
    // A click on a mixed button turns it on, because only the on state flips to off.
    case NSButtonTypeOnOff: state_ = state_ == NSOnState ? NSOffState : NSOnState; break;
    // A second click leaves a radio button on. Its neighbours aren't touched here; NSMatrix does
    // that for its own cells.
    case NSButtonTypeRadio: state_ = NSOnState; break;
    default: break;
    }
    sendAction(action_, target_);
}

// ---- NSButtonCell ----------------------------------------------------------------------------

NSButtonCell* NSButtonCell::initTextCell(NSString* title)
{
    title_ = title ? title : ""_ns;
    return this;
}

// ---- NSMatrix --------------------------------------------------------------------------------

NSMatrix* NSMatrix::initWithFrame(NSRect frame, NSMatrixMode mode, Class*, NSInteger rows, NSInteger columns)
{
    NSControl::initWithFrame(frame);
    if (mode != NSRadioModeMatrix) reportError("NSMatrix: only radio mode is modelled; the matrix runs as radio");
    renewRows(rows, columns);
    return this;
}

NSView* NSMatrix::initWithFrame(NSRect frame) { return initWithFrame(frame, NSRadioModeMatrix, nullptr, 0, 0); }

// Pointers to earlier cells shouldn't be kept across this call, as the array holding them is
// replaced. A zero size is allowed and leaves an empty matrix.
void NSMatrix::renewRows(NSInteger rows, NSInteger columns)
{
    if (rows < 0 || columns < 0) {
        reportError("renewRows: negative size");
        return;
    }
    rows_ = rows;
    columns_ = columns;
    cells_ = NSMutableArray::array();
    for (NSInteger i = 0; i < rows * columns; ++i) cells_->addObject(adopt(NSButtonCell::alloc()->initTextCell(""_ns)));
    selectedRow_ = selectedColumn_ = -1;
}

NSButtonCell* NSMatrix::cellAtRow(NSInteger row, NSInteger column) const
{
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
    // With 3 columns, row 1 and column 2 is index 1 * 3 + 2 = 5. The column check above matters:
    // without it, column 3 of row 0 would silently return the first cell of row 1.
    return static_cast<NSButtonCell*>(cells_->objectAtIndex(static_cast<NSUInteger>(row * columns_ + column)));
}

void NSMatrix::selectCellAtRow(NSInteger row, NSInteger column)
{
    // The pair -1, -1 clears the selection. It is handled before the lookup, which would report it
    // as out of range.
    if (row == -1 && column == -1) {
        for (NSObject* o : *cells_) static_cast<NSButtonCell*>(o)->setState(NSOffState);
        selectedRow_ = selectedColumn_ = -1;
        return;
    }
    NSButtonCell* target = cellAtRow(row, column);
    if (!target) {
        reportError("selectCellAtRow(" + std::to_string(row) + ", " + std::to_string(column) + ") outside a " +
                    std::to_string(rows_) + " x " + std::to_string(columns_) + " matrix");
        return;
    }
    for (NSObject* o : *cells_) static_cast<NSButtonCell*>(o)->setState(o == target ? NSOnState : NSOffState);
    selectedRow_ = row;
    selectedColumn_ = column;
}

NSButtonCell* NSMatrix::selectedCell() const { return cellAtRow(selectedRow_, selectedColumn_); }

NSInteger NSMatrix::selectedTag() const
{
    NSButtonCell* c = selectedCell();
    return c ? c->tag() : -1;
}

void NSMatrix::setEnabled(BOOL enabled)
{
    enabled_ = enabled;
    if (cells_)
        for (NSObject* o : *cells_) static_cast<NSButtonCell*>(o)->setEnabled(enabled);
}

void NSMatrix::mouseDown(NSEvent* event)
{
    // Empty grids leave here, before the cell size is worked out by dividing by the counts.
    if (!enabled_ || !event || rows_ == 0 || columns_ == 0) return;
    NSRect f = appkitFrameInWindow();
    NSPoint p = event->locationInWindow();
    if (!NSPointInRect(p, f)) return;
    auto column = static_cast<NSInteger>(std::floor((p.x - f.origin.x) / (f.size.width / static_cast<double>(columns_))));
    // Window y grows upwards but row 0 is at the top, so rows are measured down from the upper
    // edge. In a 100 by 40 frame at the origin with 2 rows and 2 columns, a click at (70, 30)
    // gives column 70 / 50 = 1 and row 10 / 20 = 0.
    auto row = static_cast<NSInteger>(std::floor((NSMaxY(f) - p.y) / (f.size.height / static_cast<double>(rows_))));
    NSButtonCell* c = cellAtRow(row, column);
    // A point right on an edge can compute to a row or column just past the grid, for which
    // cellAtRow returns null.
    if (!c || !c->isEnabled()) return;
    Ref<NSMatrix> keep(this);
    selectCellAtRow(row, column);
    sendAction(action_, target_);
}
