// Handles of the host core's own records (plug-in, lock, notifiers, registrations, contexts).
//
// As the document's handles (doc/Handles.h), each is an id with its kind in the top bits and a
// serial below, looked up on every call: a handle of another kind or out of range is 'HND?', never
// a wild read. The core's kinds sit apart from the document's. Registration handles carry the
// record's index + 1, so they stay valid for the whole run.
#pragma once

#include "AITypes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace khost {

enum class CoreHandleKind : std::uint8_t {
    Plugin = 0x40,
    Access,
    Notifier,
    MenuGroup,
    MenuItem,
    Tool,
    Filter,
    LiveEffect,
    PluginGroup,
    ActionType,
    ActionValue,
    Annotator,
    AppContext,
    LiveEffectContext,
    AnnotatorDrawer, // valid only inside its own "AI Draw"
};

constexpr int kCoreHandleKindShift = 48;
constexpr std::uint64_t kCoreHandleSerialMask = (std::uint64_t{1} << kCoreHandleKindShift) - 1;

template <class H>
H coreHandle(CoreHandleKind kind, std::uint64_t serial)
{
    const std::uint64_t bits = (std::uint64_t(kind) << kCoreHandleKindShift) | (serial & kCoreHandleSerialMask);
    return reinterpret_cast<H>(static_cast<std::uintptr_t>(bits));
}

// The serial of a handle of that kind, 0 when null or of another kind.
inline std::uint64_t coreSerial(const void* handle, CoreHandleKind kind)
{
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(handle));
    if ((bits >> kCoreHandleKindShift) != std::uint64_t(kind))
        return 0;
    return bits & kCoreHandleSerialMask;
}

// Registration handles: the record's index + 1.
template <class H>
H indexHandle(CoreHandleKind kind, std::size_t index)
{
    return coreHandle<H>(kind, index + 1);
}

// The index a registration handle names, when it is of that kind and below count.
inline std::optional<std::size_t> handleIndex(const void* handle, CoreHandleKind kind, std::size_t count)
{
    const std::uint64_t serial = coreSerial(handle, kind);
    if (serial == 0 || serial > count)
        return std::nullopt;
    return std::size_t(serial - 1);
}

} // namespace khost
