// What tests observe, and the reset every fixture runs.
#include "Internal.h"
#include "appkit/Testing.h"

using namespace appkit;

// Lets a test see what the toolkit did, such as live objects, shown rows, windows, logs and
// errors, and puts the shared state back between tests. Most of it reads records kept in detail,
// while displayedRows asks the table's data source afresh for each value.
NSInteger testing::liveObjects(const std::string& className)
{
    NSInteger n = 0;
    for (const Class* c : detail::allClassObjects())
        if (c->isSubclassOfName(className)) n += c->liveInstances();
    return n;
}

std::vector<std::string> testing::displayedRows(NSTableView* table, const std::string& columnId)
{
    std::vector<std::string> rows;
    if (!table) return rows;
    NSTableColumn* column = table->tableColumnWithIdentifier(NSString::fromStd(columnId));
    if (!column) {
        // A wrong column name is recorded as a failure, so it cannot pass for a table without
        // rows.
        User::shared().fail("the table '" + (table->identifier() ? table->identifier()->str() : std::string()) +
                            "' has no column '" + columnId + "'");
        return rows;
    }
    auto* source = dynamic_cast<NSTableViewDataSource*>(table->dataSource());
    NSInteger count = table->numberOfRows();
    for (NSInteger i = 0; i < count; ++i) {
        Ref<NSObject> value = source ? source->tableView(table, column, i) : nullptr;
        Ref<NSString> text = value ? value->description() : nullptr;
        // A missing source or value becomes an empty string, which keeps one entry per row.
        rows.push_back(text ? text->str() : std::string());
    }
    return rows;
}

std::vector<NSWindow*> testing::visibleWindows()
{
    std::vector<NSWindow*> shown;
    for (NSWindow* w : detail::allWindows())
        if (w->isVisible()) shown.push_back(w);
    return shown;
}

const std::vector<std::string>& testing::windowHistory() { return detail::windowHistoryLines(); }
const std::vector<std::string>& testing::log() { return detail::logLines(); }
void testing::clearLog() { detail::logLines().clear(); }
const std::vector<std::string>& testing::errors() { return detail::errorLines(); }
void testing::clearErrors() { detail::errorLines().clear(); }

void testing::runPending() { detail::runLoopTurn(); }

void testing::reset()
{
    bool loopRunning = detail::modalLoopRunning();
    User::shared().clear();  // so that closing windows runs no queued step
    // Closing can change the window list, so the loop walks a copy. Modal windows are left alone.
    for (NSWindow* w : std::vector<NSWindow*>(detail::allWindows()))
        if (w->isVisible() && !detail::isModalWindow(w)) w->close();
    // Cleared again, since code run by the closing may have queued steps or recorded failures.
    User::shared().clear();
    detail::logLines().clear();
    detail::errorLines().clear();
    detail::windowHistoryLines().clear();
    detail::restorePrintInfo();
    detail::clearPasteboards();
    detail::restoreMainScreen();
    setModifierFlags(0);
    // Recorded after the clearing, so that the fixture sees it.
    if (loopRunning) detail::reportError("testing::reset() while a modal loop runs");
}
