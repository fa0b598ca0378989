// One art object of a document: a node of the art tree and everything the suites store on it.
//
// The document owns every Art (in its table, by serial); everything else holds serials or handles.
// Children form an intrusive doubly linked list, first child = topmost in paint order, so inserting
// and unlinking cost O(1) whatever the document holds. Only the document's primitive setters
// (Document.h) change an Art, so every change is journaled and keeps the selection fingerprint,
// the dirty marks of plugin art and the geometry caches right.
#pragma once

#include "AIArtSuites.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace khost::doc {

struct Layer;

// Where a node sits in the model, beside its art type.
enum class ArtRole : std::uint8_t {
    Plain,        // ordinary art
    LayerGroup,   // the group of a layer: no parent, no siblings
    PluginEdit,   // the edit group of plugin art (its parent is the plugin art)
    PluginResult, // the result group of plugin art
    Detached      // a root outside every layer (a pattern's copy, a working copy of host code)
};

// User attribute bits (host values).
constexpr ai::int32 kAttrSelected = 0x1;
constexpr ai::int32 kAttrLocked = 0x2;
constexpr ai::int32 kAttrHidden = 0x4;
constexpr ai::int32 kAttrFullySelected = 0x8;
constexpr ai::int32 kAttrClipMask = 0x1000;
constexpr ai::int32 kAttrSelectionBits = kAttrSelected | kAttrFullySelected;

struct Tag {
    std::string type;
    std::string value;
    bool operator==(const Tag&) const = default;
};

struct TextData {
    std::string text;
    AIRealPoint baseline{0, 0};
    AIReal size = 12;
};

struct PluginData {
    AIPluginGroupHandle group = nullptr;
    std::uint64_t edit = 0;   // serial of the edit group
    std::uint64_t result = 0; // serial of the result group
    std::vector<std::uint8_t> data;
    ai::int32 major = 0, minor = 0;
    bool editDirty = false; // an edit-art change: "AI Notify Edits", then "AI Update"
    bool dataDirty = false; // attached, or a data or version store: "AI Update"
    bool updating = false;  // its own update runs: its changes do not mark it
};

struct Art {
    // The fields every walk and hit test reads come first, so a visit touches as few cache lines
    // as possible; styles, text, tags and names follow.
    std::uint64_t serial = 0;
    ai::int16 type = 0;
    ArtRole role = ArtRole::Plain;
    bool dead = false; // disposed (or made by an undone change) and unlinked
    bool closed = false;
    bool guide = false;
    bool clipped = false; // groups: the clip-marked children clip the others
    // Bounds of the control points, for quick rejection in hit tests. Segment edits grow it rather
    // than clear it, so a drag on a long path does not pay a whole-path pass on every hit test;
    // other geometry changes clear it.
    mutable bool hullValid = false;
    mutable bool hullEmpty = true;

    // Own user bits. Leaves keep 1 and 8 here (paths beside their segment states); containers
    // never store them, they derive them from their leaves.
    ai::int32 attr = 0;

    Art* parent = nullptr;
    Art* firstChild = nullptr;
    Art* lastChild = nullptr;
    Art* prev = nullptr;
    Art* next = nullptr;
    std::unique_ptr<PluginData> plugin; // plugin art once attached
    mutable double hullLeft = 0, hullBottom = 0, hullRight = 0, hullTop = 0;

    // Widens a valid hull to hold the control points of these segments.
    void growHull(const AIPathSegment* segs, std::size_t count) const
    {
        if (!hullValid)
            return;
        for (std::size_t i = 0; i < count; ++i)
            for (const AIRealPoint& p : {segs[i].p, segs[i].in, segs[i].out}) {
                const double x = double(p.h), y = double(p.v);
                if (hullEmpty) {
                    hullLeft = hullRight = x;
                    hullBottom = hullTop = y;
                    hullEmpty = false;
                    continue;
                }
                hullLeft = x < hullLeft ? x : hullLeft;
                hullRight = x > hullRight ? x : hullRight;
                hullBottom = y < hullBottom ? y : hullBottom;
                hullTop = y > hullTop ? y : hullTop;
            }
    }

    // Paths and mystery paths.
    std::vector<AIPathSegment> segments;
    std::vector<ai::int16> states; // one per segment
    // Kept by the setters so the bits 1 and 8 of SetPathSegmentSelected cost O(1).
    std::size_t statesNonZero = 0; // states other than 0
    std::size_t statesAnchor = 0;  // states equal to 1

    Layer* layer = nullptr; // layer groups only
    AIPathStyle style{}; // its clip flag is not kept here: it is the attribute bit 0x1000
    ai::int32 strokeAlignment = 0;
    AIReal opacity = 1;
    // Placed and raster art: the unit square mapped onto the art.
    AIRealMatrix placement{1, 0, 0, 1, 0, 0};
    std::unique_ptr<TextData> text; // text frames and type on a path
    std::map<std::string, Tag> tags;
    std::string name; // the drawing's id

    bool isPath() const { return type == 2; }
    bool isContainer() const { return type == 1 || type == 3 || type == 5; }
    // Leaves whose bits 1 and 8 go together.
    bool isFlagLeaf() const { return !isPath() && !isContainer(); }
};

// Visits the ordinary children of a container, topmost first.
template <class F>
void forEachChild(const Art* art, F&& f)
{
    for (Art* c = art->firstChild; c; c = c->next)
        f(c);
}

} // namespace khost::doc
