// Reading a drawing: the elements that make art.
#include "svg/SvgReader.h"

#include "svg/SvgBase64.h"
#include "svg/SvgNumbers.h"

#include <algorithm>
#include <sstream>

namespace khost::svg::reading {

// Paths and the basic shapes.
void Reader::readShape(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out)
{
    // enter lays the element's own transform and paint over the parent's. Everything below works
    // from that result: geometry maps points with it, readCommon takes the style from it, and
    // readPathExtras maps stored handles with it.
    Attributes attrs(node, ownPrefix_);
    const Context c = enter(attrs, node, parent);
    const std::string_view name = node.name();
    std::vector<Subpath> subpaths;
    if (name == "path") {
        const char* d = attrs.get("d");
        PathDataError e;
        // A path without d is no error. It leaves subpaths empty, and a plain path then gets one
        // empty geometry further down.
        if (d && !parsePathData(d, subpaths, e)) {
            // The attribute value lies in the parsed buffer, so its own offset plus the offset
            // inside the value gives the place in the drawing. The sum is capped at the length of
            // the text before it is turned into a line.
            const std::size_t at = offsetOf(d) + e.offset;
            fail(lineAt(std::min(at, original_.size())), e.expected + " in path data", e.found);
        }
    } else if (name == "rect") {
        const double x = number(attrs, "x", 0), y = number(attrs, "y", 0);
        const double w = number(attrs, "width", 0), h = number(attrs, "height", 0);
        double rx = number(attrs, "rx", -1), ry = number(attrs, "ry", -1);
        // -1 stands for a radius that was not given, and it takes the value of the other one. With
        // width 100, height 40 and rx 80 alone, ry becomes 80, and the halves cap the pair at 50
        // and 20. With neither given both stay -1, which is what rectPath receives.
        if (rx < 0)
            rx = ry;
        if (ry < 0)
            ry = rx;
        // Written as a negation so that NaN is turned away too. Nothing has been added to out yet,
        // so leaving here drops the element and reading goes on.
        if (!(w > 0 && h > 0)) {
            warn(lineOf(node), "skipped <rect> without a positive width and height");
            return;
        }
        subpaths.push_back(rectPath(x, y, w, h, std::min(rx, w / 2), std::min(ry, h / 2)));
    } else if (name == "circle" || name == "ellipse") {
        const double cx = number(attrs, "cx", 0), cy = number(attrs, "cy", 0);
        double rx = 0, ry = 0;
        if (name == "circle") {
            rx = ry = number(attrs, "r", 0);
        } else {
            rx = number(attrs, "rx", 0);
            ry = number(attrs, "ry", 0);
        }
        // One zero radius is enough to drop an ellipse. A circle has set both from r by now, so
        // one test serves the two.
        if (!(rx > 0 && ry > 0)) {
            warn(lineOf(node), "skipped <" + std::string(name) + "> without a positive radius");
            return;
        }
        subpaths.push_back(ellipsePath(cx, cy, rx, ry));
    } else if (name == "line") {
        subpaths.push_back(polyPath({{number(attrs, "x1", 0), number(attrs, "y1", 0)},
                                     {number(attrs, "x2", 0), number(attrs, "y2", 0)}},
                                    false));
    } else { // polyline, polygon
        std::vector<Pt> points;
        if (const char* p = attrs.get("points")) {
            std::vector<double> v;
            std::size_t pos = 0;
            double x = 0;
            // The loop stops at the first text that is not a number. What stopped it is judged
            // after trailing separators are skipped: the end of the string is fine, anything else
            // is an error.
            while (scanNumber(p, pos, x))
                v.push_back(x);
            skipSeparators(p, pos);
            // The even count is also what keeps v[i + 1] in range below. "0,0 10,0 10" gives five
            // numbers and fails as an odd count.
            if (p[pos] != 0 || v.size() % 2 != 0)
                fail(lineOf(attrs.attribute("points")), "pairs of numbers in points",
                     p[pos] != 0 ? quote(p + pos) : "an odd count of numbers");
            for (std::size_t i = 0; i < v.size(); i += 2)
                points.push_back({v[i], v[i + 1]});
        }
        // A subpath is added even when there are no points, so a polyline without points still
        // becomes a path, as one empty subpath.
        subpaths.push_back(polyPath(points, name == "polygon"));
    }

    ArtNode art;
    readCommon(attrs, node, c, art);
    for (const Subpath& s : subpaths)
        art.paths.push_back(geometry(c, s));
    // The flag matters when there are fewer than two subpaths, where the count alone would make a
    // plain path. Two or more subpaths make a compound path without it.
    const bool compound = flag(attrs, "kv:compound");
    art.kind = compound || art.paths.size() > 1 ? ArtKind::Compound : ArtKind::Path;
    // A mystery path has one subpath. The compound flag contradicts that and stops the read, while
    // extra subpaths are cut off with a warning and the kind set by their count is overwritten.
    if (const char* kind = attrs.get("kv:kind")) {
        if (std::string_view(kind) != "mystery" || compound)
            fail(lineOf(attrs.attribute("kv:kind")), "kv:kind=\"mystery\" on a path of one subpath", quote(kind));
        art.kind = ArtKind::Mystery;
        if (art.paths.size() > 1) {
            warn(art.line, "kept only the first subpath of a mystery path");
            art.paths.resize(1);
        }
    }
    // Outside compound paths, art.paths holds at least one geometry from here on, if an empty one.
    if (art.paths.empty() && art.kind != ArtKind::Compound)
        art.paths.emplace_back();
    // This has to follow the trimming above, because kv:ends and kv:corners are checked against
    // the subpaths and anchors that are kept.
    readPathExtras(attrs, c, art);
    // Selection indexes count through the subpaths in order. With subpaths of 4 and 3 anchors the
    // valid indexes are 0 to 6, and index 4 is the first anchor of the second subpath.
    std::size_t anchors = 0;
    for (const PathGeometry& g : art.paths)
        anchors += g.segments.size();
    readSelection(attrs, art, anchors, true);
    warnUnread(attrs, node);
    push(std::move(art), attrs, node, c, out);
}

// Adds the art, wrapped in a clip group when the drawing clips it by reference.
void Reader::push(ArtNode art, Attributes& attrs, pugi::xml_node node, const Context& c, std::vector<ArtNode>& out)
{
    std::vector<ArtNode> masks = referencedMasks(attrs, node, c);
    if (masks.empty()) {
        out.push_back(std::move(art));
        return;
    }
    // The wrapper takes only the line of the art. Name, opacity, tags and the other shared values
    // stay on the art inside it.
    ArtNode group;
    group.kind = ArtKind::Group;
    group.line = art.line;
    group.clipGroup = true;
    // The art goes in first and the masks after it, because later children lie on top and masks
    // belong on top of what they clip.
    group.children.push_back(std::move(art));
    for (ArtNode& m : masks)
        group.children.push_back(std::move(m));
    out.push_back(std::move(group));
}

// clip-path="url(#id)" of a drawing from elsewhere: the clipPath's shapes become masks.
std::vector<ArtNode> Reader::referencedMasks(Attributes& attrs, pugi::xml_node node, const Context& c)
{
    // An empty result means there is nothing to clip with: either no clip-path was given, or it
    // was ignored with a warning. Callers then treat the art as unclipped.
    std::vector<ArtNode> masks;
    const char* ref = attrs.get("clip-path");
    if (!ref)
        return masks;
    const std::string_view r(ref);
    pugi::xml_node clip;
    // The prefix takes five characters and the closing bracket one, so a length above six leaves
    // room for an id. "url(#a)" has seven characters, and substr(5, 1) gives "a". An id that
    // belongs to something other than a clipPath leaves clip empty, as an unknown id does.
    if (r.size() > 6 && r.substr(0, 5) == "url(#" && r.back() == ')') {
        auto it = ids_.find(std::string(r.substr(5, r.size() - 6)));
        if (it != ids_.end() && std::string_view(it->second.name()) == "clipPath")
            clip = it->second;
    }
    if (!clip) {
        warn(lineOf(node), "ignored clip-path " + quote(ref) + " of <" + std::string(node.name()) +
                               ">: expected url(#id) of a clipPath");
        return masks;
    }
    // The masks start from the context of the element that refers to them, so their coordinates
    // are read in that element's user space and not where the clipPath stands in the file.
    Context mc = c;
    // A mask clips; it is not painted.
    mc.paint.fillPaint = mc.paint.strokePaint = false;
    mc.paint.fill = mc.paint.stroke = AIColor{kNoneColor, {}};
    std::vector<ArtNode> read;
    for (pugi::xml_node m : clip.children())
        if (m.type() == pugi::node_element) {
            if (isShape(m.name()))
                readShape(m, mc, read);
            else
                warn(lineOf(m), "skipped <" + std::string(m.name()) + "> in a clipPath (only shapes clip)");
        }
    // The mark is set after reading, because readCommon sets clipMask from kv:clip-mask and would
    // otherwise reset it to false.
    for (ArtNode& m : read) {
        m.clipMask = true;
        masks.push_back(std::move(m));
    }
    return masks;
}

// Turns a g into a group or into plugin art. Layers directly under the root and groups with the
// role "styled" are taken out by the callers, so a kv:layer or another kv:role found here has no
// effect beyond its warning.
void Reader::readGroup(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out)
{
    Attributes attrs(node, ownPrefix_);
    const Context c = enter(attrs, node, parent);
    ArtNode art;
    readCommon(attrs, node, c, art);
    if (const char* layer = attrs.get("kv:layer"))
        warn(art.line, "read the layer group " + quote(layer) + " inside another group as a plain group");
    if (const char* role = attrs.get("kv:role"))
        warn(art.line, "read a g kv:role=" + quote(role) + " outside plugin art as a plain group");
    // readPluginArt does its own selection, leftover attributes and children, so none of the group
    // steps below may run as well.
    if (attrs.get("kv:plugin-group")) {
        readPluginArt(attrs, node, c, art);
        out.push_back(std::move(art));
        return;
    }
    art.kind = ArtKind::Group;
    art.clipGroup = flag(attrs, "kv:clip-group");
    std::vector<ArtNode> masks;
    // The masks of our own clip group are already among its children, marked kv:clip-mask. The
    // reference is asked for only so that warnUnread does not report it; following it would add
    // the masks a second time.
    if (art.clipGroup)
        attrs.get("clip-path"); // our own clipPath, the masks' copy for browsers
    else
        masks = referencedMasks(attrs, node, c); // a foreign clip-path makes a clip group
    readSelection(attrs, art, 0, false);
    warnUnread(attrs, node);
    readChildren(node, c, art.children);
    if (!masks.empty()) {
        art.clipGroup = true;
        for (ArtNode& m : masks) // masks on top
            art.children.push_back(std::move(m));
    }
    out.push_back(std::move(art));
}

// Fills in art, which readGroup has already given its shared attributes. The children go to two
// separate lists, edit and result, and art.children is not touched.
void Reader::readPluginArt(Attributes& attrs, pugi::xml_node node, const Context& c, ArtNode& art)
{
    art.kind = ArtKind::Plugin;
    art.pluginGroup = attrs.get("kv:plugin-group");
    if (const char* v = attrs.get("kv:version")) {
        const std::string_view s(v);
        const std::size_t dot = s.find('.');
        long major = 0, minor = 0;
        // The text is split at the first dot, so "2.10" gives major 2 and minor 10. A version
        // without a dot is an error, while a missing attribute leaves the defaults of ArtNode.
        if (dot == std::string_view::npos || !parseIndex(s.substr(0, dot), major) ||
            !parseIndex(s.substr(dot + 1), minor))
            fail(lineOf(attrs.attribute("kv:version")), "kv:version as MAJOR.MINOR", quote(v));
        art.major = ai::int32(major);
        art.minor = ai::int32(minor);
    }
    if (const char* data = attrs.get("kv:data"))
        if (!decodeBase64(data, art.data))
            fail(lineOf(attrs.attribute("kv:data")), "kv:data in BASE64", quote(data));
    readSelection(attrs, art, 0, false);
    warnUnread(attrs, node);
    bool sawEdit = false, sawResult = false;
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        Attributes ca(child, ownPrefix_);
        // Only a g is asked for its role. Any other element gets an empty one and falls through to
        // the warning.
        const char* role = std::string_view(child.name()) == "g" ? ca.get("kv:role") : nullptr;
        const std::string_view r = role ? role : "";
        // The first edit group and the first result group count. A second one of either role is
        // skipped with a warning, so it cannot add to the list already read.
        if ((r == "edit" && !sawEdit) || (r == "result" && !sawResult)) {
            (r == "edit" ? sawEdit : sawResult) = true;
            // The edit group is hidden in browsers only: display there says nothing.
            ca.get("display");
            const Context gc = enter(ca, child, c);
            warnUnread(ca, child);
            readChildren(child, gc, r == "edit" ? art.edit : art.result);
        } else {
            warn(lineOf(child), "skipped <" + std::string(child.name()) +
                                    "> inside plugin art (only its edit and result groups)");
        }
    }
}

