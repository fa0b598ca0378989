// The primitive setters: record the old value, change, keep the fingerprint and the marks right.
#include "doc/Document.h"

#include "core/HostServices.h"

#include <algorithm>
#include <cstring>

namespace khost::doc {
namespace {

// Changes one property of art or of the document at a time. A setter typically leaves early when
// nothing would change, hands the old value to the journal, writes the new one and ends in
// touched(), which steps the change serial and marks plugin art for an update. The selection
// fingerprint is an XOR of one term per selected bit or segment state of listed leaf art, so the
// same helper call adds a term or takes it out. Helpers that read the path's states therefore run
// once before a change and once after it. Undo puts old values back through these same setters, so
// the fingerprint and the counts follow without code of their own.
std::uint64_t mix(std::uint64_t x)
{
    // splitmix64's finaliser: neighbouring keys give unrelated terms.
    x += 0x9E3779B97F4A7C15ull;
    // Adding a constant, xor-shifting and multiplying by an odd number can each be reversed, so
    // two different inputs never give the same output.
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Fingerprint terms: a leaf's bit, and a path's non-zero segment state at an index.
std::uint64_t bitTerm(std::uint64_t serial, ai::int32 bit)
{
    // The serial is mixed on its own first; a plain XOR of serial and bit would let one art's
    // serial and bit cancel into another's. The constant differs from the one in stateTerm, which
    // keeps the two kinds of term of one art apart.
    return mix(mix(serial) ^ std::uint64_t(bit) ^ 0xB175000000000000ull);
}
std::uint64_t stateTerm(std::uint64_t serial, std::size_t index, ai::int16 state)
{
    // The state takes the low three bits and the index sits above them: index 5 with state 3 gives
    // 5 * 8 + 3 = 43. A state outside 0..7 would be cut down to its low three bits.
    return mix(mix(serial) ^ (std::uint64_t(index) << 3 | std::uint64_t(state & 7)) ^ 0x57A7E00000000000ull);
}

bool sameSegment(const AIPathSegment& a, const AIPathSegment& b)
{
    // Compared by value, so 0 and -0 count as equal, while a segment holding a NaN differs even
    // from itself and is written again each time.
    return a.p.h == b.p.h && a.p.v == b.p.v && a.in.h == b.in.h && a.in.v == b.in.v && a.out.h == b.out.h &&
           a.out.v == b.out.v && a.corner == b.corner;
}

bool sameStyle(const AIPathStyle& a, const AIPathStyle& b)
{
    // Comparing bytes can call two equal styles different (0 against -0), which costs one needless
    // record, but it can't overlook a change.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

// ---- Fingerprint and marks

bool Document::listed(const Art* art) const
{
    // Climbs to the root and accepts art only when that root is a layer's group and nothing on the
    // way, art included, is dead or one of a plugin's own groups. Art that is not linked yet or
    // sits under a detached root fails, so its selection stays out of the fingerprint. The answer
    // depends on the parent links, so ask while the art is linked.
    const Art* top = nullptr;
    for (const Art* x = art; x; x = x->parent) {
        if (x->dead || x->role == ArtRole::PluginEdit || x->role == ArtRole::PluginResult)
            return false;
        top = x;
    }
    return top && top->role == ArtRole::LayerGroup;
}

// Toggles the terms of the bits set in attr, which is passed in and not read from the art, so a
// caller can give the old and the new value in turn.
void Document::hashLeafBits(const Art* art, ai::int32 attr)
{
    if (attr & kAttrSelected)
        selectionHash_ ^= bitTerm(art->serial, kAttrSelected);
    if (attr & kAttrFullySelected)
        selectionHash_ ^= bitTerm(art->serial, kAttrFullySelected);
}

// Toggles the terms of the states now stored at [from, to). Unselected segments have no term, so a
// path with no selected segment adds nothing, however long it is.
void Document::hashStates(const Art* art, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (art->states[i] != kSegmentNotSelected)
            selectionHash_ ^= stateTerm(art->serial, i, art->states[i]);
}

// Runs after a splice: the states already stand at their new indexes, while the fingerprint still
// holds their terms at index - shift. With shift 1, a run now at [4, 10) was at [3, 9), so only
// index 3 is taken out and index 9 put in: two terms instead of twelve.
void Document::rehashShiftedStates(const Art* art, std::size_t from, std::ptrdiff_t shift)
{
    // A run of equal states at [u, v) was at [u - shift, v - shift): the terms of the two ranges
    // cancel where they overlap, so only the indexes at either end of the run change terms.
    auto flip = [&](std::ptrdiff_t a, std::ptrdiff_t b, ai::int16 state) {
        for (std::ptrdiff_t i = a; i < b; ++i)
            selectionHash_ ^= stateTerm(art->serial, std::size_t(i), state);
    };
    const std::vector<ai::int16>& states = art->states;
    const std::ptrdiff_t k = shift;
    for (std::size_t u = from; u < states.size();) {
        const ai::int16 state = states[u];
        std::size_t v = u + 1;
        while (v < states.size() && states[v] == state)
            ++v;
        if (state != kSegmentNotSelected) {
            const auto su = std::ptrdiff_t(u), sv = std::ptrdiff_t(v);
            // The run moved at least its own length, so old and new ranges share no index and both
            // are flipped whole. With shift 3, a run now at [5, 7) was at [2, 4).
            if ((k < 0 ? -k : k) >= sv - su) {
                flip(su - k, sv - k, state);
                flip(su, sv, state);
            } else {
                flip(std::min(su, su - k), std::max(su, su - k), state);
                flip(std::min(sv, sv - k), std::max(sv, sv - k), state);
            }
        }
        u = v;
    }
}

// Toggles the terms of each leaf below art, so one call takes a subtree out and a second puts it
// back. A plugin's edit and result groups are not in the child list and are not reached, which
// agrees with listed() refusing them.
void Document::hashSubtree(const Art* art)
{
    if (!art->isContainer()) {
        hashLeafBits(art, art->attr);
        hashStates(art, 0, art->states.size());
        return;
    }
    for (const Art* c = art->firstChild; c; c = c->next)
        hashSubtree(c);
}

std::uint64_t Document::recomputedSelectionFingerprint()
{
    // hashSubtree can only write to selectionHash_, so the kept value is set aside, the member
    // used as the accumulator, and the kept value restored. The result is what the step-by-step
    // fingerprint must equal.
    const std::uint64_t kept = selectionHash_;
    selectionHash_ = 0;
    for (const auto& l : layers_)
        hashSubtree(l->group);
    const std::uint64_t fresh = selectionHash_;
    selectionHash_ = kept;
    return fresh;
}

// Adds the states at [from, to) to the path's two totals with sign 1 and takes them off with sign
// -1. The cast turns -1 into the largest size_t and the sum wraps: 5 + size_t(-1) is 4. A
// point-selected state counts in both totals.
void Document::countStates(Art* path, std::size_t from, std::size_t to, int sign)
{
    for (std::size_t i = from; i < to; ++i) {
        const ai::int16 s = path->states[i];
        if (s != kSegmentNotSelected)
            path->statesNonZero += std::size_t(sign);
        if (s == kSegmentPointSelected)
            path->statesAnchor += std::size_t(sign);
    }
}

// The serial steps during undo too, since undoing also changes the document, but marks are set
// only while journaling.
void Document::touched(const Art* art)
{
    ++changeSerial_;
    if (!journaling())
        return;
    // The climb goes on past the first edit group, so with nested plugin art each enclosing owner
    // is marked. An owner that is updating or already marked is skipped, and its data mark is
    // passed through unchanged.
    for (const Art* x = art; x; x = x->parent) {
        if (x->role != ArtRole::PluginEdit)
            continue;
        Art* owner = x->parent;
        if (owner && owner->plugin && !owner->plugin->updating && !owner->plugin->editDirty)
            setPluginDirty(owner, true, owner->plugin->dataDirty);
    }
}

// ---- Bits and segments

void Document::setAttr(Art* art, ai::int32 attr)
{
    if (attr == art->attr)
        return;
    record(AttrRecord{art->serial, art->attr});
    // The climb in listed() is paid for only when a selection bit really flips. Going from
    // selected to selected plus fully selected, the first call removes the selected term and the
    // second adds both, so the net change is one term.
    if (!art->isContainer() && ((art->attr ^ attr) & kAttrSelectionBits) && listed(art)) {
        hashLeafBits(art, art->attr);
        hashLeafBits(art, attr);
    }
    art->attr = attr;
    touched(art);
}

// Overwrites count states from start on; the path's length stays as it is. Equal states leave no
// record and no step of the change serial.
void Document::setStates(Art* path, std::size_t start, const ai::int16* states, std::size_t count)
{
    // Subtracting after the first test avoids a sum that could wrap: with 4 states, start 3 and
    // count 2, 2 > 4 - 3 rejects the call.
    if (start > path->states.size() || count > path->states.size() - start) {
        logError("document: segment states written out of range");
        return;
    }
    if (std::equal(states, states + count, path->states.begin() + std::ptrdiff_t(start)))
        return;
    // Asked before the record is built, so the old states are not copied when no record would be
    // kept.
    if (keeping()) {
        StatesRecord r;
        r.art = path->serial;
        r.start = std::uint32_t(start);
        r.old.assign(path->states.begin() + std::ptrdiff_t(start), path->states.begin() + std::ptrdiff_t(start + count));
        journal_.record(std::move(r));
    }
    const bool hashed = listed(path);
    if (hashed)
        hashStates(path, start, start + count);
    // Old states leave the fingerprint and the totals before the copy and new ones enter after it;
    // both helpers read path->states, so another order would remove terms that were never added.
    countStates(path, start, start + count, -1);
    std::copy(states, states + count, path->states.begin() + std::ptrdiff_t(start));
    countStates(path, start, start + count, 1);
    if (hashed)
        hashStates(path, start, start + count);
    touched(path);
}

// Replaces removeCount segments at index at with insertCount new ones, and the states alongside,
// so both vectors keep the same length and index i means the same anchor in each. The input arrays
// must not point into the path's own vectors, as these are erased and may reallocate before the
// inputs are read.
void Document::spliceSegments(Art* path, std::size_t at, std::size_t removeCount, const AIPathSegment* segments,
                              const ai::int16* states, std::size_t insertCount)
{
    const std::size_t n = path->segments.size();
    if (at > n || removeCount > n - at) {
        logError("document: segments replaced out of range");
        return;
    }
    if (removeCount == insertCount) {
        // An overwrite in place changes only the span where old and new differ: that span alone
        // is recorded and written (a whole-path rewrite moving one anchor costs one segment).
        auto same = [&](std::size_t i) {
            return sameSegment(segments[i], path->segments[at + i]) && states[i] == path->states[at + i];
        };
        // With five segments rewritten and only index 2 different, lo stops at 2 and hi at 3, so
        // at moves on by 2 and one segment is recorded. If nothing differs, or both counts are 0,
        // the two meet and the call ends without a record.
        std::size_t lo = 0, hi = insertCount;
        while (lo < hi && same(lo))
            ++lo;
        while (hi > lo && same(hi - 1))
            --hi;
        if (lo == hi)
            return;
        segments += lo;
        states += lo;
        at += lo;
        removeCount = insertCount = hi - lo;
    }
    const auto first = std::ptrdiff_t(at), last = std::ptrdiff_t(at + removeCount);
    if (keeping()) {
        // Keeps what was taken out but only the number of what came in; undo needs no more, since
        // it removes that many and puts the old ones back.
        SpliceRecord r;
        r.art = path->serial;
        r.at = std::uint32_t(at);
        r.inserted = std::uint32_t(insertCount);
        r.removed.assign(path->segments.begin() + first, path->segments.begin() + last);
        r.removedStates.assign(path->states.begin() + first, path->states.begin() + last);
        journal_.record(std::move(r));
    }
    const bool hashed = listed(path);
    if (removeCount == insertCount) {
        // An overwrite in place: only the states that differ change the fingerprint and the counts.
        for (std::size_t i = 0; i < insertCount; ++i) {
            ai::int16& state = path->states[at + i];
            if (state != states[i]) {
                if (hashed)
                    hashStates(path, at + i, at + i + 1);
                countStates(path, at + i, at + i + 1, -1);
                state = states[i];
                countStates(path, at + i, at + i + 1, 1);
                if (hashed)
                    hashStates(path, at + i, at + i + 1);
            }
        }
        std::copy(segments, segments + insertCount, path->segments.begin() + first);
    } else {
        // The removed states' terms go, the inserted ones' come, and the states after them move.
        if (hashed)
            hashStates(path, at, at + removeCount);
        countStates(path, at, at + removeCount, -1);
        path->segments.erase(path->segments.begin() + first, path->segments.begin() + last);
        path->segments.insert(path->segments.begin() + first, segments, segments + insertCount);
        path->states.erase(path->states.begin() + first, path->states.begin() + last);
        path->states.insert(path->states.begin() + first, states, states + insertCount);
        countStates(path, at, at + insertCount, 1);
        if (hashed) {
            hashStates(path, at, at + insertCount);
            // The tail now starts after the inserted states. Replacing 2 segments with 3 at index
            // 4, it starts at 7 where it started at 6, so the shift is 1.
            rehashShiftedStates(path, at + insertCount, std::ptrdiff_t(insertCount) - std::ptrdiff_t(removeCount));
        }
    }
    // Only the inserted segments are passed on; the space that removed ones took up is not given
    // back here. An emptied path has no points to bound.
    if (path->segments.empty())
        path->hullValid = false;
    else
        path->growHull(segments, insertCount);
    touched(path);
}

void Document::setClosed(Art* path, bool closed)
{
    if (path->closed == closed)
        return;
    // Both flags go into one record kind, so closed and guide are saved together although only one
    // of them changes.
    record(PathFlagsRecord{path->serial, path->closed, path->guide});
    path->closed = closed;
    touched(path);
}

void Document::setGuide(Art* path, bool guide)
{
    if (path->guide == guide)
        return;
    record(PathFlagsRecord{path->serial, path->closed, path->guide});
    path->guide = guide;
    touched(path);
}

// ---- Styles, tags, text, placement

void Document::setStyle(Art* art, const AIPathStyle& style)
{
    // A stored style never carries clip. It is cleared before the compare, or a style that arrives
    // with clip set would look like a change each time.
    AIPathStyle s = style;
    s.clip = false;
    if (sameStyle(s, art->style))
        return;
    record(StyleRecord{art->serial, art->style});
    art->style = s;
    touched(art);
}

void Document::setStrokeAlignment(Art* art, ai::int32 alignment)
{
    if (art->strokeAlignment == alignment)
        return;
    record(StrokeAlignmentRecord{art->serial, art->strokeAlignment});
    art->strokeAlignment = alignment;
    touched(art);
}

void Document::setOpacity(Art* art, AIReal opacity)
{
    if (art->opacity == opacity)
        return;
    record(OpacityRecord{art->serial, art->opacity});
    art->opacity = opacity;
    touched(art);
}

void Document::setClipped(Art* group, bool clipped)
{
    if (group->clipped == clipped)
        return;
    record(ClippedRecord{group->serial, group->clipped});
    group->clipped = clipped;
    touched(group);
}

// An empty tag means removal. The record holds an empty old value when the name was not there, so
// undo erases the tag again; removing a missing tag does nothing.
void Document::setTag(Art* art, const std::string& name, std::optional<Tag> tag)
{
    const auto it = art->tags.find(name);
    std::optional<Tag> old;
    if (it != art->tags.end())
        old = it->second;
    if (old == tag)
        return;
    record(TagRecord{art->serial, name, std::move(old)});
    if (tag)
        art->tags[name] = std::move(*tag);
    else
        art->tags.erase(name);
    touched(art);
}

void Document::setText(Art* art, const TextData& text)
{
    // The text is created before the record, which needs a value to copy; after an undo the art
    // then holds an empty text rather than none.
    if (!art->text)
        art->text = std::make_unique<TextData>();
    // Text is not compared with the old value, so each call makes a record and steps the change
    // serial.
    record(TextRecord{art->serial, *art->text});
    *art->text = text;
    art->hullValid = false;
    touched(art);
}

void Document::setPlacement(Art* art, const AIRealMatrix& placement)
{
    // Recorded without a compare, as for text; the hull depends on the placement and has to be
    // worked out anew.
    record(PlacementRecord{art->serial, art->placement});
    art->placement = placement;
    art->hullValid = false;
    touched(art);
}

// ---- Plugin art

void Document::attachPlugin(Art* art, AIPluginGroupHandle group)
{
    if (art->plugin) {
        logError("document: plugin art attached twice");
        return;
    }
    art->plugin = std::make_unique<PluginData>();
    art->plugin->group = group;
    // Both groups get art as their parent but are not linked into its child list. Climbing from
    // inside them finds the owner, which touched() relies on, while a walk over children passes
    // them by. They are kept as serials, not pointers.
    for (auto [role, field] : {std::pair{ArtRole::PluginEdit, &PluginData::edit},
                               std::pair{ArtRole::PluginResult, &PluginData::result}}) {
        Art* g = newArt(kGroupArt);
        g->role = role;
        g->parent = art;
        (*art->plugin).*field = g->serial;
    }
    // This one record covers the groups as well: undoing it frees both and drops the plugin data.
    record(PluginAttachRecord{art->serial});
    // Attaching asks for the first update.
    art->plugin->dataDirty = true;
    // Entered directly and not through setPluginDirty, so no mark record is made; undoing the
    // attach takes the serial out of dirty_.
    dirty_.insert(art->serial);
    touched(art);
}

// Writes inside the present size only and never grows the data; resizePluginData does that. The
// art must already have plugin data.
void Document::setPluginData(Art* art, std::uint32_t offset, const std::uint8_t* bytes, std::uint32_t count)
{
    PluginData& p = *art->plugin;
    if (offset > p.data.size() || count > p.data.size() - offset) {
        logError("document: plugin data written out of range");
        return;
    }
    const auto first = p.data.begin() + std::ptrdiff_t(offset);
    if (keeping())
        journal_.record(PluginBytesRecord{art->serial, std::uint32_t(p.data.size()), offset,
                                          std::vector<std::uint8_t>(first, first + std::ptrdiff_t(count))});
    std::copy(bytes, bytes + count, first);
    // Writes made while the art is updating leave it unmarked, or storing its own results would
    // ask for yet another update.
    if (journaling() && !p.updating)
        setPluginDirty(art, p.editDirty, true);
    touched(art);
}

void Document::resizePluginData(Art* art, std::uint32_t size)
{
    PluginData& p = *art->plugin;
    const std::uint32_t old = std::uint32_t(p.data.size());
    if (size == old)
        return;
    if (keeping()) {
        // Shrinking from 10 bytes to 6 records size 10, offset 6 and the four bytes cut off.
        // Growing from 6 to 10 records size 6 and no bytes, as undo only has to cut the zeros
        // added here.
        PluginBytesRecord r{art->serial, old, std::min(size, old), {}};
        if (size < old)
            r.old.assign(p.data.begin() + std::ptrdiff_t(size), p.data.end());
        journal_.record(std::move(r));
    }
    p.data.resize(size, 0);
    if (journaling() && !p.updating)
        setPluginDirty(art, p.editDirty, true);
    touched(art);
}

void Document::setPluginVersion(Art* art, ai::int32 major, ai::int32 minor)
{
    PluginData& p = *art->plugin;
    record(PluginVersionRecord{art->serial, p.major, p.minor});
    p.major = major;
    p.minor = minor;
    if (journaling() && !p.updating)
        setPluginDirty(art, p.editDirty, true);
    touched(art);
}

// Keeps dirty_ equal to the art with either mark set, so flags and set must change together. It
// does not call touched(), which itself calls here and would step the change serial a second time
// for one edit.
void Document::setPluginDirty(Art* art, bool edit, bool data)
{
    PluginData& p = *art->plugin;
    if (p.editDirty == edit && p.dataDirty == data)
        return;
    record(PluginDirtyRecord{art->serial, p.editDirty, p.dataDirty});
    p.editDirty = edit;
    p.dataDirty = data;
    if (edit || data)
        dirty_.insert(art->serial);
    else
        dirty_.erase(art->serial);
}

// ---- Document-wide

void Document::setRulerUnits(ai::int16 units)
{
    if (units == rulerUnits_)
        return;
    // No range check and no notifier here; both are up to the caller. The units belong to no art,
    // so the change serial is stepped directly.
    record(RulerUnitsRecord{rulerUnits_});
    rulerUnits_ = units;
    ++changeSerial_;
}

void Document::journalCustom(std::function<void()> revert, std::function<void()> release)
{
    // A kept record takes over both callbacks. Without one no undo can come, so revert is dropped
    // and release runs at once, letting the caller hand over its resources in either case.
    if (keeping()) {
        journal_.record(CustomRecord{std::move(revert), std::move(release)});
        return;
    }
    if (release)
        release();
}

} // namespace khost::doc
