// `kelvara-host run` with the real bundle: exit codes, the press order, select and undo.
#include "platform/host/src/svg/Svg.h"

#include "khost/TestingDocument.h"
#include "khost/Testing.h"
#include "support/BundleHost.h"
#include "support/SessionRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace td = khost::testdoc;

// Two squares in a 100 × 100 drawing, one of them locked.
const char* kDrawing = R"~(<svg xmlns="http://www.w3.org/2000/svg" xmlns:kv="urn:kelvara-host:1" viewBox="0 0 100 100">
  <path id="a" d="M10 10 H40 V40 H10 Z"/>
  <path id="b" d="M60 60 H90 V90 H60 Z"/>
  <path id="locked" kv:locked="true" d="M60 10 H90 V40 H60 Z"/>
</svg>
)~";

using Outcome = kvtest::SessionOutcome;

// Fixture for playing a script through a whole session and then reading back what it logged and
// saved. A test calls run(), checks the exit code, and reopens the saved text through td when it
// needs the state of the art.
class SessionRun : public ::testing::Test {
protected:
    // The counter gives a second run in the same test a label of its own: the first call passes
    // "1", the next "2". GoogleTest builds a new fixture for each test, so the numbering starts
    // again at 1 there.
    Outcome run(const std::string& script, const std::string& drawing = kDrawing, const std::string& bundle = "")
    {
        return kvtest::runSessionText(drawing, script, std::to_string(++runs_), bundle);
    }
    // Runs even when an ASSERT has ended the test early, so a drawing that a test reopened to
    // inspect is not carried into the next test.
    void TearDown() override { td::close(); }

    // The tool messages of the log, in order.
    static std::vector<std::string> messages(const std::string& log)
    {
        // Keeps the lines that begin with the two-space indent and "AI Tool / ", and cuts off both
        // the indent and the answer: "  AI Tool / AI Select -> 0" becomes "AI Tool / AI Select".
        // The length is counted from position 2, hence the second minus 2. A line with no arrow is
        // kept to its end.
        std::vector<std::string> out;
        std::istringstream in(log);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("  AI Tool / ", 0) == 0)
                out.push_back(line.substr(2, line.find(" -> ") - 2));
        return out;
    }
    static std::size_t count(const std::string& text, const std::string& what)
    {
        // The search resumes one character after the last hit, not after its end, so overlapping
        // hits count too: "aa" is found twice in "aaa".
        std::size_t n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    int runs_ = 0;
};

// One script and how its run must end. The name appears only in the trace of a failing case; err
// is a piece of text to be found anywhere in the error output, so a row may give just the start of
// a message.
struct ExitCase {
    const char* name;
    const char* script;
    int code;
    const char* err; // in the failure message
};

const ExitCase kExits[] = {
    {"done", "select all\nselect none\nundo\nexpect no alert\nexpect answer 0\n", 0, ""},
    {"malformed_script", "select all\npress 1\n", 2, "s.txt:2: expected a Y coordinate, found end of line"},
    {"unknown_tool", "tool \"No Such\"\n", 3, "s.txt:1: tool: no tool titled \"Kelvara2: No Such tool\""},
    {"tool_event_before_a_tool", "hover 5 5\n", 3, "s.txt:1: hover: no tool is chosen"},
    {"unknown_id", "select id nowhere\n", 3, "s.txt:1: select id: no art has the id \"nowhere\""},
    {"locked_id", "select id locked\n", 3, "s.txt:1: select id: \"locked\" is locked or hidden"},
    {"unknown_menu_item", "menu \"Make Coffee\"\n", 3, "s.txt:1: menu: no menu item \"Make Coffee\""},
    {"failed_expect_answer", "select all\nexpect answer 'NAVL'\n", 3, "s.txt:2: expect answer: the last event answered 0"},
    {"failed_expect_alert", "expect alert \"boom\"\n", 3, "s.txt:1: expect alert: no alert came"},
    {"flyout_without_a_panel", "flyout \"Reset\"\n", 3, "s.txt:1: flyout: "},
    {"effect_not_yet", "effect Blowing\n", 3, "s.txt:1: effect: live effects are not in this host yet"},
    {"ui_step_fails", "button noSuchButton\n", 3, "s.txt:1: button: "},
    {"ui_steps_left_over", "answer OK\n", 3, "s.txt: expected every ui step to be used, found 1 left"},
};

