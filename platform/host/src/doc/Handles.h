// Opaque handles of the document model.
//
// The real host hands out pointers; ours hands out ids that are looked up on every call, so a
// stale or forged handle is an error answer and never a wild read. An id carries its kind in the
// top bits and a serial below, counted per kind for the whole run: an id is never reused, not
// even by a later document, so a handle kept across an undo or a close stays recognisably dead.
#pragma once

#include "AITypes.h"

#include <cstdint>

namespace khost::doc {

enum class HandleKind : std::uint8_t { Art = 1, Layer, Document, View, Hit, Dictionary, Pattern };

// Kind bits sit above every serial a run can reach.
constexpr int kHandleKindShift = 48;
constexpr std::uint64_t kHandleSerialMask = (std::uint64_t{1} << kHandleKindShift) - 1;

// The next serial of a kind (the first is 1; 0 is the null handle).
std::uint64_t nextSerial(HandleKind kind);
// The last serial handed out for a kind (0 before the first).
std::uint64_t lastSerial(HandleKind kind);

template <class H>
H makeHandle(HandleKind kind, std::uint64_t serial)
{
    if (serial == 0)
        return nullptr;
    const std::uint64_t bits = (std::uint64_t(kind) << kHandleKindShift) | (serial & kHandleSerialMask);
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(bits));
}

// The serial of a handle of that kind, 0 when the handle is null or of another kind.
inline std::uint64_t serialOf(const void* handle, HandleKind kind)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    if ((bits >> kHandleKindShift) != std::uint64_t(kind))
        return 0;
    return bits & kHandleSerialMask;
}

} // namespace khost::doc
