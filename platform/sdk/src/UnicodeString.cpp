/*
 * Wraps a host string handle in a C++ value, with the text itself kept and changed by the host's
 * Unicode string suite. Construction makes a handle and the destructor disposes of it; moves hand
 * it over and can leave the source with a null one. Reading methods take null as empty text, while
 * assignment and append make a new handle when they need one. Byte conversions in both directions
 * name their encoding.
 */
#include "IAIUnicodeString.h"

#include "KitSuites.h"

#include <cstring>
#include <utility>

namespace ai {

namespace {

// A UTF-16 unit becomes at most three UTF-8 bytes (a surrogate pair, two units, four bytes); the
// retry covers a host that counts differently.
constexpr std::size_t kBytesPerUnit = 3;
// Eight doublings at most: a 31-byte buffer may grow to 31 * 256 = 7936 bytes before the error is
// passed on.
constexpr int kMaxGrowth = 8;

const AIUnicodeStringSuite& suite()
{
    if (sAIUnicodeString == nullptr)
        throw Error(kSuiteNotFoundErr);
    return *sAIUnicodeString;
}

// A success that brings no handle is an error too, so a newly constructed string has a non-null
// one.
AIUStr newString()
{
    AIUStr s = nullptr;
    check_ai_error(suite().NewString(&s));
    if (s == nullptr)
        throw Error(kCantHappenErr);
    return s;
}

} // namespace

UnicodeString::UnicodeString() : fStr(newString()) {}

UnicodeString::UnicodeString(const std::string& utf8) : UnicodeString(utf8.data(), utf8.size(), kAIUTF8CharacterEncoding)
{
}

UnicodeString::UnicodeString(const char* utf8)
    : UnicodeString(utf8 ? utf8 : "", utf8 ? std::strlen(utf8) : 0, kAIUTF8CharacterEncoding)
{
}

UnicodeString::UnicodeString(const char* bytes, std::size_t count, ai::int32 encoding) : fStr(newString())
{
    try {
        set(bytes, count, encoding);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the handle is
        // given back here.
        suite().DisposeString(fStr);
        throw;
    }
}

UnicodeString::UnicodeString(const UnicodeString& other) : fStr(newString())
{
    if (AIErr err = suite().Copy(fStr, other.fStr)) {
        // Disposed of by hand for the same reason as in the constructor above.
        suite().DisposeString(fStr);
        throw Error(err);
    }
}

UnicodeString::UnicodeString(UnicodeString&& other) noexcept : fStr(std::exchange(other.fStr, nullptr)) {}

UnicodeString& UnicodeString::operator=(const UnicodeString& other)
{
    if (this != &other) {
        // A moved-from string has no handle and needs one before it can take a copy.
        if (fStr == nullptr)
            fStr = newString();
        check_ai_error(suite().Copy(fStr, other.fStr));
    }
    return *this;
}

UnicodeString& UnicodeString::operator=(UnicodeString&& other) noexcept
{
    // The old handle goes to the other object, which disposes of it when it is destroyed.
    std::swap(fStr, other.fStr);
    return *this;
}

UnicodeString::~UnicodeString()
{
    // The suite may have been released before this string dies; a destructor must not throw, so it
    // tests the pointer instead of calling suite().
    if (fStr && sAIUnicodeString)
        sAIUnicodeString->DisposeString(fStr);
}

UnicodeString UnicodeString::FromPlatform(const std::string& platformText)
{
    return UnicodeString(platformText.data(), platformText.size(), kAIPlatformCharacterEncoding);
}

void UnicodeString::set(const char* bytes, std::size_t count, ai::int32 encoding)
{
    check_ai_error(suite().SetFromBytes(fStr, bytes, count, encoding));
}

std::string UnicodeString::asBytes(ai::int32 encoding) const
{
    if (fStr == nullptr)
        return {};
    // Ten units, for example, give 10 * 3 + 1 = 31 bytes to start with.
    std::string out(length() * kBytesPerUnit + 1, '\0');
    for (int attempt = 0;; ++attempt) {
        std::size_t written = 0;
        AIErr err = suite().GetAsBytes(fStr, encoding, out.data(), out.size(), &written);
        if (err == kStringTooShortErr && attempt < kMaxGrowth) {
            out.resize(out.size() * 2);
            continue;
        }
        check_ai_error(err);
        // Cuts the buffer to the bytes written, and never lets a larger reported count lengthen
        // it.
        out.resize(written < out.size() ? written : out.size());
        return out;
    }
}

std::string UnicodeString::as_UTF8() const
{
    return asBytes(kAIUTF8CharacterEncoding);
}

std::string UnicodeString::as_Platform() const
{
    return asBytes(kAIPlatformCharacterEncoding);
}

std::size_t UnicodeString::length() const
{
    if (fStr == nullptr)
        return 0;
    std::size_t units = 0;
    check_ai_error(suite().Length(fStr, &units));
    return units;
}

UnicodeString& UnicodeString::append(const UnicodeString& tail)
{
    if (fStr == nullptr)
        fStr = newString();
    if (tail.fStr)
        check_ai_error(suite().Append(fStr, tail.fStr));
    return *this;
}

int UnicodeString::compare(const UnicodeString& other) const
{
    // A null handle sorts before a non-null one, even an empty string's: null against non-null
    // gives 0 - 1 = -1, and two nulls give 0.
    if (fStr == nullptr || other.fStr == nullptr)
        return (fStr != nullptr) - (other.fStr != nullptr);
    ai::int32 order = 0;
    check_ai_error(suite().Compare(fStr, other.fStr, &order));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

} // namespace ai
