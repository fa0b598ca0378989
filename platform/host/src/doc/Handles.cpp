/*
 * Keeps one running counter per handle kind, indexed by the kind's numeric value; slot 0 matches
 * no kind.
 */
#include "doc/Handles.h"

#include <array>

namespace khost::doc {

namespace {
std::array<std::uint64_t, 8>& counters()
{
    static std::array<std::uint64_t, 8> c{};
    return c;
}
} // namespace

std::uint64_t nextSerial(HandleKind kind)
{
    return ++counters()[static_cast<std::size_t>(kind)];
}

std::uint64_t lastSerial(HandleKind kind)
{
    return counters()[static_cast<std::size_t>(kind)];
}

} // namespace khost::doc
