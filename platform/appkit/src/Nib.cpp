// Nib loading: JSON resource files (the format NSBundle.h gives) checked completely, then built,
// connected and woken.
#include "Internal.h"
#include "appkit/Testing.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <set>

using namespace appkit;
using nlohmann::json;

namespace {

// The value the top-level "nib" key must equal; check() refuses a file with another one.
constexpr int kNibFormatVersion = 1;

// The shape a key's value must have, tested by checkValue(). Ref and ViewRef pass the same test
// there; that a ViewRef names a view is enforced later by checkConnections(), which goes by the
// key's name.
enum class Kind {
    Bool, Number, Integer, String, Rect, Ref, ViewRef, Selector, Style, ButtonType, KeyEquivalent, Color,
    BoxType, Items, Cells, Columns, CellPosition, Image, Views, OutletMap
};

// One permitted key and the shape of its value. The key text is a literal, so the pointer stays
// valid.
struct KeyRule {
    const char* key;
    Kind kind;
};

// The keys each stand-in class adds, in the order their settings apply.
const std::vector<std::pair<const char*, std::vector<KeyRule>>>& schema()
{
    // An object may use the keys of each listed class it descends from: an NSButton takes those of
    // NSObject, NSView, NSControl and NSButton. A key added here is merely accepted; apply() or
    // connect() must also be taught to use it. ruleFor() returns pointers into this table, so it
    // must not change after it is built.
    static const std::vector<std::pair<const char*, std::vector<KeyRule>>> rules = {
        {"NSObject", {{"class", Kind::String}, {"outlet", Kind::String}, {"id", Kind::String}, {"outlets", Kind::OutletMap}}},
        {"NSView", {{"frame", Kind::Rect}, {"hidden", Kind::Bool}, {"views", Kind::Views}}},
        {"NSWindow",
         {{"title", Kind::String}, {"contentRect", Kind::Rect}, {"style", Kind::Style}, {"identifier", Kind::String},
          {"views", Kind::Views}, {"initialFirstResponder", Kind::ViewRef}, {"delegate", Kind::Ref}}},
        {"NSControl",
         {{"enabled", Kind::Bool}, {"tag", Kind::Integer}, {"action", Kind::Selector}, {"target", Kind::Ref},
          {"nextKeyView", Kind::ViewRef}}},
        {"NSTextField",
         {{"stringValue", Kind::String}, {"editable", Kind::Bool}, {"selectable", Kind::Bool}, {"textColor", Kind::Color},
          {"sendsActionOnEndEditing", Kind::Bool}, {"delegate", Kind::Ref}}},
        {"NSButton",
         {{"title", Kind::String}, {"type", Kind::ButtonType}, {"state", Kind::Integer},
          {"keyEquivalent", Kind::KeyEquivalent}, {"image", Kind::Image}}},
        {"NSStepper",
         {{"min", Kind::Number}, {"max", Kind::Number}, {"increment", Kind::Number}, {"autorepeat", Kind::Bool},
          {"valueWraps", Kind::Bool}, {"value", Kind::Number}}},
        {"NSSlider",
         {{"min", Kind::Number}, {"max", Kind::Number}, {"continuous", Kind::Bool}, {"tickMarks", Kind::Integer},
          {"altIncrement", Kind::Number}, {"value", Kind::Number}}},
        {"NSPopUpButton", {{"items", Kind::Items}, {"selected", Kind::Integer}}},
        {"NSMatrix", {{"rows", Kind::Integer}, {"columns", Kind::Integer}, {"cells", Kind::Cells}, {"selected", Kind::CellPosition}}},
        {"NSTableView",
         {{"columns", Kind::Columns}, {"allowsMultipleSelection", Kind::Bool}, {"allowsEmptySelection", Kind::Bool},
          {"rowHeight", Kind::Number}, {"delegate", Kind::Ref}, {"dataSource", Kind::Ref}, {"doubleAction", Kind::Selector}}},
        {"NSImageView", {{"image", Kind::Image}}},
        {"NSBox", {{"title", Kind::String}, {"boxType", Kind::BoxType}}},
        {"PDFView", {{"autoScales", Kind::Bool}}},
    };
    return rules;
}

// The names a nib may use and what they stand for. checkValue() refuses names that are not in
// these tables, which is why apply() can use at() without handling a miss.
const std::map<std::string, NSWindowStyleMask> kStyles = {
    {"titled", NSWindowStyleMaskTitled}, {"closable", NSWindowStyleMaskClosable}, {"resizable", NSWindowStyleMaskResizable}};
const std::map<std::string, NSButtonType> kButtonTypes = {{"momentaryPushIn", NSButtonTypeMomentaryPushIn},
                                                          {"switch", NSButtonTypeSwitch},
                                                          {"radio", NSButtonTypeRadio},
                                                          {"pushOnPushOff", NSButtonTypePushOnPushOff},
                                                          {"toggle", NSButtonTypeToggle}};
const std::map<std::string, std::string> kKeyEquivalents = {{"return", "\r"}, {"escape", "\x1b"}};
// Just the permitted names; apply() hands the chosen one to NSColor::named().
const std::set<std::string> kColors = {"controlTextColor", "disabledControlTextColor", "textColor", "labelColor"};
const std::map<std::string, NSBoxType> kBoxTypes = {
    {"primary", NSBoxPrimary}, {"secondary", NSBoxSecondary}, {"separator", NSBoxSeparator}, {"custom", NSBoxCustom}};

// One object of the nib, from its description to the built instance. j points into the loader's
// root_ and parent to another node in nodes_, so neither is owned here and both must outlive their
// use.
struct Node {
    const json* j = nullptr;
    std::string path;
    Class* cls = nullptr;
    Node* parent = nullptr;
    bool isView = false;
    bool isWindow = false;
    bool topLevel = false;
    // The name other objects refer to this one by: the "id" key if given, otherwise the "outlet"
    // name, otherwise empty.
    std::string id;
    Ref<NSObject> object;  // the creation reference, dropped when loading ends
};

// Reads four elements without testing them, so the value must have passed isRect() first.
NSRect rectOf(const json& j)
{
    return NSMakeRect(j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>());
}

// Carries out one load. parse() fills text_ and root_; check() turns them into nodes_, ids_ and
// ownerOutlets_; create(), connect() and awake() then work from those. The later steps repeat no
// checks, so a rule dropped from check() shows up there as an exception or a bad cast. Use a new
// instance for each load, since the tables are not reset at the start.
class NibLoader {
public:
    // The bundle and owner are kept as plain pointers and must stay alive during the load.
    NibLoader(NSBundle* bundle, std::string name, NSObject* owner) : bundle_(bundle), name_(std::move(name)), owner_(owner) {}

