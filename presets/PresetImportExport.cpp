// Import and export between preset files (see the header).
#include "presets/PresetImportExport.h"

#include "core/ErrorReport.h"
#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "presets/PresetData.h"
#include "presets/PresetName.h"
#include "presets/ScratchBlock.h"

#include "IAIFilePath.h"
#include "IAIUnicodeString.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Shows the folder dialog and answers the chosen folder's full path.
AIErr chooseFolder(ai::uint8 import, std::string* folder)
{
    // The file path and Unicode string classes can throw ai::Error, so the catch below turns that
    // into a plain code and callers only have to test an AIErr.
    try {
        // The dialog opens where the last one ended; without a remembered folder, at the root.
        if (!g->importExportFolder)
            g->importExportFolder = new ai::FilePath(ai::UnicodeString("/"));
        const ai::UnicodeString title(import ? kImportFolderTitle : kExportFolderTitle);
        AIErr err = sAIUser->GetDirectoryDialog(title.getInternal(), g->importExportFolder->GetInternal());
        // The host's cancel code becomes the store's own, which selectImportExportFile tests for
        // so that a cancelled dialog raises no message.
        if (err == kCanceledErr)
            return kPresetFolderCanceledErr;
        if (err)
            return err;
        *folder = g->importExportFolder->GetFullPath().as_UTF8();
    } catch (const ai::Error& e) {
        return e.code();
    }
    return kNoErr;
}

// Empties `path` first, so a cancelled dialog leaves an empty string rather than stale text, then
// joins the chosen folder and `fileName` and checks the resulting file.
AIErr selectFile(char* path, const char* fileName, ai::uint8 import)
{
    path[0] = '\0';
    std::string folder;
    if (AIErr err = chooseFolder(import, &folder))
        return err;
    if (!joinPresetPath(folder.c_str(), fileName, path))
        return kPresetOpenErr;
    const AIErr check = checkPresetFile(path);
    // The check's result is dropped for an import because preProcess_importPresetData checks the
    // file again and answers with its own code.
    if (import)
        return kNoErr;
    if (check)
        return check;
    // A file that passed the check can still hold another banner kind; an export only goes on with
    // the current one.
    return g->presetBannerKind == kCurrentBannerKind ? kNoErr : kPresetExportTargetErr;
}

// Whether the file's inner name is `fileName`.
bool innerNameIs(const char* path, const char* fileName)
{
    // Room for the longest stored name, 255 bytes, and its NUL.
    char inner[kMaxStoredNameBytes + 1];
    return getInnerPresetFileName(path, inner) == kNoErr && std::strcmp(inner, fileName) == 0;
}

} // namespace

AIErr selectImportExportFile(SPPluginRef, char* path, const char* fileName, ai::uint8 import)
{
    const AIErr err = selectFile(path, fileName, import);
    if (err != kNoErr && err != kPresetFolderCanceledErr)
        zlk::report_error(err);
    return err;
}

AIErr preProcess_importPresetData(ImportFileSpecs* specs, const char* importPath, const char* fileName,
                                  const ai::int16* freeSlots)
{
    // The length test comes first: it is also what lets the path fit specs->src in the copy below.
    if (std::strlen(importPath) > kMaxPresetPathBytes || checkPresetFile(importPath) != kNoErr)
        return kPresetImportFileErr;
    char own[kMaxPresetPathBytes + 1];
    if (AIErr err = getPresetFileSpec(nullptr, fileName, own))
        return err;
    // Tested before the inner name, since the own file could pass that test and would then be
    // imported into itself.
    if (isSamePresetFile(importPath, own))
        return kPresetSameFileErr;
    if (!innerNameIs(importPath, fileName))
        return kPresetImportFileErr;
    // Both paths fit: each is at most kMaxPresetPathBytes long.
    std::memcpy(specs->src, importPath, std::strlen(importPath) + 1);
    specs->srcVersion = kImportSourceVersion;
    std::memcpy(specs->dst, own, std::strlen(own) + 1);
    // The count is copied, so a later change to *freeSlots does not reach the import state.
    specs->importMax = *freeSlots;
    return kNoErr;
}

AIErr exportPresetData(SPPluginRef plugin, const char* targetPath, const char* fileName, ai::int16 presetIndex)
{
    char own[kMaxPresetPathBytes + 1];
    if (AIErr err = getPresetFileSpec(plugin, fileName, own))
        return err;
    if (isSamePresetFile(targetPath, own))
        return kPresetSameFileErr;
    if (!innerNameIs(targetPath, fileName))
        return kPresetExportFileErr;
    // Freed by its destructor on each return below, so no path needs its own cleanup.
    ScratchBlock block(kPresetBlockDataBytes, "blockData");
    if (block.error())
        return block.error();
    const AIErr err = readBlockData(own, block.data(), presetIndex);
    if (err == kPresetEndOfFileErr)
        return kNoErr; // nothing to export
    if (err)
        return err;
    // An empty block counts as nothing to export, so the target file is left untouched and the
    // caller sees success.
    if (!block.data()[0])
        return kNoErr;
    return appendBlockData(targetPath, block.data());
}
