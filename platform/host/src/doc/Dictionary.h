// A dictionary of the document: typed entries under string keys.
//
// The host keeps live-effect parameters and instance information in dictionaries. Entries are
// 32-bit integers, booleans, reals (AIReal) or strings. A set replaces any entry under its key,
// whatever its type; a get of a missing key answers 'KEY?' and of another type 'TYP?', leaving the
// caller's output as it was. Dictionaries belong to the document and change only through its
// journaled setter (Document::setDictionaryEntry), so undo takes entries back too.
#pragma once

#include "AITypes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace khost::doc {

using DictionaryValue = std::variant<ai::int32, bool, AIReal, std::string>;

struct Dictionary {
    std::uint64_t serial = 0;
    bool dead = false;
    std::map<std::string, DictionaryValue> entries;
};

// Reads one typed entry: 0, 'KEY?' or 'TYP?' (output untouched on an error).
template <class T>
AIErr getEntry(const Dictionary& d, const std::string& key, T& out)
{
    const auto it = d.entries.find(key);
    if (it == d.entries.end())
        return kNoSuchKeyErr;
    const T* v = std::get_if<T>(&it->second);
    if (!v)
        return kWrongTypeErr;
    out = *v;
    return kNoErr;
}

} // namespace khost::doc
