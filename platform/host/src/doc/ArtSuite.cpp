// "AI Art Suite": making, placing, walking and marking art.
#include "AIArtSuites.h"
#include "doc/Bounds.h"
#include "doc/Selection.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

#include <string>

namespace khost::doc {
namespace {

// 0x2 | 0x4 = 0x6, the mask ReorderArt and DuplicateArt use to decide whether art must lose its
// selection at its new place.
constexpr ai::int32 kLockedOrHidden = kAttrLocked | kAttrHidden;
// Transform-bounds option bits the plug-in passes; others are logged (and treated alike).
constexpr ai::int32 kKnownBoundsFlags = 0x2;

// The types NewArt makes; another type, such as placed or raster art, is refused before the
// document is even looked up.
bool newArtType(ai::int16 type)
{
    return type == kGroupArt || type == kPathArt || type == kCompoundPathArt || type == kPluginArt;
}

// Ordinary art that can be moved, copied or disposed: not a layer group, not plugin art's own
// groups, not a detached root, not the one path of a type-on-a-path object.
bool movable(const Art* art)
{
    // The null test has to come before the parent's type is read, and it also refuses a plain node
    // that is linked nowhere.
    return art->role == ArtRole::Plain && art->parent && art->parent->type != kTextPathArt;
}

// Arguments, document, prep and place are all checked before make runs, so a failing call creates
// no art and leaves *newArt unwritten.
AIErr NewArt(ai::int16 type, ai::int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt)
{
    KH_FAULT("AIArt.NewArt");
    if (!newArt || !newArtType(type))
        return kBadParameterErr;
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    Art* prepArt = nullptr;
    // A null prep is passed on as "no anchor" for placement to judge by the paint order; a handle
    // that is given but resolves to nothing is kBadArtErr.
    if (prep && !(prepArt = doc->art(prep)))
        return kBadArtErr;
    Art *parent, *before;
    if (AIErr e = doc->placement(paintOrder, prepArt, type, parent, before))
        return e;
    Art* art = doc->make(type);
    doc->insert(art, parent, before);
    *newArt = Document::handleOf(art);
    return kNoErr;
}

AIErr DisposeArt(AIArtHandle handle)
{
    KH_FAULT("AIArt.DisposeArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!movable(art))
        return kBadParameterErr;
    doc->dispose(art);
    return kNoErr;
}

AIErr ReorderArt(AIArtHandle handle, ai::int16 paintOrder, AIArtHandle prep)
{
    KH_FAULT("AIArt.ReorderArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!movable(art))
        return kBadParameterErr;
    Art* prepArt = nullptr;
    if (prep && !(prepArt = doc->art(prep)))
        return kBadArtErr;
    Art *parent, *before;
    if (AIErr e = doc->placement(paintOrder, prepArt, art->type, parent, before))
        return e;
    // Art cannot move into itself or its own descendants, which would link the subtree into a
    // loop. If group G holds group H and G is to go inside H, the walk visits H, then G, and
    // refuses. It must run before the move, while the parent links still show the old tree.
    for (const Art* x = parent; x; x = x->parent)
        if (x == art)
            return kBadParameterErr;
    doc->move(art, parent, before);
    // Selected art does not stay selected under a locked or hidden container.
    if (Document::lockedOrHidden(art, kLockedOrHidden, false))
        deselectSubtree(*doc, art);
    return kNoErr;
}

AIErr DuplicateArt(AIArtHandle handle, ai::int16 paintOrder, AIArtHandle prep, AIArtHandle* newArt)
{
    KH_FAULT("AIArt.DuplicateArt");
    if (!newArt)
        return kBadParameterErr;
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // Looser than movable: the path of a type-on-a-path object may be duplicated, because the
    // original stays where it is.
    if (art->role != ArtRole::Plain || !art->parent)
        return kBadParameterErr;
    Art* prepArt = nullptr;
    if (prep && !(prepArt = doc->art(prep)))
        return kBadArtErr;
    Art *parent, *before;
    if (AIErr e = doc->placement(paintOrder, prepArt, art->type, parent, before))
        return e;
    // Copied only after the place is accepted, so a refused paint order leaves no stray copy
    // behind.
    Art* copy = doc->copy(art);
    // The copy has no parent yet, so the test is made on the container it is about to enter.
    // ReorderArt can ask about the art itself, since by then it has moved.
    if (Document::lockedOrHidden(parent, kLockedOrHidden, true)) {
        // Still outside the document: its deselection is part of its making, not a change.
        Document::Unjournaled quiet(*doc);
        deselectSubtree(*doc, copy);
    }
    // Runs after the guard's scope has closed; inside it, the insertion would be missing from the
    // journal.
    doc->insert(copy, parent, before);
    *newArt = Document::handleOf(copy);
    return kNoErr;
}

// The handle is resolved before the output pointer is checked, so a bad handle together with a
// null pointer reports the handle's error. The getters below keep this order, while NewArt and
// DuplicateArt check the pointer first.
AIErr GetArtType(AIArtHandle handle, ai::int16* type)
{
    KH_FAULT("AIArt.GetArtType");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!type)
        return kBadParameterErr;
    *type = art->type;
    return kNoErr;
}

AIErr GetArtParent(AIArtHandle handle, AIArtHandle* parent)
{
    KH_FAULT("AIArt.GetArtParent");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!parent)
        return kBadParameterErr;
    *parent = Document::handleOf(art->parent);
    return kNoErr;
}

AIErr GetArtFirstChild(AIArtHandle handle, AIArtHandle* child)
{
    KH_FAULT("AIArt.GetArtFirstChild");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!child)
        return kBadParameterErr;
    *child = Document::handleOf(art->firstChild);
    return kNoErr;
}

// Gives the next art down in paint order, for plain art alone. Layer groups, plugin art's own
// groups and detached roots are answered as having no sibling, whatever their next link holds, so
// a caller's walk stops there.
AIErr GetArtSibling(AIArtHandle handle, AIArtHandle* sibling)
{
    KH_FAULT("AIArt.GetArtSibling");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!sibling)
        return kBadParameterErr;
    *sibling = Document::handleOf(art->role == ArtRole::Plain ? art->next : nullptr);
    return kNoErr;
}

