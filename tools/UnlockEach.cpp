// Unlock's mouse functions and its walks over the art tree (see the header).
#include "tools/UnlockEach.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "geometry/AnchorEdits.h"
#include "tools/MouseProtocol.h"
#include "tools/ToolModules.h"

namespace {

// Unlocking and selecting is one write of the selected, locked and fully selected bits.
constexpr ai::int32 kUnlockSelectMask = kArtSelected | kArtLocked | kArtFullySelected;
// The locked bit is in the mask but not in this value, so the write clears it while setting the
// other two.
constexpr ai::int32 kUnlockSelectValue = kArtSelected | kArtFullySelected;
constexpr ai::int32 kSelectMask = kArtSelected | kArtFullySelected;

// Turns just these two host codes into success; any other code passes through and ends the
// caller's walk.
AIErr harmless(AIErr err)
{
    return err == kLockedArtErr || err == kLockedLayerErr ? kNoErr : err;
}

AIErr unlockAndSelect(AIArtHandle art)
{
    return harmless(sAIArt->SetArtUserAttr(art, kUnlockSelectMask, kUnlockSelectValue));
}

AIErr lockArt(AIArtHandle art)
{
    return harmless(sAIArt->SetArtUserAttr(art, kArtLocked, kArtLocked));
}

AIErr unlockArt(AIArtHandle art)
{
    return harmless(sAIArt->SetArtUserAttr(art, kArtLocked, 0));
}

// Live objects are left out on purpose: their contents are reached through the edit or result art,
// so callers handle kPluginArt separately.
bool isContainer(ai::int16 type)
{
    return type == kGroupArt || type == kCompoundPathArt;
}

// Calls `visit` (AIErr(AIArtHandle child, ai::int16 type)) for each child in order; stops at its
// first error, or when `stop` turns true.
template <class Visit>
AIErr forEachChild(AIArtHandle container, Visit visit, const bool* stop = nullptr)
{
    AIArtHandle child = nullptr;
    if (AIErr err = harmless(sAIArt->GetArtFirstChild(container, &child)))
        return err;
    // The stop flag is read again before each child, so a visit can end the walk by setting it.
    while (child && !(stop && *stop)) {
        // The next sibling is read first: the visit may lock or change the child.
        AIArtHandle next = nullptr;
        if (AIErr err = harmless(sAIArt->GetArtSibling(child, &next)))
            return err;
        ai::int16 type = kUnknownArt;
        if (AIErr err = sAIArt->GetArtType(child, &type))
            return err;
        if (AIErr err = visit(child, type))
            return err;
        child = next;
    }
    return kNoErr;
}

// Searches the source art, not the visible result. A live object without source art counts as not
// holding the clicked object.
AIErr liveObjectHolds(AIArtHandle pluginArt, AIArtHandle clicked, bool* inside)
{
    *inside = false;
    AIArtHandle edit = nullptr;
    if (AIErr err = sAIPluginGroup->GetPluginArtEditArt(pluginArt, &edit))
        return err;
    return edit ? checkClickedObjectIn(edit, clicked, inside) : kNoErr;
}

// The live object is unlocked and its visible result selected.
AIErr unlockLiveObject(AIArtHandle pluginArt)
{
    // Unlocking comes before selecting, because selecting art under a locked container makes the
    // host answer with an error code.
    if (AIErr err = unlockArt(pluginArt))
        return err;
    AIArtHandle result = nullptr;
    if (AIErr err = sAIPluginGroup->GetPluginArtResultArt(pluginArt, &result))
        return err;
    return result ? selectUnlockedObjectsBelow(result) : kNoErr;
}

// A guide found by the hit test: it, or every path of its topmost container below the layer,
// becomes an ordinary path.
AIErr unguide(AIArtHandle guide)
{
    AILayerHandle layer = nullptr;
    if (AIErr err = sAIArt->GetLayerOfArt(guide, &layer))
        return err;
    AIArtHandle layerGroup = nullptr;
    if (AIErr err = sAIArt->GetFirstArtOfLayer(layer, &layerGroup))
        return err;
    AIArtHandle top = guide;
    // Climbs until the parent is the layer's own group or there is none. For a guide in group A
    // inside group B, top ends as B, and every path in B is then converted.
    for (;;) {
        AIArtHandle parent = nullptr;
        if (AIErr err = sAIArt->GetArtParent(top, &parent))
            return err;
        if (!parent || parent == layerGroup)
            break;
        top = parent;
    }
    // A top other than the guide is a container, so the whole of it is walked; a guide directly on
    // the layer is converted alone.
    if (top != guide)
        return groupGuideToPath(top);
    if (AIErr err = sAIPath->SetPathGuide(guide, false))
        return err;
    return unlockAndSelect(guide);
}

} // namespace

AIErr checkClickedObjectIn(AIArtHandle container, AIArtHandle object, bool* inside)
{
    *inside = false;
    // Tested before the type, so a clicked container or live object counts as being inside itself.
    if (container == object) {
        *inside = true;
        return kNoErr;
    }
    ai::int16 type = kUnknownArt;
    if (AIErr err = sAIArt->GetArtType(container, &type))
        return err;
    if (type == kPluginArt) {
        AIArtHandle edit = nullptr;
        if (AIErr err = sAIPluginGroup->GetPluginArtEditArt(container, &edit))
            return err;
        return edit ? checkClickedObjectIn(edit, object, inside) : kNoErr;
    }
    // The edit art of a live object is a group; the layer group is searched like one.
    if (!isContainer(type))
        return kNoErr;
    return forEachChild(
        container,
        [&](AIArtHandle child, ai::int16 childType) -> AIErr {
            if (child == object) {
                *inside = true;
                return kNoErr;
            }
            if (!isContainer(childType) && childType != kPluginArt)
                return kNoErr;
            // The recursion shares the one flag, so a find ends the walk at every level above as
            // well. The reset at its start loses nothing, since a child is only visited while the
            // flag is still false.
            return checkClickedObjectIn(child, object, inside);
        },
        inside);
}