// Makes one text frame, or type on a path when the text holds a textPath, in which case
// readTypeOnPath sets the kind, the text and the path.
void Reader::readText(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out)
{
    Attributes attrs(node, ownPrefix_);
    const Context c = enter(attrs, node, parent);
    ArtNode art;
    readCommon(attrs, node, c, art);
    double size = 12;
    if (auto fs = property(attrs, "font-size"))
        if (!parseLength(fs->first, size) || size <= 0)
            fail(fs->second, "a positive font-size", quote(fs->first));
    // Takes the first number of a list and ignores the rest, so x="10 20 30" gives 10. A missing
    // attribute gives 0.
    auto firstNumber = [&](const char* name) {
        const char* v = attrs.get(name);
        double x = 0;
        std::size_t pos = 0;
        if (v && !scanNumber(v, pos, x))
            fail(lineOf(attrs.attribute(name)), std::string("a number for ") + name, quote(v));
        return x;
    };
    const double x = firstNumber("x"), y = firstNumber("y");
    // The first textPath is set aside. A second one is handled like any other child element and
    // gives only its text.
    pugi::xml_node textPath;
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        } else if (child.type() == pugi::node_element && std::string_view(child.name()) == "textPath" &&
                   !textPath) {
            textPath = child;
        } else if (child.type() == pugi::node_element) {
            warn(lineOf(child), "read only the text of <" + std::string(child.name()) + "> in <text>");
            text += child.text().get();
        }
    }
    art.size = AIReal(size * lengthScale(c.ctm));
    // With a textPath the selection is read from that element, where the anchors are. A
    // kv:selected on the text itself then stays unread and is reported.
    if (!textPath)
        readSelection(attrs, art, 0, false);
    warnUnread(attrs, node);
    if (textPath) {
        readTypeOnPath(textPath, c, art);
    } else {
        art.kind = ArtKind::TextFrame;
        art.text = text;
        art.baseline = real(toArtwork(c, Pt{x, y}));
    }
    out.push_back(std::move(art));
}

