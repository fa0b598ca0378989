// The host's table of served suites.
//
// Each suite implementation file registers its table at library load with KH_SUITE, giving the
// version it is served at in each generation; this library is built once per generation
// (KV_HOST_GEN), so exactly that generation's version is served. A test can withhold suites by
// name (or name and version); a withheld or unknown (name, version) answers 'SUI?' cheaply and
// alike each time. Acquire and release are counted so shut-down can report what was left.
#pragma once

#include "AITypes.h"

#include <string>
#include <vector>

namespace khost {

struct SuiteVersions {
    ai::int32 cs6, cc, cc2019, cc2020;
    constexpr ai::int32 current() const
    {
#if KV_HOST_GEN == KV_GEN_CS6
        return cs6;
#elif KV_HOST_GEN == KV_GEN_CC
        return cc;
#elif KV_HOST_GEN == KV_GEN_CC2019
        return cc2019;
#else
        return cc2020;
#endif
    }
};

// A version of 0 for a generation means the suite is not served there.
void registerSuite(const char* name, SuiteVersions versions, const void* table);
// A table served only while no registerSuite serves the same (name, version): the never-called
// suites, whose 'UNIM' tables give way by themselves once a real one is written.
void registerPlaceholderSuite(const char* name, SuiteVersions versions, const void* table);
// Serves one more version of a suite in the current generation only (the CC fallbacks). A null
// table serves the same table as the generation's main version of that name, looked up when the
// suite is asked for (so the extra version can be declared apart from the suite's own file).
void registerExtraVersion(const char* name, ai::int32 version, const void* table);
// The table served for a name in this generation (main version), not counted and never
// withheld: for the host's own use of its suites (reading an AIUStr, filling a file path).
const void* findSuiteTable(const char* name);

struct ServedSuite {
    std::string name;
    ai::int32 version;
    const void* table;
};
// Every (name, version) served by this generation, in registration order.
std::vector<ServedSuite> servedSuites();

// Looks a suite up, honouring the test's withheld list; counts the acquire on success.
SPErr acquireSuite(const char* name, ai::int32 version, const void** table);
SPErr releaseSuite(const char* name, ai::int32 version);

// Withholding, for tests: a name alone withholds every version.
void withholdSuite(const std::string& name, ai::int32 version = 0);
void clearWithheldSuites();
// Acquires not yet released, by "name version", once per acquisition still held.
std::vector<std::string> suitesStillAcquired();
// Forgets the counts and the withheld list (a new run).
void resetSuiteCounts();

namespace detail {
struct SuiteRegistrar {
    SuiteRegistrar(const char* name, SuiteVersions versions, const void* table)
    {
        registerSuite(name, versions, table);
    }
};
} // namespace detail

} // namespace khost

#define KH_CONCAT_(a, b) a##b
#define KH_CONCAT(a, b) KH_CONCAT_(a, b)
// KH_SUITE("AI Art Suite", (khost::SuiteVersions{1016, 1017, 1020, 1020}), &gArtSuite);
#define KH_SUITE(name, versions, table) \
    static const khost::detail::SuiteRegistrar KH_CONCAT(khSuiteRegistrar_, __LINE__)(name, versions, table)
