/*
 * Ties plugin groups to plugin art, gives access to the version, data bytes and dirty flags kept
 * with it, and lists the art whose flags call for an update. UseAIPluginGroup has to come first,
 * because the other suite calls refuse art with no group attached. Content changes go through
 * Document's setters, while the updating flag is written straight into the art. The update
 * functions at the end work on the current document and do nothing when there is none.
 */
#include "doc/PluginArt.h"

#include "doc/SuiteSupport.h"

#include <cstdint>
#include <cstring>

namespace khost::doc {
namespace {

// Returns a reference so that setPluginGroupValidator can assign through it. Null, the starting
// value, means groups are not checked.
PluginGroupValidator& validator()
{
    static PluginGroupValidator v = nullptr;
    return v;
}

// Attached plugin art of a handle.
AIErr resolvePlugin(AIArtHandle handle, Document*& doc, Art*& art)
{
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // Callers rely on this test to use art->plugin without checking it again.
    return art->type == kPluginArt && art->plugin ? kNoErr : kBadParameterErr;
}

// Test plugin groups are odd values no allocator hands out, counted down from the top.
constexpr std::uintptr_t kTestGroupBase = ~std::uintptr_t(0) - 0xFFFF;

bool isTestGroup(AIPluginGroupHandle group)
{
    const auto v = reinterpret_cast<std::uintptr_t>(group);
    // The base has its low 16 bits clear, so the range is the top 0x10000 values, of which only
    // the odd ones count.
    return v >= kTestGroupBase && (v & 1);
}

bool outside(std::size_t size, ai::uint32 offset, ai::uint32 count)
{
    // Comparing count with the space left avoids a 32-bit sum that could wrap: with size 10,
    // offset 8 and count 0xFFFFFFFF the sum would be 7 and seem to fit. The first test keeps the
    // subtraction from going below zero.
    return offset > size || count > size - offset;
}

} // namespace

void setPluginGroupValidator(PluginGroupValidator v)
{
    validator() = v;
}

AIPluginGroupHandle testPluginGroupHandle(int n)
{
    // n = 0 gives base + 1 and n = 0x7FFF gives base + 0xFFFF, the highest value there is. The
    // mask keeps larger n in range, so 0x8000 gives the same handle as 0.
    return reinterpret_cast<AIPluginGroupHandle>(kTestGroupBase + 2 * std::uintptr_t(n & 0x7FFF) + 1);
}

AIErr UseAIPluginGroup(AIArtHandle handle, AIPluginGroupHandle group)
{
    KH_FAULT("AIPluginGroup.UseAIPluginGroup");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    // A null group is refused even with no validator set. Test groups skip the validator.
    if (!group || (validator() && !isTestGroup(group) && !validator()(group)))
        return kBadHandleErr;
    // A group is attached once; art that already has one is refused, not switched over.
    if (art->type != kPluginArt || art->plugin)
        return kBadParameterErr;
    doc->attachPlugin(art, group);
    return kNoErr;
}

AIErr GetPluginArtPluginGroup(AIArtHandle handle, AIPluginGroupHandle* group)
{
    KH_FAULT("AIPluginGroup.GetPluginArtPluginGroup");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if (!group)
        return kBadParameterErr;
    *group = art->plugin->group;
    return kNoErr;
}

AIErr GetPluginArtEditArt(AIArtHandle handle, AIArtHandle* editArt)
{
    KH_FAULT("AIPluginGroup.GetPluginArtEditArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if (!editArt)
        return kBadParameterErr;
    *editArt = Document::handleOf(doc->editGroup(art));
    return kNoErr;
}

AIErr GetPluginArtResultArt(AIArtHandle handle, AIArtHandle* resultArt)
{
    KH_FAULT("AIPluginGroup.GetPluginArtResultArt");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if (!resultArt)
        return kBadParameterErr;
    *resultArt = Document::handleOf(doc->resultGroup(art));
    return kNoErr;
}

AIErr GetPluginArtVersion(AIArtHandle handle, ai::int32* major, ai::int32* minor)
{
    KH_FAULT("AIPluginGroup.GetPluginArtVersion");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if (!major || !minor)
        return kBadParameterErr;
    *major = art->plugin->major;
    *minor = art->plugin->minor;
    return kNoErr;
}

AIErr SetPluginArtVersion(AIArtHandle handle, ai::int32 major, ai::int32 minor)
{
    KH_FAULT("AIPluginGroup.SetPluginArtVersion");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    doc->setPluginVersion(art, major, minor);
    return kNoErr;
}

AIErr GetPluginArtDataCount(AIArtHandle handle, ai::uint32* count)
{
    KH_FAULT("AIPluginGroup.GetPluginArtDataCount");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if (!count)
        return kBadParameterErr;
    *count = ai::uint32(art->plugin->data.size());
    return kNoErr;
}

AIErr SetPluginArtDataCount(AIArtHandle handle, ai::uint32 count)
{
    KH_FAULT("AIPluginGroup.SetPluginArtDataCount");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    // The size has to be set before bytes are written, because SetPluginArtDataRange does not grow
    // the data.
    doc->resizePluginData(art, count);
    return kNoErr;
}

AIErr GetPluginArtDataRange(AIArtHandle handle, void* data, ai::uint32 offset, ai::uint32 count)
{
    KH_FAULT("AIPluginGroup.GetPluginArtDataRange");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    const std::vector<std::uint8_t>& bytes = art->plugin->data;
    // A null buffer is accepted for a count of 0, but the offset must still lie within the data or
    // at its end.
    if ((!data && count) || outside(bytes.size(), offset, count))
        return kBadParameterErr;
    // memcpy must not be given null pointers even for zero bytes, and data() of an empty vector
    // may be null.
    if (count)
        std::memcpy(data, bytes.data() + offset, count);
    return kNoErr;
}

AIErr SetPluginArtDataRange(AIArtHandle handle, const void* data, ai::uint32 offset, ai::uint32 count)
{
    KH_FAULT("AIPluginGroup.SetPluginArtDataRange");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    if ((!data && count) || outside(art->plugin->data.size(), offset, count))
        return kBadParameterErr;
    doc->setPluginData(art, offset, static_cast<const std::uint8_t*>(data), count);
    return kNoErr;
}

AIErr MarkPluginArtClean(AIArtHandle handle)
{
    KH_FAULT("AIPluginGroup.MarkPluginArtClean");
    Document* doc;
    Art* art;
    if (AIErr e = resolvePlugin(handle, doc, art))
        return e;
    doc->setPluginDirty(art, false, false);
    return kNoErr;
}

std::vector<DirtyPluginArt> dirtyPluginArt()
{
    std::vector<DirtyPluginArt> out;
    Document* doc = current();
    if (!doc)
        return out;
    // Each entry holds a handle and copied values instead of an Art pointer, so the list does not
    // dangle if an update disposes of art.
    for (const Art* a : doc->dirtyPluginArt())
        out.push_back({Document::handleOf(a), a->plugin->group, a->plugin->editDirty});
    return out;
}

void beginPluginArtUpdate(AIArtHandle handle)
{
    Document* doc = current();
    // The flag is not counted: one endPluginArtUpdate clears it however many begins came before.
    if (Art* a = doc ? doc->art(handle) : nullptr; a && a->plugin)
        a->plugin->updating = true;
}

void endPluginArtUpdate(AIArtHandle handle)
{
    Document* doc = current();
    // The art is looked up again, so art that went away during the update is simply skipped.
    if (Art* a = doc ? doc->art(handle) : nullptr; a && a->plugin)
        a->plugin->updating = false;
}

void markPluginArtUpdated(AIArtHandle handle)
{
    Document* doc = current();
    if (Art* a = doc ? doc->art(handle) : nullptr; a && a->plugin)
        doc->setPluginDirty(a, false, false);
}

} // namespace khost::doc
