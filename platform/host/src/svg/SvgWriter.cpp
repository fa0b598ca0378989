// Writing the open document as a drawing.
#include "svg/Svg.h"
#include "svg/SvgBase64.h"
#include "svg/SvgExtras.h"
#include "svg/SvgPathData.h"
#include "svg/SvgNumbers.h"
#include "svg/SvgStyle.h"

#include "core/HostServices.h"
#include "doc/DocumentControl.h"
#include "doc/Selection.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <cstring>
#include <fstream>
#include <sstream>

namespace khost::svg {
namespace {

using doc::Art;
using doc::Document;

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
// pugixml does not handle namespaces, so every "kv:" in an attribute name below is plain text. The
// root has to declare this prefix, or a namespace-aware XML reader would reject the drawing.
constexpr const char* kOwnNamespace = "urn:kelvara-host:1";
// Indexed by the document's ruler unit value, so the order must not change.
constexpr const char* kUnitLabels[] = {"pt", "in", "cm", "mm", "pc", "px"};

// Compares bytes, not values: 0 and -0 count as different points, which matters where a drawing
// must read back exactly.
bool samePoint(const AIRealPoint& a, const AIRealPoint& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Turns one document into SVG text. run() walks the layers and art() picks a method by art type;
// containers go back through children(), so the XML nests as the artwork does. Coordinates pass
// through the artboard-relative frame set up in the constructor. An instance is good for one
// run(), because the XML tree and the clip counter are not reset.
class Writer {
public:
    explicit Writer(const Document& d) : doc_(d)
    {
        const AIRealRect& ab = d.artboard();
        // Subtracted as double and then narrowed once. An artboard from (0, 0) to (612, 792) gives
        // width 612, height 792 and the frame {0, -792, 612, 792}.
        width_ = AIReal(double(ab.right) - ab.left);
        height_ = AIReal(double(ab.top) - ab.bottom);
        // Artwork y is the negated user y: every coordinate reads back exactly.
        frame_ = Frame{0, -double(height_), double(width_), double(height_)};
        // The artboard's lower left corner. Coordinates are written relative to it, so the saved
        // drawing has its own corner at zero wherever the artboard lies.
        origin_ = AIRealPoint{ab.left, ab.bottom};
    }

    std::string run()
    {
        pugi::xml_node root = xml_.append_child("svg");
        root.append_attribute("xmlns") = kSvgNamespace;
        root.append_attribute("xmlns:kv") = kOwnNamespace;
        root.append_attribute("width") = formatReal(width_).c_str();
        root.append_attribute("height") = formatReal(height_).c_str();
        // The box starts at minus the height because user y is negated artwork y: a 612 by 792
        // artboard gives "0 -792 612 792", with the artwork's bottom edge at user y 0.
        root.append_attribute("viewBox") =
            ("0 " + formatReal(-height_) + " " + formatReal(width_) + " " + formatReal(height_)).c_str();
        const ai::int16 units = doc_.rulerUnits();
        // Unit 0 (pt) is left unsaid, and so is a value outside the label table; 1 writes "in" and
        // 5 writes "px".
        if (units > 0 && units < ai::int16(std::size(kUnitLabels)))
            root.append_attribute("kv:units") = kUnitLabels[units];
        // Styles are compared in their written form, so a difference that styleText does not
        // express does not cause the attribute to be written.
        const std::string current = styleText(doc_.currentStyle());
        if (current != styleText(doc::defaultPathStyle()))
            root.append_attribute("kv:current-style") = current.c_str();
        if (!doc_.view().showGuides)
            root.append_attribute("kv:show-guides") = "false";
        // Walked from the end of the list, so the first layer is written last and paints over the
        // others.
        const auto& layers = doc_.layers();
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            const doc::Layer& l = **it;
            pugi::xml_node g = root.append_child("g");
            g.append_attribute("kv:layer") = l.name.c_str();
            // The layer's group has no element of its own: its locked and hidden bits go on the
            // layer's g. The false keeps a clip mask bit from being written there.
            bits(g, l.group->attr, false);
            children(l.group, g);
        }
        std::ostringstream out;
        xml_.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
        return out.str();
    }

    // Meaningful only after run(), since num() raises the flag while the art is being written.
    bool lostNumbers() const { return lostNumbers_; }

private:
    // ---- Numbers and points in user space

    std::string num(AIReal v)
    {
        // A value formatReal refuses raises the flag, but the text is still written, so one bad
        // coordinate does not stop the save.
        std::string s;
        if (!formatReal(v, s))
            lostNumbers_ = true;
        return s;
    }
    // With the origin at (100, 50), artwork point (150, 250) becomes (50, 200) and then user point
    // (50, -200).
    Pt user(const AIRealPoint& p) const
    {
        // Relative to the artboard's corner; exact (no arithmetic) when it is at the origin.
        const double x = origin_.h == 0 ? double(p.h) : double(p.h) - origin_.h;
        const double y = origin_.v == 0 ? double(p.v) : double(p.v) - origin_.v;
        return frame_.toUser(Pt{x, y});
    }
    // Anchor and handles get the same subtraction, so a handle lying exactly on its anchor still
    // does afterwards. geometry() relies on this when it compares them byte for byte.
    std::vector<AIPathSegment> shifted(const std::vector<AIPathSegment>& segs) const
    {
        if (origin_.h == 0 && origin_.v == 0)
            return segs;
        std::vector<AIPathSegment> out = segs;
        for (AIPathSegment& s : out)
            for (AIRealPoint* p : {&s.p, &s.in, &s.out})
                *p = AIRealPoint{AIReal(double(p->h) - origin_.h), AIReal(double(p->v) - origin_.v)};
        return out;
    }

    // ---- Shared attributes

    void bits(pugi::xml_node e, ai::int32 attr, bool clipMark)
    {
        if (attr & doc::kAttrLocked)
            e.append_attribute("kv:locked") = "true";
        // kv:hidden records the state, while display makes other SVG viewers hide the art too.
        // Callers that add display for their own reasons must first check this bit, because XML
        // forbids the same attribute twice on an element.
        if (attr & doc::kAttrHidden) {
            e.append_attribute("kv:hidden") = "true";
            e.append_attribute("display") = "none";
        }
        if (clipMark && (attr & doc::kAttrClipMask))
            e.append_attribute("kv:clip-mask") = "true";
    }

    void common(pugi::xml_node e, const Art* a)
    {
        if (a->opacity != 1)
            e.append_attribute("opacity") = num(a->opacity).c_str();
        bits(e, a->attr, true);
        if (!a->tags.empty()) {
            // String tags are written as a bare JSON string, others as an object with type and
            // value, so the type is lost for neither.
            nlohmann::json tags = nlohmann::json::object();
            for (const auto& [name, tag] : a->tags)
                tags[name] = tag.type == "string" ? nlohmann::json(tag.value)
                                                  : nlohmann::json{{"type", tag.type}, {"value", tag.value}};
            e.append_attribute("kv:tags") = tags.dump().c_str();
        }
    }

    pugi::xml_node element(pugi::xml_node parent, const char* name, const Art* a)
    {
        pugi::xml_node e = parent.append_child(name);
        if (!a->name.empty())
            e.append_attribute("id") = a->name.c_str();
        return e;
    }

    // Writes whatever styleAttributes returns, in its order; values a reader would assume anyway
    // are absent.
    void paint(pugi::xml_node e, const AIPathStyle& style, ai::int32 alignment)
    {
        for (const auto& [name, value] : styleAttributes(style, alignment))
            e.append_attribute(name.c_str()) = value.c_str();
    }

    // kv:selected of a path or compound path: "all", or anchors with their states.
    void pathSelection(pugi::xml_node e, const Art* a, const std::vector<const Art*>& paths)
    {
        // The full-selection flag is read from the art itself, not from its member paths. An art
        // without paths falls through and gets no attribute, as the list stays empty.
        if ((doc::userAttr(a) & doc::kAttrFullySelected) && !paths.empty()) {
            e.append_attribute("kv:selected") = "all";
            return;
        }
        std::string list;
        // Anchors are numbered through all the paths in the order geometry() writes them. If the
        // first path has 4 segments, anchor 1 of the second is written as 5.
        std::size_t base = 0;
        for (const Art* p : paths) {
            for (std::size_t i = 0; i < p->states.size(); ++i) {
                const ai::int16 st = p->states[i];
                if (st == kSegmentNotSelected)
                    continue;
                if (!list.empty())
                    list += ' ';
                list += std::to_string(base + i);
                // A selected point is written as its bare index; other states follow a colon, as
                // in "5:3" for state 3 at anchor 5.
                if (st != kSegmentPointSelected)
                    list += ":" + std::to_string(st);
            }
            // Advances by segments rather than states, so a path holding fewer states than
            // segments does not shift the numbers of the paths after it.
            base += p->segments.size();
        }
        if (!list.empty())
            e.append_attribute("kv:selected") = list.c_str();
    }

    // For art without anchors to list: selected is "all", unselected writes nothing.
    void leafSelection(pugi::xml_node e, const Art* a)
    {
        if (a->attr & doc::kAttrSelected)
            e.append_attribute("kv:selected") = "all";
    }

    // ---- Paths

    // d, kv:ends and kv:corners of one or more stored paths.
    void geometry(pugi::xml_node e, const std::vector<const Art*>& paths, const char* dName = "d")
    {
        // The extra lists are gathered for all the paths and written only if at least one path
        // needs them, so the flags are kept apart from the text.
        std::string d, ends, corners;
        bool endsNeeded = false, cornersNeeded = false;
        for (const Art* p : paths) {
            const std::vector<AIPathSegment> segs = shifted(p->segments);
            appendPathData(d, segs, p->closed, frame_);
            if (!p->closed && !segs.empty()) {
                const AIPathSegment& first = segs.front();
                const AIPathSegment& last = segs.back();
                // Path data of an open path has no place for the handle before its first anchor or
                // after its last. They need saving only when they do not lie on their anchors.
                endsNeeded = endsNeeded || !samePoint(first.in, first.p) || !samePoint(last.out, last.p);
                // Four numbers per non-empty open path, the incoming handle first, even for paths
                // that do not need them. Two open paths give eight numbers, so a reader can match
                // them to paths by position.
                for (const AIRealPoint& q : {first.in, last.out}) {
                    const Pt u = user(q);
                    ends += (ends.empty() ? "" : " ") + num(AIReal(u.x)) + " " + num(AIReal(u.y));
                }
            }
            for (std::size_t i = 0; i < segs.size(); ++i) {
                // One digit per segment, closed paths included. The string is written whole as
                // soon as one stored flag differs from what the handles suggest: "0100" marks only
                // the second of four anchors as a corner.
                const bool corner = p->segments[i].corner != 0;
                corners += corner ? '1' : '0';
                cornersNeeded = cornersNeeded || corner != cornerFromHandles(segs[i]);
            }
        }
        e.append_attribute(dName) = d.c_str();
        if (endsNeeded)
            e.append_attribute("kv:ends") = ends.c_str();
        if (cornersNeeded)
            e.append_attribute("kv:corners") = corners.c_str();
    }

    void path(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "path", a);
        geometry(e, {a});
        paint(e, a->style, a->strokeAlignment);
        if (a->type == kMysteryPathArt)
            e.append_attribute("kv:kind") = "mystery";
        if (a->guide) {
            e.append_attribute("kv:guide") = "true";
            // A hidden guide gets its display attribute from bits(), called through common()
            // below; adding it here as well would repeat the attribute.
            if (!(a->attr & doc::kAttrHidden))
                e.append_attribute("display") = "none"; // not painted, in a browser either
        }
        common(e, a);
        pathSelection(e, a, {a});
    }

