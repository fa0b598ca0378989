// Registration and user-interface suites: menu, tool, filter, live effect, plugin group,
// dictionary, action manager, annotator and annotator drawer, panel and panel flyout menu.
#pragma once

#include "AITypes.h"

// Declares the tables through which a plug-in adds menus, tools, filters, effects, plug-in groups,
// actions, annotators and panels to the host, and runs them later. The add calls hand back handles
// that the plug-in must keep, because later messages carry the same handles and are dispatched by
// comparing them. Objects that others refer to come first: a group before its items, an effect
// before its menu item, a flyout menu before its panel. Effect settings travel in dictionaries,
// action settings in parameter values. Member order is the binary layout shared with the host.
#define kAIMenuSuite "AI Menu Suite"
#define kAIToolSuite "AI Tool Suite"
#define kAIFilterSuite "AI Filter Suite"
#define kAILiveEffectSuite "AI Live Effect Suite"
#define kAIPluginGroupSuite "AI Plugin Group Suite"
#define kAIDictionarySuite "AI Dictionary Suite"
#define kAIActionManagerSuite "AI Action Manager Suite"
#define kAIAnnotatorSuite "AI Annotator Suite"
#define kAIAnnotatorDrawerSuite "AI Annotator Drawer Suite"
#define kAIPanelSuite "AI Panel Suite"
#define kAIPanelFlyoutMenuSuite "AI Panel Flyout Menu Suite"

struct AIPlatformAddMenuItemDataUS {
    const char* groupName;
    AIUStr itemText; // "-" makes a separator
};
// Asks the host to send the menu update selector, the moment to refresh an item's check mark, text
// or enabled state.
constexpr ai::int32 kMenuItemWantsUpdateOption = 1;

struct AIMenuSuite {
    // Create the group first: AddMenuItem finds it by the groupName in its data, not by the
    // returned group.
    AIErr (*AddMenuGroup)(const char* name, ai::int32 options, const char* nearGroup, AIMenuGroup* group);
    AIErr (*AddMenuItem)(SPPluginRef self, const char* inKey, const AIPlatformAddMenuItemDataUS* data,
                         ai::int32 options, AIMenuItemHandle* item);
    // Hangs a group under an existing item, so the order is parent item, submenu group, then the
    // items that name this group.
    AIErr (*AddMenuGroupAsSubMenu)(const char* name, ai::int32 options, AIMenuItemHandle parent,
                                   AIMenuGroup* group);
    // The conditions come in opposing pairs: in artwork or not, selected or not, true or not. They
    // share one integer type, so swapped arguments compile without a warning.
    AIErr (*UpdateMenuItemAutomatically)(AIMenuItemHandle item, ai::int32 action, ai::int32 ifObjectIsInArtwork,
                                         ai::int32 ifObjectIsNotInArtwork, ai::int32 ifObjectIsSelected,
                                         ai::int32 ifObjectIsNotSelected, ai::int32 ifIsTrue,
                                         ai::int32 ifIsNotTrue);
    AIErr (*CheckItem)(AIMenuItemHandle item, AIBoolean checked);
    AIErr (*EnableItem)(AIMenuItemHandle item);
    AIErr (*DisableItem)(AIMenuItemHandle item);
    AIErr (*SetItemText)(AIMenuItemHandle item, AIUStr text);
};

constexpr ai::int16 kNoTool = -2;
// Without this option the tool does not ask for track-cursor messages, which are where a tool sets
// its cursor.
constexpr ai::int32 kToolWantsToTrackCursorOption = 1;

struct AIAddToolData {
    const char* title;   // platform encoding
    const char* tooltip; // platform encoding
    ai::int32 helpID;
    ai::int32 normalIconResID;
    ai::int32 darkIconResID;
    // To join an earlier tool, add that one first, look up its number with GetToolNumberFromName
    // and store it here. A zeroed record does not mean "new group", since kNoTool is -2; set both
    // fields.
    ai::int16 sameGroupAs;   // a tool number, or kNoTool for a new group
    ai::int16 sameToolsetAs; // a tool number, or kNoTool for a new toolset
#if KV_HOST_GEN >= KV_GEN_CC2019
    // Changes the size of the record by host generation, so the build setting must match the host
    // that reads it. Set this field under the same condition, as it does not exist in older
    // builds.
    ai::int32 iconType;
#endif
};