// Completes the type art that readText began: the string goes into art.text, and the path becomes
// its one child, with the style, tags and selection found on the textPath.
void Reader::readTypeOnPath(pugi::xml_node node, const Context& parent, ArtNode& art)
{
    art.kind = ArtKind::TypeOnPath;
    Attributes attrs(node, ownPrefix_);
    const Context c = enter(attrs, node, parent);
    ArtNode path;
    readCommon(attrs, node, c, path);
    path.kind = ArtKind::Path;
    art.text = node.text().get();
    const char* d = attrs.get("path");
    Context pc = c;
    pugi::xml_node source;
    const char* href = attrs.get("href");
    if (!href)
        href = attrs.get("xlink:href");
    // Path data written on the textPath wins; the reference is followed only without it. It has to
    // name a path element, so a reference to a rect ends in the error below.
    if (!d && href && href[0] == '#') {
        auto it = ids_.find(href + 1);
        if (it != ids_.end() && std::string_view(it->second.name()) == "path") {
            source = it->second;
            d = source.attribute("d").value();
            // value() gives an empty string for a missing attribute, hence the test of the first
            // character. The path's own transform applies first and that of the textPath after it;
            // transforms of the groups around the path are not added.
            if (const char* t = source.attribute("transform").value(); *t) {
                Matrix m;
                std::string why;
                if (parseTransform(t, m, why))
                    pc.ctm = then(m, c.ctm);
            }
        }
    }
    if (!d)
        fail(lineOf(node), "a path (path=\"...\" or href=\"#id\" of a <path>) for the textPath",
             href ? quote(href) : "none");
    std::vector<Subpath> subpaths;
    PathDataError e;
    if (!parsePathData(d, subpaths, e))
        fail(lineAt(std::min(offsetOf(d) + e.offset, original_.size())), e.expected + " in path data", e.found);
    if (subpaths.size() > 1)
        warn(path.line, "kept only the first subpath of a textPath");
    // Exactly one geometry is stored, an empty one if need be, which is what makes paths.front()
    // valid for the selection below.
    path.paths.push_back(subpaths.empty() ? PathGeometry{} : geometry(pc, subpaths.front()));
    // kv:ends and kv:corners describe path data written on this element. Beside a referenced path
    // they are not applied and show up as skipped.
    if (!source)
        readPathExtras(attrs, pc, path);
    readSelection(attrs, path, path.paths.front().segments.size(), true);
    warnUnread(attrs, node);
    art.children.push_back(std::move(path));
}

