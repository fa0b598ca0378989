/*
 * Packs art nodes into a newly allocated memory handle, one art handle for each node in the
 * vector's order.
 */
#include "doc/ArtLists.h"

#include "doc/Document.h"
#include "services/Memory.h"

namespace khost::doc {

AIErr newArtList(const std::vector<Art*>& art, AIArtHandle*** list, ai::int32* count)
{
    if (art.empty()) {
        *list = nullptr;
        *count = 0;
        return kNoErr;
    }
    AIMdMemoryHandle handle = nullptr;
    // Returning here leaves list and count as the caller had them; both are written only once the
    // block is filled.
    if (AIErr e = newMemoryHandle(art.size() * sizeof(AIArtHandle), &handle))
        return e;
    auto* handles = static_cast<AIArtHandle*>(*handle);
    for (std::size_t i = 0; i < art.size(); ++i)
        handles[i] = Document::handleOf(art[i]);
    *list = reinterpret_cast<AIArtHandle**>(handle);
    *count = ai::int32(art.size());
    return kNoErr;
}

} // namespace khost::doc