    bool load(Ref<NSArray>* top)
    {
        if (!owner_) return fail("nil owner");
        // The order matters: parse() and check() create no nib objects, so a malformed file leaves
        // the owner untouched. After create() nothing can make the load fail.
        if (!parse() || !check()) return false;
        if (!create()) return false;
        connect();
        awake();
        // The top-level objects are gathered before nodes_ is cleared, because clearing drops the
        // creation references. The array keeps them alive for the caller; without top, they live
        // on only if something else holds them. On failure *top is left as it was.
        Ref<NSMutableArray> objects = NSMutableArray::array();
        for (auto& n : nodes_)
            if (n->topLevel) objects->addObject(n->object);
        if (top) *top = objects;
        nodes_.clear();
        return true;
    }

private:
    // Answers false so that a check can report and leave in one statement. image() ignores the
    // answer, since its failure does not stop the load.
    bool fail(const std::string& reason)
    {
        detail::reportError("nib '" + name_ + "' (bundle " + bundle_->appkitName() + "): " + reason);
        return false;
    }

    // Names an object for messages by place, class and id, for example: objects[0].views[2]
    // (NSButton 'ok'). The class may still be unset, hence the question mark.
    std::string where(const Node& n) const
    {
        std::string s = n.path + " (" + (n.cls ? n.cls->name() : std::string("?"));
        if (!n.id.empty()) s += " '" + n.id + "'";
        return s + ")";
    }

    // ---- Step 1: check everything before creating anything ---------------------------------

