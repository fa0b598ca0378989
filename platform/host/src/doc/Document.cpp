// Document lifetime, lookup, layers, dictionaries, patterns, the view and what others observe.
#include "doc/Document.h"

#include "doc/SerialTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace khost::doc {
namespace {

// Pixels of hit tolerance, whatever the zoom.
constexpr double kHitTolerancePixels = 3;

// NaN needs its own test because std::clamp would hand it through, and converting NaN or an
// out-of-range double to an integer is undefined. Larger values stop at the int32 limits, so 1e12
// becomes 2147483647.
ai::int32 clampToPixel(double v)
{
    constexpr double lo = std::numeric_limits<ai::int32>::min();
    constexpr double hi = std::numeric_limits<ai::int32>::max();
    if (std::isnan(v))
        return 0;
    return ai::int32(std::clamp(v, lo, hi));
}

} // namespace

AIPathStyle defaultPathStyle()
{
    // The braces zero the whole style, so what is not set below stays zero.
    AIPathStyle s{};
    s.fillPaint = true;
    s.fill.color.kind = kThreeColor;
    s.fill.color.c.rgb = {1, 1, 1};
    s.strokePaint = true;
    s.stroke.color.kind = kThreeColor;
    s.stroke.color.c.rgb = {0, 0, 0};
    s.stroke.width = 1;
    s.stroke.cap = kAIButtCap;
    s.stroke.join = kAIMiterJoin;
    s.stroke.miterLimit = 4;
    s.resolution = 800;
    return s;
}

// The base serials are read before the body makes any art, so the first art of this document falls
// on index 0 of its table. The first layers are added under Unjournaled, so no undo can take them
// away.
Document::Document(const DocumentSetup& setup)
    : serial_(nextSerial(HandleKind::Document)), artboard_(setup.artboard),
      artBase_(lastSerial(HandleKind::Art)), dictBase_(lastSerial(HandleKind::Dictionary)),
      patternBase_(lastSerial(HandleKind::Pattern)), currentStyle_(defaultPathStyle()),
      rulerUnits_(setup.rulerUnits)
{
    view_.serial = nextSerial(HandleKind::View);
    Unjournaled quiet(*this);
    if (setup.layers.empty())
        addLayer("Layer 1");
    for (const std::string& name : setup.layers)
        addLayer(name);
}

Document::~Document()
{
    // Custom records may hold resources of their owners.
    journal_.clear();
}

// ---- Lookup

std::unique_ptr<Art>* Document::slot(std::uint64_t serial)
{
    return tableSlot(arts_, artBase_, serial);
}

Art* Document::artBySerial(std::uint64_t serial) const
{
    return tableLookup(arts_, artBase_, serial);
}

Art* Document::art(AIArtHandle handle) const
{
    Art* a = artBySerial(serialOf(handle, HandleKind::Art));
    return a && isLive(a) ? a : nullptr;
}

bool Document::isLive(const Art* art) const
{
    // Each step up must find a node that is not dead, so disposing a group ends the life of its
    // whole subtree without marking the children. Art just made and not yet linked is its own root
    // and not live, unless its role is one of the two below. Null art is not live.
    const Art* top = nullptr;
    for (const Art* x = art; x; x = x->parent) {
        if (x->dead)
            return false;
        top = x;
    }
    return top && (top->role == ArtRole::LayerGroup || top->role == ArtRole::Detached);
}

const Art* Document::root(const Art* art)
{
    while (art && art->parent)
        art = art->parent;
    return art;
}

Art* Document::artByName(const std::string& name) const
{
    Art* found = nullptr;
    walk(
        [&](Art* a) {
            // Returning false only keeps the walk out of that art's children; its siblings are
            // still visited. The test of found is what keeps the first match in pre-order.
            if (!found && a->name == name)
                found = a;
            return !found;
        },
        true);
    return found;
}

// ---- Layers

Layer* Document::layer(AILayerHandle handle) const
{
    const std::uint64_t serial = serialOf(handle, HandleKind::Layer);
    for (const auto& l : layers_)
        if (l->serial == serial)
            return l.get();
    return nullptr;
}

