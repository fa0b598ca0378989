// Reading a drawing: the file, its root and layers, and what every element shares.
#include "svg/SvgReader.h"

#include "AIArtSuites.h"
#include "svg/Svg.h"
#include "svg/SvgNumbers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace khost::svg {

// Deleting needs the full definition of Drawing, which is known here; DrawingPtr calls this when
// it lets go of a drawing.
void DrawingDeleter::operator()(Drawing* d) const
{
    delete d;
}

namespace reading {
namespace {

// read() looks for this URI among the root's xmlns declarations and passes the prefix bound to it
// to every Attributes.
constexpr const char* kOwnNamespace = "urn:kelvara-host:1";
// A drawing without a viewBox, width or height gets the host's letter-size artboard.
constexpr double kDefaultWidth = 612, kDefaultHeight = 792;
// Stored states of a selected segment: anchor, in handle, out handle, both handles.
constexpr long kFirstState = kSegmentPointSelected, kLastState = kSegmentInAndOutSelected;

// SVG paint properties, read as attributes or in style.
constexpr const char* kPaintProperties[] = {"fill",           "stroke",          "stroke-width",
                                            "fill-rule",      "stroke-linecap",  "stroke-linejoin",
                                            "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset"};
// Our own paint attributes, read after SVG's so they refine what SVG said.
constexpr const char* kOwnPaint[] = {"kv:fill",      "kv:stroke",     "kv:overprint",
                                     "kv:lock-clip", "kv:resolution", "kv:stroke-alignment"};

} // namespace

// ---- Lines and messages
int Reader::lineAt(std::size_t offset) const
{
    return int(std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset) - lineStarts_.begin()) + 1;
}

// Parsing is done in place, so attribute values are pointers into buffer_ and can be turned back
// into offsets. A pointer from elsewhere, such as the empty string pugixml gives for a missing
// attribute, yields 0. One past the end still counts as inside.
std::size_t Reader::offsetOf(const char* p) const
{
    if (p < buffer_.data() || p > buffer_.data() + buffer_.size())
        return 0;
    return std::size_t(p - buffer_.data());
}

// Leaves by an exception, so code after a call can rely on the value being good. flag() depends on
// this too: it ends in fail and has no return after it.
void Reader::fail(int line, std::string expected, std::string found) const
{
    throw ReadError{line, std::move(expected), std::move(found)};
}

// For things the reader can do without: the message is kept as "file:line: text" and reading goes
// on. What would lose or misread stored data goes through fail instead.
void Reader::warn(int line, const std::string& text)
{
    warnings_.push_back(fileName_ + ":" + std::to_string(line) + ": " + text);
}

// Reports the attributes that were not asked for. This is why some get calls throw their result
// away: they mark an attribute as known. An element's reader should ask for what it understands
// before calling this, or the attribute is reported as skipped.
void Reader::warnUnread(const Attributes& attrs, pugi::xml_node node)
{
    attrs.eachUnread([&](const std::string& name, pugi::xml_attribute a) {
        if (name == "xmlns" || name.compare(0, 6, "xmlns:") == 0 || name == "xml:space")
            return; // namespace declarations and white-space handling are not content
        warn(lineOf(a), "skipped attribute " + name + " of <" + std::string(node.name()) +
                            "> (not in the drawing subset)");
    });
}

// ---- Values
double Reader::number(Attributes& attrs, const char* name, double fallback, bool length)
{
    // The fallback covers a missing attribute only. One that is present but malformed stops the
    // read, so callers can use a value like -1 to tell "not given".
    const char* v = attrs.get(name);
    if (!v)
        return fallback;
    double out = 0;
    if (!(length ? parseLength(v, out) : parseNumber(v, out)))
        fail(lineOf(attrs.attribute(name)), std::string("a number for ") + name, quote(v));
    return out;
}

// A missing flag is false. Other spellings than these four, "yes" or "True" for instance, are
// errors and are not taken for false.
bool Reader::flag(Attributes& attrs, const char* name)
{
    const char* v = attrs.get(name);
    if (!v)
        return false;
    const std::string_view s(v);
    if (s == "true" || s == "1")
        return true;
    if (s == "false" || s == "0")
        return false;
    fail(lineOf(attrs.attribute(name)), std::string("true or false for ") + name, quote(v));
}

