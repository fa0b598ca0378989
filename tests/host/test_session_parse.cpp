// Session scripts: what each line reads as, and the message a malformed one gets.
#include "platform/host/src/session/Script.h"

#include "AIMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using khost::session::Script;
using khost::session::Verb;

// One malformed script and the message it must produce, compared in full so that the wording and
// the line number are both pinned.
struct Bad {
    // This becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    const char* error; // the whole message
};

// Messages have the form file:line: expected this, found that, with words from the script in
// quotes and things like end of line without. An error inside an open construct is reported where
// it helps most: a press never released names the line of the press, and an unclosed ui group the
// line where it began. An unclosed quote ends at "end of line" when another line follows and at
// "end of file" on the last one. A quoted verb is refused although the message shows the bare
// word.
const Bad kBad[] = {
    {"unknown_verb", "jump 1 2", "s.txt:1: expected a command, found \"jump\""},
    {"line_counts_comments_and_blanks", "\n# a comment\n\n   jump", "s.txt:4: expected a command, found \"jump\""},
    {"missing_coordinate", "press 10", "s.txt:1: expected a Y coordinate, found end of line"},
    {"coordinate_not_a_number", "hover 10 abc", "s.txt:1: expected a Y coordinate, found \"abc\""},
    {"unknown_modifier", "click 1 2 shift hyper", "s.txt:1: expected shift, option, command or control, found \"hyper\""},
    {"drag_without_press", "tool T\ndrag 1 2", "s.txt:2: expected press before drag, found \"drag\""},
    {"press_left_open", "press 1 2\ndrag 3 4", "s.txt:1: expected a release for this press, found end of script"},
    {"command_inside_a_press", "press 1 2\nmenu X\nrelease 1 2",
     "s.txt:2: expected drag or release of the press on line 1, found \"menu\""},
    {"press_inside_a_press", "press 1 2\nclick 1 2", "s.txt:2: expected drag or release of the press on line 1, found \"click\""},
    {"zero_drag_steps", "press 0 0\ndrag 1 1 steps 0\nrelease 1 1",
     "s.txt:2: expected a number of steps from 1 to 10000, found \"0\""},
    {"unclosed_quote", "tool \"Round Fillet\nundo", "s.txt:1: expected a closing quote, found end of line"},
    {"unclosed_quote_at_the_end", "undo\ntool \"Round", "s.txt:2: expected a closing quote, found end of file"},
    {"quote_glued_to_a_word", "tool \"Round\"Fillet", "s.txt:1: expected a blank after the closing quote, found \"F\""},
    {"select_what", "select some", "s.txt:1: expected all, none, at X Y or id ID, found \"some\""},
    {"select_id_without_id", "select id", "s.txt:1: expected an id, found end of line"},
    {"units_unknown", "units furlong", "s.txt:1: expected ruler units (0 to 5, or pt in cm mm pc px), found \"furlong\""},
    {"units_out_of_range", "units 6", "s.txt:1: expected ruler units (0 to 5, or pt in cm mm pc px), found \"6\""},
    {"zoom_not_positive", "zoom -1", "s.txt:1: expected a zoom above 0, found \"-1\""},
    {"code_of_two_characters", "expect answer 'AB'", "s.txt:1: expected a result code (a number or 'ABCD'), found \"'AB'\""},
    {"expect_no_what", "expect no answer", "s.txt:1: expected alert, found \"answer\""},
    {"expect_what", "expect rain", "s.txt:1: expected alert TEXT, no alert or answer CODE, found \"rain\""},
    {"words_after_a_command", "undo now", "s.txt:1: expected end of line, found \"now\""},
    {"field_then_unknown", "field a b enter", "s.txt:1: expected return, tab or none, found \"enter\""},
    {"cell_negative_row", "cell m -1 0", "s.txt:1: expected a row number, found \"-1\""},
    {"answer_unknown_option", "answer OK colour red", "s.txt:1: expected text T or path P, found \"colour\""},
    {"ui_without_steps", "ui", "s.txt:1: expected '[' starting the ui steps, found end of line"},
    {"ui_never_closed", "filter F ui [\n {\"do\":\"click\"", "s.txt:1: expected ']' closing the ui steps, found end of file"},
    {"ui_after_expect", "expect no alert ui [ ]", "s.txt:1: expected end of line, found ui [ ... ] after expect no alert"},
    {"ui_not_last", "filter ui [ ] F", "s.txt:1: expected ui [ ... ] at the end of the command, found ui [ ... ] before other words"},
    {"verb_quoted", "\"undo\"", "s.txt:1: expected a command, found \"undo\""},
};

// The empty fixture only gives the table its parameter type, so each row runs and is reported as a
// test of its own.
class SessionParseError : public ::testing::TestWithParam<Bad> {};

TEST_P(SessionParseError, NamesTheLineAndWhatWasExpected)
{
    Script s;
    std::string error;
    EXPECT_FALSE(khost::session::parseScript(GetParam().text, "s.txt", s, error));
    EXPECT_EQ(error, GetParam().error);
}

// Without the name generator the rows would be numbered, and a failure would not tell which script
// it came from.
INSTANTIATE_TEST_SUITE_P(Scripts, SessionParseError, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<Bad>& info) { return std::string(info.param.name); });

