// Fills and releases the plug-in's suite pointers from its own tables (see the header).
#include "support/PluginSuites.h"

#include "core/KelvaraGlobals.h"
#include "core/Startup.h"

#include "Plugin.h"

#include <stdexcept>

namespace kvtest {

namespace {
bool gActive = false;
} // namespace

PluginSuites::PluginSuites(SPBasicSuite* basic) : fBasic(basic)
{
    if (gActive)
        throw std::logic_error("kvtest::PluginSuites: only one may exist at a time");
    if (!basic)
        throw std::invalid_argument("kvtest::PluginSuites: no basic suite");
    gActive = true;
    sSPBasic = basic;

    // Basic rows, then the required rows up to the separator, then the optional rows: the same
    // walk as the kit's start-up, but going on past a missing required suite.
    auto acquire = [this](const ImportSuite& row, bool required) {
        const void* table = nullptr;
        AIErr err = fBasic->AcquireSuite(row.name, row.version, &table);
        if (err == 0) {
            *row.suite = table;
            fHeld.push_back({row.name, row.version, row.suite});
            return;
        }
        *row.suite = nullptr;
        if (required) {
            fMissing.push_back(std::string(row.name) + " " + std::to_string(row.version));
            if (fStatus == 0)
                fStatus = err;
        }
    };
    for (const ImportSuite* row = gBasicSuites; row->name; ++row)
        acquire(*row, true);
    bool optional = false;
    for (const ImportSuite* row = gImportSuites; row->name || row->version; ++row) {
        if (!row->name) {
            optional = row->version == kOptionalSuitesSeparator;
            continue;
        }
        acquire(*row, !optional);
    }
}

PluginSuites::~PluginSuites()
{
    // Release in reverse order; a suite named twice is released as often as it was acquired.
    for (auto it = fHeld.rbegin(); it != fHeld.rend(); ++it) {
        fBasic->ReleaseSuite(it->name, it->version);
        *it->slot = nullptr;
    }
    sSPBasic = nullptr;
    gActive = false;
}

PluginGlobals::PluginGlobals() : fBlock(std::make_unique<KelvaraGlobals>()), fSaved(g)
{
    g = fBlock.get();
    setGlobalsStartValues(g);
}

PluginGlobals::~PluginGlobals()
{
    g = fSaved;
}

} // namespace kvtest
