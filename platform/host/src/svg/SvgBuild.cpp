// Building the document from a drawing as read (SvgDrawing.h).
#include "svg/Svg.h"
#include "svg/SvgDrawing.h"
#include "svg/SvgExtras.h"

#include "core/HostServices.h"
#include "doc/DocumentControl.h"
#include "doc/Selection.h"

#include <algorithm>

namespace khost::svg {
namespace {

using doc::Art;
using doc::Document;

// Art whose selection waits for finish(). The node pointer refers into the Drawing, which must
// therefore outlive the Builder with its vectors unchanged.
struct Pending {
    Art* art;
    const ArtNode* node;
};

// Turns the nodes of one Drawing into art in an open document. The order is layer() for each layer
// node, then the layers' own locked and hidden bits, then finish(): selections are applied last so
// that art in a locked or hidden layer is refused and warned about.
class Builder {
public:
    Builder(Document& d, const Drawing& drawing, std::vector<std::string>& warnings)
        : doc_(d), drawing_(drawing), warnings_(warnings)
    {
    }

    void layer(const LayerNode& l, doc::Layer* target)
    {
        children(l.children, target->group);
    }

    void finish()
    {
        for (const Pending& p : selections_)
            select(p.art, *p.node);
    }

private:
    void warn(int line, const std::string& text)
    {
        warnings_.push_back(drawing_.fileName + ":" + std::to_string(line) + ": " + text);
    }

    // File order paints lowest first; a container's first child is its topmost.
    void children(const std::vector<ArtNode>& nodes, Art* parent)
    {
        // parent->firstChild is read afresh for each node, so nodes A, B, C end up as children C,
        // B, A.
        for (const ArtNode& n : nodes)
            build(n, parent, parent->firstChild);
    }

    // Inserts the node's art first and fills it afterwards, so members, children and plugin groups
    // go into art that is already in the tree.
    void build(const ArtNode& n, Art* parent, Art* before)
    {
        Art* a = make(n);
        doc_.insert(a, parent, before);
        switch (n.kind) {
        case ArtKind::Compound:
            // Members stay in file order, the first subpath the first child.
            for (const PathGeometry& g : n.paths)
                doc_.insert(path(g, n, kPathArt), a, nullptr);
            break;
        case ArtKind::Group:
        case ArtKind::TypeOnPath:
            children(n.children, a);
            break;
        case ArtKind::Plugin:
            fillPlugin(a, n);
            break;
        default:
            break;
        }
        // Keyed by the new art's serial, which is why openDrawing clears the map before building
        // and not after.
        if (!n.effects.empty())
            runState().effects[a->serial] = OpaqueEffects{n.effects, n.styledXml, n.styledToArtwork};
        if (n.selected.any())
            selections_.push_back({a, &n});
    }

    // Shared by plain paths, mystery paths and the members of a compound path. The states run
    // parallel to the segments and start as not selected; select() sets the marks later.
    Art* path(const PathGeometry& g, const ArtNode& n, ai::int16 type)
    {
        Art* a = doc_.make(type);
        a->segments = g.segments;
        a->states.assign(g.segments.size(), kSegmentNotSelected);
        a->closed = g.closed;
        a->guide = n.guide && type == kPathArt;
        a->style = n.style;
        a->style.clip = false; // the clip mark is the attribute bit
        a->strokeAlignment = n.strokeAlignment;
        return a;
    }

    // The art itself, not yet in the tree.
    Art* make(const ArtNode& n)
    {
        // Every ArtKind has a case below. A new kind needs one too, or the lines after the switch
        // would write through a null pointer.
        Art* a = nullptr;
        switch (n.kind) {
        case ArtKind::Group:
            a = doc_.make(kGroupArt);
            a->clipped = n.clipGroup;
            break;
        case ArtKind::Path:
        case ArtKind::Mystery:
            // A node without geometry becomes a path with no segments.
            a = path(n.paths.empty() ? PathGeometry{} : n.paths.front(), n,
                     n.kind == ArtKind::Path ? kPathArt : kMysteryPathArt);
            break;
        case ArtKind::Compound:
            a = doc_.make(kCompoundPathArt);
            a->style = n.style;
            a->style.clip = false;
            a->strokeAlignment = n.strokeAlignment;
            break;
        case ArtKind::TextFrame:
            a = doc_.make(kTextFrameArt);
            *a->text = doc::TextData{n.text, n.baseline, n.size};
            break;
        case ArtKind::TypeOnPath:
            a = doc_.make(kTextPathArt);
            *a->text = doc::TextData{n.text, {0, 0}, n.size};
            break;
        case ArtKind::Placed:
        case ArtKind::Raster:
            a = doc_.make(n.kind == ArtKind::Placed ? kPlacedArt : kRasterArt);
            a->placement = n.placement;
            break;
        case ArtKind::Plugin:
            a = doc_.make(kPluginArt);
            break;
        }
        a->name = n.name;
        a->opacity = n.opacity;
        for (const auto& [name, tag] : n.tags)
            a->tags[name] = doc::Tag{tag.first, tag.second};
        // Written straight to the field, so the art's own lock is in place by the time finish()
        // tries to select it.
        a->attr = (n.locked ? doc::kAttrLocked : 0) | (n.hidden ? doc::kAttrHidden : 0) |
                  (n.clipMask ? doc::kAttrClipMask : 0);
        return a;
    }

