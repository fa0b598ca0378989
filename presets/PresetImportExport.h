// Importing presets from, and exporting them to, the same-named preset file of another folder.
//
// The user chooses a folder; the store forms the path of the file there that has the own file's
// name and checks it: an import file must carry a banner and the own file's inner name, an
// export target the current banner and the own file's inner name, and neither may be the own
// file itself (also under another spelling of its path). Blocks travel unconverted; the preset
// controller converts a template-banner (Shift-JIS) import.
#pragma once

#include "AITypes.h"

#include "presets/PresetFolders.h"

#include <cstddef>

// A path of the import state, with its NUL.
constexpr std::size_t kImportPathBytes = kMaxPresetPathBytes + 2;
// The source version every import state records.
constexpr ai::int16 kImportSourceVersion = 4;

// The state of one import, filled by preProcess_importPresetData and read by the import dialog
// and importPresetToFile.
struct ImportFileSpecs {
    char src[kImportPathBytes]; // the import file
    ai::int16 srcVersion;
    char dst[kImportPathBytes]; // the own preset file
    ai::int16 importMax;        // free preset slots of the own file
};

// The folder dialog's titles.
constexpr char kImportFolderTitle[] = "Select the folder including the files.";
constexpr char kExportFolderTitle[] = "Select the folder 'Kelvara2 User Settings' including the files.";

// Asks for a folder (starting at, and remembering, the globals block's importExportFolder) and
// forms the path of the file `fileName` in it into `path` (room for kMaxPresetPathBytes + 1).
// '!sGf' when cancelled (not shown). Import: 0 whatever the file is (its own check follows).
// Export: the banner check's code, or '!tgt' when the file holds the template banner. Every other
// failure is shown with zlk::report_error before it is answered.
AIErr selectImportExportFile(SPPluginRef plugin, char* path, const char* fileName, ai::uint8 import);

// Validates an import file and fills the import state: '!imP' unless it passes the banner check
// and its inner name is `fileName`; 'spSt' when it is the own file.
AIErr preProcess_importPresetData(ImportFileSpecs* specs, const char* importPath, const char* fileName,
                                  const ai::int16* freeSlots);

// Appends the own file's block at the preset index to the target file: 'spSt' when the target
// is the own file, '!exP' unless its inner name is `fileName`, 0 without a change when the own
// file has no such block.
AIErr exportPresetData(SPPluginRef plugin, const char* targetPath, const char* fileName, ai::int16 presetIndex);
