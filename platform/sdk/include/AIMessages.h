// Callers, selectors and message records of the host messages the plug-in receives.
// Records are plain structures starting with the common part, so a plug-in can build one
// record from another's common part (the Smart Rounding action builds a filter record).
#pragma once

#include "SPBasic.h"

// Callers and selectors.
#define kSPAccessCaller "SP Access"
#define kSPAccessReloadSelector "Reload"
#define kSPAccessUnloadSelector "Unload"
#define kSPInterfaceCaller "SP Interface"
#define kSPInterfaceStartupSelector "Startup"
#define kSPInterfaceShutdownSelector "Shutdown"
#define kCallerAINotify "AI Notifier"
#define kSelectorAINotify "AI Notify"
#define kCallerAIMenu "AI Menu"
#define kSelectorAIGoMenuItem "AI Go"
#define kSelectorAIUpdateMenuItem "AI Update"
#define kCallerAITool "AI Tool"
#define kSelectorAISelectTool "AI Select"
#define kSelectorAIDeselectTool "AI Deselect"
#define kSelectorAIReselectTool "AI Reselect"
#define kSelectorAIEditToolOptions "AI Edit Options"
#define kSelectorAITrackToolCursor "AI Track Cursor"
#define kSelectorAIToolMouseDown "AI Mouse Down"
#define kSelectorAIToolMouseDrag "AI Mouse Drag"
#define kSelectorAIToolMouseUp "AI Mouse Up"
#define kCallerAIFilter "AI Filter"
#define kSelectorAIGetFilterParameters "AI Get Parameters"
#define kSelectorAIGoFilter "AI Go"
#define kCallerAILiveEffect "AI Live Effect"
#define kSelectorAIEditLiveEffectParameters "AI Live Effect Edit Parameters"
#define kSelectorAIGoLiveEffect "AI Live Effect Go Live"
#define kSelectorAILiveEffectInterpolate "AI Live Effect Interpolate Parameters"
#define kSelectorAILiveEffectScaleParameters "AI Live Effect Scale Parameters"
#define kSelectorAILiveEffectInputType "AI Live Effect Input Type"
#define kSelectorAILiveEffectConverColorSpace "AI Live Effect Convert Color Space"
#define kSelectorAILiveEffectAdjustColors "AI Live Effect Adjust Colors"
#define kSelectorAILiveEffectHandleMerge "AI Live Effect Handle Merge"
#define kCallerAIPluginGroup "AI Plugin Group"
#define kSelectorAINotifyEdits "AI Notify Edits"
#define kSelectorAIUpdateArt "AI Update"
#define kSelectorAIPluginGroupAdjustColors "AI Plugin Group Adjust Colors"
#define kCallerAIAnnotation "AI Annotation"
#define kSelectorAIDrawAnnotation "AI Draw"
#define kSelectorAIInvalAnnotation "AI Invalidate"
#define kActionCaller "Action Manager"
#define kDoActionSelector "Do Action"

// Host notifier types.
#define kAIApplicationStartedNotifier "AI Application Started Notifier"
#define kAIApplicationShutdownNotifier "AI Application Shutdown Notifier"
#define kAIDocumentRulerUnitChangedNotifier "AI Document Ruler Unit Changed Notifier"
#define kAIArtSelectionChangedNotifier "AI Art Selection Changed Notifier"
#define kAIDocumentOpenedNotifier "AI Document Opened Notifier"
#define kAIDocumentClosedNotifier "AI Document Closed Notifier"
#define kAIDocumentChangedNotifier "AI Document Changed Notifier"
#define kAIArtPatternChangedNotifier "AI Art Pattern Changed Notifier"

struct SPInterfaceMessage {
    SPMessageData d;
};
typedef SPInterfaceMessage SPAccessMessage;

struct AINotifierMessage {
    SPMessageData d;
    AINotifierHandle notifier;
    const char* type;
    void* notifyData; // the sender's text for broadcasts, else null
};

struct AIMenuMessage {
    SPMessageData d;
    AIMenuItemHandle menuItem;
};

// Event modifier bits of the 16-bit modifier word.
constexpr ai::uint16 aiEventModifiers_Command = 0x0100;
constexpr ai::uint16 aiEventModifiers_Shift = 0x0200;
constexpr ai::uint16 aiEventModifiers_Option = 0x0800;
constexpr ai::uint16 aiEventModifiers_Control = 0x1000;

struct AIEvent {
    ai::uint16 modifiers;
    ai::int32 clickCount;
    ai::uint32 when;
};

struct AIToolMessage {
    SPMessageData d;
    AIToolHandle tool;
    AIRealPoint cursor; // artwork coordinates
    AIEvent* event;
};

struct AIFilterMessage {
    SPMessageData d;
    AIFilterHandle filter;
    void** parameters; // null on a first run
};

struct AILiveEffectEditParamMessage {
    SPMessageData d;
    AILiveEffectHandle effect;
    AIDictionaryRef parameters;
    AILiveEffectParamContext context;
    AIBoolean isNewInstance;
    AIDictionaryRef instanceInfo;
};

struct AILiveEffectGoMessage {
    SPMessageData d;
    AILiveEffectHandle effect;
    AIDictionaryRef parameters;
    AIDictionaryRef instanceInfo;
    AIArtHandle art; // input, changed in place into the result
};

struct AILiveEffectInterpParamMessage {
    SPMessageData d;
    AILiveEffectHandle effect;
    AIDictionaryRef startParams;
    AIDictionaryRef endParams;
    AIDictionaryRef outParams;
    AIReal percent; // weight of the start dictionary: 1 is the start, 0 the end
};

struct AILiveEffectScaleParamMessage {
    SPMessageData d;
    AILiveEffectHandle effect;
    AIDictionaryRef parameters;
    AIReal scaleFactor;
    AIBoolean scaledParams; // out
};

struct AIPluginGroupMessage {
    SPMessageData d;
    AIPluginGroupHandle entry;
    AIArtHandle art;
};

struct AIAnnotatorMessage {
    SPMessageData d;
    AIAnnotatorHandle annotator;
    AIDocumentViewHandle view;
    AIAnnotatorDrawer drawer;
};

struct DoActionMessage {
    SPMessageData d;
    const char* eventName;
    AIBoolean showDialog;
    AIActionParamValueRef param;
};

// The plug-in's entry point, resolved by name by the host.
extern "C" SPErr PluginMain(const char* caller, const char* selector, void* message);