TEST_F(SessionRun, ExitCodesSayWhatWentWrong)
{
    // The checks in the loop are EXPECTs, so one failing row does not hide the rows after it.
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(c.script);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        // A step that fails does not discard the work before it: code 3 must save a drawing just
        // as code 0 does. For code 2 this test makes no demand on the saved text.
        if (c.code == 0 || c.code == 3) {
            EXPECT_NE(r.saved.find("<svg"), std::string::npos) << "the drawing is saved as it stands";
        }
    }
}

TEST_F(SessionRun, ABundleThatDoesNotLoadIsExitFour)
{
    // The script and the drawing are both good here, so the bundle path is the one thing that can
    // fail. Unlike a failed step, this leaves nothing saved.
    const Outcome r = run("undo\n", kDrawing, "/nonexistent/Kelvara2-None.bundle");
    EXPECT_EQ(r.code, 4) << r.out << r.err;
    EXPECT_TRUE(r.saved.empty());
}

TEST_F(SessionRun, SelectThenUndoTakesBackOnlyTheLastSelect)
{
    // The point 75 75 lies inside square b, which spans 60 to 90 both ways, so the second step
    // adds b to a. Undo must then drop b and leave a selected.
    const Outcome r = run("select id a\nselect at 75 75 add\nundo\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    // Each select, and the undo, changed the selection: the plug-in heard of each.
    EXPECT_EQ(count(r.out, "notify \"AI Art Selection Changed Notifier\""), 3u) << r.out;
    // The session's result is judged from its saved text: reopening it brings the selection back
    // as attribute bits. The test wants bit 8 set on a, and bit 1 clear on b.
    std::string error;
    ASSERT_TRUE(khost::svg::openDrawingText(r.saved, error)) << error;
    EXPECT_NE(td::attr(td::art("a")) & 8, 0) << r.saved;
    EXPECT_EQ(td::attr(td::art("b")) & 1, 0) << r.saved;
}

TEST_F(SessionRun, SelectAtPicksTheTopmostObjectAndAddToggles)
{
    // Square a spans 10 to 40 and b 60 to 90 on both axes. So 75 75 picks b, 25 25 adds a, 76 76
    // hits b a second time, and 50 50 falls in the gap between them.
    const Outcome r = run("select at 75 75\nselect at 25 25 add\nselect at 76 76 add\nselect at 50 50 add\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    std::string error;
    ASSERT_TRUE(khost::svg::openDrawingText(r.saved, error)) << error;
    EXPECT_NE(td::attr(td::art("a")) & 8, 0);
    EXPECT_EQ(td::attr(td::art("b")) & 1, 0); // picked, then toggled off; the miss at 50 50 changes nothing
}

TEST_F(SessionRun, APressSendsTheHostsOrder)
{
    // "steps 3" must produce three drag messages on the way from 10 10 to 40 10. The cursor is
    // tracked once before the mouse goes down and once more after it comes up.
    const Outcome r = run("tool \"Round Fillet\"\nselect id a\npress 10 10\ndrag 40 10 steps 3 shift\nrelease 40 10\n");
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<std::string> expected = {
        "AI Tool / AI Select",     "AI Tool / AI Track Cursor", "AI Tool / AI Mouse Down", "AI Tool / AI Mouse Drag",
        "AI Tool / AI Mouse Drag", "AI Tool / AI Mouse Drag",   "AI Tool / AI Mouse Up",   "AI Tool / AI Track Cursor",
    };
    // Comparing the whole list pins both the order and the number of messages; an extra or a lost
    // one fails as well.
    EXPECT_EQ(messages(r.out), expected) << r.out;
    // Notifiers are not in the list from messages(), so their place is checked by position in the
    // raw log: mouse up, then the document change, then the last cursor track. If the mouse up
    // were absent, its position would be npos and the first comparison would fail.
    const std::size_t up = r.out.find("AI Mouse Up"), changed = r.out.find("\"AI Document Changed Notifier\"");
    const std::size_t lastTrack = r.out.rfind("AI Track Cursor");
    ASSERT_NE(changed, std::string::npos) << r.out;
    EXPECT_LT(up, changed);
    EXPECT_LT(changed, lastTrack);
}

// A play that stops inside a press lets the mouse go, so the press's undo context does not stay
// open into the next run: there, undo still works.
TEST_F(SessionRun, AFailureInsideAPressLetsTheMouseGo)
{
    // The expect step fails between the press and the release, so the play ends before the
    // script's own release. The mouse up found in the log therefore comes from the host's
    // clean-up.
    const Outcome failed = run("tool \"Round Fillet\"\npress 10 10\nexpect answer 'NAVL'\nrelease 10 10\n");
    EXPECT_EQ(failed.code, 3) << failed.out << failed.err;
    EXPECT_NE(failed.out.find("AI Tool / AI Mouse Up"), std::string::npos) << failed.out;
    // The second select replaces the first, so a working undo brings back a alone. An undo context
    // left open by the failed run would show up here.
    const Outcome next = run("select id a\nselect id b\nundo\n");
    ASSERT_EQ(next.code, 0) << next.out << next.err;
    EXPECT_EQ(next.out.find("nothing to undo"), std::string::npos) << next.out;
    std::string error;
    ASSERT_TRUE(khost::svg::openDrawingText(next.saved, error)) << error;
    EXPECT_NE(td::attr(td::art("a")) & 1, 0);
    EXPECT_EQ(td::attr(td::art("b")) & 1, 0);
}

// The drag protocol through a real tool: every drag step starts again from the press, so undo
// of the press brings the corner back exactly.
TEST_F(SessionRun, UndoOfAToolPressRestoresThePath)
{
    // The press lands exactly on the corner of a at 10 10 and drags it inwards. The same script is
    // played twice, with and without the undo, so the two results differ by that one step.
    const std::string press = "tool \"Round Fillet\"\nselect id a\npress 10 10\ndrag 20 20 steps 4\nrelease 20 20\n";
    const Outcome rounded = run(press);
    const Outcome undone = run(press + "undo\n");
    ASSERT_EQ(rounded.code, 0) << rounded.out << rounded.err;
    ASSERT_EQ(undone.code, 0) << undone.out << undone.err;
    std::string error;
    // Each open replaces the current document, so the segments are copied out before the next
    // drawing is opened. The art handles are not kept across opens.
    ASSERT_TRUE(khost::svg::openDrawingText(kDrawing, error)) << error;
    const std::vector<AIPathSegment> original = td::segments(td::art("a"));
    ASSERT_TRUE(khost::svg::openDrawingText(undone.saved, error)) << error;
    const std::vector<AIPathSegment> back = td::segments(td::art("a"));
    ASSERT_TRUE(khost::svg::openDrawingText(rounded.saved, error)) << error;
    // Guards the test against passing for nothing: a starts with four anchors, and if the tool had
    // left it at four, the undo check below would prove little.
    EXPECT_NE(td::segments(td::art("a")).size(), original.size()) << "the press rounded the corner\n" << rounded.saved;
    ASSERT_EQ(back.size(), original.size()) << undone.saved;
    // No tolerance is used: the undone path went through a save and a reopen, and its anchors must
    // still equal the originals exactly.
    for (std::size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].p.h, original[i].p.h) << i;
        EXPECT_EQ(back[i].p.v, original[i].p.v) << i;
    }
}

} // namespace