PathGeometry Reader::geometry(const Context& c, const Subpath& s) const
{
    PathGeometry g;
    g.closed = s.closed;
    g.segments.reserve(s.knots.size());
    for (const Knot& k : s.knots) {
        // The segment takes the anchor first, then the in and out handles, while a Knot has the in
        // handle first. The corner value given here is a placeholder until the next line.
        AIPathSegment seg{real(toArtwork(c, k.p)), real(toArtwork(c, k.in)), real(toArtwork(c, k.out)), true};
        // The flag is worked out from the mapped points, the ones that are stored. kv:corners can
        // still overrule it later, in readPathExtras.
        seg.corner = cornerOf(seg);
        g.segments.push_back(seg);
    }
    return g;
}

// ---- Paint, transform and the attributes every art element shares
Context Reader::enter(Attributes& attrs, pugi::xml_node node, const Context& parent)
{
    // Works on a copy, so what an element sets reaches its children but not its siblings. The
    // sources are applied from weakest to strongest: SVG attributes, then style, then our own
    // attributes.
    Context c = parent;
    if (const char* t = attrs.get("transform")) {
        Matrix m;
        std::string why;
        if (!parseTransform(t, m, why)) {
            // parseTransform says "expected X, found Y"; the message puts the line first.
            const std::size_t cut = why.find(", found ");
            // "expected a number, found x" is split into "a number" and "x"; the marker ", found "
            // is eight characters long. Without the marker the whole text counts as what was
            // expected, and the attribute's value is quoted as what was found.
            std::string expected = why.substr(0, cut);
            if (expected.compare(0, 9, "expected ") == 0)
                expected.erase(0, 9);
            fail(lineOf(attrs.attribute("transform")), expected,
                 cut == std::string::npos ? quote(t) : why.substr(cut + 8));
        }
        // then applies its first matrix first, so a point goes through the element's own transform
        // before those of its ancestors.
        c.ctm = then(m, parent.ctm);
    }
    std::string why;
    // A bad or unknown SVG property costs only a warning, and paint keeps what it had.
    auto applyOne = [&](const std::string& name, std::string_view value, int line) {
        switch (applyProperty(name, value, c.paint, why)) {
        case PropertyResult::Applied:
            break;
        case PropertyResult::Invalid:
            warn(line, "ignored " + name + " of <" + std::string(node.name()) + ">: expected " + why + ", found " +
                           quote(value));
            break;
        case PropertyResult::Unknown:
            warn(line, "skipped property " + name + " of <" + std::string(node.name()) +
                           "> (not in the drawing subset)");
            break;
        }
    };
    for (std::size_t i = 0; i < attrs.size(); ++i)
        for (const char* p : kPaintProperties)
            if (attrs.name(i) == p)
                applyOne(p, attrs.value(i), lineOf(attrs.attribute(p)));
    // Style comes after the attributes because it wins in SVG: fill="red" with style="fill:blue"
    // ends up blue.
    if (const char* style = attrs.get("style")) {
        const int line = lineOf(attrs.attribute("style"));
        for (const auto& [name, value] : styleDeclarations(style)) {
            if (name == "opacity" || name == "display" || name == "font-size")
                continue; // read with the element's own attributes
            applyOne(name, value, line);
        }
    }
    // These go last, since they refine the paint that is there by now. A bad value is an error
    // here, unlike above, because it belongs to the host's own stored data.
    for (const char* p : kOwnPaint)
        if (const char* v = attrs.get(p)) {
            if (applyProperty(p, v, c.paint, why) == PropertyResult::Invalid)
                fail(lineOf(attrs.attribute(p)), why + " for " + p, quote(v));
        }
    return c;
}

// A property that may also be in style (which wins).
std::optional<std::pair<std::string, int>> Reader::property(Attributes& attrs, const char* name)
{
    // Gives the value together with the line it came from, for messages, or nothing when neither
    // place has it. Within style a later declaration replaces an earlier one, so
    // "opacity:0.2;opacity:0.8" gives 0.8.
    std::optional<std::pair<std::string, int>> out;
    if (const char* v = attrs.get(name))
        out = std::pair{std::string(v), lineOf(attrs.attribute(name))};
    if (pugi::xml_attribute s = attrs.attribute("style"))
        for (const auto& [n, v] : styleDeclarations(s.value()))
            if (n == name)
                out = std::pair{v, lineOf(s)};
    return out;
}

