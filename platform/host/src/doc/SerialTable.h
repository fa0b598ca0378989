// Tables of objects indexed by serial: O(1) lookup, a hole where an object was freed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace khost::doc {

// The slot of a serial in a table whose serials start above `base`, null outside the table.
template <class T>
std::unique_ptr<T>* tableSlot(const std::vector<std::unique_ptr<T>>& table, std::uint64_t base, std::uint64_t serial)
{
    if (serial <= base || serial - base > table.size())
        return nullptr;
    return const_cast<std::unique_ptr<T>*>(&table[serial - base - 1]);
}

template <class T>
T* tableLookup(const std::vector<std::unique_ptr<T>>& table, std::uint64_t base, std::uint64_t serial)
{
    std::unique_ptr<T>* s = tableSlot(table, base, serial);
    return s ? s->get() : nullptr;
}

template <class T>
T* tableStore(std::vector<std::unique_ptr<T>>& table, std::uint64_t base, std::unique_ptr<T> item)
{
    const std::size_t index = item->serial - base - 1;
    if (table.size() <= index)
        table.resize(index + 1);
    table[index] = std::move(item);
    return table[index].get();
}

} // namespace khost::doc