    bool parse()
    {
        Ref<NSString> path = bundle_->pathForResource(NSString::fromStd(name_), "nib"_ns);
        // This path is only for messages; the file itself is read from the path the bundle found.
        std::string expected = (bundle_->resourcePath() ? bundle_->resourcePath()->str() : std::string("?")) + "/" + name_ + ".nib";
        if (!path || !detail::readFile(path->str(), text_)) return fail("no file " + expected);
        try {
            root_ = json::parse(text_);
        } catch (const json::parse_error& e) {
            std::size_t at = std::min<std::size_t>(e.byte > 0 ? e.byte - 1 : 0, text_.size());
            std::size_t line = 1, column = 1;
            for (std::size_t i = 0; i < at; ++i) {
                if (text_[i] == '\n') {
                    ++line;
                    column = 1;
                } else {
                    ++column;
                }
            }
            std::string what = e.what();
            // The library's message opens with its own error code and position. Cutting up to the
            // first colon and space leaves the reason, as the position is already given.
            std::size_t colon = what.find(": ");
            return fail(expected + ": JSON error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                        (colon == std::string::npos ? std::string() : ": " + what.substr(colon + 2)));
        }
        return true;
    }

    bool check()
    {
        if (!root_.is_object()) return fail("the nib is not a JSON object");
        // Unknown keys are errors rather than ignored, so a misspelt key is noticed instead of
        // quietly losing its setting.
        for (const auto& [k, v] : root_.items())
            if (k != "nib" && k != "owner" && k != "objects") return fail("unknown key '" + k + "' at the top");
        // contains() has to come first: on an object that is not const, operator[] would insert a
        // missing key.
        if (!root_.contains("nib") || root_["nib"] != json(kNibFormatVersion))
            return fail("'nib' must be the format version " + std::to_string(kNibFormatVersion));
        if (!root_.contains("owner") || !root_["owner"].is_string()) return fail("'owner' must name the owner's class");
        std::string ownerClass = root_["owner"].get<std::string>();
        // The owner may be of a subclass of the class the nib names.
        if (!owner_->isa()->isSubclassOfName(ownerClass))
            return fail("the owner is a " + owner_->className() + ", not a " + ownerClass);
        if (!root_.contains("objects") || !root_["objects"].is_array()) return fail("'objects' must be an array");
        // Each pass relies on the one before. collect() makes the nodes, checkKeys() proves the
        // types of their values, and checkIds() fills the id table, so checkConnections() can read
        // refs as strings and find objects that come later in the file.
        if (!collect(root_["objects"], nullptr, "objects")) return false;
        for (auto& n : nodes_)
            if (!checkKeys(*n)) return false;
        if (!checkIds()) return false;
        for (auto& n : nodes_)
            if (!checkConnections(*n)) return false;
        // Must follow checkConnections(), which records the owner's connected outlets. An outlet
        // not marked optional has to be among them.
        for (const OutletInfo* o : owner_->isa()->allOutlets())
            if (!o->optional && !ownerOutlets_.count(o->name))
                return fail("the owner's outlet '" + o->name + "' (" + o->typeName + ") is not connected");
        return true;
    }

    // Walks the tree depth first and appends a node for each object, a parent before its children
    // and siblings in file order. create(), connect() and awake() all follow this order.
    bool collect(const json& list, Node* parent, const std::string& path)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& j = list[i];
            auto node = std::make_unique<Node>();
            // Points at the element inside root_ instead of copying it, so root_ must not be
            // changed once nodes exist.
            node->j = &j;
            node->path = path + "[" + std::to_string(i) + "]";
            node->parent = parent;
            node->topLevel = parent == nullptr;
            if (!j.is_object()) return fail(node->path + ": an object must be a JSON object");
            if (!j.contains("class") || !j["class"].is_string()) return fail(node->path + ": 'class' must name a class");
            std::string className = j["class"].get<std::string>();
            // The lookup also gets the path of the bundle's executable, or an empty string if the
            // bundle has none.
            node->cls = classNamed(className, bundle_->executablePath() ? bundle_->executablePath()->str() : std::string());
            if (!node->cls) return fail(node->path + ": unknown class '" + className + "'");
            node->isWindow = node->cls->isSubclassOfName("NSWindow");
            node->isView = node->cls->isSubclassOfName("NSView");
            // Children are later cast to NSView without a test and added as subviews, so other
            // classes are stopped here.
            if (parent && !node->isView) return fail(node->path + ": '" + className + "' in 'views' is not a view");
            // "id" is read second and so wins over "outlet". A value that is not a string is
            // passed over for now; checkKeys() reports it.
            if (j.contains("outlet") && j["outlet"].is_string()) node->id = j["outlet"].get<std::string>();
            if (j.contains("id") && j["id"].is_string()) node->id = j["id"].get<std::string>();
            // Taken before the move, which leaves node empty. The pointer stays valid when nodes_
            // grows, because the vector holds pointers and not the nodes themselves.
            Node* raw = node.get();
            nodes_.push_back(std::move(node));
            // A "views" key that is not a list, or belongs to an object that is neither a view nor
            // a window, is not walked. checkKeys() refuses it afterwards, so it is not silently
            // lost.
            if (j.contains("views") && j["views"].is_array() && (raw->isView || raw->isWindow))
                if (!collect(j["views"], raw, raw->path + ".views")) return false;
        }
        return true;
    }

    // Finds the first rule for the key among the classes the object descends from. "title" on an
    // NSButton passes over the NSWindow entry and matches the NSButton one. nullptr means the key
    // is not allowed for this class.
    const KeyRule* ruleFor(const Node& n, const std::string& key) const
    {
        for (const auto& [cls, rules] : schema()) {
            if (!n.cls->isSubclassOfName(cls)) continue;
            // A window does not take the view keys, whatever else its class descends from: its
            // place is given by "contentRect", not "frame".
            if (std::string(cls) == "NSView" && n.isWindow) continue;
            for (const KeyRule& r : rules)
                if (key == r.key) return &r;
        }
        return nullptr;
    }

    static bool isRect(const json& v)
    {
        if (!v.is_array() || v.size() != 4) return false;
        for (const json& e : v)
            if (!e.is_number()) return false;
        // The origin may be negative and a size may be 0; only negative sizes are refused.
        return v[2].get<double>() >= 0 && v[3].get<double>() >= 0;
    }

    // Serves three lists, told apart by the flags: popup items allow a separator, table columns
    // need an identifier, and matrix cells have neither flag set. A column takes title, identifier
    // and width; the other two take title, tag and enabled.
    bool checkTitledObject(const json& e, const std::string& at, bool allowSeparator, bool needsIdentifier)
    {
        // A popup item may be a bare string, which is either its title or "-" for a separator.
        if (allowSeparator && e.is_string()) return true;
        if (!e.is_object()) return fail(at + ": must be " + (allowSeparator ? "a title, \"-\" or " : "") + "an object");
        for (const auto& [k, v] : e.items()) {
            bool ok = (k == "title" && v.is_string()) || (k == "tag" && v.is_number_integer() && !needsIdentifier) ||
                      (k == "enabled" && v.is_boolean() && !needsIdentifier) ||
                      (needsIdentifier && k == "identifier" && v.is_string()) || (needsIdentifier && k == "width" && v.is_number());
            if (!ok) return fail(at + ": key '" + k + "' is unknown or of the wrong type");
        }
        if (needsIdentifier && !e.contains("identifier")) return fail(at + ": a column needs an 'identifier'");
        if (!needsIdentifier && !allowSeparator && !e.contains("title")) return fail(at + ": a cell needs a 'title'");
        if (allowSeparator && !e.contains("title")) return fail(at + ": an item needs a 'title'");
        return true;
    }

