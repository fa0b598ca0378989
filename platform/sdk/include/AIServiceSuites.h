// Host service suites: notifier, context, user (alerts, units, cursors), folders, file path,
// Unicode string, character encoding, string format, runtime, preferences, URL, MdMemory,
// random, plug-in options, data filter, limits and assertion.
#pragma once

#include "AITypes.h"

// Declares the host's general services: notifications, dialogs, cursors, paths, text, preferences,
// memory and resource reading. The functions return an AIErr and write results through pointers or
// into objects passed in. Strings and file paths are references that must be created before a call
// can fill them and disposed of afterwards. Text often passes from bytes in a stated encoding to a
// host string and on to a dialog or path call. Member order is the binary layout shared with the
// host.
#define kAINotifierSuite "AI Notifier Suite"
#define kAIContextSuite "AI Context Suite"
#define kAIUserSuite "AI User Suite"
#define kAIFoldersSuite "AI Folders Suite"
#define kAIFilePathSuite "AI File Path Suite"
#define kAIUnicodeStringSuite "AI Unicode String Suite"
#define kAICharacterEncodingSuite "AI Character Encoding Suite"
#define kAIStringFormatUtilsSuite "AI String Format Utils Suite"
#define kAIRuntimeSuite "AI Runtime Suite"
#define kAIPreferenceSuite "AI Preference Suite"
#define kAIURLSuite "AI URL Suite"
#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIRandomSuite "AI Random Suite"
#define kAIPluginSuite "AI Plugin Suite"
#define kAIDataFilterSuite "AI Data Filter Suite"
#define kAILimitsSuite "AI Limits Suite"
#define kAIAssertionSuite "AI Assertion Suite"

struct AINotifierSuite {
    // Subscribes to type; a later message carries that type and this notifier handle, and either
    // can be used to dispatch it.
    AIErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
    AIErr (*Notify)(const char* type, void* notifyData);
};

struct AIAppContextSuite {
    // Needed when code is entered from the platform, such as a window event, instead of through a
    // host message. Pair it with PopAppContext on early returns too, passing the context received
    // here.
    AIErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
    AIErr (*PopAppContext)(AIAppContextHandle context);
};

// Character encodings of the host.
constexpr ai::int32 kAIPlatformCharacterEncoding = 0; // Mac Roman
// The encoding passed must describe the actual bytes: "é" is two bytes in UTF-8, and reading them
// as Mac Roman gives two wrong characters.
constexpr ai::int32 kAIUTF8CharacterEncoding = 1;
constexpr ai::int32 kAIJapaneseCharacterEncoding = 17; // Shift-JIS (CP932)

struct AIUserSuite {
    AIErr (*MessageAlert)(AIUStr text);
    // The AIErr says whether the alert could run; the user's choice is in ok.
    AIErr (*OKCancelAlert)(AIUStr text, AIBoolean okIsDefault, AIBoolean* ok);
    AIErr (*WarningAlert)(AIUStr text, const char* dontShowKey);
    AIErr (*GetInputFromUser)(AIUStr title, AIUStr message, AIUStr label, AIUStr proposed, ai::int32 maxChars,
                              AIUStr result);
    AIErr (*GetDirectoryDialog)(AIUStr title, AIFilePathRef inOut);
    // Create the manager once, pass it to SetCursor and dispose of it after the last use.
    AIErr (*CreateCursorResourceMgr)(SPPluginRef plugin, AIResourceManagerHandle* manager);
    AIErr (*DisposeCursorResourceMgr)(AIResourceManagerHandle manager);
    AIErr (*SetCursor)(ai::int32 cursorID, AIResourceManagerHandle manager);
    AIErr (*IUAIRealToString)(AIReal value, ai::int16 precision, AIUStr out);
    AIErr (*IUAIRealToStringUnits)(AIReal value, ai::int32 precision, AIUStr out);
    AIErr (*IUStringToAIReal)(AIUStr text, AIReal* value);
    // Reads text with a unit and gives points, so "1 in" becomes 72.
    AIErr (*IUStringUnitsToAIReal)(AIUStr text, AIReal* value);
    AIErr (*GetDisplayScaleFactor)(AIPanelRef panel, AIBoolean resizable, AIReal* factor); // CC 2020
    AIErr (*AppIdle)();
};

constexpr ai::int32 kAIUserSettingsFolderType = 16; // the user's host settings folder

struct AIFoldersSuite {
    AIErr (*FindFolder)(ai::int32 type, AIBoolean createFolder, AIFilePathRef folder);
};

