// Start-up's preset folders: finding them, making the user folder, copying the shipped files;
// the banner check and the path helpers the whole store shares.
#include "presets/PresetFolders.h"

#include "core/HostAlert.h"
#include "core/KelvaraGlobals.h"
#include "core/KelvaraSuites.h"
#include "presets/PresetFileOps.h"
#include "presets/ScratchBlock.h"

#include "IAIFilePath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Locates the shipped and user preset folders at start-up and fills the user one from the shipped
// one. getPresetFolderPath leaves the user folder's path in the globals block; setupPresetFolder
// is given both folders and checks, reads and installs one file at a time. Both judge files
// through checkPresetFile, which also overwrites the banner kind in the globals block, so that
// field describes the last file whose full head was read. File contents go through the store's
// operation table, while tests for existence, folders and identity call stat directly.
const char* const gPresetFileName[] = {
    "Kelvara2_PST_SmartRoundEffect.txt", "Kelvara2_PST_BlowEffect.txt", "Kelvara2_PST_BlurredPathPG.txt",
    "Kelvara2_PST_RotateMirrorPG.txt",   "Kelvara2_PST_WallpaperPG.txt", "",
};

namespace {

constexpr unsigned char kUTF8ByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr std::size_t kByteOrderMarkBytes = sizeof(kUTF8ByteOrderMark);
constexpr mode_t kUserFolderMode = 0775;
// How many backup names are tried for an invalid user file before it is left where it is.
constexpr int kMaxBackupNames = 100;

// Adds a slash just where the folder lacks one: "a" and "a/" joined with "b" both give "a/b". An
// empty folder would give "/b", a path at the root, which is why joinPresetPath refuses one
// beforehand.
std::string joinPath(const char* folder, const char* name)
{
    std::string path = folder;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    return path;
}

bool isFolder(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Closes a file of the store's table when the scope ends.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file)
            presetFileOps().close(file, false);
    }
};

// Reads up to `size` bytes into `bytes`; false on a read error.
bool readSome(std::FILE* file, void* bytes, std::size_t size, std::size_t* got)
{
    return presetFileOps().read(file, bytes, size, got);
}

// Reads a whole shipped file into `buffer` (room for `capacity` bytes and a terminator);
// -1 when it could not be read to its end or does not fit.
AIErr readWholeFile(std::FILE* file, char* buffer, std::size_t capacity, std::size_t* length)
{
    std::size_t got = 0;
    // One read may deliver less than was asked for, so reading goes on until the buffer is full or
    // a read yields 0 bytes.
    while (got < capacity) {
        std::size_t more = 0;
        if (!readSome(file, buffer + got, capacity - got, &more))
            return kPresetFailedErr;
        if (more == 0)
            break;
        got += more;
    }
    // A full buffer means either an exact fit or a longer file, and trying for one more byte tells
    // them apart. With a capacity of 327679, a file of 327679 bytes passes and one of 327680
    // fails.
    if (got == capacity) {
        char extra;
        std::size_t more = 0;
        if (!readSome(file, &extra, 1, &more) || more != 0)
            return kPresetFailedErr; // larger than a shipped preset file may be: never copy a part
    }
    buffer[got] = '\0';
    *length = got;
    return kNoErr;
}

// Writes `length` bytes to a new file at `path`, on the disk when it answers 0; -1 when it
// cannot be made or written whole.
AIErr writeNewFile(const std::string& path, const char* text, std::size_t length)
{
    std::FILE* file = presetFileOps().open(path.c_str(), "wb");
    if (!file)
        return kPresetFailedErr;
    bool ok = presetFileOps().write(file, text, length);
    // The close stands before && so that the file is closed after a failed write too.
    ok = presetFileOps().close(file, true) && ok;
    return ok ? kNoErr : kPresetFailedErr;
}

// A free name beside `path` for keeping an invalid user file; empty when none is free.
std::string freeBackupName(const std::string& path)
{
    // The suffixes tried are ".bak", then ".bak1" up to ".bak99"; existing backups are passed
    // over, not overwritten.
    for (int n = 0; n < kMaxBackupNames; ++n) {
        std::string name = path + kInvalidPresetBackupSuffix;
        if (n > 0)
            name += std::to_string(n);
        if (!presetPathExists(name.c_str()))
            return name;
    }
    return {};
}

} // namespace