    // Writes the member paths as subpaths of one path element, so the compound has a single set of
    // paint attributes.
    void compound(pugi::xml_node parent, const Art* a)
    {
        std::vector<const Art*> members;
        doc::forEachChild(a, [&](const Art* c) { members.push_back(c); });
        pugi::xml_node e = element(parent, "path", a);
        geometry(e, members);
        // The style comes from the first member; only a compound without members uses its own.
        const Art* styled = members.empty() ? a : members.front();
        paint(e, styled->style, styled->strokeAlignment);
        // Two or more members show as several subpaths, but none or one would look like a plain
        // path, so it has to be marked.
        if (members.size() <= 1)
            e.append_attribute("kv:compound") = "true";
        // The emptiness check is needed because all_of is true for an empty range. One member that
        // is not a guide is enough to leave the whole compound unmarked.
        const bool guides = !members.empty() &&
                            std::all_of(members.begin(), members.end(), [](const Art* m) { return m->guide; });
        if (guides) {
            e.append_attribute("kv:guide") = "true";
            if (!(a->attr & doc::kAttrHidden))
                e.append_attribute("display") = "none";
        }
        common(e, a);
        pathSelection(e, a, members);
    }

    // ---- Other art

    void textFrame(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "text", a);
        const doc::TextData& t = *a->text;
        const Pt b = user(t.baseline);
        e.append_attribute("x") = num(AIReal(b.x)).c_str();
        e.append_attribute("y") = num(AIReal(b.y)).c_str();
        e.append_attribute("font-size") = num(t.size).c_str();
        common(e, a);
        leafSelection(e, a);
        // Set as a text node, so pugixml escapes characters such as & and < when saving.
        e.append_child(pugi::node_pcdata).set_value(t.text.c_str());
    }

