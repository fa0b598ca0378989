// The bundle tool tests' base (see the header).
#include "support/ToolPressTest.h"

#include "appkit/AppKit.h"
#include "appkit/Testing.h"
#include "khost/TestingDocument.h"
#include "khost/TestingPanels.h"
#include "support/BundleHost.h"

namespace kvtest {
namespace {

namespace t = appkit::testing;
namespace td = khost::testdoc;

constexpr double kScreenSide = 1000;
// The menu bar's height, which the visible frame leaves out.
constexpr double kMenuBarHeight = 23;

} // namespace

std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string out;
    // Each line brings its own leading newline, so the list can directly follow a heading, and an
    // empty list adds nothing.
    for (const std::string& line : lines)
        out += "\n  " + line;
    return out;
}

void ToolPressTest::SetUp()
{
    t::reset();
    // The visible frame is 1000 - 23 = 977 points high from y = 0. AppKit's y grows upward, so the
    // strip left out is at the top.
    t::setMainScreen(NSMakeRect(0, 0, kScreenSide, kScreenSide),
                     NSMakeRect(0, 0, kScreenSide, kScreenSide - kMenuBarHeight));
    host = std::make_unique<khost::Host>(bundleConfig());
    // A failure here leaves SetUp before a document is opened. GoogleTest still calls TearDown,
    // which is why that checks for a host and whether it is running.
    ASSERT_EQ(host->start(), 0);
    td::open();
}

void ToolPressTest::TearDown()
{
    if (!host)
        return;
    // An ASSERT that fails between pressDown and pressUp leaves the press open. The context closes
    // before the command, the reverse of how pressDown opened them.
    if (pressOpen_) {
        td::closeContext();
        td::endCommand();
        pressOpen_ = false;
    }
    if (host->running()) {
        EXPECT_EQ(host->shutdown(), 0);
    }
    // The host's errors must be read before reset() destroys it; AppKit's are read afterwards, so
    // those raised by the destruction count too.
    EXPECT_TRUE(host->errors().empty()) << "host errors:" << joinedLines(host->errors());
    host.reset();
    EXPECT_TRUE(t::errors().empty()) << "AppKit errors:" << joinedLines(t::errors());
}

void ToolPressTest::choose(const char* title)
{
    ASSERT_EQ(host->selectTool(title), 0) << title;
}

AIArtHandle ToolPressTest::selectedSegments(const std::vector<AIPathSegment>& segments, bool closed)
{
    AIArtHandle path = td::addPathSegments(segments, closed);
    td::setAttr(path, kArtSelected, kArtSelected);
    return path;
}

AIErr ToolPressTest::toolMessage(const char* selector, const AIRealPoint& at, ai::uint16 modifiers)
{
    return host->toolMessage(selector, at, modifiers);
}

AIErr ToolPressTest::pressDown(const AIRealPoint& at, ai::uint16 modifiers)
{
    td::beginCommand();
    td::openContext();
    // Set before the message goes out, so TearDown closes the press even if the test stops on an
    // error from the mouse-down.
    pressOpen_ = true;
    return toolMessage("AI Mouse Down", at, modifiers);
}

AIErr ToolPressTest::pressUp(const AIRealPoint& at, ai::uint16 modifiers)
{
    // The answer is kept until the end, so a failing mouse-up still closes the context and the
    // command.
    const AIErr err = toolMessage("AI Mouse Up", at, modifiers);
    td::closeContext();
    td::endCommand();
    pressOpen_ = false;
    return err;
}

std::string ToolPressTest::panelField(const std::string& outlet) const
{
    NSControl* control = khost::panelControl(std::string(kToolPanelID) + ":" + outlet);
    return control && control->stringValue() ? control->stringValue()->str() : std::string("<none>");
}

} // namespace kvtest
