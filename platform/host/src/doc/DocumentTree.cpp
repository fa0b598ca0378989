// Making, copying, placing, moving and disposing of art.
#include "doc/Document.h"

#include "core/HostServices.h"

namespace khost::doc {

// Creates art and strings it into trees through parent, sibling and child pointers, while arts_
// owns the objects and serials name them in the journal. The work is layered: link and unlink set
// pointers only; detach and attach also keep the fingerprint and change serial right, and attach
// the set of dirty plugin art; insert, move and dispose add the journal record. Disposed art stays
// in its slot, marked dead, as long as a record can bring it back. freeArt ends its life and
// leaves the fingerprint alone, so listed art must be detached first.
Art* Document::newArt(ai::int16 type)
{
    auto a = std::make_unique<Art>();
    a->serial = nextSerial(HandleKind::Art);
    a->type = type;
    // Slots follow the serials: with artBase_ 100, serial 101 has slot 0 and serial 103 slot 2.
    // Growing to index + 1 leaves skipped slots null.
    const std::size_t index = a->serial - artBase_ - 1;
    if (arts_.size() <= index)
        arts_.resize(index + 1);
    // The slot owns the art on the heap, so the returned pointer stays good when arts_ grows.
    arts_[index] = std::move(a);
    return arts_[index].get();
}

// The art has no parent and no record yet; insert gives it both. Text types get their text object
// now, so it is not null later.
Art* Document::make(ai::int16 type)
{
    Art* a = newArt(type);
    a->style = currentStyle_;
    a->style.clip = false;
    if (type == kTextFrameArt || type == kTextPathArt)
        a->text = std::make_unique<TextData>();
    return a;
}

// Copies the whole subtree under new serials and returns it unlinked. A layer group or detached
// root becomes plain art in the copy; only a plugin's two groups keep their role.
Art* Document::copy(const Art* source)
{
    Art* c = newArt(source->type);
    c->role = source->role == ArtRole::PluginEdit || source->role == ArtRole::PluginResult ? source->role
                                                                                             : ArtRole::Plain;
    c->attr = source->attr;
    c->segments = source->segments;
    c->states = source->states;
    c->statesNonZero = source->statesNonZero;
    c->statesAnchor = source->statesAnchor;
    c->closed = source->closed;
    c->guide = source->guide;
    c->style = source->style;
    c->strokeAlignment = source->strokeAlignment;
    c->opacity = source->opacity;
    c->clipped = source->clipped;
    c->placement = source->placement;
    c->tags = source->tags;
    if (source->text)
        c->text = std::make_unique<TextData>(*source->text);
    // Data, version and group are carried over, the dirty and updating marks are not.
    if (source->plugin) {
        c->plugin = std::make_unique<PluginData>();
        c->plugin->group = source->plugin->group;
        c->plugin->data = source->plugin->data;
        c->plugin->major = source->plugin->major;
        c->plugin->minor = source->plugin->minor;
        // The edit and result groups are in no child list, so the loop over children would miss
        // them; each is copied, given its parent and noted by its new serial.
        if (const Art* e = editGroup(source)) {
            Art* ec = copy(e);
            ec->parent = c;
            c->plugin->edit = ec->serial;
        }
        if (const Art* r = resultGroup(source)) {
            Art* rc = copy(r);
            rc->parent = c;
            c->plugin->result = rc->serial;
        }
    }
    // A null before appends, which keeps the order. Plain link is enough: the fingerprint takes in
    // the subtree when its top is attached, and the top's one record covers everything below.
    for (const Art* child = source->firstChild; child; child = child->next)
        link(copy(child), c, nullptr);
    return c;
}

// Turns a paint order and a reference art into the parent and before that insert and move take; a
// null before means last. The outputs may already be written when an error comes back, so use them
// only on kNoErr.
AIErr Document::placement(ai::int16 order, Art* prep, ai::int16 type, Art*& parent, Art*& before) const
{
    Art* target = nullptr;
    switch (order) {
    case kPlaceAboveAll:
        if (layers_.empty())
            return kBadParameterErr;
        parent = layers_.front()->group;
        before = parent->firstChild;
        break;
    case kPlaceInsideOnTop:
    case kPlaceInsideOnBottom:
        // Without a reference art, the current layer's group is the target. Plugin art can't be
        // entered this way.
        target = prep ? prep : (currentLayer_ ? currentLayer_->group : nullptr);
        if (!target || target->plugin || !target->isContainer() || target->type == kTextPathArt)
            return kBadParameterErr;
        parent = target;
        before = order == kPlaceInsideOnTop ? target->firstChild : nullptr;
        break;
    case kPlaceAbove:
    case kPlaceBelow:
        // Above and below need a sibling position, which layer groups, detached roots and a
        // plugin's own groups don't have.
        if (!prep || prep->role != ArtRole::Plain || !prep->parent)
            return kBadParameterErr;
        parent = prep->parent;
        // The first child is the topmost, so above means in front of prep in the list and below
        // means in front of its next sibling; if prep is last, that is null and the art is
        // appended.
        before = order == kPlaceAbove ? prep : prep->next;
        break;
    default:
        return kBadParameterErr;
    }
    // A compound path holds paths only; a type-on-a-path object holds its one path.
    if ((parent->type == kCompoundPathArt && type != kPathArt) || parent->type == kTextPathArt)
        return kBadParameterErr;
    // Plugin art's own groups take art whatever its layer: updates build results there.
    if (!insidePluginArt(parent))
        if (const Layer* l = layerOf(parent); l && (l->group->attr & (kAttrLocked | kAttrHidden)))
            return kLockedLayerErr;
    return kNoErr;
}

// Expects art that is in no list. A before with another parent counts as none and the art goes
// last, so a stale sibling can't join two lists.
void Document::link(Art* art, Art* parent, Art* before)
{
    if (before && before->parent != parent)
        before = nullptr;
    art->parent = parent;
    art->next = before;
    art->prev = before ? before->prev : parent->lastChild;
    if (art->prev)
        art->prev->next = art;
    else
        parent->firstChild = art;
    if (before)
        before->prev = art;
    else
        parent->lastChild = art;
}

// For members of a child list only. A plugin's edit and result groups have a parent but no place
// in its list; run on one of them, this would clear the owner's first and last child.
void Document::unlink(Art* art)
{
    Art* parent = art->parent;
    if (!parent)
        return;
    if (art->prev)
        art->prev->next = art->next;
    else
        parent->firstChild = art->next;
    if (art->next)
        art->next->prev = art->prev;
    else
        parent->lastChild = art->prev;
    art->parent = art->prev = art->next = nullptr;
}

void Document::detach(Art* art)
{
    Art* parent = art->parent;
    if (!parent)
        return;
    // Must come before unlink: once the parent is gone, listed() no longer reaches the layer and
    // the terms would stay in the fingerprint.
    if (listed(art))
        hashSubtree(art);
    unlink(art);
    touched(parent);
}

void Document::attach(Art* art, Art* parent, Art* before)
{
    link(art, parent, before);
    if (listed(art))
        hashSubtree(art);
    // Dirty plugin art coming back (an undone disposal) must be found by the next update.
    auto noteDirty = [&](Art* a) {
        if (a->plugin && (a->plugin->editDirty || a->plugin->dataDirty))
            dirty_.insert(a->serial);
        return true;
    };
    walkFrom(art, noteDirty, true);
    touched(parent);
}

void Document::insert(Art* art, Art* parent, Art* before)
{
    attach(art, parent, before);
    // No old place is stored, since undoing a creation frees the art.
    record(LinkRecord{LinkRecord::Created, art->serial, 0, 0});
}

void Document::move(Art* art, Art* parent, Art* before)
{
    for (const Art* x = parent; x; x = x->parent)
        if (x == art) {
            logError("document: art moved into its own subtree");
            return;
        }
    // Placing art before itself means leaving it where it is, so its next sibling is used and the
    // test below ends the call.
    if (before == art)
        before = art->next;
    if (art->parent == parent && art->next == before)
        return;
    // The old place must be read before detach clears it. It is kept as serials, with 0 for no
    // parent or no following sibling.
    record(LinkRecord{LinkRecord::Moved, art->serial, art->parent ? art->parent->serial : 0,
                      art->next ? art->next->serial : 0});
    detach(art);
    attach(art, parent, before);
}

void Document::dispose(Art* art)
{
    // Read before detach, which sets these pointers to null.
    const std::uint64_t parent = art->parent ? art->parent->serial : 0;
    const std::uint64_t next = art->next ? art->next->serial : 0;
    detach(art);
    art->dead = true;
    // record() returns false when nothing was kept; no undo could then bring the art back, so it
    // is freed now.
    if (!record(LinkRecord{LinkRecord::Disposed, art->serial, parent, next}))
        freeArt(art);
}

// With no layer above it, nothing under this root counts in the selection fingerprint. Undoing the
// record frees the root and its content.
Art* Document::newDetachedRoot()
{
    Art* a = newArt(kGroupArt);
    a->role = ArtRole::Detached;
    record(LinkRecord{LinkRecord::Created, a->serial, 0, 0});
    return a;
}

void Document::freeArt(Art* art)
{
    unlink(art);
    for (Art* c = art->firstChild; c;) {
        Art* next = c->next;
        // Cleared before the recursion, so that the child's own unlink finds no parent and leaves
        // the list being walked alone.
        c->parent = c->prev = c->next = nullptr;
        freeArt(c);
        c = next;
    }
    art->firstChild = art->lastChild = nullptr;
    if (art->plugin) {
        for (std::uint64_t g : {art->plugin->edit, art->plugin->result})
            if (Art* group = artBySerial(g)) {
                // The group is in no child list, so its parent is cleared to stop unlink from
                // editing the owner's list.
                group->parent = nullptr;
                freeArt(group);
            }
    }
    dirty_.erase(art->serial);
    if (std::unique_ptr<Art>* s = slot(art->serial))
        s->reset();
}

} // namespace khost::doc
