// NSFileManager and NSFileHandle over POSIX files.
#include "Internal.h"
#include "appkit/Foundation.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace appkit;

// Wraps POSIX paths and descriptors: existence checks, whole-file writes, a handle for writing in
// place, and two helpers for resolving and reading a path. A handle owns its descriptor from
// opening until closeFile() or dealloc(), with fd_ at -1 meaning closed. Opening and file-manager
// failures come back as null or NO, while a failed write or use after closing goes to
// reportError().
NS_IMPLEMENT_CLASS(NSFileManager);
NS_IMPLEMENT_CLASS(NSFileHandle);

namespace appkit::detail {

std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

bool readFile(const std::string& path, std::string& bytes)
{
    struct stat st{};
    // Only regular files pass, so a directory is refused before a stream is opened on it; bytes
    // stays untouched on each false return.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    bytes = buffer.str();
    return true;
}

}  // namespace appkit::detail

NSFileManager* NSFileManager::defaultManager()
{
    static NSFileManager* manager = [] {
        NSFileManager* m = alloc();
        m->appkitMakeImmortal();
        return m;
    }();
    return manager;
}

BOOL NSFileManager::fileExistsAtPath(NSString* path) const { return fileExistsAtPath(path, nullptr); }

BOOL NSFileManager::fileExistsAtPath(NSString* path, BOOL* isDirectory) const
{
    struct stat st{};
    if (!path || ::stat(path->UTF8String(), &st) != 0) return NO;
    // Written only when the path exists. stat follows links, so a link to a directory counts as
    // one.
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return YES;
}

BOOL NSFileManager::createFileAtPath(NSString* path, NSData* contents, NSDictionary*)
{
    if (!path) return NO;
    int fd = ::open(path->UTF8String(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return NO;
    bool ok = true;
    if (contents) {
        const char* p = static_cast<const char*>(contents->bytes());
        NSUInteger left = contents->length();
        // write may accept fewer bytes than asked, so the loop moves on by what was taken.
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n <= 0) {
                ok = false;
                break;
            }
            p += n;
            left -= static_cast<NSUInteger>(n);
        }
    }
    // close comes first in the expression, so the descriptor is closed even when a write failed.
    ok = ::close(fd) == 0 && ok;
    return ok;
}

Ref<NSFileHandle> NSFileHandle::fileHandleForWritingAtPath(NSString* path)
{
    if (!path) return nullptr;
    // Neither creates nor truncates: a missing file gives null, and writing 3 bytes over a 10-byte
    // file leaves the last 7 as they were.
    int fd = ::open(path->UTF8String(), O_WRONLY);
    if (fd < 0) return nullptr;
    NSFileHandle* h = alloc();
    h->fd_ = fd;
    return adopt(h);
}

void NSFileHandle::writeData(NSData* data)
{
    if (fd_ < 0) {
        detail::reportError("writeData on a closed file handle");
        return;
    }
    if (!data) return;
    const char* p = static_cast<const char*>(data->bytes());
    NSUInteger left = data->length();
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n <= 0) {
            detail::reportError("writeData failed after " + std::to_string(data->length() - left) + " of " +
                                std::to_string(data->length()) + " bytes");
            return;
        }
        p += n;
        left -= static_cast<NSUInteger>(n);
    }
}

void NSFileHandle::synchronizeFile()
{
    if (fd_ < 0) {
        detail::reportError("synchronizeFile on a closed file handle");
        return;
    }
    ::fsync(fd_);
}

void NSFileHandle::closeFile()
{
    if (fd_ < 0) {
        detail::reportError("closeFile on a closed file handle");
        return;
    }
    ::close(fd_);
    fd_ = -1;
}

void NSFileHandle::dealloc()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    super::dealloc();
}