    // The first child is the path the text runs along. Its name, geometry, paint, tags and
    // selection go on the textPath, while the outer text element holds those of the text art that
    // are not about a path.
    void typeOnPath(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "text", a);
        e.append_attribute("font-size") = num(a->text->size).c_str();
        common(e, a);
        const Art* p = a->firstChild;
        pugi::xml_node tp = p ? element(e, "textPath", p) : e.append_child("textPath");
        if (p) {
            // The same path data as elsewhere, but under the name "path", which is where textPath
            // takes inline geometry.
            geometry(tp, {p}, "path");
            paint(tp, p->style, p->strokeAlignment);
            common(tp, p);
            pathSelection(tp, p, {p});
        } else {
            // Without a child path the element still exists, with empty geometry, so the text has
            // somewhere to go.
            tp.append_attribute("path") = "";
        }
        tp.append_child(pugi::node_pcdata).set_value(a->text->text.c_str());
    }

    void placed(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "image", a);
        // The unit square at (0, -1): artwork placement (a b c d tx ty) reads back from
        // matrix(a -b -c d tx -ty) with nothing but sign changes.
        AIRealMatrix m = a->placement;
        // Only the translation depends on the artboard's corner; the other four numbers are
        // unaffected by moving the origin.
        m.tx = AIReal(origin_.h == 0 ? double(m.tx) : double(m.tx) - origin_.h);
        m.ty = AIReal(origin_.v == 0 ? double(m.ty) : double(m.ty) - origin_.v);
        e.append_attribute("x") = "0";
        e.append_attribute("y") = "-1";
        e.append_attribute("width") = "1";
        e.append_attribute("height") = "1";
        // Negating b, c and ty flips y on both sides of the matrix. With a 200, d 100, tx 50, ty
        // 300 and no skew, the unit square lands on user x 50 to 250 and y -400 to -300, which is
        // artwork y 300 to 400.
        e.append_attribute("transform") = ("matrix(" + num(m.a) + " " + num(-m.b) + " " + num(-m.c) + " " + num(m.d) +
                                           " " + num(m.tx) + " " + num(-m.ty) + ")")
                                              .c_str();
        if (a->type == kRasterArt)
            e.append_attribute("kv:kind") = "raster";
        common(e, a);
        leafSelection(e, a);
    }

    void plugin(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "g", a);
        const doc::PluginData& p = *a->plugin;
        const std::string group = pluginGroupName(p.group);
        // A missing name is only reported; the art is still saved with its data.
        if (group.empty())
            logWarning("saving plugin art of a plugin group that has no name: it is saved under the name \"\"");
        e.append_attribute("kv:plugin-group") = group.c_str();
        e.append_attribute("kv:version") = (std::to_string(p.major) + "." + std::to_string(p.minor)).c_str();
        // Plugin data may hold arbitrary bytes, which an XML attribute cannot, hence base64.
        e.append_attribute("kv:data") = encodeBase64(p.data).c_str();
        common(e, a);
        leafSelection(e, a);
        // Both role groups are written even when the document has no such group, in which case
        // they stay empty. The edit art is kept but not displayed; the result is what a viewer
        // shows.
        pugi::xml_node edit = e.append_child("g");
        edit.append_attribute("kv:role") = "edit";
        edit.append_attribute("display") = "none";
        if (const Art* g = doc_.editGroup(a))
            children(g, edit);
        pugi::xml_node result = e.append_child("g");
        result.append_attribute("kv:role") = "result";
        if (const Art* g = doc_.resultGroup(a))
            children(g, result);
    }

    void group(pugi::xml_node parent, const Art* a)
    {
        pugi::xml_node e = element(parent, "g", a);
        common(e, a);
        if (a->clipped) {
            // The counter runs over the whole drawing, so nested and sibling clip groups get
            // different ids: "kv-clip-1", "kv-clip-2" and so on.
            e.append_attribute("kv:clip-group") = "true";
            // Browsers clip by clipPath: the masks again, as geometry only.
            const std::string id = "kv-clip-" + std::to_string(++clipCount_);
            e.append_attribute("clip-path") = ("url(#" + id + ")").c_str();
            pugi::xml_node clip = e.append_child("clipPath");
            clip.append_attribute("id") = id.c_str();
            // Looks at direct children only. Masks are also written as ordinary art by children()
            // below, marked kv:clip-mask; these copies only serve the clip-path reference.
            doc::forEachChild(a, [&](const Art* c) {
                if (!(c->attr & doc::kAttrClipMask))
                    return;
                std::vector<const Art*> paths;
                if (c->type == kPathArt)
                    paths.push_back(c);
                else if (c->type == kCompoundPathArt)
                    doc::forEachChild(c, [&](const Art* m) { paths.push_back(m); });
                if (!paths.empty()) {
                    pugi::xml_node m = clip.append_child("path");
                    std::string d;
                    // The members of a compound mask share one d, so they stay subpaths of a
                    // single shape instead of becoming separate clip shapes.
                    for (const Art* p : paths)
                        appendPathData(d, shifted(p->segments), p->closed, frame_);
                    m.append_attribute("d") = d.c_str();
                }
            });
        }
        children(a, e);
    }

    // Art with effects can yield two siblings: first a copy of its styled XML for viewers, then
    // the real element, hidden and carrying the effects as JSON.
    void art(pugi::xml_node parent, const Art* a)
    {
        const auto fx = runState().effects.find(a->serial);
        const bool effects = fx != runState().effects.end();
        if (effects && !fx->second.styledXml.empty()) {
            pugi::xml_document styled;
            // The parsed document is local, so its root is deep-copied into the drawing. Text that
            // does not parse adds no styled group.
            if (styled.load_string(fx->second.styledXml.c_str()) && styled.document_element())
                styledGroup(parent.append_copy(styled.document_element()), fx->second.styledToArtwork);
        }
        switch (a->type) {
        case kGroupArt:
            group(parent, a);
            break;
        case kPathArt:
        case kMysteryPathArt:
            path(parent, a);
            break;
        case kCompoundPathArt:
            compound(parent, a);
            break;
        case kTextFrameArt:
            textFrame(parent, a);
            break;
        case kTextPathArt:
            typeOnPath(parent, a);
            break;
        case kPlacedArt:
        case kRasterArt:
            placed(parent, a);
            break;
        case kPluginArt:
            if (a->plugin) {
                plugin(parent, a);
                break;
            }
            // Plugin art without plugin data cannot be written and shares the warning below.
            [[fallthrough]];
        default:
            logWarning("saving art of type " + std::to_string(a->type) + " that a drawing cannot hold: left out");
            // Must return here: nothing was appended, so the last child used below would be some
            // other element.
            return;
        }
        if (effects) {
            // Each case that reaches this point appended exactly one element to the parent, and
            // did so after the styled group, so the last child is this art's own.
            pugi::xml_node e = parent.last_child();
            e.append_attribute("kv:effects") = fx->second.json.c_str();
            // An element already hidden by bits() or as a guide keeps its display attribute, as a
            // second one would be malformed XML.
            if (!e.attribute("display"))
                e.append_attribute("display") = "none"; // the styled group is what shows
        }
    }

    // The styled group keeps its own coordinates; a transform in front of its own puts them where
    // this drawing's user space has them.
    void styledGroup(pugi::xml_node g, const Matrix& toArtwork)
    {
        // The matrix form of user(): with the origin at (100, 50), artwork (150, 250) maps to x
        // 150 - 100 = 50 and y -250 + 50 = -200.
        const Matrix toUser{1, 0, 0, -1, origin_.h == 0 ? 0.0 : -double(origin_.h), double(origin_.v)};
        const Matrix m = then(toArtwork, toUser);
        if (m.identity())
            return;
        auto n = [&](double v) { return num(AIReal(v)); };
        std::string t = "matrix(" + n(m.a) + " " + n(m.b) + " " + n(m.c) + " " + n(m.d) + " " + n(m.e) + " " + n(m.f) + ")";
        // SVG applies the rightmost transform first, so the group's own one still acts in its own
        // coordinates and the new matrix then moves the result.
        pugi::xml_attribute own = g.attribute("transform");
        if (own)
            own.set_value((t + " " + own.value()).c_str());
        else
            g.prepend_attribute("transform") = t.c_str();
    }

    // Lowest first, as later elements paint over earlier ones.
    void children(const Art* container, pugi::xml_node e)
    {
        // The first child is the topmost, so the walk starts at the last child and goes back
        // through prev.
        for (const Art* c = container->lastChild; c; c = c->prev)
            art(e, c);
    }

    // Held by reference: the document must outlive the writer and stay unchanged during run().
    const Document& doc_;
    pugi::xml_document xml_;
    Frame frame_;
    AIRealPoint origin_{0, 0};
    AIReal width_ = 0, height_ = 0;
    int clipCount_ = 0;
    bool lostNumbers_ = false;
};

} // namespace