// Needs the context that enter returned for this element, not the parent's, because the style is
// taken from its paint and scaled by its transform. The kind is left to the caller.
void Reader::readCommon(Attributes& attrs, pugi::xml_node node, const Context& c, ArtNode& art)
{
    art.line = lineOf(node);
    if (const char* id = attrs.get("id"))
        art.name = id;
    art.style = pathStyle(c.paint, lengthScale(c.ctm));
    art.strokeAlignment = c.paint.strokeAlignment;
    if (auto o = property(attrs, "opacity")) {
        std::string_view v = o->first;
        // "50%" and "0.5" both give 0.5. The result is held to the range 0 to 1, so "1.7" becomes
        // 1 and is not an error.
        const bool percent = !v.empty() && v.back() == '%';
        if (percent)
            v.remove_suffix(1);
        double x = 0;
        if (!parseNumber(v, x))
            fail(o->second, "a number for opacity", quote(o->first));
        art.opacity = AIReal(std::clamp(percent ? x / 100 : x, 0.0, 1.0));
    }
    art.locked = flag(attrs, "kv:locked");
    const bool hiddenMark = flag(attrs, "kv:hidden");
    art.clipMask = flag(attrs, "kv:clip-mask");
    if (const char* tags = attrs.get("kv:tags"))
        readTags(tags, lineOf(attrs.attribute("kv:tags")), art);
    // The effects are kept as their JSON text. Here it is only checked to be well-formed; names
    // and structure are not looked at.
    if (const char* fx = attrs.get("kv:effects")) {
        if (!nlohmann::json::accept(fx))
            fail(lineOf(attrs.attribute("kv:effects")), "JSON effects (name, dictionary, instance information)",
                 quote(fx));
        art.effects = fx;
    }
    bool displayNone = false;
    if (auto d = property(attrs, "display"))
        displayNone = d->first == "none";
    // display="none" is how hidden art shows in a browser; on a guide or an effect's source it
    // says only that they are not painted.
    art.guide = flag(attrs, "kv:guide");
    const bool explained = art.guide || !art.effects.empty();
    // Needs the guide flag and the effects read above. A guide with display none stays visible
    // art, while kv:hidden hides anything, guides and effect sources included.
    art.hidden = hiddenMark || (displayNone && !explained);
}

void Reader::readTags(const char* text, int line, ArtNode& art)
{
    const std::string what = "kv:tags as a JSON object of names to strings or {\"type\", \"value\"}";
    // With exceptions switched off, bad JSON comes back as a discarded value, so it can be
    // reported with its line like any other error.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        fail(line, what, quote(text));
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& v = it.value();
        // A plain string is short for a value of type "string": {"a": "x", "b": {"type": "t",
        // "value": "3"}} stores a as ("string", "x") and b as ("t", "3"). In the object form the
        // keys are checked before they are read, because reading a missing key of a const object
        // is undefined.
        if (v.is_string()) {
            art.tags[it.key()] = {"string", v.get<std::string>()};
        } else if (v.is_object() && v.contains("type") && v.contains("value") && v["type"].is_string() &&
                   v["value"].is_string()) {
            art.tags[it.key()] = {v["type"].get<std::string>(), v["value"].get<std::string>()};
        } else {
            fail(line, what, quote(it.key()));
        }
    }
}

// anchors is the number of anchors the art has, and indexes says whether single anchors may be
// named at all. Art without anchors accepts just the words for all and none.
void Reader::readSelection(Attributes& attrs, ArtNode& art, std::size_t anchors, bool indexes)
{
    const char* v = attrs.get("kv:selected");
    if (!v)
        return;
    const int line = lineOf(attrs.attribute("kv:selected"));
    const std::string_view s(v);
    if (s == "all" || s == "true") {
        art.selected.all = true;
        return;
    }
    if (s == "none" || s == "false" || s.empty())
        return;
    if (!indexes)
        fail(line, "kv:selected=\"all\" on art without anchors", quote(v));
    std::istringstream in{std::string(s)};
    std::string word;
    while (in >> word) {
        // "3:2" gives anchor 3 in state 2. In a bare "3" find returns npos, so substr takes the
        // whole word and the state remains that of a selected anchor.
        const std::size_t colon = word.find(':');
        long index = 0, state = kSegmentPointSelected;
        if (!parseIndex(std::string_view(word).substr(0, colon), index) ||
            (colon != std::string::npos &&
             (!parseIndex(std::string_view(word).substr(colon + 1), state) || state < kFirstState ||
              state > kLastState)))
            fail(line, "kv:selected as \"all\" or anchor indexes (\"3\", or \"3:2\" for a handle state)",
                 quote(word));
        // The limit is exclusive: with 4 anchors, 3 is the last index accepted. Code that uses the
        // states can count on their indexes being in range for this art.
        if (std::size_t(index) >= anchors)
            fail(line, "an anchor index below " + std::to_string(anchors) + " in kv:selected", quote(word));
        art.selected.states.emplace_back(std::size_t(index), ai::int16(state));
    }
}

