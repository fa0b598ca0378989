// The table of preset kinds. Filled while the plug-in's objects are initialised, read on the
// host's main thread afterwards; it never shrinks, so the pointers it answers stay valid.
#include "presets/PresetKinds.h"

#include <cstring>

namespace {

struct KindTable {
    PresetKind kinds[kMaxPresetKinds];
    int count = 0;
};

// Reached through a function so that kinds registering from other objects' initialisers find
// it made, whatever order those run in.
KindTable& table()
{
    static KindTable t;
    return t;
}

} // namespace

bool registerPresetKind(const PresetKind& kind)
{
    KindTable& t = table();
    if (!kind.fileName || !kind.write || !kind.read || t.count == kMaxPresetKinds)
        return false;
    const std::size_t length = strnlen(kind.fileName, kPresetRecordTextBytes);
    if (length == 0 || length == kPresetRecordTextBytes || findPresetKind(kind.fileName))
        return false;
    t.kinds[t.count++] = kind;
    return true;
}

const PresetKind* findPresetKind(const char* fileName)
{
    KindTable& t = table();
    for (int i = 0; i < t.count; ++i)
        if (strncmp(t.kinds[i].fileName, fileName, kPresetRecordTextBytes) == 0)
            return &t.kinds[i];
    return nullptr;
}