Layer* Document::addLayer(const std::string& name)
{
    auto l = std::make_unique<Layer>();
    l->serial = nextSerial(HandleKind::Layer);
    l->name = name;
    l->group = newArt(kGroupArt);
    l->group->role = ArtRole::LayerGroup;
    l->group->layer = l.get();
    layers_.push_back(std::move(l));
    // Only the first layer added to an empty document becomes current. Layers are held by
    // unique_ptr, so this pointer and group->layer stay valid when the vector grows.
    if (!currentLayer_)
        currentLayer_ = layers_.front().get();
    return layers_.back().get();
}

void Document::setCurrentLayer(Layer* layer)
{
    if (!layer || layer == currentLayer_)
        return;
    // The record goes in before the change and holds a serial rather than a pointer, with 0 for no
    // current layer.
    record(CurrentLayerRecord{currentLayer_ ? currentLayer_->serial : 0});
    currentLayer_ = layer;
    ++changeSerial_;
}

void Document::setLayerName(Layer* layer, const std::string& name)
{
    if (!layer || layer->name == name)
        return;
    record(LayerNameRecord{layer->serial, layer->name});
    layer->name = name;
    ++changeSerial_;
}

Layer* Document::layerOf(const Art* art) const
{
    const Art* top = root(art);
    return top && top->role == ArtRole::LayerGroup ? top->layer : nullptr;
}

// ---- Structure queries

bool Document::inDetachedRoot(const Art* art)
{
    const Art* top = root(art);
    return top && top->role == ArtRole::Detached;
}

bool Document::insidePluginArt(const Art* art)
{
    // The climb starts at the art itself, so an edit or result group counts as inside, while
    // plugin art counts only when it is nested in another's group.
    for (const Art* x = art; x; x = x->parent)
        if (x->role == ArtRole::PluginEdit || x->role == ArtRole::PluginResult)
            return true;
    return false;
}

bool Document::lockedOrHidden(const Art* art, ai::int32 bits, bool includeSelf)
{
    for (const Art* x = includeSelf ? art : art->parent; x; x = x->parent)
        if (x->attr & bits)
            return true;
    return false;
}

const Art* Document::pluginOwner(const Art* group) const
{
    if (group && (group->role == ArtRole::PluginEdit || group->role == ArtRole::PluginResult))
        return group->parent;
    return nullptr;
}

Art* Document::editGroup(const Art* pluginArt) const
{
    return pluginArt && pluginArt->plugin ? artBySerial(pluginArt->plugin->edit) : nullptr;
}

Art* Document::resultGroup(const Art* pluginArt) const
{
    return pluginArt && pluginArt->plugin ? artBySerial(pluginArt->plugin->result) : nullptr;
}

// ---- Dictionaries

Dictionary* Document::newDictionary()
{
    auto d = std::make_unique<Dictionary>();
    d->serial = nextSerial(HandleKind::Dictionary);
    Dictionary* made = tableStore(dicts_, dictBase_, std::move(d));
    record(DictionaryLifeRecord{made->serial, true});
    return made;
}

void Document::disposeDictionary(Dictionary* dict)
{
    if (!dict || dict->dead)
        return;
    // The dictionary is only marked dead while a record could bring it back. When record() keeps
    // nothing, the slot is emptied at once and dict dangles, so the caller must not use it
    // afterwards.
    dict->dead = true;
    if (!record(DictionaryLifeRecord{dict->serial, false}))
        tableSlot(dicts_, dictBase_, dict->serial)->reset();
}

Dictionary* Document::dictionary(AIDictionaryRef ref) const
{
    Dictionary* d = tableLookup(dicts_, dictBase_, serialOf(ref, HandleKind::Dictionary));
    return d && !d->dead ? d : nullptr;
}

void Document::setDictionaryEntry(Dictionary* dict, const std::string& key, std::optional<DictionaryValue> value)
{
    const auto it = dict->entries.find(key);
    std::optional<DictionaryValue> old;
    if (it != dict->entries.end())
        old = it->second;
    // Both optionals empty means erasing a missing key, which changes nothing. Variants compare
    // type first, so integer 1 over boolean true is a change and goes on to be recorded.
    if (old == value)
        return;
    record(DictionaryEntryRecord{dict->serial, key, std::move(old)});
    // An empty value erases the entry; undo relies on the old optional in the same way, empty
    // meaning that the key was not there.
    if (value)
        dict->entries[key] = std::move(*value);
    else
        dict->entries.erase(key);
    ++changeSerial_;
}

// ---- Patterns