// kv:ends and kv:corners put back what SVG cannot carry of stored paths.
void Reader::readPathExtras(Attributes& attrs, const Context& c, ArtNode& art)
{
    // Holds the in handle of the first anchor and the out handle of the last one, which path data
    // has no place for, since no curve piece uses them.
    if (const char* ends = attrs.get("kv:ends")) {
        const int line = lineOf(attrs.attribute("kv:ends"));
        std::vector<double> v;
        std::size_t pos = 0;
        double x = 0;
        while (scanNumber(ends, pos, x))
            v.push_back(x);
        skipSeparators(ends, pos);
        // Open subpaths with anchors are counted by the same test the loop below uses to skip. The
        // two must stay alike, or v[i] would run out of step. Two open subpaths and a closed one
        // need 8 numbers.
        std::size_t open = 0;
        for (const PathGeometry& g : art.paths)
            open += g.closed || g.segments.empty() ? 0 : 1;
        if (ends[pos] != 0 || v.size() != 4 * open)
            fail(line, "kv:ends as four numbers for each of " + std::to_string(open) + " open subpaths",
                 quote(ends));
        std::size_t i = 0;
        for (PathGeometry& g : art.paths) {
            if (g.closed || g.segments.empty())
                continue;
            // The numbers are in user space like the path data, so they take the same way into
            // artwork.
            g.segments.front().in = real(toArtwork(c, Pt{v[i], v[i + 1]}));
            g.segments.back().out = real(toArtwork(c, Pt{v[i + 2], v[i + 3]}));
            // The corner flags were worked out from the old handles and must be renewed. In a
            // subpath of one anchor both pointers name the same segment, which does no harm.
            for (AIPathSegment* s : {&g.segments.front(), &g.segments.back()})
                s->corner = cornerOf(*s);
            i += 4;
        }
    }
    // Read after kv:ends because these flags are the final word; the other way round, the
    // recalculation above would overwrite them.
    if (const char* corners = attrs.get("kv:corners")) {
        const int line = lineOf(attrs.attribute("kv:corners"));
        const std::string_view flags(corners);
        std::size_t total = 0;
        for (const PathGeometry& g : art.paths)
            total += g.segments.size();
        // One character per anchor, counted through the subpaths in order. The exact length is
        // what keeps flags[i++] in range.
        if (flags.size() != total || flags.find_first_not_of("01") != std::string_view::npos)
            fail(line, "kv:corners as one 0 or 1 for each of " + std::to_string(total) + " anchors",
                 quote(corners));
        std::size_t i = 0;
        for (PathGeometry& g : art.paths)
            for (AIPathSegment& s : g.segments)
                s.corner = flags[i++] == '1';
    }
}

// ---- Elements
// The matrix from a context's user space to artwork, for geometry kept as text.
Matrix Reader::artworkMatrix(const Context& c) const
{
    // Turns y over and moves the lower left corner of the frame to the origin. For the viewBox "10
    // 20 200 100" k is 120, so (10,20) goes to (0,100) and (10,120) to (0,0). The test for zero
    // avoids a negative zero in the matrix.
    const double k = frame_.minY + frame_.height;
    return then(c.ctm, Matrix{1, 0, 0, -1, frame_.minX == 0 ? 0.0 : -frame_.minX, k});
}

