// What a dialog's window controller adopts to receive the user preset names for its pop-up
// (-sendPresets:count:). KelvaraDialogCtrlr hands the names to any running window controller
// that adopts it.
#pragma once

#include "AITypes.h"

struct _PresetName_;

class KelvaraPresetListReceiver {
public:
    virtual ~KelvaraPresetListReceiver() = default;
    virtual void sendPresets(const _PresetName_* names, ai::int32 count) = 0;
};
