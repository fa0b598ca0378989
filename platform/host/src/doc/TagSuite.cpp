// "AI Tag Suite": named string tags on art, copied with it.
#include "AIArtSuites.h"
#include "doc/SuiteSupport.h"
#include "doc/Suites.h"

#include <cstring>
#include <string>

namespace khost::doc {
namespace {

// The one tag type the plug-in stores.
constexpr const char* kStringTagType = "string";

// The longest prefix of UTF-8 text that fits `room` bytes without cutting a character.
std::size_t wholePrefix(const std::string& s, std::size_t room)
{
    if (s.size() <= room)
        return s.size();
    std::size_t n = room;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

AIErr SetTag(AIArtHandle handle, const char* name, const char* type, const void* value)
{
    KH_FAULT("AITag.SetTag");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!name || !*name || !type || std::strcmp(type, kStringTagType) != 0 || !value)
        return kBadParameterErr;
    doc->setTag(art, name, Tag{type, static_cast<const char*>(value)});
    return kNoErr;
}

AIErr GetTag(AIArtHandle handle, const char* name, const char* type, void* value)
{
    KH_FAULT("AITag.GetTag");
    Document* doc;
    Art* art;
    if (AIErr e = resolveArt(handle, doc, art))
        return e;
    if (!name || !type || std::strcmp(type, kStringTagType) != 0 || !value)
        return kBadParameterErr;
    const auto it = art->tags.find(name);
    if (it == art->tags.end())
        return kTagNotFoundErr;
    // The caller's buffer holds kMaxTagValueBytes with the terminator.
    const std::string& text = it->second.value;
    const std::size_t n = wholePrefix(text, kMaxTagValueBytes - 1);
    std::memcpy(value, text.data(), n);
    static_cast<char*>(value)[n] = '\0';
    return kNoErr;
}

const AITagSuite kTagSuite = {SetTag, GetTag};

} // namespace

const AITagSuite* tagSuite()
{
    return &kTagSuite;
}

KH_SUITE(kAITagSuite, (khost::SuiteVersions{1003, 1004, 1004, 1004}), &kTagSuite);

} // namespace khost::doc