TEST(SessionParse, MalformedUiStepsAreRefusedWithTheLineTheyStartOn)
{
    Script s;
    std::string error;
    EXPECT_FALSE(khost::session::parseScript("undo\nfilter F ui [\n  {\"do\":\"fly\"}\n]\n", "s.txt", s, error));
    EXPECT_EQ(error.rfind("s.txt:2: expected AppKit steps in JSON, found ", 0), 0u) << error;
}

TEST(SessionParse, ReadsEveryPartOfACommand)
{
    // The raw string passes quotes and backslashes on exactly as a script file would hold them, so
    // the escapes in the answer line are resolved by the script parser and not by the C++
    // compiler.
    const char* text = R"~(tool "Round Fillet"   # "Kelvara2: Round Fillet tool"
select id corner
press 100 100
drag 130 100 steps 3 shift
release 130 100 option command
click 1e1 -2.5 control
select at 5 6 add
answer OK text "a \"b\" \\ #" path /tmp/x
filter "Zelk Smart Rounding Filter" ui [
  {"do":"type","target":"nLengthField","text":"5 # mm","then":"return"}, # a comment inside the steps
  {"do":"click","target":"okBtn"} ]
expect answer 'NAVL'
expect answer -108
units mm
field "win:radius" "5 mm" tab
cell modeMatrix 1 2
effect Blowing edit
action ai_plugin_setStroke dialog
zoom 2.5
expect alert "not available"
ui [ {"do":"click","target":"okBtn"} ]
)~";
    Script s;
    std::string error;
    ASSERT_TRUE(khost::session::parseScript(text, "s.txt", s, error)) << error;
    // The ui group spread over three lines counts as part of its filter command, so 21 lines of
    // script give 19 steps. This must hold before the steps are indexed below.
    ASSERT_EQ(s.steps.size(), 19u);
    const auto& st = s.steps;
    EXPECT_EQ(st[0].verb, Verb::Tool);
    EXPECT_EQ(st[0].name, "Round Fillet");
    EXPECT_EQ(st[1].verb, Verb::SelectId);
    EXPECT_EQ(st[1].name, "corner");
    EXPECT_EQ(st[3].verb, Verb::Drag);
    EXPECT_EQ(st[3].steps, 3);
    EXPECT_EQ(st[3].x, 130);
    EXPECT_EQ(st[3].modifiers, aiEventModifiers_Shift);
    // Several modifiers on one line are combined as bit flags, in whatever order they are written.
    EXPECT_EQ(st[4].modifiers, aiEventModifiers_Option | aiEventModifiers_Command);
    EXPECT_EQ(st[5].verb, Verb::Click);
    // Coordinates are read as real numbers, exponent and sign included: 1e1 is 10.
    EXPECT_EQ(st[5].x, 10);
    EXPECT_EQ(st[5].y, -2.5);
    EXPECT_EQ(st[5].modifiers, aiEventModifiers_Control);
    EXPECT_EQ(st[6].verb, Verb::SelectAt);
    EXPECT_TRUE(st[6].add);
    EXPECT_EQ(st[7].name, "OK");
    // Inside quotes a backslash escapes a quote or another backslash, and a # is ordinary text
    // instead of the start of a comment.
    EXPECT_EQ(st[7].text, "a \"b\" \\ #");
    EXPECT_EQ(st[7].path, "/tmp/x");
    EXPECT_EQ(st[8].verb, Verb::Filter);
    EXPECT_EQ(st[8].line, 9);
    EXPECT_NE(st[8].ui.find("5 # mm"), std::string::npos); // a '#' inside a JSON string is text
    // Comments between the steps are removed before the text is kept, because JSON itself has none
    // and would be refused with them.
    EXPECT_EQ(st[8].ui.find("a comment"), std::string::npos);
    EXPECT_EQ(st[9].line, 12); // lines go on counting after a ui group of three lines
    // A code can be written as four characters in single quotes, packed into one integer like the
    // C++ literal, or as a plain signed number, as in the next step.
    EXPECT_EQ(st[9].code, AIErr('NAVL'));
    EXPECT_EQ(st[10].code, -108);
    // Unit names are stored as their ruler code. Counting from 0 in the order pt, in, cm, mm,
    // millimetres are 3.
    EXPECT_EQ(st[11].units, 3);
    EXPECT_EQ(st[12].name, "win:radius");
    EXPECT_EQ(st[12].text, "5 mm");
    // The key to press after typing is an optional last word, kept as text.
    EXPECT_EQ(st[12].then, "tab");
    EXPECT_EQ(st[13].row, 1);
    EXPECT_EQ(st[13].column, 2);
    // The trailing word "edit" sets a flag and does not become part of the effect's name. "dialog"
    // does the same for an action.
    EXPECT_TRUE(st[14].edit);
    EXPECT_TRUE(st[15].dialog);
    EXPECT_EQ(st[16].zoom, 2.5);
    EXPECT_EQ(st[17].text, "not available");
    // A ui group may also stand alone as a command, and then it gets its own verb.
    EXPECT_EQ(st[18].verb, Verb::Ui);
    EXPECT_FALSE(st[18].ui.empty());
}

} // namespace