// Answers the layer's own group, not the topmost art inside it; GetArtFirstChild on that group
// leads to the contents.
AIErr GetFirstArtOfLayer(AILayerHandle handle, AIArtHandle* art)
{
    KH_FAULT("AIArt.GetFirstArtOfLayer");
    Document* doc;
    if (AIErr e = needDocument(doc))
        return e;
    Layer* layer = doc->layer(handle);
    if (!layer)
        return kBadHandleErr;
    if (!art)
        return kBadParameterErr;
    *art = Document::handleOf(layer->group);
    return kNoErr;
}

AIErr GetLayerOfArt(AIArtHandle handle, AILayerHandle* layer)
{
    KH_FAULT("AIArt.GetLayerOfArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!layer)
        return kBadParameterErr;
    const Layer* l = doc->layerOf(art);
    // Art for which no layer is found is an error, not a null handle, and *layer keeps its old
    // value.
    if (!l)
        return kBadParameterErr;
    *layer = Document::handleOf(l);
    return kNoErr;
}

AIErr IsArtLayerGroup(AIArtHandle handle, AIBoolean* isLayerGroup)
{
    KH_FAULT("AIArt.IsArtLayerGroup");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!isLayerGroup)
        return kBadParameterErr;
    *isLayerGroup = art->role == ArtRole::LayerGroup;
    return kNoErr;
}

AIBoolean ValidArt(AIArtHandle handle, AIBoolean)
{
    // The result is a boolean, so an injected fault has to become false; a nonzero error code
    // returned here would read as true.
    if (khost::injectedFault("AIArt.ValidArt"))
        return false;
    const Document* doc = current();
    return doc && doc->art(handle);
}

// Only the bits asked for come back: if userAttr gives 0x5 (selected and hidden) and whichAttr is
// 0x3, the answer is 0x1.
AIErr GetArtUserAttr(AIArtHandle handle, ai::int32 whichAttr, ai::int32* attr)
{
    KH_FAULT("AIArt.GetArtUserAttr");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!attr)
        return kBadParameterErr;
    *attr = userAttr(art) & whichAttr;
    return kNoErr;
}

AIErr SetArtUserAttr(AIArtHandle handle, ai::int32 whichAttr, ai::int32 attr)
{
    KH_FAULT("AIArt.SetArtUserAttr");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    return setUserAttr(*doc, art, whichAttr, attr);
}

// Shared body of the two bounds calls. The operation name keeps their injected faults apart, so a
// test can fail one without the other.
AIErr boundsOf(const char* operation, AIArtHandle handle, const AIRealMatrix* matrix, ai::int32 flags,
               AIRealRect* bounds)
{
    KH_FAULT(operation);
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!bounds)
        return kBadParameterErr;
    // Unknown bits are reported but do not fail the call: flags 0x6 leave 0x4 after the mask, so
    // the warning is logged with the whole value 6 and measuring goes on. 0x2 alone passes
    // silently.
    if (flags & ~kKnownBoundsFlags)
        logWarning(std::string("GetArtTransformBounds: option bits ") + std::to_string(flags) +
                   " are measured as 0 (stroke width never counts)");
    // A null matrix means no transform, which is how GetArtBounds gets its plain bounds.
    constexpr AIRealMatrix identity{1, 0, 0, 1, 0, 0};
    *bounds = geo::toRect(transformBounds(*doc, art, matrix ? *matrix : identity));
    return kNoErr;
}

AIErr GetArtBounds(AIArtHandle handle, AIRealRect* bounds)
{
    return boundsOf("AIArt.GetArtBounds", handle, nullptr, 0, bounds);
}

AIErr GetArtTransformBounds(AIArtHandle handle, const AIRealMatrix* transform, ai::int32 flags, AIRealRect* bounds)
{
    return boundsOf("AIArt.GetArtTransformBounds", handle, transform, flags, bounds);
}

// Filled by position, so the order must match the fields of AIArtSuite. GetArtParent,
// GetArtFirstChild and GetArtSibling share one signature, and swapping them would still compile.
const AIArtSuite kArtSuite = {
    NewArt,         DisposeArt,       ReorderArt,        DuplicateArt,    GetArtType,      GetArtParent,
    GetArtFirstChild, GetArtSibling,  GetFirstArtOfLayer, GetLayerOfArt,  IsArtLayerGroup, ValidArt,
    GetArtUserAttr, SetArtUserAttr,   GetArtBounds,      GetArtTransformBounds,
};

} // namespace

const AIArtSuite* artSuite()
{
    return &kArtSuite;
}

// Versions stand in the order CS6, CC, CC 2019, CC 2020; the same table is served for each.
KH_SUITE(kAIArtSuite, (khost::SuiteVersions{1016, 1017, 1020, 1020}), &kArtSuite);

} // namespace khost::doc
