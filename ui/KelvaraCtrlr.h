// The controller bases of every panel and dialog of the plug-in.
//
// A controller owns what its panel or dialog edits (a parameter record) and drives one Cocoa view
// or window controller. KelvaraCtrlr carries what all share: the view, the plug-in's one preset
// controller, the record, the preset dialog's result and the About and preset dialogs.
// KelvaraPanelCtrlr adds a host panel with its flyout menu (showing and hiding, the help-area
// size toggle, the user presets in the flyout); KelvaraDialogCtrlr is a modal dialog whose preset
// pop-up lists the user presets. ToolCtrlr, PGCtrlr and HelpCtrlr derive from KelvaraPanelCtrlr,
// EffectCtrlr from KelvaraDialogCtrlr.
//
// Controllers are deleted through base pointers (the plug-in object keeps a ToolCtrlr* to any
// tool's controller), so the base destructor is virtual. The panel and flyout a panel controller
// points to belong to the plug-in object and outlive it.
#pragma once

#include "AITypes.h"

class NSObject;
class PresetCtrlr;
struct _PresetName_;

// Flyout item ids shared by every panel. A panel without presets holds only kAboutItemID.
constexpr ai::uint32 kDefaultSettingsItemID = 1;
constexpr ai::uint32 kFirstSeparatorItemID = 2;
constexpr ai::uint32 kEditPresetsItemID = 3;
constexpr ai::uint32 kPresetsTopSeparatorItemID = 4;    // the user presets follow this one
constexpr ai::uint32 kPresetsBottomSeparatorItemID = 5; // and are inserted before this one
constexpr ai::uint32 kAboutItemID = 6;
constexpr ai::uint32 kFirstUserPresetItemID = 7; // user preset i has id 7 + i
// The fixed items of a panel with presets, 1 to 6.
constexpr ai::uint32 kFixedFlyoutItemCount = 6;

class KelvaraCtrlr {
public:
    KelvaraCtrlr();
    virtual ~KelvaraCtrlr();
    KelvaraCtrlr(const KelvaraCtrlr&) = delete;
    KelvaraCtrlr& operator=(const KelvaraCtrlr&) = delete;

    // Puts the user preset names into the controller's menu; nothing here.
    virtual void insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count);
    // Loads the preset at a preset index into the controller; nothing here.
    virtual void callbackLoadPresetData(ai::int16 presetIndex);

    // Runs the About dialog modally and gives it back.
    void ShowAbout();
    // Runs the preset dialog for this controller's preset controller and `parent` (every caller
    // passes itself); the dialog stores its result in the parent's dialogResult, and this
    // controller's dialogResult is answered.
    ai::int32 ShowPreset(KelvaraCtrlr* parent);

    // The panel's view controller, or the dialog's window controller while it runs; the derived
    // class says who owns it.
    NSObject* view = nullptr;
    PresetCtrlr* presetCtrlr = nullptr; // the plug-in's one preset controller, borrowed
    void* params = nullptr;             // the record the controller edits, set by the derived class
    ai::int32 dialogResult = 0;
};

class KelvaraPanelCtrlr : public KelvaraCtrlr {
public:
    KelvaraPanelCtrlr();
    ~KelvaraPanelCtrlr() override;

    // Replaces the user-preset items of the flyout (ids 7 up) with the given names, in order,
    // between the separators 4 and 5; enables every item but About and un-minimises the panel.
    void insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count) override;
    void callbackLoadPresetData(ai::int16 presetIndex) override;
    // Pushes the parameters to the view; nothing here.
    virtual void sendParamsToUI();

    // Without a panel answers 0 and leaves `shown`; else the host's answer.
    AIErr IsShownPanel(AIBoolean* shown);
    // Shows the panel, or hides it when the host says it is shown; 0 without a panel.
    AIErr showPanel(AIBoolean show);
    // Sets the panel to its widened or normal size; answers the previous `widened`.
    ai::uint8 showPanelHelp(ai::uint8 widen);
    // Enables or disables every flyout item but About; the panel is minimised while disabled.
    void enablePresetMenuItems_and_changeMinimaize(AIBoolean enable);

    AIPanelRef panel = nullptr;            // borrowed from the plug-in object
    AIPanelFlyoutMenuRef flyout = nullptr; // borrowed
    AISize normalSize{};                   // set by the derived class
    AISize widenedSize{};
    ai::uint8 widened = 0; // the help area is shown
};

class KelvaraDialogCtrlr : public KelvaraCtrlr {
public:
    KelvaraDialogCtrlr();
    ~KelvaraDialogCtrlr() override;

    // Hands the names to the running dialog's window controller (sendPresets:count:).
    void insertUserPresetMenuItems(const _PresetName_* names, ai::int32 count) override;
    void callbackLoadPresetData(ai::int16 presetIndex) override;
    // Re-syncs the dialog's preset pop-up; nothing here.
    virtual void SyncPresetMenu();
};
