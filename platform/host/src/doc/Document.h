// The open document: layers, the art tree, styles, dictionaries, patterns, the view and the journal.
//
// The real host keeps documents behind its suites; this one is the only owner of art, and its
// primitive setters are the only way to change content. Each setter first records the old value
// of exactly what it changes (Journal.h), then keeps three things right at a cost proportional to
// the change: the selection fingerprint (a hash of every selected leaf in the layers outside plugin
// art, with its bits and segment states, so "did the selection change" is one comparison, and a
// change undone and done again compares equal), the dirty marks of plugin art whose edit group
// holds the change, and the art's geometry cache. Setting what is already there records nothing;
// a rewrite of segments in place records only the span that differs.
//
// Choices where the plug-in left room:
// - One document at a time; ids never reused in a run (Handles.h); art is looked up by serial in a
//   table, O(1), and is live while its chain of parents ends at a layer group or a detached root
//   with no dead node on the way.
// - New art from the test API or a drawing being read is made under Unjournaled: no records, no
//   dirty marks; everything else is journaled.
// - Art, dictionaries and patterns are freed only when no record can bring them back: made and
//   then undone (at once), disposed and the record forgotten, or the document closed.
// - A change inside plugin art's edit group marks that plugin art (not while its own update runs);
//   a change in a result group marks nothing but what encloses the plugin art.
#pragma once

#include "AITypes.h"
#include "doc/Art.h"
#include "doc/Dictionary.h"
#include "doc/Handles.h"
#include "doc/Journal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace khost::doc {

struct Layer {
    std::uint64_t serial = 0;
    std::string name;
    Art* group = nullptr; // its layer group; bits 2 and 4 there are the layer's locked and hidden
};

struct Pattern {
    std::uint64_t serial = 0;
    bool dead = false;
    std::uint64_t art = 0; // the detached copy SetPatternArt keeps
};

// View 0 of the document.
struct View {
    std::uint64_t serial = 0;
    double zoom = 1;
    bool showGuides = true;
    ai::int16 style = 0x2; // 0x1 outline, 0x2 preview
};
// The view's size in pixels.
constexpr int kViewWidthPixels = 1200;
constexpr int kViewHeightPixels = 900;

struct DocumentSetup {
    AIRealRect artboard{0, 792, 612, 0};
    std::vector<std::string> layers{"Layer 1"}; // topmost first; none gives one "Layer 1"
    ai::int16 rulerUnits = 0;
};

// The current path style of a new document: white fill, black 1 pt stroke, butt caps, miter joins, limit 4.
AIPathStyle defaultPathStyle();

class Document final : private JournalOwner {
public:
    explicit Document(const DocumentSetup& setup);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    AIDocumentHandle handle() const { return makeHandle<AIDocumentHandle>(HandleKind::Document, serial_); }
    const AIRealRect& artboard() const { return artboard_; }

    // ---- Lookup
    // The live art of a handle, else null (null, dead, freed, another document's, not art).
    Art* art(AIArtHandle handle) const;
    // Any art the table still holds, live or dead.
    Art* artBySerial(std::uint64_t serial) const;
    bool isLive(const Art* art) const;
    static AIArtHandle handleOf(const Art* art)
    {
        return art ? makeHandle<AIArtHandle>(HandleKind::Art, art->serial) : nullptr;
    }
    Art* artByName(const std::string& name) const;
    // The top of an art's chain of parents.
    static const Art* root(const Art* art);

    // ---- Layers (topmost first)
    const std::vector<std::unique_ptr<Layer>>& layers() const { return layers_; }
    Layer* layer(AILayerHandle handle) const;
    static AILayerHandle handleOf(const Layer* layer)
    {
        return layer ? makeHandle<AILayerHandle>(HandleKind::Layer, layer->serial) : nullptr;
    }
    Layer* addLayer(const std::string& name); // below the others, unjournaled (building a document)
    Layer* currentLayer() const { return currentLayer_; }
    void setCurrentLayer(Layer* layer);
    void setLayerName(Layer* layer, const std::string& name);
    // The layer an art lies in (through plugin art too), null outside every layer.
    Layer* layerOf(const Art* art) const;

    // ---- Structure queries
    // Inside an edit or result group of plugin art.
    static bool insidePluginArt(const Art* art);
    // Under a detached root (a pattern's copy, a working copy), not in any layer.
    static bool inDetachedRoot(const Art* art);
    // The art itself (when includeSelf) or a container above it, layer group included, is locked
    // or hidden.
    static bool lockedOrHidden(const Art* art, ai::int32 bits, bool includeSelf);
    // The plugin art whose edit or result group is `group`, else null.
    const Art* pluginOwner(const Art* group) const;
    Art* editGroup(const Art* pluginArt) const;
    Art* resultGroup(const Art* pluginArt) const;

