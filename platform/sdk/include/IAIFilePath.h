// ai::FilePath: the kit's owner of one host file path (AIFilePathRef).
//
// The path lives in the host (AIFilePathSuite, through sAIFilePath); this class makes it on
// construction, disposes of it on destruction and copies it deeply. Every host failure throws
// ai::Error with the host's code (a bad component, for example, answers 'PARM'). Exists() looks
// at the disk at the moment of the call. GetInternal() hands the path to suite operations that
// read it or fill it in (FindFolder, GetDirectoryDialog).
#pragma once

#include "AITypes.h"
#include "IAIError.h"
#include "IAIUnicodeString.h"

namespace ai {

class FilePath {
public:
    FilePath(); // empty
    explicit FilePath(const ai::UnicodeString& posixPath);
    explicit FilePath(const SPPlatformFileSpec& spec);
    FilePath(const FilePath& other);
    FilePath(FilePath&& other) noexcept;
    FilePath& operator=(const FilePath& other);
    FilePath& operator=(FilePath&& other) noexcept;
    ~FilePath();

    void Set(const ai::UnicodeString& posixPath);

    // Appends one component (no "/" in it); answers *this for chaining.
    FilePath& AddComponent(const ai::UnicodeString& component);
    // Drops the last component; at the root the host answers 'PARM' (thrown).
    FilePath& RemoveComponent();
    FilePath& AddExtension(const ai::UnicodeString& extension);

    ai::UnicodeString GetFileName(bool withExtension = true) const;
    // The full POSIX path, no trailing "/".
    ai::UnicodeString GetFullPath() const;
    // A "file://" URL, percent-encoded.
    ai::UnicodeString GetAsURL(bool displayName = false) const;

    bool Exists(bool* isFolder = nullptr) const;
    bool IsDirectory() const;

    AIFilePathRef GetInternal() const { return fPath; }

private:
    AIFilePathRef fPath = nullptr; // null only after a move
};

} // namespace ai
