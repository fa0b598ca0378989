// Table views: click gestures with modifiers, actions, the cached row count, displayed rows and
// the drag driver.
#include "appkit_fixture.h"

#include <array>

using appkit::Ref;

// Data source and delegate of a list of names, with a switchable drag protocol.
class AKTTableOwner : public NSObject, public NSTableViewDataSource, public NSTableViewDelegate {
    NS_CLASS(AKTTableOwner, NSObject)
    using NSTableViewDataSource::tableView;

    NSInteger numberOfRowsInTableView(NSTableView*) override { return static_cast<NSInteger>(names.size()); }
    Ref<NSObject> tableView(NSTableView*, NSTableColumn* column, NSInteger row) override
    {
        // Only MainCell has values. Any other column logs one line per requested cell and returns
        // null, which the reload test sees as empty strings and counted log lines.
        if (!column->identifier()->isEqualToString("MainCell"_ns)) {
            NSLog("Unhandled table column identifier %@"_ns, column->identifier());
            return nullptr;
        }
        return NSString::fromStd(names[static_cast<std::size_t>(row)]);
    }
    // The writing side of a drag. NO ends the drag before any drop is validated; YES leaves the
    // archived row set on the board for tableViewAcceptDrop to read back.
    BOOL tableView(NSTableView*, NSIndexSet* rows, NSPasteboard* board) override
    {
        if (!allowDrag) return NO;
        // The type has to be declared first, because the pasteboard refuses data for a type that
        // was not declared.
        board->declareTypes(NSArray::arrayWithObject("NSString"_ns), this);
        board->setData(NSKeyedArchiver::archivedDataWithRootObject(rows), "NSString"_ns);
        return YES;
    }
    NSDragOperation tableViewValidateDrop(NSTableView* tv, NSDraggingInfo*, NSInteger row, NSTableViewDropOperation op) override
    {
        // Recorded before the retargeting below, so validated holds the operation as the driver
        // proposed it.
        validated.push_back({row, op});
        // A row equal to the number of names is accepted, as it means the gap below the last row.
        // With five names, row 5 passes and row 6 is refused.
        if (row > static_cast<NSInteger>(names.size())) return NSDragOperationNone;
        // Turns a drop on a row into one above it: proposed as on row 1, it reaches
        // tableViewAcceptDrop as row 1 with NSTableViewDropAbove.
        tv->setDropRow(row, NSTableViewDropAbove);
        return NSDragOperationMove;
    }
    BOOL tableViewAcceptDrop(NSTableView*, NSDraggingInfo* info, NSInteger row, NSTableViewDropOperation op) override
    {
        // Undoes the archiving done when the drag was written, so the data must be an archived
        // index set under the same type.
        Ref<NSObject> rows = NSKeyedUnarchiver::unarchiveObjectWithData(info->draggingPasteboard()->dataForType("NSString"_ns));
        // Stores the first dragged row, the drop row and the operation. For a drag of several rows
        // only the lowest index is kept.
        accepted.push_back({static_cast<NSInteger>(appkit::cast<NSIndexSet>(rows.get())->firstIndex()), row, NSInteger(op)});
        return YES;
    }
    // Called with the selection a click would produce; what it returns becomes the selection.
    // Every proposal is logged, so an empty proposals list shows that the delegate was not asked.
    Ref<NSIndexSet> tableView(NSTableView*, NSIndexSet* proposed) override
    {
        proposals.push_back(proposed->description()->str());
        if (!vetoRow0 || !proposed->containsIndex(0)) return proposed;
        // The veto works on a mutable copy and leaves the proposal as it was. A proposed [0 1 2]
        // comes back as [1 2].
        Ref<NSMutableIndexSet> changed = NSMutableIndexSet::indexSet();
        changed->addIndexes(proposed);
        changed->removeIndex(0);
        return changed;
    }
    void clicked(NSTableView* tv) { actions.push_back("action " + std::to_string(tv->clickedRow())); }
    void doubleClicked(NSTableView* tv) { actions.push_back("double " + std::to_string(tv->clickedRow())); }

