// ai::UnicodeString: the kit's owner of one host Unicode string (AIUStr).
//
// The text lives in the host (AIUnicodeStringSuite, through sAIUnicodeString); this class makes
// it on construction, disposes of it on destruction and converts to and from UTF-8 and the
// platform encoding (Mac Roman). Every host failure throws ai::Error with the host's code, so
// callers that must not throw catch it at their boundary. Copies are deep (the suite's Copy).
// getInternal() hands the host string to suite operations that read it or fill it in.
#pragma once

#include "AITypes.h"
#include "IAIError.h"

#include <cstddef>
#include <string>

namespace ai {

class UnicodeString {
public:
    UnicodeString();
    // From UTF-8 text.
    explicit UnicodeString(const std::string& utf8);
    explicit UnicodeString(const char* utf8);
    // From bytes in a host encoding (kAIUTF8CharacterEncoding or kAIPlatformCharacterEncoding).
    UnicodeString(const char* bytes, std::size_t count, ai::int32 encoding);
    UnicodeString(const UnicodeString& other);
    UnicodeString(UnicodeString&& other) noexcept;
    UnicodeString& operator=(const UnicodeString& other);
    UnicodeString& operator=(UnicodeString&& other) noexcept;
    ~UnicodeString();

    // The text in the platform encoding (Mac Roman); what the host's C-string records want.
    static UnicodeString FromPlatform(const std::string& platformText);

    std::string as_UTF8() const;
    std::string as_Platform() const;

    // Length in UTF-16 code units, as the host counts.
    std::size_t length() const;
    bool empty() const { return length() == 0; }

    UnicodeString& append(const UnicodeString& tail);
    UnicodeString& operator+=(const UnicodeString& tail) { return append(tail); }

    // <0, 0, >0 as the host orders the two texts.
    int compare(const UnicodeString& other) const;
    bool operator==(const UnicodeString& other) const { return compare(other) == 0; }
    bool operator!=(const UnicodeString& other) const { return compare(other) != 0; }

    // The host string itself, to pass to suite operations (also as an output they fill in).
    AIUStr getInternal() const { return fStr; }

private:
    std::string asBytes(ai::int32 encoding) const;
    void set(const char* bytes, std::size_t count, ai::int32 encoding);
    AIUStr fStr = nullptr; // null only after a move
};

} // namespace ai
