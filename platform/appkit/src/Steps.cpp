// The scripted user's steps: constructors, descriptions and the JSON form.
#include "Internal.h"
#include "appkit/Testing.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

using namespace appkit;
using namespace appkit::testing;
using nlohmann::json;

// Builds the steps of a scripted user, either from C++ through factories or from JSON text, and
// words each one for messages. A factory sets the kind and the fields it is given and leaves the
// rest at their defaults. fromJson parses the text and hands each element to readStep, which
// checks keys and types against two tables and then calls the same factories, so both routes give
// equal steps. The first bad element ends the reading and empties the result, so a caller gets the
// whole list or an error.
Step Step::type(std::string target, std::string text, std::string then)
{
    Step s;
    s.kind = Kind::Type;
    s.target = std::move(target);
    s.text = std::move(text);
    s.then = std::move(then);
    return s;
}

Step Step::key(std::string name)
{
    Step s;
    s.kind = Kind::Key;
    s.text = std::move(name);
    return s;
}

Step Step::click(std::string target)
{
    Step s;
    s.kind = Kind::Click;
    s.target = std::move(target);
    return s;
}

Step Step::cell(std::string target, NSInteger row, NSInteger column)
{
    Step s;
    s.kind = Kind::Cell;
    s.target = std::move(target);
    s.rowIndex = row;
    s.columnIndex = column;
    return s;
}

Step Step::choose(std::string target, NSInteger index)
{
    Step s;
    s.kind = Kind::Choose;
    s.target = std::move(target);
    s.index = index;
    return s;
}

Step Step::choose(std::string target, std::string title)
{
    Step s;
    s.kind = Kind::Choose;
    s.target = std::move(target);
    s.text = std::move(title);
    // Tells the performer to search the item titles for the text; when it is false the index is
    // used.
    s.byTitle = true;
    return s;
}

Step Step::slide(std::string target, std::vector<double> values)
{
    Step s;
    s.kind = Kind::Slide;
    s.target = std::move(target);
    s.values = std::move(values);
    return s;
}

Step Step::step(std::string target, NSInteger clicks)
{
    Step s;
    s.kind = Kind::StepBy;
    s.target = std::move(target);
    s.clicks = clicks;
    return s;
}

Step Step::row(std::string target, NSInteger row, NSInteger clicks)
{
    Step s;
    s.kind = Kind::Row;
    s.target = std::move(target);
    s.rowIndex = row;
    s.clicks = clicks;
    return s;
}

Step Step::drag(std::string target, NSInteger from, NSInteger to, bool on)
{
    Step s;
    s.kind = Kind::Drag;
    s.target = std::move(target);
    s.from = from;
    s.to = to;
    s.on = on;
    return s;
}

Step Step::link(std::string target, std::string href)
{
    Step s;
    s.kind = Kind::Link;
    s.target = std::move(target);
    s.text = std::move(href);
    return s;
}

Step Step::close(std::string window)
{
    Step s;
    s.kind = Kind::Close;
    s.target = std::move(window);
    return s;
}

Step Step::answer(Answer a)
{
    Step s;
    s.kind = Kind::Answer;
    s.reply = std::move(a);
    return s;
}

Step Step::inspect(std::function<void()> fn)
{
    Step s;
    s.kind = Kind::Inspect;
    s.fn = std::move(fn);
    return s;
}

// Performer::fail puts this text in front of its reason, so a failure message shows which step it
// came from.
std::string Step::describe() const
{
    auto q = [](const std::string& t) { return "'" + t + "'"; };
    switch (kind) {
    case Kind::Type: return "type " + q(target) + " \"" + text + "\"" + (then == "none" ? "" : " then " + then);
    case Kind::Key: return "key " + text;
    case Kind::Click: return "click " + q(target);
    case Kind::Cell: return "cell " + q(target) + " " + std::to_string(rowIndex) + " " + std::to_string(columnIndex);
    case Kind::Choose: return "choose " + q(target) + " " + (byTitle ? "\"" + text + "\"" : std::to_string(index));
    case Kind::Slide: return "slide " + q(target);
    case Kind::StepBy: return "step " + q(target) + " by " + std::to_string(clicks);
    // A single click goes unsaid, while 2 clicks add a suffix, as in: row 'list' 3 x2.
    case Kind::Row: return "row " + q(target) + " " + std::to_string(rowIndex) + (clicks > 1 ? " x" + std::to_string(clicks) : "");
    case Kind::Drag: return "drag " + q(target) + " " + std::to_string(from) + " to " + std::to_string(to) + (on ? " on" : "");
    case Kind::Link: return "link " + q(target) + " " + text;
    case Kind::Close: return "close " + q(target);
    case Kind::Answer: return "answer " + reply.button;
    case Kind::Inspect: return "inspect";
    }
    return "step";
}