// Reads the children in order into out. A group with the role "styled" makes no art: its XML is
// held back until a later sibling with effects takes it.
void Reader::readChildren(pugi::xml_node parent, const Context& c, std::vector<ArtNode>& out)
{
    std::string styled;
    int styledLine = 0;
    for (pugi::xml_node child : parent.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string_view name = child.name();
        if (name == "g") {
            Attributes probe(child, ownPrefix_);
            if (const char* role = probe.get("kv:role"); role && std::string_view(role) == "styled") {
                // One styled group can wait at a time, so a new one replaces the one still
                // waiting, with a warning.
                if (!styled.empty())
                    warn(styledLine, "skipped a styled group with no effect source beside it");
                // Kept as raw text, with no indentation added that would change the white space in
                // it.
                std::ostringstream xml;
                child.print(xml, "", pugi::format_raw);
                styled = xml.str();
                styledLine = lineOf(child);
                continue;
            }
        }
        const std::size_t before = out.size();
        readElement(child, c, out);
        // The size test is needed because an element can add nothing, and out.back() would then be
        // older art or not exist. Art without effects leaves the group waiting for the next
        // sibling.
        if (!styled.empty() && out.size() > before && !out.back().effects.empty()) {
            out.back().styledXml = std::move(styled);
            // The saved text still has the coordinates of this parent's user space, so the matrix
            // that takes them to artwork is saved with it.
            out.back().styledToArtwork = artworkMatrix(c);
            // A string that was moved from has no certain content, and a leftover would bring a
            // false warning or a second match.
            styled.clear();
        }
    }
    if (!styled.empty())
        warn(styledLine, "skipped a styled group with no effect source beside it");
}

// An element outside the subset costs a warning and adds nothing to out, so callers cannot count
// on one piece of art per element.
void Reader::readElement(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out)
{
    const std::string_view name = node.name();
    if (name == "g") {
        readGroup(node, parent, out);
    } else if (isShape(name)) {
        readShape(node, parent, out);
    } else if (name == "text") {
        readText(node, parent, out);
    } else if (name == "image") {
        readImage(node, parent, out);
    } else if (name == "clipPath") {
        // Masks are read where a clip group refers to them.
    } else if (name == "defs") {
        for (pugi::xml_node d : node.children())
            if (d.type() == pugi::node_element && std::string_view(d.name()) != "clipPath")
                warn(lineOf(d), "skipped <" + std::string(d.name()) + "> (not in the drawing subset)");
    } else {
        warn(lineOf(node), "skipped <" + std::string(name) + "> (not in the drawing subset)");
    }
}

// ---- The root
void Reader::readFrame(Attributes& attrs, pugi::xml_node root, Drawing& out)
{
    // A viewBox alone sets the frame. Width and height are then asked for just to mark them as
    // known, and their values have no effect.
    if (const char* vb = attrs.get("viewBox")) {
        std::vector<double> v;
        std::size_t pos = 0;
        double x = 0;
        while (scanNumber(vb, pos, x))
            v.push_back(x);
        skipSeparators(vb, pos);
        // The sizes are tested as not greater than zero, which turns away NaN as well as zero and
        // negative numbers.
        if (vb[pos] != 0 || v.size() != 4 || !(v[2] > 0) || !(v[3] > 0))
            fail(lineOf(attrs.attribute("viewBox")), "a viewBox of four numbers with a positive width and height",
                 quote(vb));
        frame_ = Frame{v[0], v[1], v[2], v[3]};
        attrs.get("width");
        attrs.get("height");
    } else {
        // Both are needed: a width without a height falls back to the default artboard.
        const double w = number(attrs, "width", 0), h = number(attrs, "height", 0);
        if (w > 0 && h > 0) {
            frame_ = Frame{0, 0, w, h};
        } else {
            warn(lineOf(root), "the drawing has no viewBox, width or height: the artboard is 612 x 792 pt");
            frame_ = Frame{0, 0, kDefaultWidth, kDefaultHeight};
        }
    }
    out.frame = frame_;
    // The rectangle is left, top, right, bottom with y running up, so the top is the height and
    // the lower left corner is the origin. This matches the flip in artworkMatrix.
    out.artboard = AIRealRect{0, AIReal(frame_.height), AIReal(frame_.width), 0};
}

