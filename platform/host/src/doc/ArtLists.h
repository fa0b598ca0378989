// Art lists handed to the plug-in: MdMemory handles of AIArtHandle, freed by the plug-in with
// MdMemoryDisposeHandle.
//
// The lists are the host's own memory handles (services/Memory.h), so they are counted with every
// other memory handle and a list the plug-in forgets shows at shut-down. An empty list
// is no allocation at all: a null handle and a count of 0.
#pragma once

#include "doc/Art.h"

#include <vector>

namespace khost::doc {

AIErr newArtList(const std::vector<Art*>& art, AIArtHandle*** list, ai::int32* count);

} // namespace khost::doc
