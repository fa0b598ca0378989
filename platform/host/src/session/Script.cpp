/*
 * Turns the text of a session script into a list of steps, or into one error message for the first
 * thing that does not fit. The text is first split into commands made of words, with line numbers
 * kept for messages; each command is then read word by word into a step, and the steps are checked
 * in order for a properly opened and closed press. Any stage reports a problem by throwing, and
 * the single catch in parseScript turns that into the error string, so no exception of this kind
 * reaches the caller. Splitting covers the whole text before the first command is read, so an
 * unclosed quote near the end is reported ahead of a wrong verb near the top.
 */
#include "session/Script.h"

#include "svg/SvgNumbers.h"

#include "AIMessages.h"
#include "appkit/Testing.h"

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace khost::session {
namespace {

// How much of a wrong word a message quotes.
constexpr std::size_t kQuoteLength = 40;
// Drag steps a script may ask for; more is surely a typing slip, and each is a message.
constexpr long kMaxDragSteps = 10000;
// A label's place in this array is its units code: dispatch stores the index, so "mm" becomes 3.
// Reordering the entries would change what existing scripts mean.
constexpr const char* kUnitLabels[] = {"pt", "in", "cm", "mm", "pc", "px"};

// The line is where the word starts. For a ui group that is the line of the word ui, even when the
// JSON ends several lines further down.
struct Word {
    std::string text;
    bool quoted = false;
    bool ui = false; // a ui [ ... ] group; text is the JSON
    int line = 0;
};

struct Line {
    int line = 0;
    std::string source;
    std::vector<Word> words;
};

// Thrown by fail and caught by parseScript. It is not a std::exception, so a handler for that type
// would not see it.
struct ParseError {
    int line;
    std::string expected, found;
};

// Being noreturn, it can end a function that must return a value, as in readJson, and callers need
// no return after it.
[[noreturn]] void fail(int line, std::string expected, std::string found)
{
    throw ParseError{line, std::move(expected), std::move(found)};
}

// A word of 40 bytes is shown whole; one of 41 is cut to its first 40 with "..." before the
// closing quote.
std::string quote(std::string_view s)
{
    if (s.size() > kQuoteLength)
        return "\"" + std::string(s.substr(0, kQuoteLength)) + "...\"";
    return "\"" + std::string(s) + "\"";
}

// A newline is left out because it ends a command. '\r' counts as blank so that lines ending in
// CRLF read the same as those ending in LF.
bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits the text into commands: words, quotes, comments and ui groups over several lines.
class Lexer {
public:
    // Keeps only a view, so the text must outlive run(). The words it returns are copies.
    explicit Lexer(std::string_view text) : t_(text) {}

    // Each pass reads one command, from the current position to the newline that ends it. Lines
    // with no words, empty or holding just a comment, are counted but not returned, so every Line
    // handed on has at least one word; Reader::read relies on that.
    std::vector<Line> run()
    {
        std::vector<Line> lines;
        while (i_ < t_.size()) {
            Line l;
            l.line = line_;
            const std::size_t start = i_;
            // Reset for every command, so a line without words gets an empty source rather than a
            // stretch measured from an earlier command's end.
            wordsEnd_ = i_;
            readCommand(l);
            // The command as written, without its comment.
            l.source = trimmed(t_.substr(start, wordsEnd_ - start));
            // Counts just the newline that ends the command. Those inside a ui group were already
            // counted by readJson.
            if (i_ < t_.size() && t_[i_] == '\n') {
                ++i_;
                ++line_;
            }
            if (!l.words.empty())
                lines.push_back(std::move(l));
        }
        return lines;
    }

private:
    static std::string trimmed(std::string_view s)
    {
        while (!s.empty() && (blank(s.front()) || s.front() == '\n'))
            s.remove_prefix(1);
        while (!s.empty() && (blank(s.back()) || s.back() == '\n'))
            s.remove_suffix(1);
        // A command running over several lines is logged as its first line and " ...", which keeps
        // the source to one line.
        if (const std::size_t nl = s.find('\n'); nl != std::string_view::npos)
            return std::string(s.substr(0, nl)) + " ...";
        return std::string(s);
    }

    void skipComment()
    {
        // Stops on the newline without taking it, so that the caller still sees the line end and
        // counts it.
        while (i_ < t_.size() && t_[i_] != '\n')
            ++i_;
    }

    void readCommand(Line& l)
    {
        // wordsEnd_ moves only after a word, so blanks and a comment at the end of the line stay
        // out of the logged source.
        while (i_ < t_.size() && t_[i_] != '\n') {
            const char c = t_[i_];
            if (blank(c)) {
                ++i_;
            } else if (c == '#') {
                skipComment();
            } else if (c == '"') {
                l.words.push_back(readQuoted());
                wordsEnd_ = i_;
            } else {
                Word w = readBare();
                // The group is recognised only when ui stands alone and '[' follows on the same
                // line after blanks; "ui[" is read as one ordinary word. Without the bracket i_
                // stays where it was and ui remains a plain word, so "tool ui" names a tool.
                if (w.text == "ui") {
                    std::size_t j = i_;
                    while (j < t_.size() && blank(t_[j]))
                        ++j;
                    if (j < t_.size() && t_[j] == '[') {
                        i_ = j;
                        w.ui = true;
                        w.text = readJson(w.line);
                    }
                }
                l.words.push_back(std::move(w));
                wordsEnd_ = i_;
            }
        }
    }

    Word readBare()
    {
        Word w;
        w.line = line_;
        // A '#' ends the word even without a blank before it: "a#b" is the word a and a comment. A
        // double quote in the middle of a bare word is an ordinary character. The caller starts
        // this on a character that is none of the stoppers, so at least one is taken and its loop
        // moves forward.
        while (i_ < t_.size() && !blank(t_[i_]) && t_[i_] != '\n' && t_[i_] != '#')
            w.text += t_[i_++];
        return w;
    }

    Word readQuoted()
    {
        Word w;
        w.quoted = true;
        w.line = line_;
        ++i_;
        while (i_ < t_.size() && t_[i_] != '"') {
            if (t_[i_] == '\n')
                fail(line_, "a closing quote", "end of line");
            if (t_[i_] == '\\' && i_ + 1 < t_.size() && (t_[i_ + 1] == '"' || t_[i_ + 1] == '\\'))
                ++i_;
            w.text += t_[i_++];
        }
        if (i_ >= t_.size())
            fail(line_, "a closing quote", "end of file");
        ++i_;
        // Refuses "a"b, which would otherwise split into two words with nothing between them.
        if (i_ < t_.size() && !blank(t_[i_]) && t_[i_] != '\n' && t_[i_] != '#')
            fail(line_, "a blank after the closing quote", quote(std::string(1, t_[i_])));
        return w;
    }

    // From '[' to its ']', JSON strings respected; '#' outside them comments to the line's end.
    std::string readJson(int startLine)
    {
        std::string out;
        int depth = 0;
        bool inString = false;
        while (i_ < t_.size()) {
            const char c = t_[i_];
            if (inString) {
                out += c;
                // Copies the backslash and the next character together, so that \" does not end
                // the string. The escapes stay as written because the result is still JSON.
                if (c == '\\' && i_ + 1 < t_.size()) {
                    out += t_[++i_];
                } else if (c == '"') {
                    inString = false;
                } else if (c == '\n') {
                    fail(line_, "a closing quote in the ui steps", "end of line");
                }
                ++i_;
                continue;
            }
            if (c == '#') {
                skipComment();
                continue;
            }
            // run() counts only the newline after the command, so those within the group must be
            // counted here or later messages would name too small a line.
            if (c == '\n')
                ++line_;
            out += c;
            ++i_;
            // Only square brackets outside strings count. For [[1],[2]] the depth goes 1, 2, 1, 2,
            // 1, 0, and the text is returned at the 0 with i_ just past the last bracket. Whether
            // the rest is valid JSON is left to checkedUi.
            if (c == '"')
                inString = true;
            else if (c == '[')
                ++depth;
            else if (c == ']' && --depth == 0)
                return out;
        }
        // Names the line where the group began, since line_ has by now run on to the end of the
        // file.
        fail(startLine, "']' closing the ui steps", "end of file");
    }

    std::string_view t_;
    std::size_t i_ = 0;
    std::size_t wordsEnd_ = 0; // just after the command's last word
    int line_ = 1;
};

// Reads one command's words into a step.
class Reader {
public:
    // Keeps a reference, so the Line must outlive the reader. Position and step are never reset:
    // use a new reader for each command.
    Reader(const Line& l) : l_(l) {}

    // A command that begins with a ui group is complete in itself. Otherwise a ui group at the end
    // is set aside first, so that dispatch sees plain words only, and is attached once the verb is
    // known.
    Step read()
    {
        step_.line = l_.line;
        step_.source = l_.source;
        std::vector<Word> words = l_.words;
        if (words.front().ui) {
            step_.verb = Verb::Ui;
            step_.ui = checkedUi(words.front());
            if (words.size() > 1)
                fail(words[1].line, "end of line after the ui steps", words[1].ui ? "ui [ ... ]" : quote(words[1].text));
            return step_;
        }
        // A trailing ui group goes with the event.
        if (words.size() > 1 && words.back().ui) {
            trailingUi_ = words.back();
            words.pop_back();
        }
        for (const Word& w : words)
            if (w.ui)
                fail(w.line, "ui [ ... ] at the end of the command", "ui [ ... ] before other words");
        words_ = std::move(words);
        // The reference points into words_, which does not change from here on, so it stays valid
        // through dispatch.
        const Word& verb = word("a command");
        if (verb.quoted)
            fail(verb.line, "a command", quote(verb.text));
        dispatch(verb.text);
        // dispatch takes just the words its verb knows; whatever is left over, as in "undo now",
        // is refused here.
        end();
        if (trailingUi_) {
            // These verbs take no trailing group. The test must follow dispatch, because "expect"
            // and its like get their exact verb only there.
            if (step_.verb == Verb::Ui || step_.verb == Verb::Answer || step_.verb == Verb::ExpectAlert ||
                step_.verb == Verb::ExpectNoAlert || step_.verb == Verb::ExpectAnswer)
                fail(trailingUi_->line, "end of line", "ui [ ... ] after " + std::string(verbName(step_.verb)));
            step_.ui = checkedUi(*trailingUi_);
        }
        return step_;
    }

private:
    bool more() const { return pos_ < words_.size(); }
    const Word* peek() const { return more() ? &words_[pos_] : nullptr; }
    // Past the last word it gives that word's line, so a missing word is reported where the
    // command breaks off.
    int lineHere() const { return more() ? words_[pos_].line : (words_.empty() ? l_.line : words_.back().line); }
    std::string foundHere() const
    {
        if (!more())
            return "end of line";
        return words_[pos_].ui ? "ui [ ... ]" : quote(words_[pos_].text);
    }
    // Takes the next word, quoted or bare, and moves on; what is the description used in the
    // message when there is none. The reference points into words_.
    const Word& word(const std::string& what)
    {
        if (!more() || words_[pos_].ui)
            fail(lineHere(), what, foundHere());
        return words_[pos_++];
    }
    // Moves on only when it matches, so callers can try several keywords in turn. A quoted word
    // never matches, which lets a script write a word such as "all" as plain text.
    bool keyword(const char* k)
    {
        if (more() && !words_[pos_].quoted && !words_[pos_].ui && words_[pos_].text == k) {
            ++pos_;
            return true;
        }
        return false;
    }
    void end()
    {
        if (more())
            fail(lineHere(), "end of line", foundHere());
    }
    double number(const std::string& what)
    {
        // Line and found text are taken before word() moves on; afterwards they would describe the
        // word following the wrong one. integer, units, zoom and expect answer do the same.
        const int line = lineHere();
        const std::string found = foundHere();
        const Word& w = word(what);
        double v = 0;
        if (w.quoted || !svg::parseNumber(w.text, v) || !std::isfinite(v))
            fail(line, what, found);
        return v;
    }
    // Both bounds are inclusive. As in number, a quoted word is refused even if it holds digits.
    long integer(const std::string& what, long lo, long hi)
    {
        const int line = lineHere();
        const std::string found = foundHere();
        const Word& w = word(what);
        long v = 0;
        if (w.quoted || !svg::parseIndex(w.text, v) || v < lo || v > hi)
            fail(line, what, found);
        return v;
    }
    void point()
    {
        step_.x = number("an X coordinate");
        step_.y = number("a Y coordinate");
    }
    void mods()
    {
        // Takes bare words up to the end of the command, so nothing optional can be read after it.
        // Repeating a modifier changes nothing, and a quoted word stops the loop and is left for
        // end() to refuse.
        while (more() && !words_[pos_].quoted && !words_[pos_].ui) {
            const std::string& m = words_[pos_].text;
            if (m == "shift")
                step_.modifiers |= aiEventModifiers_Shift;
            else if (m == "option")
                step_.modifiers |= aiEventModifiers_Option;
            else if (m == "command")
                step_.modifiers |= aiEventModifiers_Command;
            else if (m == "control")
                step_.modifiers |= aiEventModifiers_Control;
            else
                fail(lineHere(), "shift, option, command or control", foundHere());
            ++pos_;
        }
    }
    std::string checkedUi(const Word& w)
    {
        // Parsed only to find errors while the script is being read; the step carries the JSON
        // text itself, not the parsed result.
        const auto parsed = appkit::testing::Step::fromJson(w.text);
        if (!parsed.ok())
            fail(w.line, "AppKit steps in JSON", parsed.error);
        return w.text;
    }

    // Each branch sets the verb and takes its words in the order a script must write them.
    // Optional words left out keep the defaults of Step, such as one drag step or "return" after a
    // field.
    void dispatch(const std::string& v)
    {
        Step& s = step_;
        if (v == "tool") {
            s.verb = Verb::Tool;
            s.name = word("a tool title").text;
        } else if (v == "tool-options") {
            s.verb = Verb::ToolOptions;
        } else if (v == "hover" || v == "press" || v == "release" || v == "click") {
            s.verb = v == "hover" ? Verb::Hover : v == "press" ? Verb::Press : v == "release" ? Verb::Release : Verb::Click;
            point();
            mods();
        } else if (v == "drag") {
            s.verb = Verb::Drag;
            point();
            // Must come before mods(), which would refuse "steps" as an unknown modifier. So "drag
            // 10 20 steps 5 shift" reads, while "drag 10 20 shift steps 5" fails.
            if (keyword("steps"))
                s.steps = int(integer("a number of steps from 1 to " + std::to_string(kMaxDragSteps), 1, kMaxDragSteps));
            mods();
        } else if (v == "select") {
            if (keyword("all")) {
                s.verb = Verb::SelectAll;
            } else if (keyword("none")) {
                s.verb = Verb::SelectNone;
            } else if (keyword("at")) {
                s.verb = Verb::SelectAt;
                point();
                s.add = keyword("add");
            } else if (keyword("id")) {
                s.verb = Verb::SelectId;
                s.name = word("an id").text;
            } else {
                fail(lineHere(), "all, none, at X Y or id ID", foundHere());
            }
        } else if (v == "menu" || v == "flyout") {
            s.verb = v == "menu" ? Verb::Menu : Verb::Flyout;
            s.name = word("a menu item's text").text;
        } else if (v == "field") {
            s.verb = Verb::Field;
            s.name = word("a field name").text;
            s.text = word("the text to type").text;
            s.hasText = true;
            if (more()) {
                const Word& t = word("return, tab or none");
                if (t.quoted || (t.text != "return" && t.text != "tab" && t.text != "none"))
                    fail(t.line, "return, tab or none", quote(t.text));
                s.then = t.text;
            }
        } else if (v == "button") {
            s.verb = Verb::Button;
            s.name = word("a button name").text;
            mods();
        } else if (v == "choose") {
            s.verb = Verb::Choose;
            s.name = word("a pop-up name").text;
            s.text = word("an item title").text;
        } else if (v == "cell") {
            s.verb = Verb::Cell;
            s.name = word("a matrix name").text;
            // The upper bound is the largest signed 32-bit value, so rows and columns fit an int
            // although they are held as long.
            s.row = integer("a row number", 0, 0x7fffffff);
            s.column = integer("a column number", 0, 0x7fffffff);
        } else if (v == "ui") {
            // A ui group never gets here, as the lexer folds it into one word that read() handles.
            // This is a bare ui with no '[' after it on its line.
            fail(lineHere(), "'[' starting the ui steps", foundHere());
        } else if (v == "answer") {
            s.verb = Verb::Answer;
            s.name = word("a button title").text;
            // text and path may come in either order, and a repeated one replaces the earlier.
            // hasText and hasPath tell an empty value, as in text "", from one that was not given.
            while (more()) {
                if (keyword("text")) {
                    s.text = word("the answer's text").text;
                    s.hasText = true;
                } else if (keyword("path")) {
                    s.path = word("the answer's folder").text;
                    s.hasPath = true;
                } else {
                    fail(lineHere(), "text T or path P", foundHere());
                }
            }
        } else if (v == "filter") {
            s.verb = Verb::Filter;
            s.name = word("a filter's title or name").text;
        } else if (v == "effect") {
            s.verb = Verb::Effect;
            s.name = word("an effect's title or name").text;
            s.edit = keyword("edit");
        } else if (v == "action") {
            s.verb = Verb::Action;
            s.name = word("an action event name").text;
            s.dialog = keyword("dialog");
        } else if (v == "units") {
            s.verb = Verb::Units;
            const int line = lineHere();
            const std::string found = foundHere();
            const Word& u = word("ruler units (0 to 5, or pt in cm mm pc px)");
            long code = -1;
            // Labels are tried first, then a number, so "units mm" and "units 3" both give 3.
            for (long i = 0; i < long(std::size(kUnitLabels)); ++i)
                if (u.text == kUnitLabels[i])
                    code = i;
            if (code < 0 && (!svg::parseIndex(u.text, code) || code > 5))
                fail(line, "ruler units (0 to 5, or pt in cm mm pc px)", found);
            s.units = ai::int16(code);
        } else if (v == "zoom") {
            s.verb = Verb::Zoom;
            const int line = lineHere();
            const std::string found = foundHere();
            s.zoom = number("a zoom above 0");
            if (!(s.zoom > 0))
                fail(line, "a zoom above 0", found);
        } else if (v == "idle") {
            s.verb = Verb::Idle;
        } else if (v == "leave-pattern-editing") {
            s.verb = Verb::LeavePatternEditing;
        } else if (v == "undo") {
            s.verb = Verb::Undo;
        } else if (v == "expect") {
            if (keyword("alert")) {
                s.verb = Verb::ExpectAlert;
                s.text = word("the alert's text").text;
            } else if (keyword("no")) {
                // "no" has a meaning only before alert, so anything else after it is an error at
                // that word.
                if (!keyword("alert"))
                    fail(lineHere(), "alert", foundHere());
                s.verb = Verb::ExpectNoAlert;
            } else if (keyword("answer")) {
                s.verb = Verb::ExpectAnswer;
                const int line = lineHere();
                const std::string found = foundHere();
                s.name = word("a result code (a number or 'ABCD')").text;
                if (!parseCode(s.name, s.code))
                    fail(line, "a result code (a number or 'ABCD')", found);
            } else {
                fail(lineHere(), "alert TEXT, no alert or answer CODE", foundHere());
            }
        } else {
            fail(l_.line, "a command", quote(v));
        }
    }

    // Reads two forms: four characters in single quotes, or a decimal number with an optional
    // minus. Returns false for anything else and leaves the message to the caller.
    static bool parseCode(const std::string& t, AIErr& out)
    {
        if (t.size() == 6 && t.front() == '\'' && t.back() == '\'') {
            // Going through unsigned char keeps bytes above 0x7F from being sign-extended into the
            // higher bytes. The first character lands in the top byte: 'ABCD' gives 0x41424344. A
            // code containing a blank needs double quotes around it, "'AB D'", or the lexer would
            // split it.
            const auto u = [&](std::size_t i) { return ai::uint32(static_cast<unsigned char>(t[i])); };
            out = AIErr(u(1) << 24 | u(2) << 16 | u(3) << 8 | u(4));
            return true;
        }
        // The sign is taken off before parsing and put back afterwards: "-50" is parsed as 50 and
        // stored as -50.
        const bool negative = !t.empty() && t[0] == '-';
        long v = 0;
        if (!svg::parseIndex(negative ? std::string_view(t).substr(1) : std::string_view(t), v))
            return false;
        out = AIErr(negative ? -v : v);
        return true;
    }

    const Line& l_;
    std::vector<Word> words_;
    std::size_t pos_ = 0;
    std::optional<Word> trailingUi_;
    Step step_;
};

// What may stand between a press and its release. A verb not listed is refused, so a new one must
// be added here to be usable during a drag; press itself is absent, which rules out a second press
// inside the first.
bool insidePressAllowed(Verb v)
{
    switch (v) {
    case Verb::Drag:
    case Verb::Release:
    case Verb::Idle:
    case Verb::Answer:
    case Verb::Ui:
    case Verb::ExpectAlert:
    case Verb::ExpectNoAlert:
    case Verb::ExpectAnswer:
        return true;
    default:
        return false;
    }
}

} // namespace

// The names also appear in error messages, so they should match what dispatch accepts. "?" is
// reached only by a value with no case above, and the strings are literals that callers must not
// free.
const char* verbName(Verb verb)
{
    switch (verb) {
    case Verb::Tool: return "tool";
    case Verb::ToolOptions: return "tool-options";
    case Verb::Hover: return "hover";
    case Verb::Press: return "press";
    case Verb::Drag: return "drag";
    case Verb::Release: return "release";
    case Verb::Click: return "click";
    case Verb::SelectAll: return "select all";
    case Verb::SelectNone: return "select none";
    case Verb::SelectAt: return "select at";
    case Verb::SelectId: return "select id";
    case Verb::Menu: return "menu";
    case Verb::Flyout: return "flyout";
    case Verb::Field: return "field";
    case Verb::Button: return "button";
    case Verb::Choose: return "choose";
    case Verb::Cell: return "cell";
    case Verb::Ui: return "ui";
    case Verb::Answer: return "answer";
    case Verb::Filter: return "filter";
    case Verb::Effect: return "effect";
    case Verb::Action: return "action";
    case Verb::Units: return "units";
    case Verb::Zoom: return "zoom";
    case Verb::Idle: return "idle";
    case Verb::LeavePatternEditing: return "leave-pattern-editing";
    case Verb::Undo: return "undo";
    case Verb::ExpectAlert: return "expect alert";
    case Verb::ExpectNoAlert: return "expect no alert";
    case Verb::ExpectAnswer: return "expect answer";
    }
    return "?";
}

bool parseScript(std::string_view text, const std::string& fileName, Script& out, std::string& error)
{
    // Built in a local and moved to out only at the end, so a failed parse leaves the caller's
    // script as it was.
    Script script;
    script.fileName = fileName;
    try {
        const std::vector<Line> lines = Lexer(text).run();
        // Lines are numbered from 1, so 0 is free to mean that no press is open.
        int pressLine = 0; // the open press, 0 for none
        for (const Line& l : lines) {
            script.steps.push_back(Reader(l).read());
            const Step& s = script.steps.back();
            // The order check comes after the command itself has been read, so a misspelt word
            // inside a press is reported as such and not as a misplaced command.
            if (pressLine) {
                if (!insidePressAllowed(s.verb))
                    fail(s.line, "drag or release of the press on line " + std::to_string(pressLine),
                         quote(verbName(s.verb)));
            } else if (s.verb == Verb::Drag || s.verb == Verb::Release) {
                fail(s.line, "press before " + std::string(verbName(s.verb)), quote(verbName(s.verb)));
            }
            // Updated after the check, so a press is judged by the state before it and a release
            // still counts as inside the press it closes.
            if (s.verb == Verb::Press)
                pressLine = s.line;
            else if (s.verb == Verb::Release)
                pressLine = 0;
        }
        // Reported at the press, since the end of the script would not show which one was left
        // open.
        if (pressLine)
            fail(pressLine, "a release for this press", "end of script");
    } catch (const ParseError& e) {
        error = fileName + ":" + std::to_string(e.line) + ": expected " + e.expected + ", found " + e.found;
        return false;
    }
    out = std::move(script);
    return true;
}

bool readScript(const std::string& path, Script& out, std::string& error)
{
    // Binary mode hands over the bytes unchanged on every platform; blank() then deals with any
    // '\r'.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ":1: expected a readable session script, found no such file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The temporary string lives until parseScript returns, which is long enough because the steps
    // hold copies. An empty file is no error and gives a script without steps.
    return parseScript(text.str(), path, out, error);
}

} // namespace khost::session
