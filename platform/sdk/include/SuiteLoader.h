// SuiteLoader: acquires the rows of a plug-in's suite tables and gives back exactly what it took.
//
// Tables are rows {name, version, address of the pointer}. The basic table ends at a row with a
// null name. The import table holds its required rows, a separator {nullptr, 'OPTS', nullptr},
// the optional rows and an end row {nullptr, 0, nullptr}. Required rows are acquired in order and
// the first one the host does not serve fails with the host's code; optional rows that are
// missing leave their pointer null and are asked again by acquireOptional(). A name that appears
// twice is acquired twice (the host counts both) and fills both pointers. releaseAll() releases
// every acquisition, each once, and clears the pointers it filled.
#pragma once

#include "Plugin.h"

#include <vector>

class SuiteLoader {
public:
    explicit SuiteLoader(SPBasicSuite* basic) : fBasic(basic) {}
    ~SuiteLoader() = default; // releasing needs the host: call releaseAll()
    SuiteLoader(const SuiteLoader&) = delete;
    SuiteLoader& operator=(const SuiteLoader&) = delete;

    // The basic table, then the required and optional rows of the import table.
    SPErr acquire(ImportSuite* basicTable, ImportSuite* importTable);
    // Asks again for the optional rows whose pointer is still null.
    void acquireOptional();
    void releaseAll();

    std::size_t held() const { return fHeld.size(); }

private:
    struct Held {
        const char* name;
        ai::int32 version; // the version actually acquired (a fallback's, where taken)
        const void** slot;
    };
    SPErr acquireRow(const ImportSuite& row);
    SPErr tryAcquire(const char* name, ai::int32 version, const void** slot);

    SPBasicSuite* fBasic;
    std::vector<Held> fHeld;
    std::vector<const ImportSuite*> fOptional;
};
