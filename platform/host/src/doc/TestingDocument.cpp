// The test interface of the document model (include/khost/TestingDocument.h).
#include "khost/TestingDocument.h"

#include "doc/DocumentControl.h"
#include "doc/PluginArt.h"
#include "doc/Selection.h"
#include "doc/Suites.h"
#include "services/Memory.h"

#include <algorithm>

namespace khost::testdoc {
namespace {

using doc::Art;
using doc::Document;

// Builds, reads and changes the open document directly on behalf of tests. Handles are looked up
// again on each call, starting from doc::current(), so functions that take one answer null, empty
// or an error when it can't be resolved. Art builders run through build(), which makes the art,
// fills it and has place() link it into the tree. Those builders and the art and layer setters
// hold a Document::Unjournaled for as long as they change the document. The undo, message and zoom
// functions hand straight over to the document model.
Document* docOrNull()
{
    return doc::current();
}

// A non-null answer also proves that a document is open, which is why callers dereference
// docOrNull() without a second check once artOf() has found something.
Art* artOf(AIArtHandle h)
{
    Document* d = docOrNull();
    return d ? d->art(h) : nullptr;
}

// Links new art on top of the parent's children (null parent: the current layer's group).
AIArtHandle place(Art* art, AIArtHandle parent)
{
    // Dereferenced without a check because build() has already found the document.
    Document& d = *docOrNull();
    Art* p = parent ? d.art(parent) : d.currentLayer()->group;
    // A compound path takes only paths, and plugin art and type on a path take nothing through
    // here. A refused parent gives a null handle, which the builders pass on to the test.
    if (!p || !p->isContainer() || p->plugin || (p->type == kCompoundPathArt && !art->isPath()) ||
        p->type == kTextPathArt)
        return nullptr;
    // The last argument is the sibling the new art goes in front of. It is null when the parent
    // has no children yet.
    d.insert(art, p, p->firstChild);
    return Document::handleOf(art);
}

// Puts both direction points on the anchor and marks it as a corner, so consecutive anchors are
// joined by straight lines. The points (0,0) and (10,0) give two segments, each with p, in and out
// equal.
std::vector<AIPathSegment> corners(const std::vector<AIRealPoint>& anchors)
{
    std::vector<AIPathSegment> segs;
    for (const AIRealPoint& p : anchors)
        segs.push_back(AIPathSegment{p, p, p, true});
    return segs;
}

// The filler is a plain function pointer with an untyped argument, so only functions and lambdas
// without captures fit, and data must point at the type that filler casts to. It runs before
// build() returns, so data may be a local of the caller. A null filler leaves the art as make()
// set it up.
AIArtHandle build(ai::int16 type, AIArtHandle parent, const std::string& name, void (*fill)(Art*, const void*),
                  const void* data)
{
    Document* d = docOrNull();
    if (!d)
        return nullptr;
    // Declared before make() so that creating, filling and linking all fall within its scope.
    Document::Unjournaled quiet(*d);
    Art* a = d->make(type);
    a->name = name;
    if (fill)
        fill(a, data);
    // Linked last, so the art already has its name and contents when it enters the tree.
    return place(a, parent);
}

// Borrows the caller's segment vector through a pointer, so that vector must outlive the build()
// call.
struct PathData {
    const std::vector<AIPathSegment>* segs;
    bool closed, guide;
};
void fillPath(Art* a, const void* p)
{
    const auto& data = *static_cast<const PathData*>(p);
    a->segments = *data.segs;
    // States run parallel to segments, one entry for each, and a new path starts with nothing
    // selected. setStates() relies on the shared index.
    a->states.assign(a->segments.size(), kSegmentNotSelected);
    a->closed = data.closed;
    a->guide = data.guide;
}

} // namespace

// Passes on only the artboard, layers and ruler units; whatever else DocumentSetup holds keeps its
// default.
void open(const Options& options)
{
    doc::DocumentSetup setup;
    setup.artboard = options.artboard;
    setup.layers = options.layers;
    setup.rulerUnits = options.rulerUnits;
    doc::openDocument(setup);
}

void close()
{
    doc::closeDocument();
}

bool isOpen()
{
    return docOrNull() != nullptr;
}

// ---- Layers

AILayerHandle layer(int index)
{
    Document* d = docOrNull();
    // With two layers, 0 and 1 are found, while -1 and 2 give null.
    if (!d || index < 0 || std::size_t(index) >= d->layers().size())
        return nullptr;
    return Document::handleOf(d->layers()[std::size_t(index)].get());
}

// Names need not be unique: the first match in the order of layers() wins.
AILayerHandle layerNamed(const std::string& name)
{
    Document* d = docOrNull();
    if (d)
        for (const auto& l : d->layers())
            if (l->name == name)
                return Document::handleOf(l.get());
    return nullptr;
}

AILayerHandle addLayer(const std::string& name)
{
    Document* d = docOrNull();
    if (!d)
        return nullptr;
    Document::Unjournaled quiet(*d);
    return Document::handleOf(d->addLayer(name));
}

AIArtHandle layerGroup(AILayerHandle handle)
{
    Document* d = docOrNull();
    doc::Layer* l = d ? d->layer(handle) : nullptr;
    return l ? Document::handleOf(l->group) : nullptr;
}

// Lock and visibility live on the layer's group art, not on the layer itself. The bit serves as
// the mask, and as the value when switching on; switching off passes the same mask with 0.
static void setLayerBit(AILayerHandle handle, ai::int32 bit, bool on)
{
    Document* d = docOrNull();
    doc::Layer* l = d ? d->layer(handle) : nullptr;
    if (!l)
        return;
    Document::Unjournaled quiet(*d);
    doc::setUserAttr(*d, l->group, bit, on ? bit : 0);
}

void setLayerLocked(AILayerHandle layer, bool locked)
{
    setLayerBit(layer, doc::kAttrLocked, locked);
}

void setLayerHidden(AILayerHandle layer, bool hidden)
{
    setLayerBit(layer, doc::kAttrHidden, hidden);
}

void setCurrentLayer(AILayerHandle handle)
{
    Document* d = docOrNull();
    // An unknown handle leaves the current layer as it was. The choice matters to later builders,
    // since a null parent means the current layer's group.
    if (doc::Layer* l = d ? d->layer(handle) : nullptr) {
        Document::Unjournaled quiet(*d);
        d->setCurrentLayer(l);
    }
}

// ---- Building

AIArtHandle addPathSegments(const std::vector<AIPathSegment>& segments, bool closed, AIArtHandle parent,
                            const std::string& name)
{
    const PathData data{&segments, closed, false};
    return build(kPathArt, parent, name, fillPath, &data);
}

AIArtHandle addPath(const std::vector<AIRealPoint>& anchors, bool closed, AIArtHandle parent, const std::string& name)
{
    // The temporary vector from corners() lives until this whole expression ends, so the pointer
    // kept in PathData stays good throughout the call.
    return addPathSegments(corners(anchors), closed, parent, name);
}

AIArtHandle addGuide(const std::vector<AIRealPoint>& anchors, bool closed, AIArtHandle parent, const std::string& name)
{
    // Kept in a named local because PathData stores its address, which build() follows later.
    const std::vector<AIPathSegment> segs = corners(anchors);
    const PathData data{&segs, closed, true};
    return build(kPathArt, parent, name, fillPath, &data);
}

AIArtHandle addMysteryPath(const std::vector<AIRealPoint>& anchors, AIArtHandle parent, const std::string& name)
{
    const std::vector<AIPathSegment> segs = corners(anchors);
    const PathData data{&segs, false, false};
    // Shares the filler of ordinary paths; only the art type differs, and the path is open and not
    // a guide.
    return build(kMysteryPathArt, parent, name, fillPath, &data);
}

AIArtHandle addGroup(AIArtHandle parent, const std::string& name)
{
    return build(kGroupArt, parent, name, nullptr, nullptr);
}

AIArtHandle addCompoundPath(AIArtHandle parent, const std::string& name)
{
    return build(kCompoundPathArt, parent, name, nullptr, nullptr);
}

AIArtHandle addPluginArt(AIPluginGroupHandle group, AIArtHandle parent, const std::string& name)
{
    AIArtHandle h = build(kPluginArt, parent, name, nullptr, nullptr);
    // Attaching needs art that exists, so it comes after build() and opens its own Unjournaled
    // scope, the one inside build() having ended.
    if (Art* a = artOf(h)) {
        Document& d = *docOrNull();
        Document::Unjournaled quiet(d);
        d.attachPlugin(a, group);
        // Clears both flags as the last step, so fresh plugin art does not start out dirty after
        // the group is attached.
        d.setPluginDirty(a, false, false);
    }
    return h;
}

AIArtHandle pluginEditGroup(AIArtHandle pluginArt)
{
    Art* a = artOf(pluginArt);
    return a ? Document::handleOf(docOrNull()->editGroup(a)) : nullptr;
}

AIArtHandle pluginResultGroup(AIArtHandle pluginArt)
{
    Art* a = artOf(pluginArt);
    return a ? Document::handleOf(docOrNull()->resultGroup(a)) : nullptr;
}

AIArtHandle addTextFrame(const std::string& text, AIRealPoint baseline, AIReal size, AIArtHandle parent,
                         const std::string& name)
{
    const doc::TextData data{text, baseline, size};
    // Copies into the text object the art already has, so this relies on make() having supplied
    // one for this type.
    return build(kTextFrameArt, parent, name,
                 [](Art* a, const void* p) { *a->text = *static_cast<const doc::TextData*>(p); }, &data);
}

AIArtHandle addTypeOnPath(const std::string& text, const std::vector<AIRealPoint>& anchors, AIArtHandle parent,
                          const std::string& name)
{
    // The caller gives neither a baseline nor a size here, so the origin and 12 are used.
    const doc::TextData data{text, {0, 0}, 12};
    AIArtHandle h = build(kTextPathArt, parent, name,
                          [](Art* a, const void* p) { *a->text = *static_cast<const doc::TextData*>(p); }, &data);
    if (Art* a = artOf(h)) {
        Document& d = *docOrNull();
        Document::Unjournaled quiet(d);
        // The path the type runs along is a child of the text art. It can't go through build(),
        // because place() refuses type on a path as a parent, so it is made, filled and inserted
        // by hand.
        Art* path = d.make(kPathArt);
        const std::vector<AIPathSegment> segs = corners(anchors);
        const PathData pd{&segs, false, false};
        fillPath(path, &pd);
        d.insert(path, a, nullptr);
    }
    return h;
}

AIArtHandle addPlaced(ai::int16 type, const AIRealRect& rect, AIArtHandle parent, const std::string& name)
{
    // Other types are turned down before any art is made.
    if (type != kPlacedArt && type != kRasterArt)
        return nullptr;
    return build(type, parent, name,
                 [](Art* a, const void* p) {
                     const auto& r = *static_cast<const AIRealRect*>(p);
                     // Maps the unit square onto the rectangle, with y growing upwards. Left 10,
                     // bottom 20, right 110, top 50 gives {100, 0, 0, 30, 10, 20}: (0,0) lands on
                     // (10,20) and (1,1) on (110,50).
                     a->placement = AIRealMatrix{r.right - r.left, 0, 0, r.top - r.bottom, r.left, r.bottom};
                 },
                 &rect);
}

AIArtHandle art(const std::string& name)
{
    Document* d = docOrNull();
    // Art built without a name carries an empty one, so an empty name is not looked up.
    return d && !name.empty() ? Document::handleOf(d->artByName(name)) : nullptr;
}

std::string nameOf(AIArtHandle h)
{
    Art* a = artOf(h);
    return a ? a->name : std::string();
}

// ---- Reads

std::vector<AIPathSegment> segments(AIArtHandle h)
{
    Art* a = artOf(h);
    return a ? a->segments : std::vector<AIPathSegment>{};
}

std::vector<ai::int16> states(AIArtHandle h)
{
    Art* a = artOf(h);
    return a ? a->states : std::vector<ai::int16>{};
}

ai::int32 attr(AIArtHandle h)
{
    Art* a = artOf(h);
    return a ? doc::userAttr(a) : 0;
}

AIPathStyle style(AIArtHandle h)
{
    Art* a = artOf(h);
    if (!a)
        return AIPathStyle{};
    AIPathStyle s = a->style;
    // The art's attribute bit decides whether it clips, so the copy handed out takes its clip
    // field from there rather than from the stored style.
    s.clip = (a->attr & doc::kAttrClipMask) != 0;
    return s;
}

// Either out pointer may be null. Both are left untouched when the art is unknown or has no plugin
// data, so a caller should set them beforehand.
bool pluginArtDirty(AIArtHandle h, bool* edit, bool* data)
{
    Art* a = artOf(h);
    if (!a || !a->plugin)
        return false;
    if (edit)
        *edit = a->plugin->editDirty;
    if (data)
        *data = a->plugin->dataDirty;
    return a->plugin->editDirty || a->plugin->dataDirty;
}

std::vector<AIArtHandle> pluginArtToUpdate()
{
    std::vector<AIArtHandle> out;
    for (const doc::DirtyPluginArt& d : doc::dirtyPluginArt())
        out.push_back(d.art);
    return out;
}

void setUpdating(AIArtHandle pluginArt, bool updating)
{
    if (updating)
        doc::beginPluginArtUpdate(pluginArt);
    else
        doc::endPluginArtUpdate(pluginArt);
}

// ---- Writes

void setSegments(AIArtHandle h, const std::vector<AIPathSegment>& segs)
{
    Art* a = artOf(h);
    if (!a || !a->isPath())
        return;
    Document& d = *docOrNull();
    Document::Unjournaled quiet(d);
    // Anchors that remain keep their state by index and added ones get newAnchorState(). Going
    // from 3 segments to 5 keeps three states and adds two; going from 5 to 2 keeps the first two.
    std::vector<ai::int16> st(a->states.begin(), a->states.begin() + std::ptrdiff_t(std::min(segs.size(), a->states.size())));
    st.resize(segs.size(), doc::newAnchorState(a));
    // Replaces the whole old range in one splice, passing segments and states together so that
    // their lengths stay equal.
    d.spliceSegments(a, 0, a->segments.size(), segs.data(), st.data(), segs.size());
}

// Unlike the void setters, which ignore an unknown handle, this one reports it as kBadArtErr and
// otherwise returns the answer of doc::setUserAttr().
AIErr setAttr(AIArtHandle h, ai::int32 mask, ai::int32 value)
{
    Art* a = artOf(h);
    if (!a)
        return kBadArtErr;
    Document& d = *docOrNull();
    Document::Unjournaled quiet(d);
    return doc::setUserAttr(d, a, mask, value);
}

void setStates(AIArtHandle h, const std::vector<ai::int16>& st)
{
    Art* a = artOf(h);
    if (!a || !a->isPath())
        return;
    Document& d = *docOrNull();
    Document::Unjournaled quiet(d);
    // Stops at the shorter list: surplus states are ignored, and segments without a given state
    // keep theirs.
    for (std::size_t i = 0; i < st.size() && i < a->states.size(); ++i)
        doc::setSegmentState(d, a, i, st[i]);
}

void setStyle(AIArtHandle h, const AIPathStyle& s)
{
    Art* a = artOf(h);
    if (!a)
        return;
    Document& d = *docOrNull();
    Document::Unjournaled quiet(d);
    d.setStyle(a, s);
    // Writes the clip flag to the attribute bit that style() reads back, leaving the other
    // attribute bits as they are.
    d.setAttr(a, s.clip ? a->attr | doc::kAttrClipMask : a->attr & ~doc::kAttrClipMask);
}

void setPluginArtDirty(AIArtHandle h, bool edit, bool data)
{
    Art* a = artOf(h);
    if (!a || !a->plugin)
        return;
    Document& d = *docOrNull();
    Document::Unjournaled quiet(d);
    // Sets both flags at once, so a caller who wants to change one must pass the current value of
    // the other.
    d.setPluginDirty(a, edit, data);
}

void setZoom(double zoom)
{
    doc::setZoom(zoom);
}

// ---- Undo

void openContext()
{
    doc::openContext();
}
void closeContext()
{
    doc::closeContext();
}
void undoChanges()
{
    doc::undoChanges();
}
void beginCommand()
{
    doc::beginCommand();
}
void endCommand()
{
    doc::endCommand();
}
bool undoCommand()
{
    return doc::undoCommand();
}
std::size_t journalRecords()
{
    Document* d = docOrNull();
    // Without a document the count is 0, the same as for an empty journal.
    return d ? d->journal().recordCount() : 0;
}
std::uint64_t selectionFingerprint()
{
    return doc::selectionFingerprint();
}
std::uint64_t recomputedSelectionFingerprint()
{
    Document* d = docOrNull();
    return d ? d->recomputedSelectionFingerprint() : 0;
}
std::vector<std::string> takeNotifications()
{
    return doc::takeNotifications();
}

// ---- Messages and gestures

void endMessage()
{
    doc::endOfMessage();
}

int redrawCount()
{
    return doc::redrawCount();
}

AIErr changeRulerUnits(ai::int16 units)
{
    return doc::setRulerUnits(units);
}

void leavePatternEditing()
{
    doc::leavePatternEditing();
}

// Takes over a list that a suite call returned: the entries are copied out and the handle is
// disposed of, so the caller must not use it again. The count must be the one that came with the
// list. A null list gives an empty vector.
std::vector<AIArtHandle> takeList(AIArtHandle** list, ai::int32 count)
{
    std::vector<AIArtHandle> out;
    if (!list)
        return out;
    // The list is a handle, a pointer to the block's pointer, so one dereference reaches the first
    // entry. The copy has to come before the block is freed.
    out.assign(*list, *list + count);
    khost::disposeMemoryHandle(reinterpret_cast<AIMdMemoryHandle>(list));
    return out;
}

AIPluginGroupHandle testPluginGroup(int n)
{
    return doc::testPluginGroupHandle(n);
}

// ---- Dictionaries

AIDictionaryRef newDictionary()
{
    Document* d = docOrNull();
    return d ? Document::handleOf(d->newDictionary()) : nullptr;
}

void setStringEntry(AIDictionaryRef ref, const std::string& key, const std::string& value)
{
    Document* d = docOrNull();
    // An unknown dictionary is ignored silently here, whereas getStringEntry() answers
    // kBadHandleErr for it.
    if (doc::Dictionary* dict = d ? d->dictionary(ref) : nullptr)
        d->setDictionaryEntry(dict, key, doc::DictionaryValue{value});
}

AIErr getStringEntry(AIDictionaryRef ref, const std::string& key, std::string& value)
{
    Document* d = docOrNull();
    doc::Dictionary* dict = d ? d->dictionary(ref) : nullptr;
    if (!dict)
        return kBadHandleErr;
    return doc::getEntry(*dict, key, value);
}

// ---- Suites

const Suites& suites()
{
    // Filled once, on the first call. The values are matched by position, so their order must
    // follow the members of Suites.
    static const Suites s{
        doc::documentSuite(),        doc::documentViewSuite(),  doc::layerSuite(),      doc::artSuite(),
        doc::matchingArtSuite(),     doc::hitTestSuite(),       doc::pathSuite(),       doc::pathStyleSuite(),
        doc::paintStyleSuite(),      doc::groupSuite(),         doc::blendStyleSuite(), doc::tagSuite(),
        doc::undoSuite(),            doc::transformArtSuite(),  doc::dictionarySuite(), doc::patternSuite(),
        doc::UseAIPluginGroup,       doc::GetPluginArtEditArt,  doc::GetPluginArtResultArt,
        doc::SetPluginArtDataCount,  doc::SetPluginArtDataRange, doc::GetPluginArtDataRange,
        doc::SetPluginArtVersion,    doc::MarkPluginArtClean,
    };
    return s;
}

} // namespace khost::testdoc