// ---- JSON ------------------------------------------------------------------------------------

namespace {

// Names match exactly as spelt here, so "Shift" is an unknown modifier.
const std::map<std::string, NSEventModifierFlags> kModifiers = {
    {"shift", NSShiftKeyMask}, {"option", NSAlternateKeyMask}, {"command", NSCommandKeyMask}, {"control", NSControlKeyMask}};

// The keys each verb may carry. "do" and "mods" are accepted for every verb and so are not listed.
// Inspect steps have no verb, as a function has no JSON form.
const std::map<std::string, std::set<std::string>> kStepKeys = {
    {"type", {"target", "text", "then"}},
    {"key", {"key"}},
    {"click", {"target"}},
    {"cell", {"target", "row", "column"}},
    {"choose", {"target", "index", "title"}},
    {"slide", {"target", "to"}},
    {"step", {"target", "by"}},
    {"row", {"target", "row", "clicks"}},
    {"drag", {"target", "from", "to", "on"}},
    {"link", {"target", "href"}},
    {"close", {"target"}},
    {"answer", {"button", "text", "path", "expect", "dontShowAgain"}},
};

// The keys a verb cannot do without. Each verb of kStepKeys needs an entry, since readStep looks
// it up with at(), which throws when there is none. That "choose" needs either an index or a title
// cannot be said here and is checked in readStep.
const std::map<std::string, std::set<std::string>> kRequiredKeys = {
    {"type", {"target", "text"}},    {"key", {"key"}},          {"click", {"target"}},
    {"cell", {"target", "row", "column"}}, {"choose", {"target"}}, {"slide", {"target", "to"}},
    {"step", {"target", "by"}},      {"row", {"target", "row"}}, {"drag", {"target", "from", "to"}},
    {"link", {"target", "href"}},    {"close", {"target"}},     {"answer", {"button"}},
};

// Checks run from the outside in: shape, verb, unknown keys, missing keys, then the type of each
// value. On failure the reason is in why, but out may already hold a step (bad modifiers are found
// last), so the caller must not use it.
bool readStep(const json& j, Step& out, std::string& why)
{
    // The comma operator stores the reason and then yields false, which keeps each check to one
    // return.
    if (!j.is_object()) return why = "a step must be a JSON object", false;
    if (!j.contains("do") || !j["do"].is_string()) return why = "'do' must name the step", false;
    std::string verb = j["do"].get<std::string>();
    auto keys = kStepKeys.find(verb);
    if (keys == kStepKeys.end()) return why = "unknown step '" + verb + "'", false;
    // An unknown key is refused and not skipped, so a misspelt optional key, such as "click" for
    // "clicks", cannot quietly leave the default in force.
    for (const auto& [k, v] : j.items())
        if (k != "do" && k != "mods" && !keys->second.count(k)) return why = "unknown key '" + k + "' for '" + verb + "'", false;
    for (const std::string& k : kRequiredKeys.at(verb))
        if (!j.contains(k)) return why = "'" + verb + "' needs '" + k + "'", false;

    // A missing key is no error here and leaves the variable as it was, so the caller's starting
    // value is the default. Required keys have been checked by now.
    auto str = [&](const char* k, std::string& into) {
        if (!j.contains(k)) return true;
        if (!j[k].is_string()) return why = std::string("'") + k + "' must be a string", false;
        into = j[k].get<std::string>();
        return true;
    };
    auto integer = [&](const char* k, NSInteger& into) {
        if (!j.contains(k)) return true;
        // 2 passes but 2.0 does not, because the parser stores the latter as a floating-point
        // number.
        if (!j[k].is_number_integer()) return why = std::string("'") + k + "' must be an integer", false;
        into = j[k].get<NSInteger>();
        return true;
    };

    std::string target;
    if (!str("target", target)) return false;
    if (verb == "type") {
        std::string text, then = "none";
        if (!str("text", text) || !str("then", then)) return false;
        if (then != "return" && then != "tab" && then != "none") return why = "'then' must be return, tab or none", false;
        out = Step::type(target, text, then);
    } else if (verb == "key") {
        std::string name;
        if (!str("key", name)) return false;
        out = Step::key(name);
    } else if (verb == "click") {
        out = Step::click(target);
    } else if (verb == "cell") {
        NSInteger r = 0, c = 0;
        if (!integer("row", r) || !integer("column", c)) return false;
        out = Step::cell(target, r, c);
    } else if (verb == "choose") {
        // Equal results mean that both keys or neither were given. Just one must be there, since
        // it decides which choose factory is called.
        if (j.contains("index") == j.contains("title")) return why = "'choose' needs one of 'index' and 'title'", false;
        if (j.contains("index")) {
            NSInteger i = 0;
            if (!integer("index", i)) return false;
            out = Step::choose(target, i);
        } else {
            std::string title;
            if (!str("title", title)) return false;
            out = Step::choose(target, title);
        }
    } else if (verb == "slide") {
        std::vector<double> values;
        // The required-key check has made sure that "to" exists, which operator[] on a const
        // object depends on.
        const json& to = j["to"];
        if (to.is_number()) {
            // A lone number is a slide with one position, so 5 and [5] give the same step.
            values.push_back(to.get<double>());
        } else if (to.is_array()) {
            for (const json& v : to) {
                if (!v.is_number()) return why = "'to' must hold numbers", false;
                values.push_back(v.get<double>());
            }
        } else {
            return why = "'to' must be a number or a list of numbers", false;
        }
        out = Step::slide(target, values);
    } else if (verb == "step") {
        NSInteger by = 0;
        if (!integer("by", by)) return false;
        out = Step::step(target, by);
    } else if (verb == "row") {
        NSInteger r = 0, clicks = 1;
        if (!integer("row", r) || !integer("clicks", clicks)) return false;
        // Without the key, clicks stays 1. The limit applies to JSON only; the factory takes the
        // count as given.
        if (clicks < 1 || clicks > 2) return why = "'clicks' must be 1 or 2", false;
        out = Step::row(target, r, clicks);
    } else if (verb == "drag") {
        NSInteger from = 0, to = 0;
        if (!integer("from", from) || !integer("to", to)) return false;
        // The type is tested first because value() below throws when "on" holds something other
        // than a boolean.
        if (j.contains("on") && !j["on"].is_boolean()) return why = "'on' must be true or false", false;
        out = Step::drag(target, from, to, j.value("on", false));
    } else if (verb == "link") {
        std::string href;
        if (!str("href", href)) return false;
        out = Step::link(target, href);
    } else if (verb == "close") {
        out = Step::close(target);
    } else {
        // Only "answer" is left, as the table lookup let no other verb through.
        Answer a;
        std::string text, path, expect;
        if (!str("button", a.button) || !str("text", text) || !str("path", path) || !str("expect", expect)) return false;
        // These are assigned only when their key was given, because takeAnswer tells an unset
        // expect, which it does not check, from one that is set.
        if (j.contains("text")) a.text = text;
        if (j.contains("path")) a.path = path;
        if (j.contains("expect")) a.expect = expect;
        if (j.contains("dontShowAgain")) {
            if (!j["dontShowAgain"].is_boolean()) return why = "'dontShowAgain' must be true or false", false;
            a.dontShowAgain = j["dontShowAgain"].get<bool>();
        }
        out = Step::answer(a);
    }
    // Modifiers come after the verb, because each branch assigns a fresh step to out and would
    // wipe any set before.
    if (j.contains("mods")) {
        if (!j["mods"].is_array()) return why = "'mods' must be a list", false;
        for (const json& m : j["mods"]) {
            // An entry that is not a string is treated like an unknown name, and dump() prints
            // either one: 5 gives "unknown modifier 5".
            auto it = m.is_string() ? kModifiers.find(m.get<std::string>()) : kModifiers.end();
            if (it == kModifiers.end()) return why = "unknown modifier " + m.dump(), false;
            out.mods(it->second);
        }
    }
    return true;
}

}  // namespace

Step::Parsed Step::fromJson(std::string_view text)
{
    Parsed result;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        result.error = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": malformed JSON";
        return result;
    }
    bool single = root.is_object();
    if (!single && !root.is_array()) {
        result.error = "steps must be a JSON object or a list of them";
        return result;
    }
    // A lone object is wrapped in a list so that the loop has one shape to handle; its errors then
    // speak of step 1.
    const json list = single ? json::array({root}) : root;
    // An empty list gives no steps and no error.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Step s;
        std::string why;
        if (!readStep(list[i], s, why)) {
            result.steps.clear();
            result.error = "step " + std::to_string(i + 1) + ": " + why;
            return result;
        }
        result.steps.push_back(std::move(s));
    }
    return result;
}
