// The plug-in's one record of shared state.
//
// Allocated from the host's block suite as "KelvaraGlobals" at start-up, zeroed, given its start
// values, reached through `g` (the plug-in object keeps a copy) and freed at shut-down; `g` is
// null before and after. Every subsystem reads and writes its own fields directly. Beside it
// lives the "Buffer" scratch block of kBufferBlockSize bytes, where long texts are staged
// within one call.
#pragma once

#include "AITypes.h"

#include "effects/BlowParams.h"
#include "effects/SmartRoundParams.h"
#include "tools/params/ToolParams.h"

struct HelpParams;
namespace ai {
class FilePath;
}

constexpr int kMaxFilters = 2;            // Smart Rounding and Smart Rounding (Selected Corners)
constexpr int kMaxLiveEffects = 10;       // [0] Smart Rounding, [1] Blowing, the rest stay empty
constexpr int kToolSlotCount = 31;        // tool indexes 0..30; 9, 17 and 22 separate the toolsets
constexpr int kMenuItemCount = 6;         // the submenu: three live objects, Show Panel, -, Help
constexpr int kPluginGroupCount = 3;      // the live-object kinds
constexpr int kUserSettingsPathBytes = 1028;
constexpr std::size_t kBufferBlockSize = 131072;

// Live-object kinds (pgPanelKind, pgProcessingKind).
constexpr ai::int16 kNoPGKind = -1;
constexpr ai::int16 kBlurredPathKind = 0;
constexpr ai::int16 kRotateMirrorKind = 1;
constexpr ai::int16 kWallpaperKind = 2;

constexpr ai::int16 kNoToolIndex = -1; // currentTool when no tool panel is shown
constexpr ai::int32 kNoHelpTopic = -1;

struct KelvaraGlobals {
    ai::uint8 supportFiles_f; // the shipped default settings were found and are valid
    AIFilterHandle filterHandles[kMaxFilters];
    ai::int32 filterCount;
    AILiveEffectHandle liveEffectHandles[kMaxLiveEffects];
    ai::int32 liveEffectCount;
    ai::uint8 blowKeepSeed_f;
    ai::int32 blowRandSeed;
    AIToolHandle toolHandles[kToolSlotCount];
    AIToolHitData toolHitData;
    AIArtHandle previewPath;
    AIArtHandle pathInProgress;
    ai::int64 pathInProgressState;
    AIRealPoint downPoint;
    AIRealPoint curPoint;
    ai::int16 currentTool;
    AIResourceManagerHandle cursorResourceMgr;
    ai::int16 rulerUnits;
    AINotifierHandle selectionNotifier;
    char* buffer; // the "Buffer" block
    ai::int16 pgPanelKind;
    ai::int16 pgProcessingKind;
    AIMenuItemHandle menuItems[kMenuItemCount];
    AIPluginGroupHandle pgHandles[kPluginGroupCount];
    ai::uint8 showTips_f;
    ai::uint8 startDirArc_f;
    ai::uint8 mDownEdited_f;
    ai::uint8 textPathPartial_f;
    ai::int16 cursorId;
    ai::uint8 annotation_f; // the tool readout is active
    AIAnnotatorHandle annotator;
    SmartRoundEffectParams smartRoundParams;
    BlowEffectParams blowParams;
    EditSegParams editSegParams;
    SymmSegParams symmSegParams;
    FixDirLineParams fixDirLineParams;
    CircularSegsParams circularSegsParams;
    EllipseSegParams ellipseSegParams;
    RoughenSegParams roughenSegParams;
    RoundCornerParams roundCornerParams;
    RoundCornerParams revRoundCornerParams;
    RectCornerParams ovalCornerParams;
    RectCornerParams revOvalCornerParams;
    BevelCornerParams bevelCornerParams;
    RectCornerParams rectCornerParams;
    SerialLineParams serialLineParams;
    SerialArcParams serialArcParams;
    SerialCurveParams serialCurveParams;
    DuplicateSegParams duplicateSegParams;
    AbsRotateSegParams absRotateSegParams;
    AbsResizeSegParams absResizeSegParams;
    AbsRotateSegParams absRotatePathsParams;
    AbsResizeSegParams absResizePathsParams;
    HelpParams* helpParams;
    char userSettingsPath[kUserSettingsPathBytes]; // with a trailing "/", empty until found
    ai::int32 presetBannerKind;                    // 1 current banner, 17 template banner
    ai::FilePath* hostFolder;                      // the host folder of type 16, owned by the block
    ai::FilePath* importExportFolder;              // where the preset import and export dialogs open,
                                                   // owned by the block; null until set
    ai::int32 helpTopic;
    AIArtHandle patternEditObject;
    AIArtHandle patternEditCopy;
};

extern KelvaraGlobals* g;