struct AIToolSuite {
    AIErr (*AddTool)(SPPluginRef self, const char* name, const AIAddToolData* data, ai::int32 options,
                     AIToolHandle* tool);
    AIErr (*GetToolNumberFromName)(const char* name, ai::int16* toolNum);
};

// Length-prefixed category and title of a filter's menu entry.
struct PlatformAddFilterData {
    // The first byte is the length and the text follows without needing a terminator: "Crop" is 4,
    // 'C', 'r', 'o', 'p'. One length byte limits the text to 255 bytes.
    const unsigned char* category;
    const unsigned char* title;
};

struct AIFilterSuite {
    AIErr (*AddFilter)(SPPluginRef self, const char* name, const PlatformAddFilterData* data, ai::int32 options,
                       AIFilterHandle* filter);
    // Gives the menu item made for the filter, so the menu suite can enable it or change its text.
    AIErr (*GetFilterMenuItem)(AIFilterHandle filter, AIMenuItemHandle* item);
};

struct AILiveEffectData {
    SPPluginRef self;
    const char* name;
    const char* title;
    ai::int32 majorVersion;
    ai::int32 minorVersion;
    ai::int32 prefersAsInput;
    ai::int32 styleFilterFlags;
};

struct AddLiveEffectMenuData {
    AIUStr category;
    AIUStr title;
    ai::int32 options;
};

struct AILiveEffectSuite {
    AIErr (*AddLiveEffect)(const AILiveEffectData* data, AILiveEffectHandle* effect);
    // Needs the handle from AddLiveEffect, so register the effect first.
    AIErr (*AddLiveEffectMenuItem)(AILiveEffectHandle effect, const char* name, const AddLiveEffectMenuData* data,
                                   AIMenuItemHandle* menuItem);
    // Call after changing the dictionary during parameter editing, with the context from the edit
    // message, so that the host runs the effect again with the new values.
    AIErr (*UpdateParameters)(AILiveEffectParamContext context);
};

struct AIAddPluginGroupData {
    ai::int32 major;
    ai::int32 minor;
    const char* desc;
};

struct AIPluginGroupSuite {
    AIErr (*AddAIPluginGroup)(SPPluginRef self, const char* name, const AIAddPluginGroupData* data,
                              ai::int32 options, AIPluginGroupHandle* group);
    AIErr (*SetPluginGroupDefaultArtName)(AIPluginGroupHandle group, AIUStr name);
    // Ties art of type kPluginArt to a registered group; the edit and result calls below then
    // apply to it.
    AIErr (*UseAIPluginGroup)(AIArtHandle art, AIPluginGroupHandle group);
    AIErr (*GetPluginArtPluginGroup)(AIArtHandle art, AIPluginGroupHandle* group);
    // The edit art is what the user works on and the result art is what is shown. An update
    // message is handled by reading the first and rebuilding the contents of the second.
    AIErr (*GetPluginArtEditArt)(AIArtHandle art, AIArtHandle* editArt);
    AIErr (*GetPluginArtResultArt)(AIArtHandle art, AIArtHandle* resultArt);
    // Read the stored version before the data range, so that data saved in an older layout can be
    // told apart.
    AIErr (*GetPluginArtVersion)(AIArtHandle art, ai::int32* major, ai::int32* minor);
    AIErr (*SetPluginArtVersion)(AIArtHandle art, ai::int32 major, ai::int32 minor);
    AIErr (*GetPluginArtDataCount)(AIArtHandle art, ai::uint32* count);
    // Set the total size before writing ranges. An 8-byte header followed by 16 bytes of values
    // needs a count of 24, and the values are written at offset 8 with count 16.
    AIErr (*SetPluginArtDataCount)(AIArtHandle art, ai::uint32 count);
    AIErr (*GetPluginArtDataRange)(AIArtHandle art, void* data, ai::uint32 offset, ai::uint32 count);
    AIErr (*SetPluginArtDataRange)(AIArtHandle art, const void* data, ai::uint32 offset, ai::uint32 count);
    // Tells the host that the group needs no update for the changes just made.
    AIErr (*MarkPluginArtClean)(AIArtHandle art); // CS6
};