// Without an open document, out is left untouched and error is set. Coordinates that are not
// numbers bring only a warning, and the call still succeeds.
bool writeDrawing(std::string& out, std::string& error)
{
    const Document* d = doc::current();
    if (!d) {
        error = "no document is open";
        return false;
    }
    Writer w(*d);
    out = w.run();
    if (w.lostNumbers())
        logWarning("the document holds coordinates that are not numbers: they were saved as 0");
    return true;
}

bool writeDrawingFile(const std::string& path, std::string& error)
{
    // The text is complete before the file is opened, so a failure to build it does not truncate
    // an existing file.
    std::string text;
    if (!writeDrawing(text, error))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check so that errors on the final flush count too. A file that could not
    // be opened also ends up in the failure branch, since the stream stays failed.
    out.close();
    if (!out) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

// Uses the frame of the opened drawing if there is one, otherwise one built from the current
// document's artboard as the Writer's constructor does. With neither, a default Frame applies.
AIRealPoint userToArtwork(double x, double y)
{
    const RunState& run = runState();
    Frame f = run.opened ? run.frame : Frame{};
    if (!run.opened)
        if (const Document* d = doc::current()) {
            const double h = double(d->artboard().top) - d->artboard().bottom;
            // For a 792 high artboard the box starts at y -792, so user (100, -700) is artwork
            // (100, 700).
            f = Frame{0, -h, double(d->artboard().right) - d->artboard().left, h};
        }
    const Pt p = f.toArtwork(Pt{x, y});
    return AIRealPoint{AIReal(p.x), AIReal(p.y)};
}

} // namespace khost::svg
