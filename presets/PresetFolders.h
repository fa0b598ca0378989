// The preset folders as start-up finds and fills them, and the banner check of a preset file.
//
// The shipped folder "Kelvara2_Default_Settings_US" lies beside the plug-in and is only read.
// The user settings folder "Kelvara2 User Settings" lies in the host folder of type 16; start-up
// makes it when needed and copies every shipped preset file into it unless a valid copy is there.
// A user file that fails the banner check is not lost: it is kept beside the new copy under a
// backup name, and the copy is written to a temporary file that replaces the old one only once it
// is whole.
#pragma once

#include "AITypes.h"

#include <cstddef>

// The shipped folder's name and the user folder's name.
constexpr char kDefaultSettingsFolderName[] = "Kelvara2_Default_Settings_US";
constexpr char kUserSettingsFolderName[] = "Kelvara2 User Settings";

// The preset files, one per effect and live-object kind, ended by an empty name.
extern const char* const gPresetFileName[];
// The user file probed to tell whether the user folder is set up.
constexpr char kProbePresetFileName[] = "Kelvara2_PST_BlowEffect.txt";

// The two banners a preset file may begin with (70 bytes each, no terminator in the file).
constexpr char kCurrentPresetBanner[] = "<Kelvara v2.0 Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in 2016>";
constexpr char kTemplatePresetBanner[] = "<Kelvara vX.X Produced by VORLUND GRAPHIC TOOLWORKS LAB Corp. in XXXX>";
constexpr std::size_t kPresetBannerBytes = 70;
static_assert(sizeof(kCurrentPresetBanner) - 1 == kPresetBannerBytes, "banner length");
static_assert(sizeof(kTemplatePresetBanner) - 1 == kPresetBannerBytes, "banner length");

// Banner kinds recorded in presetBannerKind (the host's character-encoding codes).
constexpr ai::int32 kCurrentBannerKind = 1;   // UTF-8 text
constexpr ai::int32 kTemplateBannerKind = 17; // Shift-JIS text

// Paths of the preset store hold at most this many bytes.
constexpr std::size_t kMaxPresetPathBytes = 1023;
// The largest shipped preset file that start-up copies (the copy block less its terminator).
constexpr std::size_t kShippedPresetCopyBytes = 327680;

// Result codes of the preset store.
constexpr AIErr kPresetFailedErr = -1;    // a banner is wrong, or a read, write, rename or remove failed
constexpr AIErr kPresetOpenErr = '!oPn';  // a file cannot be opened
constexpr AIErr kNoDefaultSettingsErr = 'InvI'; // the shipped folder does not exist
constexpr AIErr kPresetEndOfFileErr = '!eOF';   // the file ended before the block asked for
constexpr AIErr kPresetFolderCanceledErr = '!sGf'; // the folder dialog was cancelled
constexpr AIErr kPresetExportTargetErr = '!tgt';   // the export folder's file lacks the current banner
constexpr AIErr kPresetImportFileErr = '!imP';     // the import file fails its checks
constexpr AIErr kPresetExportFileErr = '!exP';     // the export target's inner name differs or cannot be read
constexpr AIErr kPresetSameFileErr = 'spSt';       // import or export between a file and itself

// 0 when the file begins (after an optional UTF-8 byte-order mark) with either banner; -1 for
// another or a short head, '!oPn' when it cannot be opened. Records the banner kind found in
// the globals block (1 current, 17 any other 70-byte head).
AIErr checkPresetFile(const char* path);

// The banner check's findings, for the callers that must tell a file that is not a preset file
// (which may be replaced) from one that could not be read just now (which may not).
enum class PresetBannerCheck { Valid, CannotOpen, CannotRead, Invalid };
PresetBannerCheck checkPresetBanner(const char* path);

// Path of the shipped folder beside the plug-in file, with a trailing "/", into `path` (room
// for kMaxPresetPathBytes + 1); 'InvI' when the folder does not exist.
AIErr getPresetDefaultSettingsFolderPath(SPPluginRef plugin, const char* folderName, char* path);

// Fills userSettingsPath in the globals block and makes the folder (mode 0775) when its probe
// file is missing or invalid; `created` tells whether the probe failed. A folder that cannot be
// made shows "Preset Folder Error! ..." and answers -1. The name, path and flag arguments are
// unused.
AIErr getPresetFolderPath(SPPluginRef plugin, const char* folderName, char* path, ai::uint8 flag,
                          ai::uint8* created);

// Copies each shipped preset file into the user folder unless a valid copy is there; a shipped
// file that fails the banner check clears supportFiles_f and stops the copying.
AIErr setupPresetFolder(SPPluginRef plugin, const char* shippedFolder, const char* userFolder);

// The name under which a user file that failed the banner check is kept when a new file takes
// its place, for the n-th attempt (0 first): "<file>.bak", then "<file>.bak1", ...
constexpr char kInvalidPresetBackupSuffix[] = ".bak";
// The name of the temporary file a copy is written to before it replaces the user file.
constexpr char kPresetCopyTempSuffix[] = ".new";

// Writes `length` bytes as the whole new content of the file at `path`: into the temporary file
// first, then, once that is whole, in place of the file. A file already there (one that failed
// the banner check) is kept under a backup name. Any failure leaves the old file as it was under
// one of its names; -1 then.
AIErr replacePresetFileKeepingOld(const char* path, const char* text, std::size_t length);

// Joins a folder path and a file name with one "/" into `out` (room for kMaxPresetPathBytes + 1
// bytes); false, with `out` empty, when the folder is empty or the path would be too long.
bool joinPresetPath(const char* folder, const char* name, char* out);
// Whether anything exists at the path.
bool presetPathExists(const char* path);
// Whether two paths name the same file: the same text, or both existing and one file (links and
// other spellings of one path included).
bool isSamePresetFile(const char* a, const char* b);