Pattern* Document::newPattern()
{
    auto p = std::make_unique<Pattern>();
    p->serial = nextSerial(HandleKind::Pattern);
    Pattern* made = tableStore(patterns_, patternBase_, std::move(p));
    record(PatternLifeRecord{made->serial});
    ++changeSerial_;
    return made;
}

Pattern* Document::pattern(AIPatternHandle handle) const
{
    Pattern* p = tableLookup(patterns_, patternBase_, serialOf(handle, HandleKind::Pattern));
    return p && !p->dead ? p : nullptr;
}

void Document::setPatternArt(Pattern* pattern, const Art* source)
{
    // The copy hangs under a detached group, which makes it live yet outside every layer, so
    // walk() does not reach it and later edits of the source do not alter the pattern.
    Art* holder = newArt(kGroupArt);
    holder->role = ArtRole::Detached;
    link(copy(source), holder, nullptr);
    const std::uint64_t old = pattern->art;
    pattern->art = holder->serial;
    ++changeSerial_;
    // With a record kept, the former holder must stay in the table for undo to point back to.
    // Without one nothing can restore it, so it is freed, after pattern->art has moved to the new
    // holder.
    if (!record(PatternArtRecord{pattern->serial, old, holder->serial}))
        if (Art* gone = artBySerial(old))
            freeArt(gone);
}

// ---- View

AIRealRect Document::viewBounds() const
{
    // The view is centred on the artboard, and zoom shrinks the span it shows. For the default
    // artboard (0, 792, 612, 0) at zoom 1 the centre is (306, 396), giving left -294, top 846,
    // right 906 and bottom -54; at zoom 2 left is 6 and top 621.
    const double cx = (double(artboard_.left) + double(artboard_.right)) / 2;
    const double cy = (double(artboard_.top) + double(artboard_.bottom)) / 2;
    const double hw = kViewWidthPixels / 2.0 / view_.zoom, hh = kViewHeightPixels / 2.0 / view_.zoom;
    return AIRealRect{AIReal(cx - hw), AIReal(cy + hh), AIReal(cx + hw), AIReal(cy - hh)};
}

AIPoint Document::artworkToView(const AIRealPoint& p) const
{
    const AIRealRect b = viewBounds();
    const double z = view_.zoom;
    // Adding 0.5 before floor rounds halves upwards on both sides of zero. With left at 6 and zoom
    // 2, h = 10.25 gives 8.5 and so pixel 9. The vertical difference is taken from the top because
    // artwork v grows upwards and view pixels grow downwards.
    return AIPoint{clampToPixel(std::floor((double(p.h) - double(b.left)) * z + 0.5)),
                   clampToPixel(std::floor((double(b.top) - double(p.v)) * z + 0.5))};
}

double Document::hitTolerance() const
{
    return kHitTolerancePixels / view_.zoom;
}

// ---- Observed state

std::vector<Art*> Document::dirtyPluginArt()
{
    std::vector<Art*> out;
    if (dirty_.empty())
        return out;
    // One marked object (a live object being edited) needs no walk to be put in order.
    if (dirty_.size() == 1) {
        // A lone mark whose art is gone, no longer dirty or outside the layers fails this test and
        // falls through to the walk, which then drops it.
        Art* a = artBySerial(*dirty_.begin());
        if (a && a->plugin && (a->plugin->editDirty || a->plugin->dataDirty) && isLive(a) && !inDetachedRoot(a)) {
            out.push_back(a);
            return out;
        }
    }
    // The set has no order, so the walk supplies it. It enters edit and result groups to find
    // nested plugin art, which comes after the art that encloses it.
    walk(
        [&](Art* a) {
            if (a->plugin && (a->plugin->editDirty || a->plugin->dataDirty))
                out.push_back(a);
            return true;
        },
        true);
    // Marks on art no longer in the tree are forgotten here, not searched for again.
    dirty_.clear();
    // The set is rebuilt from what was found, so a stale mark costs one walk and the next call
    // with nothing marked returns at once.
    for (Art* a : out)
        dirty_.insert(a->serial);
    return out;
}

void Document::queueNotification(const std::string& type)
{
    notifications_.push_back(type);
}

std::vector<std::string> Document::takeNotifications()
{
    // Hands over the queue and leaves it empty, so each notification is taken once.
    return std::exchange(notifications_, {});
}

} // namespace khost::doc