struct AIDictionarySuite {
    // Returns the answer directly rather than an AIErr. Test a key here before reading it if a
    // missing entry should fall back to a default.
    AIBoolean (*IsKnown)(AIDictionaryRef dict, const char* key);
    // Entries are typed: read a key with the getter that matches the setter that wrote it.
    AIErr (*GetRealEntry)(AIDictionaryRef dict, const char* key, AIReal* value);
    AIErr (*SetRealEntry)(AIDictionaryRef dict, const char* key, AIReal value);
    AIErr (*GetBooleanEntry)(AIDictionaryRef dict, const char* key, AIBoolean* value);
    AIErr (*SetBooleanEntry)(AIDictionaryRef dict, const char* key, AIBoolean value);
    AIErr (*GetIntegerEntry)(AIDictionaryRef dict, const char* key, ai::int32* value);
    AIErr (*SetIntegerEntry)(AIDictionaryRef dict, const char* key, ai::int32 value);
};

typedef ai::uint32 ActionParamKeyID;
typedef ai::uint32 ActionParamTypeID;
// Four-character codes packed into 32 bits, first character in the high byte on the usual
// compilers: 'bool' is 0x626F6F6C. Case and order matter, since the code is compared as a number.
constexpr ActionParamTypeID actionTypeBool = 'bool';
constexpr ActionParamTypeID actionTypeReal = 'real';
constexpr ai::uint32 unitPixels = '#Pxl';
constexpr ai::uint32 unitAngle = '#Ang';
enum ActionDialogStatus : ai::int32 { kDialogNone = 0, kDialogOn = 1, kDialogOff = 2 };

struct AIActionManagerSuite {
    // Registration runs in this order: create a type, add its keys with ActionSetTypeKey, register
    // the event with it, then delete the type.
    AIErr (*NewActionParamType)(AIActionParamTypeRef* type);
    AIErr (*DeleteActionParamType)(AIActionParamTypeRef type);
    AIErr (*ActionSetTypeKey)(AIActionParamTypeRef type, ActionParamKeyID key, AIUStr name,
                              ActionParamTypeID valueType, AIBoolean show);
    AIErr (*RegisterActionEvent)(const char* eventName, AIUStr localizedName, ai::int32 version,
                                 SPPluginRef plugin, AIActionParamTypeRef type);
    // Check this before recording. If it is true, create a parameter value, fill it, pass it to
    // RecordActionEvent and delete it, also when a step between fails.
    AIBoolean (*InRecordMode)();
    AIErr (*NewActionParamValue)(AIActionParamValueRef* value);
    AIErr (*DeleteActionParamValue)(AIActionParamValueRef value);
    AIErr (*ActionSetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean b);
    AIErr (*ActionSetRealUnit)(AIActionParamValueRef value, ActionParamKeyID key, ai::uint32 unit, AIReal r);
    AIErr (*ActionGetBoolean)(AIActionParamValueRef value, ActionParamKeyID key, AIBoolean* b);
    // Returns the number without its unit, so the reader must assume the unit that was used with
    // ActionSetRealUnit for this key.
    AIErr (*ActionGetReal)(AIActionParamValueRef value, ActionParamKeyID key, AIReal* r);
    AIErr (*RecordActionEvent)(const char* eventName, ai::int32 dialogStatus, AIActionParamValueRef value);
    AIErr (*ActionSetEnumerated)(AIActionParamValueRef value, ActionParamKeyID key, AIUStr name,
                                 ai::int32 index); // CS6
    AIErr (*PlayActionEvent)(const char* eventName, ai::int32 dialogStatus, AIActionParamValueRef value); // CS6
};

struct AIAnnotatorSuite {
    AIErr (*AddAnnotator)(SPPluginRef self, const char* name, AIAnnotatorHandle* annotator);
    AIErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean active);
    // Marks an area for redrawing; the drawing happens later, in the draw message. When an
    // annotation moves, invalidate both its old and its new rectangle, or the old image stays on
    // screen.
    AIErr (*InvalAnnotationRect)(AIDocumentViewHandle view, const AIRect* rect);
};

constexpr ai::int32 kAIAnnotatorTextDefaultFont = 0;