bool joinPresetPath(const char* folder, const char* name, char* out)
{
    out[0] = '\0';
    if (!folder || !folder[0])
        return false;
    const std::string path = joinPath(folder, name);
    // A path of exactly 1023 bytes is accepted, and its terminator then fills the last of the 1024
    // bytes in `out`.
    if (path.size() > kMaxPresetPathBytes)
        return false;
    std::memcpy(out, path.c_str(), path.size() + 1);
    return true;
}

bool presetPathExists(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}

bool isSamePresetFile(const char* a, const char* b)
{
    if (std::strcmp(a, b) == 0)
        return true;
    struct stat sa, sb;
    // Inode numbers are unique just within one device, so both numbers must match. If either path
    // cannot be examined, differing texts count as different files.
    return ::stat(a, &sa) == 0 && ::stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

AIErr replacePresetFileKeepingOld(const char* path, const char* text, std::size_t length)
{
    const std::string userPath = path;
    const std::string temp = userPath + kPresetCopyTempSuffix;
    const PresetFileOps& ops = presetFileOps();
    // The new text is complete under its temporary name before the existing file is touched, so a
    // failure up to here costs nothing but the temporary file.
    if (AIErr err = writeNewFile(temp, text, length)) {
        ops.remove(temp.c_str());
        return err;
    }
    std::string backup;
    if (presetPathExists(userPath.c_str())) {
        backup = freeBackupName(userPath);
        // The old file must be moved aside before the second rename, which would otherwise replace
        // it and leave no backup.
        if (backup.empty() || !ops.rename(userPath.c_str(), backup.c_str())) {
            ops.remove(temp.c_str());
            return kPresetFailedErr;
        }
    }
    if (!ops.rename(temp.c_str(), userPath.c_str())) {
        // An empty backup name means there was no old file, so there is nothing to put back.
        if (!backup.empty())
            ops.rename(backup.c_str(), userPath.c_str());
        ops.remove(temp.c_str());
        return kPresetFailedErr;
    }
    return kNoErr;
}

PresetBannerCheck checkPresetBanner(const char* path)
{
    std::FILE* file = presetFileOps().open(path, "rb");
    if (!file)
        return PresetBannerCheck::CannotOpen;
    FileCloser closer{file};

    // The mark is optional: without it, the three bytes read begin the banner.
    char head[kByteOrderMarkBytes + kPresetBannerBytes];
    std::size_t got = 0;
    if (!readSome(file, head, kByteOrderMarkBytes, &got))
        return PresetBannerCheck::CannotRead;
    std::size_t bannerAt = 0;
    if (got == kByteOrderMarkBytes && std::memcmp(head, kUTF8ByteOrderMark, kByteOrderMarkBytes) == 0) {
        bannerAt = kByteOrderMarkBytes;
        // The mark does not count towards the banner. With it, 70 bytes are still to be read,
        // starting at offset 3; without it, the 3 bytes already read count and 67 remain.
        got = 0;
    }
    std::size_t have = got;
    while (have < kPresetBannerBytes) {
        std::size_t more = 0;
        if (!readSome(file, head + bannerAt + have, kPresetBannerBytes - have, &more))
            return PresetBannerCheck::CannotRead;
        if (more == 0)
            return PresetBannerCheck::Invalid; // a short head is no banner
        have += more;
    }
    const char* banner = head + bannerAt;
    if (std::memcmp(banner, kCurrentPresetBanner, kPresetBannerBytes) == 0) {
        g->presetBannerKind = kCurrentBannerKind;
        return PresetBannerCheck::Valid;
    }
    g->presetBannerKind = kTemplateBannerKind;
    return std::memcmp(banner, kTemplatePresetBanner, kPresetBannerBytes) == 0 ? PresetBannerCheck::Valid
                                                                                : PresetBannerCheck::Invalid;
}

AIErr checkPresetFile(const char* path)
{
    switch (checkPresetBanner(path)) {
    case PresetBannerCheck::Valid:
        return kNoErr;
    case PresetBannerCheck::CannotOpen:
        return kPresetOpenErr;
    case PresetBannerCheck::CannotRead:
    case PresetBannerCheck::Invalid:
        break;
    }
    return kPresetFailedErr;
}

AIErr getPresetDefaultSettingsFolderPath(SPPluginRef plugin, const char* folderName, char* path)
{
    SPPlatformFileSpec spec{};
    if (AIErr err = sSPPlugins->GetPluginFileSpecification(plugin, &spec))
        return err;
    // Forces a terminator inside the array, so that building the string cannot run past its end.
    spec.path[sizeof(spec.path) - 1] = '\0';
    std::string folder = spec.path;
    // Trailing slashes must go first, or the search below would find one of them instead of the
    // slash before the plug-in's own name. "/a/p/" becomes "/a/p", is cut to "/a/", and the folder
    // name is then added beside "p", not inside it.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::size_t slash = folder.rfind('/');
    if (slash == std::string::npos)
        return kNoDefaultSettingsErr;
    folder.erase(slash + 1);
    folder += folderName;
    if (!isFolder(folder))
        return kNoDefaultSettingsErr;
    folder += '/';
    if (folder.size() > kMaxPresetPathBytes)
        return kNoDefaultSettingsErr;
    std::memcpy(path, folder.c_str(), folder.size() + 1);
    return kNoErr;
}

AIErr getPresetFolderPath(SPPluginRef, const char*, char*, ai::uint8, ai::uint8* created)
{
    *created = 0;
    std::string hostPath;
    // Failures of the path class arrive as exceptions; they are turned into result codes here so
    // that callers see a single kind of error.
    try {
        ai::FilePath hostFolder;
        if (AIErr err = sAIFolders->FindFolder(kAIUserSettingsFolderType, false, hostFolder.GetInternal()))
            return err;
        hostPath = hostFolder.GetFullPath().as_UTF8();
    } catch (const ai::Error& e) {
        return e.code();
    }
    if (hostPath.empty())
        return kPresetFailedErr;

    std::string folder = joinPath(hostPath.c_str(), kUserSettingsFolderName) + "/";
    int folderErrno = 0;
    // The comparison includes equality because the terminator needs one more byte than the path's
    // length.
    if (folder.size() >= sizeof(g->userSettingsPath)) {
        folderErrno = ENAMETOOLONG;
    } else {
        std::memcpy(g->userSettingsPath, folder.c_str(), folder.size() + 1);
        // A valid probe file proves that the folder exists, so nothing is made and `created` stays
        // 0.
        if (checkPresetFile(joinPath(g->userSettingsPath, kProbePresetFileName).c_str()) == kNoErr)
            return kNoErr;
        *created = 1;
        // EEXIST is the case of a folder that is present while its probe file is missing or
        // invalid; the path stays in the globals block then.
        if (::mkdir(folder.c_str(), kUserFolderMode) == 0 || errno == EEXIST)
            return kNoErr;
        // errno is saved at once, since later calls may change it before the message is built.
        folderErrno = errno;
        g->userSettingsPath[0] = '\0';
    }

    char message[kMaxPresetPathBytes + 64];
    std::snprintf(message, sizeof(message), "Preset Folder Error! \n%s \n[errno:%d]", hostPath.c_str(), folderErrno);
    kv::showMessageAlert(message);
    return kPresetFailedErr;
}

AIErr setupPresetFolder(SPPluginRef, const char* shippedFolder, const char* userFolder)
{
    ScratchBlock copy(kShippedPresetCopyBytes, "buffer");
    if (copy.error())
        return copy.error();

    // The loop stops at the first name without characters, so the list must keep such an entry at
    // its end.
    for (const char* const* name = gPresetFileName; **name; ++name) {
        std::string shippedPath = joinPath(shippedFolder, *name);
        if (AIErr err = checkPresetFile(shippedPath.c_str())) {
            g->supportFiles_f = 0;
            return err;
        }
        std::FILE* shipped = presetFileOps().open(shippedPath.c_str(), "rb");
        if (!shipped)
            continue;
        std::size_t length = 0;
        AIErr err;
        {
            // The inner scope closes the shipped file as soon as it is read, before the user's
            // file is dealt with, and on a failed read as well.
            FileCloser closer{shipped};
            // One byte of the block is held back for the terminator that readWholeFile adds and
            // strlen relies on.
            err = readWholeFile(shipped, copy.data(), kShippedPresetCopyBytes - 1, &length);
        }
        if (err)
            return err;

        std::string userPath = joinPath(userFolder, *name);
        // A user file with a valid banner is left as it is, whatever presets it holds, so running
        // this again does not undo the user's changes.
        if (checkPresetFile(userPath.c_str()) == kNoErr)
            continue;
        // The shipped text ends at its first NUL, if it holds one.
        length = std::strlen(copy.data());
        // A failure ends the loop, but files installed in earlier rounds stay in place and pass
        // the check above on the next run.
        if (AIErr writeErr = replacePresetFileKeepingOld(userPath.c_str(), copy.data(), length))
            return writeErr;
    }
    return kNoErr;
}