    // ---- Making and placing art
    // A new art of a type, not yet in the document: a path is open and empty in the current path
    // style, everything unselected.
    Art* make(ai::int16 type);
    // A deep copy, not yet in the document: geometry, styles, opacity, tags, bits, segment states,
    // text, plugin data, version, edit and result art (the copy is clean); not the name.
    Art* copy(const Art* source);
    // Where paint order `order` relative to `prep` puts art of `type`: 'PARM' or 'NESS'.
    AIErr placement(ai::int16 order, Art* prep, ai::int16 type, Art*& parent, Art*& before) const;
    // Links art made by make/copy (journaled: undo kills it).
    void insert(Art* art, Art* parent, Art* before);
    // Moves live art (journaled).
    void move(Art* art, Art* parent, Art* before);
    // Unlinks live art and marks it dead (journaled: undo relinks it, same handle, subtree intact).
    void dispose(Art* art);
    // A root outside every layer (journaled creation), for copies host code works on.
    Art* newDetachedRoot();

    // ---- Primitive setters (journaled)
    void setAttr(Art* art, ai::int32 attr);
    void setStates(Art* path, std::size_t start, const ai::int16* states, std::size_t count);
    // Replaces segments [at, at + removeCount) by `insertCount` segments with their states.
    void spliceSegments(Art* path, std::size_t at, std::size_t removeCount, const AIPathSegment* segments,
                        const ai::int16* states, std::size_t insertCount);
    void setClosed(Art* path, bool closed);
    void setGuide(Art* path, bool guide);
    void setStyle(Art* art, const AIPathStyle& style); // the clip flag is not read: it is bit 0x1000
    void setStrokeAlignment(Art* art, ai::int32 alignment);
    void setOpacity(Art* art, AIReal opacity);
    void setClipped(Art* group, bool clipped);
    void setTag(Art* art, const std::string& name, std::optional<Tag> tag);
    void setText(Art* art, const TextData& text);
    void setPlacement(Art* art, const AIRealMatrix& placement);
    void attachPlugin(Art* art, AIPluginGroupHandle group); // empty edit and result groups, marked
    void setPluginData(Art* art, std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t count);
    void resizePluginData(Art* art, std::uint32_t size); // keeps the head, zero-fills
    void setPluginVersion(Art* art, ai::int32 major, ai::int32 minor);
    void setPluginDirty(Art* art, bool edit, bool data);
    void setRulerUnits(ai::int16 units);
    ai::int16 rulerUnits() const { return rulerUnits_; }
    // Journals state kept elsewhere: `revert` runs on undo, `release` when the record is forgotten.
    void journalCustom(std::function<void()> revert, std::function<void()> release = {});

    // ---- Dictionaries
    Dictionary* newDictionary(); // journaled: undo kills it
    void disposeDictionary(Dictionary* dict);
    Dictionary* dictionary(AIDictionaryRef ref) const;
    static AIDictionaryRef handleOf(const Dictionary* d)
    {
        return d ? makeHandle<AIDictionaryRef>(HandleKind::Dictionary, d->serial) : nullptr;
    }
    void setDictionaryEntry(Dictionary* dict, const std::string& key, std::optional<DictionaryValue> value);

    // ---- Patterns
    Pattern* newPattern();
    Pattern* pattern(AIPatternHandle handle) const;
    static AIPatternHandle handleOf(const Pattern* p)
    {
        return p ? makeHandle<AIPatternHandle>(HandleKind::Pattern, p->serial) : nullptr;
    }
    void setPatternArt(Pattern* pattern, const Art* source); // keeps a copy
    // Pattern-editing mode is not document content: not journaled.
    bool patternEditing = false;
    std::uint64_t patternBeingEdited = 0;

    // ---- View 0 and the current path style (not journaled)
    View& view() { return view_; }
    const View& view() const { return view_; }
    AIDocumentViewHandle viewHandle() const
    {
        return makeHandle<AIDocumentViewHandle>(HandleKind::View, view_.serial);
    }
    AIRealRect viewBounds() const;
    AIPoint artworkToView(const AIRealPoint& p) const;
    // Hit tolerance: 3 view pixels, in artwork points at the current zoom.
    double hitTolerance() const;
    const AIPathStyle& currentStyle() const { return currentStyle_; }
    void setCurrentStyle(const AIPathStyle& style) { currentStyle_ = style; }

