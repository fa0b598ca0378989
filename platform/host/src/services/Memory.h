// Memory handles of the MdMemory suite, as the rest of the host makes them (art lists) and as
// shut-down counts them.
//
// A handle is a pointer to a master pointer; the master pointer never moves for the handle's
// life, as the plug-in keeps *handle. New bytes are 0xA5, so fields nobody set show. A size
// above kMaxMemoryHandleBytes is refused with '!MEM'; a size of 0 gives a valid, unique handle.
#pragma once

#include "AITypes.h"

#include <cstddef>

namespace khost {

constexpr std::size_t kMaxMemoryHandleBytes = std::size_t(1) << 30; // 1 GiB
constexpr unsigned char kFreshMemoryByte = 0xA5;

AIErr newMemoryHandle(std::size_t size, AIMdMemoryHandle* handle);
// 'PARM' for null, 'HND?' for a handle that is not live.
AIErr disposeMemoryHandle(AIMdMemoryHandle handle);
// The size asked for a live handle, 0 for any other.
std::size_t memoryHandleSize(AIMdMemoryHandle handle);
// Handles made and not yet disposed, for the shut-down leak check.
std::size_t liveMemoryHandles();

} // namespace khost
