// "AI File Path Suite": the paths behind the kit's ai::FilePath.
//
// Choices where the plug-in left room:
// - RemoveComponent at the root ("/") or on an empty path, and AddComponent or AddExtension with
//   a null or empty name or one holding "/", answer 'PARM' and change nothing; AddExtension has no
//   file name to extend at the root either. A leading "." of an extension is not doubled.
// - GetFileName without the extension cuts at the last "." that is not the name's first
//   character (".hidden" keeps its name); the root's file name is empty.
// - Exists looks at the disk at the call; isFolder may be null. GetAsURL ignores displayName:
//   there is one form, "file://" and the percent-encoded path.
// - A platform specification's path must end within its 1024 bytes, else 'PARM'.
#include "services/FilePaths.h"

#include "services/Strings.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unordered_map>

namespace khost {
namespace {

// Ids are handed out from the value after this one, so the first path is 0x4650'0000'0001 and a
// null handle (id 0) is never found.
constexpr std::uint64_t kPathIdBase = 0x4650'0000'0000ull;

// `last` only goes up and disposal does not lower it, so a disposed id stays unknown instead of
// naming a newer path.
struct PathStore {
    std::unordered_map<std::uint64_t, std::string> paths;
    std::uint64_t last = kPathIdBase;
};

PathStore& store() { return state().ext<PathStore>(); }

// The handle is never dereferenced: its numeric value is the key, so a stale or foreign one gives
// null instead of a bad read. The answer points into the map, where it survives insertions but not
// the erasing of its own entry.
std::string* lookup(AIFilePathRef p)
{
    auto& paths = store().paths;
    const auto it = paths.find(reinterpret_cast<std::uintptr_t>(p));
    return it == paths.end() ? nullptr : &it->second;
}

bool isRoot(const std::string& p) { return p == "/"; }

bool validName(const char* name) { return name && *name && !std::strchr(name, '/'); }

// The last component's start.
std::size_t nameStart(const std::string& p)
{
    // "/a/b.txt" has its last slash at 2, so the name starts at 3. For "/" the start is 1, the
    // string's size, which substr accepts and turns into an empty name.
    const std::size_t slash = p.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

AIErr NewFilePath(AIFilePathRef* path)
{
    if (AIErr e = injectedFault("AIFilePath.NewFilePath"))
        return e;
    if (!path)
        return kBadParameterErr;
    PathStore& st = store();
    const std::uint64_t id = ++st.last;
    st.paths.emplace(id, std::string());
    *path = reinterpret_cast<AIFilePathRef>(static_cast<std::uintptr_t>(id));
    return kNoErr;
}

AIErr DisposeFilePath(AIFilePathRef path)
{
    if (AIErr e = injectedFault("AIFilePath.DisposeFilePath"))
        return e;
    return store().paths.erase(reinterpret_cast<std::uintptr_t>(path)) ? kNoErr : kBadHandleErr;
}

AIErr Copy(AIFilePathRef dst, AIFilePathRef src)
{
    if (AIErr e = injectedFault("AIFilePath.Copy"))
        return e;
    std::string* d = lookup(dst);
    const std::string* s = lookup(src);
    // Both handles are checked before anything is written, so a bad source leaves the destination
    // as it was.
    if (!d || !s)
        return kBadHandleErr;
    if (d != s)
        *d = *s;
    return kNoErr;
}

AIErr SetFromPlatformSpec(AIFilePathRef path, const SPPlatformFileSpec* spec)
{
    if (AIErr e = injectedFault("AIFilePath.SetFromPlatformSpec"))
        return e;
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    if (!spec)
        return kBadParameterErr;
    // The array may hold no terminator, so the search is bounded by its size. Building the view
    // from the bare pointer could read past the array; here the length is the distance to the
    // terminator found.
    const void* end = std::memchr(spec->path, '\0', sizeof spec->path);
    if (!end)
        return kBadParameterErr;
    *p = normalizedPath(std::string_view(spec->path, static_cast<const char*>(end) - spec->path));
    return kNoErr;
}

AIErr SetFromUTF8(AIFilePathRef path, const char* posixPath)
{
    if (AIErr e = injectedFault("AIFilePath.SetFromUTF8"))
        return e;
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    if (!posixPath)
        return kBadParameterErr;
    *p = normalizedPath(posixPath);
    return kNoErr;
}

AIErr RemoveComponent(AIFilePathRef path)
{
    if (AIErr e = injectedFault("AIFilePath.RemoveComponent"))
        return e;
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    if (p->empty() || isRoot(*p))
        return kBadParameterErr;
    // "/a/b" has its slash at 2 and becomes "/a". "/a" has it at 0, where one character is kept so
    // that the answer is "/" and not an empty path. A relative "a" has none and becomes empty.
    const std::size_t slash = p->rfind('/');
    if (slash == std::string::npos)
        p->clear();
    else
        p->resize(slash == 0 ? 1 : slash);
    return kNoErr;
}

AIErr AddComponent(AIFilePathRef path, const char* component)
{
    if (AIErr e = injectedFault("AIFilePath.AddComponent"))
        return e;
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    if (!validName(component))
        return kBadParameterErr;
    // An empty path takes the component as it is ("a", a relative path) and the root already ends
    // in a slash ("/a"); "/a" and "b" need one between them. The result is not normalized again:
    // validName refuses any "/", so the kept form holds.
    if (!p->empty() && !isRoot(*p))
        *p += '/';
    *p += component;
    return kNoErr;
}

AIErr AddExtension(AIFilePathRef path, const char* extension)
{
    if (AIErr e = injectedFault("AIFilePath.AddExtension"))
        return e;
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    // This must come before the validity check: "." becomes empty and is then refused. "txt" and
    // ".txt" both add ".txt"; only one dot is dropped, so "..txt" adds "..txt".
    if (extension && *extension == '.')
        ++extension;
    if (!validName(extension) || p->empty() || isRoot(*p))
        return kBadParameterErr;
    *p += '.';
    *p += extension;
    return kNoErr;
}

AIErr GetFileName(AIFilePathRef path, AIBoolean withExtension, AIUStr out)
{
    if (AIErr e = injectedFault("AIFilePath.GetFileName"))
        return e;
    const std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    // A copy, so cutting the extension below never touches the stored path.
    std::string name = p->substr(nameStart(*p));
    if (!withExtension) {
        const std::size_t dot = name.rfind('.');
        // "a.tar.gz" is cut to "a.tar" and "name." to "name"; a dot at 0 leaves ".hidden" whole.
        if (dot != std::string::npos && dot > 0)
            name.resize(dot);
    }
    return setUnicodeText(out, name);
}

AIErr GetFullPath(AIFilePathRef path, AIUStr out)
{
    if (AIErr e = injectedFault("AIFilePath.GetFullPath"))
        return e;
    const std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    return setUnicodeText(out, *p);
}

AIErr Exists(AIFilePathRef path, AIBoolean* exists, AIBoolean* isFolder)
{
    if (AIErr e = injectedFault("AIFilePath.Exists"))
        return e;
    const std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    if (!exists)
        return kBadParameterErr;
    std::error_code ec;
    // The error_code overload reports a failure in the status instead of throwing through the
    // suite's C-style call. An empty path is not looked up: its default status reads as neither
    // existing nor a folder. Links are followed, so one whose target is gone does not exist.
    const auto status = p->empty() ? std::filesystem::file_status() : std::filesystem::status(*p, ec);
    *exists = std::filesystem::exists(status);
    if (isFolder)
        *isFolder = std::filesystem::is_directory(status);
    return kNoErr;
}

AIErr GetAsURL(AIFilePathRef path, AIBoolean /*displayName*/, AIUStr out)
{
    if (AIErr e = injectedFault("AIFilePath.GetAsURL"))
        return e;
    const std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    return setUnicodeText(out, fileURL(*p));
}

// The entries are matched to the suite's members by position, so their order must follow the
// struct's declaration.
const AIFilePathSuite kSuite = {NewFilePath,     DisposeFilePath, Copy,        SetFromPlatformSpec,
                                SetFromUTF8,     RemoveComponent, AddComponent, AddExtension,
                                GetFileName,     GetFullPath,     Exists,       GetAsURL};

KH_SUITE(kAIFilePathSuite, (SuiteVersions{1003, 1005, 1006, 1006}), &kSuite);

#if KV_HOST_GEN == KV_GEN_CC
// The CC build asks again at 1004 when 1005 is withheld.
constexpr ai::int32 kCCFallbackVersion = 1004;
// The lambda runs during static initialization, and the constant exists only to make that happen;
// its value carries nothing. The extra version gets the same table as the others.
const bool kFallbackRegistered = [] {
    registerExtraVersion(kAIFilePathSuite, kCCFallbackVersion, &kSuite);
    return true;
}();
#endif

void countPaths(Counts& c) { c["filePaths"] += static_cast<long long>(store().paths.size()); }
KH_COUNT_SOURCE(&countPaths);

} // namespace

// The pointer reaches into the store: later changes to the path show through it, and it dangles
// once the path is disposed.
const std::string* filePathText(AIFilePathRef path) { return lookup(path); }

// The host's own way in: it takes no injected fault, but normalizes just as the suite's setters
// do.
AIErr setFilePathText(AIFilePathRef path, std::string_view posixPath)
{
    std::string* p = lookup(path);
    if (!p)
        return kBadHandleErr;
    *p = normalizedPath(posixPath);
    return kNoErr;
}

std::size_t liveFilePaths() { return store().paths.size(); }

// Works on the text alone: "//a///b/" is collapsed to "/a/b/" and then loses its last slash. "."
// and ".." components stay as they are, and the disk is not consulted.
std::string normalizedPath(std::string_view posixPath)
{
    std::string out;
    out.reserve(posixPath.size());
    for (char c : posixPath) {
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    // The size test keeps the root: "//" has been collapsed to "/" by now and must not become
    // empty.
    if (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return out;
}

std::string fileURL(std::string_view posixPath)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // The bytes must be unsigned: where char is signed, a byte such as 0xC3 would be negative and
    // its shift would index outside kHex. A space becomes "%20", and the two UTF-8 bytes of "é"
    // become "%C3%A9".
    for (unsigned char c : posixPath) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/';
        if (keep) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

} // namespace khost