    std::vector<std::string> names{"a", "b", "c", "d", "e"};
    bool allowDrag = true;
    bool vetoRow0 = false;
    std::vector<std::pair<NSInteger, NSTableViewDropOperation>> validated;
    std::vector<std::array<NSInteger, 3>> accepted;
    std::vector<std::string> proposals;
    std::vector<std::string> actions;
};
NS_IMPLEMENT_CLASS(AKTTableOwner).action("clicked:", &AKTTableOwner::clicked).action("doubleClicked:", &AKTTableOwner::doubleClicked);

namespace akt {
namespace {

class AppKitTables : public AppKitTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the window is created and closed
        // while it is in place.
        AppKitTest::SetUp();
        window = makeWindow("tables", NSMakeRect(0, 0, 300, 200));
        owner = adopt(AKTTableOwner::alloc());
        table = addView<NSTableView>(window->contentView(), "table", NSMakeRect(10, 20, 200, 170));
        table->addTableColumn(adopt(NSTableColumn::alloc()->initWithIdentifier("MainCell"_ns)));
        // A column the data source does not handle, there for the test of unhandled columns.
        table->addTableColumn(adopt(NSTableColumn::alloc()->initWithIdentifier("Other"_ns)));
        table->setDataSource(owner);
        table->setDelegate(owner);
        table->setTarget(owner);
        table->setAction(SEL("clicked:"));
        table->setDoubleAction(SEL("doubleClicked:"));
        table->setAllowsMultipleSelection(YES);
        // Without this the table takes no drop of the type; the last drag case depends on a table
        // that skips it.
        table->registerForDraggedTypes(NSArray::arrayWithObject("NSString"_ns));
        window->makeKeyAndOrderFront(nullptr);
    }
    void TearDown() override
    {
        window->close();
        AppKitTest::TearDown();
    }
    // Gives the selected rows as text such as "[1 3]", or "[]" when none are selected, which is
    // the form the case tables use.
    std::string selection() { return table->selectedRowIndexes()->description()->str(); }

    Ref<NSWindow> window;
    Ref<AKTTableOwner> owner;
    // Not owned here: the content view keeps the table alive, so a test that removes it from there
    // must hold its own reference.
    NSTableView* table = nullptr;
};

