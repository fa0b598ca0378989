// Text encodings the host speaks: UTF-8 (code 1), Mac Roman (code 0, the platform encoding, for
// the Unicode string suite only) and Shift-JIS as CP932 (code 17, through iconv).
//
// The real host converts with the system's text services. This one keeps every string as valid
// UTF-8 and converts at the edges. Choices where the plug-in left room:
// - A byte sequence that is not valid UTF-8 (overlong forms, surrogates, beyond U+10FFFF, cut
//   sequences) or not valid CP932 becomes one "?" per bad character; a character with no code in
//   the target encoding becomes "?" too. Nothing is silently dropped.
// - A two-byte CP932 code with a valid lead and trail byte that names no character is one "?".
// - Mac Roman is the modern table (0xDB is the euro sign); every byte decodes.
#pragma once

#include "AITypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace khost::enc {

// The length of the valid UTF-8 sequence at s[i] (1 to 4), 0 when the bytes there are not one.
// The code point goes to *codePoint when it is given.
std::size_t sequenceAt(std::string_view s, std::size_t i, char32_t* codePoint = nullptr);
bool isValidUtf8(std::string_view s);
// s with each invalid sequence replaced by "?".
std::string sanitizeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t codePoint);

// The longest prefix of valid UTF-8 text that fits in `capacity` bytes and ends at a whole character.
std::size_t wholeCharacterPrefix(std::string_view utf8, std::size_t capacity);
// The number of UTF-16 code units the text takes (two for a character beyond U+FFFF).
std::size_t utf16Length(std::string_view utf8);

std::string macRomanToUtf8(std::string_view bytes);
std::string utf8ToMacRoman(std::string_view utf8);

// CP932 through iconv. `ok` is false when iconv cannot convert CP932 at all (the answer is then empty).
std::string cp932ToUtf8(std::string_view bytes, bool* ok = nullptr);
std::string utf8ToCp932(std::string_view utf8, bool* ok = nullptr);

// The character encoding suite's ConvertBuffer: 1 (UTF-8) and 17 (CP932) only, else 'PARM'. The
// source is read completely before anything is written, so dst may be src. When the converted
// text is longer than `capacity`, exactly `capacity` bytes are written (a character may be cut),
// *written = capacity and the answer is 'Shrt'. No terminator is written.
AIErr convertBuffer(const void* src, std::size_t srcBytes, ai::int32 srcEncoding, void* dst, std::size_t capacity,
                    ai::int32 dstEncoding, std::size_t* written);

} // namespace khost::enc
