/*
 * Forwards path operations to the host's file path suite and turns each non-zero answer into a
 * thrown ai::Error. Constructors obtain a host path and fill it before the object owns it; the
 * destructor gives it back. Text goes in as UTF-8 and comes out through a fresh UnicodeString that
 * the host fills.
 */
#include "IAIFilePath.h"

#include "KitSuites.h"

#include <utility>

namespace ai {

namespace {

const AIFilePathSuite& suite()
{
    // Checked on every call, so a missing suite becomes a 'SUI?' exception instead of a null
    // dereference.
    if (sAIFilePath == nullptr)
        throw Error(kSuiteNotFoundErr);
    return *sAIFilePath;
}

AIFilePathRef newPath()
{
    AIFilePathRef p = nullptr;
    check_ai_error(suite().NewFilePath(&p));
    // A zero code with no path still counts as failure, so callers of newPath() get a non-null
    // reference or an exception.
    if (p == nullptr)
        throw Error(kCantHappenErr);
    return p;
}

// Runs a setter on a fresh path, disposing of it when the setter fails.
template <class Fn>
AIFilePathRef newPathWith(Fn&& fill)
{
    AIFilePathRef p = newPath();
    if (AIErr err = fill(p)) {
        // The throw leaves a FilePath constructor before the object exists, so its destructor
        // won't run and the path must be disposed of here.
        suite().DisposeFilePath(p);
        throw Error(err);
    }
    return p;
}

} // namespace

FilePath::FilePath() : fPath(newPath()) {}

FilePath::FilePath(const UnicodeString& posixPath)
    : fPath(newPathWith([&](AIFilePathRef p) { return suite().SetFromUTF8(p, posixPath.as_UTF8().c_str()); }))
{
}

FilePath::FilePath(const SPPlatformFileSpec& spec)
    : fPath(newPathWith([&](AIFilePathRef p) { return suite().SetFromPlatformSpec(p, &spec); }))
{
}

FilePath::FilePath(const FilePath& other)
    : fPath(newPathWith([&](AIFilePathRef p) { return suite().Copy(p, other.fPath); }))
{
}

FilePath::FilePath(FilePath&& other) noexcept : fPath(std::exchange(other.fPath, nullptr)) {}

FilePath& FilePath::operator=(const FilePath& other)
{
    if (this != &other) {
        // A moved-from target holds no host path, so it needs a new one before Copy can fill it.
        if (fPath == nullptr)
            fPath = newPath();
        check_ai_error(suite().Copy(fPath, other.fPath));
    }
    return *this;
}

FilePath& FilePath::operator=(FilePath&& other) noexcept
{
    // Swapping hands this object's old path to other, whose destructor disposes of it later.
    std::swap(fPath, other.fPath);
    return *this;
}

FilePath::~FilePath()
{
    // Tests the pointer directly rather than through suite(), which could throw out of a
    // destructor.
    if (fPath && sAIFilePath)
        sAIFilePath->DisposeFilePath(fPath);
}

void FilePath::Set(const UnicodeString& posixPath)
{
    if (fPath == nullptr)
        fPath = newPath();
    check_ai_error(suite().SetFromUTF8(fPath, posixPath.as_UTF8().c_str()));
}

FilePath& FilePath::AddComponent(const UnicodeString& component)
{
    check_ai_error(suite().AddComponent(fPath, component.as_UTF8().c_str()));
    return *this;
}

FilePath& FilePath::RemoveComponent()
{
    check_ai_error(suite().RemoveComponent(fPath));
    return *this;
}

FilePath& FilePath::AddExtension(const UnicodeString& extension)
{
    check_ai_error(suite().AddExtension(fPath, extension.as_UTF8().c_str()));
    return *this;
}

UnicodeString FilePath::GetFileName(bool withExtension) const
{
    UnicodeString out;
    check_ai_error(suite().GetFileName(fPath, withExtension, out.getInternal()));
    return out;
}

UnicodeString FilePath::GetFullPath() const
{
    UnicodeString out;
    check_ai_error(suite().GetFullPath(fPath, out.getInternal()));
    return out;
}

UnicodeString FilePath::GetAsURL(bool displayName) const
{
    UnicodeString out;
    check_ai_error(suite().GetAsURL(fPath, displayName, out.getInternal()));
    return out;
}

bool FilePath::Exists(bool* isFolder) const
{
    AIBoolean exists = false, folder = false;
    check_ai_error(suite().Exists(fPath, &exists, &folder));
    // A path that doesn't exist is reported as no folder, whatever the host wrote to folder.
    if (isFolder)
        *isFolder = exists && folder;
    return exists;
}

bool FilePath::IsDirectory() const
{
    bool folder = false;
    return Exists(&folder) && folder;
}

} // namespace ai