TEST_F(AppKitTables, ClicksProposeSelectionsTheDelegateDecides)
{
    struct Case {
        const char* name;
        NSInteger row;
        NSEventModifierFlags mods;
        bool multiple, allowsEmpty, veto;
        const char* before;  // rows selected first with plain clicks, then Command
        const char* after;
    };
    // For the shift case, the plain click on row 1 sets the anchor and shift-clicking row 4
    // selects 1 to 4. In the veto case the anchor is 2, so shift-clicking row 0 proposes [0 1 2]
    // and the delegate leaves [1 2].
    const Case cases[] = {
        {"plain click", 2, 0, true, true, false, "", "[2]"},
        {"plain click replaces", 3, 0, true, true, false, "1", "[3]"},
        {"command adds", 3, 0 | NSCommandKeyMask, true, true, false, "1", "[1 3]"},
        {"command removes", 1, NSCommandKeyMask, true, true, false, "13", "[3]"},
        {"shift adds the range from the anchor", 4, NSShiftKeyMask, true, true, false, "1", "[1 2 3 4]"},
        {"shift without multiple selection", 4, NSShiftKeyMask, false, true, false, "1", "[4]"},
        {"below the rows empties", -1, 0, true, true, false, "2", "[]"},
        {"below the rows keeps when empty is not allowed", -1, 0, true, false, false, "2", "[2]"},
        {"option is a plain click", 0, NSAlternateKeyMask, true, true, false, "3", "[0]"},
        {"control is a plain click", 4, NSControlKeyMask, true, true, false, "3", "[4]"},
        {"the delegate vetoes", 0, NSShiftKeyMask, true, true, true, "2", "[1 2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setup clicks add rows with Command, which needs multiple selection, so it is
        // switched on again here and the case's own value is set only after them.
        table->setAllowsMultipleSelection(YES);
        table->selectRowIndexes(NSIndexSet::indexSet(), NO);
        // Each character is a one-digit row. "13" is a plain click on row 1 and then a Command
        // click on row 3, giving [1 3]; comparing r with c.before picks out the first click.
        for (const char* r = c.before; *r; ++r)
            ASSERT_TRUE(t::perform(r == c.before ? t::row("table", *r - '0') : t::row("table", *r - '0').mods(NSCommandKeyMask)));
        table->setAllowsMultipleSelection(c.multiple);
        table->setAllowsEmptySelection(c.allowsEmpty);
        owner->vetoRow0 = c.veto;
        // Drops what the setup clicks recorded, so that exactly one action is expected from the
        // click under test.
        owner->actions.clear();
        // Row -1 stands for a click below the rows. It still sends the action, with clickedRow at
        // -1.
        ASSERT_TRUE(t::perform(t::row("table", c.row).mods(c.mods)));
        EXPECT_EQ(selection(), c.after);
        EXPECT_EQ(table->clickedRow(), c.row);
        EXPECT_EQ(owner->actions, (std::vector<std::string>{"action " + std::to_string(c.row)}));
        EXPECT_EQ(window->firstResponder(), table) << "a click makes the table first responder";
    }
}

TEST_F(AppKitTables, DoubleClickSendsTheActionThenTheDoubleAction)
{
    // The last argument is the click count. Both clicks together send the plain action once, and
    // the double action follows it.
    ASSERT_TRUE(t::perform(t::row("table", 1, 2)));
    EXPECT_EQ(owner->actions, (std::vector<std::string>{"action 1", "double 1"}));
    EXPECT_EQ(selection(), "[1]");
}

TEST_F(AppKitTables, RowCountIsCachedAndReloadDropsGoneRows)
{
    EXPECT_EQ(table->numberOfRows(), 5);
    // The range is a start and a length, so rows 2, 3 and 4 are selected. After the reload to
    // three rows only row 2 still exists.
    table->selectRowIndexes(NSIndexSet::indexSetWithIndexesInRange(NSMakeRange(2, 3)), NO);
    // Changes the data behind the table's back; only reloadData makes it ask for the count again.
    owner->names = {"x", "y", "z"};
    EXPECT_EQ(table->numberOfRows(), 5) << "cached until reloaded";
    EXPECT_TRUE(owner->proposals.empty()) << "programmatic selection does not ask the delegate";
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(), 3);
    EXPECT_EQ(selection(), "[2]");
    EXPECT_EQ(t::displayedRows(table, "MainCell"), (std::vector<std::string>{"x", "y", "z"}));
    // Emptied here so that the three lines counted below all come from displaying the "Other"
    // column, one for each row.
    t::clearLog();
    EXPECT_EQ(t::displayedRows(table, "Other"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(t::log().size(), 3u) << "an unhandled column is logged when rows are displayed";
    // The returned rows do not matter here, only the failure that is recorded for the missing
    // column.
    t::displayedRows(table, "Missing");
    expectOneFailure("has no column 'Missing'");
}

TEST_F(AppKitTables, DragDriverWritesValidatesRetargetsAndAccepts)
{
    struct Case {
        const char* name;
        NSInteger from, to;
        bool on, allowDrag, registered;
        std::size_t validations;
        std::vector<std::array<NSInteger, 3>> accepted;  // source, retargeted row, operation
        const char* selectedAfter;
    };
    // The two refusals stop at different points: in the third case the data source writes nothing,
    // in the fourth it writes but the table does not take the type. Both leave validated and
    // accepted empty, yet the pressed row stays selected.
    const Case cases[] = {
        {"first row below the last", 0, 5, false, true, true, 1, {{0, 5, NSTableViewDropAbove}}, "[0]"},
        {"a drop on a row is retargeted above it", 3, 1, true, true, true, 1, {{3, 1, NSTableViewDropAbove}}, "[3]"},
        {"the data source refuses to write", 2, 0, false, false, true, 0, {}, "[2]"},
        {"the table does not take the type", 2, 0, false, true, false, 0, {}, "[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner->allowDrag = c.allowDrag;
        owner->validated.clear();
        owner->accepted.clear();
        // Holds the current table through the iteration, since removeFromSuperview below drops the
        // superview's reference to it.
        Ref<NSTableView> keep(table);
        // Builds a table that never registers for dragged types. It has one column, a data source
        // and no delegate, and it replaces the fixture's table for good, so this case has to stay
        // last or later ones would run on the bare table.
        if (!c.registered) {
            table->removeFromSuperview();
            table = addView<NSTableView>(window->contentView(), "table", NSMakeRect(10, 20, 200, 170));
            table->addTableColumn(adopt(NSTableColumn::alloc()->initWithIdentifier("MainCell"_ns)));
            table->setDataSource(owner);
        }
        // A selected row is not pressed again when a drag starts on it, so the selection is
        // emptied to make each drag press its own row.
        table->deselectAll(nullptr);
        // The step itself succeeds even when the drag is refused; the difference shows only in
        // what the owner recorded.
        ASSERT_TRUE(t::perform(t::drag("table", c.from, c.to, c.on)));
        EXPECT_EQ(owner->validated.size(), c.validations);
        if (!owner->validated.empty()) {
            EXPECT_EQ(owner->validated[0].second, c.on ? NSTableViewDropOn : NSTableViewDropAbove) << "the proposed operation";
        }
        EXPECT_EQ(owner->accepted, c.accepted);
        EXPECT_EQ(selection(), c.selectedAfter) << "pressing the row selects it";
    }
}

TEST_F(AppKitTables, DraggingASelectionDragsItAllAndBadRowsFail)
{
    // Selects rows 1 and 2. The drag starts on row 2, so a first index of 1 can only come from
    // dragging the whole selection.
    table->selectRowIndexes(NSIndexSet::indexSetWithIndexesInRange(NSMakeRange(1, 2)), NO);
    ASSERT_TRUE(t::perform(t::drag("table", 2, 0)));
    ASSERT_EQ(owner->accepted.size(), 1u);
    EXPECT_EQ(owner->accepted[0][0], 1) << "the dragged set is the selection, first index 1";
    EXPECT_EQ(selection(), "[1 2]") << "a selected row is not pressed again";
    // The five names give rows 0 to 4 to drag from, and a drop may go one further, to 5. Row 7 and
    // drop row 9 lie outside those ranges.
    EXPECT_FALSE(t::perform(t::drag("table", 7, 0)));
    expectOneFailure("no row 7 to drag");
    EXPECT_FALSE(t::perform(t::drag("table", 0, 9)));
    expectOneFailure("no drop row 9");
}

TEST_F(AppKitTables, PasteboardsTakeOnlyDeclaredTypes)
{
    NSPasteboard* board = NSPasteboard::pasteboardWithName("akt board"_ns);
    // Asking for the same name again returns the same board, so separate callers share its
    // contents.
    EXPECT_EQ(NSPasteboard::pasteboardWithName("akt board"_ns), board);
    Ref<NSData> data = NSData::dataWithBytes("x", 1);
    EXPECT_FALSE(board->setData(data, "NSString"_ns)) << "not declared";
    board->declareTypes(NSArray::arrayWithObject("NSString"_ns), nullptr);
    EXPECT_TRUE(board->setData(data, "NSString"_ns));
    EXPECT_EQ(board->dataForType("NSString"_ns)->str(), "x");
    board->declareTypes(NSArray::arrayWithObject("Other"_ns), nullptr);
    EXPECT_EQ(board->dataForType("NSString"_ns), nullptr) << "declaring clears the data";
    board->setData(data, "Other"_ns);
    // Resetting the test state empties the board, while the pointer obtained earlier stays usable.
    t::reset();
    EXPECT_EQ(board->types()->count(), 0u);
    EXPECT_EQ(board->dataForType("Other"_ns), nullptr);
}

}  // namespace
}  // namespace akt