    // Looks at the form of one value, not at what it refers to. Limits that depend on other keys,
    // such as a selected index, are left to checkKeys().
    bool checkValue(const Node& n, const std::string& key, Kind kind, const json& v)
    {
        std::string at = where(n) + " key '" + key + "'";
        switch (kind) {
        case Kind::Bool:
            if (!v.is_boolean()) return fail(at + ": must be true or false");
            break;
        case Kind::Number:
            if (!v.is_number()) return fail(at + ": must be a number");
            break;
        case Kind::Integer:
            if (!v.is_number_integer()) return fail(at + ": must be an integer");
            break;
        case Kind::String:
        case Kind::Image:
            if (!v.is_string()) return fail(at + ": must be a string");
            break;
        case Kind::Rect:
            if (!isRect(v)) return fail(at + ": must be [x, y, width, height] with sizes of at least 0");
            break;
        case Kind::Ref:
        case Kind::ViewRef:
            // Whether the id exists cannot be told yet, because ids_ is filled only after the keys
            // of all objects have passed.
            if (!v.is_string()) return fail(at + ": must be \"owner\" or an id");
            break;
        case Kind::Selector:
            if (!v.is_string() || v.get<std::string>().empty()) return fail(at + ": must be a selector");
            break;
        // An empty list is valid here and gives a window with no style bits.
        case Kind::Style:
            if (!v.is_array()) return fail(at + ": must be a list of titled, closable, resizable");
            for (const json& e : v)
                if (!e.is_string() || !kStyles.count(e.get<std::string>()))
                    return fail(at + ": " + e.dump() + " is not titled, closable or resizable");
            break;
        case Kind::ButtonType:
            if (!v.is_string() || !kButtonTypes.count(v.get<std::string>()))
                return fail(at + ": must be momentaryPushIn, switch, radio, pushOnPushOff or toggle");
            break;
        case Kind::KeyEquivalent:
            if (!v.is_string() || !kKeyEquivalents.count(v.get<std::string>())) return fail(at + ": must be return or escape");
            break;
        case Kind::Color:
            if (!v.is_string() || !kColors.count(v.get<std::string>())) return fail(at + ": must name a system colour");
            break;
        case Kind::BoxType:
            if (!v.is_string() || !kBoxTypes.count(v.get<std::string>()))
                return fail(at + ": must be primary, secondary, separator or custom");
            break;
        case Kind::Items:
            if (!v.is_array()) return fail(at + ": must be a list of items");
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!checkTitledObject(v[i], at + "[" + std::to_string(i) + "]", true, false)) return false;
            break;
        case Kind::Cells:
            if (!v.is_array()) return fail(at + ": must be a list of cells");
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!checkTitledObject(v[i], at + "[" + std::to_string(i) + "]", false, false)) return false;
            break;
        case Kind::Columns:
            if (!v.is_array()) return fail(at + ": must be a list of columns");
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!checkTitledObject(v[i], at + "[" + std::to_string(i) + "]", false, true)) return false;
            break;
        case Kind::CellPosition:
            if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
                return fail(at + ": must be [row, column]");
            break;
        case Kind::Views:
            // The elements need no test at this point: collect() has already made each of them a
            // node, and checkKeys() visits those nodes separately.
            if (!v.is_array()) return fail(at + ": must be a list of views");
            break;
        case Kind::OutletMap:
            if (!v.is_object()) return fail(at + ": must map outlet names to refs");
            for (const auto& [name, ref] : v.items())
                if (!ref.is_string()) return fail(at + ": the ref of '" + name + "' must be \"owner\" or an id");
            break;
        }
        return true;
    }

    // Tests the keys one by one, then the rules that span several keys. The loop has to come
    // first, because the code after it reads values with get() and would throw on a wrong type.
    bool checkKeys(const Node& n)
    {
        const json& j = *n.j;
        for (const auto& [key, value] : j.items()) {
            const KeyRule* rule = ruleFor(n, key);
            if (!rule) return fail(where(n) + ": unknown key '" + key + "' for a " + n.cls->name());
            if (!checkValue(n, key, rule->kind, value)) return false;
        }
        // create() reads the frame or content rectangle without asking whether it is there, so it
        // is compulsory.
        if (n.isView && !j.contains("frame")) return fail(where(n) + ": a view needs a 'frame'");
        if (n.isWindow && !j.contains("contentRect")) return fail(where(n) + ": a window needs a 'contentRect'");
        // Compared only when both are given. If one is missing, the limit the class starts with is
        // not considered here.
        if (j.contains("min") && j.contains("max") && j["min"].get<double>() > j["max"].get<double>())
            return fail(where(n) + ": 'min' is above 'max'");
        if (j.contains("state") && n.cls->isSubclassOfName("NSButton")) {
            auto s = j["state"].get<NSInteger>();
            if (s < -1 || s > 1) return fail(where(n) + " key 'state': must be -1, 0 or 1");
        }
        // Besides the indexes of the listed items, -1 is accepted: with 3 items the range is -1 to
        // 2. Without "items" the count is 0 and only -1 passes.
        if (n.cls->isSubclassOfName("NSPopUpButton") && j.contains("selected")) {
            auto s = j["selected"].get<NSInteger>();
            std::size_t count = j.contains("items") ? j["items"].size() : 0;
            if (s < -1 || s >= static_cast<NSInteger>(count))
                return fail(where(n) + " key 'selected': no item " + std::to_string(s) + " among " + std::to_string(count));
            // The same test by which apply() recognises a separator. An object whose title is "-"
            // is an ordinary item and may be selected.
            if (s >= 0 && j["items"][static_cast<std::size_t>(s)] == json("-"))
                return fail(where(n) + " key 'selected': item " + std::to_string(s) + " is a separator");
        }
        // "cells" may be left out, but if present it must cover the whole grid: 2 rows by 3
        // columns need exactly 6 entries. apply() relies on this when it looks up cells by index.
        if (n.cls->isSubclassOfName("NSMatrix")) {
            NSInteger rows = j.value("rows", 0), columns = j.value("columns", 0);
            if (rows < 0 || columns < 0) return fail(where(n) + ": 'rows' and 'columns' must be at least 0");
            std::size_t cells = j.contains("cells") ? j["cells"].size() : 0;
            if (j.contains("cells") && cells != static_cast<std::size_t>(rows * columns))
                return fail(where(n) + ": " + std::to_string(cells) + " cells for " + std::to_string(rows) + " x " +
                            std::to_string(columns));
            if (j.contains("selected")) {
                auto r = j["selected"][0].get<NSInteger>(), c = j["selected"][1].get<NSInteger>();
                // [-1, -1] stands for no selection. A single -1, as in [-1, 0], is refused.
                bool none = r == -1 && c == -1;
                if (!none && (r < 0 || c < 0 || r >= rows || c >= columns))
                    return fail(where(n) + " key 'selected': no cell [" + std::to_string(r) + ", " + std::to_string(c) + "]");
            }
        }
        return true;
    }

    bool checkIds()
    {
        // Objects without an id are passed over; nothing can refer to them. "owner" is reserved,
        // since a ref with that text means the nib's owner.
        for (auto& n : nodes_) {
            if (n->id.empty()) continue;
            if (n->id == "owner") return fail(where(*n) + ": 'owner' cannot be an id");
            // emplace() inserts nothing when the id is already present, so its answer reveals the
            // duplicate. An outlet name used as an id counts too.
            if (!ids_.emplace(n->id, n.get()).second) return fail(where(*n) + ": the id '" + n->id + "' is used twice");
        }
        return true;
    }

    // The class a ref names, or nullptr (with the failure recorded).
    const Class* refClass(const Node& n, const std::string& key, const std::string& ref, bool mustBeView)
    {
        if (ref == "owner") {
            // The owner is refused where a view is needed, whatever its class.
            if (mustBeView) {
                fail(where(n) + " key '" + key + "': the owner is not a view");
                return nullptr;
            }
            return owner_->isa();
        }
        auto it = ids_.find(ref);
        if (it == ids_.end()) {
            fail(where(n) + " key '" + key + "': no object with the id '" + ref + "'");
            return nullptr;
        }
        // connect() casts these refs to NSView without a test and depends on this refusal.
        if (mustBeView && !it->second->isView) {
            fail(where(n) + " key '" + key + "': '" + ref + "' is not a view");
            return nullptr;
        }
        return it->second->cls;
    }

    // The object itself will be the sender, so its class must fit the sender type the action
    // declares: an action that takes an NSButton cannot be given to an NSSlider. The key is
    // "action" or "doubleAction".
    bool checkAction(const Node& n, const std::string& key, const Class* target)
    {
        std::string selector = (*n.j)[key].get<std::string>();
        const ActionInfo* action = target->actionFor(SEL(selector));
        if (!action) return fail(where(n) + " key '" + key + "': " + target->name() + " does not answer '" + selector + "'");
        if (!n.cls->isSubclassOfName(action->senderType))
            return fail(where(n) + " key '" + key + "': '" + selector + "' of " + target->name() + " takes a " +
                        action->senderType + " sender");
        return true;
    }

    // Checks what connect() will later do, without touching an object. It needs ids_ to be
    // complete, so that objects may refer to each other in either direction.
    bool checkConnections(const Node& n)
    {
        const json& j = *n.j;
        if (j.contains("outlet")) {
            std::string name = j["outlet"].get<std::string>();
            // This key connects the object to an outlet of the owner, while "outlets" below fills
            // outlets of the object itself.
            const OutletInfo* o = owner_->isa()->outletNamed(name);
            if (!o) return fail(where(n) + ": the owner " + owner_->className() + " has no outlet '" + name + "'");
            if (!n.cls->isSubclassOfName(o->typeName))
                return fail(where(n) + ": the owner's outlet '" + name + "' takes a " + o->typeName + ", not a " + n.cls->name());
            // The set serves two ends: it reveals an outlet connected twice, and check() later
            // compares it with the outlets the owner requires.
            if (!ownerOutlets_.insert(name).second) return fail(where(n) + ": the owner's outlet '" + name + "' is connected twice");
        }
        if (j.contains("outlets"))
            for (const auto& [name, ref] : j["outlets"].items()) {
                const OutletInfo* o = n.cls->outletNamed(name);
                if (!o) return fail(where(n) + ": " + n.cls->name() + " has no outlet '" + name + "'");
                // The joined key is only a label for the message; the ref is looked up by its own
                // text.
                const Class* c = refClass(n, "outlets." + name, ref.get<std::string>(), false);
                if (!c) return false;
                if (!c->isSubclassOfName(o->typeName))
                    return fail(where(n) + ": the outlet '" + name + "' takes a " + o->typeName + ", not a " + c->name());
            }
        // These refs must lead to an existing object or the owner; its class is not restricted
        // here.
        for (const char* key : {"delegate", "dataSource"})
            if (j.contains(key) && !refClass(n, key, j[key].get<std::string>(), false)) return false;
        for (const char* key : {"nextKeyView", "initialFirstResponder"})
            if (j.contains(key) && !refClass(n, key, j[key].get<std::string>(), true)) return false;
        // Without a "target", actions are checked against the owner. connect() makes the same
        // choice, and the two must stay in step, or an action would be checked against one object
        // and sent to another.
        const Class* target = nullptr;
        if (j.contains("target")) {
            target = refClass(n, "target", j["target"].get<std::string>(), false);
            if (!target) return false;
        } else {
            target = owner_->isa();
        }
        for (const char* key : {"action", "doubleAction"})
            if (j.contains(key) && !checkAction(n, key, target)) return false;
        return true;
    }

    // ---- Step 2: create, then the settings ------------------------------------------------

    bool create()
    {
        // First pass: create, initialise and set up each object on its own. The casts rest on the
        // flags collect() took from the class.
        for (auto& n : nodes_) {
            const json& j = *n->j;
            NSObject* made = n->cls->createInstance();
            NSObject* ready = nullptr;
            if (n->isWindow) {
                // A window with no "style" key is titled. With the key, the mask starts from 0, so
                // "titled" has to be listed to be kept.
                NSWindowStyleMask style = NSWindowStyleMaskTitled;
                if (j.contains("style")) {
                    style = 0;
                    for (const json& e : j["style"]) style |= kStyles.at(e.get<std::string>());
                }
                ready = static_cast<NSWindow*>(made)->initWithContentRect(rectOf(j["contentRect"]), style, NSBackingStoreBuffered, NO);
            } else if (n->isView) {
                ready = static_cast<NSView*>(made)->initWithFrame(rectOf(j["frame"]));
            } else {
                ready = made->init();
            }
            if (!ready) {
                nodes_.clear();
                return fail(where(*n) + ": its initialiser answered nil");
            }
            // The reference taken over is the one the initialiser answered, which need not be the
            // object createInstance() made.
            n->object = adopt(ready);
            apply(*n);
        }
        // Second pass, after every object exists and has its settings. Subviews are added in file
        // order, and a window's children go into its content view.
        for (auto& n : nodes_) {
            if (!n->parent) continue;
            NSView* parentView = n->parent->isWindow ? static_cast<NSWindow*>(n->parent->object.get())->contentView()
                                                     : static_cast<NSView*>(n->parent->object.get());
            parentView->addSubview(static_cast<NSView*>(n->object.get()));
        }
        return true;
    }

    // Applies the plain settings. The blocks are not alternatives: an NSButton passes through
    // those for NSView, NSControl and NSButton in turn. An absent key leaves what the initialiser
    // set. Refs, targets and actions are left to connect(), because the objects they name may not
    // exist yet.
    void apply(Node& n)
    {
        const json& j = *n.j;
        NSObject* o = n.object;
        auto str = [&](const char* k) { return NSString::fromStd(j[k].get<std::string>()); };
        if (auto* v = cast<NSView>(o)) {
            if (!n.id.empty()) v->setIdentifier(NSString::fromStd(n.id));
            if (j.contains("hidden")) v->setHidden(j["hidden"].get<bool>());
        }
        if (auto* w = cast<NSWindow>(o)) {
            if (j.contains("title")) w->setTitle(str("title"));
            // A window without an identifier takes the nib's name, so two such windows in one nib
            // share it.
            w->setIdentifier(j.contains("identifier") ? str("identifier") : NSString::fromStd(name_));
        }
        if (auto* c = cast<NSControl>(o)) {
            if (j.contains("enabled")) c->setEnabled(j["enabled"].get<bool>());
            if (j.contains("tag")) c->setTag(j["tag"].get<NSInteger>());
        }
        if (auto* t = cast<NSTextField>(o)) {
            if (j.contains("editable")) t->setEditable(j["editable"].get<bool>());
            if (j.contains("selectable")) t->setSelectable(j["selectable"].get<bool>());
            if (j.contains("textColor")) t->setTextColor(NSColor::named(j["textColor"].get<std::string>()));
            if (j.contains("sendsActionOnEndEditing")) t->setSendsActionOnEndEditing(j["sendsActionOnEndEditing"].get<bool>());
            if (j.contains("stringValue")) t->setStringValue(str("stringValue"));
        }
        if (auto* b = cast<NSButton>(o)) {
            if (j.contains("type")) b->setButtonType(kButtonTypes.at(j["type"].get<std::string>()));
            if (j.contains("title")) b->setTitle(str("title"));
            if (j.contains("state")) b->setState(j["state"].get<NSInteger>());
            if (j.contains("keyEquivalent"))
                b->setKeyEquivalent(NSString::fromStd(kKeyEquivalents.at(j["keyEquivalent"].get<std::string>())));
            if (j.contains("image")) b->setImage(image(n, j["image"].get<std::string>()));
        }
        // The limits go in before the value, so that the value is set with the nib's own range in
        // force and not the initial one. The slider below keeps the same order.
        if (auto* s = cast<NSStepper>(o)) {
            if (j.contains("min")) s->setMinValue(j["min"].get<double>());
            if (j.contains("max")) s->setMaxValue(j["max"].get<double>());
            if (j.contains("increment")) s->setIncrement(j["increment"].get<double>());
            if (j.contains("autorepeat")) s->setAutorepeat(j["autorepeat"].get<bool>());
            if (j.contains("valueWraps")) s->setValueWraps(j["valueWraps"].get<bool>());
            if (j.contains("value")) s->setDoubleValue(j["value"].get<double>());
        }
        if (auto* s = cast<NSSlider>(o)) {
            if (j.contains("min")) s->setMinValue(j["min"].get<double>());
            if (j.contains("max")) s->setMaxValue(j["max"].get<double>());
            if (j.contains("continuous")) s->setContinuous(j["continuous"].get<bool>());
            if (j.contains("tickMarks")) s->setNumberOfTickMarks(j["tickMarks"].get<NSInteger>());
            if (j.contains("altIncrement")) s->setAltIncrementValue(j["altIncrement"].get<double>());
            if (j.contains("value")) s->setDoubleValue(j["value"].get<double>());
        }
        if (auto* p = cast<NSPopUpButton>(o)) {
            if (j.contains("items"))
                for (const json& e : j["items"]) {
                    // Matches the bare string "-" only, in agreement with the check of "selected"
                    // in checkKeys().
                    if (e == json("-")) {
                        p->menu()->addItem(NSMenuItem::separatorItem());
                        continue;
                    }
                    std::string title = e.is_string() ? e.get<std::string>() : e["title"].get<std::string>();
                    // The item starts with no action and no key equivalent; the nib format has no
                    // keys for them here.
                    NSMenuItem* item = p->menu()->addItemWithTitle(NSString::fromStd(title), SEL(), ""_ns);
                    if (e.is_object() && e.contains("tag")) item->setTag(e["tag"].get<NSInteger>());
                    if (e.is_object() && e.contains("enabled")) item->setEnabled(e["enabled"].get<bool>());
                }
            // Comes after the items, since the index refers to them.
            if (j.contains("selected")) p->selectItemAtIndex(j["selected"].get<NSInteger>());
        }
        if (auto* m = cast<NSMatrix>(o)) {
            // Runs even without the keys, giving a matrix of 0 by 0. It must precede the loop,
            // which looks up the cells this call lays out.
            m->renewRows(j.value("rows", 0), j.value("columns", 0));
            if (j.contains("cells"))
                for (std::size_t i = 0; i < j["cells"].size(); ++i) {
                    const json& e = j["cells"][i];
                    // The cast expects the matrix to consist of NSButtonCell objects. The index is
                    // in range because checkKeys() matched the number of cells to the grid.
                    auto* c = static_cast<NSButtonCell*>(m->cells()->objectAtIndex(i));
                    if (e.contains("title")) c->setTitle(NSString::fromStd(e["title"].get<std::string>()));
                    if (e.contains("tag")) c->setTag(e["tag"].get<NSInteger>());
                    if (e.contains("enabled")) c->setEnabled(e["enabled"].get<bool>());
                }
            if (j.contains("selected")) m->selectCellAtRow(j["selected"][0].get<NSInteger>(), j["selected"][1].get<NSInteger>());
        }
        if (auto* t = cast<NSTableView>(o)) {
            if (j.contains("columns"))
                for (const json& e : j["columns"]) {
                    // The local reference holds the new column until the end of the loop body, by
                    // which time it has been handed to the table.
                    Ref<NSTableColumn> col =
                        adopt(NSTableColumn::alloc()->initWithIdentifier(NSString::fromStd(e["identifier"].get<std::string>())));
                    if (e.contains("title")) col->setTitle(NSString::fromStd(e["title"].get<std::string>()));
                    if (e.contains("width")) col->setWidth(e["width"].get<double>());
                    t->addTableColumn(col);
                }
            if (j.contains("allowsMultipleSelection")) t->setAllowsMultipleSelection(j["allowsMultipleSelection"].get<bool>());
            if (j.contains("allowsEmptySelection")) t->setAllowsEmptySelection(j["allowsEmptySelection"].get<bool>());
            if (j.contains("rowHeight")) t->setRowHeight(j["rowHeight"].get<double>());
        }
        if (auto* iv = cast<NSImageView>(o); iv && j.contains("image")) iv->setImage(image(n, j["image"].get<std::string>()));
        if (auto* box = cast<NSBox>(o)) {
            if (j.contains("title")) box->setTitle(str("title"));
            if (j.contains("boxType")) box->setBoxType(kBoxTypes.at(j["boxType"].get<std::string>()));
        }
        if (auto* pdf = cast<PDFView>(o); pdf && j.contains("autoScales")) pdf->setAutoScales(j["autoScales"].get<bool>());
    }

    // A missing image resource is an error, but the nib goes on loading.
    Ref<NSImage> image(const Node& n, const std::string& resource)
    {
        // A name with a dot is taken as a complete file name; one without gets the png extension.
        // "logo" therefore looks for logo.png, and "logo.png" is searched for as it stands.
        bool hasExtension = resource.find('.') != std::string::npos;
        Ref<NSString> path = bundle_->pathForResource(NSString::fromStd(resource), hasExtension ? nullptr : "png"_ns);
        // Either failure, no such resource or an unreadable image, ends in a null reference. It is
        // reported and then passed to setImage() all the same.
        Ref<NSImage> img = path ? adopt(NSImage::alloc()->initWithContentsOfFile(path)) : nullptr;
        if (!img)
            fail(where(n) + ": " + (path ? "the image '" + resource + "' is not a PNG" : "no image resource '" + resource + "'"));
        return img;
    }

    // ---- Steps 4 and 5: connect, then wake -------------------------------------------------

    NSObject* resolve(const std::string& ref) const { return ref == "owner" ? owner_ : ids_.at(ref)->object.get(); }

    // All objects exist by now, so refs may point forward, backward or in a circle. Nothing here
    // reports an error: names, classes and selectors were settled by checkConnections().
    void connect()
    {
        for (auto& n : nodes_)
            if (n->j->contains("outlet"))
                owner_->isa()->outletNamed((*n->j)["outlet"].get<std::string>())->set(owner_, n->object);
        for (auto& n : nodes_)
            if (n->j->contains("outlets"))
                for (const auto& [name, ref] : (*n->j)["outlets"].items())
                    n->object->isa()->outletNamed(name)->set(n->object, resolve(ref.get<std::string>()));
        for (auto& n : nodes_) {
            const json& j = *n->j;
            auto* c = cast<NSControl>(n->object.get());
            if (!c) continue;
            // A control with an action but no target gets the owner, as checkConnections()
            // assumed. With neither key its target is left alone.
            if (j.contains("target")) c->setTarget(resolve(j["target"].get<std::string>()));
            else if (j.contains("action") || j.contains("doubleAction")) c->setTarget(owner_);
            if (j.contains("action")) c->setAction(SEL(j["action"].get<std::string>()));
            // The double action has no target key of its own; it shares the one set above.
            if (auto* t = cast<NSTableView>(c); t && j.contains("doubleAction")) t->setDoubleAction(SEL(j["doubleAction"].get<std::string>()));
        }
        for (auto& n : nodes_) {
            const json& j = *n->j;
            NSObject* o = n->object;
            if (j.contains("delegate")) {
                NSObject* d = resolve(j["delegate"].get<std::string>());
                // The setter belongs to each class separately, hence the chain. These three are
                // the classes for which schema() allows "delegate"; another one added there needs
                // a branch here.
                if (auto* t = cast<NSTextField>(o)) t->setDelegate(d);
                else if (auto* w = cast<NSWindow>(o)) w->setDelegate(d);
                else if (auto* tv = cast<NSTableView>(o)) tv->setDelegate(d);
            }
            if (j.contains("dataSource"))
                if (auto* tv = cast<NSTableView>(o)) tv->setDataSource(resolve(j["dataSource"].get<std::string>()));
        }
        // The casts hold because schema() gives "nextKeyView" to controls and
        // "initialFirstResponder" to windows, and refClass() has made sure that the refs name
        // views.
        for (auto& n : nodes_) {
            const json& j = *n->j;
            if (j.contains("nextKeyView"))
                static_cast<NSView*>(n->object.get())->setNextKeyView(static_cast<NSView*>(resolve(j["nextKeyView"].get<std::string>())));
            if (j.contains("initialFirstResponder"))
                static_cast<NSWindow*>(n->object.get())
                    ->setInitialFirstResponder(static_cast<NSView*>(resolve(j["initialFirstResponder"].get<std::string>())));
        }
    }

    // Runs after all connections are made, so an awakeFromNib() can use its outlets whatever its
    // place in the order. Nib objects are woken in file order and the owner last, when the others
    // are ready.
    void awake()
    {
        // An awakeFromNib() may release the last other reference to the owner; this one keeps it
        // alive until its own call has returned. The nib objects are held by their nodes
        // meanwhile.
        Ref<NSObject> keepOwner(owner_);
        for (auto& n : nodes_) n->object->awakeFromNib();
        owner_->awakeFromNib();
    }

    NSBundle* bundle_;
    std::string name_;
    NSObject* owner_;
    // Kept after reading because parse() counts lines in it to place a JSON error.
    std::string text_;
    // Nodes point into this tree. It is declared before nodes_ and so destroyed after them.
    json root_;
    // Holds pointers so that a node's address survives growth of the vector; parent links and ids_
    // depend on that. Clearing it drops the creation references and leaves the pointers in ids_
    // dangling.
    std::vector<std::unique_ptr<Node>> nodes_;
    std::map<std::string, Node*> ids_;
    // Names of the owner's outlets that the nib connects, gathered during checking.
    std::set<std::string> ownerOutlets_;
};

}  // namespace

// A nil owner is reported by the loader, which can name the nib in the message. topLevelObjects
// may be null if the caller does not want the array.
BOOL NSBundle::loadNibNamed(NSString* name, NSObject* owner, Ref<NSArray>* topLevelObjects)
{
    if (!name) {
        detail::reportError("loadNibNamed: nil nib name");
        return NO;
    }
    // Tested before the loader exists, so a call from another thread reads no file and creates no
    // object.
    if (!detail::onMainThread("loadNibNamed")) return NO;
    // The loader lives for this call only, so loading the same nib again reads the file anew and
    // builds a separate set of objects.
    NibLoader loader(this, name->str(), owner);
    return loader.load(topLevelObjects);
}