AIErr selectUnlockedObjectsBelow(AIArtHandle container)
{
    return forEachChild(container, [](AIArtHandle child, ai::int16 type) -> AIErr {
        // Nested containers are entered even when locked themselves; the locked and hidden test
        // applies to the leaves.
        if (isContainer(type))
            return selectUnlockedObjectsBelow(child);
        ai::int32 attr = 0;
        if (AIErr err = sAIArt->GetArtUserAttr(child, kArtLocked | kArtHidden, &attr))
            return err;
        if (attr)
            return kNoErr;
        return harmless(sAIArt->SetArtUserAttr(child, kSelectMask, kSelectMask));
    });
}

AIErr groupGuideToPath(AIArtHandle container)
{
    return forEachChild(container, [](AIArtHandle child, ai::int16 type) -> AIErr {
        if (isContainer(type))
            return groupGuideToPath(child);
        // Other art in the container, such as text, keeps its state.
        if (type != kPathArt)
            return kNoErr;
        if (AIErr err = sAIPath->SetPathGuide(child, false))
            return err;
        return unlockAndSelect(child);
    });
}

// Follows the one branch that leads to the clicked object. With paths A and B and group H in a
// locked group, a click on A unlocks the group, unlocks and selects A, and locks B and H.
AIErr unlockObjectsBelow(AIArtHandle container, AIArtHandle clicked, bool* found)
{
    if (container != clicked) {
        bool inside = false;
        if (AIErr err = checkClickedObjectIn(container, clicked, &inside))
            return err;
        // A container off the branch is locked with a single write and its members are not
        // touched.
        if (!inside)
            return lockArt(container);
    }
    // Has to come before the members are handled: the lock moves from the container to the members
    // that must stay protected.
    if (AIErr err = unlockArt(container))
        return err;
    const bool containerIsClicked = container == clicked;
    return forEachChild(container, [&](AIArtHandle child, ai::int16 type) -> AIErr {
        if (isContainer(type))
            return unlockObjectsBelow(child, clicked, found);
        if (type == kPluginArt) {
            bool inside = false;
            if (AIErr err = liveObjectHolds(child, clicked, &inside))
                return err;
            if (!inside)
                return lockArt(child);
            *found = true;
            return unlockLiveObject(child);
        }
        if (containerIsClicked || child == clicked)
            return unlockAndSelect(child);
        return lockArt(child);
    });
}

AIErr unlockEach(AIArtHandle clicked)
{
    const AIMatchingArtSpec lockedArt{kAnyArt, kArtLocked, kArtLocked};
    AIArtHandle** list = nullptr;
    ai::int32 count = 0;
    if (AIErr err = sAIMatchingArt->GetMatchingArt(&lockedArt, 1, &list, &count))
        return err;
    // Errors are kept here and leave the loop by break, so that the list is still disposed of
    // before returning.
    AIErr result = kNoErr;
    for (ai::int32 i = 0; list && i < count; ++i) {
        AIArtHandle art = (*list)[i];
        ai::int16 type = kUnknownArt;
        if ((result = sAIArt->GetArtType(art, &type)) != kNoErr)
            break;
        if (isContainer(type)) {
            bool found = false;
            // found turns true only when a live object held the clicked art and ends the walk;
            // after any other match the loop goes on through the list.
            if ((result = unlockObjectsBelow(art, clicked, &found)) != kNoErr || found)
                break;
        } else if (type == kPluginArt) {
            bool inside = false;
            if ((result = liveObjectHolds(art, clicked, &inside)) != kNoErr)
                break;
            if (inside) {
                result = unlockLiveObject(art);
                break;
            }
            if ((result = lockArt(art)) != kNoErr)
                break;
        } else if (art == clicked) {
            result = unlockAndSelect(art);
            break;
        }
    }
    // The list is given back on every way out of the walk.
    if (list)
        sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(list));
    return result;
}

AIErr unlockEach_mDown(AIToolMessage*)
{
    initHitData(&g->toolHitData);
    return kNoErr;
}

AIErr unlockEach_mUp(AIToolMessage* message)
{
    AIToolHitData guide{};
    // Guides are tested first, so a guide under the cursor wins over locked art at the same point.
    if (AIErr err = hitTestAt(message->cursor, kGuidesHitRequest, &guide))
        return err;
    if (guide.hit && guide.object)
        return unguide(guide.object);
    AIToolHitData locked{};
    if (AIErr err = hitTestAt(message->cursor, kNoGuidesRequest, &locked))
        return err;
    if (!locked.hit || !locked.object)
        return kNoErr;
    if (AIErr err = unlockEach(locked.object))
        return err;
    // Stored only once unlocking has succeeded; after a miss, a converted guide or an error the
    // hit data stays as mouse-down set it.
    g->toolHitData = locked;
    return kNoErr;
}
