// "AI Unicode String Suite": the strings behind the kit's ai::UnicodeString.
//
// Encodings: 1 UTF-8 and 0 the platform encoding (Mac Roman); others answer 'PARM'. Reading
// bytes that are not valid UTF-8 answers 'PARM' and leaves the string as it was. Writing bytes
// into a buffer too small writes the whole characters that fit, sets `written` to the bytes
// written and answers 'Shrt'; no terminator is written. A null buffer is allowed only with
// capacity 0 (asking whether the text fits). Compare orders by code point (-1, 0, 1).
#include "services/Strings.h"

#include "services/Encoding.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "HostState.h"
#include "SuiteRegistry.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace khost {
namespace {

// Ids start far from small integers and from the other kinds of handle, so a handle of another
// suite passed here is unknown rather than a string.
constexpr std::uint64_t kStringIdBase = 0x5553'0000'0000ull;

struct StringStore {
    std::unordered_map<std::uint64_t, std::string> texts;
    std::uint64_t last = kStringIdBase;
};

// Strings die with their run, as every handle does.
StringStore& store() { return state().ext<StringStore>(); }

std::string* lookup(AIUStr s)
{
    auto& texts = store().texts;
    const auto it = texts.find(reinterpret_cast<std::uintptr_t>(s));
    return it == texts.end() ? nullptr : &it->second;
}

AIErr NewString(AIUStr* s)
{
    if (AIErr e = injectedFault("AIUnicodeString.NewString"))
        return e;
    if (!s)
        return kBadParameterErr;
    *s = newUnicodeString();
    return kNoErr;
}

AIErr DisposeString(AIUStr s)
{
    if (AIErr e = injectedFault("AIUnicodeString.DisposeString"))
        return e;
    return disposeUnicodeString(s);
}

AIErr Copy(AIUStr dst, AIUStr src)
{
    if (AIErr e = injectedFault("AIUnicodeString.Copy"))
        return e;
    std::string* d = lookup(dst);
    const std::string* from = lookup(src);
    if (!d || !from)
        return kBadHandleErr;
    if (d != from)
        *d = *from;
    return kNoErr;
}

AIErr Append(AIUStr s, AIUStr tail)
{
    if (AIErr e = injectedFault("AIUnicodeString.Append"))
        return e;
    std::string* d = lookup(s);
    const std::string* t = lookup(tail);
    if (!d || !t)
        return kBadHandleErr;
    d->append(std::string(*t)); // a copy: tail may be s
    return kNoErr;
}

AIErr SetFromBytes(AIUStr s, const char* bytes, std::size_t count, ai::int32 encoding)
{
    if (AIErr e = injectedFault("AIUnicodeString.SetFromBytes"))
        return e;
    std::string* d = lookup(s);
    if (!d)
        return kBadHandleErr;
    if (!bytes && count > 0)
        return kBadParameterErr;
    const std::string_view in(bytes ? bytes : "", count);
    if (encoding == kAIUTF8CharacterEncoding) {
        if (!enc::isValidUtf8(in))
            return kBadParameterErr;
        d->assign(in);
        return kNoErr;
    }
    if (encoding == kAIPlatformCharacterEncoding) {
        *d = enc::macRomanToUtf8(in);
        return kNoErr;
    }
    return kBadParameterErr;
}

AIErr GetAsBytes(AIUStr s, ai::int32 encoding, char* buffer, std::size_t capacity, std::size_t* written)
{
    if (AIErr e = injectedFault("AIUnicodeString.GetAsBytes"))
        return e;
    const std::string* text = lookup(s);
    if (!text)
        return kBadHandleErr;
    if (!written || (!buffer && capacity > 0))
        return kBadParameterErr;
    std::size_t n = 0;
    std::size_t total = 0;
    if (encoding == kAIUTF8CharacterEncoding) {
        total = text->size();
        n = enc::wholeCharacterPrefix(*text, capacity);
        if (n > 0)
            std::memcpy(buffer, text->data(), n);
    } else if (encoding == kAIPlatformCharacterEncoding) {
        const std::string bytes = enc::utf8ToMacRoman(*text);
        total = bytes.size();
        n = total < capacity ? total : capacity;
        if (n > 0)
            std::memcpy(buffer, bytes.data(), n);
    } else {
        return kBadParameterErr;
    }
    *written = n;
    return n < total ? kStringTooShortErr : kNoErr;
}

AIErr Length(AIUStr s, std::size_t* utf16Units)
{
    if (AIErr e = injectedFault("AIUnicodeString.Length"))
        return e;
    const std::string* text = lookup(s);
    if (!text)
        return kBadHandleErr;
    if (!utf16Units)
        return kBadParameterErr;
    *utf16Units = enc::utf16Length(*text);
    return kNoErr;
}

AIErr Compare(AIUStr a, AIUStr b, ai::int32* order)
{
    if (AIErr e = injectedFault("AIUnicodeString.Compare"))
        return e;
    const std::string* x = lookup(a);
    const std::string* y = lookup(b);
    if (!x || !y)
        return kBadHandleErr;
    if (!order)
        return kBadParameterErr;
    // Byte order of valid UTF-8 is code point order; compare() compares as unsigned char.
    const int c = x->compare(*y);
    *order = c < 0 ? -1 : (c > 0 ? 1 : 0);
    return kNoErr;
}

const AIUnicodeStringSuite kSuite = {NewString, DisposeString, Copy,   Append,
                                     SetFromBytes, GetAsBytes, Length, Compare};

KH_SUITE(kAIUnicodeStringSuite, (SuiteVersions{1007, 1008, 1008, 1008}), &kSuite);

// Counted for mark()/delta(), not reported at shut-down: the plug-in's static strings are given
// back only when its module unloads.
void countStrings(Counts& c) { c["unicodeStrings"] += static_cast<long long>(store().texts.size()); }
KH_COUNT_SOURCE(&countStrings);

} // namespace

const std::string* unicodeText(AIUStr s) { return lookup(s); }

AIErr setUnicodeText(AIUStr s, std::string_view utf8)
{
    std::string* d = lookup(s);
    if (!d)
        return kBadHandleErr;
    *d = enc::sanitizeUtf8(utf8);
    return kNoErr;
}

AIUStr newUnicodeString(std::string_view utf8)
{
    StringStore& st = store();
    const std::uint64_t id = ++st.last;
    st.texts.emplace(id, enc::sanitizeUtf8(utf8));
    return reinterpret_cast<AIUStr>(static_cast<std::uintptr_t>(id));
}

AIErr disposeUnicodeString(AIUStr s)
{
    return store().texts.erase(reinterpret_cast<std::uintptr_t>(s)) ? kNoErr : kBadHandleErr;
}

std::size_t liveUnicodeStrings() { return store().texts.size(); }

} // namespace khost
