/*
 * Keeps the suite tables by name and version and hands them out on request. Registration appends
 * entries; a lookup goes from the name to its entries, picks the version, then resolves the table.
 * Entries are only appended, which keeps the positions stored in byName valid. Acquiring and
 * releasing share the held counts, from which the leftovers are listed.
 */
#include "SuiteRegistry.h"

#include "HostServices.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>

namespace khost {

namespace {

struct Entry {
    std::string name;
    ai::int32 version;
    const void* table; // null: the main version's table (an extra version)
    bool placeholder = false;
};

struct Registry {
    std::vector<Entry> entries; // registration order
    // Entries by name, in registration order: the kit looks its optional suites up again before
    // every message, so a lookup must not walk every suite.
    std::unordered_map<std::string, std::vector<std::size_t>> byName;
    // Version 0 here stands for every version of the name.
    std::vector<std::pair<std::string, ai::int32>> withheld;
    std::map<std::pair<std::string, ai::int32>, long> held;
};

// Filled by static initialisers of every suite file: made on first use, whatever the order.
Registry& registry()
{
    static Registry r;
    return r;
}

std::string key(const std::string& name, ai::int32 version)
{
    return name + " " + std::to_string(version);
}

const std::vector<std::size_t>& named(const char* name)
{
    // Gives unknown names an empty list to refer to, so a lookup adds nothing to byName.
    static const std::vector<std::size_t> none;
    const Registry& r = registry();
    const auto it = r.byName.find(name);
    return it == r.byName.end() ? none : it->second;
}

void add(Entry e)
{
    Registry& r = registry();
    // The size before the push is the new entry's position: with three entries present, it is 3.
    // This must come first, as the next line moves e away.
    r.byName[e.name].push_back(r.entries.size());
    r.entries.push_back(std::move(e));
}

// A real registration wins over a placeholder of the same name and version.
const Entry* find(const char* name, ai::int32 version)
{
    // A placeholder is only remembered while the search goes on, so registration order between it
    // and a real entry does not matter. Among real duplicates the first wins.
    const Entry* placeholder = nullptr;
    for (const std::size_t i : named(name))
        if (const Entry& e = registry().entries[i]; e.version == version) {
            if (!e.placeholder)
                return &e;
            if (!placeholder)
                placeholder = &e;
        }
    return placeholder;
}

const void* tableOf(const Entry& e)
{
    if (e.table)
        return e.table;
    // Resolved at each lookup, so the main table may be registered after the extra version. This
    // cannot lead back here, as findSuiteTable skips entries without a table.
    return findSuiteTable(e.name.c_str());
}

bool isWithheld(const char* name, ai::int32 version)
{
    for (const auto& [n, v] : registry().withheld)
        if ((v == 0 || v == version) && n == name)
            return true;
    return false;
}

} // namespace

void registerSuite(const char* name, SuiteVersions versions, const void* table)
{
    const ai::int32 version = versions.current();
    if (version == 0 || table == nullptr)
        return;
    add({name, version, table});
}

void registerPlaceholderSuite(const char* name, SuiteVersions versions, const void* table)
{
    const ai::int32 version = versions.current();
    if (version == 0 || table == nullptr)
        return;
    add({name, version, table, true});
}

void registerExtraVersion(const char* name, ai::int32 version, const void* table)
{
    // A null table is accepted here: with a main version 1020 and a null extra 1017, asking for
    // 1017 gives the 1020 table.
    add({name, version, table});
}

const void* findSuiteTable(const char* name)
{
    const void* placeholder = nullptr;
    for (const std::size_t i : named(name))
        if (const Entry& e = registry().entries[i]; e.table) {
            if (!e.placeholder)
                return e.table;
            if (!placeholder)
                placeholder = e.table;
        }
    return placeholder;
}

std::vector<ServedSuite> servedSuites()
{
    std::vector<ServedSuite> out;
    for (const Entry& e : registry().entries)
        if (find(e.name.c_str(), e.version) == &e)
            if (const void* t = tableOf(e))
                out.push_back({e.name, e.version, t});
    return out;
}

SPErr acquireSuite(const char* name, ai::int32 version, const void** table)
{
    if (name == nullptr || table == nullptr)
        return kBadParameterErr;
    // Checked before the lookup; on either refusal the output and the counts stay untouched.
    if (isWithheld(name, version))
        return kSuiteNotFoundErr;
    const Entry* e = find(name, version);
    const void* t = e ? tableOf(*e) : nullptr;
    if (t == nullptr)
        return kSuiteNotFoundErr;
    *table = t;
    ++registry().held[{name, version}];
    return kNoErr;
}

SPErr releaseSuite(const char* name, ai::int32 version)
{
    if (name == nullptr)
        return kBadParameterErr;
    // The withheld list is not consulted, so a suite withheld after it was acquired can still be
    // released.
    auto it = registry().held.find({name, version});
    if (it == registry().held.end() || it->second == 0) {
        logError("ReleaseSuite of \"" + key(name, version) + "\", which is not held");
        return kBadParameterErr;
    }
    if (--it->second == 0)
        registry().held.erase(it);
    return kNoErr;
}

void withholdSuite(const std::string& name, ai::int32 version)
{
    registry().withheld.emplace_back(name, version);
}

void clearWithheldSuites()
{
    registry().withheld.clear();
}

std::vector<std::string> suitesStillAcquired()
{
    // A count of 2 gives the same line twice.
    std::vector<std::string> out;
    for (const auto& [nv, count] : registry().held)
        for (long i = 0; i < count; ++i)
            out.push_back(key(nv.first, nv.second));
    return out;
}

void resetSuiteCounts()
{
    // The entries stay: static initialisers fill them at load and would not run again for a new
    // run.
    registry().held.clear();
    registry().withheld.clear();
}

} // namespace khost