struct AIAnnotatorDrawerSuite {
    // The drawer comes with the annotator message and should not be kept after it. Color and font
    // remain set on it, so choose them before the drawing they apply to.
    AIErr (*SetColor)(AIAnnotatorDrawer drawer, const AIRGBColorRec* color);
    // Measures without drawing. Set the font preset first, because the bounds depend on it, then
    // use them to size a background rectangle before the text goes on top.
    AIErr (*GetTextBounds)(AIAnnotatorDrawer drawer, AIUStr text, const AIPoint* point, AIBoolean fromBottomLeft,
                           AIRect* bounds);
    AIErr (*DrawRect)(AIAnnotatorDrawer drawer, const AIRect* rect, AIBoolean fill);
    AIErr (*SetFontPreset)(AIAnnotatorDrawer drawer, ai::int32 preset);
    AIErr (*DrawTextAligned)(AIAnnotatorDrawer drawer, AIUStr text, ai::int32 horizontal, ai::int32 vertical,
                             const AIRect* rect);
};

// Receives just the panel and the item, so state is reached through GetUserData on that panel.
typedef void (*AIPanelFlyoutMenuProc)(AIPanelRef panel, ai::uint32 itemID);
typedef void* AIPanelPlatformWindow; // an NSView* of the AppKit stand-in

struct AIPanelSuite {
    // The flyout menu must exist before this call. userData comes back as the same pointer from
    // GetUserData, so what it points to must outlive the panel.
    AIErr (*Create)(SPPluginRef self, AIUStr id, AIUStr title, ai::int16 stateNum, AISize minSize,
                    AIBoolean isResizable, AIPanelFlyoutMenuRef flyout, void* userData, AIPanelRef* panel);
    AIErr (*Destroy)(AIPanelRef panel);
    AIErr (*Show)(AIPanelRef panel, AIBoolean show);
    AIErr (*IsShown)(AIPanelRef panel, AIBoolean* shown);
    AIErr (*SetTitle)(AIPanelRef panel, AIUStr title);
    // Writes into a string the caller has already created with NewString, since the reference is
    // passed by value.
    AIErr (*GetTitle)(AIPanelRef panel, AIUStr title);
    AIErr (*GetPlatformWindow)(AIPanelRef panel, AIPanelPlatformWindow* view);
    AIErr (*SetSize)(AIPanelRef panel, AISize size);
    // Keep minimum, preferred and maximum consistent, with the minimum no larger than the others.
    AIErr (*SetMinimumSize)(AIPanelRef panel, AISize size);
    AIErr (*SetMaximumSize)(AIPanelRef panel, AISize size);
    AIErr (*SetPreferredSize)(AIPanelRef panel, AISize size);
    AIErr (*Move)(AIPanelRef panel, AIPoint location);
    AIErr (*SetMinimized)(AIPanelRef panel, AIBoolean minimized);
    AIErr (*SetFlyoutMenuProc)(AIPanelRef panel, AIPanelFlyoutMenuProc proc);
    AIErr (*GetUserData)(AIPanelRef panel, void** userData);
};

struct AIPanelFlyoutMenuSuite {
    AIErr (*Create)(AIPanelFlyoutMenuRef* menu);
    AIErr (*Destroy)(AIPanelFlyoutMenuRef menu);
    // The plug-in chooses itemID, and the flyout callback receives it. Keep IDs distinct,
    // separators included, because insertion and removal find entries by ID.
    AIErr (*AppendItem)(AIPanelFlyoutMenuRef menu, ai::uint32 itemID, AIUStr text);
    AIErr (*AppendSeparator)(AIPanelFlyoutMenuRef menu, ai::uint32 itemID);
    AIErr (*InsertItem)(AIPanelFlyoutMenuRef menu, ai::uint32 beforeID, ai::uint32 itemID, AIUStr text);
    AIErr (*RemoveItem)(AIPanelFlyoutMenuRef menu, ai::uint32 itemID);
    AIErr (*EnableItem)(AIPanelFlyoutMenuRef menu, ai::uint32 itemID, AIBoolean enable);
    AIErr (*GetItemCount)(AIPanelFlyoutMenuRef menu, ai::uint32* count);
};