    // ---- What the rest of the host observes
    std::uint64_t selectionFingerprint() const { return selectionHash_; }
    // The fingerprint computed afresh from the whole tree, which the kept one must always equal.
    std::uint64_t recomputedSelectionFingerprint();
    std::uint64_t changeSerial() const { return changeSerial_; }
    // Plugin art in the layers with a dirty mark, in pre-order (empty at once when nothing is
    // marked; one marked object is answered without a walk).
    std::vector<Art*> dirtyPluginArt();
    void queueNotification(const std::string& type);
    std::vector<std::string> takeNotifications();
    int redraws = 0;

    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }

    // While one lives, changes are neither journaled nor mark plugin art: building a document.
    class Unjournaled {
    public:
        explicit Unjournaled(Document& d) : d_(d) { ++d_.unjournaled_; }
        ~Unjournaled() { --d_.unjournaled_; }
        Unjournaled(const Unjournaled&) = delete;
        Unjournaled& operator=(const Unjournaled&) = delete;

    private:
        Document& d_;
    };

    // Visits every art of the tree in pre-order (layers topmost first, first child first).
    // `enterPlugin` also visits the edit and result groups of plugin art (edit first).
    template <class F>
    void walk(F&& f, bool enterPlugin) const
    {
        for (const auto& l : layers_)
            walkFrom(l->group, f, enterPlugin);
    }
    template <class F>
    void walkFrom(Art* art, F& f, bool enterPlugin) const
    {
        if (!f(art))
            return; // false: do not enter this art
        if (art->plugin) {
            if (enterPlugin) {
                if (Art* e = editGroup(art))
                    walkFrom(e, f, enterPlugin);
                if (Art* r = resultGroup(art))
                    walkFrom(r, f, enterPlugin);
            }
            return;
        }
        for (Art* c = art->firstChild; c; c = c->next)
            walkFrom(c, f, enterPlugin);
    }

private:
    // JournalOwner
    void revert(Record& record) override;
    void release(Record& record) override;

    bool journaling() const { return unjournaled_ == 0 && !reverting_; }
    // Whether a record made now is kept (so whether building one is worth it).
    bool keeping() const { return journaling() && journal_.keeping(); }
    // Records a change; false when nothing can ever revert it.
    bool record(Record&& r)
    {
        if (!keeping())
            return false;
        journal_.record(std::move(r));
        return true;
    }
    Art* newArt(ai::int16 type);
    void freeArt(Art* art); // the subtree and its plugin groups
    void link(Art* art, Art* parent, Art* before);
    void unlink(Art* art);
    // Unlinks with the fingerprint and the dirty marks kept right.
    void detach(Art* art);
    void attach(Art* art, Art* parent, Art* before);
    std::unique_ptr<Art>* slot(std::uint64_t serial);
    // A change to `art`: counts it and marks the plugin art whose edit group holds it.
    void touched(const Art* art);
    // Selection fingerprint terms.
    bool listed(const Art* art) const;
    void hashLeafBits(const Art* art, ai::int32 attr);
    void hashStates(const Art* art, std::size_t from, std::size_t to);
    // The states from `from` to the end have just moved there from `shift` places earlier (a
    // negative shift: later): moves their terms, at a cost in the runs of equal states, not in
    // the states themselves.
    void rehashShiftedStates(const Art* art, std::size_t from, std::ptrdiff_t shift);
    void hashSubtree(const Art* art);
    // Adds (sign 1) or takes away (sign -1) states [from, to) from the path's counts.
    static void countStates(Art* path, std::size_t from, std::size_t to, int sign);

    std::uint64_t serial_ = 0;
    AIRealRect artboard_;
    std::uint64_t artBase_ = 0; // art serials of this document start above it
    std::vector<std::unique_ptr<Art>> arts_; // by serial - artBase_ - 1
    std::vector<std::unique_ptr<Layer>> layers_;
    Layer* currentLayer_ = nullptr;
    std::uint64_t dictBase_ = 0;
    std::vector<std::unique_ptr<Dictionary>> dicts_;
    std::uint64_t patternBase_ = 0;
    std::vector<std::unique_ptr<Pattern>> patterns_;
    View view_;
    AIPathStyle currentStyle_;
    ai::int16 rulerUnits_ = 0;

    std::uint64_t selectionHash_ = 0;
    std::uint64_t changeSerial_ = 0;
    std::unordered_set<std::uint64_t> dirty_; // serials of plugin art with a mark
    std::vector<std::string> notifications_;

    Journal journal_{*this};
    int unjournaled_ = 0;
    bool reverting_ = false;
};

} // namespace khost::doc
