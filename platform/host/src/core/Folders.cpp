// "AI Folders Suite": the host's folders, under the run's root.
//
// Only type 16, the user's host settings folder, is known: <root>/Folders/16/. It is made when
// asked to create it; absent and not created answers 'FNF '. Other types answer 'PARM'. The path
// is written into the caller's file path through the file path suite.
#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "HostText.h"
#include "SuiteRegistry.h"

#include <system_error>

namespace khost {

namespace {

AIErr FindFolder(ai::int32 type, AIBoolean createFolder, AIFilePathRef folder)
{
    if (AIErr e = injectedFault("AIFolders.FindFolder"))
        return e;
    if (folder == nullptr || type != kAIUserSettingsFolderType)
        return kBadParameterErr;
    const std::filesystem::path dir = state().root / "Folders" / std::to_string(type);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (!createFolder)
            return kFolderNotFoundErr;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            logError("folder " + dir.string() + " could not be made: " + ec.message());
            return kFolderNotFoundErr;
        }
    }
    return filePathSetUtf8(folder, dir.string());
}

const AIFoldersSuite kFoldersSuite = {&FindFolder};

KH_SUITE(kAIFoldersSuite, (SuiteVersions{1004, 1005, 1005, 1005}), &kFoldersSuite);

} // namespace

} // namespace khost
