// The plug-in object's panel management: creation of the host panels, the tool panel's
// controller swaps, and the panels' part of shut-down.
//
// Waiting for their controllers: the live-object panel (ShowPGPanel, StartPGPanel, SwitchPGPanel,
// CreatePGCtrlr need PGCtrlr) and the help panel (ShowHelpPanel needs HelpCtrlr); the menu
// commands that show them answer 0 without work until then.
#include "core/PanelManagement.h"

#include "core/KelvaraGlobals.h"
#include "core/KelvaraPlugin.h"
#include "core/KelvaraSuites.h"
#include "tools/ToolCtrlr.h"
#include "ui/cZLKUIUtils.h"

#include "IAIError.h"
#include "IAIUnicodeString.h"

namespace {

// The smallest panel: 100 wide, 2 high (a panel's view sets its real size).
constexpr AISize kPanelMinimumSize{100, 2};
constexpr ai::int16 kPanelStates = 1;

struct FlyoutItem {
    ai::uint32 id;
    const char* text; // null for a separator
};
constexpr FlyoutItem kPresetItems[] = {
    {kDefaultSettingsItemID, "Default Settings"}, {kFirstSeparatorItemID, nullptr}, {kEditPresetsItemID, "Edit..."},
    {kPresetsTopSeparatorItemID, nullptr},        {kPresetsBottomSeparatorItemID, nullptr},
};
constexpr char kAboutItemText[] = "About this plug-in...";

AIErr appendItem(AIPanelFlyoutMenuRef flyout, const FlyoutItem& item)
{
    if (!item.text)
        return sAIPanelFlyoutMenu->AppendSeparator(flyout, item.id);
    return sAIPanelFlyoutMenu->AppendItem(flyout, item.id, ai::UnicodeString(item.text).getInternal());
}

// Frees a selected-art list on every way out.
class SelectedArt {
public:
    SelectedArt() { fErr = sAIMatchingArt->GetSelectedArt(&fList, &fCount); }
    ~SelectedArt()
    {
        if (fList)
            sAIMdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(fList));
    }
    SelectedArt(const SelectedArt&) = delete;
    SelectedArt& operator=(const SelectedArt&) = delete;
    AIErr error() const { return fErr; }
    ai::int32 count() const { return fErr == kNoErr && fList ? fCount : 0; }
    AIArtHandle operator[](ai::int32 i) const { return (*fList)[i]; }

private:
    AIArtHandle** fList = nullptr;
    ai::int32 fCount = 0;
    AIErr fErr = kNoErr;
};

} // namespace

ASErr KelvaraPlugin::startupAIPanel(AIPanelRef* panel, AIPanelFlyoutMenuRef* flyout, bool presetItems,
                                    bool resizable, const char* identifier)
{
    try {
        if (AIErr err = sAIPanelFlyoutMenu->Create(flyout))
            return err;
        if (presetItems)
            for (const FlyoutItem& item : kPresetItems)
                if (AIErr err = appendItem(*flyout, item))
                    return err;
        if (AIErr err = appendItem(*flyout, {kAboutItemID, kAboutItemText}))
            return err;
        if (AIErr err = sAIPanel->Create(fPluginRef, ai::UnicodeString(identifier).getInternal(),
                                         ai::UnicodeString(kPanelTitle).getInternal(), kPanelStates,
                                         kPanelMinimumSize, resizable, *flyout, nullptr, panel))
            return err;
    } catch (const ai::Error& e) {
        // What was made stays in the members; shut-down gives it back.
        return e.code();
    }
    cZLKUIUtils::setupDisplayScaling(*panel, resizable);
    // The default position is taken (and the cascade advanced) even when a saved one replaces it.
    AIPoint location = cZLKUIUtils::getScreenCenterOfPanel(*panel);
    AIPoint saved{};
    if (sAIPreference->GetPointPreference(identifier, kPanelLocationPref, &saved) == kNoErr)
        location = saved;
    cZLKUIUtils::Move(*panel, location);
    return sAIPanel->Show(*panel, false);
}

ASErr KelvaraPlugin::ShowToolPanel(ai::int16 toolIndex)
{
    if (!g)
        return kNoErr;
    if (toolCtrlr) {
        AIBoolean shown = false;
        if (toolCtrlr->IsShownPanel(&shown) != kNoErr)
            shown = false;
        if (shown && g->currentTool == toolIndex) {
            toolCtrlr->enablePresetMenuItems_and_changeMinimaize(true);
            return kNoErr;
        }
        DeleteToolCtrlr();
    }
    g->currentTool = toolIndex;
    // The controller's constructor sets up and shows the panel.
    toolCtrlr = CreateToolCtrlr(toolIndex);
    return kNoErr;
}

void KelvaraPlugin::DeleteToolCtrlr()
{
    if (!toolCtrlr)
        return;
    toolCtrlr->showPanel(false);
    toolCtrlr->enablePresetMenuItems_and_changeMinimaize(false);
    delete toolCtrlr;
    toolCtrlr = nullptr;
}

void KelvaraPlugin::ShutdownPanelCtrlrs()
{
    // The help controller goes first and the live-object controller after the tool controller,
    // saving its parameters as "Last Setting", once their classes exist.
    DeleteToolCtrlr();
}

void KelvaraPlugin::ShutdownPanels()
{
    struct PanelSlot {
        AIPanelRef* panel;
        AIPanelFlyoutMenuRef* flyout;
        const char* identifier;
    };
    const PanelSlot slots[] = {
        {&toolPanel, &toolFlyout, kToolPanelID}, {&pgPanel, &pgFlyout, kPGPanelID}, {&helpPanel, &helpFlyout, kHelpPanelID}};
    for (const PanelSlot& slot : slots) {
        if (*slot.panel) {
            const AIPoint location = cZLKUIUtils::getLocationOfPanel(*slot.panel, nullptr);
            sAIPreference->PutPointPreference(slot.identifier, kPanelLocationPref, &location);
            sAIPanel->Show(*slot.panel, false);
        }
        if (*slot.flyout)
            sAIPanelFlyoutMenu->Destroy(*slot.flyout);
        *slot.flyout = nullptr;
        if (*slot.panel)
            sAIPanel->Destroy(*slot.panel);
        *slot.panel = nullptr;
    }
}

AIPluginGroupHandle getPGEntry()
{
    constexpr ai::int32 kFirstScannedEntry = 1; // the first entry is a layer group
    SelectedArt selected;
    AIPluginGroupHandle found = nullptr;
    for (ai::int32 i = kFirstScannedEntry; i < selected.count(); ++i) {
        ai::int16 type = 0;
        if (sAIArt->GetArtType(selected[i], &type) != kNoErr)
            break;
        if (type != kPluginArt)
            continue;
        AIPluginGroupHandle group = nullptr;
        if (sAIPluginGroup->GetPluginArtPluginGroup(selected[i], &group) != kNoErr)
            break;
        found = group;
    }
    return found;
}