void Reader::readRootOwn(Attributes& attrs, Drawing& out)
{
    if (const char* u = attrs.get("kv:units")) {
        static constexpr const char* labels[] = {"pt", "in", "cm", "mm", "pc", "px"};
        const std::string_view s(u);
        long code = -1;
        // A label's place in the list is its code, so "mm" and "3" both give 3. The order of the
        // labels must therefore not change.
        for (long i = 0; i < 6; ++i)
            if (s == labels[i])
                code = i;
        if (code < 0 && (!parseIndex(s, code) || code > 5))
            fail(lineOf(attrs.attribute("kv:units")), "kv:units as pt, in, cm, mm, pc, px or 0 to 5", quote(u));
        out.rulerUnits = ai::int16(code);
    }
    if (const char* cs = attrs.get("kv:current-style")) {
        // Starts from default paint and not from the root's. Every declaration has to apply, and
        // even an unknown one is an error here, where enter would only warn.
        Paint p;
        std::string why;
        for (const auto& [name, value] : styleDeclarations(cs))
            if (applyProperty(name, value, p, why) != PropertyResult::Applied)
                fail(lineOf(attrs.attribute("kv:current-style")),
                     "kv:current-style as paint declarations (" + name + ": " + why + ")", quote(value));
        out.hasCurrentStyle = true;
        out.currentStyle = pathStyle(p, 1);
    }
    // The attribute is looked for first because flag gives false for a missing one, which would
    // replace the default of showGuides.
    if (attrs.attribute("kv:show-guides"))
        out.showGuides = flag(attrs, "kv:show-guides");
}

void Reader::read(Drawing& out)
{
    // Line ends are kept as written: text frames hold carriage returns, which a saved drawing
    // writes as they are.
    constexpr unsigned kParse = (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single;
    // The parser writes into buffer_, and names and values stay pointers into it, so the buffer
    // must not be changed or freed while doc_ is in use.
    const pugi::xml_parse_result parsed = doc_.load_buffer_inplace(buffer_.data(), buffer_.size(), kParse);
    if (!parsed)
        fail(lineAt(std::size_t(std::max<std::ptrdiff_t>(parsed.offset, 0))), "well-formed XML",
             std::string(parsed.description()));
    pugi::xml_node root = doc_.document_element();
    if (!root || std::string_view(root.name()) != "svg")
        fail(root ? lineOf(root) : 1, "an <svg> root element", root ? "<" + std::string(root.name()) + ">" : "none");
    // This must come before the first Attributes is made, since that needs the prefix. When
    // several prefixes are bound to the namespace, the last one counts.
    for (pugi::xml_attribute a : root.attributes()) {
        const std::string_view n = a.name();
        if (n.substr(0, 6) == "xmlns:" && std::string_view(a.value()) == kOwnNamespace)
            ownPrefix_ = std::string(n.substr(6));
    }
    // The whole tree is indexed before any art is read, so that a reference can point to an
    // element further down. emplace leaves an existing entry alone, so with a repeated id the
    // first element keeps it.
    for (pugi::xml_node n = root; n; n = next(n, root))
        if (n.type() == pugi::node_element)
            if (const char* id = n.attribute("id").value(); *id)
                ids_.emplace(id, n);

    Attributes attrs(root, ownPrefix_);
    // The frame comes before all art, because artworkMatrix depends on it.
    readFrame(attrs, root, out);
    readRootOwn(attrs, out);
    // These mean nothing to the host and are asked for only to keep warnUnread quiet.
    attrs.get("version");
    attrs.get("id");
    attrs.get("x");
    attrs.get("y");
    // The root's transform and paint are the starting point of every layer and stray element.
    Context c = enter(attrs, root, Context{});
    warnUnread(attrs, root);

    // Top-level kv:layer groups are layers; other art joins the layer before it (the first
    // layer when none is before it).
    struct Stray {
        int layer; // index of the layer before it, -1 for none
        ArtNode art;
    };
    // Strays are set aside until all layers have been read, so those that follow a layer end up
    // after its own children, and those before the first layer have one to go to.
    std::vector<Stray> strays;
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element)
            continue;
        Attributes probe(child, ownPrefix_);
        if (std::string_view(child.name()) == "g" && probe.get("kv:layer")) {
            readLayer(child, c, out);
            continue;
        }
        std::vector<ArtNode> one;
        readStray(child, c, one);
        // The index is that of the last layer read so far. In the order art, layer, art, layer,
        // the first art gets -1 and the second 0.
        for (ArtNode& a : one)
            strays.push_back({int(out.layers.size()) - 1, std::move(a)});
    }
    if (!topStyled_.empty())
        warn(topStyledLine_, "skipped a styled group with no effect source beside it");
    // With no layers at all, the strays make up a single one in their order. This also means that
    // a drawing has at least one layer after a successful read, even an empty drawing.
    if (out.layers.empty()) {
        LayerNode l;
        l.name = "Layer 1";
        for (Stray& s : strays)
            l.children.push_back(std::move(s.art));
        out.layers.push_back(std::move(l));
        return;
    }
    std::vector<ArtNode> before;
    for (Stray& s : strays) {
        if (s.layer < 0)
            before.push_back(std::move(s.art));
        else
            out.layers[std::size_t(s.layer)].children.push_back(std::move(s.art));
    }
    // Strays from before the first layer go in front of its children, keeping their own order, and
    // so stay beneath them as they were drawn.
    auto& first = out.layers.front().children;
    first.insert(first.begin(), std::make_move_iterator(before.begin()), std::make_move_iterator(before.end()));
}

