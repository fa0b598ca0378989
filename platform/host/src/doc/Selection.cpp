/*
 * Keeps selection on the leaves of the art tree and derives the state of containers from them at
 * each read. Writes come in through setUserAttr and setSegmentState, which ask selectable before
 * they select anything and then change attributes and segment states through the Document's
 * setters. A container passes a selection write down to its leaves and stores none of its own.
 * selectedArt and matchingArt share one walk that folds leaf states upward while it collects art,
 * leaving null entries that they must strip before returning.
 */
#include "doc/Selection.h"

#include <algorithm>

namespace khost::doc {
namespace {

constexpr ai::int32 kLockedOrHidden = kAttrLocked | kAttrHidden;

// What a container's leaves say about it.
struct Derived {
    bool any = false;  // some leaf selected
    bool all = true;   // every leaf fully selected (true when there is none)
    bool leaf = false; // it holds a leaf
    ai::int32 bits() const
    {
        // An empty group leaves all at true, so leaf is asked too; otherwise it would read as
        // fully selected.
        return (any ? kAttrSelected : 0) | (leaf && all ? kAttrFullySelected : 0);
    }
};

Derived derive(const Art* art)
{
    if (!art->isContainer())
        return {(art->attr & kAttrSelected) != 0, (art->attr & kAttrFullySelected) != 0, true};
    Derived d;
    for (const Art* c = art->firstChild; c; c = c->next) {
        const Derived cd = derive(c);
        d.any = d.any || cd.any;
        // One fully selected path beside an unselected one folds to any true, all false, leaf
        // true, which gives kAttrSelected alone. An empty subgroup brings all true and so does not
        // spoil its parent's.
        d.all = d.all && cd.all;
        d.leaf = d.leaf || cd.leaf;
    }
    return d;
}

void setAllStates(Document& doc, Art* path, ai::int16 state)
{
    const std::size_t n = path->states.size();
    // Skips the write when every state already has the wanted value, going by the counts kept
    // beside the states. Only kSegmentPointSelected and kSegmentNotSelected may be passed, since
    // any other value would be tested against the count for clearing. A path without segments
    // returns here as well.
    if (state == kSegmentPointSelected ? path->statesAnchor == n : path->statesNonZero == 0)
        return;
    const std::vector<ai::int16> states(n, state);
    doc.setStates(path, 0, states.data(), n);
}

void selectPathPoints(Document& doc, Art* path) // setting 1
{
    if (path->statesNonZero == 0) {
        setAllStates(doc, path, kSegmentPointSelected);
        doc.setAttr(path, path->attr | kAttrSelectionBits);
    } else {
        doc.setAttr(path, path->attr | kAttrSelected);
    }
}
void selectPathFully(Document& doc, Art* path) // setting 8
{
    setAllStates(doc, path, kSegmentPointSelected);
    doc.setAttr(path, path->attr | kAttrSelectionBits);
}
void deselectPath(Document& doc, Art* path) // clearing 1
{
    setAllStates(doc, path, kSegmentNotSelected);
    doc.setAttr(path, path->attr & ~kAttrSelectionBits);
}
void clearPathMark(Document& doc, Art* path) // clearing 8 alone
{
    doc.setAttr(path, path->attr & ~kAttrFullySelected);
}
void setFlagLeaf(Document& doc, Art* leaf, bool selected)
{
    doc.setAttr(leaf, selected ? leaf->attr | kAttrSelectionBits : leaf->attr & ~kAttrSelectionBits);
}

// Fully selects every leaf below that is not locked or hidden on the way down.
void fullySelectLeaves(Document& doc, Art* art)
{
    for (Art* c = art->firstChild; c; c = c->next) {
        // A locked or hidden group is passed over whole, including leaves in it whose own bits are
        // clear. The art the walk starts from is not tested here; setUserAttr has asked selectable
        // about it.
        if (c->attr & kLockedOrHidden)
            continue;
        if (c->isContainer())
            fullySelectLeaves(doc, c);
        else if (c->isPath())
            selectPathFully(doc, c);
        else
            setFlagLeaf(doc, c, true);
    }
}

void deselectLeaves(Document& doc, Art* art)
{
    for (Art* c = art->firstChild; c; c = c->next) {
        if (c->isContainer())
            deselectLeaves(doc, c);
        else if (c->isPath())
            deselectPath(doc, c);
        else
            setFlagLeaf(doc, c, false);
    }
}

void clearLeafMarks(Document& doc, Art* art)
{
    for (Art* c = art->firstChild; c; c = c->next) {
        if (c->isContainer())
            clearLeafMarks(doc, c);
        else if (c->isPath())
            clearPathMark(doc, c);
        else
            setFlagLeaf(doc, c, false);
    }
}

bool hasSelection(const Art* a)
{
    return (a->attr & kAttrSelectionBits) || a->statesNonZero;
}

// Pre-order listing with a placeholder for each container, filled once its members are known.
template <class Leaf, class Container>
Derived list(const Document& doc, const Art* art, std::vector<Art*>& out, Leaf& leafTest, Container& containerTest)
{
    if (!art->isContainer()) {
        if (leafTest(art))
            out.push_back(const_cast<Art*>(art));
        return {(art->attr & kAttrSelected) != 0, (art->attr & kAttrFullySelected) != 0, true};
    }
    // An index rather than a pointer, because members pushed below may reallocate the vector.
    const std::size_t slot = out.size();
    out.push_back(nullptr);
    Derived d;
    for (const Art* c = art->firstChild; c; c = c->next) {
        const Derived cd = list(doc, c, out, leafTest, containerTest);
        d.any = d.any || cd.any;
        d.all = d.all && cd.all;
        d.leaf = d.leaf || cd.leaf;
    }
    if (containerTest(art, d))
        out[slot] = const_cast<Art*>(art);
    // Handing the fold up lets each container be judged in this one pass, without a derive of its
    // subtree at every level.
    return d;
}

} // namespace

ai::int32 userAttr(const Art* art)
{
    if (!art->isContainer())
        return art->attr;
    return (art->attr & ~kAttrSelectionBits) | derive(art).bits();
}

AIErr selectable(const Document& doc, const Art* art)
{
    // The layer is asked first, so locked art in a locked layer answers for the layer.
    if (const Layer* l = doc.layerOf(art); l && (l->group->attr & kLockedOrHidden))
        return kLockedLayerErr;
    if (Document::lockedOrHidden(art, kLockedOrHidden, true))
        return kLockedArtErr;
    return kNoErr;
}

AIErr setUserAttr(Document& doc, Art* art, ai::int32 mask, ai::int32 value)
{
    const ai::int32 other = mask & ~kAttrSelectionBits;
    if (other) {
        doc.setAttr(art, (art->attr & ~other) | (value & other));
        if (other & value & kLockedOrHidden)
            deselectSubtree(doc, art);
    }
    const ai::int32 sel = mask & kAttrSelectionBits;
    if (!sel)
        return kNoErr;
    const bool selecting = (sel & value) != 0;
    // The other attributes are already written, so one call that clears kAttrLocked and sets
    // kAttrSelected passes if nothing else locks or hides the art. Clearing selection is not
    // tested.
    if (selecting)
        if (AIErr e = selectable(doc, art))
            return e;
    const bool set1 = (value & kAttrSelected) != 0, set8 = (value & kAttrFullySelected) != 0;
    if (art->isPath()) {
        // Order matters with both bits in the mask. A value of kAttrFullySelected alone first
        // clears the path, then selects every anchor and sets both bits; run the other way round,
        // the clearing would wipe the selection.
        if (sel & kAttrSelected)
            set1 ? selectPathPoints(doc, art) : deselectPath(doc, art);
        if (sel & kAttrFullySelected)
            set8 ? selectPathFully(doc, art) : clearPathMark(doc, art);
    } else if (art->isContainer()) {
        if (sel & kAttrSelected)
            set1 ? fullySelectLeaves(doc, art) : deselectLeaves(doc, art);
        if (sel & kAttrFullySelected)
            set8 ? fullySelectLeaves(doc, art) : clearLeafMarks(doc, art);
    } else {
        setFlagLeaf(doc, art, (sel & kAttrSelected) ? set1 : set8);
    }
    return kNoErr;
}

AIErr setSegmentState(Document& doc, Art* path, std::size_t index, ai::int16 state)
{
    if (index >= path->states.size() || state < kSegmentNotSelected || state > kSegmentInAndOutSelected)
        return kBadParameterErr;
    if (state != kSegmentNotSelected)
        if (AIErr e = selectable(doc, path))
            return e;
    doc.setStates(path, index, &state, 1);
    // Read after setStates, so the counts include the new state. With states 1, 1, 0, setting the
    // last to 1 makes statesAnchor 3 of 3 and sets both bits.
    const std::size_t n = path->states.size();
    const ai::int32 bits = (path->statesNonZero ? kAttrSelected : 0) | (path->statesAnchor == n ? kAttrFullySelected : 0);
    doc.setAttr(path, (path->attr & ~kAttrSelectionBits) | bits);
    return kNoErr;
}

void deselectSubtree(Document& doc, Art* art)
{
    auto visit = [&](Art* a) {
        if (a->isContainer() || !hasSelection(a))
            return true;
        if (a->isPath())
            deselectPath(doc, a);
        else
            setFlagLeaf(doc, a, false);
        return true;
    };
    doc.walkFrom(art, visit, true);
}

void deselectAll(Document& doc)
{
    for (const auto& l : doc.layers())
        deselectSubtree(doc, l->group);
}

std::vector<Art*> selectedArt(const Document& doc)
{
    std::vector<Art*> out;
    auto leafTest = [](const Art* a) { return (a->attr & kAttrSelected) != 0; };
    auto containerTest = [](const Art*, const Derived& d) { return d.leaf && d.all; };
    for (const auto& l : doc.layers()) {
        const std::size_t slot = out.size();
        out.push_back(nullptr);
        bool any = false;
        // The call to list stands left of the || so that it runs for every child; the other way
        // round, short-circuiting would stop the listing after the first child with a selection.
        for (const Art* c = l->group->firstChild; c; c = c->next)
            any = list(doc, c, out, leafTest, containerTest).any || any;
        if (any)
            out[slot] = l->group;
    }
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

std::vector<Art*> matchingArt(const Document& doc, const AIMatchingArtSpec* specs, int count)
{
    auto matches = [&](const Art* a, ai::int32 bits) {
        // One matching spec is enough, and a count of 0 matches nothing. A spec whose attr has a
        // bit outside its whichAttr can never match.
        for (int i = 0; i < count; ++i)
            if ((specs[i].type == kAnyArt || specs[i].type == a->type) && (bits & specs[i].whichAttr) == specs[i].attr)
                return true;
        return false;
    };
    std::vector<Art*> out;
    auto leafTest = [&](const Art* a) { return matches(a, a->attr); };
    auto containerTest = [&](const Art* a, const Derived& d) {
        return matches(a, (a->attr & ~kAttrSelectionBits) | d.bits());
    };
    for (const auto& l : doc.layers())
        for (const Art* c = l->group->firstChild; c; c = c->next)
            list(doc, c, out, leafTest, containerTest);
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
    return out;
}

} // namespace khost::doc