struct AIFilePathSuite {
    AIErr (*NewFilePath)(AIFilePathRef* path);
    AIErr (*DisposeFilePath)(AIFilePathRef path);
    // The destination comes first. Copy a path before editing it if the original is still needed,
    // as the component calls change it in place.
    AIErr (*Copy)(AIFilePathRef dst, AIFilePathRef src);
    AIErr (*SetFromPlatformSpec)(AIFilePathRef path, const SPPlatformFileSpec* spec);
    AIErr (*SetFromUTF8)(AIFilePathRef path, const char* posixPath);
    // With AddComponent and AddExtension this builds a neighboring name: /Work/icon.ai becomes
    // /Work, then /Work/cut, then /Work/cut.svg.
    AIErr (*RemoveComponent)(AIFilePathRef path);
    AIErr (*AddComponent)(AIFilePathRef path, const char* component);
    AIErr (*AddExtension)(AIFilePathRef path, const char* extension);
    AIErr (*GetFileName)(AIFilePathRef path, AIBoolean withExtension, AIUStr out);
    AIErr (*GetFullPath)(AIFilePathRef path, AIUStr out);
    AIErr (*Exists)(AIFilePathRef path, AIBoolean* exists, AIBoolean* isFolder);
    AIErr (*GetAsURL)(AIFilePathRef path, AIBoolean displayName, AIUStr out);
};

struct AIUnicodeStringSuite {
    AIErr (*NewString)(AIUStr* s);
    AIErr (*DisposeString)(AIUStr s);
    // Copies the text into dst. Assigning one AIUStr to another just shares the reference, and
    // disposing of both would release one string twice.
    AIErr (*Copy)(AIUStr dst, AIUStr src);
    AIErr (*Append)(AIUStr s, AIUStr tail);
    // count is in bytes, not characters, and no terminator is required.
    AIErr (*SetFromBytes)(AIUStr s, const char* bytes, std::size_t count, ai::int32 encoding);
    // Writes the text in `encoding` without a terminator; `written` receives the byte count.
    AIErr (*GetAsBytes)(AIUStr s, ai::int32 encoding, char* buffer, std::size_t capacity, std::size_t* written);
    // Counts UTF-16 units: U+1F600 is one character but two units, and four bytes in UTF-8. For a
    // GetAsBytes buffer allow three UTF-8 bytes per unit, plus one if a terminator will be added.
    AIErr (*Length)(AIUStr s, std::size_t* utf16Units);
    // Equality is order == 0; a zero AIErr just means that the comparison ran.
    AIErr (*Compare)(AIUStr a, AIUStr b, ai::int32* order);
};

struct AICharacterEncodingSuite {
    AIErr (*ConvertBuffer)(const void* src, std::size_t srcBytes, ai::int32 srcEncoding, void* dst,
                           std::size_t dstCapacity, ai::int32 dstEncoding, std::size_t* written,
                           AIBoolean bestFit);
};

struct AIStringFormatUtilsSuite {
    // Without padding trailing zeros are dropped: 2.5 at precision 3 gives "2.5", with padding
    // "2.500".
    AIErr (*RealToString)(AINumberFormat format, AIReal value, ai::int32 precision, AIBoolean padToPrecision,
                          AIUStr out);
};

struct AIRuntimeSuite {
    AIErr (*GetDefaultNumberFormat)(AINumberFormat* format);
};

struct AIPreferenceSuite {
    // prefix and suffix together form the key, so use the same pair to read and write. Set value
    // to the default before the call, in case nothing is stored yet.
    AIErr (*GetBooleanPreference)(const char* prefix, const char* suffix, AIBoolean* value);
    AIErr (*PutBooleanPreference)(const char* prefix, const char* suffix, AIBoolean value);
    AIErr (*GetPointPreference)(const char* prefix, const char* suffix, AIPoint* value);
    AIErr (*PutPointPreference)(const char* prefix, const char* suffix, const AIPoint* value);
    AIErr (*GetRealPreference)(const char* prefix, const char* suffix, AIReal* value); // CC 2019
};

struct AIURLSuite {
    AIErr (*IsBrowserAvailable)(AIBoolean* available);
    AIErr (*OpenURL)(const char* url);
};

struct AIMdMemorySuite {
    // The caller owns the handle and must release it through this suite, not with free or delete.
    AIErr (*MdMemoryNewHandle)(std::size_t size, AIMdMemoryHandle* handle);
    AIErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
};

struct AIRandomSuite {
    AIErr (*SetRandomSeed)(ai::uint32 seed);
    // As 1 is excluded, scaling by n and truncating gives 0 to n - 1: 0.99 with n = 5 gives 4.
    AIErr (*NextRandomReal)(AIReal* value); // in [0, 1)
};

struct AIPluginSuite {
    AIErr (*GetPluginOptions)(SPPluginRef plugin, ai::int32* options);
    // Writes the whole option word, so read it first and change just the bits needed.
    AIErr (*SetPluginOptions)(SPPluginRef plugin, ai::int32 options);
};

struct AIDataFilterSuite {
    AIErr (*NewResourceDataFilter)(SPPluginRef plugin, ai::uint32 type, ai::int32 id, const char* name,
                                   AIDataFilter* filter);
    // count goes in as the buffer capacity and comes back as the bytes read, so reset it before
    // the next read.
    AIErr (*ReadDataFilter)(AIDataFilter filter, void* buffer, std::size_t* count);
    // Ends use of the filter; next receives what followed it in the chain.
    AIErr (*UnlinkDataFilter)(AIDataFilter filter, AIDataFilter* next);
};