    // Fills plugin art in the order group, edit and result art, data, version. The dirty flags are
    // cleared last, after the steps that change the art. An unregistered group is a warning and
    // not a failure.
    void fillPlugin(Art* a, const ArtNode& n)
    {
        bool registered = false;
        AIPluginGroupHandle group = pluginGroupNamed(n.pluginGroup, registered);
        if (!registered)
            warn(n.line, "plugin group \"" + n.pluginGroup +
                             "\" is not registered by the plug-in: its art is kept and saved as it is");
        doc_.attachPlugin(a, group);
        children(n.edit, doc_.editGroup(a));
        children(n.result, doc_.resultGroup(a));
        // Sized first, then filled from offset 0; with no data the size is 0 and the copy is
        // skipped.
        doc_.resizePluginData(a, std::uint32_t(n.data.size()));
        if (!n.data.empty())
            doc_.setPluginData(a, 0, n.data.data(), std::uint32_t(n.data.size()));
        doc_.setPluginVersion(a, n.major, n.minor);
        // What a drawing stores is already the result: nothing asks for an update.
        doc_.setPluginDirty(a, false, false);
    }

    // Applies one node's selection. The first error is kept while the remaining anchors are still
    // tried, so one piece of art gives at most one warning.
    void select(Art* a, const ArtNode& n)
    {
        AIErr err = kNoErr;
        if (n.selected.all) {
            err = doc::setUserAttr(doc_, a, doc::kAttrSelectionBits, doc::kAttrSelectionBits);
        } else {
            // Anchor indexes run over a compound path's members in order.
            std::vector<Art*> paths;
            if (a->type == kCompoundPathArt || a->type == kTextPathArt)
                doc::forEachChild(a, [&](Art* c) { paths.push_back(c); });
            else
                paths.push_back(a);
            for (const auto& [index, st] : n.selected.states) {
                std::size_t i = index;
                std::size_t p = 0;
                // Walks the running index into a member and its own segment. With members of 4 and
                // 3 segments, index 5 becomes segment 1 of the second member; index 7 runs past
                // the last member and is skipped without a warning.
                while (p < paths.size() && i >= paths[p]->segments.size())
                    i -= paths[p++]->segments.size();
                if (p < paths.size())
                    if (AIErr e = doc::setSegmentState(doc_, paths[p], i, st); e && !err)
                        err = e;
            }
        }
        if (err)
            warn(n.line, "dropped the selection of art that is locked or hidden, or in a locked or hidden layer");
    }

    Document& doc_;
    const Drawing& drawing_;
    std::vector<std::string>& warnings_;
    std::vector<Pending> selections_;
};

} // namespace

// Opens a document for the drawing and fills it: layers by name first, then their art, then the
// layer attributes, then the selections.
void openDrawing(const Drawing& drawing, std::vector<std::string>& warnings)
{
    doc::DocumentSetup setup;
    setup.artboard = drawing.artboard;
    setup.rulerUnits = drawing.rulerUnits;
    setup.layers.clear();
    // The document lists its layers from the top down and the drawing from the bottom up, hence
    // the reverse walk. With three layers, drawing layer 0 is document layer 2, the n - 1 - i used
    // below.
    for (auto it = drawing.layers.rbegin(); it != drawing.layers.rend(); ++it)
        setup.layers.push_back(it->name);
    Document& d = doc::openDocument(setup);
    RunState& run = runState();
    run.opened = true;
    run.frame = drawing.frame;
    // Old entries are keyed by serials of art from an earlier document. unregisteredGroups is
    // kept, since positions in it are part of handles already given out.
    run.effects.clear();
    if (drawing.hasCurrentStyle)
        d.setCurrentStyle(drawing.currentStyle);
    d.view().showGuides = drawing.showGuides;

    // Collected apart from the caller's list, so that warnings already there are not logged again
    // below.
    std::vector<std::string> built;
    {
        // The guard covers building, layer attributes and selecting, and ends with this block.
        Document::Unjournaled quiet(d);
        Builder b(d, drawing, built);
        const std::size_t n = drawing.layers.size();
        for (std::size_t i = 0; i < n; ++i)
            b.layer(drawing.layers[i], d.layers()[n - 1 - i].get());
        for (std::size_t i = 0; i < n; ++i) {
            const LayerNode& l = drawing.layers[i];
            const ai::int32 bits = (l.locked ? doc::kAttrLocked : 0) | (l.hidden ? doc::kAttrHidden : 0);
            if (bits)
                doc::setUserAttr(d, d.layers()[n - 1 - i]->group, bits, bits);
        }
        b.finish();
    }
    for (const std::string& w : built)
        logWarning(w);
    warnings.insert(warnings.end(), built.begin(), built.end());
}

// Reads the text, then opens the result. When reading fails it returns false before a document is
// opened and leaves *warnings untouched; warnings may be null.
bool openDrawingText(std::string_view text, std::string& error, std::vector<std::string>* warnings,
                     const std::string& fileName)
{
    std::vector<std::string> w;
    DrawingPtr d = readDrawing(text, fileName, error, w);
    if (!d)
        return false;
    for (const std::string& line : w)
        logWarning(line);
    // The reader's warnings were logged just above. openDrawing logs its own and appends them to
    // w, so the caller gets both sets and neither is logged twice.
    openDrawing(*d, w);
    if (warnings)
        *warnings = std::move(w);
    return true;
}

} // namespace khost::svg
