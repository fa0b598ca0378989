// The controller bases (see the header). Flyout edits ignore the host's answers: a missing item
// only means the panel has no presets, and nothing the user sees depends on the answer.
#include "ui/KelvaraCtrlr.h"

#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "help/AboutDialog.h"
#include "presets/PresetName.h"
#include "ui/PresetListReceiver.h"

#include "IAIUnicodeString.h"

#include "appkit/Runtime.h"

#include <cstring>

namespace {

PresetCtrlr* pluginPresetCtrlr()
{
    auto* plugin = static_cast<KelvaraPlugin*>(gPlugin);
    return plugin ? plugin->presetCtrlr : nullptr;
}

ai::uint32 itemCount(AIPanelFlyoutMenuRef flyout)
{
    ai::uint32 count = 0;
    if (sAIPanelFlyoutMenu->GetItemCount(flyout, &count) != kNoErr)
        return 0;
    return count;
}

// The number of user-preset items a flyout holds now (ids 7 upward).
ai::uint32 userPresetItemCount(AIPanelFlyoutMenuRef flyout)
{
    const ai::uint32 count = itemCount(flyout);
    return count < kFixedFlyoutItemCount ? 0 : count - kFixedFlyoutItemCount;
}

// Every flyout item but About: the fixed ones and the user presets. A flyout of fewer than the
// six fixed items is one without presets, which holds About alone.
template <class F>
void forEachItemButAbout(AIPanelFlyoutMenuRef flyout, F&& f)
{
    if (itemCount(flyout) < kFixedFlyoutItemCount)
        return;
    const ai::uint32 presets = userPresetItemCount(flyout);
    for (ai::uint32 id = kDefaultSettingsItemID; id < kAboutItemID; ++id)
        f(id);
    for (ai::uint32 i = 0; i < presets; ++i)
        f(kFirstUserPresetItemID + i);
}

} // namespace

// ---- KelvaraCtrlr -----------------------------------------------------------------------------

KelvaraCtrlr::KelvaraCtrlr() : presetCtrlr(pluginPresetCtrlr()) {}

KelvaraCtrlr::~KelvaraCtrlr() = default;

void KelvaraCtrlr::insertUserPresetMenuItems(const _PresetName_*, ai::int32) {}

void KelvaraCtrlr::callbackLoadPresetData(ai::int16) {}

void KelvaraCtrlr::ShowAbout()
{
    // The dialog runs inside its constructor.
    AboutDialog dialog;
}

ai::int32 KelvaraCtrlr::ShowPreset(KelvaraCtrlr* parent)
{
    // The preset dialog is made here for presetCtrlr and parent once its class exists; it stores
    // its result in parent->dialogResult. Until then nothing is shown and the result stays.
    (void)parent;
    return dialogResult;
}

// ---- KelvaraPanelCtrlr ------------------------------------------------------------------------

KelvaraPanelCtrlr::KelvaraPanelCtrlr() = default;

KelvaraPanelCtrlr::~KelvaraPanelCtrlr() = default;

void KelvaraPanelCtrlr::insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count)
{
    if (!flyout)
        return;
    const ai::uint32 old = userPresetItemCount(flyout);
    for (ai::uint32 i = 0; i < old; ++i)
        sAIPanelFlyoutMenu->RemoveItem(flyout, kFirstUserPresetItemID + i);
    forEachItemButAbout(flyout, [this](ai::uint32 id) { sAIPanelFlyoutMenu->EnableItem(flyout, id, true); });
    if (panel)
        sAIPanel->SetMinimized(panel, false);
    if (!names)
        return;
    for (ai::int32 i = 0; i < count; ++i) {
        // A slot is read only up to its own end, whatever it holds.
        const char* text = names[i].name;
        const ai::UnicodeString title(std::string(text, strnlen(text, kPresetNameBytes)));
        sAIPanelFlyoutMenu->InsertItem(flyout, kPresetsBottomSeparatorItemID,
                                       kFirstUserPresetItemID + static_cast<ai::uint32>(i), title.getInternal());
    }
}

void KelvaraPanelCtrlr::callbackLoadPresetData(ai::int16) {}

void KelvaraPanelCtrlr::sendParamsToUI() {}

AIErr KelvaraPanelCtrlr::IsShownPanel(AIBoolean* shown)
{
    if (!panel)
        return kNoErr;
    return sAIPanel->IsShown(panel, shown);
}

AIErr KelvaraPanelCtrlr::showPanel(AIBoolean show)
{
    if (!panel)
        return kNoErr;
    if (show)
        return sAIPanel->Show(panel, true);
    AIBoolean shown = false;
    if (sAIPanel->IsShown(panel, &shown) != kNoErr || !shown)
        return kNoErr;
    // Shown once more first, so that the host hides a panel it knows to be up.
    sAIPanel->Show(panel, true);
    return sAIPanel->Show(panel, false);
}

ai::uint8 KelvaraPanelCtrlr::showPanelHelp(ai::uint8 widen)
{
    const ai::uint8 previous = widened;
    if (panel) {
        sAIPanel->SetSize(panel, widen ? widenedSize : normalSize);
        widened = widen;
    }
    return previous;
}

void KelvaraPanelCtrlr::enablePresetMenuItems_and_changeMinimaize(AIBoolean enable)
{
    if (!flyout)
        return;
    forEachItemButAbout(flyout, [this, enable](ai::uint32 id) { sAIPanelFlyoutMenu->EnableItem(flyout, id, enable); });
    if (panel)
        sAIPanel->SetMinimized(panel, !enable);
}

// ---- KelvaraDialogCtrlr -----------------------------------------------------------------------

KelvaraDialogCtrlr::KelvaraDialogCtrlr() = default;

KelvaraDialogCtrlr::~KelvaraDialogCtrlr() = default;

void KelvaraDialogCtrlr::insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count)
{
    if (auto* receiver = dynamic_cast<KelvaraPresetListReceiver*>(view))
        receiver->sendPresets(names, count);
}

void KelvaraDialogCtrlr::callbackLoadPresetData(ai::int16) {}

void KelvaraDialogCtrlr::SyncPresetMenu() {}
