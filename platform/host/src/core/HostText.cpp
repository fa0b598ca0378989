/*
 * Converts between the plug-in's string and path objects and UTF-8 text by calling the suites that
 * own them. Each call looks its table up anew, and a missing one ends the call: reads give empty
 * text, writes answer kSuiteNotFoundErr. Pascal strings need no suite and are copied directly.
 */
#include "HostText.h"

#include "AIServiceSuites.h"
#include "HostServices.h"
#include "SuiteRegistry.h"

#include <vector>

namespace khost {

namespace {

// A UTF-16 unit is at most three UTF-8 bytes; one retry at double size covers the rest.
constexpr std::size_t kBytesPerUnit = 3;

const AIUnicodeStringSuite* strings()
{
    return static_cast<const AIUnicodeStringSuite*>(findSuiteTable(kAIUnicodeStringSuite));
}

} // namespace

std::string ustrToUtf8(AIUStr text)
{
    const AIUnicodeStringSuite* s = strings();
    if (text == nullptr || s == nullptr)
        return {};
    std::size_t units = 0;
    if (s->Length(text, &units) != kNoErr) {
        logError("a host string the plug-in passed could not be read");
        return {};
    }
    // One byte more than the worst case: 4 units give 13 bytes, and the retry has 26.
    std::string out(units * kBytesPerUnit + 1, '\0');
    std::size_t written = 0;
    AIErr err = s->GetAsBytes(text, kAIUTF8CharacterEncoding, out.data(), out.size(), &written);
    if (err == kStringTooShortErr) {
        out.resize(out.size() * 2);
        err = s->GetAsBytes(text, kAIUTF8CharacterEncoding, out.data(), out.size(), &written);
    }
    if (err != kNoErr) {
        logError("a host string the plug-in passed could not be read");
        return {};
    }
    // Cuts off the unused tail, and never grows the string should the suite report more bytes than
    // the buffer holds.
    out.resize(written < out.size() ? written : out.size());
    return out;
}

AIErr ustrSetUtf8(AIUStr text, const std::string& utf8)
{
    const AIUnicodeStringSuite* s = strings();
    if (s == nullptr)
        return kSuiteNotFoundErr;
    if (text == nullptr)
        return kBadParameterErr;
    return s->SetFromBytes(text, utf8.data(), utf8.size(), kAIUTF8CharacterEncoding);
}

AIErr filePathSetUtf8(AIFilePathRef path, const std::string& posixPath)
{
    const auto* s = static_cast<const AIFilePathSuite*>(findSuiteTable(kAIFilePathSuite));
    if (s == nullptr)
        return kSuiteNotFoundErr;
    if (path == nullptr)
        return kBadParameterErr;
    return s->SetFromUTF8(path, posixPath.c_str());
}

std::string pascalToString(const unsigned char* text)
{
    if (text == nullptr)
        return {};
    // The first byte is the length, 0 to 255, and no terminator is needed: bytes 3, 'a', 'b', 'c'
    // give "abc".
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

} // namespace khost
