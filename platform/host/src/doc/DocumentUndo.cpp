// Taking records back (undo) and forgetting them (the journal lets go).
#include "doc/Document.h"

#include "core/HostServices.h"
#include "doc/SerialTable.h"

namespace khost::doc {
namespace {

// Ends the life of journal records in one of two ways: revert puts the old state back, release
// lets go of what was kept only for the record. revert picks a handler by record type, and many
// handlers call the ordinary setters with the old value, so the fingerprint, totals and dirty set
// follow along. While it runs, reverting_ keeps the setters from journaling their own work.
// Records name things by serial and hold indexes from the time of the change, so they have to be
// taken back newest first.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the braces below deduce the type from the lambdas. std::visit needs a handler for each
// record type, so a new type without one does not compile.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Marks the document as reverting for one record: the setters then journal nothing and mark no
// plugin art (the dirty-mark records restore the marks themselves).
class Reverting {
public:
    // The earlier value is kept and restored, so a guard inside another one does not switch
    // journaling back on too early.
    explicit Reverting(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Reverting() { flag_ = old_; }
    Reverting(const Reverting&) = delete;
    Reverting& operator=(const Reverting&) = delete;

private:
    bool& flag_;
    bool old_;
};

} // namespace

void Document::revert(Record& record)
{
    Reverting guard(reverting_);
    auto artOf = [&](std::uint64_t serial) -> Art* {
        Art* a = artBySerial(serial);
        if (!a)
            logError("undo journal: a record names art that no longer exists");
        return a;
    };
    std::visit(
        Overloaded{
            [&](SpliceRecord& r) {
                Art* a = artOf(r.art);
                if (!a)
                    return;
                // The path must still hold the inserted span where the record puts it; otherwise
                // the record is skipped and the path left as it is.
                if (r.at > a->segments.size() || r.inserted > a->segments.size() - r.at) {
                    logError("undo journal: a segment record does not fit its path");
                    return;
                }
                // The counts trade places: a change that replaced 2 segments with 3 at index 4 is
                // undone by removing 3 at index 4 and inserting the 2 saved ones.
                spliceSegments(a, r.at, r.inserted, r.removed.data(), r.removedStates.data(), r.removed.size());
            },
            [&](StatesRecord& r) {
                if (Art* a = artOf(r.art))
                    setStates(a, r.start, r.old.data(), r.old.size());
            },
            [&](AttrRecord& r) {
                if (Art* a = artOf(r.art))
                    setAttr(a, r.old);
            },
            [&](PathFlagsRecord& r) {
                if (Art* a = artOf(r.art)) {
                    // The record holds both flags; the setter whose flag did not change returns
                    // early.
                    setClosed(a, r.closed);
                    setGuide(a, r.guide);
                }
            },
            [&](StyleRecord& r) {
                if (Art* a = artOf(r.art))
                    setStyle(a, r.old);
            },
            [&](StrokeAlignmentRecord& r) {
                if (Art* a = artOf(r.art))
                    setStrokeAlignment(a, r.old);
            },
            [&](OpacityRecord& r) {
                if (Art* a = artOf(r.art))
                    setOpacity(a, r.old);
            },
            [&](ClippedRecord& r) {
                if (Art* a = artOf(r.art))
                    setClipped(a, r.old);
            },
            [&](TagRecord& r) {
                if (Art* a = artOf(r.art))
                    setTag(a, r.name, r.old);
            },
            [&](TextRecord& r) {
                if (Art* a = artOf(r.art))
                    setText(a, r.old);
            },
            [&](PlacementRecord& r) {
                if (Art* a = artOf(r.art))
                    setPlacement(a, r.old);
            },
            [&](LinkRecord& r) {
                Art* a = artOf(r.art);
                if (!a)
                    return;
                if (r.kind == LinkRecord::Created) {
                    // No redo: art made by an undone change is gone for good.
                    detach(a);
                    // detach above took the art's terms out of the fingerprint, which freeArt
                    // would not do. Its children go with it.
                    freeArt(a);
                    return;
                }
                Art* parent = artOf(r.oldParent);
                if (!parent)
                    return;
                // 0 means the art was the last child, and a null before appends it there again.
                Art* before = r.oldBefore ? artBySerial(r.oldBefore) : nullptr;
                if (r.kind == LinkRecord::Moved) {
                    move(a, parent, before);
                } else {
                    // Cleared before attach, because listed() refuses dead art and its selection
                    // would then be missing from the fingerprint.
                    a->dead = false;
                    attach(a, parent, before);
                }
            },
            [&](PluginAttachRecord& r) {
                Art* a = artOf(r.art);
                if (!a || !a->plugin)
                    return;
                // Undoes attachPlugin: both groups go with all they hold, their parent cleared
                // first so that unlink leaves the owner's children alone. The serial leaves dirty_
                // too, as the art has no plugin data left to update.
                for (std::uint64_t g : {a->plugin->edit, a->plugin->result})
                    if (Art* group = artBySerial(g)) {
                        group->parent = nullptr;
                        freeArt(group);
                    }
                a->plugin.reset();
                dirty_.erase(a->serial);
                touched(a);
            },
            [&](PluginBytesRecord& r) {
                Art* a = artOf(r.art);
                if (!a || !a->plugin)
                    return;
                std::vector<std::uint8_t>& data = a->plugin->data;
                // One handler serves writes and resizes. After a cut from 10 bytes to 6, the data
                // grows back to 10 with zeros and the four saved bytes go in at offset 6; after a
                // growth, the resize alone does the work. Saved bytes that would not fit are left
                // out.
                data.resize(r.oldSize, 0);
                if (r.offset <= data.size() && r.old.size() <= data.size() - r.offset)
                    std::copy(r.old.begin(), r.old.end(), data.begin() + std::ptrdiff_t(r.offset));
                touched(a);
            },
            [&](PluginVersionRecord& r) {
                if (Art* a = artOf(r.art); a && a->plugin)
                    setPluginVersion(a, r.major, r.minor);
            },
            [&](PluginDirtyRecord& r) {
                // The only way marks return during undo, since touched() sets none while
                // reverting.
                if (Art* a = artOf(r.art); a && a->plugin)
                    setPluginDirty(a, r.edit, r.data);
            },
            [&](DictionaryEntryRecord& r) {
                if (Dictionary* d = tableLookup(dicts_, dictBase_, r.dict))
                    setDictionaryEntry(d, r.key, r.old);
            },
            [&](DictionaryLifeRecord& r) {
                std::unique_ptr<Dictionary>* d = tableSlot(dicts_, dictBase_, r.dict);
                if (!d || !*d)
                    return;
                // A dictionary whose creation is undone is destroyed; one whose disposal is undone
                // was still in its slot and only has to be marked alive.
                if (r.created)
                    d->reset();
                else
                    (*d)->dead = false;
            },
            [&](LayerNameRecord& r) {
                // Layers are looked up by serial; if none matches, nothing changes and nothing is
                // logged.
                for (const auto& l : layers_)
                    if (l->serial == r.layer)
                        setLayerName(l.get(), r.old);
            },
            [&](CurrentLayerRecord& r) {
                for (const auto& l : layers_)
                    if (l->serial == r.old)
                        setCurrentLayer(l.get());
            },
            [&](RulerUnitsRecord& r) { setRulerUnits(r.old); },
            [&](PatternLifeRecord& r) {
                std::unique_ptr<Pattern>* p = tableSlot(patterns_, patternBase_, r.pattern);
                if (!p || !*p)
                    return;
                // The art held by the pattern is named only by serial, so it has to be freed
                // before the pattern that knows the serial.
                if (Art* held = artBySerial((*p)->art))
                    freeArt(held);
                p->reset();
                ++changeSerial_;
            },
            [&](PatternArtRecord& r) {
                Pattern* p = tableLookup(patterns_, patternBase_, r.pattern);
                if (!p)
                    return;
                // The old art goes back first, then the art that replaced it is freed. The old one
                // still exists because release frees it only when this record is let go.
                p->art = r.oldArt;
                if (Art* made = artBySerial(r.newArt))
                    freeArt(made);
                ++changeSerial_;
            },
            [&](CustomRecord& r) {
                if (r.revert)
                    r.revert();
            },
        },
        record);
}

// Frees what only this record kept alive. Record types not named here hold nothing beyond their
// own values and need no step.
void Document::release(Record& record)
{
    if (auto* r = std::get_if<LinkRecord>(&record)) {
        if (r->kind != LinkRecord::Disposed)
            return;
        // Dead and without a parent means the disposal still stands; art that undo has put back
        // fails the test and is kept.
        if (Art* a = artBySerial(r->art); a && a->dead && !a->parent)
            freeArt(a);
    } else if (auto* p = std::get_if<PatternArtRecord>(&record)) {
        // Letting go of a pattern's art change means the old art can't return. Only a detached
        // root is freed, so art with another role is left alone.
        if (Art* a = artBySerial(p->oldArt); a && a->role == ArtRole::Detached)
            freeArt(a);
    } else if (auto* d = std::get_if<DictionaryLifeRecord>(&record)) {
        // A creation that can no longer be undone leaves the dictionary in use; only a disposal's
        // record was holding one back.
        if (d->created)
            return;
        std::unique_ptr<Dictionary>* dict = tableSlot(dicts_, dictBase_, d->dict);
        if (dict && *dict && (*dict)->dead)
            dict->reset();
    } else if (auto* c = std::get_if<CustomRecord>(&record)) {
        if (c->release)
            c->release();
    }
}

} // namespace khost::doc