// Keeps only where the image lies, as a matrix, and nothing of its pixels or link. It is placed
// art unless kv:kind says raster.
void Reader::readImage(pugi::xml_node node, const Context& parent, std::vector<ArtNode>& out)
{
    Attributes attrs(node, ownPrefix_);
    const Context c = enter(attrs, node, parent);
    ArtNode art;
    readCommon(attrs, node, c, art);
    art.kind = ArtKind::Placed;
    if (const char* kind = attrs.get("kv:kind")) {
        if (std::string_view(kind) != "raster")
            fail(lineOf(attrs.attribute("kv:kind")), "kv:kind=\"raster\" on an image", quote(kind));
        art.kind = ArtKind::Raster;
    }
    if (attrs.get("href") || attrs.get("xlink:href"))
        warn(art.line, "the link of <image> is not kept: placed art keeps its place only");
    const double x = number(attrs, "x", 0), y = number(attrs, "y", 0);
    const double w = number(attrs, "width", 0), h = number(attrs, "height", 0);
    // A zero width or height would make a matrix that cannot be inverted.
    if (!(w > 0 && h > 0)) {
        warn(art.line, "skipped <image> without a positive width and height");
        return;
    }
    // The unit square (y up) onto the image's rectangle, through the transform, into artwork.
    const Matrix unit{w, 0, 0, -h, x, y + h};
    // With x 10, y 20, width 100 and height 50, the unit matrix sends (0,0) to (10,70), the lower
    // left corner, and (1,1) to (110,20), the upper right. The negative height is needed because y
    // runs down in the drawing and up in the unit square.
    const Matrix m = then(unit, artworkMatrix(c));
    art.placement = AIRealMatrix{AIReal(m.a), AIReal(m.b), AIReal(m.c), AIReal(m.d), AIReal(m.e), AIReal(m.f)};
    readSelection(attrs, art, 0, false);
    warnUnread(attrs, node);
    push(std::move(art), attrs, node, c, out);
}

} // namespace khost::svg::reading