// One top-level element outside the layers (a styled group waits for its source).
void Reader::readStray(pugi::xml_node node, const Context& c, std::vector<ArtNode>& out)
{
    // Does for one element what readChildren does for a list. The waiting group is therefore kept
    // in members, which last from one call to the next, and read() gives the final warning.
    Attributes probe(node, ownPrefix_);
    if (std::string_view(node.name()) == "g")
        if (const char* role = probe.get("kv:role"); role && std::string_view(role) == "styled") {
            if (!topStyled_.empty())
                warn(topStyledLine_, "skipped a styled group with no effect source beside it");
            std::ostringstream xml;
            node.print(xml, "", pugi::format_raw);
            topStyled_ = xml.str();
            topStyledLine_ = lineOf(node);
            return;
        }
    readElement(node, c, out);
    // out is a fresh list for each call from read(), so art in it must come from this element.
    if (!topStyled_.empty() && !out.empty() && !out.back().effects.empty()) {
        out.back().styledXml = std::move(topStyled_);
        out.back().styledToArtwork = artworkMatrix(c);
        topStyled_.clear();
    }
}

// The caller must have found kv:layer on the node: get returns null for a missing attribute, and a
// string cannot be assigned from null.
void Reader::readLayer(pugi::xml_node node, const Context& parent, Drawing& out)
{
    Attributes attrs(node, ownPrefix_);
    LayerNode layer;
    layer.name = attrs.get("kv:layer");
    layer.locked = flag(attrs, "kv:locked");
    bool displayNone = false;
    if (auto d = property(attrs, "display"))
        displayNone = d->first == "none";
    // The flag is tested first, so a malformed kv:hidden is reported even when display already
    // hides the layer. Unlike art, a layer has no guide or effect exception to display none.
    layer.hidden = flag(attrs, "kv:hidden") || displayNone;
    attrs.get("id");
    const Context c = enter(attrs, node, parent);
    warnUnread(attrs, node);
    readChildren(node, c, layer.children);
    out.layers.push_back(std::move(layer));
}

// Pre-order successor within `root`.
pugi::xml_node Reader::next(pugi::xml_node n, pugi::xml_node root)
{
    // Goes down first, then to the next sibling, then up until an ancestor has one. Stopping at
    // root keeps the walk inside it, and an empty node marks the end. No recursion is needed,
    // however deep the tree.
    if (n.first_child())
        return n.first_child();
    while (n && n != root) {
        if (n.next_sibling())
            return n.next_sibling();
        n = n.parent();
    }
    return {};
}

} // namespace reading

// Returns null with error set when the read fails. Warnings gathered until then go away with the
// drawing and do not reach the caller's list; after success they are in both places, added behind
// what the list already held.
DrawingPtr readDrawing(std::string_view text, const std::string& fileName, std::string& error,
                       std::vector<std::string>& warnings)
{
    DrawingPtr d(new Drawing);
    d->fileName = fileName;
    // The drawing has to exist before the reader, which writes its warnings straight into it.
    reading::Reader reader(text, fileName, d->warnings);
    if (!reader.run(*d, error))
        return nullptr;
    warnings.insert(warnings.end(), d->warnings.begin(), d->warnings.end());
    return d;
}

DrawingPtr readDrawingFile(const std::string& path, std::string& error, std::vector<std::string>& warnings)
{
    // Binary mode keeps carriage returns as they are in the file, which text frames depend on, and
    // keeps offsets equal to those in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ":1: expected a readable drawing, found no such file";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ":1: expected a readable drawing, found a read error";
        return nullptr;
    }
    return readDrawing(text.str(), path, error, warnings);
}

} // namespace khost::svg
