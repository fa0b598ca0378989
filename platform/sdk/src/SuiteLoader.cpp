#include "SuiteLoader.h"

#include <cstring>

namespace {

#if KV_HOST_GEN == KV_GEN_CC
// The CC build's second chance for two suites an older CC host may offer at another version.
struct Fallback {
    const char* name;
    ai::int32 asked;
    ai::int32 retry;
};
constexpr Fallback kFallbacks[] = {
    {"AI File Path Suite", 1005, 1004},
    {"AI Tool Suite", 1014, 1018},
};
#endif

ai::int32 fallbackVersion(const char* name, ai::int32 version)
{
#if KV_HOST_GEN == KV_GEN_CC
    for (const Fallback& f : kFallbacks)
        if (f.asked == version && std::strcmp(f.name, name) == 0)
            return f.retry;
#else
    (void)name, (void)version;
#endif
    return 0;
}

} // namespace

SPErr SuiteLoader::tryAcquire(const char* name, ai::int32 version, const void** slot)
{
    const void* table = nullptr;
    SPErr err = fBasic->AcquireSuite(name, version, &table);
    if (err == kNoErr && table == nullptr) {
        // A host that says yes must hand a table; count it as taken so it is given back.
        fBasic->ReleaseSuite(name, version);
        err = kSuiteNotFoundErr;
    }
    if (err != kNoErr)
        return err;
    *slot = table;
    fHeld.push_back({name, version, slot});
    return kNoErr;
}

SPErr SuiteLoader::acquireRow(const ImportSuite& row)
{
    SPErr err = tryAcquire(row.name, row.version, row.suite);
    if (err != kNoErr) {
        if (ai::int32 retry = fallbackVersion(row.name, row.version))
            if (tryAcquire(row.name, retry, row.suite) == kNoErr)
                return kNoErr;
    }
    return err;
}

SPErr SuiteLoader::acquire(ImportSuite* basicTable, ImportSuite* importTable)
{
    if (fBasic == nullptr)
        return kBadParameterErr;
    for (ImportSuite* row = basicTable; row && row->name; ++row)
        if (SPErr err = acquireRow(*row))
            return err;
    if (importTable == nullptr)
        return kNoErr;
    ImportSuite* row = importTable;
    for (; row->name; ++row)
        if (SPErr err = acquireRow(*row))
            return err;
    if (row->version != kOptionalSuitesSeparator)
        return kNoErr;
    for (++row; row->name; ++row) {
        fOptional.push_back(row);
        if (*row->suite == nullptr)
            acquireRow(*row); // missing: stays null, asked again before later messages
    }
    return kNoErr;
}

void SuiteLoader::acquireOptional()
{
    for (const ImportSuite* row : fOptional)
        if (*row->suite == nullptr)
            acquireRow(*row);
}

void SuiteLoader::releaseAll()
{
    // Latest first, so a pointer filled twice is cleared by its first row last.
    for (auto it = fHeld.rbegin(); it != fHeld.rend(); ++it) {
        fBasic->ReleaseSuite(it->name, it->version);
        *it->slot = nullptr;
    }
    fHeld.clear();
    fOptional.clear();
}
